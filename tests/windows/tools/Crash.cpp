// Reads an address nothing is mapped at and so dies of an unhandled exception, as a crashing
// program would: the end-to-end driver's check that a crash under the harness is seen as one.
#include <cstdio>

int main() {
    std::fputs("crash.exe: reading address 0x10\n", stderr);
    std::fflush(stderr);
    volatile int* nowhere = reinterpret_cast<volatile int*>(0x10);
    return *nowhere;
}

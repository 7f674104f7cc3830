// A test program that crashes fails: it says so on its standard error and ends with exit code 3.
#pragma once

#include <windows.h>

#include <cstdio>

// NOTE: under Wine 8 a program that dies of an unhandled exception (a read through a bad pointer)
// is ended by the crash handler Wine starts (winedbg --auto, from the prefix's AeDebug key) with
// exit code 0, so a test program that crashed would count as passed. The top-level filter runs
// before that handler, for every thread ("SetUnhandledExceptionFilter function",
// learn.microsoft.com/windows/win32/api/errhandlingapi/nf-errhandlingapi-setunhandledexceptionfilter).
inline LONG WINAPI EndCrashedTestProgram(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    std::fprintf(stderr, "the test program crashed: exception 0x%08lX at %p\n",
                 static_cast<unsigned long>(record.ExceptionCode), record.ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

inline void FailOnCrash() {
    SetUnhandledExceptionFilter(&EndCrashedTestProgram);
}

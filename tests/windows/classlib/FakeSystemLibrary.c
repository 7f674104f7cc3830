/* A library with the name of no system library, put beside the test programs: a lookup of system
   functions must never load it from there. */
__declspec(dllexport) int QvFakeSystemFunction(void) {
    return 42;
}

#include "classlib/WineDetection.h"

#include <windows.h>

namespace classlib {

bool RunningUnderWine() {
    // Wine's ntdll exports wine_get_version; Windows' ntdll has no such export.
    static const bool underWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}

}  // namespace classlib

#include "classlib/SystemFunction.h"

#include <string>

namespace classlib {

namespace {

// Whether LoadLibraryExW takes the LOAD_LIBRARY_SEARCH_* flags: Windows 8 and later, Windows 7 and
// Vista with KB2533623. NOTE: "To determine whether the flags are available, use GetProcAddress to
// get the address of the AddDllDirectory, RemoveDllDirectory, or SetDefaultDllDirectories
// function" (LoadLibraryExW function, Remarks, learn.microsoft.com/windows/win32/api/libloaderapi/
// nf-libloaderapi-loadlibraryexw). kernel32 is loaded in every process.
bool SearchFlagsSupported() {
    static const bool supported = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return supported;
}

}  // namespace

HMODULE SystemModule(const wchar_t* module) {
    // NOTE: LOAD_LIBRARY_SEARCH_SYSTEM32 searches "%windows%\system32 ... for the DLL and its
    // dependencies. Directories in the standard search path are not searched" (LoadLibraryExW
    // function, dwFlags), and the standard search begins with the program's own folder
    // ("Dynamic-link library search order"). Where the flag is unknown (Windows XP x64 and Server
    // 2003, the oldest 64-bit systems, which the version check lets run, and Vista or 7 without the
    // update), the module is named by its full path in the system folder, and only that path is
    // searched for it; LOAD_WITH_ALTERED_SEARCH_PATH searches the module's own folder first for its
    // dependencies.
    if (SearchFlagsSupported())
        return ::LoadLibraryExW(module, /* hFile */ nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + module;
    return ::LoadLibraryExW(path.c_str(), /* hFile */ nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace classlib

// A system function looked up at run time, for one that older Windows versions lack (or that only
// Wine has): null when the system has none. A module not loaded yet is loaded, and stays loaded.
#pragma once

#include <windows.h>

namespace classlib {

template <typename Fn>
Fn SystemFunction(const wchar_t* module, const char* name) {
    HMODULE loaded = ::GetModuleHandleW(module);
    if (!loaded)
        loaded = ::LoadLibraryW(module);
    return loaded ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(loaded, name))) : nullptr;
}

}  // namespace classlib

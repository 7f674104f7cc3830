// A system function looked up at run time, for one that older Windows versions lack (or that only
// Wine has): null when the system has none. The module is taken from the system folder only, never
// from the program's folder or the search path, where a foreign DLL of the same name could lie; it
// stays loaded.
#pragma once

#include <windows.h>

namespace classlib {

// The system module of that name (L"shcore.dll"), loaded from the system folder; null when there
// is none.
HMODULE SystemModule(const wchar_t* module);

template <typename Fn>
Fn SystemFunction(const wchar_t* module, const char* name) {
    const HMODULE loaded = SystemModule(module);
    return loaded ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(loaded, name))) : nullptr;
}

}  // namespace classlib

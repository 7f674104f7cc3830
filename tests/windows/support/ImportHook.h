// Puts a function of the test's own in place of a system function that this program imports, for
// the life of the object: the entry of the program's import table is overwritten, so every call
// the program's code makes to that function (the product's code linked into the test included)
// comes to the replacement. The replacement calls the system function through Original().
#pragma once

#include <windows.h>

#include <cstring>

class ImportHook {
  public:
    ImportHook(const char* dll, const char* function, void* replacement) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (imports.VirtualAddress == 0)
            return;
        for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
            if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0)
                continue;
            auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
            auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++entries) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                    continue;
                entry_ = &entries->u1.Function;
                original_ = reinterpret_cast<void*>(*entry_);
                Write(reinterpret_cast<ULONG_PTR>(replacement));
                return;
            }
        }
    }
    ~ImportHook() {
        if (entry_)
            Write(reinterpret_cast<ULONG_PTR>(original_));
    }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool Installed() const { return entry_ != nullptr; }
    // The system function, for the replacement to call.
    void* Original() const { return original_; }

  private:
    void Write(ULONG_PTR value) {
        DWORD protection = 0;
        VirtualProtect(entry_, sizeof(*entry_), PAGE_READWRITE, &protection);
        *entry_ = value;
        VirtualProtect(entry_, sizeof(*entry_), protection, &protection);
    }

    decltype(IMAGE_THUNK_DATA::u1.Function)* entry_ = nullptr;
    void* original_ = nullptr;
};

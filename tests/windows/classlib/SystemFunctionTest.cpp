// System functions looked up at run time come from the system folder only: a library of the same
// name beside the program is never loaded, while the system's own libraries are found there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "classlib/SystemFunction.h"

namespace {

using FakeFn = int (*)();
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring full(path, length);
    return Lower(full.substr(0, full.find_last_of(L'\\')));
}

TEST(SystemFunction, ALibraryBesideTheProgramIsNeverLoaded) {
    // The standard search would find it: the program's folder comes first.
    const HMODULE beside = LoadLibraryW(L"qv_fake_system_library.dll");
    ASSERT_NE(beside, nullptr) << "the test's own library is missing beside the program";
    FreeLibrary(beside);
    ASSERT_EQ(GetModuleHandleW(L"qv_fake_system_library.dll"), nullptr);

    EXPECT_EQ(classlib::SystemFunction<FakeFn>(L"qv_fake_system_library.dll", "QvFakeSystemFunction"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"qv_fake_system_library.dll"), nullptr);
}

TEST(SystemFunction, TheSystemsLibrariesAreFoundInTheSystemFolder) {
    wchar_t system[MAX_PATH];
    const std::wstring systemFolder = Lower(std::wstring(system, GetSystemDirectoryW(system, MAX_PATH)));
    ASSERT_NE(classlib::SystemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor"), nullptr);
    EXPECT_EQ(FolderOf(GetModuleHandleW(L"shcore.dll")), systemFolder);
    EXPECT_NE(classlib::SystemFunction<FARPROC>(L"user32.dll", "GetDpiForWindow"), nullptr);
    EXPECT_EQ(classlib::SystemFunction<FARPROC>(L"user32.dll", "NoSuchFunction"), nullptr);
    EXPECT_EQ(classlib::SystemFunction<FARPROC>(L"qv_no_such_library.dll", "Anything"), nullptr);
}

}  // namespace

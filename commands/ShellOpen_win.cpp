#include "commands/ShellOpen_win.h"

#include <shellapi.h>

#include "classlib/Text.h"
#include "commands/TextTables.h"

void Win32ShellOpener::Open(HWND parent, const std::wstring& address) {
    // No browser (as under a bare Wine) is not reported.
    ShellExecuteW(parent, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring WebAddress() {
    return WideFromUtf16(WebAddressText());
}

#include "commands/ShellOpen_win.h"

#include <shellapi.h>

#include "commands/TextTables.h"

ShellOpenFunction& ShellOpen() {
    static ShellOpenFunction function = [](HWND parent, const std::wstring& address) {
        // No browser (as under a bare Wine) is not reported.
        ShellExecuteW(parent, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    return function;
}

std::wstring WebAddress() {
    const std::u16string text = WebAddressText();
    return std::wstring(text.begin(), text.end());
}

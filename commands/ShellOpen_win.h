// Opens a web address with the shell's "open" verb. Replaceable so that tests can see the
// address without starting a browser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

using ShellOpenFunction = std::function<void(HWND parent, const std::wstring& address)>;

// The function in use: ShellExecuteW(parent, "open", address, no parameters, no folder,
// SW_SHOWNORMAL), its result ignored.
ShellOpenFunction& ShellOpen();

// The web address of the program, built from its table.
std::wstring WebAddress();

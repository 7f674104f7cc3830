// Opening the program's web address with the shell's "open" verb. The main window and the About
// window are given an opener; tests give one that records the address instead of starting a
// browser.
#pragma once

#include <windows.h>

#include <string>

class ShellOpener {
  public:
    virtual ~ShellOpener() = default;
    // Opens the address with the verb "open", parented to the window; the result is not reported.
    virtual void Open(HWND parent, const std::wstring& address) = 0;
};

// ShellExecuteW(parent, "open", address, no parameters, no folder, SW_SHOWNORMAL).
class Win32ShellOpener : public ShellOpener {
  public:
    void Open(HWND parent, const std::wstring& address) override;
};

// The web address of the program, built from its table.
std::wstring WebAddress();

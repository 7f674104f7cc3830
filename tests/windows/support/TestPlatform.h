// Test doubles of the operations the main window is given: the real screen and cursor unless a
// test says otherwise, and a shell that records what it is asked to open instead of starting a
// browser.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/ShellOpen.h"
#include "magnifier/SurfaceOps.h"

class TestSurfaceOps : public Win32SurfaceOps {
  public:
    // The screen's size while set (a display change, surfaces too large to be made).
    std::optional<ScreenSize> Screen;
    // The cursor's position while set; false: it cannot be read.
    std::function<bool(POINT&)> Cursor;
    // How often the window said that the display settings changed.
    int ScreenChanges = 0;

    ScreenSize CurrentScreenSize() override { return Screen ? *Screen : Win32SurfaceOps::CurrentScreenSize(); }
    void ScreenChanged() override {
        ++ScreenChanges;
        Win32SurfaceOps::ScreenChanged();
    }
    bool CursorPosition(POINT& position) override {
        return Cursor ? Cursor(position) : Win32SurfaceOps::CursorPosition(position);
    }
};

class RecordingShellOpener : public ShellOpener {
  public:
    struct Call {
        HWND Parent;
        std::wstring Address;
    };
    void Open(HWND parent, const std::wstring& address) override { calls_.push_back({parent, address}); }
    const std::vector<Call>& Calls() const { return calls_; }

  private:
    std::vector<Call> calls_;
};

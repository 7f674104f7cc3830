// Test doubles of the operations the main window is given: the real screen and cursor unless a
// test says otherwise, and a shell that records what it is asked to open instead of starting a
// browser.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Errors.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/Renderer.h"
#include "magnifier/SurfaceOps.h"

class TestSurfaceOps : public Win32SurfaceOps {
  public:
    // The screen's size while set (a display change, surfaces too large to be made).
    std::optional<ScreenSize> Screen;
    // The cursor's position while set; false: it cannot be read.
    std::function<bool(POINT&)> Cursor;
    // How often the window said that the display settings changed.
    int ScreenChanges = 0;
    // While set, every stretch fails as drawing does when GDI has run out of objects.
    bool StretchFails = false;

    ScreenSize CurrentScreenSize() override { return Screen ? *Screen : Win32SurfaceOps::CurrentScreenSize(); }
    void ScreenChanged() override {
        ++ScreenChanges;
        Win32SurfaceOps::ScreenChanged();
    }
    bool CursorPosition(POINT& position) override {
        return Cursor ? Cursor(position) : Win32SurfaceOps::CursorPosition(position);
    }
    void Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) override {
        if (StretchFails)
            throw EOutOfResources(L"Out of system resources");
        Win32SurfaceOps::Stretch(dst, width, height, src, source);
    }
};

// A screen of 640 x 480 with the cursor resting at (100, 100), the state's start-up values for it,
// and the renderer's pen and surfaces made: where a test of the renderer without a window begins.
inline void StartOnSmallScreen(TestSurfaceOps& ops, MagnifierState& state, Renderer& renderer) {
    ops.Screen = ScreenSize{640, 480};
    ops.Cursor = [](POINT& p) {
        p = POINT{100, 100};
        return true;
    };
    SetCreationDefaults(state, *ops.Screen);
    renderer.CreateBorderPen();
    renderer.StartMagnifying();
}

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

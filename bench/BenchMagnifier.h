// The magnifier's parts put together as the main window puts them together, on a window of the
// benchmark's own: a borderless, topmost, layered popup shown (and activated) as the program's
// window is, the working state, the renderer over the real surface operations (BenchSurfaceOps,
// which keeps the surfaces in view) and both views. The benchmark writes the state directly and
// calls the views and the renderer's public steps; no menu, timer or tray icon is involved, and
// frames come only when the benchmark asks for one.
#pragma once

#include <windows.h>

#include <functional>

#include "BenchSurfaceOps.h"
#include "classlib/Handles.h"
#include "magnifier/LensView_win.h"
#include "magnifier/LiveView_win.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"

// The layered window, made hidden and destroyed with the object. Showing it first runs OnShow, as
// the main window tells the magnifier before it appears; there is no frame timer.
class BenchWindow : public MagnifierWindow {
  public:
    BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    HWND Handle() const { return window_.get(); }
    std::function<void()> OnShow;

    bool Shown() override;
    void HideWindow() override;
    void ShowWindow() override;
    // The benchmark calls the views and their frames itself: no timer runs.
    void RunFrameTimer(bool) override {}
    void SetFramePeriod(int) override {}
    bool CanBeShownAgain() override { return true; }
    // Read as the main window reads it, so that a frame's cost includes it.
    std::optional<Rect> PlaceOnScreen() override {
        RECT place{};
        if (!GetWindowRect(window_.get(), &place))
            return std::nullopt;
        return Rect{place.left, place.top, place.right - place.left, place.bottom - place.top};
    }

  private:
    UniqueWindow window_;
};

class BenchMagnifier {
  public:
    // The state's start-up values for the screen, the border pen, the surfaces and the first
    // capture, the live view chosen; the window is then shown.
    BenchMagnifier();
    BenchMagnifier(const BenchMagnifier&) = delete;
    BenchMagnifier& operator=(const BenchMagnifier&) = delete;

    // True when the surfaces were made.
    bool Ready() const { return ops.Output() != nullptr; }

    BenchSurfaceOps ops;
    BenchWindow window;
    MagnifierState state;
    Renderer renderer{ops, state};
    LiveView live{ViewParts{state, renderer, ops, window}};
    LensView lens{ViewParts{state, renderer, ops, window}};
};

// What the magnifier asks of the window that shows it: whether it is on the screen, hiding and
// showing it (a show captures the screen anew, so the lens view hides and shows the window to take
// a fresh picture), the frame timer, and whether something outside the window (its tray icon) can
// show it again once it is hidden. The main window implements it; tests put a recording one in its place.
// Plain C++: the magnifier's views decide, the window does.
#pragma once

#include <optional>

#include "magnifier/MagnifierState.h"

class MagnifierWindow {
  public:
    virtual ~MagnifierWindow() = default;

    virtual bool Shown() = 0;
    // Both run the window's own show and hide handling, which tells the magnifier (Shown, Hidden).
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;

    // Starts or stops the frame timer, and sets the period it runs at (a running timer takes it at
    // once).
    virtual void RunFrameTimer(bool running) = 0;
    virtual void SetFramePeriod(int milliseconds) = 0;

    // True when a hidden window can be shown again by the user (the tray icon is there, or could be
    // put there now).
    virtual bool CanBeShownAgain() = 0;

    // Where the window really stands on the screen, when that can be read: a desktop's window
    // manager may have placed it elsewhere than the program put it.
    virtual std::optional<Rect> PlaceOnScreen() = 0;
};

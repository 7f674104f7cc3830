// A stand-in for the main window as the magnifier sees it, for tests of the views without one.
#pragma once

#include "magnifier/MagnifierWindow.h"

// A window that records what the magnifier asks of it and is never on the screen unless a test
// says so.
class RecordingWindow : public MagnifierWindow {
  public:
    bool IsShown = false;
    bool TimerRunning = false;
    int FramePeriod = 0;

    bool Shown() override { return IsShown; }
    void HideWindow() override { IsShown = false; }
    void ShowWindow() override { IsShown = true; }
    void RunFrameTimer(bool running) override { TimerRunning = running; }
    void SetFramePeriod(int milliseconds) override { FramePeriod = milliseconds; }
    bool CanBeShownAgain() override { return true; }
    // Where the test says the window stands; nowhere known by default.
    std::optional<Rect> Place;
    std::optional<Rect> PlaceOnScreen() override { return Place; }
};

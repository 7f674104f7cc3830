// A stand-in for the main window as the magnifier sees it, for tests of the views without one.
#pragma once

#include <functional>

#include "magnifier/MagnifierWindow.h"

// A window that records what the magnifier asks of it and is never on the screen unless a test
// says so.
class RecordingWindow : public MagnifierWindow {
  public:
    bool IsShown = false;
    int Hides = 0;
    int Shows = 0;
    bool TimerRunning = false;
    int FramePeriod = 0;
    int Frames = 0;
    bool ShowableAgain = true;
    // What a frame now runs (nothing unless set).
    std::function<void()> OnFrame;

    TViewModes View = vmFreezed;

    bool Shown() override { return IsShown; }
    void ViewChosen(TViewModes view) override { View = view; }
    void HideWindow() override {
        ++Hides;
        IsShown = false;
    }
    void ShowWindow() override {
        ++Shows;
        IsShown = true;
    }
    void RunFrameTimer(bool running) override { TimerRunning = running; }
    void SetFramePeriod(int milliseconds) override { FramePeriod = milliseconds; }
    void FrameNow() override {
        ++Frames;
        if (OnFrame)
            OnFrame();
    }
    bool CanBeShownAgain() override { return ShowableAgain; }
    // Where the test says the window stands; nowhere known by default.
    std::optional<Rect> Place;
    std::optional<Rect> PlaceOnScreen() override { return Place; }
};

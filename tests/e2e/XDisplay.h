// The connection to the X display that the test harness started for this test. Only the display
// named by DISPLAY is ever opened: the tests must never touch another one.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "Geometry.h"

namespace e2e {

class XDisplay {
  public:
    // Throws std::runtime_error when DISPLAY is unset or cannot be opened.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    ::Display* Get() const { return display_; }
    ::Window Root() const;
    // The whole X screen (the root window), from 0,0. On a desktop of several heads it holds them
    // all and may have gaps that no head shows.
    Rect ScreenRect() const;
    // The monitors: the Xinerama heads in the server's order (Wine takes the first as the
    // primary), or the whole screen where there is only one.
    std::vector<Rect> Monitors() const;
    // Waits until the server has handled every request sent so far.
    void Sync() const;

  private:
    ::Display* display_ = nullptr;
};

}  // namespace e2e

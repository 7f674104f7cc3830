// A plain X window of another program, as the tests need one: an ordinary top-level window that
// the window manager frames, places where asked, stacks and focuses like any application window.
// It is filled with one colour, so that a screenshot tells where it shows.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

class PlainWindow {
  public:
    // Maps the window at `area` (client area on the root, as asked of the window manager) and
    // waits until it shows there. colour is 0xRRGGBB.
    PlainWindow(const std::string& title, const Rect& area, std::uint32_t colour);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    ::Window Id() const { return window_; }
    // Asks the window manager to raise and activate it (_NET_ACTIVE_WINDOW from a pager, as a
    // taskbar click does), and raises it itself as well.
    void Raise();
    // Paints it again (its colour) and waits until the server has drawn it.
    void Paint();

  private:
    XDisplay display_;  // a connection of its own, as another program has
    ::Window window_ = 0;
    std::uint32_t colour_;
};

}  // namespace e2e

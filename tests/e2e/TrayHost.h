// A desktop tray of the test's own, as a panel of a Linux desktop has one: it takes the system
// tray selection (_NET_SYSTEM_TRAY_S0, the freedesktop system tray protocol) and docks, side by
// side in a window of its own, the icon windows that programs ask it to take (XEmbed). With it on
// the display, Wine docks the program's notification icon there instead of showing its own
// "Wine System Tray" window. A thread with a connection of its own answers the requests.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

class TrayHost {
  public:
    // The tray's window at `area`; it owns the selection once the constructor returns.
    explicit TrayHost(const Rect& area);
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    // Screen areas of the icons docked so far (read through the caller's connection).
    std::vector<Rect> Icons(const XDisplay& display) const;

  private:
    void Serve();
    void Dock(::Window icon);

    XDisplay display_;
    ::Window window_ = 0;
    Atom opcode_ = 0;
    Atom xembed_ = 0;
    int nextLeft_ = 0;
    std::atomic<bool> stop_{false};
    std::thread server_;
};

}  // namespace e2e

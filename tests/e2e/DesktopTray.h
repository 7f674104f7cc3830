// The desktop's own notification tray, a real one from Debian: the window manager's, when it has
// one (fluxbox's toolbar, icewm's taskbar: the system tray selection _NET_SYSTEM_TRAY_S0 is owned
// already), else the stand-alone tray `trayer`, started here in the bottom-right corner and ended
// when this object goes (only the process it started). Wine docks the program's notification icon
// into it (XEmbed) instead of showing its own "Wine System Tray" window.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

class DesktopTray {
  public:
    // Whether the window manager has a tray of its own (the selection is owned).
    static bool Present(const XDisplay& display);

    // Throws std::runtime_error when there is no tray and trayer cannot be started.
    explicit DesktopTray(const XDisplay& display);
    ~DesktopTray();
    DesktopTray(const DesktopTray&) = delete;
    DesktopTray& operator=(const DesktopTray&) = delete;

    // "trayer", or "the window manager's tray".
    const std::string& Name() const { return name_; }

    // Screen areas of the icons that Wine docked into the tray: viewable windows of Wine's
    // explorer.exe that the tray took into a window of its own.
    std::vector<Rect> Icons(const XDisplay& display) const;

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace e2e

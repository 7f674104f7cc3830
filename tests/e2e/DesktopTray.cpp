#include "DesktopTray.h"

#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "Wait.h"
#include "WindowSearch.h"

extern char** environ;

namespace e2e {
namespace {

::Window TrayOwner(const XDisplay& display) {
    return XGetSelectionOwner(display.Get(), XInternAtom(display.Get(), "_NET_SYSTEM_TRAY_S0", False));
}

bool IsWineExplorerWindow(const XDisplay& display, ::Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display.Get(), window, &hint))
        return false;
    const bool explorer = hint.res_name != nullptr && std::strcmp(hint.res_name, "explorer.exe") == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return explorer;
}

// Walks the tree below window; docked icons are explorer.exe windows that are not children of the
// root (Wine's own top-level windows are).
void FindDocked(const XDisplay& display, ::Window window, bool underRoot, std::vector<Rect>& icons) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display.Get(), window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        if (!underRoot && IsWineExplorerWindow(display, children[i]) && IsWindowViewable(display, children[i])) {
            // Not one of explorer's own windows that a window manager framed: an icon's size.
            if (const auto area = WindowArea(display, children[i]); area && area->Width <= 64 && area->Height <= 64)
                icons.push_back(*area);
            continue;
        }
        FindDocked(display, children[i], false, icons);
    }
    if (children != nullptr)
        XFree(children);
}

}  // namespace

bool DesktopTray::Present(const XDisplay& display) {
    return TrayOwner(display) != 0;
}

DesktopTray::DesktopTray(const XDisplay& display) {
    if (TrayOwner(display) != 0) {
        name_ = "the window manager's tray";
        return;
    }
    name_ = "trayer";
    // A panel of 100 x 24 in the bottom-right corner, away from the magnifier's start corner.
    std::vector<std::string> args = {"trayer",      "--edge",        "bottom",  "--align", "right",
                                     "--widthtype", "pixel",         "--width", "100",     "--height",
                                     "24",          "--SetDockType", "true"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (const int error = posix_spawnp(&pid_, "trayer", nullptr, nullptr, argv.data(), environ); error != 0) {
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start trayer: ") + std::strerror(error));
    }
    if (!WaitUntil([&] { return TrayOwner(display) != 0; }, 10s)) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("trayer did not take the system tray selection");
    }
}

DesktopTray::~DesktopTray() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::vector<Rect> DesktopTray::Icons(const XDisplay& display) const {
    std::vector<Rect> icons;
    FindDocked(display, display.Root(), true, icons);
    return icons;
}

}  // namespace e2e

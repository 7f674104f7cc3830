#include "XDisplay.h"

#include <X11/extensions/Xinerama.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// Windows of the program under test come and go while we query them; the default Xlib handler
// would end the test process on the first BadWindow. Requests that fail are seen by their
// callers through their results instead.
int IgnoreXError(::Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XDisplay::XDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        throw std::runtime_error("DISPLAY is not set: run the end-to-end tests through tests/harness/with-display.sh");
    display_ = XOpenDisplay(name);
    if (display_ == nullptr)
        throw std::runtime_error(std::string("cannot open X display ") + name);
    XSetErrorHandler(IgnoreXError);
}

XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

::Window XDisplay::Root() const {
    return DefaultRootWindow(display_);
}

Rect XDisplay::ScreenRect() const {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

std::vector<Rect> XDisplay::Monitors() const {
    std::vector<Rect> monitors;
    int count = 0;
    if (XineramaIsActive(display_)) {
        if (XineramaScreenInfo* heads = XineramaQueryScreens(display_, &count)) {
            for (int i = 0; i < count; ++i)
                monitors.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
            XFree(heads);
        }
    }
    if (monitors.empty())
        monitors.push_back(ScreenRect());
    return monitors;
}

void XDisplay::Sync() const {
    XSync(display_, False);
}

}  // namespace e2e

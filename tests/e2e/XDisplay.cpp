#include "XDisplay.h"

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

void XDisplay::Sync() const {
    XSync(display_, False);
}

}  // namespace e2e

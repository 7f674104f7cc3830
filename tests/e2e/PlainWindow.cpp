#include "PlainWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "Wait.h"
#include "WindowSearch.h"

namespace e2e {

PlainWindow::PlainWindow(const std::string& title, const Rect& area, std::uint32_t colour) : colour_(colour) {
    ::Display* d = display_.Get();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour;
    attributes.event_mask = ExposureMask;
    window_ = XCreateWindow(d, display_.Root(), area.Left, area.Top, static_cast<unsigned>(area.Width),
                            static_cast<unsigned>(area.Height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWEventMask, &attributes);
    XStoreName(d, window_, title.c_str());
    // The place is the program's own wish (USPosition), which window managers honour, and it is
    // the place of the window itself, its frame around it (StaticGravity): icewm put the frame
    // there otherwise, and a click meant for the window hit its title bar.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity;
    hints.win_gravity = StaticGravity;
    hints.x = area.Left;
    hints.y = area.Top;
    hints.width = area.Width;
    hints.height = area.Height;
    XSetWMNormalHints(d, window_, &hints);
    // It takes the keyboard focus when clicked, as a program's window does: icewm gave none to a
    // window that does not say so.
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = True;
    XSetWMHints(d, window_, &wmHints);
    XMapRaised(d, window_);
    display_.Sync();
    WaitUntil([&] { return IsWindowViewable(display_, window_); });
    Paint();
}

PlainWindow::~PlainWindow() {
    XDestroyWindow(display_.Get(), window_);
    display_.Sync();
}

void PlainWindow::Raise() {
    ::Display* d = display_.Get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source: a pager
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, display_.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(d, window_);
    display_.Sync();
}

void PlainWindow::Paint() {
    XClearWindow(display_.Get(), window_);
    display_.Sync();
}

}  // namespace e2e

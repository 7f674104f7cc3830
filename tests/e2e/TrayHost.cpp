/*
 * Runs a small X11 system tray on a thread, so docking requests are answered while the test does
 * other work. The constructor creates the window, claims the tray selection, announces it and only
 * then starts Serve, which passes each dock request to Dock. The thread uses the object's own
 * connection until the destructor joins it, while Icons reads the window tree through the caller's
 * connection.
 */
#include "TrayHost.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "WindowSearch.h"

namespace e2e {
namespace {

constexpr int kIconSize = 24;
constexpr long kRequestDock = 0;         // SYSTEM_TRAY_REQUEST_DOCK
constexpr long kEmbeddedNotify = 0;      // XEMBED_EMBEDDED_NOTIFY
constexpr long kXembedVersion = 0;

}  // namespace

TrayHost::TrayHost(const Rect& area) {
    ::Display* d = display_.Get();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x404040;
    window_ = XCreateWindow(d, display_.Root(), area.Left, area.Top, static_cast<unsigned>(area.Width),
                            static_cast<unsigned>(area.Height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel, &attributes);
    XStoreName(d, window_, "Desktop tray");
    XMapRaised(d, window_);
    opcode_ = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
    xembed_ = XInternAtom(d, "_XEMBED", False);
    const Atom selection = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(d, selection, window_, CurrentTime);
    // XSetSelectionOwner returns no result, so asking for the owner is how a refused claim is
    // noticed.
    if (XGetSelectionOwner(d, selection) != window_)
        throw std::runtime_error("the system tray selection is taken");
    // Tells clients already running that a tray is there (they then dock their icons).
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = display_.Root();
    manager.xclient.message_type = XInternAtom(d, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(window_);
    XSendEvent(d, display_.Root(), False, StructureNotifyMask, &manager);
    display_.Sync();
    // Started last, because Serve and Dock read the window and atoms set above without a lock.
    server_ = std::thread([this] { Serve(); });
}

TrayHost::~TrayHost() {
    stop_ = true;
    // Joined before the window is destroyed, so Dock can't reparent an icon into a window that is
    // gone.
    server_.join();
    XDestroyWindow(display_.Get(), window_);
    display_.Sync();
}

void TrayHost::Serve() {
    ::Display* d = display_.Get();
    while (!stop_) {
        // XNextEvent blocks on an empty queue; checking XPending first lets the loop return to
        // stop_ after each 10 ms sleep.
        while (XPending(d) > 0) {
            XEvent event{};
            XNextEvent(d, &event);
            if (event.type == ClientMessage && event.xclient.message_type == opcode_ &&
                event.xclient.data.l[1] == kRequestDock)
                Dock(static_cast<::Window>(event.xclient.data.l[2]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TrayHost::Dock(::Window icon) {
    ::Display* d = display_.Get();
    // Icons are placed by docking order: the first at x = 0, the next at 24, then 48. Places are
    // not reused.
    XReparentWindow(d, icon, window_, nextLeft_, 0);
    XResizeWindow(d, icon, kIconSize, kIconSize);
    nextLeft_ += kIconSize;
    XEvent notify{};
    notify.xclient.type = ClientMessage;
    notify.xclient.window = icon;
    notify.xclient.message_type = xembed_;
    notify.xclient.format = 32;
    notify.xclient.data.l[0] = CurrentTime;
    notify.xclient.data.l[1] = kEmbeddedNotify;
    notify.xclient.data.l[3] = static_cast<long>(window_);
    notify.xclient.data.l[4] = kXembedVersion;
    XSendEvent(d, icon, False, NoEventMask, &notify);
    XMapRaised(d, icon);
    XSync(d, False);
}

std::vector<Rect> TrayHost::Icons(const XDisplay& display) const {
    std::vector<Rect> icons;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    // A failed query gives an empty list, the same result as a tray with no viewable icons.
    if (!XQueryTree(display.Get(), window_, &root, &parent, &children, &count))
        return icons;
    for (unsigned i = 0; i < count; ++i)
        if (IsWindowViewable(display, children[i]))
            if (const auto area = WindowArea(display, children[i]))
                icons.push_back(*area);
    // Xlib allocates the child list, and the caller must free it.
    if (children != nullptr)
        XFree(children);
    return icons;
}

}  // namespace e2e

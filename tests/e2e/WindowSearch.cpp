#include "WindowSearch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

namespace e2e {
namespace {

struct XFreeDeleter {
    void operator()(void* p) const {
        if (p != nullptr)
            XFree(p);
    }
};

// Raw bytes and item count of a window property of the given type; empty when it is missing.
std::vector<unsigned char> ReadProperty(const XDisplay& display,
                                        ::Window window,
                                        Atom property,
                                        Atom type,
                                        int& format,
                                        unsigned long& items) {
    Atom actualType = None;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    items = 0;
    if (XGetWindowProperty(display.Get(), window, property, 0, 4096, False, type, &actualType, &format, &items,
                           &remaining, &data) != Success) {
        return {};
    }
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (actualType != type || data == nullptr)
        return {};
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    return std::vector<unsigned char>(data, data + items * unit);
}

std::string Title(const XDisplay& display, ::Window window) {
    int format = 0;
    unsigned long items = 0;
    const Atom netName = XInternAtom(display.Get(), "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display.Get(), "UTF8_STRING", False);
    auto bytes = ReadProperty(display, window, netName, utf8, format, items);
    if (!bytes.empty())
        return std::string(bytes.begin(), bytes.end());
    bytes = ReadProperty(display, window, XA_WM_NAME, XA_STRING, format, items);
    return std::string(bytes.begin(), bytes.end());
}

long Pid(const XDisplay& display, ::Window window) {
    int format = 0;
    unsigned long items = 0;
    const Atom netPid = XInternAtom(display.Get(), "_NET_WM_PID", False);
    const auto bytes = ReadProperty(display, window, netPid, XA_CARDINAL, format, items);
    if (items < 1 || format != 32)
        return 0;
    long pid = 0;
    std::memcpy(&pid, bytes.data(), sizeof pid);
    return pid;
}

void Walk(const XDisplay& display, ::Window window, std::vector<TopLevelWindow>& found) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display.Get(), window, &root, &parent, &children, &count))
        return;
    std::unique_ptr<::Window, XFreeDeleter> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        const ::Window child = children[i];
        std::string title = Title(display, child);
        if (!title.empty()) {
            XWindowAttributes attributes{};
            if (auto area = WindowArea(display, child);
                area && XGetWindowAttributes(display.Get(), child, &attributes)) {
                found.push_back(
                    {child, std::move(title), *area, attributes.map_state == IsViewable, Pid(display, child)});
            }
        }
        Walk(display, child, found);
    }
}

}  // namespace

std::vector<TopLevelWindow> ListTitledWindows(const XDisplay& display) {
    std::vector<TopLevelWindow> found;
    Walk(display, display.Root(), found);
    return found;
}

std::vector<TopLevelWindow> FindWindows(const XDisplay& display, std::string_view title, long pid) {
    std::vector<TopLevelWindow> matching;
    for (auto& w : ListTitledWindows(display)) {
        if (w.Viewable && w.Title == title && (pid == 0 || w.Pid == pid))
            matching.push_back(std::move(w));
    }
    return matching;
}

std::optional<Rect> WindowArea(const XDisplay& display, ::Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display.Get(), window, &attributes))
        return std::nullopt;
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(display.Get(), window, display.Root(), 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect{x, y, attributes.width, attributes.height};
}

bool IsWindowViewable(const XDisplay& display, ::Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display.Get(), window, &attributes) && attributes.map_state == IsViewable;
}

bool IsHandledByWindowManager(const XDisplay& display, ::Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display.Get(), window, &attributes) || !attributes.override_redirect)
        return true;
    // Framed windows are reparented; managed ones are listed on the root.
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display.Get(), window, &root, &parent, &children, &count)) {
        std::unique_ptr<::Window, XFreeDeleter> owned(children);
        if (parent != display.Root())
            return true;
    }
    int format = 0;
    unsigned long items = 0;
    const auto list = ReadProperty(display, display.Root(), XInternAtom(display.Get(), "_NET_CLIENT_LIST", False),
                                   XA_WINDOW, format, items);
    for (unsigned long i = 0; i < items; ++i) {
        long id = 0;
        std::memcpy(&id, list.data() + i * sizeof(long), sizeof(long));
        if (static_cast<::Window>(id) == window)
            return true;
    }
    return false;
}

void RequestClose(const XDisplay& display, ::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.Get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.Get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.Get(), window, False, NoEventMask, &event);
    display.Sync();
}

}  // namespace e2e

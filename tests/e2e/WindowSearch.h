// Finding the program's windows on the test display. Without a window manager Wine's top-level
// windows are children of the root, but the search walks the whole tree (XQueryTree) so that it
// also finds them when something reparents them.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

struct TopLevelWindow {
    ::Window Id = 0;
    std::string Title;  // _NET_WM_NAME, else WM_NAME
    Rect Area;          // on the root window
    bool Viewable = false;
    long Pid = 0;  // _NET_WM_PID, which Wine sets to the Unix process id; 0 if missing
};

// Every window of the tree that has a title.
std::vector<TopLevelWindow> ListTitledWindows(const XDisplay& display);

// Viewable windows whose title is exactly title; only those of process pid when pid != 0.
std::vector<TopLevelWindow> FindWindows(const XDisplay& display, std::string_view title, long pid = 0);

// Current area of a window on the root; nullopt once the window is gone.
std::optional<Rect> WindowArea(const XDisplay& display, ::Window window);

// Whether the window still exists and is viewable.
bool IsWindowViewable(const XDisplay& display, ::Window window);

// Whether the window manager has the window in hand (frames, places, stacks it or lists it for a
// taskbar): it is not override-redirect, or it is reparented into a frame, or it is listed in the
// root's _NET_CLIENT_LIST.
bool IsHandledByWindowManager(const XDisplay& display, ::Window window);

// Asks the window's client to close it, as a window manager's close button does
// (WM_PROTOCOLS / WM_DELETE_WINDOW client message).
void RequestClose(const XDisplay& display, ::Window window);

}  // namespace e2e

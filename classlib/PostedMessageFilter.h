// Messages whose parameters carry a pointer are taken only as the system delivers them: sent to
// the window procedure. Another program can post such a message with any value (a posted
// WM_DPICHANGED is not refused, docs/platform-notes.md), and a window procedure that read
// through it would read, or call, what that program chose. One filter per GUI thread sees every
// message taken from the thread's queue, by the application's loop and by every modal loop
// (menus, message boxes), and empties such a message before it is dispatched.
#pragma once

#include <windows.h>

#include "classlib/Handles.h"

namespace classlib {

// Whether a message taken from the queue carries, as the system delivers it, a pointer that a
// window procedure would read, or a function that DispatchMessage would call: the system sends
// the first kind and never posts it, and the second kind never reaches our windows, whose timers
// have no callback.
bool IsPostedPointerMessage(const MSG& msg);

// Installed on the calling thread for its lifetime. Move-only.
class PostedMessageFilter {
  public:
    PostedMessageFilter();

  private:
    UniqueHook hook_;
};

}  // namespace classlib

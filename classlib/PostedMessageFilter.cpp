#include "classlib/PostedMessageFilter.h"

#include "classlib/WindowProcThunk.h"

namespace classlib {

namespace {

// NOTE: a WH_GETMESSAGE hook procedure is called whenever GetMessage or PeekMessage has taken a
// message from the queue, before it is returned, and "can examine or modify the message"
// (GetMsgProc callback function, learn.microsoft.com/windows/win32/winmsg/getmsgproc). Sent
// messages go to the window procedure directly and never pass it. A message turned into WM_NULL
// is dispatched as a message that does nothing ("WM_NULL message").
LRESULT CALLBACK FilterTakenMessage(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION) {
        auto& msg = *reinterpret_cast<MSG*>(message);
        if (IsPostedPointerMessage(msg)) {
            msg.message = WM_NULL;
            msg.wParam = 0;
            msg.lParam = 0;
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}

bool IsOurWindow(HWND hwnd) {
    return hwnd && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == detail::WindowThunk;
}

}  // namespace

bool IsPostedPointerMessage(const MSG& msg) {
    switch (msg.message) {
        // NOTE: the system sends WM_DPICHANGED with lParam pointing to the suggested rectangle
        // (WM_DPICHANGED message, learn.microsoft.com/windows/win32/hidpi/wm-dpichanged), and
        // WM_NOTIFY with a pointer to an NMHDR ("WM_NOTIFY message"): posted, neither can be the
        // system's.
        case WM_DPICHANGED:
        case WM_NOTIFY:
            return true;
        // NOTE: DispatchMessage calls a WM_TIMER's non-null lParam "instead of the window
        // procedure" (DispatchMessage function, Remarks). The timers of our windows have no
        // callback: such a message for one of them was posted by someone else. Timers of other
        // windows of the thread (the system's own) keep theirs.
        case WM_TIMER:
            return msg.lParam != 0 && IsOurWindow(msg.hwnd);
        default:
            return false;
    }
}

PostedMessageFilter::PostedMessageFilter()
    : hook_(::SetWindowsHookExW(WH_GETMESSAGE, FilterTakenMessage, /* hmod */ nullptr, ::GetCurrentThreadId())) {}

}  // namespace classlib

#include "classlib/BoxClearOf.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT At(LONG left, LONG top, LONG width, LONG height) {
    return RECT{left, top, left + width, top + height};
}

// The rectangle `box` moved the least distance (across plus down) so that it lies inside `area` and
// does not overlap `avoid`; `box` itself when it does not overlap `avoid` or no such place is.
RECT PlaceClearOf(const RECT& box, const RECT& avoid, const RECT& area) {
    if (!Overlap(box, avoid))
        return box;
    const LONG width = box.right - box.left;
    const LONG height = box.bottom - box.top;
    // The other coordinate stays where it was, pulled inside the area.
    const LONG left = std::max<LONG>(area.left, std::min<LONG>(box.left, area.right - width));
    const LONG top = std::max<LONG>(area.top, std::min<LONG>(box.top, area.bottom - height));
    const RECT candidates[] = {
        At(left, avoid.bottom, width, height),        // below
        At(left, avoid.top - height, width, height),  // above
        At(avoid.right, top, width, height),          // to the right
        At(avoid.left - width, top, width, height),   // to the left
    };
    RECT best = box;
    long bestDistance = -1;
    for (const RECT& candidate : candidates) {
        if (!Inside(candidate, area))
            continue;
        const long distance = std::labs(candidate.left - box.left) + std::labs(candidate.top - box.top);
        if (bestDistance < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// The window that the next box shown on this thread keeps clear of: a message box runs its own
// modal loop, so a hook that sees it appear is the place to move it.
HWND g_clearOf = nullptr;

bool IsDialog(HWND hwnd) {
    wchar_t name[16]{};
    GetClassNameW(hwnd, name, 16);
    return lstrcmpW(name, L"#32770") == 0;
}

LRESULT CALLBACK MoveWhenActivated(int code, WPARAM wParam, LPARAM lParam) {
    const auto hwnd = reinterpret_cast<HWND>(wParam);
    // HCBT_ACTIVATE comes once the box has laid itself out (centred) and before it is shown.
    if (code == HCBT_ACTIVATE && g_clearOf != nullptr && IsDialog(hwnd)) {
        RECT box{};
        RECT avoid{};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (IsWindowVisible(g_clearOf) && GetWindowRect(hwnd, &box) && GetWindowRect(g_clearOf, &avoid) &&
            GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT placed = PlaceClearOf(box, avoid, monitor.rcWork);
            if (placed.left != box.left || placed.top != box.top)
                SetWindowPos(hwnd, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        g_clearOf = nullptr;  // one box
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The hook on this thread while one box is shown, taken off when it is answered.
class ClearOfHook {
  public:
    explicit ClearOfHook(HWND clearOf) {
        if (clearOf == nullptr)
            return;
        g_clearOf = clearOf;
        hook_ = SetWindowsHookExW(WH_CBT, MoveWhenActivated, nullptr, GetCurrentThreadId());
    }
    ~ClearOfHook() {
        if (hook_ != nullptr)
            UnhookWindowsHookEx(hook_);
        g_clearOf = nullptr;
    }
    ClearOfHook(const ClearOfHook&) = delete;
    ClearOfHook& operator=(const ClearOfHook&) = delete;

  private:
    HHOOK hook_ = nullptr;
};

}  // namespace

namespace classlib {

int MessageBoxClearOf(HWND clearOf, HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    const ClearOfHook hook(clearOf);
    return MessageBoxW(owner, text, caption, type);
}

}  // namespace classlib

#include "classlib/Timer.h"

#include "classlib/Application.h"

namespace {

constexpr classlib::detail::WindowClass kTimerClass{L"QvTimer", 0};
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::~TTimer() {
    if (HWND hwnd = TargetWindow())
        ::KillTimer(hwnd, kTimerId);
    DestroyTargetWindow();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    try {
        UpdateTimer();
    } catch (...) {
        enabled_ = !enabled;  // no window for the timer: it stays as it was
        throw;
    }
}

void TTimer::SetInterval(unsigned interval) {
    if (interval_ == interval)
        return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    HWND hwnd = TargetWindow();
    if (hwnd)
        ::KillTimer(hwnd, kTimerId);
    if (!enabled_ || interval_ == 0)
        return;
    if (!hwnd)
        hwnd = CreateTargetWindow(kTimerClass, 0, 0, L"", RECT{}, HWND_MESSAGE);
    ::SetTimer(hwnd, kTimerId, interval_, nullptr);
}

void TTimer::OnTimerMessage() {
    // A tick queued before SetEnabled(false) is not delivered late. While an error is being
    // reported no tick runs: the error box's own message loop goes on dispatching them, and a
    // handler that fails at every tick would put a new box on top of the last at every tick.
    if (enabled_ && OnTimer && !Application->ReportingError())
        OnTimer(this);
}

LRESULT TTimer::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (msg) {
        case WM_TIMER: OnTimerMessage(); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}

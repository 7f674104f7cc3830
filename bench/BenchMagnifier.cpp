#include "BenchMagnifier.h"

#include "magnifier/ZoomAndSize.h"

namespace {

constexpr wchar_t kBenchWindowClass[] = L"QuorvindaleBenchMagnifier";

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The picture comes only from layered-window updates.
    if (msg == WM_ERASEBKGND)
        return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

BenchWindow::BenchWindow() {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = BenchWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kBenchWindowClass;
        return RegisterClassW(&wc);
    }();
    (void)atom;
    window_.reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kBenchWindowClass, L"Quorvindale",
                                  WS_POPUP, 0, 0, 240, 240, /* hWndParent */ nullptr, /* hMenu */ nullptr,
                                  GetModuleHandleW(nullptr), /* lpParam */ nullptr));
}

bool BenchWindow::Shown() {
    return IsWindowVisible(window_.get()) != FALSE;
}

void BenchWindow::HideWindow() {
    ::ShowWindow(window_.get(), SW_HIDE);
}

void BenchWindow::ShowWindow() {
    if (Shown())
        return;
    if (OnShow)
        OnShow();
    ::ShowWindow(window_.get(), SW_SHOW);
}

BenchMagnifier::BenchMagnifier() {
    const Desktop desktop = ops.CurrentDesktop();
    SetCreationDefaults(state, desktop);
    renderer.CreateBorderPen();
    renderer.SetPresentTarget(window.Handle());
    renderer.StartMagnifying(desktop);
    live.Select();
    // What the main window's show tells the magnifier: a fresh picture of the screen, then the
    // view's own picture.
    window.OnShow = [this] {
        renderer.Capture();
        if (state.ViewMode == vmFreezed)
            lens.Shown(Reading());
        else
            renderer.Flip_();
    };
    window.ShowWindow();
}

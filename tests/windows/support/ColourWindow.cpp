/*
 * Shows a solid-colour popup on the real screen and returns from its constructor once the screen's
 * middle pixel has that colour, or after a recorded failure. Painting is left to DefWindowProcW,
 * which erases with the class brush. While waiting it keeps dispatching messages through the
 * pumps.
 */
#include "ColourWindow.h"

#include <gtest/gtest.h>

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpFor(int milliseconds) {
    // The signed difference survives the tick counter's wrap: end 5 and now 0xFFFFFFFB still give
    // 10 ms left. Messages are pumped at least once, even for 0.
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        PumpMessages();
        Sleep(10);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

namespace {
LRESULT CALLBACK ColourWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

ColourWindow::ColourWindow(RECT bounds, COLORREF colour) : brush_(CreateSolidBrush(colour)) {
    // A class name can be registered once per process, so later windows reuse it.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ColourWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuorvindaleTestColour";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"QuorvindaleTestColour", L"colour", WS_POPUP, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    // Set before the window is shown, so that its first erase already uses this colour.
    SetClassLongPtrW(hwnd_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
    // The display server draws it a little later: wait until the screen shows it before anything
    // captures the screen.
    const POINT middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    const auto shown = [&] {
        HDC screen = GetDC(nullptr);
        const COLORREF pixel = GetPixel(screen, middle.x, middle.y);
        ReleaseDC(nullptr, screen);
        return pixel == colour;
    };
    const DWORD start = GetTickCount();
    while (!shown()) {
        // Non-fatal, as gtest's fatal assertions cannot be used in a constructor.
        if (GetTickCount() - start > 5000) {
            ADD_FAILURE() << "the colour window does not show on the screen";
            break;
        }
        PumpFor(10);
    }
}

ColourWindow::~ColourWindow() {
    // The window goes before the brush it is painted with.
    DestroyWindow(hwnd_);
    DeleteObject(brush_);
}

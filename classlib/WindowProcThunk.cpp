#include "classlib/WindowProcThunk.h"

#include "classlib/Application.h"
#include "classlib/Errors.h"

namespace classlib::detail {

namespace {

void RegisterClassOnce(const WindowClass& windowClass) {
    WNDCLASSEXW existing{sizeof(existing)};
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (::GetClassInfoExW(instance, windowClass.Name, &existing))
        return;
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = windowClass.Style;
    wc.lpfnWndProc = WindowThunk;
    wc.hInstance = instance;
    wc.lpszClassName = windowClass.Name;
    ::RegisterClassExW(&wc);
}

}  // namespace

void ReportException(const std::exception& e) noexcept {
    try {
        Application->HandleException(e);
    } catch (...) {
        // The error handler itself failed; nothing is left to report with.
    }
}

LRESULT CALLBACK WindowThunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        auto* target = static_cast<WindowProcThunk*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
        target->window_.reset(hwnd);
    }
    auto* target = reinterpret_cast<WindowProcThunk*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!target)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Destroyed from outside (for example with its owner): the object keeps living without it.
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        target->window_.release();
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    try {
        return target->HandleMessage(hwnd, msg, wParam, lParam);
    } catch (const std::exception& e) {
        ReportException(e);
    } catch (...) {
        ReportException(Exception(L"Unknown error"));
    }
    return 0;
}

WindowProcThunk::~WindowProcThunk() {
    DestroyTargetWindow();
}

HWND WindowProcThunk::CreateTargetWindow(const WindowClass& windowClass,
                                         DWORD exStyle,
                                         DWORD style,
                                         const wchar_t* title,
                                         RECT bounds,
                                         HWND parent) {
    RegisterClassOnce(windowClass);
    HWND hwnd = ::CreateWindowExW(exStyle, windowClass.Name, title, style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  /* hMenu */ nullptr, ::GetModuleHandleW(nullptr), this);
    if (!hwnd) {
        window_.release();  // a failed creation has already destroyed the window
        throw EOutOfResources(L"Error creating window");
    }
    return hwnd;
}

void WindowProcThunk::DestroyTargetWindow() noexcept {
    if (HWND hwnd = window_.get()) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window_.reset();
    }
}

}  // namespace classlib::detail

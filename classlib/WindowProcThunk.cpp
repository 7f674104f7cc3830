#include "classlib/WindowProcThunk.h"

#include "classlib/Application.h"
#include "classlib/Errors.h"

#include <utility>

namespace classlib::detail {

namespace {

// The object whose window CreateTargetWindow is making on this thread, until its WM_NCCREATE.
thread_local WindowProcThunk* creating = nullptr;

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
    // NOTE: CreateWindowExW sends WM_NCCREATE to the window it makes, from the creating thread,
    // before it returns ("WM_NCCREATE message"). The object comes from the creation this thread has
    // in progress, not from the message: the system copies the CREATESTRUCT of a WM_NCCREATE that
    // another program sends to an existing window, creation parameter and all, as that program
    // chose it. Such a message attaches nothing.
    if (msg == WM_NCCREATE && creating && !::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) {
        WindowProcThunk* target = std::exchange(creating, nullptr);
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
    creating = this;
    HWND hwnd = ::CreateWindowExW(exStyle, windowClass.Name, title, style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  /* hMenu */ nullptr, ::GetModuleHandleW(nullptr), /* lpParam */ nullptr);
    creating = nullptr;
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

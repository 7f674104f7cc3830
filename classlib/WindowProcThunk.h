// The one window procedure of the class layer. Every window it makes (forms, the application's
// hidden window, the utility windows of timers, menus and tray icons) belongs to an object derived
// from WindowProcThunk and is made by CreateTargetWindow; at the window's WM_NCCREATE the thunk
// stores the object being made on this thread in GWLP_USERDATA and then hands each message to the
// object's HandleMessage. Exceptions stop at the thunk and go to the application's error handler, so none
// crosses into user32.
#pragma once

#include <windows.h>

#include <exception>

#include "classlib/Handles.h"

namespace classlib::detail {

LRESULT CALLBACK WindowThunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

// Hands an error to the application's error handler, for code that no exception may leave (the
// thunk, destruction). An error of the handler itself ends there.
void ReportException(const std::exception& e) noexcept;

struct WindowClass {
    const wchar_t* Name;
    UINT Style;
};

class WindowProcThunk {
  public:
    WindowProcThunk(const WindowProcThunk&) = delete;
    WindowProcThunk& operator=(const WindowProcThunk&) = delete;

  protected:
    WindowProcThunk() = default;
    virtual ~WindowProcThunk();

    // Registers the class on first use; throws EOutOfResources when the window is not made.
    HWND CreateTargetWindow(const WindowClass& windowClass,
                            DWORD exStyle,
                            DWORD style,
                            const wchar_t* title,
                            RECT bounds,
                            HWND parent);
    HWND TargetWindow() const noexcept { return window_.get(); }
    // Detaches the object before DestroyWindow, so no message reaches it while it is dying.
    void DestroyTargetWindow() noexcept;

    virtual LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  private:
    friend LRESULT CALLBACK WindowThunk(HWND, UINT, WPARAM, LPARAM) noexcept;
    UniqueWindow window_;
};

}  // namespace classlib::detail

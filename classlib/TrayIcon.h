// A notification-area icon with a hidden top-level window of its own for its callback messages.
// The window is top-level (not message-only) because the shell announces a restarted taskbar by
// broadcasting "TaskbarCreated", and the icon is added again then.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/DockedTrayIcons.h"
#include "classlib/Types.h"
#include "classlib/WindowTarget.h"

class TTrayIcon : public TObject, private classlib::detail::WindowTarget {
  public:
    TTrayIcon();
    ~TTrayIcon() override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The tooltip (the first 127 characters are shown). Until set, the application's title at
    // the time the icon is first made visible.
    std::wstring Hint() const;
    void SetHint(const std::wstring& hint);
    // WM_LBUTTONDOWN / WM_RBUTTONDOWN / WM_MBUTTONDOWN on the icon; X and Y are the cursor's
    // screen position when the event is handled.
    TMouseEvent OnMouseDown;

    // The icon's callback message to its window (lParam: the mouse message).
    static constexpr UINT CallbackMessage = WM_APP + 1;

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnIconMessage(UINT mouseMsg);
    void OnTaskbarCreated();
    bool Notify(DWORD message, UINT flags);
    // Under Wine, from the first show on: keeps an icon docked in a desktop's tray clickable.
    void WatchDocking();

    classlib::detail::DockedTrayIcons docked_;

    bool visible_ = false;
    bool hintSet_ = false;
    std::wstring hint_;
};

// A notification-area icon with a hidden top-level window of its own for its callback messages.
// The window is top-level (not message-only) because the shell announces a restarted taskbar by
// broadcasting "TaskbarCreated", and the icon is added again then (the message is let through also
// when the program runs elevated). An icon that the shell refused (no taskbar yet, a shell that
// starts late) is asked for again until the shell takes it. Presses and releases on the icon are
// reported as mouse events.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

#include "classlib/DockedTrayIcons.h"
#include "classlib/Icon.h"
#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

// One request to the notification area (NIM_ADD, NIM_MODIFY, NIM_DELETE); true when the shell
// took it.
using NotifyIconRequest = std::function<bool(DWORD message, NOTIFYICONDATAW& data)>;
// Shell_NotifyIconW.
bool ShellNotifyIcon(DWORD message, NOTIFYICONDATAW& data);

class TTrayIcon : public TObject, private classlib::detail::WindowProcThunk {
  public:
    explicit TTrayIcon(NotifyIconRequest notify = ShellNotifyIcon);
    ~TTrayIcon() override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Whether the notification area holds the icon. A visible icon that it does not hold is asked
    // for once more first.
    bool EnsureAdded();
    // The tooltip (the first 127 characters are shown). Until set, the application's title at
    // the time the icon is first made visible.
    void SetHint(const std::wstring& hint);
    // The icon shown, kept alive by its owner while it is set; none: the application's icon.
    void SetIcon(TIconHandle icon);
    // WM_LBUTTONDOWN / WM_RBUTTONDOWN / WM_MBUTTONDOWN on the icon; X and Y are the cursor's
    // screen position when the event is handled.
    TMouseEvent OnMouseDown;
    // WM_LBUTTONUP / WM_RBUTTONUP / WM_MBUTTONUP on the icon, likewise.
    TMouseEvent OnMouseUp;

    // The icon's callback message to its window (lParam: the mouse message).
    static constexpr UINT CallbackMessage = WM_APP + 1;

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnIconMessage(UINT mouseMsg);
    // Lets the shell's TaskbarCreated through to the icon's window also when this process runs
    // with more rights than the shell.
    void HearTaskbarCreated();
    void OnTaskbarCreated();
    bool Notify(DWORD message, UINT flags);
    // Adds the icon; while the shell refuses it, a timer asks again.
    void Add();
    // Under Wine, once the icon is in the tray: keeps an icon docked in a desktop's tray clickable.
    void WatchDocking();
    void OnTimer(WPARAM id);

    classlib::detail::DockedTrayIcons docked_;

    NotifyIconRequest notify_;
    bool visible_ = false;
    bool added_ = false;
    bool hintSet_ = false;
    std::wstring hint_;
    TIconHandle icon_;
};

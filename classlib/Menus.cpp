// Popup menus. The HMENU is built from the item tree at each Popup and destroyed after it, and
// the chosen command comes back from TrackPopupMenu (TPM_RETURNCMD). Its OnClick then runs as a
// WM_COMMAND of the menu's own window, so an error in it is reported at the window procedure
// like any other handler's, and Popup still returns to its caller. On Windows the menu is shown
// the documented way; under Wine its owner stands in for the focus (PopupUnderWine).
#include "classlib/Menus.h"

#include <utility>

#include "classlib/Errors.h"
#include "classlib/WineDetection.h"

namespace {

constexpr classlib::detail::WindowClass kMenuOwnerClass{L"QvPopupMenuOwner", 0};

void AppendItems(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& commands) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsSeparator()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (item->Checked())
            flags |= MF_CHECKED;
        if (!item->Enabled())
            flags |= MF_GRAYED;
        const std::wstring caption = item->Caption();
        if (item->Count() > 0) {
            UniqueMenu submenu(::CreatePopupMenu());
            if (!submenu)
                throw EOutOfResources(L"Out of system resources");
            AppendItems(submenu.get(), *item, commands);
            if (::AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()), caption.c_str()))
                submenu.release();  // destroyed with its parent menu now
        } else {
            commands.push_back(item);
            ::AppendMenuW(menu, flags, commands.size(), caption.c_str());
        }
    }
}

}  // namespace

TMenuItem::TMenuItem(std::wstring caption) : caption_(std::move(caption)) {}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(L"List index out of bounds (" + std::to_wstring(index) + L")");
    return items_[static_cast<size_t>(index)].get();
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
}

UniqueMenu BuildPopupMenu(const TMenuItem& root, std::vector<TMenuItem*>& commands) {
    commands.clear();
    UniqueMenu menu(::CreatePopupMenu());
    if (!menu)
        throw EOutOfResources(L"Out of system resources");
    AppendItems(menu.get(), root, commands);
    return menu;
}

TPopupMenu::TPopupMenu() = default;

TPopupMenu::~TPopupMenu() {
    DestroyTargetWindow();
}

HWND TPopupMenu::OwnerWindow() {
    if (HWND hwnd = TargetWindow())
        return hwnd;
    // A hidden top-level window: TrackPopupMenu wants a real owner for the menu's messages. Under
    // Wine it also stands in for the focus while a menu is open (see PopupUnderWine).
    return CreateTargetWindow(kMenuOwnerClass, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP, L"", RECT{}, nullptr);
}

namespace {

// NOTE: Wine stamps the X focus request of SetForegroundWindow with the current message's time,
// turned into X server time by an offset that the process learns from the X events it reads. A
// process whose window is hidden has read few, and its offset can lag by tens of milliseconds:
// the request then seems older than the window manager's own focus change for the click on the
// tray window, and the X server ignores it (seen under openbox: the menu's keys went to the tray
// window after a quick click, and reached the menu after a slow one). The stand-in, just shown
// under the pointer, brings fresh events (entering it); reading them corrects the offset. Nothing
// is dispatched here. Windows has no such offset: this runs only under Wine.
// True for a shown window of this thread.
bool IsOurShownWindow(HWND window) {
    return window && ::IsWindowVisible(window) && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

void ReadPendingInput(DWORD milliseconds) {
    const ULONGLONG until = ::GetTickCount64() + milliseconds;
    MSG message;
    for (ULONGLONG now = ::GetTickCount64(); now < until; now = ::GetTickCount64()) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(until - now), QS_ALLINPUT, 0);
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
}

// The stand-in's activation and X focus go to our own shown window in front (a
// window that is never active, as the magnifier is, does not show as the foreground window), or
// nowhere.
void GiveUpActivation(HWND owner) {
    HWND ours = nullptr;
    for (HWND w = ::GetTopWindow(nullptr); w && !ours; w = ::GetWindow(w, GW_HWNDNEXT))
        if (w != owner && IsOurShownWindow(w) && (::GetWindowLongPtrW(w, GWL_STYLE) & WS_DISABLED) == 0)
            ours = w;
    if (ours)
        ::SetForegroundWindow(ours);
    if (::GetActiveWindow() == owner)
        ::SetActiveWindow(nullptr);
}

// The menu's loop until it closes: the chosen command, 0 for none.
UINT Track(HMENU menu, HWND owner, int x, int y) {
    return static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x,
                                              y, 0, owner, nullptr));
}

}  // namespace

void TPopupMenu::Popup(int x, int y) {
    const HWND owner = OwnerWindow();
    UniqueMenu menu = BuildPopupMenu(root_, commands_);
    if (classlib::RunningUnderWine())
        PopupUnderWine(std::move(menu), owner, x, y);
    else
        PopupOnWindows(std::move(menu), owner, x, y);
    commands_.clear();
}

void TPopupMenu::PopupOnWindows(UniqueMenu menu, HWND owner, int x, int y) {
    // NOTE: as the TrackPopupMenu page documents (Remarks): the menu's owner is made the foreground
    // window first, or the menu does not close when the user clicks outside it (the case of a
    // notification icon's menu, whose click went to the taskbar); and a message posted to the owner
    // once the menu has closed makes the task switch without which the next menu opened this way
    // shows and at once disappears. The owner stays hidden.
    // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-trackpopupmenu
    ::SetForegroundWindow(owner);
    const UINT command = Track(menu.get(), owner, x, y);
    ::PostMessageW(owner, WM_NULL, 0, 0);
    menu.reset();
    if (command != 0)
        ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void TPopupMenu::PopupUnderWine(UniqueMenu menu, HWND owner, int x, int y) {
    // NOTE: a menu takes the arrows, Return and Escape only while a shown window of this thread
    // has the X focus. Under Wine a hidden window cannot take it, so the tray menu of a hidden
    // main window lost its keys to whatever window had them. Nor does the foreground window tell
    // who has it: after the main window was shown again by a click on Wine's tray window, Wine
    // reported it as the foreground window while the X focus stayed with the tray window (no
    // FocusIn reached our window; seen under openbox), and the keys of every menu went there until
    // one of our windows was clicked. So the owner, one pixel under the menu's top-left corner,
    // is shown and brought forward for every menu: shown first, brought forward once its fresh
    // events have been read. On Windows the documented path needs none of this, and the owner
    // stays hidden there (PopupOnWindows).
    const HWND previous = ::GetForegroundWindow();
    ::SetWindowPos(owner, HWND_TOPMOST, x, y, 1, 1, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ReadPendingInput(30);
    ::SetForegroundWindow(owner);
    const UINT command = Track(menu.get(), owner, x, y);
    menu.reset();
    // NOTE: the stand-in is hidden only after the command has run. It has the X focus, and under
    // Wine hiding it hands that focus back (seen under openbox: to the tray window that had it for
    // the click, whose process then takes the foreground). A window that the command opened and
    // activated meanwhile, the About window, was deactivated by that late change a millisecond
    // after it was shown, and closed itself. Hidden afterwards, the stand-in no longer has the
    // focus when the command has activated a window of its own.
    if (command != 0)
        ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    // Our window that was in front before the menu is brought forward again, unless the command
    // has brought another one: the stand-in's focus goes to it, not to another program.
    if (::GetForegroundWindow() == owner && IsOurShownWindow(previous))
        ::SetForegroundWindow(previous);
    // NOTE: Wine hands a window that is still the active one when it is hidden to the X window
    // manager for good (winex11.drv's is_window_managed, Wine 8), which would then place and
    // focus the stand-in at the next menu: there it gives the activation up first. A window that
    // the command opened and that the window manager maps (the About window, with its caption)
    // gets the X focus from the window manager, a little later; hidden before that, the stand-in
    // gave the X focus back to the window that had it for the click (openbox: Wine's tray window,
    // whose process then took the foreground and the About window closed at once). So the
    // stand-in waits a moment for the window manager first, reading the events meanwhile.
    if (::GetActiveWindow() == owner)
        GiveUpActivation(owner);
    else if (IsOurShownWindow(::GetForegroundWindow()))
        ReadPendingInput(200);
    ::ShowWindow(owner, SW_HIDE);
}

void TPopupMenu::OnCommand(UINT id) {
    if (id == 0 || id > commands_.size())
        return;
    TMenuItem* item = commands_[id - 1];
    if (item->OnClick)
        item->OnClick(item);
}

LRESULT TPopupMenu::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (msg) {
        case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}

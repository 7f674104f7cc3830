// What the main-window tests share beyond the common fixture: a picture of what the window
// shows, a patterned Snapshot, a watch on the popup menu that records where it opened and closes
// it, and readers of what the window shows of its state (its place, the source of its picture,
// whether a drag runs), as the user or the platform sees it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "MenuOpenHook.h"
#include "TimerTicks.h"
#include "TimerWatch.h"
#include "WindowPlace.h"
#include "classlib/Menus.h"
#include "commands/MenuModel.h"

class AppFixture : public MainFormFixture {
  protected:
    // Runs a menu item's own binding, as choosing it does.
    void Click(TMenuItem& item) {
        ASSERT_TRUE(item.OnClick) << "no handler bound to \"" << testing::PrintToString(item.Caption()) << "\"";
        item.OnClick(&item);
    }
    void ChooseView(TViewModes view) { Click(ViewItem(view)); }
    void ChooseZoom(int zoom) { Click(SubItem(0, zoom - 1)); }
    // The picture rendered again where the window is: the item of the current colour effect.
    void RenderInPlace();
    // "Show cursor" set or cleared through its item.
    void SetShowCursor(bool show);
    // The window moved to (left, top) by a move drag of the current view, through the form's mouse
    // events; then given the size by a resize drag (not below 240).
    void DragWindowTo(int left, int top);
    void DragWindowSize(int width, int height);
    // One tick of the frame timer, delivered as the system delivers it, with the cursor at (x, y)
    // (the cursor is left there). The timer must run: the live view on a shown window.
    void TickAt(int x, int y);
    // The top-left WindowWidth x WindowHeight of Output, as 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> WindowPicture();
    // Fills Snapshot with a picture that changes from each pixel to the next, across and down,
    // and is never black or white: any change of the source rectangle, zoom or mirroring shows in
    // the render.
    void FillPattern();
    static std::uint32_t PatternAt(int x, int y);

    TMenuItem& Item(int position) { return *Form().PopupMenu->Items()->Items(position); }
    TMenuItem& SubItem(int position, int index) { return *Item(position).Items(index); }
    // By component name ("Hide1"); a view's item under "View Modes".
    TMenuItem& Named(std::string_view name) { return MenuItemOf(Form(), name); }
    TMenuItem& ViewItem(TViewModes view) { return ViewMenuItemOf(Form(), view); }
    // Indices of the checked items of a submenu.
    std::vector<int> CheckedIn(int position);

    RECT WindowRect() {
        RECT r{};
        GetWindowRect(Form().Handle(), &r);
        return r;
    }
    Rect WindowPlace() { return WindowPlaceOf(Form().Handle()); }
    // Whether the desktop's picture has the screen's size and the three that hold the window's
    // picture the window's.
    bool SurfacesAre(ScreenSize screen);
    // The rectangle of the desktop that the window's picture was last rendered from (read from
    // what the platform was asked to stretch, mirroring undone), in the virtual screen's
    // coordinates; empty before the first render.
    Rect ShownSource();
    // The smallest size a resize leaves the window at: a right-button drag far up and left, past
    // every limit but the minimum (the top-left corner stays); the width it leaves (the height must
    // be the same).
    int SmallestSizeAResizeLeaves();
    // No drag runs: a move reporting both buttons held, toward the window's far corner and then
    // past its near one, neither moves nor resizes the window (a move drag or a resize would, at
    // one of the two, unless the window could go neither way).
    testing::AssertionResult NoDragRuns();
    bool Topmost() { return (GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

    // The frame timer as the platform sees it, from before the window is made.
    TimerWatch frameTimer;
};

// While it lives, every popup menu of this thread is recorded (count and the screen rectangle of the menu
// window) and closed again as soon as it is on the screen, so a test never waits on a menu.
class MenuWatch {
  public:
    MenuWatch();
    ~MenuWatch();
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    int Popups() const { return popups_; }
    // Rectangles of the menu windows seen on the screen, one per popup.
    const std::vector<RECT>& Shown() const { return shown_; }

  private:
    static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD);
    static MenuWatch* active_;
    MenuOpenHook onOpen_;
    std::vector<UINT_PTR> timers_;
    int popups_ = 0;
    std::vector<RECT> shown_;
};

// The address both "WWW" and the About window's link must open.
inline constexpr wchar_t kWebAddress[] = L"https://www.tarnivelle.example";

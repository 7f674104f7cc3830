// The popup menu of the main window: its item table after start-up, what each kind of command
// does to the marks, captions, picture and window, the tray icon's presses, the web address and
// "Exit". Commands are run through the items' own OnClick bindings, so a wrong binding shows.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "AppFixture.h"
#include "classlib/Errors.h"
#include "magnifier/RenderPlan.h"

namespace {

// The tooltip's own lines; the keys in force follow them (commands/KeyTable.h).
const std::wstring kHintShown = L"Tarnivelle\r\nQuorvindale v8\r\nText cursor followed";
const std::wstring kHintHidden =
    L"Tarnivelle\r\nQuorvindale v8\r\n\r\nIt is now hidden!\r\nClick on tray icon to show it.";
bool Begins(const std::wstring& tip, const std::wstring& lines) {
    return tip.starts_with(lines) && (tip.size() == lines.size() || tip.compare(lines.size(), 2, L"\r\n") == 0 ||
                                      tip.compare(lines.size(), 2, L" (") == 0);
}

class MenuTest : public AppFixture {};

// One row per top-level item, as the menu stands once the main window is made.
struct TopLevelRow {
    int position;
    const wchar_t* caption;
    bool visible;
    bool checked;
    int subitems;
};

const TopLevelRow kTopLevel[] = {
    {0, L"Zoom Levels", true, false, 12},
    {1, L"Color Effects", true, false, 8},
    {2, L"Flip Vertical", true, false, 0},
    {3, L"Flip Horizontal", true, false, 0},
    {4, L"Smooth", true, false, 0},
    {5, L"-", true, false, 0},
    {6, L"Show cursor", true, true, 0},
    {7, L"Capture speed (FPS)", true, false, 6},
    {8, L"View Modes", true, false, 2},
    {9, L"-", false, false, 0},
    {10, L"Copy to clipboard", true, false, 0},
    {11, L"-", true, false, 0},
    {12, L"Fix Window size", true, false, 0},
    {13, L"Stay on top", true, true, 0},
    {14, L"Hide", true, false, 0},
    {15, L"-", true, false, 0},
    {16, L"About", true, false, 0},
    {17, L"WWW", true, false, 0},
    {18, L"-", true, false, 0},
    {19, L"Exit", true, false, 0},
};

// The submenus: captions in order and the one checked index.
struct SubmenuRow {
    int position;
    std::vector<std::wstring> captions;
    int checked;
};

const SubmenuRow kSubmenus[] = {
    {0, {L"1x", L"2x", L"3x", L"4x", L"5x", L"6x", L"7x", L"8x", L"9x", L"10x", L"11x", L"12x"}, 1},
    {1, {L"None", L"Invert", L"Red", L"Green", L"Blue", L"Cyan", L"Violet", L"Yellow"}, 0},
    {7, {L"10", L"20", L"30", L"40", L"50", L"60"}, 2},
    {8, {L"Inside", L"Outside"}, 1},
};

TEST_F(MenuTest, ItemTableAfterStartUp) {
    TMenuItem& root = *Form().PopupMenu->Items();
    ASSERT_EQ(root.Count(), 20);
    for (const TopLevelRow& row : kTopLevel) {
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        TMenuItem& item = Item(row.position);
        EXPECT_EQ(item.Caption(), row.caption);
        EXPECT_EQ(item.Visible(), row.visible);
        EXPECT_EQ(item.Checked(), row.checked);
        EXPECT_TRUE(item.Enabled()) << "the live view enables every item";
        EXPECT_EQ(item.Count(), row.subitems);
    }
    for (const SubmenuRow& row : kSubmenus) {
        SCOPED_TRACE(testing::Message() << "submenu " << row.position);
        ASSERT_EQ(Item(row.position).Count(), static_cast<int>(row.captions.size()));
        for (int i = 0; i < Item(row.position).Count(); ++i) {
            EXPECT_EQ(SubItem(row.position, i).Caption(), row.captions[i]) << "item " << i;
            EXPECT_TRUE(SubItem(row.position, i).OnClick) << "item " << i << " has no handler";
        }
        EXPECT_EQ(CheckedIn(row.position), std::vector<int>{row.checked});
    }
    // The marks agree with what the window does: it stays on top and, once shown, is the live view,
    // its frames 30 a second, each of a source half the window's size.
    EXPECT_TRUE(Topmost());
    Form().Show();
    EXPECT_TRUE(frameTimer.Running()) << "no live view";
    EXPECT_EQ(frameTimer.Period(), 33u);
    EXPECT_EQ(ShownSource().Width, 120);
    EXPECT_EQ(ShownSource().Height, 120);
}

TEST_F(MenuTest, BuiltMenuShowsTheVisibleItemsWithTheirMarks) {
    std::vector<TMenuItem*> commands;
    UniqueMenu menu = BuildPopupMenu(*Form().PopupMenu->Items(), commands);
    ASSERT_EQ(GetMenuItemCount(menu.get()), 19) << "20 items, one of them invisible";
    int shownPosition = 0;
    for (const TopLevelRow& row : kTopLevel) {
        if (!row.visible)
            continue;
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        wchar_t text[64]{};
        MENUITEMINFOW info{sizeof(info)};
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(menu.get(), shownPosition++, TRUE, &info));
        if (std::wstring(row.caption) == L"-") {
            EXPECT_NE(info.fType & MFT_SEPARATOR, 0u);
            continue;
        }
        EXPECT_EQ(std::wstring(text), row.caption);
        EXPECT_EQ((info.fState & MFS_CHECKED) != 0, row.checked);
        EXPECT_EQ(info.hSubMenu ? GetMenuItemCount(info.hSubMenu) : 0, row.subitems);
    }
}

// Every colour item, chosen through its own binding: the mark moves to it alone, and the window
// shows each of three screen colours as the effect makes it (the click itself renders the first),
// differently from every other effect. Each row follows another item, so every click has a mark to
// take away; "None" comes last.
TEST_F(MenuTest, ColourItemsCheckOnlyTheirOwnAndRenderTheirEffect) {
    const std::uint32_t screens[] = {0xFFFFFF, 0xFF0000, 0x3C7BA5};  // 0x00RRGGBB
    struct Row {
        int index;
        std::uint32_t shown[3];  // what each screen colour shows as, 0x00RRGGBB
    };
    const Row rows[] = {
        {1, {0x000000, 0x00FFFF, 0xC3845A}},  // Invert: 255 - v per channel
        {2, {0xFF0000, 0xFF0000, 0x3C0000}},  // Red
        {3, {0x00FF00, 0x000000, 0x007B00}},  // Green
        {4, {0x0000FF, 0x000000, 0x0000A5}},  // Blue
        {5, {0x00FFFF, 0x000000, 0x007BA5}},  // Cyan: green and blue
        {6, {0xFF00FF, 0xFF0000, 0x3C00A5}},  // Violet: red and blue
        {7, {0xFFFF00, 0xFF0000, 0x3C7B00}},  // Yellow: red and green
        {0, {0xFFFFFF, 0xFF0000, 0x3C7BA5}},  // None: unchanged
    };
    const Rect window = WindowPlace();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "item " << row.index << " ("
                                        << testing::PrintToString(SubItem(1, row.index).Caption()) << ")");
        FillSnapshot([&](int, int) { return screens[0]; });
        Click(SubItem(1, row.index));
        EXPECT_EQ(CheckedIn(1), std::vector<int>{row.index});
        for (int screen = 0; screen < 3; ++screen) {
            if (screen > 0) {
                FillSnapshot([&](int, int) { return screens[screen]; });
                RenderInPlace();
            }
            SCOPED_TRACE(testing::Message() << "on 0x" << std::hex << screens[screen]);
            EXPECT_EQ(OutputAt(5, 5), row.shown[screen]);
            EXPECT_EQ(OutputAt(window.Width - 5, window.Height - 5), row.shown[screen]);
        }
    }
}

TEST_F(MenuTest, ZoomItemsMoveTheMarkAndRenderAtOnce) {
    // In the lens view, where the render magnifies the patterned Snapshot under the window (the
    // live view's frame at the cursor: ViewsTest). The window stands at (1040, 0), 240 x 240: the
    // source is a zoom-th of it around its middle, and the picture's middle shows the pattern
    // there.
    ASSERT_EQ(WindowPlace(), (Rect{1040, 0, 240, 240}));
    ChooseView(vmFreezed);
    FillPattern();
    struct Row {
        int zoom;
        Rect source;
        POINT middle;  // the Snapshot pixel that window pixel (120, 120) shows
    };
    const Row rows[] = {
        {5, {1136, 96, 48, 48}, {1160, 120}},   {1, {1040, 0, 240, 240}, {1160, 120}},
        {12, {1150, 110, 20, 20}, {1160, 120}}, {2, {1100, 60, 120, 120}, {1160, 120}},
        {7, {1143, 103, 34, 34}, {1160, 120}},  {3, {1120, 80, 80, 80}, {1160, 120}},
        {9, {1147, 107, 26, 26}, {1160, 120}},  {4, {1130, 90, 60, 60}, {1160, 120}},
        {11, {1149, 109, 21, 21}, {1159, 119}}, {6, {1140, 100, 40, 40}, {1160, 120}},
        {10, {1148, 108, 24, 24}, {1160, 120}}, {8, {1145, 105, 30, 30}, {1160, 120}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.zoom << "x");
        Click(SubItem(0, row.zoom - 1));
        EXPECT_EQ(CheckedIn(0), std::vector<int>{row.zoom - 1});
        EXPECT_EQ(ShownSource(), row.source);
        EXPECT_EQ(OutputAt(120, 120), PatternAt(row.middle.x, row.middle.y)) << "the new zoom was not rendered";
        // The top-left pixel inside the ring shows the source's first pixel (its second at 1x).
        const int first = row.zoom == 1 ? 1 : 0;
        EXPECT_EQ(OutputAt(1, 1), PatternAt(row.source.Left + first, row.source.Top + first));
    }
}

TEST_F(MenuTest, CaptureSpeedsMoveTheMarkAndGiveTheTimerTheirPeriod) {
    const std::array<std::int32_t, 6> periods = {100, 50, 33, 25, 20, 16};
    ASSERT_TRUE(frameTimer.Installed());
    // Hidden: the stopped timer keeps the period for its next start.
    Click(SubItem(7, 0));
    EXPECT_FALSE(frameTimer.Running());
    EXPECT_FALSE(frameTimer.Running());
    Form().Show();
    ASSERT_TRUE(frameTimer.Running());
    ASSERT_TRUE(frameTimer.Running());
    EXPECT_EQ(frameTimer.Period(), 100u) << "showing lost the chosen period";
    // Shown: each choice reaches the running timer.
    for (int index : {5, 0, 3, 1, 4, 2}) {
        SCOPED_TRACE(testing::Message() << "item " << index);
        Click(SubItem(7, index));
        EXPECT_EQ(CheckedIn(7), std::vector<int>{index});
        EXPECT_EQ(frameTimer.Period(), static_cast<unsigned>(periods[index]));
        EXPECT_TRUE(frameTimer.Running());
        EXPECT_TRUE(frameTimer.Running());
    }
}

TEST_F(MenuTest, InsideDisablesShowCursorAndCaptureSpeedOutsideEnablesThem) {
    // Hidden window: "Inside" captures and renders, and the window stays hidden.
    FillSurface(*Platform().Output(), [](int, int) { return 0xFF00FFu; });
    const std::vector<std::uint32_t> marked = WindowPicture();
    Click(ViewItem(vmFreezed));
    EXPECT_EQ(CheckedIn(8), std::vector<int>{0});
    EXPECT_FALSE(Named("Showcursor1").Enabled());
    EXPECT_FALSE(Named("Capturespeed1").Enabled());
    EXPECT_FALSE(frameTimer.Running());
    EXPECT_FALSE(Form().Visible());
    EXPECT_NE(WindowPicture(), marked) << "the lens was not rendered";
    // The lens shows what lies under its middle: the window stands at (1040, 0), 240 x 240.
    EXPECT_EQ(ShownSource(), (Rect{1100, 60, 120, 120}));
    EXPECT_EQ(OutputAt(120, 120), SnapshotAt(1160, 120));

    Click(ViewItem(vmOutside));
    EXPECT_EQ(CheckedIn(8), std::vector<int>{1});
    EXPECT_TRUE(Named("Showcursor1").Enabled());
    EXPECT_TRUE(Named("Capturespeed1").Enabled());
    EXPECT_FALSE(frameTimer.Running()) << "the timer starts only for a visible window";
    EXPECT_FALSE(Form().Visible());

    // Visible window: the timer stops in the lens view and runs again in the live view. The window
    // shows the blue around the cursor; the lens's picture of the screen is taken without the
    // window itself, so no blue lies where the window stands (the bare desktop, which the display
    // server draws at once when the window goes).
    const ColourWindow blue(RECT{200, 200, 520, 520}, RGB(0, 0, 255));
    ASSERT_TRUE(SetCursorPos(360, 360));
    Form().Show();
    PumpFor(200);
    ASSERT_EQ(OutputAt(20, 20), 0x0000FFu) << "the live view does not show the blue around the cursor";
    Click(ViewItem(vmFreezed));
    const Rect window = WindowPlace();
    int blues = 0;
    for (int y = window.Top; y < window.Top + window.Height; ++y)
        for (int x = window.Left; x < window.Left + window.Width; ++x)
            blues += SnapshotAt(x, y) == 0x0000FFu;
    EXPECT_EQ(blues, 0) << "the lens's picture holds the magnifier itself";
    EXPECT_NE(OutputAt(20, 20), 0x0000FFu);
    EXPECT_TRUE(Form().Visible());
    EXPECT_FALSE(frameTimer.Running());
    EXPECT_FALSE(Named("Showcursor1").Enabled());
    Click(ViewItem(vmOutside));
    EXPECT_TRUE(Form().Visible());
    EXPECT_TRUE(frameTimer.Running());
    EXPECT_TRUE(Named("Showcursor1").Enabled());
    EXPECT_TRUE(Named("Capturespeed1").Enabled());
}

TEST_F(MenuTest, StayOnTopTwiceReturnsToTheTopmostBand) {
    const HWND hwnd = Form().Handle();
    ASSERT_TRUE(Topmost());
    Click(Named("Stayontop1"));
    EXPECT_FALSE(Topmost());
    EXPECT_FALSE(Named("Stayontop1").Checked());
    Click(Named("Stayontop1"));
    EXPECT_TRUE(Topmost());
    EXPECT_TRUE(Named("Stayontop1").Checked());
    // Not re-created: same window, still layered.
    EXPECT_EQ(Form().Handle(), hwnd);
    EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

// An ordinary window (not topmost) of a thread of its own, as another program's: shown while it
// lives, its messages handled by its thread.
class OtherThreadWindow {
  public:
    explicit OtherThreadWindow(RECT bounds) : made_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this, bounds] {
            ColourWindow window(bounds, RGB(200, 100, 0));
            hwnd_ = window.Handle();
            threadId_ = GetCurrentThreadId();
            SetEvent(made_);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0)
                DispatchMessageW(&msg);
        });
        WaitForSingleObject(made_, 10000);
    }
    ~OtherThreadWindow() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(made_);
    }
    HWND Handle() const { return hwnd_; }

  private:
    HANDLE made_;
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

// Whether `lower` comes after `upper` in the z-order.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower)
            return true;
    return false;
}

// The visible windows before `hwnd` in the z-order that are not topmost.
std::vector<HWND> OrdinaryWindowsAbove(HWND hwnd) {
    std::vector<HWND> found;
    for (HWND w = GetWindow(hwnd, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (IsWindowVisible(w) && (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0)
            found.push_back(w);
    return found;
}

TEST_F(MenuTest, StayOnTopOffLeavesTheWindowJustBelowTheTopmostBand) {
    Form().Show();
    // Overlapping the window (1040, 0, 240 x 240), made after it: above it while it is not topmost.
    const OtherThreadWindow other(RECT{900, 100, 1200, 400});
    ASSERT_NE(other.Handle(), nullptr);
    const HWND hwnd = Form().Handle();
    ASSERT_TRUE(IsAbove(hwnd, other.Handle())) << "a topmost window below an ordinary one";

    Click(Named("Stayontop1"));
    ASSERT_FALSE(Topmost());
    EXPECT_TRUE(IsAbove(hwnd, other.Handle())) << "sent below the other program's window";
    EXPECT_EQ(OrdinaryWindowsAbove(hwnd), std::vector<HWND>{}) << "not at the top of the ordinary windows";
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

// The flip items of the menu, each with the place where pixel (10, 100) of the plain picture shows
// once it mirrors the picture.
struct MirrorRow {
    int position;
    int mirroredX, mirroredY;
};
std::vector<MirrorRow> MirrorRows(const Rect& window) {
    return {{2, window.Width - 1 - 10, 100}, {3, 10, window.Height - 1 - 100}};
}

TEST_F(MenuTest, MirrorItemsToggleTheirMarkAndTheMirroredRender) {
    FillPattern();
    RenderInPlace();
    const std::vector<std::uint32_t> plain = WindowPicture();
    const int w = WindowPlace().Width;
    for (const MirrorRow& row : MirrorRows(WindowPlace())) {
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        Click(Item(row.position));
        EXPECT_TRUE(Item(row.position).Checked());
        EXPECT_EQ(OutputAt(row.mirroredX, row.mirroredY), plain[100 * w + 10]);
        EXPECT_NE(WindowPicture(), plain);
        Click(Item(row.position));
        EXPECT_FALSE(Item(row.position).Checked());
        EXPECT_EQ(WindowPicture(), plain);
    }
}

// A flip whose render fails still flips: the mark shows it, and so does the next render.
TEST_F(MenuTest, MirrorMarksFollowTheMirroringAlsoWhenTheRenderFails) {
    FillPattern();
    RenderInPlace();
    const std::vector<std::uint32_t> plain = WindowPicture();
    const int w = WindowPlace().Width;
    for (const MirrorRow& row : MirrorRows(WindowPlace())) {
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        Platform().StretchFails = true;
        EXPECT_THROW(Click(Item(row.position)), EOutOfResources);
        EXPECT_TRUE(Item(row.position).Checked()) << "the mark parted from the mirroring";
        Platform().StretchFails = false;
        RenderInPlace();
        EXPECT_EQ(OutputAt(row.mirroredX, row.mirroredY), plain[100 * w + 10]) << "the failed flip did not flip";
        Click(Item(row.position));
        EXPECT_FALSE(Item(row.position).Checked());
        EXPECT_EQ(WindowPicture(), plain);
    }
}

// (Whether the frames then draw the cursor: ViewsTest, which sets it through this item.)
TEST_F(MenuTest, ShowCursorTogglesItsMarkWithoutRendering) {
    FillPattern();
    RenderInPlace();
    const std::vector<std::uint32_t> picture = WindowPicture();
    FillSnapshot([](int, int) { return 0x000080u; });  // a render now would show
    Click(Named("Showcursor1"));
    EXPECT_FALSE(Named("Showcursor1").Checked());
    Click(Named("Showcursor1"));
    EXPECT_TRUE(Named("Showcursor1").Checked());
    EXPECT_EQ(WindowPicture(), picture);
}

TEST_F(MenuTest, HideShowsAndHidesWithCaptionHintAndTimer) {
    EXPECT_EQ(Tray().Tip, L"Quorvindale") << "the application's title until the first show";
    EXPECT_TRUE(Tray().Asked);
    Form().Show();
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_PRED2(Begins, Tray().Tip, kHintShown);

    Click(Named("Hide1"));
    EXPECT_FALSE(Form().Visible());
    EXPECT_FALSE(IsWindowVisible(Form().Handle()));
    EXPECT_EQ(Named("Hide1").Caption(), L"Show");
    EXPECT_PRED2(Begins, Tray().Tip, kHintHidden);
    EXPECT_FALSE(frameTimer.Running());

    Click(Named("Hide1"));
    EXPECT_TRUE(IsWindowVisible(Form().Handle()));
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_PRED2(Begins, Tray().Tip, kHintShown);
    EXPECT_TRUE(frameTimer.Running());
}

// The left press shows and hides the window; the menu opens on the right button's release, not on
// its press, so that the press leaves nothing open for a slip before the release to choose from.
TEST_F(MenuTest, TrayLeftPressTogglesRightReleaseOpensTheMenuMiddleDoesNothing) {
    Form().Show();
    MenuWatch watch;
    auto message = [](TMouseButton button, bool down) -> UINT {
        switch (button) {
            case mbLeft:
                return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            case mbRight:
                return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            default:
                return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        }
    };
    auto press = [&](TMouseButton button, int x, int y) { TrayMouse(message(button, true), POINT{x, y}); };
    auto release = [&](TMouseButton button, int x, int y) { TrayMouse(message(button, false), POINT{x, y}); };

    press(mbLeft, 5, 5);
    EXPECT_FALSE(Form().Visible());
    EXPECT_EQ(Named("Hide1").Caption(), L"Show");
    EXPECT_PRED2(Begins, Tray().Tip, kHintHidden);
    release(mbLeft, 5, 5);
    EXPECT_FALSE(Form().Visible()) << "the release of a left click changes nothing";

    press(mbMiddle, 5, 5);
    release(mbMiddle, 5, 5);
    EXPECT_FALSE(Form().Visible());
    EXPECT_EQ(watch.Popups(), 0);

    press(mbRight, 497, 396);
    EXPECT_EQ(watch.Popups(), 0) << "the menu opened on the press";
    release(mbRight, 500, 400);  // while hidden, the tray is the only way to the menu
    EXPECT_EQ(watch.Popups(), 1);
    ASSERT_EQ(watch.Shown().size(), 1u);
    EXPECT_EQ(watch.Shown()[0].left, 500) << "at the pointer of the release";
    EXPECT_EQ(watch.Shown()[0].top, 400);
    EXPECT_FALSE(Form().Visible()) << "closing the menu runs no command";

    press(mbLeft, 5, 5);
    EXPECT_TRUE(Form().Visible());
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_PRED2(Begins, Tray().Tip, kHintShown);
    EXPECT_EQ(watch.Popups(), 1);
}

// A notification area that refuses the icon until told otherwise, as when the shell is not up yet.
class RefusedTrayTest : public MenuTest {
  protected:
    void SetUp() override {
        notifyIcon = [this](DWORD message, NOTIFYICONDATAW& data) {
            return !refused && ShellNotifyIcon(message, data);
        };
        MenuTest::SetUp();
    }
    bool refused = true;
};

TEST_F(RefusedTrayTest, HideKeepsTheWindowOnTheScreenUntilTheIconIsInTheTray) {
    Form().Show();
    EXPECT_TRUE(Tray().Asked);
    EXPECT_FALSE(Tray().Held);
    Click(Named("Hide1"));
    EXPECT_TRUE(IsWindowVisible(Form().Handle())) << "hidden with no icon to show it again";
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_TRUE(frameTimer.Running());

    // The shell takes the icon now: Hide asks for it again and hides.
    refused = false;
    Click(Named("Hide1"));
    EXPECT_FALSE(IsWindowVisible(Form().Handle()));
    EXPECT_TRUE(Tray().Held);
    EXPECT_EQ(Named("Hide1").Caption(), L"Show");
    TrayMouse(WM_LBUTTONDOWN, POINT{5, 5});
    EXPECT_TRUE(IsWindowVisible(Form().Handle()));
}

// A shown window comes back after a display change whatever the tray holds; a hidden one stays
// hidden only while the icon is there to show it again.
TEST_F(RefusedTrayTest, ADisplayChangeLeavesNoWindowHiddenThatNothingCouldShowAgain) {
    Form().Show();
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, 0);
    EXPECT_TRUE(IsWindowVisible(Form().Handle())) << "a shown window left hidden with no icon to show it again";
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_TRUE(frameTimer.Running());
    EXPECT_NE(Platform().Output(), nullptr);

    // Hidden while the shell held the icon; then the shell restarts and refuses it.
    refused = false;
    Click(Named("Hide1"));
    ASSERT_FALSE(IsWindowVisible(Form().Handle()));
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, 0);
    EXPECT_FALSE(IsWindowVisible(Form().Handle())) << "a hidden window came back though its icon is in the tray";
    refused = true;
    const HWND tray = Tray().Window;
    ASSERT_NE(tray, nullptr);
    SendMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    ASSERT_FALSE(Tray().Held);
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, 0);
    EXPECT_TRUE(IsWindowVisible(Form().Handle())) << "a hidden window left hidden with no icon to show it again";
    EXPECT_EQ(Named("Hide1").Caption(), L"Hide");
    EXPECT_TRUE(frameTimer.Running());
}

TEST_F(MenuTest, WwwOpensTheWebAddressWithTheMainWindowAsParent) {
    const RecordingShellOpener& shell = Shell();
    Click(Named("WWW1"));
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].Parent, Form().Handle());
    EXPECT_EQ(shell.Calls()[0].Address.size(), 30u);
    EXPECT_EQ(shell.Calls()[0].Address, kWebAddress);
}

TEST_F(MenuTest, ItemChosenInTheRealMenuRuns) {
    // A right release without a drag opens the menu; from no selection, Up goes to "Exit" and
    // Up again, past the separator, to "WWW".
    const RecordingShellOpener& shell = Shell();
    {
        const MenuOpenHook onOpen([](HWND owner) {
            for (WPARAM key : {VK_UP, VK_UP, VK_RETURN}) {
                PostMessageW(owner, WM_KEYDOWN, key, 0);
                PostMessageW(owner, WM_KEYUP, key, 0xC0000000);
            }
        });
        Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 20, 20);
    }
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].Address, kWebAddress);
}

// Shift+F10 or the menu key opens the menu at the window's top-left corner; a request that a
// mouse click made opens nothing more (the right release has decided already).
TEST_F(MenuTest, TheKeyboardOpensTheMenuAtTheWindowsCorner) {
    Form().Show();
    DragWindowTo(100, 120);
    MenuWatch watch;
    SendMessageW(Form().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Form().Handle()), MAKELPARAM(150, 160));
    EXPECT_EQ(watch.Popups(), 0) << "a mouse's request opened the menu";
    SendMessageW(Form().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Form().Handle()), MAKELPARAM(-1, -1));
    ASSERT_EQ(watch.Popups(), 1);
    ASSERT_EQ(watch.Shown().size(), 1u);
    EXPECT_EQ(watch.Shown()[0].left, 100);
    EXPECT_EQ(watch.Shown()[0].top, 120);
    EXPECT_TRUE(errors.empty());
}

// "Exit" ends the program: Run returns and the main window is gone. A fall-back ends the loop
// if Exit does not, so a fault fails the test instead of hanging it.
bool g_fallbackFired = false;

void CALLBACK ChooseExit(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (MainForm)
        MenuItemOf(*MainForm, "Exit1").OnClick(&MenuItemOf(*MainForm, "Exit1"));
}

void CALLBACK EndLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_fallbackFired = true;
    Application->Terminate();
}

TEST_F(MenuTest, ExitClosesTheMainWindowAndEndsTheLoop) {
    const HWND hwnd = Form().Handle();
    g_fallbackFired = false;
    const UINT_PTR exitTimer = SetTimer(nullptr, 0, 300, ChooseExit);
    const UINT_PTR fallback = SetTimer(nullptr, 0, 5000, EndLoop);
    Application->Run();
    KillTimer(nullptr, exitTimer);
    KillTimer(nullptr, fallback);
    MainForm = nullptr;  // Run destroyed it
    EXPECT_FALSE(g_fallbackFired) << "Exit did not end the message loop";
    EXPECT_FALSE(IsWindow(hwnd)) << "the main window still exists";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(MenuTest, SmoothReplicatesOrAveragesAndNamesTheOtherMode) {
    // Single-pixel checkerboard: sharp 2x enlargement gives 2x2 blocks of pure black or white;
    // smooth gives greys in between.
    FillSnapshot([](int x, int y) { return ((x + y) % 2) ? 0xFFFFFFu : 0x000000u; });
    // Pixels that are neither dark nor light: neither what black nor what white shows as.
    auto countGreys = [this](std::uint32_t dark, std::uint32_t light) {
        int greys = 0;
        for (int y = 2; y < 200; ++y)
            for (int x = 2; x < 200; ++x) {
                const std::uint32_t p = OutputAt(x, y);
                greys += (p != dark && p != light) ? 1 : 0;
            }
        return greys;
    };
    auto expectReplicated = [this] {
        const Rect s = ShownSource();
        for (int y = 2; y < 200; ++y)
            for (int x = 2; x < 200; ++x)
                ASSERT_EQ(OutputAt(x, y), ((s.Left + x / 2 + s.Top + y / 2) % 2) ? 0xFFFFFFu : 0x000000u)
                    << "at " << x << "," << y;
    };
    ASSERT_EQ(CheckedIn(0), std::vector<int>{1}) << "not at 2x";
    Click(*Named("ColorEffects1").Items(0));  // "None": a render in place
    expectReplicated();

    Click(Named("Smooth1"));
    EXPECT_EQ(Named("Smooth1").Caption(), L"Sharp");
    EXPECT_GT(countGreys(0x000000, 0xFFFFFF), 1000) << "smooth enlargement averages neighbours";

    // Sharp again after smooth was on: the surfaces keep their DCs, so this is the case where
    // a rejected mode 0 would leave the picture smooth.
    Click(Named("Smooth1"));
    EXPECT_EQ(Named("Smooth1").Caption(), L"Smooth");
    expectReplicated();
    // Inverted, black shows white and white black; under cyan, black stays and white is cyan. The
    // effects stretch into a surface of their own first: Smooth averages there as well.
    const struct {
        std::uint32_t dark, light;
        int item;
    } effects[] = {{0xFFFFFF, 0x000000, 1}, {0x000000, 0x00FFFF, 5}};
    for (const auto& e : effects) {
        SCOPED_TRACE(testing::PrintToString(Named("ColorEffects1").Items(e.item)->Caption()));
        Click(*Named("ColorEffects1").Items(e.item));
        ASSERT_EQ(CheckedIn(1), std::vector<int>{e.item});
        EXPECT_EQ(countGreys(e.dark, e.light), 0) << "sharp";
        Click(Named("Smooth1"));
        ASSERT_EQ(Named("Smooth1").Caption(), L"Sharp") << "not smooth";
        EXPECT_GT(countGreys(e.dark, e.light), 1000) << "smooth";
        Click(Named("Smooth1"));
        EXPECT_EQ(countGreys(e.dark, e.light), 0) << "sharp again";
    }
}

}  // namespace

// The popup menu, the tray icon, the About window, Exit and the clipboard copy as a user drives
// them: real right clicks on the magnifier and on the icon in Wine's tray, real clicks and keys
// in the menus (which Wine shows as X windows of their own), and the results read back from the
// screen, the process's exit code and the X clipboard. The menu is read from its picture
// (MenuScreen.h).
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "AboutCard.h"
#include "DesktopTray.h"
#include "MenuScreen.h"
#include "PlainWindow.h"
#include "XClipboard.h"

namespace e2e {
namespace {

// Wine's default non-client metrics of a dialog (measured here): a 3-pixel frame and a 19-pixel
// caption. The program's windows are not handed to the window manager (Wine's per-program
// setting Managed=N), so Wine draws frame and caption itself and the X window is the whole window.
constexpr int kDialogFrame = 3;
constexpr int kCaptionHeight = 19;

// A "does not happen" check has to watch for some time: longer than the program takes to open a
// menu when it does open one (well under a second here).
constexpr auto kNothingHappensWatch = 1500ms;

// Longer than the program takes to check a newly docked icon's place (every 500 ms).
constexpr auto kDockedIconSettles = 700ms;

class MenuAndTray : public MenuScreenE2e {};

// A right press and release on the magnifier opens the menu with its top-left corner at the
// pointer: its items in their fixed order (groups of 5, 4, 3, 2 and 1 between the separators,
// the invisible separator not shown), "Show cursor" and "Stay on top" checked, arrows on the four
// submenus, nothing highlighted, "Hide" (not "Show") at the Hide/Show place. Escape closes it and
// runs nothing.
TEST_F(MenuAndTray, RightClickOnWindowOpensMenuAtPointerAndEscapeClosesIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const Point pointer = OnWindow();
    const auto menu = RightClickForMenu(pointer);
    ASSERT_TRUE(menu) << "no menu window appeared after a right click at " << pointer << ": "
                      << SaveForDiagnosis(Shot(), "screen");
    EXPECT_LE(std::abs(menu->Area.Left - pointer.X), 2) << menu->Area;
    EXPECT_LE(std::abs(menu->Area.Top - pointer.Y), 2) << menu->Area;

    const MenuPicture picture = WaitForItems(*menu, kShownItems);
    // Written only when a check fails: the message of a passing check is never built.
    const auto saved = [&] { return SaveForDiagnosis(picture.Shot, "menu"); };
    EXPECT_EQ(picture.GroupSizes, (std::vector<int>{5, 4, 3, 2, 1})) << saved();
    EXPECT_EQ(picture.Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop})) << saved();
    EXPECT_EQ(picture.Where(&MenuItemBand::Submenu),
              (std::vector<int>{kZoomLevels, kColorEffects, kCaptureSpeed, kViewModes}))
        << saved();
    EXPECT_EQ(picture.Where(&MenuItemBand::Greyed), std::vector<int>{}) << saved();
    EXPECT_EQ(picture.Highlighted(), -1) << saved();
    EXPECT_FALSE(ReadsFirstWordOf(picture, kHideShow, kShowCursor))
        << "the Hide/Show item reads \"Show\" while the window is shown:" << Glyphs(CaptionGlyphs(picture, kHideShow))
        << "\n"
        << saved();

    Key(XK_Escape);
    ExpectMenuClosed(*menu);
    EXPECT_TRUE(Menus().empty());
    EXPECT_TRUE(IsWindowViewable(display_, main_));
    EXPECT_EQ(AppWindowRect(), window);
}

// Under Wine the menu is driven with the keys: Down walks the items top to bottom, skipping the
// separators and the invisible one, and wraps; Up from the top goes to "Exit"; Right opens a
// submenu with its first item highlighted and Left closes it again. The submenus show their
// initial marks: "2x", "None", "30" and "Outside".
TEST_F(MenuAndTray, KeysWalkTheItemsSkippingSeparatorsAndOpenSubmenus) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto menu = RightClickForMenu(OnWindow());
    ASSERT_TRUE(menu);
    WaitForItems(*menu, kShownItems);
    for (int i = 0; i < kShownItems; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, *menu, i, "down-" + std::to_string(i)));
    ASSERT_TRUE(KeyHighlights(XK_Down, *menu, 0, "down-wraps"));
    ASSERT_TRUE(KeyHighlights(XK_Up, *menu, kExit, "up-wraps"));
    ASSERT_TRUE(KeyHighlights(XK_Down, *menu, kZoomLevels, "back-to-zoom"));

    struct SubmenuCase {
        int Item;
        int Count;
        int Checked;
    };
    int at = kZoomLevels;
    for (const SubmenuCase c : {SubmenuCase{kZoomLevels, 12, 1}, SubmenuCase{kColorEffects, 8, 0},
                                SubmenuCase{kCaptureSpeed, 6, 2}, SubmenuCase{kViewModes, 2, 1}}) {
        SCOPED_TRACE("submenu of item " + std::to_string(c.Item));
        while (at < c.Item) {
            ++at;
            ASSERT_TRUE(KeyHighlights(XK_Down, *menu, at, "down-" + std::to_string(at)));
        }
        const auto submenu = KeyForSubmenu(XK_Right);
        ASSERT_TRUE(submenu) << "Right opened no submenu";
        const MenuPicture sub = WaitForMenuPicture(*submenu, [&](const MenuPicture& m) {
            return static_cast<int>(m.Items.size()) == c.Count && m.Highlighted() == 0;
        });
        const auto saved = [&] { return SaveForDiagnosis(sub.Shot, "submenu-" + std::to_string(c.Item)); };
        EXPECT_EQ(static_cast<int>(sub.Items.size()), c.Count) << saved();
        EXPECT_EQ(sub.Highlighted(), 0) << saved();
        EXPECT_EQ(sub.Where(&MenuItemBand::Checked), std::vector<int>{c.Checked}) << saved();
        Key(XK_Left);
        ExpectMenuClosed(*submenu);
        ASSERT_TRUE(ExpectHighlighted(*menu, c.Item, "after-left"));
    }
    Key(XK_Escape);
    ExpectMenuClosed(*menu);
}

// A right drag resizes the window (downwards here: the window stands at the right screen edge)
// and opens no menu at the release; a right click without a move still does.
TEST_F(MenuAndTray, RightDragResizesTheWindowAndOpensNoMenu) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const auto before = Menus();
    const Point from{window.Left + 60, window.Top + 150};
    Drag(from, {from.X, from.Y + 40}, Button::Right);
    const Rect resized{window.Left, window.Top, window.Width, window.Height + 40};
    EXPECT_TRUE(WaitUntil([&] { return WindowArea(display_, main_) == resized; }))
        << "window at " << WindowArea(display_, main_).value_or(Rect{}) << ", expected " << resized;
    const auto menu = WaitForNewMenu(before, kNothingHappensWatch);
    EXPECT_FALSE(menu) << "a menu opened at " << menu.value_or(MenuWindow{}).Area
                       << " after a drag: " << SaveForDiagnosis(Shot(), "screen");

    EXPECT_TRUE(RightClickForMenu(OnWindow())) << "a right click without a move opened no menu";
}

struct TrayCase {
    const char* Name;
    bool Docked;  // in a desktop's tray of its own, else in Wine's tray window
};

class TrayIconClicks : public MenuAndTray, public testing::WithParamInterface<TrayCase> {};

// Left clicks on the program's tray icon hide the window and show it again at its place, live and
// still not in the window manager's hands; a right click opens the menu, which takes the keys.
// The icon stands in Wine's own tray window, or, on a desktop with a tray of its own, docked
// there (Wine then shows no tray window of its own).
TEST_P(TrayIconClicks, LeftClicksHideAndShowTheWindowAndARightClickOpensTheMenu) {
    std::optional<DesktopTray> tray;
    if (GetParam().Docked)
        tray.emplace(display_);
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    Point onIcon;
    if (tray) {
        std::vector<Rect> icons;
        ASSERT_TRUE(WaitUntil([&] {
            icons = tray->Icons(display_);
            return !icons.empty();
        })) << "no icon docked in "
            << tray->Name() << ": " << SaveForDiagnosis(Shot(), "no-icon");
        EXPECT_TRUE(FindWindows(display_, "Wine System Tray").empty()) << "Wine shows its own tray window as well";
        onIcon = icons.front().Centre();
        // The program puts right where Wine believes a docked icon to be twice a second (a tray
        // may tell Wine a wrong place, classlib/DockedTrayIcons.h); a user's first click comes later.
        std::this_thread::sleep_for(kDockedIconSettles);
    } else {
        const auto icon = FindTrayIcon();
        ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "screen");
        onIcon = icon->Area.Centre();
    }

    Click(onIcon);
    EXPECT_TRUE(WaitForWindowGone(main_)) << "the window is still shown after a click on the tray icon";
    EXPECT_TRUE(App().IsRunning());
    Click(onIcon);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowViewable(display_, main_); }))
        << "the window is not shown again after a second click on the tray icon";
    EXPECT_EQ(WindowArea(display_, main_).value_or(Rect{}), window);
    EXPECT_FALSE(IsHandledByWindowManager(display_, main_)) << "shown again, the window manager placed it";
    // Away from the trays, whose windows the live view would show around them (the window
    // manager places the desktop's tray in the middle of the screen).
    const Point away{200, 650};
    MoveTo(away);
    ExpectLiveFrame(away, window, 2, "shown-again");

    const auto menu = RightClickForMenu(onIcon);
    ASSERT_TRUE(menu) << "a right click on the tray icon opened no menu";
    const MenuPicture items = WaitForItems(*menu, kShownItems);
    // NOTE: a tray at the screen's bottom puts the menu above the pointer, which may then rest on
    // its last item and highlight it, and the highlight stays when the pointer leaves the menu
    // (Wine). The keys go on from the item the pointer chose.
    MoveTo(ItemCentre(*menu, items, kAbout));
    ASSERT_TRUE(ExpectHighlighted(*menu, kAbout, "pointer-on-about"));
    ASSERT_TRUE(KeyHighlights(XK_Up, *menu, kHideShow, "up-hide"));
    ASSERT_TRUE(KeyHighlights(XK_Down, *menu, kAbout, "down-about"));
    Key(XK_Escape);
    ExpectMenuClosed(*menu);
    EXPECT_TRUE(App().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Tray,
                         TrayIconClicks,
                         testing::Values(TrayCase{"WineTrayWindow", false}, TrayCase{"DockedInTheDesktopsTray", true}),
                         [](const testing::TestParamInfo<TrayCase>& info) { return std::string(info.param.Name); });

// The tray menu opens on the right button's release: a right press on the icon docked in a
// desktop's tray opens nothing yet, and a slip of a few pixels toward where the menu will open
// (above a tray at the bottom, left of one at the right) before the release chooses nothing: the
// menu opens near the pointer, whole, and stays open with the program running until Escape closes
// it.
TEST_F(MenuAndTray, InADockedTrayARightPressThatSlipsOpensTheMenuAtTheReleaseAndChoosesNothing) {
    const DesktopTray tray(display_);
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<Rect> icons;
    ASSERT_TRUE(WaitUntil([&] {
        icons = tray.Icons(display_);
        return !icons.empty();
    })) << "no icon docked in "
        << tray.Name() << ": " << SaveForDiagnosis(Shot(), "no-icon");
    const Point onIcon = icons.front().Centre();
    std::this_thread::sleep_for(kDockedIconSettles);

    const auto before = Menus();
    MoveTo(onIcon);
    input_.Press(Button::Right);
    const auto onPress = WaitForNewMenu(before, kNothingHappensWatch);
    EXPECT_FALSE(onPress) << "a menu opened at " << onPress.value_or(MenuWindow{}).Area
                          << " on the press: " << SaveForDiagnosis(Shot(), "menu-on-press");
    // Toward the middle of the screen, where the menu finds room, and still on the icon (a release
    // beside it reaches no program, under Wine). NOTE: Wine keeps a menu inside the work area, so
    // next to a tray at the bottom one opened on the press would lie above the tray, out of reach
    // of the slip: here only the press shows the difference, on Windows the slip chose "Exit".
    const Rect& icon = icons.front();
    const int slip = std::clamp(std::min(icon.Width, icon.Height) / 2 - 2, 1, 6);
    const int dx = onIcon.X > Screen().Width / 2 ? -1 : 1;
    const int dy = onIcon.Y > Screen().Height / 2 ? -1 : 1;
    for (int step = 1; step <= slip; ++step) {
        MoveTo({onIcon.X + dx * step, onIcon.Y + dy * step});
        std::this_thread::sleep_for(20ms);
    }
    const Point released{onIcon.X + dx * slip, onIcon.Y + dy * slip};
    input_.Release(Button::Right);

    const auto menu = WaitForNewMenu(before);
    ASSERT_TRUE(menu) << "no menu after the release: " << SaveForDiagnosis(Shot(), "no-menu");
    const MenuPicture items = WaitForItems(*menu, kShownItems);
    EXPECT_EQ(static_cast<int>(items.Items.size()), kShownItems) << SaveForDiagnosis(items.Shot, "menu");
    // At the pointer, as far as the screen lets it.
    const Rect& area = menu->Area;
    const int awayX = std::max({area.Left - released.X, released.X - (area.Left + area.Width), 0});
    const int awayY = std::max({area.Top - released.Y, released.Y - (area.Top + area.Height), 0});
    EXPECT_LE(std::max(awayX, awayY), 24) << "menu at " << area << ", released at " << released;

    // A release that chose an item would have closed the menu ("Exit": ended the program).
    std::this_thread::sleep_for(kNothingHappensWatch);
    EXPECT_TRUE(App().IsRunning()) << "the slip chose an item";
    EXPECT_TRUE(IsWindowViewable(display_, menu->Id)) << "the menu closed after the release";
    EXPECT_TRUE(IsWindowViewable(display_, main_));
    Key(XK_Escape);
    ExpectMenuClosed(*menu);
    EXPECT_TRUE(App().IsRunning());
    EXPECT_TRUE(IsWindowViewable(display_, main_)) << "Escape ran a command";
}

// A right click on the tray icon opens the menu at the pointer, and the menu takes the keys. While
// the window is shown the Hide/Show item reads "Hide"; once it is hidden it reads "Show" (the
// same pixels as the word "Show" of "Show cursor"), and choosing it brings the window back.
TEST_F(MenuAndTray, TrayMenuOffersShowForTheHiddenWindowAndShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto icon = FindTrayIcon();
    ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "screen");
    const Point onIcon = icon->Area.Centre();

    const auto shownMenu = RightClickForMenu(onIcon);
    ASSERT_TRUE(shownMenu) << "a right click on the tray icon opened no menu";
    EXPECT_LE(std::abs(shownMenu->Area.Left - onIcon.X), 2) << shownMenu->Area << " for the pointer at " << onIcon;
    EXPECT_LE(std::abs(shownMenu->Area.Top - onIcon.Y), 2) << shownMenu->Area << " for the pointer at " << onIcon;
    const MenuPicture shown = WaitForItems(*shownMenu, kShownItems);
    EXPECT_FALSE(ReadsFirstWordOf(shown, kHideShow, kShowCursor))
        << "reads \"Show\" while the window is shown: " << SaveForDiagnosis(shown.Shot, "menu-shown");
    ASSERT_TRUE(KeyHighlights(XK_Up, *shownMenu, kExit, "shown-up-exit"));
    Key(XK_Escape);
    ExpectMenuClosed(*shownMenu);
    EXPECT_TRUE(IsWindowViewable(display_, main_));

    Click(onIcon);
    ASSERT_TRUE(WaitForWindowGone(main_)) << "the window is still shown after a click on the tray icon";

    const auto hiddenMenu = RightClickForMenu(onIcon);
    ASSERT_TRUE(hiddenMenu) << "a right click on the tray icon opened no menu while the window is hidden";
    const MenuPicture hidden = WaitForItems(*hiddenMenu, kShownItems);
    EXPECT_TRUE(ReadsFirstWordOf(hidden, kHideShow, kShowCursor))
        << "the Hide/Show item does not read \"Show\":" << Glyphs(CaptionGlyphs(hidden, kHideShow))
        << "\n  \"Show cursor\":" << Glyphs(CaptionGlyphs(hidden, kShowCursor)) << "\n"
        << SaveForDiagnosis(hidden.Shot, "menu-hidden");

    // The keys reach this menu too, although the window manager gave the focus to Wine's tray
    // window for the click: up from Exit to "Show", chosen with Return.
    ASSERT_TRUE(KeyHighlights(XK_Up, *hiddenMenu, kExit, "hidden-up-exit"));
    Key(XK_Up);
    Key(XK_Up);
    ASSERT_TRUE(KeyHighlights(XK_Up, *hiddenMenu, kHideShow, "hidden-up-show"));
    Key(XK_Return);
    ExpectMenuClosed(*hiddenMenu);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowViewable(display_, main_); }))
        << "choosing \"Show\" did not show the window";
}

// "About" opens a window titled "About" in the middle of the screen with its two icons and two
// texts; a click on another program's window deactivates it, and it closes. Choosing "About"
// again opens a fresh window with the same picture, and a click on the magnifier closes that.
// NOTE: the test clicks windows, not the bare desktop: the desktop of the test display is the X
// root window, which is no Wine window, and a click on it activates nothing.
TEST_F(MenuAndTray, AboutOpensCentredAndClosesWhenAnotherWindowIsClicked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const auto menu = RightClickForMenu(OnWindow());
    ASSERT_TRUE(menu);
    Click(ItemCentre(*menu, WaitForItems(*menu, kShownItems), kAbout));
    ExpectMenuClosed(*menu);

    const auto about = WaitForWindow("About", App().Pid());
    ASSERT_TRUE(about) << "no window titled \"About\": " << SaveForDiagnosis(Shot(), "screen");
    // The window rectangle (client area plus frame and caption) is centred on the screen.
    const Rect whole = about->Area;
    EXPECT_LE(std::abs(whole.Left - (Screen().Width - whole.Width) / 2), 2) << "window " << whole;
    EXPECT_LE(std::abs(whole.Top - (Screen().Height - whole.Height) / 2), 2) << "window " << whole;
    const Rect area{whole.Left + kDialogFrame, whole.Top + kDialogFrame + kCaptionHeight,
                    whole.Width - 2 * kDialogFrame, whole.Height - 2 * kDialogFrame - kCaptionHeight};

    std::string faults;
    WaitUntil([&] {
        faults = AboutFaults(Shot(area));
        return faults.empty();
    });
    const Screenshot first = Shot(area);
    EXPECT_EQ(faults, "") << SaveForDiagnosis(first, "about");

    {
        // Another program's window, clicked, takes the activation away from the About window.
        const Rect elsewhere{40, Screen().Height - 200, 200, 150};
        const PlainWindow other("Another program", elsewhere, 0x00FF00);
        Click(elsewhere.Centre());
        EXPECT_TRUE(WaitForWindowGone(about->Id)) << "the About window stays after a click on another program";
    }

    const auto again = RightClickForMenu(OnWindow());
    ASSERT_TRUE(again);
    WaitForItems(*again, kShownItems);
    for (int i : {kExit, kExit - 1, kAbout})
        ASSERT_TRUE(KeyHighlights(XK_Up, *again, i, "up-" + std::to_string(i)));
    Key(XK_Return);
    ExpectMenuClosed(*again);
    const auto second = WaitForWindow("About", App().Pid());
    ASSERT_TRUE(second) << "choosing \"About\" again opened no window";
    EXPECT_NE(second->Id, about->Id);
    EXPECT_EQ(second->Area, whole);
    bool samePicture = false;
    WaitUntil([&] {
        samePicture = Shot(area).Pixels() == first.Pixels();
        return samePicture;
    });
    EXPECT_TRUE(samePicture) << SaveForDiagnosis(Shot(area), "about-again");
    Click(window.Centre());
    EXPECT_TRUE(WaitForWindowGone(second->Id)) << "the About window stays after a click on the magnifier";
}

// "Exit" chosen with a click ends the program with exit code 0, and its icon leaves the tray
// (the icon's place shows the empty tray, or the desktop once Wine's tray has gone as well).
TEST_F(MenuAndTray, ExitEndsWithCodeZeroAndRemovesTheTrayIcon) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto icon = FindTrayIcon();
    ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "screen");

    const auto menu = RightClickForMenu(OnWindow());
    ASSERT_TRUE(menu);
    Click(ItemCentre(*menu, WaitForItems(*menu, kShownItems), kExit));
    EXPECT_EQ(ExitCode(), 0);
    EXPECT_TRUE(WaitForWindowGone(main_));

    const auto iconGone = [&] {
        const Screenshot shot = Shot(icon->Area);
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                const std::uint32_t p = shot.At(x, y);
                if (p != icon->Background && p != DesktopPatternColour(icon->Area.Left + x, icon->Area.Top + y))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(iconGone)) << "the tray icon is still drawn at " << icon->Area << ": "
                                     << SaveForDiagnosis(Shot(icon->Area), "tray");
}

// "Copy to clipboard" puts the window's picture, border included, on the clipboard, where another
// X program reads it: Wine offers it as image/bmp. The lens view keeps the picture still, so the
// copy can be compared pixel for pixel with a picture of the window.
TEST_F(MenuAndTray, CopyToClipboardGivesOtherProgramsTheWindowPicture) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const auto menu = RightClickForMenu(OnWindow());
    ASSERT_TRUE(menu);
    const auto modes = ClickForSubmenu(*menu, WaitForItems(*menu, kShownItems), kViewModes);
    ASSERT_TRUE(modes);
    Click(ItemCentre(*modes, WaitForItems(*modes, 2), 0));
    ExpectMenuClosed(*menu);
    ExpectWindowPicture(
        window, [&](int x, int y) { return LensPixel(window, 2, x, y); }, "lens");

    ClipboardReader clipboard;
    std::string why;
    EXPECT_FALSE(clipboard.Read("image/bmp", why)) << "a bitmap is on the clipboard before the copy";

    const auto again = RightClickForMenu(OnWindow());
    ASSERT_TRUE(again);
    Click(ItemCentre(*again, WaitForItems(*again, kShownItems), kCopyToClipboard));
    ExpectMenuClosed(*again);

    std::optional<std::vector<unsigned char>> bmp;
    WaitUntil([&] {
        bmp = clipboard.Read("image/bmp", why);
        return bmp.has_value();
    });
    ASSERT_TRUE(bmp) << why << "; targets offered: " << clipboard.Targets();
    const auto copy = DecodeBmp(*bmp, window, why);
    ASSERT_TRUE(copy) << "the clipboard's image/bmp (" << bmp->size() << " bytes) is not a picture of " << window.Width
                      << " x " << window.Height << ": " << why;

    const Screenshot shown = Shot(window);
    int different = 0;
    std::ostringstream first;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (copy->At(x, y) != shown.At(x, y) && different++ < 8)
                first << "(" << x << ", " << y << ") copied " << Hex(copy->At(x, y)) << ", shown "
                      << Hex(shown.At(x, y)) << "; ";
        }
    }
    EXPECT_EQ(different, 0) << first.str() << "\n  copied: " << SaveForDiagnosis(*copy, "clipboard")
                            << "\n  shown: " << SaveForDiagnosis(shown, "shown");
    EXPECT_EQ(BorderFaults(*copy), "") << "the copy has no border: " << SaveForDiagnosis(*copy, "clipboard-border");
}

}  // namespace
}  // namespace e2e

// The popup menu as the end-to-end tests see and drive it under Wine: finding its windows,
// reading it from its picture, choosing items with real clicks and keys, and comparing the
// magnifier's picture with what a choice must show. Shared by the tests of the menu and the
// tray icon and by those of the single menu items.
//
// The menu is read from its picture: rows of ink between blank rows are its items, single full
// rows of another colour are its separators, an item filled with one colour is the highlighted
// one, and ink in the left margin is a check mark, in the right margin a submenu arrow.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LiveFrameExpectation.h"
#include "QuorvindaleE2e.h"

namespace e2e {

// Items of the menu as shown, top to bottom: the 20 items less their 4 visible separators and the
// invisible one.
constexpr int kZoomLevels = 0;
constexpr int kColorEffects = 1;
constexpr int kFlipVertical = 2;
constexpr int kFlipHorizontal = 3;
constexpr int kSmooth = 4;
constexpr int kShowCursor = 5;
constexpr int kCaptureSpeed = 6;
constexpr int kViewModes = 7;
constexpr int kCopyToClipboard = 8;
constexpr int kFixWindowSize = 9;
constexpr int kStayOnTop = 10;
constexpr int kHideShow = 11;
constexpr int kAbout = 12;
constexpr int kWww = 13;
constexpr int kExit = 14;
constexpr int kShownItems = 15;
// The submenus: how many items each has, and the two views' items.
constexpr int kZoomItems = 12;
constexpr int kColourItems = 8;
constexpr int kCaptureSpeedItems = 6;
constexpr int kViewModeItems = 2;
constexpr int kInside = 0;
constexpr int kOutside = 1;

constexpr int kWindowSize = 240;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNotKnown = 0xFF00FF;

struct XFreeDeleter {
    void operator()(void* p) const {
        if (p != nullptr)
            XFree(p);
    }
};

// An open popup menu (or submenu) on the screen.
struct MenuWindow {
    ::Window Id = 0;
    Rect Area;
};

// Wine shows each open menu as an untitled top-level X window of the program's process.
std::vector<MenuWindow> MenuWindows(const XDisplay& display, long pid);

// Columns of the left margin (check marks) and of the right margin (submenu arrows).
constexpr int kCheckMargin = 16;
constexpr int kArrowMargin = 16;

struct MenuItemBand {
    int Top = 0;     // first row with ink, in menu coordinates
    int Bottom = 0;  // exclusive
    bool Highlighted = false;
    std::uint32_t Fill = 0;  // the item's background colour
    int FillLeft = 0;        // columns the item's background covers
    int FillRight = 0;       // exclusive
    bool Checked = false;
    bool Submenu = false;
    bool Greyed = false;
};

struct MenuPicture {
    Screenshot Shot;
    std::vector<MenuItemBand> Items;
    std::vector<int> GroupSizes;  // items between separators, top to bottom

    int Highlighted() const {
        for (std::size_t i = 0; i < Items.size(); ++i)
            if (Items[i].Highlighted)
                return static_cast<int>(i);
        return -1;
    }
    std::vector<int> Where(bool MenuItemBand::*flag) const {
        std::vector<int> indices;
        for (std::size_t i = 0; i < Items.size(); ++i)
            if (Items[i].*flag)
                indices.push_back(static_cast<int>(i));
        return indices;
    }
};

std::uint32_t MostFrequentColour(const Screenshot& shot);

MenuPicture ReadMenuPicture(Screenshot shot);

// The ink of an item's caption (between the margins) as rows of '#' and '.', blank rows above
// and below left out; printable in a failure message.
std::vector<std::string> CaptionGlyphs(const MenuPicture& menu, int index);

// Whether item `index` reads exactly the first word of item `other` (drawn in the same font, so
// the same word gives the same pixels): its glyphs equal the start of the other caption, and the
// other caption has a blank column (the space) right after them.
bool ReadsFirstWordOf(const MenuPicture& menu, int index, int other);

// The glyph rows indented, one per line, for a failure message.
std::string Glyphs(const std::vector<std::string>& rows);

// What inner pixel (x, y) of the window must show.
using PixelRule = std::function<ExpectedPixel(int x, int y)>;

struct PictureComparison {
    int Compared = 0;
    int Different = 0;
    std::string FirstDifferences;
    std::optional<Screenshot> Expected;
};

std::string Hex(std::uint32_t c);

// Compares the inner pixels of a picture of the window (inside its border ring) with rule.
PictureComparison ComparePicture(const Screenshot& window, const PixelRule& rule);

// The fixture of the menu tests: the program started with its window in the top-right corner,
// and the steps a user takes in its menus.
class MenuScreenE2e : public QuorvindaleE2e {
  protected:
    // Starts the program and keeps its main window's X id.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
        const auto window = MainWindow(App());
        ASSERT_TRUE(window);
        main_ = window->Id;
        ASSERT_EQ(window->Area, TopRightWindow());
    }

    // A point on the magnifier with room for the menu to its right and below.
    Point OnWindow() const { return {TopRightWindow().Left + 20, TopRightWindow().Top + 120}; }

    std::vector<MenuWindow> Menus() { return MenuWindows(display_, App().Pid()); }

    std::optional<MenuWindow> WaitForNewMenu(const std::vector<MenuWindow>& before,
                                             std::chrono::milliseconds timeout = kDefaultDeadline) {
        std::optional<MenuWindow> found;
        WaitUntil(
            [&] {
                for (const auto& m : Menus()) {
                    if (std::none_of(before.begin(), before.end(), [&](const MenuWindow& b) { return b.Id == m.Id; }))
                        found = m;
                }
                return found.has_value();
            },
            timeout);
        return found;
    }

    // Right press and release at p with no move between; the menu that opened, if one did.
    std::optional<MenuWindow> RightClickForMenu(Point p) {
        const auto before = Menus();
        Click(p, Button::Right);
        return WaitForNewMenu(before);
    }

    // Clicks an item that has a submenu; the submenu that opened, if one did.
    std::optional<MenuWindow> ClickForSubmenu(const MenuWindow& menu, const MenuPicture& picture, int index) {
        const auto before = Menus();
        Click(ItemCentre(menu, picture, index));
        return WaitForNewMenu(before);
    }

    // A key that opens a submenu; the submenu that opened, if one did.
    std::optional<MenuWindow> KeyForSubmenu(KeySym key) {
        const auto before = Menus();
        Key(key);
        return WaitForNewMenu(before);
    }

    static Point ItemCentre(const MenuWindow& menu, const MenuPicture& picture, int index) {
        const MenuItemBand& item = picture.Items.at(static_cast<std::size_t>(index));
        return {menu.Area.Left + menu.Area.Width / 2, menu.Area.Top + (item.Top + item.Bottom) / 2};
    }

    // The menu's picture once done(picture) holds; the last one read when it does not by the
    // deadline (a menu is painted some time after its window is mapped).
    MenuPicture WaitForMenuPicture(const MenuWindow& menu, const std::function<bool(const MenuPicture&)>& done) {
        std::optional<MenuPicture> picture;
        WaitUntil([&] {
            picture = ReadMenuPicture(Shot(menu.Area));
            return done(*picture);
        });
        return std::move(*picture);
    }

    MenuPicture WaitForItems(const MenuWindow& menu, int count) {
        return WaitForMenuPicture(menu,
                                  [&](const MenuPicture& m) { return static_cast<int>(m.Items.size()) == count; });
    }

    // Waits until item `index` of the menu is the highlighted one; records a failure with the
    // picture saved when it does not become so.
    bool ExpectHighlighted(const MenuWindow& menu, int index, std::string_view what) {
        const MenuPicture picture =
            WaitForMenuPicture(menu, [&](const MenuPicture& m) { return m.Highlighted() == index; });
        const bool ok = picture.Highlighted() == index;
        EXPECT_TRUE(ok) << what << ": item " << picture.Highlighted() << " is highlighted, expected " << index << " of "
                        << picture.Items.size() << " items; " << SaveForDiagnosis(picture.Shot, what);
        return ok;
    }

    // Opens the menu with a right click at `at`; the menu and its picture once all items show.
    std::optional<std::pair<MenuWindow, MenuPicture>> OpenMenu(Point at) {
        const auto menu = RightClickForMenu(at);
        if (!menu) {
            ADD_FAILURE() << "no menu opened at " << at << ": " << SaveForDiagnosis(Shot(), "no-menu");
            return std::nullopt;
        }
        return std::make_pair(*menu, WaitForItems(*menu, kShownItems));
    }

    // Chooses item `index` with a click in the menu opened at `at`; the menu's picture as it was
    // before the choice.
    std::optional<MenuPicture> ClickItem(int index, Point at) {
        auto menu = OpenMenu(at);
        if (!menu)
            return std::nullopt;
        Click(ItemCentre(menu->first, menu->second, index));
        ExpectMenuClosed(menu->first);
        return std::move(menu->second);
    }

    // The menu opened with a right click at `at` and the submenu of its item `item`, opened with
    // a click and shown with its `count` items, as their pictures were before the choice. Then
    // item `sub` of the submenu is chosen with a click, or with none given both menus are closed
    // with Escape, one after the other, choosing nothing. Either way both must close.
    struct MenuAndSubmenu {
        MenuPicture Menu;
        MenuPicture Submenu;
    };
    std::optional<MenuAndSubmenu> InSubmenu(int item, int count, std::optional<int> sub, Point at) {
        auto menu = OpenMenu(at);
        if (!menu)
            return std::nullopt;
        const auto submenu = ClickForSubmenu(menu->first, menu->second, item);
        if (!submenu) {
            ADD_FAILURE() << "a click on item " << item << " opened no submenu";
            Key(XK_Escape);
            return std::nullopt;
        }
        MenuPicture picture = WaitForItems(*submenu, count);
        if (sub) {
            Click(ItemCentre(*submenu, picture, *sub));
            ExpectMenuClosed(*submenu);
        } else {
            Key(XK_Escape);
            ExpectMenuClosed(*submenu);
            Key(XK_Escape);
        }
        ExpectMenuClosed(menu->first);
        return MenuAndSubmenu{std::move(menu->second), std::move(picture)};
    }

    // Chooses item `sub` of the `count` items of the submenu of item `item` with clicks in the
    // menu opened at `at`; the submenu's picture as it was before the choice.
    std::optional<MenuPicture> ClickSubmenuItem(int item, int count, int sub, Point at) {
        auto pictures = InSubmenu(item, count, sub, at);
        if (!pictures)
            return std::nullopt;
        return std::move(pictures->Submenu);
    }

    // Presses a key in the open menu and checks which item it highlights.
    bool KeyHighlights(KeySym key, const MenuWindow& menu, int index, std::string_view what) {
        Key(key);
        return ExpectHighlighted(menu, index, what);
    }

    void ExpectMenuClosed(const MenuWindow& menu) {
        EXPECT_TRUE(WaitForWindowGone(menu.Id)) << "the menu at " << menu.Area << " is still open";
    }

    // Waits until the window shows the picture that rule describes (when wait is false, looks
    // once); reports the differences with the pictures saved when it does not.
    void ExpectWindowPicture(const Rect& window, const PixelRule& rule, std::string_view what, bool wait = true) {
        std::optional<Screenshot> shot;
        PictureComparison result;
        const auto matches = [&] {
            shot = Shot(window);
            result = ComparePicture(*shot, rule);
            return result.Different == 0;
        };
        if (wait)
            WaitUntil(matches);
        else
            matches();
        EXPECT_EQ(result.Different, 0) << what << ": " << result.FirstDifferences
                                       << "\n  shown: " << SaveForDiagnosis(*shot, std::string(what) + "-shown")
                                       << "\n  expected: "
                                       << SaveForDiagnosis(*result.Expected, std::string(what) + "-expected");
        // Too few known pixels would let a wrong picture pass.
        EXPECT_GT(result.Compared, (window.Width - 2) * (window.Height - 2) / 2) << what;
    }

    struct TrayIcon {
        Rect Area;                   // on the screen
        std::uint32_t Background{};  // of the tray window around it
    };

    // The program's icon in Wine's tray window: the pixels that differ from the tray's background.
    std::optional<TrayIcon> FindTrayIcon() {
        std::optional<TrayIcon> icon;
        WaitUntil([&] {
            const auto trays = FindWindows(display_, "Wine System Tray");
            if (trays.empty() || !Screen().Contains(trays.front().Area))
                return false;
            const Screenshot shot = Shot(trays.front().Area);
            const std::uint32_t background = MostFrequentColour(shot);
            int left = shot.Width(), top = shot.Height(), right = -1, bottom = -1;
            for (int y = 0; y < shot.Height(); ++y) {
                for (int x = 0; x < shot.Width(); ++x) {
                    if (shot.At(x, y) == background)
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (right - left < 7 || bottom - top < 7)
                return false;
            icon = TrayIcon{{shot.Area().Left + left, shot.Area().Top + top, right - left + 1, bottom - top + 1},
                            background};
            return true;
        });
        return icon;
    }

    ::Window main_ = 0;
};

}  // namespace e2e

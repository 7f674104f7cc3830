// One program used for a while, as a user's day goes: started once, then driven through a table
// of steps with real X input (the live view followed with the pointer, the wheel, every kind of
// menu command, another program's window over the magnifier and closed again, Hide / Show from
// the menu and from the tray icon, About, a second start) and ended with Exit. After each step the
// screen must show what that step leaves: the window at its place, the live picture pixel for
// pixel, and the magnified cursor over the window's own black area while the pointer is on it.
//
// Faults that a fresh program never shows (a state left behind by an earlier command, another
// program's focus) show only here, so the order of the steps matters: it is shuffled by a fixed
// seed, and each seed is a test of its own. A failure names the step and the steps before it.
//
// On a desktop of several monitors (with-display.sh --heads) the day has one more kind of step,
// three times: the window dragged onto the next monitor, so that the steps after it run there.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTray.h"
#include "MenuScreen.h"
#include "PlainWindow.h"
#include "XClipboard.h"

namespace e2e {
namespace {

constexpr int kNone = 0;
constexpr int kInvert = 1;
constexpr int kGreen = 3;

constexpr std::uint32_t kOtherColour = 0x00FF00;  // another program's window: never a pattern pixel
constexpr std::uint32_t kGreenChannel = 0x00FF00;

// How long a state must hold to count as kept: many frames of the live view.
constexpr auto kKeptFor = 500ms;
// How long a window that must stay is watched: longer than a late focus change takes.
constexpr auto kStaysFor = 1500ms;

using ColourOf = std::function<std::uint32_t(int x, int y)>;

// A second desktop picture that differs from the pattern in every pixel.
std::uint32_t SecondPatternColour(int x, int y) {
    return DesktopPatternColour(x, y) ^ 0xC0u;
}

class LongUse : public MenuScreenE2e, public testing::WithParamInterface<unsigned> {
  protected:
    struct Step {
        const char* Name;
        void (LongUse::*Run)();
    };

    // ---- where things are --------------------------------------------------------------------

    // The monitor the magnifier stands on (the whole screen where there is one).
    Rect Here() const { return MonitorAt(window_.Centre()); }
    // A point on the magnifier for the right click that opens the menu.
    Point MenuSpot() const { return {window_.Left + 20, window_.Top + 20}; }
    // The bottom-right corner of that monitor, where the window never stands: the source ends
    // there, so that at every zoom the cursor drawn at the pointer hides only a corner of the
    // picture.
    Point Away() const { return {Here().Right() - 1, Here().Bottom() - 1}; }
    // A 200 x 200 rectangle over one corner of the magnifier (the bottom-left one where there is
    // room), reaching 100 pixels beyond it.
    Rect OverCorner() const {
        const int left = window_.Left - Here().Left >= 100 ? window_.Left - 100 : window_.Right() - 100;
        const int top = window_.Bottom() + 100 <= Here().Bottom() ? window_.Bottom() - 100 : window_.Top - 100;
        return {left, top, 200, 200};
    }

    // A point of r (20 pixels inside a corner) that the magnifier does not cover.
    Point OutsideTheMagnifier(const Rect& r) const {
        for (const Point p : {Point{r.Left + 20, r.Top + 20}, Point{r.Right() - 20, r.Top + 20},
                              Point{r.Left + 20, r.Bottom() - 20}, Point{r.Right() - 20, r.Bottom() - 20}})
            if (!window_.Contains(p))
                return p;
        return r.Centre();
    }

    // ---- the menu ------------------------------------------------------------------------------

    // Chooses `item` with a click in the menu opened at `at`; the menu's picture before the choice.
    std::optional<MenuPicture> Choose(int item, std::optional<Point> at = {}) {
        return ClickItem(item, at.value_or(MenuSpot()));
    }

    // Chooses `sub` of the `count` items of the submenu of `item` with clicks; the submenu's
    // picture before the choice.
    std::optional<MenuPicture> ChooseIn(int item, int count, int sub, std::optional<Point> at = {}) {
        return ClickSubmenuItem(item, count, sub, at.value_or(MenuSpot()));
    }

    // ---- what the screen shows -----------------------------------------------------------------

    void ExpectShownAtItsPlace(std::string_view what) {
        std::optional<Rect> area;
        const bool there = WaitUntil([&] {
            area = WindowArea(display_, main_);
            return area == window_ && IsWindowViewable(display_, main_);
        });
        EXPECT_TRUE(there) << what << ": the window is " << (IsWindowViewable(display_, main_) ? "at " : "hidden, at ")
                           << area.value_or(Rect{}) << ", expected at " << window_ << "; "
                           << SaveForDiagnosis(Shot(), std::string(what) + "-screen");
    }

    void ExpectHidden(std::string_view what) {
        EXPECT_TRUE(WaitForWindowGone(main_)) << what << ": the window is still shown";
        std::this_thread::sleep_for(kKeptFor);
        EXPECT_FALSE(IsWindowViewable(display_, main_)) << what << ": the window came back by itself";
    }

    void ExpectLive(Point p, std::string_view what) { ExpectLiveAt(p, window_, zoom_, what); }

    // The pointer on the magnifier: the source lies inside its own area, which shows black, and
    // the magnified cursor is drawn over it.
    void ExpectCursorOnWindow(std::string_view what) {
        const Point p = window_.Centre();
        MoveTo(p);
        ExpectLiveFrame(p, window_, zoom_, what, {}, /*withCursor=*/true);
    }

    // What every step must leave: the window shown at its place, live, with the cursor drawn.
    void ExpectSteady(const std::string& what) {
        ExpectShownAtItsPlace(what + "-place");
        ExpectLive(Away(), what + "-live");
        ExpectCursorOnWindow(what + "-cursor");
    }

    void ExpectPicture(const PixelRule& rule, std::string_view what) { ExpectWindowPicture(window_, rule, what); }

    // The lens view over a desktop picture: the source centred on the window, zoom times smaller.
    PixelRule Lens(const ColourOf& colourOf) const {
        return [this, colourOf](int x, int y) {
            const int w = window_.Width / zoom_, h = window_.Height / zoom_;
            const int left = (2 * window_.Left + window_.Width - w) / 2;
            const int top = (2 * window_.Top + window_.Height - h) / 2;
            return ExpectedPixel{PixelKind::Colour,
                                 colourOf(left + x * w / window_.Width, top + y * h / window_.Height)};
        };
    }

    // Whether the magnifier shows above the other window: none of its colour inside the
    // magnifier, some around it. The pointer goes away first, so that the live picture does not
    // show that window magnified.
    void ExpectMagnifierAbove(const Rect& other, std::string_view what) {
        MoveTo(Away());
        std::string fault;
        const bool above = WaitUntil([&] {
            const Screenshot shot = Shot(other);
            int inside = 0, outside = 0;
            for (int y = 0; y < other.Height; ++y)
                for (int x = 0; x < other.Width; ++x)
                    if (shot.At(x, y) == kOtherColour)
                        ++(window_.Contains(Point{other.Left + x, other.Top + y}) ? inside : outside);
            fault = std::to_string(inside) + " pixels of the other window inside the magnifier, " +
                    std::to_string(outside) + " around it";
            return inside == 0 && outside > 0;
        });
        EXPECT_TRUE(above) << what << ": " << fault << "; " << SaveForDiagnosis(Shot(), std::string(what) + "-screen");
    }

    // An About window appears and stays; nullopt when it does not.
    std::optional<TopLevelWindow> ExpectAboutOpens(std::string_view what) {
        const auto about = WaitForWindow("About", App().Pid());
        EXPECT_TRUE(about) << what << ": no About window: " << SaveForDiagnosis(Shot(), std::string(what) + "-screen");
        if (!about)
            return std::nullopt;
        std::this_thread::sleep_for(kStaysFor);
        const bool stays = IsWindowViewable(display_, about->Id);
        EXPECT_TRUE(stays) << what << ": the About window closed by itself: "
                           << SaveForDiagnosis(Shot(), std::string(what) + "-gone");
        return stays ? about : std::nullopt;
    }

    void ClickTray() { Click(trayIcon_.Centre()); }

    // The program's icon: docked in the desktop's own tray where the window manager has one
    // (fluxbox, icewm), else in Wine's tray window.
    void FindTheTrayIcon() {
        if (!DesktopTray::Present(display_)) {
            const auto icon = FindTrayIcon();
            ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "no-tray-icon");
            trayIcon_ = icon->Area;
            return;
        }
        const DesktopTray tray(display_);
        std::vector<Rect> icons;
        ASSERT_TRUE(WaitUntil([&] {
            icons = tray.Icons(display_);
            return !icons.empty();
        })) << "no icon docked in the window manager's tray: "
            << SaveForDiagnosis(Shot(), "no-tray-icon");
        trayIcon_ = icons.front();
        // The program puts right where Wine believes a docked icon to be twice a second (a tray
        // may tell Wine a wrong place, classlib/DockedTrayIcons.h); a user's first click comes later.
        std::this_thread::sleep_for(700ms);
    }

    // ---- the steps -----------------------------------------------------------------------------

    void PointerMoves() {
        ExpectLive(Here().Centre(), "centre");
        ExpectLive({Here().Left + 5, Here().Bottom() - 5}, "bottom-left-corner");
        const Point overlapping = window_.Left - Here().Left >= 40 ? Point{window_.Left - 40, window_.Top + 100}
                                                                   : Point{window_.Right() + 40, Here().Top + 100};
        ExpectLive(overlapping, "overlapping-the-window");
    }

    void WheelZoom() {
        const struct {
            int Notches;
            int Zoom;
        } turns[] = {{-1, 3}, {2, 1}, {-1, 2}};
        for (const auto& turn : turns) {
            Wheel(window_.Centre(), turn.Notches);
            zoom_ = turn.Zoom;
            ExpectLive(Away(), "wheel-to-" + std::to_string(turn.Zoom));
        }
    }

    void ZoomFromMenu() {
        const auto marks = ChooseIn(kZoomLevels, kZoomItems, 3);
        ASSERT_TRUE(marks);
        EXPECT_EQ(marks->Where(&MenuItemBand::Checked), std::vector<int>{zoom_ - 1})
            << SaveForDiagnosis(marks->Shot, "zoom-marks");
        zoom_ = 4;
        ExpectLive(Away(), "zoom-4");
        ASSERT_TRUE(ChooseIn(kZoomLevels, kZoomItems, 1));
        zoom_ = 2;
        ExpectLive(Away(), "zoom-2");
    }

    void InvertAndBack() {
        ASSERT_TRUE(ChooseIn(kColorEffects, kColourItems, kInvert));
        MoveTo(Away());
        const LiveFrame frame = FrameFor(Away(), window_, zoom_);
        ExpectPicture([&](int x, int y) { return Inverted(ExpectedInnerPixel(frame, x, y)); }, "inverted");
        const auto marks = ChooseIn(kColorEffects, kColourItems, kNone);
        ASSERT_TRUE(marks);
        EXPECT_EQ(marks->Where(&MenuItemBand::Checked), std::vector<int>{kInvert})
            << SaveForDiagnosis(marks->Shot, "colour-marks");
        ExpectLive(Away(), "no-effect-again");
    }

    void ColourChannelAndBack() {
        ASSERT_TRUE(ChooseIn(kColorEffects, kColourItems, kGreen));
        MoveTo(Away());
        const LiveFrame frame = FrameFor(Away(), window_, zoom_);
        ExpectPicture([&](int x, int y) { return Kept(ExpectedInnerPixel(frame, x, y), kGreenChannel); }, "green");
        ASSERT_TRUE(ChooseIn(kColorEffects, kColourItems, kNone));
        ExpectLive(Away(), "no-effect-again");
    }

    void Mirrors() {
        const struct {
            int Item;
            bool LeftRight;
            bool TopBottom;
        } flips[] = {{kFlipVertical, true, false},
                     {kFlipHorizontal, true, true},
                     {kFlipVertical, false, true},
                     {kFlipHorizontal, false, false}};
        const int right = window_.Width - 1, bottom = window_.Height - 1;
        for (const auto& flip : flips) {
            ASSERT_TRUE(Choose(flip.Item));
            MoveTo(Away());
            const LiveFrame frame = FrameFor(Away(), window_, zoom_);
            ExpectPicture(
                [&](int x, int y) {
                    return ExpectedInnerPixel(frame, flip.LeftRight ? right - x : x, flip.TopBottom ? bottom - y : y);
                },
                std::string("mirrored-") + (flip.LeftRight ? "lr" : "") + (flip.TopBottom ? "tb" : ""));
        }
    }

    void SmoothAndSharp() {
        ASSERT_TRUE(Choose(kSmooth));
        // Where the pattern steps by one in every pixel, averaging gives colours between them.
        const Point pointer = Away();
        MoveTo(pointer);
        const LiveFrame frame = FrameFor(pointer, window_, zoom_);
        PictureComparison result;
        const bool averaged = WaitUntil(
            [&] {
                result = ComparePicture(Shot(window_), [&](int x, int y) { return ExpectedInnerPixel(frame, x, y); });
                return result.Different > result.Compared / 4;
            },
            5s);
        EXPECT_TRUE(averaged) << "smooth: only " << result.Different << " of " << result.Compared
                              << " pixels differ from the sharp picture: "
                              << SaveForDiagnosis(Shot(window_), "smooth-shown");
        ASSERT_TRUE(Choose(kSmooth));
        ExpectLive(pointer, "sharp-again");
    }

    void CaptureSpeed() {
        // 60, 10, 40, 30 and round again: each choice a different item.
        static constexpr int kOrder[] = {5, 0, 3, 2};
        const int next = kOrder[speedChoices_++ % std::size(kOrder)];
        const auto marks = ChooseIn(kCaptureSpeed, kCaptureSpeedItems, next);
        ASSERT_TRUE(marks);
        EXPECT_EQ(marks->Where(&MenuItemBand::Checked), std::vector<int>{speed_})
            << SaveForDiagnosis(marks->Shot, "speed-marks");
        speed_ = next;
        ExpectLive(Away(), "live-after-speed");
        ExpectLive(Here().Centre(), "live-after-speed-centre");
    }

    void ShowCursorOffAndOn() {
        ASSERT_TRUE(Choose(kShowCursor));
        const Point p = window_.Centre();
        MoveTo(p);
        const LiveFrame frame = FrameFor(p, window_, zoom_);
        const auto bare = [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(frame, x, y)); };
        ExpectPicture(bare, "without-cursor");
        std::this_thread::sleep_for(kKeptFor);
        ExpectWindowPicture(window_, bare, "still-without-cursor", /*wait=*/false);
        ASSERT_TRUE(Choose(kShowCursor));
        ExpectCursorOnWindow("cursor-again");
    }

    // Chosen with the keys in the tray icon's menu while the pointer rests away from the window,
    // so that neither the menu nor the pointer's move is in the picture copied.
    void CopyToClipboard() {
        auto menu = OpenMenu(trayIcon_.Centre());
        ASSERT_TRUE(menu);
        MoveTo(Away());
        for (int i = 0; i <= kCopyToClipboard; ++i)
            ASSERT_TRUE(KeyHighlights(XK_Down, menu->first, i, "copy-down-" + std::to_string(i)));
        Key(XK_Return);
        ExpectMenuClosed(menu->first);

        ClipboardReader clipboard;
        std::string why;
        std::optional<Screenshot> copy;
        const LiveFrame frame = FrameFor(Away(), window_, zoom_);
        FrameComparison result;
        WaitUntil([&] {
            const auto bmp = clipboard.Read("image/bmp", why);
            if (!bmp)
                return false;
            copy = DecodeBmp(*bmp, window_, why);
            if (!copy)
                return false;
            result = CompareInnerPixels(frame, *copy);
            return result.Different == 0;
        });
        ASSERT_TRUE(copy) << "no picture on the clipboard: " << why << "; targets: " << clipboard.Targets();
        EXPECT_EQ(result.Different, 0) << "the copy is not the live picture: " << result.FirstDifferences << "\n  "
                                       << SaveForDiagnosis(*copy, "clipboard");
        EXPECT_EQ(BorderFaults(*copy), "") << SaveForDiagnosis(*copy, "clipboard-border");
    }

    void StayOnTopOffAndOn() {
        const Rect over = OverCorner();
        PlainWindow other("Another program", over, kOtherColour);
        MoveTo(Away());
        other.Raise();
        ExpectMagnifierAbove(over, "on-top");
        const auto on = Choose(kStayOnTop);
        ASSERT_TRUE(on);
        EXPECT_TRUE(std::ranges::count(on->Where(&MenuItemBand::Checked), kStayOnTop) == 1)
            << SaveForDiagnosis(on->Shot, "stay-on-top-checked");
        // Out of the topmost band the other window may cover it: nothing to assert but the mark.
        other.Raise();
        const auto off = Choose(kStayOnTop);
        ASSERT_TRUE(off);
        EXPECT_TRUE(std::ranges::count(off->Where(&MenuItemBand::Checked), kStayOnTop) == 0)
            << SaveForDiagnosis(off->Shot, "stay-on-top-unchecked");
        MoveTo(Away());
        other.Raise();
        ExpectMagnifierAbove(over, "on-top-again");
    }

    // Another program's window raised over the magnifier's corner, focused and clicked: the
    // magnifier stays above it, and draws the cursor while the pointer is on it, also while the
    // other program has the focus. Then the other window is closed.
    void OtherWindowOverTheCorner() {
        const Rect over = OverCorner();
        {
            PlainWindow other("Another program", over, kOtherColour);
            other.Raise();
            Click(OutsideTheMagnifier(over));
            ExpectMagnifierAbove(over, "above-the-other-window");
            ExpectCursorOnWindow("cursor-while-the-other-has-the-focus");
        }
        MoveTo(Away());
    }

    // Another program's window away from the magnifier, focused, clicked and closed.
    void OtherWindowElsewhere() {
        const Rect here = Here();
        const Rect elsewhere{here.Centre().X - 150, here.Bottom() - 220, 300, 200};
        {
            PlainWindow other("Another program", elsewhere, kOtherColour);
            other.Raise();
            Click(elsewhere.Centre());
            const Point beside = window_.Centre().X > here.Centre().X ? Point{here.Centre().X, here.Top + 200}
                                                                      : Point{here.Centre().X + 100, here.Top + 200};
            ExpectLive(beside, "live-while-the-other-has-the-focus");
            ExpectCursorOnWindow("cursor-while-the-other-has-the-focus");
            Click(elsewhere.Centre());
        }
        MoveTo(Away());
    }

    // Inside: the lens over the frozen desktop, dragged twice, refreshed by a double click; then
    // Outside.
    void LensWithDragsAndDoubleClick() {
        ASSERT_TRUE(ChooseIn(kViewModes, kViewModeItems, kInside));
        ExpectPicture(Lens(DesktopPatternColour), "lens");

        // Away from the top-right corner of its monitor, or back there.
        const Rect topRight{Here().Right() - kStartSize, Here().Top, kStartSize, kStartSize};
        const Point target =
            window_ == topRight ? Point{window_.Left - 500, Here().Top + 260} : Point{topRight.Left, topRight.Top};
        const Point grab = window_.Centre();
        Drag(grab, {grab.X + target.X - window_.Left, grab.Y + target.Y - window_.Top});
        window_.Left = target.X;
        window_.Top = target.Y;
        ExpectShownAtItsPlace("lens-after-drag");
        ExpectPicture(Lens(DesktopPatternColour), "lens-after-drag");

        const Point step = window_.Right() + 60 <= Here().Right() ? Point{60, 40} : Point{-60, 40};
        Drag(window_.Centre(), {window_.Centre().X + step.X, window_.Centre().Y + step.Y});
        window_.Left += step.X;
        window_.Top += step.Y;
        ExpectShownAtItsPlace("lens-after-second-drag");
        ExpectPicture(Lens(DesktopPatternColour), "lens-after-second-drag");

        // The desktop changes: the frozen picture stays until the double click takes a new one.
        PaintRootPicture(display_, SecondPatternColour);
        MoveTo(Away());
        std::this_thread::sleep_for(kKeptFor);
        ExpectWindowPicture(window_, Lens(DesktopPatternColour), "lens-frozen", /*wait=*/false);
        Click(window_.Centre());
        Click(window_.Centre());
        ExpectShownAtItsPlace("lens-after-double-click");
        ExpectPicture(Lens(SecondPatternColour), "lens-after-double-click");
        PaintDesktopPattern(display_);

        const auto modes = ChooseIn(kViewModes, kViewModeItems, kOutside);
        ASSERT_TRUE(modes);
        EXPECT_EQ(modes->Where(&MenuItemBand::Checked), std::vector<int>{kInside})
            << SaveForDiagnosis(modes->Shot, "mode-marks");
    }

    // A right drag makes the window 25 pixels taller, "Fix Window size" takes it down to a multiple
    // of the zoom, and a second right drag gives it its size back.
    void FixWindowSize() {
        const Rect start = window_;
        constexpr int grow = 25;
        ASSERT_LE(window_.Bottom() + grow, Here().Bottom()) << "no room below the window at " << window_;
        const Point corner{window_.Right() - 20, window_.Bottom() - 20};
        Drag(corner, {corner.X, corner.Y + grow}, Button::Right);
        window_.Height += grow;
        ExpectShownAtItsPlace("taller");
        ASSERT_TRUE(Choose(kFixWindowSize));
        window_.Height -= window_.Height % zoom_;
        ExpectShownAtItsPlace("fixed");
        ExpectLive(Away(), "live-fixed");
        const Point again{window_.Right() - 20, window_.Bottom() - 20};
        Drag(again, {again.X, again.Y - (window_.Height - start.Height)}, Button::Right);
        window_ = start;
        ExpectShownAtItsPlace("size-back");
    }

    void HideByMenuShowFromTrayMenu() {
        ASSERT_TRUE(Choose(kHideShow));
        ExpectHidden("hidden-by-menu");
        const auto menu = OpenMenu(trayIcon_.Centre());
        ASSERT_TRUE(menu);
        EXPECT_TRUE(ReadsFirstWordOf(menu->second, kHideShow, kShowCursor))
            << "the Hide/Show item does not read \"Show\": " << SaveForDiagnosis(menu->second.Shot, "tray-menu");
        Click(ItemCentre(menu->first, menu->second, kHideShow));
        ExpectMenuClosed(menu->first);
    }

    void HideAndShowByTrayIcon() {
        ClickTray();
        ExpectHidden("hidden-by-one-tray-click");
        ClickTray();
        ExpectShownAtItsPlace("shown-by-one-tray-click");
    }

    // Menu commands one after the other, as a user at work chooses them, and then a single click
    // on the tray icon, which must hide the window at once.
    void RunOfCommandsThenOneTrayClick() {
        ASSERT_TRUE(ChooseIn(kCaptureSpeed, kCaptureSpeedItems, speed_ == 5 ? 4 : 5));
        speed_ = speed_ == 5 ? 4 : 5;
        ASSERT_TRUE(Choose(kCopyToClipboard));
        ASSERT_TRUE(ChooseIn(kColorEffects, kColourItems, kInvert));
        ASSERT_TRUE(ChooseIn(kColorEffects, kColourItems, kNone));
        ASSERT_TRUE(ChooseIn(kViewModes, kViewModeItems, kInside));
        // Inside hides and shows the window again: it can be dragged once it is back.
        ExpectPicture(Lens(DesktopPatternColour), "lens");
        const Point grab = window_.Centre();
        const int dx = window_.Left - Here().Left >= 100 ? -100 : 100;
        Drag(grab, {grab.X + dx, grab.Y + 50});
        window_.Left += dx;
        window_.Top += 50;
        ExpectShownAtItsPlace("after-lens-drag");
        ASSERT_TRUE(ChooseIn(kViewModes, kViewModeItems, kOutside));
        ClickTray();
        ExpectHidden("hidden-by-one-tray-click-after-the-commands");
        ClickTray();
    }

    void AboutClosedByAClickOnTheMagnifier() {
        ASSERT_TRUE(Choose(kAbout));
        const auto about = ExpectAboutOpens("about");
        if (!about)
            return;
        // Where the About window, in the middle of the screen, does not cover the magnifier.
        std::optional<Point> onMagnifier;
        for (int y = window_.Top + 10; y < window_.Bottom() && !onMagnifier; y += 20)
            for (int x = window_.Left + 10; x < window_.Right() && !onMagnifier; x += 20)
                if (!about->Area.Contains(Point{x, y}))
                    onMagnifier = Point{x, y};
        ASSERT_TRUE(onMagnifier) << "the About window covers the whole magnifier";
        Click(*onMagnifier);
        EXPECT_TRUE(WaitForWindowGone(about->Id))
            << "the About window stays after a click on the magnifier at " << *onMagnifier;
    }

    // The menu of the hidden window's tray icon: About opens and stays until a click elsewhere.
    void AboutFromTheTrayMenuOfTheHiddenWindow() {
        ClickTray();
        ExpectHidden("hidden-for-about");
        ASSERT_TRUE(Choose(kAbout, trayIcon_.Centre()));
        const auto about = ExpectAboutOpens("about-from-tray");
        if (about) {
            // The tray, and so the menu and About, are on the primary monitor.
            const Rect elsewhere{Primary().Centre().X - 100, Primary().Bottom() - 170, 200, 150};
            PlainWindow other("Another program", elsewhere, kOtherColour);
            Click(elsewhere.Centre());
            EXPECT_TRUE(WaitForWindowGone(about->Id)) << "the About window stays after a click on another program";
        }
        ClickTray();
    }

    void SecondInstanceRefused() {
        WineProcess& second = StartApp();
        const auto box = WaitForWindow("Quorvindale v8", second.Pid());
        ASSERT_TRUE(box) << "no message box captioned \"Quorvindale v8\": " << SaveForDiagnosis(Shot(), "no-box");
        EXPECT_FALSE(MainWindow(second)) << "the second instance made a main window";
        // NOTE: the box of a second process that has read no X events yet may not get the X focus
        // (seen after a long day under openbox: Return went elsewhere; in a fresh session it
        // reaches the box). A click on the box, as a user gives it, activates it with a fresh event.
        Click({box->Area.Left + 20, box->Area.Top + 40});
        Key(XK_Return);
        EXPECT_EQ(ExitCode(second), 0);
        EXPECT_TRUE(WaitForWindowGone(box->Id));
        EXPECT_TRUE(App().IsRunning());
    }

    // The window dragged by its middle onto the next monitor (in the order the X server lists
    // them), a little up and left of that monitor's middle: the steps after this one run there.
    // It goes by the middle of its monitor, so that the drag meets no limit on its way (where the
    // window would stand partly on no monitor), which would hold it back.
    void ToTheNextMonitor() {
        const auto monitors = Monitors();
        const auto here = std::find(monitors.begin(), monitors.end(), Here());
        ASSERT_NE(here, monitors.end());
        const Rect next = monitors[static_cast<std::size_t>(here - monitors.begin() + 1) % monitors.size()];
        for (const Point to : {here->Centre(), Point{next.Centre().X - 100, next.Centre().Y - 60}}) {
            const Point grab = window_.Centre();
            Drag(grab, to);
            window_.Left += to.X - grab.X;
            window_.Top += to.Y - grab.Y;
            ExpectShownAtItsPlace("on-the-way-to-the-next-monitor");
        }
        ExpectLive(next.Centre(), "centre-of-the-next-monitor");
    }

    // ---- the day -------------------------------------------------------------------------------

    static const std::vector<Step>& Steps() {
        static const std::vector<Step> steps = {
            {"pointer moves", &LongUse::PointerMoves},
            {"wheel zoom in and out", &LongUse::WheelZoom},
            {"zoom from the menu", &LongUse::ZoomFromMenu},
            {"Invert and back", &LongUse::InvertAndBack},
            {"a colour channel and back", &LongUse::ColourChannelAndBack},
            {"both mirrors and back", &LongUse::Mirrors},
            {"Smooth and back", &LongUse::SmoothAndSharp},
            {"capture speed", &LongUse::CaptureSpeed},
            {"capture speed again", &LongUse::CaptureSpeed},
            {"Show cursor off and on", &LongUse::ShowCursorOffAndOn},
            {"Copy to clipboard", &LongUse::CopyToClipboard},
            {"Stay on top off and on", &LongUse::StayOnTopOffAndOn},
            {"another program's window over the corner", &LongUse::OtherWindowOverTheCorner},
            {"another program's window elsewhere", &LongUse::OtherWindowElsewhere},
            {"another program's window over the corner again", &LongUse::OtherWindowOverTheCorner},
            {"Inside with drags and a double click, then Outside", &LongUse::LensWithDragsAndDoubleClick},
            {"Fix Window size", &LongUse::FixWindowSize},
            {"Hide from the menu, Show from the tray menu", &LongUse::HideByMenuShowFromTrayMenu},
            {"hide and show by the tray icon", &LongUse::HideAndShowByTrayIcon},
            {"a run of menu commands, then one tray click", &LongUse::RunOfCommandsThenOneTrayClick},
            {"About, closed by a click on the magnifier", &LongUse::AboutClosedByAClickOnTheMagnifier},
            {"About from the tray menu of the hidden window", &LongUse::AboutFromTheTrayMenuOfTheHiddenWindow},
            {"second instance refused", &LongUse::SecondInstanceRefused},
        };
        return steps;
    }

    // The steps in the order of a seed: a Fisher-Yates shuffle driven by mt19937, whose output the
    // standard fixes, so that an order is the same on every machine.
    static std::vector<Step> Shuffled(unsigned seed, std::vector<Step> order) {
        std::mt19937 engine(seed);
        for (std::size_t i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[engine() % (i + 1)]);
        return order;
    }

    void RunDay(unsigned seed) {
        ASSERT_NO_FATAL_FAILURE(Start());
        window_ = AppWindowRect();
        ASSERT_NO_FATAL_FAILURE(FindTheTrayIcon());
        ExpectSteady("at-start");
        ASSERT_FALSE(HasFailure()) << "the program is not right at its start";

        std::string before = "(start)";
        int number = 0;
        std::vector<Step> steps = Steps();
        if (Monitors().size() > 1)
            steps.insert(steps.end(), 3, Step{"the window dragged onto the next monitor", &LongUse::ToTheNextMonitor});
        for (const Step& step : Shuffled(seed, steps)) {
            ++number;
            std::ostringstream where;
            where << "step " << number << " \"" << step.Name << "\" (seed " << seed << "), after: " << before;
            SCOPED_TRACE(where.str());
            (this->*step.Run)();
            if (!HasFailure())
                ExpectSteady("after-step-" + std::to_string(number));
            ASSERT_FALSE(HasFailure()) << "the day stops at " << where.str();
            before += std::string(", ") + step.Name;
        }

        SCOPED_TRACE("Exit, after: " + before);
        ASSERT_TRUE(Choose(kExit));
        EXPECT_EQ(ExitCode(), 0);
        EXPECT_TRUE(WaitForWindowGone(main_));
    }

    Rect window_;
    Rect trayIcon_;
    int zoom_ = 2;
    int speed_ = 2;  // "30"
    int speedChoices_ = 0;
};

TEST_P(LongUse, ADayOfUseInOneProgram) {
    RunDay(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Order, LongUse, testing::Values(1u, 2u), [](const testing::TestParamInfo<unsigned>& info) {
    return "Seed" + std::to_string(info.param);
});

}  // namespace
}  // namespace e2e

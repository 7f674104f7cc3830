// The two views as a user works them, with real X input on the real program: the live view
// follows the pointer, its window is moved with a left drag, resized with a right drag and
// zoomed with the wheel; the popup menu switches to the lens view, whose window carries a frozen
// picture of the desktop, moves with a left drag and takes a fresh picture on a double-click, and
// back to the live view; and a change of display resolution keeps the window on the smaller
// screen, shown again if it was shown and hidden if it was hidden, whether a Windows program or
// the X server outside it makes the change.
//
// Every picture is checked pixel by pixel against the desktop pattern: the default enlargement
// repeats each source pixel, so a window whose size is a multiple of the zoom shows each pattern
// pixel as an exact zoom x zoom block.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "LiveFrameExpectation.h"
#include "MenuScreen.h"
#include "QuorvindaleE2e.h"

namespace e2e {
namespace {

// How long a picture must stay unchanged to count as frozen: many frames of the live view.
constexpr auto kFrozenFor = 500ms;

using ColourOf = std::function<std::uint32_t(int x, int y)>;

// A second desktop picture that differs from the first in every pixel (the top two bits of blue
// are flipped) and, like it, is never black or white.
std::uint32_t SecondPatternColour(int x, int y) {
    return DesktopPatternColour(x, y) ^ 0xC0u;
}

// Output of a shell command and its exit status.
struct CommandResult {
    int Code = -1;
    std::string Output;
};

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe)
        return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        result.Output += buffer;
    result.Code = pclose(pipe.release());
    return result;
}

// The Windows program that changes the display resolution the way a user's display settings do
// (ChangeDisplaySettingsExW), after which Wine resizes the X screen and sends WM_DISPLAYCHANGE to
// every top-level window. Built by the Windows configuration (tests/windows/tools).
// NOTE: resizing the X screen from outside (xrandr) is not enough: Wine 8 then updates its idea
// of the screen but sends no WM_DISPLAYCHANGE (seen on Xvfb: the window stays mapped at its place).
class DisplayModeTool {
  public:
    // Empty Path() with the reason in Problem() when the program was not built.
    DisplayModeTool() {
        if (std::filesystem::exists(QV_DISPLAY_MODE_EXE))
            path_ = QV_DISPLAY_MODE_EXE;
        else
            problem_ = std::string("not built: ") + QV_DISPLAY_MODE_EXE;
    }

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

    // Exit code of the tool: 0 when the resolution was changed.
    int SetResolution(int width, int height) const {
        return RunWine({path_, std::to_string(width), std::to_string(height)});
    }

  private:
    std::string path_;
    std::string problem_;
};

// The X screen's one connected output ("screen" on Xvfb); empty when xrandr lists none.
std::string ConnectedOutput(std::string* listing = nullptr) {
    const auto query = RunCommand("xrandr --query");
    if (listing)
        *listing = query.Output;
    std::istringstream lines(query.Output);
    std::string line;
    while (query.Code == 0 && std::getline(lines, line))
        if (line.find(" connected") != std::string::npos)
            return line.substr(0, line.find(' '));
    return "";
}

// Xvfb offers only the size it was started with; a second size is added to its one output
// (`xrandr --newmode`, `--addmode`), after which Wine lists it among the display modes.
std::string AddDisplayMode(int width, int height) {
    std::string listing;
    const std::string output = ConnectedOutput(&listing);
    if (output.empty())
        return "xrandr lists no connected output:\n" + listing;
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    // Only the size matters here; the timings are those of a common 60 Hz mode.
    const auto added =
        RunCommand("xrandr --newmode " + name + " 60 " + std::to_string(width) + " " + std::to_string(width + 24) +
                   " " + std::to_string(width + 160) + " " + std::to_string(width + 320) + " " +
                   std::to_string(height) + " " + std::to_string(height + 3) + " " + std::to_string(height + 9) + " " +
                   std::to_string(height + 38) + " && xrandr --addmode " + output + " " + name);
    return added.Code == 0 ? "" : "xrandr could not add the mode " + name + ": " + added.Output;
}

// Resizes the X screen from outside the program, as a desktop's display settings may do, to a
// mode that AddDisplayMode added; 0 when it did.
int SetModeWithXrandr(int width, int height) {
    return RunCommand("xrandr --output " + ConnectedOutput() + " --mode " + std::to_string(width) + "x" +
                      std::to_string(height))
        .Code;
}

class ViewsE2e : public MenuScreenE2e {
  protected:
    // Waits until App()'s main window stands at expected; reports where it is when it does not.
    void ExpectWindowAt(const Rect& expected, std::string_view what) {
        Rect actual;
        const bool there = WaitUntil(
            [&] {
                const auto window = MainWindow(App());
                actual = window ? window->Area : Rect{};
                return actual == expected;
            },
            5s);
        EXPECT_TRUE(there) << what << ": the window is at " << actual << ", expected " << expected
                           << "\n  screen: " << SaveForDiagnosis(Shot(), std::string(what) + "-screen");
    }

    // Waits until the window shows colourOf magnified zoom times around the window's centre.
    void ExpectLensPicture(const Rect& window, int zoom, const ColourOf& colourOf, std::string_view what) {
        ExpectWindowPicture(
            window, [&](int x, int y) { return LensPixel(window, zoom, x, y, colourOf); }, what);
        EXPECT_EQ(BorderFaults(Shot(window)), "")
            << what << ": " << SaveForDiagnosis(Shot(window), std::string(what) + "-border");
    }
};

// Live view: the window shows the pattern around the pointer, and its own area, where the source
// reaches into it, black with its outline. A left drag moves the window (the black area moves
// with it), a right drag resizes it with the top-left corner fixed (the bigger picture still
// shows the pattern at 2x), and a resize below 240 stops at 240 in that dimension.
TEST_F(ViewsE2e, LiveViewFollowsPointerAndIsMovedAndResizedByDrags) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect start = TopRightWindow();
    ASSERT_EQ(AppWindowRect(), start);
    // The source (120 x 120 around the pointer) reaches 20 pixels into the window.
    ExpectLiveAt({start.Left - 40, 100}, start, 2, "overlapping-at-start");

    // Grabbed 60 pixels inside its left edge, moved by (-400, +300).
    const Rect moved{start.Left - 400, 300, kStartSize, kStartSize};
    Drag({start.Left + 60, 120}, {start.Left + 60 - 400, 420}, Button::Left);
    ExpectWindowAt(moved, "after-left-drag");
    // The pointer's source overlaps the moved window at its top-left corner.
    ExpectLiveAt({moved.Left - 40, moved.Top + 10}, moved, 2, "overlapping-after-move");
    ExpectLiveAt({200, 650}, moved, 2, "away-after-move");

    // Grabbed near its bottom-right corner, pulled by (+120, +60): 360 x 300, still at the same place.
    const Rect bigger{moved.Left, moved.Top, 360, 300};
    Drag({moved.Right() - 20, moved.Bottom() - 20}, {moved.Right() + 100, moved.Bottom() + 40}, Button::Right);
    ExpectWindowAt(bigger, "after-growing-right-drag");
    // 180 x 150 around the pointer, reaching into the window's left edge.
    ExpectLiveAt({bigger.Left - 60, bigger.Top + 150}, bigger, 2, "overlapping-after-resize");
    ExpectLiveAt({250, 200}, bigger, 2, "away-after-resize");

    // Narrowed by 200 (to 160, below the minimum) and made 20 taller: 240 x 320.
    const Rect narrowest{bigger.Left, bigger.Top, kStartSize, 320};
    Drag({bigger.Right() - 20, bigger.Bottom() - 20}, {bigger.Right() - 220, bigger.Bottom()}, Button::Right);
    ExpectWindowAt(narrowest, "after-shrinking-right-drag");
    ExpectLiveAt({narrowest.Right() + 30, narrowest.Top + 100}, narrowest, 2, "overlapping-after-shrink");
}

// Resized to the whole screen and back: the window stays where the program puts it, out of the
// window manager's hands (no frame, no placement of its own), and shows its picture again.
TEST_F(ViewsE2e, ResizedToTheWholeScreenAndBackItStaysWhereTheProgramPutsIt) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect start = TopRightWindow();
    const Rect screen = Screen();
    const Rect corner{0, 0, kStartSize, kStartSize};
    Drag({start.Left + 60, 120}, {60, 120}, Button::Left);
    ExpectWindowAt(corner, "at-top-left");
    // Its bottom-right corner pulled past the screen's: the whole screen, no more.
    Drag({corner.Right() - 20, corner.Bottom() - 20}, {screen.Width - 1, screen.Height - 1}, Button::Right);
    ExpectWindowAt(screen, "whole-screen");
    const auto whole = MainWindow(App());
    ASSERT_TRUE(whole);
    EXPECT_FALSE(IsHandledByWindowManager(display_, whole->Id)) << "the window manager took the whole-screen window";

    // Pulled back in from near its bottom-right corner: 400 x 300 at the same place.
    const Rect smaller{0, 0, 400, 300};
    Drag({screen.Width - 21, screen.Height - 21}, {smaller.Right() - 21, smaller.Bottom() - 21}, Button::Right);
    ExpectWindowAt(smaller, "back-from-the-whole-screen");
    const auto back = MainWindow(App());
    ASSERT_TRUE(back);
    EXPECT_FALSE(IsHandledByWindowManager(display_, back->Id));
    ExpectLiveAt({800, 500}, smaller, 2, "away-after-the-whole-screen");
}

// The wheel over the window changes the zoom, seen in the next live frame: one notch toward the
// user (button 5) gives 3x, each notch away (button 4) one less, and at 1x a further notch away
// changes nothing.
TEST_F(ViewsE2e, WheelOverLiveWindowChangesTheZoomOfTheNextFrames) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect window = TopRightWindow();
    const Point over = window.Centre();
    // In the bottom-right corner the source ends at the pointer, so the cursor (drawn once the
    // pointer has been over the window) hides only a corner of the picture even at 4x.
    const Point away{Screen().Width - 1, Screen().Height - 1};
    ExpectLiveAt(away, window, 2, "zoom-2-at-start");

    Wheel(over, -1);
    ExpectLiveAt(away, window, 3, "zoom-3-after-one-notch-down");

    Wheel(over, 2);
    ExpectLiveAt(away, window, 1, "zoom-1-after-two-notches-up");

    Wheel(over, 1);
    std::this_thread::sleep_for(kFrozenFor);
    ExpectLiveAt(away, window, 1, "zoom-1-after-one-more-notch-up");

    Wheel(over, -3);
    ExpectLiveAt(away, window, 4, "zoom-4-after-three-notches-down");
}

// "View Modes" > "Inside" (clicks): the window becomes a lens over a frozen picture of the desktop,
// showing what lies under its own middle at 2x, and no longer follows the pointer. A left drag
// moves lens and window together; a new desktop picture shows only after a double-click on the
// lens. In the lens view's menu "Show cursor" and "Capture speed (FPS)" are greyed; "Outside"
// (keys, through the greyed items) makes the window live again.
TEST_F(ViewsE2e, InsideFreezesALensThatMovesWithDragsAndRefreshesOnDoubleClick) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect start = TopRightWindow();
    const auto menu = RightClickForMenu(OnWindow());
    ASSERT_TRUE(menu) << "no popup menu after a right click: " << SaveForDiagnosis(Shot(), "no-menu");
    const auto modes = ClickForSubmenu(*menu, WaitForItems(*menu, kShownItems), kViewModes);
    ASSERT_TRUE(modes) << "a click on \"View Modes\" opened no submenu";
    Click(ItemCentre(*modes, WaitForItems(*modes, 2), 0));
    ExpectMenuClosed(*modes);
    ExpectMenuClosed(*menu);

    ExpectWindowAt(start, "lens-at-start");
    // The pointer is still over the window: a live frame would be black around the cursor.
    ExpectLensPicture(start, 2, DesktopPatternColour, "lens-at-start");
    // Many frame periods of the live view: a live window would show the pointer's region now.
    MoveTo(Screen().Centre());
    std::this_thread::sleep_for(kFrozenFor);
    ExpectLensPicture(start, 2, DesktopPatternColour, "lens-after-pointer-move");

    // Grabbed at its centre, moved by (-500, +300): the lens moves with the pointer.
    const Rect moved{start.Left - 500, 300, kStartSize, kStartSize};
    Drag(start.Centre(), {start.Centre().X - 500, start.Centre().Y + 300}, Button::Left);
    ExpectWindowAt(moved, "lens-after-drag");
    ExpectLensPicture(moved, 2, DesktopPatternColour, "lens-after-drag");

    // The desktop changes under and around the lens: the frozen picture stays as it was.
    PaintRootPicture(display_, SecondPatternColour);
    MoveTo({100, 700});
    std::this_thread::sleep_for(kFrozenFor);
    ExpectLensPicture(moved, 2, DesktopPatternColour, "lens-frozen-after-desktop-change");

    Click(moved.Centre());
    Click(moved.Centre());
    ExpectWindowAt(moved, "lens-after-double-click");
    ExpectLensPicture(moved, 2, SecondPatternColour, "lens-after-double-click");

    const Point onLens{moved.Left + 20, moved.Top + 120};
    const auto again = RightClickForMenu(onLens);
    ASSERT_TRUE(again) << "no popup menu on the lens";
    const MenuPicture picture = WaitForItems(*again, kShownItems);
    EXPECT_EQ(picture.Where(&MenuItemBand::Greyed), (std::vector<int>{kShowCursor, kCaptureSpeed}))
        << SaveForDiagnosis(picture.Shot, "lens-menu");
    for (int i = 0; i <= kViewModes; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, *again, i, "lens-down-" + std::to_string(i)));
    const auto modesAgain = KeyForSubmenu(XK_Right);
    ASSERT_TRUE(modesAgain);
    const MenuPicture modesPicture = WaitForMenuPicture(
        *modesAgain, [](const MenuPicture& m) { return m.Items.size() == 2 && m.Highlighted() == 0; });
    EXPECT_EQ(modesPicture.Where(&MenuItemBand::Checked), std::vector<int>{0})
        << SaveForDiagnosis(modesPicture.Shot, "modes-marks");
    ASSERT_TRUE(KeyHighlights(XK_Down, *modesAgain, 1, "outside"));
    Key(XK_Return);
    ExpectMenuClosed(*modesAgain);
    ExpectMenuClosed(*again);

    PaintDesktopPattern(display_);
    const Point pointer{200, 650};
    MoveTo(pointer);
    ExpectLiveFrame(pointer, moved, 2, "live-again");
}

struct DisplayChangeCase {
    const char* Name;
    bool Outside;      // made by xrandr, for which Wine sends no WM_DISPLAYCHANGE; else by a Windows program
    bool ShownBefore;  // else hidden by a click on the tray icon before the change
};

class DisplayChange : public ViewsE2e, public testing::WithParamInterface<DisplayChangeCase> {};

// A change of display resolution to a smaller screen, made by a Windows program as the display
// settings do (Wine then sends WM_DISPLAYCHANGE), or made outside the program (xrandr), for which
// Wine sends no message and the program sees the new size itself within a moment. The window,
// 240 x 240 in the top-right corner, is moved left until its right edge meets the new screen
// edge, keeping its size. A window that was shown is shown there again by itself and magnifies
// the new screen (the source stops at the new bottom-right corner); one that the user had hidden
// stays hidden until the tray icon shows it, there.
TEST_P(DisplayChange, ToASmallerScreenKeepsTheWindowOnItShownOrHiddenAsItWas) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const auto window = MainWindow(App());
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Area, TopRightWindow());

    const Rect smaller{0, 0, 1024, 768};
    const DisplayModeTool tool;
    std::string problem = GetParam().Outside ? "" : tool.Problem();
    if (problem.empty())
        problem = AddDisplayMode(smaller.Width, smaller.Height);
    if (!problem.empty()) {
        // The test command needs every test to run: there a missing tool is a failure.
        if (const char* required = std::getenv("QV_REQUIRE_TOOLS"); required != nullptr && *required != '\0')
            FAIL() << "cannot change the display mode: " << problem;
        GTEST_SKIP() << problem;
    }
    const auto setSize = [&](const Rect& screen) {
        return GetParam().Outside ? SetModeWithXrandr(screen.Width, screen.Height)
                                  : tool.SetResolution(screen.Width, screen.Height);
    };
    // Later tests of this prefix start at the harness's size whatever happens here.
    struct RestoreResolution {
        std::function<int(const Rect&)> Set;
        Rect Screen;
        ~RestoreResolution() {
            try {
                Set(Screen);
            } catch (const std::exception&) {
                // The harness ends this display anyway.
            }
        }
    } restore{setSize, Screen()};

    // A left click on the program's icon in Wine's tray window shows and hides the window.
    const auto clickTrayIcon = [&] {
        const auto tray = WaitForWindow("Wine System Tray");
        if (tray)
            Click({tray->Area.Left + 10, tray->Area.Top + tray->Area.Height / 2});
        return tray.has_value();
    };
    if (!GetParam().ShownBefore) {
        ASSERT_TRUE(clickTrayIcon()) << "no tray window";
        ASSERT_TRUE(WaitForWindowGone(window->Id)) << "the tray icon did not hide the window";
    }

    ASSERT_EQ(setSize(smaller), 0) << "the resolution was not changed";
    ASSERT_EQ(XDisplay().ScreenRect(), smaller) << "the X screen was not resized";
    const Rect kept{smaller.Width - kStartSize, 0, kStartSize, kStartSize};

    if (GetParam().ShownBefore) {
        std::optional<TopLevelWindow> shown;
        EXPECT_TRUE(WaitUntil([&] {
            shown = MainWindow(App());
            return shown && shown->Area == kept;
        })) << "the window is not shown again at "
            << kept << ": " << (shown ? "it is at " : "it is not shown") << (shown ? shown->Area : Rect{}) << "; "
            << SaveForDiagnosis(Screenshot::Capture(display_, smaller), "not-shown-again");
        ExpectLiveAt({smaller.Width - 10, smaller.Height - 20}, kept, 2, "live-on-smaller-screen", smaller);
        EXPECT_TRUE(App().IsRunning());
        return;
    }

    // Told of the change, the program moves the hidden window at once; not told, it moves it when
    // the window next meets the screen.
    if (!GetParam().Outside) {
        std::optional<Rect> area;
        EXPECT_TRUE(WaitUntil([&] {
            area = WindowArea(display_, window->Id);
            return area == kept;
        })) << "the hidden window is at "
            << (area ? *area : Rect{}) << ", expected " << kept;
    }
    std::this_thread::sleep_for(kFrozenFor);
    EXPECT_FALSE(IsWindowViewable(display_, window->Id)) << "the hidden window came back by itself";
    EXPECT_TRUE(App().IsRunning());

    ASSERT_TRUE(clickTrayIcon()) << "no tray window";
    const auto shown = WaitForWindow(kMainWindowTitle, App().Pid());
    ASSERT_TRUE(shown) << "the tray icon did not show the window again: "
                       << SaveForDiagnosis(Screenshot::Capture(display_, smaller), "not-shown");
    EXPECT_EQ(shown->Area, kept);
    ExpectLiveAt({smaller.Width - 10, smaller.Height - 20}, kept, 2, "live-on-smaller-screen", smaller);
}

INSTANTIATE_TEST_SUITE_P(Resolution,
                         DisplayChange,
                         testing::Values(DisplayChangeCase{"ByAWindowsProgram_Shown", false, true},
                                         DisplayChangeCase{"ByAWindowsProgram_Hidden", false, false},
                                         DisplayChangeCase{"OutsideTheProgram_Shown", true, true},
                                         DisplayChangeCase{"OutsideTheProgram_Hidden", true, false}),
                         [](const testing::TestParamInfo<DisplayChangeCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace e2e

// The two views as a user works them, with real X input on the real program: the live view
// follows the pointer, its window is moved with a left drag, resized with a right drag and
// zoomed with the wheel; the popup menu switches to the lens view, whose window carries a frozen
// picture of the desktop, moves with a left drag and takes a fresh picture on a double-click;
// and a change of display resolution keeps the hidden window on the smaller screen.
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
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "LiveFrameExpectation.h"
#include "QuorvindaleE2e.h"

namespace e2e {
namespace {

constexpr std::uint32_t kNotKnown = 0xFF00FF;
// Time for the program to take one key before the next, as a user types.
constexpr auto kKeyGap = 40ms;
// How long a picture must stay unchanged to count as frozen: many frames of the live view.
constexpr auto kFrozenFor = 500ms;

using ColourOf = std::function<std::uint32_t(int x, int y)>;

// A second desktop picture that differs from the first in every pixel (the top two bits of blue
// are flipped) and, like it, is never black or white.
std::uint32_t SecondPatternColour(int x, int y) {
    return DesktopPatternColour(x, y) ^ 0xC0u;
}

std::string Hex(std::uint32_t c) {
    std::ostringstream s;
    s << "0x" << std::hex << c;
    return s.str();
}

// Viewable children of the root: Wine's top-level windows, popup menus included (they have no
// title, so the fixture's title search does not see them).
std::vector<std::pair<::Window, Rect>> ViewableTopLevels(const XDisplay& display) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<std::pair<::Window, Rect>> found;
    if (!XQueryTree(display.Get(), display.Root(), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        if (!IsWindowViewable(display, children[i]))
            continue;
        if (const auto area = WindowArea(display, children[i]))
            found.emplace_back(children[i], *area);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// The lens picture: the source rectangle, centred on the window and zoom times smaller, shown
// over the whole window inside its border ring, each source pixel repeated.
Rect LensSource(const Rect& window, int zoom) {
    const int width = window.Width / zoom;
    const int height = window.Height / zoom;
    return {(2 * window.Left + window.Width - width) / 2, (2 * window.Top + window.Height - height) / 2, width, height};
}

struct LensComparison {
    int Compared = 0;
    int Different = 0;
    std::string FirstDifferences;
    std::optional<Screenshot> Expected;
};

LensComparison CompareLensPicture(const Screenshot& window, const Rect& source, const ColourOf& colourOf) {
    LensComparison result;
    std::vector<std::uint32_t> expected(window.Pixels().size(), kNotKnown);
    std::ostringstream differences;
    for (int y = 1; y + 1 < window.Height(); ++y) {
        for (int x = 1; x + 1 < window.Width(); ++x) {
            const std::uint32_t want = colourOf(source.Left + x * source.Width / window.Width(),
                                                source.Top + y * source.Height / window.Height());
            expected[static_cast<std::size_t>(y) * window.Width() + x] = want;
            ++result.Compared;
            if (window.At(x, y) != want && result.Different++ < 8)
                differences << "window pixel (" << x << ", " << y << ") is " << Hex(window.At(x, y)) << ", expected "
                            << Hex(want) << "; ";
        }
    }
    result.FirstDifferences = differences.str();
    result.Expected.emplace(window.Area(), std::move(expected));
    return result;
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

// Xvfb offers only the size it was started with; a second size is added to its one output
// (`xrandr --newmode`, `--addmode`), after which Wine lists it among the display modes.
std::string AddDisplayMode(int width, int height) {
    const auto query = RunCommand("xrandr --query");
    if (query.Code != 0)
        return "xrandr --query failed: " + query.Output;
    std::istringstream lines(query.Output);
    std::string line, output;
    while (output.empty() && std::getline(lines, line))
        if (line.find(" connected") != std::string::npos)
            output = line.substr(0, line.find(' '));
    if (output.empty())
        return "xrandr lists no connected output:\n" + query.Output;
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    // Only the size matters here; the timings are those of a common 60 Hz mode.
    const auto added =
        RunCommand("xrandr --newmode " + name + " 60 " + std::to_string(width) + " " + std::to_string(width + 24) +
                   " " + std::to_string(width + 160) + " " + std::to_string(width + 320) + " " +
                   std::to_string(height) + " " + std::to_string(height + 3) + " " + std::to_string(height + 9) + " " +
                   std::to_string(height + 38) + " && xrandr --addmode " + output + " " + name);
    return added.Code == 0 ? "" : "xrandr could not add the mode " + name + ": " + added.Output;
}

class ViewsE2e : public QuorvindaleE2e {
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
        const Rect source = LensSource(window, zoom);
        std::optional<Screenshot> shot;
        LensComparison result;
        WaitUntil(
            [&] {
                shot = Shot(window);
                result = CompareLensPicture(*shot, source, colourOf);
                return result.Different == 0;
            },
            5s);
        const std::string name(what);
        EXPECT_EQ(result.Different, 0) << what << ": window " << window << ", source " << source << ": "
                                       << result.Different << " of " << result.Compared
                                       << " pixels differ: " << result.FirstDifferences
                                       << "\n  shown: " << SaveForDiagnosis(*shot, name + "-shown")
                                       << "\n  expected: " << SaveForDiagnosis(*result.Expected, name + "-expected");
        EXPECT_EQ(BorderFaults(*shot), "") << what << ": " << SaveForDiagnosis(*shot, name + "-border");
    }

    std::set<::Window> ViewableIds() const {
        std::set<::Window> ids;
        for (const auto& [id, area] : ViewableTopLevels(display_))
            ids.insert(id);
        return ids;
    }

    // Windows that became viewable since before (popup menus), in stacking order. The menu's
    // one-pixel window that holds the focus under its corner while it is open is not one.
    std::vector<Rect> NewWindows(const std::set<::Window>& before) const {
        std::vector<Rect> areas;
        for (const auto& [id, area] : ViewableTopLevels(display_))
            if (!before.contains(id) && area.Width > 8 && area.Height > 8)
                areas.push_back(area);
        return areas;
    }

    void Keys(std::initializer_list<KeySym> keys) const {
        for (const KeySym key : keys) {
            Key(key);
            std::this_thread::sleep_for(kKeyGap);
        }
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
    const std::set<::Window> beforeMove = ViewableIds();
    Drag({start.Left + 60, 120}, {start.Left + 60 - 400, 420}, Button::Left);
    ExpectWindowAt(moved, "after-left-drag");
    // The pointer's source overlaps the moved window at its top-left corner.
    ExpectLiveAt({moved.Left - 40, moved.Top + 10}, moved, 2, "overlapping-after-move");
    ExpectLiveAt({200, 650}, moved, 2, "away-after-move");

    // Grabbed near its bottom-right corner, pulled by (+120, +60): 360 x 300, still at the same place.
    const Rect bigger{moved.Left, moved.Top, 360, 300};
    Drag({moved.Right() - 20, moved.Bottom() - 20}, {moved.Right() + 100, moved.Bottom() + 40}, Button::Right);
    ExpectWindowAt(bigger, "after-growing-right-drag");
    EXPECT_TRUE(NewWindows(beforeMove).empty())
        << "a right drag opened a window (the popup menu?): " << SaveForDiagnosis(Shot(), "menu-after-drag");
    // 180 x 150 around the pointer, reaching into the window's left edge.
    ExpectLiveAt({bigger.Left - 60, bigger.Top + 150}, bigger, 2, "overlapping-after-resize");
    ExpectLiveAt({250, 200}, bigger, 2, "away-after-resize");

    // Narrowed by 200 (to 160, below the minimum) and made 20 taller: 240 x 320.
    const Rect narrowest{bigger.Left, bigger.Top, kStartSize, 320};
    Drag({bigger.Right() - 20, bigger.Bottom() - 20}, {bigger.Right() - 220, bigger.Bottom()}, Button::Right);
    ExpectWindowAt(narrowest, "after-shrinking-right-drag");
    ExpectLiveAt({narrowest.Right() + 30, narrowest.Top + 100}, narrowest, 2, "overlapping-after-shrink");
    EXPECT_TRUE(NewWindows(beforeMove).empty()) << SaveForDiagnosis(Shot(), "menu-after-shrink");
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

// From the popup menu (a right click on the window without moving) with real keys, View Modes >
// Inside: the window becomes a lens over a frozen picture of the desktop, showing what lies under
// its own centre at 2x. A left drag moves lens and window together; a new desktop picture shows
// only after a double-click on the lens.
TEST_F(ViewsE2e, LensViewFromMenuMovesWithDragAndRefreshesOnDoubleClick) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect start = TopRightWindow();
    ASSERT_EQ(AppWindowRect(), start);

    const std::set<::Window> before = ViewableIds();
    const Point click{start.Left + 40, 30};
    Click(click, Button::Right);
    std::vector<Rect> menus;
    ASSERT_TRUE(WaitUntil([&] {
        menus = NewWindows(before);
        return !menus.empty();
    })) << "no popup menu after a right click: "
        << SaveForDiagnosis(Shot(), "no-menu");
    EXPECT_EQ((Point{menus.front().Left, menus.front().Top}), click)
        << "the menu is at " << menus.front() << ", not at the pointer";

    // Eight selectable items come before View Modes (separators are skipped); Right opens its
    // submenu on "Inside", Return chooses it.
    Keys({XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Right});
    ASSERT_TRUE(WaitUntil([&] { return NewWindows(before).size() == 2; }))
        << "the View Modes submenu did not open: " << SaveForDiagnosis(Shot(), "no-submenu");
    Keys({XK_Return});
    std::vector<Rect> left;
    ASSERT_TRUE(WaitUntil([&] {
        left = NewWindows(before);
        return left.empty();
    })) << "the menu stayed open: "
        << (left.empty() ? Rect{} : left.front()) << " " << SaveForDiagnosis(Shot(), "menu-open");

    ExpectWindowAt(start, "lens-at-start");
    // The pointer is still over the window: a live frame would be black around the cursor.
    ExpectLensPicture(start, 2, DesktopPatternColour, "lens-at-start");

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
}

// A change of display resolution (made by a Windows program, as the display settings do) to a
// smaller screen: the window, 240 x 240 in the top-right corner, is hidden and moved left until
// its right edge meets the new screen edge, keeping its size. Shown again from the tray icon, it
// magnifies the new screen: the source stops at the new bottom-right corner.
TEST_F(ViewsE2e, DisplayChangeToSmallerScreenHidesWindowAndKeepsItOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const auto window = MainWindow(App());
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Area, TopRightWindow());

    const Rect smaller{0, 0, 1024, 768};
    if (const std::string problem = AddDisplayMode(smaller.Width, smaller.Height); !problem.empty())
        GTEST_SKIP() << problem;
    const DisplayModeTool tool;
    if (tool.Path().empty())
        GTEST_SKIP() << tool.Problem();
    // Later tests of this prefix start at the harness's size whatever happens here.
    struct RestoreResolution {
        const DisplayModeTool& Tool;
        Rect Screen;
        ~RestoreResolution() {
            try {
                Tool.SetResolution(Screen.Width, Screen.Height);
            } catch (const std::exception&) {
                // The harness ends this display anyway.
            }
        }
    } restore{tool, Screen()};

    ASSERT_EQ(tool.SetResolution(smaller.Width, smaller.Height), 0) << "the resolution was not changed";
    ASSERT_EQ(XDisplay().ScreenRect(), smaller) << "the X screen was not resized";

    EXPECT_TRUE(WaitForWindowGone(window->Id)) << "the window is still shown after the display change: "
                                               << SaveForDiagnosis(Screenshot::Capture(display_, smaller), "shown");
    const Rect kept{smaller.Width - kStartSize, 0, kStartSize, kStartSize};
    std::optional<Rect> area;
    EXPECT_TRUE(WaitUntil([&] {
        area = WindowArea(display_, window->Id);
        return area == kept;
    })) << "the hidden window is at "
        << (area ? *area : Rect{}) << ", expected " << kept;
    std::this_thread::sleep_for(kFrozenFor);
    EXPECT_FALSE(IsWindowViewable(display_, window->Id)) << "the window came back by itself";
    EXPECT_TRUE(App().IsRunning());

    // A left click on the program's icon in Wine's tray window shows it again.
    const auto tray = WaitForWindow("Wine System Tray");
    ASSERT_TRUE(tray) << "no tray window";
    Click({tray->Area.Left + 10, tray->Area.Top + tray->Area.Height / 2});
    const auto shown = WaitForWindow(kMainWindowTitle, App().Pid());
    ASSERT_TRUE(shown) << "the tray icon did not show the window again: "
                       << SaveForDiagnosis(Screenshot::Capture(display_, smaller), "not-shown");
    EXPECT_EQ(shown->Area, kept);
    ExpectLiveAt({smaller.Width - 10, smaller.Height - 20}, kept, 2, "live-on-smaller-screen", smaller);
}

}  // namespace
}  // namespace e2e

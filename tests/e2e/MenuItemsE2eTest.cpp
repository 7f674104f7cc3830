// The items of the popup menu that the menu-and-tray tests leave alone, each chosen as a user
// chooses it (a real right click on the magnifier or on its tray icon, then real clicks or keys
// in Wine's menu windows) and judged by what it visibly does: the magnifier's picture over the
// desktop pattern, the window's X geometry, and the check marks and captions read from the
// menu's own picture. "Stay on top" is judged by the stacking against another program's
// window; "WWW" changes nothing on the screen, so its test watches what the program asks of the
// shell.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "DesktopPattern.h"
#include "MenuScreen.h"
#include "PlainWindow.h"
#include "PrefixProcesses.h"
#include "WineTraceFile.h"

namespace e2e {
namespace {

// A cursor image is at most 32 x 32 with its hot spot inside, so it lies within 31 pixels of the
// pointer in each direction (as the live-frame expectation assumes).
constexpr int kCursorReach = 32;

// A magnified cursor covers far more pixels than this (an arrow or a hand at 2x: several hundred).
constexpr int kMinCursorPixels = 100;

// How long a state must hold to count as kept: many frames of the live view.
constexpr auto kKeptFor = 500ms;

// ---------------------------------------------------------------------------------------------
// Reading a caption.
//
// NOTE: the menu font draws some letters touching each other ("ar" of "Sharp"), so a caption cannot
// be cut into letters by its blank columns. A caption is read instead against another one that
// shares its first letters: the same letters at the same place give the same pixels.

// Columns [first, last] of each run of ink of an item's caption, left to right.
std::vector<std::pair<int, int>> InkRuns(const std::vector<std::string>& rows) {
    std::vector<std::pair<int, int>> runs;
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
        const bool ink = std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r[x] == '#'; });
        if (ink && !inRun)
            runs.push_back({x, x});
        if (ink)
            runs.back().second = x;
        inRun = ink;
    }
    return runs;
}

// How many of the leading runs of ink of item `other` (its first letters, where they do not
// touch) item `index` shows column for column at the same place.
int SharedLeadingRuns(const MenuPicture& menu, int index, int other) {
    const auto a = CaptionGlyphs(menu, index);
    const auto b = CaptionGlyphs(menu, other);
    const auto at = [](const std::vector<std::string>& rows, std::size_t y, std::size_t x) {
        return y < rows.size() && x < rows[y].size() ? rows[y][x] : '.';
    };
    const std::size_t height = std::max(a.size(), b.size());
    const std::size_t width = std::min(a.empty() ? 0 : a.front().size(), b.empty() ? 0 : b.front().size());
    const auto sameColumn = [&](std::size_t x) {
        for (std::size_t y = 0; y < height; ++y)
            if (at(a, y, x) != at(b, y, x))
                return false;
        return true;
    };
    std::size_t same = 0;
    while (same < width && sameColumn(same))
        ++same;
    const auto runs = InkRuns(b);
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [&](const std::pair<int, int>& run) {
        return static_cast<std::size_t>(run.second) < same;
    }));
}

// ---------------------------------------------------------------------------------------------
// What the picture must show.

// Screen pixel of a desktop-pattern colour; nullopt for a colour the pattern does not have.
std::optional<Point> PatternPixel(std::uint32_t colour) {
    const int x = static_cast<int>(((colour & 0x78u) << 5) | ((colour >> 16) & 0xFFu));
    const int y = static_cast<int>(((colour & 0x07u) << 8) | ((colour >> 8) & 0xFFu));
    if (DesktopPatternColour(x, y) != colour)
        return std::nullopt;
    return Point{x, y};
}

// How a smooth picture stands to the pattern: each pixel blends the source pixels around the
// point it stands for, so each channel lies within that channel's range over the 3 x 3 pattern
// pixels there ("outside" counts those that do not), and next to a jump of the pattern a pixel
// matches none of them ("between" counts those). Pixels near the cursor, the magnifier's own
// area or another window are not judged.
struct Smoothness {
    int Judged = 0;
    int Outside = 0;
    int Between = 0;
    std::string FirstOutside;
};

Smoothness JudgeSmoothness(const LiveFrame& frame, const Screenshot& window) {
    Smoothness result;
    const Rect source = SourceAroundPointer(frame);
    std::ostringstream first;
    for (int y = 1; y + 1 < window.Height(); ++y) {
        for (int x = 1; x + 1 < window.Width(); ++x) {
            const Point s{source.Left + x * source.Width / window.Width(),
                          source.Top + y * source.Height / window.Height()};
            if (std::abs(s.X - frame.Pointer.X) <= kCursorReach + 1 &&
                std::abs(s.Y - frame.Pointer.Y) <= kCursorReach + 1)
                continue;
            std::vector<std::uint32_t> around;
            bool known = true;
            for (int dy = -1; dy <= 1 && known; ++dy) {
                for (int dx = -1; dx <= 1 && known; ++dx) {
                    const Point n{s.X + dx, s.Y + dy};
                    known = frame.Screen.Contains(n) && !frame.Window.Contains(n) &&
                            std::none_of(frame.Covered.begin(), frame.Covered.end(),
                                         [&](const Rect& r) { return r.Contains(n); });
                    around.push_back(DesktopPatternColour(n.X, n.Y));
                }
            }
            if (!known)
                continue;
            ++result.Judged;
            const std::uint32_t actual = window.At(x, y);
            bool within = true;
            for (const int shift : {16, 8, 0}) {
                const auto channel = [&](std::uint32_t c) { return (c >> shift) & 0xFFu; };
                const auto [low, high] =
                    std::minmax_element(around.begin(), around.end(),
                                        [&](std::uint32_t a, std::uint32_t b) { return channel(a) < channel(b); });
                within = within && channel(actual) >= channel(*low) && channel(actual) <= channel(*high);
            }
            if (!within && result.Outside++ < 8)
                first << "window pixel (" << x << ", " << y << ") is " << Hex(actual) << " beside source pixel (" << s.X
                      << ", " << s.Y << "); ";
            if (std::find(around.begin(), around.end(), actual) == around.end())
                ++result.Between;
        }
    }
    result.FirstOutside = first.str();
    return result;
}

// Where the zoom does not divide the window size the platform spreads the extra pixels, so the
// picture is judged by its runs: each inner pixel is the pattern pixel of the source rectangle
// in the row and column it stands for, and along the rows and columns these follow one another
// without a gap, each repeated zoom or zoom + 1 times (the two runs cut by the border ring
// aside). Empty when the picture is so.
std::string ScaleFaults(const Screenshot& window, const Rect& source, int zoom) {
    std::ostringstream faults;
    const int w = window.Width(), h = window.Height();
    std::vector<int> columns(static_cast<std::size_t>(w), -1), rows(static_cast<std::size_t>(h), -1);
    int wrong = 0;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const auto p = PatternPixel(window.At(x, y));
            int& column = columns[static_cast<std::size_t>(x)];
            int& row = rows[static_cast<std::size_t>(y)];
            if (column < 0 && p)
                column = p->X;
            if (row < 0 && p)
                row = p->Y;
            if ((!p || !source.Contains(*p) || p->X != column || p->Y != row) && wrong++ < 4)
                faults << "window pixel (" << x << ", " << y << ") is " << Hex(window.At(x, y)) << "; ";
        }
    }
    if (wrong > 0) {
        faults << wrong << " pixels are not the pattern pixel of their row and column in " << source;
        return faults.str();
    }
    const auto judgeRuns = [&](const std::vector<int>& along, int first, int count, const char* name) {
        std::vector<int> runs;
        for (std::size_t i = 1; i + 1 < along.size(); ++i) {
            if (i > 1 && along[i] != along[i - 1]) {
                if (along[i] != along[i - 1] + 1)
                    faults << name << ": source " << along[i - 1] << " is followed by " << along[i] << "; ";
                runs.push_back(0);
            }
            if (runs.empty())
                runs.push_back(0);
            ++runs.back();
        }
        if (along[1] > first + 1 || along[along.size() - 2] < first + count - 2)
            faults << name << ": shows source " << along[1] << " to " << along[along.size() - 2] << " of " << first
                   << " to " << first + count - 1 << "; ";
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            if (runs[i] != zoom && runs[i] != zoom + 1)
                faults << name << ": run " << i << " is " << runs[i] << " pixels; ";
    };
    judgeRuns(columns, source.Left, source.Width, "columns");
    judgeRuns(rows, source.Top, source.Height, "rows");
    return faults.str();
}

// ---------------------------------------------------------------------------------------------
// What the program asks of the window system and of the shell.

// Every process of this test run's Wine prefix, by pid, with its command line.
std::map<pid_t, std::string> PrefixProcessList() {
    const std::string wanted = "WINEPREFIX=" + CurrentWinePrefix();
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::map<pid_t, std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        const std::string environment = read(entry.path() / "environ");
        if (environment.find(wanted + '\0') == std::string::npos && !environment.ends_with(wanted))
            continue;
        std::string command = read(entry.path() / "cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        found[static_cast<pid_t>(std::stol(name))] = command;
    }
    return found;
}

// ---------------------------------------------------------------------------------------------

class MenuItems : public MenuScreenE2e {
  protected:
    // The bottom-right screen corner: the source around it ends there, so the cursor drawn at
    // the pointer hides only a corner of the picture, and it lies far from the window.
    Point Corner() const { return {Screen().Width - 1, Screen().Height - 1}; }

    // The menu's picture: opened at `at`, read, and closed again with Escape.
    std::optional<MenuPicture> LookAtMenu(Point at) {
        auto menu = OpenMenu(at);
        if (!menu)
            return std::nullopt;
        Key(XK_Escape);
        ExpectMenuClosed(menu->first);
        return std::move(menu->second);
    }

    // Waits until the main window stands at `expected`; reports where it is when it does not.
    void ExpectWindowArea(const Rect& expected, std::string_view what) {
        std::optional<Rect> area;
        const bool there = WaitUntil([&] {
            area = WindowArea(display_, main_);
            return area == expected;
        });
        EXPECT_TRUE(there) << what << ": the window is at " << area.value_or(Rect{}) << ", expected " << expected;
    }

    // Moves the pointer there and waits until the live frame shows the magnified cursor and all
    // around it the pattern; reports the difference when it does not.
    void ExpectCursorDrawn(Point pointer, const Rect& window, std::string_view what) {
        MoveTo(pointer);
        const LiveFrame frame = FrameFor(pointer, window);
        std::optional<Screenshot> shot;
        FrameComparison result;
        WaitUntil([&] {
            shot = Shot(window);
            result = CompareInnerPixels(frame, *shot);
            return result.Different == 0 && result.CursorPixelsDrawn >= kMinCursorPixels;
        });
        EXPECT_EQ(result.Different, 0) << what << ": " << result.FirstDifferences
                                       << "\n  shown: " << SaveForDiagnosis(*shot, std::string(what) + "-shown");
        EXPECT_GE(result.CursorPixelsDrawn, kMinCursorPixels)
            << what << ": no cursor in the picture: " << SaveForDiagnosis(*shot, std::string(what) + "-shown");
    }
};

// "Flip Horizontal" chosen with a click reverses the picture top to bottom and checks the item;
// with "Flip Vertical" as well the picture is turned by 180 degrees; "Flip Horizontal" again
// leaves only the left-right mirror, and "Flip Vertical" again restores the picture. Each check
// mark follows its own flag.
TEST_F(MenuItems, FlipHorizontalMirrorsTopToBottomAndAgainRestores) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const Point pointer = Corner();
    const LiveFrame frame = FrameFor(pointer, window);
    const int right = window.Width - 1, bottom = window.Height - 1;

    struct FlipCase {
        int Item;
        bool MirroredLeftRight;
        bool MirroredTopBottom;
        std::vector<int> Marks;  // checked items afterwards
        const char* What;
    };
    const FlipCase steps[] = {
        {kFlipHorizontal, false, true, {kFlipHorizontal, kShowCursor, kStayOnTop}, "top-bottom"},
        {kFlipVertical, true, true, {kFlipVertical, kFlipHorizontal, kShowCursor, kStayOnTop}, "both"},
        {kFlipHorizontal, true, false, {kFlipVertical, kShowCursor, kStayOnTop}, "left-right"},
        {kFlipVertical, false, false, {kShowCursor, kStayOnTop}, "restored"},
    };
    std::vector<int> marks = {kShowCursor, kStayOnTop};
    for (const FlipCase& step : steps) {
        SCOPED_TRACE(step.What);
        const auto before = ClickItem(step.Item, OnWindow());
        ASSERT_TRUE(before);
        EXPECT_EQ(before->Where(&MenuItemBand::Checked), marks)
            << SaveForDiagnosis(before->Shot, std::string(step.What) + "-marks-before");
        marks = step.Marks;
        MoveTo(pointer);
        ExpectWindowPicture(
            window,
            [&](int x, int y) {
                return ExpectedInnerPixel(frame, step.MirroredLeftRight ? right - x : x,
                                          step.MirroredTopBottom ? bottom - y : y);
            },
            step.What);
    }
    const auto last = LookAtMenu(OnWindow());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Where(&MenuItemBand::Checked), marks) << SaveForDiagnosis(last->Shot, "marks-at-end");
}

// "Smooth" chosen with the keys: the picture becomes averaged, so that where the pattern jumps
// (at x = 256 and y = 256, inside the source here) colours between the neighbouring pattern
// pixels appear. The item's caption changes: where "Smooth" shares only its "S" with "Show
// cursor", the new caption begins with the same "Sh" and then goes on otherwise, as "Sharp"
// does. Chosen again with a click, each source pixel is an exact 2 x 2 block again and the
// caption is the one of the start, pixel for pixel.
TEST_F(MenuItems, SmoothAveragesThePictureAndReadsSharpUntilChosenAgain) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    // The source (120 x 120 around the pointer) starts 20 pixels before both jumps.
    const Point pointer{296, 296};
    ExpectLiveAt(pointer, window, 2, "sharp-at-start");

    const auto menu = OpenMenu(OnWindow());
    ASSERT_TRUE(menu);
    const MenuPicture& atStart = menu->second;
    // "Smooth" shares only its "S" with "Show cursor".
    EXPECT_EQ(SharedLeadingRuns(atStart, kSmooth, kShowCursor), 1) << Glyphs(CaptionGlyphs(atStart, kSmooth)) << "\n"
                                                                   << SaveForDiagnosis(atStart.Shot, "menu-at-start");
    for (int i = 0; i <= kSmooth; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, menu->first, i, "down-" + std::to_string(i)));
    Key(XK_Return);
    ExpectMenuClosed(menu->first);

    MoveTo(pointer);
    const LiveFrame frame = FrameFor(pointer, window);
    // Each jump crosses the whole picture, so nearly every row and every column of it has a
    // blended pixel (at 2x one each here); a sharp picture has none.
    const int minBlended = (window.Width - 2 + window.Height - 2) * 9 / 10;
    std::optional<Screenshot> shot;
    Smoothness smooth;
    WaitUntil([&] {
        shot = Shot(window);
        smooth = JudgeSmoothness(frame, *shot);
        return smooth.Outside == 0 && smooth.Between >= minBlended;
    });
    EXPECT_EQ(smooth.Outside, 0) << "pixels that blend no neighbouring pattern pixels: " << smooth.FirstOutside
                                 << SaveForDiagnosis(*shot, "smooth");
    EXPECT_GE(smooth.Between, minBlended)
        << smooth.Between << " blended pixels of " << smooth.Judged << ": " << SaveForDiagnosis(*shot, "smooth");
    EXPECT_EQ(BorderFaults(*shot), "") << SaveForDiagnosis(*shot, "smooth-border");

    const auto sharpMenu = ClickItem(kSmooth, OnWindow());
    ASSERT_TRUE(sharpMenu);
    // "Sharp" begins with the "Sh" of "Show cursor" and goes on otherwise.
    const auto sharp = [&] {
        return Glyphs(CaptionGlyphs(*sharpMenu, kSmooth)) + "\n" + SaveForDiagnosis(sharpMenu->Shot, "menu-smooth");
    };
    EXPECT_NE(CaptionGlyphs(*sharpMenu, kSmooth), CaptionGlyphs(atStart, kSmooth)) << sharp();
    EXPECT_EQ(SharedLeadingRuns(*sharpMenu, kSmooth, kShowCursor), 2) << sharp();
    EXPECT_FALSE(ReadsFirstWordOf(*sharpMenu, kSmooth, kShowCursor)) << sharp();
    EXPECT_EQ(sharpMenu->Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop}));
    ExpectLiveAt(pointer, window, 2, "sharp-again");

    const auto again = LookAtMenu(OnWindow());
    ASSERT_TRUE(again);
    EXPECT_EQ(CaptionGlyphs(*again, kSmooth), CaptionGlyphs(atStart, kSmooth))
        << "the item does not read as at the start:" << Glyphs(CaptionGlyphs(*again, kSmooth)) << "\n"
        << SaveForDiagnosis(again->Shot, "menu-sharp-again");
}

// "Show cursor" (checked at the start) draws the magnified cursor into the live picture once the
// pointer has been over the program's window. Unchecked with a click, the picture around the
// pointer is the bare pattern; checked again with the keys, the cursor is back. The check mark
// follows each time.
TEST_F(MenuItems, ShowCursorPutsTheCursorInThePictureOrLeavesItOut) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    // The whole cursor lies inside the source, away from the window and the screen edges.
    const Point pointer{Screen().Width - 100, Screen().Height - 100};
    MoveTo(OnWindow());
    ExpectCursorDrawn(pointer, window, "cursor-at-start");

    const auto checked = ClickItem(kShowCursor, OnWindow());
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop}));
    MoveTo(pointer);
    const LiveFrame frame = FrameFor(pointer, window);
    ExpectWindowPicture(
        window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(frame, x, y)); }, "without-cursor");
    std::this_thread::sleep_for(kKeptFor);
    ExpectWindowPicture(
        window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(frame, x, y)); }, "still-without-cursor",
        /*wait=*/false);

    const auto unchecked = OpenMenu(OnWindow());
    ASSERT_TRUE(unchecked);
    EXPECT_EQ(unchecked->second.Where(&MenuItemBand::Checked), std::vector<int>{kStayOnTop})
        << SaveForDiagnosis(unchecked->second.Shot, "marks-unchecked");
    for (int i = 0; i <= kShowCursor; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, unchecked->first, i, "down-" + std::to_string(i)));
    Key(XK_Return);
    ExpectMenuClosed(unchecked->first);
    ExpectCursorDrawn(pointer, window, "cursor-again");

    const auto last = LookAtMenu(OnWindow());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop}))
        << SaveForDiagnosis(last->Shot, "marks-checked-again");
}

// "Capture speed (FPS)" > "10" (clicks), then > "60" (keys): the check mark moves from "30" to
// the chosen item each time. The rate itself is not timed here; after "Outside" is chosen again
// (which hands the new period to the frame timer) the live frames still follow the pointer.
TEST_F(MenuItems, CaptureSpeedMovesItsCheckMarkAndFramesGoOnAfterOutside) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();

    const auto speeds = ClickSubmenuItem(kCaptureSpeed, kCaptureSpeedItems, 0, OnWindow());
    ASSERT_TRUE(speeds);
    EXPECT_EQ(speeds->Where(&MenuItemBand::Checked), std::vector<int>{2}) << SaveForDiagnosis(speeds->Shot, "at-30");

    const auto menu = OpenMenu(OnWindow());
    ASSERT_TRUE(menu);
    for (int i = 0; i <= kCaptureSpeed; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, menu->first, i, "down-" + std::to_string(i)));
    const auto submenu = KeyForSubmenu(XK_Right);
    ASSERT_TRUE(submenu) << "Right opened no submenu";
    const MenuPicture at10 = WaitForMenuPicture(*submenu, [](const MenuPicture& m) {
        return static_cast<int>(m.Items.size()) == kCaptureSpeedItems && m.Highlighted() == 0;
    });
    EXPECT_EQ(at10.Where(&MenuItemBand::Checked), std::vector<int>{0}) << SaveForDiagnosis(at10.Shot, "at-10");
    for (int i = 1; i < kCaptureSpeedItems; ++i)
        ASSERT_TRUE(KeyHighlights(XK_Down, *submenu, i, "speed-" + std::to_string(i)));
    Key(XK_Return);
    ExpectMenuClosed(*submenu);
    ExpectMenuClosed(menu->first);

    const auto modes = ClickSubmenuItem(kViewModes, kViewModeItems, kOutside, OnWindow());
    ASSERT_TRUE(modes);
    EXPECT_EQ(modes->Where(&MenuItemBand::Checked), std::vector<int>{kOutside});
    ExpectLiveAt(Corner(), window, 2, "live-at-corner");
    ExpectLiveAt({300, 500}, window, 2, "live-elsewhere");

    const auto at60 = ClickSubmenuItem(kCaptureSpeed, kCaptureSpeedItems, 5, OnWindow());
    ASSERT_TRUE(at60);
    EXPECT_EQ(at60->Where(&MenuItemBand::Checked), std::vector<int>{5}) << SaveForDiagnosis(at60->Shot, "at-60");
}

// The window is moved off the right screen edge and made 250 wide by a right drag; "Zoom Levels"
// > "3x" leaves it 250 wide (a source of 83 columns does not fill it by whole pixels), and "Fix
// Window size" snaps it to 249 x 240 at the same place, where each source pixel is an exact
// 3 x 3 block.
TEST_F(MenuItems, FixWindowSizeSnapsTheWindowToWholePixelsOfTheZoom) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect start = AppWindowRect();
    const Rect moved{start.Left - 400, 200, kWindowSize, kWindowSize};
    Drag({start.Left + 60, 120}, {moved.Left + 60, moved.Top + 120}, Button::Left);
    ExpectWindowArea(moved, "moved");
    const Rect wider{moved.Left, moved.Top, 250, kWindowSize};
    Drag({moved.Right() - 30, moved.Top + 120}, {moved.Right() - 20, moved.Top + 120}, Button::Right);
    ExpectWindowArea(wider, "wider");
    const Point onWindow{moved.Left + 20, moved.Top + 20};

    ASSERT_TRUE(ClickSubmenuItem(kZoomLevels, kZoomItems, 2, onWindow));
    MoveTo(Corner());
    std::this_thread::sleep_for(kKeptFor);
    ExpectWindowArea(wider, "wider-at-3x");

    ASSERT_TRUE(ClickItem(kFixWindowSize, onWindow));
    const Rect fixed{moved.Left, moved.Top, 249, kWindowSize};
    ExpectWindowArea(fixed, "fixed");
    ExpectLiveAt(Corner(), fixed, 3, "fixed-at-3x");
    EXPECT_EQ(BorderFaults(Shot(fixed)), "") << SaveForDiagnosis(Shot(fixed), "fixed-border");
}

// "Stay on top" against another program's window, under the window manager: a plain window
// raised (activated, as a taskbar click does) over the corner leaves the magnifier shown above
// it. Unchecked, the magnifier leaves the topmost band (the other window may then cover it:
// nothing is asserted); checked again from the tray menu, the next raise leaves it on top again.
// The window is neither made anew nor moved. The menu read in between is closed by a click on
// the other program's window.
TEST_F(MenuItems, StayOnTopKeepsTheWindowAboveAnotherProgramsWindow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    // Covers the magnifier and a margin to its left and below it, where it must show.
    const Rect over{window.Left - 100, window.Top, window.Width + 100, window.Height + 100};
    constexpr std::uint32_t kGreen = 0x00FF00;  // never a pattern pixel (their blue is >= 0x80)
    PlainWindow other("Another program", over, kGreen);
    const Point away{200, 600};
    MoveTo(away);

    const auto expectOnTop = [&](std::string_view what) {
        other.Raise();
        std::string fault;
        const bool onTop = WaitUntil([&] {
            const Screenshot shot = Shot(over);
            int greenInside = 0, greenOutside = 0;
            for (int y = 0; y < over.Height; ++y)
                for (int x = 0; x < over.Width; ++x) {
                    const bool inside = window.Contains(Point{over.Left + x, over.Top + y});
                    if (shot.At(x, y) == kGreen)
                        ++(inside ? greenInside : greenOutside);
                }
            fault = std::to_string(greenInside) + " green pixels inside the magnifier, " +
                    std::to_string(greenOutside) + " around it";
            return greenInside == 0 && greenOutside > 0;
        });
        EXPECT_TRUE(onTop) << what << ": " << fault << "; " << SaveForDiagnosis(Shot(), what);
    };
    expectOnTop("on-top-at-start");

    const auto before = ClickItem(kStayOnTop, OnWindow());
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop}));
    // The marks read, the menu is closed by a click elsewhere: on the other program's window.
    const auto off = OpenMenu(OnWindow());
    ASSERT_TRUE(off);
    EXPECT_EQ(off->second.Where(&MenuItemBand::Checked), std::vector<int>{kShowCursor})
        << SaveForDiagnosis(off->second.Shot, "marks-off");
    Click({over.Left + 40, over.Bottom() - 40});
    ExpectMenuClosed(off->first);
    MoveTo(away);
    other.Raise();

    const auto icon = FindTrayIcon();
    ASSERT_TRUE(icon) << "no tray icon: " << SaveForDiagnosis(Shot(), "screen");
    const auto fromTray = ClickItem(kStayOnTop, icon->Area.Centre());
    ASSERT_TRUE(fromTray);
    MoveTo(away);
    expectOnTop("on-top-again");
    const auto on = OpenMenu(OnWindow());
    ASSERT_TRUE(on);
    EXPECT_EQ(on->second.Where(&MenuItemBand::Checked), (std::vector<int>{kShowCursor, kStayOnTop}))
        << SaveForDiagnosis(on->second.Shot, "marks-on");
    Click({over.Left + 40, over.Bottom() - 40});
    ExpectMenuClosed(on->first);

    const auto same = MainWindow(App());
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Id, main_) << "the window was made anew";
    EXPECT_EQ(same->Area, window);
}

// "Hide", chosen with the keys while the window is shown, takes the window off the screen while
// the program runs on; a left click on the tray icon shows it again at its place, live.
TEST_F(MenuItems, HideTakesTheWindowAwayAndTheTrayIconBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const auto icon = FindTrayIcon();
    ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "screen");

    const auto menu = OpenMenu(OnWindow());
    ASSERT_TRUE(menu);
    for (const int i : {kExit, kWww, kAbout, kHideShow})
        ASSERT_TRUE(KeyHighlights(XK_Up, menu->first, i, "up-" + std::to_string(i)));
    Key(XK_Return);
    ExpectMenuClosed(menu->first);
    EXPECT_TRUE(WaitForWindowGone(main_)) << "the window is still shown after \"Hide\"";
    std::this_thread::sleep_for(kKeptFor);
    EXPECT_FALSE(IsWindowViewable(display_, main_)) << "the window came back by itself";
    EXPECT_TRUE(App().IsRunning());

    Click(icon->Area.Centre());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowViewable(display_, main_); }))
        << "a click on the tray icon did not show the window again";
    EXPECT_EQ(WindowArea(display_, main_).value_or(Rect{}), window);
    ExpectLiveAt(Corner(), window, 2, "shown-again");
}

// "WWW" hands the program's web address to the system shell: ShellExecuteW with the verb "open",
// the 30-character address, no parameters, no folder and SW_SHOWNORMAL, as Wine's shell traces
// it. Under Wine the shell starts winebrowser, which finds no browser here and ends; nothing is
// reported (no new window appears), the program runs on and its window still follows the
// pointer, and no process the choice started is left.
TEST_F(MenuItems, WwwHandsTheAddressToTheShellAndNothingIsReported) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(QV_E2E_ARTIFACT_DIR);
    WineTraceFile trace(
        std::string(QV_E2E_ARTIFACT_DIR) + "/" + info->test_suite_name() + "." + info->name() + "-wine-trace.log",
        "-all,trace+exec,err+winebrowser");
    ASSERT_NO_FATAL_FAILURE(Start());
    trace.Restore();
    const Rect window = AppWindowRect();
    const auto processesBefore = PrefixProcessList();
    std::set<::Window> windowsBefore;
    for (const auto& w : ListTitledWindows(display_))
        if (w.Viewable)
            windowsBefore.insert(w.Id);

    const auto menu = ClickItem(kWww, OnWindow());
    ASSERT_TRUE(menu);

    const std::regex call(
        R"re(SHELL_execute mask=\S+ hwnd=(\S+) verb=L"([^"]*)" file=L"([^"]*)" parm=(\S+) dir=(\S+) show=(\S+))re");
    std::smatch found;
    std::string text;
    WaitUntil([&] {
        text = trace.Text();
        return std::regex_search(text, found, call);
    });
    ASSERT_FALSE(found.empty()) << "the shell was not asked to open anything; Wine's trace: " << trace.Path();
    EXPECT_NE(found[1].str(), "0000000000000000") << "no parent window";
    EXPECT_EQ(found[2].str(), "open");
    EXPECT_EQ(found[3].str().size(), 30u) << found[3].str();
    EXPECT_EQ(found[4].str(), "(null)");
    EXPECT_EQ(found[5].str(), "(null)");
    EXPECT_EQ(found[6].str(), "0x00000001") << "not SW_SHOWNORMAL";
    std::cout << "[   seen   ] the shell opened \"" << found[3].str() << "\"\n";

    // Long enough for a message box, of the program or of the shell, to come up.
    std::this_thread::sleep_for(2s);
    for (const auto& w : ListTitledWindows(display_))
        EXPECT_TRUE(!w.Viewable || windowsBefore.count(w.Id) != 0)
            << "a window \"" << w.Title << "\" of pid " << w.Pid << " appeared: " << SaveForDiagnosis(Shot(), "screen");
    EXPECT_TRUE(App().IsRunning());
    ExpectLiveAt(Corner(), window, 2, "live-after-www");
    ExpectLiveAt({300, 500}, window, 2, "live-after-www-elsewhere");

    const auto started = [&] {
        std::map<pid_t, std::string> added;
        for (const auto& [pid, command] : PrefixProcessList())
            if (processesBefore.count(pid) == 0)
                added.emplace(pid, command);
        return added;
    };
    std::map<pid_t, std::string> left;
    const bool noneLeft = WaitUntil([&] {
        left = started();
        return left.empty();
    });
    std::ostringstream names;
    for (const auto& [pid, command] : left) {
        names << pid << " " << command << "; ";
        kill(pid, SIGKILL);
    }
    EXPECT_TRUE(noneLeft) << "processes started by the choice are still running (now killed): " << names.str();
    text = trace.Text();
    const std::size_t browser = text.find("err:winebrowser");
    std::cout << "[   seen   ] "
              << (browser == std::string::npos ? std::string("no word from winebrowser")
                                               : text.substr(browser, text.find('\n', browser) - browser))
              << "\n";
}

// Every "Zoom Levels" item, chosen with clicks one after the other in one run of the program
// (the cursor left out of the picture first, so that even the 20-pixel source of 12x is seen
// whole): the check mark stands on the zoom chosen before, and the window shows the source of
// 240 / z pixels around the pointer, each pixel z times. Where z divides 240 the picture is
// exact; for 7, 9 and 11 the runs of each pixel are z or z + 1 long.
TEST_F(MenuItems, EveryZoomItemMagnifiesByItsFactor) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    // The whole cursor would lie inside the source at every zoom.
    const Point pointer{Screen().Width - 100, Screen().Height - 100};
    ASSERT_TRUE(ClickItem(kShowCursor, OnWindow()));
    MoveTo(pointer);
    const LiveFrame atTwo = FrameFor(pointer, window, 2);
    ExpectWindowPicture(
        window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(atTwo, x, y)); }, "no-cursor");
    ASSERT_FALSE(HasFailure()) << "the cursor is still drawn, so no zoom can be judged";

    int checked = 1;  // "2x"
    for (int zoom = 1; zoom <= kZoomItems; ++zoom) {
        const std::string what = "zoom-" + std::to_string(zoom);
        SCOPED_TRACE(what);
        const auto before = ClickSubmenuItem(kZoomLevels, kZoomItems, zoom - 1, OnWindow());
        ASSERT_TRUE(before);
        EXPECT_EQ(before->Where(&MenuItemBand::Checked), std::vector<int>{checked})
            << SaveForDiagnosis(before->Shot, what + "-marks");
        checked = zoom - 1;
        MoveTo(pointer);
        const LiveFrame frame = FrameFor(pointer, window, zoom);
        if (window.Width % zoom == 0) {
            ExpectWindowPicture(
                window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(frame, x, y)); }, what);
        } else {
            std::string faults;
            WaitUntil([&] {
                faults = ScaleFaults(Shot(window), SourceAroundPointer(frame), zoom);
                return faults.empty();
            });
            EXPECT_EQ(faults, "") << SaveForDiagnosis(Shot(window), what);
        }
        EXPECT_EQ(BorderFaults(Shot(window)), "") << SaveForDiagnosis(Shot(window), what + "-border");
    }
    const auto atEnd = ClickSubmenuItem(kZoomLevels, kZoomItems, 1, OnWindow());
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->Where(&MenuItemBand::Checked), std::vector<int>{kZoomItems - 1})
        << SaveForDiagnosis(atEnd->Shot, "marks-at-end");
    MoveTo(pointer);
    ExpectWindowPicture(
        window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(atTwo, x, y)); }, "zoom-2-again");
}

// The colour items, chosen with clicks one after the other in one run of the program: "Invert"
// turns every pixel to 255 - v in each channel, each other colour keeps its channels of every
// pixel and drops the others; the border stays black and white, and the check mark stands on the
// item chosen before. "None" at the end gives the plain picture back.
TEST_F(MenuItems, EveryColourItemShowsItsEffect) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    const Point pointer = Corner();

    struct ColourCase {
        int Item;
        const char* Caption;
        std::uint32_t Kept;  // 0x00RRGGBB; 0: inverted instead
    };
    constexpr ColourCase kCases[] = {
        {1, "Invert", 0},      {2, "Red", 0xFF0000},    {3, "Green", 0x00FF00},  {4, "Blue", 0x0000FF},
        {5, "Cyan", 0x00FFFF}, {6, "Violet", 0xFF00FF}, {7, "Yellow", 0xFFFF00}, {0, "None", 0xFFFFFF},
    };
    int checked = 0;  // "None"
    for (const ColourCase& c : kCases) {
        SCOPED_TRACE(c.Caption);
        const auto before = ClickSubmenuItem(kColorEffects, kColourItems, c.Item, OnWindow());
        ASSERT_TRUE(before);
        EXPECT_EQ(before->Where(&MenuItemBand::Checked), std::vector<int>{checked})
            << SaveForDiagnosis(before->Shot, std::string(c.Caption) + "-marks");
        checked = c.Item;
        MoveTo(pointer);
        const LiveFrame frame = FrameFor(pointer, window);
        ExpectWindowPicture(
            window,
            [&](int x, int y) {
                const ExpectedPixel plain = ExpectedInnerPixel(frame, x, y);
                return c.Kept == 0 ? Inverted(plain) : Kept(plain, c.Kept);
            },
            c.Caption);
        EXPECT_EQ(BorderFaults(Shot(window)), "") << SaveForDiagnosis(Shot(window), std::string(c.Caption) + "-border");
    }
    const auto atEnd = ClickSubmenuItem(kColorEffects, kColourItems, 0, OnWindow());
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->Where(&MenuItemBand::Checked), std::vector<int>{0})
        << SaveForDiagnosis(atEnd->Shot, "marks-at-end");
}

}  // namespace
}  // namespace e2e

// The program on a desktop of two monitors, as a user with a second monitor works it: the live
// view magnifies around the pointer on whichever monitor it is, kept on that monitor up to its
// edges; the window and the lens go onto the second monitor and work there; hide and show leave
// the window there.
//
// Run by the harness on Xinerama heads (with-display.sh --heads, one ctest per arrangement in
// CMakeLists.txt): the second monitor right of the primary, left of it or above it (negative
// coordinates in Windows), of the same or another size. Everything here is in X coordinates; the
// monitors are read from the X server, so each case holds for every arrangement.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "LiveFrameExpectation.h"
#include "MenuScreen.h"
#include "QuorvindaleE2e.h"

namespace e2e {
namespace {

// A second desktop picture that differs from the pattern in every pixel, never black or white.
std::uint32_t SecondPatternColour(int x, int y) {
    return DesktopPatternColour(x, y) ^ 0xC0u;
}

// Where the second monitor lies against the primary, and the stretch of the edge they share.
struct SharedEdge {
    bool Vertical = false;  // a left or right edge (x constant), else a top or bottom one
    int At = 0;             // its x (vertical) or y, the first pixel of the monitor after it
    int From = 0;           // the shared stretch along it, end exclusive
    int To = 0;
};

std::optional<SharedEdge> EdgeBetween(const Rect& a, const Rect& b) {
    const auto overlap = [](int from1, int to1, int from2, int to2) {
        return std::pair{std::max(from1, from2), std::min(to1, to2)};
    };
    if (a.Right() == b.Left || b.Right() == a.Left) {
        const auto [from, to] = overlap(a.Top, a.Bottom(), b.Top, b.Bottom());
        if (from < to)
            return SharedEdge{true, a.Right() == b.Left ? b.Left : a.Left, from, to};
    }
    if (a.Bottom() == b.Top || b.Bottom() == a.Top) {
        const auto [from, to] = overlap(a.Left, a.Right(), b.Left, b.Right());
        if (from < to)
            return SharedEdge{false, a.Bottom() == b.Top ? b.Top : a.Top, from, to};
    }
    return std::nullopt;
}

class SeveralMonitors : public MenuScreenE2e {
  protected:
    void SetUp() override {
        MenuScreenE2e::SetUp();
        const auto monitors = Monitors();
        ASSERT_GE(monitors.size(), 2u) << "not a desktop of several monitors: run under with-display.sh --heads";
        primary_ = monitors[0];
        second_ = monitors[1];
        const auto edge = EdgeBetween(primary_, second_);
        ASSERT_TRUE(edge) << "the monitors " << primary_ << " and " << second_ << " share no edge";
        edge_ = *edge;
    }

    // A point 20 pixels from the shared edge, in the middle of its stretch, on the monitor m.
    Point NearTheSharedEdge(const Rect& m) const {
        const int along = (edge_.From + edge_.To) / 2;
        const bool after = edge_.Vertical ? m.Left == edge_.At : m.Top == edge_.At;
        const int across = after ? edge_.At + 20 : edge_.At - 21;
        return edge_.Vertical ? Point{across, along} : Point{along, across};
    }

    // Drags the window by its middle so that its middle comes to to; the place it must take.
    // NOTE: a drag that meets a limit on its way (a part of the window where no monitor shows it)
    // holds the window there and goes on from the pointer's new place, so the drags here take
    // paths that meet none: across the shared edge from the middle of one monitor.
    Rect DragMiddleTo(const Rect& window, Point to) {
        const Point grab = window.Centre();
        Drag(grab, to);
        return {window.Left + to.X - grab.X, window.Top + to.Y - grab.Y, window.Width, window.Height};
    }

    void ClickTrayIcon() {
        const auto icon = FindTrayIcon();
        ASSERT_TRUE(icon) << "no icon in Wine's tray: " << SaveForDiagnosis(Shot(), "no-tray-icon");
        Click(icon->Area.Centre());
    }

    Rect primary_;
    Rect second_;
    SharedEdge edge_;
};

// Output of a command run through the shell.
std::string CommandOutput(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    return output;
}

// The test bed itself: Wine reports each X head as a monitor, the first as the primary at 0,0
// and the others moved by the same offset (so Windows coordinates are X coordinates less the
// primary's origin); the desktop pattern covers every head at its own X coordinates; and the
// pointer goes where the tests' input puts it, on every head, to its corners.
TEST_F(SeveralMonitors, EachHeadIsAMonitorForWineAndThePatternAndThePointerReachIt) {
    for (const Rect& head : Monitors()) {
        for (const Point p : {head.Centre(), Point{head.Left, head.Top}, Point{head.Right() - 1, head.Bottom() - 1}}) {
            MoveTo(p);
            EXPECT_EQ(input_.PointerPosition(), p) << "on the head " << head;
        }
    }

    const std::string listing = CommandOutput(std::string("wine ") + QV_MONITOR_PROBE_EXE + " 2>/dev/null");
    std::vector<Rect> reported;
    std::vector<bool> primary;
    const std::regex line(R"(monitor \d+ rect (-?\d+),(-?\d+),(-?\d+),(-?\d+) work \S+ primary (\d))");
    for (std::sregex_iterator m(listing.begin(), listing.end(), line), end; m != end; ++m) {
        const int left = std::stoi((*m)[1]), top = std::stoi((*m)[2]);
        reported.push_back({left, top, std::stoi((*m)[3]) - left, std::stoi((*m)[4]) - top});
        primary.push_back((*m)[5] == "1");
    }
    std::vector<Rect> expected;
    for (const Rect& head : Monitors())
        expected.push_back({head.Left - primary_.Left, head.Top - primary_.Top, head.Width, head.Height});
    EXPECT_EQ(reported.size(), expected.size()) << listing;
    for (std::size_t i = 0; i < std::min(reported.size(), expected.size()); ++i) {
        EXPECT_EQ(reported[i], expected[i]) << "monitor " << i << "\n" << listing;
        EXPECT_EQ(primary[i], i == 0) << "monitor " << i << "\n" << listing;
    }

    for (const Rect& head : Monitors()) {
        const Screenshot shot = Shot(head);
        int wrong = 0;
        for (int y = 0; y < head.Height; ++y)
            for (int x = 0; x < head.Width; ++x)
                wrong += shot.At(x, y) != DesktopPatternColour(head.Left + x, head.Top + y);
        EXPECT_EQ(wrong, 0) << "pixels of the head " << head
                            << " that are not the pattern: " << SaveForDiagnosis(shot, "head");
    }
}

// The live view, its window where it starts (the primary's top-right corner), with the pointer on
// the second monitor: the picture around the pointer there, each pixel of that monitor shown as
// 2 x 2, with the pointer drawn. At the monitor's outer corners the picture ends at its edges;
// close to the edge it shares with the primary the picture is all of the pointer's monitor, on
// either side of that edge.
TEST_F(SeveralMonitors, TheLiveViewMagnifiesThePointersMonitorUpToItsEdges) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_TRUE(primary_.Contains(window)) << window;
    // Under Wine the program can read the cursor once the pointer has been over its window.
    MoveTo(window.Centre());
    std::this_thread::sleep_for(200ms);

    const Point middle = second_.Centre();
    MoveTo(middle);
    ExpectLiveFrame(middle, window, 2, "second-monitor-middle", {}, /*withCursor=*/true);

    const struct {
        const char* Name;
        Point At;
    } corners[] = {{"top-left", {second_.Left, second_.Top}},
                   {"top-right", {second_.Right() - 1, second_.Top}},
                   {"bottom-left", {second_.Left, second_.Bottom() - 1}},
                   {"bottom-right", {second_.Right() - 1, second_.Bottom() - 1}}};
    for (const auto& corner : corners)
        ExpectLiveAt(corner.At, window, 2, std::string("second-monitor-") + corner.Name);

    ExpectLiveAt(NearTheSharedEdge(second_), window, 2, "second-monitor-by-the-shared-edge");
    ExpectLiveAt(NearTheSharedEdge(primary_), window, 2, "primary-by-the-shared-edge");
}

// The window dragged from the middle of the primary across the shared edge: where both monitors
// cover it, it stands across the edge where the drag leaves it; dragged on into the second monitor it stands wholly
// there and magnifies there (its own area black there too), and the primary while the pointer is on it. Dragged past
// the second monitor's outer corner it stays wholly on that monitor, in that corner. Hidden and shown again by the tray
// icon it comes back where it was.
TEST_F(SeveralMonitors, TheWindowDraggedOntoTheSecondMonitorStandsAndMagnifiesThere) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Rect window = AppWindowRect();

    window = DragMiddleTo(window, primary_.Centre());
    ExpectWindowAt(window, "in-the-middle-of-the-primary");
    // Its centre on the middle of the shared stretch.
    const int along = (edge_.From + edge_.To) / 2;
    window = DragMiddleTo(window, edge_.Vertical ? Point{edge_.At, along} : Point{along, edge_.At});
    ExpectWindowAt(window, "across-the-shared-edge");

    window = DragMiddleTo(window, second_.Centre());
    ASSERT_TRUE(second_.Contains(window));
    ExpectWindowAt(window, "on-the-second-monitor");
    ExpectLiveAt({window.Left - 40, window.Top + 100}, window, 2, "overlapping-on-the-second-monitor");
    ExpectLiveAt(primary_.Centre(), window, 2, "primary-while-on-the-second-monitor");

    // The far corner: the one of the second monitor away from the primary.
    const Point far{second_.Centre().X >= primary_.Centre().X ? second_.Right() - 1 : second_.Left,
                    second_.Centre().Y >= primary_.Centre().Y ? second_.Bottom() - 1 : second_.Top};
    const Rect inTheCorner{far.X == second_.Left ? second_.Left : second_.Right() - window.Width,
                           far.Y == second_.Top ? second_.Top : second_.Bottom() - window.Height, window.Width,
                           window.Height};
    DragMiddleTo(window, {far.X + (far.X == second_.Left ? -300 : 300), far.Y + (far.Y == second_.Top ? -300 : 300)});
    ExpectWindowAt(inTheCorner, "past-the-outer-corner");
    window = inTheCorner;
    const Point beside{window.Centre().X + (window.Left == second_.Left ? 200 : -200), window.Centre().Y};
    ExpectLiveAt(beside, window, 2, "beside-the-window-in-the-corner");

    ASSERT_NO_FATAL_FAILURE(ClickTrayIcon());
    EXPECT_TRUE(WaitForWindowGone(main_)) << "the tray icon did not hide the window";
    ASSERT_NO_FATAL_FAILURE(ClickTrayIcon());
    ExpectWindowAt(window, "shown-again-by-the-tray-icon");
    ExpectLiveAt(beside, window, 2, "shown-again-by-the-tray-icon");
}

// The lens view: the lens dragged from the middle of the primary across onto the second monitor magnifies
// what lies under it there, from the frozen picture; after the desktop changed, a double click
// takes a fresh picture there too.
TEST_F(SeveralMonitors, TheLensDraggedOntoTheSecondMonitorMagnifiesWhatLiesUnderIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Rect window = AppWindowRect();
    ASSERT_TRUE(ClickSubmenuItem(kViewModes, kViewModeItems, kInside, OnWindow()));
    ExpectWindowAt(window, "lens-at-start");
    const auto lens = [&](const auto& colourOf) {
        return [&window, colourOf](int x, int y) { return LensPixel(window, 2, x, y, colourOf); };
    };
    ExpectWindowPicture(window, lens(DesktopPatternColour), "lens-at-start");

    window = DragMiddleTo(window, primary_.Centre());
    ExpectWindowAt(window, "lens-in-the-middle-of-the-primary");
    window = DragMiddleTo(window, {second_.Centre().X + 17, second_.Centre().Y - 13});
    ASSERT_TRUE(second_.Contains(window));
    ExpectWindowAt(window, "lens-on-the-second-monitor");
    ExpectWindowPicture(window, lens(DesktopPatternColour), "lens-on-the-second-monitor");
    EXPECT_EQ(BorderFaults(Shot(window)), "") << SaveForDiagnosis(Shot(window), "lens-border");

    PaintRootPicture(display_, SecondPatternColour);
    Click(window.Centre());
    Click(window.Centre());
    ExpectWindowAt(window, "lens-after-double-click");
    ExpectWindowPicture(window, lens(SecondPatternColour), "lens-after-double-click");
}

}  // namespace
}  // namespace e2e

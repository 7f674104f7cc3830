#include "QuorvindaleE2e.h"

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "PrefixProcesses.h"
#include "WindowsVersion.h"

namespace e2e {
namespace {

// A mapped layered window shows black until the program's first picture arrives; the border's
// white dashes alone give more non-black pixels than this.
constexpr int kMinNonBlackPixels = 20;

int CountNonBlack(const Screenshot& shot) {
    return static_cast<int>(
        std::count_if(shot.Pixels().begin(), shot.Pixels().end(), [](std::uint32_t p) { return p != 0; }));
}

}  // namespace

void QuorvindaleE2e::SetUp() {
    PaintDesktopPattern(display_);
    MoveTo(Primary().Centre());
    WindowsVersionOverride::RemoveLeftover(std::string(kExeName));
}

void QuorvindaleE2e::TearDown() {
    for (auto& app : apps_)
        app.Kill();
    KillPrefixProcesses(kExeName);
    std::vector<pid_t> left;
    const bool noneLeft = WaitUntil(
        [&] {
            left = FindPrefixProcesses(kExeName);
            return left.empty();
        },
        std::chrono::seconds(5));
    EXPECT_TRUE(noneLeft) << left.size() << " Quorvindale.exe process(es) of this prefix still running";
}

WineProcess& QuorvindaleE2e::StartApp() {
    apps_.push_back(WineProcess::Start(QV_EXE));
    return apps_.back();
}

void QuorvindaleE2e::StartAppAndWaitForMainWindow() {
    WineProcess& app = StartApp();
    const auto window = WaitForWindow(kMainWindowTitle, app.Pid());
    if (!window && app.IsRunning()) {
        // Running without a window in all that time: Wine or its display did not come up, which
        // says nothing about the program. The test command runs such a test again.
        std::cout << "QV-HARNESS-FAILURE: the program runs, but its window never appeared" << std::endl;
    }
    ASSERT_TRUE(window) << "no window titled \"Quorvindale\" appeared; the program "
                        << (app.IsRunning() ? "is still running" : "has ended");
    const bool showsPicture = WaitUntil([&] {
        const auto area = WindowArea(display_, window->Id);
        return area && Screen().Contains(*area) && CountNonBlack(Shot(*area)) >= kMinNonBlackPixels;
    });
    ASSERT_TRUE(showsPicture) << "the main window at " << window->Area << " stays black";
}

std::optional<TopLevelWindow> QuorvindaleE2e::WaitForWindow(std::string_view title,
                                                            long pid,
                                                            std::chrono::milliseconds timeout) {
    std::optional<TopLevelWindow> found;
    WaitUntil(
        [&] {
            auto windows = FindWindows(display_, title, pid);
            if (!windows.empty())
                found = std::move(windows.front());
            return found.has_value();
        },
        timeout);
    return found;
}

bool QuorvindaleE2e::WaitForWindowGone(::Window window, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return !IsWindowViewable(display_, window); }, timeout);
}

bool QuorvindaleE2e::HasInputFocus(::Window window) const {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_.Get(), &focus, &revert);
    // Wine may give the focus to the window itself or to a window inside it.
    for (::Window w = focus; w != 0 && w != PointerRoot && w != display_.Root();) {
        if (w == window)
            return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_.Get(), w, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

void QuorvindaleE2e::AnswerMessageBox(const TopLevelWindow& box) {
    MoveTo(box.Area.Centre());
    // NOTE: a box that the window manager maps gets the X focus a little later; a key pressed
    // before goes to the window that had it, and the box stays open.
    EXPECT_TRUE(WaitUntil([&] { return HasInputFocus(box.Id); }))
        << "the message box never got the keyboard: " << SaveForDiagnosis(Shot(), "box-without-focus");
    Key(XK_Return);
}

std::optional<TopLevelWindow> QuorvindaleE2e::MainWindow(const WineProcess& app) {
    auto windows = FindWindows(display_, kMainWindowTitle, app.Pid());
    if (windows.empty())
        return std::nullopt;
    return std::move(windows.front());
}

void QuorvindaleE2e::CloseMainWindow(const WineProcess& app) {
    const auto window = MainWindow(app);
    if (!window) {
        ADD_FAILURE() << "the instance has no viewable main window to close";
        return;
    }
    RequestClose(display_, window->Id);
}

Rect QuorvindaleE2e::AppWindowRect() {
    const auto window = MainWindow(App());
    if (!window) {
        ADD_FAILURE() << "the first instance has no viewable main window";
        return {};
    }
    return window->Area;
}

Rect QuorvindaleE2e::MonitorAt(Point p) const {
    const auto monitors = Monitors();
    const auto distance = [p](const Rect& r) {
        const int dx = std::max({r.Left - p.X, 0, p.X - (r.Right() - 1)});
        const int dy = std::max({r.Top - p.Y, 0, p.Y - (r.Bottom() - 1)});
        return dx * dx + dy * dy;
    };
    return *std::min_element(monitors.begin(), monitors.end(),
                             [&](const Rect& a, const Rect& b) { return distance(a) < distance(b); });
}

void QuorvindaleE2e::ExpectWindowAt(const Rect& expected, std::string_view what) {
    Rect actual;
    const bool there = WaitUntil([&] {
        const auto window = MainWindow(App());
        actual = window ? window->Area : Rect{};
        return actual == expected;
    });
    EXPECT_TRUE(there) << what << ": the window is at " << actual << ", expected " << expected
                       << "\n  screen: " << SaveForDiagnosis(Shot(), std::string(what) + "-screen");
}

std::string QuorvindaleE2e::SaveForDiagnosis(const Screenshot& shot, std::string_view what) const {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + "-" + std::string(what) + ".png";
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::create_directories(QV_E2E_ARTIFACT_DIR);
    const std::string path = std::string(QV_E2E_ARTIFACT_DIR) + "/" + name;
    return shot.SavePng(path) ? path : "(could not write " + path + ")";
}

LiveFrame QuorvindaleE2e::FrameFor(Point p, const Rect& window, int zoom, std::optional<Rect> screen) {
    LiveFrame frame{screen.value_or(MonitorAt(p)), p, window, zoom, {}, cursorReach_};
    for (const auto& w : ListTitledWindows(display_))
        if (w.Viewable && w.Area != window)
            frame.Covered.push_back(w.Area);
    return frame;
}

FrameComparison QuorvindaleE2e::ExpectLiveFrame(Point p,
                                                const Rect& window,
                                                int zoom,
                                                std::string_view what,
                                                std::optional<Rect> screen,
                                                bool withCursor) {
    const LiveFrame frame = FrameFor(p, window, zoom, screen);
    std::optional<Screenshot> shot;
    FrameComparison result;
    WaitUntil(
        [&] {
            shot = Shot(window);
            result = CompareInnerPixels(frame, *shot);
            return result.Different == 0 && (!withCursor || result.CursorPixelsDrawn >= kCursorPixels);
        },
        std::chrono::seconds(5));
    const std::string name(what);
    EXPECT_EQ(result.Different, 0) << what << ": pointer at " << p << ", window " << window << ", zoom " << zoom
                                   << ", source " << SourceAroundPointer(frame) << ": " << result.FirstDifferences
                                   << "\n  shown: " << SaveForDiagnosis(*shot, name + "-shown")
                                   << "\n  expected: " << SaveForDiagnosis(*result.Expected, name + "-expected")
                                   << "\n  whole screen: " << SaveForDiagnosis(Shot(), name + "-screen");
    // Too few known pixels would let a wrong picture pass.
    EXPECT_GT(result.Compared, (window.Width - 2) * (window.Height - 2) / 2) << what;
    EXPECT_EQ(BorderFaults(*shot), "") << what << ": " << SaveForDiagnosis(*shot, name + "-border");
    if (withCursor) {
        EXPECT_GE(result.CursorPixelsDrawn, kCursorPixels)
            << what << ": no cursor drawn around the pointer: " << SaveForDiagnosis(*shot, name + "-shown");
    }
    return result;
}

}  // namespace e2e

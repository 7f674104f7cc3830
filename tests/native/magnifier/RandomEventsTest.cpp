// A long seeded run of mouse, wheel, menu and display events through the core, in both views,
// checking after every event what the rules guarantee about zoom, sizes, flags and placement.
//
// The run plays the window code's part the way the program does it: each live move or resize that
// changes the window is followed by its frame (the source placed around the pointer) and a live
// resize by Dragged := true; a lens resize step is followed by Dragged := true; a timer tick in the
// live view places the source around the pointer. The pointer may be anywhere, on or off the
// window and the screen, which is more than a real cursor can do.
//
// What the run does not do, because the program cannot: a menu command (zoom item, "Fix Window
// size", "Inside", "Outside") never runs during a drag. The menu opens on a right release, which
// has ended the drag, or from the tray icon, which the pointer reaches only by leaving the window,
// which ends the drag too (and if the window holds the pointer, the tray gets no press). The run
// ends the drag with a leave before such a command. (Without that restriction a lens resize
// switched to the live view goes on with DownLeft/DownTop that the lens press did not take, and the
// live resize, which tests the screen edge with them, can push the window past the edge.) Wheel
// notches and display changes may come at any time, also during a drag. A display change is
// followed at once by the user showing the window again, which in the live view gives a frame.
//
// The window stays wholly on the screen after every event: a display change cuts a larger window
// to the new screen before it moves it onto it. The source lies in the middle of the window after
// a command that centres it on the window, and on the screen after a live frame or a lens move.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "base/WheelAccumulator.h"
#include "magnifier/DragFlags.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"
#include "magnifier/ZoomAndSize.h"

#ifndef QV_RANDOM_EVENTS
#define QV_RANDOM_EVENTS 1000000
#endif

namespace {

constexpr std::uint64_t kSeed = 0x5157'4F52'5649'4E44ull;

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::int32_t Between(std::int32_t lo, std::int32_t hi) {  // inclusive
        return lo + static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

  private:
    std::uint64_t state_;
};

// How the source was placed last: each rule promises something different about where it lies.
enum class Placement {
    OnWindow,     // CentreSourceOnWindow: no limit, inside the window
    AroundPoint,  // CentreSourceOnPoint: on the screen when it fits
    LensMove,     // the lens move's source limits: on the screen when it fits
};

enum class Event { Move, Press, Release, Leave, DoubleClick, Wheel, Tick, ZoomItem, FixSize, ViewChange, Display };

const char* Name(Event e) {
    switch (e) {
        case Event::Move:
            return "move";
        case Event::Press:
            return "press";
        case Event::Release:
            return "release";
        case Event::Leave:
            return "leave";
        case Event::DoubleClick:
            return "double click";
        case Event::Wheel:
            return "wheel";
        case Event::Tick:
            return "tick";
        case Event::ZoomItem:
            return "zoom item";
        case Event::FixSize:
            return "fix size";
        case Event::ViewChange:
            return "view change";
        case Event::Display:
            return "display change";
    }
    return "?";
}

struct Counts {
    long lensSteps = 0, liveSteps = 0, menus = 0, displayChanges = 0, lensHeldAtEdge = 0;
};

class EventRun {
  public:
    explicit EventRun(std::uint64_t seed) : rng_(seed) {
        SetCreationDefaults(s_, screen_);
        SelectLiveView(s_);
        Frame();  // the first live frame comes with the first showing
    }

    Event Step() {
        const std::int32_t roll = rng_.Between(1, 100);
        if (roll <= 55)
            return Move(), Event::Move;
        if (roll <= 63)
            return Press(), Event::Press;
        if (roll <= 68)
            return Release(), Event::Release;
        if (roll <= 69)
            return MouseLeave(s_), Event::Leave;
        if (roll <= 70)
            return DoubleClick(), Event::DoubleClick;
        if (roll <= 77)
            return Wheel(), Event::Wheel;
        if (roll <= 89)
            return Tick(), Event::Tick;
        if (roll <= 93)
            return MenuCommand([this] {
                       Zoom(rng_.Between(kMinZoom, kMaxZoom));
                       placement_ = Placement::OnWindow;
                   }),
                   Event::ZoomItem;
        if (roll <= 96)
            return MenuCommand([this] {
                       FixWindowSize(s_, screen_);
                       placement_ = Placement::OnWindow;
                   }),
                   Event::FixSize;
        if (roll <= 99)
            return MenuCommand([this] { ChooseView(rng_.Chance(50) ? vmFreezed : vmOutside); }), Event::ViewChange;
        return DisplayChange(), Event::Display;
    }

    // nullptr when every guarantee holds after the last event, else what broke.
    const char* Violation() {
        const MagnifierState& s = s_;
        if (s.ZoomFactor < kMinZoom || s.ZoomFactor > kMaxZoom)
            return "zoom outside 1..12";
        if (s.SourceWidth != s.WindowWidth / s.ZoomFactor || s.SourceHeight != s.WindowHeight / s.ZoomFactor)
            return "source size is not the window size div the zoom";
        if (s.Moving && s.Sizing)
            return "Moving and Sizing both set";
        if (s.WindowWidth < MinimumWindowSize || s.WindowHeight < MinimumWindowSize)
            return "window smaller than 240";
        if (s.WindowLeft < 0 || s.WindowTop < 0 || s.WindowLeft + s.WindowWidth > screen_.Width ||
            s.WindowTop + s.WindowHeight > screen_.Height)
            return "window not wholly on the screen";
        // The live resize tests the screen edge with DownLeft/DownTop: they must be the window's.
        if (s.ViewMode == vmOutside && s.Sizing && (s.DownLeft != s.WindowLeft || s.DownTop != s.WindowTop))
            return "live resize anchors differ from the window position";

        switch (placement_) {
            case Placement::OnWindow:
                // The same room on both sides, an odd pixel going to the right or bottom.
                if (!Centred(s.WindowLeft, s.WindowWidth, s.SourceLeft, s.SourceWidth, 0) ||
                    !Centred(s.WindowTop, s.WindowHeight, s.SourceTop, s.SourceHeight, 0))
                    return "source not in the middle of the window";
                break;
            case Placement::AroundPoint:
            case Placement::LensMove:
                if (!OnScreen(s.SourceLeft, s.SourceWidth, screen_.Width) ||
                    !OnScreen(s.SourceTop, s.SourceHeight, screen_.Height))
                    return "source off the screen";
                break;
        }
        // After a lens move the window is centred on the source, except where it is held at an edge.
        if (s.ViewMode == vmFreezed && placement_ == Placement::LensMove) {
            const bool heldX = s.WindowLeft <= 0 || s.WindowLeft + s.WindowWidth >= screen_.Width;
            const bool heldY = s.WindowTop <= 0 || s.WindowTop + s.WindowHeight >= screen_.Height;
            // Here the odd pixel goes to the left or top.
            if (!heldX && !Centred(s.WindowLeft, s.WindowWidth, s.SourceLeft, s.SourceWidth, 1))
                return "lens window not centred on the source";
            if (!heldY && !Centred(s.WindowTop, s.WindowHeight, s.SourceTop, s.SourceHeight, 1))
                return "lens window not centred on the source";
            if (heldX || heldY)
                ++counts_.lensHeldAtEdge;
        }
        return nullptr;
    }

    const MagnifierState& State() const { return s_; }
    ScreenSize Screen() const { return screen_; }
    const Counts& Count() const { return counts_; }

  private:
    static bool OnScreen(std::int32_t pos, std::int32_t size, std::int32_t screen) {
        return pos >= 0 && pos + size <= screen;
    }
    // Whether inner [innerPos, innerPos + innerSize) lies in the middle of outer along one axis:
    // the room before it is that after it, or (oddBefore) one more, or (!oddBefore) one less.
    static bool Centred(std::int32_t outerPos,
                        std::int32_t outerSize,
                        std::int32_t innerPos,
                        std::int32_t innerSize,
                        std::int32_t oddBefore) {
        const std::int32_t before = innerPos - outerPos;
        const std::int32_t after = outerPos + outerSize - innerPos - innerSize;
        return before >= 0 && after >= 0 && (before == after || before - after == (oddBefore ? 1 : -1));
    }

    void Frame() {
        CentreSourceOnPoint(s_, pointerX_, pointerY_, screen_);
        placement_ = Placement::AroundPoint;
    }

    void Move() {
        if (rng_.Chance(96)) {
            pointerX_ += rng_.Between(-40, 40);
            pointerY_ += rng_.Between(-40, 40);
            if (s_.Sizing) {
                // A slight pull toward the window's middle, so resizes shrink as often as they grow
                // (the 240 limit alone would let sizes drift upward).
                pointerX_ += pointerX_ > s_.WindowLeft + s_.WindowWidth / 2 ? -8 : 8;
                pointerY_ += pointerY_ > s_.WindowTop + s_.WindowHeight / 2 ? -8 : 8;
            }
        } else {
            pointerX_ = rng_.Between(-3000, screen_.Width + 3000);
            pointerY_ = rng_.Between(-3000, screen_.Height + 3000);
        }
        const std::int32_t x = pointerX_ - s_.WindowLeft;
        const std::int32_t y = pointerY_ - s_.WindowTop;
        if (s_.ViewMode == vmOutside) {
            const LiveMoveResult result = LiveMouseMove(s_, x, y, screen_);
            if (result != LiveMoveResult::None) {
                Frame();
                ++counts_.liveSteps;
            }
            if (result == LiveMoveResult::Resized)
                s_.Dragged = true;
            return;
        }
        const auto step = LensMouseMove(s_, x, y, screen_);
        if (!step)
            return;
        ++counts_.lensSteps;
        placement_ = step->Move ? Placement::LensMove : Placement::OnWindow;
        if (!step->Move)
            s_.Dragged = true;
    }

    void PressAt(TMouseButton button) {
        const std::int32_t x = pointerX_ - s_.WindowLeft;
        const std::int32_t y = pointerY_ - s_.WindowTop;
        if (s_.ViewMode == vmOutside)
            LivePress(s_, button, x, y);
        else
            LensPress(s_, button, x, y);
    }

    void Press() {
        if (rng_.Chance(80)) {  // usually over the window
            pointerX_ = s_.WindowLeft + rng_.Between(0, s_.WindowWidth - 1);
            pointerY_ = s_.WindowTop + rng_.Between(0, s_.WindowHeight - 1);
        }
        PressAt(static_cast<TMouseButton>(rng_.Between(0, 2)));
    }

    void Release() {
        if (MouseRelease(s_, static_cast<TMouseButton>(rng_.Between(0, 2))))
            ++counts_.menus;
    }

    // A double click is a press, the double-click handler and a release. The handler hides and shows
    // the window in the lens view (a new capture, rendered where the source is) and does nothing in
    // the live view: neither changes the state.
    void DoubleClick() {
        PressAt(mbLeft);
        MouseRelease(s_, mbLeft);
    }

    void Wheel() {
        static constexpr int kDeltas[] = {120, -120, 60, -60, 240, -240, 30, -30, 360, -360};
        int notches = wheel_.Add(kDeltas[rng_.Between(0, 9)]);
        for (; notches != 0; notches += notches > 0 ? -1 : 1) {
            const auto target = WheelZoomTarget(s_, notches > 0 ? WheelDirection::Up : WheelDirection::Down);
            if (target) {
                Zoom(*target);  // live view: no frame until the next tick
                placement_ = Placement::OnWindow;
            }
        }
    }

    void Tick() {
        if (s_.ViewMode == vmOutside && !s_.Busy)
            Frame();
    }

    template <typename Command>
    void MenuCommand(Command command) {
        if (s_.Moving || s_.Sizing)
            MouseLeave(s_);  // the pointer left the window for the tray icon
        command();
    }

    // The zoom as the chosen view takes it.
    void Zoom(std::int32_t zoom) {
        if (s_.ViewMode == vmFreezed)
            LensZoom(s_, zoom);
        else
            ApplyZoom(s_, zoom);
    }

    void ChooseView(TViewModes mode) {
        if (mode == vmFreezed) {
            SelectLensView(s_);
            placement_ = Placement::OnWindow;
        } else {
            SelectLiveView(s_);  // the source waits for the first tick
        }
    }

    // The window is hidden, kept on the new screen and the view applied again; then shown again (a
    // window that was shown comes back by itself), which in the live view produces a frame at once.
    void DisplayChange() {
        ++counts_.displayChanges;
        // Mostly common desktop sizes, sometimes anything down to 240 x 240.
        if (rng_.Chance(75))
            screen_ = {rng_.Between(800, 4096), rng_.Between(600, 2160)};
        else
            screen_ = {rng_.Between(240, 4096), rng_.Between(240, 2160)};
        KeepWindowOnScreen(s_, screen_);
        ChooseView(s_.ViewMode);
        if (s_.ViewMode == vmOutside)
            Frame();
    }

    SplitMix64 rng_;
    MagnifierState s_;
    ScreenSize screen_{1280, 800};
    WheelAccumulator wheel_;
    Placement placement_ = Placement::OnWindow;
    std::int32_t pointerX_ = 640;
    std::int32_t pointerY_ = 400;
    Counts counts_;
};

std::string Describe(const MagnifierState& s) {
    std::ostringstream os;
    os << "window (" << s.WindowLeft << ", " << s.WindowTop << ", " << s.WindowWidth << ", " << s.WindowHeight
       << ") source (" << s.SourceLeft << ", " << s.SourceTop << ", " << s.SourceWidth << ", " << s.SourceHeight
       << ") zoom " << s.ZoomFactor << " view " << int(s.ViewMode) << " moving " << s.Moving << " sizing " << s.Sizing
       << " down (" << s.DownX << ", " << s.DownY << ", " << s.DownLeft << ", " << s.DownTop << ", " << s.DownWidth
       << ", " << s.DownHeight << ")";
    return os.str();
}

TEST(RandomEvents, EveryGuaranteeHoldsAfterEveryEvent) {
    constexpr long kEvents = QV_RANDOM_EVENTS;
    EventRun run(kSeed);
    ASSERT_EQ(run.Violation(), nullptr) << "after start: " << Describe(run.State());
    long checked = 0;
    for (long i = 0; i < kEvents; ++i) {
        const Event e = run.Step();
        if (const char* broken = run.Violation()) {
            FAIL() << broken << " after event " << i << " (" << Name(e) << "), screen " << run.Screen().Width << "x"
                   << run.Screen().Height << ": " << Describe(run.State());
        }
        ++checked;
    }
    const Counts& c = run.Count();
    std::cout << "random events checked: " << checked << " (lens steps " << c.lensSteps << ", live steps "
              << c.liveSteps << ", menus " << c.menus << ", display changes " << c.displayChanges
              << ", lens held at an edge " << c.lensHeldAtEdge << ")\n";
    EXPECT_EQ(checked, kEvents);
}

}  // namespace

// The desktop as it is now: the virtual screen (the rectangle that holds every monitor, which may
// begin at negative coordinates) and its monitors, each with its rectangle, work area and DPI. All
// of the magnifier's places are in the virtual screen's coordinates. A value: read once per event
// by the caller and passed on, so that every computation of one event sees the same desktop.
// Also the one rule that keeps something where a monitor shows it (KeepOnMonitor, KeepOnDesktop).
#pragma once

#include <cstdint>
#include <vector>

#include "base/DpiScale.h"

struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// (Left, Top, Width, Height) in pixels of the virtual screen.
struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Right() const { return Left + Width; }
    std::int32_t Bottom() const { return Top + Height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The centre of a rectangle, rounded toward its top-left corner for an odd size.
constexpr Point CentreOf(const Rect& r) {
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

struct Monitor {
    Rect Area;
    Rect WorkArea;
    std::int32_t Dpi = kDesignDpi;
    bool Primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

struct Desktop {
    Rect Virtual;
    // Never empty; the primary among them.
    std::vector<Monitor> Monitors;

    // A desktop of one monitor at (0, 0), the primary, at 96 DPI: the one screen of that size.
    Desktop(ScreenSize screen = {});  // NOLINT(google-explicit-constructor): a screen is such a desktop
    Desktop(Rect virtualScreen, std::vector<Monitor> monitors);

    // The primary monitor (the first one when none says it is).
    const Monitor& Primary() const;
    // The monitor that holds the point, or the nearest one to it (the first of equally near ones).
    const Monitor& Near(Point p) const;
    // True when every pixel of the rectangle lies on some monitor (an empty one always does).
    bool Covers(const Rect& r) const;

    friend bool operator==(const Desktop&, const Desktop&) = default;
};

// The virtual screen of these monitors: the smallest rectangle that holds them all (empty for none).
Rect BoundingRect(const std::vector<Monitor>& monitors);

// When the far edge holds something: the live view holds it only past the edge, the lens view
// already on reaching it.
enum class EdgeRule {
    Past,      // start + length > far edge
    AtOrPast,  // start + length >= far edge
};

// The rule per axis: a span [start, start + length) kept within [low, high): first not before low,
// then not past high (which wins for a span longer than the room). Held tells whether a limit
// applied (the far one, under AtOrPast, also when the span just reaches high).
struct KeptSpan {
    std::int32_t Start;
    bool Held;
};
KeptSpan KeepOnAxis(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high, EdgeRule rule);
// Whether the far limit holds a span that ends at `end`.
bool HeldByFarEdge(EdgeRule rule, std::int32_t end, std::int32_t high);

struct KeptRect {
    Rect Place;
    bool HeldX;
    bool HeldY;
};
// The rectangle kept on one monitor's area, per axis.
KeptRect KeepOnMonitor(const Rect& r, const Rect& monitor, EdgeRule rule);
// The rectangle where the desktop shows it: one that the monitors cover wholly stands as it is (so
// a window may stand across the edge two monitors share); any other is kept on the monitor under
// `at` (or the nearest to it). Under AtOrPast a rectangle that reaches a far edge where no monitor
// goes on counts as held there.
KeptRect KeepOnDesktop(const Rect& r, const Desktop& desktop, Point at, EdgeRule rule);
// Whether the rectangle stands as it is under the rule (KeepOnDesktop leaves it).
bool StandsOnDesktop(const Rect& r, const Desktop& desktop, EdgeRule rule);

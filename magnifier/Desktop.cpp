#include "magnifier/Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

Desktop::Desktop(ScreenSize screen)
    : Virtual{0, 0, screen.Width, screen.Height}, Monitors{Monitor{Virtual, Virtual, kDesignDpi, true}} {}

Desktop::Desktop(Rect virtualScreen, std::vector<Monitor> monitors)
    : Virtual(virtualScreen), Monitors(std::move(monitors)) {
    if (Monitors.empty())
        Monitors.push_back(Monitor{Virtual, Virtual, kDesignDpi, true});
}

Rect BoundingRect(const std::vector<Monitor>& monitors) {
    if (monitors.empty())
        return {};
    std::int32_t left = monitors.front().Area.Left, top = monitors.front().Area.Top;
    std::int32_t right = monitors.front().Area.Right(), bottom = monitors.front().Area.Bottom();
    for (const Monitor& m : monitors) {
        left = std::min(left, m.Area.Left);
        top = std::min(top, m.Area.Top);
        right = std::max(right, m.Area.Right());
        bottom = std::max(bottom, m.Area.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

const Monitor& Desktop::Primary() const {
    for (const Monitor& m : Monitors)
        if (m.Primary)
            return m;
    return Monitors.front();
}

namespace {

// How far a point is from a rectangle along one axis (0 inside it).
std::int64_t AxisDistance(std::int32_t v, std::int32_t low, std::int32_t high) {
    if (v < low)
        return static_cast<std::int64_t>(low) - v;
    if (v >= high)
        return static_cast<std::int64_t>(v) - high + 1;
    return 0;
}

bool Holds(const Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.Left && x < r.Right() && y >= r.Top && y < r.Bottom();
}

}  // namespace

const Monitor& Desktop::Near(Point p) const {
    const Monitor* nearest = &Monitors.front();
    std::int64_t best = -1;
    for (const Monitor& m : Monitors) {
        const std::int64_t dx = AxisDistance(p.X, m.Area.Left, m.Area.Right());
        const std::int64_t dy = AxisDistance(p.Y, m.Area.Top, m.Area.Bottom());
        const std::int64_t d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            nearest = &m;
        }
    }
    return *nearest;
}

bool Desktop::Covers(const Rect& r) const {
    if (r.Width <= 0 || r.Height <= 0)
        return true;
    // The rectangle cut at every monitor edge that crosses it: each cell lies wholly on a monitor
    // or wholly off all of them, so one pixel of each cell tells.
    std::vector<std::int32_t> xs{r.Left, r.Right()};
    std::vector<std::int32_t> ys{r.Top, r.Bottom()};
    for (const Monitor& m : Monitors) {
        for (const std::int32_t x : {m.Area.Left, m.Area.Right()})
            if (x > r.Left && x < r.Right())
                xs.push_back(x);
        for (const std::int32_t y : {m.Area.Top, m.Area.Bottom()})
            if (y > r.Top && y < r.Bottom())
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] == xs[i + 1])
            continue;
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j] == ys[j + 1])
                continue;
            const bool shown = std::any_of(Monitors.begin(), Monitors.end(),
                                           [&](const Monitor& m) { return Holds(m.Area, xs[i], ys[j]); });
            if (!shown)
                return false;
        }
    }
    return true;
}

bool HeldByFarEdge(EdgeRule rule, std::int32_t end, std::int32_t high) {
    return rule == EdgeRule::Past ? end > high : end >= high;
}

KeptSpan KeepOnAxis(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high, EdgeRule rule) {
    bool held = false;
    if (start < low) {
        start = low;
        held = true;
    }
    if (HeldByFarEdge(rule, start + length, high)) {
        start = high - length;
        held = true;
    }
    return {start, held};
}

KeptRect KeepOnMonitor(const Rect& r, const Rect& monitor, EdgeRule rule) {
    const KeptSpan x = KeepOnAxis(r.Left, r.Width, monitor.Left, monitor.Right(), rule);
    const KeptSpan y = KeepOnAxis(r.Top, r.Height, monitor.Top, monitor.Bottom(), rule);
    return {{x.Start, y.Start, r.Width, r.Height}, x.Held, y.Held};
}

bool StandsOnDesktop(const Rect& r, const Desktop& desktop, EdgeRule rule) {
    // Under AtOrPast the pixel just beyond the far edges must be shown too.
    const std::int32_t beyond = rule == EdgeRule::AtOrPast ? 1 : 0;
    if (r.Width <= 0 || r.Height <= 0)
        return false;
    return desktop.Covers({r.Left, r.Top, r.Width + beyond, r.Height + beyond});
}

KeptRect KeepOnDesktop(const Rect& r, const Desktop& desktop, Point at, EdgeRule rule) {
    if (StandsOnDesktop(r, desktop, rule))
        return {r, false, false};
    return KeepOnMonitor(r, desktop.Near(at).Area, rule);
}

#include "LiveFrameExpectation.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "DesktopPattern.h"

namespace e2e {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNotKnown = 0xFF00FF;
constexpr std::uint32_t kOutline = 0x404040;
constexpr int kDifferencesListed = 8;

bool OnOutline(const Rect& r, Point p) {
    return r.Contains(p) && (p.X == r.Left || p.X == r.Right() - 1 || p.Y == r.Top || p.Y == r.Bottom() - 1);
}

std::string Hex(std::uint32_t c) {
    std::ostringstream s;
    s << "0x" << std::hex << c;
    return s.str();
}

// Lengths of the runs of equal colour along one side, as (colour, start, length).
struct Run {
    std::uint32_t Colour;
    int Start;
    int Length;
};

std::vector<Run> Runs(const std::vector<std::uint32_t>& side) {
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(side.size()); ++i) {
        if (runs.empty() || runs.back().Colour != side[i])
            runs.push_back({side[i], i, 0});
        ++runs.back().Length;
    }
    return runs;
}

void CheckDashes(const char* name, const std::vector<std::uint32_t>& side, std::ostringstream& faults) {
    const auto runs = Runs(side);
    int judged = 0;
    // The two runs at each end are not judged: a segment may be cut short at its end point, and
    // the next side's segment paints the corner pixel.
    for (std::size_t i = 2; i + 2 < runs.size(); ++i) {
        const Run& r = runs[i];
        ++judged;
        if (r.Length != 3)
            faults << name << ": " << (r.Colour == kWhite ? "dash" : "gap") << " of " << r.Length << " at " << r.Start
                   << " (expected 3); ";
    }
    if (judged == 0)
        faults << name << ": no white dashes; ";
}

}  // namespace

Rect SourceAroundPointer(const LiveFrame& frame) {
    const int width = frame.Window.Width / frame.Zoom;
    const int height = frame.Window.Height / frame.Zoom;
    int left = std::max(frame.Pointer.X - width / 2, frame.Screen.Left);
    int top = std::max(frame.Pointer.Y - height / 2, frame.Screen.Top);
    if (left + width > frame.Screen.Right())
        left = frame.Screen.Right() - width;
    if (top + height > frame.Screen.Bottom())
        top = frame.Screen.Bottom() - height;
    return {left, top, width, height};
}

ExpectedPixel LensPixel(const Rect& window,
                        int zoom,
                        int x,
                        int y,
                        const std::function<std::uint32_t(int, int)>& colourOf) {
    const int width = window.Width / zoom;
    const int height = window.Height / zoom;
    // As much room on each side of the source, an odd pixel to the right or below.
    const int left = window.Left + (window.Width - width) / 2;
    const int top = window.Top + (window.Height - height) / 2;
    return {PixelKind::Colour, colourOf(left + x * width / window.Width, top + y * height / window.Height)};
}

ExpectedPixel ExpectedInnerPixel(const LiveFrame& frame, int x, int y) {
    const Rect source = SourceAroundPointer(frame);
    const Point s{source.Left + x * source.Width / frame.Window.Width,
                  source.Top + y * source.Height / frame.Window.Height};
    ExpectedPixel below;
    if (std::any_of(frame.Covered.begin(), frame.Covered.end(), [&](const Rect& r) { return r.Contains(s); }))
        return {PixelKind::Unknown, 0};
    if (OnOutline(frame.Window, s))
        below = {PixelKind::BlackOrWhite, kBlack};
    else if (frame.Window.Contains(s))
        below = {PixelKind::Colour, kBlack};
    else
        below = {PixelKind::Colour, DesktopPatternColour(s.X, s.Y)};
    if (std::abs(s.X - frame.Pointer.X) < frame.CursorReach && std::abs(s.Y - frame.Pointer.Y) < frame.CursorReach)
        return {below.Kind == PixelKind::Colour ? PixelKind::UnderCursor : PixelKind::Unknown, below.Colour};
    return below;
}

FrameComparison CompareInnerPixels(const LiveFrame& frame, const Screenshot& window) {
    FrameComparison result;
    std::vector<std::uint32_t> expected(window.Pixels().size(), kNotKnown);
    std::ostringstream differences;
    for (int y = 1; y + 1 < window.Height(); ++y) {
        for (int x = 1; x + 1 < window.Width(); ++x) {
            const ExpectedPixel e = ExpectedInnerPixel(frame, x, y);
            const std::uint32_t actual = window.At(x, y);
            bool matches = true;
            switch (e.Kind) {
                case PixelKind::Colour:
                    expected[static_cast<std::size_t>(y) * window.Width() + x] = e.Colour;
                    matches = actual == e.Colour;
                    break;
                case PixelKind::BlackOrWhite:
                    expected[static_cast<std::size_t>(y) * window.Width() + x] = kOutline;
                    matches = actual == kBlack || actual == kWhite;
                    break;
                case PixelKind::UnderCursor:
                    if (actual != e.Colour)
                        ++result.CursorPixelsDrawn;
                    continue;
                case PixelKind::Unknown:
                    continue;
            }
            ++result.Compared;
            if (!matches && result.Different++ < kDifferencesListed) {
                differences << "window pixel (" << x << ", " << y << ") is " << Hex(actual) << ", expected "
                            << (e.Kind == PixelKind::Colour ? Hex(e.Colour) : "black or white") << "; ";
            }
        }
    }
    result.FirstDifferences = differences.str();
    result.Expected.emplace(window.Area(), std::move(expected));
    return result;
}

std::string BorderFaults(const Screenshot& window) {
    const int right = window.Width() - 1;
    const int bottom = window.Height() - 1;
    std::ostringstream faults;
    std::vector<std::uint32_t> top, bottomSide, left, rightSide;
    for (int x = 0; x <= right; ++x) {
        top.push_back(window.At(x, 0));
        bottomSide.push_back(window.At(x, bottom));
    }
    for (int y = 0; y <= bottom; ++y) {
        left.push_back(window.At(0, y));
        rightSide.push_back(window.At(right, y));
    }
    int notBlackOrWhite = 0;
    for (const auto* side : {&top, &bottomSide, &left, &rightSide})
        notBlackOrWhite += static_cast<int>(
            std::count_if(side->begin(), side->end(), [](std::uint32_t c) { return c != kBlack && c != kWhite; }));
    if (notBlackOrWhite > 0)
        faults << notBlackOrWhite << " ring pixels neither black nor white; ";
    if (window.At(right, bottom) != kBlack)
        faults << "bottom-right corner is " << Hex(window.At(right, bottom)) << ", not black; ";
    if (notBlackOrWhite == 0) {
        CheckDashes("top", top, faults);
        CheckDashes("bottom", bottomSide, faults);
        CheckDashes("left", left, faults);
        CheckDashes("right", rightSide, faults);
    }
    return faults.str();
}

ExpectedPixel WithoutCursor(ExpectedPixel e) {
    if (e.Kind == PixelKind::UnderCursor)
        e.Kind = PixelKind::Colour;
    return e;
}

ExpectedPixel Kept(ExpectedPixel e, std::uint32_t kept) {
    if (e.Kind == PixelKind::BlackOrWhite)
        e.Kind = PixelKind::Unknown;
    e.Colour &= kept;
    return e;
}

ExpectedPixel Inverted(ExpectedPixel e) {
    if (e.Kind == PixelKind::Colour)
        e.Colour ^= 0xFFFFFF;
    return e;
}

}  // namespace e2e

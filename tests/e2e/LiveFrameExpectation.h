// What the live view must show over the desktop pattern: the source rectangle around the
// pointer (clamped to the screen), magnified onto the whole window; where the source overlaps
// the magnifier window itself, black with the window's outline; the pointer's cursor drawn in;
// and the picture framed by a black ring with white 3-pixel dashes.
//
// The expectation is worked out here from the rules the user sees, independently of the
// program's own arithmetic.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopPattern.h"
#include "Geometry.h"
#include "Screenshot.h"

namespace e2e {

struct LiveFrame {
    Rect Screen;  // the monitor under the pointer: the source is kept on it
    Point Pointer;
    Rect Window;  // the magnifier window on the screen
    int Zoom = 2;
    std::vector<Rect> Covered;  // other windows that hide the pattern (e.g. Wine's tray)
    // The largest size the cursor is drawn at: an image at most that large with its hot spot
    // inside lies within CursorReach - 1 pixels of the pointer in each direction. 32 at 96 DPI;
    // more on a scaled screen.
    int CursorReach = 32;
};

// The screen rectangle shown: (Window size / Zoom) centred on the pointer, then moved onto the
// pointer's monitor, left/top limit first.
Rect SourceAroundPointer(const LiveFrame& frame);

enum class PixelKind {
    Colour,        // must be exactly Colour
    BlackOrWhite,  // the window's own outline inside the source: black with white dashes
    UnderCursor,   // the cursor may be drawn over it; Colour is what lies below
    Unknown,       // hidden by another window
};

struct ExpectedPixel {
    PixelKind Kind = PixelKind::Unknown;
    std::uint32_t Colour = 0;
};

// Expected colour of window pixel (x, y) (window-relative, inside the border ring). Holds for
// window sizes that are multiples of the zoom, where sharp enlargement repeats each source pixel.
ExpectedPixel ExpectedInnerPixel(const LiveFrame& frame, int x, int y);

// The lens view over a frozen picture of the screen (colourOf: 0x00RRGGBB of screen pixel (x, y)):
// the source, a zoom-th of the window's size centred on the window, magnified onto the whole
// window. Expected colour of window pixel (x, y) inside the border ring.
ExpectedPixel LensPixel(const Rect& window,
                        int zoom,
                        int x,
                        int y,
                        const std::function<std::uint32_t(int, int)>& colourOf = DesktopPatternColour);

struct FrameComparison {
    int Compared = 0;                    // pixels with a known expectation
    int Different = 0;                   // of those, how many differ
    int CursorPixelsDrawn = 0;           // pixels under the cursor that differ from what lies below
    std::string FirstDifferences;        // a few, for the failure message
    std::optional<Screenshot> Expected;  // the expectation as a picture (magenta: not known)
};

// Compares the inner pixels of a picture of the window (Area() = frame.Window).
FrameComparison CompareInnerPixels(const LiveFrame& frame, const Screenshot& window);

// Faults of the border ring of a window picture: every ring pixel black or white, the
// bottom-right corner black, and along each side white dashes of 3 with gaps of 3 (the two runs
// nearest each corner are not judged). Empty when there are none.
std::string BorderFaults(const Screenshot& window);

// The expected pixel with the cursor left out: what lies below it must show.
ExpectedPixel WithoutCursor(ExpectedPixel e);
// A colour effect that keeps the channels of `kept` (0x00RRGGBB) and drops the others. The
// window's own outline is left out: the effect turns its white dashes into the kept channels.
ExpectedPixel Kept(ExpectedPixel e, std::uint32_t kept);
// "Invert": 255 - v in every channel; the outline stays black and white.
ExpectedPixel Inverted(ExpectedPixel e);

}  // namespace e2e

// What drawing the magnifier needs of the platform, and nothing more: the desktop (the virtual
// screen and its monitors) and the surfaces, a context for the whole virtual screen, block copies with the raster
// operations the pictures use, the stretch with its mode and mirroring, the dashed border pen and the lines drawn with
// it, the layered-window update, the cursor, read once as a value and drawn from that value, and the text cursor of
// the program in front. The renderer and the
// views draw only through this interface; Win32SurfaceOps is the real one, and tests put a double of their own in its
// place (a screen of another size, a cursor that cannot be read, monitors that come and go, surfaces they can look
// into).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "classlib/Bitmap.h"
#include "classlib/Handles.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/RenderPlan.h"

enum class RasterOp : DWORD {
    Copy = SRCCOPY,
    CaptureCopy = SRCCOPY | CAPTUREBLT,  // from the screen, layered windows included
    InvertCopy = NOTSRCCOPY,
    MergeCopy = MERGECOPY,  // source AND the target's selected brush
    Blackness = BLACKNESS,  // no source
};

// A line from From, up to and not including To.
struct LineSegment {
    POINT From;
    POINT To;
};

// One reading of the cursor: where it is and, when the reading had it, which cursor shows there.
struct CursorSample {
    POINT Position{};
    // False when only the position could be read: the drawing then asks for the cursor itself.
    bool HasCursor = false;
    bool Showing = false;
    HCURSOR Cursor = nullptr;
};

// The four surfaces the pictures are made on: the picture of the desktop (the virtual screen's
// size, its top-left pixel the virtual screen's), and at the window's size (or larger) a scratch
// area for the lens view's refresh, the stretched source before its colour effect and the
// window's picture.
struct Surfaces {
    std::unique_ptr<TBitmap> Snapshot;
    std::unique_ptr<TBitmap> Scratch;
    std::unique_ptr<TBitmap> Stretched;
    std::unique_ptr<TBitmap> Output;
};

struct SurfaceSizes {
    // Empty: no Snapshot is made (the window's surfaces alone made again).
    ScreenSize Desktop;
    ScreenSize Window;
};

class SurfaceOps {
  public:
    virtual ~SurfaceOps() = default;

    // The desktop as it is now: the virtual screen and its monitors.
    virtual Desktop CurrentDesktop() = 0;
    // The display settings changed: the next CurrentDesktop reads the desktop afresh.
    virtual void ScreenChanged() {}
    // Snapshot at sizes.Desktop (unless empty), the other three at sizes.Window, 32 bits a pixel:
    // all of those asked for, or an exception and none.
    virtual Surfaces MakeSurfaces(SurfaceSizes sizes) = 0;
    // A context for the whole virtual screen in its coordinates; released when the owner ends.
    virtual WindowDc ScreenContext() = 0;

    // Copies `target` (a rectangle of dst) from src at (sourceX, sourceY); src is ignored for
    // Blackness. Results are not tested.
    virtual void Blit(HDC dst, const Rect& target, HDC src, int sourceX, int sourceY, RasterOp op) = 0;
    // Sets the stretch mode of a context: HALFTONE for kStretchHalftone, pixel replication for
    // anything else.
    virtual void SetStretchMode(HDC dc, std::int32_t stretchMode) = 0;
    // Stretches the source extents (negative extents mirror) over (0, 0, width, height) of dst.
    virtual void Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) = 0;

    // The border's pen: cosmetic, white, 3 pixels drawn and 3 left out.
    virtual UniquePen MakeBorderPen() = 0;
    // Draws the segments in order with the pen selected for their duration only, the gaps of the
    // dashes left as they were.
    virtual void DrawLines(HDC dc, HPEN pen, std::span<const LineSegment> segments) = 0;

    // Shows the top-left size of source in the layered window, opaque; moves the window to
    // *position when one is given. False when the update failed.
    virtual bool UpdateLayered(HWND window, const POINT* position, SIZE size, HDC source) = 0;

    // The cursor's position and shape; empty when not even the position can be read (another
    // desktop is active).
    virtual std::optional<CursorSample> ReadCursor() = 0;
    // The text cursor (caret) of the program in front, else its focused control, on the screen; empty
    // when none is known.
    virtual std::optional<Rect> ReadTextCursor() { return std::nullopt; }
    // Draws the cursor of the sample, if it shows, with its hot spot at the sample's position; a
    // cursor that is hidden or whose information cannot be read is left out.
    virtual void DrawCursor(HDC dc, const CursorSample& cursor) = 0;
};

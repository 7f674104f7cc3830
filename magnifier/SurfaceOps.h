// What drawing the magnifier needs of the platform, and nothing more: the screen's size, a
// context for the whole screen, block copies with the four raster operations the pictures use,
// the stretch with its mode and mirroring, the dashed border pen and the lines drawn with it, the
// layered-window update, and the cursor. The renderer draws only through this interface and the
// class layer's bitmaps; Win32SurfaceOps (SurfaceOps_win.cpp) is the real one, and tests put a
// double of their own in its place (a screen of another size, a cursor that cannot be read).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "classlib/Handles.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/ReadingCache.h"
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

class SurfaceOps {
  public:
    virtual ~SurfaceOps() = default;

    // The primary screen's current size.
    virtual ScreenSize CurrentScreenSize() = 0;
    // The display settings changed: the next CurrentScreenSize reads the size afresh.
    virtual void ScreenChanged() {}
    // A context for the whole screen in screen coordinates; released when the owner ends.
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

    // The cursor's screen position; false when it cannot be read (another desktop is active).
    virtual bool CursorPosition(POINT& position) = 0;
    // Draws the cursor, if it shows, with its hot spot at (x, y); a cursor that is hidden or whose
    // information cannot be read is left out.
    virtual void DrawCursor(HDC dc, int x, int y) = 0;
};

// The real operations, over user32 and gdi32. A live frame asks for the cursor's position and then
// draws the cursor at it: both come from one GetCursorInfo, each query being a round trip to the
// window server (under Wine to wineserver and the X server), so the cursor is read once a frame.
//
// The screen's size and a cursor's hot spot cost as much again and change far more rarely: a
// reading of either is used for a quarter of a second (the hot spot only for the same cursor),
// and the size is read afresh as soon as the display settings change.
class Win32SurfaceOps : public SurfaceOps {
  public:
    ScreenSize CurrentScreenSize() override;
    void ScreenChanged() override;
    WindowDc ScreenContext() override;
    void Blit(HDC dst, const Rect& target, HDC src, int sourceX, int sourceY, RasterOp op) override;
    void SetStretchMode(HDC dc, std::int32_t stretchMode) override;
    void Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) override;
    UniquePen MakeBorderPen() override;
    void DrawLines(HDC dc, HPEN pen, std::span<const LineSegment> segments) override;
    bool UpdateLayered(HWND window, const POINT* position, SIZE size, HDC source) override;
    // Keeps what it read for the DrawCursor that follows.
    bool CursorPosition(POINT& position) override;
    // Uses the reading of the CursorPosition just before when it is for this point, once, and
    // reads the cursor afresh otherwise. Over this thread's own window it draws the cursor this
    // thread set when the reported one cannot be drawn.
    void DrawCursor(HDC dc, int x, int y) override;

  private:
    // GetCursorInfo's result, kept from CursorPosition for at most one DrawCursor soon after.
    struct CursorReading {
        CURSORINFO Info{};
        ULONGLONG Tick = 0;
    };
    // The hot spot of a cursor (kept for a while), nullopt when its information cannot be read.
    std::optional<POINT> HotSpot(HCURSOR cursor, ULONGLONG now);

    std::optional<CursorReading> lastReading_;
    // The last cursor reported whose information could not be read (another process's), so that
    // it is not asked for again in every frame.
    HCURSOR unreadableCursor_ = nullptr;
    ReadingCache<int, ScreenSize> screenSize_{250};
    ReadingCache<HCURSOR, POINT> hotSpot_{250};
};

// The real surface operations, over user32 and gdi32. Every query of the platform is a round trip
// to the window server (under Wine to wineserver and the X server), so what changes rarely is kept
// for a while: the desktop (the virtual screen and its monitors) for a quarter of a second (read
// afresh as soon as the display settings change), a cursor's hot spot and size for a quarter of a second and only for
// the same cursor, and the last cursor whose information could not be read, so that it is not asked for again in every
// frame. The cursor itself is read once a frame, by ReadCursor, and handed to DrawCursor as a value;
// the text cursor is watched for the program's life (TextCursorWatch).
#pragma once

#include "classlib/WineDetection.h"
#include "magnifier/ReadingCache.h"
#include "magnifier/SurfaceOps_win.h"
#include "magnifier/TextCursorWatch_win.h"

class Win32SurfaceOps : public SurfaceOps {
  public:
    Desktop CurrentDesktop() override;
    void ScreenChanged() override;
    Surfaces MakeSurfaces(SurfaceSizes sizes) override;
    WindowDc ScreenContext() override;
    void Blit(HDC dst, const Rect& target, HDC src, int sourceX, int sourceY, RasterOp op) override;
    void SetStretchMode(HDC dc, std::int32_t stretchMode) override;
    void Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) override;
    UniquePen MakeBorderPen() override;
    void DrawLines(HDC dc, HPEN pen, std::span<const LineSegment> segments) override;
    bool UpdateLayered(HWND window, const POINT* position, SIZE size, HDC source) override;
    std::optional<CursorSample> ReadCursor() override;
    std::optional<Rect> ReadTextCursor() override { return textCursor_.Place(); }
    // Over this thread's own window it draws the cursor this thread set when the reported one
    // cannot be drawn.
    void DrawCursor(HDC dc, const CursorSample& cursor) override;

  private:
    // What drawing a cursor at its own size needs: its hot spot and its width and height.
    struct CursorShape {
        POINT HotSpot;
        SIZE Size;
    };
    // The shape of a cursor (kept for a while), nullopt when its information cannot be read.
    std::optional<CursorShape> Shape(HCURSOR cursor, ULONGLONG now);

    HCURSOR unreadableCursor_ = nullptr;
    // The standard arrow, drawn where the cursor cannot be known; shared, never destroyed.
    HCURSOR arrow_ = ::LoadCursorW(nullptr, IDC_ARROW);
    ReadingCache<int, Desktop> desktop_{250};
    ReadingCache<HCURSOR, CursorShape> shape_{250};
    // NOTE: Wine 8 reports no move of another program's caret to an event hook: there the place is
    // read after keys and focus changes, and slowly otherwise (docs/platform-notes.md); Windows
    // reports each move.
    TextCursorWatch textCursor_{!classlib::RunningUnderWine()};
};

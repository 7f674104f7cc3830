#include "magnifier/Win32SurfaceOps_win.h"

#include <vector>

#include "classlib/Dpi.h"
#include "magnifier/BorderPen_win.h"

namespace {

Rect RectOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back({RectOf(info.rcMonitor), RectOf(info.rcWork),
                                                                  MonitorDpi(monitor),
                                                                  (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

}  // namespace

// NOTE: "The bounding rectangle of all the monitors is the virtual screen"; its top-left corner
// (SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN) may be negative, as may a monitor's coordinates; the
// primary monitor's top-left is (0, 0) ("The Virtual Screen", "Multiple Display Monitors
// Functions": EnumDisplayMonitors, GetMonitorInfo; "GetDpiForMonitor function"). Every monitor
// is asked for at once, so a reading is one desktop, also in the frame after a change. The virtual
// screen is taken as the monitors' bounding rectangle, not asked for with four more metrics: under
// Wine each of those costs three requests to wineserver, as each monitor's information does, and
// the desktop is read four times a second.
Desktop Win32SurfaceOps::CurrentDesktop() {
    const auto read = [] {
        std::vector<Monitor> monitors;
        EnumDisplayMonitors(/* hdc */ nullptr, /* lprcClip */ nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
        if (!monitors.empty()) {
            const Rect virtualScreen = BoundingRect(monitors);
            return std::optional<Desktop>(Desktop(virtualScreen, std::move(monitors)));
        }
        const Rect virtualScreen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                 GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        return std::optional<Desktop>(Desktop(virtualScreen, {}));
    };
    return *desktop_.Get(0, GetTickCount64(), read);
}

void Win32SurfaceOps::ScreenChanged() {
    desktop_.Forget();
}

Surfaces Win32SurfaceOps::MakeSurfaces(SurfaceSizes sizes) {
    // When one cannot be made, those made before it are freed again as the exception leaves.
    const auto make = [](ScreenSize size) {
        auto surface = std::make_unique<TBitmap>();
        surface->SetSize(size.Width, size.Height);
        return surface;
    };
    Surfaces made;
    if (sizes.Desktop.Width > 0 && sizes.Desktop.Height > 0)
        made.Snapshot = make(sizes.Desktop);
    made.Scratch = make(sizes.Window);
    made.Stretched = make(sizes.Window);
    made.Output = make(sizes.Window);
    return made;
}

// GetDC(NULL) is one request to the window server under Wine; the desktop window's own context
// costs a second one (its class style). With several monitors it covers the whole virtual screen,
// in its coordinates ("GetDC function": "If this value is NULL, GetDC retrieves the DC for the
// entire screen").
WindowDc Win32SurfaceOps::ScreenContext() {
    return WindowDc(nullptr);
}

void Win32SurfaceOps::Blit(HDC dst, const Rect& target, HDC src, int sourceX, int sourceY, RasterOp op) {
    BitBlt(dst, target.Left, target.Top, target.Width, target.Height, op == RasterOp::Blackness ? nullptr : src,
           sourceX, sourceY, static_cast<DWORD>(op));
}

// NOTE: SetStretchBltMode(dc, 0) is rejected and the DC keeps its mode, and our surfaces keep
// their DCs between renders, so a DC once set to HALFTONE would stay smooth. Sharp rendering
// therefore sets pixel replication explicitly.
void Win32SurfaceOps::SetStretchMode(HDC dc, std::int32_t stretchMode) {
    if (stretchMode == kStretchHalftone) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
    }
}

void Win32SurfaceOps::Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) {
    StretchBlt(dst, 0, 0, width, height, src, source.X, source.Y, source.Width, source.Height, SRCCOPY);
}

UniquePen Win32SurfaceOps::MakeBorderPen() {
    return ::MakeBorderPen();
}

void Win32SurfaceOps::DrawLines(HDC dc, HPEN pen, std::span<const LineSegment> segments) {
    // NOTE: in OPAQUE mode the gaps of a styled line are filled with the background colour.
    const int oldBkMode = SetBkMode(dc, TRANSPARENT);
    {
        SelectScope selected(dc, pen);
        for (const LineSegment& segment : segments) {
            MoveToEx(dc, segment.From.x, segment.From.y, nullptr);
            LineTo(dc, segment.To.x, segment.To.y);
        }
    }
    SetBkMode(dc, oldBkMode);
}

bool Win32SurfaceOps::UpdateLayered(HWND window, const POINT* position, SIZE size, HDC source) {
    POINT origin{0, 0};
    POINT where = position ? *position : POINT{};
    return UpdateLayeredWindow(window, /* hdcDst */ nullptr, position ? &where : nullptr, &size, source, &origin,
                               /* crKey */ 0, /* pblend */ nullptr, ULW_OPAQUE) != FALSE;
}

namespace {
// The cursor that this thread set for its window under the point (WM_SETCURSOR); null when the
// window there is not one of this thread's.
HCURSOR OwnCursorAt(POINT point) {
    const HWND under = WindowFromPoint(point);
    if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId())
        return nullptr;
    return GetCursor();
}
}  // namespace

std::optional<CursorSample> Win32SurfaceOps::ReadCursor() {
    CURSORINFO info{};
    info.cbSize = sizeof(CURSORINFO);
    if (GetCursorInfo(&info))
        return CursorSample{info.ptScreenPos, true, info.flags == CURSOR_SHOWING, info.hCursor};
    POINT position{};
    if (!GetCursorPos(&position))
        return std::nullopt;
    return CursorSample{position};
}

void Win32SurfaceOps::DrawCursor(HDC dc, const CursorSample& sample) {
    CursorSample read = sample;
    if (!read.HasCursor) {
        CURSORINFO info{};
        info.cbSize = sizeof(CURSORINFO);
        if (!GetCursorInfo(&info))
            return;
        read.Showing = info.flags == CURSOR_SHOWING;
        read.Cursor = info.hCursor;
    }
    if (!read.Showing)
        return;
    const ULONGLONG now = GetTickCount64();
    // NOTE: under Wine GetCursorInfo reports the cursor of the foreground window's thread, not the
    // one on the screen. Once another program has had the focus (another X client, or a message
    // box of another process, under openbox), it reports CURSOR_SHOWING with no handle or with the
    // other process's cursor, whose information this process cannot read (GetIconInfo fails), also
    // while the pointer is over our own window, until one of our windows is clicked. Windows
    // reports the cursor on the screen whoever has the focus. Over our own window that cursor is
    // the one this thread set for it, which GetCursor reads; over another program's window it
    // cannot be known here, and the standard arrow stands in for it: a pointer of the wrong shape
    // still shows where it is, which a magnified picture without one does not.
    HCURSOR cursor = read.Cursor == unreadableCursor_ ? nullptr : read.Cursor;
    std::optional<CursorShape> shape = cursor ? Shape(cursor, now) : std::nullopt;
    if (!shape) {
        if (cursor)
            unreadableCursor_ = cursor;
        cursor = OwnCursorAt(read.Position);
        shape = cursor ? Shape(cursor, now) : std::nullopt;
    }
    if (!shape) {
        cursor = arrow_;
        shape = cursor ? Shape(cursor, now) : std::nullopt;
    }
    if (!shape)
        return;
    // NOTE: DrawIcon draws at the system's icon size (SM_CXICON), whatever the cursor's own size
    // ("DrawIcon function", Windows documentation): a pointer enlarged in the system's settings or
    // made for a high-DPI screen (48, 64 pixels) would come out shrunk, and its hot spot, read
    // from the real bitmap, would not be at the pointer. DrawIconEx with the width and height
    // given draws it as it is ("DrawIconEx function").
    DrawIconEx(dc, read.Position.x - shape->HotSpot.x, read.Position.y - shape->HotSpot.y, cursor, shape->Size.cx,
               shape->Size.cy, /* istepIfAniCur */ 0, /* hbrFlickerFreeDraw */ nullptr, DI_NORMAL);
}

std::optional<Win32SurfaceOps::CursorShape> Win32SurfaceOps::Shape(HCURSOR cursor, ULONGLONG now) {
    return shape_.Get(cursor, now, [&]() -> std::optional<CursorShape> {
        ICONINFO icon{};
        if (!GetIconInfo(cursor, &icon))
            return std::nullopt;
        // Both bitmaps belong to us now, and are given back at once; a monochrome cursor has no
        // colour bitmap.
        UniqueBitmap color(icon.hbmColor);
        UniqueBitmap mask(icon.hbmMask);
        // A colour cursor's bitmaps both have its size; a monochrome cursor's mask holds the AND
        // mask above the XOR mask, twice its height ("ICONINFO structure", Windows documentation).
        BITMAP bitmap{};
        if (!GetObjectW(color ? color.get() : mask.get(), sizeof(bitmap), &bitmap))
            return std::nullopt;
        const SIZE size{bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};
        return CursorShape{POINT{static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)}, size};
    });
}

/*
 * Times nothing itself: it sets up two screen-sized bitmaps and a layered window once, so that a
 * frame is just three system calls. Pixels go from the screen to capture_, are stretched into
 * output_, and reach the window from there. SetSmooth changes a mode kept in the output DC, so it
 * holds for later frames until called again. Place and Present show whatever output_ holds at that
 * moment, without a new capture.
 */
#include "PlatformFloor.h"

namespace {

LRESULT CALLBACK FloorWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr wchar_t kFloorClass[] = L"QuorvindaleBenchFloor";

}  // namespace

PlatformFloor::PlatformFloor(ScreenSize screen)
    : screen_(screen), capture_(MakeSurface(screen)), output_(MakeSurface(screen)), screenDc_(nullptr) {
    // A function-local static runs its initializer once per process, so further instances reuse
    // the registered class.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = FloorWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kFloorClass;
        return RegisterClassW(&wc);
    }();
    (void)atom;
    window_.reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kFloorClass,
                                  L"floor", WS_POPUP, 0, 0, 240, 240, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    // Starts just past the bottom-right corner: on a 1920 x 1080 screen the window's top-left is
    // at (1920, 1080). A layered window shows nothing until it is given content, which this call
    // does.
    Place({screen.Width, screen.Height, 240, 240});
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
}

PlatformFloor::~PlatformFloor() = default;

PlatformFloor::Surface PlatformFloor::MakeSurface(ScreenSize size) {
    Surface surface;
    surface.Dc.reset(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.Width;
    // A negative height makes the rows run top-down.
    info.bmiHeader.biHeight = -size.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    surface.Bitmap.reset(CreateDIBSection(surface.Dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Members are destroyed in reverse order, so Selection goes before the bitmap and the DC it
    // refers to.
    surface.Selection = SelectScope(surface.Dc.get(), surface.Bitmap.get());
    return surface;
}

void PlatformFloor::Place(const Rect& window) {
    POINT position{window.Left, window.Top};
    SIZE size{window.Width, window.Height};
    POINT origin{0, 0};
    UpdateLayeredWindow(window_.get(), nullptr, &position, &size, output_.Dc.get(), &origin, 0, nullptr, ULW_OPAQUE);
    // Only restacks: the zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(window_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PlatformFloor::Park() {
    // NOTE: one pixel stays on the screen. Wine treats a popup that covers the whole screen as
    // managed, and without a window manager moving it wholly off the screen waits 2 s.
    SetWindowPos(window_.get(), nullptr, screen_.Width - 1, screen_.Height - 1, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlatformFloor::SetSmooth(bool smooth) {
    if (smooth) {
        SetStretchBltMode(output_.Dc.get(), HALFTONE);
        SetBrushOrgEx(output_.Dc.get(), 0, 0, nullptr);
    } else {
        SetStretchBltMode(output_.Dc.get(), COLORONCOLOR);
    }
}

void PlatformFloor::Frame(const Rect& capture, const Rect& source, int width, int height, const POINT* position) {
    // Equal source and target coordinates let `source` stay in screen coordinates. It must lie
    // within `capture`, or the stretch picks up pixels left by earlier frames.
    BitBlt(capture_.Dc.get(), capture.Left, capture.Top, capture.Width, capture.Height, screenDc_.get(), capture.Left,
           capture.Top, SRCCOPY | CAPTUREBLT);
    StretchBlt(output_.Dc.get(), 0, 0, width, height, capture_.Dc.get(), source.Left, source.Top, source.Width,
               source.Height, SRCCOPY);
    Present(width, height, position);
}

void PlatformFloor::Present(int width, int height, const POINT* position) {
    SIZE size{width, height};
    POINT origin{0, 0};
    UpdateLayeredWindow(window_.get(), /* hdcDst */ nullptr, const_cast<POINT*>(position), &size, output_.Dc.get(),
                        &origin, /* crKey */ 0, /* pblend */ nullptr, ULW_OPAQUE);
}

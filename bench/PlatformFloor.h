// The platform floor of a frame: the bare calls that no frame of the magnifier can do without,
// made on objects of our own with nothing around them. A screen capture of a rectangle into a
// screen-sized 32-bpp DIB section (the screen DC is taken once and kept), one StretchBlt of the
// source rectangle to the window's size into a second DIB section, and one UpdateLayeredWindow
// of that size on a layered window of our own. The frame benchmark divides its figures by these.
// The window is shown from construction on; it is parked off the screen while it is not measured.
// NOTE: the magnifier's window is covered, not moved, while the floor is measured: under Wine
// without a window manager, moving an activated (hence managed) window off the screen and back
// waits 400 ms to 2 s.
#pragma once

#include <windows.h>

#include "classlib/Handles.h"
#include "magnifier/MagnifierState.h"

class PlatformFloor {
  public:
    explicit PlatformFloor(ScreenSize screen);
    ~PlatformFloor();
    PlatformFloor(const PlatformFloor&) = delete;
    PlatformFloor& operator=(const PlatformFloor&) = delete;

    // Our layered window at the rectangle (position and size), showing the last output, above all
    // other windows (the magnifier's window, left idle beneath it, included).
    void Place(const Rect& window);
    // Moves it off the screen but for its top-left pixel, keeping its size, so that it costs the
    // display nothing.
    void Park();
    // HALFTONE (with the brush origin reset) or COLORONCOLOR on the stretch target, set once.
    void SetSmooth(bool smooth);

    // One frame: `capture` of the screen into the capture surface at the same coordinates, the
    // `source` rectangle of it stretched over (0, 0, width, height) of the output surface, and the
    // output shown in the window at that size, moved to *position when it is given.
    void Frame(const Rect& capture, const Rect& source, int width, int height, const POINT* position);
    // The last step of a frame alone: the output shown at that size, moved when position is given.
    void Present(int width, int height, const POINT* position);

  private:
    struct Surface {
        UniqueDc Dc;
        UniqueBitmap Bitmap;
        SelectScope Selection;
    };
    static Surface MakeSurface(ScreenSize size);

    ScreenSize screen_;
    Surface capture_;
    Surface output_;
    UniqueWindow window_;
    WindowDc screenDc_;
};

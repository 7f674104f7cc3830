// The magnifier's front door: it owns the working state, the renderer and the two views, and takes
// every event the window passes on: the frame timer's tick, the mouse (press, move, release, leave,
// double click, wheel), the choice of view and zoom, "Fix Window size",
// changes of the display and of the window's visibility, and the commands that change how the
// picture is made. What differs between the views it hands to the chosen one through View, without
// asking which it is, with what the event needs of the platform and the window read once
// (FrameInput). Others read the state and never write it. The window it shows in is reached only
// through MagnifierWindow, the platform only through SurfaceOps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/MouseButton.h"
#include "magnifier/DragFlags.h"
#include "magnifier/LensView_win.h"
#include "magnifier/LiveView_win.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/SurfaceOps_win.h"
#include "magnifier/View_win.h"
#include "magnifier/ZoomAndSize.h"

class Magnifier {
  public:
    // Both must outlive the magnifier.
    Magnifier(SurfaceOps& ops, MagnifierWindow& window);
    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

    const MagnifierState& State() const { return state_; }

    // The window was made on a screen of that DPI: the border pen, the start-up values for this
    // screen (the window's size scaled to the DPI), the window to present to. The surfaces follow
    // with StartMagnifying.
    void Create(HWND window, std::int32_t dpi = kDesignDpi);
    // The window is going: the pen and the surfaces are freed, the timer stopped.
    void Destroy();
    void StartMagnifying();

    // The window was shown (a fresh picture of the screen, then the view's picture) or hidden.
    void Shown();
    void Hidden();

    void SelectView(TViewModes view);
    // The frame timer's tick, in the live view.
    void Tick();
    // A press in window-client coordinates; true when the chosen view took it (the lens view meets
    // a screen that changed its size instead).
    bool Press(TMouseButton button, std::int32_t x, std::int32_t y);
    // A move with the buttons it reports held; false when it ended a drag whose button is no longer
    // held, as its release would have (DragFlags.h).
    bool Move(std::int32_t x, std::int32_t y, HeldButtons held);
    // A release of any button ends a drag; the screen point where the popup menu opens, when the
    // release opens it (the right button, no resize since the press).
    std::optional<POINT> Release(TMouseButton button, std::int32_t x, std::int32_t y);
    void Leave();
    // A fresh picture in the lens view; nothing in the live view.
    void DoubleClick();
    // A wheel notch: the zoom one step on; the lens is drawn again at once, the live view's next
    // frame shows it.
    void Wheel(WheelDirection direction);

    // The zoom (1..12), drawn at once.
    void Zoom(std::int32_t zoom);
    void FixWindowSize();
    // WM_DISPLAYCHANGE: everything made again for the new desktop, with the window hidden
    // meanwhile; a window that was shown is shown again where it is kept (its monitor gone: wholly
    // on the nearest one).
    void DisplayChanged();
    // WM_DPICHANGED: the minimum size for the new DPI, the window at the rectangle the platform
    // suggests (kept on that rectangle's monitor, not under the minimum), drawn there at once,
    // rendered once.
    void DpiChanged(std::int32_t dpi, Rect suggested);

    void SetColorEffect(std::uint32_t colour);
    void ToggleSmooth();
    void ToggleMirrorX();
    void ToggleMirrorY();
    void ToggleShowCursor();
    // Whether the live view follows the text cursor of the program in front (on at start) as well
    // as the pointer, whichever moved last.
    bool FollowingTextCursor() const { return follow_.Following(); }
    void ToggleFollowTextCursor();
    void SetCapturePeriod(std::int32_t milliseconds);
    // A copy of the window's picture, or none without surfaces.
    std::unique_ptr<TBitmap> CopyOfPicture() { return renderer_.CopyOfPicture(); }

  private:
    // The surfaces freed and the frame timer stopped.
    void FinishMagnifying();
    // The surfaces made for the desktop, which is kept as theirs.
    void StartMagnifying(const Desktop& desktop);
    // With the window hidden: surfaces for the new desktop, the window kept where a monitor shows
    // it, the view applied again, the picture rendered; then the window shown again if it was shown
    // before (or if the user could not show it).
    void RebuildForScreen(const Desktop& desktop);
    // Runs the display change when the desktop is no longer the one the surfaces were made for
    // though no WM_DISPLAYCHANGE came; true when it did (what the caller was about to do was meant
    // for the old desktop).
    bool FollowUnannouncedDisplayChange(const Desktop& desktop);
    // What the views work with: this magnifier's state, renderer, window and choice of what a
    // frame centres on.
    ViewParts Parts();

    SurfaceOps& ops_;
    MagnifierWindow& window_;
    MagnifierState state_;
    // The desktop the surfaces were last made for.
    Desktop desktop_;
    FollowChoice follow_;
    Renderer renderer_;
    LiveView live_;
    LensView lens_;
    // The chosen view; the lens until a view is chosen, as the state starts with it.
    View* view_ = &lens_;
};

// The renderer: owns the four surfaces (from StartMagnifying to FinishMagnifying) and the dashed
// BorderPen (from the main window's creation to its destruction), and draws every picture the
// window shows: the capture of the whole desktop, the render of a source rectangle into Output,
// the layered-window update, and the steps the two views make their pictures of. The steps draw
// the rectangles they are given; the render and the present read the window's size, place and
// look from MagnifierState, which the renderer never changes. It draws only through SurfaceOps and
// the class layer's bitmaps, and knows no window, menu or timer: it is given the window to present
// to.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Handles.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/SurfaceOps_win.h"

class Renderer {
  public:
    // Both must outlive the renderer; every render reads the state.
    Renderer(SurfaceOps& ops, const MagnifierState& state);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The layered window that PresentOutput updates.
    void SetPresentTarget(HWND window) {
        window_ = window;
        presentForced_ = true;
    }

    void CreateBorderPen();
    void DeleteBorderPen();

    // Makes Snapshot at the virtual screen's size and Scratch, Stretched and Output at the window's,
    // with the copy of the last picture sent: all of them or none (an error leaves none), then
    // captures the desktop.
    void StartMagnifying(const Desktop& desktop);
    // Frees the four surfaces. Every drawing step does nothing while they are missing.
    void FinishMagnifying();
    // The size the desktop's picture was made at; empty while there are no surfaces.
    std::optional<ScreenSize> SurfaceSize() const;

    // The whole virtual screen into Snapshot. Its callers run it only while the window is off the
    // screen, so the next present is always sent.
    void Capture();
    // The source rectangle of Snapshot (in the virtual screen's coordinates) into the top-left
    // WindowWidth x WindowHeight of Output, with stretch mode, mirroring, colour effect and border.
    void RenderOutput(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Output to the window at the window's size; moved to (WindowLeft, WindowTop) withPosition.
    // The update is left out when the picture, its size, the view and (withPosition) the place are
    // those the window was last given: the window already shows exactly that. After a capture, a
    // new set of surfaces, a new target or a failed update the next one is always sent.
    void PresentOutput(bool withPosition);
    // Render of the source rectangle, then present with position (Flip) or without (Flip_).
    void Flip();
    void Flip_();
    // A copy of the window's picture (border included), or none without surfaces.
    std::unique_ptr<TBitmap> CopyOfPicture();

    // The live frame's steps, on Snapshot, in the virtual screen's coordinates: the source
    // rectangle captured from the screen, the window's own rectangle blanked and framed, the cursor
    // drawn in.
    void CaptureSource(const Rect& source);
    void BlankWindow(const Rect& window);
    void DrawCursor(const CursorSample& cursor);
    // The lens view's refresh: screen area u into Scratch (its top-left at Scratch's), p patched
    // from Snapshot, c back into Snapshot.
    void RefreshSnapshot(const Rect& u, const Rect& p, const Rect& c);

  private:
    // Scratch, Stretched and Output made again, larger, when they are smaller than width x height:
    // they hold only the window's picture (or a lens step's area), not the desktop's.
    void FitWindowSurfaces(std::int32_t width, std::int32_t height);
    // A rectangle of the virtual screen in Snapshot's coordinates.
    Rect InSnapshot(const Rect& r) const { return {r.Left - origin_.X, r.Top - origin_.Y, r.Width, r.Height}; }
    // The frame of a picture around the rectangle: black, then white dashes of BorderPen.
    void DrawBorder(TCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Sets the alpha bytes of the picture and keeps a copy of it; true when it differs from the
    // copy kept before.
    bool MakeOutputOpaque();
    // The layered-window update itself, always sent; remembers what the window was given.
    void UpdateWindow(bool withPosition);

    SurfaceOps& ops_;
    const MagnifierState& state_;
    HWND window_ = nullptr;
    UniquePen borderPen_;
    Surfaces surfaces_;
    // The virtual screen's top-left corner when Snapshot was made: Snapshot's (0, 0).
    Point origin_;

    // What the window was last given: the picture (at Output's stride), its size, the view it
    // belonged to and the place the window was last moved to.
    std::vector<std::uint32_t> presentedPixels_;
    SIZE presentedSize_{};
    TViewModes presentedView_ = vmFreezed;
    std::optional<POINT> presentedPosition_;
    bool presentForced_ = true;
};

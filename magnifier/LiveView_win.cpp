#include "magnifier/LiveView_win.h"

#include "magnifier/LiveDrag.h"
#include "magnifier/ZoomAndSize.h"

namespace {

// Busy is cleared however the frame ends, so that one failed frame does not stop the view.
class BusyScope {
  public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

}  // namespace

void LiveView::Select() {
    parts_.Window.SetFramePeriod(parts_.State.CaptureInterval);
    SelectLiveView(parts_.State);
    if (parts_.Window.Shown())
        parts_.Window.RunFrameTimer(true);
}

void LiveView::Shown(const Desktop& desktop, const std::optional<Rect>& place) {
    Tick(desktop, place);
    parts_.Window.RunFrameTimer(true);
}

void LiveView::Tick(const Desktop& desktop, const std::optional<Rect>& place) {
    if (parts_.State.Busy)
        return;
    if (const std::optional<CursorSample> cursor = parts_.Ops.ReadCursor())
        Magnify(desktop, *cursor, place);
}

void LiveView::Magnify(const Desktop& desktop,
                       const CursorSample& cursor,
                       const std::optional<Rect>& place,
                       bool move) {
    if (parts_.State.Busy || !parts_.Render.SurfaceSize())
        return;
    BusyScope busy(parts_.State.Busy);
    const bool dragging = parts_.State.Moving || parts_.State.Sizing;
    // Outside a drag (which places the window itself with this frame) the window stands where the
    // program last put it, unless a desktop's window manager moved it: the frame then blanks the
    // window's real area, not the one the program meant, and keeps it there.
    if (!dragging && place)
        FollowPlace(parts_.State, *place);
    const std::optional<Rect> textCursor = parts_.Ops.ReadTextCursor();
    const ScreenPoint centre = parts_.Follow.Centre({cursor.Position.x, cursor.Position.y},
                                                    textCursor ? std::optional(MiddleOf(*textCursor)) : std::nullopt);
    CentreSourceOnPoint(parts_.State, centre.X, centre.Y, desktop);
    parts_.Render.CaptureSource();
    parts_.Render.BlankWindow();
    if (parts_.State.ShowCursor)
        parts_.Render.DrawCursor(cursor);
    if (dragging || move)
        parts_.Render.Flip();
    else
        parts_.Render.Flip_();
}

void LiveView::FrameAtCursor(const Desktop& desktop, const std::optional<Rect>& place, bool move) {
    if (!parts_.State.Busy) {
        if (const std::optional<CursorSample> cursor = parts_.Ops.ReadCursor()) {
            Magnify(desktop, *cursor, place, move);
            return;
        }
    }
    parts_.Render.Flip();
}

void LiveView::ShowNewZoomOrSize(const Desktop& desktop, const std::optional<Rect>& place) {
    FrameAtCursor(desktop, place, false);
}

void LiveView::ShowNewDpi(const Desktop& desktop) {
    // The window's place is the one just taken from the suggestion, not where it stood.
    FrameAtCursor(desktop, std::nullopt, true);
}

void LiveView::Zoom(std::int32_t zoom) {
    ApplyZoom(parts_.State, zoom);
}

void LiveView::Dpi(std::int32_t dpi, Rect suggested, const Desktop& desktop) {
    LiveDpi(parts_.State, dpi, suggested, desktop);
}

bool LiveView::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    LivePress(parts_.State, button, x, y);
    return true;
}

void LiveView::Move(std::int32_t x, std::int32_t y, const Desktop& desktop) {
    const LiveMoveResult result = LiveMouseMove(parts_.State, x, y, desktop);
    if (result == LiveMoveResult::None)
        return;
    // A frame as a tick makes it; the drag places the window itself.
    Tick(desktop, std::nullopt);
    if (result == LiveMoveResult::Resized)
        parts_.State.Dragged = true;
}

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

void LiveView::Shown(const FrameInput& input) {
    Tick(input);
    parts_.Window.RunFrameTimer(true);
}

void LiveView::Tick(const FrameInput& input) {
    Magnify(input, input.Place, false);
}

void LiveView::Magnify(const FrameInput& input, const std::optional<Rect>& place, bool move) {
    if (parts_.State.Busy || !parts_.Render.SurfaceSize() || !input.Cursor)
        return;
    const CursorSample& cursor = *input.Cursor;
    BusyScope busy(parts_.State.Busy);
    const bool dragging = parts_.State.Moving || parts_.State.Sizing;
    // Outside a drag (which places the window itself with this frame) the window stands where the
    // program last put it, unless a desktop's window manager moved it: the frame then blanks the
    // window's real area, not the one the program meant, and keeps it there.
    if (!dragging && place)
        FollowPlace(parts_.State, *place);
    const ScreenPoint centre =
        parts_.Follow.Centre({cursor.Position.x, cursor.Position.y},
                             input.TextCursor ? std::optional(MiddleOf(*input.TextCursor)) : std::nullopt);
    CentreSourceOnPoint(parts_.State, centre.X, centre.Y, input.Desktop);
    const Rect source = parts_.State.Source();
    const Rect window = parts_.State.Window();
    parts_.Render.CaptureSource(source);
    parts_.Render.BlankWindow(window);
    if (parts_.State.ShowCursor)
        parts_.Render.DrawCursor(cursor);
    parts_.Render.RenderOutput(source.Left, source.Top, source.Width, source.Height);
    parts_.Render.PresentOutput(dragging || move);
}

void LiveView::FrameAtCursor(const FrameInput& input, const std::optional<Rect>& place, bool move) {
    if (!parts_.State.Busy && input.Cursor) {
        Magnify(input, place, move);
        return;
    }
    parts_.Render.Flip();
}

void LiveView::ShowNewZoomOrSize(const FrameInput& input) {
    FrameAtCursor(input, input.Place, false);
}

void LiveView::ShowNewDpi(const FrameInput& input) {
    // The window's place is the one just taken from the suggestion, not where it stood.
    FrameAtCursor(input, std::nullopt, true);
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

bool LiveView::Move(std::int32_t x, std::int32_t y, const Desktop& desktop) {
    return LiveMouseMove(parts_.State, x, y, desktop) != LiveMoveResult::None;
}

void LiveView::ShowMove(const FrameInput& input) {
    Magnify(input, std::nullopt, false);
    // A resize step (LiveMouseMove resizes only when no move runs) counts as dragged once its frame
    // is drawn.
    if (parts_.State.Sizing && !parts_.State.Moving)
        parts_.State.Dragged = true;
}

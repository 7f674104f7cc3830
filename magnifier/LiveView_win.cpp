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

void LiveView::Shown() {
    Tick();
    parts_.Window.RunFrameTimer(true);
}

void LiveView::Tick() {
    if (parts_.State.Busy)
        return;
    if (parts_.FollowScreen())
        return;
    if (const std::optional<CursorSample> cursor = parts_.Platform.ReadCursor())
        Frame(*cursor);
}

void LiveView::Frame(const CursorSample& cursor) {
    if (!parts_.Pictures.SurfaceSize())
        return;
    BusyScope busy(parts_.State.Busy);
    FollowPlaceOnScreen();
    const ScreenPoint centre = parts_.Window.FrameCentre({cursor.Position.x, cursor.Position.y});
    CentreSourceOnPoint(parts_.State, centre.X, centre.Y, parts_.Platform.CurrentScreenSize());
    parts_.Pictures.CaptureSource();
    parts_.Pictures.BlankWindow();
    if (parts_.State.ShowCursor)
        parts_.Pictures.DrawCursor(cursor);
    if (parts_.State.Moving || parts_.State.Sizing)
        parts_.Pictures.Flip();
    else
        parts_.Pictures.Flip_();
}

void LiveView::FollowPlaceOnScreen() {
    // Outside a drag (which places the window itself with this frame) the window stands where the
    // program last put it, unless a desktop's window manager moved it: the frame then blanks the
    // window's real area, not the one the program meant, and keeps it there.
    if (parts_.State.Moving || parts_.State.Sizing)
        return;
    if (const std::optional<Rect> place = parts_.Window.PlaceOnScreen())
        FollowPlace(parts_.State, *place);
}

void LiveView::ShowNewZoomOrSize() {
    if (!parts_.State.Busy) {
        if (const std::optional<CursorSample> cursor = parts_.Platform.ReadCursor()) {
            Frame(*cursor);
            return;
        }
    }
    parts_.Pictures.Flip();
}

void LiveView::Zoom(std::int32_t zoom) {
    ApplyZoom(parts_.State, zoom);
}

void LiveView::Dpi(std::int32_t dpi, Rect suggested) {
    LiveDpi(parts_.State, dpi, suggested, parts_.Platform.CurrentScreenSize());
}

bool LiveView::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    LivePress(parts_.State, button, x, y);
    return true;
}

void LiveView::Move(std::int32_t x, std::int32_t y) {
    const LiveMoveResult result = LiveMouseMove(parts_.State, x, y, parts_.Platform.CurrentScreenSize());
    if (result == LiveMoveResult::None)
        return;
    Tick();
    if (result == LiveMoveResult::Resized)
        parts_.State.Dragged = true;
}

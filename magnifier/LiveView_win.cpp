#include "magnifier/LiveView_win.h"

#include "magnifier/LiveDrag.h"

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

LiveView::LiveView(MagnifierState& state,
                   Renderer& renderer,
                   SurfaceOps& ops,
                   MagnifierWindow& window,
                   std::function<bool()> followScreen)
    : state_(state), renderer_(renderer), ops_(ops), window_(window), followScreen_(std::move(followScreen)) {}

void LiveView::Select() {
    window_.SetFramePeriod(state_.CaptureInterval);
    SelectLiveView(state_);
    if (window_.Shown())
        window_.RunFrameTimer(true);
}

void LiveView::Shown() {
    window_.FrameNow();
    window_.RunFrameTimer(true);
}

void LiveView::Tick() {
    if (state_.Busy)
        return;
    if (followScreen_())
        return;
    if (const std::optional<CursorSample> cursor = ops_.ReadCursor())
        Frame(*cursor);
}

void LiveView::Frame(const CursorSample& cursor) {
    if (!renderer_.SurfaceSize())
        return;
    BusyScope busy(state_.Busy);
    CentreSourceOnPoint(state_, cursor.Position.x, cursor.Position.y, ops_.CurrentScreenSize());
    renderer_.CaptureSource();
    renderer_.BlankWindow();
    if (state_.ShowCursor)
        renderer_.DrawCursor(cursor);
    if (state_.Moving || state_.Sizing)
        renderer_.Flip();
    else
        renderer_.Flip_();
}

void LiveView::ShowNewZoomOrSize() {
    if (!state_.Busy) {
        if (const std::optional<CursorSample> cursor = ops_.ReadCursor()) {
            Frame(*cursor);
            return;
        }
    }
    renderer_.Flip();
}

void LiveView::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    LivePress(state_, button, x, y);
}

void LiveView::Move(std::int32_t x, std::int32_t y) {
    const LiveMoveResult result = LiveMouseMove(state_, x, y, ops_.CurrentScreenSize());
    if (result == LiveMoveResult::None)
        return;
    window_.FrameNow();
    if (result == LiveMoveResult::Resized)
        state_.Dragged = true;
}

// The live view: the frame timer, one frame around the cursor (only the source rectangle is
// captured; the window's own rectangle is blanked and framed; the cursor is drawn in), the
// press and move handlers that move and resize the window, and the capture speeds.
#include "app/Unit1.h"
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

std::function<bool(POINT&)>& CursorPositionForTesting() {
    static std::function<bool(POINT&)> position;
    return position;
}

void TMainForm::Timer1Timer(TObject*) {
    if (State.Busy)
        return;
    POINT cursor{};
    const auto& testPosition = CursorPositionForTesting();
    const bool read = testPosition ? testPosition(cursor) : GetCursorPos(&cursor) != FALSE;
    // The position cannot be read while another desktop is active: skip the frame.
    if (!read)
        return;
    Magnify(cursor.x, cursor.y);
}

void TMainForm::Magnify(std::int32_t x, std::int32_t y) {
    if (!Snapshot)
        return;
    BusyScope busy(State.Busy);
    CentreSourceOnPoint(State, x, y, CurrentScreenSize());

    HDC snapshot = Snapshot->Canvas().Handle();
    {
        WindowDc screen(nullptr);
        BitBlt(snapshot, State.SourceLeft, State.SourceTop, State.SourceWidth, State.SourceHeight, screen.get(),
               State.SourceLeft, State.SourceTop, SRCCOPY | CAPTUREBLT);
    }
    BitBlt(snapshot, State.WindowLeft, State.WindowTop, State.WindowWidth, State.WindowHeight, nullptr, 0, 0,
           BLACKNESS);
    DrawBorder(Snapshot->Canvas(), State.WindowLeft, State.WindowTop, State.WindowWidth, State.WindowHeight);

    if (State.ShowCursor) {
        CURSORINFO info{};
        info.cbSize = sizeof(CURSORINFO);
        ICONINFO icon{};
        if (GetCursorInfo(&info) && info.flags == CURSOR_SHOWING && GetIconInfo(info.hCursor, &icon)) {
            // Both bitmaps belong to us now; a monochrome cursor has no colour bitmap.
            UniqueBitmap color(icon.hbmColor);
            UniqueBitmap mask(icon.hbmMask);
            DrawIcon(Snapshot->Canvas().Handle(), x - static_cast<int>(icon.xHotspot),
                     y - static_cast<int>(icon.yHotspot), info.hCursor);
            color.reset();
            mask.reset();
        }
    }

    if (State.Moving || State.Sizing)
        Flip();
    else
        Flip_();
}

void TMainForm::FormMouseDown_(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crSizeAll);
    LivePress(State, Button, X, Y);
}

void TMainForm::FormMouseMove_(TObject*, TShiftState, int X, int Y) {
    const LiveMoveResult result = LiveMouseMove(State, X, Y, CurrentScreenSize());
    if (result == LiveMoveResult::None)
        return;
    if (Timer1->OnTimer)
        Timer1->OnTimer(this);
    if (result == LiveMoveResult::Resized)
        State.Dragged = true;
}

void TMainForm::SetCaptureSpeed(int index) {
    for (int i = 0; i < static_cast<int>(kCapturePeriods.size()); ++i)
        Capturespeed1->Items(i)->SetChecked(i == index);
    State.CaptureInterval = kCapturePeriods[index];
}

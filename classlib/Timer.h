// A window-message timer: SetTimer on a message-only window of its own, so OnTimer runs on the
// GUI thread between other messages. Starts disabled, with an interval of 1000 ms. Ticks that
// come while the application reports an error are left out.
#pragma once

#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

class TTimer : public TObject, private classlib::detail::WindowProcThunk {
  public:
    TTimer() = default;
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Restarts a running timer with the new interval.
    void SetInterval(unsigned interval);
    TNotifyEvent OnTimer;

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void UpdateTimer();
    void OnTimerMessage();

    bool enabled_ = false;
    unsigned interval_ = 1000;
};

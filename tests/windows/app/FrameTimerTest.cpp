// The live view's frame timer as it really runs: ticks counted over a second tell 10, 30 and 60
// frames a second apart, after start-up, after a capture speed is chosen (shown or hidden), after
// "Outside" and after a display change. The margins are wide: this tells the periods apart, it
// does not time them. The finer timer resolution that the ticks need on Windows is held exactly
// while the timer runs. And a frame that fails at every tick: one error box at a time, with no
// frame while it is open, and frames again once it is closed.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "ImportHook.h"

namespace {

class FrameTimerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(countTicks_.Installed());
    }

    // Ticks during one second of message dispatch, woken by every message as it comes.
    int TicksInASecond() {
        ticks_ = 0;
        const DWORD start = GetTickCount();
        for (DWORD elapsed = 0; elapsed < 1000; elapsed = GetTickCount() - start) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000 - elapsed, QS_ALLINPUT);
            Pump();
        }
        return ticks_;
    }

    // The rate the count stands for: 10, 30 or 60, or 0 when it is none of them.
    static int RateOf(int ticks) {
        if (ticks >= 5 && ticks <= 17)
            return 10;
        if (ticks >= 20 && ticks <= 42)
            return 30;
        if (ticks >= 46 && ticks <= 80)
            return 60;
        return 0;
    }

    void ChooseSpeed(int index) {
        TMenuItem& item = *Named("Capturespeed1").Items(index);
        item.OnClick(&item);
    }

  private:
    int ticks_ = 0;
    // Counts the timer's ticks instead of making frames, so that the frames' own cost does not
    // slow the count.
    TimerTickHook countTicks_{[this] { ++ticks_; }, true};
};

TEST_F(FrameTimerTest, TicksFollowTheChosenSpeed) {
    Form().Show();
    int ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after start-up";

    ChooseSpeed(0);  // "10", while the timer runs
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 10) << ticks << " ticks after \"10\"";

    ChooseSpeed(5);  // "60"
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 60) << ticks << " ticks after \"60\"";

    Form().Hide();
    ChooseSpeed(2);  // "30", chosen from the tray's menu while hidden
    EXPECT_EQ(TicksInASecond(), 0) << "a hidden window's timer ticked";
    Form().Show();
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after \"30\" while hidden";

    ViewItem(vmOutside).OnClick(&ViewItem(vmOutside));
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after \"Outside\"";
}

TEST_F(FrameTimerTest, DisplayChangeKeepsTheChosenSpeed) {
    Form().Show();
    ChooseSpeed(0);  // "10"
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    ASSERT_TRUE(Form().Visible()) << "the shown window was not shown again after the change";
    const int ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 10) << ticks << " ticks after the display change";
}

// The program's requests for a finer timer resolution (timeBeginPeriod) and their releases
// (timeEndPeriod), seen at its imports: the periods held now, and any release of a period that was
// not held.
class ResolutionWatch {
  public:
    ResolutionWatch()
        : begin_("winmm.dll", "timeBeginPeriod", reinterpret_cast<void*>(&Begin)),
          end_("winmm.dll", "timeEndPeriod", reinterpret_cast<void*>(&End)) {
        active_ = this;
    }
    ~ResolutionWatch() { active_ = nullptr; }
    ResolutionWatch(const ResolutionWatch&) = delete;
    ResolutionWatch& operator=(const ResolutionWatch&) = delete;

    bool Installed() const { return begin_.Installed() && end_.Installed(); }
    const std::vector<UINT>& Held() const { return held_; }
    int UnmatchedReleases() const { return unmatched_; }

  private:
    using Call = MMRESULT(WINAPI*)(UINT);
    static MMRESULT WINAPI Begin(UINT period) {
        const MMRESULT result = reinterpret_cast<Call>(active_->begin_.Original())(period);
        if (result == TIMERR_NOERROR)
            active_->held_.push_back(period);
        return result;
    }
    static MMRESULT WINAPI End(UINT period) {
        std::vector<UINT>& held = active_->held_;
        const auto it = std::find(held.begin(), held.end(), period);
        if (it == held.end())
            ++active_->unmatched_;
        else
            held.erase(it);
        return reinterpret_cast<Call>(active_->end_.Original())(period);
    }

    static ResolutionWatch* active_;
    ImportHook begin_;
    ImportHook end_;
    std::vector<UINT> held_;
    int unmatched_ = 0;
};
ResolutionWatch* ResolutionWatch::active_ = nullptr;

TEST_F(FrameTimerTest, TheFinerTimerResolutionIsHeldExactlyWhileTheLiveTimerRuns) {
    const ResolutionWatch watch;
    ASSERT_TRUE(watch.Installed()) << "the program does not import timeBeginPeriod and timeEndPeriod";
    // To the smaller screen and back again.
    const auto displayChange = [this] {
        const bool smaller = Platform().Screen && Platform().Screen->Width == 1024;
        Platform().Screen = smaller ? ScreenSize{1280, 800} : ScreenSize{1024, 600};
        SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, 0);
    };
    struct Step {
        const char* Name;
        std::function<void()> Do;
        bool Held;
    };
    const Step steps[] = {
        {"made, not shown yet", [] {}, false},
        {"shown in the live view", [this] { Form().Show(); }, true},
        {"a capture speed chosen", [this] { ChooseSpeed(5); }, true},
        {"\"Outside\" chosen again", [this] { ChooseView(vmOutside); }, true},
        {"hidden", [this] { Form().Hide(); }, false},
        {"\"Outside\" chosen while hidden", [this] { ChooseView(vmOutside); }, false},
        {"a display change while hidden", displayChange, false},
        {"shown again", [this] { Form().Show(); }, true},
        {"a display change while shown", displayChange, true},
        {"\"Inside\": the lens view", [this] { ChooseView(vmFreezed); }, false},
        {"the lens hidden and shown",
         [this] {
             Form().Hide();
             Form().Show();
         },
         false},
        {"\"Outside\" chosen on the shown lens", [this] { ChooseView(vmOutside); }, true},
        {"the window destroyed, as at the program's end",
         [] {
             Application->DestroyForm(MainForm);
             MainForm = nullptr;
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        PumpFor(50);
        if (MainForm)
            EXPECT_EQ(frameTimer.Running(), step.Held) << "the step did not do what it stands for";
        EXPECT_EQ(watch.Held(), step.Held ? std::vector<UINT>{1} : std::vector<UINT>{})
            << "the periods held are not those of a running live timer";
        EXPECT_EQ(watch.UnmatchedReleases(), 0);
    }
    EXPECT_TRUE(errors.empty());
}

// The error boxes the application opens, seen as the system makes and destroys them: how many,
// and the most open at once. The newest box is answered once it has been up for a while; the
// fault is ended after a time, or at once when boxes pile up, so that a pile can unwind.
class ErrorBoxWatch {
  public:
    ErrorBoxWatch(DWORD faultMs, std::function<void()> endFault) : faultMs_(faultMs), endFault_(std::move(endFault)) {
        active_ = this;
        start_ = GetTickCount();
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
        // A thread timer runs in every message loop of the thread, the boxes' own included.
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    ~ErrorBoxWatch() {
        KillTimer(nullptr, timer_);
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    ErrorBoxWatch(const ErrorBoxWatch&) = delete;
    ErrorBoxWatch& operator=(const ErrorBoxWatch&) = delete;

    int Open() const { return static_cast<int>(open_.size()); }
    int MostOpen() const { return mostOpen_; }
    int Boxes() const { return boxes_; }
    bool FaultEnded() const { return faultEnded_; }

  private:
    struct Box {
        HWND hwnd;
        DWORD since;
    };
    static constexpr DWORD kAnswerAfterMs = 300;
    static constexpr int kPile = 4;

    static bool IsBox(HWND hwnd) {
        wchar_t name[16]{};
        GetClassNameW(hwnd, name, 16);
        return std::wstring(name) == L"#32770";
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        ErrorBoxWatch* self = active_;
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        if (self && code == HCBT_CREATEWND && IsBox(hwnd)) {
            self->open_.push_back({hwnd, GetTickCount()});
            ++self->boxes_;
            self->mostOpen_ = std::max(self->mostOpen_, self->Open());
        }
        if (self && code == HCBT_DESTROYWND)
            std::erase_if(self->open_, [hwnd](const Box& box) { return box.hwnd == hwnd; });
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ErrorBoxWatch* self = active_;
        if (!self)
            return;
        if (!self->faultEnded_ && (GetTickCount() - self->start_ >= self->faultMs_ || self->Open() >= kPile)) {
            self->faultEnded_ = true;
            self->endFault_();
        }
        if (self->open_.empty())
            return;
        const Box& newest = self->open_.back();
        if (self->faultEnded_ || GetTickCount() - newest.since >= kAnswerAfterMs)
            PostMessageW(newest.hwnd, WM_COMMAND, IDOK, 0);
    }

    static ErrorBoxWatch* active_;
    DWORD faultMs_;
    std::function<void()> endFault_;
    DWORD start_ = 0;
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
    std::vector<Box> open_;
    int mostOpen_ = 0;
    int boxes_ = 0;
    bool faultEnded_ = false;
};
ErrorBoxWatch* ErrorBoxWatch::active_ = nullptr;

class FrameErrorTest : public AppFixture {};

TEST_F(FrameErrorTest, AFrameThatAlwaysFailsShowsOneBoxAtATimeAndFramesResumeAfterIt) {
    Application->OnException = nullptr;  // the application's own error box
    int framesDone = 0;
    int framesDuringABox = 0;
    const ErrorBoxWatch* watching = nullptr;
    // Every frame reads the cursor once, as it starts.
    Platform().Cursor = [&](POINT& p) {
        if (watching && watching->Open() > 0)
            ++framesDuringABox;
        ++framesDone;
        p = POINT{100, 100};
        return true;
    };
    Form().Show();

    {
        // A second and a half of frames that fail, as drawing does when GDI is exhausted.
        Platform().StretchFails = true;
        ErrorBoxWatch boxes(1500, [this] { Platform().StretchFails = false; });
        watching = &boxes;
        PumpFor(2500);
        watching = nullptr;
        EXPECT_TRUE(boxes.FaultEnded());
        EXPECT_EQ(boxes.Open(), 0);
        EXPECT_EQ(boxes.MostOpen(), 1) << "a box opened on top of another";
        EXPECT_GE(boxes.Boxes(), 2) << "the failing frame did not run again after its box was closed";
        EXPECT_EQ(framesDuringABox, 0) << "frames started while an error was being reported";
    }

    // The fault is gone: the live view goes on.
    framesDone = 0;
    PumpFor(500);
    EXPECT_GE(framesDone, 5);
    EXPECT_TRUE(frameTimer.Running());
    Platform().Cursor = nullptr;  // the counters end with the test
}

}  // namespace

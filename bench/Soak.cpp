// soak: the real main window driven for a long time, to find leaks. 100,000 live frames over
// changing window sizes, zooms and effects; 10,000 lens drag steps; 1,000 rounds of every popup
// menu command (all but "Exit"; "WWW" with the shell's "open" replaced by nothing; About opened
// and closed); 200 About windows; 100 hide/show cycles. Object counts and memory are sampled
// along the way, one line per sample. A count above the baseline, or memory grown beyond the
// noise allowance, fails the run (exit code 1) with the figures.
//
// NOTE: under Wine without a window manager, hiding or destroying a window that has been
// activated waits 2 s for the window manager (Wine's wait_for_withdrawn_state times out). The
// commands that do so ("Inside" while the window is shown, "Hide", About) dominate the run time,
// so --short, which must stay well under a minute, does fewer of them than of the rest: 800
// frames, 500 lens steps, 20 menu rounds of which 1 includes the hiding commands, 1 About window
// and 1 hide/show cycle.
//
// The window is driven as the program is: by its menu items, the mouse events it has bound for the
// current view, its frame timer's event (with the cursor read at a point the soak chooses) and its
// tray icon's; what it needs of the window's state it reads where the user sees it: the window's
// place and size on the screen, and the view the menu marks.
//
//   tests/harness/with-display.sh --prefix build/wineprefix -- wine build/win/bin/soak.exe [--short]
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "app/MainForm.h"
#include "classlib/Application.h"
#include "commands/AboutU_win.h"
#include "tests/windows/support/CrashFails.h"
#include "tests/windows/support/StrayMenuGuard.h"
#include "tests/windows/support/TimerTicks.h"
#include "tests/windows/support/WindowPlace.h"

using bench::Print;

namespace {

struct Plan {
    int Frames = 100000;
    int FrameBlock = 1000;  // frames between setting changes
    int LensSteps = 10000;
    int MenuRounds = 1000;
    // Rounds that also choose "Inside", "Hide" and "About", spread over MenuRounds.
    int HidingMenuRounds = 1000;
    int AboutWindows = 200;
    int HideShowCycles = 100;
    int SamplesPerPhase = 10;
    // Memory growth within a phase that counts as noise. Wine's figure is resident memory, and
    // Wine keeps a surface of the window's current size (up to 1.2 MB for 640 x 480), so samples
    // taken at different window sizes differ by about that much. A phase's growth is the median
    // of its last third of samples less the median of its first third, unless the rise stopped
    // before the last third (PhaseGrowth): a leak shows as a rise through the phase, a window size
    // only in the samples taken at it.
    double AllowedGrowthKiB = 2048;
};

Plan ShortPlan() {
    Plan plan;
    plan.Frames = 800;
    plan.FrameBlock = 40;
    plan.LensSteps = 500;
    plan.MenuRounds = 20;
    plan.HidingMenuRounds = 1;
    plan.AboutWindows = 1;
    plan.HideShowCycles = 1;
    plan.SamplesPerPhase = 5;
    return plan;
}

// The tray icon's own window, among the windows of this thread: the shell reports the icon's mouse
// messages there.
HWND TrayIconWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM result) {
            wchar_t name[32]{};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) != L"QvTrayIcon")
                return TRUE;
            *reinterpret_cast<HWND*>(result) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TMainForm& Form() {
    return *MainForm;
}

// The window's place and size on the screen.
Rect Place() {
    return WindowPlaceOf(Form().Handle());
}

// The buttons held between a press and its release, as the move messages report them.
TShiftState held;

// The mouse events go to the pair of handlers the current view has bound.
void MouseDown(TMouseButton button, int x, int y) {
    held.Left |= button == mbLeft;
    held.Right |= button == mbRight;
    Form().OnMouseDown(&Form(), button, {}, x, y);
}

void MouseMove(int x, int y) {
    Form().OnMouseMove(&Form(), held, x, y);
}

void MouseUp(TMouseButton button, int x, int y) {
    held = {};
    Form().OnMouseUp(&Form(), button, {}, x, y);
}

// A tick of the frame timer with the cursor at (x, y): in the live view, a frame there.
void TickAt(int x, int y) {
    bench::Ops().CursorAt = POINT{x, y};
    DeliverTimerTick();
}

class Soak {
  public:
    explicit Soak(const Plan& plan) : plan_(plan), screen_(bench::CurrentScreenSize()) {}

    int Run();

  private:
    void Warmup();
    // Settings change every `block` frames (FrameBlock by default).
    void Frames(int count, bool sample, int block = 0);
    void LensSteps(int count, bool sample);
    // `hidingRounds` of the rounds, spread over them, also choose "Inside", "Hide" and "About".
    void MenuRounds(int count, int hidingRounds, bool sample);
    void AboutWindows(int count, bool sample);
    void HideShowCycles(int count, bool sample);

    void LiveResize(int width, int height);
    void LiveMoveTo(int left, int top);
    void ClickAll(TMenuItem& parent, bool hiding);
    bool Hides(const TMenuItem& item) const;
    void FillSurfaces();
    void Click(TMenuItem& item);
    // A top-level menu item by component name ("Hide1"); a view's item under "View Modes".
    TMenuItem& Named(std::string_view name) const { return *Form().PopupMenu->Items()->Items(MenuPosition(name)); }
    TMenuItem& ViewItem(TViewModes view) const { return *Named("ViewModes1").Items(view == vmFreezed ? 0 : 1); }
    void CloseAbout(bool byDeactivation);
    void ShowWindow();

    // Samples at most SamplesPerPhase times per phase: when `done` crosses a step of count.
    void MaybeSample(const char* phase, int done, int count);
    void TakeSample(const char* phase, int done, int count);
    bool Check();

    // Runs an action; an error in it counts as a failure of the soak.
    template <class F>
    void Guarded(const char* what, F&& action) {
        try {
            action();
        } catch (const std::exception& e) {
            ++failures_;
            Print("error in %s: %s\n", what, e.what());
        }
    }

    Plan plan_;
    ScreenSize screen_;
    bench::ResourceSample baseline_{};
    std::vector<std::string> overCounts_;
    // Memory of each sample of the phase in progress, in KiB.
    std::vector<double> phaseMemory_;
    std::vector<std::pair<std::string, double>> phaseGrowth_;
    int failures_ = 0;
    int aboutsLeftOpen_ = 0;
    // The soak opens no popup menu: one that opens (a release that should open none) is an error of
    // the soak's calls, closed at once instead of holding the run in the menu's loop.
    const StrayMenuGuard strayMenus_{[this](const std::string& what) {
        ++failures_;
        Print("error: %s\n", what.c_str());
    }};
};

void Soak::TakeSample(const char* phase, int done, int count) {
    bench::Pump();
    const bench::ResourceSample now = bench::SampleResources();
    const auto base = bench::ObjectCounts(baseline_);
    const auto counts = bench::ObjectCounts(now);
    std::string over;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i].second > base[i].second)
            over += std::string(" ") + counts[i].first + " +" + std::to_string(counts[i].second - base[i].second);
    const double growth = (static_cast<double>(now.MemoryBytes) - static_cast<double>(baseline_.MemoryBytes)) / 1024;
    phaseMemory_.push_back(static_cast<double>(now.MemoryBytes) / 1024);
    Print("sample %-8s %7d/%-7d %s (memory %+.1f KiB from baseline)%s%s\n", phase, done, count,
          bench::Describe(now).c_str(), growth, over.empty() ? "" : "  ABOVE BASELINE:", over.c_str());
    if (!over.empty())
        overCounts_.push_back(std::string(phase) + " " + std::to_string(done) + ":" + over);
}

void Soak::MaybeSample(const char* phase, int done, int count) {
    const int every = std::max(1, count / plan_.SamplesPerPhase);
    if (done % every == 0 || done == count)
        TakeSample(phase, done, count);
}

void Soak::ShowWindow() {
    if (!Form().Visible())
        Form().Show();
}

// A right-button drag in the live view from the bottom-right pixel to the new size.
void Soak::LiveResize(int width, int height) {
    const Rect place = Place();
    const int x = place.Width - 1;
    const int y = place.Height - 1;
    MouseDown(mbRight, x, y);
    MouseMove(x + width - place.Width, y + height - place.Height);
    MouseUp(mbRight, width - 1, height - 1);
}

// A left-button drag in the live view that puts the window's top-left corner at (left, top).
void Soak::LiveMoveTo(int left, int top) {
    const Rect place = Place();
    MouseDown(mbLeft, 10, 10);
    MouseMove(10 + left - place.Left, 10 + top - place.Top);
    MouseUp(mbLeft, 10, 10);
}

void Soak::Frames(int count, bool sample, int block) {
    if (block <= 0)
        block = plan_.FrameBlock;
    struct Size {
        int Width, Height;
    };
    const Size sizes[] = {{240, 240}, {400, 300}, {640, 480}};
    if (!ViewItem(vmOutside).Checked())
        Click(ViewItem(vmOutside));
    LiveMoveTo(100, 100);
    for (int i = 0; i < count; ++i) {
        if (i % block == 0) {
            // New settings for the next block, through the window's mouse events and menu items.
            // They repeat after 24 blocks.
            const int b = i / block;
            Guarded("frame settings", [&] {
                LiveResize(sizes[b % 3].Width, sizes[b % 3].Height);
                Click(*Named("ZoomLevels1").Items((b * 5) % kMaxZoom));
                Click(*Named("ColorEffects1").Items(b % 8));
                Click(Named("Smooth1"));
                if (b % 4 == 3)
                    Click(Named("VerticalMirror1"));
                if (b % 6 == 5)
                    Click(Named("Showcursor1"));
            });
        }
        Guarded("live frame", [&] {
            // The cursor walks over the whole screen, edges included.
            TickAt((i * 37) % screen_.Width, (i * 23) % screen_.Height);
        });
        bench::Pump();
        if (sample)
            MaybeSample("frames", i + 1, count);
    }
}

void Soak::LensSteps(int count, bool sample) {
    static constexpr POINT kWalk[] = {{4, 3}, {-2, 5}, {7, -1}, {-6, -4}, {0, 8}, {-3, -3}, {9, 2}, {-8, -6}};
    if (!ViewItem(vmFreezed).Checked())
        Click(ViewItem(vmFreezed));
    POINT pointer{};
    bool pressed = false;
    bool resize = false;
    int resizeLeft = 0;
    for (int i = 0; i < count; ++i) {
        Guarded("lens step", [&] {
            if (!pressed) {
                // Every fifth drag is a resize with the right button, the others move the lens.
                resize = (i / 100) % 5 == 4;
                const Rect place = Place();
                const POINT grab =
                    resize ? POINT{place.Width - 1, place.Height - 1} : POINT{place.Width / 2, place.Height / 2};
                pointer = {place.Left + grab.x, place.Top + grab.y};
                MouseDown(resize ? mbRight : mbLeft, grab.x, grab.y);
                resizeLeft = resize ? 100 : 0;
                pressed = true;
            }
            POINT step = kWalk[i % 8];
            if (resizeLeft > 0) {
                // Grow for 50 steps, then shrink back.
                step = --resizeLeft >= 50 ? POINT{6, 4} : POINT{-6, -4};
            }
            // Turn back toward the middle of the screen when near an edge.
            if (pointer.x < 50 || pointer.x > screen_.Width - 50)
                step.x = pointer.x < screen_.Width / 2 ? 10 : -10;
            if (pointer.y < 50 || pointer.y > screen_.Height - 50)
                step.y = pointer.y < screen_.Height / 2 ? 10 : -10;
            pointer.x += step.x;
            pointer.y += step.y;
            // In the window's coordinates, from where it stands as the move comes.
            const Rect place = Place();
            MouseMove(pointer.x - place.Left, pointer.y - place.Top);
            if ((i + 1) % 100 == 0 || i + 1 == count) {
                const Rect after = Place();
                MouseUp(resize ? mbRight : mbLeft, pointer.x - after.Left, pointer.y - after.Top);
                pressed = false;
            }
        });
        bench::Pump();
        if (sample)
            MaybeSample("lens", i + 1, count);
    }
}

void Soak::Click(TMenuItem& item) {
    if (item.OnClick)
        item.OnClick(&item);
}

// Closes the most recent About window the way the user does (it loses activation) or by Close(),
// then lets the deferred release run and checks that the window is gone.
void Soak::CloseAbout(bool byDeactivation) {
    if (!AboutForm)
        return;
    const HWND hwnd = AboutForm->Handle();
    if (byDeactivation)
        SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    else
        AboutForm->Close();
    bench::Pump();
    if (IsWindow(hwnd)) {
        ++aboutsLeftOpen_;
        Print("an About window is still open after it was closed\n");
    }
    AboutForm = nullptr;
}

// The commands that hide a window that has been activated (see the note at the top).
bool Soak::Hides(const TMenuItem& item) const {
    return &item == &ViewItem(vmFreezed) || &item == &Named("Hide1") || &item == &Named("About1");
}

// Every command item of the menu below parent, submenus included, in menu order; the hiding ones
// only when `hiding` is set.
void Soak::ClickAll(TMenuItem& parent, bool hiding) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (item.Count() > 0) {
            ClickAll(item, hiding);
            continue;
        }
        if (item.IsSeparator() || &item == &Named("Exit1") || (!hiding && Hides(item)))
            continue;
        Guarded("menu command", [&] {
            Click(item);
            if (&item == &Named("About1"))
                CloseAbout(true);
        });
        bench::Pump();
    }
}

void Soak::MenuRounds(int count, int hidingRounds, bool sample) {
    const int hidingEvery = hidingRounds > 0 ? std::max(1, count / hidingRounds) : 0;
    for (int i = 0; i < count; ++i) {
        const bool hiding = hidingEvery > 0 && i % hidingEvery == 0 && i / hidingEvery < hidingRounds;
        ClickAll(*Form().PopupMenu->Items(), hiding);
        if (sample)
            MaybeSample("menu", i + 1, count);
    }
    ShowWindow();
}

void Soak::AboutWindows(int count, bool sample) {
    for (int i = 0; i < count; ++i) {
        Guarded("About window", [&] {
            Click(Named("About1"));
            bench::Pump();
            CloseAbout(i % 2 == 0);
        });
        if (sample)
            MaybeSample("about", i + 1, count);
    }
}

void Soak::HideShowCycles(int count, bool sample) {
    for (int i = 0; i < count; ++i) {
        Guarded("hide/show", [&] {
            if (i % 2 == 0) {
                Form().Hide();
                bench::Pump();
                Form().Show();
            } else {
                // A left press on the tray icon hides, the next one shows.
                const HWND tray = TrayIconWindow();
                SendMessageW(tray, TTrayIcon::CallbackMessage, 0, WM_LBUTTONDOWN);
                bench::Pump();
                SendMessageW(tray, TTrayIcon::CallbackMessage, 0, WM_LBUTTONDOWN);
            }
        });
        bench::Pump();
        if (sample)
            MaybeSample("hideshow", i + 1, count);
    }
}

// The surfaces are screen-sized and allocated once, but their pages become resident only when
// first drawn on, which Wine's memory figure shows as growth. One whole-screen window in each view
// (the live one with an effect, so that Stretched is drawn too) draws on all of each surface.
void Soak::FillSurfaces() {
    Click(ViewItem(vmOutside));
    LiveMoveTo(0, 0);
    LiveResize(screen_.Width, screen_.Height);
    Click(*Named("ColorEffects1").Items(1));
    Click(Named("Smooth1"));
    TickAt(screen_.Width / 2, screen_.Height / 2);
    LiveResize(240, 240);
    bench::Pump();

    Click(ViewItem(vmFreezed));
    // A move to the top-left corner, a resize to the whole screen, and back to 240 x 240.
    MouseDown(mbLeft, 10, 10);
    MouseMove(10 - screen_.Width, 10 - screen_.Height);
    MouseUp(mbLeft, 10, 10);
    const POINT corner{Place().Width - 1, Place().Height - 1};
    MouseDown(mbRight, corner.x, corner.y);
    MouseMove(corner.x + screen_.Width, corner.y + screen_.Height);
    MouseMove(corner.x, corner.y);
    MouseUp(mbRight, corner.x, corner.y);
    bench::Pump();
}

// A little of everything first, so that what is made on first use (the surfaces' pages, canvas
// pens and brushes, the clipboard, window classes, fonts, libraries) is in the baseline.
void Soak::Warmup() {
    FillSurfaces();
    // Every setting of the frames phase once (its settings repeat after 24 blocks).
    Frames(24 * 5, false, 5);
    LensSteps(200, false);
    MenuRounds(2, 0, false);
    AboutWindows(1, false);
    bench::PumpFor(100);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Median of the last third of the samples less the median of the first third (see Plan), unless
// the rise stopped before the last third: a leak goes on rising through the phase, by as much in
// its last third as before, while a step early in it does not. Such a step was seen under Wine
// now and then in the lens phase of the short run, one screen-sized buffer (4000 KiB at
// 1280 x 800) that Wine's heap kept resident after the first lens steps and never again.
double PhaseGrowth(const std::vector<double>& memory) {
    if (memory.size() < 2)
        return 0;
    const auto n = static_cast<std::ptrdiff_t>(memory.size());
    const std::ptrdiff_t k = std::max<std::ptrdiff_t>(1, n / 3);
    const double first = Median({memory.begin(), memory.begin() + k});
    const double middle = Median({memory.begin() + (n - k) / 2, memory.begin() + (n - k) / 2 + k});
    const double last = Median({memory.end() - k, memory.end()});
    return std::min(last - first, 2 * (last - middle));
}

bool Soak::Check() {
    const bench::ResourceSample end = bench::SampleResources();
    const double growth = (static_cast<double>(end.MemoryBytes) - static_cast<double>(baseline_.MemoryBytes)) / 1024;
    Print("\nbaseline: %s\nend:      %s\n", bench::Describe(baseline_).c_str(), bench::Describe(end).c_str());
    Print("memory: end %+.1f KiB from the baseline; growth within each phase (allowed %.0f KiB):", growth,
          plan_.AllowedGrowthKiB);
    for (const auto& [phase, kib] : phaseGrowth_)
        Print(" %s %+.1f", phase.c_str(), kib);
    Print("\n");
    bool ok = true;
    if (!overCounts_.empty()) {
        ok = false;
        Print("FAIL: object counts above the baseline at %zu samples, first at %s\n", overCounts_.size(),
              overCounts_.front().c_str());
    }
    for (const auto& [phase, kib] : phaseGrowth_) {
        if (kib > plan_.AllowedGrowthKiB) {
            ok = false;
            Print("FAIL: memory grew by %.1f KiB during the %s phase\n", kib, phase.c_str());
        }
    }
    if (aboutsLeftOpen_ > 0) {
        ok = false;
        Print("FAIL: %d About windows stayed open\n", aboutsLeftOpen_);
    }
    if (failures_ > 0 || bench::ApplicationErrors() > 0) {
        ok = false;
        Print("FAIL: %d errors in the soak's calls, %d reported by the application\n", failures_,
              bench::ApplicationErrors());
    }
    return ok;
}

int Soak::Run() {
    Print(
        "soak: screen %dx%d; %d live frames, %d lens steps, %d menu rounds (%d with Inside, Hide and About), %d "
        "About windows, %d hide/show cycles\n",
        screen_.Width, screen_.Height, plan_.Frames, plan_.LensSteps, plan_.MenuRounds, plan_.HidingMenuRounds,
        plan_.AboutWindows, plan_.HideShowCycles);
    Print("object counts: %s; memory: %s\n",
          bench::SystemObjectCountsAvailable()
              ? "GetGuiResources (GDI and user objects)"
              : "GetGuiResources reports 0 here, so the handles made here that are still alive (HandleWatch)",
          bench::MemoryCounterName());

    const double start = bench::NowMs();
    ShowWindow();
    bench::PumpFor(100);
    Warmup();
    baseline_ = bench::SampleResources();
    Print("warm-up took %.1f s\n", (bench::NowMs() - start) / 1000);
    Print("baseline after warm-up: %s\n", bench::Describe(baseline_).c_str());

    struct Phase {
        const char* Name;
        int Count;
        std::function<void()> Run;
    };
    const Phase phases[] = {
        {"frames", plan_.Frames, [this] { Frames(plan_.Frames, true); }},
        {"lens", plan_.LensSteps, [this] { LensSteps(plan_.LensSteps, true); }},
        {"menu", plan_.MenuRounds, [this] { MenuRounds(plan_.MenuRounds, plan_.HidingMenuRounds, true); }},
        {"about", plan_.AboutWindows, [this] { AboutWindows(plan_.AboutWindows, true); }},
        {"hideshow", plan_.HideShowCycles, [this] { HideShowCycles(plan_.HideShowCycles, true); }},
    };
    for (const Phase& phase : phases) {
        const double phaseStart = bench::NowMs();
        phaseMemory_.clear();
        TakeSample(phase.Name, 0, phase.Count);
        phase.Run();
        phaseGrowth_.emplace_back(phase.Name, PhaseGrowth(phaseMemory_));
        Print("phase %s: %d in %.1f s\n", phase.Name, phase.Count, (bench::NowMs() - phaseStart) / 1000);
    }
    bench::PumpFor(100);
    const bool ok = Check();
    Print("shell opens replaced: %d; total time %.1f s\n", bench::ShellOpens(), (bench::NowMs() - start) / 1000);
    Print("soak: %s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef QV_SOAK_SHORT
    bool shortRun = true;
#else
    bool shortRun = false;
#endif
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--short") == 0)
            shortRun = true;
    // A crash fails the run (win.soak_short is a test).
    FailOnCrash();
    bench::WatchHandles();
    bench::CreateMainForm();
    if (!MainForm || !bench::Ops().Output()) {
        Print("soak: the main window could not be made\n");
        return 1;
    }
    const int result = Soak(shortRun ? ShortPlan() : Plan()).Run();
    bench::DestroyMainForm();
    return result;
}

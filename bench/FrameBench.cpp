// frame_bench: how long one live frame and one lens drag step of the real main window take, for
// three window sizes, three zooms, three colour effects and both stretch modes, next to the
// platform floor (PlatformFloor.h) of the same sizes; where the time of a frame goes; and the
// object counts and memory before and after 10,000 frames. The window is shown throughout, so
// every UpdateLayeredWindow really updates the X window.
//
//   tests/harness/with-display.sh --prefix build/wineprefix -- wine build/win/bin/frame_bench.exe [--scenes]
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlatformFloor.h"
#include "classlib/Application.h"

using bench::Print;

namespace {

struct Effect {
    const char* Name;
    std::uint32_t Value;
};
constexpr Effect kEffects[] = {{"none", clWhite}, {"invert", clBlack}, {"cyan", clAqua}};
constexpr std::int32_t kZooms[] = {1, 2, 12};

struct Offset {
    int X, Y;
};
// The lens is dragged back and forth by this much; the live cursor point moves by kCursorStep.
constexpr Offset kDragStep{4, 3};
constexpr Offset kCursorStep{3, 2};

constexpr double kRatioTarget = 1.25;
constexpr double kWholeScreenTargetMs = 16.0;

TMainForm& Form() {
    return *MainForm;
}

// Whole-screen frames take tens of milliseconds: fewer samples keep the run within minutes.
bool Large(const Rect& window, ScreenSize screen) {
    return window.Width * window.Height >= screen.Width * screen.Height / 2;
}

bench::Budget BudgetFor(const Rect& window, ScreenSize screen) {
    bench::Budget budget;
    const bool large = Large(window, screen);
    budget.MinCount = large ? 30 : 80;
    budget.MaxCount = large ? 150 : 400;
    budget.BudgetMs = large ? 2000 : 1200;
    return budget;
}

int BlockFor(const Rect& window, ScreenSize screen) {
    return Large(window, screen) ? 5 : 10;
}

// The cursor a live frame draws is whatever cursor is current, and what drawing it costs depends
// on its shape (a colour cursor's bitmaps are copied): the benchmark makes it the arrow before
// every block of frames, so that the figures do not depend on which window the pointer is over.
void UseArrowCursor() {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void ShowMainForm() {
    if (!Form().Visible())
        Form().Show();
    // Frames come from the benchmark only.
    Form().Timer1->SetEnabled(false);
}

struct Setting {
    Rect Window;
    std::int32_t Zoom;
    bool Smooth;
    Effect ColorEffect;
};

// Window rectangle, zoom, stretch mode and effect through the window's own commands.
void ApplySettings(const Setting& setting) {
    MagnifierState& s = Form().State;
    s.WindowLeft = setting.Window.Left;
    s.WindowTop = setting.Window.Top;
    s.WindowWidth = setting.Window.Width;
    s.WindowHeight = setting.Window.Height;
    Form().SetZoomLevel_(setting.Zoom);
    if ((s.StretchMode == kStretchHalftone) != setting.Smooth)
        Form().Smooth1Click(nullptr);
    Form().SetColorEffect(static_cast<std::int32_t>(setting.ColorEffect.Value));
    Form().Rendering().Flip();
}

void ConfigureLive(const Setting& setting) {
    ShowMainForm();
    if (Form().State.ViewMode != vmOutside)
        Form().SetViewMode(vmOutside);
    ShowMainForm();
    ApplySettings(setting);
    bench::PumpFor(20);
}

// NOTE: choosing the lens view while the window is shown hides it and shows it again; under Wine
// without a window manager each hide of an activated window waits 2 s, so the benchmark switches
// once, not per case.
void ConfigureLens(const Setting& setting) {
    ShowMainForm();
    ApplySettings(setting);
    if (Form().State.ViewMode != vmFreezed)
        Form().SetViewMode(vmFreezed);
    Form().Rendering().Flip();
    bench::PumpFor(20);
}

// The cursor point of live frame i: the centre of the screen, nudged on odd frames.
POINT CursorPoint(ScreenSize screen, int i) {
    return {screen.Width / 2 + (i % 2) * kCursorStep.X, screen.Height / 2 + (i % 2) * kCursorStep.Y};
}

// Live frames against the live floor: the same source rectangles around the same cursor points,
// stretched to the window's size and presented in place.
bench::PairStats MeasureLive(const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLive(setting);
    floor.SetSmooth(setting.Smooth);
    const Rect& window = setting.Window;
    int frame = 0;
    int floorFrame = 0;
    return bench::MeasurePair(
        BudgetFor(window, screen), BlockFor(window, screen),
        [&] {
            const POINT p = CursorPoint(screen, frame++);
            Form().Magnify(p.x, p.y);
        },
        [&] {
            MagnifierState s;
            s.WindowWidth = window.Width;
            s.WindowHeight = window.Height;
            s.ZoomFactor = setting.Zoom;
            const POINT p = CursorPoint(screen, floorFrame++);
            CentreSourceOnPoint(s, p.x, p.y, screen);
            floor.Frame(s.Source(), s.Source(), window.Width, window.Height, nullptr);
        },
        [&] {
            floor.Park();
            UseArrowCursor();
        },
        [&] { floor.Place(window); });
}

// Where the lens stands after a step kDragStep away from `home` (or back), on the screen.
MagnifierState LensPlace(const Setting& setting, bool away, ScreenSize screen) {
    MagnifierState s;
    s.WindowWidth = setting.Window.Width;
    s.WindowHeight = setting.Window.Height;
    s.ZoomFactor = setting.Zoom;
    s.WindowLeft = std::clamp(setting.Window.Left + (away ? kDragStep.X : 0), 0, screen.Width - s.WindowWidth);
    s.WindowTop = std::clamp(setting.Window.Top + (away ? kDragStep.Y : 0), 0, screen.Height - s.WindowHeight);
    CentreSourceOnWindow(s);
    return s;
}

Rect Union(const Rect& a, const Rect& b) {
    const std::int32_t left = std::min(a.Left, b.Left);
    const std::int32_t top = std::min(a.Top, b.Top);
    return {left, top, std::max(a.Left + a.Width, b.Left + b.Width) - left,
            std::max(a.Top + a.Height, b.Top + b.Height) - top};
}

// Lens drag steps against the lens floor. The steps: a left press in the middle of the lens,
// then mouse moves that take the pointer kDragStep away and back again, in client coordinates of
// the window where it stands at each move. The floor: the area a lens step must capture (the
// union of the window's old and new rectangles), the lens source stretched, presented at the new
// position.
bench::PairStats MeasureLens(const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLens(setting);
    floor.SetSmooth(setting.Smooth);
    MagnifierState& s = Form().State;
    const POINT grab{s.WindowWidth / 2, s.WindowHeight / 2};
    const POINT start{s.WindowLeft + grab.x, s.WindowTop + grab.y};
    const MagnifierState home = LensPlace(setting, false, screen);
    const MagnifierState away = LensPlace(setting, true, screen);
    const Rect u = Union(home.Window(), away.Window());

    Form().FormMouseDown(nullptr, mbLeft, {}, grab.x, grab.y);
    int step = 0;
    int floorStep = 0;
    const bench::PairStats stats = bench::MeasurePair(
        BudgetFor(setting.Window, screen), BlockFor(setting.Window, screen),
        [&] {
            const bool out = (step++ % 2) == 0;
            const POINT target{start.x + (out ? kDragStep.X : 0), start.y + (out ? kDragStep.Y : 0)};
            Form().FormMouseMove(nullptr, {}, target.x - s.WindowLeft, target.y - s.WindowTop);
        },
        [&] {
            const MagnifierState& place = (floorStep++ % 2) == 0 ? away : home;
            POINT position{place.WindowLeft, place.WindowTop};
            floor.Frame(u, place.Source(), place.WindowWidth, place.WindowHeight, &position);
        },
        [&] {
            floor.Park();
            UseArrowCursor();
        },
        [&] { floor.Place(home.Window()); });
    Form().FormMouseUp(nullptr, mbLeft, {}, grab.x, grab.y);
    return stats;
}

struct Row {
    Setting Case;
    std::string Size;
    bool WholeScreen;
    bench::PairStats Stats;
};

double Ratio(const bench::PairStats& stats) {
    return stats.Second.Median > 0 ? stats.First.Median / stats.Second.Median : 0;
}

void PrintHeader(const char* title) {
    Print("\n%s\n", title);
    Print("%-10s %4s %-6s %-6s | %9s %9s %5s | %9s %9s %5s | %6s\n", "window", "zoom", "effect", "mode", "median",
          "p95", "n", "floor med", "floor p95", "n", "ratio");
}

void PrintRow(const Row& row) {
    const bench::PairStats& st = row.Stats;
    Print("%-10s %4d %-6s %-6s | %9.3f %9.3f %5d | %9.3f %9.3f %5d | %6.2f%s\n", row.Size.c_str(), row.Case.Zoom,
          row.Case.ColorEffect.Name, row.Case.Smooth ? "smooth" : "sharp", st.First.Median, st.First.P95,
          st.First.Count, st.Second.Median, st.Second.P95, st.Second.Count, Ratio(st),
          Ratio(st) > kRatioTarget ? "  > target" : "");
}

struct Part {
    const char* Name;
    bench::Stats Stats;
};

void PrintParts(const std::vector<Part>& parts, const char* whole, const bench::Stats& total) {
    double sum = 0;
    for (const Part& part : parts) {
        Print("  %-58s %8.3f\n", part.Name, part.Stats.Median);
        sum += part.Stats.Median;
    }
    Print("  %-58s %8.3f\n", "sum of the parts", sum);
    Print("  %-58s %8.3f (p95 %.3f)\n", whole, total.Median, total.P95);
}

// Each of the renderer's steps of a live frame alone, on the window's own surfaces and state,
// repeated in place.
void PrintLiveBreakdown(const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLive(setting);
    UseArrowCursor();
    const bench::Budget budget = BudgetFor(setting.Window, screen);
    TMainForm& f = Form();
    Renderer& r = f.Rendering();
    MagnifierState& s = f.State;
    const POINT p = CursorPoint(screen, 0);
    f.Magnify(p.x, p.y);
    HDC snapshot = r.Snapshot()->Canvas().Handle();
    const Rect src = s.Source();
    const Rect win = s.Window();

    Print("\nwhere a live frame goes: window %dx%d, zoom %d, %s, %s (medians, ms)\n", win.Width, win.Height,
          setting.Zoom, setting.ColorEffect.Name, setting.Smooth ? "smooth" : "sharp");
    int frame = 0;
    auto magnify = [&] {
        const POINT q = CursorPoint(screen, frame++);
        f.Magnify(q.x, q.y);
    };
    const bench::Stats total = bench::Measure(budget, magnify);
    std::vector<Part> parts;
    parts.push_back({"CaptureSource (screen context, copy of the source rectangle)",
                     bench::Measure(budget, [&] { r.CaptureSource(); })});
    parts.push_back(
        {"BlankWindow (BLACKNESS and DrawBorder on Snapshot)", bench::Measure(budget, [&] { r.BlankWindow(); })});
    parts.push_back({"DrawCursor (GetCursorInfo, DrawIcon; hot spot kept)",
                     bench::Measure(budget, [&] { r.DrawCursor(p.x, p.y); })});
    parts.push_back({"RenderOutput (stretch modes, brush, stretch, effect, border)",
                     bench::Measure(budget, [&] { r.RenderOutput(src.Left, src.Top, src.Width, src.Height); })});
    parts.push_back(
        {"MakeOutputOpaque (alpha pass over W x H)", bench::Measure(budget, [&] { r.MakeOutputOpaque(); })});
    parts.push_back(
        {"UpdateWindow (UpdateLayeredWindow alone)", bench::Measure(budget, [&] { r.UpdateWindow(false); })});
    PrintParts(parts, "Magnify, whole frame", total);

    // The same update on the floor's window, which has never been activated (see PlatformFloor.h).
    floor.SetSmooth(setting.Smooth);
    floor.Place(win);
    bench::PumpFor(20);
    const bench::Stats floorPresent = bench::Measure(budget, [&] { floor.Present(win.Width, win.Height, nullptr); });
    const bench::Stats floorFrame =
        bench::Measure(budget, [&] { floor.Frame(src, src, win.Width, win.Height, nullptr); });
    floor.Park();
    Print("  %-58s %8.3f\n", "UpdateLayeredWindow alone, on the floor's window", floorPresent.Median);
    Print("  %-58s %8.3f\n", "floor frame", floorFrame.Median);

    // A frame whose picture changed: the still frame and the layered-window update it leaves out.
    // Next to the floor frame (capture, stretch, update) it shows what the frame does beyond them
    // (the blanking, the border, the cursor, the comparison).
    const bench::Stats presenting = bench::Measure(budget, [&] {
        magnify();
        r.UpdateWindow(false);
    });
    s.ShowCursor = false;
    const bench::Stats noCursor = bench::Measure(budget, magnify);
    s.ShowCursor = true;
    Print("  %-58s %8.3f (ratio to the floor frame %.2f)\n", "frame that presents (Magnify and UpdateWindow)",
          presenting.Median, presenting.Median / floorFrame.Median);
    Print("  %-58s %8.3f\n", "Magnify with ShowCursor off", noCursor.Median);

    // RenderOutput for each effect and stretch mode.
    Print("  RenderOutput by effect and mode:");
    for (bool smooth : {false, true}) {
        for (const Effect& e : kEffects) {
            s.StretchMode = smooth ? kStretchHalftone : kStretchSharp;
            s.ColorEffect = e.Value;
            const bench::Stats render =
                bench::Measure(budget, [&] { r.RenderOutput(src.Left, src.Top, src.Width, src.Height); });
            Print(" %s/%s %.3f", e.Name, smooth ? "smooth" : "sharp", render.Median);
        }
    }
    Print("\n");
    // The platform's share of RenderOutput, through the renderer's own surface operations.
    SurfaceOps& ops = r.Ops();
    HDC stretched = r.Stretched()->Canvas().Handle();
    HDC output = r.Output()->Canvas().Handle();
    const StretchSource straight = MirroredSource(src, false, false);
    const Rect picture{0, 0, win.Width, win.Height};
    const bench::Stats stretchSharp = bench::Measure(budget, [&] {
        ops.SetStretchMode(stretched, kStretchSharp);
        ops.Stretch(stretched, win.Width, win.Height, snapshot, straight);
    });
    const bench::Stats stretchSmooth = bench::Measure(budget, [&] {
        ops.SetStretchMode(stretched, kStretchHalftone);
        ops.Stretch(stretched, win.Width, win.Height, snapshot, straight);
    });
    const bench::Stats invertBlit =
        bench::Measure(budget, [&] { ops.Blit(output, picture, stretched, 0, 0, RasterOp::InvertCopy); });
    const bench::Stats maskBlit =
        bench::Measure(budget, [&] { ops.Blit(output, picture, stretched, 0, 0, RasterOp::MergeCopy); });
    const bench::Stats border =
        bench::Measure(budget, [&] { r.DrawBorder(r.Output()->Canvas(), 0, 0, win.Width, win.Height); });
    Print(
        "  StretchBlt alone: sharp %.3f, smooth %.3f; effect blit alone: invert %.3f, mask %.3f; DrawBorder on "
        "Output %.3f\n",
        stretchSharp.Median, stretchSmooth.Median, invertBlit.Median, maskBlit.Median, border.Median);
    s.StretchMode = setting.Smooth ? kStretchHalftone : kStretchSharp;
    s.ColorEffect = setting.ColorEffect.Value;
}

// Each of the renderer's steps of a lens drag step alone: the refresh of Snapshot over the union
// of the old and new window rectangles, the render and the presentation at the new place.
void PrintLensBreakdown(const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLens(setting);
    UseArrowCursor();
    const bench::Budget budget = BudgetFor(setting.Window, screen);
    TMainForm& f = Form();
    Renderer& r = f.Rendering();
    MagnifierState& s = f.State;
    const MagnifierState home = LensPlace(setting, false, screen);
    const MagnifierState away = LensPlace(setting, true, screen);
    const Rect u = Union(home.Window(), away.Window());
    const Rect prev = home.Window();
    const Rect cur = away.Window();

    Print("\nwhere a lens drag step goes: window %dx%d, zoom %d, %s, %s (medians, ms)\n", prev.Width, prev.Height,
          setting.Zoom, setting.ColorEffect.Name, setting.Smooth ? "smooth" : "sharp");
    const POINT grab{s.WindowWidth / 2, s.WindowHeight / 2};
    const POINT start{s.WindowLeft + grab.x, s.WindowTop + grab.y};
    f.FormMouseDown(nullptr, mbLeft, {}, grab.x, grab.y);
    int step = 0;
    const bench::Stats total = bench::Measure(budget, [&] {
        const bool out = (step++ % 2) == 0;
        const POINT target{start.x + (out ? kDragStep.X : 0), start.y + (out ? kDragStep.Y : 0)};
        f.FormMouseMove(nullptr, {}, target.x - s.WindowLeft, target.y - s.WindowTop);
    });
    f.FormMouseUp(nullptr, mbLeft, {}, grab.x, grab.y);

    std::vector<Part> parts;
    parts.push_back({"CaptureIntoScratch (screen context, copy of the union)",
                     bench::Measure(budget, [&] { r.CaptureIntoScratch(u); })});
    parts.push_back(
        {"PatchScratch (old window rectangle from Snapshot)", bench::Measure(budget, [&] { r.PatchScratch(prev); })});
    parts.push_back({"CopyScratchToSnapshot (new window rectangle)",
                     bench::Measure(budget, [&] { r.CopyScratchToSnapshot(cur); })});
    const Rect src = away.Source();
    parts.push_back(
        {"RenderOutput", bench::Measure(budget, [&] { r.RenderOutput(src.Left, src.Top, src.Width, src.Height); })});
    parts.push_back(
        {"MakeOutputOpaque (alpha pass over W x H)", bench::Measure(budget, [&] { r.MakeOutputOpaque(); })});
    // The window goes back and forth between the two places, as in the drag.
    const MagnifierState kept = s;
    int move = 0;
    parts.push_back({"UpdateWindow with position (UpdateLayeredWindow alone)", bench::Measure(budget, [&] {
                         const MagnifierState& place = (move++ % 2) == 0 ? away : home;
                         s.WindowLeft = place.WindowLeft;
                         s.WindowTop = place.WindowTop;
                         r.UpdateWindow(true);
                     })});
    s = kept;
    PrintParts(parts, "FormMouseMove, whole step", total);

    // The same update on the floor's window, which has never been activated (see PlatformFloor.h).
    floor.SetSmooth(setting.Smooth);
    floor.Place(prev);
    bench::PumpFor(20);
    int floorMove = 0;
    const bench::Stats floorPresent = bench::Measure(budget, [&] {
        const MagnifierState& place = (floorMove++ % 2) == 0 ? away : home;
        POINT position{place.WindowLeft, place.WindowTop};
        floor.Present(place.WindowWidth, place.WindowHeight, &position);
    });
    floor.Park();
    Print("  %-58s %8.3f\n", "UpdateLayeredWindow with position alone, floor's window", floorPresent.Median);
}

std::string SizeName(const Rect& window) {
    return std::to_string(window.Width) + "x" + std::to_string(window.Height);
}

// Live frames of the program as it runs, at 30 frames per second and zoom 2, for a window of
// 240 x 240 and one of the whole screen, over a still screen and over one that changes in every
// frame, next to the floor frame of the same size (which always presents). A still screen gives
// the same picture in every frame, so the frame leaves out the layered-window update.
// The changes: at 240 x 240 a layered window of our own (captured with the desktop) under the
// source gets a new colour before every frame; the whole-screen window blanks its own area, which
// is all of the source, so there the cursor point moves near the top-left corner, where the
// source stops at the screen's edge and the magnified cursor stands elsewhere in every frame.
void PrintScenes(PlatformFloor& floor, ScreenSize screen) {
    Print("\nscenes: live frames at zoom 2, sharp, no effect, cursor drawn (medians and p95, ms)\n");
    Print("%-10s %-9s | %9s %9s %5s | %9s %9s %5s | %6s\n", "window", "scene", "median", "p95", "n", "floor med",
          "floor p95", "n", "ratio");
    const Rect windows[] = {{screen.Width - 240, 0, 240, 240}, {0, 0, screen.Width, screen.Height}};
    for (const Rect& window : windows) {
        const bool wholeScreen = window.Width == screen.Width;
        const Setting setting{window, 2, false, kEffects[0]};
        for (bool changing : {false, true}) {
            ConfigureLive(setting);
            UseArrowCursor();
            // Away from the corner (still, and 240 x 240 changing), or at it (whole screen changing).
            const POINT centre = wholeScreen && changing ? POINT{100, 100} : POINT{300, 160};
            int frame = 0;
            std::uint32_t colour = 0;
            auto point = [&](int i) {
                return changing && wholeScreen ? POINT{centre.x + (i % 2) * 3, centre.y + (i % 2) * 2} : centre;
            };
            auto between = [&] {
                bench::Pump();
                if (changing && !wholeScreen) {
                    // Painted on the desktop itself: a window of ours there would not be part of the
                    // capture under Wine (seen: the frames stayed as cheap as still ones).
                    colour = (colour + 0x0F1D2Bu) & 0xFFFFFFu;
                    const RECT square{centre.x - 30, centre.y - 30, centre.x + 30, centre.y + 30};
                    WindowDc desktop(nullptr);
                    UniqueBrush brush(CreateSolidBrush(colour));
                    FillRect(desktop.get(), &square, brush.get());
                }
            };
            const bench::Budget budget = BudgetFor(window, screen);
            const bench::Stats frames = bench::Measure(
                budget,
                [&] {
                    const POINT p = point(frame++);
                    Form().Magnify(p.x, p.y);
                },
                between);
            floor.SetSmooth(false);
            floor.Place(window);
            bench::PumpFor(20);
            int floorFrame = 0;
            const bench::Stats floorFrames = bench::Measure(budget, [&] {
                MagnifierState s;
                s.WindowWidth = window.Width;
                s.WindowHeight = window.Height;
                s.ZoomFactor = 2;
                const POINT p = point(floorFrame++);
                CentreSourceOnPoint(s, p.x, p.y, screen);
                floor.Frame(s.Source(), s.Source(), window.Width, window.Height, nullptr);
            });
            floor.Park();
            Print("%-10s %-9s | %9.3f %9.3f %5d | %9.3f %9.3f %5d | %6.2f\n", SizeName(window).c_str(),
                  changing ? "changing" : "still", frames.Median, frames.P95, frames.Count, floorFrames.Median,
                  floorFrames.P95, floorFrames.Count, floorFrames.Median > 0 ? frames.Median / floorFrames.Median : 0);
        }
    }
}

// 10,000 live frames at 240 x 240, zoom 2, going round the effects and stretch modes, with the
// object counts and memory before and after.
bool PrintGrowth(ScreenSize screen) {
    ConfigureLive({{screen.Width - 240, 0, 240, 240}, 2, false, kEffects[0]});
    MagnifierState& s = Form().State;
    auto frame = [&](int i) {
        s.ColorEffect = kEffects[i % 3].Value;
        s.StretchMode = (i / 3) % 2 ? kStretchHalftone : kStretchSharp;
        const POINT p = CursorPoint(screen, i);
        Form().Magnify(p.x, p.y);
        bench::Pump();
    };
    UseArrowCursor();
    for (int i = 0; i < 500; ++i)
        frame(i);
    bench::PumpFor(50);
    const bench::ResourceSample before = bench::SampleResources();
    constexpr int kFrames = 10000;
    const double start = bench::NowMs();
    for (int i = 0; i < kFrames; ++i)
        frame(i);
    const double elapsed = bench::NowMs() - start;
    bench::PumpFor(50);
    const bench::ResourceSample after = bench::SampleResources();

    Print("\nobject counts and memory around %d live frames (240x240, zoom 2, all effects and modes; %.1f s)\n",
          kFrames, elapsed / 1000);
    Print("  before: %s\n  after:  %s\n  growth:", bench::Describe(before).c_str(), bench::Describe(after).c_str());
    bool grew = false;
    const auto b = bench::ObjectCounts(before);
    const auto a = bench::ObjectCounts(after);
    for (std::size_t i = 0; i < a.size(); ++i) {
        Print(" %s %+ld", a[i].first, a[i].second - b[i].second);
        grew = grew || a[i].second != b[i].second;
    }
    const double memoryGrowth =
        (static_cast<double>(after.MemoryBytes) - static_cast<double>(before.MemoryBytes)) / 1024.0;
    Print(", memory %+.1f KiB\n", memoryGrowth);
    return !grew && memoryGrowth <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --scenes: only the scenes and where a 240 x 240 frame goes, in a minute or two.
    const bool scenesOnly = argc > 1 && std::string(argv[1]) == "--scenes";
    bench::CreateMainForm();
    if (!MainForm || !MainForm->Rendering().Output()) {
        Print("frame_bench: the main window could not be made\n");
        return 2;
    }
    const ScreenSize screen = bench::CurrentScreenSize();
    const double runStart = bench::NowMs();
    Print("frame_bench: screen %dx%d, main window shown, QueryPerformanceCounter; times in ms\n", screen.Width,
          screen.Height);
    Print("object counts: %s; memory: %s\n",
          bench::SystemObjectCountsAvailable()
              ? "GetGuiResources (GDI and user objects)"
              : "GetGuiResources reports 0 here, so the live handles of our own wrappers (classlib/Handles.h)",
          bench::MemoryCounterName());
    Print(
        "live frame = MainForm->Magnify(x, y) with the cursor (the arrow) drawn, window at the top-right corner;\n"
        "lens step = FormMouseMove of a left drag %d,%d px away and back, lens in the middle of the screen\n",
        kDragStep.X, kDragStep.Y);
    Print(
        "floor = screen BitBlt of what the frame captures (live: the source rectangle; lens: the union of the old\n"
        "        and new window rectangles) + one StretchBlt to the window size + one UpdateLayeredWindow, on\n"
        "        objects of our own; frame and floor are timed in alternating blocks, the floor's window parked\n"
        "        off the screen or raised over the idle main window\n");

    ShowMainForm();
    bench::PumpFor(200);
    PlatformFloor floor(screen);

    if (scenesOnly) {
        PrintScenes(floor, screen);
        PrintLiveBreakdown({{screen.Width - 240, 0, 240, 240}, 2, false, kEffects[0]}, floor, screen);
        Print("errors reported by the application: %d\nrun time %.0f s\n", bench::ApplicationErrors(),
              (bench::NowMs() - runStart) / 1000);
        bench::DestroyMainForm();
        return 0;
    }
    PrintScenes(floor, screen);

    const Rect windows[] = {
        {screen.Width - 240, 0, 240, 240}, {screen.Width - 640, 0, 640, 480}, {0, 0, screen.Width, screen.Height}};
    auto lensWindow = [&](const Rect& w) {
        return Rect{(screen.Width - w.Width) / 2, (screen.Height - w.Height) / 2, w.Width, w.Height};
    };
    // Window by window, smallest first; the last table checks that a small window costs the same
    // after the window has covered the whole screen (Wine then treats it as a managed window).
    std::vector<Row> live;
    std::vector<Row> lens;
    for (const Rect& window : windows) {
        const std::string size = SizeName(window);
        const bool wholeScreen = window.Width == screen.Width && window.Height == screen.Height;
        PrintHeader(("live frames, window " + size + " (ms)").c_str());
        for (std::int32_t zoom : kZooms)
            for (bool smooth : {false, true})
                for (const Effect& effect : kEffects) {
                    Row row{{window, zoom, smooth, effect}, size, wholeScreen, {}};
                    row.Stats = MeasureLive(row.Case, floor, screen);
                    PrintRow(row);
                    live.push_back(row);
                }
        PrintLiveBreakdown({window, 2, false, kEffects[0]}, floor, screen);
        if (wholeScreen)
            PrintLiveBreakdown({window, 2, true, kEffects[2]}, floor, screen);

        PrintHeader(("lens drag steps, window " + size + " (ms)").c_str());
        for (std::int32_t zoom : kZooms)
            for (bool smooth : {false, true})
                for (const Effect& effect : kEffects) {
                    Row row{{lensWindow(window), zoom, smooth, effect}, size, wholeScreen, {}};
                    row.Stats = MeasureLens(row.Case, floor, screen);
                    PrintRow(row);
                    lens.push_back(row);
                }
        PrintLensBreakdown({lensWindow(window), 2, false, kEffects[0]}, floor, screen);
    }

    PrintHeader("live frames, window 240x240 again, after the whole-screen cases (ms)");
    for (const Effect& effect : kEffects) {
        Row row{{windows[0], 2, false, effect}, SizeName(windows[0]), false, {}};
        row.Stats = MeasureLive(row.Case, floor, screen);
        PrintRow(row);
    }
    PrintLiveBreakdown({windows[0], 2, false, kEffects[0]}, floor, screen);

    const bool noGrowth = PrintGrowth(screen);

    Print("\ntargets\n");
    int misses = 0;
    for (const auto* rows : {&live, &lens})
        for (const Row& row : *rows)
            misses += Ratio(row.Stats) > kRatioTarget;
    Print("  frame/floor <= %.2f in every case: %s (%d of %zu cases over)\n", kRatioTarget, misses ? "MISSED" : "met",
          misses, live.size() + lens.size());
    bool wholeScreenMet = true;
    for (const Row& row : live) {
        if (!row.WholeScreen || row.Case.Zoom != 2)
            continue;
        const bool met = row.Stats.First.Median <= kWholeScreenTargetMs;
        wholeScreenMet = wholeScreenMet && met;
        Print("  whole-screen live frame, zoom 2, %-6s %-6s: median %7.3f ms, p95 %7.3f ms, floor %7.3f ms: %s\n",
              row.Case.ColorEffect.Name, row.Case.Smooth ? "smooth" : "sharp", row.Stats.First.Median,
              row.Stats.First.P95, row.Stats.Second.Median, met ? "within 16 ms" : "OVER 16 ms");
    }
    Print("  whole-screen live frame at zoom 2 within %.0f ms: %s\n", kWholeScreenTargetMs,
          wholeScreenMet ? "met" : "MISSED");
    Print("  no growth of objects or memory over 10,000 frames: %s\n", noGrowth ? "met" : "MISSED");
    Print("  errors reported by the application: %d\n", bench::ApplicationErrors());
    Print("run time %.0f s\n", (bench::NowMs() - runStart) / 1000);

    bench::DestroyMainForm();
    return 0;
}

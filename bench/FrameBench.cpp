// frame_bench: how long one live frame and one lens drag step of the magnifier take, for three
// window sizes, three zooms, three colour effects and both stretch modes, next to the platform
// floor (PlatformFloor.h) of the same sizes; where the time of a frame goes; and the object counts
// and memory before and after 10,000 frames. The magnifier's parts are put together here on a
// window of the benchmark's own (BenchMagnifier.h), as the main window puts them together; the
// settings are written into their state, and the frames and steps are made through the views. The
// window is shown throughout, so every UpdateLayeredWindow really updates the X window.
// Last, the frames per second that the frame timer delivers at each capture speed of the menu,
// on the main window as the program makes and runs it.
//
//   tests/harness/with-display.sh --prefix build/wineprefix -- wine build/win/bin/frame_bench.exe
//       [--scenes|--speeds|--memory]
#include <windows.h>

#include <mmsystem.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "BenchMagnifier.h"
#include "BenchSupport.h"
#include "PlatformFloor.h"
#include "app/MainForm.h"
#include "classlib/Timer.h"
#include "commands/MenuModel.h"
#include "magnifier/DragFlags.h"
#include "magnifier/ZoomAndSize.h"
#include "tests/windows/support/TimerTicks.h"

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

struct Setting {
    Rect Window;
    std::int32_t Zoom;
    bool Smooth;
    Effect ColorEffect;
};

// Window rectangle, zoom, stretch mode and effect written into the state (the zoom as the window's
// quiet zoom sets it), then the picture rendered and presented at the window's place.
void ApplySettings(BenchMagnifier& m, const Setting& setting) {
    MagnifierState& s = m.state;
    s.WindowLeft = setting.Window.Left;
    s.WindowTop = setting.Window.Top;
    s.WindowWidth = setting.Window.Width;
    s.WindowHeight = setting.Window.Height;
    ApplyZoom(s, setting.Zoom);
    s.StretchMode = setting.Smooth ? kStretchHalftone : kStretchSharp;
    s.ColorEffect = setting.ColorEffect.Value;
    m.renderer.Flip();
}

void ConfigureLive(BenchMagnifier& m, const Setting& setting) {
    if (m.state.ViewMode != vmOutside)
        m.live.Select();
    ApplySettings(m, setting);
    bench::PumpFor(20);
}

// NOTE: choosing the lens view while the window is shown hides it and shows it again; under Wine
// without a window manager each hide of an activated window waits 2 s, so the benchmark switches
// once, not per case.
void ConfigureLens(BenchMagnifier& m, const Setting& setting) {
    ApplySettings(m, setting);
    if (m.state.ViewMode != vmFreezed)
        m.lens.Select();
    m.renderer.Flip();
    bench::PumpFor(20);
}

// One live frame as a tick of the frame timer makes it: what the frame needs read once (the
// cursor's position set to p, its shape the one the system reports; the text cursor; the window's
// place), and the frame drawn and presented from that reading.
void LiveFrame(BenchMagnifier& m, POINT p) {
    m.ops.CursorAt = p;
    m.Tick();
}

// The cursor point of live frame i: the centre of the screen, nudged on odd frames.
POINT CursorPoint(ScreenSize screen, int i) {
    return {screen.Width / 2 + (i % 2) * kCursorStep.X, screen.Height / 2 + (i % 2) * kCursorStep.Y};
}

// Live frames against the live floor: the same source rectangles around the same cursor points,
// stretched to the window's size and presented in place.
bench::PairStats MeasureLive(BenchMagnifier& m, const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLive(m, setting);
    floor.SetSmooth(setting.Smooth);
    const Rect& window = setting.Window;
    int frame = 0;
    int floorFrame = 0;
    return bench::MeasurePair(
        BudgetFor(window, screen), BlockFor(window, screen), [&] { LiveFrame(m, CursorPoint(screen, frame++)); },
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
// then the lens view's mouse moves that take the pointer kDragStep away and back again, in client coordinates of
// the window where it stands at each move. The floor: the area a lens step must capture (the
// union of the window's old and new rectangles), the lens source stretched, presented at the new
// position.
bench::PairStats MeasureLens(BenchMagnifier& m, const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLens(m, setting);
    floor.SetSmooth(setting.Smooth);
    const MagnifierState& s = m.state;
    const POINT grab{s.WindowWidth / 2, s.WindowHeight / 2};
    const POINT start{s.WindowLeft + grab.x, s.WindowTop + grab.y};
    const MagnifierState home = LensPlace(setting, false, screen);
    const MagnifierState away = LensPlace(setting, true, screen);
    const Rect u = Union(home.Window(), away.Window());

    m.lens.Press(mbLeft, grab.x, grab.y);
    int step = 0;
    int floorStep = 0;
    const bench::PairStats stats = bench::MeasurePair(
        BudgetFor(setting.Window, screen), BlockFor(setting.Window, screen),
        [&] {
            const bool out = (step++ % 2) == 0;
            const POINT target{start.x + (out ? kDragStep.X : 0), start.y + (out ? kDragStep.Y : 0)};
            m.lens.Move(target.x - s.WindowLeft, target.y - s.WindowTop, m.ops.CurrentDesktop());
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
    MouseRelease(m.state, mbLeft);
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

// Each step of a live frame alone, on the magnifier's own surfaces and state, repeated in place:
// the reading of the frame's input (whose cursor the frame's DrawCursor then draws from, without
// reading it again) and the renderer's public steps as they are. The two steps inside its
// presentation are reached through the surfaces the bench's surface operations keep:
// - MakeOutputOpaque: PresentOutput of a picture that did not change, which is the alpha pass and
//   the comparison with the picture last sent, and sends nothing;
// - UpdateWindow: the layered-window update alone, the surface operations' UpdateLayered with
//   Output, at the window's size.
void PrintLiveBreakdown(BenchMagnifier& m, const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLive(m, setting);
    UseArrowCursor();
    const bench::Budget budget = BudgetFor(setting.Window, screen);
    Renderer& r = m.renderer;
    MagnifierState& s = m.state;
    BenchSurfaceOps& ops = m.ops;
    const POINT p = CursorPoint(screen, 0);
    LiveFrame(m, p);
    const std::optional<CursorSample> cursor = ops.ReadCursor();
    HDC snapshot = ops.Snapshot()->Canvas().Handle();
    HDC stretched = ops.Stretched()->Canvas().Handle();
    HDC output = ops.Output()->Canvas().Handle();
    const Rect src = s.Source();
    const Rect win = s.Window();
    const SIZE size{win.Width, win.Height};
    auto updateAlone = [&] { ops.UpdateLayered(m.window.Handle(), nullptr, size, output); };

    Print("\nwhere a live frame goes: window %dx%d, zoom %d, %s, %s (medians, ms)\n", win.Width, win.Height,
          setting.Zoom, setting.ColorEffect.Name, setting.Smooth ? "smooth" : "sharp");
    int frame = 0;
    auto liveFrame = [&] { LiveFrame(m, CursorPoint(screen, frame++)); };
    const bench::Stats total = bench::Measure(budget, liveFrame);
    std::vector<Part> parts;
    parts.push_back({"ReadFrame (cursor, text cursor, window's place; once a frame)",
                     bench::Measure(budget, [&] { m.Reading(); })});
    parts.push_back({"CaptureSource (screen context, copy of the source rectangle)",
                     bench::Measure(budget, [&] { r.CaptureSource(src); })});
    parts.push_back(
        {"BlankWindow (BLACKNESS and DrawBorder on Snapshot)", bench::Measure(budget, [&] { r.BlankWindow(win); })});
    parts.push_back({"DrawCursor (DrawIconEx at the cursor's size; shape kept)",
                     bench::Measure(budget, [&] { r.DrawCursor(*cursor); })});
    parts.push_back({"RenderOutput (stretch modes, brush, stretch, effect, border)",
                     bench::Measure(budget, [&] { r.RenderOutput(src.Left, src.Top, src.Width, src.Height); })});
    parts.push_back({"MakeOutputOpaque (PresentOutput of an unchanged picture)",
                     bench::Measure(budget, [&] { r.PresentOutput(false); })});
    parts.push_back({"UpdateWindow (UpdateLayeredWindow alone)", bench::Measure(budget, updateAlone)});
    PrintParts(parts, "live frame (readings, LiveView::Tick), whole", total);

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
        liveFrame();
        updateAlone();
    });
    s.ShowCursor = false;
    const bench::Stats noCursor = bench::Measure(budget, liveFrame);
    s.ShowCursor = true;
    Print("  %-58s %8.3f (ratio to the floor frame %.2f)\n", "frame that presents (live frame and UpdateWindow)",
          presenting.Median, presenting.Median / floorFrame.Median);
    Print("  %-58s %8.3f\n", "live frame with ShowCursor off", noCursor.Median);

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
    // The platform's share of RenderOutput, through the surface operations on the renderer's own
    // surfaces. The border is BlankWindow less its BLACKNESS blit: both draw the same border, at the
    // window's size, one on Snapshot and one on Output.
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
    const bench::Stats blank = bench::Measure(budget, [&] { r.BlankWindow(win); });
    const bench::Stats blackness =
        bench::Measure(budget, [&] { ops.Blit(snapshot, win, nullptr, 0, 0, RasterOp::Blackness); });
    Print(
        "  StretchBlt alone: sharp %.3f, smooth %.3f; effect blit alone: invert %.3f, mask %.3f; DrawBorder "
        "(BlankWindow less BLACKNESS) %.3f\n",
        stretchSharp.Median, stretchSmooth.Median, invertBlit.Median, maskBlit.Median, blank.Median - blackness.Median);
    s.StretchMode = setting.Smooth ? kStretchHalftone : kStretchSharp;
    s.ColorEffect = setting.ColorEffect.Value;
}

// Each step of a lens drag step alone: the refresh of Snapshot over the union of the old and new
// window rectangles, the render and the presentation at the new place. The refresh is the
// renderer's RefreshSnapshot; its screen capture alone, and the two steps inside the presentation,
// are reached through the surfaces the bench's surface operations keep (see PrintLiveBreakdown):
// MakeOutputOpaque is PresentOutput of an unchanged picture without the position, UpdateWindow the
// surface operations' UpdateLayered with Output, moving the window between the drag's two places.
void PrintLensBreakdown(BenchMagnifier& m, const Setting& setting, PlatformFloor& floor, ScreenSize screen) {
    ConfigureLens(m, setting);
    UseArrowCursor();
    const bench::Budget budget = BudgetFor(setting.Window, screen);
    Renderer& r = m.renderer;
    const MagnifierState& s = m.state;
    BenchSurfaceOps& ops = m.ops;
    const MagnifierState home = LensPlace(setting, false, screen);
    const MagnifierState away = LensPlace(setting, true, screen);
    const Rect u = Union(home.Window(), away.Window());
    const Rect prev = home.Window();
    const Rect cur = away.Window();

    Print("\nwhere a lens drag step goes: window %dx%d, zoom %d, %s, %s (medians, ms)\n", prev.Width, prev.Height,
          setting.Zoom, setting.ColorEffect.Name, setting.Smooth ? "smooth" : "sharp");
    const POINT grab{s.WindowWidth / 2, s.WindowHeight / 2};
    const POINT start{s.WindowLeft + grab.x, s.WindowTop + grab.y};
    m.lens.Press(mbLeft, grab.x, grab.y);
    int step = 0;
    const bench::Stats total = bench::Measure(budget, [&] {
        const bool out = (step++ % 2) == 0;
        const POINT target{start.x + (out ? kDragStep.X : 0), start.y + (out ? kDragStep.Y : 0)};
        m.lens.Move(target.x - s.WindowLeft, target.y - s.WindowTop, m.ops.CurrentDesktop());
    });
    MouseRelease(m.state, mbLeft);

    HDC scratch = ops.Scratch()->Canvas().Handle();
    HDC output = ops.Output()->Canvas().Handle();
    std::vector<Part> parts;
    parts.push_back({"RefreshSnapshot (union into Scratch, old rectangle patched, back)",
                     bench::Measure(budget, [&] { r.RefreshSnapshot(u, prev, cur); })});
    const bench::Stats captureUnion = bench::Measure(budget, [&] {
        WindowDc screenDc = ops.ScreenContext();
        ops.Blit(scratch, u, screenDc.get(), u.Left, u.Top, RasterOp::CaptureCopy);
    });
    const Rect src = away.Source();
    parts.push_back(
        {"RenderOutput", bench::Measure(budget, [&] { r.RenderOutput(src.Left, src.Top, src.Width, src.Height); })});
    parts.push_back({"MakeOutputOpaque (PresentOutput of an unchanged picture)",
                     bench::Measure(budget, [&] { r.PresentOutput(false); })});
    // The window goes back and forth between the two places, as in the drag.
    int move = 0;
    const SIZE size{prev.Width, prev.Height};
    parts.push_back({"UpdateWindow with position (UpdateLayeredWindow alone)", bench::Measure(budget, [&] {
                         const MagnifierState& place = (move++ % 2) == 0 ? away : home;
                         POINT position{place.WindowLeft, place.WindowTop};
                         ops.UpdateLayered(m.window.Handle(), &position, size, output);
                     })});
    // Back where the state has it, where the renderer last placed it.
    POINT kept{s.WindowLeft, s.WindowTop};
    ops.UpdateLayered(m.window.Handle(), &kept, size, output);
    PrintParts(parts, "LensView::Move, whole step", total);
    Print("  %-58s %8.3f\n", "of RefreshSnapshot: the screen capture of the union alone", captureUnion.Median);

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
void PrintScenes(BenchMagnifier& m, PlatformFloor& floor, ScreenSize screen) {
    Print("\nscenes: live frames at zoom 2, sharp, no effect, cursor drawn (medians and p95, ms)\n");
    Print("%-10s %-9s | %9s %9s %5s | %9s %9s %5s | %6s\n", "window", "scene", "median", "p95", "n", "floor med",
          "floor p95", "n", "ratio");
    const Rect windows[] = {{screen.Width - 240, 0, 240, 240}, {0, 0, screen.Width, screen.Height}};
    for (const Rect& window : windows) {
        const bool wholeScreen = window.Width == screen.Width;
        const Setting setting{window, 2, false, kEffects[0]};
        for (bool changing : {false, true}) {
            ConfigureLive(m, setting);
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
                budget, [&] { LiveFrame(m, point(frame++)); }, between);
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
bool PrintGrowth(BenchMagnifier& m, ScreenSize screen) {
    ConfigureLive(m, {{screen.Width - 240, 0, 240, 240}, 2, false, kEffects[0]});
    MagnifierState& s = m.state;
    auto frame = [&](int i) {
        s.ColorEffect = kEffects[i % 3].Value;
        s.StretchMode = (i / 3) % 2 ? kStretchHalftone : kStretchSharp;
        LiveFrame(m, CursorPoint(screen, i));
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

// The times of a timer's ticks over a while of message dispatch, woken by every message as it
// comes (a sleep between dispatches would round the wait to the timer's own tick on Windows).
struct TickTimes {
    double Fps = 0;
    bench::Stats Interval;
};

// The ticks of this thread's running timer (the program's or the bare one) as they are taken
// from the queue, each handled as usual.
TickTimes TimeTicks(double forMs) {
    std::vector<double> ticks;
    const TimerTickHook seeTicks([&] { ticks.push_back(bench::NowMs()); });
    const double start = bench::NowMs();
    for (double now = start; now - start < forMs; now = bench::NowMs()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(forMs - (now - start)) + 1, QS_ALLINPUT);
        bench::Pump();
    }
    TickTimes times;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        intervals.push_back(ticks[i] - ticks[i - 1]);
    times.Interval = bench::Summarise(intervals);
    if (ticks.size() > 1)
        times.Fps = 1000.0 * static_cast<double>(ticks.size() - 1) / (ticks.back() - ticks.front());
    return times;
}

// Frames per second at each capture speed: the main window made as the program makes it, shown
// in the live view, the speed chosen through its menu item, and the ticks of its frame timer
// counted while they make their frames (the cursor read at a fixed point); the timer holds the
// finer timer resolution as the program does. Next to it, a bare timer of the same kind at the
// same period, with the main window hidden (so nothing of the program asks for a finer
// resolution): what the timer gave before the program held one.
void PrintCaptureSpeeds() {
    constexpr double kWarmupMs = 300;
    constexpr double kMeasureMs = 2000;
    TIMECAPS caps{};
    const bool haveCaps = timeGetDevCaps(&caps, sizeof(caps)) == MMSYSERR_NOERROR;
    Print("\ncapture speeds: frames per second delivered by the frame timer (%.0f s each; tick intervals in ms)\n",
          kMeasureMs / 1000);
    if (haveCaps)
        Print("  timer services: periods %u to %u ms\n", caps.wPeriodMin, caps.wPeriodMax);
    Print("  %-5s %6s | %-28s | %-28s\n", "speed", "period", "program, finer ticks held", "bare SetTimer, none held");
    Print("  %-5s %6s | %7s %6s %6s %6s | %7s %6s %6s %6s\n", "fps", "ms", "fps", "med", "p95", "n", "fps", "med",
          "p95", "n");

    bench::CreateMainForm();
    bench::Ops().CursorAt = POINT{200, 200};
    MainForm->Show();
    struct Row {
        int Speed;
        int Period;
        TickTimes Program, Bare;
    };
    std::vector<Row> rows;
    TMenuItem& speeds = *MainForm->PopupMenu->Items()->Items(MenuPosition("Capturespeed1"));
    for (int i = 0; i < speeds.Count(); ++i) {
        TMenuItem& item = *speeds.Items(i);
        item.OnClick(&item);
        TimeTicks(kWarmupMs);
        rows.push_back({std::stoi(std::wstring(kCaptureSpeedItems[static_cast<std::size_t>(i)].Caption)),
                        kCaptureSpeedItems[static_cast<std::size_t>(i)].Period,
                        TimeTicks(kMeasureMs),
                        {}});
    }
    MainForm->Hide();
    bench::PumpFor(50);
    for (Row& row : rows) {
        TTimer bare;
        bare.OnTimer = [](TObject*) {};
        bare.SetInterval(static_cast<unsigned>(row.Period));
        bare.SetEnabled(true);
        TimeTicks(kWarmupMs);
        row.Bare = TimeTicks(kMeasureMs);
    }
    for (const Row& row : rows)
        Print("  %-5d %6d | %7.1f %6.2f %6.2f %6d | %7.1f %6.2f %6.2f %6d\n", row.Speed, row.Period, row.Program.Fps,
              row.Program.Interval.Median, row.Program.Interval.P95, row.Program.Interval.Count, row.Bare.Fps,
              row.Bare.Interval.Median, row.Bare.Interval.P95, row.Bare.Interval.Count);
    bench::DestroyMainForm();
}

// --memory: resident memory (the working set) and the bytes of the surfaces, after 300 live
// frames with a 240 x 240 window at zoom 2, then after 100 lens drag steps of that window.
void PrintMemoryLine(BenchMagnifier& m, const char* after) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
    double surfaces = 0;
    std::string each;
    for (TBitmap* surface : {m.ops.Snapshot(), m.ops.Scratch(), m.ops.Stretched(), m.ops.Output()}) {
        char part[48];
        std::snprintf(part, sizeof(part), " %dx%d", surface ? surface->Width() : 0, surface ? surface->Height() : 0);
        each += part;
        if (surface)
            surfaces += 4.0 * surface->Width() * surface->Height();
    }
    Print("  after %-26s resident %7.1f MB, surfaces %7.1f MB (snapshot, scratch, stretched, output:%s)\n", after,
          static_cast<double>(memory.WorkingSetSize) / 1048576.0, surfaces / 1048576.0, each.c_str());
}

int RunMemory(BenchMagnifier& m, ScreenSize screen) {
    Print("frame_bench --memory: primary screen %dx%d, virtual screen %dx%d\n", screen.Width, screen.Height,
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    UseArrowCursor();
    ConfigureLive(m, {{screen.Width - 240, 0, 240, 240}, 2, false, kEffects[0]});
    for (int i = 0; i < 300; ++i) {
        LiveFrame(m, CursorPoint(screen, i));
        bench::Pump();
    }
    bench::PumpFor(50);
    PrintMemoryLine(m, "300 live frames:");
    ConfigureLens(m, {{(screen.Width - 240) / 2, (screen.Height - 240) / 2, 240, 240}, 2, false, kEffects[0]});
    const MagnifierState& s = m.state;
    const POINT start{s.WindowLeft + 120, s.WindowTop + 120};
    m.lens.Press(mbLeft, 120, 120);
    for (int i = 0; i < 100; ++i) {
        const POINT target{start.x + (i % 2 ? 0 : kDragStep.X), start.y + (i % 2 ? 0 : kDragStep.Y)};
        m.lens.Move(target.x - s.WindowLeft, target.y - s.WindowTop, m.ops.CurrentDesktop());
        bench::Pump();
    }
    MouseRelease(m.state, mbLeft);
    bench::PumpFor(50);
    PrintMemoryLine(m, "100 lens steps:");
    return 0;
}

int Run(BenchMagnifier& m, ScreenSize screen, bool scenesOnly) {
    const double runStart = bench::NowMs();
    Print(
        "frame_bench: screen %dx%d, the magnifier's parts on a layered window of their own, shown; "
        "QueryPerformanceCounter; times in ms\n",
        screen.Width, screen.Height);
    Print("object counts: %s; memory: %s\n",
          bench::SystemObjectCountsAvailable()
              ? "GetGuiResources (GDI and user objects)"
              : "GetGuiResources reports 0 here, so the handles made here that are still alive (HandleWatch)",
          bench::MemoryCounterName());
    Print(
        "live frame = one reading of the frame's input (the cursor at (x, y), the text cursor, the window's place)\n"
        "             and LiveView::Tick, as a tick makes it, with the cursor (the arrow) drawn, window at the\n"
        "             top-right corner;\n"
        "lens step = LensView::Move of a left drag %d,%d px away and back, lens in the middle of the screen\n",
        kDragStep.X, kDragStep.Y);
    Print(
        "floor = screen BitBlt of what the frame captures (live: the source rectangle; lens: the union of the old\n"
        "        and new window rectangles) + one StretchBlt to the window size + one UpdateLayeredWindow, on\n"
        "        objects of our own; frame and floor are timed in alternating blocks, the floor's window parked\n"
        "        off the screen or raised over the idle magnifier window\n");

    bench::PumpFor(200);
    PlatformFloor floor(screen);

    if (scenesOnly) {
        PrintScenes(m, floor, screen);
        PrintLiveBreakdown(m, {{screen.Width - 240, 0, 240, 240}, 2, false, kEffects[0]}, floor, screen);
        Print("run time %.0f s\n", (bench::NowMs() - runStart) / 1000);
        return 0;
    }
    PrintScenes(m, floor, screen);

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
                    row.Stats = MeasureLive(m, row.Case, floor, screen);
                    PrintRow(row);
                    live.push_back(row);
                }
        PrintLiveBreakdown(m, {window, 2, false, kEffects[0]}, floor, screen);
        if (wholeScreen)
            PrintLiveBreakdown(m, {window, 2, true, kEffects[2]}, floor, screen);

        PrintHeader(("lens drag steps, window " + size + " (ms)").c_str());
        for (std::int32_t zoom : kZooms)
            for (bool smooth : {false, true})
                for (const Effect& effect : kEffects) {
                    Row row{{lensWindow(window), zoom, smooth, effect}, size, wholeScreen, {}};
                    row.Stats = MeasureLens(m, row.Case, floor, screen);
                    PrintRow(row);
                    lens.push_back(row);
                }
        PrintLensBreakdown(m, {lensWindow(window), 2, false, kEffects[0]}, floor, screen);
    }

    PrintHeader("live frames, window 240x240 again, after the whole-screen cases (ms)");
    for (const Effect& effect : kEffects) {
        Row row{{windows[0], 2, false, effect}, SizeName(windows[0]), false, {}};
        row.Stats = MeasureLive(m, row.Case, floor, screen);
        PrintRow(row);
    }
    PrintLiveBreakdown(m, {windows[0], 2, false, kEffects[0]}, floor, screen);

    const bool noGrowth = PrintGrowth(m, screen);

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
    PrintCaptureSpeeds();
    Print("run time %.0f s\n", (bench::NowMs() - runStart) / 1000);
    return 0;
}

// What the modes on the magnifier start with: the watch on the handles, the magnifier with its
// surfaces, and the screen's size.
template <class Mode>
int WithMagnifier(Mode&& mode) {
    bench::WatchHandles();
    BenchMagnifier m;
    if (!m.Ready()) {
        Print("frame_bench: the magnifier's surfaces could not be made\n");
        return 2;
    }
    return mode(m, bench::CurrentScreenSize());
}

}  // namespace

int main(int argc, char** argv) {
    // --scenes: only the scenes and where a 240 x 240 frame goes, in a minute or two.
    // --speeds: only the frames per second at each capture speed, in half a minute.
    // --memory: only resident memory and the surfaces' bytes on this desktop, in seconds.
    const std::string mode = argc > 1 ? argv[1] : "";
    // The magnifier's steps are called here directly: an error in one ends the run with it.
    try {
        if (mode == "--speeds") {
            PrintCaptureSpeeds();
            return 0;
        }
        return WithMagnifier([&](BenchMagnifier& m, ScreenSize screen) {
            return mode == "--memory" ? RunMemory(m, screen) : Run(m, screen, mode == "--scenes");
        });
    } catch (const std::exception& e) {
        Print("frame_bench: error: %s\n", e.what());
        return 1;
    }
}

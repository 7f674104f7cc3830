// What the frame benchmark and the soak share: the real main window made in this process as the
// program makes it (the soak drives it), message pumping, timing statistics, and the process's
// object and memory counts. Figures are printed, never asserted on a clock.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchSurfaceOps.h"
#include "tests/windows/support/HandleWatch.h"

namespace bench {

// The application object set up as the program sets it up, then MainForm defined and created
// (still hidden) over the real screen, given BenchSurfaceOps, and a shell that opens nothing
// ("WWW" and the About link only count). Errors that reach the application's error handler are
// printed and counted.
void CreateMainForm();
// The surface operations the main window was given: frames at a chosen cursor position, and the
// surfaces as they were made. Valid from CreateMainForm to DestroyMainForm.
BenchSurfaceOps& Ops();
// How often the window asked the shell to open its address.
int ShellOpens();
// The primary screen's size, read from the system as the program reads it.
ScreenSize CurrentScreenSize();
void DestroyMainForm();
int ApplicationErrors();

// Dispatches what is queued (timer ticks, deferred releases of closed windows).
void Pump();
// Dispatches messages for a while, so that the display server and the window manager catch up.
void PumpFor(int milliseconds);

// Milliseconds from the performance counter.
double NowMs();

struct Stats {
    double Median = 0;
    double P95 = 0;
    int Count = 0;
};
Stats Summarise(std::vector<double> samples);

// Times step() one call at a time: a few untimed warm-up calls, then timed calls until both
// minCount calls and budgetMs have passed, or maxCount calls. between() runs untimed after each
// call (message pumping).
struct Budget {
    int Warmup = 5;
    int MinCount = 40;
    int MaxCount = 400;
    double BudgetMs = 800;
};
Stats Measure(const Budget& budget, const std::function<void()>& step, const std::function<void()>& between = Pump);

// Times two steps in alternating blocks of `block` calls, so that both see the same load on the
// machine (other processes, the display server). toFirst() and toSecond() run untimed before each
// block of their step; Count and BudgetMs apply to each step and to both together.
struct PairStats {
    Stats First;
    Stats Second;
};
PairStats MeasurePair(const Budget& budget,
                      int block,
                      const std::function<void()>& first,
                      const std::function<void()>& second,
                      const std::function<void()>& toFirst,
                      const std::function<void()>& toSecond);

// Starts watching the handles this process makes (HandleWatch), for the rest of the run: called
// before the main window or the magnifier is made, so that the handles of their start are seen.
void WatchHandles();

// The process's object counts and memory. Under Wine GetGuiResources is a stub (0, error 120) and
// PrivateUsage is 0; the handles that the watch sees alive and PagefileUsage (Wine fills it with
// the resident anonymous memory of the process) stand in for them.
struct ResourceSample {
    DWORD GdiObjects = 0;
    DWORD UserObjects = 0;
    HandleWatch::Counts Live{};
    std::size_t MemoryBytes = 0;
};
// Needs WatchHandles first.
ResourceSample SampleResources();
bool SystemObjectCountsAvailable();
// Which counter MemoryBytes comes from.
const char* MemoryCounterName();
// One line: the object counts in use (the system's or the watch's) and the memory.
std::string Describe(const ResourceSample& sample);
// The counts that a leak would raise, with their names, from the source in use.
std::vector<std::pair<const char*, long>> ObjectCounts(const ResourceSample& sample);

// printf to stdout, flushed at once (Wine's console output is otherwise held back).
void Print(const char* format, ...);

}  // namespace bench

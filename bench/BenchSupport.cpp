#include "BenchSupport.h"

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/MainForm.h"
#include "classlib/Application.h"

namespace bench {

namespace {
int errors = 0;

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}
class CountingShellOpener : public ShellOpener {
  public:
    void Open(HWND, const std::wstring&) override { ++opens; }
    int opens = 0;
};
CountingShellOpener* shellOpener = nullptr;
BenchSurfaceOps* surfaceOps = nullptr;
std::unique_ptr<HandleWatch> handleWatch;
}  // namespace

void WatchHandles() {
    if (!handleWatch)
        handleWatch = std::make_unique<HandleWatch>();
}

void CreateMainForm() {
    Application->Initialize();
    Application->MainFormOnTaskBar = false;
    Application->SetTitle(L"Quorvindale");
    Application->OnException = [](const std::wstring& message) {
        ++errors;
        Print("application error: %s\n", Narrow(message).c_str());
    };
    auto shell = std::make_unique<CountingShellOpener>();
    shellOpener = shell.get();
    auto ops = std::make_unique<BenchSurfaceOps>();
    surfaceOps = ops.get();
    Application->CreateForm(MainForm, std::move(ops), std::move(shell));
}

BenchSurfaceOps& Ops() {
    return *surfaceOps;
}

int ShellOpens() {
    return shellOpener ? shellOpener->opens : 0;
}

ScreenSize CurrentScreenSize() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void DestroyMainForm() {
    if (MainForm) {
        Application->DestroyForm(MainForm);
        MainForm = nullptr;
        shellOpener = nullptr;
        surfaceOps = nullptr;
    }
    Pump();
}

int ApplicationErrors() {
    return errors;
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpFor(int milliseconds) {
    const double end = NowMs() + milliseconds;
    do {
        Pump();
        Sleep(5);
    } while (NowMs() < end);
}

double NowMs() {
    static const double msPerTick = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return 1000.0 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * msPerTick;
}

Stats Summarise(std::vector<double> samples) {
    Stats stats;
    stats.Count = static_cast<int>(samples.size());
    if (samples.empty())
        return stats;
    std::sort(samples.begin(), samples.end());
    // Nearest rank.
    auto rank = [&](double p) {
        const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    const std::size_t n = samples.size();
    stats.Median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    stats.P95 = rank(0.95);
    return stats;
}

Stats Measure(const Budget& budget, const std::function<void()>& step, const std::function<void()>& between) {
    for (int i = 0; i < budget.Warmup; ++i) {
        step();
        between();
    }
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(budget.MaxCount));
    const double start = NowMs();
    while (static_cast<int>(samples.size()) < budget.MaxCount) {
        const double before = NowMs();
        step();
        samples.push_back(NowMs() - before);
        between();
        if (static_cast<int>(samples.size()) >= budget.MinCount && NowMs() - start >= budget.BudgetMs)
            break;
    }
    return Summarise(std::move(samples));
}

PairStats MeasurePair(const Budget& budget,
                      int block,
                      const std::function<void()>& first,
                      const std::function<void()>& second,
                      const std::function<void()>& toFirst,
                      const std::function<void()>& toSecond) {
    auto run = [](const std::function<void()>& step, int count, std::vector<double>* samples) {
        for (int i = 0; i < count; ++i) {
            const double before = NowMs();
            step();
            if (samples)
                samples->push_back(NowMs() - before);
            Pump();
        }
    };
    toFirst();
    run(first, budget.Warmup, nullptr);
    toSecond();
    run(second, budget.Warmup, nullptr);
    std::vector<double> a, b;
    const double start = NowMs();
    while (static_cast<int>(a.size()) < budget.MaxCount) {
        toFirst();
        Pump();
        run(first, block, &a);
        toSecond();
        Pump();
        run(second, block, &b);
        if (static_cast<int>(a.size()) >= budget.MinCount && NowMs() - start >= budget.BudgetMs)
            break;
    }
    return {Summarise(std::move(a)), Summarise(std::move(b))};
}

ResourceSample SampleResources() {
    ResourceSample sample;
    const HANDLE process = GetCurrentProcess();
    sample.GdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    sample.UserObjects = GetGuiResources(process, GR_USEROBJECTS);
    if (!handleWatch) {
        Print("bench: object counts sampled before WatchHandles\n");
        std::abort();
    }
    sample.Live = handleWatch->Live();
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)))
        sample.MemoryBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return sample;
}

bool SystemObjectCountsAvailable() {
    static const bool available = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) != 0;
    return available;
}

const char* MemoryCounterName() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    return memory.PrivateUsage ? "PrivateUsage"
                               : "PagefileUsage (PrivateUsage reads 0 here; Wine reports resident anonymous memory)";
}

std::vector<std::pair<const char*, long>> ObjectCounts(const ResourceSample& sample) {
    if (SystemObjectCountsAvailable())
        return {{"gdi", static_cast<long>(sample.GdiObjects)}, {"user", static_cast<long>(sample.UserObjects)}};
    const HandleWatch::Counts& live = sample.Live;
    return {{"gdiobj", live.GdiObjects}, {"memdc", live.MemoryDcs}, {"windc", live.WindowDcs},
            {"icon", live.Icons},        {"menu", live.Menus},      {"window", live.Windows}};
}

std::string Describe(const ResourceSample& sample) {
    std::string line;
    char buffer[64];
    for (const auto& [name, count] : ObjectCounts(sample)) {
        std::snprintf(buffer, sizeof(buffer), "%s=%ld ", name, count);
        line += buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "mem=%.1f KiB", static_cast<double>(sample.MemoryBytes) / 1024.0);
    return line + buffer;
}

void Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

}  // namespace bench

// The program's start: surfaces that cannot be made (when the main window is created and when a
// display change asks for them again, or the copy of the last picture sent that goes with them)
// and a window of the definition that cannot be made, each
// reported, with nothing left half made; the boxes of a failed start and of a second instance,
// as the system makes them; and the COM apartment the program runs in.
#include <objbase.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "HandleWatch.h"
#include "MiddleOfWorkArea.h"
#include "app/Startup.h"
#include "classlib/WineDetection.h"

namespace {
// While not 0, every allocation with new of at least this many bytes fails. Of what a display
// change allocates, only the copy of the last picture sent is that large: the surfaces are DIB
// sections, not made with new.
std::size_t g_failNewFrom = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_failNewFrom != 0 && size >= g_failNewFrom)
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr ScreenSize kTooLarge{40000, 40000};  // 6.4 GB a surface

std::unique_ptr<SurfaceOps> TooLargeScreen() {
    auto ops = std::make_unique<TestSurfaceOps>();
    ops->Screen = kTooLarge;
    return ops;
}

bool NoSurfaces(const TestSurfaceOps& ops) {
    return !ops.Snapshot() && !ops.Scratch() && !ops.Stretched() && !ops.Output();
}

class StartupFailureTest : public testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        Application->MainFormOnTaskBar = false;
        Application->SetTitle(L"Quorvindale");
        Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
    }
    void TearDown() override {
        if (MainForm) {
            Application->DestroyForm(MainForm);
            MainForm = nullptr;
        }
        PumpMessages();
        Application->OnException = nullptr;
    }
    std::vector<std::wstring> errors;
};

TEST_F(StartupFailureTest, CreatingTheMainWindowReportsThatTheSurfacesCouldNotBeMade) {
    auto screen = std::make_unique<TestSurfaceOps>();
    screen->Screen = kTooLarge;
    const TestSurfaceOps& ops = *screen;
    Application->CreateForm(MainForm, std::move(screen), std::make_unique<RecordingShellOpener>());
    ASSERT_NE(MainForm, nullptr);
    ASSERT_EQ(errors.size(), 1u) << "the failure did not reach the error handler";
    EXPECT_EQ(errors[0], L"Out of system resources");
    EXPECT_TRUE(NoSurfaces(ops));
    // Destroying the half-made window frees what there is and nothing else.
    const HWND hwnd = MainForm->Handle();
    Application->DestroyForm(MainForm);
    MainForm = nullptr;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(errors.size(), 1u);
}

// Every message box the current thread opens while a BoxWatch lives, seen through a CBT hook as
// the system makes it: its owner as created, its caption, text, icon and
// buttons once it is up. Each box is answered with OK, so the start goes on. A window class can
// also be refused, to make the creation of a window fail.
struct BoxSeen {
    HWND owner = nullptr;  // as the box was created
    RECT area{};           // once it is up
    std::wstring caption;
    std::wstring text;
    bool errorIcon = false;
    std::vector<std::wstring> buttons;
};

class BoxWatch {
  public:
    explicit BoxWatch(std::wstring refusedClass = L"") : refusedClass_(std::move(refusedClass)) {
        active_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~BoxWatch() {
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    const std::vector<BoxSeen>& Boxes() const { return boxes_; }
    int Refused() const { return refused_; }

  private:
    static std::wstring ClassOf(HWND hwnd) {
        wchar_t name[64]{};
        GetClassNameW(hwnd, name, 64);
        return name;
    }
    static BOOL CALLBACK ReadChild(HWND child, LPARAM param) {
        BoxSeen& box = *reinterpret_cast<BoxSeen*>(param);
        wchar_t text[512]{};
        GetWindowTextW(child, text, 512);
        const std::wstring cls = ClassOf(child);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            box.buttons.push_back(text);
        } else if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                box.errorIcon = box.errorIcon || icon == LoadIconW(nullptr, IDI_HAND);
            } else {
                box.text += text;
            }
        }
        return TRUE;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        BoxWatch* self = active_;
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        if (self && code == HCBT_CREATEWND) {
            const CREATESTRUCTW& cs = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const std::wstring cls = ClassOf(hwnd);
            if (!self->refusedClass_.empty() && cls == self->refusedClass_) {
                ++self->refused_;
                return 1;  // the creation fails
            }
            if (cls == L"#32770") {
                self->pending_ = hwnd;
                self->boxes_.push_back(BoxSeen{cs.hwndParent});
            }
        }
        if (self && code == HCBT_ACTIVATE && hwnd == self->pending_)
            SetTimer(nullptr, 0, 50, ReadWhenUp);  // runs in the box's own message loop
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The box is up and filled in: read it, then answer it.
    static void CALLBACK ReadWhenUp(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        BoxWatch* self = active_;
        if (!self || !self->pending_)
            return;
        const HWND hwnd = std::exchange(self->pending_, nullptr);
        BoxSeen& box = self->boxes_.back();
        wchar_t caption[128]{};
        GetWindowTextW(hwnd, caption, 128);
        box.caption = caption;
        GetWindowRect(hwnd, &box.area);
        EnumChildWindows(hwnd, ReadChild, reinterpret_cast<LPARAM>(&box));
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    }

    static BoxWatch* active_;
    HHOOK hook_ = nullptr;
    std::wstring refusedClass_;
    HWND pending_ = nullptr;
    std::vector<BoxSeen> boxes_;
    int refused_ = 0;
};
BoxWatch* BoxWatch::active_ = nullptr;

// What every box of the program shows besides its caption and text: the error icon and one OK
// button (MB_ICONERROR, MB_OK), owned by the desktop window. NOTE: MB_TOPMOST leaves no trace
// under Wine (the box does not get WS_EX_TOPMOST), so it is not checked here.
void ExpectErrorBoxStyle(const BoxSeen& box) {
    EXPECT_TRUE(box.errorIcon) << "no error icon";
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.owner, GetDesktopWindow()) << "not owned by the desktop window";
}

bool g_startFallback = false;

void CALLBACK EndStart(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_startFallback = true;
    Application->Terminate();
}

// Runs the program's start over the given operations, ended by a fall-back if it runs on.
int StartProgram(std::unique_ptr<SurfaceOps> ops) {
    g_startFallback = false;
    const UINT_PTR fallback = SetTimer(nullptr, 0, 10000, EndStart);
    const int exitCode = RunQuorvindale(std::move(ops));
    KillTimer(nullptr, fallback);
    return exitCode;
}

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM param) {
            ++*reinterpret_cast<int*>(param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(StartupFailureTest, ProgramStartShowsTheErrorAndExitsNonZero) {
    BoxWatch watch;
    const int exitCode = StartProgram(TooLargeScreen());
    Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };

    EXPECT_FALSE(g_startFallback) << "the program ran instead of stopping";
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(watch.Boxes().size(), 1u) << "no message box";
    const BoxSeen& box = watch.Boxes()[0];
    EXPECT_EQ(box.caption, L"Quorvindale");
    EXPECT_EQ(box.text, L"Quorvindale could not start:\r\nOut of system resources");
    ExpectErrorBoxStyle(box);
    EXPECT_EQ(MainForm, nullptr) << "the half-made window was not destroyed";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// A window of the definition that cannot be made: the tray icon's, made while the definition is
// loaded, before the creation handler; the form's own, made when the form is created, after it,
// so that the tray icon's window has to be given back.
class RefusedWindowTest : public StartupFailureTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(RefusedWindowTest, AWindowOfTheDefinitionThatCannotBeMadeStopsTheStartCleanly) {
    HandleWatch handles;
    const HandleWatch::Counts handlesBefore = handles.Live();
    const int windowsBefore = ThreadWindows();
    int exitCode = -1;
    {
        BoxWatch watch(GetParam());
        exitCode = StartProgram(std::make_unique<TestSurfaceOps>());
        Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
        EXPECT_EQ(watch.Refused(), 1);
        ASSERT_EQ(watch.Boxes().size(), 1u) << "no message box";
        EXPECT_EQ(watch.Boxes()[0].caption, L"Quorvindale");
        EXPECT_EQ(watch.Boxes()[0].text, L"Quorvindale could not start:\r\nError creating window");
        ExpectErrorBoxStyle(watch.Boxes()[0]);
    }
    EXPECT_FALSE(g_startFallback) << "the program ran instead of stopping";
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    // Nothing of the half-made window is left: no handle, no window.
    const HandleWatch::Counts handlesAfter = handles.Live();
    EXPECT_EQ(handlesAfter.GdiObjects, handlesBefore.GdiObjects);
    EXPECT_EQ(handlesAfter.MemoryDcs, handlesBefore.MemoryDcs);
    EXPECT_EQ(handlesAfter.Menus, handlesBefore.Menus);
    EXPECT_EQ(handlesAfter.Windows, handlesBefore.Windows);
    EXPECT_EQ(ThreadWindows(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Windows,
                         RefusedWindowTest,
                         testing::Values(L"QvTrayIcon", L"QvForm"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return std::string(info.param, info.param + std::wcslen(info.param));
                         });

// The program's start on a thread of its own while this thread holds the single-instance mutex,
// as another running instance would.
struct SecondStart {
    int exitCode = -1;
    std::vector<BoxSeen> boxes;
};

DWORD WINAPI StartAsSecondInstance(void* param) {
    auto& result = *static_cast<SecondStart*>(param);
    BoxWatch watch;
    result.exitCode = RunQuorvindale(std::make_unique<TestSurfaceOps>());
    result.boxes = watch.Boxes();
    return 0;
}

// The start on its own thread while this thread holds the single-instance mutex; waits for its end.
void StartWhileAnotherInstanceRuns(SecondStart& result) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"QUORVINDALE");
    ASSERT_NE(mutex, nullptr);
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    HANDLE thread = CreateThread(nullptr, 0, StartAsSecondInstance, &result, 0, nullptr);
    const DWORD ended = thread ? WaitForSingleObject(thread, 10000) : WAIT_FAILED;
    if (thread)
        CloseHandle(thread);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    ASSERT_EQ(ended, WAIT_OBJECT_0) << "the second start did not end";
}

TEST_F(StartupFailureTest, SecondInstanceIsRefusedWithItsBox) {
    SecondStart result;
    ASSERT_NO_FATAL_FAILURE(StartWhileAnotherInstanceRuns(result));

    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.boxes.size(), 1u);
    const BoxSeen& box = result.boxes[0];
    EXPECT_EQ(box.caption, L"Quorvindale v8");
    EXPECT_EQ(box.text, L"Quorvindale is already running!\r\nClose this to run another one.");
    ExpectErrorBoxStyle(box);
    EXPECT_EQ(MainForm, nullptr) << "the refused start made a window";
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A second start while the running instance's window stands in the middle of the screen, where the
// system centres a box. Under Wine that window is above every window the window manager stacks (an
// override-redirect X window), so the box keeps clear of it; on Windows the box, topmost and shown
// later, stands above it where the system put it.
TEST_F(StartupFailureTest, TheSecondInstancesBoxIsNotHiddenUnderTheRunningWindow) {
    Application->CreateForm(MainForm, std::make_unique<TestSurfaceOps>(), std::make_unique<RecordingShellOpener>());
    ASSERT_NE(MainForm, nullptr);
    const HWND running = MainForm->Handle();
    const RECT work = WorkAreaOf(running);
    ASSERT_GT(work.right - work.left, 0);
    const RECT window = ShowInMiddleOfWorkArea(running, 240);
    ASSERT_TRUE(IsWindowVisible(running));

    SecondStart result;
    ASSERT_NO_FATAL_FAILURE(StartWhileAnotherInstanceRuns(result));

    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.boxes.size(), 1u);
    const RECT& box = result.boxes[0].area;
    EXPECT_GT(box.right - box.left, 0);
    EXPECT_TRUE(box.left >= work.left && box.top >= work.top && box.right <= work.right && box.bottom <= work.bottom)
        << "the box leaves the work area";
    if (classlib::RunningUnderWine())
        EXPECT_FALSE(Overlap(box, window)) << "the box lies under the running window";
    else
        EXPECT_TRUE(Overlap(box, window)) << "the box was moved from where the system centres it";
}

bool g_comChecked = false;
HRESULT g_joinStaInside = E_FAIL;
HRESULT g_joinMtaInside = E_FAIL;

void CALLBACK CheckComThenExit(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_comChecked = true;
    // Already in a single-threaded apartment: joining it again says so, a multi-threaded one is
    // refused.
    g_joinStaInside = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(g_joinStaInside))
        CoUninitialize();
    g_joinMtaInside = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(g_joinMtaInside))
        CoUninitialize();
    if (MainForm)
        MenuItemOf(*MainForm, "Exit1").OnClick(&MenuItemOf(*MainForm, "Exit1"));
}

TEST_F(StartupFailureTest, TheProgramRunsInASingleThreadedApartmentAndLeavesItAtTheEnd) {
    g_comChecked = false;
    const UINT_PTR check = SetTimer(nullptr, 0, 300, CheckComThenExit);
    const int exitCode = StartProgram(std::make_unique<TestSurfaceOps>());
    KillTimer(nullptr, check);
    Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(g_startFallback) << "Exit did not end the program";
    ASSERT_TRUE(g_comChecked);
    EXPECT_EQ(g_joinStaInside, S_FALSE) << "COM was not initialised while the program ran";
    EXPECT_EQ(g_joinMtaInside, RPC_E_CHANGED_MODE) << "not a single-threaded apartment";
    // Left at the end: this thread joins afresh.
    const HRESULT after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_EQ(after, S_OK) << "COM was not released at the end";
    if (SUCCEEDED(after))
        CoUninitialize();
}

// A display change whose surfaces cannot be made, while the program runs: a screen too large for
// them, or the copy of the last picture sent that cannot be allocated once they are made.
struct DisplayChangeFault {
    const char* name;
    ScreenSize screen;
    std::size_t failNewFrom;
    const wchar_t* message;
};

class DisplayChangeFailureTest : public AppFixture, public testing::WithParamInterface<DisplayChangeFault> {
  protected:
    void TearDown() override {
        g_failNewFrom = 0;
        AppFixture::TearDown();
    }
};

TEST_P(DisplayChangeFailureTest, ReportsGoesOnWithoutSurfacesAndRecoversAtTheNextChange) {
    const DisplayChangeFault& fault = GetParam();
    Form().Show();
    Platform().Screen = fault.screen;
    g_failNewFrom = fault.failNewFrom;
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(fault.screen.Width, fault.screen.Height));
    g_failNewFrom = 0;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], fault.message);
    // Nothing is left half made: with surfaces but without the copy, the next present would read
    // and write outside the copy.
    ASSERT_TRUE(NoSurfaces(Platform()));
    EXPECT_FALSE(Form().Visible());

    // The user goes on: shows the window, lets frames come, uses commands and drags.
    Form().Show();
    PumpFor(150);
    ChooseZoom(3);
    Click(SubItem(1, 1));  // Invert
    Click(Named("VerticalMirror1"));
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 20, 20);
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 20, 20);
    ChooseView(vmFreezed);
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 20, 20);
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 20, 20);
    Form().OnDblClick(&Form());
    Click(Named("CopyToClipboard1"));
    ChooseView(vmOutside);
    PumpFor(100);
    EXPECT_TRUE(NoSurfaces(Platform()));
    EXPECT_EQ(errors.size(), 1u) << "a command without surfaces reported an error";

    // A later change to a screen that fits makes them again.
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    ASSERT_NE(Platform().Output(), nullptr);
    EXPECT_EQ(Platform().Snapshot()->Width(), 1024);
    EXPECT_EQ(Platform().Snapshot()->Height(), 600);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults,
    DisplayChangeFailureTest,
    testing::Values(
        DisplayChangeFault{"SurfacesTooLarge", kTooLarge, 0, L"Out of system resources"},
        // The copy of the last picture sent, at the window's size, refused once the surfaces are made.
        DisplayChangeFault{"PictureCopyNotAllocated", {1600, 1000}, std::size_t{240} * 240 * 4, L"Out of memory"}),
    [](const testing::TestParamInfo<DisplayChangeFault>& info) { return info.param.name; });

}  // namespace

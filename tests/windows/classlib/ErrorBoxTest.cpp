// The application's error box: under Wine owned by the application window, with the main window
// disabled while it is open and kept clear of it; on Windows owned by the main window. And where a
// box goes to keep clear of a window.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ClasslibFixture.h"
#include "MiddleOfWorkArea.h"
#include "classlib/Application.h"
#include "classlib/BoxClearOf.h"
#include "classlib/Errors.h"
#include "classlib/Form.h"
#include "classlib/WineDetection.h"

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The one error box the thread opens while it lives, read once it is up and then answered.
class ErrorBoxSeen {
  public:
    explicit ErrorBoxSeen(HWND mainWindow) : mainWindow_(mainWindow) {
        active_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~ErrorBoxSeen() {
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    ErrorBoxSeen(const ErrorBoxSeen&) = delete;
    ErrorBoxSeen& operator=(const ErrorBoxSeen&) = delete;

    bool seen = false;
    HWND owner = nullptr;
    RECT area{};
    bool mainEnabledWhileOpen = true;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (active_ && code == HCBT_ACTIVATE && !active_->box_) {
            wchar_t name[16]{};
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
            if (lstrcmpW(name, L"#32770") == 0) {
                active_->box_ = reinterpret_cast<HWND>(wParam);
                SetTimer(nullptr, 0, 50, ReadWhenUp);  // runs in the box's own message loop
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK ReadWhenUp(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ErrorBoxSeen* self = active_;
        if (!self || !self->box_)
            return;
        self->seen = true;
        self->owner = GetWindow(self->box_, GW_OWNER);
        GetWindowRect(self->box_, &self->area);
        self->mainEnabledWhileOpen = IsWindowEnabled(self->mainWindow_) != FALSE;
        PostMessageW(self->box_, WM_COMMAND, IDOK, 0);
    }

    static inline ErrorBoxSeen* active_ = nullptr;
    HWND mainWindow_;
    HHOOK hook_ = nullptr;
    HWND box_ = nullptr;
};

// An error while the main window stands in the middle of the screen, where the system centres a
// box. NOTE: Wine hands a window that owns a framed window to the window manager for good, and
// keeps the main window (never framed) above every framed window.
TEST_F(ClasslibTest, TheErrorBoxIsModalToTheMainWindowAndUnderWineNotOwnedByItNorUnderIt) {
    TForm* main = Make<TForm>();
    const HWND mainWindow = main->Handle();
    const RECT work = WorkAreaOf(mainWindow);
    ASSERT_GT(work.right - work.left, 0);
    const RECT window = ShowInMiddleOfWorkArea(mainWindow, 240);

    Application->OnException = nullptr;  // the box itself
    ErrorBoxSeen box(mainWindow);
    Application->HandleException(std::runtime_error("the error"));
    Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };

    ASSERT_TRUE(box.seen) << "no box";
    EXPECT_FALSE(box.mainEnabledWhileOpen) << "the main window took input while the box was open";
    EXPECT_TRUE(IsWindowEnabled(mainWindow)) << "the main window stays disabled after the box";
    if (classlib::RunningUnderWine()) {
        EXPECT_EQ(box.owner, Application->Handle()) << "the box is not owned by the application window";
        EXPECT_FALSE(Overlap(box.area, window)) << "the box lies under the main window";
    } else {
        EXPECT_EQ(box.owner, mainWindow) << "the box is not owned by the main window";
    }
}

// Where a box goes to keep clear of a window: the least move, across plus down, that leaves it
// inside the work area; where it is when nothing covers it or no place is clear.
TEST(PlaceClearOf, MovesTheBoxTheLeastWayOutInsideTheArea) {
    const RECT area{0, 0, 1280, 800};
    const RECT box{530, 350, 750, 450};  // 220 x 100, centred
    struct Case {
        const char* what;
        RECT avoid;
        RECT expected;
    };
    const Case cases[] = {
        {"clear already", {0, 0, 240, 240}, box},
        {"a window a little lower: above it", {500, 380, 740, 620}, {530, 280, 750, 380}},
        {"a window a little higher: below it", {500, 200, 740, 440}, {530, 440, 750, 540}},
        {"a tall narrow window on the left part: to its right", {520, 0, 560, 800}, {560, 350, 780, 450}},
        {"a tall narrow window on the right part: to its left", {700, 0, 760, 800}, {480, 350, 700, 450}},
        {"the whole area covered: where it was", {0, 0, 1280, 800}, box},
        {"no room above or below, a wide band: where it was", {0, 20, 1280, 780}, box},
    };
    for (const Case& c : cases) {
        const RECT placed = classlib::PlaceClearOf(box, c.avoid, area);
        EXPECT_TRUE(EqualRect(&placed, &c.expected)) << c.what << ": (" << placed.left << "," << placed.top << ")-("
                                                     << placed.right << "," << placed.bottom << ")";
    }
    // Partly outside the area, beside a window at its edge: the other coordinate is pulled inside
    // it; of two moves as short (below and above), the first tried.
    const RECT placed = classlib::PlaceClearOf(RECT{1200, 350, 1420, 450}, RECT{1100, 300, 1280, 500}, area);
    const RECT expected{1060, 500, 1280, 600};
    EXPECT_TRUE(EqualRect(&placed, &expected))
        << "(" << placed.left << "," << placed.top << ")-(" << placed.right << "," << placed.bottom << ")";
}

}  // namespace

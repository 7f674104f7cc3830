// The application's error box: under Wine owned by the application window, with the main window
// disabled while it is open and kept clear of it; on Windows owned by the main window. And where a
// box goes to keep clear of a window, shown on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

// A box shown with MessageBoxClearOf while `avoid` (none: null) stands where it is, where the
// system centres the box; its rectangle once it is up.
RECT BoxShownClearOf(HWND avoid) {
    ErrorBoxSeen box(nullptr);
    classlib::MessageBoxClearOf(avoid, nullptr, L"Kept clear", L"Box", MB_OK);
    EXPECT_TRUE(box.seen) << "no box";
    return box.area;
}

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Where a box goes to keep clear of a window: the least move, across plus down, that leaves it
// inside the work area; where the system put it when nothing covers it or no place is clear.
TEST_F(ClasslibTest, ABoxKeepsClearOfAWindowByTheLeastMoveInsideTheWorkArea) {
    const RECT b = BoxShownClearOf(nullptr);  // where the system centres it
    const LONG w = b.right - b.left, h = b.bottom - b.top;
    ASSERT_GT(h, 40) << Text(b);
    const RECT a = WorkAreaOf(GetDesktopWindow());
    struct Case {
        const char* what;
        RECT avoid;
        // The box's place, from the window's real place.
        RECT (*expected)(const RECT& box, const RECT& avoid, LONG w, LONG h);
    };
    const auto unmoved = [](const RECT& box, const RECT&, LONG, LONG) { return box; };
    const Case cases[] = {
        {"clear already", {a.left, a.top, a.left + 50, a.top + 50}, unmoved},
        {"a wide window a little lower: above it",
         {b.left - 2 * w, b.top + 30, b.right + 2 * w, b.bottom + 3 * h},
         [](const RECT& box, const RECT& avoid, LONG, LONG h) {
             return RECT{box.left, avoid.top - h, box.right, avoid.top};
         }},
        {"a wide window a little higher: below it",
         {b.left - 2 * w, b.top - 3 * h, b.right + 2 * w, b.bottom - 30},
         [](const RECT& box, const RECT& avoid, LONG, LONG h) {
             return RECT{box.left, avoid.bottom, box.right, avoid.bottom + h};
         }},
        {"a tall narrow window on the left part: to its right",
         {b.left + 10, a.top, b.left + 40, a.bottom},
         [](const RECT& box, const RECT& avoid, LONG w, LONG) {
             return RECT{avoid.right, box.top, avoid.right + w, box.bottom};
         }},
        {"a tall narrow window on the right part: to its left",
         {b.right - 40, a.top, b.right - 10, a.bottom},
         [](const RECT& box, const RECT& avoid, LONG w, LONG) {
             return RECT{avoid.left - w, box.top, avoid.left, box.bottom};
         }},
        {"all but the edge of the work area covered: where it was",
         {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1},
         unmoved},
        {"no room above or below, a wide band: where it was", {a.left, a.top + 20, a.right, a.bottom - 20}, unmoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"avoid", WS_POPUP, c.avoid.left, c.avoid.top,
                                            c.avoid.right - c.avoid.left, c.avoid.bottom - c.avoid.top, nullptr,
                                            nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNA);
        RECT avoid{};
        GetWindowRect(window, &avoid);
        const RECT placed = BoxShownClearOf(window);
        DestroyWindow(window);
        const RECT expected = c.expected(b, avoid, w, h);
        EXPECT_TRUE(EqualRect(&placed, &expected))
            << "the box went to " << Text(placed) << ", not " << Text(expected) << ", clear of " << Text(avoid);
    }
}

}  // namespace

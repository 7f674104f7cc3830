// The notification-area icon: added and removed, its hint, its mouse presses and releases, and
// re-adding it when the shell announces a new taskbar (a message let through to its window also
// when the program runs elevated).
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ClasslibFixture.h"
#include "ImportHook.h"
#include "classlib/TrayIcon.h"

namespace {

// The tray icon's own window: the newest window of this thread with its class.
HWND TrayWindow() {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            wchar_t name[32]{};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) == L"QvTrayIcon")
                reinterpret_cast<Search*>(param)->found = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// True while the shell knows an icon of this window (NIM_MODIFY fails for unknown icons).
bool IconKnown(HWND hwnd) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd;
    data.uID = 1;
    data.uFlags = NIF_TIP;
    wcscpy_s(data.szTip, L"probe");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

TEST_F(ClasslibTest, TheIconIsAddedWhenVisibleAndRemovedWhenHiddenOrDestroyed) {
    HWND hwnd = nullptr;
    {
        TTrayIcon tray;
        EXPECT_FALSE(tray.Visible());
        tray.SetVisible(true);
        EXPECT_TRUE(tray.Visible());
        hwnd = TrayWindow();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_TRUE(IconKnown(hwnd));
        EXPECT_FALSE(IsWindowVisible(hwnd));
        EXPECT_EQ(GetParent(hwnd), nullptr) << "top-level, so it hears TaskbarCreated";

        tray.SetVisible(false);
        EXPECT_FALSE(IconKnown(hwnd));
        tray.SetVisible(true);
        EXPECT_TRUE(IconKnown(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

// One request to the notification area as the icon sent it.
struct ShellRequest {
    DWORD Message;
    UINT Flags;
    std::wstring Tip;
};

// A notification area in front of the shell's that refuses every request while `refused` is set,
// and records what it was asked and the tooltip of what it took.
struct RefusingTray {
    bool refused = true;
    std::vector<ShellRequest> requests;
    std::wstring tipTaken;
    NotifyIconRequest Request() {
        return [this](DWORD message, NOTIFYICONDATAW& data) {
            requests.push_back({message, data.uFlags, data.szTip});
            if (refused || !ShellNotifyIcon(message, data))
                return false;
            tipTaken = data.szTip;
            return true;
        };
    }
};

TEST_F(ClasslibTest, TheFirstHintIsTheTitleWhenTheIconIsMadeVisible) {
    Application->SetTitle(L"Before");
    RefusingTray shell;
    shell.refused = false;
    TTrayIcon tray(shell.Request());
    Application->SetTitle(L"Quorvindale");
    tray.SetVisible(true);
    Application->SetTitle(L"Later");
    EXPECT_EQ(shell.tipTaken, L"Quorvindale");

    // A hint set on the icon in the tray reaches the shell as a tooltip change at once.
    for (const std::wstring& hint : {std::wstring(L"Show"), std::wstring(200, L'x')}) {
        SCOPED_TRACE(testing::Message() << hint.size() << " characters");
        shell.requests.clear();
        tray.SetHint(hint);  // 200: longer than a tooltip holds, only cut, no failure
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].Message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_NE(shell.requests[0].Flags & NIF_TIP, 0u) << "the shell is not told that the tooltip changed";
        EXPECT_EQ(shell.requests[0].Tip, hint.substr(0, 127));
        EXPECT_EQ(shell.tipTaken, hint.substr(0, 127));
    }
    EXPECT_TRUE(IconKnown(TrayWindow()));
}

struct TrayMouseCase {
    UINT mouseMsg;
    // "down" for a press, "up" for a release, with the button and the cursor's position.
    std::vector<std::string> expected;
};

void PrintTo(const TrayMouseCase& c, std::ostream* os) {
    *os << "mouse message 0x" << std::hex << c.mouseMsg;
}

class TrayMouse : public ClasslibTest, public ::testing::WithParamInterface<TrayMouseCase> {};

TEST_P(TrayMouse, PressesAndReleasesReportTheButtonAndTheCursorPosition) {
    TTrayIcon tray;
    std::vector<std::string> events;
    const auto record = [&](const char* what) {
        return [&, what](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
            static const char* const names[] = {"left", "right", "middle"};
            events.push_back(std::string(what) + " " + names[button] + " " + std::to_string(x) + "," +
                             std::to_string(y) + (sender == &tray ? "" : " (wrong sender)"));
        };
    };
    tray.OnMouseDown = record("down");
    tray.OnMouseUp = record("up");
    tray.SetVisible(true);
    ASSERT_TRUE(SetCursorPos(101, 57));
    POINT cursor;
    GetCursorPos(&cursor);
    ASSERT_EQ(cursor.x, 101);
    SendMessageW(TrayWindow(), TTrayIcon::CallbackMessage, 1, GetParam().mouseMsg);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons,
                         TrayMouse,
                         ::testing::Values(TrayMouseCase{WM_LBUTTONDOWN, {"down left 101,57"}},
                                           TrayMouseCase{WM_RBUTTONDOWN, {"down right 101,57"}},
                                           TrayMouseCase{WM_MBUTTONDOWN, {"down middle 101,57"}},
                                           // The second press of a quick pair.
                                           TrayMouseCase{WM_LBUTTONDBLCLK, {"down left 101,57"}},
                                           TrayMouseCase{WM_MBUTTONDBLCLK, {"down middle 101,57"}},
                                           TrayMouseCase{WM_RBUTTONDBLCLK, {"down right 101,57"}},
                                           TrayMouseCase{WM_LBUTTONUP, {"up left 101,57"}},
                                           TrayMouseCase{WM_RBUTTONUP, {"up right 101,57"}},
                                           TrayMouseCase{WM_MBUTTONUP, {"up middle 101,57"}},
                                           TrayMouseCase{WM_MOUSEMOVE, {}}));

// The calls of ChangeWindowMessageFilterEx that the program looks up, recorded.
struct FilterChange {
    HWND hwnd;
    UINT message;
    DWORD action;
};
std::vector<FilterChange> filterChanges;
decltype(&GetProcAddress) systemGetProcAddress = nullptr;
using FilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
FilterFunction systemFilter = nullptr;

BOOL WINAPI RecordingFilter(HWND hwnd, UINT message, DWORD action, PCHANGEFILTERSTRUCT change) {
    filterChanges.push_back({hwnd, message, action});
    return systemFilter ? systemFilter(hwnd, message, action, change) : TRUE;
}

FARPROC WINAPI LookingUpRecordingFilter(HMODULE module, LPCSTR name) {
    const FARPROC found = systemGetProcAddress(module, name);
    const bool byName = (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
    if (!byName || std::strcmp(name, "ChangeWindowMessageFilterEx") != 0 || module != GetModuleHandleW(L"user32.dll"))
        return found;
    systemFilter = reinterpret_cast<FilterFunction>(reinterpret_cast<void*>(found));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&RecordingFilter));
}

// An elevated program does not hear the shell's TaskbarCreated unless its window lets the message
// through the privilege filter. What the filter then does can only be seen on Windows with an
// elevated process; here it shows that the icon's window asks for exactly that message.
TEST_F(ClasslibTest, TheIconsWindowLetsTaskbarCreatedThroughThePrivilegeFilter) {
    filterChanges.clear();
    const ImportHook hook("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&LookingUpRecordingFilter));
    ASSERT_TRUE(hook.Installed()) << "the program's call of GetProcAddress was not found";
    systemGetProcAddress = reinterpret_cast<decltype(&GetProcAddress)>(hook.Original());
    TTrayIcon tray;
    EXPECT_TRUE(filterChanges.empty()) << "before the icon has a window";
    tray.SetVisible(true);
    ASSERT_EQ(filterChanges.size(), 1u);
    EXPECT_EQ(filterChanges[0].hwnd, TrayWindow());
    EXPECT_EQ(filterChanges[0].message, RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_EQ(filterChanges[0].action, static_cast<DWORD>(MSGFLT_ALLOW));
    tray.SetVisible(false);
    tray.SetVisible(true);
    EXPECT_EQ(filterChanges.size(), 1u) << "once for the window's life";
}

TEST_F(ClasslibTest, TheIconIsAddedAgainWhenTheTaskbarIsCreated) {
    TTrayIcon tray;
    tray.SetVisible(true);
    HWND hwnd = TrayWindow();
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd;
    data.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));  // as a restarted shell has forgotten it
    ASSERT_FALSE(IconKnown(hwnd));
    SendMessageW(hwnd, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconKnown(hwnd));
}

TEST_F(ClasslibTest, ARefusedIconIsAskedForAgainUntilTheShellTakesIt) {
    RefusingTray shell;
    TTrayIcon tray(shell.Request());
    tray.SetVisible(true);
    const HWND hwnd = TrayWindow();
    EXPECT_TRUE(tray.Visible());
    EXPECT_FALSE(tray.EnsureAdded());
    EXPECT_FALSE(IconKnown(hwnd));
    tray.SetHint(L"set while refused");

    // The refusal goes on: still asked for, never there.
    const std::size_t asked = shell.requests.size();
    PumpUntil([] { return false; }, 1200);
    EXPECT_GT(shell.requests.size(), asked) << "not asked for again";
    EXPECT_FALSE(IconKnown(hwnd));

    shell.refused = false;
    EXPECT_TRUE(PumpUntil([&] { return IconKnown(hwnd); }, 3000)) << "not added once the shell takes it";
    EXPECT_TRUE(tray.EnsureAdded());
    EXPECT_EQ(shell.tipTaken, L"set while refused");
    // Once there, it is not asked for again.
    const std::size_t settled = shell.requests.size();
    PumpUntil([] { return false; }, 1200);
    EXPECT_EQ(shell.requests.size(), settled);
}

TEST_F(ClasslibTest, ARefusedIconIsAddedAtOnceWhenTheTaskbarIsCreated) {
    RefusingTray shell;
    TTrayIcon tray(shell.Request());
    tray.SetVisible(true);
    const HWND hwnd = TrayWindow();
    shell.refused = false;
    SendMessageW(hwnd, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconKnown(hwnd));
    EXPECT_TRUE(tray.EnsureAdded());
}

TEST_F(ClasslibTest, AnAddReportedAsFailedThatTheShellCarriedOutCounts) {
    // As a shell busy starting up times out a request and still carries it out.
    TTrayIcon tray([](DWORD message, NOTIFYICONDATAW& data) {
        const bool done = ShellNotifyIcon(message, data);
        return message == NIM_ADD ? false : done;
    });
    tray.SetVisible(true);
    EXPECT_TRUE(IconKnown(TrayWindow()));
    EXPECT_TRUE(tray.EnsureAdded());
    const HWND hwnd = TrayWindow();
    tray.SetVisible(false);
    EXPECT_FALSE(IconKnown(hwnd)) << "left in the tray";
}

}  // namespace

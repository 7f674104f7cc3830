// Another program posting messages to the magnifier, for the end-to-end tests, as a buggy or hostile
// program on the same desktop could:
//   post_messages.exe TITLE pointers       every message whose parameters can carry a pointer (or a
//                                          function) to every window of the process whose visible
//                                          window is titled TITLE, each with values that point
//                                          nowhere, and those that carry handles with bogus ones;
//                                          then WM_DPICHANGED and WM_NCCREATE sent with such values
//   post_messages.exe TITLE random SEED N  N messages below WM_USER with random parameters, drawn
//                                          from SEED, to that visible window, then the messages
//                                          of "pointers" to it
//   post_messages.exe TITLE presses        a right press and a left press on that window at its
//                                          point (20, 120), with no release
// Prints one line per message kind, "posted" or "refused" (PostMessageW returned 0); exit code 0
// when such a window was found, 1 when not.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Message {
    const char* Name;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// Values that point nowhere: a low address never mapped, one in the middle of nowhere, one that
// is not even canonical on x64.
constexpr LPARAM kNowhere = 0x1238;
constexpr LPARAM kFarAway = static_cast<LPARAM>(0x00007FF0DEAD0000ull);
constexpr LPARAM kNotAnAddress = static_cast<LPARAM>(0x8000DEADBEEF0000ull);
constexpr UINT kReleaseForm = WM_APP + 0x100;  // the application window's release of a form

const std::vector<Message>& PointerMessages() {
    static const std::vector<Message> messages = {
        {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(144, 144), kNowhere},
        {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(96, 96), kFarAway},
        {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(192, 192), kNotAnAddress},
        {"WM_TIMER", WM_TIMER, 1, kNowhere},
        {"WM_TIMER", WM_TIMER, 0, kFarAway},
        {"WM_NOTIFY", WM_NOTIFY, 1, kNowhere},
        {"WM_NCCREATE", WM_NCCREATE, 0, kNowhere},
        {"WM_CREATE", WM_CREATE, 0, kNowhere},
        {"WM_WINDOWPOSCHANGED", WM_WINDOWPOSCHANGED, 0, kNowhere},
        {"WM_WINDOWPOSCHANGING", WM_WINDOWPOSCHANGING, 0, kNowhere},
        {"WM_GETMINMAXINFO", WM_GETMINMAXINFO, 0, kNowhere},
        {"WM_NCCALCSIZE", WM_NCCALCSIZE, TRUE, kNowhere},
        {"WM_SETTEXT", WM_SETTEXT, 0, kNowhere},
        {"WM_GETTEXT", WM_GETTEXT, 64, kNowhere},
        {"WM_STYLECHANGED", WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), kNowhere},
        {"WM_SETTINGCHANGE", WM_SETTINGCHANGE, 0, kNowhere},
        {"WM_DRAWITEM", WM_DRAWITEM, 0, kNowhere},
        {"WM_MEASUREITEM", WM_MEASUREITEM, 0, kNowhere},
        {"WM_HELP", WM_HELP, 0, kNowhere},
        {"WM_COPYDATA", WM_COPYDATA, 0, kNowhere},
        {"WM_ERASEBKGND", WM_ERASEBKGND, static_cast<WPARAM>(kNowhere), 0},
        {"WM_SETCURSOR", WM_SETCURSOR, static_cast<WPARAM>(kNowhere), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
        {"WM_CAPTURECHANGED", WM_CAPTURECHANGED, 0, kNowhere},
        {"WM_ACTIVATE", WM_ACTIVATE, WA_INACTIVE, kNowhere},
        {"WM_SETICON", WM_SETICON, ICON_SMALL, kNowhere},
        {"WM_APP+0x100", kReleaseForm, 1, kNowhere},
        {"WM_APP+0x100", kReleaseForm, 2, kFarAway},
    };
    return messages;
}

// Messages left out of the random ones: those that end, close, hide, disable or drive the program
// as a user could (a press, a key, the menu's commands), whose effects are no fault.
bool LeftOutOfRandom(UINT msg) {
    switch (msg) {
        case WM_DESTROY:
        case WM_CLOSE:
        case WM_QUIT:
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION:
        case WM_SHOWWINDOW:
        case WM_SETREDRAW:
        case WM_ENABLE:
        case WM_NCDESTROY:
        case WM_CONTEXTMENU:
        case WM_DISPLAYCHANGE:
        case WM_COMMAND:
        case WM_SYSCOMMAND:
        case WM_CANCELMODE:
            return true;
    }
    if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK)
        return true;
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST)
        return true;
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        return true;
    return msg >= WM_IME_STARTCOMPOSITION && msg <= WM_IME_KEYLAST;
}

struct Windows {
    DWORD Pid = 0;
    std::vector<HWND> All;
};

BOOL CALLBACK AddChild(HWND hwnd, LPARAM found) {
    reinterpret_cast<Windows*>(found)->All.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM found) {
    auto* windows = reinterpret_cast<Windows*>(found);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != windows->Pid)
        return TRUE;
    windows->All.push_back(hwnd);
    EnumChildWindows(hwnd, AddChild, found);
    return TRUE;
}

// Every window of the process: top-level ones with their children, and message-only ones.
Windows WindowsOf(DWORD pid) {
    Windows windows;
    windows.Pid = pid;
    EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
    HWND messageOnly = nullptr;
    while ((messageOnly = FindWindowExW(HWND_MESSAGE, messageOnly, nullptr, nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(messageOnly, &owner);
        if (owner == pid)
            windows.All.push_back(messageOnly);
    }
    return windows;
}

void Post(const std::vector<HWND>& targets, const Message& m) {
    int posted = 0;
    for (HWND target : targets)
        posted += PostMessageW(target, m.Msg, m.WParam, m.LParam) ? 1 : 0;
    std::printf("%s 0x%04X %s to %d of %zu windows\n", m.Name, m.Msg, posted ? "posted" : "refused", posted,
                targets.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    std::wstring title(std::strlen(argv[1]), L'\0');
    title.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, argv[1], static_cast<int>(title.size()),
                                                              title.data(), static_cast<int>(title.size()))));
    HWND main = nullptr;
    while ((main = FindWindowExW(nullptr, main, nullptr, title.c_str())) != nullptr)
        if (IsWindowVisible(main))
            break;
    if (!main)
        return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    const std::string_view mode = argv[2];
    if (mode == "pointers") {
        const Windows windows = WindowsOf(pid);
        for (const Message& m : PointerMessages())
            Post(windows.All, m);
        // Sent from another process, WM_DPICHANGED reaches the window procedure as it was sent: a
        // pointer of this process, or none at all.
        const RECT here{100, 100, 460, 460};
        for (const LPARAM lParam : {kNowhere, kFarAway, kNotAnAddress, reinterpret_cast<LPARAM>(&here)}) {
            DWORD_PTR result = 0;
            const bool sent = SendMessageTimeoutW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), lParam, SMTO_ABORTIFHUNG,
                                                  /* uTimeout */ 5000, &result) != 0;
            std::printf("WM_DPICHANGED 0x%04X %s\n", WM_DPICHANGED, sent ? "sent" : "not answered");
        }
        // WM_NCCREATE: the system carries its CREATESTRUCT to the other process, creation parameter
        // and all.
        CREATESTRUCTW create{};
        create.lpCreateParams = reinterpret_cast<void*>(kNowhere);
        create.lpszName = L"";
        create.lpszClass = L"";
        int answered = 0;
        for (HWND target : windows.All) {
            DWORD_PTR result = 0;
            answered += SendMessageTimeoutW(target, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create), SMTO_ABORTIFHUNG,
                                            /* uTimeout */ 5000, &result) != 0;
        }
        std::printf("WM_NCCREATE 0x%04X sent to %d of %zu windows\n", WM_NCCREATE, answered, windows.All.size());
    } else if (mode == "random" && argc == 5) {
        std::mt19937_64 random(std::strtoull(argv[3], nullptr, 0));
        const long count = std::strtol(argv[4], nullptr, 0);
        std::uniform_int_distribution<UINT> pick(0, WM_USER - 1);
        int posted = 0;
        for (long i = 0; i < count; ++i) {
            const UINT msg = pick(random);
            const auto wParam = static_cast<WPARAM>(random());
            const auto lParam = static_cast<LPARAM>(random());
            if (!LeftOutOfRandom(msg))
                posted += PostMessageW(main, msg, wParam, lParam) ? 1 : 0;
        }
        std::printf("random: %d posted\n", posted);
        for (const Message& m : PointerMessages())
            Post({main}, m);
    } else if (mode == "presses") {
        Post({main}, {"WM_RBUTTONDOWN", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 120)});
        Post({main}, {"WM_LBUTTONDOWN", WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(20, 120)});
    } else {
        return 2;
    }
    return 0;
}

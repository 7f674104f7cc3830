// The About window as the menu command makes it: a new window at every choice, its layout
// around the two label texts, the link label's look, hint and address, the two icons it paints,
// and how it closes and frees itself when it loses activation.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "ImportHook.h"
#include "classlib/Dpi.h"
#include "commands/AboutU_win.h"
#include "commands/TextTables.h"

namespace {

// Copies unit by unit without converting: on Windows both char16_t and wchar_t hold one UTF-16
// unit, so the length stays the same and surrogate pairs survive. The length checks further down
// rely on this.
std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// Splits at CR LF pairs only; a lone CR or LF stays inside its line. There is one line more than
// there are breaks, so an empty text gives one empty line and a closing break adds an empty last
// line.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // With "ab\r\ncd" the break is found at 2, "ab" is stored and start moves to 4, past both
    // characters of the break. The next search finds nothing, which leaves "cd" for the push after
    // the loop.
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The size a text takes in a font, measured here line by line: the widest line, and a line
// height per line.
SIZE TextSize(const std::wstring& text, const wchar_t* face, int height) {
    // A negative height asks for the character height without internal leading, a positive one for
    // the whole cell, so the sign must match that of the label's font or the sizes differ.
    UniqueFont font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
    WindowDc screen(nullptr);
    // Locals are destroyed in reverse order, so the selection ends before the DC and the font go.
    // GDI fonts must not be deleted while selected into a DC, so keep the three declarations in
    // this order.
    SelectScope selected(screen.get(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    SIZE size{0, 0};
    for (const std::wstring& line : Lines(text)) {
        SIZE extent{};
        GetTextExtentPoint32W(screen.get(), line.c_str(), static_cast<int>(line.size()), &extent);
        size.cx = std::max(size.cx, extent.cx);
        // The line height comes from the font, not from the measured extent, so an empty line
        // counts as well: three lines with a tmHeight of 19 give 57.
        size.cy += metrics.tmHeight;
    }
    return size;
}

// A control's rectangle in its parent's client coordinates.
RECT RectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // A null source window means screen coordinates. The count of 2 treats the rectangle as two
    // points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The pixels a window shows, read back from its own device context.
std::unique_ptr<TBitmap> ReadWindow(HWND hwnd, int width, int height) {
    // BitBlt takes whatever is on the window's surface at this moment and does not cause a paint,
    // so callers force a redraw with RDW_UPDATENOW first.
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(width, height);
    WindowDc dc(hwnd);
    BitBlt(picture->Canvas().Handle(), 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    return picture;
}

class AboutTest : public AppFixture {
  protected:
    // A form may have freed itself during the test, leaving its stored pointer dangling. The
    // window handle is therefore tested first, and the pointer is used only while the window still
    // exists.
    void TearDown() override {
        // About windows belong to the application and would outlive the test.
        for (auto [hwnd, form] : opened_)
            if (IsWindow(hwnd))
                Application->DestroyForm(form);
        // Handles what the destruction left in the message queue before the base class takes down
        // its part, which has to come last.
        Pump();
        AppFixture::TearDown();
    }

    // Calls the menu item's handler directly, with the item as sender, and then reads the global
    // AboutForm. The result is null if no form was made, so tests assert on it before use. The
    // handle is stored together with the pointer because TearDown needs it to tell whether the
    // form is still alive.
    TAboutForm* OpenAbout() {
        Named("About1").OnClick(&Named("About1"));
        if (AboutForm)
            opened_.emplace_back(AboutForm->Handle(), AboutForm);
        return AboutForm;
    }

    // The tooltip text registered for a control, or empty.
    static std::wstring ToolTipOf(HWND control) {
        // The enumeration callback is a plain function pointer and cannot capture, so the control
        // goes in and the text comes out through this struct, passed as the LPARAM.
        struct Search {
            HWND control;
            std::wstring text;
        } search{control, {}};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(param);
                wchar_t className[64]{};
                GetClassNameW(hwnd, className, 64);
                if (std::wstring(className) != TOOLTIPS_CLASSW)
                    return TRUE;
                wchar_t text[128]{};
                TOOLINFOW info{};
                // A tool is identified by the pair of window and id, here the control itself and
                // 1. A label registered under another pair would be reported as having no tooltip.
                info.cbSize = sizeof(info);
                info.hwnd = s.control;
                info.uId = 1;
                info.lpszText = text;
                SendMessageW(hwnd, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
                // The buffer starts zeroed, so a tooltip window that does not know this tool
                // leaves it empty and the enumeration goes on to the next one. Returning FALSE
                // below ends it at the first text found.
                if (text[0] != 0) {
                    s.text = text;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.text;
    }

    std::vector<std::pair<HWND, TAboutForm*>> opened_;
};

TEST_F(AboutTest, EachChoiceMakesANewWindowAndAboutFormRefersToTheLatest) {
    TAboutForm* first = OpenAbout();
    ASSERT_NE(first, nullptr);
    const HWND firstHwnd = first->Handle();
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(GetActiveWindow(), firstHwnd) << "the About window becomes the active window";
    EXPECT_NE(GetWindowLongPtrW(firstHwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    wchar_t caption[32]{};
    GetWindowTextW(firstHwnd, caption, 32);
    EXPECT_STREQ(caption, L"About");
    // Centred on the work area.
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(firstHwnd, &window);
    // The sum of two edges is twice the centre, which avoids halving. The tolerance of 1 covers an
    // odd remainder: a window 301 wide on a work area from 0 to 1280 may stand at 489 to 790, with
    // a sum of 1279 against 1280.
    EXPECT_NEAR(window.left + window.right, work.left + work.right, 1);
    EXPECT_NEAR(window.top + window.bottom, work.top + work.bottom, 1);
    RECT firstClient{};
    GetClientRect(firstHwnd, &firstClient);
    // Handle, client size and texts are saved while the first form is alive. Once the second
    // window opens, the first pointer is only compared, never dereferenced, because that form
    // frees itself.
    const std::wstring firstText = first->Label1->Caption() + first->Label2->Caption();

    TAboutForm* second = OpenAbout();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(AboutForm, second);
    EXPECT_NE(second->Handle(), firstHwnd);
    RECT secondClient{};
    GetClientRect(second->Handle(), &secondClient);
    EXPECT_EQ(secondClient.right, firstClient.right) << "a fresh window has the same layout";
    EXPECT_EQ(secondClient.bottom, firstClient.bottom);
    EXPECT_EQ(second->Label1->Caption() + second->Label2->Caption(), firstText);

    // The second window took the activation from the first, which closed and freed itself.
    Pump();
    EXPECT_FALSE(IsWindow(firstHwnd));
    EXPECT_TRUE(IsWindow(second->Handle()));
    EXPECT_EQ(AboutForm, second);
}

// A second monitor right of the primary, as the system would report it for a point on it: the
// pointer's monitor is asked for by the point where the pointer is.
const HMONITOR kSecondMonitor = reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(0x5EC0));
constexpr RECT kSecondArea{1280, -100, 2304, 668};
// Differs from the full area by 20 at the left and 40 at the bottom, so the two centres can be
// told apart: the edge sums are 3604 and 528 here, but 3584 and 568 for the full area, far beyond
// the tolerance of 1.
constexpr RECT kSecondWork{1300, -100, 2304, 628};
// The replacement functions below must have plain Windows signatures, so the pointer's position
// and the original functions reach them through globals that the test fills in.
POINT g_pointer{};
decltype(&MonitorFromPoint) g_systemMonitorFromPoint = nullptr;
decltype(&GetMonitorInfoW) g_systemGetMonitorInfo = nullptr;

// Only the exact pointer position yields the second monitor. A lookup by any other point, such as
// a corner of the window, gets the system's real answer, and the window would then be centred
// elsewhere.
HMONITOR WINAPI MonitorAtPointer(POINT point, DWORD flags) {
    if (point.x == g_pointer.x && point.y == g_pointer.y)
        return kSecondMonitor;
    return g_systemMonitorFromPoint(point, flags);
}

// The made-up handle means nothing to the system, so it is answered here and every other handle is
// passed on. The caller's cbSize is left as it was.
BOOL WINAPI SecondMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    if (monitor != kSecondMonitor)
        return g_systemGetMonitorInfo(monitor, info);
    info->rcMonitor = kSecondArea;
    info->rcWork = kSecondWork;
    info->dwFlags = 0;
    return TRUE;
}

TEST_F(AboutTest, OpensCentredOnTheWorkAreaOfThePointersMonitor) {
    ASSERT_TRUE(GetCursorPos(&g_pointer));
    const ImportHook monitorFromPoint("user32.dll", "MonitorFromPoint", reinterpret_cast<void*>(&MonitorAtPointer));
    const ImportHook monitorInfo("user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(&SecondMonitorInfo));
    ASSERT_TRUE(monitorFromPoint.Installed() && monitorInfo.Installed())
        << "the program's calls of MonitorFromPoint and GetMonitorInfoW were not found";
    // Both originals must be stored before the window opens, since the replacements call through
    // them for every other point and monitor.
    g_systemMonitorFromPoint = reinterpret_cast<decltype(&MonitorFromPoint)>(monitorFromPoint.Original());
    g_systemGetMonitorInfo = reinterpret_cast<decltype(&GetMonitorInfoW)>(monitorInfo.Original());

    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    RECT window{};
    GetWindowRect(about->Handle(), &window);
    EXPECT_NEAR(window.left + window.right, kSecondWork.left + kSecondWork.right, 1)
        << "not centred on the pointer's monitor's work area (left " << window.left << ")";
    EXPECT_NEAR(window.top + window.bottom, kSecondWork.top + kSecondWork.bottom, 1) << "top " << window.top;
}

TEST_F(AboutTest, LayoutFollowsTheLabels) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    TLabel& l1 = *about->Label1;
    TLabel& l2 = *about->Label2;

    // The labels take the size of their texts in their fonts.
    const SIZE text1 = TextSize(l1.Caption(), L"Tahoma", -16);
    const SIZE text2 = TextSize(l2.Caption(), L"Tahoma", -15);
    EXPECT_EQ(l1.Width(), text1.cx);
    EXPECT_EQ(l1.Height(), text1.cy);
    EXPECT_EQ(l2.Width(), text2.cx);
    EXPECT_EQ(l2.Height(), text2.cy);

    EXPECT_EQ(l1.Left(), 64);
    EXPECT_EQ(l1.Top(), 16);
    EXPECT_EQ(l2.Left(), 64);
    // The second label follows the measured height of the first, with a gap of 16 pixels.
    EXPECT_EQ(l2.Top(), l1.Top() + l1.Height() + 16);

    RECT client{};
    GetClientRect(about->Handle(), &client);
    // The 96 are the 64 left of the labels and 32 right of the wider one.
    EXPECT_EQ(client.right, std::max(l1.Width(), l2.Width()) + 96);
    // The 80 are 16 above the first label, 16 between the two and 48 below the second. Label
    // heights of 57 and 54 give a client height of 191.
    EXPECT_EQ(client.bottom, l1.Height() + l2.Height() + 80);

    // The label windows stand where the properties say.
    for (TLabel* label : {&l1, &l2}) {
        SCOPED_TRACE(label == &l1 ? "Label1" : "Label2");
        ASSERT_NE(label->Handle(), nullptr);
        EXPECT_TRUE(IsWindowVisible(label->Handle()));
        const RECT r = RectInParent(label->Handle());
        EXPECT_EQ(r.left, label->Left());
        EXPECT_EQ(r.top, label->Top());
        EXPECT_EQ(r.right - r.left, label->Width());
        EXPECT_EQ(r.bottom - r.top, label->Height());
    }
}

TEST_F(AboutTest, LabelTextsAreTheDecodedTables) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    struct Row {
        const char* name;
        TLabel* label;
        std::wstring text;
        std::vector<std::size_t> lineLengths;
    };
    const Row rows[] = {
        {"Label1", about->Label1.get(), Wide(AboutLabel1Text()), {11, 9, 18}},
        {"Label2", about->Label2.get(), Wide(AboutLabel2Text()), {9, 14, 22}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.label->Caption(), row.text);
        std::vector<std::size_t> lengths;
        for (const std::wstring& line : Lines(row.label->Caption()))
            lengths.push_back(line.size());
        // The expected captions come from the table functions themselves, so comparing with them
        // cannot reveal a changed table. The fixed line lengths can.
        EXPECT_EQ(lengths, row.lineLengths);
    }
    // The total includes two characters for each of the two breaks: 11 + 9 + 18 + 4 = 42, and 9 +
    // 14 + 22 + 4 = 49 for the second label.
    EXPECT_EQ(about->Label1->Caption().size(), 42u);
    EXPECT_EQ(about->Label2->Caption().size(), 49u);
}

TEST_F(AboutTest, LinkLabelIsPurpleWithAHandCursorAndAHint) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    TLabel& link = *about->Label2;
    EXPECT_EQ(link.Font.Color, clPurple);
    EXPECT_EQ(link.Font.Name, L"Tahoma");
    EXPECT_EQ(link.Font.Height, -15);
    EXPECT_EQ(about->Label1->Font.Height, -16);
    EXPECT_EQ(link.Cursor, crHandPoint);
    EXPECT_TRUE(link.ShowHint);
    EXPECT_EQ(link.Hint, L"Click to open the website.");
    EXPECT_EQ(ToolTipOf(link.Handle()), L"Click to open the website.") << "the tooltip does not carry the hint";

    // Over the label the hand cursor is set.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(link.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The arrow was set beforehand, so the hand can only come from the message. System cursors are
    // shared, which makes comparing handles valid.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

    // The painted text: purple in the link, none in the first label.
    UpdateWindow(about->Handle());
    auto countPurple = [](TLabel& label) {
        // Paints the label at once, so that the pixels read next are current.
        RedrawWindow(label.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        auto picture = ReadWindow(label.Handle(), label.Width(), label.Height());
        int purple = 0;
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                purple += PixelAt(*picture, x, y) == RgbOfColorRef(clPurple);
        return purple;
    };
    // Only pixels of exactly this purple count. Font smoothing can blend the edges of letters into
    // other shades, so a lower limit is checked instead of an exact number.
    EXPECT_GT(countPurple(link), 50);
    EXPECT_EQ(countPurple(*about->Label1), 0);
}

TEST_F(AboutTest, IconsArePaintedBesideTheFirstLineOfEachLabel) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->Icon1.has_value());
    ASSERT_NE(about->Icon1->Handle(), nullptr) << "the application's icon did not load";
    ASSERT_TRUE(about->Icon2.has_value());
    ASSERT_NE(about->Icon2->Handle(), nullptr) << "ICON_2 did not load";
    EXPECT_NE(about->Icon2->Handle(), about->Icon1->Handle());
    // The expected size follows the DPI of the window, not a fixed 32, so the test also holds on a
    // scaled display.
    const int iconSize = SystemMetricForDpi(SM_CXICON, WindowDpi(about->Handle()));
    for (const TIcon* icon : {&*about->Icon1, &*about->Icon2}) {
        EXPECT_EQ(icon->Width(), iconSize) << "not the icon size of the window's monitor";
        EXPECT_EQ(icon->Height(), iconSize);
    }
    RedrawWindow(about->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(about->Handle(), &client);
    auto shown = ReadWindow(about->Handle(), client.right, client.bottom);

    struct Row {
        const char* name;
        HICON icon;
        int x, y;
    };
    const Row rows[] = {{"application icon", about->Icon1->Handle(), 16, 16},
                        {"ICON_2", about->Icon2->Handle(), 16, about->Label2->Top()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TIconHandle icon(row.icon);
        const int w = icon.Width(), h = icon.Height();
        ASSERT_GT(w, 0);
        // The same icon drawn here on the window's background colour.
        TBitmap expected;
        expected.SetSize(w, h);
        std::uint32_t* bits = expected.Bits();
        // Partly transparent icon pixels blend with what lies beneath them, so the reference must
        // start from the same background for an exact comparison.
        std::fill(bits, bits + w * h, RgbOfColorRef(GetSysColor(COLOR_BTNFACE)));
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, so no
        // scaling alters the pixels.
        DrawIconEx(expected.Canvas().Handle(), 0, 0, row.icon, 0, 0, 0, nullptr, DI_NORMAL);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += PixelAt(*shown, row.x + x, row.y + y) != PixelAt(expected, x, y);
        EXPECT_EQ(differing, 0);
        // With the icon at 16 and the labels at 64, this holds for icons up to 48 pixels wide.
        EXPECT_LE(row.x + w, about->Label1->Left()) << "the icon reaches into the labels";
    }
}

TEST_F(AboutTest, LinkOpensTheSameAddressAsWww) {
    const RecordingShellOpener& shell = Shell();
    Named("WWW1").OnClick(&Named("WWW1"));
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    // A real click: press and release on the label.
    SendMessageW(about->Label2->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(about->Label2->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The menu item made the first call and the label the second. The reference to the recorder
    // was taken before either, and the calls are read through it afterwards.
    ASSERT_EQ(shell.Calls().size(), 2u);
    EXPECT_EQ(shell.Calls()[1].Parent, about->Handle());
    EXPECT_EQ(shell.Calls()[1].Address, kWebAddress);
    EXPECT_EQ(shell.Calls()[1].Address, shell.Calls()[0].Address);
}

// The real pointer, moved to a screen point with a left-button event there.
void PointerAt(POINT p, DWORD button = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its
    // resolution. On a width of 1280, x = 640 becomes 640 * 65535 / 1279, rounded to 32793, and
    // the last pixel, 1279, becomes 65535.
    input.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = button | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
    // SendInput only queues the event, so messages are pumped for a while to let the window
    // receive it before the next step.
    PumpFor(100);
}

TEST_F(AboutTest, LinkOpensOnlyForAPressAndAReleaseBothOnIt) {
    const RecordingShellOpener& shell = Shell();
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    const HWND hwnd = about->Handle();
    PumpFor(300);
    RECT link{}, text{};
    GetWindowRect(about->Label2->Handle(), &link);
    GetWindowRect(about->Label1->Handle(), &text);
    const POINT onLink{link.left + 5, link.top + 5};
    const POINT onText{text.left + 5, text.top + 5};
    // The margin below the link is 48 pixels high, so 16 below it is still inside the window. A
    // press or release outside could activate another window, and losing activation closes this
    // one.
    const POINT belowLink{link.left + 5, link.bottom + 16};  // in the window's bottom margin

    // Pressed on the link and released off it: no click, and the press is over.
    PointerAt(onLink);
    PointerAt(onLink, MOUSEEVENTF_LEFTDOWN);
    PointerAt(belowLink);
    PointerAt(belowLink, MOUSEEVENTF_LEFTUP);
    // Pressed on the other label and released on the link: no click either.
    PointerAt(onText);
    PointerAt(onText, MOUSEEVENTF_LEFTDOWN);
    PointerAt(onLink);
    PointerAt(onLink, MOUSEEVENTF_LEFTUP);
    // This covers both attempts: had the link kept its first press, the second release, which does
    // land on it, would have opened the address.
    EXPECT_EQ(shell.Calls().size(), 0u) << "opened without a press and a release on the link";
    ASSERT_TRUE(IsWindow(hwnd)) << "the About window closed";

    PointerAt(onLink, MOUSEEVENTF_LEFTDOWN);
    PointerAt(onLink, MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(shell.Calls().size(), 1u) << "a click on the link did not open the address";
    EXPECT_EQ(shell.Calls()[0].Address, kWebAddress);
}

TEST_F(AboutTest, DeactivationClosesAndFreesItOtherActivationsLeaveItOpen) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    const HWND hwnd = about->Handle();
    // The low word of wParam is the activation state and the high word tells whether the window is
    // minimized. The last value, 0x10000, is a deactivation while minimized, which must not close
    // the window, so a check of the low word alone would fail here.
    for (WPARAM wParam : {WPARAM{WA_ACTIVE}, WPARAM{WA_CLICKACTIVE}, WPARAM{MAKEWPARAM(WA_INACTIVE, TRUE)}}) {
        SendMessageW(hwnd, WM_ACTIVATE, wParam, 0);
        Pump();
        EXPECT_TRUE(IsWindow(hwnd)) << "closed by WM_ACTIVATE with wParam 0x" << std::hex << wParam;
    }

    // FormDestroy must run and free the icon object; the record outlives the window.
    struct Record {
        bool destroyed = false;
        bool iconFreed = false;
    };
    // Shared because the handler holding the other reference is destroyed with the form, while the
    // test reads the record after that.
    auto record = std::make_shared<Record>();
    ASSERT_TRUE(about->Icon2.has_value());
    auto formDestroy = about->OnDestroy;
    // The form's own handler is kept and called first, so the icon is checked after its cleanup
    // has run but while the form still exists.
    about->OnDestroy = [about, formDestroy, record](TObject* sender) {
        formDestroy(sender);
        record->destroyed = true;
        record->iconFreed = !about->Icon2.has_value();
    };
    // Closing must not free the form while its own message is still being handled. The window
    // therefore survives this call and disappears only when messages are pumped.
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(IsWindow(hwnd)) << "destroyed inside the message that closed it";
    EXPECT_FALSE(record->destroyed);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(record->destroyed);
    EXPECT_TRUE(record->iconFreed);
}

TEST_F(AboutTest, CloseButtonClosesAndFreesIt) {
    TAboutForm* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    const HWND hwnd = about->Handle();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // As with deactivation, the window is checked only after pumping, since the form may be freed
    // later than the message that closes it.
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace

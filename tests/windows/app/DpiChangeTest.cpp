// A change of the screen's scale while the program runs, as the system announces it to a
// per-monitor aware window: WM_DPICHANGED with the new DPI and the rectangle the window should
// take. The window takes it (not under the new minimum, on the screen), shows its picture there,
// and a resize stops at the minimum of the new scale; the tray icon is asked for again at the
// notification area's small-icon size.
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AppFixture.h"
#include "classlib/Dpi.h"

namespace {

class DpiChangeTest : public AppFixture {
  protected:
    void SetUp() override {
        notifyIcon = [this](DWORD message, NOTIFYICONDATAW& data) {
            if (data.uFlags & NIF_ICON)
                iconRequests.push_back(data.hIcon);
            return ShellNotifyIcon(message, data);
        };
        AppFixture::SetUp();
    }

    void SendDpiChanged(int dpi, RECT suggested) {
        SendMessageW(Form().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    static SIZE IconSize(HICON icon) {
        const TIconHandle probe(icon);
        return SIZE{probe.Width(), probe.Height()};
    }

    // The icons the notification area was given, in order.
    std::vector<HICON> iconRequests;
};

TEST_F(DpiChangeTest, TheWindowTakesTheSuggestedRectangleAndTheScaledMinimum) {
    Form().Show();
    const int screenWidth = Platform().CurrentScreenSize().Width;
    // 100 % to 150 %: the platform suggests the window at its size for 144 DPI.
    SendDpiChanged(144, RECT{screenWidth - 360, 0, screenWidth, 360});
    EXPECT_EQ(WindowPlace(), (Rect{screenWidth - 360, 0, 360, 360})) << "the layered window was not given it";
    EXPECT_EQ(ShownSource().Width, 180) << "the source follows the new window size";
    EXPECT_EQ(SmallestSizeAResizeLeaves(), 360);
    PumpFor(100);
    EXPECT_TRUE(frameTimer.Running()) << "the live view goes on";

    // A resize stops at the new minimum.
    DragWindowTo(300, 200);
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 100, 100);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 100 - 200, 100 - 200);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 100 - 200, 100 - 200);
    EXPECT_EQ(WindowPlace(), (Rect{300, 200, 360, 360}));

    // Back to 100 %: 240 is the minimum again.
    SendDpiChanged(96, RECT{300, 200, 540, 440});
    EXPECT_EQ(WindowPlace(), (Rect{300, 200, 240, 240}));
    EXPECT_EQ(SmallestSizeAResizeLeaves(), 240);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DpiChangeTest, ASuggestionUnderTheMinimumOrOffTheScreenIsCorrected) {
    ChooseView(vmFreezed);
    Form().Show();
    const ScreenSize screen = Platform().CurrentScreenSize();
    // Smaller than the minimum of 192 DPI and reaching past the bottom-right corner.
    SendDpiChanged(192, RECT{screen.Width - 100, screen.Height - 100, screen.Width + 300, screen.Height + 300});
    EXPECT_EQ(WindowPlace(), (Rect{screen.Width - 480, screen.Height - 480, 480, 480}));
    EXPECT_EQ(ShownSource(), (Rect{screen.Width - 360, screen.Height - 360, 240, 240}))
        << "the lens is centred on the window";
    PumpFor(100);
    // The lens shows the snapshot under it, not a picture of the old size: its centre pixel is
    // the snapshot's centre pixel of the source.
    FillPattern();
    RenderInPlace();
    EXPECT_EQ(OutputAt(240, 240), PatternAt(screen.Width - 360 + 120, screen.Height - 360 + 120));
}

// WM_DPICHANGED is taken only as the system delivers it. Posted (from another thread, as another
// program posts it) it changes nothing, even with a rectangle that could be right; sent with
// values the system never sends (a pointer to nowhere, two DPIs, no scale a screen has, an empty
// rectangle) it changes nothing and crashes nothing. Sent from another thread with a real
// rectangle, it is taken.
TEST_F(DpiChangeTest, APostedDpiChangeOrOneWithValuesTheSystemNeverSendsChangesNothing) {
    Form().Show();
    const Rect before = WindowPlace();
    static const RECT plausible{100, 100, 460, 460};
    static const RECT empty{100, 100, 100, 460};
    const auto at = [](const RECT& r) { return reinterpret_cast<LPARAM>(&r); };
    struct Case {
        const char* Name;
        bool Post;
        WPARAM WParam;
        LPARAM LParam;
    };
    const Case cases[] = {
        {"posted, a rectangle that could be right", true, MAKEWPARAM(144, 144), at(plausible)},
        {"posted, pointing nowhere", true, MAKEWPARAM(144, 144), 0x1238},
        {"sent, pointing nowhere", false, MAKEWPARAM(144, 144), 0x1238},
        {"sent, not an address", false, MAKEWPARAM(144, 144), static_cast<LPARAM>(0x8000DEADBEEF0000ull)},
        {"sent, no rectangle", false, MAKEWPARAM(144, 144), 0},
        {"sent, two DPIs", false, MAKEWPARAM(144, 96), at(plausible)},
        {"sent, no DPI", false, 0, at(plausible)},
        {"sent, beyond any scale", false, MAKEWPARAM(4000, 4000), at(plausible)},
        {"sent, an empty rectangle", false, MAKEWPARAM(144, 144), at(empty)},
    };
    const HWND hwnd = Form().Handle();
    const auto fromAnotherThread = [&](bool post, WPARAM wParam, LPARAM lParam) {
        std::atomic<bool> done = false;
        std::thread other([&] {
            if (post)
                PostMessageW(hwnd, WM_DPICHANGED, wParam, lParam);
            else
                SendMessageW(hwnd, WM_DPICHANGED, wParam, lParam);
            done = true;
        });
        while (!done)
            PumpFor(10);
        other.join();
        PumpFor(50);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fromAnotherThread(c.Post, c.WParam, c.LParam);
        EXPECT_EQ(WindowPlace(), before);
        EXPECT_EQ(SmallestSizeAResizeLeaves(), 240);
    }
    EXPECT_TRUE(errors.empty());

    fromAnotherThread(false, MAKEWPARAM(144, 144), at(plausible));
    EXPECT_EQ(WindowPlace(), (Rect{100, 100, 360, 360})) << "a real change sent from another thread";
}

TEST_F(DpiChangeTest, TheTrayIconHasTheSmallIconSizeAndIsAskedForAgain) {
    const int size = SystemMetricForDpi(SM_CXSMICON, PrimaryMonitorDpi());
    ASSERT_FALSE(iconRequests.empty());
    EXPECT_EQ(IconSize(iconRequests.back()).cx, size);
    EXPECT_EQ(IconSize(iconRequests.back()).cy, size);
    const std::size_t before = iconRequests.size();
    SendDpiChanged(144, RECT{0, 0, 360, 360});
    ASSERT_GT(iconRequests.size(), before) << "the tray icon was not made again";
    EXPECT_EQ(IconSize(iconRequests.back()).cx, size);
}

}  // namespace

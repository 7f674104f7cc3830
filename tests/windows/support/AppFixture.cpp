/*
 * Drives the main form by calling its menu and mouse handlers directly, then reads back the
 * window's place, the platform's surfaces and its last stretch to judge the outcome. The drag
 * helpers play press, move and release in that order, at points offset from (10, 10) by the wanted
 * change. A failed ASSERT_ leaves just the helper it stands in, so a calling test runs on unless
 * it checks for the fatal failure. MenuWatch works in two stages: its open hook starts a timer,
 * and the timer's callback records and closes the menu, reaching the object through a static
 * pointer.
 */
#include "AppFixture.h"

#include <cstdlib>
#include <optional>

std::vector<std::uint32_t> AppFixture::WindowPicture() {
    std::vector<std::uint32_t> picture;
    const Rect place = WindowPlace();
    TBitmap* output = Platform().Output();
    // Checked before any pixel is read, so a missing or too small Output gives a recorded failure
    // and an empty vector.
    if (!output || place.Width > output->Width() || place.Height > output->Height()) {
        ADD_FAILURE() << "the window (" << place.Width << " x " << place.Height << ") is larger than its picture";
        return picture;
    }
    const int w = place.Width;
    const int h = place.Height;
    // The cast comes first so that the product is computed in size_t, not int.
    picture.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.push_back(OutputAt(x, y));
    return picture;
}

void AppFixture::RenderInPlace() {
    const std::vector<int> effect = CheckedIn(1);
    ASSERT_EQ(effect.size(), 1u) << "the menu marks no one colour effect";
    Click(SubItem(1, effect[0]));
}

void AppFixture::SetShowCursor(bool show) {
    // An item already in the wanted state is not clicked, so its handler does not run.
    if (Named("Showcursor1").Checked() != show)
        Click(Named("Showcursor1"));
    ASSERT_EQ(Named("Showcursor1").Checked(), show);
}

void AppFixture::DragWindowTo(int left, int top) {
    // Both offsets are taken before the press, while the window is still at its old place: from
    // Left 100 to 130, dx is 30 and the pointer goes from 10 to 40.
    const int dx = left - WindowPlace().Left;
    const int dy = top - WindowPlace().Top;
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 10 + dx, 10 + dy);
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 10 + dx, 10 + dy);
    ASSERT_EQ(WindowPlace().Left, left) << "the move drag did not take the window there";
    ASSERT_EQ(WindowPlace().Top, top);
}

void AppFixture::DragWindowSize(int width, int height) {
    const int dw = width - WindowPlace().Width;
    const int dh = height - WindowPlace().Height;
    if (dw == 0 && dh == 0)
        return;  // a release without a resize would open the menu
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 10 + dw, 10 + dh);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 10 + dw, 10 + dh);
    ASSERT_EQ(WindowPlace().Width, width) << "the resize drag did not give the window that size";
    ASSERT_EQ(WindowPlace().Height, height);
}

bool AppFixture::SurfacesAre(ScreenSize screen) {
    TBitmap* snapshot = Platform().Snapshot();
    if (!snapshot || snapshot->Width() != screen.Width || snapshot->Height() != screen.Height)
        return false;
    const Rect window = WindowPlace();
    for (TBitmap* s : {Platform().Scratch(), Platform().Stretched(), Platform().Output()})
        if (!s || s->Width() != window.Width || s->Height() != window.Height)
            return false;
    return true;
}

Rect AppFixture::ShownSource() {
    const std::optional<StretchSource>& s = Platform().LastStretch;
    if (!s)
        return {};
    // A mirrored axis starts at the far edge with a negative extent.
    const int left = s->Width < 0 ? s->X + s->Width + 1 : s->X;
    // The start pixel belongs to the extent, hence the + 1: Y = 99 with Height = -100 covers rows
    // 0 to 99, so top is 0.
    const int top = s->Height < 0 ? s->Y + s->Height + 1 : s->Y;
    // The desktop's picture begins at the virtual screen's top-left corner.
    const Rect desktop = Platform().CurrentDesktop().Virtual;
    return {left + desktop.Left, top + desktop.Top, std::abs(s->Width), std::abs(s->Height)};
}

int AppFixture::SmallestSizeAResizeLeaves() {
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 10 - 5000, 10 - 5000);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 10 - 5000, 10 - 5000);
    const Rect place = WindowPlace();
    EXPECT_EQ(place.Height, place.Width) << "the resize left the window at another height than width";
    return place.Width;
}

testing::AssertionResult AppFixture::NoDragRuns() {
    const Rect before = WindowPlace();
    for (const POINT to : {POINT{before.Width + 70, before.Height + 50}, POINT{-70, -50}}) {
        Form().OnMouseMove(&Form(), TShiftState{.Left = true, .Right = true}, to.x, to.y);
        const Rect now = WindowPlace();
        if (now != before)
            return testing::AssertionFailure()
                   << "a drag still runs: a move to (" << to.x << ", " << to.y << ") took the window from ("
                   << before.Left << ", " << before.Top << ", " << before.Width << " x " << before.Height << ") to ("
                   << now.Left << ", " << now.Top << ", " << now.Width << " x " << now.Height << ")";
    }
    return testing::AssertionSuccess();
}

void AppFixture::TickAt(int x, int y) {
    // x and y are captured by value because the callback outlives this call.
    Platform().Cursor = [x, y](POINT& p) {
        p = POINT{x, y};
        return true;
    };
    ASSERT_TRUE(frameTimer.Running()) << "the frame timer does not run: no tick can come";
    ASSERT_TRUE(DeliverTimerTick());
}

std::uint32_t AppFixture::PatternAt(int x, int y) {
    // Red rises with x, green with y, blue with both; 0x20..0xDF per channel.
    const std::uint32_t r = 0x20 + static_cast<std::uint32_t>(x % 192);
    const std::uint32_t g = 0x20 + static_cast<std::uint32_t>(y % 192);
    // Blue tells the 192-pixel tiles apart where red and green repeat: (200, 400) gives red 0x28,
    // green 0x30 and blue 0x20 + 1 + 3 * 2 = 0x27.
    const std::uint32_t b = 0x20 + static_cast<std::uint32_t>((x / 192 + 3 * (y / 192)) % 192);
    return (r << 16) | (g << 8) | b;
}

void AppFixture::FillPattern() {
    FillSnapshot(PatternAt);
}

std::vector<int> AppFixture::CheckedIn(int position) {
    std::vector<int> checked;
    for (int i = 0; i < Item(position).Count(); ++i)
        if (SubItem(position, i).Checked())
            checked.push_back(i);
    return checked;
}

// A timer callback gets no object pointer, so CloseWhenShown finds the living watch here.
MenuWatch* MenuWatch::active_ = nullptr;

MenuWatch::MenuWatch()
    : onOpen_([this](HWND) {
          ++popups_;
          // A thread timer runs inside the menu's own message loop, once the menu is up.
          timers_.push_back(SetTimer(nullptr, 0, 30, CloseWhenShown));
      }) {
    active_ = this;
}

MenuWatch::~MenuWatch() {
    // Timers that CloseWhenShown has already ended are still listed; KillTimer merely fails for
    // them.
    for (UINT_PTR timer : timers_)
        KillTimer(nullptr, timer);
    // KillTimer does not remove a WM_TIMER already posted, so a late callback must find null here.
    active_ = nullptr;
}

void CALLBACK MenuWatch::CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;  // not up yet: the next tick looks again
    // Ended before the menu closes, so one popup adds one rectangle.
    KillTimer(nullptr, id);
    RECT r{};
    GetWindowRect(menuWindow, &r);
    if (active_)
        active_->shown_.push_back(r);
    EndMenu();
}

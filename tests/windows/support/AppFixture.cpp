#include "AppFixture.h"

std::vector<std::uint32_t> AppFixture::WindowPicture() {
    std::vector<std::uint32_t> picture;
    const int w = State().WindowWidth;
    const int h = State().WindowHeight;
    picture.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.push_back(OutputAt(x, y));
    return picture;
}

void AppFixture::RenderInPlace() {
    const int item = ColorEffectItemIndex(State().ColorEffect);
    ASSERT_GE(item, 0) << "the colour effect has no item";
    Click(SubItem(1, item));
}

void AppFixture::SetShowCursor(bool show) {
    if (State().ShowCursor != show)
        Click(Named("Showcursor1"));
    ASSERT_EQ(State().ShowCursor, show);
}

void AppFixture::DragWindowTo(int left, int top) {
    const int dx = left - State().WindowLeft;
    const int dy = top - State().WindowTop;
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 10 + dx, 10 + dy);
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 10 + dx, 10 + dy);
    ASSERT_EQ(State().WindowLeft, left) << "the move drag did not take the window there";
    ASSERT_EQ(State().WindowTop, top);
}

void AppFixture::DragWindowSize(int width, int height) {
    const int dw = width - State().WindowWidth;
    const int dh = height - State().WindowHeight;
    if (dw == 0 && dh == 0)
        return;  // a release without a resize would open the menu
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 10 + dw, 10 + dh);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 10 + dw, 10 + dh);
    ASSERT_EQ(State().WindowWidth, width) << "the resize drag did not give the window that size";
    ASSERT_EQ(State().WindowHeight, height);
}

void AppFixture::TickAt(int x, int y) {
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
    for (UINT_PTR timer : timers_)
        KillTimer(nullptr, timer);
    active_ = nullptr;
}

void CALLBACK MenuWatch::CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;  // not up yet: the next tick looks again
    KillTimer(nullptr, id);
    RECT r{};
    GetWindowRect(menuWindow, &r);
    if (active_)
        active_->shown_.push_back(r);
    EndMenu();
}

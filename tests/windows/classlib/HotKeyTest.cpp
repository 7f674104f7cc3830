// The owner of a system-wide key: it holds the combination while it lives (another registration of
// it is refused), hands it on when moved, and gives it back when it goes, so that it can be taken
// again.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "classlib/HotKey.h"

namespace {

// A combination that nothing else on the desktop takes.
constexpr UINT kModifiers = MOD_CONTROL | MOD_SHIFT;
constexpr UINT kKey = VK_F24;

struct PlainWindow {
    PlainWindow()
        : hwnd(CreateWindowExW(0,
                               L"STATIC",
                               L"",
                               WS_POPUP,
                               0,
                               0,
                               10,
                               10,
                               nullptr,
                               nullptr,
                               GetModuleHandleW(nullptr),
                               nullptr)) {}
    ~PlainWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST(HotKey, HoldsTheKeyWhileItLivesHandsItOnWhenMovedAndGivesItBack) {
    const PlainWindow first, second;
    ASSERT_TRUE(first.hwnd && second.hwnd);
    std::optional<HotKey> held(std::in_place, first.hwnd, 1, kModifiers, kKey);
    ASSERT_TRUE(held->Held());
    EXPECT_FALSE(HotKey(second.hwnd, 1, kModifiers, kKey).Held()) << "taken twice";

    HotKey moved = std::move(*held);
    EXPECT_FALSE(held->Held());
    EXPECT_TRUE(moved.Held());
    held.reset();  // the emptied owner gives nothing back
    EXPECT_FALSE(HotKey(second.hwnd, 1, kModifiers, kKey).Held()) << "given back by the moved-from owner";

    { const HotKey gone = std::move(moved); }
    EXPECT_TRUE(HotKey(second.hwnd, 1, kModifiers, kKey).Held()) << "not given back";
}

TEST(HotKey, WithoutAWindowHoldsNothing) {
    EXPECT_FALSE(HotKey(nullptr, 1, kModifiers, kKey).Held());
}

}  // namespace

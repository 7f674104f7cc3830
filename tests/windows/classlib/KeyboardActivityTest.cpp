// The time of the last key on the desktop: a key sent as input is noted by the hook on its own
// thread while the thread that owns it does not pump messages (as a frame of the magnifier does
// not), every owner notes it, and the owners end with their threads.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "classlib/KeyboardActivity.h"

namespace {

// F24 goes down and up: a key that types nothing and that no program here acts on.
void PressF24() {
    INPUT keys[2]{};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_F24;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
}

// Waits, without taking this thread's messages, until the owner notes a key after `after`.
std::optional<std::uint64_t> KeyAfter(const classlib::KeyboardActivity& keys, std::uint64_t after) {
    for (int i = 0; i < 200; ++i) {
        if (const std::uint64_t at = keys.LastKeyMs(); at > after)
            return at;
        Sleep(10);
    }
    return std::nullopt;
}

TEST(KeyboardActivity, EveryOwnerNotesEachKeyWhileItsOwnThreadTakesNoMessages) {
    std::optional<classlib::KeyboardActivity> first(std::in_place);
    std::optional<classlib::KeyboardActivity> second(std::in_place);
    ASSERT_TRUE(*first && *second) << "the system refused the hook";
    EXPECT_EQ(first->LastKeyMs(), 0u) << "a key before any was pressed";

    const std::uint64_t before = GetTickCount64();
    PressF24();
    const std::optional<std::uint64_t> firstKey = KeyAfter(*first, 0);
    ASSERT_TRUE(firstKey) << "the key was not noted";
    EXPECT_GE(*firstKey, before);
    EXPECT_LE(*firstKey, GetTickCount64());
    EXPECT_TRUE(KeyAfter(*second, 0)) << "the second owner did not note the key";

    // The next key is noted again, by the owner that is left once the other has ended.
    first.reset();
    const std::uint64_t last = second->LastKeyMs();
    Sleep(20);
    PressF24();
    EXPECT_TRUE(KeyAfter(*second, last)) << "the next key was not noted";
}

}  // namespace

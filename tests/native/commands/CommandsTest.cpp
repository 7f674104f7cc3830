// The one table of commands: every menu item runs a command of its own, the keys stand for the
// menu item that does the same in the state they meet, a key does nothing where the item is
// disabled, and the tray tooltip names exactly the keys in force, within what a tooltip shows.
#include <gtest/gtest.h>

#include "RowName.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "WindowAt.h"
#include "commands/Commands.h"
#include "commands/KeyTable.h"
#include "commands/MenuModel.h"

namespace {

TEST(CommandTable, EveryMenuItemRunsACommandOfItsOwnAndOnlyTheTextCursorKeyHasNoItem) {
    std::vector<Command> runs;
    // Runs is optional in the top-level table, so it is tested before it is read; the submenu
    // tables below give a command in every row.
    for (const auto& item : kTopLevelItems)
        if (item.Runs)
            runs.push_back(*item.Runs);
    for (const auto& item : kZoomItems)
        runs.push_back(item.Runs);
    for (const auto& item : kColorItems)
        runs.push_back(item.Runs);
    for (const auto& item : kCaptureSpeedItems)
        runs.push_back(item.Runs);
    for (const auto& item : kViewItems)
        runs.push_back(item.Runs);
    // The set drops duplicates, so it is smaller than the list as soon as two items share a
    // command. With no duplicates and FollowTextCursor absent, a list of kCommandCount - 1 leaves
    // no room for another command without an item: a new command needs a menu item, or this count
    // must change.
    const std::set<Command> distinct(runs.begin(), runs.end());
    EXPECT_EQ(distinct.size(), runs.size()) << "two items run the same command";
    EXPECT_EQ(runs.size(), kCommandCount - 1);
    EXPECT_EQ(distinct.count(Command::FollowTextCursor), 0u);
    // The submenus' items run the command of their own value.
    for (const auto& item : kZoomItems)
        EXPECT_EQ(item.Runs, ZoomCommand(item.Zoom));
    // Pins the order of the rows too: the lens view comes first.
    EXPECT_EQ(kViewItems[0].Runs, Command::InsideFreezed1);
    EXPECT_EQ(kViewItems[1].Runs, Command::Outside1);
    // Separators and submenus' parents run nothing.
    for (const auto& item : kTopLevelItems)
        if (std::wstring(item.Caption) == L"-" || item.Name == "ZoomLevels1" || item.Name == "ColorEffects1" ||
            item.Name == "Capturespeed1" || item.Name == "ViewModes1")
            EXPECT_FALSE(item.Runs) << item.Name;
}

struct KeyCase {
    // Also becomes the test's name through RowName, so two rows must still differ once punctuation
    // is dropped: "zoom out at 1: nothing" gives ZoomOutAt1Nothing.
    const char* what;
    KeyAction action;
    std::int32_t zoom;
    TViewModes view;
    // Empty when the key does nothing in this state.
    std::optional<Command> command;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the
// row's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class KeyCommands : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCommands, StandForTheMenuItemThatDoesTheSame) {
    const auto& c = GetParam();
    const MagnifierState s = WindowAt({1040, 0, 240, 240}, c.zoom, c.view);
    EXPECT_EQ(CommandForKey(c.action, s), c.command);
}

// The zoom keys step by one and stop at the ends, 1 and 12, without wrapping. The view key stands
// for the item of the view that is not current.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    KeyCommands,
    testing::Values(KeyCase{"zoom in from 2", KeyAction::ZoomIn, 2, vmOutside, Command::N3x1},
                    KeyCase{"zoom in from 11", KeyAction::ZoomIn, 11, vmFreezed, Command::N12x1},
                    KeyCase{"zoom in at 12: nothing, as the wheel", KeyAction::ZoomIn, 12, vmOutside, std::nullopt},
                    KeyCase{"zoom out from 3", KeyAction::ZoomOut, 3, vmOutside, Command::N2x1},
                    KeyCase{"zoom out from 2", KeyAction::ZoomOut, 2, vmFreezed, Command::N1x1},
                    KeyCase{"zoom out at 1: nothing", KeyAction::ZoomOut, 1, vmOutside, std::nullopt},
                    KeyCase{"hide / show", KeyAction::HideShow, 2, vmOutside, Command::Hide1},
                    KeyCase{"view from the live view", KeyAction::View, 2, vmOutside, Command::InsideFreezed1},
                    KeyCase{"view from the lens view", KeyAction::View, 2, vmFreezed, Command::Outside1},
                    KeyCase{"text cursor", KeyAction::FollowTextCursor, 2, vmFreezed, Command::FollowTextCursor}),
    RowName<KeyCase>);

TEST(KeyCommands, NoneDuringADragOfTheWindowWhenTheMenuCannotBeOpenEither) {
    const std::vector<KeyAction> all = {KeyAction::ZoomIn, KeyAction::ZoomOut, KeyAction::HideShow, KeyAction::View,
                                        KeyAction::FollowTextCursor};
    for (const bool moving : {true, false}) {
        // At zoom 2 both zoom keys would have a command, so an empty result can come only from the
        // drag.
        MagnifierState s = WindowAt({1040, 0, 240, 240}, 2, vmOutside);
        // One flag at a time, which shows that either alone is enough to silence the keys.
        s.Moving = moving;
        s.Sizing = !moving;
        for (const KeyAction a : all)
            EXPECT_EQ(CommandForKey(a, s), std::nullopt) << (moving ? "moving" : "sizing");
    }
}

TEST(CommandEnabled, FollowsTheMenusEnablingOfTheItem) {
    // The two looks differ only in the view, so a different answer for the same command comes from
    // the view alone.
    const MenuLook live = MenuLookFor(WindowAt({1040, 0, 240, 240}, 2, vmOutside), true, true);
    const MenuLook lens = MenuLookFor(WindowAt({1040, 0, 240, 240}, 2, vmFreezed), true, true);
    for (const Command c : {Command::Showcursor1, Command::N101, Command::N301, Command::N601}) {
        EXPECT_TRUE(CommandEnabled(c, live));
        EXPECT_FALSE(CommandEnabled(c, lens));
    }
    // FollowTextCursor has no menu item that could disable it, and it counts as enabled here.
    for (const Command c :
         {Command::N1x1, Command::Outside1, Command::Hide1, Command::Yellow1, Command::FollowTextCursor})
        EXPECT_TRUE(CommandEnabled(c, lens));
}

const std::wstring kShown = L"Tarnivelle\r\nQuorvindale v8";
const std::wstring kHidden = L"Tarnivelle\r\nQuorvindale v8\r\n\r\nIt is now hidden!\r\nClick on tray icon to show it.";
const std::vector<KeyAction> kAll = {KeyAction::ZoomIn, KeyAction::ZoomOut, KeyAction::HideShow, KeyAction::View,
                                     KeyAction::FollowTextCursor};

TEST(TrayHint, NamesTheKeysInForceAndWhetherTheTextCursorIsFollowed) {
    // With all keys in force the text cursor's key stands beside its state, and the last line
    // lists the other four.
    EXPECT_EQ(
        TrayHint(true, true, kAll),
        kShown + L"\r\nText cursor followed (Ctrl+Shift+F7)\r\nCtrl+Shift: + zoom in, - zoom out, F8 hide, F9 view");
    // Without its key the text cursor line loses the bracket, and the key list closes up around
    // the missing entries.
    EXPECT_EQ(TrayHint(true, false, {KeyAction::ZoomOut, KeyAction::View}),
              kShown + L"\r\nText cursor not followed\r\nCtrl+Shift: - zoom out, F9 view");
    // With no keys the Ctrl+Shift line goes altogether, not just its entries.
    EXPECT_EQ(TrayHint(true, true, {}), kShown + L"\r\nText cursor followed");
    // While hidden, only the key that shows the window is named, and whether the text cursor is
    // followed is left out.
    EXPECT_EQ(TrayHint(false, true, kAll), kHidden + L"\r\nCtrl+Shift+F8 shows it");
    EXPECT_EQ(TrayHint(false, false, {KeyAction::ZoomIn}), kHidden);
}

TEST(TrayHint, StaysWithinWhatATooltipShowsForEveryChoiceOfKeys) {
    // Bit i of subset selects kAll[i], so 5 is ZoomIn with HideShow. Five keys give 32 subsets,
    // each tried in four states; a key added to kAll is covered without a change here.
    for (unsigned subset = 0; subset < (1u << kAll.size()); ++subset) {
        std::vector<KeyAction> keys;
        for (std::size_t i = 0; i < kAll.size(); ++i)
            if (subset & (1u << i))
                keys.push_back(kAll[i]);
        // The bound is on characters, each CR LF counting as two. With all keys and the text
        // cursor followed, the hint has 117 when shown and 103 when hidden, so longer wording has
        // little room.
        for (const bool shown : {true, false})
            for (const bool following : {true, false})
                EXPECT_LE(TrayHint(shown, following, keys).size(), 127u) << subset;
    }
}

}  // namespace

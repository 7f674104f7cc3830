// The popup menu's model: the item table and the submenus against the captions and values the
// menu must show, the lookups from a value to its item at their edges, and the look (marks,
// enabled states, changing captions) for a table of states.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commands/MenuModel.h"

namespace {

// The rows are checked in both directions: MenuPosition must turn the component name into the
// position, and kTopLevelItems at that position must hold the caption and the visibility. An item
// inserted in the middle of the table shifts the positions after it, so the later rows here have
// to be renumbered with it.
TEST(MenuItems, TopLevelCaptionsAndPositions) {
    struct Row {
        const char* name;  // the component's name, by which code finds the position
        int position;
        const wchar_t* caption;
        // False for "N5" alone: a hidden separator still takes up position 9, so "Copy to
        // clipboard" is at 10 and not at 9.
        bool visible;
    };
    const Row rows[] = {
        {"ZoomLevels1", 0, L"Zoom Levels", true},
        {"ColorEffects1", 1, L"Color Effects", true},
        {"VerticalMirror1", 2, L"Flip Vertical", true},
        {"HorizontalMirror1", 3, L"Flip Horizontal", true},
        {"Smooth1", 4, L"Smooth", true},
        {"N2", 5, L"-", true},
        {"Showcursor1", 6, L"Show cursor", true},
        {"Capturespeed1", 7, L"Capture speed (FPS)", true},
        {"ViewModes1", 8, L"View Modes", true},
        {"N5", 9, L"-", false},
        {"CopyToClipboard1", 10, L"Copy to clipboard", true},
        {"N1", 11, L"-", true},
        {"FixWindowsize1", 12, L"Fix Window size", true},
        {"Stayontop1", 13, L"Stay on top", true},
        {"Hide1", 14, L"Hide", true},
        {"N3", 15, L"-", true},
        {"About1", 16, L"About", true},
        {"WWW1", 17, L"WWW", true},
        {"N4", 18, L"-", true},
        {"Exit1", 19, L"Exit", true},
    };
    // An ASSERT because the loop indexes kTopLevelItems by positions up to 19; with a shorter
    // table, going on would read past its end. It also catches an item added to the table without
    // a row here.
    ASSERT_EQ(kTopLevelItems.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        EXPECT_EQ(MenuPosition(row.name), row.position);
        EXPECT_EQ(std::wstring(kTopLevelItems[row.position].Caption), row.caption);
        EXPECT_EQ(kTopLevelItems[row.position].Visible, row.visible);
    }
    // "Hide" is the caption at position 14, whose component name is "Hide1". An unknown name has
    // to throw, so that a misspelt one cannot pass as a position.
    EXPECT_THROW(MenuPosition("Hide"), std::invalid_argument) << "a caption is no component name";
}

// Captions and values of a submenu, in item order.
template <typename Items, typename Field>
auto Entries(const Items& items, Field field) {
    // The member pointer applied to a const item gives a const reference; decay_t strips both, so
    // the pairs hold plain values that compare with the expected lists.
    std::vector<std::pair<std::wstring, std::decay_t<decltype(items[0].*field)>>> out;
    for (const auto& item : items)
        out.emplace_back(item.Caption, item.*field);
    return out;
}

// Whole lists are compared, so a missing, extra or reordered item fails just as a wrong value
// does.
TEST(MenuItems, SubmenuCaptionsAndValues) {
    using Zooms = std::vector<std::pair<std::wstring, std::int32_t>>;
    const Zooms zooms = {
        {L"1x", 1}, {L"2x", 2}, {L"3x", 3}, {L"4x", 4},   {L"5x", 5},   {L"6x", 6},
        {L"7x", 7}, {L"8x", 8}, {L"9x", 9}, {L"10x", 10}, {L"11x", 11}, {L"12x", 12},
    };
    EXPECT_EQ(Entries(kZoomItems, &ZoomItem::Zoom), zooms);
    using Colors = std::vector<std::pair<std::wstring, std::uint32_t>>;
    // Red is in the low byte and blue in the high one: "Red" is 0x0000FF and "Blue" 0xFF0000, the
    // reverse of the RRGGBB order used on the web.
    const Colors colours = {
        {L"None", 0xFFFFFF}, {L"Invert", 0x000000}, {L"Red", 0x0000FF},    {L"Green", 0x00FF00},
        {L"Blue", 0xFF0000}, {L"Cyan", 0xFFFF00},   {L"Violet", 0xFF00FF}, {L"Yellow", 0x00FFFF},
    };
    EXPECT_EQ(Entries(kColorItems, &ColorItem::Color), colours);
    using Periods = std::vector<std::pair<std::wstring, std::int32_t>>;
    // The captions are frames per second and the values whole milliseconds with the fraction
    // dropped: 1000 / 30 = 33.3 gives 33, and 1000 / 60 = 16.7 gives 16, not 17.
    const Periods periods = {{L"10", 100}, {L"20", 50}, {L"30", 33}, {L"40", 25}, {L"50", 20}, {L"60", 16}};
    EXPECT_EQ(Entries(kCaptureSpeedItems, &CaptureSpeedItem::Period), periods);
    using Views = std::vector<std::pair<std::wstring, TViewModes>>;
    EXPECT_EQ(Entries(kViewItems, &ViewItem::View), (Views{{L"Inside", vmFreezed}, {L"Outside", vmOutside}}));
}

TEST(MenuIndices, Zooms) {
    // Zoom n is at index n - 1. The values 0 and 13 lie just outside the range 1 to 12 and must
    // give -1, not the nearest item.
    const std::pair<std::int32_t, int> zooms[] = {{1, 0}, {2, 1}, {12, 11}, {0, -1}, {13, -1}};
    for (const auto& [zoom, index] : zooms)
        EXPECT_EQ(ZoomItemIndex(zoom), index) << zoom;
}

TEST(MenuIndices, Colours) {
    // The indices are the item order of the submenu test above, here reached through the named
    // colour constants, so the names and that test's hex values must agree.
    const std::pair<std::uint32_t, int> colours[] = {
        {clWhite, 0}, {clBlack, 1},   {clRed, 2},    {clLime, 3},    {clBlue, 4},
        {clAqua, 5},  {clFuchsia, 6}, {clYellow, 7}, {0x808080, -1}, {clPurple, -1},
    };
    for (const auto& [colour, index] : colours)
        EXPECT_EQ(ColorEffectItemIndex(colour), index) << std::hex << colour;
}

TEST(MenuIndices, CapturePeriods) {
    // Only an exact period has an item: 34 is one away from 33 and still gives -1, as do 15 and
    // 101 just beyond the two ends.
    const std::pair<std::int32_t, int> periods[] = {{100, 0}, {50, 1}, {33, 2},  {25, 3},  {20, 4},
                                                    {16, 5},  {0, -1}, {34, -1}, {15, -1}, {101, -1}};
    for (const auto& [period, index] : periods)
        EXPECT_EQ(CaptureSpeedItemIndex(period), index) << period;
}

// A look as comparable values, the captions as text.
auto Fields(const MenuLook& l) {
    // Both sides of a comparison pass through here, so a field left out of the tuple is not
    // compared at all. A field added to MenuLook has to be added here too.
    return std::tuple(l.ZoomItem, l.ColorItem, l.SpeedItem, l.VerticalMirror, l.HorizontalMirror,
                      std::wstring(l.SmoothCaption), l.ShowCursor, l.ShowCursorEnabled, l.CaptureSpeedEnabled, l.Inside,
                      l.Outside, l.StayOnTop, std::wstring(l.HideCaption));
}

TEST(MenuLookFor, MarksEnabledStatesAndCaptionsFollowTheState) {
    // The cases fill this by position, and neighbouring bools swap without a compiler error, so
    // the member order must match the rows.
    struct Input {
        TViewModes view;
        std::int32_t zoom;
        std::uint32_t colour;
        std::int32_t interval;
        bool mirrorX, mirrorY;
        std::int32_t stretch;
        bool cursor, shown, onTop;
    };
    struct Case {
        const char* what;
        Input in;
        MenuLook look;
    };
    // In the first case zoom 2 gives index 1, white 0 and 33 ms index 2. MirrorX goes with the
    // VerticalMirror mark and MirrorY with HorizontalMirror. The cursor and capture speed items
    // are enabled with vmOutside and disabled with vmFreezed, but the cursor mark keeps its own
    // value, as the last case shows with a marked, disabled item.
    const Case cases[] = {
        {"after start-up",
         {vmOutside, 2, clWhite, 33, false, false, kStretchSharp, true, true, true},
         {1, 0, 2, false, false, L"Smooth", true, true, true, false, true, true, L"Hide"}},
        {"lens view, hidden, every toggle changed",
         {vmFreezed, 12, clBlack, 16, true, false, kStretchHalftone, false, false, false},
         {11, 1, 5, true, false, L"Sharp", false, false, false, true, false, false, L"Show"}},
        {"live view at the other ends",
         {vmOutside, 1, clYellow, 100, false, true, kStretchSharp, false, true, false},
         {0, 7, 0, false, true, L"Smooth", false, true, true, false, true, false, L"Hide"}},
        {"values without an item",
         {vmFreezed, 13, clPurple, 40, true, true, kStretchHalftone, true, false, true},
         {-1, -1, -1, true, true, L"Sharp", true, false, false, true, false, true, L"Show"}},
    };
    for (const auto& c : cases) {
        MagnifierState s;
        s.ViewMode = c.in.view;
        s.ZoomFactor = c.in.zoom;
        s.ColorEffect = c.in.colour;
        s.CaptureInterval = c.in.interval;
        s.MirrorX = c.in.mirrorX;
        s.MirrorY = c.in.mirrorY;
        s.StretchMode = c.in.stretch;
        s.ShowCursor = c.in.cursor;
        // Whether the window is shown and whether it stays on top are not read from the state but
        // passed beside it, so they can vary here independently of the other fields.
        EXPECT_EQ(Fields(MenuLookFor(s, c.in.shown, c.in.onTop)), Fields(c.look)) << c.what;
    }
}

// This look matches no view in the table above: "Inside" is checked, as for vmFreezed, yet the
// cursor and capture speed items are enabled, as for vmOutside. It therefore cannot be replaced by
// a MenuLookFor call on one of those states.
TEST(MenuLookFor, TheMenuAsDefinedShowsTheCreationDefaultsWithEveryItemEnabled) {
    // 2x, None, 30 checked; "Smooth"; "Show cursor" checked and enabled; "Capture speed (FPS)"
    // enabled; "Inside" checked, "Outside" not; "Stay on top" checked; "Hide".
    const MenuLook expected = {1, 0, 2, false, false, L"Smooth", true, true, true, true, false, true, L"Hide"};
    EXPECT_EQ(Fields(InitialMenuLook()), Fields(expected));
}

}  // namespace

// The popup menu without the windowing system: the top-level items in their fixed order (code
// addresses them by position, the invisible separator included), the four submenus with their
// captions and values, the lookups from a value to its item, and the look of the menu for a state:
// every check mark, enabled state and changing caption. The Windows menu is built from these
// tables and shows a look on its items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "commands/Commands.h"
#include "magnifier/MagnifierState.h"

// The top-level items in their fixed order, each under its component name; code finds an item's
// position by that name (MenuPosition), so the list is written here alone.
struct TopLevelItem {
    std::string_view Name;
    const wchar_t* Caption;  // "-" for a separator; the Smooth and Hide items' first captions
    bool Visible;
    std::optional<Command> Runs;  // none for a separator or a submenu's parent
};

inline constexpr std::array<TopLevelItem, 20> kTopLevelItems = {{
    {"ZoomLevels1", L"Zoom Levels", true, std::nullopt},
    {"ColorEffects1", L"Color Effects", true, std::nullopt},
    {"VerticalMirror1", L"Flip Vertical", true, Command::VerticalMirror1},
    {"HorizontalMirror1", L"Flip Horizontal", true, Command::HorizontalMirror1},
    {"Smooth1", L"Smooth", true, Command::Smooth1},
    {"N2", L"-", true, std::nullopt},
    {"Showcursor1", L"Show cursor", true, Command::Showcursor1},
    {"Capturespeed1", L"Capture speed (FPS)", true, std::nullopt},
    {"ViewModes1", L"View Modes", true, std::nullopt},
    {"N5", L"-", false, std::nullopt},  // a separator that is never shown
    {"CopyToClipboard1", L"Copy to clipboard", true, Command::CopyToClipboard1},
    {"N1", L"-", true, std::nullopt},
    {"FixWindowsize1", L"Fix Window size", true, Command::FixWindowsize1},
    {"Stayontop1", L"Stay on top", true, Command::Stayontop1},
    {"Hide1", L"Hide", true, Command::Hide1},
    {"N3", L"-", true, std::nullopt},
    {"About1", L"About", true, Command::About1},
    {"WWW1", L"WWW", true, Command::WWW1},
    {"N4", L"-", true, std::nullopt},
    {"Exit1", L"Exit", true, Command::Exit1},
}};

// The position of the top-level item with that component name; a name without an item does not
// compile where the position is a constant.
constexpr int MenuPosition(std::string_view name) {
    for (std::size_t i = 0; i < kTopLevelItems.size(); ++i) {
        if (kTopLevelItems[i].Name == name)
            return static_cast<int>(i);
    }
    throw std::invalid_argument("no top-level menu item of that name");
}

struct ZoomItem {
    const wchar_t* Caption;
    std::int32_t Zoom;
    Command Runs;
};
inline constexpr std::array<ZoomItem, 12> kZoomItems = {{
    {L"1x", 1, Command::N1x1},
    {L"2x", 2, Command::N2x1},
    {L"3x", 3, Command::N3x1},
    {L"4x", 4, Command::N4x1},
    {L"5x", 5, Command::N5x1},
    {L"6x", 6, Command::N6x1},
    {L"7x", 7, Command::N7x1},
    {L"8x", 8, Command::N8x1},
    {L"9x", 9, Command::N9x1},
    {L"10x", 10, Command::N10x1},
    {L"11x", 11, Command::N11x1},
    {L"12x", 12, Command::N12x1},
}};

struct ColorItem {
    const wchar_t* Caption;
    std::uint32_t Color;
    Command Runs;
};
inline constexpr std::array<ColorItem, 8> kColorItems = {{
    {L"None", clWhite, Command::None1},
    {L"Invert", clBlack, Command::Invert1},
    {L"Red", clRed, Command::Red1},
    {L"Green", clLime, Command::Green1},
    {L"Blue", clBlue, Command::Blue1},
    {L"Cyan", clAqua, Command::Cyan1},
    {L"Violet", clFuchsia, Command::Violet1},
    {L"Yellow", clYellow, Command::Yellow1},
}};

// The capture-speed items, in frames per second, and the frame period each one sets.
struct CaptureSpeedItem {
    const wchar_t* Caption;
    std::int32_t Period;
    Command Runs;
};
inline constexpr std::array<CaptureSpeedItem, 6> kCaptureSpeedItems = {{
    {L"10", 100, Command::N101},
    {L"20", 50, Command::N201},
    {L"30", 33, Command::N301},
    {L"40", 25, Command::N401},
    {L"50", 20, Command::N501},
    {L"60", 16, Command::N601},
}};

struct ViewItem {
    const wchar_t* Caption;
    TViewModes View;
    Command Runs;
};
inline constexpr std::array<ViewItem, 2> kViewItems = {{
    {L"Inside", vmFreezed, Command::InsideFreezed1},
    {L"Outside", vmOutside, Command::Outside1},
}};

// The item of a value in its submenu, or -1 for a value without an item.
int ZoomItemIndex(std::int32_t zoom);
int ColorEffectItemIndex(std::uint32_t colorEffect);
int CaptureSpeedItemIndex(std::int32_t period);

// Every mark, enabled state and changing caption of the menu. A submenu's item index is -1 when
// no item is checked.
struct MenuLook {
    int ZoomItem;
    int ColorItem;
    int SpeedItem;
    bool VerticalMirror;
    bool HorizontalMirror;
    const wchar_t* SmoothCaption;  // the mode the next click selects
    bool ShowCursor;
    bool ShowCursorEnabled;
    bool CaptureSpeedEnabled;
    bool Inside;
    bool Outside;
    bool StayOnTop;
    const wchar_t* HideCaption;
};

// The look for a state: the marks mirror the state and the window (shown or hidden, on top or
// not); the lens view disables "Show cursor" and "Capture speed (FPS)", which only the live view
// uses.
MenuLook MenuLookFor(const MagnifierState& state, bool windowShown, bool stayOnTop);

// The menu as it is defined, before the main window applies its first view: the marks of the
// creation defaults (2x, None, 30, "Show cursor"), "Inside", "Stay on top", "Hide", and every item
// enabled.
MenuLook InitialMenuLook();

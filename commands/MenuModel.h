// The popup menu without the windowing system: the top-level items in their fixed order (code
// addresses them by position, the invisible separator included), the four submenus with their
// captions and values, the lookups from a value to its item, and the look of the menu for a state:
// every check mark, enabled state and changing caption. The Windows menu is built from these
// tables and shows a look on its items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "magnifier/MagnifierState.h"

// The top-level items in their fixed order, each under its component name; code finds an item's
// position by that name (MenuPosition), so the list is written here alone.
struct TopLevelItem {
    std::string_view Name;
    const wchar_t* Caption;  // "-" for a separator; the Smooth and Hide items' first captions
    bool Visible;
};

inline constexpr std::array<TopLevelItem, 20> kTopLevelItems = {{
    {"ZoomLevels1", L"Zoom Levels", true},
    {"ColorEffects1", L"Color Effects", true},
    {"VerticalMirror1", L"Flip Vertical", true},
    {"HorizontalMirror1", L"Flip Horizontal", true},
    {"Smooth1", L"Smooth", true},
    {"N2", L"-", true},
    {"Showcursor1", L"Show cursor", true},
    {"Capturespeed1", L"Capture speed (FPS)", true},
    {"ViewModes1", L"View Modes", true},
    {"N5", L"-", false},  // a separator that is never shown
    {"CopyToClipboard1", L"Copy to clipboard", true},
    {"N1", L"-", true},
    {"FixWindowsize1", L"Fix Window size", true},
    {"Stayontop1", L"Stay on top", true},
    {"Hide1", L"Hide", true},
    {"N3", L"-", true},
    {"About1", L"About", true},
    {"WWW1", L"WWW", true},
    {"N4", L"-", true},
    {"Exit1", L"Exit", true},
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
};
inline constexpr std::array<ZoomItem, 12> kZoomItems = {{
    {L"1x", 1},
    {L"2x", 2},
    {L"3x", 3},
    {L"4x", 4},
    {L"5x", 5},
    {L"6x", 6},
    {L"7x", 7},
    {L"8x", 8},
    {L"9x", 9},
    {L"10x", 10},
    {L"11x", 11},
    {L"12x", 12},
}};

struct ColorItem {
    const wchar_t* Caption;
    std::uint32_t Color;
};
inline constexpr std::array<ColorItem, 8> kColorItems = {{
    {L"None", clWhite},
    {L"Invert", clBlack},
    {L"Red", clRed},
    {L"Green", clLime},
    {L"Blue", clBlue},
    {L"Cyan", clAqua},
    {L"Violet", clFuchsia},
    {L"Yellow", clYellow},
}};

// The capture-speed items, in frames per second, and the frame period each one sets.
struct CaptureSpeedItem {
    const wchar_t* Caption;
    std::int32_t Period;
};
inline constexpr std::array<CaptureSpeedItem, 6> kCaptureSpeedItems = {{
    {L"10", 100},
    {L"20", 50},
    {L"30", 33},
    {L"40", 25},
    {L"50", 20},
    {L"60", 16},
}};

struct ViewItem {
    const wchar_t* Caption;
    TViewModes View;
};
inline constexpr std::array<ViewItem, 2> kViewItems = {{
    {L"Inside", vmFreezed},
    {L"Outside", vmOutside},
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

// The popup menu without the windowing system: the top-level items in their fixed order (code
// addresses them by position, the invisible separator included), the four submenus with their
// captions and values, the lookups from a value to its item, and the look of the menu for a state:
// every check mark, enabled state and changing caption. The Windows menu is built from these
// tables and shows a look on its items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "magnifier/MagnifierState.h"

// Positions of the top-level items.
enum class MenuPos : int {
    ZoomLevels = 0,
    ColorEffects = 1,
    VerticalMirror = 2,
    HorizontalMirror = 3,
    Smooth = 4,
    Separator5 = 5,
    ShowCursor = 6,
    CaptureSpeed = 7,
    ViewModes = 8,
    N5 = 9,  // a separator that is never shown
    CopyToClipboard = 10,
    Separator11 = 11,
    FixWindowSize = 12,
    StayOnTop = 13,
    Hide = 14,
    Separator15 = 15,
    About = 16,
    WWW = 17,
    Separator18 = 18,
    Exit = 19,
};

struct TopLevelItem {
    const wchar_t* Caption;  // "-" for a separator; the Smooth and Hide items' first captions
    bool Visible;
};

// Indexed by MenuPos.
inline constexpr std::array<TopLevelItem, 20> kTopLevelItems = {{
    {L"Zoom Levels", true},
    {L"Color Effects", true},
    {L"Flip Vertical", true},
    {L"Flip Horizontal", true},
    {L"Smooth", true},
    {L"-", true},
    {L"Show cursor", true},
    {L"Capture speed (FPS)", true},
    {L"View Modes", true},
    {L"-", false},
    {L"Copy to clipboard", true},
    {L"-", true},
    {L"Fix Window size", true},
    {L"Stay on top", true},
    {L"Hide", true},
    {L"-", true},
    {L"About", true},
    {L"WWW", true},
    {L"-", true},
    {L"Exit", true},
}};

constexpr const TopLevelItem& TopLevel(MenuPos position) {
    return kTopLevelItems[static_cast<std::size_t>(position)];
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
// creation defaults (2x, None, 30, "Show cursor"), "Inside", "Stay on top", and every item enabled.
inline constexpr MenuLook kInitialMenuLook = {
    /* ZoomItem */ 1,
    /* ColorItem */ 0,
    /* SpeedItem */ 2,
    /* VerticalMirror */ false,
    /* HorizontalMirror */ false,
    /* SmoothCaption */ L"Smooth",
    /* ShowCursor */ true,
    /* ShowCursorEnabled */ true,
    /* CaptureSpeedEnabled */ true,
    /* Inside */ true,
    /* Outside */ false,
    /* StayOnTop */ true,
    /* HideCaption */ L"Hide",
};

// The resize step both views share: the window's new size from the pointer's travel since the
// press, held first at the minimum size, then at the screen's far edge (which wins, so a window at
// the edge can be smaller than the minimum). Each limit re-bases the anchor (DownX/DownWidth,
// DownY/DownHeight), so the window follows at once when the pointer turns back. The top-left
// corner stays.
#pragma once

#include <cstdint>

#include "magnifier/MagnifierState.h"

// When the far edge holds the window: the live view holds it only past the edge, the lens view
// already on reaching it.
enum class EdgeRule {
    Past,      // corner + size > screen
    AtOrPast,  // corner + size >= screen
};

// The corner the edge test adds the size to (the live view reads the anchor DownLeft/DownTop, the
// lens view the window's own corner; in the program both are the window's corner during a
// resize). The size at the edge is always measured from WindowLeft/WindowTop.
struct EdgeTest {
    EdgeRule Rule;
    std::int32_t Left;
    std::int32_t Top;
};

// One resize step to pointer (x, y), in the same coordinates as DownX/DownY: sets WindowWidth and
// WindowHeight and re-bases the anchors at the limits.
void ResizeStep(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen, EdgeTest edge);

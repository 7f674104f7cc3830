// The resize step both views share: the window's new size from the pointer's travel since the
// press, held first at the minimum size, then, unless the monitors show the whole new window, at
// the far edges of the monitor under the window's centre (which win, so a window at the edge can
// be smaller than the minimum). Each limit re-bases the anchor (DownX/DownWidth,
// DownY/DownHeight), so the window follows at once when the pointer turns back. The top-left
// corner stays.
#pragma once

#include <cstdint>

#include "magnifier/MagnifierState.h"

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
void ResizeStep(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop, EdgeTest edge);

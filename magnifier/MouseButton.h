// Which mouse button an event is about; shared by the core and the window layer.
#pragma once

#include <cstdint>

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

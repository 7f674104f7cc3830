// Which mouse button an event is about; shared by the class layer and the magnifier's core.
#pragma once

#include <cstdint>

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

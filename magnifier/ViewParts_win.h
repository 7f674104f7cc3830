// What each view works with: the magnifier's state, the renderer, the platform and the window the
// picture shows in. All of them outlive the views.
#pragma once

#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/SurfaceOps_win.h"

struct ViewParts {
    MagnifierState& State;
    Renderer& Pictures;
    SurfaceOps& Platform;
    MagnifierWindow& Window;
};

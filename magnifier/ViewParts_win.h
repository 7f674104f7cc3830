// What each view works with: the magnifier's state, the renderer, the platform, the window the
// picture shows in, and the check that follows a screen whose size changed unannounced (true when
// it did, and the event then ends). All of them outlive the views.
#pragma once

#include <functional>

#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/SurfaceOps_win.h"

struct ViewParts {
    MagnifierState& State;
    Renderer& Pictures;
    SurfaceOps& Platform;
    MagnifierWindow& Window;
    std::function<bool()> FollowScreen;
};

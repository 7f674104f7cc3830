// What each view works with: the magnifier's state, the renderer, the platform, the window the
// picture shows in and the choice of what a live frame centres on. All of them outlive the views.
#pragma once

#include "magnifier/FollowChoice.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/SurfaceOps_win.h"

struct ViewParts {
    MagnifierState& State;
    Renderer& Render;
    SurfaceOps& Ops;
    MagnifierWindow& Window;
    FollowChoice& Follow;
};

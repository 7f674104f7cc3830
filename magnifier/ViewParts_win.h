// What each view works with: the magnifier's state, the renderer, the window the picture shows in
// and the choice of what a live frame centres on. All of them outlive the views. The platform is
// not among them: what a view needs of it comes with each event (FrameInput), and it draws
// through the renderer.
#pragma once

#include "magnifier/FollowChoice.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"

struct ViewParts {
    MagnifierState& State;
    Renderer& Render;
    MagnifierWindow& Window;
    FollowChoice& Follow;
};

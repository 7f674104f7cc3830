// The magnifier's parts wired as its front door wires them (magnifier/Magnifier_win.cpp), over a
// platform (Ops, a SurfaceOps) and a window (Window, a MagnifierWindow) of the user's: the working
// state, the renderer over the platform and both views over the window, for the tests and the
// benchmark that drive the renderer and the views without the front door. A change of how the parts are wired is made
// here once, not in every fixture that builds them.
#pragma once

#include "magnifier/LensView_win.h"
#include "magnifier/LiveView_win.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/ViewParts_win.h"

template <class Ops, class Window>
struct MagnifierParts {
    Ops ops;
    Window window;
    MagnifierState state;
    FollowChoice follow;
    Renderer renderer{ops, state};
    LiveView live{Parts()};
    LensView lens{Parts()};

  private:
    ViewParts Parts() { return {state, renderer, ops, window, follow}; }
};

// The magnifier's parts wired as its front door wires them (magnifier/Magnifier_win.cpp), over a
// platform (Ops, a SurfaceOps) and a window (Window, a MagnifierWindow) of the user's: the working
// state, the renderer over the platform and both views over the window, for the tests and the
// benchmark that drive the renderer and the views without the front door, and an event's input
// read from them as the front door reads it. A change of how the parts are wired or of what a
// frame is given is made here once, not in every fixture that builds them.
#pragma once

#include "magnifier/FrameInput_win.h"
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

    // What the front door reads for an event's frame, from this platform and window.
    FrameInput Reading() { return ReadFrame(ops, window, ops.CurrentDesktop()); }
    // A live frame as a tick makes it.
    void Tick() { live.Tick(Reading()); }
    // A live frame as a tick makes it, with the pointer at (x, y) and the cursor drawn as the
    // system reports it when the frame draws: for a platform whose pointer a test sets
    // (TestSurfaceOps::Cursor).
    void Magnify(int x, int y) {
        ops.Cursor = [x, y](POINT& p) {
            p = {x, y};
            return true;
        };
        Tick();
    }

  private:
    ViewParts Parts() { return {state, renderer, window, follow}; }
};

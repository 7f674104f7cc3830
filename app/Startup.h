// The program's start: version check, single-instance guard, application set-up, message loop.
#pragma once

#include <memory>

#include "magnifier/SurfaceOps_win.h"

// Returns the process exit code: 0 on every ordinary ending (also after a refusal); non-zero
// when the main window could not be made (for example, no memory for its surfaces).
int RunQuorvindale();
// The same over the given surface operations (tests start the program over a screen of their own).
int RunQuorvindale(std::unique_ptr<SurfaceOps> surfaceOps);

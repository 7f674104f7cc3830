// The program's start: version check, single-instance guard, application set-up, message loop.
#pragma once

// Returns the process exit code: 0 on every ordinary ending (also after a refusal); non-zero
// when the main window could not be made (for example, no memory for its surfaces).
int RunQuorvindale();

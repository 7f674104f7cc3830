// Whether the program runs under Wine rather than on Windows: asked once, the answer kept for the
// life of the process. Every path that only Wine needs is chosen by it, beside the code it
// replaces, so that on Windows only the documented path runs (docs/platform-notes.md lists them).
#pragma once

namespace classlib {

bool RunningUnderWine();

}  // namespace classlib

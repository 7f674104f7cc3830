// The desktop as the screen shows it: on Windows a composition of every window's surface, made
// by the desktop window manager some time after a window changes. A capture of the screen right
// after a window was hidden must wait until the desktop has been composed without it.
#pragma once

namespace classlib {

// Returns once the desktop has been composed again, where the system composes it (Windows Vista
// and later with composition on); at once where it does not (composition off, Windows XP, Wine).
void WaitForComposedDesktop();

}  // namespace classlib

// Keeps the notification icons that Wine docks into a desktop's own tray clickable, whatever the
// tray tells Wine about their place. Does nothing where the program does not run under Wine.
//
// NOTE: under Wine 8 every notification icon is a window of Wine's (class __winex11_tray_icon, in
// explorer.exe) that Wine embeds into the desktop's tray (XEmbed) below stand-ins for the tray's
// own X windows (class __wine_x11_foreign_window). A tray that reports an icon's place inside the
// tray by a synthetic ConfigureNotify in the tray's coordinates (seen with fluxbox's toolbar, which
// sends (0, 0)) is read by Wine as a place on the screen, since synthetic ConfigureNotify events
// are in root coordinates: Wine then believes the icon to lie outside the tray window that holds
// it (icon at (0, 0)-(18, 18), its tray at (1260, 780)-(1278, 798) on a 1280 x 800 screen). The X
// button press does reach Wine, but the press is then sent to the window that Wine believes to be
// under the pointer, the tray's stand-in, and the program is never told: a click on the icon does
// nothing. Moving the icon back into its tray window, to the place the tray gave it, makes the
// clicks arrive again; trays that report the place as the protocol says are never touched. The
// icons of every program are put right alike: Wine's one explorer.exe holds them all, and a
// program cannot tell which of its windows stands for its own icon.
#pragma once

#include <windows.h>

#include <vector>

namespace classlib::detail {

class DockedTrayIcons {
  public:
    // True under Wine, where trays of the desktop take the icons.
    static bool Needed();

    // The icons may have changed (one was added): look for them again at the next Repair.
    void Forget() { repairsUntilSearch_ = 0; }
    // Moves back every docked icon that Wine believes to lie outside its tray window. Called
    // regularly: the icons are looked for again after Forget, when one has gone, and every few
    // calls (a tray started later takes the icons then); in between only the known ones are read.
    void Repair();

  private:
    static constexpr int kRepairsPerSearch = 8;
    void Find(HWND parent);

    std::vector<HWND> icons_;
    int repairsUntilSearch_ = 0;
};

}  // namespace classlib::detail

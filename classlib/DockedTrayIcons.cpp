#include "classlib/DockedTrayIcons.h"

#include "classlib/Wine.h"

namespace classlib::detail {
namespace {

constexpr wchar_t kIconClass[] = L"__winex11_tray_icon";
constexpr wchar_t kForeignClass[] = L"__wine_x11_foreign_window";

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// False when the icon is gone.
bool RepairOne(HWND icon) {
    RECT iconRect{}, trayRect{};
    const HWND tray = GetAncestor(icon, GA_PARENT);
    if (!tray || !GetWindowRect(icon, &iconRect) || !GetWindowRect(tray, &trayRect))
        return false;
    if (!Inside(iconRect, trayRect))
        // Where Wine put it on the screen is the place the tray gave it inside the tray.
        SetWindowPos(icon, nullptr, iconRect.left, iconRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

}  // namespace

bool DockedTrayIcons::Needed() {
    return UnderWine();
}

void DockedTrayIcons::Repair() {
    bool gone = false;
    for (HWND icon : icons_)
        gone = !RepairOne(icon) || gone;
    if (!gone && repairsUntilSearch_-- > 0)
        return;
    repairsUntilSearch_ = kRepairsPerSearch;
    icons_.clear();
    // Docked icons are children of the stand-ins of the tray's windows, which are top-level.
    for (HWND top = nullptr; (top = FindWindowExW(nullptr, top, kForeignClass, nullptr)) != nullptr;)
        Find(top);
    for (HWND icon : icons_)
        RepairOne(icon);
}

void DockedTrayIcons::Find(HWND parent) {
    for (HWND icon = nullptr; (icon = FindWindowExW(parent, icon, kIconClass, nullptr)) != nullptr;)
        icons_.push_back(icon);
    for (HWND child = nullptr; (child = FindWindowExW(parent, child, kForeignClass, nullptr)) != nullptr;)
        Find(child);
}

}  // namespace classlib::detail

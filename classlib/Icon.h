// Icons, in two kinds that say whether the holder destroys the handle. TIconHandle does not: shared
// icons (LoadIcon, LR_SHARED), which are never destroyed, and icons that another object owns.
// TIcon does: an icon made for the program alone (LoadImage without LR_SHARED, CopyIcon), destroyed
// with it; it moves and is not copied.
#pragma once

#include <windows.h>

#include "classlib/Handles.h"

class TIconHandle {
  public:
    TIconHandle() = default;
    explicit TIconHandle(HICON icon) : handle_(icon) {}
    HICON Handle() const { return handle_; }
    int Width() const;
    int Height() const;

  private:
    HICON handle_ = nullptr;
};

class TIcon {
  public:
    TIcon() = default;
    // Takes the icon over.
    explicit TIcon(HICON owned) : owned_(owned) {}
    HICON Handle() const { return owned_.get(); }
    // The icon for a holder that does not own it; valid while this object keeps it.
    TIconHandle Shared() const { return TIconHandle(owned_.get()); }
    int Width() const { return Shared().Width(); }
    int Height() const { return Shared().Height(); }

  private:
    UniqueIcon owned_;
};

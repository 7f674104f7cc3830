// An icon handle, owned or shared. Shared icons (LoadIcon, LR_SHARED) are never destroyed.
#pragma once

#include <windows.h>

#include "classlib/Handles.h"
#include "classlib/Types.h"

class TIcon : public TObject {
  public:
    HICON Handle() const { return handle_; }
    void SetHandle(HICON icon, bool owned = false);
    int Width() const;
    int Height() const;

  private:
    HICON handle_ = nullptr;
    UniqueIcon owned_;
};

// Base of the controls a form holds (labels). The form tells its children when its window
// exists, so that they can make their own windows in it.
#pragma once

#include <windows.h>

#include "classlib/Types.h"

class TControl : public TObject {
  public:
    // Called once the parent form's window exists (at once when it already does).
    virtual void ParentHandleCreated(HWND parentWindow) {}
};

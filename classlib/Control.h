// Base of the controls a form holds (labels). The form tells its children when its window
// exists and offers them the notifications that child windows send to their parent.
#pragma once

#include <windows.h>

#include "classlib/Types.h"

class TForm;

class TControl : public TObject {
  public:
    // Called once the parent form's window exists (at once when it already does).
    virtual void ParentHandleCreated(TForm& parent, HWND parentWindow) {}
    // WM_COMMAND, WM_NOTIFY, WM_CTLCOLORSTATIC and WM_DRAWITEM of the parent; true when handled.
    virtual bool ParentMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
};

#include "classlib/Screen.h"

#include <windows.h>

namespace {
TScreen theScreen;
}

TScreen* Screen = &theScreen;

int TScreen::Width() const {
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return ::GetSystemMetrics(SM_CYSCREEN);
}

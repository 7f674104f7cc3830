// The primary screen's size, read afresh at every call.
#pragma once

class TScreen {
  public:
    int Width() const;
    int Height() const;
};

extern TScreen* Screen;

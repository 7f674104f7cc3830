// Real mouse and keyboard input through the XTest extension: the events reach the program as if
// a user had made them (pointer motion, buttons, wheel, keys).
#pragma once

#include <vector>

#include <X11/Xlib.h>

#include <initializer_list>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

// X button numbers; the wheel is buttons 4 (up, away from the user) and 5 (down).
enum class Button : unsigned { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

class XTestInput {
  public:
    // Throws std::runtime_error when the server has no XTest extension.
    explicit XTestInput(const XDisplay& display);

    void MoveTo(Point p) const;
    void Press(Button button) const;
    void Release(Button button) const;
    // Moves to p, then presses and releases.
    void Click(Point p, Button button = Button::Left) const;
    // Press at from, motion in steps to to, release there. Each step is a separate motion event
    // with a short pause, so the program sees a drag rather than a jump.
    void Drag(Point from, Point to, Button button = Button::Left, int steps = 10) const;
    // Moves to p and turns the wheel: notches > 0 up (button 4), < 0 down (button 5).
    void Wheel(Point p, int notches) const;
    // Presses and releases the key of a keysym (XK_Return, XK_Escape...).
    // NOTE: with no window manager the X focus stays PointerRoot, so keys go to the window under
    // the pointer: move the pointer onto the window (a message box, say) first.
    void Key(KeySym key) const;
    // Holds the modifiers down (XK_Control_L, XK_Shift_L...), presses and releases the key, then lets
    // the modifiers go in the reverse order, as fingers do.
    void KeyWith(std::initializer_list<KeySym> modifiers, KeySym key) const;

    Point PointerPosition() const;

  private:
    const XDisplay& display_;
    bool OnAHead(Point p) const;

    // Where the first monitor's top-left corner is in the X screen (0,0 but under Xinerama).
    Point firstMonitor_;
    // The heads in X coordinates (one: the whole screen).
    std::vector<Rect> heads_;
    bool severalHeads_ = false;
};

}  // namespace e2e

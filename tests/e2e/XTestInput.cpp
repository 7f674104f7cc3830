#include "XTestInput.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Time for the program to take one event before the next: Wine merges motion that piles up.
constexpr auto kEventGap = 15ms;

}  // namespace

XTestInput::XTestInput(const XDisplay& display) : display_(display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_.Get(), &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    heads_ = display_.Monitors();
    severalHeads_ = heads_.size() > 1;
    const Rect first = heads_.front();
    firstMonitor_ = {first.Left, first.Top};
}

// NOTE: under Xinerama the X server takes a fake motion's position relative to its first
// screen's origin, not the root window's (seen with Xephyr: with the first head at 1024,0 a
// motion to 512,384 put the pointer at 1536,384), so the position is given so.
//
// NOTE: now and then Xephyr keeps an XTest motion on the head the pointer is on, stopping it at the
// edge (seen in runs from a fresh Xephyr: a motion to 1900,400 beside a first head of 1280 x 800
// put the pointer at 1279,400; other runs of the same test crossed). Then the test bed, not the
// program, failed to put the pointer where the test wants it: the line below tells the test
// command so, which runs the test once more.
void XTestInput::MoveTo(Point p) const {
    XTestFakeMotionEvent(display_.Get(), DefaultScreen(display_.Get()), p.X - firstMonitor_.X, p.Y - firstMonitor_.Y,
                         CurrentTime);
    display_.Sync();
    if (severalHeads_ && OnAHead(p)) {
        const Point at = PointerPosition();
        if (at.X != p.X || at.Y != p.Y)
            std::cout << "QV-HARNESS-FAILURE: the X server put the pointer at (" << at.X << ", " << at.Y
                      << "), not at (" << p.X << ", " << p.Y << ") where it was sent" << std::endl;
    }
}

bool XTestInput::OnAHead(Point p) const {
    for (const Rect& head : heads_)
        if (head.Contains(p))
            return true;
    return false;
}

void XTestInput::Press(Button button) const {
    XTestFakeButtonEvent(display_.Get(), static_cast<unsigned>(button), True, CurrentTime);
    display_.Sync();
}

void XTestInput::Release(Button button) const {
    XTestFakeButtonEvent(display_.Get(), static_cast<unsigned>(button), False, CurrentTime);
    display_.Sync();
}

void XTestInput::Click(Point p, Button button) const {
    MoveTo(p);
    std::this_thread::sleep_for(kEventGap);
    Press(button);
    std::this_thread::sleep_for(kEventGap);
    Release(button);
}

void XTestInput::Drag(Point from, Point to, Button button, int steps) const {
    MoveTo(from);
    std::this_thread::sleep_for(kEventGap);
    Press(button);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(kEventGap);
        MoveTo({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    }
    std::this_thread::sleep_for(kEventGap);
    Release(button);
}

void XTestInput::Wheel(Point p, int notches) const {
    MoveTo(p);
    const Button button = notches > 0 ? Button::WheelUp : Button::WheelDown;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        std::this_thread::sleep_for(kEventGap);
        Press(button);
        Release(button);
    }
}

void XTestInput::Key(KeySym key) const {
    const KeyCode code = XKeysymToKeycode(display_.Get(), key);
    if (code == 0)
        throw std::invalid_argument("no key code for this keysym");
    XTestFakeKeyEvent(display_.Get(), code, True, CurrentTime);
    display_.Sync();
    std::this_thread::sleep_for(kEventGap);
    XTestFakeKeyEvent(display_.Get(), code, False, CurrentTime);
    display_.Sync();
}

void XTestInput::KeyWith(std::initializer_list<KeySym> modifiers, KeySym key) const {
    const auto codeOf = [&](KeySym sym) {
        const KeyCode code = XKeysymToKeycode(display_.Get(), sym);
        if (code == 0)
            throw std::invalid_argument("no key code for this keysym");
        return code;
    };
    for (const KeySym m : modifiers) {
        XTestFakeKeyEvent(display_.Get(), codeOf(m), True, CurrentTime);
        display_.Sync();
        std::this_thread::sleep_for(kEventGap);
    }
    Key(key);
    std::this_thread::sleep_for(kEventGap);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) {
        XTestFakeKeyEvent(display_.Get(), codeOf(*m), False, CurrentTime);
        display_.Sync();
        std::this_thread::sleep_for(kEventGap);
    }
}

Point XTestInput::PointerPosition() const {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display_.Get(), display_.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

}  // namespace e2e

// Points and rectangles in root-window (screen) pixels, origin at the top-left corner.
#pragma once

#include <ostream>

namespace e2e {

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Right() and Bottom() are exclusive.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Contains(Point p) const { return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom(); }
    bool Contains(const Rect& r) const {
        return r.Left >= Left && r.Top >= Top && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    Point Centre() const { return {Left + Width / 2, Top + Height / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << '(' << p.X << ", " << p.Y << ')';
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << '(' << r.Left << ", " << r.Top << ", " << r.Width << 'x' << r.Height << ')';
}

}  // namespace e2e

#pragma once
// A point in pixels, as the window layer and the modules pass it.
#include "wincore/winuser.h"

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT p) : POINT(p) {}  // NOLINT: implicit like the class library's
    // The packed form of mouse messages (signed 16-bit halves).
    explicit CPoint(LPARAM lp) : POINT(POINTFromLParam(lp)) {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
    // An exact match, so that comparing two of these is not ambiguous with the
    // reversed form.
    bool operator==(const CPoint& p) const { return *this == static_cast<const POINT&>(p); }
    CPoint operator+(const POINT& p) const { return {x + p.x, y + p.y}; }
    CPoint operator-(const POINT& p) const { return {x - p.x, y - p.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const POINT& p) {
        Offset(p.x, p.y);
        return *this;
    }
    CPoint& operator-=(const POINT& p) {
        Offset(-p.x, -p.y);
        return *this;
    }
};

#pragma once
// An extent in pixels.
#include "wincore/winuser.h"

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE s) : SIZE(s) {}  // NOLINT: implicit like the class library's
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
    // An exact match, so that comparing two of these is not ambiguous with the
    // reversed form.
    bool operator==(const CSize& s) const { return *this == static_cast<const SIZE&>(s); }
};

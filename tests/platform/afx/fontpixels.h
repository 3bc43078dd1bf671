#pragma once
// Widths in pixels of texts in the dialog font. DejaVu Sans has 2048 units
// to the em, and its ascent and descent (1901 + 483 units) fill a font's
// cell (13 pixels for the default font), so a text whose advances add up to
// `units` is units × cell / 2384 pixels wide, rounded up.
#include <cmath>

namespace afxtest {

inline int fontPixels(int units, int cell = 13) {
    return static_cast<int>(std::ceil(units * cell / 2384.0 - 1e-6));
}

}  // namespace afxtest

#pragma once
// Number texts of the numeric edits.
#include "wincore/cstring.h"

namespace tqbase {

// Fixed-point with the decimals ("%.<n>f"); a negative count is taken as 0.
CString fixedText(double value, int decimals);
// Fifteen decimals without the trailing zeros and point: 2.5, 100, 0.
CString significantText(double value);

}  // namespace tqbase

#pragma once
// Beeps without a loudspeaker: each is recorded with its kind so that a test
// can tell that the user would have heard one.
#include <vector>

#include "wincore/wintypes.h"

// Always succeeds.
BOOL MessageBeep(UINT uType);

namespace wc {
std::vector<UINT> beepsHeard();
void clearBeeps();
}  // namespace wc

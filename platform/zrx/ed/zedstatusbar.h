#pragma once
// The host's status-bar progress meter. What a person would have seen is
// recorded, in order: each meter shown (its text and range), each position
// it was moved to and each restore of the status bar.
#include <string>
#include <vector>

#include "wincore/wintypes.h"

struct ZcEdStatusBarEvent {
    enum class Kind { kMeter, kPosition, kRestore };
    Kind kind = Kind::kRestore;
    std::wstring text;  // a meter's label
    int minPos = 0;     // a meter's range
    int maxPos = 0;
    int pos = 0;  // a position
};

// Shows the meter with the label over minPos..maxPos in place of the status
// bar; 0, or -1 (nothing shown) when the range is empty.
int zcedSetStatusBarProgressMeter(const ZCHAR* label, int minPos, int maxPos);
// Moves the meter, held within its range; 0, or -1 while no meter is shown.
int zcedSetStatusBarProgressMeterPos(int pos);
// Takes the meter away and shows the status bar again.
void zcedRestoreStatusBar();

const std::vector<ZcEdStatusBarEvent>& zcedStatusBarEvents();
void zcedClearStatusBarEvents();

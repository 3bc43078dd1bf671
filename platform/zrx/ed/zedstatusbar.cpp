/*
 * Records the progress-meter calls in one list shared by the whole process. Showing a meter sets
 * the range and the flag that position calls rely on; a restore clears the flag but keeps the
 * list, which is emptied separately.
 */
#include "zrx/ed/zedstatusbar.h"

#include <algorithm>

namespace {

struct StatusBar {
    bool meterShown = false;
    int minPos = 0;
    int maxPos = 0;
    std::vector<ZcEdStatusBarEvent> events;
};

StatusBar& statusBar() {
    static StatusBar bar;
    return bar;
}

}  // namespace

int zcedSetStatusBarProgressMeter(const ZCHAR* label, int minPos, int maxPos) {
    if (maxPos < minPos) return -1;
    StatusBar& bar = statusBar();
    bar.meterShown = true;
    bar.minPos = minPos;
    bar.maxPos = maxPos;
    ZcEdStatusBarEvent event;
    event.kind = ZcEdStatusBarEvent::Kind::kMeter;
    event.text = label ? label : L"";
    event.minPos = minPos;
    event.maxPos = maxPos;
    bar.events.push_back(event);
    return 0;
}

int zcedSetStatusBarProgressMeterPos(int pos) {
    StatusBar& bar = statusBar();
    if (!bar.meterShown) return -1;
    ZcEdStatusBarEvent event;
    event.kind = ZcEdStatusBarEvent::Kind::kPosition;
    // With a range of 0 to 100 a position of 130 is recorded as 100. std::clamp needs minPos not
    // above maxPos, which was checked when the meter was shown.
    event.pos = std::clamp(pos, bar.minPos, bar.maxPos);
    bar.events.push_back(event);
    return 0;
}

void zcedRestoreStatusBar() {
    StatusBar& bar = statusBar();
    bar.meterShown = false;
    bar.events.push_back(ZcEdStatusBarEvent{});
}

const std::vector<ZcEdStatusBarEvent>& zcedStatusBarEvents() {
    return statusBar().events;
}

void zcedClearStatusBarEvents() {
    statusBar().events.clear();
}

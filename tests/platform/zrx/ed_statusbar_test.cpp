/*
 * Checks the recorded life of a status bar meter: a call that is accepted adds an event, while a
 * refused one returns -1 and adds none. The event list is reached through free functions and
 * outlives a single call, so the test clears it at both ends.
 */
#include "zrx/ed/zedstatusbar.h"

#include <gtest/gtest.h>

TEST(ZcedStatusBar, TheMeterItsPositionsAndTheRestoreAreRecorded) {
    zcedClearStatusBarEvents();
    // No meter yet: a position is refused, an empty range shows nothing.
    EXPECT_EQ(zcedSetStatusBarProgressMeterPos(1), -1);
    EXPECT_EQ(zcedSetStatusBarProgressMeter(L"Пусто", 5, 4), -1);
    EXPECT_TRUE(zcedStatusBarEvents().empty());
    ASSERT_EQ(zcedSetStatusBarProgressMeter(L"Converting objects...", 0, 3), 0);
    // Positions are held within the range.
    for (int pos : {0, 2, 7, -1}) EXPECT_EQ(zcedSetStatusBarProgressMeterPos(pos), 0);
    zcedRestoreStatusBar();
    EXPECT_EQ(zcedSetStatusBarProgressMeterPos(1), -1);
    const std::vector<ZcEdStatusBarEvent>& events = zcedStatusBarEvents();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, ZcEdStatusBarEvent::Kind::kMeter);
    EXPECT_EQ(events[0].text, L"Converting objects...");
    EXPECT_EQ(events[0].minPos, 0);
    EXPECT_EQ(events[0].maxPos, 3);
    // In the range 0 to 3, position 7 is recorded as 3 and -1 as 0, although both calls return 0.
    const int expected[] = {0, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(events[1 + i].kind, ZcEdStatusBarEvent::Kind::kPosition);
        EXPECT_EQ(events[1 + i].pos, expected[i]);
    }
    EXPECT_EQ(events[5].kind, ZcEdStatusBarEvent::Kind::kRestore);
    zcedClearStatusBarEvents();
    EXPECT_TRUE(zcedStatusBarEvents().empty());
}

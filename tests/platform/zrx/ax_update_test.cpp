/*
 * Checks that ZcAxUpdate logs each accepted notification, repeats included, and refuses a null id
 * without logging it; the log is shared, so the test clears it before and after.
 */
#include <gtest/gtest.h>

#include "zrx/ax/zaxupdate.h"
#include "zrx/db.h"

namespace {

TEST(AxUpdate, EachNotificationOfAnObjectIsRecordedAndTheNullIdRefused) {
    zrx::clearAxUpdateLog();
    ZcDbDatabase db(true);
    const ZcDbObjectId id = db.blockTableId();
    EXPECT_EQ(ZcAxUpdate(id), S_OK);
    EXPECT_EQ(ZcAxUpdate(id), S_OK);
    EXPECT_EQ(ZcAxUpdate(ZcDbObjectId::kNull), E_INVALIDARG);
    ASSERT_EQ(zrx::axUpdateLog().size(), 2u);
    EXPECT_EQ(zrx::axUpdateLog()[1], id);
    zrx::clearAxUpdateLog();
    EXPECT_TRUE(zrx::axUpdateLog().empty());
}

}  // namespace

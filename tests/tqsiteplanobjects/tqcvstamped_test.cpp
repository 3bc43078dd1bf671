// A value an object of the drawing keeps with the count of its changes (a
// building's outline and apertures, what a street's outline is made from):
// written only while the object is open for write, each write moving the
// count, the first one taking the object's undo image and marking it and
// its drawing changed; a write while the object is only read is refused
// with the host's not-open-for-write abort and leaves the value, its count
// and the object as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "cvtesting.h"
#include "tqsiteplanobjects/tqcvstamped.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

namespace {

struct Keeper : ZcDbObject {
    TqCvStamped<std::vector<int>> value{*this};
};

// A keeper that files its value, as the drawing's classes do.
struct FilingKeeper : Keeper {
    explicit FilingKeeper(std::vector<int> values) { value.write() = std::move(values); }
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        ZcDbObject::dwgOutFields(filer);
        filer->writeUInt32(static_cast<std::uint32_t>(value->size()));
        for (int v : value.read()) filer->writeInt32(v);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        ZcDbObject::dwgInFields(filer);
        std::uint32_t n = 0;
        filer->readUInt32(&n);
        std::vector<int> values(n);
        for (int& v : values) filer->readInt32(&v);
        value.write() = std::move(values);
        return filer->filerStatus();
    }
};

struct StampedValue : cvtest::LoadedSitePlan {
    void TearDown() override {
        zrx::setAbortThrows(false);
        cvtest::LoadedSitePlan::TearDown();
    }
    ZcDbObjectId keep(Keeper* keeper) {
        ZcDbObjectId id;
        EXPECT_EQ(db()->addZcDbObject(id, keeper), Zcad::eOk);
        keeper->close();
        return id;
    }
    Keeper* open(const ZcDbObjectId& id, ZcDb::OpenMode mode) {
        ZcDbObject* object = nullptr;
        EXPECT_EQ(zcdbOpenObject(object, id, mode), Zcad::eOk);
        return static_cast<Keeper*>(object);
    }
};

TEST_F(StampedValue, AWriteOfAValueOfAnObjectOnlyReadIsRefusedAndChangesNothing) {
    auto* made = new Keeper;
    // A new object is open for write until it is in the drawing and closed.
    made->value.write().push_back(1);
    EXPECT_EQ(made->value.changes(), 1u);
    const ZcDbObjectId id = keep(made);
    const std::uint64_t stamp = db()->changeStamp();
    Keeper* keeper = open(id, ZcDb::kForRead);
    ASSERT_NE(keeper, nullptr);
    zrx::setAbortThrows(true);
    EXPECT_THROW(keeper->value.write().push_back(2), zrx::AbortError);
    zrx::setAbortThrows(false);
    EXPECT_EQ(keeper->value.changes(), 1u);
    EXPECT_EQ(keeper->value.read(), std::vector<int>{1});
    EXPECT_FALSE(keeper->isModified());
    EXPECT_EQ(keeper->close(), Zcad::eOk);
    EXPECT_EQ(db()->changeStamp(), stamp);
}

// As the program runs, the abort returns and the write is made: the value
// comes back as it was filed when the open for read ends, and a stamp kept
// while it was changed is old.
TEST_F(StampedValue, AWriteOfAnObjectOnlyReadLastsNoLongerThanTheOpen) {
    const ZcDbObjectId id = keep(new FilingKeeper({1}));
    Keeper* keeper = open(id, ZcDb::kForRead);
    ASSERT_NE(keeper, nullptr);
    keeper->value.write().push_back(2);
    EXPECT_FALSE(keeper->isModified());
    const std::uint64_t changes = keeper->value.changes(), stamp = db()->changeStamp();
    EXPECT_EQ(keeper->close(), Zcad::eOk);
    keeper = open(id, ZcDb::kForRead);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->value.read(), std::vector<int>{1});
    EXPECT_NE(keeper->value.changes(), changes);
    EXPECT_NE(db()->changeStamp(), stamp);
    EXPECT_EQ(keeper->close(), Zcad::eOk);
}

TEST_F(StampedValue, EveryWriteMovesTheCountAndMarksTheObjectAndItsDrawingChanged) {
    const ZcDbObjectId id = keep(new Keeper);
    const std::uint64_t stamp = db()->changeStamp();
    Keeper* keeper = open(id, ZcDb::kForWrite);
    ASSERT_NE(keeper, nullptr);
    zrx::setAbortThrows(true);
    for (int i = 1; i <= 3; ++i) {
        keeper->value.write().push_back(i);
        EXPECT_EQ(keeper->value.changes(), static_cast<std::uint64_t>(i));
    }
    zrx::setAbortThrows(false);
    EXPECT_TRUE(keeper->isModified());
    EXPECT_EQ(keeper->value.read(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(db()->changeStamp(), stamp);
    EXPECT_EQ(keeper->close(), Zcad::eOk);
}

}  // namespace

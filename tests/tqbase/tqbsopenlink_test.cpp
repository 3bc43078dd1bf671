// The one rule by which every module opens the object a link names: the
// object of the class opened; one of another class, or an erased one where
// the link outlives its object, none and no fault; any other failure none
// after the module's fault.
#include "tqbase/tqbsopenlink.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawingtesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

TEST(OpenLink, TheObjectOfTheClassOpensAnotherIsNoneAndAnyOtherFailureIsAFault) {
    ZcDbDatabase db;
    const ZcDbObjectId circle = tqtest::addToModelSpace(&db, new ZcDbCircle());
    const ZcDbObjectId erased = tqtest::addToModelSpace(&db, new ZcDbCircle());
    {
        ZcDbObjectPointer<ZcDbCircle> gone(erased, ZcDb::kForWrite);
        ASSERT_EQ(gone.openStatus(), Zcad::eOk);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    ZcDbObjectId unknown;
    unknown.setFromOldId(0x7777);
    constexpr auto kNoFault = static_cast<Zcad::ErrorStatus>(-1);
    struct Case {
        const char* what;
        ZcDbObjectId id;
        TqBsErasedLink erased;
        bool opens;
        Zcad::ErrorStatus fault;
    };
    std::vector<Case> cases = {
        {"the object of the class", circle, TqBsErasedLink::kFault, true, kNoFault},
        {"erased, the link outliving it", erased, TqBsErasedLink::kNone, false, kNoFault},
        {"erased, the link going with it", erased, TqBsErasedLink::kFault, false, Zcad::eWasErased},
        {"a null id", ZcDbObjectId(), TqBsErasedLink::kNone, false, Zcad::eNullObjectId},
        {"an id of no drawing", unknown, TqBsErasedLink::kNone, false, Zcad::eUnknownHandle},
    };
    // Of another class: a proxy entity, a proxy object, a line.
    for (const tqtest::ForeignLink& link : tqtest::foreignLinks(&db))
        cases.push_back({link.what, link.id, TqBsErasedLink::kFault, false, kNoFault});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Zcad::ErrorStatus> faults;
        ZcDbCircle* opened = tqbsOpenLink<ZcDbCircle>(
            c.id, ZcDb::kForRead, [&faults](Zcad::ErrorStatus es) { faults.push_back(es); },
            c.erased);
        EXPECT_EQ(opened != nullptr, c.opens);
        if (opened) {
            EXPECT_EQ(opened->objectId(), c.id);
            opened->close();
        }
        EXPECT_EQ(faults, c.fault == kNoFault ? std::vector<Zcad::ErrorStatus>{}
                                              : std::vector<Zcad::ErrorStatus>{c.fault});
    }
}

// The object opens in the mode asked for; one open for write already is a
// fault, as any failure but another class's.
TEST(OpenLink, TheObjectOpensInTheModeAskedFor) {
    ZcDbDatabase db;
    const ZcDbObjectId line = tqtest::addToModelSpace(&db, new ZcDbLine());
    int faults = 0;
    const auto fault = [&faults](Zcad::ErrorStatus) { ++faults; };
    ZcDbLine* opened = tqbsOpenLink<ZcDbLine>(line, ZcDb::kForWrite, fault);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isWriteEnabled());
    EXPECT_EQ(tqbsOpenLink<ZcDbLine>(line, ZcDb::kForWrite, fault), nullptr);
    EXPECT_EQ(faults, 1);
    opened->close();
}

}  // namespace

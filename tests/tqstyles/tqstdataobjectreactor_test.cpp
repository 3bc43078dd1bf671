// The data managers' object reactors know the objects they are on and leave
// them when they go: a drawing that outlives a manager calls nothing of it.
#include "tqstyles/tqstdataobjectreactor.h"

#include <cstdlib>
#include <memory>

#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using DataObjectReactor = tqstylestest::Drawing;

// Counts what it hears.
class CountingReactor : public TqStDataObjectReactor {
public:
    void erased(const ZcDbObject*, bool) override { ++m_erased; }
    int m_erased = 0;
};

Zcad::ErrorStatus eraseObject(const ZcDbObjectId& id, bool erasing = true) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite, true);
    if (object.openStatus() != Zcad::eOk) return object.openStatus();
    return object->erase(erasing);
}

TEST_F(DataObjectReactor, ItHearsTheObjectsItIsOnUntilItLeavesThem) {
    const ZcDbObjectId first = add(new ZcDbXrecord());
    const ZcDbObjectId second = add(new ZcDbXrecord());
    CountingReactor reactor;
    EXPECT_TRUE(reactor.attach(first));
    EXPECT_TRUE(reactor.attach(first));  // once only
    ZcArray<ZcDbObjectId> both;
    both.append(second);
    both.append(ZcDbObjectId());  // does not open: skipped
    reactor.attach(both);
    EXPECT_EQ(reactor.attachedCount(), 2);
    EXPECT_TRUE(reactor.isAttached(second));
    ASSERT_EQ(eraseObject(first), Zcad::eOk);
    EXPECT_EQ(reactor.m_erased, 1);
    reactor.detach(first);
    EXPECT_FALSE(reactor.isAttached(first));
    ASSERT_EQ(eraseObject(first, false), Zcad::eOk);
    EXPECT_EQ(reactor.m_erased, 1);
    ASSERT_EQ(eraseObject(second), Zcad::eOk);
    EXPECT_EQ(reactor.m_erased, 2);
}

TEST_F(DataObjectReactor, AnObjectNotInADrawingGetsNoReactor) {
    auto* loose = new ZcDbXrecord();
    CountingReactor reactor;
    EXPECT_FALSE(reactor.attach(loose));
    EXPECT_EQ(reactor.attachedCount(), 0);
    delete loose;
}

TEST_F(DataObjectReactor, AReactorThatGoesLeavesTheObjectsAndADrawingThatGoesIsForgotten) {
    const ZcDbObjectId kept = add(new ZcDbXrecord());
    {
        auto going = std::make_unique<CountingReactor>();
        ASSERT_TRUE(going->attach(kept));
        // Open for write just now: it still leaves the object.
        ZcDbObjectPointer<ZcDbObject> open(kept, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        going.reset();
    }
    // A reactor still on the object would be called here after it was deleted.
    EXPECT_EQ(eraseObject(kept), Zcad::eOk);

    CountingReactor reactor;
    {
        ZcDbDatabase other;
        const ZcDbObjectId id = tqstylestest::addObject(&other, new ZcDbXrecord());
        ASSERT_TRUE(reactor.attach(id));
        EXPECT_EQ(reactor.attachedCount(), 1);
    }
    EXPECT_EQ(reactor.attachedCount(), 0);
}

// Made and closed outside the test's own lifetime: the drawing outlives the
// managers, which go at the end of the process.
ZcDbDatabase* g_outlivingDrawing = nullptr;
ZcDbObjectId g_linkedObject;

// Registered before the managers are made, so it runs after they are gone.
void eraseAndCloseTheOutlivingDrawing() {
    if (eraseObject(g_linkedObject) != Zcad::eOk) std::_Exit(2);
    delete g_outlivingDrawing;
}

TEST(DataObjectReactorLifetime, ADrawingClosedAfterTheManagersAreGoneCallsNoReactorOfTheirs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&eraseAndCloseTheOutlivingDrawing);
            tqstylestest::registerClasses();
            g_outlivingDrawing = new ZcDbDatabase();
            g_linkedObject = tqstylestest::addObject(g_outlivingDrawing, new ZcDbXrecord());
            const ZcDbObjectId set = tqstylestest::addObject(g_outlivingDrawing, new ZcDbXrecord());
            // Linking puts the object-data manager's reactor on the object.
            if (!TqStObjectDataManager::instance()->objectAppendPropertySet(g_linkedObject, set))
                std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

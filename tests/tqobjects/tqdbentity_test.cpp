/*
 * Pins down what the entity and curve bases answer when a subclass overrides nothing, and how
 * their run-time classes behave in casts, cloning and registration. It also covers a small record
 * class that points at an owner object and checks that object's open mode. The abort log and the
 * switch that makes aborts throw are shared by the tests, so a test clears the log before looking
 * at it and turns the switch off again when done.
 */
#include "tqobjects/tqdbentity.h"

#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqrsobject.h"
#include "tqobjectstesting.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqobjectstest::addToModelSpace;
using tqobjectstest::LoadedObjects;

// Subclasses that override nothing: what they answer is the bases' default.
class PlainEntity : public TqDbEntity {};
// It declares no class of its own, so isA() answers TqDbCurve::desc() and typeString() gives the
// base's name.
class PlainCurve : public TqDbCurve {};

using EntityBases = LoadedObjects;

TEST_F(EntityBases, AnEntityThatOverridesNothingGivesTheNeutralAnswers) {
    PlainEntity e;
    EXPECT_EQ(e.typeString(), CString(L"TqDbEntity"));
    EXPECT_EQ(e.entityType(), -1);
    const ZcGePoint3d p = e.tableDataFieldPosition();
    // -1e20 marks a value that is not given, so a caller has to test for it before using the
    // point.
    EXPECT_EQ(p.x, -1e20);
    EXPECT_EQ(p.y, -1e20);
    EXPECT_EQ(p.z, -1e20);

    // The outputs start with other values, which shows that the call resets each of them although
    // it returns false.
    int number = 5;
    CString name = L"n", kind = L"k", text = L"t";
    double a = 1, b = 2, c = 3;
    EXPECT_FALSE(e.tableDataFieldRedPointData(number, name, kind, a, b, c, text));
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(name.IsEmpty() && kind.IsEmpty() && text.IsEmpty());
    EXPECT_EQ(a, -1e20);
    EXPECT_EQ(b, -1e20);
    EXPECT_EQ(c, -1e20);

    ZcDbVoidPtrArray models;
    // The address of a local int serves as a recognisable entry. The calls must neither clear the
    // list nor add to it, and since this is no entity, nothing may use the pointer as one.
    int marker = 0;
    models.append(&marker);
    EXPECT_FALSE(e.model2d(models));
    EXPECT_FALSE(e.model3d(models));
    ASSERT_EQ(models.length(), 1);
    EXPECT_EQ(models[0], &marker);
    EXPECT_TRUE(e.styleId().isNull());
}

TEST_F(EntityBases, ACurveThatOverridesNothingGivesTheNeutralAnswers) {
    PlainCurve e;
    EXPECT_EQ(e.typeString(), CString(L"TqDbCurve"));
    EXPECT_EQ(e.entityType(), -1);
    ZcDbVoidPtrArray models;
    EXPECT_FALSE(e.model2d(models));
    EXPECT_FALSE(e.model3d(models));
    EXPECT_TRUE(models.isEmpty());
    EXPECT_TRUE(e.styleId().isNull());
}

TEST_F(EntityBases, CastFindsOnlyTheSystemsEntities) {
    PlainEntity entity;
    PlainCurve curve;
    ZcDbLine line;
    EXPECT_EQ(TqDbEntity::cast(nullptr), nullptr);
    EXPECT_EQ(TqDbCurve::cast(nullptr), nullptr);
    EXPECT_EQ(TqDbEntity::cast(&line), nullptr);
    EXPECT_EQ(TqDbCurve::cast(&line), nullptr);
    EXPECT_EQ(TqDbEntity::cast(&entity), &entity);
    EXPECT_EQ(TqDbCurve::cast(&curve), &curve);
    // The two bases are separate branches, so an object of one must not cast to the other even
    // though both belong to the system.
    EXPECT_EQ(TqDbEntity::cast(&curve), nullptr);
    EXPECT_EQ(TqDbCurve::cast(&entity), nullptr);
    // A curve of the system is still a host curve.
    EXPECT_TRUE(curve.isKindOf(ZcDbCurve::desc()));
}

TEST_F(EntityBases, CloningIntoAnotherDatabaseMakesNoObjectAndSucceeds) {
    struct Case {
        const char* what;
        ZcDbEntity* entity;
    };
    const Case cases[] = {{"entity", new PlainEntity()}, {"curve", new PlainCurve()}};
    for (const Case& c : cases) {
        const ZcDbObjectId id = addToModelSpace(db(), c.entity);
        ZcDbDatabase dest;
        ZcDbIdMapping map;
        ZcDbObjectIdArray ids{id};
        EXPECT_EQ(db()->wblockCloneObjects(ids, dest.modelSpaceId(), map, ZcDb::kDrcIgnore),
                  Zcad::eOk)
            << c.what;
        ZcDbIdPair pair(id, {}, false);
        // Either there is no mapping or it leads to a null id. The destination block is looked at
        // as well, because an entity could land there without being mapped.
        EXPECT_FALSE(map.compute(pair) && !pair.value().isNull()) << c.what;
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(dest.modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(ms->newIterator(it), Zcad::eOk);
        EXPECT_TRUE(it->done()) << c.what << ": the destination got an entity";
        // The iterator from newIterator is the caller's to free.
        delete it;
    }
}

TEST_F(EntityBases, TheChecksOfTheDefaultsNeedTheEntityOpen) {
    const ZcDbObjectId id = addToModelSpace(db(), new PlainEntity());
    ZcDbObjectPointer<TqDbEntity> open(id, ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    EXPECT_EQ(open->typeString(), CString(L"TqDbEntity"));
    // The pointer is kept past close(). The object still exists in the database, but a call on it
    // while it is closed must fail the read check.
    const ZcDbObject* raw = open.object();
    open.close();
    // With throwing on, the abort turns into an exception that EXPECT_THROW can catch. It goes off
    // right afterwards so that later tests are not affected.
    zrx::setAbortThrows(true);
    EXPECT_THROW(static_cast<const TqDbEntity*>(raw)->entityType(), zrx::AbortError);
    zrx::setAbortThrows(false);
}

// Does not load the objects, unlike the other fixture, so TqDbEntity can be looked up before its
// class is registered.
struct DescBeforeRegistration : ::testing::Test {
    void TearDown() override { zcrxDynamicLinker()->unloadAll(); }
};

TEST_F(DescBeforeRegistration, DescAsksTheHostAgainWhileItFindsNothing) {
    // Precondition for the rest: a class left registered by an earlier test would hide what is
    // tested here.
    ASSERT_EQ(zcrxFindZcRxClass(L"TqDbEntity"), nullptr);
    EXPECT_EQ(TqDbEntity::desc(), nullptr);
    EXPECT_EQ(TqDbEntity::cast(nullptr), nullptr);
    ZcRxClass* foreign = newZcRxClass(L"TqDbEntity", L"AcDbEntity");
    ASSERT_NE(foreign, nullptr);
    // An unsuccessful lookup must not be remembered. The first desc() found nothing, yet the class
    // made in between is found now.
    EXPECT_EQ(TqDbEntity::desc(), foreign);
    deleteZcRxClass(foreign);
    // The descriptor found above has just been deleted, so the static pointer is cleared by hand
    // to keep later calls from using it.
    TqDbEntity::gpDesc = nullptr;
}

TEST(RecordBase, WithoutOwnerItChecksNothing) {
    zrx::clearAbortLog();
    TqRsObject record;
    EXPECT_EQ(record.ownerDbObject(), nullptr);
    record.assertReadEnabled();
    record.assertWriteEnabled();
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(EntityBases, ARecordChecksItsOwnersOpenMode) {
    const ZcDbObjectId id = addToModelSpace(db(), new ZcDbLine());
    ZcDbObjectPointer<ZcDbLine> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    TqRsObject record;
    record.setOwnerDbObject(line.object());
    EXPECT_EQ(record.ownerDbObject(), line.object());
    zrx::setAbortThrows(true);
    EXPECT_NO_THROW(record.assertReadEnabled());
    // The line is open for read, so the write check aborts. After upgradeOpen the same record
    // passes it without being bound again, which shows that the owner's mode is asked for at each
    // check.
    EXPECT_THROW(record.assertWriteEnabled(true, true), zrx::AbortError);
    zrx::setAbortThrows(false);
    ASSERT_EQ(line->upgradeOpen(), Zcad::eOk);
    zrx::clearAbortLog();
    record.assertWriteEnabled(true, true);
    EXPECT_TRUE(zrx::abortLog().empty());
}

// Copying and assigning take over the pointer to the owner, not the owner itself. Rebinding the
// copy to b leaves the source bound to a.
TEST(RecordBase, ACopyKeepsItsSourcesOwnerUntilRebound) {
    ZcDbLine a, b;
    TqRsObject source(&a);
    TqRsObject copy(source);
    EXPECT_EQ(copy.ownerDbObject(), &a);
    TqRsObject assigned;
    assigned = source;
    EXPECT_EQ(assigned.ownerDbObject(), &a);
    copy.setOwnerDbObject(&b);
    EXPECT_EQ(copy.ownerDbObject(), &b);
    EXPECT_EQ(source.ownerDbObject(), &a);
}

}  // namespace

namespace {

TEST_F(EntityBases, ACurveThatOverridesNothingIsNotPlanarAndHasNoPlane) {
    PlainCurve curve;
    EXPECT_EQ(curve.isA(), TqDbCurve::desc());
    EXPECT_STREQ(curve.isA()->name(), L"TqDbCurve");
    EXPECT_FALSE(curve.isPlanar());
    ZcGePlane plane;
    ZcDb::Planarity planarity = ZcDb::kPlanar;
    EXPECT_EQ(curve.getPlane(plane, planarity), Zcad::eNotApplicable);
    // Ties the name to its number, so a renumbered enum is noticed here.
    EXPECT_EQ(int(Zcad::eNotApplicable), 2);
}

TEST_F(EntityBases, RegisteringTheCurveAgainChangesNothing) {
    ZcRxClass* before = TqDbCurve::desc();
    ASSERT_NE(before, nullptr);
    zrx::clearAbortLog();
    // These calls come on top of an existing registration. The descriptor must remain the same
    // object, because pointers taken earlier, such as before, stay in use.
    TqDbCurve::rxInit();
    TqDbCurve::rxInit();
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbCurve"), before);
    EXPECT_EQ(TqDbCurve::desc(), before);
}

}  // namespace

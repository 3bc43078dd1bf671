#include "alignmenttesting.h"

#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace aligntest {

ZcRxClass* NamedThing::gpDesc = nullptr;

bool NamedThing::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    ids.removeAll();
    if (kind == 3) ids = sampleLines;
    if (kind == 7) ids = sampleGroups;
    return !ids.isEmpty();
}

void registerAlignmentClasses() {
    // The module registers its classes (and loads the style module first);
    // another suite may have unloaded it since the last test.
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    zrx::registerClassOnce(
        NamedThing::gpDesc, L"TqTestAlignNamedThing", L"TqDbStyleEntity", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new NamedThing()); }, L"TQTESTALIGNNAMEDTHING",
        L"TqTest");
    zcrxBuildClassHierarchy();
}

void AlignmentDrawing::SetUp() {
    registerAlignmentClasses();
    previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    zrx::clearAbortLog();
}

void AlignmentDrawing::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
}

void buildPlan(TqRsAlignmentPlan& plan) {
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 100),
                                                  ZcGePoint2d(200, 100), 0)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(200, 100, 200, 150)), 1);
}

ZcDbObjectId addNamedEntity(ZcDbDatabase* db, const wchar_t* name) {
    auto* thing = new NamedThing();
    thing->setName(name);
    return tqtest::addToModelSpace(db, thing);
}

}  // namespace aligntest

/*
 * Loads the style module once per program, registers three test classes on top of it, and gives
 * the fixtures their helpers for filling a drawing. Loading comes first because the test classes
 * name their base classes by text, and the module has to have registered those. Document tests
 * also swap the host's working database for the length of one test.
 */
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstylestesting.h"

#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace tqstylestest {

ZcRxClass* TestStyle::gpDesc = nullptr;
ZcRxClass* StyledEntity::gpDesc = nullptr;
ZcRxClass* StyledCurve::gpDesc = nullptr;

namespace {
ZcRxObject* makeStyle() {
    return new TestStyle();
}
ZcRxObject* makeEntity() {
    return new StyledEntity();
}
ZcRxObject* makeCurve() {
    return new StyledCurve();
}
}  // namespace

void registerClasses() {
    static bool done = false;
    if (done) return;
    // Set before the load, so a failed load is reported once and later suites do not try it again.
    done = true;
    // The style module registers its classes; it loads the objects module first.
    ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false)) << zcrxDynamicLinker()->lastError();
    zrx::registerClassOnce(TestStyle::gpDesc, L"TqTestStyle", L"TqDbStyleObject", 33, 55, 1,
                           &makeStyle, L"TQTESTSTYLE", L"TqTest");
    zrx::registerClassOnce(StyledEntity::gpDesc, L"TqTestStyledEntity", L"TqDbEntity", 33, 55, 3071,
                           &makeEntity, L"TQTESTSTYLEDENTITY", L"TqTest");
    zrx::registerClassOnce(StyledCurve::gpDesc, L"TqTestStyledCurve", L"TqDbCurve", 33, 55, 3071,
                           &makeCurve, L"TQTESTSTYLEDCURVE", L"TqTest");
    // Runs after the registrations, so that the new classes are linked to the bases they name.
    zcrxBuildClassHierarchy();
}

ZcDbObjectId Drawing::addEntity(ZcDbEntity* entity) {
    return tqtest::addToModelSpace(&database, entity);
}

ZcDbObjectId Drawing::addRootNode(const wchar_t* key) {
    ZcDbObjectPointer<ZcDbDictionary> nod(database.namedObjectsDictionaryId(), ZcDb::kForWrite);
    auto* node = new TqDbTreeNode(key);
    node->setKey(key);
    ZcDbObjectId id;
    EXPECT_EQ(nod->setAt(key, node, id), Zcad::eOk);
    // The node is still open after setAt; closing it lets a test open it again by the returned id.
    node->close();
    return id;
}

void WorkingDocument::SetUp() {
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void WorkingDocument::TearDown() {
    // Put back before the documents close, so the host is not left pointing at a closed document's
    // drawing.
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
}

}  // namespace tqstylestest

/*
 * Gives each sections test a loaded module and a new current drawing, and takes both away
 * afterwards. LoadedSections does this in SetUp and TearDown, and AlignmentSections adds an
 * alignment and a sections container on top of it. TestChild notes in static members what its
 * opens and erases saw, so the notes are shared by all its instances.
 */
#include "sectionstesting.h"

#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx/zrxabort.h"

namespace sctest {

ZcRxClass* TestChild::gpDesc = nullptr;
// Each erase overwrites these three. SetUp resets only erasures, so the switches and reads carry
// over from one test to the next.
bool TestChild::lineSwitchSeen = true;
bool TestChild::sourceSwitchSeen = true;
bool TestChild::groupSwitchSeen = true;
int TestChild::erasures = 0;
int TestChild::reads = 0;

Zcad::ErrorStatus TestChild::subOpen(ZcDb::OpenMode mode) {
    if (mode == ZcDb::kForRead) ++reads;
    return TqDbStyleEntity::subOpen(mode);
}

Zcad::ErrorStatus TestChild::subErase(bool erasing) {
    // The switches are read before the base class acts, so they show the state in which the erase
    // arrived. Unerasing comes through here as well and is counted too.
    lineSwitchSeen = tqscIsSwitchOn(TqSc::kSwitchLine);
    sourceSwitchSeen = tqscIsSwitchOn(TqSc::kSwitchSource);
    groupSwitchSeen = tqscIsSwitchOn(TqSc::kSwitchGroup);
    ++erasures;
    return TqDbStyleEntity::subErase(erasing);
}

namespace {
ZcRxObject* makeTestChild() {
    return new TestChild();
}
}  // namespace

void registerTestClasses() {
    zrx::registerClassOnce(TestChild::gpDesc, L"TqScTestChild", L"TqDbStyleEntity", 33, 55, 0,
                           &makeTestChild, L"TQSCTESTCHILD", L"TqScTest");
}

void LoadedSections::SetUp() {
    // What an earlier test left in the abort log is not this test's.
    zrx::clearAbortLog();
    ASSERT_TRUE(zcrxLoadModule(L"TqSectionObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    registerTestClasses();
    // Saved before the new document becomes current, so that TearDown can put it back.
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    TestChild::erasures = 0;
}

void LoadedSections::TearDown() {
    // The order matters: the working database is switched away before its document closes, and the
    // module is unloaded only after the drawings with objects of its classes are closed.
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

ZcDbObjectId LoadedSections::addChild(const wchar_t* name, const wchar_t* layer) {
    auto* child = new TestChild();
    child->setName(name);
    if (layer) child->setLayer(layer);
    return tqtest::addToModelSpace(db(), child);
}

void AlignmentSections::SetUp() {
    LoadedSections::SetUp();
    auto* axis = new TqDbAlignment();
    axis->setName(L"Ось 1");
    axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignmentId = tqtest::addToModelSpace(db(), axis);
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    sectionsId = tqtest::addToModelSpace(db(), container);
}

ZcDbObjectId AlignmentSections::enterLine(TqDbSampleLine* line) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
    {
        // The inner block closes the container before the line is opened for write and rebuilt.
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->lineAppend(id);
    }
    ZcDbObjectPointer<TqDbSampleLine> open(id, ZcDb::kForWrite);
    open->updateLine();
    return id;
}

}  // namespace sctest

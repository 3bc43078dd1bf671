#include "tqagtesting.h"

#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace tqagtest {

ZcRxClass* TestAlignment::gpDesc = nullptr;
ZcRxClass* TestAlignmentChild::gpDesc = nullptr;
ZcRxClass* TestCorridor::gpDesc = nullptr;
ZcRxClass* TestChildHolder::gpDesc = nullptr;
ZcRxClass* TestLabel::gpDesc = nullptr;
ZcRxClass* TestErrorStyle::gpDesc = nullptr;
// Set back to 0 by SetUp. The style reference counter is not, so a test on that one compares with
// the count it took beforehand.
int TestLabel::writeOpens = 0;
int TestAlignment::styleReferenceCalls = 0;

bool TestAlignment::appendStyleReferences() const {
    ++styleReferenceCalls;
    return true;
}

// The header spells the same GUID as text in kProjectKey; the two have to be changed together.
const GUID kProject = {
    0x1A2B3C4D, 0x5E6F, 0x7081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};

bool TestAlignment::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    // Emptying first means that an unknown kind returns false with no ids left over from the
    // caller's array.
    ids.setLogicalLength(0);
    if (kind == TqAg::kObjectProfile) ids = profiles;
    if (kind == TqAg::kObjectProfileView) ids = views;
    if (kind == TqAg::kObjectSampleLine) ids = lines;
    return !ids.isEmpty();
}

bool TestChildHolder::getChildObjects(int wanted, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    // Answers for the one kind stored in the object and leaves other kinds empty.
    if (wanted == kind) ids = children;
    return !ids.isEmpty();
}

Zcad::ErrorStatus TestLabel::subOpen(ZcDb::OpenMode mode) {
    // Counted before the base class decides, so an attempt it turns down is counted too.
    if (mode == ZcDb::kForWrite) ++writeOpens;
    return ZcDbEntity::subOpen(mode);
}

namespace {

// Gives the class registration a plain function per class that makes a default object.
template <class T>
ZcRxObject* makeTestObject() {
    return new T();
}

// The module's description of an alignment, answered by the stand-ins.
TqAgAlignmentAccess testAccess() {
    // The functions below cast without a check. They must be handed objects of the class they
    // name, which holds as long as the class names set here guide the module.
    TqAgAlignmentAccess access;
    access.alignmentClass = L"TqAgTestAlignment";
    access.corridorClass = L"TqAgTestCorridor";
    access.labelClass = L"TqAgTestLabel";
    access.errorStyleClass = L"TqAgTestErrorStyle";
    access.surveyObjectId = [](const ZcDbObject* a) {
        return static_cast<const TestAlignment*>(a)->survey;
    };
    access.checkError = [](const ZcDbObject* a) {
        return static_cast<const TestAlignment*>(a)->checkError;
    };
    access.errorStyleId = [](const ZcDbObject* a) {
        return static_cast<const TestAlignment*>(a)->errorStyle;
    };
    access.borderLayerId = [](const ZcDbObject* s) {
        return static_cast<const TestErrorStyle*>(s)->borderLayer;
    };
    // TestAlignment does not derive from TqDbAlignment. The result carries the address for
    // comparing and passing on, and must not be read through.
    access.asAlignment = [](ZcDbObject* a) { return reinterpret_cast<TqDbAlignment*>(a); };
    access.errorBorderArray = [](ZcDbObject* a) -> ZcGePoint3dArray* {
        return &static_cast<TestAlignment*>(a)->border;
    };
    access.sectionsId = [](const ZcDbObject* a) {
        return static_cast<const TestAlignment*>(a)->sections;
    };
    // Appends to the caller's list and does not clear it, unlike getChildObjects.
    access.labelIds = [](const ZcDbObject* a, ZcDbObjectIdArray& ids) {
        ids.append(static_cast<const TestAlignment*>(a)->labels);
    };
    return access;
}

}  // namespace

void registerTestClasses() {
    // The parent is given by name. It belongs to the styles side, so the module has to be loaded
    // before this function runs.
    zrx::registerClassOnce(TestAlignment::gpDesc, L"TqAgTestAlignment", L"TqDbStyleCurve", 33, 55,
                           0, &makeTestObject<TestAlignment>, L"TQDBALIGNMENT", L"TqAgTest");
    zrx::registerClassOnce(TestAlignmentChild::gpDesc, L"TqAgTestAlignmentChild",
                           L"TqAgTestAlignment", 33, 55, 0, &makeTestObject<TestAlignmentChild>,
                           L"TQDBALIGNMENT", L"TqAgTest");
    zrx::registerClassOnce(TestCorridor::gpDesc, L"TqAgTestCorridor", L"TqDbStyleEntity", 33, 55, 0,
                           &makeTestObject<TestCorridor>, L"TQDBCORRIDOR", L"TqAgTest");
    zrx::registerClassOnce(TestChildHolder::gpDesc, L"TqAgTestChildHolder", L"TqDbStyleEntity", 33,
                           55, 0, &makeTestObject<TestChildHolder>, L"TQAGTESTCHILDHOLDER",
                           L"TqAgTest");
    zrx::registerClassOnce(TestLabel::gpDesc, L"TqAgTestLabel", L"AcDbEntity", 33, 55, 0,
                           &makeTestObject<TestLabel>, L"TQDBALIGNMENTLABEL", L"TqAgTest");
    zrx::registerClassOnce(TestErrorStyle::gpDesc, L"TqAgTestErrorStyle", L"AcDbObject", 33, 55, 0,
                           &makeTestObject<TestErrorStyle>, L"TQAGTESTERRORSTYLE", L"TqAgTest");
    // Runs after the last registration, so that the parent names, including the child class's
    // TqAgTestAlignment, are resolved with the whole set present.
    zcrxBuildClassHierarchy();
}

void LoadedAlignments::SetUp() {
    // A test checks the aborts it causes, not those an earlier one left.
    zrx::clearAbortLog();
    // The order matters from here on: active project, loaded module, registered classes, replaced
    // access, and the drawing last, so that the drawing is made with all of these in place.
    tqutSetProjectData(1, kProject);
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    registerTestClasses();
    // Kept before it is overwritten, so TearDown can hand the module's own access back.
    savedAccess = tqagAlignmentAccess();
    tqagAlignmentAccess() = testAccess();
    TestLabel::writeOpens = 0;
    previous = zcdbHostApplicationServices()->workingDatabase();
    openNewDrawing();
}

void LoadedAlignments::openNewDrawing() {
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    // The current document and the working database are separate settings, and code that asks the
    // host services for a database needs the second.
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void LoadedAlignments::TearDown() {
    // The earlier working database returns before the documents close; otherwise the setting would
    // still name a database that is going away.
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    // Takes the strings sent to the documents out of the queue, so the next test does not find
    // them.
    zcDocManager->takeSentStrings();
    tqagAlignmentAccess() = savedAccess;
    tqutSetProjectData(0, GUID{});
    alignmentRactorActive = 1;
    // The lists keep what is appended for the process's life; each test
    // starts without the functions of the one before.
    if (TqAgObjectsApp* application = tqagApplication()) {
        application->ractorModifiedFuncs.setLogicalLength(0);
        application->ractorErasedFuncs.setLogicalLength(0);
        application->getBorderErrorDataFunc = nullptr;
    }
}

ZcDbObjectId LoadedAlignments::addAlignment(int number, TestAlignment* alignment) {
    // A test can pass an alignment it has already filled in; with null a plain one is made. Number
    // and project are set before the append, so the object enters the drawing complete.
    if (!alignment) alignment = new TestAlignment();
    alignment->setNumber(number);
    alignment->setHasProject(true);
    alignment->setProjectGUID(kProject);
    return tqtest::addToModelSpace(db(), alignment);
}

ZcDbObjectId LoadedAlignments::addCorridor(int number) {
    auto* corridor = new TestCorridor();
    corridor->setNumber(number);
    return tqtest::addToModelSpace(db(), corridor);
}

ZcDbObjectId LoadedAlignments::filed(const wchar_t* key, bool corridor) const {
    TqAgObjectManager* manager = app()->objectManager();
    // Alignments and corridors have separate roots, so the same key can exist under both. A root
    // that does not open gives a null id.
    const ZcDbObjectId rootId =
        manager->root(corridor ? TqAg::kObjectCorridor : TqAg::kObjectAlignment, db());
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return root->at(CString(key));
}

ZcDbObjectId LoadedAlignments::addCorridorRoot() {
    const ZcDbObjectId projectId = app()->objectManager()->projectRoot(kProject, db());
    ZcDbObjectPointer<ZcDbDictionary> project(projectId, ZcDb::kForWrite);
    EXPECT_EQ(project.openStatus(), Zcad::eOk);
    auto* node = new TqDbTreeNode(L"Corridor_Root", 0);
    node->setKey(L"Corridor_Root");
    ZcDbObjectId id;
    EXPECT_EQ(project->setAt(L"Corridor_Root", node, id), Zcad::eOk);
    // The dictionary leaves a newly set object open, so the node is closed here for later users to
    // open it by id.
    node->close();
    return id;
}

}  // namespace tqagtest

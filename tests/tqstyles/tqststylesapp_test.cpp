/*
 * Drives the TqStyles module as a host does, through load, open, save and unload, and checks what
 * each step leaves in the drawing and in the runtime's class and service tables. LoadedStyles
 * gives every test that uses it a fresh load and one new drawing; its helpers edit the VELMORA
 * root so that a test can build an old or damaged state and then run prepareDatabase, directly or
 * by saving and reopening. Reactor adds two test classes and watches styles gather the ids of
 * objects that use them. Drawings are closed before the module is unloaded, because they hold
 * objects of its classes.
 */
#include "tqstyles/tqststylesapp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/drawingtesting.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdatabasereactor.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// Labels, styled entities, styled curves, report tables, then the three
// kinds of attached data.
constexpr int kStyleObjectHandlerCount = 7;

namespace fs = std::filesystem;

// A styled entity and a styled curve as a design module derives them.
class AppendedMark : public TqDbStyleEntity {
public:
    // Null until Reactor::SetUp registers the class, so isA has a class to return only from then
    // on.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* AppendedMark::gpDesc = nullptr;

class AppendedCurve : public TqDbStyleCurve {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* AppendedCurve::gpDesc = nullptr;

// The module loaded as the host loads it, with one new drawing; the host's
// tolerance is put back afterwards.
struct LoadedStyles : ::testing::Test {
    ZcApDocument* doc = nullptr;
    // Taken when the fixture is constructed, which is before SetUp loads the module and the
    // tolerance becomes 1e-8.
    ZcGeTol savedTol = ZcGeContext::gTol;
    fs::path folder;

    void SetUp() override {
        // The module loaded once, by this test: other suites may leave it
        // loaded (the one after this suite expects it so), and an unload
        // would then only give back their hold.
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false)) << zcrxDynamicLinker()->lastError();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        // The process id and the test name keep test runs that go on side by side from sharing
        // saved drawings.
        folder = fs::temp_directory_path() /
                 ("tqststylesapp_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    // GoogleTest runs this after a failed assertion too, so the drawing, the module and the
    // changed tolerance do not leak into the next test.
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
        ZcGeContext::gTol = savedTol;
        std::error_code ec;
        // With an error code passed in, a file that cannot be removed does not throw out of
        // TearDown.
        fs::remove_all(folder, ec);
    }
    ZcDbDatabase* db() const { return doc->database(); }
    // The suites after this one expect the module as the first of them loaded it.
    static void TearDownTestSuite() {
        // Needed because each test's TearDown leaves the module unloaded. The Reactor suite
        // inherits this method, so it runs after that suite as well.
        zcrxLoadModule(L"TqStyles23.zrx", false);
        zcrxBuildClassHierarchy();
    }

    ZcDbObjectId rootId() const {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbObjectId id;
        named->getAt(L"VELMORA", id);
        return id;
    }
    // Gives a null id when the root cannot be opened or lacks the key; tests rely on that to check
    // that an entry is absent.
    ZcDbObjectId entry(const wchar_t* key) const {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId(), ZcDb::kForRead);
        ZcDbObjectId id;
        if (root.openStatus() == Zcad::eOk) root->getAt(key, id);
        return id;
    }
    void removeEntry(const wchar_t* key) {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId(), ZcDb::kForWrite);
        root->remove(key);
    }
    // An xrecord entered in the root under the key in place of what it held.
    ZcDbObjectId putRecord(ZcDbObjectId dictionary, const wchar_t* key) {
        ZcDbObjectPointer<ZcDbDictionary> d(dictionary, ZcDb::kForWrite);
        auto* record = new ZcDbXrecord();
        ZcDbObjectId id;
        // Entering the record in the dictionary hands it to the database, so it is closed
        // afterwards and not deleted.
        EXPECT_EQ(d->setAt(key, record, id), Zcad::eOk);
        record->close();
        return id;
    }
    // Changes an existing record and does not create one: after removeEntry the assertion on the
    // open status fails.
    void setVersion(int version) {
        ZcDbObjectPointer<ZcDbXrecord> record(entry(L"DRAWING_VERSION"), ZcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Zcad::eOk);
        // 90 is the group code of a 32-bit integer, and the closing 0 ends the argument list. The
        // chain stays with the caller, hence the release after it is stored.
        resbuf* data = zcutBuildList(90, version, 0);
        record->setFromRbChain(data);
        zcutRelRb(data);
    }
    // A marker style named `name`, owned by the node under `key`.
    ZcDbObjectId addStyle(const ZcDbObjectId& nodeId, const wchar_t* key, const wchar_t* name) {
        auto* style = new TqDbMarkerStyle();
        style->setName(name);
        ZcDbObjectId id;
        // The style gets its id by joining the database, and the node is given that id, so adding
        // has to come before setAt.
        EXPECT_EQ(db()->addZcDbObject(id, style), Zcad::eOk);
        style->close();
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        EXPECT_GE(node->setAt(key, id, true), 0);
        return id;
    }
    // Returns the keys in index order, so a comparison also catches an entry that has changed its
    // place.
    std::vector<std::wstring> keysOf(const ZcDbObjectId& nodeId) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        std::vector<std::wstring> keys;
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId id;
            node->at(i, key, id);
            keys.emplace_back(key.GetString());
        }
        return keys;
    }
    // -100 stands for a node that will not open, which keeps that case apart from the 0 and 1 used
    // as migration marks.
    int nodeData(const ZcDbObjectId& nodeId) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->data() : -100;
    }
    // Saved and opened again: the load message runs on the opened copy.
    void saveAndReopen() {
        const std::wstring path = (folder / "drawing.dwg").wstring();
        ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
        ASSERT_EQ(zcDocManager->closeDocument(doc), Zcad::eOk);
        // From here doc is the reopened copy. Ids taken before the call belong to the closed
        // drawing, so callers have to look them up again.
        ASSERT_EQ(zcDocManager->openDocument(path.c_str(), doc), Zcad::eOk);
    }
};

TEST_F(LoadedStyles, TheApplicationHasItsNameOneDependencyAndTheTolerance) {
    TqStStylesApp* app = tqstApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqStyles");
    EXPECT_FALSE(app->IsModuleARX());
    CStringArray* first = app->GetModuleDependencies();
    first->Add(L"Stray");
    // The dependency list is rebuilt in the same array on each call: the pointer is equal, yet
    // Stray is gone and TqObjects stands alone.
    CStringArray* second = app->GetModuleDependencies();
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_EQ(second->GetAt(0), CString(L"TqObjects"));
    CString file;
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqStyles", file));
    EXPECT_EQ(file, CString(L"TqStyles23.zrx"));
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqObjects23.zrx")) << "the dependency is loaded with it";
    EXPECT_EQ(ZcGeContext::gTol.equalPoint(), 1e-8);
    EXPECT_NE(app->settingsManager(), nullptr);
    EXPECT_NE(app->databaseReactor(), nullptr);
}

TEST_F(LoadedStyles, ClassesRegisterInTableOrderWithTheService) {
    const std::vector<std::wstring> names = zcrxClassNames();
    // Both the module's own table and the runtime's class list are held to this order, so a class
    // added to the table has to be entered here at the same position.
    const std::vector<std::wstring> expected = {L"TqDbStyleCopyHelper",
                                                L"TqDbStyleObject",
                                                L"TqDbStyleEntity",
                                                L"TqDbStyleCurve",
                                                L"TqDbBaseView",
                                                L"TqDbLabeling",
                                                L"TqDbLabel",
                                                L"TqDbSettings",
                                                L"TqDbSettingsBase",
                                                L"TqDbStorageMap",
                                                L"TqDbTreeNode",
                                                L"TqDbObjectStyle",
                                                L"TqDbStationDataSet",
                                                L"TqDbMarkerStyle",
                                                L"TqDbStorage",
                                                L"TqDbSemanticPropertyGroup",
                                                L"TqDbDataPropertySet",
                                                L"TqDbDataStorage",
                                                L"TqDbSemanticStorage",
                                                L"TqDbExpressionStorage",
                                                L"TqDbQuantityDataRegistry",
                                                L"TqDbQuantityDataGroup",
                                                L"TqDbQuantityStorage",
                                                L"TqDbLabelStyle",
                                                L"TqDbLabelSet",
                                                L"TqDbTableStyle",
                                                L"TqDbTableDataSource",
                                                L"TqDbTableData"};
    ASSERT_EQ(tqstRegisteredClassCount(), static_cast<int>(expected.size()));
    long previous = -1;
    for (int i = 0; i < tqstRegisteredClassCount(); ++i) {
        EXPECT_EQ(tqstRegisteredClassName(i), expected[i]);
        // A missing name gives a position equal to the list's size, which the next assertion
        // stops. Other classes may stand in between, since the position merely has to rise.
        const long at = std::find(names.begin(), names.end(), expected[i]) - names.begin();
        ASSERT_LT(at, static_cast<long>(names.size())) << expected[i];
        EXPECT_GT(at, previous) << expected[i];
        previous = at;
        ZcRxClass* cls = zcrxFindZcRxClass(expected[i].c_str());
        ASSERT_NE(cls, nullptr);
        // Parents are linked when the class hierarchy is built, so a null parent would mean that
        // loading had left out that step.
        EXPECT_NE(cls->myParent(), nullptr) << expected[i];
    }
    // One below and one past the table give null instead of reading outside it.
    EXPECT_EQ(tqstRegisteredClassName(-1), nullptr);
    EXPECT_EQ(tqstRegisteredClassName(tqstRegisteredClassCount()), nullptr);
    EXPECT_TRUE(zcrxServiceIsRegistered(kTqStylesService));
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementCurveSO),
              &tqstPlacementConvertCurveSO);
}

TEST_F(LoadedStyles, ASecondLoadRegistersNothing) {
    const std::vector<std::wstring> before = zcrxClassNames();
    ZcRxObject* service = zcrxServiceDictionary()->at(kTqStylesService);
    TqStSettingsDrawingManager* manager = tqstApplication()->settingsManager();
    // Cleared so that the check below sees only aborts caused by the repeated calls.
    zrx::clearAbortLog();
    ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false));
    // Beyond the second load, the initialisation message and the class registration are repeated
    // directly, as each has to tolerate being run again by itself.
    EXPECT_EQ(tqstApplication()->OnkInitAppMsg(), ZcRx::kRetOK);
    tqstApplication()->RegisterDatabaseObjects();
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(zcrxClassNames(), before);
    // Equal pointers show that the service and the settings manager were kept, not destroyed and
    // made anew.
    EXPECT_EQ(zcrxServiceDictionary()->at(kTqStylesService), service);
    EXPECT_EQ(tqstApplication()->settingsManager(), manager);
    // Its database handlers stay registered once.
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), kStyleObjectHandlerCount);
}

TEST_F(LoadedStyles, UnloadingRemovesTheClassesInReverseAndTheService) {
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqStyles23.zrx"));
    // The module's name table still answers after the unload, so it can be used to look for
    // classes left behind in the runtime.
    for (int i = 0; i < tqstRegisteredClassCount(); ++i)
        EXPECT_EQ(zcrxFindZcRxClass(tqstRegisteredClassName(i)), nullptr)
            << tqstRegisteredClassName(i);
    EXPECT_FALSE(zcrxServiceIsRegistered(kTqStylesService));
    EXPECT_EQ(tqstApplication()->settingsManager(), nullptr);
    EXPECT_EQ(tqstApplication()->databaseReactor(), nullptr);
    // Nor do its database handlers stay behind.
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), 0);
    // The module took back its placement converter: nothing points into it.
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementCurveSO), nullptr);
    // A derived class deleted before its base: a base deleted first would
    // leave the derived class pointing at nothing. Loaded again, all return.
    ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbMarkerStyle"), nullptr);
    // The static descriptor has to follow the class made by the reload, since the class it pointed
    // to before was deleted by the unload.
    EXPECT_EQ(TqDbMarkerStyle::desc(), zcrxFindZcRxClass(L"TqDbMarkerStyle"));
    EXPECT_TRUE(zcrxServiceIsRegistered(kTqStylesService));
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), kStyleObjectHandlerCount);
}

TEST_F(LoadedStyles, UnloadingFreesTheGatheredObjectIds) {
    // The array is static and outlives the drawing whose ids it holds, so unloading has to empty
    // it.
    ZcDbObjectIdArray& ids = TqDbTableData::g_feature_entity_id_array;
    ids.append(rootId());
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqStyles23.zrx"));
    EXPECT_EQ(ids.length(), 0);
    // A physical length of 0 means the storage was released; resetting the logical length alone
    // would keep the buffer.
    EXPECT_EQ(ids.physicalLength(), 0);
    ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false));
    EXPECT_EQ(TqDbTableData::featureEntityIdArray().length(), 0) << "empty at load";
}

TEST_F(LoadedStyles, ANewDrawingGetsTheRootVersionAndThreeNodes) {
    ASSERT_FALSE(rootId().isNull());
    // 43 is the version a new drawing gets and the highest one that counts as valid; 44 is
    // refused.
    EXPECT_EQ(tqstDrawingVersion(doc), 43);
    EXPECT_EQ(tqstIsDrawingValid(doc), 1);
    for (const wchar_t* key : {L"Objects", L"Documents", L"Styles"}) {
        ZcDbObjectPointer<TqDbTreeNode> node(entry(key), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << key;
        EXPECT_EQ(node->caption(), CString(key));
        EXPECT_EQ(node->key(), CString(L""));
        // 0 means not migrated. The Styles node changes to 1 once a later load has gone through
        // it.
        EXPECT_EQ(node->data(), 0) << key;
        // The documents node holds the four module branches of report tables.
        EXPECT_EQ(node->count(), CString(key) == L"Documents" ? 4 : 0) << key;
    }
    EXPECT_TRUE(entry(L"Reactors").isNull());
}

TEST_F(LoadedStyles, SavingAndOpeningRunsTheMigrationOnceAndMarksStyles) {
    const ZcDbObjectId styles = entry(L"Styles");
    // Key and name differ on purpose, because the migration replaces a style's key with its name.
    addStyle(styles, L"old1", L"Главный");
    ZcDbObjectId nested;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(styles, ZcDb::kForWrite);
        nested = node->create(L"Вложенный", L"Вложенный", 0, false);
    }
    addStyle(nested, L"old2", L"Второй");
    {
        // An entry of another class keeps its key.
        auto* other = new ZcDbXrecord();
        ZcDbObjectId otherId;
        db()->addZcDbObject(otherId, other);
        other->close();
        ZcDbObjectPointer<TqDbTreeNode> node(styles, ZcDb::kForWrite);
        node->setAt(L"запись", otherId, true);
    }
    saveAndReopen();
    const ZcDbObjectId reopened = entry(L"Styles");
    EXPECT_EQ(nodeData(reopened), 1);
    // old1 becomes its style's name, while the nested node and the xrecord keep their keys, and
    // each entry keeps its place. The migration also descends into the nested node, where old2
    // becomes Второй.
    EXPECT_EQ(keysOf(reopened), (std::vector<std::wstring>{L"Главный", L"Вложенный", L"запись"}));
    ZcDbObjectId nestedAgain;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(reopened, ZcDb::kForRead);
        nestedAgain = node->at(CString(L"Вложенный"));
    }
    EXPECT_EQ(keysOf(nestedAgain), std::vector<std::wstring>{L"Второй"});
}

TEST_F(LoadedStyles, AMarkedStylesNodeIsNotMigratedAgain) {
    const ZcDbObjectId styles = entry(L"Styles");
    addStyle(styles, L"old", L"Имя");
    {
        ZcDbObjectPointer<TqDbTreeNode> node(styles, ZcDb::kForWrite);
        // Setting the mark by hand stands for a migration already done. The key old then survives
        // although the style has another name.
        node->setData(1);
    }
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    EXPECT_EQ(keysOf(styles), std::vector<std::wstring>{L"old"});
}

TEST_F(LoadedStyles, AMigratedNameAnotherEntryHoldsKeepsTheOldKey) {
    const ZcDbObjectId styles = entry(L"Styles");
    const ZcDbObjectId first = addStyle(styles, L"A", L"Общий");
    const ZcDbObjectId second = addStyle(styles, L"B", L"Общий");
    const ZcDbObjectId third = addStyle(styles, L"Третий", L"Свой");
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    // A takes the name Общий first. B wants the same name, finds it held and stays B, because
    // replacing that entry would lose the first style. Третий still becomes Свой, so one clash
    // does not stop the pass.
    EXPECT_EQ(keysOf(styles), (std::vector<std::wstring>{L"Общий", L"B", L"Свой"}));
    ZcDbObjectPointer<TqDbTreeNode> node(styles, ZcDb::kForRead);
    EXPECT_EQ(node->at(CString(L"Общий")), first);
    EXPECT_EQ(node->at(CString(L"B")), second) << "still reachable";
    EXPECT_EQ(node->at(CString(L"Свой")), third);
    // The node is marked as migrated even though B kept its old key, so later loads do not try B
    // again.
    EXPECT_EQ(node->data(), 1);
}

TEST_F(LoadedStyles, StationDataSetsAreKeyedByNameAndStoragesKeepTheirKeys) {
    const ZcDbObjectId styles = entry(L"Styles");
    // The pair type is written out because the two objects have different classes and the list
    // needs one element type; both pointers convert to their shared base.
    for (const auto& [key, object] :
         {std::pair<const wchar_t*, TqDbStyleObject*>{L"set", new TqDbStationDataSet()},
          std::pair<const wchar_t*, TqDbStyleObject*>{L"store", new TqDbStorage()}}) {
        object->setName(L"Пикеты");
        ZcDbObjectId id;
        ASSERT_EQ(db()->addZcDbObject(id, object), Zcad::eOk);
        object->close();
        ZcDbObjectPointer<TqDbTreeNode> node(styles, ZcDb::kForWrite);
        node->setAt(key, id, true);
    }
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    EXPECT_EQ(keysOf(styles), (std::vector<std::wstring>{L"Пикеты", L"store"}));
}

TEST_F(LoadedStyles, ARootWithoutVersionLosesObjectsAndStylesAndKeepsDocuments) {
    const ZcDbObjectId objects = entry(L"Objects");
    const ZcDbObjectId documents = entry(L"Documents");
    const ZcDbObjectId styles = entry(L"Styles");
    addStyle(styles, L"old", L"Имя");
    removeEntry(L"DRAWING_VERSION");
    // -1 stands for a missing version record. prepareDatabase then gives Objects and Styles new
    // nodes, which shows in their changed ids, while Documents keeps its node and the version
    // becomes 43.
    EXPECT_EQ(tqstDrawingVersion(doc), -1);
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    EXPECT_EQ(tqstDrawingVersion(doc), 43);
    EXPECT_NE(entry(L"Objects"), objects);
    EXPECT_NE(entry(L"Styles"), styles);
    EXPECT_EQ(entry(L"Documents"), documents);
    EXPECT_TRUE(keysOf(entry(L"Styles")).empty());
    EXPECT_EQ(nodeData(entry(L"Styles")), 0) << "a new node waits for the next load";
}

TEST_F(LoadedStyles, EntriesThatAreNoTreeNodesAreReplacedWithoutMigration) {
    // The version record is left in place, so what causes the replacement here is the class of the
    // entries and not a missing version.
    const ZcDbObjectId objectsRecord = putRecord(rootId(), L"Objects");
    const ZcDbObjectId stylesRecord = putRecord(rootId(), L"Styles");
    const ZcDbObjectId documentsRecord = putRecord(rootId(), L"Documents");
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    for (const auto& [key, old] :
         {std::pair{L"Objects", objectsRecord}, std::pair{L"Styles", stylesRecord}}) {
        EXPECT_NE(entry(key), old) << key;
        ZcDbObjectPointer<TqDbTreeNode> node(entry(key), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << key;
        EXPECT_EQ(node->data(), 0) << key;
    }
    EXPECT_EQ(entry(L"Documents"), documentsRecord) << "an existing entry is not examined";
}

TEST_F(LoadedStyles, ARootThatIsNoDictionaryIsLeftAlone) {
    // A database with default contents but without a document, so the test can put an xrecord
    // where the root dictionary belongs before prepareDatabase is called.
    ZcDbDatabase side(true);
    ZcDbObjectId record;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(side.namedObjectsDictionaryId(), ZcDb::kForWrite);
        auto* x = new ZcDbXrecord();
        named->setAt(L"VELMORA", x, record);
        x->close();
    }
    EXPECT_FALSE(TqStStylesApp::prepareDatabase(&side));
    ZcDbObjectPointer<ZcDbDictionary> named(side.namedObjectsDictionaryId(), ZcDb::kForRead);
    ZcDbObjectId after;
    named->getAt(L"VELMORA", after);
    EXPECT_EQ(after, record);
    // The same id still opening as an xrecord shows that the entry was neither replaced nor
    // erased.
    ZcDbObjectPointer<ZcDbXrecord> still(after, ZcDb::kForRead);
    EXPECT_EQ(still.openStatus(), Zcad::eOk);
}

TEST_F(LoadedStyles, TheObsoleteReactorsAreRemoved) {
    ZcDbObjectId reactors;
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId(), ZcDb::kForWrite);
        auto* d = new ZcDbDictionary();
        root->setAt(L"Reactors", d, reactors);
        d->close();
    }
    // The first two keys are removed and the third stays, as does the dictionary itself, so the
    // cleanup goes by key and does not empty the dictionary.
    for (const wchar_t* key : {L"Profile_Reactor", L"Profile_View_Reactor", L"Section_Reactor"})
        putRecord(reactors, key);
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    ZcDbObjectPointer<ZcDbDictionary> d(reactors, ZcDb::kForRead);
    EXPECT_FALSE(d->has(L"Profile_Reactor"));
    EXPECT_FALSE(d->has(L"Profile_View_Reactor"));
    EXPECT_TRUE(d->has(L"Section_Reactor"));
}

TEST_F(LoadedStyles, SavingStampsUsableVersionsOnly) {
    struct Case {
        int stored, saved;
    };
    // Saving writes 43 over versions the validity rule accepts, here 0, 2, 42 and 43. The others,
    // such as 1, 44 and the negative ones, stay as stored, so a drawing with a higher version is
    // not relabelled as 43.
    const Case cases[] = {{1, 1},   {0, 43},  {2, 43},  {42, 43},
                          {43, 43}, {44, 44}, {-5, -5}, {-2147483647, -2147483647}};
    const std::wstring path = (folder / "stamp.dwg").wstring();
    for (const Case& c : cases) {
        // Each case writes its own version first, because the save before it may have changed the
        // record.
        setVersion(c.stored);
        ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
        EXPECT_EQ(tqstDrawingVersion(doc), c.saved) << c.stored;
    }
    removeEntry(L"DRAWING_VERSION");
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
    EXPECT_TRUE(entry(L"DRAWING_VERSION").isNull()) << "an absent record is not made on save";
}

TEST_F(LoadedStyles, SavingStoresTheDrawingSettings) {
    TqStSettingsDrawing* settings = tqstSettingsDrawing(db());
    ASSERT_NE(settings, nullptr);
    settings->setEmptyValueString(L"—");
    const std::wstring path = (folder / "settings.dwg").wstring();
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
    // A second object built from the database, so the value it reports comes from what saving
    // stored and not from the settings object changed above.
    TqStSettingsDrawing reread(db());
    EXPECT_EQ(reread.emptyValueString(), CString(L"—"));
}

TEST(DrawingVersion, TheValidityRuleOverVersions) {
    struct Case {
        int version;
        bool valid;
    };
    // 1 is a hole in the accepted range: 0 and 2 on either side of it are valid, while negative
    // numbers and those above 43 are not.
    const Case cases[] = {{-1, false}, {0, true},   {1, false},  {2, true},
                          {43, true},  {44, false}, {-2, false}, {1000, false}};
    for (const Case& c : cases)
        EXPECT_EQ(tqstIsDrawingVersionValid(c.version), c.valid) << c.version;
    // A null document counts as invalid and gives the same -1 as a root without a version record.
    EXPECT_EQ(tqstIsDrawingValid(nullptr), 0);
    EXPECT_EQ(tqstDrawingVersion(nullptr), -1);
}

struct Reactor : LoadedStyles {
    void SetUp() override {
        // The base has to load the module first: the classes registered below name TqDbStyleEntity
        // and TqDbStyleCurve as their parents, and unloading removes those.
        LoadedStyles::SetUp();
        zrx::registerClassOnce(
            AppendedMark::gpDesc, L"TqTestAppendedMark", L"TqDbStyleEntity", 33, 55, 3071,
            [] { return static_cast<ZcRxObject*>(new AppendedMark()); }, L"TQTESTAPPENDEDMARK",
            L"TqTest");
        zrx::registerClassOnce(
            AppendedCurve::gpDesc, L"TqTestAppendedCurve", L"TqDbStyleCurve", 33, 55, 3071,
            [] { return static_cast<ZcRxObject*>(new AppendedCurve()); }, L"TQTESTAPPENDEDCURVE",
            L"TqTest");
        // Links the two new classes to their parents, without which a mark could not be recognised
        // as a kind of styled entity.
        zcrxBuildClassHierarchy();
    }
    void TearDown() override {
        // The drawing's objects go before their classes, the classes before their bases.
        zcDocManager->closeAll();
        deleteZcRxClass(AppendedMark::gpDesc);
        deleteZcRxClass(AppendedCurve::gpDesc);
        LoadedStyles::TearDown();
    }
    ZcDbObjectId append(ZcDbEntity* entity) { return tqtest::addToModelSpace(db(), entity); }
    // Returns the ids a style keeps of the entities that use it, in the order in which they were
    // entered.
    ZcDbObjectIdArray listOf(const ZcDbObjectId& style) {
        ZcDbObjectPointer<TqDbStyleObject> s(style, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        s->referenceEntityGetArray(ids);
        return ids;
    }
};

TEST_F(Reactor, AppendedStyledEntitiesAndCurvesEnterTheirStylesList) {
    const ZcDbObjectId style = addStyle(entry(L"Styles"), L"s", L"Стиль");
    auto* mark = new AppendedMark();
    mark->setStyleId(style);  // not in the drawing yet: no id to enter
    EXPECT_EQ(listOf(style).length(), 0);
    // Appending makes the entry: the mark now has an id, and the database reactor adds it to the
    // list of the style the mark already carries.
    const ZcDbObjectId markId = append(mark);
    auto* curve = new AppendedCurve();
    curve->setStyleId(style);
    const ZcDbObjectId curveId = append(curve);
    const ZcDbObjectIdArray ids = listOf(style);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], markId);
    EXPECT_EQ(ids[1], curveId);
    // A line touches no style.
    append(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    EXPECT_EQ(listOf(style).length(), 2);
}

TEST_F(Reactor, ClosingTheDrawingDetachesTheReactor) {
    const ZcDbObjectId style = addStyle(entry(L"Styles"), L"s", L"Стиль");
    ZcDbDatabase* database = db();
    // The unload message is sent by hand while the drawing stays open, so a mark can still be
    // appended and the style's list seen to stay empty.
    tqstApplication()->OnkUnloadDwgMsg();
    auto* mark = new AppendedMark();
    mark->setStyleId(style);
    append(mark);
    EXPECT_EQ(listOf(style).length(), 0);
    // Attached again so that the real closing in TearDown finds the reactor in place, as it does
    // for the other tests.
    database->addReactor(tqstApplication()->databaseReactor());
}

}  // namespace

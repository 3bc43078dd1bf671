// The topographic plan module's application object as the host drives it:
// its name and dependency, the classes it registers (order, parent, flags,
// DXF name and application text to the character), their removal with the
// service, the object-enable switch with its lock count, and the redraw of
// the topographic lines and slopes on a drawing load.
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqtptesting.h"
#include "tqbase/tqbsrxclass.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"
#include "zrx/rx/zrxdynamiclinker.h"

namespace {

// Stand-ins under the DXF names the redraw selects by.
class TpTestSlope : public ZcDbLine {
public:
    // Declares the run-time class data that the macros below define, and with it rxInit, which the
    // tests call before they create an object.
    ZCRX_DECLARE_MEMBERS(TpTestSlope);
};
class TpTest3dLine : public ZcDbLine {
public:
    ZCRX_DECLARE_MEMBERS(TpTest3dLine);
};

}  // namespace

ZCRX_DEFINE_MEMBERS_WITH(
    TpTestSlope, L"TpTestSlope", L"AcDbLine", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TpTestSlope()); }, L"TQDBSLOPE2D", L"")
ZCRX_DEFINE_MEMBERS_WITH(
    TpTest3dLine, L"TpTest3dLine", L"AcDbLine", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TpTest3dLine()); }, L"TQDB3DPOLYLINEPARAM", L"")

namespace {

using LoadedTopoPlan = tqtptest::LoadedTopoPlan;
constexpr const wchar_t* kTopoModuleFile = tqtptest::LoadedTopoPlan::kModuleFile;

// One row holds what a registered class must report. The rows are compared by position as well as
// by content, so a class added to the module needs its row at the same place.
struct TopoClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    // Either 0 or 3071: the label, settings and slope style classes have 0, the others 3071.
    int proxyFlags;
    // The class name in capitals, except for the two settings classes, which keep their mixed
    // case.
    const wchar_t* dxfName;
    // The quotation marks, tabs and runs of spaces belong to the text. The padding differs between
    // the groups of classes, tabs in some and spaces in others, so a row cannot be derived from
    // its neighbour.
    const wchar_t* appName;
};

// The rows of the classes the module has so far, in the table's order.
const TopoClassRow kTopoClassRows[] = {
    {L"TqDbGeneralLabelNote", L"TqDbLabel", 0, L"TQDBGENERALLABELNOTE",
     L"\"TqTopoPlanObjects\t\t\t\t\t\t|Product Desc:     Класс общей подписи - Заметка\t\t\t\t\t\t"
     L"|Company:          Velmora\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeneralLabelTwoPoints", L"TqDbLabel", 0, L"TQDBGENERALLABELTWOPOINTS",
     L"\"TqTopoPlanObjects\t\t\t\t\t\t|Product Desc:     Класс общей подписи - Две "
     L"точки\t\t\t\t\t\t"
     L"|Company:          Velmora\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeneralLabelEntity", L"TqDbLabel", 0, L"TQDBGENERALLABELENTITY",
     L"\"TqTopoPlanObjects\t\t\t\t\t\t|Product Desc:     Класс общей подписи - Объект\t\t\t\t\t\t"
     L"|Company:          Velmora\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonEntityPoint", L"TqDbTableData", 3071, L"TQDBTABLEDATACOMMONENTITYPOINT",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Точечные объекты                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonEntityLine", L"TqDbTableData", 3071, L"TQDBTABLEDATACOMMONENTITYLINE",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Линейные объекты                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonEntityArea", L"TqDbTableData", 3071, L"TQDBTABLEDATACOMMONENTITYAREA",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Площадные объекты                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonEntitySummary", L"TqDbTableData", 3071,
     L"TQDBTABLEDATACOMMONENTITYSUMMARY",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Объекты чертежа                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonLayerSummary", L"TqDbTableData", 3071, L"TQDBTABLEDATACOMMONLAYERSUMMARY",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Суммарная по слоям                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCurveEntitySegment", L"TqDbTableData", 3071, L"TQDBTABLEDATACURVEENTITYSEGMENT",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс ведомости линейного "
     L"объекта - Сегменты объекта                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCurveEntityPointOn", L"TqDbTableData", 3071, L"TQDBTABLEDATACURVEENTITYPOINTON",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс ведомости линейного "
     L"объекта - Точки на объекте                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataQuantitySummary", L"TqDbTableData", 3071, L"TQDBTABLEDATAQUANTITYSUMMARY",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Объемы материалов суммарная                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataQuantityDetailed", L"TqDbTableData", 3071, L"TQDBTABLEDATAQUANTITYDETAILED",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Объемы материалов детальная                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataCommonComplex", L"TqDbTableData", 3071, L"TQDBTABLEDATACOMMONCOMPLEX",
     L"\"TqTopoPlanObjects                        |Product Desc:     Класс общей ведомости - "
     L"Обобщенная                        "
     L"|Company:          Velmora                        |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTrait", L"AcDbObject", 3071, L"TQDBTRAIT",
     L"\"TqTopoPlanObjects\t|Product Desc:     Object of TqDbTrait\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbRule", L"AcDbObject", 3071, L"TQDBRULE",
     L"\"TqTopoPlanObjects\t|Product Desc:     Object of TqDbRule\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbPolylineParam", L"AcDbPolyline", 3071, L"TQDBPOLYLINEPARAM",
     L"\"TqTopoPlanObjects\t|Product Desc:     Object of TqDbPolylineParam\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDb3dPolylineParam", L"TqDb3dPolyline", 3071, L"TQDB3DPOLYLINEPARAM",
     L"\"TqTopoPlanObjects\t\t\t\t\t\t |Product Desc:     Object of "
     L"TqDb3dPolylineParam\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSlope2d", L"TqDbEntity", 3071, L"TQDBSLOPE2D",
     L"\"TqTopoPlanObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbSlope2d\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSlope2dStyle", L"TqDbObjectStyle", 0, L"TQDBSLOPE2DSTYLE",
     L"\"TqTopoPlanObjects\t|Product Desc:     Стиль 2D откоса\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsGeneral", L"TqDbSettings", 0, L"TqDbSettingsGeneral",
     L"\"TqTopoPlanObjects\t|Product Desc:     Установки общих объектов \t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsTopoplan", L"TqDbSettings", 0, L"TqDbSettingsTopoplan",
     L"\"TqTopoPlanObjects\t|Product Desc:     Установки топоплана \t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
};

TEST_F(LoadedTopoPlan, TheApplicationNamesItselfAndDependsOnTheStyleModuleAlone) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqTopoPlanObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    // The module hands out a pointer to an array of its own. The stray entry added here must be
    // gone after the second call, which returns the same pointer with exactly one name: the list
    // is rebuilt on each call.
    CStringArray* first = app()->GetModuleDependencies();
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 1);
    EXPECT_EQ(again->GetAt(0), CString(L"TqStyles"));
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqStyles23.zrx"));
    // The starting state the lock tests count from: the switch is off and no lock is held.
    EXPECT_EQ(app()->objectEnable(), 0);
    EXPECT_EQ(moduleLockCount, 0);
    // The base dispatch unlocked the module at its initialisation.
    EXPECT_FALSE(locked());
}

TEST_F(LoadedTopoPlan, TheClassesRegisterInTableOrderWithTheirTextsToTheCharacter) {
    // Fatal on a mismatch, because the loop runs to the module's count and would otherwise read
    // past the end of the rows.
    ASSERT_EQ(tqtpRegisteredClassCount(), static_cast<int>(std::size(kTopoClassRows)));
    for (int i = 0; i < tqtpRegisteredClassCount(); ++i) {
        const TopoClassRow& row = kTopoClassRows[i];
        // Index i of the module's list must be row i, which is how the order is checked.
        EXPECT_STREQ(tqtpRegisteredClassName(i), row.name);
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr) << i;
        EXPECT_STREQ(cls->parentName(), row.parent) << i;
        // parentName is just the text given at registration; myParent is the class it was resolved
        // to. Both are checked, since a correct name does not show that the parent was found.
        EXPECT_NE(cls->myParent(), nullptr) << i;
        EXPECT_EQ(cls->dwgVersion(), 33) << i;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << i;
        EXPECT_EQ(cls->proxyFlags(), row.proxyFlags) << i;
        EXPECT_STREQ(cls->dxfName(), row.dxfName) << i;
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.appName)) << i;
    }
    // Both ends of the range: -1 and the count itself, one past the last class, answer null.
    EXPECT_EQ(tqtpRegisteredClassName(-1), nullptr);
    EXPECT_EQ(tqtpRegisteredClassName(tqtpRegisteredClassCount()), nullptr);
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqTopoPlanObjectsService"));
}

TEST_F(LoadedTopoPlan, RegisteringTwiceChangesNothingAndUnloadingRemovesClassesAndService) {
    const std::vector<std::wstring> before = zcrxClassNames();
    // Emptied first, so that whatever the log holds afterwards comes from the second registration.
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_TRUE(zrx::abortLog().empty());

    // The documents are closed first, so no drawing with objects of these classes is open while
    // the classes are removed.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(kTopoModuleFile));
    for (const TopoClassRow& row : kTopoClassRows) EXPECT_EQ(zcrxFindZcRxClass(row.name), nullptr);
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqTopoPlanObjectsService"));
    // Loading again shows that the removal left nothing that blocks a new registration: each class
    // must be found once more.
    ASSERT_TRUE(zcrxLoadModule(kTopoModuleFile, false));
    for (const TopoClassRow& row : kTopoClassRows) EXPECT_NE(zcrxFindZcRxClass(row.name), nullptr);
}

TEST_F(LoadedTopoPlan, AForeignClassUnderATakenNameIsAClassMismatch) {
    // Null marks a class that this holder has not registered yet, so the call really tries to
    // register and meets the name in use.
    ZcRxClass* foreign = nullptr;
    zrx::clearAbortLog();
    zrx::registerClassOnce(foreign, L"TqDbRule", L"AcDbObject", 33, 55, 0, nullptr, L"FOREIGN",
                           L"Foreign");
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    // The refused registration leaves the holder null, so it does not end up pointing at the
    // module's class of that name.
    EXPECT_EQ(foreign, nullptr);
}

TEST_F(LoadedTopoPlan, EnablingLocksOnEveryCallAndOnlyTheLastDisablingUnlocks) {
    // One call of the switch and the state after it. The steps build on each other, so their order
    // matters.
    struct Step {
        int enable;
        // The flag is simply the last value passed, as the 7 shows, and says nothing about the
        // locks: after the first disabling it is 0 while the module is still locked.
        int flag;
        // Goes up by one on a nonzero value and down by one on zero, without stopping at 0.
        int count;
        bool locked;
    };
    // Two enablings bring the count to 2, so the first disabling leaves 1 and the lock, and the
    // second reaches 0 and unlocks. One more goes to -1. Enabling from there gives a count of only
    // 0, yet the module is locked, because every enabling locks whatever the count is. The 7 then
    // brings 1, and a single disabling unlocks again.
    const Step steps[] = {
        {1, 1, 1, true},   {1, 1, 2, true}, {0, 0, 1, true}, {0, 0, 0, false},
        {0, 0, -1, false}, {1, 1, 0, true}, {7, 7, 1, true}, {0, 0, 0, false},
    };
    for (const Step& step : steps) {
        app()->setObjectEnable(step.enable);
        EXPECT_EQ(app()->objectEnable(), step.flag);
        EXPECT_EQ(moduleLockCount, step.count);
        EXPECT_EQ(locked(), step.locked) << step.enable << " to " << step.count;
    }
}

TEST_F(LoadedTopoPlan, ALockedModuleIsNotUnloaded) {
    app()->setObjectEnable(1);
    zcDocManager->closeAll();
    EXPECT_FALSE(zcrxUnloadModule(kTopoModuleFile));
    // Nothing else changes between the two attempts, so it was the lock that held the module. One
    // enabling needs one disabling to bring the count back to 0.
    app()->setObjectEnable(0);
    EXPECT_TRUE(zcrxUnloadModule(kTopoModuleFile));
}

// The entities whose graphics were recorded as modified, in order (the
// style branches' repair modifies objects too).
struct ModifiedRecorder : ZcDbDatabaseReactor {
    std::vector<ZcDbObjectId> ids;
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        // The cast gives null for objects that are no entities, such as dictionaries and tree
        // nodes, and these are left out. An entity modified twice is listed twice.
        if (ZcDbEntity::cast(object)) ids.push_back(object->objectId());
    }
};

// Sets both ends before the line goes into model space, and gives each line its own height y.
// Callers keep the returned id, which is what the recorder's list is compared with.
ZcDbObjectId addLine(ZcDbDatabase* db, ZcDbLine* line, double y) {
    line->setStartPoint(ZcGePoint3d(0, y, 0));
    line->setEndPoint(ZcGePoint3d(10, y, 0));
    return tqtest::addToModelSpace(db, line);
}

TEST_F(LoadedTopoPlan, ADrawingLoadRedrawsTheTopographicLinesAndSlopesAlone) {
    TpTestSlope::rxInit();
    TpTest3dLine::rxInit();
    const ZcDbObjectId slope = addLine(db(), new TpTestSlope(), 0);
    addLine(db(), new ZcDbLine(), 5);
    const ZcDbObjectId line3d = addLine(db(), new TpTest3dLine(), 10);
    ModifiedRecorder recorder;
    // Attached only after the lines are in the drawing, so that adding them is not recorded.
    db()->addReactor(&recorder);
    EXPECT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    // The recorder is a local object, and the database must not keep a pointer to it beyond the
    // test.
    db()->removeReactor(&recorder);
    // The comparison covers the order and the number too: each of the two is modified exactly
    // once, in the order they were added.
    EXPECT_EQ(recorder.ids, (std::vector<ZcDbObjectId>{slope, line3d}));
}

TEST_F(LoadedTopoPlan, ADrawingWithoutTopographicObjectsIsLeftAlone) {
    addLine(db(), new ZcDbLine(), 0);
    ModifiedRecorder recorder;
    db()->addReactor(&recorder);
    // Calls the redraw directly, without the rest of the load, so the empty record speaks for this
    // step alone.
    app()->redrawTopographicObjects();
    db()->removeReactor(&recorder);
    EXPECT_TRUE(recorder.ids.empty());
}

TEST_F(LoadedTopoPlan, ADrawingLoadFillsTheCacheAndItsUnloadDropsIt) {
    CTpDataRule payload;
    payload.SetName(L"Забор");
    // The rule has to be in the drawing's dictionary before the load message, since the load is
    // what reads it into the cache.
    const ZcDbObjectId rule =
        tqtptest::addTo(db(), TqTp::kRuleDictionary, L"Забор", new TqDbRule(payload));
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    ASSERT_NE(app()->dataCache()->docData(db()), nullptr);
    // The cached rules are found by the object id of the rule in the drawing, not by its name.
    EXPECT_EQ(app()->dataCache()->docData(db())->rules.count(rule), 1u);
    EXPECT_EQ(app()->getGraphView(), 1);
    app()->setGraphView(3);
    // 3 is taken, while 5 is turned away and leaves the 3 in place.
    app()->setGraphView(5);
    EXPECT_EQ(app()->getGraphView(), 3);
    ASSERT_EQ(app()->OnkUnloadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(app()->dataCache()->docData(db()), nullptr);
    // Without cached data the view reads 0, which differs from the 1 that a fresh load sets.
    EXPECT_EQ(app()->getGraphView(), 0);
}

// Marks the drawing as written by a build this one cannot use.
void makeDrawingUnusable(ZcDbDatabase* db) {
    // The record is reached in steps: named objects dictionary, root dictionary, record. Each
    // dictionary is closed before the next object opens. A failed ASSERT leaves only this function
    // and the caller goes on, so the caller has to check the drawing's state itself.
    ZcDbObjectId rootId, recordId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        ASSERT_EQ(named->getAt(L"VELMORA", rootId), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
        ASSERT_EQ(root->getAt(L"DRAWING_VERSION", recordId), Zcad::eOk);
    }
    ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Zcad::eOk);
    // A chain of one item, group 90 with the value 1; the 0 ends the argument list. The record
    // takes a copy, so the chain stays with the caller, and the unique_ptr frees it with zcutRelRb
    // even when an ASSERT returns early.
    std::unique_ptr<resbuf, int (*)(resbuf*)> data(zcutBuildList(90, 1, 0), zcutRelRb);
    ASSERT_EQ(record->setFromRbChain(data.get()), Zcad::eOk);
}

TEST_F(LoadedTopoPlan, AUsableDrawingGetsBothStyleBranchesOnItsLoad) {
    // The precondition: the branches are expected only in a drawing that counts as valid.
    ASSERT_EQ(tqstIsDrawingValid(doc), 1);
    TqTcStyleManager& styles = app()->styleManager();
    EXPECT_FALSE(styles.rootGeneral(db()).isNull());
    EXPECT_FALSE(styles.rootTopoplan(db()).isNull());
    EXPECT_FALSE(styles.settingsGeneral(db()).isNull());
    EXPECT_FALSE(styles.settingsTopoplan(db()).isNull());
}

TEST_F(LoadedTopoPlan, AnUnusableDrawingGetsNoBranchesButIsCachedAndRedrawn) {
    {
        // An earlier load has already created both branches. They are removed so that finding them
        // missing at the end shows the load did not make them again. The scope closes the node
        // before the load.
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        ASSERT_EQ(styles.openStatus(), Zcad::eOk);
        styles->remove(CString(L"General"));
        styles->remove(CString(L"Topoplan"));
    }
    makeDrawingUnusable(db());
    // Confirms that the changed record took effect; otherwise the checks below would run on a
    // usable drawing.
    ASSERT_EQ(tqstIsDrawingValid(doc), 0);
    // Drops the cache of the earlier load, so that the data found below can only come from the
    // load under test.
    app()->OnkUnloadDwgMsg();
    TpTestSlope::rxInit();
    const ZcDbObjectId slope = addLine(db(), new TpTestSlope(), 0);
    ModifiedRecorder recorder;
    db()->addReactor(&recorder);
    // An unusable drawing is no failure for the host: the message is still answered with kRetOK.
    EXPECT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    db()->removeReactor(&recorder);
    EXPECT_TRUE(app()->styleManager().rootGeneral(db()).isNull());
    EXPECT_TRUE(app()->styleManager().rootTopoplan(db()).isNull());
    EXPECT_NE(app()->dataCache()->docData(db()), nullptr);
    EXPECT_EQ(app()->getGraphView(), 1);
    // The slope alone is recorded, and once, so the redraw does not depend on the style branches
    // being there.
    EXPECT_EQ(recorder.ids, std::vector<ZcDbObjectId>{slope});
}

}  // namespace

/*
 * Checks what the host holds once the module is loaded, namely its classes, its service and the
 * settings that drive output scaling, and also the copying of common properties. Classes are
 * looked up by name in the host, and the host's list of names gives the order of registration. The
 * fixture loads the module before a case and unloads everything after it, so a case may unload or
 * reload it midway. The application object exists independently of that: it can be reached without
 * loading and after unloading, while its settings manager is gone once the module is unloaded.
 */
#include "tqobjects/tqobobjectsapp.h"

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjectstesting.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqobjectstest::addLayer;
using tqobjectstest::LoadedObjects;

TEST(ObjectsApp, TheApplicationHasItsNameAndOneDependency) {
    TqObObjectsApp* app = tqobApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqObjects");
    EXPECT_FALSE(app->IsModuleARX());
    EXPECT_EQ(app->m_nEraseEnabled, 0);
    EXPECT_EQ(app->m_arrPreviewIsolines.GetSize(), 0);
    CStringArray* first = app->GetModuleDependencies();
    // The same array is handed out on each call but refilled, so the stray entry is gone after the
    // second call. A caller must not keep additions of its own in it.
    first->Add(L"Stray");
    CStringArray* second = app->GetModuleDependencies();
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_EQ(second->GetAt(0), CString(L"TqUtilities"));
    CString file;
    // The map from module name to file name is filled without the module being loaded, as this
    // case does not use the fixture.
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqObjects", file));
    EXPECT_EQ(file, CString(L"TqObjects23.zrx"));
}

// Every class as the host has it after loading: parent, proxy flags, DXF
// name and the application text spelled out, tabs and blanks as the host
// shows them.
using RegisteredObjectsClasses = LoadedObjects;

TEST_F(RegisteredObjectsClasses, EveryClassRegistersWithItsExactData) {
    const std::wstring web = L"www.tarvina.ru";
    // The filler goes after the module name, the description and the company, but not after the
    // web address. It differs between classes, from a single tab to six tabs and a blank, so it is
    // passed in for each row and compared exactly.
    auto text = [&web](const wchar_t* description, const wchar_t* space) {
        const std::wstring s = space;
        return L"\"TqObjects" + s + L"|Product Desc:     " + description + s +
               L"|Company:          ТАРВИНА" + s + L"|WEB Address:      " + web + L"\"";
    };
    // A null DXF name marks a class that cannot be created from a drawing: such a row also expects
    // no constructor, no versions, no proxy flags and an empty application text.
    struct Case {
        const wchar_t *name, *parent;
        int proxy;
        const wchar_t* dxf;
        std::wstring app;
    };
    // The order of the rows is part of the check. A parent from this module stands above the
    // classes derived from it, since it has to be registered first.
    const Case cases[] = {
        {L"TqGiWorldDraw", L"AcGiWorldDraw", 0, nullptr, L""},
        {L"TqDbEntity", L"AcDbEntity", 0, nullptr, L""},
        {L"TqDbCurve", L"AcDbCurve", 0, nullptr, L""},
        {L"TqDbPoint", L"TqDbEntity", 3071, L"TQDBPOINT", text(L"Object of TqDbPoint", L"\t")},
        {L"TqDb3dPolyline", L"TqDbCurve", 3071, L"TQDB3DPOLYLINE",
         text(L"Class for 3D polylines with arc", L"\t")},
        {L"TqDbLeader", L"TqDbEntity", 3071, L"TQDBLEADER",
         text(L"Object of TqDbLeader", L"\t\t\t\t\t\t ")},
        {L"TqDbLine", L"TqDbCurve", 3071, L"TQDBLINE",
         text(L"Базовый примитив - Тангенс", L"\t\t\t\t\t\t")},
        {L"TqDbArc", L"TqDbCurve", 3071, L"TQDBARC", text(L"Базовый примитив - Кривая", L"\t")},
        {L"TqDbSpiral", L"TqDbCurve", 3071, L"TQDBSPIRAL",
         text(L"Базовый примитив - Спираль", L"\t\t\t\t\t\t")},
        {L"TqDbBreak", L"TqDbEntity", 3071, L"TQDBBREAK",
         text(L"Железнодорожный излом", L"\t\t\t\t\t\t")},
        {L"TqDbSwitch", L"TqDbEntity", 3071, L"TQDBSWITCH",
         text(L"Железнодорожная стрелка", L"\t\t\t\t\t\t ")},
        {L"TqDbEntities", L"AcDbEntity", 3071, L"TQDBENTITIES",
         text(L"Object of TqDbEntities", L"\t\t\t\t\t\t")},
        {L"TqDbPolyline", L"TqDbCurve", 3071, L"TQDBPOLYLINE",
         text(L"Class for TqDbPolyline", L"\t\t\t\t\t\t ")},
    };
    const std::vector<std::wstring> names = zcrxClassNames();
    // Starting at -1 lets the first class sit at index 0.
    long previous = -1;
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        // A name not in the list would give the list's size as its position; the ASSERT above has
        // already ruled out an unknown class. Positions only have to rise, so other classes may
        // stand in between.
        const long at = std::find(names.begin(), names.end(), c.name) - names.begin();
        EXPECT_GT(at, previous) << c.name << " registers in the table's order";
        previous = at;
        EXPECT_STREQ(cls->parentName(), c.parent) << c.name;
        EXPECT_EQ(cls->proxyFlags(), c.proxy) << c.name;
        // The host returns an empty string, not null, for a class without a DXF name.
        EXPECT_STREQ(cls->dxfName(), c.dxf ? c.dxf : L"") << c.name;
        EXPECT_EQ(std::wstring(cls->appName()), c.app) << c.name;
        EXPECT_EQ(cls->dwgVersion(), c.dxf ? kTqBsClassDwgVersion : 0) << c.name;
        EXPECT_EQ(cls->maintenanceVersion(), c.dxf ? kTqBsClassMaintenanceVersion : 0) << c.name;
        // Both sides are reduced to yes or no: a constructor is there exactly when the row has a
        // DXF name.
        EXPECT_EQ(cls->constructor() != nullptr, c.dxf != nullptr) << c.name;
    }
}

using Registration = LoadedObjects;

TEST_F(Registration, ThePresentClassesRegisterWithTheirExactData) {
    struct Case {
        const wchar_t *name, *parent;
        ZcRxClass* (*desc)();
    };
    const Case cases[] = {{L"TqGiWorldDraw", L"AcGiWorldDraw", &TqGiWorldDraw::desc},
                          {L"TqDbEntity", L"AcDbEntity", &TqDbEntity::desc},
                          {L"TqDbCurve", L"AcDbCurve", &TqDbCurve::desc}};
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        // The class's own static descriptor and the one the host finds by name must be the same
        // object, not just equal in content.
        EXPECT_EQ(c.desc(), cls);
        EXPECT_STREQ(cls->parentName(), c.parent);
        // parentName gives only the stored text, while myParent shows that the link to the
        // parent's descriptor was really resolved.
        ASSERT_NE(cls->myParent(), nullptr);
        EXPECT_STREQ(cls->myParent()->name(), c.parent);
        EXPECT_EQ(cls->proxyFlags(), 0);
        EXPECT_EQ(cls->dwgVersion(), 0);
        EXPECT_EQ(cls->constructor(), nullptr);
        EXPECT_STREQ(cls->dxfName(), L"");
        EXPECT_STREQ(cls->appName(), L"");
    }
    EXPECT_TRUE(zcrxServiceIsRegistered(kTqObjectsService));
}

TEST_F(Registration, TheClassesRegisterInTheTablesOrder) {
    const std::vector<std::wstring> names = zcrxClassNames();
    auto at = [&](const wchar_t* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // A missing name would get the list's size as its position. Proving the last class present is
    // enough, because each of the others must then stand before it and so be in the list too.
    ASSERT_LT(at(L"TqDbCurve"), static_cast<long>(names.size()));
    EXPECT_LT(at(L"TqGiWorldDraw"), at(L"TqDbEntity"));
    EXPECT_LT(at(L"TqDbEntity"), at(L"TqDbCurve"));
}

TEST_F(Registration, ASecondInitialisationRegistersNothingAndDoesNotAbort) {
    const std::vector<std::wstring> before = zcrxClassNames();
    // The manager and the service are kept as pointers, so the later comparison fails if the
    // second run replaces either with a new object.
    TqObSettingsManager* manager = tqobApplication()->m_pSettingsManager;
    ZcRxObject* service = zcrxServiceDictionary()->at(kTqObjectsService);
    // Entries from earlier work would otherwise make the empty-log check meaningless.
    zrx::clearAbortLog();
    EXPECT_EQ(tqobApplication()->OnkInitAppMsg(), ZcRx::kRetOK);
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_EQ(tqobApplication()->m_pSettingsManager, manager);
    EXPECT_EQ(zcrxServiceDictionary()->at(kTqObjectsService), service);
}

TEST_F(Registration, AForeignClassUnderTheNameAborts) {
    // Unloading frees the name TqDbCurve, so that a class with another parent, AcDbEntity instead
    // of AcDbCurve, can take it.
    ASSERT_TRUE(zcrxUnloadModule(L"TqObjects23.zrx"));
    ZcRxClass* foreign = newZcRxClass(L"TqDbCurve", L"AcDbEntity");
    zrx::clearAbortLog();
    TqDbCurve::rxInit();
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], L"Class mismatch");
    // The foreign class is removed and the static descriptor cleared, so that neither a wrong
    // entry under the name nor a pointer to the deleted class reaches a later load.
    deleteZcRxClass(foreign);
    TqDbCurve::gpDesc = nullptr;
}

TEST_F(Registration, UnloadingRemovesTheClassesAndTheService) {
    ASSERT_TRUE(zcrxUnloadModule(L"TqObjects23.zrx"));
    for (const wchar_t* name : {L"TqGiWorldDraw", L"TqDbEntity", L"TqDbCurve"})
        EXPECT_EQ(zcrxFindZcRxClass(name), nullptr) << name;
    EXPECT_FALSE(zcrxServiceIsRegistered(kTqObjectsService));
    // The application object outlives the unload, but its manager pointer is reset, so code
    // reaching it through the application must expect null.
    EXPECT_EQ(tqobApplication()->m_pSettingsManager, nullptr);
    // Loaded again, the module registers afresh.
    ASSERT_TRUE(zcrxLoadModule(L"TqObjects23.zrx", false));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbEntity"), nullptr);
    EXPECT_TRUE(zcrxServiceIsRegistered(kTqObjectsService));
}

TEST_F(Registration, TheUtilityModuleScalesByTheDrawingsSettingsUntilUnload) {
    // The scale is set through this module and read through the utility module, which shows that
    // the two are connected: 2.5 * 500 = 1250.
    tqobSettingsDrawing(db())->setOutputScale(500);
    EXPECT_EQ(tqutGetTxtHeightKoef(db()), 500.0);
    EXPECT_EQ(tqutCalculateTxtHeightToDrw(2.5, db()), 1250.0);
    ASSERT_TRUE(zcrxUnloadModule(L"TqObjects23.zrx"));
    // The callback stays installed but finds no manager.
    EXPECT_EQ(tqutGetTxtHeightKoef(db()), 1.0);
    // A drawing's settings can be had only while the module is loaded; afterwards the lookup gives
    // null, though the drawing is still open.
    EXPECT_EQ(tqobSettingsDrawing(db()), nullptr);
}

using MatchProp = LoadedObjects;

TEST_F(MatchProp, TheFlagsChooseTheCommonPropertiesAndVisibilityAlwaysFollows) {
    const ZcDbObjectId layer = addLayer(db(), L"Оси");
    struct Case {
        unsigned flag;
        bool colour, layer, linetype, scale;
    };
    // Bit 1 stands for colour, 2 for layer, 4 for linetype and 16 for linetype scale. Bit 8 copies
    // none of these four, and the last row sets all four bits at once, 1 + 2 + 4 + 16 = 23.
    const Case cases[] = {
        {0, false, false, false, false},          {1, true, false, false, false},
        {2, false, true, false, false},           {4, false, false, true, false},
        {16, false, false, false, true},          {8, false, false, false, false},
        {1 | 2 | 4 | 16, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Neither line is added to the drawing. The database defaults tie them to it, so that its
        // layer and linetype ids can be assigned.
        ZcDbLine source, target;
        source.setDatabaseDefaults(db());
        target.setDatabaseDefaults(db());
        source.setColorIndex(3);
        source.setLayer(layer);
        source.setLinetype(db()->continuousLinetype());
        source.setLinetypeScale(2.5);
        // New entities are visible, so an invisible target can only come from the copy, and the
        // check below expects it even for flag 0.
        source.setVisibility(ZcDb::kInvisible);
        // The target's own values are noted before the copy, because a property whose bit is not
        // set must still have them afterwards.
        const auto colour = target.colorIndex();
        const ZcDbObjectId targetLayer = target.layerId(), targetLinetype = target.linetypeId();
        const double scale = target.linetypeScale();

        tqobApplication()->m_matchProp.copyProperties(&source, &target, c.flag);
        EXPECT_EQ(target.colorIndex(), c.colour ? 3 : colour) << c.flag;
        EXPECT_EQ(target.layerId(), c.layer ? layer : targetLayer) << c.flag;
        EXPECT_EQ(target.linetypeId(), c.linetype ? db()->continuousLinetype() : targetLinetype)
            << c.flag;
        EXPECT_EQ(target.linetypeScale(), c.scale ? 2.5 : scale) << c.flag;
        EXPECT_EQ(target.visibility(), ZcDb::kInvisible) << c.flag;
    }
}

}  // namespace

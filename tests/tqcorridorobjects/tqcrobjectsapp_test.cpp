/*
 * Checks what the corridor module leaves in the running host: its classes, its service entry and
 * the bounds function it hands to the sections application. The in-process tests ask the
 * registries directly, while the host tests run commands and search the printed transcript. One
 * table of expected class rows serves the registration, unload and command listing tests, so a
 * changed class needs a change in one place here. The unload test closes the documents before it
 * takes the module out and loads it again before it ends.
 */
#include "tqcorridorobjects/tqcrobjectsapp.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "crtesting.h"
#include "host/hostsession.h"
#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

struct CorridorApp : tqcrtest::LoadedCorridor {};

TEST_F(CorridorApp, TheApplicationNamesItselfAndTheThreeModulesItNeeds) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqCorridorObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // The array belongs to the application and is filled afresh by the next call. The stray entry
    // makes it longer than the real list, and the second call has to return the same pointer with
    // exactly three names, so a caller's additions do not survive.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 3);
    EXPECT_EQ(again->GetAt(0), CString(L"TqSectionObjects"));
    EXPECT_EQ(again->GetAt(1), CString(L"TqSurfaceObjects"));
    EXPECT_EQ(again->GetAt(2), CString(L"TqNetworkObjects"));
    // Loading the module brought the classes of those below it.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbCrossSection"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbRedPoint"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbNet"), nullptr);
}

// One expected registration. The texts are compared exactly, so differences in letter case between
// the rows count: the shape style keeps a mixed-case DXF name where the other rows have capitals.
struct CorridorClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    // 0 for the style, label set and settings classes, 3071 for the subassembly, assembly,
    // section, surface description and corridor data classes.
    int proxyFlags;
    const wchar_t* dxfName;
    // Blanks and tabs count as well. The settings row has no blank before its bars, and the
    // corridor data row has single tabs where the others have runs of six.
    const wchar_t* appName;
};

// The module's classes in registration order, each application text written
// out whole.
const CorridorClassRow kCorridorClassRows[] = {
    {L"TqDbCorridorAssemblyStyle", L"TqDbObjectStyle", 0, L"TQDBCORRIDORASSEMBLYSTYLE",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль конструкции\t\t\t\t\t\t |Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorPointStyle", L"TqDbObjectStyle", 0, L"TQDBCORRIDORPOINTSTYLE",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль точки\t\t\t\t\t\t |Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorLinkStyle", L"TqDbObjectStyle", 0, L"TQDBCORRIDORLINKSTYLE",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль звена\t\t\t\t\t\t |Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorShapeStyle", L"TqDbObjectStyle", 0, L"TqDbCorridorShapeStyle",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль фигуры\t\t\t\t\t\t |Company:       "
     L"   ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorCodeStyleSet", L"TqDbLabelSet", 0, L"TQDBCORRIDORCODESTYLESET",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Набор стилей кодов\t\t\t\t\t\t |Company: "
     L"         ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorSlopeStyle", L"TqDbObjectStyle", 0, L"TQDBCORRIDORSLOPESTYLE",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль откоса коридора \t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorSurfaceDescStyle", L"TqDbObjectStyle", 0, L"TQDBCORRIDORSURFACEDESCSTYLE",
     L"\"TqCorridorObjects\t\t\t\t\t\t |Product Desc:     Стиль описания поверхности коридора "
     L"\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsCorridor", L"TqDbSettings", 0, L"TQDBSETTINGSCORRIDOR",
     L"\"TqCorridorObjects\t\t\t\t\t\t|Product Desc:     Установки коридора \t\t\t\t\t\t|Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSubassembly", L"TqDbStyleEntity", 3071, L"TQDBSUBASSEMBLY",
     L"\"TqCrObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbSubassembly\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbAssembly", L"TqDbStyleEntity", 3071, L"TQDBASSEMBLY",
     L"\"TqCrObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbAssembly\t\t\t\t\t\t |Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbRedSection", L"TqDbStyleEntity", 3071, L"TQDBREDSECTION",
     L"\"TqCrObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbRedSection\t\t\t\t\t\t |Company: "
     L"         ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorSurfaceDesc", L"TqDbStyleObject", 3071, L"TQDBCORRIDORSURFACEDESC",
     L"\"TqCrObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbCorridorSurfaceDesc\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorData", L"TqDbStyleEntity", 3071, L"TQDBCORRIDORDATA",
     L"\"TqCrObjects\t|Product Desc:     Object of TqDbCorridorData\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
};

// Row i has to match the module's own i-th name, and the same names have to appear in the host's
// list in rising positions. Other classes may stand between them, so a class inserted or moved in
// the module needs its row at the same index.
TEST_F(CorridorApp, EveryClassRegistersInItsPlaceWithItsRowToTheByte) {
    ASSERT_EQ(tqcrRegisteredClassCount(), static_cast<int>(std::size(kCorridorClassRows)));
    // One past the end and one before the start: with n classes, the indexes n and -1 both give
    // null instead of a name.
    EXPECT_EQ(tqcrRegisteredClassName(tqcrRegisteredClassCount()), nullptr);
    EXPECT_EQ(tqcrRegisteredClassName(-1), nullptr);
    const std::vector<std::wstring> hostOrder = zcrxClassNames();
    // Starts below the first valid position, so a class at position 0 still passes the first
    // comparison.
    long previousAt = -1;
    for (int i = 0; i < tqcrRegisteredClassCount(); ++i) {
        const CorridorClassRow& row = kCorridorClassRows[i];
        EXPECT_STREQ(tqcrRegisteredClassName(i), row.name) << i;
        // A missing name makes the search stop at the end, which gives a position equal to the
        // list's size. The check below catches that before the value is used for the order.
        const long at = static_cast<long>(std::find(hostOrder.begin(), hostOrder.end(), row.name) -
                                          hostOrder.begin());
        ASSERT_LT(at, static_cast<long>(hostOrder.size())) << row.name;
        EXPECT_GT(at, previousAt) << row.name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->parentName(), row.parent) << row.name;
        // The parent's name is only text. The pointer has to be resolved too, and to the very
        // class object that the registry finds under that name.
        ASSERT_NE(cls->myParent(), nullptr) << row.name;
        EXPECT_EQ(cls->myParent(), zcrxFindZcRxClass(row.parent)) << row.name;
        EXPECT_EQ(cls->proxyFlags(), row.proxyFlags) << row.name;
        EXPECT_STREQ(cls->dxfName(), row.dxfName) << row.name;
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.appName)) << row.name;
        EXPECT_EQ(cls->dwgVersion(), 33) << row.name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << row.name;
    }
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
}

TEST_F(CorridorApp, UnloadingRemovesExactlyTheClassesTheServiceAndTheBoundsFunction) {
    TqScObjectsApp* sections = tqscGetApplication();
    ASSERT_NE(sections, nullptr);
    // Proves that the pointer was set to begin with, since otherwise finding it null after the
    // unload would show nothing.
    EXPECT_NE(sections->redSectionBoundFunc, nullptr);
    const std::vector<std::wstring> before = zcrxClassNames();
    // The module is taken out with no document open, and the rest of the test asks the registries
    // alone and touches no drawing.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqCorridorObjects23.zrx"));
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
    std::vector<std::wstring> expected;
    // Keeps the order of the earlier list and drops the module's own rows. The comparison
    // therefore fails if a class of the module stays behind, if a class of another module
    // disappears, or if the remaining ones change places.
    for (const std::wstring& name : before)
        if (std::none_of(std::begin(kCorridorClassRows), std::end(kCorridorClassRows),
                         [&](const CorridorClassRow& row) { return name == row.name; }))
            expected.push_back(name);
    EXPECT_EQ(zcrxClassNames(), expected);
    // The sections module stays and calls nothing of the module any more.
    ASSERT_EQ(tqscGetApplication(), sections);
    // A pointer left here would lead into the code of a module that is no longer loaded.
    EXPECT_EQ(sections->redSectionBoundFunc, nullptr);
    // A second load has to restore the service, the function and the classes, so leftovers of the
    // first load must not stand in its way.
    ASSERT_TRUE(zcrxLoadModule(L"TqCorridorObjects23.zrx", false));
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
    EXPECT_NE(sections->redSectionBoundFunc, nullptr);
    for (const CorridorClassRow& row : kCorridorClassRows)
        EXPECT_NE(zcrxFindZcRxClass(row.name), nullptr) << row.name;
}

TEST_F(CorridorApp, TheBoundsFunctionAnswersOnlyForADesignSection) {
    TqScObjectsApp::SectionBoundFunc bounds = tqscGetApplication()->redSectionBoundFunc;
    ASSERT_NE(bounds, nullptr);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbRedSection());
    // The four points start from one marker value. An untouched point can be told from a written
    // one, and the comparison with getBoundaries holds even for a point that it leaves alone.
    ZcGePoint2d first(-7.0, -7.0), second(-7.0, -7.0);
    ZcGePoint2d expectedFirst(-7.0, -7.0), expectedSecond(-7.0, -7.0);
    {
        // The block closes the section before its id goes to the bounds function, which then meets
        // the object in no open state.
        ZcDbObjectPointer<TqDbRedSection> open(section, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        open->getBoundaries(expectedFirst, expectedSecond);
    }
    EXPECT_EQ(bounds(section, first, second), 1);
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, expectedSecond);
    // Anything else, or nothing, leaves the points as they were.
    const ZcDbObjectId assembly = tqtest::addToModelSpace(db(), new TqDbAssembly());
    // The successful call has overwritten the markers, so they are set again before the two calls
    // that must not write.
    first = second = ZcGePoint2d(-7.0, -7.0);
    EXPECT_EQ(bounds(assembly, first, second), 0);
    EXPECT_EQ(bounds(ZcDbObjectId(), first, second), 0);
    EXPECT_EQ(first, ZcGePoint2d(-7.0, -7.0));
    EXPECT_EQ(second, ZcGePoint2d(-7.0, -7.0));
}

// Works on text: a script of commands goes in, and each test searches the output of one command in
// the transcript.
struct HostCorridorModule : dozuvtest::HostSessionTest {};

// Positions in the printed list stand for the load order. The styles module is looked for as well,
// although the application does not name it among its own three dependencies.
TEST_F(HostCorridorModule, LoadingTheModuleLoadsItsThreeDependenciesFirst) {
    const std::wstring t = transcriptOf("LOAD TqCorridorObjects23.zrx\nMODULES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t corridor = modules.find(L"TqCorridorObjects23.zrx");
    // Has to stop the test here: npos is the largest value of its type, so with the corridor
    // module missing every later "less than" check would pass.
    ASSERT_NE(corridor, std::wstring::npos) << dozuv::toUtf8(modules);
    for (const wchar_t* below : {L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx",
                                 L"TqNetworkObjects23.zrx", L"TqStyles23.zrx"}) {
        const std::size_t at = modules.find(below);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(below) << dozuv::toUtf8(modules);
        EXPECT_LT(at, corridor) << dozuv::toUtf8(below);
    }
}

// Checks presence in the printed text and nothing about order or parents, which the registration
// test compares in process.
TEST_F(HostCorridorModule, TheClassesCommandListsTheModulesClasses) {
    const std::wstring t = transcriptOf("LOAD TqCorridorObjects23.zrx\nCLASSES\n");
    const std::wstring classes = outputOf(t, L"CLASSES");
    for (const CorridorClassRow& row : kCorridorClassRows)
        EXPECT_NE(classes.find(row.name), std::wstring::npos)
            << dozuv::toUtf8(row.name) << dozuv::toUtf8(classes);
}

}  // namespace

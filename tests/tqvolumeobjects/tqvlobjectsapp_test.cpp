/*
 * Tests of the module's application object and of what loading it brings to the host. The first
 * group asks the application and the class registry directly: names, dependencies, class rows, the
 * service, and the state after an unload and a reload. The second group runs host commands as a
 * script and searches the printed text. Both compare with one table of expected classes, so a
 * class added to the module needs a row there.
 */
#include "tqvolumeobjects/tqvlobjectsapp.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqvlfunctions.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "vltesting.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

struct VolumesApp : tqvltest::LoadedVolumes {};

TEST_F(VolumesApp, TheApplicationNamesItselfAndTheCorridorsModuleItNeeds) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqVolumeObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // The stray entry shows that the list is refilled on each call. Both calls return the same
    // array, so whatever a caller adds to it is gone after the next call.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 1);
    EXPECT_EQ(again->GetAt(0), CString(L"TqCorridorObjects"));
    // Loading the module brought the corridors module's classes.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbRedSection"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbCorridorShapeStyle"), nullptr);
    // The exported functions reach the managers the application holds.
    EXPECT_EQ(tqvlStyleManager(), app()->styleManager());
    EXPECT_EQ(tqvlObjectManager(), app()->objectManager());
    EXPECT_NE(app()->reactor(), nullptr);
}

TEST_F(VolumesApp, TheDefaultNamesAreTheModulesOwn) {
    EXPECT_EQ(TqVl::g_strNewMaterialSet, CString(L"Новый список материалов"));
    EXPECT_EQ(TqVl::g_strNewMaterial, CString(L"Новый материал"));
    EXPECT_EQ(TqVl::g_strAdditionalGroup, CString(L"Дополнительная группа"));
    EXPECT_EQ(TqVl::g_strNewSurface, CString(L"Новая поверхность"));
}

// What one class must show in the registry. The fields are compared one by one with the class
// descriptor, and the names serve the unload test and the host test as well.
struct VolumeClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    int proxyFlags;
    const wchar_t* dxfName;
    const wchar_t* appName;
};

// The module's classes in registration order, each application text written
// out whole: the module, six tabs, " |Product Desc:", five blanks, the
// description, six tabs, " |Company:", ten blanks, the maker, six tabs,
// " |WEB Address:", six blanks, the address.
const VolumeClassRow kVolumeClassRows[] = {
    {L"TqDbVolumeComputeMaterials", L"TqDbStyleObject", 3071, L"TQDBCOMPUTEMATERIALS",
     L"\"TqVolumeObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbComputeMaterials\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbVolumeMaterialSection", L"TqDbStyleEntity", 3071, L"TQDBMATERIALSECTION",
     L"\"TqVolumeObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbMaterialSection\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbVolumeMaterialSet", L"TqDbStyleObject", 0, L"TQDBVOLUMECRITERIASET",
     L"\"TqVolumeObjects\t\t\t\t\t\t |Product Desc:     Набор стилей кодов\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
};

TEST_F(VolumesApp, EveryClassRegistersInItsPlaceWithItsRowToTheByte) {
    // Ties the module's count to the table, which also keeps the index into the rows within range
    // in the loop below.
    ASSERT_EQ(tqvlRegisteredClassCount(), static_cast<int>(std::size(kVolumeClassRows)));
    // The valid indexes run from 0 to the count less one. One past the end and -1 both give null.
    EXPECT_EQ(tqvlRegisteredClassName(tqvlRegisteredClassCount()), nullptr);
    EXPECT_EQ(tqvlRegisteredClassName(-1), nullptr);
    const std::vector<std::wstring> hostOrder = zcrxClassNames();
    // Starts below any index, so the first class may stand at 0 in the host's list. Other classes
    // may lie between the module's own; only the rising order matters.
    long previousAt = -1;
    for (int i = 0; i < tqvlRegisteredClassCount(); ++i) {
        const VolumeClassRow& row = kVolumeClassRows[i];
        EXPECT_STREQ(tqvlRegisteredClassName(i), row.name) << i;
        const long at = static_cast<long>(std::find(hostOrder.begin(), hostOrder.end(), row.name) -
                                          hostOrder.begin());
        // A name that is not found gives the size of the list as its position, so this is the
        // check that the class is registered at all.
        ASSERT_LT(at, static_cast<long>(hostOrder.size())) << row.name;
        EXPECT_GT(at, previousAt) << row.name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->parentName(), row.parent) << row.name;
        // The parent's name is only text. The pointer shows that the class was really linked to
        // its parent, which must therefore be registered as well.
        ASSERT_NE(cls->myParent(), nullptr) << row.name;
        EXPECT_EQ(cls->myParent(), zcrxFindZcRxClass(row.parent)) << row.name;
        EXPECT_EQ(cls->proxyFlags(), row.proxyFlags) << row.name;
        EXPECT_STREQ(cls->dxfName(), row.dxfName) << row.name;
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.appName)) << row.name;
        EXPECT_EQ(cls->dwgVersion(), 33) << row.name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << row.name;
    }
    // Each class is made by name as itself.
    for (const VolumeClassRow& row : kVolumeClassRows) {
        ZcRxObject* made = zcrxFindZcRxClass(row.name)->create();
        ASSERT_NE(made, nullptr) << row.name;
        // Compares the exact class: an object of a base or derived class would fail here.
        EXPECT_EQ(made->isA(), zcrxFindZcRxClass(row.name)) << row.name;
        // The object was never added to a drawing, so it belongs to the test.
        delete made;
    }
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqVolumeObjectsService"));
}

TEST_F(VolumesApp, UnloadingRemovesExactlyTheClassesAndTheServiceAndLoadingBringsThemBack) {
    const std::vector<std::wstring> before = zcrxClassNames();
    // The drawings go first, so that no open drawing still holds objects of the classes about to
    // be removed.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqVolumeObjects23.zrx"));
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqVolumeObjectsService"));
    // The earlier list without the module's rows, in the same order. Comparing whole lists catches
    // a class left behind, one removed too many and a change of order alike.
    std::vector<std::wstring> expected;
    for (const std::wstring& name : before)
        if (std::none_of(std::begin(kVolumeClassRows), std::end(kVolumeClassRows),
                         [&](const VolumeClassRow& row) { return name == row.name; }))
            expected.push_back(name);
    EXPECT_EQ(zcrxClassNames(), expected);
    // The corridors module stays.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbRedSection"), nullptr);
    ASSERT_TRUE(zcrxLoadModule(L"TqVolumeObjects23.zrx", false));
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqVolumeObjectsService"));
    // After the reload only the presence of the classes is checked, not their place in the host's
    // list.
    for (const VolumeClassRow& row : kVolumeClassRows)
        EXPECT_NE(zcrxFindZcRxClass(row.name), nullptr) << row.name;
}

struct HostVolumesModule : dozuvtest::HostSessionTest {};

TEST_F(HostVolumesModule, LoadingTheModuleLoadsTheCorridorsModuleFirst) {
    // The script loads the module and then prints the module list. Only the part printed by
    // MODULES is searched, so names mentioned during the load do not count.
    const std::wstring t = transcriptOf("LOAD TqVolumeObjects23.zrx\nMODULES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t volumes = modules.find(L"TqVolumeObjects23.zrx");
    ASSERT_NE(volumes, std::wstring::npos) << dozuv::toUtf8(modules);
    for (const wchar_t* below :
         {L"TqCorridorObjects23.zrx", L"TqSectionObjects23.zrx", L"TqStyles23.zrx"}) {
        const std::size_t at = modules.find(below);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(below) << dozuv::toUtf8(modules);
        // A smaller offset in the text means an earlier place in the list. The test thus relies on
        // MODULES printing the modules in the order they were loaded.
        EXPECT_LT(at, volumes) << dozuv::toUtf8(below);
    }
}

TEST_F(HostVolumesModule, TheClassesCommandListsTheModulesClasses) {
    const std::wstring t = transcriptOf("LOAD TqVolumeObjects23.zrx\nCLASSES\n");
    const std::wstring classes = outputOf(t, L"CLASSES");
    // The module's load brought the corridors module and those below it:
    // their classes count as its own too.
    const std::size_t own = classes.find(L"TqVolumeObjects23.zrx: ");
    ASSERT_NE(own, std::wstring::npos) << dozuv::toUtf8(classes);
    // The search begins at that heading, so a class printed only under an earlier module fails. It
    // runs to the end of the output and does not stop at the next heading.
    for (const VolumeClassRow& row : kVolumeClassRows)
        EXPECT_NE(classes.find(row.name, own), std::wstring::npos)
            << dozuv::toUtf8(row.name) << dozuv::toUtf8(classes);
}

}  // namespace

// Every class the objects and style modules register, pinned as the host
// keeps it: registration order, parent, DWG and maintenance version, proxy
// flags, DXF name and application text (tabs and blanks included). A drawing
// written by one build must read in another, and a proxy must show the same
// text, so none of this may drift when the registration code moves.
#include <algorithm>
#include <string>
#include <vector>

#include "tqstylestesting.h"
#include "zrx/rx.h"

namespace {

// One row of the expected registration. The strings are literals with static storage, so a row
// owns nothing and nothing has to be freed. The test walks the rows from top to bottom, so the
// position of a row is itself an expected value.
struct PinnedClass {
    const wchar_t* name;
    // Either a class of the host, as in AcDbEntity, or a class from an earlier row. A parent
    // defined here stands above its children, since registration follows the same order.
    const wchar_t* parent;
    // In the table the first two numbers are either 33 and 55 or both zero. The flags vary
    // separately: 3071 for most drawable and stored classes, 1 for helpers such as TqDbTreeNode,
    // and 0 for TqDbLabel although it has a version.
    int dwgVersion, maintenanceVersion, proxyFlags;
    // Not derivable from the class name, so it has to be copied and not computed: TqDbSettingsBase
    // is filed as TQDBSETTINGSGENERAL, and TqDbStorage keeps its mixed case.
    const wchar_t* dxfName;
    // Includes the double quotes at both ends, which are part of the registered text and not of
    // the C++ literal.
    const wchar_t* appName;
};

// Adjacent literals are joined by the compiler, so a text may be split anywhere, but the blanks on
// both sides of a split count. For TqDbLeader seven blanks end one piece and three begin the next,
// which makes the ten blanks after "Company:". The separators differ from row to row (one tab, six
// tabs, tabs with a blank, plain blanks), so a row can't be copied from its neighbour. The
// Cyrillic letters stand in the source unescaped: saving the file in another encoding changes the
// expected text.
const PinnedClass kPinnedClasses[] = {
    {L"TqGiWorldDraw", L"AcGiWorldDraw", 0, 0, 0, L"", L""},
    {L"TqDbEntity", L"AcDbEntity", 0, 0, 0, L"", L""},
    {L"TqDbCurve", L"AcDbCurve", 0, 0, 0, L"", L""},
    {L"TqDbPoint", L"TqDbEntity", 33, 55, 3071, L"TQDBPOINT",
     L"\"TqObjects\t|Product Desc:     Object of TqDbPoint\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDb3dPolyline", L"TqDbCurve", 33, 55, 3071, L"TQDB3DPOLYLINE",
     L"\"TqObjects\t|Product Desc:     Class for 3D polylines with arc\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbLeader", L"TqDbEntity", 33, 55, 3071, L"TQDBLEADER",
     L"\"TqObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbLeader\t\t\t\t\t\t |Company:       "
     L"   ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbLine", L"TqDbCurve", 33, 55, 3071, L"TQDBLINE",
     L"\"TqObjects\t\t\t\t\t\t|Product Desc:     Базовый примитив - Тангенс\t\t\t\t\t\t|Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbArc", L"TqDbCurve", 33, 55, 3071, L"TQDBARC",
     L"\"TqObjects\t|Product Desc:     Базовый примитив - Кривая\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbSpiral", L"TqDbCurve", 33, 55, 3071, L"TQDBSPIRAL",
     L"\"TqObjects\t\t\t\t\t\t|Product Desc:     Базовый примитив - Спираль\t\t\t\t\t\t|Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbBreak", L"TqDbEntity", 33, 55, 3071, L"TQDBBREAK",
     L"\"TqObjects\t\t\t\t\t\t|Product Desc:     Железнодорожный излом\t\t\t\t\t\t|Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSwitch", L"TqDbEntity", 33, 55, 3071, L"TQDBSWITCH",
     L"\"TqObjects\t\t\t\t\t\t |Product Desc:     Железнодорожная стрелка\t\t\t\t\t\t |Company:    "
     L"      ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbEntities", L"AcDbEntity", 33, 55, 3071, L"TQDBENTITIES",
     L"\"TqObjects\t\t\t\t\t\t|Product Desc:     Object of TqDbEntities\t\t\t\t\t\t|Company:       "
     L"   ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbPolyline", L"TqDbCurve", 33, 55, 3071, L"TQDBPOLYLINE",
     L"\"TqObjects\t\t\t\t\t\t |Product Desc:     Class for TqDbPolyline\t\t\t\t\t\t |Company:     "
     L"     ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbStyleCopyHelper", L"AcDbObject", 33, 55, 1, L"TQDBSTYLECOPYHELPER",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Помощник копирования стилей\t\t\t\t\t\t|Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbStyleObject", L"AcDbObject", 0, 0, 0, L"", L""},
    {L"TqDbStyleEntity", L"TqDbEntity", 0, 0, 0, L"", L""},
    {L"TqDbStyleCurve", L"TqDbCurve", 0, 0, 0, L"", L""},
    {L"TqDbBaseView", L"TqDbStyleEntity", 0, 0, 0, L"", L""},
    {L"TqDbLabeling", L"TqDbEntity", 33, 55, 3071, L"TQDBLABELING",
     L"\"TqStyles                        |Product Desc:     Подписывание. Базовый класс            "
     L"            |Company:          Velmora                        |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbLabel", L"TqDbLabeling", 33, 55, 0, L"TQDBLABEL",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Базовый класс подписи\t\t\t\t\t\t|Company:         "
     L" Velmora\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettings", L"AcDbObject", 33, 55, 3071, L"TQDBSETTINGS",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Хранилище установок\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsBase", L"TqDbSettings", 33, 55, 3071, L"TQDBSETTINGSGENERAL",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Хранилище главных установок \t\t\t\t\t\t|Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbStorageMap", L"AcDbObject", 33, 55, 3071, L"TQDBSTORAGEMAP",
     L"\"TqStyles\t|Product Desc:     Хранилище ID объектов\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbTreeNode", L"AcDbObject", 33, 55, 1, L"TQDBTREENODE",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Узел дерева\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbObjectStyle", L"TqDbStyleObject", 0, 0, 0, L"", L""},
    {L"TqDbStationDataSet", L"TqDbStyleObject", 33, 55, 3071, L"TQDBSTATIONDATASET",
     L"\"TqStyles\t|ProductDesc:     Набор пикетажных данных\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbMarkerStyle", L"TqDbObjectStyle", 33, 55, 0, L"TqDbMarkerStyle",
     L"\"TqCorridorObjects\t\t\t\t\t\t|Product Desc:     Стиль маркера\t\t\t\t\t\t|Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbStorage", L"TqDbStyleObject", 33, 55, 3071, L"TqDbStorage",
     L"\"TqStyles\t|ProductDesc:     Базовое хранилище значений\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbSemanticPropertyGroup", L"TqDbStyleObject", 33, 55, 3071, L"TQDBSEMANTICPROPERTYSET",
     L"\"TqStyles\t|ProductDesc:     Группа свойств\t|Company:          ТАРВИНА\t|WEB Address:     "
     L" www.tarvina.ru\""},
    {L"TqDbDataPropertySet", L"TqDbStyleObject", 33, 55, 3071, L"TQDBDATAPROPERTYSET",
     L"\"TqStyles\t|ProductDesc:     Набор свойств\t|Company:          ТАРВИНА\t|WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbDataStorage", L"TqDbStorage", 33, 55, 3071, L"TQDBDATASTORAGE",
     L"\"TqStyles\t|ProductDesc:     Хранилище значений свойств\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbSemanticStorage", L"TqDbStorage", 33, 55, 3071, L"TQDBSEMANTICSTORAGE",
     L"\"TqStyles\t|ProductDesc:     Хранилище значений семантики\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbExpressionStorage", L"TqDbStyleObject", 33, 55, 1, L"TQSDBEXPRESSIONSTORAGE",
     L"\"TqStyles    |Product Desc:     Класс для хранения выражений    |Company:          Velmora "
     L"   |WEB Address:      www.tarvina.ru\""},
    {L"TqDbQuantityDataRegistry", L"TqDbStyleObject", 33, 55, 3071, L"TQDBQUANTITYDATAREGISTRY",
     L"\"TqStyles\t|ProductDesc:     Реестр описания материалов\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbQuantityDataGroup", L"TqDbStyleObject", 33, 55, 3071, L"TQDBQUANTITYDATAGROUP",
     L"\"TqStyles\t|ProductDesc:     Группа материалов\t|Company:          ТАРВИНА\t|WEB Address:  "
     L"    www.tarvina.ru\""},
    {L"TqDbQuantityStorage", L"TqDbStorage", 33, 55, 3071, L"TQDBQUANTITYSTORAGE",
     L"\"TqStyles\t|ProductDesc:     Хранилище значений объмов работ\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbLabelStyle", L"TqDbStyleObject", 33, 55, 3071, L"TQDBLABELSTYLE",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Стиль подписей\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbLabelSet", L"TqDbStyleObject", 33, 55, 3071, L"TQDBLABELSET",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Набор подписей\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableStyle", L"TqDbStyleObject", 33, 55, 3071, L"TQDBTABLESTYLE",
     L"\"TqStyles\t\t|Product Desc:     Стиль ведомости\t\t|Company:          ТАРВИНА\t\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbTableDataSource", L"TqDbStyleObject", 33, 55, 3071, L"TQDBTABLEDATASOURCE",
     L"\"TqStyles    |Product Desc:     Базовый класс описания набора источников данных ведомости  "
     L"  |Company:          Velmora    |WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableData", L"TqDbStyleEntity", 33, 55, 3071, L"TQDBTABLEDATA",
     L"\"TqStyles    |Product Desc:     Базовый класс описания ведомости    |Company:          "
     L"Velmora    |WEB Address:      www.tarvina.ru\""},
};

// Looks up each row by name and compares it field by field. The lookups that later lines
// dereference are ASSERTs and end the test at once; the field checks are EXPECTs, so one run
// reports each field that has drifted, with the class name beside it.
TEST(RegisteredClasses, EveryClassOfTheObjectsAndStyleModulesKeepsItsRegistration) {
    tqstylestest::registerClasses();
    // Taken after registration, because the vector is a copy of the names and would not grow with
    // later registrations.
    const std::vector<std::wstring> names = zcrxClassNames();
    // Starts below the first valid index, so that a class registered at index 0 still passes the
    // strict comparison.
    long previous = -1;
    for (const PinnedClass& pinned : kPinnedClasses) {
        // The search by name does not depend on the order, which is checked separately below. A
        // class that has moved is therefore still found, and its other fields are still compared.
        const ZcRxClass* cls = zcrxFindZcRxClass(pinned.name);
        ASSERT_NE(cls, nullptr) << pinned.name;
        // std::find compares whole strings, not pointers, and the difference of the iterators is
        // the position in registration order.
        const long at = std::find(names.begin(), names.end(), pinned.name) - names.begin();
        // Only the relative order counts: positions 40, 41 and 45 pass, so other classes may be
        // registered in between. With 40, 45 and 41 the third row fails.
        EXPECT_GT(at, previous) << pinned.name << " registers in its place";
        // Updated even after a failed comparison, so that one swap gives one report. If two
        // neighbours sit at 41 and 40, the second fails, and the next row at 42 is compared with
        // 40 and passes.
        previous = at;
        EXPECT_STREQ(cls->parentName(), pinned.parent) << pinned.name;
        // The name above is only text. This asks in addition that the class is linked to a parent
        // descriptor, which a matching name alone would not show.
        ASSERT_NE(cls->myParent(), nullptr) << pinned.name;
        EXPECT_EQ(cls->dwgVersion(), pinned.dwgVersion) << pinned.name;
        EXPECT_EQ(cls->maintenanceVersion(), pinned.maintenanceVersion) << pinned.name;
        EXPECT_EQ(cls->proxyFlags(), pinned.proxyFlags) << pinned.name;
        // Compared character by character with case counted, so TqDbMarkerStyle registered in
        // capitals would fail here.
        EXPECT_STREQ(cls->dxfName(), pinned.dxfName) << pinned.name;
        // Compared as whole strings, so a single tab turned into a blank, or one blank more at the
        // end of a field, is a difference.
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(pinned.appName)) << pinned.name;
        // A class with a DXF name is made by name; a base is not.
        EXPECT_EQ(cls->constructor() != nullptr, *pinned.dxfName != L'\0') << pinned.name;
    }
}

}  // namespace

// The corridor settings and styles as the host keeps them once registered:
// order, parent, proxy flags, DXF name and application text. Drawings
// written by one build are read by another and a proxy shows the same text,
// so none of this may drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crtesting.h"
#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "zrx/rx.h"

namespace {

struct CorridorStyleClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
    const wchar_t* description;
    const wchar_t* tabs;
};

// In the order of registration; the tab run of each class (six tabs and a
// blank, or six tabs alone) separates the parts of its application text.
const CorridorStyleClassRow kCorridorStyleClassRows[] = {
    {L"TqDbCorridorAssemblyStyle", L"TqDbObjectStyle", L"TQDBCORRIDORASSEMBLYSTYLE",
     L"Стиль конструкции", L"\t\t\t\t\t\t "},
    {L"TqDbCorridorPointStyle", L"TqDbObjectStyle", L"TQDBCORRIDORPOINTSTYLE", L"Стиль точки",
     L"\t\t\t\t\t\t "},
    {L"TqDbCorridorLinkStyle", L"TqDbObjectStyle", L"TQDBCORRIDORLINKSTYLE", L"Стиль звена",
     L"\t\t\t\t\t\t "},
    // The one DXF name of the module kept in the class name's own case.
    {L"TqDbCorridorShapeStyle", L"TqDbObjectStyle", L"TqDbCorridorShapeStyle", L"Стиль фигуры",
     L"\t\t\t\t\t\t "},
    {L"TqDbCorridorCodeStyleSet", L"TqDbLabelSet", L"TQDBCORRIDORCODESTYLESET",
     L"Набор стилей кодов", L"\t\t\t\t\t\t "},
    {L"TqDbCorridorSlopeStyle", L"TqDbObjectStyle", L"TQDBCORRIDORSLOPESTYLE",
     L"Стиль откоса коридора ", L"\t\t\t\t\t\t "},
    {L"TqDbCorridorSurfaceDescStyle", L"TqDbObjectStyle", L"TQDBCORRIDORSURFACEDESCSTYLE",
     L"Стиль описания поверхности коридора ", L"\t\t\t\t\t\t "},
    {L"TqDbSettingsCorridor", L"TqDbSettings", L"TQDBSETTINGSCORRIDOR", L"Установки коридора ",
     L"\t\t\t\t\t\t"},
};

struct CorridorStyleClasses : tqcrtest::LoadedCorridor {};

TEST_F(CorridorStyleClasses, EveryClassKeepsItsRowInOrderBeforeTheEntities) {
    std::vector<std::wstring> names;
    for (int i = 0; i < tqcrRegisteredClassCount(); ++i)
        names.push_back(tqcrRegisteredClassName(i));
    // The styles and the settings open the table, the entities follow.
    long previousAt = -1;
    for (const CorridorStyleClassRow& row : kCorridorStyleClassRows) {
        const long at =
            static_cast<long>(std::find(names.begin(), names.end(), row.name) - names.begin());
        ASSERT_LT(at, static_cast<long>(names.size())) << row.name;
        EXPECT_GT(at, previousAt) << row.name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->parentName(), row.parent) << row.name;
        EXPECT_EQ(cls->myParent(), zcrxFindZcRxClass(row.parent)) << row.name;
        EXPECT_EQ(cls->proxyFlags(), 0) << row.name;
        EXPECT_STREQ(cls->dxfName(), row.dxfName) << row.name;
        const std::wstring app = cls->appName();
        const std::wstring tabs = row.tabs;
        const std::wstring head = L"\"TqCorridorObjects" + tabs + L"|Product Desc:     " +
                                  row.description + tabs + L"|Company:          ТАРВИНА" + tabs +
                                  L"|WEB Address:      ";
        EXPECT_EQ(app.substr(0, head.size()), head) << row.name;
        EXPECT_EQ(app.back(), L'"') << row.name;
        EXPECT_EQ(cls->dwgVersion(), 33) << row.name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << row.name;
    }
    EXPECT_EQ(previousAt + 1,
              static_cast<long>(std::find(names.begin(), names.end(), L"TqDbSubassembly") -
                                names.begin()));
}

}  // namespace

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
};

const CorridorStyleClassRow kCorridorStyleClassRows[] = {
    {L"TqDbSettingsCorridor", L"TqDbSettings", L"TQDBSETTINGSCORRIDOR", L"Установки коридора "},
    {L"TqDbCorridorPointStyle", L"TqDbObjectStyle", L"TQDBCORRIDORPOINTSTYLE", L"Стиль точки"},
    {L"TqDbCorridorLinkStyle", L"TqDbObjectStyle", L"TQDBCORRIDORLINKSTYLE", L"Стиль звена"},
    // The one DXF name of the module kept in the class name's own case.
    {L"TqDbCorridorShapeStyle", L"TqDbObjectStyle", L"TqDbCorridorShapeStyle", L"Стиль фигуры"},
    {L"TqDbCorridorSlopeStyle", L"TqDbObjectStyle", L"TQDBCORRIDORSLOPESTYLE",
     L"Стиль откоса коридора"},
    {L"TqDbCorridorSurfaceDescStyle", L"TqDbObjectStyle", L"TQDBCORRIDORSURFACEDESCSTYLE",
     L"Стиль описания поверхности коридора "},
    {L"TqDbCorridorCodeStyleSet", L"TqDbLabelSet", L"TQDBCORRIDORCODESTYLESET",
     L"Набор стилей кодов"},
};

struct CorridorStyleClasses : tqcrtest::LoadedCorridor {};

TEST_F(CorridorStyleClasses, EveryClassKeepsItsRowInOrderAfterTheEntities) {
    std::vector<std::wstring> names;
    for (int i = 0; i < tqcrRegisteredClassCount(); ++i)
        names.push_back(tqcrRegisteredClassName(i));
    long previousAt =
        static_cast<long>(std::find(names.begin(), names.end(), L"TqDbAssembly") - names.begin());
    ASSERT_LT(previousAt, static_cast<long>(names.size()));
    const std::wstring tabs = L"\t\t\t\t\t\t";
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
        EXPECT_EQ(app.find(L"\"TqCorridorObjects" + tabs + L"|"), 0u) << row.name;
        EXPECT_NE(app.find(std::wstring(L"|Product Desc:     ") + row.description + tabs + L"|"),
                  std::wstring::npos)
            << row.name;
    }
}

}  // namespace

/*
 * Checks how corridor labels get their values, locations and direction from the generator's static
 * functions, and how generator records are filed. The static functions answer from one shared
 * layout_data, so each test fills its fields first and then asks by value name or location number.
 * Connecting a label style registers those names and numbers with the style's feature data. A
 * generator record stores which kind it connects together with the style id.
 */
#include "tqcorridorobjects/tqrscorridorgenerator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/colevariant.h"
#include "crtesting.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using Generator = TqRsCorridorGenerator;

// layout_data is static and would carry over from one test to the next, so it is reset on both
// sides of each test, while the loaded corridor of the base fixture is still in place.
struct CorridorGenerators : tqcrtest::LoadedCorridor {
    void SetUp() override {
        LoadedCorridor::SetUp();
        Generator::layout_data = Generator::LayoutData();
    }
    void TearDown() override {
        Generator::layout_data = Generator::LayoutData();
        LoadedCorridor::TearDown();
    }
};

// The result 1 does not prove that the name is known, since an unknown name answers 1 too and
// leaves the variant empty. Use this only for names that yield a double.
double generatorNumber(const wchar_t* name) {
    COleVariant value;
    EXPECT_EQ(Generator::layout_FeatureGetValue(name, value, nullptr), 1);
    return value.dblVal;
}

CString generatorText(const wchar_t* name) {
    COleVariant value;
    EXPECT_EQ(Generator::layout_FeatureGetValue(name, value, nullptr), 1);
    // bstrVal is read only when the variant really holds a string, because it shares its storage
    // with the other value types.
    return value.vt == VT_BSTR ? CString(value.bstrVal) : CString();
}

TEST_F(CorridorGenerators, EachKindConnectsItsValuesAndLocationsOnce) {
    const struct {
        void (*connect)(TqDbLabelStyle*);
        int values, locations;
        const wchar_t* firstValue;
        unsigned lastLocation;
    } rows[] = {
        {&Generator::connectToLabelStylePoint, 7, 3, L"Текущий код точки", 2},
        {&Generator::connectToLabelStyleLink, 15, 9, L"Текущий код звена", 11},
        {&Generator::connectToLabelStyleShape, 4, 1, L"Текущий код фигуры", 0},
    };
    for (const auto& row : rows) {
        TqDbLabelStyle style;
        row.connect(&style);
        // The second call must add nothing: the counts below are those of a single connection.
        row.connect(&style);
        TqStFeatureData& data = style.layout().featureData();
        ASSERT_EQ(data.valueCount(), row.values) << row.firstValue;
        ASSERT_EQ(data.locationCount(), row.locations) << row.firstValue;
        EXPECT_EQ(data.valueAt(0)->name(), CString(row.firstValue));
        // A location's number is not its index. The last of the nine link locations sits at index
        // 8 but has number 11.
        EXPECT_EQ(data.locationNumber(row.locations - 1), row.lastLocation);
        EXPECT_EQ(data.valueUseInEditor(0), 1);
        EXPECT_EQ(data.valueIsExpression(0), 0);
    }
    TqDbLabelStyle style;
    Generator::connectToLabelStyleLink(&style);
    const TqStFeatureData& data = style.layout().featureData();
    // These strings are lookup keys and must match letter for letter. The value tests below ask
    // for the same spellings.
    EXPECT_NE(data.valueAt(CString(L"Описание текущего кода зена")), nullptr);
    EXPECT_NE(data.valueAt(CString(L"Направление смещения начальной точки звеня")), nullptr);
    EXPECT_NE(data.valueAt(CString(L"Направление смещения конечной точки звеня")), nullptr);
    EXPECT_EQ(data.locationCaption(0), CString(L"Начало"));
}

TEST_F(CorridorGenerators, LinkValuesFromTheLayoutData) {
    Generator::LayoutData& d = Generator::layout_data;
    d.linkStart = ZcGePoint2d(-2, 1);
    d.linkEnd = ZcGePoint2d(-5, 0.4);
    d.baseElevation = 100.0;
    // The length is the horizontal run, |-5 - (-2)| = 3. The slope length also takes in the drop
    // from 1 to 0.4, giving the root of 9 + 0.36, about 3.06.
    EXPECT_DOUBLE_EQ(generatorNumber(L"Длина звена"), 3.0);
    EXPECT_DOUBLE_EQ(generatorNumber(L"Длина откоса звена"), std::hypot(3.0, 0.6));
    EXPECT_EQ(generatorText(L"Направление смещения начальной точки звеня"), CString(L"Лево"));
    // A drop of 0.6 over a run of 3 gives 0.2. The elevation change below keeps its sign and is
    // -0.6.
    EXPECT_NEAR(generatorNumber(L"Уклон"), 0.2, 1e-12);
    EXPECT_NEAR(generatorNumber(L"Изменение отметки звена"), -0.6, 1e-12);
    EXPECT_DOUBLE_EQ(generatorNumber(L"Смещение конечной точки звена"), -5.0);
    // Absolute elevations add the base to the link's own: 100 + 1 = 101.
    EXPECT_DOUBLE_EQ(generatorNumber(L"Абсолютная отметка начальной точки звена"), 101.0);
    // An offset of exactly 0 counts as the right side.
    d.linkEnd = ZcGePoint2d(0, 0.4);
    EXPECT_EQ(generatorText(L"Направление смещения конечной точки звеня"), CString(L"Право"));
    // A vertical link.
    d.linkEnd = ZcGePoint2d(-2, 3);
    // The run is 0 here, so the slope answers 0 instead of dividing by it.
    EXPECT_EQ(generatorNumber(L"Уклон"), 0.0);
}

TEST_F(CorridorGenerators, PointAndShapeValuesAndUnknownNames) {
    Generator::LayoutData& d = Generator::layout_data;
    d.currentCode = L"ETW";
    d.allCodes = L"ETW, EOP";
    d.codeDescription = L"Край";
    d.pointRelElev = 0.5;
    d.baseElevation = -1e20;
    d.shapeArea = 12.5;
    for (const wchar_t* name : {L"Текущий код точки", L"Текущий код звена", L"Текущий код фигуры"})
        EXPECT_EQ(generatorText(name), CString(L"ETW")) << name;
    EXPECT_EQ(generatorText(L"Все коды фигуры"), CString(L"ETW, EOP"));
    EXPECT_EQ(generatorText(L"Описание текущего кода зена"), CString(L"Край"));
    // A point of a subassembly drawn outside a design section.
    EXPECT_EQ(generatorNumber(L"Абсолютная отметка точки элемента конструкции"), -1e20);
    EXPECT_EQ(generatorNumber(L"Площадь фигуры"), 12.5);
    COleVariant untouched;
    EXPECT_EQ(Generator::layout_FeatureGetValue(L"Нет такого", untouched, nullptr), 1);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
}

TEST_F(CorridorGenerators, ViewEdgeLocationsOnlyInAViewAndThenAlongTheAxis) {
    Generator::LayoutData& d = Generator::layout_data;
    d.anchorStart = ZcGePoint2d(1, 2);
    d.anchorEnd = ZcGePoint2d(5, 4);
    d.direction = ZcGeVector2d(4, 2);
    d.viewLower = -10;
    d.viewUpper = 30;
    ZcGePoint2d point(7, 7);
    // With the view not known, an edge location leaves the caller's point alone and does not mark
    // an edge as used.
    Generator::layout_FeatureGetLocation(8, point, nullptr);
    EXPECT_EQ(point, ZcGePoint2d(7, 7));
    EXPECT_EQ(d.edgeUsed, 0);
    ZcGeVector2d direction;
    Generator::layout_FeatureGetDirection(direction);
    EXPECT_EQ(direction, ZcGeVector2d(4, 2));
    const struct {
        unsigned number;
        ZcGePoint2d at;
    } rows[] = {{0, {1, 2}},   {3, {1, 2}},   {4, {3, 3}},    {5, {5, 4}},
                {1, {1, 30}},  {6, {1, 30}},  {7, {3, 30}},   {8, {5, 30}},
                {2, {1, -10}}, {9, {1, -10}}, {10, {3, -10}}, {11, {5, -10}}};
    d.viewKnown = 1;
    for (const auto& row : rows) {
        // Starting from a point that no row expects exposes a location that was left unset.
        ZcGePoint2d at(99, 99);
        EXPECT_EQ(Generator::layout_FeatureGetLocation(row.number, at, nullptr), 1);
        EXPECT_EQ(at, row.at) << row.number;
    }
    EXPECT_EQ(d.edgeUsed, 1);
    // The order matters: the direction is asked for after the edge locations, and is now the
    // horizontal axis instead of (4, 2).
    Generator::layout_FeatureGetDirection(direction);
    EXPECT_EQ(direction, ZcGeVector2d(1, 0));
    ZcGePoint2d unknown(7, 7);
    Generator::layout_FeatureGetLocation(12, unknown, nullptr);
    EXPECT_EQ(unknown, ZcGePoint2d(7, 7));
}

TEST_F(CorridorGenerators, RecordsConnectTheirKindAndFile) {
    ZcDbObjectId style;
    style.setFromOldId(44);
    Generator written;
    written.setGeneratorType(Generator::kShapes, style);
    ZcDbDwgFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Generator read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.generatorType(), Generator::kShapes);
    EXPECT_EQ(read.styleId(), style);
    Generator copy(read);
    EXPECT_EQ(copy.generatorType(), Generator::kShapes);

    ZcDbDwgFiler newer;
    // The qualified call writes just the base class fields, so a newer version can be put by hand
    // where the generator's own part begins. The read refuses it with 301 and keeps the earlier
    // kind.
    written.TqRsLabelGenerator::dwgOutFields(&newer);
    newer.writeUInt32(1);
    newer.writeUInt8(1);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_EQ(read.generatorType(), Generator::kShapes);

    TqDbLabelStyle label;
    read.connectToLabelStyle(&label);
    // Four values is the count for shapes in the table above, so the kind that was read back
    // decides what gets connected.
    EXPECT_EQ(label.layout().featureData().valueCount(), 4);
    Generator none;
    // A kind with no matching connect function is accepted by the setter but adds nothing to the
    // style.
    none.setGeneratorType(Generator::GeneratorType(3), style);
    TqDbLabelStyle untouched;
    none.connectToLabelStyle(&untouched);
    EXPECT_EQ(untouched.layout().featureData().valueCount(), 0);
}

}  // namespace

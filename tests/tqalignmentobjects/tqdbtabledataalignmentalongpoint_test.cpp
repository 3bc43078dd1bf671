// The statement of the objects along an alignment: its defaults and filing,
// which objects it lists and how, its values and its default table style.
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "alignmenttesting.h"
#include "statementtesting.h"
#include "com/colevariant.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db.h"

namespace {

using AlongPoint = TqDbTableDataAlignmentAlongPoint;

// The statement with its build steps within reach.
class AlongPointProbe : public AlongPoint {
public:
    using AlongPoint::finishCreateTable;
    using AlongPoint::itemCount;
    using AlongPoint::startCreateTable;
};

// The fixture gives the tests a straight alignment along the x axis, where a point's station
// equals its x and its distance equals the size of its y. Expected values can then be read
// straight off the coordinates.
struct AlongPointStatement : aligntest::AlignmentDrawing {
    // A straight from (0, 0) to (100, 0) in the drawing.
    ZcDbObjectId addStraight() {
        auto* alignment = new TqDbAlignment();
        // An append that succeeds returns 1. The alignment gets its plan before it enters the
        // drawing, so it is stored with its full length of 100.
        EXPECT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
        return tqtest::addToModelSpace(db(), alignment);
    }
    ZcDbObjectId addPoint(double x, double y, double z = 0.0) {
        return tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(x, y, z)));
    }
    // The y of the side the plan gives negative offsets (the left).
    static double leftSide() {
        // The point (50, 1) lies one unit off the straight, so its offset is 1 or -1. If it is
        // negative, positive y is the left side and the result is 1.0, otherwise -1.0. Tests
        // multiply y by this and need not assume a sign.
        TqRsAlignmentPlan plan;
        EXPECT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
        double station = 0.0, offset = 0.0;
        plan.stationOffset(ZcGePoint2d(50, 1), station, offset);
        EXPECT_NEAR(std::fabs(offset), 1.0, 1e-9);
        return offset < 0 ? 1.0 : -1.0;
    }
};

double alongPointNumberOf(const COleVariant& value) {
    // The type is checked first because dblVal is a member of a union and means something just for
    // VT_R8.
    EXPECT_EQ(value.vt, VT_R8);
    return value.dblVal;
}

TEST_F(AlongPointStatement, DefaultsAndSettersThatMarkOnlyChanges) {
    AlongPoint table;
    EXPECT_EQ(table.name(), CString(L"Ведомость объектов вдоль трассы"));
    EXPECT_EQ(table.sourceType(), TqSt::kTableSourceObjects);
    const ZcArray<TqSt::EntityType> types = table.sourceObjectTypeArray();
    ASSERT_EQ(types.length(), 4);
    EXPECT_EQ(types[0], 100);
    EXPECT_EQ(types[3], 401);
    EXPECT_EQ(table.documentType(), 515);
    EXPECT_EQ(table.leftOffset(), 10.0);
    EXPECT_EQ(table.rightOffset(), 10.0);
    EXPECT_TRUE(table.isDataUsingRange());
    // The flag is cleared first, so that the check afterwards shows the effect of the three
    // setters alone.
    table.setNeedUpdate(false);
    table.setLeftOffset(10.0);
    table.setRightOffset(10.0);
    table.setAlignmentId(ZcDbObjectId::kNull);
    EXPECT_FALSE(table.isNeedUpdate()) << "unchanged values mark nothing";
    table.setLeftOffset(12.5);
    EXPECT_TRUE(table.isNeedUpdate());
    EXPECT_EQ(table.leftOffset(), 12.5);
}

TEST_F(AlongPointStatement, AMissingAlignmentGivesNothing) {
    AlongPointProbe table;
    const ZcDbObjectId point = addPoint(10, 0);
    table.setAlignmentId(point);  // not an alignment
    // The id is stored as given, but alignmentId answers null when the object is of another class.
    // baseCurveObjectId gives the stored id without that test.
    EXPECT_EQ(table.alignmentId(), ZcDbObjectId::kNull);
    EXPECT_EQ(table.baseCurveObjectId(), point);
    EXPECT_EQ(table.approximateItemCount(), 0);
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_TRUE(table.useRangeAutoEnd());
    // -1e20 stands for "no value": the end is automatic, and there is no alignment to take it
    // from.
    EXPECT_EQ(table.rangeEndValue(), -1e20);
    // Finishing must also work after a start that returned false, when nothing was built.
    table.finishCreateTable(nullptr);

    // An alignment without a plan of any length builds no table.
    const ZcDbObjectId empty = tqtest::addToModelSpace(db(), new TqDbAlignment());
    table.setAlignmentId(empty);
    // Here the object is a real alignment and its id is given back, yet the build is still refused
    // for want of length.
    EXPECT_EQ(table.alignmentId(), empty);
    EXPECT_EQ(table.approximateItemCount(), 0);
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_EQ(AlongPoint::feature_current_alignment, nullptr);
}

// The strip is 10 wide on both sides by default and includes its edge: a distance of 10.0 is
// listed, 10.001 and 10.5 are not. The range ends at 80, which drops the point at station 90.
// Three of the seven chosen objects remain.
TEST_F(AlongPointStatement, ObjectsWithinTheStripAndRangeInStationOrder) {
    const double left = leftSide();
    const ZcDbObjectId alignment = addStraight();
    const ZcDbObjectId atTen = addPoint(70, 10.0 * left, 5.0);
    const ZcDbObjectId pastTen = addPoint(40, 10.001 * left);
    const ZcDbObjectId onIt = addPoint(10, 0);
    const ZcDbObjectId right = addPoint(50, -4.0 * left);
    const ZcDbObjectId beyond = addPoint(90, 0);  // beyond the range's end
    const ZcDbObjectId farRight = addPoint(50, -10.5 * left);
    AlongPointProbe table;
    table.setAlignmentId(alignment);
    // The objects chosen for it; the alignment is no point object.
    ZcDbObjectIdArray chosen;
    // The points are chosen out of station order, starting with station 70, so the order of the
    // rows has to come from sorting.
    for (const ZcDbObjectId& id : {atTen, pastTen, onIt, right, beyond, farRight, alignment})
        chosen.append(id);
    table.setSourceObjectIdArray(chosen);
    EXPECT_EQ(table.rangeEndValue(), 100.0) << "the automatic end is the plan's";
    // The automatic end has to be switched off before a range end of one's own counts; until then
    // the plan's length of 100 is returned.
    table.setUseRangeAutoEnd(false);
    table.setRangeEndValue(80);
    EXPECT_EQ(table.rangeEndValue(), 80.0);

    EXPECT_EQ(table.approximateItemCount(), 3);
    ASSERT_TRUE(table.startCreateTable(nullptr));
    ASSERT_EQ(table.itemCount(), 3);
    // The rows and the ids are static arrays that run in parallel: index i in one belongs to index
    // i in the other. They are valid between the start and the finish of a build.
    const ZcDbObjectIdArray& ids = TqDbTableData::featureEntityIdArray();
    ASSERT_EQ(ids.length(), 3);
    const ZcDbObjectId expectedIds[] = {onIt, right, atTen};
    const double stations[] = {10, 50, 70};
    for (int i = 0; i < 3; ++i) {
        const AlongPoint::TableItem& row = *AlongPoint::feature_table_data.at(i);
        EXPECT_EQ(row.number, i + 1);
        EXPECT_NEAR(row.station, stations[i], 1e-9);
        EXPECT_EQ(ids[i], expectedIds[i]) << i;
        EXPECT_EQ(row.objectType, CString(L"Точка"));
        EXPECT_EQ(row.layerName, CString(L"0"));
    }
    const AlongPoint::TableItem& first = *AlongPoint::feature_table_data.at(0);
    const AlongPoint::TableItem& last = *AlongPoint::feature_table_data.at(2);
    EXPECT_NEAR(last.leftDistance, 10.0, 1e-9);
    // An object has a distance on one side, and -1e20 marks the other as having none.
    EXPECT_EQ(last.rightDistance, -1e20);
    EXPECT_NEAR(last.z, 5.0, 1e-12);

    // On the alignment counts as on the right.
    COleVariant value;
    EXPECT_EQ(AlongPoint::layout_FeatureGetValueByItem(first, L"Расстояние вправо", value, nullptr),
              1);
    EXPECT_NEAR(alongPointNumberOf(value), 0.0, 1e-9);
    COleVariant untouched;
    EXPECT_EQ(
        AlongPoint::layout_FeatureGetValueByItem(first, L"Расстояние влево", untouched, nullptr),
        0);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
    EXPECT_EQ(AlongPoint::layout_FeatureGetValueByItem(last, L"Расстояние влево", value, nullptr),
              1);
    EXPECT_NEAR(alongPointNumberOf(value), 10.0, 1e-9);
    EXPECT_EQ(AlongPoint::layout_FeatureGetValueByItem(last, L"Номер строки", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 3);
    EXPECT_EQ(AlongPoint::layout_FeatureGetValueByItem(last, L"Пикет", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_BSTR);
    // An unknown name also leaves the variant empty but returns 1, so the return value alone does
    // not tell that a value was found.
    EXPECT_EQ(AlongPoint::layout_FeatureGetValueByItem(last, L"Нет такого", untouched, nullptr), 1);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
    // Through the current item.
    TqDbTableData::setCurrentItem(1);
    EXPECT_EQ(AlongPoint::layout_FeatureGetValue(L"Смещение", value, nullptr), 1);
    // The sign of the offset depends on the side, so the size alone is compared.
    EXPECT_NEAR(std::fabs(alongPointNumberOf(value)), 4.0, 1e-9);
    ZcDbObjectId current;
    EXPECT_EQ(AlongPoint::layout_FeatureGetDataObjectInfo(current), 1);
    EXPECT_EQ(current, right);

    table.finishCreateTable(nullptr);
    EXPECT_EQ(AlongPoint::feature_current_alignment, nullptr);
    // The build data is static and shared by the class, so finishing has to clear it before
    // another statement is built.
    EXPECT_TRUE(AlongPoint::feature_table_data.isEmpty());
}

TEST_F(AlongPointStatement, FilesItsWidthsAndAlignment) {
    const ZcDbObjectId alignment = addStraight();
    AlongPoint written;
    // Neither width is the default of 10, so a width that was not filed would show. Both are exact
    // in binary, which allows comparing with ==.
    written.setLeftOffset(7.5);
    written.setRightOffset(3.25);
    written.setAlignmentId(alignment);
    AlongPoint read;
    aligntest::expectFiledBack(written, read);
    EXPECT_EQ(read.leftOffset(), 7.5);
    EXPECT_EQ(read.rightOffset(), 3.25);
    EXPECT_EQ(read.baseCurveObjectId(), alignment);
}

TEST_F(AlongPointStatement, TheDefaultTableStyleHasTenColumns) {
    TqDbTableStyle style;
    AlongPoint::makeDefaultTableStyle(&style);
    ASSERT_EQ(style.count(), 10);
    // Neighbouring columns with the same upper text form a group under one heading, such as the
    // two distances. The first column has no upper text.
    const wchar_t* upper[] = {L"",           L"Общие",      L"Общие",      L"Пикетаж",
                              L"Пикетаж",    L"Расстояние", L"Расстояние", L"Координаты",
                              L"Координаты", L"Координаты"};
    const wchar_t* headers[] = {L"№",      L"тип",   L"слой", L"пикет", L"плюс",
                                L"вправо", L"влево", L"X",    L"Y",     L"Z"};
    const wchar_t* names[] = {
        L"Номер строки",   L"Тип объекта",       L"Имя слоя",         L"Пикет",
        L"Пикет",          L"Расстояние вправо", L"Расстояние влево", L"Координата - X",
        L"Координата - Y", L"Координата - Z"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(style.at(i)->upperHeaderText(), CString(upper[i])) << i;
        EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
        // The content is a longer expression that contains the value's name, hence a search and
        // not a comparison. Columns 3 and 4 both use "Пикет" and differ in the rest of the
        // expression.
        EXPECT_GE(style.at(i)->contentValue().Find(names[i]), 0) << i;
    }
    EXPECT_NE(style.at(3)->contentValue(), style.at(4)->contentValue())
        << "the station number and its plus";
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
}

// A layer of the drawing named `name`; its id.
ZcDbObjectId alongPointLayer(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(name);
    ZcDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Zcad::eOk);
    // The database owns the record once it is added, so it is closed and not deleted. Leaving it
    // or the table open would get in the way of the later calls that open them.
    layer->close();
    layers->close();
    return id;
}

std::wstring alongPointFixed(double value) {
    wchar_t text[64];
    // Two decimals, as the sheet shows its numbers: 83.3333 becomes "83.33".
    std::swprintf(text, 64, L"%.2f", value);
    return text;
}

// A stored statement is exported and the saved workbook is compared with the rows the statement
// builds itself. The cells are thus checked against the same data, and a few fixed texts at the
// end guard against both being wrong alike.
TEST_F(AlongPointStatement, ItsRowsExportToAWorkbookThatReadsBackEqual) {
    // The test saves to drive V: and finds the file in this folder, so the object has to live
    // until the workbook has been read.
    const aligntest::DriveFolder drive;
    const std::filesystem::path& folder = drive.folder;

    const double left = leftSide();
    const ZcDbObjectId alignment = addStraight();
    // A layer name of digits with a leading zero is a name, not a number.
    const ZcDbObjectId numbered = alongPointLayer(db(), L"007");
    const ZcDbObjectId axes = alongPointLayer(db(), L"Оси");
    const ZcDbObjectId atTen = addPoint(70, 10.0 * left, 5.0);
    const ZcDbObjectId onIt = addPoint(10, 0);
    // Station 250/3 has endless decimals, which makes the rounding to "83.33" visible.
    const ZcDbObjectId right = addPoint(250.0 / 3.0, -4.0 * left, -1.25);
    // Two of the three points are moved to other layers; the one on the alignment stays on layer
    // "0".
    for (const auto& [point, layer] : {std::pair{atTen, numbered}, std::pair{right, axes}}) {
        ZcDbObjectPointer<ZcDbEntity> entity(point, ZcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        ASSERT_EQ(entity->setLayer(layer), Zcad::eOk);
    }
    ZcDbObjectIdArray chosen;
    for (const ZcDbObjectId& id : {atTen, onIt, right}) chosen.append(id);
    auto* style = new TqDbTableStyle();
    AlongPoint::makeDefaultTableStyle(style);
    ZcDbObjectId styleId;
    ASSERT_EQ(db()->addZcDbObject(styleId, style), Zcad::eOk);
    // The style is closed after it is added, so the export can open it through the id given to the
    // table.
    style->close();
    auto* made = new AlongPoint();
    made->setAlignmentId(alignment);
    made->setSourceObjectIdArray(chosen);
    const ZcDbObjectId tableId = tqtest::addToModelSpace(db(), made);
    {
        ZcDbObjectPointer<AlongPoint> table(tableId, ZcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Zcad::eOk);
        table->TqDbStyleEntity::setStyleId(styleId);
    }

    TqUtExcelDocument document;
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        ZcDbObjectPointer<AlongPoint> table(tableId, ZcDb::kForRead);
        ASSERT_TRUE(table->createExcelSheet(document));
    }
    ASSERT_EQ(document.save(L"V:\\along.xlsx", 1), 1);
    document.quit();
    ASSERT_TRUE(std::filesystem::exists(folder / "along.xlsx"));

    // The statement's own rows, as it lists them.
    std::vector<AlongPoint::TableItem> rows;
    {
        ZcDbObjectPointer<AlongPoint> table(tableId, ZcDb::kForRead);
        ASSERT_EQ(table.openStatus(), Zcad::eOk);
        // The build steps reached through the probe's names, on the stored table.
        AlongPoint& stored = *table.object();
        // The using-declarations in the probe make the names public, but the pointers still have
        // the type of members of the declaring base class. They can therefore be applied to a
        // stored object that is not a probe, without casting it.
        ASSERT_TRUE((stored.*(&AlongPointProbe::startCreateTable))(nullptr));
        // The rows are copied by value because finishCreateTable empties the static array they
        // come from.
        for (int i = 0; i < (stored.*(&AlongPointProbe::itemCount))(); ++i)
            rows.push_back(*AlongPoint::feature_table_data.at(i));
        (stored.*(&AlongPointProbe::finishCreateTable))(nullptr);
    }
    ASSERT_EQ(rows.size(), 3u);

    aligntest::SavedBook book(L"V:\\along.xlsx");
    ASSERT_TRUE(book.sheet);
    EXPECT_EQ(book.text(1, 1), L"Ведомость объектов вдоль трассы");
    // The upper headers over their groups, "№" across both header rows.
    const std::pair<int, const wchar_t*> upper[] = {
        {1, L"№"}, {2, L"Общие"}, {4, L"Пикетаж"}, {6, L"Расстояние"}, {8, L"Координаты"}};
    for (const auto& [column, text] : upper) EXPECT_EQ(book.text(2, column), text) << column;
    const wchar_t* headers[] = {L"тип",   L"слой", L"пикет", L"плюс", L"вправо",
                                L"влево", L"X",    L"Y",     L"Z"};
    // Column 1 is left out because its "№" stands in the row above, so column c is found at index
    // c - 2.
    for (int c = 2; c <= 10; ++c) EXPECT_EQ(book.text(3, c), headers[c - 2]) << c;

    for (int i = 0; i < 3; ++i) {
        const AlongPoint::TableItem& row = rows[static_cast<std::size_t>(i)];
        // Row 1 holds the title and rows 2 and 3 the headers, so the data starts at row 4.
        const int r = 4 + i;
        auto number = [&](int c, double expected) {
            const _variant_t value = book.value(r, c);
            // A failed ASSERT leaves just this lambda. It keeps dblVal from being read as the
            // wrong type, and the test goes on with the next cell.
            ASSERT_EQ(value.vt, VT_R8) << r << ":" << c;
            // The tolerance is half of the second decimal place, so the cell may hold either the
            // full or the rounded value.
            EXPECT_NEAR(value.dblVal, expected, 0.005) << r << ":" << c;
            EXPECT_EQ(book.text(r, c), alongPointFixed(expected)) << r << ":" << c;
        };
        auto distance = [&](int c, double expected) {
            // A side without a distance must give an empty cell. The exact comparison works
            // because -1e20 is assigned as a mark and not calculated.
            if (expected == -1e20)
                EXPECT_EQ(book.value(r, c).vt, VT_EMPTY) << r << ":" << c;
            else
                number(c, expected);
        };
        EXPECT_EQ(book.text(r, 1), std::to_wstring(row.number));
        EXPECT_EQ(book.text(r, 2), std::wstring(row.objectType.GetString()));
        EXPECT_EQ(book.text(r, 3), std::wstring(row.layerName.GetString()));
        // The station is split into full hundreds and the rest: 83.33 gives 0 and 83.33, and a
        // station of 250 would give 2 and 50.
        const double hundreds = std::floor(row.station / 100.0);
        EXPECT_EQ(book.text(r, 4), std::to_wstring(static_cast<int>(hundreds)));
        number(5, row.station - 100.0 * hundreds);
        distance(6, row.rightDistance);
        distance(7, row.leftDistance);
        number(8, row.x);
        number(9, row.y);
        number(10, row.z);
    }
    // The rows in station order, each on its own layer.
    EXPECT_EQ(book.text(4, 3), L"0");
    // Had the layer name been stored as a number, the leading zeros would be lost and the cell
    // would read "7".
    EXPECT_EQ(book.text(5, 3), L"007");
    EXPECT_EQ(book.text(6, 3), L"Оси");
    EXPECT_EQ(book.text(6, 5), L"83.33");
    // Three rows starting at 4 end at row 6, so row 7 is the first that has to be empty.
    EXPECT_EQ(book.value(7, 1).vt, VT_EMPTY) << "nothing past the rows";
}

}  // namespace

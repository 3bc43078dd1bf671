// The material quantity tables: their settings and filing, the values taken
// in the registry's order and by attach type, the detailed rows with their
// quantities against the objects' lengths, the summary groups with their
// sums and merged texts, the default styles, and both written to a workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "support/workbooktesting.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqtopoplanobjects/tqdbtabledataquantitydetailed.h"
#include "tqtopoplanobjects/tqdbtabledataquantitysummary.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Detailed = TqDbTableDataQuantityDetailed;
using Summary = TqDbTableDataQuantitySummary;
using tqtptest::TableSteps;
using tqtptest::variantText;

// Fixture shared by the tests below. SetUp fills the registry; a test then makes entities, gives
// them definitions with attach, and makes a table over them with table. The rows exist just
// between TableSteps::start and TableSteps::finish, so column has to be called in that span. The
// same table may be started again after its settings change, which several tests use to compare
// two settings on one set of objects.
struct QuantityTables : tqtptest::GeneralTables {
    // Definitions 1 "Бетон" (per piece, 1.5), 2 "Щебень" (per metre, 2,
    // unit "м3") and 3 "Краска" (per square metre, 0.25); the registry lists
    // 3 before 2.
    void SetUp() override {
        // The base fixture goes first, since db() is used right after it.
        GeneralTables::SetUp();
        TqStQuantityDataManager* qd = TqStQuantityDataManager::instance();
        registryId = qd->quantityDataRegistry(db());
        // A fatal assertion leaves SetUp at once, so the registry is not opened through a null id.
        ASSERT_FALSE(registryId.isNull());
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
        ASSERT_EQ(registry.openStatus(), Zcad::eOk);
        registry->categoryAppend(L"Дорожные", 1);
        // The numbers follow the order of creation: concrete gets 1, gravel 2 and paint 3. The
        // tests pass these numbers as literals, so a definition inserted between them would shift
        // what they mean.
        TqRsQuantityDefinition* concrete =
            TqDbQuantityDataRegistry::createQuantity(L"Бетон", registry.object());
        concrete->setConsumption(TqSt::kQuantityAttachCount, 1.5);
        TqRsQuantityDefinition* gravel =
            TqDbQuantityDataRegistry::createQuantity(L"Щебень", registry.object());
        // The default attach type decides how attach measures an object when no type is passed.
        // Concrete sets none and is still counted by the piece, as the 1.5 in the detailed test
        // shows.
        gravel->setDefaultQuantityAttachType(TqSt::kQuantityAttachLength);
        gravel->setConsumption(TqSt::kQuantityAttachLength, 2.0);
        gravel->setUnitString(L"м3");
        gravel->setCategoryNumber(1);
        TqRsQuantityDefinition* paint =
            TqDbQuantityDataRegistry::createQuantity(L"Краска", registry.object());
        paint->setDefaultQuantityAttachType(TqSt::kQuantityAttachArea);
        paint->setConsumption(TqSt::kQuantityAttachArea, 0.25);
        ASSERT_EQ(concrete->number(), 1);
        ASSERT_EQ(paint->number(), 3);
        // The argument is a zero-based position, not a definition number: position 2 holds paint,
        // and moving it up turns 1, 2, 3 into 1, 3, 2. Moving number 2 instead would have given 2,
        // 1, 3. The numbers themselves stay, so list order and number order now differ, which the
        // order tests depend on.
        ASSERT_TRUE(registry->moveDefinitionUp(2));
        ASSERT_TRUE(registry->updateStorage());
    }
    // A straight polyline of the plan length along X.
    ZcDbObjectId line(double length) { return addPolyline({{0, 0}, {length, 0}}, false); }
    // Carries the definition with its defaults, and the note when given.
    void attach(const ZcDbObjectId& id, int number, const wchar_t* note = nullptr,
                int attachType = -1) {
        TqStQuantityDataManager* qd = TqStQuantityDataManager::instance();
        ASSERT_TRUE(qd->objectAppendProperty(id, number, db()));
        if (!note && attachType < 0) return;
        TqRsQuantityValue value;
        ASSERT_TRUE(qd->getValue(id, number, value, db()));
        if (note) value.setDescription(note);
        if (attachType >= 0) {
            value.setAttachType(static_cast<TqSt::QuantityAttachType>(attachType));
            // An explicit attach type also fixes the consumption at 2, whatever the definition
            // says. A piece then gives 2 and a 5 m line gives 2 × 5 = 10, sums that
            // SplitsAndMergedTexts relies on.
            value.setConsumption(2.0);
        }
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
        // setValue takes the definition by name, while the tests know it by number, so the name is
        // looked up here. It is copied into a CString because it is used after the registry is
        // closed.
        const CString name = registry->atNumber(number)->name();
        // Closed before setValue, so that the call does not run while this function still holds
        // the registry open.
        registry.close();
        ASSERT_TRUE(qd->setValue(id, name, value, false, db()));
    }
    template <class Table>
    Table* table(std::initializer_list<ZcDbObjectId> objects, std::initializer_list<int> types) {
        auto* t = new Table();
        ZcDbObjectIdArray ids;
        for (const ZcDbObjectId& id : objects) ids.append(id);
        t->setSourceObjectIdArray(ids);
        ZcArray<int> numbers;
        for (int n : types) numbers.append(n);
        t->setMaterialTypes(numbers);
        return t;
    }
    // The text of a feature in each row of a table being built.
    template <class Table>
    std::vector<std::wstring> column(const wchar_t* name) {
        std::vector<std::wstring> out;
        for (int i = 0; i < static_cast<int>(Table::feature_table_data.size()); ++i) {
            // The row is chosen here and not passed to layout_FeatureGetValue, so without this
            // call each pass would read the same row.
            TqDbTableData::setCurrentItem(i);
            COleVariant v;
            Table::layout_FeatureGetValue(name, v, nullptr);
            out.push_back(variantText(v));
        }
        return out;
    }
    ZcDbObjectId registryId;
};

using Texts = std::vector<std::wstring>;

// Three lines carry gravel and the middle one also concrete, which gives four rows out of six
// possible pairs. The rows run by definition first and by object within it, so the concrete row of
// b comes before the gravel rows of a, b and c.
TEST_F(QuantityTables, DetailedRowsInRegistryOrderWithTheirQuantities) {
    const ZcDbObjectId a = line(10), b = line(20), c = line(30);
    for (const ZcDbObjectId& id : {a, b, c}) attach(id, 2);
    attach(b, 1);
    std::unique_ptr<Detailed> detailed(table<Detailed>({a, b, c}, {2, 1}));
    // The estimate multiplies types by objects, 2 × 3 = 6, without looking at what the objects
    // carry. The real count, 4, is known after the start step.
    EXPECT_EQ(detailed->approximateItemCount(), 2 * 3);
    ASSERT_TRUE(TableSteps::start(*detailed));
    EXPECT_EQ(TableSteps::items(*detailed), 4);
    // Definition 1 stands before 2 in the registry.
    EXPECT_EQ(column<Detailed>(L"Название"), (Texts{L"Бетон", L"Щебень", L"Щебень", L"Щебень"}));
    EXPECT_EQ(column<Detailed>(L"Номер строки"), (Texts{L"1", L"2", L"3", L"4"}));
    // Concrete counts one piece, 1 × 1.5. Gravel takes the length times 2: 10, 20 and 30 m give
    // 20, 40 and 60.
    EXPECT_EQ(column<Detailed>(L"Объем"),
              (Texts{L"1.500000", L"20.000000", L"40.000000", L"60.000000"}));
    // The first row belongs to b, hence 20 m, although its quantity comes from the piece count and
    // not from the length.
    EXPECT_EQ(column<Detailed>(L"Длина"),
              (Texts{L"20.000000", L"10.000000", L"20.000000", L"30.000000"}));
    EXPECT_EQ(column<Detailed>(L"Тип присоединения"),
              (Texts{L"Количество, шт", L"Длина, м", L"Длина, м", L"Длина, м"}));
    EXPECT_EQ(column<Detailed>(L"Категория")[1], L"Дорожные");
    EXPECT_EQ(column<Detailed>(L"Единица измерения")[1], L"м3");
    // Zero-based, so this is the third row: gravel on b. It has to be set again because column
    // left the last row current.
    TqDbTableData::setCurrentItem(2);
    ZcDbObjectId object;
    ASSERT_EQ(Detailed::layout_FeatureGetDataObjectInfo(object), 1);
    EXPECT_EQ(object, b);
    COleVariant unknown;
    // An unknown feature name still returns 1 and leaves the variant empty, so a caller has to
    // look at the variant's type and not at the return value.
    EXPECT_EQ(Detailed::layout_FeatureGetValue(L"Нет такого", unknown, nullptr), 1);
    EXPECT_EQ(unknown.vt, VT_EMPTY);
    TableSteps::finish(*detailed);
    // Finishing clears the static rows, so the next table starts from none.
    EXPECT_TRUE(Detailed::feature_table_data.empty());

    // The per-length attach type not allowed: only the piece.
    detailed->setAllowedAttachTypes(1, 0, 1);
    ASSERT_TRUE(TableSteps::start(*detailed));
    EXPECT_EQ(column<Detailed>(L"Название"), (Texts{L"Бетон"}));
    TableSteps::finish(*detailed);
}

// The list given to the table chooses the definitions, and the registry decides their order. The
// list {2, 3} is in rising order on purpose: neither the list nor the numbers would put paint
// first, just the registry's 1, 3, 2.
TEST_F(QuantityTables, TheRegistryOrderRulesNotTheList) {
    const ZcDbObjectId a = line(10);
    attach(a, 2);
    attach(a, 3);
    // The registry holds 1, 3, 2: the list [2, 3] gives 3 first.
    std::unique_ptr<Summary> summary(table<Summary>({a}, {2, 3}));
    ASSERT_TRUE(TableSteps::start(*summary));
    EXPECT_EQ(column<Summary>(L"Название"), (Texts{L"Краска", L"Щебень"}));
    // A group with a zero sum keeps its row: the object carries paint, so the group exists, and
    // its quantity is 0 × 0.25.
    EXPECT_EQ(column<Summary>(L"Объем")[0], L"0.000000")
        << "an open line has no area to paint: nothing is added";
    TableSteps::finish(*summary);
}

// One definition on three objects collapses to one row, where the detailed table would give three.
TEST_F(QuantityTables, ASummaryGroupSumsItsObjects) {
    const ZcDbObjectId a = line(10), b = line(20), c = line(30);
    for (const ZcDbObjectId& id : {a, b, c}) attach(id, 2);
    std::unique_ptr<Summary> summary(table<Summary>({a, b, c}, {2}));
    // The estimate here is 1 for one definition over three objects, unlike the detailed table's
    // types times objects.
    EXPECT_EQ(summary->approximateItemCount(), 1);
    ASSERT_TRUE(TableSteps::start(*summary));
    EXPECT_EQ(TableSteps::items(*summary), 1);
    EXPECT_EQ(column<Summary>(L"Количество объектов"), (Texts{L"3"}));
    // The sum of the single quantities, 20 + 40 + 60, which equals the total length 60 × 2.
    EXPECT_EQ(column<Summary>(L"Объем"), (Texts{L"120.000000"}));
    EXPECT_EQ(column<Summary>(L"Суммарная длина"), (Texts{L"60.000000"}));
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
    // The expected text comes from the definition's own formatter, so the test holds whatever
    // number format it uses. The search for the unit below makes sure that the formatter put it
    // in.
    const std::wstring consumption = registry->atNumber(2)->valueToDisplayString(2.0).GetString();
    registry.close();
    EXPECT_EQ(column<Summary>(L"Расход"), (Texts{consumption}));
    EXPECT_NE(consumption.find(L"м3"), std::wstring::npos);
    TableSteps::finish(*summary);

    // Without the per-length attach type there is nothing to sum.
    summary->setAllowedAttachTypes(1, 0, 1);
    ASSERT_TRUE(TableSteps::start(*summary));
    // The group is left out entirely when no value passes the attach-type switches; compare the
    // paint group above, which passed them and stayed with a zero.
    EXPECT_EQ(TableSteps::items(*summary), 0);
    TableSteps::finish(*summary);
}

// Covers how objects fall into groups and what a group shows when its objects disagree. The first
// switch of setSplitSettings divides by note and the second by attach type; with both off,
// differing texts in one group are replaced by a marker.
TEST_F(QuantityTables, SplitsAndMergedTexts) {
    const ZcDbObjectId a = line(10), b = line(10), c = line(10);
    attach(a, 2, L"A");
    attach(b, 2, L"B");
    attach(c, 2, L"A");
    std::unique_ptr<Summary> summary(table<Summary>({a, b, c}, {2}));
    // Divided by note, a and c share "A" and b stands alone with "B", so the counts are 2 and 1.
    // The equal notes are grouped although b stands between them in the list.
    summary->setSplitSettings(1, 0);
    ASSERT_TRUE(TableSteps::start(*summary));
    EXPECT_EQ(column<Summary>(L"Примечание"), (Texts{L"A", L"B"}));
    EXPECT_EQ(column<Summary>(L"Количество объектов"), (Texts{L"2", L"1"}));
    EXPECT_EQ(column<Summary>(L"Номер строки"), (Texts{L"1", L"2"}));
    TableSteps::finish(*summary);
    summary->setSplitSettings(0, 0);
    ASSERT_TRUE(TableSteps::start(*summary));
    // The same three objects now form one row, and "A" against "B" gives the marker in place of a
    // note.
    EXPECT_EQ(column<Summary>(L"Примечание"), (Texts{L"**РАЗЛИЧНЫЕ**"}));
    TableSteps::finish(*summary);

    // Notes of two objects in source order, and the text their common group shows. The order
    // matters: an empty note that comes first gives way to the later text, while an empty note
    // after a text counts as different and gives the marker.
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        const wchar_t* merged;
    };
    for (const Case m :
         {Case{L"", L"x", L"x"}, Case{L"x", L"", L"**РАЗЛИЧНЫЕ**"}, Case{L"x", L"x", L"x"}}) {
        // New lines on each pass, so no note from an earlier case is left on them.
        const ZcDbObjectId p = line(5), q = line(5);
        // An empty note is not a null pointer, so attach does write it and the empty cases go
        // through the same path as the others.
        attach(p, 2, m.first);
        attach(q, 2, m.second);
        std::unique_ptr<Summary> merged(table<Summary>({p, q}, {2}));
        ASSERT_TRUE(TableSteps::start(*merged));
        EXPECT_EQ(column<Summary>(L"Примечание"), (Texts{m.merged})) << m.first << "|" << m.second;
        TableSteps::finish(*merged);
    }

    // Attach types 0 and 1 of one definition: one group unless split.
    const ZcDbObjectId p = line(5), q = line(5);
    attach(p, 2, nullptr, TqSt::kQuantityAttachCount);
    attach(q, 2, nullptr, TqSt::kQuantityAttachLength);
    std::unique_ptr<Summary> byType(table<Summary>({p, q}, {2}));
    ASSERT_TRUE(TableSteps::start(*byType));
    EXPECT_EQ(column<Summary>(L"Тип присоединения"), (Texts{L"**РАЗЛИЧНЫЕ**"}));
    // The quantities are added even though the attach types differ: one piece at 2 plus 5 m at 2
    // gives 2 + 10 = 12.
    EXPECT_EQ(column<Summary>(L"Объем"), (Texts{L"12.000000"})) << "2 a piece and 2 × 5";
    TableSteps::finish(*byType);
    // The second switch divides by attach type, so the two values that were added above now stand
    // in rows of their own.
    byType->setSplitSettings(0, 1);
    ASSERT_TRUE(TableSteps::start(*byType));
    EXPECT_EQ(column<Summary>(L"Тип присоединения"), (Texts{L"Количество, шт", L"Длина, м"}));
    EXPECT_EQ(TableSteps::items(*byType), 2);
    TableSteps::finish(*byType);
}

// An object without a length and one whose plan and slope lengths differ, the two cases that
// straight flat lines cannot show.
TEST_F(QuantityTables, PointObjectsAndThe3dLength) {
    const ZcDbObjectId point = add(new ZcDbPoint(ZcGePoint3d(1, 2, 3)));
    attach(point, 1);
    std::unique_ptr<Summary> summary(table<Summary>({point}, {1}));
    ASSERT_TRUE(TableSteps::start(*summary));
    // The two tables show a missing length differently: the summary prints its sum, which stays at
    // zero, while the detailed row leaves the cell empty.
    EXPECT_EQ(column<Summary>(L"Суммарная длина"), (Texts{L"0.000000"}));
    TableSteps::finish(*summary);
    std::unique_ptr<Detailed> detailed(table<Detailed>({point}, {1}));
    ASSERT_TRUE(TableSteps::start(*detailed));
    EXPECT_EQ(column<Detailed>(L"Длина"), (Texts{L""}));
    TableSteps::finish(*detailed);

    // A 3D line 8 in plan and 10 along its slope.
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(0, 0, 0));
    // The plan length is 8 and the rise 6, so the slope length is √(8² + 6²) = 10. Whole numbers
    // on both sides make it plain which length a quantity came from.
    points.append(ZcGePoint3d(8, 0, 6));
    const ZcDbObjectId sloped = add(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points));
    attach(sloped, 2);
    std::unique_ptr<Detailed> lengths(table<Detailed>({sloped}, {2}));
    ASSERT_TRUE(TableSteps::start(*lengths));
    // By default the plan length is used: 8 × 2 = 16.
    EXPECT_EQ(column<Detailed>(L"Объем"), (Texts{L"16.000000"}));
    TableSteps::finish(*lengths);
    // Zero switches the quantity to the slope length, 10 × 2 = 20.
    lengths->setCalcLineByLength(0);
    ASSERT_TRUE(TableSteps::start(*lengths));
    EXPECT_EQ(column<Detailed>(L"Объем"), (Texts{L"20.000000"}));
    EXPECT_EQ(column<Detailed>(L"Длина 3D"), (Texts{L"10.000000"}));
    TableSteps::finish(*lengths);
}

// Checks the default settings, then sends changed ones through a filer and back. The changed
// values differ from the defaults, so a field that is not filed shows up as its default in the
// copy.
TEST_F(QuantityTables, SettingsFileAndDropRepeatedNumbers) {
    Summary summary;
    EXPECT_EQ(summary.name(), CString(L"Суммарная ведомость объемов материалов"));
    EXPECT_EQ(summary.documentType(), 132);
    EXPECT_EQ(summary.sourceType(), TqSt::kTableSourceObjects);
    Detailed detailed;
    EXPECT_EQ(detailed.name(), CString(L"Детальная ведомость объемов материалов"));
    EXPECT_EQ(detailed.documentType(), 133);
    int count = 0, length = 0, area = 0;
    detailed.allowedAttachTypes(count, length, area);
    // The three switches default to 1 each, so one sum covers them.
    EXPECT_EQ(count + length + area, 3);
    EXPECT_EQ(detailed.calcLineByLength(), 1);

    ZcArray<int> types;
    // The repeated 4 is dropped by the setter and the order kept, giving 4, 9. Neither number is
    // in the fixture's registry: the setter does not check the list against it.
    for (int n : {4, 4, 9}) types.append(n);
    summary.setMaterialTypes(types);
    summary.setSplitSettings(1, 0);
    summary.setAllowedAttachTypes(1, 0, 1);
    // The update mark is cleared between the setters, so the expectation below speaks for
    // setCalcLineByLength, the one setter called after it.
    summary.setNeedUpdate(false);
    summary.setCalcLineByLength(0);
    EXPECT_FALSE(summary.isNeedUpdate()) << "the settings do not mark the table";
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(summary.dwgOutFields(&filer), Zcad::eOk);
    // The filer keeps one position for writing and reading, so it has to go back to the start
    // before the copy reads from it.
    filer.rewind();
    Summary back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    const ZcArray<int> read = back.materialTypes();
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[0], 4);
    EXPECT_EQ(read[1], 9);
    // Both start at the opposite of what is expected, so a getter that wrote nothing would fail
    // the checks.
    int byNote = 0, byType = 1;
    back.splitSettings(byNote, byType);
    EXPECT_EQ(byNote, 1);
    EXPECT_EQ(byType, 0);
    back.allowedAttachTypes(count, length, area);
    // The variable still holds the detailed table's 1 from above, so a zero proves that the switch
    // was read back.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(back.calcLineByLength(), 0);

    detailed.setMaterialTypes(types);
    ZcDbDwgFiler detailedFiler(ZcDb::kFileFiler, db());
    ASSERT_EQ(detailed.dwgOutFields(&detailedFiler), Zcad::eOk);
    detailedFiler.rewind();
    Detailed detailedBack;
    ASSERT_EQ(detailedBack.dwgInFields(&detailedFiler), Zcad::eOk);
    EXPECT_EQ(detailedBack.materialTypes().length(), 2);

    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    // Calls the base class's writer by name, so the filer holds the base part alone. The number
    // written next stands where the summary's own part begins, and 2 there is refused.
    ASSERT_EQ(summary.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    Summary refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    // The refusal comes before the list of types is filled, so the object keeps its empty list.
    EXPECT_EQ(refused.materialTypes().length(), 0);
}

// The header lists fix the column order as well as the texts. The workbook test addresses cells by
// these positions, so moving a column here means changing the numbers there too.
TEST_F(QuantityTables, TheDefaultStylesHaveTwelveAndThirteenColumns) {
    TqDbTableStyle detailed, summary;
    Detailed::makeDefaultTableStyle(&detailed);
    Summary::makeDefaultTableStyle(&summary);
    const wchar_t* detailedHeaders[] = {L"№",
                                        L"Категория",
                                        L"Название",
                                        L"Описание",
                                        L"Тип присоединения",
                                        L"Единица измерения",
                                        L"Расход",
                                        L"Объем",
                                        L"Примечание",
                                        L"Длина",
                                        L"Длина 3D",
                                        L"Площадь"};
    const wchar_t* summaryHeaders[] = {L"№",
                                       L"Категория",
                                       L"Название",
                                       L"Описание",
                                       L"Тип присоединения",
                                       L"Единица измерения",
                                       L"Расход",
                                       L"Объем",
                                       L"Примечание",
                                       L"Количество объектов",
                                       L"Суммарная длина",
                                       L"Суммарная длина 3D",
                                       L"Суммарная площадь"};
    // Fatal, because the loops below index the columns up to these counts.
    ASSERT_EQ(detailed.count(), 12);
    ASSERT_EQ(summary.count(), 13);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(detailed.at(i)->headerText(), CString(detailedHeaders[i])) << i;
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(summary.at(i)->headerText(), CString(summaryHeaders[i])) << i;
    EXPECT_TRUE(detailed.canBeSorted());
    EXPECT_FALSE(summary.canBeShifted());

    TqStFeatureData data;
    Summary::connectToTableStyleData(data, false);
    EXPECT_EQ(data.valueCount(), 13);
    Detailed::connectToTableStyleData(data, true);
    // The second argument chooses between filling the data anew and appending to it. The summary's
    // 13 values stay and the detailed table adds 11, one fewer than its style has columns, so the
    // number of values cannot be taken from the number of columns.
    EXPECT_EQ(data.valueCount(), 13 + 11) << "appending adds the values only";
}

// Takes both tables the whole way: into the drawing with their default styles, out to files, and
// back through a workbook reader.
TEST_F(QuantityTables, BothGoToAWorkbook) {
    // Has to outlive the exports and the reading: what is written to V: appears in its folder, as
    // the check for the file shows.
    const tqtest::DriveFolder drive;
    const ZcDbObjectId a = line(10), b = line(20);
    attach(a, 2, L"край");
    attach(b, 2, L"край");
    // Plain pointers here, unlike the other tests, because the tables are handed to addTable and
    // then reached by id. Nothing in this test deletes them.
    auto* detailed = table<Detailed>({a, b}, {2});
    auto* summary = table<Summary>({a, b}, {2});
    const ZcDbObjectId detailedId = addTable(detailed, addStyle(&Detailed::makeDefaultTableStyle));
    const ZcDbObjectId summaryId = addTable(summary, addStyle(&Summary::makeDefaultTableStyle));
    tqtptest::exportTable(detailedId, L"V:\\detailed.xlsx");
    tqtptest::exportTable(summaryId, L"V:\\summary.xlsx");
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "detailed.xlsx"));
    tqtest::SavedBook detailedBook(L"V:\\detailed.xlsx");
    ASSERT_TRUE(detailedBook.sheet);
    // Cells are addressed by row and column, both from 1. Row 1 is the title, row 2 the headers
    // and row 3 the first value.
    EXPECT_EQ(detailedBook.text(1, 1), L"Детальная ведомость объемов материалов");
    // The title, the headers (no upper ones), then a row per value.
    EXPECT_EQ(detailedBook.text(2, 8), L"Объем");
    EXPECT_EQ(detailedBook.text(3, 3), L"Щебень");
    // The quantity 10 × 2, shown with two decimals by the style's column, where the raw feature
    // text in the tests above has six.
    EXPECT_EQ(detailedBook.text(3, 8), L"20.00");
    EXPECT_EQ(detailedBook.text(4, 1), L"2");
    EXPECT_EQ(detailedBook.text(4, 9), L"край");
    tqtest::SavedBook summaryBook(L"V:\\summary.xlsx");
    ASSERT_TRUE(summaryBook.sheet);
    EXPECT_EQ(summaryBook.text(1, 1), L"Суммарная ведомость объемов материалов");
    EXPECT_EQ(summaryBook.text(2, 10), L"Количество объектов");
    // One summary row for both lines: two objects, 10 + 20 = 30 m, and the note they share, shown
    // as it is because the two agree.
    EXPECT_EQ(summaryBook.text(3, 10), L"2");
    EXPECT_EQ(summaryBook.text(3, 11), L"30.00");
    EXPECT_EQ(summaryBook.text(3, 9), L"край");
}

}  // namespace

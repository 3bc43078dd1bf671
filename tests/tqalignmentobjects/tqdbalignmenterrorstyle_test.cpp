// The design-check style: its defaults and components, the spiral length
// table and the bounds it gives by radius, and its filing in both versions.
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alignmenttesting.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using ErrorStyleTest = aligntest::AlignmentDrawing;
using Row = TqDbAlignmentErrorStyle::SpiralLength;
// Both outputs of getSpiralLength carry this value when no bound applies, so a caller has to
// compare against it before using either number as a length.
constexpr double kNone = TqDbAlignmentErrorStyle::kNoLength;

TEST_F(ErrorStyleTest, DefaultsAndComponents) {
    TqDbAlignmentErrorStyle style;
    ZcDbObjectId standard;
    // A new style is expected to find the text style "Standard" in the fixture's drawing by
    // itself. The null check comes first because two null ids would also compare equal and prove
    // nothing.
    ASSERT_EQ(tqdbGetTextStyleIdFromString(L"Standard", standard), Zcad::eOk);
    EXPECT_FALSE(standard.isNull());
    EXPECT_EQ(style.planTextStyle(), standard);
    EXPECT_EQ(style.profileTextStyle(), standard);
    EXPECT_EQ(style.borderLayerId(), db()->layerZero());
    EXPECT_EQ(style.planSignOffset(), 1.0);
    EXPECT_EQ(style.profileSignOffset(), -1.0);
    EXPECT_TRUE(style.tangentCheckAngle());
    EXPECT_EQ(style.tangentMaxAngle(), 0.0);
    EXPECT_FALSE(style.tangentCheckMaxLength());
    EXPECT_EQ(style.tangentMaxLengthDifferentDegree(), 5000.0);
    EXPECT_EQ(style.curveMinRadius(), 1200.0);
    EXPECT_EQ(style.curveSameDegreeCount(), 3);
    EXPECT_EQ(style.curveMaxDeltaSameDegree(), 0.01);
    EXPECT_EQ(style.spiralSamplingStep(), 5.0);
    EXPECT_FALSE(style.spiralUseSpiralLengthArray());
    EXPECT_EQ(style.profileGradeOut(), 0.018);
    EXPECT_EQ(style.profileRadiusSag(), 10000.0);
    EXPECT_EQ(style.profileLength(), 200.0);

    // Each row is radius, shortest length, longest length. The defaults run from the largest
    // radius down, and findRadius answers with positions in this order until something sorts the
    // table.
    const double rows[16][3] = {{4000, 20, 20}, {3000, 20, 20}, {2500, 20, 20}, {2000, 20, 20},
                                {1800, 20, 20}, {1500, 20, 20}, {1200, 20, 20}, {1000, 30, 40},
                                {800, 30, 40},  {700, 30, 40},  {600, 30, 60},  {500, 30, 60},
                                {400, 60, 100}, {350, 80, 120}, {300, 80, 160}, {250, 80, 160}};
    ASSERT_EQ(style.spiralLengthArray().length(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(style.spiralLengthArray()[i].radius, rows[i][0]) << i;
        EXPECT_EQ(style.spiralLengthArray()[i].minLength, rows[i][1]) << i;
        EXPECT_EQ(style.spiralLengthArray()[i].maxLength, rows[i][2]) << i;
    }

    // The rows stand in the order of displayStyle2dAt: row i must be the very same object, not
    // just an equal one. Moving a component in the style therefore means moving its row here.
    const struct {
        TqRsDisplayStyle* component;
        const wchar_t* caption;
        bool visible;
        int colorIndex;  // -1: the component's own default
    } components[] = {
        {style.displayPlanSign(), L"План - Значок нарушения", true, 2},
        {style.displayPlanSymbol(), L"План - Символ нарушения", true, 250},
        {style.displayBorderSign(), L"Контурные ограничения", false, -1},
        {style.displayProfileSign(), L"Профиль - Значок нарушения", false, 1},
        {style.displayProfileSymbol(), L"Профиль - Символ нарушения", false, 5},
        {style.displayProfileRegionGrade(), L"Профиль - Зона минимального уклона", false, -1},
        {style.displayProfileRegionCurve(), L"Профиль - Зона вертикальной кривой", false, -1},
    };
    ASSERT_EQ(style.displayStyle2dCount(), 7);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    // Built without a colour of its own, this component supplies the default colour that the rows
    // marked -1 are compared with.
    const TqRsDisplayStyle fresh(L"x", nullptr, true, false);
    for (int i = 0; i < 7; ++i) {
        const auto& row = components[i];
        EXPECT_EQ(row.component, style.displayStyle2dAt(i)) << i;
        EXPECT_EQ(row.component->name(), CString(row.caption)) << i;
        EXPECT_EQ(row.component->visible(), row.visible) << i;
        if (row.colorIndex < 0)
            EXPECT_EQ(row.component->color(), fresh.color()) << i;
        else
            EXPECT_EQ(row.component->color().colorIndex(), row.colorIndex) << i;
    }
    ASSERT_EQ(style.displayHatchStyle2dCount(), 2);
    // The hatch names start with a space, which is all that tells them apart from the captions of
    // the matching region components above.
    EXPECT_EQ(style.displayHatchProfileRegionGrade()->name(),
              CString(L" Профиль - Зона минимального уклона"));
    EXPECT_EQ(style.displayHatchProfileRegionCurve()->name(),
              CString(L" Профиль - Зона вертикальной кривой"));
}

// The result is an index into the table, or -1 when no row has that radius. The comparison has no
// tolerance: a radius 0.0000001 above 4000 already misses, and an empty table always answers -1.
TEST_F(ErrorStyleTest, FindRadiusIsExact) {
    TqDbAlignmentErrorStyle style;
    EXPECT_EQ(style.findRadius(4000), 0);
    EXPECT_EQ(style.findRadius(250), 15);
    EXPECT_EQ(style.findRadius(4000.0000001), -1);
    style.spiralLengthArray().removeAll();
    EXPECT_EQ(style.findRadius(4000), -1);
}

// Bounds at one radius and over two, on the default table.
TEST_F(ErrorStyleTest, SpiralLengthBoundsByRadius) {
    TqDbAlignmentErrorStyle style;
    // Between two rows the lengths are interpolated linearly. 1100 lies halfway between 1000 (30,
    // 40) and 1200 (20, 20), giving 25 and 30; 375 lies halfway between 350 (80, 120) and 400 (60,
    // 100), giving 70 and 110. Outside 250 to 4000 there is no bound unless extrapolate is 1,
    // which repeats the nearest end row: 200 then gets 80 and 160.
    const struct {
        double radius;
        int extrapolate;
        double minLength, maxLength;
    } rows[] = {
        {200, 0, kNone, kNone}, {200, 1, 80, 160}, {1100, 0, 25, 30},       {1000, 0, 30, 40},
        {250, 0, 80, 160},      {4000, 0, 20, 20}, {5000, 0, kNone, kNone}, {5000, 1, 20, 20},
        {375, 0, 70, 110},      {450, 0, 45, 80},
    };
    for (const auto& row : rows) {
        double minLength = 0, maxLength = 0;
        style.getSpiralLength(row.radius, minLength, maxLength, row.extrapolate);
        EXPECT_NEAR(minLength, row.minLength, 1e-9) << row.radius << " " << row.extrapolate;
        EXPECT_NEAR(maxLength, row.maxLength, 1e-9) << row.radius << " " << row.extrapolate;
    }
    double minLength = 0, maxLength = 0;
    // Over two radii the expected range satisfies both ends: the larger minimum with the smaller
    // maximum. Here 4000 gives 20 to 20 and 500 gives 30 to 60, so the result would run from 30 to
    // 20. Such an empty range comes back as no bound at all.
    style.getSpiralLength(4000, 500, minLength, maxLength, 0);
    EXPECT_EQ(minLength, kNone);
    EXPECT_EQ(maxLength, kNone);
    // The two ranges overlap here: 60 to 100 at radius 400 and 80 to 120 at 350 leave 80 to 100.
    style.getSpiralLength(400, 350, minLength, maxLength, 0);
    EXPECT_EQ(minLength, 80);
    EXPECT_EQ(maxLength, 100);
    // The table is left sorted, ascending.
    const auto& table = style.spiralLengthArray();
    ASSERT_EQ(table.length(), 16);
    for (int i = 0; i + 1 < table.length(); ++i)
        EXPECT_LT(table[i].radius, table[i + 1].radius) << i;
    // The same radius was at index 0 in a new style. A lookup of lengths reorders the table, so an
    // index from findRadius must not be kept across a call of getSpiralLength.
    EXPECT_EQ(style.findRadius(4000), 15);
}

TEST_F(ErrorStyleTest, SmallAndEmptyTables) {
    TqDbAlignmentErrorStyle style;
    // This is a reference to the style's own table, so the edits below act on the style directly,
    // and the sorting done by the style shows up here.
    auto& table = style.spiralLengthArray();
    table.removeAll();
    double minLength = 0, maxLength = 0;
    // Extending beyond the table needs at least one row to extend from; with none, the flag
    // changes nothing.
    style.getSpiralLength(500, minLength, maxLength, 1);
    EXPECT_EQ(minLength, kNone);
    EXPECT_EQ(maxLength, kNone);
    // One row: its own lengths at its radius, and beyond it only when extended.
    table.append(Row{500, 40, 70});
    style.getSpiralLength(500, minLength, maxLength, 0);
    EXPECT_EQ(minLength, 40);
    EXPECT_EQ(maxLength, 70);
    style.getSpiralLength(900, minLength, maxLength, 0);
    EXPECT_EQ(minLength, kNone);
    style.getSpiralLength(900, minLength, maxLength, 1);
    EXPECT_EQ(minLength, 40);
    EXPECT_EQ(maxLength, 70);
    // Rows out of order are sorted by exchanges with each later smaller row,
    // which may swap rows of equal radius.
    table.removeAll();
    for (const Row& row : {Row{300, 1, 1}, Row{100, 2, 2}, Row{300, 3, 3}, Row{200, 4, 4}})
        table.append(row);
    // The rows start as 300, 100, 300, 200 with lengths 1, 2, 3, 4. The first place swaps with
    // 100, giving 300 (1) the second place; that place skips the equal 300 (3) and swaps with 200.
    // The result is 100, 200, 300 (3), 300 (1), so the equal radii have changed order.
    style.sortSpiralLengthArray();
    const double radii[] = {100, 200, 300, 300};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i].radius, radii[i]) << i;
    EXPECT_EQ(table[2].minLength, 3);
    EXPECT_EQ(table[3].minLength, 1);
    // 150 lies halfway between radius 100 with length 2 and radius 200 with length 4, hence 3.
    style.getSpiralLength(150, minLength, maxLength, 0);
    EXPECT_EQ(minLength, 3);
}

TEST_F(ErrorStyleTest, FilesBackAndCopies) {
    TqDbAlignmentErrorStyle out;
    // The count, the length and the table switch get values other than their defaults (3, 200 and
    // false), so a field lost in filing would show its default in the copy.
    out.setCurveSameDegreeCount(7);
    out.setProfileLength(123.5);
    out.setSpiralUseSpiralLengthArray(true);
    out.setBorderCheck(true);
    out.spiralLengthArray().removeAll();
    out.spiralLengthArray().append(Row{900, 35, 45});
    out.spiralLengthArray().append(Row{100, 90, 190});
    // This style starts with the 16 default rows. Reading has to replace them rather than add to
    // them, and must keep the filed order, since 900 still stands before 100 afterwards.
    TqDbAlignmentErrorStyle in;
    aligntest::expectFiledBack(out, in);
    EXPECT_EQ(in.curveSameDegreeCount(), 7);
    EXPECT_EQ(in.profileLength(), 123.5);
    EXPECT_TRUE(in.spiralUseSpiralLengthArray());
    EXPECT_TRUE(in.borderCheck());
    ASSERT_EQ(in.spiralLengthArray().length(), 2);
    EXPECT_EQ(in.spiralLengthArray()[0].radius, 900);
    EXPECT_EQ(in.spiralLengthArray()[1].maxLength, 190);

    // The caller owns the clone, so the smart pointer holds it while the cast below only borrows
    // it.
    std::unique_ptr<ZcRxObject> cloned(out.clone());
    auto* copy = TqDbAlignmentErrorStyle::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->profileLength(), 123.5);
    EXPECT_EQ(copy->spiralLengthArray().length(), 2);
    // Still seven: copying must carry over the components without adding a second set to those the
    // new object already has.
    EXPECT_EQ(copy->displayStyle2dCount(), 7);
    TqDbAlignmentErrorStyle assigned;
    ASSERT_EQ(assigned.copyFrom(&out), Zcad::eOk);
    EXPECT_EQ(assigned.curveSameDegreeCount(), 7);
    EXPECT_EQ(assigned.spiralLengthArray().length(), 2);
}

// A version 1 record: fields 2 to 53 only (ids null, doubles 10 + their
// place, switches on, the count 9); the table and its switch stay.
TEST_F(ErrorStyleTest, VersionOneKeepsTheTableAndANullLayerIsLayerZero) {
    TqDbAlignmentErrorStyle plain;
    ZcDbDwgFiler filer;
    // The qualified call writes only the base class part. The version number and the fields then
    // follow by hand, because the style's own dwgOutFields would write its current version.
    ASSERT_EQ(plain.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(1);
    const std::string layout = "IDDBDBDDBDDBDBDBDBDBNBDBDBDBDBIIDDDDDDBBDBDDBDDBDDBD";
    for (std::size_t i = 0; i < layout.size(); ++i) {
        switch (layout[i]) {
            case 'I':
                filer.writeHardPointerId(ZcDbObjectId::kNull);
                break;
            case 'D':
                // Each double tells its place: place 1 holds 11, place 22 holds 32 and place 51
                // holds 61. A reader that skips or swaps a field gets a wrong number in the checks
                // below.
                filer.writeDouble(10.0 + static_cast<double>(i));
                break;
            case 'B':
                filer.writeBool(true);
                break;
            default:
                filer.writeInt32(9);
                break;
        }
    }
    filer.rewind();
    TqDbAlignmentErrorStyle in;
    in.setSpiralUseSpiralLengthArray(false);
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    // The reader must consume exactly the 52 fields; asking for the later table would run past the
    // end of this record.
    EXPECT_TRUE(filer.atEnd());
    // Null ids are not all treated alike: a null text style is kept as null, while a null border
    // layer is replaced with layer zero.
    EXPECT_TRUE(in.planTextStyle().isNull());
    EXPECT_EQ(in.borderLayerId(), db()->layerZero());
    EXPECT_EQ(in.planSignOffset(), 11.0);
    EXPECT_EQ(in.curveSameDegreeCount(), 9);
    EXPECT_EQ(in.curveMaxDeltaSameDegree(), 32.0);
    EXPECT_TRUE(in.tangentCheckMaxLength());
    EXPECT_EQ(in.profileLength(), 61.0);
    EXPECT_FALSE(in.spiralUseSpiralLengthArray());
    EXPECT_EQ(in.spiralLengthArray().length(), 16);
}

TEST_F(ErrorStyleTest, NewerOrDamagedRecordsChangeNothing) {
    TqDbAlignmentErrorStyle plain;
    {
        ZcDbDwgFiler filer;
        plain.TqDbObjectStyle::dwgOutFields(&filer);
        // A version number above the known ones must be refused with eMakeMeProxy before any field
        // is read, as the layout that follows it is unknown.
        filer.writeUInt32(3);
        filer.rewind();
        TqDbAlignmentErrorStyle in;
        EXPECT_EQ(in.dwgInFields(&filer), Zcad::eMakeMeProxy);
    }
    // A row count the record cannot hold is refused before it sizes anything.
    TqDbAlignmentErrorStyle out;
    out.setProfileLength(5);
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    std::vector<std::uint8_t> bytes = filer.bytes();
    ZcDbDwgFiler cut;
    const std::size_t rowsBytes = 16 * 27;
    // Cutting the tail leaves a record whose earlier fields still read well and which fails only
    // at the rows.
    bytes.resize(bytes.size() - rowsBytes);
    cut.setBytes(bytes);
    TqDbAlignmentErrorStyle in;
    EXPECT_NE(in.dwgInFields(&cut), Zcad::eOk);
    // The record held 5 here, yet the default 200 survives. Values read must therefore be held
    // back until the whole record has been accepted, or a failed read would leave a half-changed
    // style.
    EXPECT_EQ(in.profileLength(), 200.0);
    EXPECT_EQ(in.spiralLengthArray().length(), 16);
}

}  // namespace

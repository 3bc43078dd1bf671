/*
 * Checks the horizontal geometry band style: its component table, label layouts, defaults,
 * assignment, record reading and the static callbacks that answer label queries. Records of
 * earlier versions are put together by hand: hgRecord files a band base with a chosen component
 * count, then the version number, then what the test's body writes, and hgRead passes the bytes to
 * a style. The callback tests fill the static HgStyle::layout_data before asking for a value,
 * location or direction. That data is shared between tests, so the fixture resets it before and
 * after a test.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "support/recordtesting.h"

namespace {

using HgStyle = TqDbProfileViewBandStyleHG;

// Reaches the connect operations the class keeps protected.
struct HgOpen : TqDbProfileViewBandStyleHG {
    using TqDbProfileViewBandStyleHG::connectToTangentLayout;
};

// A band base whose stored list holds `count` components (numbered
// stand-ins after the base's three).
struct HgStoredBase : TqDbProfileViewBandStyle {
    // Appending starts at the base's own count of three, so a count of 3 adds nothing. With 26,
    // indices 3 to 25 are appended and 20 to 25 then take table names 27 to 32. With 15 the
    // renaming is skipped, since such a list has no projection components.
    explicit HgStoredBase(int count) {
        for (int i = TqDbProfileViewBandStyle::kComponentCount; i < count; ++i)
            m_arrDisplayStyles2d.append(
                new TqRsDisplayStyle(CString(std::to_wstring(i).c_str()), this, true, false));
        // From 21 stored components on, the last six are the projection's,
        // named as they still are.
        if (count >= 21)
            for (int k = 0; k < 6; ++k)
                m_arrDisplayStyles2d[count - 6 + k]->setName(HgStyle::componentName(27 + k));
    }
};

// Owns the database the styles work against. It is a member, so the previous working database has
// to be put back in TearDown, before the member is destroyed, or the host services would keep
// pointing at a dead object.
struct HgBandStyle : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        // The lookup is given a name and no database, so it comes after the working database has
        // been switched.
        tqdbGetTextStyleIdFromString(L"Standard", standard);
        HgStyle::layout_data = HgStyle::LayoutData();
    }
    void TearDown() override {
        // Drops the raw profile pointers a test may have stored. PIValuesComeFromTheRecord puts
        // the addresses held by its local profiles here, and those locals are gone once TearDown
        // runs.
        HgStyle::layout_data = HgStyle::LayoutData();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId standard;
};

// Files one default layout `count` times. The number has to match the version being written, or
// the fields after the layouts are read from the wrong place: 11 for version 2, 12 for version 4,
// 13 for version 5 and 18 for version 9.
void hgWriteLayouts(ZcDbDwgFiler& f, int count) {
    const TqRsLabelLayout layout;
    for (int i = 0; i < count; ++i) layout.dwgOutFields(&f);
}

// The qualified dwgOutFields call files the band base part alone, with as many components as asked
// for. The version number comes next, and `body` must then write the fields of that version in
// their stored order.
std::vector<std::uint8_t> hgRecord(int components, std::uint32_t version,
                                   const std::function<void(ZcDbDwgFiler&)>& body) {
    HgStoredBase base(components);
    ZcDbDwgFiler f;
    EXPECT_EQ(base.TqDbProfileViewBandStyle::dwgOutFields(&f), Zcad::eOk);
    f.writeUInt32(version);
    body(f);
    return f.bytes();
}

// Order matters: the texts start with the tangent format and end with the curve length format,
// while the second height is the spiral's and the fifth the minimum. The values differ from one
// another, so a swapped pair shows up in the version 9 test.
void hgWriteFormatsAndHeights(ZcDbDwgFiler& f) {
    for (const wchar_t* text : {L"t", L"s", L"p", L"a", L"c"}) f.writeString(text);
    for (double value : {2.0, 2.5, 3.0, 3.5, 0.25}) f.writeDouble(value);
}

// Hands the status back so that the caller can assert on it. The position is compared after a
// successful read alone, because a refused record may be left part way; bytes left over after
// success mean that a stored field was not consumed.
Zcad::ErrorStatus hgRead(HgStyle& style, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler f;
    f.setBytes(bytes);
    const Zcad::ErrorStatus es = style.dwgInFields(&f);
    if (es == Zcad::eOk) EXPECT_EQ(f.position(), bytes.size()) << "the record is read to its end";
    return es;
}

// The count is asserted first so that the loop cannot index past a short list. A failed ASSERT
// leaves this helper but not the calling test, which goes on.
void hgExpectTableNames(const HgStyle& style) {
    ASSERT_EQ(style.displayStyle2dCount(), HgStyle::kComponentCount);
    for (int i = 0; i < HgStyle::kComponentCount; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), HgStyle::componentName(i)) << i;
}

// In numbers, 8 + 18 - 5 = 21. A registration left behind by an assignment would raise the sum,
// which is what the assignment test looks for.
int hgRegistered(const HgStyle& style) {
    // Mode 0 lists modes 0 and 2 (8), mode 1 modes 1 and 2 (18); the five
    // of mode 2 are in both.
    return style.layoutCount(TqPf::kBandDrawLabelMode0) +
           style.layoutCount(TqPf::kBandDrawLabelMode1) - 5;
}

// Keeps the order of the feature data, so comparing the result with a vector checks the order of
// the locations as well as their numbers.
std::vector<unsigned> hgLocations(const TqRsLabelLayout& layout) {
    std::vector<unsigned> numbers;
    for (int i = 0; i < layout.featureData().locationCount(); ++i)
        numbers.push_back(layout.featureData().locationNumber(i));
    return numbers;
}

TEST_F(HgBandStyle, ANewStyleHasItsComponentsAndLayouts) {
    const HgStyle style;
    EXPECT_EQ(style.height(), 25.0);
    EXPECT_EQ(style.titleTextContent(), L"Горизонтальная геометрия");
    hgExpectTableNames(style);
    for (int i = 0; i < HgStyle::kComponentCount; ++i) {
        // Visible and hidden are separate flags: the first starts from the component table, the
        // second follows the label mode and stays false until a mode is set or a record is read.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), HgStyle::componentVisible(i)) << i;
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << "no mode set yet: " << i;
    }
    EXPECT_FALSE(style.displayGraphVerticalTick()->visible());
    EXPECT_FALSE(style.displayLabelComboSpiSpiPlus()->visible());
    EXPECT_TRUE(style.displayLabelSpiralMiddle()->visible());
    // Name 32 has an en dash where name 24 below has a plain hyphen, so the two separators must
    // not be unified.
    EXPECT_EQ(std::wstring(HgStyle::componentName(32)),
              L"Проектная графика \u2013 Подписи границ элементов");
    EXPECT_EQ(std::wstring(HgStyle::componentName(24)), L"Подпись - Излом");
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 8);
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode1), 18);
    EXPECT_EQ(style.layoutNameAt(0, TqPf::kBandDrawLabelMode0), L"Прямая");
    EXPECT_EQ(style.layoutNameAt(3, TqPf::kBandDrawLabelMode0), L"Клотоида (от прямой)");
    // Index 17 is the last of the 18 entries in mode 1, so this also pins the end of the
    // registration order.
    EXPECT_EQ(style.layoutNameAt(17, TqPf::kBandDrawLabelMode1), L"Вершина угла (поворот вправо)");
    EXPECT_EQ(style.layoutNameAt(10, TqPf::kBandDrawLabelMode1),
              L"Комбинация Клотоида-Дуга-Клотоида (-)");
    EXPECT_EQ(style.graphCurveShift(), 0.2);
    EXPECT_TRUE(style.curvePIVisibility());
    EXPECT_EQ(style.projStationFormat(), L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s");
    EXPECT_FALSE(style.projCurveAngFormat().IsEmpty());
    EXPECT_EQ(style.reservedOption(), 0);
}

TEST_F(HgBandStyle, TheFeatureSetsOfTheLayouts) {
    HgStyle style;
    const TqStFeatureData& tangent = style.layoutTangent().featureData();
    EXPECT_EQ(tangent.valueCount(), 14);
    EXPECT_EQ(hgLocations(style.layoutTangent()),
              (std::vector<unsigned>{80, 81, 82, 83, 84, 85, 86, 87, 88}));
    const TqStFeatureData& pi = style.layoutPI_Left().featureData();
    EXPECT_EQ(pi.valueCount(), 78);
    EXPECT_EQ(hgLocations(style.layoutPI_Left()), (std::vector<unsigned>{81, 84, 87}));
    // Values are looked up by their full caption, and a caption outside the set gives null, as the
    // two PI tangents do for the curve layout below.
    EXPECT_EQ(pi.valueAt(L"ВУ - Номер")->valueType(), TqSt::kValueInteger);
    EXPECT_EQ(pi.valueAt(L"ВУ - Сторона поворота")->valueType(), TqSt::kValueString);
    EXPECT_EQ(pi.valueAt(L"Разность отметок Профиль 2 - Профиль 1")->valueType(),
              TqSt::kValueElevation);
    EXPECT_EQ(pi.valueAt(L"Клотоида 2 - Начала - Радиус")->valueType(), TqSt::kValueDistance);
    EXPECT_EQ(pi.valueAt(L"Кривая - Начало - Пикет")->valueType(), TqSt::kValueStation);
    const TqStFeatureData& curve = style.layoutCurvePlus().featureData();
    // The curve's tangent from its PI is "ВУ - Тангенс"; the PI's two
    // tangents are the PI set's alone.
    EXPECT_EQ(curve.valueCount(), 45);
    EXPECT_EQ(curve.valueAt(L"ВУ - Тангенс")->valueType(), TqSt::kValueDistance);
    EXPECT_EQ(curve.valueAt(L"ВУ - Входной тангенс"), nullptr);
    EXPECT_EQ(curve.valueAt(L"ВУ - Выходной тангенс"), nullptr);
    EXPECT_EQ(curve.valueAt(L"Кривизна")->valueType(), TqSt::kValueDouble);
    EXPECT_EQ(curve.valueAt(L"Угол кривой")->valueType(), TqSt::kValueAngle);
    EXPECT_EQ(curve.valueAt(L"Начало - Направление")->valueType(), TqSt::kValueDirection);
    EXPECT_EQ(curve.locationCount(), 12);
    EXPECT_EQ(style.layoutSpiralStart().featureData().valueCount(), 24);
    EXPECT_EQ(style.layoutBreakRight().featureData().valueCount(), 8);
    EXPECT_EQ(style.layoutMultiCurve().featureData().valueCount(), 23);
    EXPECT_EQ(style.layoutComboSpiCurSpiMinus().featureData().valueCount(), 43);
    // Nine locations for each element of the combination: spiral, curve and spiral make 27, while
    // the spiral-spiral layout below has 2 * 9 = 18.
    EXPECT_EQ(style.layoutComboSpiCurSpiMinus().featureData().locationCount(), 27);
    const TqStFeatureData& spiSpi = style.layoutComboSpiSpiPlus().featureData();
    EXPECT_EQ(spiSpi.valueCount(), 37);
    EXPECT_EQ(spiSpi.locationCount(), 18);
    EXPECT_EQ(spiSpi.locationCaption(4), L"Клотоида 1 - Середина по центру");
    // Numbers 119 and 129 are the gaps on either side of the curve's block, 120 to 128. The
    // combination callback answers 0 for both, so a layout offering them would have a location
    // that cannot be resolved.
    for (int i = 0; i < HgStyle::kLayoutCount; ++i)
        for (unsigned n : hgLocations(*style.layoutAt(i))) EXPECT_TRUE(n != 119 && n != 129) << i;
}

TEST_F(HgBandStyle, ConnectingAgainLeavesOnlyTheSet) {
    HgOpen style;
    TqRsLabelLayout& layout = style.layoutPI_Right();
    // The PI layout's 78 values must give way to the tangent's 14, not be joined by them. The
    // registration, in contrast, is added: the list of mode 1 grows from 18 to 19.
    style.connectToTangentLayout(&layout, L"Снова", TqPf::kBandDrawLabelMode1);
    EXPECT_EQ(layout.featureData().valueCount(), 14);
    EXPECT_EQ(layout.featureData().locationCount(), 9);
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode1), 19);
}

TEST_F(HgBandStyle, AssignmentRebindsTheLayoutsToTheTarget) {
    HgStyle source;
    source.createDefault();
    source.setGraphCurveShift(0.3);
    source.setDrawComboOnly(true);
    HgStyle target;
    target.setTextStyle(standard);
    // Repeated so that leftovers would add up: an assignment that registered the layouts again
    // without clearing the old entries would push the count further past 21 each round.
    for (int round = 0; round < 4; ++round) target = source;
    EXPECT_EQ(hgRegistered(target), 21);
    EXPECT_EQ(target.graphCurveShift(), 0.3);
    EXPECT_TRUE(target.drawComboOnly());
    for (int i = 0; i < HgStyle::kLayoutCount; ++i) {
        // The layouts must point at the style that holds them. One still bound to `source` would
        // refer to the wrong style, and to a destroyed one if `source` went first.
        EXPECT_EQ(target.layoutAt(i)->ownerStyle(), &target) << i;
        EXPECT_FALSE(target.layoutAt(i)->useScale().value()) << i;
        EXPECT_EQ(target.layoutAt(i)->textStyle().value(), target.textStyle()) << i;
    }
    std::unique_ptr<HgStyle> copy(static_cast<HgStyle*>(source.clone()));
    EXPECT_EQ(hgRegistered(*copy), 21);
    EXPECT_EQ(copy->layoutTangent().count(), 2);
}

TEST_F(HgBandStyle, ARoundTripKeepsAllButTheProjection) {
    // The settings are moved away from their defaults where the default is known, such as a shift
    // of 0.35 against 0.2 and a PI visibility of false against true, so a field lost on the way
    // cannot pass unnoticed.
    HgStyle style;
    style.createDefault();
    style.setUseProjectGraphic(true);
    style.setCurvePIVisibility(false);
    style.setDrawComboOnly(true);
    style.setProjSpiralFormat(L"P1");
    style.setProjMinTextHeight(0.3);
    style.setGraphCurveShift(0.35);
    style.setGraphRoundCurve(true);
    style.setGraphRoundSpiral(true);
    HgStyle back;
    ASSERT_EQ(hgRead(back, proftest::filedBytes(style)), Zcad::eOk);
    EXPECT_FALSE(back.useProjectGraphic());
    EXPECT_FALSE(back.curvePIVisibility());
    EXPECT_TRUE(back.drawComboOnly());
    EXPECT_EQ(back.projSpiralFormat(), L"P1");
    EXPECT_EQ(back.projMinTextHeight(), 0.3);
    EXPECT_EQ(back.graphCurveShift(), 0.35);
    EXPECT_TRUE(back.graphRoundCurve());
    EXPECT_TRUE(back.graphRoundSpiral());
    EXPECT_EQ(back.layoutPI_Right().count(), 3);
    EXPECT_EQ(back.layoutPI_Right().featureData().valueCount(), 78);
    hgExpectTableNames(back);
    // Reading turned the flag off in `back`, so it is turned off in the source too before the
    // records are compared; otherwise they would differ in that one field.
    style.setUseProjectGraphic(false);
    EXPECT_SAME_RECORD(proftest::filedBytes(back), proftest::filedBytes(style));
}

TEST_F(HgBandStyle, EveryReadTurnsTheProjectGraphicsOff) {
    proftest::expectProjectFormAcrossReads<HgStyle>(database);
}

TEST_F(HgBandStyle, Version11IsRefused) {
    // The body is empty because the read is expected to end at the version number, before any
    // layout is needed.
    const auto bytes = hgRecord(33, 11, [](ZcDbDwgFiler&) {});
    HgStyle read;
    ZcDbDwgFiler f;
    f.setBytes(bytes);
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&f)), 301);
}

TEST_F(HgBandStyle, AVersion9RecordReadsToTheTable) {
    // After the 18 layouts come the reserved option, the PI visibility, the combination flag and
    // the project graphics flag. The last is stored as true on purpose, so that the false expected
    // below can come from the read alone.
    const auto bytes = hgRecord(26, 9, [](ZcDbDwgFiler& f) {
        hgWriteLayouts(f, 18);
        f.writeInt32(5);
        f.writeBool(false);
        f.writeBool(true);
        f.writeBoolean(true);
        hgWriteFormatsAndHeights(f);
    });
    HgStyle read;
    ASSERT_EQ(hgRead(read, bytes), Zcad::eOk);
    hgExpectTableNames(read);
    // These seven bring the stored 26 components to 33, indices 0 to 32. They are inserted at
    // their table positions, not put at the end, so the stored components after them move up.
    for (int i : {3, 4, 5, 6, 21, 22, 23})
        EXPECT_FALSE(read.displayStyle2dAt(i)->visible()) << "added invisible: " << i;
    // The record body holds no curve shift, so the value of a new style remains.
    EXPECT_EQ(read.graphCurveShift(), 0.2);
    EXPECT_EQ(read.layoutSpiralStart().count(), 0);
    EXPECT_EQ(read.reservedOption(), 5);
    EXPECT_FALSE(read.curvePIVisibility());
    EXPECT_TRUE(read.drawComboOnly());
    EXPECT_FALSE(read.useProjectGraphic());
    EXPECT_EQ(read.projTangentFormat(), L"t");
    EXPECT_EQ(read.projCurveLenFormat(), L"c");
    EXPECT_EQ(read.projSpiralTextHeight(), 2.5);
    EXPECT_EQ(read.projMinTextHeight(), 0.25);
    // Mode 0 after the read: the extended-only labels hidden.
    EXPECT_TRUE(read.displayLabelBreak()->isHidden());
    EXPECT_FALSE(read.displayLabelSpiralStart()->isHidden());
}

TEST_F(HgBandStyle, ABaseOfThreeComponentsPassesEveryCountStep) {
    // Nothing follows the layouts in this version 2 record, and the version 0 record below ends at
    // the version number itself. In both cases the component table still has to be filled up from
    // three entries.
    const auto bytes = hgRecord(3, 2, [](ZcDbDwgFiler& f) { hgWriteLayouts(f, 11); });
    HgStyle read;
    ASSERT_EQ(hgRead(read, bytes), Zcad::eOk);
    hgExpectTableNames(read);
    const auto zero = hgRecord(3, 0, [](ZcDbDwgFiler&) {});
    HgStyle none;
    ASSERT_EQ(hgRead(none, zero), Zcad::eOk);
    hgExpectTableNames(none);
}

TEST_F(HgBandStyle, TheVersion5BoolSetsTheReservedOption) {
    // The first Bool after the layouts is the one under test: true becomes option 1 and false
    // option 0. It is captured by value and written while hgRecord runs.
    const auto v5 = [](bool stored) {
        return hgRecord(21, 5, [stored](ZcDbDwgFiler& f) {
            hgWriteLayouts(f, 13);
            f.writeBool(stored);
            f.writeBool(true);
        });
    };
    HgStyle on;
    ASSERT_EQ(hgRead(on, v5(true)), Zcad::eOk);
    EXPECT_EQ(on.reservedOption(), 1);
    HgStyle off;
    ASSERT_EQ(hgRead(off, v5(false)), Zcad::eOk);
    EXPECT_EQ(off.reservedOption(), 0);
    // Version 4 has the same two Bools after one layout fewer. The first is true here, so an
    // option of 0 shows that it was read past and not converted; the second is the PI visibility.
    const auto v4 = hgRecord(15, 4, [](ZcDbDwgFiler& f) {
        hgWriteLayouts(f, 12);
        f.writeBool(true);
        f.writeBool(false);
    });
    HgStyle four;
    ASSERT_EQ(hgRead(four, v4), Zcad::eOk);
    EXPECT_EQ(four.reservedOption(), 0) << "the version-4 Bool is dropped";
    EXPECT_FALSE(four.curvePIVisibility());
    hgExpectTableNames(four);
}

TEST_F(HgBandStyle, DefaultsAndTheSimpleSpiralUpdate) {
    HgStyle style;
    // A foreign component, put in before the defaults are made. The count of 1 afterwards,
    // together with the break text found by name, shows that createDefault replaces a layout's
    // contents instead of adding to them.
    auto* extra = new TqRsLabelEntityText(nullptr);
    extra->setName(L"Лишняя");
    ASSERT_TRUE(style.layoutBreakRight().append(extra));
    style.createDefault();
    ASSERT_EQ(style.layoutBreakRight().count(), 1);
    EXPECT_NE(style.layoutBreakRight().at(L"Угол излома (Текст)"), nullptr);
    EXPECT_EQ(style.layoutPI_Left().count(), 3);
    EXPECT_EQ(style.layoutTangent().count(), 2);
    auto* curveText = static_cast<TqRsLabelEntityText*>(style.layoutCurvePlus().at(0));
    ASSERT_NE(curveText, nullptr);
    EXPECT_EQ(curveText->contents().value().Left(2), L"Y-");
    // Find gives -1 when the text is missing. The leading blank or line break in the pattern also
    // fixes how the parts are separated: T and P follow a blank, K starts a new line.
    EXPECT_GE(curveText->contents().value().Find(L" P-"), 0);
    EXPECT_GE(curveText->contents().value().Find(L"\nK-"), 0);
    EXPECT_GE(curveText->contents().value().Find(L" T-"), 0);
    auto* spiralText = static_cast<TqRsLabelEntityText*>(style.layoutSpiralEnd().at(0));
    ASSERT_NE(spiralText, nullptr);
    EXPECT_EQ(spiralText->contents().value().Left(2), L"l-");
    auto* breakText = static_cast<TqRsLabelEntityText*>(style.layoutBreakLeft().at(0));
    EXPECT_EQ(breakText->contents().value().Left(4), L"Y - ");

    HgStyle fresh;
    // Run on a style without defaults, this fills the three simple spiral layouts and leaves the
    // others alone, as the empty tangent layout shows at the end. It has to be repeatable, hence
    // the second run.
    fresh.updateDefaultCurve();
    for (TqRsLabelLayout* l :
         {&fresh.layoutSpiralStart(), &fresh.layoutSpiralMiddle(), &fresh.layoutSpiralEnd()})
        EXPECT_EQ(l->count(), 1);
    fresh.updateDefaultCurve();
    EXPECT_EQ(fresh.layoutSpiralMiddle().count(), 1) << "a second run adds nothing";
    EXPECT_EQ(fresh.layoutTangent().count(), 0);
}

TEST_F(HgBandStyle, TheModeSetsTheHiddenFlags) {
    HgStyle style;
    // Both modes are set on the same style, so the switch to mode 0 has to clear flags as well as
    // set them: 21 to 23 go from hidden to shown, while 8 and 24 go the other way.
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    for (int i : {8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24})
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
    for (int i : {21, 22, 23, 27, 28, 29, 30, 31, 32})
        EXPECT_TRUE(style.displayStyle2dAt(i)->isHidden()) << i;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode0);
    for (int i : {8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24, 27, 32})
        EXPECT_TRUE(style.displayStyle2dAt(i)->isHidden()) << i;
    for (int i : {3, 4, 5, 6, 7, 9, 12, 21, 22, 23, 25, 26})
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
}

TEST_F(HgBandStyle, LocationsFromTheItemBeingLabelled) {
    HgStyle::LayoutData& d = HgStyle::layout_data;
    // The segment runs from right to left and the band from -30 up to -5. The middle is therefore
    // at X (100 + 60) / 2 = 80 and the mid height at (-30 - 5) / 2 = -17.5.
    d.segmentStartX = 100;
    d.segmentEndX = 60;
    d.bandBottomY = -30;
    d.bandTopY = -5;
    d.graphReversed = true;
    ZcGePoint2d at;
    // Location 81 is the middle of the segment on the band's top edge; 85 below is the segment's
    // end at mid height.
    ASSERT_EQ(HgStyle::layout_FeatureGetLocation(81, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(80, -5));
    ASSERT_EQ(HgStyle::layout_FeatureGetLocation(85, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(60, -17.5));
    // The diagram location is refused until graphSegmentValid is set, whatever graphSegment holds.
    // Once set, it gives the midpoint of (100, -10) and (60, -10).
    EXPECT_EQ(HgStyle::layout_FeatureGetLocation(1091, at, nullptr), 0) << "no diagram segment";
    d.graphSegmentValid = true;
    d.graphSegment.set(ZcGePoint2d(100, -10), ZcGePoint2d(60, -10));
    ASSERT_EQ(HgStyle::layout_FeatureGetLocation(1091, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(80, -10));
    ZcGeVector2d direction;
    ASSERT_EQ(HgStyle::layout_FeatureGetDirectionOnLocation(direction, 1092), 1);
    // A unit vector from the start of the diagram segment to its end, so the right-to-left segment
    // gives a negative X.
    EXPECT_EQ(direction, ZcGeVector2d(-1, 0));
    EXPECT_EQ(HgStyle::layout_FeatureGetLocation(119, at, nullptr), 0);

    // A spiral-spiral combination: both spirals, no curve.
    const double xs[6] = {100, 90, -1e20, -1e20, 90, 70};
    // The entries are start and end pairs for the first spiral, the curve and the second spiral,
    // with -1e20 standing for an absent element. Location 111 is then at (100 + 90) / 2 = 95 on
    // the top edge and 137 at (90 + 70) / 2 = 80 on the bottom edge.
    for (int i = 0; i < 6; ++i) d.comboX[i] = xs[i];
    ASSERT_EQ(HgStyle::layout_FeatureGetLocationCombo(111, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(95, -5));
    ASSERT_EQ(HgStyle::layout_FeatureGetLocationCombo(137, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(80, -30));
    for (unsigned n = 120; n <= 128; ++n)
        EXPECT_EQ(HgStyle::layout_FeatureGetLocationCombo(n, at, nullptr), 0) << n;
    EXPECT_EQ(HgStyle::layout_FeatureGetLocationCombo(119, at, nullptr), 0);
    EXPECT_EQ(HgStyle::layout_FeatureGetLocationCombo(129, at, nullptr), 0);

    bool mirrored = true;
    // graphReversed has been true since the start of the test, yet the answer is 0 until
    // useNegateOffset is set too. The output is written even then: `mirrored` goes in as true and
    // comes back false.
    EXPECT_EQ(HgStyle::layout_FeatureGetIsGraphReversed(mirrored), 0);
    EXPECT_FALSE(mirrored);
    d.useNegateOffset = true;
    EXPECT_EQ(HgStyle::layout_FeatureGetIsGraphReversed(mirrored), 1);
    EXPECT_TRUE(mirrored);
}

TEST_F(HgBandStyle, ACurveValueWithoutACurveGoesToThePIQuery) {
    HgStyle::LayoutData& d = HgStyle::layout_data;
    // With no element and no curve, but with a spiral, a curve caption has to be answered from
    // piInfo. The test compares the result with a direct query and does not fix the value itself.
    d.elementIndex = -1;
    d.curveIndex = -1;
    d.spiral1Index = 3;
    d.piInfo.radius = 250.0;
    COleVariant routed, direct;
    const int byBand = HgStyle::layout_FeatureGetValue(L"Кривая - Радиус", routed, nullptr);
    const int byQuery =
        TqMtProfile::getAlignmentBandHG_PI_Value(d.piInfo, L"Кривая - Радиус", direct, nullptr);
    EXPECT_EQ(byBand, byQuery);
    EXPECT_EQ(routed.vt, direct.vt);
    // The variant is a union, so dblVal is compared just when the type says that it holds a
    // double.
    if (routed.vt == VT_R8) EXPECT_EQ(routed.dblVal, direct.dblVal);
}

TEST_F(HgBandStyle, PIValuesComeFromTheRecord) {
    HgStyle::LayoutData& d = HgStyle::layout_data;
    d.elementIndex = -1;
    d.piNumber = 4;
    d.piDescription = L"ВУ4";
    // The line arrives along (100, 0) and leaves along (100, -100), a turn of 45 degrees to the
    // right, hence pi / 4 below.
    d.piInfo.piPoint = ZcGePoint2d(100, 0);
    d.piInfo.startPoint = ZcGePoint2d(0, 0);
    d.piInfo.endPoint = ZcGePoint2d(200, -100);
    d.piInfo.isCounterClockwise = 0;
    COleVariant value;
    ASSERT_EQ(HgStyle::layout_FeatureGetValue(L"ВУ - Сторона поворота", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), L"Вправо");
    // The points stay as they were and the answer still changes to the left, so the side is taken
    // from this flag and not from the geometry. The angle checked below stays positive with the
    // flag set.
    d.piInfo.isCounterClockwise = 1;
    ASSERT_EQ(HgStyle::layout_FeatureGetValue(L"ВУ - Сторона поворота", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), L"Влево");
    ASSERT_EQ(HgStyle::layout_FeatureGetValue(L"ВУ - Номер", value, nullptr), 1);
    EXPECT_EQ(value.intVal, 4);
    ASSERT_EQ(HgStyle::layout_FeatureGetValue(L"ВУ - Угол поворота", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 3.14159265358979 / 4, 1e-9);
    ASSERT_EQ(HgStyle::layout_FeatureGetValue(L"ВУ - Описание", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), L"ВУ4");
    EXPECT_EQ(HgStyle::layout_FeatureGetValue(L"Отметка Профиля 1", value, nullptr), 0)
        << "no profile";
    // At station 100 the first profile has risen a quarter of its 4 units, to 101, and the second
    // is level at 90. The difference is the second minus the first: 90 - 101 = -11.
    auto p1 = proftest::profileOf({{0, 100}, {400, 104}});
    auto p2 = proftest::profileOf({{0, 90}, {400, 90}});
    d.profile1 = p1.get();
    d.profile2 = p2.get();
    d.piInfo.piStation = 100;
    ASSERT_EQ(
        HgStyle::layout_FeatureGetValue(L"Разность отметок Профиль 2 - Профиль 1", value, nullptr),
        1);
    EXPECT_NEAR(value.dblVal, -11.0, 1e-6);
}

}  // namespace

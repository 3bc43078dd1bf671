/*
 * Checks a band style's component list, label layouts, settings and stored record, for new styles,
 * copies and records of older versions. Records are put together in the order the reader takes
 * them: the base's fields, a version number, the layouts, then that version's own fields. The
 * helpers at the top each write one of these parts, and vgRead feeds the bytes to a style and
 * checks that none are left over. Every test runs in a fixture whose own database is the working
 * database for as long as the test body runs.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "support/recordtesting.h"

namespace {

using VgStyle = TqDbProfileViewBandStyleVG;

// A band style base whose stored component list holds `count` entries: the
// base's three and then numbered stand-ins for an older kind's components.
struct VgStoredBase : TqDbProfileViewBandStyle {
    // The base constructor has already made the first three, so a count of 16 adds thirteen named
    // "3" to "15", and a count of 3 or less adds none. Such names match no table entry, so a later
    // name check shows that the read renamed them.
    explicit VgStoredBase(int count) {
        for (int i = TqDbProfileViewBandStyle::kComponentCount; i < count; ++i)
            m_arrDisplayStyles2d.append(
                new TqRsDisplayStyle(CString(std::to_wstring(i).c_str()), this, true, false));
    }
};

// A style whose component list is cut to its first `count` entries.
struct VgShort : TqDbProfileViewBandStyleVG {
    // Cuts from the end, so the surviving components keep their indexes. A count at or above the
    // present length changes nothing.
    void keep(int count) {
        while (m_arrDisplayStyles2d.length() > count) {
            // The component is deleted while the list still holds its pointer; after the slot is
            // removed nothing here could reach it.
            delete m_arrDisplayStyles2d.last();
            m_arrDisplayStyles2d.removeLast();
        }
    }
};

struct VgBandStyle : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // Kept so that TearDown can put it back. The fixture's database is a member and is
        // destroyed after TearDown, so by then it is no longer the working one.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        tqdbGetTextStyleIdFromString(L"Standard", standard);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    // Filled by SetUp and used as a text style that a target has before it is assigned to.
    ZcDbObjectId standard;
};

// Writes the same default-built layout each time, so layouts read from these records hold no
// labels.
void vgWriteLayouts(ZcDbDwgFiler& f, int count) {
    const TqRsLabelLayout layout;
    for (int i = 0; i < count; ++i) layout.dwgOutFields(&f);
}

// The body callback adds what follows the version number, so each caller must write exactly the
// layouts and fields its version has; a wrong number shifts every later value.
std::vector<std::uint8_t> vgRecord(int components, std::uint32_t version,
                                   const std::function<void(ZcDbDwgFiler&)>& body) {
    VgStoredBase base(components);
    ZcDbDwgFiler f;
    EXPECT_EQ(base.TqDbProfileViewBandStyle::dwgOutFields(&f), Zcad::eOk);
    f.writeUInt32(version);
    body(f);
    return f.bytes();
}

// The fields of versions 1 to 5 after their layouts, with the given grade
// precision and project-graphics texts.
void vgWriteOld(ZcDbDwgFiler& f, std::uint32_t version, int precision) {
    f.writeInt32(precision);
    f.writeBool(false);
    // Versions 1 to 3 end after the precision and one flag. Version 4 adds a flag, four doubles
    // and three strings, and version 5 one more double and string.
    if (version < 4) return;
    f.writeBool(true);
    f.writeDouble(2.5);   // tangent text height
    f.writeDouble(99.0);  // read and dropped
    f.writeDouble(3.5);   // station text height
    f.writeDouble(0.7);   // minimal text height
    f.writeString(L"g");
    f.writeString(L"l");
    // Read back as the station format, which the version 4 test checks.
    f.writeString(L"s");
    if (version < 5) return;
    // The curve text height, with the curve radius format after it; the version 5 test expects 4.5
    // and "r".
    f.writeDouble(4.5);
    f.writeString(L"r");
}

// Layouts stored by each version: 9, then 11, then 13 from version 3 on. The style now has
// fifteen, so a reader must not expect the present number from an old record.
int vgLayoutsOf(std::uint32_t version) {
    return version == 1 ? 9 : version == 2 ? 11 : 13;
}

// The end position is compared only after a successful read, because a refused record stops part
// way.
Zcad::ErrorStatus vgRead(VgStyle& style, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler f;
    f.setBytes(bytes);
    const Zcad::ErrorStatus es = style.dwgInFields(&f);
    if (es == Zcad::eOk) EXPECT_EQ(f.position(), bytes.size()) << "the record is read to its end";
    return es;
}

void vgExpectTableNames(const VgStyle& style) {
    // At least, not exactly, because a version 4 list keeps an extra component after the table. A
    // failure here leaves only this helper, before any index past the end is used; the calling
    // test goes on.
    ASSERT_GE(style.displayStyle2dCount(), VgStyle::kComponentCount);
    for (int i = 0; i < VgStyle::kComponentCount; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), VgStyle::componentName(i)) << i;
}

int vgRegistered(const VgStyle& style) {
    // Mode 0 lists modes 0 and 2, mode 1 modes 1 and 2: 5 + 13 = 18 names
    // with the three tangents twice.
    return style.layoutCount(TqPf::kBandDrawLabelMode0) +
           style.layoutCount(TqPf::kBandDrawLabelMode1) - 3;
}

// Pins the defaults that other tests compare against or deliberately move away from.
TEST_F(VgBandStyle, ANewStyleHasItsComponentsLayoutsAndSettings) {
    const VgStyle style;
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), L"Вертикальная геометрия");
    vgExpectTableNames(style);
    // The base's three, eleven shown in mode 0 (3 to 13), ten sign-specific labels (14 to 23) and
    // three project-graphics parts (24 to 26): 3 + 11 + 10 + 3 = 27.
    EXPECT_EQ(style.displayStyle2dCount(), 27);
    EXPECT_EQ(std::wstring(VgStyle::componentName(4)), L"Диаграмма - Восходящая прямая");
    EXPECT_EQ(std::wstring(VgStyle::componentName(25)), L"Проектная графика \u2013 Подписи прямых");
    for (int i = 3; i < 27; ++i) EXPECT_TRUE(style.displayStyle2dAt(i)->visible()) << i;
    // Mode 0: the sign-specific labels and the project-graphics parts hidden.
    for (int i = 3; i <= 13; ++i) EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
    for (int i = 14; i <= 26; ++i) EXPECT_TRUE(style.displayStyle2dAt(i)->isHidden()) << i;

    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 5);
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode1), 13);
    // The index counts within the mode's own list. Both lists start with the three tangents, so
    // index 3 is the first curve in each, but a different layout.
    EXPECT_EQ(style.layoutNameAt(3, TqPf::kBandDrawLabelMode0), L"Выпуклая кривая");
    EXPECT_EQ(style.layoutNameAt(3, TqPf::kBandDrawLabelMode1), L"Выпуклая кривая ( + - )");
    EXPECT_EQ(style.layoutNameAt(12, TqPf::kBandDrawLabelMode1), L"Вогнутая кривая ( - 0 )");

    EXPECT_EQ(style.gradePrecision(), 4);
    EXPECT_TRUE(style.curveVisibility());
    EXPECT_FALSE(style.useProjectGraphic());
    EXPECT_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_EQ(style.projStationFormat(), L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>");
    EXPECT_FALSE(style.projTangentGradeFormat().IsEmpty());
    EXPECT_FALSE(style.projCurveLengthFormat().IsEmpty());
    // The angle is held in radians: 40 degrees is about 0.698. The tolerance allows for the
    // shortened value of pi.
    EXPECT_NEAR(style.graphCurveAngle(), 40.0 * 3.14159265358979 / 180.0, 1e-12);
    EXPECT_EQ(style.graphCurveCrestShiftMiddle(), 0.7);
    EXPECT_EQ(style.graphSmallSegmentLength(), 20.0);
    EXPECT_FALSE(style.graphCurveSplitSameSign());
    for (int i = 0; i < VgStyle::kLayoutCount; ++i) EXPECT_EQ(style.layoutName(i) != nullptr, true);
}

// Switches there and back, so the flags must be worked out again at each change. Mode 1 hides the
// two general curve labels and shows the ten sign-specific ones; components 24 to 26 stay hidden
// in both modes.
TEST_F(VgBandStyle, TheHiddenFlagsFollowTheMode) {
    VgStyle style;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    EXPECT_TRUE(style.displayLabelCrestCurve()->isHidden());
    EXPECT_TRUE(style.displayLabelSagCurve()->isHidden());
    for (int i = 14; i <= 23; ++i) EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
    for (int i = 24; i <= 26; ++i) EXPECT_TRUE(style.displayStyle2dAt(i)->isHidden()) << i;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode0);
    EXPECT_FALSE(style.displayLabelCrestCurve()->isHidden());
    EXPECT_TRUE(style.displayLabelSagCurveEndZeroGrade()->isHidden());
}

TEST_F(VgBandStyle, TheFeatureSetsOfTangentsAndCurves) {
    VgStyle style;
    const TqStFeatureData& tangent = style.layoutDownhillTangent().featureData();
    ASSERT_EQ(tangent.valueCount(), 8);
    EXPECT_EQ(tangent.valueAt(0)->name(), L"Длина горизонтальной проекции");
    EXPECT_EQ(tangent.valueAt(2)->valueType(), TqSt::kValueGrade);
    EXPECT_EQ(tangent.valueAt(7)->name(), L"Изменение отметки");
    ASSERT_EQ(tangent.locationCount(), 12);
    // Location numbers are separate from indexes and do not follow them: tangent index 11 has
    // number 1092, while curve index 12 has 89.
    EXPECT_EQ(tangent.locationNumber(0), 80u);
    EXPECT_EQ(tangent.locationNumber(11), 1092u);
    EXPECT_EQ(tangent.locationCaption(10), L"Диаграмма - середина сегмента");

    const TqStFeatureData& curve = style.layoutSagCurveMinusPlus().featureData();
    ASSERT_EQ(curve.valueCount(), 30);
    EXPECT_EQ(curve.valueAt(7)->name(), L"Тип кривой");
    EXPECT_EQ(curve.valueAt(7)->valueType(), TqSt::kValueString);
    EXPECT_EQ(curve.valueAt(13)->valueType(), TqSt::kValueAngle);
    EXPECT_EQ(curve.valueAt(14)->valueType(), TqSt::kValueDouble);
    EXPECT_EQ(curve.valueAt(22)->name(), L"Длина асимметричный кривой 1");
    // A value can belong to the set and still have its editor flag at 0, so the 30 values counted
    // above include such ones.
    EXPECT_EQ(curve.valueUseInEditor(10), 0);
    EXPECT_EQ(curve.valueUseInEditor(9), 1);
    EXPECT_EQ(curve.valueUseInEditor(16), 0);
    ASSERT_EQ(curve.locationCount(), 13);
    EXPECT_EQ(curve.locationNumber(12), 89u);
    EXPECT_EQ(curve.locationCaption(12), L"Диаграмма - точка экстремума");
}

TEST_F(VgBandStyle, AssignmentRegistersFifteenLayoutsBoundToTheTargetsTextStyle) {
    VgStyle source;
    source.setGradePrecision(2);
    source.setGraphCurveAngle(0.5);
    source.createDefaultFG();
    VgStyle target;
    target.setTextStyle(standard);
    // Repeated on purpose: an assignment that added to the target would raise the 15 registered
    // layouts or the 3 uphill labels with each round.
    for (int round = 0; round < 3; ++round) target = source;
    EXPECT_EQ(vgRegistered(target), 15);
    EXPECT_EQ(target.gradePrecision(), 2);
    EXPECT_EQ(target.graphCurveAngle(), 0.5);
    EXPECT_EQ(target.layoutUphillTangent().count(), 3);
    for (int i = 0; i < VgStyle::kLayoutCount; ++i) {
        TqRsLabelLayout* layout = target.layoutAt(i);
        // A copied layout must point to the style that now holds it; a pointer to the source would
        // dangle once the source is gone.
        EXPECT_EQ(layout->ownerStyle(), &target) << i;
        EXPECT_FALSE(layout->useScale().value()) << i;
        EXPECT_EQ(layout->textStyle().value(), target.textStyle()) << i;
    }
    // The clone belongs to the caller, so it is held by a unique_ptr.
    std::unique_ptr<VgStyle> copy(static_cast<VgStyle*>(source.clone()));
    EXPECT_EQ(vgRegistered(*copy), 15);
    EXPECT_EQ(copy->layoutAt(5)->ownerStyle(), copy.get());
    VgStyle other;
    EXPECT_EQ(other.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(other.gradePrecision(), 2);
    EXPECT_EQ(other.copyFrom(nullptr), Zcad::eNullObjectPointer);
}

// A refused value leaves the earlier height in place, and zero is the lowest height accepted.
TEST_F(VgBandStyle, TheMinimalTextHeightRefusesNegatives) {
    VgStyle style;
    EXPECT_FALSE(style.setProjMinTextHeight(-0.1));
    EXPECT_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_TRUE(style.setProjMinTextHeight(0.0));
    EXPECT_EQ(style.projMinTextHeight(), 0.0);
}

TEST_F(VgBandStyle, ARoundTripKeepsEverythingButTheProjectGraphics) {
    VgStyle style;
    style.createDefaultFG();
    // This and several settings below differ from a new style's defaults, such as -1 against 4 and
    // 7.0 against 20.0, so a field that was not read would show up as its default.
    style.setGradePrecision(-1);
    style.setCurveVisibility(false);
    style.setUseProjectGraphic(true);
    style.setProjStationTextHeight(2.25);
    style.setProjCurveRadiusFormat(L"P1");
    style.setGraphTangentShift(0.25);
    style.setGraphCurveSplitSameSign(true);
    style.setGraphAutoSmallSegmentLength(false);
    style.setGraphSmallSegmentLength(7.0);
    const auto bytes = proftest::filedBytes(style);
    VgStyle back;
    ASSERT_EQ(vgRead(back, bytes), Zcad::eOk);
    EXPECT_FALSE(back.useProjectGraphic()) << "the project form is never on after a read";
    EXPECT_EQ(back.gradePrecision(), -1);
    EXPECT_FALSE(back.curveVisibility());
    EXPECT_EQ(back.projStationTextHeight(), 2.25);
    EXPECT_EQ(back.projCurveRadiusFormat(), L"P1");
    EXPECT_EQ(back.graphTangentShift(), 0.25);
    EXPECT_TRUE(back.graphCurveSplitSameSign());
    EXPECT_FALSE(back.graphAutoSmallSegmentLength());
    EXPECT_EQ(back.graphSmallSegmentLength(), 7.0);
    EXPECT_EQ(back.layoutCrestCurve().count(), style.layoutCrestCurve().count());
    EXPECT_EQ(back.layoutCrestCurve().featureData().valueCount(), 30);
    vgExpectTableNames(back);
    // Written again (with the project form off) it gives the same bytes.
    style.setUseProjectGraphic(false);
    EXPECT_SAME_RECORD(proftest::filedBytes(back), proftest::filedBytes(style));
}

TEST_F(VgBandStyle, EveryReadTurnsTheProjectGraphicsOff) {
    proftest::expectProjectFormAcrossReads<VgStyle>(database);
}

// The record stops right after version number 9, so the refusal has to come from the number
// itself, before any layout is read. The precision of 3 set beforehand must survive, which shows
// that the style's own settings were left alone.
TEST_F(VgBandStyle, ANewerRecordIsRefused) {
    VgStoredBase base(27);
    ZcDbDwgFiler f;
    base.TqDbProfileViewBandStyle::dwgOutFields(&f);
    f.writeUInt32(9);
    VgStyle read;
    read.setGradePrecision(3);
    ZcDbDwgFiler in;
    in.setBytes(f.bytes());
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&in)), 301);
    EXPECT_EQ(read.gradePrecision(), 3);
}

TEST_F(VgBandStyle, AVersion3RecordOfSixteenComponentsReadsToTheTable) {
    const auto bytes = vgRecord(16, 3, [](ZcDbDwgFiler& f) {
        vgWriteLayouts(f, 13);
        vgWriteOld(f, 3, 2);
    });
    VgStyle read;
    ASSERT_EQ(vgRead(read, bytes), Zcad::eOk);
    EXPECT_EQ(read.displayStyle2dCount(), 27);
    vgExpectTableNames(read);
    // Unlike in a new style, where components 3 to 26 are all visible, 3 to 8 are not visible
    // after this read.
    for (int i = 3; i <= 8; ++i) EXPECT_FALSE(read.displayStyle2dAt(i)->visible()) << i;
    for (int i = 9; i <= 26; ++i) EXPECT_TRUE(read.displayStyle2dAt(i)->visible()) << i;
    EXPECT_EQ(read.layoutCrestCurve().count(), 0);
    EXPECT_EQ(read.layoutSagCurve().count(), 0);
    EXPECT_EQ(read.gradePrecision(), 2);
    // Version 3 stores no project or graph settings, so these must equal those of a new style.
    const VgStyle fresh;
    EXPECT_EQ(read.projStationFormat(), fresh.projStationFormat());
    EXPECT_EQ(read.projTangentTextHeight(), fresh.projTangentTextHeight());
    EXPECT_EQ(read.graphCurveAngle(), fresh.graphCurveAngle());
    EXPECT_EQ(read.graphAutoSmallSegmentLength(), fresh.graphAutoSmallSegmentLength());
}

TEST_F(VgBandStyle, OlderListsReachTheTable) {
    struct Case {
        std::uint32_t version;
        int stored;
        int expected;
    };
    // Each case is version, stored components and components after the read. Only version 4 ends
    // at 28, the 27 of the table and one kept behind them.
    const Case cases[] = {{1, 12, 27}, {2, 14, 27}, {3, 16, 27}, {5, 20, 27}, {4, 19, 28}};
    for (const Case& c : cases) {
        const auto bytes = vgRecord(c.stored, c.version, [&](ZcDbDwgFiler& f) {
            vgWriteLayouts(f, vgLayoutsOf(c.version));
            vgWriteOld(f, c.version, 4);
        });
        VgStyle read;
        // A failure here ends the whole test, so later cases are not run.
        ASSERT_EQ(vgRead(read, bytes), Zcad::eOk) << c.version;
        EXPECT_EQ(read.displayStyle2dCount(), c.expected) << c.version;
        vgExpectTableNames(read);
        EXPECT_FALSE(read.useProjectGraphic()) << c.version;
    }
}

TEST_F(VgBandStyle, AVersion4ListKeepsItsRadiusComponentAfterTheTable) {
    const auto bytes = vgRecord(19, 4, [](ZcDbDwgFiler& f) {
        vgWriteLayouts(f, 13);
        vgWriteOld(f, 4, 4);
    });
    VgStyle read;
    ASSERT_EQ(vgRead(read, bytes), Zcad::eOk);
    ASSERT_EQ(read.displayStyle2dCount(), 28);
    // The table fills indexes 0 to 26, so the kept component lands at 27.
    EXPECT_EQ(read.displayStyle2dAt(27)->name(), L"Проектная графика \u2013 Подписи радиусов");
    // The stored station and tangent components moved to their places.
    EXPECT_EQ(read.projTangentTextHeight(), 2.5);
    // In the record 3.5 comes after the dropped 99.0, so getting 3.5 here shows that the dropped
    // double was read and the later fields did not shift.
    EXPECT_EQ(read.projStationTextHeight(), 3.5);
    EXPECT_EQ(read.projMinTextHeight(), 0.7);
    EXPECT_EQ(read.projStationFormat(), L"s");
    EXPECT_FALSE(read.useProjectGraphic());
}

TEST_F(VgBandStyle, AVersion5ListMovesItsStoredProjectComponents) {
    // The stored 16 is the tangent texts, 18 the stations, 19 the curves.
    VgStoredBase base(20);
    // The colours mark the components, so each can be found again after the read whatever its new
    // index or name. They must be set before the base is written, which is why this record is
    // built by hand: vgRecord makes its own base.
    base.displayStyle2dAt(16)->setColor(tqedStringToColor(L"2"));
    base.displayStyle2dAt(18)->setColor(tqedStringToColor(L"3"));
    base.displayStyle2dAt(19)->setColor(tqedStringToColor(L"4"));
    ZcDbDwgFiler f;
    base.TqDbProfileViewBandStyle::dwgOutFields(&f);
    f.writeUInt32(5);
    vgWriteLayouts(f, 13);
    vgWriteOld(f, 5, 4);
    VgStyle read;
    ASSERT_EQ(vgRead(read, f.bytes()), Zcad::eOk);
    ASSERT_EQ(read.displayStyle2dCount(), 27);
    // Stored 18 carried colour 3, 16 colour 2 and 19 colour 4, so each must reach its own accessor
    // with that colour.
    EXPECT_EQ(read.displayProjStationLabel()->color().colorIndex(), 3);
    EXPECT_EQ(read.displayProjTangentLabel()->color().colorIndex(), 2);
    EXPECT_EQ(read.displayProjCurveLabel()->color().colorIndex(), 4);
    EXPECT_EQ(read.projCurveTextHeight(), 4.5);
    EXPECT_EQ(read.projCurveRadiusFormat(), L"r");
}

// These records are written by the style itself with a shortened list, so their version number
// gives no hint that components are lacking. 3 leaves only the base's own, 9 stops part way, and
// 25 lacks just the last two, 25 and 26.
TEST_F(VgBandStyle, AListNoStepExplainsIsCompletedAndNeverReadPast) {
    for (int stored : {3, 9, 25}) {
        VgShort shortened;
        shortened.keep(stored);
        const auto bytes = proftest::filedBytes(shortened);
        VgStyle read;
        ASSERT_EQ(vgRead(read, bytes), Zcad::eOk) << stored;
        EXPECT_EQ(read.displayStyle2dCount(), 27) << stored;
        EXPECT_NE(read.displayProjCurveLabel(), nullptr) << stored;
        EXPECT_EQ(read.displayStyle2dAt(26)->name(), VgStyle::componentName(26)) << stored;
    }
}

TEST_F(VgBandStyle, DefaultsFillTheLayouts) {
    VgStyle style;
    style.createDefault();
    EXPECT_EQ(style.layoutUphillTangent().count(), 3);
    EXPECT_EQ(style.layoutHorizontalTangent().count(), 2);
    EXPECT_EQ(style.layoutCrestCurve().count(), 5);
    EXPECT_EQ(style.layoutCrestCurvePlusMinus().count(), 5);
    EXPECT_EQ(style.layoutCrestCurvePlusPlus().count(), 4);
    EXPECT_EQ(style.layoutSagCurveMinusPlus().count(), 5);
    EXPECT_EQ(style.layoutSagCurveEndZeroGrade().count(), 4);
    EXPECT_NE(style.layoutCrestCurve().at(L"Радиус и длина (Текст)"), nullptr);
    EXPECT_NE(style.layoutCrestCurve().at(L"Пикет экстремума (Текст)"), nullptr);

    // Run on layouts that createDefault has just filled, so it must empty them first: the three
    // tangents go down to one label each and the curves to none.
    style.createDefaultEG();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(style.layoutAt(i)->count(), 1) << i;
    for (int i = 3; i < VgStyle::kLayoutCount; ++i) EXPECT_EQ(style.layoutAt(i)->count(), 0) << i;
    EXPECT_NE(style.layoutUphillTangent().at(L"Уклон (Текст)"), nullptr);
}

TEST_F(VgBandStyle, UpdateDefaultCurveFillsOnlyTheEmptyOldLayouts) {
    VgStyle style;
    style.createDefaultEG();
    style.createDefaultFG();
    // Layout 7 (( + + ) crest) already holds something of its own.
    style.layoutCrestCurvePlusPlus().removeAll();
    // Empties the curve layouts again after createDefaultFG, so updateDefaultCurve starts with
    // nothing in them but the label added below.
    style.createDefaultEG();
    TqRsLabelLayout& own = style.layoutCrestCurvePlusPlus();
    auto* mine = new TqRsLabelEntityText(nullptr);
    mine->setName(L"Своя");
    ASSERT_TRUE(own.append(mine));
    // Taken before the update. An empty layout of this kind would get four labels, so an unchanged
    // count shows that the user's own label kept the defaults out.
    const int ownCount = own.count();
    style.updateDefaultCurve();
    EXPECT_EQ(own.count(), ownCount);
    // Five empty layouts are filled: the two general curves with 5 labels each, and the three
    // remaining same-sign ones with 4 each.
    EXPECT_EQ(style.layoutCrestCurve().count(), 5);
    EXPECT_EQ(style.layoutSagCurve().count(), 5);
    EXPECT_EQ(style.layoutCrestCurveMinusMinus().count(), 4);
    EXPECT_EQ(style.layoutSagCurveMinusMinus().count(), 4);
    EXPECT_EQ(style.layoutSagCurvePlusPlus().count(), 4);
    // The others stay empty.
    EXPECT_EQ(style.layoutCrestCurvePlusMinus().count(), 0);
    EXPECT_EQ(style.layoutSagCurveEndZeroGrade().count(), 0);
    // The layouts are no longer empty, so the second run must skip them; otherwise the crest curve
    // would go from 5 labels to 10.
    style.updateDefaultCurve();
    EXPECT_EQ(style.layoutCrestCurve().count(), 5) << "a second run adds nothing";
}

}  // namespace

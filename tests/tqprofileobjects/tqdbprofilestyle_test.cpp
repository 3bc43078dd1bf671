/*
 * Checks a profile style's defaults, its setters, the choice between plan and 3D components, and
 * how its record is filed and copied. Records of older layouts are put together from a style,
 * possibly with shortened component lists, a version number and a callback that writes the
 * remaining fields by hand. Reading such a record must give full component lists and leave fields
 * it lacks at their previous values. The view direction is a system variable shared by all tests,
 * so the test that changes it sets it back.
 */
#include "tqprofileobjects/tqdbprofilestyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ed/zedsysvars.h"
#include "support/recordtesting.h"

namespace {

using PsFields = std::vector<std::wstring>;

// A style whose lists a test cuts to what an older drawing stored.
struct PsStored : TqDbProfileStyle {
    // Keeps the components at the given indexes of a new style, in order.
    void keepOnly(const std::vector<int>& indexes, int hatches) {
        // The same indexes are applied to the 2D and 3D lists, so they must be valid in both. A
        // new style has 13 entries in each.
        for (auto* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d}) {
            ZcArray<TqRsDisplayStyle*> kept;
            for (int i : indexes) kept.append((*list)[i]);
            // The lists hold plain pointers. Dropped components are deleted while the old list can
            // still reach them; after the assignment below only the kept pointers remain.
            for (int i = 0; i < list->length(); ++i)
                if (!kept.contains((*list)[i])) delete (*list)[i];
            *list = kept;
        }
        // Hatches are cut from the end, so a count of 1 keeps the first and 0 empties the list. A
        // count at or above the present length changes nothing.
        for (auto* list : {&m_arrDisplayHatchStyles2d, &m_arrDisplayHatchStyles3d})
            while (list->length() > hatches) {
                // The object has to be deleted before its entry is removed, since the entry is the
                // way to reach it.
                delete list->last();
                list->removeLast();
            }
    }
};

// Sets the system variable as a 3D point, the form in which a view direction is passed. A failed
// assertion here leaves only this helper; the calling test is marked as failed but runs on.
void psSetViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

// Fields 1-20 of the filed layout; `withDivision` adds fields 9 and 10.
void psWriteTo20(ZcDbDwgFiler& f, bool withDivision, std::uint8_t fixing = 1,
                 std::uint32_t count = 33, double step = 2.5) {
    // The values written here mostly differ from a new style's, so a test can tell a field that
    // was read from one left alone: the segment count is 33 against 20, and the last double 0.25
    // against an elevation snap of 1.0.
    for (int i = 0; i < 5; ++i) f.writeBool(false);
    f.writeUInt8(fixing);
    f.writeUInt32(count);
    f.writeDouble(step);
    // Without the division the record holds 18 fields, and the reader has to go from the curve
    // step straight to the flags. With it, the tangent segment count reads as 4.
    if (withDivision) {
        f.writeUInt32(4);
        f.writeDouble(5.0);
    }
    f.writeBool(false);
    f.writeBool(false);
    f.writeBool(false);
    f.writeDouble(7.0);
    f.writeBool(true);
    f.writeDouble(0.5);
    f.writeBool(true);
    f.writeDouble(50.0);
    f.writeBool(true);
    f.writeDouble(0.25);
}

// Writes the work text settings with a null id first. The offset of -1.5 and the format "%.3f" are
// what the version 4 test looks for after reading.
void psWrite21To24(ZcDbDwgFiler& f) {
    f.writeHardPointerId(ZcDbObjectId());
    f.writeDouble(3.5);
    f.writeDouble(-1.5);
    f.writeString(L"%.3f");
}

struct ProfileStyle : proftest::ProfileTest {};

TEST_F(ProfileStyle, ANewStyleHasThirteenComponentsAndTwoHatchesPerList) {
    TqDbProfileStyle style;
    // Counts are asserted, not just expected, because the loop below dereferences every entry up
    // to 13.
    ASSERT_EQ(style.displayStyle2dCount(), 13);
    ASSERT_EQ(style.displayStyle3dCount(), 13);
    const bool visible2d[13] = {true,  true,  true,  true,  true,  false, false,
                                false, false, false, false, false, false};
    const std::wstring names2d[13] = {L"Прямая",
                                      L"Круговая кривая",
                                      L"Параболическая кривая",
                                      L"Стрелка направления",
                                      L"Продолжение прямых",
                                      L"Точка закрепления кривой",
                                      L"Точка перелома профиля",
                                      L"3Д полилиния",
                                      L"Цельная линия профиля",
                                      L"Проектирование - Отметки насыпи",
                                      L"Проектирование - Отметки выемки",
                                      L"Проектирование - Площадь насыпи",
                                      L"Проектирование - Площадь выемки"};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(style.displayStyle2dAt(i)->name().GetString()), names2d[i]);
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), visible2d[i]);
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden());
        const std::wstring name3d = style.displayStyle3dAt(i)->name().GetString();
        // Index 1 is the one place where the two lists use different names.
        EXPECT_EQ(name3d, i == 1 ? std::wstring(L"Вертикальная кривая") : names2d[i]);
        // Only the parabola shows outside plan views.
        EXPECT_EQ(style.displayStyle3dAt(i)->visible(), i == 2);
    }
    ASSERT_EQ(style.displayHatchStyle2dCount(), 2);
    ASSERT_EQ(style.displayHatchStyle3dCount(), 2);
    EXPECT_EQ(std::wstring(style.display2dHatchAreaFill()->name().GetString()), L"Площадь насыпи");
    EXPECT_EQ(std::wstring(style.display3dHatchAreaCut()->name().GetString()), L"Площадь выемки");
    // The named getters stand for fixed positions, 8 for the solid line and 12 for the cut area. A
    // list with a missing or shifted entry would therefore hand out the wrong component.
    EXPECT_EQ(style.display2dSolidLine(), style.displayStyle2dAt(8));
    EXPECT_EQ(style.display3dAreaCut(), style.displayStyle3dAt(12));
}

TEST_F(ProfileStyle, ANewStyleHasTheDefaultsOfItsFields) {
    TqDbProfileStyle style;
    // These defaults matter beyond construction: a record too old to hold a field leaves it at the
    // value set here, as the tests of older layouts check.
    EXPECT_TRUE(style.gripPVI() && style.gripTangentMid() && style.gripCurveMid() &&
                style.gripCurveStartEnd() && style.gripCurveThrough());
    EXPECT_EQ(style.curveFixingType(), TqDbProfileStyle::kFixingCount);
    EXPECT_EQ(style.curveSegmentCount(), 20u);
    EXPECT_EQ(style.curveSegmentStep(), 1.0);
    EXPECT_EQ(style.tangentSegmentCount(), 10u);
    EXPECT_EQ(style.chain3dStep(), 1.0);
    EXPECT_TRUE(style.showDimRadius() && style.showDimGrade() && style.useSnapRadius());
    EXPECT_FALSE(style.useSnapGrade() || style.useSnapStation() || style.useSnapElevation());
    EXPECT_EQ(style.snapRadius(), 10.0);
    EXPECT_EQ(style.snapGrade(), 0.001);
    EXPECT_EQ(style.snapStation(), 10.0);
    EXPECT_EQ(style.snapElevation(), 1.0);
    EXPECT_EQ(style.workTextHeight(), 2.5);
    EXPECT_EQ(style.workTextOffset(), 0.5);
    EXPECT_TRUE(style.workPointStart() && style.workPointEnd() && style.workPointKilometre() &&
                style.workPointStationMajor() && style.workPointStationMinor() &&
                style.workPointPVIProfile1() && style.workPointPVIProfile2() &&
                style.workPointVGProfile1() && style.workPointVGProfile2() &&
                style.workPointIntersect() && style.workPointExtremumProfile1() &&
                style.workPointExtremumProfile2() && style.workPointStationData());
    EXPECT_EQ(style.workPointStationMinorStep(), 20.0);
}

TEST_F(ProfileStyle, WithoutACurrentDocumentTheWorkFormatIsEmpty) {
    // The empty format is expected only when no document is current, so the test first makes sure
    // that this holds.
    ASSERT_TRUE(zcDocManager == nullptr || zcDocManager->curDocument() == nullptr);
    TqDbProfileStyle style;
    EXPECT_TRUE(style.workTextFormat().IsEmpty());
}

TEST_F(ProfileStyle, SamplingSettersRefuseWhatWouldBreakTheDrawing) {
    TqDbProfileStyle style;
    // NaN compares false with everything, so a test such as "value <= 0" would let it through. The
    // setters have to refuse it all the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(style.setCurveSegmentCount(0), Zcad::eInvalidInput);
    for (double bad : {0.0, -1.0, nan}) {
        EXPECT_EQ(style.setCurveSegmentStep(bad), Zcad::eInvalidInput);
        EXPECT_EQ(style.setChain3dStep(bad), Zcad::eInvalidInput);
    }
    // A refused value must leave the old one in place, so all three still show the defaults.
    EXPECT_EQ(style.curveSegmentCount(), 20u);
    EXPECT_EQ(style.curveSegmentStep(), 1.0);
    EXPECT_EQ(style.chain3dStep(), 1.0);
    EXPECT_EQ(style.setCurveSegmentCount(3), Zcad::eOk);
    EXPECT_EQ(style.setCurveSegmentStep(0.5), Zcad::eOk);
    EXPECT_EQ(style.setChain3dStep(2.0), Zcad::eOk);
    EXPECT_EQ(style.curveSegmentCount(), 3u);
    EXPECT_EQ(style.curveSegmentStep(), 0.5);
    EXPECT_EQ(style.chain3dStep(), 2.0);
    // The fixing type keeps its low byte.
    style.setCurveFixingType(static_cast<TqDbProfileStyle::FixingType>(0x101 & 0xFF));
    EXPECT_EQ(style.curveFixingType(), 1);
}

TEST_F(ProfileStyle, StoredValuesTheSettersRefuseSampleWithTheDefaults) {
    // The grades are +4/100 and -5/100, a break of 0.09 at the middle point. With a radius of 2000
    // the curve reaches about 2000 * 0.09 / 2 = 90 to each side, which fits within the legs of
    // 100.
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 99}});
    TqRsProfilePVI* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius,
                              2000, 0, 0));
    // Two reference polylines are taken from styles with default sampling, one dividing by count
    // and one by step. The stored styles below are compared with these.
    const TqDbProfileStyle fresh;
    ZcGePoint2dArray byCount;
    pvi->getPolyline(&fresh, byCount);
    // More than two points show that the curve really is sampled; otherwise the comparisons below
    // could pass on a bare line.
    ASSERT_GT(byCount.length(), 2);
    TqDbProfileStyle stepStyle;
    stepStyle.setCurveFixingType(TqDbProfileStyle::kFixingStep);
    ZcGePoint2dArray byStep;
    pvi->getPolyline(&stepStyle, byStep);
    for (std::uint8_t fixing : {0, 1}) {
        SCOPED_TRACE(fixing);
        const TqDbProfileStyle base;
        // The callback writes values the setters would refuse: a count of 0 in both runs, with a
        // step of 0.0 when fixing by count and -1.0 when fixing by step.
        const auto bytes = proftest::styleRecord(base, 1, [fixing](ZcDbDwgFiler& f) {
            psWriteTo20(f, false, fixing, 0, fixing ? -1.0 : 0.0);
        });
        TqDbProfileStyle stored;
        ASSERT_EQ(proftest::readBack(stored, bytes), Zcad::eOk);
        // Reading does not correct the stored count, it stays 0. The replacement has to happen
        // when the curve is sampled, and the stored value remains visible to callers.
        EXPECT_EQ(stored.curveSegmentCount(), 0u);
        ZcGePoint2dArray points;
        pvi->getPolyline(&stored, points);
        // Fixing type 1 must match the polyline by step and type 0 the one by count, so each falls
        // back to the default of its own mode.
        EXPECT_EQ(points, fixing ? byStep : byCount);
    }
}

TEST_F(ProfileStyle, ComponentGettersOfADrawingContextFollowTheViewDirection) {
    TqDbProfileStyle style;
    tqheadless::RecordingWorldDraw wd;
    // The drawing context stays the same throughout; only the system variable changes. Looking
    // straight down selects the 2D list, and the slanted direction below selects the 3D list.
    psSetViewDir(0, 0, 1);
    EXPECT_EQ(style.displayTangent(&wd), style.display2dTangent());
    EXPECT_EQ(style.displayAreaCut(&wd), style.display2dAreaCut());
    EXPECT_EQ(style.displayHatchAreaFill(&wd), style.display2dHatchAreaFill());
    psSetViewDir(1, -1, 1);
    EXPECT_EQ(style.displayTangent(&wd), style.display3dTangent());
    EXPECT_EQ(style.displayAreaCut(&wd), style.display3dAreaCut());
    EXPECT_EQ(style.displayHatchAreaCut(&wd), style.display3dHatchAreaCut());
    // The variable outlives this test, so the plan view is put back for whatever runs next.
    psSetViewDir(0, 0, 1);
}

TEST_F(ProfileStyle, ARoundTripKeepsEveryField) {
    TqDbProfileStyle style;
    // Nearly all values set here differ from the defaults, so a field lost in filing would show up
    // as its default in the style read back.
    style.setCurveFixingType(TqDbProfileStyle::kFixingStep);
    style.setWorkTextFormat(CString());
    ASSERT_EQ(style.setCurveSegmentCount(7), Zcad::eOk);
    ASSERT_EQ(style.setCurveSegmentStep(0.75), Zcad::eOk);
    style.setTangentSegmentCount(3);
    ASSERT_EQ(style.setChain3dStep(4.0), Zcad::eOk);
    style.setGripCurveThrough(false);
    style.setShowDimGrade(false);
    style.setUseSnapElevation(true);
    style.setSnapElevation(0.1);
    style.setWorkTextStyle(proftest::idOf(77));
    style.setWorkTextHeight(3.0);
    style.setWorkTextOffset(-2.0);
    style.setWorkPointIntersect(false);
    style.setWorkPointStationData(false);
    style.setWorkPointStationMinorStep(5.0);
    style.display3dSolidLine()->setVisible(true);

    TqDbProfileStyle read;
    // The stored format is empty, which is also what a new style has here. Starting from "old"
    // proves that the empty string is read and overwrites the earlier text.
    read.setWorkTextFormat(L"old");
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(style)), Zcad::eOk);
    EXPECT_EQ(read.curveFixingType(), 1);
    EXPECT_TRUE(read.workTextFormat().IsEmpty());
    EXPECT_EQ(read.curveSegmentCount(), 7u);
    EXPECT_EQ(read.curveSegmentStep(), 0.75);
    EXPECT_EQ(read.tangentSegmentCount(), 3u);
    EXPECT_EQ(read.chain3dStep(), 4.0);
    EXPECT_FALSE(read.gripCurveThrough());
    EXPECT_FALSE(read.showDimGrade());
    EXPECT_TRUE(read.useSnapElevation());
    EXPECT_EQ(read.snapElevation(), 0.1);
    EXPECT_EQ(read.workTextStyle(), proftest::idOf(77));
    EXPECT_EQ(read.workTextHeight(), 3.0);
    EXPECT_EQ(read.workTextOffset(), -2.0);
    EXPECT_FALSE(read.workPointIntersect());
    EXPECT_FALSE(read.workPointStationData());
    EXPECT_TRUE(read.workPointExtremumProfile2());
    EXPECT_EQ(read.workPointStationMinorStep(), 5.0);
    EXPECT_TRUE(read.display3dSolidLine()->visible());
    // The byte comparison also covers the fields that are not checked one by one.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), proftest::filedBytes(style));
}

TEST_F(ProfileStyle, ASixComponentRecordReadsToTheListsOfANewStyle) {
    // Tangent, curve, arrow, extension, fixing point and PVI; no hatches.
    PsStored old;
    // The indexes leave out the parabola at 2 and everything from 7 on. The arrow is thus stored
    // at position 2 and must return to position 3 once the parabola is put back before it.
    old.keepOnly({0, 1, 3, 4, 5, 6}, 0);
    // The callback writes nothing, so the record carries no fields of its own beyond the component
    // lists, and the repair of those lists is what gets tested.
    const auto bytes = proftest::styleRecord(old, 0, [](ZcDbDwgFiler&) {});
    TqDbProfileStyle read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    const TqDbProfileStyle fresh;
    ASSERT_EQ(read.displayStyle2dCount(), 13);
    ASSERT_EQ(read.displayStyle3dCount(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        // Names are compared by position, so a component added in the wrong place fails here even
        // if the total is 13.
        EXPECT_EQ(read.displayStyle2dAt(i)->name(), fresh.displayStyle2dAt(i)->name());
        EXPECT_EQ(read.displayStyle3dAt(i)->name(), fresh.displayStyle3dAt(i)->name());
        // The solid line is the one the older style drew with: shown.
        const bool solid = i == TqDbProfileStyle::kSolidLine;
        EXPECT_EQ(read.displayStyle2dAt(i)->visible(),
                  solid || fresh.displayStyle2dAt(i)->visible());
        EXPECT_EQ(read.displayStyle3dAt(i)->visible(),
                  solid || fresh.displayStyle3dAt(i)->visible());
    }
    EXPECT_TRUE(read.display2dParabola()->visible());
    // Apart from the solid line, added components take the visibility of a new style, so the 3D
    // polyline and the fill area stay hidden.
    EXPECT_FALSE(read.display2dChain3d()->visible());
    EXPECT_FALSE(read.display2dAreaFill()->visible());
    EXPECT_EQ(read.displayHatchStyle2dCount(), 2);
    EXPECT_EQ(read.displayHatchStyle3dCount(), 2);
}

TEST_F(ProfileStyle, ListsOfThirteenReadUnchangedAndOthersArePadded) {
    TqDbProfileStyle stored;
    // A name that no new style has shows whether the component itself was read; a repair that
    // rebuilt the entry would bring the default name back.
    stored.display2dChain3d()->setName(L"Моя полилиния");
    TqDbProfileStyle read;
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(stored)), Zcad::eOk);
    EXPECT_EQ(std::wstring(read.display2dChain3d()->name().GetString()), L"Моя полилиния");
    EXPECT_EQ(read.displayStyle2dCount(), 13);

    // Nine components fit no step of the repair: the rest are new ones.
    PsStored odd;
    // Positions 0 to 8 are already right, so four new components at the end complete the 13, and
    // one hatch is added to the single one kept in each list.
    odd.keepOnly({0, 1, 2, 3, 4, 5, 6, 7, 8}, 1);
    TqDbProfileStyle padded;
    ASSERT_EQ(proftest::readBack(padded, proftest::styleRecord(odd, 0, [](ZcDbDwgFiler&) {})),
              Zcad::eOk);
    ASSERT_EQ(padded.displayStyle2dCount(), 13);
    ASSERT_EQ(padded.displayStyle3dCount(), 13);
    EXPECT_EQ(padded.display2dAreaCut()->name(), read.display2dAreaCut()->name());
    ASSERT_EQ(padded.displayHatchStyle3dCount(), 2);
    EXPECT_NE(padded.display3dHatchAreaCut(), nullptr);
}

TEST_F(ProfileStyle, OlderLayoutsKeepWhatTheyDoNotHold) {
    // Version 1: no division, no chain step, no work settings.
    {
        TqDbProfileStyle base;
        const auto bytes =
            proftest::styleRecord(base, 1, [](ZcDbDwgFiler& f) { psWriteTo20(f, false); });
        TqDbProfileStyle read;
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        // The 33 and the 0.25 come from the record. The values checked after them are not in it
        // and must remain as a new style has them.
        EXPECT_EQ(read.curveSegmentCount(), 33u);
        EXPECT_EQ(read.snapElevation(), 0.25);
        EXPECT_EQ(read.tangentSegmentCount(), 10u);
        EXPECT_EQ(read.chain3dStep(), 1.0);
        EXPECT_EQ(read.workTextHeight(), 2.5);
        EXPECT_EQ(read.workTextOffset(), 0.5);
    }
    // Version 4: ten work-point switches, then the step.
    {
        TqDbProfileStyle base;
        const auto bytes = proftest::styleRecord(base, 4, [](ZcDbDwgFiler& f) {
            psWriteTo20(f, true);
            psWrite21To24(f);
            // Ten switches end with the intersection one. The two extremum switches and the
            // station data switch are not in this layout and stay on, and the double must be read
            // right after the tenth switch, or its bytes would be taken for further switches.
            for (int i = 0; i < 10; ++i) f.writeBool(false);
            f.writeDouble(15.0);
        });
        TqDbProfileStyle read;
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_EQ(read.tangentSegmentCount(), 4u);
        EXPECT_EQ(read.workTextOffset(), -1.5);
        EXPECT_EQ(std::wstring(read.workTextFormat().GetString()), L"%.3f");
        EXPECT_FALSE(read.workPointStart());
        EXPECT_FALSE(read.workPointIntersect());
        EXPECT_TRUE(read.workPointExtremumProfile1());
        EXPECT_TRUE(read.workPointExtremumProfile2());
        EXPECT_TRUE(read.workPointStationData());
        EXPECT_EQ(read.workPointStationMinorStep(), 15.0);
    }
    // Version 5: all fields and a string that nothing keeps.
    {
        TqDbProfileStyle base;
        const auto bytes = proftest::styleRecord(base, 5, [](ZcDbDwgFiler& f) {
            psWriteTo20(f, true);
            psWrite21To24(f);
            // Switches alternate, starting with on at index 0. The intersection is index 9 and
            // reads as off, then the extremums at 10 and 11 read as on and off, and the station
            // data at 12 as on. A shift by one place would turn these results around.
            for (int i = 0; i < 13; ++i) f.writeBool(i % 2 == 0);
            f.writeDouble(12.0);
            f.writeString(L"пропускается");
        });
        TqDbProfileStyle read;
        // This read uses its own filer so that the position afterwards can be checked. No bytes
        // may be left: the trailing string has to be consumed although its text is dropped.
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(filer.bytesLeft(), 0u);
        EXPECT_TRUE(read.workPointExtremumProfile1());
        EXPECT_FALSE(read.workPointExtremumProfile2());
        EXPECT_TRUE(read.workPointStationData());
        EXPECT_FALSE(read.workPointIntersect());
        EXPECT_EQ(read.workPointStationMinorStep(), 12.0);
    }
}

TEST_F(ProfileStyle, ANewerVersionOrARecordCutShortChangesNoField) {
    TqDbProfileStyle base;
    TqDbProfileStyle read;
    // The 9 is neither the default of 10 nor the 4 in the records below, so any write to this
    // field would show.
    read.setTangentSegmentCount(9);
    EXPECT_EQ(proftest::readBack(read, proftest::styleRecord(
                                           base, 7, [](ZcDbDwgFiler& f) { psWriteTo20(f, true); })),
              Zcad::eMakeMeProxy);
    EXPECT_EQ(read.tangentSegmentCount(), 9u);
    // The record claims version 6 but ends after field 20, so the read fails partway through. By
    // then the record has supplied 4 and 33 for the two segment counts, yet the style must still
    // show 9 and 20. Values may therefore be stored only after the whole record has been read.
    EXPECT_NE(proftest::readBack(read, proftest::styleRecord(
                                           base, 6, [](ZcDbDwgFiler& f) { psWriteTo20(f, true); })),
              Zcad::eOk);
    EXPECT_EQ(read.tangentSegmentCount(), 9u);
    EXPECT_EQ(read.curveSegmentCount(), 20u);
}

TEST_F(ProfileStyle, CopiesAreDeepAndCopyFromTakesOnlyProfileStyles) {
    TqDbProfileStyle style;
    style.setSnapGrade(0.01);
    style.display2dArrow()->setVisible(false);
    // The clone belongs to the caller, and the smart pointer deletes it; the cast pointer below
    // only borrows it.
    std::unique_ptr<ZcRxObject> clone(style.clone());
    auto* copy = TqDbProfileStyle::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->snapGrade(), 0.01);
    EXPECT_FALSE(copy->display2dArrow()->visible());
    // Different addresses show that the copy has its own component, so changing or deleting one
    // style's components does not touch the other's.
    EXPECT_NE(copy->display2dArrow(), style.display2dArrow());

    TqDbProfileStyle target;
    EXPECT_EQ(target.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(target.snapGrade(), 0.01);
    EXPECT_SAME_RECORD(proftest::filedBytes(target), proftest::filedBytes(style));
    TqDbProfileViewStyle other;
    // A style of another class is refused, and the target keeps the 0.01 it got from the
    // successful copy above.
    EXPECT_NE(target.copyFrom(&other), Zcad::eOk);
    EXPECT_EQ(target.snapGrade(), 0.01);
}

}  // namespace

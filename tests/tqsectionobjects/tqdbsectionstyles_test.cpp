// The module's object styles: the sample line style and the four section
// styles hold their components by position (the positions are part of every
// drawing that holds them), file their own fields after the object style's,
// and bring styles of older drawings up to the components they lack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsectionstylepoint.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionstylesurface.h"
#include "tqsectionobjects/tqdbsectionstylevolume.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using SectionStyles = sctest::LoadedSections;
using ScsNames = std::vector<std::wstring>;

// Gives a test the lists of a style, to cut them to what an older drawing
// stored or to add what a drawing should not hold.
template <class Style>
struct ScsStored : Style {
    // The four accessors hand out the style's own lists by reference, so a cut or an append
    // changes what the style files. Entries are raw pointers that cut deletes, so whatever a test
    // appends has to come from new.
    ZcArray<TqRsDisplayStyle*>& plan() { return this->m_arrDisplayStyles2d; }
    ZcArray<TqRsDisplayStyle*>& other() { return this->m_arrDisplayStyles3d; }
    ZcArray<TqRsDisplayHatchStyle*>& planHatches() { return this->m_arrDisplayHatchStyles2d; }
    ZcArray<TqRsDisplayHatchStyle*>& otherHatches() { return this->m_arrDisplayHatchStyles3d; }
    template <class Entry>
    static void cut(ZcArray<Entry*>& list, int keep) {
        // Removal runs from the end, so the entries that stay keep their positions: a list of ten
        // cut to 5 still holds positions 0 to 4. A list already at or below `keep` is left alone.
        while (list.length() > keep) {
            // The entry is deleted while the list still points at it; removing the pointer first
            // would lose the last hold on it.
            delete list.last();
            list.removeLast();
        }
    }
};

// The names come back in position order, so one comparison with an expected list checks count,
// order and naming together.
template <class Style>
ScsNames scsPlanNames(const Style& style) {
    ScsNames names;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        names.push_back(style.displayStyle2dAt(i)->name().GetString());
    return names;
}

// Same as scsPlanNames, for the components that answer when the view is not a plan view.
template <class Style>
ScsNames scsOtherNames(const Style& style) {
    ScsNames names;
    for (int i = 0; i < style.displayStyle3dCount(); ++i)
        names.push_back(style.displayStyle3dAt(i)->name().GetString());
    return names;
}

// With `other` false the plan hatches are listed, with true those for the other views. The count
// and the entries are taken from the same list, so an index never crosses from one to the other.
template <class Style>
ScsNames scsHatchNames(const Style& style, bool other) {
    ScsNames names;
    const int count = other ? style.displayHatchStyle3dCount() : style.displayHatchStyle2dCount();
    for (int i = 0; i < count; ++i)
        names.push_back((other ? style.displayHatchStyle3dAt(i) : style.displayHatchStyle2dAt(i))
                            ->name()
                            .GetString());
    return names;
}

// The object style part of `stored`, then the version word and `rest`.
template <class Style, class Rest>
ZcDbDwgFiler scsStream(const Style& stored, std::uint32_t version, Rest&& rest) {
    ZcDbDwgFiler stream;
    // The qualified call bypasses the virtual override, so the style's own version and fields stay
    // out of the stream and the caller decides what follows.
    stored.TqDbObjectStyle::dwgOutFields(&stream);
    // The version is the caller's choice and need not fit the object, which is how a test gets
    // streams older or newer than the class writes.
    stream.writeUInt32(version);
    rest(stream);
    // Without the rewind the reader would start behind the last value written.
    stream.rewind();
    return stream;
}

// Nothing follows the version here. That suits versions without fields of their own, and versions
// that are refused as soon as the version word is read.
template <class Style>
ZcDbDwgFiler scsStream(const Style& stored, std::uint32_t version) {
    return scsStream(stored, version, [](ZcDbDwgFiler&) {});
}

// The tags a class writes after the object style's part.
template <class Style>
std::vector<ZcDbDwgFiler::Tag> scsOwnTags(const Style& style) {
    // The object style's part is recorded once alone and once as the start of the full output. Its
    // length in the first recording tells where the class's own items begin in the second.
    ZcDbRecordingFiler base, whole;
    style.TqDbObjectStyle::dwgOutFields(&base);
    EXPECT_EQ(style.dwgOutFields(&whole), Zcad::eOk);
    std::vector<ZcDbDwgFiler::Tag> tags;
    // If the base part took 12 items and the whole 17, items 12 to 16 would be the class's own.
    // This relies on dwgOutFields filing the object style's part first.
    for (std::size_t i = base.items().size(); i < whole.items().size(); ++i)
        tags.push_back(whole.items()[i].tag);
    return tags;
}

// VIEWDIR keeps its value after a test ends, so tests that turn the view away set it back to (0,
// 0, 1) last. A failed ASSERT here returns from this helper alone; the calling test goes on.
void scsSetViewDir(double x, double y, double z) {
    // The braces zero the whole buffer, its link to a next buffer included, so the variable call
    // sees a single value.
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

using Tag = ZcDbDwgFiler::Tag;

// ---- The sample line style.

TEST_F(SectionStyles, ANewSampleLineStyleShowsOnlyItsLineAndHasEveryGripSwitchOn) {
    TqDbSampleLineStyle style;
    EXPECT_TRUE(style.gripInsertion());
    EXPECT_TRUE(style.gripEndPoint());
    EXPECT_TRUE(style.gripExtension());
    EXPECT_TRUE(style.showDimExtension());
    // Both lists carry the same four names in the same order, so one position means the same
    // component in either view.
    const ScsNames names = {L"Линии", L"Вершины", L"Точка вставки", L"Исходные точки"};
    EXPECT_EQ(scsPlanNames(style), names);
    EXPECT_EQ(scsOtherNames(style), names);
    for (int i = 0; i < 4; ++i) {
        // In plan the line at position 0 is shown and the other three are hidden; for other views
        // all four start hidden.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i == 0) << i;
        EXPECT_FALSE(style.displayStyle3dAt(i)->visible()) << i;
        // The two lists hold separate objects, so showing a component in plan leaves its
        // counterpart alone.
        EXPECT_NE(style.displayStyle3dAt(i), style.displayStyle2dAt(i));
        EXPECT_EQ(style.displayStyle2dAt(i)->color(), tqedStringToColor(L"BYLAYER"));
        EXPECT_EQ(style.displayStyle3dAt(i)->ownerDbObject(), &style);
    }
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
}

TEST_F(SectionStyles, TheSampleLineStyleAnswersThePlanOrTheOtherComponentByTheView) {
    TqDbSampleLineStyle style;
    // A new style hides the vertex in both lists. Showing the plan one makes the two differ, so
    // the hidden vertex answered under the oblique view below can't be the plan component.
    style.displayStyle2dAt(TqDbSampleLineStyle::kVertex)->setVisible(true);
    tqheadless::RecordingWorldDraw draw;
    // Looking straight down the Z axis counts as a plan view, and the roles answer from the plan
    // list at positions 0 to 3.
    scsSetViewDir(0, 0, 1);
    EXPECT_EQ(style.displayLine(&draw), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displayVertex(&draw), style.displayStyle2dAt(1));
    EXPECT_EQ(style.displayPosition(&draw), style.displayStyle2dAt(2));
    EXPECT_EQ(style.displayPoint(&draw), style.displayStyle2dAt(3));
    // Any direction off the Z axis would do to leave plan; the vertex role then moves to position
    // 1 of the other list.
    scsSetViewDir(1, -1, 1);
    TqRsDisplayStyle* vertex = style.displayVertex(&draw);
    EXPECT_EQ(vertex, style.displayStyle3dAt(1));
    EXPECT_FALSE(vertex->visible());
    scsSetViewDir(0, 0, 1);
}

TEST_F(SectionStyles, ASampleLineStyleFilesItsFourSwitchesAtVersionOneAndReadsThemAtZero) {
    TqDbSampleLineStyle style;
    // Switching two off does not alter the tags compared next, as a tag records the type of a
    // value and not the value.
    style.setGripEndPoint(false);
    style.setShowDimExtension(false);
    // The version word comes first, then one boolean for each of the four switches.
    EXPECT_EQ(scsOwnTags(style),
              (std::vector<Tag>{Tag::kInt32, Tag::kBool, Tag::kBool, Tag::kBool, Tag::kBool}));
    // Versions 0 and 1 share one layout: the four switches follow the version in both cases.
    for (std::uint32_t version : {0u, 1u}) {
        ZcDbDwgFiler stream = scsStream(style, version, [](ZcDbDwgFiler& f) {
            // The values alternate so that order shows: insertion false, end point true, extension
            // false, dimension extension true. They are the reverse of what `style` holds at the
            // end point and dimension switches, and differ from a new style's at insertion and
            // extension.
            for (bool on : {false, true, false, true}) f.writeBool(on);
        });
        TqDbSampleLineStyle back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk) << version;
        EXPECT_FALSE(back.gripInsertion()) << version;
        EXPECT_TRUE(back.gripEndPoint()) << version;
        EXPECT_FALSE(back.gripExtension()) << version;
        EXPECT_TRUE(back.showDimExtension()) << version;
    }
    // Version 1 is the newest this class reads, so 2 is refused with status 301, compared as a
    // plain number. The refused style still has its insertion switch on.
    ZcDbDwgFiler newer = scsStream(style, 2);
    TqDbSampleLineStyle refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    EXPECT_TRUE(refused.gripInsertion());
}

TEST_F(SectionStyles, AClonedOrCopiedSampleLineStyleKeepsSwitchesAndComponents) {
    TqDbSampleLineStyle style;
    style.setGripExtension(false);
    style.displayStyle2dAt(2)->setVisible(true);
    // clone() hands over a new object, and the unique_ptr deletes it when the test ends.
    std::unique_ptr<TqDbSampleLineStyle> clone(static_cast<TqDbSampleLineStyle*>(style.clone()));
    EXPECT_FALSE(clone->gripExtension());
    EXPECT_TRUE(clone->displayStyle2dAt(2)->visible());
    // The cloned component has to name the clone as its owner; one still pointing at the source
    // would outlive its owner once the source goes.
    EXPECT_EQ(clone->displayStyle2dAt(2)->ownerDbObject(), clone.get());
    TqDbSampleLineStyle copy;
    EXPECT_EQ(copy.copyFrom(&style), Zcad::eOk);
    EXPECT_FALSE(copy.gripExtension());
    // Four and not eight: the copy replaces the components the target already had instead of
    // adding to them.
    EXPECT_EQ(copy.displayStyle2dCount(), 4);
    // A point style is another class with two components. The copy is refused before the lists are
    // touched, so the target keeps its four.
    TqDbSectionStylePoint other;
    EXPECT_EQ(copy.copyFrom(&other), Zcad::eWrongObjectType);
    EXPECT_EQ(copy.displayStyle2dCount(), 4);
}

// ---- The section style.

TEST_F(SectionStyles, ANewSectionStyleHoldsItsTenComponentsTwoHatchesAndNothingForOtherViews) {
    TqDbSectionStyleSection style;
    const ScsNames names = {L"Точка сечения",
                            L"Линия сечения",
                            L"Линия к низу окна",
                            L"Проектирование - Отметки насыпи",
                            L"Проектирование - Отметки выемки",
                            L"Проектирование - Линия между сечениями",
                            L"Проектирование - Площадь насыпи",
                            L"Проектирование - Площадь выемки",
                            L"Проектирование - Подпись площади насыпи",
                            L"Проектирование - Подпись площади выемки"};
    EXPECT_EQ(scsPlanNames(style), names);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    EXPECT_EQ(scsHatchNames(style, false), (ScsNames{L"Площадь насыпи", L"Площадь выемки"}));
    EXPECT_EQ(style.displayHatchStyle3dCount(), 0);
    // Colours are listed for the first three positions; positions 3 to 9 fall to BYLAYER in the
    // loop.
    const wchar_t* colours[] = {L"6", L"153", L"6"};
    for (int i = 0; i < 10; ++i) {
        // The section point and the section line are visible, while the line to the window bottom
        // and the seven design components start hidden.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 2) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->color(),
                  tqedStringToColor(i < 3 ? colours[i] : L"BYLAYER"))
            << i;
    }
    // Elevation and area labels start from the same text style, though they are separate fields
    // and are filed separately.
    EXPECT_EQ(style.workTextStyle(), style.volumeTextStyle());
    EXPECT_FALSE(style.workTextStyle().isNull());
    EXPECT_EQ(style.workTextHeight(), 2.5);
    EXPECT_EQ(style.workTextOffset(), 0.5);
    EXPECT_EQ(style.volumeTextHeight(), 2.5);
    EXPECT_TRUE(style.useCurrentSurfacePoints());
    EXPECT_TRUE(style.useOtherSurfacePoints());
    // With a current document the formats are the drawing's.
    EXPECT_FALSE(style.workTextFormat().IsEmpty());
    EXPECT_FALSE(style.volumeTextFormat().IsEmpty());
    // The two defaults must differ, or a mix-up of the two format fields would go unnoticed where
    // they are compared after a read.
    EXPECT_NE(style.workTextFormat(), style.volumeTextFormat());
}

TEST_F(SectionStyles, TheSectionStyleRolesAnswerThePlanComponentInEveryView) {
    ScsStored<TqDbSectionStyleSection> style;
    tqheadless::RecordingWorldDraw draw;
    // This view would send the point, surface line or volume roles to another list in styles that
    // have one. The section style has no components for other views, so its roles must still
    // answer by plan position.
    scsSetViewDir(1, -1, 1);
    EXPECT_EQ(style.displayPoint(&draw), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displaySegment(&draw), style.displayStyle2dAt(1));
    EXPECT_EQ(style.displayLineDown(&draw), style.displayStyle2dAt(2));
    EXPECT_EQ(style.displayElevationFillLabel(&draw), style.displayStyle2dAt(3));
    EXPECT_EQ(style.displayElevationCutLabel(&draw), style.displayStyle2dAt(4));
    EXPECT_EQ(style.displayElevationLine(&draw), style.displayStyle2dAt(5));
    EXPECT_EQ(style.displayVolumeFillArea(&draw), style.displayStyle2dAt(6));
    EXPECT_EQ(style.displayVolumeCutArea(&draw), style.displayStyle2dAt(7));
    EXPECT_EQ(style.displayVolumeFillLabel(&draw), style.displayStyle2dAt(8));
    EXPECT_EQ(style.displayVolumeCutLabel(&draw), style.displayStyle2dAt(9));
    EXPECT_EQ(style.displayHatchAreaFill(&draw), style.displayHatchStyle2dAt(0));
    EXPECT_EQ(style.displayHatchAreaCut(&draw), style.displayHatchStyle2dAt(1));
    scsSetViewDir(0, 0, 1);
    // A style whose stored lists are shorter answers null where it has no
    // component, rather than reading beyond its list.
    ScsStored<TqDbSectionStyleSection>::cut(style.plan(), 5);
    // With five components and no hatches left, position 4 is the last one present and position 5
    // the first one missing, so the checks below sit on both sides of the limit.
    ScsStored<TqDbSectionStyleSection>::cut(style.planHatches(), 0);
    // The role methods are also called without a draw object; the section style's answer does not
    // depend on the view.
    EXPECT_NE(style.displayElevationCutLabel(), nullptr);
    EXPECT_EQ(style.displayElevationLine(), nullptr);
    EXPECT_EQ(style.displayVolumeCutLabel(), nullptr);
    EXPECT_EQ(style.displayHatchAreaFill(), nullptr);
}

TEST_F(SectionStyles, ASectionStyleFilesItsNineTextSettingsAfterVersionTwo) {
    TqDbSectionStyleSection style;
    // The nine settings after the version are, in order, work text style, height, offset, format,
    // the two surface point switches, then volume text style, height and format.
    EXPECT_EQ(scsOwnTags(style),
              (std::vector<Tag>{Tag::kInt32, Tag::kHardPointerId, Tag::kDouble, Tag::kDouble,
                                Tag::kString, Tag::kBool, Tag::kBool, Tag::kHardPointerId,
                                Tag::kDouble, Tag::kString}));
    // The values set here differ from a new style's, so finding them in `back` proves they were
    // read and not left over from its constructor. The current-surface switch alone stays at its
    // default.
    style.setWorkTextHeight(3.5);
    style.setWorkTextOffset(1.25);
    style.setWorkTextFormat(L"work");
    style.setUseOtherSurfacePoints(false);
    style.setVolumeTextHeight(4.0);
    style.setVolumeTextFormat(L"area");
    // A null text style is a value in its own right. `back` starts with the default style, so a
    // null after reading shows that the stored null replaced it.
    style.setVolumeTextStyle(ZcDbObjectId::kNull);
    ZcDbDwgFiler stream;
    // The whole style is written by its own dwgOutFields here, so writer and reader are checked
    // against each other and not against a stream made by hand.
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbSectionStyleSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.workTextHeight(), 3.5);
    EXPECT_EQ(back.workTextOffset(), 1.25);
    EXPECT_EQ(back.workTextFormat(), CString(L"work"));
    EXPECT_TRUE(back.useCurrentSurfacePoints());
    EXPECT_FALSE(back.useOtherSurfacePoints());
    EXPECT_TRUE(back.volumeTextStyle().isNull());
    EXPECT_EQ(back.workTextStyle(), style.workTextStyle());
    EXPECT_EQ(back.volumeTextHeight(), 4.0);
    EXPECT_EQ(back.volumeTextFormat(), CString(L"area"));
    EXPECT_EQ(back.displayStyle2dCount(), 10);
}

TEST_F(SectionStyles, ASectionStyleOfVersionOneKeepsEveryTextSettingAtItsDefault) {
    TqDbSectionStyleSection stored;
    // Version 2 brought the text settings, so both earlier versions stop at the version word.
    for (std::uint32_t version : {0u, 1u}) {
        // The stream ends right after the version. A reader that tried for a text setting anyway
        // would find no data, so the eOk below also shows that none was asked for.
        ZcDbDwgFiler stream = scsStream(stored, version);
        TqDbSectionStyleSection back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        EXPECT_EQ(back.workTextStyle(), stored.workTextStyle());
        EXPECT_EQ(back.workTextHeight(), 2.5);
        EXPECT_EQ(back.workTextOffset(), 0.5);
        EXPECT_EQ(back.workTextFormat(), stored.workTextFormat());
        EXPECT_TRUE(back.useCurrentSurfacePoints());
        EXPECT_TRUE(back.useOtherSurfacePoints());
        EXPECT_EQ(back.volumeTextStyle(), stored.volumeTextStyle());
        EXPECT_EQ(back.volumeTextHeight(), 2.5);
        EXPECT_EQ(back.volumeTextFormat(), stored.volumeTextFormat());
    }
    // Version 2 is the newest this class reads, and 3 answers 301.
    ZcDbDwgFiler newer = scsStream(stored, 3);
    TqDbSectionStyleSection refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
}

TEST_F(SectionStyles, ASectionStyleOfThreeComponentsGainsTheSevenLaterOnesHiddenAndBothHatches) {
    ScsStored<TqDbSectionStyleSection> stored;
    // Three plan components and no hatches is the short layout that the reader completes.
    ScsStored<TqDbSectionStyleSection>::cut(stored.plan(), 3);
    ScsStored<TqDbSectionStyleSection>::cut(stored.planHatches(), 0);
    // The third component is hidden in a new style. Showing it in the stored one proves that the
    // upgrade keeps what was read and adds only behind it.
    stored.displayStyle2dAt(2)->setVisible(true);
    ZcDbDwgFiler stream = scsStream(stored, 1);
    TqDbSectionStyleSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // A fresh style supplies the expected ten names, so an upgraded style has to match a new one
    // position by position.
    EXPECT_EQ(scsPlanNames(back), scsPlanNames(TqDbSectionStyleSection()));
    EXPECT_TRUE(back.displayStyle2dAt(2)->visible());
    for (int i = 3; i < 10; ++i) {
        // The added parts come in hidden, so an older drawing does not start to show things it
        // never had.
        EXPECT_FALSE(back.displayStyle2dAt(i)->visible()) << i;
        EXPECT_EQ(back.displayStyle2dAt(i)->ownerDbObject(), &back) << i;
    }
    EXPECT_EQ(scsHatchNames(back, false), (ScsNames{L"Площадь насыпи", L"Площадь выемки"}));
    EXPECT_EQ(back.displayStyle3dCount(), 0);
}

TEST_F(SectionStyles, ASectionStyleOfAnyOtherCountIsReadAsStoredAndLosesItsOtherViewComponents) {
    ScsStored<TqDbSectionStyleSection> stored;
    // Five is neither the old layout of three nor the present ten, so no upgrade applies.
    ScsStored<TqDbSectionStyleSection>::cut(stored.plan(), 5);
    // The test adds a component for other views, which a new section style never has, to see it
    // dropped on reading.
    stored.other().append(new TqRsDisplayStyle(L"3D", &stored, true, false));
    stored.otherHatches().append(new TqRsDisplayHatchStyle(L"3D", &stored));
    ZcDbDwgFiler stream = scsStream(stored, 1);
    TqDbSectionStyleSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.displayStyle2dCount(), 5);
    // The two stored hatches come back as two; reading replaces those the new style was built with
    // and the upgrade adds no second pair.
    EXPECT_EQ(back.displayHatchStyle2dCount(), 2);
    EXPECT_EQ(back.displayStyle3dCount(), 0);
    // The fill area sits at position 6, beyond the five that were read, so the role answers null.
    EXPECT_EQ(back.displayVolumeFillArea(), nullptr);
}

TEST_F(SectionStyles, ConvertingASurfaceStyleTakesItsComponentsUnderTheSectionNames) {
    TqDbSectionStyleSurface surface;
    // A surface style's line at position 1 is normally colour 153, as is the section style's.
    // Colour 1 shows afterwards that the component came from the surface style.
    surface.displayStyle2dAt(1)->setColor(tqedStringToColor(L"1"));
    // Position 5 is hidden by default in both classes, so its visibility after the conversion can
    // only come from the surface style.
    surface.displayStyle2dAt(5)->setVisible(true);
    TqDbSectionStyleSection section;
    section.converFromOldStyle(&surface);
    // The surface style brings six components and the section style needs ten, so the last four
    // are filled in by the conversion.
    ASSERT_EQ(section.displayStyle2dCount(), 10);
    // Position 1 was called Поверхность сечения in the surface style. The component keeps its
    // colour and visibility but takes the section name that belongs to its position.
    EXPECT_EQ(section.displayStyle2dAt(1)->name(), CString(L"Линия сечения"));
    EXPECT_EQ(section.displayStyle2dAt(1)->color(), tqedStringToColor(L"1"));
    EXPECT_TRUE(section.displayStyle2dAt(1)->visible());
    // Ownership moves as well: the components must report to the section style, not to the surface
    // style they were taken from.
    EXPECT_EQ(section.displayStyle2dAt(1)->ownerDbObject(), &section);
    EXPECT_EQ(section.displayStyle2dAt(0)->name(), CString(L"Точка сечения"));
    EXPECT_EQ(section.displayStyle2dAt(2)->name(), CString(L"Линия к низу окна"));
    EXPECT_EQ(section.displayStyle2dAt(3)->name(), CString(L"Проектирование - Отметки насыпи"));
    EXPECT_EQ(section.displayStyle2dAt(4)->name(), CString(L"Проектирование - Отметки выемки"));
    EXPECT_EQ(section.displayStyle2dAt(5)->name(),
              CString(L"Проектирование - Линия между сечениями"));
    EXPECT_TRUE(section.displayStyle2dAt(5)->visible());
    // The conversion ends with the same two hatches as a new section style and nothing for other
    // views.
    EXPECT_EQ(section.displayHatchStyle2dCount(), 2);
    EXPECT_EQ(section.displayStyle3dCount(), 0);
}

// ---- The point, surface and volume styles.

TEST_F(SectionStyles, APointStyleAnswersThePlanMarkerInPlanAndItsHiddenCopyElsewhere) {
    TqDbSectionStylePoint point;
    // The section style is the counterpart here: both are asked for their point under the same
    // views, and only the point style changes its answer.
    TqDbSectionStyleSection section;
    EXPECT_EQ(scsPlanNames(point), (ScsNames{L"Точка сечения", L"Линия к низу окна"}));
    EXPECT_EQ(scsOtherNames(point), scsPlanNames(point));
    EXPECT_TRUE(point.displayStyle2dAt(0)->visible());
    EXPECT_FALSE(point.displayStyle2dAt(1)->visible());
    EXPECT_EQ(point.displayStyle2dAt(1)->color(), tqedStringToColor(L"6"));
    // Colours match between the two lists; what sets the copies apart is that they are hidden.
    EXPECT_EQ(point.displayStyle3dAt(0)->color(), tqedStringToColor(L"6"));
    tqheadless::RecordingWorldDraw draw;
    scsSetViewDir(0, 0, 1);
    EXPECT_EQ(point.displayPoint(&draw), point.displayStyle2dAt(0));
    EXPECT_EQ(point.displayLineDown(&draw), point.displayStyle2dAt(1));
    EXPECT_EQ(section.displayPoint(&draw), section.displayStyle2dAt(0));
    // Away from plan the point style hands out its hidden copy, so its marker shows in plan alone,
    // while the section style goes on answering its visible plan component.
    scsSetViewDir(1, -1, 1);
    EXPECT_EQ(point.displayPoint(&draw), point.displayStyle3dAt(0));
    EXPECT_FALSE(point.displayPoint(&draw)->visible());
    EXPECT_EQ(point.displayLineDown(&draw), point.displayStyle3dAt(1));
    EXPECT_EQ(section.displayPoint(&draw), section.displayStyle2dAt(0));
    scsSetViewDir(0, 0, 1);
}

TEST_F(SectionStyles, APointStyleRedrawsTheCrossSectionsOnlyWhileSomethingRefersToIt) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbSectionStylePoint());
    ZcEdCommandLine& line = zcedCommandLine();
    {
        TqDbSectionStylePoint* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForRead), Zcad::eOk);
        // The command line counts its display updates. The count may already stand above zero, so
        // each check compares it with the value taken just before the call.
        const int before = line.updateDisplayCount();
        style->referenceUpdate();
        // Nothing refers to the style yet, so the update asks for no redraw.
        EXPECT_EQ(line.updateDisplayCount(), before);
        style->close();
    }
    // A set whose record takes the style refers to it.
    auto* set = new TqDbSectionStyleSet();
    set->codeAppend(TqDbSectionStyleSet::kPoints, L"ВЕРХ")->setObjectStyleId(styleId);
    tqtest::addObject(db(), set);
    TqDbSectionStylePoint* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_GT(style->referenceCount(), 0);
    const int before = line.updateDisplayCount();
    style->referenceUpdate();
    // One update asks for exactly one redraw, however many references there are.
    EXPECT_EQ(line.updateDisplayCount(), before + 1);
    style->close();
}

TEST_F(SectionStyles, ASurfaceStyleHoldsSixComponentsWithCopiesAndUpgradesThreeToSix) {
    ScsStored<TqDbSectionStyleSurface> style;
    const ScsNames names = {L"Точка сечения",     L"Поверхность сечения",
                            L"Линия к низу окна", L"Отметки насыпи",
                            L"Отметки выемки",    L"Линия между поверхностями"};
    EXPECT_EQ(scsPlanNames(style), names);
    EXPECT_EQ(scsOtherNames(style), names);
    EXPECT_EQ(style.displayStyle2dAt(1)->color(), tqedStringToColor(L"153"));
    // The first two components are shown in plan, as in the section style, and all six are hidden
    // for other views.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 2) << i;
        EXPECT_FALSE(style.displayStyle3dAt(i)->visible()) << i;
    }
    EXPECT_EQ(style.workTextHeight(), 2.5);
    EXPECT_EQ(style.workTextOffset(), 0.5);
    EXPECT_TRUE(style.useCurrentSurfacePoints() && style.useOtherSurfacePoints());
    // Six settings follow the version. They are the same types in the same order as the first six
    // of the section style, which adds its volume text behind them.
    EXPECT_EQ(scsOwnTags(style),
              (std::vector<Tag>{Tag::kInt32, Tag::kHardPointerId, Tag::kDouble, Tag::kDouble,
                                Tag::kString, Tag::kBool, Tag::kBool}));

    // Both lists are cut to three, because a surface style keeps its copies for other views and
    // each list has to be completed.
    ScsStored<TqDbSectionStyleSurface>::cut(style.plan(), 3);
    ScsStored<TqDbSectionStyleSurface>::cut(style.other(), 3);
    // As for the section style, version 1 carries no text settings, so the stream may end at the
    // version word.
    ZcDbDwgFiler stream = scsStream(style, 1);
    TqDbSectionStyleSurface back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(scsPlanNames(back), names);
    EXPECT_EQ(scsOtherNames(back), names);
    // Positions 3 to 5 are the added ones. They are hidden in both lists, like those of a new
    // style.
    for (int i = 3; i < 6; ++i) {
        EXPECT_FALSE(back.displayStyle2dAt(i)->visible()) << i;
        EXPECT_FALSE(back.displayStyle3dAt(i)->visible()) << i;
    }
    // Version 2 is the newest this class reads, so 3 answers 301.
    ZcDbDwgFiler newer = scsStream(style, 3);
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

TEST_F(SectionStyles, AVolumeStyleOfTwoComponentsGainsItsFillAndCutPartsInTheUpgradeOrder) {
    ScsStored<TqDbSectionStyleVolume> style;
    // The old pair, border and area, comes first and the fill and cut parts follow behind it. A
    // new style uses the same order, which keeps positions equal whether a style was created or
    // upgraded.
    const ScsNames names = {L"Граница объема", L"Площадь объема", L"Граница насыпи",
                            L"Граница выемки", L"Площадь насыпи", L"Площадь выемки"};
    const ScsNames hatches = {L"Площадь объема", L"Площадь насыпи", L"Площадь выемки"};
    EXPECT_EQ(scsPlanNames(style), names);
    EXPECT_EQ(scsOtherNames(style), names);
    EXPECT_EQ(scsHatchNames(style, false), hatches);
    EXPECT_EQ(scsHatchNames(style, true), hatches);
    // Colours by position: the three borders share 53, the common area has 252, the fill area 5
    // and the cut area 1.
    const wchar_t* colours[] = {L"53", L"252", L"53", L"53", L"5", L"1"};
    for (int i = 0; i < 6; ++i) {
        // Only the common area at position 1 is shown in plan.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i == 1) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->color(), tqedStringToColor(colours[i])) << i;
        EXPECT_FALSE(style.displayStyle3dAt(i)->visible()) << i;
    }
    EXPECT_EQ(scsOwnTags(style), (std::vector<Tag>{Tag::kInt32}));

    // The loops go over pointers so that the style's own lists are cut and not copies of them.
    for (auto* list : {&style.plan(), &style.other()})
        ScsStored<TqDbSectionStyleVolume>::cut(*list, 2);
    // The older layout has one hatch, for the common area, beside its two components.
    for (auto* list : {&style.planHatches(), &style.otherHatches()})
        ScsStored<TqDbSectionStyleVolume>::cut(*list, 1);
    ZcDbDwgFiler stream = scsStream(style, 1);
    TqDbSectionStyleVolume back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(scsPlanNames(back), names);
    EXPECT_EQ(scsOtherNames(back), names);
    EXPECT_EQ(scsHatchNames(back, false), hatches);
    EXPECT_EQ(scsHatchNames(back, true), hatches);
    // An added component also gets the colour a new style gives its position: 5 for the fill area
    // at position 4.
    EXPECT_EQ(back.displayStyle2dAt(4)->color(), tqedStringToColor(L"5"));

    // Three components is no stored layout: read as it is.
    ScsStored<TqDbSectionStyleVolume>::cut(style.plan(), 1);
    // The plan list now has one entry while the list for other views still has two. The single
    // plan component is read back as one and not filled up to six.
    ZcDbDwgFiler odd = scsStream(style, 1);
    TqDbSectionStyleVolume asStored;
    ASSERT_EQ(asStored.dwgInFields(&odd), Zcad::eOk);
    EXPECT_EQ(asStored.displayStyle2dCount(), 1);
}

TEST_F(SectionStyles, PointAndVolumeStylesFileOnlyTheirVersionAndRefuseANewerOne) {
    TqDbSectionStylePoint point;
    EXPECT_EQ(scsOwnTags(point), (std::vector<Tag>{Tag::kInt32}));
    // Version 1 is the newest for point and volume styles, so 2 is refused.
    ZcDbDwgFiler newerPoint = scsStream(point, 2);
    TqDbSectionStylePoint readPoint;
    EXPECT_EQ(static_cast<int>(readPoint.dwgInFields(&newerPoint)), 301);
    TqDbSectionStyleVolume volume;
    ZcDbDwgFiler newerVolume = scsStream(volume, 2);
    TqDbSectionStyleVolume readVolume;
    EXPECT_EQ(static_cast<int>(readVolume.dwgInFields(&newerVolume)), 301);
    // The refused style is used again: the failed read leaves it able to take a current stream,
    // and it ends with two components, not four.
    ZcDbDwgFiler current = scsStream(point, 1);
    EXPECT_EQ(readPoint.dwgInFields(&current), Zcad::eOk);
    EXPECT_EQ(readPoint.displayStyle2dCount(), 2);
}

}  // namespace

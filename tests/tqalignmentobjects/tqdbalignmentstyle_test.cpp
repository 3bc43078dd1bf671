// The alignment style: its eight components in both sets, its own fields
// and their defaults, the set a drawing context asks for, copies, and its
// filing in every version, a style filed before the solid line included.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "alignmenttesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Checks the alignment style: its defaults, the choice between its plan and model components, its
// copies and its reading of filed records. The order of these names matters, since the tests reach
// the components by index in both sets. Records of earlier layouts are put together by hand: a
// style cut down to seven components writes the base part, then the own fields follow in the order
// the reader expects. Reading such a record has to bring back eight components and fill in what
// the record lacks, while a refused record leaves the segment count alone.
constexpr const wchar_t* kStyleComponentNames[] = {L"Прямая",
                                                   L"Кривая",
                                                   L"Клотоида",
                                                   L"Излом",
                                                   L"Стрелка направления",
                                                   L"Продолжение прямых",
                                                   L"Точка вершины угла",
                                                   L"Цельная линия трассы"};

// A style as drawings kept it before the solid line: seven components.
struct SevenComponentStyle : TqDbAlignmentStyle {
    // The base constructor has already made eight components in each set. The arrays hold bare
    // pointers, so the last one is deleted before its slot goes, and both sets are shortened
    // alike.
    SevenComponentStyle() {
        delete m_arrDisplayStyles2d.last();
        m_arrDisplayStyles2d.removeLast();
        delete m_arrDisplayStyles3d.last();
        m_arrDisplayStyles3d.removeLast();
    }
};

using AlignmentStyleTest = aligntest::AlignmentDrawing;

TEST_F(AlignmentStyleTest, DefaultStyleHasItsComponentsAndFields) {
    TqDbAlignmentStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 8);
    ASSERT_EQ(style.displayStyle3dCount(), 8);
    int visible2d = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(kStyleComponentNames[i])) << i;
        EXPECT_EQ(style.displayStyle3dAt(i)->name(), CString(kStyleComponentNames[i])) << i;
        // In the 2D set the first six components are shown, while the vertex point and the solid
        // line start switched off; in the 3D set all eight start switched off.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 6) << i;
        EXPECT_FALSE(style.displayStyle3dAt(i)->visible()) << i;
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
        visible2d += style.displayStyle2dAt(i)->visible() ? 1 : 0;
    }
    EXPECT_EQ(visible2d, 6);
    EXPECT_TRUE(style.gripPI() && style.gripTangentMid() && style.gripCurveMid() &&
                style.gripCurveStartEnd() && style.gripPIOnTangent() && style.gripPIImplicit());
    EXPECT_EQ(style.spiralSegmentCount(), 20u);
    EXPECT_TRUE(style.showDimRadius());
    EXPECT_TRUE(style.useSnapRadius());
    EXPECT_EQ(style.snapRadius(), 10.0);
    EXPECT_TRUE(style.enableEntCountChanging());
    EXPECT_FALSE(style.useLeftTooltipOffset());
    EXPECT_EQ(style.leftTooltipOffset(), 100.0);
    EXPECT_FALSE(style.useRightTooltipOffset());
    EXPECT_EQ(style.rightTooltipOffset(), 100.0);
    EXPECT_EQ(style.display2dSolidLine(), style.displayStyle2dAt(7));
    EXPECT_EQ(style.display3dArrow(), style.displayStyle3dAt(4));
}

TEST_F(AlignmentStyleTest, ComponentFollowsTheView) {
    TqDbAlignmentStyle style;
    tqheadless::RecordingWorldDraw plan;
    EXPECT_EQ(style.displayCurve(&plan), style.displayStyle2dAt(1));
    EXPECT_EQ(style.displayPI(&plan), style.display2dPI());
    tqheadless::RecordingWorldDraw shaded;
    // The regeneration type alone decides the set: the untouched context above gets the 2D
    // components, this one the 3D components.
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    EXPECT_EQ(style.displayCurve(&shaded), style.displayStyle3dAt(1));
    EXPECT_EQ(style.displaySolidLine(&shaded), style.display3dSolidLine());
}

TEST_F(AlignmentStyleTest, CopiesCarryComponentsAndFields) {
    TqDbAlignmentStyle style;
    style.setSpiralSegmentCount(7);
    style.setSnapRadius(2.5);
    style.setUseRightTooltipOffset(true);
    style.display2dPI()->setVisible(true);
    // The clone belongs to the caller, and the smart pointer frees it.
    std::unique_ptr<TqDbAlignmentStyle> copy(static_cast<TqDbAlignmentStyle*>(style.clone()));
    EXPECT_EQ(copy->spiralSegmentCount(), 7u);
    EXPECT_EQ(copy->snapRadius(), 2.5);
    EXPECT_TRUE(copy->useRightTooltipOffset());
    EXPECT_TRUE(copy->display2dPI()->visible());
    // Different addresses show that the copy has components of its own, so changing one style
    // leaves the other alone.
    EXPECT_NE(copy->display2dPI(), style.display2dPI());
    TqDbAlignmentStyle target;
    EXPECT_EQ(target.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(target.spiralSegmentCount(), 7u);
    EXPECT_TRUE(target.display2dPI()->visible());
    EXPECT_NE(target.copyFrom(nullptr), Zcad::eOk);
    // A label set is an object of another class: the copy is refused and the target keeps the 7 it
    // took before.
    TqDbAlignmentLabelSet other;
    EXPECT_NE(target.copyFrom(&other), Zcad::eOk);
    EXPECT_EQ(target.spiralSegmentCount(), 7u);
}

TEST_F(AlignmentStyleTest, FiledBackWhole) {
    TqDbAlignmentStyle style;
    style.setGripCurveMid(false);
    // Zero, and the negative offset below, have to come back as they are: filing does not force
    // values into a range.
    style.setSpiralSegmentCount(0);
    style.setUseSnapRadius(false);
    style.setSnapRadius(5.0);
    style.setUseLeftTooltipOffset(true);
    style.setLeftTooltipOffset(12.5);
    // The offset is filed even though its switch is off.
    style.setRightTooltipOffset(-3.0);
    style.display2dSolidLine()->setVisible(true);
    TqDbAlignmentStyle read;
    aligntest::expectFiledBack(style, read);
    EXPECT_FALSE(read.gripCurveMid());
    EXPECT_EQ(read.spiralSegmentCount(), 0u);
    EXPECT_FALSE(read.useSnapRadius());
    EXPECT_EQ(read.leftTooltipOffset(), 12.5);
    EXPECT_EQ(read.rightTooltipOffset(), -3.0);
    EXPECT_TRUE(read.display2dSolidLine()->visible());
    // A full record already holds the solid line, so reading must not add a ninth component.
    EXPECT_EQ(read.displayStyle2dCount(), 8);
}

// The base written by a seven-component style, then the own fields of a
// version written by hand.
std::vector<std::uint8_t> olderStyleRecord(std::uint32_t version) {
    SevenComponentStyle older;
    ZcDbDwgFiler filer;
    // The qualified name calls the base class's writer only; the style's own writer would add its
    // fields in the current layout.
    older.TqDbObjectStyle::dwgOutFields(&filer);
    // The version comes first among the own fields, because the reader needs it to know which of
    // the following values are present.
    filer.writeUInt32(version);
    for (int i = 0; i < 4; ++i) filer.writeBool(false);  // the first four grips
    // Version 2 added two more grip switches here, in the middle of the record, so the values
    // after them sit further on than in version 1.
    if (version >= 2) {
        filer.writeBool(false);
        filer.writeBool(false);
    }
    // The values from here on differ from the defaults, 9 against 20 segments and 4.0 against 10.0
    // for the snap radius, so a field that was not read shows up.
    filer.writeUInt32(9);
    filer.writeBool(false);
    filer.writeBool(false);
    filer.writeDouble(4.0);
    // Present from version 2; this is the switch that allows the number of entities to change.
    if (version >= 2) filer.writeBool(false);
    // Version 3 closes with the tooltip offsets, a switch and a distance for the left side and
    // then for the right.
    if (version >= 3) {
        filer.writeBool(true);
        filer.writeDouble(1.0);
        filer.writeBool(true);
        filer.writeDouble(2.0);
    }
    return filer.bytes();
}

TEST_F(AlignmentStyleTest, SevenComponentVersionOneRecordReadsWithLaterDefaults) {
    ZcDbDwgFiler filer;
    filer.setBytes(olderStyleRecord(1));
    TqDbAlignmentStyle read;
    // These settings are the opposite of the defaults, so a reader that merely skipped the absent
    // fields would leave them in place and fail below.
    read.setGripPIOnTangent(false);
    read.setEnableEntCountChanging(false);
    read.setUseLeftTooltipOffset(true);
    read.setLeftTooltipOffset(1.0);
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // Reaching the end exactly shows that the reader took neither too few nor too many values for
    // this version.
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(read.displayStyle2dCount(), 8);
    ASSERT_EQ(read.displayStyle3dCount(), 8);
    EXPECT_EQ(read.display2dSolidLine()->name(), CString(L"Цельная линия трассы"));
    EXPECT_EQ(read.display3dSolidLine()->name(), CString(L"Цельная линия трассы"));
    // The solid line added on reading is switched off, so an old drawing does not start to show a
    // line it never had.
    EXPECT_FALSE(read.display2dSolidLine()->visible());
    EXPECT_FALSE(read.display3dSolidLine()->visible());
    EXPECT_FALSE(read.gripPI());
    EXPECT_EQ(read.spiralSegmentCount(), 9u);
    EXPECT_EQ(read.snapRadius(), 4.0);
    // What a version-1 record lacks takes the defaults, whatever the style
    // held before it was read.
    EXPECT_TRUE(read.gripPIOnTangent());
    EXPECT_TRUE(read.gripPIImplicit());
    EXPECT_TRUE(read.enableEntCountChanging());
    EXPECT_FALSE(read.useLeftTooltipOffset());
    EXPECT_FALSE(read.useRightTooltipOffset());
    EXPECT_EQ(read.leftTooltipOffset(), 100.0);
    EXPECT_EQ(read.rightTooltipOffset(), 100.0);
}

TEST_F(AlignmentStyleTest, VersionsTwoAndThreeReadTheirFields) {
    TqDbAlignmentStyle two;
    ZcDbDwgFiler filer2;
    filer2.setBytes(olderStyleRecord(2));
    ASSERT_EQ(two.dwgInFields(&filer2), Zcad::eOk);
    EXPECT_TRUE(filer2.atEnd());
    // The record holds false where the default is true, so this value can only come from the
    // record.
    EXPECT_FALSE(two.gripPIImplicit());
    EXPECT_FALSE(two.enableEntCountChanging());
    EXPECT_FALSE(two.useLeftTooltipOffset());
    TqDbAlignmentStyle three;
    ZcDbDwgFiler filer3;
    filer3.setBytes(olderStyleRecord(3));
    ASSERT_EQ(three.dwgInFields(&filer3), Zcad::eOk);
    EXPECT_TRUE(filer3.atEnd());
    EXPECT_TRUE(three.useLeftTooltipOffset());
    EXPECT_EQ(three.rightTooltipOffset(), 2.0);
}

TEST_F(AlignmentStyleTest, RecordCutShortChangesNoField) {
    std::vector<std::uint8_t> bytes = olderStyleRecord(3);
    // The cut falls in the last value written, the right tooltip offset, so everything before it
    // can still be read.
    bytes.resize(bytes.size() - 4);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    TqDbAlignmentStyle read;
    read.setSpiralSegmentCount(3);
    EXPECT_NE(read.dwgInFields(&filer), Zcad::eOk);
    // The record's 9 was readable but must not arrive: the fields may be stored only once the
    // whole record has been read.
    EXPECT_EQ(read.spiralSegmentCount(), 3u);
}

TEST_F(AlignmentStyleTest, NewerVersionIsRefused) {
    ZcDbDwgFiler filer;
    // A version above 3 gets the same fields as version 3, so only the number can cause the
    // refusal.
    filer.setBytes(olderStyleRecord(4));
    TqDbAlignmentStyle read;
    read.setSpiralSegmentCount(3);
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eMakeMeProxy);
    // The number behind the status is pinned as well as its name.
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    // The record carries 9, so 3 shows that the version is checked before the segment count is
    // stored.
    EXPECT_EQ(read.spiralSegmentCount(), 3u);
}

}  // namespace

// The plan corridor's string and surface styles: their components and
// defaults, copies, the upgrade of styles filed with fewer components, and
// the filing of their fields with every host line weight.
#include <gtest/gtest.h>

#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbobjectpointer.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "zrx/db.h"

namespace {

// Tests the corridor's string and surface styles as plain objects, as filed bytes and as styles
// made by the style manager. Both kinds keep their components in ordered 2D and 3D lists, and
// named accessors such as display2dVertex() stand for fixed positions in them. That order matters
// for old drawings too: they hold only the first few components, and reading adds the rest at the
// end. The surface style files its slope fields after the part it shares with other styles.
struct CorridorStyles : aligntest::AlignmentDrawing {};

TEST_F(CorridorStyles, TheStringStyleHasThreeComponentsInEachSet) {
    TqDbCorridorStylePolyline style;
    ASSERT_EQ(style.displayStyle2dCount(), 3);
    ASSERT_EQ(style.displayStyle3dCount(), 3);
    // Lines, vertices and project points, in list order. The checks after the loop tie the
    // accessors to positions 1 and 2.
    const wchar_t* names[] = {L"Линии", L"Вершины", L"Проектные точки"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(names[i]));
        EXPECT_EQ(style.displayStyle3dAt(i)->name(), CString(names[i]));
        // Only the lines show at first; vertices and project points start hidden.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i == 0) << i;
    }
    EXPECT_EQ(style.display2dVertex(), style.displayStyle2dAt(1));
    EXPECT_EQ(style.display3dPoint(), style.displayStyle3dAt(2));
}

TEST_F(CorridorStyles, TheSurfaceStyleHasFourComponentsAHatchAndItsDefaults) {
    TqDbCorridorStyleSurface style;
    ASSERT_EQ(style.displayStyle2dCount(), 4);
    ASSERT_EQ(style.displayStyle3dCount(), 4);
    const wchar_t* names[] = {L"Граница", L"Поверхность", L"Откос", L"Штриховка"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(names[i]));
        // Border and surface show at first, slope and hatch do not.
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 2) << i;
    }
    // Hatch styles have a list of their own, apart from the four components, so the hatch
    // component and this hatch style are two different things.
    ASSERT_EQ(style.displayHatchStyle2dCount(), 1);
    ASSERT_EQ(style.displayHatchStyle3dCount(), 1);
    EXPECT_EQ(style.display2dHatchSurface()->name(), CString(L"Штриховка поверхности"));
    EXPECT_TRUE(style.slopeFromStart());
    // The flag chooses between the length and the percentage, and both keep a value. By
    // percentage, a long stroke across a strip 10 wide covers 10 * 0.95 = 9.5 of it.
    EXPECT_TRUE(style.slopeLongLengthByPercent());
    EXPECT_EQ(style.slopeLongLength(), 10.0);
    EXPECT_EQ(style.slopeLongPercent(), 0.95);
    EXPECT_EQ(style.slopeLongLineWeight(), ZcDb::kLnWtByLayer);
    EXPECT_EQ(style.slopeShortLength(), 2.0);
    EXPECT_EQ(style.slopeShortPercent(), 0.33);
    EXPECT_EQ(style.slopeShortLineWeight(), ZcDb::kLnWtByLayer);
    // The drawing's "ByLayer" line type for both kinds of strokes.
    EXPECT_FALSE(style.slopeLongLineTypeId().isNull());
    EXPECT_EQ(style.slopeLongLineTypeId(), style.slopeShortLineTypeId());
}

TEST_F(CorridorStyles, CopiesTakeComponentsAndFields) {
    TqDbCorridorStyleSurface style;
    // All three values differ from a new style's 0.95, ByLayer and hidden, so a copy left at its
    // defaults would fail.
    style.setSlopeLongPercent(0.8);
    style.setSlopeShortLineWeigth(ZcDb::kLnWt050);
    style.display2dSlope()->setVisible(true);
    TqDbCorridorStyleSurface copy;
    ASSERT_EQ(copy.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(copy.slopeLongPercent(), 0.8);
    EXPECT_EQ(copy.slopeShortLineWeight(), ZcDb::kLnWt050);
    EXPECT_TRUE(copy.display2dSlope()->visible());
    TqDbCorridorStylePolyline line;
    // A string style cannot be copied into a surface style.
    EXPECT_NE(copy.copyFrom(&line), Zcad::eOk) << "another kind of style";
}

TEST_F(CorridorStyles, EveryHostLineWeightSurvivesItsByte) {
    // The three negative weights are ByLineWeightDefault, ByBlock and ByLayer. With 0 to 211 that
    // makes 215 values, which fit in the 256 of one byte as long as the negative ones get codes of
    // their own.
    std::vector<int> weights = {-3, -2, -1};
    for (int w = 0; w <= 211; ++w) weights.push_back(w);
    for (int w : weights) {
        TqDbCorridorStyleSurface written;
        written.setSlopeLongLineWeigth(static_cast<ZcDb::LineWeight>(w));
        written.setSlopeShortLineWeigth(static_cast<ZcDb::LineWeight>(w));
        TqDbCorridorStyleSurface read;
        aligntest::expectFiledBack(written, read);
        EXPECT_EQ(read.slopeLongLineWeight(), w);
        EXPECT_EQ(read.slopeShortLineWeight(), w);
    }
}

// Styles as older drawings filed them: a string style with only its lines,
// a surface style without its hatch component.
template <class Style>
struct CorridorOlderStyle : Style {
    // Shortens both lists to their first keep components, so keep must not exceed their length.
    // With keep = 1, a string style loses components 1 and 2 in 2D and in 3D.
    explicit CorridorOlderStyle(int keep) {
        for (ZcArray<TqRsDisplayStyle*>* set :
             {&this->m_arrDisplayStyles2d, &this->m_arrDisplayStyles3d}) {
            // The dropped components are deleted before the list is cut, since after that nothing
            // points to them any more.
            for (int i = keep; i < set->length(); ++i) delete (*set)[i];
            set->setLogicalLength(keep);
        }
    }
};

TEST_F(CorridorStyles, OlderStylesGainTheirLaterComponents) {
    {
        // The lines are hidden, against their default, so that the check below can tell a filed
        // component from a newly made one.
        CorridorOlderStyle<TqDbCorridorStylePolyline> older(1);
        older.display2dLine()->setVisible(false);
        ZcDbDwgFiler filer;
        ASSERT_EQ(older.dwgOutFields(&filer), Zcad::eOk);
        // Sets the filer to read what was just written.
        filer.setBytes(filer.bytes());
        TqDbCorridorStylePolyline read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        // One component was filed per list; reading adds the two later ones.
        ASSERT_EQ(read.displayStyle2dCount(), 3);
        ASSERT_EQ(read.displayStyle3dCount(), 3);
        EXPECT_FALSE(read.display2dLine()->visible()) << "the filed component as filed";
        EXPECT_EQ(read.display2dPoint()->name(), CString(L"Проектные точки"));
        // The added vertices come with their default, hidden.
        EXPECT_FALSE(read.display3dVertex()->visible());
    }
    {
        // Keeps border, surface and slope, and leaves out the hatch component at index 3.
        CorridorOlderStyle<TqDbCorridorStyleSurface> older(3);
        older.setSlopeLongLength(12.5);
        ZcDbDwgFiler filer;
        ASSERT_EQ(older.dwgOutFields(&filer), Zcad::eOk);
        filer.setBytes(filer.bytes());
        TqDbCorridorStyleSurface read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        ASSERT_EQ(read.displayStyle2dCount(), 4);
        ASSERT_EQ(read.displayStyle3dCount(), 4);
        EXPECT_EQ(read.display2dHatch()->name(), CString(L"Штриховка"));
        EXPECT_FALSE(read.display3dHatch()->visible());
        // The slope fields come after the components in the record, so 12.5 instead of the default
        // 10 shows that the shorter lists did not shift the reading.
        EXPECT_EQ(read.slopeLongLength(), 12.5);
    }
}

TEST_F(CorridorStyles, ANewerVersionIsRefused) {
    TqDbCorridorStyleSurface written;
    ZcDbDwgFiler filer;
    // The qualified call files only the base part. The 2 written next stands where the surface
    // style's own version belongs, so the base part reads well and the refusal comes from the
    // surface style.
    ASSERT_EQ(written.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(2);
    filer.setBytes(filer.bytes());
    TqDbCorridorStyleSurface read;
    // Differs from the default 2.0, so the last check notices both an overwritten field and one
    // reset to its default.
    read.setSlopeShortLength(3.5);
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), 301);
    EXPECT_EQ(read.slopeShortLength(), 3.5);
}

TEST_F(CorridorStyles, TheStyleManagerMakesThemOnceTheirNodesExist) {
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    // Nothing makes the corridor nodes but the modules that build corridors.
    EXPECT_TRUE(TqAgStyleManager::createDefault(TqAg::kStyleCorridorPolyline, L"Стандартный", db())
                    .isNull());
    ZcDbObjectId corridor;
    {
        // Each parent node is closed at the end of its block, before the next step opens nodes
        // again.
        ZcDbObjectPointer<TqDbTreeNode> root(branch.moduleRoot, ZcDb::kForWrite);
        corridor = root->create(L"Corridor", L"Коридор", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(corridor, ZcDb::kForWrite);
        // The string and surface nodes go below the corridor node, and only with them in place can
        // the manager make the two styles.
        node->create(L"Corridor_Polyline", L"Струна", 0, true);
        node->create(L"Corridor_Surface", L"Поверхность", 0, true);
    }
    const ZcDbObjectId line =
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorPolyline, L"Стандартный", db());
    const ZcDbObjectId surface =
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorSurface, L"Стандартный", db());
    {
        ZcDbObjectPointer<TqDbCorridorStylePolyline> made(line, ZcDb::kForRead);
        ASSERT_EQ(made.openStatus(), Zcad::eOk);
        EXPECT_EQ(made->name(), CString(L"Стандартный"));
        EXPECT_EQ(made->typeString(), CString(L"Стиль объекта коридора - Струна"));
    }
    {
        ZcDbObjectPointer<TqDbCorridorStyleSurface> made(surface, ZcDb::kForRead);
        ASSERT_EQ(made.openStatus(), Zcad::eOk);
        EXPECT_EQ(made->typeString(), CString(L"Стиль объекта коридора - Поверхность"));
    }
    // The manager can also tell the kind of style from its id alone.
    EXPECT_EQ(TqAgStyleManager::styleType(line), TqAg::kStyleCorridorPolyline);
    // A second style with the same name is refused with a null id; the existing one is not handed
    // back.
    EXPECT_TRUE(
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorSurface, L"Стандартный", db()).isNull())
        << "the name is taken";
}

}  // namespace

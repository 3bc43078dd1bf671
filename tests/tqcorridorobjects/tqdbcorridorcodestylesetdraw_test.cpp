// Drawing corridor elements through a code style set, into a recording
// context: which row draws an element, which labels it carries and how
// labels follow a section view's scales.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorgenerator.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using DrawnKind = RecordedPrimitive::Kind;

// A set whose rows draw in colours of their own: A (invisible) 1, B 3,
// D 4, the default entry 5, the no-code entry 6; every row labelled with
// the current code.
struct CodeSetDrawing : tqcrtest::LoadedCorridor {
    // The set and the label style live in the drawing and are kept as ids, so each test can open
    // them in the mode it needs.
    ZcDbObjectId setId;
    ZcDbObjectId labelId;
    // A line outside the drawing, passed to the draw calls as the entity being drawn. Being no
    // section, it supplies no base elevation.
    std::unique_ptr<ZcDbLine> entity;

    // The colour is how a test tells which row drew a marker, so each row gets a style of its own.
    // Both the 2D and the 3D component are coloured, as the shaded drawing uses the latter. A
    // marker must come out as a single primitive, because the expected lists hold one colour per
    // marker.
    ZcDbObjectId colouredPointStyle(int colour) {
        auto* style = new TqDbCorridorPointStyle();
        style->setMarkerSizeType(TqCr::kMarkerSizeAbsolute);
        EXPECT_TRUE(style->setMarkerSize(1.0));
        style->setAdditionalMarkerType(0);
        ZcCmColor c;
        c.setColorIndex(static_cast<std::uint16_t>(colour));
        style->displayStyle2dAt(0)->setColor(c);
        style->displayStyle3dAt(0)->setColor(c);
        return tqtest::addObject(db(), style);
    }
    // Only the 2D component is coloured; no test here draws a link in a 3D view.
    ZcDbObjectId colouredLinkStyle(int colour) {
        auto* style = new TqDbCorridorLinkStyle();
        ZcCmColor c;
        c.setColorIndex(static_cast<std::uint16_t>(colour));
        style->displayStyle2dAt(0)->setColor(c);
        return tqtest::addObject(db(), style);
    }
    // The order counts: the base class provides the drawing, the version must be set before the
    // style tree is built, and the point, link and label styles need ids before the set's entries
    // can refer to them.
    void SetUp() override {
        LoadedCorridor::SetUp();
        tqtest::setDrawingVersion(db(), 43);
        ASSERT_EQ(tqcrStyleManager()->createDatabase(db()), 1);
        TqDbLabelStyle* label =
            tqcrStyleManager()->createDefaultLabelStyle(TqCr::kStyleLabelPoint, L"Код");
        TqRsLabelEntityText* text = label->layout().at(0)->asText();
        // The offsets keep the text away from its anchor, so that a view's scales show in its
        // position and not just in its height.
        text->attachment() = TqSt::kTextAttachmentBottomLeft;
        text->offsetX() = 1.0;
        text->offsetY() = 1.0;
        labelId = tqtest::addObject(db(), label);
        auto* set = new TqDbCorridorCodeStyleSet();
        // Works alike for table rows and fixed entries. It replaces all that a row took from the
        // default entry when it was appended.
        auto row = [&](TqRsCorridorCodeStyle* r, int colour, bool visible) {
            r->setObjectStyleId(colouredPointStyle(colour));
            r->setLabelStyleId(labelId);
            r->setVisibility(visible);
        };
        row(set->pointsAppend(L"A"), 1, false);
        row(set->pointsAppend(L"B"), 3, true);
        row(set->pointsAppend(L"D"), 4, true);
        row(set->pointCodeDefault(), 5, true);
        row(set->pointCodeNoCodes(), 6, true);
        // The no-code entry for links gets a colour but no label style, so links draw unlabelled
        // until a test sets one.
        set->linkCodeNoCodes()->setObjectStyleId(colouredLinkStyle(2));
        setId = tqtest::addObject(db(), set);
        entity = std::make_unique<ZcDbLine>(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
        entity->setDatabaseDefaults(db());
        // The layout data is static and outlives a test. Without the reset here and in TearDown,
        // values from one test would show up in the next.
        TqRsCorridorGenerator::layout_data = TqRsCorridorGenerator::LayoutData();
    }
    void TearDown() override {
        // The line took its defaults from the drawing, so it is freed before the base class's
        // teardown runs.
        entity.reset();
        TqRsCorridorGenerator::layout_data = TqRsCorridorGenerator::LayoutData();
        LoadedCorridor::TearDown();
    }
};

// x is the offset and y the elevation. An empty list gives a point without codes, which is drawn
// by the no-code entry.
TqRsCorridorPoint codeSetPoint(double x, double y, std::initializer_list<const wchar_t*> codes) {
    TqRsCorridorPoint point;
    point.setOffset(x);
    point.setElevation(y);
    point.addCode(tqcrtest::codes(codes));
    return point;
}

// The colours of the markers drawn and the label texts.
struct DrawnPoint {
    std::vector<int> colours;
    std::vector<std::wstring> labels;
};

// Sorts what was recorded by kind: texts give their wording, and everything else counts as a
// marker and gives its colour. The order of drawing is kept within each list, which the case with
// two labels relies on.
DrawnPoint drawnPoint(const RecordingWorldDraw& draw) {
    DrawnPoint out;
    for (const RecordedPrimitive& p : draw.primitives()) {
        if (p.kind == DrawnKind::kText)
            out.labels.push_back(p.text);
        else
            out.colours.push_back(p.traits.colorIndex);
    }
    return out;
}

TEST_F(CodeSetDrawing, TheRowOfAPointAndItsLabels) {
    // One code without a row is enough to switch the whole point to the default entry: for A and C
    // the colour is 5, although A has a row. If every code has a row, the invisible ones drop out,
    // the first visible one draws the marker, and each visible one adds a label.
    const struct {
        std::initializer_list<const wchar_t*> codes;
        std::vector<int> colours;
        std::vector<std::wstring> labels;
        const wchar_t* allCodes;
    } rows[] = {
        // A invisible, B visible: B draws and labels.
        {{L"A", L"B"}, {3}, {L"B"}, L"A, B"},
        // B missing from the table: the default entry.
        {{L"A", L"C"}, {5}, {L"<ПО УМОЛЧАНИЮ>"}, L"A, C"},
        // A single invisible code: nothing at all.
        {{L"A"}, {}, {}, nullptr},
        // No codes: the no-code entry, one label.
        {{}, {6}, {L"<БЕЗ КОДА>"}, L""},
        // Two visible labelled codes: two labels, the marker of the first.
        {{L"B", L"D"}, {3}, {L"B", L"D"}, L"B, D"},
        // Codes without rows: one label of the default entry.
        {{L"X", L"Y"}, {5}, {L"<ПО УМОЛЧАНИЮ>"}, L"X, Y"},
    };
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForRead);
    for (const auto& row : rows) {
        // A value that no case expects, so a text left over from the case before can't pass for
        // this one's. Where nothing is drawn, the field isn't checked.
        TqRsCorridorGenerator::layout_data.allCodes = L"(none)";
        RecordingWorldDraw draw;
        set->drawSinglePoint(&draw, entity.get(), ZcGePoint2d(0, 0), codeSetPoint(2, 1, row.codes),
                             nullptr);
        const DrawnPoint got = drawnPoint(draw);
        EXPECT_EQ(got.colours, row.colours) << row.codes.size();
        EXPECT_EQ(got.labels, row.labels) << row.codes.size();
        if (row.allCodes)
            EXPECT_EQ(TqRsCorridorGenerator::layout_data.allCodes, CString(row.allCodes));
    }
}

TEST_F(CodeSetDrawing, SidesOffsetsAndViews) {
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForRead);
    // A reference to the shared data, so each check below sees what the latest draw call left
    // there.
    const TqRsCorridorGenerator::LayoutData& d = TqRsCorridorGenerator::layout_data;
    RecordingWorldDraw draw;
    // The base lies at offset 2, the same as the point, so the distance is 0, and zero counts as
    // the right side. The later point at 1.5 lies left of that base.
    set->drawSinglePoint(&draw, entity.get(), ZcGePoint2d(2, 0), codeSetPoint(2, 1, {L"B"}),
                         nullptr);
    EXPECT_EQ(d.pointSide, CString(L"Право"));
    EXPECT_EQ(d.pointOffset, 0.0);
    // The value left when the drawn entity has no origin to measure from; the section below
    // replaces it with its own.
    EXPECT_EQ(d.baseElevation, -1e20);
    EXPECT_EQ(d.viewKnown, 0);
    {
        // Drawn for a design cross section, the base is its origin's elevation.
        TqDbRedSection section;
        RecordingWorldDraw sectionDraw;
        set->drawSinglePoint(&sectionDraw, &section, ZcGePoint2d(2, 0), codeSetPoint(2, 1, {L"B"}),
                             nullptr);
        EXPECT_EQ(d.baseElevation, section.originPoint().z);
    }
    // An earlier label's view and edge anchoring do not carry over.
    TqRsCorridorGenerator::layout_data.viewKnown = 1;
    TqRsCorridorGenerator::layout_data.edgeUsed = 1;
    set->drawSinglePoint(&draw, entity.get(), ZcGePoint2d(2, 0), codeSetPoint(1.5, 1, {L"B"}),
                         nullptr);
    EXPECT_EQ(d.pointSide, CString(L"Лево"));
    EXPECT_EQ(d.viewKnown, 0);
    EXPECT_EQ(d.edgeUsed, 0);
    ZcGeVector2d direction;
    // Without an edge to follow, a point's direction is the x axis.
    TqRsCorridorGenerator::layout_FeatureGetDirection(direction);
    EXPECT_EQ(direction, ZcGeVector2d(1, 0));
    {
        // A label style that does not open leaves the label out, not the marker.
        ZcDbObjectPointer<TqDbLabelStyle> held(labelId, ZcDb::kForWrite);
        RecordingWorldDraw without;
        set->drawSinglePoint(&without, entity.get(), ZcGePoint2d(0, 0), codeSetPoint(2, 1, {L"B"}),
                             nullptr);
        const DrawnPoint got = drawnPoint(without);
        EXPECT_EQ(got.colours, std::vector<int>{3});
        EXPECT_TRUE(got.labels.empty());
    }

    // A link starting left of the base point, in a view of horizontal scale 1.
    TqDbSectionView view;
    view.setScale(1.0, 1.0);
    // Neither the ends nor the link carry codes, so the no-code entry for links draws it in colour
    // 2.
    TqRsCorridorPoint start = codeSetPoint(-3, 0, {}), end = codeSetPoint(1, 1, {});
    TqRsCorridorLink link;
    link.setStartPoint(&start);
    link.setEndPoint(&end);
    RecordingWorldDraw linkDraw;
    set->drawSingleLink(&linkDraw, entity.get(), ZcGePoint2d(0, 0), link, &view);
    ASSERT_EQ(linkDraw.primitives().size(), 1u);
    EXPECT_EQ(linkDraw.primitives()[0].traits.colorIndex, 2);
    // No label style on the no-code entry of links: no label, layout untouched.
    EXPECT_EQ(d.linkStart, ZcGePoint2d(0, 0));

    // In a 3D view the marker is drawn with the 3D component, and no label.
    RecordingWorldDraw shaded;
    // This regeneration type makes the context count as a 3D view. The colour is 3 again because
    // the fixture gave both components the same one.
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    set->drawSinglePoint(&shaded, entity.get(), ZcGePoint2d(0, 0), codeSetPoint(2, 1, {L"B"}),
                         nullptr);
    const DrawnPoint got = drawnPoint(shaded);
    EXPECT_EQ(got.colours, std::vector<int>{3});
    EXPECT_TRUE(got.labels.empty());
}

TEST_F(CodeSetDrawing, ALinkLabelKnowsItsEndsRelativeToTheBase) {
    {
        // Opened for write in a block of its own, so that it is closed again before the set is
        // opened for reading below.
        ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForWrite);
        set->linkCodeNoCodes()->setLabelStyleId(labelId);
    }
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForRead);
    TqDbSectionView view;
    view.setScale(2.0, 5.0);
    TqRsCorridorPoint start = codeSetPoint(-4, 10, {}), end = codeSetPoint(2, 20, {});
    TqRsCorridorLink link;
    link.setStartPoint(&start);
    link.setEndPoint(&end);
    RecordingWorldDraw draw;
    set->drawSingleLink(&draw, entity.get(), ZcGePoint2d(0, 5), link, &view);
    const TqRsCorridorGenerator::LayoutData& d = TqRsCorridorGenerator::layout_data;
    // The ends are taken relative to the base (0, 5) and divided by the view's scales 2 and 5: the
    // start gives -4 / 2 = -2 and (10 - 5) / 5 = 1, the end 2 / 2 = 1 and (20 - 5) / 5 = 3.
    EXPECT_EQ(d.linkStart, ZcGePoint2d(-2, 1));
    EXPECT_EQ(d.linkEnd, ZcGePoint2d(1, 3));
    EXPECT_EQ(d.viewKnown, 1);
    // The direction is end minus start with no scale taken out: 2 - (-4) = 6 and 20 - 10 = 10.
    EXPECT_EQ(d.direction, ZcGeVector2d(6, 10));
    EXPECT_EQ(d.viewLower, view.datumElevation());
    // A link lacking an end is neither drawn nor labelled.
    TqRsCorridorLink half;
    half.setStartPoint(&start);
    RecordingWorldDraw none;
    set->drawSingleLink(&none, entity.get(), ZcGePoint2d(0, 5), half, &view);
    EXPECT_TRUE(none.primitives().empty());
}

TEST_F(CodeSetDrawing, LabelTextsFollowTheViewScales) {
    ZcDbObjectPointer<TqDbLabelStyle> style(labelId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForRead);
    // Both anchor ends are the same point, and the checks below measure the text's distance from
    // it. drawLabel is called directly here, so the test itself fills in what drawing a point
    // would have set.
    TqRsCorridorGenerator::layout_data.anchorStart = ZcGePoint2d(10, 20);
    TqRsCorridorGenerator::layout_data.anchorEnd = ZcGePoint2d(10, 20);
    TqRsCorridorGenerator::layout_data.currentCode = L"B";
    // Ties the style to the generator's layout data, from which the text gets the current code. It
    // is undone at the end of the test, so the style doesn't stay connected.
    TqRsCorridorGenerator::connectToLabelStylePoint(style.object());
    TqDbSectionView view;
    view.setScale(2.0, 5.0);
    TqDbSettingsCorridor settings;
    settings.setScaleTypeLabel(TqCr::kScaleVertical);
    // Draws one label and returns its text. If none was recorded it returns an empty primitive, so
    // the test reports a failure instead of reading past the end.
    auto text = [&](const TqDbSectionView* v, const TqDbSettingsCorridor* s) {
        RecordingWorldDraw draw;
        TqRsLabel label(nullptr);
        set->drawLabel(label, &draw, *style.object(), entity.get(), v, s);
        const std::vector<RecordedPrimitive> texts = draw.ofKind(DrawnKind::kText);
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? RecordedPrimitive() : texts[0];
    };
    const RecordedPrimitive plain = text(nullptr, nullptr);
    const RecordedPrimitive scaled = text(&view, &settings);
    // The settings choose the vertical scale for the height, hence the factor 5. The distance from
    // the anchor (10, 20) grows by each axis's own scale, 2 along x and 5 along y.
    EXPECT_NEAR(scaled.height, 5 * plain.height, 1e-9);
    EXPECT_NEAR(scaled.center.x - 10, 2 * (plain.center.x - 10), 1e-9);
    EXPECT_NEAR(scaled.center.y - 20, 5 * (plain.center.y - 20), 1e-9);
    // Without settings the style's sizes stand; the stored style is unchanged.
    const RecordedPrimitive unscaled = text(&view, nullptr);
    EXPECT_NEAR(unscaled.height, plain.height, 1e-12);
    // The style is open only for reading and is shared by other labels, so the enlarged height
    // must not remain in it.
    EXPECT_DOUBLE_EQ(style->layout().at(0)->asText()->height().value(), 0.2);
    style->disconnectFeatureData();
}

TEST_F(CodeSetDrawing, SimpleDrawingOfASubassemblyDrawsLinksBeforePoints) {
    const ZcDbObjectId assemblyId = tqtest::addToModelSpace(db(), new TqDbAssembly());
    auto* sub = new TqDbSubassembly();
    sub->setIdAssembly(assemblyId);
    TqRsAppliedSubassembly* applied = sub->appliedSubassembly();
    // Points 1 and 2 come before the link that joins them. One has a code with a row and the other
    // has none, so the two markers differ in colour.
    applied->addPoint(0, 0, 1, tqcrtest::codes({L"B"}));
    applied->addPoint(3, 1, 2, tqcrtest::codes({}));
    ASSERT_TRUE(applied->addLink(1, 2, 1, tqcrtest::codes({})));
    const ZcDbObjectId subId = tqtest::addToModelSpace(db(), sub);
    ZcDbObjectPointer<TqDbSubassembly> open(subId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(setId, ZcDb::kForRead);
    RecordingWorldDraw simple;
    // The flag asks for simple drawing, which leaves out the labels: one link and two markers make
    // three primitives.
    set->drawAll(&simple, open.object(), true);
    ASSERT_EQ(simple.primitives().size(), 3u);
    EXPECT_EQ(simple.primitives()[0].traits.colorIndex, 2);  // the link
    EXPECT_EQ(simple.primitives()[1].traits.colorIndex, 3);  // point B
    EXPECT_EQ(simple.primitives()[2].traits.colorIndex, 6);  // point without codes
    EXPECT_EQ(simple.count(DrawnKind::kText), 0u);
    // Full drawing: points with their labels first, then the link.
    RecordingWorldDraw full;
    set->drawAll(&full, open.object(), false);
    // One label for B and one for the point without codes. The link adds none, since its entry has
    // no label style in this test.
    EXPECT_EQ(full.count(DrawnKind::kText), 2u);
    EXPECT_EQ(full.primitives().back().traits.colorIndex, 2);
}

}  // namespace

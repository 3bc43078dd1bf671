// How an alignment draws itself by its style into the recording context
// (components, traits, markers), and its subentities and object snaps.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "alignmenttesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// Colour index of each component: tangent 1 … solid line 8.
std::uint16_t drawingColourOf(int component) {
    // Adding one gives every component its own non-zero colour, so component 0 draws in colour 1.
    // A recorded primitive's colour alone then tells which component drew it, which is what
    // inColour relies on.
    return static_cast<std::uint16_t>(component + 1);
}

// A tangent, a right-hand curve of radius 100 turning 0.5 rad, a 50 m
// spiral out of it and a tangent.
void buildTangentCurveSpiralTangent(TqRsAlignmentPlan& plan) {
    // A failed ASSERT_ in a void helper only leaves the helper, so the calling test still goes on
    // to add and draw whatever the plan holds by then.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0)), 1);
    const ZcGePoint2d centre(0, -100);
    // The curve starts at the origin, where the radius vector is (0, 100). Turning that by -0.5
    // rad runs clockwise and puts the end near (47.94, -12.24), so the curve leaves the first
    // tangent without a kink.
    const ZcGePoint2d end = centre + ZcGeVector2d(0, 100).rotateBy(-0.5);
    auto* curve = new TqRsPlanEntityCurve(ZcGePoint2d(0, 0), centre, end, 1);
    ASSERT_EQ(plan.append(curve), 1);
    // The curve is read after it was handed to the plan, so this needs append to keep that very
    // object alive. The same holds for the spiral below.
    const double d = curve->endDirection();
    // The spiral starts at the curve's end, along its end direction and with its radius of 100. It
    // unwinds over a length of 50 to a radius of 1e20, which is practically straight, so the
    // closing tangent can follow its end direction.
    auto* spiral = new TqRsPlanEntitySpiral(
        TqGeSpiral(curve->endPoint(), ZcGeVector2d(std::cos(d), std::sin(d)), 100, 1e20, 50, 0));
    ASSERT_EQ(plan.append(spiral), 1);
    const double out = spiral->endDirection();
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(
                  spiral->endPoint(),
                  spiral->endPoint() + 100 * ZcGeVector2d(std::cos(out), std::sin(out)))),
              1);
}

// Fixture that tells drawn parts apart by colour. SetUp stores a style in which each component is
// visible in its own colour, addAlignment puts an alignment with that style into model space,
// drawAlignment records its primitives in draw, and inColour picks them out by component and
// marker.
struct AlignmentDrawingTest : aligntest::AlignmentDrawing {
    void SetUp() override {
        // The base set-up has to run first, because the style and the recording context below use
        // db().
        aligntest::AlignmentDrawing::SetUp();
        auto* style = new TqDbAlignmentStyle();
        // Visibility is set explicitly for every component, so a part absent from the recording
        // was left out by the drawing code or hidden by the test itself.
        for (int i = 0; i < TqDbAlignmentStyle::kComponentCount; ++i) {
            ZcCmColor colour;
            colour.setColorIndex(drawingColourOf(i));
            style->displayStyle2dAt(i)->setColor(colour);
            style->displayStyle2dAt(i)->setVisible(true);
        }
        // Alignments refer to their style by id, so the style must be in the database before
        // addAlignment runs.
        styleId = tqtest::addObject(db(), style);
        draw.recordingContext().setDatabase(db());
    }
    // An alignment of the plan the builder makes, with the test's style.
    template <class Builder>
    ZcDbObjectId addAlignment(Builder build) {
        // Plan and style are set while the alignment is still outside the database. Tests get back
        // only the id and open the object themselves, for read or write as they need.
        auto* alignment = new TqDbAlignment();
        build(alignment->plan());
        alignment->setStyleId(styleId);
        return tqtest::addToModelSpace(db(), alignment);
    }
    // Returns what worldDraw answers, which tests check separately from what was recorded. Nothing
    // here empties draw, so a test that draws twice calls draw.clear() in between.
    bool drawAlignment(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
        EXPECT_EQ(alignment.openStatus(), Zcad::eOk);
        return alignment->worldDraw(&draw);
    }
    // Both colour and marker must match. The copies keep the recording order, so a test may rely
    // on positions such as legs[0].
    std::vector<RecordedPrimitive> inColour(int component, std::int64_t marker) const {
        std::vector<RecordedPrimitive> found;
        for (const RecordedPrimitive& p : draw.primitives())
            if (p.traits.colorIndex == drawingColourOf(component) && p.marker == marker)
                found.push_back(p);
        return found;
    }
    // Takes a plain function pointer, so only lambdas without captures fit. The style is open for
    // write only until this returns, which leaves it closed again before the alignment is drawn.
    void setStyle(void (*change)(TqDbAlignmentStyle&)) {
        ZcDbObjectPointer<TqDbAlignmentStyle> style(styleId, ZcDb::kForWrite);
        change(*style.object());
    }
    ZcDbObjectId styleId;
    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // recorder.
    RecordingWorldDraw draw;
};

TEST_F(AlignmentDrawingTest, ComponentsTraitsAndMarkersOfEachPart) {
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    ASSERT_TRUE(drawAlignment(id));
    using S = TqDbAlignmentStyle;
    // The solid line first, before any marker.
    ASSERT_FALSE(draw.primitives().empty());
    EXPECT_EQ(draw.primitives().front().traits.colorIndex, drawingColourOf(S::kSolidLine));
    EXPECT_EQ(draw.primitives().front().marker, 0);
    EXPECT_EQ(inColour(S::kSolidLine, 0).size(), 1u);
    // Elements 1 to 4 by their components, each with its arrow.
    const int elementComponent[] = {S::kTangent, S::kCurve, S::kSpiral, S::kTangent};
    // Markers count from 1 while the array counts from 0: marker 2 looks up elementComponent[1],
    // the curve.
    for (int marker = 1; marker <= 4; ++marker) {
        EXPECT_FALSE(inColour(elementComponent[marker - 1], marker).empty()) << marker;
        EXPECT_EQ(inColour(S::kArrow, marker).size(), 3u) << marker;  // three strokes
    }
    // Then the extensions and crosses under the last marker.
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    {
        // The inner scope closes the alignment as soon as the points of intersection are copied
        // into records.
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
        alignment->plan().getTangentIntersectionPoints(records, 0, 0, 0);
    }
    // Curve and spiral form one group between the two tangents, so four elements give a single
    // point of intersection.
    ASSERT_EQ(records.length(), 1);
    // One extension belongs to each side of the group, hence two for the single point of
    // intersection.
    EXPECT_EQ(inColour(S::kExtension, TqDbAlignment::kMarkerAfterElements).size(), 2u);
    // A cross is two strokes: one per PI, one at each end of the plan.
    EXPECT_EQ(inColour(S::kPI, TqDbAlignment::kMarkerAfterElements).size(), 2u * (1 + 2));
    // Every primitive is one of these.
    std::set<std::int64_t> markers;
    // The set catches a primitive under any unexpected marker. The last value is written as a
    // number rather than as kMarkerAfterElements, so a change of that constant would fail here.
    for (const RecordedPrimitive& p : draw.primitives()) markers.insert(p.marker);
    EXPECT_EQ(markers, (std::set<std::int64_t>{0, 1, 2, 3, 4, 2147483647}));
    // The extensions run from the curve group's ends to the PI.
    const std::vector<RecordedPrimitive> legs =
        inColour(S::kExtension, TqDbAlignment::kMarkerAfterElements);
    // The first leg is drawn towards the point of intersection: it begins at the origin, where the
    // curve starts, and its last point is the intersection.
    EXPECT_TRUE(legs[0].points.back().isEqualTo(
        ZcGePoint3d(records[0].piPoint.x, records[0].piPoint.y, 0)));
    EXPECT_TRUE(legs[0].points.front().isEqualTo(ZcGePoint3d(0, 0, 0)));
}

TEST_F(AlignmentDrawingTest, OneTangentsSolidLineHasTwoPoints) {
    const ZcDbObjectId id = addAlignment([](TqRsAlignmentPlan& plan) {
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 30, 40)), 1);
    });
    ASSERT_TRUE(drawAlignment(id));
    const auto solid = inColour(TqDbAlignmentStyle::kSolidLine, 0);
    ASSERT_EQ(solid.size(), 1u);
    // The size is asserted before points[1] is read. Two points mean that a straight element gets
    // no intermediate vertices in the solid line.
    ASSERT_EQ(solid[0].points.size(), 2u);
    EXPECT_TRUE(solid[0].points[1].isEqualTo(ZcGePoint3d(30, 40, 0)));
}

TEST_F(AlignmentDrawingTest, EmptyPlanDrawsNothing) {
    const ZcDbObjectId id = addAlignment([](TqRsAlignmentPlan&) {});
    // An empty plan still answers true, unlike the refused drag below, which answers false.
    EXPECT_TRUE(drawAlignment(id));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(AlignmentDrawingTest, DraggedWithRecordedMarkersDrawsNothing) {
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    // Dragging alone does not suppress the drawing. This first pass proves it, so the empty result
    // further down can be put down to the recorded marker.
    draw.setDragging(true);
    EXPECT_TRUE(drawAlignment(id));
    EXPECT_FALSE(draw.primitives().empty());
    draw.clear();
    {
        // The write open ends with this scope, because drawAlignment opens the same alignment for
        // read.
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
        alignment->gsMarkerAppend(2);
    }
    // With a marker recorded during a drag, worldDraw answers false and leaves the recorder empty.
    EXPECT_FALSE(drawAlignment(id));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(AlignmentDrawingTest, StyleThatDoesNotOpenDrawsNothing) {
    const ZcDbObjectId line =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
        // The id is valid and its object exists, but it is a line, so style() has to check the
        // class and give null. Drawing must then cope with having no style at all.
        alignment->setStyleId(line);
        EXPECT_EQ(alignment->style(), nullptr);
    }
    EXPECT_TRUE(drawAlignment(id));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(AlignmentDrawingTest, OtherViewsDrawByTheirOwnSet) {
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    // The fixture switches on only the 2d display styles. Nothing recorded under this regeneration
    // type shows that the drawing does not fall back to the 2d set.
    draw.setRegenType(kZcGiHideOrShadeCommand);
    EXPECT_TRUE(drawAlignment(id));
    EXPECT_TRUE(draw.primitives().empty());
}

// A stored count of 0 would divide the spiral by zero: the spiral is drawn
// with one segment and the style keeps its 0.
TEST_F(AlignmentDrawingTest, ZeroSpiralSegmentsDrawOneSegment) {
    setStyle([](TqDbAlignmentStyle& s) { s.setSpiralSegmentCount(0); });
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    ASSERT_TRUE(drawAlignment(id));
    // Marker 3 is the spiral, the third element of the plan. One segment gives one primitive with
    // two points, its start and its end.
    const auto spiral = inColour(TqDbAlignmentStyle::kSpiral, 3);
    ASSERT_EQ(spiral.size(), 1u);
    EXPECT_EQ(spiral[0].points.size(), 2u);
    EXPECT_EQ(inColour(TqDbAlignmentStyle::kArrow, 3).size(), 3u);
    // A division by a zero segment count would show up as infinite or NaN coordinates, so the
    // points of all primitives are checked, not just the spiral's.
    for (const RecordedPrimitive& p : draw.primitives())
        for (const ZcGePoint3d& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    // Read back after drawing, to show that the substitute count was not written into the style.
    ZcDbObjectPointer<TqDbAlignmentStyle> style(styleId, ZcDb::kForRead);
    EXPECT_EQ(style->spiralSegmentCount(), 0u);
}

TEST_F(AlignmentDrawingTest, HiddenComponentsAreNotDrawn) {
    setStyle([](TqDbAlignmentStyle& s) {
        s.display2dCurve()->setVisible(false);
        s.display2dArrow()->setVisible(false);
        s.display2dPI()->setVisible(false);
    });
    const ZcDbObjectId id = addAlignment(buildTangentCurveSpiralTangent);
    ASSERT_TRUE(drawAlignment(id));
    // Marker 2 is the curve. Its component and its arrow are both hidden, so nothing at all may
    // carry that marker.
    EXPECT_TRUE(draw.withMarker(2).empty());
    // The tangent under marker 1 is still visible, so this shows that arrows are switched off
    // separately from their element.
    EXPECT_EQ(inColour(TqDbAlignmentStyle::kArrow, 1).size(), 0u);
    EXPECT_TRUE(inColour(TqDbAlignmentStyle::kPI, TqDbAlignment::kMarkerAfterElements).empty());
    // Crosses and extensions share a marker but not a display style: hiding the crosses leaves
    // both extensions.
    EXPECT_EQ(inColour(TqDbAlignmentStyle::kExtension, TqDbAlignment::kMarkerAfterElements).size(),
              2u);
}

// ---- Subentities and snaps

using AlignmentSubentities = AlignmentDrawingTest;

// Builds a zigzag in which tangent i runs from x = 10i to x = 10(i + 1). Its inner vertices (10,
// 5), (20, 0), (30, 5) and (40, 0) are the points of intersection the snap test picks from.
void buildFiveTangents(TqRsAlignmentPlan& plan) {
    const double xs[] = {0, 10, 20, 30, 40, 50};
    const double ys[] = {0, 5, 0, 5, 0, 5};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(xs[i], ys[i], xs[i + 1], ys[i + 1])), 1);
}

TEST_F(AlignmentSubentities, PathsOnlyForLabelMarkers) {
    const ZcDbObjectId id = addAlignment(buildFiveTangents);
    ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
    // Labels have negative markers, so the element marker 3 and the marker 0 are refused. INT_MIN
    // is refused too, although negative; negating it would overflow an int. A wrong subentity type
    // has its own status, even with a good marker. The last row succeeds although this alignment
    // has no labels, so the marker is not checked against the label list.
    const struct {
        ZcDb::SubentType type;
        ZcGsMarker marker;
        Zcad::ErrorStatus status;
    } rows[] = {
        {ZcDb::kClassSubentType, 3, Zcad::eInvalidInput},
        {ZcDb::kClassSubentType, 0, Zcad::eInvalidInput},
        {ZcDb::kClassSubentType, INT_MIN, Zcad::eInvalidInput},
        {ZcDb::kEdgeSubentType, -2, Zcad::eInvalidSubentPath},
        {ZcDb::kClassSubentType, -2, Zcad::eOk},
    };
    for (const auto& row : rows) {
        // Starting from -1 shows that a refused call really writes 0 to count instead of leaving
        // it alone.
        int count = -1;
        ZcDbFullSubentPath* paths = nullptr;
        EXPECT_EQ(alignment->getSubentPathsAtGsMarker(row.type, row.marker, ZcGePoint3d(),
                                                      ZcGeMatrix3d(), count, paths),
                  row.status)
            << row.marker;
        if (row.status != Zcad::eOk) {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(paths, nullptr);
            continue;
        }
        ASSERT_EQ(count, 1);
        // The path holds just the alignment's own id, with no enclosing block references.
        EXPECT_EQ(paths[0].objectIds().length(), 1);
        EXPECT_EQ(paths[0].objectIds()[0], id);
        EXPECT_EQ(paths[0].subentId().type(), ZcDb::kClassSubentType);
        EXPECT_EQ(paths[0].subentId().index(), -2);
        EXPECT_EQ(paths[0].subentId().typeClass(), TqDbAlignment::desc());
        // On success the caller owns the array and must free it with delete[].
        delete[] paths;
    }
}

TEST_F(AlignmentSubentities, AlignmentOutsideTheSpacesHasNoPaths) {
    ZcDbBlockTableRecord* block = new ZcDbBlockTableRecord();
    block->setName(L"ALIGNMENTS");
    ZcDbObjectId blockId;
    {
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
        // Table and block record are closed here so that addToBlock can open the block by its id.
        table->close();
        block->close();
    }
    auto* inBlock = new TqDbAlignment();
    buildFiveTangents(inBlock->plan());
    const ZcDbObjectId id = tqtest::addToBlock(blockId, inBlock);
    ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    // Marker -1 has the form of a label marker, so the refusal comes from where the alignment
    // lives: a named block, neither model nor paper space.
    EXPECT_EQ(alignment->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, -1, ZcGePoint3d(),
                                                  ZcGeMatrix3d(), count, paths),
              Zcad::eInvalidInput);
    EXPECT_EQ(count, 0);
}

// Owned but in no drawing: a status instead of an abort.
TEST_F(AlignmentSubentities, OwnedAlignmentOutsideADrawingAnswersAStatus) {
    TqDbAlignment loose;
    buildFiveTangents(loose.plan());
    // The owner id is that of the real model space, so a look at the owner alone would accept this
    // alignment. It was never added to a database, which is what the call has to notice.
    ASSERT_EQ(loose.setOwnerId(db()->modelSpaceId()), Zcad::eOk);
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(loose.getSubentPathsAtGsMarker(ZcDb::kClassSubentType, -1, ZcGePoint3d(),
                                             ZcGeMatrix3d(), count, paths),
              Zcad::eNullObjectPointer);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AlignmentSubentities, MarkersOfAPath) {
    const ZcDbObjectId id = addAlignment(buildFiveTangents);
    ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
    ZcArray<ZcGsMarker> markers;
    // Index 0 stands for the alignment as a whole and yields the markers of all its elements, 1 to
    // 5.
    ASSERT_EQ(alignment->getGsMarkersAtSubentPath(
                  ZcDbFullSubentPath(id, ZcDbSubentId(TqDbAlignment::desc(), 0)), markers),
              Zcad::eOk);
    ASSERT_EQ(markers.length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(markers[i], i + 1);
    markers.removeAll();
    // A negative index is a label's and comes back as its own single marker, again without such a
    // label in the set.
    ASSERT_EQ(alignment->getGsMarkersAtSubentPath(
                  ZcDbFullSubentPath(id, ZcDbSubentId(TqDbAlignment::desc(), -4)), markers),
              Zcad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], -4);
    EXPECT_EQ(alignment->getGsMarkersAtSubentPath(ZcDbFullSubentPath(id, ZcDb::kEdgeSubentType, 1),
                                                  markers),
              Zcad::eInvalidSubentPath);
    // highlight accepts the same edge path that the marker lookup has just refused.
    EXPECT_EQ(alignment->highlight(ZcDbFullSubentPath(id, ZcDb::kEdgeSubentType, 1)), Zcad::eOk);
    EXPECT_TRUE(alignment->isHighlighted());
}

TEST_F(AlignmentSubentities, DeletingLabelPaths) {
    const ZcDbObjectId id = addAlignment(buildFiveTangents);
    ZcDbObjectIdArray labels;
    // Plain lines serve as labels, since this test looks only at which ids stay in the set.
    for (int i = 0; i < 4; ++i)
        labels.append(tqtest::addToModelSpace(
            db(), new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0))));
    ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
    for (const ZcDbObjectId& label : labels) alignment->labelSet().labelAppend(label);
    // The subentity index of a label path is the label's marker, so label i is named by -(i + 1).
    auto pathOf = [&](ZcGsMarker marker) {
        return ZcDbFullSubentPath(id, ZcDbSubentId(TqDbAlignment::desc(), marker));
    };
    // -1 and -3 name labels 0 and 2; the label at 1 moves to 0.
    ZcDbFullSubentPathArray paths;
    // The positions refer to the list as it was before the call. If removing label 0 shifted the
    // meaning of -3, labels[3] would go instead of labels[2]. The positive index 2 names an
    // element and is passed over without an error.
    paths.append(pathOf(-1));
    paths.append(pathOf(-3));
    paths.append(pathOf(2));
    ASSERT_EQ(alignment->deleteSubentPaths(paths), Zcad::eOk);
    ASSERT_EQ(alignment->labelSet().labelCount(), 2);
    EXPECT_EQ(alignment->labelSet().labelAt(0), labels[1]);
    EXPECT_EQ(alignment->labelSet().labelAt(1), labels[3]);
    // A repeated path removes its label once; paths past the list remove none.
    paths.removeAll();
    // The set now holds labels[1] and labels[3]. The first -1 removes labels[1]; taking the second
    // one literally would remove labels[3] as well. -3 means position 2 in a list of two, and
    // INT_MIN and -1000 lie far beyond it, yet the call still answers eOk.
    paths.append(pathOf(-1));
    paths.append(pathOf(-1));
    paths.append(pathOf(-3));
    paths.append(pathOf(INT_MIN));
    paths.append(pathOf(-1000));
    ASSERT_EQ(alignment->deleteSubentPaths(paths), Zcad::eOk);
    ASSERT_EQ(alignment->labelSet().labelCount(), 1);
    EXPECT_EQ(alignment->labelSet().labelAt(0), labels[3]);
}

TEST_F(AlignmentSubentities, NodeSnapGivesTheNearestPointOfIntersection) {
    const ZcDbObjectId id = addAlignment(buildFiveTangents);
    ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
    ZcGePoint3dArray snaps;
    ZcDbIntArray geomIds;
    // Picked on element 1, nearest to the second PI (20, 0).
    ASSERT_EQ(alignment->getOsnapPoints(ZcDb::kOsModeNode, 1, ZcGePoint3d(18, 1, 0), ZcGePoint3d(),
                                        ZcGeMatrix3d(), snaps, geomIds),
              Zcad::eOk);
    ASSERT_FALSE(snaps.isEmpty());
    // The pick (18, 1) is about 2.2 from (20, 0) and about 8.9 from (10, 5). Element 1 ends at
    // (10, 5), so the node snap searches the points of intersection of the whole plan, not just
    // those on the picked element.
    EXPECT_TRUE(snaps[0].isEqualTo(ZcGePoint3d(20, 0, 0)));
    // Other modes give the element's own snaps.
    snaps.removeAll();
    ASSERT_EQ(alignment->getOsnapPoints(ZcDb::kOsModeEnd, 2, ZcGePoint3d(11, 4, 0), ZcGePoint3d(),
                                        ZcGeMatrix3d(), snaps, geomIds),
              Zcad::eOk);
    ASSERT_FALSE(snaps.isEmpty());
    // Element 2 runs from (10, 5) to (20, 0). Either end is accepted, so the test does not depend
    // on the order of the snaps.
    bool atEnd = false;
    for (const ZcGePoint3d& p : snaps)
        atEnd = atEnd || p.isEqualTo(ZcGePoint3d(10, 5, 0)) || p.isEqualTo(ZcGePoint3d(20, 0, 0));
    EXPECT_TRUE(atEnd);
    snaps.removeAll();
    // The plan has five elements, so marker 9 matches none. That counts as no snap points, not as
    // an error.
    EXPECT_EQ(alignment->getOsnapPoints(ZcDb::kOsModeEnd, 9, ZcGePoint3d(11, 4, 0), ZcGePoint3d(),
                                        ZcGeMatrix3d(), snaps, geomIds),
              Zcad::eOk);
    EXPECT_TRUE(snaps.isEmpty());
}

}  // namespace

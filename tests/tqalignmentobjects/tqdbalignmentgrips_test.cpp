// The alignment's grips: which it offers by its PIs and style, what a moved
// grip does to the plan, and the dynamic dimensions of the curve and PI
// grips with the values typed into them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// The grips a request handed out, freed with the test.
struct AlignmentGrips {
    // The struct owns these raw pointers and deletes them when it goes out of scope. Hand it on by
    // reference, as gripsOf() does: a copy would delete the same grips a second time.
    ZcDbGripDataPtrArray grips;
    Zcad::ErrorStatus status = Zcad::eOk;
    ~AlignmentGrips() {
        for (ZcDbGripData* g : grips) delete g;
    }
    // Keeps the order the alignment gave, so comparing with a list checks the sequence of the
    // grips as well as their kinds.
    std::vector<int> kinds() const {
        std::vector<int> k;
        for (ZcDbGripData* g : grips) k.push_back(record(g)->gripKind);
        return k;
    }
    // The cast is unchecked, so it holds only for grips that came from a TqDbAlignment.
    static TqDbAlignment::GripAppData* record(ZcDbGripData* g) {
        return static_cast<TqDbAlignment::GripAppData*>(g->appData());
    }
    // A negative piIndex matches a grip of any PI. The result is null when nothing matches;
    // otherwise the grip still belongs to this struct.
    ZcDbGripData* firstOf(int kind, int piIndex = -1) const {
        for (ZcDbGripData* g : grips)
            if (record(g)->gripKind == kind && (piIndex < 0 || record(g)->piIndex == piIndex))
                return g;
        return nullptr;
    }
};

// A view unit of 1 keeps the expected places simple: the offset below comes to 2.5 * 5 * 1 = 12.5.
constexpr double kGripViewUnit = 1.0;
constexpr int kGripSize = 5;
// 2.5 grip sizes of view units.
constexpr double kGripOffset = 2.5 * kGripSize * kGripViewUnit;

// Each helper opens the object it needs and closes it again before it returns. That lets a test
// chain them, since an object that is still open cannot be opened for write.
struct AlignmentGripTest : aligntest::AlignmentDrawing {
    // gtest calls only this override, so the base's SetUp has to be called by hand, before the
    // drawing is used.
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        styleId = tqtest::addObject(db(), new TqDbAlignmentStyle());
    }
    // Alignments refer to the style by its id, so a change made here also reaches those already in
    // the drawing. The first test filters the grips of an existing alignment this way.
    template <class Change>
    void changeStyle(Change change) {
        TqDbAlignmentStyle* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        change(*style);
        // zcdbOpenObject gives a plain pointer that nothing closes by itself. Left open for write,
        // the style could not be opened by an alignment that reads it.
        style->close();
    }
    // The plan is built while the alignment is still outside the drawing, when it can be changed
    // through its plain pointer without being opened.
    template <class Builder>
    ZcDbObjectId addAlignment(Builder build) {
        auto* a = new TqDbAlignment();
        a->setStyleId(styleId);
        build(*a);
        return tqtest::addToModelSpace(db(), a);
    }
    // The tangents share their end points, so four points give elements 0 to 2 and, with the two
    // ends counted, PIs 0 to 3.
    ZcDbObjectId addPolygon(std::initializer_list<ZcGePoint2d> points) {
        return addAlignment([&](TqDbAlignment& a) {
            const ZcGePoint2d* previous = nullptr;
            // p has to be a reference: its address is kept for the next round. The points of the
            // initializer list outlive the loop, while a copy would end with its pass.
            for (const ZcGePoint2d& p : points) {
                if (previous) a.plan().append(new TqRsPlanEntityTangent(*previous, p));
                previous = &p;
            }
        });
    }
    // A straight from (-300, 0), a left curve of radius 100 through a
    // quarter turn about (-100, 100), and a straight north: PI at (0, 0).
    ZcDbObjectId addCorner() {
        return addAlignment([](TqDbAlignment& a) {
            a.plan().append(new TqRsPlanEntityTangent(-300, 0, -100, 0));
            // The radii to both ends stand square to the straights, one straight down to (-100, 0)
            // and one across to (0, 100), so the plan has no kink. The curve is element 1, between
            // straights 0 and 2.
            a.plan().append(new TqRsPlanEntityCurve(ZcGePoint2d(-100, 0), ZcGePoint2d(-100, 100),
                                                    ZcGePoint2d(0, 100), 0));
            a.plan().append(new TqRsPlanEntityTangent(0, 100, 0, 300));
        });
    }
    // Keeps the status instead of asserting it, because some tests expect a refusal. The alignment
    // is closed on return, while the grips live on in out.
    void gripsOf(const ZcDbObjectId& id, AlignmentGrips& out) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        ASSERT_EQ(a.openStatus(), Zcad::eOk);
        out.status = a->getGripPoints(out.grips, kGripViewUnit, kGripSize, ZcGeVector3d::kZAxis, 0);
    }
    // v is a shift, not a target point. The alignment learns which grip is meant from the app data
    // alone, and its status goes back to the caller so that a test can expect a refusal.
    Zcad::ErrorStatus move(const ZcDbObjectId& id, ZcDbGripData* grip, const ZcGeVector3d& v) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        // An ASSERT would return without a value, which does not compile in a function that
        // returns a status.
        EXPECT_EQ(a.openStatus(), Zcad::eOk);
        ZcDbVoidPtrArray data;
        data.append(grip->appData());
        return a->moveGripPointsAt(data, v, 0);
    }
    // Tells the alignment that the dimensions, and then the grips, are about to go. Call it while
    // the AlignmentGrips is still alive: the alignment keeps a list of the same grips, and this
    // empties it before the destructor frees them.
    void releaseGrips(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        a->gripStatus(ZcDb::kDimDataToBeDeleted);
        a->gripStatus(ZcDb::kGripsToBeDeleted);
    }
    // Elements are counted from 0 along the plan, curves included. The point is returned by value,
    // so it stays good after the alignment closes.
    ZcGePoint2d planPoint(const ZcDbObjectId& id, int element, bool end) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        return end ? a->plan().at(element)->endPoint(0) : a->plan().at(element)->startPoint(0);
    }
    // Drops the sign, so the tests compare the size of the radius whichever way the curve turns.
    // The element must be a curve.
    double curveRadius(const ZcDbObjectId& id, int element) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        return std::fabs(a->plan().at(element)->asCurve()->radius());
    }
    ZcDbObjectId styleId;
};

TEST_F(AlignmentGripTest, ThreeTangentsGiveVertexAndSlideGripsAndTheTwoEnds) {
    const ZcDbObjectId id = addPolygon({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    AlignmentGrips all;
    gripsOf(id, all);
    ASSERT_EQ(all.status, Zcad::eOk);
    // The first and last PI have only a grip of kind 0, the two inner ones add 10 and 11, and the
    // two end grips of kind 13 close the list at places 8 and 9.
    EXPECT_EQ(all.kinds(), (std::vector<int>{0, 0, 10, 11, 0, 10, 11, 0, 13, 13}));
    // The end grips stand g beyond the ends, along the route.
    ZcDbGripData* start = all.grips[8];
    ZcDbGripData* end = all.grips[9];
    // Both outer straights run along +x, so with an offset of 12.5 the start grip stands at
    // (-12.5, 0) and the end grip at (212.5, 100).
    EXPECT_TRUE(start->gripPoint().isEqualTo(ZcGePoint3d(-kGripOffset, 0, 0)));
    EXPECT_TRUE(end->gripPoint().isEqualTo(ZcGePoint3d(200 + kGripOffset, 100, 0)));
    EXPECT_EQ(CString(end->toolTipFunc()(end)), CString(L"Конец трассы"));
    EXPECT_EQ(CString(start->toolTipFunc()(start)), CString(L"Начало трассы"));
    ZcDbGripData* slide = all.firstOf(10, 1);
    EXPECT_TRUE(slide->gripPoint().isEqualTo(ZcGePoint3d(100 + kGripOffset, 0, 0)));
    // The grip is drawn 12.5 past PI 1 to keep clear of the vertex grip. The alternate base point
    // is the PI itself, so a drag is measured from the PI and not from the glyph.
    ASSERT_NE(slide->alternateBasePoint(), nullptr);
    EXPECT_TRUE(slide->alternateBasePoint()->isEqualTo(ZcGePoint3d(100, 0, 0)));
    releaseGrips(id);

    // The switch takes away the vertex grips only: the four entries of kind 0 go, and the slide
    // and end grips keep their order.
    changeStyle([](TqDbAlignmentStyle& s) { s.setGripPI(false); });
    AlignmentGrips filtered;
    gripsOf(id, filtered);
    EXPECT_EQ(filtered.kinds(), (std::vector<int>{10, 11, 10, 11, 13, 13}));
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, ACurveOffersItsRadiusAndEndGrips) {
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    // The middle PI now carries 3, 2 and 4 after its slide grips: the curve's radius, start and
    // end.
    EXPECT_EQ(all.kinds(), (std::vector<int>{0, 0, 10, 11, 3, 2, 4, 0, 13, 13}));
    ZcDbGripData* radius = all.firstOf(3);
    EXPECT_EQ(AlignmentGrips::record(radius)->elementIndex, 1);
    // The radius grip sits at the middle of the arc, 45 degrees below the centre's level. With 100
    // / sqrt(2) = 70.71, h is 29.29 and the grip is at about (-29.29, 29.29).
    const double h = 100 - 100 / std::sqrt(2.0);
    EXPECT_TRUE(
        radius->gripPoint().isEqualTo(ZcGePoint3d(-h, 100 - (100 - h), 0), ZcGeTol(1e-9, 1e-9)));
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, ASlideGripKeepsThePIOnItsTangentLine) {
    const ZcDbObjectId id = addPolygon({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    AlignmentGrips all;
    gripsOf(id, all);
    // The line from PI 1 to PI 2 is vertical, so only the 25 of the shift (7, 25) counts and the 7
    // is dropped: (100, 100) becomes (100, 125).
    ASSERT_EQ(move(id, all.firstOf(10, 2), ZcGeVector3d(7, 25, 0)), Zcad::eOk);
    // PI 2 slid along the line from PI 1 through it: it stays at x = 100.
    const ZcGePoint2d pi = planPoint(id, 1, true);
    EXPECT_NEAR(pi.x, 100, 1e-9);
    EXPECT_NEAR(pi.y, 125, 1e-9);
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, AVertexGripMovesThePI) {
    const ZcDbObjectId id = addPolygon({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    AlignmentGrips all;
    gripsOf(id, all);
    ASSERT_EQ(move(id, all.firstOf(0, 1), ZcGeVector3d(-10, 5, 0)), Zcad::eOk);
    EXPECT_TRUE(planPoint(id, 0, true).isEqualTo(ZcGePoint2d(90, 5)));
    // The end of one straight and the start of the next must take the same new point, or the plan
    // would have a gap at the PI.
    EXPECT_TRUE(planPoint(id, 1, false).isEqualTo(ZcGePoint2d(90, 5)));
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, TheRadiusSnapsToItsStep) {
    struct Case {
        bool snap;
        double step, radius;
    };
    // 123.4 goes to the nearest multiple of 10, which is 120. With snapping off, or with a step of
    // zero or less, the dragged radius is kept as it is.
    for (const Case& c : {Case{true, 10.0, 120.0}, Case{false, 10.0, 123.4}, Case{true, 0.0, 123.4},
                          Case{true, -5.0, 123.4}}) {
        SCOPED_TRACE(c.step);
        changeStyle([&](TqDbAlignmentStyle& s) {
            s.setUseSnapRadius(c.snap);
            s.setSnapRadius(c.step);
        });
        const ZcDbObjectId id = addCorner();
        AlignmentGrips all;
        gripsOf(id, all);
        // The curve's start dragged from (-100, 0) to (-123.4, 0): a quarter
        // turn starting there has radius 123.4.
        ASSERT_EQ(move(id, all.firstOf(2), ZcGeVector3d(-23.4, 3, 0)), Zcad::eOk);
        // In a quarter turn the distance from the curve's start to the PI equals the radius. The
        // start stays on the first straight, so the 3 across it is ignored and 100 + 23.4 gives
        // 123.4.
        EXPECT_NEAR(curveRadius(id, 1), c.radius, 1e-8);
        // Guards the step of zero: dividing by it would give a radius that is not a number.
        EXPECT_TRUE(std::isfinite(curveRadius(id, 1)));
        releaseGrips(id);
    }
}

TEST_F(AlignmentGripTest, AFailedRebuildRefusesTheMoveAndKeepsThePlan) {
    changeStyle([](TqDbAlignmentStyle& s) { s.setUseSnapRadius(false); });
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    // A radius so large its curve leaves the first tangent.
    EXPECT_NE(move(id, all.firstOf(2), ZcGeVector3d(-250, 0, 0)), Zcad::eOk);
    // The drag would put the curve's start at x = -350, beyond the first straight's start at x =
    // -300. The old radius shows that nothing was changed halfway.
    EXPECT_NEAR(curveRadius(id, 1), 100, 1e-9);
    releaseGrips(id);
}

// A plan that begins with a left curve of radius 100 about (0, 100) from
// (0, 0) to (100, 100) and goes on north.
ZcDbObjectId addStartingCurve(AlignmentGripTest& t) {
    return t.addAlignment([](TqDbAlignment& a) {
        a.plan().append(new TqRsPlanEntityCurve(ZcGePoint2d(0, 0), ZcGePoint2d(0, 100),
                                                ZcGePoint2d(100, 100), 0));
        // Runs north from the curve's end, where the radius is level, so the two meet without a
        // kink.
        a.plan().append(new TqRsPlanEntityTangent(100, 100, 100, 300));
    });
}

TEST_F(AlignmentGripTest, TheStartGripTurnsAStartingCurveRoundItsCircle) {
    const ZcDbObjectId id = addStartingCurve(*this);
    AlignmentGrips all;
    gripsOf(id, all);
    // Both end grips have kind 13, so the PI index picks the one at the start.
    ZcDbGripData* startGrip = all.firstOf(13, 0);
    ASSERT_NE(startGrip, nullptr);
    // Dragged towards the point of the circle at -135°.
    const double r = 100, c = std::sqrt(0.5);
    const ZcGePoint2d q(-r * c, 100 - r * c);
    // The start is at the origin, so the shift equals the target point. It lies 1.2 radii from the
    // centre, at about (-84.9, 15.1), and has to be pulled back to the circle, to q at about
    // (-70.7, 29.3).
    ASSERT_EQ(move(id, startGrip, ZcGeVector3d(q.x * 1.2, (q.y - 100) * 1.2 + 100, 0)), Zcad::eOk);
    EXPECT_TRUE(planPoint(id, 0, false).isEqualTo(q, ZcGeTol(1e-8, 1e-8)));
    // The circle stays and only the arc grows, from a quarter turn to 135 degrees.
    EXPECT_NEAR(curveRadius(id, 0), 100, 1e-8);
    ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    a->plan().getTangentIntersectionPoints(records, 0, 1, 1);
    // Record 0 belongs to the start of the plan. The tangent at q falls at 45 degrees, so over the
    // 170.7 to x = 100 it drops from 29.3 to about -141.4.
    ASSERT_GE(records.length(), 2);
    // The curve's own PI: its start tangent meets the line x = 100.
    EXPECT_TRUE(
        records[1].piPoint.isEqualTo(ZcGePoint2d(100, q.y - (100 - q.x)), ZcGeTol(1e-7, 1e-7)));
    // releaseGrips() opens the alignment for write, which fails while this pointer still has it
    // open for read.
    a.close();
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, AStartGripMoveThatCannotBeRebuiltLeavesTheCurveAsItWas) {
    const ZcDbObjectId id = addStartingCurve(*this);
    AlignmentGrips all;
    gripsOf(id, all);
    // Round past the top of the circle: more than a half turn to the end.
    const ZcGePoint2d q(100 * std::cos(2.0), 100 + 100 * std::sin(2.0));
    // An angle of 2.0 is about 114.6 degrees, so the left turn from q on to the end at 0 degrees
    // would be about 245.4. The tangents of such an arc no longer meet ahead of it.
    EXPECT_NE(move(id, all.firstOf(13, 0), ZcGeVector3d(q.x, q.y, 0)), Zcad::eOk);
    EXPECT_TRUE(planPoint(id, 0, false).isEqualTo(ZcGePoint2d(0, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(planPoint(id, 0, true).isEqualTo(ZcGePoint2d(100, 100), ZcGeTol(1e-9, 1e-9)));
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, CompoundSurveyAndOffsetSpiralAlignmentsOfferNoGrips) {
    const ZcDbObjectId compound = addAlignment([](TqDbAlignment& a) {
        aligntest::buildPlan(a.plan());
        a.setIsCompound(true);
    });
    const ZcDbObjectId survey = addAlignment([&](TqDbAlignment& a) {
        aligntest::buildPlan(a.plan());
        // A survey id that is not null is enough for the refusal; the object it names here is the
        // grip style.
        a.setSurveyObjectId(styleId);
    });
    const ZcDbObjectId offset = addAlignment([](TqDbAlignment& a) {
        a.plan().append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
        auto* spiral = new TqRsPlanEntitySpiral(
            TqGeSpiral(ZcGePoint2d(0, 0), ZcGeVector2d::kXAxis, 1e20, 100, 50, 0.0));
        // The plan owns the spiral once it is appended; the pointer is used once more to set the
        // offset on the element inside the plan.
        ASSERT_EQ(a.plan().append(spiral), 1);
        spiral->setOffset(2.0);
    });
    for (const ZcDbObjectId& id : {compound, survey, offset}) {
        SCOPED_TRACE(id == compound ? "compound" : id == survey ? "survey" : "offset");
        AlignmentGrips none;
        gripsOf(id, none);
        // A refusal is an error status together with an empty list, not success with nothing in
        // it.
        EXPECT_NE(none.status, Zcad::eOk);
        EXPECT_TRUE(none.grips.isEmpty());
    }
}

TEST_F(AlignmentGripTest, WithoutItsStyleAnAlignmentOffersAndMovesNothing) {
    const ZcDbObjectId id = addPolygon({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    AlignmentGrips all;
    gripsOf(id, all);
    ASSERT_FALSE(all.grips.isEmpty());
    {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        // The grips were handed out while the style was still set, so the move below starts from a
        // valid grip and must still be refused.
        a->setStyleId(ZcDbObjectId());
    }
    EXPECT_NE(move(id, all.firstOf(0, 1), ZcGeVector3d(5, 5, 0)), Zcad::eOk);
    EXPECT_TRUE(planPoint(id, 0, true).isEqualTo(ZcGePoint2d(100, 0)));
    AlignmentGrips none;
    gripsOf(id, none);
    EXPECT_NE(none.status, Zcad::eOk);
    EXPECT_TRUE(none.grips.isEmpty());
    // The grips of the first request are still alive in all, so they are released even though the
    // alignment has lost its style.
    releaseGrips(id);
}

// ---- Dimensions

struct HoveredDimensions {
    // Holds the dimensions without deleting them; releaseGrips() announces their end to the
    // alignment.
    ZcArray<ZcDbDimData*> dims;
    void hover(ZcDbGripData* grip, const ZcDbObjectId& id) {
        grip->hoverDimensionFunc()(grip, id, 1.0, dims);
    }
};

TEST_F(AlignmentGripTest, TheRadiusGripShowsItsRadiusAtTheDrawingPrecision) {
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    HoveredDimensions hovered;
    hovered.hover(all.firstOf(3), id);
    ASSERT_EQ(hovered.dims.length(), 1);
    ZcDbDimData* data = hovered.dims[0];
    auto* radial = ZcDbRadialDimension::cast(data->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(CString(radial->dimensionText()), CString(L"R100.0000"));
    EXPECT_TRUE(radial->center().isEqualTo(ZcGePoint3d(-100, 100, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(data->isDimFocal());
    EXPECT_TRUE(data->isDimEditable());
    EXPECT_TRUE(data->isDimHideIfValueIsZero());
    // The hover leaves the dimension in the grip's record, where a later move of the grip can find
    // and update it.
    EXPECT_EQ(AlignmentGrips::record(all.firstOf(3))->dimData, data);
    {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        // The typed value becomes the radius itself, not a change to it. The quarter turn then
        // takes 250 of each 300 long leg, so it still fits. The caller has to pass the alignment
        // open for write.
        data->dimSetFunc()(data, a.object(), 250, ZcGeVector3d::kIdentity);
    }
    EXPECT_NEAR(curveRadius(id, 1), 250, 1e-9);
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, WithoutShowDimRadiusNoGripShowsADimension) {
    changeStyle([](TqDbAlignmentStyle& s) { s.setShowDimRadius(false); });
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    HoveredDimensions hovered;
    // The switch covers more than the radius grip: the slide grips, which otherwise show an
    // aligned dimension, stay without one too.
    for (ZcDbGripData* g : all.grips) hovered.hover(g, id);
    EXPECT_TRUE(hovered.dims.isEmpty());
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, AValueTypedIntoASlideDimensionMovesThePIFromTheCurve) {
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    HoveredDimensions hovered;
    hovered.hover(all.firstOf(10, 1), id);
    ASSERT_EQ(hovered.dims.length(), 1);
    ZcDbDimData* data = hovered.dims[0];
    auto* aligned = ZcDbAlignedDimension::cast(data->dimension());
    ASSERT_NE(aligned, nullptr);
    double measured = -1;
    aligned->measurement(measured);
    // The dimension measures how far the PI has moved, so it reads 0 before a move, although the
    // curve starts 100 away.
    EXPECT_EQ(measured, 0.0);
    // The vector (1, 2, 3) is one that no move here produces, so it can be recognised if it comes
    // back unchanged.
    auto type = [&](double value) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        return data->dimSetFunc()(data, a.object(), value, ZcGeVector3d(1, 2, 3));
    };
    // The PI of a curve is not an end point of an element, so it is taken from the plan's
    // intersection records.
    auto pi = [&] {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        a->plan().getTangentIntersectionPoints(records, 0, 1, 1);
        return records[1].piPoint;
    };
    // Away from the curve start (-100, 0): along +x.
    const ZcGeVector3d moved = type(10);
    EXPECT_TRUE(moved.isEqualTo(ZcGeVector3d(10, 0, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(pi().isEqualTo(ZcGePoint2d(10, 0), ZcGeTol(1e-8, 1e-8)));
    // Counts from where the PI is now, not from where the hover found it: 10 - 10 brings it back
    // to 0.
    type(-10);
    EXPECT_TRUE(pi().isEqualTo(ZcGePoint2d(0, 0), ZcGeTol(1e-8, 1e-8)));
    // Zero moves nothing, and the vector passed in is handed back.
    EXPECT_TRUE(type(0).isEqualTo(ZcGeVector3d(1, 2, 3)));
    EXPECT_TRUE(pi().isEqualTo(ZcGePoint2d(0, 0), ZcGeTol(1e-8, 1e-8)));
    releaseGrips(id);
}

// A straight, a clothoid-curve-clothoid group of radius 100 filleted into
// the quarter turn at (0, 0), and a straight north.
ZcDbObjectId addSpiralCorner(AlignmentGripTest& t, double inLength, double outLength) {
    return t.addAlignment([&](TqDbAlignment& a) {
        // Both lines run right up to the corner. The fillet shortens them in place, which is why
        // the straights are made from them only after the call.
        ZcGeLineSeg2d in(ZcGePoint2d(-400, 0), ZcGePoint2d(0, 0));
        ZcGeLineSeg2d out(ZcGePoint2d(0, 0), ZcGePoint2d(0, 400));
        TqRsAlignmentPlan::PIInfo pi;
        pi.type = TqSt::kPISpiralCurve;
        pi.radius = 100;
        pi.spiralInLength = inLength;
        pi.spiralOutLength = outLength;
        TqRsPlanEntitySpiral* entry = nullptr;
        TqRsPlanEntityCurve* curve = nullptr;
        TqRsPlanEntitySpiral* exit = nullptr;
        ASSERT_EQ(TqMtAlignment::filletVertex(in, out, pi, entry, curve, exit), 1);
        a.plan().append(new TqRsPlanEntityTangent(in.startPoint(), in.endPoint()));
        // Appended in the order of the route. A spiral of zero length is not made and its pointer
        // stays null, so it is skipped.
        for (TqRsPlanEntity* e :
             {static_cast<TqRsPlanEntity*>(entry), static_cast<TqRsPlanEntity*>(curve),
              static_cast<TqRsPlanEntity*>(exit)})
            if (e) ASSERT_EQ(a.plan().append(e), 1);
        a.plan().append(new TqRsPlanEntityTangent(out.startPoint(), out.endPoint()));
    });
}

TEST_F(AlignmentGripTest, ASpiralEndGripShowsTheSpiralsLengthAboutItsNormals) {
    const ZcDbObjectId id = addSpiralCorner(*this, 40, 50);
    AlignmentGrips all;
    gripsOf(id, all);
    ZcDbGripData* start = all.firstOf(2);
    ASSERT_NE(start, nullptr);
    HoveredDimensions hovered;
    hovered.hover(start, id);
    ASSERT_EQ(hovered.dims.length(), 1);
    auto* radial = ZcDbRadialDimension::cast(hovered.dims[0]->dimension());
    ASSERT_NE(radial, nullptr);
    // The two spirals have different lengths, so 40 shows that the start grip reads the entry
    // spiral and not the exit one.
    EXPECT_EQ(CString(radial->dimensionText()), CString(L"L40.0000"));
    EXPECT_FALSE(hovered.dims[0]->isDimHideIfValueIsZero());
    // The chord point is the spiral's start on the first straight; the
    // centre lies on the normal there.
    const ZcGePoint3d chord = radial->chordPoint(), centre = radial->center();
    EXPECT_NEAR(chord.y, 0, 1e-8);
    EXPECT_NEAR(centre.x, chord.x, 1e-6);
    // The corner turns left from +x to north, so the centre lies above the first straight.
    EXPECT_GT(centre.y, 0);
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, AGroupWithoutAnExitSpiralShowsNoSpiralLength) {
    const ZcDbObjectId id = addSpiralCorner(*this, 40, 0);
    AlignmentGrips all;
    gripsOf(id, all);
    HoveredDimensions hovered;
    // Kinds 2 and 4 are the grips at the two ends of the group. The entry spiral of 40 is there,
    // yet neither end shows a length when the exit spiral is missing.
    for (ZcDbGripData* g : all.grips)
        if (AlignmentGrips::record(g)->gripKind == 2 || AlignmentGrips::record(g)->gripKind == 4)
            hovered.hover(g, id);
    EXPECT_TRUE(hovered.dims.isEmpty());
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, AMovedSlideGripsDimensionFollowsThePI) {
    const ZcDbObjectId id = addPolygon({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    AlignmentGrips all;
    gripsOf(id, all);
    ZcDbGripData* slide = all.firstOf(10, 1);
    HoveredDimensions hovered;
    hovered.hover(slide, id);
    ASSERT_EQ(hovered.dims.length(), 1);
    auto* aligned = ZcDbAlignedDimension::cast(hovered.dims[0]->dimension());
    // Only the 10 along the first straight counts. The dimension found before the move is updated
    // in place, so the same pointer is read afterwards.
    ASSERT_EQ(move(id, slide, ZcGeVector3d(10, 3, 0)), Zcad::eOk);
    EXPECT_TRUE(aligned->xLine2Point().isEqualTo(ZcGePoint3d(110, 0, 0)));
    EXPECT_EQ(CString(aligned->dimensionText()), CString(L"10.0000"));
    releaseGrips(id);
    // The new hover measures from the PI's present place at (110, 0), so the next text starts
    // again from zero.
    AlignmentGrips again;
    gripsOf(id, again);
    slide = again.firstOf(10, 1);
    HoveredDimensions back;
    back.hover(slide, id);
    aligned = ZcDbAlignedDimension::cast(back.dims[0]->dimension());
    // Towards the PI before it: the text says the PI went back.
    ASSERT_EQ(move(id, slide, ZcGeVector3d(-30, 0, 0)), Zcad::eOk);
    // The PI goes from x = 110 to x = 80. A distance has no sign, so the text has to carry the
    // minus.
    EXPECT_EQ(CString(aligned->dimensionText()), CString(L"-30.0000"));
    releaseGrips(id);
}

TEST_F(AlignmentGripTest, GlyphsAndTooltipsFollowTheGripKind) {
    const ZcDbObjectId id = addCorner();
    AlignmentGrips all;
    gripsOf(id, all);
    EXPECT_EQ(CString(all.firstOf(0)->toolTipFunc()(all.firstOf(0))), CString(L"Вершина угла"));
    EXPECT_EQ(CString(all.firstOf(3)->toolTipFunc()(all.firstOf(3))), CString(L"Радиус кривой"));
    EXPECT_EQ(CString(all.firstOf(2)->toolTipFunc()(all.firstOf(2))), CString(L"Начало кривой"));
    EXPECT_EQ(CString(all.firstOf(10)->toolTipFunc()(all.firstOf(10))),
              CString(L"Переместить вершину вдоль тангенса"));
    for (ZcDbGripData* g : all.grips) EXPECT_NE(g->worldDraw(), nullptr);
    {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        // The alignment remembers each grip it handed out until it is told that they go.
        EXPECT_EQ(a->gripDataArray().length(), all.grips.length());
    }
    releaseGrips(id);
    ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
    EXPECT_TRUE(a->gripDataArray().isEmpty());
}

}  // namespace

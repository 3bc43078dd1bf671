/*
 * Builds polylines and a grading whose fields are filled with telling values, and compares two
 * gradings field by field. A test can fill one grading, carry it over into a second by whatever
 * route it is checking, and hand both to the comparison. Heap geometry must match in value but not
 * in address, so a second grading that merely shares the first one's pointers fails. Filling and
 * comparing go together: a field left out of the comparison goes unnoticed, and one left out of
 * the filling is compared only at whatever value it started with.
 */
#include "gradenewtesting.h"

#include <gtest/gtest.h>

namespace gradenewtest {

// Bulges are matched to points by position, and points past the end of the bulge list get 0. Three
// points with {0.0, 0.25} therefore end up with bulges 0, 0.25 and 0; bulges beyond the last point
// are ignored.
std::unique_ptr<TqDb3dPolyline> makePolyline(std::initializer_list<ZcGePoint3d> points,
                                             std::initializer_list<double> bulges, bool closed) {
    auto polyline = std::make_unique<TqDb3dPolyline>(1.0, 0.0);
    std::vector<double> b(bulges);
    int i = 0;
    for (const ZcGePoint3d& p : points) {
        polyline->addVertexAt(i, p, i < static_cast<int>(b.size()) ? b[i] : 0.0);
        ++i;
    }
    polyline->setClosed(closed);
    return polyline;
}

std::vector<ZcGePoint3d> verticesOf(const TqDb3dPolyline& polyline) {
    std::vector<ZcGePoint3d> points;
    for (unsigned i = 0; i < polyline.numVerts(); ++i)
        points.push_back(polyline.positionAt(static_cast<int>(i)));
    return points;
}

std::vector<double> bulgesOf(const TqDb3dPolyline& polyline) {
    std::vector<double> bulges;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        // Reset for each vertex, as the result of getBulgeAt is not checked: a call that stores
        // nothing then gives 0 and not the previous vertex's bulge.
        double bulge = 0.0;
        polyline.getBulgeAt(static_cast<int>(i), bulge);
        bulges.push_back(bulge);
    }
    return bulges;
}

namespace {

// Makes a bent three-point line from two seeds: (1, 10) gives (0,1,10), (5,2,11), (9,1,8). The
// caller receives a new object; in this file each one goes straight into one of the grading's
// arrays.
ZcGePolyline3d* gradeTestLine(double y, double z) {
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(0, y, z));
    points.append(ZcGePoint3d(5, y + 1, z + 1));
    points.append(ZcGePoint3d(9, y, z - 2));
    return new ZcGePolyline3d(points);
}

// Appends four points at height z, (0,0), (1,1), (2,4) and (3,9), and two index triples spread
// over the three parallel arrays: 0,1,2 and 1,2,3. The indices count from zero, so the surface has
// to be empty beforehand for them to refer to these points.
void fillSurface(TqDbGradeNew::GradeSurface& surface, double z) {
    for (int i = 0; i < 4; ++i) surface.points.append(ZcGePoint3d(i, i * i, z));
    surface.index1.append(0);
    surface.index2.append(1);
    surface.index3.append(2);
    surface.index1.append(1);
    surface.index2.append(2);
    surface.index3.append(3);
}

}  // namespace

// Gives like fields unlike values, such as cut and fill slopes of 2.0 and 3.0, so that two fields
// swapped on the way show up in the comparison. The reserved value and the contour id are not set
// here.
void fillEverything(TqDbGradeNew& grade) {
    grade.setName(L"Котлован");
    grade.setDescription(L"north pit");
    grade.footprint()->loadData(*makePolyline(
        {ZcGePoint3d(0, 0, 100), ZcGePoint3d(20, 0, 101), ZcGePoint3d(20, 10, 102)}, {0.0, 0.25}));
    grade.setGradeSide(TqDbGradeNew::kSideLeft);
    grade.setBaseElevation(3.5);
    grade.setStepElevation(0.25);
    grade.setCoordType(TqDbGradeNew::kCoordXY);
    grade.setFootprintObjectId(ZcDbObjectId::kNull);
    grade.setUpdateFromObject(false);
    grade.setFootprintStartParam(0.5);
    grade.setFootprintEndParam(1.75);
    grade.setGradeTarget(TqDbGradeNew::kTargetDistance);
    grade.setTargetSurfaceName(L"Черная");
    grade.setTargetElevation(97.25);
    grade.setTargetElevationType(TqDbGradeNew::kElevationAbsolute);
    grade.setTargetDistance(12.5);
    grade.setTargetDistanceType(TqDbGradeNew::kDistanceCut);
    // Called after the footprint is loaded and before the arrays below are touched. The corner
    // array is later indexed at 1 without anything being appended to it here, so it must hold at
    // least two entries by then.
    grade.resetInternalArrays();
    TqDbGradeNew::TargetRegion region;
    region.startParam = 1.0;
    region.endParam = 2.0;
    // The region aims at a surface while the grading itself aims at a distance, and its name,
    // elevation and distance differ too (5.5 against 97.25, 7.25 against 12.5), so region values
    // cannot pass for the grading's own.
    region.gradeTarget = TqDbGradeNew::kTargetSurface;
    region.surfaceName = L"Рельеф";
    region.elevation = 5.5;
    region.elevationType = TqDbGradeNew::kElevationAbsolute;
    region.distance = 7.25;
    region.distanceType = TqDbGradeNew::kDistanceCut;
    grade.targetRegions().append(region);
    grade.setMinimalRegionLength(2.5);
    grade.setCutSlopeType(TqDbGradeNew::kSlopePercent);
    grade.setCutSlopeValue(2.0);
    grade.setFillSlopeType(TqDbGradeNew::kSlopeHorizontal);
    grade.setFillSlopeValue(3.0);
    grade.slopeTags().append(ZcGePoint3d(1.5, 2.0, 3.0));
    // Given as a bare number cast to the enum, so the test asks for the stored number itself to
    // come through.
    grade.setConvexType(static_cast<TqDbGradeNew::ConvexType>(4));
    grade.convexTypes().append(7);
    grade.setAccuracyType(TqDbGradeNew::kAccuracyAutomatic);
    grade.setStepLine(2.5);
    grade.setStepArc(0.5);
    grade.setCutDeltaElevation(4.0);
    grade.setFillDeltaElevation(6.0);
    grade.setSlopeLongLength(3.0);
    grade.setSlopeLongPercent(0.7);
    grade.setSlopeShortLength(1.25);
    grade.setSlopeShortPercent(0.3);
    // The two flags are set to opposite values, so an exchange of long and short is seen.
    grade.setSlopeLongLengthByPercent(false);
    grade.setSlopeShortLengthByPercent(true);
    grade.setSlopeShadingStep(2.0);
    grade.setContourSurfaceName(L"Проект");
    grade.setContourOutMode(TqDbGradeNew::kContourFollow);
    grade.setContourOutGradeType(TqDbGradeNew::kContourCut);
    grade.setContourOutElevationType(static_cast<TqDbGradeNew::ContourOutElevationType>(3));
    grade.setContour(*makePolyline({ZcGePoint3d(-5, -5, 90), ZcGePoint3d(25, -5, 91)}));
    // Only entry 1 is changed and its cornerType is left alone, so the comparison also shows
    // whether the change stayed at its own index.
    grade.cornerSlovingArray()[1].solvingMethod = 2;
    grade.cornerSlovingArray()[1].cornerReserved = 9;
    TqDbGradeNewStyle style;
    style.setFootprintTextStyle(L"ГОСТ");
    style.setFootprintTextHeight(3.5);
    grade.setStyle(style);
    // Each line gets its own pair of seeds, from (1, 10) to (7, 70), so lines that land in the
    // wrong list do not match. The fill daylights hold two lines where the cut daylights hold one,
    // which makes the lengths differ as well.
    grade.cutDaylights().append(gradeTestLine(1, 10));
    grade.fillDaylights().append(gradeTestLine(2, 20));
    grade.fillDaylights().append(gradeTestLine(3, 30));
    grade.cutProjections().append(new ZcGeLineSeg3d(ZcGePoint3d(0, 0, 1), ZcGePoint3d(1, 2, 3)));
    grade.fillProjections().append(new ZcGeLineSeg3d(ZcGePoint3d(4, 5, 6), ZcGePoint3d(7, 8, 9)));
    grade.cutPolygons().append(gradeTestLine(4, 40));
    grade.fillPolygons().append(gradeTestLine(5, 50));
    grade.reservedPolylines().append(gradeTestLine(6, 60));
    grade.boundaries().append(gradeTestLine(7, 70));
    fillSurface(grade.footprintSurface(), 1.0);
    fillSurface(grade.fillSurface(), 2.0);
    fillSurface(grade.cutSurface(), 3.0);
    // A fifth point that no index triple uses: the cut surface differs from the other two in point
    // count as well as height, and unused points have to survive too.
    grade.cutSurface().points.append(ZcGePoint3d(8, 8, 8));
}

namespace {

// The overloads let expectSameGeometry serve both kinds of list. Polylines are compared by their
// fit points alone.
bool sameGradeGeometry(const ZcGePolyline3d& a, const ZcGePolyline3d& b) {
    return a.fitPoints() == b.fitPoints();
}

// Direction counts: a segment with its ends exchanged is not the same.
bool sameGradeGeometry(const ZcGeLineSeg3d& a, const ZcGeLineSeg3d& b) {
    return a.startPoint() == b.startPoint() && a.endPoint() == b.endPoint();
}

// Checks two pointer lists element by element. The pointers must differ while the shapes agree, so
// comparing a grading with itself fails as soon as one list has an element.
template <class T>
void expectSameGeometry(const ZcArray<T*>& a, const ZcArray<T*>& b, const char* what) {
    // Stops this helper before b is indexed past its end; the caller still goes on to the next
    // list.
    ASSERT_EQ(a.length(), b.length()) << what;
    for (int i = 0; i < a.length(); ++i) {
        EXPECT_NE(a[i], b[i]) << what << " shares element " << i;
        EXPECT_TRUE(sameGradeGeometry(*a[i], *b[i])) << what << " " << i;
    }
}

// Points and index arrays are compared in order, so the same triangles listed in another order
// count as different.
void expectSameSurface(const TqDbGradeNew::GradeSurface& a, const TqDbGradeNew::GradeSurface& b) {
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.index1, b.index1);
    EXPECT_EQ(a.index2, b.index2);
    EXPECT_EQ(a.index3, b.index3);
}

void expectSamePolyline(const TqDb3dPolyline& a, const TqDb3dPolyline& b) {
    EXPECT_EQ(verticesOf(a), verticesOf(b));
    EXPECT_EQ(bulgesOf(a), bulgesOf(b));
    EXPECT_EQ(a.isClosed(), b.isClosed());
}

}  // namespace

// Most mismatches are only recorded, so one run can report several fields. Unequal counts of
// target regions or corners end the whole comparison at that point, and the fields after it are
// not looked at.
void expectSameGrading(const TqDbGradeNew& a, const TqDbGradeNew& b) {
    // Used only to reach the geometry lists near the end; nothing is changed through either
    // reference.
    auto& ma = const_cast<TqDbGradeNew&>(a);
    auto& mb = const_cast<TqDbGradeNew&>(b);
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.gradeSide(), b.gradeSide());
    EXPECT_EQ(a.baseElevation(), b.baseElevation());
    EXPECT_EQ(a.stepElevation(), b.stepElevation());
    expectSamePolyline(*a.footprint(), *b.footprint());
    EXPECT_EQ(a.coordType(), b.coordType());
    EXPECT_EQ(a.footprintObjectId(), b.footprintObjectId());
    EXPECT_EQ(a.updateFromObject(), b.updateFromObject());
    EXPECT_EQ(a.footprintStartParam(), b.footprintStartParam());
    EXPECT_EQ(a.footprintEndParam(), b.footprintEndParam());
    EXPECT_EQ(a.gradeTarget(), b.gradeTarget());
    EXPECT_EQ(a.targetSurfaceName(), b.targetSurfaceName());
    EXPECT_EQ(a.targetElevation(), b.targetElevation());
    EXPECT_EQ(a.targetElevationType(), b.targetElevationType());
    EXPECT_EQ(a.targetDistance(), b.targetDistance());
    EXPECT_EQ(a.targetDistanceType(), b.targetDistanceType());
    // Fatal because the loop indexes both arrays by the length of a.
    ASSERT_EQ(a.targetRegions().length(), b.targetRegions().length());
    for (int i = 0; i < a.targetRegions().length(); ++i) {
        const auto &ra = a.targetRegions()[i], &rb = b.targetRegions()[i];
        EXPECT_EQ(ra.startParam, rb.startParam);
        EXPECT_EQ(ra.endParam, rb.endParam);
        EXPECT_EQ(ra.gradeTarget, rb.gradeTarget);
        EXPECT_EQ(ra.surfaceName, rb.surfaceName);
        EXPECT_EQ(ra.elevation, rb.elevation);
        EXPECT_EQ(ra.elevationType, rb.elevationType);
        EXPECT_EQ(ra.distance, rb.distance);
        EXPECT_EQ(ra.distanceType, rb.distanceType);
    }
    EXPECT_EQ(a.minimalRegionLength(), b.minimalRegionLength());
    EXPECT_EQ(a.cutSlopeType(), b.cutSlopeType());
    EXPECT_EQ(a.cutSlopeValue(), b.cutSlopeValue());
    EXPECT_EQ(a.fillSlopeType(), b.fillSlopeType());
    EXPECT_EQ(a.fillSlopeValue(), b.fillSlopeValue());
    EXPECT_EQ(a.slopeTags(), b.slopeTags());
    EXPECT_EQ(a.convexType(), b.convexType());
    EXPECT_EQ(a.convexTypes(), b.convexTypes());
    EXPECT_EQ(a.accuracyType(), b.accuracyType());
    EXPECT_EQ(a.stepLine(), b.stepLine());
    EXPECT_EQ(a.stepArc(), b.stepArc());
    EXPECT_EQ(a.cutDeltaElevation(), b.cutDeltaElevation());
    EXPECT_EQ(a.fillDeltaElevation(), b.fillDeltaElevation());
    EXPECT_EQ(a.slopeLongLength(), b.slopeLongLength());
    EXPECT_EQ(a.slopeLongPercent(), b.slopeLongPercent());
    EXPECT_EQ(a.slopeShortLength(), b.slopeShortLength());
    EXPECT_EQ(a.slopeShortPercent(), b.slopeShortPercent());
    EXPECT_EQ(a.slopeLongLengthByPercent(), b.slopeLongLengthByPercent());
    EXPECT_EQ(a.slopeShortLengthByPercent(), b.slopeShortLengthByPercent());
    // Not set by fillEverything, so for gradings filled there this compares the value they already
    // had; the same goes for contourId below.
    EXPECT_EQ(a.reservedValue(), b.reservedValue());
    EXPECT_EQ(a.slopeShadingStep(), b.slopeShadingStep());
    EXPECT_EQ(a.contourId(), b.contourId());
    EXPECT_EQ(a.contourSurfaceName(), b.contourSurfaceName());
    EXPECT_EQ(a.contourOutMode(), b.contourOutMode());
    EXPECT_EQ(a.contourOutGradeType(), b.contourOutGradeType());
    EXPECT_EQ(a.contourOutElevationType(), b.contourOutElevationType());
    expectSamePolyline(*a.contour(), *b.contour());
    ASSERT_EQ(a.cornerSlovingArray().length(), b.cornerSlovingArray().length());
    for (int i = 0; i < a.cornerSlovingArray().length(); ++i) {
        EXPECT_EQ(a.cornerSlovingArray()[i].cornerType, b.cornerSlovingArray()[i].cornerType);
        EXPECT_EQ(a.cornerSlovingArray()[i].cornerReserved,
                  b.cornerSlovingArray()[i].cornerReserved);
        EXPECT_EQ(a.cornerSlovingArray()[i].solvingMethod, b.cornerSlovingArray()[i].solvingMethod);
    }
    // The style is compared by the two properties that fillEverything sets, not as a whole.
    EXPECT_EQ(a.style().footprintTextStyle(), b.style().footprintTextStyle());
    EXPECT_EQ(a.style().footprintTextHeight(), b.style().footprintTextHeight());
    // The text names the list in a failure message, as the helper's own line would be the same for
    // all of them.
    expectSameGeometry(ma.cutDaylights(), mb.cutDaylights(), "cut daylights");
    expectSameGeometry(ma.fillDaylights(), mb.fillDaylights(), "fill daylights");
    expectSameGeometry(ma.cutProjections(), mb.cutProjections(), "cut projections");
    expectSameGeometry(ma.fillProjections(), mb.fillProjections(), "fill projections");
    expectSameGeometry(ma.cutPolygons(), mb.cutPolygons(), "cut polygons");
    expectSameGeometry(ma.fillPolygons(), mb.fillPolygons(), "fill polygons");
    expectSameGeometry(ma.reservedPolylines(), mb.reservedPolylines(), "reserved");
    expectSameGeometry(ma.boundaries(), mb.boundaries(), "boundaries");
    expectSameSurface(a.footprintSurface(), b.footprintSurface());
    expectSameSurface(a.fillSurface(), b.fillSurface());
    expectSameSurface(a.cutSurface(), b.cutSurface());
}

}  // namespace gradenewtest

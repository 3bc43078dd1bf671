/*
 * Checks the static helpers of TqCrUtilities against small cases worked out by hand. The first
 * tests need no drawing: they pass plane polylines, class names and doubles straight in and
 * compare what comes back. The later ones run on a fixture that puts a straight alignment and its
 * sections container into a loaded drawing, and each test then adds the layers, lines or sample
 * lines it needs. Output arguments are often filled with a marker value before a call, so that a
 * result left alone can be told from one that was emptied or written.
 */
#include "tqcorridorobjects/tqcrutilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/ed.h"
#include "zrx/ge/zcgetol.h"

namespace {

using tqcrtest::LoadedCorridor;

// The points become fit points in the order given, so consecutive points bound one straight piece;
// an empty list or a single point gives a polyline without pieces.
ZcGePolyline2d utilPolyline(std::initializer_list<ZcGePoint2d> points) {
    ZcGePolyline2d polyline;
    for (const ZcGePoint2d& point : points) polyline.appendFitPoint(point);
    return polyline;
}

// ---- Plane polylines

TEST(TqCrUtilities, ElevationOnAPolyline) {
    // Two pieces with slopes -0.2 and 0.5: x = -5 gives 2 - 5 * 0.2 = 1 and x = 4 gives 4 * 0.5 =
    // 2. Both end points still count as on the line, while -11 and 11 lie outside and give the "no
    // elevation" value 1e20.
    const ZcGePolyline2d ground = utilPolyline({{-10, 2}, {0, 0}, {10, 5}});
    struct Case {
        double x;
        double elevation;
    } cases[] = {
        {-10, 2}, {10, 5}, {-5, 1}, {0, 0}, {4, 2}, {-11, 1e20}, {11, 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Neighbouring doubles near 1e20 lie thousands apart, so for the outside cases this
        // tolerance amounts to exact equality.
        EXPECT_NEAR(TqCrUtilities::getPolyElevationAt(ground, c.x), c.elevation, 1e-12);
    }
    // One point is not enough, even when x falls exactly on it.
    EXPECT_EQ(TqCrUtilities::getPolyElevationAt(utilPolyline({{0, 7}}), 0), 1e20);
    EXPECT_EQ(TqCrUtilities::getPolyElevationAt(ZcGePolyline2d(), 0), 1e20);
    EXPECT_EQ(TqCrUtilities::getPolyElevationAt(ground, std::nan("")), 1e20);
    // An upright piece has no single elevation.
    EXPECT_EQ(TqCrUtilities::getPolyElevationAt(utilPolyline({{0, 0}, {0, 4}, {3, 4}}), 0), 1e20);
}

TEST(TqCrUtilities, RaysAndSegmentsAcrossAPolyline) {
    // A peak at (1, 1) between two feet below the x axis: the axis crosses
    // it at 0.5 and 1.5.
    const ZcGePolyline2d peak = utilPolyline({{0, -1}, {1, 1}, {2, -1}});
    // The third case starts between the two crossings: 0.5 lies behind the origin, so the ray
    // meets 1.5. The fourth looks away from the peak and the fifth passes above its top.
    struct Case {
        ZcGePoint2d origin;
        ZcGeVector2d direction;
        int hit;
        ZcGePoint2d nearest;
    } cases[] = {
        {{-5, 0}, {1, 0}, 1, {0.5, 0}}, {{5, 0}, {-1, 0}, 1, {1.5, 0}},
        {{1, 0}, {1, 0}, 1, {1.5, 0}},  {{-5, 0}, {-1, 0}, 0, {}},
        {{-5, 3}, {1, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.x);
        // The marker shows that a miss leaves the caller's point as it was.
        ZcGePoint2d point(-99, -99);
        EXPECT_EQ(TqCrUtilities::getIntersPointPolyRay(peak, c.origin, c.direction, point), c.hit);
        EXPECT_TRUE(point.isEqualTo(c.hit ? c.nearest : ZcGePoint2d(-99, -99)));
    }
    // All meeting points come in segment order, whichever way the ray runs.
    for (const ZcGeVector2d& direction : {ZcGeVector2d(1, 0), ZcGeVector2d(-1, 0)}) {
        ZcGePoint2dArray points;
        // A leftover point: the length of 2 checked below holds only if the call empties the array
        // before filling it.
        points.append(ZcGePoint2d(7, 7));
        const ZcGePoint2d origin(direction.x > 0 ? -5 : 5, 0);
        // The result is 1 although two points are found: it says whether there was a hit, and the
        // number of hits is the array's length.
        EXPECT_EQ(TqCrUtilities::getIntersPointsPolyRay(peak, origin, direction, points), 1);
        ASSERT_EQ(points.length(), 2);
        EXPECT_TRUE(points[0].isEqualTo(ZcGePoint2d(0.5, 0)));
        EXPECT_TRUE(points[1].isEqualTo(ZcGePoint2d(1.5, 0)));
    }
    // On a miss the array is emptied too, unlike the single point of the other function, which
    // keeps its old value.
    ZcGePoint2dArray none;
    none.append(ZcGePoint2d(7, 7));
    EXPECT_EQ(TqCrUtilities::getIntersPointsPolyRay(peak, {0, 5}, {1, 0}, none), 0);
    EXPECT_TRUE(none.isEmpty());

    // The segment from point 1 to point 2: a crossing beyond point 2 is no
    // crossing, yet the ray's hit is handed back.
    ZcGePoint2d point;
    // The last two arguments before the result are both points here, not an origin and a
    // direction. The crossing at x = 0.5 lies past the segment's end at x = 0, so callers must
    // test the return value and not the point.
    EXPECT_EQ(TqCrUtilities::getIntersPointPolyLineSeg(peak, {-5, 0}, {0, 0}, point), 0);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(0.5, 0)));
    EXPECT_EQ(TqCrUtilities::getIntersPointPolyLineSeg(peak, {-5, 0}, {1, 0}, point), 1);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(0.5, 0)));
    // At y = 3 even the endless ray misses the peak, and only then does the point stay untouched.
    point.set(-99, -99);
    EXPECT_EQ(TqCrUtilities::getIntersPointPolyLineSeg(peak, {-5, 3}, {5, 3}, point), 0);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(-99, -99)));
    // Fewer than two points meet nothing.
    EXPECT_EQ(TqCrUtilities::getIntersPointPolyRay(utilPolyline({{0, 0}}), {-1, 0}, {1, 0}, point),
              0);
}

// ---- Help topics and comparators

TEST(TqCrUtilities, HelpTopicsOfCalculators) {
    // Names must match exactly: other letter case, a trailing space or an empty name all fall back
    // to the general topic el_konstr.htm.
    struct Case {
        const wchar_t* className;
        const wchar_t* topic;
    } cases[] = {
        {L"LinkSlopeToSurface", L"zv2.htm"},
        {L"Daylight standart", L"zv4a.htm"},
        {L"SimpleRoad", L"prost_polosa.htm"},
        {L"SimpleSidewalk2", L"trotuar2.htm"},
        {L"SuperShoulderOutside", L"oboch_ushirenie.htm"},
        {L"simpleroad", L"el_konstr.htm"},
        {L"SimpleRoad ", L"el_konstr.htm"},
        {L"", L"el_konstr.htm"},
    };
    // The case's index goes into the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(TqCrUtilities::getSubassemblyHelpTheme(c.className), CString(c.topic))
            << static_cast<int>(&c - cases);
}

TEST(TqCrUtilities, DoublesCompareAsSortComparators) {
    // A NaN on either side gives 1 in both orders, so such values have no consistent place in a
    // sort; the array sorted below holds none.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b;
        int result;
    } cases[] = {
        {1, 2, -1}, {2, 1, 1}, {3, 3, 0}, {-0.0, 0.0, 0}, {nan, 1, 1}, {1, nan, 1}, {nan, nan, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TqCrUtilities::compareDbl(&c.a, &c.b), c.result) << c.a << " " << c.b;
        EXPECT_EQ(tqcrDblCmp(&c.a, &c.b), c.result);
    }
    double values[] = {3, -1, 2.5, 0, -7};
    std::qsort(values, 5, sizeof(double), &tqcrDblCmp);
    EXPECT_EQ(std::vector<double>(values, values + 5), (std::vector<double>{-7, -1, 0, 2.5, 3}));
}

// ---- In a drawing: an alignment along X from (0, 0) to (200, 0) with its
// sections container.
struct UtilityDrawing : LoadedCorridor {
    // Ids are kept rather than open pointers, so that the functions under test can open the
    // objects themselves.
    ZcDbObjectId alignmentId, sectionsId;

    void SetUp() override {
        LoadedCorridor::SetUp();
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200);
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
    }
    // The link is made in both directions: the line stores the container's id, and the container
    // gets the line's id once the line is in the drawing and has one.
    ZcDbObjectId addLineAt(double station) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        // The temporary pointer closes the container at the end of the statement, leaving it free
        // for the next call to open.
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        return id;
    }
    // An id that does not open is reported as a failure and gives -1, so that the calling test can
    // go on without touching an unopened object.
    double stationOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Zcad::eOk);
        return line.openStatus() == Zcad::eOk ? line->station() : -1;
    }
};

TEST_F(UtilityDrawing, LayersAreFoundAndCreatedOnlyWhenAsked) {
    // Counts by walking the table. The iterator belongs to the caller and must be deleted, and the
    // table must be closed, or a later call could not open it for write to add a layer.
    auto layerCount = [&] {
        ZcDbLayerTable* table = nullptr;
        EXPECT_EQ(db()->getLayerTable(table, ZcDb::kForRead), Zcad::eOk);
        int count = 0;
        ZcDbLayerTableIterator* it = nullptr;
        table->newIterator(it);
        for (; !it->done(); it->step()) ++count;
        delete it;
        table->close();
        return count;
    };
    const int before = layerCount();
    EXPECT_TRUE(TqCrUtilities::getLayerId(L"missing", false, db()).isNull());
    EXPECT_EQ(layerCount(), before);

    const ZcDbObjectId made = TqCrUtilities::getLayerId(L"Проект", true, db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(layerCount(), before + 1);
    {
        // The block ends the record's read access before the next lookups.
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(made, ZcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Zcad::eOk);
        const ZCHAR* name = nullptr;
        layer->getName(name);
        EXPECT_EQ(CString(name), CString(L"Проект"));
    }
    // Found again, not made twice; the table is closed after each call.
    EXPECT_EQ(TqCrUtilities::getLayerId(L"Проект", true, db()), made);
    EXPECT_EQ(TqCrUtilities::getLayerId(L"Проект", false, db()), made);
    EXPECT_EQ(layerCount(), before + 1);
    {
        // Opening for write fails while anyone still has the table open, so success shows that the
        // calls above left it closed.
        ZcDbLayerTable* table = nullptr;
        EXPECT_EQ(db()->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        table->close();
    }
    // A name no layer may have: refused, nothing created.
    for (const wchar_t* bad : {L"", L"x<y", L"*U", L"*"}) {
        EXPECT_TRUE(TqCrUtilities::getLayerId(bad, true, db()).isNull());
        EXPECT_EQ(layerCount(), before + 1);
    }
    // Layer "0" exists in every drawing, so it is found without the create flag; with a null
    // database even this name gives a null id.
    EXPECT_FALSE(TqCrUtilities::getLayerId(L"0", false, db()).isNull());
    EXPECT_TRUE(TqCrUtilities::getLayerId(L"0", false, nullptr).isNull());
}

TEST_F(UtilityDrawing, ZoomingToAnObjectLeavesATenthAround) {
    // The ASSERT macros return from the function they stand in, which must therefore be void; the
    // results go out through references.
    auto readView = [](ZcGePoint3d& centre, double& size) {
        resbuf rb{};
        ASSERT_EQ(zcedGetVar(L"VIEWCTR", &rb), RTNORM);
        centre.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
        size = rb.resval.rreal;
    };
    resbuf screen{};
    ASSERT_EQ(zcedGetVar(L"SCREENSIZE", &screen), RTNORM);
    // Screen width over height, needed because VIEWSIZE gives only the height of the view.
    const double aspect = screen.resval.rpoint[0] / screen.resval.rpoint[1];
    // Wider and taller than the screen in turn.
    for (const ZcGePoint3d& far : {ZcGePoint3d(110, 30, 0), ZcGePoint3d(30, 110, 0)}) {
        const ZcDbObjectId line =
            tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(10, 10, 0), far));
        TqCrUtilities::zoomObject(line);
        ZcGePoint3d centre;
        double size = 0;
        readView(centre, size);
        EXPECT_TRUE(centre.isEqualTo(ZcGePoint3d((10 + far.x) / 2, (10 + far.y) / 2, 0)));
        // A tenth on each side makes 1.2 times the extent: 100 by 20 becomes 120 by 24. The view
        // must be 24 high and also high enough to hold the width, 120 / aspect, so the larger of
        // the two counts.
        const double width = (far.x - 10) * 1.2, height = (far.y - 10) * 1.2;
        EXPECT_NEAR(size, std::max(height, width / aspect), 1e-9);
    }
    // No extent, or nothing to open: the view stays.
    ZcGePoint3d centre;
    double size = 0;
    readView(centre, size);
    // The zero-length line lies far from the current view, so a zoom to it would show in the
    // centre.
    const ZcDbObjectId dot = tqtest::addToModelSpace(
        db(), new ZcDbLine(ZcGePoint3d(500, 500, 0), ZcGePoint3d(500, 500, 0)));
    TqCrUtilities::zoomObject(dot);
    TqCrUtilities::zoomObject(ZcDbObjectId::kNull);
    ZcGePoint3d after;
    double sizeAfter = 0;
    readView(after, sizeAfter);
    EXPECT_EQ(after, centre);
    EXPECT_EQ(sizeAfter, size);
}

TEST_F(UtilityDrawing, SampleLinesAndTheirSectionsByStation) {
    const ZcDbObjectId earlier10 = addLineAt(10);
    const ZcDbObjectId at5 = addLineAt(5);
    const ZcDbObjectId later10 = addLineAt(10);
    const ZcDbObjectId erased = addLineAt(1);
    // The erased line's id stays in the lists below, where both functions have to drop it.
    ZcDbObjectPointer<TqDbSampleLine>(erased, ZcDb::kForWrite)->erase();

    ZcArray<ZcDbObjectId> ids;
    for (const ZcDbObjectId& id : {earlier10, at5, erased, later10}) ids.append(id);
    TqCrUtilities::sortSampleLines(ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], at5);
    // At equal stations the line that came later in the input comes first. The second list below
    // also names earlier10 before later10, and its sections come out in the same turned order.
    EXPECT_EQ(ids[1], later10);
    EXPECT_EQ(ids[2], earlier10);
    for (int i = 1; i < ids.length(); ++i) EXPECT_LE(stationOf(ids[i - 1]), stationOf(ids[i]));

    // The design sections of the lines that have one, in the same order.
    const ZcDbObjectId at20 = addLineAt(20);
    // Only the sample line is given the link to its section; at5 gets none and so adds nothing to
    // the result.
    auto sectionOn = [&](const ZcDbObjectId& line) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbRedSection());
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->setRedSectionId(id);
        return id;
    };
    const ZcDbObjectId s20 = sectionOn(at20), sEarlier = sectionOn(earlier10);
    const ZcDbObjectId sLater = sectionOn(later10);
    ZcArray<ZcDbObjectId> lines, sections;
    for (const ZcDbObjectId& id : {at20, earlier10, at5, later10, erased}) lines.append(id);
    // A leftover id that must be gone afterwards: five lines, less the erased one and the one
    // without a section, leave exactly three.
    sections.append(at5);
    TqCrUtilities::getSortedRedSections(lines, sections);
    ASSERT_EQ(sections.length(), 3);
    EXPECT_EQ(sections[0], sLater);
    EXPECT_EQ(sections[1], sEarlier);
    EXPECT_EQ(sections[2], s20);
}

TEST_F(UtilityDrawing, SectionCoordinatesAtAStation) {
    // The matrix takes section coordinates (across, up, along) to the drawing, with the given
    // point as origin. So (-1, 2, 1) lands at X 40 + 1, Y 0 + 1 and Z 100 + 2, which is (41, 1,
    // 102).
    ZcGeMatrix3d matrix;
    ASSERT_TRUE(
        TqCrUtilities::getTransformMatrix(matrix, alignmentId, 40, ZcGePoint3d(40, 0, 100)));
    // Across to the right of travel is -Y, up is Z, along the alignment X.
    struct Case {
        ZcGePoint3d section, drawing;
    } cases[] = {
        {{0, 0, 0}, {40, 0, 100}}, {{2, 0, 0}, {40, -2, 100}}, {{0, 3, 0}, {40, 0, 103}},
        {{0, 0, 4}, {44, 0, 100}}, {{-1, 2, 1}, {41, 1, 102}},
    };
    for (const Case& c : cases) {
        ZcGePoint3d mapped = c.section;
        mapped.transformBy(matrix);
        EXPECT_TRUE(mapped.isEqualTo(c.drawing)) << c.section.x << c.section.y << c.section.z;
    }
    // Not the identity, so that a matrix reset by a failed call would be noticed as well as one
    // half written.
    const ZcGeMatrix3d before = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
    ZcGeMatrix3d untouched = before;
    EXPECT_FALSE(TqCrUtilities::getTransformMatrix(untouched, ZcDbObjectId::kNull, 40, {}));
    // The id opens, but the object is a sections container and not an alignment.
    EXPECT_FALSE(TqCrUtilities::getTransformMatrix(untouched, sectionsId, 40, {}));
    EXPECT_FALSE(TqCrUtilities::getTransformMatrix(untouched, alignmentId, std::nan(""), {}));
    EXPECT_EQ(untouched, before);
}

TEST_F(UtilityDrawing, ALineDensifiedAlongTheAlignment) {
    // Given in reverse order; station 10 at 2 to the right (y -2), station
    // 20 at 4 to the right, z from 100 to 110.
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(20, -4, 110));
    points.append(ZcGePoint3d(10, -2, 100));
    // Beyond the alignment's end: no station, left out.
    points.append(ZcGePoint3d(500, 0, 0));
    ZcArray<double> stations;
    // Only 15 adds a point. 12 comes after 15 and so lies behind the last one taken, 15.0005 is
    // too close to it, 25 is past the last given point, and 10 is already the first.
    for (double s : {15.0, 12.0, 15.0005, 25.0, 10.0}) stations.append(s);
    const ZcGePoint3dArray line = TqCrUtilities::interpolate(alignmentId, points, stations);
    ASSERT_EQ(line.length(), 3);
    EXPECT_TRUE(line[0].isEqualTo(ZcGePoint3d(10, -2, 100)));
    // Half way: offset and z half way too.
    EXPECT_TRUE(line[1].isEqualTo(ZcGePoint3d(15, -3, 105)));
    EXPECT_TRUE(line[2].isEqualTo(ZcGePoint3d(20, -4, 110)));

    // Each station a step beyond the last adds a point on the straight line.
    stations.removeAll();
    // In rising order all three count, giving stations 10, 12, 14, 18 and 20. At 12 the line is a
    // fifth of the way along: y = -2.4 and z = 102.
    for (double s : {12.0, 14.0, 18.0}) stations.append(s);
    const ZcGePoint3dArray dense = TqCrUtilities::interpolate(alignmentId, points, stations);
    ASSERT_EQ(dense.length(), 5);
    for (const ZcGePoint3d& point : dense) {
        EXPECT_NEAR(point.y, -2 - (point.x - 10) / 5, 1e-9);
        EXPECT_NEAR(point.z, 100 + (point.x - 10), 1e-9);
    }

    ZcGePoint3dArray single;
    single.append(ZcGePoint3d(30, 1, 77));
    // With one point there is nothing to interpolate between, so it comes back alone and the
    // stations add nothing.
    const ZcGePoint3dArray one = TqCrUtilities::interpolate(alignmentId, single, stations);
    ASSERT_EQ(one.length(), 1);
    EXPECT_TRUE(one[0].isEqualTo(ZcGePoint3d(30, 1, 77)));
    EXPECT_TRUE(TqCrUtilities::interpolate(sectionsId, points, stations).isEmpty());
    EXPECT_TRUE(TqCrUtilities::interpolate(ZcDbObjectId::kNull, points, stations).isEmpty());
}

// The points of the first and the last section of a corridor stand on the
// alignment's ends, where rounding leaves them a hair before the start or
// beyond the end: each keeps its place there, so that a line along the
// corridor reaches both its ends; a point a centimetre beyond is no point
// of the alignment.
TEST_F(UtilityDrawing, ALineKeepsItsPointsAHairBeyondTheAlignmentsEnds) {
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(200 + 1e-9, 3, 110));
    points.append(ZcGePoint3d(100, -1, 105));
    points.append(ZcGePoint3d(-1e-9, -2, 100));
    points.append(ZcGePoint3d(-0.01, 0, 0));
    points.append(ZcGePoint3d(200.01, 0, 0));
    // Left empty, so the result can hold only given points, sorted by station.
    ZcArray<double> stations;
    const ZcGePoint3dArray line = TqCrUtilities::interpolate(alignmentId, points, stations);
    ASSERT_EQ(line.length(), 3);
    // The end points are expected on stations 0 and 200 themselves; the tolerance of 1e-7 covers
    // the hair of 1e-9 but not the centimetre.
    const ZcGePoint3d expected[] = {{0, -2, 100}, {100, -1, 105}, {200, 3, 110}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(line[i].isEqualTo(expected[i], ZcGeTol(1e-7, 1e-7)))
            << i << ": " << line[i].x << ", " << line[i].y << ", " << line[i].z;
}

}  // namespace

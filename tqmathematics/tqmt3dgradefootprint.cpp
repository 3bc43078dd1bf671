// The grade surface and grade elevation operations of TqMt3dGrade: footprint
// records packed for the JS grading routines, their answer unpacked into
// points, topology records and two lists of grade polygons.
//
// What the records mean (the routines' convention, see
// tqmathematicsnative/tqnativegradefootprint.h):
// - FootprintData::values: x, y, z of a footprint point, cut slope m and fill
//   slope m (horizontal run per unit of height), plan direction of the slope
//   in radians; flag bit 1 switches the cut slope off at that point, bit 2
//   the fill slope. The records form one open chain of at least 2 points.
// - Output points: the n footprint points, then their n daylight points
//   (where each slope meets the target), then the points where a footprint
//   segment between a cut and a fill point meets the target.
// - FootprintTopology, one per footprint record: number 1 cut, 2 fill,
//   0 footprint point on the target, 3 slope switched off, 4 (surface only)
//   slope does not meet the surface; value the slope's plan width.
// - First polygon list: the cut polygons; second: the fill polygons; one per
//   run of consecutive cut (fill) records, a closed ring over the footprint
//   points and back over the daylight points. Point flags: 1 footprint
//   point, 2 daylight point, 3 on both footprint and target.
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "internal/tqmt3dgradeframe.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "tqmathematicsnative/tqnativegradefootprint.h"
#include "internal/tqnativeroutines.h"

namespace {

// The class is spread over two sources: each reports its own.
const wchar_t* const kFootprintStem = TQ_SOURCE_STEM;

int gradeSurfaceCapacity(int faces, int points, int footprints) {
    return 10 * (faces + points + footprints) + 2000;
}
int gradeElevationCapacity(int footprints) {
    return 10 * footprints + 2000;
}

// The buffers both operations share: footprints in, the answer out.
struct GradeBuffers {
    int cap;
    std::vector<double> footprints;
    std::vector<unsigned char> flags;
    std::vector<double> points, topoValues;
    std::vector<int> topoNumbers;
    std::vector<int> pairs1, index1, pairs2, index2;
    std::vector<unsigned char> indexFlags1, indexFlags2;
    int footprintCount = 0, pointCount = 0, topoCount = 0;
    int pairCount1 = 0, indexCount1 = 0, pairCount2 = 0, indexCount2 = 0;
    // Rooms handed by pointer: the routine may not change the caller's c.
    int pointRoom, pairRoom1, indexRoom1, pairRoom2, indexRoom2;

    GradeBuffers(const ZcArray<FootprintData>& fp, int c)
        : cap(c),
          footprints(6 * size_t(c), 0.0),
          flags(size_t(c), 0),
          points(3 * size_t(c), 0.0),
          topoValues(size_t(c), 0.0),
          topoNumbers(size_t(c), 0),
          pairs1(2 * size_t(c), 0),
          index1(size_t(c), 0),
          pairs2(2 * size_t(c), 0),
          index2(size_t(c), 0),
          indexFlags1(size_t(c), 0),
          indexFlags2(size_t(c), 0),
          footprintCount(fp.length()),
          pointRoom(c),
          pairRoom1(c),
          indexRoom1(c),
          pairRoom2(c),
          indexRoom2(c) {
        for (int i = 0; i < fp.length() && i < c; ++i) {
            for (int k = 0; k < 6; ++k) footprints[6 * size_t(i) + k] = fp[i].values[k];
            flags[size_t(i)] = fp[i].flag;
        }
    }

    // A count written by a routine, kept within the room it was given.
    int bounded(int count, int room) const { return count < 0 ? 0 : (count > room ? room : count); }

    void unpackPolygons(const std::vector<int>& pairs, int pairCount, const std::vector<int>& index,
                        const std::vector<unsigned char>& indexFlags, int points,
                        ZcArray<GradePolygonData>& out) const {
        out.setLogicalLength(0);
        int n = bounded(pairCount, cap);
        for (int m = 0; m < n; ++m) {
            GradePolygonData poly;
            poly.number = m + 1;
            poly.first = pairs[2 * size_t(m)] - 1;
            poly.last = pairs[2 * size_t(m) + 1] - 1;
            ZcArray<int> kept(0, 8), keptFlags(0, 8);
            if (poly.first >= 0 && poly.first < poly.last)
                // Positions past the index buffer hold nothing the routine wrote.
                for (int k = poly.first; k <= poly.last && k < cap; ++k) {
                    int v = index[size_t(k)] - 1;
                    if (v < 0 || v >= points) continue;
                    kept.append(v);
                    keptFlags.append(int(indexFlags[size_t(k)]));
                }
            if (kept.length() >= 2) {
                poly.pointIndexes = kept;
                poly.pointFlags = keptFlags;
            }
            out.append(poly);
        }
    }

    void unpack(ZcArray<ZcGePoint3d>& outPoints, ZcArray<FootprintTopology>& topology,
                ZcArray<GradePolygonData>& first, ZcArray<GradePolygonData>& second) const {
        int n = bounded(pointCount, cap);
        outPoints.setLogicalLength(0);
        outPoints.setLogicalLength(n);
        for (int i = 0; i < n; ++i)
            outPoints[i] = ZcGePoint3d(points[3 * size_t(i)], points[3 * size_t(i) + 1],
                                       points[3 * size_t(i) + 2]);
        int t = bounded(topoCount, cap);
        topology.setLogicalLength(0);
        topology.setLogicalLength(t);
        for (int j = 0; j < t; ++j) {
            topology[j].number = topoNumbers[size_t(j)];
            topology[j].value = topoValues[size_t(j)];
        }
        unpackPolygons(pairs1, pairCount1, index1, indexFlags1, n, first);
        unpackPolygons(pairs2, pairCount2, index2, indexFlags2, n, second);
    }
};

void unpackInts(const std::vector<int>& ints, int count, int cap, ZcArray<int>& out) {
    int n = count < 0 ? 0 : (count > cap ? cap : count);
    out.setLogicalLength(0);
    for (int i = 0; i < n; ++i) out.append(ints[size_t(i)]);
}

}  // namespace

int TqMt3dGrade::math_CreateGradeSurface(
    const TqGeSurface& surface, const ZcArray<FootprintData>& footprints,
    ZcArray<ZcGePoint3d>& points, ZcArray<FootprintTopology>& topology,
    ZcArray<GradePolygonData>& firstPolygons, ZcArray<int>& firstList,
    ZcArray<GradePolygonData>& secondPolygons, ZcArray<int>& secondList) {
    int f = surface.GetSurfaceFaces().GetCount(), p = surface.GetSurfacePoints().GetCount();
    if (f < 1) return 0;
    int c = gradeSurfaceCapacity(f, p, footprints.length());
    std::vector<double> surfPoints = tqgrade::packSurfacePoints(surface, c);
    std::vector<int> corners, links;
    if (!tqgrade::packSurfaceFaces(surface, c, corners, &links)) return 0;

    std::vector<int> loops(size_t(c), 0), work(2 * size_t(c), 0);
    int loopCount = 0, loopRoom = c, code = 0;
    if (!TQ_GUARDED(kFootprintStem, code,
                    tqNativeRoutines().TQ_J_LIMMI(corners.data(), links.data(), &f, loops.data(),
                                                  &loopCount, &loopRoom, work.data())))
        return 0;
    if (code != 0 || loopCount < 2) return 0;

    GradeBuffers b(footprints, c);
    std::vector<int> ints1(size_t(c), 0), ints2(size_t(c), 0);
    int intCount1 = 0, intCount2 = 0, intRoom1 = c, intRoom2 = c;
    int stride = 3, xc = 1, yc = 2, zc = 3, surfCount = p;
    if (!TQ_GUARDED(
            kFootprintStem, code,
            tqNativeRoutines().TQ_JS_D02W(
                b.points.data(), &b.pointCount, &b.pointRoom, b.footprints.data(),
                &b.footprintCount, b.flags.data(), b.topoValues.data(), b.topoNumbers.data(),
                &b.topoCount, b.pairs1.data(), &b.pairCount1, &b.pairRoom1, b.index1.data(),
                &b.indexCount1, &b.indexRoom1, b.indexFlags1.data(), ints1.data(), &intCount1,
                &intRoom1, b.pairs2.data(), &b.pairCount2, &b.pairRoom2, b.index2.data(),
                &b.indexCount2, &b.indexRoom2, b.indexFlags2.data(), ints2.data(), &intCount2,
                &intRoom2, surfPoints.data(), &stride, &xc, &yc, &zc, &surfCount, corners.data(),
                links.data(), &f)))
        return 0;
    if (code != 0) return 0;
    b.unpack(points, topology, firstPolygons, secondPolygons);
    unpackInts(ints1, intCount1, c, firstList);
    unpackInts(ints2, intCount2, c, secondList);
    return 1;
}

int TqMt3dGrade::math_CreateGradeElevation(const ZcArray<FootprintData>& footprints,
                                           double elevation, double levelTolerance,
                                           ZcArray<ZcGePoint3d>& points,
                                           ZcArray<FootprintTopology>& topology,
                                           ZcArray<GradePolygonData>& firstPolygons,
                                           ZcArray<GradePolygonData>& secondPolygons) {
    if (footprints.length() < 2) return 0;
    int c = gradeElevationCapacity(footprints.length());
    GradeBuffers b(footprints, c);
    int code = 0;
    if (!TQ_GUARDED(
            kFootprintStem, code,
            tqNativeRoutines().TQ_JS_D03W(
                b.points.data(), &b.pointCount, &b.pointRoom, b.footprints.data(),
                &b.footprintCount, b.flags.data(), b.topoValues.data(), b.topoNumbers.data(),
                &b.topoCount, b.pairs1.data(), &b.pairCount1, &b.pairRoom1, b.index1.data(),
                &b.indexCount1, &b.indexRoom1, b.indexFlags1.data(), b.pairs2.data(), &b.pairCount2,
                &b.pairRoom2, b.index2.data(), &b.indexCount2, &b.indexRoom2, b.indexFlags2.data(),
                &levelTolerance, &elevation)))
        return 0;
    if (code != 0) return 0;
    b.unpack(points, topology, firstPolygons, secondPolygons);
    return 1;
}

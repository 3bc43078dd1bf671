// The area computation of a material section: boundary lines in the cross
// section's plane, their envelopes and the polygons between them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqutilities/tqutpolyline.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using PointList = TqDbVolumeMaterialSection::PointList;
using PointLists = TqDbVolumeMaterialSection::PointLists;
using PolylinePtr = std::unique_ptr<ZcDbPolyline>;

// A piece of a line shorter than this across the section (metres) bounds
// no area: where one line starts on the other a hair off, the crossing
// found there splits off such a sliver from one line and not the other,
// and the pieces would pair out of step.
constexpr double kMaterialSliverPiece = 1e-6;

// Each point becomes the vertex of the same index with a bulge of 0.0, so every segment is
// straight. An empty list gives a polyline without vertices.
PolylinePtr polylineThrough(const PointList& points) {
    auto made = std::make_unique<ZcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        made->addVertexAt(static_cast<unsigned int>(i), points[i], 0.0, -1.0, -1.0);
    return made;
}

// The z of each point is dropped: x holds the offset and y the elevation. The cast is there
// because the loader takes a non-const pointer.
PointList verticesOf(const ZcDbPolyline* polyline) {
    ZcGePoint3dArray points;
    tqutLoadPoly(const_cast<ZcDbPolyline*>(polyline), points);
    PointList out;
    for (const ZcGePoint3d& p : points) out.append(ZcGePoint2d(p.x, p.y));
    return out;
}

// Rebuilt from the vertices alone, so the result does not depend on the source, which may be freed
// afterwards.
PolylinePtr copyOf(const ZcDbPolyline* polyline) {
    return polylineThrough(verticesOf(polyline));
}

// The points appended, each skipped when it equals the one kept before it.
void appendDistinct(PointList& to, const PointList& points) {
    // Only neighbours are compared, so A, A, B, A becomes A, B, A. The last point already in `to`
    // counts too, which closes the joint between two lists that share an end.
    for (const ZcGePoint2d& p : points)
        if (to.isEmpty() || !to.last().isEqualTo(p)) to.append(p);
}

// The points of `points` that lie on both curves (within the global tolerance).
void keepPointsOn(ZcGePoint3dArray& points, const ZcDbCurve* first, const ZcDbCurve* second) {
    // getZcGeCurve hands over a new curve that the caller must delete, hence the two owners below.
    // A curve that cannot be had is null, and then no point passes the test.
    ZcGeCurve3d* a = nullptr;
    ZcGeCurve3d* b = nullptr;
    if (first->getZcGeCurve(a) != Zcad::eOk) a = nullptr;
    if (second && second->getZcGeCurve(b) != Zcad::eOk) b = nullptr;
    const std::unique_ptr<ZcGeCurve3d> ownA(a), ownB(b);
    ZcGePoint3dArray kept;
    for (const ZcGePoint3d& p : points) {
        if (!a || !a->isOn(p, ZcGeContext::gTol)) continue;
        if (second && (!b || !b->isOn(p, ZcGeContext::gTol))) continue;
        kept.append(p);
    }
    points = kept;
}

// The pieces of a split, taken over as polylines; anything else is deleted.
std::vector<PolylinePtr> takePieces(ZcDbVoidPtrArray& curves) {
    std::vector<PolylinePtr> pieces;
    for (void* curve : curves) {
        auto* entity = static_cast<ZcDbCurve*>(curve);
        if (ZcDbPolyline* polyline = ZcDbPolyline::cast(entity))
            pieces.emplace_back(polyline);
        else
            delete entity;
    }
    // The pieces now belong to the returned vector. Emptying the array keeps the callers' clean-up
    // loops from deleting them a second time.
    curves.setLogicalLength(0);
    return pieces;
}

// Where the vertical through x crosses the polyline, on the polyline.
ZcGePoint3dArray verticalCrossings(const ZcDbPolyline* polyline, double x) {
    // The line is only one unit long, but kExtendArg extends it without limit, so it reaches any
    // elevation. The polyline itself is not extended: an x beyond its ends finds nothing.
    const ZcDbLine vertical(ZcGePoint3d(x, 0, 0), ZcGePoint3d(x, 1, 0));
    ZcGePoint3dArray points;
    if (polyline->intersectWith(&vertical, ZcDb::kExtendArg, points) != Zcad::eOk)
        points.setLogicalLength(0);
    return points;
}

// The boundary line of a surface line: 2D fit points give the distance along
// the plan line, 3D fit points the elevation.
PointList surfaceLine(const ZcGePolyline3d& line3d, const ZcGePolyline2d& line2d, double left) {
    PointList line;
    // Point l of one curve belongs to point l of the other, so the shorter count limits both. With
    // a left width of 20, a distance of 30 becomes the offset 10 and a distance of 5 becomes -15.
    const int count = std::min(line3d.numFitPoints(), line2d.numFitPoints());
    for (int l = 0; l < count; ++l)
        line.append(ZcGePoint2d(line2d.fitPointAt(l).x - left, line3d.fitPointAt(l).z));
    return line;
}

}  // namespace

// Sorts the criterion's lines into lower and upper ones, reduces each group as the criteria type
// asks, and joins every bottom with every top for the polygons between them. Results are appended,
// so areas already held stay.
void TqDbVolumeMaterialSection::calculateSurfaces(const TqRsVolumeMaterialCriteria* criterion,
                                                  ZcGePolyline2d* planLine, double leftWidth,
                                                  double /*rightWidth*/) {
    assertWriteEnabled();
    if (!criterion) return;
    PointLists lower, upper;
    // A line of fewer than two points bounds nothing.
    auto file = [&](const PointList& line, bool isUpper) {
        if (line.length() >= 2) (isUpper ? upper : lower).append(line);
    };
    for (int i = 0; i < criterion->dataCount(); ++i) {
        const TqRsVolumeMaterialCriteria::Data data = criterion->dataAt(i);
        if (data.type == TqRsVolumeMaterialCriteria::kDataSurface) {
            ZcArray<void*> lines3d, lines2d;
            const int found = tqcrGetSurfaceSectionPtr(data.value, planLine, lines3d, lines2d);
            if (found && !lines3d.isEmpty()) {
                const int count = std::min(lines3d.length(), lines2d.length());
                for (int j = 0; j < count; ++j)
                    file(surfaceLine(*static_cast<const ZcGePolyline3d*>(lines3d[j]),
                                     *static_cast<const ZcGePolyline2d*>(lines2d[j]),
                                     std::fabs(leftWidth)),
                         data.upper != 0);
            }
            // The curves are the caller's whatever the answer.
            for (void* curve : lines3d) delete static_cast<ZcGePolyline3d*>(curve);
            for (void* curve : lines2d) delete static_cast<ZcGePolyline2d*>(curve);
        } else if (data.type == TqRsVolumeMaterialCriteria::kDataSection) {
            TqDbCrossSection* section = nullptr;
            {
                // The inner scope closes the sample line as soon as the section has been fetched.
                // The section stays open for read and needs its own close below, whether or not it
                // gave a line.
                ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
                if (line.openStatus() == Zcad::eOk)
                    section = line->section(data.value, ZcDb::kForRead);
            }
            if (!section) continue;
            PointList points;
            if (section->polyline(points, false)) file(points, data.upper != 0);
            section->close();
        }
    }
    // A polygon needs a line on both sides, so one group alone adds no area.
    if (lower.isEmpty() || upper.isEmpty()) return;

    const TqRsVolumeMaterial* material = criterion->volumeMaterial();
    // Without a material the type is -1, which matches neither branch: bottoms and tops stay empty
    // and nothing is added.
    const int type = material ? static_cast<int>(material->type()) : -1;
    PointLists bottoms, tops;
    if (type == TqVl::kCriteriaCut || type == TqVl::kCriteriaSlope ||
        type == TqVl::kCriteriaAdditionalSlope) {
        // The material lies above all its lower lines and below all its upper ones. With lower
        // lines at 10 and 12 and upper lines at 14 and 15 at some offset, it runs there from 12 to
        // 14.
        createSurfacePolyline(lower, bottoms, true);
        createSurfacePolyline(upper, tops, false);
    } else if (type == TqVl::kCriteriaCutAndSlope) {
        // Here the lines are not merged into envelopes, so each lower line is paired with each
        // upper line as it stands.
        bottoms = lower;
        tops = upper;
    }
    for (const PointList& bottom : bottoms) {
        for (const PointList& top : tops) {
            PointLists scratch, first, second;
            // The bottom goes in as `a`, so the first area collects the stretches where it is
            // below the top and the second those where it is above. The merged line in `scratch`
            // is not used.
            joinSurfacePolyline(bottom, top, scratch, true, &first, &second);
            m_firstArea.append(first);
            m_secondArea.append(second);
        }
    }
}

// Each line is tried against those kept so far. After a merge the whole set is run again, with at
// least one line fewer, so the recursion ends. If A and B lie apart and C spans the gap, C first
// merges with A, and the next run joins the result with B.
void TqDbVolumeMaterialSection::createSurfacePolyline(const PointLists& lines, PointLists& out,
                                                      bool upper) {
    out.setLogicalLength(0);
    for (int i = 0; i < lines.length(); ++i) {
        if (lines[i].isEmpty()) continue;
        for (int k = 0; k < out.length(); ++k) {
            // New for each try, since a join that answers false may also have appended lines to
            // it.
            PointLists scratch;
            if (!joinSurfacePolyline(lines[i], out[k], scratch, upper, nullptr, nullptr)) continue;
            out[k] = scratch.first();
            for (int j = i + 1; j < lines.length(); ++j) out.append(lines[j]);
            // Lines that did not meet before may meet the merged one.
            PointLists merged;
            // The result needs an array of its own: the function clears its output first, and
            // would lose the lines if `out` were both input and output.
            createSurfacePolyline(out, merged, upper);
            out = merged;
            return;
        }
        out.append(lines[i]);
    }
}

// Lines that share no stretch of offsets are chained. Otherwise the overhangs are cut off, the
// common stretch is split where the lines cross, and each pair of pieces gives its higher or lower
// one to the merged line. Both lines must run by increasing offset, as their first and last points
// are taken for their extent.
bool TqDbVolumeMaterialSection::joinSurfacePolyline(const PointList& a, const PointList& b,
                                                    PointLists& out, bool upper,
                                                    PointLists* firstArea, PointLists* secondArea) {
    if (a.isEmpty() || b.isEmpty()) {
        if (!a.isEmpty()) out.append(a);
        if (!b.isEmpty()) out.append(b);
        return false;
    }
    // One after the other: joined only when they meet end to start.
    auto chain = [&out](const PointList& first, const PointList& second) {
        out.append(first);
        if (second.first().x > first.last().x) {
            out.append(second);
            return false;
        }
        PointList& joined = out.last();
        joined.append(second);
        if (!first.last().isEqualTo(second.first())) return false;
        // This index holds the start of the second line, which repeats the end of the first. Lines
        // of 3 and 2 points make 5, and removing index 3 leaves 4.
        joined.removeAt(first.length());
        return true;
    };
    if (b.first().x >= a.last().x) return chain(a, b);
    if (a.first().x >= b.last().x) return chain(b, a);

    // They overlap: the overhangs, then the common stretch piece by piece.
    PolylinePtr pa = polylineThrough(a), pb = polylineThrough(b);
    // At each end at most one line reaches beyond the other. With a from -10 to 5 and b from 0 to
    // 8, `merged` starts with a's part from -10 to 0, `tail` takes b's part from 5 to 8, and 0 to
    // 5 is common.
    PointList merged, tail;
    auto cut = [](PolylinePtr& polyline, double x, bool keepRight, PointList& rest) {
        ZcDbPolyline* left = nullptr;
        ZcDbPolyline* right = nullptr;
        trimPolyAt(polyline.get(), x, left, right);
        PolylinePtr ownLeft(left), ownRight(right);
        PolylinePtr& kept = keepRight ? ownRight : ownLeft;
        polyline = kept ? copyOf(kept.get()) : std::make_unique<ZcDbPolyline>();
        const PolylinePtr& other = keepRight ? ownLeft : ownRight;
        if (other) rest = verticesOf(other.get());
    };
    if (a.first().x < b.first().x)
        cut(pa, b.first().x, true, merged);
    else if (b.first().x < a.first().x)
        cut(pb, a.first().x, true, merged);
    if (a.last().x > b.last().x)
        cut(pa, b.last().x, false, tail);
    else if (b.last().x > a.last().x)
        cut(pb, a.last().x, false, tail);

    std::vector<PolylinePtr> piecesA, piecesB;
    ZcGePoint3dArray crossings;
    if (pa->intersectWith(pb.get(), ZcDb::kOnBothOperands, crossings) == Zcad::eOk &&
        !crossings.isEmpty()) {
        // A curve can be split only at points that lie on it, and the same points must serve both
        // lines so that their pieces correspond.
        keepPointsOn(crossings, pa.get(), pb.get());
        ZcDbVoidPtrArray curves;
        if (pa->getSplitCurves(crossings, curves) == Zcad::eOk) piecesA = takePieces(curves);
        // After a successful split the array is already empty. This frees what a failed one may
        // have left in it.
        for (void* curve : curves) delete static_cast<ZcDbCurve*>(curve);
        curves.setLogicalLength(0);
        if (pb->getSplitCurves(crossings, curves) == Zcad::eOk) piecesB = takePieces(curves);
        for (void* curve : curves) delete static_cast<ZcDbCurve*>(curve);
    }
    auto dropSlivers = [](std::vector<PolylinePtr>& pieces) {
        // Width is measured along x between the two ends, so a vertical piece is dropped too,
        // however tall it is.
        std::erase_if(pieces, [](const PolylinePtr& p) {
            ZcGePoint3d start, end;
            return p->getStartPoint(start) == Zcad::eOk && p->getEndPoint(end) == Zcad::eOk &&
                   std::fabs(end.x - start.x) < kMaterialSliverPiece;
        });
    };
    dropSlivers(piecesA);
    dropSlivers(piecesB);
    // Without pieces on either side the two stretches pair as they are.
    if (piecesA.empty() || piecesB.empty()) {
        // Both sides are cleared even if only one is empty, because pieces are paired by index and
        // a split line cannot be paired with a whole one.
        piecesA.clear();
        piecesB.clear();
        piecesA.push_back(copyOf(pa.get()));
        piecesB.push_back(copyOf(pb.get()));
    }
    auto dropClosed = [](std::vector<PolylinePtr>& pieces) {
        std::erase_if(pieces, [](const PolylinePtr& p) { return p->isClosed(); });
    };
    dropClosed(piecesA);
    dropClosed(piecesB);

    const double tolerance = ZcGeContext::gTol.equalPoint();
    // Piece i of one line and piece i of the other lie between the same two crossings, so the
    // index alone makes the pair.
    const std::size_t pairs = std::min(piecesA.size(), piecesB.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const ZcDbPolyline* pieceA = piecesA[i].get();
        const ZcDbPolyline* pieceB = piecesB[i].get();
        ZcGePoint3d start, end;
        pieceA->getStartPoint(start);
        pieceA->getEndPoint(end);
        // Between two crossings the lines do not change sides, so one offset inside decides for
        // the whole piece. The ends would not do, as the lines meet there.
        const double xm = 0.5 * (start.x + end.x);
        const double t = elevationAt(pieceA, xm), u = elevationAt(pieceB, xm);
        const bool aBelow = t < u;
        // With a at 3 and b at 5, a is below: the upper envelope takes b and the lower takes a.
        // With the elevations swapped, both choices swap as well.
        const ZcDbPolyline* chosen = (aBelow == upper) ? pieceB : pieceA;
        const ZcDbPolyline* other = chosen == pieceA ? pieceB : pieceA;
        PointLists* target = aBelow ? firstArea : secondArea;
        const PointList chosenPoints = verticesOf(chosen);
        merged.append(chosenPoints);
        // The piece has already joined the merged line. Only the polygon is skipped, when no list
        // was given or the two lines coincide at the middle.
        if (!target || !(std::fabs(t - u) > tolerance)) continue;
        PointList polygon;
        appendDistinct(polygon, chosenPoints);
        // The ring runs out along the chosen piece and back along the other. Pieces from (0,5) to
        // (10,5) and from (0,3) to (10,3) give (0,5), (10,5), (10,3), (0,3) and again (0,5).
        PointList back = verticesOf(other);
        back.reverse();
        appendDistinct(polygon, back);
        if (polygon.isEmpty()) continue;
        if (!polygon.first().isEqualTo(polygon.last())) polygon.append(polygon.first());
        target->append(polygon);
    }
    merged.append(tail);
    PointList line;
    // Neighbouring pieces and the overhangs repeat the point where they were cut, and this keeps
    // it once.
    appendDistinct(line, merged);
    out.append(line);
    return true;
}

// Both results are set on every return, as an empty polyline where there is nothing on that side.
// An x that does not meet the polyline gives two empty ones, not the whole line on one side.
void TqDbVolumeMaterialSection::trimPolyAt(const ZcDbPolyline* polyline, double x,
                                           ZcDbPolyline*& left, ZcDbPolyline*& right) {
    left = right = nullptr;
    auto empties = [&]() {
        left = new ZcDbPolyline();
        right = new ZcDbPolyline();
    };
    if (!polyline) return empties();
    ZcGePoint3dArray points = verticalCrossings(polyline, x);
    keepPointsOn(points, polyline, nullptr);
    if (points.isEmpty()) return empties();

    ZcDbVoidPtrArray curves;
    if (polyline->getSplitCurves(points, curves) != Zcad::eOk) {
        for (void* curve : curves) delete static_cast<ZcDbCurve*>(curve);
        curves.setLogicalLength(0);
        // Second try: the points are moved to the closest place on the polyline, without extending
        // it, in case they were slightly off. A point that cannot be moved stays as it was.
        for (ZcGePoint3d& p : points) {
            ZcGePoint3d closest;
            if (polyline->getClosestPointTo(p, closest, false) == Zcad::eOk) p = closest;
        }
        if (polyline->getSplitCurves(points, curves) != Zcad::eOk) {
            for (void* curve : curves) delete static_cast<ZcDbCurve*>(curve);
            curves.setLogicalLength(0);
        }
    }
    std::vector<PolylinePtr> pieces = takePieces(curves);
    if (pieces.empty()) return empties();
    if (pieces.size() == 1) {
        ZcGePoint2d first;
        // A piece without a vertex holds nothing to keep.
        if (pieces[0]->getPointAt(0, first) != Zcad::eOk) return empties();
        // A single piece means the cut fell on an end of the line. For a line from 0 to 10, x = 10
        // puts it all on the left and x = 0 all on the right.
        if (x > first.x) {
            left = pieces[0].release();
            right = new ZcDbPolyline();
        } else {
            right = pieces[0].release();
            left = new ZcDbPolyline();
        }
        return;
    }
    left = pieces[0].release();
    right = pieces[1].release();
    // A vertical that meets the line more than once leaves more than two pieces. Only the part
    // before the first cut is the left one, and the rest is strung together on the right.
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        for (const ZcGePoint2d& p : verticesOf(pieces[i].get()))
            right->addVertexAt(right->numVerts(), p, 0.0, -1.0, -1.0);
    }
}

double TqDbVolumeMaterialSection::elevationAt(const ZcDbPolyline* polyline, double x) {
    if (!polyline) return kNoElevation;
    // On a line from (0,3) to (10,3), x = 4 gives 3, while x = 12 meets nothing and gives 1e20,
    // which compares as higher than any real elevation.
    const ZcGePoint3dArray points = verticalCrossings(polyline, x);
    return points.isEmpty() ? kNoElevation : points.first().y;
}

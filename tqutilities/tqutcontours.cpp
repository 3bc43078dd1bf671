/*
 * Builds and tests plane outlines: a frame around an entity, the point that closes an open
 * polyline, the pieces of a clipped polyline, blocks spread over a contour, frames around texts,
 * and a boundary made by the host's command. Shading rests on the first of these, using the frame
 * of each block as its footprint and testing that footprint against the contour. Most functions
 * measure copies or temporary lines and polylines, so the entities passed in keep their geometry.
 * Results come back through out parameters, and several of them carry an ownership rule noted at
 * the function.
 */
#include "tqutilities/tqutcontours.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "tqmathematics/tqmtmathematics.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqututilitiesapp.h"
#include "zrx/ed.h"

// Turns a copy of the entity by -f, takes its upright extents, widens them by the margins and
// turns the rectangle back by f. For a UCS turned by 30 degrees and dAngle 15, f is 45 degrees.
// The polyline is reset only after the extents are known, so an earlier error leaves it as it was.
Zcad::ErrorStatus tqutFindExtOfEntityUCS(ZcDbEntity* pEnt, ZcDbPolyline* poly, double dAngle,
                                         double dMarginX, double dMarginY) {
    if (!pEnt || !poly) return Zcad::eNullObjectPointer;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    double d = std::atan2(x.y, x.x) * 180 / M_PI;
    if (d < 0) d += 360;
    // A rectangle looks the same after half a turn, so 270 degrees can become 90.
    if (d > 180) d = std::fmod(d, 180.0);
    double a = dAngle;
    if (a > 180) a = std::fmod(a, 180.0);
    // With the UCS seen from below, its angles run the other way in world coordinates, so the
    // extra angle is subtracted.
    const double f = (z.z < 0 ? d - a : d + a) * M_PI / 180;

    // The extents of a copy turned into the frame, so the entity itself is untouched.
    std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(pEnt->clone()));
    if (!copy) return Zcad::eInvalidInput;
    const ZcGeMatrix3d back =
        ZcGeMatrix3d::rotation(-f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin);
    Zcad::ErrorStatus es = copy->transformBy(back);
    if (es != Zcad::eOk) return es;
    ZcDbExtents ext;
    es = copy->getGeomExtents(ext);
    if (es != Zcad::eOk) return es;
    // Extents from 0,0 to 4,2 with margins 1 and 0.5 give x from -1 to 5 and y from -0.5 to 2.5.
    const double x0 = ext.minPoint().x - dMarginX, x1 = ext.maxPoint().x + dMarginX;
    const double y0 = ext.minPoint().y - dMarginY, y1 = ext.maxPoint().y + dMarginY;
    poly->reset(false, 0);
    // Starts at the lower left and goes up first, so the order is clockwise in the turned frame.
    const ZcGePoint2d corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (unsigned i = 0; i < 4; ++i) poly->addVertexAt(i, corners[i], 0, -1, -1);
    poly->setClosed(true);
    return poly->transformBy(ZcGeMatrix3d::rotation(f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin));
}

namespace {

struct CloseContourLeg {
    ZcGePoint3d from, to;
};

// The first common point of two segments in plan (no extension).
std::optional<ZcGePoint3d> closeContourCrossing(const CloseContourLeg& a,
                                                const CloseContourLeg& b) {
    const double rx = a.to.x - a.from.x, ry = a.to.y - a.from.y;
    const double sx = b.to.x - b.from.x, sy = b.to.y - b.from.y;
    const double den = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    // The denominator is the product of the lengths times the sine of the angle between the
    // segments, so comparing it with that product tests for parallels independently of size. A
    // segment of zero length is refused too.
    if (!(scale > 0) || std::fabs(den) <= 1e-12 * scale) return std::nullopt;
    const double qx = b.from.x - a.from.x, qy = b.from.y - a.from.y;
    // For a from 0,0 to 10,0 and b from 4,-2 to 4,2, den is 40, t is 16 / 40 = 0.4 and u is 20 /
    // 40 = 0.5, which gives the point 4,0. Both must lie between 0 and 1, give or take eps.
    const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
    const double eps = 1e-10;
    if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return std::nullopt;
    return ZcGePoint3d(a.from.x + t * rx, a.from.y + t * ry, a.from.z);
}

// How often the leg from `start` to `end` meets the polyline away from its
// own start, which always lies on the polyline.
int closeContourMeetings(ZcDbPolyline* poly, const ZcGePoint3d& start, const ZcGePoint3d& end) {
    if (start.isEqualTo(end)) return 0;
    ZcDbLine leg(start, end);
    ZcGePoint3dArray found;
    leg.intersectWith(poly, ZcDb::kOnBothOperands, found);
    std::vector<ZcGePoint3d> distinct;
    for (int i = 0; i < found.length(); ++i) {
        // Moved to the height of the start so that the comparisons below work in plan. A crossing
        // at a vertex can be reported once for each segment that meets there, hence the list of
        // distinct points.
        const ZcGePoint3d p(found[i].x, found[i].y, start.z);
        if (p.isEqualTo(start)) continue;
        bool seen = false;
        for (const ZcGePoint3d& q : distinct) seen = seen || q.isEqualTo(p);
        if (!seen) distinct.push_back(p);
    }
    return static_cast<int>(distinct.size());
}

// Looks for a corner point that joins both ends of an open polyline by two straight legs. It
// refuses a closed polyline, fewer than three vertices, ends that coincide and an end segment with
// no length in plan; ptClose is written only on success.
bool closeContourPoint(ZcDbPolyline* poly, ZcGePoint3d& ptClose) {
    if (poly->isClosed()) return false;
    const unsigned n = poly->numVerts();
    if (n <= 2) return false;
    ZcGePoint3d s, s1, e, e1;
    poly->getPointAt(0, s);
    poly->getPointAt(1, s1);
    poly->getPointAt(n - 1, e);
    poly->getPointAt(n - 2, e1);
    if (s.isEqualTo(e)) return false;
    const double t = s.distanceTo(e) + 5;
    // Both vectors point out of the polyline, from the neighbouring vertex to the end vertex.
    ZcGeVector3d u(s.x - s1.x, s.y - s1.y, 0), v(e.x - e1.x, e.y - e1.y, 0);
    if (u.length() <= 0 || v.length() <= 0) return false;
    u.normalize();
    v.normalize();
    auto ccw = [](const ZcGeVector3d& d) { return ZcGeVector3d(-d.y, d.x, 0); };
    // The first two legs leave the end square to its segment, one to each side; the third runs
    // along the segment in both directions. For vertices 0,0, 10,0 and 10,10, a2 goes up from 0,0
    // and b1 goes left from 10,10; they cross at 0,10, the missing corner of the square.
    const CloseContourLeg a1{s, s + ccw(u) * t}, a2{s, s - ccw(u) * t}, a3{s - u * t, s + u * t};
    const CloseContourLeg b1{e, e + ccw(v) * t}, b2{e, e - ccw(v) * t}, b3{e - v * t, e + v * t};
    // The pairs in the order tried. A leg always touches the polyline at its
    // own start; a closing path that meets it anywhere else would cross or
    // touch the outline, so a pair passes only when neither leg does.
    const std::pair<const CloseContourLeg*, const CloseContourLeg*> trials[] = {
        {&a1, &b1}, {&a1, &b2}, {&a2, &b1}, {&a2, &b2}, {&a3, &b1},
        {&a3, &b2}, {&a3, &b3}, {&b3, &a1}, {&b3, &a2}};
    for (const auto& [first, second] : trials) {
        const std::optional<ZcGePoint3d> x = closeContourCrossing(*first, *second);
        if (!x) continue;
        // Tests the parts of the legs up to the crossing, not their full length, since only those
        // would become the closing path.
        if (closeContourMeetings(poly, s, *x) > 0 || closeContourMeetings(poly, e, *x) > 0)
            continue;
        ptClose = *x;
        return true;
    }
    return false;
}

}  // namespace

// Only answers the point and adds no vertex. The polyline is closed as a database object whether
// or not a point was found, so the caller must not use the pointer afterwards; a false answer from
// a null pointer closes nothing.
bool tqutCloseContour(ZcDbPolyline* pPoly, ZcGePoint3d& ptClose) {
    if (!pPoly) return false;
    const bool found = closeContourPoint(pPoly, ptClose);
    pPoly->close();
    return found;
}

// ---------------------------------------------------------------------------
// Clipping

namespace {

// The parameter (segment index plus the fraction along it) of a clipped
// point on the raw polyline, searched from `from` on so that the runs keep
// the polyline's order even where it passes a place twice.
double clipRunParam(const ZcGePoint2dArray& raw, const ZcGePoint2d& p, double from) {
    // Projects p onto each segment from the one that holds `from`, and stops at the first that
    // carries it. If none does within the tolerance, the nearest place wins.
    const int n = raw.length();
    double best = from, bestDistance = HUGE_VAL;
    for (int k = std::max(0, static_cast<int>(std::floor(from))); k + 1 < n; ++k) {
        const ZcGeVector2d d = raw[k + 1] - raw[k];
        const double len2 = d.dotProduct(d);
        double t = len2 > 0 ? (p - raw[k]).dotProduct(d) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        // Keeps the parameters from running backwards: with `from` at 1.5, a projection at 0.2 of
        // segment 1 is raised to 0.5.
        if (k + t < from) t = from - k;
        const double distance = (raw[k] + d * t).distanceTo(p);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k + t;
        }
        // The first segment that carries the point is the one in order.
        if (distance <= 1e-9 * (1 + std::sqrt(len2))) break;
    }
    return best;
}

// The reverse of clipRunParam: 2.25 is a quarter of the way from vertex 2 to vertex 3. The last
// vertex has no segment after it and is answered directly.
ZcGePoint2d clipPointAtParam(const ZcGePoint2dArray& raw, double param) {
    const int n = raw.length();
    const int k = std::clamp(static_cast<int>(std::floor(param)), 0, n - 1);
    if (k >= n - 1) return raw[n - 1];
    return raw[k] + (raw[k + 1] - raw[k]) * (param - k);
}

}  // namespace

// Turns the clipped points into pairs of parameters on the raw polyline and cuts the pieces from
// the raw points. Each pair is the start and end of one run; for the outside the pairs are
// complemented. False means too few points, a failed clip or nothing on the wanted side. The
// pieces are allocated with new and appended, so they pass to whoever owns the array.
bool tqutClipPolyline(const ZcGeClipBoundary2d& boundary, const ZcGePolyline2d& polyline,
                      ZcArray<ZcGePolyline2d*>& pieces, bool bKeepInside) {
    ZcGePoint2dArray raw;
    for (int i = 0; i < polyline.numFitPoints(); ++i) raw.append(polyline.fitPointAt(i));
    if (raw.length() < 2) return false;
    const double endParam = raw.length() - 1;
    ZcGePoint2dArray clipped;
    ZcGe::ClipCondition condition = ZcGe::kInvalid;
    ZcGeIntArray labels;
    if (boundary.clipPolyline(raw, clipped, condition, &labels) != ZcGe::eOk) return false;

    std::vector<double> params;
    switch (condition) {
        case ZcGe::kInvalid:
            return false;
        case ZcGe::kAllSegmentsInside:
            if (!bKeepInside) return false;
            break;
        case ZcGe::kAllSegmentsOutsideZeroWinds:
        // A polyline that winds about the boundary is still wholly outside:
        // it is one outside piece, not nothing.
        case ZcGe::kAllSegmentsOutsideOddWinds:
        case ZcGe::kAllSegmentsOutsideEvenWinds:
            if (bKeepInside) return false;
            // One pair that spans the whole polyline; having it filled already is what skips the
            // run search below.
            params = {0, endParam};
            break;
        default:
            break;
    }
    const bool wholeOutside = !params.empty();
    if (!wholeOutside) {
        // A run starts at a labelled point and ends before the next one.
        bool inRun = true;
        double from = 0;
        const int m = clipped.length();
        // With labels 0, -1, 0, -1 the first point starts a run, the second ends it because the
        // next is labelled, the third starts another and the last point ends it: four parameters,
        // two pieces.
        for (int i = 0; i < m; ++i) {
            const int label = i < labels.length() ? labels[i] : -1;
            const int nextLabel = i + 1 < labels.length() ? labels[i + 1] : -1;
            const double param = clipRunParam(raw, clipped[i], from);
            from = param;
            if (i == m - 1) {
                params.push_back(param);
            } else if (nextLabel >= 0) {
                if (inRun) params.push_back(param);
                inRun = false;
            } else if (label >= 0) {
                params.push_back(param);
                inRun = true;
            }
        }
        // The gaps between the inside runs are the outside ones. With the end at 4, the run 1.2 to
        // 2.5 becomes 0, 1.2, 2.5, 4, so the pieces are 0 to 1.2 and 2.5 to 4. A run that starts
        // at 0 or stops at the end has that parameter removed instead, which avoids a piece of no
        // length there.
        if (!bKeepInside && !params.empty()) {
            if (params.front() != 0)
                params.insert(params.begin(), 0.0);
            else
                params.erase(params.begin());
            if (!params.empty() && params.back() != endParam)
                params.push_back(endParam);
            else if (!params.empty())
                params.pop_back();
        }
    }
    // Taken in pairs; a parameter left without a partner makes no piece.
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
        const double p = params[i], q = params[i + 1];
        ZcGePoint2dArray piece;
        // For p 1.2 and q 3 the piece is the point at 1.2, then vertex 2, then the point at 3,
        // which is vertex 3 itself.
        piece.append(clipPointAtParam(raw, p));
        // The vertices strictly between the ends: a run that ends on a vertex
        // does not repeat it.
        for (int k = static_cast<int>(std::floor(p)) + 1; k < q; ++k) piece.append(raw[k]);
        piece.append(clipPointAtParam(raw, q));
        pieces.append(new ZcGePolyline2d(piece));
    }
    return true;
}

bool tqutClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& first, ZcGePoint3d& second) {
    return TqMtMathematics::tqmtClipLine(box, first, second);
}

// ---------------------------------------------------------------------------
// Shading a contour with block references

namespace {

bool shadeScale(ZcDbBlockReference& ref, double sizeX, double sizeY) {
    ZcDbExtents ext;
    if (ref.getGeomExtents(ext) != Zcad::eOk) return false;
    const double w = ext.maxPoint().x - ext.minPoint().x, h = ext.maxPoint().y - ext.minPoint().y;
    // The larger of the two over the smaller; a size or an extent of zero
    // leaves that direction as it is rather than dividing by it.
    auto ratio = [](double extent, double size) {
        if (!(extent > 0) || !(size > 0) || !std::isfinite(size)) return 1.0;
        return extent > size ? extent / size : size / extent;
    };
    return ref.setScaleFactors(ZcGeScale3d(ratio(w, sizeX), ratio(h, sizeY), 1)) == Zcad::eOk;
}

bool shadeCrosses(ZcDbEntity* footprint, ZcDbEntity* contour) {
    ZcGePoint3dArray found;
    footprint->intersectWith(contour, ZcDb::kOnBothOperands, found);
    // Any common point counts, so a footprint that merely touches the outline is treated as
    // crossing it.
    return found.length() > 0;
}

// Whether a point lies inside the contour: an odd number of distinct
// crossings on the way from outside its extents.
bool shadeInside(ZcDbEntity* contour, const ZcGePoint3d& point) {
    ZcDbExtents ext;
    if (contour->getGeomExtents(ext) != Zcad::eOk) return false;
    // Lies below and to the left of the extents, so it is surely outside and the parity starts at
    // zero.
    const ZcGePoint3d from(ext.minPoint().x - 1, ext.minPoint().y - 0.5, point.z);
    ZcDbLine ray(from, point);
    ZcGePoint3dArray found;
    ray.intersectWith(contour, ZcDb::kOnBothOperands, found);
    // A crossing at a vertex may be reported for both segments that meet there; counted twice, it
    // would turn the parity round.
    std::vector<ZcGePoint3d> distinct;
    for (int i = 0; i < found.length(); ++i) {
        bool seen = false;
        for (const ZcGePoint3d& q : distinct) seen = seen || q.isEqualTo(found[i]);
        if (!seen) distinct.push_back(found[i]);
    }
    return distinct.size() % 2 == 1;
}

}  // namespace

// Places a block at each point whose footprint fits inside the contour and adds the new ids to
// `ids`. A trial block first settles the offset and the least area needed, then each point is
// tried on its own, so one that fails does not stop the rest. The contour must be an open curve
// with an area; otherwise nothing is drawn.
void tqutShadeContour(ZcDbEntity* pContour, const ZCHAR* pszLayer, ZcDbObjectId blockId,
                      const ZcGePoint3dArray& points, double dSizeX, double dSizeY,
                      int bKeepOwnScale, int bPlaceAtPoint, int bMark, double dAngle,
                      int bRandomAngle, const ZCHAR* pszColor, ZcDbObjectIdArray& ids) {
    ZcDbCurve* contour = ZcDbCurve::cast(pContour);
    if (!contour || blockId.isNull()) return;
    double area = 0;
    if (contour->getArea(area) != Zcad::eOk) return;

    ZcGeVector3d offset;
    double footprintArea = 0;
    {
        ZcDbBlockReference trial(ZcGePoint3d::kOrigin, blockId);
        // Scaled just as the real blocks will be, so that the offset and the area hold for them.
        if (!bKeepOwnScale) shadeScale(trial, dSizeX, dSizeY);
        ZcDbPolyline frame;
        if (tqutFindExtOfEntityUCS(&trial, &frame, 0, 0, 0) != Zcad::eOk) return;
        frame.getArea(footprintArea);
        if (!bPlaceAtPoint) {
            ZcDbExtents ext;
            frame.getGeomExtents(ext);
            ZcDbExtents own;
            trial.getGeomExtents(own);
            const ZcGePoint3d centre = ext.minPoint() + (ext.maxPoint() - ext.minPoint()) / 2;
            // Leads from the insertion point to the middle of the block in plan and to its lowest
            // z, so subtracting it brings that middle onto the given point.
            offset =
                ZcGeVector3d(centre.x, centre.y, own.minPoint().z) - trial.position().asVector();
        }
    }
    // A footprint larger than the contour cannot lie inside it, so no point needs to be tried.
    if (footprintArea > area) return;

    if (bRandomAngle) tqutSeedRandomEngine();
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI);
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk) return;
    ZcDbHandle handle;
    pContour->getZcDbHandle(handle);
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
    ZCHAR handleText[17] = {};
    handle.getIntoAsciiBuffer(handleText);
    // The application name must be registered before extended data can be attached under it.
    if (bMark) zcdbRegApp(L"TQUT_SHADE");
    const ZcCmColor colour = tqedStringToColor(CString(pszColor ? pszColor : L""));

    for (int i = 0; i < points.length(); ++i) {
        const double angle = bRandomAngle ? turn(tqutRandomEngine()) : dAngle * M_PI / 180;
        auto ref = std::make_unique<ZcDbBlockReference>(points[i], blockId);
        // Scaled before it is turned, because the extents of a turned block would give other
        // ratios.
        if (!bKeepOwnScale) shadeScale(*ref, dSizeX, dSizeY);
        // The offset was measured on an unturned block, so it has to turn with this one. rotateBy
        // changes its vector in place, hence the copy.
        if (!bPlaceAtPoint)
            ref->setPosition(points[i] -
                             ZcGeVector3d(offset).rotateBy(angle, ZcGeVector3d::kZAxis));
        ref->setRotation(angle);
        ref->setColor(colour);
        ZcDbPolyline footprint;
        // Measured with angle 0, so the footprint is square to the UCS, not to the turned block,
        // and encloses it at any angle.
        if (tqutFindExtOfEntityUCS(ref.get(), &footprint, 0, 0, 0) != Zcad::eOk) continue;
        // A footprint that does not cross the outline lies wholly inside or
        // wholly outside it; one of its corners tells which.
        if (shadeCrosses(&footprint, pContour)) continue;
        ZcGePoint3d corner;
        footprint.getPointAt(0, corner);
        if (!shadeInside(pContour, corner)) continue;
        if (pszLayer && *pszLayer) ref->setLayer(pszLayer);
        if (bMark) {
            resbuf* xdata = zcutBuildList(1001, L"TQUT_SHADE", 1000, handleText, 0);
            ref->setXData(xdata);
            // The list stays ours after setXData and is released here.
            zcutRelRb(xdata);
        }
        ZcDbObjectId id;
        // If the append fails the unique_ptr still owns the block and deletes it.
        if (space->appendZcDbEntity(id, ref.get()) != Zcad::eOk) continue;
        ids.append(id);
        // Once appended, the block belongs to the database and must be closed, not deleted, so the
        // unique_ptr lets go of it.
        ref.release()->close();
    }
    space->close();
}

// ---------------------------------------------------------------------------
// Text frames

int tqutGetBoundingPoints(ZcDbEntity* pEnt, ZcGePoint3dArray& points, double dMarginX,
                          double dMarginY) {
    // The four points go lower left, upper left, upper right, lower right as the text is read. An
    // unturned text at 0,0 that is 10 wide and 2 high, with margins 1 and 0.5, gives -1,-0.5, then
    // -1,2.5, then 11,2.5 and 11,-0.5. The answer is 0 for other entities, whose call leaves
    // `points` alone.
    const double m = dMarginX, n = dMarginY;
    if (ZcDbText* text = ZcDbText::cast(pEnt)) {
        const ZcGePoint2d size = text->textExtents();
        const double w = size.x, h = size.y, r = text->rotation();
        const ZcGeVector3d along(std::cos(r), std::sin(r), 0), across(-std::sin(r), std::cos(r), 0);
        const ZcGePoint3d p0 = text->position() - along * m - across * n;
        points.setLogicalLength(0);
        points.append(p0);
        points.append(p0 + across * (h + 2 * n));
        points.append(p0 + across * (h + 2 * n) + along * (w + 2 * m));
        points.append(p0 + along * (w + 2 * m));
        return 1;
    }
    if (ZcDbMText* mtext = ZcDbMText::cast(pEnt)) {
        ZcGePoint3dArray corners;
        mtext->getBoundingPoints(corners);
        ZcGeVector3d along = mtext->direction();
        along.z = 0;
        // A direction with no length in plan cannot be normalised, so the X axis takes its place.
        if (along.length() <= 0) along = ZcGeVector3d::kXAxis;
        along.normalize();
        const ZcGeVector3d across(-along.y, along.x, 0);
        points.setLogicalLength(0);
        // The answer is still 1 here with `points` empty, so a caller should look at the length
        // too.
        if (corners.length() != 4) return 1;
        ZcGeVector3d centre;
        for (int i = 0; i < 4; ++i) centre += corners[i].asVector() / 4;
        // Each corner goes outward by its own side of the centre, whatever
        // order the host gives them in; the answer is in frame order.
        ZcGePoint3d ordered[4];
        for (int i = 0; i < 4; ++i) {
            const ZcGeVector3d d = corners[i].asVector() - centre;
            const bool right = d.dotProduct(along) > 0, top = d.dotProduct(across) > 0;
            // Slots 0 to 3 are lower left, upper left, upper right and lower right, the same order
            // as for a single-line text.
            const int slot = right ? (top ? 2 : 3) : (top ? 1 : 0);
            ordered[slot] = corners[i] + along * (right ? m : -m) + across * (top ? n : -n);
        }
        for (const ZcGePoint3d& p : ordered) points.append(p);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Boundary through the host's command

namespace {

// The newest entity of the current space, or the null id for an empty space; tqutBoundary compares
// it before and after the command.
ZcDbObjectId boundaryLastEntity() {
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->currentSpaceId(), ZcDb::kForRead);
    if (space.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    const std::vector<ZcDbObjectId> ids = space.object()->entityIds();
    return ids.empty() ? ZcDbObjectId::kNull : ids.back();
}

double boundaryRealVar(const ZCHAR* name) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return 0;
    // Accepts a real or a short integer; another type, like a failed read, gives 0.
    return rb.restype == RTREAL ? rb.resval.rreal : rb.restype == RTSHORT ? rb.resval.rint : 0;
}

}  // namespace

// The command hands back no id, so the last entity of the space is compared before and after it: a
// change means a boundary was made. If the command adds several entities, only the last is
// answered.
ZcDbObjectId tqutBoundary(const ZcGePoint3d& pickPoint, const ads_name* pSelection) {
    resbuf echo{};
    const bool haveEcho = zcedGetVar(L"CMDECHO", &echo) == RTNORM;
    resbuf quiet{};
    quiet.restype = RTSHORT;
    quiet.resval.rint = 0;
    zcedSetVar(L"CMDECHO", &quiet);
    // Puts the echo back only if its old value could be read; both ways out from here on must call
    // it.
    auto restore = [&] {
        if (haveEcho) zcedSetVar(L"CMDECHO", &echo);
    };
    const ZcDbObjectId before = boundaryLastEntity();

    ads_name ownSet = {0, 0};
    bool madeSet = false;
    if (!pSelection) {
        // Everything that crosses the current view.
        resbuf size{}, centre{};
        zcedGetVar(L"SCREENSIZE", &size);
        zcedGetVar(L"VIEWCTR", &centre);
        const double view = boundaryRealVar(L"VIEWSIZE");
        const double halfHeight = view / 2;
        // On a 1920 by 1080 screen with a view height of 54 this is 1920 * 54 / 2160 = 48, against
        // a half height of 27. A screen height of zero gives 0 and no division.
        const double halfWidth = size.resval.rpoint[1] > 0
                                     ? size.resval.rpoint[0] * view / (size.resval.rpoint[1] * 2)
                                     : 0;
        const ads_point lower = {centre.resval.rpoint[0] - halfWidth,
                                 centre.resval.rpoint[1] - halfHeight, 0};
        const ads_point upper = {centre.resval.rpoint[0] + halfWidth,
                                 centre.resval.rpoint[1] + halfHeight, 0};
        if (zcedSSGet(L"_C", lower, upper, nullptr, ownSet) != RTNORM) {
            restore();
            return ZcDbObjectId::kNull;
        }
        madeSet = true;
    }
    const std::int64_t* set = pSelection ? *pSelection : ownSet;
    const ads_point pick = {pickPoint.x, pickPoint.y, 0};
    // The options ask for a polyline as the result and for a new boundary set made from the
    // selection; the inner point is given after them. The leading underscores keep the keywords
    // valid in a host of any language.
    zcedCommandS(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"_B",
                 RTSTR, L"_N", RTPICKS, set, RTSTR, L"", RTSTR, L"", RTPOINT, pick, RTSTR, L"",
                 RTNONE);
    // Only a set made here is freed; one passed in stays with the caller.
    if (madeSet) zcedSSFree(ownSet);
    const ZcDbObjectId after = boundaryLastEntity();
    restore();
    return after != before ? after : ZcDbObjectId::kNull;
}

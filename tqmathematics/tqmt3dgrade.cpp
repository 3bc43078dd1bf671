#include "tqmathematics/tqmt3dgrade.h"

#include <vector>

#include "tqmathematics/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

constexpr const wchar_t* kStem = L"tqmathematics/tqmt3dgrade";
// Points closer than this are one point for the intersection routine: the
// tolerance the grading objects use for their triangulations.
constexpr double kGradeTol = 0.00001;

// The surface's points as records of x, y, z, zero-filled up to `cap`.
std::vector<double> packPoints(const TqGeSurface& s, int cap) {
    const TqGeSurfacePoints& pts = s.GetSurfacePoints();
    std::vector<double> buf(3 * size_t(cap), 0.0);
    for (int i = 0; i < pts.GetCount() && i < cap; ++i) {
        buf[3 * size_t(i)] = pts[i].x;
        buf[3 * size_t(i) + 1] = pts[i].y;
        buf[3 * size_t(i) + 2] = pts[i].z;
    }
    return buf;
}

// Corners (and links) plus 1, zero-filled up to 3 * cap. False when a face
// names a point outside the surface: the routines would read past the
// point buffer.
bool packFaces(const TqGeSurface& s, int cap, std::vector<int>& corners, std::vector<int>* links) {
    const TqGeSurfaceFaces& faces = s.GetSurfaceFaces();
    int n = s.GetSurfacePoints().GetCount(), m = faces.GetCount();
    corners.assign(3 * size_t(cap), 0);
    if (links) links->assign(3 * size_t(cap), 0);
    for (int j = 0; j < m && j < cap; ++j)
        for (int k = 0; k < 3; ++k) {
            int c = faces[j].GetIndex(k);
            if (c < 0 || c >= n) return false;
            corners[3 * size_t(j) + k] = c + 1;
            if (links) {
                int l = faces[j].GetLink(k);
                (*links)[3 * size_t(j) + k] = (l < 0 || l >= m) ? 0 : l + 1;
            }
        }
    return true;
}

bool usable(const TqGeSurface& s) {
    return s.GetSurfacePoints().GetCount() > 2 && s.GetSurfaceFaces().GetCount() >= 1;
}

}  // namespace

void TqMt3dGrade::appendIndexLines(const int* list, int count, const double* points, int pointCount,
                                   ZcArray<void*>& lines) {
    ZcGePoint3dArray current;
    auto flush = [&] {
        if (current.length() >= 2) lines.append(new ZcGePolyline3d(current));
        current.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        int e = list[i];
        if (e >= 1 && e <= pointCount) {
            const double* r = points + 3 * size_t(e - 1);
            current.append(ZcGePoint3d(r[0], r[1], r[2]));
        } else {
            flush();
        }
    }
    flush();
}

int TqMt3dGrade::tqutSurfaceIntersectWithSurface(const TqGeSurface& first,
                                                 const TqGeSurface& second, ZcArray<void*>& lines) {
    lines.setLogicalLength(0);
    if (!usable(first) || !usable(second)) return 0;
    int p = first.GetSurfacePoints().GetCount(), q = second.GetSurfacePoints().GetCount();
    int f = first.GetSurfaceFaces().GetCount(), g = second.GetSurfaceFaces().GetCount();
    int cp = surfaceSurfacePointCapacity(p, q), ct = surfaceSurfaceTriangleCapacity(f, g);
    std::vector<double> p1 = packPoints(first, cp), p2 = packPoints(second, cp);
    std::vector<int> t1, t2;
    if (!packFaces(first, ct, t1, nullptr) || !packFaces(second, ct, t2, nullptr)) return 0;
    std::vector<int> l(size_t(cp), 0), w(2 * size_t(ct), 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, points = p, count = 0, room = cp;
    double tol = kGradeTol;
    int code = 0;
    if (!TQ_GUARDED(kStem, code,
                    TQ_J_CRTR4(p1.data(), &stride, &xc, &yc, &zc, &points, &room, t1.data(), &f,
                               p2.data(), &stride, &xc, &yc, &zc, t2.data(), &g, l.data(), &count,
                               &room, w.data(), &tol)))
        return 0;
    if (code != 0) return 0;
    // Counts are clamped to the room: a routine that overstated them must
    // not make us read past the buffers.
    if (count > cp) count = cp;
    if (points > cp) points = cp;
    appendIndexLines(l.data(), count, p1.data(), points, lines);
    return 1;
}

int TqMt3dGrade::tqutGetSurfaceBoundaries(const TqGeSurface& surface, ZcArray<void*>& lines) {
    if (!usable(surface)) return 0;
    int n = surface.GetSurfacePoints().GetCount(), f = surface.GetSurfaceFaces().GetCount();
    int c = boundaryCapacity(n);
    // Faces beyond the capacity would not fit the corner buffer the routine
    // reads f faces from; only a degenerate surface has that many.
    if (f > c) return 0;
    std::vector<int> corners, links;
    if (!packFaces(surface, c, corners, &links)) return 0;
    std::vector<int> loops(size_t(c), 0), work(2 * size_t(c), 0);
    int count = 0, room = c, code = 0;
    if (!TQ_GUARDED(
            kStem, code,
            TQ_J_LIMMI(corners.data(), links.data(), &f, loops.data(), &count, &room, work.data())))
        return 0;
    if (code != 0 || count <= 2) return 0;
    if (count > c) count = c;
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    ZcGePoint3dArray current;
    auto flush = [&] {
        if (current.length() > 2) lines.append(new ZcGePolyline3d(current));
        current.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        int e = loops[i];
        if (e >= 1 && e <= n)
            current.append(ZcGePoint3d(pts[e - 1].x, pts[e - 1].y, pts[e - 1].z));
        else
            flush();
    }
    flush();
    return 1;
}

double TqMt3dGrade::GetMaxElevation(const TqGeSurface& surface) {
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    if (pts.GetCount() == 0) return 0.0;
    double z = pts[0].z;
    for (int i = 1; i < pts.GetCount(); ++i)
        if (pts[i].z > z) z = pts[i].z;
    return z;
}

double TqMt3dGrade::GetMinElevation(const TqGeSurface& surface) {
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    if (pts.GetCount() == 0) return 0.0;
    double z = pts[0].z;
    for (int i = 1; i < pts.GetCount(); ++i)
        if (pts[i].z < z) z = pts[i].z;
    return z;
}

namespace {

// Base point and a second point one unit along the construction line.
void linePoints(const ZcDbXline* line, double& x1, double& y1, double& x2, double& y2) {
    ZcGePoint3d b = line->basePoint();
    ZcGeVector3d u = line->unitDir();
    x1 = b.x;
    y1 = b.y;
    x2 = b.x + u.x;
    y2 = b.y + u.y;
}

void unpackPoints(const std::vector<double>& r, int count, int cap, ZcArray<ZcGePoint3d>& out) {
    if (count > cap) count = cap;
    for (int i = 0; i < count; ++i)
        out.append(ZcGePoint3d(r[3 * size_t(i)], r[3 * size_t(i) + 1], r[3 * size_t(i) + 2]));
}

}  // namespace

int TqMt3dGrade::tqutGetIntersPointsPolyXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                              ZcArray<ZcGePoint3d>& points, int zColumn, int order,
                                              double tol) {
    if (!polyline || !line || polyline->numVerts() < 2) return 0;
    points.setLogicalLength(0);
    int n = int(polyline->numVerts()), c = xlineCapacity(n);
    std::vector<double> v(3 * size_t(c), 0.0), r(3 * size_t(c), 0.0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        polyline->getPointAt(unsigned(i), p);
        v[3 * size_t(i)] = p.x;
        v[3 * size_t(i) + 1] = p.y;
        v[3 * size_t(i) + 2] = p.z;
    }
    double x1, y1, x2, y2;
    linePoints(line, x1, y1, x2, y2);
    int stride = 3, xc = 1, yc = 2, zc = zColumn != 0 ? 3 : 0, count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kStem, code,
                    TQ_JM_LINP(v.data(), &stride, &xc, &yc, &zc, &n, &x1, &y1, &x2, &y2, &order,
                               r.data(), &count, &room, &tol)))
        return 0;
    if (code != 0) return 0;
    unpackPoints(r, count, c, points);
    return 1;
}

int TqMt3dGrade::tqutGetIntersPointsPolyArcXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                                 ZcArray<ZcGePoint3d>& points) {
    if (!polyline || !line || polyline->numVerts() < 2) return 0;
    points.setLogicalLength(0);
    int n = int(polyline->numVerts()), c = xlineArcCapacity(n);
    std::vector<double> v(3 * size_t(c), 0.0), r(3 * size_t(c), 0.0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        polyline->getPointAt(unsigned(i), p);
        polyline->getBulgeAt(unsigned(i), bulge);
        v[3 * size_t(i)] = p.x;
        v[3 * size_t(i) + 1] = p.y;
        v[3 * size_t(i) + 2] = bulge;
    }
    double x1, y1, x2, y2;
    linePoints(line, x1, y1, x2, y2);
    int stride = 3, xc = 1, yc = 2, bc = 3, count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kStem, code,
                    TQ_JM_LJNP(v.data(), &stride, &xc, &yc, &bc, &n, &x1, &y1, &x2, &y2, r.data(),
                               &count, &room)))
        return 0;
    if (code != 0) return 0;
    unpackPoints(r, count, c, points);
    return 1;
}

int TqMt3dGrade::tqutRemoveLoops(ZcGePolyline3d& polyline, int clockwise) {
    int n = polyline.numFitPoints();
    if (n < 2) return 0;
    int c = loopCapacity(n);
    std::vector<double> p(3 * size_t(c), 0.0);
    std::vector<int> list(size_t(c), 0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d q = polyline.fitPointAt(i);
        p[3 * size_t(i)] = q.x;
        p[3 * size_t(i) + 1] = q.y;
        p[3 * size_t(i) + 2] = q.z;
        list[size_t(i)] = i + 1;
    }
    int points = n, entries = n;
    if (polyline.isClosed()) {
        if (polyline.fitPointAt(0).isEqualTo(polyline.fitPointAt(n - 1))) {
            list[size_t(n) - 1] = 1;  // the repeated end point is not counted
            points = n - 1;
        } else {
            list[size_t(n)] = 1;
            entries = n + 1;
        }
    }
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, listRoom = c, code = 0, ignored = 0;
    double tol = kGradeTol;
    if (!TQ_GUARDED(kStem, code,
                    TQ_JJ_CRLI(p.data(), &stride, &xc, &yc, &zc, &points, &room, list.data(),
                               &entries, &listRoom, &tol)))
        return 0;
    if (code != 0) return 0;
    if (!TQ_GUARDED(kStem, ignored,
                    TQ_J_DLOO6(p.data(), &stride, &xc, &yc, &zc, &points, &room, list.data(),
                               &entries, &listRoom, &clockwise)))
        return 0;
    if (entries > c) entries = c;
    if (points > c) points = c;
    ZcGePoint3dArray kept;
    for (int k = 0; k < entries; ++k) {
        int e = list[size_t(k)];
        if (e < 1 || e > points) continue;  // never read past the points
        const double* r = &p[3 * size_t(e - 1)];
        kept.append(ZcGePoint3d(r[0], r[1], r[2]));
    }
    if (kept.length() >= 2) {
        polyline.set(kept);
        return 1;
    }
    polyline.set(ZcGePoint3dArray());
    return 0;
}

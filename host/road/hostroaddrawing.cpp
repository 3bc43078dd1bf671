#include "hostroaddrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Calls `visit` with every entity of model space open for read.
template <class Visit>
void forEachInModelSpace(ZcDbDatabase* db, Visit visit) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return;
    ZcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Zcad::eOk || !raw) return;
    std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
        visit(entity);
        entity->close();
    }
}

// A cut lying off the surface's edge by less than this (metres) runs along
// it: the surface's edge and a sample line at the same station come from
// the alignment along two paths of arithmetic, which leave them apart by
// far less, and a micrometre is nothing the earthworks could tell.
constexpr double kOnSurfaceEdge = 1e-6;

// A stretch of a cut that one triangle, or one side of a triangle, covers:
// from and to as fractions of the cut, with the surface's elevation at
// each end.
struct SurfaceCover {
    double from = 0, to = 0;
    double zFrom = 0, zTo = 0;
};

// The elevation of the triangle's plane over the point.
double trianglePlaneAt(const SurfaceTriangle& t, const ZcGePoint2d& p) {
    const double d = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
    const double u = ((t.b.x - p.x) * (t.c.y - p.y) - (t.c.x - p.x) * (t.b.y - p.y)) / d;
    const double v = ((t.c.x - p.x) * (t.a.y - p.y) - (t.a.x - p.x) * (t.c.y - p.y)) / d;
    return u * t.a.z + v * t.b.z + (1.0 - u - v) * t.c.z;
}

// Where the triangle covers the cut from `from` by `d` (clipped to 0..1);
// false when it covers none of it.
bool triangleCoverOfCut(const SurfaceTriangle& t, const ZcGePoint2d& from, const ZcGeVector2d& d,
                        SurfaceCover& cover) {
    double t0 = 0.0, t1 = 1.0;
    const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
    const double turn =
        (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y) > 0 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) {
        const ZcGePoint3d& p = *corners[k];
        const ZcGePoint3d& q = *corners[(k + 1) % 3];
        // The fractions f with inward . (from + f d - p) >= 0.
        const double ix = -(q.y - p.y) * turn, iy = (q.x - p.x) * turn;
        const double rate = ix * d.x + iy * d.y;
        const double at = ix * (from.x - p.x) + iy * (from.y - p.y);
        if (rate == 0.0) {
            if (at < 0.0) return false;
        } else if (rate > 0.0) {
            t0 = std::max(t0, -at / rate);
        } else {
            t1 = std::min(t1, -at / rate);
        }
        if (t0 > t1) return false;
    }
    cover.from = t0;
    cover.to = t1;
    cover.zFrom = trianglePlaneAt(t, from + d * t0);
    cover.zTo = trianglePlaneAt(t, from + d * t1);
    return true;
}

// Where the side from p to q runs along the cut, both its ends nearer it
// than kOnSurfaceEdge (clipped to 0..1, elevations along the side); false
// when it does not, or only at a point.
bool sideCoverOfCut(const ZcGePoint3d& p, const ZcGePoint3d& q, const ZcGePoint2d& from,
                    const ZcGeVector2d& d, double length, SurfaceCover& cover) {
    auto across = [&](const ZcGePoint3d& v) {
        return std::abs(d.x * (v.y - from.y) - d.y * (v.x - from.x)) / length;
    };
    if (across(p) > kOnSurfaceEdge || across(q) > kOnSurfaceEdge) return false;
    const double lengthSquared = length * length;
    double fp = (d.x * (p.x - from.x) + d.y * (p.y - from.y)) / lengthSquared;
    double fq = (d.x * (q.x - from.x) + d.y * (q.y - from.y)) / lengthSquared;
    double zp = p.z, zq = q.z;
    if (fp > fq) {
        std::swap(fp, fq);
        std::swap(zp, zq);
    }
    if (!(fq > fp)) return false;
    const double f0 = std::max(fp, 0.0), f1 = std::min(fq, 1.0);
    if (f0 >= f1) return false;
    cover.from = f0;
    cover.to = f1;
    cover.zFrom = zp + (zq - zp) * (f0 - fp) / (fq - fp);
    cover.zTo = zp + (zq - zp) * (f1 - fp) / (fq - fp);
    return true;
}

}  // namespace

bool sameName(const std::wstring& a, const std::wstring& b) {
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

bool wordIs(const std::wstring& word, std::initializer_list<const wchar_t*> names) {
    const std::wstring upper = wc::toUpper(word);
    for (const wchar_t* name : names)
        if (upper == name) return true;
    return false;
}

ZcDbObjectId findAlignment(ZcDbDatabase* db, const std::wstring& name) {
    ZcDbObjectId found;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const TqDbAlignment* a = TqDbAlignment::cast(e);
        if (found.isNull() && a && sameName(a->name().GetString(), name)) found = e->objectId();
    });
    return found;
}

std::vector<ZcDbObjectId> profilesOf(ZcDbDatabase* db, const ZcDbObjectId& alignment) {
    std::vector<ZcDbObjectId> found;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const TqDbProfile* p = TqDbProfile::cast(e);
        if (p && p->alignmentId() == alignment) found.push_back(e->objectId());
    });
    return found;
}

ZcDbObjectId findProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment,
                         const std::wstring& name) {
    for (const ZcDbObjectId& id : profilesOf(db, alignment)) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        if (p.openStatus() == Zcad::eOk && sameName(p->name().GetString(), name)) return id;
    }
    return ZcDbObjectId::kNull;
}

std::vector<ZcDbObjectId> entitiesOnLayer(ZcDbDatabase* db, const std::wstring& layer) {
    std::vector<ZcDbObjectId> ids;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        if (sameName(e->layer(), layer)) ids.push_back(e->objectId());
    });
    return ids;
}

ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

void eraseAll(const std::vector<ZcDbObjectId>& ids) {
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        ZcDbObjectPointer<ZcDbEntity> e(*it, ZcDb::kForWrite);
        if (e.openStatus() == Zcad::eOk) e->erase();
    }
}

GroundSurface::GroundSurface(ZcDbDatabase* db, const std::wstring& layer) {
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const ZcDb3dPolyline* pl = ZcDb3dPolyline::cast(e);
        if (!pl || !pl->isClosed() || !sameName(e->layer(), layer)) return;
        ZcGePoint3dArray points;
        pl->getShapePoints(points);
        if (points.length() != 3) return;
        SurfaceTriangle t{points[0], points[1], points[2]};
        t.west = std::min({t.a.x, t.b.x, t.c.x});
        t.east = std::max({t.a.x, t.b.x, t.c.x});
        t.south = std::min({t.a.y, t.b.y, t.c.y});
        t.north = std::max({t.a.y, t.b.y, t.c.y});
        // A triangle without area has no plane.
        const double area = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
        if (std::abs(area) > 1e-12) m_triangles.push_back(t);
    });
}

bool GroundSurface::elevationAt(const ZcGePoint2d& p, double& elevation) const {
    constexpr double kOnEdge = 1e-9;
    for (const SurfaceTriangle& t : m_triangles) {
        const double margin = 1e-6 * (1.0 + t.east - t.west + t.north - t.south);
        if (p.x < t.west - margin || p.x > t.east + margin || p.y < t.south - margin ||
            p.y > t.north + margin)
            continue;
        const double d = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
        const double u = ((t.b.x - p.x) * (t.c.y - p.y) - (t.c.x - p.x) * (t.b.y - p.y)) / d;
        const double v = ((t.c.x - p.x) * (t.a.y - p.y) - (t.a.x - p.x) * (t.c.y - p.y)) / d;
        const double w = 1.0 - u - v;
        if (u < -kOnEdge || v < -kOnEdge || w < -kOnEdge) continue;
        elevation = u * t.a.z + v * t.b.z + w * t.c.z;
        return true;
    }
    return false;
}

std::vector<double> GroundSurface::edgeCrossings(const ZcGePoint2d& from,
                                                 const ZcGePoint2d& to) const {
    std::vector<double> found;
    const double west = std::min(from.x, to.x), east = std::max(from.x, to.x);
    const double south = std::min(from.y, to.y), north = std::max(from.y, to.y);
    const double dx = to.x - from.x, dy = to.y - from.y;
    for (const SurfaceTriangle& t : m_triangles) {
        if (t.east < west || t.west > east || t.north < south || t.south > north) continue;
        const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
        for (int k = 0; k < 3; ++k) {
            const ZcGePoint3d& p = *corners[k];
            const ZcGePoint3d& q = *corners[(k + 1) % 3];
            const double ex = q.x - p.x, ey = q.y - p.y;
            const double denominator = dx * ey - dy * ex;
            if (std::abs(denominator) < 1e-15) continue;
            const double s = ((p.x - from.x) * ey - (p.y - from.y) * ex) / denominator;
            const double r = ((p.x - from.x) * dy - (p.y - from.y) * dx) / denominator;
            if (s > 1e-12 && s < 1.0 - 1e-12 && r >= -1e-12 && r <= 1.0 + 1e-12) found.push_back(s);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](double a, double b) { return std::abs(a - b) < 1e-9; }),
                found.end());
    return found;
}

std::vector<std::vector<SurfaceCutPoint>> GroundSurface::coveredPieces(
    const ZcGePoint2d& from, const ZcGePoint2d& to) const {
    std::vector<std::vector<SurfaceCutPoint>> pieces;
    const ZcGeVector2d d = to - from;
    const double length = d.length();
    if (!(length > 0)) return pieces;
    // What each triangle covers of the cut, and where a side of one runs
    // along it: a cut along the surface's edge, a hair outside, is covered
    // by the edge itself, corner to corner.
    std::vector<SurfaceCover> covers;
    const double west = std::min(from.x, to.x) - kOnSurfaceEdge;
    const double east = std::max(from.x, to.x) + kOnSurfaceEdge;
    const double south = std::min(from.y, to.y) - kOnSurfaceEdge;
    const double north = std::max(from.y, to.y) + kOnSurfaceEdge;
    for (const SurfaceTriangle& t : m_triangles) {
        if (t.east < west || t.west > east || t.north < south || t.south > north) continue;
        SurfaceCover cover;
        // A triangle flatter than the tolerance has no plane to speak of:
        // its sides still count.
        const double twice =
            std::abs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y));
        const double longest = std::max({std::hypot(t.b.x - t.a.x, t.b.y - t.a.y),
                                         std::hypot(t.c.x - t.b.x, t.c.y - t.b.y),
                                         std::hypot(t.a.x - t.c.x, t.a.y - t.c.y)});
        if (twice > kOnSurfaceEdge * longest && triangleCoverOfCut(t, from, d, cover))
            covers.push_back(cover);
        const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
        for (int k = 0; k < 3; ++k)
            if (sideCoverOfCut(*corners[k], *corners[(k + 1) % 3], from, d, length, cover))
                covers.push_back(cover);
    }
    std::sort(covers.begin(), covers.end(),
              [](const SurfaceCover& a, const SurfaceCover& b) { return a.from < b.from; });
    // Ends nearer than a micrometre are one point.
    const double same = kOnSurfaceEdge / length;
    for (std::size_t i = 0; i < covers.size();) {
        // The covers that overlap or touch one after another make a piece.
        double reach = covers[i].to;
        std::size_t j = i + 1;
        while (j < covers.size() && covers[j].from <= reach + same)
            reach = std::max(reach, covers[j++].to);
        std::vector<std::pair<double, double>> ends;
        for (std::size_t k = i; k < j; ++k) {
            ends.emplace_back(covers[k].from, covers[k].zFrom);
            ends.emplace_back(covers[k].to, covers[k].zTo);
        }
        std::sort(ends.begin(), ends.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SurfaceCutPoint> piece;
        for (const auto& [at, z] : ends) {
            if (!piece.empty() && at - piece.back().at <= same) continue;
            const ZcGePoint2d p = from + d * at;
            piece.push_back({at, ZcGePoint3d(p.x, p.y, z)});
        }
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
        i = j;
    }
    return pieces;
}

std::wstring fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // "-0.000" reads as a sign that is not there.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return wc::fromUtf8(s);
}

}  // namespace dozuv::road

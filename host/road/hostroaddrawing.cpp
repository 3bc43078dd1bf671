#include "hostroaddrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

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

std::wstring fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // "-0.000" reads as a sign that is not there.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return wc::fromUtf8(s);
}

}  // namespace dozuv::road

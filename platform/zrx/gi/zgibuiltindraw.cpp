#include "zrx/gi/zgibuiltindraw.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "internal/zgienclosingtraits.h"

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbray.h"
#include "zrx/db/zdbspline.h"
#include "zrx/db/zdbxline.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Curves without a primitive of their own (ellipses, splines, 2D and
// fitted 3D polylines) are drawn as polylines of this many points per parameter unit
// span, enough to look smooth in a picture.
constexpr int kCurveSamples = 96;

bool drawSampledCurve(const ZcDbCurve* curve, ZcGiWorldDraw* draw) {
    double start = 0.0, end = 0.0;
    if (curve->getStartParam(start) != Zcad::eOk || curve->getEndParam(end) != Zcad::eOk)
        return true;
    std::vector<ZcGePoint3d> points;
    points.reserve(kCurveSamples + 1);
    for (int i = 0; i <= kCurveSamples; ++i) {
        ZcGePoint3d p;
        if (curve->getPointAtParam(start + (end - start) * i / kCurveSamples, p) == Zcad::eOk)
            points.push_back(p);
    }
    if (points.size() >= 2)
        draw->geometry().polyline(static_cast<std::uint32_t>(points.size()), points.data());
    return true;
}

}  // namespace

bool zcgiIsBuiltinDrawn(const ZcDbEntity* e) {
    if (!e) return false;
    const ZcRxClass* c = e->isA();
    return c == ZcDbLine::desc() || c == ZcDbArc::desc() || c == ZcDbCircle::desc() ||
           c == ZcDbPolyline::desc() || c == ZcDbEllipse::desc() || c == ZcDbSpline::desc() ||
           c == ZcDb2dPolyline::desc() || c == ZcDb3dPolyline::desc() || c == ZcDbPoint::desc() ||
           c == ZcDbRay::desc() || c == ZcDbXline::desc() || c == ZcDbFace::desc();
}

namespace {

struct EnclosingTraits {
    ZcCmColor color;
    ZcDbObjectId layer;
    ZcDb::LineWeight lineWeight = ZcDb::kLnWtByLayer;
};

// The references being drawn around the current entity, innermost last.
thread_local std::vector<EnclosingTraits> tEnclosingTraits;

bool isLayerZero(const ZcDbObjectId& layer) {
    if (layer.isNull()) return true;
    ZcDbLayerTableRecord* record = nullptr;
    if (zcdbOpenObject(record, layer, ZcDb::kForRead) != Zcad::eOk) return false;
    const ZCHAR* name = nullptr;
    const bool zero = record->getName(name) == Zcad::eOk && name && std::wcscmp(name, L"0") == 0;
    record->close();
    return zero;
}

// An entity's traits inside the innermost reference: "by block" takes the
// reference's colour (its layer's colour when it is by layer) and line
// weight, the layer "0" the reference's layer.
EnclosingTraits resolvedTraits(const ZcDbEntity* e) {
    EnclosingTraits t{e->color(), e->layerId(), e->lineWeight()};
    if (tEnclosingTraits.empty()) return t;
    const EnclosingTraits& outer = tEnclosingTraits.back();
    if (isLayerZero(t.layer)) t.layer = outer.layer;
    if (t.color.isByBlock()) {
        t.color = outer.color;
        ZcDbLayerTableRecord* record = nullptr;
        if (t.color.isByLayer() &&
            zcdbOpenObject(record, outer.layer, ZcDb::kForRead) == Zcad::eOk) {
            t.color = record->color();
            record->close();
        }
    }
    if (t.lineWeight == ZcDb::kLnWtByBlock) t.lineWeight = outer.lineWeight;
    return t;
}

}  // namespace

ZcGiEnclosingTraitsScope::ZcGiEnclosingTraitsScope(const ZcDbEntity* reference) {
    tEnclosingTraits.push_back(reference ? resolvedTraits(reference) : EnclosingTraits{});
}

ZcGiEnclosingTraitsScope::~ZcGiEnclosingTraitsScope() {
    tEnclosingTraits.pop_back();
}

void zcgiSetTraitsFrom(const ZcDbEntity* e, ZcGiWorldDraw* draw) {
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const EnclosingTraits t = resolvedTraits(e);
    traits.setLayer(t.layer);
    if (t.color.isByColor())
        traits.setTrueColor(t.color);
    else
        traits.setColor(static_cast<std::uint16_t>(t.color.colorIndex()));
    traits.setLineType(e->linetypeId());
    traits.setLineTypeScale(e->linetypeScale());
    traits.setLineWeight(t.lineWeight);
}

bool zcgiDrawEntity(const ZcDbEntity* e, ZcGiWorldDraw* draw) {
    if (!e || !draw) return false;
    zcgiSetTraitsFrom(e, draw);
    if (!zcgiIsBuiltinDrawn(e)) return const_cast<ZcDbEntity*>(e)->worldDraw(draw);
    ZcGiWorldGeometry& g = draw->geometry();
    if (auto* line = ZcDbLine::cast(e)) {
        ZcGePoint3d pts[2] = {line->startPoint(), line->endPoint()};
        ZcGeVector3d normal = line->normal();
        g.polyline(2, pts, &normal);
    } else if (auto* arc = ZcDbArc::cast(e)) {
        // The arc's angles are measured from the X axis of its plane.
        ZcGeVector3d normal = arc->normal();
        ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(normal);
        ZcGeVector3d start =
            toWorld * ZcGeVector3d(std::cos(arc->startAngle()), std::sin(arc->startAngle()), 0.0);
        g.circularArc(arc->center(), arc->radius(), normal, start, arc->totalAngle());
    } else if (auto* circle = ZcDbCircle::cast(e)) {
        g.circle(circle->center(), circle->radius(), circle->normal());
    } else if (auto* pline = ZcDbPolyline::cast(e)) {
        g.pline(*pline);
    } else if (auto* point = ZcDbPoint::cast(e)) {
        ZcGePoint3d p = point->position();
        g.polypoint(1, &p);
    } else if (auto* ray = ZcDbRay::cast(e)) {
        g.ray(ray->basePoint(), ray->secondPoint());
    } else if (auto* xline = ZcDbXline::cast(e)) {
        g.xline(xline->basePoint(), xline->secondPoint());
    } else if (auto* face = ZcDbFace::cast(e)) {
        ZcGePoint3d pts[4];
        bool visible[4] = {true, true, true, true};
        for (int i = 0; i < 4; ++i) {
            face->getVertexAt(i, pts[i]);
            face->isEdgeVisibleAt(i, visible[i]);
        }
        // A triangle repeats its third corner: that edge has no length.
        bool allVisible = true;
        for (int i = 0; i < 4; ++i)
            allVisible = allVisible && (visible[i] || pts[i].isEqualTo(pts[(i + 1) % 4]));
        if (allVisible) {
            g.polygon(pts[2].isEqualTo(pts[3]) ? 3 : 4, pts);
        } else {
            // Only the visible edges show, as a face cut out of a larger
            // surface shows no line where it was cut.
            for (int i = 0; i < 4; ++i) {
                const ZcGePoint3d edge[2] = {pts[i], pts[(i + 1) % 4]};
                if (visible[i] && !edge[0].isEqualTo(edge[1])) g.polyline(2, edge);
            }
        }
    } else if (auto* pline3d = ZcDb3dPolyline::cast(e);
               pline3d && pline3d->polyType() == ZcDb::k3dSimplePoly) {
        // Straight segments: drawn through the vertices themselves, which
        // samples evenly spread over the parameter would cut at the corners.
        ZcGePoint3dArray pts;
        pline3d->getShapePoints(pts);
        if (pline3d->isClosed() && pts.length() > 2) pts.append(pts[0]);
        if (pts.length() >= 2)
            g.polyline(static_cast<std::uint32_t>(pts.length()), pts.asArrayPtr());
    } else if (auto* curve = ZcDbCurve::cast(e)) {
        return drawSampledCurve(curve, draw);
    }
    return true;
}

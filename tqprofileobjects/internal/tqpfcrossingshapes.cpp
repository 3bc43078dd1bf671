/*
 * Turns drawing entities into plain segments, arcs and parabolas, then intersects a given parabola
 * with them. Profile elements already give their geometry as station and elevation and are taken
 * as they are, while lines and arcs of the drawing pass through the view first, so that all shapes
 * end up in one coordinate system. The three lists carry the result from collect to crossings, and
 * collect has to run first: with empty lists crossings finds nothing.
 */
#include "tqpfcrossingshapes.h"

#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbline.h"

namespace {

// The arc through a host curve's start, the point at its middle parameter
// and its end.
template <class Arc>
ZcGeCircArc2d crossingArcOf(const Arc& arc, TqDbProfileView& view) {
    double s = 0.0;
    double e = 0.0;
    arc.getStartParam(s);
    arc.getEndParam(e);
    ZcGePoint3d a;
    ZcGePoint3d m;
    ZcGePoint3d b;
    arc.getPointAtParam(s, a);
    // The middle point settles which arc is meant, since countless arcs of either bulge and any
    // radius join the same two ends.
    arc.getPointAtParam((s + e) / 2.0, m);
    arc.getPointAtParam(e, b);
    return ZcGeCircArc2d(view.transToStEl(a, false), view.transToStEl(m, false),
                         view.transToStEl(b, false));
}

}  // namespace

// The first matching class decides and the rest are not tried. Shapes are added to what the lists
// already hold, so calls for several entities gather in one object, and a fresh object is needed
// to start over.
void TqPfCrossingShapes::collect(const ZcDbEntity* entity, TqDbProfileView& view) {
    auto toProfile = [&view](const ZcGePoint3d& p) { return view.transToStEl(p, false); };
    if (const auto* tangent = TqDbProfileEntityTangent::cast(entity)) {
        segments.emplace_back(tangent->startStationElevation(), tangent->endStationElevation());
    } else if (const auto* circular = TqDbProfileEntityCurveCircular::cast(entity)) {
        arcs.emplace_back(circular->startStationElevation(), circular->middlePoint(),
                          circular->endStationElevation());
    } else if (const auto* parabolic = TqDbProfileEntityCurveParabolic::cast(entity)) {
        parabolas.push_back(parabolic->parabola());
    } else if (const auto* asymmetric = TqDbProfileEntityCurveAsymmetric::cast(entity)) {
        parabolas.push_back(asymmetric->parabola1());
        parabolas.push_back(asymmetric->parabola2());
    } else if (const auto* line = ZcDbLine::cast(entity)) {
        segments.emplace_back(toProfile(line->startPoint()), toProfile(line->endPoint()));
    } else if (const auto* line = TqDbLine::cast(entity)) {
        ZcGePoint3d a;
        ZcGePoint3d b;
        line->getStartPoint(a);
        line->getEndPoint(b);
        segments.emplace_back(toProfile(a), toProfile(b));
    } else if (const auto* arc = ZcDbArc::cast(entity)) {
        arcs.push_back(crossingArcOf(*arc, view));
    } else if (const auto* arc = TqDbArc::cast(entity)) {
        arcs.push_back(crossingArcOf(*arc, view));
    }
}

// The results come grouped by segments, arcs and parabolas, not by station, and equal points are
// not merged; a caller that needs them ordered or unique has to see to it.
void TqPfCrossingShapes::crossings(const TqGeParabola& parabola, ZcDb::Intersect type,
                                   ZcGePoint2dArray& found) const {
    ZcGePoint2dArray points;
    for (const ZcGeLineSeg2d& segment : segments) {
        parabola.intersectWith(segment, points, type);
        found.append(points);
    }
    for (const ZcGeCircArc2d& arc : arcs) {
        parabola.intersectWith(arc, points, type);
        found.append(points);
    }
    for (const TqGeParabola& other : parabolas) {
        points.removeAll();
        parabola.intersectWith(other, points, type);
        found.append(points);
    }
}

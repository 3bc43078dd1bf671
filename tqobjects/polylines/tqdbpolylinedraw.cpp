// Drawing of the element polyline: each element in the colour of its kind
// with the construction geometry of floating and free elements, and a
// direction arrow per element when the polyline asks for one.
#include <memory>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbspline.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Colour indexes handed to the draw traits and to the host spline. Construction geometry has its
// own index, so that the defining lines and arcs stay apart from the elements drawn over them.
// Spline and arrow share index 4 but are separate names, so one can change without the other.
enum Colour : std::uint16_t {
    kConstruction = 8,
    kTangentColour = 10,
    kCurveColour = 5,
    kSplineColour = 4,
    kArrowColour = 4
};

void line(ZcGiWorldDraw* mode, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const ZcGePoint3d pts[2] = {a, b};
    mode->geometry().polyline(2, pts);
}

// When no circle passes through the three points, as with (0,0), (1,0), (2,0), the chord from a to
// b is drawn and m plays no part. The centre and radius are computed for this test and then
// dropped, because circularArc takes the points themselves.
void arc3(ZcGiWorldDraw* mode, const ZcGePoint3d& a, const ZcGePoint3d& m, const ZcGePoint3d& b) {
    ZcGePoint3d c;
    double r = 0.0;
    if (tqplan::circleThrough(a, m, b, c, r))
        mode->geometry().circularArc(a, m, b);
    else
        line(mode, a, b);
}

}  // namespace

// The result is true even without a draw context: it tells the graphics system that no further,
// viewport-dependent drawing is needed.
bool TqDbPolyline::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    drawElements(mode);
    return true;
}

void TqDbPolyline::drawElements(ZcGiWorldDraw* mode) const {
    ZcGiSubEntityTraits& traits = mode->subEntityTraits();
    for (const TqRsPolyEntity* e : m_elements) {
        if (e->type() == TqRsPolyEntity::kTangent) {
            auto* t = static_cast<const TqRsPolyEntityTangent*>(e);
            traits.setLineType(linetypeId());
            // The construction line joins the defining points, while the element runs between its
            // trimmed ends. It goes first so that the coloured part is drawn over it where the two
            // coincide.
            if (t->lineConstraint() != TqRsPolyEntityTangent::kFloatingLength) {
                traits.setColor(kConstruction);
                line(mode, t->passThroughPoint1(), t->passThroughPoint3());
            }
            traits.setColor(kTangentColour);
            line(mode, t->startPoint(), t->endPoint());
        } else if (e->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
            traits.setLineType(linetypeId());
            const auto& g = c->geometrySet();
            if (c->isCircle()) {
                // An untouched circle is the element itself. Once it has been modified, the full
                // circle serves as construction geometry and just the arc through the first three
                // geometry points counts as the element.
                traits.setColor(c->isModified() ? kConstruction : kCurveColour);
                mode->geometry().circle(c->center(), c->radius(), ZcGeVector3d::kZAxis);
                if (c->isModified()) {
                    traits.setColor(kCurveColour);
                    arc3(mode, g.pt[0], g.pt[1], g.pt[2]);
                }
            } else if (c->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
                // No construction arc is drawn for this kind; the other arcs show the arc through
                // their pass-through points first and the trimmed arc over it.
                traits.setColor(kCurveColour);
                arc3(mode, c->startPoint(), g.pt[1], c->endPoint());
            } else {
                traits.setColor(kConstruction);
                arc3(mode, c->passThroughPoint1(), c->passThroughPoint2(), c->passThroughPoint3());
                traits.setColor(kCurveColour);
                arc3(mode, c->startPoint(), g.pt[1], c->endPoint());
            }
        } else if (e->type() == TqRsPolyEntity::kSpline) {
            ZcDbSpline spline;
            // The general properties must be copied before colour, linetype and layer are set, or
            // the copy would overwrite them.
            spline.setPropertiesFrom(this);
            static_cast<const TqRsPolyEntitySpline*>(e)->fillHostSpline(spline);
            spline.setColorIndex(kSplineColour);
            spline.setLinetype(traits.lineTypeId());
            spline.setLayer(layerId());
            mode->geometry().draw(&spline);
        }
        // drawArrow casts whatever is not a tangent to a curve, so splines have to be kept out
        // here.
        if (m_showDirection && e->type() != TqRsPolyEntity::kSpline) drawArrow(mode, e);
    }
}

// Places a triangle at the middle of the element, 4.25 % of the length to either side and 1.2 % to
// each side of the axis. With a length of 100 the base lies at 45.75, the tip at 54.25, and the
// base is 2.4 wide.
void TqDbPolyline::drawArrow(ZcGiWorldDraw* mode, const TqRsPolyEntity* e) const {
    ZcGePoint3d tip, base;
    double len = 0.0;
    if (e->type() == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d s = e->startPoint(), f = e->endPoint();
        len = s.distanceTo(f);
        if (len <= 0.0) return;
        const ZcGeVector3d u = (f - s) / len;
        tip = s + u * (len / 2 + 0.0425 * len);
        base = s + u * (len / 2 - 0.0425 * len);
    } else {
        auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
        std::unique_ptr<ZcDbCurve> host;
        // A whole circle is measured around its circumference; a modified one has ends, so it is
        // measured as the arc between them.
        if (c->isCircle() && !c->isModified()) {
            host = std::make_unique<ZcDbCircle>(c->center(), tqutGetUcsNormal(), c->radius());
        } else {
            auto arc = std::make_unique<ZcDbArc>();
            getDbArc(*arc, c->startPoint(), c->geometrySet().pt[1], c->endPoint());
            host = std::move(arc);
        }
        double endParam = 0.0;
        // len is filled by getDistAtParam inside this condition and used again for the arrow's
        // width. A zero length stops here, since tip and base would coincide and give no
        // direction.
        if (host->getEndParam(endParam) != Zcad::eOk ||
            host->getDistAtParam(endParam, len) != Zcad::eOk || len <= 0.0)
            return;
        ZcGePoint3d a, b;
        if (host->getPointAtDist(len / 2 + 0.0425 * len, a) != Zcad::eOk ||
            host->getPointAtDist(len / 2 - 0.0425 * len, b) != Zcad::eOk)
            return;
        // Distances run along the host from its own start, whichever way the element travels, so a
        // clockwise curve swaps the two points to turn the arrow round.
        tip = c->isClockWise() ? b : a;
        base = c->isClockWise() ? a : b;
    }
    const ZcGeVector3d along = tqplan::unit(tip - base);
    const ZcGeVector3d half = along.perpVector() * (0.012 * len);
    mode->subEntityTraits().setColor(kArrowColour);
    line(mode, base + half, tip);
    line(mode, tip, base - half);
    line(mode, base - half, base + half);
}

// The casing's drawing in plan and in 3D, its three grips and their moves.
#include <cmath>
#include <numbers>

#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A zero vector comes back as it is instead of being divided by zero, so a stub made from two
// coinciding corners shrinks to nothing.
ZcGeVector2d caseDrawUnit(const ZcGeVector2d& v) {
    const double length = v.length();
    return length > 0 ? v / length : v;
}

// Turns counter-clockwise for a positive angle in radians: (0, 2) turned by π/4 becomes about
// (-1.41, 1.41). The length is kept, so callers scale the result themselves.
ZcGeVector2d caseDrawTurn(const ZcGeVector2d& v, double angle) {
    return ZcGeVector2d(v.x * std::cos(angle) - v.y * std::sin(angle),
                        v.x * std::sin(angle) + v.y * std::cos(angle));
}

struct CaseDrawVertex {
    ZcGePoint2d point;
    double bulge;
};

// Vertices are numbered from 0, so the polyline must come in empty for them to stand in the order
// given. Each bulge bends the side that starts at its vertex; the last one counts only once the
// polyline is closed.
void caseDrawFill(ZcDbPolyline& polyline, std::initializer_list<CaseDrawVertex> vertices) {
    unsigned i = 0;
    for (const CaseDrawVertex& v : vertices) polyline.addVertexAt(i++, v.point, v.bulge);
}

// The span's distance from the network's start, and the span's index; false
// without an owner in a network.
bool caseSpanStart(const TqDbCase& casing, const TqDbNet*& net, int& span, double& start) {
    net = casing.ownerNet();
    if (!net) return false;
    // The span index doubles as a curve parameter: parameter 2 is the vertex where span 2 starts,
    // so the distance there is the span's own start. A negative index is refused before the curve
    // is asked.
    span = net->segmentIndex(casing.ownerSegment());
    return span >= 0 && net->getDistAtParam(span, start) == Zcad::eOk;
}

// The network's point at a distance from its start with the network's
// elevation at its parameter (0 when not found).
ZcGePoint3d caseNetPointAtDist(const TqDbNet& net, double dist) {
    ZcGePoint3d point(0.0, 0.0, 0.0);
    if (net.getPointAtDist(dist, point) != Zcad::eOk) return ZcGePoint3d(0.0, 0.0, 0.0);
    double param = 0.0, z = 0.0;
    if (net.getParamAtDist(dist, param) != Zcad::eOk || !net.getZInParam(param, z)) z = 0.0;
    return ZcGePoint3d(point.x, point.y, z);
}

}  // namespace

// Corners 0 and 1 bound one long side, corners 2 and 3 the other, run backwards, which is why the
// second side takes the bulge with its sign changed. Type 0 joins the four into a closed outline,
// type 3 leaves the ends open and the remaining types add stubs. The answer is true also when
// there is nothing to draw on or no network.
bool TqDbCase::draw2d(ZcGiWorldDraw* draw) const {
    const TqDbNet* net = ownerNet();
    if (!net || !draw) return true;
    ZcGePoint2d c[4];
    getCorners(c);
    const double b = m_bulge;
    const std::uint16_t color = net->colorIndex();
    ZcDbPolyline main, aux;
    main.setColorIndex(color);
    main.setLayer(draw->subEntityTraits().layerId());
    draw->subEntityTraits().setColor(color);
    aux.setColorIndex(color);
    const int type = net->typeCase();
    if (type == 0) {
        caseDrawFill(main, {{c[0], b}, {c[1], 0.0}, {c[2], -b}, {c[3], 0.0}});
        main.setClosed(true);
        draw->geometry().draw(&main);
        return true;
    }
    if (type == 3) {
        caseDrawFill(aux, {{c[0], b}, {c[1], 0.0}});
        caseDrawFill(main, {{c[2], -b}, {c[3], 0.0}});
    } else {
        // End stubs of the casing's own half-width, continuing the end lines
        // outward: turned 45° away from the body for type 1, square for the
        // others; an arc reverses the turn.
        const double stub = net->getDrawCaseWidth() * tqobGetOutputScale(net->database());
        const double s = std::fabs(b) > 0 ? -1.0 : 1.0;
        const double turn = type == 1 ? s * std::numbers::pi / 4 : 0.0;
        // With corners (0, 1), (10, 1), (10, -1), (0, -1) and type 1 on a straight casing, v1 is
        // (-0.71, 0.71) and v2 is (0.71, 0.71), each times the stub length: the opposite signs of
        // the turn make both lean away from the body.
        const ZcGeVector2d v1 = caseDrawUnit(caseDrawTurn(c[0] - c[3], turn)) * stub;
        const ZcGeVector2d v2 = caseDrawUnit(caseDrawTurn(c[1] - c[2], -turn)) * stub;
        ZcGeVector2d v3 = caseDrawUnit(caseDrawTurn(c[2] - c[1], turn)) * stub;
        const ZcGeVector2d v4 = caseDrawUnit(caseDrawTurn(c[3] - c[0], -turn)) * stub;
        if (type != 1 && type != 2) v3 = v2;
        caseDrawFill(aux, {{c[0] + v1, 0.0}, {c[0], b}, {c[1], 0.0}, {c[1] + v2, 0.0}});
        caseDrawFill(main, {{c[2] + v3, 0.0}, {c[2], -b}, {c[3], 0.0}, {c[3] + v4, 0.0}});
    }
    draw->geometry().draw(&aux);
    draw->geometry().draw(&main);
    return true;
}

bool TqDbCase::draw3d(ZcGiWorldDraw* draw) const {
    const TqDbNet* net = ownerNet();
    if (!net || !draw || !m_owner) return true;
    const double diameter = m_owner->pipeDiam();
    // A pipe without a diameter has no size to sleeve and no axis height.
    if (!(diameter > 0.0) || diameter <= TqNt::kNoValue) return true;
    const int span = net->segmentIndex(m_owner);
    ZcGePoint3d a, b;
    double bulge = 0.0;
    if (!net->getSegment(span, a, b, bulge)) return true;
    // The axis runs between the pipe's ends, where the nodes' outlines let
    // the pipe out.
    const ZcGePoint2d from(a.x, a.y), to(b.x, b.y);
    ZcGePoint2dArray crossings;
    // The untrimmed ends stay in from and to, so moving a here does not change the line that the
    // end node is crossed with below.
    if (TqDbVertex* node = net->vertex(span);
        node && node->getIntersectPoint(from, to, bulge, crossings) && !crossings.isEmpty())
        a = ZcGePoint3d(crossings.last().x, crossings.last().y, 0.0);
    // Emptied so that a crossing with the start node cannot be taken for one with the end node.
    crossings.removeAll();
    if (TqDbVertex* node = net->vertex(span + 1);
        node && node->getIntersectPoint(from, to, bulge, crossings) && !crossings.isEmpty())
        b = ZcGePoint3d(crossings.first().x, crossings.first().y, 0.0);
    for (ZcGePoint3d* end : {&a, &b}) {
        double param = 0.0, z = 0.0;
        if (net->getParamAtPoint(ZcGePoint3d(end->x, end->y, 0.0), param) != Zcad::eOk ||
            !net->getZInParam(param, z))
            z = 0.0;
        // Half a diameter lifts the network's elevation to the pipe's axis: elevation 2.0 and
        // diameter 0.3 give 2.15.
        end->z = z + diameter * 0.5;
    }
    if (a.isEqualTo(b)) return true;
    const ZcGeLineSeg3d axis(a, b);
    // The closest point on a segment never lies beyond its ends, so a casing reaching into a node
    // is cut at the pipe's end. When both casing ends fall beyond the same pipe end, p and q
    // coincide and nothing is drawn.
    const ZcGePoint3d p = axis.closestPointTo(startPoint());
    const ZcGePoint3d q = axis.closestPointTo(endPoint());
    const double length = p.distanceTo(q);
    if (length <= 0.0) return true;
    // The sleeve is half as wide again as the pipe: diameter 0.2 at scale 1 gives radius 0.15.
    const double radius = 1.5 * diameter * tqobGetOutputScale(net->database()) * 0.5;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(net->colorIndex());
    // The thickness extrudes the circle along its normal, from p to q, into a tube. It goes back
    // to 0 afterwards so that whatever is drawn next with these traits stays flat.
    traits.setThickness(length);
    draw->geometry().circle(p, radius, (q - p).normal());
    traits.setThickness(0.0);
    return true;
}

// Appends start, end and middle in the order that moveGripPoint decodes, so a change of order must
// be made in both. The other arrays may be null; those given grow in step with the points. Without
// a place in a network the middle stays at the origin.
int TqDbCase::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* types,
                            ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                            ZcArray<int>* ids) const {
    const ZcGePoint3d s = startPoint(), e = endPoint();
    const TqDbNet* net = nullptr;
    int span = -1;
    double spanStart = 0.0;
    ZcGePoint3d m(0.0, 0.0, 0.0);
    // The stored distances count from the span's start: in a span starting at 100, a casing from 2
    // to 6 has its middle at 104.
    if (caseSpanStart(*this, net, span, spanStart))
        m = caseNetPointAtDist(*net, spanStart + (m_startDist + m_endDist) / 2);
    const ZcGeVector2d outward(s.x - m.x, s.y - m.y);
    const struct {
        ZcGePoint3d point;
        int type;
        ZcGeVector2d direction;
        int kind;
    } grips[3] = {{s, 4, outward, 3}, {e, 4, -outward, 3}, {m, 2, outward, 4}};
    for (const auto& grip : grips) {
        points.append(grip.point);
        if (types) types->append(grip.type);
        if (directions) directions->append(grip.direction);
        if (kinds) kinds->append(grip.kind);
        if (ids) ids->append(static_cast<int>(m_id));
    }
    return 1;
}

int TqDbCase::moveGripPoint(int index, const ZcGeVector3d& offset) {
    if (!m_owner) return 0;
    if (index < 0) return 1;
    // The remainder picks the grip, so index 4 moves the end just as index 1 does.
    switch (index % 3) {
        case 0: {
            const ZcGePoint3d s = startPoint();
            m_startDist += getDistForPnt(s, s + offset);
            if (m_startDist < 0) m_startDist = 0.0;
            break;
        }
        case 1: {
            const ZcGePoint3d e = endPoint();
            m_endDist += getDistForPnt(e, e + offset);
            if (m_endDist < 0) m_endDist = 0.0;
            break;
        }
        default: {
            const TqDbNet* net = nullptr;
            int span = -1;
            double spanStart = 0.0;
            if (!caseSpanStart(*this, net, span, spanStart)) break;
            ZcGePoint3d m;
            if (net->getPointAtDist(spanStart + (m_startDist + m_endDist) / 2, m) != Zcad::eOk)
                break;
            const double d = getDistForPnt(m, m + offset);
            // Both ends must stay inside the span: an end on the next vertex
            // already belongs to the next span.
            double atStart = 0.0, atEnd = 0.0;
            if (net->getParamAtDist(spanStart + m_startDist + d, atStart) != Zcad::eOk ||
                net->getParamAtDist(spanStart + m_endDist + d, atEnd) != Zcad::eOk ||
                static_cast<int>(std::trunc(atStart)) != span ||
                static_cast<int>(std::trunc(atEnd)) != span)
                break;
            // Both distances change together or not at all, so a refused move keeps the casing's
            // place and length. On span 2 a parameter of 2.9 passes and 3.0 is refused; the answer
            // is 1 either way.
            m_startDist += d;
            m_endDist += d;
            break;
        }
    }
    return 1;
}

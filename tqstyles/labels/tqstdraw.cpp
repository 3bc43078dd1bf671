/*
 * Draws polylines, blocks, hatches, arrowheads and framed or masked boxes into a drawing context.
 * A recording context gets polylines and blocks whole; for other contexts they are exploded, and
 * the parts go out through drawOwn. Colour, linetype and weight therefore have to be set on the
 * context before the call. Exploded parts belong to this code and are deleted once drawn.
 */
#include "tqstyles/tqstdraw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "../internal/tqstdrawtraits.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbattribute.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectiterator.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace tqstyles {

// Compares the exact class, so a context derived from TqGiWorldDraw does not count as recording. A
// null class descriptor answers false.
bool isRecordingContext(ZcGiWorldDraw* draw) {
    return draw && TqGiWorldDraw::desc() && draw->isA() == TqGiWorldDraw::desc();
}

// A part that is not built in goes through its own worldDraw. A built-in one has its properties
// overwritten, so it must be an entity the caller may alter, such as one from explode.
void drawOwn(ZcGiWorldDraw* draw, ZcDbEntity* part) {
    SavedTraits saved(draw);
    if (!zcgiIsBuiltinDrawn(part)) {
        part->worldDraw(draw);
        return;
    }
    // The host's drawing of a built-in entity sets the traits from the
    // entity, so the part carries the current ones.
    const ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    part->setColor(traits.trueColor(), true);
    part->setLinetype(traits.lineTypeId(), true);
    part->setLineWeight(traits.lineWeight(), true);
    if (!traits.layerId().isNull()) part->setLayer(traits.layerId(), true);
    zcgiDrawEntity(part, draw);
}

// Fills the outline with one colour. The wipeout flag matters only in a recording context;
// elsewhere a filled polygon is drawn either way.
void drawMask(ZcGiWorldDraw* draw, const ZcGePoint3dArray& outline, const ZcCmColor& color,
              bool wipeout) {
    SavedTraits saved(draw);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kZcGiFillAlways);
    traits.setTrueColor(color);
    if (wipeout && isRecordingContext(draw)) {
        // A wipeout needs an area, hence three points or more; with fewer, nothing is drawn, as
        // this branch does not fall back to the polygon.
        if (outline.length() > 2) {
            ZcGePoint2dArray points;
            for (const ZcGePoint3d& p : outline) points.append(ZcGePoint2d(p.x, p.y));
            if (ZcDbWipeout* mask = tqobCreateWipeout(points)) {
                draw->geometry().draw(mask);
                delete mask;
            }
        }
        return;
    }
    if (!outline.isEmpty())
        draw->geometry().polygon(static_cast<std::uint32_t>(outline.length()),
                                 outline.asArrayPtr());
}

// The look is set on the context and not on the polyline, because drawOwn, which tqstDrawPolyline
// uses for the exploded parts, takes it from there.
void drawBorder(ZcGiWorldDraw* draw, ZcDbPolyline& border, const ZcCmColor& color,
                const ZcDbObjectId& linetype, int lineweight) {
    SavedTraits saved(draw);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setTrueColor(color);
    traits.setLineType(linetype);
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(lineweight));
    tqstDrawPolyline(draw, &border);
}

}  // namespace tqstyles

namespace {

using tqstyles::drawOwn;
using tqstyles::isRecordingContext;
using tqstyles::SavedTraits;

constexpr double kDrawPi = std::numbers::pi;

void deleteParts(ZcDbVoidPtrArray& parts) {
    for (void* p : parts) delete static_cast<ZcDbEntity*>(p);
    parts.removeAll();
}

// The outline of a polyline loop: the vertices, with each bulged segment
// sampled along its arc at the context's deviation for circles.
ZcGePoint3dArray loopOutline(ZcGiWorldDraw* draw, const ZcGePoint2dArray& vertices,
                             const ZcGeDoubleArray& bulges) {
    ZcGePoint3dArray outline;
    if (vertices.length() < 2) return outline;
    const double deviation = draw->deviation(kZcGiMaxDevForCircle, ZcGePoint3d::kOrigin);
    outline.append(ZcGePoint3d(vertices[0].x, vertices[0].y, 0.0));
    for (int j = 0; j + 1 < vertices.length(); ++j) {
        const ZcGePoint3d a(vertices[j].x, vertices[j].y, 0.0);
        const ZcGePoint3d b(vertices[j + 1].x, vertices[j + 1].y, 0.0);
        // A missing bulge counts as straight, so the bulge list may be shorter than the vertex
        // list.
        const double bulge = j < bulges.length() ? bulges[j] : 0.0;
        ZcGeCircArc3d arc;
        if (bulge != 0.0 && tqutGetArcByBulge(arc, ZcGeLineSeg3d(a, b), bulge)) {
            ZcGeInterval interval;
            arc.getInterval(interval);
            ZcGePoint3dArray samples;
            ZcGeDoubleArray params;
            // However coarse the context's deviation, a small loop still
            // looks round: its sag stays under half a percent of its radius.
            arc.getSamplePoints(interval.lowerBound(), interval.upperBound(),
                                std::min(deviation, arc.radius() * 0.005), samples, params);
            // Starts at 1 because the arc's first sample is the vertex already in the outline.
            for (int k = 1; k < samples.length(); ++k) outline.append(samples[k]);
        } else {
            outline.append(b);
        }
    }
    return outline;
}

// The arrow's frame: x along the angle, y turned +90° from it, about P.
struct Frame {
    ZcGePoint3d origin;
    ZcGeVector3d x, y;
    // With an angle of 90°, x is (0, 1) and y is (-1, 0), so at(2, 1) lies at the origin plus (-1,
    // 2).
    Frame(const ZcGePoint3d& p, double angle)
        : origin(p),
          x(std::cos(angle), std::sin(angle), 0.0),
          y(-std::sin(angle), std::cos(angle), 0.0) {}
    ZcGePoint3d at(double a, double b) const { return origin + x * a + y * b; }
    ZcGePoint2d at2d(double a, double b) const {
        const ZcGePoint3d p = at(a, b);
        return ZcGePoint2d(p.x, p.y);
    }
};

// Arrow lines and hatches take the colour index and linetype of the
// current traits and go through the geometry's drawable primitive.
void drawArrowEntity(ZcGiWorldDraw* draw, ZcDbEntity* entity) {
    const ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    entity->setColorIndex(traits.color(), true);
    entity->setLinetype(traits.lineTypeId(), true);
    draw->geometry().draw(entity);
}

void arrowLine(ZcGiWorldDraw* draw, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    ZcDbLine line(a, b);
    drawArrowEntity(draw, &line);
}

// Fills one loop. The two lists run in parallel, each bulge shaping the segment that leaves its
// vertex, and the pattern and loop must be in place before evaluateHatch computes the fill from
// them.
void arrowSolid(ZcGiWorldDraw* draw, const ZcGePoint2dArray& vertices,
                const ZcGeDoubleArray& bulges) {
    ZcDbHatch hatch;
    hatch.setNormal(ZcGeVector3d::kZAxis);
    hatch.setElevation(0.0);
    hatch.setAssociative(true);
    hatch.setPattern(ZcDbHatch::kPreDefined, L"SOLID");
    hatch.appendLoop(2, vertices, bulges);
    hatch.evaluateHatch();
    drawArrowEntity(draw, &hatch);
}

void arrowPolygon(ZcGiWorldDraw* draw, const Frame& f, std::initializer_list<ZcGePoint2d> corners) {
    ZcGePoint2dArray vertices;
    ZcGeDoubleArray bulges;
    for (const ZcGePoint2d& c : corners) {
        vertices.append(f.at2d(c.x, c.y));
        bulges.append(0.0);
    }
    arrowSolid(draw, vertices, bulges);
}

// A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half turn (tan 45°). Two
// such arcs over the horizontal diameter make the full circle, which needs no angle.
void arrowDisc(ZcGiWorldDraw* draw, const ZcGePoint3d& p, double diameter) {
    ZcGePoint2dArray vertices;
    ZcGeDoubleArray bulges;
    vertices.append(ZcGePoint2d(p.x - diameter / 2, p.y));
    vertices.append(ZcGePoint2d(p.x + diameter / 2, p.y));
    bulges.append(1.0);
    bulges.append(1.0);
    arrowSolid(draw, vertices, bulges);
}

void arrowOutline(ZcGiWorldDraw* draw, const Frame& f, std::initializer_list<ZcGePoint2d> corners) {
    const std::vector<ZcGePoint2d> c(corners);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const ZcGePoint2d& a = c[i];
        const ZcGePoint2d& b = c[(i + 1) % c.size()];
        arrowLine(draw, f.at(a.x, a.y), f.at(b.x, b.y));
    }
}

void arrowCircle(ZcGiWorldDraw* draw, const ZcGePoint3d& p, double radius) {
    draw->geometry().circle(p, radius, ZcGeVector3d::kZAxis);
}

// Two arcs of 66° on chords of c/2 from P, at f·45° and opposite.
void arrowArcs(ZcGiWorldDraw* draw, const ZcGePoint3d& p, double c, double f, double angle) {
    // The stored constants of this arrow are single precision.
    const float w = 2.0f * std::sqrt(2.0f);
    const float degrees33 = 33.0f * static_cast<float>(kDrawPi) / 180.0f;
    // The arc's height over its chord. A chord of c/2 with a half angle of 33° has the radius c /
    // (4 sin 33°), and that times (1 - cos 33°) is this value: about 0.074 for c = 1.
    const double s = c * (1.0f - std::cos(degrees33)) / (4.0f * std::sin(degrees33));
    const ZcGeVector3d toA(c / w, f * c / w, 0.0);
    const ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, p);
    for (const ZcGeVector3d& chord : {toA, -toA}) {
        const ZcGePoint3d end = p + chord;
        const ZcGeVector3d unit = chord.normal();
        // The normal is taken from each chord's own direction, so the two arcs curve opposite ways
        // and form an S through P. Changing sides with f makes the two forms mirror images.
        const ZcGeVector3d side =
            f > 0 ? ZcGeVector3d(-unit.y, unit.x, 0.0) : ZcGeVector3d(unit.y, -unit.x, 0.0);
        const ZcGePoint3d middle = p + chord / 2.0 + side * s;
        draw->geometry().circularArc(p, turn * middle, turn * end);
    }
}

}  // namespace

// A recording context keeps the polyline whole. Elsewhere it is exploded, so that its segments
// follow the context's traits and not the polyline's own.
void tqstDrawPolyline(ZcGiWorldDraw* pDraw, ZcDbPolyline* pPolyline) {
    if (!pDraw || !pPolyline) return;
    if (isRecordingContext(pDraw)) {
        pDraw->geometry().pline(*pPolyline, 0, 0);
        return;
    }
    ZcDbVoidPtrArray parts;
    pPolyline->explode(parts);
    for (void* p : parts) drawOwn(pDraw, static_cast<ZcDbEntity*>(p));
    deleteParts(parts);
}

// The attribute switch is read only outside a recording context, where the attributes are drawn
// separately; a recording context gets a clone of the whole reference.
void tqstDrawBlock(ZcGiWorldDraw* pDraw, ZcDbBlockReference* pBlock, bool bDrawAttributes) {
    if (!pDraw || !pBlock) return;
    if (isRecordingContext(pDraw)) {
        ZcDbEntity* clone = ZcDbEntity::cast(pBlock->clone());
        if (!clone) return;
        pDraw->geometry().draw(clone);
        delete clone;
        return;
    }
    // Known by name: the attribute definition is the host's class, found
    // only once the host has it.
    ZcRxClass* definition = zcrxFindZcRxClass(L"AcDbAttributeDefinition");
    ZcDbVoidPtrArray parts;
    pBlock->explode(parts);
    for (void* p : parts) {
        auto* part = static_cast<ZcDbEntity*>(p);
        // A definition is only the pattern for attributes, and drawing it would show its tag in
        // the block. While the class is not found, nothing is filtered here.
        if (definition && part->isKindOf(definition)) continue;
        if (part->visibility() != ZcDb::kVisible) continue;
        if (auto* polyline = ZcDbPolyline::cast(part))
            tqstDrawPolyline(pDraw, polyline);
        else
            drawOwn(pDraw, part);
    }
    deleteParts(parts);
    if (!bDrawAttributes) return;
    std::unique_ptr<ZcDbObjectIterator> attributes(pBlock->attributeIterator());
    for (attributes->start(); !attributes->done(); attributes->step()) {
        // An attribute that cannot be opened is passed over. It is open for reading only, so it is
        // drawn through worldDraw; drawOwn could write properties into it.
        ZcDbObjectPointer<ZcDbAttribute> attribute(attributes->objectId(), ZcDb::kForRead);
        if (attribute.openStatus() != Zcad::eOk) continue;
        SavedTraits saved(pDraw);
        attribute->worldDraw(pDraw);
    }
}

// Draws a solid hatch as filled polygons, loop by loop, and other patterns as their exploded
// parts. When explode gives nothing, the hatch itself is altered and then restored, so the caller
// must pass one that can be written to.
void tqstDrawHatch(ZcGiWorldDraw* pDraw, ZcDbHatch* pHatch) {
    if (!pDraw || !pHatch) return;
    const CString pattern = pHatch->patternName();
    if (pattern.CompareNoCase(L"SOLID") != 0) {
        ZcDbVoidPtrArray parts;
        // A successful explode without parts is treated like a failed one; otherwise the hatch
        // would not appear at all.
        if (pHatch->explode(parts) != Zcad::eOk || parts.isEmpty()) {
            // A pattern the host cannot break up is drawn whole, carrying the
            // current traits as its lines would (drawing an entity takes its
            // own); the caller's hatch gets its own back afterwards.
            deleteParts(parts);
            SavedTraits saved(pDraw);
            const ZcGiSubEntityTraits& traits = pDraw->subEntityTraits();
            const ZcCmColor color = pHatch->color();
            const ZcDbObjectId layer = pHatch->layerId(), linetype = pHatch->linetypeId();
            const ZcDb::LineWeight weight = pHatch->lineWeight();
            pHatch->setColor(traits.trueColor(), true);
            pHatch->setLinetype(traits.lineTypeId(), true);
            pHatch->setLineWeight(traits.lineWeight(), true);
            if (!traits.layerId().isNull()) pHatch->setLayer(traits.layerId(), true);
            pDraw->geometry().draw(pHatch);
            pHatch->setColor(color, true);
            pHatch->setLinetype(linetype, true);
            pHatch->setLineWeight(weight, true);
            pHatch->setLayer(layer, true);
            return;
        }
        for (void* p : parts) drawOwn(pDraw, static_cast<ZcDbEntity*>(p));
        deleteParts(parts);
        return;
    }
    SavedTraits saved(pDraw);
    for (int i = 0; i < pHatch->numLoops(); ++i) {
        std::int32_t type = 0;
        ZcGePoint2dArray vertices;
        ZcGeDoubleArray bulges;
        if (pHatch->getLoopAt(i, type, vertices, bulges) != Zcad::eOk) continue;
        const ZcGePoint3dArray outline = loopOutline(pDraw, vertices, bulges);
        if (outline.isEmpty()) continue;
        pDraw->subEntityTraits().setFillType(kZcGiFillAlways);
        pDraw->geometry().polygon(static_cast<std::uint32_t>(outline.length()),
                                  outline.asArrayPtr());
        pDraw->subEntityTraits().setFillType(kZcGiFillNever);
    }
}

// Kinds 1 to 17 are drawn with c as their measure, so size 2.5 at scale 4 gives c = 10. For kinds
// 1, 2, 7, 11 and 13 to 16, connection moves along the angle to the symbol's far side; for the
// others it stays at the point.
void tqstDrawArrow(ZcGiWorldDraw* pDraw, int nKind, const ZcGePoint3d& point, double dSize,
                   double dAngle, ZcGePoint3d& connection, bool bSide, double dScale) {
    // Set before anything can return, so the caller gets a usable point even without a context or
    // with an unknown kind.
    connection = point;
    if (!pDraw) return;
    const double c = dSize * dScale;
    // Matters only to kinds 3, 4 and 17, which lean 45° to one side or the other of the angle.
    const double f = bSide ? 1.0 : -1.0;
    const Frame frame(point, dAngle);
    const double t30 = std::tan(kDrawPi / 6.0);
    const double c15 = std::cos(kDrawPi / 12.0), s15 = std::sin(kDrawPi / 12.0);
    switch (nKind) {
        // The tip is on the point and the back is c/3 wide: c = 3 puts the back corners at (3,
        // 0.5) and (3, -0.5) in the frame.
        case 1:
            arrowPolygon(pDraw, frame, {{0, 0}, {c, c / 6}, {c, -c / 6}, {0, 0}});
            connection = frame.at(c, 0);
            break;
        case 2:
            arrowDisc(pDraw, point, c);
            connection = frame.at(c / 2, 0);
            break;
        case 3: {
            const Frame turned(point, dAngle + f * kDrawPi / 4.0);
            arrowPolygon(pDraw, turned,
                         {{-c / 2, -c / 20}, {c / 2, -c / 20}, {c / 2, c / 20}, {-c / 2, c / 20}});
            break;
        }
        case 4: {
            const Frame turned(point, dAngle + f * kDrawPi / 4.0);
            arrowLine(pDraw, turned.at(-c / 2, 0), turned.at(c / 2, 0));
            break;
        }
        case 5:
            arrowLine(pDraw, point, frame.at(c, c / 6));
            arrowLine(pDraw, point, frame.at(c, -c / 6));
            break;
        // The same circle as kind 11, but here the connection stays at the centre instead of
        // moving to the rim.
        case 6:
            arrowCircle(pDraw, point, c / 2);
            break;
        case 7:
            arrowCircle(pDraw, point, c / 2);
            arrowCircle(pDraw, point, c / 4);
            connection = frame.at(c / 2, 0);
            break;
        case 8:
            arrowLine(pDraw, point, frame.at(c / 2, c / 2));
            arrowLine(pDraw, point, frame.at(c / 2, -c / 2));
            break;
        // Legs at 15° to either side of the angle, each of full length c; those of kind 8 stand at
        // 45° and are about 0.71 c long.
        case 9:
            arrowLine(pDraw, point, frame.at(c * c15, c * s15));
            arrowLine(pDraw, point, frame.at(c * c15, -c * s15));
            break;
        case 10:
            arrowDisc(pDraw, point, c / 4);
            break;
        case 11:
            arrowCircle(pDraw, point, c / 2);
            connection = frame.at(c / 2, 0);
            break;
        case 12:
            arrowCircle(pDraw, point, c / 4);
            break;
        case 13:
            arrowOutline(pDraw, frame,
                         {{c / 2, c / 2}, {-c / 2, c / 2}, {-c / 2, -c / 2}, {c / 2, -c / 2}});
            connection = frame.at(c / 2, 0);
            break;
        case 14:
            arrowPolygon(pDraw, frame,
                         {{c / 2, c / 2}, {-c / 2, c / 2}, {-c / 2, -c / 2}, {c / 2, -c / 2}});
            connection = frame.at(c / 2, 0);
            break;
        // An equilateral triangle with its base centred on the point and its apex at the
        // connection: for c = 3 the half base is 3 tan 30° = 1.73 and each side 3.46.
        case 15:
            arrowOutline(pDraw, frame, {{0, c * t30}, {c, 0}, {0, -c * t30}});
            connection = frame.at(c, 0);
            break;
        case 16:
            arrowPolygon(pDraw, frame, {{0, c * t30}, {c, 0}, {0, -c * t30}});
            connection = frame.at(c, 0);
            break;
        case 17:
            arrowArcs(pDraw, point, c, f, dAngle);
            break;
        default:
            break;
    }
}

// Widens the box by the gap on every side and frames it by type: 0 a rectangle, 1 a rectangle with
// rounded corners, 2 a circle. The shape is built twice, as a point list for the mask and as a
// polyline or circle for the border. Other types draw nothing, not even the mask.
void tqstDrawBoundBorder(ZcGiWorldDraw* pDraw, const ZcGeBoundBlock2d& box, double dRadius,
                         int nBorderType, double dGap, bool bBorderVisible, bool bMaskVisible,
                         const ZcCmColor& borderColor, const ZcDbObjectId& borderLinetype,
                         int nBorderLineweight, const bool& bMaskAsWipeout,
                         const ZcCmColor& maskColor) {
    if (!pDraw || nBorderType < 0 || nBorderType > 2) return;
    if (!bBorderVisible && !bMaskVisible) return;
    const double g = std::fabs(dGap);
    const ZcGePoint2d base = box.minPoint();
    const ZcGeVector2d e1(box.maxPoint().x - base.x, 0.0), e2(0.0, box.maxPoint().y - base.y);
    const ZcGeVector2d u1(1.0, 0.0), u2(0.0, 1.0);
    const double r = dRadius;
    // The corners q0 to q3 run counter-clockwise from the lower left. A box from (0, 0) to (10, 4)
    // with gap 1 gives (-1, -1), (11, -1), (11, 5) and (-1, 5).
    const ZcGePoint2d q0 = base - u1 * g - u2 * g;
    const ZcGePoint2d q2 = base + e1 + e2 + u1 * g + u2 * g;
    const ZcGePoint2d q1 = q2 - e2 - u2 * (2 * g);
    const ZcGePoint2d q3 = q0 + e2 + u2 * (2 * g);
    const double k = std::atan2(u1.y, u1.x);
    auto p3 = [](const ZcGePoint2d& p) { return ZcGePoint3d(p.x, p.y, 0.0); };
    // Sixteen samples of a quarter turn: 0, 0.1, ... 1.5 rad.
    auto quarter = [&](ZcGePoint3dArray& out, const ZcGePoint2d& centre, double radius, int turn) {
        for (int i = 0; i < 16; ++i) {
            const double a = 0.1 * i;
            const ZcGeVector2d s(radius * std::cos(k + a), radius * std::sin(k + a));
            ZcGeVector2d v;
            // Turn 0 runs from the top to the left side, 1 on to the bottom, 2 to the right side
            // and 3 back to the top, so calls in this order go round counter-clockwise. The last
            // sample, 1.5 rad, stops just short of the quarter (1.571), and a straight edge
            // bridges the rest.
            switch (turn) {
                case 0:
                    v = ZcGeVector2d(-s.y, s.x);
                    break;
                case 1:
                    v = -s;
                    break;
                case 2:
                    v = ZcGeVector2d(s.y, -s.x);
                    break;
                default:
                    v = s;
                    break;
            }
            out.append(p3(centre + v));
        }
    };
    ZcGePoint3dArray mask;
    ZcDbPolyline border;
    ZcGePoint2d circleCentre;
    double circleRadius = 0.0;
    if (nBorderType == 0) {
        for (const ZcGePoint2d& q : {q0, q1, q2, q3}) mask.append(p3(q));
        unsigned i = 0;
        for (const ZcGePoint2d& q : {q0, q1, q2, q3}) border.addVertexAt(i++, q, 0.0, -1.0, -1.0);
        border.setClosed(true);
    } else if (nBorderType == 1) {
        // The centres lie on the widened box's left and right sides, r away from its corners, so
        // the shape grows by r to the left and right but not up or down.
        quarter(mask, q3 - u2 * r, r, 0);
        quarter(mask, q0 + u2 * r, r, 1);
        quarter(mask, q1 + u2 * r, r, 2);
        quarter(mask, q2 - u2 * r, r, 3);
        // 0.42, a rounded quarter-circle bulge (tan(π/8) is 0.414).
        const double b = 0.42;
        // A bulge belongs to the segment leaving its vertex, so b stands where a corner arc
        // begins: with radius 2 and q1 at (11, -1), that arc ends at (13, 1). Positive bulges turn
        // counter-clockwise, which in this vertex order curves the corners outwards.
        const std::pair<ZcGePoint2d, double> vertices[] = {
            {q0, 0.0}, {q1, b}, {q1 + u1 * r + u2 * r, 0.0}, {q2 + u1 * r - u2 * r, b},
            {q2, 0.0}, {q3, b}, {q3 - u1 * r - u2 * r, 0.0}, {q0 - u1 * r + u2 * r, b}};
        unsigned i = 0;
        for (const auto& v : vertices) border.addVertexAt(i++, v.first, v.second, -1.0, -1.0);
        border.setClosed(true);
    } else {
        circleCentre = ZcGePoint2d((q0.x + q2.x) / 2, (q0.y + q2.y) / 2);
        // Half the widened box's diagonal, so the circle passes through its four corners: 12 by 6
        // gives √45, about 6.71. The dRadius argument plays no part here.
        circleRadius = circleCentre.distanceTo(q0);
        for (int turn = 0; turn < 4; ++turn) quarter(mask, circleCentre, circleRadius, turn);
    }
    // The mask goes out first; drawn later it would cover the border.
    if (bMaskVisible) tqstyles::drawMask(pDraw, mask, maskColor, bMaskAsWipeout);
    if (!bBorderVisible) return;
    // The border polyline has no vertices for this type, so the circle is drawn directly, with the
    // same three traits that drawBorder sets.
    if (nBorderType == 2) {
        SavedTraits saved(pDraw);
        ZcGiSubEntityTraits& traits = pDraw->subEntityTraits();
        traits.setTrueColor(borderColor);
        traits.setLineType(borderLinetype);
        traits.setLineWeight(static_cast<ZcDb::LineWeight>(nBorderLineweight));
        pDraw->geometry().circle(p3(circleCentre), circleRadius, ZcGeVector3d::kZAxis);
        return;
    }
    tqstyles::drawBorder(pDraw, border, borderColor, borderLinetype, nBorderLineweight);
}

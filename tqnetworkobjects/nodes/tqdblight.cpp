/*
 * Draws a lamp pole as a flat symbol in plan and as a pole with brackets and lamps in 3D, and lets
 * a grip turn it. The type picks a row in the tables: lightDayType maps it to the row, draw2d
 * reads the lamps there and draw3d the brackets. Both views collect entities in a list, then
 * colour and draw them in one pass at the end. The plan uses the symbol's scale, whereas 3D works
 * with the hanger height and bracket size. Writing and reading go through the same fields in the
 * same order, ahead of the connector's.
 */
#include "tqnetworkobjects/tqdblight.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A lamp of the plan symbol in symbol units: its ring's centre, the inner
// arc (from, bulge on the first vertex, to) and the night crescent's loop
// (from, to, back to from) with its two bulges.
struct LightLamp {
    ZcGePoint2d centre;
    ZcGePoint2d arcFrom;
    // A bulge is the tangent of a quarter of the arc's angle, positive when counterclockwise:
    // 0.433 is about 94 degrees and 0.822 about 158.
    double arcBulge;
    ZcGePoint2d arcTo;
    double crescentOut;
    double crescentIn;
};

constexpr double kLightRing = 1.25;
// The arc ends lie on the ring: the first lamp's arc starts 0.7232 across and 1.0196 up from its
// centre, a distance of 1.25. kLightTypes picks rows by position, so their order is fixed.
const LightLamp kLightLamps[] = {
    {{-1.25, 1.25}, {-0.5268, 2.2696}, 0.433, {-2.3061, 0.5813}, -0.822, 0.433},
    {{1.25, 1.25}, {0.5268, 2.2696}, -0.433, {2.3061, 0.5813}, 0.822, -0.433},
    {{-1.25, -1.25}, {-0.5268, -2.2696}, -0.433, {-2.3061, -0.5813}, 0.822, -0.433},
    {{1.25, -1.25}, {0.5268, -2.2696}, 0.433, {2.3061, -0.5813}, -0.822, 0.433},
    {{0.0, 1.8}, {-1.2267, 2.0402}, -0.433, {1.2267, 2.0402}, -0.822, 0.433},
    {{0.0, -1.8}, {-1.2267, -2.0402}, 0.433, {1.2267, -2.0402}, 0.822, -0.433},
};
// The crescent loops of the four corner lamps start at the arc's far end;
// those of the two lamps on the y axis at its near end.
bool lightCrescentFromArcEnd(const LightLamp& lamp) {
    // The test is exact because it compares against the 0.0 written in the table; a lamp on the y
    // axis must keep that value.
    return lamp.centre.x != 0.0;
}

// The lamps and the bracket directions (degrees) of types 0 to 3; the night
// types 5 to 8 repeat them.
struct LightType {
    std::vector<int> lamps;
    std::vector<double> brackets;
};
// The two columns must name the same sides of the pole: in the second row lamps 2 and 3 stand
// below it, and the brackets point to -45 and -135 degrees.
const LightType kLightTypes[4] = {
    {{0, 1, 2, 3}, {45, 135, -45, -135}},
    {{2, 3}, {-45, -135}},
    {{4, 5}, {90, -90}},
    {{5}, {-90}},
};

// The day type a type draws as (0 to 3), -1 for the park luminaire and for
// types without lamps.
int lightDayType(int type) {
    if (type >= 0 && type <= 3) return type;
    if (type >= 5 && type <= 8) return type - 5;
    return -1;
}

// Symbol units to the drawing: scaled, turned by the rotation, moved to
// the pole.
struct LightFrame {
    ZcGePoint2d pole;
    double scale;
    double angle;
    ZcGePoint2d operator()(const ZcGePoint2d& local) const {
        ZcGeVector2d v(local.x * scale, local.y * scale);
        v.rotateBy(angle);
        return pole + v;
    }
};

// Two half circles make the ring, so the sign of the bulge changes only the way round. The radius
// is in symbol units, the width already in drawing units; a width of twice the scaled radius
// closes the middle and makes a disc.
std::unique_ptr<ZcDbPolyline> lightRing(const LightFrame& frame, const ZcGePoint2d& centre,
                                        double radius, double bulge, double width) {
    auto ring = std::make_unique<ZcDbPolyline>();
    ring->addVertexAt(0, frame(ZcGePoint2d(centre.x - radius, centre.y)), bulge);
    ring->addVertexAt(1, frame(ZcGePoint2d(centre.x + radius, centre.y)), bulge);
    ring->setClosed(true);
    ring->setConstantWidth(width);
    return ring;
}

// A "SOLID" hatch of one loop in the plane at the elevation.
std::unique_ptr<ZcDbHatch> lightSolid(const ZcGePoint2dArray& loop, const ZcGeDoubleArray& bulges,
                                      double elevation) {
    // The callers repeat the first point at the end of the loop and pass one bulge for each point.
    auto fill = std::make_unique<ZcDbHatch>();
    fill->setNormal(ZcGeVector3d::kZAxis);
    fill->setElevation(elevation);
    fill->setAssociative(true);
    fill->setPattern(ZcDbHatch::kPreDefined, L"SOLID");
    fill->setHatchStyle(ZcDbHatch::kNormal);
    fill->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
    fill->evaluateHatch();
    return fill;
}

}  // namespace

TqDbLight::TqDbLight(TqDbNet* net) : TqDbConnector(net) {}

TqDbLight::~TqDbLight() = default;

TqDbVertex::TypeVertex TqDbLight::typeVertex() const {
    return kLight;
}

// Not a connector to kind tests: the pole and any node only.
int TqDbLight::isKindOf(TypeVertex code) const {
    return code == kLight || code == kVertex ? 1 : 0;
}

int TqDbLight::isBreakEntity() const {
    return m_intersected;
}

TqDbVertex::TypeVertexNumber TqDbLight::typeVertexNumber() const {
    return static_cast<TypeVertexNumber>(kNumberLightFirst + m_typeLight);
}

int TqDbLight::copyFrom(TqDbVertex* source) {
    const int result = TqDbConnector::copyFrom(source);
    // The kind test makes the cast below valid; any other source gives only the connector's part.
    if (source && source->isKindOf(kLight)) {
        const auto* other = static_cast<const TqDbLight*>(source);
        m_typeLight = other->m_typeLight;
        m_angle = other->m_angle;
        m_scale = other->m_scale;
        m_intersected = other->m_intersected;
        m_hangerHeight = other->m_hangerHeight;
        m_bracketSize = other->m_bracketSize;
    }
    return result;
}

// Passes on how the light is shown, but not its type, hanger height or bracket size, which
// copyFrom does take.
int TqDbLight::copyDrawingParam(TqDbVertex* source) {
    TqDbConnector::copyDrawingParam(source);
    if (source && source->isKindOf(kLight)) {
        const auto* other = static_cast<const TqDbLight*>(source);
        m_angle = other->m_angle;
        m_scale = other->m_scale;
        m_intersected = other->m_intersected;
    }
    return 1;
}

CString TqDbLight::textInscription() const {
    if (isVirtualMode()) return CString();
    CString text = vertexNumberFormatString();
    // Only the number's placeholder goes: a format of L-%d leaves L-.
    text.Replace(L"%d", L"");
    return text;
}

int TqDbLight::getIntersectPoint(ZcGePoint2d start, ZcGePoint2d end, double bulge,
                                 ZcGePoint2dArray& points) {
    return TqDbConnector::getIntersectPoint(start, end, bulge, points);
}

bool TqDbLight::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    TqDbConnector::draw2d(draw);
    const TqDbNet* net = ownerNet();
    const double s = m_scale;
    const LightFrame frame{coordinate2d(), s, m_angle};
    const int day = lightDayType(m_typeLight);
    const bool park = m_typeLight == 4;
    std::vector<std::unique_ptr<ZcDbEntity>> symbol;

    if (draw->isDragging()) {
        auto circle = [&](const ZcGePoint2d& centre, double radius) {
            const ZcGePoint2d at = frame(centre);
            symbol.push_back(std::make_unique<ZcDbCircle>(ZcGePoint3d(at.x, at.y, 0.0),
                                                          ZcGeVector3d::kZAxis, radius * s));
        };
        if (day >= 0)
            for (int lamp : kLightTypes[day].lamps) circle(kLightLamps[lamp].centre, kLightRing);
        if (park) {
            circle(ZcGePoint2d(0, 0), kLightRing);
            circle(ZcGePoint2d(0, 0), 0.625);
        }
        if (m_typeLight != 8) circle(ZcGePoint2d(0, 0), 0.35);
    } else {
        const double w = (net ? net->shaftLineWidth() : 0.0) * s;
        if (day >= 0) {
            for (int index : kLightTypes[day].lamps) {
                const LightLamp& lamp = kLightLamps[index];
                // The upper lamp on the y axis is told by its exact table value 1.8; its ring runs
                // clockwise, with the same outline.
                const double turn = lamp.centre.y == 1.8 ? -1.0 : 1.0;
                symbol.push_back(lightRing(frame, lamp.centre, kLightRing, turn, w));
                auto arc = std::make_unique<ZcDbPolyline>();
                arc->addVertexAt(0, frame(lamp.arcFrom), lamp.arcBulge);
                arc->addVertexAt(1, frame(lamp.arcTo));
                arc->setConstantWidth(w);
                symbol.push_back(std::move(arc));
                // Day types stop after ring and arc. The park type 4 never gets here, as it has no
                // day type.
                if (m_typeLight < 5) continue;
                // The night crescent between the ring and the inner arc.
                const bool fromEnd = lightCrescentFromArcEnd(lamp);
                // The ends are swapped to suit the table's bulges: for the first lamp the loop
                // runs from arcTo clockwise along the ring by crescentOut to arcFrom, then back
                // along the inner arc by crescentIn.
                const ZcGePoint2d a = frame(fromEnd ? lamp.arcTo : lamp.arcFrom);
                const ZcGePoint2d b = frame(fromEnd ? lamp.arcFrom : lamp.arcTo);
                ZcGePoint2dArray loop;
                loop.append(a);
                loop.append(b);
                loop.append(a);
                ZcGeDoubleArray bulges;
                bulges.append(lamp.crescentOut);
                bulges.append(lamp.crescentIn);
                bulges.append(0.0);
                symbol.push_back(lightSolid(loop, bulges, 0.0));
            }
        }
        if (park) {
            symbol.push_back(lightRing(frame, ZcGePoint2d(0, 0), kLightRing, 1.0, w));
            // A radius of 0.3125 with a width of 0.625 fills a disc out to 0.625, the size of the
            // circle shown while dragging.
            symbol.push_back(lightRing(frame, ZcGePoint2d(0, 0), 0.3125, 1.0, 0.625 * s));
        } else {
            symbol.push_back(lightRing(frame, ZcGePoint2d(0, 0), 0.175, 1.0, 0.35 * s));
        }
    }

    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    for (const auto& entity : symbol) {
        if (net) entity->setColor(net->color());
        if (!layer.isNull()) entity->setLayer(layer);
        draw->geometry().draw(entity.get());
    }
    return true;
}

bool TqDbLight::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const TqDbNet* net = ownerNet();
    const ZcGePoint2d p = coordinate2d();
    double z0 = 0.0;
    getZInVertex(z0);
    const double hanger = m_hangerHeight;
    // A hanger height of 9 gives a lower part of 6 and an upper part of 2.5; the pole ends at 8.5,
    // and the brackets climb the last 0.5 to the lamps.
    const double h1 = hanger / 1.5;
    const double h2 = (hanger - h1) / 1.2;
    const std::uint16_t colour = net ? net->colorIndex() : 256;

    // The pole: a thick circle at the foot and a thinner one above it.
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(colour);
    // Thickness extrudes the circle along its normal into a tube. It stays in the traits until
    // changed, so it is set back to 0 once the pole is done.
    traits.setThickness(h1);
    draw->geometry().circle(ZcGePoint3d(p.x, p.y, z0), 0.05, ZcGeVector3d::kZAxis);
    traits.setColor(colour);
    traits.setThickness(h2);
    draw->geometry().circle(ZcGePoint3d(p.x, p.y, z0 + h1), 0.03, ZcGeVector3d::kZAxis);
    traits.setThickness(0.0);

    std::vector<std::unique_ptr<ZcDbEntity>> parts;
    // Flat caps for the tops of the two tubes, each a full circle made of two half-circle edges.
    auto disc = [&](double radius, double elevation) {
        ZcGePoint2dArray loop;
        loop.append(ZcGePoint2d(p.x - radius, p.y));
        loop.append(ZcGePoint2d(p.x + radius, p.y));
        loop.append(ZcGePoint2d(p.x - radius, p.y));
        ZcGeDoubleArray bulges;
        bulges.append(1.0);
        bulges.append(1.0);
        bulges.append(0.0);
        parts.push_back(lightSolid(loop, bulges, elevation));
    };
    disc(0.05, z0 + h1);
    disc(0.03, z0 + h1 + h2);

    const int day = lightDayType(m_typeLight);
    if (day >= 0) {
        const double b = m_bracketSize;
        for (double degrees : kLightTypes[day].brackets) {
            const double turn = m_angle + degrees * std::numbers::pi / 180.0;
            // In a bracket's own axes x leads away from the pole and y across; turn adds the
            // light's rotation to the bracket's.
            auto at = [&](double x, double y) {
                ZcGeVector2d v(x, y);
                v.rotateBy(turn);
                return p + v;
            };
            auto at3d = [&](double x, double y, double z) {
                const ZcGePoint2d q = at(x, y);
                return ZcGePoint3d(q.x, q.y, z0 + z);
            };
            // The bracket: a thin triangle from the pole's top to the lamp.
            parts.push_back(
                std::make_unique<ZcDbFace>(at3d(0, 0.03, h1 + h2), at3d(b - 0.4, 0, hanger),
                                           at3d(0, -0.03, h1 + h2), at3d(0, 0.03, h1 + h2)));
            // The lamp's body and its rounded top.
            auto body = std::make_unique<ZcDbPolyline>();
            body->addVertexAt(0, at(b - 0.3, -0.1));
            body->addVertexAt(1, at(b - 0.3, 0.1));
            body->addVertexAt(2, at(b, 0.1));
            body->addVertexAt(3, at(b, -0.1));
            body->setClosed(true);
            // The body starts 0.1 below the hanger height and is 0.1 thick, so its top meets the
            // solid drawn at that height.
            body->setElevation(z0 + hanger - 0.1);
            body->setThickness(0.1);
            parts.push_back(std::move(body));
            ZcGePoint2dArray loop;
            for (const ZcGePoint2d& q :
                 {at(b - 0.3, -0.1), at(b - 0.3, 0.1), at(b, 0.1), at(b, -0.1), at(b - 0.3, -0.1)})
                loop.append(q);
            ZcGeDoubleArray bulges;
            // The short edges become half circles that swell outwards by 0.1, so the top reaches
            // from b - 0.4, where the bracket ends, to b + 0.1. The five values match the five
            // points.
            for (double bulge : {-1.0, 0.0, -1.0, 0.0, 0.0}) bulges.append(bulge);
            parts.push_back(lightSolid(loop, bulges, z0 + hanger));
        }
    }

    for (const auto& part : parts) {
        if (net) part->setColor(net->color());
        // Only the lamp bodies are polylines here. They are drawn piece by piece, with their
        // thickness passed through the traits.
        if (const auto* body = ZcDbPolyline::cast(part.get())) {
            ZcDbVoidPtrArray pieces;
            body->explode(pieces);
            traits.setThickness(body->thickness());
            for (int i = 0; i < pieces.length(); ++i) {
                std::unique_ptr<ZcDbEntity> piece(static_cast<ZcDbEntity*>(pieces[i]));
                draw->geometry().draw(piece.get());
            }
            traits.setThickness(0.0);
        } else {
            draw->geometry().draw(part.get());
        }
    }
    return true;
}

int TqDbLight::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                             ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                             ZcArray<int>* ids) const {
    if (isVirtualMode()) return 1;
    const ZcGePoint2d p = coordinate2d();
    // Drawing units, not the symbol's scale: the grip stays within reach.
    ZcGeVector2d out(2.5, 0.0);
    out.rotateBy(m_angle);
    const ZcGePoint2d grip = p + out;
    // This grip comes first, so it is index 0 in moveGripPoint; the connector's follow.
    points.append(ZcGePoint3d(grip.x, grip.y, zTop()));
    if (gripTypes) gripTypes->append(5);
    if (directions) directions->append(out.normal().perpVector());
    if (kinds) kinds->append(0);
    if (ids) ids->append(0);
    TqDbConnector::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbLight::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    if (isVirtualMode()) return 1;
    ZcGePoint3dArray grips;
    getGripPoints(grips);
    if (grips.isEmpty()) return 0;
    if (indices.contains(0)) {
        const ZcGePoint2d p = coordinate2d();
        // Measured from the pole in plan; a grip dropped on the pole gives no angle, and the old
        // one stays.
        const ZcGeVector2d to(grips[0].x + offset.x - p.x, grips[0].y + offset.y - p.y);
        if (!to.isZeroLength()) m_angle = to.angle();
    }
    TqDbConnector::moveGripPoint(indices, offset);
    return 1;
}

Zcad::ErrorStatus TqDbLight::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersionLight);
    filer->writeInt32(m_typeLight);
    filer->writeDouble(m_angle);
    filer->writeDouble(m_scale);
    filer->writeDouble(m_hangerHeight);
    filer->writeDouble(m_bracketSize);
    // The scale goes out a second time because the layout has two places for it; dwgInFields reads
    // both and keeps the second.
    filer->writeDouble(m_scale);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    return TqDbConnector::dwgOutFields(filer);
}

Zcad::ErrorStatus TqDbLight::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t version = 0;
    // For networks below version 6 no version number is read for the light; version stays 0 and
    // the fields start at once. The owner must be known before reading for this test to work.
    if (ownerNet() && ownerNet()->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    // The comparison below is unsigned, so a negative version such as -1 counts as 65535 there.
    m_lightVersion = version;
    // A newer layout: neither its fields nor the connector's after them
    // could be found.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionLight) return Zcad::eMakeMeProxy;
    // Values go to locals first, so a failed read leaves the light's type, angle and sizes as they
    // were.
    std::int32_t type = 0;
    double angle = 0.0, scale = 0.0, hanger = 0.0, bracket = 0.0;
    filer->readInt32(&type);
    filer->readDouble(&angle);
    filer->readDouble(&scale);
    filer->readDouble(&hanger);
    filer->readDouble(&bracket);
    filer->readDouble(&scale);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_typeLight = type;
    m_angle = angle;
    m_scale = scale;
    m_hangerHeight = hanger;
    m_bracketSize = bracket;
    return TqDbConnector::dwgInFields(filer);
}

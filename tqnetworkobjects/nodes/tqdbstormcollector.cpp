/*
 * Draws a storm collector in plan and in 3D, handles its grips and files its type. The type
 * decides the path: up to 1 the work goes to the shaft's rectangle helpers with zero shift, above
 * that to the shaft's circular versions, with chords drawn first for type 2. In the stream the
 * collector's version and type follow the shaft's fields, so writing and reading must keep the
 * same order.
 */
#include "tqnetworkobjects/tqdbstormcollector.h"

#include <cmath>

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbStormCollector::TqDbStormCollector(TqDbNet* net) : TqDbShaft(net) {
    setVectorInscription(ZcGeVector3d(3.0, 0.0, 0.0));
}

TqDbStormCollector::~TqDbStormCollector() = default;

TqDbVertex::TypeVertex TqDbStormCollector::typeVertex() const {
    return kStormCollector;
}

int TqDbStormCollector::isKindOf(TypeVertex code) const {
    return code == kStormCollector || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbStormCollector::typeVertexNumber() const {
    return kNumberStormCollector;
}

bool TqDbStormCollector::worldDraw(ZcGiWorldDraw*) {
    return true;
}

bool TqDbStormCollector::draw2d(ZcGiWorldDraw* draw) const {
    // A virtual node, or a missing draw context, draws nothing and still answers true.
    if (isVirtualMode() || !draw) return true;
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    draw->subEntityTraits().setColor(colour);
    if (m_type > kCollectorCircleChords) return TqDbShaft::draw2d(draw);
    if (m_type == kCollectorCircleChords) {
        // Chords at a sixth of the diameter off the centre, ending on the
        // circle (q^2 + h^2 = (D/2)^2), not turned.
        const ZcGePoint2d c = coordinate2d();
        // With a scaled diameter of 6, q is 1 and h about 2.83, and 1 + 8 = 9 is the square of the
        // radius 3, so the chord ends meet the circle.
        const double d = outputScale() * drawShaftDiameter();
        const double q = d / 6, h = std::sqrt(2.0) * d / 3;
        const ZcGeVector2d chords[4][2] = {
            {{q, -h}, {q, h}}, {{-q, -h}, {-q, h}}, {{-h, q}, {h, q}}, {{-h, -q}, {h, -q}}};
        const ZcDbObjectId layer = draw->subEntityTraits().layerId();
        for (const auto& chord : chords) {
            ZcDbPolyline line;
            line.addVertexAt(0, c + chord[0]);
            line.addVertexAt(1, c + chord[1]);
            line.setColorIndex(colour);
            if (!layer.isNull()) line.setLayer(layer);
            draw->geometry().draw(&line);
        }
        return TqDbShaft::draw2d(draw);
    }
    // The plan symbol follows the node scheme's offset, whereas draw3d takes its centre from
    // symbolCentre().
    const ZcGePoint2d c = shownSymbolCentre();
    drawRectangle2d(draw, c, 0.0);
    if (m_type != kCollectorRectangle) {
        // Three bars across the shorter side at the quarters of the longer.
        double a = 0.0, b = 0.0;
        getDrawChamberSize(a, b);
        for (double k : {1.0, 0.0, -1.0}) {
            // A 4 by 8 rectangle gets bars from x = -2 to 2 at y = 2, 0 and -2. Equal sides take
            // the other branch, with bars running along y.
            if (b > a)
                drawRectangleBar(draw, c, ZcGePoint2d(-a / 2, k * b / 4),
                                 ZcGePoint2d(a / 2, k * b / 4), 0.0, colour);
            else
                drawRectangleBar(draw, c, ZcGePoint2d(k * a / 4, -b / 2),
                                 ZcGePoint2d(k * a / 4, b / 2), 0.0, colour);
        }
    }
    // This path does not pass through the shaft's draw2d, so the inscription is drawn here, and
    // only if the network shows shaft numbers.
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

bool TqDbStormCollector::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    if (!isRectangular()) return TqDbShaft::draw3d(draw);
    const ZcGePoint2d c = symbolCentre();
    drawRectangle3d(draw, c, 0.0);
    if (m_type != kCollectorRectangle) {
        // A three-by-three grate at the top.
        double a = 0.0, b = 0.0;
        getDrawChamberSize(a, b);
        const double top = zTop();
        const auto colour = static_cast<std::uint16_t>(ownerNet() ? ownerNet()->colorIndex() : 256);
        // Two bars each way at a sixth of the side from the centre cut it into equal thirds: a
        // side of 6 is cut at -1 and 1.
        for (double k : {-1.0, 1.0}) {
            drawRectangleBar(draw, c, ZcGePoint2d(k * a / 6, -b / 2), ZcGePoint2d(k * a / 6, b / 2),
                             top, colour);
            drawRectangleBar(draw, c, ZcGePoint2d(-a / 2, k * b / 6), ZcGePoint2d(a / 2, k * b / 6),
                             top, colour);
        }
    }
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

int TqDbStormCollector::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                                      ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                      ZcArray<int>* ids) const {
    // This choice must match the one in moveGripPoint, because a grip index means a different
    // handle for the rectangle than for the circle.
    if (!isRectangular())
        return TqDbShaft::getGripPoints(points, gripTypes, directions, kinds, ids);
    return rectangleGrips(0.0, points, gripTypes, directions, kinds, ids);
}

int TqDbStormCollector::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    if (!isRectangular()) return TqDbShaft::moveGripPoint(indices, offset);
    return moveRectangleGrips(indices, offset, 0.0);
}

Zcad::ErrorStatus TqDbStormCollector::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The current version is written, not the one that was read, so an older collector is saved in
    // the current layout.
    filer->writeInt16(kCurrentVersionCollector);
    filer->writeInt32(m_type);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStormCollector::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // The version is stored before it is judged, so it stays readable after a refusal. The
    // unsigned comparison below also refuses negative versions: -1 becomes 65535.
    m_collectorVersion = version;
    // A newer layout: what follows in the network's stream could not be
    // found.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionCollector) return Zcad::eMakeMeProxy;
    // Only version 0 gets this far without matching; nothing more is read for it and m_type keeps
    // its value.
    if (version != kCurrentVersionCollector) return Zcad::eOk;
    std::int32_t type = 0;
    if (Zcad::ErrorStatus es = filer->readInt32(&type); es != Zcad::eOk) return es;
    m_type = type;
    return Zcad::eOk;
}

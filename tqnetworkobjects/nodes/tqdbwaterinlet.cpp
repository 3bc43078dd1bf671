/*
 * Draws a rectangular well whose outline can be moved sideways and is crossed by parallel grate
 * bars, and files its own offset and type after the fields of the shaft it derives from. The
 * offset is kept as a percentage and turned into a length by shift(). That one length goes to the
 * 2D and 3D outlines, the bars and the grips, so they move together. Both draw methods do nothing
 * and still answer true in virtual mode or without a draw context.
 */
#include "tqnetworkobjects/tqdbwaterinlet.h"

#include <cmath>

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbWaterInlet::TqDbWaterInlet(TqDbNet* net) : TqDbShaft(net) {}

TqDbWaterInlet::~TqDbWaterInlet() = default;

TqDbVertex::TypeVertex TqDbWaterInlet::typeVertex() const {
    return kWaterInlet;
}

int TqDbWaterInlet::isKindOf(TypeVertex code) const {
    return code == kWaterInlet || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbWaterInlet::typeVertexNumber() const {
    return kNumberWaterInlet;
}

void TqDbWaterInlet::setOffset(short offset) {
    // Out-of-range input is clamped, not refused: 130 is kept as 100 and -250 as -100.
    m_offset = static_cast<std::int16_t>(offset > 100 ? 100 : offset < -100 ? -100 : offset);
}

double TqDbWaterInlet::shift() const {
    double a = 0.0, b = 0.0;
    getDrawChamberSize(a, b);
    // Dividing by 200 joins the percent with half the width: offset 50 on a width of 2.0 gives
    // 0.5. At 100 the shift is b / 2, which puts one edge on the unshifted centre line.
    return m_offset * b / 200.0;
}

bool TqDbWaterInlet::worldDraw(ZcGiWorldDraw*) {
    return true;
}

void TqDbWaterInlet::drawBars(ZcGiWorldDraw* draw, const ZcGePoint2d& centre, double z,
                              std::uint16_t colour) const {
    if (m_type == 0) return;
    double a = 0.0, b = 0.0;
    getDrawChamberSize(a, b);
    const double d = shift();
    // Every 0.5 across the longer side: only those inside when the width is
    // the longer, the last on the far side when the length is.
    const double count = b > a ? std::trunc(2 * b) - 1 : std::trunc(2 * a);
    // The negated test also refuses a NaN count, because comparisons with NaN are false. It must
    // stay ahead of the cast to int, which is undefined for values an int cannot hold.
    if (!(count <= kMostInletBars)) return;
    // With a = 1 and b = 2 the count is 3 and the bars lie at y = -0.5, 0 and 0.5 plus the shift.
    // With a = 2 and b = 1 it is 4, at x = -0.5, 0, 0.5 and 1.
    for (int k = 1; k <= static_cast<int>(count); ++k) {
        if (b > a) {
            const double y = -b / 2 + 0.5 * k + d;
            drawRectangleBar(draw, centre, ZcGePoint2d(-a / 2, y), ZcGePoint2d(a / 2, y), z,
                             colour);
        } else {
            const double x = -a / 2 + 0.5 * k;
            drawRectangleBar(draw, centre, ZcGePoint2d(x, -b / 2 + d), ZcGePoint2d(x, b / 2 + d), z,
                             colour);
        }
    }
}

bool TqDbWaterInlet::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const ZcGePoint2d c = shownSymbolCentre();
    drawRectangle2d(draw, c, shift());
    drawBars(draw, c, 0.0, static_cast<std::uint16_t>(getColorIndex()));
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

bool TqDbWaterInlet::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const ZcGePoint2d c = symbolCentre();
    drawRectangle3d(draw, c, shift());
    drawBars(draw, c, zTop(),
             static_cast<std::uint16_t>(ownerNet() ? ownerNet()->colorIndex() : 256));
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

int TqDbWaterInlet::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                                  ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                  ZcArray<int>* ids) const {
    return rectangleGrips(shift(), points, gripTypes, directions, kinds, ids);
}

int TqDbWaterInlet::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    return moveRectangleGrips(indices, offset, shift());
}

Zcad::ErrorStatus TqDbWaterInlet::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The reader decides by this number whether the offset and type follow, so it has to precede
    // them.
    filer->writeInt16(kCurrentVersionInlet);
    filer->writeInt16(m_offset);
    filer->writeInt32(m_type);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbWaterInlet::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_inletVersion = version;
    // The unsigned cast turns a negative version into a large one, -1 into 65535, so it is
    // answered as a proxy too. Only version 0 reaches the early return below.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionInlet) return Zcad::eMakeMeProxy;
    if (version != kCurrentVersionInlet) return Zcad::eOk;
    std::int16_t offset = 0;
    std::int32_t type = 0;
    filer->readInt16(&offset);
    filer->readInt32(&type);
    // One status check covers both reads; the members are set only after it passes.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // A stored shift beyond the rectangle's side is held at it, as setOffset
    // holds it.
    setOffset(offset);
    m_type = type;
    return Zcad::eOk;
}

/*
 * Models a pier as a rectangle turned by an axis, drawn flat in plan and as a column with a cap in
 * 3D. Drawing and grips both place their points through one helper that turns local coordinates by
 * the axis, so outline and grips stay together. Moving a grip works backwards from the dragged
 * point to a new axis or drawn size. Filing appends the dock's own version and fields to the
 * connector's stream.
 */
#include "tqnetworkobjects/tqdbdock.h"

#include <algorithm>
#include <cmath>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbDock::TqDbDock(TqDbNet* net) : TqDbConnector(net) {
    // Member initialisers have run by now, so m_height is already 1.0. A negative index means
    // there is no vertex to set.
    if (index() >= 0) setZInVertex(m_height);
}

TqDbDock::~TqDbDock() = default;

TqDbVertex::TypeVertex TqDbDock::typeVertex() const {
    return kDock;
}

int TqDbDock::isKindOf(TypeVertex code) const {
    return code == kDock || TqDbConnector::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbDock::typeVertexNumber() const {
    return m_stayType == 1 ? kNumberDockSliding : kNumberDockFixed;
}

void TqDbDock::setHeight(double height) {
    m_height = height;
    // The height is kept in either case; the network is told only when the dock has a vertex
    // there.
    if (index() >= 0) setZInVertex(height);
}

void TqDbDock::getDockSize(double& along, double& across) const {
    along = m_sizeAlong;
    across = m_sizeAcross;
}

void TqDbDock::setDockSize(double along, double across) {
    // One negative size refuses both, so the pair never changes by half. Zero is accepted.
    if (along < 0 || across < 0) return;
    m_sizeAlong = along;
    m_sizeAcross = across;
}

void TqDbDock::getDockDrawSize(double& a, double& b) const {
    a = m_drawA;
    b = m_drawB;
}

void TqDbDock::setDockDrawSize(double a, double b) {
    if (a < 0 || b < 0) return;
    m_drawA = a;
    m_drawB = b;
}

int TqDbDock::copyFrom(TqDbVertex* source) {
    const int result = TqDbConnector::copyFrom(source);
    // The static cast rests on the rule that only docks answer to kDock. The axis is left out here
    // because it travels with copyDrawingParam.
    if (source && source->isKindOf(kDock)) {
        const auto* other = static_cast<const TqDbDock*>(source);
        m_height = other->m_height;
        m_sizeAlong = other->m_sizeAlong;
        m_sizeAcross = other->m_sizeAcross;
        m_drawA = other->m_drawA;
        m_drawB = other->m_drawB;
        m_stayType = other->m_stayType;
    }
    return result;
}

int TqDbDock::copyDrawingParam(TqDbVertex* source) {
    TqDbConnector::copyDrawingParam(source);
    if (source && source->isKindOf(kDock)) m_axis = static_cast<const TqDbDock*>(source)->m_axis;
    return 1;
}

ZcGePoint2d TqDbDock::corner(const ZcGePoint2d& centre, double x, double y) const {
    ZcGeVector2d local(x, y);
    // Only the axis's direction counts, not its length. With centre (10, 5), axis (0, 1) and local
    // (1, 0), the turn gives (0, 1) and the point is (10, 6).
    local.rotateBy(m_axis.angle());
    return centre + local;
}

bool TqDbDock::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const ZcGePoint2d c = coordinate2d();
    // Half sizes, since the corners are measured from the centre: a drawn size of 4 by 2 puts them
    // at 2 and 1 to either side.
    const double a = m_drawA / 2, b = m_drawB / 2;
    ZcDbPolyline outline;
    outline.addVertexAt(0, corner(c, -a, -b));
    outline.addVertexAt(1, corner(c, -a, b));
    outline.addVertexAt(2, corner(c, a, b));
    outline.addVertexAt(3, corner(c, a, -b));
    outline.setClosed(true);
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    outline.setColorIndex(colour);
    // The temporary polyline has a layer and colour of its own, so it is given the ones now being
    // drawn with.
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) outline.setLayer(layer);
    draw->subEntityTraits().setColor(colour);
    const TqDbNet* net = ownerNet();
    // The width is 0 while dragging or without a network, and otherwise scales with both the
    // output and the linetype scale.
    const double width = net && !draw->isDragging()
                             ? outputScale() * net->linetypeScale() * net->shaftLineWidth()
                             : 0.0;
    outline.setConstantWidth(width);
    draw->geometry().draw(&outline);
    if (net && net->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

bool TqDbDock::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const TqDbNet* net = ownerNet();
    const double z0 = zRedTop();
    const double h = m_height;
    ZcGePoint2d c = coordinate2d();
    // The scheme's offset moves the body in plan only; the elevation stays.
    if (nodeScheme()->isDefined()) c += nodeScheme()->offsetVector();
    const std::uint16_t colour = net ? net->colorIndex() : 256;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(colour);

    // The outline of half-sizes (a, b) at the elevation, closed by its
    // first point repeated.
    auto ring = [&](double a, double b, double z, ZcGePoint3d(&points)[5]) {
        const ZcGePoint2d corners[4] = {corner(c, -a, -b), corner(c, -a, b), corner(c, a, b),
                                        corner(c, a, -b)};
        for (int i = 0; i < 5; ++i) points[i] = ZcGePoint3d(corners[i % 4].x, corners[i % 4].y, z);
    };
    ZcGePoint3d column[5], cap[5];
    // The column takes half the drawn size along the axis and all of it across, and two thirds of
    // the height. For a drawn size of 2 by 2, height 3 and z0 10, it is 1 by 2 from 10 to 12, and
    // the cap is 2 by 2 from 12 to 13.
    ring(m_drawA / 4, m_drawB / 2, z0, column);
    // Thickness extrudes the flat outline along its normal, which makes the side walls without
    // building them one by one.
    traits.setThickness(2 * h / 3);
    draw->geometry().polyline(5, column, &ZcGeVector3d::kZAxis);
    traits.setThickness(0.0);
    ring(m_drawA / 2, m_drawB / 2, z0 + 2 * h / 3, cap);
    traits.setThickness(h / 3);
    draw->geometry().polyline(5, cap, &ZcGeVector3d::kZAxis);
    // Put back to 0 so that the faces and the inscription are not extruded as well.
    traits.setThickness(0.0);

    const ZcDbObjectId layer = traits.layerId();
    // Fills one outline at the given elevation, since the extruded walls leave the body open above
    // and below. The bulges are 0 because the edges are straight.
    auto face = [&](const ZcGePoint3d(&outline)[5], double z) {
        ZcDbHatch fill;
        fill.setPattern(ZcDbHatch::kPreDefined, L"SOLID");
        fill.setAssociative(true);
        fill.setHatchStyle(ZcDbHatch::kNormal);
        fill.setNormal(ZcGeVector3d::kZAxis);
        fill.setElevation(z);
        fill.setColorIndex(colour);
        if (!layer.isNull()) fill.setLayer(layer);
        ZcGePoint2dArray loop;
        ZcGeDoubleArray bulges;
        for (const ZcGePoint3d& p : outline) {
            loop.append(ZcGePoint2d(p.x, p.y));
            bulges.append(0.0);
        }
        fill.appendLoop(ZcDbHatch::kPolyline, loop, bulges);
        // The fill has to be worked out from the loop before the hatch can be drawn.
        fill.evaluateHatch();
        draw->geometry().draw(&fill);
    };
    face(column, z0);
    // The cap's underside is filled over its whole outline, which also covers the top of the
    // column.
    face(cap, z0 + 2 * h / 3);
    face(cap, z0 + h);
    if (net && net->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

// The dock's two grips are appended before the connector's, and moveGripPoint relies on this order
// for its indices. The caller's arrays are added to, not cleared.
int TqDbDock::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                            ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                            ZcArray<int>* ids) const {
    if (isVirtualMode()) return 1;
    const ZcGePoint2d c = coordinate2d();
    const double top = zTop();
    const ZcGePoint2d turn = corner(c, m_drawA / 2, 0.0);
    const ZcGePoint2d size = corner(c, -m_drawA / 2, m_drawB / 2);
    points.append(ZcGePoint3d(turn.x, turn.y, top));
    points.append(ZcGePoint3d(size.x, size.y, top));
    if (gripTypes) {
        gripTypes->append(5);
        gripTypes->append(3);
    }
    if (directions) {
        // The turning grip moves square to the line from the centre: for axis (1, 0) the direction
        // is (0, 1). A drawn size of 0 along the axis gives no such line, and the zero vector is
        // passed on.
        ZcGeVector2d across = turn - c;
        if (!across.isZeroLength()) across = across.normal().perpVector();
        directions->append(across);
        directions->append(ZcGeVector2d(1.0, 0.0));
    }
    // Each list that was given gets one entry per grip, so its entries stay in step with the
    // points.
    for (ZcArray<int>* list : {kinds, ids}) {
        if (!list) continue;
        list->append(0);
        list->append(0);
    }
    TqDbConnector::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbDock::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    if (isVirtualMode()) return 1;
    ZcGePoint3dArray grips;
    // Asked for afresh, into an empty array, so entries 0 and 1 are the dock's grips as they lie
    // before the move.
    getGripPoints(grips);
    if (grips.length() < 2) return 0;
    const ZcGePoint2d c = coordinate2d();
    if (indices.contains(0)) {
        const ZcGeVector2d from(grips[0].x - c.x, grips[0].y - c.y);
        const ZcGeVector2d to(grips[0].x + offset.x - c.x, grips[0].y + offset.y - c.y);
        // The axis turns by the change of angle alone; how far the grip is pulled out does not
        // alter the size. A grip at (1, 0) from the centre, moved by (-1, 1), lands at (0, 1) and
        // turns the axis by 90 degrees.
        m_axis.rotateBy(to.angle() - from.angle());
        if (!m_axis.isZeroLength()) m_axis.normalize();
    }
    if (indices.contains(1)) {
        ZcGeVector2d local(grips[1].x + offset.x - c.x, grips[1].y + offset.y - c.y);
        // Turning back by the axis's angle gives the distances along the axis and across it.
        local.rotateBy(-m_axis.angle());
        // The centre stays put, so each size is twice the distance, and the absolute value lets
        // the corner cross the centre. With size 2 by 2 and axis (1, 0), moving the corner from
        // (-1, 1) to (-2, 1) gives 4 by 2, and the inscription grows by (4 - 2) / 2 = 1.
        const double a = 2 * std::fabs(local.x);
        const double b = 2 * std::fabs(local.y);
        // A zero inscription vector has no direction to grow along and
        // stays as it is.
        lengthenInscription((std::max(a, b) - std::max(m_drawA, m_drawB)) / 2);
        // Stored only now, because the inscription's change is measured against the old sizes.
        m_drawA = a;
        m_drawB = b;
    }
    if (indices.contains(2)) TqDbConnector::moveGripPoint(indices, offset);
    return 1;
}

Zcad::ErrorStatus TqDbDock::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbConnector::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt16(kCurrentVersionDock);
    filer->writeDouble(m_height);
    filer->writeDouble(m_sizeAlong);
    filer->writeDouble(m_sizeAcross);
    filer->writeVector2d(m_axis);
    filer->writeDouble(m_drawA);
    filer->writeDouble(m_drawB);
    filer->writeInt32(m_stayType);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbDock::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbConnector::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // Kept before the check, so a refused newer version can still be asked for.
    m_dockVersion = version;
    if (static_cast<std::uint16_t>(version) > kCurrentVersionDock) return Zcad::eMakeMeProxy;
    double height = 0.0, along = 0.0, across = 0.0, a = 0.0, b = 0.0;
    ZcGeVector2d axis;
    filer->readDouble(&height);
    filer->readDouble(&along);
    filer->readDouble(&across);
    filer->readVector2d(&axis);
    filer->readDouble(&a);
    filer->readDouble(&b);
    // Starts from the present stay type, which versions 0 and 1 leave as it is.
    std::int32_t stay = m_stayType;
    if (version == 2) {
        bool sliding = false;
        filer->readBool(&sliding);
        stay = sliding ? 1 : 0;
    } else if (version == 3) {
        filer->readInt32(&stay);
    }
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // Set directly and not through setHeight, so reading does not change the network's elevation.
    m_height = height;
    m_sizeAlong = along;
    m_sizeAcross = across;
    m_axis = axis;
    // Goes through the setter, so a negative drawn size in the stream leaves both former values in
    // place.
    setDockDrawSize(a, b);
    m_stayType = stay;
    return Zcad::eOk;
}

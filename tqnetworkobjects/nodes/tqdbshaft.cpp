/*
 * Gives a well its symbol, elevations, grips and filing on top of the connector's. Its top and
 * bottom are worked out on each call: pipeEnds() looks up the segments beside the well, and zTop()
 * and zBottom() combine them with the design top and the tray. The draw diameter is kept in output
 * units and multiplied by the output scale for drawing, picking and grips; its setter and its grip
 * also shift the inscription. A defined node scheme moves the drawn centre and, while shown,
 * steers the size grip.
 */
#include "tqnetworkobjects/tqdbshaft.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "../internal/tqntfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbShaft::TqDbShaft(TqDbNet* net) : TqDbConnector(net) {}

TqDbShaft::~TqDbShaft() = default;

TqDbVertex::TypeVertex TqDbShaft::typeVertex() const {
    return kShaft;
}

int TqDbShaft::isKindOf(TypeVertex code) const {
    return code == kShaft || TqDbConnector::isKindOf(code) ? 1 : 0;
}

int TqDbShaft::isBreakEntity() const {
    return 1;
}

TqDbVertex::TypeVertexNumber TqDbShaft::typeVertexNumber() const {
    return kNumberShaft;
}

// ---- Sizes

void TqDbShaft::setZLotka(double z) {
    m_zLotka = z;
    // The flag lets the tray count in zBottom(); undefineZLotka(0) clears it but leaves the stored
    // value in place.
    m_zLotkaDefined = true;
}

void TqDbShaft::setShaftDiameter(double diameter) {
    if (diameter < 0) return;
    m_shaftDiameter = diameter;
}

void TqDbShaft::setChamberSize(double length, double width) {
    // The negated test also refuses NaN, and one bad side leaves both sizes unchanged.
    if (!(length > 0 && width > 0)) return;
    m_chamberLength = length;
    m_chamberWidth = width;
}

void TqDbShaft::getChamberSize(double& length, double& width) const {
    length = m_chamberLength;
    width = m_chamberWidth;
}

void TqDbShaft::setDrawShaftDiameter(double diameter) {
    if (diameter < 0) return;
    // This must come before the assignment, as it needs the old diameter: going from 1.0 to 3.0
    // moves the inscription out by 1.0.
    lengthenInscription((diameter - m_drawDiameter) * 0.5);
    m_drawDiameter = diameter;
    shapeChanged();
}

void TqDbShaft::setDrawChamberSize(double length, double width) {
    if (length < 0 || width < 0) return;
    // Only the larger side counts, whichever it is: a change from 2 x 1 to 3 x 5 gives (5 - 2) *
    // 0.5 = 1.5.
    const double before = std::max(m_drawChamberLength, m_drawChamberWidth);
    lengthenInscription((std::max(length, width) - before) * 0.5);
    m_drawChamberLength = length;
    m_drawChamberWidth = width;
    shapeChanged();
}

void TqDbShaft::getDrawChamberSize(double& length, double& width) const {
    length = m_drawChamberLength;
    width = m_drawChamberWidth;
}

// ---- Elevations

TqDbShaft::PipeEnds TqDbShaft::pipeEnds() const {
    PipeEnds ends;
    const int i = index();
    // Leaves found false, which zTop() and zBottom() treat differently from a well in the network
    // that no pipe reaches.
    if (i < 0) return ends;
    const TqDbNet* net = ownerNet();
    // Segment i - 1 arrives at vertex i and segment i leaves it, so the first vertex has no
    // incoming span and the last no outgoing one.
    const TqDbSegmentInfo* in = i > 0 ? net->segmentInfo(i - 1) : nullptr;
    const TqDbSegmentInfo* out = i < net->numVerts() - 1 ? net->segmentInfo(i) : nullptr;
    ends.found = true;
    ends.hasIn = in != nullptr;
    ends.hasOut = out != nullptr;
    if (in) ends.in = in->zInEndOfSegment();
    if (out) ends.out = out->zInStartOfSegment();
    return ends;
}

double TqDbShaft::zTop() const {
    const PipeEnds ends = pipeEnds();
    if (!ends.found) return zRedTop();
    // 1.0 stands when no pipe reaches the well.
    double top = ends.hasIn ? ends.in : 1.0;
    // The 1.0 is a fallback and does not compete with real pipe ends: a lone outgoing pipe at 0.4
    // gives 0.4. Ends at 8.0 and 8.5 give 8.5, which the design top may still raise.
    if (ends.hasOut) top = ends.hasIn ? std::max(ends.out, top) : ends.out;
    return std::max(zRedTop(), top);
}

double TqDbShaft::zBottom() const {
    const PipeEnds ends = pipeEnds();
    // Not in its network: no pipe reaches it.
    if (!ends.found) return 0.0;
    // As in zTop(), the 0.0 gives way to any pipe end: ends at 120.4 and 120.1 give 120.1, and a
    // defined tray at 119.8 then lowers the bottom to 119.8.
    double bottom = ends.hasIn ? ends.in : 0.0;
    if (ends.hasOut) bottom = ends.hasIn ? std::min(ends.out, bottom) : ends.out;
    if (m_zLotkaDefined) bottom = std::min(m_zLotka, bottom);
    return bottom;
}

// ---- Drawing and picking

ZcGePoint2d TqDbShaft::symbolCentre() const {
    ZcGePoint2d centre = coordinate2d();
    if (nodeScheme()->isDefined()) centre += nodeScheme()->offsetVector();
    return centre;
}

bool TqDbShaft::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const ZcGePoint2d c = symbolCentre();
    const double r = outputScale() * m_drawDiameter * 0.5;
    const TqDbNet* net = ownerNet();
    if (draw->isDragging()) {
        ZcDbCircle circle(ZcGePoint3d(c.x, c.y, 0.0), ZcGeVector3d::kZAxis, r);
        circle.setColorIndex(static_cast<std::uint16_t>(getColorIndex()));
        // Host entities draw through the context, which knows them.
        draw->geometry().draw(&circle);
    } else {
        ZcDbPolyline outline;
        // A bulge of 1.0 is a half circle, so two vertices and the closing segment make the full
        // circle. A polyline is used because it can carry a line width, which a circle cannot.
        outline.addVertexAt(0, ZcGePoint2d(c.x, c.y - r), 1.0);
        outline.addVertexAt(1, ZcGePoint2d(c.x, c.y + r), 1.0);
        outline.setClosed(true);
        const double width = net ? net->linetypeScale() * net->shaftLineWidth() : 0.0;
        outline.setConstantWidth(outputScale() * width);
        outline.setColorIndex(static_cast<std::uint16_t>(getColorIndex()));
        // The outline is an entity with a layer of its own, so the layer of the drawing context is
        // handed over to it.
        const ZcDbObjectId layer = draw->subEntityTraits().layerId();
        if (!layer.isNull()) outline.setLayer(layer);
        draw->subEntityTraits().setColor(static_cast<std::uint16_t>(getColorIndex()));
        draw->geometry().draw(&outline);
    }
    if (net && net->isNumberShaftVisible()) drawInscription(draw);
    if (nodeScheme()->isDefined() && net && net->isViewNodeScheme()) nodeScheme()->draw2d(draw);
    return true;
}

bool TqDbShaft::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    const ZcGePoint2d c = symbolCentre();
    const double bottom = zBottom();
    const double top = zTop();
    const TqDbNet* net = ownerNet();
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (net) traits.setColor(net->colorIndex());
    // Thickness extrudes the circle along its normal, so a bottom at 118 and a top at 120 give a
    // cylinder 2 high.
    traits.setThickness(std::fabs(top - bottom));
    draw->geometry().circle(ZcGePoint3d(c.x, c.y, bottom), outputScale() * m_drawDiameter * 0.5,
                            ZcGeVector3d::kZAxis);
    // The traits keep their values for whatever is drawn next; without this reset the inscription
    // would be drawn with the cylinder's thickness.
    traits.setThickness(0.0);
    if (net && net->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

int TqDbShaft::isPointInside(ZcGePoint2d point) {
    if (isVirtualMode()) return 0;
    return coordinate2d().distanceTo(point) < outputScale() * m_drawDiameter ? 1 : 0;
}

// ---- Grips

int TqDbShaft::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                             ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                             ZcArray<int>* ids) const {
    if (isVirtualMode()) return 1;
    const double r = outputScale() * m_drawDiameter * 0.5;
    // By default the grip sits at the left edge of the circle.
    ZcGeVector2d u(-r, 0.0);
    const TqDbNet* net = ownerNet();
    if (nodeScheme()->isDefined() && net && net->isViewNodeScheme()) {
        const ZcGeVector2d way = nodeScheme()->vectorMainWay();
        // The grip shows the scheme's direction on the circle's edge: a way of (0, 2) with radius
        // 1 gives (0, 1). A way of zero length cannot be normalised and keeps the default.
        if (way.length() > 0) u = way / way.length() * r;
    }
    const ZcGePoint2d at = coordinate2d() + u;
    // This grip must be appended before the vertex's own, because moveGripPoint() takes index 0 as
    // the size and index 1 as the inscription. The optional arrays are filled in step with the
    // points.
    points.append(ZcGePoint3d(at.x, at.y, zTop()));
    if (gripTypes) gripTypes->append(3);
    if (directions) directions->append(ZcGeVector2d(1.0, 0.0));
    if (kinds) kinds->append(2);
    if (ids) ids->append(id());
    TqDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbShaft::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    if (indices.contains(0)) {
        const ZcGePoint2d c = coordinate2d();
        ZcGePoint3dArray grips;
        // The grip's place is worked out afresh, so the offset applies to the same point that was
        // offered for dragging. In virtual mode the list stays empty and nothing is resized.
        getGripPoints(grips);
        if (!grips.isEmpty()) {
            const ZcGePoint2d moved(grips[0].x + offset.x, grips[0].y + offset.y);
            // Reverses the drawing formula, radius = output scale * diameter / 2: with a scale of
            // 0.5, a grip dragged to 1.5 from the node gives a diameter of 6.
            const double d = 2.0 * moved.distanceTo(c) / outputScale();
            // A grip dropped on the node itself is ignored, as it would give no size and no
            // direction.
            if (std::fabs(d) > 1e-10) {
                lengthenInscription((d - m_drawDiameter) * 0.5);
                m_drawDiameter = d;
                const TqDbNet* net = ownerNet();
                // The way is stored with the length of the drag; that does no harm, since
                // getGripPoints() normalises it and the scheme's drawing uses only its angle.
                if (nodeScheme()->isDefined() && net && net->isViewNodeScheme())
                    nodeScheme()->setVectorMainWay(moved - c);
            }
        }
    }
    // Guarded so that resizing by grip 0 alone does not reach the vertex's handling of the move.
    if (indices.contains(1)) TqDbVertex::moveGripPoint(indices, offset);
    return 1;
}

// ---- Copying

int TqDbShaft::copyFrom(TqDbVertex* source) {
    const int result = TqDbConnector::copyFrom(source);
    const auto* other = dynamic_cast<const TqDbShaft*>(source);
    // The connector's part has already been copied here, so a source that is not a well still
    // passes on what the connector takes from it.
    if (!other || other == this || !source->isKindOf(kShaft)) return result;
    // This stores the source's computed bottom: with its tray at 119.8 and its only pipe end at
    // 119.5, the copy receives 119.5.
    m_zLotka = other->zLotka();
    m_zLotkaDefined = other->m_zLotkaDefined;
    m_axis = other->m_axis;
    m_materialRing = other->m_materialRing;
    m_typeRing = other->m_typeRing;
    m_shaftDiameter = other->m_shaftDiameter;
    m_drawDiameter = other->m_drawDiameter;
    m_chamberLength = other->m_chamberLength;
    m_chamberWidth = other->m_chamberWidth;
    m_drawChamberLength = other->m_drawChamberLength;
    m_drawChamberWidth = other->m_drawChamberWidth;
    return result;
}

int TqDbShaft::copyDrawingParam(TqDbVertex* source) {
    // Only the look is taken over; the real sizes, the rings and the tray of this well stay as
    // they are.
    TqDbConnector::copyDrawingParam(source);
    const auto* other = dynamic_cast<const TqDbShaft*>(source);
    if (!other || other == this || !source->isKindOf(kShaft)) return 1;
    shapeChanged();
    m_axis = other->m_axis;
    m_drawDiameter = other->m_drawDiameter;
    m_drawChamberLength = other->m_drawChamberLength;
    m_drawChamberWidth = other->m_drawChamberWidth;
    return 1;
}

// ---- Filing

Zcad::ErrorStatus TqDbShaft::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbConnector::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt16(kCurrentVersionShaft);
    filer->writeBoolean(m_zLotkaDefined);
    // The tray is present in the stream only when the flag before it is true, so the reader has to
    // take the flag first.
    if (m_zLotkaDefined) filer->writeDouble(m_zLotka);
    filer->writeVector2d(m_axis);
    filer->writeDouble(m_drawDiameter);
    filer->writeDouble(m_drawChamberLength);
    filer->writeDouble(m_drawChamberWidth);
    filer->writeString(static_cast<const wchar_t*>(m_materialRing));
    filer->writeString(static_cast<const wchar_t*>(m_typeRing));
    filer->writeDouble(m_shaftDiameter);
    filer->writeDouble(m_chamberLength);
    filer->writeDouble(m_chamberWidth);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbShaft::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbConnector::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    // Older network streams hold no version number for the well; the version then stays 0 and the
    // same fields are read.
    if (ownerNet() && ownerNet()->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    // Kept before the check, so versionTqDbShaft() also reports a refused number. The check
    // compares unsigned values, so a negative version such as -1 becomes 65535 and is refused as
    // well.
    m_shaftVersion = version;
    // A newer layout: what follows in the network's stream could not be
    // found.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionShaft) return Zcad::eMakeMeProxy;
    filer->readBoolean(&m_zLotkaDefined);
    if (m_zLotkaDefined) filer->readDouble(&m_zLotka);
    filer->readVector2d(&m_axis);
    filer->readDouble(&m_drawDiameter);
    filer->readDouble(&m_drawChamberLength);
    filer->readDouble(&m_drawChamberWidth);
    // A failed text read returns at once, while the plain reads around it rely on the filer's
    // status at the end.
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_materialRing); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_typeRing); es != Zcad::eOk) return es;
    filer->readDouble(&m_shaftDiameter);
    filer->readDouble(&m_chamberLength);
    filer->readDouble(&m_chamberWidth);
    return filer->filerStatus();
}

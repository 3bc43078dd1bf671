/*
 * Draws the plan symbol of a stay node, as strokes or as a ring, and files its shape. Both drawing
 * functions multiply the shape's sizes by the output scale of the working database, take the
 * colour from the node and the layer from the current draw traits. The strokes are laid out from
 * an axis worked out from the neighbouring vertices of the owning network. The reader expects the
 * fields in the order the writer puts them and lets the version decide which are present.
 */
#include "tqntstay.h"

#include <numbers>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

double stayOutputScale() {
    return tqobGetOutputScale(
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr);
}

double stayWidth(const TqDbNet& net, double scale) {
    return scale * (net.linetypeScale() * net.shaftLineWidth());
}

// The unit vector across the pipe at the vertex.
ZcGeVector2d stayAxis(const TqDbNet& net, int i, const ZcGePoint2d& p) {
    const int n = net.numVerts();
    ZcGeVector2d axis;
    // An end vertex has one neighbour, so the axis is the direction to it turned a quarter turn to
    // the left.
    if (i == 0 || i == n - 1) {
        ZcGePoint2d other;
        ZcGeVector2d v;
        // A lone vertex has no neighbour; the direction from it to the origin is used instead.
        if (i == 0 && n == 1)
            v = ZcGeVector2d(-p.x, -p.y);
        else if (net.getPointAt(i == 0 ? 1 : i - 1, other))
            v = other - p;
        axis = ZcGeVector2d(-v.y, v.x);
    } else {
        ZcGePoint2d before, after;
        net.getPointAt(i - 1, before);
        net.getPointAt(i + 1, after);
        const ZcGeVector2d a = before - p;
        const ZcGeVector2d b = after - p;
        axis = b;
        // Turning b by half the difference brings it to the mean of the two angles, which lies on
        // the bisector's line. On a straight run with a at 180 degrees and b at 0, it turns by 90
        // and stands square to the pipe.
        axis.rotateBy((a.angle() - b.angle()) / 2);
    }
    // A neighbour on the same point can leave a zero vector, which has no direction to normalise;
    // the strokes then shrink to points.
    return axis.isZeroLength() ? axis : axis.normal();
}

}  // namespace

void tqntDrawStayStrokes(const TqDbVertex& node, const TqNtStayShape& shape, ZcGiWorldDraw* draw) {
    const TqDbNet* net = node.ownerNet();
    const int i = node.index();
    if (!net || i < 0 || shape.typeDrawing == 2 || shape.typeDrawing == 3) return;
    const double k = stayOutputScale();
    const ZcGePoint2d p = node.coordinate2d();
    const ZcGeVector2d axis = stayAxis(*net, i, p);
    const ZcGeVector2d h = axis * (k * shape.length);
    const ZcGePoint2d a = p - h;
    const ZcGePoint2d b = p + h;

    const auto colour = static_cast<std::uint16_t>(node.getColorIndex());
    ZcDbPolyline stroke;
    // Both vertices are placeholders: drawStroke moves them before each draw, so one polyline
    // serves all the strokes.
    stroke.addVertexAt(0, p);
    stroke.addVertexAt(1, p);
    stroke.setColorIndex(colour);
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) stroke.setLayer(layer);
    draw->subEntityTraits().setColor(colour);
    const double width = draw->isDragging() ? 0.0 : stayWidth(*net, k);
    auto drawStroke = [&](const ZcGePoint2d& from, const ZcGePoint2d& to) {
        stroke.setPointAt(0, from);
        stroke.setPointAt(1, to);
        stroke.setConstantWidth(width);
        draw->geometry().draw(&stroke);
    };

    const bool bar = shape.typeDrawing == 0;
    if (bar) drawStroke(a, b);
    const double c = k * (shape.typeDrawing == 1 ? shape.size : shape.across);
    // The cross turns with the bar; a bar of no length still has its axis.
    ZcGeVector2d diagonal = h.isZeroLength() ? axis : h.normal();
    // The diagonal and its perpendicular are the two arms of a cross, each reaching `c` both ways
    // from the centre. For a bar along x they lie at 45 and 135 degrees.
    diagonal.rotateBy(std::numbers::pi / 4);
    const ZcGeVector2d t = diagonal * c;
    const ZcGeVector2d t2 = t.perpVector();
    // Type 1 centres its only cross on the node. Otherwise the cross sits at `a`, and type 0
    // repeats each arm at `b`.
    const ZcGePoint2d q = shape.typeDrawing == 1 ? p : a;
    drawStroke(q - t, q + t);
    if (bar) drawStroke(b - t, b + t);
    drawStroke(q - t2, q + t2);
    if (bar) drawStroke(b - t2, b + t2);
}

void tqntDrawStayRing(const TqDbVertex& node, const TqNtStayShape& shape, ZcGiWorldDraw* draw,
                      std::uint16_t dragColour) {
    const TqDbNet* net = node.ownerNet();
    const double k = stayOutputScale();
    const double r = k * shape.drawDiam * 0.5;
    const ZcGePoint2d p = node.coordinate2d();
    if (draw->isDragging()) {
        ZcDbCircle circle(ZcGePoint3d(p.x, p.y, 0.0), ZcGeVector3d::kZAxis, r);
        circle.setColorIndex(dragColour);
        draw->geometry().draw(&circle);
        return;
    }
    const auto colour = static_cast<std::uint16_t>(node.getColorIndex());
    ZcDbPolyline ring;
    // A bulge of 1 is a half circle, so the lowest and highest points, joined both ways by the
    // closed polyline, make the full ring.
    ring.addVertexAt(0, ZcGePoint2d(p.x, p.y - r), 1.0);
    ring.addVertexAt(1, ZcGePoint2d(p.x, p.y + r), 1.0);
    ring.setClosed(true);
    ring.setConstantWidth(net ? stayWidth(*net, k) : 0.0);
    ring.setColorIndex(colour);
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) ring.setLayer(layer);
    draw->subEntityTraits().setColor(colour);
    draw->geometry().draw(&ring);
}

Zcad::ErrorStatus tqntWriteStay(ZcDbDwgFiler* filer, const TqNtStayShape& shape) {
    // The current version is written whatever `shape.version` holds, because the fields that
    // follow are in the current layout.
    filer->writeInt16(TqNtStayShape::kCurrentVersion);
    filer->writeDouble(shape.drawDiam);
    filer->writeInt16(shape.typeDrawing);
    filer->writeDouble(shape.length);
    filer->writeDouble(shape.across);
    filer->writeDouble(shape.size);
    return filer->filerStatus();
}

Zcad::ErrorStatus tqntReadStay(ZcDbDwgFiler* filer, TqNtStayShape& shape) {
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // Reading into a copy of the present shape lets fields that the stream's version lacks keep
    // their values, and a failed read discards the copy.
    TqNtStayShape read = shape;
    read.version = version;
    // The unsigned cast turns a negative version into a large one: -1 becomes 65535 and is refused
    // like a newer version.
    if (static_cast<std::uint16_t>(version) > TqNtStayShape::kCurrentVersion) {
        shape.version = version;
        return Zcad::eMakeMeProxy;
    }
    // In version 2 the diameter stands ahead of the fields shared with version 1, so it has to be
    // read first.
    if (version == 2) filer->readDouble(&read.drawDiam);
    if (version == 1 || version == 2) {
        filer->readInt16(&read.typeDrawing);
        filer->readDouble(&read.length);
        filer->readDouble(&read.across);
        filer->readDouble(&read.size);
    }
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    shape = read;
    return Zcad::eOk;
}

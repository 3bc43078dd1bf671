// The leader's drawing: the annotation (circle or shelf with its texts),
// then the path with its marker.
#include <cmath>
#include <memory>

#include "tqobjects/tqdbleader.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ed/zeducs.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The current user coordinate system and the ways into and out of it.
struct LeaderUcs {
    // Layout is computed in UCS coordinates and converted to world just before drawing; each
    // helper object takes the UCS as it is at that moment.
    ZcGeMatrix3d toWorld, toUcs;
    LeaderUcs() {
        // Without a readable UCS the identity makes both systems the same, so the drawing still
        // works in world coordinates.
        if (zcedGetCurrentUCS(toWorld) != Zcad::eOk) toWorld.setToIdentity();
        toUcs = toWorld.inverse();
    }
    // Arguments are taken by value because transformBy changes the object it is called on.
    ZcGePoint3d world(ZcGePoint3d p) const { return p.transformBy(toWorld); }
    ZcGePoint3d ucs(ZcGePoint3d p) const { return p.transformBy(toUcs); }
    ZcGeVector3d ucs(ZcGeVector3d v) const { return v.transformBy(toUcs); }
    ZcGeVector3d zAxis() const {
        // The third matrix column is the UCS Z axis in world coordinates.
        return ZcGeVector3d(toWorld(0, 2), toWorld(1, 2), toWorld(2, 2)).normal();
    }
};

ZcGeVector3d leaderUnit(const ZcGeVector3d& v) {
    // A zero vector has no direction and is returned as it is. When the last two vertices
    // coincide, the circle is then centred on the vertex itself.
    return v.isZeroLength() ? v : v.normal();
}

// The style record to draw with: the named one, or "Standard" when it is
// missing or a shape file. Null without either.
ZcDbObjectId leaderTextStyle(const CString& name, double& oblique) {
    // Set first, so every early return leaves a plain upright angle.
    oblique = 0.0;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return ZcDbObjectId();
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return ZcDbObjectId();
    ZcDbObjectId id;
    bool usable = table->getAt(name, id) == Zcad::eOk;
    if (usable) {
        ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
        usable = record.openStatus() == Zcad::eOk && !record->isShapeFile();
    }
    // The fallback also replaces the id of a shape file found above; if it fails too, that id must
    // be cleared.
    if (!usable && table->getAt(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId();
    table->close();
    if (!id.isNull()) {
        // The record is opened anew because the id may now be that of the fallback style.
        ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
        if (record.openStatus() == Zcad::eOk) oblique = record->obliquingAngle();
    }
    return id;
}

// A lightweight polyline between two world points.
ZcDbPolyline* leaderSegment(const ZcGePoint3d& a, const ZcGePoint3d& b, double startWidth,
                            double endWidth, double elevation) {
    // The caller owns the result. The z of both points is dropped in favour of the elevation.
    // Different widths make a taper, as the arrow uses.
    auto* pl = new ZcDbPolyline();
    pl->addVertexAt(0, ZcGePoint2d(a.x, a.y), 0.0, startWidth, endWidth);
    pl->addVertexAt(1, ZcGePoint2d(b.x, b.y), 0.0, startWidth, endWidth);
    pl->setElevation(elevation);
    return pl;
}

}  // namespace

bool TqDbLeader::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    // drawPathAndMarker draws from this copy, so it must be filled first; setting the elevation on
    // it leaves m_path unchanged.
    m_drawCopy.copyFrom(&m_path);
    m_drawCopy.setElevation(m_elevation);

    const LeaderUcs ucs;
    // The circle radius and half the shelf length: a height of 2 gives 3, so a circle or shelf 6
    // across.
    const double h = m_txtHeight, a = 1.5 * h;
    ZcGeVector3d xAxis(ucs.toWorld(0, 0), ucs.toWorld(1, 0), ucs.toWorld(2, 0));
    // The angle of the UCS X axis in world, in degrees: for a UCS turned a quarter about Z the
    // axis is (0, 1, 0) and beta is 90.
    double beta = std::atan2(xAxis.y, xAxis.x) * 180.0 / M_PI;
    if (ucs.zAxis().z < 0) beta = 180.0 - beta;
    ZcGeVector3d tWorld = ZcGeVector3d::kXAxis;
    tWorld.rotateBy(beta * M_PI / 180.0 + m_rotate, ucs.zAxis());
    const ZcGeVector3d t = ucs.ucs(tWorld);
    const ZcGeVector3d p = t.perpVector();
    // When the UCS looks from below, the adjusted beta turns t to the UCS's negative X. This sign
    // undoes that, so left stays left and up stays up in the text offsets.
    const double e = ucs.ucs(ZcGeVector3d::kZAxis).z > 0 ? 1.0 : -1.0;

    const unsigned n = m_drawCopy.numVerts();
    ZcGePoint3d P, Q;
    // An empty path leaves both points at the origin, and a single vertex leaves Q there.
    if (n >= 1) m_drawCopy.getPointAt(n - 1, P);
    if (n >= 2) m_drawCopy.getPointAt(n - 2, Q);
    const ZcGePoint3d Pu = ucs.ucs(P), Qu = ucs.ucs(Q);
    ZcGeVector3d d = t;
    const bool backwards = e > 0 ? Pu.x < Qu.x : Pu.x > Qu.x;
    // The direction is reversed when the last segment runs towards negative X, so that the
    // annotation extends away from the path rather than back over it.
    if (m_flip && !m_nearToCircle && backwards) d = -t;
    const bool circle = m_type == kCircleTwoTxt || m_type == kCircleOneTxt;
    const ZcGeVector3d along = circle && m_nearToCircle ? leaderUnit(Pu - Qu) : d;
    // S is the centre of the circle or shelf. With the last segment from (0, 0) to (10, 0) and a
    // height of 2, S is (13, 0): the circle of radius 3 touches (10, 0), and a shelf runs from 10
    // to 16.
    const ZcGePoint3d S = Pu + along * a;

    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    ZcGiWorldGeometry& g = wd->geometry();
    double oblique = 0.0;
    const ZcDbObjectId style = leaderTextStyle(m_styleName, oblique);
    // Takes ownership: the entity is deleted after drawing and must not be used again. A null
    // colour means the leader's own.
    auto drawOwned = [&](ZcDbEntity* entity, const ZcCmColor* colour) {
        entity->setLayer(layerId());
        if (colour)
            entity->setColor(*colour);
        else
            entity->setColor(color());
        g.draw(entity);
        delete entity;
    };
    auto oneText = [&](const ZcGePoint3d& at, double up) {
        auto* text = new ZcDbText();
        text->setTextString(m_upString);
        text->setHeight(h);
        text->setNormal(ucs.zAxis());
        text->setRotation(beta * M_PI / 180.0 + m_rotate);
        text->setTextStyle(style);
        text->setOblique(oblique);
        // Measured after height, style and oblique angle are set, since they affect the width.
        // Half of it shifts the start left to centre the text.
        const double w = text->textExtents().x;
        text->setPosition(ucs.world(at - t * (e * w / 2) + p * up));
        traits.setTrueColor(m_colorUp);
        drawOwned(text, &m_colorUp);
        traits.setTrueColor(color());
    };
    auto circleShape = [&]() {
        const ZcGePoint3d centre = ucs.world(ZcGePoint3d(S.x, S.y, 0.0));
        auto* ring = new ZcDbPolyline();
        // A bulge of 1 is a half circle, so two vertices at the bottom and top close into a full
        // ring.
        ring->addVertexAt(0, ZcGePoint2d(centre.x, centre.y - a), 1.0);
        ring->addVertexAt(1, ZcGePoint2d(centre.x, centre.y + a), 1.0);
        ring->setClosed(true);
        ring->setElevation(m_elevation);
        ring->setConstantWidth(m_widthLine);
        m_circleCenter = centre;
        drawOwned(ring, nullptr);
    };
    auto shelf = [&]() {
        traits.setTrueColor(color());
        drawOwned(leaderSegment(ucs.world(S + d * a), ucs.world(S - d * a), m_widthLine,
                                m_widthLine, m_elevation),
                  nullptr);
    };

    switch (m_type) {
        case kCircleOneTxt:
            circleShape();
            // The baseline goes half a height below the centre: with a height of 2, the text spans
            // from 1 below to 1 above.
            oneText(S, -e * h / 2);
            break;
        case kCircleTwoTxt:
            traits.setTrueColor(color());
            circleShape();
            // A diameter along the text direction separates the two texts.
            drawOwned(leaderSegment(ucs.world(S + d * a), ucs.world(S - d * a), m_widthLine,
                                    m_widthLine, m_elevation),
                      nullptr);
            traits.setLayer(layerId());
            drawTwoTexts(wd, S, style);
            break;
        case kLineTwoTxt:
            shelf();
            drawTwoTexts(wd, S, style);
            break;
        case kLineOneTxt:
            shelf();
            traits.setTrueColor(color());
            oneText(S, e * 0.68);
            break;
        // A type outside the enum draws no annotation, but still gets its path.
        default:
            break;
    }
    drawPathAndMarker(wd);
    return true;
}

void TqDbLeader::drawTwoTexts(ZcGiWorldDraw* wd, const ZcGePoint3d& at, ZcDbObjectId style) const {
    const LeaderUcs ucs;
    const double h = m_txtHeight;
    // The gap between each text and the dividing line, turned with the text: 0.4 for a height of
    // 2.
    ZcGeVector3d o(0, 0.2 * h, 0);
    o.rotateBy(m_rotate, ZcGeVector3d::kZAxis);
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    direction.rotateBy(m_rotate, ucs.zAxis());
    struct Line {
        const CString* text;
        const ZcCmColor* colour;
        ZcGePoint3d point;
        // Bottom attachment above the line and top attachment below it make added text lines grow
        // away from it.
        ZcDbMText::AttachmentPoint attachment;
    } lines[2] = {{&m_upString, &m_colorUp, at + o, ZcDbMText::kBottomCenter},
                  {&m_downString, &m_colorDown, at - o, ZcDbMText::kTopCenter}};
    for (const Line& line : lines) {
        ZcDbMText text;
        text.setContents(*line.text);
        text.setTextStyle(style);
        text.setTextHeight(h);
        text.setLineSpacingFactor(0.9);
        text.setDirection(direction);
        text.setLocation(ucs.world(ZcGePoint3d(line.point.x, line.point.y, 0.0)));
        text.setAttachment(line.attachment);
        text.setColor(*line.colour);
        text.setLineWeight(lineWeight());
        text.setLayer(layerId());
        wd->subEntityTraits().setTrueColor(*line.colour);
        tqobDrawMText(wd, &text);
    }
    // Puts the leader's colour back, as the loop leaves the lower text's colour set.
    wd->subEntityTraits().setTrueColor(color());
}

void TqDbLeader::drawPathAndMarker(ZcGiWorldDraw* wd) const {
    const LeaderUcs ucs;
    // The substitute width serves the marker alone; the path below keeps m_widthLine.
    const double w = m_widthLine > 0 ? m_widthLine : 0.1;
    auto* copy = new ZcDbPolyline();
    copy->copyFrom(&m_drawCopy);
    copy->setLayer(layerId());
    copy->setColor(color());
    ZcGiWorldGeometry& g = wd->geometry();
    const unsigned n = copy->numVerts();
    if (m_marker == kIsCircle && n >= 1) {
        ZcGePoint3d V;
        copy->getPointAt(0, V);
        const ZcGePoint3d Vu = ucs.ucs(V);
        const ZcGePoint3d up = ucs.world(Vu + ZcGeVector3d(0, w / 2, 0));
        const ZcGePoint3d down = ucs.world(Vu - ZcGeVector3d(0, w / 2, 0));
        ZcDbPolyline dot;
        // The half circles have radius w / 2 and width w, so the stroke reaches from the centre
        // out to w and fills the dot. For w of 0.1 it is 0.2 across.
        dot.addVertexAt(0, ZcGePoint2d(up.x, up.y), 1.0, w, w);
        dot.addVertexAt(1, ZcGePoint2d(down.x, down.y), 1.0, w, w);
        dot.addVertexAt(2, ZcGePoint2d(up.x, up.y), 1.0, w, w);
        dot.setElevation(m_elevation);
        dot.setLayer(layerId());
        dot.setColor(color());
        g.draw(&dot);
    } else if (m_marker != kIsNull && m_marker != kIsCircle && n >= 2) {
        ZcGePoint3d V0, V1;
        copy->getPointAt(0, V0);
        copy->getPointAt(1, V1);
        const ZcGeVector3d u = leaderUnit(V1 - V0);
        const ZcGePoint3d M = V0 + u * 0.5;
        // The path now starts at the arrow's base, 0.5 from the tip, so its line does not cover
        // the point. The new vertex goes in before the old one is removed, because a path of two
        // vertices would otherwise drop to one.
        copy->addVertexAt(1, ZcGePoint2d(M.x, M.y));
        copy->removeVertexAt(0);
        std::unique_ptr<ZcDbPolyline> arrow(leaderSegment(V0, M, 0.0, 2 * w, m_elevation));
        arrow->setLayer(layerId());
        arrow->setColor(color());
        g.draw(arrow.get());
    }
    // Replaces any vertex widths that came with the polyline given to setPolyLine.
    copy->setConstantWidth(m_widthLine);
    g.draw(copy);
    delete copy;
}

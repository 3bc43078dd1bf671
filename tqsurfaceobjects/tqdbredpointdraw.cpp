// The design point's drawing, explosion, models and transformation.
#include <cmath>

#include "tqobjects/tqgiworlddraw.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Fractions of the text height. At the default height 2.6 and marker factor 1 they give a cross
// arm of 0.75, a bar width of 0.3, a disc size of 0.25 and a triangle side of 2.0.
constexpr double kRedPointCrossHalf = 0.5 * 0.5769230769230769;
constexpr double kRedPointCrossWidth = 0.11538461538461538;
constexpr double kRedPointDiscSize = 0.09615384615384615;
constexpr double kRedPointTriangleSize = 0.7692307692307692;

// The turn is applied to the caller's polyline itself, so a second call with the same polyline
// starts from the turned shape.
void redPointDrawPolyline(ZcGiWorldDraw* wd, ZcDbPolyline& polyline, const ZcGeMatrix3d* turn) {
    if (turn) polyline.transformBy(*turn);
    wd->geometry().pline(polyline);
}

}  // namespace

bool TqDbRedPoint::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // Other regeneration types draw nothing. Returning true here and at the end tells the graphics
    // system that no per-viewport drawing is needed.
    if (regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy) return true;
    tagDataForDraw d;
    calcData(d, kDrawingLayout);
    const double h = m_textHeight, k = m_koefMarkerText;
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();

    // The marker, in the UCS axes placed at the position.
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d ucsOrigin;
    ZcGeVector3d ux, uy, uz;
    ucs.getCoordSystem(ucsOrigin, ux, uy, uz);
    ZcGeMatrix3d toMarker;
    // Only the directions of the UCS are used; its origin is replaced by the marker position. The
    // marker shapes below can then be built around (0, 0).
    toMarker.setToAlignCoordSys(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis,
                                ZcGeVector3d::kZAxis, m_position, ux, uy, uz);
    wd->geometry().pushModelTransform(toMarker);
    traits.setTrueColor(color());
    const double m =
        tqutDegToRad(tqutWcsAngle2Ucs(m_markerTurn ? m_textDirAngle : m_markerDirAngle));
    ZcGeMatrix3d Rm;
    Rm.setToRotation(m, ZcGeVector3d::kZAxis);
    switch (m_type) {
        case 1: {
            // Two equal points make a line of zero length, which shows as a dot and ignores both
            // text height and marker factor.
            const ZcGePoint3d dot[2] = {ZcGePoint3d::kOrigin, ZcGePoint3d::kOrigin};
            wd->geometry().polyline(2, dot);
            break;
        }
        case 2: {
            const double s = kRedPointCrossHalf * h * k;
            ZcDbPolyline bar;
            bar.addVertexAt(0, ZcGePoint2d(-s, 0));
            bar.addVertexAt(1, ZcGePoint2d(s, 0));
            bar.setConstantWidth(kRedPointCrossWidth * h);
            redPointDrawPolyline(wd, bar, &Rm);
            // The bar was already turned by the marker angle in the call above, so a plain quarter
            // turn makes the second arm perpendicular to the first.
            ZcGeMatrix3d quarter;
            quarter.setToRotation(M_PI / 2, ZcGeVector3d::kZAxis);
            redPointDrawPolyline(wd, bar, &quarter);
            break;
        }
        case 3: {
            const double size = kRedPointDiscSize * h * k;
            ZcDbPolyline disc;
            // Two bulges of 1 form a full circle of radius size / 2. The line width equals size,
            // so the stroke reaches from the centre out to radius size and fills the disc.
            disc.addVertexAt(0, ZcGePoint2d(size / 2, 0), 1.0);
            disc.addVertexAt(1, ZcGePoint2d(-size / 2, 0), 1.0);
            disc.setClosed(true);
            disc.setConstantWidth(size);
            redPointDrawPolyline(wd, disc, nullptr);
            break;
        }
        case 4:
        case 5: {
            const double w = kRedPointTriangleSize * h * k;
            ZcDbPolyline triangle;
            triangle.addVertexAt(0, ZcGePoint2d(0, 0));
            // One segment with a tapering width draws a filled triangle; the height w * sin 60°
            // makes it equilateral. Type 4 has its tip at the marker position, type 5 the middle
            // of its base.
            triangle.addVertexAt(1, ZcGePoint2d(0, w * std::sin(M_PI / 3)));
            if (m_type == 4)
                triangle.setWidthsAt(0, 0.0, w);
            else
                triangle.setWidthsAt(0, w, 0.0);
            redPointDrawPolyline(wd, triangle, &Rm);
            break;
        }
        default:
            break;
    }
    // The leader and the texts below use world coordinates, so the marker transform has to be
    // popped first.
    wd->geometry().popModelTransform();

    const double f = d.markGap, g = d.lineGap, e = d.boardWidth;
    if (m_visibilityMask & kShowLeader) {
        ZcGePoint3d leader[3] = {m_position, m_textPosition, m_textPosition};
        std::uint32_t count = 2;
        // With red or black shown, a third vertex runs the line along the board by the gap plus
        // the board width. With only work or description shown, the leader stops at the text
        // position.
        if (m_visibilityMask & (kShowRed | kShowBlack)) {
            leader[2] = m_textPosition + d.boardDirection * (f + e);
            count = 3;
        }
        wd->geometry().polyline(count, leader);
    }
    if (m_verticalLine && !m_columnIndicator) {
        ZcGeVector3d v = d.boardDirection.perpVector();
        // A zero vector can't be normalized; if it stays zero, the bar shrinks to a point.
        // Otherwise it reaches h + g to each side of the text position.
        if (!v.isZeroLength()) v.normalize();
        const ZcGePoint3d bar[2] = {m_textPosition + v * (h + g), m_textPosition - v * (h + g)};
        wd->geometry().polyline(2, bar);
    }
    // Holds references to members and to the local layout, so the table is valid only within this
    // call.
    struct Shown {
        unsigned char bit;
        const ZcCmColor& colour;
        const ZcGePoint3d& at;
        const CString& text;
    };
    const Shown texts[] = {
        {kShowRed, m_redElevationColor, d.redTextPoint, d.redText},
        {kShowBlack, m_blackElevationColor, d.blackTextPoint, d.blackText},
        {kShowWork, m_workElevationColor, d.workTextPoint, d.workText},
        {kShowDescription, m_descriptionColor, d.descriptionTextPoint, d.descriptionText}};
    for (const Shown& shown : texts) {
        if (!(m_visibilityMask & shown.bit)) continue;
        traits.setTrueColor(shown.colour);
        // Length -1 takes the string up to its terminator, and the raw flag draws percent
        // sequences as plain characters.
        wd->geometry().text(shown.at, d.frameNormal, d.textDirection, shown.text, -1, true,
                            d.textStyle);
    }
    return true;
}

Zcad::ErrorStatus TqDbRedPoint::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // Drawing needs a non-const object, so a copy is drawn into a recorder that collects the
    // result as entities. The copy is deleted afterwards; if it can't be made, the array stays
    // unchanged and the result is still eOk.
    auto* copy = TqDbRedPoint::cast(clone());
    if (!copy) return Zcad::eOk;
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    delete copy;
    return Zcad::eOk;
}

bool TqDbRedPoint::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The plan model drops the height to 0, while model3d keeps it. The array holds plain
    // pointers, so the caller takes over the new point.
    auto* point = new ZcDbPoint(ZcGePoint3d(m_position.x, m_position.y, 0.0));
    point->setColor(color());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

bool TqDbRedPoint::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* point = new ZcDbPoint(m_position);
    point->setColor(color());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

Zcad::ErrorStatus TqDbRedPoint::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Both anchors take the matrix. The text offsets are relative to the text position, so a move
    // carries the texts along without touching them.
    m_position.transformBy(xform);
    m_textPosition.transformBy(xform);
    return Zcad::eOk;
}

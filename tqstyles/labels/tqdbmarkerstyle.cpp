/*
 * Draws a point marker as a database point, a built-in symbol or a block reference, and stores the
 * settings that choose between them. drawMarker picks the display component for the view, sets its
 * colour, draws the chosen form and restores the colour. Symbols get their half sizes from
 * getMarkerSize and are built from offsets turned about the marker's centre. Drawing also records
 * the marker's box in m_markerExtents, which getAttachmentPointByExtents reads later, so a draw
 * has to come first. Copying and filing carry the settings but not that box.
 */
#include "tqstyles/tqdbmarkerstyle.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqstdraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kMarkerNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

// Gives null when the host has no services object. setMarkerBlock refuses to work then, while
// drawing goes on and passes the null along.
ZcDbDatabase* markerWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// A point relative to the marker's centre, turned by the angle and moved there.
ZcGePoint3d markerPoint(const ZcGePoint3d& at, double angle, double x, double y) {
    // The offset is turned about the origin before it is moved: at a right angle, offset (2, 0)
    // becomes (0, 2) and is then added to the centre. The result keeps the centre's z.
    ZcGeVector2d v(x, y);
    v.rotateBy(angle);
    return ZcGePoint3d(at.x + v.x, at.y + v.y, at.z);
}

// A box of no size at the point, used as a start that addPoint can grow and as the fallback when
// an entity gives no extents.
ZcDbExtents markerPointBox(const ZcGePoint3d& point) {
    return ZcDbExtents(point, point);
}

// Draws a polyline with the fill the symbols use: never while dragging.
bool drawMarkerStrokes(ZcGiWorldDraw* draw, std::initializer_list<ZcGePoint3d> first,
                       std::initializer_list<ZcGePoint3d> second = {}) {
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const ZcGiFillType saved = traits.fillType();
    traits.setFillType(draw->isDragging() ? kZcGiFillNever : kZcGiFillAlways);
    // The geometry calls return true when the host wants to stop drawing, so the result is
    // inverted at the end: true from this helper means nothing was aborted.
    bool aborted =
        draw->geometry().polyline(std::uint32_t(first.size()), first.begin(), nullptr, -1);
    // The second stroke is drawn even if the first was aborted, and an abort of either is
    // remembered. There is no early return, so the saved fill type is put back on each path.
    if (second.size() > 0)
        aborted =
            draw->geometry().polyline(std::uint32_t(second.size()), second.begin(), nullptr, -1) ||
            aborted;
    traits.setFillType(saved);
    return !aborted;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbMarkerStyle, L"TqDbObjectStyle", 0, L"TqDbMarkerStyle",
                     {L"TqCorridorObjects", L"Стиль маркера", L"\t\t\t\t\t\t"})

TqDbMarkerStyle::TqDbMarkerStyle() : m_markerScale(1.0, 1.0, 1.0) {
    // Each list gets one component at index 0, the place display2dMarker and display3dMarker look
    // in. The second list is separate, so plan and 3D views can have different colours.
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"Маркер", this, true, false));
    m_arrDisplayStyles3d.append(new TqRsDisplayStyle(L"Маркер", this, true, false));
}

// Adds no display components itself, unlike the default constructor; it relies on the base
// assignment inside operator= to bring them over.
TqDbMarkerStyle::TqDbMarkerStyle(const TqDbMarkerStyle& other)
    : TqDbObjectStyle(), m_markerScale(1.0, 1.0, 1.0) {
    *this = other;
}

TqDbMarkerStyle& TqDbMarkerStyle::operator=(const TqDbMarkerStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_markerType = other.m_markerType;
    m_additionalMarkerType = other.m_additionalMarkerType;
    m_markerRotationType = other.m_markerRotationType;
    m_dMarkerRotation = other.m_dMarkerRotation;
    m_bUseIndividualMarkerRotation = other.m_bUseIndividualMarkerRotation;
    m_markerSizeType = other.m_markerSizeType;
    m_dMarkerSize = other.m_dMarkerSize;
    m_markerScale = other.m_markerScale;
    m_markerForm = other.m_markerForm;
    m_idMarkerBlock = other.m_idMarkerBlock;
    m_bLeaderAttachmentByExtents = other.m_bLeaderAttachmentByExtents;
    return *this;
}

TqDbMarkerStyle::~TqDbMarkerStyle() = default;

ZcRxObject* TqDbMarkerStyle::clone() const {
    return new TqDbMarkerStyle(*this);
}

// Copies the marker settings alone and leaves the base class fields, unlike operator=. A new
// setting has to be added here, in operator= and in both filing methods.
void TqDbMarkerStyle::copyData(const TqDbMarkerStyle& other) {
    assertWriteEnabled();
    m_markerType = other.m_markerType;
    m_additionalMarkerType = other.m_additionalMarkerType;
    m_markerRotationType = other.m_markerRotationType;
    m_dMarkerRotation = other.m_dMarkerRotation;
    m_bUseIndividualMarkerRotation = other.m_bUseIndividualMarkerRotation;
    m_markerSizeType = other.m_markerSizeType;
    m_dMarkerSize = other.m_dMarkerSize;
    m_markerScale = other.m_markerScale;
    m_markerForm = other.m_markerForm;
    m_idMarkerBlock = other.m_idMarkerBlock;
    m_bLeaderAttachmentByExtents = other.m_bLeaderAttachmentByExtents;
}

Zcad::ErrorStatus TqDbMarkerStyle::copyFrom(const ZcRxObject* other) {
    // Write access is checked first, even for a null source or a copy onto itself. A source of
    // another class is refused before any field changes.
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbMarkerStyle* style = TqDbMarkerStyle::cast(other);
    if (!style) return kMarkerNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

TqRsDisplayStyle* TqDbMarkerStyle::displayMarker(ZcGiWorldDraw* draw) const {
    // Plan views take the 2D component and other views the 3D one. The result is null when that
    // list is empty, and drawMarker then keeps the current colour.
    return tqutIsPlanView(draw) ? display2dMarker() : display3dMarker();
}
TqRsDisplayStyle* TqDbMarkerStyle::displayView3d(ZcGiWorldDraw* draw) const {
    return displayMarker(draw);
}
TqRsDisplayStyle* TqDbMarkerStyle::display2dMarker() const {
    return displayStyle2dCount() > 0 ? displayStyle2dAt(0) : nullptr;
}
TqRsDisplayStyle* TqDbMarkerStyle::display2dView3d() const {
    return display2dMarker();
}
TqRsDisplayStyle* TqDbMarkerStyle::display3dMarker() const {
    return displayStyle3dCount() > 0 ? displayStyle3dAt(0) : nullptr;
}
TqRsDisplayStyle* TqDbMarkerStyle::display3dView3d() const {
    return display3dMarker();
}

TqSt::MarkerType TqDbMarkerStyle::markerType() const {
    assertReadEnabled();
    return m_markerType;
}
void TqDbMarkerStyle::setMarkerType(TqSt::MarkerType type) {
    assertWriteEnabled();
    m_markerType = type;
}
unsigned char TqDbMarkerStyle::additionalMarkerType() const {
    assertReadEnabled();
    return m_additionalMarkerType;
}
void TqDbMarkerStyle::setAdditionalMarkerType(unsigned char type) {
    assertWriteEnabled();
    m_additionalMarkerType = type;
}
TqSt::MarkerRotationType TqDbMarkerStyle::markerRotationType() const {
    assertReadEnabled();
    return m_markerRotationType;
}
bool TqDbMarkerStyle::setMarkerRotationType(TqSt::MarkerRotationType type) {
    assertWriteEnabled();
    m_markerRotationType = type;
    return true;
}
double TqDbMarkerStyle::markerRotation() const {
    assertReadEnabled();
    return m_dMarkerRotation;
}
void TqDbMarkerStyle::setMarkerRotation(double rotation) {
    assertWriteEnabled();
    m_dMarkerRotation = rotation;
}
bool TqDbMarkerStyle::useIndividualMarkerRotation() const {
    assertReadEnabled();
    return m_bUseIndividualMarkerRotation;
}
void TqDbMarkerStyle::setUseIndividualMarkerRotation(bool use) {
    assertWriteEnabled();
    m_bUseIndividualMarkerRotation = use;
}
TqSt::MarkerSizeType TqDbMarkerStyle::markerSizeType() const {
    assertReadEnabled();
    return m_markerSizeType;
}
void TqDbMarkerStyle::setMarkerSizeType(TqSt::MarkerSizeType type) {
    assertWriteEnabled();
    m_markerSizeType = type;
}
double TqDbMarkerStyle::markerSize() const {
    assertReadEnabled();
    return m_dMarkerSize;
}
bool TqDbMarkerStyle::setMarkerSize(double size) {
    // Negative sizes are refused before write access is asked for, leaving the old size. Zero is
    // accepted and makes the symbol form draw nothing.
    if (size < 0.0) return false;
    assertWriteEnabled();
    m_dMarkerSize = size;
    return true;
}
ZcGeScale3d TqDbMarkerStyle::markerScale() const {
    assertReadEnabled();
    return m_markerScale;
}
void TqDbMarkerStyle::setMarkerScale(double x, double y, double z) {
    assertWriteEnabled();
    m_markerScale = ZcGeScale3d(x, y, z);
}
TqSt::MarkerFormType TqDbMarkerStyle::markerForm() const {
    assertReadEnabled();
    return m_markerForm;
}
void TqDbMarkerStyle::setMarkerForm(TqSt::MarkerFormType form) {
    assertWriteEnabled();
    m_markerForm = form;
}
ZcDbObjectId TqDbMarkerStyle::markerBlock() const {
    assertReadEnabled();
    return m_idMarkerBlock;
}
bool TqDbMarkerStyle::setMarkerBlock(const ZcDbObjectId& id) {
    ZcDbDatabase* db = markerWorkingDatabase();
    if (!db) return false;
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
    // Only a block listed in the working database's table is accepted, so an id from another
    // drawing or a null id leaves the old block in place. The answer is kept in a variable so that
    // the table is closed on either outcome.
    const bool known = !id.isNull() && table->has(id);
    table->close();
    if (!known) return false;
    assertWriteEnabled();
    m_idMarkerBlock = id;
    return true;
}
bool TqDbMarkerStyle::isLeaderAttachmentByExtents() const {
    assertReadEnabled();
    return m_bLeaderAttachmentByExtents;
}
void TqDbMarkerStyle::setLeaderAttachmentByExtents(const bool& byExtents) {
    assertWriteEnabled();
    m_bLeaderAttachmentByExtents = byExtents;
}

// Gives half the height and half the width. The cases work out a size first and the shared lines
// at the end halve it, so absolute size 5 gives 2.5 for both. On false the caller must not draw.
bool TqDbMarkerStyle::getMarkerSize(double& halfHeight, double& halfWidth) const {
    const double size = m_dMarkerSize;
    switch (m_markerSizeType) {
        case TqSt::kMarkerSizeOutputScale: {
            const TqObSettingsDrawing* settings = tqobSettingsDrawing(markerWorkingDatabase());
            // Without drawing settings the factor is 1, so the size is used as it stands. With an
            // output scale of 50, size 2 becomes 100 and both halves end as 50.
            const double k = settings ? settings->outputScale() : 1.0;
            halfHeight = halfWidth = size * k;
            break;
        }
        case TqSt::kMarkerSizeAbsolute:
            halfHeight = halfWidth = size;
            break;
        case TqSt::kMarkerSizeViewPercent: {
            resbuf rb{};
            // When the variable cannot be read the method leaves before setting either result, so
            // callers start theirs at zero and test the return value.
            if (zcedGetVar(L"VIEWSIZE", &rb) != RTNORM) return false;
            // This case has a factor of 0.5 of its own besides the shared halving: a VIEWSIZE of
            // 200 and a size of 10 give 10 here and 5 at the end.
            halfHeight = halfWidth = rb.resval.rreal / 100.0 * size * 0.5;
            break;
        }
        case TqSt::kMarkerSizeScaled:
            // The y factor goes to the height and the x factor to the width: size 4 with scale (2,
            // 1, 1) ends as half height 2 and half width 4. The z factor plays no part here.
            halfHeight = size * m_markerScale.sy;
            halfWidth = size * m_markerScale.sx;
            break;
        default:
            // No rule sizes an unknown type: nothing is drawn from stale values.
            halfHeight = halfWidth = 0.0;
            return false;
    }
    halfHeight *= 0.5;
    halfWidth *= 0.5;
    return true;
}

void TqDbMarkerStyle::drawMarkerAtPosition(ZcGiWorldDraw* draw, const ZcGePoint3d& point,
                                           double angle) {
    // The style's own rotation is added here and not in drawMarker, so a caller that goes to
    // drawMarker directly has to include it in the angle.
    drawMarker(point, angle + markerRotation(), draw);
}

bool TqDbMarkerStyle::drawMarker(const ZcGePoint3d& point, double angle,
                                 ZcGiWorldDraw* draw) const {
    if (!draw) return true;
    // The angle is converted once, before any form uses it, so the drawing code below works with
    // world angles.
    if (m_markerRotationType == TqSt::kMarkerRotationUcs)
        angle = TqUtCoordinateTransformation::transUCStoWCS(angle);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // The colour is changed on the caller's traits and restored after the switch. The cases
    // therefore leave with break; a return inside one would let the marker's colour leak into
    // whatever is drawn next.
    const std::uint16_t savedColor = traits.color();
    if (TqRsDisplayStyle* component = displayMarker(draw))
        traits.setColor(std::uint16_t(component->color().colorIndex()));

    ZcDbDatabase* db = markerWorkingDatabase();
    switch (m_markerForm) {
        case TqSt::kMarkerFormPoint: {
            ZcDbPoint marker(point);
            marker.setDatabaseDefaults(db);
            marker.setEcsRotation(-angle);
            // The extents are taken from the entity itself, and if it has none the box shrinks to
            // the point, so the box of an earlier draw does not linger.
            if (marker.getGeomExtents(m_markerExtents) != Zcad::eOk)
                m_markerExtents = markerPointBox(point);
            draw->geometry().draw(&marker);
            break;
        }
        case TqSt::kMarkerFormSymbol:
            // The box has to be reset before the symbol is drawn, because drawBaseMarker only adds
            // points to it and would otherwise grow the box of the previous marker.
            m_markerExtents = markerPointBox(point);
            drawBaseMarker(point, angle, draw);
            drawAdditionalMarker(point, angle, draw);
            break;
        case TqSt::kMarkerFormBlock: {
            if (m_idMarkerBlock.isNull()) break;
            auto reference = std::make_unique<ZcDbBlockReference>(point, m_idMarkerBlock);
            reference->setDatabaseDefaults(db);
            reference->setRotation(angle);
            // Only the scaled size type resizes a block, by m_markerScale alone; the other types
            // insert it at its own size, and m_dMarkerSize has no effect on this form.
            reference->setScaleFactors(m_markerSizeType == TqSt::kMarkerSizeScaled
                                           ? m_markerScale
                                           : ZcGeScale3d(1.0, 1.0, 1.0));
            if (reference->getGeomExtents(m_markerExtents) != Zcad::eOk)
                m_markerExtents = markerPointBox(point);
            // A recording drawer collects entities instead of drawing. explode makes new ones and
            // leaves them to the caller, and they are passed on to the recorder here; the block
            // reference itself is freed when the case ends.
            if (TqGiWorldDraw* recording = TqGiWorldDraw::cast(draw)) {
                ZcDbVoidPtrArray parts;
                reference->explode(parts);
                recording->appendEntities(parts);
            } else {
                tqstDrawBlock(draw, reference.get(), false);
            }
            break;
        }
        default:
            break;
    }
    traits.setColor(savedColor);
    return true;
}

bool TqDbMarkerStyle::drawBaseMarker(const ZcGePoint3d& point, double angle,
                                     ZcGiWorldDraw* draw) const {
    // A size of zero or less is a valid way to show no symbol, so it counts as success and not as
    // a failed draw.
    if (!draw || m_dMarkerSize <= 0.0) return true;
    double h = 0.0, w = 0.0;
    if (!getMarkerSize(h, w)) return false;
    switch (m_markerType) {
        case TqSt::kMarkerDot: {
            // A polyline of two equal vertices marks the centre. The size does not enter into it,
            // and the box stays the single point set by drawMarker.
            const ZcGePoint3d dot[2] = {point, point};
            return !draw->geometry().polyline(2, dot, nullptr, -1);
        }
        case TqSt::kMarkerPlus:
        case TqSt::kMarkerCross: {
            ZcGePoint3d p[4];
            if (m_markerType == TqSt::kMarkerPlus) {
                // The arms reach twice the half size from the centre: absolute size 10 gives w = 5
                // and an arm from -10 to 10.
                p[0] = markerPoint(point, angle, 2 * w, 0);
                p[1] = markerPoint(point, angle, -2 * w, 0);
                p[2] = markerPoint(point, angle, 0, 2 * h);
                p[3] = markerPoint(point, angle, 0, -2 * h);
            } else {
                // Dividing by the square root of two keeps a cross arm as long as a plus arm when
                // w equals h: for w = 5 each coordinate is about 7.07, which is 10 from the
                // centre.
                const double a = 2 * w / std::numbers::sqrt2, b = 2 * h / std::numbers::sqrt2;
                p[0] = markerPoint(point, angle, -a, b);
                p[1] = markerPoint(point, angle, a, -b);
                p[2] = markerPoint(point, angle, a, b);
                p[3] = markerPoint(point, angle, -a, -b);
            }
            const bool ok = drawMarkerStrokes(draw, {p[0], p[1]}, {p[2], p[3]});
            // The turned points are added, so the box follows the marker's angle while staying
            // parallel to the axes.
            for (const ZcGePoint3d& q : p) m_markerExtents.addPoint(q);
            return ok;
        }
        case TqSt::kMarkerTick: {
            const ZcGePoint3d a = markerPoint(point, angle, 0, 0);
            // A tick is a single stroke from the centre to one side, h long: absolute size 10
            // gives a stroke of 5, against 10 on each side for the plus.
            const ZcGePoint3d b = markerPoint(point, angle, 0, h);
            const bool ok = drawMarkerStrokes(draw, {a, b});
            m_markerExtents.addPoint(a);
            m_markerExtents.addPoint(b);
            return ok;
        }
        default:
            return true;
    }
}

bool TqDbMarkerStyle::drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                           ZcGiWorldDraw* draw) const {
    if (m_dMarkerSize == 0.0) return true;
    if (!draw) return true;
    // Starting again from the point drops what drawBaseMarker added, so a framed marker's box is
    // that of its frame, even where plus or cross arms stick out. Without a frame the symbol's box
    // stays.
    if (m_additionalMarkerType & (kFrameRectangle | kFrameCircle))
        m_markerExtents = markerPointBox(point);
    // The frame types are bits and can be combined; with both set, the rectangle and the circle
    // are drawn and the box takes in both.
    if (m_additionalMarkerType & kFrameRectangle) {
        double h = 0.0, w = 0.0;
        if (!getMarkerSize(h, w)) return false;
        const ZcGePoint3d corners[5] = {
            markerPoint(point, angle, -w, -h), markerPoint(point, angle, -w, h),
            markerPoint(point, angle, w, h), markerPoint(point, angle, w, -h),
            markerPoint(point, angle, -w, -h)};
        // The fifth corner repeats the first to close the outline, so four are enough for the box.
        for (int i = 0; i < 4; ++i) m_markerExtents.addPoint(corners[i]);
        draw->geometry().polyline(5, corners, nullptr, -1);
    }
    if (m_additionalMarkerType & kFrameCircle) {
        double h = 0.0, w = 0.0;
        if (!getMarkerSize(h, w)) return false;
        // The smaller half size is used, so the circle fits inside the rectangle: half height 2
        // and half width 4 give radius 2. The angle does not matter for a circle.
        const double r = std::min(h, w);
        // Two opposite corners of the square around the circle are enough to grow the box to all
        // four sides.
        m_markerExtents.addPoint(point + ZcGeVector3d(r, r, 0));
        m_markerExtents.addPoint(point - ZcGeVector3d(r, r, 0));
        draw->geometry().circle(point, r, ZcGeVector3d::kZAxis);
    }
    return true;
}

// Finds where a leader between the two points meets the marker's box. The box is the one left by
// the last draw of this style object, so the marker in question has to be drawn just before this
// call.
ZcGePoint2d TqDbMarkerStyle::getAttachmentPointByExtents(const ZcGePoint2d& from,
                                                         const ZcGePoint2d& to) const {
    const ZcGePoint3d& lo = m_markerExtents.minPoint();
    const ZcGePoint3d& hi = m_markerExtents.maxPoint();
    ZcDbPolyline outline;
    outline.addVertexAt(0, ZcGePoint2d(lo.x, lo.y));
    outline.addVertexAt(1, ZcGePoint2d(hi.x, lo.y));
    outline.addVertexAt(2, ZcGePoint2d(hi.x, hi.y));
    outline.addVertexAt(3, ZcGePoint2d(lo.x, hi.y));
    outline.setClosed(true);
    ZcDbLine segment(ZcGePoint3d(from.x, from.y, 0), ZcGePoint3d(to.x, to.y, 0));
    ZcGePoint3dArray points;
    // Neither operand is extended, so a leader lying wholly inside or outside the box meets
    // nothing and `from` is returned unchanged.
    outline.intersectWith(&segment, ZcDb::kOnBothOperands, points);
    if (points.isEmpty()) return from;
    if (points.length() == 1) return ZcGePoint2d(points[0].x, points[0].y);
    const ZcGePoint3d target(to.x, to.y, 0);
    double best = 1e10;
    ZcGePoint2d result = from;
    for (const ZcGePoint3d& p : points) {
        const double d = p.distanceTo(target);
        // The hit nearest to `to` wins. With a box from (-5, -5) to (5, 5) and a leader from (-20,
        // 0) to (20, 0), the hits at x = -5 and x = 5 are 25 and 15 away, so (5, 0) is returned.
        if (d < best) {
            best = d;
            result = ZcGePoint2d(p.x, p.y);
        }
    }
    return result;
}

Zcad::ErrorStatus TqDbMarkerStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Enums are filed as single bytes, so their values are part of the format and must fit in one
    // byte. dwgInFields reads with the same widths and in the same order.
    tqbsWriteEnum<std::uint8_t>(filer, m_markerType);
    filer->writeUInt8(m_additionalMarkerType);
    tqbsWriteEnum<std::uint8_t>(filer, m_markerRotationType);
    filer->writeDouble(m_dMarkerRotation);
    filer->writeBool(m_bUseIndividualMarkerRotation);
    tqbsWriteEnum<std::uint8_t>(filer, m_markerSizeType);
    filer->writeDouble(m_dMarkerSize);
    filer->writeScale3d(m_markerScale);
    tqbsWriteEnum<std::uint8_t>(filer, m_markerForm);
    // A hard pointer tells the database that the style needs the block, so the block counts as in
    // use for purging.
    filer->writeHardPointerId(m_idMarkerBlock);
    filer->writeUInt8(m_bLeaderAttachmentByExtents ? 1 : 0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbMarkerStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A version that does not read leaves the style as it was.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The fields are read without a test of the version, so a field added later needs one. Single
    // reads are not checked; the filer's status at the end reports a failure, and the style may
    // then be partly loaded.
    tqbsReadEnum<std::uint8_t>(filer, m_markerType);
    filer->readUInt8(&m_additionalMarkerType);
    tqbsReadEnum<std::uint8_t>(filer, m_markerRotationType);
    filer->readDouble(&m_dMarkerRotation);
    filer->readBool(&m_bUseIndividualMarkerRotation);
    tqbsReadEnum<std::uint8_t>(filer, m_markerSizeType);
    filer->readDouble(&m_dMarkerSize);
    filer->readScale3d(&m_markerScale);
    tqbsReadEnum<std::uint8_t>(filer, m_markerForm);
    ZcDbHardPointerId block;
    std::uint8_t byte = 0;
    filer->readHardPointerId(&block);
    m_idMarkerBlock = ZcDbObjectId(block);
    // The flag is filed as a whole byte, so it goes through a local variable, and any value but
    // zero counts as true.
    filer->readUInt8(&byte);
    m_bLeaderAttachmentByExtents = byte != 0;
    return filer->filerStatus();
}

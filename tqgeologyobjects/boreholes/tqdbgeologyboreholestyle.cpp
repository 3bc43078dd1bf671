/*
 * Keeps how a borehole is shown and draws its marker. Two component lists, one for plan views and
 * one for the rest, are filled in the same order, and the display accessors pick from them by view
 * or by list. drawMarker chooses by form between a host point and the shapes; the shapes take half
 * sizes from getMarkerSize and place their ends through markerOffset. The stored rotation, block
 * and class colour settings are only held, copied and filed here, not used in drawing. Assignment,
 * dwgOutFields and dwgInFields must cover the same marker fields, so a new field goes into all
 * three.
 */
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqstcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/ed.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYBOREHOLESTYLE",
                     {TqGo::kModuleName, L"Стиль выработки", TqGo::kFillerTabsBlank})

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kBoreholeStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
constexpr double kBoreholeStylePi = 3.14159265358979323846;

// The point plus the vector (dx, dy) turned by the angle, at the point's z.
ZcGePoint3d markerOffset(const ZcGePoint3d& point, double angle, double dx, double dy) {
    // The angle is in radians, counterclockwise about z. For the point (10, 5), a quarter turn and
    // the offset (2, 0), c is 0 and s is 1, which gives (10, 7).
    const double c = std::cos(angle), s = std::sin(angle);
    return ZcGePoint3d(point.x + dx * c - dy * s, point.y + dx * s + dy * c, point.z);
}

bool markerSegment(ZcGiWorldDraw* draw, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    const ZcGePoint3d points[2] = {from, to};
    // A polyline the context aborts answers true.
    return !draw->geometry().polyline(2, points, nullptr, -1);
}

}  // namespace

// The order of appending is what kMarker (0) and kView3d (1) index, so both lists must receive the
// marker first and the 3D body second.
TqDbGeologyBoreholeStyle::TqDbGeologyBoreholeStyle() {
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"Условный знак", this, true, false));
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"3D отображение", this, false, false));
    m_arrDisplayStyles3d.append(new TqRsDisplayStyle(L"Условный знак", this, true, false));
    m_arrDisplayStyles3d.append(new TqRsDisplayStyle(L"3D отображение", this, true, false));
}

// The base is default-built and no component is appended here, so the copy's display lists are
// left to the base assignment; appending the defaults as well would add to whatever that brings.
TqDbGeologyBoreholeStyle::TqDbGeologyBoreholeStyle(const TqDbGeologyBoreholeStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologyBoreholeStyle& TqDbGeologyBoreholeStyle::operator=(
    const TqDbGeologyBoreholeStyle& other) {
    // Checked ahead of the self test, so even assigning a style to itself needs it open for write.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_markerType = other.m_markerType;
    m_additionalMarkerType = other.m_additionalMarkerType;
    m_markerRotationType = other.m_markerRotationType;
    m_markerRotation = other.m_markerRotation;
    m_useIndividualRotation = other.m_useIndividualRotation;
    m_markerSizeType = other.m_markerSizeType;
    m_markerSize = other.m_markerSize;
    m_markerScale = other.m_markerScale;
    m_markerForm = other.m_markerForm;
    m_markerBlock = other.m_markerBlock;
    m_useClassColor = other.m_useClassColor;
    return *this;
}

TqDbGeologyBoreholeStyle::~TqDbGeologyBoreholeStyle() = default;

ZcRxObject* TqDbGeologyBoreholeStyle::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeStyle(*this);
}

Zcad::ErrorStatus TqDbGeologyBoreholeStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbGeologyBoreholeStyle* style = TqDbGeologyBoreholeStyle::cast(other);
    // The cast gives null for an unrelated class, and the return comes before the assignment, so a
    // refused source leaves this style unchanged.
    if (!style) return kBoreholeStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// Picks the list by the kind of view, then the place in it. Only the upper end of the index is
// checked, so callers pass kMarker or kView3d, and they must be ready for a null answer.
TqRsDisplayStyle* TqDbGeologyBoreholeStyle::componentOf(ZcGiWorldDraw* draw, int index) const {
    assertReadEnabled();
    const ZcArray<TqRsDisplayStyle*>& list =
        isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d;
    // A style read from a damaged drawing may lack a component.
    return index < list.length() ? list[index] : nullptr;
}

TqRsDisplayStyle* TqDbGeologyBoreholeStyle::displayMarker(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kMarker);
}

TqRsDisplayStyle* TqDbGeologyBoreholeStyle::displayView3d(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kView3d);
}

// Unlike displayMarker, this and the three accessors after it name their list outright and need no
// draw context.
TqRsDisplayStyle* TqDbGeologyBoreholeStyle::display2dMarker() const {
    return displayStyle2dAt(kMarker);
}

TqRsDisplayStyle* TqDbGeologyBoreholeStyle::display2dView3d() const {
    return displayStyle2dAt(kView3d);
}

TqRsDisplayStyle* TqDbGeologyBoreholeStyle::display3dMarker() const {
    return displayStyle3dAt(kMarker);
}

TqRsDisplayStyle* TqDbGeologyBoreholeStyle::display3dView3d() const {
    return displayStyle3dAt(kView3d);
}

// Writes a getter and setter pair for a field that takes any value of its type. Properties that
// check their input, answer a status or take several arguments are written out by hand below.
#define TQGO_BOREHOLE_STYLE_PROPERTY(TYPE, GETTER, SETTER, FIELD) \
    TYPE TqDbGeologyBoreholeStyle::GETTER() const {               \
        assertReadEnabled();                                      \
        return FIELD;                                             \
    }                                                             \
    void TqDbGeologyBoreholeStyle::SETTER(TYPE value) {           \
        assertWriteEnabled();                                     \
        FIELD = value;                                            \
    }

TQGO_BOREHOLE_STYLE_PROPERTY(TqGo::MarkerType, markerType, setMarkerType, m_markerType)
TQGO_BOREHOLE_STYLE_PROPERTY(std::uint8_t, additionalMarkerType, setAdditionalMarkerType,
                             m_additionalMarkerType)
TQGO_BOREHOLE_STYLE_PROPERTY(double, markerRotation, setMarkerRotation, m_markerRotation)
TQGO_BOREHOLE_STYLE_PROPERTY(bool, useIndividualMarkerRotation, setUseIndividualMarkerRotation,
                             m_useIndividualRotation)
TQGO_BOREHOLE_STYLE_PROPERTY(TqGo::MarkerSizeType, markerSizeType, setMarkerSizeType,
                             m_markerSizeType)
TQGO_BOREHOLE_STYLE_PROPERTY(TqGo::MarkerFormType, markerForm, setMarkerForm, m_markerForm)
TQGO_BOREHOLE_STYLE_PROPERTY(bool, useClassColor, setUseClassColor, m_useClassColor)

#undef TQGO_BOREHOLE_STYLE_PROPERTY

TqGo::MarkerRotationType TqDbGeologyBoreholeStyle::markerRotationType() const {
    assertReadEnabled();
    return m_markerRotationType;
}

// Accepts every type and so answers true each time; the bool says nothing about whether the value
// changed.
bool TqDbGeologyBoreholeStyle::setMarkerRotationType(TqGo::MarkerRotationType type) {
    assertWriteEnabled();
    m_markerRotationType = type;
    return true;
}

double TqDbGeologyBoreholeStyle::markerSize() const {
    assertReadEnabled();
    return m_markerSize;
}

bool TqDbGeologyBoreholeStyle::setMarkerSize(double size) {
    // Refused before the write check, so a negative size is turned down without touching the
    // object's state.
    if (size < 0.0) return false;
    assertWriteEnabled();
    m_markerSize = size;
    return true;
}

ZcGeScale3d TqDbGeologyBoreholeStyle::markerScale() const {
    assertReadEnabled();
    return m_markerScale;
}

void TqDbGeologyBoreholeStyle::setMarkerScale(double x, double y, double z) {
    assertWriteEnabled();
    m_markerScale.set(x, y, z);
}

ZcDbObjectId TqDbGeologyBoreholeStyle::markerBlock() const {
    assertReadEnabled();
    return m_markerBlock;
}

bool TqDbGeologyBoreholeStyle::setMarkerBlock(const ZcDbObjectId& block) {
    // The block is looked up in the working drawing, not in the drawing this style may belong to,
    // so the right drawing must be current when this is called.
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    if (!database) return false;
    ZcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
    const bool held = table->has(block);
    // Closed as soon as the answer is held and before it is tested, so the refusing path does not
    // leave the block table open.
    table->close();
    if (!held) return false;
    assertWriteEnabled();
    m_markerBlock = block;
    return true;
}

// Each case first works out a full or scaled size, and the lines after the switch halve it once
// for all cases. On false the two outputs keep what the caller put in them.
bool TqDbGeologyBoreholeStyle::getMarkerSize(double& halfHeight, double& halfWidth) const {
    assertReadEnabled();
    const double size = m_markerSize;
    switch (m_markerSizeType) {
        case TqGo::kMarkerSizeOutputScale:
            // The size is multiplied by the output scale of the working drawing, so the marker
            // changes with that scale while m_markerSize stays the same.
            halfHeight = halfWidth =
                tqstOutputScale(zcdbHostApplicationServices()->workingDatabase()) * size;
            break;
        case TqGo::kMarkerSizeAbsolute:
            halfHeight = halfWidth = size;
            break;
        case TqGo::kMarkerSizeView: {
            resbuf rb{};
            // The type is tested as well as the status because rreal is a union member and holds a
            // meaningful number only when restype is RTREAL.
            if (zcedGetVar(L"VIEWSIZE", &rb) != RTNORM || rb.restype != RTREAL) return false;
            halfHeight = halfWidth = rb.resval.rreal / 100.0 * size * 0.5;
            break;
        }
        // The only case where height and width may differ. With size 0.3 and a scale of sx 1, sy
        // 2, the full sizes are 0.6 high and 0.3 wide, so the halves come out as 0.3 and 0.15.
        case TqGo::kMarkerSizeScale:
            halfHeight = m_markerScale.sy * size;
            halfWidth = m_markerScale.sx * size;
            break;
        // An unlisted size type writes nothing, and the halving below then works on the caller's
        // own values. Callers therefore start both at 0, which stays 0.
        default:
            break;
    }
    halfHeight *= 0.5;
    halfWidth *= 0.5;
    return true;
}

// The angle is used exactly as given; the style's own rotation is not added, so the caller has to
// work it in beforehand. Forms other than the point and the shapes draw nothing, and the answer is
// true in every case, whatever the shape methods return.
bool TqDbGeologyBoreholeStyle::drawMarker(const ZcGePoint3d& point, double angle,
                                          ZcGiWorldDraw* draw) const {
    if (!draw) return true;
    switch (markerForm()) {
        case TqGo::kMarkerFormPoint: {
            // A temporary entity on the stack, drawn at once and never added to a drawing. The
            // defaults give it the current entity properties.
            ZcDbPoint mark(point);
            mark.setDatabaseDefaults();
            mark.setEcsRotation(-angle);
            draw->geometry().draw(&mark);
            break;
        }
        case TqGo::kMarkerFormShapes:
            drawBaseMarker(point, angle, draw);
            drawAdditionalMarker(point, angle, draw);
            break;
        default:
            break;
    }
    return true;
}

bool TqDbGeologyBoreholeStyle::drawBaseMarker(const ZcGePoint3d& point, double angle,
                                              ZcGiWorldDraw* draw) const {
    if (!draw || markerSize() <= 0.0) return true;
    double h = 0.0, w = 0.0;
    switch (markerType()) {
        case TqGo::kMarkerPoint:
            // A segment of no length marks the spot; it needs no size, so getMarkerSize is not
            // asked.
            return markerSegment(draw, point, point);
        case TqGo::kMarkerCross:
        case TqGo::kMarkerCrossTurned: {
            if (!getMarkerSize(h, w)) return false;
            // The turned cross is the upright one rotated a further 45 degrees, so both share the
            // code below.
            const double turn =
                markerType() == TqGo::kMarkerCrossTurned ? angle + kBoreholeStylePi / 4.0 : angle;
            // Each arm reaches 2 * w, the full width, to either side of the centre. At the default
            // absolute size 0.3, w is 0.15 and the arms run 0.3 each way, twice the radius of the
            // ellipse frame, so they stick out of it.
            const bool across = markerSegment(draw, markerOffset(point, turn, 2 * w, 0),
                                              markerOffset(point, turn, -2 * w, 0));
            const bool up = markerSegment(draw, markerOffset(point, turn, 0, 2 * h),
                                          markerOffset(point, turn, 0, -2 * h));
            // Both segments are issued before the answers are joined; joining the calls directly
            // would skip the second one when the first is aborted.
            return across && up;
        }
        case TqGo::kMarkerLine:
            if (!getMarkerSize(h, w)) return false;
            // Runs one way only, from the point along the marker's own y axis: straight up at
            // angle 0, with the half height as its length.
            return markerSegment(draw, point, markerOffset(point, angle, 0, h));
        default:
            return true;
    }
}

bool TqDbGeologyBoreholeStyle::drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                                    ZcGiWorldDraw* draw) const {
    if (!draw || markerSize() == 0.0) return true;
    double h = 0.0, w = 0.0;
    // The flags are independent bits, so the value 3 draws both the rectangle and the ellipse, and
    // 0 draws neither.
    const std::uint8_t flags = additionalMarkerType();
    if (flags & kAdditionalRectangle) {
        if (!getMarkerSize(h, w)) return false;
        // The first corner is repeated as the fifth because the polyline is open and would
        // otherwise lack its last side.
        const ZcGePoint3d corners[5] = {
            markerOffset(point, angle, -w, -h), markerOffset(point, angle, -w, h),
            markerOffset(point, angle, w, h), markerOffset(point, angle, w, -h),
            markerOffset(point, angle, -w, -h)};
        draw->geometry().polyline(5, corners, nullptr, -1);
    }
    if (flags & kAdditionalEllipse) {
        if (!getMarkerSize(h, w)) return false;
        // A marker of no size has no ellipse to draw.
        if (w <= 0.0 && h <= 0.0) return true;
        // An ellipse's ratio is minor to major and may not exceed 1, so the longer half becomes
        // the major axis. With w 3 and h 2 the axis is (3, 0, 0), with w 2 and h 3 it is (0, 3,
        // 0), and the ratio is 2/3 both times. Equal halves take the y axis and ratio 1, a circle.
        const bool wide = w > h;
        ZcGeVector3d major = wide ? ZcGeVector3d(w, 0, 0) : ZcGeVector3d(0, h, 0);
        // Only the major axis needs turning, since the minor one follows from it and the normal.
        major.rotateBy(angle, ZcGeVector3d::kZAxis);
        const double ratio = wide ? h / w : w / h;
        ZcDbEllipse ellipse(point, ZcGeVector3d::kZAxis, major, ratio, 0.0, 2.0 * kBoreholeStylePi);
        draw->geometry().draw(&ellipse);
    }
    return true;
}

Zcad::ErrorStatus TqDbGeologyBoreholeStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes ahead of the fields so that the reader can tell their layout. The order and
    // widths of the writes below are the file format and must match dwgInFields item by item.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(static_cast<std::uint8_t>(m_markerType));
    filer->writeUInt8(m_additionalMarkerType);
    filer->writeUInt8(static_cast<std::uint8_t>(m_markerRotationType));
    filer->writeDouble(m_markerRotation);
    filer->writeBool(m_useIndividualRotation);
    filer->writeUInt8(static_cast<std::uint8_t>(m_markerSizeType));
    filer->writeDouble(m_markerSize);
    filer->writeScale3d(m_markerScale);
    filer->writeUInt8(static_cast<std::uint8_t>(m_markerForm));
    // Filed as a hard pointer, which makes the drawing treat the block as in use and keeps it from
    // being purged.
    filer->writeHardPointerId(ZcDbHardPointerId(m_markerBlock));
    filer->writeBoolean(m_useClassColor);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // For any other version no marker field is read and the style keeps the values it had.
    if (version != 1) return filer->filerStatus();
    tqbsReadEnum<std::uint8_t>(filer, m_markerType);
    filer->readUInt8(&m_additionalMarkerType);
    tqbsReadEnum<std::uint8_t>(filer, m_markerRotationType);
    filer->readDouble(&m_markerRotation);
    filer->readBool(&m_useIndividualRotation);
    tqbsReadEnum<std::uint8_t>(filer, m_markerSizeType);
    filer->readDouble(&m_markerSize);
    filer->readScale3d(&m_markerScale);
    tqbsReadEnum<std::uint8_t>(filer, m_markerForm);
    ZcDbHardPointerId block;
    // Read through a local so that a failed read leaves the current block in place.
    if (filer->readHardPointerId(&block) == Zcad::eOk) m_markerBlock = block;
    filer->readBoolean(&m_useClassColor);
    return filer->filerStatus();
}

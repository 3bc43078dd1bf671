/*
 * Measures, draws and files linear, radial and angular dimensions. ZcDbDimension keeps what they
 * share (text, style, plane, colours), and a concrete class adds its defining points and answers
 * measurement(). Drawing starts in the concrete class's subWorldDraw, which projects its points
 * with onPlane, sets a colour before each part and hands a default position and direction to
 * drawText. That asks formattedMeasurement for the string, which calls back into the concrete
 * class through measurement() and measurementPrefix(). Filing runs from the base down to the
 * concrete class, and reads must follow the order of the writes.
 */
#include "zrx/ed/zdbdimension.h"

#include <cmath>

#include "wincore/format.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"

// The class is abstract because measurement() is pure virtual, so it registers no creation
// function. The concrete classes below register one that default-constructs them. All four share
// the name DIMENSION, so that name alone does not tell one class from another.
ZCRX_DEFINE_MEMBERS_WITH(ZcDbDimension, L"AcDbDimension", L"AcDbEntity", 0, 0, 0, nullptr,
                         L"DIMENSION", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDimension);
ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbAlignedDimension, L"AcDbAlignedDimension", L"AcDbDimension", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbAlignedDimension()); }, L"DIMENSION", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbAlignedDimension);
ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbRadialDimension, L"AcDbRadialDimension", L"AcDbDimension", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbRadialDimension()); }, L"DIMENSION", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbRadialDimension);
ZCRX_DEFINE_MEMBERS_WITH(
    ZcDb3PointAngularDimension, L"AcDb3PointAngularDimension", L"AcDbDimension", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDb3PointAngularDimension()); }, L"DIMENSION",
    nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDb3PointAngularDimension);

// Writes a setter that stores whatever it is given and returns eOk. A setter that must refuse
// values or do more than store is written out by hand instead.
#define TQ_DIM_SET(CLASS, SETTER, MEMBER, TYPE) \
    Zcad::ErrorStatus CLASS::SETTER(TYPE v) {   \
        assertWriteEnabled();                   \
        MEMBER = v;                             \
        return Zcad::eOk;                       \
    }

// Null is stored as an empty text, which formattedMeasurement shows as the bare measurement.
Zcad::ErrorStatus ZcDbDimension::setDimensionText(const ZCHAR* text) {
    assertWriteEnabled();
    m_text = text ? text : L"";
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbDimension::setTextPosition(const ZcGePoint3d& p) {
    assertWriteEnabled();
    m_textPosition = p;
    // An explicit position ends the use of the caller's default in drawText. No setter turns the
    // flag back on.
    m_defaultTextPosition = false;
    return Zcad::eOk;
}
TQ_DIM_SET(ZcDbDimension, setDimensionStyle, m_style, ZcDbObjectId)
Zcad::ErrorStatus ZcDbDimension::setNormal(const ZcGeVector3d& n) {
    // A zero vector has no direction to define the plane. The check comes before
    // assertWriteEnabled, as in the other refusing setters, so a refused value leaves the object
    // untouched.
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbDimension::setDimtxt(double h) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative heights.
    if (!(h > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_textHeight = h;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbDimension::setDimdec(int d) {
    // The same 0 to 8 range is tested again in dwgInFields; change both together, or filed
    // dimensions will be refused or let through differently from set ones.
    if (d < 0 || d > 8) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_decimals = d;
    return Zcad::eOk;
}

TQ_DIM_SET(ZcDbDimension, setElevation, m_elevation, double)
TQ_DIM_SET(ZcDbDimension, setTextRotation, m_textRotation, double)
Zcad::ErrorStatus ZcDbDimension::setHorizontalRotation(double angle) {
    // drawText subtracts this angle from the text rotation, so an infinity or NaN here would spoil
    // the text direction.
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_horizontalRotation = angle;
    return Zcad::eOk;
}
TQ_DIM_SET(ZcDbDimension, setDynamicDimension, m_dynamic, bool)
TQ_DIM_SET(ZcDbDimension, setDimclrd, m_lineColor, const ZcCmColor&)
TQ_DIM_SET(ZcDbDimension, setDimclre, m_extensionColor, const ZcCmColor&)
TQ_DIM_SET(ZcDbDimension, setDimclrt, m_textColor, const ZcCmColor&)

Zcad::ErrorStatus ZcDbDimension::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // This sequence is the filed layout: dwgInFields reads the same types in the same order. A
    // field added on one side only, or in another place, shifts every value after it.
    filer->writeString(m_text);
    filer->writePoint3d(m_textPosition);
    filer->writeBool(m_defaultTextPosition);
    filer->writeHardPointerId(m_style);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_textHeight);
    filer->writeInt32(m_decimals);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_textRotation);
    filer->writeDouble(m_horizontalRotation);
    filer->writeBool(m_dynamic);
    m_lineColor.dwgOut(filer);
    m_extensionColor.dwgOut(filer);
    m_textColor.dwgOut(filer);
    // The writes are not checked one by one; a failure in any of them is reported here through the
    // filer's status.
    return filer->filerStatus();
}

// Reads everything into locals first and assigns the members only after the filer status and the
// values have passed. A short or refused record therefore leaves this class's own members as they
// were, though the ZcDbEntity part has been read by then.
Zcad::ErrorStatus ZcDbDimension::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::wstring text;
    ZcGePoint3d textPosition;
    bool defaultTextPosition = true, dynamic = false;
    ZcDbHardPointerId style;
    ZcGeVector3d normal;
    double height = 0.0, elevation = 0.0, textRotation = 0.0, horizontalRotation = 0.0;
    std::int32_t decimals = 0;
    ZcCmColor lineColor, extensionColor, textColor;
    filer->readString(text);
    filer->readPoint3d(&textPosition);
    filer->readBool(&defaultTextPosition);
    filer->readHardPointerId(&style);
    filer->readVector3d(&normal);
    filer->readDouble(&height);
    filer->readInt32(&decimals);
    filer->readDouble(&elevation);
    filer->readDouble(&textRotation);
    filer->readDouble(&horizontalRotation);
    filer->readBool(&dynamic);
    lineColor.dwgIn(filer);
    extensionColor.dwgIn(filer);
    textColor.dwgIn(filer);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // What the setters refuse is refused from the bytes too.
    if (!(height > 0.0) || !std::isfinite(height) || decimals < 0 || decimals > 8 ||
        !std::isfinite(horizontalRotation)) {
        // Marking the filer, and not just returning an error, lets whoever holds the filer see
        // that the record was refused.
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    m_text = std::move(text);
    m_textPosition = textPosition;
    m_defaultTextPosition = defaultTextPosition;
    m_style = style;
    m_normal = zdbi::filedNormal(normal);
    m_textHeight = height;
    m_decimals = decimals;
    m_elevation = elevation;
    m_textRotation = textRotation;
    m_horizontalRotation = horizontalRotation;
    m_dynamic = dynamic;
    m_lineColor = lineColor;
    m_extensionColor = extensionColor;
    m_textColor = textColor;
    return Zcad::eOk;
}

// Moves the point along the normal until its height equals the elevation. With a Z normal and
// elevation 5, the point (1,2,8) has height 8, so it moves back by 3 to (1,2,5).
ZcGePoint3d ZcDbDimension::onPlane(const ZcGePoint3d& p) const {
    const ZcGeVector3d n = m_normal.normal();
    return p - n * (p.asVector().dotProduct(n) - m_elevation);
}

void ZcDbDimension::useColor(ZcGiWorldDraw* wd, const ZcCmColor& override) const {
    // Only by-block falls back to the entity's colour; any other override is passed on as it is.
    const ZcCmColor& c = override.isByBlock() ? color() : override;
    wd->subEntityTraits().setTrueColor(c);
}

// Builds prefix, number and unit, then places them in the user's text. A radius of 12.5 with two
// decimals gives "R12.50", and the text "<> typ" turns that into "R12.50 typ". Only the first "<>"
// is replaced, and a text without one is shown unchanged.
std::wstring ZcDbDimension::formattedMeasurement() const {
    // Starts at zero because the angular measurement() can return without setting it.
    double v = 0.0;
    measurement(v);
    // Angular dimensions show degrees.
    if (isKindOf(ZcDb3PointAngularDimension::desc())) v = v * 180.0 / M_PI;
    std::wstring number = measurementPrefix() + wc::format(L"%.*f", m_decimals, v);
    if (isKindOf(ZcDb3PointAngularDimension::desc())) number += L"\u00B0";
    if (m_text.empty()) return number;
    std::wstring out = m_text;
    std::size_t at = out.find(L"<>");
    if (at != std::wstring::npos) out.replace(at, 2, number);
    return out;
}

// Draws the measurement centred on its position. A position set by the user is projected onto the
// plane here, while the default comes from callers that have already worked with projected points.
void ZcDbDimension::drawText(ZcGiWorldDraw* wd, const ZcGePoint3d& defaultPosition,
                             const ZcGeVector3d& direction) const {
    ZcGiTextStyle style;
    style.setTextSize(m_textHeight);
    std::wstring text = formattedMeasurement();
    ZcGeVector3d dir = direction.isZeroLength() ? ZcGeVector3d::kXAxis : direction.normal();
    // Exactly zero means "follow the given direction". Any other rotation discards that direction
    // and starts from the X axis: a text rotation of π/2 with a horizontal rotation of π/6 runs at
    // π/3.
    if (m_textRotation != 0.0) {
        dir = ZcGeVector3d::kXAxis;
        dir.rotateBy(m_textRotation - m_horizontalRotation, ZcGeVector3d::kZAxis);
    }
    // Upright: a text that would read from right to left, or downwards,
    // turns half a turn to read from left to right.
    if (dir.x < -1e-9 || (std::fabs(dir.x) <= 1e-9 && dir.y < 0.0)) dir = -dir;
    useColor(wd, m_textColor);
    // Centred above the dimension line, at the host's text gap of 0.625.
    ZcGePoint3d at = m_defaultTextPosition ? defaultPosition : onPlane(m_textPosition);
    // Taken after the half turn above, so that "up" is the reader's up and the gap stays above the
    // text. For a Z normal and a direction along X this is +Y.
    ZcGeVector3d up = m_normal.crossProduct(dir).normal();
    double width = style.extents(text.c_str()).x;
    // The text is drawn from its start, so the base steps back half the width. A text 10 wide
    // centred at the origin along X starts at (-5, 0.625).
    ZcGePoint3d base = at - dir * (width / 2) + up * 0.625;
    wd->geometry().text(base, m_normal, dir, text.c_str(), -1, false, style);
}

// Aligned.
ZcDbAlignedDimension::ZcDbAlignedDimension(const ZcGePoint3d& x1, const ZcGePoint3d& x2,
                                           const ZcGePoint3d& dimLine, const ZCHAR* text,
                                           ZcDbObjectId style)
    : m_x1(x1), m_x2(x2), m_dimLine(dimLine) {
    // The base keeps text and style private, so the constructors pass them through its setters;
    // that also covers the null default for the text.
    setDimensionText(text);
    setDimensionStyle(style);
}
// Points are kept as given and projected only when measured or drawn, so a later change of normal
// or elevation takes effect without setting them again.
TQ_DIM_SET(ZcDbAlignedDimension, setXLine1Point, m_x1, const ZcGePoint3d&)
TQ_DIM_SET(ZcDbAlignedDimension, setXLine2Point, m_x2, const ZcGePoint3d&)
TQ_DIM_SET(ZcDbAlignedDimension, setDimLinePoint, m_dimLine, const ZcGePoint3d&)
TQ_DIM_SET(ZcDbAlignedDimension, setOblique, m_oblique, double)

Zcad::ErrorStatus ZcDbAlignedDimension::measurement(double& value) const {
    // Projecting both ends first leaves out any difference along the normal: with a Z normal,
    // (0,0,0) and (3,4,10) measure 5.
    value = onPlane(m_x1).distanceTo(onPlane(m_x2));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAlignedDimension::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbDimension::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_x1);
    filer->writePoint3d(m_x2);
    filer->writePoint3d(m_dimLine);
    filer->writeDouble(m_oblique);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbAlignedDimension::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base must consume its fields first, since they precede the points in the record. It also
    // assigns them at once, so a failure further down keeps only the old points.
    Zcad::ErrorStatus es = ZcDbDimension::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d x1, x2, dimLine;
    double oblique = 0.0;
    filer->readPoint3d(&x1);
    filer->readPoint3d(&x2);
    filer->readPoint3d(&dimLine);
    filer->readDouble(&oblique);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_x1 = x1;
    m_x2 = x2;
    m_dimLine = dimLine;
    m_oblique = oblique;
    return Zcad::eOk;
}

bool ZcDbAlignedDimension::subWorldDraw(ZcGiWorldDraw* wd) {
    const ZcGePoint3d x1 = onPlane(m_x1), x2 = onPlane(m_x2);
    ZcGeVector3d dir = x2 - x1;
    // Points that coincide in the plane give no direction for the dimension line, so nothing is
    // drawn. This is not treated as an error.
    if (dir.isZeroLength()) return true;
    dir = dir.normal();
    // The dimension line runs through the dimension-line point, parallel to the measured points.
    ZcGeVector3d rel = onPlane(m_dimLine) - x1;
    // Removing the part of rel along the measured direction leaves the perpendicular offset. For
    // points (0,0) and (10,0) and a dimension-line point (4,3), rel is (4,3), the part along is 4
    // and the offset is (0,3). The line then runs from (0,3) to (10,3), with the text at (5,3).
    ZcGeVector3d off = rel - dir * rel.dotProduct(dir);
    ZcGePoint3d d1 = x1 + off, d2 = x2 + off;
    ZcGePoint3d ext1[2] = {x1, d1}, ext2[2] = {x2, d2}, line[2] = {d1, d2};
    // The colour stays in force for the primitives that follow, so it is set again before the
    // dimension line and, inside drawText, before the text.
    useColor(wd, extensionColor());
    wd->geometry().polyline(2, ext1);
    wd->geometry().polyline(2, ext2);
    useColor(wd, lineColor());
    wd->geometry().polyline(2, line);
    drawText(wd, d1 + (d2 - d1) / 2.0, dir);
    return true;
}

Zcad::ErrorStatus ZcDbAlignedDimension::subTransformBy(const ZcGeMatrix3d& m) {
    assertWriteEnabled();
    m_x1 = m * m_x1;
    m_x2 = m * m_x2;
    m_dimLine = m * m_dimLine;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAlignedDimension::subGetGeomExtents(ZcDbExtents& e) const {
    ZcGeVector3d dir = (m_x2 - m_x1);
    ZcGeVector3d rel = m_dimLine - m_x1;
    // Same perpendicular split as in subWorldDraw. Coincident points have no direction to split
    // by, so the dimension-line point is then left out of the box.
    ZcGeVector3d off =
        dir.isZeroLength() ? ZcGeVector3d() : rel - dir.normal() * rel.dotProduct(dir.normal());
    for (const ZcGePoint3d& p : {m_x1, m_x2, m_x1 + off, m_x2 + off}) e.addPoint(p);
    return Zcad::eOk;
}

// Radial.
ZcDbRadialDimension::ZcDbRadialDimension(const ZcGePoint3d& center, const ZcGePoint3d& chord,
                                         double leader, const ZCHAR* text, ZcDbObjectId style)
    : m_center(center), m_chord(chord), m_leader(leader) {
    setDimensionText(text);
    setDimensionStyle(style);
}
TQ_DIM_SET(ZcDbRadialDimension, setCenter, m_center, const ZcGePoint3d&)
TQ_DIM_SET(ZcDbRadialDimension, setChordPoint, m_chord, const ZcGePoint3d&)
TQ_DIM_SET(ZcDbRadialDimension, setLeaderLength, m_leader, double)

Zcad::ErrorStatus ZcDbRadialDimension::measurement(double& value) const {
    // The radius is the in-plane distance from the centre to the chord point; the leader length
    // has no part in it.
    value = onPlane(m_center).distanceTo(onPlane(m_chord));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRadialDimension::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbDimension::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_center);
    filer->writePoint3d(m_chord);
    filer->writeDouble(m_leader);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbRadialDimension::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbDimension::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d center, chord;
    double leader = 0.0;
    filer->readPoint3d(&center);
    filer->readPoint3d(&chord);
    filer->readDouble(&leader);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_center = center;
    m_chord = chord;
    m_leader = leader;
    return Zcad::eOk;
}

bool ZcDbRadialDimension::subWorldDraw(ZcGiWorldDraw* wd) {
    const ZcGePoint3d center = onPlane(m_center), chord = onPlane(m_chord);
    ZcGeVector3d dir = chord - center;
    if (dir.isZeroLength()) return true;
    dir = dir.normal();
    // The leader carries the line on past the chord point. Centre (0,0), chord point (10,0) and
    // leader 4 give a line from (0,0) to (14,0).
    ZcGePoint3d end = chord + dir * m_leader;
    ZcGePoint3d line[2] = {center, end};
    useColor(wd, lineColor());
    wd->geometry().polyline(2, line);
    // The text sits halfway along the radius, not along the whole line, so the leader length does
    // not move it: (5,0) in the example above.
    drawText(wd, center + (chord - center) / 2.0, dir);
    return true;
}

Zcad::ErrorStatus ZcDbRadialDimension::subTransformBy(const ZcGeMatrix3d& m) {
    assertWriteEnabled();
    m_center = m * m_center;
    m_chord = m * m_chord;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRadialDimension::subGetGeomExtents(ZcDbExtents& e) const {
    e.addPoint(m_center);
    e.addPoint(m_chord);
    return Zcad::eOk;
}

// Three-point angular.
ZcDb3PointAngularDimension::ZcDb3PointAngularDimension(const ZcGePoint3d& c, const ZcGePoint3d& x1,
                                                       const ZcGePoint3d& x2,
                                                       const ZcGePoint3d& arc, const ZCHAR* text,
                                                       ZcDbObjectId style)
    : m_center(c), m_x1(x1), m_x2(x2), m_arc(arc) {
    setDimensionText(text);
    setDimensionStyle(style);
}
TQ_DIM_SET(ZcDb3PointAngularDimension, setCenterPoint, m_center, const ZcGePoint3d&)
TQ_DIM_SET(ZcDb3PointAngularDimension, setXLine1Point, m_x1, const ZcGePoint3d&)
TQ_DIM_SET(ZcDb3PointAngularDimension, setXLine2Point, m_x2, const ZcGePoint3d&)
TQ_DIM_SET(ZcDb3PointAngularDimension, setArcPoint, m_arc, const ZcGePoint3d&)

Zcad::ErrorStatus ZcDb3PointAngularDimension::measurement(double& value) const {
    const ZcGePoint3d c = onPlane(m_center);
    // The rays from the vertex to both extension points and the arc point, all taken in the plane
    // so that the angles about the normal are true ones.
    ZcGeVector3d a = onPlane(m_x1) - c, b = onPlane(m_x2) - c, m = onPlane(m_arc) - c;
    // A point on the vertex has no direction and so no angle. The output is left unset, and
    // callers must check the status before they use it.
    if (a.isZeroLength() || b.isZeroLength()) return Zcad::eInvalidInput;
    // Counterclockwise from the first ray, in radians. With the rays at 0° and 90°, an arc point
    // at 45° keeps 90°, while one at 200° lies beyond the second ray and gives 360° - 90° = 270°.
    // An arc point on the vertex picks no side, so the plain angle stands.
    value = a.angleTo(b, normal());
    // The angle measured is the one on the side of the arc point.
    if (!m.isZeroLength() && a.angleTo(m, normal()) > value) value = 2 * M_PI - value;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3PointAngularDimension::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbDimension::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_center);
    filer->writePoint3d(m_x1);
    filer->writePoint3d(m_x2);
    filer->writePoint3d(m_arc);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDb3PointAngularDimension::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbDimension::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d center, x1, x2, arc;
    filer->readPoint3d(&center);
    filer->readPoint3d(&x1);
    filer->readPoint3d(&x2);
    filer->readPoint3d(&arc);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_center = center;
    m_x1 = x1;
    m_x2 = x2;
    m_arc = arc;
    return Zcad::eOk;
}

bool ZcDb3PointAngularDimension::subWorldDraw(ZcGiWorldDraw* wd) {
    double sweep = 0.0;
    // Success here also means that neither ray has zero length, which the normal() calls below
    // depend on.
    if (measurement(sweep) != Zcad::eOk) return true;
    const ZcGePoint3d c = onPlane(m_center), x1 = onPlane(m_x1), x2 = onPlane(m_x2);
    double r = c.distanceTo(onPlane(m_arc));
    // These unit rays serve as the arc's start and may be swapped below. With rays at 0° and 90°
    // and a sweep of 270°, the arc has to start at the 90° ray to cover the side of the arc point.
    ZcGeVector3d a = (x1 - c).normal();
    ZcGeVector3d b = (x2 - c).normal();
    // Drawn counterclockwise from the first line, or from the second when the
    // arc point lies on the other side.
    if (std::fabs(a.angleTo(b, normal()) - sweep) > 1e-12) std::swap(a, b);
    // Built from x1 and x2, not from a and b, so that a swap cannot pair a point with the wrong
    // ray. Each line runs from its point to the arc's radius, outwards if the point lies inside
    // the arc and inwards if it lies beyond.
    ZcGePoint3d ext1[2] = {x1, c + (x1 - c).normal() * r},
                ext2[2] = {x2, c + (x2 - c).normal() * r};
    useColor(wd, extensionColor());
    wd->geometry().polyline(2, ext1);
    wd->geometry().polyline(2, ext2);
    useColor(wd, lineColor());
    wd->geometry().circularArc(c, r, normal(), a, sweep);
    ZcGeVector3d mid = a;
    // Half the sweep from the arc's actual start, so this must come after the swap: a start at 90°
    // with a sweep of 270° puts the text at 225°.
    mid.rotateBy(sweep / 2, normal());
    // The normal crossed with the radius direction is the tangent, so the text runs along the arc
    // at its middle.
    drawText(wd, c + mid * r, normal().crossProduct(mid));
    return true;
}

Zcad::ErrorStatus ZcDb3PointAngularDimension::subTransformBy(const ZcGeMatrix3d& m) {
    assertWriteEnabled();
    m_center = m * m_center;
    m_x1 = m * m_x1;
    m_x2 = m * m_x2;
    m_arc = m * m_arc;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3PointAngularDimension::subGetGeomExtents(ZcDbExtents& e) const {
    double r = m_center.distanceTo(m_arc);
    for (const ZcGePoint3d& p : {m_center, m_x1, m_x2}) e.addPoint(p);
    // Takes a square of half-side r about the centre instead of following the sweep, so the box
    // can be larger than the arc drawn. Centre (10,10) and r 5 add (15,15) and (5,5).
    e.addPoint(m_center + ZcGeVector3d(r, r, 0));
    e.addPoint(m_center - ZcGeVector3d(r, r, 0));
    return Zcad::eOk;
}

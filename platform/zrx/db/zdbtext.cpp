/*
 * Holds a single line of text and works out where it stands, how large it is and how it is filed.
 * The position anchors a text of default alignment; with another mode basePoint() works back from
 * the alignment point by the measured size. Drawing, extents and adjustAlignment() all go through
 * basePoint(), so they agree on the place. The setters change one member each and move nothing
 * else, so position() of an aligned text can be out of date until adjustAlignment() is called.
 * dwgOutFields() and dwgInFields() must keep the same field order.
 */
#include "zrx/db/zdbtext.h"

#include <cmath>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbText, L"AcDbText", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbText()); }, L"TEXT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbText);

ZcDbText::ZcDbText() = default;
// A height that is not positive and finite becomes 1.0, so the declared default of 0.0 gives a
// text of height 1. The alignment point starts at the position, so a later change of mode aligns
// the text about the point it was given.
ZcDbText::ZcDbText(const ZcGePoint3d& position, const ZCHAR* text, ZcDbObjectId style,
                   double height, double rotation)
    : m_position(position),
      m_alignment(position),
      m_rotation(rotation),
      m_height(height > 0 && std::isfinite(height) ? height : 1.0),
      m_text(text ? text : L""),
      m_style(style) {}
ZcDbText::~ZcDbText() = default;

ZcGePoint3d ZcDbText::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDbText::setPosition(const ZcGePoint3d& position) {
    // Write is asserted before the member changes: undo's pre-image is taken by then, and a change
    // made earlier would end up inside it and could not be taken back.
    assertWriteEnabled();
    m_position = position;
    return Zcad::eOk;
}
ZcGePoint3d ZcDbText::alignmentPoint() const {
    assertReadEnabled();
    return m_alignment;
}
Zcad::ErrorStatus ZcDbText::setAlignmentPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_alignment = point;
    return Zcad::eOk;
}
bool ZcDbText::isDefaultAlignment() const {
    assertReadEnabled();
    return m_horz == ZcDb::kTextLeft && m_vert == ZcDb::kTextBase;
}
ZcGeVector3d ZcDbText::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbText::setNormal(const ZcGeVector3d& normal) {
    // Refused before write is asserted, so a call that changes nothing does not count as a write.
    // A zero vector has no direction to normalise, and axes() relies on a unit normal.
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}
double ZcDbText::thickness() const {
    assertReadEnabled();
    return m_thickness;
}
Zcad::ErrorStatus ZcDbText::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}
double ZcDbText::oblique() const {
    assertReadEnabled();
    return m_oblique;
}
Zcad::ErrorStatus ZcDbText::setOblique(double angle) {
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_oblique = angle;
    return Zcad::eOk;
}
double ZcDbText::rotation() const {
    assertReadEnabled();
    return m_rotation;
}
Zcad::ErrorStatus ZcDbText::setRotation(double angle) {
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_rotation = angle;
    return Zcad::eOk;
}
double ZcDbText::height() const {
    assertReadEnabled();
    return m_height;
}
Zcad::ErrorStatus ZcDbText::setHeight(double height) {
    // Written as !(height > 0) because a NaN fails every comparison: height <= 0 would let it
    // through. Infinity passes the first test and is caught by the second.
    if (!(height > 0) || !std::isfinite(height)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Zcad::eOk;
}
double ZcDbText::widthFactor() const {
    assertReadEnabled();
    return m_widthFactor;
}
Zcad::ErrorStatus ZcDbText::setWidthFactor(double factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_widthFactor = factor;
    return Zcad::eOk;
}
const ZCHAR* ZcDbText::textString() const {
    assertReadEnabled();
    return m_text.c_str();
}
Zcad::ErrorStatus ZcDbText::setTextString(const ZCHAR* text) {
    // A null string is stored as an empty one. The change can also invalidate a pointer that
    // textString() returned earlier.
    assertWriteEnabled();
    m_text = text ? text : L"";
    return Zcad::eOk;
}
ZcDbObjectId ZcDbText::textStyle() const {
    assertReadEnabled();
    return m_style;
}
Zcad::ErrorStatus ZcDbText::setTextStyle(ZcDbObjectId style) {
    assertWriteEnabled();
    m_style = style;
    return Zcad::eOk;
}
ZcDb::TextHorzMode ZcDbText::horizontalMode() const {
    assertReadEnabled();
    return m_horz;
}
Zcad::ErrorStatus ZcDbText::setHorizontalMode(ZcDb::TextHorzMode mode) {
    // The value is checked as a range because a caller can cast any integer to the enum. The mode
    // alone changes here: neither point moves, though basePoint() may now answer from the other
    // one.
    if (mode < ZcDb::kTextLeft || mode > ZcDb::kTextFit) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_horz = mode;
    return Zcad::eOk;
}
ZcDb::TextVertMode ZcDbText::verticalMode() const {
    assertReadEnabled();
    return m_vert;
}
Zcad::ErrorStatus ZcDbText::setVerticalMode(ZcDb::TextVertMode mode) {
    if (mode < ZcDb::kTextBase || mode > ZcDb::kTextTop) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_vert = mode;
    return Zcad::eOk;
}

// Height, width factor and obliquing angle come from the text itself, never from the style record,
// which supplies just the font file and the style name. With a null style, or one that does not
// open, the txt font set here stays.
ZcGiTextStyle ZcDbText::measuringStyle() const {
    ZcGiTextStyle style(L"txt", L"", m_height, m_widthFactor, m_oblique);
    ZcDbTextStyleTableRecord* record = nullptr;
    if (!m_style.isNull() && zcdbOpenObject(record, m_style, ZcDb::kForRead) == Zcad::eOk) {
        const ZCHAR* file = nullptr;
        const ZCHAR* name = nullptr;
        // The record hands out pointers into its own strings, so they are used before it is
        // closed. The close must follow a successful open, or the record would stay open for read
        // after measuring.
        if (record->fileName(file) == Zcad::eOk) style.setFileName(file);
        if (record->getName(name) == Zcad::eOk) style.setStyleName(name);
        record->close();
    }
    return style;
}

ZcGePoint2d ZcDbText::textExtents() const {
    assertReadEnabled();
    return measuringStyle().extents(m_text.c_str());
}

// Turns the rotation into a direction in the text's plane, then into the world; Y follows as
// normal × X, which keeps the three right-handed. With normal Z and a rotation of 90°, X is
// (0,1,0) and Y is (-1,0,0). It asserts nothing itself, so callers do that first.
void ZcDbText::axes(ZcGeVector3d& x, ZcGeVector3d& y) const {
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(m_normal);
    x = (toWorld * ZcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0)).normal();
    y = m_normal.crossProduct(x).normal();
}

ZcGeVector3d ZcDbText::direction() const {
    assertReadEnabled();
    ZcGeVector3d x, y;
    axes(x, y);
    return x;
}

ZcGePoint3d ZcDbText::basePoint() const {
    assertReadEnabled();
    if (m_horz == ZcDb::kTextLeft && m_vert == ZcDb::kTextBase) return m_position;
    const ZcGePoint2d size = textExtents();
    // Offsets run along the text's own axes, from the alignment point back to the left end of the
    // base line. For a 10 × 2 text set right and top at (20,5), unrotated, dx is -10 and dy is -2,
    // so the base lies at (10,3).
    double dx = 0, dy = 0;
    switch (m_horz) {
        case ZcDb::kTextCenter:
        case ZcDb::kTextMid:
            dx = -size.x / 2;
            break;
        case ZcDb::kTextRight:
            dx = -size.x;
            break;
        default:
            break;
    }
    switch (m_vert) {
        case ZcDb::kTextVertMid:
            dy = -size.y / 2;
            break;
        case ZcDb::kTextTop:
            dy = -size.y;
            break;
        default:
            break;
    }
    // The middle mode centres the text vertically as well, but only while the vertical mode is
    // still the base line; any other vertical mode has already set dy above.
    if (m_horz == ZcDb::kTextMid && m_vert == ZcDb::kTextBase) dy = -size.y / 2;
    ZcGeVector3d x, y;
    axes(x, y);
    return m_alignment + x * dx + y * dy;
}

Zcad::ErrorStatus ZcDbText::adjustAlignment(const ZcDbDatabase*) {
    assertWriteEnabled();
    // basePoint() reads the alignment point here and not the position, so calling this twice gives
    // the same place as calling it once.
    if (!isDefaultAlignment()) m_position = basePoint();
    return Zcad::eOk;
}

bool ZcDbText::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    ZcGeVector3d x, y;
    axes(x, y);
    // Drawn from basePoint() rather than m_position, so an aligned text shows in the right place
    // even when adjustAlignment() has not been called since the last change.
    mode->geometry().text(basePoint(), m_normal, x, m_height, m_widthFactor, m_oblique,
                          m_text.c_str());
    return true;
}

Zcad::ErrorStatus ZcDbText::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    ZcGeVector3d x, y;
    // The axes are taken from the old normal and rotation, so this has to come before either
    // member is replaced. Transforming them and measuring the results gives the new size and
    // direction.
    axes(x, y);
    const ZcGeVector3d nx = xform * x, ny = xform * y;
    ZcGeVector3d n = nx.crossProduct(ny);
    // Nothing has been changed yet, so a refused transform leaves the text as it was. A collapsed
    // Y makes the cross product zero too, which keeps ny.length() from being a zero divisor below.
    if (nx.isZeroLength() || n.isZeroLength()) return Zcad::eNotApplicable;
    const double scale = nx.length();
    m_position = xform * m_position;
    m_alignment = xform * m_alignment;
    // Rebuilt from the transformed axes, so a mirror turns the normal over: (1,0,0) and (0,1,0)
    // mirrored in X give the normal (0,0,-1). The rotation below is measured in the plane of this
    // new normal and must follow it.
    m_normal = n.normal();
    const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(m_normal);
    const ZcGeVector3d inPlane = toPlane * nx;
    m_rotation = std::atan2(inPlane.y, inPlane.x);
    m_height *= ny.length();
    // The height has taken the Y scale, so the width factor takes only the ratio of X to Y. A
    // uniform scale of 2 leaves it alone; stretching X alone by 3 triples it and keeps the height.
    m_widthFactor *= scale / ny.length();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    const ZcGePoint2d size = textExtents();
    ZcGeVector3d x, y;
    axes(x, y);
    const ZcGePoint3d p = basePoint();
    extents = ZcDbExtents();
    // All four corners are needed because the text may be turned. A 10 × 2 text at the origin
    // rotated by 90° has corners (0,0), (0,10), (-2,10) and (-2,0).
    for (const ZcGePoint3d& c : {p, p + x * size.x, p + x * size.x + y * size.y, p + y * size.y})
        extents.addPoint(c);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::subExplode(ZcDbVoidPtrArray&) const {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbText::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                             ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_position);
    // The alignment point is offered only when it places the text; with the default alignment it
    // has no effect on the drawing.
    if (!isDefaultAlignment()) gripPoints.append(m_alignment);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields() reads these in the same order and types. Undo files objects through this
    // method as well, so a member left out here would not come back on undo.
    filer->writePoint3d(m_position);
    filer->writePoint3d(m_alignment);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_thickness);
    filer->writeDouble(m_oblique);
    filer->writeDouble(m_rotation);
    filer->writeDouble(m_height);
    filer->writeDouble(m_widthFactor);
    filer->writeString(m_text.c_str());
    filer->writeHardPointerId(m_style);
    filer->writeInt16(static_cast<std::int16_t>(m_horz));
    filer->writeInt16(static_cast<std::int16_t>(m_vert));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbText::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Everything is read into locals first, so a failed or refused read leaves this class's
    // members untouched; the base class has already taken its own fields by then.
    ZcGePoint3d p, a;
    ZcGeVector3d n;
    double t = 0, o = 0, r = 0, h = 0, w = 0;
    std::wstring text;
    ZcDbHardPointerId style;
    std::int16_t horz = 0, vert = 0;
    filer->readPoint3d(&p);
    filer->readPoint3d(&a);
    filer->readVector3d(&n);
    filer->readDouble(&t);
    filer->readDouble(&o);
    filer->readDouble(&r);
    filer->readDouble(&h);
    filer->readDouble(&w);
    filer->readString(text);
    filer->readHardPointerId(&style);
    filer->readInt16(&horz);
    filer->readInt16(&vert);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Damaged sizes and modes are refused rather than drawn.
    if (!(h > 0) || !std::isfinite(h) || !(w > 0) || !std::isfinite(w) || horz < 0 ||
        horz > ZcDb::kTextFit || vert < 0 || vert > ZcDb::kTextTop) {
        // The refusal is also set on the filer, so code that looks at the filer's status instead
        // of the return value learns of it.
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    m_position = p;
    m_alignment = a;
    m_normal = zdbi::filedNormal(n);
    m_thickness = t;
    m_oblique = o;
    m_rotation = r;
    m_height = h;
    m_widthFactor = w;
    m_text = std::move(text);
    m_style = style;
    m_horz = static_cast<ZcDb::TextHorzMode>(horz);
    m_vert = static_cast<ZcDb::TextVertMode>(vert);
    return Zcad::eOk;
}

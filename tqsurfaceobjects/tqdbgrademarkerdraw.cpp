// The grade marker's arrow and texts, its grips and their limits, its
// transformation and explode.
#include <algorithm>
#include <cmath>
#include <memory>

#include "internal/tqsfsurfacecurve.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqsurfaceobjects/tqdbgrademarker.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Limits of the grips: the head's share of the arrow (the least keeps the
// head no narrower than the shaft at the smallest angle), its half opening
// angle, and the least gap of a text from the axis in text heights.
constexpr double kMarkerMaxSize = 0.6;
constexpr double kMarkerMinAngle = 0.06;
constexpr double kMarkerMaxAngle = 0.5236;
// Solves head width = shaft width for the head's share. The text height cancels out, so one
// constant of about 0.104 serves every height. The 13 must match the shaft divisor in GetPolyline.
const double kMarkerMinSize =
    (1.0 / 13.0) / (2.0 * std::tan(kMarkerMinAngle) * TqDbGradeMarker::kLengthPerHeight);

constexpr double kMarkerPi = 3.14159265358979323846;

// The values are positions in the array subGetGripPoints fills. The two orders must change
// together, or a drag would alter the wrong parameter.
enum MarkerGrip { kGripHeadBase = 0, kGripHeadCorner, kGripPosition, kGripTextUp, kGripTextLower };

}  // namespace

void TqDbGradeMarker::GetPolyline(const ZcGePoint3d& base, const ZcGeVector3d& normal,
                                  ZcDbPolyline& polyline) const {
    assertReadEnabled();
    polyline.reset(false, 0);
    polyline.setElevation(base.z);
    polyline.setNormal(normal);
    const double L = arrowLength();
    const double s = m_sizeArrow;
    // The shaft is centred on the base before the shift, and the head is added beyond one end.
    // With text height 2.6 and share 0.25, L is 16, h is 6 and the head is 4 long.
    const double h = (1.0 - s) * L / 2.0;
    const double headWidth = s * 2.0 * std::tan(m_angleArrow) * L;
    const double shaftWidth = m_textHeight / 13.0;
    const ZcGePoint2d about(base.x, base.y);
    // The shift is added before turning, so it slides the arrow along its own direction.
    auto at = [&](double dx) {
        ZcGePoint2d p(base.x + dx + m_shift, base.y);
        return p.rotateBy(m_angle, about);
    };
    polyline.addVertexAt(0, at(-h), 0.0, shaftWidth, shaftWidth);
    // A vertex's widths belong to the segment starting there. These taper the head of type 2; with
    // no vertex after this one they draw nothing.
    polyline.addVertexAt(1, at(h), 0.0, headWidth, 0.0);
    // Type 1 puts its tip first, at -10 with the numbers above, and type 2 appends it at +10. Any
    // other type leaves the bare shaft.
    if (m_type == 1)
        polyline.addVertexAt(0, at(-(s * L + h)), 0.0, 0.0, headWidth);
    else if (m_type == 2)
        polyline.addVertexAt(2, at(s * L + h), 0.0, 0.0, 0.0);
}

void TqDbGradeMarker::GetTextPoints(const ZcGePoint3d& base, double upperHalfWidth,
                                    double lowerHalfWidth, ZcGePoint3d& upper,
                                    ZcGePoint3d& lower) const {
    assertReadEnabled();
    const ZcGePoint2d about(base.x, base.y);
    ZcGePoint2d u(base.x - upperHalfWidth, base.y + m_textHeight * m_verticIndentUp);
    // The lower text drops by its own height as well, so the indent is the gap between the axis
    // and its top. At height 2.6 and indent 0.4615 the points lie 1.2 above and 3.8 below.
    ZcGePoint2d l(base.x - lowerHalfWidth,
                  base.y - m_textHeight * m_verticIndentBelow - m_textHeight);
    u.rotateBy(m_angle, about);
    l.rotateBy(m_angle, about);
    upper.set(u.x, u.y, base.z);
    lower.set(l.x, l.y, base.z);
}

CString TqDbGradeMarker::shownGradeText() const {
    assertReadEnabled();
    if (!m_gradeText.IsEmpty()) return m_gradeText;
    const TqObSettingsDrawing* settings = tqobSettingsDrawing(nullptr);
    const int unit = settings ? settings->m_nGradeUntType : 1;
    double value = 0.0;
    // The stored grade is in thousandths: 50 becomes 5 for unit 0, 50 for unit 1 and about 2.86
    // degrees for unit 2.
    if (unit == 0)
        value = m_grade / 10.0;
    else if (unit == 1)
        value = m_grade;
    else if (unit == 2)
        tqutRdnToDgr(std::atan(m_grade / 1000.0), &value);
    CString format, text;
    // The format is itself formatted: a precision of 2 yields "%.2f".
    format.Format(L"%%.%df", static_cast<int>(m_precision));
    text.Format(format.GetString(), value);
    return text;
}

CString TqDbGradeMarker::shownDistanceText() const {
    assertReadEnabled();
    if (!m_distanceText.IsEmpty()) return m_distanceText;
    CString text;
    text.Format(L"%.2f", m_distance);
    return text;
}

bool TqDbGradeMarker::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    direction.rotateBy(m_angle, ZcGeVector3d::kZAxis);
    const ZcGeVector3d normal = ZcGeVector3d::kZAxis;
    wd->subEntityTraits().setTrueColor(color());
    ZcDbPolyline arrow(3);
    GetPolyline(m_position, normal, arrow);
    wd->geometry().pline(arrow);
    // A style the drawing lacks is drawn as "Standard" without renaming the
    // marker, which may be open for read only.
    ZcGiTextStyle style;
    // The arrow is already drawn here, so a style that cannot be loaded costs only the texts.
    if (!tqsfcurve::loadTextStyle(m_textStyleName, m_textHeight, style)) return true;
    const CString grade = shownGradeText();
    const CString distance = shownDistanceText();
    const double gradeWidth = style.extents(grade.GetString(), false, -1, true).x;
    const double distanceWidth = style.extents(distance.GetString(), false, -1, true).x;
    ZcGePoint3d upper, lower;
    GetTextPoints(m_position, gradeWidth / 2.0, distanceWidth / 2.0, upper, lower);
    wd->geometry().text(upper, normal, direction, grade.GetString(), -1, true, style);
    wd->geometry().text(lower, normal, direction, distance.GetString(), -1, true, style);
    return true;
}

// Grips.
Zcad::ErrorStatus TqDbGradeMarker::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray&,
                                                    ZcDbIntArray&) const {
    assertReadEnabled();
    points.append(m_endArrow);
    points.append(m_widthArrow);
    points.append(m_position);
    points.append(m_textUp);
    points.append(m_textLower);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                       const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (indices.isEmpty()) return Zcad::eOk;
    const double a = m_angle;
    // Splits the offset into u along the arrow and v square to it. At an angle of 90 degrees an
    // offset of (0, 2) gives u = 2, v = 0.
    const double u = offset.x * std::cos(a) + offset.y * std::sin(a);
    const double v = offset.y * std::cos(a) - offset.x * std::sin(a);
    const double L = arrowLength();
    const double s = m_sizeArrow;
    switch (indices[0]) {
        case kGripHeadBase: {
            if (m_type != 1 && m_type != 2) break;
            // The head lies on the negative side for type 1 and on the positive side for type 2,
            // so one drag lengthens the one and shortens the other. With L 16, share 0.25 and u
            // 1.6, type 1 wants 5.6 / 16 = 0.35.
            const double wanted = m_type == 1 ? (s * L + u) / L : (s * L - u) / L;
            m_sizeArrow = std::clamp(wanted, kMarkerMinSize, kMarkerMaxSize);
            // The tip stays where it was.
            const double moved = (m_sizeArrow - s) * L / 2.0;
            // Going from 0.25 to 0.35 at L 16 would carry the tip from 10 to 10.8 off the centre,
            // so the shift takes back 0.8. Using the clamped share keeps this exact at the limits
            // too.
            m_shift += m_type == 1 ? moved : -moved;
            placeHead();
            break;
        }
        case kGripHeadCorner: {
            if (s * L == 0.0) break;
            // Half the head's width plus the drag, over the head's length, is the tangent of the
            // new half angle.
            const double wanted = std::atan((s * std::tan(m_angleArrow) * L + v) / (s * L));
            m_angleArrow = std::clamp(wanted, kMarkerMinAngle, kMarkerMaxAngle);
            placeHead();
            break;
        }
        case kGripPosition:
            m_position += offset;
            re_count();
            break;
        case kGripTextUp:
            if (m_textHeight == 0.0) break;
            m_verticIndentUp = std::max(m_verticIndentUp + v / m_textHeight, kDefaultIndent);
            placeTexts();
            break;
        case kGripTextLower:
            if (m_textHeight == 0.0) break;
            // Moving away from the axis means a negative v here, hence the minus: -1.3 at height
            // 2.6 adds 0.5 to the indent.
            m_verticIndentBelow = std::max(m_verticIndentBelow - v / m_textHeight, kDefaultIndent);
            placeTexts();
            break;
        default:
            break;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (ZcGePoint3d* p : {&m_position, &m_endArrow, &m_widthArrow, &m_textUp, &m_textLower})
        p->transformBy(xform);
    double angle = m_angle;
    // The angle is read back from two transformed points. For type 2 the head base lies ahead of
    // the position, so this vector points backwards and half a turn is added.
    const ZcGeVector3d axis = m_position - m_endArrow;
    if (m_type == 1 || m_type == 2) {
        angle = std::atan2(axis.y, axis.x);
        if (m_type == 2) angle += kMarkerPi;
    }
    // Both setters recount, so the grip points transformed above serve only to find the angle.
    setAngle(angle);
    setTextHeight(m_textHeight * xform.scale());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // This method is const and subWorldDraw is not, so a temporary copy is drawn into the
    // recorder, which hands over the entities.
    std::unique_ptr<TqDbGradeMarker> copy(TqDbGradeMarker::cast(clone()));
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

// Drawing, moving and the drawing-space models of the circular vertical
// curve: it has no drawing coordinates of its own, so all of them go
// through the owner view.
#include <algorithm>
#include <memory>

#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/format.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A stored count may be damaged: sampling keeps it within reason.
constexpr std::int32_t kCircularMostPieces = 100000;

// A grade as the drawing's grade value shows it; the grade value's defaults
// in a drawing without settings.
CString circularGradeText(double grade) {
    // A settings value that is missing, or is not a TqStValueDouble, leads to the same fallback: a
    // temporary TqStValueGrade formats the number.
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (const TqStValue* value = tqstSettingsValue(TqSt::kValueGrade, db)) {
        if (const auto* format = dynamic_cast<const TqStValueDouble*>(value))
            return format->valueToPrompt(grade);
    }
    return TqStValueGrade().valueToPrompt(grade);
}

}  // namespace

// Cuts the arc into equal steps of angle and appends one point more than there are pieces: a count
// of 4 gives 5 points, and a count of 0 or less still gives the two ends. Points are appended, so
// callers hand over an empty array. They stay in stations and elevations; each caller converts
// them through the view.
void TqDbProfileEntityCurveCircular::samplePoints(std::int32_t count,
                                                  ZcGePoint2dArray& points) const {
    const int pieces = std::clamp<std::int32_t>(count, 1, kCircularMostPieces);
    const ZcGeCircArc2d arc = curve();
    const double from = arc.startAng();
    const double to = arc.endAng();
    points.setPhysicalLength(pieces + 1);
    for (int i = 0; i <= pieces; ++i) {
        // The first and last points are the stored ends, not evaluated ones, so rounding in the
        // angles cannot shift them. Between angles 0 and 2 with 4 pieces, the inner points lie at
        // 0.5, 1 and 1.5.
        if (i == 0)
            points.append(m_start);
        else if (i == pieces)
            points.append(m_end);
        else
            points.append(arc.evalPoint(from + (to - from) * i / pieces));
    }
}

// Answers 1 with the vertices added, or 0 with the polyline untouched when the owner view does not
// open. model2d relies on this to leave its caller's list alone.
int TqDbProfileEntityCurveCircular::getDbPolyline(ZcDbPolyline& polyline) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return 0;
    const std::int32_t count = std::clamp<std::int32_t>(m_segmentCount, 1, kCircularMostPieces);
    ZcGePoint2dArray points;
    // The stored count is taken as a number of vertices here, so one piece fewer is asked for: 10
    // gives 9 pieces and 10 vertices. Counts of 1 and 2 both end up as one piece with two
    // vertices.
    samplePoints(std::max<std::int32_t>(count - 1, 1), points);
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint3d p = view->transToAcad(points[i], false);
        // A bulge of 0 keeps each side straight; the curvature is carried by the sampled points
        // alone.
        polyline.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
    }
    // The comparison has a tolerance, so ends that only nearly coincide also count as a whole
    // circle.
    if (m_start.isEqualTo(m_end)) polyline.setClosed(true);
    return 1;
}

// When the view does not open, its status is passed on and the three outputs keep what the caller
// had in them.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getAcadPoints(ZcGePoint3d& start,
                                                                ZcGePoint3d& end,
                                                                ZcGePoint3d& center) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    start = view->transToAcad(m_start, false);
    end = view->transToAcad(m_end, false);
    center = view->transToAcad(m_center, false);
    return Zcad::eOk;
}

// The view is opened before a member is written, so a failure leaves the old arc whole. The
// direction flag is not touched and the two radii are not compared: the caller has to pass ends
// equally far from the centre and in keeping with the stored direction.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::setAcadPoints(const ZcGePoint3d& start,
                                                                const ZcGePoint3d& end,
                                                                const ZcGePoint3d& center) {
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    m_start = view->transToStEl(start, false);
    m_end = view->transToStEl(end, false);
    m_center = view->transToStEl(center, false);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(m_start, ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(m_end, ownerView());
    return Zcad::eOk;
}

// Holds for a whole circle as well, although its ends coincide.
bool TqDbProfileEntityCurveCircular::isPeriodic() const {
    return false;
}

bool TqDbProfileEntityCurveCircular::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int regen = draw->regenType();
    if (regen < 2 || regen > 6) return false;
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // Answering true tells the graphics system that no drawing per viewport is wanted, so in these
    // two cases nothing is drawn for the curve.
    if (view.openStatus() != Zcad::eOk || view->useFaults()) return true;
    const ZcGeBoundBlock2d bound = view->acadBound();
    ZcGePoint2dArray points;
    samplePoints(m_segmentCount, points);
    // Traits act on geometry drawn after them, so they have to be set before the first side.
    draw->subEntityTraits().setLineType(linetypeId());
    draw->subEntityTraits().setTrueColor(color());
    draw->subEntityTraits().setSelectionMarker(-2147483648LL);
    // Index 0 exists because samplePoints makes at least one piece. Each converted point is used
    // twice, as the end of one side and the start of the next.
    ZcGePoint3d previous = view->transToAcad(points[0], false);
    for (int i = 1; i < points.length(); ++i) {
        const ZcGePoint3d next = view->transToAcad(points[i], false);
        drawClippedSide(draw, bound, previous, next);
        previous = next;
    }
    const ZcGeVector2d chord = m_end - m_start;
    const double length = lengthFull();
    // A whole circle has no chord to point the arrow along.
    if (isArrowVisible() && !chord.isZeroLength() && length > 0.0) {
        // The host arc of the element, always counter-clockwise.
        const ZcGeCircArc2d host(m_center, radius(), m_clockwise ? endAngle() : startAngle(),
                                 m_clockwise ? startAngle() : endAngle());
        // The arrow is sized from the full length: 200 gives an arrow of 17. Points 8.5 ahead of
        // and behind the middle, measured along the chord, are pulled onto the arc, so tip and
        // back both lie on the curve.
        const ZcGePoint2d middle = middlePoint();
        const ZcGeVector2d u = chord / chord.length();
        const double arrow = length * 8.5 / 100.0;
        const ZcGePoint2d tip = host.closestPointTo(middle + u * (arrow / 2.0));
        const ZcGePoint2d back = host.closestPointTo(middle - u * (arrow / 2.0));
        // The host arc runs counter-clockwise: its direction at the tip,
        // turned to point back along the element.
        ZcGeVector2d t = (tip - m_center).perpVector();
        // With the centre at (0, 0) and the tip at (0, 10), the perpendicular is (-1, 0). A
        // clockwise element travels to the right there, so this already points back; a
        // counter-clockwise one needs the sign turned.
        if (!t.isZeroLength()) t = t.normal();
        if (!m_clockwise) t = -t;
        // The base lies halfway between the point one arrow length behind the tip on the tangent
        // and the back point on the arc, so the arrow leans between tangent and chord.
        const ZcGePoint2d base = (tip + t * arrow) + ((back - (tip + t * arrow)) / 2.0);
        drawCurveArrow(draw, *view.object(), bound, tip, base, length * 1.2 / 100.0);
    }
    // Graphics may be marked as modified only while the object is open for writing, and drawing
    // also happens with it open for reading.
    if (isWriteEnabled()) recordGraphicsModified(true);
    return true;
}

// One shift for both ends and the centre keeps radius, grades and direction. A matrix from which
// moveShiftOf gets no shift changes nothing and still answers eOk.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subTransformBy(const ZcGeMatrix3d& matrix) {
    assertWriteEnabled();
    ZcGeVector2d shift;
    if (!moveShiftOf(matrix, shift)) return Zcad::eOk;
    m_start += shift;
    m_end += shift;
    m_center += shift;
    return Zcad::eOk;
}

// The copy is owned here until the transformation succeeds, so a failure deletes it and the caller
// sees null. On success the caller owns it.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                                                        ZcDbEntity*& copy) const {
    assertReadEnabled();
    copy = nullptr;
    std::unique_ptr<TqDbProfileEntityCurveCircular> made(new TqDbProfileEntityCurveCircular(*this));
    const Zcad::ErrorStatus es = made->transformBy(matrix);
    if (es != Zcad::eOk) return es;
    copy = made.release();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subExplode(ZcDbVoidPtrArray& entitySet) const {
    return explodeByDrawing(entitySet);
}

bool TqDbProfileEntityCurveCircular::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto pl = std::make_unique<ZcDbPolyline>();
    if (!getDbPolyline(*pl)) return false;
    // The linetype is set after the properties are taken over, since those bring the element's own
    // linetype with them. Without a working database that one stays.
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    pl->setElevation(0.0);
    // The list is emptied only once the polyline is complete, so a failure leaves it as it was.
    // The new entity then belongs to the caller.
    entities.removeAll();
    entities.append(pl.release());
    return true;
}

// Uses the same vertices as getDbPolyline but keeps the height the view gives each point, which
// the flat polyline drops.
bool TqDbProfileEntityCurveCircular::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    const std::int32_t count = std::clamp<std::int32_t>(m_segmentCount, 1, kCircularMostPieces);
    ZcGePoint2dArray points;
    samplePoints(std::max<std::int32_t>(count - 1, 1), points);
    ZcGePoint3dArray drawn;
    for (const ZcGePoint2d& p : points) drawn.append(view->transToAcad(p, false));
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, drawn, isClosed());
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(pl);
    return true;
}

void TqDbProfileEntityCurveCircular::subList() const {
    assertReadEnabled();
    TqDbStyleCurve::subList();
    static const wchar_t* const kLabels[] = {L"\n\tНачальная точка:\t\t %s,\t%s",
                                             L"\n\tКонечная точка: \t\t %s,\t%s",
                                             L"\n\tЦентральная точка:    %s,\t%s"};
    const ZcGePoint2d points[] = {m_start, m_end, m_center};
    listCoordinates(kLabels, points, 3);
    const std::wstring number = listNumberFormat();
    zcutPrintf(L"\n");
    // Formatting runs in two passes: the first puts the number format into the label, the second
    // prints the value with it. A number format of %.3f would turn the label into one ending in
    // %.3f, ready for the length.
    zcutPrintf(wc::format(L"\n\tДлина:          \t\t %s", number.c_str()).c_str(), lengthFull());
    zcutPrintf(wc::format(L"\n\tРадиус:         \t\t %s", number.c_str()).c_str(), radius());
    const CString startText = circularGradeText(startGrade());
    const CString endText = circularGradeText(endGrade());
    zcutPrintf(L"\n\tНачальный угол: \t\t %s", static_cast<const wchar_t*>(startText));
    zcutPrintf(L"\n\tКонечный угол:  \t\t %s", static_cast<const wchar_t*>(endText));
}

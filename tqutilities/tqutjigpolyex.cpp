/*
 * Runs a polyline input as a chain of numbered prompts, where promptId decides the prompt text,
 * the meaning of keywords and the shape of the next segment. onPromptInit sets up a prompt, update
 * draws the segment for the current input, and onPromptAction turns a finished input into a vertex
 * or hands a keyword on to keyword. Prompts 2 and 4 are the straight and the tangent arc mode; the
 * others collect a value or one special segment and then lead back to them. The vertices, their
 * bulges, m_ptBase and m_vDirection are shared by all steps.
 */
#include "tqutilities/tqutjigpolyex.h"

#include <algorithm>
#include <cmath>

#include "tqutilities/tqutjigpoly.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ed.h"

namespace {

ZcGePoint3d flatEx(const ZcGePoint3d& p) {
    return {p.x, p.y, 0.0};
}

ZcGeVector3d rotatedX(double angle) {
    return {std::cos(angle), std::sin(angle), 0.0};
}

ZcGeVector3d travelDirectionEx(const ZcGeCircArc3d& arc, bool atEnd) {
    const ZcGePoint3d p = atEnd ? arc.endPoint() : arc.startPoint();
    // The cross product turns the radius vector a quarter turn about the normal, which gives the
    // direction of travel for either sense of the arc.
    ZcGeVector3d t = arc.normal().crossProduct(p - arc.center());
    t.z = 0.0;
    return t.isZeroLength() ? t : t.normal();
}

double bulgeThrough(const ZcGePoint3d& s, const ZcGePoint3d& m, const ZcGePoint3d& e) {
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(ZcGePoint2d(s.x, s.y), ZcGePoint2d(m.x, m.y), ZcGePoint2d(e.x, e.y),
                           &bulge);
    return bulge;
}

// Null input is accepted so that Enter reaches onPromptAction as kNull and can end the input.
constexpr auto kControls =
    ZcEdJig::UserInputControls(ZcEdJig::kNullResponseAccepted | ZcEdJig::kAccept3dCoordinates);

}  // namespace

TqUtJigPolyEx::TqUtJigPolyEx() {
    setPromptId(1);
    m_pPreview = new ZcDbPolyline(2);
    m_pPreview->setLinetype(L"Continuous");
}

TqUtJigPolyEx::~TqUtJigPolyEx() {
    delete m_pPreview;
}

ZcDbEntity* TqUtJigPolyEx::entity() const {
    return m_pPreview;
}

// The bulge is cleared first, so a caller that ignores the result gets a straight segment when
// there is no tangent arc.
bool TqUtJigPolyEx::getBulgeByTangent(double& bulge, const ZcGeLineSeg3d& chord,
                                      const ZcGeVector3d& direction) const {
    bulge = 0.0;
    ZcGeCircArc3d arc;
    if (!tqutGetArcByTangent(arc, direction, chord)) return false;
    return tqutGetBulgeFromCurve3d(arc, &bulge);
}

// The sign of the radius chooses between the two arcs on one side of the chord: positive takes the
// short one, zero or negative does not, and zero is rejected beforehand. On failure the bulge is
// left at 0.
bool TqUtJigPolyEx::getBulgeByRadius(double& bulge, const ZcGeLineSeg3d& chord,
                                     double radius) const {
    bulge = 0.0;
    const ZcGePoint3d s = chord.startPoint(), e = chord.endPoint();
    const double c = s.distanceTo(e);
    if (c > 2.0 * std::fabs(radius) || radius == 0.0 || c <= ZcGeContext::gTol.equalPoint())
        return false;
    const double r = std::fabs(radius);
    const double h = std::sqrt(std::max(0.0, radius * radius - c * c / 4.0));
    const ZcGeVector3d p = (e - s).normal().perpVector();
    const ZcGePoint3d mid = s + (e - s) * 0.5;
    // For radius 5 and chord 8 the centre is 3 from the chord. A radius of +5 puts the arc's
    // middle 2 off the chord, a bulge of size 0.5, and -5 puts it 8 off, a bulge of size 2.
    const ZcGePoint3d middle = mid - p * (radius > 0.0 ? r - h : r + h);
    bulge = bulgeThrough(s, middle, e);
    return true;
}

// Close and undo are offered from two vertices on, when there is a segment to work on. The command
// numbers are local to a prompt: 5 is the options command in prompts 1 and 2 but the radius in
// prompt 4, so keyword must look at the prompt as well.
void TqUtJigPolyEx::onPromptInit() {
    const int count = m_arrPoints.length();
    switch (promptId()) {
        case 1:
            setPrompt(L"\nУкажите начальную точку", kPoint, kControls);
            if (m_bOption) insertPromptCmd(L"оПция", 5);
            break;
        case 2:
            setPrompt(L"\nУкажите следующую точку", kPoint, kControls);
            insertPromptCmd(L"Дуга", 1);
            if (count >= 2) insertPromptCmd(L"Замкнуть", 2);
            insertPromptCmd(L"длИна", 3);
            if (count >= 2) insertPromptCmd(L"Откат", 4);
            if (m_bOption) insertPromptCmd(L"оПция", 5);
            break;
        case 3:
            setPrompt(L"\nДлина линейного сегмента", kDist, kControls);
            break;
        case 4:
            setPrompt(L"\nУкажите следующую точку", kPoint, kControls);
            insertPromptCmd(L"Вторая", 1);
            // Close is 10 here, because 2 already leads back to line mode in this prompt.
            if (count >= 2) insertPromptCmd(L"Замкнуть", 10);
            insertPromptCmd(L"Линия", 2);
            insertPromptCmd(L"Направление", 3);
            if (m_bOption) insertPromptCmd(L"оПция", 9);
            if (count >= 2) insertPromptCmd(L"Откат", 4);
            insertPromptCmd(L"Радиус", 5);
            break;
        case 5:
            setPrompt(L"\nНаправление касательной для начальной точки дуги", kAngle, kControls);
            break;
        case 8:
            setPrompt(L"\nКонечная точки дуги", kPoint, kControls);
            insertPromptCmd(L"Угол", 6);
            break;
        case 9: {
            int decimals = 4;
            if (ZcDbHostApplicationServices* services = zcdbHostApplicationServices())
                if (ZcDbDatabase* db = services->workingDatabase()) decimals = db->luprec();
            CString format, angle, text;
            format.Format(L"%%.%if", decimals);
            double degrees = std::atan2(m_vDirection.y, m_vDirection.x) * 180.0 / M_PI;
            // Brings the angle from the range of atan2 into 0 to 360 degrees, so -45 is shown as
            // 315.
            if (degrees < 0.0) degrees += 360.0;
            angle.Format(static_cast<const ZCHAR*>(format), degrees);
            text.Format(L"\nНаправление хорды для дуги <%s>", static_cast<const ZCHAR*>(angle));
            setPrompt(text, kAngle, kControls);
            break;
        }
        case 10:
            setPrompt(L"\nКонечная точки дуги", kPoint, kControls);
            break;
        default:
            break;
    }
}

void TqUtJigPolyEx::store(const ZcGePoint3d& point, double bulge) {
    // The first point goes in without a bulge, so the last bulge belongs to the segment between
    // the last two points.
    m_arrPoints.append(point);
    m_arrBulges.append(bulge);
    m_ptBase = point;
}

void TqUtJigPolyEx::directionFromArcEnd(const ZcGePoint3d& from, const ZcGePoint3d& to,
                                        double bulge) {
    ZcGeCircArc3d arc;
    // Points that coincide in plan, or a bulge that gives no arc, keep the earlier direction.
    if (flatEx(from).isEqualTo(flatEx(to)) ||
        !tqutGetArcByBulge(arc, ZcGeLineSeg3d(flatEx(from), flatEx(to)), bulge))
        return;
    const ZcGeVector3d t = travelDirectionEx(arc, true);
    if (!t.isZeroLength()) m_vDirection = t;
}

ZcGePoint3d TqUtJigPolyEx::chordEnd(double& signedRadius) const {
    const ZcGeVector3d u = rotatedX(m_dAngle);
    // From 180 degrees on the long arc is wanted, and the negative sign asks getBulgeByRadius for
    // it.
    signedRadius = m_dCentralAngle < M_PI ? std::fabs(m_dRadius) : -std::fabs(m_dRadius);
    // Radius 10 and a central angle of 270 degrees give a chord of 14.14 and a signed radius of
    // -10. getBulgeByRadius then sets the middle 17.07 off the chord, a bulge of size 2.41, which
    // is the tangent of a quarter of 270 degrees.
    return m_ptBase + u * (2.0 * std::fabs(m_dRadius) * std::sin(m_dCentralAngle / 2.0));
}

void TqUtJigPolyEx::undo() {
    // The callback comes first, and a refusal leaves the arrays, the direction and the prompt
    // untouched.
    if (!onPointRemoved()) return;
    const int count = m_arrPoints.length();
    if (count >= 2 && m_arrBulges.length() >= 1) {
        const double b = m_arrBulges.last();
        const ZcGePoint3d s = m_arrPoints[count - 2], e = m_arrPoints[count - 1];
        // The prompt returns to the kind of the removed segment, straight or arc, and the
        // direction to the one at that segment's start, so the same segment can be drawn again.
        if (b == 0.0) {
            if (!s.isEqualTo(e)) m_vDirection = (e - s).normal();
            setPromptId(2);
        } else {
            ZcGeCircArc3d arc;
            if (!flatEx(s).isEqualTo(flatEx(e)) &&
                tqutGetArcByBulge(arc, ZcGeLineSeg3d(flatEx(s), flatEx(e)), b)) {
                const ZcGeVector3d t = travelDirectionEx(arc, false);
                if (!t.isZeroLength()) m_vDirection = t;
            }
            setPromptId(4);
        }
        m_arrPoints.removeLast();
        m_arrBulges.removeLast();
    }
    // The base must follow the array, since the next segment is measured from it.
    if (!m_arrPoints.isEmpty()) m_ptBase = m_arrPoints.last();
}

// Handles a command number in the light of the current prompt. The result is false only after a
// close has been reported through onExit; otherwise the input goes on, also when a value was
// cancelled or invalid.
bool TqUtJigPolyEx::keyword(int id) {
    ads_point base = {m_ptBase.x, m_ptBase.y, m_ptBase.z}, pt;
    double value = 0.0;
    switch (promptId()) {
        case 1:
            if (id == 5) onOptions();
            break;
        case 2:
            switch (id) {
                case 1:
                    setPromptId(4);
                    break;
                case 2:
                    onExit(5100, true, 0.0);
                    return false;
                case 3:
                    setPromptId(3);
                    break;
                case 4:
                    undo();
                    break;
                case 5:
                    onOptions();
                    break;
                default:
                    break;
            }
            break;
        case 4:
            switch (id) {
                case 1:
                    if (zcedGetPoint(base, L"Вторая точка дуги: ", pt) == RTNORM) {
                        const ZcGePoint3d second = zcedUcsToWcs(ZcGePoint3d(pt[0], pt[1], pt[2]));
                        // A second point on the base defines no arc, so the prompt stays in arc
                        // mode and the stored point is left as it was.
                        if (second.isEqualTo(m_ptBase)) {
                            tqutPrintInvalid();
                        } else {
                            m_ptSecond = second;
                            setPromptId(10);
                        }
                    }
                    break;
                case 2:
                    setPromptId(2);
                    break;
                case 3:
                    setPromptId(5);
                    break;
                case 4:
                    undo();
                    break;
                case 5:
                    // Negative values are barred at the prompt and zero is turned away below, so
                    // m_dRadius is positive when prompt 8 starts.
                    zcedInitGet(RSG_NONEG, nullptr);
                    if (zcedGetDist(nullptr, L"Радиус дуги: ", &value) == RTNORM) {
                        if (value == 0.0) {
                            tqutPrintInvalid();
                        } else {
                            m_dRadius = value;
                            setPromptId(8);
                        }
                    }
                    break;
                case 9:
                    onOptions();
                    break;
                case 10: {
                    double bulge = 0.0;
                    // The closing arc leaves the last vertex along the current direction. If there
                    // is none the bulge stays 0 and the polyline closes with a straight segment.
                    getBulgeByTangent(bulge,
                                      ZcGeLineSeg3d(flatEx(m_ptBase), flatEx(m_arrPoints.first())),
                                      m_vDirection);
                    onExit(5100, true, bulge);
                    return false;
                }
                default:
                    break;
            }
            break;
        case 8:
            if (id == 6 && zcedGetAngle(base, L"\nЦентральный угол: ", &value) == RTNORM) {
                // A zero angle describes no arc, so the radius construction is dropped and arc
                // mode comes back.
                if (value == 0.0) {
                    tqutPrintInvalid();
                    setPromptId(4);
                } else {
                    m_dCentralAngle = value;
                    setPromptId(9);
                }
            }
            break;
        default:
            break;
    }
    return true;
}

// Cancel and Enter end the input, positive values are keywords, and of the rest only kNormal
// carries a value to act on. Each path that calls onExit returns false.
bool TqUtJigPolyEx::onPromptAction(int status) {
    if (status == ZcEdJig::kCancel) {
        onExit(-5002, false, 0.0);
        return false;
    }
    if (status == ZcEdJig::kNull) {
        onExit(5000, false, 0.0);
        return false;
    }
    if (status > 0) return keyword(status);
    if (status != ZcEdJig::kNormal) return true;
    ZcGePoint3d point = m_ptCurrent;
    double bulge = 0.0;
    // store moves m_ptBase, so the start of the segment is kept here for the direction update.
    const ZcGePoint3d old = m_ptBase;
    switch (promptId()) {
        case 1:
            if (onPointAdded(point, bulge)) {
                // Appended without store, because no segment and so no bulge belongs to the first
                // vertex.
                m_arrPoints.append(point);
                m_bUseBasePoint = 1;
                m_ptBase = point;
                setPromptId(2);
            }
            break;
        case 2:
            if (onPointAdded(point, bulge)) {
                store(point, 0.0);
                if (!point.isEqualTo(old)) m_vDirection = (point - old).normal();
            }
            break;
        case 3:
            // The point is computed from the length, and m_vDirection needs no update because the
            // segment runs along it.
            point = m_ptBase + m_vDirection * m_dDistance;
            m_ptCurrent = point;
            if (onPointAdded(point, bulge)) store(point, 0.0);
            setPromptId(2);
            break;
        case 4:
            getBulgeByTangent(bulge, ZcGeLineSeg3d(flatEx(m_ptBase), flatEx(point)), m_vDirection);
            if (onPointAdded(point, bulge)) {
                store(point, bulge);
                directionFromArcEnd(old, point, bulge);
            }
            break;
        case 5:
            // This prompt adds no vertex. It only sets the tangent that the next arc in prompt 4
            // starts with.
            m_vDirection = rotatedX(m_dAngle);
            setPromptId(4);
            break;
        case 8:
            if (!getBulgeByRadius(bulge, ZcGeLineSeg3d(flatEx(m_ptBase), flatEx(point)),
                                  m_dRadius)) {
                tqutPrintInvalid();
                // The rejected point is replaced by the last vertex, so the current point does not
                // stay out of reach of the radius.
                m_ptCurrent = m_arrPoints.isEmpty() ? m_ptBase : m_arrPoints.last();
            } else if (onPointAdded(point, bulge)) {
                store(point, bulge);
                directionFromArcEnd(old, point, bulge);
            }
            setPromptId(4);
            break;
        case 9: {
            double signedRadius = 0.0;
            // The prompt delivers an angle, so the end point is worked out from it together with
            // the radius and the central angle asked earlier.
            point = chordEnd(signedRadius);
            getBulgeByRadius(bulge, ZcGeLineSeg3d(flatEx(m_ptBase), flatEx(point)), signedRadius);
            if (onPointAdded(point, bulge)) {
                store(point, bulge);
                directionFromArcEnd(old, point, bulge);
            }
            setPromptId(4);
            break;
        }
        case 10:
            // The arc runs from the base through the second point to the new one. Afterwards its
            // end tangent becomes the direction for the next arc.
            bulge = bulgeThrough(flatEx(m_ptBase), flatEx(m_ptSecond), flatEx(point));
            if (onPointAdded(point, bulge)) {
                store(point, bulge);
                directionFromArcEnd(old, point, bulge);
            }
            setPromptId(4);
            break;
        default:
            break;
    }
    return true;
}

// Repeats the geometry of onPromptAction without storing anything, so a change to a segment's
// shape has to be made in both places for the preview to match the result.
bool TqUtJigPolyEx::update() {
    const ZcGePoint3d start = m_arrPoints.isEmpty() ? m_ptCurrent : m_ptBase;
    ZcGePoint3d end = m_ptCurrent;
    m_pPreview->reset(false, 0);
    m_pPreview->setLayer(m_idLayer);
    double bulge = 0.0;
    bool show = true;
    switch (promptId()) {
        case 3:
            end = start + m_vDirection * m_dDistance;
            break;
        case 4:
            getBulgeByTangent(bulge, ZcGeLineSeg3d(flatEx(start), flatEx(end)), m_vDirection);
            break;
        case 8:
            // If the radius cannot span the chord the bulge stays 0, and the preview shows the
            // straight chord.
            getBulgeByRadius(bulge, ZcGeLineSeg3d(flatEx(start), flatEx(end)), m_dRadius);
            break;
        case 9: {
            double signedRadius = 0.0;
            // Uses the same helper as the accepted input, so both get the same end point and the
            // same choice between short and long arc.
            end = chordEnd(signedRadius);
            getBulgeByRadius(bulge, ZcGeLineSeg3d(flatEx(start), flatEx(end)), signedRadius);
            break;
        }
        case 10:
            bulge = bulgeThrough(flatEx(m_ptBase), flatEx(m_ptSecond), flatEx(end));
            break;
        default:
            // The remaining prompts, straight mode among them, leave the preview without vertices.
            show = false;
            break;
    }
    if (show) {
        m_pPreview->addVertexAt(0, ZcGePoint2d(start.x, start.y), bulge);
        m_pPreview->addVertexAt(1, ZcGePoint2d(end.x, end.y), 0.0);
        m_pPreview->setElevation(start.z);
    }
    return true;
}

/*
 * Runs the polyline input as a state machine over m_nState, which picks the prompt, the keywords
 * and the geometry of the current step. Both run loops get a first point from firstPoint and then
 * repeat drag, which calls sampler for input and update for the preview. An accepted sample goes
 * to acceptPoint and a keyword goes to command. These share the vertex and bulge arrays, m_ptBase
 * as the last vertex, m_vDirection as the tangent for the next arc, and m_dBulge as the bulge of
 * the current segment. A vertex is stored only after onPointAdded agrees.
 */
#include "tqutilities/tqutjigpoly.h"

#include <algorithm>
#include <cmath>

#include "afx/afxresource.h"
#include "internal/tqutresources.h"
#include "tqutilities/tqutpolyline.h"
#include "wincore/crt.h"
#include "zrx/ed.h"

namespace {

bool pointHasValue(const ZcGePoint3d& p) {
    // m_ptBase starts at -1e20, below this limit, which marks it as not set yet; z is not tested.
    return p.x > -1e19 && p.y > -1e19;
}

ZcGePoint3d flat(const ZcGePoint3d& p) {
    // Arcs are worked out in the XY plane, so z is dropped for them; the preview gets its height
    // back through setElevation.
    return {p.x, p.y, 0.0};
}

CString loadString(UINT id) {
    CString text;
    AfxLoadStringFrom(tqutilities::res::moduleHandle(), id, text);
    return text;
}

ZcDbDatabase* jigWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

void toAds(const ZcGePoint3d& p, ads_point out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

ZcGePoint3d fromAds(const ads_point p) {
    return {p[0], p[1], p[2]};
}

// The bulge of the arc through three points, or `fallback` when they make none.
double bulgeThrough(const ZcGePoint3d& s, const ZcGePoint3d& m, const ZcGePoint3d& e,
                    double fallback) {
    double bulge = 0.0;
    // A return of 0 means that the helper found no arc, and its output is then ignored.
    if (tqutGetBulgeFrom3Point(ZcGePoint2d(s.x, s.y), ZcGePoint2d(m.x, m.y), ZcGePoint2d(e.x, e.y),
                               &bulge) == 0)
        return fallback;
    return bulge;
}

// The direction of travel along an arc at its end or start: arcs run
// counterclockwise about their normal.
ZcGeVector3d travelDirection(const ZcGeCircArc3d& arc, bool atEnd) {
    const ZcGePoint3d p = atEnd ? arc.endPoint() : arc.startPoint();
    // The normal crossed with the radius vector gives the counterclockwise tangent. With centre
    // (0,0) and p at (1,0), a normal of +Z gives (0,1) and a normal of -Z gives (0,-1), so
    // clockwise arcs come out right too.
    ZcGeVector3d t = arc.normal().crossProduct(p - arc.center());
    t.z = 0.0;
    return t.isZeroLength() ? t : t.normal();
}

}  // namespace

void tqutPrintInvalid() {
    zcutPrintf(L"\n*Invalid*");
}

TqUtJigPoly::TqUtJigPoly() {
    if (ZcDbDatabase* db = jigWorkingDatabase()) m_idLayer = db->layerZero();
    m_pPreview = new ZcDbPolyline(2);
    m_pPreview->setLinetype(L"Continuous");
}

TqUtJigPoly::~TqUtJigPoly() {
    delete m_pPreview;
}

ZcDbEntity* TqUtJigPoly::entity() const {
    // The jig keeps ownership; update empties and refills this same object instead of making a new
    // one.
    return m_pPreview;
}

bool TqUtJigPoly::utGetBulgeFromCurve3d(const ZcGeCurve3d& curve, double& bulge) const {
    return tqutGetBulgeFromCurve3d(curve, &bulge);
}

bool TqUtJigPoly::utGetArcByTangent(ZcGeCircArc3d& arc, const ZcGeVector3d& direction,
                                    const ZcGeLineSeg3d& chord) const {
    return tqutGetArcByTangent(arc, direction, chord);
}

bool TqUtJigPoly::utGetArcByBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord,
                                  double bulge) const {
    return tqutGetArcByBulge(arc, chord, bulge);
}

// Finds a third point on the arc and lets the arc class fit all three. It takes the shorter arc,
// and the sign of the radius picks the side of the chord. It fails for a zero radius, for a chord
// with no length and for a chord longer than the diameter.
bool TqUtJigPoly::utGetArcByRadius(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord,
                                   double radius) const {
    const ZcGePoint3d s = chord.startPoint(), e = chord.endPoint();
    const double c = s.distanceTo(e);
    if (radius == 0.0 || c <= ZcGeContext::gTol.equalPoint() || c > 2.0 * std::fabs(radius))
        return false;
    const double r = std::fabs(radius);
    // This is the distance from the centre to the chord. For radius 5 and chord 8 it is 3, so the
    // arc's middle lies 5 - 3 = 2 away from the chord's midpoint. The max keeps rounding from
    // giving sqrt a negative value when the chord equals the diameter.
    const double h = std::sqrt(std::max(0.0, r * r - c * c / 4.0));
    const ZcGeVector3d p = (e - s).normal().perpVector();
    const ZcGePoint3d mid = s + (e - s) * 0.5;
    const ZcGePoint3d middle = radius >= 0.0 ? mid - p * (r - h) : mid + p * (r - h);
    if (middle.isEqualTo(s) || middle.isEqualTo(e)) return false;
    arc.set(s, middle, e);
    return true;
}

// Two vertices make the first segment, and from then on close and undo make sense, so each mode
// has one state below that count and one from it. The options keyword shifts the number by 17:
// state 2 becomes 19.
int TqUtJigPoly::lineMode(int count) const {
    return count >= 2 ? (m_bOption ? 19 : 2) : (m_bOption ? 18 : 1);
}

// Numbered like lineMode: one vertex without options gives 3, two vertices with options give 21.
int TqUtJigPoly::arcMode(int count) const {
    return count >= 2 ? (m_bOption ? 21 : 4) : (m_bOption ? 20 : 3);
}

bool TqUtJigPoly::isArcMode(int state) const {
    return state == 3 || state == 4 || state == 20 || state == 21;
}

// Local names stand before the underscore and global names after it, in the same order. Each
// command takes two neighbouring places, Russian then English, and sampler turns the keyword
// number into a command by that position. A change of order here therefore needs the same change
// in the code tables of sampler.
const ZCHAR* TqUtJigPoly::stateKeywords() const {
    switch (m_nState) {
        case 1:
            return L"Дуга Arc длИна Length _ arc arc length length";
        case 2:
            return L"Дуга Arc длИна Length Замкнуть Close Откат Undo _ arc arc length length close "
                   L"close undo undo";
        case 3:
            return L"Вторая Second Линия Line Радиус Radius Направление Direction _ second second "
                   L"line line rad rad dir dir cen cen";
        case 4:
            return L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close "
                   L"Откат Undo _ second second line line rad rad dir dir close close undo undo "
                   L"cen cen";
        case 16:
            return L"Угол Angle _ ang ang";
        case 18:
            return L"Дуга Arc длИна Length оПции oPtions _ arc arc length length options options";
        case 19:
            return L"Дуга Arc длИна Length Замкнуть Close Откат Undo оПции oPtions _ arc arc "
                   L"length "
                   L"length close close undo undo options options";
        case 20:
            return L"Вторая Second Линия Line Радиус Radius Направление Direction оПции oPtions _ "
                   L"second second line line rad rad dir dir options options";
        case 21:
            return L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close "
                   L"Откат Undo оПции oPtions _ second second line line rad rad dir dir close "
                   L"close "
                   L"undo undo options options";
        default:
            return L"";
    }
}

CString TqUtJigPoly::statePrompt() const {
    // Outside state 13 the prompt is a plain string whose resource id follows from the state
    // number. State 13 also shows the current direction as the default that Enter accepts.
    if (m_nState != 13) return loadString(tqutilities::res::kJigStateBase + m_nState);
    int decimals = 4;
    if (ZcDbDatabase* db = jigWorkingDatabase()) decimals = db->luprec();
    CString format, angle, prompt;
    // Builds the number format first: the doubled percent sign survives, so 2 decimals give
    // "%.2f".
    format.Format(L"%%.%if", decimals);
    double degrees = std::atan2(m_vDirection.y, m_vDirection.x) * 180.0 / M_PI;
    // atan2 gives -180 to 180 degrees, and the shift moves negative values up: -90 is shown as
    // 270.
    if (degrees < 0.0) degrees += 360.0;
    angle.Format(static_cast<const ZCHAR*>(format), degrees);
    prompt.Format(static_cast<const ZCHAR*>(loadString(124)), static_cast<const ZCHAR*>(angle));
    return prompt;
}

// Takes one sample in the way the state asks for and leaves it in m_ptSample for update and
// acceptPoint. A keyword comes back as a Command code instead of its number, so the run loops can
// hand the status straight to command.
ZcEdJig::DragStatus TqUtJigPoly::sampler() {
    m_bExtraKeyword = false;
    setKeywordList(stateKeywords());
    DragStatus status = kNormal;
    ZcGePoint3d point;
    const auto k130 = UserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
    switch (m_nState) {
        case 6:
            setUserInputControls(k130);
            status = acquirePoint(point);
            break;
        case 8: {
            double distance = 0.0;
            status = acquireDist(distance, m_ptBase);
            // The typed or picked length is laid off along the current direction, so the cursor
            // sets only the length and not the heading.
            point = m_ptBase + m_vDirection * distance;
            break;
        }
        case 13:
            // Null input stays allowed because the run loops read it as the direction shown in the
            // prompt.
            setUserInputControls(UserInputControls(kNullResponseAccepted));
            status = acquirePoint(point, m_ptBase);
            break;
        default:
            setUserInputControls(k130);
            status = acquirePoint(point, m_ptBase);
            break;
    }
    if (status == kNormal) {
        // An unmoved cursor is reported as no change, which spares the preview a needless redraw.
        if (point.isEqualTo(m_ptSample)) return kNoChange;
        m_ptSample = point;
        return kNormal;
    }
    // Cancel and null input lie below the keyword range and go back as they are.
    if (status < kKW1) return status;
    // Each Russian/English pair of keywords is one command.
    static const int kLine1[] = {kCmdArc, kCmdLength, kCmdOptions};
    static const int kLine2[] = {kCmdArc, kCmdLength, kCmdClose, kCmdUndo, kCmdOptions};
    static const int kArc1[] = {kCmdSecond, kCmdLine, kCmdRadius, kCmdDirection, kCmdOptions};
    static const int kArc2[] = {kCmdSecond, kCmdLine, kCmdRadius, kCmdDirection,
                                kCmdClose,  kCmdUndo, kCmdOptions};
    // The tables end with the options command, and pairs cuts it off in the states that do not
    // offer it. State 2 uses 4 entries of kLine2, state 19 all 5.
    const int* codes = nullptr;
    int pairs = 0;
    switch (m_nState) {
        case 1:
            codes = kLine1, pairs = 2;
            break;
        case 18:
            codes = kLine1, pairs = 3;
            break;
        case 2:
            codes = kLine2, pairs = 4;
            break;
        case 19:
            codes = kLine2, pairs = 5;
            break;
        case 3:
            codes = kArc1, pairs = 4;
            break;
        case 20:
            codes = kArc1, pairs = 5;
            break;
        case 4:
            codes = kArc2, pairs = 6;
            break;
        case 21:
            codes = kArc2, pairs = 7;
            break;
        case 16:
            // Both spellings of the single keyword are numbers 1 and 2, and both give kCmdAngle.
            return static_cast<DragStatus>(status <= 2 ? static_cast<int>(kCmdAngle) : status);
        default:
            return status;
    }
    // Numbers 1 and 2 give pair 0, 3 and 4 give pair 1, and so on. In state 2 "Откат" is number 7,
    // so its pair is 3 and the code is kCmdUndo.
    const int pair = (status - 1) / 2;
    // An unmapped number can equal a command code: in state 3 the tenth name is a "cen", and 10 is
    // also kCmdDirection. The flag set below is what keeps the run loops from carrying that out.
    if (pair < pairs) return static_cast<DragStatus>(codes[pair]);
    // The extra global names of the arc modes pass on unchanged and do nothing.
    m_bExtraKeyword = true;
    return status;
}

bool TqUtJigPoly::chordArc(const ZcGePoint3d& towards, ZcGePoint3d& end,
                           ZcGePoint3d& middle) const {
    ZcGeVector3d u = flat(towards) - flat(m_ptBase);
    if (u.isZeroLength()) return false;
    u.normalize();
    // The chord is 2r·sin(half) long and the arc's middle stands r - r·cos(half) off it. With
    // radius 10 and a central angle of 90 degrees that is a chord of 14.14 and an offset of 2.93.
    // Above 180 degrees the cosine turns negative, so the offset exceeds the radius and the long
    // arc results. The sign of the radius picks the side.
    const double r = std::fabs(m_dRadius), half = m_dCentralAngle / 2.0;
    const double s = m_dRadius >= 0.0 ? 1.0 : -1.0;
    const ZcGeVector3d p = u.perpVector();
    end = m_ptBase + u * (2.0 * r * std::sin(half));
    middle = m_ptBase + u * (r * std::sin(half)) - p * (s * (r - r * std::cos(half)));
    return !end.isEqualTo(m_ptBase);
}

// Rebuilds the preview as a single segment from the base point to the sample. Only the arc states
// add vertices; in the others the polyline stays empty. The bulge is also left in m_dBulge, which
// the run loops pass to onExit when the input ends.
bool TqUtJigPoly::update() {
    m_pPreview->reset(false, 0);
    m_pPreview->setLayer(m_idLayer);
    const ZcGePoint3d base = m_ptBase;
    ZcGePoint3d end = m_ptSample;
    bool show = false;
    double bulge = 0.0;
    ZcGeCircArc3d arc;
    switch (m_nState) {
        case 3:
        case 4:
        case 20:
        case 21:
            // Cleared first, so that a sample with no tangent arc is drawn as a straight segment.
            m_dBulge = 0.0;
            if (utGetArcByTangent(arc, m_vDirection, ZcGeLineSeg3d(flat(base), flat(end))))
                utGetBulgeFromCurve3d(arc, m_dBulge);
            bulge = m_dBulge;
            show = true;
            break;
        case 6:
            // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. It
            // serves when the second point coincides with an end or the three points make no arc.
            m_dBulge = 1.0;
            if (!m_ptAuxiliary.isEqualTo(base) && !m_ptAuxiliary.isEqualTo(end))
                m_dBulge = bulgeThrough(base, m_ptAuxiliary, end, 1.0);
            bulge = m_dBulge;
            show = true;
            break;
        case 16:
            // A sample out of reach of the radius shows no segment at all.
            if (utGetArcByRadius(arc, ZcGeLineSeg3d(flat(base), flat(end)), m_dRadius)) {
                utGetBulgeFromCurve3d(arc, m_dBulge);
                bulge = m_dBulge;
                show = true;
            }
            break;
        case 13: {
            ZcGePoint3d middle;
            if (chordArc(m_ptSample, end, middle)) {
                // The end comes from chordArc: the sample gives only the direction, and its
                // distance from the base has no effect.
                m_dBulge = bulgeThrough(base, middle, end, m_dBulge);
                bulge = m_dBulge;
                show = true;
            }
            break;
        }
        default:
            break;
    }
    if (show) {
        m_pPreview->addVertexAt(0, ZcGePoint2d(base.x, base.y), bulge);
        m_pPreview->addVertexAt(1, ZcGePoint2d(end.x, end.y), 0.0);
        m_pPreview->setElevation(base.z);
    }
    return true;
}

void TqUtJigPoly::store(const ZcGePoint3d& point) {
    m_arrPoints.append(point);
    // The first vertex is stored without a bulge, so there is one bulge fewer than points, and
    // bulge i belongs to the segment from point i to point i + 1. undo relies on this pairing.
    m_arrBulges.append(m_dBulge);
    m_ptBase = point;
}

void TqUtJigPoly::directionFromArcEnd(const ZcGePoint3d& from, const ZcGePoint3d& to,
                                      double bulge) {
    ZcGeCircArc3d arc;
    // A segment with no length in plan has no tangent, so the earlier direction is kept. The same
    // holds when no arc can be built.
    if (flat(from).isEqualTo(flat(to))) return;
    if (!utGetArcByBulge(arc, ZcGeLineSeg3d(flat(from), flat(to)), bulge)) return;
    const ZcGeVector3d t = travelDirection(arc, true);
    if (!t.isZeroLength()) m_vDirection = t;
}

// Turns the sample into a vertex: works out the bulge for the state, offers both to onPointAdded,
// and on consent stores them and updates the direction. Construction states such as 6, 13 and 16
// last for one segment and then fall back to arc mode, even when the input was invalid or refused.
void TqUtJigPoly::acceptPoint(const ZcGePoint3d& input, bool enhanced) {
    ZcGePoint3d point = input;
    // Kept because store moves m_ptBase to the new point, while the new direction still needs the
    // segment's start.
    const ZcGePoint3d old = m_ptBase;
    ZcGeCircArc3d arc;
    switch (m_nState) {
        case 1:
        case 2:
        case 8:
        case 18:
        case 19:
            if (onPointAdded(point, m_dBulge)) {
                store(point);
                // The callback may have changed the point, so the direction is taken from the
                // stored position. A repeated point would give a zero vector and leaves the
                // direction alone.
                if (!point.isEqualTo(old)) m_vDirection = (point - old).normal();
            }
            m_nState = lineMode(m_arrPoints.length());
            break;
        case 3:
        case 4:
        case 20:
        case 21:
            if (point.isEqualTo(m_ptBase)) {
                m_dBulge = 1.0;
            } else if (utGetArcByTangent(arc, m_vDirection,
                                         ZcGeLineSeg3d(flat(m_ptBase), flat(point)))) {
                utGetBulgeFromCurve3d(arc, m_dBulge);
            }
            if (onPointAdded(point, m_dBulge)) {
                store(point);
                // The next tangent arc starts along the end of this one, which makes consecutive
                // arcs join smoothly.
                directionFromArcEnd(old, point, m_dBulge);
            }
            m_nState = arcMode(m_arrPoints.length());
            break;
        case 6:
            if (point.isEqualTo(m_ptBase)) {
                tqutPrintInvalid();
            } else {
                m_dBulge = m_ptAuxiliary.isEqualTo(m_ptBase) || m_ptAuxiliary.isEqualTo(point)
                               ? 1.0
                               : bulgeThrough(m_ptBase, m_ptAuxiliary, point, 1.0);
                if (onPointAdded(point, m_dBulge)) {
                    store(point);
                    directionFromArcEnd(old, point, m_dBulge);
                }
            }
            m_nState = arcMode(m_arrPoints.length());
            break;
        case 13: {
            ZcGePoint3d end, middle;
            if (!chordArc(point, end, middle)) {
                tqutPrintInvalid();
            } else {
                m_dBulge = bulgeThrough(m_ptBase, middle, end, m_dBulge);
                // The computed end is stored here, not the sampled point, which only gave the
                // direction of the chord.
                if (onPointAdded(end, m_dBulge)) {
                    store(end);
                    directionFromArcEnd(old, end, m_dBulge);
                }
            }
            // The enhanced run offers close and undo here whatever the vertex count; the plain run
            // offers them from two vertices on.
            m_nState = enhanced ? arcMode(2) : arcMode(m_arrPoints.length());
            break;
        }
        case 16:
            if (flat(m_ptBase).distanceTo(flat(point)) > 2.0 * std::fabs(m_dRadius) ||
                !utGetArcByRadius(arc, ZcGeLineSeg3d(flat(m_ptBase), flat(point)), m_dRadius)) {
                tqutPrintInvalid();
            } else {
                utGetBulgeFromCurve3d(arc, m_dBulge);
                if (onPointAdded(point, m_dBulge)) {
                    store(point);
                    directionFromArcEnd(old, point, m_dBulge);
                }
            }
            m_nState = enhanced ? arcMode(2) : arcMode(m_arrPoints.length());
            break;
        default:
            break;
    }
}

// In the line modes the closing segment is straight. In the arc modes it is the arc that leaves
// the last vertex along the current direction and ends at the first one, or a straight segment
// when there is no such arc.
double TqUtJigPoly::closingBulge() const {
    if (!isArcMode(m_nState) || m_arrPoints.isEmpty()) return 0.0;
    ZcGeCircArc3d arc;
    double bulge = 0.0;
    const ZcGePoint3d last = m_arrPoints.last(), first = m_arrPoints.first();
    if (utGetArcByTangent(arc, m_vDirection, ZcGeLineSeg3d(flat(last), flat(first))))
        utGetBulgeFromCurve3d(arc, bulge);
    return bulge;
}

void TqUtJigPoly::undo(bool enhanced) {
    const int count = m_arrPoints.length();
    // The callback is asked only about a vertex the jig really drops.
    if (count < (enhanced ? 1 : 2) || !onPointRemoved()) return;
    if (count >= 2) {
        const double b = m_arrBulges.last();
        const ZcGePoint3d s = m_arrPoints[count - 2], e = m_arrPoints[count - 1];
        // The mode goes back to the kind of the removed segment, so the user can draw it again: a
        // nonzero bulge returns to arc mode, zero to line mode. With 3 points, undoing a straight
        // segment leaves 2 and gives state 2, or 19 with options.
        if (b != 0.0) {
            m_nState = enhanced ? arcMode(2) : arcMode(count - 1);
            m_dBulge = b;
            ZcGeCircArc3d arc;
            if (!flat(s).isEqualTo(flat(e)) &&
                utGetArcByBulge(arc, ZcGeLineSeg3d(flat(s), flat(e)), b)) {
                // The tangent at the start of the removed arc is the direction that held before it
                // was drawn.
                const ZcGeVector3d t = travelDirection(arc, false);
                if (!t.isZeroLength()) m_vDirection = t;
            }
        } else {
            m_nState = enhanced ? lineMode(2) : lineMode(count - 1);
            m_dBulge = 0.0;
            if (!s.isEqualTo(e)) m_vDirection = (e - s).normal();
        }
        m_arrPoints.removeLast();
        m_arrBulges.removeLast();
        m_ptBase = m_arrPoints.last();
    } else {
        // The only vertex goes; the first point is asked again.
        m_arrPoints.removeLast();
        // Only the enhanced run comes here. With no points left, its loop calls firstPoint again.
        m_arrBulges.setLogicalLength(0);
        m_dBulge = 0.0;
        m_nState = lineMode(2);
    }
}

// Carries out one keyword. Some only change the state for the next drag, others first ask for a
// value on the command line and leave the state alone if the user gives none. Only a close in the
// plain run returns kEnd.
TqUtJigPoly::Outcome TqUtJigPoly::command(int code, bool enhanced, bool& exitCalled) {
    ads_point pt, base;
    // The command line functions work in user coordinates, while the jig keeps world coordinates,
    // so points are converted on the way in and out.
    toAds(zcedWcsToUcs(m_ptBase), base);
    double value = 0.0;
    switch (code) {
        case kCmdArc:
            m_nState = enhanced ? arcMode(2) : arcMode(m_arrPoints.length());
            break;
        case kCmdLine:
            m_nState = enhanced ? lineMode(2) : lineMode(m_arrPoints.length());
            // In the straight states acceptPoint passes m_dBulge on as it is, so a value left by
            // an arc must be cleared here.
            m_dBulge = 0.0;
            break;
        case kCmdLength:
            m_nState = 8;
            m_dBulge = 0.0;
            break;
        case kCmdSecond:
            if (zcedGetPoint(nullptr, loadString(tqutilities::res::kJigSecondPoint), pt) ==
                RTNORM) {
                m_ptAuxiliary = zcedUcsToWcs(fromAds(pt));
                m_nState = 6;
            }
            break;
        case kCmdDirection:
            if (zcedGetAngle(base, loadString(tqutilities::res::kJigTangentDirection), &value) ==
                RTNORM) {
                ads_point ucs = {std::cos(value), std::sin(value), 0.0}, wcs;
                // The last argument converts the angle's vector as a direction, without the shift
                // of the origin.
                zcdbUcs2Wcs(ucs, wcs, true);
                ZcGeVector3d d(wcs[0], wcs[1], wcs[2]);
                if (!d.isZeroLength()) m_vDirection = d.normal();
            }
            break;
        case kCmdRadius:
            // Zero is refused at the prompt because no arc has that radius. A negative value is
            // let through and puts the arc on the other side of the chord.
            zcedInitGet(RSG_NOZERO, nullptr);
            if (zcedGetDist(nullptr, loadString(tqutilities::res::kJigRadius), &value) == RTNORM) {
                m_dRadius = value;
                m_nState = 16;
            }
            break;
        case kCmdAngle:
            if (zcedGetAngle(base, loadString(tqutilities::res::kJigCentralAngle), &value) ==
                RTNORM) {
                m_dCentralAngle = value;
                m_nState = 13;
            }
            break;
        case kCmdClose:
            // In the enhanced run closing is left to onClose, and the loop goes on until m_bFinish
            // is set.
            if (enhanced) {
                onClose();
                break;
            }
            onExit(RTNORM, true, closingBulge());
            exitCalled = true;
            return Outcome::kEnd;
        case kCmdUndo:
            undo(enhanced);
            break;
        case kCmdOptions:
            onOptions();
            break;
        default:
            break;
    }
    return Outcome::kGoOn;
}

TqUtJigPoly::Outcome TqUtJigPoly::firstPoint(bool enhanced) {
    for (;;) {
        // A preset start wins over the base point as the origin of the rubber band. With neither,
        // the point is asked without one.
        const bool preset = enhanced && m_bPresetStart;
        CString prompt;
        if (m_bOption) {
            prompt = loadString(tqutilities::res::kJigFirstPointOptions);
            zcedInitGet(0, L"оПции oPtions _ options options");
        } else {
            prompt = loadString(preset ? 113 : tqutilities::res::kJigFirstPoint);
        }
        ads_point base, result;
        bool hasBase = pointHasValue(m_ptBase);
        if (preset) {
            toAds(zcedWcsToUcs(m_ptPresetStart), base);
            hasBase = true;
        } else if (hasBase) {
            toAds(zcedWcsToUcs(m_ptBase), base);
        }
        const int rc = zcedGetPoint(hasBase ? base : nullptr, prompt, result);
        if (rc == RTKWORD) {
            ZCHAR keyword[64] = L"";
            zcedGetInput(keyword);
            if (_wcsicmp(keyword, L"options") == 0) onOptions();
            // Going back to the loop of doItEnhanced lets it see an m_bFinish that onOptions may
            // have set; the plain run simply asks again.
            if (enhanced) return Outcome::kGoOn;
            continue;
        }
        if (rc == RTNORM) {
            ZcGePoint3d point = zcedUcsToWcs(fromAds(result));
            if (onPointAdded(point, m_dBulge)) {
                // Appended directly and not through store, since no segment leads to the first
                // vertex and so it has no bulge.
                m_arrPoints.append(point);
                m_ptBase = point;
                m_dBulge = 0.0;
                m_nState = enhanced ? lineMode(2) : lineMode(1);
                return Outcome::kGoOn;
            }
            if (enhanced) {
                // A refused first point is not asked again.
                m_nState = lineMode(2);
                return Outcome::kGoOn;
            }
            continue;
        }
        // Any other result ends the input before a vertex exists. onExit gets the host's code, and
        // the caller must not call it again.
        if (enhanced) m_bFinish = 1;
        onExit(rc, false, 0.0);
        return Outcome::kEnd;
    }
}

// Runs until close, cancel or Enter. Each of these ends reports once through onExit, with RTNORM,
// RTCAN or RTNONE.
void TqUtJigPoly::doIt() {
    CAfxResourceScope resources(tqutilities::res::moduleHandle());
    m_nState = m_bOption ? 17 : 0;
    if (firstPoint(false) == Outcome::kEnd) return;
    for (;;) {
        setDispPrompt(statePrompt());
        DragStatus status = drag();
        if (m_nState == 13 && status == kNull) {
            // Enter accepts the direction shown in the prompt. One unit along it is enough,
            // because chordArc uses only the direction of the sample.
            m_ptSample = m_ptBase + m_vDirection;
            status = kNormal;
        }
        if (status == kNormal) {
            acceptPoint(m_ptSample, false);
        } else if (status >= kKW1) {
            if (m_bExtraKeyword) continue;
            bool exitCalled = false;
            if (command(status, false, exitCalled) == Outcome::kEnd) return;
        } else if (status == kCancel) {
            onExit(RTCAN, false, m_dBulge);
            return;
        } else if (status == kNull) {
            onExit(RTNONE, false, m_dBulge);
            return;
        }
    }
}

// Unlike doIt, this loop ends through m_bFinish, which a derived class can set from its callbacks.
// The arrays are not cleared, so a jig that already holds points skips the first prompt and
// continues from them.
void TqUtJigPoly::doItEnhanced() {
    CAfxResourceScope resources(tqutilities::res::moduleHandle());
    m_dBulge = 0.0;
    m_bFinish = 0;
    m_nState = m_bOption ? 18 : 1;
    while (!m_bFinish) {
        bool exitCalled = false;
        if (m_arrPoints.isEmpty()) {
            if (firstPoint(true) == Outcome::kEnd) return;
        } else {
            setDispPrompt(statePrompt());
            DragStatus status = drag();
            if (m_nState == 13 && status == kNull) {
                m_ptSample = m_ptBase + m_vDirection;
                status = kNormal;
            }
            if (status == kNormal) {
                acceptPoint(m_ptSample, true);
            } else if (status >= kKW1) {
                if (!m_bExtraKeyword) command(status, true, exitCalled);
            } else if (status == kCancel || status == kNull) {
                m_bFinish = 1;
                onExit(status == kCancel ? static_cast<int>(RTCAN) : static_cast<int>(RTNONE),
                       false, m_dBulge);
                exitCalled = true;
            }
        }
        // Covers a finish requested by a callback, which has not reported yet. exitCalled keeps
        // cancel and Enter from reporting twice.
        if (m_bFinish && !exitCalled) onExit(RTNORM, false, m_dBulge);
    }
}

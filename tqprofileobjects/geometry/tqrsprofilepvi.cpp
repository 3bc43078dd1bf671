/*
 * Stores, edits and queries one vertical intersection point, a node in a doubly linked chain whose
 * neighbours determine its grades. Recalculating setters copy the record, write the new value, let
 * the owner profile refit, and assign the copy back if that fails. Setters, assignment, relinking
 * and change of owner also make the owner profile drop its station index, so a new mutating path
 * must do the same. Station queries try the fitted curve first, then the straight line to the next
 * curve. The objects live in one shared, mutex-guarded pool of fixed-size places.
 */
#include "tqprofileobjects/tqrsprofilepvi.h"

#include <cmath>
#include <mutex>
#include <new>
#include <vector>

#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbslibrarypool.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"

// One instance serves all PVIs, so it describes the name being formatted at the moment and not any
// particular record.
TqRsProfilePVI::LayoutData TqRsProfilePVI::layout_data;

namespace {

// The elevation and grade of a parabola at a station when it lies on the
// curve (0 <= t <= L, or L <= t <= 0).
bool pviParabolaAt(const TqGeParabola& curve, double station, double& elevation, double& grade,
                   double* radius) {
    const double length = curve.lengthProj();
    const double t = station - curve.basePoint().x;
    const double sign = length >= 0.0 ? 1.0 : -1.0;
    // The zero-length test matters at t = 0, which passes both range tests and would otherwise
    // reach the divisions by length below.
    if (sign * t < 0.0 || std::fabs(t) > std::fabs(length) || length == 0.0) return false;
    const double g1 = curve.gradeIn();
    const double g2 = curve.gradeOut();
    // The grade varies linearly with t and the elevation is its integral. With g1 = 0.02, g2 =
    // -0.03, length 100 and base elevation 10, t = 50 gives grade -0.005 and elevation 10 + 1 -
    // 0.625 = 10.375.
    grade = g1 + (g2 - g1) * t / length;
    elevation = curve.basePoint().y + g1 * t + (g2 - g1) * t * t / (2.0 * length);
    if (radius) *radius = curve.radiusAtParam(t);
    return true;
}

}  // namespace

namespace {

// Free PVI places, threaded through the places themselves; blocks of
// places are taken from the heap as needed and kept.
struct PviPool {
    // A place holds either the free-list link or a PVI's bytes, never both: writing next
    // overwrites whatever object was there, so a place may be linked only after its PVI is
    // destroyed.
    union Place {
        Place* next;
        alignas(TqRsProfilePVI) unsigned char bytes[sizeof(TqRsProfilePVI)];
    };
    static constexpr std::size_t kBlockPlaces = 256;

    std::mutex lock;
    Place* free = nullptr;
    std::vector<Place*> blocks;
    // Places now held by PVIs; the blocks may be freed only when this is back to zero.
    std::size_t taken = 0;

    void* take() {
        std::lock_guard<std::mutex> hold(lock);
        if (!free) {
            // The slot first, so that the block is listed once it is had (a
            // slot left empty by a failure is deleted as null).
            blocks.push_back(nullptr);
            // If this throws, free is still null and taken unchanged, so the pool stays usable and
            // a later call tries again.
            auto* block = static_cast<Place*>(::operator new(sizeof(Place) * kBlockPlaces));
            blocks.back() = block;
            // Threaded from the last place to the first, so that block[0] heads the list and a new
            // block is handed out in ascending address order.
            for (std::size_t i = kBlockPlaces; i-- > 0;) {
                block[i].next = free;
                free = &block[i];
            }
        }
        Place* place = free;
        free = place->next;
        ++taken;
        return place;
    }
    // The place goes to the head of the list, so the next take returns the one given back last.
    // Blocks are not freed here, even when all their places are free.
    void give(void* block) {
        std::lock_guard<std::mutex> hold(lock);
        auto* place = static_cast<Place*>(block);
        place->next = free;
        free = place;
        --taken;
    }
    // Hands the blocks back when no PVI is left, as the library is unloaded.
    void releaseIfUnused() {
        // With even one place taken nothing is freed, since that PVI lies inside one of the
        // blocks.
        std::lock_guard<std::mutex> hold(lock);
        if (taken > 0) return;
        for (Place* block : blocks) ::operator delete(block);
        // Swapping with an empty vector also releases the list's own storage, which clear() would
        // keep.
        std::vector<Place*>().swap(blocks);
        // The free list ran through the blocks just deleted; with a null head, a later take starts
        // again with a new block.
        free = nullptr;
    }
};

// It outlives every PVI.
TqBsLibraryPool<PviPool> g_pviPool;

PviPool& pviPool() {
    return g_pviPool.get();
}

}  // namespace

// A derived class of another size does not fit a place and goes to the global heap. The delete
// below makes the same choice from the same size, so the two tests must stay alike; the virtual
// destructor makes the size passed there that of the actual object.
void* TqRsProfilePVI::operator new(std::size_t size) {
    if (size != sizeof(TqRsProfilePVI)) return ::operator new(size);
    return pviPool().take();
}

void TqRsProfilePVI::operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size != sizeof(TqRsProfilePVI)) {
        ::operator delete(block);
        return;
    }
    pviPool().give(block);
}

// The defining values keep their member initialisers: no curve, visible, no neighbours. Only the
// geometry is emptied explicitly.
TqRsProfilePVI::TqRsProfilePVI(double station, double elevation)
    : m_station(station), m_elevation(elevation) {
    resetCurve();
}

// The links are left at their null initialisers, because the assignment this relies on does not
// touch them.
TqRsProfilePVI::TqRsProfilePVI(const TqRsProfilePVI& other) : TqRsObject(other) {
    *this = other;
}

// The links are left out on purpose. The setters undo a failed edit by assigning back a copy,
// whose links are null; copying them would cut this record out of the chain. A new field must be
// added here, or both copies and undo will lose it.
TqRsProfilePVI& TqRsProfilePVI::operator=(const TqRsProfilePVI& other) {
    if (this == &other) return *this;
    dropOwnerIndex();
    TqRsObject::operator=(other);
    // The index is dropped before and after the base assignment, so that the owner is told
    // whichever one the record had before and has now.
    dropOwnerIndex();
    m_number = other.m_number;
    m_station = other.m_station;
    m_elevation = other.m_elevation;
    m_curveType = other.m_curveType;
    m_curveCondition = other.m_curveCondition;
    m_visibility = other.m_visibility;
    m_coordinatePlan = other.m_coordinatePlan;
    m_useInReport = other.m_useInReport;
    m_lengthProjection = other.m_lengthProjection;
    m_asymmetricLength1 = other.m_asymmetricLength1;
    m_asymmetricLength2 = other.m_asymmetricLength2;
    m_asymmetricMidShift = other.m_asymmetricMidShift;
    m_radius = other.m_radius;
    m_throughPoint = other.m_throughPoint;
    m_curveCircular = other.m_curveCircular;
    m_curveParabolic = other.m_curveParabolic;
    m_curveAsymmetric1 = other.m_curveAsymmetric1;
    m_curveAsymmetric2 = other.m_curveAsymmetric2;
    m_description = other.m_description;
    // The filed samples travel with the curves, so a copy or a restored record can still write its
    // parabolas back as they were read.
    for (int i = 0; i < 3; ++i) m_filedParabolas[i] = other.m_filedParabolas[i];
    return *this;
}

TqRsProfilePVI::~TqRsProfilePVI() = default;

// ---- Plain accessors

std::uint32_t TqRsProfilePVI::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsProfilePVI::setNumber(std::uint32_t number) {
    assertWriteEnabled();
    m_number = number;
}

double TqRsProfilePVI::station() const {
    assertReadEnabled();
    return m_station;
}

double TqRsProfilePVI::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

ZcGePoint2d TqRsProfilePVI::position() const {
    assertReadEnabled();
    return ZcGePoint2d(m_station, m_elevation);
}

bool TqRsProfilePVI::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsProfilePVI::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

bool TqRsProfilePVI::useInReport() const {
    assertReadEnabled();
    return m_useInReport;
}

void TqRsProfilePVI::setUseInReport(bool use) {
    assertWriteEnabled();
    m_useInReport = use;
}

ZcGePoint2d TqRsProfilePVI::coordinatePlan() const {
    assertReadEnabled();
    return m_coordinatePlan;
}

void TqRsProfilePVI::setCoordinatePlan(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_coordinatePlan = point;
}

TqRsProfilePVI::CurveType TqRsProfilePVI::curveType() const {
    assertReadEnabled();
    return m_curveType;
}

TqRsProfilePVI::CurveCondition TqRsProfilePVI::curveCondition() const {
    assertReadEnabled();
    return m_curveCondition;
}

void TqRsProfilePVI::setCurveCondition(CurveCondition condition) {
    assertWriteEnabled();
    m_curveCondition = condition;
}

CString TqRsProfilePVI::descriptionFormatString() const {
    assertReadEnabled();
    return m_description;
}

void TqRsProfilePVI::setDescriptionFormatString(const CString& format) {
    assertWriteEnabled();
    m_description = format;
}

// A record without an owner, or with an owner that is not a profile, has no index to drop and
// passes through silently.
void TqRsProfilePVI::dropOwnerIndex() const {
    // Called on every change of the record: the language's own cast, which
    // does not look the class up by its name as ownerProfile does.
    if (const auto* profile = dynamic_cast<const TqDbProfile*>(ownerDbObject()))
        profile->dropReachIndex();
}

// Hooking the write check means a setter that begins with it need not drop the index itself.
void TqRsProfilePVI::assertWriteEnabled(bool autoUndo, bool recordModified) {
    TqRsObject::assertWriteEnabled(autoUndo, recordModified);
    dropOwnerIndex();
}

// The first call reaches the profile being left, the second the profile being joined; both lose or
// gain a PVI.
void TqRsProfilePVI::setOwnerDbObject(ZcDbObject* owner) {
    dropOwnerIndex();
    TqRsObject::setOwnerDbObject(owner);
    dropOwnerIndex();
}

TqDbProfile* TqRsProfilePVI::ownerProfile() const {
    return TqDbProfile::cast(ownerDbObject());
}

void TqRsProfilePVI::setOwnerProfile(TqDbProfile* profile) {
    setOwnerDbObject(profile);
}

TqRsProfilePVI* TqRsProfilePVI::prevPVI() const {
    return m_prevPVI;
}

TqRsProfilePVI* TqRsProfilePVI::nextPVI() const {
    return m_nextPVI;
}

// Sets one direction only: the caller must set the neighbour's opposite link as well. The index is
// dropped explicitly because this does not go through assertWriteEnabled.
void TqRsProfilePVI::setPrevPVI(TqRsProfilePVI* pvi) {
    dropOwnerIndex();
    m_prevPVI = pvi;
}

void TqRsProfilePVI::setNextPVI(TqRsProfilePVI* pvi) {
    dropOwnerIndex();
    m_nextPVI = pvi;
}

// Counted by walking back to the first PVI, which has index 0, so the cost grows with the
// position; calling it for each PVI in a loop is quadratic.
int TqRsProfilePVI::index() const {
    int count = 0;
    for (const TqRsProfilePVI* p = m_prevPVI; p; p = p->m_prevPVI) ++count;
    return count;
}

void TqRsProfilePVI::getData(int& visibility, int& useInReport, double& station, double& elevation,
                             int& curveType, int& curveCondition, double& lengthProjection,
                             double& asymmetricLength1, double& asymmetricLength2, double& radius,
                             ZcGePoint2d& throughPoint, double& midShift,
                             ZcGePoint2d& coordinatePlan, ZcGeCircArc2d& circular,
                             TqGeParabola& parabolic, TqGeParabola& asymmetric1,
                             TqGeParabola& asymmetric2) const {
    assertReadEnabled();
    visibility = m_visibility ? 1 : 0;
    useInReport = m_useInReport ? 1 : 0;
    station = m_station;
    elevation = m_elevation;
    curveType = m_curveType;
    curveCondition = m_curveCondition;
    lengthProjection = m_lengthProjection;
    asymmetricLength1 = m_asymmetricLength1;
    asymmetricLength2 = m_asymmetricLength2;
    radius = m_radius;
    throughPoint = m_throughPoint;
    midShift = m_asymmetricMidShift;
    coordinatePlan = m_coordinatePlan;
    circular = m_curveCircular;
    parabolic = m_curveParabolic;
    asymmetric1 = m_curveAsymmetric1;
    asymmetric2 = m_curveAsymmetric2;
}

bool TqRsProfilePVI::setData(int visibility, int useInReport, double station, double elevation,
                             int curveType, int curveCondition, double lengthProjection,
                             double asymmetricLength1, double asymmetricLength2, double radius,
                             const ZcGePoint2d& throughPoint, double midShift,
                             const ZcGePoint2d& coordinatePlan, const ZcGeCircArc2d& circular,
                             const TqGeParabola& parabolic, const TqGeParabola& asymmetric1,
                             const TqGeParabola& asymmetric2) {
    assertWriteEnabled();
    // fieldsFinite examines the members themselves, so the values are written first and the copy
    // put back if the test fails. The number, description and filed samples are not among the
    // values set here.
    const TqRsProfilePVI saved(*this);
    m_visibility = visibility != 0;
    m_useInReport = useInReport != 0;
    m_station = station;
    m_elevation = elevation;
    m_curveType = static_cast<CurveType>(curveType);
    m_curveCondition = static_cast<CurveCondition>(curveCondition);
    m_lengthProjection = lengthProjection;
    m_asymmetricLength1 = asymmetricLength1;
    m_asymmetricLength2 = asymmetricLength2;
    m_radius = radius;
    m_throughPoint = throughPoint;
    m_asymmetricMidShift = midShift;
    m_coordinatePlan = coordinatePlan;
    m_curveCircular = circular;
    m_curveParabolic = parabolic;
    m_curveAsymmetric1 = asymmetric1;
    m_curveAsymmetric2 = asymmetric2;
    if (fieldsFinite()) return true;
    *this = saved;
    return false;
}

// ---- Setters that recalculate

bool TqRsProfilePVI::applyRecalculating(const TqRsProfilePVI& saved) {
    // A record without a profile has nothing to refit, so its edit stands. On failure the old
    // values must be back before the second calculate, which then refits the neighbouring curves
    // to them as well.
    TqDbProfile* profile = ownerProfile();
    if (!profile || profile->calculate()) return true;
    *this = saved;
    profile->calculate();
    return false;
}

bool TqRsProfilePVI::setStation(double station, bool recalculate) {
    assertWriteEnabled();
    // Tested separately because a PVI without neighbours meets no comparison below that could
    // refuse an infinity or NaN.
    if (!std::isfinite(station)) return false;
    // Equal stations are refused too, since the grades divide by the difference. Between
    // neighbours at 100 and 200, station 150 is accepted and 100 is not.
    if (m_prevPVI && !(m_prevPVI->m_station < station)) return false;
    if (m_nextPVI && !(station < m_nextPVI->m_station)) return false;
    const TqRsProfilePVI saved(*this);
    m_station = station;
    // With recalculate false the value is kept without any fitting test, and the curves stay as
    // they were until the caller recalculates.
    return !recalculate || applyRecalculating(saved);
}

bool TqRsProfilePVI::setElevation(double elevation, bool recalculate) {
    assertWriteEnabled();
    if (!std::isfinite(elevation)) return false;
    const TqRsProfilePVI saved(*this);
    m_elevation = elevation;
    return !recalculate || applyRecalculating(saved);
}

// Moves both coordinates with one refit. Setting station and elevation in turn would fit an
// intermediate position, which might fail although the final one fits.
bool TqRsProfilePVI::setPosition(const ZcGePoint2d& position, bool recalculate) {
    assertWriteEnabled();
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    const TqRsProfilePVI saved(*this);
    m_station = position.x;
    m_elevation = position.y;
    return !recalculate || applyRecalculating(saved);
}

bool TqRsProfilePVI::setGradeIn(double grade, bool recalculate) {
    assertWriteEnabled();
    if (!m_prevPVI) return false;
    // The station and the previous PVI stay put and only this elevation moves, which changes the
    // grade out as well. From a previous PVI at (100, 10), grade 0.02 at station 150 gives
    // elevation 11. Testing the result also catches a grade that is not finite.
    const double elevation = m_prevPVI->m_elevation + (m_station - m_prevPVI->m_station) * grade;
    if (!std::isfinite(elevation)) return false;
    const TqRsProfilePVI saved(*this);
    m_elevation = elevation;
    return !recalculate || applyRecalculating(saved);
}

bool TqRsProfilePVI::setGradeOut(double grade, bool recalculate) {
    assertWriteEnabled();
    if (!m_nextPVI) return false;
    // Worked backwards from the next PVI: with it at (200, 12), grade 0.02 at station 150 gives 12
    // - 50 * 0.02 = 11. The grade in changes too.
    const double elevation = m_nextPVI->m_elevation - (m_nextPVI->m_station - m_station) * grade;
    if (!std::isfinite(elevation)) return false;
    const TqRsProfilePVI saved(*this);
    m_elevation = elevation;
    return !recalculate || applyRecalculating(saved);
}

// ---- Grades and tangents

namespace {

// The rounding follows the application's current working database, not the drawing that holds the
// profile; with rounded 0 no database is consulted.
double pviGradeElevation(double elevation, int rounded) {
    return rounded ? tqstRoundProfileGradeElevation(
                         elevation, zcdbHostApplicationServices()->workingDatabase())
                   : elevation;
}

}  // namespace

// Each elevation is rounded before the subtraction; the stations and the quotient are not. If
// elevations round to 0.01, 10.004 and 11.006 over a run of 50 give 1.01 / 50 = 0.0202 instead of
// 0.02004. The division relies on strictly increasing stations.
double TqRsProfilePVI::gradeIn(int rounded) const {
    assertReadEnabled();
    if (!m_prevPVI) return 0.0;
    return (pviGradeElevation(m_elevation, rounded) -
            pviGradeElevation(m_prevPVI->m_elevation, rounded)) /
           (m_station - m_prevPVI->m_station);
}

double TqRsProfilePVI::gradeOut(int rounded) const {
    assertReadEnabled();
    if (!m_nextPVI) return 0.0;
    return (pviGradeElevation(m_nextPVI->m_elevation, rounded) -
            pviGradeElevation(m_elevation, rounded)) /
           (m_nextPVI->m_station - m_station);
}

// Negative over a crest: 0.02 in and -0.03 out give -0.05. At either end of the profile the
// missing grade counts as 0.
double TqRsProfilePVI::gradeChange(int rounded) const {
    return gradeOut(rounded) - gradeIn(rounded);
}

// With atPVIs false the result depends on the fitted geometry of both this PVI and the previous
// one, so it is current only after both are calculated.
ZcGeLineSeg2d TqRsProfilePVI::tangentBefore(bool atPVIs) const {
    assertReadEnabled();
    const ZcGePoint2d here = position();
    if (!m_prevPVI) return ZcGeLineSeg2d(here, here);
    return ZcGeLineSeg2d(atPVIs ? m_prevPVI->position() : m_prevPVI->curveEndPoint(),
                         atPVIs ? here : curveStartPoint());
}

ZcGeLineSeg2d TqRsProfilePVI::tangentAfter(bool atPVIs) const {
    assertReadEnabled();
    const ZcGePoint2d here = position();
    if (!m_nextPVI) return ZcGeLineSeg2d(here, here);
    return ZcGeLineSeg2d(atPVIs ? here : curveEndPoint(),
                         atPVIs ? m_nextPVI->position() : m_nextPVI->curveStartPoint());
}

namespace {

// The stations are kept, so the segment's length is the horizontal run: (20, 10) to (50, 12)
// becomes (20, 12) to (50, 12), 30 long.
ZcGeLineSeg2d pviLevelled(const ZcGeLineSeg2d& segment) {
    const double top = std::max(segment.startPoint().y, segment.endPoint().y);
    return ZcGeLineSeg2d(ZcGePoint2d(segment.startPoint().x, top),
                         ZcGePoint2d(segment.endPoint().x, top));
}

}  // namespace

ZcGeLineSeg2d TqRsProfilePVI::tangentBeforeDimension(bool atPVIs) const {
    // Tested here because tangentBefore would answer a zero-length segment at the PVI, which
    // levelling would pass on instead of the default segment.
    if (!m_prevPVI) return ZcGeLineSeg2d();
    return pviLevelled(tangentBefore(atPVIs));
}

ZcGeLineSeg2d TqRsProfilePVI::tangentAfterDimension(bool atPVIs) const {
    if (!m_nextPVI) return ZcGeLineSeg2d();
    return pviLevelled(tangentAfter(atPVIs));
}

ZcGeLineSeg2d TqRsProfilePVI::tangent() const {
    return ZcGeLineSeg2d(curveStartPoint(), curveEndPoint());
}

// True when this curve uses up the whole tangent back to a curveless previous PVI and the grade
// changes there, so the curve starts right at a sharp break. For example, 0.01 arriving at that
// PVI and 0.03 leaving it is a break.
bool TqRsProfilePVI::isGradeInBreak() const {
    assertReadEnabled();
    if (m_curveType == kCurveNone || !m_prevPVI || m_prevPVI->m_curveType != kCurveNone)
        return false;
    if (!isEqual(tangentBefore(false).length(), 0.0, ZcGeContext::gTol)) return false;
    return !isEqual(m_prevPVI->gradeIn(0), gradeIn(0), ZcGeContext::gTol);
}

// The mirror case: the curve ends exactly at a curveless next PVI whose own outgoing grade differs
// from the one leading to it.
bool TqRsProfilePVI::isGradeOutBreak() const {
    assertReadEnabled();
    if (m_curveType == kCurveNone || !m_nextPVI || m_nextPVI->m_curveType != kCurveNone)
        return false;
    if (!isEqual(tangentAfter(false).length(), 0.0, ZcGeContext::gTol)) return false;
    return !isEqual(m_nextPVI->gradeOut(0), gradeOut(0), ZcGeContext::gTol);
}

// ---- Profile services

bool TqRsProfilePVI::getDataAt(double station, double& elevation, double& grade,
                               double* radius) const {
    // The outputs mean something only when true is answered: radius, and on some paths grade, may
    // already have been written before a refusal.
    assertReadEnabled();
    const double tol = ZcGeContext::gTol.equalPoint();
    const double start = curveStartPoint().x;
    if (station < start - tol) return false;
    const ZcGeLineSeg2d after = tangentAfter(false);
    const double end = after.endPoint().x;
    if (station > end + tol) return false;
    double s = station;
    // A station within the tolerance outside the reach is pulled onto its limit, because the
    // curve's own range test has no tolerance and would refuse it.
    if (s < start) s = start;
    if (s > end) s = end;
    // Preset to the tangent's no-value number; a curve that answers overwrites it.
    if (radius) *radius = -1e20;
    // The curve's end station belongs to the curve, so the curve's grade and radius are answered
    // there, not the tangent's.
    if (s <= curveEndPoint().x) {
        switch (m_curveType) {
            case kCurveCircular: {
                TqDbProfileEntityCurveCircular element(m_curveCircular);
                ZcGePoint2d point;
                if (element.gradeByStation(s, grade) &&
                    element.pointByStation(s, point) == Zcad::eOk) {
                    elevation = point.y;
                    if (radius) *radius = m_curveCircular.radius();
                    return true;
                }
                break;
            }
            case kCurveParabolic:
                if (pviParabolaAt(m_curveParabolic, s, elevation, grade, radius)) return true;
                break;
            case kCurveAsymmetric:
                // Where both halves cover the station, the first one answers.
                if (pviParabolaAt(m_curveAsymmetric1, s, elevation, grade, radius) ||
                    pviParabolaAt(m_curveAsymmetric2, s, elevation, grade, radius))
                    return true;
                break;
            default:
                break;
        }
    }
    // The following tangent: a zero-length one (the last PVI) answers nothing.
    const ZcGePoint2d a = after.startPoint();
    const ZcGePoint2d b = after.endPoint();
    const double run = b.x - a.x;
    // This also stops a station inside a curve that gave no answer above: it lies before the
    // tangent's start, so the line is not extended back under the curve.
    if (std::fabs(run) <= tol || s < std::min(a.x, b.x) - tol || s > std::max(a.x, b.x) + tol)
        return false;
    // Linear interpolation: from (120, 10.4) to (200, 12), station 160 gives 10.4 + 1.6 * 40 / 80
    // = 11.2.
    elevation = a.y + (b.y - a.y) * (s - a.x) / run;
    grade = tqgeElevationToGrade(run, b.y, a.y);
    return true;
}

bool TqRsProfilePVI::isValid(int checkNext) const {
    assertReadEnabled();
    const double tol = ZcGeContext::gTol.equalPoint();
    if (m_curveType != kCurveNone) {
        // A curve needs a grade line on both sides, so the first and last PVIs cannot carry one.
        if (!m_prevPVI || !m_nextPVI) return false;
        // Although const, this refits the stored geometry of the record. It must come first, since
        // the curve ends compared below are read from that geometry.
        if (!const_cast<TqRsProfilePVI*>(this)->calculate()) return false;
        const double d = curveStartPoint().x - m_prevPVI->curveEndPoint().x;
        // Curves may touch but not overlap: a previous curve ending at 130 with this one starting
        // at 128 gives -2 and fails, while a shortfall within the tolerance passes.
        if (d < 0.0 && std::fabs(d) > tol) return false;
        if (checkNext) {
            // The next curve is compared as it stands; only this PVI's curve has been refitted.
            const double next = m_nextPVI->curveStartPoint().x - curveEndPoint().x;
            if (next < 0.0 && std::fabs(next) > tol) return false;
        }
    }
    // The order test applies to curveless PVIs too and, unlike the curve test, allows no
    // tolerance: equal stations fail.
    if (m_prevPVI && !(m_prevPVI->m_station < m_station)) return false;
    if (m_nextPVI && !(m_station < m_nextPVI->m_station)) return false;
    return true;
}

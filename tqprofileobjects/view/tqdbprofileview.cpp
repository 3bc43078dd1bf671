/*
 * Holds a rectangle of stations and elevations placed in the drawing, with the ids of the
 * alignment, profiles and elements it shows. Conversions between the two spaces rest on
 * plainToAcad and plainToStEl, which use the position, the scales and the start of the range, with
 * the direction taken from the style. With faults on, getFaultViews cuts the view into temporary
 * copies, one per stretch, and the stretch that covers a point converts it. The dynamic updates
 * recompute the range from the linked objects and mark the profiles when it changes.
 */
#include "tqprofileobjects/tqdbprofileview.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsopenlink.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileView, L"TqDbBaseView", 0, L"TQDBPROFILEVIEW",
                     {TqPf::kModuleName, L"Окно профиля", TqPf::kFillerTabs})

namespace {

// Stands for "no value": the answer of faultAt and wipeoutAt outside their lists, both coordinates
// of the first entry faultNew puts into an empty m_faults, and an elevation range that nothing has
// filled yet.
constexpr double kPvNoValue = -1e20;

// Read from the library's global tolerance at each call, so a change of gTol takes effect at once.
double pvTolerance() {
    return ZcGeContext::gTol.equalPoint();
}

bool pvEqual(double a, double b) {
    return std::fabs(a - b) <= pvTolerance();
}

// Zero is refused because plainToStEl and transToViewForGeology divide by the scales; infinity and
// NaN would spoil the converted points. A negative scale passes.
bool pvScaleUsable(double scale) {
    return std::isfinite(scale) && scale != 0.0;
}

// The array holds void pointers. The cast gives delete the real type, without which the view's
// destructor would not run.
TqDbProfileView* pvFaultView(const ZcDbVoidPtrArray& views, int index) {
    return static_cast<TqDbProfileView*>(views[index]);
}

}  // namespace

TqDbProfileView::TqDbProfileView()
    : m_bandSet(new TqDbProfileViewBandSet()), m_labelSet(new TqRsProfileViewLabelSet(this)) {
    m_bandSet->setOwnerDbObject(this);
}

// Goes through the default constructor first, because copyViewFields assigns into the band set and
// the label set and needs both to exist.
TqDbProfileView::TqDbProfileView(const TqDbProfileView& other) : TqDbProfileView() {
    *this = other;
}

TqDbProfileView& TqDbProfileView::operator=(const TqDbProfileView& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other);
    TqDbBaseView::operator=(other);
    copyViewFields(other);
    return *this;
}

// The band set and the label set are copied by content, so each view keeps and deletes its own
// pair, and both are then tied to this view again. The recorded lines and the grip records are not
// copied. The ids are copied as they are: the new view refers to the same profiles, elements and
// labels. A field added to the class has to be added here too, or the copies made by getFaultViews
// will lack it.
void TqDbProfileView::copyViewFields(const TqDbProfileView& other) {
    m_alignmentId = other.m_alignmentId;
    m_position = other.m_position;
    m_startStation = other.m_startStation;
    m_startElevation = other.m_startElevation;
    m_endStation = other.m_endStation;
    m_endElevation = other.m_endElevation;
    m_stationDynamic = other.m_stationDynamic;
    m_elevationDynamic = other.m_elevationDynamic;
    m_scaleHorizontal = other.m_scaleHorizontal;
    m_scaleVertical = other.m_scaleVertical;
    m_scaleGround = other.m_scaleGround;
    m_showTooltip = other.m_showTooltip;
    m_clipLabels = other.m_clipLabels;
    m_autoUpdate = other.m_autoUpdate;
    m_clipProfile = other.m_clipProfile;
    m_useFaults = other.m_useFaults;
    m_faults = other.m_faults;
    m_faultStyleIds = other.m_faultStyleIds;
    m_useWipeoutInView = other.m_useWipeoutInView;
    m_useWipeoutInBand = other.m_useWipeoutInBand;
    m_wipeouts = other.m_wipeouts;
    m_reservedObjectId = other.m_reservedObjectId;
    m_profileIds = other.m_profileIds;
    m_entityIds = other.m_entityIds;
    m_showTooltipCurveDistance = other.m_showTooltipCurveDistance;
    *m_bandSet = *other.m_bandSet;
    m_bandSet->setOwnerDbObject(this);
    *m_labelSet = *other.m_labelSet;
    m_labelSet->setOwnerDbObject(this);
    m_showGeology = other.m_showGeology;
    m_overloadStyle = other.m_overloadStyle;
    m_sectionStyleId = other.m_sectionStyleId;
    m_groundOffset = other.m_groundOffset;
}

TqDbProfileView::~TqDbProfileView() {
    delete m_bandSet;
    delete m_labelSet;
    deleteGripRecords(m_gripRecords);
    deleteGripRecords(m_subentGripRecords);
}

CString TqDbProfileView::objectTypeName() const {
    return CString(L"Окно профиля");
}

Zcad::ErrorStatus TqDbProfileView::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {03E9FC06-56BF-46CD-AA7C-72C3B84DBD21}
    *classId = CLSID{0x03E9FC06, 0x56BF, 0x46CD, {0xAA, 0x7C, 0x72, 0xC3, 0xB8, 0x4D, 0xBD, 0x21}};
    return Zcad::eOk;
}

bool TqDbProfileView::isPlanar() const {
    return true;
}

// ---- The alignment

ZcDbObjectId TqDbProfileView::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbProfileView::setAlignmentId(const ZcDbObjectId& id) {
    m_alignmentId = id;
}

TqDbAlignment* TqDbProfileView::alignment() const {
    assertReadEnabled();
    // A view not yet tied to an alignment has none to give: no fault.
    if (m_alignmentId.isNull()) return nullptr;
    // An erased alignment is reachable from drawing (its views stay): no
    // more than a missing one, which callers skip.
    return tqbsOpenLink<TqDbAlignment>(
        m_alignmentId, ZcDb::kForRead,
        [](Zcad::ErrorStatus es) {
            zcrx_abort(L"!%s@%d: %s", L"tqprofileobjects\\tqdbprofileview", __LINE__,
                       zcadErrorStatusText(es));
        },
        TqBsErasedLink::kNone);
}

// ---- Ranges

double TqDbProfileView::startStation() const {
    assertReadEnabled();
    return m_startStation;
}

// Refuses a start beyond the current end, so the order of calls matters when the whole range
// moves. From 0..100 to 200..300, setting the start to 200 first fails, while setting the end to
// 300 and then the start to 200 works. setStationElevation sets all four values at once without
// this check.
bool TqDbProfileView::setStartStation(double station) {
    assertWriteEnabled();
    if (station > m_endStation) return false;
    m_startStation = station;
    return true;
}

double TqDbProfileView::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

bool TqDbProfileView::setEndStation(double station) {
    assertWriteEnabled();
    if (station < m_startStation) return false;
    m_endStation = station;
    return true;
}

double TqDbProfileView::startElevation() const {
    assertReadEnabled();
    return m_startElevation;
}

bool TqDbProfileView::setStartElevation(double elevation) {
    assertWriteEnabled();
    if (elevation > m_endElevation) return false;
    m_startElevation = elevation;
    return true;
}

double TqDbProfileView::endElevation() const {
    assertReadEnabled();
    return m_endElevation;
}

bool TqDbProfileView::setEndElevation(double elevation) {
    assertWriteEnabled();
    if (elevation < m_startElevation) return false;
    m_endElevation = elevation;
    return true;
}

// Stores the four values as given and always answers true; the caller must pass each start no
// greater than its end.
bool TqDbProfileView::setStationElevation(double startStation, double startElevation,
                                          double endStation, double endElevation) {
    assertWriteEnabled();
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
    return true;
}

// Left and right are sides of the drawing: in a reversed view the end station is on the left. The
// style is opened on each call to find the direction.
double TqDbProfileView::leftStation() const {
    return isGraphReversed() ? endStation() : startStation();
}

double TqDbProfileView::rightStation() const {
    return isGraphReversed() ? startStation() : endStation();
}

bool TqDbProfileView::isStationDynamic() const {
    assertReadEnabled();
    return m_stationDynamic;
}

void TqDbProfileView::setStationDynamic(bool dynamic) {
    assertWriteEnabled();
    m_stationDynamic = dynamic;
}

bool TqDbProfileView::isElevationDynamic() const {
    assertReadEnabled();
    return m_elevationDynamic;
}

void TqDbProfileView::setElevationDynamic(bool dynamic) {
    assertWriteEnabled();
    m_elevationDynamic = dynamic;
}

// Opens each profile for write, so no profile of the list may still be open when this is called. A
// profile that does not open is passed over without notice.
void TqDbProfileView::markProfilesModified() const {
    for (int i = 0; i < m_profileIds.length(); ++i) {
        if (m_profileIds[i].isNull()) continue;
        TqDbProfile* profile = nullptr;
        if (zcdbOpenObject(profile, m_profileIds[i], ZcDb::kForWrite) != Zcad::eOk) continue;
        profile->recordGraphicsModified(true);
        profile->close();
    }
}

// Sets the station range from the alignment's plan, or from the profiles when the plan has no
// length, and answers whether it changed. Without an alignment that opens, or with an empty plan
// and no profiles listed, the range becomes 0..1000. The method is const and asks only for read
// access, so a view open for read can be refreshed. m_stationDynamic is not looked at here; that
// choice is the caller's.
bool TqDbProfileView::updateStationDynamic() const {
    assertReadEnabled();
    const double oldStart = m_startStation;
    const double oldEnd = m_endStation;
    double start = 0.0;
    double end = 1000.0;
    TqDbAlignment* alignment = nullptr;
    // Opened directly, so a failure falls back to the default range instead of reaching the abort
    // in the error handler of alignment().
    if (!m_alignmentId.isNull() &&
        zcdbOpenObject(alignment, m_alignmentId, ZcDb::kForRead) == Zcad::eOk) {
        const TqRsAlignmentPlan& plan = alignment->plan();
        if (plan.length() != 0.0) {
            start = plan.startStation();
            end = plan.endStation();
        } else if (!m_profileIds.isEmpty()) {
            // The range starts inverted so that the first profile sets both ends. Profiles over
            // 50..300 and 120..480 give 50..480.
            start = DBL_MAX;
            end = -DBL_MAX;
            for (int i = 0; i < m_profileIds.length(); ++i) {
                TqDbProfile* profile = nullptr;
                if (zcdbOpenObject(profile, m_profileIds[i], ZcDb::kForRead) != Zcad::eOk) continue;
                start = std::min(start, profile->startStation());
                end = std::max(end, profile->endStation());
                profile->close();
            }
        }
        alignment->close();
    }
    m_startStation = start;
    m_endStation = end;
    // Compared exactly, so the smallest change counts, while an unchanged range spares opening
    // every profile for write.
    if (start == oldStart && end == oldEnd) return false;
    markProfilesModified();
    return true;
}

namespace {

// Lowers the range's start and raises its end to take the two values; the
// first values taken stand as they are.
void pvWiden(double& start, double& end, double low, double high, bool tolerant) {
    // Nothing taken yet: the pair is copied even when it is itself kPvNoValue, which leaves the
    // range empty for the next call. After that a missing low has to be skipped, because -1e20
    // would win std::min and pull the start down with it.
    if (start == kPvNoValue && end == kPvNoValue) {
        start = low;
        end = high;
        return;
    }
    auto isNoValue = [&](double v) { return tolerant ? pvEqual(v, kPvNoValue) : v == kPvNoValue; };
    if (!isNoValue(low)) start = std::min(start, low);
    if (!isNoValue(high)) end = std::max(end, high);
}

// The tens are counted in doubles: an elevation from a drawing may be beyond
// what an int holds.
double pvRoundDown(double start) {
    // Goes to the ten below and one ten further, which leaves 10 to 20 units free under the graph:
    // 25 gives 10 and -25 gives -40. trunc cuts towards zero, so a negative start needs the extra
    // step; without it -25 would give -30, only 5 below.
    const double tens = std::trunc(start / 10.0);
    return 10.0 * (tens - 1 - (start < 0.0 ? 1 : 0));
}

double pvRoundUp(double end) {
    // The mirror of pvRoundDown: 25 gives 40 and -25 gives -10, again 10 to 20 units of free
    // space. Here the extra step goes to ends of zero and above, which trunc has moved down, away
    // from the top.
    const double tens = std::trunc(end / 10.0);
    return 10.0 * (tens + 1 + (end >= 0.0 ? 1 : 0));
}

}  // namespace

// Collects the lowest and highest elevation over the profiles, the elements and the geological
// section, rounds them outwards and answers whether the range changed. Like updateStationDynamic
// it writes the range with read access only and leaves the question of m_elevationDynamic to the
// caller. Objects that do not open are passed over.
bool TqDbProfileView::updateElevationDynamic() const {
    assertReadEnabled();
    const double oldStart = m_startElevation;
    const double oldEnd = m_endElevation;
    double start = kPvNoValue;
    double end = kPvNoValue;
    for (int i = 0; i < m_profileIds.length(); ++i) {
        TqDbProfile* profile = nullptr;
        if (zcdbOpenObject(profile, m_profileIds[i], ZcDb::kForRead) != Zcad::eOk) continue;
        // A profile without PVIs is left out, so whatever it answers as minimum and maximum cannot
        // enter the range.
        if (profile->pviCount() > 0)
            pvWiden(start, end, profile->minElevation(), profile->maxElevation(), true);
        profile->close();
    }
    for (int i = 0; i < m_entityIds.length(); ++i) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, m_entityIds[i], ZcDb::kForRead) != Zcad::eOk) continue;
        // An entity of another class keeps both at kPvNoValue, and pvWiden then leaves the range
        // as it was.
        double low = kPvNoValue;
        double high = kPvNoValue;
        if (const TqDbProfileEntity* element = TqDbProfileEntity::cast(entity)) {
            low = element->minElevation();
            high = element->maxElevation();
        }
        pvWiden(start, end, low, high, false);
        entity->close();
    }
    // The geological section a geology module keeps along the alignment.
    TqPfObjectsApp* app = tqpfGetApplication();
    // The section takes part only when a callback is registered, the alignment opens and the
    // callback answers true. Of the two corners only y is used, as an elevation.
    TqDbAlignment* alignment = nullptr;
    if (app && app->geologySectionBorderFunc && !m_alignmentId.isNull() &&
        zcdbOpenObject(alignment, m_alignmentId, ZcDb::kForRead) == Zcad::eOk) {
        ZcGePoint2d lower(0.0, 0.0);
        ZcGePoint2d upper(0.0, 0.0);
        if (app->geologySectionBorderFunc(alignment->geologyExtendedDataId(), lower, upper)) {
            // With no profile or element to give a range, the section's border sets it alone.
            // Comparing with std::min here would keep the -1e20.
            if (start == kPvNoValue && end == kPvNoValue) {
                start = lower.y;
                end = upper.y;
            } else {
                start = std::min(start, lower.y);
                end = std::max(end, upper.y);
            }
        }
        alignment->close();
    }
    // 0..30 is used as it stands when nothing gave an elevation. Otherwise the collected values
    // are rounded: 103..147 becomes 90..160. The rounding starts from those values and not from
    // the stored range, so repeated calls do not widen the view step by step.
    if (start == kPvNoValue || end == kPvNoValue) {
        start = 0.0;
        end = 30.0;
    } else {
        start = pvRoundDown(start);
        end = pvRoundUp(end);
    }
    m_startElevation = start;
    m_endElevation = end;
    if (start == oldStart && end == oldEnd) return false;
    markProfilesModified();
    return true;
}

// The ends count within the tolerance, so a station computed a hair outside the range is still
// accepted. isElevationValid compares exactly and has no such margin.
bool TqDbProfileView::isStationValid(double station) const {
    assertReadEnabled();
    return pvEqual(station, m_startStation) || pvEqual(station, m_endStation) ||
           (station > m_startStation && station < m_endStation);
}

bool TqDbProfileView::isElevationValid(double elevation) const {
    assertReadEnabled();
    return m_startElevation <= elevation && elevation <= m_endElevation;
}

// With faults on, the point has to lie in one of the stretches, each of which has its own
// elevation range. A point inside the plain rectangle can therefore be outside here, and the other
// way round. Without usable stretches the plain rectangle decides.
bool TqDbProfileView::containsStEl(const ZcGePoint2d& point) const {
    assertReadEnabled();
    auto* self = const_cast<TqDbProfileView*>(this);
    if (m_useFaults && !m_faults.isEmpty()) {
        ZcDbVoidPtrArray views;
        if (getFaultViews(views) && !views.isEmpty()) {
            bool inside = false;
            for (int i = 0; i < views.length() && !inside; ++i)
                inside = pvFaultView(views, i)->bound().contains(point);
            // The stretches are heap copies made for this call, so they have to be deleted before
            // every return that follows a successful getFaultViews.
            deleteFaultViews(views);
            return inside;
        }
    }
    return self->bound().contains(point);
}

// ---- Scales and position

bool TqDbProfileView::setScale(double horizontal, double vertical, double ground) {
    assertWriteEnabled();
    // All three are checked before the first is stored, so a refusal leaves the old scales
    // together.
    if (!pvScaleUsable(horizontal) || !pvScaleUsable(vertical) || !pvScaleUsable(ground))
        return false;
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
    m_scaleGround = ground;
    return true;
}

bool TqDbProfileView::setScaleHorizontal(double scale) {
    assertWriteEnabled();
    if (!pvScaleUsable(scale)) return false;
    m_scaleHorizontal = scale;
    return true;
}

bool TqDbProfileView::setScaleVertical(double scale) {
    assertWriteEnabled();
    if (!pvScaleUsable(scale)) return false;
    m_scaleVertical = scale;
    return true;
}

bool TqDbProfileView::setScaleGround(double scale) {
    assertWriteEnabled();
    if (!pvScaleUsable(scale)) return false;
    m_scaleGround = scale;
    return true;
}

void TqDbProfileView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
}

// ---- Flags and ids

void TqDbProfileView::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}

bool TqDbProfileView::showTooltipCurveDistance() const {
    assertReadEnabled();
    return m_showTooltipCurveDistance;
}

void TqDbProfileView::setShowTooltipCurveDistance(bool show) {
    assertWriteEnabled();
    m_showTooltipCurveDistance = show;
}

bool TqDbProfileView::clipLabels() const {
    assertReadEnabled();
    return m_clipLabels;
}

void TqDbProfileView::setClipLabels(bool clip) {
    assertWriteEnabled();
    m_clipLabels = clip;
}

bool TqDbProfileView::autoUpdate() const {
    assertReadEnabled();
    return m_autoUpdate;
}

void TqDbProfileView::setAutoUpdate(bool update) {
    assertWriteEnabled();
    m_autoUpdate = update;
}

int TqDbProfileView::clipProfile() const {
    assertReadEnabled();
    return m_clipProfile;
}

void TqDbProfileView::setClipProfile(int index) {
    assertWriteEnabled();
    m_clipProfile = index;
}

void TqDbProfileView::setUseFaults(bool use) {
    assertWriteEnabled();
    m_useFaults = use;
}

bool TqDbProfileView::useWipeoutInView() const {
    assertReadEnabled();
    return m_useWipeoutInView;
}

void TqDbProfileView::setUseWipeoutInView(bool use) {
    assertWriteEnabled();
    m_useWipeoutInView = use;
}

bool TqDbProfileView::useWipeoutInBand() const {
    assertReadEnabled();
    return m_useWipeoutInBand;
}

void TqDbProfileView::setUseWipeoutInBand(bool use) {
    assertWriteEnabled();
    m_useWipeoutInBand = use;
}

void TqDbProfileView::setShowGeology(bool show) {
    assertWriteEnabled();
    m_showGeology = show;
}

void TqDbProfileView::setOverloadStyle(bool overload) {
    assertWriteEnabled();
    m_overloadStyle = overload;
}

void TqDbProfileView::setSectionStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionStyleId = id;
}

double TqDbProfileView::groundOffset() const {
    assertReadEnabled();
    return m_groundOffset;
}

void TqDbProfileView::setGroundOffset(double offset) {
    assertWriteEnabled();
    m_groundOffset = offset;
}

// The view keeps ownership: the set is made in the constructor and deleted in the destructor, so
// callers must not delete it or use it after the view is gone. The same holds for labelSet.
TqDbProfileViewBandSet* TqDbProfileView::bandSet() const {
    assertReadEnabled();
    return m_bandSet;
}

TqRsProfileViewLabelSet* TqDbProfileView::labelSet() const {
    assertReadEnabled();
    return m_labelSet;
}

// ---- Reversal

ZcDbObjectId TqDbProfileView::effectiveStyleId() const {
    // With faults on, the first stretch's style stands for the whole view, and the view's own
    // style is not consulted. This is why getFaultViews switches faults off in its copies.
    if (m_useFaults && !m_faultStyleIds.isEmpty()) return m_faultStyleIds[0];
    return styleId();
}

// Answers false when the style does not open, and in that case leaves useNegateOffset untouched,
// so the caller must set it beforehand. The style is opened for read and closed again on every
// call; loops do better to ask once and pass the answer on, as plainToAcad allows.
bool TqDbProfileView::isGraphReversed(bool* useNegateOffset) const {
    assertReadEnabled();
    TqDbProfileViewStyle* style = nullptr;
    if (zcdbOpenObject(style, effectiveStyleId(), ZcDb::kForRead) != Zcad::eOk) return false;
    if (useNegateOffset) *useNegateOffset = style->useNegateOffset();
    const bool reversed = style->isGraphReversed();
    style->close();
    return reversed;
}

// ---- Statistics

// Folds `take(running value, profile)` over the profiles that open, from 0.
template <class Take>
double TqDbProfileView::foldProfiles(Take&& take) const {
    // Because the running value begins at 0, the minima built on this are at most 0 and the maxima
    // at least 0. Two profiles starting at 100 and 250 give a minStation of 0; one starting at -40
    // gives -40.
    assertReadEnabled();
    double result = 0.0;
    for (int i = 0; i < m_profileIds.length(); ++i) {
        TqDbProfile* profile = nullptr;
        if (zcdbOpenObject(profile, m_profileIds[i], ZcDb::kForRead) != Zcad::eOk) continue;
        result = take(result, *profile);
        profile->close();
    }
    return result;
}

// A profile without PVIs counts as station 0, which cannot move a result that begins at 0 and only
// goes down.
double TqDbProfileView::minStation() const {
    return foldProfiles([](double result, const TqDbProfile& profile) {
        const double first = profile.pviCount() > 0 ? profile.startStation() : 0.0;
        return first <= result ? first : result;
    });
}

double TqDbProfileView::maxStation() const {
    return foldProfiles([](double result, const TqDbProfile& profile) {
        const double last = profile.pviCount() > 0 ? profile.endStation() : 0.0;
        return last >= result ? last : result;
    });
}

double TqDbProfileView::minElevation() const {
    return foldProfiles([](double result, const TqDbProfile& profile) {
        return std::min(result, profile.minElevation());
    });
}

double TqDbProfileView::maxElevation() const {
    return foldProfiles([](double result, const TqDbProfile& profile) {
        return std::max(result, profile.maxElevation());
    });
}

// ---- Profiles

int TqDbProfileView::profileCount() const {
    assertReadEnabled();
    return m_profileIds.length();
}

ZcDbObjectId TqDbProfileView::profileAt(int index) const {
    return profileIdAt(index);
}

ZcDbObjectId TqDbProfileView::profileIdAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_profileIds.length() ? m_profileIds[index] : ZcDbObjectId();
}

bool TqDbProfileView::profileContains(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_profileIds.contains(id);
}

// The profile comes back open in the given mode, and the caller must close it. Null covers an
// index outside the list, a null id and a profile that does not open.
TqDbProfile* TqDbProfileView::profileAt(int index, ZcDb::OpenMode mode) const {
    const ZcDbObjectId id = profileIdAt(index);
    TqDbProfile* profile = nullptr;
    if (id.isNull() || zcdbOpenObject(profile, id, mode) != Zcad::eOk) return nullptr;
    return profile;
}

// Only takes the id off the view's list; the profile is not told. profileRemove does both sides.
bool TqDbProfileView::profileRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_profileIds.length()) return false;
    m_profileIds.removeAt(index);
    return true;
}

void TqDbProfileView::profileAppendId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileIds.append(id);
}

// Takes the id off the list and then has the profile drop this view. False means either that the
// id was not listed or that the profile did not open; in the second case the id is already gone
// from the list.
bool TqDbProfileView::profileRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_profileIds.find(id);
    if (at < 0) return false;
    m_profileIds.removeAt(at);
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForWrite) != Zcad::eOk) return false;
    profile->viewRemove(objectId());
    profile->close();
    return true;
}

// ---- Elements

int TqDbProfileView::entityCount() const {
    assertReadEnabled();
    return m_entityIds.length();
}

ZcDbObjectId TqDbProfileView::entityIdAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_entityIds.length() ? m_entityIds[index] : ZcDbObjectId();
}

bool TqDbProfileView::entityAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (m_entityIds.contains(id)) return false;
    m_entityIds.append(id);
    return true;
}

bool TqDbProfileView::entityRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_entityIds.find(id);
    if (at < 0) return false;
    m_entityIds.removeAt(at);
    return true;
}

bool TqDbProfileView::entityRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_entityIds.length()) return false;
    m_entityIds.removeAt(index);
    return true;
}

// ---- Faults

int TqDbProfileView::faultCount() const {
    assertReadEnabled();
    return m_faults.length();
}

ZcGePoint2d TqDbProfileView::faultAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_faults.length() ? m_faults[index]
                                                   : ZcGePoint2d(kPvNoValue, kPvNoValue);
}

ZcDbObjectId TqDbProfileView::faultStyleIdAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_faultStyleIds.length() ? m_faultStyleIds[index] : ZcDbObjectId();
}

// Faults are kept in ascending station order from index 1 on; entry 0 is a placeholder for the
// start of the view. Style i belongs to the stretch that begins at entry i, so style 0 covers what
// lies before the first fault. Answers the index of the new fault, or -1 when a fault already
// stands at that station.
int TqDbProfileView::faultNew(double station, double elevation, const ZcDbObjectId& styleId,
                              const ZcDbObjectId& nextStyleId) {
    assertWriteEnabled();
    ZcDbObjectId keep = nextStyleId;
    // Once real faults exist, the style of the last stretch stays last and nextStyleId is not
    // used.
    if (m_faults.length() > 1 && !m_faultStyleIds.isEmpty()) keep = m_faultStyleIds.last();
    if (keep.isNull()) keep = styleId;
    for (int k = 1; k < m_faults.length(); ++k) {
        // Tested before anything is stored, so a refused station leaves both lists unchanged.
        if (pvEqual(m_faults[k].x, station)) return -1;
        if (m_faults[k].x > station) {
            m_faults.insertAt(k, ZcGePoint2d(station, elevation));
            // The style list may be shorter than the fault list, and the limit keeps the insertion
            // inside it.
            m_faultStyleIds.insertAt(std::min(k, m_faultStyleIds.length()), styleId);
            return k;
        }
    }
    // Beyond the last fault, or into an empty list. With no faults, station 100 with styles A and
    // B gives the styles A, B: A before 100, B after it. Adding station 200 with style C then
    // gives A, C, B: C takes the stretch from 100 to 200 and B moves on to the end.
    if (m_faults.isEmpty()) {
        m_faults.append(ZcGePoint2d(kPvNoValue, kPvNoValue));
        m_faultStyleIds.append(styleId);
    } else if (m_faults.length() > 1 && !m_faultStyleIds.isEmpty()) {
        m_faultStyleIds.last() = styleId;
    }
    m_faultStyleIds.append(keep);
    m_faults.append(ZcGePoint2d(station, elevation));
    return m_faults.length() - 1;
}

// Puts in the placeholder alone, which makes the whole view a single stretch with this style.
// Answers 1 when it was added and 0 when the list already had entries.
int TqDbProfileView::defaultFaultNew(const ZcDbObjectId& styleId) {
    assertWriteEnabled();
    if (!m_faults.isEmpty()) return 0;
    m_faults.append(ZcGePoint2d(kPvNoValue, kPvNoValue));
    m_faultStyleIds.append(styleId);
    return 1;
}

// Moves a fault along the stations and answers its new index, which can differ from the old one,
// or -1. The placeholder at 0 cannot be moved. The search for an equal station includes the fault
// itself, so moving it to where it already stands answers -1 as well. The styles keep their places
// and do not travel with the fault.
int TqDbProfileView::setFaultStation(int index, double station) {
    assertWriteEnabled();
    if (index < 1 || index >= m_faults.length()) return -1;
    const ZcGePoint2d moved(station, m_faults[index].y);
    int greater = -1;
    for (int k = 1; k < m_faults.length(); ++k) {
        if (pvEqual(m_faults[k].x, station)) return -1;
        if (greater < 0 && m_faults[k].x > station) greater = k;
    }
    m_faults.removeAt(index);
    if (greater < 0) {
        m_faults.append(moved);
        return m_faults.length() - 1;
    }
    // Taking the fault out shifts the later ones down by one. With faults at 100, 200 and 300,
    // moving index 1 to 250 finds the greater one at 3, which is at 2 after the removal; the
    // result is 200, 250, 300.
    const int at = index < greater ? greater - 1 : greater;
    m_faults.insertAt(at, moved);
    return at;
}

// Index 0 is allowed here. Once it has an elevation, the first entry no longer passes for the
// placeholder in getFaultViews, and a first stretch that rests on it starts at that elevation
// instead of m_startElevation.
bool TqDbProfileView::setFaultElevation(int index, double elevation) {
    assertWriteEnabled();
    if (index < 0 || index >= m_faults.length()) return false;
    m_faults[index].y = elevation;
    return true;
}

bool TqDbProfileView::setFaultStyleId(int index, const ZcDbObjectId& styleId) {
    assertWriteEnabled();
    if (index < 0 || index >= m_faultStyleIds.length()) return false;
    m_faultStyleIds[index] = styleId;
    return true;
}

// The placeholder cannot be deleted, and it stays behind when the last real fault goes.
bool TqDbProfileView::faultDelete(int index) {
    assertWriteEnabled();
    if (index < 1 || index >= m_faults.length()) return false;
    const int last = m_faults.length() - 1;
    // Deleting the last fault keeps the style of the final stretch, the reverse of what faultNew
    // does when it appends. From styles A, C, B with two faults, deleting index 2 first copies B
    // over C and then drops the last entry, which leaves A, B.
    if (m_faults.length() > 2 && index == last && index < m_faultStyleIds.length())
        m_faultStyleIds[index - 1] = m_faultStyleIds[index];
    m_faults.removeAt(index);
    if (index < m_faultStyleIds.length()) m_faultStyleIds.removeAt(index);
    return true;
}

// Empties the array as well, so no dangling pointers stay in it and a second call does nothing.
void TqDbProfileView::deleteFaultViews(ZcDbVoidPtrArray& views) const {
    for (int i = 0; i < views.length(); ++i) delete pvFaultView(views, i);
    views.removeAll();
}

// Cuts the view at its faults and appends one temporary view per stretch, in station order. After
// an answer of 1 the caller owns the views and must hand the array to deleteFaultViews; an answer
// of 0 adds nothing. For a range of 0..300 with faults at 100 and 200 the stretches are 0..100,
// 100..200 and 200..300, with styles 0, 1 and 2.
int TqDbProfileView::getFaultViews(ZcDbVoidPtrArray& views) const {
    assertReadEnabled();
    if (m_faults.isEmpty()) return 0;
    const double tol = pvTolerance();
    ZcGePoint2dArray points;
    ZcGePoint2d lastBefore(kPvNoValue, kPvNoValue);
    // Becomes the index of the last entry before the range. The placeholder at -1e20 counts too,
    // so with no real fault before the start this ends at 0, the index of the first style.
    int before = -1;
    for (int k = 0; k < m_faults.length(); ++k) {
        const ZcGePoint2d& p = m_faults[k];
        const bool inside = pvEqual(p.x, m_startStation) || pvEqual(p.x, m_endStation) ||
                            (p.x >= m_startStation && p.x <= m_endStation);
        if (inside) {
            points.append(p);
        } else if (p.x < m_startStation) {
            lastBefore = p;
            ++before;
        }
    }
    if (points.isEmpty() || !pvEqual(points[0].x, m_startStation)) {
        // The first stretch takes its bottom elevation from the last fault before the range, since
        // that fault still applies at the start. If only the placeholder lies there, the view's
        // own start elevation is used.
        const bool placeholder =
            lastBefore.isEqualTo(ZcGePoint2d(kPvNoValue, kPvNoValue), ZcGeTol(tol, tol));
        points.insertAt(0,
                        ZcGePoint2d(m_startStation, placeholder ? m_startElevation : lastBefore.y));
    }
    if (!pvEqual(points.last().x, m_endStation))
        points.append(
            ZcGePoint2d(m_endStation, points.last().y + m_endElevation - m_startElevation));
    // Happens when the start and end stations are equal within the tolerance, so that there is no
    // stretch to draw.
    if (points.length() < 2) return 0;
    const bool reversed = isGraphReversed();
    // Each stretch keeps the full height of the view; a fault only shifts which elevations fill
    // it. In a view of 0..50, a fault with elevation 20 starts a stretch of 20..70.
    const double height = m_endElevation - m_startElevation;
    for (int i = 0; i + 1 < points.length(); ++i) {
        // A full copy, so that the stretch has the scales, ids and flags of the view. What follows
        // overrides the range, the style and the position.
        auto* view = new TqDbProfileView(*this);
        view->m_startStation = points[i].x;
        view->m_startElevation = points[i].y;
        view->m_endStation = points[i + 1].x;
        view->m_endElevation = points[i].y + height;
        // A damaged record may list fewer styles than faults: the view's
        // own style stands in for the missing ones.
        const int styleAt = before + i;
        view->setStyleId(styleAt >= 0 && styleAt < m_faultStyleIds.length()
                             ? m_faultStyleIds[styleAt]
                             : styleId());
        // Must come before the direction is asked for below: with faults on, effectiveStyleId
        // would answer the first fault style for every stretch instead of its own.
        view->m_useFaults = false;
        // The position of a view is the drawing point of its start station. A stretch that runs
        // against the whole view has that point at its other edge: in an unreversed view at x 0
        // and scale 1, a reversed stretch 100..200 is placed at x 200 and runs back to 100.
        const double from =
            view->isGraphReversed() == reversed ? view->m_startStation : view->m_endStation;
        // Measured in the whole view at its bottom elevation, so the bottoms of all stretches lie
        // on one line in the drawing.
        view->m_position = plainToAcad(from, m_startElevation, reversed);
        views.append(view);
    }
    return 1;
}

// ---- Wipeouts

int TqDbProfileView::wipeoutCount() const {
    assertReadEnabled();
    return m_wipeouts.length();
}

ZcGePoint2d TqDbProfileView::wipeoutAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_wipeouts.length() ? m_wipeouts[index]
                                                     : ZcGePoint2d(kPvNoValue, kPvNoValue);
}

// Wipeouts are kept in the order they were added, without sorting or a check for equal stations,
// unlike faults.
int TqDbProfileView::wipeoutNew(double station, double elevation) {
    assertWriteEnabled();
    m_wipeouts.append(ZcGePoint2d(station, elevation));
    return m_wipeouts.length() - 1;
}

bool TqDbProfileView::wipeoutDelete(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_wipeouts.length()) return false;
    m_wipeouts.removeAt(index);
    return true;
}

// ---- Marked lines

int TqDbProfileView::lineCount() const {
    return m_lineStarts.length();
}

// The index is not checked: it must be from 0 to lineCount() - 1. The height is not kept by
// recordLine, so z comes back as 0.
ZcGePoint3d TqDbProfileView::lineStartPoint(int index) const {
    return ZcGePoint3d(m_lineStarts[index].x, m_lineStarts[index].y, 0.0);
}

ZcGePoint3d TqDbProfileView::lineEndPoint(int index) const {
    return ZcGePoint3d(m_lineEnds[index].x, m_lineEnds[index].y, 0.0);
}

// Both arrays grow together, because one index serves for the start and the end of a line.
void TqDbProfileView::recordLine(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    m_lineStarts.append(ZcGePoint2d(start.x, start.y));
    m_lineEnds.append(ZcGePoint2d(end.x, end.y));
}

void TqDbProfileView::clearLines() {
    m_lineStarts.removeAll();
    m_lineEnds.removeAll();
}

// ---- The base view's interface

TqSt::ViewType TqDbProfileView::type() {
    return TqSt::kViewProfile;
}

ZcDbObjectId TqDbProfileView::planEntityId() {
    return alignmentId();
}

double TqDbProfileView::scaleHorizontal() const {
    assertReadEnabled();
    return m_scaleHorizontal;
}

double TqDbProfileView::scaleVertical() const {
    assertReadEnabled();
    return m_scaleVertical;
}

double TqDbProfileView::scaleGround() const {
    assertReadEnabled();
    return m_scaleGround;
}

ZcGePoint3d TqDbProfileView::position() {
    assertReadEnabled();
    return m_position;
}

bool TqDbProfileView::useFaults() const {
    assertReadEnabled();
    return m_useFaults;
}

bool TqDbProfileView::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}

// m_position is the drawing point of the start station at the start elevation, so it is the lower
// left corner normally and the lower right one in a reversed view, given positive scales. With
// start 100, position x 50 and scale 2, station 110 lands at x 70, or at 30 when reversed. The
// direction is a parameter so that callers open the style once.
ZcGePoint3d TqDbProfileView::plainToAcad(double station, double elevation, bool reversed) const {
    const double dx = (station - m_startStation) * m_scaleHorizontal;
    return ZcGePoint3d(reversed ? m_position.x - dx : m_position.x + dx,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical, 0.0);
}

// The inverse of plainToAcad when given the same direction: x 70 in its example leads back to (70
// - 50) / 2 + 100 = 110. Points outside the frame are converted too, not refused.
ZcGePoint2d TqDbProfileView::plainToStEl(const ZcGePoint3d& point, bool reversed) const {
    const double dx = reversed ? m_position.x - point.x : point.x - m_position.x;
    return ZcGePoint2d(dx / m_scaleHorizontal + m_startStation,
                       (point.y - m_position.y) / m_scaleVertical + m_startElevation);
}

// With faults on, the conversion is done by the stretch that holds the station, with its own
// elevations, direction and position. If no stretches come out, the plain conversion is used.
ZcGePoint3d TqDbProfileView::transToAcad(double station, double elevation, bool faults) {
    assertReadEnabled();
    if (faults && m_useFaults) {
        ZcDbVoidPtrArray views;
        if (getFaultViews(views) && !views.isEmpty()) {
            // The last stretch is the choice for stations at or beyond the end of the range;
            // stations before the start fall to the first one.
            TqDbProfileView* chosen = pvFaultView(views, views.length() - 1);
            for (int i = 0; i < views.length(); ++i) {
                TqDbProfileView* view = pvFaultView(views, i);
                // A station on a fault belongs to the stretch after it: with stretches 0..100 and
                // 100..200, station 100 goes to the second. The tolerance keeps a station just
                // short of 100 from slipping back into the first.
                if (view->m_endStation > station && !pvEqual(view->m_endStation, station)) {
                    chosen = view;
                    break;
                }
            }
            const ZcGePoint3d point =
                chosen->plainToAcad(station, elevation, chosen->isGraphReversed());
            deleteFaultViews(views);
            return point;
        }
    }
    return plainToAcad(station, elevation, isGraphReversed());
}

ZcGePoint3d TqDbProfileView::transToAcad(const ZcGePoint2d& point, bool faults) {
    return transToAcad(point.x, point.y, faults);
}

// Finds the stretch by its edges in the drawing, since the station is not known yet. Pass false
// for faults to convert in the plain frame, as transToView does.
ZcGePoint2d TqDbProfileView::transToStEl(const ZcGePoint3d& point, bool faults) {
    assertReadEnabled();
    const bool reversed = isGraphReversed();
    if (faults && m_useFaults) {
        ZcDbVoidPtrArray views;
        if (getFaultViews(views) && !views.isEmpty()) {
            TqDbProfileView* chosen = pvFaultView(views, views.length() - 1);
            for (int i = 0; i < views.length(); ++i) {
                TqDbProfileView* view = pvFaultView(views, i);
                // The stretches come in station order, so in a reversed view the first lies
                // furthest right and each one ends at its left edge. The edge is a side of the
                // drawing, which stays right even for a stretch whose own direction differs.
                const double edge = reversed ? view->acadLeftAxe().startPoint().x
                                             : view->acadRightAxe().startPoint().x;
                const bool taken = reversed ? point.x > edge && !pvEqual(point.x, edge)
                                            : point.x < edge && !pvEqual(point.x, edge);
                if (taken) {
                    chosen = view;
                    break;
                }
            }
            // Converted in the direction of the chosen stretch, which may differ from that of the
            // whole view.
            const ZcGePoint2d result = chosen->plainToStEl(point, chosen->isGraphReversed());
            deleteFaultViews(views);
            return result;
        }
    }
    return plainToStEl(point, reversed);
}

ZcGePoint2d TqDbProfileView::transToView(const ZcGePoint3d& point) {
    return transToStEl(point, false);
}

ZcGeBoundBlock2d TqDbProfileView::bound() {
    assertReadEnabled();
    return ZcGeBoundBlock2d(ZcGePoint2d(m_startStation, m_startElevation),
                            ZcGePoint2d(m_endStation, m_endElevation));
}

// A corner of the frame in the drawing: at the right or left station, at
// the top or bottom elevation.
ZcGePoint2d TqDbProfileView::framePoint(bool right, bool top) const {
    // Turns a side of the drawing into a station, so the axes built on this run left to right and
    // bottom to top in reversed views as well.
    const bool reversed = isGraphReversed();
    const double left = reversed ? m_endStation : m_startStation;
    const double rightStation = reversed ? m_startStation : m_endStation;
    const ZcGePoint3d p =
        plainToAcad(right ? rightStation : left, top ? m_endElevation : m_startElevation, reversed);
    return ZcGePoint2d(p.x, p.y);
}

ZcGeBoundBlock2d TqDbProfileView::acadBound() {
    const ZcGeLineSeg2d diagonal = acadDiagonal();
    return ZcGeBoundBlock2d(diagonal.startPoint(), diagonal.endPoint());
}

// Stretches the frame up and down to the outermost bands. The left and right sides stay those of
// the grid, whatever width the bands have. The band sets must hold bands with current bounds, as
// these are asked for directly.
ZcGeBoundBlock2d TqDbProfileView::acadBoundFull() {
    ZcGeBoundBlock2d full = acadBound();
    ZcGePoint2d low = full.minPoint();
    ZcGePoint2d high = full.maxPoint();
    // The outermost band of each list reaches furthest from the grid.
    if (m_bandSet->bandTopCount() > 0) high.y = m_bandSet->bandTopLast()->acadBound().maxPoint().y;
    if (m_bandSet->bandBottomCount() > 0)
        low.y = m_bandSet->bandBottomLast()->acadBound().minPoint().y;
    return ZcGeBoundBlock2d(low, high);
}

ZcGeLineSeg2d TqDbProfileView::acadLeftAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(framePoint(false, false), framePoint(false, true));
}

ZcGeLineSeg2d TqDbProfileView::acadRightAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(framePoint(true, false), framePoint(true, true));
}

ZcGeLineSeg2d TqDbProfileView::acadTopAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(framePoint(false, true), framePoint(true, true));
}

ZcGeLineSeg2d TqDbProfileView::acadBottomAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(framePoint(false, false), framePoint(true, false));
}

// Runs from the start station at the bottom to the end station at the top, so in a reversed view
// it goes from right to left. The frame axes, by contrast, follow the sides of the drawing.
ZcGeLineSeg2d TqDbProfileView::acadDiagonal() {
    assertReadEnabled();
    const bool reversed = isGraphReversed();
    const ZcGePoint3d a = plainToAcad(m_startStation, m_startElevation, reversed);
    const ZcGePoint3d b = plainToAcad(m_endStation, m_endElevation, reversed);
    return ZcGeLineSeg2d(ZcGePoint2d(a.x, a.y), ZcGePoint2d(b.x, b.y));
}

// The anchors follow the sides of the drawing and not the stations: in a reversed view
// kAnchorStart is still the lower left corner, where the end station lies. Faults and bands play
// no part. An anchor not listed gives the origin.
ZcGePoint2d TqDbProfileView::acadLocationPoint(TqSt::AnchorLocationType anchor) {
    auto middle = [](const ZcGeLineSeg2d& line) {
        return line.startPoint() + (line.endPoint() - line.startPoint()) / 2.0;
    };
    switch (anchor) {
        case TqSt::kAnchorStart:
        case TqSt::kAnchorBottomLeft:
            return acadBottomAxe().startPoint();
        case TqSt::kAnchorDiagonalMiddle:
        case TqSt::kAnchorCenter:
            return middle(acadDiagonal());
        case TqSt::kAnchorEnd:
        case TqSt::kAnchorTopRight:
            return acadTopAxe().endPoint();
        case TqSt::kAnchorTopLeft:
            return acadTopAxe().startPoint();
        case TqSt::kAnchorTopCenter:
            return middle(acadTopAxe());
        case TqSt::kAnchorMiddleLeft:
            return middle(acadLeftAxe());
        case TqSt::kAnchorMiddleRight:
            return middle(acadRightAxe());
        case TqSt::kAnchorBottomCenter:
            return middle(acadBottomAxe());
        case TqSt::kAnchorBottomRight:
            return acadBottomAxe().endPoint();
        default:
            return ZcGePoint2d(0.0, 0.0);
    }
}

bool TqDbProfileView::showGeology() const {
    assertReadEnabled();
    return m_showGeology;
}

bool TqDbProfileView::overloadStyle() const {
    assertReadEnabled();
    return m_overloadStyle;
}

ZcDbObjectId TqDbProfileView::sectionStyleId() {
    assertReadEnabled();
    return m_sectionStyleId;
}

// Converts with the ground scale measured from the top profile, so that depths can have a scale of
// their own. The station is placed as in the plain view, and fault stretches are not considered.
// Without a top profile elevation at the station the answer is the origin, which looks like an
// ordinary point to the caller.
ZcGePoint3d TqDbProfileView::transToAcadForGeology(double station, double elevation) {
    assertReadEnabled();
    const bool reversed = isGraphReversed();
    const double top = geologyTopProfileElevationAt(station);
    if (top == kPvNoValue) return ZcGePoint3d(0.0, 0.0, 0.0);
    const double topY = plainToAcad(station, top, reversed).y;
    if (topY == kPvNoValue) return ZcGePoint3d(0.0, 0.0, 0.0);
    const double x = plainToAcad(station, elevation, reversed).x;
    // With top 100 drawn at y 500, ground scale 2 and offset 5, elevation 90 gives (90 - 100) * 2
    // + 500 - 5 = 475. A positive offset moves the geology down.
    return ZcGePoint3d(x, (elevation - top) * m_scaleGround + topY - m_groundOffset, 0.0);
}

ZcGePoint3d TqDbProfileView::transToAcadForGeology(const ZcGePoint2d& point) {
    return transToAcadForGeology(point.x, point.y);
}

// The inverse of transToAcadForGeology. The station comes first, because the top elevation that
// the depth is measured from depends on it. A missing top gives kPvNoValue in both coordinates
// here, not the origin.
ZcGePoint2d TqDbProfileView::transToViewForGeology(const ZcGePoint3d& point) {
    assertReadEnabled();
    const bool reversed = isGraphReversed();
    const double station = plainToStEl(point, reversed).x;
    const double top = geologyTopProfileElevationAt(station);
    if (top == kPvNoValue) return ZcGePoint2d(kPvNoValue, kPvNoValue);
    const double topY = plainToAcad(station, top, reversed).y;
    if (topY == kPvNoValue) return ZcGePoint2d(kPvNoValue, kPvNoValue);
    // In the same example y 475 leads back to (5 + 475 - 500) / 2 + 100 = 90.
    return ZcGePoint2d(station, (m_groundOffset + point.y - topY) / m_scaleGround + top);
}

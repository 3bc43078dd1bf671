// Stationing, plan queries and the lists of profiles and profile views.
#include <cmath>

#include "../internal/tqagnames.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsopenlink.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

namespace {
// Marks a result that does not exist. It is compared exactly, so it must be tested for before any
// arithmetic: once something is added to it or taken from it, the test may no longer match.
constexpr double kAlignmentNoValue = -1e20;
// Where a view that must open and does not is reported from.
constexpr const wchar_t* kAlignmentSource = L"tqalignmentobjects/tqdbalignment";
constexpr int kAlignmentViewOpenLine = 604;

bool isAlignmentNoPoint(const ZcGePoint2d& point) {
    return point.x == kAlignmentNoValue && point.y == kAlignmentNoValue;
}

ZcGePoint2d alignmentNoPoint() {
    return ZcGePoint2d(kAlignmentNoValue, kAlignmentNoValue);
}

// The name of a listed profile or view; false when it does not open.
bool styledEntityName(const ZcDbObjectId& id, CString& name, Zcad::ErrorStatus& es) {
    // The entity is closed again before returning, so the caller gets a copied name and no open
    // object. `es` holds the reason when the result is false.
    TqDbStyleEntity* entity = nullptr;
    es = zcdbOpenObject(entity, id, ZcDb::kForRead);
    if (es != Zcad::eOk) return false;
    name = entity->name();
    entity->close();
    return true;
}

// Opens each entity for write just long enough to mark it for redrawing. One that cannot be opened
// is passed over and the rest are still marked.
void markGraphicsModified(const ZcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenZcDbEntity(entity, ids[i], ZcDb::kForWrite) != Zcad::eOk) continue;
        entity->recordGraphicsModified(true);
        entity->close();
    }
}
}  // namespace

// ---- Station equations

TqStStationEquations& TqDbAlignment::equations() {
    // The equations are brought up to date on every call from the start station, order, plan
    // length and use flag, so changes to those need no update of their own. The reference is to a
    // member, and a later call refreshes the same object.
    assertReadEnabled();
    m_equations.set(m_startInternalStation, m_stationOrder, m_plan.length(), m_useEquations);
    return m_equations;
}

const TqStStationEquations& TqDbAlignment::equations() const {
    assertReadEnabled();
    m_equations.set(m_startInternalStation, m_stationOrder, m_plan.length(), m_useEquations);
    return m_equations;
}

// Chooses whose stations count. The station alignment's equations are returned as stored, while
// this alignment's own are refreshed by equations(). The pointer is to a member and must not be
// deleted.
TqStStationEquations* TqDbAlignment::workEquations() {
    assertReadEnabled();
    return m_useStationAlignment ? &m_stationAlignmentEquations : &equations();
}

const TqStStationEquations* TqDbAlignment::workEquations() const {
    assertReadEnabled();
    return m_useStationAlignment ? &m_stationAlignmentEquations : &equations();
}

// With a start station of 1000, a length of 50 gives 1050 when stations increase and 950 when they
// decrease. Start and order come from the working equations, thus from the station alignment when
// one is used.
double TqDbAlignment::lengthToStation(double length) const {
    const TqStStationEquations* work = workEquations();
    return work->stationOrder() == TqSt::kStationIncreasing ? work->startStation() + length
                                                            : work->startStation() - length;
}

// The inverse of lengthToStation(): with decreasing stations from 1000, station 950 gives length
// 50. A station before the start gives a negative length, as nothing is clamped here.
double TqDbAlignment::stationToLength(double station) const {
    const TqStStationEquations* work = workEquations();
    return work->stationOrder() == TqSt::kStationIncreasing ? station - work->startStation()
                                                            : work->startStation() - station;
}

// Translates a length on this plan to one on the station alignment's plan, or back when
// toStationAlignment is false. Without a station alignment both are the same and the length is
// returned as given.
double TqDbAlignment::convertLength(double length, bool toStationAlignment) const {
    assertReadEnabled();
    if (!m_useStationAlignment) return length;
    // The plans are only read.
    return tqdbConvertLength(length, const_cast<TqRsAlignmentPlan*>(&m_plan),
                             const_cast<TqRsAlignmentPlan*>(&m_stationAlignmentPlan),
                             toStationAlignment ? 1 : 0);
}

// ---- Plan queries

ZcGePoint2d TqDbAlignment::stationOffset(const ZcGePoint2d& point) const {
    // With a station alignment the point is measured on that plan and its length converted to this
    // one. The offset is then the difference between the point's and this plan's offsets there: a
    // point at 7 where this plan runs at 5 has offset 2. If any step has no value, neither has the
    // result.
    if (!m_useStationAlignment) return m_plan.stationOffset(point);
    const ZcGePoint2d onStations = m_stationAlignmentPlan.stationOffset(point);
    if (onStations.x == kAlignmentNoValue) return alignmentNoPoint();
    const double length = convertLength(onStations.x, false);
    if (length == kAlignmentNoValue) return alignmentNoPoint();
    const ZcGePoint2d own = m_plan.pointLocation(length, 0.0);
    if (isAlignmentNoPoint(own)) return alignmentNoPoint();
    const double base = m_stationAlignmentPlan.stationOffset(own).y;
    if (base == kAlignmentNoValue) return alignmentNoPoint();
    return ZcGePoint2d(length, onStations.y - base);
}

void TqDbAlignment::stationOffset(const ZcGePoint2d& point, double& length, double& offset) const {
    const ZcGePoint2d result = stationOffset(point);
    length = result.x;
    offset = result.y;
}

// Undoes stationOffset(). With a station alignment, this plan's own offset from it is added to the
// one asked for: where this plan runs at 5, an offset of 2 is placed at 7 from the station
// alignment's plan.
ZcGePoint2d TqDbAlignment::pointLocation(double length, double offset) const {
    if (!m_useStationAlignment) return m_plan.pointLocation(length, offset);
    const ZcGePoint2d own = m_plan.pointLocation(length, 0.0);
    if (isAlignmentNoPoint(own)) return alignmentNoPoint();
    const double base = m_stationAlignmentPlan.stationOffset(own).y;
    if (base == kAlignmentNoValue) return alignmentNoPoint();
    const double onStations = convertLength(length, true);
    if (onStations == kAlignmentNoValue) return alignmentNoPoint();
    return m_stationAlignmentPlan.pointLocation(onStations, base + offset);
}

ZcGePoint2d TqDbAlignment::pointLocation(const ZcGePoint2d& lengthOffset) const {
    return pointLocation(lengthOffset.x, lengthOffset.y);
}

// With a station alignment the direction is that of its plan at the matching length, not of this
// plan, in keeping with the line offsets are measured from.
ZcGeVector2d TqDbAlignment::direction(double length) const {
    if (!m_useStationAlignment) return m_plan.direction(length);
    return m_stationAlignmentPlan.direction(convertLength(length, true));
}

double TqDbAlignment::degree(double length) const {
    if (!m_useStationAlignment) return m_plan.degree(length);
    return m_stationAlignmentPlan.degree(convertLength(length, true));
}

bool TqDbAlignment::сontainSpiralOffset() const {
    assertReadEnabled();
    for (int i = 0; i < m_plan.count(); ++i) {
        const TqRsPlanEntitySpiral* spiral = m_plan.at(i)->asSpiral();
        // A NaN offset is no offset of 0.0 either.
        if (spiral && !(spiral->offset() == 0.0)) return true;
    }
    return false;
}

// ---- Profiles

int TqDbAlignment::profileCount() const {
    assertReadEnabled();
    return m_profileIds.length();
}

// The index must lie between 0 and profileCount() - 1.
ZcDbObjectId TqDbAlignment::profileAt(int index) const {
    assertReadEnabled();
    return m_profileIds[index];
}

// Compares names without regard to case and returns the first match in list order, or a null id
// when there is none. Profiles that do not open are passed over.
ZcDbObjectId TqDbAlignment::profileAtName(const CString& name) const {
    assertReadEnabled();
    for (int i = 0; i < m_profileIds.length(); ++i) {
        CString profileName;
        Zcad::ErrorStatus es = Zcad::eOk;
        if (!styledEntityName(m_profileIds[i], profileName, es)) continue;
        if (profileName.CompareNoCase(name) == 0) return m_profileIds[i];
    }
    return ZcDbObjectId();
}

void TqDbAlignment::profileAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileIds.append(id);
}

void TqDbAlignment::profileRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileIds.remove(id);
}

void TqDbAlignment::profileRemoveAll() {
    m_profileIds.removeAll();
}

// The alignment needs only read access, but the profiles are opened for write to be marked, so one
// that is already open elsewhere may be skipped.
void TqDbAlignment::profileUpdateAll() const {
    assertReadEnabled();
    markGraphicsModified(m_profileIds);
}

void TqDbAlignment::profileGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    ids = m_profileIds;
}

// ---- Profile views

int TqDbAlignment::viewCount() const {
    assertReadEnabled();
    return m_viewIds.length();
}

ZcDbObjectId TqDbAlignment::viewAt(int index) const {
    assertReadEnabled();
    return m_viewIds[index];
}

void TqDbAlignment::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_viewIds.append(id);
}

void TqDbAlignment::viewRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void TqDbAlignment::viewRemoveAll() {
    m_viewIds.removeAll();
    // Setting the physical length to 0 gives back the array's storage as well, where removeAll()
    // by itself just empties the list.
    m_viewIds.setPhysicalLength(0);
}

void TqDbAlignment::viewUpdateAll() const {
    assertReadEnabled();
    markGraphicsModified(m_viewIds);
}

void TqDbAlignment::viewGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    ids = m_viewIds;
}

bool TqDbAlignment::viewIsNameExist(const CString& name) const {
    // A view of another class has no name to take. A listed view must open
    // otherwise; the abort returns here, and then the question has no
    // answer: no view is said to have the name.
    bool faulted = false;
    const auto fault = [&faulted](Zcad::ErrorStatus es) {
        zcrx_abort(L"!%s@%d: %s", kAlignmentSource, kAlignmentViewOpenLine,
                   zcadErrorStatusText(es));
        faulted = true;
    };
    for (int i = 0; i < m_viewIds.length(); ++i) {
        // A null view without a fault means an object of another class. The fault flag has to be
        // tested first, or a view that failed to open would be taken for one of those and the
        // search would go on.
        TqDbStyleEntity* view = tqbsOpenLink<TqDbStyleEntity>(m_viewIds[i], ZcDb::kForRead, fault);
        if (faulted) return false;
        if (!view) continue;
        const bool same = view->name().CompareNoCase(name) == 0;
        // The view is closed before the result is acted on, so a match does not return with it
        // still open.
        view->close();
        if (same) return true;
    }
    return false;
}

// Candidate names are tried against the views listed here through viewIsNameExist(), so names that
// differ only in case count as taken.
CString TqDbAlignment::viewNextName(const CString& name) const {
    return tqag::nextFreeName(name, [this](const CString& n) { return viewIsNameExist(n); });
}

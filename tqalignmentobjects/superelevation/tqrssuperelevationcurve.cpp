/*
 * Holds the calculation parameters of one superelevated curve with its list of critical stations,
 * and derives cross-sections from them. The plan curve is not stored but reached each time through
 * the superelevation, the alignment and the plan number, so stations and direction follow changes
 * of the plan. Stations point back to their record, which is why copying, a change of owner,
 * append and reading all set that link. On this basis the code gives the normal section or one
 * between two stations, and its static tests tell whether plan elements count as straight or turn
 * the same way.
 */
#include "tqalignmentobjects/tqrssuperelevationcurve.h"

#include <cmath>

#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqbase/tqbsfiling.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsSuperElevationCurve::TqRsSuperElevationCurve(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSuperElevationCurve::TqRsSuperElevationCurve(const TqRsSuperElevationCurve& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsSuperElevationCurve& TqRsSuperElevationCurve::operator=(const TqRsSuperElevationCurve& other) {
    if (this == &other) return *this;
    m_number = other.m_number;
    m_alignCurveNumber = other.m_alignCurveNumber;
    m_name = other.m_name;
    // The copy refers to the same superelevation without being in its list; a superelevation that
    // takes it in sets its own pointer afterwards.
    m_superElevation = other.m_superElevation;
    // The mark can be copied before the parameters because setParams writes the members directly;
    // the public setters would clear it.
    m_isCalculated = other.m_isCalculated;
    setParams(other);
    m_stations = other.m_stations;
    // The copied stations still point at the other record. They would take their plan curve from
    // it, and hold a dangling pointer once it is deleted.
    for (int i = 0; i < m_stations.length(); ++i) m_stations[i].setSuperElevationCurve(this);
    return *this;
}

TqRsSuperElevationCurve::~TqRsSuperElevationCurve() = default;

// Takes over the parameters only, lane counts included. Numbers, name, superelevation, stations
// and the calculated mark stay, so the stations in the list can still come from the earlier
// parameters until they are calculated again.
void TqRsSuperElevationCurve::setParams(const TqRsSuperElevationCurve& other) {
    m_rotationPoint = other.m_rotationPoint;
    m_alignType = other.m_alignType;
    m_laneLeftNormalWidth = other.m_laneLeftNormalWidth;
    m_laneLeftNormalGrade = other.m_laneLeftNormalGrade;
    m_laneRightNormalWidth = other.m_laneRightNormalWidth;
    m_laneRightNormalGrade = other.m_laneRightNormalGrade;
    m_shoulderLeftNormalWidth = other.m_shoulderLeftNormalWidth;
    m_shoulderLeftNormalGrade = other.m_shoulderLeftNormalGrade;
    m_shoulderRightNormalWidth = other.m_shoulderRightNormalWidth;
    m_shoulderRightNormalGrade = other.m_shoulderRightNormalGrade;
    m_useSmoothCurves = other.m_useSmoothCurves;
    m_tableName = other.m_tableName;
    m_useWidthChangingForOutsideLine = other.m_useWidthChangingForOutsideLine;
    m_useUserLengthOnStart = other.m_useUserLengthOnStart;
    m_startShift = other.m_startShift;
    m_startUserLength = other.m_startUserLength;
    m_useUserLengthOnEnd = other.m_useUserLengthOnEnd;
    m_endShift = other.m_endShift;
    m_endUserLength = other.m_endUserLength;
    m_laneLeftCount = other.m_laneLeftCount;
    m_laneRightCount = other.m_laneRightCount;
}

void TqRsSuperElevationCurve::setOwnerDbObject(ZcDbObject* owner) {
    // The stations are held by value in the array, so the record passes the owner on and renews
    // their back pointers at the same time.
    for (int i = 0; i < m_stations.length(); ++i) {
        m_stations[i].setOwnerDbObject(owner);
        m_stations[i].setSuperElevationCurve(this);
    }
    TqRsObject::setOwnerDbObject(owner);
}

// This is the record's own number, given out by the superelevation's append and used by prev and
// next to find the record in the list. It is separate from alignCurveNumber, which names the
// element of the plan.
int TqRsSuperElevationCurve::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsSuperElevationCurve::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsSuperElevationCurve::alignCurveNumber() const {
    assertReadEnabled();
    return m_alignCurveNumber;
}

void TqRsSuperElevationCurve::setAlignCurveNumber(int number) {
    assertWriteEnabled();
    m_alignCurveNumber = number;
}

CString TqRsSuperElevationCurve::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsSuperElevationCurve::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}

unsigned int TqRsSuperElevationCurve::laneLeftCount() const {
    assertReadEnabled();
    return m_laneLeftCount;
}

void TqRsSuperElevationCurve::setLaneLeftCount(unsigned int count) {
    assertWriteEnabled();
    m_laneLeftCount = count;
}

unsigned int TqRsSuperElevationCurve::laneRightCount() const {
    assertReadEnabled();
    return m_laneRightCount;
}

void TqRsSuperElevationCurve::setLaneRightCount(unsigned int count) {
    assertWriteEnabled();
    m_laneRightCount = count;
}

bool TqRsSuperElevationCurve::isCalculated() const {
    assertReadEnabled();
    return m_isCalculated;
}

// A calculation parameter: setting it drops the calculated mark.
#define TQAG_CURVE_PARAM_DEFINE(TYPE, NAME, SETTER, MEMBER) \
    TYPE TqRsSuperElevationCurve::NAME() const {            \
        assertReadEnabled();                                \
        return MEMBER;                                      \
    }                                                       \
    void TqRsSuperElevationCurve::SETTER(TYPE value) {      \
        assertWriteEnabled();                               \
        MEMBER = value;                                     \
        m_isCalculated = false;                             \
    }
// A setter clears the mark even when the new value equals the old one. The stations already in the
// list are not touched by it.
TQAG_CURVE_PARAM_DEFINE(CString, tableSuperElevationName, setTableSuperElevationName, m_tableName)
TQAG_CURVE_PARAM_DEFINE(TqAg::SuperElevationType, alignType, setAlignType, m_alignType)
TQAG_CURVE_PARAM_DEFINE(TqRsSuperElevationCurve::RotationPoint, rotationPoint, setRotationPoint,
                        m_rotationPoint)
TQAG_CURVE_PARAM_DEFINE(double, laneLeftNormalWidth, setLaneLeftNormalWidth, m_laneLeftNormalWidth)
TQAG_CURVE_PARAM_DEFINE(double, laneLeftNormalGrade, setLaneLeftNormalGrade, m_laneLeftNormalGrade)
TQAG_CURVE_PARAM_DEFINE(double, laneRightNormalWidth, setLaneRightNormalWidth,
                        m_laneRightNormalWidth)
TQAG_CURVE_PARAM_DEFINE(double, laneRightNormalGrade, setLaneRightNormalGrade,
                        m_laneRightNormalGrade)
TQAG_CURVE_PARAM_DEFINE(double, shoulderLeftNormalWidth, setShoulderLeftNormalWidth,
                        m_shoulderLeftNormalWidth)
TQAG_CURVE_PARAM_DEFINE(double, shoulderLeftNormalGrade, setShoulderLeftNormalGrade,
                        m_shoulderLeftNormalGrade)
TQAG_CURVE_PARAM_DEFINE(double, shoulderRightNormalWidth, setShoulderRightNormalWidth,
                        m_shoulderRightNormalWidth)
TQAG_CURVE_PARAM_DEFINE(double, shoulderRightNormalGrade, setShoulderRightNormalGrade,
                        m_shoulderRightNormalGrade)
TQAG_CURVE_PARAM_DEFINE(bool, useSmoothCurves, setUseSmoothCurves, m_useSmoothCurves)
TQAG_CURVE_PARAM_DEFINE(bool, useWidthChangingForOutsideLine, setUseWidthChangingForOutsideLine,
                        m_useWidthChangingForOutsideLine)
TQAG_CURVE_PARAM_DEFINE(bool, useUserLengthOnStart, setUseUserLengthOnStart, m_useUserLengthOnStart)
TQAG_CURVE_PARAM_DEFINE(double, startShift, setStartShift, m_startShift)
TQAG_CURVE_PARAM_DEFINE(double, startUserLength, setStartUserLength, m_startUserLength)
TQAG_CURVE_PARAM_DEFINE(bool, useUserLengthOnEnd, setUseUserLengthOnEnd, m_useUserLengthOnEnd)
TQAG_CURVE_PARAM_DEFINE(double, endShift, setEndShift, m_endShift)
TQAG_CURVE_PARAM_DEFINE(double, endUserLength, setEndUserLength, m_endUserLength)
#undef TQAG_CURVE_PARAM_DEFINE

TqDbAlignment* TqRsSuperElevationCurve::alignment() const {
    return m_superElevation ? m_superElevation->alignment() : nullptr;
}

TqRsPlanEntityCurve* TqRsSuperElevationCurve::curve() const {
    const TqDbAlignment* owner = alignment();
    // A number of -1 stands for a record tied to no plan curve. A number that the plan does not
    // have, or that belongs to another kind of element, gives null as well, so callers must test
    // the result.
    if (!owner || m_alignCurveNumber == -1) return nullptr;
    TqRsPlanEntity* entity = owner->plan().atNumber(m_alignCurveNumber);
    return entity ? entity->asCurve() : nullptr;
}

// Gives 1 for a clockwise plan curve, -1 for the other way round and 0 when there is no plan curve
// to ask.
int TqRsSuperElevationCurve::direction() const {
    const TqRsPlanEntityCurve* planCurve = curve();
    if (!planCurve) return 0;
    return planCurve->isClockWise() ? 1 : -1;
}

// Relies on the order of the list, whose first entry is the earliest station. A record without
// stations gives 0.0, unlike a superelevation without records, which gives -1.0.
double TqRsSuperElevationCurve::stationStart() const {
    assertReadEnabled();
    return m_stations.isEmpty() ? 0.0 : m_stations.first().station();
}

double TqRsSuperElevationCurve::stationEnd() const {
    assertReadEnabled();
    return m_stations.isEmpty() ? 0.0 : m_stations.last().station();
}

int TqRsSuperElevationCurve::count() const {
    assertReadEnabled();
    return m_stations.length();
}

// A station value changed through this reference does not move the entry within the list; only
// append places by station.
TqRsSuperElevationCriticalStation& TqRsSuperElevationCurve::at(int index) {
    assertReadEnabled();
    return m_stations[index];
}

const TqRsSuperElevationCriticalStation& TqRsSuperElevationCurve::at(int index) const {
    assertReadEnabled();
    return m_stations[index];
}

// Links the copy to this record, drops the old station of the same kind and then places the copy
// by value. If the list is 100, 200, 300 and 100 is of kind kRunoffStart, appending kRunoffStart
// at 250 leaves 200, 250, 300 and returns 1.
int TqRsSuperElevationCurve::append(const TqRsSuperElevationCriticalStation& station) {
    assertWriteEnabled();
    using Critical = TqRsSuperElevationCriticalStation;
    TqRsSuperElevationCriticalStation copy(station);
    // The offset is kept and from here on counts from this record's plan curve, so the link must
    // be set before station() is asked below. A station taken from the record of another curve
    // therefore lands at another plan station.
    copy.setSuperElevationCurve(this);
    copy.setOwnerDbObject(ownerDbObject());
    const Critical::StationType type = copy.stationType();
    // Normal and added stations may occur many times. Of the other kinds append keeps one each, so
    // a new one replaces the old.
    if (type != Critical::kNormal && type != Critical::kAddedFirstHalf &&
        type != Critical::kAddedSecondHalf) {
        for (int i = 0; i < m_stations.length(); ++i) {
            if (m_stations[i].stationType() != type) continue;
            m_stations.removeAt(i);
            break;
        }
    }
    const double value = copy.station();
    for (int i = 0; i < m_stations.length(); ++i) {
        const double at = m_stations[i].station();
        // The comparison is exact, without a tolerance. The entry at this value gives way whatever
        // its kind: a normal station appended at 200 to the list 100, 200, 300 leaves three
        // stations and returns 1.
        if (at == value) {
            m_stations[i] = copy;
            return i;
        }
        if (at > value) {
            m_stations.insertAt(i, copy);
            return i;
        }
    }
    // Reached when the list is empty or when the new station lies beyond all the others.
    m_stations.append(copy);
    return m_stations.length() - 1;
}

Zcad::ErrorStatus TqRsSuperElevationCurve::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(static_cast<std::uint32_t>(m_number));
    // A plan number of -1 goes out as 4294967295, and the cast in dwgInFields turns it back into
    // -1.
    filer->writeUInt32(static_cast<std::uint32_t>(m_alignCurveNumber));
    filer->writeUInt32(static_cast<std::uint32_t>(m_stations.length()));
    for (int i = 0; i < m_stations.length(); ++i)
        if ((es = m_stations[i].dwgOutFields(filer)) != Zcad::eOk) return es;
    // The parameters follow the stations, with the record's name between them and the lane counts
    // at the very end; dwgInFields depends on this order.
    filer->writeString(m_tableName.GetString());
    filer->writeUInt32(static_cast<std::uint32_t>(m_rotationPoint));
    filer->writeUInt32(static_cast<std::uint32_t>(m_alignType));
    filer->writeBool(m_isCalculated);
    filer->writeDouble(m_laneLeftNormalWidth);
    filer->writeDouble(m_laneLeftNormalGrade);
    filer->writeDouble(m_laneRightNormalWidth);
    filer->writeDouble(m_laneRightNormalGrade);
    filer->writeDouble(m_shoulderLeftNormalWidth);
    filer->writeDouble(m_shoulderLeftNormalGrade);
    filer->writeDouble(m_shoulderRightNormalWidth);
    filer->writeDouble(m_shoulderRightNormalGrade);
    filer->writeBool(m_useSmoothCurves);
    filer->writeString(m_name.GetString());
    filer->writeBool(m_useWidthChangingForOutsideLine);
    filer->writeBool(m_useUserLengthOnStart);
    filer->writeDouble(m_startShift);
    filer->writeDouble(m_startUserLength);
    filer->writeBool(m_useUserLengthOnEnd);
    filer->writeDouble(m_endShift);
    filer->writeDouble(m_endUserLength);
    filer->writeUInt32(m_laneLeftCount);
    filer->writeUInt32(m_laneRightCount);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSuperElevationCurve::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The list is emptied only after the version was read, so a failure there leaves the record
    // untouched. Version 0 gives a record without stations whose other fields stay as they were.
    m_stations.removeAll();
    if (version == 0) return filer->filerStatus();
    std::uint32_t word = 0;
    filer->readUInt32(&word);
    m_number = static_cast<std::int32_t>(word);
    filer->readUInt32(&word);
    m_alignCurveNumber = static_cast<std::int32_t>(word);
    // The count is unsigned here; anything beyond int32 is damage as well.
    std::int32_t count = 0;
    if ((es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The new station gets this record as its link, since the link is not part of what is
        // filed.
        TqRsSuperElevationCriticalStation station(this, ownerDbObject());
        // On a failure the stations read so far stay in the list and the parameters keep their
        // earlier values.
        if ((es = station.dwgInFields(filer)) != Zcad::eOk) return es;
        // Added at the end in the filed order. Going through the record's own append would compare
        // plan stations, replace equal ones and drop repeated kinds.
        m_stations.append(station);
    }
    m_tableName = tqag::readText(filer);
    // The word still holds the field read before, so the enum is set only after a good read;
    // otherwise an unrelated number could end up in it.
    if (filer->readUInt32(&word) == Zcad::eOk) m_rotationPoint = static_cast<RotationPoint>(word);
    if (filer->readUInt32(&word) == Zcad::eOk)
        m_alignType = static_cast<TqAg::SuperElevationType>(word);
    filer->readBool(&m_isCalculated);
    filer->readDouble(&m_laneLeftNormalWidth);
    filer->readDouble(&m_laneLeftNormalGrade);
    filer->readDouble(&m_laneRightNormalWidth);
    filer->readDouble(&m_laneRightNormalGrade);
    filer->readDouble(&m_shoulderLeftNormalWidth);
    filer->readDouble(&m_shoulderLeftNormalGrade);
    filer->readDouble(&m_shoulderRightNormalWidth);
    filer->readDouble(&m_shoulderRightNormalGrade);
    filer->readBool(&m_useSmoothCurves);
    m_name = tqag::readText(filer);
    filer->readBool(&m_useWidthChangingForOutsideLine);
    filer->readBool(&m_useUserLengthOnStart);
    filer->readDouble(&m_startShift);
    filer->readDouble(&m_startUserLength);
    filer->readBool(&m_useUserLengthOnEnd);
    filer->readDouble(&m_endShift);
    filer->readDouble(&m_endUserLength);
    // Below version 2 the lane counts are not read, and the record keeps the counts it already
    // has.
    if (version >= 2) {
        filer->readUInt32(&m_laneLeftCount);
        filer->readUInt32(&m_laneRightCount);
    }
    return filer->filerStatus();
}

void TqRsSuperElevationCurve::removeAt(double station) {
    // The search comes first, so asking for a station that is not there needs no write access.
    const int index = findCriticalStationByStation(station);
    if (index < 0) return;
    assertWriteEnabled();
    m_stations.removeAt(index);
}

// The values must be equal to the last bit, so pass one obtained from station() of an entry rather
// than one computed in another way.
int TqRsSuperElevationCurve::findCriticalStationByStation(double station) const {
    assertReadEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i].station() == station) return i;
    return -1;
}

// For the kinds that may occur more than once, this gives the entry that comes first in the list.
int TqRsSuperElevationCurve::findCriticalStationByType(int type) const {
    assertReadEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i].stationType() == type) return i;
    return -1;
}

void TqRsSuperElevationCurve::removeStationsOnStart() {
    assertWriteEnabled();
    // Goes from the back because each removal shifts the entries behind it. Kinds 0 to 10 are
    // dropped, which takes the normal stations and those added in the first half along.
    for (int i = m_stations.length() - 1; i >= 0; --i)
        if (m_stations[i].stationType() < 100) m_stations.removeAt(i);
}

void TqRsSuperElevationCurve::removeStationsOnEnd() {
    assertWriteEnabled();
    // Drops kinds 101 to 110. No named kind has the number 100, so together with
    // removeStationsOnStart this empties a list made of the named kinds.
    for (int i = m_stations.length() - 1; i >= 0; --i)
        if (m_stations[i].stationType() > 100) m_stations.removeAt(i);
}

// The record is recognised by its number and not by its address, so a copy finds the neighbours of
// its original too. The result is null for the first record and for a number that the list does
// not have.
TqRsSuperElevationCurve* TqRsSuperElevationCurve::prev() const {
    if (!m_superElevation) return nullptr;
    for (int i = 0; i < m_superElevation->count(); ++i)
        if (m_superElevation->atIndex(i)->number() == m_number)
            return i > 0 ? m_superElevation->atIndex(i - 1) : nullptr;
    return nullptr;
}

// The counterpart of prev, with null for the last record.
TqRsSuperElevationCurve* TqRsSuperElevationCurve::next() const {
    if (!m_superElevation) return nullptr;
    const int count = m_superElevation->count();
    for (int i = 0; i < count; ++i)
        if (m_superElevation->atIndex(i)->number() == m_number)
            return i + 1 < count ? m_superElevation->atIndex(i + 1) : nullptr;
    return nullptr;
}

// The normal grades change sign, so 0.02 becomes -0.02 on either side. A lane width covers all
// lanes of its side, 2 lanes of 3.75 giving 7.5, while a shoulder width is taken as it is. Inside
// and outside values are equal. Offset 0, kind kNormal and a null owner are left for the caller to
// change.
TqRsSuperElevationCriticalStation TqRsSuperElevationCurve::createDefaultCriticalStation() const {
    assertReadEnabled();
    TqRsSuperElevationCriticalStation normal(this, nullptr);
    normal.setDirection(direction());
    const double laneLeft = static_cast<double>(m_laneLeftCount) * m_laneLeftNormalWidth;
    const double laneRight = static_cast<double>(m_laneRightCount) * m_laneRightNormalWidth;
    normal.setGradeLaneInsideLeft(-m_laneLeftNormalGrade);
    normal.setGradeLaneOutsideLeft(-m_laneLeftNormalGrade);
    normal.setGradeLaneInsideRight(-m_laneRightNormalGrade);
    normal.setGradeLaneOutsideRight(-m_laneRightNormalGrade);
    normal.setGradeShoulderInsideLeft(-m_shoulderLeftNormalGrade);
    normal.setGradeShoulderOutsideLeft(-m_shoulderLeftNormalGrade);
    normal.setGradeShoulderInsideRight(-m_shoulderRightNormalGrade);
    normal.setGradeShoulderOutsideRight(-m_shoulderRightNormalGrade);
    normal.setWidthLaneInsideLeft(laneLeft);
    normal.setWidthLaneOutsideLeft(laneLeft);
    normal.setWidthLaneInsideRight(laneRight);
    normal.setWidthLaneOutsideRight(laneRight);
    normal.setWidthShoulderInsideLeft(m_shoulderLeftNormalWidth);
    normal.setWidthShoulderOutsideLeft(m_shoulderLeftNormalWidth);
    normal.setWidthShoulderInsideRight(m_shoulderRightNormalWidth);
    normal.setWidthShoulderOutsideRight(m_shoulderRightNormalWidth);
    return normal;
}

int TqRsSuperElevationCurve::createInterpolatedCriticalStation(
    double station, TqRsSuperElevationCriticalStation& out) const {
    assertReadEnabled();
    const double tol = ZcGeContext::gTol.equalPoint();
    // The tolerance admits a station that rounding has put just outside the ends. Farther out the
    // result is 0 and `out` is not touched.
    if (m_stations.isEmpty() || station < m_stations.first().station() - tol ||
        station > m_stations.last().station() + tol)
        return 0;
    // There is no second station to interpolate with, and the request lies within the tolerance of
    // the only one, so its section holds, kind included.
    if (m_stations.length() == 1) {
        out = m_stations.first();
        out.setSuperElevationCurve(this);
        out.setStation(station);
        out.setDirection(direction());
        out.setOwnerDbObject(ownerDbObject());
        return 1;
    }
    int index = m_stations.length() - 1;
    // Finds the first pair whose later station reaches the request. With stations at 100, 150 and
    // 200, a request for 150 stops at index 1, so f becomes 1 and the values of 150 itself result.
    for (int i = 1; i < m_stations.length(); ++i)
        if (station <= m_stations[i].station() + tol) {
            index = i;
            break;
        }
    const TqRsSuperElevationCriticalStation& before = m_stations[index - 1];
    const TqRsSuperElevationCriticalStation& after = m_stations[index];
    const double run = after.station() - before.station();
    // Two stations of one value: the earlier one's section holds there.
    const double f = run == 0.0 ? 0.0 : (station - before.station()) / run;
    // Exactly on the earlier station its kind and smooth curve length are taken over too. In all
    // other cases `out` keeps the kind it came with, and setStation below measures against that
    // kind, so the caller has to set it beforehand.
    if (f == 0.0) out = before;
    out.setOwnerDbObject(nullptr);
    out.setSuperElevationCurve(this);
    // Comes after the link to this record, because the offset is taken against its plan curve.
    out.setStation(station);
    out.setDirection(direction());
    // A grade of -0.02 at 100 and 0.04 at 150 gives f = 0.5 at 125 and so 0.01. Within the
    // tolerance at the ends f may lie slightly below 0 or above 1.
    for (int v = 0; v < TqRsSuperElevationCriticalStation::kValueCount; ++v)
        out.setValueAt(v, before.valueAt(v) + f * (after.valueAt(v) - before.valueAt(v)));
    return 1;
}

void TqRsSuperElevationCurve::createName() {
    const TqDbAlignment* owner = alignment();
    if (!owner) return;
    const TqRsAlignmentPlan& plan = owner->plan();
    int curves = 0;
    // Counts the circular curves that come before this one in the plan. For tangent, curve,
    // tangent, curve, the record of the last element counts one and gets the number 2. If the plan
    // does not have the number, all its curves are counted. The name is stored text and keeps the
    // position found at this call.
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* entity = plan.at(i);
        if (entity->number() == m_alignCurveNumber) break;
        if (entity->type() == TqSt::kPlanEntityCurve) ++curves;
    }
    CString name;
    name.Format(L"Кривая %d", curves + 1);
    setName(name);
}

// A circular curve flatter than the last grade row of the table counts as straight. With a last
// radius of 2000, a curve of 2500 gives 1 and one of exactly 2000 gives 0. A table without grade
// rows has -1e20 there, whose absolute value no real radius exceeds, so its curves are not taken
// as straight. Spirals give 0, and so do curves when no table is passed.
int TqRsSuperElevationCurve::isTangent(const TqRsPlanEntity* entity,
                                       const TqAgTableSuperElevation* table) {
    if (!entity) return 0;
    const TqSt::PlanEntityType type = entity->type();
    if (type == TqSt::kPlanEntityTangent) return 1;
    if (type != TqSt::kPlanEntityCurve || !table) return 0;
    const double radius = const_cast<TqRsPlanEntity*>(entity)->asCurve()->radius();
    return std::fabs(radius) > std::fabs(table->maxRadius()) ? 1 : 0;
}

// A result of 0 means either opposite turning or that the two cannot be compared, as when one is
// null or is neither a curve nor a spiral. Callers that need to tell these apart must look at the
// elements first.
int TqRsSuperElevationCurve::isSameDirected(const TqRsPlanEntity* first,
                                            const TqRsPlanEntity* second) {
    if (!first || !second) return 0;
    auto* a = const_cast<TqRsPlanEntity*>(first);
    auto* b = const_cast<TqRsPlanEntity*>(second);
    if (a->asCurve() && b->asCurve()) return isSameDirectedLocal(a->asCurve(), b->asCurve());
    if (a->asCurve() && b->asSpiral()) return isSameDirectedLocal(a->asCurve(), b->asSpiral());
    // The arguments are swapped to fit the overload for a curve and a spiral; the comparison is
    // symmetric, so the result is the same.
    if (a->asSpiral() && b->asCurve()) return isSameDirectedLocal(b->asCurve(), a->asSpiral());
    if (a->asSpiral() && b->asSpiral()) return isSameDirectedLocal(a->asSpiral(), b->asSpiral());
    return 0;
}

int TqRsSuperElevationCurve::isSameDirectedLocal(const TqRsPlanEntityCurve* first,
                                                 const TqRsPlanEntityCurve* second) {
    // Both flags are reduced to true or false before they are compared, so that two different
    // nonzero values still count as the same direction.
    return (first->isClockWise() != 0) == (second->isClockWise() != 0) ? 1 : 0;
}

int TqRsSuperElevationCurve::isSameDirectedLocal(const TqRsPlanEntityCurve* first,
                                                 const TqRsPlanEntitySpiral* second) {
    return (first->isClockWise() != 0) == (second->isClockWise() != 0) ? 1 : 0;
}

int TqRsSuperElevationCurve::isSameDirectedLocal(const TqRsPlanEntitySpiral* first,
                                                 const TqRsPlanEntitySpiral* second) {
    // Two spirals that both turn counterclockwise agree as well and give 1.
    return (first->isClockWise() != 0) == (second->isClockWise() != 0) ? 1 : 0;
}

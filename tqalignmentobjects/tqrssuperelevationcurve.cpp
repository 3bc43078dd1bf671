/*
 * Keeps one curve's superelevation data in memory, with its critical stations in a list ordered by
 * station, and moves it to and from a drawing filer. Stations hold a pointer back to the record
 * that contains them, so copying, owner changes, insertion and reading set that pointer again. The
 * plan curve is not stored but looked up by number through the owning superelevation and its
 * alignment, which means the record must be attached with setSuperElevation first. Writing and
 * reading go through the fields in one fixed order, with fields added later placed at the end and
 * guarded by the version.
 */
#include "tqalignmentobjects/tqrssuperelevationcurve.h"

#include "internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsSuperElevationCurve::TqRsSuperElevationCurve(ZcDbObject* owner) : TqRsObject(owner) {}

// The copy starts without an owner object, because the assignment copies only this class's members
// and never touches the base. Whoever takes the copy must call setOwnerDbObject.
TqRsSuperElevationCurve::TqRsSuperElevationCurve(const TqRsSuperElevationCurve& other)
    : TqRsObject(nullptr) {
    *this = other;
}

// The base assignment is not called, so the target keeps its own owner object while it takes over
// the source's superelevation pointer.
TqRsSuperElevationCurve& TqRsSuperElevationCurve::operator=(const TqRsSuperElevationCurve& other) {
    if (this == &other) return *this;
    m_number = other.m_number;
    m_alignCurveNumber = other.m_alignCurveNumber;
    m_name = other.m_name;
    m_superElevation = other.m_superElevation;
    m_isCalculated = other.m_isCalculated;
    // setParams writes the members directly, so the calculated mark copied just before survives;
    // going through the setters would clear it.
    setParams(other);
    m_stations = other.m_stations;
    // The copied stations may still point at the source record. Without this loop they would refer
    // to an object that can be destroyed before this one.
    for (int i = 0; i < m_stations.length(); ++i) m_stations[i].setSuperElevationCurve(this);
    return *this;
}

// The superelevation is only pointed to, not owned, so nothing has to be deleted here; the
// stations go with their array.
TqRsSuperElevationCurve::~TqRsSuperElevationCurve() = default;

// Leaves this record's calculated mark as it was, even if the parameters differ, and makes no
// write check of its own. A new calculation parameter must be added here as well as in the two
// filing methods, or copies will lose it.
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

// Also points the stations at this record again, which makes the call usable for repairing the
// links after the list was changed.
void TqRsSuperElevationCurve::setOwnerDbObject(ZcDbObject* owner) {
    for (int i = 0; i < m_stations.length(); ++i) {
        m_stations[i].setOwnerDbObject(owner);
        m_stations[i].setSuperElevationCurve(this);
    }
    TqRsObject::setOwnerDbObject(owner);
}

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

// Number, curve number and name identify the record and do not enter the calculation, so their
// setters leave the calculated mark alone.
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
// The old value is not compared with the new one, so setting a parameter to the value it already
// has drops the mark too.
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
    // Null has two sources: the record is not attached to a superelevation, or that superelevation
    // has no alignment.
    return m_superElevation ? m_superElevation->alignment() : nullptr;
}

// Nothing is cached: the number is resolved anew on each call, so the result follows changes of
// the plan. The default number -1 means no curve and never reaches the lookup.
TqRsPlanEntityCurve* TqRsSuperElevationCurve::curve() const {
    const TqDbAlignment* owner = alignment();
    if (!owner || m_alignCurveNumber == -1) return nullptr;
    TqRsPlanEntity* entity = owner->plan().atNumber(m_alignCurveNumber);
    return entity ? entity->asCurve() : nullptr;
}

// 0 covers an unattached record, the number -1 and a number for which curve() finds no curve, so
// test for it before using the result as a sign.
int TqRsSuperElevationCurve::direction() const {
    const TqRsPlanEntityCurve* planCurve = curve();
    if (!planCurve) return 0;
    return planCurve->isClockWise() ? 1 : -1;
}

// Relies on the list being in station order. A first station lying at 0.0 gives the same answer as
// an empty list; use count() to tell them apart.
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

// Changing an element through this reference does not sort the list again; a station that has to
// move should go through append.
TqRsSuperElevationCriticalStation& TqRsSuperElevationCurve::at(int index) {
    assertReadEnabled();
    return m_stations[index];
}

const TqRsSuperElevationCriticalStation& TqRsSuperElevationCurve::at(int index) const {
    assertReadEnabled();
    return m_stations[index];
}

// Works in two passes: it first drops an earlier station of the same kind, then finds the place by
// station. With 100 (A), 150 (B) and 200 (C), appending a B at 250 removes the one at 150 and puts
// the new one at index 2. Returned indexes hold only until the next append, since stations can
// shift either way.
int TqRsSuperElevationCurve::append(const TqRsSuperElevationCriticalStation& station) {
    assertWriteEnabled();
    using Critical = TqRsSuperElevationCriticalStation;
    // The copy is made before the list changes, so the argument may itself be an element of this
    // list; a reference would be shifted or left dangling by the removal.
    TqRsSuperElevationCriticalStation copy(station);
    copy.setSuperElevationCurve(this);
    copy.setOwnerDbObject(ownerDbObject());
    const Critical::StationType type = copy.stationType();
    // These three kinds may occur several times in one record. For the others one station per kind
    // is kept, and stopping at the first match is enough as long as the list was built through
    // here.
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
        // The comparison is exact, so stations differing by a rounding error stay separate. An
        // equal one is overwritten even when it is of another kind: a second station at 150 takes
        // the slot of the first and the count stays the same.
        if (at == value) {
            m_stations[i] = copy;
            return i;
        }
        if (at > value) {
            m_stations.insertAt(i, copy);
            return i;
        }
    }
    // Reached with an empty list or when the new station lies beyond all the others.
    m_stations.append(copy);
    return m_stations.length() - 1;
}

// The order of the writes is the file format and must match dwgInFields step by step. Neither the
// owner nor the superelevation is filed, so these links have to be set after reading.
Zcad::ErrorStatus TqRsSuperElevationCurve::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(static_cast<std::uint32_t>(m_number));
    // The number goes out as its bit pattern: -1 is written as 0xFFFFFFFF and turns back into -1
    // through the cast on reading.
    filer->writeUInt32(static_cast<std::uint32_t>(m_alignCurveNumber));
    filer->writeUInt32(static_cast<std::uint32_t>(m_stations.length()));
    for (int i = 0; i < m_stations.length(); ++i)
        if ((es = m_stations[i].dwgOutFields(filer)) != Zcad::eOk) return es;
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
    // The lane counts come last because version 1 data end before them; a further field belongs
    // after them, with a higher version number.
    filer->writeUInt32(m_laneLeftCount);
    filer->writeUInt32(m_laneRightCount);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSuperElevationCurve::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    // A failure here leaves the record untouched, since nothing has been changed yet.
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Cleared before the version is judged, so version 0 gives a record without stations whose
    // other fields keep their values.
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
        // Built with this record and its owner, so the links are in place before the station reads
        // its own fields.
        TqRsSuperElevationCriticalStation station(this, ownerDbObject());
        if ((es = station.dwgInFields(filer)) != Zcad::eOk) return es;
        // Added in filed order, without the sorting and the kind check of this class's append. The
        // order is right because the writer goes through a sorted list.
        m_stations.append(station);
    }
    m_tableName = tqag::readText(filer);
    // Assigned only after a successful read; otherwise the word still holding the curve number
    // could be taken for a rotation point.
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
    // Version 1 carries no lane counts, so the members keep what they had, which is 2 and 2 in a
    // new record.
    if (version >= 2) {
        filer->readUInt32(&m_laneLeftCount);
        filer->readUInt32(&m_laneRightCount);
    }
    return filer->filerStatus();
}

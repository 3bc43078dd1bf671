/*
 * Stores one cross-section as a block of sixteen numbers plus a station kept as an offset, and
 * turns that offset into a plan station on demand. The named getters and setters come from a macro
 * and all pass through valueAt and setValueAt, where the read and write checks sit. The base of
 * the offset depends on the plan curve reached through m_curve and on the kind of station, so both
 * must be in place before a station is set or read.
 */
#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"

#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// Field indexes of the sixteen values.
enum CriticalValueIndex : int {
    // The filing loops write and read the array from index 0 to 15, so moving an entry would give
    // the values of existing drawings another meaning. The order must also match the one described
    // at kValueCount.
    kGradeLaneInsideLeft,
    kGradeLaneOutsideLeft,
    kGradeLaneInsideRight,
    kGradeLaneOutsideRight,
    kGradeShoulderInsideLeft,
    kGradeShoulderOutsideLeft,
    kGradeShoulderInsideRight,
    kGradeShoulderOutsideRight,
    kWidthLaneInsideLeft,
    kWidthLaneOutsideLeft,
    kWidthLaneInsideRight,
    kWidthLaneOutsideRight,
    kWidthShoulderInsideLeft,
    kWidthShoulderOutsideLeft,
    kWidthShoulderInsideRight,
    kWidthShoulderOutsideRight,
};
constexpr int kFirstEndSideStationType = 100;
}  // namespace

TqRsSuperElevationCriticalStation::TqRsSuperElevationCriticalStation(
    const TqRsSuperElevationCurve* curve, ZcDbObject* owner)
    : TqRsObject(owner), m_curve(curve) {}

TqRsSuperElevationCriticalStation::TqRsSuperElevationCriticalStation(
    const TqRsSuperElevationCriticalStation& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsSuperElevationCriticalStation& TqRsSuperElevationCriticalStation::operator=(
    const TqRsSuperElevationCriticalStation& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_station = other.m_station;
    for (int i = 0; i < kValueCount; ++i) m_values[i] = other.m_values[i];
    m_smoothCurveLength = other.m_smoothCurveLength;
    m_type = other.m_type;
    m_direction = other.m_direction;
    // The record pointer is copied too, so a copy measures from the source's plan curve until
    // setSuperElevationCurve gives it another; the same offset then counts from the new curve.
    m_curve = other.m_curve;
    return *this;
}

TqRsSuperElevationCriticalStation::~TqRsSuperElevationCriticalStation() = default;

// With a plan curve from 500 to 800, an offset of -50 and kind kRunoffStart (3) stands at 450, and
// 30 with kind kRunoutEnd (105) at 830. When the curve's end moves to 820, the second becomes 850
// and the first stays, with nothing stored anew.
double TqRsSuperElevationCriticalStation::stationBase() const {
    const TqRsPlanEntityCurve* planCurve = m_curve ? m_curve->curve() : nullptr;
    if (!planCurve) return 0.0;
    return m_type < kFirstEndSideStationType ? planCurve->startStation() : planCurve->endStation();
}

double TqRsSuperElevationCriticalStation::station() const {
    assertReadEnabled();
    return m_station + stationBase();
}

void TqRsSuperElevationCriticalStation::setStation(double station) {
    assertWriteEnabled();
    // Only the distance to the current base is kept: 450 on a curve starting at 500 is stored as
    // -50 for a start-side kind. Without a plan curve the base is 0 and 450 itself is stored.
    m_station = station - stationBase();
}

TqRsSuperElevationCriticalStation::StationType TqRsSuperElevationCriticalStation::stationType()
    const {
    assertReadEnabled();
    return m_type;
}

void TqRsSuperElevationCriticalStation::setStationType(StationType type) {
    assertWriteEnabled();
    // The offset is not converted. On a curve from 500 to 800, -50 reads as 450 under kind 3 but
    // as 750 under kind 105, so a change across 100 needs setStation again afterwards.
    m_type = type;
}

double TqRsSuperElevationCriticalStation::smoothCurveLength() const {
    assertReadEnabled();
    return m_smoothCurveLength;
}

void TqRsSuperElevationCriticalStation::setSmoothCurveLength(double length) {
    assertWriteEnabled();
    m_smoothCurveLength = length;
}

int TqRsSuperElevationCriticalStation::direction() const {
    assertReadEnabled();
    return m_direction;
}

void TqRsSuperElevationCriticalStation::setDirection(int direction) {
    assertWriteEnabled();
    m_direction = direction;
}

double TqRsSuperElevationCriticalStation::valueAt(int index) const {
    assertReadEnabled();
    // The index is not checked and must lie between 0 and kValueCount - 1.
    return m_values[index];
}

void TqRsSuperElevationCriticalStation::setValueAt(int index, double value) {
    assertWriteEnabled();
    m_values[index] = value;
}

#define TQAG_CRITICAL_VALUE_DEFINE(NAME, SETTER, INDEX)            \
    double TqRsSuperElevationCriticalStation::NAME() const {       \
        return valueAt(INDEX);                                     \
    }                                                              \
    void TqRsSuperElevationCriticalStation::SETTER(double value) { \
        setValueAt(INDEX, value);                                  \
    }
// Each line ties a getter and setter pair to its index. A pair with the wrong index would still
// compile, so the names have to be matched by eye.
TQAG_CRITICAL_VALUE_DEFINE(gradeLaneInsideLeft, setGradeLaneInsideLeft, kGradeLaneInsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(gradeLaneOutsideLeft, setGradeLaneOutsideLeft, kGradeLaneOutsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(gradeLaneInsideRight, setGradeLaneInsideRight, kGradeLaneInsideRight)
TQAG_CRITICAL_VALUE_DEFINE(gradeLaneOutsideRight, setGradeLaneOutsideRight, kGradeLaneOutsideRight)
TQAG_CRITICAL_VALUE_DEFINE(gradeShoulderInsideLeft, setGradeShoulderInsideLeft,
                           kGradeShoulderInsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(gradeShoulderOutsideLeft, setGradeShoulderOutsideLeft,
                           kGradeShoulderOutsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(gradeShoulderInsideRight, setGradeShoulderInsideRight,
                           kGradeShoulderInsideRight)
TQAG_CRITICAL_VALUE_DEFINE(gradeShoulderOutsideRight, setGradeShoulderOutsideRight,
                           kGradeShoulderOutsideRight)
TQAG_CRITICAL_VALUE_DEFINE(widthLaneInsideLeft, setWidthLaneInsideLeft, kWidthLaneInsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(widthLaneOutsideLeft, setWidthLaneOutsideLeft, kWidthLaneOutsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(widthLaneInsideRight, setWidthLaneInsideRight, kWidthLaneInsideRight)
TQAG_CRITICAL_VALUE_DEFINE(widthLaneOutsideRight, setWidthLaneOutsideRight, kWidthLaneOutsideRight)
TQAG_CRITICAL_VALUE_DEFINE(widthShoulderInsideLeft, setWidthShoulderInsideLeft,
                           kWidthShoulderInsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(widthShoulderOutsideLeft, setWidthShoulderOutsideLeft,
                           kWidthShoulderOutsideLeft)
TQAG_CRITICAL_VALUE_DEFINE(widthShoulderInsideRight, setWidthShoulderInsideRight,
                           kWidthShoulderInsideRight)
TQAG_CRITICAL_VALUE_DEFINE(widthShoulderOutsideRight, setWidthShoulderOutsideRight,
                           kWidthShoulderOutsideRight)
#undef TQAG_CRITICAL_VALUE_DEFINE

Zcad::ErrorStatus TqRsSuperElevationCriticalStation::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The offset goes out as stored, so filing needs no plan curve. The pointer m_curve is not
    // filed; whoever reads the station back supplies it.
    filer->writeDouble(m_station);
    for (double value : m_values) filer->writeDouble(value);
    filer->writeDouble(m_smoothCurveLength);
    filer->writeUInt32(static_cast<std::uint32_t>(m_type));
    filer->writeInt32(m_direction);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSuperElevationCriticalStation::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // After version 0 nothing more is read and the fields keep the values they had.
    if (version == 0) return filer->filerStatus();
    // The reads follow the order of dwgOutFields exactly; a change to one side needs the same
    // change on the other.
    filer->readDouble(&m_station);
    for (double& value : m_values) filer->readDouble(&value);
    filer->readDouble(&m_smoothCurveLength);
    std::uint32_t type = 0;
    // The kind passes through a plain word and is set only after a good read, so a failed one
    // leaves the old kind.
    if (filer->readUInt32(&type) == Zcad::eOk) m_type = static_cast<StationType>(type);
    filer->readInt32(&m_direction);
    return filer->filerStatus();
}

/*
 * Holds the rules that decide where a corridor interval gets extra stations: four steps, six
 * switches and a list of additional stations with texts. Stations and texts sit in two parallel
 * lists sharing one index, so whatever inserts, removes, clears or files one must do the same to
 * the other. Insertion keeps the stations ascending and checks them against the parent interval;
 * after that they are held to its ends again only when removeOutsideAdditionalStations is called.
 * Filing uses a fixed field order, and reading gathers everything in locals before it assigns a
 * member.
 */
#include "tqcorridorobjects/tqrscorridorintervalsampledata.h"

#include <cmath>
#include <string>

#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// A tagged double; a tagged string takes at least its tag.
constexpr std::size_t kSampleStationBytes = 9;
constexpr std::size_t kSampleDescriptionBytes = 1;
}  // namespace

TqRsCorridorIntervalSampleData::TqRsCorridorIntervalSampleData(TqRsCorridorInterval* parent,
                                                               ZcDbObject* owner)
    : TqRsObject(owner), m_parent(parent) {}

// The base part is copied by its own constructor, the rest by the assignment below. That
// assignment leaves m_parent alone, so it keeps its null initializer and addAdditionalStaion
// checks no range until setParentInterval is called.
TqRsCorridorIntervalSampleData::TqRsCorridorIntervalSampleData(
    const TqRsCorridorIntervalSampleData& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsCorridorIntervalSampleData& TqRsCorridorIntervalSampleData::operator=(
    const TqRsCorridorIntervalSampleData& other) {
    if (this == &other) return *this;
    // Neither the base part nor m_parent is assigned, so the target stays tied to its own interval
    // and takes over only the rules. A field added to the class must be added here too, or copies
    // would miss it.
    m_curveStep = other.m_curveStep;
    m_tangentStep = other.m_tangentStep;
    m_spiralStep = other.m_spiralStep;
    m_verticalCurveStep = other.m_verticalCurveStep;
    m_usePlanGeomPoints = other.m_usePlanGeomPoints;
    m_useProfileGeomPoints = other.m_useProfileGeomPoints;
    m_usePVIPoints = other.m_usePVIPoints;
    m_useHorisontalTargetGeomPoints = other.m_useHorisontalTargetGeomPoints;
    m_useVerticalTargetGeomPoints = other.m_useVerticalTargetGeomPoints;
    m_interpolate = other.m_interpolate;
    m_stations = other.m_stations;
    m_descriptions = other.m_descriptions;
    return *this;
}

TqRsCorridorIntervalSampleData::~TqRsCorridorIntervalSampleData() = default;

// ---- Steps and switches

double TqRsCorridorIntervalSampleData::curveStep() const {
    assertReadEnabled();
    return m_curveStep;
}

void TqRsCorridorIntervalSampleData::setCurveStep(double step) {
    assertWriteEnabled();
    m_curveStep = step;
}

double TqRsCorridorIntervalSampleData::tangentStep() const {
    assertReadEnabled();
    return m_tangentStep;
}

void TqRsCorridorIntervalSampleData::setTangentStep(double step) {
    assertWriteEnabled();
    m_tangentStep = step;
}

double TqRsCorridorIntervalSampleData::spiralStep() const {
    assertReadEnabled();
    return m_spiralStep;
}

void TqRsCorridorIntervalSampleData::setSpiralStep(double step) {
    assertWriteEnabled();
    m_spiralStep = step;
}

double TqRsCorridorIntervalSampleData::vericalCurveStep() const {
    assertReadEnabled();
    return m_verticalCurveStep;
}

void TqRsCorridorIntervalSampleData::setVerticalCurveStep(double step) {
    assertWriteEnabled();
    m_verticalCurveStep = step;
}

bool TqRsCorridorIntervalSampleData::usePlanGeomPoints() const {
    assertReadEnabled();
    return m_usePlanGeomPoints;
}

void TqRsCorridorIntervalSampleData::setUsePlanGeomPoints(bool use) {
    assertWriteEnabled();
    m_usePlanGeomPoints = use;
}

bool TqRsCorridorIntervalSampleData::useProfileGeomPoints() const {
    assertReadEnabled();
    return m_useProfileGeomPoints;
}

void TqRsCorridorIntervalSampleData::setUseProfileGeomPoints(bool use) {
    assertWriteEnabled();
    m_useProfileGeomPoints = use;
}

bool TqRsCorridorIntervalSampleData::usePVIPoints() const {
    assertReadEnabled();
    return m_usePVIPoints;
}

void TqRsCorridorIntervalSampleData::setUsePVIPoints(bool use) {
    assertWriteEnabled();
    m_usePVIPoints = use;
}

bool TqRsCorridorIntervalSampleData::useHorisontalTargetGeomPoints() const {
    assertReadEnabled();
    return m_useHorisontalTargetGeomPoints;
}

void TqRsCorridorIntervalSampleData::setUseHorisontalTargetGeomPoints(bool use) {
    assertWriteEnabled();
    m_useHorisontalTargetGeomPoints = use;
}

bool TqRsCorridorIntervalSampleData::useVerticalTargetGeomPoints() const {
    assertReadEnabled();
    return m_useVerticalTargetGeomPoints;
}

void TqRsCorridorIntervalSampleData::setUseVerticalTargetGeomPoints(bool use) {
    assertWriteEnabled();
    m_useVerticalTargetGeomPoints = use;
}

bool TqRsCorridorIntervalSampleData::interpolate() const {
    assertReadEnabled();
    return m_interpolate;
}

void TqRsCorridorIntervalSampleData::setInterpolate(bool interpolate) {
    assertWriteEnabled();
    m_interpolate = interpolate;
}

// ---- Additional stations

int TqRsCorridorIntervalSampleData::additionalStaionCount() const {
    assertReadEnabled();
    return m_stations.length();
}

int TqRsCorridorIntervalSampleData::addAdditionalStaion(double station,
                                                        const CString& description) {
    assertWriteEnabled();
    // The comparisons below are all false for a NaN, so without this test it would pass the range
    // and duplicate checks and land at the end of the list, spoiling the ascending order.
    if (std::isnan(station)) return -1;
    // Both ends of the interval are allowed. With no parent there are no limits.
    if (m_parent && (station < m_parent->stationStart() || station > m_parent->stationEnd()))
        return -1;
    // Starts as the append position, which stands when no held station is larger. With 10, 20 and
    // 30 held, adding 25 stops at index 2 and gives 10, 20, 25, 30; adding 20 is refused at index
    // 1. The ascending order lets the loop stop at the first larger value without missing a
    // duplicate.
    int at = m_stations.length();
    for (int i = 0; i < m_stations.length(); ++i) {
        if (m_stations[i] == station) return -1;
        if (m_stations[i] > station) {
            at = i;
            break;
        }
    }
    m_stations.insertAt(at, station);
    m_descriptions.insertAt(at, description);
    return at;
}

double TqRsCorridorIntervalSampleData::additionalStation(int index) const {
    assertReadEnabled();
    return m_stations[index];
}

CString TqRsCorridorIntervalSampleData::additionalStationDesctription(int index) const {
    assertReadEnabled();
    return m_descriptions[index];
}

// The comparison has no tolerance, so a station computed again with different rounding is not
// found: 0.1 + 0.2 does not match a stored 0.3.
CString TqRsCorridorIntervalSampleData::additionalStationDesctription(double station) const {
    assertReadEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i] == station) return m_descriptions[i];
    return CString();
}

void TqRsCorridorIntervalSampleData::setAdditionalStationSedDescription(
    int index, const CString& description) {
    assertWriteEnabled();
    if (index >= 0 && index < m_descriptions.length()) m_descriptions[index] = description;
}

void TqRsCorridorIntervalSampleData::removeAdditionalStationAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_stations.length()) return;
    m_stations.removeAt(index);
    m_descriptions.removeAt(index);
}

void TqRsCorridorIntervalSampleData::removeAdditionalStationAt(double station) {
    assertWriteEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i] == station) {
            // The index overload shrinks both lists. Returning at once is enough because no two
            // stations are equal.
            removeAdditionalStationAt(i);
            return;
        }
}

void TqRsCorridorIntervalSampleData::removeOutsideAdditionalStations() {
    assertWriteEnabled();
    if (!m_parent) return;
    const double start = m_parent->stationStart();
    const double end = m_parent->stationEnd();
    // Runs from the back so that a removal shifts only entries already checked. The negated test
    // also drops a NaN. For an interval from 0 to 100 with 0, 40 and 100 held, only 40 stays.
    for (int i = m_stations.length() - 1; i >= 0; --i)
        if (!(m_stations[i] > start && m_stations[i] < end)) removeAdditionalStationAt(i);
}

void TqRsCorridorIntervalSampleData::clearAdditionalStations() {
    assertWriteEnabled();
    m_stations.setLogicalLength(0);
    m_descriptions.setLogicalLength(0);
}

// ---- Filing

Zcad::ErrorStatus TqRsCorridorIntervalSampleData::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of these writes is the format, since dwgInFields reads the values back by
    // position. One count serves both lists, so they must be equally long; all stations come
    // first, then all descriptions.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_curveStep);
    filer->writeDouble(m_tangentStep);
    filer->writeDouble(m_spiralStep);
    filer->writeDouble(m_verticalCurveStep);
    filer->writeBool(m_usePlanGeomPoints);
    filer->writeBool(m_useProfileGeomPoints);
    filer->writeBool(m_usePVIPoints);
    filer->writeBool(m_useHorisontalTargetGeomPoints);
    filer->writeBool(m_useVerticalTargetGeomPoints);
    filer->writeBool(m_interpolate);
    filer->writeUInt32(static_cast<std::uint32_t>(m_stations.length()));
    for (double station : m_stations) filer->writeDouble(station);
    for (const CString& description : m_descriptions) filer->writeString(description.str());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorIntervalSampleData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Filled by position in the order of writing, so the indexes used in the assignments at the
    // end must follow dwgOutFields.
    double steps[4] = {};
    bool switches[6] = {};
    for (double& value : steps)
        if ((es = filer->readDouble(&value)) != Zcad::eOk) return es;
    for (bool& value : switches)
        if ((es = filer->readBool(&value)) != Zcad::eOk) return es;
    // Filed unsigned, read signed: a negative count is damage like one the
    // stream cannot hold.
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    // Dividing the bytes left cannot overflow as a product could, and the negative case is tested
    // before the cast would turn it into a huge value. With 95 bytes left, 95 / 10 allows 9
    // stations, and a count of 10 is refused before any list grows.
    if (count < 0 || static_cast<std::size_t>(count) >
                         filer->bytesLeft() / (kSampleStationBytes + kSampleDescriptionBytes)) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcArray<double> stations;
    ZcArray<CString> descriptions;
    for (std::int32_t i = 0; i < count; ++i) {
        double station = 0.0;
        if ((es = filer->readDouble(&station)) != Zcad::eOk) return es;
        stations.append(station);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::wstring text;
        if ((es = filer->readString(text)) != Zcad::eOk) return es;
        descriptions.append(CString(text));
    }
    // The last point of failure: below it members are only assigned, so any return above leaves
    // the record as it was.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_curveStep = steps[0];
    m_tangentStep = steps[1];
    m_spiralStep = steps[2];
    m_verticalCurveStep = steps[3];
    m_usePlanGeomPoints = switches[0];
    m_useProfileGeomPoints = switches[1];
    m_usePVIPoints = switches[2];
    m_useHorisontalTargetGeomPoints = switches[3];
    m_useVerticalTargetGeomPoints = switches[4];
    m_interpolate = switches[5];
    m_stations = stations;
    m_descriptions = descriptions;
    return Zcad::eOk;
}

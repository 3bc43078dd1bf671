/*
 * Holds the profile's settings and the lists it owns: building, copying and destroying the object,
 * reading and changing single fields, and keeping the lists of dependants, offset parts and views.
 * Most accessors assert read or write access on the database object first and then touch one
 * member, without testing the value. Copy construction and clone both go through the assignment
 * operator, so that operator decides what a duplicate contains. View ids and display overrides are
 * two parallel lists joined only by index, and the view methods must change both together. PVIs,
 * overrides and grip records are raw pointers that the profile frees itself.
 */
#include "tqprofileobjects/tqdbprofile.h"

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsopenlink.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

#include "../internal/tqpfreachindex.h"

TQBS_DEFINE_RX_CLASS(TqDbProfile, L"TqDbStyleEntity", 0, L"TQDBPROFILE",
                     {TqPf::kModuleName, L"Профиль", TqPf::kFillerTabs})

namespace {

// "ВУ" and the field of the counter that numbers the middle PVIs.
CString profileMidDescription() {
    return CString(L"ВУ") + tqstDefaultValueFormatString(0, L"Следующий счетчик");
}

}  // namespace

// The middle description is built here because it takes a function call, while the start and end
// descriptions are literals in the class. The label set and the station data set are members held
// by value, so they have to be told which object they belong to.
TqDbProfile::TqDbProfile() : m_midPVIDescription(profileMidDescription()) {
    m_labelSet.setOwnerDbObject(this);
    m_stationDataSet.setOwnerDbObject(this);
}

// The base is default constructed and the fields start from their in-class defaults; the
// assignment in the body then does the copying. The owners are set here because the assignment
// operator does not set them. The middle description is empty until the assignment brings over the
// other profile's text.
TqDbProfile::TqDbProfile(const TqDbProfile& other) : TqDbStyleEntity() {
    m_labelSet.setOwnerDbObject(this);
    m_stationDataSet.setOwnerDbObject(this);
    *this = other;
}

// Copies member by member, so a field added to the class must be added here too, or clones
// silently lose it. The recalculated flag, the dragged PVIs, the grip records and the reach index
// are left out: a fresh copy starts with their defaults, and an existing target is not given the
// source's.
TqDbProfile& TqDbProfile::operator=(const TqDbProfile& other) {
    // Without this test a self-assignment would empty the PVI and override lists further down
    // before copying from them.
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other);
    TqDbStyleEntity::operator=(other);
    m_alignmentId = other.m_alignmentId;
    m_profileType = other.m_profileType;
    m_profileNumber = other.m_profileNumber;
    m_nextPVINumber = other.m_nextPVINumber;
    m_viewIds = other.m_viewIds;
    m_driverId = other.m_driverId;
    m_showTooltip = other.m_showTooltip;
    m_markerFactory = other.m_markerFactory;
    // The copies are numbered anew from 1.
    pviRemoveAll();
    // Each PVI is duplicated, since both profiles delete their own. The copy is detached from its
    // old owner before pviAppend takes it. pviAppend accepts only a station above the last one,
    // and a refused record stays with the caller, hence the delete. With stations 0, 50, 50 the
    // third copy would be refused and freed, leaving two PVIs.
    for (int i = 0; i < other.m_pvis.length(); ++i) {
        auto* pvi = new TqRsProfilePVI(*other.m_pvis[i]);
        pvi->setOwnerDbObject(nullptr);
        if (!pviAppend(pvi)) delete pvi;
    }
    // The view ids were already replaced above, so the old overrides have to go and the new ones
    // must follow in the source's order: override i belongs to view id i. Each copy is given this
    // profile as its owner, not the source.
    overrideRemoveAll();
    for (int i = 0; i < other.m_overrides.length(); ++i) {
        auto* record = new TqRsProfileOverride(*other.m_overrides[i]);
        record->setOwnerDbObject(this);
        m_overrides.append(record);
    }
    m_labelSet = other.m_labelSet;
    m_stationDataSet = other.m_stationDataSet;
    m_profileOtherId = other.m_profileOtherId;
    m_showTooltipProfileOther = other.m_showTooltipProfileOther;
    m_showTooltipProfileDifference = other.m_showTooltipProfileDifference;
    m_surfaceName = other.m_surfaceName;
    m_updateDynamic = other.m_updateDynamic;
    m_tableFixingNumber = other.m_tableFixingNumber;
    m_useRangeStation = other.m_useRangeStation;
    m_rangeStartStation = other.m_rangeStartStation;
    m_rangeEndStation = other.m_rangeEndStation;
    m_outBorderMode = other.m_outBorderMode;
    m_outBorderElevation = other.m_outBorderElevation;
    m_profileSourceId = other.m_profileSourceId;
    m_superimposedIds = other.m_superimposedIds;
    m_superimposedCurveStep = other.m_superimposedCurveStep;
    m_superimposedStartStation = other.m_superimposedStartStation;
    m_superimposedEndStation = other.m_superimposedEndStation;
    m_isAddPointsStations = other.m_isAddPointsStations;
    m_isAddPointsStartEnd = other.m_isAddPointsStartEnd;
    m_isAddPointsByStep = other.m_isAddPointsByStep;
    m_pointsStep = other.m_pointsStep;
    m_isAddPointsIntersect = other.m_isAddPointsIntersect;
    m_isAddPointsFixingTable = other.m_isAddPointsFixingTable;
    m_isAddPointsVGP = other.m_isAddPointsVGP;
    m_profileVGPNumber = other.m_profileVGPNumber;
    m_isRoundElevation = other.m_isRoundElevation;
    m_roundPrecitionElevation = other.m_roundPrecitionElevation;
    m_alignmentOffset = other.m_alignmentOffset;
    m_recreateProfile = other.m_recreateProfile;
    m_offset = other.m_offset;
    m_offsetParts = other.m_offsetParts;
    m_offsetStartStation = other.m_offsetStartStation;
    m_offsetEndStation = other.m_offsetEndStation;
    m_offsetIds = other.m_offsetIds;
    m_workStationDataName = other.m_workStationDataName;
    m_superimposedSampleType = other.m_superimposedSampleType;
    m_superimposedStationStep = other.m_superimposedStationStep;
    m_isCreatedModeAdvanced = other.m_isCreatedModeAdvanced;
    m_advancedCurveStep = other.m_advancedCurveStep;
    m_startPVIDescription = other.m_startPVIDescription;
    m_endPVIDescription = other.m_endPVIDescription;
    m_midPVIDescription = other.m_midPVIDescription;
    m_skipUserPVIDescription = other.m_skipUserPVIDescription;
    m_isAddPointsHGP = other.m_isAddPointsHGP;
    m_isClearGradePoints = other.m_isClearGradePoints;
    m_isClearOffsetPoints = other.m_isClearOffsetPoints;
    m_clearGradeValue = other.m_clearGradeValue;
    m_clearOffsetValue = other.m_clearOffsetValue;
    return *this;
}

// Frees what is held through raw pointers: grip records, PVIs and overrides. The remaining members
// release themselves. The overrides are deleted directly instead of through viewRemoveAll, which
// asserts write access.
TqDbProfile::~TqDbProfile() {
    freeGripRecords();
    deletePVIs();
    for (int i = 0; i < m_overrides.length(); ++i) delete m_overrides[i];
    m_overrides.removeAll();
}

// Goes through the copy constructor, so a clone has its own PVIs and overrides but refers to the
// same alignment, views, source and dependants by id.
ZcRxObject* TqDbProfile::clone() const {
    return new TqDbProfile(*this);
}

CString TqDbProfile::objectTypeName() const {
    return L"Профиль";
}

// An unchanged name returns before the base class is called, so setting the same name again does
// nothing at all.
void TqDbProfile::setName(const CString& name) {
    if (name == this->name()) return;
    TqDbStyleEntity::setName(name);
}

// The link is opened for read from the stored id. The callback runs with the error status when the
// open fails and reports it with the source line, so a caller has to handle null and must close an
// alignment it does receive.
TqDbAlignment* TqDbProfile::alignment() const {
    assertReadEnabled();
    // Callers skip the alignment instead of going on with nothing.
    return tqbsOpenLink<TqDbAlignment>(m_alignmentId, ZcDb::kForRead, [](Zcad::ErrorStatus es) {
        zcrx_abort(L"!%s@%d: %s", L"tqprofileobjects\\tqdbprofile", __LINE__,
                   zcadErrorStatusText(es));
    });
}

// ---- Plain fields

ZcDbObjectId TqDbProfile::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbProfile::setAlignmentId(const ZcDbObjectId& id) {
    m_alignmentId = id;
}

std::uint32_t TqDbProfile::nextPVINumber() const {
    assertReadEnabled();
    return m_nextPVINumber;
}

int TqDbProfile::tableFixingNumber() const {
    assertReadEnabled();
    return m_tableFixingNumber;
}

double TqDbProfile::rangeStartStation() const {
    assertReadEnabled();
    return m_rangeStartStation;
}

double TqDbProfile::rangeEndStation() const {
    assertReadEnabled();
    return m_rangeEndStation;
}

// Both ends are stored as given: they are not put in order, and the switch that says whether the
// range applies is separate, see setUseRangeStation. A value of -1e20 at either end stands for no
// station.
void TqDbProfile::setRangeStation(double start, double end) {
    assertWriteEnabled();
    m_rangeStartStation = start;
    m_rangeEndStation = end;
}

int TqDbProfile::outBorderMode() const {
    assertReadEnabled();
    return m_outBorderMode;
}

// The mode is kept in one unsigned byte, so only 0 to 255 read back unchanged; 256 would be stored
// as 0.
void TqDbProfile::setOutBorderMode(int mode) {
    assertWriteEnabled();
    m_outBorderMode = static_cast<std::uint8_t>(mode);
}

bool TqDbProfile::isAddPointsByStep() const {
    assertReadEnabled();
    return m_isAddPointsByStep;
}

double TqDbProfile::pointsStep() const {
    assertReadEnabled();
    return m_pointsStep;
}

// The switch and the step are written together, so turning the option off also replaces the step.
// Pass the current pointsStep() to keep it.
void TqDbProfile::setIsAddPointsByStep(bool add, double step) {
    assertWriteEnabled();
    m_isAddPointsByStep = add;
    m_pointsStep = step;
}

bool TqDbProfile::isAddPointsFixingTable() const {
    assertReadEnabled();
    return m_isAddPointsFixingTable;
}

// The table number is overwritten even when the option is turned off; pass tableFixingNumber() to
// keep the present one. The default of -1 is the value before any table is set.
void TqDbProfile::setIsAddPointsFixingTable(bool add, int number) {
    assertWriteEnabled();
    m_isAddPointsFixingTable = add;
    m_tableFixingNumber = number;
}

bool TqDbProfile::isAddPointsVGP() const {
    assertReadEnabled();
    return m_isAddPointsVGP;
}

int TqDbProfile::profileVGPNumber() const {
    assertReadEnabled();
    return m_profileVGPNumber;
}

// As with the fixing table, the number is replaced whatever the switch says.
void TqDbProfile::setIsAddPointsVGP(bool add, int number) {
    assertWriteEnabled();
    m_isAddPointsVGP = add;
    m_profileVGPNumber = number;
}

bool TqDbProfile::isRoundElevation() const {
    assertReadEnabled();
    return m_isRoundElevation;
}

int TqDbProfile::roundPrecitionElevation() const {
    assertReadEnabled();
    return m_roundPrecitionElevation;
}

// The number of decimals is narrowed to one unsigned byte, so it must lie in 0 to 255 to read back
// as given. Only the setting changes here; the elevations of existing PVIs stay as they are.
void TqDbProfile::setIsRoundElevation(bool round, int decimals) {
    assertWriteEnabled();
    m_isRoundElevation = round;
    m_roundPrecitionElevation = static_cast<std::uint8_t>(decimals);
}

// Reads transient state without an access check. The flag is not among the copied fields, so a
// cloned profile answers false until something sets it.
bool TqDbProfile::isRecalculated() const {
    return m_isRecalculated;
}

void TqDbProfile::setRecalcualted(bool recalculated) {
    m_isRecalculated = recalculated;
}

int TqDbProfile::profileNumber() const {
    assertReadEnabled();
    return m_profileNumber;
}

void TqDbProfile::setProfileNumber(int number) {
    assertWriteEnabled();
    m_profileNumber = number;
}

ZcDbObjectId TqDbProfile::driverId() const {
    assertReadEnabled();
    return m_driverId;
}

void TqDbProfile::setDriverId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_driverId = id;
}

bool TqDbProfile::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}

void TqDbProfile::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}

ZcDbObjectId TqDbProfile::profileOtherId() const {
    assertReadEnabled();
    return m_profileOtherId;
}

void TqDbProfile::setProfileOtherId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileOtherId = id;
}

bool TqDbProfile::showTooltipProfileOther() const {
    assertReadEnabled();
    return m_showTooltipProfileOther;
}

void TqDbProfile::setShowTooltipProfileOther(bool show) {
    assertWriteEnabled();
    m_showTooltipProfileOther = show;
}

bool TqDbProfile::showTooltipProfileDifference() const {
    assertReadEnabled();
    return m_showTooltipProfileDifference;
}

void TqDbProfile::setShowTooltipProfileDifference(bool show) {
    assertWriteEnabled();
    m_showTooltipProfileDifference = show;
}

CString TqDbProfile::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}

void TqDbProfile::setSurfaceName(const CString& name) {
    assertWriteEnabled();
    m_surfaceName = name;
}

bool TqDbProfile::updateDynamic() const {
    assertReadEnabled();
    return m_updateDynamic;
}

void TqDbProfile::setUpdateDynamic(bool update) {
    assertWriteEnabled();
    m_updateDynamic = update;
}

bool TqDbProfile::useRangeStation() const {
    assertReadEnabled();
    return m_useRangeStation;
}

void TqDbProfile::setUseRangeStation(bool use) {
    assertWriteEnabled();
    m_useRangeStation = use;
}

double TqDbProfile::outBorderElevation() const {
    assertReadEnabled();
    return m_outBorderElevation;
}

void TqDbProfile::setOutBorderElevation(double elevation) {
    assertWriteEnabled();
    m_outBorderElevation = elevation;
}

TqPf::ProfileType TqDbProfile::profileType() const {
    assertReadEnabled();
    return m_profileType;
}

// Changes the type alone: the PVIs, the source id and the offset or sampling settings stay as they
// were, so a caller that switches the type has to set those and recalculate.
void TqDbProfile::setProfileType(TqPf::ProfileType type) {
    assertWriteEnabled();
    m_profileType = type;
}

ZcDbObjectId TqDbProfile::profileSourceId() const {
    assertReadEnabled();
    return m_profileSourceId;
}

void TqDbProfile::setProfileSourceId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileSourceId = id;
}

TqPf::ProfileSamplePointType TqDbProfile::superimposedSampleType() const {
    assertReadEnabled();
    return m_superimposedSampleType;
}

void TqDbProfile::setSuperimposedSampleType(TqPf::ProfileSamplePointType type) {
    assertWriteEnabled();
    m_superimposedSampleType = type;
}

double TqDbProfile::superimposedCurveStep() const {
    assertReadEnabled();
    return m_superimposedCurveStep;
}

// The step is stored unchecked. The sampling in getProfileSamplePoints gives no points for a step
// that is not above 0, so 0 or a negative value is accepted here and only shows its effect there.
void TqDbProfile::setSuperimposedCurveStep(double step) {
    assertWriteEnabled();
    m_superimposedCurveStep = step;
}

double TqDbProfile::superimposedStationStep() const {
    assertReadEnabled();
    return m_superimposedStationStep;
}

void TqDbProfile::setSuperimposedStationStep(double step) {
    assertWriteEnabled();
    m_superimposedStationStep = step;
}

double TqDbProfile::superimposedStartStation() const {
    assertReadEnabled();
    return m_superimposedStartStation;
}

// The value -1e20 means that no start is given; it is the default, and setting it again removes a
// limit.
void TqDbProfile::setSuperimposedStartStation(double station) {
    assertWriteEnabled();
    m_superimposedStartStation = station;
}

double TqDbProfile::superimposedEndStation() const {
    assertReadEnabled();
    return m_superimposedEndStation;
}

void TqDbProfile::setSuperimposedEndStation(double station) {
    assertWriteEnabled();
    m_superimposedEndStation = station;
}

bool TqDbProfile::isAddPointsStations() const {
    assertReadEnabled();
    return m_isAddPointsStations;
}

void TqDbProfile::setIsAddPointsStations(bool add) {
    assertWriteEnabled();
    m_isAddPointsStations = add;
}

bool TqDbProfile::isAddPointsStartEnd() const {
    assertReadEnabled();
    return m_isAddPointsStartEnd;
}

void TqDbProfile::setIsAddPointsStartEnd(bool add) {
    assertWriteEnabled();
    m_isAddPointsStartEnd = add;
}

bool TqDbProfile::isAddPointsIntersect() const {
    assertReadEnabled();
    return m_isAddPointsIntersect;
}

void TqDbProfile::setIsAddPointsIntersect(bool add) {
    assertWriteEnabled();
    m_isAddPointsIntersect = add;
}

bool TqDbProfile::isAddPointsHGP() const {
    assertReadEnabled();
    return m_isAddPointsHGP;
}

void TqDbProfile::setIsAddPointsHGP(bool add) {
    assertWriteEnabled();
    m_isAddPointsHGP = add;
}

double TqDbProfile::alignmentOffset() const {
    assertReadEnabled();
    return m_alignmentOffset;
}

void TqDbProfile::setAlignmentOffset(double offset) {
    assertWriteEnabled();
    m_alignmentOffset = offset;
}

bool TqDbProfile::recreateProfile() const {
    assertReadEnabled();
    return m_recreateProfile;
}

void TqDbProfile::setRecreateProfile(bool recreate) {
    assertWriteEnabled();
    m_recreateProfile = recreate;
}

double TqDbProfile::offset() const {
    assertReadEnabled();
    return m_offset;
}

void TqDbProfile::setOffset(double offset) {
    assertWriteEnabled();
    m_offset = offset;
}

double TqDbProfile::offsetStartStation() const {
    assertReadEnabled();
    return m_offsetStartStation;
}

void TqDbProfile::setOffsetStartStation(double station) {
    assertWriteEnabled();
    m_offsetStartStation = station;
}

double TqDbProfile::offsetEndStation() const {
    assertReadEnabled();
    return m_offsetEndStation;
}

void TqDbProfile::setOffsetEndStation(double station) {
    assertWriteEnabled();
    m_offsetEndStation = station;
}

CString TqDbProfile::workStationDataName() const {
    assertReadEnabled();
    return m_workStationDataName;
}

void TqDbProfile::setWorkStationDataName(const CString& name) {
    assertWriteEnabled();
    m_workStationDataName = name;
}

bool TqDbProfile::isCreatedModeAdvanced() const {
    assertReadEnabled();
    return m_isCreatedModeAdvanced;
}

void TqDbProfile::setIsCreatedModeAdvanced(bool advanced) {
    assertWriteEnabled();
    m_isCreatedModeAdvanced = advanced;
}

double TqDbProfile::advancedCurveStep() const {
    assertReadEnabled();
    return m_advancedCurveStep;
}

void TqDbProfile::setAdvancedCurveStep(double step) {
    assertWriteEnabled();
    m_advancedCurveStep = step;
}

CString TqDbProfile::startPVIDescription() const {
    assertReadEnabled();
    return m_startPVIDescription;
}

void TqDbProfile::setStartPVIDescription(const CString& text) {
    assertWriteEnabled();
    m_startPVIDescription = text;
}

CString TqDbProfile::endPVIDescription() const {
    assertReadEnabled();
    return m_endPVIDescription;
}

void TqDbProfile::setEndPVIDescription(const CString& text) {
    assertWriteEnabled();
    m_endPVIDescription = text;
}

CString TqDbProfile::midPVIDescription() const {
    assertReadEnabled();
    return m_midPVIDescription;
}

void TqDbProfile::setMidPVIDescription(const CString& text) {
    assertWriteEnabled();
    m_midPVIDescription = text;
}

bool TqDbProfile::skipUserPVIDescription() const {
    assertReadEnabled();
    return m_skipUserPVIDescription;
}

void TqDbProfile::setSkipUserPVIDescription(bool skip) {
    assertWriteEnabled();
    m_skipUserPVIDescription = skip;
}

bool TqDbProfile::isClearGradePoints() const {
    assertReadEnabled();
    return m_isClearGradePoints;
}

void TqDbProfile::setIsClearGradePoints(bool clear) {
    assertWriteEnabled();
    m_isClearGradePoints = clear;
}

bool TqDbProfile::isClearOffsetPoints() const {
    assertReadEnabled();
    return m_isClearOffsetPoints;
}

void TqDbProfile::setIsClearOffsetPoints(bool clear) {
    assertWriteEnabled();
    m_isClearOffsetPoints = clear;
}

double TqDbProfile::clearGradeValue() const {
    assertReadEnabled();
    return m_clearGradeValue;
}

void TqDbProfile::setClearGradeValue(double value) {
    assertWriteEnabled();
    m_clearGradeValue = value;
}

double TqDbProfile::clearOffsetValue() const {
    assertReadEnabled();
    return m_clearOffsetValue;
}

void TqDbProfile::setClearOffsetValue(double value) {
    assertWriteEnabled();
    m_clearOffsetValue = value;
}

// ---- Owned members

TqDbProfileLabelSet& TqDbProfile::labelSet() {
    assertReadEnabled();
    return m_labelSet;
}

const TqDbProfileLabelSet& TqDbProfile::labelSet() const {
    assertReadEnabled();
    return m_labelSet;
}

// As with the label set, this hands out the member itself under a read check, not a copy.
TqDbProfileStationDataSet& TqDbProfile::stationDataSet() {
    assertReadEnabled();
    return m_stationDataSet;
}

const TqDbProfileStationDataSet& TqDbProfile::stationDataSet() const {
    assertReadEnabled();
    return m_stationDataSet;
}

TqRsLabelMarkerFactory& TqDbProfile::markerFactory() {
    assertReadEnabled();
    return m_markerFactory;
}

const TqRsLabelMarkerFactory& TqDbProfile::markerFactory() const {
    assertReadEnabled();
    return m_markerFactory;
}

// ---- Dependants

namespace {

// Drops the first match only and leaves the list alone when the id is not in it. Removing A from
// A, B, A gives B, A, so a dependant that was appended twice needs two removals.
void profileRemoveFirst(ZcDbObjectIdArray& ids, const ZcDbObjectId& id) {
    const int at = ids.find(id);
    if (at >= 0) ids.removeAt(at);
}

}  // namespace

int TqDbProfile::profileSuperimposedCount() const {
    assertReadEnabled();
    return m_superimposedIds.length();
}

// The index is not tested here, unlike in the remove method; keep it below
// profileSuperimposedCount().
ZcDbObjectId TqDbProfile::profileSuperimposedAt(int index) const {
    assertReadEnabled();
    return m_superimposedIds[index];
}

// Neither repeats nor null ids are filtered, and only this side of the link is written: the
// dependant's own source id is set through setProfileSourceId.
void TqDbProfile::profileSuperimposedAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_superimposedIds.append(id);
}

// An index out of range is ignored. Later ids move down by one, so a loop that removes several
// should run from the end.
void TqDbProfile::profileSuperimposedRemove(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_superimposedIds.length()) m_superimposedIds.removeAt(index);
}

void TqDbProfile::profileSuperimposedRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    profileRemoveFirst(m_superimposedIds, id);
}

void TqDbProfile::profileSuperimposedRemoveAll() {
    assertWriteEnabled();
    m_superimposedIds.removeAll();
}

int TqDbProfile::profileOffsetCount() const {
    assertReadEnabled();
    return m_offsetIds.length();
}

ZcDbObjectId TqDbProfile::profileOffsetAt(int index) const {
    assertReadEnabled();
    return m_offsetIds[index];
}

// Follows the superimposed list: no test for repeats, and the dependant profile itself is not
// touched.
void TqDbProfile::profileOffsetAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_offsetIds.append(id);
}

void TqDbProfile::profileOffsetRemove(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_offsetIds.length()) m_offsetIds.removeAt(index);
}

void TqDbProfile::profileOffsetRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    profileRemoveFirst(m_offsetIds, id);
}

void TqDbProfile::profileOffsetRemoveAll() {
    assertWriteEnabled();
    m_offsetIds.removeAll();
}

// ---- Offset parts

int TqDbProfile::offsetPartCount() const {
    assertReadEnabled();
    return m_offsetParts.length();
}

// Returns a copy, so a change to it reaches the profile only through offsetPartSetAt.
TqPf::ProfileOffsetPart TqDbProfile::offsetPartGetAt(int index) const {
    assertReadEnabled();
    return m_offsetParts[index];
}

// Neither the index, the overlap nor the order is checked. The caller has to keep the parts sorted
// by start station, because offsetPartAppend finds its insertion place by relying on that order.
void TqDbProfile::offsetPartSetAt(int index, const TqPf::ProfileOffsetPart& part) {
    assertWriteEnabled();
    m_offsetParts[index] = part;
}

// Tests the new part against each existing one before anything is changed, so a refusal leaves the
// list as it was. Both ends count as inside: beside a part 0 to 100, a part 100 to 200 is refused
// because its start equals the other's end. Beside a part 50 to 60, a part 0 to 100 is accepted,
// since neither 0 nor 100 lies within 50 to 60.
bool TqDbProfile::offsetPartAppend(const TqPf::ProfileOffsetPart& part) {
    assertWriteEnabled();
    for (int i = 0; i < m_offsetParts.length(); ++i) {
        const TqPf::ProfileOffsetPart& p = m_offsetParts[i];
        const bool startInside =
            part.startStation >= p.startStation && part.startStation <= p.endStation;
        const bool endInside = part.endStation >= p.startStation && part.endStation <= p.endStation;
        if (startInside || endInside) return false;
    }
    // A part enclosing another passes this test; callers rely on it.
    int at = m_offsetParts.length();
    // Looks for the first part that starts later and inserts before it; without one the index
    // stays at the length, which appends and also covers the empty list. With parts 0 to 50 and
    // 200 to 300, a part 100 to 150 stops at index 1 and lands between them.
    for (int i = 0; i < m_offsetParts.length(); ++i) {
        if (m_offsetParts[i].startStation > part.startStation) {
            at = i;
            break;
        }
    }
    m_offsetParts.insertAt(at, part);
    return true;
}

void TqDbProfile::offsetPartRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_offsetParts.length()) m_offsetParts.removeAt(index);
}

void TqDbProfile::offsetPartRemoveAll() {
    assertWriteEnabled();
    m_offsetParts.removeAll();
}

// ---- Views and overrides

int TqDbProfile::viewCount() const {
    assertReadEnabled();
    return m_viewIds.length();
}

ZcDbObjectId TqDbProfile::viewIdAt(int index) const {
    assertReadEnabled();
    return m_viewIds[index];
}

// The range test comes before the list is indexed, and the null test before the open. A view that
// cannot be opened in the requested mode gives null just like a bad index, so callers cannot tell
// the cases apart.
TqDbProfileView* TqDbProfile::viewAt(int index, ZcDb::OpenMode mode) const {
    assertReadEnabled();
    if (index < 0 || index >= m_viewIds.length() || m_viewIds[index].isNull()) return nullptr;
    TqDbProfileView* view = nullptr;
    return zcdbOpenObject(view, m_viewIds[index], mode) == Zcad::eOk ? view : nullptr;
}

// Opens the profile's own style by the id kept in the base class; display overrides of single
// views are not considered here. A style that is returned is open for read, and the caller has to
// close it.
TqDbProfileStyle* TqDbProfile::style() const {
    assertReadEnabled();
    TqDbProfileStyle* style = nullptr;
    return zcdbOpenObject(style, styleId(), ZcDb::kForRead) == Zcad::eOk ? style : nullptr;
}

// The position of the view id is used as the index into the overrides. Null means that the view is
// not listed, or that the override list is shorter than the id list, as it is after
// overrideRemoveAll. The record stays the profile's, so callers must not delete it.
TqRsProfileOverride* TqDbProfile::override(const ZcDbObjectId& viewId) const {
    assertReadEnabled();
    const int at = m_viewIds.find(viewId);
    return at >= 0 && at < m_overrides.length() ? m_overrides[at] : nullptr;
}

TqRsProfileOverride* TqDbProfile::overrideAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_overrides.length() ? m_overrides[index] : nullptr;
}

// Both lists grow by one at the end, which keeps view and override at the same index. The profile
// owns the record from here on and deletes it later, so the caller must not free it or pass it to
// a second profile. The id is not tested for being listed already, and a repeated view would be
// found only at its first position.
void TqDbProfile::viewAppend(const ZcDbObjectId& viewId, TqRsProfileOverride* record) {
    if (!record) record = new TqRsProfileOverride(this);
    record->setOwnerDbObject(this);
    m_viewIds.append(viewId);
    m_overrides.append(record);
}

// The position is looked up before either list changes and then used for both. With views A, B, C,
// removing B takes index 1 from the ids and from the overrides, so C still meets its own record at
// index 1. An id that is not listed changes nothing.
void TqDbProfile::viewRemove(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    const int at = m_viewIds.find(viewId);
    if (at < 0) return;
    m_viewIds.removeAt(at);
    // The guard covers an override list shorter than the id list. The record is deleted first,
    // since removing the entry only drops the pointer.
    if (at < m_overrides.length()) {
        delete m_overrides[at];
        m_overrides.removeAt(at);
    }
}

// Empties both lists together, so the pairing by index also holds for views appended afterwards.
void TqDbProfile::viewRemoveAll() {
    assertWriteEnabled();
    overrideRemoveAll();
    m_viewIds.removeAll();
}

// Frees the records without a write check and leaves the view ids in place; until the list is
// refilled, override() answers null for every view. A caller that keeps the ids has to append one
// record per id in the same order, as the assignment operator does.
void TqDbProfile::overrideRemoveAll() {
    for (int i = 0; i < m_overrides.length(); ++i) delete m_overrides[i];
    m_overrides.removeAll();
}

/*
 * Holds the data of one trench run: its pipe records, section outlines, dimensions, computed
 * volumes and drawing entities, with access checks, a generic property interface and DWG filing.
 * Values fall into input, user and output groups, each with its own reset, and the copy methods
 * follow that split. The run owns its pipe records and drawing entities as raw pointers, so they
 * change hands through the add, set, read and destroy paths. Choosing a laying or joint kind
 * recomputes the pipes' working zones through one width rule. Filing writes fields in a fixed
 * order, and reading collects everything in locals before replacing the run's state.
 */
#include "tqnetworkobjects/tqrsnettrenchsegment.h"

#include <algorithm>
#include <utility>

#include "../internal/tqntfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutnumbers.h"

namespace {

// Floor applied by setGrade: a grade of 0 or -1 is stored as 1e-10, so what that setter leaves
// behind is above zero.
constexpr double kSegmentMinGrade = 1e-10;

// The smallest filing of a pipe record and of a host polyline: a count
// beyond what the bytes left could hold is damage.
constexpr std::size_t kSegmentPipeRecordBytes = 4 + 2 * 8;
// Four bytes is a floor and not the real size of a filed polyline; it only has to be low enough
// that no genuine record is refused.
constexpr std::size_t kSegmentEntityBytes = 4;

}  // namespace

// ==== Pipe record

using SegmentParams = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

SegmentParams::TqRsNetTrenchSegmentParams() = default;
SegmentParams::~TqRsNetTrenchSegmentParams() = default;

// Generates a getter and setter pair for a field held by value. The getter asserts read access and
// the setter write access, and the setter does nothing beyond the store. Setting a pipe diameter,
// for instance, leaves the working zone as it was until the run's setPipePilling or
// setJointConnection recomputes it.
#define TQNT_PIPE_VALUE(TYPE, GETTER, SETTER, FIELD) \
    TYPE SegmentParams::GETTER() const {             \
        assertReadEnabled();                         \
        return FIELD;                                \
    }                                                \
    void SegmentParams::SETTER(TYPE value) {         \
        assertWriteEnabled();                        \
        FIELD = value;                               \
    }

TQNT_PIPE_VALUE(int, ownerSegmentId, setOwnerSegmentId, m_ownerSegmentId)
TQNT_PIPE_VALUE(int, startVertexId, setStartVertexId, m_startVertexId)
TQNT_PIPE_VALUE(int, endVertexId, setEndVertexId, m_endVertexId)
TQNT_PIPE_VALUE(double, startStation, setStartStation, m_startStation)
TQNT_PIPE_VALUE(double, endStation, setEndStation, m_endStation)
TQNT_PIPE_VALUE(double, startParam, setStartParam, m_startParam)
TQNT_PIPE_VALUE(double, endParam, setEndParam, m_endParam)
TQNT_PIPE_VALUE(double, pipeDiameter, setPipeDiameter, m_pipeDiameter)
TQNT_PIPE_VALUE(double, pipeWallWidth, setPipeWallWidth, m_pipeWallWidth)
TQNT_PIPE_VALUE(double, startElevation, setStartElevation, m_startElevation)
TQNT_PIPE_VALUE(double, endElevation, setEndElevation, m_endElevation)
TQNT_PIPE_VALUE(double, pouringHeight, setPouringHeight, m_pouringHeight)
TQNT_PIPE_VALUE(double, filingUpHeight, setFilingUpHeight, m_filingUpHeight)
TQNT_PIPE_VALUE(double, workZone, setWorkZone, m_workZone)
TQNT_PIPE_VALUE(TqRsNetTrenchSegment::JointConnectionType, jointConnection, setJointConnection,
                m_jointConnection)
#undef TQNT_PIPE_VALUE

CString SegmentParams::netName() const {
    assertReadEnabled();
    return m_netName;
}

void SegmentParams::setNetName(const CString& name) {
    assertWriteEnabled();
    m_netName = name;
}

CString SegmentParams::pipeInscription() const {
    assertReadEnabled();
    return m_pipeInscription;
}

void SegmentParams::setPipeInscription(const CString& text) {
    assertWriteEnabled();
    m_pipeInscription = text;
}

ZcGePoint3d SegmentParams::startPipeCoordinate() const {
    assertReadEnabled();
    return m_startPipeCoordinate;
}

void SegmentParams::setStartPipeCoordinate(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_startPipeCoordinate = point;
}

ZcGePoint3d SegmentParams::endPipeCoordinate() const {
    assertReadEnabled();
    return m_endPipeCoordinate;
}

void SegmentParams::setEndPipeCoordinate(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_endPipeCoordinate = point;
}

// Clears what describes the pipe itself and leaves the four user values alone. The three ids go to
// -1 rather than 0, and the parameters go back to the full range 0 to 1, so the end parameter is
// the one number here that is neither 0 nor -1.
void SegmentParams::resetInputParams() {
    assertWriteEnabled();
    m_netName = L"";
    m_ownerSegmentId = -1;
    m_startVertexId = -1;
    m_endVertexId = -1;
    m_startStation = 0;
    m_endStation = 0;
    m_startParam = 0;
    m_endParam = 1.0;
    m_startPipeCoordinate = ZcGePoint3d();
    m_endPipeCoordinate = ZcGePoint3d();
    m_pipeDiameter = 0;
    m_pipeWallWidth = 0;
    m_pipeInscription = L"";
    m_startElevation = 0;
    m_endElevation = 0;
}

// Covers the same four fields that copyUserParams carries over. A new user value has to be added
// in both places, or it would survive a reset or be lost in a copy.
void SegmentParams::resetUserParams() {
    assertWriteEnabled();
    m_pouringHeight = 0;
    m_filingUpHeight = 0;
    m_jointConnection = kJointNone;
    m_workZone = 0;
}

void SegmentParams::resetAll() {
    resetInputParams();
    resetUserParams();
}

// Returns a new record that the caller must own or hand to a run. The copy constructor brings
// every field along, so the owner is cleared afterwards; otherwise the copy would stay tied to the
// owner of the original.
SegmentParams* SegmentParams::getCopy() const {
    assertReadEnabled();
    auto* copy = new SegmentParams(*this);
    copy->setOwnerDbObject(nullptr);
    return copy;
}

// Takes only the user's choices from the other record, so names, ids, stations and geometry stay
// as they are. The working zone is copied as a number and not worked out again for this pipe's
// diameter. A null source changes nothing.
void SegmentParams::copyUserParams(const SegmentParams* other) {
    assertWriteEnabled();
    if (!other) return;
    m_pouringHeight = other->m_pouringHeight;
    m_filingUpHeight = other->m_filingUpHeight;
    m_jointConnection = other->m_jointConnection;
    m_workZone = other->m_workZone;
}

// Turns the pipe's direction round by swapping each start value with its end value: stations 10
// and 25 become 25 and 10. Calling it twice restores the record. All five pairs must move
// together, or an elevation would end up at the wrong end of the pipe.
void SegmentParams::revert() {
    assertWriteEnabled();
    std::swap(m_startVertexId, m_endVertexId);
    std::swap(m_startStation, m_endStation);
    std::swap(m_startParam, m_endParam);
    std::swap(m_startPipeCoordinate, m_endPipeCoordinate);
    std::swap(m_startElevation, m_endElevation);
}

// Writes the version and then the fields in the exact order dwgInFields reads them. The stream
// carries no field names, so a changed order or an added field needs the same change in the reader
// and a way to tell old records apart by version.
Zcad::ErrorStatus SegmentParams::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    filer->writeString(m_netName);
    filer->writeString(m_pipeInscription);
    filer->writeInt32(m_ownerSegmentId);
    filer->writeInt32(m_startVertexId);
    filer->writeInt32(m_endVertexId);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_startParam);
    filer->writeDouble(m_endParam);
    filer->writePoint3d(m_startPipeCoordinate);
    filer->writePoint3d(m_endPipeCoordinate);
    filer->writeDouble(m_pipeDiameter);
    filer->writeDouble(m_pipeWallWidth);
    filer->writeDouble(m_pouringHeight);
    filer->writeDouble(m_filingUpHeight);
    tqbsWriteEnum<std::int32_t>(filer, m_jointConnection);
    filer->writeDouble(m_workZone);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endElevation);
    // The single writes above are not checked one by one; the filer's status is asked once for all
    // of them.
    return filer->filerStatus();
}

// Reads into a temporary record and assigns it only when the filer reports success, so a failed
// read leaves this record as it was. A version of 0 ends the read early and also leaves the fields
// untouched.
Zcad::ErrorStatus SegmentParams::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version == 0) return filer->filerStatus();
    // Starting from a copy of this record, not from a default one, lets anything that is not filed
    // keep its value through the assignment at the end.
    SegmentParams read(*this);
    tqntReadText(filer, read.m_netName);
    tqntReadText(filer, read.m_pipeInscription);
    filer->readInt32(&read.m_ownerSegmentId);
    filer->readInt32(&read.m_startVertexId);
    filer->readInt32(&read.m_endVertexId);
    filer->readDouble(&read.m_startStation);
    filer->readDouble(&read.m_endStation);
    filer->readDouble(&read.m_startParam);
    filer->readDouble(&read.m_endParam);
    filer->readPoint3d(&read.m_startPipeCoordinate);
    filer->readPoint3d(&read.m_endPipeCoordinate);
    filer->readDouble(&read.m_pipeDiameter);
    filer->readDouble(&read.m_pipeWallWidth);
    filer->readDouble(&read.m_pouringHeight);
    filer->readDouble(&read.m_filingUpHeight);
    tqbsReadEnum<std::int32_t>(filer, read.m_jointConnection);
    filer->readDouble(&read.m_workZone);
    filer->readDouble(&read.m_startElevation);
    filer->readDouble(&read.m_endElevation);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    *this = read;
    return Zcad::eOk;
}

// ==== Run

TqRsNetTrenchSegment::TqRsNetTrenchSegment() {
    // The pipe list is still empty here, so the resets touch only the run's own fields. None of
    // them sets the highlight colour, which is why it gets its value separately.
    resetInputParams();
    resetUserParams();
    resetOutputParams();
    m_highlightColor.setColorIndex(5);
}

// The run owns its pipe records and drawing entities, so pointers handed out by params or
// getDrawingEntities die with it.
TqRsNetTrenchSegment::~TqRsNetTrenchSegment() {
    for (SegmentParams* p : m_pipes) delete p;
    deleteDrawingEntities();
}

// Clears the list after deleting, so that a later call or the destructor does not delete the same
// entities again.
void TqRsNetTrenchSegment::deleteDrawingEntities() {
    for (ZcDbEntity* entity : m_drawingEntities) delete entity;
    m_drawingEntities.clear();
}

// Tells the owning trench that it has to be updated. A run whose owner is not a TqDbNetTrench
// marks nothing. In this class only pipe removal calls it; the plain setters do not.
void TqRsNetTrenchSegment::markTrenchForUpdate() {
    if (TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject())) trench->setNeedToUpdate(true);
}

// Shared bounds check behind the methods that take a pipe index. A negative index or one at or
// past the end gives null, so callers test the pointer and not the index. The run keeps ownership
// of the record returned.
SegmentParams* TqRsNetTrenchSegment::pipe(int index) const {
    return index >= 0 && index < static_cast<int>(m_pipes.size()) ? m_pipes[index] : nullptr;
}

int TqRsNetTrenchSegment::numberPipes() const {
    assertReadEnabled();
    return static_cast<int>(m_pipes.size());
}

SegmentParams* TqRsNetTrenchSegment::params(int index) const {
    assertReadEnabled();
    return pipe(index);
}

// Appends a blank record that carries the run's own owner and returns it for the caller to fill
// in. The run owns it from the start, so the caller must not delete it.
SegmentParams* TqRsNetTrenchSegment::addParams() {
    assertWriteEnabled();
    auto* record = new SegmentParams();
    record->setOwnerDbObject(ownerDbObject());
    m_pipes.push_back(record);
    return record;
}

// Takes over an existing record, such as one made by the record's getCopy. From here on the run
// deletes it, so the caller must not, and the same pointer must not be added twice or to two runs.
// Null is ignored.
void TqRsNetTrenchSegment::addParams(SegmentParams* params) {
    assertWriteEnabled();
    if (params) m_pipes.push_back(params);
}

// Deletes the record, so any pointer to it obtained earlier becomes invalid, and moves later pipes
// down by one: after removing index 1, the old index 2 answers as 1. An index out of range changes
// nothing and does not mark the trench.
void TqRsNetTrenchSegment::removeParam(int index) {
    assertWriteEnabled();
    if (!pipe(index)) return;
    delete m_pipes[index];
    m_pipes.erase(m_pipes.begin() + index);
    markTrenchForUpdate();
}

void TqRsNetTrenchSegment::removeAllParams() {
    // Each removal goes through removeParam, so the trench is marked as soon as there is at least
    // one pipe; an empty run leaves it unmarked.
    assertWriteEnabled();
    while (!m_pipes.empty()) removeParam(0);
}

// Lends the entities without copying them. The run still owns them, so the caller must not delete
// them, and the pointers last only until the list is next replaced. What the array held before is
// dropped without being deleted, unlike in the section contour getters.
void TqRsNetTrenchSegment::getDrawingEntities(ZcArray<void*>& entities) const {
    assertReadEnabled();
    entities.removeAll();
    for (ZcDbEntity* entity : m_drawingEntities) entities.append(entity);
}

// Takes ownership of the entities passed in and skips null entries. The old ones are deleted
// first, so the array must not contain entities this run already holds. Since dwgInFields reads
// every stored entity back as a ZcDbPolyline, polylines are what belongs here.
void TqRsNetTrenchSegment::setDrawingEntities(const ZcArray<void*>& entities) {
    assertWriteEnabled();
    deleteDrawingEntities();
    for (int i = 0; i < entities.length(); ++i)
        if (entities[i]) m_drawingEntities.push_back(static_cast<ZcDbEntity*>(entities[i]));
}

namespace {

// Deletes whatever the array holds and puts one clone of the outline in its place. The array
// passed in must therefore be empty or hold entities the caller owns, and the clone belongs to the
// caller afterwards.
void replaceWithSectionClone(ZcArray<void*>& entities, const ZcDbPolyline& outline) {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
    // The cast comes before the pointer turns into void*, because the loop above casts it back to
    // ZcDbEntity* and both conversions must go through the same type.
    entities.append(static_cast<ZcDbEntity*>(outline.clone()));
}

}  // namespace

void TqRsNetTrenchSegment::getStartSectionContours(ZcArray<void*>& entities) const {
    assertReadEnabled();
    replaceWithSectionClone(entities, m_startSection);
}

void TqRsNetTrenchSegment::getEndSectionContours(ZcArray<void*>& entities) const {
    assertReadEnabled();
    replaceWithSectionClone(entities, m_endSection);
}

// The same kind of pair for the run's own doubles. The setters only store: a new start height does
// not touch the section areas or the trench volume, which keep their values until someone sets
// them.
#define TQNT_RUN_VALUE(GETTER, SETTER, FIELD)         \
    double TqRsNetTrenchSegment::GETTER() const {     \
        assertReadEnabled();                          \
        return FIELD;                                 \
    }                                                 \
    void TqRsNetTrenchSegment::SETTER(double value) { \
        assertWriteEnabled();                         \
        FIELD = value;                                \
    }

TQNT_RUN_VALUE(startElevation, setStartElevation, m_startElevation)
TQNT_RUN_VALUE(endElevation, setEndElevation, m_endElevation)
TQNT_RUN_VALUE(length, setLength, m_length)
TQNT_RUN_VALUE(startHeight, setStartHeight, m_startHeight)
TQNT_RUN_VALUE(endHeight, setEndHeight, m_endHeight)
TQNT_RUN_VALUE(bottomWidth, setBottomWidth, m_bottomWidth)
TQNT_RUN_VALUE(density, setDensity, m_density)
TQNT_RUN_VALUE(shortage, setShortage, m_shortage)
TQNT_RUN_VALUE(bottomArea, setBottomArea, m_bottomArea)
TQNT_RUN_VALUE(sandVolume, setSandVolume, m_sandVolume)
TQNT_RUN_VALUE(filingUpVolume, setFilingUpVolume, m_filingUpVolume)
TQNT_RUN_VALUE(pipesVolume, setPipesVolume, m_pipesVolume)
TQNT_RUN_VALUE(trenchVolume, setTrenchVolume, m_trenchVolume)
TQNT_RUN_VALUE(startSectionArea, setStartSectionArea, m_startSectionArea)
TQNT_RUN_VALUE(endSectionArea, setEndSectionArea, m_endSectionArea)
TQNT_RUN_VALUE(manualDiggingVolume, setManualDiggingVolume, m_manualDiggingVolume)
TQNT_RUN_VALUE(mechanizedDiggingVolume, setMechanizedDiggingVolume, m_mechanizedDiggingVolume)
TQNT_RUN_VALUE(excessVolume, setExcessVolume, m_excessVolume)
TQNT_RUN_VALUE(excessWeight, setExcessWeight, m_excessWeight)
#undef TQNT_RUN_VALUE

int TqRsNetTrenchSegment::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsNetTrenchSegment::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

double TqRsNetTrenchSegment::grade() const {
    assertReadEnabled();
    return m_grade;
}

void TqRsNetTrenchSegment::setGrade(double grade) {
    assertWriteEnabled();
    m_grade = std::max(grade, kSegmentMinGrade);
}

double TqRsNetTrenchSegment::middleHeight() const {
    assertReadEnabled();
    return (m_startHeight + m_endHeight) / 2;
}

// A plain mean of the two end areas, worked out on each call: 4 and 6 give 5. Nothing is stored,
// so it cannot fall out of step with them.
double TqRsNetTrenchSegment::middleSectionArea() const {
    assertReadEnabled();
    return (m_startSectionArea + m_endSectionArea) / 2;
}

TqRsNetTrenchSegment::PipePillingType TqRsNetTrenchSegment::pipePilling() const {
    assertReadEnabled();
    return m_pipePilling;
}

// Stores the laying kind and recomputes the working zone of every pipe as half of what the minimum
// bottom width adds to the diameter. With kPilling0, kJoint0 and a diameter of 0.5 the width is
// 0.8, so the zone is 0.15 on each side. Zones set by hand through setWorkZone are overwritten,
// and the run's bottom width is not changed.
void TqRsNetTrenchSegment::setPipePilling(PipePillingType kind) {
    assertWriteEnabled();
    m_pipePilling = kind;
    for (SegmentParams* p : m_pipes)
        p->m_workZone = (minBottomWidthByParams(p->m_pipeDiameter, kind, p->m_jointConnection) -
                         p->m_pipeDiameter) /
                        2;
}

TqRsNetTrenchSegment::JointConnectionType TqRsNetTrenchSegment::jointConnection(int index) const {
    assertReadEnabled();
    const SegmentParams* p = pipe(index);
    return p ? p->m_jointConnection : kJointNone;
}

// Applies the rule of setPipePilling to a single pipe, using the laying kind already stored. The
// two setters may be called in either order, since the later one sees both choices, but the
// diameter must be set before them because setting it recomputes nothing.
void TqRsNetTrenchSegment::setJointConnection(int index, JointConnectionType joint) {
    assertWriteEnabled();
    SegmentParams* p = pipe(index);
    if (!p) return;
    p->m_jointConnection = joint;
    p->m_workZone =
        (minBottomWidthByParams(p->m_pipeDiameter, m_pipePilling, joint) - p->m_pipeDiameter) / 2;
}

// Forwards a double to one pipe by index. A bad index reads as 0.0 and a write to it is dropped,
// so a caller who has to tell a zero from a missing pipe should check numberPipes first.
#define TQNT_RUN_PIPE_VALUE(GETTER, SETTER, FIELD)               \
    double TqRsNetTrenchSegment::GETTER(int index) const {       \
        assertReadEnabled();                                     \
        const SegmentParams* p = pipe(index);                    \
        return p ? p->FIELD : 0.0;                               \
    }                                                            \
    void TqRsNetTrenchSegment::SETTER(int index, double value) { \
        assertWriteEnabled();                                    \
        if (SegmentParams* p = pipe(index)) p->FIELD = value;    \
    }

TQNT_RUN_PIPE_VALUE(workZone, setWorkZone, m_workZone)
TQNT_RUN_PIPE_VALUE(pouringHeight, setPouringHeight, m_pouringHeight)
TQNT_RUN_PIPE_VALUE(filingUpHeight, setFilingUpHeight, m_filingUpHeight)
#undef TQNT_RUN_PIPE_VALUE

CString TqRsNetTrenchSegment::netName(int index) const {
    assertReadEnabled();
    const SegmentParams* p = pipe(index);
    return p ? p->m_netName : CString();
}

void TqRsNetTrenchSegment::setNetName(int index, const CString& name) {
    assertWriteEnabled();
    if (SegmentParams* p = pipe(index)) p->m_netName = name;
}

TqDbNetTrench::BucketType TqRsNetTrenchSegment::bucketType() const {
    assertReadEnabled();
    return m_bucketType;
}

// Changes the bucket kind and derives the shortage again, replacing a value given through
// setShortage. The two branches call different overloads: without a bucket the numeric volume is
// passed, otherwise the volume class.
void TqRsNetTrenchSegment::setBucketType(TqDbNetTrench::BucketType kind) {
    assertWriteEnabled();
    m_bucketType = kind;
    m_shortage =
        kind == TqDbNetTrench::kBucketNone
            ? TqDbNetTrench::shortageByBucketParams(TqDbNetTrench::kBucketNone, m_bucketVolume)
            : TqDbNetTrench::shortageByBucketParams(kind, m_bucketVolumeType);
}

TqDbNetTrench::BucketVolumeType TqRsNetTrenchSegment::bucketVolumeType() const {
    assertReadEnabled();
    return m_bucketVolumeType;
}

// Only the class and the shortage change here. The numeric volume keeps its last value, so it need
// not match the class chosen.
void TqRsNetTrenchSegment::setBucketVolumeType(TqDbNetTrench::BucketVolumeType kind) {
    assertWriteEnabled();
    m_bucketVolumeType = kind;
    m_shortage = TqDbNetTrench::shortageByBucketParams(m_bucketType, kind);
}

double TqRsNetTrenchSegment::bucketVolume() const {
    assertReadEnabled();
    return m_bucketVolume;
}

// An exact volume does not belong to a listed class, so the class becomes kBucketVolumeOther and
// the shortage is taken from the number itself. A later setBucketVolumeType replaces that class
// and the shortage again.
void TqRsNetTrenchSegment::setBucketVolume(double volume) {
    assertWriteEnabled();
    m_bucketVolume = volume;
    m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    m_shortage = TqDbNetTrench::shortageByBucketParams(m_bucketType, volume);
}

ZcCmColor TqRsNetTrenchSegment::color() const {
    assertReadEnabled();
    return m_color;
}

Zcad::ErrorStatus TqRsNetTrenchSegment::setColor(const ZcCmColor& color, bool) {
    assertWriteEnabled();
    m_color = color;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqRsNetTrenchSegment::setColorIndex(unsigned short index, bool) {
    assertWriteEnabled();
    m_color.setColorIndex(static_cast<std::int16_t>(index));
    return Zcad::eOk;
}

// ---- Properties

double* TqRsNetTrenchSegment::doubleProperty(int type) {
    // Single table from property type to stored double, used for both reading and writing. Null
    // stands for everything else: the number, the description, the lists, and the two middle
    // values, which are computed and have no field. The pointer allows writing, so the caller has
    // to assert the right access itself.
    switch (type) {
        case kLength:
            return &m_length;
        case kStartHeight:
            return &m_startHeight;
        case kStartElevation:
            return &m_startElevation;
        case kEndHeight:
            return &m_endHeight;
        case kEndElevation:
            return &m_endElevation;
        case kStartSectionArea:
            return &m_startSectionArea;
        case kEndSectionArea:
            return &m_endSectionArea;
        case kGrade:
            return &m_grade;
        case kShortage:
            return &m_shortage;
        case kPipesVolume:
            return &m_pipesVolume;
        case kTrenchVolume:
            return &m_trenchVolume;
        case kSandVolume:
            return &m_sandVolume;
        case kFilingUpVolume:
            return &m_filingUpVolume;
        case kManualDiggingVolume:
            return &m_manualDiggingVolume;
        case kMechanizedDiggingVolume:
            return &m_mechanizedDiggingVolume;
        case kExcessVolume:
            return &m_excessVolume;
        case kExcessWeight:
            return &m_excessWeight;
        case kDensity:
            return &m_density;
        default:
            return nullptr;
    }
}

// Answers only for kNumber and returns 1 when a value was written, 0 otherwise. An index within a
// group takes precedence; with -1 there, the run's place in its trench is used, counted from one,
// so index 2 reads as 3. Without an owning trench the value is 0, though the call still returns 1.
int TqRsNetTrenchSegment::getProperty(int type, int& value) const {
    assertReadEnabled();
    if (type != kNumber) return 0;
    if (m_indexInGroup != -1) {
        value = m_indexInGroup;
    } else {
        const TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject());
        value = trench ? trench->segmentIndexByNumber(m_number) + 1 : 0;
    }
    return 1;
}

int TqRsNetTrenchSegment::getProperty(int type, double& value) const {
    assertReadEnabled();
    if (type == kMiddleHeight) {
        value = (m_startHeight + m_endHeight) / 2;
        return 1;
    }
    if (type == kMiddleSectionArea) {
        value = (m_startSectionArea + m_endSectionArea) / 2;
        return 1;
    }
    // The cast lets reading share the table that writing uses. The field is only read through the
    // pointer, so the run stays unchanged.
    const double* field = const_cast<TqRsNetTrenchSegment*>(this)->doubleProperty(type);
    if (!field) return 0;
    value = *field;
    return 1;
}

int TqRsNetTrenchSegment::getProperty(int type, CString& text) const {
    assertReadEnabled();
    if (type != kDescription) return 0;
    text = m_description;
    return 1;
}

// Tries the typed getters in turn, the type of the second argument selecting the overload: text
// for the description, then the integer, then the double. Each refuses types it does not hold, so
// the first one that accepts supplies the text.
int TqRsNetTrenchSegment::getPropertyAsString(int type, CString& text) const {
    assertReadEnabled();
    if (type == kDescription) return getProperty(type, text);
    int number = 0;
    if (getProperty(type, number)) {
        text = tqutIntToStr(number, 0);
        return 1;
    }
    double value = 0;
    // A list or an unknown type has no single text: nothing is written and
    // the answer says so.
    if (!getProperty(type, value)) return 0;
    text = tqutDoubleToStr(value, 2);
    return 1;
}

// No integer property can be written: the number that getProperty reports comes from the run's
// place in its group or trench.
int TqRsNetTrenchSegment::setProperty(int, const int&) {
    return 0;
}

int TqRsNetTrenchSegment::setProperty(int type, const double& value) {
    // Ground elevations follow from the pipes and are not written.
    if (type == kStartElevation || type == kEndElevation) return 0;
    double* field = doubleProperty(type);
    if (!field) return 0;
    // Write access is asserted only once the type is known to be writable, so a refused type
    // returns 0 without needing the object open for write.
    assertWriteEnabled();
    *field = value;
    return 1;
}

int TqRsNetTrenchSegment::setProperty(int type, const CString& text) {
    if (type != kDescription) return 0;
    assertWriteEnabled();
    m_description = text;
    return 1;
}

int TqRsNetTrenchSegment::getPropertyArray(int, ZcArray<int>& values) const {
    assertReadEnabled();
    // There are no integer lists, but the array is still emptied so that the caller is not left
    // with values from an earlier call.
    values.removeAll();
    return 0;
}

int TqRsNetTrenchSegment::getPropertyArray(int type, ZcArray<double>& values) const {
    assertReadEnabled();
    values.removeAll();
    // A pointer to member picks the field once, and a single loop then serves all the lists. Entry
    // i belongs to pipe i. An unsupported type returns 0 with an empty array, while a run without
    // pipes returns 1 with an empty array, so the return value tells the two apart.
    double SegmentParams::*field = nullptr;
    switch (type) {
        case kStartStations:
            field = &SegmentParams::m_startStation;
            break;
        case kEndStations:
            field = &SegmentParams::m_endStation;
            break;
        case kWorkZones:
            field = &SegmentParams::m_workZone;
            break;
        case kPouringHeights:
            field = &SegmentParams::m_pouringHeight;
            break;
        case kFilingUpHeights:
            field = &SegmentParams::m_filingUpHeight;
            break;
        default:
            return 0;
    }
    for (const SegmentParams* p : m_pipes) values.append(p->*field);
    return 1;
}

int TqRsNetTrenchSegment::getPropertyArray(int type, CStringArray& texts) const {
    assertReadEnabled();
    texts.RemoveAll();
    // Same scheme as for the doubles, with text fields of the pipe records.
    CString SegmentParams::*field = nullptr;
    switch (type) {
        case kNetNames:
            field = &SegmentParams::m_netName;
            break;
        case kPipeInscriptions:
            field = &SegmentParams::m_pipeInscription;
            break;
        default:
            return 0;
    }
    for (const SegmentParams* p : m_pipes) texts.Add(p->*field);
    return 1;
}

CString TqRsNetTrenchSegment::propertyName(PropertyType type) {
    // The enum value is the index into this table, so the names must stay in the order of
    // PropertyType; inserting a value in the enum without a name at the same place would shift
    // every label after it.
    static const wchar_t* const names[] = {L"Номер",
                                           L"Сеть",
                                           L"Труба",
                                           L"Пикет начала",
                                           L"Пикет конца",
                                           L"Длина",
                                           L"Глубина от, м",
                                           L"Отметка земли в начале",
                                           L"Глубина до, м",
                                           L"Отметка земли в конце",
                                           L"Средняя глубина",
                                           L"Площадь начального сечения",
                                           L"Площадь конечного сечения",
                                           L"Среднее сечение",
                                           L"Откос",
                                           L"Рабочая зона",
                                           L"Толщина недобора",
                                           L"Объем труб",
                                           L"Объем",
                                           L"Высота подсыпки",
                                           L"Высота засыпки",
                                           L"Объем подсыпки песка",
                                           L"Местный грунт",
                                           L"Объем ручной копки",
                                           L"Объем механизированной копки",
                                           L"Объем лишнего грунта",
                                           L"Вес лишнего грунта",
                                           L"Плотность грунта",
                                           L"Описание"};
    // The bound comes from the table's own size, so it follows when names are added. A value
    // outside it gives an empty string.
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? CString(names[index])
                                                                    : CString();
}

double TqRsNetTrenchSegment::minBottomWidthByParams(double diameter, PipePillingType laying,
                                                    JointConnectionType joint) {
    // Returns the diameter itself wherever no allowance applies, which makes the working zone
    // computed from it come out as 0. The callers rely on that for kJointNone and kPillingNone.
    const double d = diameter;
    // These two joints widen the trench only under kPilling4; settling that here leaves the next
    // four cases with kJoint0 alone to consider.
    if ((joint == kJoint1 || joint == kJoint2) && laying != kPilling4) return d;
    switch (laying) {
        case kPilling0:
            // Three bands for kJoint0: a diameter of 0.3 gives the fixed width 0.7, 0.5 gives 0.8,
            // and 1.0 gives 1.5. At 0.4 the second band starts at 0.7 as well, so the width does
            // not jump there.
            if (joint != kJoint0) return d;
            if (d < 0.4) return 0.7;
            return d <= 0.7 ? d + 0.3 : 1.5 * d;
        case kPilling1:
            // The threshold is in the diameter's own unit, as the rule has it.
            return joint == kJoint0 && d < 219 ? d + 0.2 : d;
        case kPilling2:
            return joint == kJoint0 ? 2.2 * d : d;
        case kPilling3:
            return joint == kJoint0 ? 1.5 * d : d;
        case kPilling4: {
            // The joint is used below as an array index, so this test must stay ahead of the
            // tables to keep kJointNone out. It also relies on kJoint0 to kJoint2 having the
            // values 0 to 2.
            if (joint != kJoint0 && joint != kJoint1 && joint != kJoint2) return d;
            if (d > 3.5) return d;
            // Above 1.6 and up to 3.5 the allowance no longer depends on the joint: 2.0 gives 3.4.
            // A diameter over 3.5 has already returned without one.
            if (d > 1.6) return d + 1.4;
            static constexpr double kSmall[] = {0.5, 0.6, 0.8};
            static constexpr double kMiddle[] = {0.8, 1.0, 1.2};
            // The band up to and including 0.5 uses the first table. With the first entry of each,
            // a diameter of 0.5 gives 1.0 and one of 0.6 gives 1.4.
            return d + (d <= 0.5 ? kSmall[joint] : kMiddle[joint]);
        }
        default:
            return d;
    }
}

// ---- Resets and copies

void TqRsNetTrenchSegment::resetInputParams() {
    // Passes on to the pipes, whose records stay in the list with their input values cleared;
    // removing them is the job of removeAllParams. User choices and computed results are not
    // touched.
    assertWriteEnabled();
    m_number = -1;
    m_indexInGroup = -1;
    m_startElevation = 0;
    m_endElevation = 0;
    m_length = 0;
    m_startHeight = 0;
    m_endHeight = 0;
    m_bottomWidth = 0;
    for (SegmentParams* p : m_pipes) p->resetInputParams();
}

void TqRsNetTrenchSegment::resetUserParams() {
    assertWriteEnabled();
    // The grade falls back to 2.0, not to zero like the other numbers. The colour is left as it
    // is, although copyUserParams does carry it.
    m_grade = 2.0;
    m_density = 0;
    m_pipePilling = kPillingNone;
    m_bucketType = TqDbNetTrench::kBucketNone;
    m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    m_bucketVolume = 0;
    m_shortage = 0;
    m_description = L"";
    for (SegmentParams* p : m_pipes) p->resetUserParams();
}

void TqRsNetTrenchSegment::resetOutputParams() {
    assertWriteEnabled();
    // Looping over the addresses clears every computed figure in one place. A new result field has
    // to be listed here, or it would keep an old value after a reset.
    for (double* value :
         {&m_bottomArea, &m_sandVolume, &m_filingUpVolume, &m_pipesVolume, &m_trenchVolume,
          &m_startSectionArea, &m_endSectionArea, &m_manualDiggingVolume,
          &m_mechanizedDiggingVolume, &m_excessVolume, &m_excessWeight})
        *value = 0;
    // Empties both outlines, so a section getter called now hands out a clone without vertices.
    m_startSection.reset(false, 0);
    m_endSection.reset(false, 0);
}

void TqRsNetTrenchSegment::resetAll() {
    resetInputParams();
    resetUserParams();
    resetOutputParams();
}

// Builds a separate run that the caller owns, with its own pipe copies. Areas, volumes and the
// excess weight are not carried over and stay at the zeros set by the constructor, as the group
// index stays at -1. The drawing entities are left out too: sharing the pointers would have both
// runs delete them.
TqRsNetTrenchSegment* TqRsNetTrenchSegment::getCopy() const {
    assertReadEnabled();
    auto* copy = new TqRsNetTrenchSegment();
    copy->m_number = m_number;
    copy->m_startElevation = m_startElevation;
    copy->m_endElevation = m_endElevation;
    copy->m_length = m_length;
    copy->m_startHeight = m_startHeight;
    copy->m_endHeight = m_endHeight;
    copy->m_bottomWidth = m_bottomWidth;
    copy->m_startSection.copyFrom(&m_startSection);
    copy->m_endSection.copyFrom(&m_endSection);
    copy->m_grade = m_grade;
    copy->m_density = m_density;
    copy->m_pipePilling = m_pipePilling;
    copy->m_bucketType = m_bucketType;
    copy->m_bucketVolumeType = m_bucketVolumeType;
    copy->m_bucketVolume = m_bucketVolume;
    copy->m_shortage = m_shortage;
    copy->m_description = m_description;
    copy->m_color = m_color;
    for (const SegmentParams* p : m_pipes) copy->m_pipes.push_back(p->getCopy());
    return copy;
}

// Copies the choices without going through the setters, so the shortage arrives as stored and is
// not derived again from the bucket. Null and the run itself are ignored.
void TqRsNetTrenchSegment::copyUserParams(const TqRsNetTrenchSegment* other) {
    assertWriteEnabled();
    if (!other || other == this) return;
    m_grade = other->m_grade;
    m_density = other->m_density;
    m_pipePilling = other->m_pipePilling;
    m_bucketType = other->m_bucketType;
    m_bucketVolumeType = other->m_bucketVolumeType;
    m_bucketVolume = other->m_bucketVolume;
    m_shortage = other->m_shortage;
    m_description = other->m_description;
    m_color = other->m_color;
    // Pipes are matched by position, up to the shorter list. With three pipes here and two in the
    // other run, the third keeps its own values.
    const std::size_t count = std::min(m_pipes.size(), other->m_pipes.size());
    for (std::size_t i = 0; i < count; ++i) m_pipes[i]->copyUserParams(other->m_pipes[i]);
}

// ---- Filing

Zcad::ErrorStatus TqRsNetTrenchSegment::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writes version, number, sections, doubles, enums, bucket volume, description, pipes,
    // entities and colour. dwgInFields reads in this same order, and the two must change together.
    assertReadEnabled();
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    filer->writeInt32(m_number);
    m_startSection.dwgOutFields(filer);
    m_endSection.dwgOutFields(filer);
    // The position in this list is all that identifies a value in the file. It must match the
    // table of field addresses in dwgInFields entry by entry; a swapped pair would still read
    // without an error and end up in the wrong fields.
    for (double value : {m_startElevation,
                         m_endElevation,
                         m_length,
                         m_startHeight,
                         m_endHeight,
                         m_grade,
                         m_bottomWidth,
                         m_bottomArea,
                         m_sandVolume,
                         m_filingUpVolume,
                         m_pipesVolume,
                         m_trenchVolume,
                         m_density,
                         m_shortage,
                         m_startSectionArea,
                         m_endSectionArea,
                         m_manualDiggingVolume,
                         m_mechanizedDiggingVolume,
                         m_excessVolume,
                         m_excessWeight})
        filer->writeDouble(value);
    tqbsWriteEnum<std::int32_t>(filer, m_pipePilling);
    tqbsWriteEnum<std::int32_t>(filer, m_bucketType);
    tqbsWriteEnum<std::int32_t>(filer, m_bucketVolumeType);
    filer->writeDouble(m_bucketVolume);
    filer->writeString(m_description);
    // The count goes ahead of the records because the reader needs it to know how many to expect.
    // The entities below follow the same pattern.
    filer->writeInt32(static_cast<std::int32_t>(m_pipes.size()));
    for (const SegmentParams* p : m_pipes)
        if (Zcad::ErrorStatus es = p->dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_drawingEntities.size()));
    // Only the fields are written, with no record of the entity's class, which is why the reader
    // has to settle on one class for all of them.
    for (const ZcDbEntity* entity : m_drawingEntities)
        if (Zcad::ErrorStatus es = entity->dwgOutFields(filer); es != Zcad::eOk) return es;
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsNetTrenchSegment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Nothing has been read into the run yet, so a version of 0 leaves it unchanged.
    if (version == 0) return filer->filerStatus();
    // Everything is read aside first, so that a damaged record leaves the run
    // as it was.
    std::int32_t number = 0;
    filer->readInt32(&number);
    ZcDbPolyline startSection, endSection;
    if (Zcad::ErrorStatus es = startSection.dwgInFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = endSection.dwgInFields(filer); es != Zcad::eOk) return es;
    // Receives the doubles in file order; they are assigned by position once the whole record has
    // been read. The size must equal the length of the list in dwgOutFields, or everything after
    // it would be read from the wrong place.
    double values[20] = {};
    for (double& value : values) filer->readDouble(&value);
    PipePillingType pilling = kPillingNone;
    TqDbNetTrench::BucketType bucket = TqDbNetTrench::kBucketNone;
    TqDbNetTrench::BucketVolumeType bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    double bucketVolume = 0;
    CString description;
    tqbsReadEnum<std::int32_t>(filer, pilling);
    tqbsReadEnum<std::int32_t>(filer, bucket);
    tqbsReadEnum<std::int32_t>(filer, bucketVolumeType);
    filer->readDouble(&bucketVolume);
    tqntReadText(filer, description);
    // Checked before any count is read, so that a filer already in error does not lead to
    // allocating records.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;

    std::vector<SegmentParams*> pipes;
    std::vector<ZcDbEntity*> entities;
    // Frees what has been read so far and passes the status through, so each error exit below is a
    // single return. It captures the vectors by reference and therefore sees what they hold at the
    // moment of the call.
    auto dropRead = [&](Zcad::ErrorStatus es) {
        for (SegmentParams* p : pipes) delete p;
        for (ZcDbEntity* e : entities) delete e;
        return es;
    };
    std::int32_t count = 0;
    // A plain return is enough here, since both vectors are still empty. From the first pipe on,
    // failures must go through dropRead.
    if (Zcad::ErrorStatus es = tqntReadStoredCount(filer, count, kSegmentPipeRecordBytes);
        es != Zcad::eOk)
        return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The record joins the vector before it is read, so that dropRead also frees the one whose
        // read failed.
        pipes.push_back(new SegmentParams());
        if (Zcad::ErrorStatus es = pipes.back()->dwgInFields(filer); es != Zcad::eOk)
            return dropRead(es);
    }
    if (Zcad::ErrorStatus es = tqntReadStoredCount(filer, count, kSegmentEntityBytes);
        es != Zcad::eOk)
        return dropRead(es);
    for (std::int32_t i = 0; i < count; ++i) {
        // Every entity is rebuilt as a polyline, whatever was stored in the list. As with the
        // pipes, it is listed before it is read.
        auto* polyline = new ZcDbPolyline();
        entities.push_back(polyline);
        if (Zcad::ErrorStatus es = polyline->dwgInFields(filer); es != Zcad::eOk)
            return dropRead(es);
    }
    // Read into a copy, since the status is only known afterwards and the run must not change
    // before this last check.
    ZcCmColor color = m_color;
    color.dwgIn(filer);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return dropRead(es);

    // From here on nothing can return an error, so the run is replaced as a whole. The group index
    // and the highlight colour are not filed and keep their values.
    m_number = number;
    m_startSection.copyFrom(&startSection);
    m_endSection.copyFrom(&endSection);
    double* fields[20] = {&m_startElevation,
                          &m_endElevation,
                          &m_length,
                          &m_startHeight,
                          &m_endHeight,
                          &m_grade,
                          &m_bottomWidth,
                          &m_bottomArea,
                          &m_sandVolume,
                          &m_filingUpVolume,
                          &m_pipesVolume,
                          &m_trenchVolume,
                          &m_density,
                          &m_shortage,
                          &m_startSectionArea,
                          &m_endSectionArea,
                          &m_manualDiggingVolume,
                          &m_mechanizedDiggingVolume,
                          &m_excessVolume,
                          &m_excessWeight};
    for (int i = 0; i < 20; ++i) *fields[i] = values[i];
    m_pipePilling = pilling;
    m_bucketType = bucket;
    m_bucketVolumeType = bucketVolumeType;
    m_bucketVolume = bucketVolume;
    m_description = description;
    // The old records go only now that the new ones are complete. Pointers obtained from params
    // before the read are no longer valid.
    for (SegmentParams* p : m_pipes) delete p;
    m_pipes = std::move(pipes);
    // The old entities must be deleted before the assignment, which would otherwise overwrite the
    // only pointers to them. After the two moves the run owns what was read, so dropRead must not
    // be used any more.
    deleteDrawingEntities();
    m_drawingEntities = std::move(entities);
    m_color = color;
    return Zcad::eOk;
}

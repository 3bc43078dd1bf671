/*
 * Implements a drawing entity for a geological borehole: its place, layers, aquifer observations,
 * probes, soundings and views. Layers, observations and probes are heap records that the borehole
 * owns, copies whole and deletes; the site, alignment, label style, views and extended data are
 * separate objects reached by id and opened only when needed. The depth is not stored but summed
 * from the layers, and the elevation is the z of the position. Erasing, reading and closing after
 * a write add to a global change count, which tells whether one given borehole alone has changed
 * since a stamp. Writing and reading must walk the fields in the same order.
 */
#include "tqgeologyobjects/tqdbgeologyborehole.h"

#include <cmath>
#include <utility>

#include "../internal/tqgoboreholechanges.h"
#include "../internal/tqgofiling.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/visibletext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBorehole, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYBOREHOLE",
                     {TqGo::kModuleName, L"Выработка", TqGo::kFillerTabsBlank})

namespace tqgo {

namespace {
// Grows by one with each noted change and is not lowered anywhere here, so two equal stamps mean
// that nothing was noted between them.
std::uint64_t g_boreholeChanges = 0;
// The borehole that made the last changes, and the count before its first.
ZcDbObjectId g_lastChanged;
std::uint64_t g_lastChangedFrom = 0;
}  // namespace

// A run of changes by the same borehole keeps the count it started from; a change by another one
// starts a new run. A null id starts a new run each time, because objects outside a database all
// share it and cannot be told apart.
void noteBoreholeChange(const ZcDbObjectId& id) {
    if (id != g_lastChanged || id.isNull()) {
        g_lastChanged = id;
        g_lastChangedFrom = g_boreholeChanges;
    }
    ++g_boreholeChanges;
}

// The setters do not touch the count themselves; it moves when the borehole is closed, erased or
// read. A stamp taken while a borehole is still open for write therefore does not yet include that
// session's edits.
std::uint64_t boreholeChangeStamp() {
    return g_boreholeChanges;
}

// Example: the count is 7 and borehole A is noted twice, so its run starts from 7 and the count
// becomes 9. Asked about A with stamp 7 the answer is true, since 7 <= 7; with stamp 6 it is
// false, since something else made the change from 6 to 7. Once B is noted, A gets false for both.
bool onlyBoreholeChangedSince(const ZcDbObjectId& id, std::uint64_t stamp) {
    // A stamp above the count cannot have come from this count, so nothing can be said about it
    // and the answer is no.
    if (stamp > g_boreholeChanges) return false;
    return g_boreholeChanges == stamp ||
           (!id.isNull() && g_lastChanged == id && g_lastChangedFrom <= stamp);
}

}  // namespace tqgo

namespace {

// The last candidate number of "<base> (n)" view names.
constexpr int kBoreholeLastViewNumber = 999999;
// Stands for "no value". It is compared exactly, so plus, offset and the point answered by the
// alignment must carry this very number to be recognised as unset in updatePositionByStation.
constexpr double kBoreholeUnset = -1e20;

// The records are deleted before the array is emptied, and the array is emptied at once so that no
// dangling pointer stays behind for a later delete or read.
template <class Record>
void boreholeDeleteAll(ZcArray<Record*>& records) {
    for (Record* record : records) delete record;
    records.setLogicalLength(0);
}

// An index outside the list changes nothing, so the public removers can pass their argument on
// unchecked.
template <class Record>
void boreholeDeleteAt(ZcArray<Record*>& records, int index) {
    if (index < 0 || index >= records.length()) return;
    delete records[index];
    records.removeAt(index);
}

// Removes every record whose id matches; the record moved into a removed
// one's place is looked at next.
template <class Record, class Id>
void boreholeDeleteWhere(ZcArray<Record*>& records, Id&& idOf, const ZcDbObjectId& id) {
    // The index stays put after a removal. With ids A, A, B and A to remove, index 0 is looked at
    // three times: twice it removes an A, then it finds B and moves on.
    for (int i = 0; i < records.length();) {
        if (idOf(*records[i]) == id)
            boreholeDeleteAt(records, i);
        else
            ++i;
    }
}

// Exchange sort: an entry is swapped with a later one only when strictly
// greater, so equal keys keep their order of meeting.
template <class Key, class Swap>
void boreholeExchangeSort(int count, Key&& keyAt, Swap&& swapAt) {
    // The keys are read again for every comparison, so swapAt must move whatever keyAt reads. Keys
    // 5, 3, 1 go to 3, 5, 1, then 1, 5, 3 in the first pass and to 1, 3, 5 in the second. The cost
    // grows with the square of the count.
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (keyAt(i) > keyAt(j)) swapAt(i, j);
}

// The sounding lists are filed with counts of their own, so a drawing may
// hold them of different lengths: each is read and written within itself,
// a value it lacks reading as no value.
double boreholeValueAt(const ZcArray<double>& values, int index) {
    return index >= 0 && index < values.length() ? values[index] : kBoreholeUnset;
}

// A value for an index the list does not have is dropped; the list is not lengthened to hold it.
void boreholeSetValueAt(ZcArray<double>& values, int index, double value) {
    if (index >= 0 && index < values.length()) values[index] = value;
}

// Day and month are padded to two digits, so day 5 of month 3 gives a text starting with 05.03.
CString boreholeDateText(const ZcDbDate& date) {
    CString text;
    text.Format(L"%02d.%02d.%d", date.day(), date.month(), date.year());
    return text;
}

// The count goes first and each record then files its own fields. boreholeReadRecords creates and
// reads records in the same way, so a record's writer and reader must consume exactly the same
// data or everything after it shifts.
template <class Record>
void boreholeWriteRecords(ZcDbDwgFiler* filer, const ZcArray<Record*>& records) {
    filer->writeInt32(records.length());
    // A record's own status does not stop the borehole.
    for (const Record* record : records) record->dwgOutFields(filer);
}

// Replaces the records by those read, one at a time up to the count or the
// filer's first error.
template <class Record>
Zcad::ErrorStatus boreholeReadRecords(ZcDbDwgFiler* filer, ZcArray<Record*>& records,
                                      ZcDbObject* owner) {
    // The old records go before the first read, so a read that fails halfway leaves the borehole
    // with the records read so far and none of its former ones.
    boreholeDeleteAll(records);
    return tqbsReadList(filer, [&] {
        auto* record = new Record(owner);
        record->dwgInFields(filer);
        // A record joins the list only after it was read without error. Until then nothing else
        // owns it, so it has to be deleted here.
        if (filer->filerStatus() != Zcad::eOk) {
            delete record;
            return filer->filerStatus();
        }
        records.append(record);
        return Zcad::eOk;
    });
}

void boreholeWriteDoubles(ZcDbDwgFiler* filer, const ZcArray<double>& values) {
    tqbsWriteList(filer, values.length(), [&](int i) { filer->writeDouble(values[i]); });
}

Zcad::ErrorStatus boreholeReadDoubles(ZcDbDwgFiler* filer, ZcArray<double>& values) {
    values.setLogicalLength(0);
    return tqbsReadList(filer, [&] {
        double value = 0.0;
        const Zcad::ErrorStatus es = filer->readDouble(&value);
        if (es == Zcad::eOk) values.append(value);
        return es;
    });
}

Zcad::ErrorStatus boreholeReadSoftIds(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    return tqbsReadList(filer, [&] {
        ZcDbSoftPointerId id;
        const Zcad::ErrorStatus es = filer->readSoftPointerId(&id);
        if (es == Zcad::eOk) ids.append(id);
        return es;
    });
}

}  // namespace

// Both dates start at the current local time, so a borehole whose dates were never set still shows
// a date.
TqDbGeologyBorehole::TqDbGeologyBorehole()
    : m_startDate(ZcDbDate::kInitLocalTime), m_endDate(ZcDbDate::kInitLocalTime) {}

// Default construction runs first, so the assignment finds empty record lists to clear and members
// that already hold valid values.
TqDbGeologyBorehole::TqDbGeologyBorehole(const TqDbGeologyBorehole& other) : TqDbGeologyBorehole() {
    *this = other;
}

TqDbGeologyBorehole& TqDbGeologyBorehole::operator=(const TqDbGeologyBorehole& other) {
    assertWriteEnabled();
    // Without this test, assigning a borehole to itself would delete its records in
    // copyRecordsFrom just before copying them.
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_siteId = other.m_siteId;
    m_position = other.m_position;
    m_boreholeType = other.m_boreholeType;
    m_startDate = other.m_startDate;
    m_endDate = other.m_endDate;
    m_isVirtual = other.m_isVirtual;
    m_positionType = other.m_positionType;
    m_picket = other.m_picket;
    m_plus = other.m_plus;
    m_offset = other.m_offset;
    m_alignmentId = other.m_alignmentId;
    m_depthExtrapolation = other.m_depthExtrapolation;
    copyRecordsFrom(other);
    m_views = other.m_views;
    m_labelStyleId = other.m_labelStyleId;
    m_individualRotationType = other.m_individualRotationType;
    m_individualRotation = other.m_individualRotation;
    m_resistanceDepths = other.m_resistanceDepths;
    m_lateralValues = other.m_lateralValues;
    m_frontalValues = other.m_frontalValues;
    return *this;
}

// Record pointers must not be shared between two boreholes, since each one deletes its own in the
// destructor. Every record is therefore duplicated, and the copy is given this borehole as its
// owner in place of the source.
void TqDbGeologyBorehole::copyRecordsFrom(const TqDbGeologyBorehole& other) {
    // Whole copies rebound to this borehole: dates and numbers go along.
    boreholeDeleteAll(m_elements);
    for (const TqRsGeologyBoreholeElement* layer : other.m_elements) {
        auto* copy = new TqRsGeologyBoreholeElement(*layer);
        copy->setOwnerDbObject(this);
        m_elements.append(copy);
    }
    boreholeDeleteAll(m_aquifers);
    for (const TqRsGeologyBoreholeAquifer* observation : other.m_aquifers) {
        auto* copy = new TqRsGeologyBoreholeAquifer(*observation);
        copy->setOwnerDbObject(this);
        m_aquifers.append(copy);
    }
    boreholeDeleteAll(m_probes);
    for (const TqRsGeologyBoreholeProbe* probe : other.m_probes) {
        auto* copy = new TqRsGeologyBoreholeProbe(*probe);
        copy->setOwnerDbObject(this);
        m_probes.append(copy);
    }
}

TqDbGeologyBorehole::~TqDbGeologyBorehole() {
    // The label callbacks never answer from a borehole that is gone (a copy
    // drawn for an explosion is deleted right after its label).
    if (layout_data.borehole == this) layout_data.borehole = nullptr;
    // Only the records belong to the borehole. Views, site, alignment and label style are held as
    // ids, so destroying the object in memory leaves them alone.
    boreholeDeleteAll(m_elements);
    boreholeDeleteAll(m_aquifers);
    boreholeDeleteAll(m_probes);
}

ZcRxObject* TqDbGeologyBorehole::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBorehole(*this);
}

CString TqDbGeologyBorehole::objectTypeName() const {
    return L"Выработка";
}

// Defines a getter and a setter for a field passed by value. The setter asserts write access
// before it assigns, because the host saves the old state for undo at that call; an assignment
// made earlier would be saved as if it were the old state. The value is stored as given.
#define TQGO_BOREHOLE_PROPERTY(TYPE, GETTER, SETTER, FIELD) \
    TYPE TqDbGeologyBorehole::GETTER() const {              \
        assertReadEnabled();                                \
        return FIELD;                                       \
    }                                                       \
    void TqDbGeologyBorehole::SETTER(TYPE value) {          \
        assertWriteEnabled();                               \
        FIELD = value;                                      \
    }

TQGO_BOREHOLE_PROPERTY(TqGo::BoreholeType, boreholeType, setBoreholeType, m_boreholeType)
TQGO_BOREHOLE_PROPERTY(bool, isVirtual, setIsVirtual, m_isVirtual)
TQGO_BOREHOLE_PROPERTY(TqGo::BoreholePositionType, positionType, setPositionType, m_positionType)
TQGO_BOREHOLE_PROPERTY(TqGo::MarkerRotationType, individualMarkerRotationType,
                       setIndividualMarkerRotationType, m_individualRotationType)
TQGO_BOREHOLE_PROPERTY(double, individualMarkerRotation, setIndividualMarkerRotation,
                       m_individualRotation)
TQGO_BOREHOLE_PROPERTY(bool, depthExtrapolation, setDepthExtrapolation, m_depthExtrapolation)

#undef TQGO_BOREHOLE_PROPERTY

#define TQGO_BOREHOLE_REFERENCE(TYPE, GETTER, SETTER, FIELD) \
    TYPE TqDbGeologyBorehole::GETTER() const {               \
        assertReadEnabled();                                 \
        return FIELD;                                        \
    }                                                        \
    void TqDbGeologyBorehole::SETTER(const TYPE& value) {    \
        assertWriteEnabled();                                \
        FIELD = value;                                       \
    }

TQGO_BOREHOLE_REFERENCE(ZcDbObjectId, geologySiteId, setGeologySiteId, m_siteId)
ZcGePoint3d TqDbGeologyBorehole::position() const {
    assertReadEnabled();
    return m_position;
}

// Places, depths, powers and soundings that are not finite numbers are no
// values of a borehole: a setter given one leaves the borehole as it was.
void TqDbGeologyBorehole::setPosition(const ZcGePoint3d& position) {
    // Write access is asserted before the value is looked at, so the borehole must be open for
    // write even when the position is then refused. One bad coordinate refuses all three.
    assertWriteEnabled();
    if (!tqbsAllFinite(position)) return;
    m_position = position;
}

TQGO_BOREHOLE_REFERENCE(ZcDbDate, startDate, setStartDate, m_startDate)
TQGO_BOREHOLE_REFERENCE(ZcDbDate, endDate, setEndDate, m_endDate)
TQGO_BOREHOLE_REFERENCE(ZcDbObjectId, alignmentId, setAlignmentId, m_alignmentId)
TQGO_BOREHOLE_REFERENCE(ZcDbObjectId, labelStyleId, setLabelStyleId, m_labelStyleId)

#undef TQGO_BOREHOLE_REFERENCE

double TqDbGeologyBorehole::elevation() const {
    assertReadEnabled();
    return m_position.z;
}

// The elevation has no field of its own: this changes the z of the position, and a later
// setPosition replaces it.
void TqDbGeologyBorehole::setElevation(double elevation) {
    assertWriteEnabled();
    if (!std::isfinite(elevation)) return;
    m_position.z = elevation;
}

CString TqDbGeologyBorehole::startDateString() const {
    return boreholeDateText(startDate());
}

CString TqDbGeologyBorehole::endDateString() const {
    return boreholeDateText(endDate());
}

void TqDbGeologyBorehole::picketPlusOffset(int& picket, double& plus, double& offset) const {
    assertReadEnabled();
    picket = m_picket;
    plus = m_plus;
    offset = m_offset;
}

void TqDbGeologyBorehole::setPicketPlusOffset(int picket, double plus, double offset) {
    assertWriteEnabled();
    m_picket = picket;
    m_plus = plus;
    m_offset = offset;
}

// Computed anew on each call from the thicknesses of the layers, so it follows every change to
// them. Powers 1.5, 2 and 4 give 7.5, and a borehole without layers has depth 0.
double TqDbGeologyBorehole::depth() const {
    assertReadEnabled();
    double sum = 0.0;
    for (const TqRsGeologyBoreholeElement* layer : m_elements) sum += layer->power();
    return sum;
}

// With elevation 120 and depth 7.5 the bottom lies at 112.5; without layers it equals the
// elevation.
double TqDbGeologyBorehole::bottomElevation() const {
    return elevation() - depth();
}

// ---- Layers

int TqDbGeologyBorehole::elementCount() const {
    assertReadEnabled();
    return m_elements.length();
}

// The index is not checked and must lie from 0 to elementCount() - 1. The pointer still belongs to
// the borehole and goes stale when the layer is removed, the borehole is read again or another one
// is assigned to it.
TqRsGeologyBoreholeElement* TqDbGeologyBorehole::elementAt(int index) const {
    assertReadEnabled();
    return m_elements[index];
}

// Takes ownership: the layer must come from new, must not be in another borehole's list, and is
// deleted by this borehole later. A null layer is ignored.
void TqDbGeologyBorehole::elementAppend(TqRsGeologyBoreholeElement* layer) {
    assertWriteEnabled();
    if (!layer) return;
    layer->setOwnerDbObject(this);
    m_elements.append(layer);
}

void TqDbGeologyBorehole::elementAppend(const ZcDbObjectId& elementId, double power) {
    assertWriteEnabled();
    auto* layer = new TqRsGeologyBoreholeElement(this);
    layer->setElementId(elementId);
    // A power the layer refuses appends no layer.
    if (layer->setPower(power) != Zcad::eOk) {
        delete layer;
        return;
    }
    m_elements.append(layer);
}

void TqDbGeologyBorehole::elementRemoveAt(int index) {
    assertWriteEnabled();
    boreholeDeleteAt(m_elements, index);
}

// Removes every layer that refers to this element, not just the first, so one call may change the
// depth by several powers.
void TqDbGeologyBorehole::elementRemove(const ZcDbObjectId& elementId) {
    assertWriteEnabled();
    boreholeDeleteWhere(
        m_elements, [](const TqRsGeologyBoreholeElement& r) { return r.elementId(); }, elementId);
}

void TqDbGeologyBorehole::elementRemoveAll() {
    assertWriteEnabled();
    boreholeDeleteAll(m_elements);
}

// The target index counts in the list after the layer was taken out. Moving index 0 to 2 in A, B,
// C, D first leaves B, C, D and then gives B, C, A, D. The same record is put back, so pointers to
// it stay good. An index out of range leaves the order as it was.
void TqDbGeologyBorehole::elementMove(int from, int to) {
    assertWriteEnabled();
    if (from < 0 || from >= m_elements.length() || to < 0 || to > m_elements.length() - 1) return;
    TqRsGeologyBoreholeElement* layer = m_elements[from];
    m_elements.removeAt(from);
    m_elements.insertAt(to, layer);
}

// ---- Aquifer observations

int TqDbGeologyBorehole::aquiferCount() const {
    assertReadEnabled();
    return m_aquifers.length();
}

TqRsGeologyBoreholeAquifer* TqDbGeologyBorehole::aquiferAt(int index) const {
    assertReadEnabled();
    return m_aquifers[index];
}

// Ownership passes to the borehole as it does for layers, and a null observation is ignored.
void TqDbGeologyBorehole::aquiferAppend(TqRsGeologyBoreholeAquifer* observation) {
    assertWriteEnabled();
    if (!observation) return;
    observation->setOwnerDbObject(this);
    m_aquifers.append(observation);
}

void TqDbGeologyBorehole::aquiferAppend(const ZcDbObjectId& aquiferId, double depth) {
    assertWriteEnabled();
    auto* observation = new TqRsGeologyBoreholeAquifer(this);
    observation->setAquiferId(aquiferId);
    // A depth the record refuses appends no record.
    if (observation->setDepth(depth) != Zcad::eOk) {
        delete observation;
        return;
    }
    m_aquifers.append(observation);
}

void TqDbGeologyBorehole::aquiferRemoveAt(int index) {
    assertWriteEnabled();
    boreholeDeleteAt(m_aquifers, index);
}

// An aquifer may have been observed at several depths; all of its records go together.
void TqDbGeologyBorehole::aquiferRemove(const ZcDbObjectId& aquiferId) {
    assertWriteEnabled();
    boreholeDeleteWhere(
        m_aquifers, [](const TqRsGeologyBoreholeAquifer& r) { return r.aquiferId(); }, aquiferId);
}

void TqDbGeologyBorehole::aquiferRemoveAll() {
    assertWriteEnabled();
    boreholeDeleteAll(m_aquifers);
}

// Puts the shallowest observation first. Only the pointers change places, so a record got earlier
// from aquiferAt stays valid while its index may not.
void TqDbGeologyBorehole::aquiferSort() {
    assertWriteEnabled();
    boreholeExchangeSort(
        m_aquifers.length(), [&](int i) { return m_aquifers[i]->depth(); },
        [&](int i, int j) { std::swap(m_aquifers[i], m_aquifers[j]); });
}

// Drops the aquifers seen below the bottom of the borehole. Removal goes by aquifer id, so one
// observation that is too deep takes along the others of the same aquifer: with the bottom at 10,
// records of one aquifer at 3 and 12 both go. An observation exactly at the bottom stays.
void TqDbGeologyBorehole::aquiferValidate() {
    assertWriteEnabled();
    const double bottom = depth();
    for (int i = m_aquifers.length() - 1; i >= 0; --i) {
        // Removing an aquifer may shorten the list below the walk.
        if (i >= m_aquifers.length()) i = m_aquifers.length() - 1;
        // Reached when the last removal emptied the list, which makes the corrected index -1.
        if (i < 0) break;
        if (m_aquifers[i]->depth() > bottom) aquiferRemove(m_aquifers[i]->aquiferId());
    }
}

// ---- Probes

int TqDbGeologyBorehole::probeCount() const {
    assertReadEnabled();
    return m_probes.length();
}

TqRsGeologyBoreholeProbe* TqDbGeologyBorehole::probeAt(int index) const {
    assertReadEnabled();
    return m_probes[index];
}

void TqDbGeologyBorehole::probeAppend(TqRsGeologyBoreholeProbe* probe) {
    assertWriteEnabled();
    if (!probe) return;
    probe->setOwnerDbObject(this);
    m_probes.append(probe);
}

// Only the depth can be refused, so it is tried before the type is set. No number is given to the
// probe here; probeNextNumber offers a free one.
void TqDbGeologyBorehole::probeAppend(double depth, TqGo::ProbeType type) {
    assertWriteEnabled();
    auto* probe = new TqRsGeologyBoreholeProbe(this);
    // A depth the record refuses appends no record.
    if (probe->setDepth(depth) != Zcad::eOk) {
        delete probe;
        return;
    }
    probe->setProbeType(type);
    m_probes.append(probe);
}

void TqDbGeologyBorehole::probeRemoveAt(int index) {
    assertWriteEnabled();
    boreholeDeleteAt(m_probes, index);
}

void TqDbGeologyBorehole::probeRemoveAll() {
    assertWriteEnabled();
    boreholeDeleteAll(m_probes);
}

// One above the largest number in use; gaps are not filled, so numbers 1, 2 and 5 give 6. The
// search starts from 0, so a borehole without probes gives 1.
int TqDbGeologyBorehole::probeNextNumber() const {
    assertReadEnabled();
    int largest = 0;
    for (const TqRsGeologyBoreholeProbe* probe : m_probes)
        if (probe->number() > largest) largest = probe->number();
    return largest + 1;
}

int TqDbGeologyBorehole::probeIsNumberExist(int number) const {
    assertReadEnabled();
    for (const TqRsGeologyBoreholeProbe* probe : m_probes)
        if (probe->number() == number) return 1;
    return 0;
}

// Orders the probes by depth and leaves their numbers alone. Number 1 at depth 8 and number 2 at
// depth 3 end up in the order 2, 1.
void TqDbGeologyBorehole::probeSort() {
    assertWriteEnabled();
    boreholeExchangeSort(
        m_probes.length(), [&](int i) { return m_probes[i]->depth(); },
        [&](int i, int j) { std::swap(m_probes[i], m_probes[j]); });
}

// ---- Views

int TqDbGeologyBorehole::viewCount() const {
    assertReadEnabled();
    return m_views.length();
}

ZcDbObjectId TqDbGeologyBorehole::viewAt(int index) const {
    assertReadEnabled();
    return m_views[index];
}

void TqDbGeologyBorehole::viewObjectIdArray(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    // The caller may hand in this very list, in which case there is nothing to copy.
    if (&ids != &m_views) ids = m_views;
}

// A view is listed once at most; adding it again changes nothing.
void TqDbGeologyBorehole::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (!m_views.contains(id)) m_views.append(id);
}

void TqDbGeologyBorehole::viewRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_views.length()) m_views.removeAt(index);
}

// For an id that is not listed, find gives -1, which viewRemoveAt ignores. The write check is made
// there too.
void TqDbGeologyBorehole::viewRemove(const ZcDbObjectId& id) {
    viewRemoveAt(m_views.find(id));
}

// Forgets the ids only; the view objects themselves stay in the drawing.
void TqDbGeologyBorehole::viewRemoveAll() {
    assertWriteEnabled();
    m_views.setLogicalLength(0);
}

// Both names are compared as keys made by wc::nameKey and not as raw text. A view that cannot be
// opened is passed over, so its name counts as free.
int TqDbGeologyBorehole::viewIsNameExist(const CString& name) const {
    assertReadEnabled();
    const std::wstring key = wc::nameKey(name.GetString());
    for (const ZcDbObjectId& id : m_views) {
        ZcDbObjectPointer<TqDbStyleEntity> view(id, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        if (wc::nameKey(view->name().GetString()) == key) return 1;
    }
    return 0;
}

// The bare base is tried first. If "View" and "View (1)" are taken, the result is "View (2)". Each
// candidate is built from the base and not from the one before, so suffixes do not pile up. When
// the numbers run out the last candidate is returned even if it is taken. Every try opens the
// views again.
CString TqDbGeologyBorehole::viewNextName(const CString& base) const {
    CString candidate = base;
    for (int n = 1; viewIsNameExist(candidate) && n <= kBoreholeLastViewNumber; ++n)
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(base), n);
    return candidate;
}

// ---- Site and extended data

void TqDbGeologyBorehole::updateReferences() {
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->boreholeAppend(objectId());
}

// The borehole keeps no list of its extended data, so it asks the site for all of them and keeps
// those that name this borehole. Without a site that opens the result is empty.
ZcDbObjectIdArray TqDbGeologyBorehole::extendedDataArray() const {
    assertReadEnabled();
    ZcDbObjectIdArray found;
    ZcDbObjectIdArray all;
    {
        // The inner block closes the site before the extended data are opened, so it is not held
        // longer than its list is needed.
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return found;
        site->extendedDataObjectIdArray(all);
    }
    const ZcDbObjectId self = objectId();
    for (const ZcDbObjectId& id : all) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForRead);
        if (data.openStatus() == Zcad::eOk && data->boreholeContains(self)) found.append(id);
    }
    return found;
}

// ---- Position by station

int TqDbGeologyBorehole::updatePositionByStation(const ZcDbObjectId& alignmentId) {
    assertWriteEnabled();
    if (m_picket == kPicketUnset || m_plus == kBoreholeUnset || m_offset == kBoreholeUnset)
        return 0;
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return 0;
    // The station is built as picket+plus text and parsed by the alignment's own reader, so the
    // alignment decides which station that picket stands for.
    const CString text = tqutIntToStr(m_picket, 0) + L"+" + tqutDoubleToStr(m_plus, 10, true);
    double station = 0.0;
    // A text the alignment does not read as a station places nothing.
    if (!tqdbStringToStation(text, station, alignment.object())) return 0;
    const ZcGePoint2d point = alignment->plan().pointLocation(station, m_offset);
    // The unset number in both coordinates is the answer for a station that has no point on the
    // plan.
    if (point.isEqualTo(ZcGePoint2d(kBoreholeUnset, kBoreholeUnset))) return 0;
    m_position.x = point.x;
    m_position.y = point.y;
    return 1;
}

// ---- Sounding

void TqDbGeologyBorehole::addResistancelData(double depth, double lateral, double frontal) {
    assertWriteEnabled();
    if (!std::isfinite(depth) || !std::isfinite(lateral) || !std::isfinite(frontal)) return;
    m_resistanceDepths.append(depth);
    m_lateralValues.append(lateral);
    m_frontalValues.append(frontal);
}

int TqDbGeologyBorehole::resistanceCount() const {
    assertReadEnabled();
    return m_resistanceDepths.length();
}

double TqDbGeologyBorehole::resistanceDepthAt(int index) const {
    assertReadEnabled();
    return boreholeValueAt(m_resistanceDepths, index);
}

double TqDbGeologyBorehole::lateralValueAt(int index) const {
    assertReadEnabled();
    return boreholeValueAt(m_lateralValues, index);
}

double TqDbGeologyBorehole::frontalValueAt(int index) const {
    assertReadEnabled();
    return boreholeValueAt(m_frontalValues, index);
}

void TqDbGeologyBorehole::setResistanceDepthAt(int index, double value) {
    assertWriteEnabled();
    if (!std::isfinite(value)) return;
    boreholeSetValueAt(m_resistanceDepths, index, value);
}

void TqDbGeologyBorehole::setLateralValueAt(int index, double value) {
    assertWriteEnabled();
    if (!std::isfinite(value)) return;
    boreholeSetValueAt(m_lateralValues, index, value);
}

void TqDbGeologyBorehole::setFrontalValueAt(int index, double value) {
    assertWriteEnabled();
    if (!std::isfinite(value)) return;
    boreholeSetValueAt(m_frontalValues, index, value);
}

void TqDbGeologyBorehole::removeResistanceAt(int index) {
    assertWriteEnabled();
    // Lists read from a damaged drawing may differ in length.
    for (ZcArray<double>* values : {&m_resistanceDepths, &m_lateralValues, &m_frontalValues})
        if (index >= 0 && index < values->length()) values->removeAt(index);
}

// Depths 1 and 2.5 with step 0.5 give 3. The search starts from 0, so with no soundings the result
// is the step itself.
double TqDbGeologyBorehole::nextResistanceDepth(double step) const {
    assertReadEnabled();
    double greatest = 0.0;
    for (double depth : m_resistanceDepths)
        if (depth > greatest) greatest = depth;
    return greatest + step;
}

// Gives one range that covers both the lateral and the frontal values. The first value found
// replaces both defaults, so frontal 20 and 50 with lateral 30 and 80 give 20 to 80, not 0 to 80.
// The range 0 to 10 remains only when there is no value at all.
void TqDbGeologyBorehole::resistanceRange(double& minimum, double& maximum) const {
    assertReadEnabled();
    minimum = 0.0;
    maximum = 10.0;
    bool any = false;
    const auto take = [&](const ZcArray<double>& values, int index) {
        // The loops below count by depths, and a value list may be shorter than that.
        if (index >= values.length()) return;
        const double value = values[index];
        if (!any || value < minimum) minimum = value;
        if (!any || value > maximum) maximum = value;
        any = true;
    };
    for (int i = 0; i < m_resistanceDepths.length(); ++i) take(m_frontalValues, i);
    for (int i = 0; i < m_resistanceDepths.length(); ++i) take(m_lateralValues, i);
}

void TqDbGeologyBorehole::resistanceSort() {
    assertWriteEnabled();
    boreholeExchangeSort(
        m_resistanceDepths.length(), [&](int i) { return m_resistanceDepths[i]; },
        [&](int i, int j) {
            // All three lists are swapped alike, or values would end up at the wrong depth. Since
            // i is below j in the sort, testing j covers both indexes.
            for (ZcArray<double>* values :
                 {&m_resistanceDepths, &m_lateralValues, &m_frontalValues})
                if (j < values->length()) std::swap((*values)[i], (*values)[j]);
        });
}

// The comparison is exact, so a depth computed as 0.1 + 0.2 does not match a stored 0.3.
int TqDbGeologyBorehole::depthExists(double depth) const {
    assertReadEnabled();
    for (double measured : m_resistanceDepths)
        if (measured == depth) return 1;
    return 0;
}

// ---- Host protocol

Zcad::ErrorStatus TqDbGeologyBorehole::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {F1044DEA-F0ED-4710-A765-78F0DDB1A395}
    *classId = CLSID{0xF1044DEA, 0xF0ED, 0x4710, {0xA7, 0x65, 0x78, 0xF0, 0xDD, 0xB1, 0xA3, 0x95}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subIntersectWith(const ZcDbEntity*, ZcDb::Intersect,
                                                        ZcGePoint3dArray&, ZcGsMarker,
                                                        ZcGsMarker) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subIntersectWith(const ZcDbEntity*, ZcDb::Intersect,
                                                        const ZcGePlane&, ZcGePoint3dArray&,
                                                        ZcGsMarker, ZcGsMarker) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

void TqDbGeologyBorehole::subList() const {
    TqDbStyleEntity::subList();
    // zcutPrintf takes variable arguments, which do not turn a CString into a text pointer, hence
    // the casts. The temporary strings live until the call has ended.
    zcutPrintf(L"\n\n  ВЫРАБОТКА №: %s", static_cast<const wchar_t*>(name()));
    zcutPrintf(L"\n  Координаты: %s, %s",
               static_cast<const wchar_t*>(tqgoCoordinateToString(m_position.x, 1)),
               static_cast<const wchar_t*>(tqgoCoordinateToString(m_position.y, 1)));
    zcutPrintf(L"\n  Отметка: %s;\tГлубина: %s",
               static_cast<const wchar_t*>(tqgoElevationToString(elevation(), 1)),
               static_cast<const wchar_t*>(tqgoDistanceToString(depth(), 1)));
    zcutPrintf(L"\n  Тип выработки: %s",
               static_cast<const wchar_t*>(tqgoBoreholeTypeString(m_boreholeType)));
    zcutPrintf(L"\n  Дата начала: %s;\tДата конца: %s",
               static_cast<const wchar_t*>(startDateString()),
               static_cast<const wchar_t*>(endDateString()));
    zcutPrintf(L"\n\n  ИГЭ:");
    for (int i = 0; i < m_elements.length(); ++i) {
        ZcDbObjectPointer<TqDbGeologyElement> element(m_elements[i]->elementId(), ZcDb::kForRead);
        if (element.openStatus() != Zcad::eOk) {
            // The line is printed even for an element that cannot be opened, so the numbers keep
            // matching the positions of the layers.
            zcutPrintf(L"\n  \t%d: ОШИБКА!!!", i + 1);
            continue;
        }
        zcutPrintf(L"\n  \t%d: %s (мощность = %s)", i + 1,
                   static_cast<const wchar_t*>(element->name()),
                   static_cast<const wchar_t*>(tqgoDistanceToString(m_elements[i]->power(), 1)));
    }
    if (m_elements.isEmpty()) zcutPrintf(L"\n  --- отсутствуют ---");
    zcutPrintf(L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:");
    for (int i = 0; i < m_aquifers.length(); ++i) {
        ZcDbObjectPointer<TqDbGeologyAquifer> aquifer(m_aquifers[i]->aquiferId(), ZcDb::kForRead);
        if (aquifer.openStatus() != Zcad::eOk) {
            zcutPrintf(L"\n  \t%d: ОШИБКА!!!", i + 1);
            continue;
        }
        zcutPrintf(L"\n  \t%d: %s (отметка = %s)", i + 1,
                   static_cast<const wchar_t*>(aquifer->name()),
                   static_cast<const wchar_t*>(tqgoElevationToString(m_aquifers[i]->depth(), 1)));
    }
    if (m_aquifers.isEmpty()) zcutPrintf(L"\n  --- отсутствуют ---");
}

// Runs for both erasing and unerasing. The base class goes first, and if it refuses, neither the
// count nor any related object is touched.
Zcad::ErrorStatus TqDbGeologyBorehole::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    tqgo::noteBoreholeChange(objectId());
    // Undo restores the site, the views and the extended data from their own records, so changing
    // them here as well would interfere. The change is counted before this point because undo
    // alters the borehole too.
    if (isUndoing()) return es;
    // The site erasing its members keeps its lists; otherwise the borehole
    // leaves the site, and comes back with an unerase.
    if (!m_siteId.isNull() && idParenForErase() != m_siteId) {
        // The site is closed again at the end of this block. It has to be, as extendedDataArray
        // opens the same site for read further down.
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
        if (site.openStatus() == Zcad::eOk) {
            if (erasing)
                site->boreholeRemove(objectId());
            else
                site->boreholeAppend(objectId());
        }
    }
    // The views go and come back with the borehole, so the list stays.
    for (const ZcDbObjectId& id : m_views) {
        // When the borehole comes back its views are still erased, so they are opened with erased
        // objects allowed; while erasing, a view that is already erased is skipped.
        ZcDbObjectPointer<TqDbStyleEntity> view(id, ZcDb::kForWrite, !erasing);
        if (view.openStatus() != Zcad::eOk) continue;
        // Tells the view that the borehole is the one erasing it, just as the borehole itself
        // checks for its site above. The mark is taken off afterwards so that a later erase of the
        // view alone is not mistaken for this one.
        view->setParentForErase(this);
        view->erase(erasing);
        view->resetParentForErase();
    }
    const ZcDbObjectId self = objectId();
    for (const ZcDbObjectId& id : extendedDataArray()) {
        // The ids were gathered first and the objects closed again, so each can now be opened for
        // write.
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
        if (data.openStatus() == Zcad::eOk) data->boreholeRemoveAt(data->boreholeFind(self));
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbGeologyBorehole::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(ZcDbHardPointerId(m_siteId));
    filer->writeInt8(static_cast<std::int8_t>(m_boreholeType));
    filer->writePoint3d(m_position);
    m_startDate.dwgOut(filer);
    m_endDate.dwgOut(filer);
    filer->writeBoolean(m_isVirtual);
    filer->writeUInt8(m_positionType);
    filer->writeInt32(m_picket);
    filer->writeDouble(m_plus);
    filer->writeDouble(m_offset);
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_alignmentId));
    boreholeWriteRecords(filer, m_elements);
    boreholeWriteRecords(filer, m_aquifers);
    boreholeWriteRecords(filer, m_probes);
    tqbsWriteList(filer, m_views.length(),
                  [&](int i) { filer->writeSoftPointerId(ZcDbSoftPointerId(m_views[i])); });
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeUInt8(static_cast<std::uint8_t>(m_individualRotationType));
    filer->writeDouble(m_individualRotation);
    boreholeWriteDoubles(filer, m_resistanceDepths);
    boreholeWriteDoubles(filer, m_lateralValues);
    boreholeWriteDoubles(filer, m_frontalValues);
    filer->writeBool(m_depthExtrapolation);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBorehole::subClose() {
    // Any write counts: a layer may be changed through its record without
    // the borehole marking itself modified.
    if (isWriteEnabled()) tqgo::noteBoreholeChange(objectId());
    return TqDbStyleEntity::subClose();
}

Zcad::ErrorStatus TqDbGeologyBorehole::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Read back by undo, a copy or a file: counted whatever the filer holds.
    tqgo::noteBoreholeChange(objectId());
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A version of zero ends the read with the filer's status, leaving the borehole's own fields
    // as they were.
    if (version == 0) return filer->filerStatus();
    tqgo::readHardId(filer, m_siteId);
    std::int8_t type = 0;
    // The type is filed as a signed byte and goes back through an unsigned one, so a value above
    // 127 survives: 200 is stored as -56 and becomes 200 again. If the read fails the former type
    // is kept.
    if (filer->readInt8(&type) == Zcad::eOk)
        m_boreholeType = static_cast<TqGo::BoreholeType>(static_cast<std::uint8_t>(type));
    filer->readPoint3d(&m_position);
    m_startDate.dwgIn(filer);
    m_endDate.dwgIn(filer);
    filer->readBoolean(&m_isVirtual);
    tqbsReadEnum<std::uint8_t>(filer, m_positionType);
    filer->readInt32(&m_picket);
    filer->readDouble(&m_plus);
    filer->readDouble(&m_offset);
    ZcDbSoftPointerId alignment;
    if (filer->readSoftPointerId(&alignment) == Zcad::eOk) m_alignmentId = alignment;
    // The lists check for errors at once, as a wrong position in the data would make every later
    // count meaningless.
    if ((es = boreholeReadRecords(filer, m_elements, this)) != Zcad::eOk) return es;
    if ((es = boreholeReadRecords(filer, m_aquifers, this)) != Zcad::eOk) return es;
    if ((es = boreholeReadRecords(filer, m_probes, this)) != Zcad::eOk) return es;
    if ((es = boreholeReadSoftIds(filer, m_views)) != Zcad::eOk) return es;
    if (version < 3) {
        // Older drawings kept a list of ids here that nothing reads.
        ZcDbObjectIdArray dropped;
        // The ids are thrown away but must still be read, or the label style would be taken from
        // the middle of this list.
        if ((es = boreholeReadSoftIds(filer, dropped)) != Zcad::eOk) return es;
    }
    tqgo::readHardId(filer, m_labelStyleId);
    std::uint8_t rotationType = 0;
    if (filer->readUInt8(&rotationType) == Zcad::eOk)
        m_individualRotationType = static_cast<TqGo::MarkerRotationType>(rotationType);
    filer->readDouble(&m_individualRotation);
    if ((es = boreholeReadDoubles(filer, m_resistanceDepths)) != Zcad::eOk) return es;
    if ((es = boreholeReadDoubles(filer, m_lateralValues)) != Zcad::eOk) return es;
    if ((es = boreholeReadDoubles(filer, m_frontalValues)) != Zcad::eOk) return es;
    // The flag closes the data from version 2 on. So version 1 has the old id list and no flag,
    // version 2 has both, and version 3 has only the flag. For version 1 the flag keeps the value
    // it had.
    if (version >= 2) filer->readBool(&m_depthExtrapolation);
    // The plain fields above were read without looking at each result; an error in one of them
    // shows up here, before their values are judged.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // A place or a layer's power that is not a finite number is damage: the
    // drawing is refused rather than opened with a borehole of no depth.
    bool finite = tqbsAllFinite(m_position);
    for (const TqRsGeologyBoreholeElement* layer : m_elements)
        finite = finite && std::isfinite(layer->power());
    if (!finite) {
        // The filer is given the error too, so code that looks at its status and not at the
        // returned value also sees the refusal.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

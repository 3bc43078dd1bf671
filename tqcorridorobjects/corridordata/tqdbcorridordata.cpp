/*
 * Keeps the station intervals and the surface and slope descriptions of one alignment's corridor
 * as arrays of values, files them, and builds design sections from them. Each refill of an array
 * ends by pointing the stored elements back at this object, since an element carries its owner.
 * Intervals are addressed by array index, which shifts on insertion and removal, or by number,
 * which a counter gives when the interval is made. Section work starts from the alignment's sample
 * lines: formatSampleLineIds matches them to intervals by station, and updating or erasing
 * sections builds on that match. New layers and sections go to the working database.
 */
#include "tqcorridorobjects/tqdbcorridordata.h"

#include <algorithm>
#include <string>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutlockdocument.h"
#include "zrx/ap.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ge/zcgecontext.h"

TQBS_DEFINE_RX_CLASS(TqDbCorridorData, L"TqDbStyleEntity", 3071, L"TQDBCORRIDORDATA",
                     {TqCr::kObjectsModuleWord, L"Object of TqDbCorridorData", L"\t"})

namespace {

// Key of the xrecord looked up in the dictionary that the named objects dictionary holds under
// TqSt::g_strRootKey.
constexpr const wchar_t* kDrawingVersionKey = L"DRAWING_VERSION";
constexpr const wchar_t* kIntervalName = L"Интервал";
// The least a stream item takes: its tag and a 32-bit payload.
constexpr std::size_t kCorridorItemBytes = 5;
// An interval files at least eight items and its sampling rules eleven.
constexpr std::size_t kIntervalBytes = 19 * kCorridorItemBytes;
// A surface description files at least thirteen items, the least of them
// (a switch) two bytes.
constexpr std::size_t kSurfaceDescriptionBytes = 13 * 2;
// A slope description files at least seventeen.
constexpr std::size_t kSlopeDescriptionBytes = 17 * 2;

// Null when there are no host services or no drawing is current; both helpers below test for it
// before they touch a table.
ZcDbDatabase* corridorWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The id of the layer of that name in the working drawing, made when it is
// missing; null when neither works.
ZcDbObjectId layerOfName(const CString& name) {
    ZcDbDatabase* db = corridorWorkingDatabase();
    if (!db || name.IsEmpty()) return ZcDbObjectId::kNull;
    ZcDbLayerTable* table = nullptr;
    // Opened for write at once, even if the layer turns out to exist, because a missing one is
    // added through this same pointer.
    if (db->getLayerTable(table, ZcDb::kForWrite) != Zcad::eOk || !table)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (table->getAt(name.GetString(), id) != Zcad::eOk) {
        auto* record = new ZcDbLayerTableRecord();
        record->setName(name.GetString());
        // Once added, the record belongs to the database and may only be closed; if the add fails
        // it is still ours and has to be deleted. The id is cleared then, so callers can test it
        // for null.
        if (table->add(id, record) == Zcad::eOk) {
            record->close();
        } else {
            delete record;
            id = ZcDbObjectId::kNull;
        }
    }
    table->close();
    return id;
}

// Appends a new entity to the working drawing's model space; false, the
// entity still the caller's, when that fails.
bool appendToModelSpace(ZcDbEntity* entity, ZcDbObjectId& id) {
    ZcDbDatabase* db = corridorWorkingDatabase();
    if (!db) return false;
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
    ZcDbBlockTableRecord* space = nullptr;
    const Zcad::ErrorStatus es = table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
    // The block table is needed only to reach model space, so it is closed before the result is
    // tested, and no return below leaves it open.
    table->close();
    if (es != Zcad::eOk || !space) return false;
    // Appending gives the entity a database and an id but does not close it: on success the caller
    // still has it open and must close it.
    const bool appended = space->appendZcDbEntity(id, entity) == Zcad::eOk;
    space->close();
    return appended;
}

}  // namespace

TqDbCorridorData::TqDbCorridorData(const ZcDbObjectId& alignmentId, int checkDrawingVersion)
    : m_alignmentId(alignmentId), m_checkDrawingVersion(checkDrawingVersion) {}

// Starts from a default object and assigns, so the copied intervals and descriptions get this
// object as owner. Assignment leaves m_checkDrawingVersion alone and the default constructor sets
// it to 1, hence the explicit clearing.
TqDbCorridorData::TqDbCorridorData(const TqDbCorridorData& other) : TqDbCorridorData() {
    *this = other;
    m_checkDrawingVersion = 0;
}

TqDbCorridorData& TqDbCorridorData::operator=(const TqDbCorridorData& other) {
    // Needed for more than speed: the take methods empty the member array before they read their
    // argument, so self-assignment would lose the intervals and both kinds of description.
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_alignmentId = other.m_alignmentId;
    m_profileId = other.m_profileId;
    m_corridorStyleSet = other.m_corridorStyleSet;
    m_nextIntervalNumber = other.m_nextIntervalNumber;
    takeIntervals(other.m_intervals);
    takeSurfaceDescriptions(other.m_surfaceDescriptions);
    takeSlopeDescriptions(other.m_slopeDescriptions);
    return *this;
}

TqDbCorridorData::~TqDbCorridorData() = default;

// Replaces the whole array. The argument must not be m_intervals itself, which is emptied first.
// Owners are set in a second pass, on the elements as they finally lie in the array, so none still
// names the object it was copied from.
void TqDbCorridorData::takeIntervals(const ZcArray<TqRsCorridorInterval>& intervals) {
    m_intervals = ZcArray<TqRsCorridorInterval>();
    for (const TqRsCorridorInterval& interval : intervals) m_intervals.append(interval);
    for (TqRsCorridorInterval& interval : m_intervals) interval.setOwnerDbObject(this);
}

void TqDbCorridorData::takeSurfaceDescriptions(
    const ZcArray<TqRsCorridorSurfaceDescription>& descriptions) {
    m_surfaceDescriptions = ZcArray<TqRsCorridorSurfaceDescription>();
    for (const TqRsCorridorSurfaceDescription& description : descriptions)
        m_surfaceDescriptions.append(description);
    for (TqRsCorridorSurfaceDescription& description : m_surfaceDescriptions)
        description.setOwnerDbObject(this);
}

void TqDbCorridorData::takeSlopeDescriptions(
    const ZcArray<TqRsCorridorSlopeDescription>& descriptions) {
    m_slopeDescriptions = ZcArray<TqRsCorridorSlopeDescription>();
    for (const TqRsCorridorSlopeDescription& description : descriptions)
        m_slopeDescriptions.append(description);
    for (TqRsCorridorSlopeDescription& description : m_slopeDescriptions)
        description.setOwnerDbObject(this);
}

bool TqDbCorridorData::subWorldDraw(ZcGiWorldDraw* /*draw*/) {
    // Never seen.
    return true;
}

void TqDbCorridorData::subList() const {
    TqDbStyleEntity::subList();
}

// ---- Filing

int TqDbCorridorData::drawingVersion() const {
    // Walks from the named objects dictionary to the root dictionary and on to the version record.
    // A step that fails gives -1, which versionFirstOut counts as old, since -1 is below 30; 31 is
    // the first version with the newer order.
    ZcDbDatabase* db = database();
    if (!db) return -1;
    ZcDbObjectId rootId, recordId;
    {
        // The inner blocks end the life of each pointer, and with it the open dictionary, before
        // the next object is opened; only the id found is carried on.
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk ||
            named->getAt(TqSt::g_strRootKey.GetString(), rootId) != Zcad::eOk)
            return -1;
    }
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
        if (root.openStatus() != Zcad::eOk ||
            root->getAt(kDrawingVersionKey, recordId) != Zcad::eOk)
            return -1;
    }
    ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return -1;
    // rbChain hands over a chain that the caller must release, so nothing may return between here
    // and zcutRelRb. Only the first item is looked at, and a type outside both ranges leaves the
    // version at -1.
    resbuf* chain = record->rbChain();
    int version = -1;
    if (chain) {
        // A 32-bit (90..99) or 16-bit (70..79) integer.
        if (chain->restype >= 90 && chain->restype <= 99)
            version = chain->resval.rlong;
        else if (chain->restype >= 70 && chain->restype <= 79)
            version = chain->resval.rint;
    }
    zcutRelRb(chain);
    return version;
}

bool TqDbCorridorData::versionFirstOut(const ZcDbDwgFiler* filer) const {
    // Copies, clones and undo keep the newer order: they never leave the
    // session and need not look the drawing's version up.
    return filer->filerType() == ZcDb::kFileFiler &&
           drawingVersion() <= kLastOldLayoutDrawingVersion;
}

bool TqDbCorridorData::versionFirstIn(ZcDbDwgFiler* filer) {
    // The record tells its own order: the base fields begin with a count
    // followed by ids, so two 32-bit integers in front are the class version
    // and that count. A drawing being read cannot answer its version yet,
    // and what was written under the other order must still read.
    const std::size_t at = filer->position();
    // Reads are checked against the item tags, so an id in second place makes the second read
    // fail, and that failure is the answer sought, not an error.
    std::uint32_t first = 0, second = 0;
    const bool versionFirst =
        filer->readUInt32(&first) == Zcad::eOk && filer->readUInt32(&second) == Zcad::eOk;
    // Both steps are needed: the position goes back so that the real reads see the same items
    // again, and the status is cleared because a failed probe would otherwise make them fail too.
    filer->setPosition(at);
    filer->resetFilerStatus();
    return versionFirst;
}

Zcad::ErrorStatus TqDbCorridorData::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const bool versionFirst = versionFirstOut(filer);
    // Exactly one of the two version writes runs. The order is settled once, before anything is
    // written, so both tests agree.
    if (versionFirst) filer->writeUInt32(kCurrentVersionNumber);
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if (!versionFirst) filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_alignmentId);
    filer->writeHardPointerId(m_profileId);
    filer->writeHardPointerId(m_corridorStyleSet);
    // Each array is filed as its count followed by its elements, and dwgInFields reads the three
    // arrays in this same order. Results of the element calls are not looked at one by one; a
    // failure shows in the filer's status returned at the end.
    filer->writeUInt32(static_cast<std::uint32_t>(m_intervals.length()));
    for (const TqRsCorridorInterval& interval : m_intervals) interval.dwgOutFields(filer);
    filer->writeUInt32(static_cast<std::uint32_t>(m_surfaceDescriptions.length()));
    for (const TqRsCorridorSurfaceDescription& description : m_surfaceDescriptions)
        description.dwgOutFields(filer);
    filer->writeUInt32(static_cast<std::uint32_t>(m_slopeDescriptions.length()));
    for (const TqRsCorridorSlopeDescription& description : m_slopeDescriptions)
        description.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // An earlier failure has to be caught before the probe, because versionFirstIn resets the
    // filer's status and would wipe it out.
    Zcad::ErrorStatus es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    const bool versionFirst = versionFirstIn(filer);
    std::uint32_t version = 0;
    if (versionFirst && (es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    if ((es = TqDbStyleEntity::dwgInFields(filer)) != Zcad::eOk) return es;
    if (!versionFirst && (es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Tested after the base fields in both orders, and before any item whose layout depends on the
    // version.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    ZcDbHardPointerId alignment, profile, styleSet;
    if ((es = filer->readHardPointerId(&alignment)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&profile)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&styleSet)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    if ((es = filer->readUInt32(&count)) != Zcad::eOk) return es;
    // Bounds the count by what the rest of the stream could hold, before anything is built. An
    // interval takes at least 19 * 5 = 95 bytes, so with 950 bytes left a count of 10 passes and
    // 11 is refused. The division also avoids the overflow that multiplying the count could bring.
    if (count > filer->bytesLeft() / kIntervalBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcArray<TqRsCorridorInterval> intervals;
    // The counter is not filed but worked out from the numbers read: intervals 3, 7 and 5 take it
    // to 4, 8 and 8. With no intervals it stays 1.
    std::uint32_t next = 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        TqRsCorridorInterval interval(0.0, 0.0, this);
        if ((es = interval.dwgInFields(filer)) != Zcad::eOk) return es;
        // Numbers are never given twice, also after a reload.
        next = std::max(next, interval.number() + 1);
        intervals.append(interval);
    }
    std::uint32_t surfaces = 0, slopes = 0;
    if ((es = filer->readUInt32(&surfaces)) != Zcad::eOk) return es;
    // The same bound with 13 * 2 = 26 bytes for each description: 260 bytes left allow 10. The
    // figure is a minimum, so a count that passes may still run out of data in the loop, where the
    // element's own status ends the read.
    if (surfaces > filer->bytesLeft() / kSurfaceDescriptionBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcArray<TqRsCorridorSurfaceDescription> descriptions;
    for (std::uint32_t i = 0; i < surfaces; ++i) {
        TqRsCorridorSurfaceDescription description(this);
        if ((es = description.dwgInFields(filer)) != Zcad::eOk) return es;
        descriptions.append(description);
    }
    if ((es = filer->readUInt32(&slopes)) != Zcad::eOk) return es;
    if (slopes > filer->bytesLeft() / kSlopeDescriptionBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcArray<TqRsCorridorSlopeDescription> slopeDescriptions;
    for (std::uint32_t i = 0; i < slopes; ++i) {
        TqRsCorridorSlopeDescription description(this);
        if ((es = description.dwgInFields(filer)) != Zcad::eOk) return es;
        slopeDescriptions.append(description);
    }
    // Last chance to fail: everything so far went into locals, and from the next line on the
    // members are replaced with no way to stop halfway.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_alignmentId = alignment;
    m_profileId = profile;
    m_corridorStyleSet = styleSet;
    m_nextIntervalNumber = next;
    // The locals were built with this object as owner, but appending copies them, so the take
    // methods set the owner again on the stored elements.
    takeIntervals(intervals);
    takeSurfaceDescriptions(descriptions);
    takeSlopeDescriptions(slopeDescriptions);
    return Zcad::eOk;
}

// ---- Data

ZcDbObjectId TqDbCorridorData::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbCorridorData::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

ZcDbObjectId TqDbCorridorData::profileId() const {
    assertReadEnabled();
    return m_profileId;
}

void TqDbCorridorData::setProfileId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileId = id;
}

ZcDbObjectId TqDbCorridorData::corridorStyleSet() const {
    assertReadEnabled();
    return m_corridorStyleSet;
}

void TqDbCorridorData::setCorridorStyleSet(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

// ---- Surface descriptions

int TqDbCorridorData::surfaceDescriptionsCount() const {
    assertReadEnabled();
    return m_surfaceDescriptions.length();
}

int TqDbCorridorData::createSurfaceDescription() {
    assertWriteEnabled();
    // The array keeps a copy of the temporary, so the owner is set once more on the element that
    // stays. The index returned holds until a description in front of it is removed.
    m_surfaceDescriptions.append(TqRsCorridorSurfaceDescription(this));
    m_surfaceDescriptions.last().setOwnerDbObject(this);
    return m_surfaceDescriptions.length() - 1;
}

void TqDbCorridorData::removeSurfaceDescription(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_surfaceDescriptions.length()) return;
    // Later descriptions move down by one, so indexes and references that a caller holds to them
    // no longer fit.
    m_surfaceDescriptions.removeAt(index);
}

const TqRsCorridorSurfaceDescription& TqDbCorridorData::surfaceDescriptionAt(int index) const {
    return m_surfaceDescriptions[index];
}

TqRsCorridorSurfaceDescription& TqDbCorridorData::surfaceDescriptionAt(int index) {
    return m_surfaceDescriptions[index];
}

// ---- Slope descriptions

int TqDbCorridorData::slopeDescriptionsCount() const {
    assertReadEnabled();
    return m_slopeDescriptions.length();
}

int TqDbCorridorData::createSlopeDescription() {
    assertWriteEnabled();
    m_slopeDescriptions.append(TqRsCorridorSlopeDescription(this));
    m_slopeDescriptions.last().setOwnerDbObject(this);
    return m_slopeDescriptions.length() - 1;
}

void TqDbCorridorData::removeSlopeDescription(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_slopeDescriptions.length()) return;
    m_slopeDescriptions.removeAt(index);
}

const TqRsCorridorSlopeDescription& TqDbCorridorData::slopeDescriptionAt(int index) const {
    return m_slopeDescriptions[index];
}

TqRsCorridorSlopeDescription& TqDbCorridorData::slopeDescriptionAt(int index) {
    return m_slopeDescriptions[index];
}

// A null or erased alignment id simply fails to open and gives null, so callers need only the one
// test.
TqDbAlignment* TqDbCorridorData::alignment(ZcDb::OpenMode mode) const {
    assertReadEnabled();
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, m_alignmentId, mode) != Zcad::eOk) return nullptr;
    TqDbAlignment* opened = TqDbAlignment::cast(object);
    // An object of another class is closed here, because the caller gets null and would have
    // nothing to close.
    if (!opened) object->close();
    return opened;
}

std::uint32_t TqDbCorridorData::nextIntervalNumber() const {
    assertReadEnabled();
    return m_nextIntervalNumber;
}

// ---- Intervals

int TqDbCorridorData::intervalCount() const {
    assertReadEnabled();
    return m_intervals.length();
}

const TqRsCorridorInterval& TqDbCorridorData::intervalAt(int index) const {
    assertReadEnabled();
    return m_intervals[index];
}

TqRsCorridorInterval& TqDbCorridorData::intervalAt(int index) {
    assertWriteEnabled();
    return m_intervals[index];
}

const TqRsCorridorInterval* TqDbCorridorData::intervalByNumber(int number) const {
    const int index = intervalIndexByNumber(number);
    return index < 0 ? nullptr : &m_intervals[index];
}

TqRsCorridorInterval* TqDbCorridorData::intervalByNumber(int number) {
    const int index = intervalIndexByNumber(number);
    // Goes through the non-const intervalAt so that write access is asserted; the search itself
    // asks only for read access.
    return index < 0 ? nullptr : &intervalAt(index);
}

// Linear search on the number, not the index: after insertions and removals the two need not run
// alike. The first match wins.
int TqDbCorridorData::intervalIndexByNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_intervals.length(); ++i)
        if (m_intervals[i].number() == static_cast<std::uint32_t>(number)) return i;
    return -1;
}

TqRsCorridorInterval* TqDbCorridorData::appendInterval() {
    assertWriteEnabled();
    double start = 0.0, end = 0.0;
    {
        TqDbAlignment* opened = alignment(ZcDb::kForRead);
        // Returns before the counter is touched, so a failed call uses up no number.
        if (!opened) return nullptr;
        start = opened->plan().startStation();
        end = opened->plan().endStation();
        opened->close();
    }
    // Only the start moves; the end stays the plan's. On a plan from 0 to 500 whose last interval
    // ends at 300, the new one covers 300 to 500, and if the last ends at 500 it has zero length.
    if (!m_intervals.isEmpty()) start = m_intervals.last().stationEnd();
    TqRsCorridorInterval interval(start, end, this);
    // The counter only moves forward here, so removing an interval does not free its number for
    // the next one made in this session.
    interval.setNumber(m_nextIntervalNumber++);
    interval.setName(kIntervalName);
    m_intervals.append(interval);
    // Points into the array, so it holds only until the array next grows or shrinks.
    return &m_intervals.last();
}

// Shared by both insert methods. For an interval from 100 to 200 at index 2, before puts a copy
// from 100 to 100 at index 2 and moves the source to 3; after puts one from 200 to 200 at index 3.
// The index is used unchecked.
TqRsCorridorInterval* TqDbCorridorData::insertCopy(int index, bool before) {
    assertWriteEnabled();
    TqRsCorridorInterval copy(m_intervals[index]);
    // Taken before the setters run, as they overwrite the stations it comes from.
    const double at = before ? copy.stationStart() : copy.stationEnd();
    copy.setStationStart(at);
    copy.setStationEnd(at);
    copy.setOwnerDbObject(this);
    // The copy came with the source's number; without a new one, intervalIndexByNumber would find
    // only whichever of the two stands first.
    copy.setNumber(m_nextIntervalNumber++);
    copy.setName(kIntervalName);
    const int position = before ? index : index + 1;
    m_intervals.insertAt(position, copy);
    return &m_intervals[position];
}

TqRsCorridorInterval* TqDbCorridorData::insertIntervalBefore(int index) {
    return insertCopy(index, true);
}

TqRsCorridorInterval* TqDbCorridorData::insertIntervalAfter(int index) {
    return insertCopy(index, false);
}

bool TqDbCorridorData::breakInterval(int index, double station) {
    assertWriteEnabled();
    const TqRsCorridorInterval& interval = m_intervals[index];
    // Written as a negated range test so that a station that is not a number is refused as well.
    if (!(station >= interval.stationStart() && station <= interval.stationEnd())) return false;
    // The insertion shifts the array, so the reference above must not be used from here on.
    // Breaking 100 to 200 at 150 puts a copy in front, stretched to 100 to 150, and cuts the
    // source, now at index + 1, to 150 to 200. The rear part therefore keeps the old number and
    // the front part has the new one. At either end station one part has zero length.
    TqRsCorridorInterval* front = insertIntervalBefore(index);
    front->setStationEnd(station);
    m_intervals[index + 1].setStationStart(station);
    return true;
}

void TqDbCorridorData::removeIntervalAt(int index) {
    assertWriteEnabled();
    // Erasing sections changes the drawing, so the document stays locked for writing until this
    // method returns.
    TqUtLockDocument lock(zcDocManager ? zcDocManager->curDocument() : nullptr, ZcAp::kWrite,
                          nullptr, nullptr, true);
    ZcArray<int> indexes;
    indexes.append(index);
    // Must come before the removal: the sections are found through the interval's stations, and
    // afterwards the index would name its neighbour. The ids are all collected before the first
    // erase. An index outside the array yields no ids and removes nothing.
    for (const ZcDbObjectId& id : formatRedSectionIds(indexes))
        if (!id.isNull()) tqcrEraseEntity(id);
    if (index >= 0 && index < m_intervals.length()) m_intervals.removeAt(index);
}

// ---- Corridor services

void TqDbCorridorData::updateTargetData() {
    assertWriteEnabled();
    for (TqRsCorridorInterval& interval : m_intervals) interval.updateTargetData();
}

ZcArray<ZcDbObjectId> TqDbCorridorData::formatSampleLineIds(
    const ZcArray<int>& intervalIndexes) const {
    assertReadEnabled();
    ZcArray<ZcDbObjectId> result;
    if (intervalIndexes.isEmpty()) return result;
    ZcDbObjectIdArray lines;
    {
        // The alignment is open only while the ids are copied out, and is closed again before the
        // first sample line is opened.
        TqDbAlignment* opened = alignment(ZcDb::kForRead);
        if (!opened) return result;
        opened->lineGetObjectIdArray(lines);
        opened->close();
    }
    int position = 0;
    // Walks lines and intervals side by side, each pass moving on one of the two, so the loop
    // ends. It relies on both running in ascending station order. With intervals 0 to 100 and 100
    // to 200 and lines at 50, 100, 150 and 250, the first takes 50 and 100, 150 moves on to the
    // second, and 250 runs past the last interval and ends the walk.
    for (int i = 0; i < lines.length() && position < intervalIndexes.length();) {
        ZcDbObjectPointer<TqDbSampleLine> line(lines[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) {
            ++i;
            continue;
        }
        const int index = intervalIndexes[position];
        if (index < 0 || index >= m_intervals.length()) {
            ++position;
            continue;
        }
        const TqRsCorridorInterval& interval = m_intervals[index];
        const double station = line->station();
        if (station > interval.stationEnd()) {
            // The same line against the next interval listed.
            ++position;
            continue;
        }
        // A line short of the interval's start lies in a gap: it is passed over without being
        // added, as later intervals start further on.
        if (station >= interval.stationStart()) result.append(lines[i]);
        ++i;
    }
    return result;
}

ZcArray<ZcDbObjectId> TqDbCorridorData::formatSampleLineIds(int intervalIndex) const {
    ZcArray<int> indexes;
    indexes.append(intervalIndex);
    return formatSampleLineIds(indexes);
}

ZcArray<ZcDbObjectId> TqDbCorridorData::formatRedSectionIds(
    const ZcArray<int>& intervalIndexes) const {
    ZcArray<ZcDbObjectId> result;
    for (const ZcDbObjectId& id : formatSampleLineIds(intervalIndexes)) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        // Lines that do not open are left out, so the result can be shorter than the list of
        // sample lines and must not be paired with it by index.
        if (line.openStatus() == Zcad::eOk) result.append(line->redSectionId());
    }
    return result;
}

ZcArray<double> TqDbCorridorData::implicitStations(const ZcArray<int>& intervalNumbers) const {
    assertReadEnabled();
    ZcArray<double> stations;
    // These are interval numbers, not the indexes that formatSampleLineIds takes.
    for (int number : intervalNumbers) {
        const TqRsCorridorInterval* found = intervalByNumber(number);
        if (!found) continue;
        const TqRsCorridorInterval interval(*found);
        stations.append(interval.stationStart());
        interval.getStationsForImaginaryRedSectionsByAligPlan(stations);
        interval.getStationsForImaginaryRedSectionsByAligProfile(stations);
        interval.getStationsForImaginaryRedSectionsByTarget(stations);
        const TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
        for (int i = 0; i < rules.additionalStaionCount(); ++i)
            stations.append(rules.additionalStation(i));
        stations.append(interval.stationEnd());
    }
    // The thinning below compares each station only with the last one kept, so it works only on
    // sorted values.
    std::sort(stations.begin(), stations.end());
    const double tolerance = ZcGeContext::gTol.equalPoint();
    ZcArray<double> kept;
    // Measured from the last station kept, not from the one before. Were the tolerance 0.01, then
    // of 10, 10.004 and 10.012 the second is dropped, while the third, 0.012 from the first,
    // stays. The lowest of a close group is the one that survives.
    for (double station : stations)
        if (kept.isEmpty() || !(station - kept.last() < tolerance)) kept.append(station);
    return kept;
}

void TqDbCorridorData::updateRedSections() {
    assertWriteEnabled();
    // Looked up once for all sections. When it comes back null the sections are still made and
    // calculated, just without a layer being set.
    const ZcDbObjectId layerId = layerOfName(CString(layer()));
    for (int i = 0; i < m_intervals.length(); ++i) {
        // Asked for one interval at a time, so a line on the boundary of two intervals is in both
        // lists; its section is then handled twice, and the later interval's settings remain.
        const ZcArray<ZcDbObjectId> lines = formatSampleLineIds(i);
        const TqRsCorridorInterval interval(m_intervals[i]);
        for (const ZcDbObjectId& lineId : lines) {
            ZcDbObjectId sectionId;
            {
                // The line is open only long enough to read its section id. It has to be closed by
                // the time it is opened for writing below, which would fail on an object still
                // open for reading.
                ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
                if (line.openStatus() != Zcad::eOk) continue;
                sectionId = line->redSectionId();
            }
            TqDbRedSection* section = nullptr;
            ZcDbObject* object = nullptr;
            // Fails for a null or erased id, which leaves section null. An object of another class
            // is closed and treated the same way: a new section is made in its place.
            if (zcdbOpenObject(object, sectionId, ZcDb::kForWrite) == Zcad::eOk) {
                section = TqDbRedSection::cast(object);
                if (!section) object->close();
            }
            const bool made = section == nullptr;
            if (made) {
                section = new TqDbRedSection();
            } else if (section->assemblyId() != interval.assemblyId()) {
                // Nothing of the other assembly's results stays.
                section->appliedAssembly().clearAll();
            }
            // Old and new sections take the same path from here. All inputs are set before
            // updateCreated and calculate run, so the calculation sees this interval's assembly
            // and targets and the corridor's profile.
            section->setAssemblyId(interval.assemblyId(), true);
            section->setProfileId(m_profileId);
            section->setSampleLineId(lineId);
            section->setCorridorStyleSet(m_corridorStyleSet);
            section->setTargets(interval.targets(), true);
            if (!layerId.isNull()) section->setLayer(layerId, true, false);
            section->updateCreated();
            section->calculate();
            // A section that existed is already in the drawing and linked from its line, so
            // closing it is all that is left.
            if (!made) {
                section->close();
                continue;
            }
            ZcDbObjectId newId;
            if (!appendToModelSpace(section, newId)) {
                // Not taken by any drawing: still ours.
                if (!section->database()) delete section;
                continue;
            }
            // Closed before the link is written, so that tqdbEraseEntity can open the section
            // itself if the line refuses.
            section->close();
            // The line's id is the way back to its section. If it cannot be stored, the new
            // section is erased, since later updates would not find it and would add another.
            ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
            if (line.openStatus() == Zcad::eOk)
                line->setRedSectionId(newId);
            else
                tqdbEraseEntity(newId);
        }
    }
}

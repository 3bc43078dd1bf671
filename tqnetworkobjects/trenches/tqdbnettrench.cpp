/*
 * Holds a trench drawing entity as two ordered lists of records, runs (segments) and pits
 * (ditches), which the entity owns through raw pointers and deletes itself. Records have two
 * handles: an index, which shifts when the list changes, and a number drawn from a counter, which
 * moving does not alter. Both lists share the same template helpers for finding, moving and
 * removing, so the run and pit methods mirror each other. Adding, removing or calculating raises
 * m_needToUpdate, which stays up until a caller clears it. Filing writes the lists, counters,
 * flags and marks in one fixed order, and reading replaces them only after the whole record has
 * been read.
 */
#include "tqnetworkobjects/tqdbnettrench.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "../internal/tqntfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"

TQBS_DEFINE_RX_CLASS(TqDbNetTrench, L"TqDbEntity", 3071, L"TQDBNETTRENCH",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetTrench].text))

namespace {

// The least bytes a run's or a pit's record takes in a file: a count beyond
// what is left is damage.
constexpr std::size_t kTrenchRecordBytes = 4 + 4;
// A highlight mark is written as two 32-bit integers, the marker and its mark, hence eight bytes
// for each entry.
constexpr std::size_t kTrenchMarkBytes = 4 + 4;

// Returns the first index whose record has the number, or -1. The callers pass -1 straight on:
// trenchRecordAt turns it into null and trenchRemoveAt into a call that does nothing.
template <class Record>
int trenchIndexByNumber(const std::vector<Record*>& records, int number) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->number() == number) return static_cast<int>(i);
    return -1;
}

// Maps an index outside the list, -1 included, to null, so lookups by number need no check of
// their own.
template <class Record>
Record* trenchRecordAt(const std::vector<Record*>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? records[index] : nullptr;
}

// Moves the records named by `numbers` one place towards the start (`up`) or
// the end. A named record stays when it is at that end, or when its
// neighbour there is a named record that has stayed or the same record named
// twice.
template <class Record>
void trenchMoveRecords(std::vector<Record*>& records, const ZcArray<int>& numbers, bool up) {
    // Holds list positions, not numbers. Numbers that match no record are dropped here, and a
    // number given twice is entered twice.
    std::vector<int> working;
    for (int i = 0; i < numbers.length(); ++i) {
        const int index = trenchIndexByNumber(records, numbers[i]);
        if (index >= 0) working.push_back(index);
    }
    // Sorted so that the named records can be walked from the end they move towards. Of
    // neighbours, the front one goes first and leaves its place to the next: for numbers 5, 6, 7,
    // 8 with 6 and 7 moved up, the list becomes 6, 5, 7, 8 and then 6, 7, 5, 8.
    std::sort(working.begin(), working.end());
    const int last = static_cast<int>(records.size()) - 1;
    const int count = static_cast<int>(working.size());
    for (int step = 0; step < count; ++step) {
        const int k = up ? step : count - 1 - step;
        const int index = working[k];
        const int target = up ? index - 1 : index + 1;
        // The record is already at the end it should move to. Its entry in working keeps that
        // position, which then blocks a named neighbour right behind it: moving 5 and 6 up in 5,
        // 6, 7 changes nothing.
        if (up ? index == 0 : index == last) continue;
        // Looks for the target among the positions already settled. Without this test a record
        // named twice would be undone: with entries 1 and 1 the first swap takes it to 0, and the
        // second would swap it back.
        bool blocked = false;
        // The entries walked before this one.
        for (int j = 0; j < step && !blocked; ++j)
            blocked = working[up ? j : count - 1 - j] == target;
        if (blocked) continue;
        std::swap(records[index], records[target]);
        // Records the new position, since the entries walked later compare their targets with it.
        working[k] = target;
    }
}

// Deletes the record as well as its list entry, so pointers to it handed out earlier are dead
// afterwards and later records move down by one index. Returns false and changes nothing for an
// index outside the list.
template <class Record>
bool trenchRemoveAt(std::vector<Record*>& records, int index) {
    if (index < 0 || index >= static_cast<int>(records.size())) return false;
    delete records[index];
    records.erase(records.begin() + index);
    return true;
}

template <class Record>
void trenchDeleteAll(std::vector<Record*>& records) {
    for (Record* record : records) delete record;
    records.clear();
}

}  // namespace

TqDbNetTrench::TqDbNetTrench() = default;

// The lists hold owning raw pointers, so the records have to be deleted here; the vectors alone
// would free only the pointers.
TqDbNetTrench::~TqDbNetTrench() {
    trenchDeleteAll(m_segments);
    trenchDeleteAll(m_ditches);
}

// ---- Runs

TqRsNetTrenchSegment* TqDbNetTrench::createNewSegment() {
    assertWriteEnabled();
    auto* run = new TqRsNetTrenchSegment();
    // The owner is what the copying overload compares with this trench; it refuses a run that has
    // another owner.
    run->setOwnerDbObject(this);
    // The counter is raised before use, so after clearAll has set it to -1 the next run gets
    // number 0. Removing a run does not lower the counter, so its number is not handed out again
    // until the counter is reset or read from a file.
    run->setNumber(++m_lastSegmentNumber);
    m_segments.push_back(run);
    m_needToUpdate = true;
    return run;
}

// Copies a run of this trench and returns the copy, which the trench owns, or null when the source
// is null or belongs elsewhere. A nonzero afterSource puts the copy right behind its source, so a
// source at index 1 gives a copy at index 2; otherwise it goes to the end.
TqRsNetTrenchSegment* TqDbNetTrench::createNewSegment(TqRsNetTrenchSegment* source,
                                                      int afterSource) {
    assertWriteEnabled();
    if (!source || source->ownerDbObject() != this) return nullptr;
    TqRsNetTrenchSegment* copy = source->getCopy();
    copy->setOwnerDbObject(this);
    // Gives the copy a number of its own. If it shared the source's number, lookups by number
    // would find whichever of the two comes first.
    copy->setNumber(++m_lastSegmentNumber);
    const int sourceIndex = trenchIndexByNumber(m_segments, source->number());
    // A source that names this trench as owner but is not in the list has index -1, and its copy
    // is appended.
    if (afterSource && sourceIndex >= 0)
        m_segments.insert(m_segments.begin() + sourceIndex + 1, copy);
    else
        m_segments.push_back(copy);
    m_needToUpdate = true;
    return copy;
}

TqRsNetTrenchSegment* TqDbNetTrench::segmentAt(int index) const {
    assertReadEnabled();
    return trenchRecordAt(m_segments, index);
}

TqRsNetTrenchSegment* TqDbNetTrench::segmentByNumber(int number) const {
    assertReadEnabled();
    return trenchRecordAt(m_segments, trenchIndexByNumber(m_segments, number));
}

int TqDbNetTrench::segmentIndexByNumber(int number) const {
    assertReadEnabled();
    return trenchIndexByNumber(m_segments, number);
}

// Returns how many runs there are, not the number of a run; lastSegmentNumber gives the counter.
int TqDbNetTrench::segmentNumber() const {
    assertReadEnabled();
    return static_cast<int>(m_segments.size());
}

TqRsNetTrenchSegment* TqDbNetTrench::segmentByPoint(const ZcGePoint3d& point,
                                                    double tolerance) const {
    assertReadEnabled();
    // Where runs overlap, the first in list order wins, so moving runs up or down can change the
    // answer for the same point.
    for (TqRsNetTrenchSegment* run : m_segments)
        if (run->isPointInside(point, tolerance)) return run;
    return nullptr;
}

void TqDbNetTrench::removeSegmentAt(int index) {
    assertWriteEnabled();
    if (trenchRemoveAt(m_segments, index)) m_needToUpdate = true;
}

void TqDbNetTrench::removeSegmentByNumber(int number) {
    assertWriteEnabled();
    if (trenchRemoveAt(m_segments, trenchIndexByNumber(m_segments, number))) m_needToUpdate = true;
}

void TqDbNetTrench::removeSegment(TqRsNetTrenchSegment* run) {
    assertWriteEnabled();
    // Looks for the pointer itself without reading through it, so null or a run of another trench
    // is simply not found and nothing happens.
    const auto it = std::find(m_segments.begin(), m_segments.end(), run);
    if (it == m_segments.end()) return;
    trenchRemoveAt(m_segments, static_cast<int>(it - m_segments.begin()));
    m_needToUpdate = true;
}

// Changes the order of the list only; the records keep their numbers and m_needToUpdate is left
// alone.
void TqDbNetTrench::moveSegmentsUp(const ZcArray<int>& numbers) {
    assertWriteEnabled();
    trenchMoveRecords(m_segments, numbers, true);
}

void TqDbNetTrench::moveSegmentsDown(const ZcArray<int>& numbers) {
    assertWriteEnabled();
    trenchMoveRecords(m_segments, numbers, false);
}

void TqDbNetTrench::mergeSegments() {
    assertWriteEnabled();
    // The lengths are read anew at every step: a join inserts the pieces it
    // cuts and removes the piece it took the pipes of (never the base).
    for (int i = 0; i < static_cast<int>(m_segments.size()); ++i) {
        // The earlier run of a joinable pair is the base and stays in the list, so the list order
        // decides which of the two survives.
        TqRsNetTrenchSegment* base = m_segments[i];
        for (int k = i + 1; k < static_cast<int>(m_segments.size()); ++k) {
            TqRsNetTrenchSegment* run = m_segments[k];
            if (run->isCanJoinTo(base)) base->joinTo(run);
        }
    }
}

// ---- Pits

TqRsNetTrenchDitch* TqDbNetTrench::createNewDitch() {
    assertWriteEnabled();
    auto* pit = new TqRsNetTrenchDitch();
    pit->setOwnerDbObject(this);
    // Pits count on their own counter, so a run and a pit may have the same number. A number means
    // something only together with the list it belongs to.
    pit->setNumber(++m_lastDitchNumber);
    m_ditches.push_back(pit);
    m_needToUpdate = true;
    return pit;
}

TqRsNetTrenchDitch* TqDbNetTrench::ditchAt(int index) const {
    assertReadEnabled();
    return trenchRecordAt(m_ditches, index);
}

TqRsNetTrenchDitch* TqDbNetTrench::ditchByNumber(int number) const {
    assertReadEnabled();
    return trenchRecordAt(m_ditches, trenchIndexByNumber(m_ditches, number));
}

int TqDbNetTrench::ditchIndexByNumber(int number) const {
    assertReadEnabled();
    return trenchIndexByNumber(m_ditches, number);
}

// The count of pits, not a pit's number.
int TqDbNetTrench::ditchNumber() const {
    assertReadEnabled();
    return static_cast<int>(m_ditches.size());
}

TqRsNetTrenchDitch* TqDbNetTrench::ditchByPoint(const ZcGePoint3d& point, double tolerance) const {
    assertReadEnabled();
    for (TqRsNetTrenchDitch* pit : m_ditches)
        if (pit->isPointInside(point, tolerance)) return pit;
    return nullptr;
}

void TqDbNetTrench::removeDitchAt(int index) {
    assertWriteEnabled();
    if (trenchRemoveAt(m_ditches, index)) m_needToUpdate = true;
}

void TqDbNetTrench::removeDitchByNumber(int number) {
    assertWriteEnabled();
    if (trenchRemoveAt(m_ditches, trenchIndexByNumber(m_ditches, number))) m_needToUpdate = true;
}

// Finds the pit by identity, as removeSegment does for runs; a pit outside this list is neither
// touched nor deleted.
void TqDbNetTrench::removeDitch(TqRsNetTrenchDitch* pit) {
    assertWriteEnabled();
    const auto it = std::find(m_ditches.begin(), m_ditches.end(), pit);
    if (it == m_ditches.end()) return;
    trenchRemoveAt(m_ditches, static_cast<int>(it - m_ditches.begin()));
    m_needToUpdate = true;
}

void TqDbNetTrench::moveDitchesUp(const ZcArray<int>& numbers) {
    assertWriteEnabled();
    trenchMoveRecords(m_ditches, numbers, true);
}

void TqDbNetTrench::moveDitchesDown(const ZcArray<int>& numbers) {
    assertWriteEnabled();
    trenchMoveRecords(m_ditches, numbers, false);
}

// ---- Whole trench

void TqDbNetTrench::clearAll() {
    assertWriteEnabled();
    trenchDeleteAll(m_segments);
    trenchDeleteAll(m_ditches);
    // Both counters go back to -1, so numbering starts again from 0. A number remembered from
    // before the call may later name a different record.
    m_lastSegmentNumber = -1;
    m_lastDitchNumber = -1;
}

void TqDbNetTrench::calculate() {
    assertWriteEnabled();
    for (TqRsNetTrenchSegment* run : m_segments) run->calculate();
    for (TqRsNetTrenchDitch* pit : m_ditches) pit->calculate();
    // Raised even when both lists are empty.
    m_needToUpdate = true;
}

bool TqDbNetTrench::needToUpdate() const {
    assertReadEnabled();
    return m_needToUpdate;
}

void TqDbNetTrench::setNeedToUpdate(bool update) {
    assertWriteEnabled();
    m_needToUpdate = update;
}

bool TqDbNetTrench::isDrawOnPlot() const {
    assertReadEnabled();
    return m_drawOnPlot;
}

void TqDbNetTrench::setDrawOnPlot(bool draw) {
    assertWriteEnabled();
    m_drawOnPlot = draw;
}

int TqDbNetTrench::lastSegmentNumber() const {
    assertReadEnabled();
    return m_lastSegmentNumber;
}

int TqDbNetTrench::lastDitchNumber() const {
    assertReadEnabled();
    return m_lastDitchNumber;
}

const std::map<std::int32_t, std::int32_t>& TqDbNetTrench::highlightMarks() const {
    assertReadEnabled();
    return m_highlightMarks;
}

void TqDbNetTrench::setHighlightMark(std::int32_t marker, std::int32_t mark) {
    assertWriteEnabled();
    // Adds the marker or overwrites the mark it already has, so each marker holds one mark.
    m_highlightMarks[marker] = mark;
}

// Looks up the share by bucket type (row) and volume class (column). Type 1 with class 2 gives
// 0.2, and a type or class outside the table gives 0, the same value as the table's unfilled
// places. Both enums have to keep their values in the order of the rows and columns.
double TqDbNetTrench::shortageByBucketParams(BucketType type, BucketVolumeType volumeType) {
    static constexpr double kShortfalls[3][6] = {
        {0.05, 0.1, 0.1, 0.15, 0.2, 0}, {0.1, 0.15, 0.2, 0, 0, 0}, {0.15, 0.2, 0.25, 0.3, 0.3, 0}};
    const int row = static_cast<int>(type);
    const int column = static_cast<int>(volumeType);
    if (row < 0 || row > 2 || column < 0 || column > 5) return 0;
    return kShortfalls[row][column];
}

// Finds the class whose closed range contains the volume: 1.0 lies in 0.8 to 1.25 and gives class
// 2. The ranges leave gaps, so 0.45 belongs to none and gives kBucketVolumeOther, as do volumes
// below 0.25 or above 5.
TqDbNetTrench::BucketVolumeType TqDbNetTrench::bucketVolumeTypeOf(double bucketVolume) {
    static constexpr double kRanges[5][2] = {
        {0.25, 0.4}, {0.5, 0.65}, {0.8, 1.25}, {1.5, 2.5}, {3.0, 5.0}};
    for (int i = 0; i < 5; ++i)
        if (bucketVolume >= kRanges[i][0] && bucketVolume <= kRanges[i][1])
            return static_cast<BucketVolumeType>(i);
    return kBucketVolumeOther;
}

// Classifies the volume first and then uses the table: type 0 with a volume of 1.0 is class 2 and
// gives 0.1.
double TqDbNetTrench::shortageByBucketParams(BucketType type, double bucketVolume) {
    return shortageByBucketParams(type, bucketVolumeTypeOf(bucketVolume));
}

Zcad::ErrorStatus TqDbNetTrench::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {11511B81-38FE-4D7C-9231-2ADE7CC0F7FB}
    *classId = CLSID{0x11511B81, 0x38FE, 0x4D7C, {0x92, 0x31, 0x2A, 0xDE, 0x7C, 0xC0, 0xF7, 0xFB}};
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbNetTrench::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    filer->writeInt32(static_cast<std::int32_t>(m_segments.size()));
    for (const TqRsNetTrenchSegment* run : m_segments)
        if (Zcad::ErrorStatus es = run->dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_ditches.size()));
    for (const TqRsNetTrenchDitch* pit : m_ditches)
        if (Zcad::ErrorStatus es = pit->dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(m_lastSegmentNumber);
    filer->writeInt32(m_lastDitchNumber);
    filer->writeBool(m_needToUpdate);
    filer->writeBool(m_drawOnPlot);
    filer->writeInt32(static_cast<std::int32_t>(m_highlightMarks.size()));
    // The map is walked in ascending marker order, so equal marks are written the same way
    // whatever order they were set in.
    for (const auto& [marker, mark] : m_highlightMarks) {
        filer->writeInt32(marker);
        filer->writeInt32(mark);
    }
    // The results of the single writes above are not looked at one by one; the filer's status
    // reports them together.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNetTrench::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Ends before any list is replaced: with version 0 the runs, pits, counters, flags and marks
    // keep their present values.
    if (version == 0) return filer->filerStatus();
    // Read aside: a damaged record leaves the trench's lists as they were.
    std::vector<TqRsNetTrenchSegment*> runs;
    std::vector<TqRsNetTrenchDitch*> pits;
    // Frees everything read so far and passes the error through, so a failing step can leave with
    // a single return.
    auto dropRead = [&](Zcad::ErrorStatus es) {
        trenchDeleteAll(runs);
        trenchDeleteAll(pits);
        return es;
    };
    std::int32_t count = 0;
    // Nothing has been read aside yet, so this failure returns directly; the later ones go through
    // dropRead.
    if (Zcad::ErrorStatus es = tqntReadStoredCount(filer, count, kTrenchRecordBytes);
        es != Zcad::eOk)
        return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The record enters the list before its fields are read, so dropRead also frees one that
        // fails halfway.
        runs.push_back(new TqRsNetTrenchSegment());
        runs.back()->setOwnerDbObject(this);
        if (Zcad::ErrorStatus es = runs.back()->dwgInFields(filer); es != Zcad::eOk)
            return dropRead(es);
    }
    if (Zcad::ErrorStatus es = tqntReadStoredCount(filer, count, kTrenchRecordBytes);
        es != Zcad::eOk)
        return dropRead(es);
    for (std::int32_t i = 0; i < count; ++i) {
        pits.push_back(new TqRsNetTrenchDitch());
        pits.back()->setOwnerDbObject(this);
        if (Zcad::ErrorStatus es = pits.back()->dwgInFields(filer); es != Zcad::eOk)
            return dropRead(es);
    }
    std::int32_t lastSegment = -1, lastDitch = -1;
    bool update = true, onPlot = false;
    filer->readInt32(&lastSegment);
    filer->readInt32(&lastDitch);
    filer->readBool(&update);
    filer->readBool(&onPlot);
    std::map<std::int32_t, std::int32_t> marks;
    // The marks are read only while the filer is sound. The loop checks the status again at each
    // entry and so stops at the first failed read; a marker that occurs twice keeps its last mark.
    if (filer->filerStatus() == Zcad::eOk &&
        tqntReadStoredCount(filer, count, kTrenchMarkBytes) == Zcad::eOk)
        for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
            std::int32_t marker = 0, mark = 0;
            filer->readInt32(&marker);
            filer->readInt32(&mark);
            marks[marker] = mark;
        }
    // The single check for the counters, flags and marks read above. It has to come before the old
    // lists are deleted, since after that there is no way back.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return dropRead(es);
    trenchDeleteAll(m_segments);
    trenchDeleteAll(m_ditches);
    // The trench takes over the records with the vectors. Pointers to the former runs and pits are
    // dead from here on.
    m_segments = std::move(runs);
    m_ditches = std::move(pits);
    m_lastSegmentNumber = lastSegment;
    m_lastDitchNumber = lastDitch;
    m_needToUpdate = update;
    m_drawOnPlot = onPlot;
    m_highlightMarks = std::move(marks);
    return Zcad::eOk;
}

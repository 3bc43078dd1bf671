/*
 * Keeps one cross section of a sample line: its points, its overrides per view, a label set, and
 * the ids of the source it came from and of the line it belongs to. A point added to a list known
 * to be in order goes to the end or waits in a second list, and flushPoints later merges the
 * waiting ones in one go, giving the order that adding them singly would have given. Related
 * objects are reached by id and opened on demand, so their absence is a normal case with its own
 * answer. The section owns its points, overrides, grips and label set, and deletes them itself.
 * Filing out and in must keep the same sequence of fields.
 */
#include "tqsectionobjects/tqdbcrosssection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

TQBS_DEFINE_RX_CLASS(TqDbCrossSection, L"TqDbStyleEntity", 0, L"TQDBCROSSSECTION",
                     {TqSc::kModuleName, L"Сечение", TqSc::kFillerTab})

bool TqDbCrossSection::s_eraseEnable = false;

namespace {

constexpr unsigned int kMarkerBuckets = 5000;

// Sorts (offset, arrival) pairs given in arrival order, none of the offsets
// not a number. The pairs are dealt into as many buckets as there are pairs
// by where the offset lies between the lowest and the highest (a map that
// keeps the order, so each bucket holds a slice of it and equal offsets
// share one), in arrival order; then each bucket is sorted alone. A
// section's offsets spread over its width: a bucket holds one or two, and
// the whole costs a few passes however many points there are, where a
// comparison sort costs a factor log n and a sort by the offset's bytes a
// pass per byte in which they differ. Offsets bunched in a few buckets are
// sorted there by comparison.
void sortByOffsetThenArrival(std::vector<std::pair<double, int>>& keyed) {
    // Below 64 pairs the bucket tables are not worth building. The plain sort compares the offset
    // first and the arrival number next, so it gives the same order as the bucket path.
    const std::size_t count = keyed.size();
    if (count < 64) {
        std::sort(keyed.begin(), keyed.end());
        return;
    }
    double low = keyed[0].first, high = low;
    for (const auto& [offset, arrival] : keyed) {
        low = std::min(low, offset);
        high = std::max(high, offset);
    }
    if (!(low < high)) return;  // all equal: already in arrival order
    // Buckets per unit of offset. With 100 pairs from -20 to 30 the scale is 2, so offset 5 falls
    // in bucket 50.
    const double scale = static_cast<double>(count) / (high - low);
    // Infinite offsets, a range too wide for a double or one so narrow that the division overflows
    // would give bucket numbers that cannot be converted to an integer, so these cases go to the
    // comparison sort.
    if (!std::isfinite(high - low) || !std::isfinite(scale)) {
        std::sort(keyed.begin(), keyed.end());
        return;
    }
    auto bucketOf = [&](double offset) {
        // The highest offset maps to count itself, one past the last bucket, and is pulled back:
        // in the example above, 30 gives 100 and lands in bucket 99.
        return std::min(static_cast<std::size_t>((offset - low) * scale), count - 1);
    };
    // starts[b]: where bucket b begins, once counted.
    std::vector<std::uint32_t> starts(count + 1, 0);
    // Counts are stored one slot up, so that the running sum on the next line turns starts[b] into
    // the number of pairs in the buckets before b. The last slot ends up as count and closes the
    // last bucket.
    for (const auto& pair : keyed) ++starts[bucketOf(pair.first) + 1];
    for (std::size_t b = 1; b <= count; ++b) starts[b] += starts[b - 1];
    std::vector<std::pair<double, int>> dealt(count);
    {
        // A working copy of the bucket starts moves forward as pairs are placed; starts itself
        // must stay intact, because the loop below reads the bucket limits from it.
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (const auto& pair : keyed) dealt[next[bucketOf(pair.first)]++] = pair;
    }
    constexpr std::uint32_t kInsertAtMost = 32;
    for (std::size_t b = 0; b < count; ++b) {
        const std::uint32_t from = starts[b], to = starts[b + 1];
        if (to - from < 2) continue;
        // Insertion costs the square of the bucket size, so it is kept for at most 32 pairs; a
        // fuller bucket is sorted by comparison, where the arrival number settles ties.
        if (to - from > kInsertAtMost) {
            std::sort(dealt.begin() + from, dealt.begin() + to);
            continue;
        }
        // In arrival order already: a strict comparison keeps ties so.
        for (std::uint32_t i = from + 1; i < to; ++i) {
            const std::pair<double, int> pair = dealt[i];
            std::uint32_t j = i;
            for (; j > from && pair.first < dealt[j - 1].first; --j) dealt[j] = dealt[j - 1];
            dealt[j] = pair;
        }
    }
    keyed.swap(dealt);
}

// Equality within the global tolerance, for lookups by value. Ordering uses the exact offsets
// instead, so two points may count as the same here and still have a fixed order in the list.
bool sameValue(double a, double b) {
    return isEqual(a, b, ZcGeContext::gTol);
}

}  // namespace

// The label set made here stays with the section for life: copying and reading write into it and
// do not replace it, so m_labelSet can be used without a null test.
TqDbCrossSection::TqDbCrossSection() : m_labelSet(new TqDbCrossSectionLabelSet()) {
    m_pointList.setGrowLength(8);
    m_overrides.setGrowLength(8);
    m_labelSet->setOwnerDbObject(this);
    // Its table is made with the first marker: a section in no view keeps none.
    m_markers.InitHashTable(kMarkerBuckets, FALSE);
}

// Takes over from the source its name, numbers, style and a copy of its labels. A null source
// leaves the defaults with just the sample line id set. The section is not entered in the line's
// list here; updateReferences does that. The source stays open, as closing it is the caller's
// task.
TqDbCrossSection::TqDbCrossSection(TqDbCrossSectionSource* source, const ZcDbObjectId& sampleLineId,
                                   const ZcDbObjectId& layerId)
    : TqDbCrossSection() {
    m_sampleLineId = sampleLineId;
    if (!source) return;
    setName(source->name());
    setNumber(source->number());
    m_sourceNumber = source->sourceNumber();
    m_sourceId = source->objectId();
    m_showTooltip = source->sectionShowTooltip();
    // Sections from every type of source but the manual one start in dynamic mode.
    m_dynamicMode = source->sourceType() != TqDbCrossSectionSource::kSourceManual;
    setStyleId(source->sectionStyle());
    if (!layerId.isNull()) setLayer(layerId, true, false);
    const ZcDbObjectId labelSetId = source->sectionLabelSet();
    if (labelSetId.isNull()) return;
    // A label set that does not open leaves the section's empty.
    ZcDbObjectPointer<TqDbCrossSectionLabelSet> labels(labelSetId, ZcDb::kForRead);
    if (labels.openStatus() == Zcad::eOk) *m_labelSet = *labels.object();
}

// The lists start empty and the label set must exist before copyFrom runs, since that deletes the
// old contents and assigns into the set.
TqDbCrossSection::TqDbCrossSection(const TqDbCrossSection& other)
    : TqDbStyleEntity(), m_labelSet(new TqDbCrossSectionLabelSet()) {
    m_pointList.setGrowLength(8);
    m_overrides.setGrowLength(8);
    m_labelSet->setOwnerDbObject(this);
    copyFrom(other);
}

TqDbCrossSection& TqDbCrossSection::operator=(const TqDbCrossSection& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

// Makes a deep copy: points and overrides are cloned and given this section as owner, so neither
// section can delete the other's. The caller must rule out self-assignment, because the old points
// are deleted before the other's are read.
void TqDbCrossSection::copyFrom(const TqDbCrossSection& other) {
    setPropertiesFrom(&other);
    TqDbStyleEntity::operator=(other);
    m_sectionNumber = other.m_sectionNumber;
    m_sourceNumber = other.m_sourceNumber;
    m_sourceId = other.m_sourceId;
    deletePoints();
    // Read through points() and not from the member, as the other section may still have points
    // waiting to be merged.
    const ZcArray<TqRsCrossSectionPoint*>& from = other.points();
    for (int i = 0; i < from.length(); ++i) {
        auto* copy = new TqRsCrossSectionPoint(*from[i]);
        copy->setOwnerDbObject(this);
        m_pointList.append(copy);
    }
    deleteOverrides();
    for (int i = 0; i < other.m_overrides.length(); ++i) {
        auto* copy = new TqRsCrossSectionOverride(*other.m_overrides[i]);
        copy->setOwnerDbObject(this);
        m_overrides.append(copy);
    }
    *m_labelSet = *other.m_labelSet;
    m_showTooltip = other.m_showTooltip;
    m_dynamicMode = other.m_dynamicMode;
    m_sampleLineId = other.m_sampleLineId;
}

TqDbCrossSection::~TqDbCrossSection() {
    deleteGrips();
    deletePoints();
    deleteOverrides();
    delete m_labelSet;
}

TqDbCrossSection* TqDbCrossSection::clone() const {
    return new TqDbCrossSection(*this);
}

// Deletes both the listed and the waiting points and leaves the order unconfirmed. The next
// pointAppend then takes its slower path, checks the list and sets the flag again.
void TqDbCrossSection::deletePoints() {
    m_pointsInOrder = false;
    // The list is in order of offset, the points wherever they were made:
    // fetch a few ahead so that each delete does not wait on memory.
    constexpr int kAhead = 8;
    const int count = m_pointList.length();
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const auto* ahead = reinterpret_cast<const char*>(m_pointList[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(TqRsCrossSectionPoint) - 1);
        }
        delete m_pointList[i];
    }
    m_pointList.setLogicalLength(0);
    // The waiting points are in no other list yet, so they have to be deleted separately.
    for (TqRsCrossSectionPoint* point : m_pendingPoints) delete point;
    m_pendingPoints.clear();
}

void TqDbCrossSection::deleteGrips() {
    for (int i = 0; i < m_grips.length(); ++i) delete m_grips[i];
    for (int i = 0; i < m_subentGrips.length(); ++i) delete m_subentGrips[i];
    m_grips.setLogicalLength(0);
    m_subentGrips.setLogicalLength(0);
}

void TqDbCrossSection::deleteOverrides() {
    for (int i = 0; i < m_overrides.length(); ++i) delete m_overrides[i];
    m_overrides.setLogicalLength(0);
}

CString TqDbCrossSection::objectTypeName() const {
    return CString(L"Сечение");
}

// The source's name takes precedence over the stored one, so renaming the source shows at once.
// The stored name serves when the source cannot be opened.
CString TqDbCrossSection::name() const {
    if (TqDbCrossSectionSource* owner = source(ZcDb::kForRead)) {
        const CString name = owner->name();
        owner->close();
        return name;
    }
    return TqDbStyleEntity::name();
}

Zcad::ErrorStatus TqDbCrossSection::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    *classId = CLSID{0x3D10B1E0, 0xD00C, 0x4679, {0x92, 0xDE, 0x69, 0x3E, 0xEE, 0x6C, 0xF8, 0xC2}};
    return Zcad::eOk;
}

// ---- Data.

ZcDbObjectId TqDbCrossSection::sampleLineId() const {
    assertReadEnabled();
    return m_sampleLineId;
}
// Changes the link on this side only. The line's list of sections and the overrides for its views
// are brought in step by updateReferences.
void TqDbCrossSection::setSampleLineId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLineId = id;
}
ZcDbObjectId TqDbCrossSection::sourceId() const {
    assertReadEnabled();
    return m_sourceId;
}
void TqDbCrossSection::setSourceId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sourceId = id;
}
std::int32_t TqDbCrossSection::sourceNumber() const {
    assertReadEnabled();
    return m_sourceNumber;
}
void TqDbCrossSection::setSourceNumber(std::int32_t number) {
    assertWriteEnabled();
    m_sourceNumber = number;
}
std::int32_t TqDbCrossSection::sectionNumber() const {
    assertReadEnabled();
    return m_sectionNumber;
}
void TqDbCrossSection::setSectionNumber(std::int32_t number) {
    assertWriteEnabled();
    m_sectionNumber = number;
}
bool TqDbCrossSection::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}
void TqDbCrossSection::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}
bool TqDbCrossSection::isDinamicMode() const {
    assertReadEnabled();
    return m_dynamicMode;
}
void TqDbCrossSection::setIsDinamicMode(bool dynamic) {
    assertWriteEnabled();
    m_dynamicMode = dynamic;
}

// ---- Related objects.

TqDbSampleLine* TqDbCrossSection::sampleLine(ZcDb::OpenMode mode) const {
    TqDbSampleLine* line = nullptr;
    if (zcdbOpenObject(line, sampleLineId(), mode) != Zcad::eOk) return nullptr;
    return line;
}

// Same contract as sampleLine: the caller closes what it gets, and null is an ordinary answer for
// a section without a source.
TqDbCrossSectionSource* TqDbCrossSection::source(ZcDb::OpenMode mode) const {
    TqDbCrossSectionSource* owner = nullptr;
    if (zcdbOpenObject(owner, sourceId(), mode) != Zcad::eOk) return nullptr;
    return owner;
}

int TqDbCrossSection::sourceType() const {
    TqDbCrossSectionSource* owner = source(ZcDb::kForRead);
    if (!owner) return 0;
    const int type = owner->sourceType();
    owner->close();
    return type;
}

// Answers kNoValue when the line does not open, since 0 could be a real station.
double TqDbCrossSection::station() const {
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return kNoValue;
    const double value = line->station();
    line->close();
    return value;
}

int TqDbCrossSection::sampleLineNumber() const {
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return -1;
    const int number = line->sampleLineNumber();
    line->close();
    return number;
}

// Goes from the source to the name of its black source, then through the sample line to the
// section of that name on the same line. The source and the line are each closed before the next
// object is opened; the section found is returned open for the caller to close.
TqDbCrossSection* TqDbCrossSection::blackSection(ZcDb::OpenMode mode) const {
    CString blackName;
    {
        TqDbCrossSectionSource* owner = source(ZcDb::kForRead);
        if (!owner) return nullptr;
        blackName = owner->blackSourceName();
        owner->close();
    }
    ZcDbObjectId blackId;
    {
        TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
        if (!line) return nullptr;
        blackId = line->sectionAtName(blackName);
        line->close();
    }
    TqDbCrossSection* black = nullptr;
    if (zcdbOpenObject(black, blackId, mode) != Zcad::eOk) return nullptr;
    return black;
}

TqDbSectionStyleSection* TqDbCrossSection::style() const {
    TqDbSectionStyleSection* own = nullptr;
    if (zcdbOpenObject(own, styleId(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return own;
}

// ---- Points.

int TqDbCrossSection::pointCount() const {
    assertReadEnabled();
    return points().length();
}

// The index must lie from 0 to pointCount() - 1. The point stays the section's property, and the
// pointer is good until the point is removed.
TqRsCrossSectionPoint* TqDbCrossSection::pointAt(int index) const {
    assertReadEnabled();
    return points()[index];
}

TqRsCrossSectionPoint* TqDbCrossSection::pointAppend(double offset, double elevation) {
    auto* point = new TqRsCrossSectionPoint(offset, elevation, this);
    pointAppend(point);
    return point;
}

// In section coordinates x is the offset and y the elevation.
TqRsCrossSectionPoint* TqDbCrossSection::pointAppend(const ZcGePoint2d& point) {
    return pointAppend(point.x, point.y);
}

// Takes ownership of the point unless it is null, when it answers false. The caller must not
// delete it afterwards, even though it may not be in the main list yet.
bool TqDbCrossSection::pointAppend(TqRsCrossSectionPoint* point) {
    assertWriteEnabled();
    if (!point) return false;
    point->setOwnerDbObject(this);
    const double offset = point->m_offset;
    // An offset that is not a number has no place in an ordered list, so such a point takes the
    // slower path below. With a list ending at 5, a 7 is appended at once and a 3 waits; a
    // following 8 waits too, since the merge depends on the order of arrival.
    if (m_pointsInOrder && !std::isnan(offset)) {
        // Past the end of a list in order nothing moves; anywhere else the
        // point waits with the others until the list is read.
        if (m_pendingPoints.empty() &&
            (m_pointList.isEmpty() || !(m_pointList.last()->m_offset > offset)))
            m_pointList.append(point);
        else
            m_pendingPoints.push_back(point);
        return true;
    }
    ZcArray<TqRsCrossSectionPoint*>& list = points();
    list.append(point);
    // One pass, swapping with the last, gives the exchange sort's order for
    // a sorted list plus one record (ties included).
    const int last = list.length() - 1;
    // With the order unconfirmed, the list without its new last point is checked first. If it is
    // out of order, a full sort is needed, because the single pass works only on a sorted list.
    if (!m_pointsInOrder && !isPrefixSorted()) {
        sortPoints();
    } else {
        // For 1, 3, 5 and a new 2, the pass swaps 3 with 2 to give 1, 2, 5, 3, then 5 with 3 to
        // give 1, 2, 3, 5.
        for (int i = 0; i < last; ++i)
            if (list[i]->m_offset > list[last]->m_offset) std::swap(list[i], list[last]);
    }
    // One offset that is not a number keeps the flag false, so later points go on taking the
    // slower path until that point is gone.
    m_pointsInOrder = std::none_of(list.begin(), list.end(), [](const TqRsCrossSectionPoint* p) {
        return std::isnan(p->m_offset);
    });
    return true;
}

// Merges the waiting points into the list without comparing each with the whole list. It is const
// so that reading methods can bring the list up to date; the set of points does not change, just
// where they are held.
void TqDbCrossSection::flushPoints() const {
    if (m_pendingPoints.empty()) return;
    // One append into a list in order puts the point after every point of
    // an offset not greater than its own, and its pass turns each run of
    // equal offsets above it by one: the run's first point goes to the
    // run's end. So each run's order follows from when its points came and
    // how many smaller offsets came between them, which is what is counted
    // here for the waiting points (the listed ones were all there first).
    const std::vector<TqRsCrossSectionPoint*>& waiting = m_pendingPoints;
    const int k = static_cast<int>(waiting.size());
    // (offset, arrival), sorted: equal offsets stay in the order they came.
    std::vector<std::pair<double, int>> keyed(static_cast<std::size_t>(k));
    // pointAppend queues no offset that is not a number, which the sort requires.
    for (int t = 0; t < k; ++t) keyed[static_cast<std::size_t>(t)] = {waiting[t]->m_offset, t};
    sortByOffsetThenArrival(keyed);
    // smallerBefore[t]: waiting points of a smaller offset that came before
    // t, counted over the offsets' ranks; only runs of two or more need it.
    std::vector<int> smallerBefore;
    // Built at most once per merge, and not at all when no run needs turning. For offsets arriving
    // as 4, 2, 4, 3 the ranks are 3, 1, 3, 2 and the counts come out as 0, 0, 1, 1.
    auto countSmallerBefore = [&] {
        if (!smallerBefore.empty()) return;
        std::vector<int> rank(static_cast<std::size_t>(k));
        int ranks = 0;
        for (int q = 0; q < k; ++q) {
            // Equal offsets share a rank, so they do not count as smaller than one another. Ranks
            // start at 1 because the tree below cannot step on from index 0.
            if (q == 0 || keyed[q - 1].first < keyed[q].first) ++ranks;
            rank[static_cast<std::size_t>(keyed[q].second)] = ranks;
        }
        smallerBefore.assign(static_cast<std::size_t>(k), 0);
        std::vector<int> tree(static_cast<std::size_t>(ranks) + 1, 0);
        // Goes through the points as they came, with a binary indexed tree holding how many were
        // seen of each rank. Each point first sums the ranks below its own, then adds itself, so
        // it sees just the earlier arrivals.
        for (int t = 0; t < k; ++t) {
            int count = 0;
            for (int r = rank[t] - 1; r > 0; r -= r & -r)
                count += tree[static_cast<std::size_t>(r)];
            smallerBefore[static_cast<std::size_t>(t)] = count;
            for (int r = rank[t]; r <= ranks; r += r & -r) ++tree[static_cast<std::size_t>(r)];
        }
    };

    const int n = m_pointList.length();
    // Room for both lists is taken at the start, so the merge does not have to grow the array.
    ZcArray<TqRsCrossSectionPoint*> merged(n + k, m_pointList.growLength());
    std::deque<TqRsCrossSectionPoint*> run;
    // Moves the front of the run to its end the given number of times, going round the shorter
    // way. For a run of 5 and 12 turns, 2 remain and two points go from front to back; for 4
    // turns, one point goes from back to front.
    auto turn = [&](long long by) {
        const long long size = static_cast<long long>(run.size());
        if (size < 2) return;
        by %= size;
        if (by <= size / 2) {
            for (; by > 0; --by) {
                run.push_back(run.front());
                run.pop_front();
            }
        } else {
            for (by = size - by; by > 0; --by) {
                run.push_front(run.back());
                run.pop_back();
            }
        }
    };
    int i = 0, q = 0;
    while (i < n || q < k) {
        // The next offset in ascending order and its run.
        const double value = q == k || (i < n && !(keyed[q].first < m_pointList[i]->m_offset))
                                 ? m_pointList[i]->m_offset
                                 : keyed[q].first;
        // The waiting points before q all have smaller offsets, so q is also the number of turns
        // this run has gone through by the end.
        const int smallerWaiting = q;
        const int listFrom = i;
        while (i < n && !(value < m_pointList[i]->m_offset)) ++i;
        const int waitFrom = q;
        while (q < k && !(value < keyed[q].first)) ++q;
        const int listed = i - listFrom, came = q - waitFrom;
        // A single point has no order to settle, and a run with no waiting point in it or below it
        // was never turned. Both are copied as they stand.
        if (listed + came == 1 || (came == 0 && smallerWaiting == 0)) {
            for (int p = listFrom; p < i; ++p) merged.append(m_pointList[p]);
            for (int w = waitFrom; w < q; ++w) merged.append(waiting[keyed[w].second]);
            continue;
        }
        countSmallerBefore();
        // Take a list of 1 and 5a, with 5b, 2 and 5c waiting. The run starts as 5a, and 5b joins
        // it; the 2 that came before 5c turns it to 5b, 5a, and 5c goes to the end. The result is
        // 1, 2, 5b, 5a, 5c, as with single appends.
        run.assign(m_pointList.begin() + listFrom, m_pointList.begin() + i);
        // Turns already made. The counts do not fall along a run, since its points are taken in
        // order of arrival, so each difference passed to turn is zero or more.
        long long turned = 0;
        for (int w = waitFrom; w < q; ++w) {
            const int t = keyed[static_cast<std::size_t>(w)].second;
            turn(smallerBefore[static_cast<std::size_t>(t)] - turned);
            turned = smallerBefore[static_cast<std::size_t>(t)];
            run.push_back(waiting[static_cast<std::size_t>(t)]);
        }
        // Makes up for the smaller offsets that came after the last waiting point of this run.
        turn(smallerWaiting - turned);
        for (TqRsCrossSectionPoint* point : run) merged.append(point);
    }
    m_pointList = std::move(merged);
    // The points now belong to the merged list, so the waiting list is emptied without deleting
    // them.
    m_pendingPoints.clear();
}

// Leaves out the last point, which pointAppend has just added and has yet to place. A list of one
// or two points therefore passes.
bool TqDbCrossSection::isPrefixSorted() const {
    for (int i = 1; i + 1 < m_pointList.length(); ++i)
        if (m_pointList[i - 1]->m_offset > m_pointList[i]->m_offset) return false;
    return true;
}

// Deletes the point as well as its entry, so pointers to it held elsewhere become invalid. Taking
// one out does not disturb the order of the rest, and the order flag is left alone.
bool TqDbCrossSection::pointRemoveAt(int index) {
    assertWriteEnabled();
    ZcArray<TqRsCrossSectionPoint*>& list = points();
    if (index < 0 || index >= list.length()) return false;
    delete list[index];
    list.removeAt(index);
    return true;
}

void TqDbCrossSection::pointRemoveAll() {
    assertWriteEnabled();
    deletePoints();
}

// An exchange sort, which does not keep ties in place: 5a, 5b, 2 becomes 2, 5b, 5a. pointAppend
// and flushPoints reproduce this order of ties, so putting another algorithm here would make the
// results depend on which path a point took.
void TqDbCrossSection::sortPoints() {
    assertWriteEnabled();
    // The sort alone does not confirm the order, since offsets that are not numbers may be
    // present; the next pointAppend looks for them and sets the flag.
    m_pointsInOrder = false;
    ZcArray<TqRsCrossSectionPoint*>& list = points();
    const int n = list.length();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (list[i]->m_offset > list[j]->m_offset) std::swap(list[i], list[j]);
}

bool TqDbCrossSection::pointIsContains(const CString& code) const {
    assertReadEnabled();
    for (int i = 0; i < points().length(); ++i)
        if (points()[i]->m_code.CompareNoCase(code) == 0) return true;
    return false;
}

// Offset and elevation must both match on the same point, each within the tolerance.
bool TqDbCrossSection::pointIsExist(double offset, double elevation) const {
    assertReadEnabled();
    for (int i = 0; i < points().length(); ++i)
        if (sameValue(points()[i]->m_offset, offset) &&
            sameValue(points()[i]->m_elevation, elevation))
            return true;
    return false;
}

bool TqDbCrossSection::pointOffsetExist(double offset) const {
    assertReadEnabled();
    for (int i = 0; i < points().length(); ++i)
        if (sameValue(points()[i]->m_offset, offset)) return true;
    return false;
}

// Relies on the ascending order, so the first point is the leftmost. An empty section answers 0.0,
// which a real section may answer too; pointCount tells them apart.
double TqDbCrossSection::startOffset() const {
    assertReadEnabled();
    return points().isEmpty() ? 0.0 : points().first()->m_offset;
}

double TqDbCrossSection::endOffset() const {
    assertReadEnabled();
    return points().isEmpty() ? 0.0 : points().last()->m_offset;
}

// Hidden points count as well. An empty section answers kNoValue, which callers must test for
// before using the result as a height.
double TqDbCrossSection::minElevation() const {
    assertReadEnabled();
    if (points().isEmpty()) return kNoValue;
    double lowest = 1e10;
    for (int i = 0; i < points().length(); ++i)
        if (points()[i]->m_elevation <= lowest) lowest = points()[i]->m_elevation;
    return lowest;
}

double TqDbCrossSection::maxElevation() const {
    assertReadEnabled();
    if (points().isEmpty()) return kNoValue;
    double highest = -1e10;
    for (int i = 0; i < points().length(); ++i)
        if (points()[i]->m_elevation >= highest) highest = points()[i]->m_elevation;
    return highest;
}

// Replaces whatever the array held. With visibleOnly, a hidden point is left out and its
// neighbours become adjacent, so no gap shows. False means that the array came out empty.
bool TqDbCrossSection::polyline(ZcGePoint2dArray& points, bool visibleOnly) const {
    assertReadEnabled();
    points.setLogicalLength(0);
    const ZcArray<TqRsCrossSectionPoint*>& list = this->points();
    for (int i = 0; i < list.length(); ++i)
        if (!visibleOnly || list[i]->m_visibility)
            points.append(ZcGePoint2d(list[i]->m_offset, list[i]->m_elevation));
    return !points.isEmpty();
}

// The new polyline belongs to the caller and is in no database yet. Null is returned when there is
// no point to draw.
ZcDbPolyline* TqDbCrossSection::polyline(bool visibleOnly) const {
    ZcGePoint2dArray points;
    if (!polyline(points, visibleOnly)) return nullptr;
    auto* result = new ZcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        result->addVertexAt(result->numVerts(), points[i], 0.0, -1.0, -1.0);
    return result;
}

// ---- Overrides.

TqRsCrossSectionOverride* TqDbCrossSection::overrideAppend(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    if (isOverrideContains(viewId)) return nullptr;
    auto* record = new TqRsCrossSectionOverride(viewId, this);
    record->createDefault();
    m_overrides.append(record);
    return record;
}

// Ownership passes to the section on true only. After false, for a null record or a view that has
// an override already, the caller still owns the record.
bool TqDbCrossSection::overrideAppend(TqRsCrossSectionOverride* record) {
    assertWriteEnabled();
    if (!record || isOverrideContains(record->sourceObjectId())) return false;
    record->setOwnerDbObject(this);
    m_overrides.append(record);
    return true;
}

TqRsCrossSectionOverride* TqDbCrossSection::override(const ZcDbObjectId& viewId) const {
    assertReadEnabled();
    for (int i = 0; i < m_overrides.length(); ++i)
        if (m_overrides[i]->sourceObjectId() == viewId) return m_overrides[i];
    return nullptr;
}

bool TqDbCrossSection::isOverrideContains(const ZcDbObjectId& viewId) const {
    return override(viewId) != nullptr;
}

int TqDbCrossSection::overrideCount() const {
    assertReadEnabled();
    return m_overrides.length();
}

TqRsCrossSectionOverride* TqDbCrossSection::overrideAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_overrides.length() ? m_overrides[index] : nullptr;
}

// A view without an override draws the section.
bool TqDbCrossSection::overrideDrawSection(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return !record || record->drawSection();
}

// Gives the id as set, without trying to open the style. overrideStyle does try, so the two can
// point to different styles when the overriding one is gone.
ZcDbObjectId TqDbCrossSection::overrideStyleId(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return record && record->overrideStyle() ? record->styleId() : styleId();
}

TqDbSectionStyleSection* TqDbCrossSection::overrideStyle(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    if (record && record->overrideStyle()) {
        // An override whose style is gone falls back to the section's own.
        if (TqDbSectionStyleSection* overridden = record->style()) return overridden;
    }
    return style();
}

// The set returned remains the property of the section or of the override and must not be deleted
// by the caller.
TqDbCrossSectionLabelSet* TqDbCrossSection::overrideLabelSet(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return record && record->overrideLabelSet() ? record->labelSet() : m_labelSet;
}

void TqDbCrossSection::overrideRemoveAt(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    for (int i = 0; i < m_overrides.length(); ++i)
        if (m_overrides[i]->sourceObjectId() == viewId) {
            delete m_overrides[i];
            m_overrides.removeAt(i);
            // The indexes have shifted after the removal, so the loop must not go on.
            return;
        }
}

void TqDbCrossSection::overrideRemoveAll() {
    assertWriteEnabled();
    deleteOverrides();
}

// ---- References and erasing.

bool TqDbCrossSection::updateReferences(TqDbSampleLine* line) {
    assertWriteEnabled();
    TqScSwitchOff off(TqSc::kSwitchLine);
    TqDbSampleLine* own = nullptr;
    if (!line) {
        own = sampleLine(ZcDb::kForWrite);
        if (!own) return false;
        line = own;
    }
    // Views that have an override already are passed over, so calling this again neither doubles
    // nor resets them.
    for (int i = 0; i < line->viewCount(); ++i) overrideAppend(line->viewAt(i));
    line->sectionAppend(objectId());
    if (own) own->close();
    return true;
}

Zcad::ErrorStatus TqDbCrossSection::subErase(bool erasing) {
    // During an undo neither the base class nor the line's list is touched from here.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    // If the base class refuses, the line keeps the section in its list.
    if (es != Zcad::eOk) return es;
    // Erased by its line or by its source, it stays in the line's list: the
    // source finds it there again when it is unerased.
    if (isParentForErase() &&
        (idParenForErase() == m_sampleLineId || idParenForErase() == m_sourceId))
        return Zcad::eOk;
    TqScSwitchOff off(TqSc::kSwitchLine);
    TqDbSampleLine* line = nullptr;
    if (zcdbOpenObject(line, m_sampleLineId, ZcDb::kForWrite) == Zcad::eOk && line) {
        line->sectionRemove(objectId());
        line->close();
    }
    return Zcad::eOk;
}

// One flag for all sections, not one per object, so whoever changes it affects every section until
// resetEraseEnable sets it back to false.
bool TqDbCrossSection::eraseEnable() {
    return s_eraseEnable;
}

void TqDbCrossSection::setEraseEnable(bool enable) {
    s_eraseEnable = enable;
}

void TqDbCrossSection::resetEraseEnable() {
    s_eraseEnable = false;
}

// ---- Filing.

Zcad::ErrorStatus TqDbCrossSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    if ((es = m_labelSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeInt32(m_sectionNumber);
    filer->writeInt32(m_sourceNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sourceId));
    // The number of points goes before the points, so that the reader knows where the list ends;
    // the overrides are written the same way.
    filer->writeInt32(points().length());
    for (int i = 0; i < points().length(); ++i) points()[i]->dwgOutFields(filer);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleLineId));
    filer->writeBool(m_showTooltip);
    filer->writeBool(m_dynamicMode);
    filer->writeInt32(m_overrides.length());
    for (int i = 0; i < m_overrides.length(); ++i) m_overrides[i]->dwgOutFields(filer);
    // Results of the single writes above are not tested one by one; the filer's own status is what
    // reports a failure among them.
    return filer->filerStatus();
}

// Reads into a section that may already hold data, so the old points and overrides are deleted
// first. On a failure midway the fields and points read so far remain, and the status tells the
// caller.
Zcad::ErrorStatus TqDbCrossSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    deletePoints();
    deleteOverrides();
    // Another version has a layout unknown here, so reading stops with both lists empty.
    if (version != 1 && version != 2) return filer->filerStatus();
    if ((es = m_labelSet->dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&m_sectionNumber)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&m_sourceNumber)) != Zcad::eOk) return es;
    ZcDbHardPointerId id;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sourceId = id;
    // The points in their stored order; a point that fails stops the read
    // with its status, since what follows it would be read out of step.
    es = tqbsReadList(filer, [&] {
        auto* point = new TqRsCrossSectionPoint(0.0, 0.0, this);
        const Zcad::ErrorStatus read = point->dwgInFields(filer);
        if (read != Zcad::eOk) {
            // The failed point is in no list yet, so it must be deleted here.
            delete point;
            return read;
        }
        // Goes straight into the list, not through pointAppend, which would rearrange the points.
        // The order flag is false since deletePoints, so the first point added later has the
        // stored order checked.
        m_pointList.append(point);
        return Zcad::eOk;
    });
    if (es != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sampleLineId = id;
    if ((es = filer->readBool(&m_showTooltip)) != Zcad::eOk) return es;
    // Version 1 has no such field; reading it there would shift all that follows by one value, so
    // the section keeps the mode it had.
    if (version == 2 && (es = filer->readBool(&m_dynamicMode)) != Zcad::eOk) return es;
    es = tqbsReadList(filer, [&] {
        auto* record = new TqRsCrossSectionOverride(ZcDbObjectId::kNull, this);
        const Zcad::ErrorStatus read = record->dwgInFields(filer);
        if (read != Zcad::eOk) {
            delete record;
            return read;
        }
        m_overrides.append(record);
        return Zcad::eOk;
    });
    if (es != Zcad::eOk) return es;
    return filer->filerStatus();
}

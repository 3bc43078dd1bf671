/*
 * Keeps the undo history as a queue of groups, each with its records and one byte array they
 * share; a step is a group and the later ones that join it. Starting a group seals the one before,
 * which turns the images just older than the sealed group's own into differences from them. An
 * object's images thus form a chain through their previous places, with m_newest naming its
 * newest, so whatever takes an image away from the new end must first make the one before it
 * whole. Records are named by group serial and index, so one is popped only from the end and
 * otherwise marked dropped. Groups leave from the back when taken and from the front, by whole
 * steps, when the size passes the limit.
 */
#include "zrx/db/zdbundohistory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "zrx/db/zdbundodelta.h"

namespace {

// What an object's entry among the newest pre-images holds, about: the hash
// node with its key and place.
constexpr std::size_t kNewestEntryBytes = 64;
// A group's bytes are gathered again once no record reaches half of them,
// and not for less than this.
constexpr std::size_t kLeastCompaction = 4096;

// With 100 elements, a capacity of 150 leaves 50 spare, more than 100 / 4 + 16 = 41, and is given
// back; a capacity of 140 leaves 40 and stays. The 16 spares small arrays a move that would gain
// little.
template <class T>
void shrinkSlack(std::vector<T>& v) {
    // Growth leaves up to half of an array unused; a group kept for many
    // steps gives back what is more than a quarter.
    if (v.capacity() - v.size() > v.size() / 4 + 16) v.shrink_to_fit();
}

}  // namespace

// The last group is sealed first, which may drop old steps but not the last one, so the name and
// the step are looked up after it among groups that remain. The name must not be null.
ZcDbUndoHistory::Group& ZcDbUndoHistory::add(const wchar_t* name, bool implicit) {
    if (!m_groups.empty() && !m_groups.back().sealed) seal(m_groups.back());
    std::shared_ptr<const std::wstring> shared;
    // Neighbouring groups of the same name, as when a command is repeated, share one string.
    if (!m_groups.empty() && m_groups.back().name && *m_groups.back().name == name)
        shared = m_groups.back().name;
    else
        shared = std::make_shared<const std::wstring>(name);
    // A group joins only when the open step already has one. If beginStep found 7 as the next
    // serial, group 7 sees 6 behind it and starts the step, while group 8 sees 7 and joins.
    const bool joins = m_stepOpen && !m_groups.empty() && m_groups.back().serial >= m_stepFirst;
    Group& group = m_groups.emplace_back();
    // A serial is not given out again, so a place kept from a group that has gone finds nothing
    // rather than another group's record.
    group.serial = m_nextSerial++;
    group.name = std::move(shared);
    group.implicit = implicit;
    group.joinsStep = joins;
    if (!joins) ++m_steps;
    recount(group);
    return group;
}

// Serial 0 stands for no group, as in an empty place. With groups 3, 5 and 6 held, a search for 4
// stops at 5, which is not equal, and gives null.
ZcDbUndoHistory::Group* ZcDbUndoHistory::find(std::uint64_t serial) {
    if (serial == 0 || m_groups.empty() || serial < m_groups.front().serial ||
        serial > m_groups.back().serial)
        return nullptr;
    // Serials grow along the history; an undone group leaves a gap.
    auto it = std::lower_bound(m_groups.begin(), m_groups.end(), serial,
                               [](const Group& g, std::uint64_t s) { return g.serial < s; });
    return it != m_groups.end() && it->serial == serial ? &*it : nullptr;
}

const ZcDbUndoHistory::Group* ZcDbUndoHistory::find(std::uint64_t serial) const {
    return const_cast<ZcDbUndoHistory*>(this)->find(serial);
}

ZcDbUndoHistory::Group* ZcDbUndoHistory::groupOf(Place place) {
    return find(place.group);
}

const ZcDbUndoHistory::Group* ZcDbUndoHistory::groupOf(Place place) const {
    return find(place.group);
}

// Null for a group that has gone and for an index past the records, which is what a fresh mark
// names. The pointer holds only until the group's records next grow or shrink.
ZcDbUndoHistory::Record* ZcDbUndoHistory::record(Place place) {
    Group* group = groupOf(place);
    return group && place.record < group->records.size() ? &group->records[place.record] : nullptr;
}

const ZcDbUndoHistory::Record* ZcDbUndoHistory::record(Place place) const {
    return const_cast<ZcDbUndoHistory*>(this)->record(place);
}

// Counts back from the newest group to the one that starts its step: a starting group and two that
// join it give 3, and an empty history gives 0.
std::size_t ZcDbUndoHistory::lastStepGroups() const {
    std::size_t groups = 0;
    for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g) {
        ++groups;
        if (!g->joinsStep) break;
    }
    return groups;
}

// A pre-image goes through dropImage, because an older image may be kept as a difference from it;
// other records carry nothing that another depends on.
void ZcDbUndoHistory::dropRecord(Place place) {
    Group* group = groupOf(place);
    Record* rec = record(place);
    if (!group || !rec || rec->kind == Record::Kind::kDropped) return;
    if (rec->kind == Record::Kind::kPreimage) {
        dropImage(place);
        return;
    }
    if (rec->kind == Record::Kind::kPartial) group->deadBytes += rec->size;
    // The record stays in its slot so that the places of later ones hold. It is marked before
    // compact, which would otherwise copy bytes just counted as dead.
    rec->kind = Record::Kind::kDropped;
    compact(*group);
    recount(*group);
}

// The reference is good only until the next record is added. The group's counted size is left as
// it was here and caught up by a later recount, at the latest when the group is sealed.
ZcDbUndoHistory::Record& ZcDbUndoHistory::addRecord(Group& group, Record::Kind kind,
                                                    ZcDbObjectId id) {
    Record& rec = group.records.emplace_back();
    rec.kind = kind;
    rec.id = id;
    return rec;
}

// Appends are kept twice: as records, in order with the other changes, and as slot runs for
// appendedIn. Slots 10, 11 and 12 in a row make one record with a count of 3; an erase between 11
// and 12 splits the records, but the run stays (10, 3).
void ZcDbUndoHistory::addAppend(Group& group, ZcDbObjectId id) {
    Record* last = group.records.empty() ? nullptr : &group.records.back();
    if (last && last->kind == Record::Kind::kAppend && last->id.dbSerial() == id.dbSerial() &&
        last->id.slotIndex() + last->count == id.slotIndex())
        ++last->count;
    else
        addRecord(group, Record::Kind::kAppend, id);
    const std::uint32_t slot = id.slotIndex();
    // Slots are handed out in increasing order: a run grows at its end.
    if (!group.appended.empty() &&
        group.appended.back().first + group.appended.back().second == slot)
        ++group.appended.back().second;
    else
        group.appended.emplace_back(slot, 1);
}

// The runs are sorted by first slot, so only the last one starting at or before the slot can hold
// it. With runs (10, 3) and (20, 2), slot 12 gives 12 - 10 = 2, below 3, and is found; slot 13
// gives 3 and is not.
bool ZcDbUndoHistory::appendedIn(const Group& group, ZcDbObjectId id) const {
    const std::uint32_t slot = id.slotIndex();
    auto after =
        std::upper_bound(group.appended.begin(), group.appended.end(), slot,
                         [](std::uint32_t s, const std::pair<std::uint32_t, std::uint32_t>& run) {
                             return s < run.first;
                         });
    if (after == group.appended.begin()) return false;
    --after;
    // Cannot wrap: the run stepped back to starts no later than the slot.
    return slot - after->first < after->second;
}

void ZcDbUndoHistory::addErase(Group& group, ZcDbObjectId id, bool wasErased) {
    addRecord(group, Record::Kind::kErase, id).wasErased = wasErased;
}

void ZcDbUndoHistory::addHeader(Group& group, std::wstring name, const ZcDbHeaderValue& value) {
    // For a header record this is an index into the group's headers, not a byte offset, so compact
    // leaves it alone. It is read before the push and so names the entry about to be added.
    addRecord(group, Record::Kind::kHeader, ZcDbObjectId()).at = group.headers.size();
    group.headers.push_back(HeaderChange{std::move(name), value});
}

ZcDbUndoHistory::Place ZcDbUndoHistory::addPartial(Group& group, ZcDbObjectId id, ZcRxClass* cls,
                                                   const std::vector<std::uint8_t>& items) {
    // The count of records before the add is the index the new one gets.
    const Place place{group.serial, static_cast<std::uint32_t>(group.records.size())};
    Record& rec = addRecord(group, Record::Kind::kPartial, id);
    rec.at = keepBytes(group, items.data(), items.size());
    rec.size = items.size();
    rec.partialClass = cls;
    return place;
}

// Gives an offset, not a pointer, since the array moves as it grows; compact rewrites the offsets
// when it gathers the bytes. The data must lie outside the group's own array, which the insert may
// move.
std::size_t ZcDbUndoHistory::keepBytes(Group& group, const std::uint8_t* data, std::size_t size) {
    const std::size_t at = group.bytes.size();
    group.bytes.insert(group.bytes.end(), data, data + size);
    return at;
}

// The entry is believed only if its record is still there, is a pre-image and is of this object;
// otherwise the object counts as having none.
ZcDbUndoHistory::Place ZcDbUndoHistory::newestImage(ZcDbObjectId id) const {
    auto it = m_newest.find(id);
    if (it == m_newest.end()) return {};
    auto* self = const_cast<ZcDbUndoHistory*>(this);
    const Record* rec = self->record(it->second);
    return rec && rec->kind == Record::Kind::kPreimage && rec->id == id ? it->second : Place{};
}

// Only the newest image is looked at, so a group answers false for an object that has an image in
// a later one.
bool ZcDbUndoHistory::holdsImageIn(const Group& group, ZcDbObjectId id) const {
    auto it = m_newest.find(id);
    return it != m_newest.end() && it->second.group == group.serial && newestImage(id);
}

ZcDbUndoHistory::Place ZcDbUndoHistory::addImage(Group& group, ZcDbObjectId id,
                                                 std::vector<std::uint8_t> bytes) {
    // Must be asked before m_newest is set below, or the image would name itself as the one before
    // it. That older image stays whole until this group is sealed.
    const Place previous = newestImage(id);
    const Place place{group.serial, static_cast<std::uint32_t>(group.records.size())};
    Record& rec = addRecord(group, Record::Kind::kPreimage, id);
    rec.at = keepBytes(group, bytes.data(), bytes.size());
    rec.size = bytes.size();
    // Stays the same when size later shrinks to that of a difference; restore checks the
    // difference against it.
    rec.wholeSize = bytes.size();
    rec.previous = previous;
    m_newest[id] = place;
    return place;
}

// A copy, because the callers go on to append to or compact a group, which may move the bytes it
// came from. Empty when there is no whole image to give, which makeWhole takes as nothing to
// restore from.
std::vector<std::uint8_t> ZcDbUndoHistory::bytesOf(Place place) {
    Group* group = groupOf(place);
    const Record* rec = record(place);
    if (!group || !rec || rec->difference || rec->refused) return {};
    return std::vector<std::uint8_t>(group->bytes.begin() + rec->at,
                                     group->bytes.begin() + rec->at + rec->size);
}

// The newer bytes must be those the difference was taken from, that is, the next image of the same
// object, whole. An image that is whole or refused already is left as it is.
void ZcDbUndoHistory::makeWhole(Place older, const std::vector<std::uint8_t>& newer) {
    Group* group = groupOf(older);
    Record* rec = record(older);
    if (!group || !rec || rec->kind != Record::Kind::kPreimage || !rec->difference || rec->refused)
        return;
    std::vector<std::uint8_t> whole;
    if (!newer.empty() && zdbundo::restore(group->bytes.data() + rec->at, rec->size, newer.data(),
                                           newer.size(), rec->wholeSize, whole)) {
        storeWhole(*group, *rec, whole);
        return;
    }
    // Not to be had back (it never happens but for damaged memory): the
    // state is lost, and so are the older ones, kept as differences down the
    // chain from it. Their groups are refused rather than undone with wrong
    // bytes, or with a change left out.
    refuseFrom(older);
}

// Walks down the chain to the oldest image, refusing those kept whole as well. It can stop at one
// already refused, since those before it were refused with it.
void ZcDbUndoHistory::refuseFrom(Place place) {
    for (Record* rec = record(place); rec && rec->kind == Record::Kind::kPreimage && !rec->refused;
         rec = record(place)) {
        rec->refused = true;
        place = rec->previous;
    }
}

// The record must be one of the group's. A difference of 40 bytes for an image of 1000 leaves 40
// dead and adds 1000 at the end; the old size is counted before it is overwritten, and the record
// is complete before compact reads it.
void ZcDbUndoHistory::storeWhole(Group& group, Record& rec,
                                 const std::vector<std::uint8_t>& bytes) {
    group.deadBytes += rec.size;
    rec.at = keepBytes(group, bytes.data(), bytes.size());
    rec.size = bytes.size();
    rec.difference = false;
    compact(group);
    recount(group);
}

// The image must be its object's newest, for m_newest is set back to the one before it without a
// look for later ones.
void ZcDbUndoHistory::dropImage(Place place) {
    Group* group = groupOf(place);
    Record* rec = record(place);
    if (!group || !rec || rec->kind != Record::Kind::kPreimage) return;
    // Copied out, since the record may be popped before the function ends.
    const Place previous = rec->previous;
    const ZcDbObjectId id = rec->id;
    // The older image must be made whole while this one's bytes are still here. If this one is
    // refused it has no bytes to give, and the older ones are refused with it.
    if (const Record* older = record(previous); older && older->difference) {
        if (rec->refused)
            refuseFrom(previous);
        else
            makeWhole(previous, bytesOf(place));
    }
    if (record(previous) && record(previous)->kind == Record::Kind::kPreimage)
        m_newest[id] = previous;
    else
        m_newest.erase(id);
    // The last record, when no mark was handed out after it was made, leaves
    // no trace; another is only passed over.
    if (place.record + 1 == group->records.size() && place.record >= group->marked &&
        rec->at + rec->size == group->bytes.size()) {
        // An image at offset 100 of 50 bytes, in an array of 150, cuts the array back to 100,
        // leaving no dead bytes.
        group->bytes.resize(rec->at);
        group->records.pop_back();
    } else {
        // After a mark at 3, popping record 2 would let the next record take index 2 and seem
        // older than the mark, so the slot is kept.
        rec->kind = Record::Kind::kDropped;
        group->deadBytes += rec->size;
        compact(*group);
    }
    recount(*group);
}

// The place is the one the next record will take, so records at or after it are those made since
// the mark. Raising marked keeps dropImage from popping any record before it.
ZcDbUndoHistory::Place ZcDbUndoHistory::mark(Group& group) {
    group.marked = static_cast<std::uint32_t>(group.records.size());
    return {group.serial, group.marked};
}

// Groups already held stay outside the step, and none is counted until its first group is added.
void ZcDbUndoHistory::beginStep() {
    m_stepOpen = true;
    m_stepFirst = m_nextSerial;
}

bool ZcDbUndoHistory::endStep() {
    if (!m_stepOpen) return false;
    m_stepOpen = false;
    return true;
}

// False when there is no earlier group to join, since the first group held must start a step. Two
// groups that were a step each become one, so m_steps falls from 2 to 1; a group that joins
// already changes nothing.
bool ZcDbUndoHistory::joinLastToStep() {
    if (m_groups.empty()) return false;
    Group& group = m_groups.back();
    // Inside an open step the group is the step's already.
    if (m_stepOpen && group.serial >= m_stepFirst) return true;
    if (m_groups.size() < 2) return false;
    if (!group.joinsStep) {
        group.joinsStep = true;
        --m_steps;
    }
    return true;
}

// Only the image just before each of this group's own is turned into a difference; this group's
// images stay whole, as nothing newer exists to take them from. Sealing twice does nothing.
void ZcDbUndoHistory::seal(Group& group) {
    if (group.sealed) return;
    group.sealed = true;
    for (const Record& rec : group.records) {
        if (rec.kind != Record::Kind::kPreimage || !rec.previous) continue;
        Group* olderGroup = groupOf(rec.previous);
        Record* older = record(rec.previous);
        // A difference is not taken again, and none is taken from a refused image, from which it
        // could not be had back.
        if (!olderGroup || !older || older->kind != Record::Kind::kPreimage || older->difference ||
            older->refused || rec.refused)
            continue;
        std::vector<std::uint8_t> delta =
            zdbundo::difference(olderGroup->bytes.data() + older->at, older->size,
                                group.bytes.data() + rec.at, rec.size);
        // No gain, or no difference to be made: the older image stays whole and the chain works as
        // before.
        if (delta.empty()) continue;
        // The difference is at least a byte shorter than the image, so it fits in the same place
        // and the offset stands. An image of 1000 bytes with a difference of 40 leaves 960 dead
        // behind it.
        std::memcpy(olderGroup->bytes.data() + older->at, delta.data(), delta.size());
        olderGroup->deadBytes += older->size - delta.size();
        older->size = delta.size();
        older->difference = true;
        compact(*olderGroup);
        recount(*olderGroup);
    }
    shrinkSlack(group.records);
    shrinkSlack(group.bytes);
    shrinkSlack(group.headers);
    shrinkSlack(group.appended);
    // Must come before the limit is tested, as size() adds up what recount last counted. The loop
    // stops at one step, so the last step is kept however large it is.
    recount(group);
    while (size() > m_limit && m_steps > 1) dropFirstStep();
}

// Makes whole the images of the last groups before they are undone. Gives the place of the first
// image that cannot be had back, or an empty place when all are ready.
ZcDbUndoHistory::Place ZcDbUndoHistory::readyToUndo(std::size_t groups) {
    groups = std::min(groups, m_groups.size());
    // An object's image in an older group of these is kept as its
    // difference from its image in a newer one, which is whole by then.
    std::unordered_map<ZcDbObjectId, Place> newer;
    // From the newest group back, so that each difference meets its newer image already whole:
    // with images in groups 5, 7 and 9, 7 is made from 9 and then 5 from 7.
    for (std::size_t k = 0; k < groups; ++k) {
        Group& group = fromLast(k);
        for (std::uint32_t i = 0; i < group.records.size(); ++i) {
            const Place place{group.serial, i};
            Record& rec = group.records[i];
            if (rec.kind != Record::Kind::kPreimage) continue;
            if (rec.difference && !rec.refused) {
                auto from = newer.find(rec.id);
                if (from != newer.end())
                    makeWhole(place, bytesOf(from->second));
                else
                    refuseFrom(place);  // no newer image to be had back from
            }
            // makeWhole may have moved the group's records' bytes, not the records.
            if (group.records[i].refused) return place;
            // Replaces the newer place, as the next older image was taken from this one.
            newer[rec.id] = place;
        }
    }
    return {};
}

// The history must not be empty. The group comes back with its bytes and records, and the images
// before its own are made whole, as each becomes its object's newest.
ZcDbUndoHistory::Group ZcDbUndoHistory::takeLast() {
    Group group = std::move(m_groups.back());
    // Popped before the loop, so the images are read from the local group and not through
    // record(), which no longer finds it.
    m_groups.pop_back();
    if (!group.joinsStep) --m_steps;
    m_size -= std::min(m_size, group.counted);
    for (const Record& rec : group.records) {
        if (rec.kind != Record::Kind::kPreimage) continue;
        const Record* older = record(rec.previous);
        if (older && older->kind == Record::Kind::kPreimage) {
            if (older->difference && rec.refused)
                refuseFrom(rec.previous);
            else if (older->difference)
                makeWhole(rec.previous,
                          std::vector<std::uint8_t>(group.bytes.begin() + rec.at,
                                                    group.bytes.begin() + rec.at + rec.size));
            m_newest[rec.id] = rec.previous;
        } else {
            // The image before it is gone or never was, so the object has none left.
            m_newest.erase(rec.id);
        }
    }
    return group;
}

// Goes through takeLast, though the group is thrown away, because older images kept as differences
// need its bytes to be made whole first.
void ZcDbUndoHistory::forgetLast() {
    takeLast();
}

// The next serial is not set back, so places handed out before the clear find nothing among the
// groups made after it.
void ZcDbUndoHistory::clear() {
    m_groups.clear();
    m_newest.clear();
    m_steps = 0;
    m_size = 0;
    m_stepsDropped = 0;
    m_stepOpen = false;
}

// The map of newest images is added as an estimate, so 1000 objects add 64000 bytes; m_size holds
// the groups alone, which check() relies on.
std::size_t ZcDbUndoHistory::size() const {
    return m_size + m_newest.size() * kNewestEntryBytes;
}

// Takes off what the group last counted and adds what it holds now, so it may be called any number
// of times. Capacities are counted, not sizes, as they are what memory is spent on; text that
// header names keep outside their entries is left out.
void ZcDbUndoHistory::recount(Group& group) {
    const std::size_t now = sizeof(Group) + group.bytes.capacity() +
                            group.records.capacity() * sizeof(Record) +
                            group.headers.capacity() * sizeof(HeaderChange) +
                            group.appended.capacity() * sizeof(group.appended[0]);
    m_size = m_size - std::min(m_size, group.counted) + now;
    group.counted = now;
}

// Of 10000 bytes, 4096 dead are left alone, as twice that is not over 10000; with 6000 dead, the
// 4000 live are copied to a new array. Offsets into the group change here, so one read before the
// call must be read again.
void ZcDbUndoHistory::compact(Group& group) {
    if (group.deadBytes < kLeastCompaction || group.deadBytes * 2 <= group.bytes.size()) return;
    std::vector<std::uint8_t> live;
    live.reserve(group.bytes.size() - group.deadBytes);
    // Bytes are laid out in record order. The dead count must agree with the records by now:
    // dropped ones marked, sizes up to date.
    for (Record& rec : group.records) {
        if (rec.kind != Record::Kind::kPreimage && rec.kind != Record::Kind::kPartial) continue;
        const std::size_t at = live.size();
        live.insert(live.end(), group.bytes.begin() + rec.at,
                    group.bytes.begin() + rec.at + rec.size);
        rec.at = at;
    }
    group.bytes = std::move(live);
    group.deadBytes = 0;
}

// An entry goes only if it names this very record, since an object with a later image must keep
// its own.
void ZcDbUndoHistory::forgetImagesOf(const Group& group) {
    for (std::uint32_t i = 0; i < group.records.size(); ++i) {
        const Record& rec = group.records[i];
        if (rec.kind != Record::Kind::kPreimage) continue;
        auto it = m_newest.find(rec.id);
        if (it != m_newest.end() && it->second.group == group.serial && it->second.record == i)
            m_newest.erase(it);
    }
}

// Takes the starting group and those that join it, so that the new front starts a step again. No
// image needs restoring: differences are taken from newer images, and these are the oldest. The
// history must not be empty.
void ZcDbUndoHistory::dropFirstStep() {
    do {
        const Group& first = m_groups.front();
        forgetImagesOf(first);
        m_size -= std::min(m_size, first.counted);
        m_groups.pop_front();
    } while (!m_groups.empty() && m_groups.front().joinsStep);
    --m_steps;
    ++m_stepsDropped;
}

// Walks the whole history and gives the first broken rule in words, or an empty string when all
// hold; nothing is changed.
std::string ZcDbUndoHistory::check() const {
    using Kind = Record::Kind;
    auto at = [](const Group& g, std::size_t i) {
        return "group " + std::to_string(g.serial) + " record " + std::to_string(i) + ": ";
    };
    std::size_t steps = 0, counted = 0;
    std::uint64_t serial = 0;
    // Each object's pre-images, the newest last, and who names each as the
    // one before it.
    std::unordered_map<ZcDbObjectId, Place> newest;
    std::map<Place, Place> newerOf;
    for (std::size_t k = 0; k < m_groups.size(); ++k) {
        const Group& g = m_groups[k];
        // Starting from 0, this also catches a group with serial 0, which find() could not reach.
        if (g.serial <= serial) return "group " + std::to_string(g.serial) + " out of order";
        serial = g.serial;
        if (k == 0 && g.joinsStep) return "the first group joins a step before it";
        if (!g.joinsStep) ++steps;
        if (!g.sealed && k + 1 != m_groups.size())
            return "group " + std::to_string(g.serial) + " is open but not the last";
        counted += g.counted;
        // The bytes: each carrying record within them, none over another,
        // and what none reaches counted dead.
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (std::size_t i = 0; i < g.records.size(); ++i) {
            const Record& r = g.records[i];
            if (r.kind == Kind::kHeader && r.at >= g.headers.size())
                return at(g, i) + "a header change beyond the group's";
            if (r.kind != Kind::kPreimage && r.kind != Kind::kPartial) continue;
            // Written as a subtraction after the offset is tested, so that a huge size cannot wrap
            // the sum and pass.
            if (r.at > g.bytes.size() || r.size > g.bytes.size() - r.at)
                return at(g, i) + "bytes beyond the group's";
            ranges.emplace_back(r.at, r.size);
            if (r.kind != Kind::kPreimage) continue;
            if (!r.difference && r.size != r.wholeSize)
                return at(g, i) + "a whole image of another size than it keeps";
            const Place place{g.serial, static_cast<std::uint32_t>(i)};
            if (r.previous) {
                if (!(r.previous < place)) return at(g, i) + "an image before it that is newer";
                // An image before it that is no longer held is allowed: its group may have been
                // dropped from the front.
                if (const Record* older = record(r.previous)) {
                    if (older->kind != Kind::kPreimage || older->id != r.id)
                        return at(g, i) + "the image before it is not of its object";
                    if (!newerOf.emplace(r.previous, place).second)
                        return at(g, i) + "two images name one as the one before them";
                }
            }
            // Groups and records are walked oldest first, so the last place written is the newest.
            newest[r.id] = place;
        }
        // Once sorted by offset, a range need only be compared with the one before it to find an
        // overlap.
        std::sort(ranges.begin(), ranges.end());
        std::size_t live = 0;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (i > 0 && ranges[i - 1].first + ranges[i - 1].second > ranges[i].first)
                return "group " + std::to_string(g.serial) + ": two records share bytes";
            live += ranges[i].second;
        }
        // In an array of 1000 bytes with 700 reached, 300 must be counted dead; otherwise compact
        // would run at the wrong time or reserve the wrong room.
        if (live + g.deadBytes != g.bytes.size())
            return "group " + std::to_string(g.serial) + ": " + std::to_string(g.bytes.size()) +
                   " bytes, " + std::to_string(live) + " reached and " +
                   std::to_string(g.deadBytes) + " counted dead";
    }
    if (steps != m_steps)
        return std::to_string(m_steps) + " steps counted, " + std::to_string(steps) + " held";
    if (counted != m_size) return "the size counted is not the groups' own";
    if (newest.size() != m_newest.size())
        return std::to_string(m_newest.size()) + " newest images named, " +
               std::to_string(newest.size()) + " objects with images";
    for (const auto& [id, place] : newest) {
        auto named = m_newest.find(id);
        if (named == m_newest.end() || named->second.group != place.group ||
            named->second.record != place.record)
            return "the newest image of an object is not the one named";
        const Record* r = record(place);
        if (r->difference && !r->refused) return "the newest image of an object is a difference";
    }
    // A difference is taken from the image after it; a refused image
    // refuses the older ones.
    for (const Group& g : m_groups)
        for (std::size_t i = 0; i < g.records.size(); ++i) {
            const Record& r = g.records[i];
            if (r.kind != Kind::kPreimage) continue;
            const Place place{g.serial, static_cast<std::uint32_t>(i)};
            if (r.difference && !r.refused && !newerOf.count(place))
                return at(g, i) + "a difference with no newer image";
            // refuseFrom stops at the first refused image, so a usable one behind it would be
            // missed by later refusals.
            if (r.refused && r.previous)
                if (const Record* older = record(r.previous); older && !older->refused)
                    return at(g, i) + "refused, but the image before it is not";
        }
    return {};
}

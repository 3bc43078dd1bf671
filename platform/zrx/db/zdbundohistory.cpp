#include "zrx/db/zdbundohistory.h"

#include <algorithm>
#include <cstring>

#include "zrx/db/zdbundodelta.h"

namespace {

// What an object's entry among the newest pre-images holds, about: the hash
// node with its key and place.
constexpr std::size_t kNewestEntryBytes = 64;
// A group's bytes are gathered again once no record reaches half of them,
// and not for less than this.
constexpr std::size_t kLeastCompaction = 4096;

template <class T>
void shrinkSlack(std::vector<T>& v) {
    // Growth leaves up to half of an array unused; a group kept for many
    // steps gives back what is more than a quarter.
    if (v.capacity() - v.size() > v.size() / 4 + 16) v.shrink_to_fit();
}

}  // namespace

ZcDbUndoHistory::Group& ZcDbUndoHistory::add(const wchar_t* name, bool implicit) {
    if (!m_groups.empty() && !m_groups.back().sealed) seal(m_groups.back());
    std::shared_ptr<const std::wstring> shared;
    if (!m_groups.empty() && m_groups.back().name && *m_groups.back().name == name)
        shared = m_groups.back().name;
    else
        shared = std::make_shared<const std::wstring>(name);
    const bool joins = m_stepOpen && !m_groups.empty() && m_groups.back().serial >= m_stepFirst;
    Group& group = m_groups.emplace_back();
    group.serial = m_nextSerial++;
    group.name = std::move(shared);
    group.implicit = implicit;
    group.joinsStep = joins;
    if (!joins) ++m_steps;
    recount(group);
    return group;
}

ZcDbUndoHistory::Group* ZcDbUndoHistory::find(std::uint64_t serial) {
    if (serial == 0 || m_groups.empty() || serial < m_groups.front().serial ||
        serial > m_groups.back().serial)
        return nullptr;
    // Serials grow along the history; an undone group leaves a gap.
    auto it = std::lower_bound(m_groups.begin(), m_groups.end(), serial,
                               [](const Group& g, std::uint64_t s) { return g.serial < s; });
    return it != m_groups.end() && it->serial == serial ? &*it : nullptr;
}

ZcDbUndoHistory::Group* ZcDbUndoHistory::groupOf(Place place) {
    return find(place.group);
}

ZcDbUndoHistory::Record* ZcDbUndoHistory::record(Place place) {
    Group* group = groupOf(place);
    return group && place.record < group->records.size() ? &group->records[place.record] : nullptr;
}

std::size_t ZcDbUndoHistory::lastStepGroups() const {
    std::size_t groups = 0;
    for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g) {
        ++groups;
        if (!g->joinsStep) break;
    }
    return groups;
}

void ZcDbUndoHistory::dropRecord(Place place) {
    Group* group = groupOf(place);
    Record* rec = record(place);
    if (!group || !rec || rec->kind == Record::Kind::kDropped) return;
    if (rec->kind == Record::Kind::kPreimage) {
        dropImage(place);
        return;
    }
    if (rec->kind == Record::Kind::kPartial) group->deadBytes += rec->size;
    rec->kind = Record::Kind::kDropped;
    compact(*group);
    recount(*group);
}

ZcDbUndoHistory::Record& ZcDbUndoHistory::addRecord(Group& group, Record::Kind kind,
                                                    ZcDbObjectId id) {
    Record& rec = group.records.emplace_back();
    rec.kind = kind;
    rec.id = id;
    return rec;
}

void ZcDbUndoHistory::noteAppended(Group& group, ZcDbObjectId id) {
    const std::uint32_t slot = id.slotIndex();
    // Slots are handed out in increasing order: a run grows at its end.
    if (!group.appended.empty() &&
        group.appended.back().first + group.appended.back().second == slot)
        ++group.appended.back().second;
    else
        group.appended.emplace_back(slot, 1);
}

bool ZcDbUndoHistory::appendedIn(const Group& group, ZcDbObjectId id) const {
    const std::uint32_t slot = id.slotIndex();
    auto after =
        std::upper_bound(group.appended.begin(), group.appended.end(), slot,
                         [](std::uint32_t s, const std::pair<std::uint32_t, std::uint32_t>& run) {
                             return s < run.first;
                         });
    if (after == group.appended.begin()) return false;
    --after;
    return slot - after->first < after->second;
}

std::size_t ZcDbUndoHistory::keepBytes(Group& group, const std::uint8_t* data, std::size_t size) {
    const std::size_t at = group.bytes.size();
    group.bytes.insert(group.bytes.end(), data, data + size);
    return at;
}

ZcDbUndoHistory::Place ZcDbUndoHistory::newestImage(ZcDbObjectId id) const {
    auto it = m_newest.find(id);
    if (it == m_newest.end()) return {};
    auto* self = const_cast<ZcDbUndoHistory*>(this);
    const Record* rec = self->record(it->second);
    return rec && rec->kind == Record::Kind::kPreimage && rec->id == id ? it->second : Place{};
}

bool ZcDbUndoHistory::holdsImageIn(const Group& group, ZcDbObjectId id) const {
    auto it = m_newest.find(id);
    return it != m_newest.end() && it->second.group == group.serial && newestImage(id);
}

ZcDbUndoHistory::Place ZcDbUndoHistory::addImage(Group& group, ZcDbObjectId id,
                                                 std::vector<std::uint8_t> bytes) {
    const Place previous = newestImage(id);
    const Place place{group.serial, static_cast<std::uint32_t>(group.records.size())};
    Record& rec = addRecord(group, Record::Kind::kPreimage, id);
    rec.at = keepBytes(group, bytes.data(), bytes.size());
    rec.size = bytes.size();
    rec.previous = previous;
    m_newest[id] = place;
    return place;
}

std::vector<std::uint8_t> ZcDbUndoHistory::bytesOf(Place place) {
    Group* group = groupOf(place);
    const Record* rec = record(place);
    if (!group || !rec || rec->difference) return {};
    return std::vector<std::uint8_t>(group->bytes.begin() + rec->at,
                                     group->bytes.begin() + rec->at + rec->size);
}

void ZcDbUndoHistory::makeWhole(Place older, const std::vector<std::uint8_t>& newer) {
    Group* group = groupOf(older);
    Record* rec = record(older);
    if (!group || !rec || rec->kind != Record::Kind::kPreimage || !rec->difference) return;
    std::vector<std::uint8_t> whole;
    if (zdbundo::restore(group->bytes.data() + rec->at, rec->size, newer.data(), newer.size(),
                         whole)) {
        storeWhole(*group, *rec, whole);
        return;
    }
    // Not to be had back (it never happens but for damaged memory): the
    // record is passed over rather than putting back wrong bytes.
    rec->kind = Record::Kind::kDropped;
    group->deadBytes += rec->size;
    compact(*group);
    recount(*group);
}

void ZcDbUndoHistory::storeWhole(Group& group, Record& rec,
                                 const std::vector<std::uint8_t>& bytes) {
    group.deadBytes += rec.size;
    rec.at = keepBytes(group, bytes.data(), bytes.size());
    rec.size = bytes.size();
    rec.difference = false;
    compact(group);
    recount(group);
}

void ZcDbUndoHistory::dropImage(Place place) {
    Group* group = groupOf(place);
    Record* rec = record(place);
    if (!group || !rec || rec->kind != Record::Kind::kPreimage) return;
    const Place previous = rec->previous;
    const ZcDbObjectId id = rec->id;
    if (const Record* older = record(previous); older && older->difference)
        makeWhole(previous, bytesOf(place));
    if (record(previous) && record(previous)->kind == Record::Kind::kPreimage)
        m_newest[id] = previous;
    else
        m_newest.erase(id);
    if (place.record + 1 == group->records.size() && rec->at + rec->size == group->bytes.size()) {
        group->bytes.resize(rec->at);
        group->records.pop_back();
    } else {
        rec->kind = Record::Kind::kDropped;
        group->deadBytes += rec->size;
        compact(*group);
    }
    recount(*group);
}

void ZcDbUndoHistory::beginStep() {
    m_stepOpen = true;
    m_stepFirst = m_nextSerial;
}

bool ZcDbUndoHistory::endStep() {
    if (!m_stepOpen) return false;
    m_stepOpen = false;
    return true;
}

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

void ZcDbUndoHistory::seal(Group& group) {
    if (group.sealed) return;
    group.sealed = true;
    for (const Record& rec : group.records) {
        if (rec.kind != Record::Kind::kPreimage || !rec.previous) continue;
        Group* olderGroup = groupOf(rec.previous);
        Record* older = record(rec.previous);
        if (!olderGroup || !older || older->kind != Record::Kind::kPreimage || older->difference)
            continue;
        std::vector<std::uint8_t> delta =
            zdbundo::difference(olderGroup->bytes.data() + older->at, older->size,
                                group.bytes.data() + rec.at, rec.size);
        if (delta.empty()) continue;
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
    recount(group);
    while (size() > m_limit && m_steps > 1) dropFirstStep();
}

ZcDbUndoHistory::Group ZcDbUndoHistory::takeLast() {
    Group group = std::move(m_groups.back());
    m_groups.pop_back();
    if (!group.joinsStep) --m_steps;
    m_size -= std::min(m_size, group.counted);
    for (const Record& rec : group.records) {
        if (rec.kind != Record::Kind::kPreimage) continue;
        const Record* older = record(rec.previous);
        if (older && older->kind == Record::Kind::kPreimage) {
            if (older->difference)
                makeWhole(rec.previous,
                          std::vector<std::uint8_t>(group.bytes.begin() + rec.at,
                                                    group.bytes.begin() + rec.at + rec.size));
            m_newest[rec.id] = rec.previous;
        } else {
            m_newest.erase(rec.id);
        }
    }
    return group;
}

void ZcDbUndoHistory::forgetLast() {
    takeLast();
}

void ZcDbUndoHistory::clear() {
    m_groups.clear();
    m_newest.clear();
    m_steps = 0;
    m_size = 0;
    m_stepOpen = false;
}

std::size_t ZcDbUndoHistory::size() const {
    return m_size + m_newest.size() * kNewestEntryBytes;
}

void ZcDbUndoHistory::recount(Group& group) {
    const std::size_t now = sizeof(Group) + group.bytes.capacity() +
                            group.records.capacity() * sizeof(Record) +
                            group.headers.capacity() * sizeof(HeaderChange) +
                            group.appended.capacity() * sizeof(group.appended[0]);
    m_size = m_size - std::min(m_size, group.counted) + now;
    group.counted = now;
}

void ZcDbUndoHistory::compact(Group& group) {
    if (group.deadBytes < kLeastCompaction || group.deadBytes * 2 <= group.bytes.size()) return;
    std::vector<std::uint8_t> live;
    live.reserve(group.bytes.size() - group.deadBytes);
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

void ZcDbUndoHistory::forgetImagesOf(const Group& group) {
    for (std::uint32_t i = 0; i < group.records.size(); ++i) {
        const Record& rec = group.records[i];
        if (rec.kind != Record::Kind::kPreimage) continue;
        auto it = m_newest.find(rec.id);
        if (it != m_newest.end() && it->second.group == group.serial && it->second.record == i)
            m_newest.erase(it);
    }
}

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

#pragma once
// The undo history of a drawing, host-internal: what changed, in groups (one
// a command), the groups in steps that UNDO takes back at once (a group a
// step, or the groups between UNDO _BE and _E). A large object written by
// every command (a geology site, a network, a style tree) is kept whole only
// in its newest pre-image; each older one is kept as its difference from the
// next, so a step costs about what changed. Past its bound the oldest steps
// go.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectid.h"

class ZcRxClass;

class ZcDbUndoHistory {
public:
    // A record by its group's serial and its place in the group; no group
    // has serial 0.
    struct Place {
        std::uint64_t group = 0;
        std::uint32_t record = 0;
        explicit operator bool() const { return group != 0; }
        bool operator<(const Place& o) const {
            return group != o.group ? group < o.group : record < o.record;
        }
    };
    // A command's changes can be a million records: small and plain, the
    // bytes they carry (a pre-image, a partial record's items) back to back
    // in their group's array; a run of consecutive appends takes one.
    struct Record {
        enum class Kind : std::uint8_t {
            kPreimage,
            kErase,
            kAppend,
            kHeader,
            kPartial,
            kDropped  // a cancelled open's record: passed over
        } kind;
        bool wasErased = false;
        bool difference = false;  // kPreimage: the bytes differ from the object's next pre-image
        // kPreimage: not to be had back whole (its difference, or a newer
        // one it was taken from, is damaged): its group cannot be undone.
        bool refused = false;
        std::uint32_t count = 1;  // kAppend: the slots from id's on
        ZcDbObjectId id;
        std::size_t at = 0;    // kPreimage, kPartial: the bytes' start; kHeader: the change's index
        std::size_t size = 0;  // kPreimage, kPartial: the number of bytes
        std::size_t wholeSize = 0;          // kPreimage: the number of bytes when whole
        ZcRxClass* partialClass = nullptr;  // kPartial: the class that wrote the items
        Place previous;                     // kPreimage: the object's pre-image before this one
    };
    struct HeaderChange {
        std::wstring name;
        ZcDbHeaderValue value;
    };
    struct Group {
        std::uint64_t serial = 0;
        // A run of commands of one name shares its name.
        std::shared_ptr<const std::wstring> name;
        bool implicit = false;   // changes made outside any command
        bool joinsStep = false;  // one step with the group before it
        bool sealed = false;     // ended: its objects' older pre-images are differences
        std::vector<Record> records;
        std::vector<std::uint8_t> bytes;
        std::vector<HeaderChange> headers;
        // The runs of slots the group appended (first, count), in the order
        // of their slots: objects new in the group, which its undo erases.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> appended;
        std::size_t deadBytes = 0;  // bytes no record reaches any more
        std::size_t counted = 0;    // what it held as last counted into the history's size
        // The count of records as the last mark was handed out: no record
        // below it is taken off the end, so that a record made after a mark
        // always lies after it.
        std::uint32_t marked = 0;
    };

    // Groups, the oldest first.
    bool empty() const { return m_groups.empty(); }
    Group& last() { return m_groups.back(); }
    const Group& last() const { return m_groups.back(); }
    std::size_t groupCount() const { return m_groups.size(); }
    std::size_t stepCount() const { return m_steps; }
    // A new group at the end; inside an open step it joins the step.
    Group& add(const wchar_t* name, bool implicit);
    Group* find(std::uint64_t serial);
    const Group* find(std::uint64_t serial) const;
    // The group k places before the last (0: the last).
    Group& fromLast(std::size_t k) { return m_groups[m_groups.size() - 1 - k]; }
    // The groups of the last step.
    std::size_t lastStepGroups() const;

    // What a group records. An object appended (a run of consecutive
    // appends takes one record); an object erased or brought back, and
    // whether it was erased; a header variable's value before its change;
    // the items a class wrote to be given back to it (a partial record).
    void addAppend(Group& group, ZcDbObjectId id);
    bool appendedIn(const Group& group, ZcDbObjectId id) const;
    void addErase(Group& group, ZcDbObjectId id, bool wasErased);
    void addHeader(Group& group, std::wstring name, const ZcDbHeaderValue& value);
    Place addPartial(Group& group, ZcDbObjectId id, ZcRxClass* cls,
                     const std::vector<std::uint8_t>& items);

    // Pre-images. The newest one of the object, whole; none when the history
    // holds none.
    Place newestImage(ZcDbObjectId id) const;
    bool holdsImageIn(const Group& group, ZcDbObjectId id) const;
    // Records the object's pre-image in the group, after its older ones.
    Place addImage(Group& group, ZcDbObjectId id, std::vector<std::uint8_t> bytes);
    // The bytes of a record that carries them (a pre-image whole); none for
    // a pre-image kept as a difference or refused.
    std::vector<std::uint8_t> bytesOf(Place place);
    // A cancelled open's own pre-image goes: the one before it is the
    // newest again.
    void dropImage(Place place);
    // The place the group's next record takes: the records before it came
    // before the mark, those at or after it after, whatever records go
    // meanwhile.
    Place mark(Group& group);
    Record* record(Place place);
    const Record* record(Place place) const;
    // A record that undo is to pass over from now on.
    void dropRecord(Place place);
    // Each record from the place on, to the end of the history.
    template <class F>
    void eachRecordFrom(Place from, F&& f);

    // Steps.
    void beginStep();
    bool endStep();
    bool stepOpen() const { return m_stepOpen; }
    // The last group joins the step before it; false when there is none.
    bool joinLastToStep();

    // Ends a group: the older pre-images of its objects become differences
    // from its own, and the history keeps to its bound.
    void seal(Group& group);
    // Readies the last `groups` groups to be undone: each pre-image they
    // hold is made whole, the newer first. The first that cannot be (it was
    // refused, or is refused now), or none; a refused one leaves the groups
    // as they are, some of their images whole.
    Place readyToUndo(std::size_t groups);
    // The last group leaves the history, handed over to be undone: the
    // pre-images before its own are whole and newest again.
    Group takeLast();
    // The last group goes without being undone.
    void forgetLast();
    void clear();

    // What the history holds against what it should: the first fault
    // found, or empty. For tests: it walks everything.
    std::string check() const;

    // What the history holds, in bytes, and its bound.
    std::size_t size() const;
    void setLimit(std::size_t bytes) { m_limit = bytes; }
    std::size_t limit() const { return m_limit; }
    // How many steps the bound has dropped since the history began or was
    // last cleared.
    std::size_t stepsDropped() const { return m_stepsDropped; }

private:
    Group* groupOf(Place place);
    const Group* groupOf(Place place) const;
    Record& addRecord(Group& group, Record::Kind kind, ZcDbObjectId id);
    // Appends the bytes to the group, giving their start.
    std::size_t keepBytes(Group& group, const std::uint8_t* data, std::size_t size);
    // Keeps the group's count in the history's size.
    void recount(Group& group);
    // Removes bytes no record reaches when they are most of the group.
    void compact(Group& group);
    // Puts the whole bytes in place of a record's difference.
    void storeWhole(Group& group, Record& record, const std::vector<std::uint8_t>& bytes);
    // The older pre-image back whole from its difference from the newer
    // one; when it is not to be had, it and the object's older ones are
    // refused.
    void makeWhole(Place older, const std::vector<std::uint8_t>& newer);
    void refuseFrom(Place place);
    void dropFirstStep();
    void forgetImagesOf(const Group& group);

    std::deque<Group> m_groups;
    std::uint64_t m_nextSerial = 1;
    std::size_t m_steps = 0;
    std::unordered_map<ZcDbObjectId, Place> m_newest;
    std::size_t m_size = 0;
    std::size_t m_limit = std::size_t(256) << 20;
    std::size_t m_stepsDropped = 0;
    bool m_stepOpen = false;
    std::uint64_t m_stepFirst = 0;  // the first serial an open step may hold
};

template <class F>
void ZcDbUndoHistory::eachRecordFrom(Place from, F&& f) {
    // An open's records lie in the last groups: the walk starts at its first.
    auto group = std::lower_bound(m_groups.begin(), m_groups.end(), from.group,
                                  [](const Group& g, std::uint64_t s) { return g.serial < s; });
    for (; group != m_groups.end(); ++group) {
        const std::uint32_t first = group->serial == from.group ? from.record : 0;
        for (std::uint32_t i = first; i < group->records.size(); ++i)
            f(Place{group->serial, i}, group->records[i]);
    }
}

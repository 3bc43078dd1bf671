/*
 * Remembers the stations of a list of sample lines, so that the list can be kept in station order
 * without opening each line every time. catchUp asks StationStamp which lines have moved and
 * queues them in m_unread; refresh reads the queued ones and reports real changes; sort then moves
 * a single changed line or sorts the whole list. m_byPlace mirrors the list as plain stations for
 * binary search and is empty when it has to be rebuilt. The list itself belongs to the caller, who
 * must report additions and removals through appended and removed.
 */
#include "tqsclinestations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "tqscnames.h"
#include "tqscstationstamp.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqsc {

namespace {

// Stands for the former station of a line that had none, and for the place of a line just
// appended.
constexpr double kNotRead = std::numeric_limits<double>::quiet_NaN();

// Compares bits, since a NaN never equals itself and would count as changed at every reading.
bool sameStation(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

void LineStations::forget() {
    m_held.clear();
    m_unread.clear();
    m_byPlace.clear();
    m_holding = false;
    m_inOrder = false;
}

// Has to run before any answer from the held stations, or a line moved since the last call would
// pass as current.
void LineStations::catchUp() {
    const std::uint64_t now = StationStamp::now();
    if (m_seen == now) return;
    if (m_holding) {
        if (StationStamp::movedSince(m_seen, m_moved)) {
            for (const ZcDbObjectId& id : m_moved) {
                const auto found = m_held.find(id);
                // An entry that is not current is queued already, so it is not queued again.
                if (found == m_held.end() || !found->second.current) continue;
                found->second.current = false;
                m_unread.push_back(id);
            }
        } else {
            // The stamp could not name the moved lines, so nothing held can be relied on and the
            // next refresh starts from the list.
            forget();
        }
    }
    m_seen = now;
}

void LineStations::appended(const ZcDbObjectId& id) {
    if (!m_holding) return;
    Held& entry = m_held[id];
    // Listed twice, a line cannot be moved by itself.
    if (++entry.listed > 1)
        m_inOrder = false;
    else
        m_unread.push_back(id);
    // Keeps m_byPlace as long as the list; moveOne takes equal lengths as the sign that it is
    // usable.
    if (!m_byPlace.empty()) m_byPlace.push_back(kNotRead);
}

void LineStations::removed(const ZcDbObjectId& id) {
    if (!m_holding) return;
    const auto found = m_held.find(id);
    if (found == m_held.end()) return;
    // The position removed is not known here, so the mirror is dropped. m_inOrder stays, because
    // taking a line out of a sorted list leaves the rest sorted.
    m_byPlace.clear();
    if (--found->second.listed > 0) return;
    m_held.erase(found);
    m_unread.erase(std::remove(m_unread.begin(), m_unread.end(), id), m_unread.end());
}

bool LineStations::inOrder() {
    catchUp();
    return m_holding && m_inOrder && m_unread.empty();
}

LineStations::Reading LineStations::read(const ZcDbObjectId& id, const TqDbSampleLine* held,
                                         double& station) const {
    // A line the caller already has open is read through its pointer; opening it again could fail
    // as busy.
    if (held && held->objectId() == id) {
        if (held->isErased()) return Reading::kGone;
        station = held->station();
        return Reading::kOpened;
    }
    ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
    switch (line.openStatus()) {
        case Zcad::eOk:
            station = line->station();
            return Reading::kOpened;
        // Busy is a passing state and the last known station is kept, whereas a line that is gone
        // loses it.
        case Zcad::eWasOpenForWrite:
        case Zcad::eAtMaxReaders:
            return Reading::kBusy;
        default:
            return Reading::kGone;
    }
}

void LineStations::refresh(const ZcDbObjectIdArray& lines, const TqDbSampleLine* held,
                           std::vector<std::pair<ZcDbObjectId, double>>& changed) {
    if (!m_holding) {
        m_held.clear();
        m_held.reserve(static_cast<std::size_t>(lines.length()));
        m_unread.clear();
        m_byPlace.clear();
        for (int i = 0; i < lines.length(); ++i) {
            Held& entry = m_held[lines[i]];
            // A line listed twice has one entry with a count of 2 and is queued once.
            if (++entry.listed == 1) m_unread.push_back(lines[i]);
        }
        m_holding = true;
        m_inOrder = false;
    }
    if (held) {
        const auto found = m_held.find(held->objectId());
        // The line in the caller's hands is read again even if the stamp reported no move.
        if (found != m_held.end() && found->second.current) {
            found->second.current = false;
            m_unread.push_back(held->objectId());
        }
    }
    std::vector<ZcDbObjectId> unopened;
    for (const ZcDbObjectId& id : m_unread) {
        const auto found = m_held.find(id);
        // Gone from the list, or read since it was entered here.
        if (found == m_held.end() || found->second.current) continue;
        Held& entry = found->second;
        double now = 0.0;
        const Reading reading = read(id, held, now);
        if (reading != Reading::kOpened) {
            // Tried again at the next question, until it opens.
            if (reading == Reading::kGone) entry.known = false;
            unopened.push_back(id);
            continue;
        }
        entry.current = true;
        if (entry.known && sameStation(entry.station, now)) continue;
        // The former station goes along because m_byPlace still holds it, and moveOne searches by
        // it. A line moved from 30 to 5 is reported with 30.
        changed.emplace_back(id, entry.known ? entry.station : kNotRead);
        entry.station = now;
        entry.known = true;
    }
    m_unread.swap(unopened);
}

bool LineStations::station(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id,
                           double& station) {
    catchUp();
    if (!m_holding) {
        std::vector<std::pair<ZcDbObjectId, double>> changed;
        // The changes can be dropped: this first filling leaves m_inOrder false, so the next sort
        // takes the whole list anyway.
        refresh(lines, nullptr, changed);
    }
    const auto found = m_held.find(id);
    if (found == m_held.end()) {
        // Not of the list: read, not held.
        return read(id, nullptr, station) == Reading::kOpened;
    }
    Held& entry = found->second;
    if (!entry.current) {
        double now = 0.0;
        const Reading reading = read(id, nullptr, now);
        if (reading == Reading::kOpened) {
            // The id stays in m_unread, where refresh passes over it as current.
            entry.current = true;
            // A station new or changed here is not among those the next sort
            // reads: that sort takes the whole list.
            if (!entry.known || !sameStation(entry.station, now)) m_inOrder = false;
            entry.station = now;
            entry.known = true;
        } else {
            // It keeps its place in every answer until it opens again.
            if (reading == Reading::kGone) {
                if (entry.known) m_inOrder = false;
                entry.known = false;
            }
            return false;
        }
    }
    if (!entry.known) return false;
    station = entry.station;
    return true;
}

bool LineStations::listed(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id) {
    catchUp();
    if (!m_holding) {
        std::vector<std::pair<ZcDbObjectId, double>> changed;
        refresh(lines, nullptr, changed);
    }
    return m_held.count(id) != 0;
}

// Moves one line within a list that is otherwise in order; m_held already has its new station and
// was is the former one. On false the list is untouched and the caller sorts it whole.
bool LineStations::moveOne(ZcDbObjectIdArray& lines, const ZcDbObjectId& id, double was) {
    const auto moved = m_held.find(id);
    if (moved == m_held.end() || moved->second.listed != 1 || std::isnan(moved->second.station))
        return false;
    const double now = moved->second.station;
    const int count = lines.length();
    if (static_cast<int>(m_byPlace.size()) != count) {
        m_byPlace.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto found = m_held.find(lines[i]);
            if (found == m_held.end() || !found->second.known) {
                m_byPlace.clear();
                return false;
            }
            // The line enters with its former station, so the mirror is in the order the list
            // still has.
            m_byPlace[static_cast<std::size_t>(i)] = lines[i] == id ? was : found->second.station;
        }
    }
    const double* at = m_byPlace.data();
    int from = -1;
    if (!std::isnan(was))
        for (int i = static_cast<int>(std::lower_bound(at, at + count, was) - at);
             i < count && !(was < at[i]); ++i)
            if (lines[i] == id) {
                from = i;
                break;
            }
    // New to the list: appended, so looked for from its end.
    for (int i = count - 1; from < 0 && i >= 0; --i)
        if (lines[i] == id) from = i;
    if (from < 0) return false;
    // The place among the others: after every lower station, before every
    // higher one, and among equal ones where it stood.
    auto other = [&](int index) { return at[index < from ? index : index + 1]; };
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (other(middle) < now)
            low = middle + 1;
        else
            high = middle;
    }
    // The first loop counts the others below the new station, the second those not above it; any
    // place from first to low keeps the order.
    const int first = low;
    high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (!(now < other(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    // In 10, 20, 20, 30, changing the first line to 25 gives first = low = 2, so it moves from 0
    // to 2. Changing it to 20 gives the range 0 to 2, and it stays at 0.
    const int to = std::clamp(from, first, low);
    // The others between shift by one, as a block.
    auto shift = [from, to](auto* items, auto value) {
        // The ranges overlap, so a block moving up is copied from its end and one moving down from
        // its start.
        if (to < from)
            std::copy_backward(items + to, items + from, items + from + 1);
        else if (to > from)
            std::copy(items + from + 1, items + to + 1, items + from);
        items[to] = value;
    };
    // The list and its mirror are shifted alike, so they still match at the next move.
    shift(lines.asArrayPtr(), ZcDbObjectId(id));
    shift(m_byPlace.data(), now);
    return true;
}

void LineStations::sortAll(ZcDbObjectIdArray& lines) {
    // The sort every list of lines is given, over the stations held of the
    // lines that opened: one that did not (m_unread) keeps its place.
    const int placed = sortByNumber(lines, [this](const ZcDbObjectId& id, double& station) {
        const auto found = m_held.find(id);
        if (found == m_held.end() || !found->second.known || !found->second.current) return false;
        station = found->second.station;
        return true;
    });
    // Lines that keep their place for want of a station, or listed twice,
    // leave the list for the next sort to take whole.
    m_inOrder = m_unread.empty() && placed == lines.length() &&
                static_cast<int>(m_held.size()) == lines.length();
    m_byPlace.clear();
    if (m_inOrder)
        for (int i = 0; i < lines.length(); ++i) m_byPlace.push_back(m_held[lines[i]].station);
}

void LineStations::sort(ZcDbObjectIdArray& lines, const TqDbSampleLine* held) {
    catchUp();
    // Taken after catchUp, which may have dropped everything, and before refresh fills the entries
    // anew.
    const bool wasInOrder = m_holding && m_inOrder;
    std::vector<std::pair<ZcDbObjectId, double>> changed;
    refresh(lines, held, changed);
    // A line still unread rules out the short way, since its station cannot be compared.
    if (wasInOrder && m_unread.empty()) {
        if (changed.empty()) return;
        if (changed.size() == 1 && moveOne(lines, changed.front().first, changed.front().second))
            return;
    }
    sortAll(lines);
}

}  // namespace tqsc

#include "tqsclinestations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "tqscnames.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqsc {

namespace {

constexpr double kNotRead = std::numeric_limits<double>::quiet_NaN();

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

void LineStations::appended(const ZcDbObjectId& id) {
    if (!m_holding) return;
    Held& entry = m_held[id];
    // Listed twice, a line cannot be moved by itself.
    if (++entry.listed > 1) m_inOrder = false;
    if (!entry.read) m_unread.push_back(id);
    if (!m_byPlace.empty()) m_byPlace.push_back(kNotRead);
}

void LineStations::removed(const ZcDbObjectId& id) {
    if (!m_holding) return;
    const auto found = m_held.find(id);
    if (found == m_held.end()) return;
    m_byPlace.clear();
    if (--found->second.listed > 0) return;
    m_held.erase(found);
    m_unread.erase(std::remove(m_unread.begin(), m_unread.end(), id), m_unread.end());
}

bool LineStations::inOrder() const {
    return m_holding && m_inOrder && m_unread.empty();
}

bool LineStations::read(const ZcDbObjectId& id, const TqDbSampleLine* held, Held& entry) const {
    if (held && held->objectId() == id) {
        entry.station = held->station();
    } else {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return entry.read = false;
        entry.station = line->station();
    }
    return entry.read = true;
}

void LineStations::refresh(const ZcDbObjectIdArray& lines, const TqDbSampleLine* held,
                           std::vector<ZcDbObjectId>& changed) {
    if (!m_holding) {
        m_held.clear();
        m_held.reserve(static_cast<std::size_t>(lines.length()));
        m_unread.clear();
        m_byPlace.clear();
        for (int i = 0; i < lines.length(); ++i) {
            Held& entry = m_held[lines[i]];
            if (++entry.listed == 1) m_unread.push_back(lines[i]);
        }
        m_holding = true;
        m_inOrder = false;
    }
    std::vector<ZcDbObjectId> unopened;
    for (const ZcDbObjectId& id : m_unread) {
        const auto found = m_held.find(id);
        if (found == m_held.end() || found->second.read) continue;
        if (read(id, held, found->second))
            changed.push_back(id);
        else
            unopened.push_back(id);
    }
    m_unread.swap(unopened);
    if (!held) return;
    const auto found = m_held.find(held->objectId());
    if (found == m_held.end() || !found->second.read) return;
    const double was = found->second.station;
    if (sameStation(was, held->station())) return;
    found->second.station = held->station();
    m_movedFrom = was;
    changed.push_back(held->objectId());
}

bool LineStations::station(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id,
                           double& station) {
    if (!m_holding) {
        std::vector<ZcDbObjectId> changed;
        refresh(lines, nullptr, changed);
    }
    const auto found = m_held.find(id);
    if (found == m_held.end()) {
        // Not of the list: read, not held.
        Held entry;
        if (!read(id, nullptr, entry)) return false;
        station = entry.station;
        return true;
    }
    if (!found->second.read) {
        if (!read(id, nullptr, found->second)) return false;
        // Read here, it is not among the lines the next sort reads: that
        // sort takes the whole list.
        m_inOrder = false;
    }
    station = found->second.station;
    return true;
}

bool LineStations::listed(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id) {
    if (!m_holding) {
        std::vector<ZcDbObjectId> changed;
        refresh(lines, nullptr, changed);
    }
    return m_held.count(id) != 0;
}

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
            if (found == m_held.end() || !found->second.read) {
                m_byPlace.clear();
                return false;
            }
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
    const int first = low;
    high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (!(now < other(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    const int to = std::clamp(from, first, low);
    // The others between shift by one, as a block.
    auto shift = [from, to](auto* items, auto value) {
        if (to < from)
            std::copy_backward(items + to, items + from, items + from + 1);
        else if (to > from)
            std::copy(items + from + 1, items + to + 1, items + from);
        items[to] = value;
    };
    shift(lines.asArrayPtr(), ZcDbObjectId(id));
    shift(m_byPlace.data(), now);
    return true;
}

void LineStations::sortAll(ZcDbObjectIdArray& lines) {
    // The sort every list of lines is given, over the stations held.
    const int placed = sortByNumber(lines, [this](const ZcDbObjectId& id, double& station) {
        const auto found = m_held.find(id);
        if (found == m_held.end() || !found->second.read) return false;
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
    std::vector<ZcDbObjectId> changed;
    m_movedFrom = kNotRead;
    const bool wasInOrder = m_holding && m_inOrder;
    refresh(lines, held, changed);
    if (wasInOrder && changed.empty() && m_unread.empty()) return;
    if (wasInOrder && changed.size() == 1 && m_unread.empty() &&
        moveOne(lines, changed.front(), m_movedFrom))
        return;
    sortAll(lines);
}

}  // namespace tqsc

#include "../internal/tqcvstreetindex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

namespace tqcvstreet {

namespace {

// The first `count` ids of both lists are the same: compared as memory, the
// list being walked at every search.
bool sameIds(const std::vector<ZcDbObjectId>& a, const std::vector<ZcDbObjectId>& b,
             std::size_t count) {
    static_assert(std::is_trivially_copyable_v<ZcDbObjectId>);
    return count == 0 || std::memcmp(a.data(), b.data(), count * sizeof(ZcDbObjectId)) == 0;
}

}  // namespace

void StreetIndex::follow(const TqCvStreetIdList& list) {
    const std::vector<ZcDbObjectId>& ids = list.ids();
    // Unchanged since it was last followed: the size and the storage guard
    // against a writable vector kept from the list across the searches.
    if (m_followed && list.changes() == m_changes && ids.size() == m_ids.size() &&
        ids.data() == m_storage)
        return;
    m_followed = true;
    m_changes = list.changes();
    m_storage = ids.data();
    if (ids.size() == m_ids.size() && sameIds(ids, m_ids, ids.size())) return;
    const bool appended = ids.size() > m_ids.size() && sameIds(ids, m_ids, m_ids.size());
    if (!appended) {
        m_ids.clear();
        m_positions.clear();
        m_entries.clear();
        m_unknown.clear();
    }
    const std::size_t from = m_ids.size();
    for (std::size_t i = from; i < ids.size(); ++i) {
        m_ids.push_back(ids[i]);
        m_entries.emplace_back();
        const int position = static_cast<int>(i);
        // An id listed twice is a candidate everywhere at its later places.
        if (!m_positions.emplace(ids[i], position).second) {
            m_unknown.push_back(position);
            continue;
        }
        measure(position);
    }
    // Built anew (with cells to suit the streets) when the list more than
    // doubled since it was last built, not at every street entered.
    if (!appended || ids.size() > 2 * m_built || m_inserted > 2 * m_entries.size() + 64) {
        rebuildGrid();
    } else {
        for (std::size_t i = from; i < ids.size(); ++i)
            if (placed(m_entries[i])) {
                m_grid.insert(static_cast<int>(i), m_entries[i].box);
                ++m_inserted;
            }
    }
}

std::vector<int> StreetIndex::near(const ZcGePoint2d& point, double reach, Kind kind) const {
    const PlanBox around = PlanBox::around(point.x, point.y, reach);
    const Is wanted = kind == Kind::k3D ? Is::k3D : Is::kPlan;
    std::vector<int> found;
    m_grid.query(around, [&](int position) {
        const Entry& entry = m_entries[position];
        // The grid may still hold a box the street has left.
        if (entry.known && entry.is == wanted && entry.box.meets(around)) found.push_back(position);
    });
    for (int position : m_unknown)
        if (!m_entries[position].known) found.push_back(position);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void StreetIndex::update(const ZcDbObjectId& id, const TqDbStreet* street) {
    change(id, street);
}

void StreetIndex::update(const ZcDbObjectId& id, const TqDbStreet3D* street) {
    change(id, street);
}

template <class Street>
void StreetIndex::change(const ZcDbObjectId& id, const Street* street) {
    const auto at = m_positions.find(id);
    if (at == m_positions.end()) return;
    const int position = at->second;
    const Entry before = m_entries[position];
    if (street)
        measure(position, street);
    else
        m_entries[position].known = false;
    const Entry& now = m_entries[position];
    // One that was not known is listed already.
    if (!now.known) {
        if (before.known) m_unknown.push_back(position);
        return;
    }
    // A street closed after a change that did not move it (a junction noted
    // on it) keeps its place in the grid.
    if (before.known && before.is == now.is && before.box.minX == now.box.minX &&
        before.box.minY == now.box.minY && before.box.maxX == now.box.maxX &&
        before.box.maxY == now.box.maxY)
        return;
    m_grid.insert(position, now.box);
    if (++m_inserted > 2 * m_entries.size() + 64) rebuildGrid();
}

void StreetIndex::measure(int position) {
    Zcad::ErrorStatus status = Zcad::eNotThatKindOfClass;
    {
        ZcDbObjectPointer<TqDbStreet> street(m_ids[position], ZcDb::kForRead);
        status = street.openStatus();
        if (status == Zcad::eOk) measure(position, street.object());
    }
    if (status == Zcad::eNotThatKindOfClass) {
        ZcDbObjectPointer<TqDbStreet3D> street(m_ids[position], ZcDb::kForRead);
        status = street.openStatus();
        if (status == Zcad::eOk) measure(position, street.object());
    }
    if (status == Zcad::eNotThatKindOfClass) {
        // Anything else: no search meets it.
        m_entries[position].known = true;
        m_entries[position].is = Is::kOther;
        return;
    }
    // One that cannot be read now: the search opens it itself.
    if (status != Zcad::eOk) m_entries[position].known = false;
    if (!m_entries[position].known) m_unknown.push_back(position);
}

namespace {

// The box of what a street's distance to the axis measures: the vertices
// and each corner arc by its whole circle, whose radius takes in the
// outermost width (an arc with a large radius reaches out past the
// vertices). A street with nothing to measure is met from nowhere; one
// whose arc cannot be fitted (0 from everywhere) has no box.
template <class Street>
bool streetBox(const Street& street, PlanBox& box) {
    ZcGePoint2d low, high;
    if (!street.axisPlanBox(low, high)) {
        // Nothing to measure (-1): never met by its distance, anywhere.
        if (!(street.distanceTo(ZcGePoint2d::kOrigin) < 0.0)) return false;
        box = PlanBox{};
        return true;
    }
    box = PlanBox{low.x, low.y, high.x, high.y};
    return true;
}

}  // namespace

template <class Street>
void StreetIndex::measure(int position, const Street* street) {
    Entry& entry = m_entries[position];
    entry.known = false;
    entry.is = std::is_same_v<Street, TqDbStreet3D> ? Is::k3D : Is::kPlan;
    PlanBox box;
    if (!streetBox(*street, box)) return;
    // A street that measures next to nothing from far outside its box
    // measures so from everywhere: its box says nothing.
    const ZcGePoint2d far(box.maxX + 1.0 + std::fabs(box.maxX) + (box.maxX - box.minX),
                          box.maxY + 1.0 + std::fabs(box.maxY) + (box.maxY - box.minY));
    int segment = 0;
    const double distance = street->distanceTo(far, segment);
    if (distance >= 0.0 && distance < 2.0 * ZcGeContext::gTol.equalPoint()) return;
    entry.box = box;
    entry.known = true;
}

void StreetIndex::rebuildGrid() {
    // Cells about the size of a typical street's box.
    double sum = 0.0;
    int known = 0;
    for (const Entry& entry : m_entries)
        if (placed(entry)) {
            sum += std::max(entry.box.maxX - entry.box.minX, entry.box.maxY - entry.box.minY);
            ++known;
        }
    m_grid = PlanGrid(known && sum > 0.0 ? sum / known : 1.0);
    m_inserted = 0;
    m_built = m_entries.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (placed(m_entries[i])) {
            m_grid.insert(static_cast<int>(i), m_entries[i].box);
            ++m_inserted;
        }
    std::vector<int> unknown;
    for (int position : m_unknown)
        if (!m_entries[position].known) unknown.push_back(position);
    std::sort(unknown.begin(), unknown.end());
    unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
    m_unknown.swap(unknown);
}

}  // namespace tqcvstreet

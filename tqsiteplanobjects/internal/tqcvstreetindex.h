#pragma once
// Where the streets of a document lie, to find the candidates of a junction
// without measuring the distance to every street of the drawing. Each
// street of the document's list, plan or 3D, has the box of what its
// distance to the axis measures (the vertices, and each corner arc by its
// whole circle: an arc widened by the outermost width reaches out past the
// vertices); a street whose box is not known, or whose distance cannot be
// trusted to follow its box (a corner arc that does not fit measures 0 from
// anywhere), is a candidate everywhere. A street closed after a change
// brings its box up to date; a street read from a filer, or erased, forgets
// its box. A search asks for the streets of its own kind, and passes over
// a listed object it cannot open as one of another kind. The candidates
// come back in the list's order, which is the order of the search.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tqcvplangrid.h"
#include "tqsiteplanobjects/tqcvstreetidlist.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbStreet;
class TqDbStreet3D;

namespace tqcvstreet {

using tqcv::PlanBox;
using tqcv::PlanGrid;

class StreetIndex {
public:
    // The streets a search meets.
    enum class Kind : std::uint8_t { kPlan, k3D };

    // Follows the list: a list that has not changed since it was last
    // followed is not looked at again; appended ids are taken in, any other
    // change builds the index anew.
    void follow(const TqCvStreetIdList& list);
    // The positions in the list of the streets of the kind that may pass
    // within `reach` of the point, in increasing order.
    std::vector<int> near(const ZcGePoint2d& point, double reach, Kind kind = Kind::kPlan) const;
    // The first place of the id in the list; -1 when it is not listed.
    int position(const ZcDbObjectId& id) const {
        const auto at = m_positions.find(id);
        return id.isNull() || at == m_positions.end() ? -1 : at->second;
    }
    // The street changed (null: it cannot be read now).
    void update(const ZcDbObjectId& id, const TqDbStreet* street);
    void update(const ZcDbObjectId& id, const TqDbStreet3D* street);

private:
    enum class Is : std::uint8_t { kPlan, k3D, kOther };
    struct Entry {
        bool known = false;
        Is is = Is::kPlan;  // when known
        PlanBox box;
    };
    // Whether the entry's box is in the grid.
    static bool placed(const Entry& entry) { return entry.known && entry.is != Is::kOther; }
    template <class Street>
    void change(const ZcDbObjectId& id, const Street* street);
    template <class Street>
    void measure(int position, const Street* street);
    void measure(int position);
    void rebuildGrid();

    std::vector<ZcDbObjectId> m_ids;
    // The list's count of changes, its size and its storage when it was
    // last followed.
    bool m_followed = false;
    std::uint64_t m_changes = 0;
    const ZcDbObjectId* m_storage = nullptr;
    std::unordered_map<ZcDbObjectId, int> m_positions;
    std::vector<Entry> m_entries;
    std::vector<int> m_unknown;  // positions that are candidates everywhere
    PlanGrid m_grid{1.0};
    // Boxes put into the grid since it was built, old places included: the
    // grid is built anew when they outnumber the streets.
    std::size_t m_inserted = 0;
    // The number of streets when the grid was last built.
    std::size_t m_built = 0;
};

}  // namespace tqcvstreet

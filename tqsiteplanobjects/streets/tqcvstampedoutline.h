#pragma once
// What a street's outline is made from (its vertices, widths and sections,
// joins, streets met, continued ends, junction radii, offset names and the
// junction results), held as any stamped value of the module is
// (TqCvStamped): read as it is, changed only through write(), which checks
// that the street is open for write and moves the count. What is worked
// out from the outline (the pieces its queries walk, the walk kept for
// appends) is kept while the count stays.
//
// Both streets keep here, beside the fields, what an append walks: the
// running points of every offset and side after all positions but the
// last, made at the count and tolerance they are kept with. A vertex
// appended to a street that has not changed since (the writes of the end
// aside, writeEnd) is checked from there (the corner it makes and the new
// end), not along the whole outline again. Nothing is kept while a record
// that is not the street's own is in the list: its changes do not reach
// the count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tqsiteplanobjects/tqcvstamped.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepoint3d.h"

template <class Fields>
class TqCvStampedOutline : public TqCvStamped<Fields> {
public:
    using TqCvStamped<Fields>::TqCvStamped;
    using TqCvStamped<Fields>::read;
    using TqCvStamped<Fields>::write;
    using TqCvStamped<Fields>::changes;

    // A write of what the walk kept for appends does not read: the end of
    // the outline (its join and end points, a vertex appended there or taken
    // back off) and the junction lists sized for a new vertex's offsets. A
    // walk kept for the outline as it was is kept for it as it is.
    Fields& writeEnd() {
        const bool kept = m_walk.valid && m_walk.changes == changes();
        Fields& fields = write();
        if (kept) m_walk.changes = changes();
        return fields;
    }

    // A record taken into the list as it comes: one that is not the
    // street's own keeps what is worked out from the outline from being
    // kept until it is.
    template <class Record>
    void takenIn(const Record& record) {
        if (record.ownerDbObject() != &this->owner()) m_unowned = true;
    }
    // One of the records was given another owner: a change of the list.
    void disowned() {
        m_unowned = true;
        write();
    }
    // Every record of the list is the street's own (read or copied whole).
    void ownedWhole() { m_unowned = false; }
    // Whether every record of the list has the street for its owner; the
    // list is looked at again only after one was not.
    bool recordsOwned() const {
        if (m_unowned) {
            const auto& vertices = read().vertices;
            m_unowned = std::any_of(vertices.begin(), vertices.end(), [this](const auto& vertex) {
                return vertex->ownerDbObject() != &this->owner();
            });
        }
        return !m_unowned;
    }

    // The record appended last goes back to its caller (an append the
    // outline check refused), at the end of the list only.
    void takeBackLast() {
        auto& vertices = writeEnd().vertices;
        vertices.back().release();
        vertices.pop_back();
    }

    // Whether the walk kept describes the outline as it is before an
    // append: made at the count for the vertices there are under the
    // tolerance in force, every record the street's own, and the first
    // position reading no other street (a joined start lands on the street
    // met, whose changes the count does not see).
    bool walkHolds(bool startReadsOthers) const {
        return recordsOwned() && m_walk.valid && m_walk.changes == changes() &&
               m_walk.count == read().vertices.size() && !startReadsOthers &&
               m_walk.equalPoint == ZcGeContext::gTol.equalPoint() &&
               m_walk.equalVector == ZcGeContext::gTol.equalVector();
    }

    // The outline check of the vertex appended last, for `offsets` offsets:
    // `calc(p, running, k, side)` walks position p of offset k on a side (1
    // when it can be made). With `held` (walkHolds before the append), the
    // positions before the one that was the end are as they were and their
    // running points come from the walk kept. On success the walk is kept up
    // to the new end and the end points of every offset come back.
    template <class Calc>
    bool checkAppend(bool held, int offsets, const Calc& calc, std::vector<ZcGePoint3d>& leftEnds,
                     std::vector<ZcGePoint3d>& rightEnds) {
        const int n = static_cast<int>(read().vertices.size());
        std::vector<ZcGePoint3d> left(std::max(offsets, 0)), right(std::max(offsets, 0));
        int from = 0;
        if (held && n >= 3 && m_walk.left.size() == left.size()) {
            left = m_walk.left;
            right = m_walk.right;
            from = n - 2;
        }
        auto walk = [&](int p) {
            for (int k = 1; k < offsets; ++k) {
                if (calc(p, left[k], k, 1) != 1) return false;
                if (calc(p, right[k], k, -1) != 1) return false;
            }
            return true;
        };
        for (int p = from; p <= n - 2; ++p)
            if (!walk(p)) return false;
        std::vector<ZcGePoint3d> heldLeft = left, heldRight = right;
        if (!walk(n - 1)) return false;
        m_walk.valid = true;
        m_walk.changes = changes();
        m_walk.count = static_cast<std::size_t>(n);
        m_walk.equalPoint = ZcGeContext::gTol.equalPoint();
        m_walk.equalVector = ZcGeContext::gTol.equalVector();
        m_walk.left = std::move(heldLeft);
        m_walk.right = std::move(heldRight);
        leftEnds = std::move(left);
        rightEnds = std::move(right);
        return true;
    }

private:
    // The walk kept; not filed, not copied.
    struct Walk {
        bool valid = false;
        std::size_t count = 0;
        std::uint64_t changes = 0;
        double equalPoint = 0.0, equalVector = 0.0;
        std::vector<ZcGePoint3d> left, right;
    };
    Walk m_walk;
    // A record that is not the street's own may be in the list (one taken
    // in without its owner set, or given to another owner since).
    mutable bool m_unowned = false;
};

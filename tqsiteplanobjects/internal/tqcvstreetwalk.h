#pragma once
// The outline walked before an append, kept for the next one. A street
// keeps the running points of every offset and side after all positions
// but the last, with its change stamp and the tolerance of the walk; a
// vertex appended to a street that has not changed since (the append
// itself aside) is checked from there (the corner it makes and the new
// end), not along the whole outline again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepoint3d.h"

namespace tqcvstreet {

// Whether the memo describes the street as it is before an append: made at
// the stamp `changes` for `count` vertices under the tolerance in force, and
// its first position does not read another street (a joined start lands on
// the street met, whose changes the stamp does not see).
template <class Memo>
bool memoHolds(const Memo& memo, std::uint64_t changes, std::size_t count, bool startReadsOthers) {
    return memo.valid && memo.changes == changes && memo.count == count && !startReadsOthers &&
           memo.equalPoint == ZcGeContext::gTol.equalPoint() &&
           memo.equalVector == ZcGeContext::gTol.equalVector();
}

// The outline check of a vertex appended as the last of `count`, for
// `offsets` offsets: `calc(p, running, k, side)` walks position p of offset
// k on a side (1 when it can be made). When `holds` (memoHolds before the
// append), the positions before the one that was the end are as they were
// and their running points come from the memo. On success the memo holds
// the walk up to the new end (its stamp is the caller's to set) and the end
// points of every offset come back.
template <class Memo, class Calc>
bool checkAppend(Memo& memo, bool holds, int count, int offsets, const Calc& calc,
                 std::vector<ZcGePoint3d>& leftEnds, std::vector<ZcGePoint3d>& rightEnds) {
    const int n = count;
    std::vector<ZcGePoint3d> left(std::max(offsets, 0)), right(std::max(offsets, 0));
    int from = 0;
    if (holds && n >= 3 && memo.left.size() == left.size()) {
        left = memo.left;
        right = memo.right;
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
    memo.valid = true;
    memo.count = static_cast<std::size_t>(n);
    memo.equalPoint = ZcGeContext::gTol.equalPoint();
    memo.equalVector = ZcGeContext::gTol.equalVector();
    memo.left = std::move(heldLeft);
    memo.right = std::move(heldRight);
    leftEnds = std::move(left);
    rightEnds = std::move(right);
    return true;
}

}  // namespace tqcvstreet

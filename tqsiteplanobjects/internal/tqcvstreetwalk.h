#pragma once
// The print of what the outline walked before an append rests on: the last
// vertices, by identity and content, the start's flags and the number of
// offsets. A street keeps the running points of every offset and side after
// all positions but the last with the print; a vertex appended to the
// street the print still matches is checked from there (the corner it makes
// and the new end), not along the whole outline again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "zrx/ge/zcgepoint3d.h"

namespace tqcvstreet {

// The print of the last three vertices of `vertices` (up to `count`) for
// `offsets` offsets; `slopes` adds each band's cross slope (3D streets).
template <class Vertices>
std::vector<double> walkPrint(const Vertices& vertices, std::size_t count, int offsets, bool slopes,
                              std::initializer_list<double> flags) {
    std::vector<double> print(flags);
    print.push_back(static_cast<double>(count));
    print.push_back(static_cast<double>(offsets));
    for (std::size_t i = count >= 3 ? count - 3 : 0; i < count; ++i) {
        const TqRsStreetVertex* v = vertices[i].get();
        print.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(v)));
        const ZcGePoint3d p = v->getVertex();
        print.insert(print.end(),
                     {p.x, p.y, p.z, v->getRadius(), static_cast<double>(v->getJoinType()),
                      static_cast<double>(v->WidthNum())});
        for (int k = 0; k < offsets; ++k)
            for (const int side : {1, -1}) {
                print.push_back(v->getWidth(k, side));
                if (slopes) print.push_back(v->getSlope(k, side));
            }
    }
    return print;
}

// Equal prints: every value the same, bit for bit (a value that is no
// number matches itself).
inline bool samePrint(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) && !(a[i] != a[i] && b[i] != b[i])) return false;
    return true;
}

// The outline check of a vertex appended as the last of `count`, for
// `offsets` offsets: `calc(p, running, k, side)` walks position p of offset
// k on a side (1 when it can be made). The positions before the one that
// was the end are as they were: their running points come from the memo
// while its print (`print(count)`) still holds. On success the memo holds
// the walk up to the new end and the end points of every offset come back.
template <class Memo, class Calc, class Print>
bool checkAppend(Memo& memo, int count, int offsets, const Calc& calc, const Print& print,
                 std::vector<ZcGePoint3d>& leftEnds, std::vector<ZcGePoint3d>& rightEnds) {
    const int n = count;
    std::vector<ZcGePoint3d> left(std::max(offsets, 0)), right(std::max(offsets, 0));
    int from = 0;
    if (memo.valid && n >= 3 && memo.count == static_cast<std::size_t>(n - 1) &&
        memo.left.size() == left.size() && samePrint(memo.print, print(n - 1))) {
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
    memo.print = print(n);
    memo.left = std::move(heldLeft);
    memo.right = std::move(heldRight);
    leftEnds = std::move(left);
    rightEnds = std::move(right);
    return true;
}

}  // namespace tqcvstreet

#pragma once
// The print of what the outline walked before an append rests on: the last
// vertices, by identity and content, the start's flags and the number of
// offsets. A street keeps the running points of every offset and side after
// all positions but the last with the print; a vertex appended to the
// street the print still matches is checked from there (the corner it makes
// and the new end), not along the whole outline again.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

}  // namespace tqcvstreet

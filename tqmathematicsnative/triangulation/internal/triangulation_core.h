#pragma once
// What the parts of the triangulation (triangulation*.cpp) share: the
// limit on walks and flips, and the two tests of the insertion loop.
#include <cmath>

#include "tqmathematicsnative/predicates.h"

namespace tqn::cdt {

// Number of edge flips or walk steps after which a constraint insertion is
// declared stuck; exact predicates make this unreachable for valid input.
inline constexpr long kStepLimit = 200000000;

// The signs of the two tests where the insertion loop asks them, inline:
// the plain determinant where its error bound (the exact tests' own first
// stage) already decides, which is nearly always, else the exact test.
inline int orientationSign(const double* a, const double* b, const double* c) {
    constexpr double kBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
    const double l = (a[0] - c[0]) * (b[1] - c[1]), r = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = l - r, bound = kBound * (std::fabs(l) + std::fabs(r));
    if (det > bound) return 1;
    if (-det > bound) return -1;
    const double o = orient2d(a, b, c);
    return (o > 0) - (o < 0);
}

inline bool insideCircle(const double* a, const double* b, const double* c, const double* d) {
    constexpr double kBound = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;
    const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy,
                 clift = cdx * cdx + cdy * cdy;
    const double det =
        alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = kBound * permanent;
    if (det > bound) return true;
    if (-det > bound) return false;
    return incircle(a, b, c, d) > 0;
}

}  // namespace tqn::cdt

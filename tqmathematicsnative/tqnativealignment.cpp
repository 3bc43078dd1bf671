// Alignment fragments from surveyed points.
#include "tqmathematicsnative/tqnativealignment.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Three points closer to a line than this fraction of their span are collinear.
constexpr double kCollinearRelative = 1e-12;
// A deflection within this of a half turn doubles back: no corner arc.
constexpr double kReversalAngle = 1e-12;

struct V {
    double x = 0, y = 0;
};
V sub(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
double cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
double dist(V a, V b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The caught failure is returned as the body's own result type, so a bad_alloc from a vector
// inside a routine comes back to the C caller as a plain code or value. Since the wrapper is
// noexcept, work done outside the body has no such protection.
template <class Body>
auto guarded(Body&& body, decltype(body()) failure) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Circle through three points; false when collinear.
bool circle3(V a, V b, V c, V& centre, double& r) {
    // Working with differences from a keeps the squares small for points with large coordinates; a
    // is added back only when the centre is formed. For a (0,0), b (1,1), c (2,0): ab2 is 2, ac2
    // is 4, d is -4, so the centre is (1,0) and r is 1.
    const V ab = sub(b, a), ac = sub(c, a);
    const double d = 2 * cross(ab, ac);
    const double span = std::max(dist(a, b), std::max(dist(a, c), dist(b, c)));
    // d has the unit of an area, so it is compared with the squared span, which makes the test
    // independent of the drawing's scale. Three coincident points give 0 <= 0 and also count as
    // collinear, so the division by d below never sees zero.
    if (std::fabs(d) <= kCollinearRelative * span * span) return false;
    const double ab2 = ab.x * ab.x + ab.y * ab.y, ac2 = ac.x * ac.x + ac.y * ac.y;
    centre = {a.x + (ac.y * ab2 - ab.y * ac2) / d, a.y + (ab.x * ac2 - ac.x * ab2) / d};
    r = dist(centre, a);
    return true;
}

// Length along the arc through three points (the chords' sum when collinear).
double arcLength3(V a, V b, V c) {
    V o;
    double r = 0;
    if (!circle3(a, b, c, o, r)) return dist(a, b) + dist(b, c);
    auto ang = [&](V p) { return std::atan2(p.y - o.y, p.x - o.x); };
    // The turn at b tells which of the two arcs between a and c is meant, the one that passes
    // through b.
    const double turn = cross(sub(b, a), sub(c, b)) > 0 ? 1.0 : -1.0;  // +1 counter-clockwise
    // Two atan2 values can differ by nearly a full turn either way, so the directed difference is
    // brought into [0, 2 pi) below. For (0,0), (1,1), (2,0) the turn is clockwise, the angles are
    // pi and 0, and the sweep becomes pi, not -pi.
    double sweep = (ang(c) - ang(a)) * turn;
    while (sweep < 0) sweep += 2 * kPi;
    while (sweep >= 2 * kPi) sweep -= 2 * kPi;
    return r * sweep;
}

// View of the caller's flat point buffer; it holds the pointer without owning or copying the data.
// With stride 3 and columns 1 and 2, point 4 starts at offset 9 and is read from p[9] and p[10].
struct Layout {
    const double* p;
    int stride, xc, yc, n;
    V at(int oneBased) const {
        const double* row = p + static_cast<long>(oneBased - 1) * stride;
        return {row[xc - 1], row[yc - 1]};
    }
};

// Must hold before a Layout is used: columns count from 1, and one beyond the stride would read
// into the next point's row.
bool layoutOk(int stride, int xc, int yc) {
    return stride >= 1 && xc >= 1 && yc >= 1 && xc <= stride && yc <= stride;
}

void writeFragment(double* rec, V a, V b, V c) {
    rec[0] = a.x;
    rec[1] = a.y;
    rec[2] = b.x;
    rec[3] = b.y;
    rec[4] = c.x;
    rec[5] = c.y;
}

}  // namespace

extern "C" {

double TQ_SS_PRFC(double* records, int* kinds, int* n, double* startChainage) {
    return guarded(
        [&]() -> double {
            if (*n < 0) return -1.0;
            double total = *startChainage;
            for (int i = 0; i < *n; ++i) {
                const double* r = records + 6 * i;
                const V a{r[0], r[1]}, b{r[2], r[3]}, c{r[4], r[5]};
                // A straight ignores its middle point, while any other kind, spiral pieces
                // included, is measured along the circle through its three points. With n of 0 the
                // start chainage comes back unchanged.
                total += kinds[i] == 0 ? dist(a, c) : arcLength3(a, b, c);
            }
            return total;
        },
        -1.0);
}

int TQ_NJ_SORT(double* records, int* ids, int* count, double* refx, double* refy, double* gap,
               double* duplicate, int* list, int* listCount, int* capacity) {
    return guarded(
        [&]() -> int {
            const int n = *count;
            if (n < 0 || n > *capacity) return TQ_ALIGNMENT_BAD_INPUT;
            // Coordinates and ids are copied first because the results are written in route order
            // over the same arrays that supply the input.
            std::vector<V> pts(n);
            std::vector<int> pid(ids, ids + n);
            for (int i = 0; i < n; ++i) pts[i] = {records[4 * i], records[4 * i + 1]};
            std::vector<int> order;
            std::vector<char> taken(n, 0);
            V cur{*refx, *refy};
            for (int step = 0; step < n; ++step) {
                // Each step takes one untaken point, so best is always set: the first untaken one
                // is accepted whatever its distance. The strict comparison lets the lower index
                // win a tie. The search is quadratic in the number of points.
                int best = -1;
                double bd = 0;
                for (int i = 0; i < n; ++i)
                    if (!taken[i] && (best < 0 || dist(cur, pts[i]) < bd)) {
                        best = i;
                        bd = dist(cur, pts[i]);
                    }
                taken[best] = 1;
                bool dup = false;
                // The point is compared with every point kept so far, not just the previous one,
                // so a route that returns to an earlier spot loses the repeated point. A value of
                // 0 or less turns the test off.
                if (*duplicate > 0)
                    for (int j : order)
                        if (dist(pts[j], pts[best]) <= *duplicate) dup = true;
                if (!dup) order.push_back(best);
                // The walk moves on from a dropped duplicate too, so the next nearest point is
                // measured from there and not from the last point kept.
                cur = pts[best];
            }
            const int m = static_cast<int>(order.size());
            int lc = 0;
            for (int k = 0; k < m; ++k) {
                const V p = pts[order[k]];
                // The last point is its own successor, which gives it a zero-length leg. With kept
                // points (1,0) and (5,0) the records become 1,0,5,0 and 5,0,5,0, and a gap of 3
                // lists the first id because the jump is 4.
                const V q = k + 1 < m ? pts[order[k + 1]] : p;
                records[4 * k] = p.x;
                records[4 * k + 1] = p.y;
                records[4 * k + 2] = q.x;
                records[4 * k + 3] = q.y;
                ids[k] = pid[order[k]];
                if (*gap > 0 && k + 1 < m && dist(p, q) > *gap && lc < *capacity)
                    list[lc++] = ids[k];
            }
            // Slots freed by dropped duplicates are zeroed so that no stale input remains behind
            // the shortened count.
            for (int k = m; k < n; ++k) {
                for (int j = 0; j < 4; ++j) records[4 * k + j] = 0;
                ids[k] = 0;
            }
            *count = m;
            *listCount = lc;
            return TQ_ALIGNMENT_OK;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

int TQ_NJ_ANCR(double* records, int* ids, int* count, double* angle, int* list, int* listCount,
               int* capacity) {
    return guarded(
        [&]() -> int {
            const int n = *count;
            if (n < 0 || n > *capacity || !std::isfinite(*angle)) return TQ_ALIGNMENT_BAD_INPUT;
            const double limit = *angle * kPi / 180.0;
            int lc = 0;
            // The records must already be in route order, as TQ_NJ_SORT leaves them. Only the
            // first two doubles of each are read, and the two end points are skipped because they
            // have no direction on one side.
            for (int k = 1; k + 1 < n; ++k) {
                const V a{records[4 * (k - 1)], records[4 * (k - 1) + 1]};
                const V b{records[4 * k], records[4 * k + 1]};
                const V c{records[4 * (k + 1)], records[4 * (k + 1) + 1]};
                const V u = sub(b, a), w = sub(c, b);
                // A leg of zero length has no direction, so no turn can be measured at this point.
                if (dist(a, b) == 0 || dist(b, c) == 0) continue;
                // Signed deflection between the legs, within half a turn; the test below ignores
                // the side. Legs (1,0) and (1,1) give atan2(1, 1), which is 45 degrees.
                const double turn = std::atan2(cross(u, w), u.x * w.x + u.y * w.y);
                if (std::fabs(turn) > limit && lc < *capacity) list[lc++] = ids[k];
            }
            *listCount = lc;
            return TQ_ALIGNMENT_OK;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

int TQ_NJ_CLO(double* points, int* stride, int* xcol, int* ycol, int* n, int* pairs, int* k,
              int* /*workPairs*/, int* /*workCapacity*/, double* /*workDoubles*/, int* /*workInts*/,
              int* /*workPairs2*/, int* /*workCapacity2*/, double* tolerance, double* fragments,
              int* fragmentCount, int* capacity) {
    return guarded(
        [&]() -> int {
            if (!layoutOk(*stride, *xcol, *ycol) || *n < 2 || *k < 0 ||
                !(std::isfinite(*tolerance) && *tolerance >= 0))
                return TQ_ALIGNMENT_BAD_INPUT;
            const Layout L{points, *stride, *xcol, *ycol, *n};
            int out = 0;
            for (int i = 0; i < *k; ++i) {
                const int f = pairs[2 * i], l = pairs[2 * i + 1];
                // A run needs at least one point between its ends to define an arc. This also
                // passes over the (0, 0) pair that ends a list.
                if (f < 1 || l > *n || l - f < 2) continue;
                // The middle is taken by point number, not by distance: a run from 3 to 8 uses
                // point 5.
                const V a = L.at(f), m = L.at((f + l) / 2), b = L.at(l);
                V o;
                double r = 0;
                double dev = 0;
                const bool arc = circle3(a, m, b, o, r);
                for (int j = f; j <= l; ++j) {
                    const V p = L.at(j);
                    // For an arc the deviation is the radial distance from the circle; for a
                    // straight it is the distance from the line through the run's ends, the cross
                    // product divided by the chord.
                    dev = std::max(dev, arc ? std::fabs(dist(p, o) - r)
                                            : std::fabs(cross(sub(b, a), sub(p, a))) / dist(a, b));
                }
                if (dev > *tolerance) continue;
                // Accepted runs are packed without gaps, so a record's position can differ from
                // that of its pair. On this return the fragment count is not written.
                if (out >= *capacity) return TQ_ALIGNMENT_CAPACITY;
                writeFragment(fragments + 6 * out, a, m, b);
                ++out;
            }
            *fragmentCount = out;
            return TQ_ALIGNMENT_OK;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

int TQ_NJ_BI(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
             double* r1, double* r2, double* keep1, double* keep2, double* sx, double* sy,
             double* ex, double* ey, double* bulge, double* tangentLength, double* arcLength,
             double* minDeflection) {
    return guarded(
        [&]() -> int {
            const V a{*p1x, *p1y}, v{*p2x, *p2y}, c{*p3x, *p3y};
            const double la = dist(a, v), lc = dist(v, c);
            // Written as negated comparisons so that NaN lengths or radii are rejected along with
            // zero and negative ones.
            if (!(la > 0) || !(lc > 0) || !(std::isfinite(*r1) && *r1 > 0))
                return TQ_ALIGNMENT_BAD_INPUT;
            const V d1{(v.x - a.x) / la, (v.y - a.y) / la}, d2{(c.x - v.x) / lc, (c.y - v.y) / lc};
            // Signed deflection from the first tangent to the second, positive counter-clockwise.
            // Its sign survives only in the bulge; the tangent and arc lengths use its magnitude.
            const double phi = std::atan2(cross(d1, d2), d1.x * d2.x + d1.y * d2.y);
            if (std::fabs(phi) < std::max(*minDeflection, 0.0) ||
                std::fabs(phi) >= kPi - kReversalAngle)
                return 1;
            // For a (0,0), vertex (10,0), c (10,10) and radius 4, phi is pi / 2 and t is 4. The
            // arc then runs from (6,0) to (10,4) with bulge tan(pi / 8), about 0.414, and length
            // about 6.283.
            const double t = *r1 * std::tan(std::fabs(phi) / 2);
            // The comparisons with la and lc still keep the tangent points on their legs when
            // keep1 or keep2 is negative.
            if (la - t < *keep1 || lc - t < *keep2 || t > la || t > lc) return 1;
            *sx = v.x - t * d1.x;
            *sy = v.y - t * d1.y;
            *ex = v.x + t * d2.x;
            *ey = v.y + t * d2.y;
            *bulge = std::tan(phi / 4);
            *tangentLength = t;
            *arcLength = *r1 * std::fabs(phi);
            // The design minimum affects only the code; the geometry above is written for r1 in
            // both cases.
            return *r1 < *r2 ? 3 : 0;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

int TQ_NJ_LTS(double* points, int* stride, int* xcol, int* ycol, int* pairsB, int* nB, int* pairsC,
              double* fragmentsD, int* nD, int* pairsE, double* fragmentsF, int* nF, int* triples,
              double* fragments, int* count, int* capacity, double* minLength) {
    return guarded(
        [&]() -> int {
            if (!layoutOk(*stride, *xcol, *ycol) || *nB < 0 || *nD < 0 || *nF < 0)
                return TQ_ALIGNMENT_BAD_INPUT;
            struct Item {
                int first, last, kind;
                double rec[6];
            };
            std::vector<Item> items;
            // The point count is given as 0 because at() does not use it.
            const Layout L{points, *stride, *xcol, *ycol, 0};
            for (int i = 0; i < *nB; ++i) {
                const int f = pairsB[2 * i], l = pairsB[2 * i + 1];
                if (f < 1 || l <= f) continue;
                const V a = L.at(f), b = L.at(l);
                Item it{f, l, 0, {}};
                // A straight has no surveyed middle, so the midpoint of its chord fills that place
                // in the record.
                writeFragment(it.rec, a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b);
                items.push_back(it);
            }
            auto addFragments = [&](const int* pairs, const double* recs, int n, int kind) {
                for (int i = 0; i < n; ++i) {
                    Item it{pairs[2 * i], pairs[2 * i + 1], kind, {}};
                    std::copy(recs + 6 * i, recs + 6 * i + 6, it.rec);
                    items.push_back(it);
                }
            };
            addFragments(pairsC, fragmentsD, *nD, 1);
            addFragments(pairsE, fragmentsF, *nF, 2);
            // Stability settles equal first points by insertion order: straights, then arcs, then
            // spirals.
            std::stable_sort(items.begin(), items.end(),
                             [](const Item& x, const Item& y) { return x.first < y.first; });
            int out = 0;
            for (const Item& it : items) {
                // The chord between the fragment's ends is compared, so a strongly curved arc can
                // be dropped although its own length exceeds the minimum.
                if (dist({it.rec[0], it.rec[1]}, {it.rec[4], it.rec[5]}) < *minLength) continue;
                if (out >= *capacity) return TQ_ALIGNMENT_CAPACITY;
                triples[3 * out] = it.first;
                triples[3 * out + 1] = it.last;
                triples[3 * out + 2] = it.kind;
                std::copy(it.rec, it.rec + 6, fragments + 6 * out);
                ++out;
            }
            *count = out;
            return TQ_ALIGNMENT_OK;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

int TQ_NJ_CL1(double* points, int* stride, int* xcol, int* ycol, int* triples, double* fragments,
              int* m, double* tolerance) {
    return guarded(
        [&]() -> int {
            if (!layoutOk(*stride, *xcol, *ycol) || *m < 0 || !(*tolerance >= 0))
                return TQ_ALIGNMENT_BAD_INPUT;
            const Layout L{points, *stride, *xcol, *ycol, 0};
            const int n = *m;
            std::vector<int> order(n);
            std::iota(order.begin(), order.end(), 0);
            // Indices are sorted instead of the data, which keeps each triple paired with its
            // fragment record.
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return triples[3 * a] < triples[3 * b]; });
            // Survivors are gathered aside because they are visited in sorted order; writing them
            // straight back could overwrite an entry not yet read. They never outnumber the input,
            // so the final copy fits.
            std::vector<int> t;
            std::vector<double> f;
            int lastEnd = 0;
            for (int i : order) {
                const int first = triples[3 * i], last = triples[3 * i + 1];
                if (first < 1 || last < first) continue;
                if (last <= lastEnd) continue;  // inside the previous fragment's range
                const double* r = fragments + 6 * i;
                if (dist({r[0], r[1]}, L.at(first)) > *tolerance ||
                    dist({r[4], r[5]}, L.at(last)) > *tolerance)
                    continue;
                t.insert(t.end(), triples + 3 * i, triples + 3 * i + 3);
                f.insert(f.end(), r, r + 6);
                // Only a kept fragment moves the limit, so a rejected one hides nothing after it.
                // If all ends fit, ranges 1-5, 3-4 and 4-9 leave 1-5 and 4-9: the second ends
                // before 5, while a partial overlap is allowed.
                lastEnd = last;
            }
            std::copy(t.begin(), t.end(), triples);
            std::copy(f.begin(), f.end(), fragments);
            *m = static_cast<int>(t.size() / 3);
            return TQ_ALIGNMENT_OK;
        },
        static_cast<int>(TQ_ALIGNMENT_INTERNAL));
}

}  // extern "C"

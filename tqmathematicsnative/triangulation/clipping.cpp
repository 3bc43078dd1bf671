// Clipping and point location: noding a polyline at its self-crossings,
// contour preparation, clipping a polyline by a contour (inside and outside
// runs), the common area of two contours, point in contour, segment and box.
#include "internal/clipping.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "tqmathematicsnative/predicates.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace tqn {

// Projects p onto the line through a and b. The distance is measured to the clamped foot, but t is
// handed back unclamped, so callers can tell a foot inside the segment from one beyond an end. For
// p=(3,1), a=(0,0), b=(2,0), t is 6/4 = 1.5 and the distance runs to b, hypot(1,1). A zero-length
// segment gives t = 0 and the distance to a.
double distanceToSegment(P2 p, P2 a, P2 b, double& t) {
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    t = l > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l : 0.0;
    double tc = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + tc * dx), p.y - (a.y + tc * dy));
}

namespace {
// The ring's corners as `at(i)` gives them, 0 <= i < n.
template <class At>
int locateInCorners(std::size_t n, At at, P2 p, double tol) {
    // Results are 0 for outside, 1 for inside and 2 for within tol of the boundary. Fewer than two
    // corners count as outside, even when p lies on the single corner.
    if (n < 2) return 0;
    int winding = 0;
    double pp[2] = {p.x, p.y};
    for (size_t i = 0; i < n; ++i) {
        P2 a = at(i), b = at((i + 1) % n);
        double t;
        // The boundary test outranks the winding count: one edge within tol settles the answer,
        // whatever was counted before it.
        if (distanceToSegment(p, a, b, t) <= tol) return 2;
        double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
        // Half-open rule: an edge owns its lower end but not its upper one. When p is level with a
        // corner joining two rising edges, the first is skipped and the second counted, so the
        // corner adds one crossing instead of two. Horizontal edges add nothing.
        if (a.y <= p.y) {
            if (b.y > p.y && orient2d(pa, pb, pp) > 0) ++winding;
        } else if (b.y <= p.y && orient2d(pa, pb, pp) < 0) {
            --winding;
        }
    }
    // Testing for non-zero makes the answer independent of the ring's direction, and an area the
    // ring winds round twice still counts as inside.
    return winding != 0 ? 1 : 0;
}
}  // namespace

int locateInRing(const std::vector<P2>& ring, P2 p, double tol) {
    return locateInCorners(
        ring.size(), [&ring](std::size_t i) { return ring[i]; }, p, tol);
}

// Same test on packed coordinates: n counts corners, so xy must hold 2 * n doubles in x, y order.
int locateInRing(const double* xy, std::size_t n, P2 p, double tol) {
    return locateInCorners(
        n,
        [xy](std::size_t i) {
            return P2{xy[2 * i], xy[2 * i + 1]};
        },
        p, tol);
}

// Shoelace sum, positive for a counterclockwise ring and negative for a clockwise one; the contour
// routines below use the sign to orient rings. The unit square (0,0), (1,0), (1,1), (0,1) sums 0 +
// 1 + 1 + 0 and gives 1. The closing edge comes from the wrapped index, so the first corner need
// not be repeated.
double ringArea(const std::vector<P2>& ring) {
    double a = 0;
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const P2& p = ring[i];
        const P2& q = ring[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace tqn

namespace {

using tqn::P2;

// Parameters closer than this to a segment's end are taken as the end.
constexpr double kParamEnd = 1e-12;
// Points closer than this share of the ring's extent lie on it when a ring
// is split by a contour.
constexpr double kSplitRelative = 1e-10;
// The least offset of a side test point, as a share of the segment's length.
constexpr double kSideProbeShare = 1e-6;

// A flat point buffer that routines may append to.
struct Points {
    // Borrowed from the caller and not resized here.
    double* buf;
    // Column numbers are 1-based, hence the - 1 in the accessors; a zc of 0 or less means the
    // points carry no z.
    int stride, xc, yc, zc;
    // Points at the caller's own counter, so an append is visible to the caller at once.
    int* count;
    // Capacity in points, not in doubles.
    int cap;
    // With stride 3, xc 1 and yc 2, point 4 is read from buf[12] and buf[13]. There is no range
    // check, so numbers from a caller's list must pass valid() first.
    P2 at(int i) const {
        return {buf[size_t(i) * stride + xc - 1], buf[size_t(i) * stride + yc - 1]};
    }
    double z(int i) const { return zc > 0 ? buf[size_t(i) * stride + zc - 1] : 0.0; }
    bool valid(int i) const { return i >= 0 && i < *count; }
    // 0-based number of the new point, -1 when the buffer is full.
    int append(double x, double y, double z) {
        // Checked before anything is written, so a full buffer and its count stay as they were.
        if (*count >= cap) return -1;
        double* p = buf + size_t(*count) * stride;
        // The whole row is cleared before the coordinates go in, so a slot doesn't keep leftovers
        // from earlier use.
        for (int k = 0; k < stride; ++k) p[k] = 0;
        tqn::storePoint(buf, stride, xc, yc, zc, *count, x, y, z);
        return (*count)++;
    }
};

// Pieces of a point-number list (0-based numbers), split at separators.
std::vector<std::vector<int>> piecesOf(const int* list, int n, const Points& pts, bool& ok) {
    // Starts with one open piece, and a separator opens another only if the current one has
    // points. Leading, trailing and doubled separators therefore leave no empty pieces: 5 6 0 0 7
    // becomes {4, 5} and {6}.
    std::vector<std::vector<int>> out(1);
    ok = true;
    for (int i = 0; i < n; ++i) {
        if (list[i] < 1) {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        // A bad number is still stored, so the pieces may be used to read points only after ok has
        // been checked.
        if (!pts.valid(list[i] - 1)) ok = false;
        out.back().push_back(list[i] - 1);
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// The contour as a ring of distinct consecutive numbers, closing entry dropped.
std::vector<int> ringOf(const int* list, int n, const Points& pts, bool& ok) {
    std::vector<int> r;
    ok = true;
    for (int i = 0; i < n; ++i) {
        if (list[i] < 1) break;  // the contour is the first piece
        int v = list[i] - 1;
        // Leaves at once, because the comparison below reads the point's coordinates.
        if (!pts.valid(v)) {
            ok = false;
            return r;
        }
        if (!r.empty()) {
            P2 a = pts.at(r.back()), b = pts.at(v);
            // Two numbers with exactly equal coordinates count as the same corner; the first one
            // met is kept.
            if (r.back() == v || (a.x == b.x && a.y == b.y)) continue;
        }
        r.push_back(v);
    }
    // A loop, since several entries at the end may repeat the first corner. The list 1 2 3 1
    // yields 0, 1, 2. At least one corner is left when the ring had any.
    while (r.size() > 1) {
        P2 a = pts.at(r.front()), b = pts.at(r.back());
        if (r.front() == r.back() || (a.x == b.x && a.y == b.y))
            r.pop_back();
        else
            break;
    }
    return r;
}

std::vector<P2> coordsOf(const std::vector<int>& ring, const Points& pts) {
    std::vector<P2> c;
    c.reserve(ring.size());
    for (int v : ring) c.push_back(pts.at(v));
    return c;
}

// Positive when c lies to the left of the direction from a to b, negative to the right, zero when
// the three are collinear.
double cross(P2 a, P2 b, P2 c) {
    double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
    return tqn::orient2d(pa, pb, pc);
}

// True when the segments p-q and c-d cross at one point inside both (decided
// by the exact predicate); t and u are its parameters along each.
bool properCrossing(P2 p, P2 q, P2 c, P2 d, double& t, double& u) {
    // All four signs must be strict. A zero means that an end lies on the other segment's line,
    // and such touching or collinear cases are left to the callers' tolerance tests.
    double o1 = cross(p, q, c), o2 = cross(p, q, d), o3 = cross(c, d, p), o4 = cross(c, d, q);
    bool proper =
        ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
    if (!proper) return false;
    double dx = q.x - p.x, dy = q.y - p.y, ex = d.x - c.x, ey = d.y - c.y;
    // Solves p + t * (q - p) = c + u * (d - c) by cross products. For p=(0,0), q=(4,0), c=(1,-1),
    // d=(1,1), den is 8, t = 2/8 = 0.25 and u = 4/8 = 0.5. When the result is false, t and u are
    // not written.
    double den = dx * ey - dy * ex;
    t = ((c.x - p.x) * ey - (c.y - p.y) * ex) / den;
    u = ((c.x - p.x) * dy - (c.y - p.y) * dx) / den;
    return true;
}

// Parameters along p-q where the segment a-b meets it (crossing, touching or
// overlapping), ends of p-q excluded.
void meetParams(P2 p, P2 q, P2 a, P2 b, double tol, std::vector<double>& ts) {
    double o1 = cross(p, q, a), o2 = cross(p, q, b), o3 = cross(a, b, p), o4 = cross(a, b, q);
    double dx = q.x - p.x, dy = q.y - p.y;
    double len2 = dx * dx + dy * dy;
    // A segment of no length has no parameter to split at.
    if (len2 == 0) return;
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) {
        double ex = b.x - a.x, ey = b.y - a.y;
        double den = dx * ey - dy * ex;
        double t = ((a.x - p.x) * ey - (a.y - p.y) * ex) / den;
        ts.push_back(t);
        return;
    }
    // Touching within the tolerance: an end of a-b on p-q.
    for (P2 c : {a, b}) {
        double t;
        // When a-b overlaps p-q, both its ends can land here, which marks where the shared stretch
        // starts and stops. The t is unclamped and may fall at or beyond an end of p-q; sortParams
        // drops those.
        if (tqn::distanceToSegment(c, p, q, t) <= tol) ts.push_back(t);
    }
    // An end of p-q on a-b yields no inner parameter; nothing more to add.
}

// Leaves the parameters ascending, strictly inside the segment and free of repeats. Repeats are
// normal: a contour corner lying on the segment is reported by both edges that meet there. Sorting
// must come before unique, which compares neighbours and relies on b - a not being negative.
void sortParams(std::vector<double>& ts) {
    std::vector<double> kept;
    for (double t : ts)
        if (t > kParamEnd && t < 1 - kParamEnd) kept.push_back(t);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](double a, double b) { return b - a <= kParamEnd; }),
               kept.end());
    ts = kept;
}

// Runs hold 0-based point numbers, at least two per run; writeRuns turns them into 1-based lists.
struct Runs {
    std::vector<std::vector<int>> inside, outside;
};

// Splits each piece of a polyline at the contour into runs inside (on the
// contour counts as inside) and outside; new points get the polyline's z.
int splitByContour(Points& pts, const std::vector<P2>& ring,
                   const std::vector<std::vector<int>>& pieces, double tol, Runs& runs) {
    // Bounding box of the contour, used to skip segments that cannot meet it.
    double minx = HUGE_VAL, maxx = -HUGE_VAL, miny = HUGE_VAL, maxy = -HUGE_VAL;
    for (P2 c : ring) {
        minx = std::min(minx, c.x), maxx = std::max(maxx, c.x);
        miny = std::min(miny, c.y), maxy = std::max(maxy, c.y);
    }
    for (const auto& piece : pieces) {
        std::vector<int> run;
        // Class of the open run: -1 for none yet, 0 for outside, 1 for inside. It starts afresh
        // for each piece, so a run does not reach across a separator.
        int runClass = -1;
        auto close = [&]() {
            // Fewer than two points make no line, so such a run is dropped; this also covers the
            // first call, when nothing has been collected.
            if (run.size() >= 2) (runClass ? runs.inside : runs.outside).push_back(run);
            run.clear();
        };
        if (piece.size() == 1) continue;
        for (size_t i = 0; i + 1 < piece.size(); ++i) {
            int a = piece[i], b = piece[i + 1];
            P2 p = pts.at(a), q = pts.at(b);
            std::vector<double> ts;
            // The box is widened by tol so that a segment running just beside the contour is still
            // examined. A segment clear of it is neither intersected nor located and counts as
            // outside.
            bool nearBox = std::max(p.x, q.x) >= minx - tol && std::min(p.x, q.x) <= maxx + tol &&
                           std::max(p.y, q.y) >= miny - tol && std::min(p.y, q.y) <= maxy + tol;
            if (nearBox)
                for (size_t k = 0; k < ring.size(); ++k)
                    meetParams(p, q, ring[k], ring[(k + 1) % ring.size()], tol, ts);
            sortParams(ts);
            std::vector<int> nums{a};
            std::vector<double> params{0.0};
            for (double t : ts) {
                // The new point is interpolated along the polyline, z included: with z 10 at a, 20
                // at b and t = 0.25 it gets 12.5.
                int v = pts.append(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y),
                                   pts.z(a) + t * (pts.z(b) - pts.z(a)));
                if (v < 0) return TQ_NATIVE_NO_ROOM;
                nums.push_back(v);
                params.push_back(t);
            }
            nums.push_back(b);
            params.push_back(1.0);
            for (size_t k = 0; k + 1 < nums.size(); ++k) {
                // Between neighbouring parameters the segment does not cross the contour, so the
                // midpoint speaks for the whole stretch. Parameters 0, 0.25 and 1 are tested at
                // 0.125 and 0.625. The split points themselves would be useless as tests, since
                // they lie on the contour.
                double tm = 0.5 * (params[k] + params[k + 1]);
                P2 mid{p.x + tm * (q.x - p.x), p.y + tm * (q.y - p.y)};
                int cls = nearBox ? (tqn::locateInRing(ring, mid, tol) != 0) : 0;
                // On a change of class, the split point ends the old run and starts the new one,
                // so both carry its number. If segment 1-2 enters the contour at new point 3, the
                // outside run is 1 3 and the inside run 3 2.
                if (cls != runClass) {
                    close();
                    runClass = cls;
                    run.push_back(nums[k]);
                } else if (run.empty()) {
                    run.push_back(nums[k]);
                }
                run.push_back(nums[k + 1]);
            }
        }
        // Flushes the last run, which no change of class has closed.
        close();
    }
    return 0;
}

// Writes runs as a list separated by 0; false when it does not fit.
bool writeRuns(const std::vector<std::vector<int>>& runs, int* list, int* count, int cap) {
    // The length is worked out first: runs of 3 and 2 points need 3 + 1 + 2 = 6 entries. When they
    // don't fit, neither the list nor its count has been touched. No runs at all give a count of
    // 0.
    int n = 0;
    for (const auto& r : runs) n += int(r.size()) + 1;
    if (n > 0) --n;
    if (n > cap) return false;
    int w = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i) list[w++] = 0;
        for (int v : runs[i]) list[w++] = v + 1;
    }
    *count = w;
    return true;
}

}  // namespace

// Inserts a point number wherever the polyline meets itself. Meetings are first collected by list
// position while the list stays unchanged, since the segments refer to those positions; the list
// is rebuilt at the end. Separators are kept, so pieces remain separate but are still noded
// against each other.
extern "C" int TQ_JJ_CRLI(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
                          int* list, int* listCount, int* listCap, double* tol) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !cap || !list || !listCount ||
            !listCap || !tol)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *count < 0 || *count > *cap ||
            *listCount < 0 || *listCount > *listCap)
            return TQ_NATIVE_BAD_INPUT;
        Points pts{buf, *stride, *xc, *yc, *zc, count, *cap};
        int n = *listCount;
        for (int i = 0; i < n; ++i)
            if (list[i] >= 1 && !pts.valid(list[i] - 1)) return TQ_NATIVE_BAD_INPUT;
        // Segments between consecutive numbers; crossings found by a sweep in x.
        struct Seg {
            int i;  // list position of its start
            double lo, hi;
        };
        std::vector<Seg> segs;
        // Pairs holding a separator or the same number twice are not segments.
        for (int i = 0; i + 1 < n; ++i)
            if (list[i] >= 1 && list[i + 1] >= 1 && list[i] != list[i + 1]) {
                P2 a = pts.at(list[i] - 1), b = pts.at(list[i + 1] - 1);
                segs.push_back({i, std::min(a.x, b.x), std::max(a.x, b.x)});
            }
        // Sorting by the lower x lets the inner loop below stop early: once a segment starts more
        // than tl past the end of segment s, the later ones do too. Taking r after s visits a pair
        // once.
        std::sort(segs.begin(), segs.end(), [](const Seg& a, const Seg& b) { return a.lo < b.lo; });
        std::map<int, std::vector<std::pair<double, int>>> inserts;  // list position -> (t, number)
        double tl = std::max(*tol, 0.0);
        for (size_t s = 0; s < segs.size(); ++s)
            for (size_t r = s + 1; r < segs.size() && segs[r].lo <= segs[s].hi + tl; ++r) {
                int i = segs[s].i, j = segs[r].i;
                int a = list[i] - 1, b = list[i + 1] - 1, c = list[j] - 1, d = list[j + 1] - 1;
                P2 pa = pts.at(a), pb = pts.at(b), pc = pts.at(c), pd = pts.at(d);
                double t, u;
                if (properCrossing(pa, pb, pc, pd, t, u)) {
                    double dx = pb.x - pa.x, dy = pb.y - pa.y;
                    // Rounding in the quotients could put a parameter slightly outside the
                    // segment.
                    t = std::clamp(t, 0.0, 1.0);
                    u = std::clamp(u, 0.0, 1.0);
                    // One new point serves both segments, so the noded list passes through the
                    // same number twice. Its z is taken from the segment at i; the z of the other
                    // one is not consulted.
                    int v = pts.append(pa.x + t * dx, pa.y + t * dy,
                                       pts.z(a) + t * (pts.z(b) - pts.z(a)));
                    if (v < 0) return TQ_NATIVE_NO_ROOM;
                    inserts[i].push_back({t, v});
                    inserts[j].push_back({u, v});
                    continue;
                }
                // A vertex of one segment touching the inside of the other.
                auto touch = [&](int pos, P2 p, P2 q, int e0, int e1, int vtx) {
                    // Consecutive segments share an end, which must not be taken for a touch.
                    if (vtx == e0 || vtx == e1) return;
                    double t;
                    P2 c2 = pts.at(vtx);
                    if (tqn::distanceToSegment(c2, p, q, t) <= tl && t > kParamEnd &&
                        t < 1 - kParamEnd)
                        inserts[pos].push_back({t, vtx});
                };
                // Each segment is tried against both ends of the other. A touch reuses the
                // existing vertex, so it uses no room in the point buffer.
                touch(i, pa, pb, a, b, c);
                touch(i, pa, pb, a, b, d);
                touch(j, pc, pd, c, d, a);
                touch(j, pc, pd, c, d, b);
            }
        if (inserts.empty()) return 0;
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(list[i]);
            auto it = inserts.find(i);
            if (it == inserts.end()) continue;
            auto& ins = it->second;
            // Pairs sort by parameter first, which puts the new numbers in travel order. A vertex
            // touched through both of its own segments is recorded twice and written once. With
            // list 1 2 and inserts (0.7, 8) and (0.3, 9), the result is 1 10 9 2.
            std::sort(ins.begin(), ins.end());
            for (size_t k = 0; k < ins.size(); ++k)
                if (k == 0 || ins[k].second != ins[k - 1].second) out.push_back(ins[k].second + 1);
        }
        // The rebuilt list is checked before copying, so on a lack of room the caller's list still
        // has its old entries.
        if (int(out.size()) > *listCap) return TQ_NATIVE_NO_ROOM;
        std::copy(out.begin(), out.end(), list);
        *listCount = int(out.size());
        return 0;
    });
}

// Rewrites a contour in place: repeated corners removed, counterclockwise, with the same starting
// point. Entries after the first separator are dropped.
extern "C" int TQ_JJ_CRI(double* buf, int* stride, int* xc, int* yc, int* list, int* count) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !list || !count || *count < 0 ||
            !tqn::validLayout(*stride, *xc, *yc, 0))
            return TQ_NATIVE_BAD_INPUT;
        int n = *count;
        // No point count is passed in, so the largest number in the list stands in for it. The
        // caller must ensure that the buffer really holds that many points.
        int big = 0;
        for (int i = 0; i < n; ++i) big = std::max(big, list[i]);
        Points pts{buf, *stride, *xc, *yc, 0, &big, big};
        bool ok;
        std::vector<int> ring = ringOf(list, n, pts, ok);
        if (!ok) return TQ_NATIVE_BAD_INPUT;
        // Must be settled before the list is overwritten below. A contour counts as closed if its
        // last entry repeats the first by number or by coordinates.
        bool closed =
            n > 1 && list[0] >= 1 && list[n - 1] >= 1 &&
            (list[0] == list[n - 1] || (pts.at(list[0] - 1).x == pts.at(list[n - 1] - 1).x &&
                                        pts.at(list[0] - 1).y == pts.at(list[n - 1] - 1).y));
        // Returned before any write, so a contour with fewer than three distinct corners leaves
        // the list as it was.
        if (ring.size() < 3) return TQ_NATIVE_DEGENERATE;
        // Reversing from the second corner keeps the start: 1 2 3 4 becomes 1 4 3 2.
        if (tqn::ringArea(coordsOf(ring, pts)) < 0) std::reverse(ring.begin() + 1, ring.end());
        int w = 0;
        // The result fits in the old list, because ringOf adds no corners and has already dropped
        // the closing entry that is put back here.
        for (int v : ring) list[w++] = v + 1;
        if (closed) list[w++] = ring.front() + 1;
        *count = w;
        return 0;
    });
}

// Locates a point against a contour given by numbers: 0 outside, 1 inside, 2 on the boundary, 4
// for bad input or an exception, which must not leave a C function.
extern "C" int TQ_MM_KKKA(int* list, int* count, double* buf, int* stride, int* xc, int* yc,
                          double* px, double* py, double* tol) {
    try {
        if (!list || !count || !buf || !stride || !xc || !yc || !px || !py || !tol || *count < 0 ||
            !tqn::validLayout(*stride, *xc, *yc, 0))
            return 4;
        int big = 0;
        for (int i = 0; i < *count; ++i) big = std::max(big, list[i]);
        Points pts{buf, *stride, *xc, *yc, 0, &big, big};
        bool ok;
        std::vector<int> ring = ringOf(list, *count, pts, ok);
        // Two corners are accepted. Such a ring runs there and back, its windings cancel, and the
        // answer is 2 near the segment and 0 elsewhere.
        if (!ok || ring.size() < 2) return 4;
        return tqn::locateInRing(coordsOf(ring, pts), {*px, *py}, std::max(*tol, 0.0));
    } catch (...) {
        return 4;
    }
}

// Resolves a contour once into packed x, y pairs, the form TQ_MM_KKKR takes, so that many points
// can be tested without walking the number list again. Corners are reduced by ringOf as in
// TQ_MM_KKKA, so both routes test the same ring.
extern "C" int TQ_MM_KKKP(int* list, int* count, double* buf, int* stride, int* xc, int* yc,
                          double* ring, int* ringCount, int* ringCap) {
    try {
        if (!list || !count || !buf || !stride || !xc || !yc || !ring || !ringCount || !ringCap ||
            *count < 0 || !tqn::validLayout(*stride, *xc, *yc, 0))
            return 4;
        int big = 0;
        for (int i = 0; i < *count; ++i) big = std::max(big, list[i]);
        Points pts{buf, *stride, *xc, *yc, 0, &big, big};
        bool ok;
        const std::vector<int> corners = ringOf(list, *count, pts, ok);
        if (!ok || corners.size() < 2) return 4;
        // ringCap counts corners, so ring must have room for twice as many doubles. A negative
        // capacity is treated as 0.
        if (corners.size() > static_cast<std::size_t>(std::max(*ringCap, 0)))
            return TQ_NATIVE_NO_ROOM;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const P2 c = pts.at(corners[i]);
            ring[2 * i] = c.x;
            ring[2 * i + 1] = c.y;
        }
        *ringCount = static_cast<int>(corners.size());
        return 0;
    } catch (...) {
        return 4;
    }
}

// Expects 2 * ringCount doubles and gives the same codes as TQ_MM_KKKA, with 4 for bad input. A
// negative tolerance counts as 0.
extern "C" int TQ_MM_KKKR(double* ring, int* ringCount, double* px, double* py, double* tol) {
    if (!ring || !ringCount || !px || !py || !tol || *ringCount < 2) return 4;
    return tqn::locateInRing(ring, static_cast<std::size_t>(*ringCount), {*px, *py},
                             std::max(*tol, 0.0));
}

// Cuts a polyline down to its parts inside the contour and writes them back over object, separated
// by 0. The outside runs are discarded. A polyline wholly outside gives a count of 0 and still
// returns success.
extern "C" int TQ_J_STRL(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
                         char*, double* tol, int* contour, int* contourCount, int*, int* object,
                         int* objectCount, int* objectCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !cap || !tol || !contour ||
            !contourCount || !object || !objectCount || !objectCap)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *count < 0 || *count > *cap)
            return TQ_NATIVE_BAD_INPUT;
        Points pts{buf, *stride, *xc, *yc, *zc, count, *cap};
        bool ok1, ok2;
        std::vector<int> ring = ringOf(contour, *contourCount, pts, ok1);
        auto pieces = piecesOf(object, *objectCount, pts, ok2);
        // Checked before splitting, since splitByContour reads the points and may append new ones.
        if (!ok1 || !ok2 || ring.size() < 3) return TQ_NATIVE_BAD_INPUT;
        Runs runs;
        if (int code = splitByContour(pts, coordsOf(ring, pts), pieces, std::max(*tol, 0.0), runs))
            return code;
        return writeRuns(runs.inside, object, objectCount, *objectCap) ? 0 : TQ_NATIVE_NO_ROOM;
    });
}

// Like TQ_J_STRL, but delivers the inside and the outside runs in separate lists and reads the
// line without changing it. A point on the contour where the line changes sides appears in both
// lists.
extern "C" int TQ_J_CLP3(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
                         int* contour, int* contourCount, int* line, int* lineCount, int* inside,
                         int* insideCount, int* insideCap, int* outside, int* outsideCount,
                         int* outsideCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !cap || !contour || !contourCount ||
            !line || !lineCount || !inside || !insideCount || !insideCap || !outside ||
            !outsideCount || !outsideCap)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *count < 0 || *count > *cap)
            return TQ_NATIVE_BAD_INPUT;
        Points pts{buf, *stride, *xc, *yc, *zc, count, *cap};
        bool ok1, ok2;
        std::vector<int> ring = ringOf(contour, *contourCount, pts, ok1);
        auto pieces = piecesOf(line, *lineCount, pts, ok2);
        if (!ok1 || !ok2 || ring.size() < 3) return TQ_NATIVE_BAD_INPUT;
        Runs runs;
        // The on-boundary tolerance where the caller passes none: a relative
        // share of the contour's size, far above rounding noise.
        double size = 0;
        // The measure is the largest absolute coordinate, not the width, so the tolerance grows
        // with distance from the origin, as rounding does. Coordinates up to 5000 give 5e-7; the
        // floor of 1 keeps it at 1e-10 or more.
        for (int v : ring) size = std::max({size, std::fabs(pts.at(v).x), std::fabs(pts.at(v).y)});
        if (int code = splitByContour(pts, coordsOf(ring, pts), pieces,
                                      kSplitRelative * std::max(size, 1.0), runs))
            return code;
        if (!writeRuns(runs.inside, inside, insideCount, *insideCap)) return TQ_NATIVE_NO_ROOM;
        // By now the inside list is already written, so only a return of 0 means that both lists
        // are complete.
        if (!writeRuns(runs.outside, outside, outsideCount, *outsideCap)) return TQ_NATIVE_NO_ROOM;
        return 0;
    });
}

// Finds the common area in stages: orient both contours alike, give shared corners one number,
// split the edges where the contours meet, keep the edges that bound the common area, and chain
// them into closed loops. From the second stage on, points are matched by number, so the order of
// the stages matters.
extern "C" int TQ_JJ_CR1S(double* buf, int* stride, int* xc, int* yc, int* count, int* cap,
                          int* first, int* firstCount, int*, int* second, int* secondCount, int*,
                          int* result, int* resultCount, int* resultCap, double* tol, int*, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !count || !cap || !first || !firstCount || !second ||
            !secondCount || !result || !resultCount || !resultCap || !tol)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, 0) || *count < 0 || *count > *cap)
            return TQ_NATIVE_BAD_INPUT;
        Points pts{buf, *stride, *xc, *yc, 0, count, *cap};
        double tl = std::max(*tol, 0.0);
        bool ok1, ok2;
        std::vector<int> A = ringOf(first, *firstCount, pts, ok1),
                         B = ringOf(second, *secondCount, pts, ok2);
        if (!ok1 || !ok2 || A.size() < 3 || B.size() < 3) return TQ_NATIVE_BAD_INPUT;
        // With both rings counterclockwise, the area lies to the left of each edge. The handling
        // of shared edges and the side test in keeps depend on this.
        if (tqn::ringArea(coordsOf(A, pts)) < 0) std::reverse(A.begin(), A.end());
        if (tqn::ringArea(coordsOf(B, pts)) < 0) std::reverse(B.begin(), B.end());
        // Vertices of the second contour that coincide with vertices of the first are the same
        // point.
        for (int& b : B)
            for (int a : A) {
                P2 pa = pts.at(a), pb = pts.at(b);
                // Edges are later compared as pairs of numbers, so one place must not go by two
                // numbers. The first vertex of A within tl is taken.
                if (std::hypot(pa.x - pb.x, pa.y - pb.y) <= tl) {
                    b = a;
                    break;
                }
            }
        // Node both contours against each other.
        std::vector<std::vector<std::pair<double, int>>> insA(A.size()), insB(B.size());
        for (size_t i = 0; i < A.size(); ++i)
            for (size_t j = 0; j < B.size(); ++j) {
                int a0 = A[i], a1 = A[(i + 1) % A.size()], b0 = B[j], b1 = B[(j + 1) % B.size()];
                P2 p = pts.at(a0), q = pts.at(a1), c = pts.at(b0), d = pts.at(b1);
                double t, u;
                if (properCrossing(p, q, c, d, t, u)) {
                    P2 x{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
                    int v = -1;
                    for (int e : {a0, a1, b0, b1})
                        if (std::hypot(pts.at(e).x - x.x, pts.at(e).y - x.y) <= tl) v = e;
                    if (v < 0) {
                        v = pts.append(x.x, x.y, 0);
                        if (v < 0) return TQ_NATIVE_NO_ROOM;
                    }
                    // An edge is not split at its own end. A crossing that took the number of b0
                    // splits the edge of A but leaves the edge of B whole.
                    if (v != a0 && v != a1) insA[i].push_back({t, v});
                    if (v != b0 && v != b1) insB[j].push_back({u, v});
                    continue;
                }
                // Besides plain touches this handles overlapping edges: the ends of one split the
                // other, so the shared stretch becomes the same pair of numbers in both contours.
                for (int e : {b0, b1})
                    if (e != a0 && e != a1 && tqn::distanceToSegment(pts.at(e), p, q, t) <= tl &&
                        t > kParamEnd && t < 1 - kParamEnd)
                        insA[i].push_back({t, e});
                for (int e : {a0, a1})
                    if (e != b0 && e != b1 && tqn::distanceToSegment(pts.at(e), c, d, t) <= tl &&
                        t > kParamEnd && t < 1 - kParamEnd)
                        insB[j].push_back({t, e});
            }
        auto noded = [](const std::vector<int>& ring,
                        std::vector<std::vector<std::pair<double, int>>>& ins) {
            std::vector<int> out;
            for (size_t i = 0; i < ring.size(); ++i) {
                out.push_back(ring[i]);
                // Brings the splits into travel order along the edge; a number equal to the one
                // just written is skipped.
                std::sort(ins[i].begin(), ins[i].end());
                for (auto& [t, v] : ins[i])
                    if (out.back() != v) out.push_back(v);
            }
            return out;
        };
        std::vector<int> An = noded(A, insA), Bn = noded(B, insB);
        std::vector<P2> ringA = coordsOf(A, pts), ringB = coordsOf(B, pts);
        // Edges are directed pairs, so a shared edge can be found in the same or in the opposite
        // direction.
        std::set<std::pair<int, int>> edgesA, edgesB;
        for (size_t i = 0; i < An.size(); ++i) edgesA.insert({An[i], An[(i + 1) % An.size()]});
        for (size_t i = 0; i < Bn.size(); ++i) edgesB.insert({Bn[i], Bn[(i + 1) % Bn.size()]});
        // The side of an edge that lies in the other area: its midpoint, or
        // for an edge along the other contour a point just left of it.
        auto keeps = [&](int u, int v, const std::vector<P2>& other) {
            P2 a = pts.at(u), b = pts.at(v);
            P2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            int cls = tqn::locateInRing(other, m, tl);
            // A midpoint clearly inside or outside decides at once; only an edge running along the
            // other contour goes on to the side test.
            if (cls != 2) return cls == 1;
            double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len == 0) return false;
            // Four times the tolerance takes the point out of the boundary band, and the share of
            // the length gives a usable offset when tl is 0. For the edge (0,0) to (2,0) with tl
            // 0.001, the offset is 0.004 and the test point (1, 0.004), checked with tolerance 0.
            double off = std::max(tl * 4, len * kSideProbeShare);
            P2 left{m.x - (b.y - a.y) / len * off, m.y + (b.x - a.x) / len * off};
            return tqn::locateInRing(other, left, 0) == 1;
        };
        std::vector<std::pair<int, int>> kept;
        for (auto [u, v] : edgesA) {
            if (u == v) continue;
            // An edge shared in the same direction has both areas on its left and bounds the
            // common area, so it is kept. Shared in opposite directions, the areas lie on either
            // side of it, and it is dropped.
            if (edgesB.count({u, v}))
                kept.push_back({u, v});
            else if (!edgesB.count({v, u}) && keeps(u, v, ringB))
                kept.push_back({u, v});
        }
        for (auto [u, v] : edgesB) {
            // Shared edges were settled in the loop over A; taking them again would double them.
            // Pairs with u == v arise where neighbouring corners were given the same number.
            if (u == v || edgesA.count({u, v}) || edgesA.count({v, u})) continue;
            if (keeps(u, v, ringA)) kept.push_back({u, v});
        }
        // Chain the kept edges into loops, turning as far right as possible
        // where several leave one point, so that touching loops separate.
        std::multimap<int, size_t> from;
        // Maps a point to the kept edges that leave it.
        for (size_t e = 0; e < kept.size(); ++e) from.emplace(kept[e].first, e);
        std::vector<char> used(kept.size(), 0);
        std::vector<std::vector<int>> loops;
        for (size_t s = 0; s < kept.size(); ++s) {
            if (used[s]) continue;
            std::vector<int> loop{kept[s].first};
            size_t cur = s;
            // The count bounds the walk by the number of kept edges.
            for (size_t guard = 0; guard <= kept.size(); ++guard) {
                used[cur] = 1;
                int u = kept[cur].first, v = kept[cur].second;
                loop.push_back(v);
                if (v == loop.front()) break;
                P2 a = pts.at(u), b = pts.at(v);
                double best = HUGE_VAL;
                size_t pick = kept.size();
                auto range = from.equal_range(v);
                for (auto it = range.first; it != range.second; ++it) {
                    if (used[it->second]) continue;
                    P2 c = pts.at(kept[it->second].second);
                    // Signed turn from the incoming to the outgoing direction, negative to the
                    // right. Arriving along (1, 0), a way down scores -pi/2 and a way up pi/2, so
                    // the way down is picked.
                    double ang = std::atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x),
                                            (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
                    if (ang < best) best = ang, pick = it->second;
                }
                // No unused edge leaves this point, so the chain stays open and the test below
                // discards it.
                if (pick == kept.size()) break;
                cur = pick;
            }
            // Four entries are three corners plus the repeated start; a there-and-back chain such
            // as 1 2 1 is too short. Loops are written with the start repeated at the end.
            if (loop.size() >= 4 && loop.front() == loop.back()) loops.push_back(loop);
        }
        if (!writeRuns(loops, result, resultCount, *resultCap)) return TQ_NATIVE_NO_ROOM;
        return 0;
    });
}

// Cuts the segment s-e at a box into the parts before, inside and after it, each with a flag and
// two end points. Coordinates of a part whose flag is 0 are left unwritten. A segment that misses
// the box returns 0 with all three flags 0, so no part describes it.
extern "C" int TQ_J_CLP1(double* minx, double* miny, double* maxx, double* maxy, double* sx,
                         double* sy, double* ex, double* ey, int* beforeFlag, double* b1x,
                         double* b1y, double* b2x, double* b2y, int* inFlag, double* c1x,
                         double* c1y, double* c2x, double* c2y, int* afterFlag, double* a1x,
                         double* a1y, double* a2x, double* a2y) {
    return tqn::guardRoutine([&]() -> int {
        double* all[] = {minx, miny, maxx, maxy, sx,  sy,  ex,  ey,  b1x, b1y,
                         b2x,  b2y,  c1x,  c1y,  c2x, c2y, a1x, a1y, a2x, a2y};
        for (double* p : all)
            if (!p) return TQ_NATIVE_BAD_INPUT;
        if (!beforeFlag || !inFlag || !afterFlag) return TQ_NATIVE_BAD_INPUT;
        // The box corners may be given in any order.
        double x0 = std::min(*minx, *maxx), x1 = std::max(*minx, *maxx);
        double y0 = std::min(*miny, *maxy), y1 = std::max(*miny, *maxy);
        double px = *sx, py = *sy, dx = *ex - *sx, dy = *ey - *sy;
        *beforeFlag = *inFlag = *afterFlag = 0;
        // Liang-Barsky on the closed box.
        double t0 = 0, t1 = 1;
        // Left, right, bottom and top side, each as the condition pv * t <= qv.
        double pv[4] = {-dx, dx, -dy, dy}, qv[4] = {px - x0, x1 - px, py - y0, y1 - py};
        for (int i = 0; i < 4; ++i) {
            // Parallel to this side: the segment is either wholly beyond it or not limited by it.
            // Lying exactly on the side counts as within.
            if (pv[i] == 0) {
                if (qv[i] < 0) return 0;
                continue;
            }
            double r = qv[i] / pv[i];
            // A negative pv means entering across this side, a positive one leaving. For a box
            // from 0 to 10 and a segment from (-5,5) to (15,5), the left side gives t0 = 5/20 =
            // 0.25 and the right side t1 = 15/20 = 0.75, so the inside part runs from (0,5) to
            // (10,5).
            if (pv[i] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            // Equal values pass, so a segment that just touches a corner gets an inside part of
            // zero length.
            if (t0 > t1) return 0;
        }
        auto at = [&](double t, double& x, double& y) {
            // At t = 1 the given end is copied, because px + dx may differ from it by rounding.
            x = t == 1 ? *ex : px + t * dx;
            y = t == 1 ? *ey : py + t * dy;
        };
        *inFlag = 1;
        at(t0, *c1x, *c1y);
        at(t1, *c2x, *c2y);
        // The outer parts reuse the computed cut points, so neighbouring parts join without a gap.
        if (t0 > 0) {
            *beforeFlag = 1;
            *b1x = *sx, *b1y = *sy;
            *b2x = *c1x, *b2y = *c1y;
        }
        if (t1 < 1) {
            *afterFlag = 1;
            *a1x = *c2x, *a1y = *c2y;
            *a2x = *ex, *a2y = *ey;
        }
        return 0;
    });
}

// Places a point against the box spanned by two opposite corners in any order: 0 outside, 1
// inside, 2 on the border. Comparisons are exact, with no tolerance, and a null argument also
// gives 0.
extern "C" int TQ_MM_KA4(double* px, double* py, double* ax, double* ay, double* bx, double* by) {
    if (!px || !py || !ax || !ay || !bx || !by) return 0;
    double x0 = std::min(*ax, *bx), x1 = std::max(*ax, *bx), y0 = std::min(*ay, *by),
           y1 = std::max(*ay, *by);
    if (*px < x0 || *px > x1 || *py < y0 || *py > y1) return 0;
    // The point is known to be within the box here, so one matching coordinate is enough to put it
    // on the border. A box of no width or height therefore gives 2 for the points it contains.
    if (*px == x0 || *px == x1 || *py == y0 || *py == y1) return 2;
    return 1;
}

// Grading of a footprint to a triangulated surface or to an elevation.
#include "tqmathematicsnative/tqnativegradefootprint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

// Height within which a footprint point counts as lying on the target: a few
// units of rounding of coordinates of survey size, far below any slope a
// grading builds.
constexpr double kLevelTol = 1e-9;
// Relative slack of the side tests that decide whether a plan point lies in
// a triangle: points on a shared side belong to both triangles, so a trace
// running along or through a side never falls into a gap between them.
constexpr double kSideSlack = 1e-12;

struct Pt {
    double x = 0.0, y = 0.0, z = 0.0;
};

// One footprint point with its grading rule. cut and fill are plan distance per unit of height, so
// 2 means two across for one up or down and 0 is a vertical wall. angle is the plan direction of
// the slope in radians, and flag can forbid cut or fill at this point.
struct Record {
    Pt f;
    double cut = 0.0, fill = 0.0, angle = 0.0;
    unsigned char flag = 0;
};

// The defaults describe a point lying on the target: level, no width, no triangles. The slope
// methods also set daylight to the footprint point at once, so each early return leaves a usable
// point there.
struct Slope {
    int code = TQ_GRADE_LEVEL;
    Pt daylight;
    double width = 0.0;
    int daylightTri = 0;  // 1-based; 0 none
    int footTri = 0;
};

// Reads six values per record, in the order x, y, z, cut, fill, angle, and one flag byte beside
// them. On false, out is only partly filled and must not be used.
bool readRecords(const double* buf, int count, const unsigned char* flags,
                 std::vector<Record>& out) {
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double* v = buf + 6 * size_t(i);
        Record& r = out[size_t(i)];
        r.f = {v[0], v[1], v[2]};
        r.cut = v[3];
        r.fill = v[4];
        r.angle = v[5];
        r.flag = flags[i];
        for (int k = 0; k < 6; ++k)
            if (!std::isfinite(v[k])) return false;
        // Zero is allowed, but a negative ratio would give a negative width and send the slope
        // backwards.
        if (r.cut < 0.0 || r.fill < 0.0) return false;
    }
    return true;
}

// ---- The surface as a set of plan triangles with their planes ----------------

struct PlanTri {
    Pt v[3];
    // Never zero for a stored triangle, because readSurface leaves out those without plan area;
    // height divides by it. Its sign gives the winding.
    double det;  // twice the signed plan area
    double lox, loy, hix, hiy;
};

// Holds the usable triangles and answers line traces over them. There is no spatial index: each
// trace looks at every triangle, so the work grows with records times triangles.
class Surface {
public:
    std::vector<PlanTri> tris;  // triangle t has number t + 1; degenerate ones skipped
    // Runs parallel to tris and gives the caller's 1-based number. Skipped triangles shift the
    // positions in tris, so an index into it must go through this list before it is handed out.
    std::vector<int> numbers;

    // Height of triangle t's plane at a plan point.
    static double height(const PlanTri& t, double x, double y) {
        const Pt &a = t.v[0], &b = t.v[1], &c = t.v[2];
        // u and v are the weights of the second and third corner, found by Cramer's rule. Nothing
        // limits them to the triangle, so a point in the slack around a side gets the height of
        // the extended plane.
        double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / t.det;
        double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / t.det;
        return a.z + u * (b.z - a.z) + v * (c.z - a.z);
    }

    // The stretch [lo, hi] of the plan line o + s * d (s >= 0, up to sMax)
    // that lies in triangle t; false when it misses it.
    static bool clip(const PlanTri& t, const Pt& o, double dx, double dy, double sMax, double& lo,
                     double& hi) {
        // Here s is a plan distance, since callers pass a unit direction. sMax may be infinite, as
        // the triangle's sides then bound hi, or 0, which reduces the clip to asking whether o
        // itself lies in the triangle.
        lo = 0.0;
        hi = sMax;
        double sign = t.det > 0.0 ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k) {
            const Pt &p = t.v[k], &q = t.v[(k + 1) % 3];
            double ex = q.x - p.x, ey = q.y - p.y;
            double len = std::hypot(ex, ey);
            double scale = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y),
                                     std::fabs(o.x), std::fabs(o.y), 1.0});
            // Signed distance from the side's line, positive inside: alpha + beta s.
            double alpha = sign * (ex * (o.y - p.y) - ey * (o.x - p.x)) / len;
            double beta = sign * (ex * dy - ey * dx) / len;
            // Moves each side outwards a little, so neighbouring triangles overlap instead of
            // leaving a rounding gap. The shift grows with the coordinates: at 5,000,000 it is
            // 0.000005.
            alpha += kSideSlack * scale;
            // A line parallel to the side is decided by its distance alone. Otherwise a positive
            // beta means the line enters over this side and raises lo, a negative one that it
            // leaves and lowers hi.
            if (beta == 0.0) {
                if (alpha < 0.0) return false;
            } else if (beta > 0.0) {
                lo = std::max(lo, -alpha / beta);
            } else {
                hi = std::min(hi, -alpha / beta);
            }
            if (lo > hi) return false;
        }
        return true;
    }

    struct Meet {
        double s;
        int tri;  // index into tris
    };
    // What a trace found. startInside false means the start is off the surface, and then the other
    // members keep their defaults. meet is empty when the surface ends, or sMax is reached, before
    // the two heights meet.
    struct Trace {
        bool startInside = false;
        int startTri = -1;
        double startHeight = 0.0;
        std::optional<Meet> meet;
    };

    // Follows the plan line o + s * d (|d| = 1, 0 <= s <= sMax) across the
    // triangles in plan order, with the line of heights z0 + k s above it;
    // finds the first s where sigma * (surface - line) drops to 0 or below.
    // The surface is linear on each triangle, so the root is exact there.
    // Stops at a gap in the covered area.
    Trace trace(const Pt& o, double dx, double dy, double sMax, double z0, double k,
                double sigma) const {
        struct Piece {
            double lo, hi;
            int tri;
        };
        std::vector<Piece> pieces;
        for (size_t t = 0; t < tris.size(); ++t) {
            const PlanTri& tr = tris[t];
            // The box test needs a finite end point. With an infinite sMax and a direction
            // component of 0 the product would be NaN, so such traces go straight to clip.
            if (std::isfinite(sMax)) {
                // Cheap box rejection before the exact clip, padded by the slack.
                double ex = o.x + dx * sMax, ey = o.y + dy * sMax;
                double pad =
                    kSideSlack * std::max({std::fabs(tr.hix), std::fabs(tr.hiy), std::fabs(tr.lox),
                                           std::fabs(tr.loy), std::fabs(o.x), std::fabs(o.y), 1.0});
                if (tr.hix + pad < std::min(o.x, ex) || tr.lox - pad > std::max(o.x, ex) ||
                    tr.hiy + pad < std::min(o.y, ey) || tr.loy - pad > std::max(o.y, ey))
                    continue;
            }
            double lo, hi;
            if (clip(tr, o, dx, dy, sMax, lo, hi)) pieces.push_back({lo, hi, int(t)});
        }
        // Order by entry, with the longer stretch first on a tie. The walk below needs this order,
        // and at the start point it picks the triangle that reaches farthest along the line.
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return a.lo < b.lo || (a.lo == b.lo && a.hi > b.hi);
        });
        Trace out;
        // If even the earliest piece begins past 0, no triangle covers the start.
        if (pieces.empty() || pieces[0].lo > 0.0) return out;
        out.startInside = true;
        out.startTri = pieces[0].tri;
        out.startHeight = height(tris[size_t(pieces[0].tri)], o.x, o.y);
        // Height difference between surface and line, turned by sigma so that it is positive on
        // the side where the trace is meant to start; a meeting is where it falls to 0.
        auto f = [&](const PlanTri& tr, double s) {
            return sigma * (height(tr, o.x + s * dx, o.y + s * dy) - (z0 + k * s));
        };
        // The distance up to which the surface has been followed without a meeting. Overlapping
        // pieces are evaluated only from here on, so s never runs backwards.
        double covered = 0.0;
        for (const Piece& p : pieces) {
            if (p.lo > covered) break;  // a gap: the trace leaves the surface
            if (p.hi < covered) continue;
            const PlanTri& tr = tris[size_t(p.tri)];
            double a = covered, b = p.hi;
            double fa = f(tr, a), fb = f(tr, b);
            // Already at or past the surface where this piece takes over: either at the very
            // start, or because the heights of two overlapping triangles differ there.
            if (fa <= 0.0) {
                out.meet = Meet{a, p.tri};
                return out;
            }
            // The difference is linear in s on one plane, so its zero follows from the end values:
            // a = 2, b = 6, fa = 3, fb = -1 give s = 2 + 4 * 3 / 4 = 5. fa is positive here, so
            // the divisor cannot be 0.
            if (fb <= 0.0) {
                out.meet = Meet{a + (b - a) * fa / (fa - fb), p.tri};
                return out;
            }
            covered = b;
        }
        return out;
    }
};

// Copies the corners into the triangles, so the surface no longer depends on the caller's buffers.
// A corner number outside 1 to count, or a coordinate that is not finite, rejects the whole
// surface.
bool readSurface(const double* buf, int stride, int xc, int yc, int zc, int count,
                 const int* corners, int faces, Surface& s) {
    tqn::Layout l{buf, stride, xc, yc, zc};
    s.tris.reserve(size_t(faces));
    for (int t = 0; t < faces; ++t) {
        PlanTri tr{};
        for (int k = 0; k < 3; ++k) {
            int c = corners[3 * size_t(t) + k];
            if (c < 1 || c > count) return false;
            tr.v[k] = {l.x(c - 1), l.y(c - 1), l.z(c - 1)};
            if (!std::isfinite(tr.v[k].x) || !std::isfinite(tr.v[k].y) || !std::isfinite(tr.v[k].z))
                return false;
        }
        tr.det = (tr.v[1].x - tr.v[0].x) * (tr.v[2].y - tr.v[0].y) -
                 (tr.v[2].x - tr.v[0].x) * (tr.v[1].y - tr.v[0].y);
        if (tr.det == 0.0) continue;  // no plan area: covered by its neighbours
        tr.lox = std::min({tr.v[0].x, tr.v[1].x, tr.v[2].x});
        tr.hix = std::max({tr.v[0].x, tr.v[1].x, tr.v[2].x});
        tr.loy = std::min({tr.v[0].y, tr.v[1].y, tr.v[2].y});
        tr.hiy = std::max({tr.v[0].y, tr.v[1].y, tr.v[2].y});
        // Both lists must grow together; the triangle's number is t + 1 even when earlier ones
        // were skipped.
        s.tris.push_back(tr);
        s.numbers.push_back(t + 1);
    }
    return true;
}

// ---- Targets -----------------------------------------------------------------

// What a target answers for a footprint: its height above a plan point, the
// daylight of a slope and the crossing of a segment.
struct ElevationTarget {
    double elevation;

    // A positive h means the target lies above the footprint, which is a cut. With elevation 10,
    // footprint height 7 and cut ratio 2, h = 3 and the width is 6, so at angle 0 the daylight
    // lies 6 further along x at height 10.
    Slope slope(const Record& r, double tol) const {
        Slope s;
        s.daylight = r.f;
        double h = elevation - r.f.z;
        if (std::fabs(h) <= tol) return s;
        bool cut = h > 0.0;
        s.code = cut ? TQ_GRADE_CUT : TQ_GRADE_FILL;
        // The flag is tested only for the direction that is needed. A forbidden slope is reported
        // as off, with width 0 and the daylight left on the footprint point.
        if (r.flag & (cut ? TQ_GRADE_NO_CUT : TQ_GRADE_NO_FILL)) {
            s.code = TQ_GRADE_OFF;
            return s;
        }
        s.width = std::fabs(h) * (cut ? r.cut : r.fill);
        s.daylight = {r.f.x + s.width * std::cos(r.angle), r.f.y + s.width * std::sin(r.angle),
                      elevation};
        return s;
    }

    // Finds the point by linear interpolation: heights 8 and 12 with elevation 11 give t = 0.75. A
    // level segment has no single crossing. The negated range test also turns away a NaN.
    std::optional<Pt> crossing(const Pt& a, const Pt& b) const {
        double dz = b.z - a.z;
        if (dz == 0.0) return std::nullopt;
        double t = (elevation - a.z) / dz;
        if (!(t >= 0.0 && t <= 1.0)) return std::nullopt;
        return Pt{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), elevation};
    }
};

// Keeps only a reference, so the surface must outlive the target.
struct SurfaceTarget {
    const Surface& surface;

    // Works in two traces: the first has length 0 and yields the surface height at the footprint
    // point, the second follows the slope until it meets the surface. The codes match those of the
    // elevation target, with a missed code added for running off the surface.
    Slope slope(const Record& r, double tol) const {
        Slope s;
        s.daylight = r.f;
        double dx = std::cos(r.angle), dy = std::sin(r.angle);
        Surface::Trace start =
            surface.trace(r.f, dx, dy, 0.0, r.f.z, 0.0, 1.0);  // where the footprint stands
        if (!start.startInside) {
            s.code = TQ_GRADE_MISSED;
            return s;
        }
        // Set before the remaining tests, so the foot triangle is reported even when the slope
        // turns out level, off or missed.
        s.footTri = surface.numbers[size_t(start.startTri)];
        double h = start.startHeight - r.f.z;
        if (std::fabs(h) <= tol) {
            s.daylightTri = s.footTri;
            return s;
        }
        bool cut = h > 0.0;
        s.code = cut ? TQ_GRADE_CUT : TQ_GRADE_FILL;
        if (r.flag & (cut ? TQ_GRADE_NO_CUT : TQ_GRADE_NO_FILL)) {
            s.code = TQ_GRADE_OFF;
            return s;
        }
        // A cut slope climbs and a fill slope descends, by 1 / m per unit of plan distance. Under
        // a flat surface 3 higher and with m = 2, the difference is 3 - 0.5 s, so the trace meets
        // it at s = 6.
        double m = cut ? r.cut : r.fill, sigma = cut ? 1.0 : -1.0;
        if (m == 0.0) {  // a vertical wall: the daylight stands on the footprint point
            s.daylight.z = start.startHeight;
            s.daylightTri = s.footTri;
            return s;
        }
        // The vertical case must have returned by now, since the slope sigma / m divides by m. The
        // trace has no length limit and ends at a meeting, a gap or the surface's edge.
        Surface::Trace t = surface.trace(r.f, dx, dy, std::numeric_limits<double>::infinity(),
                                         r.f.z, sigma / m, sigma);
        if (!t.meet) {
            s.code = TQ_GRADE_MISSED;
            return s;
        }
        s.width = t.meet->s;
        // The height is taken from the slope line and not from the surface, so width and height of
        // the result keep exactly the ratio m.
        s.daylight = {r.f.x + s.width * dx, r.f.y + s.width * dy, r.f.z + sigma * s.width / m};
        s.daylightTri = surface.numbers[size_t(t.meet->tri)];
        return s;
    }

    // Follows the footprint segment at its own heights, not a slope, to where it passes through
    // the surface. A segment without plan length has no direction and yields nothing.
    std::optional<Pt> crossing(const Pt& a, const Pt& b) const {
        double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len == 0.0) return std::nullopt;
        double dx = (b.x - a.x) / len, dy = (b.y - a.y) / len, k = (b.z - a.z) / len;
        Surface::Trace st = surface.trace(a, dx, dy, 0.0, a.z, 0.0, 1.0);
        if (!st.startInside) return std::nullopt;
        // Makes the difference start at 0 or above, as trace expects, whether the footprint begins
        // below or above the surface. Equal heights count as below and give a meeting at s = 0.
        double sigma = st.startHeight >= a.z ? 1.0 : -1.0;
        Surface::Trace t = surface.trace(a, dx, dy, len, a.z, k, sigma);
        if (!t.meet) return std::nullopt;
        double s = t.meet->s;
        return Pt{a.x + s * dx, a.y + s * dy, a.z + k * s};
    }
};

// ---- The answer --------------------------------------------------------------

struct PolygonList {
    // pairs holds, for each polygon, the 1-based positions of its first and last entry in index.
    // flags runs parallel to index and tells which line each point lies on.
    std::vector<int> pairs, index;
    std::vector<unsigned char> flags;
};

// For n records, points holds the n footprint points, then the n daylight points, then the
// crossings. Point numbers are 1-based, so record k (from 0) has footprint k + 1 and daylight n +
// k + 1; the polygons below depend on that order.
struct Answer {
    std::vector<Pt> points;
    std::vector<Slope> slopes;
    PolygonList cut, fill;
};

// Target must offer slope(record, tol) and crossing(a, b). Slopes are computed first, because
// their codes decide where crossings are needed and how the records fall into runs of cut and
// fill.
template <class Target>
Answer grade(const std::vector<Record>& recs, const Target& target, double tol) {
    Answer a;
    int n = int(recs.size());
    a.slopes.reserve(size_t(n));
    for (const Record& r : recs) a.slopes.push_back(target.slope(r, tol));
    for (const Record& r : recs) a.points.push_back(r.f);
    for (const Slope& s : a.slopes) a.points.push_back(s.daylight);
    // Crossing point number of each segment between a cut and a fill record.
    std::vector<int> crossing(size_t(n), 0);
    // Only consecutive records are joined; the last is not linked back to the first. A crossing is
    // sought only where cut turns directly into fill or the reverse, since a level record between
    // them is itself the touching point.
    for (int i = 0; i + 1 < n; ++i) {
        int c0 = a.slopes[size_t(i)].code, c1 = a.slopes[size_t(i) + 1].code;
        bool opposite = (c0 == TQ_GRADE_CUT && c1 == TQ_GRADE_FILL) ||
                        (c0 == TQ_GRADE_FILL && c1 == TQ_GRADE_CUT);
        if (!opposite) continue;
        if (std::optional<Pt> x = target.crossing(recs[size_t(i)].f, recs[size_t(i) + 1].f)) {
            a.points.push_back(*x);
            // The size after the push is the new point's 1-based number; 0 stays for a segment
            // without a crossing.
            crossing[size_t(i)] = int(a.points.size());
        }
    }
    // The point where a run touches the target beside record `other`, reached
    // over segment `seg`: a level neighbour, or the crossing on that segment.
    auto end = [&](int other, int seg) {
        // A neighbour that is off or missed has no crossing either, so the result is 0 and the
        // polygon is closed without a tip on that side.
        if (a.slopes[size_t(other)].code == TQ_GRADE_LEVEL) return other + 1;
        return crossing[size_t(seg)];
    };
    for (int kind : {TQ_GRADE_CUT, TQ_GRADE_FILL}) {
        PolygonList& list = kind == TQ_GRADE_CUT ? a.cut : a.fill;
        // Each unbroken run of one kind becomes one ring. Four records level, cut, cut, fill with
        // crossing number 9 give the cut ring 1, 2, 3, 9, 7, 6, 1 and, as the first ring, the pair
        // 1, 7.
        for (int i = 0; i < n;) {
            if (a.slopes[size_t(i)].code != kind) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < n && a.slopes[size_t(j) + 1].code == kind) ++j;
            size_t first = list.index.size();
            auto put = [&](int number, unsigned char flag) {
                list.index.push_back(number);
                list.flags.push_back(flag);
            };
            if (i > 0)
                if (int e = end(i - 1, i - 1)) put(e, TQ_GRADE_ON_BOTH);
            for (int k = i; k <= j; ++k) put(k + 1, TQ_GRADE_ON_FOOTPRINT);
            if (j + 1 < n)
                if (int e = end(j + 1, j)) put(e, TQ_GRADE_ON_BOTH);
            // The daylight points are taken backwards, so the ring goes out along the footprint
            // and returns along the daylight without crossing over between them.
            for (int k = j; k >= i; --k) put(n + k + 1, TQ_GRADE_ON_DAYLIGHT);
            // Repeats the first entry, whichever point that is, to close the ring. The pair below
            // is read from the list size and therefore has to follow this.
            put(list.index[first], list.flags[first]);
            list.pairs.push_back(int(first) + 1);
            list.pairs.push_back(int(list.index.size()));
            i = j + 1;
        }
    }
    return a;
}

// pairCap counts pairs, not integers. The flags have no capacity of their own and need as much
// room as the index.
bool fits(const PolygonList& l, int pairCap, int indexCap) {
    return int(l.pairs.size() / 2) <= pairCap && int(l.index.size()) <= indexCap;
}

// Copies without checking room, so fits must have passed for the same capacities.
void writeList(const PolygonList& l, int* pairs, int* pairCount, int* index, int* indexCount,
               unsigned char* flags) {
    std::copy(l.pairs.begin(), l.pairs.end(), pairs);
    *pairCount = int(l.pairs.size() / 2);
    std::copy(l.index.begin(), l.index.end(), index);
    std::copy(l.flags.begin(), l.flags.end(), flags);
    *indexCount = int(l.index.size());
}

// Writes the points as x, y, z triples, and for each record its slope code into topoNumbers and
// its width into topoValues.
void writeCommon(const Answer& a, double* points, int* pointCount, double* topoValues,
                 int* topoNumbers, int* topoCount) {
    for (size_t i = 0; i < a.points.size(); ++i) {
        points[3 * i] = a.points[i].x;
        points[3 * i + 1] = a.points[i].y;
        points[3 * i + 2] = a.points[i].z;
    }
    *pointCount = int(a.points.size());
    for (size_t j = 0; j < a.slopes.size(); ++j) {
        topoNumbers[j] = a.slopes[j].code;
        topoValues[j] = a.slopes[j].width;
    }
    *topoCount = int(a.slopes.size());
}

// The two topo arrays come without a capacity, so the number of records is held to pointCap as
// well.
bool commonRoom(const Answer& a, int pointCap) {
    return int(a.points.size()) <= pointCap && int(a.slopes.size()) <= pointCap;
}

}  // namespace

// Grades to a surface. The first set of lists receives the cut polygons and the second the fill
// polygons. ints1 gets the triangle under each daylight point and ints2 the one under each
// footprint point, with 0 where there is none.
extern "C" int TQ_JS_D02W(double* points, int* pointCount, int* pointCap, double* footprints,
                          int* footprintCount, unsigned char* flags, double* topoValues,
                          int* topoNumbers, int* topoCount, int* pairs1, int* pairCount1,
                          int* pairCap1, int* index1, int* indexCount1, int* indexCap1,
                          unsigned char* indexFlags1, int* ints1, int* intCount1, int* intCap1,
                          int* pairs2, int* pairCount2, int* pairCap2, int* index2,
                          int* indexCount2, int* indexCap2, unsigned char* indexFlags2, int* ints2,
                          int* intCount2, int* intCap2, double* surf, int* stride, int* xc, int* yc,
                          int* zc, int* surfCount, int* corners, int*, int* faceCount) {
    return tqn::guardRoutine([&]() -> int {
        if (!points || !pointCount || !pointCap || !footprints || !footprintCount || !flags ||
            !topoValues || !topoNumbers || !topoCount || !pairs1 || !pairCount1 || !pairCap1 ||
            !index1 || !indexCount1 || !indexCap1 || !indexFlags1 || !ints1 || !intCount1 ||
            !intCap1 || !pairs2 || !pairCount2 || !pairCap2 || !index2 || !indexCount2 ||
            !indexCap2 || !indexFlags2 || !ints2 || !intCount2 || !intCap2 || !surf || !stride ||
            !xc || !yc || !zc || !surfCount || !corners || !faceCount)
            return TQ_NATIVE_BAD_INPUT;
        // Two records are the least that form a segment, and the surface must have a z column.
        if (*footprintCount < 2 || *faceCount < 1 || *surfCount < 3 || *zc < 1 ||
            !tqn::validLayout(*stride, *xc, *yc, *zc))
            return TQ_NATIVE_BAD_INPUT;
        std::vector<Record> recs;
        if (!readRecords(footprints, *footprintCount, flags, recs)) return TQ_NATIVE_BAD_INPUT;
        Surface s;
        if (!readSurface(surf, *stride, *xc, *yc, *zc, *surfCount, corners, *faceCount, s))
            return TQ_NATIVE_BAD_INPUT;
        Answer a = grade(recs, SurfaceTarget{s}, kLevelTol);
        int n = int(recs.size());
        // All room is checked before the first write, so a caller told there is no room finds its
        // output buffers and counts unchanged.
        if (!commonRoom(a, *pointCap) || !fits(a.cut, *pairCap1, *indexCap1) ||
            !fits(a.fill, *pairCap2, *indexCap2) || n > *intCap1 || n > *intCap2)
            return TQ_NATIVE_NO_ROOM;
        writeCommon(a, points, pointCount, topoValues, topoNumbers, topoCount);
        writeList(a.cut, pairs1, pairCount1, index1, indexCount1, indexFlags1);
        writeList(a.fill, pairs2, pairCount2, index2, indexCount2, indexFlags2);
        for (int j = 0; j < n; ++j) {
            ints1[j] = a.slopes[size_t(j)].daylightTri;
            ints2[j] = a.slopes[size_t(j)].footTri;
        }
        *intCount1 = n;
        *intCount2 = n;
        return 0;
    });
}

// Grades to one elevation with the same numbering and polygon lists as the surface routine, but
// without triangle numbers, as there is no surface to refer to.
extern "C" int TQ_JS_D03W(double* points, int* pointCount, int* pointCap, double* footprints,
                          int* footprintCount, unsigned char* flags, double* topoValues,
                          int* topoNumbers, int* topoCount, int* pairs1, int* pairCount1,
                          int* pairCap1, int* index1, int* indexCount1, int* indexCap1,
                          unsigned char* indexFlags1, int* pairs2, int* pairCount2, int* pairCap2,
                          int* index2, int* indexCount2, int* indexCap2, unsigned char* indexFlags2,
                          double* levelTol, double* elevation) {
    return tqn::guardRoutine([&]() -> int {
        if (!points || !pointCount || !pointCap || !footprints || !footprintCount || !flags ||
            !topoValues || !topoNumbers || !topoCount || !pairs1 || !pairCount1 || !pairCap1 ||
            !index1 || !indexCount1 || !indexCap1 || !indexFlags1 || !pairs2 || !pairCount2 ||
            !pairCap2 || !index2 || !indexCount2 || !indexCap2 || !indexFlags2 || !levelTol ||
            !elevation)
            return TQ_NATIVE_BAD_INPUT;
        if (*footprintCount < 2 || !std::isfinite(*elevation) || std::isnan(*levelTol))
            return TQ_NATIVE_BAD_INPUT;
        std::vector<Record> recs;
        if (!readRecords(footprints, *footprintCount, flags, recs)) return TQ_NATIVE_BAD_INPUT;
        // Zero or a negative tolerance selects the default of 1e-9. A larger one makes more
        // records level, and these then end the runs of cut and fill beside them.
        double tol = *levelTol > 0.0 ? *levelTol : kLevelTol;
        Answer a = grade(recs, ElevationTarget{*elevation}, tol);
        if (!commonRoom(a, *pointCap) || !fits(a.cut, *pairCap1, *indexCap1) ||
            !fits(a.fill, *pairCap2, *indexCap2))
            return TQ_NATIVE_NO_ROOM;
        writeCommon(a, points, pointCount, topoValues, topoNumbers, topoCount);
        writeList(a.cut, pairs1, pairCount1, index1, indexCount1, indexFlags1);
        writeList(a.fill, pairs2, pairCount2, index2, indexCount2, indexFlags2);
        return 0;
    });
}

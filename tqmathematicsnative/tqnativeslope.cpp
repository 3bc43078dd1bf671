// Slope geometry: crest and toe chains, their pairing, regions, outlines and
// joining lines.
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativeslope.h"
#include "tqmathematicsnative/tqnativeslope_core.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

using tqn::slope::Chain;
using tqn::slope::NearestIndex;
using tqn::slope::Seg;
using tqn::slope::Vertex;

// Outline chords of arcs: pi/36 keeps the chord of a 10 m radius 4 mm off
// the arc; coarser steps (doubling up to pi/2) only when the capacity asks.
constexpr double kFineChordAngle = M_PI / 36.0;
constexpr double kCoarsestChordAngle = M_PI / 2.0;
// A sweep within this share of a whole number of chord angles needs no
// further chord.
constexpr double kChordCountRounding = 1e-9;

bool finite3(const double* r) {
    return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]);
}

double dist(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

// Vertices of an edge with consecutive duplicates merged; the merged vertex
// keeps the bulge of the segment that really starts there (the later one)
// and any flag of the vertices merged into it.
bool readEdge(const double* rec, int n, double tol, const char* flags, std::vector<Vertex>& out,
              std::vector<char>* outFlags) {
    for (int i = 0; i < n; ++i) {
        const double* r = rec + 3 * size_t(i);
        if (!finite3(r)) return false;
        char f = flags ? flags[i] : 0;
        if (!out.empty() && dist(out.back().x, out.back().y, r[0], r[1]) <= tol) {
            out.back().bulge = r[2];
            if (outFlags && f) outFlags->back() = 1;
            continue;
        }
        out.push_back({r[0], r[1], r[2]});
        if (outFlags) outFlags->push_back(f ? 1 : 0);
    }
    if (!out.empty()) out.back().bulge = 0.0;
    return true;
}

// Signed area of a closed chain, arcs included (an arc bulging to
// the right of travel adds its circular segment).
double signedArea(const Chain& c) {
    double a = 0.0;
    for (const Seg& s : c.seg) {
        a += 0.5 * (s.x0 * s.y1 - s.x1 * s.y0);
        if (s.arc) {
            double t = std::fabs(s.sweep);
            a += (s.sweep > 0 ? 1.0 : -1.0) * 0.5 * s.r * s.r * (t - std::sin(t));
        }
    }
    return a;
}

std::vector<Vertex> reversed(const std::vector<Vertex>& v) {
    std::vector<Vertex> r(v.rbegin(), v.rend());
    for (size_t i = 0; i + 1 < r.size(); ++i) r[i].bulge = -v[v.size() - 2 - i].bulge;
    r.back().bulge = 0.0;
    return r;
}

// A closed chain restarted at arc length d (split there when inside a segment).
std::vector<Vertex> restartRing(const Chain& c, double d, double tol) {
    size_t n = c.v.size();  // last vertex repeats the first
    size_t j = c.segmentAt(d);
    double into = d - c.at[j];
    std::vector<Vertex> out;
    size_t first;
    if (into <= tol) {
        first = j;
    } else if (c.seg[j].length - into <= tol) {
        first = (j + 1) % (n - 1);
    } else {
        double b1, b2;
        c.seg[j].splitBulges(into, b1, b2);
        double x, y;
        c.seg[j].pointAt(into, x, y);
        out.push_back({x, y, b2});
        for (size_t k = j + 1; k < n - 1; ++k) out.push_back(c.v[k]);
        for (size_t k = 0; k < j; ++k) out.push_back(c.v[k]);
        out.push_back({c.v[j].x, c.v[j].y, b1});
        out.push_back({x, y, 0.0});
        return out;
    }
    for (size_t k = 0; k < n - 1; ++k) out.push_back(c.v[(first + k) % (n - 1)]);
    out.push_back({out.front().x, out.front().y, 0.0});
    return out;
}

int chordsFor(double sweep, double angle) {
    return std::max(1, int(std::ceil(std::fabs(sweep) / angle - kChordCountRounding)));
}

struct Writer {
    int* buf;
    int count = 0, cap;
    bool full = false;
    void put(int e) {
        if (count >= cap) {
            full = true;
            return;
        }
        buf[count++] = e;
    }
};

}  // namespace

extern "C" int TQ_JS_F05W(double* crest, int* crestCount, double* toe, int* toeCount, int* k1,
                          int* k1Count, double* points, int* pointCount, int* pointCap, int* k2,
                          int* k2Count, int* k2Cap, double* bulges, int* k3, int* k3Count,
                          int* k3Cap, double* tol, int* list, int* listCount, int* listCap,
                          int* pairs, int* pairCount, int* pairCap, double* vertexData, int*, int*,
                          char* flags, int* joins, int* joinCount, int* joinCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!crest || !crestCount || !toe || !toeCount || !k1 || !k1Count || !points ||
            !pointCount || !pointCap || !k2 || !k2Count || !k2Cap || !bulges || !k3 || !k3Count ||
            !k3Cap || !tol || !list || !listCount || !listCap || !pairs || !pairCount || !pairCap ||
            !vertexData || !flags || !joins || !joinCount || !joinCap)
            return TQ_NATIVE_BAD_INPUT;
        const int cap = *pointCap, nc = *crestCount, nt = *toeCount;
        const double eps = *tol;
        if (cap < 2 || nc < 2 || nt < 2 || nc > cap || nt > cap || *k2Cap < 0 || *k3Cap < 0 ||
            *listCap < 0 || *pairCap < 0 || *joinCap < 0 || !std::isfinite(eps) || !(eps > 0))
            return TQ_NATIVE_BAD_INPUT;
        *k1Count = *pointCount = *k2Count = *k3Count = *listCount = *pairCount = *joinCount = 0;

        std::vector<Vertex> cv, tv;
        std::vector<char> cf;
        if (!readEdge(crest, nc, eps, flags, cv, &cf) ||
            !readEdge(toe, nt, eps, nullptr, tv, nullptr))
            return TQ_NATIVE_BAD_INPUT;
        if (cv.size() < 2 || tv.size() < 2) return TQ_NATIVE_FAILED;

        auto closed = [&](const std::vector<Vertex>& v) {
            return v.size() >= 3 && dist(v.front().x, v.front().y, v.back().x, v.back().y) <= eps;
        };
        const bool ring = closed(cv) && closed(tv);
        bool toeReversed = false;
        Chain C, T;
        T.v = tv;
        T.build();
        if (!ring) {
            if (dist(cv[0].x, cv[0].y, tv[0].x, tv[0].y) >
                dist(cv[0].x, cv[0].y, tv.back().x, tv.back().y))
                T.v = reversed(tv), toeReversed = true;
        } else {
            // A closed edge's last vertex is its first one: merge their flags
            // and, with any break, start the ring at the first one.
            if (cf.back()) cf.front() = 1;
            size_t start = cv.size();
            for (size_t i = 0; i + 1 < cv.size(); ++i)
                if (cf[i]) {
                    start = i;
                    break;
                }
            if (start < cv.size() && start > 0) {
                std::vector<Vertex> rv;
                std::vector<char> rf;
                for (size_t k = 0; k + 1 < cv.size(); ++k) {
                    rv.push_back(cv[(start + k) % (cv.size() - 1)]);
                    rf.push_back(cf[(start + k) % (cv.size() - 1)]);
                }
                rv.push_back({rv.front().x, rv.front().y, 0.0});
                rf.push_back(rf.front());
                cv.swap(rv), cf.swap(rf);
            }
            C.v = cv;
            C.build();
            if (signedArea(C) * signedArea(T) < 0) T.v = reversed(tv), toeReversed = true;
        }
        C.v = cv;
        C.build();
        T.build();
        if (C.length() <= eps || T.length() <= eps) return TQ_NATIVE_FAILED;
        if (ring) {
            NearestIndex first(T);
            T.v = restartRing(T, first.nearest(cv[0].x, cv[0].y), eps);
            T.build();
        }
        const int n = int(C.v.size()), m = int(T.v.size());
        const double Lt = T.length();

        // Toe arc length paired with every crest vertex, kept in order.
        std::vector<double> foot(size_t(n), 0.0);
        {
            NearestIndex index(T);
            foot.back() = Lt;
            for (int i = 1; i + 1 < n; ++i) {
                double t = index.nearest(C.v[size_t(i)].x, C.v[size_t(i)].y);
                double prev = foot[size_t(i) - 1];
                // A ring vertex just before the seam may find the toe just
                // after it: that point is the toe's end, not its start.
                if (t < prev) t = (ring && prev - t > 0.5 * Lt) ? Lt : prev;
                foot[size_t(i)] = t;
            }
        }

        // Breaks and regions.
        std::vector<int> breaks{0};
        bool anyFlag = false;
        for (int i = 1; i + 1 < n; ++i)
            if (cf[size_t(i)]) breaks.push_back(i), anyFlag = true;
        breaks.push_back(n - 1);
        if (ring && cf[0]) anyFlag = true;
        const bool bounded = !ring || anyFlag;
        const int regions = int(breaks.size()) - 1;

        // Result points: crest, toe, then the toe points of inner breaks.
        std::vector<double> pts;
        auto addPoint = [&](double x, double y) {
            pts.push_back(x), pts.push_back(y), pts.push_back(0.0);
            return int(pts.size() / 3);
        };
        for (const Vertex& v : C.v) addPoint(v.x, v.y);
        for (const Vertex& v : T.v) addPoint(v.x, v.y);
        auto crestNo = [&](int i) { return 1 + i; };
        auto toeNo = [&](int j) { return 1 + n + j; };
        std::vector<int> footNo(size_t(n), 0);
        footNo[0] = toeNo(0);
        footNo.back() = toeNo(m - 1);
        std::vector<double> fx(static_cast<size_t>(n), 0.0), fy(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i) T.pointAt(foot[size_t(i)], fx[size_t(i)], fy[size_t(i)]);
        for (size_t r = 1; r + 1 < breaks.size(); ++r) {
            int b = breaks[r];
            size_t j = T.segmentAt(foot[size_t(b)]);
            if (foot[size_t(b)] - T.at[j] <= eps)
                footNo[size_t(b)] = toeNo(int(j));
            else if (T.at[j + 1] - foot[size_t(b)] <= eps)
                footNo[size_t(b)] = toeNo(int(j) + 1);
            else
                footNo[size_t(b)] = addPoint(fx[size_t(b)], fy[size_t(b)]);
        }
        const int basePoints = int(pts.size() / 3);

        // Chord angle: the finest whose extra points fit both the points and
        // the list (every arc counted with one chord to spare for a split).
        int arcs = 0;
        double sweepSum = 0.0;
        for (const Seg& s : C.seg) arcs += s.arc, sweepSum += std::fabs(s.sweep);
        for (const Seg& s : T.seg) arcs += s.arc, sweepSum += std::fabs(s.sweep);
        double chord = kFineChordAngle;
        const int listBase = n + m + 4 * regions + 2;
        while (chord < kCoarsestChordAngle) {
            double extra = sweepSum / chord + 2.0 * arcs;
            if (basePoints + extra <= cap && listBase + extra <= *listCap) break;
            chord *= 2.0;
        }

        Writer lw{list, 0, *listCap};
        int last = 0;
        // An outline never steps onto the point it stands on (a toe end that
        // is the crest's end gives no zero-length side).
        auto put = [&](int no) {
            if (no == last) return;
            if (last > 0) {
                const double* a = &pts[3 * size_t(last - 1)];
                const double* b = &pts[3 * size_t(no - 1)];
                if (dist(a[0], a[1], b[0], b[1]) <= eps) return;
            }
            lw.put(no);
            last = no;
        };
        auto putCoord = [&](double x, double y) { put(addPoint(x, y)); };
        // Interior chord points of the part [lo, hi] of a chain segment,
        // forward or backward.
        auto arcInterior = [&](const Seg& s, double lo, double hi, bool backward) {
            if (!s.arc || hi - lo <= eps) return;
            int k = chordsFor(s.sweep * (hi - lo) / s.length, chord);
            for (int q = 1; q < k; ++q) {
                double d = backward ? hi - (hi - lo) * q / k : lo + (hi - lo) * q / k;
                double x, y;
                s.pointAt(d, x, y);
                putCoord(x, y);
            }
        };
        std::vector<int> k3v;
        std::vector<int> pairv;
        for (int r = 0; r < regions; ++r) {
            const int a = breaks[size_t(r)], b = breaks[size_t(r) + 1];
            const int firstPos = lw.count + 1;
            last = 0;
            put(crestNo(a));
            for (int i = a; i < b; ++i) {
                arcInterior(C.seg[size_t(i)], 0.0, C.seg[size_t(i)].length, false);
                put(crestNo(i + 1));
            }
            if (bounded) {
                const double ta = foot[size_t(a)], tb = foot[size_t(b)];
                put(footNo[size_t(b)]);
                if (tb > ta) {
                    size_t jb = T.segmentAt(tb), ja = T.segmentAt(ta);
                    for (size_t j = jb + 1; j-- > ja;) {
                        double lo = std::max(ta, T.at[j]), hi = std::min(tb, T.at[j + 1]);
                        arcInterior(T.seg[j], lo - T.at[j], hi - T.at[j], true);
                        if (lo - ta > eps && tb - lo > eps) put(toeNo(int(j)));
                    }
                }
                put(footNo[size_t(a)]);
                put(crestNo(a));
            } else {
                lw.put(0);
                last = 0;
                put(toeNo(0));
                for (int j = 0; j + 1 < m; ++j) {
                    arcInterior(T.seg[size_t(j)], 0.0, T.seg[size_t(j)].length, false);
                    put(toeNo(j + 1));
                }
            }
            pairv.push_back(firstPos);
            pairv.push_back(lw.count);
            lw.put(0);
            k3v.push_back(a), k3v.push_back(b), k3v.push_back(bounded ? 1 : 0);
        }
        if (lw.full || int(pts.size() / 3) > cap) return TQ_NATIVE_NO_ROOM;

        // Joining lines: open ends and breaks (a ring's seam once).
        std::vector<int> joinv;
        auto join = [&](int i) {
            if (dist(fx[size_t(i)], fy[size_t(i)], C.v[size_t(i)].x, C.v[size_t(i)].y) <= eps)
                return;
            joinv.push_back(footNo[size_t(i)]);
            joinv.push_back(crestNo(i));
        };
        if (bounded) {
            for (size_t k = 0; k + 1 < breaks.size(); ++k) join(breaks[k]);
            if (!ring) join(n - 1);
        }

        if (n > cap || m > *k2Cap || int(k3v.size()) > std::min(*k3Cap, cap) ||
            regions > *pairCap || int(joinv.size() / 2) > *joinCap)
            return TQ_NATIVE_NO_ROOM;

        const int np = int(pts.size() / 3);
        for (int i = 0; i < 3 * np; ++i) points[i] = pts[size_t(i)];
        *pointCount = np;
        for (int i = 0; i < np; ++i) bulges[i] = 0.0;
        for (int i = 0; i < n; ++i) {
            k1[i] = crestNo(i);
            bulges[crestNo(i) - 1] = i + 1 < n ? C.v[size_t(i)].bulge : 0.0;
            vertexData[4 * i] = C.at[size_t(i)];
            vertexData[4 * i + 1] = foot[size_t(i)];
            vertexData[4 * i + 2] = fx[size_t(i)];
            vertexData[4 * i + 3] = fy[size_t(i)];
        }
        *k1Count = n;
        for (int j = 0; j < m; ++j) {
            k2[j] = toeNo(j);
            bulges[toeNo(j) - 1] = j + 1 < m ? T.v[size_t(j)].bulge : 0.0;
        }
        *k2Count = m;
        for (size_t i = 0; i < k3v.size(); ++i) k3[i] = k3v[i];
        *k3Count = int(k3v.size());
        *listCount = lw.count;
        for (size_t i = 0; i < pairv.size(); ++i) pairs[i] = pairv[i];
        *pairCount = regions;
        for (size_t i = 0; i < joinv.size(); ++i) joins[i] = joinv[i];
        *joinCount = int(joinv.size() / 2);
        return toeReversed ? TQ_NATIVE_SLOPE_TOE_REVERSED : 0;
    });
}

// Elevation crossings of two polylines matched by relative plan length, and
// the section polygon that splits the second polyline into cut and fill
// stretches at those crossings.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

// Height differences this small are level: far below any survey accuracy,
// well above the rounding of interpolated elevations.
constexpr double kLevel = 1e-10;

struct Place {
    double x, y, z;
};

// A polyline measured by its relative plan length.
struct Profile {
    // Parallel lists, one entry per vertex. After a successful read, s starts at 0, never
    // decreases and ends at 1; vertices at the same plan position share a value.
    std::vector<double> x, y, z, s;
    // False for a polyline without plan length or with a non-finite value.
    bool read(const double* r, int n) {
        // Only plan distance is summed, so a vertical step adds height but no length. The lists
        // are appended to, so a Profile is read once.
        double run = 0.0;
        for (int i = 0; i < n; ++i) {
            const double* p = r + 3 * size_t(i);
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
            if (i > 0) run += std::hypot(p[0] - x.back(), p[1] - y.back());
            x.push_back(p[0]), y.push_back(p[1]), z.push_back(p[2]), s.push_back(run);
        }
        // Without plan length the division below would have no meaning.
        if (!(run > 0) || !std::isfinite(run)) return false;
        for (double& v : s) v /= run;
        s.back() = 1.0;
        return true;
    }
    // Interpolates the position at parameter v; values outside 0 to 1 give the end vertices. With
    // s = 0, 0.25, 1 and v = 0.5, the point lies a third of the way along the last segment. Where
    // vertices share a parameter, the last of them is taken.
    Place at(double v) const {
        size_t i = size_t(std::upper_bound(s.begin(), s.end(), v) - s.begin());
        if (i == 0) return {x[0], y[0], z[0]};
        if (i >= s.size()) return {x.back(), y.back(), z.back()};
        size_t a = i - 1;
        double w = s[i] - s[a];
        double t = w > 0 ? (v - s[a]) / w : 0.0;
        return {x[a] + t * (x[i] - x[a]), y[a] + t * (y[i] - y[a]), z[a] + t * (z[i] - z[a])};
    }
};

// The parameters of both profiles' vertices, sorted, without repeats.
std::vector<double> knots(const Profile& a, const Profile& b) {
    std::vector<double> k = a.s;
    k.insert(k.end(), b.s.begin(), b.s.end());
    std::sort(k.begin(), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
}

// zB - zA at a parameter, 0 when level.
double rise(const Profile& a, const Profile& b, double v) {
    double h = b.at(v).z - a.at(v).z;
    // Snapping to exact zero is what lets crossings compare with 0.0.
    return std::fabs(h) <= kLevel ? 0.0 : h;
}

// Crossings in increasing parameter; h is linear between knots.
std::vector<double> crossings(const Profile& a, const Profile& b) {
    std::vector<double> k = knots(a, b), out;
    int lastSign = 0;
    long zeroStart = -1;
    double prevH = 0.0;
    for (size_t i = 0; i < k.size(); ++i) {
        double h = rise(a, b, k[i]);
        if (h == 0.0) {
            if (zeroStart < 0) zeroStart = long(i);
            continue;
        }
        int sign = h > 0 ? 1 : -1;
        if (lastSign != 0 && sign != lastSign) {
            if (zeroStart >= 0)
                out.push_back(k[size_t(zeroStart)]);
            else
                out.push_back(k[i - 1] + (k[i] - k[i - 1]) * prevH / (prevH - h));
        }
        lastSign = sign;
        zeroStart = -1;
        prevH = h;
    }
    return out;
}

// A polyline's points with a point inserted at every crossing; `at` receives
// the 0-based position (from `offset`) of each crossing point.
void withCrossings(const Profile& p, const std::vector<double>& cr, int offset,
                   std::vector<Place>& pts, std::vector<double>& params, std::vector<int>& at) {
    // j runs on across the segments, so cr must be sorted. A crossing at a vertex's own parameter
    // is still inserted, right behind that vertex.
    size_t j = 0;
    at.assign(cr.size(), -1);
    for (size_t i = 0; i < p.s.size(); ++i) {
        pts.push_back({p.x[i], p.y[i], p.z[i]});
        params.push_back(p.s[i]);
        // The last vertex has no next one; the infinite limit makes it take the crossings at
        // parameter 1.
        double next = i + 1 < p.s.size() ? p.s[i + 1] : HUGE_VAL;
        for (; j < cr.size() && cr[j] < next; ++j) {
            at[j] = offset + int(pts.size());
            pts.push_back(p.at(cr[j]));
            params.push_back(cr[j]);
        }
    }
}

}  // namespace

// Writes one record of five doubles per crossing: the parameter, then the plan position on the
// first and on the second polyline. cap counts records and is checked before anything is written.
// No crossing is a valid result with a count of 0.
extern "C" int TQ_IG_PR1(double* a, int* aCount, double* b, int* bCount, double* res, int* resCount,
                         int* cap) {
    return tqn::guardRoutine([&]() -> int {
        if (!a || !aCount || !b || !bCount || !res || !resCount || !cap || *aCount < 2 ||
            *bCount < 2 || *cap < 0)
            return TQ_NATIVE_BAD_INPUT;
        Profile pa, pb;
        if (!pa.read(a, *aCount) || !pb.read(b, *bCount)) return TQ_NATIVE_DEGENERATE;
        std::vector<double> cr = crossings(pa, pb);
        if (cr.size() > size_t(*cap)) return TQ_NATIVE_NO_ROOM;
        for (size_t j = 0; j < cr.size(); ++j) {
            Place u = pa.at(cr[j]), w = pb.at(cr[j]);
            double* r = res + 5 * j;
            r[0] = cr[j], r[1] = u.x, r[2] = u.y, r[3] = w.x, r[4] = w.y;
        }
        *resCount = int(cr.size());
        return 0;
    });
}

// Stores the first polyline's points and then the second's, both with the crossings inserted, and
// lists their numbers in o1 and o2. The sign in o2 tells the side: positive where the second
// polyline is above or level with the first, negative where it is below. Of each five-double
// record in d, the layout TQ_IG_PR1 writes, only the parameter is read.
extern "C" int TQ_IG_PR2(double* p, int* stride, int* xc, int* yc, int* zc, int* pCount, int* cap,
                         double* a, int* aCount, double* b, int* bCount, double* d, int* dCount,
                         int* o1, int* o1Count, int* o1Cap, int* o2, int* o2Count, int* o2Cap,
                         int* o3, int* o3Count, int* o3Cap) {
    return tqn::guardRoutine([&]() -> int {
        if (!p || !stride || !xc || !yc || !zc || !pCount || !cap || !a || !aCount || !b ||
            !bCount || !dCount || !o1 || !o1Count || !o1Cap || !o2 || !o2Count || !o2Cap || !o3 ||
            !o3Count || !o3Cap || !tqn::validLayout(*stride, *xc, *yc, *zc) || *aCount < 2 ||
            *bCount < 2 || *dCount < 0 || (*dCount > 0 && !d))
            return TQ_NATIVE_BAD_INPUT;
        Profile pa, pb;
        if (!pa.read(a, *aCount) || !pb.read(b, *bCount)) return TQ_NATIVE_DEGENERATE;
        std::vector<double> cr;
        for (int j = 0; j < *dCount; ++j) {
            double v = d[5 * size_t(j)];
            // Written as a negated range test so that NaN is refused too.
            if (!(v >= 0.0 && v <= 1.0)) return TQ_NATIVE_BAD_INPUT;
            cr.push_back(v);
        }
        // The records may come in any order and with repeats; withCrossings and the searches below
        // need them sorted.
        std::sort(cr.begin(), cr.end());
        cr.erase(std::unique(cr.begin(), cr.end()), cr.end());

        std::vector<Place> pts;
        std::vector<double> params, paramsB;
        std::vector<int> atA, atB;
        withCrossings(pa, cr, 0, pts, params, atA);
        const int na = int(pts.size());
        std::vector<Place> ptsB;
        // The offset na makes the second polyline's positions continue those of the first in the
        // joint point list.
        withCrossings(pb, cr, na, ptsB, paramsB, atB);
        const int nb = int(ptsB.size());
        // Room is checked for all outputs before the first is written. o3Cap counts pairs, each
        // taking two ints.
        if (na + nb > *cap || na > *o1Cap || nb > *o2Cap || int(cr.size()) > *o3Cap)
            return TQ_NATIVE_NO_ROOM;

        // One sign per stretch between crossings, where the two differ most.
        std::vector<double> k = knots(pa, pb);
        std::vector<int> sign(cr.size() + 1, 1);
        for (size_t piece = 0; piece <= cr.size(); ++piece) {
            double lo = piece == 0 ? 0.0 : cr[piece - 1];
            double hi = piece == cr.size() ? 1.0 : cr[piece];
            // The midpoint gives a value even to a stretch with no knot inside. The largest
            // difference then decides, so rounding near the crossings at its ends cannot set the
            // sign.
            double best = rise(pa, pb, 0.5 * (lo + hi));
            for (double v : k)
                if (v >= lo && v <= hi) {
                    double h = rise(pa, pb, v);
                    if (std::fabs(h) > std::fabs(best)) best = h;
                }
            // A stretch that is level throughout counts as positive.
            sign[piece] = best >= 0.0 ? 1 : -1;
        }
        for (int i = 0; i < na; ++i) {
            tqn::storePoint(p, *stride, *xc, *yc, *zc, i, pts[i].x, pts[i].y, pts[i].z);
            o1[i] = i + 1;
        }
        for (int i = 0; i < nb; ++i) {
            tqn::storePoint(p, *stride, *xc, *yc, *zc, na + i, ptsB[i].x, ptsB[i].y, ptsB[i].z);
            // A point ends the stretch it closes: the crossings before it
            // (strictly) count the stretches passed.
            size_t piece = size_t(std::lower_bound(cr.begin(), cr.end(), paramsB[i]) - cr.begin());
            // With one crossing at 0.4, a point at 0.4 belongs to stretch 0 and one at 0.7 to
            // stretch 1. If na is 5 and stretch 1 is negative, the point with i = 2 there is
            // listed as -8.
            o2[i] = sign[piece] * (na + i + 1);
        }
        for (size_t j = 0; j < cr.size(); ++j) {
            // Each pair names the same crossing on both polylines, the second polyline's point
            // first.
            o3[2 * j] = atB[j];
            o3[2 * j + 1] = atA[j];
        }
        *pCount = na + nb;
        *o1Count = na;
        *o2Count = nb;
        *o3Count = int(cr.size());
        return 0;
    });
}

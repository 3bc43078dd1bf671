// Hachure strokes of one slope region.
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativeslope.h"
#include "tqmathematicsnative/tqnativeslope_core.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

using tqn::slope::Chain;

// A full stroke shorter than this joins a crest point lying on the toe: there
// is no slope to hachure there.
constexpr double kNoSlope = 1e-9;
// Positions along a line within this share of its length (at least this
// much) count as on it.
constexpr double kAlongRounding = 1e-9;
// Crowded strokes: toe points closer than this many steps are one stroke.
constexpr double kDeadZoneSpacing = 0.5;
// Positions beyond which a call cannot be meant (stroke buffers a few times
// over), so that a tiny step cannot make the routine run away.
constexpr double kPositionsPerRoom = 4.0;

// One place along the crest run: crest point (px, py), its paired toe point (qx, qy) and the
// distance between them, full, which is zero where crest and toe meet.
struct Position {
    double px, py, qx, qy, full;
    unsigned segment;  // crest segment of the position
    bool joining;      // on a joining line: counted, no stroke
};

// Crest and toe chains with the run settings. foot points into the caller's vertex buffer rather
// than a copy, so that buffer must outlive this object and hold four doubles per crest vertex.
struct Slope {
    Chain crest, toe;
    const double* foot;  // toe arc length per crest vertex (stride 4)
    double step;
    int mode;
    bool halfStep;

    // The positions of a region, in run order.
    bool positions(int a, int b, bool bounded, double room, std::vector<Position>& out) const {
        out.clear();
        const double sa = crest.at[size_t(a)], sb = crest.at[size_t(b)], len = sb - sa;
        // A stretch without length is a valid answer with no positions, not a failure.
        if (len <= 0.0) return true;
        // Tested before anything is reserved, so a tiny step is refused without first claiming
        // memory for its positions.
        if (len / step > room) return false;
        const double eps = kAlongRounding * std::max(1.0, len);
        const double off = halfStep ? 0.5 * step : 0.0;
        // Room for every position at once (there are at most len / step + 1):
        // growing the list position by position held up to three times its
        // size while it moved.
        out.reserve(size_t(len / step) + 2);
        // Each d comes from k rather than from a running sum, so rounding does not build up along
        // the run. With len 10 and step 2.5 the positions are 0, 2.5, 5 and 7.5; the one at 10
        // falls to the end test. A half step gives 1.25, 3.75, 6.25 and 8.75.
        for (long k = 0;; ++k) {
            double d = off + double(k) * step;
            if (d >= len - eps) break;
            double s = mode > 0 ? sa + d : sb - d;
            // At a vertex segmentAt picks the segment that starts there. A backward run begins at
            // sb, which would give the first segment of the next region, so the index is held to
            // a..b - 1 and u becomes 1.
            size_t i = std::clamp(crest.segmentAt(s), size_t(a), size_t(b) - 1);
            const double segLen = crest.seg[i].length;
            double u = segLen > 0 ? std::clamp((s - crest.at[i]) / segLen, 0.0, 1.0) : 0.0;
            // Crest and toe are paired in proportion of arc length between two crest vertices:
            // with toe lengths 4 and 10 at the ends and u = 0.25, the toe point lies at 5.5.
            double t = foot[4 * i + 1] + (foot[4 * (i + 1) + 1] - foot[4 * i + 1]) * u;
            Position p{};
            crest.seg[i].pointAt(s - crest.at[i], p.px, p.py);
            toe.pointAt(t, p.qx, p.qy);
            p.full = std::hypot(p.qx - p.px, p.qy - p.py);
            p.segment = unsigned(i);
            p.joining = bounded && d <= eps;
            out.push_back(p);
        }
        return true;
    }
};

// Builds a chain from 1-based point numbers. A number outside 1..pointCount or a non-finite value
// refuses the whole chain. The last vertex starts no segment, so its bulge is taken as 0.
bool readChain(const int* nos, int count, const double* pts, int stride, int xc, int yc,
               int pointCount, const double* bulges, Chain& c) {
    c.v.clear();
    for (int i = 0; i < count; ++i) {
        int no = nos[i];
        if (no < 1 || no > pointCount) return false;
        const double* r = pts + size_t(no - 1) * stride;
        double x = r[xc - 1], y = r[yc - 1], b = i + 1 < count ? bulges[no - 1] : 0.0;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(b)) return false;
        c.v.push_back({x, y, b});
    }
    c.build();
    return true;
}

// Bounded stroke writer. count is the caller's own counter, so after a refused put it still tells
// how many complete strokes the buffer holds.
struct Sink {
    double* buf;
    int* count;
    int cap;
    bool put(double x1, double y1, double x2, double y2) {
        if (*count >= cap) return false;
        double* r = buf + 4 * size_t(*count);
        r[0] = x1, r[1] = y1, r[2] = x2, r[3] = y2;
        ++*count;
        return true;
    }
};

}  // namespace

extern "C" int TQ_JS_F9FS(double* points, int* stride, int* xc, int* yc, int* pointCount,
                          int* pointCap, double* step, int* mode, double* length1, int* method1,
                          double* length2, int* method2, int* deadMethod, double* reach,
                          int* halfStep, int*, int*, double* vertexData, int* region,
                          int* regionCount, int* k2, int* k2Count, int* k3, int* k3Count, int* k1,
                          int* k1Count, double* bulges, double* strokes1, int* strokes1Count,
                          int* strokes1Cap, double* strokes2, int* strokes2Count,
                          int* strokes2Cap) {
    return tqn::guardRoutine([&]() -> int {
        if (!points || !stride || !xc || !yc || !pointCount || !pointCap || !step || !mode ||
            !length1 || !method1 || !length2 || !method2 || !deadMethod || !reach || !halfStep ||
            !vertexData || !region || !regionCount || !k2 || !k2Count || !k3 || !k3Count || !k1 ||
            !k1Count || !bulges || !strokes1 || !strokes1Count || !strokes1Cap || !strokes2 ||
            !strokes2Count || !strokes2Cap)
            return TQ_NATIVE_BAD_INPUT;
        const int cap = *pointCap, np = *pointCount, regions = *regionCount, r = *region;
        const int am = *mode < 0 ? -*mode : *mode;
        // The negated comparisons also turn away NaN. The lengths are only tested for NaN: an
        // infinite one is cut back by reach later. k3Count counts ints, three per region.
        if (*stride < 2 || *xc < 1 || *yc < 1 || *xc > *stride || *yc > *stride || *xc == *yc ||
            np < 0 || np > cap || !std::isfinite(*step) || !(*step > 0) || (am != 2 && am != 20) ||
            *method1 < 0 || *method1 > 4 || *method2 < 0 || *method2 > 4 || *deadMethod < 0 ||
            *deadMethod > 2 || !std::isfinite(*reach) || !(*reach > 0) || std::isnan(*length1) ||
            std::isnan(*length2) || regions < 1 || r < 1 || r > regions || *k3Count < 3 * regions ||
            *k3Count > cap || *k1Count < 2 || *k1Count > cap || *k2Count < 2 || *k2Count > cap ||
            *strokes1Cap < 0 || *strokes2Cap < 0)
            return TQ_NATIVE_BAD_INPUT;
        *strokes1Count = *strokes2Count = 0;

        Slope s;
        s.foot = vertexData;
        s.step = *step;
        s.mode = *mode;
        s.halfStep = *halfStep != 0;
        if (!readChain(k1, *k1Count, points, *stride, *xc, *yc, np, bulges, s.crest) ||
            !readChain(k2, *k2Count, points, *stride, *xc, *yc, np, bulges, s.toe))
            return TQ_NATIVE_BAD_INPUT;
        // The pairing must run forward along the toe and stay on it.
        const double toeEnd = s.toe.length() * (1.0 + kAlongRounding) + kAlongRounding;
        // Equal neighbours are allowed, since several crest vertices may share one toe point; a
        // step backwards is not.
        for (int i = 0; i < *k1Count; ++i) {
            double t = vertexData[4 * i + 1];
            if (!std::isfinite(t) || t < 0 || t > toeEnd ||
                (i > 0 && t < vertexData[4 * (i - 1) + 1]))
                return TQ_NATIVE_BAD_INPUT;
        }
        // Requiring a < b < k1Count gives every region at least one crest segment, which the index
        // clamp in positions relies on.
        auto regionAt = [&](int q, int& a, int& b, bool& bounded) {
            a = k3[3 * (q - 1)], b = k3[3 * (q - 1) + 1], bounded = k3[3 * (q - 1) + 2] != 0;
            return a >= 0 && a < b && b < *k1Count;
        };
        int a, b;
        bool bounded;
        if (!regionAt(r, a, b, bounded)) return TQ_NATIVE_BAD_INPUT;
        const double room = kPositionsPerRoom * (double(*strokes1Cap) + *strokes2Cap) + 16.0;

        std::vector<Position> pos;
        if (!s.positions(a, b, bounded, room, pos)) return TQ_NATIVE_NO_ROOM;

        // References of the percent methods, computed only when asked for.
        auto uses = [&](int method) { return *method1 == method || *method2 == method; };
        double polygonMax = 0.0, regionMax = 0.0, regionMeanMax = 0.0;
        // Positions on a joining line count for the references too, although they get no stroke.
        for (const Position& p : pos) regionMax = std::max(regionMax, p.full);
        if (uses(4)) {
            // -1 marks a segment on which no position fell, so it stays out of the mean: maxima 4
            // and 6 beside an empty segment give 5.
            std::vector<double> segMax(s.crest.seg.size(), -1.0);
            for (const Position& p : pos) segMax[p.segment] = std::max(segMax[p.segment], p.full);
            double sum = 0.0;
            int used = 0;
            for (double v : segMax)
                if (v >= 0) sum += v, ++used;
            regionMeanMax = used ? sum / used : 0.0;
        }
        if (uses(2)) {
            std::vector<Position> other;
            // Every region is walked with the same step and mode, so a bad record or too many
            // positions in another region also ends this call.
            for (int q = 1; q <= regions; ++q) {
                int qa, qb;
                bool qbounded;
                if (!regionAt(q, qa, qb, qbounded)) return TQ_NATIVE_BAD_INPUT;
                if (!s.positions(qa, qb, qbounded, room, other)) return TQ_NATIVE_NO_ROOM;
                for (const Position& p : other) polygonMax = std::max(polygonMax, p.full);
            }
        }
        // Method 0 keeps the sign, so a negative length is dropped further down; the percent
        // methods use its size, so -50 with a reference of 8 gives 4.
        auto lengthOf = [&](double length, int method, double full) {
            if (method == 0) return length;
            double ref = method == 1   ? full
                         : method == 2 ? polygonMax
                         : method == 3 ? regionMax
                                       : regionMeanMax;
            return std::fabs(length) / 100.0 * ref;
        };

        Sink longs{strokes1, strokes1Count, *strokes1Cap};
        Sink shorts{strokes2, strokes2Count, *strokes2Cap};
        const double crowd = kDeadZoneSpacing * s.step;
        bool haveLast = false;
        double lastX = 0, lastY = 0;
        long pattern = 0;
        for (size_t k = 0; k < pos.size(); ++k) {
            const Position& p = pos[k];
            if (p.joining) {
                // The joining line stands for the run's first, long stroke.
                haveLast = true, lastX = p.qx, lastY = p.qy;
                // The next kept position thus gets index 1 in either way of counting, a short
                // stroke.
                ++pattern;
                continue;
            }
            // With |mode| 2 and position 1 dropped, position 2 has index 2 (long) when positions
            // are counted, but index 1 (short) when kept ones are.
            const long index = *deadMethod == 2 ? pattern : long(k);
            // Measured from the last kept toe point, not the previous position: toe points 0.3
            // steps apart are kept at 0, 0.6 and 1.2.
            if (*deadMethod != 0 && haveLast && std::hypot(p.qx - lastX, p.qy - lastY) < crowd) {
                if (*deadMethod == 1) ++pattern;
                continue;
            }
            haveLast = true, lastX = p.qx, lastY = p.qy;
            ++pattern;
            // Comes after the counting, so such a position still uses its place in the pattern; it
            // also keeps the division by full below away from zero.
            if (p.full < kNoSlope) continue;
            const bool isLong = am == 2 ? index % 2 == 0 : index % 3 == 0;
            double len = isLong ? lengthOf(*length1, *method1, p.full)
                                : lengthOf(*length2, *method2, p.full);
            len = std::min(len, *reach * p.full);
            if (!(len > 0)) continue;
            const double gx = (p.qx - p.px) / p.full, gy = (p.qy - p.py) / p.full;
            // From crest (0, 0) to toe (6, 8) full is 10, so a length of 5 ends at (3, 4).
            const double ex = p.px + gx * len, ey = p.py + gy * len;
            bool ok = isLong ? longs.put(ex, ey, p.px, p.py) : shorts.put(p.px, p.py, ex, ey);
            if (!ok) return TQ_NATIVE_NO_ROOM;
        }
        return 0;
    });
}

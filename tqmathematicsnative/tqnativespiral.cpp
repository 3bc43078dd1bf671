// The spiral routines: each unpacks the field block into the clothoid core,
// answers, and packs the answer back. No exception leaves a routine.
#include "tqmathematicsnative/tqnativespiral.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/clothoidcore.h"

using tqclothoid::Clothoid;
using tqclothoid::kInfiniteRadius;
using tqclothoid::Vec;

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;
// Stored in both centre coordinates by TQ_JCL_F5A where the base curve is locally straight; the
// point and radius are still filled in that case.
constexpr double kNoValue = -1e20;
// Total turning above which a piece is not a spiral the library works with
// (about 160 full turns): keeps every evaluation bounded in time.
constexpr double kMaxTurning = 1000.0;
// Arc ends closer than this (relative to the radius) make a closed circle;
// points within this angle of an arc's ends lie on it.
constexpr double kArcAngleTol = 1e-10;
// Ends of solved distances within this fraction of the length are clamped
// onto the piece.
constexpr double kEndSlack = 1e-9;

// Runs a routine's whole body and turns any exception, such as a failed vector allocation, into a
// return code, so nothing is thrown across the extern "C" boundary. Outputs written before the
// throw keep their new values.
template <class Body>
int guarded(Body&& body) {
    try {
        return body();
    } catch (...) {
        return TQ_SPIRAL_INTERNAL;
    }
}

bool isFinite(double v) {
    return std::isfinite(v);
}

// Upper bound on the turning, in radians: curvature is linear along the piece, so its magnitude
// peaks at one of the ends. With k0 = 0.01, end curvature -0.02 and length 100 this gives 2,
// although the net turning is only -0.5.
double turningOf(const Clothoid& cl) {
    return std::max(std::fabs(cl.k0), std::fabs(cl.curvatureAtEnd())) * cl.length;
}

// Unpacks a block; false when it is no spiral the library works with.
bool unpack(const double* const* p, bool withOffset, Clothoid& cl) {
    double v[7];
    for (int i = 0; i < 7; ++i) v[i] = *p[i];
    // TQ_UNPACK7 passes an array of seven pointers, so p[7] may be read only when withOffset is
    // set.
    const double off = withOffset ? *p[7] : 0.0;
    if (!tqclothoid::fromSpiral(v, off, cl)) return false;
    // Written as a negated comparison so that a NaN turning is refused too.
    if (!(turningOf(cl) <= kMaxTurning)) return false;
    return cl.offsetRegular();
}

// Declares blockPtrs and cl in the enclosing scope and returns from the enclosing body on a bad
// block. It therefore needs the block parameters under exactly these names, a body returning int,
// and no second use in the same scope.
#define TQ_UNPACK8(cl)                                               \
    const double* blockPtrs[8] = {r0, r1, len, bx, by, dx, dy, off}; \
    Clothoid cl;                                                     \
    if (!unpack(blockPtrs, true, cl)) return TQ_SPIRAL_INVALID
// Same as TQ_UNPACK8 for blocks without an offset; unpack then takes the offset as 0, so the
// offset curve is the clothoid itself.
#define TQ_UNPACK7(cl)                                          \
    const double* blockPtrs[7] = {r0, r1, len, bx, by, dx, dy}; \
    Clothoid cl;                                                \
    if (!unpack(blockPtrs, false, cl)) return TQ_SPIRAL_INVALID

// Writes in the order unpack reads: two radii, length, base point, direction. Callers reach it
// only after their last failure return, so a refused call leaves the output block untouched.
void write7(const double v[7], double* o0, double* o1, double* o2, double* o3, double* o4,
            double* o5, double* o6) {
    *o0 = v[0];
    *o1 = v[1];
    *o2 = v[2];
    *o3 = v[3];
    *o4 = v[4];
    *o5 = v[5];
    *o6 = v[6];
}

// Base arc length at an offset-curve distance on the piece. Distances
// within rounding (kEndSlack of the length) outside it are clamped onto it;
// others are refused.
bool baseAt(const Clothoid& cl, double dist, double& t) {
    // A NaN would pass both range comparisons below, since each is false for it, so it has to be
    // stopped here.
    if (!isFinite(dist)) return false;
    const double total = cl.offsetLength();
    // For a length of 1000 the slack is 1e-6: a distance of 1000.0000005 is taken as 1000, while
    // 1000.00001 is refused.
    const double slack = kEndSlack * total;
    if (dist < -slack || dist > total + slack) return false;
    dist = std::clamp(dist, 0.0, total);
    if (!cl.baseAtOffsetDistance(dist, t)) return false;
    // Rounding in the inversion must not hand callers a parameter outside the piece.
    t = std::clamp(t, 0.0, cl.length);
    return true;
}

// Direction in radians, counterclockwise from the x axis, between -pi and pi.
double headingOf(Vec t) {
    return std::atan2(t.y, t.x);
}

// The offset curve's point at an offset-curve distance on the piece, then
// `more` (given the piece and its base parameter there) for the rest.
template <class More>
int atDistance(TQ_SPIRAL_BLOCK8, const double* dist, double* px, double* py, More&& more) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        double t;
        // Refused before any output is written, so px and py keep their old values.
        if (!baseAt(cl, *dist, t)) return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec p = cl.offsetPoint(t);
        *px = p.x;
        *py = p.y;
        // The callback's result becomes the routine's return code. It runs after the point is
        // stored, so a callback that reports failure, as in TQ_JCL_F5A, still leaves a valid px
        // and py.
        return more(cl, t);
    });
}

// Points of the offset curve at the parameters `finder` gives for (qx, qy),
// as x, y pairs; the count, or a failure code.
int footPoints(TQ_SPIRAL_BLOCK8, const double* qx, const double* qy,
               void (*finder)(const Clothoid&, Vec, std::vector<double>&), int capacity,
               double* points) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        if (!isFinite(*qx) || !isFinite(*qy)) return TQ_SPIRAL_BAD_ARGUMENT;
        std::vector<double> ts;
        finder(cl, {*qx, *qy}, ts);
        // All or nothing: too many solutions write no point at all. The capacity must not be
        // negative, because the cast would make it a huge limit; both callers pass constants. The
        // points array needs room for two doubles per unit of capacity.
        if (ts.size() > static_cast<size_t>(capacity)) return TQ_SPIRAL_CAPACITY;
        for (size_t i = 0; i < ts.size(); ++i) {
            const Vec p = cl.offsetPoint(ts[i]);
            points[2 * i] = p.x;
            points[2 * i + 1] = p.y;
        }
        return static_cast<int>(ts.size());
    });
}

}  // namespace

extern "C" {

// Measured along the offset curve, not the base clothoid. The distances taken and given by the
// other routines use the same measure, so this is the upper end of their range.
int TQ_JCL_F12(TQ_SPIRAL_BLOCK8, double* length) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        *length = cl.offsetLength();
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F1A(TQ_SPIRAL_BLOCK8, double* outR0, double* outR1, double* outLen, double* outBx,
               double* outBy, double* outDx, double* outDy, double* outOff) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        const Clothoid rev = cl.reversed();
        double v[7];
        // Fills all seven values, including the new base and direction; the two radii are then
        // replaced below.
        if (!tqclothoid::toSpiral(rev, v)) return TQ_SPIRAL_INVALID;
        // The radii swap ends and the turning changes side; taken from the
        // given numbers so that reversing twice restores them exactly.
        const double side = *r0 > 0 ? 1.0 : -1.0;
        // The side is carried by the sign of the first radius alone; the second is written as a
        // magnitude. Radii 300, 500 become -500, 300, and reversing again gives 300, 500.
        // Magnitudes above kInfiniteRadius are capped, so those come back as kInfiniteRadius.
        v[0] = -side * std::min(std::fabs(*r1), kInfiniteRadius);
        v[1] = std::min(std::fabs(*r0), kInfiniteRadius);
        write7(v, outR0, outR1, outLen, outBx, outBy, outDx, outDy);
        *outOff = cl.offset;
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F2A(TQ_SPIRAL_BLOCK8, double* px, double* py) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        // Working relative to the base point keeps large coordinates out of the differences and
        // products; the base is added back only in the final sum.
        const Vec a = cl.localOffsetPoint(0.0), b = cl.localOffsetPoint(cl.length);
        const Vec ta = cl.tangent(0.0), tb = cl.tangent(cl.length);
        const double den = tqclothoid::cross(ta, tb);
        // Tangents within 1e-12 rad of parallel have no usable crossing.
        if (std::fabs(den) <= 1e-12) return TQ_SPIRAL_NO_SOLUTION;
        // Solves a + u * ta = b + w * tb; crossing both sides with tb removes w. With a = (0,0),
        // ta = (1,0), b = (10,5), tb = (0,1), den is 1 and u is 10, so the tangents cross at
        // (10,0).
        const double u = tqclothoid::cross(b - a, tb) / den;
        const Vec p = cl.base + (a + u * ta);
        *px = p.x;
        *py = p.y;
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F3(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py) {
    return atDistance(r0, r1, len, bx, by, dx, dy, off, dist, px, py,
                      [](const Clothoid&, double) { return TQ_SPIRAL_OK; });
}

// Projects the query point onto the offset curve and answers with the distance along it, a value
// TQ_JCL_F3 can turn back into the point. TQ_JCL_F7 makes the same projection but returns the
// point itself.
int TQ_JCL_F4(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* dist) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        if (!isFinite(*qx) || !isFinite(*qy)) return TQ_SPIRAL_BAD_ARGUMENT;
        *dist = cl.offsetDistance(tqclothoid::closestParam(cl, {*qx, *qy}));
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F5(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius) {
    return atDistance(r0, r1, len, bx, by, dx, dy, off, dist, px, py,
                      [&](const Clothoid& cl, double t) {
                          *radius = cl.offsetRadius(t);
                          return TQ_SPIRAL_OK;
                      });
}

int TQ_JCL_F5A(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius, double* cx,
               double* cy) {
    return atDistance(r0, r1, len, bx, by, dx, dy, off, dist, px, py,
                      [&](const Clothoid& cl, double t) {
                          *radius = cl.offsetRadius(t);
                          const double k = cl.curvature(t);
                          // Only an exact zero is excluded, because 1 / k below has no value
                          // there. A tiny curvature still gives a centre, very far away.
                          if (k == 0.0) {
                              *cx = *cy = kNoValue;
                              return TQ_SPIRAL_NO_SOLUTION;
                          }
                          // Starts from the base curve's point, not the offset point: parallel
                          // curves share their centre of curvature. The signed 1 / k picks the
                          // side, so k = -0.01 puts the centre 100 to the right of travel.
                          const Vec c = cl.base + (cl.localPoint(t) + (1.0 / k) * cl.leftNormal(t));
                          *cx = c.x;
                          *cy = c.y;
                          return TQ_SPIRAL_OK;
                      });
}

// Finds where the offset curve has the given radius: converts it to a signed base curvature,
// solves the linear curvature law for the base parameter, then converts that to a distance along
// the offset curve.
int TQ_JCL_F13(TQ_SPIRAL_BLOCK8, double* radius, double* dist) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        const double r = std::fabs(*radius);
        // The sign of the radius is ignored. An infinite radius is allowed and asks for the
        // straight point, so the test is for NaN and zero rather than isFinite.
        if (std::isnan(r) || r == 0.0) return TQ_SPIRAL_BAD_ARGUMENT;
        const int side = cl.side();
        // |R_off| = 1/m - side * offset for base curvature magnitude m.
        double m = 0.0;
        if (r < kInfiniteRadius) {
            // With side 1, offset 5 and wanted radius 95, the base radius is 100, m is 0.01 and k
            // becomes -0.01. A sum of zero or less has no base circle behind it.
            const double base = r + side * cl.offset;
            if (!(base > 0.0)) return TQ_SPIRAL_NO_SOLUTION;
            m = 1.0 / base;
        }
        const double k = -side * m;
        double t;
        // On an arc or a straight the radius is the same everywhere, so it either matches along
        // the whole piece, answered with the start, or nowhere. This also keeps dk = 0 out of the
        // division below.
        if (cl.dk == 0.0) {
            if (std::fabs(k - cl.k0) > 1e-12 * std::max(std::fabs(k), std::fabs(cl.k0)))
                return TQ_SPIRAL_NO_SOLUTION;
            t = 0.0;
        } else {
            t = (k - cl.k0) / cl.dk;
        }
        const double slack = kEndSlack * cl.length;
        // The negated form refuses a NaN parameter as well. Parameters just outside the ends, by
        // up to kEndSlack of the length, are kept and clamped.
        if (!(t >= -slack && t <= cl.length + slack)) return TQ_SPIRAL_NO_SOLUTION;
        t = std::clamp(t, 0.0, cl.length);
        *dist = cl.offsetDistance(t);
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F6(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius, double* angle,
              double* tx, double* ty) {
    return atDistance(r0, r1, len, bx, by, dx, dy, off, dist, px, py,
                      [&](const Clothoid& cl, double t) {
                          // The base tangent serves for the offset curve too, since the two run
                          // parallel; angle and the tx, ty pair describe the same direction.
                          const Vec tg = cl.tangent(t);
                          *radius = cl.offsetRadius(t);
                          *angle = headingOf(tg);
                          *tx = tg.x;
                          *ty = tg.y;
                          return TQ_SPIRAL_OK;
                      });
}

int TQ_JCL_F7(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* cx, double* cy) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        if (!isFinite(*qx) || !isFinite(*qy)) return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec c = cl.offsetPoint(tqclothoid::closestParam(cl, {*qx, *qy}));
        *cx = c.x;
        *cy = c.y;
        return TQ_SPIRAL_OK;
    });
}

// The points array must hold TQ_SPIRAL_NORMAL_POINTS pairs whatever the query, and the return
// value tells how many are filled, in the order the finder gave them.
int TQ_JCL_F16(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* points) {
    return footPoints(r0, r1, len, bx, by, dx, dy, off, qx, qy, tqclothoid::normalParams,
                      TQ_SPIRAL_NORMAL_POINTS, points);
}

int TQ_JCL_F11(TQ_SPIRAL_BLOCK8, double* r0b, double* r1b, double* lenb, double* bxb, double* byb,
               double* dxb, double* dyb, double* offb, double* records, int* capacity) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        const double* otherPtrs[8] = {r0b, r1b, lenb, bxb, byb, dxb, dyb, offb};
        Clothoid other;
        if (!unpack(otherPtrs, true, other)) return TQ_SPIRAL_INVALID;
        // Must come before the cast to size_t below, which would turn a negative capacity into a
        // huge one.
        if (*capacity < 0) return TQ_SPIRAL_BAD_ARGUMENT;
        std::vector<std::pair<double, double>> hits;
        tqclothoid::clothoidParams(cl, other, hits);
        if (hits.size() > static_cast<size_t>(*capacity)) return TQ_SPIRAL_CAPACITY;
        for (size_t i = 0; i < hits.size(); ++i) {
            // Point and distance are both taken on the first spiral, and the parameter on the
            // second is dropped. Swapping the two blocks therefore gives distances along the other
            // curve.
            const Vec p = cl.offsetPoint(hits[i].first);
            records[3 * i] = p.x;
            records[3 * i + 1] = p.y;
            records[3 * i + 2] = cl.offsetDistance(hits[i].first);
        }
        return static_cast<int>(hits.size());
    });
}

int TQ_JCL_F10(TQ_SPIRAL_BLOCK8, double* cx, double* cy, double* radius, double* sx, double* sy,
               double* ex, double* ey, double* records, int* onArc) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        const double vals[7] = {*cx, *cy, *radius, *sx, *sy, *ex, *ey};
        for (double v : vals)
            if (!isFinite(v)) return TQ_SPIRAL_BAD_ARGUMENT;
        const double r = std::fabs(*radius);
        if (r == 0.0) return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec c{*cx, *cy};
        std::vector<double> ts;
        tqclothoid::circleParams(cl, c, r, ts);
        // Checked before anything is written. The caller's records need three doubles, and onArc
        // one int, for each of TQ_SPIRAL_ARC_RECORDS entries.
        if (ts.size() > static_cast<size_t>(TQ_SPIRAL_ARC_RECORDS)) return TQ_SPIRAL_CAPACITY;
        const Vec s = Vec{*sx, *sy} - c, e = Vec{*ex, *ey} - c;
        const double a0 = std::atan2(s.y, s.x);
        // Remainder gives an angle between -pi and pi; the next line moves negative ones up by a
        // full turn, so the arc runs counterclockwise from start to end. A start at 90 degrees and
        // an end at 0 give a sweep of 270 degrees.
        double sweep = std::remainder(std::atan2(e.y, e.x) - a0, 2 * kPi);
        if (sweep < 0) sweep += 2 * kPi;
        // Coinciding ends mean the full circle, not an empty arc, so every hit then counts as on
        // the arc. The sweep test also catches ends in the same direction from the centre but at
        // different distances.
        const bool closed = tqclothoid::norm(e - s) <= kArcAngleTol * r || sweep <= kArcAngleTol;
        for (size_t i = 0; i < ts.size(); ++i) {
            const Vec p = cl.offsetPoint(ts[i]);
            records[3 * i] = p.x;
            records[3 * i + 1] = p.y;
            records[3 * i + 2] = cl.offsetDistance(ts[i]);
            int on = 1;
            if (!closed) {
                const Vec d = p - c;
                double rel = std::remainder(std::atan2(d.y, d.x) - a0, 2 * kPi);
                if (rel < 0) rel += 2 * kPi;
                // The second test is for a point a hair before the start: its angle wraps to
                // almost a full turn, so the first test alone would reject it.
                on = (rel <= sweep + kArcAngleTol || rel >= 2 * kPi - kArcAngleTol) ? 1 : 0;
            }
            // Hits on the circle but off the arc are still recorded and counted; this flag is what
            // tells them apart.
            onArc[i] = on;
        }
        return static_cast<int>(ts.size());
    });
}

// The result describes the crossings with the line through the two points; f1 and f2 then tell
// whether each reported point lies within the segment. For a segment from (0,0) to (10,0), a hit
// at (12,0) gives u = 1.2 and flag 0.
int TQ_JCL_F9(TQ_SPIRAL_BLOCK8, double* sx, double* sy, double* ex, double* ey, double* p1x,
              double* p1y, int* f1, double* p2x, double* p2y, int* f2) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        const Vec a{*sx, *sy}, b{*ex, *ey};
        if (!isFinite(a.x) || !isFinite(a.y) || !isFinite(b.x) || !isFinite(b.y))
            return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec d = b - a;
        const double dl = tqclothoid::norm(d);
        // Coinciding ends give no direction for the line, and dl * dl is a divisor in put.
        if (!(dl > 0.0)) return TQ_SPIRAL_BAD_ARGUMENT;
        std::vector<double> ts;
        std::vector<int> touching;
        tqclothoid::lineParams(cl, a, d, ts, &touching);
        auto put = [&](size_t i, double* x, double* y, int* flag) {
            const Vec p = cl.offsetPoint(ts[i]);
            *x = p.x;
            *y = p.y;
            // On the segment: its projection falls within the ends (to
            // rounding of the segment's length).
            const double u = tqclothoid::dot(p - a, d) / (dl * dl);
            *flag = (u >= -1e-12 && u <= 1.0 + 1e-12) ? 1 : 0;
        };
        // The return value is a case number: 0 for no hit, 1 for a single crossing, 2 for a single
        // touching point, 3 for two hits, 4 for more than two, of which only the first two are
        // written. Output slots without a hit are left untouched.
        if (ts.empty()) return 0;
        put(0, p1x, p1y, f1);
        if (ts.size() == 1) return touching[0] ? 2 : 1;
        put(1, p2x, p2y, f2);
        return ts.size() == 2 ? 3 : 4;
    });
}

int TQ_JCL_F0A(TQ_SPIRAL_BLOCK8, double* step, double* records, int* count, int* capacity) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        *count = 0;
        const double h = *step;
        // The count is already 0 here, so once the block has been accepted, a failure cannot leave
        // an old count behind.
        if (!isFinite(h) || !(h > 0.0) || *capacity < 0) return TQ_SPIRAL_BAD_ARGUMENT;
        const double total = cl.offsetLength();
        // Steps of at most h; a length within rounding of a multiple of h
        // takes exactly that many.
        const double pieces = std::max(1.0, std::ceil(total / h * (1.0 - 1e-12)));
        // There is one more point than pieces: length 100 with step 30 gives 4 pieces of 25 and
        // needs 5 records. The comparison is made in double so that a number too large for int is
        // refused before the cast.
        if (pieces + 1.0 > static_cast<double>(*capacity)) return TQ_SPIRAL_CAPACITY;
        const int n = static_cast<int>(pieces);
        // Carried from step to step: the base parameter of the last point, and the base curve's
        // position there relative to cl.base. The points must therefore be visited in order.
        double prevT = 0.0;
        Vec local{};
        for (int i = 0; i <= n; ++i) {
            double t = cl.length;
            // Each distance is computed afresh from i / n, so spacing errors do not add up. The
            // last point skips the inversion and uses cl.length itself, which lands it on the end
            // of the piece.
            if (i < n && !baseAt(cl, total * (static_cast<double>(i) / n), t))
                return TQ_SPIRAL_INVALID;
            // Walk along the curve piece by piece: each step integrates only
            // its own short piece.
            local =
                local + tqclothoid::rotate(tqclothoid::phaseIntegral(cl.k0, 0.5 * cl.dk, prevT, t),
                                           cl.c, cl.s);
            prevT = t;
            // The offset is applied to the emitted point only and never fed back into local, which
            // has to stay on the base curve. A positive offset lies to the right of travel.
            const Vec p = cl.base + (local - cl.offset * cl.leftNormal(t));
            double rad;
            // A record's radius belongs to the piece that follows its point, taken at that piece's
            // middle. With length 100 and 4 pieces, record 0 holds the radius at 12.5. The last
            // point has no following piece and takes the end radius.
            if (i < n) {
                double tm;
                if (!baseAt(cl, total * ((i + 0.5) / n), tm)) return TQ_SPIRAL_INVALID;
                rad = cl.offsetRadius(tm);
            } else {
                rad = cl.offsetRadius(cl.length);
            }
            records[3 * i] = p.x;
            records[3 * i + 1] = p.y;
            records[3 * i + 2] = rad;
        }
        *count = n + 1;
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F14(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* points) {
    return footPoints(r0, r1, len, bx, by, dx, dy, off, qx, qy, tqclothoid::tangentParams,
                      TQ_SPIRAL_TANGENT_POINTS, points);
}

// Pure check of a block: the answer is whether unpack accepts it, and there are no outputs.
int TQ_JCL_F15(TQ_SPIRAL_BLOCK8) {
    return guarded([&]() -> int {
        TQ_UNPACK8(cl);
        (void)cl;
        return TQ_SPIRAL_OK;
    });
}

// Only finiteness is checked here. A fit or conversion that reports false becomes
// TQ_SPIRAL_NO_SOLUTION, with the output block untouched.
int TQ_JCL_R12(double* p1x, double* p1y, double* dirx, double* diry, double* p2x, double* p2y,
               TQ_SPIRAL_BLOCK7) {
    return guarded([&]() -> int {
        const double in[6] = {*p1x, *p1y, *dirx, *diry, *p2x, *p2y};
        for (double v : in)
            if (!isFinite(v)) return TQ_SPIRAL_BAD_ARGUMENT;
        Clothoid cl;
        if (!tqclothoid::fitFromStraight({*p1x, *p1y}, {*dirx, *diry}, {*p2x, *p2y}, cl))
            return TQ_SPIRAL_NO_SOLUTION;
        double v[7];
        if (!tqclothoid::toSpiral(cl, v)) return TQ_SPIRAL_NO_SOLUTION;
        write7(v, r0, r1, len, bx, by, dx, dy);
        return TQ_SPIRAL_OK;
    });
}

namespace {

// Shared body of TQ_JCL_A9 and TQ_JCS_A9, so a change here reaches both entry points.
int spiralByStartEnd(double* r0in, double* sx, double* sy, double* r1in, double* ex, double* ey,
                     int* kind, double* lenin, double* e1, double* e2, double* e3, double* e4,
                     double* e5, TQ_SPIRAL_BLOCK7) {
    return guarded([&]() -> int {
        // The radii are part of this test, so an infinite radius is refused here, unlike in
        // spiralByPointRadius.
        const double in[7] = {*r0in, *sx, *sy, *r1in, *ex, *ey, *lenin};
        for (double v : in)
            if (!isFinite(v)) return TQ_SPIRAL_BAD_ARGUMENT;
        if (*kind != 1 && *kind != 2) return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec p1{*sx, *sy}, p2{*ex, *ey};
        Clothoid cl;
        if (!tqclothoid::fitEndpointsRadii(p1, p2, *r0in, *r1in, *kind == 1 ? 1 : -1, *lenin, cl))
            return TQ_SPIRAL_NO_SOLUTION;
        double v[7];
        if (!tqclothoid::toSpiral(cl, v)) return TQ_SPIRAL_NO_SOLUTION;
        // Of the extra results, e1 is the gap between the fitted end and the requested one, e2 the
        // clothoid parameter 1 / sqrt(|dk|), 100 for dk = 1e-4, or kInfiniteRadius at constant
        // curvature, e3 the turning over the whole length, and e4 and e5 the start and end
        // headings in radians.
        write7(v, r0, r1, len, bx, by, dx, dy);
        *e1 = tqclothoid::norm(cl.point(cl.length) - p2);
        *e2 = cl.dk == 0.0 ? kInfiniteRadius : 1.0 / std::sqrt(std::fabs(cl.dk));
        *e3 = cl.turn(cl.length);
        *e4 = headingOf(cl.tangent(0.0));
        *e5 = headingOf(cl.tangent(cl.length));
        return TQ_SPIRAL_OK;
    });
}

// Shared body of TQ_JCL_A11 and TQ_JCS_A11. The radius is left out of the finite test because an
// infinite one is valid and means a straight start.
int spiralByPointRadius(double* p1x, double* p1y, double* p2x, double* p2y, double* dirx,
                        double* diry, double* radius, TQ_SPIRAL_BLOCK7) {
    return guarded([&]() -> int {
        const double in[6] = {*p1x, *p1y, *p2x, *p2y, *dirx, *diry};
        for (double v : in)
            if (!isFinite(v)) return TQ_SPIRAL_BAD_ARGUMENT;
        const double rm = std::fabs(*radius);
        if (std::isnan(rm) || rm == 0.0) return TQ_SPIRAL_BAD_ARGUMENT;
        const Vec p1{*p1x, *p1y}, p2{*p2x, *p2y}, d{*dirx, *diry};
        const double dn = tqclothoid::norm(d);
        if (!(dn > 0.0)) return TQ_SPIRAL_BAD_ARGUMENT;
        // The side of turning is where p2 lies.
        const double side = tqclothoid::cross(d, p2 - p1);
        // With p2 exactly on the line through p1 along d there is no side to turn to. Only the
        // sign of the product is used, so d need not have unit length: d = (1,0) with p2 - p1 =
        // (10,3) gives 3, a left turn, and radius 200 then gives k0 = 0.005.
        if (side == 0.0) return TQ_SPIRAL_NO_SOLUTION;
        const double k0 = rm >= kInfiniteRadius ? 0.0 : (side > 0 ? 1.0 : -1.0) / rm;
        Clothoid cl;
        if (!tqclothoid::fitFromPointDirectionCurvature(p1, d, k0, p2, cl))
            return TQ_SPIRAL_NO_SOLUTION;
        double v[7];
        if (!tqclothoid::toSpiral(cl, v)) return TQ_SPIRAL_NO_SOLUTION;
        write7(v, r0, r1, len, bx, by, dx, dy);
        return TQ_SPIRAL_OK;
    });
}

}  // namespace

int TQ_JCL_A9(double* r0in, double* sx, double* sy, double* r1in, double* ex, double* ey, int* kind,
              double* lenin, double* e1, double* e2, double* e3, double* e4, double* e5,
              TQ_SPIRAL_BLOCK7) {
    return spiralByStartEnd(r0in, sx, sy, r1in, ex, ey, kind, lenin, e1, e2, e3, e4, e5, r0, r1,
                            len, bx, by, dx, dy);
}

int TQ_JCS_A9(double* r0in, double* sx, double* sy, double* r1in, double* ex, double* ey, int* kind,
              double* lenin, double* e1, double* e2, double* e3, double* e4, double* e5,
              TQ_SPIRAL_BLOCK7) {
    return spiralByStartEnd(r0in, sx, sy, r1in, ex, ey, kind, lenin, e1, e2, e3, e4, e5, r0, r1,
                            len, bx, by, dx, dy);
}

int TQ_JCL_F49(TQ_SPIRAL_BLOCK7, double* a, double* b) {
    return guarded([&]() -> int {
        TQ_UNPACK7(cl);
        // The first result is the arc length from the point of zero curvature to the farther end:
        // k0 = 0, k1 = 0.01, dk = 1e-4 gives 100. The second is the length at which a falling
        // curvature reaches 0, 200 for k0 = 0.01 and dk = -5e-5; beyond it TQ_JCL_F48 refuses to
        // rebuild.
        const double k1 = cl.curvatureAtEnd();
        if (cl.dk == 0.0) {
            *a = kInfiniteRadius;
            *b = kInfiniteRadius;
            return TQ_SPIRAL_OK;
        }
        *a = std::max(std::fabs(cl.k0), std::fabs(k1)) / std::fabs(cl.dk);
        // Curvature falling towards 0 along the piece limits the rebuild.
        *b = (cl.k0 * cl.dk < 0.0) ? -cl.k0 / cl.dk : kInfiniteRadius;
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F50(TQ_SPIRAL_BLOCK7, TQ_SPIRAL_BLOCK7_OUT) {
    return guarded([&]() -> int {
        TQ_UNPACK7(cl);
        // An arc or a straight has no single point of zero curvature to extend to, and dk is the
        // divisor below.
        if (cl.dk == 0.0) return TQ_SPIRAL_NO_SOLUTION;
        // Arc length (possibly behind the base or beyond the end) where the
        // curvature is 0: the clothoid's origin.
        const double tz = -cl.k0 / cl.dk;
        // The copy also carries dk, which is right in both branches: running the curve backwards
        // flips the curvature's sign and the direction of travel, and the two cancel in the slope.
        Clothoid full = cl;
        full.offset = 0.0;
        // For k0 = 0.002, dk = 1e-5 and length 300, tz is -200, so the full spiral starts 200
        // behind the base and is 500 long.
        if (tz <= 0.0) {
            // Curvature grows along the piece: the full spiral runs from the
            // origin through the piece to its end.
            full.base = cl.point(tz);
            const Vec t = cl.tangent(tz);
            full.c = t.x;
            full.s = t.y;
            full.k0 = 0.0;
            full.k1 = cl.k1;
            full.length = cl.length - tz;
        } else {
            // Curvature falls towards the origin beyond the end: the full
            // spiral runs from the origin back to the base.
            full.base = cl.point(tz);
            // Travel is reversed here, hence the negated tangent and the negated curvature at the
            // far end. For k0 = 0.005 and dk = -1e-5, tz is 500 and the result runs 500 from the
            // origin to curvature -0.005 at the old base.
            const Vec t = cl.tangent(tz);
            full.c = -t.x;
            full.s = -t.y;
            full.k0 = 0.0;
            full.k1 = -cl.k0;
            full.length = tz;
        }
        double v[7];
        if (!tqclothoid::toSpiral(full, v)) return TQ_SPIRAL_NO_SOLUTION;
        write7(v, o0, o1, o2, o3, o4, o5, o6);
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_F48(TQ_SPIRAL_BLOCK7, double* newLen, TQ_SPIRAL_BLOCK7_OUT, double* a) {
    return guarded([&]() -> int {
        TQ_UNPACK7(cl);
        const double nl = *newLen;
        if (!isFinite(nl) || !(nl > 0.0)) return TQ_SPIRAL_BAD_ARGUMENT;
        // Start point, direction, start curvature and dk are kept; only the length and the end
        // curvature that follows from it change. k0 = 0.01, dk = -5e-5 and a new length of 100
        // give k1 = 0.005.
        Clothoid rebuilt = cl;
        rebuilt.length = nl;
        rebuilt.k1 = cl.k0 + cl.dk * nl;
        // A length that carries the curvature through 0 to the other side is refused. An end
        // curvature of exactly 0, or a straight start, makes the product 0 and passes.
        if (cl.k0 * rebuilt.curvatureAtEnd() < 0.0) return TQ_SPIRAL_NO_SOLUTION;
        // unpack limited the turning only for the old length, so a longer piece has to be checked
        // again.
        if (!(turningOf(rebuilt) <= kMaxTurning)) return TQ_SPIRAL_NO_SOLUTION;
        double v[7];
        if (!tqclothoid::toSpiral(rebuilt, v)) return TQ_SPIRAL_NO_SOLUTION;
        // Keep the side of a piece that starts on a straight.
        if (cl.k0 == 0.0 && rebuilt.curvatureAtEnd() == 0.0) v[0] = *r0;
        write7(v, o0, o1, o2, o3, o4, o5, o6);
        *a = cl.dk == 0.0 ? kInfiniteRadius : 1.0 / std::sqrt(std::fabs(cl.dk));
        return TQ_SPIRAL_OK;
    });
}

int TQ_JCL_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dirx, double* diry,
               double* radius, TQ_SPIRAL_BLOCK7) {
    return spiralByPointRadius(p1x, p1y, p2x, p2y, dirx, diry, radius, r0, r1, len, bx, by, dx, dy);
}

int TQ_JCS_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dirx, double* diry,
               double* radius, TQ_SPIRAL_BLOCK7) {
    return spiralByPointRadius(p1x, p1y, p2x, p2y, dirx, diry, radius, r0, r1, len, bx, by, dx, dy);
}

}  // extern "C"

// Clothoid transitions from a tangent line into a circle: R13, R4, R1 and
// the clothoid-arc-clothoid family R40, RA4*, RA3*.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tqmathematicsnative/tqnativetransitions.h"
#include "tqmathematicsnative/tqnativetransitions_core.h"

using namespace tqtransition;

namespace {

// Lays transitions from a tangent line into a circle and hands the pieces back through C
// functions. Each exported function packs its parameters into an array of pointers, and the
// routine behind it reads inputs and writes answers by slot number, so parameter order and slot
// numbers must stay in step. Where a length or an arc angle is unknown, solveTangentCircle finds
// the placements; r4, r1 and r40 compute theirs directly. Some spiral records bring a length in
// before they take the answer, so inputs are read before answers are written.
constexpr double kPi = std::numbers::pi;
constexpr int kSamples = 720;  // arc angles: a quarter degree per sample
// A given start point counts as on the tangent line within this fraction of
// the segment's length.
constexpr double kOnLineRelative = 1e-9;
// End tangents this close to parallel with the line never cross it.
constexpr double kParallelTangents = 1e-12;
// The array routines answer at most this many records.
constexpr int kMaxRecords = 10;

struct Tangent {
    Vec p1, p2;
    double len = 0;
    Vec dir;  // unit P1 -> P2
};

bool readTangent(double** a, Tangent& t) {
    for (int i = 0; i < 4; ++i)
        if (!isFiniteValue(*a[i])) return false;
    t.p1 = {*a[0], *a[1]};
    t.p2 = {*a[2], *a[3]};
    t.len = tqclothoid::norm(t.p2 - t.p1);
    if (!(t.len > 0)) return false;
    t.dir = (1.0 / t.len) * (t.p2 - t.p1);
    return true;
}

// The origin and direction of travel: forward from P1, backward from P2.
void travel(const Tangent& t, bool forward, Vec& origin, Vec& dir) {
    origin = forward ? t.p1 : t.p2;
    dir = forward ? t.dir : -1.0 * t.dir;
}

// +1 when the circle's centre lies left of the travel, -1 right, 0 on the line.
int sideOf(Vec origin, Vec dir, Vec centre) {
    const double c = tqclothoid::cross(dir, centre - origin);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

void slots(double** a, int at, int n, double** out) {
    for (int i = 0; i < n; ++i) out[i] = a[at + i];
}

// Solves for the length of one clothoid that runs from straight to the circle's curvature. Slots 0
// to 6 are inputs; 7 and 8 take the start point, 9 the length, 10 the size of the turn and 11 to
// 17 the spiral.
int r13(double** a) {
    Tangent t;
    if (!readTangent(a, t)) return kBadInput;
    Circle c;
    c.r = *a[4];
    c.o = {*a[5], *a[6]};
    if (!positive(c.r) || !isFiniteValue(c.o.x) || !isFiniteValue(c.o.y)) return kBadInput;
    const int sigma = sideOf(t.p1, t.dir, c.o);
    // The clothoid leaves the line before it reaches full curvature, so its end circle stands
    // clear of the line. A circle that touches or cuts the line has no answer.
    if (sigma == 0 || std::fabs(tqclothoid::cross(t.dir, c.o - t.p1)) <= c.r) return kNoSolution;
    const double kc = sigma / c.r;
    std::vector<std::vector<Clothoid>> sols;
    bool off = false;
    // Curvature grows linearly from 0 to 1/r, so a length l turns by l / (2r), and the upper limit
    // 2 pi r is a turn of pi. At length 0 the piece still ends with curvature kc, so the residual
    // has a value there too.
    solveTangentCircle(
        t.p1, t.dir, t.len, c,
        [&](double l, std::vector<Piece>& ch) {
            ch = {{l, 0.0, kc}};
            return true;
        },
        0.0, 2.0 * kMaxClothoidTurn * c.r, kSamples, sols, &off);
    const std::vector<Clothoid>* best = shortestOf(sols);
    // A root that was dropped for lying outside the segment gets its own code, so the caller can
    // tell a short tangent from a figure that does not exist.
    if (!best) return off ? kTooShort : kNoSolution;
    double* sp[7];
    slots(a, 11, 7, sp);
    const Clothoid& cl = best->front();
    if (!writeSpiral(cl, sp)) return kNoSolution;
    *a[7] = cl.base.x;
    *a[8] = cl.base.y;
    *a[9] = cl.length;
    *a[10] = std::fabs(cl.turn(cl.length));
    return kOk;
}

// R4 and R1: an explicit clothoid from a point of the tangent line.
int explicitClothoid(const Tangent& t, Vec start, double len, double radius, double** sp,
                     Clothoid& cl) {
    if (!positive(len) || !isFiniteValue(radius) || radius == 0.0) return kBadInput;
    State s;
    s.p = start;
    s.d = t.dir;
    const double k = -1.0 / radius;  // positive radius: turning right
    std::vector<Clothoid> placed;
    runChain(s, {{len, 0.0, k}}, &placed);
    cl = placed.front();
    if (!writeSpiral(cl, sp)) return kNoSolution;
    return kOk;
}

// The clothoid starts at P1 with a given length and signed radius. Besides the spiral in 12 to 18
// the answers are the end circle's centre, the foot of that centre on the line, the end point, and
// where the end tangent meets the line.
int r4(double** a) {
    Tangent t;
    if (!readTangent(a, t)) return kBadInput;
    const double len = *a[4], radius = *a[5];
    double* sp[7];
    slots(a, 12, 7, sp);
    // Checked before anything is written.
    if (!positive(len) || !isFiniteValue(radius) || radius == 0.0) return kBadInput;
    Clothoid cl;
    const int code = explicitClothoid(t, t.p1, len, radius, sp, cl);
    if (code != kOk) return code;
    const Vec end = cl.point(len), d = cl.tangent(len);
    const Vec centre = end + (1.0 / cl.k1) * leftOf(d);
    *a[6] = centre.x;
    *a[7] = centre.y;
    const Vec foot = t.p1 + tqclothoid::dot(centre - t.p1, t.dir) * t.dir;
    *a[8] = foot.x;
    *a[9] = foot.y;
    *a[19] = end.x;
    *a[20] = end.y;
    // Where the end tangent crosses the tangent line.
    const double den = tqclothoid::cross(d, t.dir);
    // The foot of the end point stands in when the end tangent is parallel to the line, as after a
    // turn of pi.
    Vec q2 = t.p1 + tqclothoid::dot(end - t.p1, t.dir) * t.dir;
    if (std::fabs(den) > kParallelTangents) {
        // The point end + u * d is on the line when its offset from P1 has no cross product with
        // the line's direction; this is that condition solved for u.
        const double u = tqclothoid::cross(t.p1 - end, t.dir) / den;
        q2 = end + u * d;
    }
    *a[21] = q2.x;
    *a[22] = q2.y;
    return kOk;
}

// Builds the same clothoid as r4, but from a given start point. That point must be on the line
// through P1 and P2; its position along the line is not tested.
int r1(double** a) {
    Tangent t;
    if (!readTangent(a, t)) return kBadInput;
    const Vec s{*a[4], *a[5]};
    const double len = *a[6], radius = *a[7];
    if (!isFiniteValue(s.x) || !isFiniteValue(s.y)) return kBadInput;
    if (!positive(len) || !isFiniteValue(radius) || radius == 0.0) return kBadInput;
    // The cross product with a unit vector is a distance, so with a tangent 200 long the point may
    // be 2e-7 off.
    if (std::fabs(tqclothoid::cross(t.dir, s - t.p1)) > kOnLineRelative * t.len) return kPointOff;
    double* sp[7];
    slots(a, 14, 7, sp);
    Clothoid cl;
    const int code = explicitClothoid(t, s, len, radius, sp, cl);
    if (code != kOk) return code;
    const Vec end = cl.point(len), d = cl.tangent(len);
    const Vec centre = end + (1.0 / cl.k1) * leftOf(d);
    *a[8] = end.x;
    *a[9] = end.y;
    *a[10] = centre.x;
    *a[11] = centre.y;
    return kOk;
}

struct TCInput {
    Tangent t;
    Circle c;
    double q = 0;
};

// Reads slots 0 to 7, which the tangent-circle routines from r40 on share. The centre comes before
// the radius here, while r13 has the radius first. q is the radius of the chain's arc.
int readTC(double** a, TCInput& in) {
    if (!readTangent(a, in.t)) return kBadInput;
    in.c.o = {*a[4], *a[5]};
    in.c.r = *a[6];
    in.q = *a[7];
    if (!isFiniteValue(in.c.o.x) || !isFiniteValue(in.c.o.y) || !positive(in.c.r) ||
        !positive(in.q))
        return kBadInput;
    return kOk;
}

// Needs no root search: the clothoid is fully given, so at most two places on the line let the arc
// of radius q touch the circle, and the arc ends at the touching point. The shorter figure wins.
int r40(double** a) {
    TCInput in;
    int code = readTC(a, in);
    if (code != kOk) return code;
    // Slot 10 is the third of the spiral record in 8 to 14. It brings the length in, so it must be
    // read before writeSpiral fills the record.
    const double l1 = *a[10];
    if (!positive(l1) || in.q == in.c.r) return kBadInput;
    const int sigma = sideOf(in.t.p1, in.t.dir, in.c.o);
    if (sigma == 0) return kNoSolution;
    const double kq = sigma / in.q;
    // The clothoid from the line's origin; its end circle must touch the circle.
    State s0;
    const State e = runChain(s0, {{l1, 0.0, kq}});
    const Vec ca = centreOf(e);
    const Vec rel = in.c.o - in.t.p1;
    const double lat = tqclothoid::cross(in.t.dir, rel), along = tqclothoid::dot(in.t.dir, rel);
    // One circle touches the other from inside when their centres are |q - r| apart. If that is 5
    // and the lateral gap dy is 3, h is 4: the arc's centre lies 4 before or 4 beyond the circle's
    // centre along the line. A gap wider than the distance leaves no placement.
    const double touch = std::fabs(in.q - in.c.r);
    const double dy = lat - ca.y;
    const double h2 = touch * touch - dy * dy;
    if (h2 < 0) return kNoSolution;
    const double h = std::sqrt(h2);
    bool off = false;
    std::vector<Clothoid> best;
    for (double sgn : {-1.0, 1.0}) {
        const double shift = along - sgn * h - ca.x;
        const double slack = kSegmentSlack * in.t.len;
        if (shift < -slack || shift > in.t.len + slack) {
            off = true;
            continue;
        }
        State st;
        st.p = in.t.p1 + shift * in.t.dir;
        st.d = in.t.dir;
        std::vector<Clothoid> placed;
        const State end = runChain(st, {{l1, 0.0, kq}}, &placed);
        const Vec centre = centreOf(end);
        Vec w = in.c.o - centre;
        const double wn = tqclothoid::norm(w);
        if (!(wn > 0)) continue;
        w = (1.0 / wn) * w;
        // With q = 100 and r = 60 the centres are 40 apart and the touching point is 100 out, past
        // the circle's centre. With q = 60 and r = 100 it is 60 out on the opposite side, which is
        // 100 from the circle's centre.
        const Vec tp = centre + (in.q > in.c.r ? in.q : -in.q) * w;
        const Vec a0 = end.p - centre, a1 = tp - centre;
        // The angle is counted in the direction of turning, and a path cannot run backwards: -90
        // degrees on a left-hand arc becomes 270.
        double ang = std::atan2(tqclothoid::cross(a0, a1), tqclothoid::dot(a0, a1)) * sigma;
        if (ang < 0) ang += 2 * kPi;
        runChain(end, {{ang * in.q, kq, kq}}, &placed);
        if (best.empty() || totalLength(placed) < totalLength(best)) best = placed;
    }
    if (best.empty()) return off ? kTooShort : kNoSolution;
    double* sp[7];
    slots(a, 8, 7, sp);
    if (!writeSpiral(best[0], sp)) return kNoSolution;
    const Clothoid& arc = best[1];
    // The arc's slots are not contiguous: 19 and 20 take the direction at its end.
    double* arcSlots[6] = {a[15], a[16], a[17], a[18], a[21], a[22]};
    writeArc(arc, arcSlots);
    const Vec v = arc.tangent(arc.length);
    *a[19] = v.x;
    *a[20] = v.y;
    return kOk;
}

// CAC goes from the arc's curvature directly to the circle's. The others come down to 0 first;
// then CACC_U turns the same way again, while CACC_S and CACLC_S turn the opposite way, the latter
// after a straight.
enum class Shape { CAC, CACC_U, CACC_S, CACLC_S };

// The chain of a shape for arc angle alpha, with first turning sigma.
std::vector<Piece> chainOf(Shape shape, int sigma, double q, double rc, const double* l,
                           double straight, double alpha) {
    const double kq = sigma / q;
    // Piece 0 is a clothoid and piece 1 the arc in each shape, and callers pick answers by
    // position. runChain keeps pieces of length 0, so positions hold at alpha 0 too. With sigma 1,
    // q 200 and rc 100, CAC has curvature 0 to 0.005, constant 0.005, then 0.005 to 0.01.
    switch (shape) {
        case Shape::CAC:
            return {{l[0], 0.0, kq}, {alpha * q, kq, kq}, {l[1], kq, sigma / rc}};
        case Shape::CACC_U:
            return {{l[0], 0.0, kq}, {alpha * q, kq, kq}, {l[1], kq, 0.0}, {l[2], 0.0, sigma / rc}};
        case Shape::CACC_S:
            return {
                {l[0], 0.0, kq}, {alpha * q, kq, kq}, {l[1], kq, 0.0}, {l[2], 0.0, -sigma / rc}};
        case Shape::CACLC_S:
            return {{l[0], 0.0, kq},
                    {alpha * q, kq, kq},
                    {l[1], kq, 0.0},
                    {straight, 0.0, 0.0},
                    {l[2], 0.0, -sigma / rc}};
    }
    return {};
}

// Every solution of a shape in one direction of travel with one first turning.
void solveShape(const TCInput& in, Shape shape, bool forward, int sigma, const double* l,
                double straight, std::vector<std::vector<Clothoid>>& out, bool* off) {
    Vec origin, dir;
    travel(in.t, forward, origin, dir);
    solveTangentCircle(
        origin, dir, in.t.len, in.c,
        [&](double alpha, std::vector<Piece>& ch) {
            ch = chainOf(shape, sigma, in.q, in.c.r, l, straight, alpha);
            return true;
        },
        0.0, 2.0 * kPi, kSamples, out, off);
}

bool lengthsOk(const double* l, int n) {
    for (int i = 0; i < n; ++i)
        if (!positive(l[i])) return false;
    return true;
}

// The shortest answer of `shape` for a tangent-circle input read from `a`,
// travelling forward (dirCode 1) or backward (2), with the `n` spiral lengths
// read from the records that start at slot s1At, seven slots apart.
int shortestRA(double** a, int dirCode, int s1At, Shape shape, int n, std::vector<Clothoid>& best) {
    TCInput in;
    int code = readTC(a, in);
    if (code != kOk) return code;
    if (dirCode != 1 && dirCode != 2) return kBadInput;
    double l[3];
    // Each length arrives in the third slot of the spiral record that later takes the answer. With
    // s1At = 9 these are slots 11, 18 and 25.
    for (int k = 0; k < n; ++k) l[k] = *a[s1At + 2 + 7 * k];
    if (!lengthsOk(l, n)) return kBadInput;
    Vec origin, dir;
    travel(in.t, dirCode == 1, origin, dir);
    // Only a first turning towards the circle's side, as seen in the direction of travel, is tried
    // here; ra3List tries both.
    const int sigma = sideOf(origin, dir, in.c.o);
    if (sigma == 0) return kNoSolution;
    std::vector<std::vector<Clothoid>> sols;
    bool off = false;
    solveShape(in, shape, dirCode == 1, sigma, l, 0, sols, &off);
    const std::vector<Clothoid>* shortest = shortestOf(sols);
    if (!shortest) return off ? kTooShort : kNoSolution;
    // A copy is needed because the pointer looks into sols, which ends with this call.
    best = *shortest;
    return kOk;
}

// RA4 family: dirCode 1 forward, 2 backward.
int ra4(double** a, int dirCode, int s1At) {
    std::vector<Clothoid> best;
    const int code = shortestRA(a, dirCode, s1At, Shape::CAC, 2, best);
    if (code != kOk) return code;
    double* s1[7];
    double* s2[7];
    slots(a, s1At, 7, s1);
    slots(a, s1At + 7, 7, s2);
    // Pieces 0 and 2 are the clothoids; piece 1, the arc, goes to the six slots behind both spiral
    // records.
    if (!writeSpiral(best[0], s1) || !writeSpiral(best[2], s2)) return kNoSolution;
    double* arc[6];
    slots(a, s1At + 14, 6, arc);
    writeArc(best[1], arc);
    return kOk;
}

// CACC_U gives four pieces, with the clothoids at 0, 2 and 3. Their records follow one another
// from s1At, and the arc's six slots begin at s1At + 21.
int ra3(double** a, int dirCode, int s1At) {
    std::vector<Clothoid> best;
    const int code = shortestRA(a, dirCode, s1At, Shape::CACC_U, 3, best);
    if (code != kOk) return code;
    double* sp[3][7];
    for (int k = 0; k < 3; ++k) slots(a, s1At + 7 * k, 7, sp[k]);
    if (!writeSpiral(best[0], sp[0]) || !writeSpiral(best[2], sp[1]) ||
        !writeSpiral(best[3], sp[2]))
        return kNoSolution;
    double* arc[6];
    slots(a, s1At + 21, 6, arc);
    writeArc(best[1], arc);
    return kOk;
}

// Array routines: every solution in both directions and both first turnings.
int ra3List(const TCInput& in, Shape shape, const double* l, double straight, double* records,
            double* segments, int* count) {
    // Records follow the loops, forward before backward and left first turning before right, and
    // are not sorted by length. With kMaxRecords at 10 the caller needs room for 270 doubles in
    // records and, when given, 40 in segments.
    int n = 0;
    for (bool forward : {true, false}) {
        for (int sigma : {1, -1}) {
            std::vector<std::vector<Clothoid>> sols;
            solveShape(in, shape, forward, sigma, l, straight, sols, nullptr);
            for (const auto& s : sols) {
                if (n >= kMaxRecords) break;
                const size_t last = s.size() - 1;
                double* rec = records + 27 * n;
                double* sp[3][7];
                for (int k = 0; k < 3; ++k)
                    for (int i = 0; i < 7; ++i) sp[k][i] = rec + 7 * k + i;
                // A solution with a spiral that cannot be written is passed over without raising
                // n, so the next one reuses its record.
                if (!writeSpiral(s[0], sp[0]) || !writeSpiral(s[2], sp[1]) ||
                    !writeSpiral(s[last], sp[2]))
                    continue;
                double* arc[6] = {rec + 21, rec + 22, rec + 23, rec + 24, rec + 25, rec + 26};
                writeArc(s[1], arc);
                if (segments) {
                    // Piece 3 is the straight only in CACLC_S, so segments must be null for the
                    // other shapes.
                    const Clothoid& line = s[3];
                    const Vec b = line.point(0.0), e = line.point(line.length);
                    double* seg = segments + 4 * n;
                    seg[0] = b.x;
                    seg[1] = b.y;
                    seg[2] = e.x;
                    seg[3] = e.y;
                }
                ++n;
            }
        }
    }
    *count = n;
    // Finding nothing is no error here, unlike in shortestRA: the code is kOk and the count 0.
    return kOk;
}

int ra3vw(double** a, Shape shape) {
    TCInput in;
    int code = readTC(a, in);
    if (code != kOk) return code;
    const double l[3] = {*a[8], *a[9], *a[10]};
    if (!lengthsOk(l, 3)) return kBadInput;
    // Slots 11 and 12 are handed on as pointers, not read as numbers: the records array, and the
    // count, an int pointer that is cast back before use.
    return ra3List(in, shape, l, 0, a[11], nullptr, reinterpret_cast<int*>(a[12]));
}

int ra3r(double** a) {
    TCInput in;
    int code = readTC(a, in);
    if (code != kOk) return code;
    // Slots 11 to 14 hold m2, m3, m4 and m1. The first three pieces of l are put in path order,
    // and m4 is the straight.
    const double l[3] = {*a[14], *a[11], *a[12]};  // m1 comes last
    const double straight = *a[13];
    if (!lengthsOk(l, 3) || !positive(straight)) return kBadInput;
    return ra3List(in, Shape::CACLC_S, l, straight, a[8], a[9], reinterpret_cast<int*>(a[10]));
}

}  // namespace

#define TQ_T8                                                                                 \
    double *p1x, double *p1y, double *p2x, double *p2y, double *ocx, double *ocy, double *rc, \
        double *q
#define TQ_LT8 p1x, p1y, p2x, p2y, ocx, ocy, rc, q

extern "C" {

// A parameter's place in v is the slot number r13 uses, so inserting one shifts the slots after
// it; the same holds for the wrappers below. guarded turns an exception into kInternal.
int TQ_JCL_R13(double* p1x, double* p1y, double* p2x, double* p2y, double* rc, double* ocx,
               double* ocy, double* xx, double* xy, double* u1, double* u2, TQ_P(s)) {
    double* v[] = {p1x, p1y, p2x, p2y, rc, ocx, ocy, xx, xy, u1, u2, TQ_L(s)};
    return guarded([&] { return r13(v); });
}
int TQ_JCL_R4(double* p1x, double* p1y, double* p2x, double* p2y, double* length, double* radius,
              double* cx, double* cy, double* xx, double* xy, double* u1, double* u2, TQ_P(s),
              double* q1x, double* q1y, double* q2x, double* q2y) {
    double* v[] = {p1x, p1y, p2x, p2y,     length, radius, cx,  cy, xx,
                   xy,  u1,  u2,  TQ_L(s), q1x,    q1y,    q2x, q2y};
    return guarded([&] { return r4(v); });
}
int TQ_JCL_R1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
              double* length, double* radius, double* qx, double* qy, double* xx, double* xy,
              double* u1, double* u2, TQ_P(s)) {
    double* v[] = {p1x, p1y, p2x, p2y, sx, sy, length, radius, qx, qy, xx, xy, u1, u2, TQ_L(s)};
    return guarded([&] { return r1(v); });
}
int TQ_JCL_R40(TQ_T8, TQ_P(s1), double* t1x, double* t1y, double* t2x, double* t2y, double* vx,
               double* vy, double* radius, double* length) {
    double* v[] = {TQ_LT8, TQ_L(s1), t1x, t1y, t2x, t2y, vx, vy, radius, length};
    return guarded([&] { return r40(v); });
}
// The flag takes slot 8, so the records start at 9. Its value is read through the int parameter,
// not through v: 1 is forward, 2 backward, and other values give kBadInput.
int TQ_JCL_RA4(TQ_T8, int* flag, TQ_P(s1), TQ_P(s2), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_I(flag), TQ_L(s1), TQ_L(s2), TQ_LA6(arc)};
    return guarded([&] { return ra4(v, *flag, 9); });
}
// RA4A always travels backward from P2 and RA4B forward from P1. Without a flag the records start
// at slot 8.
int TQ_JCL_RA4A(TQ_T8, TQ_P(s1), TQ_P(s2), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_L(s1), TQ_L(s2), TQ_LA6(arc)};
    return guarded([&] { return ra4(v, 2, 8); });
}
int TQ_JCL_RA4B(TQ_T8, TQ_P(s1), TQ_P(s2), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_L(s1), TQ_L(s2), TQ_LA6(arc)};
    return guarded([&] { return ra4(v, 1, 8); });
}
int TQ_JCL_RA3(TQ_T8, int* flag, TQ_P(s1), TQ_P(s2), TQ_P(s3), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_I(flag), TQ_L(s1), TQ_L(s2), TQ_L(s3), TQ_LA6(arc)};
    return guarded([&] { return ra3(v, *flag, 9); });
}
int TQ_JCL_RA3A(TQ_T8, TQ_P(s1), TQ_P(s2), TQ_P(s3), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_L(s1), TQ_L(s2), TQ_L(s3), TQ_LA6(arc)};
    return guarded([&] { return ra3(v, 2, 8); });
}
int TQ_JCL_RA3B(TQ_T8, TQ_P(s1), TQ_P(s2), TQ_P(s3), TQ_A6(arc)) {
    double* v[] = {TQ_LT8, TQ_L(s1), TQ_L(s2), TQ_L(s3), TQ_LA6(arc)};
    return guarded([&] { return ra3(v, 1, 8); });
}
int TQ_JCL_RA3V(TQ_T8, double* m1, double* m2, double* m3, double* records, int* count) {
    double* v[] = {TQ_LT8, m1, m2, m3, records, TQ_I(count)};
    return guarded([&] { return ra3vw(v, Shape::CACC_U); });
}
int TQ_JCL_RA3W(TQ_T8, double* m1, double* m2, double* m3, double* records, int* count) {
    double* v[] = {TQ_LT8, m1, m2, m3, records, TQ_I(count)};
    return guarded([&] { return ra3vw(v, Shape::CACC_S); });
}
// The three array pointers come before the lengths here, the reverse of RA3V and RA3W, which is
// why ra3r has its own slot numbers.
int TQ_JCL_RA3R(TQ_T8, double* records, double* segments, int* count, double* m2, double* m3,
                double* m4, double* m1) {
    double* v[] = {TQ_LT8, records, segments, TQ_I(count), m2, m3, m4, m1};
    return guarded([&] { return ra3r(v); });
}

}  // extern "C"

// Arcs, and a clothoid followed by an arc, between a tangent line and a circle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biclothoid_check.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"

using namespace bicheck;

namespace {

constexpr double kTolTangentcircle = 1e-8;

struct LineCircle {
    std::string name;
    P p1, p2;  // the tangent line
    P c;       // circle centre
    double k;  // circle radius
    P d() const { return unit(p2 - p1); }
    P n() const { return P{-d().y, d().x}; }
    // A point given in the line's frame (x along, y to the left).
    P at(double x, double y) const { return p1 + x * d() + y * n(); }
};

LineCircle make(const std::string& name, double cx, double cy, double k) {
    LineCircle s{name, {100, 50}, {}, {}, k};
    s.p2 = s.p1 + 400.0 * polar(0.3);
    s.c = s.at(cx, cy);
    return s;
}

std::vector<LineCircle> setups() {
    return {make("apart", 150, 80, 40), make("crossing", 200, -30, 60),
            make("touching", 100, 40, 40), make("wide", 250, 10, 100)};
}

struct ArcRec {
    P o;
    double r;  // signed: positive clockwise
    P start, end;
};

double sweepOf(const ArcRec& a) {
    const P u = a.start - a.o, v = a.end - a.o;
    double ang = std::atan2(cross(u, v), dot(u, v));
    if (a.r > 0) ang = -ang;
    if (ang < 0) ang += 2 * std::numbers::pi;
    return ang;
}

// An arc of the family: starts on the line leaving along P1 -> P2, ends on K
// touching it, turning by the sign of its radius.
void checkArc(const LineCircle& s, const ArcRec& a, const std::string& what) {
    SCOPED_TRACE(s.name + ": " + what);
    const double r = std::fabs(a.r);
    ASSERT_GT(r, 0.0);
    EXPECT_LT(lineDistance(s.p1, s.p2, a.start), kTolTangentcircle);
    EXPECT_NEAR(norm(a.start - a.o), r, kTolTangentcircle);
    EXPECT_NEAR(dot(a.o - a.start, s.d()), 0.0, kTolTangentcircle);  // tangent to the line
    EXPECT_EQ(a.r > 0, cross(s.d(), a.o - a.start) < 0);  // clockwise: centre on the right
    EXPECT_NEAR(norm(a.end - s.c), s.k, kTolTangentcircle);  // ends on K
    EXPECT_NEAR(norm(a.end - a.o), r, kTolTangentcircle);
    const double dist = norm(a.o - s.c);  // touches K there
    EXPECT_LT(std::min(std::fabs(dist - (r + s.k)), std::fabs(dist - std::fabs(r - s.k))),
              kTolTangentcircle);
    EXPECT_LT(std::fabs(cross(unit(a.end - a.o), unit(a.end - s.c))), 1e-9);
}

// The records of the arcs of a radius carry no sign: each is read here as
// the arc that leaves the line along P1 -> P2, clockwise when its centre is
// on the right. The radius slot is never rewritten.
int rc3(const LineCircle& s, double radius, std::vector<ArcRec>& out) {
    std::vector<double> buf(6 * 1000, 0.0);
    double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, kx = s.c.x, ky = s.c.y, kr = s.k,
           tol = 1e-10;
    const double asked = radius;
    const int n = TQ_JCL_RC3(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &radius, buf.data(), &tol);
    EXPECT_EQ(radius, asked);
    for (int i = 0; i < n; ++i) {
        const P o{buf[6 * i], buf[6 * i + 1]}, start{buf[6 * i + 2], buf[6 * i + 3]};
        const double r = cross(s.d(), o - start) < 0 ? std::fabs(radius) : -std::fabs(radius);
        out.push_back({o, r, start, {buf[6 * i + 4], buf[6 * i + 5]}});
    }
    return n;
}

using ListRoutine = int (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, int*, int*, double*);

int list7(const LineCircle& s, double a, double b, bool throughPoint, std::vector<ArcRec>& out,
          int capacity = 1000) {
    std::vector<double> buf(7 * 1000, -7.0);
    double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, kx = s.c.x, ky = s.c.y, kr = s.k,
           tol = 1e-10;
    int count = 0;
    int code = 0;
    if (throughPoint) {
        double px = a, py = b;
        code = TQ_JCL_RC4(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &px, &py, buf.data(), &count,
                          &capacity, &tol);
    } else {
        double len = a;
        code = TQ_JCL_RC5(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &len, buf.data(), &count,
                          &capacity, &tol);
    }
    for (int i = 0; i < count; ++i) {
        const double* r = &buf[7 * i];
        out.push_back({{r[0], r[1]}, r[2], {r[3], r[4]}, {r[5], r[6]}});
    }
    for (size_t i = 7 * static_cast<size_t>(count); i < buf.size(); ++i)
        EXPECT_EQ(buf[i], -7.0) << "written past the count";
    return code;
}

TEST(BiclothoidTangentCircle, ArcsOfARadiusTouchLineAndCircle) {
    for (const LineCircle& s : setups())
        for (double radius : {15.0, -15.0, 30.0, -30.0, 120.0, -120.0}) {
            std::vector<ArcRec> arcs;
            const int n = rc3(s, radius, arcs);
            EXPECT_GE(n, 0);
            for (const ArcRec& a : arcs) checkArc(s, a, "radius " + std::to_string(radius));
        }
}

TEST(BiclothoidTangentCircle, ArcsOfARadiusCountedByHand) {
    // Every arc of the radius is found, whatever the turning asked: the same
    // arcs for r and -r, those on the side the turning leaves the line first.
    // K 12 to the left of the line with radius 10, clear of it: no arc on the
    // right reaches it. On the left, radius 4: centres 4 from the line, two
    // touch K from outside (|O - C| = 14), none from inside (6 < 8).
    // Radius 15: two from outside (25) and two holding K inside (5 > 3).
    // K 3 to the left with radius 10 crosses the line: radius 4 gives four
    // on the left (14 and 6 from C, 1 off the line's parallel) and two on
    // the right (14 only: 6 is below 7).
    struct Count {
        double cy, r;
        int left, right;
    };
    for (const Count c :
         {Count{12, 4, 2, 0}, Count{12, 15, 4, 0}, Count{12, 40, 4, 0}, Count{3, 4, 4, 2}}) {
        const LineCircle s = make("hand", 50, c.cy, 10);
        for (const double sign : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "K at " << c.cy << ", radius " << sign * c.r);
            std::vector<ArcRec> arcs;
            ASSERT_EQ(rc3(s, sign * c.r, arcs), c.left + c.right);
            // The side the asked turning leaves along P1 -> P2 comes first:
            // the left for a counter-clockwise (negative) radius.
            const int leading = sign < 0 ? c.left : c.right;
            int left = 0, outside = 0;
            for (int i = 0; i < static_cast<int>(arcs.size()); ++i) {
                const ArcRec& a = arcs[i];
                checkArc(s, a, "by hand");
                const bool onLeft = a.r < 0;
                left += onLeft;
                outside += std::fabs(norm(a.o - s.c) - (c.r + 10)) < kTolTangentcircle;
                EXPECT_EQ(onLeft == (sign < 0), i < leading) << i;
            }
            EXPECT_EQ(left, c.left);
            if (c.cy == 12 && c.r == 15) EXPECT_EQ(outside, 2);
        }
    }
    std::vector<ArcRec> none;
    EXPECT_EQ(rc3(make("hand", 50, 12, 10), 0.0, none), 0);
}

TEST(BiclothoidTangentCircle, TwoArcsStartAtAPointOfTheLine) {
    for (const LineCircle& s : setups()) {
        const P st = s.at(-40, 0);
        double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, sx = st.x, sy = st.y,
               kx = s.c.x, ky = s.c.y, kr = s.k, tol = 1e-10;
        double e1x = 0, e1y = 0, o1x = 0, o1y = 0, r1 = 0, e2x = 0, e2y = 0, o2x = 0, o2y = 0,
               r2 = 0;
        const int code = TQ_JCL_RC1(&p1x, &p1y, &p2x, &p2y, &sx, &sy, &kx, &ky, &kr, &e1x, &e1y,
                                    &o1x, &o1y, &r1, &e2x, &e2y, &o2x, &o2y, &r2, &tol);
        ASSERT_LE(code, TQ_BICLOTHOID_ONE_CANDIDATE) << s.name;
        checkArc(s, {{o1x, o1y}, r1, st, {e1x, e1y}}, "first");
        if (code == 0) checkArc(s, {{o2x, o2y}, r2, st, {e2x, e2y}}, "second");
    }
}

TEST(BiclothoidTangentCircle, TwoArcsEndAtAPointOfTheCircle) {
    for (const LineCircle& s : setups()) {
        const P e = s.c + s.k * polar(2.2);
        double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, ex = e.x, ey = e.y,
               kx = s.c.x, ky = s.c.y, kr = s.k, tol = 1e-10;
        double o1x = 0, o1y = 0, r1 = 0, s1x = 0, s1y = 0, o2x = 0, o2y = 0, r2 = 0, s2x = 0,
               s2y = 0;
        const int code = TQ_JCL_RC2(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &ex, &ey, &o1x, &o1y,
                                    &r1, &s1x, &s1y, &o2x, &o2y, &r2, &s2x, &s2y, &tol);
        ASSERT_LE(code, TQ_BICLOTHOID_ONE_CANDIDATE) << s.name;
        checkArc(s, {{o1x, o1y}, r1, {s1x, s1y}, e}, "first");
        if (code == 0) checkArc(s, {{o2x, o2y}, r2, {s2x, s2y}, e}, "second");
    }
}

TEST(BiclothoidTangentCircle, PointsOffTheirLineOrCircleAreRefused) {
    const LineCircle s = make("apart", 150, 80, 40);
    double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, kx = s.c.x, ky = s.c.y, kr = s.k,
           tol = 1e-10;
    double out[10] = {};
    const P off = s.at(10, 1);
    double x = off.x, y = off.y;
    EXPECT_EQ(TQ_JCL_RC1(&p1x, &p1y, &p2x, &p2y, &x, &y, &kx, &ky, &kr, &out[0], &out[1], &out[2],
                         &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &tol),
              TQ_BICLOTHOID_POINT_OFF);
    const P offK = s.c + (s.k + 1) * polar(1.0);
    x = offK.x;
    y = offK.y;
    EXPECT_EQ(TQ_JCL_RC2(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &x, &y, &out[0], &out[1], &out[2],
                         &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &tol),
              TQ_BICLOTHOID_POINT_OFF);
    for (double v : out) EXPECT_EQ(v, 0.0);
}

// Independent count of the circles through P tangent to the line and to K:
// centres on the parabola of points equidistant from P and the line, scanned
// densely for sign changes of the two tangency residuals.
int bruteCountThrough(const LineCircle& s, P pw) {
    const P p{dot(pw - s.p1, s.d()), dot(pw - s.p1, s.n())};
    const P c{dot(s.c - s.p1, s.d()), dot(s.c - s.p1, s.n())};
    auto centre = [&](double x) { return P{x, ((x - p.x) * (x - p.x) + p.y * p.y) / (2 * p.y)}; };
    int count = 0;
    for (int kind = 0; kind < 2; ++kind) {
        auto f = [&](double x) {
            const P o = centre(x);
            const double r = std::fabs(o.y), dist = norm(o - c);
            return kind == 0 ? dist - (r + s.k) : dist - std::fabs(r - s.k);
        };
        double prev = f(p.x - 5000);
        for (double x = p.x - 5000 + 0.01; x <= p.x + 5000; x += 0.01) {
            const double v = f(x);
            if ((prev < 0) != (v < 0)) ++count;
            prev = v;
        }
    }
    return count;
}

TEST(BiclothoidTangentCircle, ArcsThroughAPoint) {
    for (const LineCircle& s : setups())
        for (P local : {P{60, 25}, P{-30, -20}, P{180, 5}}) {
            const P pw = s.at(local.x, local.y);
            if (std::fabs(norm(pw - s.c) - s.k) < 1) continue;
            std::vector<ArcRec> arcs;
            const int code = list7(s, pw.x, pw.y, true, arcs);
            EXPECT_TRUE(code == 0 || code == TQ_BICLOTHOID_NO_SOLUTION) << s.name;
            EXPECT_EQ(static_cast<int>(arcs.size()), bruteCountThrough(s, pw)) << s.name;
            for (const ArcRec& a : arcs) {
                checkArc(s, a, "through");
                EXPECT_NEAR(norm(pw - a.o), std::fabs(a.r), kTolTangentcircle);
            }
        }
}

TEST(BiclothoidTangentCircle, ArcsThroughAPointRespectTheCapacity) {
    const LineCircle s = make("apart", 150, 80, 40);
    const P pw = s.at(60, 25);
    std::vector<ArcRec> all, one;
    ASSERT_EQ(list7(s, pw.x, pw.y, true, all), 0);
    ASSERT_GT(all.size(), 1u);
    EXPECT_EQ(list7(s, pw.x, pw.y, true, one, 1), TQ_BICLOTHOID_CAPACITY);
    EXPECT_EQ(one.size(), 1u);
}

TEST(BiclothoidTangentCircle, ArcsOfALengthHaveIt) {
    for (const LineCircle& s : setups())
        for (double length : {20.0, 75.0, 300.0}) {
            std::vector<ArcRec> arcs;
            const int code = list7(s, length, 0, false, arcs);
            EXPECT_TRUE(code == 0 || code == TQ_BICLOTHOID_NO_SOLUTION) << s.name;
            EXPECT_EQ(code == 0, !arcs.empty());
            for (const ArcRec& a : arcs) {
                checkArc(s, a, "length " + std::to_string(length));
                EXPECT_NEAR(std::fabs(a.r) * sweepOf(a), length, 1e-8 * length);
            }
        }
}

TEST(BiclothoidTangentCircle, AnArcOfARadiusIsFoundAgainByItsLength) {
    for (const LineCircle& s : setups()) {
        std::vector<ArcRec> byRadius;
        rc3(s, -30.0, byRadius);
        for (const ArcRec& a : byRadius) {
            const double length = 30.0 * sweepOf(a);
            std::vector<ArcRec> byLength;
            list7(s, length, 0, false, byLength);
            bool found = false;
            for (const ArcRec& b : byLength)
                found = found || (norm(b.o - a.o) < 1e-6 && std::fabs(b.r - a.r) < 1e-6);
            EXPECT_TRUE(found) << s.name << " length " << length;
        }
    }
}

TEST(BiclothoidTangentCircle, ClothoidThenArc) {
    for (const LineCircle& s : setups())
        for (double len : {0.0, 25.0, 60.0}) {
            const double b = 30.0;
            std::vector<double> buf(15 * 1000, 0.0);
            double p1x = s.p1.x, p1y = s.p1.y, p2x = s.p2.x, p2y = s.p2.y, kx = s.c.x, ky = s.c.y,
                   kr = s.k, a = len, bb = b, tol = 1e-10;
            int count = 0, capacity = 1000;
            const int code = TQ_JC_RA41(&p1x, &p1y, &p2x, &p2y, &kx, &ky, &kr, &a, &bb, buf.data(),
                                        &count, &capacity, &tol);
            ASSERT_EQ(code, 0) << s.name;
            ASSERT_GT(count, 0);
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE(s.name + " record " + std::to_string(i));
                const double* r = &buf[15 * i];
                const Spiral sp = spiralOf(r);
                EXPECT_GE(std::fabs(sp.startRadius), 1e20);
                EXPECT_NEAR(std::fabs(sp.endRadius), b, 1e-12);
                EXPECT_EQ(sp.endRadius > 0, sp.startRadius > 0);
                EXPECT_EQ(r[13], sp.endRadius);  // the arc keeps the clothoid's radius
                EXPECT_NEAR(sp.length, len, 1e-12);
                EXPECT_LT(lineDistance(s.p1, s.p2, sp.base), kTolTangentcircle);
                EXPECT_LT(norm(unit(sp.dir) - s.d()), kTolTangentcircle);
                const Eval e = evalEnd(sp);
                const P arcStart{r[7], r[8]}, arcEnd{r[9], r[10]}, o{r[11], r[12]};
                EXPECT_LT(norm(e.point - arcStart), kTolTangentcircle);
                // The arc continues the clothoid's direction.
                const P v = (1.0 / b) * (arcStart - o);
                const P dir = r[13] < 0 ? P{-v.y, v.x} : P{v.y, -v.x};
                EXPECT_LT(norm(polar(e.heading) - dir), kTolTangentcircle);
                ArcRec arc{o, r[13], arcStart, arcEnd};
                EXPECT_NEAR(norm(arcEnd - o), b, kTolTangentcircle);
                EXPECT_NEAR(norm(arcEnd - s.c), s.k, kTolTangentcircle);
                const double dist = norm(o - s.c);
                EXPECT_LT(
                    std::min(std::fabs(dist - (b + s.k)), std::fabs(dist - std::fabs(b - s.k))),
                    kTolTangentcircle);
                EXPECT_NEAR(r[14], b * sweepOf(arc), 1e-9);
            }
        }
}

TEST(BiclothoidTangentCircle, BadInputsGiveNoRecords) {
    const LineCircle s = make("apart", 150, 80, 40);
    std::vector<ArcRec> arcs;
    LineCircle flat = s;
    flat.k = 0.0;
    EXPECT_EQ(rc3(flat, 10.0, arcs), 0);
    EXPECT_EQ(list7(flat, 10, 10, true, arcs), TQ_BICLOTHOID_BAD_INPUT);
    EXPECT_EQ(list7(s, -5, 0, false, arcs), TQ_BICLOTHOID_BAD_INPUT);
    LineCircle point = s;
    point.p2 = point.p1;
    EXPECT_EQ(list7(point, 50, 0, false, arcs), TQ_BICLOTHOID_BAD_INPUT);
    EXPECT_TRUE(arcs.empty());
}

}  // namespace

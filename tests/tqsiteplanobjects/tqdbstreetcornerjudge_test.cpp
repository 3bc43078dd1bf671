// One judgement of a street's corners for the plan street and the 3D
// street. A sharp corner is judged as a rounded one is: each offset line's
// straight run to where it meets the next must run forward along its leg
// and end within the leg after, else the corner is too tight, named at the
// vertex whose line runs back; an arc must fit its legs. The 3D street of
// the same shape gets the same verdict, through its appends and as it
// tells it of a street it holds, near the origin and at site coordinates
// alike, and a made outline's ring never crosses itself. The 3D street's
// removals, scales and grips are judged alike, and a refusal leaves it as
// it was. Both streets split alike, into pieces that hold every vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/recordtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

namespace cornerjudge {

constexpr double kPi = std::numbers::pi;
using Unmade = TqCvUnmadeCorner;

double degrees(double d) {
    return d * kPi / 180.0;
}

// A corner of the axis: its turn (to the left positive), radius and join.
struct Corner {
    double turn = 0.0, radius = 0.0;
    TqJoinType join = kTqJoinSharp;
};

// A street of the width a side, in one band or in two (the inner one of
// the width `inner`): its legs and the corners between them. Every offset
// line's arc is concentric with the outermost one's, so that the outline
// is judged by the outermost lines.
struct Shape {
    std::vector<double> legs;
    std::vector<Corner> corners;
    double width = 3.5;
    double inner = 0.0;

    // The outermost offset.
    int outermost() const { return inner > 0.0 ? 2 : 1; }
    // The band widths of a plan vertex, the axis first.
    std::vector<double> bands() const {
        return inner > 0.0 ? std::vector<double>{0, inner, width - inner}
                           : std::vector<double>{0, width};
    }

    std::vector<ZcGePoint2d> points(const ZcGePoint2d& start, double heading) const {
        std::vector<ZcGePoint2d> out{start};
        for (std::size_t i = 0; i < legs.size(); ++i) {
            if (i > 0) heading += corners[i - 1].turn;
            out.push_back(out.back() +
                          ZcGeVector2d(std::cos(heading), std::sin(heading)) * legs[i]);
        }
        return out;
    }
    // The corner at vertex i (none at the ends).
    Corner at(std::size_t i) const {
        return i == 0 || i > corners.size() ? Corner() : corners[i - 1];
    }
    // The same street turning the other way at every corner.
    Shape mirrored() const {
        Shape out = *this;
        for (Corner& c : out.corners) c.turn = -c.turn;
        return out;
    }
    // How much of a leg the line on the side (+1 left) takes at a corner,
    // from the vertex along the axis: a rounded corner's lines touch down
    // where the axis arc of radius plus width does; a sharp corner's inner
    // lines meet a width's miter back along the leg, its outer ones as far
    // beyond it.
    double take(std::size_t corner, int side) const {
        const Corner& c = corners[corner];
        const double half = std::tan(std::fabs(c.turn) / 2.0);
        if (c.join == kTqJoinRounded) return (c.radius + width) * half;
        return ((c.turn > 0) == (side > 0) ? width : -width) * half;
    }
    // The least that is left, over the lines of the legs, once the corner
    // at a leg's start took its share (its line's run must end within the
    // leg) and then the corner at its end (and start there), and over the
    // sharp corners of ten widths less how far their lines meet from the
    // vertex: negative when a corner cannot be made.
    double room() const {
        double least = 1e300;
        for (std::size_t i = 0; i < legs.size(); ++i)
            for (const int side : {1, -1}) {
                const double first = i > 0 ? take(i - 1, side) : 0.0;
                const double last = i + 1 < legs.size() ? take(i, side) : 0.0;
                least = std::min({least, legs[i] - first, legs[i] - first - last});
            }
        for (const Corner& c : corners)
            if (c.join != kTqJoinRounded)
                least = std::min(least, width * (10.0 - 1.0 / std::cos(std::fabs(c.turn) / 2.0)));
        return least;
    }
    // The band's area: twice the width along the axis, whose rounded
    // corners are arcs of radius plus width.
    double area() const {
        double length = 0.0;
        for (double leg : legs) length += leg;
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (corners[i].join == kTqJoinRounded)
                length -=
                    2.0 * take(i, 1) - (corners[i].radius + width) * std::fabs(corners[i].turn);
        return 2.0 * width * length;
    }
};

// The ring of the outline: the left line, then the right one back, its
// arcs taken as short chords, every point from the first.
std::vector<ZcGePoint2d> ringOf(const ZcDbPolyline& left, const ZcDbPolyline& right) {
    std::vector<ZcGePoint2d> ring;
    ZcGePoint2d origin;
    left.getPointAt(0, origin);
    auto add = [&](const ZcDbPolyline& line, bool backwards) {
        const int n = static_cast<int>(line.numVerts());
        auto point = [&](int i) {
            ZcGePoint2d p;
            line.getPointAt(static_cast<unsigned>(i), p);
            return ZcGePoint2d::kOrigin + (p - origin);
        };
        auto bulge = [&](int i) {
            double b = 0.0;
            line.getBulgeAt(static_cast<unsigned>(i), b);
            return b;
        };
        for (int step = 0; step < n; ++step) {
            const int i = backwards ? n - 1 - step : step;
            ring.push_back(point(i));
            if (step == n - 1) break;
            const int to = backwards ? i - 1 : i + 1;
            const double b = backwards ? -bulge(i - 1) : bulge(i);
            if (b == 0.0) continue;
            const ZcGePoint2d a = point(i), e = point(to);
            const double sweep = 4.0 * std::atan(b);
            const ZcGeVector2d chord = e - a;
            const ZcGeVector2d normal = ZcGeVector2d(-chord.y, chord.x).normal();
            const ZcGePoint2d centre =
                a + chord * 0.5 + normal * (chord.length() / 2.0 / std::tan(sweep / 2.0));
            const ZcGeVector2d from = a - centre;
            for (int j = 1; j < 8; ++j) {
                const double t = sweep * j / 8.0;
                ring.push_back(centre + ZcGeVector2d(from.x * std::cos(t) - from.y * std::sin(t),
                                                     from.x * std::sin(t) + from.y * std::cos(t)));
            }
        }
    };
    add(left, false);
    add(right, true);
    return ring;
}

// Whether two edges of the closed ring that do not follow one another
// cross, each passing the other's line by more than a tenth of a
// micrometre.
bool crossesItself(const std::vector<ZcGePoint2d>& ring) {
    const std::size_t n = ring.size();
    auto side = [](const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c) {
        const ZcGeVector2d ab = b - a;
        const double cross = ab.x * (c.y - a.y) - ab.y * (c.x - a.x);
        const double off = cross / ab.length();
        return off > 1e-7 ? 1 : off < -1e-7 ? -1 : 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const ZcGePoint2d &a = ring[i], &b = ring[(i + 1) % n];
        if (a.distanceTo(b) < 1e-9) continue;
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const ZcGePoint2d &c = ring[j], &d = ring[(j + 1) % n];
            if (c.distanceTo(d) < 1e-9) continue;
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
        }
    }
    return false;
}

// How near two legs come (they do not cross: each end to the other leg).
double legsApart(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c,
                 const ZcGePoint2d& d) {
    auto toLeg = [](const ZcGePoint2d& p, const ZcGePoint2d& from, const ZcGePoint2d& to) {
        const ZcGeVector2d along = to - from;
        const double t =
            std::clamp((p - from).dotProduct(along) / along.dotProduct(along), 0.0, 1.0);
        return p.distanceTo(from + along * t);
    };
    return std::min({toLeg(a, c, d), toLeg(b, c, d), toLeg(c, a, b), toLeg(d, a, b)});
}

// What a street of the shape came to: whether its appends made it, why
// not, its band's area and whether its ring crosses itself.
struct Verdict {
    bool made = false;
    Unmade why;
    double area = 0.0;
    bool crossed = false;
};

template <class Street>
void finish(const Street& street, int k, double area, Verdict& out) {
    out.made = true;
    out.why = street.unmadeCorner();
    out.area = area;
    ZcDbPolyline *left = nullptr, *right = nullptr;
    ASSERT_EQ(street.CreateOffsetPoly(left, k, 1), 1);
    ASSERT_EQ(street.CreateOffsetPoly(right, k, -1), 1);
    std::unique_ptr<ZcDbPolyline> l(left), r(right);
    out.crossed = crossesItself(ringOf(*l, *r));
}

// The plan street of the shape through its checked appends, as far as
// they take it; `made` says whether they took every vertex.
std::unique_ptr<TqDbStreet> appendedPlan(const Shape& shape, const ZcGePoint2d& start,
                                         double heading, bool& made) {
    auto street = std::make_unique<TqDbStreet>();
    made = false;
    const std::vector<ZcGePoint2d> points = shape.points(start, heading);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Corner c = shape.at(i);
        auto vertex = std::make_unique<TqRsStreetVertex>(streettest::vertex(
            points[i].x, points[i].y, shape.bands(), shape.bands(), c.radius, c.join));
        if (street->appendVertex(vertex.get()) != 1) return street;
        vertex.release();
    }
    made = true;
    return street;
}

Verdict plan(const Shape& shape, const ZcGePoint2d& start, double heading) {
    bool made = false;
    const auto street = appendedPlan(shape, start, heading, made);
    Verdict out;
    if (!made) {
        out.why = street->refusedCorner();
        return out;
    }
    finish(*street, shape.outermost(), street->area(shape.outermost()), out);
    return out;
}

// A cross section whose bands reach out to the width, the inner one to
// `inner` (a section's band is its offset's distance from the axis).
TqRsStreetSection bandOf(double width, double inner = 0.0) {
    TqRsStreetSection::TqBand band, first;
    band.width = width;
    first.width = inner;
    TqRsStreetSection::COneSection one;
    one.name = L"band";
    one.leftBands = inner > 0.0 ? std::vector{first, band} : std::vector{band};
    one.rightBands = one.leftBands;
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

std::unique_ptr<TqRsStreetVertex> vertex3d(const ZcGePoint2d& p, const Corner& c) {
    auto v = std::make_unique<TqRsStreetVertex>();
    v->setVertex(ZcGePoint3d(p.x, p.y, 0));
    v->setSectionIndex(0);
    v->setRadius(c.radius);
    v->setJoinType(c.join);
    return v;
}

// The 3D street through its checked appends, as far as they take it.
std::unique_ptr<TqDbStreet3D> appended3d(const Shape& shape, const ZcGePoint2d& start,
                                         double heading, bool& made) {
    auto street = std::make_unique<TqDbStreet3D>();
    street->setSection(bandOf(shape.width, shape.inner));
    made = false;
    const std::vector<ZcGePoint2d> points = shape.points(start, heading);
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::unique_ptr<TqRsStreetVertex> v = vertex3d(points[i], shape.at(i));
        // The record reads its widths from the street's sections.
        v->setOwnerDbObject(street.get());
        if (street->appendVertex(v.get()) != 1) return street;
        v.release();
    }
    made = true;
    return street;
}

Verdict street3d(const Shape& shape, const ZcGePoint2d& start, double heading) {
    bool made = false;
    const auto street = appended3d(shape, start, heading, made);
    Verdict out;
    if (!made) return out;
    const int k = shape.outermost();
    finish(*street, k, street->area(k, 1) + street->area(k, -1), out);
    return out;
}

// The 3D street holding every vertex as a street read from a file does,
// and what it says of its corners.
Unmade held3d(const Shape& shape, const ZcGePoint2d& start, double heading) {
    TqDbStreet3D street;
    street.setSection(bandOf(shape.width, shape.inner));
    const std::vector<ZcGePoint2d> points = shape.points(start, heading);
    for (std::size_t i = 0; i < points.size(); ++i)
        street.appendVertex(vertex3d(points[i], shape.at(i)));
    return street.unmadeCorner();
}

const ZcGePoint2d kOrigin(0, 0), kSite(4e5, 6e6);
// An area is summed from products of the ring's coordinates, each rounded
// by some 1e-3 m2 at site coordinates; the 3D street sums two rings, each
// side's line closed by the axis.
constexpr double kSiteArea = 0.2;

struct StreetCornerJudge : cvtest::LoadedSitePlan {};

// Each corner near the origin and at site coordinates, heading two ways
// and turning both ways, in the plan street and the 3D street: made
// exactly when its legs hold it, else refused at the vertex whose line
// runs back with that line's own figures.
TEST_F(StreetCornerJudge, SharpAndRoundedCornersGetOneVerdictInPlanAnd3D) {
    const double miter = 3.5 * std::tan(degrees(75));  // 13.06
    const double arc = 20.0 * std::tan(degrees(75));   // 74.64
    const Corner sharp150{degrees(150)}, sharp90{degrees(-90)}, sharp170{degrees(170)};
    const Corner round150{degrees(150), 20.0, kTqJoinRounded};
    const struct {
        const char* what;
        Shape shape;
        Unmade::Kind kind;
        int vertex;
        double radius, needed, has, distance;
    } cases[] = {
        // The inner kerb would run 3.06 m back past the street's start.
        {"a sharp turn on a short first leg",
         {{10, 100}, {sharp150}},
         Unmade::kTight,
         1,
         0,
         miter,
         10,
         0},
        {"a sharp turn just fitting its first leg",
         {{miter + 2e-6, 100}, {sharp150}},
         Unmade::kMade,
         0,
         0,
         0,
         0,
         0},
        {"a sharp turn just short of its first leg",
         {{miter - 2e-6, 100}, {sharp150}},
         Unmade::kTight,
         1,
         0,
         miter,
         miter - 2e-6,
         0},
        // The line after would run past the street's end.
        {"a sharp turn on a short last leg",
         {{100, 10}, {sharp150}},
         Unmade::kTight,
         1,
         0,
         miter,
         10,
         0},
        {"a sharp right turn on a short leg",
         {{3, 50}, {sharp90}},
         Unmade::kTight,
         1,
         0,
         3.5,
         3,
         0},
        // The inner line runs 66.8 m into a 10 m leg at vertex 1; the slight
        // rounded corner after it is not to blame.
        {"a sharp turn before a slight rounded one",
         {{100, 10, 100, 100},
          {sharp150, {degrees(2), 72.2, kTqJoinRounded}, {degrees(-20), 10, kTqJoinRounded}},
          17.9},
         Unmade::kTight,
         1,
         0,
         17.9 * std::tan(degrees(75)),
         10,
         0},
        {"a sharp hairpin meeting beyond ten widths",
         {{300, 300}, {sharp170}},
         Unmade::kFolded,
         1,
         0,
         0,
         0,
         3.5 / std::sin(degrees(5))},
        // The kerb's arc needs 74.6 m from where its lines meet, 13.1 m
        // back along the leg.
        {"a rounded turn just fitting",
         {{miter + arc + 2e-6, 300}, {round150}},
         Unmade::kMade,
         0,
         0,
         0,
         0,
         0},
        {"a rounded turn just too tight",
         {{miter + arc - 2e-6, 300}, {round150}},
         Unmade::kTight,
         1,
         20,
         arc,
         arc - 2e-6,
         0},
        {"a rounded turn far too tight",
         {{miter + 30, 300}, {round150}},
         Unmade::kTight,
         1,
         20,
         arc,
         30,
         0},
        // Bands of 1 and 10: the kerb's arc, of the vertex's radius, is the
        // tightest; its lines meet 11 tan 30 degrees back along the leg.
        {"a wide rounded turn too tight for its first leg",
         {{121, 254}, {{degrees(60), 292.8, kTqJoinRounded}}, 11.0, 1.0},
         Unmade::kTight,
         1,
         292.8,
         292.8 * std::tan(degrees(30)),
         121 - 11 * std::tan(degrees(30)),
         0},
        {"a rounded hairpin",
         {{300, 300}, {{degrees(170), 20.0, kTqJoinRounded}}},
         Unmade::kMade,
         0,
         0,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool mirror : {false, true})
            for (const ZcGePoint2d& start : {kOrigin, kSite})
                for (const double heading : {0.0, 2.2}) {
                    SCOPED_TRACE(testing::Message() << "mirrored " << mirror << " at " << start.x
                                                    << " heading " << heading);
                    const Shape shape = mirror ? c.shape.mirrored() : c.shape;
                    const bool made = c.kind == Unmade::kMade;
                    const Verdict p = plan(shape, start, heading);
                    const Verdict d = street3d(shape, start, heading);
                    const Unmade held = held3d(shape, start, heading);
                    EXPECT_EQ(p.made, made);
                    EXPECT_EQ(d.made, made);
                    for (const Unmade& why : {p.why, held}) {
                        EXPECT_EQ(why.kind, c.kind);
                        if (made) continue;
                        EXPECT_EQ(why.vertex, c.vertex);
                        if (c.kind == Unmade::kFolded) {
                            EXPECT_NEAR(why.distance, c.distance, 1e-6);
                            continue;
                        }
                        EXPECT_NEAR(why.radius, c.radius, 1e-9);
                        EXPECT_NEAR(why.needed, c.needed, 1e-6);
                        EXPECT_NEAR(why.has, c.has, 1e-6);
                    }
                    if (!made) continue;
                    const double tolerance = start.x == 0.0 ? 1e-7 * shape.area() : kSiteArea;
                    for (const Verdict& v : {p, d}) {
                        EXPECT_NEAR(v.area, shape.area(), tolerance);
                        EXPECT_FALSE(v.crossed);
                    }
                }
    }
}

// Random streets of one to three corners, each sharp or rounded, of one
// band or two, in the plan street and the 3D street, near the origin and at site coordinates:
// every verdict the one the axis alone gives, the same for all four, the
// same vertex blamed, and every made ring the band's area, never crossing
// itself.
TEST_F(StreetCornerJudge, RandomStreetsGetOneVerdictAndMadeRingsNeverCrossThemselves) {
    std::mt19937 random(3311);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int made = 0, refused = 0, sharpRefused = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        Shape shape;
        const int corners = 1 + static_cast<int>(3 * unit(random));
        for (int i = 0; i <= corners; ++i) shape.legs.push_back(5.0 + 295.0 * unit(random));
        for (int i = 0; i < corners; ++i) {
            Corner c;
            c.turn = (unit(random) < 0.5 ? -1 : 1) * degrees(5.0 + 174.0 * unit(random));
            if (unit(random) < 0.5) {
                c.join = kTqJoinRounded;
                c.radius = 60.0 * unit(random);
            }
            shape.corners.push_back(c);
        }
        shape.width = 1.0 + 6.0 * unit(random);
        if (unit(random) < 0.5) shape.inner = shape.width * (0.2 + 0.6 * unit(random));
        // Too near the edge to tell from rounding.
        if (std::fabs(shape.room()) < 1e-4) continue;
        // A street whose legs, not neighbours, come near one another
        // overlaps itself as the user drew it, whatever its corners.
        const std::vector<ZcGePoint2d> axis = shape.points(kOrigin, 0.0);
        bool overlaps = false;
        const double reach = 2 * (shape.width + 60.0);
        for (std::size_t i = 0; i + 1 < axis.size(); ++i)
            for (std::size_t j = i + 2; j + 1 < axis.size(); ++j)
                overlaps =
                    overlaps || legsApart(axis[i], axis[i + 1], axis[j], axis[j + 1]) < reach;
        const double heading = 2 * kPi * unit(random);
        const bool fits = shape.room() > 0;
        const Verdict verdicts[] = {plan(shape, kOrigin, heading), plan(shape, kSite, heading),
                                    street3d(shape, kOrigin, heading),
                                    street3d(shape, kSite, heading)};
        const Unmade held = held3d(shape, kOrigin, heading);
        for (const Verdict& v : verdicts) EXPECT_EQ(v.made, fits) << shape.room();
        EXPECT_EQ(verdicts[1].why.kind, verdicts[0].why.kind);
        EXPECT_EQ(verdicts[1].why.vertex, verdicts[0].why.vertex);
        EXPECT_EQ(held.kind, verdicts[0].why.kind);
        EXPECT_EQ(held.vertex, verdicts[0].why.vertex);
        (fits ? made : refused) += 1;
        if (!fits && verdicts[0].why.kind == Unmade::kTight && verdicts[0].why.radius == 0.0)
            ++sharpRefused;
        const double ring = shape.area();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            if (!verdicts[i].made) continue;
            if (!overlaps) EXPECT_FALSE(verdicts[i].crossed);
            if (fits) EXPECT_NEAR(verdicts[i].area, ring, i % 2 == 0 ? 1e-7 * ring : kSiteArea);
        }
    }
    RecordProperty("made", made);
    RecordProperty("refused", refused);
    RecordProperty("sharpRefused", sharpRefused);
    EXPECT_GT(made, 100);
    EXPECT_GT(refused, 100);
    EXPECT_GT(sharpRefused, 5);
}

// ---- The 3D street's own edits

// A 3D street through the points, one band of 2 a side, every vertex of
// the radius and join given; held as a street read from a file holds it
// (nothing judged).
std::unique_ptr<TqDbStreet3D> held(const std::vector<ZcGePoint2d>& points,
                                   const std::vector<Corner>& corners) {
    auto street = std::make_unique<TqDbStreet3D>();
    street->setSection(bandOf(2.0));
    for (std::size_t i = 0; i < points.size(); ++i)
        street->appendVertex(vertex3d(points[i], i < corners.size() ? corners[i] : Corner()));
    return street;
}

std::vector<ZcGePoint2d> pointsOf(const TqDbStreet3D& street) {
    std::vector<ZcGePoint2d> out;
    for (int i = 0; i < street.numVerts(); ++i) {
        const ZcGePoint3d p = const_cast<TqDbStreet3D&>(street).getVertexAt(i)->getVertex();
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// Removing vertex 1 turns the corner at (100, 0) from 45 to 90 degrees:
// its arc of radius 120 then needs 122 m of a leg of 100. Scaling the
// street by 0.2 leaves its radius 60 corner 20 m legs for 62 m of arc.
// Each refused, and the street stays exactly as it was, its joins too;
// what can be made is made.
TEST_F(StreetCornerJudge, A3DRemovalOrScaleThatLeavesACornerUnmadeIsRefused) {
    const Corner sharp90{degrees(-90)}, round120{degrees(-45), 120, kTqJoinRounded};
    const std::vector<ZcGePoint2d> bent{{0, 0}, {50, 50}, {100, 0}, {100, -100}};
    auto street = held(bent, {Corner(), sharp90, round120});
    ASSERT_EQ(street->unmadeCorner().kind, Unmade::kMade);
    street->setStartJoin(TqDbStreet3D::kJoinSelf);
    street->setEndJoin(TqDbStreet3D::kJoinOther);
    street->removeVertexAt(1);
    EXPECT_EQ(pointsOf(*street), bent);
    EXPECT_EQ(street->getStartJoin(), TqDbStreet3D::kJoinSelf);
    EXPECT_EQ(street->getEndJoin(), TqDbStreet3D::kJoinOther);
    // The sharp corner goes where nothing needs more of the legs.
    street->removeVertexAt(3);
    EXPECT_EQ(street->numVerts(), 3);

    const std::vector<ZcGePoint2d> turn{{0, 0}, {100, 0}, {100, 100}};
    auto rounded = held(turn, {Corner(), {degrees(90), 60, kTqJoinRounded}});
    ASSERT_EQ(rounded->unmadeCorner().kind, Unmade::kMade);
    EXPECT_EQ(rounded->transformBy(ZcGeMatrix3d::scaling(0.2, ZcGePoint3d(0, 0, 0))),
              Zcad::eInvalidInput);
    EXPECT_EQ(pointsOf(*rounded), turn);
    EXPECT_EQ(rounded->transformBy(ZcGeMatrix3d::scaling(2.0, ZcGePoint3d(0, 0, 0))), Zcad::eOk);
    EXPECT_EQ(pointsOf(*rounded), (std::vector<ZcGePoint2d>{{0, 0}, {200, 0}, {200, 200}}));
}

// A 3D street joined at both ends: an insertion, an insertion at the start
// and an append that it refuses leave its vertices and joins as they were.
// Taking off the first vertex of a hook whose lines then stop across the
// new start, short of the corner after it (radius 19 on a leg of 20), is
// refused alike, as the plan street refuses it; taking off its last vertex,
// whose corners stay made, is done.
TEST_F(StreetCornerJudge, A3DStreetsRefusedEditLeavesItsVerticesAndJoins) {
    const std::vector<ZcGePoint2d> turn{{0, 0}, {100, 0}, {100, 100}};
    const struct {
        const char* what;
        int (*edit)(TqDbStreet3D&, TqRsStreetVertex*);
        ZcGePoint2d at;
    } cases[] = {
        {"a vertex repeated",
         [](TqDbStreet3D& s, TqRsStreetVertex* v) { return s.addVertexAt(2, v); },
         {100, 0}},
        {"a start straight back along the first leg",
         [](TqDbStreet3D& s, TqRsStreetVertex* v) { return s.addVertexStart(v); },
         {50, 0}},
        {"an end straight back along the last leg",
         [](TqDbStreet3D& s, TqRsStreetVertex* v) { return s.appendVertex(v); },
         {100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto street = held(turn, {Corner(), {degrees(90), 20, kTqJoinRounded}});
        street->setStartJoin(TqDbStreet3D::kJoinSelf);
        street->setEndJoin(TqDbStreet3D::kJoinOther);
        std::unique_ptr<TqRsStreetVertex> v = vertex3d(c.at, Corner());
        v->setOwnerDbObject(street.get());
        ASSERT_EQ(c.edit(*street, v.get()), 0);
        EXPECT_EQ(pointsOf(*street), turn);
        EXPECT_EQ(street->getStartJoin(), TqDbStreet3D::kJoinSelf);
        EXPECT_EQ(street->getEndJoin(), TqDbStreet3D::kJoinOther);
    }

    const std::vector<ZcGePoint2d> hook{{0, 0}, {10, 0}, {10, 20}, {70, 20}};
    auto street = held(hook, {Corner(), {degrees(90)}, {degrees(-90), 19}});
    ASSERT_EQ(street->numVerts(), 4);
    ASSERT_EQ(street->unmadeCorner().kind, Unmade::kMade);
    street->removeFirstVertex();
    EXPECT_EQ(pointsOf(*street), hook);
    EXPECT_EQ(street->unmadeCorner().kind, Unmade::kMade);
    street->removeLastVertex();
    EXPECT_EQ(pointsOf(*street), (std::vector<ZcGePoint2d>{{0, 0}, {10, 0}, {10, 20}}));
}

// A vertex grip dragged to where the corner before it cannot be made goes
// back, and the street keeps its joins: the arcs of the corner touch down
// 22 m along each leg, and the leg dragged to 10 m holds no arc.
TEST_F(StreetCornerJudge, A3DVertexGripMovedWhereTheCornerCannotBeMadeGoesBack) {
    auto street =
        held({{0, 0}, {100, 0}, {100, 100}}, {Corner(), {degrees(90), 20, kTqJoinRounded}});
    street->setStartJoin(TqDbStreet3D::kJoinSelf);
    auto drag = [&](double dy) {
        EXPECT_EQ(streettest::dragVertexGrip(*street, 2, ZcGeVector3d(0, dy, 0)), Zcad::eOk);
    };
    drag(-90.0);
    EXPECT_NEAR(street->getVertexAt(2)->getVertex().y, 100.0, 1e-9);
    EXPECT_EQ(street->getStartJoin(), TqDbStreet3D::kJoinSelf);
    drag(-70.0);
    EXPECT_NEAR(street->getVertexAt(2)->getVertex().y, 30.0, 1e-9);
}

// A 3D street holding a corner that cannot be made, as a file of an older
// build holds it: it still tells its areas and takes edits that leave that
// corner as it was, and its copy holds every vertex.
TEST_F(StreetCornerJudge, A3DStreetHoldingAnUnmadeCornerKeepsItsVerticesThroughEditsAndCopy) {
    // The inner lines of the sharp turn at (5, 0) meet 7.5 m along each leg.
    const std::vector<ZcGePoint2d> points{
        {0, 0}, {5, 0}, {5 - 100 * std::cos(degrees(30)), 50}, {-200, 50}};
    auto street = held(points, {Corner(), {degrees(150)}});
    const Unmade why = street->unmadeCorner();
    EXPECT_EQ(why.kind, Unmade::kTight);
    EXPECT_EQ(why.vertex, 1);
    EXPECT_GT(street->area(1, 1) + street->area(1, -1), 0.0);
    // The last vertex goes; the corner stays as it was.
    street->removeVertexAt(3);
    EXPECT_EQ(street->numVerts(), 3);
    EXPECT_EQ(street->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 5, 0))), Zcad::eOk);
    EXPECT_NEAR(street->getVertexAt(1)->getVertex().x, 10.0, 1e-9);

    std::unique_ptr<TqDbStreet3D> copy(static_cast<TqDbStreet3D*>(street->clone()));
    EXPECT_EQ(pointsOf(*copy), pointsOf(*street));
}

// ---- Splits

// The plan street of one band of 2 a side through the points, vertex i
// with the radius and join of corners[i]: made through its checked appends
// or, `filed`, held as a drawing an older build wrote holds it; `lost`, its
// start joined to a street that cannot be read.
std::unique_ptr<TqDbStreet> planThrough(const std::vector<ZcGePoint2d>& points,
                                        const std::vector<Corner>& corners, bool filed,
                                        bool lost = false) {
    std::vector<TqRsStreetVertex> vertices;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Corner c = i < corners.size() ? corners[i] : Corner();
        vertices.push_back(
            streettest::vertex(points[i].x, points[i].y, {0, 2}, {0, 2}, c.radius, c.join));
    }
    if (filed) {
        streettest::Record r;
        r.vertices = vertices;
        r.colors.resize(2);
        if (lost) {
            r.startJoin = TqDbStreet::kJoinOther;
            r.startId = streettest::fakeId(77);
        }
        return std::unique_ptr<TqDbStreet>(streettest::read(r));
    }
    auto street = std::make_unique<TqDbStreet>();
    for (const TqRsStreetVertex& v : vertices) {
        auto own = std::make_unique<TqRsStreetVertex>(v);
        EXPECT_EQ(street->appendVertex(own.get()), 1);
        own.release();
    }
    return street;
}

// The 3D street of the same shape, its band a cross section.
std::unique_ptr<TqDbStreet3D> street3dThrough(const std::vector<ZcGePoint2d>& points,
                                              const std::vector<Corner>& corners, bool filed,
                                              bool lost = false) {
    if (filed) {
        auto street = held(points, corners);
        if (lost) {
            street->setStartJoin(TqDbStreet3D::kJoinOther);
            street->setStartId(streettest::fakeId(77));
        }
        return street;
    }
    auto street = std::make_unique<TqDbStreet3D>();
    street->setSection(bandOf(2.0));
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::unique_ptr<TqRsStreetVertex> v =
            vertex3d(points[i], i < corners.size() ? corners[i] : Corner());
        v->setOwnerDbObject(street.get());
        EXPECT_EQ(street->appendVertex(v.get()), 1);
        v.release();
    }
    return street;
}

// A piece's vertex: vertex k of the street (k >= 0), or the point where it
// was cut at parameter j (cut(j)).
constexpr int cut(int j) {
    return -1 - j;
}

// Splits the street at the parameters: the pieces are those expected, in
// order, each with as many vertices, every one where the street has it (a
// vertex of the street with its corner and band) or where its axis was cut,
// and each files and reads back as it is.
template <class Street>
void expectPieces(const Street& street, const std::vector<double>& at,
                  const std::vector<std::vector<int>>& expected) {
    ZcGeDoubleArray params;
    for (const double t : at) params.append(t);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(street.getSplitCurves(params, curves), Zcad::eOk);
    std::vector<std::unique_ptr<Street>> pieces;
    for (int i = 0; i < curves.length(); ++i) pieces.emplace_back(static_cast<Street*>(curves[i]));
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "piece " << k);
        const Street& piece = *pieces[k];
        ASSERT_EQ(piece.numVerts(), static_cast<int>(expected[k].size()));
        for (int j = 0; j < piece.numVerts(); ++j) {
            SCOPED_TRACE(j);
            const int what = expected[k][static_cast<std::size_t>(j)];
            const TqRsStreetVertex* got = piece.getVertexAt(j);
            ZcGePoint3d want;
            if (what >= 0) {
                const TqRsStreetVertex* own = street.getVertexAt(what);
                want = own->getVertex();
                EXPECT_EQ(got->getRadius(), own->getRadius());
                EXPECT_EQ(got->getJoinType(), own->getJoinType());
            } else {
                ASSERT_EQ(street.getPointAtParam(at[static_cast<std::size_t>(-1 - what)], want),
                          Zcad::eOk);
            }
            EXPECT_NEAR(got->getVertex().distanceTo(want), 0.0, 1e-9);
            EXPECT_NEAR(got->getWidth(1, 1), 2.0, 1e-12);
            EXPECT_NEAR(got->getWidth(1, -1), 2.0, 1e-12);
        }
        // Filed and read again, it is the same piece.
        EXPECT_EQ(tqtest::roundTripFault(Street::desc(), tqtest::recordOf(piece)), "");
    }
}

// The plan and the 3D street cut alike, near the origin and at site
// coordinates. A street holding a corner that cannot be made (filed by an
// older build) is cut into pieces that hold every vertex of it as it holds
// them, the corner too, wherever it is cut. A street whose corners are
// made is cut as streets always were: a piece that cannot take the corner
// after a cut point within the corner's reach gives up the cut point, the
// last piece too rather than the street's end.
TEST_F(StreetCornerJudge, PlanAnd3DStreetsSplitIntoPiecesHoldingEveryVertex) {
    // The inner lines of the sharp turn at (5, 0) meet 7.5 m along each leg.
    const std::vector<ZcGePoint2d> sharp{
        {0, 0}, {5, 0}, {5 - 100 * std::cos(degrees(30)), 50}, {-200, 50}};
    const std::vector<Corner> sharpTight{Corner(), {degrees(150)}};
    // The arcs of the corner rounded with 20 need 22 m of legs of 20; the
    // axis runs through its arc from parameter 1 to 2.
    const std::vector<ZcGePoint2d> short90{{0, 0}, {20, 0}, {20, 20}};
    const std::vector<Corner> roundedTight{Corner(), {degrees(90), 20, kTqJoinRounded}};
    // Legs of 100 hold that corner, and a sharp one after it.
    const std::vector<ZcGePoint2d> long90{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    const std::vector<Corner> madeCorners{
        Corner(), {degrees(90), 20, kTqJoinRounded}, {degrees(-90)}};
    const std::vector<ZcGePoint2d> last90{{0, 0}, {100, 0}, {100, 100}};
    const std::vector<Corner> lastCorner{Corner(), {degrees(90), 20, kTqJoinRounded}};
    const struct {
        const char* what;
        const std::vector<ZcGePoint2d>& points;
        const std::vector<Corner>& corners;
        bool filed;
        std::vector<double> at;
        std::vector<std::vector<int>> pieces;
        bool lost = false;
    } cases[] = {
        {"a sharp corner too tight, cut before it",
         sharp,
         sharpTight,
         true,
         {0.5},
         {{0, cut(0)}, {cut(0), 1, 2, 3}}},
        {"a sharp corner too tight, cut after it",
         sharp,
         sharpTight,
         true,
         {1.5},
         {{0, 1, cut(0)}, {cut(0), 2, 3}}},
        {"a sharp corner too tight, cut on both sides",
         sharp,
         sharpTight,
         true,
         {2.5, 0.5},
         {{0, cut(1)}, {cut(1), 1, 2, cut(0)}, {cut(0), 3}}},
        {"a sharp corner too tight, cut at the vertex after it",
         sharp,
         sharpTight,
         true,
         {2.0},
         {{0, 1, 2}, {2, 3}}},
        {"a rounded corner too tight, cut before it",
         short90,
         roundedTight,
         true,
         {0.5},
         {{0, cut(0)}, {cut(0), 1, 2}}},
        {"a rounded corner too tight, cut in its arc",
         short90,
         roundedTight,
         true,
         {1.5},
         {{0, cut(0)}, {cut(0), 1, 2}}},
        {"a rounded corner too tight, cut after it",
         short90,
         roundedTight,
         true,
         {2.5},
         {{0, 1, cut(0)}, {cut(0), 2}}},
        {"made corners, cut on legs",
         long90,
         madeCorners,
         false,
         {0.5, 3.5},
         {{0, cut(0)}, {cut(0), 1, 2, cut(1)}, {cut(1), 3}}},
        // Joined at its start to a street that cannot be read, the street
        // tells that first; its corner is still held, wherever it is cut.
        {"a sharp corner too tight, its start joined to nothing, cut before it",
         sharp,
         sharpTight,
         true,
         {0.5},
         {{0, cut(0)}, {cut(0), 1, 2, 3}},
         true},
        {"a sharp corner too tight, its start joined to nothing, cut after it",
         sharp,
         sharpTight,
         true,
         {1.5},
         {{0, 1, cut(0)}, {cut(0), 2, 3}},
         true},
        {"a sharp corner too tight, its start joined to nothing, cut on both sides",
         sharp,
         sharpTight,
         true,
         {2.5, 0.5},
         {{0, cut(1)}, {cut(1), 1, 2, cut(0)}, {cut(0), 3}},
         true},
        {"a sharp corner too tight, its start joined to nothing, cut on the last leg",
         sharp,
         sharpTight,
         true,
         {2.5},
         {{0, 1, 2, cut(0)}, {cut(0), 3}},
         true},
        {"a rounded corner too tight, its start joined to nothing, cut in its arc",
         short90,
         roundedTight,
         true,
         {1.5},
         {{0, cut(0)}, {cut(0), 1, 2}},
         true},
        {"a made corner cut in its arc",
         long90,
         madeCorners,
         false,
         {1.5},
         {{0, cut(0)}, {1, 2, 3}}},
        // The last piece gives up its cut point, not the street's end.
        {"a made corner before the end, cut in its arc",
         last90,
         lastCorner,
         false,
         {1.5},
         {{0, cut(0)}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ZcGePoint2d& start : {kOrigin, kSite}) {
            SCOPED_TRACE(testing::Message() << "at " << start.x << ", " << start.y);
            std::vector<ZcGePoint2d> points;
            for (const ZcGePoint2d& p : c.points) points.push_back(p + start.asVector());
            const auto plan = planThrough(points, c.corners, c.filed, c.lost);
            const auto street = street3dThrough(points, c.corners, c.filed, c.lost);
            for (const Unmade& why : {plan->unmadeCorner(), street->unmadeCorner()})
                EXPECT_EQ(why.kind == Unmade::kMade, !c.filed);
            if (c.lost) EXPECT_EQ(plan->unmadeCorner().kind, Unmade::kUnmade);
            {
                SCOPED_TRACE("plan");
                expectPieces(*plan, c.at, c.pieces);
            }
            {
                SCOPED_TRACE("3D");
                expectPieces(*street, c.at, c.pieces);
            }
        }
    }
}

// The pieces of a split, each as its vertices in plan.
template <class Street>
std::vector<std::vector<ZcGePoint2d>> piecesOf(const Street& street, const std::vector<double>& at,
                                               Zcad::ErrorStatus& es) {
    ZcGeDoubleArray params;
    for (const double t : at) params.append(t);
    ZcDbVoidPtrArray curves;
    es = street.getSplitCurves(params, curves);
    std::vector<std::vector<ZcGePoint2d>> out;
    for (int i = 0; i < curves.length(); ++i) {
        std::unique_ptr<Street> piece(static_cast<Street*>(curves[i]));
        out.emplace_back();
        for (int j = 0; j < piece->numVerts(); ++j) {
            const ZcGePoint3d p = piece->getVertexAt(j)->getVertex();
            out.back().emplace_back(p.x, p.y);
        }
    }
    return out;
}

// Random streets whose corners are made, one to three of them, sharp or
// rounded, of one band or two, near the origin and at site coordinates, cut
// once, at a whole parameter and three times: the 3D street's pieces are
// the plan street's, vertex for vertex, and every vertex of the street is
// in one of them.
TEST_F(StreetCornerJudge, RandomStreetsSplitAlikeInPlanAnd3DKeepingEveryVertex) {
    std::mt19937 random(3312);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int splits = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Shape shape;
        const int corners = 1 + static_cast<int>(3 * unit(random));
        for (int i = 0; i <= corners; ++i) shape.legs.push_back(5.0 + 195.0 * unit(random));
        for (int i = 0; i < corners; ++i) {
            Corner c;
            c.turn = (unit(random) < 0.5 ? -1 : 1) * degrees(5.0 + 150.0 * unit(random));
            if (unit(random) < 0.6) {
                c.join = kTqJoinRounded;
                c.radius = 30.0 * unit(random);
            }
            shape.corners.push_back(c);
        }
        shape.width = 1.0 + 5.0 * unit(random);
        if (unit(random) < 0.5) shape.inner = shape.width * (0.2 + 0.6 * unit(random));
        const ZcGePoint2d start = round % 2 == 0 ? kOrigin : kSite;
        const double heading = 2 * kPi * unit(random);
        const std::vector<double> draws{unit(random), unit(random), unit(random), unit(random),
                                        unit(random)};
        if (shape.room() < 1e-4) continue;
        bool planMade = false, made3d = false;
        const auto plan = appendedPlan(shape, start, heading, planMade);
        const auto street = appended3d(shape, start, heading, made3d);
        ASSERT_TRUE(planMade);
        ASSERT_TRUE(made3d);
        double end = 0.0;
        ASSERT_EQ(plan->getEndParam(end), Zcad::eOk);
        const std::vector<std::vector<double>> cuts{
            {end * draws[0]},
            {std::floor(end * draws[1])},
            {end * draws[2], end * draws[3], end * draws[4]}};
        for (const std::vector<double>& at : cuts) {
            SCOPED_TRACE(testing::Message() << "cut at " << at[0] << " of " << end);
            Zcad::ErrorStatus planSaid = Zcad::eOk, said3d = Zcad::eOk;
            const auto planPieces = piecesOf(*plan, at, planSaid);
            const auto pieces3d = piecesOf(*street, at, said3d);
            EXPECT_EQ(planSaid, Zcad::eOk);
            EXPECT_EQ(said3d, Zcad::eOk);
            ASSERT_EQ(pieces3d.size(), planPieces.size());
            for (std::size_t k = 0; k < planPieces.size(); ++k) {
                ASSERT_EQ(pieces3d[k].size(), planPieces[k].size()) << k;
                for (std::size_t j = 0; j < planPieces[k].size(); ++j)
                    EXPECT_NEAR(pieces3d[k][j].distanceTo(planPieces[k][j]), 0.0, 1e-9) << k;
            }
            for (int v = 0; v < plan->numVerts(); ++v) {
                const ZcGePoint3d own = plan->getVertexAt(v)->getVertex();
                bool found = false;
                for (const auto& piece : planPieces)
                    for (const ZcGePoint2d& p : piece)
                        found = found || p.distanceTo(ZcGePoint2d(own.x, own.y)) < 1e-9;
                EXPECT_TRUE(found) << "vertex " << v;
            }
            ++splits;
        }
    }
    EXPECT_GT(splits, 300);
}

}  // namespace cornerjudge

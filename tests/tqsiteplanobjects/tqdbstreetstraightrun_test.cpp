// A vertex on a straight run of a street's axis, or turning it by a hair
// about the angle two directions count as one (1e-7), near the origin and
// at site coordinates: with a corner radius or without, the street answers
// as it does with that vertex sharp, piece by piece, in its areas, its
// axis and its drawing, and as it does without the vertex at all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "headless/recordingworlddraw.h"
#include "internal/tqcvstreetplan.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetsection.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace {

using streettest::Record;

// How far apart two answers of the streets may lie: a corner turning 2e-7
// cuts about 5e-6 off its lines with the largest corner radius.
constexpr double kNear = 1e-5;

struct Case {
    ZcGePoint2d origin;
    double turn;    // at the inserted vertex, radians
    double radius;  // of the inserted vertex; 0 leaves it sharp
};

// A random axis through five vertices, turning at each, with a vertex put
// into one of its interior legs at a fraction of it, set aside so that the
// axis turns by `turn` there.
struct Axis {
    std::vector<ZcGePoint2d> points;
    int inserted = 0;
};

Axis randomAxis(std::mt19937& random, const Case& c) {
    std::uniform_real_distribution<double> length(25.0, 60.0), bend(0.3, 1.1), fraction(0.3, 0.7);
    std::bernoulli_distribution left;
    Axis axis;
    double heading = std::uniform_real_distribution<double>(-3.0, 3.0)(random);
    ZcGePoint2d at = c.origin;
    axis.points.push_back(at);
    for (int i = 0; i < 4; ++i) {
        at += ZcGeVector2d(std::cos(heading), std::sin(heading)) * length(random);
        axis.points.push_back(at);
        heading += left(random) ? bend(random) : -bend(random);
    }
    const int leg = std::uniform_int_distribution<int>(1, 2)(random);
    const ZcGePoint2d a = axis.points[leg], b = axis.points[leg + 1];
    const double t = fraction(random), l = a.distanceTo(b);
    // Set aside by h, the axis turns by h / (t l) + h / ((1 - t) l).
    const double h = c.turn / (1.0 / (t * l) + 1.0 / ((1.0 - t) * l)) * (left(random) ? 1 : -1);
    const ZcGeVector2d along = (b - a) / l;
    const ZcGePoint2d k = a + along * (t * l) + ZcGeVector2d(-along.y, along.x) * h;
    axis.inserted = leg + 1;
    axis.points.insert(axis.points.begin() + axis.inserted, k);
    return axis;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const ZcGePoint2d origin : {ZcGePoint2d(0, 0), ZcGePoint2d(412300, 6170500)})
        for (const double turn : {0.0, 0.5e-7, 0.9e-7, 1.1e-7, 2e-7})
            for (const double radius : {0.0, 10.0, 30.0}) out.push_back({origin, turn, radius});
    return out;
}

// The other corners are rounded with radius 6 so that each leg keeps a
// straight part the inserted vertex may lie on.
Record planRecord(const Axis& axis, double radius, bool withInserted) {
    Record r;
    for (int i = 0; i < static_cast<int>(axis.points.size()); ++i) {
        const bool inserted = i == axis.inserted;
        if (inserted && !withInserted) continue;
        const double own = inserted ? radius : 6.0;
        r.vertices.push_back(streettest::vertex(axis.points[i].x, axis.points[i].y, {0, 3.5, 2.0},
                                                {0, 3.5, 2.0}, own,
                                                own > 0.0 ? kTqJoinRounded : kTqJoinSharp));
    }
    r.colors.resize(3);
    return r;
}

struct PlanPiece {
    int result;
    ZcGePoint3d running;
    ZcGeLineSeg2d line;
};

// Every piece of every offset line, vertex by vertex, as the drawing walks
// them.
std::vector<PlanPiece> planPieces(const TqDbStreet& street) {
    std::vector<PlanPiece> out;
    for (int k = 1; k < street.getWidthNum(); ++k)
        for (const int side : {1, -1}) {
            ZcGePoint3d running;
            for (int i = 0; i < street.numVerts(); ++i) {
                PlanPiece p{};
                ZcGeCircArc2d arc;
                p.result = street.calcStreet(i, running, k, side, nullptr, &p.line, &arc);
                p.running = running;
                out.push_back(p);
            }
        }
    return out;
}

double axisLength(const TqDbStreet& street) {
    ZcDbPolyline* raw = nullptr;
    const int made = street.CreateAxesPoly(raw);
    const std::unique_ptr<ZcDbPolyline> axis(raw);
    if (made != 1 || !axis) return -1.0;
    double end = 0.0, length = 0.0;
    axis->getEndParam(end);
    axis->getDistAtParam(end, length);
    return length;
}

ZcGePoint2d planOf(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    EXPECT_LE(a.distanceTo(b), kNear) << a.x << " " << a.y << " / " << b.x << " " << b.y;
}

struct StraightRun : cvtest::LoadedSitePlan {};

TEST_F(StraightRun, APlanStreetAnswersAsWithTheVertexSharpAndAsWithoutIt) {
    std::mt19937 random(20);
    for (const Case& c : cases())
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << " turn " << c.turn
                                            << " radius " << c.radius << " round " << round);
            const Axis axis = randomAxis(random, c);
            std::unique_ptr<TqDbStreet> rounded(streettest::read(planRecord(axis, c.radius, true)));
            std::unique_ptr<TqDbStreet> sharp(streettest::read(planRecord(axis, 0.0, true)));
            std::unique_ptr<TqDbStreet> without(streettest::read(planRecord(axis, 0.0, false)));
            const std::vector<PlanPiece> a = planPieces(*rounded), b = planPieces(*sharp);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i].result, 1) << "piece " << i;
                ASSERT_EQ(b[i].result, 1) << "piece " << i;
                expectNear(a[i].line.startPoint(), b[i].line.startPoint());
                expectNear(a[i].line.endPoint(), b[i].line.endPoint());
                expectNear(planOf(a[i].running), planOf(b[i].running));
            }
            // The areas sum products of coordinates: far from the origin
            // their rounding grows with the square of the distance.
            const double far = std::fabs(c.origin.x) + std::fabs(c.origin.y);
            const double areaNear = 1e-3 + 1e-15 * far * far;
            for (int k = 1; k < 3; ++k) {
                EXPECT_NEAR(rounded->area(k), sharp->area(k), areaNear) << k;
                EXPECT_NEAR(rounded->area(k), without->area(k), areaNear) << k;
            }
            const double length = axisLength(*rounded);
            const double lengthNear = kNear + 1e-11 * far;
            EXPECT_NEAR(length, axisLength(*sharp), lengthNear);
            EXPECT_NEAR(length, axisLength(*without), lengthNear);
            for (TqDbStreet* street : {rounded.get(), sharp.get(), without.get()}) {
                tqheadless::RecordingWorldDraw wd;
                wd.recordingContext().setDatabase(db());
                EXPECT_TRUE(wd.drawEntity(street));
            }
        }
}

// A plan street at site coordinates whose vertex turns its axis by a hair
// (1e-7 to 1e-5 radian) with a corner radius: every offset corner's arc
// begins where the line before it ends and runs on along its way, never
// back over it, and the next line begins at the arc's end. Fitted in full
// coordinates, which end of the arc lies on the line before was lost in
// the rounding and some arcs came back reversed: the line ran past the arc
// to its far end and the outline came back over it by its chord. (The
// meeting point of the lines, found in full coordinates, moves along them
// by millimetres there, which moves the arc along them alike.)
TEST_F(StraightRun, APlanStreetAtSiteCoordinatesRunsOnOverItsCorners) {
    std::mt19937 random(23);
    const ZcGeVector2d site(400000.0, 6000000.0);
    for (const double turn : {1.05e-7, 2e-7, 5e-7, 1e-6, 3e-6, 1e-5})
        for (const double radius : {10.0, 30.0})
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(testing::Message()
                             << "turn " << turn << " radius " << radius << " round " << round);
                Axis axis = randomAxis(random, {ZcGePoint2d(0, 0), turn, radius});
                for (ZcGePoint2d& p : axis.points) p += site;
                std::unique_ptr<TqDbStreet> street(
                    streettest::read(planRecord(axis, radius, true)));
                const int k = axis.inserted;
                const ZcGeVector2d before = (axis.points[k] - axis.points[k - 1]).normal();
                for (int offset = 1; offset < 3; ++offset)
                    for (const int side : {1, -1}) {
                        SCOPED_TRACE(testing::Message() << "offset " << offset << " side " << side);
                        ZcGePoint3d running;
                        for (int i = 0; i <= k; ++i) {
                            ZcGeLineSeg2d line;
                            ZcGeCircArc2d arc;
                            ASSERT_EQ(
                                street->calcStreet(i, running, offset, side, nullptr, &line, &arc),
                                1);
                            if (i != k) continue;
                            ASSERT_FALSE(tqcvstreet::isPointArc(arc));
                            ZcGePoint2d start, middle, end;
                            tqcvstreet::cornerSamples(arc, start, middle, end);
                            EXPECT_LE(start.distanceTo(line.endPoint()), 1e-7);
                            EXPECT_LE(end.distanceTo(planOf(running)), 1e-7);
                            EXPECT_GT((end - start).dotProduct(before), 0.0)
                                << "the arc runs back by " << start.distanceTo(end);
                            EXPECT_GT((line.endPoint() - line.startPoint()).dotProduct(before),
                                      0.0);
                        }
                    }
            }
}

// The 3D street: one flat band 3.5 wide a side, the corner radii as above.
std::unique_ptr<TqDbStreet3D> street3d(const Axis& axis, double radius) {
    auto street = std::make_unique<TqDbStreet3D>();
    TqRsStreetSection set;
    TqRsStreetSection::COneSection section;
    section.name = L"flat";
    TqRsStreetSection::TqBand band;
    band.width = 3.5;
    band.slope = 0.0;
    section.leftBands = {band};
    section.rightBands = {band};
    set.appendSection(section);
    street->setSection(set);
    for (int i = 0; i < static_cast<int>(axis.points.size()); ++i) {
        const double own = i == axis.inserted ? radius : 6.0;
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(axis.points[i].x, axis.points[i].y, 0));
        v->setRadius(own);
        v->setJoinType(own > 0.0 ? kTqJoinRounded : kTqJoinSharp);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

TEST_F(StraightRun, A3dStreetAnswersAsWithTheVertexSharp) {
    std::mt19937 random(21);
    for (const Case& c : cases())
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << " turn " << c.turn
                                            << " radius " << c.radius << " round " << round);
            const Axis axis = randomAxis(random, c);
            const std::unique_ptr<TqDbStreet3D> rounded = street3d(axis, c.radius);
            const std::unique_ptr<TqDbStreet3D> sharp = street3d(axis, 0.0);
            ASSERT_EQ(rounded->numVerts(), sharp->numVerts());
            ASSERT_GE(rounded->getWidthNum(), 2);
            for (const int side : {1, -1}) {
                ZcGePoint3d a, b;
                for (int i = 0; i < rounded->numVerts(); ++i) {
                    ZcGeLineSeg3d la, lb;
                    ZcGeCircArc3d arc;
                    const int ra = rounded->calcStreet(i, a, 1, side, nullptr, &la, &arc);
                    const int rb = sharp->calcStreet(i, b, 1, side, nullptr, &lb, &arc);
                    EXPECT_EQ(ra, 1) << i;
                    EXPECT_EQ(rb, 1) << i;
                    if (ra != 1 || rb != 1) break;
                    expectNear(planOf(la.startPoint()), planOf(lb.startPoint()));
                    expectNear(planOf(la.endPoint()), planOf(lb.endPoint()));
                    expectNear(planOf(a), planOf(b));
                }
            }
            tqheadless::RecordingWorldDraw wd;
            wd.recordingContext().setDatabase(db());
            EXPECT_TRUE(wd.drawEntity(rounded.get()));
        }
}

// What a 3D street in model space draws: its primitives and the length of
// their lines and arcs.
struct Drawn {
    std::size_t count = 0;
    double length = 0.0;
};

Drawn drawnInModelSpace(ZcDbDatabase* db, const ZcDbObjectId& id) {
    Drawn out;
    ZcDbObjectPointer<TqDbStreet3D> street(id, ZcDb::kForRead);
    if (street.openStatus() != Zcad::eOk) return out;
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db);
    if (!wd.drawEntity(street.object())) return out;
    for (const tqheadless::RecordedPrimitive& p : wd.primitives()) {
        ++out.count;
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kArc)
            out.length += p.radius * std::fabs(p.sweep);
        for (std::size_t i = 1; i < p.points.size(); ++i)
            out.length += p.points[i - 1].distanceTo(p.points[i]);
    }
    return out;
}

double axisLength3d(const TqDbStreet3D& street) {
    ZcDbPolyline* raw = nullptr;
    const int made = street.CreateAxesPoly(raw);
    const std::unique_ptr<ZcDbPolyline> axis(raw);
    if (made != 1 || !axis) return -1.0;
    double end = 0.0, length = 0.0;
    axis->getEndParam(end);
    axis->getDistAtParam(end, length);
    return length;
}

// A vertex turning the axis by more than two directions that count as one,
// up to where the turn is plain: the 3D street laid at site coordinates
// answers as the same street at the origin, piece by piece, in its areas,
// its axis and its drawing in model space.
TEST_F(StraightRun, A3dStreetAtSiteCoordinatesAnswersAsAtTheOrigin) {
    std::mt19937 random(22);
    const ZcGeVector2d site(412300.0, 6170500.0);
    for (const double turn : {1.05e-7, 2e-7, 1e-6, 2e-6, 5e-6, 1e-5, 1e-4})
        for (const double radius : {0.0, 10.0, 30.0})
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(testing::Message()
                             << "turn " << turn << " radius " << radius << " round " << round);
                const Axis near = randomAxis(random, {ZcGePoint2d(0, 0), turn, radius});
                Axis far = near;
                for (ZcGePoint2d& p : far.points) p += site;
                std::unique_ptr<TqDbStreet3D> atOrigin = street3d(near, radius);
                std::unique_ptr<TqDbStreet3D> atSite = street3d(far, radius);
                for (const int side : {1, -1}) {
                    ZcGePoint3d a, b;
                    for (int i = 0; i < atOrigin->numVerts(); ++i) {
                        ZcGeLineSeg3d la, lb;
                        ZcGeCircArc3d arc;
                        const int ra = atOrigin->calcStreet(i, a, 1, side, nullptr, &la, &arc);
                        const int rb = atSite->calcStreet(i, b, 1, side, nullptr, &lb, &arc);
                        EXPECT_EQ(ra, 1) << i;
                        EXPECT_EQ(rb, 1) << i;
                        if (ra != 1 || rb != 1) break;
                        expectNear(planOf(a), planOf(b) - site);
                        // The start hands back no line.
                        if (i == 0) continue;
                        expectNear(planOf(la.startPoint()), planOf(lb.startPoint()) - site);
                        expectNear(planOf(la.endPoint()), planOf(lb.endPoint()) - site);
                    }
                }
                // Far from the origin the areas sum products of large
                // coordinates (see the plan street's test).
                const double far2 = (site.x + site.y) * (site.x + site.y);
                for (const int side : {1, -1})
                    EXPECT_NEAR(atSite->area(1, side), atOrigin->area(1, side), 1e-3 + 1e-15 * far2)
                        << side;
                EXPECT_NEAR(axisLength3d(*atSite), axisLength3d(*atOrigin), kNear);
                const Drawn drawnNear =
                    drawnInModelSpace(db(), tqtest::addToModelSpace(db(), atOrigin.release()));
                const Drawn drawnFar =
                    drawnInModelSpace(db(), tqtest::addToModelSpace(db(), atSite.release()));
                EXPECT_GT(drawnNear.count, 0u);
                EXPECT_EQ(drawnFar.count, drawnNear.count);
                EXPECT_NEAR(drawnFar.length, drawnNear.length, kNear);
            }
}

}  // namespace

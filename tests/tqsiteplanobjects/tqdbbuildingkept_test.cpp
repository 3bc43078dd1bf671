// What the building keeps between queries, against what it would work out
// afresh: the wall axis after every kind of change of the outline (the
// setters, vertex edits, grips, transformation, filing in and undo), and the
// apertures' extents kept in order for the fit rule, compared with the rule
// over every aperture of the wall on random walls and apertures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgematrix3d.h"

namespace buildingkept {

using Aperture = TqDbBuilding::Aperture;

struct Vertex {
    double x, y, bulge = 0.0;
};

std::unique_ptr<ZcDbPolyline> outlineOf(const std::vector<Vertex>& vertices, bool closed) {
    auto pl = std::make_unique<ZcDbPolyline>();
    for (unsigned i = 0; i < vertices.size(); ++i)
        pl->addVertexAt(i, ZcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    pl->setClosed(closed);
    return pl;
}

struct BuildingKept : cvtest::LoadedSitePlan {
    static std::unique_ptr<TqDbBuilding> make(const std::vector<Vertex>& vertices, bool closed,
                                              int just, double width) {
        auto b = std::make_unique<TqDbBuilding>();
        b->setPolyline(*outlineOf(vertices, closed));
        b->setJustLine(just);
        b->setHouseWidth(width);
        return b;
    }
    static int add(TqDbBuilding& b, const ZcGePoint3d& at, double width) {
        ZcCmColor c;
        return b.addAperture(at, at, width, TqDbBuilding::kApertureCenter, 0.6, 0.05, 2.0, c, c,
                             1.0, 0.0, 0.0, 0.3, 1, 0, 0);
    }
};

// ---- the wall axis ---------------------------------------------------------------

// The axis the building hands out and answers on is the one made afresh
// from what the building holds now.
void expectFreshAxis(const TqDbBuilding& b) {
    std::unique_ptr<ZcDbPolyline> kept(b.GetWorkPoly());
    std::unique_ptr<ZcDbPolyline> fresh(TqDbBuilding::makeWallAxis(
        b.polyline(), b.justLine(), b.houseWidth(), tqobGetOutputScale(tqdbGetDb())));
    ASSERT_EQ(kept->numVerts(), fresh->numVerts());
    EXPECT_EQ(kept->isClosed(), fresh->isClosed());
    for (unsigned i = 0; i < fresh->numVerts(); ++i) {
        ZcGePoint2d p, q;
        double bulgeKept = 0.0, bulgeFresh = 0.0;
        kept->getPointAt(i, p);
        fresh->getPointAt(i, q);
        kept->getBulgeAt(i, bulgeKept);
        fresh->getBulgeAt(i, bulgeFresh);
        EXPECT_NEAR(p.x, q.x, 1e-12) << i;
        EXPECT_NEAR(p.y, q.y, 1e-12) << i;
        EXPECT_NEAR(bulgeKept, bulgeFresh, 1e-12) << i;
    }
    // The curve questions run on the same axis.
    double end = 0.0, freshEnd = 0.0;
    ZcGePoint3d middle, freshMiddle;
    ASSERT_EQ(b.getEndParam(end), Zcad::eOk);
    fresh->getEndParam(freshEnd);
    EXPECT_EQ(end, freshEnd);
    ASSERT_EQ(b.getPointAtParam(freshEnd / 2.0, middle), Zcad::eOk);
    fresh->getPointAtParam(freshEnd / 2.0, freshMiddle);
    EXPECT_NEAR(middle.distanceTo(freshMiddle), 0.0, 1e-12);
}

std::unique_ptr<TqDbBuilding> house() {
    // Half a wall thickness aside the outline, an arc on the third side.
    return BuildingKept::make({{0, 0}, {12, 0}, {12, 8, 0.4}, {0, 8}}, true,
                              TqDbBuilding::kJustLinePositive, 0.6);
}

ZcDbIntArray gripNumbers(std::initializer_list<int> numbers) {
    ZcDbIntArray grips;
    for (int n : numbers) grips.append(n);
    return grips;
}

struct Change {
    const char* what;
    bool movesOutline;  // false: the wall changes, the outline stays
    std::function<void(TqDbBuilding&)> apply;
};

std::vector<Change> changes() {
    return {
        {"setPolyline", true,
         [](TqDbBuilding& b) {
             b.setPolyline(*outlineOf({{1, 1}, {9, 1}, {9, 5}}, false));
         }},
        {"setClosed", true, [](TqDbBuilding& b) { b.setClosed(false); }},
        {"setBulgeAt", true, [](TqDbBuilding& b) { ASSERT_EQ(b.setBulgeAt(0, 0.3), Zcad::eOk); }},
        {"setPointAt", true,
         [](TqDbBuilding& b) { ASSERT_EQ(b.setPointAt(1, ZcGePoint2d(14, -1)), Zcad::eOk); }},
        {"addVertexAt", true,
         [](TqDbBuilding& b) { ASSERT_EQ(b.addVertexAt(1, ZcGePoint2d(6, -2)), Zcad::eOk); }},
        {"removeVertexAt", true,
         [](TqDbBuilding& b) { ASSERT_EQ(b.removeVertexAt(3), Zcad::eOk); }},
        {"a shift", true,
         [](TqDbBuilding& b) {
             ASSERT_EQ(b.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(3, 4, 0))), Zcad::eOk);
         }},
        {"a turn", true,
         [](TqDbBuilding& b) {
             ASSERT_EQ(b.transformBy(
                           ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis, ZcGePoint3d(2, 1, 0))),
                       Zcad::eOk);
         }},
        {"a vertex grip", true,
         [](TqDbBuilding& b) {
             ASSERT_EQ(b.moveGripPointsAt(gripNumbers({2}), ZcGeVector3d(1, -1, 0)), Zcad::eOk);
         }},
        {"a segment middle grip", true,
         [](TqDbBuilding& b) {
             ASSERT_EQ(b.moveGripPointsAt(gripNumbers({1}), ZcGeVector3d(0, -1, 0)), Zcad::eOk);
         }},
        {"an arc middle grip", true,
         [](TqDbBuilding& b) {
             ASSERT_EQ(b.moveGripPointsAt(gripNumbers({5}), ZcGeVector3d(1, 0, 0)), Zcad::eOk);
         }},
        {"a grip move taken back", true,
         [](TqDbBuilding& b) {
             // An opening near the corner would cross it: the outline goes
             // back, after the check ran on the moved one.
             ASSERT_EQ(BuildingKept::add(b, ZcGePoint3d(11, 0, 0), 1.0), 1);
             ZcGePoint3d before;
             b.getPointAt(1, before);
             ASSERT_EQ(b.moveGripPointsAt(gripNumbers({2}), ZcGeVector3d(-9, 0, 0)), Zcad::eOk);
             ZcGePoint3d after;
             b.getPointAt(1, after);
             EXPECT_EQ(after, before);
         }},
        {"filing in", true,
         [](TqDbBuilding& b) {
             auto other = BuildingKept::make({{2, 2}, {7, 2, -0.5}, {7, 9}}, false,
                                             TqDbBuilding::kJustLineNegative, 0.6);
             ZcDbRecordingFiler record;
             ASSERT_EQ(other->dwgOutFields(&record), Zcad::eOk);
             record.rewind();
             ASSERT_EQ(b.dwgInFields(&record), Zcad::eOk);
         }},
        {"setJustLine", false,
         [](TqDbBuilding& b) { b.setJustLine(TqDbBuilding::kJustLineNegative); }},
        {"setHouseWidth", false, [](TqDbBuilding& b) { b.setHouseWidth(1.4); }},
    };
}

TEST_F(BuildingKept, TheWallAxisIsTheOneOfTheOutlineAfterEveryKindOfChange) {
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.what);
        auto b = house();
        expectFreshAxis(*b);  // the axis is kept from here on
        const std::uint64_t before = b->outlineChanges();
        c.apply(*b);
        if (c.movesOutline)
            EXPECT_GT(b->outlineChanges(), before);
        else
            EXPECT_EQ(b->outlineChanges(), before);
        expectFreshAxis(*b);
    }
}

TEST_F(BuildingKept, QuestionsDrawingsAndAperturesLeaveTheOutlineCountAlone) {
    auto b = house();
    ASSERT_EQ(add(*b, ZcGePoint3d(4, 0, 0), 1.0), 1);
    const std::uint64_t before = b->outlineChanges();
    const TqDbBuilding& read = *b;
    ZcGePoint3d at;
    double param = 0.0;
    EXPECT_EQ(read.polyline().numVerts(), 4u);
    read.getPointAtParam(1.5, at);
    read.getClosestPointTo(ZcGePoint3d(5, 5, 0), at);
    read.getParamAtPoint(at, param);
    const std::unique_ptr<ZcDbPolyline> axis(read.GetWorkPoly());
    EXPECT_EQ(axis->numVerts(), 4u);
    ZcDbRecordingFiler out;
    read.dwgOutFields(&out);
    ZcDbGripDataPtrArray grips;
    read.collectGrips(grips, 11);
    for (ZcDbGripData* g : grips) delete g;
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(b.get()));
    ASSERT_EQ(add(*b, ZcGePoint3d(8, 0, 0), 1.0), 1);
    b->MoveAperture(0, ZcGeVector3d(0.5, 0, 0));
    b->RemoveAperture(b->aperture(1)->point);
    EXPECT_EQ(b->outlineChanges(), before);
}

TEST_F(BuildingKept, UndoingAChangeOfTheOutlineGivesBackItsWallAxis) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), house().release());
    for (const char* what : {"setBulgeAt", "a vertex grip", "a turn", "setPointAt"}) {
        SCOPED_TRACE(what);
        std::vector<Change> all = changes();
        const Change& c = *std::find_if(all.begin(), all.end(), [what](const Change& x) {
            return std::string(x.what) == what;
        });
        ZcDbPolyline before;
        {
            ZcDbObjectPointer<TqDbBuilding> b(id, ZcDb::kForRead);
            ASSERT_EQ(b.openStatus(), Zcad::eOk);
            expectFreshAxis(*b);
            before.copyFrom(&b->polyline());
        }
        db()->clearUndoHistory();
        db()->startUndoGroup(L"EDIT");
        {
            ZcDbObjectPointer<TqDbBuilding> b(id, ZcDb::kForWrite);
            ASSERT_EQ(b.openStatus(), Zcad::eOk);
            c.apply(*b);
            expectFreshAxis(*b);  // kept on the changed outline
        }
        db()->endUndoGroup();
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        ZcDbObjectPointer<TqDbBuilding> b(id, ZcDb::kForRead);
        ASSERT_EQ(b.openStatus(), Zcad::eOk);
        ASSERT_EQ(b->polyline().numVerts(), before.numVerts());
        for (unsigned i = 0; i < before.numVerts(); ++i) {
            ZcGePoint2d p, q;
            b->polyline().getPointAt(i, p);
            before.getPointAt(i, q);
            EXPECT_EQ(p, q) << i;
        }
        expectFreshAxis(*b);
    }
}

// ---- the apertures' extents -------------------------------------------------------

// The fit rule as the building states it: the new aperture's extent found,
// no turning vertex inside it, and no clash with any aperture in the wall.
int fitsByTheRule(const TqDbBuilding& b, const Aperture& a) {
    constexpr double tol = 1e-10;
    double e0 = 0.0, e1 = 0.0;
    if (!b.GetApertureParam(a, e0, e1)) return 0;
    if (!b.checkInsertAppertureByAngles(a, e0, e1)) return 0;
    for (int j = 0; j < b.apertureCount(); ++j) {
        double b0 = 0.0, b1 = 0.0;
        if (!b.GetApertureParam(*b.aperture(j), b0, b1)) return 0;
        if (std::fabs(e0 - b0) < tol || std::fabs(e0 - b1) < tol || std::fabs(e1 - b0) < tol ||
            std::fabs(e1 - b1) < tol)
            return 0;
        if (e0 - b0 > tol && b1 - e0 > tol) return 0;
        if (e1 - b0 > tol && b1 - e1 > tol) return 0;
        if (b0 > b1 && (e0 - b0 > tol || b1 - e0 > tol || e1 - b0 > tol || b1 - e1 > tol)) return 0;
    }
    return 1;
}

// Random apertures on one wall: places and widths on a grid of quarters half
// the time, so that ends meet exactly and extents repeat; porches wider than
// the opening now and then; now and then a justification no rule knows.
class RandomApertures {
public:
    RandomApertures(const TqDbBuilding& b, unsigned seed) : m_building(b), m_random(seed) {
        double end = 0.0;
        b.getEndParam(end);
        b.getDistAtParam(end, m_length);
    }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(m_random);
    }
    int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(m_random); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

    // A point on the wall axis, or a little off it.
    ZcGePoint3d place() {
        const double d = chance(0.5) ? 0.25 * below(static_cast<int>(m_length * 4.0) + 1)
                                     : uniform(0.0, m_length);
        ZcGePoint3d p;
        if (m_building.getPointAtDist(std::min(d, m_length), p) != Zcad::eOk) p = ZcGePoint3d();
        if (chance(0.3)) p += ZcGeVector3d(uniform(-0.3, 0.3), uniform(-0.3, 0.3), 0.0);
        return p;
    }
    // Every field the extent depends on.
    void shape(Aperture& a) {
        const double widths[] = {0.5, 1.0, 2.0};
        a.width = chance(0.5) ? widths[below(3)] : uniform(0.1, 3.0);
        a.just = chance(0.03) ? 5 : below(3);
        a.porchShow = chance(0.3) ? 1 : 0;
        a.porchWidth = chance(0.5) ? a.width + 0.5 * below(3) : uniform(0.0, 4.0);
        a.porchLineWidth = chance(0.5) ? 0.0 : 0.1;
    }
    // An aperture appended without the fit rule (a split's copies are),
    // overlapping others as it comes; one whose extent cannot be found
    // would let no other in, so it is placed again.
    Aperture unchecked() {
        for (;;) {
            Aperture a;
            if (m_building.getClosestPointTo(place(), a.point) != Zcad::eOk ||
                m_building.getParamAtPoint(a.point, a.param) != Zcad::eOk)
                continue;
            shape(a);
            double start = 0.0, end = 0.0;
            if (m_building.GetApertureParam(a, start, end)) return a;
        }
    }

private:
    const TqDbBuilding& m_building;
    std::mt19937 m_random;
    double m_length = 0.0;
};

// The aperture addAperture makes of a point and the extent's fields.
Aperture asAdded(const TqDbBuilding& b, const ZcGePoint3d& point, const Aperture& fields) {
    Aperture a = fields;
    b.getClosestPointTo(point, a.point);
    b.getParamAtPoint(a.point, a.param);
    return a;
}

TEST_F(BuildingKept, AddingAnApertureAnswersAsTheRuleOverEveryApertureOfTheWall) {
    struct Wall {
        const char* what;
        std::vector<Vertex> vertices;
        bool closed;
        int just;
    } walls[] = {
        {"a straight wall through vertices",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}},
         false,
         1},
        {"a rectangle starting mid-side", {{20, 0}, {40, 0}, {40, 12}, {0, 12}, {0, 0}}, true, 1},
        {"arcs, the axis aside", {{0, 0}, {20, 0, 0.5}, {20, 15}, {0, 15, -0.3}}, true, 2},
        {"corners turning either way",
         {{0, 0}, {8, 0}, {8, 8}, {16, 8}, {16, 0}, {24, 0}},
         false,
         0},
        {"back at its start, not flagged closed",
         {{10, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}, {10, 0}},
         false,
         1},
    };
    for (const Wall& w : walls) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(w.what) + ", seed " + std::to_string(seed));
            auto b = make(w.vertices, w.closed, w.just, 0.4);
            RandomApertures random(*b, seed);
            for (int i = 0; i < 6; ++i) b->appendAperture(random.unchecked());
            int taken = 0, refused = 0;
            for (int step = 0; step < 400; ++step) {
                const int what = random.below(100);
                if (what < 80) {
                    Aperture fields;
                    random.shape(fields);
                    const ZcGePoint3d at = random.place();
                    const Aperture a = asAdded(*b, at, fields);
                    const int expected = fitsByTheRule(*b, a);
                    ASSERT_EQ(b->chekAppertureInsert(a), expected) << "step " << step;
                    const int count = b->apertureCount();
                    ZcCmColor c;
                    const TqDbBuilding::JustAperture just =
                        static_cast<TqDbBuilding::JustAperture>(fields.just);
                    ASSERT_EQ(b->addAperture(at, at, fields.width, just, 0.6, 0.05, 2.0, c, c, 1.0,
                                             fields.porchWidth, fields.porchLineWidth, 0.3, 1,
                                             fields.porchShow, 0),
                              expected)
                        << "step " << step;
                    EXPECT_EQ(b->apertureCount(), count + expected);
                    (expected ? taken : refused) += 1;
                } else if (what < 85 && b->apertureCount() > 0) {
                    b->RemoveAperture(b->aperture(random.below(b->apertureCount()))->point);
                } else if (what < 89 && b->apertureCount() > 0) {
                    const int j = random.below(b->apertureCount());
                    Aperture wider = *b->aperture(j);
                    wider.width = random.uniform(0.2, 2.5);
                    double start = 0.0, end = 0.0;
                    if (b->GetApertureParam(wider, start, end)) b->setApertureWidth(j, wider.width);
                } else if (what < 92) {
                    b->appendAperture(random.unchecked());
                } else if (what < 95 && b->apertureCount() > 0) {
                    b->MoveAperture(random.below(b->apertureCount()),
                                    ZcGeVector3d(random.uniform(-2, 2), random.uniform(-2, 2), 0));
                } else if (what < 97) {
                    // The outline bends a little: every extent moves with the axis.
                    const unsigned v = static_cast<unsigned>(
                        random.below(static_cast<int>(b->numVerts()) - (w.closed ? 0 : 1)));
                    double bulge = 0.0;
                    b->getBulgeAt(v, bulge);
                    ASSERT_EQ(b->setBulgeAt(v, bulge + random.uniform(-0.05, 0.05)), Zcad::eOk);
                } else {
                    tqheadless::RecordingWorldDraw draw;
                    ASSERT_TRUE(draw.drawEntity(b.get()));
                }
            }
            // Both answers came up often.
            EXPECT_GT(taken, 20);
            EXPECT_GT(refused, 20);
            // An aperture whose extent cannot be found lets no other in.
            Aperture lost = random.unchecked();
            lost.param = 1e6;
            b->appendAperture(lost);
            for (int k = 0; k < 5; ++k) {
                Aperture fields;
                random.shape(fields);
                const ZcGePoint3d at = random.place();
                EXPECT_EQ(b->chekAppertureInsert(asAdded(*b, at, fields)), 0);
                EXPECT_EQ(fitsByTheRule(*b, asAdded(*b, at, fields)), 0);
            }
        }
    }
}

// A move and the move check change only the apertures' places: their count
// of changes moves when a place changes, and stays when the check finds
// every aperture where it was or a move is refused, so that the extents
// kept for the fit rule stay kept.
TEST_F(BuildingKept, TheAperturesCountMovesOnlyWhenAPlaceChanges) {
    auto b = make({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, TqDbBuilding::kJustLineAxis, 0.4);
    ASSERT_EQ(add(*b, ZcGePoint3d(2.5, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(5.0, 0, 0), 1.0), 1);
    const std::uint64_t added = b->apertureChanges();
    const Aperture first = *b->aperture(0);

    struct Step {
        const char* what;
        std::function<void(TqDbBuilding&)> apply;
    };
    const Step unchanged[] = {
        {"a check finding every aperture in place",
         [](TqDbBuilding& x) { EXPECT_EQ(x.TestAppertureAfterMove(), 1); }},
        {"a move onto the other aperture, refused",
         [](TqDbBuilding& x) { x.MoveAperture(0, ZcGeVector3d(2.5, 0, 0)); }},
        {"a move of no aperture",
         [](TqDbBuilding& x) { x.MoveAperture(7, ZcGeVector3d(1, 0, 0)); }},
    };
    for (const Step& step : unchanged) {
        SCOPED_TRACE(step.what);
        step.apply(*b);
        EXPECT_EQ(b->apertureChanges(), added);
        EXPECT_EQ(b->aperture(0)->param, first.param);
        EXPECT_EQ(b->aperture(0)->point, first.point);
    }
    b->MoveAperture(0, ZcGeVector3d(-1.0, 0.3, 0));
    EXPECT_GT(b->apertureChanges(), added);
    EXPECT_NEAR(b->aperture(0)->point.distanceTo(ZcGePoint3d(1.5, 0, 0)), 0.0, 1e-12);
    // The fit rule sees the aperture where it went.
    Aperture probe = first;
    for (double param : {0.1, 0.15, 0.25, 0.3, 0.45}) {
        SCOPED_TRACE(param);
        probe.param = param;
        EXPECT_EQ(b->chekAppertureInsert(probe), fitsByTheRule(*b, probe));
    }
}

TEST_F(BuildingKept, ApertureParamsTheMoveCheckFindsAgainAreTheOnesTheRuleSees) {
    // A wall that turns back over itself: the point at a parameter on the
    // way back is found again on the way out, so the move check puts the
    // aperture there, after the extents were kept with it on the way back.
    auto b = make({{0, 0}, {10, 0}, {0, 0}}, false, TqDbBuilding::kJustLineAxis, 0.4);
    Aperture back;
    back.param = 1.5;
    back.width = 1.0;
    ASSERT_EQ(b->getPointAtParam(back.param, back.point), Zcad::eOk);
    b->appendAperture(back);
    Aperture probe = back;
    probe.param = 1.2;
    EXPECT_EQ(b->chekAppertureInsert(probe), fitsByTheRule(*b, probe));  // kept from here on
    ASSERT_EQ(b->TestAppertureAfterMove(), 1);
    ASSERT_NE(b->aperture(0)->param, 1.5);
    for (double param : {0.2, 0.5, 1.2, 1.5, 1.8}) {
        probe.param = param;
        SCOPED_TRACE(param);
        EXPECT_EQ(b->chekAppertureInsert(probe), fitsByTheRule(*b, probe));
    }
}

}  // namespace buildingkept

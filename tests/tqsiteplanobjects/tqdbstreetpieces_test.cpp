// What a plan street keeps of its walks between queries: the pieces of its
// axis and offsets, with their trees of boxes. On random streets (long ones,
// wide rounded corners, corners that collapse because the axis runs straight
// on or turns back, borrowed start and end vertices, corners that cannot be
// made) every query answers bit for bit as the plain walk over every piece
// does; and after every kind of change (the records' setters and
// assignments, the street's vertex operations, grips, filing in, undo,
// another tolerance) the stamp has moved and the kept answers, and the
// check of the next appended vertex, are those of a fresh computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgematrix3d.h"

namespace piecestest {

using streettest::Record;

// A random walk of `count` vertices: legs of 6 to 40, turns up to 150
// degrees either way, now and then straight on (a corner that collapses:
// the offsets run on, and the axis's arc, which cannot be fitted to one
// line, is left to sharp corners), bands up to 4 wide, and at rounded
// corners radii as wide as the shorter leg allows (up to 60). A `rough`
// street also turns straight back now and then (the axis's arc collapses
// to the vertex, the offsets cannot be made) and gives one corner in
// forty a radius too wide for its legs.
Record randomStreet(std::mt19937& random, int count, bool rough) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<ZcGePoint2d> points;
    std::vector<bool> straight(count, false);
    double x = 2000.0 * unit(random) - 1000.0, y = 2000.0 * unit(random) - 1000.0;
    double heading = 2.0 * std::numbers::pi * unit(random);
    for (int i = 0; i < count; ++i) {
        points.emplace_back(x, y);
        const double turn = unit(random);
        // The turn made at vertex i, between the leg before it and the next.
        if (turn < 0.08) {
            straight[i] = true;
        } else if (rough && turn < 0.12) {
            heading += std::numbers::pi;
        } else {
            heading += (unit(random) - 0.5) * 2.0 * 2.6;
        }
        const double length = 6.0 + 34.0 * unit(random);
        x += length * std::cos(heading);
        y += length * std::sin(heading);
    }
    const std::vector<double> left = {0.0, 1.0 + 3.0 * unit(random), 0.5 + 3.0 * unit(random)};
    const std::vector<double> right = {0.0, 1.0 + 3.0 * unit(random), 0.5 + 3.0 * unit(random)};
    Record r;
    for (int i = 0; i < count; ++i) {
        double radius = 10.0 * unit(random);
        bool rounded = !straight[i] && unit(random) < 0.6;
        if (i > 0 && i + 1 < count) {
            const ZcGeVector2d back = points[i - 1] - points[i], ahead = points[i + 1] - points[i];
            const double half = std::fabs(back.angleTo(ahead)) / 2.0;
            const double legs = std::min(back.length(), ahead.length());
            // The widest arc whose tangent points stay within half of both
            // legs, the widest bands included.
            const double widest = std::max(0.0, 0.5 * legs * std::tan(half) - 8.0);
            radius = std::min(60.0, widest * unit(random));
            if (rough && unit(random) < 0.025) {
                radius = 10.0 * legs + 50.0;
                rounded = true;
            }
        }
        r.vertices.push_back(streettest::vertex(points[i].x, points[i].y, left, right, radius,
                                                rounded ? kTqJoinRounded : kTqJoinSharp));
    }
    r.colors.resize(3);
    return r;
}

// The answers a query gives: every output, compared bit for bit.
using Answer = std::vector<double>;

void push(Answer& a, const ZcGePoint2d& p) {
    a.push_back(p.x);
    a.push_back(p.y);
}

void push(Answer& a, const ZcGeLineSeg2d& line) {
    push(a, line.startPoint());
    push(a, line.endPoint());
}

void push(Answer& a, const ZcGeCircArc2d& arc) {
    push(a, arc.center());
    a.push_back(arc.radius());
    push(a, arc.startPoint());
    push(a, arc.endPoint());
}

// The question asked of the street, with the pieces it keeps, and of its
// twin that keeps nothing and walks them plainly.
void expectAlike(const TqDbStreet& street, const TqDbStreet& twin,
                 const std::function<Answer(const TqDbStreet&)>& question,
                 const std::string& what) {
    const Answer kept = question(street);
    const Answer walked = question(twin);
    ASSERT_EQ(kept.size(), walked.size()) << what;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The same bits (a value that is no number matches itself).
        if (kept[i] != kept[i] && walked[i] != walked[i]) continue;
        EXPECT_EQ(kept[i], walked[i]) << what << " item " << i;
    }
}

// Points on the axis the distance measures (its polyline), at random
// distances along it; none when the axis cannot be made.
std::vector<ZcGePoint2d> onAxis(const TqDbStreet& street, std::mt19937& random, int n) {
    std::vector<ZcGePoint2d> points;
    ZcDbPolyline* axis = nullptr;
    if (street.CreateAxesPoly(axis) != 1 || !axis) {
        delete axis;
        return points;
    }
    std::unique_ptr<ZcDbPolyline> held(axis);
    double end = 0.0, length = 0.0;
    if (held->getEndParam(end) != Zcad::eOk || held->getDistAtParam(end, length) != Zcad::eOk)
        return points;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        if (held->getPointAtDist(length * unit(random), p) == Zcad::eOk)
            points.emplace_back(p.x, p.y);
    }
    // The vertices of the polyline too: the ends of pieces.
    for (unsigned int i = 0; i < held->numVerts(); i += 3) {
        ZcGePoint2d p;
        held->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

// Asks every query of the street at random places and at places on its
// axis and offsets, and of the junction searches with side streets ending
// on its axis at random angles, radii and offsets; of the street and of its
// twin that keeps nothing.
void askEverything(const TqDbStreet& street, const TqDbStreet& twin, std::mt19937& random,
                   int questions, const std::string& what) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int count = street.numVerts() + (street.getEndContinued() ? 1 : 0);
    if (count < 2) return;
    ZcGePoint2d low(1e300, 1e300), high(-1e300, -1e300);
    for (int i = 0; i < count; ++i) {
        const ZcGePoint3d p = street.getVertexAt(i)->getVertex();
        low.set(std::min(low.x, p.x), std::min(low.y, p.y));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    std::vector<ZcGePoint2d> places = onAxis(street, random, questions);
    const std::vector<ZcGePoint2d> axis = places;
    for (int i = 0; i < questions; ++i)
        places.emplace_back(low.x - 20.0 + (high.x - low.x + 40.0) * unit(random),
                            low.y - 20.0 + (high.y - low.y + 40.0) * unit(random));
    // Near the axis, where the offsets lie.
    for (std::size_t i = 0; i < axis.size(); i += 2)
        places.emplace_back(axis[i].x + 12.0 * (unit(random) - 0.5),
                            axis[i].y + 12.0 * (unit(random) - 0.5));

    for (std::size_t i = 0; i < places.size(); ++i) {
        const ZcGePoint2d p = places[i];
        const int from = i % 3 == 0 ? static_cast<int>(unit(random) * (count + 1)) : 0;
        expectAlike(
            street, twin,
            [&](const TqDbStreet& s) {
                int segment = from;
                const double d = s.distanceTo(p, segment);
                return Answer{d, static_cast<double>(segment)};
            },
            what + " distance to the axis");
        const int offset = std::vector<int>{1, 2, -1, -2, 1, 2, 5}[i % 7];
        const int side = i % 2 ? 1 : -1;
        const int lowest = i % 4 == 0 ? static_cast<int>(unit(random) * (count + 1)) : 0;
        expectAlike(
            street, twin,
            [&](const TqDbStreet& s) {
                int segment = lowest;
                const double d = s.distanceToOffset(p, side, offset, segment);
                return Answer{d, static_cast<double>(segment)};
            },
            what + " distance to an offset");
    }

    // Side streets ending on the axis.
    for (std::size_t i = 0; i < axis.size(); ++i) {
        const ZcGePoint2d end = axis[i];
        const double heading = 2.0 * std::numbers::pi * unit(random);
        const ZcGeVector2d along(std::cos(heading), std::sin(heading));
        const ZcGePoint2d start = end - along * 30.0;
        const int joiningSide = i % 2 ? 1 : -1;
        const double width = i % 3 == 0 ? 5.5 : 3.5;
        const ZcGeVector2d across = ZcGeVector2d(-along.y, along.x) * (joiningSide * width);
        const ZcGeLineSeg2d axisSegment(start, end);
        const ZcGeLineSeg2d offsetSegment(start + across, end + across);
        const double radius = std::vector<double>{0.0, 2.0, 6.0, 15.0}[i % 4];
        const int offset = 1 + static_cast<int>(i % 2);
        const int side = (i / 2) % 2 ? 1 : -1;
        const int hint = std::vector<int>{-1, 0, 1, 3}[(i / 3) % 4];
        expectAlike(
            street, twin,
            [&](const TqDbStreet& s) {
                int found = hint;
                ZcGeLineSeg2d piece(ZcGePoint2d(1, 2), ZcGePoint2d(3, 4));
                ZcGeCircArc2d arc(ZcGePoint2d(5, 6), 7.0);
                const int result =
                    s.closestArcOffsetTo(axisSegment, end, offsetSegment, joiningSide, radius,
                                         offset, found, piece, arc, side, count);
                Answer a{static_cast<double>(result), static_cast<double>(found)};
                push(a, piece);
                push(a, arc);
                return a;
            },
            what + " junction with an arc");
        expectAlike(
            street, twin,
            [&](const TqDbStreet& s) {
                int found = hint;
                ZcGeLineSeg2d piece(ZcGePoint2d(1, 2), ZcGePoint2d(3, 4));
                const int result = s.closestOffsetTo(end, offsetSegment, offset, found, piece, side,
                                                     i % 5 == 0 ? 0 : count - 1);
                Answer a{static_cast<double>(result), static_cast<double>(found)};
                push(a, piece);
                return a;
            },
            what + " junction without an arc");
    }
}

TEST(StreetPieces, KeptPiecesAnswerAsThePlainWalksOnRandomStreets) {
    std::mt19937 random(31113);
    int shapes = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const int count = round < 3 ? 300 : 3 + static_cast<int>(random() % 40);
        Record r = randomStreet(random, count, round % 6 == 5);
        // Borrowed vertices at either end now and then.
        r.startContinued = round % 5 == 1;
        r.endContinued = round % 5 == 2;
        std::unique_ptr<TqDbStreet> street(streettest::read(r)), twin(streettest::read(r));
        ASSERT_NE(street, nullptr);
        ASSERT_NE(twin, nullptr);
        streettest::keepNothing(*twin);
        askEverything(*street, *twin, random, round < 3 ? 60 : 20,
                      "round " + std::to_string(round));
        ++shapes;
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(shapes, 24);
}

// Zigzags of legs of 20 rising and falling by `across`, their corners sharp
// or rounded: the junction searches try only the pieces near the joining
// offset line, and side streets at random places, angles and radii find
// the junction the plain walk over every piece finds, or none as it does.
TEST(StreetPieces, JunctionSearchesOnZigzagsAnswerAsThePlainWalks) {
    struct Shape {
        const char* what;
        double across, radius;
        TqJoinType join;
    };
    const std::vector<Shape> shapes = {{"sharp, 2 across", 2.0, 0.0, kTqJoinSharp},
                                       {"sharp, 12 across", 12.0, 0.0, kTqJoinSharp},
                                       {"rounded, 2 across", 2.0, 5.0, kTqJoinRounded},
                                       {"rounded, 12 across", 12.0, 5.0, kTqJoinRounded}};
    std::mt19937 random(2718);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        Record r;
        for (int i = 0; i < 200; ++i)
            r.vertices.push_back(streettest::vertex(20.0 * i, i % 2 ? shape.across : -shape.across,
                                                    {0, 3.5, 2.0}, {0, 3.5, 2.0}, shape.radius,
                                                    shape.join));
        r.colors.resize(3);
        std::unique_ptr<TqDbStreet> street(streettest::read(r)), twin(streettest::read(r));
        ASSERT_NE(street, nullptr);
        ASSERT_NE(twin, nullptr);
        streettest::keepNothing(*twin);
        askEverything(*street, *twin, random, 80, shape.what);
        if (HasFatalFailure()) return;
    }
}

// A straight run of a street in the plan: offsets at 3.5 and 5.5 on both
// sides, corners rounded with radius 5.
TqRsStreetVertex* runVertex(double x, double y) {
    return new TqRsStreetVertex(
        streettest::vertex(x, y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, 5.0, kTqJoinRounded));
}

struct KeptPieces : cvtest::LoadedSitePlan {
    ZcDbObjectId id;
    std::mt19937 random{4711};

    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        auto* street = new TqDbStreet;
        for (int i = 0; i < 40; ++i) street->appendVertex(runVertex(25.0 * i, i % 2 ? 8.0 : 0.0));
        id = tqtest::addToModelSpace(db(), street);
    }
    // The questions whose answers are kept, asked with and without them.
    void askAll(const std::string& what) {
        ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
        ASSERT_EQ(street.openStatus(), Zcad::eOk);
        const std::unique_ptr<TqDbStreet> twin = streettest::plainTwin(*street.object());
        ASSERT_NE(twin, nullptr);
        askEverything(*street.object(), *twin, random, 15, what);
    }
    std::uint64_t stamp() {
        ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
        return street->outlineChanges();
    }
};

// The next vertex appended answers as the check over the whole outline
// does (an insertion at the end runs it, on a copy).
void appendAnswersAsTheWholeOutline(TqDbStreet& street, double x, double y,
                                    const std::string& what) {
    std::unique_ptr<TqDbStreet> copy(TqDbStreet::cast(street.clone()));
    std::unique_ptr<TqRsStreetVertex> mine(runVertex(x, y)), theirs(runVertex(x, y));
    const int whole = copy->addVertexAt(copy->numVerts(), theirs.get());
    if (whole) theirs.release();
    const int appended = street.appendVertex(mine.get());
    if (appended) mine.release();
    EXPECT_EQ(appended, whole) << what;
}

TEST_F(KeptPieces, EveryKindOfChangeMovesTheStampAndTheKeptAnswersFollow) {
    struct Change {
        const char* what;
        std::function<void(TqDbStreet&)> make;
    };
    const std::vector<Change> changes = {
        {"a vertex moved",
         [](TqDbStreet& s) {
             s.getVertexAt(7)->setVertex({175, 30, 0});
         }},
        {"a corner radius", [](TqDbStreet& s) { s.getVertexAt(9)->setRadius(40.0); }},
        {"a join type", [](TqDbStreet& s) { s.getVertexAt(11)->setJoinType(kTqJoinSharp); }},
        {"a band width", [](TqDbStreet& s) { s.getVertexAt(0)->setWidthAt(2, 6.0, 1.0); }},
        {"one side's width", [](TqDbStreet& s) { s.getVertexAt(4)->setWidthSingleAt(1, 1, 7.0); }},
        {"a record assigned",
         [](TqDbStreet& s) {
             *s.getVertexAt(5) =
                 streettest::vertex(125, 20, {0, 2, 2}, {0, 2, 2}, 9.0, kTqJoinRounded);
         }},
        {"a record assigned through a pointer",
         [](TqDbStreet& s) {
             const TqRsStreetVertex other =
                 streettest::vertex(150, -10, {0, 3.5, 2}, {0, 3.5, 2}, 1.0, kTqJoinRounded);
             *s.getVertexAt(6) = &other;
             s.getVertexAt(6)->setOwnerDbObject(&s);
         }},
        {"a record given to another owner and changed",
         [](TqDbStreet& s) {
             TqRsStreetVertex* v = s.getVertexAt(12);
             v->setOwnerDbObject(nullptr);
             v->setVertex({300, 25, 0});
             // Its own again, so that the changes after it are kept.
             v->setOwnerDbObject(&s);
         }},
        {"a vertex replaced",
         [](TqDbStreet& s) {
             TqRsStreetVertex* v = runVertex(325, -6);
             TqRsStreetVertex* previous = s.getVertexAt(13);
             if (s.setVertexAt(13, v) != 1) {
                 delete v;
                 return;
             }
             delete previous;
             // Not changed by the street: left to the caller.
             v->setVertex({325, -5, 0});
             v->setOwnerDbObject(&s);
         }},
        {"a vertex inserted", [](TqDbStreet& s) { s.addVertexAt(3, runVertex(62, 4)); }},
        {"a vertex put first", [](TqDbStreet& s) { s.addVertexStart(runVertex(-25, 8)); }},
        {"a vertex removed", [](TqDbStreet& s) { s.removeVertexAt(8); }},
        {"the first vertex removed", [](TqDbStreet& s) { s.removeFirstVertex(); }},
        {"the last vertex removed", [](TqDbStreet& s) { s.removeLastVertex(); }},
        {"the joins", [](TqDbStreet& s) { s.setEndJoin(TqDbStreet::kJoinSelf); }},
        {"moved by a matrix",
         [](TqDbStreet& s) {
             s.transformBy(ZcGeMatrix3d::rotation(0.3, ZcGeVector3d::kZAxis, {10, 0, 0}));
         }},
        {"a vertex grip dragged",
         [](TqDbStreet& s) {
             EXPECT_EQ(streettest::dragVertexGrip(s, 10, ZcGeVector3d(3, 9, 0)), Zcad::eOk);
             s.gripStatus(ZcDb::kGripsToBeDeleted);
         }},
        {"read from a filer",
         [](TqDbStreet& s) {
             Record r;
             for (int i = 0; i < 30; ++i)
                 r.vertices.push_back(streettest::vertex(20.0 * i, i % 3 ? 5.0 : -5.0,
                                                         {0, 3.5, 2.0}, {0, 3.5, 2.0}, 12.0,
                                                         kTqJoinRounded));
             ZcDbDwgFiler filer;
             streettest::write(filer, r);
             filer.rewind();
             EXPECT_EQ(s.dwgInFields(&filer), Zcad::eOk);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        askAll(std::string("before ") + change.what);
        {
            ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForWrite);
            ASSERT_EQ(street.openStatus(), Zcad::eOk);
            // The memo of the walk for appends is made here.
            appendAnswersAsTheWholeOutline(*street.object(), 25.0 * street->numVerts(), 4.0,
                                           "an append before");
            const std::uint64_t before = street->outlineChanges();
            change.make(*street.object());
            EXPECT_GT(street->outlineChanges(), before);
            appendAnswersAsTheWholeOutline(*street.object(), 25.0 * street->numVerts() + 3.0, -2.0,
                                           "an append after");
        }
        askAll(std::string("after ") + change.what);
    }
}

TEST_F(KeptPieces, AnUndoneChangeAndAnotherToleranceAreSeen) {
    askAll("before");
    const std::uint64_t before = stamp();
    db()->startUndoGroup(L"MOVE");
    {
        ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForWrite);
        ASSERT_EQ(street.openStatus(), Zcad::eOk);
        street->getVertexAt(20)->setVertex({500, 40, 0});
    }
    db()->endUndoGroup();
    askAll("moved");
    const std::uint64_t moved = stamp();
    EXPECT_GT(moved, before);
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_GT(stamp(), moved);
    {
        ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
        EXPECT_EQ(street->getVertexAt(20)->getVertex(), ZcGePoint3d(500, 0, 0));
    }
    askAll("undone");
    // Another tolerance is no change of the street, but what is kept was
    // worked out under the one before.
    const double tolerance = ZcGeContext::gTol.equalPoint();
    ZcGeContext::gTol.setEqualPoint(0.5);
    askAll("coarse");
    ZcGeContext::gTol.setEqualPoint(tolerance);
    askAll("fine again");
}

// The street's fields as it files them.
std::vector<std::uint8_t> filedStreet(const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
    EXPECT_EQ(street.openStatus(), Zcad::eOk);
    if (street.openStatus() != Zcad::eOk) return {};
    ZcDbDwgFiler filer;
    street->dwgOutFields(&filer);
    return filer.bytes();
}

// A side street square onto the middle of the leg ending at vertex `leg`
// of the fixture's street, its end (or its start) on the axis.
TqDbStreet* sideStreetOn(int leg, bool ends) {
    const ZcGePoint2d a(25.0 * (leg - 1), (leg - 1) % 2 ? 8.0 : 0.0),
        b(25.0 * leg, leg % 2 ? 8.0 : 0.0);
    const ZcGePoint2d middle = a + (b - a) * 0.5;
    const ZcGePoint2d off = middle + (b - a).normal().perpVector() * (ends ? 30.0 : -30.0);
    auto* street = new TqDbStreet;
    for (const ZcGePoint2d& p : ends ? std::vector{off, middle} : std::vector{middle, off})
        street->appendVertex(new TqRsStreetVertex(
            streettest::vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, 0.0, kTqJoinSharp)));
    return street;
}

TEST_F(KeptPieces, KeptAnswersFollowRandomEditsOfEveryKindAndAnUndoGivesTheStreetsBack) {
    // Side streets that end and start on the street: their searches change
    // the street's list of joining streets, not its outline.
    std::vector<ZcDbObjectId> sides;
    for (const auto& [leg, ends] : {std::pair{20, true}, std::pair{26, false}}) {
        sides.push_back(tqtest::addToModelSpace(db(), sideStreetOn(leg, ends)));
        addAllStreetId(sides.back());
    }
    addAllStreetId(id);
    auto pick = [this](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(std::max(count, 1)));
    };
    auto vertexIn = [&](TqDbStreet& s) { return pick(s.numVerts()); };
    struct Edit {
        const char* what;
        std::function<void(TqDbStreet&)> make;
    };
    const std::vector<Edit> edits = {
        {"a vertex moved",
         [&](TqDbStreet& s) {
             TqRsStreetVertex* v = s.getVertexAt(vertexIn(s));
             const ZcGePoint3d p = v->getVertex();
             v->setVertex({p.x + pick(7) - 3.0, p.y + pick(7) - 3.0, 0});
         }},
        {"a corner radius",
         [&](TqDbStreet& s) { s.getVertexAt(vertexIn(s))->setRadius(pick(30)); }},
        {"a join type",
         [&](TqDbStreet& s) {
             TqRsStreetVertex* v = s.getVertexAt(vertexIn(s));
             v->setJoinType(v->getJoinType() == kTqJoinRounded ? kTqJoinSharp : kTqJoinRounded);
         }},
        {"a band width",
         [&](TqDbStreet& s) { s.getVertexAt(0)->setWidthAt(1 + pick(2), 1.0 + pick(5), 2.0); }},
        {"one side's width",
         [&](TqDbStreet& s) { s.getVertexAt(vertexIn(s))->setWidthSingleAt(2, 1, 0.5 + pick(4)); }},
        {"a record assigned",
         [&](TqDbStreet& s) {
             TqRsStreetVertex* v = s.getVertexAt(vertexIn(s));
             const ZcGePoint3d p = v->getVertex();
             *v = streettest::vertex(p.x, p.y + 1.0, {0, 3.0, 2.5}, {0, 3.0, 2.5}, 4.0,
                                     kTqJoinRounded);
             v->setOwnerDbObject(&s);
         }},
        {"a vertex inserted",
         [&](TqDbStreet& s) {
             const int at = 1 + pick(s.numVerts() - 1);
             const ZcGePoint3d a = s.getVertexAt(at - 1)->getVertex(),
                               b = s.getVertexAt(at)->getVertex();
             TqRsStreetVertex* v = runVertex((a.x + b.x) / 2.0, (a.y + b.y) / 2.0 + 2.0);
             if (s.addVertexAt(at, v) != 1) delete v;
         }},
        {"a vertex put first",
         [&](TqDbStreet& s) {
             const ZcGePoint3d a = s.getVertexAt(0)->getVertex();
             TqRsStreetVertex* v = runVertex(a.x - 25.0, a.y + 4.0);
             if (s.addVertexStart(v) != 1) delete v;
         }},
        {"a vertex appended",
         [&](TqDbStreet& s) {
             const ZcGePoint3d a = s.getVertexAt(s.numVerts() - 1)->getVertex();
             appendAnswersAsTheWholeOutline(s, a.x + 25.0, a.y > 4.0 ? 0.0 : 8.0, "appended");
         }},
        {"a vertex replaced",
         [&](TqDbStreet& s) {
             const int at = vertexIn(s);
             const ZcGePoint3d p = s.getVertexAt(at)->getVertex();
             TqRsStreetVertex* v = runVertex(p.x, p.y - 1.0);
             TqRsStreetVertex* previous = s.getVertexAt(at);
             if (s.setVertexAt(at, v) != 1) {
                 delete v;
                 return;
             }
             delete previous;
             v->setOwnerDbObject(&s);
         }},
        {"a vertex removed", [&](TqDbStreet& s) { s.removeVertexAt(1 + pick(s.numVerts() - 2)); }},
        {"the first vertex removed", [](TqDbStreet& s) { s.removeFirstVertex(); }},
        {"the last vertex removed", [](TqDbStreet& s) { s.removeLastVertex(); }},
        {"the joins",
         [&](TqDbStreet& s) {
             s.setStartJoin(pick(2) ? TqDbStreet::kJoinSelf : TqDbStreet::kJoinFree);
             s.setEndJoin(TqDbStreet::kJoinFree);
         }},
        {"the junction radii",
         [&](TqDbStreet& s) {
             s.setLeftEndRadius(pick(8));
             s.setRightStartRadius(pick(8));
         }},
        {"the names and couplings",
         [](TqDbStreet& s) {
             CStringArray names;
             for (const wchar_t* name : {L"Ось", L"Проезд", L"Тротуар"}) names.Add(name);
             s.setOffsetNames(names);
             s.setNameOffsetCoupling(names);
         }},
        {"moved by a matrix",
         [&](TqDbStreet& s) {
             s.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(pick(3) - 1.0, 0.0, 0.0)));
         }},
        {"a vertex grip dragged",
         [&](TqDbStreet& s) {
             // A move the street finds unmade puts the vertex back.
             EXPECT_EQ(streettest::dragVertexGrip(s, vertexIn(s), ZcGeVector3d(2, -3, 0)),
                       Zcad::eOk);
             s.gripStatus(ZcDb::kGripsToBeDeleted);
         }},
        {"its own junctions looked for",
         [](TqDbStreet& s) {
             for (int k = 1; k < s.getWidthNum(); ++k) {
                 s.findIntersectionStart(s.objectId(), k);
                 s.findIntersectionEnd(s.objectId(), k);
             }
         }},
        {"read from a filer",
         [](TqDbStreet& s) {
             ZcDbDwgFiler filer;
             s.dwgOutFields(&filer);
             filer.rewind();
             EXPECT_EQ(s.dwgInFields(&filer), Zcad::eOk);
         }},
    };
    // The side streets' searches open the street themselves.
    auto searchSides = [&] {
        for (const ZcDbObjectId& side : sides) {
            ZcDbObjectPointer<TqDbStreet> street(side, ZcDb::kForWrite);
            ASSERT_EQ(street.openStatus(), Zcad::eOk);
            for (int k = 1; k < street->getWidthNum(); ++k) {
                street->findIntersectionStart(side, k);
                street->findIntersectionEnd(side, k);
            }
        }
    };
    int undone = 0, searched = 0, met = 0;
    for (int step = 0; step < 80; ++step) {
        // Every fourth step the side streets look for their junctions.
        const bool sideSearch = step % 4 == 1;
        const Edit* edit = sideSearch ? nullptr : &edits[pick(static_cast<int>(edits.size()))];
        const std::string what = sideSearch ? "the side streets' searches" : edit->what;
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        const bool undo = step % 3 != 2;
        const std::vector<std::uint8_t> before = filedStreet(id);
        std::vector<std::vector<std::uint8_t>> sidesBefore;
        for (const ZcDbObjectId& side : sides) sidesBefore.push_back(filedStreet(side));
        if (undo) db()->startUndoGroup(L"EDIT");
        if (sideSearch) {
            searchSides();
            ++searched;
            // The street was met: its list of joining streets changed.
            if (filedStreet(id) != before) ++met;
            // Both side streets stay on the street, whatever was done to
            // it far from them.
            for (std::size_t i = 0; i < sides.size(); ++i) {
                ZcDbObjectPointer<TqDbStreet> side(sides[i], ZcDb::kForRead);
                ASSERT_EQ(side.openStatus(), Zcad::eOk);
                const bool ends = i == 0;
                EXPECT_EQ(ends ? side->getEndJoin() : side->getStartJoin(), TqDbStreet::kJoinOther)
                    << "side street " << i;
                EXPECT_EQ(ends ? side->getEndId() : side->getStartId(), id) << "side street " << i;
            }
        } else {
            ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForWrite);
            ASSERT_EQ(street.openStatus(), Zcad::eOk);
            edit->make(*street.object());
        }
        if (undo) {
            db()->endUndoGroup();
            askAll("before the undo of " + what);
            db()->undoLastGroup();
            ++undone;
            EXPECT_EQ(filedStreet(id), before);
            for (std::size_t i = 0; i < sides.size(); ++i)
                EXPECT_EQ(filedStreet(sides[i]), sidesBefore[i]) << "side street " << i;
        }
        askAll(what);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(undone, 40);
    EXPECT_EQ(searched, 20);
    EXPECT_GE(met, 5);
}

}  // namespace piecestest

// 3D streets find the streets their ends lie on through the document's
// index of where its streets lie. On a random layout every search ends on
// the street a look at every listed street gives: the first listed of
// those the end lies on, also when two lie in the same place and the list
// is put in another order; the index offers every 3D street a point lies
// on, in the list's order, after streets moved and were read again; and a
// listed object that cannot be opened is passed over wherever it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

TqRsStreetSection bands() {
    TqRsStreetSection::TqBand band;
    band.width = 2.0;
    TqRsStreetSection::COneSection one;
    one.name = L"band";
    one.leftBands = {band};
    one.rightBands = {band};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

TqDbStreet3D* street3d(const std::vector<ZcGePoint2d>& points, double radius = 0.0,
                       TqJoinType join = kTqJoinRounded) {
    auto* s = new TqDbStreet3D;
    s->setSection(bands());
    for (const ZcGePoint2d& p : points) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        v->setRadius(radius);
        v->setJoinType(join);
        v->setSectionIndex(0);
        s->appendVertex(std::move(v));
    }
    return s;
}

struct Street3DIndex : cvtest::LoadedSitePlan {
    ZcDbObjectId enter(ZcDbEntity* entity) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), entity);
        addAllStreetId(id);
        return id;
    }
    const std::vector<ZcDbObjectId>& all() {
        return tqcvCurrentStreetDocData()->allStreetIds.ids();
    }
    // The listed 3D streets but `self` whose axis the point lies on, in the
    // list's order: every street of the list measured.
    std::vector<ZcDbObjectId> lyingOn(const ZcGePoint2d& p, const ZcDbObjectId& self) {
        std::vector<ZcDbObjectId> lying;
        for (const ZcDbObjectId& id : all()) {
            if (id == self) continue;
            ZcDbObjectPointer<TqDbStreet3D> street(id, ZcDb::kForRead);
            if (street.openStatus() != Zcad::eOk) continue;
            int segment = 0;
            const double d = street->distanceTo(p, segment);
            if (d >= 0.0 && d < ZcGeContext::gTol.equalPoint()) lying.push_back(id);
        }
        return lying;
    }
    ZcGePoint2d endOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbStreet3D> street(id, ZcDb::kForRead);
        EXPECT_EQ(street.openStatus(), Zcad::eOk);
        const ZcGePoint3d p = street->getVertexAt(street->numVerts() - 1)->getVertex();
        return ZcGePoint2d(p.x, p.y);
    }
};

TEST_F(Street3DIndex, ARandomLayoutJoinsEveryEndToTheFirstListedStreetItLiesOn) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Main streets of one or two legs; every fifth has a twin in the same
    // place, listed right after it or much later.
    struct Main {
        ZcGePoint2d from, to;
    };
    std::vector<Main> mains;
    std::vector<ZcDbObjectId> twins;
    for (int i = 0; i < 40; ++i) {
        const ZcGePoint2d from(400.0 * unit(random), 400.0 * unit(random));
        double heading = 6.3 * unit(random);
        const double length = 40.0 + 40.0 * unit(random);
        const ZcGePoint2d to(from.x + length * std::cos(heading),
                             from.y + length * std::sin(heading));
        std::vector<ZcGePoint2d> points{from, to};
        if (i % 2 == 0) {
            heading += unit(random) - 0.5;
            points.emplace_back(to.x + 30.0 * std::cos(heading), to.y + 30.0 * std::sin(heading));
        }
        mains.push_back({from, to});
        enter(street3d(points, 2.0));
        if (i % 5 == 0) {
            if (i % 10 == 0)
                enter(street3d(points, 2.0));
            else
                twins.push_back(tqtest::addToModelSpace(db(), street3d(points, 2.0)));
        }
    }
    // Wandering 3D streets with rounded corners, and plan streets, in
    // between.
    for (int i = 0; i < 40; ++i) {
        double x = 400.0 * unit(random), y = 400.0 * unit(random), heading = 6.3 * unit(random);
        std::vector<ZcGePoint2d> points;
        streettest::Record r;
        for (int v = 0; v < 2 + i % 4; ++v) {
            points.emplace_back(x, y);
            r.vertices.push_back(streettest::vertex(x, y, {0, 3.5}, {0, 3.5}, 0.0, kTqJoinSharp));
            heading += unit(random) - 0.5;
            const double length = 10.0 + 40.0 * unit(random);
            x += length * std::cos(heading);
            y += length * std::sin(heading);
        }
        enter(street3d(points, 4.0 * unit(random), i % 3 == 0 ? kTqJoinSharp : kTqJoinRounded));
        enter(streettest::read(r));
    }
    // Side streets ending inside the first leg of a main street.
    std::vector<ZcDbObjectId> sides;
    for (int i = 0; i < 120; ++i) {
        const Main& m = mains[static_cast<std::size_t>(unit(random) * mains.size())];
        const double t = 0.3 + 0.3 * unit(random);
        const ZcGePoint2d end = m.from + (m.to - m.from) * t;
        ZcGeVector2d across = (m.to - m.from).normal().perpVector();
        across.rotateBy(0.8 * (unit(random) - 0.5));
        const double reach = (unit(random) < 0.5 ? -1.0 : 1.0) * (15.0 + 15.0 * unit(random));
        sides.push_back(enter(street3d({end + across * reach, end})));
    }
    for (const ZcDbObjectId& twin : twins) addAllStreetId(twin);

    // A street once joined keeps the side among its streets: only the first
    // round tells whether the others were left alone.
    auto joinAll = [&](const char* when, bool first) {
        SCOPED_TRACE(when);
        int tied = 0;
        for (const ZcDbObjectId& side : sides) {
            const std::vector<ZcDbObjectId> lying = lyingOn(endOf(side), side);
            ASSERT_FALSE(lying.empty());
            tied += lying.size() > 1 ? 1 : 0;
            {
                ZcDbObjectPointer<TqDbStreet3D> s(side, ZcDb::kForWrite);
                ASSERT_EQ(s.openStatus(), Zcad::eOk);
                ASSERT_EQ(s->findIntersectionEnd(side, 1), 1);
                EXPECT_EQ(s->getEndJoin(), TqDbStreet3D::kJoinOther);
                EXPECT_EQ(s->getEndId(), lying.front());
            }
            // Only the street joined is told of it.
            for (const ZcDbObjectId& met : lying) {
                ZcDbObjectPointer<TqDbStreet3D> m(met, ZcDb::kForRead);
                ASSERT_EQ(m.openStatus(), Zcad::eOk);
                if (first || met == lying.front())
                    EXPECT_EQ(m->findSoftPtrIdStreets(side) >= 0, met == lying.front());
            }
        }
        EXPECT_GT(tied, 5);
    };
    joinAll("entered", true);

    // The index offers every street a point lies on, in the list's order,
    // and far fewer than all of them.
    auto offered = [&](const char* when) {
        SCOPED_TRACE(when);
        int onSome = 0;
        for (int trial = 0; trial < 300; ++trial) {
            ZcGePoint2d p(420.0 * unit(random) - 10.0, 420.0 * unit(random) - 10.0);
            if (trial % 2 == 0) p = endOf(sides[trial % sides.size()]);
            if (trial % 6 == 1) {
                ZcDbObjectPointer<TqDbStreet3D> s(all()[trial % all().size()], ZcDb::kForRead);
                if (s.openStatus() == Zcad::eOk) {
                    const ZcGePoint3d a = s->getVertexAt(0)->getVertex();
                    const ZcGePoint3d b = s->getVertexAt(1)->getVertex();
                    const double t = 0.2 * unit(random);
                    p = ZcGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                }
            }
            const std::vector<ZcDbObjectId> near =
                tqcvStreets3DNear(p, 2.0 * ZcGeContext::gTol.equalPoint(), {});
            const std::vector<ZcDbObjectId> lying = lyingOn(p, ZcDbObjectId());
            onSome += lying.empty() ? 0 : 1;
            std::vector<long> places;
            for (const ZcDbObjectId& id : near)
                places.push_back(std::find(all().begin(), all().end(), id) - all().begin());
            EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << trial;
            for (const ZcDbObjectId& id : lying)
                EXPECT_NE(std::find(near.begin(), near.end(), id), near.end()) << trial;
            EXPECT_LT(near.size(), all().size() / 8) << trial;
        }
        EXPECT_GT(onSome, 150);
    };
    offered("entered");

    // The list the other way round: the later of two twins now wins.
    std::vector<ZcDbObjectId> reversed(all().rbegin(), all().rend());
    tqcvCurrentStreetDocData()->allStreetIds.swap(reversed);
    joinAll("reversed", false);
    offered("reversed");

    // Every fourth street moved, every seventh read again in place.
    for (std::size_t i = 0; i < all().size(); ++i) {
        ZcDbObjectPointer<TqDbStreet3D> s(all()[i], ZcDb::kForWrite);
        if (s.openStatus() != Zcad::eOk) continue;
        if (i % 4 == 0) {
            ZcGeMatrix3d shift;
            shift.setToTranslation(ZcGeVector3d(9.0 * unit(random), -6.0 * unit(random), 0.0));
            ASSERT_EQ(s->transformBy(shift), Zcad::eOk);
        } else if (i % 7 == 0) {
            ZcDbDwgFiler filer;
            ASSERT_EQ(s->dwgOutFields(&filer), Zcad::eOk);
            filer.rewind();
            ASSERT_EQ(s->dwgInFields(&filer), Zcad::eOk);
        }
    }
    offered("moved and read again");
}

// Down onto a main street at (10, 0); a far object listed before it that
// cannot be opened (erased) is passed over, as a plan street's search
// passes over it, and the main street is met all the same.
TEST_F(Street3DIndex, AListedObjectThatCannotBeOpenedIsPassedOverWhereverItLies) {
    struct Case {
        const char* name;
        ZcDbEntity* (*make)();
    };
    const Case cases[] = {
        {"3D street",
         [] {
             return static_cast<ZcDbEntity*>(street3d({{500, 500}, {540, 500}}));
         }},
        {"plan street",
         [] {
             streettest::Record r;
             for (double x : {500.0, 540.0})
                 r.vertices.push_back(streettest::vertex(x, 500.0, {0, 3.5}, {0, 3.5}));
             return static_cast<ZcDbEntity*>(streettest::read(r));
         }},
        {"line",
         [] {
             return static_cast<ZcDbEntity*>(
                 new ZcDbLine(ZcGePoint3d(500, 500, 0), ZcGePoint3d(540, 500, 0)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eraseAllStreetId();
        const ZcDbObjectId far = enter(c.make());
        const ZcDbObjectId main = enter(street3d({{0, 0}, {20, 0}}));
        const ZcDbObjectId side = enter(street3d({{10, 10}, {10, 0}}));
        auto search = [&] {
            ZcDbObjectPointer<TqDbStreet3D> s(side, ZcDb::kForWrite);
            EXPECT_EQ(s.openStatus(), Zcad::eOk);
            const int result = s->findIntersectionEnd(side, 1);
            return std::pair{result, s->getEndId()};
        };
        EXPECT_EQ(search(), std::pair(1, main));
        {
            ZcDbObjectPointer<ZcDbEntity> gone(far, ZcDb::kForWrite);
            ASSERT_EQ(gone.openStatus(), Zcad::eOk);
            ASSERT_EQ(gone->erase(), Zcad::eOk);
        }
        EXPECT_EQ(search(), std::pair(1, main));
    }
}

}  // namespace

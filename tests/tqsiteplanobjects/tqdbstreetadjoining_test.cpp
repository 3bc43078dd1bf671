// A street's list of the streets joining it changes only where a street is
// open for write. A side street whose search takes its start from one main
// street to another leaves the list of the first and enters the list of
// the second within the search, recorded for undo: the undo gives both
// lists back. A street drawn with an entry whose street no longer joins it
// passes over that entry (drawn as though it were not there) and leaves
// its list as it was: drawing writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgematrix3d.h"

namespace adjoiningtest {

// Bands of 3.5 and 2 a side; junctions of radius 2. A plan street's
// offsets continue into the offsets of the same name.
struct PlanKind {
    using Street = TqDbStreet;
    static Street* make(const std::vector<ZcGePoint2d>& points) {
        auto* street = new TqDbStreet;
        CStringArray names;
        for (const wchar_t* name : {L"Ось", L"Проезжая часть", L"Тротуар"}) names.Add(name);
        street->setOffsetNames(names);
        street->setNameOffsetCoupling(names);
        street->setLeftStartRadius(2.0);
        street->setRightStartRadius(2.0);
        street->setLeftEndRadius(2.0);
        street->setRightEndRadius(2.0);
        for (const ZcGePoint2d& p : points) {
            auto* v = new TqRsStreetVertex(
                streettest::vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, 2.0, kTqJoinSharp));
            if (street->appendVertex(v) != 1) {
                delete v;
                ADD_FAILURE() << "a vertex of the plan street refused";
            }
        }
        return street;
    }
};

struct Kind3D {
    using Street = TqDbStreet3D;
    static Street* make(const std::vector<ZcGePoint2d>& points) {
        TqRsStreetSection::TqBand inner, outer;
        inner.width = 3.5;
        outer.width = 2.0;
        TqRsStreetSection::COneSection one;
        one.name = L"bands";
        one.leftBands = {inner, outer};
        one.rightBands = {inner, outer};
        TqRsStreetSection sections;
        sections.appendSection(one);
        auto* street = new TqDbStreet3D;
        street->setSection(sections);
        for (const ZcGePoint2d& p : points) {
            auto v = std::make_unique<TqRsStreetVertex>();
            v->setVertex(ZcGePoint3d(p.x, p.y, 0.0));
            v->setRadius(2.0);
            v->setSectionIndex(0);
            street->appendVertex(std::move(v));
        }
        return street;
    }
};

template <class Street>
bool lists(const ZcDbObjectId& id, const ZcDbObjectId& joining) {
    ZcDbObjectPointer<Street> street(id, ZcDb::kForRead);
    EXPECT_EQ(street.openStatus(), Zcad::eOk);
    return street.openStatus() == Zcad::eOk && street->findSoftPtrIdStreets(joining) >= 0;
}

template <class Street>
void searchJunctions(const ZcDbObjectId& id) {
    ZcDbObjectPointer<Street> street(id, ZcDb::kForWrite);
    ASSERT_EQ(street.openStatus(), Zcad::eOk);
    for (int k = 1; k < street->getWidthNum(); ++k) {
        street->findIntersectionStart(id, k);
        street->findIntersectionEnd(id, k);
    }
}

// What the street draws: the kind and the points of every primitive.
std::vector<double> drawing(ZcDbDatabase* db, const ZcDbObjectId& id) {
    std::vector<double> drawn;
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Zcad::eOk);
    if (entity.openStatus() != Zcad::eOk) return drawn;
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db);
    drawn.push_back(wd.drawEntity(entity.object()) ? 1.0 : 0.0);
    for (const tqheadless::RecordedPrimitive& p : wd.primitives()) {
        drawn.push_back(static_cast<double>(p.kind));
        for (const ZcGePoint3d& q : p.points) drawn.insert(drawn.end(), {q.x, q.y, q.z});
        drawn.insert(drawn.end(), {p.center.x, p.center.y, p.radius, p.sweep});
    }
    return drawn;
}

// Two main streets along x, 100 apart; a side street going up from the
// middle of the first, its start joined there; all of them `shift` along x.
struct StreetAdjoining : cvtest::LoadedSitePlan {
    ZcDbObjectId first, second, side;

    template <class Kind>
    void build(double shift = 0.0) {
        using Street = typename Kind::Street;
        first = tqtest::addToModelSpace(db(), Kind::make({{shift, 0}, {shift + 60, 0}}));
        second = tqtest::addToModelSpace(db(), Kind::make({{shift, 100}, {shift + 60, 100}}));
        side = tqtest::addToModelSpace(db(), Kind::make({{shift + 30, 0}, {shift + 30, 30}}));
        for (const ZcDbObjectId& id : {first, second, side}) addAllStreetId(id);
        for (const ZcDbObjectId& id : {first, second, side}) searchJunctions<Street>(id);
        ZcDbObjectPointer<Street> s(side, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        ASSERT_EQ(s->getStartJoin(), Street::kJoinOther);
        ASSERT_EQ(s->getStartId(), first);
        ASSERT_TRUE(lists<Street>(first, side));
    }

    template <class Kind>
    void aSearchTakingTheStartElsewhereLeavesTheFirstStreetsListUndoably() {
        using Street = typename Kind::Street;
        build<Kind>();
        const tqtest::Record firstBefore = tqtest::recordOf(first);
        const tqtest::Record secondBefore = tqtest::recordOf(second);
        db()->startUndoGroup(L"MOVE");
        {
            // Moved, the side street looks for its junctions again.
            ZcDbObjectPointer<Street> s(side, ZcDb::kForWrite);
            ASSERT_EQ(s.openStatus(), Zcad::eOk);
            ZcGeMatrix3d up;
            up.setToTranslation(ZcGeVector3d(0.0, 100.0, 0.0));
            ASSERT_EQ(s->transformBy(up), Zcad::eOk);
            EXPECT_EQ(s->getStartJoin(), Street::kJoinOther);
            EXPECT_EQ(s->getStartId(), second);
        }
        db()->endUndoGroup();
        EXPECT_FALSE(lists<Street>(first, side));
        EXPECT_TRUE(lists<Street>(second, side));
        EXPECT_NE(tqtest::recordOf(first), firstBefore);
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        EXPECT_SAME_RECORD(tqtest::recordOf(first), firstBefore);
        EXPECT_SAME_RECORD(tqtest::recordOf(second), secondBefore);
        EXPECT_TRUE(lists<Street>(first, side));
    }

    // `unjoin` makes the side street no longer join the first street
    // without a search (as a drawing read, or a setter, may leave it).
    template <class Kind>
    void aDrawingPassesOverAnEntryNoLongerJoiningAndWritesNothing(
        const std::function<void(typename Kind::Street&)>& unjoin, double shift = 0.0) {
        using Street = typename Kind::Street;
        build<Kind>(shift);
        const std::vector<double> joined = drawing(db(), first);
        {
            ZcDbObjectPointer<Street> s(side, ZcDb::kForWrite);
            ASSERT_EQ(s.openStatus(), Zcad::eOk);
            unjoin(*s.object());
        }
        ASSERT_TRUE(lists<Street>(first, side));
        const tqtest::Record before = tqtest::recordOf(first);
        const std::vector<double> passedOver = drawing(db(), first);
        // Drawn twice, as a regeneration does.
        EXPECT_EQ(drawing(db(), first), passedOver);
        EXPECT_SAME_RECORD(tqtest::recordOf(first), before);
        EXPECT_TRUE(lists<Street>(first, side));
        // The opening the side street left is gone ...
        EXPECT_NE(passedOver, joined);
        // ... and the street draws as though the entry were not there.
        {
            ZcDbObjectPointer<ZcDbEntity> gone(side, ZcDb::kForWrite);
            ASSERT_EQ(gone.openStatus(), Zcad::eOk);
            ASSERT_EQ(gone->erase(), Zcad::eOk);
        }
        EXPECT_EQ(drawing(db(), first), passedOver);
    }
};

TEST_F(StreetAdjoining, ASearchTakingAPlanStreetsStartElsewhereLeavesTheListItLeftUndoably) {
    aSearchTakingTheStartElsewhereLeavesTheFirstStreetsListUndoably<PlanKind>();
}

TEST_F(StreetAdjoining, ASearchTakingA3DStreetsStartElsewhereLeavesTheListItLeftUndoably) {
    aSearchTakingTheStartElsewhereLeavesTheFirstStreetsListUndoably<Kind3D>();
}

TEST_F(StreetAdjoining, APlanStreetDrawnPassesOverAStreetNoLongerJoiningItAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(TqDbStreet&)> unjoin;
    };
    const std::vector<Case> cases = {
        {"its start taken off",
         [](TqDbStreet& s) {
             s.setStartId(ZcDbObjectId());
             s.setStartJoin(TqDbStreet::kJoinFree);
         }},
        // A start whose join was given up lands nowhere, though it names
        // the street.
        {"its start's join given up", [](TqDbStreet& s) { s.setStartJoin(TqDbStreet::kJoinFree); }},
    };
    double shift = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aDrawingPassesOverAnEntryNoLongerJoiningAndWritesNothing<PlanKind>(c.unjoin, shift);
        shift += 1000.0;
        if (HasFatalFailure()) return;
    }
}

TEST_F(StreetAdjoining, A3DStreetDrawnPassesOverAStreetNoLongerJoiningItAndWritesNothing) {
    aDrawingPassesOverAnEntryNoLongerJoiningAndWritesNothing<Kind3D>([](TqDbStreet3D& s) {
        s.setStartId(ZcDbObjectId());
        s.setStartJoin(TqDbStreet3D::kJoinFree);
    });
}

}  // namespace adjoiningtest

// The one way a street's outline changes. Plan and 3D streets change what
// their outline is made from only through a write that checks the street is
// open for write and moves its stamp: the junction searches of the streets
// joining a street, and its queries, leave its stamp where it was (what it
// keeps of its walks stands); a search undone gives the street met back as
// it was, its list of joining streets and its continuations included; a
// vertex record tells whatever street owns it of its changes through the
// street's owner interface; and a record copied from a street only read
// leaves that street as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqcvstreetvertexowner.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/rx/zrxabort.h"

namespace stamptest {

// Bands of 3.5 and 2 a side, corners rounded with radius 5 (the main
// street's), junctions of radius 2 (plan) or of the vertex radius (3D).
TqDbStreet* planStreet(const std::vector<ZcGePoint2d>& points, bool rounded) {
    auto* street = new TqDbStreet;
    street->setLeftStartRadius(2.0);
    street->setRightStartRadius(2.0);
    street->setLeftEndRadius(2.0);
    street->setRightEndRadius(2.0);
    for (const ZcGePoint2d& p : points) {
        auto* v = new TqRsStreetVertex(streettest::vertex(
            p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, 5.0, rounded ? kTqJoinRounded : kTqJoinSharp));
        if (street->appendVertex(v) != 1) {
            delete v;
            ADD_FAILURE() << "a vertex of the plan street refused";
        }
    }
    return street;
}

TqDbStreet3D* street3d(const std::vector<ZcGePoint2d>& points, bool rounded) {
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
        v->setRadius(rounded ? 5.0 : 2.0);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

// The main street zigzags along x (legs of about 26 turning about 35
// degrees); side streets come square onto the middle of every third leg
// from one side (their end on it) or leave it on the other (their start
// on it), turn about.
struct Layout {
    std::vector<ZcGePoint2d> main;
    std::vector<std::vector<ZcGePoint2d>> sides;
    std::vector<bool> ends;
};

Layout zigzagLayout() {
    Layout layout;
    for (int i = 0; i < 20; ++i) layout.main.emplace_back(25.0 * i, i % 2 ? 8.0 : 0.0);
    for (int leg = 2, n = 0; leg < 18; leg += 3, ++n) {
        const ZcGePoint2d a = layout.main[leg], b = layout.main[leg + 1];
        const ZcGePoint2d middle = a + (b - a) * 0.5;
        const ZcGeVector2d across = (b - a).normal().perpVector() * (n % 4 < 2 ? 30.0 : -30.0);
        const bool ends = n % 2 == 0;
        layout.sides.push_back(ends ? std::vector{middle + across, middle}
                                    : std::vector{middle, middle + across});
        layout.ends.push_back(ends);
    }
    return layout;
}

template <class Street>
std::uint64_t stampOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<Street> street(id, ZcDb::kForRead);
    EXPECT_EQ(street.openStatus(), Zcad::eOk);
    return street.openStatus() == Zcad::eOk ? street->outlineChanges() : 0;
}

// The start and the end junction of every offset, as the host's STREETS
// looks for them.
template <class Street>
void searchJunctions(const ZcDbObjectId& id) {
    ZcDbObjectPointer<Street> street(id, ZcDb::kForWrite);
    ASSERT_EQ(street.openStatus(), Zcad::eOk);
    for (int k = 1; k < street->getWidthNum(); ++k) {
        street->findIntersectionStart(id, k);
        street->findIntersectionEnd(id, k);
    }
}

// What each kind of street is made and asked with.
struct PlanKind {
    using Street = TqDbStreet;
    static Street* make(const std::vector<ZcGePoint2d>& points, bool rounded) {
        return planStreet(points, rounded);
    }
};
struct Kind3D {
    using Street = TqDbStreet3D;
    static Street* make(const std::vector<ZcGePoint2d>& points, bool rounded) {
        return street3d(points, rounded);
    }
};

// A question asked of a street: it runs, and its name says which.
template <class Street>
struct Question {
    const char* what;
    std::function<void(const Street&)> ask;
};

// Questions of both kinds of street near the junctions of the layout.
template <class Street>
std::vector<Question<Street>> commonQuestions(const Layout& layout) {
    const ZcGePoint2d on = layout.sides[1][0], off(on.x + 3.0, on.y + 7.0);
    return {
        {"the distance to the axis",
         [=](const Street& s) {
             int segment = 0;
             s.distanceTo(off, segment);
             s.distanceTo(on);
         }},
        {"the distance to an offset",
         [=](const Street& s) {
             int segment = 0;
             s.distanceToOffset(off, 1, 2, segment);
             s.distanceToOffset(off, -1, 1);
         }},
        {"the axis plan box",
         [](const Street& s) {
             ZcGePoint2d low, high;
             s.axisPlanBox(low, high);
         }},
        {"an offset polyline",
         [](const Street& s) {
             ZcDbPolyline* line = nullptr;
             s.CreateOffsetPoly(line, 2, -1);
             delete line;
         }},
        {"the axis polyline",
         [](const Street& s) {
             ZcDbPolyline* line = nullptr;
             s.CreateAxesPoly(line);
             delete line;
         }},
        {"the closest line",
         [=](const Street& s) {
             ZcDbPolyline* line = nullptr;
             s.getClosestPLineTo(ZcGePoint3d(off.x, off.y, 0.0), line);
             delete line;
         }},
        {"the explosion",
         [](const Street& s) {
             ZcDbVoidPtrArray parts;
             s.explode(parts);
             for (void* part : parts) delete static_cast<ZcDbEntity*>(part);
         }},
    };
}

std::vector<Question<TqDbStreet>> questionsOf(const Layout& layout, TqDbStreet*) {
    std::vector<Question<TqDbStreet>> questions = commonQuestions<TqDbStreet>(layout);
    const ZcGePoint2d on = layout.sides[0].back();
    const ZcGeLineSeg2d axis(layout.sides[0].front(), on);
    const ZcGeVector2d across = (on - layout.sides[0].front()).normal().perpVector() * 3.5;
    const ZcGeLineSeg2d offset(layout.sides[0].front() + across, on + across);
    questions.push_back({"the junction searches", [=](const TqDbStreet& s) {
                             int found = -1;
                             ZcGeLineSeg2d piece;
                             ZcGeCircArc2d arc;
                             s.closestArcOffsetTo(axis, on, offset, 1, 2.0, 1, found, piece, arc, 1,
                                                  s.numVerts());
                             found = -1;
                             s.closestOffsetTo(on, offset, 1, found, piece, -1, s.numVerts());
                         }});
    questions.push_back({"an offset piece", [=](const TqDbStreet& s) {
                             ZcGeLineSeg2d piece;
                             s.getOffsetLineTo(on, 1, piece, 1);
                         }});
    questions.push_back({"the band areas", [](const TqDbStreet& s) { s.area(1); }});
    return questions;
}

std::vector<Question<TqDbStreet3D>> questionsOf(const Layout& layout, TqDbStreet3D*) {
    std::vector<Question<TqDbStreet3D>> questions = commonQuestions<TqDbStreet3D>(layout);
    const ZcGePoint2d on = layout.sides[0].back();
    const ZcGeVector2d across = (on - layout.sides[0].front()).normal().perpVector() * 3.5;
    const ZcGeLineSeg2d offset(layout.sides[0].front() + across, on + across);
    questions.push_back({"the junction search", [=](const TqDbStreet3D& s) {
                             int found = -1;
                             ZcGeLineSeg3d piece;
                             s.closestOffsetTo(on, offset, 1, found, piece, -1, s.numVerts());
                         }});
    questions.push_back({"an offset piece", [=](const TqDbStreet3D& s) {
                             ZcGeLineSeg3d piece;
                             s.getOffsetLineTo(on, 1, piece, 1);
                         }});
    questions.push_back({"the band areas", [](const TqDbStreet3D& s) { s.area(1, -1); }});
    return questions;
}

struct StreetStamp : cvtest::LoadedSitePlan {
    Layout layout = zigzagLayout();
    ZcDbObjectId mainId;
    std::vector<ZcDbObjectId> sideIds;

    // The layout in the drawing, every street listed, the main street's own
    // junctions looked for.
    template <class Kind>
    void build() {
        mainId = tqtest::addToModelSpace(db(), Kind::make(layout.main, true));
        addAllStreetId(mainId);
        for (const auto& side : layout.sides) {
            sideIds.push_back(tqtest::addToModelSpace(db(), Kind::make(side, false)));
            addAllStreetId(sideIds.back());
        }
        searchJunctions<typename Kind::Street>(mainId);
    }
    // Every side street met the main street at its end on it.
    template <class Kind>
    void expectJoined() {
        for (std::size_t i = 0; i < sideIds.size(); ++i) {
            ZcDbObjectPointer<typename Kind::Street> side(sideIds[i], ZcDb::kForRead);
            ASSERT_EQ(side.openStatus(), Zcad::eOk);
            const bool ends = layout.ends[i];
            EXPECT_EQ(ends ? side->getEndJoin() : side->getStartJoin(), Kind::Street::kJoinOther)
                << "side street " << i;
            EXPECT_EQ(ends ? side->getEndId() : side->getStartId(), mainId) << "side street " << i;
        }
    }

    template <class Kind>
    void searchesAndQuestionsLeaveTheStreetMet() {
        using Street = typename Kind::Street;
        build<Kind>();
        const std::uint64_t before = stampOf<Street>(mainId);
        // Twice, as a street whose junctions are looked for again.
        for (int round = 0; round < 2; ++round) {
            for (const ZcDbObjectId& id : sideIds) searchJunctions<Street>(id);
            EXPECT_EQ(stampOf<Street>(mainId), before) << "round " << round;
        }
        expectJoined<Kind>();
        {
            ZcDbObjectPointer<Street> main(mainId, ZcDb::kForRead);
            ASSERT_EQ(main.openStatus(), Zcad::eOk);
            EXPECT_GE(main->numSoftPtrIdStreets(), static_cast<int>(sideIds.size()));
        }
        ZcDbObjectPointer<Street> main(mainId, ZcDb::kForWrite);
        ASSERT_EQ(main.openStatus(), Zcad::eOk);
        for (const Question<Street>& question : questionsOf(layout, main.object())) {
            question.ask(*main.object());
            EXPECT_EQ(main->outlineChanges(), before) << question.what;
        }
    }

    // A street running on from the main street's last vertex, its start
    // where the main street ends: the main street's end is continued.
    template <class Kind>
    ZcDbObjectId runningOn() {
        const ZcGePoint2d end = layout.main.back();
        const ZcDbObjectId id =
            tqtest::addToModelSpace(db(), Kind::make({end, {end.x + 30.0, end.y}}, false));
        addAllStreetId(id);
        return id;
    }

    template <class Kind>
    void anUndoneSearchGivesTheStreetMetBack() {
        using Street = typename Kind::Street;
        build<Kind>();
        struct Case {
            const char* what;
            std::function<ZcDbObjectId()> street;
        };
        const std::vector<Case> cases = {
            {"a side street", [&] { return sideIds[0]; }},
            {"a side street starting on it", [&] { return sideIds[1]; }},
            {"a street running on from its end", [&] { return runningOn<Kind>(); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const ZcDbObjectId id = c.street();
            const tqtest::Record mainBefore = tqtest::recordOf(mainId);
            const tqtest::Record streetBefore = tqtest::recordOf(id);
            db()->startUndoGroup(L"STREETS");
            searchJunctions<Street>(id);
            db()->endUndoGroup();
            // The search met the main street and changed it.
            EXPECT_NE(tqtest::recordOf(mainId), mainBefore);
            ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
            EXPECT_SAME_RECORD(tqtest::recordOf(mainId), mainBefore);
            EXPECT_SAME_RECORD(tqtest::recordOf(id), streetBefore);
        }
    }
};

TEST_F(StreetStamp, SearchesAndQueriesOfAPlanStreetMetLeaveItsStampWhereItWas) {
    searchesAndQuestionsLeaveTheStreetMet<PlanKind>();
}

TEST_F(StreetStamp, SearchesAndQueriesOfA3DStreetMetLeaveItsStampWhereItWas) {
    searchesAndQuestionsLeaveTheStreetMet<Kind3D>();
}

TEST_F(StreetStamp, AnUndoneSearchGivesThePlanStreetMetBack) {
    anUndoneSearchGivesTheStreetMetBack<PlanKind>();
}

TEST_F(StreetStamp, AnUndoneSearchGivesThe3DStreetMetBack) {
    anUndoneSearchGivesTheStreetMetBack<Kind3D>();
}

// An owner that is no street class of the module: what a record tells it,
// and the sections it may give.
struct VertexKeeper : ZcDbObject, TqCvStreetVertexOwner {
    int changed = 0, disowned = 0;
    const TqRsStreetSection* given = nullptr;
    void vertexChanged() override { ++changed; }
    void vertexDisowned() override { ++disowned; }
    const TqRsStreetSection* vertexSections() const override { return given; }
};

TEST(StreetVertexOwner, ARecordTellsTheStreetOwningItOfEveryChangeAndOfBeingGivenAway) {
    VertexKeeper keeper;
    TqRsStreetVertex v(&keeper);
    const TqRsStreetVertex other =
        streettest::vertex(4, 5, {0, 1.0, 2.0}, {0, 1.5, 2.5}, 3.0, kTqJoinRounded);
    struct Change {
        const char* what;
        std::function<void(TqRsStreetVertex&)> make;
    };
    const std::vector<Change> changes = {
        {"the point",
         [](TqRsStreetVertex& r) {
             r.setVertex({1, 2, 0});
         }},
        {"the radius", [](TqRsStreetVertex& r) { r.setRadius(7.0); }},
        {"the join type", [](TqRsStreetVertex& r) { r.setJoinType(kTqJoinRounded); }},
        {"a width appended", [](TqRsStreetVertex& r) { r.appendWidth(3.0, 3.0); }},
        {"a width set", [](TqRsStreetVertex& r) { r.setWidthAt(0, 0.0, 0.0); }},
        {"one side's width", [](TqRsStreetVertex& r) { r.setWidthSingleAt(0, 1, 0.0); }},
        {"the section", [](TqRsStreetVertex& r) { r.setSectionIndex(0); }},
        {"a lineweight", [](TqRsStreetVertex& r) { r.appendThickness(25); }},
        {"the widths removed", [](TqRsStreetVertex& r) { r.removeWidthAll(); }},
    };
    for (const Change& change : changes) {
        const int before = keeper.changed;
        change.make(v);
        EXPECT_GT(keeper.changed, before) << change.what;
    }
    EXPECT_EQ(keeper.disowned, 0);
    // An assignment changes the record and gives it the other's owner
    // (none): the keeper hears both, and nothing after.
    const int before = keeper.changed;
    v = other;
    EXPECT_GT(keeper.changed, before);
    EXPECT_EQ(v.ownerDbObject(), nullptr);
    EXPECT_EQ(keeper.disowned, 1);
    const int changed = keeper.changed;
    v.setVertex({9, 9, 0});
    EXPECT_EQ(keeper.changed, changed);
}

TEST(StreetVertexOwner, ARecordTakesItsBandsFromTheSectionsItsOwnerGives) {
    TqRsStreetSection::TqBand inner, outer;
    inner.width = 4.0;
    inner.slope = 0.02;
    outer.width = 1.5;
    outer.slope = 0.05;
    TqRsStreetSection::COneSection one;
    one.name = L"bands";
    one.leftBands = {inner, outer};
    one.rightBands = {outer};
    TqRsStreetSection sections;
    sections.appendSection(one);

    VertexKeeper giving, keeping;
    giving.given = &sections;
    for (VertexKeeper* keeper : {&giving, &keeping}) {
        TqRsStreetVertex v(keeper);
        v.appendWidth(0.0, 0.0);
        v.appendWidth(1.0, 1.0);
        v.setSectionIndex(0);
        const bool gives = keeper == &giving;
        SCOPED_TRACE(gives ? "sections given" : "no sections");
        // The band's own width with a section; the record's own sum without.
        EXPECT_DOUBLE_EQ(v.getWidth(2, 1), gives ? 1.5 : -1.0);
        EXPECT_DOUBLE_EQ(v.getWidth(1, 1), gives ? 4.0 : 1.0);
        EXPECT_DOUBLE_EQ(v.getWidth(1, -1), gives ? 1.5 : 1.0);
        EXPECT_EQ(v.WidthNum(), gives ? 3 : 2);
        EXPECT_DOUBLE_EQ(v.getSlope(1, 1), gives ? 0.02 : 0.0);
        EXPECT_EQ(v.owner3dStreet(), gives ? static_cast<ZcDbObject*>(keeper) : nullptr);
    }
    // A plan street keeps its records' own widths; a 3D street gives its
    // sections.
    TqDbStreet plan;
    TqDbStreet3D in3d;
    in3d.setSection(sections);
    EXPECT_EQ(plan.vertexSections(), nullptr);
    EXPECT_EQ(in3d.vertexSections(), &in3d.sections());
}

// A record copied from a street open for read: the copy takes the record's
// owner, but the street's list did not change, so the street hears nothing
// (no write of a street only read, its stamp where it was); a record that
// had another owner still tells it of the change and of losing the record.
template <class Kind>
void aRecordCopiedFromAStreetReadLeavesItAsItWas(StreetStamp& fixture) {
    using Street = typename Kind::Street;
    fixture.build<Kind>();
    ZcDbObjectPointer<Street> main(fixture.mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    const TqRsStreetVertex* source = main->getVertexAt(3);
    ASSERT_NE(source, nullptr);
    VertexKeeper keeper;
    struct Copy {
        const char* what;
        std::function<std::unique_ptr<TqRsStreetVertex>()> make;
    };
    const std::vector<Copy> copies = {
        {"the pointer constructor", [&] { return std::make_unique<TqRsStreetVertex>(source); }},
        {"a pointer assignment to a free record",
         [&] {
             auto mine = std::make_unique<TqRsStreetVertex>();
             *mine = source;
             return mine;
         }},
        {"a pointer assignment to a record another owner holds",
         [&] {
             auto mine = std::make_unique<TqRsStreetVertex>(&keeper);
             *mine = source;
             return mine;
         }},
    };
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.what);
        const std::uint64_t before = main->outlineChanges();
        zrx::clearAbortLog();
        const std::unique_ptr<TqRsStreetVertex> made = copy.make();
        EXPECT_TRUE(zrx::abortLog().empty());
        EXPECT_EQ(main->outlineChanges(), before);
        EXPECT_EQ(made->ownerDbObject(), static_cast<ZcDbObject*>(main.object()));
        EXPECT_EQ(made->getVertex(), source->getVertex());
        EXPECT_EQ(made->getRadius(), source->getRadius());
        EXPECT_EQ(made->getJoinType(), source->getJoinType());
    }
    // The record the keeper held told it of the copy and of being taken.
    EXPECT_EQ(keeper.changed, 1);
    EXPECT_EQ(keeper.disowned, 1);
}

TEST_F(StreetStamp, ARecordCopiedFromAPlanStreetOpenForReadLeavesItAsItWas) {
    aRecordCopiedFromAStreetReadLeavesItAsItWas<PlanKind>(*this);
}

TEST_F(StreetStamp, ARecordCopiedFromA3DStreetOpenForReadLeavesItAsItWas) {
    aRecordCopiedFromAStreetReadLeavesItAsItWas<Kind3D>(*this);
}

// A street read through a const path hands out its records to be read; a
// record changed through a street open for read only is refused (the
// street is not open for write) and the street's stamp stays.
template <class Kind>
void aRecordOfAStreetOnlyReadIsReadOnly(StreetStamp& fixture) {
    using Street = typename Kind::Street;
    static_assert(std::is_same_v<decltype(std::declval<const Street&>().getVertexAt(0)),
                                 const TqRsStreetVertex*>);
    static_assert(
        std::is_same_v<decltype(std::declval<Street&>().getVertexAt(0)), TqRsStreetVertex*>);
    fixture.build<Kind>();
    ZcDbObjectPointer<Street> main(fixture.mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    const std::uint64_t before = main->outlineChanges();
    const ZcGePoint3d was = main->getVertexAt(2)->getVertex();
    zrx::clearAbortLog();
    zrx::setAbortThrows(true);
    EXPECT_THROW(main->getVertexAt(2)->setVertex({was.x + 1.0, was.y, 0.0}), zrx::AbortError);
    zrx::setAbortThrows(false);
    EXPECT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(main->outlineChanges(), before);
}

TEST_F(StreetStamp, ARecordOfAPlanStreetOnlyReadIsReadOnly) {
    aRecordOfAStreetOnlyReadIsReadOnly<PlanKind>(*this);
}

TEST_F(StreetStamp, ARecordOfA3DStreetOnlyReadIsReadOnly) {
    aRecordOfAStreetOnlyReadIsReadOnly<Kind3D>(*this);
}

// As the program runs, the abort returns and the change is made all the
// same: a change of the street or of one of its records, made while the
// street is open for read only, lasts no longer than that open.
template <class Kind>
void aChangeOfAStreetOnlyReadIsGoneWhenTheOpenEnds(StreetStamp& fixture) {
    using Street = typename Kind::Street;
    fixture.build<Kind>();
    std::vector<std::pair<const char*, std::function<void(Street&)>>> changes = {
        {"a vertex's radius", [](Street& s) { s.getVertexAt(2)->setRadius(17.0); }},
        {"a vertex's point",
         [](Street& s) {
             const ZcGePoint3d was = s.getVertexAt(2)->getVertex();
             s.getVertexAt(2)->setVertex({was.x + 1.0, was.y, 0.0});
         }},
    };
    if constexpr (std::is_same_v<Street, TqDbStreet>)
        changes.push_back({"the left start radius", [](Street& s) { s.setLeftStartRadius(9.5); }});
    const tqtest::Record before = tqtest::recordOf(fixture.mainId);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        zrx::clearAbortLog();
        {
            ZcDbObjectPointer<Street> main(fixture.mainId, ZcDb::kForRead);
            ASSERT_EQ(main.openStatus(), Zcad::eOk);
            change(*main.object());
            EXPECT_FALSE(main->isModified());
        }
        ASSERT_FALSE(zrx::abortLog().empty());
        EXPECT_NE(zrx::abortLog().back().find(L"eNotOpenForWrite"), std::wstring::npos);
        EXPECT_SAME_RECORD(tqtest::recordOf(fixture.mainId), before);
    }
}

TEST_F(StreetStamp, AChangeOfAPlanStreetOnlyReadIsGoneWhenTheOpenEnds) {
    aChangeOfAStreetOnlyReadIsGoneWhenTheOpenEnds<PlanKind>(*this);
}

TEST_F(StreetStamp, AChangeOfA3DStreetOnlyReadIsGoneWhenTheOpenEnds) {
    aChangeOfAStreetOnlyReadIsGoneWhenTheOpenEnds<Kind3D>(*this);
}

}  // namespace stamptest

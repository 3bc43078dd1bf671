// The streets of each open document and the street-id functions over the
// current document's list.
#include "tqsiteplanobjects/tqrsstreetdocdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgematrix3d.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"

namespace {

// Each test starts from a loaded site plan with a current document. addStreet puts a street in
// model space but does not enter it in the document's list, so a test decides for itself what is
// listed and how.
struct StreetDocData : cvtest::LoadedSitePlan {
    // A street of model space with vertices at the points (x along the axis).
    ZcDbObjectId addStreet(std::initializer_list<double> xs) {
        streettest::Record r;
        for (double x : xs) r.vertices.push_back(streettest::vertex(x, 0.0, {0, 3.5}, {0, 3.5}));
        return tqtest::addToModelSpace(db(), streettest::read(r));
    }
    // Looks up the current document's data at each call, so after a change of document the same
    // call reads another list. A reference kept from an earlier call stays with the earlier
    // document.
    const std::vector<ZcDbObjectId>& all() { return tqcvCurrentStreetDocData()->allStreetIds; }
};

// The streets near a point, found through the document's index, against
// the distance to every street of the list: every street on whose axis
// the point lies is among them, in the list's order, also after streets
// moved, were read in place and joined the list one by one.
TEST_F(StreetDocData, TheStreetsNearAPointAreEveryStreetThePointLiesOn) {
    // The seed is fixed, so a failing trial number comes back on the next run of the same build.
    std::mt19937 random(777);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Makes a street of 2 to 5 vertices: unit stays below 1, so the cast gives 0 to 3. Segments
    // are 5 to 45 long and the heading turns by at most half a radian at a vertex, so no two
    // neighbouring vertices coincide and addAllStreetId has no reason to turn the street away.
    auto randomStreet = [&] {
        streettest::Record r;
        double x = 200.0 * unit(random), y = 200.0 * unit(random), heading = 6.3 * unit(random);
        const int vertices = 2 + static_cast<int>(unit(random) * 4);
        // About half the streets get radius 0 and the others up to 3, drawn apart from the join
        // type, so both join types occur with and without a radius.
        const double radius = unit(random) < 0.5 ? 0.0 : 3.0 * unit(random);
        const TqJoinType join = unit(random) < 0.5 ? kTqJoinRounded : kTqJoinSharp;
        for (int v = 0; v < vertices; ++v) {
            r.vertices.push_back(streettest::vertex(x, y, {0, 3.5}, {0, 3.5}, radius, join));
            heading += unit(random) - 0.5;
            const double length = 5.0 + 40.0 * unit(random);
            x += length * std::cos(heading);
            y += length * std::sin(heading);
        }
        return tqtest::addToModelSpace(db(), streettest::read(r));
    };
    std::vector<ZcDbObjectId> ids;
    // Compares the search with a plain walk over the whole list for 300 points. It needs at least
    // one street in ids, because trial % ids.size() divides by the count. Vertices are read afresh
    // in each trial, so after a move the points are aimed at the new axes.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        int onSome = 0;
        for (int trial = 0; trial < 300; ++trial) {
            // Half the points on an axis: a vertex or a point between two.
            ZcGePoint2d p(220.0 * unit(random) - 10.0, 220.0 * unit(random) - 10.0);
            if (trial % 2 == 0) {
                ZcDbObjectPointer<TqDbStreet> street(ids[trial % ids.size()], ZcDb::kForRead);
                ASSERT_EQ(street.openStatus(), Zcad::eOk);
                // The factor is below 1, so i is at most numVerts() - 2 and i + 1 is still a
                // vertex. With two vertices i is 0.
                const int i = static_cast<int>(unit(random) * (street->numVerts() - 1));
                const ZcGePoint3d a = street->getVertexAt(i)->getVertex();
                const ZcGePoint3d b = street->getVertexAt(i + 1)->getVertex();
                // Trials 0, 4, 8 and so on take the vertex itself, and trials 2, 6, 10 a point
                // along the segment, so both the ends and the inside of segments are tried.
                const double t = trial % 4 == 0 ? 0.0 : unit(random);
                p = ZcGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            }
            const std::vector<ZcDbObjectId> near = tqcvStreetsNear(p, 1e-7, {});
            std::vector<ZcDbObjectId> lying;
            for (const ZcDbObjectId& id : all()) {
                ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
                // An entry that does not open as a TqDbStreet has no distance to give, so it is
                // left out of the expected streets.
                if (street.openStatus() != Zcad::eOk) continue;
                int segment = 0;
                const double d = street->distanceTo(p, segment);
                // A negative distance does not count as lying on the street. The upper bound is
                // the geometry library's own tolerance for equal points.
                if (d >= 0.0 && d < ZcGeContext::gTol.equalPoint()) lying.push_back(id);
            }
            onSome += lying.empty() ? 0 : 1;
            // In the list's order, and every street lain on among them.
            std::vector<int> places;
            // Turns each found id into its place in the list, so that rising places mean list
            // order. An id that is not listed would get the place past the end.
            for (const ZcDbObjectId& id : near)
                places.push_back(
                    static_cast<int>(std::find(all().begin(), all().end(), id) - all().begin()));
            EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << trial;
            for (const ZcDbObjectId& id : lying)
                EXPECT_NE(std::find(near.begin(), near.end(), id), near.end()) << trial;
            // Far fewer than all of them.
            EXPECT_LT(near.size(), all().size() / 4 + 4) << trial;
        }
        // Guards against an empty comparison: if no point lay on a street, the containment check
        // above would pass without testing anything. 150 of the 300 points are aimed at segments,
        // and the bound does not ask that each of them hits.
        EXPECT_GT(onSome, 100);
    };
    // ids keeps the order of creation, so the later steps can pick streets by place even when the
    // list itself is reordered.
    for (int i = 0; i < 60; ++i) {
        ids.push_back(randomStreet());
        addAllStreetId(ids.back());
    }
    // A 3D street in the list is never a plan street's candidate, even where
    // the point lies on it.
    auto* solid = new TqDbStreet3D();
    for (const double x : {100.0, 140.0}) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(x, 100.0, 0.0));
        solid->appendVertex(std::move(v));
    }
    const ZcDbObjectId solidId = tqtest::addToModelSpace(db(), solid);
    // Pushed straight into the list, past the checks of addAllStreetId. The point asked for next,
    // (120, 100), is midway between the street's two vertices at x 100 and 140.
    tqcvCurrentStreetDocData()->allStreetIds.push_back(solidId);
    const std::vector<ZcDbObjectId> onSolid = tqcvStreetsNear(ZcGePoint2d(120, 100), 1e-7, {});
    EXPECT_EQ(std::find(onSolid.begin(), onSolid.end(), solidId), onSolid.end());
    check("joined one by one");
    // Every third street moved, in place or through a record read again.
    for (std::size_t i = 0; i < ids.size(); i += 3) {
        ZcDbObjectPointer<TqDbStreet> street(ids[i], ZcDb::kForWrite);
        ASSERT_EQ(street.openStatus(), Zcad::eOk);
        ZcGeMatrix3d shift;
        shift.setToTranslation(ZcGeVector3d(7.0 * unit(random), -5.0 * unit(random), 0.0));
        ASSERT_EQ(street->transformBy(shift), Zcad::eOk);
    }
    check("moved");
    for (std::size_t i = 1; i < ids.size(); i += 5) {
        ZcDbObjectPointer<TqDbStreet> street(ids[i], ZcDb::kForWrite);
        ASSERT_EQ(street.openStatus(), Zcad::eOk);
        ZcDbDwgFiler filer;
        ASSERT_EQ(street->dwgOutFields(&filer), Zcad::eOk);
        // Writing leaves the filer at the end of the record, so it must go back to the start
        // before the same street reads it in again.
        filer.rewind();
        ASSERT_EQ(street->dwgInFields(&filer), Zcad::eOk);
    }
    check("read again");
    // A list put in another order.
    std::vector<ZcDbObjectId>& listed = tqcvCurrentStreetDocData()->allStreetIds;
    // The same ids stay listed and no street changes, so only the order of the candidates can
    // differ. The search must give them in the new order.
    std::reverse(listed.begin(), listed.end());
    check("reordered");
}

// The list counts every change made to it, whichever way it is written;
// reading it leaves the count alone.
TEST_F(StreetDocData, TheListCountsEveryChangeAndNoRead) {
    // Made-up ids are enough, since this test looks at the list alone and opens no street.
    const ZcDbObjectId a = streettest::fakeId(1), b = streettest::fakeId(2);
    TqCvStreetIdList list{a, b};
    // The cases run in this order on one list, each starting from what the one before left. For
    // example {a, b} becomes {a, b, a}, then {b, a, b, a}, then {a, b, a}, and the range erase
    // empties it.
    struct Case {
        const char* what;
        std::function<void(TqCvStreetIdList&)> write;
    } cases[] = {
        {"appended", [&](TqCvStreetIdList& l) { l.push_back(a); }},
        {"inserted", [&](TqCvStreetIdList& l) { l.insert(l.cbegin(), b); }},
        {"erased", [](TqCvStreetIdList& l) { l.erase(l.cbegin()); }},
        {"a range erased", [](TqCvStreetIdList& l) { l.erase(l.cbegin(), l.cend()); }},
        {"cleared", [](TqCvStreetIdList& l) { l.clear(); }},
        {"an entry replaced", [&](TqCvStreetIdList& l) { l[0] = b; }},
        {"reordered", [](TqCvStreetIdList& l) { std::reverse(l.begin(), l.end()); }},
        {"given a list",
         [&](TqCvStreetIdList& l) {
             l = {b, a};
         }},
        {"given a vector", [&](TqCvStreetIdList& l) { l = std::vector<ZcDbObjectId>{a}; }},
        {"copied over", [&](TqCvStreetIdList& l) { l = TqCvStreetIdList{b}; }},
        {"swapped",
         [](TqCvStreetIdList& l) {
             std::vector<ZcDbObjectId> other;
             l.swap(other);
         }},
        {"written as a vector",
         [&](TqCvStreetIdList& l) {
             // The write goes through a plain vector reference, whose own operations know nothing
             // of the count.
             std::vector<ZcDbObjectId>& v = l;
             v.back() = a;
         }},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that the refill at the end of the last pass is not mistaken
        // for this case's change.
        const std::uint64_t before = list.changes();
        c.write(list);
        EXPECT_GT(list.changes(), before) << c.what;
        // Cases such as l[0] and v.back() need an entry to write to, so an emptied list is filled
        // again before the next one.
        if (list.empty()) list = {a, b};
    }
    // Reading through a const reference picks the const members, which give no write access. ids()
    // is called on the writable list below and must leave the count alone too.
    const TqCvStreetIdList& read = list;
    const std::uint64_t before = list.changes();
    const std::vector<ZcDbObjectId>& asVector = read;
    EXPECT_EQ(asVector.size(), read.size());
    EXPECT_EQ(std::count(read.begin(), read.end(), a) + std::count(read.begin(), read.end(), b),
              static_cast<long>(read.size()));
    EXPECT_EQ(read[0], read.front());
    EXPECT_EQ(list.ids().back(), read.back());
    EXPECT_EQ(list.changes(), before);
}

// Searches follow the list however it is changed between them, a writable
// vector kept from it growing included: each street is found on its axis
// exactly while it is listed.
TEST_F(StreetDocData, SearchesFollowEveryChangeOfTheList) {
    std::vector<ZcDbObjectId> streets;
    // Eight parallel streets from x 0 to 30, 20 apart in y. The point (7 + k, 20k) lies on the
    // axis of street k and 20 or more from the others, so a search finds that one street or
    // nothing.
    for (int k = 0; k < 8; ++k) {
        streettest::Record r;
        for (double x : {0.0, 30.0})
            r.vertices.push_back(streettest::vertex(x, 20.0 * k, {0, 3.5}, {0, 3.5}));
        streets.push_back(tqtest::addToModelSpace(db(), streettest::read(r)));
    }
    TqCvStreetIdList& list = tqcvCurrentStreetDocData()->allStreetIds;
    const TqCvStreetIdList& listed = list;
    auto check = [&](const char* when) {
        for (int k = 0; k < 8; ++k) {
            const std::vector<ZcDbObjectId> near =
                tqcvStreetsNear(ZcGePoint2d(7.0 + k, 20.0 * k), 1e-7, {});
            const bool in = std::find(listed.begin(), listed.end(), streets[k]) != listed.end();
            EXPECT_EQ(near,
                      in ? std::vector<ZcDbObjectId>{streets[k]} : std::vector<ZcDbObjectId>{})
                << when << ", street " << k;
        }
    };
    for (int k = 0; k < 4; ++k) addAllStreetId(streets[k]);
    check("four entered");
    // A search runs between taking this reference and growing the vector through it. Noticing the
    // moment the vector was handed out is therefore not enough: the later push_back must be seen
    // as well.
    std::vector<ZcDbObjectId>& kept = list;
    check("handed out as a vector");
    kept.push_back(streets[4]);
    check("the kept vector grew");
    list.push_back(streets[5]);
    check("appended");
    // From here the listed streets are 0 2 3 4 5, then 1 0 2 3 4 5 after the insert, 1 0 6 3 4 5
    // after the replacement, and 5 4 3 6 0 1 once reversed.
    list.erase(listed.begin() + 1);
    check("one erased");
    list.insert(listed.begin(), streets[1]);
    check("inserted at the front");
    list[2] = streets[6];
    check("one replaced in place");
    std::reverse(list.begin(), list.end());
    check("reversed in place");
    list = {streets[7], streets[0]};
    check("given a list");
    std::vector<ZcDbObjectId> other{streets[3], streets[2], streets[1]};
    // The list becomes 3 2 1, then 5 2 1 through the vector, and 5 1 after the erase by id.
    list.swap(other);
    check("swapped");
    std::vector<ZcDbObjectId>& asVector = list;
    asVector[0] = streets[5];
    check("written as a vector");
    eraseAllStreetIdAt(streets[2]);
    check("erased by id");
    eraseAllStreetId();
    check("emptied");
}

TEST_F(StreetDocData, AFreshDocumentHasEmptyListsAndClearFlags) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->allStreetIds.empty());
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_EQ(CreationIsInProcess(), 0);
    // The call stores its argument and returns the value held before, so the order of these lines
    // matters: 0 comes back while 1 is stored, then 1 while 0 is stored, then 0.
    EXPECT_EQ(NeedStreetsToUpdate(1), 0);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 0);
    // The reload flag works the same way, apart from the update flag, and gives back the very
    // number stored, 7 and not 1.
    EXPECT_EQ(NeedStreetsToReload(7), 0);
    EXPECT_EQ(NeedStreetsToReload(0), 7);
}

TEST_F(StreetDocData, OnlyStreetsThatMakeAnOutlineAreEnteredAndEachOnce) {
    const ZcDbObjectId two = addStreet({0.0, 10.0});
    const ZcDbObjectId one = addStreet({0.0});
    // Two vertices at one point span no length, so this street is refused like the one with a
    // single vertex. The next one also repeats a point but has a real segment from 0 to 5, and is
    // entered.
    const ZcDbObjectId coincident = addStreet({5.0, 5.0});
    const ZcDbObjectId three = addStreet({0.0, 5.0, 5.0});
    addAllStreetId(two);
    addAllStreetId(one);
    addAllStreetId(coincident);
    addAllStreetId(two);
    addAllStreetId(three);
    // An id that opens as nothing is entered all the same.
    const ZcDbObjectId nothing = streettest::fakeId(424242);
    addAllStreetId(nothing);
    ASSERT_EQ(all().size(), 3u);
    EXPECT_EQ(all()[0], two);
    EXPECT_EQ(all()[1], three);
    EXPECT_EQ(all()[2], nothing);
}

TEST_F(StreetDocData, ErasingAnIdTakesOnlyItsFirstEntry) {
    const ZcDbObjectId a = addStreet({0.0, 10.0}), b = addStreet({0.0, 20.0});
    std::vector<ZcDbObjectId>& ids = tqcvCurrentStreetDocData()->allStreetIds;
    // Written directly, because addAllStreetId enters an id once and could not produce the
    // repeated a.
    ids = {a, b, a};
    eraseAllStreetIdAt(a);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
    // An id that is not in the list leaves it as it was.
    eraseAllStreetIdAt(streettest::fakeId(9));
    EXPECT_EQ(ids.size(), 2u);
    eraseAllStreetId();
    EXPECT_TRUE(ids.empty());
}

TEST_F(StreetDocData, TheUpdateQueueKeepsDuplicatesAndEraseAllKeepsTheFlags) {
    const ZcDbObjectId a = streettest::fakeId(1), b = streettest::fakeId(2);
    addStreetIdsToUpdate(a);
    addStreetIdsToUpdate(b);
    addStreetIdsToUpdate(a);
    ASSERT_EQ(getStreetIdsToUpdateNum(), 3);
    EXPECT_EQ(getStreetIdsToUpdateAt(2), a);
    EXPECT_EQ(getStreetIdsToUpdateAt(1), b);
    // Places outside the queue, here one past the last and one before the first, give a null id.
    EXPECT_TRUE(getStreetIdsToUpdateAt(3).isNull());
    EXPECT_TRUE(getStreetIdsToUpdateAt(-1).isNull());
    eraseStreetIdsToUpdateAll();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);

    addStreetIdsToUpdate(a);
    addAllStreetId(streettest::fakeId(3));
    // All three flags are set before EraseAll, so the checks after it can tell a kept flag from
    // one that was clear anyway. Those checks pass 0 and so clear the update and reload flags as
    // they read them.
    setCreationProcess(1);
    NeedStreetsToUpdate(1);
    NeedStreetsToReload(1);
    EraseAll();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(CreationIsInProcess(), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToReload(0), 1);
}

TEST_F(StreetDocData, EachDocumentKeepsItsOwnLists) {
    ZcApDocument* first = doc;
    const ZcDbObjectId street = addStreet({0.0, 10.0});
    addAllStreetId(street);
    setCreationProcess(1);
    ZcApDocument* second = openNewDrawing();
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(CreationIsInProcess(), 0);
    // The id belongs to a street of the first drawing. The queue takes it as a plain value, which
    // is enough to see which document's queue it went into.
    addStreetIdsToUpdate(street);
    makeCurrent(first);
    EXPECT_EQ(all().size(), 1u);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    makeCurrent(second);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 1);
    // A destroyed document takes its data with it.
    const int before = tqcvStreetDocDataManager()->count();
    zcDocManager->closeDocument(second);
    EXPECT_EQ(tqcvStreetDocDataManager()->count(), before - 1);
}

}  // namespace

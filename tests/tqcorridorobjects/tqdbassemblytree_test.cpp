// The assembly's tree edits and the subassembly's own calculation, on
// assemblies and subassemblies of a drawing computed by test calculators.
#include <gtest/gtest.h>

#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

using Link = TqDbSubassembly::BasePointLink;

// The base id and point number stay at their defaults, so the link hangs directly on the offset
// with that number. The shift is added to the offset's place when the subassembly is calculated.
Link onOffset(int number, ZcGeVector2d shift = {}) {
    Link link;
    link.assemblyOffsetNumber = number;
    link.shift = shift;
    return link;
}
// The offset number must be that of the offset whose groups hold the base. It defaults to 0, so
// tests that build on another offset pass it explicitly.
Link onPoint(const ZcDbObjectId& base, int point, ZcGeVector2d shift = {}, int offset = 0) {
    Link link;
    link.assemblyOffsetNumber = offset;
    link.baseSubassemblyId = base;
    link.pointNumber = point;
    link.shift = shift;
    return link;
}

// Fixture with one assembly at (100, 200) and a "Step" calculator whose steps add up: point 1 lies
// at the base plus (1, 0), point 2 at the base plus (2, -0.5). Most expected coordinates below
// follow from these numbers.
struct AssemblyTree : LoadedCorridor {
    ZcDbObjectId assemblyId;
    // Shared log of the calculators. Tests clear it and then read its size to learn how many
    // computations ran.
    std::vector<CString> calls;
    // Kept after registration so that tests can read the bases and markers the calculator last
    // received. The fixture itself doesn't delete it.
    StepCalculator* step = nullptr;

    void SetUp() override {
        LoadedCorridor::SetUp();
        step = new StepCalculator(L"Step", {{1, 0}, {1, -0.5}});
        step->log = &calls;
        tqcrRegisterSubassemblyBaseClass(step);
        auto* assembly = new TqDbAssembly();
        // A position away from the origin makes a result that forgot to add the assembly's place
        // differ from the expected one.
        assembly->setPosition(ZcGePoint2d(100, 200));
        assemblyId = tqtest::addToModelSpace(db(), assembly);
    }
    // A subassembly of the class with the link, of this assembly; hung into
    // the tree when `hang`.
    ZcDbObjectId addSub(const Link& link, const wchar_t* className = L"Step", bool hang = true) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        sub->setBasePointLink(link);
        sub->setIdAssembly(assemblyId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        // The temporary pointer closes the assembly at the end of the statement. A caller must not
        // hold the assembly open itself while hanging, since a second open for write fails.
        if (hang) EXPECT_TRUE(open()->addSubassemblyId(id));
        return id;
    }
    // Meant for use within one statement. Where a test keeps the result in a variable, it must
    // close it by leaving the scope before anything else opens the assembly.
    ZcDbObjectPointer<TqDbAssembly> open() {
        return ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForWrite);
    }
    // Each offset's groups by name with their ids.
    struct Group {
        CString name;
        std::vector<ZcDbObjectId> ids;
        // The ids are compared in order, so a test on groups also checks the place of each
        // subassembly within its group.
        bool operator==(const Group& other) const { return name == other.name && ids == other.ids; }
    };
    std::vector<Group> groupsOf(int offsetNumber) {
        std::vector<Group> out;
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        // The lookup goes by the offset's number, not its index. The two part ways once an offset
        // in the middle is removed.
        const TqRsAssemblyOffset* offset = assembly->offsetAtNumber(offsetNumber);
        // An unknown number gives the same empty list as an offset without groups.
        if (!offset) return out;
        for (int g = 0; g < offset->numGroups(); ++g) {
            Group group{offset->groupAt(g)->name(), {}};
            for (int i = 0; i < offset->groupAt(g)->numSubassemblies(); ++i)
                group.ids.push_back(offset->groupAt(g)->subassemblyIdAt(i));
            out.push_back(group);
        }
        return out;
    }
    // Returns a copy, because the pointer closes the subassembly when the statement ends.
    Link linkOf(const ZcDbObjectId& id) {
        return ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForRead)->basePointLink();
    }
};

TEST_F(AssemblyTree, OffsetsAreNumberedOnFromTheLastAndNamedBySide) {
    auto assembly = open();
    // Offset 0 exists from the start and can't be removed, so the count stays 1.
    EXPECT_FALSE(assembly->removeAssemblyOffset(0));
    EXPECT_EQ(assembly->offsetsCount(), 1);
    assembly->appendAssemblyOffset(ZcGePoint2d(-3.5, 0));
    assembly->appendAssemblyOffset(ZcGePoint2d(3.5, 0.2));
    struct Row {
        int number;
        const wchar_t* name;
        ZcGePoint2d at;
    };
    // The side comes from the sign of x: -3.5 gives the left name, 3.5 the right one. The number
    // in brackets is the offset's own.
    const Row rows[] = {{1, L"Смещение лево (1)", {-3.5, 0}},
                        {2, L"Смещение право (2)", {3.5, 0.2}}};
    ASSERT_EQ(assembly->offsetsCount(), 3);
    for (int i = 0; i < 2; ++i) {
        const TqRsAssemblyOffset* offset = assembly->offsetAt(i + 1);
        EXPECT_EQ(offset->assemblyOffsetNumber(), rows[i].number);
        EXPECT_EQ(offset->name(), CString(rows[i].name));
        EXPECT_EQ(offset->offsetElevation(), rows[i].at);
        EXPECT_EQ(offset->numGroups(), 0);
    }
    EXPECT_FALSE(assembly->removeAssemblyOffset(7));
    EXPECT_TRUE(assembly->removeAssemblyOffset(2));
    // With offset 2 gone the last number is 1, so 2 is given again. An x of exactly 0 counts as
    // the right side.
    assembly->appendAssemblyOffset(ZcGePoint2d(0, 1));
    EXPECT_EQ(assembly->offsetAt(2)->assemblyOffsetNumber(), 2);
    EXPECT_EQ(assembly->offsetAt(2)->name(), CString(L"Смещение право (2)"));
    EXPECT_TRUE(assembly->removeAssemblyOffset(1));
    // Offsets 0 and 2 remain, and the new one gets 3, one past the last. The gap at 1 is not
    // filled, and index 2 now holds number 3.
    assembly->appendAssemblyOffset(ZcGePoint2d(-1, 0));
    EXPECT_EQ(assembly->offsetAt(2)->assemblyOffsetNumber(), 3);
    EXPECT_EQ(assembly->offsetAt(2)->name(), CString(L"Смещение лево (3)"));
}

TEST_F(AssemblyTree, RemovingAnOffsetErasesItsSubassemblies) {
    open()->appendAssemblyOffset(ZcGePoint2d(2, 0));
    const ZcDbObjectId a = addSub(onOffset(1));
    const ZcDbObjectId b = addSub(onPoint(a, 2, {}, 1));
    const ZcDbObjectId kept = addSub(onOffset(0));
    EXPECT_TRUE(open()->removeAssemblyOffset(1));
    for (const ZcDbObjectId& id : {a, b}) {
        // The last argument allows opening an erased object. Without it the open would fail and
        // the erased state could not be read.
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead, true);
        ASSERT_EQ(sub.openStatus(), Zcad::eOk);
        EXPECT_TRUE(sub->isErased());
    }
    ZcArray<ZcDbObjectId> ids;
    ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForRead)->getAllSubassemblies(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], kept);
}

TEST_F(AssemblyTree, SubassembliesHangInNewGroupsOrAfterTheirBase) {
    const ZcDbObjectId first = addSub(onOffset(0));
    const ZcDbObjectId second = addSub(onOffset(0));
    const ZcDbObjectId onFirst = addSub(onPoint(first, 2));
    EXPECT_EQ(groupsOf(0),
              (std::vector<Group>{{L"Группа 1", {first, onFirst}}, {L"Группа 2", {second}}}));
    // A free number is taken again.
    ASSERT_TRUE(open()->removeSubassembly(
        ZcDbObjectPointer<TqDbSubassembly>(first, ZcDb::kForWrite).object()));
    // Once its base is gone, this dependent still keeps the first group alive. The group
    // disappears with its last member, which frees the number 1 used next.
    ASSERT_TRUE(open()->removeSubassembly(
        ZcDbObjectPointer<TqDbSubassembly>(onFirst, ZcDb::kForWrite).object()));
    const ZcDbObjectId third = addSub(onOffset(0));
    EXPECT_EQ(groupsOf(0), (std::vector<Group>{{L"Группа 2", {second}}, {L"Группа 1", {third}}}));
    // Refused: unknown offset, a base in no group of the offset.
    EXPECT_FALSE(open()->addSubassemblyId(addSub(onOffset(4), L"Step", false)));
    // The new subassembly is made without hanging it, because the assembly may already be open for
    // write in this same expression.
    EXPECT_FALSE(open()->addSubassemblyId(addSub(onPoint(first, 1), L"Step", false)));
    EXPECT_FALSE(open()->addSubassemblyId(ZcDbObjectId::kNull));
    // The refused calls left no empty group behind.
    EXPECT_EQ(groupsOf(0).size(), 2u);
}

TEST_F(AssemblyTree, RemovalRehangsDirectDependentsWithTheirShift) {
    open()->appendAssemblyOffset(ZcGePoint2d(3, 0));
    Link base = onOffset(1, {0.5, 0.25});
    // An offset link has no base point to name, so 9 serves only as a recognisable value that must
    // turn up in the dependent's link after the removal.
    base.pointNumber = 9;
    const ZcDbObjectId a = addSub(base);
    const ZcDbObjectId b = addSub(onPoint(a, 2, {1, 2}, 1));
    const ZcDbObjectId c = addSub(onPoint(b, 1, {0, 1}, 1));
    {
        // Held open over both calls so that the second removal meets the same object, now out of
        // the tree, and is refused.
        ZcDbObjectPointer<TqDbSubassembly> removed(a, ZcDb::kForWrite);
        ASSERT_TRUE(open()->removeSubassembly(removed.object()));
        EXPECT_FALSE(open()->removeSubassembly(removed.object()));
    }
    // The dependent takes over the removed one's null base, offset number 1 and point number 9,
    // but keeps its own shift (1, 2) rather than taking or adding (0.5, 0.25).
    const Link moved = linkOf(b);
    EXPECT_TRUE(moved.baseSubassemblyId.isNull());
    EXPECT_EQ(moved.assemblyOffsetNumber, 1);
    EXPECT_EQ(moved.pointNumber, 9);
    EXPECT_EQ(moved.shift, ZcGeVector2d(1, 2));
    // Further down the base stays.
    EXPECT_EQ(linkOf(c).baseSubassemblyId, b);
    EXPECT_EQ(groupsOf(1), (std::vector<Group>{{L"Группа 1", {b, c}}}));
    // Base first: removing b hangs c on the offset in turn, and removing c then empties the group.
    for (const ZcDbObjectId& id : {b, c})
        ASSERT_TRUE(open()->removeSubassembly(
            ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForWrite).object()));
    EXPECT_TRUE(groupsOf(1).empty());
}

TEST_F(AssemblyTree, AMoveTakesItsDependentsAlongAndRefusesACycle) {
    open()->appendAssemblyOffset(ZcGePoint2d(3, 0));
    const ZcDbObjectId a = addSub(onOffset(0));
    const ZcDbObjectId b = addSub(onPoint(a, 2));
    const ZcDbObjectId c = addSub(onPoint(b, 2));
    const ZcDbObjectId d = addSub(onOffset(0));
    const ZcDbObjectId e = addSub(onPoint(d, 2));
    // Two groups at this point: a, b, c in the first and d, e in the second. Every refused move
    // must leave exactly this order.
    const std::vector<Group> before = groupsOf(0);
    // Onto itself, a dependent, an unknown offset or a base out of the tree.
    for (const Link& bad :
         {onPoint(a, 1), onPoint(c, 1), onOffset(8), onPoint(ZcDbObjectId::kNull, 1)}) {
        Link link = bad;
        // Picks out the last link only, since the unknown offset has a null base too but the
        // number 8. Its base becomes a subassembly that was never hung, created here so that each
        // pass has a real object out of the tree.
        if (link.baseSubassemblyId.isNull() && link.assemblyOffsetNumber == 0) {
            link.baseSubassemblyId = addSub(onOffset(0), L"Step", false);
        }
        EXPECT_FALSE(open()->cahngeSubassemblyBasePointLink(a, link));
        EXPECT_EQ(groupsOf(0), before);
        EXPECT_TRUE(linkOf(a).baseSubassemblyId.isNull());
    }
    // The moved one lands right after its new base with b and c behind it, ahead of e, which
    // already hung on d. The first group is left empty and goes away.
    ASSERT_TRUE(open()->cahngeSubassemblyBasePointLink(a, onPoint(d, 1, {0, 1})));
    EXPECT_EQ(groupsOf(0), (std::vector<Group>{{L"Группа 2", {d, a, b, c, e}}}));
    EXPECT_EQ(linkOf(a).baseSubassemblyId, d);
    EXPECT_EQ(linkOf(a).shift, ZcGeVector2d(0, 1));
    // The moved one is computed on its new base: point 1 of d lies at the
    // base offset plus (1, 0).
    ZcDbObjectPointer<TqDbSubassembly>(d, ZcDb::kForWrite)->calculate();
    // Repeating the same link is accepted and recomputes a. Now that d has points, point 1 is at
    // (101, 200), and the shift (0, 1) gives (101, 201).
    ASSERT_TRUE(open()->cahngeSubassemblyBasePointLink(a, onPoint(d, 1, {0, 1})));
    EXPECT_EQ(ZcDbObjectPointer<TqDbSubassembly>(a, ZcDb::kForRead)->position(),
              ZcGePoint2d(101, 201));
    // Onto an offset: a new group named after the offset's group count.
    ASSERT_TRUE(open()->cahngeSubassemblyBasePointLink(b, onOffset(1)));
    // c follows b to the other offset because it hangs on it, while a stays with d.
    EXPECT_EQ(groupsOf(1), (std::vector<Group>{{L"Группа 1", {b, c}}}));
    EXPECT_EQ(groupsOf(0), (std::vector<Group>{{L"Группа 2", {d, a, e}}}));
}

TEST_F(AssemblyTree, RecalculationRunsTwiceOnlyWithAMarkerPoint) {
    addSub(onOffset(0));
    addSub(onOffset(0));
    ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForRead)->recalcAllSubassemblies(0);
    EXPECT_EQ(calls.size(), 2u);
    auto* marker = new StepCalculator(L"MarkerPoint", {{0, 1}});
    // Both calculators write to one log, so its size counts the computations of either class.
    marker->log = &calls;
    tqcrRegisterSubassemblyBaseClass(marker);
    const ZcDbObjectId markerId = addSub(onOffset(0), L"MarkerPoint");
    // The name set on the subassembly is the one its marker point carries when it reaches the
    // other calculators.
    ZcDbObjectPointer<TqDbSubassembly>(markerId, ZcDb::kForWrite)->setName(L"М1");
    // Drops the two calls of the first run. Three subassemblies computed in two passes then give
    // 6.
    calls.clear();
    ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForRead)->recalcAllSubassemblies(1);
    EXPECT_EQ(calls.size(), 6u);
    // The second pass sees the marker point the first computed.
    ASSERT_EQ(step->lastMarkers.size(), 1u);
    EXPECT_EQ(step->lastMarkers[0].name(), CString(L"М1"));
    // The marker's single step (0, 1) from the assembly's place (100, 200).
    EXPECT_EQ(step->lastMarkers[0].point(), ZcGePoint2d(100, 201));
}

TEST_F(AssemblyTree, TargetsOfABareAssemblyAreTheAxisOnes) {
    ZcArray<TqRsTarget*> targets;
    ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForRead)->getAllTargets(targets, nullptr);
    ASSERT_EQ(targets.length(), 2);
    EXPECT_EQ(targets[0]->key(), CString(L"O0"));
    EXPECT_EQ(targets[1]->key(), CString(L"E0"));
    // The caller owns the returned targets and deletes them. Both bear the same name, so only the
    // key tells them apart.
    for (TqRsTarget* target : targets) {
        EXPECT_EQ(target->name(), CString(L"Ось трассы"));
        delete target;
    }
}

// ---- The subassembly's own calculation

TEST_F(AssemblyTree, ASubassemblyComputesOnItsOffsetPlusTheShift) {
    {
        auto assembly = open();
        // Three offsets start at the same place and only number 3 is moved, so a calculation that
        // used another offset would give x = 101.5 instead of 96.5.
        for (int i = 0; i < 3; ++i) assembly->appendAssemblyOffset(ZcGePoint2d(1, 0));
        assembly->offsetAtNumber(3)->setOffsetElevation(ZcGePoint2d(-4, 0));
    }
    const ZcDbObjectId id = addSub(onOffset(3, {0.5, -0.1}));
    ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
    sub->calculate();
    // 100 - 4 + 0.5 = 96.5 and 200 + 0 - 0.1 = 199.9: assembly position, offset and shift added
    // up.
    EXPECT_TRUE(sub->position().isEqualTo(ZcGePoint2d(96.5, 199.9)));
    // Stops the test here if the calculator never ran, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(step->bases.empty());
    EXPECT_TRUE(step->bases.back().isEqualTo(ZcGePoint2d(96.5, 199.9)));
    ASSERT_EQ(sub->appliedSubassembly()->points().length(), 2);
    // Both steps are summed from the base: 96.5 + 1 + 1 = 98.5 and 199.9 + 0 - 0.5 = 199.4.
    EXPECT_TRUE(sub->point2dByNumber(2).isEqualTo(ZcGePoint2d(98.5, 199.4)));
    // Point 1 at (97.5, 199.9) has a squared distance of 1.06 from the query, point 2 only 0.41.
    EXPECT_EQ(sub->numberOfClosestPointTo(ZcGePoint2d(98, 199)), 2);

    // Without an assembly the position is the shift.
    auto* alone = new TqDbSubassembly();
    alone->setSubassemblyBaseClassName(L"Step");
    alone->setBasePointLink(onOffset(0, {2, 3}));
    const ZcDbObjectId aloneId = tqtest::addToModelSpace(db(), alone);
    ZcDbObjectPointer<TqDbSubassembly> single(aloneId, ZcDb::kForWrite);
    single->calculate();
    EXPECT_EQ(single->position(), ZcGePoint2d(2, 3));
}

TEST_F(AssemblyTree, ABaseWithoutTheLinkedPointKeepsTheLastResult) {
    const ZcDbObjectId base = addSub(onOffset(0));
    const ZcDbObjectId hung = addSub(onPoint(base, 2, {1, 0}));
    ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForRead)->recalcAllSubassemblies(0);
    const ZcGePoint2d was = ZcDbObjectPointer<TqDbSubassembly>(hung, ZcDb::kForRead)->position();
    // Point 2 of the base is (102, 199.5), and the shift adds (1, 0). This needs the base to be
    // computed before the one hung on it.
    EXPECT_EQ(was, ZcGePoint2d(103, 199.5));
    calls.clear();
    {
        ZcDbObjectPointer<TqDbSubassembly> sub(hung, ZcDb::kForWrite);
        // The calculator makes only two points, so number 5 can't be found on the base. The
        // calculation then ends before the calculator is called and the old position stays.
        sub->setBasePointLink(onPoint(base, 5, {1, 0}));
        sub->calculate();
        EXPECT_EQ(sub->position(), was);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(AssemblyTree, PointQueriesFallBackOnlyWhereTheyShould) {
    const ZcDbObjectId id = addSub(onOffset(0, {1, 1}), L"Step", false);
    ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
    // Set by hand and differing from every point below, so a fallback to the position can be told
    // from one to a point. Nothing is calculated here, so the link's shift plays no part.
    sub->setPosition(ZcGePoint2d(5, 6));
    TqRsAppliedSubassembly* applied = sub->appliedSubassembly();
    applied->addPoint(1, 1, 1, codes({}));
    applied->addPoint(2, 2, 10000, codes({}));
    TqRsCorridorPoint* second = applied->addPoint(3, 3, 10000, codes({}));
    // For a missing number the point itself falls back to the last one added, whereas the
    // coordinates asked for by number fall back to the subassembly's position.
    EXPECT_EQ(sub->pointByNumber(7), second);
    EXPECT_EQ(sub->point2dByNumber(7), ZcGePoint2d(5, 6));
    EXPECT_EQ(sub->point2dByNumber(1), ZcGePoint2d(1, 1));
    // The first of equally near points wins.
    EXPECT_EQ(sub->numberOfClosestPointTo(ZcGePoint2d(1.5, 1.5)), 1);
}

TEST_F(AssemblyTree, CodesAreListedOnceAndCopiedOnlyWithinOneCalculator) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"Other", {{1, 0}}));
    const ZcDbObjectId a = addSub(onOffset(0), L"Step", false);
    const ZcDbObjectId b = addSub(onOffset(0), L"Step", false);
    const ZcDbObjectId other = addSub(onOffset(0), L"Other", false);
    ZcDbObjectPointer<TqDbSubassembly> subA(a, ZcDb::kForWrite);
    ZcDbObjectPointer<TqDbSubassembly> subB(b, ZcDb::kForWrite);
    ZcDbObjectPointer<TqDbSubassembly> subO(other, ZcDb::kForWrite);
    subA->appliedSubassembly()->addPoint(0, 0, 1, codes({L"Crown", L"ETW"}));
    // Differs from the first point's code only in case, so it must not be listed a second time.
    // The spelling met first is kept.
    subA->appliedSubassembly()->addPoint(1, 0, 2, codes({L"crown"}));
    subA->appliedSubassembly()->addLink(1, 2, 1, codes({L"Top"}));
    TqRsParamValue codesParam;
    codesParam.setKey(L"CodesLeft");
    codesParam.setValueString(L"X");
    subA->setInputParamValue(codesParam);
    TqRsParamValue width;
    width.setKey(L"Width");
    width.setValueDouble(3);
    subA->setInputParamValue(width);

    ZcArray<CString> points, links, shapes;
    // Left over from an earlier use of the array. The call must replace the content, not append to
    // it.
    points.append(L"old");
    subA->getCodes(points, links, shapes, 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], CString(L"Crown"));
    EXPECT_EQ(points[1], CString(L"ETW"));
    ASSERT_EQ(links.length(), 1);

    // The target is of another class, so the copy must change nothing: its point keeps its code
    // and no parameter arrives.
    subO->appliedSubassembly()->addPoint(0, 0, 1, codes({L"Keep"}));
    subO->copyCodes(subA.object());
    ZcArray<CString> kept;
    subO->appliedSubassembly()->points()[0]->getCodes(kept);
    EXPECT_EQ(kept.length(), 1);
    EXPECT_EQ(subO->appliedSubassembly()->changedParamByKey(L"CodesLeft"), nullptr);

    // Same class: point 1 takes the source's, point 2 has no source and is
    // cleared; of the parameters only the codes one comes over.
    subB->appliedSubassembly()->addPoint(0, 0, 1, codes({L"Mine"}));
    subB->appliedSubassembly()->addPoint(0, 0, 2, codes({L"Two"}));
    subB->appliedSubassembly()->addPoint(0, 0, 3, codes({L"Three"}));
    // Takes away the source's point 2, found at index 1, so that the target's point 2 has no
    // counterpart.
    subA->appliedSubassembly()->removePoint(1, 1);
    subB->copyCodes(subA.object());
    ZcArray<CString> one, two;
    subB->appliedSubassembly()->getPointCodes(1, one);
    subB->appliedSubassembly()->getPointCodes(2, two);
    // Point 1 receives both Crown and ETW in place of its own single code.
    EXPECT_EQ(one.length(), 2);
    EXPECT_TRUE(two.isEmpty());
    ASSERT_NE(subB->appliedSubassembly()->changedParamByKey(L"CodesLeft"), nullptr);
    EXPECT_EQ(subB->appliedSubassembly()->changedParamByKey(L"Width"), nullptr);
}

}  // namespace

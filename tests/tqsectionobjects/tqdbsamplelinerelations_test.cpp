// A sample line's cross sections and views: found by name without regard to
// case, names made unique among them, their bounds for views, and erasing
// carried over to them.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using LineRelations = sctest::AlignmentSections;
using Line = ZcDbObjectPointer<TqDbSampleLine>;

// Makes a section and has it entered in the line's list. The points are pairs of offset and
// elevation. The tests call this while they do not hold the line open.
ZcDbObjectId namedSection(ZcDbDatabase* db, const ZcDbObjectId& lineId, const wchar_t* name,
                          std::initializer_list<std::pair<double, double>> points = {}) {
    auto* section = new TqDbCrossSection();
    section->setSampleLineId(lineId);
    section->setName(name);
    for (const auto& [offset, elevation] : points) section->pointAppend(offset, elevation);
    const ZcDbObjectId id = tqtest::addToModelSpace(db, section);
    // The section needs its id before its line can list it, so this comes after it is added to the
    // database. No sectionAppend is needed afterwards.
    ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
    return id;
}

TEST_F(LineRelations, NamesAreFoundAndMadeUniqueWithoutRegardToCase) {
    const ZcDbObjectId lineId = addLine(30);
    const ZcDbObjectId empty = namedSection(db(), lineId, L"");
    const ZcDbObjectId ground = namedSection(db(), lineId, L"n");
    namedSection(db(), lineId, L"N (1)");
    auto* view = new TqDbSectionView();
    view->setName(L"");
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    // Views are entered by hand, unlike the sections. The temporary pointer closes the line at the
    // end of the statement, so it can be opened again below.
    Line(lineId, ZcDb::kForWrite)->viewAppend(viewId);

    Line line(lineId, ZcDb::kForRead);
    EXPECT_TRUE(line->sectionAtName(L"").isNull()) << "an empty name finds nothing";
    EXPECT_FALSE(line->sectionIsNameExist(L""));
    EXPECT_EQ(line->sectionAtName(L"N"), ground);
    // "n" takes the name regardless of case and "N (1)" takes the first number, so the next free
    // name is "N (2)". A name that is free comes back unchanged, as the next check shows.
    EXPECT_EQ(line->sectionNextName(L"N"), CString(L"N (2)"));
    EXPECT_EQ(line->sectionNextName(L"Проект"), CString(L"Проект"));
    EXPECT_TRUE(line->viewIsNameExist(L"")) << "views compare an empty name like any other";
    EXPECT_EQ(line->viewNextName(L"Окно"), CString(L"Окно"));
    // Starts with one null id: the length of 3 below shows that the array is replaced and not
    // added to.
    ZcDbObjectIdArray ids{ZcDbObjectId()};
    // Here 4 asks for the sections and 5 for the views, in the order they were added. A kind the
    // line does not know, such as 9, gives false.
    EXPECT_TRUE(line->getChildObjects(4, ids));
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], empty);
    EXPECT_TRUE(line->getChildObjects(5, ids));
    EXPECT_EQ(ids.length(), 1);
    EXPECT_FALSE(line->getChildObjects(9, ids));
}

TEST_F(LineRelations, BoundsComeFromTheSectionsOrStayTheDefaults) {
    const ZcDbObjectId lineId = addLine(40);
    double left = 0, right = 0, low = 0, high = 0;
    {
        Line line(lineId, ZcDb::kForRead);
        // False means that no section gave any bounds, but the results are filled in all the same:
        // the line's own offsets and elevations from 0 to 20.
        EXPECT_FALSE(line->getSectionBoundaries(left, right, low, high));
        EXPECT_EQ(left, line->leftOffset());
        EXPECT_EQ(right, line->rightOffset());
        EXPECT_EQ(low, 0.0);
        EXPECT_EQ(high, 20.0);
        EXPECT_FALSE(line->getSectionBoundariesView(left, right, low, high));
        EXPECT_EQ(low, -5.0);
        EXPECT_EQ(high, 30.0);
    }
    // The second section lies within the elevations of the first, so 12.3 and 17 show that the
    // bounds span all sections and are not those of the last one.
    namedSection(db(), lineId, L"Земля", {{-10, 12.3}, {10, 17}});
    namedSection(db(), lineId, L"Проект", {{-4, 13}, {4, 14}});
    Line line(lineId, ZcDb::kForRead);
    ASSERT_TRUE(line->getSectionBoundaries(left, right, low, high));
    EXPECT_EQ(low, 12.3);
    EXPECT_EQ(high, 17.0);
    ASSERT_TRUE(line->getSectionBoundariesView(left, right, low, high));
    // The view's numbers fit steps of five: go down to a multiple of 5, then take 5 off for the
    // lower bound or add 10 for the upper. So 12.3 goes to 10 and then 5, and 17 goes to 15 and
    // then 25. The defaults fit too: 0 gives -5 and 20 gives 30.
    EXPECT_EQ(low, 5.0);
    EXPECT_EQ(high, 25.0);
}

TEST_F(LineRelations, ErasingTakesTheSectionsAndUnerasingBringsTheLineBack) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    // Opens the container anew on each call, so it sees the list as it stands at that moment, and
    // closes it before the line is changed again.
    auto listed = [&] {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
        for (int i = 0; i < container->lineCount(); ++i)
            if (container->lineAt(i) == lineId) return true;
        return false;
    };
    ASSERT_TRUE(listed());
    ASSERT_EQ(Line(lineId, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_FALSE(listed());
    // The third argument lets an erased object be opened; without it the pointer would hold
    // nothing to ask.
    EXPECT_TRUE(ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead, true)->isErased());
    ASSERT_EQ(Line(lineId, ZcDb::kForWrite, true)->erase(false), Zcad::eOk);
    EXPECT_TRUE(listed());
    // Opened without asking for erased objects, so success alone proves that the section came back
    // with its line.
    ZcDbObjectPointer<TqDbCrossSection> back(section, ZcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Zcad::eOk);
    back.close();
    // Still listed by its line: erased by the line, it stayed in the list.
    EXPECT_EQ(Line(lineId, ZcDb::kForRead)->sectionCount(), 1);
}

TEST_F(LineRelations, AChildOnALockedLayerRefusesTheErase) {
    const ZcDbObjectId lineId = addLine(60);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыто");
    // The section is moved while the layer is still unlocked, and only then is the layer locked.
    ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForWrite)->setLayer(layer);
    ZcDbObjectPointer<ZcDbLayerTableRecord>(layer, ZcDb::kForWrite)->setIsLocked(true);
    Line line(lineId, ZcDb::kForWrite);
    EXPECT_TRUE(line->isChildObjectsOnLockedLayer());
    // Only the section is on the locked layer, yet the line refuses to be erased, with status 87,
    // and stays as it is.
    EXPECT_EQ(static_cast<int>(line->erase(true)), 87);
    EXPECT_FALSE(line->isErased());
}

TEST_F(LineRelations, NameListsSortAndLeaveDynamicSectionsOutWhenAsked) {
    const ZcDbObjectId lineId = addLine(70);
    namedSection(db(), lineId, L"проект");
    const ZcDbObjectId ground = namedSection(db(), lineId, L"Земля");
    namedSection(db(), lineId, L"Ось");
    // Only this section stops being dynamic. The other two are left as made, and the second list
    // below shows that they count as dynamic.
    ZcDbObjectPointer<TqDbCrossSection>(ground, ZcDb::kForWrite)->setIsDinamicMode(false);
    Line line(lineId, ZcDb::kForRead);
    ZcArray<CString> names;
    // The second argument leaves dynamic sections out and the third sorts the names. The sections
    // were added in another order than the one expected here.
    line->sectionGetNameArray(names, false, true);
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[0], CString(L"Земля"));
    EXPECT_EQ(names[1], CString(L"Ось"));
    EXPECT_EQ(names[2], CString(L"проект"));
    // The three names from before are gone afterwards: the array is filled anew on each call.
    line->sectionGetNameArray(names, true, false);
    ASSERT_EQ(names.length(), 1);
    EXPECT_EQ(names[0], CString(L"Земля"));
    EXPECT_TRUE(line->sectionAtSource(ZcDbObjectId::kNull).isNull());
}

TEST_F(LineRelations, AMissingDesignSectionIsNotRegenerated) {
    const ZcDbObjectId lineId = addLine(80);
    // The log is shared by the whole program, so entries from earlier tests must go before it can
    // be checked for being empty.
    zrx::clearAbortLog();
    // First case: the line has no design section set at all.
    Line(lineId, ZcDb::kForRead)->updateRedSection();
    const ZcDbObjectId gone = addChild(L"Проектное сечение");
    {
        Line line(lineId, ZcDb::kForWrite);
        line->setRedSectionId(gone);
    }
    // Second case: the line still holds an id, but it leads to an erased object. The single check
    // of the log covers both cases.
    ZcDbObjectPointer<sctest::TestChild>(gone, ZcDb::kForWrite)->erase(true);
    Line(lineId, ZcDb::kForRead)->updateRedSection();
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(LineRelations, LeavingTheProjectTakesTheSectionsWhenAsked) {
    const ZcDbObjectId lineId = addLine(90);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    // The first argument marks the line and the second says whether its sections are marked with
    // it.
    Line(lineId, ZcDb::kForWrite)->setErasedFromProject(true, false);
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead)->isErasedFromProject());
    // The line is already marked by the first call, so this shows that the sections are still
    // reached when the line's own mark does not change.
    Line(lineId, ZcDb::kForWrite)->setErasedFromProject(true, true);
    EXPECT_TRUE(Line(lineId, ZcDb::kForRead)->isErasedFromProject());
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead)->isErasedFromProject());
}

// A line at the station in model space that its container does not list yet.
ZcDbObjectId unlistedLine(ZcDbDatabase* db, const ZcDbObjectId& sectionsId, double station) {
    auto* line = new TqDbSampleLine();
    // The link is one way so far: the line knows its container, but only updateReferences enters
    // it in the container's list.
    line->setSectionsId(sectionsId);
    line->setStation(station);
    return tqtest::addToModelSpace(db, line);
}

ZcDbObjectIdArray containerLines(const ZcDbObjectId& sectionsId) {
    ZcDbObjectIdArray ids;
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)->lineGetObjectIdArray(ids, false);
    return ids;
}

TEST_F(LineRelations, UpdatingReferencesEntersTheLineInStationOrderAndRebuildsIt) {
    const ZcDbObjectId first = addLine(20);
    const ZcDbObjectId last = addLine(120);
    // Made last but standing at 70, between 20 and 120, so an entry simply put at the end of the
    // list would be noticed.
    const ZcDbObjectId middle = unlistedLine(db(), sectionsId, 70);
    {
        Line line(middle, ZcDb::kForWrite);
        ASSERT_FALSE(line->isValid());
        // One call does two things: it enters the line in the container and rebuilds it on the
        // alignment found there, which puts its coordinate at (70, 0).
        ASSERT_TRUE(line->updateReferences());
        EXPECT_TRUE(line->isValid()) << "rebuilt on the container's alignment";
        EXPECT_EQ(line->coordinate(), ZcGePoint2d(70, 0));
    }
    EXPECT_EQ(containerLines(sectionsId), ZcDbObjectIdArray({first, middle, last}));

    // With the container and the alignment held open by the caller.
    const ZcDbObjectId early = unlistedLine(db(), sectionsId, 5);
    {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForRead);
        Line line(early, ZcDb::kForWrite);
        // The container is open for write here and can't be opened a second time by its id, so the
        // line has to work with the objects it is handed.
        ASSERT_TRUE(line->updateReferences(container.object(), axis.object()));
        EXPECT_EQ(line->coordinate(), ZcGePoint2d(5, 0));
    }
    // Station 5 comes before all the others, so the line goes to the front of the list.
    EXPECT_EQ(containerLines(sectionsId), ZcDbObjectIdArray({early, first, middle, last}));
}

TEST_F(LineRelations, UpdatingReferencesWithoutAContainerFails) {
    const ZcDbObjectId lineId = unlistedLine(db(), ZcDbObjectId::kNull, 30);
    Line line(lineId, ZcDb::kForWrite);
    // With a null container id there is neither a list to enter nor an alignment to build on. The
    // call answers false, and the line stays invalid.
    EXPECT_FALSE(line->updateReferences());
    EXPECT_FALSE(line->isValid());
    EXPECT_TRUE(containerLines(sectionsId).isEmpty());
}

TEST_F(LineRelations, IdListsSortByNameAndLeaveUnopenableEntriesInPlace) {
    const ZcDbObjectId lineId = addLine(100);
    const ZcDbObjectId v = namedSection(db(), lineId, L"в");
    const ZcDbObjectId gone = namedSection(db(), lineId, L"Б0");
    const ZcDbObjectId a = namedSection(db(), lineId, L"а");
    const ZcDbObjectId b = namedSection(db(), lineId, L"Б");
    // Erased by itself, it stays in the line's list but does not open.
    ZcDbObjectPointer<TqDbCrossSection>(gone, ZcDb::kForWrite)->erase(true);
    // Puts the id in the list after the erase, so the line has an entry that can't be opened.
    Line(lineId, ZcDb::kForWrite)->sectionAppend(gone);
    ZcDbObjectIdArray listed;
    Line(lineId, ZcDb::kForRead)->sectionGetObjectIdArray(listed, false);
    ZcDbObjectIdArray sorted;
    Line(lineId, ZcDb::kForRead)->sectionGetObjectIdArray(sorted, true);
    // The loop below compares both lists by position, which makes sense only if sorting neither
    // drops nor adds an entry.
    ASSERT_EQ(listed.length(), sorted.length());
    // Whatever the erase did to the list, the unopenable entry keeps its
    // position and the others come in collation order around it.
    for (int i = 0; i < listed.length(); ++i)
        if (listed[i] == gone) EXPECT_EQ(sorted[i], gone) << i;
    ZcDbObjectIdArray openable;
    for (int i = 0; i < sorted.length(); ++i)
        if (sorted[i] != gone) openable.append(sorted[i]);
    // The order ignores case: "а", "Б", "в". By plain character codes the capital "Б" would come
    // before the small "а".
    EXPECT_EQ(openable, ZcDbObjectIdArray({a, b, v}));

    // Makes a view and enters it in the line. The line is opened and closed within the call, so it
    // must not be held open by the test.
    auto view = [&](const wchar_t* name) {
        auto* made = new TqDbSectionView();
        made->setName(name);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        Line(lineId, ZcDb::kForWrite)->viewAppend(id);
        return id;
    };
    const ZcDbObjectId second = view(L"Окно 2");
    const ZcDbObjectId first = view(L"окно 1");
    ZcDbObjectIdArray views;
    Line(lineId, ZcDb::kForRead)->viewGetObjectIdArray(views, false);
    EXPECT_EQ(views, ZcDbObjectIdArray({second, first}));
    Line(lineId, ZcDb::kForRead)->viewGetObjectIdArray(views, true);
    // Sorting ignores case for views too: "окно 1" comes before "Окно 2", while by character codes
    // the capital letter would come first.
    EXPECT_EQ(views, ZcDbObjectIdArray({first, second}));
    Line(lineId, ZcDb::kForWrite)->viewRemoveAll();
    EXPECT_EQ(Line(lineId, ZcDb::kForRead)->viewCount(), 0);
}

TEST_F(LineRelations, VolumeSectionsAreKeptInOrderWithRepeats) {
    const ZcDbObjectId lineId = addLine(110);
    const ZcDbObjectId one = addChild(L"Объём 1");
    const ZcDbObjectId two = addChild(L"Объём 2");
    Line line(lineId, ZcDb::kForWrite);
    line->volumeSectionAppend(one);
    line->volumeSectionAppend(two);
    line->volumeSectionAppend(one);
    ASSERT_EQ(line->volumeSectionCount(), 3);
    // Takes out only the first match: one, two, one becomes two, one.
    line->volumeSectionRemove(one);
    EXPECT_EQ(line->volumeSectionAt(0), two);
    EXPECT_EQ(line->volumeSectionAt(1), one);
    // An index past the end is ignored: there are two entries, and both stay.
    line->volumeSectionRemoveAt(5);
    EXPECT_EQ(line->volumeSectionCount(), 2);
    line->volumeSectionRemoveAt(0);
    EXPECT_EQ(line->volumeSectionAt(0), one);
    line->volumeSectionRemoveAll();
    EXPECT_EQ(line->volumeSectionCount(), 0);
}

// The design section's bounds: from 2 (B) up to 31 (A).
int designBounds(const ZcDbObjectId&, ZcGePoint2d& upper, ZcGePoint2d& lower) {
    upper = ZcGePoint2d(0, 31);
    lower = ZcGePoint2d(0, 2);
    return 1;
}

TEST_F(LineRelations, TheDesignSectionWidensTheElevationsAndLeavesTheOffsets) {
    const ZcDbObjectId lineId = addLine(130);
    namedSection(db(), lineId, L"Земля", {{-10, 12.3}, {8, 17}});
    double left = 0, right = 0, low = 0, high = 0;
    // The function is set for the whole program and not for one line, so it is taken back at the
    // end of the test; otherwise later tests would get these bounds too.
    tqscSetRedSectionBoundFunc(&designBounds);
    {
        Line line(lineId, ZcDb::kForRead);
        ASSERT_TRUE(line->getSectionBoundaries(left, right, low, high));
        // A section spans its line's offsets, whatever its points.
        EXPECT_EQ(left, line->leftOffset()) << "the design section leaves the offsets alone";
        EXPECT_EQ(right, line->rightOffset());
        // The ground alone spans 12.3 to 17. The design section, from 2 to 31, widens it at both
        // ends.
        EXPECT_EQ(low, 2.0);
        EXPECT_EQ(high, 31.0);
    }
    // Alone, the design section gives the elevations by itself.
    const ZcDbObjectId bare = addLine(140);
    {
        Line line(bare, ZcDb::kForRead);
        ASSERT_TRUE(line->getSectionBoundaries(left, right, low, high));
        EXPECT_EQ(left, line->leftOffset());
        EXPECT_EQ(low, 2.0);
        EXPECT_EQ(high, 31.0);
        ASSERT_TRUE(line->getSectionBoundariesView(left, right, low, high));
        // The same steps of five as for ordinary sections: 2 goes to 0 and then -5, and 31 goes to
        // 30 and then 40.
        EXPECT_EQ(low, -5.0);
        EXPECT_EQ(high, 40.0);
    }
    tqscSetRedSectionBoundFunc(nullptr);
}

}  // namespace

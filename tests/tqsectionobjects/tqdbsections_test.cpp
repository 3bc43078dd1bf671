/*
 * Checks the container that lists, by id, the sample lines, groups and sources of an alignment.
 * The fixtures put children into a drawing, append their ids to a container and add it to model
 * space; the tests then open it and check unique names, sorting, erasing, filing and lookups.
 * Other tests use a container outside any drawing, with ids that have no object behind them. The
 * read and erase counts of TestChild, the abort log and the reactor switches are shared state, so
 * a test that measures one clears it just before the call or relies on how it stood at the start.
 */
#include "tqsectionobjects/tqdbsections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqscglobals.h"
#include "wincore/codepage.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/rx/zrxabort.h"

namespace {

using sctest::TestChild;

struct ContainerSections : sctest::LoadedSections {
    // A container in model space that lists the children by kind.
    ZcDbObjectId addContainer(const ZcDbObjectId& alignment, const ZcDbObjectIdArray& lines,
                              const ZcDbObjectIdArray& groups, const ZcDbObjectIdArray& sources) {
        // The lists are filled while the container is still a plain object in memory. Once it is
        // in model space, a change needs it opened for writing.
        auto* sections = new TqDbSections();
        sections->setAlignmentId(alignment);
        for (int i = 0; i < lines.length(); ++i) sections->lineAppend(lines[i]);
        // With false the group counter stays at its first value, so a test that builds its
        // container here starts with the counter at 1.
        for (int i = 0; i < groups.length(); ++i) sections->groupAppend(groups[i], false);
        for (int i = 0; i < sources.length(); ++i) sections->sourceAppend(sources[i]);
        return tqtest::addToModelSpace(db(), sections);
    }
    ZcDbObjectIdArray namedChildren(std::initializer_list<const wchar_t*> names) {
        ZcDbObjectIdArray ids;
        for (const wchar_t* name : names) ids.append(addChild(name));
        return ids;
    }
    // An id that does not open gives "?" and is not skipped, so the names stay in step with the
    // ids and a test can see the place of a stray one.
    std::vector<std::wstring> namesOf(const ZcDbObjectIdArray& ids) {
        std::vector<std::wstring> names;
        for (int i = 0; i < ids.length(); ++i) {
            ZcDbObjectPointer<TqDbStyleEntity> entity(ids[i], ZcDb::kForRead);
            names.emplace_back(entity.openStatus() == Zcad::eOk ? entity->name().GetString()
                                                                : L"?");
        }
        return names;
    }
    // The third argument lets an erased object open, without which the erased flag could not be
    // read. An id that does not open at all also answers false.
    bool isErased(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
        return object.openStatus() == Zcad::eOk && object->isErased();
    }
    void lockLayer(const wchar_t* name) {
        const ZcDbObjectId layer = tqtest::addLayer(db(), name);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Zcad::eOk);
        record->setIsLocked(true);
    }
};

// The line passed as the second argument is left out of the comparison, so that a line may keep
// its own name; a null id compares with each line. For "s" both "S" and "s (1)" are taken, which
// gives "s (2)".
TEST_F(ContainerSections, ALineNameIsMadeUniqueAmongTheOtherLines) {
    const ZcDbObjectIdArray lines = namedChildren({L"S", L"s (1)", L"T"});
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), lines, {}, {});
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    ASSERT_EQ(sections.openStatus(), Zcad::eOk);
    // Names in other letter case are taken too.
    EXPECT_EQ(sections->lineNextName(L"s", ZcDbObjectId()), CString(L"s (2)"));
    // "T" is held by this very line, so it stays as it is and gets no number.
    EXPECT_EQ(sections->lineNextName(L"T", lines[2]), CString(L"T"));
    EXPECT_EQ(sections->lineNextName(L"U", ZcDbObjectId()), CString(L"U"));
    EXPECT_TRUE(sections->lineIsNameExist(L"t", ZcDbObjectId()));
    EXPECT_FALSE(sections->lineIsNameExist(L"t", lines[2]));
}

// Each list is searched on its own, and the result keeps the letter case asked for. "земля" finds
// the plain name and the numbers 1 and 2 taken, so it becomes "земля (3)". "Земля" is free among
// the groups although a source has it.
TEST_F(ContainerSections, GroupsAndSourcesGetUniqueNamesOfTheirOwnLists) {
    const ZcDbObjectIdArray groups = namedChildren({L"Группа", L"группа (1)"});
    const ZcDbObjectIdArray sources = namedChildren({L"Земля", L"ЗЕМЛЯ (1)", L"ЗЕМЛЯ (2)"});
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, groups, sources);
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    EXPECT_EQ(sections->groupNextName(L"ГРУППА"), CString(L"ГРУППА (2)"));
    EXPECT_EQ(sections->sourceNextName(L"земля"), CString(L"земля (3)"));
    EXPECT_EQ(sections->sourceAtName(L"земля (1)"), sources[1]);
    EXPECT_TRUE(sections->sourceAtName(L"Вода").isNull());
    EXPECT_EQ(sections->groupNextName(L"Земля"), CString(L"Земля"));
    // source() hands back an object that is open for reading, and the caller has to close it, as
    // is done below.
    TqDbStyleEntity* source = sections->source(L"ЗЕМЛЯ", ZcDb::kForRead);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->objectId(), sources[0]);
    source->close();
    // An index beyond the three sources gives null.
    EXPECT_EQ(sections->source(7, ZcDb::kForRead), nullptr);
}

TEST_F(ContainerSections, AGroupThatDoesNotOpenIsReportedAndAnswersFalse) {
    ZcDbObjectIdArray groups = namedChildren({L"A"});
    // An id with no object behind it in this drawing, so opening it fails.
    ZcDbObjectId stray;
    stray.setFromOldId(0x7777);
    groups.append(stray);
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, groups, {});
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    // The log is shared and the check below reads its last entry, so entries from the setup have
    // to go first.
    zrx::clearAbortLog();
    // "B" does not match the first group, so the search goes on to the stray id, which is reported
    // and counts as no match.
    EXPECT_FALSE(sections->groupIsNameExist(L"B"));
    ASSERT_FALSE(zrx::abortLog().empty());
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // message begins with the given text, whatever follows it.
    EXPECT_EQ(zrx::abortLog().back().rfind(L"!tqdbsections@326: ", 0), 0u);
}

TEST_F(ContainerSections, TheAlignmentThatDoesNotOpenIsReportedAndAnswersNull) {
    // The container has a null alignment id here. alignment() answers null and leaves a message,
    // unlike the case of a linked object of another class, which is quiet.
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, {}, {});
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    zrx::clearAbortLog();
    EXPECT_EQ(sections->alignment(ZcDb::kForRead), nullptr);
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back().rfind(L"!tqdbsections@139: ", 0), 0u);
}

// An object the section objects link to that the drawing holds as another
// class (kept as a proxy after a damaged record, or of another class) is
// none, quietly: the container's alignment and groups, a group's container
// and view groups, a section's sample line.
TEST_F(ContainerSections, ALinkedObjectOfAnotherClassIsNoneAndNoFault) {
    const ZcDbObjectIdArray named = namedChildren({L"A"});
    for (const tqtest::ForeignLink& link : tqtest::foreignLinks(db())) {
        SCOPED_TRACE(link.what);
        // The foreign object is both the alignment and the first group. The group "A" comes after
        // it, so finding "a" shows that the search passes over the foreign entry and goes on.
        const ZcDbObjectId id = addContainer(link.id, {}, {link.id, named[0]}, {});
        zrx::clearAbortLog();
        {
            ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
            EXPECT_EQ(sections->alignment(ZcDb::kForRead), nullptr);
            EXPECT_TRUE(sections->groupIsNameExist(L"a"));
            EXPECT_FALSE(sections->groupIsNameExist(L"B"));
        }
        TqDbSampleGroup group;
        group.setSectionsId(link.id);
        // viewGroupAppend takes the id without looking at the class of its object; the class
        // matters when the view group is opened below.
        ASSERT_TRUE(group.viewGroupAppend(link.id));
        EXPECT_EQ(group.sections(ZcDb::kForRead), nullptr);
        EXPECT_EQ(group.viewGroup(0, ZcDb::kForRead), nullptr);
        TqDbCrossSection section;
        section.setSampleLineId(link.id);
        ZcDbGripDataPtrArray grips;
        // The section's grips depend on its sample line, so with a foreign object in that place
        // the array has to stay empty.
        section.getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0);
        EXPECT_EQ(grips.length(), 0);
        // Each message in the log becomes a failure with its text, which shows at once which of
        // the calls above reported something.
        for (const std::wstring& message : zrx::abortLog()) ADD_FAILURE() << wc::toUtf8(message);
    }
}

// The counter goes 1, 2, 3: the first append moves it, and the second moves it again although the
// group is refused as already listed. With false it stays at 3, and moveGroupNextCounter takes it
// to 4 without touching the list.
TEST_F(ContainerSections, GroupAppendMovesTheCounterEvenForAListedGroup) {
    TqDbSections sections;
    EXPECT_EQ(sections.groupNextCounter(), 1);
    ZcDbObjectId group;
    group.setFromOldId(0x51);
    EXPECT_TRUE(sections.groupAppend(group, true));
    EXPECT_FALSE(sections.groupAppend(group, true));
    EXPECT_EQ(sections.groupNextCounter(), 3);
    EXPECT_FALSE(sections.groupAppend(group, false));
    EXPECT_EQ(sections.groupNextCounter(), 3);
    sections.moveGroupNextCounter();
    EXPECT_EQ(sections.groupNextCounter(), 4);
    EXPECT_EQ(sections.groupCount(), 1);
    // Sources are listed once; lines as often as they are appended.
    EXPECT_TRUE(sections.sourceAppend(group));
    // A source that is listed already still answers true, where groupAppend answers false, so the
    // result does not tell whether the list grew.
    EXPECT_TRUE(sections.sourceAppend(group));
    EXPECT_EQ(sections.sourceCount(), 1);
    sections.lineAppend(group);
    sections.lineAppend(group);
    EXPECT_EQ(sections.lineCount(), 2);
    // Takes away one entry of the two equal ones, not both.
    sections.lineRemove(group);
    EXPECT_EQ(sections.lineCount(), 1);
    // An index past the end changes nothing; lineAt below answers such an index with a null id.
    sections.sourceRemoveAt(5);
    EXPECT_EQ(sections.sourceCount(), 1);
    sections.sourceRemoveAt(0);
    EXPECT_EQ(sections.sourceCount(), 0);
    EXPECT_TRUE(sections.lineAt(9).isNull());
}

TEST_F(ContainerSections, TheGroupOfAllLinesComesFirstAndTheOthersByName) {
    struct Case {
        std::vector<const wchar_t*> names;
        std::vector<std::wstring> sorted;
    };
    // In the first case the group of all lines moves up from the middle, and "а" comes before "Б"
    // because letter case is ignored. By character codes the capital "Б" would come first.
    const Case cases[] = {
        {{L"Б", L"<ВСЕ ЛИНИИ>", L"а"}, {L"<ВСЕ ЛИНИИ>", L"а", L"Б"}},
        {{L"в", L"Б", L"а"}, {L"а", L"Б", L"в"}},
        {{L"а", L"<ВСЕ ЛИНИИ>"}, {L"<ВСЕ ЛИНИИ>", L"а"}},
        {{L"одна"}, {L"одна"}},
    };
    for (const Case& c : cases) {
        ZcDbObjectIdArray groups;
        for (const wchar_t* name : c.names) groups.append(addChild(name));
        const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, groups, {});
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        sections->groupGetObjectIdArray(ids, true);
        EXPECT_EQ(namesOf(ids), c.sorted);
        ZcArray<CString> names;
        ZcDbObjectIdArray listed;
        // The names and the ids are filled in step, so the first name belongs to the first id; the
        // ids have to match those of the plain id call.
        sections->groupGetDataArray(names, true, &listed);
        ASSERT_EQ(names.length(), static_cast<int>(c.sorted.size()));
        EXPECT_EQ(std::wstring(names[0].GetString()), c.sorted[0]);
        EXPECT_EQ(listed, ids);
        // The array still holds the sorted ids here. It has to be emptied and filled in list
        // order, not appended to.
        sections->groupGetObjectIdArray(ids, false);
        EXPECT_EQ(ids, groups);
    }
}

// The group sort reads a sort key per group; the order must be the one the
// exchange sort gives when it compares the names themselves each time, with
// the group of all lines first. Names mix digits, letter case, Cyrillic and
// Latin, and repeat (equal names and names equal but for case keep the
// exchange sort's order among themselves).
TEST_F(ContainerSections, TheGroupSortMatchesTheExchangeSortOfTheNamesOnRandomNames) {
    const std::wstring alphabet = L"аАбБёЁяЯzZ0129 -";
    // The seed is fixed and the numbers are cut down with a plain remainder, so each run gets the
    // same names and a failing round can be repeated.
    std::mt19937 random(20518);
    // Tells whether the name held at the earlier place has to give way to the other. Names equal
    // but for case compare as 0 and are not exchanged.
    auto swaps = [](const CString& held, const CString& other) {
        if (other == TqSc::kAllLinesGroupName) return true;
        if (held == TqSc::kAllLinesGroupName) return false;
        return held.CollateNoCase(other) > 0;
    };
    // From round 12 on no two names are equal even but for case: the sort
    // may then take the order of the names without exchanging.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int count = 2 + static_cast<int>(random() % 120);
        // Gives 2 to 17 for an alphabet of 16 characters. Small values make short alphabets and so
        // many repeated names; 17 also takes in the null that ends the string, which is why the
        // name is cut at its first null below.
        const int letters = 2 + static_cast<int>(random() % alphabet.size());
        std::vector<CString> names;
        for (int k = 0; k < count; ++k) {
            std::wstring name;
            const int length = 1 + static_cast<int>(random() % 5);
            for (int c = 0; c < length; ++c)
                name += alphabet[random() % static_cast<unsigned>(letters)];
            name.resize(std::wcslen(name.c_str()));  // as the name is kept
            // In the later rounds the name grows, one letter at a time, until it differs from each
            // earlier name even when case is ignored. The letters added come from the alphabet
            // proper, without the closing null.
            while (round >= 12 && std::any_of(names.begin(), names.end(), [&](const CString& n) {
                       return n.CollateNoCase(name.c_str()) == 0;
                   }))
                name += alphabet[random() % alphabet.size()];
            names.emplace_back(name.c_str());
        }
        // Replaces one name picked at random, so the group of all lines can start from any place
        // in the list.
        names[random() % names.size()] = TqSc::kAllLinesGroupName;
        ZcDbObjectIdArray groups;
        for (const CString& name : names) groups.append(addChild(name.GetString()));
        // The exchange sort as the lists were always ordered, names compared
        // afresh at every step.
        ZcDbObjectIdArray expected = groups;
        std::vector<CString> held = names;
        for (int i = 0; i + 1 < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                // This is not a stable sort, and the result must copy that. From "Б", "б", "а" the
                // first pass leaves the equal pair alone and then exchanges "Б" with "а", giving
                // "а", "б", "Б": the two equal names have changed their order.
                if (!swaps(held[i], held[j])) continue;
                // The name and its id are exchanged together, otherwise later comparisons would
                // use the name of another group.
                std::swap(held[i], held[j]);
                const ZcDbObjectId id = expected[i];
                expected[i] = expected[j];
                expected[j] = id;
            }
        const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, groups, {});
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        sections->groupGetObjectIdArray(ids, true);
        EXPECT_EQ(ids, expected);
    }
}

// Five entries make ten pairs, so opening both entries for each comparison would mean twenty
// reads. Five reads show that each name is fetched once and kept for the sort.
TEST_F(ContainerSections, ASortOpensEachEntryOnce) {
    const ZcDbObjectIdArray groups = namedChildren({L"д", L"г", L"<ВСЕ ЛИНИИ>", L"б", L"а"});
    // The same children serve as groups and as sources, so both sorts are measured on one set.
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, groups, groups);
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    ZcDbObjectIdArray ids;
    TestChild::reads = 0;
    sections->groupGetObjectIdArray(ids, true);
    EXPECT_EQ(TestChild::reads, 5);
    EXPECT_EQ(namesOf(ids), (std::vector<std::wstring>{L"<ВСЕ ЛИНИИ>", L"а", L"б", L"г", L"д"}));
    // The count is static and goes on from the group sort, so it has to return to zero before the
    // sources are measured.
    TestChild::reads = 0;
    sections->sourceGetObjectIdArray(ids, true);
    EXPECT_EQ(TestChild::reads, 5);
}

TEST_F(ContainerSections, SourcesSortByNameAndOnesThatDoNotOpenKeepTheirPlace) {
    ZcDbObjectIdArray sources = namedChildren({L"в", L"Б"});
    ZcDbObjectId stray;
    stray.setFromOldId(0x7777);
    // The list becomes "в", the stray id, "Б", "а". Sorted, the three that open are ordered across
    // the stray one, which stays at index 1: "а", stray, "Б", "в".
    sources.insertAt(1, stray);
    sources.append(addChild(L"а"));
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, {}, sources);
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    ZcDbObjectIdArray ids;
    sections->sourceGetObjectIdArray(ids, true);
    ASSERT_EQ(ids.length(), 4);
    EXPECT_EQ(ids[1], stray);
    EXPECT_EQ(namesOf(ids), (std::vector<std::wstring>{L"а", L"?", L"Б", L"в"}));
}

// Kind 3 gives the lines, 7 the groups and 8 the sources. Each call replaces what the array held
// before, and the answer is true when there are children to give.
TEST_F(ContainerSections, ChildKindsAreLinesGroupsAndSources) {
    ZcDbObjectId a, b, c;
    a.setFromOldId(0x61);
    b.setFromOldId(0x62);
    c.setFromOldId(0x63);
    TqDbSections sections;
    sections.lineAppend(a);
    sections.groupAppend(b, false);
    sections.sourceAppend(c);
    ZcDbObjectIdArray ids;
    ASSERT_TRUE(sections.getChildObjects(3, ids));
    EXPECT_EQ(ids, ZcDbObjectIdArray({a}));
    ASSERT_TRUE(sections.getChildObjects(7, ids));
    EXPECT_EQ(ids, ZcDbObjectIdArray({b}));
    ASSERT_TRUE(sections.getChildObjects(8, ids));
    EXPECT_EQ(ids, ZcDbObjectIdArray({c}));
    // 5 is none of the three kinds. The array still holds the source from the call before, so
    // finding it empty shows that it is cleared on a refusal too.
    EXPECT_FALSE(sections.getChildObjects(5, ids));
    EXPECT_TRUE(ids.isEmpty());
    // A known kind whose list is empty answers false, the same as an unknown kind.
    sections.lineRemoveAll();
    EXPECT_FALSE(sections.getChildObjects(3, ids));
}

TEST_F(ContainerSections, ErasedOnItsOwnTheContainerLeavesItsChildren) {
    const ZcDbObjectIdArray lines = namedChildren({L"L"});
    const ZcDbObjectIdArray groups = namedChildren({L"G"});
    const ZcDbObjectIdArray sources = namedChildren({L"S"});
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    // The container knows its alignment by id, but that link alone does not make an erase reach
    // the children. They go when the alignment is set as the parent for the erase, as in the next
    // test.
    const ZcDbObjectId id = addContainer(alignment, lines, groups, sources);
    {
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite);
        ASSERT_EQ(sections->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(isErased(id));
    for (const ZcDbObjectId& child : {lines[0], groups[0], sources[0]})
        EXPECT_FALSE(isErased(child));
    EXPECT_EQ(TestChild::erasures, 0);
}

// With the alignment set as parent, the container's erase goes on to two lines, one group and one
// source, which makes the four erasures counted.
TEST_F(ContainerSections, TheAlignmentsEraseTakesEveryChildWithTheirSwitchesOff) {
    const ZcDbObjectIdArray lines = namedChildren({L"L1", L"L2"});
    const ZcDbObjectIdArray groups = namedChildren({L"G"});
    const ZcDbObjectIdArray sources = namedChildren({L"S"});
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const ZcDbObjectId id = addContainer(alignmentId, lines, groups, sources);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite);
        // The container gets the open alignment itself, so the alignment has to stay open until
        // resetParentForErase. The parent is set before the erase and taken back after it, so that
        // a later erase does not count as the alignment's.
        sections->setParentForErase(alignment.object());
        ASSERT_EQ(sections->erase(), Zcad::eOk);
        sections->resetParentForErase();
    }
    EXPECT_EQ(TestChild::erasures, 4);
    EXPECT_FALSE(TestChild::lineSwitchSeen && TestChild::sourceSwitchSeen &&
                 TestChild::groupSwitchSeen);
    // TestChild notes how the switch stood while it was being erased; false means that it was off
    // at that moment.
    EXPECT_FALSE(TestChild::groupSwitchSeen);
    // The switches are off for the time of the erase alone, so each one has to be on again here.
    for (int s = 0; s < TqSc::kSwitchCount; ++s)
        EXPECT_TRUE(tqscIsSwitchOn(static_cast<TqSc::ReactorSwitch>(s))) << s;
    for (const ZcDbObjectId& child : {lines[0], lines[1], groups[0], sources[0]})
        EXPECT_TRUE(isErased(child));
    EXPECT_TRUE(isErased(id));
    // The unerase from the alignment brings them back.
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        // The container is erased by now, so it opens only with the third argument true. The
        // parent has to be set again, because the first block reset it.
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite, true);
        sections->setParentForErase(alignment.object());
        ASSERT_EQ(sections->erase(false), Zcad::eOk);
        sections->resetParentForErase();
    }
    for (const ZcDbObjectId& child : {lines[0], lines[1], groups[0], sources[0]})
        EXPECT_FALSE(isErased(child));
}

TEST_F(ContainerSections, ALineOnALockedLayerRefusesTheEraseAndKeepsEverything) {
    lockLayer(L"Заперт");
    ZcDbObjectIdArray lines = namedChildren({L"L1"});
    // The second argument is the layer. "L1" comes earlier in the list and is on another layer, so
    // an erase that checked the lines one by one as it went would already have taken it.
    lines.append(addChild(L"L2", L"Заперт"));
    const ZcDbObjectIdArray sources = namedChildren({L"S"});
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const ZcDbObjectId id = addContainer(alignmentId, lines, {}, sources);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite);
        EXPECT_TRUE(sections->isChildObjectsOnLockedLayer());
        sections->setParentForErase(alignment.object());
        // The refusal has to come before the first child is touched: no erasure is counted, and
        // the container, both lines and the source stay.
        EXPECT_EQ(sections->erase(), Zcad::eOnLockedLayer);
        sections->resetParentForErase();
    }
    EXPECT_FALSE(isErased(id));
    EXPECT_EQ(TestChild::erasures, 0);
    for (const ZcDbObjectId& child : {lines[0], lines[1], sources[0]})
        EXPECT_FALSE(isErased(child));
}

// No layer is locked in this test. The line itself reports a locked child, so the container has to
// ask each line about its children and not just look at the line's own layer.
TEST_F(ContainerSections, ALineWhoseOwnChildIsLockedCountsAsLocked) {
    const ZcDbObjectIdArray lines = namedChildren({L"L1"});
    {
        ZcDbObjectPointer<TestChild> line(lines[0], ZcDb::kForWrite);
        line->lockedChild = true;
    }
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), lines, {}, {});
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    EXPECT_TRUE(sections->isChildObjectsOnLockedLayer());
}

TEST_F(ContainerSections, LeavingTheProjectTakesTheChildrenWhenAsked) {
    const ZcDbObjectIdArray lines = namedChildren({L"L"});
    const ZcDbObjectIdArray groups = namedChildren({L"G"});
    const ZcDbObjectIdArray sources = namedChildren({L"S"});
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), lines, groups, sources);
    // Opens the child anew on each call, so it reads the state the container's call has left in
    // the drawing.
    auto erasedFromProject = [&](const ZcDbObjectId& child) {
        ZcDbObjectPointer<TqDbStyleEntity> entity(child, ZcDb::kForRead);
        return entity->isErasedFromProject();
    };
    {
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite);
        // The second argument says whether the children follow. With false the container alone is
        // marked, and the line checked below stays in the project.
        sections->setErasedFromProject(true, false);
        EXPECT_TRUE(sections->isErasedFromProject());
    }
    EXPECT_FALSE(erasedFromProject(lines[0]));
    {
        ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForWrite);
        // The container is marked already, yet the call still has to reach the children: an early
        // return on an unchanged flag would leave them unmarked.
        sections->setErasedFromProject(true, true);
    }
    for (const ZcDbObjectId& child : {lines[0], groups[0], sources[0]})
        EXPECT_TRUE(erasedFromProject(child));
}

// One filer records the tag of each item, which fixes the layout of the record. A second one is
// read back, which shows that the reader follows the same layout.
TEST_F(ContainerSections, FilingWritesItsFieldsInOrderAndReadsThemBack) {
    ZcDbObjectId alignment, line, group, source;
    alignment.setFromOldId(0x21);
    line.setFromOldId(0x22);
    group.setFromOldId(0x23);
    source.setFromOldId(0x24);
    TqDbSections sections;
    sections.setAlignmentId(alignment);
    sections.lineAppend(line);
    // The id of the group also serves as the second line, so that the two lines differ and their
    // order can be checked after the read.
    sections.lineAppend(group);
    sections.groupAppend(group, true);
    sections.sourceAppend(source);

    // The first filer records the base class's fields alone. Their number tells how many items to
    // skip before the container's own begin, whatever the base class writes.
    ZcDbRecordingFiler base, filer;
    sections.TqDbStyleEntity::dwgOutFields(&base);
    ASSERT_EQ(sections.dwgOutFields(&filer), Zcad::eOk);
    using Tag = ZcDbDwgFiler::Tag;
    // The version, the alignment, two lines, one group, one source, the counter.
    const std::vector<Tag> expected = {
        Tag::kInt32, Tag::kHardPointerId, Tag::kInt32, Tag::kHardPointerId, Tag::kHardPointerId,
        Tag::kInt32, Tag::kHardPointerId, Tag::kInt32, Tag::kHardPointerId, Tag::kInt32};
    const std::size_t skip = base.items().size();
    // Stops the test when the lengths differ, since the loop below indexes the recorded items by
    // the expected count.
    ASSERT_EQ(filer.items().size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    sections.dwgOutFields(&stream);
    stream.rewind();
    TqDbSections back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.alignmentId(), alignment);
    EXPECT_EQ(back.lineCount(), 2);
    EXPECT_EQ(back.lineAt(1), group);
    EXPECT_EQ(back.groupAt(0), group);
    EXPECT_EQ(back.sourceAt(0), source);
    // groupAppend with true moved the counter from 1 to 2. A counter that was not filed would read
    // back as 1.
    EXPECT_EQ(back.groupNextCounter(), 2);
}

// Version 2 is refused with the status that makes a proxy, and version 0 is accepted. In both
// cases the container keeps its null alignment and its counter of 1.
TEST_F(ContainerSections, OtherVersionsReadNothingOfTheirOwn) {
    struct Case {
        std::uint32_t version;
        Zcad::ErrorStatus status;
    };
    for (const Case& c : {Case{2, Zcad::eMakeMeProxy}, Case{0, Zcad::eOk}}) {
        TqDbSections source;
        ZcDbDwgFiler stream;
        source.TqDbStyleEntity::dwgOutFields(&stream);
        stream.writeUInt32(c.version);
        ZcDbObjectId id;
        id.setFromOldId(0x99);
        // An alignment id stands where version 1 has it, so a reader that went on despite the
        // version would pick up 0x99 and fail the null check.
        stream.writeHardPointerId(ZcDbHardPointerId(id));
        stream.rewind();
        TqDbSections back;
        EXPECT_EQ(back.dwgInFields(&stream), c.status) << c.version;
        EXPECT_EQ(static_cast<int>(c.status), c.version == 2 ? 301 : 0);
        EXPECT_TRUE(back.alignmentId().isNull()) << c.version;
        EXPECT_EQ(back.groupNextCounter(), 1);
    }
}

// The record announces two thousand million lines and holds one. The reader has to look at the
// filer's state after each id, keep the one it got and stop with the error.
TEST_F(ContainerSections, ADamagedCountStopsAtTheFilersErrorWithoutSizingFromIt) {
    TqDbSections source;
    ZcDbDwgFiler stream;
    source.TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    // Reserving room from this number would ask for 16 GB at eight bytes an id, so the list may
    // grow only with the ids that are really read.
    stream.writeInt32(2000000000);
    ZcDbObjectId id;
    id.setFromOldId(0x31);
    stream.writeHardPointerId(ZcDbHardPointerId(id));
    stream.rewind();
    TqDbSections back;
    EXPECT_NE(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.lineCount(), 1);
    EXPECT_EQ(back.lineAt(0), id);
}

TEST_F(ContainerSections, TheContainerDrawsNothing) {
    const ZcDbObjectId id = addContainer(ZcDbObjectId(), {}, {}, {});
    ZcDbObjectPointer<TqDbSections> sections(id, ZcDb::kForRead);
    tqheadless::RecordingWorldDraw wd;
    // True tells the graphics system that no separate drawing for each viewport is needed, so an
    // empty recording means that nothing is shown at all.
    EXPECT_TRUE(sections->worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

// ---- Sources by number and with their types; views outside view groups.

struct ContainerChildren : sctest::AlignmentSections {
    // Links the source and the container both ways. The source has an id only once it is in the
    // drawing, so the container's side comes last.
    ZcDbObjectId addSource(const wchar_t* name, int number, int type) {
        auto* source = new TqDbCrossSectionSource();
        source->setName(name);
        source->setSourceNumber(number);
        source->setSourceType(type);
        source->setSectionsId(sectionsId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), source);
        // The pointer is a temporary and closes the container at the end of the statement, which
        // leaves it free to be opened again by the next call or by the test.
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sourceAppend(id);
        return id;
    }
    // A view of the line, in the view group when one is given.
    ZcDbObjectId addView(const ZcDbObjectId& lineId, const wchar_t* name,
                         const ZcDbObjectId& groupId = ZcDbObjectId()) {
        auto* view = new TqDbSectionView();
        view->setName(name);
        view->setSampleLineId(lineId);
        // A null group id, the default, makes a view that stands outside any view group.
        view->setSectionViewGroupId(groupId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(id);
        return id;
    }
    static ZcDbObjectId stray() {
        ZcDbObjectId id;
        id.setFromOldId(0x7777);
        return id;
    }
    CString nameOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForRead);
        return entity.openStatus() == Zcad::eOk ? entity->name() : CString(L"?");
    }
    // -1 stands for a source that does not open; it differs from the types 0, 1 and 2 that the
    // tests use.
    int typeOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbCrossSectionSource> source(id, ZcDb::kForRead);
        return source.openStatus() == Zcad::eOk ? source->sourceType() : -1;
    }
};

TEST_F(ContainerChildren, ASourceIsFoundByItsNumberFirstInListOrder) {
    // The stray id is appended first, so each search by number has to get past an entry that does
    // not open.
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sourceAppend(stray());
    const ZcDbObjectId project = addSource(L"Проект", 2, TqDbCrossSectionSource::kSourceCorridor);
    const ZcDbObjectId ground = addSource(L"Земля", 1, TqDbCrossSectionSource::kSourceRelief);
    addSource(L"Вода", 2, TqDbCrossSectionSource::kSourceManual);
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
    // "Проект" and "Вода" both have number 2, and the one listed earlier is returned.
    EXPECT_EQ(sections->sourceAtNumber(2), project);
    EXPECT_EQ(sections->sourceAtNumber(1), ground);
    EXPECT_TRUE(sections->sourceAtNumber(3).isNull());
    EXPECT_TRUE(sections->sourceAtNumber(-1).isNull());
}

TEST_F(ContainerChildren, SourceDataComeInListOrderOrSortedTogetherByName) {
    const ZcDbObjectId project = addSource(L"Проект", 1, TqDbCrossSectionSource::kSourceCorridor);
    // The stray id sits between two real sources. Had it added a name, a type or an id, the three
    // arrays would be longer or out of step.
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sourceAppend(stray());
    const ZcDbObjectId ground = addSource(L"земля", 2, TqDbCrossSectionSource::kSourceRelief);
    const ZcDbObjectId water = addSource(L"Вода", 3, TqDbCrossSectionSource::kSourceManual);
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
    {
        // In list order; the source that does not open gives nothing.
        ZcArray<CString> names;
        ZcArray<int> types;
        ZcDbObjectIdArray ids;
        sections->sourceGetDataArray(names, types, false, &ids);
        EXPECT_EQ(names, (ZcArray<CString>{L"Проект", L"земля", L"Вода"}));
        EXPECT_EQ(types, (ZcArray<int>{2, 1, 0}));
        EXPECT_EQ(ids, ZcDbObjectIdArray({project, ground, water}));
    }
    {
        // Sorted, each id keeps its own name and type; what the arrays held
        // before stays first.
        ZcArray<CString> names{L"Я"};
        // The arrays start with one entry each, and the call appends to them. "Я" would come last
        // if it took part in the sort, so finding it first shows that just the new entries are
        // ordered.
        ZcArray<int> types{9};
        ZcDbObjectIdArray ids({sectionsId});
        sections->sourceGetDataArray(names, types, true, &ids);
        EXPECT_EQ(names, (ZcArray<CString>{L"Я", L"Вода", L"земля", L"Проект"}));
        ASSERT_EQ(ids.length(), 4);
        EXPECT_EQ(ids[0], sectionsId);
        EXPECT_EQ(types[0], 9);
        // Asks each source for its own name and type and compares them with the arrays, which
        // shows that the sort moved the three values of an entry together. It starts at 1 to pass
        // the entry that was there before.
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(nameOf(ids[i]), names[i]) << i;
            EXPECT_EQ(typeOf(ids[i]), types[i]) << i;
        }
    }
    {
        // Without ids the names and types still sort together.
        ZcArray<CString> names;
        ZcArray<int> types;
        // The order of the types follows the names: "Вода" is manual (0), "земля" is a relief (1)
        // and "Проект" is a corridor (2).
        sections->sourceGetDataArray(names, types, true);
        EXPECT_EQ(names, (ZcArray<CString>{L"Вода", L"земля", L"Проект"}));
        EXPECT_EQ(types, (ZcArray<int>{0, 1, 2}));
    }
}

TEST_F(ContainerChildren, SingleViewsAreTheLinesViewsOutsideViewGroups) {
    const ZcDbObjectId group = tqtest::addToModelSpace(db(), new TqDbSectionViewGroup());
    const ZcDbObjectId first = addLine(20);
    const ZcDbObjectId second = addLine(50);
    const ZcDbObjectId b = addView(first, L"Б");
    // This view is in a view group and must not appear in either result, although its line lists
    // it like the others.
    addView(first, L"Г", group);
    const ZcDbObjectId a = addView(second, L"а");
    {
        ZcDbObjectPointer<TqDbSampleLine> line(second, ZcDb::kForWrite);
        // A null id and a stray one stand between two good views of the second line. "В" is added
        // after them, so it is found only if the walk skips both and goes on.
        line->viewAppend(ZcDbObjectId());
        line->viewAppend(stray());
    }
    const ZcDbObjectId c = addView(second, L"В");
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
    ZcDbObjectIdArray ids({sectionsId});
    sections->singleViewGetObjectIdArray(ids, false);
    // Unsorted, the views come line by line, and within a line in the order they were appended:
    // "Б" of the first line, then "а" and "В" of the second. The container's id put in beforehand
    // is gone, so the array is refilled.
    EXPECT_EQ(ids, ZcDbObjectIdArray({b, a, c}));
    sections->singleViewGetObjectIdArray(ids, true);
    // The sort runs over the views of both lines together and ignores case, so "а" of the second
    // line moves ahead of "Б" of the first.
    EXPECT_EQ(ids, ZcDbObjectIdArray({a, b, c}));
}

// The line has two views, both in a group, so nothing is left to sort and the result is an empty
// array.
TEST_F(ContainerChildren, LinesWhoseViewsAreAllGroupedHaveNoSingleViews) {
    const ZcDbObjectId group = tqtest::addToModelSpace(db(), new TqDbSectionViewGroup());
    const ZcDbObjectId line = addLine(50);
    addView(line, L"А", group);
    addView(line, L"Б", group);
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
    ZcDbObjectIdArray ids;
    sections->singleViewGetObjectIdArray(ids, true);
    EXPECT_TRUE(ids.isEmpty());
}

}  // namespace

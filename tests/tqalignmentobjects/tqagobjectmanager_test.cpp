/*
 * Runs the object manager against a loaded drawing: finding the roots of a project, listing
 * alignments and the objects below them, naming object kinds, making layers and repairing the
 * tree. The fixture starts with an active project and its layout in place. An alignment added
 * while the project is active is filed in the tree; one added after tqutSetProjectData switched it
 * off stands only in model space, and several tests build on that difference. The abort log, the
 * command line transcript and the update counters carry over between calls, so tests clear them or
 * compare with an earlier reading.
 */
#include "tqalignmentobjects/tqagobjectmanager.h"

#include <string>

#include "tqagtesting.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqagtest::TestAlignment;
using tqagtest::TestChildHolder;

struct ManagedAlignments : tqagtest::LoadedAlignments {
    TqAgObjectManager* manager() const { return app()->objectManager(); }
    // Answers -1 for a dictionary that cannot be opened, which keeps a missing dictionary apart
    // from an empty one with 0 entries.
    int entriesOf(const ZcDbObjectId& dictionaryId) const {
        ZcDbObjectPointer<ZcDbDictionary> dictionary(dictionaryId, ZcDb::kForRead);
        return dictionary.openStatus() == Zcad::eOk ? dictionary->numEntries() : -1;
    }
    // The result of the lookup is not checked: when the key is missing the id stays null, and
    // opening it fails at the caller.
    ZcDbObjectId velmora() const {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbObjectId id;
        named->getAt(L"VELMORA", id);
        return id;
    }
    // Rewrites the version record in place, so one drawing can play several versions in turn. The
    // record must exist already; if it does not, the assertion leaves this helper only and the
    // calling test goes on.
    void setDrawingVersion(int version) {
        ZcDbObjectId recordId;
        {
            ZcDbObjectPointer<ZcDbDictionary> root(velmora(), ZcDb::kForRead);
            ASSERT_EQ(root->getAt(L"DRAWING_VERSION", recordId), Zcad::eOk);
        }
        ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
        // The list is a chain of group code and value closed by the 0. It belongs to this
        // function, which releases it once the record has been filled.
        resbuf* data = zcutBuildList(90, version, 0);
        record->setFromRbChain(data);
        zcutRelRb(data);
    }
    // Children are given by id and so must be in the drawing first. Tests therefore build from the
    // innermost object outward.
    ZcDbObjectId holder(int kind, std::initializer_list<ZcDbObjectId> children) {
        auto* h = new TestChildHolder();
        h->kind = kind;
        for (const ZcDbObjectId& id : children) h->children.append(id);
        return tqtest::addToModelSpace(db(), h);
    }
    // Erasing marks the object but does not touch the places that name it. Dictionary entries and
    // child lists keep an id that no longer opens, which is the state the tests with broken
    // references need.
    void eraseObject(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        ASSERT_EQ(entity->erase(), Zcad::eOk);
    }
};

TEST_F(ManagedAlignments, WithoutAnActiveProjectLookupsAnswerNothingAndNothingIsMade) {
    // Filed while the project is still active, so the null answers below come from the missing
    // project and not from an empty tree.
    addAlignment(1);
    tqutSetProjectData(0, GUID{});
    EXPECT_TRUE(manager()->root(TqAg::kObjectAlignment, db()).isNull());
    EXPECT_TRUE(manager()->alignmentId(1, db()).isNull());
    ZcDbObjectIdArray ids;
    // A null id serves as a marker: its being there afterwards shows that the refused call did not
    // clear the list.
    ids.append(ZcDbObjectId::kNull);
    EXPECT_FALSE(manager()->getObjectArray(TqAg::kObjectAlignment, ids, db()));
    EXPECT_EQ(ids.length(), 1) << "the caller's array is left alone";
    const int before = entriesOf(velmora());
    EXPECT_EQ(manager()->createDatabase(db()), 0);
    EXPECT_EQ(entriesOf(velmora()), before);
}

TEST_F(ManagedAlignments, CreatingTheLayoutTwiceMakesNothingNewAndAnswersOneBothTimes) {
    const ZcDbObjectId projectId = manager()->projectRoot(tqagtest::kProject, db());
    ASSERT_FALSE(projectId.isNull()) << "the drawing's load made it";
    const ZcDbObjectId rootId = manager()->root(TqAg::kObjectAlignment, db());
    const int rootEntries = entriesOf(velmora());
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(entriesOf(velmora()), rootEntries);
    // Neither call added a second entry under the project, and the same root id on the next line
    // shows that the root was not replaced by a new one.
    EXPECT_EQ(entriesOf(projectId), 1);
    EXPECT_EQ(manager()->root(TqAg::kObjectAlignment, db()), rootId);
    // A drawing whose project layout is gone gets it again.
    {
        // The block closes the dictionary again before the manager needs it, since an object open
        // for write cannot be opened a second time.
        ZcDbObjectPointer<ZcDbDictionary> root(velmora(), ZcDb::kForWrite);
        ASSERT_EQ(root->remove(tqagtest::kProjectKey), Zcad::eOk);
    }
    EXPECT_TRUE(manager()->root(TqAg::kObjectAlignment, db()).isNull());
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_FALSE(manager()->root(TqAg::kObjectAlignment, db()).isNull());
}

TEST_F(ManagedAlignments, TheCorridorRootIsNullUntilTheProjectHasOne) {
    EXPECT_TRUE(manager()->root(TqAg::kObjectCorridor, db()).isNull());
    EXPECT_TRUE(manager()->corridorId(1, db()).isNull());
    // The layout made on loading has no corridor root, so the test adds one itself before it files
    // a corridor.
    const ZcDbObjectId corridorRoot = addCorridorRoot();
    EXPECT_EQ(manager()->root(TqAg::kObjectCorridor, db()), corridorRoot);
    const ZcDbObjectId corridor = addCorridor(1);
    EXPECT_EQ(manager()->corridorId(1, db()), corridor);
    // Another project's root is found by its GUID.
    GUID other = tqagtest::kProject;
    // Changing one field is enough to make another GUID, so the lookup has to compare more than
    // the rest of it.
    other.Data1 = 1;
    EXPECT_TRUE(manager()->root(TqAg::kObjectAlignment, other, db()).isNull());
    EXPECT_FALSE(manager()->root(TqAg::kObjectAlignment, tqagtest::kProject, db()).isNull());
}

TEST_F(ManagedAlignments, KindZeroReplacesTheCallersListAndKindOneAppendsToIt) {
    auto* first = new TestAlignment();
    const ZcDbObjectId profileA = tqtest::addToModelSpace(db(), new ZcDbLine());
    const ZcDbObjectId profileB = tqtest::addToModelSpace(db(), new ZcDbLine());
    first->profiles.append(profileA);
    auto* second = new TestAlignment();
    second->profiles.append(profileB);
    const ZcDbObjectId a1 = addAlignment(1, first);
    const ZcDbObjectId a2 = addAlignment(2, second);
    const ZcDbObjectId stranger = tqtest::addToModelSpace(db(), new ZcDbLine());

    ZcDbObjectIdArray ids;
    // An id that is neither an alignment nor a profile. It must vanish in the first call and stay
    // in front in the second, where the profiles follow in the order of their alignments.
    ids.append(stranger);
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectAlignment, ids, db()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], a1);
    EXPECT_EQ(ids[1], a2);

    ids.setLogicalLength(0);
    ids.append(stranger);
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectProfile, ids, db()));
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], stranger);
    EXPECT_EQ(ids[1], profileA);
    EXPECT_EQ(ids[2], profileB);
}

TEST_F(ManagedAlignments, ChildrenOfChildrenAreListedAndABrokenOneStopsTheListWithAReport) {
    // The wanted objects sit two steps below the alignment: it names a line or a view, and that
    // one names the section or the label.
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new ZcDbLine());
    const ZcDbObjectId line = holder(TqAg::kObjectCrossSection, {section});
    const ZcDbObjectId viewLabel = tqtest::addToModelSpace(db(), new ZcDbLine());
    const ZcDbObjectId view = holder(TqAg::kObjectProfileViewLabel, {viewLabel});
    auto* alignment = new TestAlignment();
    alignment->lines.append(line);
    alignment->views.append(view);
    addAlignment(1, alignment);

    ZcDbObjectIdArray ids;
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectCrossSection, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], section);
    ids.setLogicalLength(0);
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectProfileViewLabel, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], viewLabel);

    // A view the alignment names is gone: no abort, a report, what was found.
    auto* broken = new TestAlignment();
    const ZcDbObjectId goneView = holder(TqAg::kObjectProfileViewLabel, {});
    broken->views.append(goneView);
    addAlignment(2, broken);
    // Erased only after the alignment was filed, so the alignment still names the view when the
    // list is built.
    eraseObject(goneView);
    zrx::clearAbortLog();
    zcedCommandLine().clearTranscript();
    ids.setLogicalLength(0);
    // The answer is still true, because the label of the first alignment was in the list before
    // the broken view was met.
    EXPECT_TRUE(manager()->getObjectArray(TqAg::kObjectProfileViewLabel, ids, db()));
    EXPECT_EQ(ids.length(), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_NE(zcedCommandLine().transcript().find(L"cannot be opened"), std::wstring::npos);
}

TEST_F(ManagedAlignments, SourcesAndViewGroupsComeFromTheSectionsOfAlignmentsThatHaveThem) {
    // View groups lie one step deeper than sources: the sections name a sample group, and the
    // sample group names the view group. Sources are named by the sections directly.
    const ZcDbObjectId source = tqtest::addToModelSpace(db(), new ZcDbLine());
    const ZcDbObjectId viewGroup = tqtest::addToModelSpace(db(), new ZcDbLine());
    const ZcDbObjectId sampleGroup = holder(TqAg::kObjectSectionViewGroup, {viewGroup});
    auto* without = new TestAlignment();
    auto* withSources = new TestAlignment();
    withSources->sections = holder(TqAg::kObjectCrossSectionSource, {source});
    auto* withGroups = new TestAlignment();
    withGroups->sections = holder(TqAg::kObjectSampleGroup, {sampleGroup});
    // The alignment without sections comes first on purpose: it must be passed over and not end
    // the walk before the other two.
    addAlignment(1, without);
    addAlignment(2, withSources);
    addAlignment(3, withGroups);

    ZcDbObjectIdArray ids;
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectCrossSectionSource, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], source);
    ids.setLogicalLength(0);
    ASSERT_TRUE(manager()->getObjectArray(TqAg::kObjectSectionViewGroup, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], viewGroup);

    // A group the sections name is gone: a report and the list so far.
    eraseObject(sampleGroup);
    zrx::clearAbortLog();
    zcedCommandLine().clearTranscript();
    ids.setLogicalLength(0);
    // False here, unlike the broken view in the test before, because the erased group was the only
    // way to a view group and the list stays empty.
    EXPECT_FALSE(manager()->getObjectArray(TqAg::kObjectSectionViewGroup, ids, db()));
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_NE(zcedCommandLine().transcript().find(L"cannot be opened"), std::wstring::npos);
}

TEST_F(ManagedAlignments, ObjectKindIsZeroForAnAlignmentSixForACorridorAndMinusOneOtherwise) {
    // The derived alignment is the telling case: it must answer kObjectNone, so a check that also
    // accepts derived classes would fail here. The null id must give the same answer as an object
    // of another class.
    const struct {
        const char* what;
        ZcDbObjectId id;
        TqAg::ObjectType kind;
    } cases[] = {
        {"alignment", addAlignment(1), TqAg::kObjectAlignment},
        {"corridor", addCorridor(1), TqAg::kObjectCorridor},
        {"derived alignment", addAlignment(2, new tqagtest::TestAlignmentChild()),
         TqAg::kObjectNone},
        {"line", tqtest::addToModelSpace(db(), new ZcDbLine()), TqAg::kObjectNone},
        {"null id", ZcDbObjectId::kNull, TqAg::kObjectNone},
    };
    for (const auto& c : cases) EXPECT_EQ(manager()->objectType(c.id), c.kind) << c.what;
}

TEST_F(ManagedAlignments, TheLayerPatternTakesTheFirstTextForEveryStarAndTheSecondForTheHash) {
    const ZcDbObjectId made =
        manager()->objectLayerId(TqAg::kObjectAlignment, L"*_Ось_#_*", L"Т1", L"7", db());
    // Layer "0" is the answer for a refused name, so this rules out that the name was never made.
    ASSERT_NE(made, db()->layerZero());
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(made, ZcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    const ZCHAR* name = nullptr;
    layer->getName(name);
    EXPECT_EQ(std::wstring(name), L"Т1_Ось_7_Т1");
    // Closed before the manager is asked for the same layer again. The second call must find the
    // existing layer, whatever the object kind, and answer the same id.
    layer.close();
    EXPECT_EQ(manager()->objectLayerId(TqAg::kObjectProfile, L"*_Ось_#_*", L"Т1", L"7", db()),
              made);
    // A name the layer table refuses leaves layer "0".
    EXPECT_EQ(manager()->objectLayerId(TqAg::kObjectAlignment, L"*", L"a<b", L"", db()),
              db()->layerZero());
}

TEST_F(ManagedAlignments, SelectionByKindFindsEveryObjectOfItsDxfNameProjectsAside) {
    const ZcDbObjectId a = addAlignment(1);
    // The second alignment is not filed in any project. Selection goes by the type of the entity
    // in the drawing and must find it all the same.
    tqutSetProjectData(0, GUID{});
    const ZcDbObjectId b = addAlignment(2);
    ZcDbObjectIdArray ids;
    ids.append(ZcDbObjectId::kNull);
    ASSERT_TRUE(manager()->getObjectArrayBySSGet(TqAg::kObjectAlignment, ids));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
    // Finding nothing empties the list as well as answering false, whereas getObjectArray without
    // a project leaves the caller's list alone.
    EXPECT_FALSE(manager()->getObjectArrayBySSGet(TqAg::kObjectTableAlignmentPI, ids));
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(ManagedAlignments, UpdatingRegeneratesEachObjectAndTheDisplayOnce) {
    const ZcDbObjectId a = addAlignment(1);
    const ZcDbObjectId b = addAlignment(2);
    ZcEdCommandLine& line = zcedCommandLine();
    // Both counters run on from earlier work, so only the difference counts: two entity updates in
    // the order of adding, then a single display update for both.
    const std::size_t updatesBefore = line.entityUpdates().size();
    const int displayBefore = line.updateDisplayCount();
    manager()->updateObjects(TqAg::kObjectAlignment, db());
    ASSERT_EQ(line.entityUpdates().size(), updatesBefore + 2);
    EXPECT_EQ(line.entityUpdates()[updatesBefore], a.asOldId());
    EXPECT_EQ(line.entityUpdates()[updatesBefore + 1], b.asOldId());
    EXPECT_EQ(line.updateDisplayCount(), displayBefore + 1);
}

TEST_F(ManagedAlignments, RepairDropsDeadEntriesFilesMissingAlignmentsAndKeepsPresentOnes) {
    const ZcDbObjectId kept = addAlignment(1);
    const ZcDbObjectId erased = addAlignment(2);
    // Filed while no project was active: missing from the tree.
    tqutSetProjectData(0, GUID{});
    const ZcDbObjectId missing = addAlignment(3);
    // Has the same number as the filed alignment 1. The repair must keep the filed one under that
    // number and not put this one in its place.
    const ZcDbObjectId sameNumber = addAlignment(1);
    auto* survey = new TestAlignment();
    // Any id that is not null marks the alignment as a survey one, and layer "0" is simply at
    // hand.
    survey->survey = db()->layerZero();
    addAlignment(4, survey);
    tqutSetProjectData(1, tqagtest::kProject);
    eraseObject(erased);
    // The entry outlives the erased alignment, so the repair really has a dead entry to drop.
    ASSERT_FALSE(filed(L"2").isNull());

    // The repair runs twice, once from each position of the switch. The second run meets a tree
    // already repaired and must leave the same result.
    for (unsigned char before : {static_cast<unsigned char>(1), static_cast<unsigned char>(0)}) {
        alignmentRactorActive = before;
        manager()->fixDatabase(db());
        EXPECT_EQ(alignmentRactorActive, before) << "the switch is back at its earlier value";
    }
    alignmentRactorActive = 1;
    EXPECT_TRUE(filed(L"2").isNull());
    EXPECT_EQ(filed(L"3"), missing);
    EXPECT_EQ(filed(L"1"), kept);
    EXPECT_NE(filed(L"1"), sameNumber);
    EXPECT_TRUE(filed(L"4").isNull()) << "survey alignments are not filed";
}

TEST_F(ManagedAlignments, StyleReferencesAreRebuiltForDrawingsBelowVersion37Only) {
    addAlignment(1);
    addAlignment(2);
    // Version 37 itself is the border and gets no calls; 36 gets two, one for each alignment.
    for (const auto& [version, calls] : {std::pair{37, 0}, std::pair{43, 0}, std::pair{36, 2}}) {
        setDrawingVersion(version);
        // The counter is static and would otherwise carry the calls of one version into the next.
        TestAlignment::styleReferenceCalls = 0;
        manager()->createStyleReferences();
        EXPECT_EQ(TestAlignment::styleReferenceCalls, calls) << version;
    }
}

// The drawing got its settings when it loaded; they keep the current
// alignment until they are gone.
TEST_F(ManagedAlignments, TheCurrentAlignmentIsNullWithoutAlignmentSettings) {
    const ZcDbObjectId id = addAlignment(1);
    manager()->setCurrentAlignment(id, db());
    EXPECT_EQ(manager()->currentAlignment(db()), id);
    {
        ZcDbObjectPointer<ZcDbObject> settings(TqAgStyleManager::settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        ASSERT_EQ(settings->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(manager()->currentAlignment(db()).isNull());
    // With the settings erased, setting the current alignment has no effect: the settings are not
    // made anew, and the next read is null again.
    manager()->setCurrentAlignment(id, db());
    EXPECT_TRUE(manager()->currentAlignment(db()).isNull());
}

}  // namespace

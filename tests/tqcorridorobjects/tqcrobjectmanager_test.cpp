/*
 * Checks the object manager that keeps a drawing's corridor tree, in which assemblies are filed by
 * name. The fixtures build on one another: a loaded module, then a drawing with the tree, then an
 * alignment whose sample lines and old surface descriptions the manager reaches through the
 * alignments module. Tests change objects through short-lived open pointers and then ask the
 * manager by name, kind or id. Those pointers have to close first, because an object held open for
 * write makes the manager's own open fail.
 */
#include "tqcorridorobjects/tqcrobjectmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdbdictionary.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using tqcrtest::LoadedCorridor;

// A drawing with the corridor tree and assemblies named as asked.
struct CorridorTree : LoadedCorridor {
    // The base goes first, since it loads the module and provides the drawing that db() returns.
    // The tree is built here so that assemblies named later have a node to be filed in.
    void SetUp() override {
        LoadedCorridor::SetUp();
        manager = tqcrObjectManager();
        ASSERT_NE(manager, nullptr);
        manager->createDatabase(db());
    }
    // The name is set after the assembly is in the drawing, and naming it there is what files it
    // in the tree: no test calls addObject for these. The temporary pointer closes at the end of
    // its statement, so the tree can be read as soon as the id is returned. The name actually
    // filed may differ from the one given, being trimmed or numbered.
    ZcDbObjectId addAssembly(const wchar_t* name) {
        auto* assembly = new TqDbAssembly();
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), assembly);
        ZcDbObjectPointer<TqDbAssembly>(id, ZcDb::kForWrite)->setName(name);
        return id;
    }
    // Gives the keys in tree order. A node that does not open gives an empty list, the same as an
    // empty tree, so compare against expected names rather than for emptiness.
    std::vector<std::wstring> keys() const {
        std::vector<std::wstring> out;
        ZcDbObjectPointer<TqDbTreeNode> node(manager->root(TqCr::kObjectAssembly, db()),
                                             ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return out;
        ZcArray<CString> list;
        node->getKeyArray(list, false);
        for (const CString& key : list) out.push_back(key.str());
        return out;
    }
    TqCrObjectManager* manager = nullptr;
};

// The id stays null both when the dictionary does not open and when it lacks the key.
ZcDbObjectId entryOf(const ZcDbObjectId& dictionaryId, const wchar_t* key) {
    ZcDbObjectPointer<ZcDbDictionary> dictionary(dictionaryId, ZcDb::kForRead);
    ZcDbObjectId id;
    if (dictionary.openStatus() == Zcad::eOk) dictionary->getAt(key, id);
    return id;
}

ZcDbObjectId velmoraOf(ZcDbDatabase* db) {
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForRead) != Zcad::eOk) return {};
    ZcDbObjectId id;
    named->getAt(TqSt::g_strRootKey, id);
    // Opened through a raw pointer, so it has to be closed by hand; left open for read, it would
    // block a later open for write.
    named->close();
    return id;
}

TEST_F(CorridorTree, TheTreeIsMadeOnceBesideTheStyleEntries) {
    const ZcDbObjectId corridor = manager->root(db());
    ASSERT_FALSE(corridor.isNull());
    // Looks the entry up in the dictionaries directly, so the manager's answer is not checked
    // against itself.
    EXPECT_EQ(entryOf(velmoraOf(db()), L"Corridor"), corridor);
    const ZcDbObjectId node = manager->root(TqCr::kObjectAssembly, db());
    ASSERT_FALSE(node.isNull());
    EXPECT_EQ(entryOf(corridor, L"CorridorAssembly"), node);
    {
        ZcDbObjectPointer<TqDbTreeNode> open(node, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        EXPECT_EQ(open->caption(), CString(L"CorridorAssembly"));
    }
    // Only assemblies have a node.
    for (TqCr::ObjectType other :
         {TqCr::kObjectSubassembly, TqCr::kObjectRedSection, TqCr::kObjectVolumeMaterialSection})
        EXPECT_TRUE(manager->root(other, db()).isNull());

    // Again: nothing changes.
    EXPECT_TRUE(manager->createDatabase(db()));
    // The same ids as before show that the second call found the existing entries and did not
    // replace them.
    EXPECT_EQ(manager->root(db()), corridor);
    EXPECT_EQ(manager->root(TqCr::kObjectAssembly, db()), node);

    // A drawing with "VELMORA" alone gets the rest.
    ZcApDocument* other = openNewDrawing();
    ZcDbDatabase* bare = other->database();
    const ZcDbObjectId velmora = velmoraOf(bare);
    // A new drawing may already have been given its corridor entry when it was opened, so the
    // entry is taken out to get the state the test needs. The pointer closes with the block,
    // before the manager opens the same dictionary.
    if (!entryOf(velmora, L"Corridor").isNull()) {
        ZcDbObjectPointer<ZcDbDictionary> root(velmora, ZcDb::kForWrite);
        root->remove(L"Corridor");
    }
    ASSERT_TRUE(manager->root(bare).isNull());
    EXPECT_TRUE(manager->createDatabase(bare));
    // The root dictionary is kept and just the missing part below it is added.
    EXPECT_EQ(velmoraOf(bare), velmora);
    EXPECT_FALSE(manager->root(TqCr::kObjectAssembly, bare).isNull());
}

TEST_F(CorridorTree, EntriesAreAddedRenamedAndRemovedByTrimmedName) {
    const ZcDbObjectId first = addAssembly(L"  Дорога ");
    EXPECT_EQ(keys(), (std::vector<std::wstring>{L"Дорога"}));
    const ZcDbObjectId second = addAssembly(L"Тротуар");
    EXPECT_EQ(keys(), (std::vector<std::wstring>{L"Дорога", L"Тротуар"}));
    ZcArray<ZcDbObjectId> ids;
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectAssembly, ids, db()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[1], second);
    // Lookup ignores letter case but does not trim: the leading space in the next line's name is
    // enough to miss the entry.
    EXPECT_EQ(manager->getAssembly(L"тротуар", db()), second);
    EXPECT_TRUE(manager->getAssembly(L" Тротуар", db()).isNull());

    struct Rename {
        const wchar_t* from;
        const wchar_t* to;
        bool answer;
        std::vector<std::wstring> after;
    };
    // The rows run in order on one tree, so each "after" is the state the next row starts from. A
    // change of case alone succeeds but keeps the old spelling. In the last row "Шоссе" takes the
    // first place of the entry it renames, although by letter order it would follow "Тротуар".
    const Rename renames[] = {
        {L"Дорога", L"ДОРОГА", true, {L"Дорога", L"Тротуар"}},    // only the case differs
        {L"Нет", L"Новое", false, {L"Дорога", L"Тротуар"}},       // no such entry
        {L"Дорога", L"тротуар", false, {L"Дорога", L"Тротуар"}},  // the new name is taken
        {L"Дорога", L"Шоссе", true, {L"Шоссе", L"Тротуар"}},
    };
    for (const Rename& r : renames) {
        EXPECT_EQ(manager->renameObject(TqCr::kObjectAssembly, r.from, r.to, db()), r.answer)
            << r.to;
        EXPECT_EQ(keys(), r.after) << r.to;
    }
    {
        // A node held open for write elsewhere renames nothing: false.
        ZcDbObjectPointer<TqDbTreeNode> held(manager->root(TqCr::kObjectAssembly, db()),
                                             ZcDb::kForWrite);
        EXPECT_FALSE(manager->renameObject(TqCr::kObjectAssembly, L"Шоссе", L"Путь", db()));
        EXPECT_FALSE(manager->addObject(TqCr::kObjectAssembly, L"Путь", first, db()));
    }
    // These kinds have no node in the tree, so there is nothing to rename in or add to.
    EXPECT_FALSE(manager->renameObject(TqCr::kObjectSubassembly, L"a", L"b", db()));
    EXPECT_FALSE(manager->addObject(TqCr::kObjectRedSection, L"a", first, db()));

    // Removal goes by id, so it finds the entry even though it was renamed since it was added.
    EXPECT_TRUE(manager->removeObject(TqCr::kObjectAssembly, first, db()));
    EXPECT_EQ(keys(), (std::vector<std::wstring>{L"Тротуар"}));
    EXPECT_FALSE(manager->removeObject(TqCr::kObjectSubassembly, second, db()));
}

TEST_F(CorridorTree, AKeyEqualButForCaseTakesTheNewIdentifierOfItsEntry) {
    const ZcDbObjectId first = addAssembly(L"Тротуар");
    // Left without a name, so it files no entry of its own and the call below is what brings it
    // into the tree.
    const ZcDbObjectId second = tqtest::addToModelSpace(db(), new TqDbAssembly());
    // The name is trimmed to "ТРОТУАР" and matches the existing key but for case. That entry keeps
    // its spelling and takes the new id; no second entry appears.
    EXPECT_TRUE(manager->addObject(TqCr::kObjectAssembly, L" ТРОТУАР ", second, db()));
    EXPECT_EQ(keys(), (std::vector<std::wstring>{L"Тротуар"}));
    ZcDbObjectPointer<TqDbTreeNode> node(manager->root(TqCr::kObjectAssembly, db()),
                                         ZcDb::kForRead);
    EXPECT_EQ(node->at(L"Тротуар"), second);
    // Without this, the check above would prove nothing if both ids were the same.
    EXPECT_NE(second, first);
}

TEST_F(CorridorTree, TheSettingsAnswersComeFromTheWorkingDrawingWhateverDrawingIsNamed) {
    // This drawing has no corridor settings; the new working one has them.
    ZcDbDatabase* bare = db();
    ASSERT_EQ(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr);
    // From here db() means the new drawing, while bare still points at the first one.
    doc = openNewDrawing();
    ASSERT_NE(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr) << "prepared by the module";
    tqcrOpenCorridorSettings(ZcDb::kForRead)->close();
    const int lines = manager->objectMaxTooltipStrings(TqCr::kObjectSubassembly, db());
    // The drawing passed in has no settings of its own, so an equal answer can only come from the
    // working drawing.
    EXPECT_EQ(manager->objectMaxTooltipStrings(TqCr::kObjectSubassembly, bare), lines);
    EXPECT_EQ(manager->objectShowTooltip(TqCr::kObjectSubassembly, bare),
              manager->objectShowTooltip(TqCr::kObjectSubassembly, db()));
    // Without settings the answer would be false, so true shows that settings were really read.
    EXPECT_TRUE(manager->objectShowTooltip(TqCr::kObjectSubassembly, bare));
    EXPECT_EQ(manager->objectLayer(TqCr::kObjectSubassembly, bare),
              manager->objectLayer(TqCr::kObjectSubassembly, db()));
    // An empty layer name is what a drawing without settings gives; two empty names would also
    // have passed the comparison above.
    EXPECT_FALSE(manager->objectLayer(TqCr::kObjectSubassembly, bare).IsEmpty());
}

TEST_F(CorridorTree, NamesAreMadeUniqueWithTheFirstFreeNumber) {
    for (const wchar_t* name : {L"N", L"N (1)", L"N (2)"}) addAssembly(name);
    struct Row {
        const wchar_t* given;
        int makeUnique;
        bool answer;
        const wchar_t* after;
    };
    // The answer tells whether the name is still taken when the call returns. With makeUnique a
    // taken name gets the first free number and the answer is false: "N (1)" and "N (2)" exist, so
    // "N" becomes "N (3)". Without makeUnique the name is compared trimmed but handed back
    // untouched.
    const Row rows[] = {
        {L"N", 1, false, L"N (3)"},
        {L"N", 0, true, L"N"},
        // Taken whatever the letter case: the tree keys ignore it.
        {L"n", 1, false, L"n (3)"},
        {L" N (1) ", 0, true, L" N (1) "},
        {L" Free ", 1, false, L"Free"},
        {L" Free ", 0, false, L" Free "},
    };
    for (const Row& row : rows) {
        // A fresh copy for each row, because the call edits the name in place.
        CString name = row.given;
        EXPECT_EQ(manager->isObjectExist(TqCr::kObjectAssembly, name, row.makeUnique), row.answer)
            << row.given;
        EXPECT_EQ(name, CString(row.after)) << row.given;
    }
    // An empty list: free, trimmed with makeUnique.
    CString lone = L" Sub ";
    EXPECT_FALSE(manager->isObjectExist(TqCr::kObjectSubassembly, lone, 1));
    EXPECT_EQ(lone, CString(L"Sub"));
    // A second "n" names itself apart instead of taking N's entry.
    const ZcDbObjectId lower = addAssembly(L"n");
    EXPECT_EQ(manager->getAssembly(L"n (3)", db()), lower);
    // The four are "N", "N (1)", "N (2)" and "n (3)".
    EXPECT_EQ(keys().size(), 4u);
}

TEST_F(CorridorTree, ListsByKindAndTheSettingsAnswers) {
    const ZcDbObjectId assemblyId = addAssembly(L"A");
    ZcDbObjectId subIds[2];
    for (ZcDbObjectId& id : subIds) id = tqtest::addToModelSpace(db(), new TqDbSubassembly());
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        // The subassemblies are drawing objects of their own; the group holds their ids, and the
        // manager lists them by going through the assembly's offsets and groups.
        for (const ZcDbObjectId& id : subIds) group->addSubassemblyId(id);
        assembly->offsetAt(0)->addGroup(group);
    }
    ZcArray<ZcDbObjectId> ids;
    // An id of the wrong kind put in beforehand. The count of 2 below shows that it was dropped
    // and not added to.
    ids.append(assemblyId);
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectSubassembly, ids, db()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[1], subIds[1]);
    // Kind 3 means nothing: the list stays.
    EXPECT_TRUE(manager->getObjectArray(static_cast<TqCr::ObjectType>(3), ids, db()));
    EXPECT_EQ(ids.length(), 2);
    // No sample lines: no design or volume sections.
    EXPECT_FALSE(manager->getObjectArray(TqCr::kObjectRedSection, ids, db()));
    // The array is emptied even though the answer is false, so a caller never sees the previous
    // list.
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(manager->getObjectArray(TqCr::kObjectVolumeMaterialSection, ids, db()));
    // No result to check here; the call just has to get through without settings.
    manager->updateObjects(TqCr::kObjectSubassembly, db());

    // Without corridor settings.
    for (TqCr::ObjectType type :
         {TqCr::kObjectSubassembly, TqCr::kObjectAssembly, TqCr::kObjectRedSection}) {
        // Without settings, tooltips are off and the line limit falls back to 2 for each of these
        // kinds.
        EXPECT_FALSE(manager->objectShowTooltip(type, db())) << type;
        EXPECT_EQ(manager->objectMaxTooltipStrings(type, db()), 2) << type;
    }
    zcedCommandLine().clearTranscript();
    // A missing layer is reported, with the place in the module that asked for it, and the name
    // comes back empty.
    EXPECT_EQ(manager->objectLayer(TqCr::kObjectAssembly, db()), CString());
    EXPECT_NE(zcedCommandLine().transcript().find(L"tqcorridorobjects/tqcrobjectmanager@534"),
              std::wstring::npos);
    // No alignment carries old surface descriptions.
    EXPECT_TRUE(manager->getSurfaceDescription(L"Верх").isNull());
    EXPECT_FALSE(manager->removeSurfaceDescription(L"Верх"));
    manager->getSurfaceDescriptionArray(ids);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(CorridorTree, OldSurfaceDescriptionsAreFoundInNestedTrees) {
    // A tree: "Верх" at the top, a node holding "Низ".
    auto* top = new TqDbTreeNode(L"Описания", 0);
    // Objects go into the drawing first because the tree entries refer to them by id.
    const ZcDbObjectId topId = tqtest::addObject(db(), top);
    const ZcDbObjectId upper = tqtest::addObject(db(), new ZcDbDictionary());
    const ZcDbObjectId lower = tqtest::addObject(db(), new ZcDbDictionary());
    const ZcDbObjectId innerId = tqtest::addObject(db(), new TqDbTreeNode(L"Внутри", 0));
    {
        // The block closes the inner node before the search, which has to open it to look inside.
        ZcDbObjectPointer<TqDbTreeNode> inner(innerId, ZcDb::kForWrite);
        inner->setAtReference(L"Низ", lower);
    }
    // Stays open to the end of the test, because this form of the search takes the node itself and
    // not its id.
    ZcDbObjectPointer<TqDbTreeNode> open(topId, ZcDb::kForWrite);
    open->setAtReference(L"Верх", upper);
    open->setAtReference(L"Узел", innerId);
    EXPECT_EQ(manager->getSurfaceDescription(open.object(), L"верх"), upper);
    // "Низ" is not in the top node, so finding it proves that the search goes down into nested
    // nodes.
    EXPECT_EQ(manager->getSurfaceDescription(open.object(), L"Низ"), lower);
    // A node under the name is no description.
    EXPECT_TRUE(manager->getSurfaceDescription(open.object(), L"Узел").isNull());
}

// ---- What the object manager finds through the alignments module: the
// design and volume sections of the sample lines, and the surface
// descriptions older drawings hang on alignments.

// The tree drawing with an alignment along X filed in a project, so that
// the alignments module lists it and its sample lines.
struct CorridorTreeWithAlignment : CorridorTree {
    ZcDbObjectId alignmentId, sectionsId;
    // The tree has to exist first. Filing the alignment in a project comes last, because it needs
    // the alignment's id.
    void SetUp() override {
        CorridorTree::SetUp();
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        tqcrtest::fileAlignmentInProject(db(), alignmentId);
    }
    void TearDown() override {
        // The project data is set without naming a drawing, so it would outlast this one and reach
        // later tests. It is reset before the base tears down.
        tqutSetProjectData(0, GUID{});
        CorridorTree::TearDown();
    }
    // Links both ways: the line knows its sections object, and that object lists the line. The
    // line has to be in the drawing before lineAppend, which takes its id. Lines are listed in the
    // order of these calls, which the tests keep the same as the order of stations.
    ZcDbObjectId addLine(double station) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        return id;
    }
};

// Turns the array into a vector so that one comparison covers length, content and order.
std::vector<ZcDbObjectId> omList(const ZcArray<ZcDbObjectId>& ids) {
    return std::vector<ZcDbObjectId>(ids.begin(), ids.end());
}

TEST_F(CorridorTreeWithAlignment, DesignAndVolumeSectionsAreListedInSampleLineOrder) {
    const ZcDbObjectId lines[] = {addLine(10), addLine(20), addLine(30)};
    // Design sections on the first and the last line; volume sections two
    // on the first, one on the last.
    const ZcDbObjectId first = tqtest::addToModelSpace(db(), new TqDbRedSection());
    const ZcDbObjectId last = tqtest::addToModelSpace(db(), new TqDbRedSection());
    // The middle line gets no design section. It must be left out of the list, not show up there
    // as a null id.
    ZcDbObjectPointer<TqDbSampleLine>(lines[0], ZcDb::kForWrite)->setRedSectionId(first);
    ZcDbObjectPointer<TqDbSampleLine>(lines[2], ZcDb::kForWrite)->setRedSectionId(last);
    // Plain dictionaries serve as volume sections: the listing passes on the ids the sample lines
    // hold, so the class does not matter here.
    const ZcDbObjectId volumes[] = {tqtest::addObject(db(), new ZcDbDictionary()),
                                    tqtest::addObject(db(), new ZcDbDictionary()),
                                    tqtest::addObject(db(), new ZcDbDictionary())};
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lines[0], ZcDb::kForWrite);
        line->volumeSectionAppend(volumes[0]);
        line->volumeSectionAppend(volumes[1]);
    }
    ZcDbObjectPointer<TqDbSampleLine>(lines[2], ZcDb::kForWrite)->volumeSectionAppend(volumes[2]);

    // Each list replaces what the array held.
    ZcArray<ZcDbObjectId> ids;
    ids.append(alignmentId);
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectRedSection, ids, db()));
    EXPECT_EQ(omList(ids), (std::vector<ZcDbObjectId>{first, last}));
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectVolumeMaterialSection, ids, db()));
    // Line by line, and within a line in the order of appending: two from the first line, then one
    // from the last.
    EXPECT_EQ(omList(ids), (std::vector<ZcDbObjectId>{volumes[0], volumes[1], volumes[2]}));
    // A sample line that does not open is passed over.
    { ZcDbObjectPointer<TqDbSampleLine>(lines[0], ZcDb::kForWrite)->erase(true); }
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectRedSection, ids, db()));
    // The first design section itself still exists; it drops out because the line that led to it
    // no longer opens.
    EXPECT_EQ(omList(ids), (std::vector<ZcDbObjectId>{last}));
    EXPECT_TRUE(manager->getObjectArray(TqCr::kObjectVolumeMaterialSection, ids, db()));
    EXPECT_EQ(omList(ids), (std::vector<ZcDbObjectId>{volumes[2]}));
}

TEST_F(CorridorTreeWithAlignment, OldSurfaceDescriptionsAreFoundListedAndErasedOverAlignments) {
    // The alignment's tree: "Верх", a node holding "Низ", and an entry
    // whose object is gone.
    ZcDbObjectId treeId;
    {
        // The alignment is open for write because creating the tree root stores the tree's id in
        // it. The block closes it before the manager goes over the alignments.
        ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForWrite);
        axis->createCorridorSurfaceDescTreeRoot(db());
        treeId = axis->idCorridorSurfaceDescTree();
    }
    ASSERT_FALSE(treeId.isNull());
    const ZcDbObjectId upper = tqtest::addObject(db(), new ZcDbDictionary());
    const ZcDbObjectId lower = tqtest::addObject(db(), new ZcDbDictionary());
    const ZcDbObjectId gone = tqtest::addObject(db(), new ZcDbDictionary());
    const ZcDbObjectId innerId = tqtest::addObject(db(), new TqDbTreeNode(L"Внутри", 0));
    ZcDbObjectPointer<TqDbTreeNode>(innerId, ZcDb::kForWrite)->setAtReference(L"Низ", lower);
    {
        ZcDbObjectPointer<TqDbTreeNode> tree(treeId, ZcDb::kForWrite);
        tree->setAtReference(L"Верх", upper);
        tree->setAtReference(L"Узел", innerId);
        // The entry is made while its object still exists; erasing the object afterwards leaves an
        // entry that leads to an erased one.
        tree->setAtReference(L"Пропавшая", gone);
    }
    { ZcDbObjectPointer<ZcDbDictionary>(gone, ZcDb::kForWrite)->erase(true); }

    EXPECT_EQ(manager->getSurfaceDescription(L"верх"), upper);
    EXPECT_EQ(manager->getSurfaceDescription(L"Низ"), lower);
    EXPECT_TRUE(manager->getSurfaceDescription(L"Узел").isNull()) << "a node is no description";
    EXPECT_TRUE(manager->getSurfaceDescription(L"Нет").isNull());
    // Every leaf in tree order, the one that does not open too.
    ZcArray<ZcDbObjectId> ids;
    ids.append(alignmentId);
    manager->getSurfaceDescriptionArray(ids);
    // The nested leaf appears where its node stands, between "Верх" and "Пропавшая", and the
    // node's own id is left out. The alignment id put in beforehand is gone.
    EXPECT_EQ(omList(ids), (std::vector<ZcDbObjectId>{upper, lower, gone}));

    EXPECT_TRUE(manager->removeSurfaceDescription(L"Низ"));
    // Removing a description erases its object, so it has to be opened with the flag that admits
    // erased ones.
    ZcDbObjectPointer<ZcDbDictionary> erased(lower, ZcDb::kForRead, true);
    ASSERT_EQ(erased.openStatus(), Zcad::eOk);
    EXPECT_TRUE(erased->isErased());
    EXPECT_FALSE(manager->removeSurfaceDescription(L"Нет"));
    EXPECT_FALSE(manager->removeSurfaceDescription(L"Пропавшая")) << "found, but not erased";
}

TEST_F(CorridorTree, SubassemblyNamesAreCheckedWithinTheirAssemblyOnly) {
    const ZcDbObjectId assemblyId = addAssembly(L"A");
    const ZcDbObjectId otherId = addAssembly(L"B");
    // Hangs a named subassembly on the assembly's first offset. The group is made on the first
    // call for an assembly and reused later, so "S" and "S (1)" share one group.
    auto hang = [&](const ZcDbObjectId& assembly, const wchar_t* name) {
        auto* sub = new TqDbSubassembly();
        sub->setName(name);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        ZcDbObjectPointer<TqDbAssembly> open(assembly, ZcDb::kForWrite);
        if (open->offsetAt(0)->numGroups() == 0)
            open->offsetAt(0)->addGroup(new TqRsAssemblyGroup());
        open->offsetAt(0)->groupAt(0)->addSubassemblyId(id);
    };
    hang(assemblyId, L"S");
    hang(assemblyId, L"S (1)");
    hang(otherId, L"T");
    struct Row {
        const wchar_t* given;
        int makeUnique;
        bool answer;
        const wchar_t* after;
    };
    // The assembly asked about holds "S" and "S (1)", so "S" moves on to "S (2)". For " S " the
    // trimmed name is found taken, but the number is put after the untrimmed text, which gives " S
    // (1)" with two spaces inside. "T" is free because it hangs on the other assembly.
    const Row rows[] = {
        {L"S", 1, false, L"S (2)"},
        {L"S", 0, true, L"S"},
        // The counter follows the name as given; " S  (1)" is unlike the
        // trimmed "S (1)".
        {L" S ", 1, false, L" S  (1)"},
        {L"T", 0, false, L"T"},  // another assembly's
        {L" T ", 1, false, L"T"},
    };
    for (const Row& row : rows) {
        CString name = row.given;
        EXPECT_EQ(manager->isSubassemblyExist(assemblyId, name, row.makeUnique), row.answer)
            << row.given;
        EXPECT_EQ(name, CString(row.after)) << row.given;
    }
    // An assembly that does not open: taken, the name as it was.
    CString name = L"Z";
    // True even with makeUnique set, so this answer does not promise that the name was made free.
    EXPECT_TRUE(manager->isSubassemblyExist(ZcDbObjectId::kNull, name, 1));
    EXPECT_EQ(name, CString(L"Z"));
}

// The ids of every object the drawing reports modified.
struct OmHeard : ZcDbDatabaseReactor {
    // Repeats are kept, so an object modified twice shows up twice in the list.
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        ids.push_back(object->objectId());
    }
    std::vector<ZcDbObjectId> ids;
};

TEST_F(CorridorTree, UpdatingAKindRedrawsEachOfItsObjectsOnce) {
    const ZcDbObjectId assemblyId = addAssembly(L"A");
    const ZcDbObjectId subIds[] = {tqtest::addToModelSpace(db(), new TqDbSubassembly()),
                                   tqtest::addToModelSpace(db(), new TqDbSubassembly())};
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        for (const ZcDbObjectId& id : subIds) group->addSubassemblyId(id);
        assembly->offsetAt(0)->addGroup(group);
    }
    struct Case {
        TqCr::ObjectType type;
        std::vector<ZcDbObjectId> redrawn;
    };
    // Asking for subassemblies must not touch the assembly that holds them, nor the other way
    // round. Kind 3 means nothing to the manager and must modify nothing.
    const Case cases[] = {
        {TqCr::kObjectSubassembly, {subIds[0], subIds[1]}},
        {TqCr::kObjectAssembly, {assemblyId}},
        {static_cast<TqCr::ObjectType>(3), {}},
    };
    for (const Case& c : cases) {
        // A fresh listener per case, added after the drawing is set up so that the setup's own
        // changes are not heard. It lives on the stack and has to be taken off the drawing before
        // the round ends, or the drawing would go on calling a dead object.
        OmHeard heard;
        db()->addReactor(&heard);
        manager->updateObjects(c.type, db());
        db()->removeReactor(&heard);
        // Exact equality checks the order as well as the absence of repeated or extra objects.
        EXPECT_EQ(heard.ids, c.redrawn) << c.type;
    }
}

}  // namespace

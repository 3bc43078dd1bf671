/*
 * Tests of the register that files volume objects by name in a drawing. Every call goes through
 * the application's object manager, which keeps the entries in a tree node under the drawing's
 * volume dictionary. The helpers read that node directly, so the manager's answers are checked
 * against what is really stored. The tests cover entering, listing, renaming and removing, the
 * search for a free name, and the refusals when the node is not there.
 */
#include "tqvolumeobjects/tqvlobjectmanager.h"

#include <string>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "vltesting.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct VolumeObjects : tqvltest::LoadedVolumes {
    // The base set-up has to come first, as it loads the module. The drawing opened after it
    // already has its dictionary and node, so the tests need not call createDatabase themselves.
    void SetUp() override {
        tqvltest::LoadedVolumes::SetUp();
        drawing = openNewDrawing()->database();
    }
    TqVlObjectManager* manager() const { return app()->objectManager(); }
    // A computation of the name added to the drawing and registered.
    ZcDbObjectId addComputation(const wchar_t* name) {
        // The name goes both on the object and into the register as its key, so a search by either
        // one meets the same computation.
        auto* computation = new TqDbVolumeComputeMaterials();
        computation->setName(name);
        const ZcDbObjectId id = tqtest::addObject(drawing, computation);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(manager()->addObject(TqVl::kComputeMaterials, name, id, drawing));
        return id;
    }
    // The manager's answer is dropped here. A failed call leaves the array empty, so the length
    // checks in the tests still catch it.
    ZcArray<ZcDbObjectId> computations() {
        ZcArray<ZcDbObjectId> ids;
        manager()->getObjectArray(TqVl::kComputeMaterials, ids, drawing);
        return ids;
    }
    // Reads the node without the manager's lookup. A node that does not open gives a null id, so a
    // comparison with a real object fails cleanly instead of going through a bad pointer.
    ZcDbObjectId registered(const wchar_t* key) {
        ZcDbObjectPointer<TqDbTreeNode> node(manager()->root(TqVl::kComputeMaterials, drawing),
                                             ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->at(CString(key)) : ZcDbObjectId();
    }
    ZcDbDatabase* drawing = nullptr;
};

TEST_F(VolumeObjects, TheDictionaryVolumeHoldsTheRegistrationNode) {
    const ZcDbObjectId volume = manager()->root(drawing);
    ASSERT_FALSE(volume.isNull());
    ZcDbObjectId node;
    {
        // The dictionary is held open for this block only and is closed again before the manager
        // is asked for its roots.
        ZcDbObjectPointer<ZcDbDictionary> dictionary(volume, ZcDb::kForRead);
        ASSERT_EQ(dictionary.openStatus(), Zcad::eOk);
        ASSERT_EQ(dictionary->getAt(L"Volume", node), Zcad::eOk);
    }
    EXPECT_EQ(manager()->root(TqVl::kComputeMaterials, drawing), node);
    // Material sections have no node of their own: their root is null even in a prepared drawing.
    EXPECT_TRUE(manager()->root(TqVl::kMaterialSection, drawing).isNull());
    ZcDbObjectPointer<TqDbTreeNode> open(node, ZcDb::kForRead);
    EXPECT_EQ(open.openStatus(), Zcad::eOk);
    // The style layer's own entries stay beside it.
    EXPECT_TRUE(rootHas(drawing, L"DRAWING_VERSION"));
    EXPECT_TRUE(rootHas(drawing, L"Styles"));
    // Preparing a drawing twice must succeed and keep the same ids, otherwise objects already
    // registered would be cut off from the manager.
    EXPECT_TRUE(manager()->createDatabase(drawing));
    EXPECT_EQ(manager()->root(drawing), volume);
    EXPECT_EQ(manager()->root(TqVl::kComputeMaterials, drawing), node);
    // A null drawing counts as success when preparing, yet it has no root. The true answer alone
    // does not prove that a dictionary exists.
    EXPECT_TRUE(manager()->createDatabase(nullptr));
    EXPECT_TRUE(manager()->root(nullptr).isNull());
}

TEST_F(VolumeObjects, ObjectsAreFiledTrimmedRemovedAndRenamed) {
    // Neither computation has a name set on it, so the key comes from the argument alone. Blanks
    // at both ends are cut: "  Выемка " is filed as "Выемка".
    const ZcDbObjectId first = tqtest::addObject(drawing, new TqDbVolumeComputeMaterials());
    const ZcDbObjectId second = tqtest::addObject(drawing, new TqDbVolumeComputeMaterials());
    EXPECT_TRUE(manager()->addObject(TqVl::kComputeMaterials, L"  Выемка ", first, drawing));
    EXPECT_TRUE(manager()->addObject(TqVl::kComputeMaterials, L"Насыпь", second, drawing));
    // The object is valid and already registered. It is the section type that is refused, whatever
    // the id and name.
    EXPECT_FALSE(manager()->addObject(TqVl::kMaterialSection, L"Сечение", first, drawing));
    EXPECT_EQ(registered(L"Выемка"), first);
    ZcArray<ZcDbObjectId> ids = computations();
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[1], second);

    // The rows run in order on one register. The last one really moves the key, so it must stay
    // last: the rows before it expect to find "Выемка".
    const struct {
        const wchar_t* from;
        const wchar_t* to;
        bool answer;
        const wchar_t* keyAfter;  // the key that holds `first` afterwards
    } renames[] = {
        {L"Выемка", L"ВЫЕМКА", true, L"Выемка"},   // letter case only: nothing changes
        {L"Выемка", L"Насыпь", false, L"Выемка"},  // the new key is taken
        {L"Нет", L"Другое", false, L"Выемка"},     // no old key
        {L"Выемка", L"Срезка", true, L"Срезка"},
    };
    for (const auto& row : renames) {
        EXPECT_EQ(manager()->renameObject(TqVl::kComputeMaterials, row.from, row.to, drawing),
                  row.answer)
            << row.to;
        // Checked after refusals too: a rename that fails must leave the object under its old key.
        EXPECT_EQ(registered(row.keyAfter), first) << row.to;
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(manager()->root(TqVl::kComputeMaterials, drawing),
                                             ZcDb::kForRead);
        ZcArray<CString> keys;
        // The renamed entry keeps its place. "Срезка" comes first although it would sort after
        // "Насыпь".
        node->getKeyArray(keys, false);
        ASSERT_EQ(keys.length(), 2);
        // The case-only rename kept the stored letters.
        EXPECT_EQ(keys[0], CString(L"Срезка"));
    }
    // Two names that differ by more than case need the node and fail without it. Names equal but
    // for case count as done already, so the next call is true even for a type with no node.
    EXPECT_FALSE(manager()->renameObject(TqVl::kMaterialSection, L"a", L"b", drawing));
    EXPECT_TRUE(manager()->renameObject(TqVl::kMaterialSection, L"a", L"A", drawing));

    // Removal goes by object id, so the caller need not know that the key has become "Срезка".
    EXPECT_TRUE(manager()->removeObject(TqVl::kComputeMaterials, first, drawing));
    ids = computations();
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], second);
    // The second computation is still registered, so only the wrong type can cause this refusal.
    EXPECT_FALSE(manager()->removeObject(TqVl::kMaterialSection, second, drawing));
}

TEST_F(VolumeObjects, ADrawingWithoutTheRegistrationNodeAnswersNothing) {
    // The fixture's first drawing was never prepared by this module.
    ZcDbDatabase* bare = db();
    ASSERT_TRUE(manager()->root(bare).isNull());
    // The object lives in the bare drawing itself. The refusals that follow therefore come from
    // the missing node and not from a foreign id.
    const ZcDbObjectId id = tqtest::addObject(bare, new TqDbVolumeComputeMaterials());
    EXPECT_FALSE(manager()->addObject(TqVl::kComputeMaterials, L"a", id, bare));
    EXPECT_FALSE(manager()->removeObject(TqVl::kComputeMaterials, id, bare));
    EXPECT_FALSE(manager()->renameObject(TqVl::kComputeMaterials, L"a", L"b", bare));
    EXPECT_TRUE(manager()->renameObject(TqVl::kComputeMaterials, L"a", L"A", bare));
    ZcArray<ZcDbObjectId> ids;
    // The array is filled beforehand so that finding it empty proves the failed call cleared it.
    // It has to be filled again before the next call for the same reason.
    ids.append(id);
    EXPECT_FALSE(manager()->getObjectArray(TqVl::kComputeMaterials, ids, bare));
    EXPECT_TRUE(ids.isEmpty());
    ids.append(id);
    EXPECT_FALSE(manager()->getObjectArray(TqVl::kMaterialSection, ids, bare));
    EXPECT_TRUE(ids.isEmpty());
    // Entering a computation needs the dictionary: the object stays the
    // caller's.
    auto* computation = new TqDbVolumeComputeMaterials();
    EXPECT_TRUE(manager()->tqdbAppendComputeMaterial(computation, ZcDbObjectId(), bare).isNull());
    // A null object id shows that the computation never entered the database, so the test still
    // owns it and must delete it.
    EXPECT_TRUE(computation->objectId().isNull());
    delete computation;
    EXPECT_TRUE(manager()->tqdbAppendComputeMaterial(nullptr, ZcDbObjectId(), drawing).isNull());
}

TEST_F(VolumeObjects, NamesAreMadeFreeAmongTheComputations) {
    addComputation(L"Cut");
    addComputation(L"Cut (1)");
    // The answer tells whether the name is still taken after the call. With rename on, "Cut" meets
    // "Cut" and "Cut (1)", becomes "Cut (2)" and is answered false. With rename off the text is
    // left as given, blanks included, though the comparison ignores them: "  Cut (1) " is taken.
    const struct {
        const wchar_t* name;
        bool rename;
        bool taken;
        const wchar_t* after;
    } rows[] = {
        {L"Cut", false, true, L"Cut"},
        {L"Cut", true, false, L"Cut (2)"},
        // The registration node's keys ignore letter case: so does the check.
        {L"cut", true, false, L"cut (2)"},
        {L"  Cut (1) ", false, true, L"  Cut (1) "},
        {L"  Fill ", true, false, L"Fill"},
        {L"  Fill ", false, false, L"  Fill "},
    };
    for (const auto& row : rows) {
        // A fresh copy for each row, because the call may rewrite the name it is given.
        CString name = row.name;
        EXPECT_EQ(manager()->isObjectExist(TqVl::kComputeMaterials, name, row.rename), row.taken)
            << row.name;
        EXPECT_EQ(name, CString(row.after)) << row.name;
    }
    // Material sections: none listed, every name free.
    CString section = L"Cut";
    EXPECT_FALSE(manager()->isObjectExist(TqVl::kMaterialSection, section, true));
    EXPECT_EQ(section, CString(L"Cut"));
}

TEST_F(VolumeObjects, NoFreeNumberLeavesTheNameAndSaysTaken) {
    addComputation(L"N");
    // Together with the plain "N" this makes 999 computations, numbered up to "N (998)". The
    // search then gives up, so 998 is the highest number it tries.
    for (int i = 1; i < 999; ++i) {
        CString name;
        name.Format(L"N (%d)", i);
        addComputation(name);
    }
    CString name = L"N";
    // True with rename on means no free name was found and the text is unchanged. A caller must
    // look at the answer before using the name.
    EXPECT_TRUE(manager()->isObjectExist(TqVl::kComputeMaterials, name, true));
    EXPECT_EQ(name, CString(L"N"));
    // With one number free it is found.
    ASSERT_TRUE(manager()->removeObject(TqVl::kComputeMaterials, registered(L"N (998)"), drawing));
    EXPECT_FALSE(manager()->isObjectExist(TqVl::kComputeMaterials, name, true));
    EXPECT_EQ(name, CString(L"N (998)"));
}

TEST_F(VolumeObjects, AComputationWithoutGroupIsEnteredNamedAndRegistered) {
    auto* axis = new TqDbAlignment();
    const ZcDbObjectId alignment = tqtest::addToModelSpace(drawing, axis);
    // Takes the name first, so the computation entered next under the same name has to become
    // "Объём (1)".
    const ZcDbObjectId taken = addComputation(L"Объём");
    auto* computation = new TqDbVolumeComputeMaterials();
    computation->setName(L"Объём");
    computation->setAlignmentId(alignment);
    const ZcDbObjectId id =
        manager()->tqdbAppendComputeMaterial(computation, ZcDbObjectId(), drawing);
    ASSERT_FALSE(id.isNull());
    EXPECT_NE(id, taken);
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(id, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // The free name is written to the object itself and not only used as the key; the register
        // is checked against it below.
        EXPECT_EQ(open->name(), CString(L"Объём (1)"));
        EXPECT_EQ(open->alignmentId(), alignment);
        ZcDbObjectIdArray sections;
        open->getVolumeSections(sections);
        EXPECT_TRUE(sections.isEmpty());
    }
    {
        ZcDbObjectPointer<TqDbAlignment> open(alignment, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // Entering also sets the link back from the alignment to the computation.
        EXPECT_EQ(open->materialDataId(), id);
    }
    EXPECT_EQ(registered(L"Объём (1)"), id);
    EXPECT_EQ(registered(L"Объём"), taken);
    const ZcArray<ZcDbObjectId> ids = computations();
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[1], id);
    // An alignment that is not there is skipped.
    auto* lone = new TqDbVolumeComputeMaterials();
    // No alignment id is set on this one. It is entered all the same, and its key loses the blanks
    // around the name.
    lone->setName(L"  Отдельный ");
    const ZcDbObjectId loneId = manager()->tqdbAppendComputeMaterial(lone, ZcDbObjectId(), drawing);
    ASSERT_FALSE(loneId.isNull());
    EXPECT_EQ(registered(L"Отдельный"), loneId);
}

}  // namespace

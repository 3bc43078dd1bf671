// The volumes module's preparation of a drawing as it loads.
#include <string>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqvolumeobjects/tqvlobjectmanager.h"
#include "tqvolumeobjects/tqvlobjectsapp.h"
#include "tqvolumeobjects/tqvlstylemanager.h"
#include "vltesting.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The children of the corridors' style root under the key "Material_Set",
// letter case ignored as the node's keys are.
int materialSetNodes(ZcDbDatabase* db) {
    // Starts from the corridors' style manager and not from this module's, so the count does not
    // depend on the code under test.
    ZcDbObjectPointer<TqDbTreeNode> root(tqcrStyleManager()->root(db), ZcDb::kForRead);
    // -1 keeps a root that does not open apart from a root without such children. A test that
    // expects 0 then fails instead of passing by accident.
    if (root.openStatus() != Zcad::eOk) return -1;
    int found = 0;
    for (int i = 0; i < root->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        // Counts on after the first match, so a second load that made a duplicate node would show
        // as 2.
        if (root->at(i, key, id) && key.CompareNoCase(L"Material_Set") == 0) ++found;
    }
    return found;
}

// One drawing version and whether the load must prepare such a drawing.
struct LoadCase {
    int version;  // -1: no version record
    bool prepared;
};

struct VolumesLoad : tqvltest::LoadedVolumes, ::testing::WithParamInterface<LoadCase> {};

TEST_P(VolumesLoad, OnlyAUsableDrawingGetsTheNodeAndTheDictionary) {
    const LoadCase& row = GetParam();
    // The drawing as the corridors module left it: its style root is there,
    // nothing of this module.
    ASSERT_EQ(materialSetNodes(db()), 0);
    ASSERT_FALSE(rootHas(db(), L"Volume"));
    tqtest::setDrawingVersion(db(), row.version);
    // The load answers OK for an unusable drawing too. Only the contents of the drawing tell
    // whether it was prepared.
    EXPECT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(materialSetNodes(db()), row.prepared ? 1 : 0);
    EXPECT_EQ(rootHas(db(), L"Volume"), row.prepared);
    EXPECT_EQ(app()->objectManager()->root(TqVl::kComputeMaterials, db()).isNull(), !row.prepared);
    // The unload is sent in every case and must also succeed where the load prepared nothing.
    EXPECT_EQ(app()->OnkUnloadDwgMsg(), ZcRx::kRetOK);
}

// The values stand on both sides of each limit: 2 and 43 are prepared, 1 and 44 are not. A drawing
// without a version record is treated like the unusable ones.
INSTANTIATE_TEST_SUITE_P(DataVersions, VolumesLoad,
                         ::testing::Values(LoadCase{43, true}, LoadCase{2, true},
                                           LoadCase{1, false}, LoadCase{-1, false},
                                           LoadCase{44, false}));

struct VolumesLoadAgain : tqvltest::LoadedVolumes {};

TEST_F(VolumesLoadAgain, ASecondLoadAddsNothing) {
    ZcApDocument* prepared = openNewDrawing();
    ZcDbDatabase* drawing = prepared->database();
    TqVlStyleManager* styles = app()->styleManager();
    TqVlObjectManager* objects = app()->objectManager();
    // The three ids are taken before the second load. Finding the same ids afterwards shows that
    // nothing was replaced, which a mere count of children would miss.
    const ZcDbObjectId node = styles->styleRoot(TqVl::kStyleMaterialSet, drawing);
    const ZcDbObjectId volume = objects->root(drawing);
    const ZcDbObjectId registration = objects->root(TqVl::kComputeMaterials, drawing);
    ASSERT_FALSE(node.isNull());
    ASSERT_FALSE(volume.isNull());
    ASSERT_FALSE(registration.isNull());
    // Declared outside the block because the root must be closed before the load is sent again,
    // while the count is needed after it.
    int rootChildren = 0;
    {
        ZcDbObjectPointer<TqDbTreeNode> root(styles->root(drawing), ZcDb::kForRead);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        rootChildren = root->count();
        // The first load must leave the root with no sorting due.
        EXPECT_FALSE(root->needSort());
    }
    EXPECT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(materialSetNodes(drawing), 1);
    EXPECT_EQ(styles->styleRoot(TqVl::kStyleMaterialSet, drawing), node);
    EXPECT_EQ(objects->root(drawing), volume);
    EXPECT_EQ(objects->root(TqVl::kComputeMaterials, drawing), registration);
    ZcDbObjectPointer<TqDbTreeNode> root(styles->root(drawing), ZcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Zcad::eOk);
    // Covers children under any key, whereas materialSetNodes counts only those keyed
    // "Material_Set".
    EXPECT_EQ(root->count(), rootChildren);
}

TEST_F(VolumesLoadAgain, TheNodeOfMaterialSetsHasItsCaptionAndTheRegistrationNodeIsEmpty) {
    ZcDbDatabase* drawing = openNewDrawing()->database();
    {
        ZcDbObjectPointer<TqDbTreeNode> node(
            app()->styleManager()->styleRoot(TqVl::kStyleMaterialSet, drawing), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        EXPECT_EQ(node->caption(), CString(L"Набор материалов"));
        EXPECT_EQ(node->key(), CString(L"Material_Set"));
        // The node is made without a standard set in it; the module only provides the place.
        EXPECT_EQ(node->count(), 0);
    }
    ZcDbObjectPointer<TqDbTreeNode> registration(
        app()->objectManager()->root(TqVl::kComputeMaterials, drawing), ZcDb::kForRead);
    ASSERT_EQ(registration.openStatus(), Zcad::eOk);
    EXPECT_EQ(registration->count(), 0);
}

}  // namespace

/*
 * Tests of the style manager, which keeps no root of its own but works on the node of material
 * sets under the corridors' style root. They check how it finds roots and the standard style, how
 * it tells the kind of an object, which texts it gives, and what it does when the root cannot be
 * opened. Two derived classes are registered for one test only and must be taken out again by it.
 */
#include "tqvolumeobjects/tqvlstylemanager.h"

#include <string>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "vltesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

// Classes derived from the module's two style classes, registered by the
// tests that need them: the kinds are told by the exact class.
class VlTestDerivedSet : public TqDbVolumeMaterialSet {
    TQBS_DECLARE_RX_CLASS(VlTestDerivedSet);
};
TQBS_DEFINE_RX_CLASS(VlTestDerivedSet, L"TqDbVolumeMaterialSet", 0, L"VLTESTDERIVEDSET",
                     {L"Test", L"Derived set", L"\t"})

class VlTestDerivedComputation : public TqDbVolumeComputeMaterials {
    TQBS_DECLARE_RX_CLASS(VlTestDerivedComputation);
};
TQBS_DEFINE_RX_CLASS(VlTestDerivedComputation, L"TqDbVolumeComputeMaterials", 0,
                     L"VLTESTDERIVEDCOMPUTATION", {L"Test", L"Derived computation", L"\t"})

namespace {

struct VolumeStyles : tqvltest::LoadedVolumes {
    void SetUp() override {
        tqvltest::LoadedVolumes::SetUp();
        drawing = openNewDrawing()->database();
    }
    TqVlStyleManager* manager() const { return app()->styleManager(); }
    ZcDbDatabase* drawing = nullptr;
};

// The expected ids are read from the corridors' manager and from the tree itself, then compared
// with what this manager answers.
TEST_F(VolumeStyles, TheRootsAreTheCorridorsRootAndItsNodeOfMaterialSets) {
    const ZcDbObjectId root = tqcrStyleManager()->root(drawing);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(manager()->root(drawing), root);
    EXPECT_EQ(manager()->styleRoot(TqVl::kStyleRoot, drawing), root);
    ZcDbObjectId materialSets;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        materialSets = node->at(CString(L"Material_Set"));
    }
    ASSERT_FALSE(materialSets.isNull());
    EXPECT_EQ(manager()->styleRoot(TqVl::kStyleMaterialSet, drawing), materialSets);
    // Types without a node give a null id, and so does a bare number cast to the type.
    for (TqVl::StyleType other :
         {TqVl::kStyleUnknown, TqVl::kStyleComputeMaterials, static_cast<TqVl::StyleType>(2)})
        EXPECT_TRUE(manager()->styleRoot(other, drawing).isNull()) << other;
    // No standard material set is made; one filed under the name is found.
    EXPECT_TRUE(manager()->styleStandard(TqVl::kStyleMaterialSet, drawing).isNull());
    auto* standard = new TqDbVolumeMaterialSet();
    const ZcDbObjectId standardId = tqtest::addObject(drawing, standard);
    {
        // Filing needs the node open for write. The block closes it before styleStandard has to
        // open it again.
        ZcDbObjectPointer<TqDbTreeNode> node(materialSets, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        node->setAt(L"Стандартный", standardId, true);
    }
    EXPECT_EQ(manager()->styleStandard(TqVl::kStyleMaterialSet, drawing), standardId);
}

TEST_F(VolumeStyles, KindsOfNodesAndObjectsByKeyAndExactClass) {
    // The classes must be registered before any object of them is made for the table below.
    VlTestDerivedSet::rxInit();
    VlTestDerivedComputation::rxInit();
    auto* volumeRoot = new TqDbTreeNode(L"Объёмы", 0);
    // The key decides the kind, not the caption: "Volume_root" is recognised under the caption
    // "Объёмы". The other node's key begins with the same text and must still be unknown, so the
    // whole key has to match.
    volumeRoot->setKey(L"Volume_root");
    auto* otherNode = new TqDbTreeNode(L"Другой", 0);
    otherNode->setKey(L"Volume_root_2");
    // The corridors' root is unknown here although styleRoot returns it for kStyleRoot. The two
    // calls are therefore not the reverse of each other, and a kind cannot be found by going back
    // from a root.
    const struct {
        const char* what;
        ZcDbObjectId id;
        TqVl::StyleType type;
    } rows[] = {
        {"the node of material sets", manager()->styleRoot(TqVl::kStyleMaterialSet, drawing),
         TqVl::kStyleMaterialSet},
        {"a node keyed Volume_root", tqtest::addObject(drawing, volumeRoot), TqVl::kStyleRoot},
        {"another node", tqtest::addObject(drawing, otherNode), TqVl::kStyleUnknown},
        {"the corridors' root", manager()->root(drawing), TqVl::kStyleUnknown},
        {"a material set", tqtest::addObject(drawing, new TqDbVolumeMaterialSet()),
         TqVl::kStyleMaterialSet},
        {"a computation", tqtest::addObject(drawing, new TqDbVolumeComputeMaterials()),
         TqVl::kStyleComputeMaterials},
        {"a derived set", tqtest::addObject(drawing, new VlTestDerivedSet()), TqVl::kStyleUnknown},
        {"a derived computation", tqtest::addObject(drawing, new VlTestDerivedComputation()),
         TqVl::kStyleUnknown},
        {"a material section", tqtest::addToModelSpace(drawing, new TqDbVolumeMaterialSection()),
         TqVl::kStyleUnknown},
        {"nothing", ZcDbObjectId(), TqVl::kStyleUnknown},
    };
    for (const auto& row : rows) EXPECT_EQ(manager()->styleType(row.id), row.type) << row.what;
    // The cast picks the overload that takes an object pointer; the rows above went through the
    // one that takes an id.
    EXPECT_EQ(manager()->styleType(static_cast<const ZcDbObject*>(nullptr)), TqVl::kStyleUnknown);
    // The drawing still holds objects of the two derived classes, so it is closed before their
    // descriptors are deleted.
    zcDocManager->closeAll();
    deleteZcRxClass(VlTestDerivedSet::desc());
    // The static pointer would otherwise go on pointing at the deleted descriptor.
    VlTestDerivedSet::gpDesc = nullptr;
    deleteZcRxClass(VlTestDerivedComputation::desc());
    VlTestDerivedComputation::gpDesc = nullptr;
}

TEST_F(VolumeStyles, TypeTextsAndHelpThemes) {
    EXPECT_EQ(manager()->styleTypeString(TqVl::kStyleMaterialSet), CString(L"Набор материалов"));
    for (TqVl::StyleType type :
         {TqVl::kStyleUnknown, TqVl::kStyleRoot, TqVl::kStyleComputeMaterials}) {
        // Every type but the material set falls back to the text for an unknown style, the root
        // and the computations included.
        EXPECT_EQ(manager()->styleTypeString(type), CString(L"Неизвестный стиль")) << type;
        EXPECT_TRUE(manager()->styleHelpTheme(type).IsEmpty()) << type;
    }
    EXPECT_TRUE(manager()->styleHelpTheme(TqVl::kStyleMaterialSet).IsEmpty());
    // The manager holds nothing: copies answer alike.
    TqVlStyleManager copy(*manager());
    // Assignment is tried as well as copy construction; the root is then looked up through the
    // copy.
    copy = *manager();
    EXPECT_EQ(copy.root(drawing), manager()->root(drawing));
}

TEST_F(VolumeStyles, ARootThatDoesNotOpenIsReportedAndNothingIsMade) {
    // Earlier messages are dropped, so the marks found below must come from this test.
    zcedCommandLine().clearTranscript();
    {
        // The corridors' root held open by someone else.
        ZcDbObjectPointer<TqDbTreeNode> held(manager()->root(drawing), ZcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Zcad::eOk);
        // 0 is the answer for a failed build. While the root is held for write, the manager cannot
        // open it, and the two lookups below give null ids for the same reason.
        EXPECT_EQ(manager()->createDatabase(drawing), 0);
        EXPECT_TRUE(manager()->styleRoot(TqVl::kStyleMaterialSet, drawing).isNull());
        EXPECT_TRUE(manager()->styleStandard(TqVl::kStyleMaterialSet, drawing).isNull());
    }
    const std::wstring said = zcedCommandLine().transcript();
    // Three different marks are expected from the failed calls above. They are compared as exact
    // text, so a changed mark in the manager has to be changed here too.
    EXPECT_NE(said.find(L"!tqvolumeobjects/tqvlstylemanager@26: "), std::wstring::npos);
    EXPECT_NE(said.find(L"!tqvolumeobjects/tqvlstylemanager@52: "), std::wstring::npos);
    EXPECT_NE(said.find(L"!tqvolumeobjects/tqvlstylemanager@115: "), std::wstring::npos);
    // Once free, the build goes on as before.
    EXPECT_EQ(manager()->createDatabase(drawing), 1);
    EXPECT_FALSE(manager()->styleRoot(TqVl::kStyleMaterialSet, drawing).isNull());
}

}  // namespace

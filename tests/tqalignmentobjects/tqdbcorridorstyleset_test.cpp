// The plan corridor's code-to-style set: free codes, renaming and removing
// entries, the default entries' styles, copies, owners and filing.
#include "tqalignmentobjects/tqdbcorridorstyleset.h"

#include <gtest/gtest.h>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using CorridorSet = TqDbCorridorStyleSet;

// The fixture is a drawing holding two stored styles. The base class is constructed before the
// member initializers run, so db() can already take the objects when styleA and styleB are filled.
struct CorridorStyleSet : aligntest::AlignmentDrawing {
    // Two styles in the drawing to point entries at.
    ZcDbObjectId styleA = tqtest::addObject(db(), new TqDbCorridorStylePolyline());
    ZcDbObjectId styleB = tqtest::addObject(db(), new TqDbCorridorStylePolyline());
};

// Codes are compared without regard to case, and a taken code gets the first free number in
// brackets. With "k" present, "K" becomes "K (1)" and the next "K" becomes "K (2)", so the typed
// spelling survives in the stem.
TEST_F(CorridorStyleSet, FixedEntriesAndFreeCodes) {
    CorridorSet set;
    EXPECT_EQ(set.polylineCodeDefault()->code(), TqSt::g_strDefaultEntry);
    EXPECT_EQ(set.polylineCodeNoCodes()->code(), TqSt::g_strNoCode);
    EXPECT_EQ(set.surfaceCodeDefault()->code(), CString(L"<ПО УМОЛЧАНИЮ>"));
    EXPECT_EQ(set.surfaceCodeNoCodes()->code(), CString(L"<БЕЗ КОДА>"));
    EXPECT_EQ(set.polylineCount(), 0);
    EXPECT_EQ(set.polylineAppend(L"k")->code(), CString(L"k"));
    EXPECT_EQ(set.polylineAppend(L"K")->code(), CString(L"K (1)"));
    // Asking for the next code reserves nothing: the append on the following line still receives
    // "K (2)".
    EXPECT_EQ(set.polylineNextCode(L"K"), CString(L"K (2)"));
    EXPECT_EQ(set.polylineAppend(L"K")->code(), CString(L"K (2)"));
    EXPECT_EQ(set.polylineNextCode(L"EDGE"), CString(L"EDGE")) << "a free code stays";
    EXPECT_TRUE(set.polylineContains(L"k (1)"));
    // Appended entries sit at 0, 1 and 2 in the order they came. The default and no-code entries
    // have no index and are not part of the count.
    EXPECT_EQ(set.polylineAt(L"K (2)"), set.polylineAt(2));
    EXPECT_EQ(set.surfaceCount(), 0) << "the lists are apart";
    EXPECT_EQ(set.surfaceNextCode(L"k"), CString(L"k"));
}

TEST_F(CorridorStyleSet, RenamingAndRemoving) {
    CorridorSet set;
    set.surfaceAppend(L"Edge");
    set.surfaceAppend(L"Crown");
    // A rename that differs from the entry's own code just in case is refused as taken, and the
    // stored spelling stays "Edge".
    EXPECT_FALSE(set.surfaceRenameCode(0, L"EDGE")) << "its own code in other case";
    EXPECT_EQ(set.surfaceAt(0)->code(), CString(L"Edge"));
    EXPECT_FALSE(set.surfaceRenameCode(0, L"crown")) << "another entry's code";
    EXPECT_TRUE(set.surfaceRenameCode(0, L"Shoulder"));
    EXPECT_EQ(set.surfaceAt(0)->code(), CString(L"Shoulder"));
    EXPECT_FALSE(set.surfaceRenameCode(5, L"Far")) << "no entry at the index";
    EXPECT_EQ(set.surfaceAt(-1), nullptr);
    // Entry 0 is called "Shoulder" by now, so its former code finds nothing. The successful
    // removal below ignores case like the other lookups.
    EXPECT_FALSE(set.surfaceRemove(L"edge"));
    EXPECT_TRUE(set.surfaceRemove(L"SHOULDER"));
    EXPECT_EQ(set.surfaceCount(), 1);
    // One entry is left, so index 1 equals the count and is already out of range. Removal reports
    // this with false.
    EXPECT_FALSE(set.surfaceRemoveAt(1));
    EXPECT_TRUE(set.surfaceRemoveAt(0));
    set.surfaceAppend(L"a");
    set.surfaceAppend(L"b");
    set.surfaceRemoveAll();
    EXPECT_EQ(set.surfaceCount(), 0);
}

// The style id is copied from the default entry during append. An entry made earlier keeps its id
// when the default changes: the first stays at styleA while the next one gets styleB.
TEST_F(CorridorStyleSet, ANewEntryTakesTheDefaultsStyleOfThatMoment) {
    CorridorSet set;
    set.polylineCodeDefault()->setObjectStyleId(styleA);
    TqRsCorridorStyleSetCode* first = set.polylineAppend(L"EDGE");
    set.polylineCodeDefault()->setObjectStyleId(styleB);
    EXPECT_EQ(first->objectStyleId(), styleA);
    EXPECT_EQ(set.polylineAppend(L"CROWN")->objectStyleId(), styleB);
    EXPECT_TRUE(first->visibility());
    EXPECT_TRUE(first->description().IsEmpty());
    EXPECT_EQ(first->ownerStyleSet(), &set);
}

TEST_F(CorridorStyleSet, CopiesAndOwners) {
    CorridorSet set;
    set.polylineAppend(L"EDGE")->setDescription(L"Кромка");
    set.surfaceAppend(L"PAVE")->setVisibility(false);
    // The fixed entries are changed too, because a copy has to carry them although the counts
    // leave them out.
    set.surfaceCodeNoCodes()->setObjectStyleId(styleA);
    CorridorSet copy;
    ASSERT_EQ(copy.copyFrom(&set), Zcad::eOk);
    ASSERT_EQ(copy.polylineCount(), 1);
    EXPECT_EQ(copy.polylineAt(0)->description(), CString(L"Кромка"));
    // The copy holds entries of its own. Sharing the pointers would tie the two sets' contents and
    // lifetimes together.
    EXPECT_NE(copy.polylineAt(0), set.polylineAt(0));
    EXPECT_FALSE(copy.surfaceAt(0)->visibility());
    EXPECT_EQ(copy.surfaceCodeNoCodes()->objectStyleId(), styleA);
    EXPECT_EQ(copy.polylineAt(0)->ownerStyleSet(), &copy);

    // Embedded, the entries belong to the embedding object.
    ZcDbXrecord holder;
    copy.setOwnerDbObject(&holder);
    EXPECT_EQ(copy.ownerDbObject(), &holder);
    EXPECT_EQ(copy.polylineAt(0)->ownerDbObject(), &holder);
    EXPECT_EQ(copy.surfaceCodeDefault()->ownerDbObject(), &holder);
    // The owner is now an xrecord and not a style set, so the entry has no owning set to give.
    EXPECT_EQ(copy.polylineAt(0)->ownerStyleSet(), nullptr);
    // An entry appended after embedding takes the same owner as those that were there when the
    // owner was set.
    EXPECT_EQ(copy.polylineAppend(L"NEW")->ownerDbObject(), &holder);
    // The holder is declared after the copy and so is destroyed first. Clearing the owner here
    // keeps the copy from outliving an object it still points to, and with no owner set it answers
    // with itself.
    copy.setOwnerDbObject(nullptr);
    EXPECT_EQ(copy.ownerDbObject(), &copy);
}

TEST_F(CorridorStyleSet, FilesBothListsAndRefusesWhatDoesNotRead) {
    CorridorSet written;
    // The default's style is set before the appends, so EDGE picks up styleA as its own. That is
    // what the check on entry 0 after reading relies on.
    written.polylineCodeDefault()->setObjectStyleId(styleA);
    written.polylineAppend(L"EDGE")->setDescription(L"Кромка");
    written.polylineAppend(L"CROWN");
    written.surfaceAppend(L"PAVE")->setVisibility(false);
    CorridorSet read;
    aligntest::expectFiledBack(written, read);
    ASSERT_EQ(read.polylineCount(), 2);
    EXPECT_EQ(read.polylineAt(1)->code(), CString(L"CROWN"));
    EXPECT_EQ(read.polylineAt(0)->objectStyleId(), styleA);
    EXPECT_EQ(read.polylineAt(0)->description(), CString(L"Кромка"));
    ASSERT_EQ(read.surfaceCount(), 1);
    EXPECT_FALSE(read.surfaceAt(0)->visibility());
    EXPECT_EQ(read.polylineCodeDefault()->objectStyleId(), styleA);

    // Cut short in the last entry: the set keeps what it held.
    std::vector<std::uint8_t> bytes = aligntest::filedBytes(written);
    // Dropping six bytes from the end leaves the earlier fields intact, so the read fails late,
    // after most of the set has been read.
    bytes.resize(bytes.size() - 6);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    CorridorSet kept;
    kept.polylineAppend(L"OLD");
    // A failed read must leave the receiving set as it was. The entry "OLD" shows that nothing
    // from the incomplete data replaced the list.
    EXPECT_NE(kept.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(kept.polylineCount(), 1);
    EXPECT_EQ(kept.polylineAt(0)->code(), CString(L"OLD"));
}

TEST_F(CorridorStyleSet, TheDefaultsComeFromTheStandardStylesOfTheirNodes) {
    CorridorSet set;
    // Without corridor nodes in the drawing the call leaves the ids null. The later call on the
    // same set fills them once nodes and styles exist.
    set.createDefault();
    EXPECT_TRUE(set.polylineCodeDefault()->objectStyleId().isNull()) << "no corridor nodes";
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    ZcDbObjectId corridor;
    {
        // The inner scope closes the root, which is open for write, before the new child node is
        // opened by its id.
        ZcDbObjectPointer<TqDbTreeNode> root(branch.moduleRoot, ZcDb::kForWrite);
        corridor = root->create(L"Corridor", L"Коридор", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(corridor, ZcDb::kForWrite);
        node->create(L"Corridor_Style_Set", L"Наборы", 0, true);
        node->create(L"Corridor_Polyline", L"Струна", 0, true);
        node->create(L"Corridor_Surface", L"Поверхность", 0, true);
    }
    // The standard styles have to exist before createDefault is called again, because it points
    // the entries at styles already in the drawing.
    const ZcDbObjectId line =
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorPolyline, L"Стандартный", db());
    const ZcDbObjectId surface =
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorSurface, L"Стандартный", db());
    ASSERT_FALSE(line.isNull());
    set.createDefault();
    // Both fixed entries of a list get the same style, and the two lists take theirs from
    // different kinds.
    EXPECT_EQ(set.polylineCodeDefault()->objectStyleId(), line);
    EXPECT_EQ(set.polylineCodeNoCodes()->objectStyleId(), line);
    EXPECT_EQ(set.surfaceCodeDefault()->objectStyleId(), surface);
    EXPECT_EQ(set.surfaceCodeNoCodes()->objectStyleId(), surface);

    // A set made through the style manager comes with its defaults filled: its surface entry
    // points at the standard surface style with no createDefault call here.
    const ZcDbObjectId made =
        TqAgStyleManager::createDefault(TqAg::kStyleCorridorStyleSet, L"Стандартный", db());
    ZcDbObjectPointer<CorridorSet> stored(made, ZcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Zcad::eOk);
    EXPECT_EQ(stored->typeString(), CString(L"Набор стилей коридора"));
    EXPECT_EQ(stored->surfaceCodeNoCodes()->objectStyleId(), surface);
}

}  // namespace

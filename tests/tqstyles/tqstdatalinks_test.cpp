// The data machinery a module builds its own manager from: the root cache
// under the general tree, number links in an object's extended data with the
// manager's object reactor, and the reactor switch.
#include "tqstyles/tqstdatalinks.h"

#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "tqstyles/tqstdatareactorswitch.h"
#include "tqstyles/tqstdatarootcache.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbxrecord.h"

namespace {

const CString kModuleRootKey = L"General_Module_Data";
const CString kModuleApp = L"GENERAL_MODULE_DATA";

struct ModuleData : tqstylestest::WorkingDocument {
    // "General" under the styles root and the module's root under it.
    ZcDbObjectId buildGeneralTree() {
        // Declared outside the block so that the styles root is closed again before the new node
        // is opened for write and given its child.
        ZcDbObjectId general;
        {
            ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
            EXPECT_EQ(styles.openStatus(), Zcad::eOk);
            general = styles->create(TqSt::g_strGeneralKey, L"Общие", 0, false);
        }
        ZcDbObjectPointer<TqDbTreeNode> node(general, ZcDb::kForWrite);
        return node->create(kModuleRootKey, L"Данные модуля", 0, false);
    }
    ZcDbDatabase* db() { return doc->database(); }
};

TEST_F(ModuleData, TheRootCacheFindsTheRootOnceItIsThere) {
    TqStDataRootCache roots(kModuleRootKey);
    // The miss must not be remembered: the same cache object has to find the root a few lines
    // later, once the tree is built.
    EXPECT_TRUE(roots.root(db()).isNull()) << "no general tree yet";
    const ZcDbObjectId root = buildGeneralTree();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(roots.root(db()), root);
    EXPECT_EQ(roots.root(nullptr), root) << "the working drawing";
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->create(L"Child", L"Ребёнок", 0, false);
    }
    EXPECT_FALSE(roots.child(db(), L"Child").isNull());
    EXPECT_TRUE(roots.child(db(), L"Missing").isNull());
    // After a drop the cache has to look the root up again, and it must arrive at the same node.
    roots.drop(db());
    EXPECT_EQ(roots.root(db()), root);
}

TEST_F(ModuleData, NumbersLinkInOrderOnceEachAndTheReactorGoesOnTheObject) {
    const ZcDbObjectId object = add(new ZcDbXrecord());
    TqStDataObjectReactor reactor;
    EXPECT_TRUE(tqstyles::linkNumber(object, kModuleApp, 5, &reactor));
    // A null reactor is accepted: the number is linked and no reactor is put on the object by this
    // call.
    EXPECT_TRUE(tqstyles::linkNumber(object, kModuleApp, 3, nullptr));
    EXPECT_FALSE(tqstyles::linkNumber(object, kModuleApp, 5, &reactor)) << "linked before";
    // One attachment from the first link is enough; the later call without a reactor and the
    // refused duplicate do not undo it.
    EXPECT_TRUE(reactor.isAttached(object));
    ZcArray<int> numbers;
    ASSERT_TRUE(tqstyles::linkedNumbers(object, kModuleApp, numbers));
    ASSERT_EQ(numbers.length(), 2);
    // The numbers come back in the order of linking, 5 then 3, not sorted, and the refused second
    // 5 leaves no trace.
    EXPECT_EQ(numbers[0], 5);
    EXPECT_EQ(numbers[1], 3);
    EXPECT_TRUE(tqstyles::isNumberLinked(object, kModuleApp, 3));
    EXPECT_FALSE(tqstyles::unlinkNumber(object, kModuleApp, 7));
    EXPECT_TRUE(tqstyles::unlinkNumber(object, kModuleApp, 5));
    EXPECT_TRUE(tqstyles::unlinkNumber(object, kModuleApp, 3));
    // Emptied by hand so that the length check further down counts just the numbers read there.
    numbers.setLogicalLength(0);
    // With both numbers unlinked the answer is false, the same as for an object that holds no
    // list.
    EXPECT_FALSE(tqstyles::linkedNumbers(object, kModuleApp, numbers));
    // Linking again after all were taken starts the list anew.
    EXPECT_TRUE(tqstyles::linkNumber(object, kModuleApp, 3, &reactor));
    ASSERT_TRUE(tqstyles::linkedNumbers(object, kModuleApp, numbers));
    ASSERT_EQ(numbers.length(), 1);
    EXPECT_EQ(numbers[0], 3);
}

// A pause remembers the state it found and restores that in its destructor, instead of simply
// switching on. The inner pause therefore ends with the switch still off, and only the end of the
// outer one turns it on.
TEST(DataReactorSwitch, APausePutsBackWhatItFoundAlsoWhenPausesNest) {
    TqStDataReactorSwitch reactorSwitch;
    EXPECT_TRUE(reactorSwitch.isActive());
    {
        const TqStDataReactorSwitch::Pause outer(reactorSwitch);
        EXPECT_FALSE(reactorSwitch.isActive());
        {
            const TqStDataReactorSwitch::Pause inner(reactorSwitch);
            EXPECT_FALSE(reactorSwitch.isActive());
        }
        EXPECT_FALSE(reactorSwitch.isActive());
    }
    EXPECT_TRUE(reactorSwitch.isActive());
    // A switch that was already off must stay off after a pause; a pause that always switched on
    // would fail here.
    reactorSwitch.setActive(false);
    { const TqStDataReactorSwitch::Pause pause(reactorSwitch); }
    EXPECT_FALSE(reactorSwitch.isActive());
}

}  // namespace

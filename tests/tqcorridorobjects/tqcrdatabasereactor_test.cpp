// The corridors module's database reactor on a drawing: new assemblies in
// the corridor tree, recalculation by the drawing's automatic-update switch,
// and subassemblies leaving and rejoining their assembly.
#include "tqcorridorobjects/tqcrdatabasereactor.h"

#include <gtest/gtest.h>

#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

// A class of its own below the assembly: the reactor leaves it alone.
class DerivedAssembly : public TqDbAssembly {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DerivedAssembly::gpDesc = nullptr;

struct CorridorReactor : LoadedCorridor {
    ZcDbObjectId assemblyId;
    std::vector<CString> calls;

    void SetUp() override {
        LoadedCorridor::SetUp();
        ASSERT_NE(app()->reactor(), nullptr);
        app()->styleManager()->createDatabase(db());
        app()->objectManager()->createDatabase(db());
        db()->addReactor(app()->reactor());
        auto* step = new StepCalculator(L"Step", {{1, 0}});
        step->log = &calls;
        tqcrRegisterSubassemblyBaseClass(step);
        assemblyId = addAssembly(new TqDbAssembly(), L"Road");
    }
    void TearDown() override {
        db()->removeReactor(app()->reactor());
        LoadedCorridor::TearDown();
    }
    ZcDbObjectId addAssembly(TqDbAssembly* assembly, const wchar_t* name) {
        assembly->setName(name);
        return tqtest::addToModelSpace(db(), assembly);
    }
    ZcDbObjectId addSub() {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(L"Step");
        sub->setBasePointLink(TqDbSubassembly::BasePointLink{});
        sub->setIdAssembly(assemblyId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        EXPECT_TRUE(
            ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForWrite)->addSubassemblyId(id));
        return id;
    }
    void setAutomaticUpdate(int on) {
        TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setUpdateAutomatically(on);
        settings->close();
    }
    std::vector<ZcDbObjectId> subsOfAssembly() {
        std::vector<ZcDbObjectId> out;
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        for (int o = 0; o < assembly->offsetsCount(); ++o) {
            const TqRsAssemblyOffset* offset = assembly->offsetAt(o);
            for (int g = 0; g < offset->numGroups(); ++g)
                for (int i = 0; i < offset->groupAt(g)->numSubassemblies(); ++i)
                    out.push_back(offset->groupAt(g)->subassemblyIdAt(i));
        }
        return out;
    }
    ZcDbObjectId treeEntry(const wchar_t* key) {
        ZcDbObjectPointer<TqDbTreeNode> node(
            app()->objectManager()->root(TqCr::kObjectAssembly, db()), ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return ZcDbObjectId();
        ZcDbObjectId id;
        node->at(key, id);
        return id;
    }
    void moveGrip(const ZcDbObjectId& sub) {
        ZcDbObjectPointer<TqDbSubassembly> open(sub, ZcDb::kForWrite);
        open->setGripPointModified(true);
    }
    bool gripFlag(const ZcDbObjectId& sub) {
        return ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForRead)->isGripPointModified();
    }
};

TEST_F(CorridorReactor, AnAppendedAssemblyIsEnteredUnderItsTrimmedNameAndNothingElseIs) {
    const ZcDbObjectId spaced = addAssembly(new TqDbAssembly(), L" Main road ");
    EXPECT_EQ(treeEntry(L"Main road"), spaced);
    EXPECT_EQ(treeEntry(L"Road"), assemblyId);
    // Exactly the class: one derived from it is not entered.
    ZcRxClass* derived = nullptr;
    zrx::registerClassOnce(derived, L"TqTestDerivedAssembly", L"TqDbAssembly", 33, 55, 0, nullptr,
                           L"TQTESTDERIVEDASSEMBLY", L"Test");
    DerivedAssembly::gpDesc = derived;
    ASSERT_NE(derived, nullptr);
    addAssembly(new DerivedAssembly(), L"Derived");
    EXPECT_TRUE(treeEntry(L"Derived").isNull());
    deleteZcRxClass(derived);
}

TEST_F(CorridorReactor, AGripMoveRecalculatesTheAssemblyOnlyWithAutomaticUpdate) {
    const ZcDbObjectId a = addSub();
    addSub();
    setAutomaticUpdate(0);
    calls.clear();
    moveGrip(a);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(gripFlag(a)) << "the flag stays for a later update";
    setAutomaticUpdate(1);
    calls.clear();
    moveGrip(a);
    EXPECT_FALSE(gripFlag(a));
    // One pass over the assembly: the other subassembly once; the moved one
    // is still open for the notice and cannot be written yet.
    EXPECT_FALSE(calls.empty());
    const std::size_t once = calls.size();
    EXPECT_LE(once, 2u);
    // Modified again without a grip move: nothing.
    calls.clear();
    { ZcDbObjectPointer<TqDbSubassembly>(a, ZcDb::kForWrite)->setName(L"Renamed"); }
    EXPECT_TRUE(calls.empty());
}

TEST_F(CorridorReactor, AnErasedSubassemblyLeavesItsAssemblyAndComesBackWhenUnerased) {
    const ZcDbObjectId a = addSub();
    const ZcDbObjectId b = addSub();
    ASSERT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{a, b}));
    calls.clear();
    db()->startUndoGroup();
    { ZcDbObjectPointer<TqDbSubassembly>(b, ZcDb::kForWrite)->erase(true); }
    db()->endUndoGroup();
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{a}));
    EXPECT_EQ(calls.size(), 1u) << "the remaining subassembly is recalculated";
    // Undo unerases it and puts the assembly back as it was: the reactor
    // stays out of undo's way and adds nothing twice.
    calls.clear();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{a, b}));
    EXPECT_TRUE(calls.empty());
    // Erased and unerased outside undo: back in the assembly, in a group of
    // its own on its offset.
    { ZcDbObjectPointer<TqDbSubassembly>(a, ZcDb::kForWrite)->erase(true); }
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{b}));
    {
        ZcDbObjectPointer<TqDbSubassembly> erased(a, ZcDb::kForWrite, true);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        erased->erase(false);
    }
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{b, a}));
}

TEST_F(CorridorReactor, UnloadingTheDrawingTakesTheReactorOff) {
    app()->OnkUnloadDwgMsg();
    const ZcDbObjectId later = addAssembly(new TqDbAssembly(), L"Later");
    EXPECT_TRUE(treeEntry(L"Later").isNull());
    EXPECT_NE(later, ZcDbObjectId());
}

}  // namespace

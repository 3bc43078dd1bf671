// The corridors module's database reactor on a drawing: new assemblies in
// the corridor tree, recalculation by the drawing's automatic-update switch,
// and subassemblies leaving and rejoining their assembly.
#include "tqcorridorobjects/tqcrdatabasereactor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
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

// The common fixture: a loaded module, the reactor on the drawing, a calculator named Step that
// logs its calls, and one assembly, Road. calls collects the class name of each calculation in
// order, so a test clears it just before the action it measures.
struct CorridorReactor : LoadedCorridor {
    ZcDbObjectId assemblyId;
    std::vector<CString> calls;

    void SetUp() override {
        LoadedCorridor::SetUp();
        ASSERT_NE(app()->reactor(), nullptr);
        app()->styleManager()->createDatabase(db());
        app()->objectManager()->createDatabase(db());
        // The reactor must be on before Road is appended, because the tree entry comes from the
        // append notice.
        db()->addReactor(app()->reactor());
        auto* step = new StepCalculator(L"Step", {{1, 0}});
        // The calculator writes into the fixture's own list, so it must not run after the fixture
        // is gone.
        step->log = &calls;
        tqcrRegisterSubassemblyBaseClass(step);
        assemblyId = addAssembly(new TqDbAssembly(), L"Road");
    }
    void TearDown() override {
        // The reactor belongs to the application and not to the drawing, so it comes off before
        // the base class tears down. After the unload test it is removed a second time.
        db()->removeReactor(app()->reactor());
        LoadedCorridor::TearDown();
    }
    ZcDbObjectId addAssembly(TqDbAssembly* assembly, const wchar_t* name) {
        assembly->setName(name);
        return tqtest::addToModelSpace(db(), assembly);
    }
    // A subassembly of the calculator class on offset 0 of the assembly
    // ("Road" by default).
    ZcDbObjectId addSub(ZcDbObjectId assembly = ZcDbObjectId::kNull,
                        const wchar_t* className = L"Step") {
        // A default argument cannot name the member assemblyId, so a null id stands for it.
        if (assembly.isNull()) assembly = assemblyId;
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        sub->setBasePointLink(TqDbSubassembly::BasePointLink{});
        sub->setIdAssembly(assembly);
        // The subassembly needs an id before the assembly can list it, so the two are linked in
        // two steps: its own reference first, the assembly's list after the append.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        EXPECT_TRUE(
            ZcDbObjectPointer<TqDbAssembly>(assembly, ZcDb::kForWrite)->addSubassemblyId(id));
        return id;
    }
    void setAutomaticUpdate(int on) {
        // A failed ASSERT in a helper leaves only the helper; the test goes on, marked as failed.
        TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setUpdateAutomatically(on);
        settings->close();
    }
    std::vector<ZcDbObjectId> subsOfAssembly() {
        std::vector<ZcDbObjectId> out;
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        // Walks offset by offset and group by group, so the order of the ids shows where a
        // subassembly was put: one added in a new last group comes last.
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
        // A tree root that does not open and a missing key both give a null id, which the tests
        // read as not entered.
        if (node.openStatus() != Zcad::eOk) return ZcDbObjectId();
        ZcDbObjectId id;
        node->at(key, id);
        return id;
    }
    void moveGrip(const ZcDbObjectId& sub) {
        // The pointer closes at the end of the helper, so the reactor has had its notice by the
        // time the caller looks at calls or at the flag.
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
    // isA() must return the registered class before the object is appended, since the reactor
    // decides by it.
    DerivedAssembly::gpDesc = derived;
    ASSERT_NE(derived, nullptr);
    addAssembly(new DerivedAssembly(), L"Derived");
    EXPECT_TRUE(treeEntry(L"Derived").isNull());
    deleteZcRxClass(derived);
}

// Adding the subassemblies may already have caused calculations, hence the clear before each step.
// With the switch off the flag stays set; with it on, the reactor runs the assembly and resets the
// flag, so a later plain change such as a new name starts nothing.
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
    // The group holds the erase and the assembly change that the reactor makes in answer to it, so
    // one undo takes back both.
    db()->startUndoGroup();
    { ZcDbObjectPointer<TqDbSubassembly>(b, ZcDb::kForWrite)->erase(true); }
    db()->endUndoGroup();
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{a}));
    EXPECT_EQ(calls.size(), 1u) << "the remaining subassembly is recalculated";
    // Undo unerases it and puts the assembly back as it was: the reactor
    // stays out of undo's way and adds nothing twice.
    calls.clear();
    // If the reactor answered this unerase as well, b would be listed twice or a calculation would
    // be logged.
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{a, b}));
    EXPECT_TRUE(calls.empty());
    // Erased and unerased outside undo: back in the assembly, in a group of
    // its own on its offset.
    { ZcDbObjectPointer<TqDbSubassembly>(a, ZcDb::kForWrite)->erase(true); }
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{b}));
    {
        // The third argument allows an erased object to be opened, without which it could not be
        // unerased.
        ZcDbObjectPointer<TqDbSubassembly> erased(a, ZcDb::kForWrite, true);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        erased->erase(false);
    }
    // The old place is not remembered: a was first and returns behind b.
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{b, a}));
}

TEST_F(CorridorReactor, UnloadingTheDrawingTakesTheReactorOff) {
    app()->OnkUnloadDwgMsg();
    // An assembly appended after the unload message still gets a valid id, but no notice reaches
    // the reactor, so the tree has no entry for it.
    const ZcDbObjectId later = addAssembly(new TqDbAssembly(), L"Later");
    EXPECT_TRUE(treeEntry(L"Later").isNull());
    EXPECT_NE(later, ZcDbObjectId());
}

// ---- Design sections: an assembly, a cross section or a section view
// changed or erased.

// A class of its own below Base, registered while it lives: the reactor
// handles exactly the classes it names, so objects of this one are left
// alone.
template <class Base>
class RctDerived : public Base {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
template <class Base>
ZcRxClass* RctDerived<Base>::gpDesc = nullptr;

template <class Base>
struct RctDerivedClass {
    // The constructor fills gpDesc and the destructor unregisters the class, so the lifetime of
    // this object is the time in which objects of the class may exist.
    RctDerivedClass(const wchar_t* name, const wchar_t* parent) {
        zrx::registerClassOnce(RctDerived<Base>::gpDesc, name, parent, 33, 55, 0, nullptr, name,
                               L"Test");
    }
    ~RctDerivedClass() { deleteZcRxClass(RctDerived<Base>::gpDesc); }
};

// The ids of every object the drawing reports modified.
struct RctHeard : ZcDbDatabaseReactor {
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        ids.push_back(object->objectId());
    }
    bool heard(const ZcDbObjectId& id) const {
        for (const ZcDbObjectId& one : ids)
            if (one == id) return true;
        return false;
    }
    std::vector<ZcDbObjectId> ids;
};

// A step calculator that also notes the keys of the targets each call was
// given.
class RctKeysCalculator : public StepCalculator {
public:
    explicit RctKeysCalculator(const CString& className) : StepCalculator(className, {{1, 0}}) {}
    // The keys are noted before the calculation, one list per call even when there are no targets,
    // so seen lines up with the calls of this calculator.
    bool calculate(TqCrCalculatedState& state) override {
        std::vector<CString> keys;
        for (const TqRsTarget* target : state.targets()) keys.push_back(target->key());
        seen.push_back(keys);
        return StepCalculator::calculate(state);
    }
    std::vector<std::vector<CString>> seen;
};

// The drawing of the reactor tests with an alignment "Ось" along X from
// (0, 0) to (200, 0), filed in a project so that the alignments module
// lists its sample lines, a level profile along it at 10 and a second
// assembly "Side"; the calculators "Step" and "Side" note their calls and
// the target keys they were given.
struct CorridorReactorSections : CorridorReactor {
    ZcDbObjectId alignmentId, sectionsId, profileId, sideId;
    RctKeysCalculator* step = nullptr;
    // Derived classes that live until the drawing is closed.
    std::unique_ptr<RctDerivedClass<TqDbAssembly>> derivedAssembly;
    // Members are destroyed after TearDown(), so isA() still has its class while the base fixture
    // closes up.
    std::unique_ptr<RctDerivedClass<TqDbCrossSection>> derivedCrossSection;
    std::unique_ptr<RctDerivedClass<TqDbSectionView>> derivedView;

    void SetUp() override {
        CorridorReactor::SetUp();
        step = new RctKeysCalculator(L"Step");
        step->log = &calls;
        // Registered under the same name as the base fixture's calculator, to take its place and
        // note the target keys as well.
        tqcrRegisterSubassemblyBaseClass(step);
        auto* side = new RctKeysCalculator(L"Side");
        side->log = &calls;
        tqcrRegisterSubassemblyBaseClass(side);
        sideId = addAssembly(new TqDbAssembly(), L"Side");
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        tqcrtest::fileAlignmentInProject(db(), alignmentId);
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        // Two points at elevation 10 make the profile level over the whole alignment, 0 to 200, so
        // the stations used in the tests all have a design height.
        profile->pviAppend(0, 10);
        profile->pviAppend(200, 10);
        ASSERT_TRUE(profile->calculate());
        profileId = tqtest::addToModelSpace(db(), profile);
    }
    void TearDown() override {
        // Both are set without naming a drawing, so a test that stopped early would otherwise hand
        // the switch or the active project on to the next one.
        tqscSetSectionRactorActive(true);
        tqutSetProjectData(0, GUID{});
        CorridorReactor::TearDown();
    }
    ZcDbObjectId addLine(double station) {
        // The line refers to its container and the container lists the line. updateLine() comes
        // last, when both links exist.
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        return id;
    }
    // The design section of the sample line, of the assembly, not yet
    // calculated.
    ZcDbObjectId addDesignSection(const ZcDbObjectId& line, const ZcDbObjectId& assembly) {
        auto* section = new TqDbRedSection();
        section->setSampleLineId(line);
        section->setProfileId(profileId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        // Each temporary pointer closes at the end of its statement, so the sample line already
        // knows its design section when the assembly is set in the next one.
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->setRedSectionId(id);
        ZcDbObjectPointer<TqDbRedSection>(id, ZcDb::kForWrite)->setAssemblyId(assembly, true);
        return id;
    }
    ZcDbObjectId addCrossSection(const ZcDbObjectId& line, TqDbCrossSection* section) {
        section->setSampleLineId(line);
        section->pointAppend(-10, 9);
        section->pointAppend(10, 9);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->sectionAppend(id);
        return id;
    }
    ZcDbObjectId addView(const ZcDbObjectId& line, TqDbSectionView* view) {
        view->setSampleLineId(line);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->viewAppend(id);
        return id;
    }
    // Opened for write and let go as changed.
    void touch(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        // No property changes, so this call is what marks the object as modified and makes its
        // close send the notice.
        entity->assertWriteEnabled(true, true);
    }
    void setErased(const ZcDbObjectId& id, bool erased) {
        // Erased objects must open too, since the same helper brings them back.
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite, true);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        ASSERT_EQ(entity->erase(erased), Zcad::eOk);
    }
    std::vector<CString> targetKeys(const ZcDbObjectId& section) {
        ZcDbObjectPointer<TqDbRedSection> open(section, ZcDb::kForRead);
        ZcArray<TqRsTarget*> targets;
        open->getTargets(targets);
        std::vector<CString> keys;
        for (const TqRsTarget* target : targets) keys.push_back(target->key());
        return keys;
    }
    std::vector<CString> assemblyTargetKeys(const ZcDbObjectId& assembly) {
        ZcDbObjectPointer<TqDbAssembly> open(assembly, ZcDb::kForRead);
        ZcArray<TqRsTarget*> targets;
        // Unlike a section's getTargets(), this hands out targets the caller has to free, so each
        // is deleted once its key is noted.
        open->getAllTargets(targets, nullptr);
        std::vector<CString> keys;
        for (TqRsTarget* target : targets) {
            keys.push_back(target->key());
            delete target;
        }
        return keys;
    }
    // A target the assembly does not give, as a section keeps one after
    // its assembly dropped it.
    void addStaleTarget(const ZcDbObjectId& section) {
        // The section takes over the new target; its key X then shows whether the targets were
        // reloaded.
        ZcDbObjectPointer<TqDbRedSection>(section, ZcDb::kForWrite)
            ->addTarget(new TqRsTarget(L"Прежняя", CString(), TqRsTarget::kTargetOffset, L"X"),
                        false);
    }
    int pointCount(const ZcDbObjectId& section) {
        ZcDbObjectPointer<TqDbRedSection> open(section, ZcDb::kForRead);
        ZcArray<TqRsCorridorPoint*> points;
        // Zero points means that the section was never calculated, as appending and linking alone
        // produce none.
        open->appliedAssembly().getPoints(points);
        return points.length();
    }
};

// The cases run over the same four sections, and state carries over from one to the next: sections
// once calculated keep their points, and the settings erased in the last case do not come back, so
// that row has to stay last.
TEST_F(CorridorReactorSections, AnAssemblyChangeRecalculatesExactlyItsSectionsAfterReloading) {
    derivedAssembly = std::make_unique<RctDerivedClass<TqDbAssembly>>(L"TqTestRctDerivedAssembly",
                                                                      L"TqDbAssembly");
    const ZcDbObjectId derived = addAssembly(new RctDerived<TqDbAssembly>(), L"Derived");
    addSub();
    addSub(sideId, L"Side");
    addSub(derived, L"Side");
    // Road is used twice, so a change to it must reach sections 0 and 2 and pass over the one of
    // Side and the one of the derived assembly.
    const std::vector<ZcDbObjectId> assemblies{assemblyId, sideId, assemblyId, derived};
    std::vector<ZcDbObjectId> sections;
    for (std::size_t i = 0; i < assemblies.size(); ++i)
        sections.push_back(addDesignSection(addLine(40.0 * (i + 1)), assemblies[i]));
    // The object manager finds them through the alignments module.
    ZcArray<ZcDbObjectId> listed;
    ASSERT_TRUE(app()->objectManager()->getObjectArray(TqCr::kObjectRedSection, listed, db()));
    ASSERT_EQ(listed.length(), 4);
    const std::vector<CString> roadKeys = assemblyTargetKeys(assemblyId);
    ASSERT_FALSE(roadKeys.empty());

    struct Case {
        const char* what;
        int automatic;  // -1: the settings erased
        bool derivedChanged;
        std::vector<bool> recalculated;  // in the order of `sections`
    };
    const Case cases[] = {
        {"automatic updating off", 0, false, {false, false, false, false}},
        {"a derived assembly", 1, true, {false, false, false, false}},
        {"automatic updating on", 1, false, {true, false, true, false}},
        // Settings that do not open count as automatic updating off.
        {"no corridor settings", -1, false, {false, false, false, false}},
    };
    std::vector<bool> calculated(sections.size(), false);
    for (const Case& c : cases) {
        std::vector<std::vector<CString>> before;
        for (const ZcDbObjectId& id : sections) {
            // The stale key goes in before the keys are noted: a section left alone still has it
            // afterwards, a reloaded one does not.
            addStaleTarget(id);
            before.push_back(targetKeys(id));
        }
        if (c.automatic >= 0) {
            setAutomaticUpdate(c.automatic);
        } else {
            // The switch is turned on before the settings are erased, so that their absence alone
            // can stop the recalculation.
            setAutomaticUpdate(1);
            TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
            ASSERT_NE(settings, nullptr);
            settings->erase(true);
            settings->close();
            ASSERT_EQ(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr);
        }
        calls.clear();
        step->seen.clear();
        // In the second case the derived assembly itself changes, and not even its own section,
        // number 3, is calculated.
        touch(c.derivedChanged ? derived : assemblyId);
        int expectedCalls = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // A recalculated section holds exactly the assembly's targets
            // again and has points from then on; the others are as they
            // were.
            if (c.recalculated[i]) ++expectedCalls;
            EXPECT_EQ(targetKeys(sections[i]), c.recalculated[i] ? roadKeys : before[i])
                << c.what << ", section " << i;
            // In the last case nothing runs, yet sections 0 and 2 still have their points from the
            // case before.
            if (c.recalculated[i]) calculated[i] = true;
            EXPECT_EQ(pointCount(sections[i]) > 0, calculated[i]) << c.what << ", section " << i;
        }
        // Each Road section runs its one Step subassembly once, so the third case gives two calls.
        // A Side entry in the list would mean that a wrong section was calculated.
        EXPECT_EQ(calls, std::vector<CString>(expectedCalls, L"Step")) << c.what;
        // Each calculation came after the reload: it saw the fresh targets.
        for (const std::vector<CString>& keys : step->seen) EXPECT_EQ(keys, roadKeys) << c.what;
    }
}

// Apart from the row with both switches off, each refused case breaks a single condition: one of
// the two switches, the exact class, or a design section on the sample line.
TEST_F(CorridorReactorSections, ACrossSectionChangeRecalculatesOnlyWithBothSwitchesOn) {
    derivedCrossSection = std::make_unique<RctDerivedClass<TqDbCrossSection>>(
        L"TqTestRctDerivedCrossSection", L"TqDbCrossSection");
    addSub();
    const ZcDbObjectId line = addLine(50);
    const ZcDbObjectId design = addDesignSection(line, assemblyId);
    const ZcDbObjectId exact = addCrossSection(line, new TqDbCrossSection());
    const ZcDbObjectId derived = addCrossSection(line, new RctDerived<TqDbCrossSection>());
    const ZcDbObjectId bare = addCrossSection(addLine(100), new TqDbCrossSection());

    struct Case {
        const char* what;
        bool sectionsReactor;
        int automatic;
        ZcDbObjectId changed;
        bool recalculated;
    };
    const Case cases[] = {
        {"both on", true, 1, exact, true},
        {"automatic updating off", true, 0, exact, false},
        {"the sections reactor off", false, 1, exact, false},
        {"both off", false, 0, exact, false},
        {"a derived cross section", true, 1, derived, false},
        {"a sample line without design section", true, 1, bare, false},
    };
    for (const Case& c : cases) {
        setAutomaticUpdate(c.automatic);
        tqscSetSectionRactorActive(c.sectionsReactor);
        ASSERT_EQ(tqscIsSectionRactorActive(), c.sectionsReactor);
        calls.clear();
        touch(c.changed);
        tqscSetSectionRactorActive(true);
        // One Step call is expected: the design section on the changed section's sample line has
        // one subassembly.
        EXPECT_EQ(calls, c.recalculated ? std::vector<CString>{L"Step"} : std::vector<CString>{})
            << c.what;
    }
    // The points date from the first case, the only one that calculates.
    EXPECT_GT(pointCount(design), 0);
}

// The redraw is seen as a modified notice for the design section, heard by a second reactor, while
// the empty call list shows that nothing was calculated.
TEST_F(CorridorReactorSections, AChangedViewRedrawsItsDesignSectionWithoutRecalculating) {
    derivedView = std::make_unique<RctDerivedClass<TqDbSectionView>>(L"TqTestRctDerivedView",
                                                                     L"TqDbSectionView");
    addSub();
    const ZcDbObjectId line = addLine(50);
    const ZcDbObjectId design = addDesignSection(line, assemblyId);
    const ZcDbObjectId exact = addView(line, new TqDbSectionView());
    const ZcDbObjectId derived = addView(line, new RctDerived<TqDbSectionView>());
    const ZcDbObjectId bare = addView(addLine(100), new TqDbSectionView());

    struct Case {
        const char* what;
        int automatic;
        ZcDbObjectId changed;
        bool redrawn;
    };
    // The settings are not asked: automatic updating off redraws too.
    const Case cases[] = {
        {"a section view", 1, exact, true},
        {"a section view, automatic updating off", 0, exact, true},
        {"a derived view", 1, derived, false},
        {"a view of a sample line without design section", 1, bare, false},
    };
    for (const Case& c : cases) {
        setAutomaticUpdate(c.automatic);
        // The listener lives for one case and has to come off the drawing before it is destroyed
        // at the end of the loop body.
        RctHeard heard;
        db()->addReactor(&heard);
        calls.clear();
        touch(c.changed);
        db()->removeReactor(&heard);
        EXPECT_EQ(heard.heard(design), c.redrawn) << c.what;
        EXPECT_TRUE(calls.empty()) << c.what;
    }
    EXPECT_EQ(pointCount(design), 0) << "never calculated";
}

// Unlike a mere change, erasing or unerasing a view calculates the design section, whatever the
// automatic switch says. Undo is the exception: it restores the recorded state by itself, so the
// reactor must not calculate on top of it.
TEST_F(CorridorReactorSections, AnErasedOrUnerasedViewRecalculatesItsDesignSectionOutsideUndo) {
    derivedView = std::make_unique<RctDerivedClass<TqDbSectionView>>(L"TqTestRctDerivedView",
                                                                     L"TqDbSectionView");
    addSub();
    const ZcDbObjectId line = addLine(50);
    const ZcDbObjectId design = addDesignSection(line, assemblyId);
    const ZcDbObjectId view = addView(line, new TqDbSectionView());
    const ZcDbObjectId derived = addView(line, new RctDerived<TqDbSectionView>());
    const ZcDbObjectId bare = addView(addLine(100), new TqDbSectionView());
    // Automatic updating off: the erase branch does not ask the settings.
    setAutomaticUpdate(0);
    const std::vector<CString> once{L"Step"};

    calls.clear();
    db()->startUndoGroup();
    setErased(view, true);
    db()->endUndoGroup();
    EXPECT_EQ(calls, once) << "erased";
    EXPECT_GT(pointCount(design), 0);

    calls.clear();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(ZcDbObjectPointer<TqDbSectionView>(view, ZcDb::kForRead).openStatus(), Zcad::eOk)
        << "undo brought the view back";
    EXPECT_TRUE(calls.empty()) << "unerased by undo";

    calls.clear();
    setErased(view, true);
    EXPECT_EQ(calls, once) << "erased again";
    calls.clear();
    // The same unerase as in the undo step, but made directly, and now it does calculate.
    setErased(view, false);
    EXPECT_EQ(calls, once) << "unerased";

    calls.clear();
    setErased(derived, true);
    setErased(derived, false);
    setErased(bare, true);
    EXPECT_TRUE(calls.empty()) << "a derived view, a view without design section";
}

TEST_F(CorridorReactorSections, AnErasedSubassemblyLeavesTheDesignSectionsOfItsAssembly) {
    const ZcDbObjectId kept = addSub();
    const ZcDbObjectId gone = addSub();
    const ZcDbObjectId section = addDesignSection(addLine(50), assemblyId);
    setAutomaticUpdate(1);
    // The section starts without results. Touching the assembly with the switch on calculates it,
    // so that there is a result of gone to lose.
    touch(assemblyId);
    auto holds = [&](const ZcDbObjectId& sub) {
        ZcDbObjectPointer<TqDbRedSection> open(section, ZcDb::kForRead);
        return open->appliedAssembly().appliedSubassembly(sub) != nullptr;
    };
    ASSERT_TRUE(holds(kept));
    ASSERT_TRUE(holds(gone));
    calls.clear();
    // The erase sets off a chain: the reactor takes gone out of the assembly, that change
    // recalculates the assembly's design section, and the section then holds a result for kept
    // only.
    setErased(gone, true);
    EXPECT_EQ(subsOfAssembly(), (std::vector<ZcDbObjectId>{kept}));
    EXPECT_FALSE(holds(gone)) << "its result left the design section";
    EXPECT_TRUE(holds(kept));
    // The one left is calculated twice: in the design section, which the
    // changed assembly has recalculated, and by its assembly.
    EXPECT_EQ(calls, (std::vector<CString>{L"Step", L"Step"}));
}

}  // namespace

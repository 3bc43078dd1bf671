/*
 * Checks what the module's database reactor does when alignments and corridors are appended,
 * changed and erased. The tests plug recording functions into the application object and into
 * tqagAlignmentAccess(), act on the drawing, and then read what was recorded. The recordings are
 * globals, so ReactorAlignments::SetUp clears them and plugs in the current-alignment functions
 * before each test. RealAlignments puts the saved access functions back instead, to run the same
 * paths with the module's own TqDbAlignment.
 */
#include "tqalignmentobjects/tqagdatabasereactor.h"

#include <string>
#include <vector>

#include "tqagtesting.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqagtest::TestAlignment;

// Names of the calls in the order they came, so that a test can check order and repeats together.
std::vector<std::string> reactorCalls;
void firstModified(const ZcDbObject*) {
    reactorCalls.push_back("first");
}
void secondModified(const ZcDbObject*) {
    reactorCalls.push_back("second");
}
void erasedCall(const ZcDbObject*, bool erased) {
    reactorCalls.push_back(erased ? "erased" : "unerased");
}
int borderCalls = 0;
ZcDbObjectId borderLayerSeen;
// Adds a point only when `points` is the very array inside the alignment, so a border length of 1
// afterwards shows that no copy was handed over. The cast makes this hook fit for TestAlignment
// objects alone; a test with another alignment class has to bring its own hook.
int countBorder(TqDbAlignment* alignment, const ZcDbObjectId& layer, ZcGePoint3dArray& points) {
    ++borderCalls;
    borderLayerSeen = layer;
    // The array handed over is the alignment's own.
    auto* test = reinterpret_cast<TestAlignment*>(alignment);
    if (&test->border == &points) points.append(ZcGePoint3d(5, 5, 0));
    return 1;
}

// One id serves as the current alignment whatever the drawing, since both functions below ignore
// the database they get.
ZcDbObjectId currentInTest;
ZcDbObjectId currentOf(ZcDbDatabase*) {
    return currentInTest;
}
void setCurrentOf(const ZcDbObjectId& id, ZcDbDatabase*) {
    currentInTest = id;
}

struct ReactorAlignments : tqagtest::LoadedAlignments {
    void SetUp() override {
        // The base goes first, so that the access functions set below replace those it leaves in
        // place.
        LoadedAlignments::SetUp();
        reactorCalls.clear();
        borderCalls = 0;
        borderLayerSeen = ZcDbObjectId::kNull;
        currentInTest = ZcDbObjectId::kNull;
        tqagAlignmentAccess().currentAlignment = &currentOf;
        tqagAlignmentAccess().setCurrentAlignment = &setCurrentOf;
        // Tests that expect an empty abort log must see only their own aborts.
        zrx::clearAbortLog();
    }
    // Opens the object for write, changes its description and closes it.
    void modify(const ZcDbObjectId& id) {
        // The pointer closes the object as this method returns, so the change is complete when the
        // test goes on.
        ZcDbObjectPointer<TqDbStyleCurve> curve(id, ZcDb::kForWrite);
        ASSERT_EQ(curve.openStatus(), Zcad::eOk);
        curve->setDescription(L"изменено");
    }
    void erase(const ZcDbObjectId& id, bool erasing = true) {
        // The last argument lets an erased object be opened too, without which it could not be
        // unerased.
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite, true);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        ASSERT_EQ(entity->erase(erasing), Zcad::eOk);
    }
};

TEST_F(ReactorAlignments, AppendedObjectsAreFiledByTheirNumberOnly) {
    struct Case {
        const char* what;
        int number;
        bool survey;
        const wchar_t* key;
        bool filedUnderKey;
    };
    // A negative number and a survey object each keep an alignment out, even though 9 would be a
    // valid number.
    const Case cases[] = {
        {"numbered", 7, false, L"7", true},
        {"numbered, no leading fill", 12, false, L"12", true},
        {"no number", -1, false, L"-1", false},
        {"survey alignment", 9, true, L"9", false},
    };
    for (const Case& c : cases) {
        auto* alignment = new TestAlignment();
        // Any id that is not null marks a survey alignment here; layer zero is simply at hand.
        if (c.survey) alignment->survey = db()->layerZero();
        const ZcDbObjectId id = addAlignment(c.number, alignment);
        EXPECT_EQ(filed(c.key) == id, c.filedUnderKey) << c.what;
    }
    ZcDbObjectPointer<TqDbTreeNode> root(app()->objectManager()->root(TqAg::kObjectAlignment, db()),
                                         ZcDb::kForRead);
    // Only 7 and 12 are entered. The count also shows that the other two were not filed under some
    // different key.
    EXPECT_EQ(root->count(), 2);
    // Starts as true, so a call that left it untouched would fail the check below.
    bool owned = true;
    ASSERT_TRUE(root->getObjectReferenceType(filed(L"7"), owned));
    EXPECT_FALSE(owned) << "entries are references";
}

TEST_F(ReactorAlignments, ACorridorIsFiledUnderTheCorridorRootWhenTheProjectHasOne) {
    // Without a corridor root there is nowhere to file it, and the host goes on.
    addCorridor(4);
    EXPECT_TRUE(filed(L"4", true).isNull());
    // The corridor must not fall back to the alignment root when its own root is absent.
    EXPECT_TRUE(filed(L"4").isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
    addCorridorRoot();
    const ZcDbObjectId corridor = addCorridor(5);
    EXPECT_EQ(filed(L"5", true), corridor);
    // The same number can stand under both roots, so the alignment root is checked as well.
    EXPECT_TRUE(filed(L"5").isNull());
}

TEST_F(ReactorAlignments, WithoutAnActiveProjectANumberedAlignmentIsNotFiledAndNothingAborts) {
    tqutSetProjectData(0, GUID{});
    addAlignment(7);
    // The project is put back before the lookup, which then runs in the same state as in the other
    // tests.
    tqutSetProjectData(1, tqagtest::kProject);
    EXPECT_TRUE(filed(L"7").isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ReactorAlignments, ModifiedFunctionsRunInOrderAndOneAppendedTwiceRunsTwice) {
    const ZcDbObjectId id = addAlignment(1);
    app()->ractorModifiedFuncs.append(&firstModified);
    app()->ractorModifiedFuncs.append(&secondModified);
    // A repeated function is kept as a second entry, and it runs in its own place after the second
    // function, not next to its first entry.
    app()->ractorModifiedFuncs.append(&firstModified);
    modify(id);
    EXPECT_EQ(reactorCalls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(ReactorAlignments, TheSkipFlagSkipsOneModificationAndIsCleared) {
    auto* alignment = new TestAlignment();
    const ZcDbObjectId id = addAlignment(1, alignment);
    app()->ractorModifiedFuncs.append(&firstModified);
    {
        // The change that asks to be passed over sets the flag as it modifies.
        ZcDbObjectPointer<TqDbStyleCurve> curve(id, ZcDb::kForWrite);
        // The flag is set within the same opening as the change, so both reach the reactor
        // together. The reactor clears it, which the read further down confirms.
        curve->m_bSkipNotification = true;
        curve->setDescription(L"не замечено");
    }
    EXPECT_TRUE(reactorCalls.empty());
    {
        ZcDbObjectPointer<TqDbStyleCurve> curve(id, ZcDb::kForRead);
        EXPECT_FALSE(curve->m_bSkipNotification);
    }
    modify(id);
    // Exactly one call: the skipped change is not made up for later, and the flag does not swallow
    // the next one.
    EXPECT_EQ(reactorCalls.size(), 1u);
}

TEST_F(ReactorAlignments, TheBorderHookRunsOnlyWhenTheDesignCheckIsOnAndItsStyleOpens) {
    auto* errorStyle = new tqagtest::TestErrorStyle();
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Границы");
    errorStyle->borderLayer = layer;
    const ZcDbObjectId styleId = tqtest::addObject(db(), errorStyle);
    app()->getBorderErrorDataFunc = &countBorder;

    // This alignment and the next each lack a single condition, first the check and then the
    // style, so each zero has just one possible cause.
    auto* unchecked = new TestAlignment();
    unchecked->errorStyle = styleId;
    modify(addAlignment(1, unchecked));
    EXPECT_EQ(borderCalls, 0) << "design check off";

    auto* noStyle = new TestAlignment();
    noStyle->checkError = true;
    modify(addAlignment(2, noStyle));
    EXPECT_EQ(borderCalls, 0) << "no design-check style";

    auto* checked = new TestAlignment();
    checked->checkError = true;
    checked->errorStyle = styleId;
    const ZcDbObjectId id = addAlignment(3, checked);
    modify(id);
    // The counter runs through the whole test, so 1 also means that appending this alignment did
    // not call the hook.
    EXPECT_EQ(borderCalls, 1);
    EXPECT_EQ(borderLayerSeen, layer);
    ZcDbObjectPointer<TestAlignment> after(id, ZcDb::kForRead);
    EXPECT_EQ(after->border.length(), 1);
}

// The module's own alignment and design-check style: the hook gets the
// style's border layer and the alignment's border array.
TEST_F(ReactorAlignments, TheBorderHookGetsTheBorderLayerOfARealDesignCheckStyle) {
    // Assigning the saved functions overwrites the whole set, so the two for the current alignment
    // have to be plugged in again after it.
    tqagAlignmentAccess() = savedAccess;
    tqagAlignmentAccess().currentAlignment = &currentOf;
    tqagAlignmentAccess().setCurrentAlignment = &setCurrentOf;
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Границы трассы");
    auto* style = new TqDbAlignmentErrorStyle();
    style->setBorderLayerId(layer);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    // countBorder reads its argument as a TestAlignment and cannot serve here; this hook makes the
    // same check of the array's address through errorBorderArray().
    app()->getBorderErrorDataFunc = [](TqDbAlignment* alignment, const ZcDbObjectId& seen,
                                       ZcGePoint3dArray& points) {
        ++borderCalls;
        borderLayerSeen = seen;
        if (&alignment->errorBorderArray() == &points) points.append(ZcGePoint3d(1, 2, 0));
        return 1;
    };
    auto* alignment = new TqDbAlignment();
    alignment->setCheckError(true);
    alignment->setErrorStyleId(styleId);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), alignment);
    modify(id);
    EXPECT_EQ(borderCalls, 1);
    EXPECT_EQ(borderLayerSeen, layer);
    ZcDbObjectPointer<TqDbAlignment> after(id, ZcDb::kForRead);
    ASSERT_EQ(after.openStatus(), Zcad::eOk);
    EXPECT_EQ(after->errorBorderArray().length(), 1);
}

TEST_F(ReactorAlignments, AModifiedAlignmentRedrawsEachOfItsLabels) {
    auto* alignment = new TestAlignment();
    const ZcDbObjectId label1 = tqtest::addToModelSpace(db(), new tqagtest::TestLabel());
    const ZcDbObjectId label2 = tqtest::addToModelSpace(db(), new tqagtest::TestLabel());
    alignment->labels.append(label1);
    alignment->labels.append(ZcDbObjectId::kNull);  // a label gone: passed over
    alignment->labels.append(label2);
    const ZcDbObjectId id = addAlignment(1, alignment);
    // Reset after everything has been appended, so that only openings caused by the change are
    // counted.
    tqagtest::TestLabel::writeOpens = 0;
    modify(id);
    // Two openings for three entries: the null id neither counts nor stops the label behind it.
    EXPECT_EQ(tqagtest::TestLabel::writeOpens, 2);
}

TEST_F(ReactorAlignments, WithTheSwitchOffNothingRunsOnAChangeButAppendsAreStillFiled) {
    auto* errorStyle = new tqagtest::TestErrorStyle();
    const ZcDbObjectId styleId = tqtest::addObject(db(), errorStyle);
    // Every condition for the hooks is met here: check on, style set, a label attached, functions
    // appended. Only the switch can then explain their silence.
    auto* alignment = new TestAlignment();
    alignment->checkError = true;
    alignment->errorStyle = styleId;
    alignment->labels.append(tqtest::addToModelSpace(db(), new tqagtest::TestLabel()));
    const ZcDbObjectId id = addAlignment(1, alignment);
    app()->ractorModifiedFuncs.append(&firstModified);
    app()->ractorErasedFuncs.append(&erasedCall);
    app()->getBorderErrorDataFunc = &countBorder;
    currentInTest = id;
    tqagtest::TestLabel::writeOpens = 0;

    alignmentRactorActive = 0;
    modify(id);
    erase(id);
    const ZcDbObjectId appended = addAlignment(8);
    // The switch is a global, so it goes back on before the checks and stays on for later tests.
    alignmentRactorActive = 1;

    EXPECT_TRUE(reactorCalls.empty());
    EXPECT_EQ(borderCalls, 0);
    EXPECT_EQ(tqagtest::TestLabel::writeOpens, 0);
    EXPECT_EQ(currentInTest, id) << "the current alignment stays while the switch is off";
    // Filing does not depend on the switch, unlike the reactions to changes and erasing.
    EXPECT_EQ(filed(L"8"), appended);
}

TEST_F(ReactorAlignments, ErasingTheCurrentAlignmentClearsItAndErasingAnotherLeavesIt) {
    const ZcDbObjectId current = addAlignment(1);
    const ZcDbObjectId other = addAlignment(2);
    app()->ractorErasedFuncs.append(&erasedCall);
    currentInTest = current;
    // Another alignment is erased first, to show that the reactor compares ids before it clears
    // the current one.
    erase(other);
    EXPECT_EQ(currentInTest, current);
    erase(current);
    EXPECT_TRUE(currentInTest.isNull());
    // An unerase clears it as well.
    currentInTest = current;
    erase(current, false);
    EXPECT_TRUE(currentInTest.isNull());
    // The first entry comes from the alignment that was not current: the erased functions run for
    // it as well.
    EXPECT_EQ(reactorCalls, (std::vector<std::string>{"erased", "erased", "unerased"}));
}

TEST_F(ReactorAlignments, AnObjectOfAClassDerivedFromTheAlignmentIsNotHandled) {
    app()->ractorModifiedFuncs.append(&firstModified);
    app()->ractorErasedFuncs.append(&erasedCall);
    // The reactor goes by the exact class. A derived object is not filed, calls no functions and,
    // when erased, does not clear the current alignment.
    auto* child = new tqagtest::TestAlignmentChild();
    const ZcDbObjectId id = addAlignment(6, child);
    EXPECT_TRUE(filed(L"6").isNull());
    currentInTest = id;
    modify(id);
    erase(id);
    EXPECT_TRUE(reactorCalls.empty());
    EXPECT_EQ(currentInTest, id);
}

}  // namespace

namespace {

// The module's own alignments, as the module describes them.
struct RealAlignments : tqagtest::LoadedAlignments {
    void SetUp() override {
        LoadedAlignments::SetUp();
        // Undoes the access functions that LoadedAlignments::SetUp leaves, so this line has to
        // follow it.
        tqagAlignmentAccess() = savedAccess;
    }
    ZcDbObjectId addRealAlignment(int number, bool survey = false) {
        auto* alignment = new TqDbAlignment();
        alignment->setNumber(number);
        if (survey) alignment->setSurveyObjectId(db()->layerZero());
        return tqtest::addToModelSpace(db(), alignment);
    }
};

TEST_F(RealAlignments, AnAppendedAlignmentIsFiledByNumberAndFoundAgain) {
    const ZcDbObjectId seven = addRealAlignment(7);
    addRealAlignment(9, true);
    addRealAlignment(-1);
    EXPECT_EQ(filed(L"7"), seven);
    EXPECT_TRUE(filed(L"9").isNull()) << "a survey alignment";
    TqDbAlignment* found = app()->objectManager()->alignment(7, ZcDb::kForRead, db());
    // The pointer is used right below, so the test has to stop here when it is null.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->objectId(), seven);
    EXPECT_EQ(found->number(), 7);
    // The manager returned an open object through a plain pointer, so nothing closes it unless the
    // test does.
    found->close();
    EXPECT_EQ(app()->objectManager()->alignment(9, ZcDb::kForRead, db()), nullptr);
    EXPECT_EQ(app()->objectManager()->objectType(seven), TqAg::kObjectAlignment);
}

TEST_F(RealAlignments, AnObjectFiledUnderANumberThatIsNoAlignmentIsNotOpenedAsOne) {
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new ZcDbLine());
    {
        // The block closes the root, open for write here, before the manager looks the number up.
        ZcDbObjectPointer<TqDbTreeNode> root(
            app()->objectManager()->root(TqAg::kObjectAlignment, db()), ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        root->setAtReference(L"4", line);
    }
    // The id lookup does not check the class and returns the line. This has to hold first, or the
    // null below could come from a missing entry instead of the class check.
    ASSERT_EQ(app()->objectManager()->alignmentId(4, db()), line);
    EXPECT_EQ(app()->objectManager()->alignment(4, ZcDb::kForRead, db()), nullptr);
}

}  // namespace

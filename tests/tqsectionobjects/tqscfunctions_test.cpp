/*
 * Exercises the section module's free functions against the two places they draw on: the
 * application object, which holds the style manager, reactor switches, callback slots and current
 * section item, and the current drawing, whose settings drive the formatters. Most tests go
 * through a free function and then read the same state directly from the application object, so a
 * function wired to the wrong slot shows up. That state outlives a single call, so the tests put
 * back what they change: switches on, callbacks null, the item empty, the drawing current. The
 * last test builds its own objects and compares the erase question for each id.
 */
#include "tqsectionobjects/tqscfunctions.h"

#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using ScFunctions = sctest::LoadedSections;
using ScRemoveMessage = sctest::AlignmentSections;

// Roots are checked two ways: the three named ones by opening the node and reading its key, the
// lookup by type number by comparing it with the manager's own answer. The assertion on the
// application comes first because the next lines dereference it.
TEST_F(ScFunctions, TheStyleManagerAndTheRootsAreTheApplications) {
    ASSERT_NE(app(), nullptr);
    TqScStyleManager* manager = tqscStyleManager();
    EXPECT_EQ(manager, app()->styleManager());
    EXPECT_EQ(tqscModuleStylesRoot(db()), manager->root(db()));
    struct Case {
        ZcDbObjectId (*root)(ZcDbDatabase*);
        const wchar_t* key;
    };
    for (const Case& c :
         {Case{&tqscLineStylesRoot, L"Sample_Line"}, Case{&tqscSectionStylesRoot, L"Section"},
          Case{&tqscViewStylesRoot, L"Section_View"}}) {
        // The pointer lives for one pass of the loop, so each root is closed again before the next
        // one is opened.
        ZcDbObjectPointer<TqDbTreeNode> node(c.root(db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << c.key;
        EXPECT_EQ(node->key(), CString(c.key));
    }
    ZcDbObjectPointer<TqDbTreeNode> module(tqscModuleStylesRoot(db()), ZcDb::kForRead);
    ASSERT_EQ(module.openStatus(), Zcad::eOk);
    EXPECT_EQ(module->key(), CString(L"Sections_Root"));
    // Closed by hand because the pointer stays in scope to the end of the test, and the root would
    // otherwise still be open for read during the lookups below.
    module.close();
    // Both sides get the same number, so this shows only that the number is passed on unchanged.
    // 12345 is held to the same agreement, without saying what the answer is.
    for (int type : {10, 15, 21, 53, 65, 85, 93, 12345})
        EXPECT_EQ(tqscStylesRoot(static_cast<TqSc::StyleType>(type), db()),
                  manager->styleRoot(type, db()))
            << type;
    // Ties the two kinds of lookup together: type 10 must lead to the very root that the sample
    // line function returns.
    EXPECT_EQ(tqscStylesRoot(static_cast<TqSc::StyleType>(10), db()), tqscLineStylesRoot(db()));
}

TEST_F(ScFunctions, EachSwitchAnswersWhatWasSet) {
    struct Case {
        // The row's switch is set through its own function but read back through the application
        // by this value, which catches a setter that reaches a different switch.
        TqSc::ReactorSwitch which;
        bool (*get)();
        void (*set)(bool);
    };
    // The last two rows have no getter to test, so their null pointer must be checked before each
    // call; their state is read from the application alone.
    const Case cases[] = {
        {TqSc::kSwitchLine, &tqscIsLineRactorActive, &tqscSetLineRactorActive},
        {TqSc::kSwitchSection, &tqscIsSectionRactorActive, &tqscSetSectionRactorActive},
        {TqSc::kSwitchSource, &tqscIsSourceRactorActive, &tqscSetSourceRactorActive},
        {TqSc::kSwitchView, &tqscIsViewRactorActive, &tqscSetViewRactorActive},
        {TqSc::kSwitchGroup, &tqscIsGroupRactorActive, &tqscSetGroupRactorActive},
        {TqSc::kSwitchRedSection, &tqscIsRedSectionRactorActive, &tqscSetRedSectionRactorActive},
        {TqSc::kSwitchVolumeSection, &tqscIsVolumeSectionRactorActive,
         &tqscSetVolumeSectionRactorActive},
        {TqSc::kSwitchAlignment, nullptr, &tqscSetAlignmentRactorActive},
        {TqSc::kSwitchSectionByLine, nullptr, &tqscSetSectionByLineRactorActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        if (c.get) EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_FALSE(app()->isSwitchOn(c.which));
        if (c.get) EXPECT_FALSE(c.get());
        // Only this switch went off.
        for (int other = 0; other < TqSc::kSwitchCount; ++other)
            if (other != c.which)
                EXPECT_TRUE(app()->isSwitchOn(static_cast<TqSc::ReactorSwitch>(other))) << other;
        // Has to come before the next row, whose inner loop expects all other switches on: with
        // the line switch left off, the section row would fail on it.
        c.set(true);
        EXPECT_TRUE(app()->isSwitchOn(c.which));
        if (c.get) EXPECT_TRUE(c.get());
    }
}

// The functions from here to scfBound serve as recognisable addresses. The tests compare them with
// the slots and do not call them, so their bodies and results play no part.
void scfObjectEvent(ZcDbObject*) {}
void scfNoArgument() {}
int scfElevation(const CString&, const ZcGePoint2d&, double&) {
    return 1;
}
int scfBound(const ZcDbObjectId&, ZcGePoint2d&, ZcGePoint2d&) {
    return 1;
}

// Records what scfCreate was last given. It keeps its value between calls, so a test must null it
// before checking that no callback ran.
ZcDbObject* g_handed = nullptr;
int scfCreate(ZcDbObject* object) {
    g_handed = object;
    // Any value but 0 would do, since 0 is what an invoker answers with no callback set; 17 coming
    // back shows that the callback's own result is returned.
    return 17;
}

TEST_F(ScFunctions, CallbackSettersFillTheirSlotsAndNullEmptiesThem) {
    using App = TqScObjectsApp;
    struct ObjectCase {
        void (*set)(App::ObjectEventFunc);
        // A pointer to a member, so that one loop can read a different field of the application
        // for each setter.
        App::ObjectEventFunc App::*slot;
    };
    for (const ObjectCase& c :
         {ObjectCase{&tqscSetSectionsRactorAppendFunc, &App::sectionsRactorAppendFunc},
          ObjectCase{&tqscSetSourceRactorAppendFunc, &App::sourceRactorAppendFunc},
          ObjectCase{&tqscSetSourceRactorModifiedFunc, &App::sourceRactorModifiedFunc},
          ObjectCase{&tqscSetSectionRactorAppendFunc, &App::sectionRactorAppendFunc},
          ObjectCase{&tqscSetSectionRactorModifiedFunc, &App::sectionRactorModifiedFunc},
          ObjectCase{&tqscSetLineRactorModifiedFunc, &App::lineRactorModifiedFunc}}) {
        c.set(&scfObjectEvent);
        EXPECT_EQ(app()->*c.slot, &scfObjectEvent);
        c.set(nullptr);
        EXPECT_EQ(app()->*c.slot, nullptr);
    }
    struct NoArgumentCase {
        void (*set)(App::NoArgumentEventFunc);
        App::NoArgumentEventFunc App::*slot;
    };
    for (const NoArgumentCase& c :
         {NoArgumentCase{&tqscSetSourceRactorErasedFunc, &App::sourceRactorErasedFunc},
          NoArgumentCase{&tqscSetSectionRactorErasedFunc, &App::sectionRactorErasedFunc},
          NoArgumentCase{&tqscSetGroupRactorModifiedFunc, &App::groupRactorModifiedFunc},
          NoArgumentCase{&tqscSetGroupRactorErasedFunc, &App::groupRactorErasedFunc},
          NoArgumentCase{&tqscSetLineRactorErasedFunc, &App::lineRactorErasedFunc}}) {
        c.set(&scfNoArgument);
        EXPECT_EQ(app()->*c.slot, &scfNoArgument);
        c.set(nullptr);
        EXPECT_EQ(app()->*c.slot, nullptr);
    }
    tqscSetReliefSurfaceElevationFunc(&scfElevation);
    EXPECT_EQ(app()->reliefSurfaceElevationFunc, &scfElevation);
    tqscSetRedSectionBoundFunc(&scfBound);
    EXPECT_EQ(app()->redSectionBoundFunc, &scfBound);
    // Checked while the two other slots are already filled, so a setter above that also wrote to
    // this one would be noticed.
    EXPECT_EQ(app()->sectionViewGetGeologySectionBorderFunc, nullptr);
    tqscSetSectionViewGetGeologySectionBorderFunc(&scfBound);
    EXPECT_EQ(app()->sectionViewGetGeologySectionBorderFunc, &scfBound);
    tqscSetReliefSurfaceElevationFunc(nullptr);
    tqscSetRedSectionBoundFunc(nullptr);
    tqscSetSectionViewGetGeologySectionBorderFunc(nullptr);
    EXPECT_EQ(app()->reliefSurfaceElevationFunc, nullptr);
    EXPECT_EQ(app()->redSectionBoundFunc, nullptr);
    EXPECT_EQ(app()->sectionViewGetGeologySectionBorderFunc, nullptr);
}

// Each row runs empty, set, empty again. The third step shows that a null callback returns the
// invoker to answering 0, not just that it starts out that way.
TEST_F(ScFunctions, InvokersHandTheObjectOnAndAnswerZeroWithoutACallback) {
    using App = TqScObjectsApp;
    struct Case {
        void (*set)(App::CreateInProjectFunc);
        int (*invoke)(ZcDbObject*);
    };
    ZcDbXrecord object;
    for (const Case& c :
         {Case{&tqscSetCreateInProjectSampleLineFunc, &tqscCreateInProjectSampleLine},
          Case{&tqscSetCreateInProjectSectionSourceFunc, &tqscCreateInProjectSectionSource},
          Case{&tqscSetCreateInProjectCrossSectionFunc, &tqscCreateInProjectCrossSection}}) {
        g_handed = nullptr;
        EXPECT_EQ(c.invoke(&object), 0);
        EXPECT_EQ(g_handed, nullptr);
        c.set(&scfCreate);
        EXPECT_EQ(c.invoke(&object), 17);
        EXPECT_EQ(g_handed, &object);
        c.set(nullptr);
        // The call before left the object's address here; without this reset the last check of the
        // row would fail although no callback ran.
        g_handed = nullptr;
        EXPECT_EQ(c.invoke(&object), 0);
        EXPECT_EQ(g_handed, nullptr);
    }
    // Each invoker calls only its own slot.
    tqscSetCreateInProjectCrossSectionFunc(&scfCreate);
    EXPECT_EQ(tqscCreateInProjectSampleLine(&object), 0);
    EXPECT_EQ(tqscCreateInProjectSectionSource(&object), 0);
    EXPECT_EQ(tqscCreateInProjectCrossSection(&object), 17);
    tqscSetCreateInProjectCrossSectionFunc(nullptr);
}

TEST_F(ScFunctions, FormattersPromptThroughTheDrawingsTemplates) {
    struct Case {
        int kind;
        CString (*toText)(double);
    };
    // Pairs each formatter with the settings kind it must use. A formatter reading another kind's
    // template would give a different text wherever the two templates differ.
    const Case cases[] = {
        {2, &tqscDoubleToString},    {3, &tqscDistanceToString}, {4, &tqscCoordinateToString},
        {5, &tqscElevationToString}, {6, &tqscAngleToString},    {7, &tqscDirectionToString},
        {8, &tqscAreaToString},      {9, &tqscVolumeToString},   {10, &tqscGradeToString},
        {12, &tqscPaperToString},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TqStValue* format = tqstSettingsValue(c.kind, db());
        ASSERT_NE(format, nullptr);
        // The one-argument lookup names no database, so returning the same pointer shows that it
        // works on the current drawing.
        EXPECT_EQ(tqscSettingsValue(c.kind), format);
        ASSERT_NE(format->asDouble(), nullptr);
        // A fraction, a negative number and zero; zero too must give a text, since an empty one
        // means there is no template.
        for (double value : {1.2345, -7.0, 0.0}) {
            const CString text = c.toText(value);
            EXPECT_FALSE(text.IsEmpty());
            EXPECT_EQ(text, format->asDouble()->valueToPrompt(value));
        }
    }
    // The formats differ by kind, and the functions follow them.
    EXPECT_NE(tqscAreaToString(1.5), tqscGradeToString(1.5));
}

TEST_F(ScFunctions, AKindTheSettingsDoNotKnowHasNoValue) {
    // Covers a number below the range and two above the highest kind used by the formatters, 12.
    // Kind 0 has a value although no formatter in the table above uses it.
    for (int kind : {-1, 13, 99}) EXPECT_EQ(tqscSettingsValue(kind), nullptr) << kind;
    EXPECT_NE(tqscSettingsValue(0), nullptr);
}

TEST_F(ScFunctions, WithoutTemplatesTheFormattersAnswerEmptyTexts) {
    // No drawing current: there are no settings to format by.
    zcDocManager->setCurDocument(nullptr);
    // The document and the working database are both cleared, then both restored below. The
    // closing check gets a text for 3.5 again, so the earlier empty answer was not remembered.
    zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(tqscSettingsValue(3), nullptr);
    for (CString (*toText)(double) :
         {&tqscDoubleToString, &tqscDistanceToString, &tqscCoordinateToString,
          &tqscElevationToString, &tqscAngleToString, &tqscDirectionToString, &tqscAreaToString,
          &tqscVolumeToString, &tqscGradeToString, &tqscPaperToString})
        EXPECT_TRUE(toText(3.5).IsEmpty());
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    EXPECT_FALSE(tqscDistanceToString(3.5).IsEmpty());
}

TEST_F(ScFunctions, TheCurrentSectionItemIsKeptAsGiven) {
    EXPECT_TRUE(tqscCurrentSectionItem().IsEmpty());
    tqscSetCurrentSectionItem(L"Сечение 3");
    EXPECT_EQ(tqscCurrentSectionItem(), CString(L"Сечение 3"));
    EXPECT_EQ(app()->currentSectionItem, CString(L"Сечение 3"));
    // Setting an empty text is how the item is cleared, and it leaves the state the test began
    // with.
    tqscSetCurrentSectionItem(L"");
    EXPECT_TRUE(tqscCurrentSectionItem().IsEmpty());
}

// The detailed question needs an object of a known type that opens and has a name. The plain one
// is expected for the alignment, the sections object, the line given no name, the erased line and
// the null id.
TEST_F(ScRemoveMessage, TheQuestionNamesTheModulesObjectsByWordAndName) {
    const ZcDbObjectId line = addLine(20, [](TqDbSampleLine& l) { l.setName(L"Л-1"); });
    auto* section = new TqDbCrossSection();
    section->setName(L"Земля");
    const ZcDbObjectId sectionId = tqtest::addToModelSpace(db(), section);
    auto* view = new TqDbSectionView();
    view->setName(L"Окно 1");
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    auto* group = new TqDbSampleGroup();
    group->setName(L"Группа");
    const ZcDbObjectId groupId = tqtest::addToModelSpace(db(), group);
    const ZcDbObjectId unnamed = addLine(40);
    // Named before it is erased, so the plain question expected for it comes from the erasure and
    // not from a missing name.
    ZcDbObjectId erased = addLine(60, [](TqDbSampleLine& l) { l.setName(L"Л-3"); });
    {
        // The inner block closes the line before the question is asked; the id stays valid as a
        // value but now refers to an erased object.
        ZcDbObjectPointer<TqDbSampleLine> gone(erased, ZcDb::kForWrite);
        ASSERT_EQ(gone.openStatus(), Zcad::eOk);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    const CString plain(L"Удалить объект из чертежа ?");
    struct Case {
        ZcDbObjectId id;
        CString question;
    };
    // The detailed texts have two spaces after the first word and the plain one has a single
    // space; the comparison is exact, so both must stay as they are.
    for (const Case& c : {
             Case{line, L"Удалить  линию сечения <Л-1> из чертежа ?"},
             Case{sectionId, L"Удалить  сечение <Земля> из чертежа ?"},
             Case{viewId, L"Удалить  окно сечения <Окно 1> из чертежа ?"},
             Case{groupId, L"Удалить  группу линий сечений <Группа> из чертежа ?"},
             Case{alignmentId, plain},
             Case{sectionsId, plain},
             Case{unnamed, plain},
             Case{erased, plain},
             Case{ZcDbObjectId::kNull, plain},
         })
        EXPECT_EQ(tqscRemoveMessage(c.id), c.question) << c.question.GetString();
}

}  // namespace

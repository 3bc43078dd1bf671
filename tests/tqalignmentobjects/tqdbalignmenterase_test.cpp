// What goes with an alignment when it is erased and comes back when it is
// unerased, and an alignment transformed through its points of intersection.
#include <cmath>
#include <memory>

#include "alignmenttesting.h"
#include "tqagtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Fixture for erasing alignments that are filed under a project. addRealAlignment makes one,
// eraseAlignment erases or restores it, and isErased looks at the state of any object that depends
// on it.
struct AlignmentErase : tqagtest::LoadedAlignments {
    ZcDbObjectId styleId;

    void SetUp() override {
        tqagtest::LoadedAlignments::SetUp();
        // The named styled entities that stand for profiles, views and sections.
        aligntest::registerAlignmentClasses();
        // The module's own alignment class, so that the reactor files the
        // alignments of these tests under the project.
        tqagAlignmentAccess() = savedAccess;
        // The labels made in these tests share this one style.
        styleId = tqtest::addObject(db(), new TqDbLabelStyle());
    }
    // Adds an alignment along a right-angled line. Number and project are set before it enters the
    // database, because it is filed under them: filed(L"1") finds number 1 straight afterwards.
    ZcDbObjectId addRealAlignment(int number) {
        auto* alignment = new TqDbAlignment();
        ZcGePoint2dArray points;
        points.append(ZcGePoint2d(0, 0));
        points.append(ZcGePoint2d(100, 0));
        points.append(ZcGePoint2d(100, 100));
        alignment->plan().append(ZcGePolyline2d(points));
        alignment->setNumber(number);
        alignment->setHasProject(true);
        alignment->setProjectGUID(tqagtest::kProject);
        return tqtest::addToModelSpace(db(), alignment);
    }
    bool isErased(const ZcDbObjectId& id) {
        // The last argument lets erased objects be opened; without it an erased object would fail
        // to open and be reported as not erased.
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
        return object.openStatus() == Zcad::eOk && object->isErased();
    }
    Zcad::ErrorStatus eraseAlignment(const ZcDbObjectId& id, bool erasing) {
        // Opened with erased objects allowed, because the same helper also restores: with erasing
        // false the alignment is already erased.
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite, true);
        EXPECT_EQ(alignment.openStatus(), Zcad::eOk);
        return alignment->erase(erasing);
    }
};

TEST_F(AlignmentErase, DependantsGoWithTheAlignmentAndComeBackButTheCorridorParts) {
    const ZcDbObjectId id = addRealAlignment(1);
    // Checks that the alignment is filed to begin with, so that the empty answer after erasing
    // means something.
    ASSERT_EQ(filed(L"1"), id);
    const ZcDbObjectId profile = aligntest::addNamedEntity(db(), L"Профиль");
    const ZcDbObjectId view = aligntest::addNamedEntity(db(), L"Вид");
    const ZcDbObjectId sections = aligntest::addNamedEntity(db(), L"Сечения");
    const ZcDbObjectId corridor =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    // Any style object stands for the material data.
    auto* materialObject = new TqDbLabelStyle();
    const ZcDbObjectId material = tqtest::addObject(db(), materialObject);
    const ZcDbObjectId label = tqtest::addToModelSpace(
        db(), new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 1, 0.5, id));
    ZcDbObjectId tree, leaf;
    {
        // All links are made in one write open that ends with this scope, so the alignment is
        // closed when eraseAlignment opens it again.
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
        alignment->profileAppend(profile);
        alignment->viewAppend(view);
        alignment->setSectionsId(sections);
        alignment->setCorridorDataId(corridor);
        alignment->setMaterialDataId(material);
        alignment->labelSet().labelAppend(label);
        alignment->createCorridorSurfaceDescTreeRoot(db());
        tree = alignment->idCorridorSurfaceDescTree();
        alignment->createCorridorSurfaceDescTreeRoot(db());
        EXPECT_EQ(alignment->idCorridorSurfaceDescTree(), tree) << "made once";
    }
    ASSERT_FALSE(tree.isNull());
    {
        // A node below the root shows that erasing reaches through the tree and not only to the
        // root the alignment refers to.
        auto* node = new TqDbTreeNode(L"Поверхность", 0);
        node->setKey(L"Поверхность");
        leaf = tqtest::addObject(db(), node);
        ZcDbObjectPointer<TqDbTreeNode> root(tree, ZcDb::kForWrite);
        root->setAt(L"Поверхность", leaf, true);
    }
    ASSERT_EQ(eraseAlignment(id, true), Zcad::eOk);
    for (const ZcDbObjectId& gone :
         {id, profile, view, sections, corridor, material, label, tree, leaf})
        EXPECT_TRUE(isErased(gone)) << gone.handle();
    EXPECT_TRUE(filed(L"1").isNull()) << "out of the project's alignments";
    {
        // The erased alignment is opened on purpose to look at its set. Its own label is erased
        // but stays listed, unlike a label in another alignment's set, which is taken out in the
        // next test.
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead, true);
        EXPECT_EQ(alignment->labelSet().labelCount(), 1) << "its own labels stay listed";
    }
    ASSERT_EQ(eraseAlignment(id, false), Zcad::eOk);
    // Restoring the alignment brings back these dependants, while the corridor entity, the tree
    // root and its leaf stay erased.
    for (const ZcDbObjectId& back : {id, profile, view, sections, material, label})
        EXPECT_FALSE(isErased(back)) << back.handle();
    for (const ZcDbObjectId& gone : {corridor, tree, leaf}) EXPECT_TRUE(isErased(gone));
}

TEST_F(AlignmentErase, ALabelOfAnotherAlignmentNamingThisOneGoesAndLeavesThatSet) {
    const ZcDbObjectId first = addRealAlignment(1);
    const ZcDbObjectId second = addRealAlignment(2);
    auto* pointOn = new TqDbAlignmentLabel(TqAg::kStyleLabelPointOn, styleId, second);
    // The label was made for the second alignment and sits in its set, but now names the first
    // one. Erasing the first therefore has to reach into the set of another alignment.
    pointOn->setAlignment(first);
    const ZcDbObjectId naming = tqtest::addToModelSpace(db(), pointOn);
    // The control: it belongs to the second alignment and has no tie to the first, so it must
    // survive.
    const ZcDbObjectId plain = tqtest::addToModelSpace(
        db(), new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 1, 0.5, second));
    {
        // The scope closes the second alignment, whose label set has to change while the first is
        // being erased.
        ZcDbObjectPointer<TqDbAlignment> other(second, ZcDb::kForWrite);
        other->labelSet().labelAppend(naming);
        other->labelSet().labelAppend(plain);
    }
    ASSERT_EQ(eraseAlignment(first, true), Zcad::eOk);
    EXPECT_TRUE(isErased(naming));
    EXPECT_FALSE(isErased(plain));
    ZcDbObjectPointer<TqDbAlignment> other(second, ZcDb::kForRead);
    // The set shrinks from two labels to one, and the plain label moves from position 1 to 0.
    ASSERT_EQ(other->labelSet().labelCount(), 1);
    EXPECT_EQ(other->labelSet().labelAt(0), plain);
}

TEST_F(AlignmentErase, ASurveyAlignmentStaysUnlessErasingIsEnabled) {
    const ZcDbObjectId id = addRealAlignment(3);
    const ZcDbObjectId survey = aligntest::addNamedEntity(db(), L"Съёмка");
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
        alignment->setSurveyObjectId(survey);
    }
    // The switch is global, so its value is kept here and put back at the end for the tests that
    // follow. The checks in between are EXPECT_ and not ASSERT_, so a failure does not skip the
    // restoring line.
    const int enabled = tqobIsEraseEnabled();
    tqobSetEraseEnabled(0);
    // With a survey object set and erasing disabled, erase answers with status 1, compared here as
    // a plain number, and the alignment stays.
    EXPECT_EQ(static_cast<int>(eraseAlignment(id, true)), 1);
    EXPECT_FALSE(isErased(id));
    // The same call succeeds once the switch is on, which shows that the survey link alone does
    // not block erasing.
    tqobSetEraseEnabled(1);
    EXPECT_EQ(eraseAlignment(id, true), Zcad::eOk);
    EXPECT_TRUE(isErased(id));
    tqobSetEraseEnabled(enabled);
}

}  // namespace

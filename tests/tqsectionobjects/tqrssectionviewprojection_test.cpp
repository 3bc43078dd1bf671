// The projection marks of a section view: how a mark classifies and
// projects its object onto the view's sample line, takes its elevation, and
// how the view draws the marks' labels.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrsprojectionsectionset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using PmPrim = tqheadless::RecordedPrimitive;
// Offsets and elevations compared with this bound stay near a hundred, so an absolute tolerance is
// enough. Label positions in the drawing test use a looser 1e-6.
constexpr double kPmTol = 1e-9;

// A sample line across "Ось 1" at station 100 (the offset of a plan point
// (100, y) is -y) and its view, window -30..30 by 90..120 at (1000, 500),
// with a label style showing a mark's name and kind at its position.
struct ProjectionMarks : sctest::AlignmentSections {
    // The sample line has to exist before the view, which stores its id. The view in turn gets its
    // id only on joining model space, and the line needs that id for viewAppend.
    void SetUp() override {
        AlignmentSections::SetUp();
        lineId = addLine(100);
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setStyleId(tqtest::addObject(db(), new TqDbSectionViewStyle()));
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        // At scale 1 a step in offset or elevation is a step of the same length in the drawing;
        // the drawing test measures label distances on that footing.
        view->setScale(1.0, 1.0);
        view->setOffsetDynamic(false);
        // The marks of the drawing test depend on this range: offset 35 falls outside it, offsets
        // -5 and 10 inside.
        view->setOffsetElevation(-30, 30, 90, 120);
        viewId = tqtest::addToModelSpace(db(), view);
        // The temporary pointer closes the line at the end of the statement, so open() can later
        // open it for reading.
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
        labelStyleId = addLabelStyle(true);
    }
    // The two pointers are members and would otherwise hold their objects open until the fixture
    // itself is destroyed, which is after the base class has torn down.
    void TearDown() override {
        view.close();
        line.close();
        AlignmentSections::TearDown();
    }
    // Adds a style with a single text component and returns its id. Passing false gives a complete
    // style that is merely switched off, so a missing label can then be put down to the visibility
    // flag alone.
    ZcDbObjectId addLabelStyle(bool visible) {
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Проекция");
        // The text is still being set up through the raw pointer after this call, so the code
        // relies on the layout keeping this very object and not a copy.
        style->layout().append(text);
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        // 90 is the number of the anchor "Точка вставки", as the last test of this fixture checks;
        // the label therefore starts at the mark itself.
        text->anchorPoint() = 90u;
        text->attachment() = 0u;  // top left: the text starts at the point
        // The bracketed names must match the value names that a mark label offers, listed in the
        // last test. For a mark of no object the text comes out as "Проекция: Пользовательский".
        text->contents() = CString(L"<[Название проекции]>: <[Тип объекта]>");
        style->visibility() = visible;
        return tqtest::addObject(db(), style);
    }
    // A mark at the position of the object with the rule, in the view's set.
    TqRsSectionViewProjection* add(const ZcGePoint2d& at, const ZcDbObjectId& object,
                                   TqSt::ProjectionElevationType rule, double delta = 0.0) {
        // open() has to be called first, since the set is reached through the open view. The
        // caller gets a borrowed pointer: the mark stays in the set, and removeAll() ends its use.
        auto* mark = new TqRsSectionViewProjection(at.x, at.y);
        mark->setName(L"Проекция");
        // A taken name is replaced by the next free one.
        view->projectionSet().append(mark);
        // Setting the object classifies the mark at once, which is why tests can check
        // objectType() before any updateProjection(). A null id leaves it a mark of no object.
        mark->setProjectionEntityId(object);
        mark->setElevationType(rule);
        mark->setElevationDelta(delta);
        mark->setLabelStyleId(labelStyleId);
        return mark;
    }
    // The view is opened for writing because add() changes its projection set; the line is only
    // read while marks are projected onto it.
    void open() {
        view.open(viewId, ZcDb::kForWrite);
        line.open(lineId, ZcDb::kForRead);
    }
    // Draws the marks through their set and not through the whole view, so the texts returned are
    // mark labels only. They come in drawing order, which the tests use to tell which mark each
    // belongs to.
    std::vector<PmPrim> drawTexts() {
        tqheadless::RecordingWorldDraw drawn;
        view->projectionSet().generateProjections(&drawn);
        return drawn.ofKind(PmPrim::Kind::kText);
    }

    // The ids stay usable while the objects are closed. The pointers below are empty until open()
    // is called, so a test must not touch view or line before that.
    ZcDbObjectId lineId, viewId, labelStyleId;
    ZcDbObjectPointer<TqDbSectionView> view;
    ZcDbObjectPointer<TqDbSampleLine> line;
};

// With no object to follow, the object rule has nothing to change and succeeds with the typed
// position. The pipe rule needs an elevation from an object, so it reports failure and leaves the
// position alone.
TEST_F(ProjectionMarks, AMarkOfNoObjectKeepsItsPlaceUnderItsOwnRuleAndNoneWithoutAnElevation) {
    open();
    TqRsSectionViewProjection* mark =
        add(ZcGePoint2d(5.0, 101.2), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    EXPECT_EQ(mark->ownerSectionView(), view.object());
    EXPECT_TRUE(mark->updateProjection(line.object()));
    EXPECT_EQ(mark->position(), ZcGePoint2d(5.0, 101.2));
    // Adding to an elevation there is none of leaves none, whatever the delta.
    for (double delta : {0.5, 9000.0, -1e21}) {
        // An elevation of -1e20 stands for none. Doubles of that size lie 16384 apart, so adding
        // 0.5 changes nothing, 9000 moves the sum to the neighbouring number and -1e21 moves it
        // far away. Looking for the marker after adding the delta would thus work for the first
        // value and miss the other two.
        mark->setElevationType(TqSt::kProjectionElevationPipeHalf);
        mark->setElevationDelta(delta);
        EXPECT_FALSE(mark->updateProjection(line.object())) << delta;
        EXPECT_EQ(mark->position(), ZcGePoint2d(5.0, 101.2)) << delta;
    }
    // Without a sample line there is nothing to project onto, so a null line is an ordinary
    // failure and not a crash.
    EXPECT_FALSE(mark->updateProjection(nullptr));
}

TEST_F(ProjectionMarks, AnErasedObjectTurnsTheMarkIntoOneOfNoObject) {
    // The point lies two units off the line in x, yet it still projects: its offset is -(-6) = 6,
    // and its elevation is 98.5 plus the delta 0.5, which makes 99.
    const ZcDbObjectId point =
        tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(102, -6, 98.5)));
    open();
    TqRsSectionViewProjection* mark =
        add(ZcGePoint2d(0.0, 0.0), point, TqSt::kProjectionElevationPipe, 0.5);
    EXPECT_EQ(mark->objectType(), TqSt::kProjectionPlatformPoint);
    EXPECT_EQ(mark->objectLayerName(), CString(L"0"));
    ASSERT_TRUE(mark->updateProjection(line.object()));
    EXPECT_NEAR(mark->offset(), 6.0, kPmTol);
    EXPECT_NEAR(mark->elevation(), 99.0, kPmTol);
    {
        // The inner scope closes the erased point before the mark tries to open it again.
        ZcDbObjectPointer<ZcDbPoint> erased(point, ZcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Zcad::eOk);
    }
    // The rule is changed because a mark of no object fails under a pipe rule, as the test above
    // shows. Under the object rule the update succeeds and its effect on the kind and names can be
    // seen.
    mark->setElevationType(TqSt::kProjectionElevationObject);
    EXPECT_TRUE(mark->updateProjection(line.object()));
    // The update itself notices that the object is gone: it resets the kind and clears the
    // object's name and layer, while the last projected offset stays.
    EXPECT_EQ(mark->objectType(), TqSt::kProjectionObject);
    EXPECT_TRUE(mark->objectName().IsEmpty());
    EXPECT_TRUE(mark->objectLayerName().IsEmpty());
    EXPECT_NEAR(mark->offset(), 6.0, kPmTol);
}

TEST_F(ProjectionMarks, ACurveGivesItsFirstCrossingAndABlockItsInsertion) {
    // The polyline zigzags over x = 100 three times. Halfway along each segment it is at y = 20,
    // 10 and -10 with z = 51, 53 and 56, so the crossings have offsets -20, -10 and 10.
    const ZcGePoint3dArray vertices({ZcGePoint3d(90, 20, 50), ZcGePoint3d(110, 20, 52),
                                     ZcGePoint3d(90, 0, 54), ZcGePoint3d(110, -20, 58)});
    const ZcDbObjectId polyline =
        tqtest::addToModelSpace(db(), new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices));
    // The insertion point is at (97, 8, 4), three units off the line. Only that point counts,
    // giving offset -8 and elevation 4; the rows and columns of the grid play no part.
    const ZcDbObjectId grid = tqtest::addToModelSpace(
        db(), new ZcDbMInsertBlock(ZcGePoint3d(97, 8, 4.0), ZcDbObjectId::kNull, 3, 1, 2, 2));
    open();
    ZcGePoint2dArray crossings;
    {
        ZcDbObjectPointer<ZcDbCurve> curve(polyline, ZcDb::kForRead);
        // In each resulting point x is the offset and y the elevation, not plan coordinates.
        ASSERT_TRUE(line->getProjection(curve.object(), crossings));
    }
    ASSERT_EQ(crossings.length(), 3);
    // The pipe rule is given to an object that has no pipe, so the delta is all that is added: 51
    // + 0.25 = 51.25.
    TqRsSectionViewProjection* mark =
        add(ZcGePoint2d(0, 0), polyline, TqSt::kProjectionElevationPipeFull, 0.25);
    EXPECT_EQ(mark->objectType(), TqSt::kProjectionPolyline3d);
    ASSERT_TRUE(mark->updateProjection(line.object()));
    EXPECT_NEAR(mark->offset(), crossings[0].x, kPmTol);
    EXPECT_NEAR(mark->elevation(), crossings[0].y + 0.25, kPmTol);
    EXPECT_NEAR(mark->offset(), -20.0, kPmTol);
    EXPECT_NEAR(mark->elevation(), 51.25, kPmTol);

    TqRsSectionViewProjection* block = add(ZcGePoint2d(0, 0), grid, TqSt::kProjectionElevationPipe);
    EXPECT_EQ(block->objectType(), TqSt::kProjectionPlatformBlock);
    ASSERT_TRUE(block->updateProjection(line.object()));
    EXPECT_EQ(block->position(), ZcGePoint2d(-8.0, 4.0));
}

TEST_F(ProjectionMarks, ANetworkMarkTakesItsPipeAndASpanWithoutPipeAddsNothing) {
    // Builds a network of two spans along x = 90..110 at y = 5 and then down x = 110. The second
    // span does not reach x = 100, so only segment 0 can supply a crossing.
    auto network = [&](bool piped) {
        auto* net = new TqDbNet();
        net->addVertexAt(0, ZcGePoint2d(90, 5), TqDbVertex::kVertex, 0);
        net->addVertexAt(1, ZcGePoint2d(110, 5), TqDbVertex::kVertex, 1);
        net->addVertexAt(2, ZcGePoint2d(110, -20), TqDbVertex::kVertex, 2);
        for (int i = 0; i < 2; ++i) {
            // Equal heights at both ends make the elevation 100 anywhere on the span, so a
            // difference from 100 in the results can only come from the pipe.
            net->segmentInfo(i)->setZInStartOfSegment(100.0);
            net->segmentInfo(i)->setZInEndOfSegment(100.0);
        }
        // The pipe goes on segment 0, the one that is crossed. Its diameter of 0.3 is added whole,
        // by half, or not at all, according to the rule.
        if (piped) {
            net->segmentInfo(0)->setPipeName(L"Ду300");
            net->segmentInfo(0)->setPipeDiam(0.3);
        }
        net->setUniqueName(piped ? L"В1" : L"К1");
        return tqtest::addToModelSpace(db(), net);
    };
    const ZcDbObjectId piped = network(true), bare = network(false);
    // Its first span crosses the line at offset -5.
    open();
    const struct {
        ZcDbObjectId network;
        TqSt::ProjectionElevationType rule;
        double expected;
    } cases[] = {{piped, TqSt::kProjectionElevationPipeFull, 100.3},
                 {piped, TqSt::kProjectionElevationPipeHalf, 100.15},
                 {piped, TqSt::kProjectionElevationPipe, 100.0},
                 {bare, TqSt::kProjectionElevationPipeFull, 100.0}};
    for (const auto& c : cases) {
        TqRsSectionViewProjection* mark = add(ZcGePoint2d(0, 0), c.network, c.rule);
        EXPECT_EQ(mark->objectType(), TqSt::kProjectionNetwork);
        ASSERT_TRUE(mark->updateProjection(line.object())) << c.rule;
        EXPECT_NEAR(mark->offset(), -5.0, kPmTol);
        EXPECT_NEAR(mark->elevation(), c.expected, kPmTol) << c.rule;
    }
    // The object's name is the network's unique name. Marks pile up in the set over the loop, and
    // index 0 is the one from the first case.
    EXPECT_EQ(view->projectionSet().at(0)->objectName(), CString(L"В1"));
}

TEST_F(ProjectionMarks, ACrossSectionOrAReliefSurfaceGivesTheElevationPlusTheDelta) {
    auto* section = new TqDbCrossSection();
    section->setName(L"Земля");
    section->setSampleLineId(lineId);
    // Between these points the section rises 4 over 40 units. At offset 10 that gives 98 + 30 / 40
    // * 4 = 101, and the delta 0.5 makes 101.5.
    section->pointAppend(-20.0, 98.0);
    section->pointAppend(20.0, 102.0);
    const ZcDbObjectId sectionId = tqtest::addToModelSpace(db(), section);
    ZcDbObjectPointer<TqDbCrossSection>(sectionId, ZcDb::kForWrite)->updateReferences();
    open();
    TqRsSectionViewProjection* mark =
        add(ZcGePoint2d(10.0, 0.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationSection, 0.5);
    // The name differs from the section's in case only, so the lookup has to ignore case.
    mark->setElevationSurface(L"земля");
    ASSERT_TRUE(mark->updateProjection(line.object()));
    EXPECT_NEAR(mark->elevation(), 101.5, kPmTol);
    mark->setElevationType(TqSt::kProjectionElevationSurface);
    // 42 is a value neither rule would give, so finding it again shows that a failed update leaves
    // the elevation untouched.
    mark->setElevation(42.0);
    // Without the relief function nothing gives an elevation: none results.
    EXPECT_FALSE(mark->updateProjection(line.object()));
    EXPECT_EQ(mark->elevation(), 42.0);
    // The function receives the plan point, not the offset: offset 10 at station 100 is (100,
    // -10), so it yields 90, and the mark adds its delta of 0.5.
    app()->reliefSurfaceElevationFunc = [](const CString&, const ZcGePoint2d& at, double& z) {
        z = at.y + 100.0;
        return 1;
    };
    EXPECT_TRUE(mark->updateProjection(line.object()));
    EXPECT_NEAR(mark->elevation(), 90.5, kPmTol);  // at (100, -10)
    // Resetting the function keeps it from outliving this test. The checks after its installation
    // are EXPECTs, which do not leave the test early, so this line is reached.
    app()->reliefSurfaceElevationFunc = nullptr;
}

TEST_F(ProjectionMarks, TheKindsCaptionAndItsLabelTextDiffer) {
    // The caption comes from objectTypeName(), the label from the drawn text, and the two use
    // separate wordings. Kinds 14 and -2 lie outside the list on either side and fall back to the
    // wording of kind 0.
    const struct {
        int type;
        const wchar_t* caption;
        const wchar_t* label;
    } cases[] = {{0, L"Проекция", L"Пользовательский"},  {3, L"2D полилиния", L"2Д полилиния"},
                 {4, L"3D полилиния", L"3Д полилиня"},   {13, L"Сеть", L"Инженерная сеть"},
                 {14, L"Проекция", L"Пользовательский"}, {-2, L"Проекция", L"Пользовательский"}};
    open();
    for (const auto& c : cases) {
        TqRsSectionViewProjection* mark =
            add(ZcGePoint2d(1.0, 100.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
        // A kind outside the list comes only through the filer.
        ZcDbDwgFiler patched;
        // The fields must follow the version 2 layout exactly, 18 items with the version first,
        // because the reader takes them by position.
        patched.writeUInt32(2);
        patched.writeString(L"Знак");
        patched.writeString(L"");
        patched.writeDouble(1.0);
        patched.writeDouble(100.0);
        patched.writeBool(true);
        // Reading replaces the style that add() had set, so the id has to travel in the stream or
        // the mark would draw no label.
        patched.writeHardPointerId(ZcDbHardPointerId(labelStyleId));
        patched.writeInt32(c.type);
        patched.writeString(L"");
        patched.writeDouble(0.0);
        patched.writeInt32(0);
        patched.writeString(L"");
        patched.writeInt32(1);
        patched.writeDouble(0.0);
        patched.writeString(L"");
        patched.writeSoftPointerId(ZcDbSoftPointerId());
        patched.writeString(L"");
        patched.writeString(L"");
        patched.rewind();
        ASSERT_EQ(mark->dwgInFields(&patched), Zcad::eOk);
        EXPECT_EQ(mark->objectTypeName(), CString(c.caption)) << c.type;
        const std::vector<PmPrim> texts = drawTexts();
        ASSERT_EQ(texts.size(), 1u) << c.type;
        EXPECT_EQ(texts[0].text, std::wstring(L"Знак: ") + c.label) << c.type;
        // Emptying the set leaves one mark per round, which the check for exactly one text needs.
        // The mark pointer must not be used after this.
        view->projectionSet().removeAll();
    }
}

TEST_F(ProjectionMarks, OnlyVisibleDefinedMarksInsideTheWindowWithAShownStyleDraw) {
    open();
    // Of the seven marks only this first one and the last pass every condition. Those between fail
    // one each: outside the window, no elevation, no offset, hidden mark, hidden style.
    add(ZcGePoint2d(-5.0, 100.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    add(ZcGePoint2d(35.0, 100.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    add(ZcGePoint2d(2.0, -1e20), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    add(ZcGePoint2d(-1e20, 100.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    add(ZcGePoint2d(4.0, 110.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject)
        ->setVisibility(false);
    add(ZcGePoint2d(8.0, 110.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject)
        ->setLabelStyleId(addLabelStyle(false));
    add(ZcGePoint2d(10.0, 110.0), ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    EXPECT_FALSE(view->projectionSet().at(2)->isValid());
    EXPECT_FALSE(view->projectionSet().at(3)->isValid());
    const std::vector<PmPrim> texts = drawTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"Проекция: Пользовательский");
    // Names are given out on append, whether or not a mark will draw: the seventh mark with the
    // same name gets (6) although only two labels appear.
    EXPECT_EQ(texts[1].text, L"Проекция (6): Пользовательский");
    EXPECT_EQ(texts[0].marker, -2147483648LL);
    // Offsets -5 and 10 are 15 apart and elevations 100 and 110 are 10 apart, which the view's
    // scale of 1 carries over unchanged.
    EXPECT_NEAR(texts[1].center.x - texts[0].center.x, 15.0, 1e-6);
    EXPECT_NEAR(texts[1].center.y - texts[0].center.y, 10.0, 1e-6);
    // These pointers are static and would outlive the view and its marks, so drawing has to leave
    // them null.
    EXPECT_EQ(TqRsSectionViewProjectionSet::layout_data.view, nullptr);
    EXPECT_EQ(TqRsSectionViewProjectionSet::layout_data.mark, nullptr);
    // The view draws them with its own drawing.
    view.close();
    tqheadless::RecordingWorldDraw drawn;
    {
        ZcDbObjectPointer<TqDbSectionView> drawnView(viewId, ZcDb::kForWrite);
        ASSERT_TRUE(drawnView->worldDraw(&drawn));
    }
    int labels = 0;
    // The view's own drawing may hold other texts, so only those starting with the mark name are
    // counted.
    for (const PmPrim& p : drawn.ofKind(PmPrim::Kind::kText))
        if (p.text.find(L"Проекция") == 0) ++labels;
    EXPECT_EQ(labels, 2);
}

TEST_F(ProjectionMarks, AMarkLabelOffersTheTenValuesTheThreeAnchorsAndTheViewsStorage) {
    const struct {
        TqSt::ValueType type;
        const wchar_t* name;
    } values[] = {{TqSt::kValueDistance, L"Смещение"},
                  {TqSt::kValueElevation, L"Отметка"},
                  {TqSt::kValueString, L"Название проекции"},
                  {TqSt::kValueString, L"Описание проекции"},
                  {TqSt::kValueString, L"Тип объекта"},
                  {TqSt::kValueString, L"Семантика - Материал"},
                  {TqSt::kValueDistance, L"Семантика - Диаметр"},
                  {TqSt::kValueInteger, L"Семантика - Количество"},
                  {TqSt::kValueString, L"Семантика - Примечание"},
                  {TqSt::kValueString, L"Название слоя"}};
    const std::pair<const wchar_t*, unsigned int> anchors[] = {
        {L"Точка вставки", 90u}, {L"Верх окна сечения", 91u}, {L"Низ окна сечения", 92u}};
    // An ASSERT in this lambda leaves only the lambda, not the test. The count is asserted first
    // so that the indexed calls after it stay in range.
    auto check = [&](const TqStFeatureData& data) {
        ASSERT_EQ(data.valueCount(), 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(data.valueAt(i)->name(), CString(values[i].name)) << i;
            EXPECT_EQ(data.valueAt(i)->valueType(), values[i].type) << i;
        }
        ASSERT_EQ(data.locationCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(data.locationCaption(i), CString(anchors[i].first));
            EXPECT_EQ(data.locationNumber(i), anchors[i].second);
        }
    };
    TqStFeatureData markData;
    TqRsSectionViewProjectionSet::connectToLabelStyleDataProjection(markData);
    check(markData);
    // The test does not demand that a storage exists, only that the data has one exactly when the
    // style manager returns an id for it.
    const ZcDbObjectId storage = app()->styleManager()->styleExpressionStorage(85, db());
    EXPECT_EQ(markData.expressionStorage() != nullptr, !storage.isNull());
    // The line's projections offer the same, without a storage.
    ZcDbObjectPointer<TqDbLabelStyle> style(labelStyleId, ZcDb::kForWrite);
    TqRsProjectionSectionSet::connectToLabelStyleProjection(style.object());
    check(style->featureData());
    EXPECT_EQ(style->featureData().expressionStorage(), nullptr);
    // Disconnecting must take the offered values away again, leaving the style as if it had not
    // been connected.
    TqRsProjectionSectionSet::disconnectFromLabelStyle(style.object());
    EXPECT_EQ(style->featureData().valueCount(), 0);
}

}  // namespace

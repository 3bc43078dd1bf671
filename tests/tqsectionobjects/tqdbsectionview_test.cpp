// The section view: its window and transforms, its ranges (set, checked
// and taken from the data in steps of 5), its anchors, its name, its owned
// objects and its filing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using SectionViews = sctest::AlignmentSections;
using ViewTag = ZcDbDwgFiler::Tag;
using View = ZcDbObjectPointer<TqDbSectionView>;

// What the outside modules' bound functions answer in a test.
struct ViewBounds {
    // The bound function is a plain function pointer with no argument for a test's own data, so
    // what it answers has to stand in statics. Zero means the module has nothing to give, and then
    // the caller's two points stay as they were.
    static int answer;
    // Each point is an offset and an elevation. Which of the two is the upper one depends on the
    // module being played, so a test fills them in that module's order.
    static ZcGePoint2d first, second;
    static ZcDbObjectId asked;
    static int fill(const ZcDbObjectId& id, ZcGePoint2d& a, ZcGePoint2d& b) {
        asked = id;
        if (answer) {
            a = first;
            b = second;
        }
        return answer;
    }
};
int ViewBounds::answer = 0;
ZcGePoint2d ViewBounds::first, ViewBounds::second;
ZcDbObjectId ViewBounds::asked;

// The expected width follows from the offsets: 30 less -30 is 60. Each owned set must name the
// view itself as its owner, since a set of a view outside any drawing has no other way up to it.
TEST_F(SectionViews, ANewViewHasItsDefaultWindowAndOwnsItsObjects) {
    TqDbSectionView view;
    EXPECT_EQ(view.leftOffset(), -30.0);
    EXPECT_EQ(view.rightOffset(), 30.0);
    EXPECT_EQ(view.datumElevation(), 0.0);
    EXPECT_EQ(view.maximumElevation(), 20.0);
    EXPECT_EQ(view.scaleHorizontal(), 10.0);
    EXPECT_EQ(view.scaleVertical(), 10.0);
    EXPECT_EQ(view.scaleGround(), 10.0);
    EXPECT_TRUE(view.isOffsetDynamic());
    EXPECT_FALSE(view.isElevationDynamic());
    EXPECT_TRUE(view.showTooltip());
    EXPECT_FALSE(view.showGeology());
    EXPECT_EQ(view.type(), TqSt::kViewSection);
    EXPECT_EQ(view.width(), 60.0);
    EXPECT_EQ(view.objectTypeName(), CString(L"Окно сечения"));
    EXPECT_EQ(view.sectionStyleSet().ownerDbObject(), &view);
    EXPECT_EQ(view.bandSet().ownerDbObject(), &view);
    EXPECT_EQ(view.labelSet().ownerDbObject(), &view);
    EXPECT_EQ(view.alignmentSet().ownerDbObject(), &view);
    EXPECT_EQ(view.intertrackSet().ownerDbObject(), &view);
    EXPECT_EQ(view.projectionSet().ownerDbObject(), &view);
    EXPECT_EQ(view.alignmentSet().nextNumber(), 1);
    // With the datum at 0, offset 0 and elevation 0 fall on the position itself. The 7 shows that
    // the view draws flat: the z of the position does not reach the drawn point.
    view.setPosition(ZcGePoint3d(100, 50, 7));
    EXPECT_TRUE(view.transToAcad(0, 0, false).isEqualTo(ZcGePoint3d(100, 50, 0)));
    CLSID id{};
    ASSERT_EQ(view.subGetClassID(&id), Zcad::eOk);
    // The first field and the last byte are enough to notice a changed class identifier.
    EXPECT_EQ(id.Data1, 0xD958AD41u);
    EXPECT_EQ(id.Data4[7], 0xA0);
}

TEST_F(SectionViews, TheTransformsGoBothWaysForAnyScaleButZero) {
    // The two scales of a pair differ so that swapped axes would show, and the negative one
    // mirrors the offsets.
    const double scales[][2] = {{10, 10}, {1, 5}, {0.25, 40}, {-2, 3}};
    for (const auto& s : scales) {
        TqDbSectionView view;
        view.setPosition(ZcGePoint3d(-20, 300, 0));
        view.setScale(s[0], s[1]);
        // A datum other than 0 makes the test notice a transform that forgets to subtract it.
        view.setElevationRange(95, 130);
        for (const ZcGePoint2d at :
             {ZcGePoint2d(-12.5, 101.25), ZcGePoint2d(0, 95), ZcGePoint2d(30, 140)}) {
            const ZcGePoint3d drawn = view.transToAcad(at.x, at.y, false);
            // With scales 0.25 and 40, offset -12.5 is drawn at -12.5 * 0.25 - 20 = -23.125, and
            // elevation 101.25 at 6.25 * 40 + 300 = 550. The way back has to undo both the shift
            // and the scale.
            EXPECT_NEAR(drawn.x, at.x * s[0] - 20, 1e-9);
            EXPECT_NEAR(drawn.y, (at.y - 95) * s[1] + 300, 1e-9);
            const ZcGePoint2d back = view.transToOfEl(drawn);
            EXPECT_NEAR(back.x, at.x, 1e-9) << s[0];
            EXPECT_NEAR(back.y, at.y, 1e-9) << s[1];
            EXPECT_EQ(view.transToView(drawn), back);
        }
    }
    TqDbSectionView flat;
    // A zero scale cannot be divided by, so the way back answers -1e20 for both coordinates. The
    // horizontal scale is still 10 here, yet the offset is given up along with the elevation.
    flat.setScaleVertical(0.0);
    EXPECT_EQ(flat.transToOfEl(ZcGePoint3d(3, 4, 0)), ZcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(flat.transToViewForGeology(ZcGePoint3d(3, 4, 0)), ZcGePoint2d(-1e20, -1e20));
    // Without a geology top line the geology transforms have no place.
    TqDbSectionView view;
    // The two directions report a missing top line differently: the way into the drawing answers
    // the origin, a point that could also be a real one, and the way back answers the -1e20 pair.
    EXPECT_TRUE(view.transToAcadForGeology(1, 2).isEqualTo(ZcGePoint3d::kOrigin));
    EXPECT_EQ(view.transToViewForGeology(ZcGePoint3d(1, 2, 0)), ZcGePoint2d(-1e20, -1e20));
}

TEST_F(SectionViews, GeologyTransformsHangFromTheTopLineLessTheGroundOffset) {
    TqDbSectionView view;
    view.setElevationRange(90, 120);
    // The ground offset is in drawing units and is not scaled: 4 lowers the point by 4, while 3 of
    // depth lowers it by 30.
    view.setGroundOffset(4.0);
    view.setGeologyTopProfile(ZcArray<ZcGePoint2d>({{-30, 100}, {30, 100}}));
    const ZcGePoint3d drawn = view.transToAcadForGeology(5, 97);
    // The top line at 100 lies 100 above the datum (scale 10): 3 below it
    // and 4 lower still.
    EXPECT_NEAR(drawn.x, 50, 1e-9);
    // The top line stands at (100 - 90) * 10 = 100 and elevation 97 lies (100 - 97) * 10 = 30
    // under it, so the point is drawn at 66. The inverse must add the ground offset back before it
    // divides by the scale.
    EXPECT_NEAR(drawn.y, 100 - 30 - 4, 1e-9);
    const ZcGePoint2d back = view.transToViewForGeology(drawn);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 97, 1e-9);
}

TEST_F(SectionViews, TheRangeSettersRefuseAWindowTurnedInsideOut) {
    TqDbSectionView view;
    // The left offset may not pass zero, even where it would still lie left of the right offset:
    // 0.5 is refused although the right one is 30. Zero itself is accepted, and a refused value
    // leaves the old one in place.
    EXPECT_FALSE(view.setLeftOffset(0.5));
    EXPECT_EQ(view.leftOffset(), -30.0);
    EXPECT_TRUE(view.setLeftOffset(0));
    // The left offset is 0 by now, so -0.5 would also put the right edge to the left of it.
    EXPECT_FALSE(view.setRightOffset(-0.5));
    EXPECT_TRUE(view.setRightOffset(12));
    EXPECT_FALSE(view.setMaximumElevation(-1));
    EXPECT_FALSE(view.setDatumElevation(21));
    // An empty range is allowed; only a datum above the maximum is refused, and the refusal leaves
    // both elevations at 5.
    EXPECT_TRUE(view.setElevationRange(5, 5));
    EXPECT_FALSE(view.setElevationRange(6, 5));
    EXPECT_EQ(view.datumElevation(), 5.0);
    // Setting all four at once makes no check: left 3 with right -3 and datum 9 with maximum 1 are
    // stored as given. A caller that needs an ordered window has to order the values first.
    EXPECT_TRUE(view.setOffsetElevation(3, -3, 9, 1));
    EXPECT_EQ(view.leftOffset(), 3.0);
    EXPECT_EQ(view.maximumElevation(), 1.0);
    // Storing offsets by hand does not switch the dynamic flag off, so a later update may still
    // replace them.
    EXPECT_TRUE(view.isOffsetDynamic());
    view.setOffsetElevation(-10, 10, 100, 110);
    // The edges count as inside, with a small tolerance for rounding: 5e-11 beyond an edge passes,
    // 1e-9 beyond it does not.
    EXPECT_TRUE(view.isOffsetValid(-10 - 5e-11));
    EXPECT_FALSE(view.isOffsetValid(10 + 1e-9));
    EXPECT_TRUE(view.isElevationValid(110 + 5e-11));
    EXPECT_FALSE(view.isElevationValid(99.99));
}

TEST_F(SectionViews, TheAnchorsStandOnTheWindowsCornersAndMiddles) {
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(1000, 0, 0));
    view.setOffsetElevation(-10, 30, 100, 120);
    // Drawn: x from 900 to 1300, y from 0 to 200.
    const struct {
        // Several numbers share a place: 0 and 9 are the lower left corner, 1 and 7 the centre, 2
        // and 5 the upper right corner. 12 is not an anchor and answers the origin, which cannot
        // be mistaken for a point of this window because its x starts at 900.
        int anchor;
        ZcGePoint2d point;
    } cases[] = {{0, {900, 0}},    {9, {900, 0}},    {1, {1100, 100}}, {7, {1100, 100}},
                 {2, {1300, 200}}, {5, {1300, 200}}, {3, {900, 200}},  {4, {1100, 200}},
                 {6, {900, 100}},  {8, {1300, 100}}, {10, {1100, 0}},  {11, {1300, 0}},
                 {12, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_TRUE(view.acadLocationPoint(static_cast<TqSt::AnchorLocationType>(c.anchor))
                        .isEqualTo(c.point))
            << c.anchor;
    const ZcGeBoundBlock2d window = view.acadBound();
    EXPECT_TRUE(window.minPoint().isEqualTo(ZcGePoint2d(900, 0)));
    EXPECT_TRUE(window.maxPoint().isEqualTo(ZcGePoint2d(1300, 200)));
    // This view has no bands, so the full bound starts at the same lower left corner as the
    // window.
    EXPECT_TRUE(view.acadBoundFull().minPoint().isEqualTo(window.minPoint()));
    // Unlike the bounds above, this one is in offsets and elevations, not in drawing units: it
    // runs from -10 to 30 and from 100 to 120, so offset 31 falls outside.
    EXPECT_TRUE(view.bound().contains(ZcGePoint2d(0, 110)));
    EXPECT_FALSE(view.bound().contains(ZcGePoint2d(31, 110)));
}

TEST_F(SectionViews, DynamicElevationsComeInStepsOfFive) {
    const struct {
        // The cases agree with this count: divide by 5, drop the fraction and take one more off if
        // the value is negative; then the datum goes one step down and the maximum two steps up.
        // So 101.3 gives 20, then 19, which is 95, and 112.8 gives 22, then 24, which is 120. For
        // -5 the count is -2, so as a datum it gives -15 and as a maximum 0. The -1e20 pair stands
        // for no data and gives 0 to 20.
        double low, high, datum, maximum;
    } cases[] = {{101.3, 112.8, 95, 120}, {0, 0, -5, 10},     {-5, 3, -15, 10},
                 {-12, -5, -20, 0},       {90, 130, 85, 140}, {-1e20, -1e20, 0, 20}};
    for (const auto& c : cases) {
        // The function rewrites its arguments in place, so it gets copies and the table keeps the
        // input for the failure message.
        double datum = c.low, maximum = c.high;
        TqDbSectionView::elevationRangeInSteps(datum, maximum);
        EXPECT_EQ(datum, c.datum) << c.low;
        EXPECT_EQ(maximum, c.maximum) << c.high;
    }
}

TEST_F(SectionViews, TheOutsideModulesBoundsWidenTheDynamicElevations) {
    const ZcDbObjectId lineId =
        addLine(60, [](TqDbSampleLine& l) { l.setGeometryWidth(1.5707963267948966, 12, 8); });
    auto* view = new TqDbSectionView();
    view->setSampleLineId(lineId);
    // From here on the view belongs to the drawing, so the test reaches it by its id and does not
    // delete it.
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    View open(viewId, ZcDb::kForWrite);
    open->updateOffsetDynamic();
    // The line gives both widths as positive numbers; the view stores the left one negated, so 12
    // and 8 become -12 and 8.
    EXPECT_DOUBLE_EQ(open->leftOffset(), -12.0);
    EXPECT_DOUBLE_EQ(open->rightOffset(), 8.0);

    // Without data and functions: 0 to 20.
    open->setElevationRange(50, 60);
    open->updateElevationDynamic();
    EXPECT_EQ(open->datumElevation(), 0.0);
    EXPECT_EQ(open->maximumElevation(), 20.0);

    app()->redSectionBoundFunc = &ViewBounds::fill;
    // A module that answers 0 must count the same as no module at all, whatever its points hold.
    ViewBounds::answer = 0;
    open->updateElevationDynamic();
    EXPECT_EQ(open->maximumElevation(), 20.0);
    // The design section answers its upper point first.
    ViewBounds::answer = 1;
    ViewBounds::first = ZcGePoint2d(-5, 130);
    ViewBounds::second = ZcGePoint2d(5, 90);
    open->updateElevationDynamic();
    // The points give 90 and 130, which the steps of five turn into 85 and 140. Had the order of
    // the points been taken the other way round, the range would come out inverted.
    EXPECT_EQ(open->datumElevation(), 85.0);
    EXPECT_EQ(open->maximumElevation(), 140.0);
    // The pointer sits in the application object, not in the view, so it is cleared before the
    // next module is tried; otherwise both would contribute to the range.
    app()->redSectionBoundFunc = nullptr;
    // The geology answers its lower point first.
    app()->sectionViewGetGeologySectionBorderFunc = &ViewBounds::fill;
    ViewBounds::first = ZcGePoint2d(0, 70.5);
    ViewBounds::second = ZcGePoint2d(0, 71);
    open->updateElevationDynamic();
    app()->sectionViewGetGeologySectionBorderFunc = nullptr;
    // Elevations 70.5 and 71 both count 14 steps, which gives 13 * 5 = 65 and 16 * 5 = 80. The 85
    // to 140 from the step before is dropped, not joined with the new range.
    EXPECT_EQ(open->datumElevation(), 65.0);
    EXPECT_EQ(open->maximumElevation(), 80.0);
    // A view whose line does not open keeps its ranges.
    open->setSampleLineId(ZcDbObjectId::kNull);
    open->updateElevationDynamic();
    open->updateOffsetDynamic();
    EXPECT_EQ(open->datumElevation(), 65.0);
    EXPECT_DOUBLE_EQ(open->leftOffset(), -12.0);
}

TEST_F(SectionViews, RenamingWithAChangeOfCaseAloneKeepsTheName) {
    TqDbSectionView view;
    view.setName(L"Окно ПК 1");
    // Names are compared without regard to case, Cyrillic letters included, so this call changes
    // nothing and the first spelling stays. The next name differs in its digit and is taken.
    view.setName(L"окно пк 1");
    EXPECT_EQ(view.name(), CString(L"Окно ПК 1"));
    view.setName(L"Окно ПК 2");
    EXPECT_EQ(view.name(), CString(L"Окно ПК 2"));
}

TEST_F(SectionViews, ACopySharesTheLabelsAndOwnsItsOwnObjects) {
    TqDbSectionView view;
    view.setOffsetElevation(-5, 7, 10, 30);
    view.setShowGeology(true);
    view.sectionStyleSet().codeAppend(TqDbSectionStyleSet::kSurfaces, L"Земля");
    // The second argument picks the side of the window: 1 files the band at the bottom, 0 at the
    // top.
    view.bandSet().append(new TqRsSectionViewBand(), 1);
    view.alignmentSet().append(new TqRsSectionViewAlignment(2.0, 100.0));
    const ZcDbObjectId label = addChild(L"Подпись");
    view.labelSet().append(label);
    // The clone is not in a drawing, so the test owns it and has to delete it.
    std::unique_ptr<TqDbSectionView> copy(static_cast<TqDbSectionView*>(view.clone()));
    EXPECT_EQ(copy->rightOffset(), 7.0);
    EXPECT_TRUE(copy->showGeology());
    EXPECT_NE(copy->sectionStyleSet().surfaceAt(L"земля"), nullptr);
    // An owned object that still named the source as its owner would be left pointing at a dead
    // view once the source is gone, so the copy has to set itself as the owner of each. The style
    // is also found under another case than it was stored with.
    EXPECT_EQ(copy->sectionStyleSet().surfaceAt(L"земля")->ownerDbObject(), copy.get());
    ASSERT_EQ(copy->bandSet().bandBottomCount(), 1);
    EXPECT_EQ(copy->bandSet().bandBottomAt(0)->ownerDbObject(), copy.get());
    EXPECT_EQ(copy->alignmentSet().at(0)->ownerDbObject(), copy.get());
    // Labels are objects of the drawing and the set holds only their ids, so the copy lists the
    // same label and makes no second one.
    EXPECT_EQ(copy->labelSet().getLabelsArray(), ZcDbObjectIdArray({label}));
}

TEST_F(SectionViews, TheViewNameValuesAnswerForTheLineSetInTheirData) {
    const ZcDbObjectId lineId = addLine(120, [](TqDbSampleLine& l) { l.setName(L"Л-3"); });
    TqStFeatureData data;
    TqDbSectionView::connectToViewNameData(data);
    EXPECT_EQ(data.valueCount(), 3);
    COleVariant value;
    // With no line set the function answers 0, which tells the caller that there is no value to
    // use.
    EXPECT_EQ(TqDbSectionView::layout_FeatureGetValue(L"Название трассы", value, nullptr), 0);
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    // The value functions are static and get no view, so the line they speak for has to be set for
    // the whole class beforehand.
    TqDbSectionView::fillLayoutData(line.object());
    ASSERT_EQ(TqDbSectionView::layout_FeatureGetValue(L"Название трассы", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Ось 1"));
    ASSERT_EQ(TqDbSectionView::layout_FeatureGetValue(L"Название линии сечения", value, nullptr),
              1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Л-3"));
    // Without this the names of this line would go on answering for whatever asks next.
    TqDbSectionView::clearLayoutData();
    EXPECT_EQ(TqDbSectionView::layout_FeatureGetValue(L"Название трассы", value, nullptr), 0);
}

TEST_F(SectionViews, LabelsOfAViewPlaceByOffsetAndElevationInsideItsWindow) {
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(0, 0, 0));
    TqStPlacement placement;
    placement.initOffsetElevation(5.0, 10.0);
    ZcGePoint2d location;
    // The last argument gives the direction: 1 turns the placement into a drawn point, 0 turns a
    // drawn point into the placement. At the default scale of 10, offset 5 and elevation 10 come
    // out at (50, 100).
    ASSERT_TRUE(sectionViewPlacementConvertLocation(&view, placement, location, 1));
    EXPECT_TRUE(location.isEqualTo(ZcGePoint2d(50, 100)));
    location = ZcGePoint2d(-100, 30);
    ASSERT_TRUE(sectionViewPlacementConvertLocation(&view, placement, location, 0));
    EXPECT_DOUBLE_EQ(placement.offset(), -10.0);
    EXPECT_DOUBLE_EQ(placement.elevation(), 3.0);
    // Offset 40 lies past the right edge at 30, so the conversion is refused and the label gets no
    // place.
    placement.initOffsetElevation(40.0, 10.0);
    EXPECT_FALSE(sectionViewPlacementConvertLocation(&view, placement, location, 1));
}

// ---- Filing.

std::vector<ViewTag> viewOwnTags(const TqDbSectionView& view) {
    // The base view files its fields first. Recording them alone gives their count, and the tags
    // past that count in the whole record are the view's own.
    ZcDbRecordingFiler base, whole;
    view.TqDbBaseView::dwgOutFields(&base);
    EXPECT_EQ(view.dwgOutFields(&whole), Zcad::eOk);
    std::vector<ViewTag> tags;
    for (std::size_t i = base.items().size(); i < whole.items().size(); ++i)
        tags.push_back(whole.items()[i].tag);
    return tags;
}

TEST_F(SectionViews, AViewFilesItsFieldsAndOwnedObjectsInOrder) {
    TqDbSectionView view;
    const std::vector<ViewTag> tags = viewOwnTags(view);
    // This has to stop the test: the loops below index from both ends, and with fewer tags than
    // the tail the unsigned subtraction would wrap round.
    ASSERT_GT(tags.size(), 20u);
    // In order: the version word, the position, the four window limits, the two dynamic flags, the
    // two scales, the clip surface and the flag that overrides the style set. Drawings already
    // saved depend on this order.
    const std::vector<ViewTag> head = {ViewTag::kInt32,  ViewTag::kPoint3d, ViewTag::kDouble,
                                       ViewTag::kDouble, ViewTag::kDouble,  ViewTag::kDouble,
                                       ViewTag::kBool,   ViewTag::kBool,    ViewTag::kDouble,
                                       ViewTag::kDouble, ViewTag::kString,  ViewTag::kBool};
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(tags[i], head[i]) << i;
    // The tail: the geology flags, style and ground offset.
    const std::vector<ViewTag> tail = {ViewTag::kBool, ViewTag::kBool, ViewTag::kHardPointerId,
                                       ViewTag::kDouble};
    for (std::size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(tags[tags.size() - tail.size() + i], tail[i]) << i;
}

TEST_F(SectionViews, AViewReadsBackWhole) {
    const ZcDbObjectId lineId = addLine(80);
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(5, 6, 0));
    // The values differ from the defaults, so a field that is skipped on the way out or in shows
    // up as a default in the view read back.
    view.setOffsetElevation(-8, 9, 90, 115);
    view.setElevationDynamic(true);
    view.setScale(2, 20);
    view.setSampleLineId(lineId);
    view.setGroundOffset(1.5);
    view.setOverloadStyle(true);
    view.sectionStyleSet().setTrailingNumber(4.0);
    view.bandSet().append(new TqRsSectionViewBand(TqRsSectionViewBand::kTypeSegments), 0);
    view.intertrackSet().append(new TqRsSectionViewIntertrack());
    view.projectionSet().append(new TqRsSectionViewProjection(1, 2));
    ZcDbDwgFiler stream;
    ASSERT_EQ(view.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbSectionView back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // The reader has to consume exactly what the writer wrote. A leftover or missing byte would
    // shift whatever is read after the view.
    EXPECT_EQ(stream.bytesLeft(), 0u);
    EXPECT_TRUE(back.position().isEqualTo(ZcGePoint3d(5, 6, 0)));
    EXPECT_EQ(back.maximumElevation(), 115.0);
    EXPECT_TRUE(back.isElevationDynamic());
    EXPECT_EQ(back.scaleVertical(), 20.0);
    EXPECT_EQ(back.sampleLineId(), lineId);
    EXPECT_EQ(back.groundOffset(), 1.5);
    EXPECT_TRUE(back.overloadStyle());
    EXPECT_EQ(back.sectionStyleSet().trailingNumber(), 4.0);
    EXPECT_EQ(back.bandSet().bandTopCount(), 1);
    // The file holds no owner for a band, so the view that reads it must make itself the owner.
    EXPECT_EQ(back.bandSet().bandTopAt(0)->ownerDbObject(), &back);
    EXPECT_EQ(back.intertrackSet().count(), 1);
    EXPECT_EQ(back.projectionSet().count(), 1);

    // A newer version is refused before anything changes.
    ZcDbDwgFiler newer;
    view.TqDbBaseView::dwgOutFields(&newer);
    // Nothing follows the version word, so the refusal with 301 has to come from the number alone,
    // before a field is read. The ground offset of 1.5 is the one from the read above.
    newer.writeUInt32(4);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.groundOffset(), 1.5);
}

// Writes a view of version 1 or 2 by hand from a view's fields.
ZcDbDwgFiler olderView(TqDbSectionView& view, std::uint32_t version) {
    ZcDbDwgFiler f;
    view.TqDbBaseView::dwgOutFields(&f);
    f.writeUInt32(version);
    f.writePoint3d(ZcGePoint3d(1, 2, 0));
    // Left and right offset, then datum and maximum elevation.
    for (double d : {-4.0, 6.0, 10.0, 30.0}) f.writeDouble(d);
    // The offset flag comes before the elevation flag. Both are the opposite of what a new view
    // holds, so the reader cannot pass by leaving its defaults.
    f.writeBool(false);
    f.writeBool(true);
    f.writeDouble(5.0);
    f.writeDouble(5.0);
    f.writeString(L"Земля");
    f.writeBool(true);
    view.sectionStyleSet().dwgOutFields(&f);
    // The tooltip flag, false against a default of true.
    f.writeBool(false);
    f.writeInt32(77);  // dropped
    f.writeHardPointerId(ZcDbHardPointerId());
    f.writeInt32(0);
    f.writeInt32(0);
    view.bandSet().dwgOutFields(&f);
    view.labelSet().dwgOutFields(&f);
    // Version 1 ends with the labels; version 2 adds these three sets, in this order.
    if (version >= 2) {
        view.alignmentSet().dwgOutFields(&f);
        view.intertrackSet().dwgOutFields(&f);
        view.projectionSet().dwgOutFields(&f);
    }
    f.rewind();
    return f;
}

TEST_F(SectionViews, OlderViewsReadTheirLayoutsAndKeepWhatTheyLack) {
    for (std::uint32_t version : {1u, 2u}) {
        TqDbSectionView source;
        // The mark is in the source for both versions but only version 2 writes it, so the view
        // read back holds one mark for version 2 and none for version 1.
        source.alignmentSet().append(new TqRsSectionViewAlignment(1.0));
        ZcDbDwgFiler stream = olderView(source, version);
        TqDbSectionView back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk) << version;
        EXPECT_EQ(stream.bytesLeft(), 0u) << version;
        EXPECT_EQ(back.clipSurface(), CString(L"Земля"));
        EXPECT_TRUE(back.overrideStyleSet());
        EXPECT_FALSE(back.showTooltip());
        EXPECT_TRUE(back.isElevationDynamic());
        EXPECT_TRUE(back.sectionViewGroupId().isNull());
        // Neither old layout has a ground offset, so the default of a new view must remain.
        EXPECT_EQ(back.groundOffset(), 0.0);
        EXPECT_EQ(back.alignmentSet().count(), version == 2 ? 1 : 0) << version;
        EXPECT_EQ(back.intertrackSet().count(), 0);
    }
}

TEST_F(SectionViews, ACutOwnedSetStopsTheReadWithTheFilersStatus) {
    TqDbSectionView view;
    // Cut the stream inside the alignment set: its count promises a mark.
    ZcDbDwgFiler damaged;
    view.TqDbBaseView::dwgOutFields(&damaged);
    damaged.writeUInt32(2);
    damaged.writePoint3d(ZcGePoint3d());
    for (int i = 0; i < 4; ++i) damaged.writeDouble(0.0);
    damaged.writeBool(true);
    damaged.writeBool(false);
    damaged.writeDouble(10);
    damaged.writeDouble(10);
    damaged.writeString(L"");
    damaged.writeBool(false);
    view.sectionStyleSet().dwgOutFields(&damaged);
    damaged.writeBool(true);
    damaged.writeInt32(0);
    damaged.writeHardPointerId(ZcDbHardPointerId());
    damaged.writeInt32(0);
    damaged.writeInt32(0);
    view.bandSet().dwgOutFields(&damaged);
    view.labelSet().dwgOutFields(&damaged);
    damaged.writeUInt32(1);
    damaged.writeInt32(1);
    // The stream ends after this word, inside the alignment set and ahead of the two sets that
    // follow it in version 2.
    damaged.writeInt32(3);
    damaged.rewind();
    TqDbSectionView back;
    // The failure of an owned set has to come out as the result of the whole read; going on with
    // the next set would read from a stream that has run out.
    EXPECT_NE(back.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_NE(damaged.filerStatus(), Zcad::eOk);
}

std::string viewFileBytes(const std::string& path) {
    // Binary mode keeps line ends untranslated, so the string has the exact bytes of the file. A
    // file that does not open gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SectionViews, ADrawingWithViewsSavesLoadsAndSavesToTheSameBytes) {
    const ZcDbObjectId lineId = addLine(90);
    auto* view = new TqDbSectionView();
    view->setSampleLineId(lineId);
    view->setName(L"Окно 1");
    view->sectionStyleSet().codeAppend(TqDbSectionStyleSet::kPoints, L"ВЕРХ");
    view->bandSet().append(new TqRsSectionViewBand(), 1);
    view->alignmentSet().append(new TqRsSectionViewAlignment(3.0, 101.0));
    view->intertrackSet().append(new TqRsSectionViewIntertrack());
    view->projectionSet().append(new TqRsSectionViewProjection(-2.0, 99.0));
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    // An id is good only while its drawing is open. The handle is saved with the drawing, so it
    // finds the same view after each load.
    const ZcDbHandle handle = viewId.handle();
    // The first load of a drawing sets the modules' one-time flags in its
    // style tree; from the second save on nothing may change.
    auto path = [](const char* name) {
        const std::string file = ::testing::TempDir() + name;
        return CString(std::wstring(file.begin(), file.end()).c_str());
    };
    const CString first = path("sectionviews_first.tqdwg");
    const CString second = path("sectionviews_second.tqdwg");
    const CString third = path("sectionviews_third.tqdwg");
    ASSERT_EQ(db()->saveAs(first.GetString()), Zcad::eOk);
    for (const CString* next : {&second, &third}) {
        // The first round loads the first file and saves the second; the next round loads the
        // second and saves the third.
        const CString& from = next == &second ? first : second;
        // Closing everything first makes sure that the view checked below comes from the file and
        // not from memory.
        zcDocManager->closeAll();
        ASSERT_EQ(zcDocManager->openDocument(from.GetString(), doc), Zcad::eOk);
        zcDocManager->setCurDocument(doc);
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
        {
            // The braces close the view again before the drawing is saved.
            View open(again, ZcDb::kForRead);
            ASSERT_EQ(open.openStatus(), Zcad::eOk);
            EXPECT_EQ(open->name(), CString(L"Окно 1"));
            EXPECT_EQ(open->bandSet().bandBottomCount(), 1);
            EXPECT_EQ(open->projectionSet().count(), 1);
            EXPECT_EQ(open->sectionStyleSet().codeCount(TqDbSectionStyleSet::kPoints), 1);
            EXPECT_FALSE(open->sampleLineId().isNull());
        }
        ASSERT_EQ(db()->saveAs(next->GetString()), Zcad::eOk);
    }
    const std::string a = viewFileBytes(wc::toUtf8(second.GetString()));
    const std::string b = viewFileBytes(wc::toUtf8(third.GetString()));
    // Two files that could not be read would both be empty and compare as equal.
    ASSERT_FALSE(a.empty());
    // Compared by size and first difference: the bytes themselves are long.
    std::size_t differ = 0;
    while (differ < a.size() && differ < b.size() && a[differ] == b[differ]) ++differ;
    // The sizes are compared as well, because a third file that only continues the second would
    // show no differing byte.
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(differ, a.size()) << "the two files differ from byte " << differ;
}

}  // namespace

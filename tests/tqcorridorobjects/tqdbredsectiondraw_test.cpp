// The design section drawn in its sample line's section views and in the
// model, its selection markers, extents and grips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqobjects/tqdbentities.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::codes;
using tqheadless::RecordingWorldDraw;

// The fixture for every test below: one section, tied by ids to a sample line and an assembly,
// with a single applied subassembly of two points and a link. It starts with no section view, so a
// test that needs one calls addView first.
struct SectionDrawing : tqcrtest::LoadedCorridor {
    ZcDbObjectId lineId, sectionId, assemblyId, viewId;

    void SetUp() override {
        // The base set-up comes first, because every later step works on the database that db()
        // returns.
        LoadedCorridor::SetUp();
        tqtest::setDrawingVersion(db(), 43);
        ASSERT_EQ(tqcrStyleManager()->createDatabase(db()), 1);
        lineId = tqtest::addToModelSpace(db(), new TqDbSampleLine());
        auto* assembly = new TqDbAssembly();
        // The style set is looked up by name in this drawing, so createDatabase has to have filled
        // the styles before this line.
        assembly->setCorridorStyleSet(
            tqcrStyleManager()->styleStandard(TqCr::kStyleCodeStyleSet, db()));
        assemblyId = tqtest::addToModelSpace(db(), assembly);
        auto* section = new TqDbRedSection();
        section->setSampleLineId(lineId);
        sectionId = tqtest::addToModelSpace(db(), section);
        // The section is opened again through its id, now that it is in the drawing. The pointer
        // closes it when SetUp returns, which leaves each test free to open it for read or write.
        ZcDbObjectPointer<TqDbRedSection> open(sectionId, ZcDb::kForWrite);
        open->setAssemblyId(assemblyId, true);
        // Two points and the link between them: three elements.
        auto* record = new TqRsAppliedSubassembly();
        ZcDbObjectId sub;
        // The same old id, 4242, is used by later tests to recognise or look up this subassembly,
        // so the values must change together.
        sub.setFromOldId(4242);
        record->setBaseSubassemblyId(sub);
        record->addPoint(0, 0, 1, codes({L"A"}));
        record->addPoint(4, -1, 2, codes({L"B"}));
        // The link names its ends by point number, 1 and 2, not by index, so both points are added
        // before it.
        record->addLink(1, 2, 1, codes({L"Top"}));
        open->appliedAssembly().addAppliedSubassembly(record, 1);
    }
    // Adds a view with horizontal scale sh and vertical scale sv, whose section origin (0, 0) is
    // drawn at the given position. A section point (x, y) lands at (at.x + x·sh, at.y + y·sv).
    // Called twice, it leaves viewId naming the later view.
    void addView(double sh, double sv, const ZcGePoint3d& at) {
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setScale(sh, sv);
        view->setPosition(at);
        viewId = tqtest::addToModelSpace(db(), view);
        // The tie is made in both directions: the view knows its sample line, and the line lists
        // the view. The temporary pointer closes the line at the end of this statement, so it is
        // not still open for write when the section draws.
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
    }
    // Gives the marker numbers under which something was drawn. It probes 0 to 19 only, so a test
    // with more elements would need a higher bound, as markers above it would go unnoticed.
    std::set<int> markersIn(const RecordingWorldDraw& draw) {
        std::set<int> out;
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
        for (int m = 0; m < 20; ++m)
            if (!draw.withMarker(m).empty()) out.insert(m);
        return out;
    }
};

TEST_F(SectionDrawing, WithoutViewsOnlyTheModelAndNoExtents) {
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    RecordingWorldDraw draw;
    ASSERT_TRUE(section->worldDraw(&draw));
    // Numbering starts at 2, with one number for each of the three elements: 2 for the link, 3 and
    // 4 for the points.
    EXPECT_EQ(markersIn(draw), (std::set<int>{2, 3, 4}));
    TqDbRedSection::GsMarkerData data;
    // The link first (no shapes), then the points.
    ASSERT_EQ(section->getMarkerData(2, data), 1);
    EXPECT_EQ(data.elementKind, TqCr::kElementLink);
    // A null view id is how the marker data tells the model's copy from one drawn in a view.
    EXPECT_TRUE(data.sectionViewId.isNull());
    ASSERT_EQ(section->getMarkerData(4, data), 1);
    EXPECT_EQ(data.elementKind, TqCr::kElementPoint);
    EXPECT_EQ(data.elementNumber, 2);
    EXPECT_EQ(data.subassemblyId.asOldId(), 4242);
    ZcDbExtents box;
    ASSERT_EQ(section->getGeomExtents(box), Zcad::eOk);
    // The call succeeds but the box is still empty: its minimum lies beyond its maximum. The
    // model's copy adds nothing to the extents, so a caller must test for this before using the
    // box.
    EXPECT_GT(box.minPoint().x, box.maxPoint().x);
    // Without a sample line nothing is drawn.
    TqDbRedSection alone;
    RecordingWorldDraw none;
    EXPECT_FALSE(alone.worldDraw(&none));
    EXPECT_TRUE(none.primitives().empty());
}

TEST_F(SectionDrawing, ViewsFirstThenTheModelOneNumberSkipped) {
    addView(2, 5, ZcGePoint3d(100, 50, 0));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    // Drawing twice shows that numbering starts afresh with each draw. If it ran on, the second
    // round would give other numbers than the first.
    for (int round = 0; round < 2; ++round) {
        RecordingWorldDraw draw;
        ASSERT_TRUE(section->worldDraw(&draw));
        // The view takes 2, 3 and 4, number 5 stays unused, and the model takes 6, 7 and 8.
        EXPECT_EQ(markersIn(draw), (std::set<int>{2, 3, 4, 6, 7, 8}));
        TqDbRedSection::GsMarkerData data;
        ASSERT_EQ(section->getMarkerData(2, data), 1);
        EXPECT_EQ(data.sectionViewId, viewId);
        ASSERT_EQ(section->getMarkerData(6, data), 1);
        EXPECT_TRUE(data.sectionViewId.isNull());
        EXPECT_EQ(section->getMarkerData(5, data), 0);
    }
    // The point (4, -1) lands at (100 + 4·2, 50 − 1·5) in the view: the
    // extents reach 5 beyond the points.
    ZcDbExtents box;
    ASSERT_EQ(section->getGeomExtents(box), Zcad::eOk);
    // The drawn points are (100, 50) and (108, 45), so the box runs from (100 − 5, 45 − 5) to (108
    // + 5, 50 + 5). The model's copy near (0, 0) would have pulled the minimum far lower if it
    // counted.
    EXPECT_TRUE(box.minPoint().isEqualTo(ZcGePoint3d(95, 40, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(ZcGePoint3d(113, 55, 0)));
    // The applied assembly is back at its own scale after drawing.
    ZcArray<TqRsCorridorPoint*> points;
    section->appliedAssembly().getPoints(points);
    EXPECT_EQ(points[1]->asPoint2d(), ZcGePoint2d(4, -1));
}

TEST_F(SectionDrawing, TheBaseGripShiftsTheAssemblyByTheViewScale) {
    addView(2, 5, ZcGePoint3d(100, 50, 0));
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Any"));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    RecordingWorldDraw draw;
    section->worldDraw(&draw);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(section->getGripPoints(grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_GE(grips.length(), 1);
    // The first grip sits at the section's origin as seen in the view, which is the view's
    // position.
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(ZcGePoint3d(100, 50, 0)));
    ZcDbVoidPtrArray records;
    // The grip's application data is what tells the section which grip is being moved, so it must
    // be used before gripStatus drops the records.
    records.append(grips[0]->appData());
    ASSERT_EQ(section->moveGripPointsAt(records, ZcGeVector3d(10, 0, 0), 0), Zcad::eOk);
    ZcGePoint2d shift;
    ASSERT_TRUE(section->appliedAssembly().getAssemblyShiftOffsetElevation(0, shift));
    // The drag is in drawing units and the shift in section units: 10 / 2 gives an offset of 5,
    // and 0 / 5 leaves the elevation alone.
    EXPECT_EQ(shift, ZcGePoint2d(5, 0));
    section->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(section->gripRecordCount(), 0);
    // gripStatus clears only the section's own records. The grip objects belong to the caller and
    // are deleted here.
    for (ZcDbGripData* grip : grips) delete grip;
    // No calculator registered: no grips at all.
    tqcrUnregisterSubassemblyBaseClasses();
    ZcDbGripDataPtrArray none;
    ASSERT_EQ(section->getGripPoints(none, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(SectionDrawing, InTheEditModeAPointGripMovesThePointByTheScale) {
    addView(2, 2, ZcGePoint3d(0, 0, 0));
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Any"));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    // With the calculated mode off, the grips are those of the points, one for each, instead of
    // starting with the base grip.
    section->setModeCalculated(0);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(section->getGripPoints(grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 2);
    // Point 2 at (4, −1) is drawn at (4·2, −1·2).
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(8, -2, 0)));
    ZcDbVoidPtrArray records;
    records.append(grips[1]->appData());
    ASSERT_EQ(section->moveGripPointsAt(records, ZcGeVector3d(0, 2, 0), 0), Zcad::eOk);
    ZcArray<TqRsCorridorPoint*> points;
    section->appliedAssembly().getPoints(points);
    // A drag of 2 upwards is divided by the vertical scale 2, so the elevation goes from −1 to 0
    // while the offset stays 4.
    EXPECT_EQ(points[1]->asPoint2d(), ZcGePoint2d(4, 0));
    EXPECT_EQ(section->isModeCalculated(), 0);
    section->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
}

}  // namespace

namespace {

TEST_F(SectionDrawing, APickedMarkerGivesEveryMarkerOfItsSubassembly) {
    addView(1, 1, ZcGePoint3d(0, 0, 0));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    RecordingWorldDraw draw;
    ASSERT_TRUE(section->worldDraw(&draw));
    int count = 0;
    ZcDbFullSubentPath* paths = nullptr;
    // Marker 2 is the link as drawn in the view, yet the answer covers the whole subassembly,
    // points included, in the view and in the model.
    ASSERT_EQ(section->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 2, ZcGePoint3d(),
                                                ZcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              Zcad::eOk);
    // Three elements in the view and three in the model.
    EXPECT_EQ(count, 6);
    std::set<ZcGsMarker> seen;
    for (int i = 0; i < count; ++i) {
        ZcArray<ZcGsMarker> markers;
        // The way back: each path leads to exactly one marker, and together the six paths give six
        // different ones.
        ASSERT_EQ(section->getGsMarkersAtSubentPath(paths[i], markers), Zcad::eOk);
        ASSERT_EQ(markers.length(), 1);
        seen.insert(markers[0]);
    }
    // The array was allocated by the call and is the caller's to free, before the pointer is
    // passed in again.
    delete[] paths;
    EXPECT_EQ(seen, (std::set<ZcGsMarker>{2, 3, 4, 6, 7, 8}));
    // Marker 2 is valid, so it is the edge type alone that is refused.
    EXPECT_EQ(section->getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 2, ZcGePoint3d(),
                                                ZcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              static_cast<Zcad::ErrorStatus>(230));
    // Number 5 is the one skipped between view and model, so it belongs to no element. The call
    // then resets both outputs, and a caller is not left with the old count or the freed array.
    EXPECT_EQ(section->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 5, ZcGePoint3d(),
                                                ZcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              static_cast<Zcad::ErrorStatus>(3));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
}

}  // namespace

namespace {

TEST_F(SectionDrawing, TheClosestElementIsFoundInTheViewsFrame) {
    addView(2, 2, ZcGePoint3d(100, 50, 0));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    ZcDbObjectId sub;
    sub.setFromOldId(4242);
    section->appliedAssembly().appliedSubassembly(sub)->setUpdated(true);
    // Starts at a kind that is not the expected answer, so the check below passes only if the call
    // really sets it.
    TqCr::SubassemblyElementType type = TqCr::kElementShape;
    // The local string codes hides the helper function of the same name for the rest of this test.
    CString codes, name, library, calculator;
    // Half way along the link (0, 0)–(4, −1), drawn twice as large.
    section->getInformationOfClosestElementTo(nullptr, ZcGePoint3d(104, 49.2, 0), type, codes, name,
                                              library, calculator);
    EXPECT_EQ(type, TqCr::kElementLink);
    EXPECT_EQ(codes, CString(L"Top"));
    // The points are back at their own scale.
    ZcArray<TqRsCorridorPoint*> points;
    section->appliedAssembly().getPoints(points);
    EXPECT_EQ(points[1]->asPoint2d(), ZcGePoint2d(4, -1));
}

}  // namespace

namespace {

// A picture of a section in a view of scale 1:1 horizontally and 5 times
// vertically, drawn as a person sees it: a lane with its layers.
TEST_F(SectionDrawing, APictureOfASectionInAView) {
    addView(1, 5, ZcGePoint3d(0, 0, 0));
    {
        // The inner block closes the section after writing, so that it can be opened for read
        // below.
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
        auto* record = new TqRsAppliedSubassembly();
        ZcDbObjectId sub;
        // A different id from the fixture's 4242 keeps this a second subassembly. The fixture's
        // own link and points stay and appear in the picture too.
        sub.setFromOldId(77);
        record->setBaseSubassemblyId(sub);
        const double at[][2] = {{0, 0},    {-3.5, -0.07}, {-3.5, -0.5},
                                {0, -0.5}, {-5, -0.2},    {-7, -1.2}};
        // Point numbers are the array index plus one, and the links below refer to those numbers.
        for (int i = 0; i < 6; ++i) record->addPoint(at[i][0], at[i][1], i + 1, codes({L"P"}));
        record->addLink(1, 2, 1, codes({L"Top"}));
        record->addLink(2, 3, 2, codes({L"Side"}));
        record->addLink(3, 4, 3, codes({L"Datum"}));
        record->addLink(2, 5, 4, codes({L"Top"}));
        record->addLink(5, 6, 5, codes({L"Daylight"}));
        record->addShape(tqcrtest::numbers({1, 2, 3, 4}), codes({L"Pave"}));
        section->appliedAssembly().addAppliedSubassembly(record, 1);
    }
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    RecordingWorldDraw draw;
    ASSERT_TRUE(section->worldDraw(&draw));
    // Only what was drawn in the view is pictured, not the model's copy.
    std::vector<tqheadless::RecordedPrimitive> inView;
    // The section now has 15 elements, 3 from the fixture and 12 added here, drawn once in the
    // view and once in the model. The bound of 40 leaves room for both; raise it if more are
    // added.
    for (int m = 0; m < 40; ++m) {
        TqDbRedSection::GsMarkerData data;
        // A number without an element returns 0, and is skipped before its data is read.
        if (!section->getMarkerData(m, data) || data.sectionViewId != viewId) continue;
        for (const auto& p : draw.withMarker(m)) inView.push_back(p);
    }
    ASSERT_FALSE(inView.empty());
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "red_section.svg", tqheadless::renderSvg(inView)));
    std::string error;
    const std::string png = tqheadless::renderPng(inView, 900, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the image bytes from being changed by newline translation.
    std::ofstream(dir / "red_section.png", std::ios::binary) << png;
}

}  // namespace

namespace {

TEST_F(SectionDrawing, PreviewsDrawInTheFirstViewOnly) {
    addView(2, 5, ZcGePoint3d(100, 50, 0));
    // Here (4, −1) would land at (−496, −501). Previews drawn in this view as well would double
    // the count of circles below.
    addView(1, 1, ZcGePoint3d(-500, -500, 0));
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    TqDbEntities entities;
    // Code B is on point 2 alone, so a single point is previewed.
    ASSERT_TRUE(section->drawTransformationToSurfaceByPointCodes(codes({L"B"}), &entities));
    // The point (4, −1) in the first view: two circles, radii 1 and 0.5.
    ASSERT_EQ(entities.count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* circle = ZcDbCircle::cast(entities.at(i));
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->center().isEqualTo(ZcGePoint3d(108, 45, 0)));
        EXPECT_EQ(circle->radius(), i == 0 ? 1.0 : 0.5);
    }
    ZcDbPolyline polyline;
    ASSERT_TRUE(section->drawTransformationToSurfaceByLinkCodes(codes({L"Top"}), &polyline, 0));
    ASSERT_EQ(polyline.numVerts(), 2u);
    ZcGePoint2d end;
    polyline.getPointAt(1, end);
    // The polyline follows the link from point 1 to point 2, so its last vertex is (100 + 4·2, 50
    // − 1·5).
    EXPECT_TRUE(end.isEqualTo(ZcGePoint2d(108, 45)));
}

}  // namespace

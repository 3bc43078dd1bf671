// A sample line's grips with their moves and width dimensions, and the
// values and anchors it offers its label style.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "support/griptesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Absolute tolerance for widths, stations and lengths that come out of geometry arithmetic. Values
// that should come back untouched are compared exactly or with EXPECT_DOUBLE_EQ instead.
constexpr double kGripTol = 1e-9;
// Half of pi: a line at this angle crosses the alignment squarely. Station 40 lies at (40, 0), so
// widths of 10 and 4 put the line's ends at (40, 10) and (40, -4).
constexpr double kGripSquare = 1.5707963267948966;

// Lines on the shared alignment, and their grips.
struct SampleLineGrips : sctest::AlignmentSections {
    // The grips of the line, their blocks' kinds in order.
    std::vector<int> gripKinds(TqDbSampleLine& line, ZcDbGripDataPtrArray& grips) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_EQ(line.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        std::vector<int> kinds;
        // The app data is a bare pointer, and the cast is right only for grips made by a
        // TqDbSampleLine. The kinds come in grip order, which is why the tests can pick a grip by
        // its index.
        for (int i = 0; i < grips.length(); ++i)
            kinds.push_back(static_cast<TqDbSampleLine::GripBlock*>(grips[i]->appData())->kind);
        return kinds;
    }
    // Must run while the line is open, and last of all for these grips. The line is told first,
    // which brings its block count down to 0, and then the grip data, which belongs to the caller,
    // is deleted. The app data of a dropped grip must not be used again.
    static void dropGrips(TqDbSampleLine& line, ZcDbGripDataPtrArray& grips) {
        line.gripStatus(ZcDb::kGripsToBeDeleted);
        for (int i = 0; i < grips.length(); ++i) delete grips[i];
        // The array holds plain pointers, so shortening it frees nothing; it only keeps the
        // deleted grips out of reach.
        grips.setLogicalLength(0);
    }
};

using Line = ZcDbObjectPointer<TqDbSampleLine>;

// The geometry mode decides which grips exist, and the line's type decides the kind of the station
// point: 0 as a rule, 1 for a line by coordinate. Kinds 2 and 3 are the left and right ends, and 4
// repeats for each polyline vertex.
TEST_F(SampleLineGrips, EachModeHandsOutItsGrips) {
    struct Case {
        const char* what;
        std::vector<int> kinds;
    };
    const ZcDbObjectId points =
        addLine(50, [](TqDbSampleLine& l) { l.setGeometryPoints(kGripSquare); });
    const ZcDbObjectId widths = addLine(60, [](TqDbSampleLine& l) {
        l.setGeometryWidth(kGripSquare, 10, 4);
        // This turns the station point's kind from 0 into 1. The same widths without it give kinds
        // 0, 2, 3, as the test of the end grips expects.
        l.setType(TqSc::kSampleLineByCoordinate);
        l.setCoordinate(ZcGePoint2d(60, 0));
    });
    const ZcDbObjectId polyline = addLine(70, [](TqDbSampleLine& l) {
        l.setGeometryPolyline(ZcGePoint2dArray({{65, 5}, {70, 0}, {72, -6}}));
    });
    const std::pair<ZcDbObjectId, Case> cases[] = {
        {points, {"by points: the station point only", {0}}},
        {widths, {"by widths: the station point and both ends", {1, 2, 3}}},
        {polyline, {"by polyline: its vertices, no station point", {4, 4, 4}}},
    };
    for (const auto& [id, c] : cases) {
        // Read access is enough: the grip blocks are counted up and down without the line being
        // open for write.
        Line line(id, ZcDb::kForRead);
        ZcDbGripDataPtrArray grips;
        EXPECT_EQ(gripKinds(*line.object(), grips), c.kinds) << c.what;
        // The line keeps one block for each grip it handed out, for as long as the grips live.
        EXPECT_EQ(line->gripBlockCount(), static_cast<int>(c.kinds.size()));
        dropGrips(*line.object(), grips);
        EXPECT_EQ(line->gripBlockCount(), 0);
    }
}

// Every grip of every mode carries the line's callbacks with its width
// dimension for hover and hot grip; those with nothing to do leave the line
// as it was.
TEST_F(SampleLineGrips, EveryGripCarriesTheLinesCallbacks) {
    const ZcDbObjectId lines[] = {
        addLine(50, [](TqDbSampleLine& l) { l.setGeometryPoints(kGripSquare); }),
        addLine(60,
                [](TqDbSampleLine& l) {
                    l.setGeometryWidth(kGripSquare, 10, 4);
                    l.setType(TqSc::kSampleLineByCoordinate);
                    l.setCoordinate(ZcGePoint2d(60, 0));
                }),
        addLine(70,
                [](TqDbSampleLine& l) {
                    l.setGeometryPolyline(ZcGePoint2dArray({{65, 5}, {70, 0}, {72, -6}}));
                }),
    };
    // Gathers the kinds met on the three lines, so that the last check can prove that no kind was
    // left untested.
    std::set<int> kinds;
    for (const ZcDbObjectId& id : lines) {
        Line line(id, ZcDb::kForRead);
        // Taken before the callbacks are checked, so the comparison after the loop shows that the
        // line did not move.
        const double station = line->station();
        const ZcGePoint2d start = line->startPoint();
        ZcDbGripDataPtrArray grips;
        for (const int kind : gripKinds(*line.object(), grips)) kinds.insert(kind);
        for (int i = 0; i < grips.length(); ++i) {
            SCOPED_TRACE(testing::Message() << line->station() << " " << i);
            tqtest::expectGripCallbacks<TqDbSampleLine>(
                grips[i], id, &TqDbSampleLine::dim_gripDimensionFunc,
                &TqDbSampleLine::dim_gripDimensionFunc, nullptr);
            EXPECT_EQ(grips[i]->bitFlags(), 0u);
        }
        EXPECT_EQ(line->station(), station);
        EXPECT_TRUE(line->startPoint().isEqualTo(start));
        dropGrips(*line.object(), grips);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(SampleLineGrips, TheEndGripsStandAtTheEndsAndDrawTheirGlyphs) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kGripSquare, 10, 4); });
    Line line(id, ZcDb::kForRead);
    ZcDbGripDataPtrArray grips;
    // ASSERT, since the checks below index the grips: 0 is the station point, 1 the left end and 2
    // the right end.
    ASSERT_EQ(gripKinds(*line.object(), grips), (std::vector<int>{0, 2, 3}));
    // Left of the alignment is the side of positive y: 10 to the left of (40, 0) is (40, 10), and
    // 4 to the right is (40, -4).
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(40, 10, 0)));
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(ZcGePoint3d(40, -4, 0)));
    for (int i = 0; i < grips.length(); ++i) {
        // A fresh recorder for each grip, so that what one grip draws can't hide that another
        // draws nothing.
        tqheadless::RecordingWorldDraw wd;
        ASSERT_NE(grips[i]->worldDraw(), nullptr);
        EXPECT_TRUE(
            grips[i]->worldDraw()(grips[i], &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
        EXPECT_FALSE(wd.primitives().empty()) << i;
    }
    dropGrips(*line.object(), grips);
}

TEST_F(SampleLineGrips, ALeftEndDraggedPastTheStationPointKeepsItsWidth) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kGripSquare, 10, 4); });
    Line line(id, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    gripKinds(*line.object(), grips);
    // The move takes the grips' blocks, not their indexes. Grip 1 is the left end here.
    const ZcDbVoidPtrArray left({grips[1]->appData()});
    // The left end at y = 10 would land at y = -5, across the alignment. The move is refused as a
    // whole, and the width stays as it was.
    EXPECT_NE(line->moveGripPointsAt(left, ZcGeVector3d(0, -15, 0), 0), Zcad::eOk);
    EXPECT_DOUBLE_EQ(line->leftWidth(), -10.0);
    ASSERT_EQ(line->moveGripPointsAt(left, ZcGeVector3d(3, 4, 0), 0), Zcad::eOk);
    // Only the part of the drag along the line counts: of (3, 4) the 4 is added to 10 and the 3 is
    // dropped. The left width is kept as a negative number, hence -14.
    EXPECT_NEAR(line->leftWidth(), -14.0, kGripTol);
    EXPECT_TRUE(line->startPoint().isEqualTo(ZcGePoint2d(40, 14)));
    // The station point moves along the alignment.
    const ZcDbVoidPtrArray middle({grips[0]->appData()});
    // The drag leads from (40, 0) to (52, 3), and the point is brought back onto the alignment at
    // (52, 0), which is station 52.
    ASSERT_EQ(line->moveGripPointsAt(middle, ZcGeVector3d(12, 3, 0), 0), Zcad::eOk);
    EXPECT_NEAR(line->station(), 52.0, kGripTol);
    EXPECT_TRUE(line->coordinate().isEqualTo(ZcGePoint2d(52, 0)));
    dropGrips(*line.object(), grips);
}

TEST_F(SampleLineGrips, AWidthTypedIntoItsDimensionTakesItsAbsoluteValue) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kGripSquare, 10, 4); });
    ZcDbGripDataPtrArray grips;
    {
        // The scope closes the line again while the grips live on. The line is opened for write
        // further down, and that fails while another pointer holds it open for read.
        Line line(id, ZcDb::kForRead);
        gripKinds(*line.object(), grips);
    }
    // Indexes of the grips, not their kinds: 1 is the left end and 2 the right end.
    for (int end : {1, 2}) {
        ZcDbDimDataPtrArray dims;
        TqDbSampleLine::dim_gripDimensionFunc(grips[end], id, 2.0, dims);
        ASSERT_EQ(dims.length(), 1) << end;
        for (double typed : {-7.0, 7.0}) {
            {
                Line line(id, ZcDb::kForWrite);
                // The line is handed over already open for write. The vector passed along has no
                // effect on the resulting width.
                TqDbSampleLine::dim_setDimValueFunc(dims[0], line.object(), typed,
                                                    ZcGeVector3d(1, 2, 3));
            }
            Line line(id, ZcDb::kForRead);
            // The left width is negative by convention, so its sign is turned before the
            // comparison. Both -7 and 7 typed give a width of 7.
            EXPECT_NEAR(end == 1 ? -line->leftWidth() : line->rightWidth(), 7.0, kGripTol);
            // The edits add up over the outer loop. After the left end the width is 7 + 4 = 11,
            // and after the right end, with the left still at 7, it is 7 + 7 = 14.
            EXPECT_NEAR(line->width(), end == 1 ? 11.0 : 14.0, kGripTol);
        }
        // The dimension function makes the dimension data and the caller deletes it.
        for (int i = 0; i < dims.length(); ++i) delete dims[i];
    }
    // The station point's grip has no dimension.
    ZcDbDimDataPtrArray none;
    TqDbSampleLine::dim_gripDimensionFunc(grips[0], id, 1.0, none);
    EXPECT_TRUE(none.isEmpty());
    Line line(id, ZcDb::kForWrite);
    dropGrips(*line.object(), grips);
}

TEST_F(SampleLineGrips, AVertexOfTheUsersPolylineMovesByTheDrag) {
    const ZcDbObjectId id = addLine(70, [](TqDbSampleLine& l) {
        l.setGeometryPolyline(ZcGePoint2dArray({{65, 5}, {70, 0}, {72, -6}}));
    });
    Line line(id, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    gripKinds(*line.object(), grips);
    ASSERT_EQ(
        line->moveGripPointsAt(ZcDbVoidPtrArray({grips[2]->appData()}), ZcGeVector3d(1, -1, 0), 0),
        Zcad::eOk);
    // Both parts of the drag count for a vertex, unlike for an end grip: (72, -6) moved by (1, -1)
    // is (73, -7).
    EXPECT_TRUE(line->linePoints()[2].isEqualTo(ZcGePoint2d(73, -7)));
    dropGrips(*line.object(), grips);
}

TEST_F(SampleLineGrips, CurveQuestionsGoToTheLinePoints) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kGripSquare, 10, 4); });
    Line line(id, ZcDb::kForRead);
    // Starting at -1 shows up a call that reports success but leaves its result unset.
    double start = -1, end = -1, length = -1;
    ASSERT_EQ(line->getStartParam(start), Zcad::eOk);
    ASSERT_EQ(line->getEndParam(end), Zcad::eOk);
    ASSERT_EQ(line->getDistAtParam(end, length), Zcad::eOk);
    EXPECT_EQ(start, 0.0);
    // The parameter counts segments and not length: two line points make one segment, so it runs
    // from 0 to 1 while the distance runs from 0 to 14.
    EXPECT_EQ(end, 1.0);
    EXPECT_NEAR(length, 14.0, kGripTol);
    ZcGePoint3d point;
    // Distances start at the left end: 10 down from (40, 10) is the station point.
    ASSERT_EQ(line->getPointAtDist(10.0, point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(40, 0, 0)));
    // The nearest point is square to the line: x falls from 45 to 40, and y = 3 stays because it
    // lies between -4 and 10.
    ASSERT_EQ(line->getClosestPointTo(ZcGePoint3d(45, 3, 0), point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(40, 3, 0)));
    EXPECT_FALSE(line->isClosed());
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(line->getSplitCurves(ZcGeDoubleArray({0.5}), pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 2);
    // The pieces are new entities owned by the caller. The cast is needed because deleting through
    // a void pointer would run no destructor.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<ZcDbEntity*>(pieces[i]);
    // A line with no points makes no pieces: the answer is 1, not the host's status.
    TqDbSampleLine empty;
    ZcDbVoidPtrArray none;
    EXPECT_EQ(empty.getSplitCurves(ZcGeDoubleArray({0.5}), none), Zcad::eNotImplementedYet);
}

TEST_F(SampleLineGrips, TheInsertionSnapIsTheStationPointAndTheOthersTheLines) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kGripSquare, 10, 4); });
    Line line(id, ZcDb::kForRead);
    ZcGePoint3dArray snaps;
    ZcDbIntArray geometry;
    ASSERT_EQ(line->getOsnapPoints(ZcDb::kOsModeIns, 0, ZcGePoint3d(41, 1, 0), ZcGePoint3d(0, 0, 0),
                                   ZcGeMatrix3d::kIdentity, snaps, geometry),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0].isEqualTo(ZcGePoint3d(40, 0, 0)));
    // Emptied so that the end snaps are judged without the insertion point found before.
    snaps.setLogicalLength(0);
    ASSERT_EQ(line->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(41, 1, 0), ZcGePoint3d(0, 0, 0),
                                   ZcGeMatrix3d::kIdentity, snaps, geometry),
              Zcad::eOk);
    ASSERT_FALSE(snaps.isEmpty());
    // The end mode may give more than one point, so the left end only has to be among them.
    bool atLeftEnd = false;
    for (int i = 0; i < snaps.length(); ++i)
        atLeftEnd = atLeftEnd || snaps[i].isEqualTo(ZcGePoint3d(40, 10, 0));
    EXPECT_TRUE(atLeftEnd);
}

TEST_F(SampleLineGrips, TheLabelGetsTheLinesValuesAndAnchors) {
    const ZcDbObjectId id = addLine(40, [](TqDbSampleLine& l) {
        l.setGeometryWidth(kGripSquare, 10, 4);
        l.setName(L"ПК 0+40");
        l.setDescription(L"у моста");
    });
    TqStFeatureData data;
    // This connects the names and anchors but no line. The values come from whichever line
    // setLabelLine was last given, so the order is connect, set the line, then ask.
    TqDbSampleLine::connectToLabelStyleDataLine(data);
    ASSERT_EQ(data.valueCount(), 6);
    const wchar_t* names[] = {L"Название линии сечения", L"Описание линии сечения",
                              L"Пикет линии сечения",    L"Длина линии сечения",
                              L"Левое смещение",         L"Правое смещение"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data.valueAt(i)->name(), CString(names[i])) << i;
    ASSERT_EQ(data.locationCount(), 3);
    EXPECT_EQ(data.locationCaption(1), CString(L"Середина"));
    // An anchor has a number apart from its index: index 2 has number 12, and it is the number
    // that getLocation and getFeatureDirection take.
    EXPECT_EQ(data.locationNumber(2), 12u);
    EXPECT_NE(data.expressionStorage(), nullptr);

    COleVariant v;
    EXPECT_EQ(data.getValue(L"Длина линии сечения", v, nullptr), 0);  // no line yet
    Line line(id, ZcDb::kForRead);
    // The line is set on the class and not on the data, yet the data connected above finds it.
    TqDbSampleLine::setLabelLine(line.object());
    ASSERT_EQ(data.getValue(L"Название линии сечения", v, nullptr), 1);
    EXPECT_EQ(CString(v.bstrVal), CString(L"ПК 0+40"));
    ASSERT_EQ(data.getValue(L"Длина линии сечения", v, nullptr), 1);
    EXPECT_NEAR(v.dblVal, 14.0, kGripTol);
    // Offsets to the left keep their negative sign in the label, just like leftWidth.
    ASSERT_EQ(data.getValue(L"Левое смещение", v, nullptr), 1);
    EXPECT_NEAR(v.dblVal, -10.0, kGripTol);
    ASSERT_EQ(data.getValue(L"Пикет линии сечения", v, nullptr), 1);
    // The station arrives as formatted text, while length and offsets are numbers.
    EXPECT_EQ(v.vt, VT_BSTR);
    ZcGePoint2d at;
    ASSERT_EQ(data.getLocation(12, at, nullptr), 1);
    EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(40, -4)));
    ZcGeVector2d direction;
    ASSERT_EQ(data.getFeatureDirection(direction, 12), 1);
    // The direction runs from the left end to the right one, which here is straight down the y
    // axis.
    EXPECT_NEAR(direction.y, -1.0, kGripTol);
    // The class must let go of the line before it closes at the end of the test. Without a line,
    // getLocation answers 0 again.
    TqDbSampleLine::setLabelLine(nullptr);
    EXPECT_EQ(data.getLocation(10, at, nullptr), 0);
}

}  // namespace

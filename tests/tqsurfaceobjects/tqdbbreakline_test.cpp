// The breakline: its types and a fault's upper elevations, vertex editing,
// filing, the lower and upper lines, drawing in plan and in 3D, snaps,
// explode, splits and offsets.
#include "tqsurfaceobjects/tqdbbreakline.h"

#include <cmath>
#include <vector>

#include "sftesting.h"
#include "surfacecurvetesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedsysvars.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

using Breakline = tqsftest::LoadedSurface;
using LP = ZcGePoint3d;
using LineKind = tqheadless::RecordedPrimitive::Kind;
using sfcurvetest::elevationsOf;
using sfcurvetest::Handed;
using sfcurvetest::makeCurve;

// The answer for a vertex or parameter without an upper elevation. The tests compare it with
// EXPECT_EQ, so the literal must equal the class's own value exactly.
constexpr double kNoUpper = -1e20;
// Only the top bit is set, which as a signed 32-bit int is -2147483648. It marks the second piece
// of a numbered line that was split, and so differs from the -1 of an unnumbered line.
constexpr int kLinePieceNumber = static_cast<int>(0x80000000u);

// Reads through elevationUpAt vertex by vertex, so the result is as long as the vertex list and a
// missing value shows up as kNoUpper instead of shortening it.
std::vector<double> uppersOf(const TqDbBreakline& line) {
    std::vector<double> up;
    for (unsigned i = 0; i < line.numVerts(); ++i) up.push_back(line.elevationUpAt(int(i)));
    return up;
}

// A fault of the type along the x axis with the given upper elevations.
std::unique_ptr<TqDbBreakline> fault(int type, std::initializer_list<LP> points,
                                     std::initializer_list<double> upper) {
    auto line = makeCurve<TqDbBreakline>(0, points);
    // The type must be set before the upper elevations, because a plain line ignores
    // setElevationUpAt. Turning into a fault first fills the list with the lower elevation plus
    // 0.5, so a vertex left out of the upper list keeps that value.
    line->setBreaklineType(static_cast<unsigned char>(type));
    int i = 0;
    for (double u : upper) line->setElevationUpAt(i++, u);
    return line;
}

// The view direction for the test's time.
struct LineViewDir {
    explicit LineViewDir(double x, double y, double z) { set(x, y, z); }
    // Puts back the plan view (0, 0, 1) and not the direction found at construction, so two nested
    // objects would not restore the outer one's view. The plan drawing tests need this reset.
    ~LineViewDir() { set(0, 0, 1); }
    static void set(double x, double y, double z) {
        resbuf rb{};
        // The type code tells zcedSetVar to read the three doubles of rpoint from the union, so it
        // has to match the member filled below.
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = x;
        rb.resval.rpoint[1] = y;
        rb.resval.rpoint[2] = z;
        EXPECT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    }
};

TEST_F(Breakline, ANewLineIsUnnumberedAndDetachedWithTheLowByteAsItsType) {
    // 0x104 is 260; the low byte 0x04 stays as the type and the higher bit is dropped.
    TqDbBreakline line(0x104);
    EXPECT_EQ(line.breaklineType(), 4);
    EXPECT_EQ(line.number(), -1);
    EXPECT_EQ(line.surfaceName(), CString());
    EXPECT_EQ(line.typeString(), CString(L"Структурная линия"));
    EXPECT_EQ(static_cast<int>(line.entityType()), 505);
    CLSID id{};
    ASSERT_EQ(line.subGetClassID(&id), Zcad::eOk);
    // Only the first 32 bits and the last byte of the class id are compared below.
    EXPECT_EQ(id.Data1, 0xF752B7B3u);
    EXPECT_EQ(id.Data4[7], 0x70);
}

TEST_F(Breakline, TypeChangesFollowTheUpperElevationRules) {
    auto line = makeCurve<TqDbBreakline>(0, {LP(0, 0, 10), LP(10, 0, 12)});
    struct Step {
        unsigned char type;
        std::vector<double> elevations, upper;
    };
    // The steps run on one line, each starting from the state the last one left. Entering type 3
    // or 4 from a plain type derives upper = lower + 0.5, so 10 gives 10.5 and 12 gives 12.5;
    // leaving them drops the upper values. Types 5 and 6 also set the lower elevations to 0, so
    // they stand last: after them no step could expect 10 and 12 again.
    const Step steps[] = {{4, {10, 12}, {10.5, 12.5}},         {3, {10, 12}, {10.5, 12.5}},
                          {0, {10, 12}, {kNoUpper, kNoUpper}}, {4, {10, 12}, {10.5, 12.5}},
                          {2, {10, 12}, {kNoUpper, kNoUpper}}, {3, {10, 12}, {10.5, 12.5}},
                          {9, {10, 12}, {kNoUpper, kNoUpper}}, {4, {10, 12}, {10.5, 12.5}},
                          {5, {0, 0}, {kNoUpper, kNoUpper}},   {6, {0, 0}, {kNoUpper, kNoUpper}}};
    for (const Step& step : steps) {
        ASSERT_EQ(line->setBreaklineType(step.type), Zcad::eOk);
        EXPECT_EQ(line->breaklineType(), step.type);
        // The type is cast to int for the message because an unsigned char would be printed as a
        // character.
        EXPECT_EQ(elevationsOf(*line), step.elevations) << int(step.type);
        EXPECT_EQ(uppersOf(*line), step.upper) << int(step.type);
    }
}

TEST_F(Breakline, UpperElevationsInterpolateAlongTheLine) {
    auto line = fault(3, {LP(0, 0, 1), LP(10, 0, 2), LP(20, 0, 3)}, {10, 20, 30});
    // The whole part of the parameter picks the segment and the fraction the place in it: 1.5 is
    // halfway from 20 to 30, which gives 25, and 0.25 is 10 + 0.25 * 10 = 12.5.
    EXPECT_DOUBLE_EQ(line->elevationUpAtParam(1.5), 25.0);
    EXPECT_DOUBLE_EQ(line->elevationUpAtParam(2.0), 30.0);
    EXPECT_DOUBLE_EQ(line->elevationUpAtParam(0.25), 12.5);
    // The point's z need not match the lower line, which is at 2.5 here; x = 15 is parameter 1.5,
    // so the answer is again 25.
    EXPECT_DOUBLE_EQ(line->elevationUpAtPoint(LP(15, 0, 0)), 25.0);
    EXPECT_DOUBLE_EQ(line->elevationUpAtPoint(LP(20, 0, 0)), 30.0);
    // A point off the line answers 0.0 and not kNoUpper, so a caller can't detect it by comparing
    // with kNoUpper.
    EXPECT_EQ(line->elevationUpAtPoint(LP(15, 7, 0)), 0.0);
    // Outside the stored values there is no upper elevation.
    EXPECT_EQ(line->elevationUpAtParam(-0.5), kNoUpper);
    EXPECT_EQ(line->elevationUpAtParam(3.5), kNoUpper);
    EXPECT_EQ(line->elevationUpAt(3), kNoUpper);
    EXPECT_EQ(line->elevationUpAt(-1), kNoUpper);
    EXPECT_EQ(line->elevationDeltaAt(7), kNoUpper);
    // Without vertices even parameter 0, elsewhere the first vertex, has no value.
    TqDbBreakline empty(3);
    EXPECT_EQ(empty.elevationUpAtParam(0.0), kNoUpper);
    // A closed line runs from its last vertex back to the first.
    line->setClosed(true);
    // The closing segment spans parameters 2 to 3 and runs from 30 back to 10, so its middle gives
    // 20 and parameter 3 gives the first vertex's 10.
    EXPECT_DOUBLE_EQ(line->elevationUpAtParam(2.5), 20.0);
    EXPECT_DOUBLE_EQ(line->elevationUpAtParam(3.0), 10.0);
}

TEST_F(Breakline, TheDeltaAndTheFaultCheckCompareLowerAndUpper) {
    auto line = fault(4, {LP(0, 0, 9), LP(10, 0, 5)}, {12, 6});
    // The delta is upper minus lower: 12 - 9 = 3.
    EXPECT_DOUBLE_EQ(line->elevationDeltaAt(0), 3.0);
    EXPECT_TRUE(line->isValidFaultElevation());
    // Lower 6.0 meets upper 6 exactly; equal elevations still count as valid.
    line->setElevationAt(1, 6.0);
    EXPECT_TRUE(line->isValidFaultElevation());
    // One vertex with its lower elevation above the upper one is enough to fail the check, though
    // vertex 0 still has 9 below 12.
    line->setElevationAt(1, 6.01);
    EXPECT_FALSE(line->isValidFaultElevation());
    // A fault without vertices has nothing to compare and passes.
    EXPECT_TRUE(TqDbBreakline(3).isValidFaultElevation());
    auto plain = makeCurve<TqDbBreakline>(0, {LP(0, 0, 9)});
    EXPECT_EQ(plain->elevationDeltaAt(0), kNoUpper);
    // The call has no effect on a type 0 line, which is why fault() sets the type first.
    plain->setElevationUpAt(0, 4.0);
    EXPECT_EQ(plain->elevationUpAt(0), kNoUpper);
}

TEST_F(Breakline, VertexEditingKeepsOneUpperElevationPerVertex) {
    auto line = fault(3, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 6});
    // The last argument is the upper elevation. It goes in at the same index as the vertex, so 5,
    // 6 becomes 5, 9, 6.
    ASSERT_EQ(line->addVertexAt(1, LP(5, 0, 1.5), 0.0, 9.0), Zcad::eOk);
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{5, 9, 6}));
    // Index 3 equals the vertex count, so this appends.
    ASSERT_EQ(line->addVertexAt(3, LP(20, 0, 3), 0.0, 7.0), Zcad::eOk);
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{5, 9, 6, 7}));
    ASSERT_EQ(line->removeVertexAt(0), Zcad::eOk);
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{9, 6, 7}));
    // Keeps the first two of three vertices, and the upper list is cut with them: the 7 goes.
    line->reset(2);
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{9, 6}));
    ZcDbPolyline plan;
    plan.addVertexAt(0, ZcGePoint2d(0, 0));
    plan.addVertexAt(1, ZcGePoint2d(5, 0));
    plan.addVertexAt(2, ZcGePoint2d(9, 0));
    // The polyline's single elevation becomes both the lower and the upper value of the three new
    // vertices. The 0.5 step of a type change is not added here.
    plan.setElevation(4.0);
    line->setPolyline(&plan);
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{4, 4, 4}));
    auto plain = makeCurve<TqDbBreakline>(0, {LP(0, 0, 1)});
    // On a plain line the vertex is added but the upper elevation of 8 is dropped.
    ASSERT_EQ(plain->addVertexAt(1, LP(3, 0, 2), 0.0, 8.0), Zcad::eOk);
    EXPECT_EQ(uppersOf(*plain), (std::vector<double>{kNoUpper, kNoUpper}));
}

TEST_F(Breakline, SampleUpperElevationsFollowTheSamplesAndChangeNothing) {
    auto line = fault(3, {LP(0, 0, 0), LP(10, 0, 10)}, {5, 25});
    // The setting must yield samples between the two vertices; the check for more than two samples
    // below makes sure that interpolated values are tested and not just the stored ones.
    line->setApproximateLine(2.0);
    ZcGePoint3dArray samples;
    line->getSamplePoints(samples);
    ZcGeDoubleArray upper;
    line->getSapmleElevationsUp(upper);
    ASSERT_EQ(upper.length(), samples.length());
    ASSERT_GT(samples.length(), 2);
    // The lower elevation runs from 0 to 10 while the upper runs from 5 to 25, so upper = 5 + 2 *
    // z; a sample at z = 5 must have 15.
    for (int k = 0; k < samples.length(); ++k)
        EXPECT_NEAR(upper[k], 5.0 + 2.0 * samples[k].z, 1e-9) << k;
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{0, 10}));
    EXPECT_EQ(uppersOf(*line), (std::vector<double>{5, 25}));
}

// Filing.
TEST_F(Breakline, DwgFilesTheUpperListOfAFaultOnlyAndReadsTypeTwoAsZero) {
    auto faultLine = fault(4, {LP(0, 0, 1), LP(10, 0, 2)}, {3, 4});
    faultLine->setNumber(2);
    faultLine->setSurfaceName(L"Рельеф");
    ZcDbRecordingFiler base, own;
    // The qualified call writes the base class's items alone. They must form the start of the full
    // list, so that what is left after cutting them off is the breakline's own part.
    faultLine->TqDb3dPolyline::dwgOutFields(&base);
    faultLine->dwgOutFields(&own);
    const std::wstring baseNames = base.itemNames();
    const std::wstring names = own.itemNames();
    ASSERT_EQ(names.compare(0, baseNames.size(), baseNames), 0);
    // The last Int32 is the length of the upper list and the two Doubles are its values, one per
    // vertex. A change in this order changes the stored format.
    EXPECT_EQ(names.substr(baseNames.size()),
              L" Int16 Int32 Int8 String String Int32 Double Double");
    ZcDbDwgFiler filer;
    ASSERT_EQ(faultLine->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Starts as type 0 without vertices, so the values checked below can come only from the
    // record.
    TqDbBreakline back(0);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.breaklineType(), 4);
    EXPECT_EQ(back.number(), 2);
    EXPECT_EQ(back.surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(uppersOf(back), (std::vector<double>{3, 4}));

    auto typeTwo = makeCurve<TqDbBreakline>(2, {LP(0, 0, 1)});
    ZcDbRecordingFiler plainBase, plainItems;
    typeTwo->TqDb3dPolyline::dwgOutFields(&plainBase);
    typeTwo->dwgOutFields(&plainItems);
    // Five items of its own and no list length: a line that is not a fault leaves out the upper
    // list altogether, not just its values.
    EXPECT_EQ(plainItems.items().size(), plainBase.items().size() + 5);
    ZcDbDwgFiler plain;
    typeTwo->dwgOutFields(&plain);
    plain.rewind();
    // Starts as type 5, so that the 0 found afterwards is the result of reading and not the
    // initial value.
    TqDbBreakline again(5);
    ASSERT_EQ(again.dwgInFields(&plain), Zcad::eOk);
    EXPECT_EQ(again.breaklineType(), 0);
}

TEST_F(Breakline, AShortStoredUpperListIsPaddedWithZeros) {
    auto line = makeCurve<TqDbBreakline>(0, {LP(0, 0, 1), LP(10, 0, 2), LP(20, 0, 3)});
    ZcDbDwgFiler filer;
    // The record is put together by hand: the base part brings three vertices, then come the
    // breakline's own items in the order in which dwgOutFields writes them, with type 3 as the
    // byte.
    line->TqDb3dPolyline::dwgOutFields(&filer);
    filer.writeUInt16(1);
    filer.writeUInt32(1);
    filer.writeUInt8(3);
    filer.writeString(L"");
    filer.writeString(L"");
    // One value for three vertices. Reading fills the list up to the vertex count, so 7 becomes 7,
    // 0, 0 and the indices of both lists still agree.
    ZcGeDoubleArray shortList;
    shortList.append(7.0);
    ZcGeDwgIO::outFields(&filer, shortList);
    filer.rewind();
    TqDbBreakline back(0);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(uppersOf(back), (std::vector<double>{7, 0, 0}));
}

TEST_F(Breakline, DxfCarriesNoUpperElevationsAndAFaultReadFromItAnswersSafely) {
    auto line = fault(3, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 6});
    line->setNumber(8);
    line->setSurfaceName(L"s");
    ZcDbDxfFiler out;
    ASSERT_EQ(line->dxfOutFields(&out), Zcad::eOk);
    std::vector<int> codes;
    bool after = false;
    for (const auto& item : out.items()) {
        // Codes are collected only after the breakline's subclass marker, so the groups of the
        // base classes before it stay out of the comparison.
        if (item.code == 100 && item.text == L"TqDbBreakline")
            after = true;
        else if (after)
            codes.push_back(item.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{70, 90, 280, 1, 2}));
    // A new object read from DXF has no vertices and no upper values.
    ZcDbDxfFiler in;
    in.setItems(out.items());
    TqDbBreakline back(0);
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.breaklineType(), 3);
    EXPECT_EQ(back.number(), 8);
    EXPECT_EQ(back.elevationUpAt(0), kNoUpper);
    EXPECT_EQ(back.elevationUpAtParam(0.5), kNoUpper);
    // A plain line with vertices that becomes a fault from DXF gets zeros.
    auto plain = makeCurve<TqDbBreakline>(0, {LP(0, 0, 1), LP(10, 0, 2)});
    ZcDbDxfFiler again;
    again.setItems(out.items());
    // The vertices stay, as the groups bring none. Unlike setBreaklineType, which would give 1.5
    // and 2.5, reading leaves the upper elevations at 0.
    ASSERT_EQ(plain->dxfInFields(&again), Zcad::eOk);
    EXPECT_EQ(uppersOf(*plain), (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(plain->elevationUpAtParam(0.5), 0.0);

    std::vector<ZcDbDxfFiler::Item> misplaced = out.items();
    // Takes out the type group, so the reader meets group 1 where it expects 280. The loop must
    // end after erase, which invalidates the iterator.
    for (auto it = misplaced.begin(); it != misplaced.end(); ++it)
        if (it->code == 280) {
            misplaced.erase(it);
            break;
        }
    ZcDbDxfFiler bad;
    bad.setItems(misplaced);
    TqDbBreakline partly(0);
    EXPECT_EQ(partly.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 280");
    // Group 90 comes before the missing one, so its 8 is already stored: a failed read leaves the
    // object partly changed.
    EXPECT_EQ(partly.number(), 8);
}

// The lower and upper lines, drawing, snaps and explode.
TEST_F(Breakline, InPlanAFaultDrawsItsSideLineOnTheSideOfItsType) {
    // The line runs along +x, so y = 0.1 is to the left of travel and y = -0.1 to the right.
    struct Row {
        int type;
        double y;
    };
    // A positive host offset lies right of the direction of travel.
    for (const Row& row : {Row{3, 0.1}, Row{4, -0.1}}) {
        auto line = fault(row.type, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 7});
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(line->worldDraw(&wd));
        // Marker 1 belongs to the upper line and marker 0 to the line itself; the snap test passes
        // the same numbers to pick one of them.
        const auto side = wd.withMarker(1);
        ASSERT_EQ(side.size(), 1u) << row.type;
        EXPECT_EQ(side[0].traits.colorIndex, 1);
        ASSERT_EQ(side[0].points.size(), 2u);
        for (const LP& p : side[0].points) EXPECT_NEAR(p.y, row.y, 1e-9) << row.type;
        // The side line carries the upper elevations 5 and 7 although it is drawn beside the lower
        // one.
        EXPECT_NEAR(side[0].points[0].z, 5.0, 1e-9);
        EXPECT_NEAR(side[0].points[1].z, 7.0, 1e-9);
        EXPECT_EQ(wd.count(LineKind::kShell), 0u);
        // Lower and upper elevation of each vertex, then the line itself;
        // outside a drawing with two decimals.
        EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"1.00", L"5.00", L"2.00", L"7.00"}));
        EXPECT_EQ(wd.withMarker(0).size(), 1u);
    }
}

TEST_F(Breakline, InAThreeDimensionalViewAFaultDrawsOneWallPerSampleSegment) {
    // Must be set before worldDraw, which chooses between side line and walls by the view. The
    // plan view comes back when the test ends.
    LineViewDir view(1, -1, 1);
    auto line = fault(3, {LP(0, 0, 0), LP(10, 0, 0), LP(20, 10, 0)}, {2, 2, 2});
    // The arc makes the samples outnumber the vertices, so the wall count shows that walls follow
    // samples and not the two segments.
    line->setBulgeAt(1, 0.4);
    ZcGePoint3dArray samples;
    line->getSamplePoints(samples);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(line->worldDraw(&wd));
    const auto walls = wd.ofKind(LineKind::kShell);
    ASSERT_EQ(walls.size(), static_cast<std::size_t>(samples.length() - 1));
    for (std::size_t i = 0; i < walls.size(); ++i) {
        // A face list gives the number of corners first and then their indices, here one
        // four-cornered face.
        EXPECT_EQ(walls[i].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
        ASSERT_EQ(walls[i].points.size(), 4u);
        // Corner 0 is the lower sample and corner 1 lies straight above it: the same x, with z at
        // the upper elevation 2.
        EXPECT_TRUE(walls[i].points[0].isEqualTo(samples[int(i)]));
        EXPECT_NEAR(walls[i].points[1].z, 2.0, 1e-9);
        EXPECT_NEAR(walls[i].points[1].x, samples[int(i)].x, 1e-9);
    }
    // The upper line stands straight above the lower one; no side line.
    const auto upper = wd.withMarker(1);
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(upper[0].points.size(), static_cast<std::size_t>(samples.length()));
}

TEST_F(Breakline, APlainLineDrawsItsElevationsAndItselfOnly) {
    // One decimal place, taken from the drawing; the line has to be in the database for this to
    // count.
    db()->setLuprec(1);
    const ZcDbObjectId id = tqtest::addToModelSpace(
        db(), makeCurve<TqDbBreakline>(1, {LP(0, 0, 1.25), LP(10, 0, 2)}).release());
    ZcDbObjectPointer<TqDbBreakline> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(line->worldDraw(&wd));
    // 1.25 lies exactly halfway between two results, and the expected text fixes that it is
    // rounded up.
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"1.3", L"2.0"}));
    EXPECT_EQ(wd.withMarker(3).size(), 2u);
    // One polyline means the line itself, without a side line.
    EXPECT_EQ(wd.count(LineKind::kPolyline), 1u);
    EXPECT_EQ(wd.ofKind(LineKind::kText)[0].traits.colorIndex, 105);
}

TEST_F(Breakline, AFaultsUpperElevationTextStandsOneLineAboveTheLower) {
    auto line = fault(4, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 7});
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(line->worldDraw(&wd));
    const auto texts = wd.ofKind(LineKind::kText);
    ASSERT_EQ(texts.size(), 4u);
    // The drawing has no "ESKD1": its texts are in "Standard".
    ZcGiTextStyle standard;
    ZcDbObjectId standardId;
    ASSERT_EQ(tqdbGetTextStyleIdFromString(L"Standard", standardId), Zcad::eOk);
    ASSERT_EQ(fromZcDbTextStyle(standard, standardId), Zcad::eOk);
    standard.loadStyleRec();
    // The size must be set before measuring, since the extents grow with it; 0.1 is also the
    // height expected of the drawn texts.
    standard.setTextSize(0.1);
    const double h = standard.extents(L"123.456789", false, -1, true).y;
    ASSERT_GT(h, 0.0);
    EXPECT_DOUBLE_EQ(texts[0].height, 0.1);
    // Texts come as lower then upper for each vertex, so 0 and 1 belong to the first vertex and 2
    // is the lower text of the second.
    const ZcGeVector3d step = texts[1].center - texts[0].center;
    EXPECT_NEAR(step.x, 0.0, 1e-12);
    // A line step is 1.1 times the measured height, upward in y only.
    EXPECT_NEAR(step.y, 1.1 * h, 1e-12);
    EXPECT_TRUE(texts[2].center.isEqualTo(LP(10, 0, 2)));
}

TEST_F(Breakline, AFaultExplodesIntoLowerAndUpperLinesAndOthersIntoOne) {
    auto line = fault(3, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 7});
    line->setColorIndex(4);
    Handed parts;
    ASSERT_EQ(line->explode(parts.items), Zcad::eOk);
    ASSERT_EQ(parts.count(), 2);
    TqDb3dPolyline* lower = parts.as<TqDb3dPolyline>(0);
    TqDb3dPolyline* upper = parts.as<TqDb3dPolyline>(1);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(elevationsOf(*lower), (std::vector<double>{1, 2}));
    EXPECT_EQ(lower->colorIndex(), 4);
    EXPECT_EQ(upper->colorIndex(), 4);
    ASSERT_EQ(upper->numVerts(), 2u);
    // The exploded upper line lies 0.001 beside the lower one, not 0.1 as in the drawing; for type
    // 3 it is on the left, so y is positive.
    EXPECT_NEAR(upper->positionAt(0).y, 0.001, 1e-12);
    EXPECT_NEAR(upper->positionAt(1).z, 7.0, 1e-9);
    // These types have no upper elevations, so a single line comes out.
    for (int type : {0, 1, 2, 5, 6}) {
        auto plain = makeCurve<TqDbBreakline>(type, {LP(0, 0, 1), LP(10, 0, 2)});
        Handed one;
        ASSERT_EQ(plain->explode(one.items), Zcad::eOk);
        EXPECT_EQ(one.count(), 1) << type;
    }
}

TEST_F(Breakline, APickedUpperLineSnapsOnTheUpperLine) {
    auto line = fault(4, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 7});
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    // The second argument is the marker of the picked part: 1 asks for the upper line, which for
    // type 4 lies at y = -0.001.
    ASSERT_EQ(line->getOsnapPoints(ZcDb::kOsModeEnd, 1, LP(0, 0, 0), LP(0, 0, 0),
                                   ZcGeMatrix3d::kIdentity, points, ids),
              Zcad::eOk);
    // Without this check an empty result would pass the loop below unnoticed.
    ASSERT_FALSE(points.isEmpty());
    for (const LP& p : points) EXPECT_NEAR(p.y, -0.001, 1e-12);
    ZcGePoint3dArray onLine;
    ASSERT_EQ(line->getOsnapPoints(ZcDb::kOsModeEnd, 0, LP(0, 0, 0), LP(0, 0, 0),
                                   ZcGeMatrix3d::kIdentity, onLine, ids),
              Zcad::eOk);
    ASSERT_FALSE(onLine.isEmpty());
    for (const LP& p : onLine) EXPECT_NEAR(p.y, 0.0, 1e-12);
    // A plain line has no upper line to snap on.
    auto plain = makeCurve<TqDbBreakline>(0, {LP(0, 0, 1), LP(10, 0, 2)});
    ZcGePoint3dArray none;
    // Asking for a missing upper line is no error: the call succeeds and adds no points.
    ASSERT_EQ(plain->getOsnapPoints(ZcDb::kOsModeEnd, 1, LP(0, 0, 0), LP(0, 0, 0),
                                    ZcGeMatrix3d::kIdentity, none, ids),
              Zcad::eOk);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(Breakline, ACopyMadeByTheDatabaseBelongsToNoSurfaceAndKeepsItsUpperLine) {
    auto line = fault(4, {LP(0, 0, 1), LP(10, 0, 2)}, {5, 7});
    line->setNumber(6);
    line->setSurfaceName(L"Рельеф");
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), line.release());
    ZcDbObjectIdArray ids;
    ids.append(id);
    ZcDbIdMapping map;
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), map), Zcad::eOk);
    // The pair goes in with just the original's id as its key; compute fills in the id of the
    // copy.
    ZcDbIdPair pair(id, ZcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    ZcDbObjectPointer<TqDbBreakline> copy(pair.value(), ZcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Zcad::eOk);
    // Number and surface name return to the values of a new line, while the upper elevations are
    // kept.
    EXPECT_EQ(copy->number(), -1);
    EXPECT_EQ(copy->surfaceName(), CString());
    EXPECT_EQ(uppersOf(*copy), (std::vector<double>{5, 7}));
}

// Splits and offsets.
TEST_F(Breakline, ANumberedFaultSplitInTwoKeepsInterpolatedUpperElevations) {
    auto line = fault(3, {LP(0, 0, 10), LP(10, 0, 20), LP(20, 0, 30)}, {15, 25, 35});
    line->setNumber(7);
    line->setSurfaceName(L"Рельеф");
    // Set to a nonzero value beforehand so that the check at the end can see the split put it back
    // to 0.
    app()->splitCurveClosed = 1;
    ZcGeDoubleArray params;
    // Halfway along the first segment, so the cut point gets lower (10 + 20) / 2 = 15 and upper
    // (15 + 25) / 2 = 20. It ends the first piece and starts the second.
    params.append(0.5);
    Handed pieces;
    ASSERT_EQ(line->getSplitCurves(params, pieces.items), Zcad::eOk);
    ASSERT_EQ(pieces.count(), 2);
    TqDbBreakline* first = pieces.as<TqDbBreakline>(0);
    TqDbBreakline* second = pieces.as<TqDbBreakline>(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->number(), 7);
    EXPECT_EQ(second->number(), kLinePieceNumber);
    EXPECT_FALSE(first->isClosed());
    EXPECT_FALSE(second->isClosed());
    EXPECT_EQ(first->surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(second->layerId(), line->layerId());
    EXPECT_EQ(elevationsOf(*first), (std::vector<double>{10, 15}));
    EXPECT_EQ(uppersOf(*first), (std::vector<double>{15, 20}));
    EXPECT_EQ(elevationsOf(*second), (std::vector<double>{15, 20, 30}));
    EXPECT_EQ(uppersOf(*second), (std::vector<double>{20, 25, 35}));
    EXPECT_EQ(app()->breaklineVertexCount, 7);
    EXPECT_EQ(app()->splitCurveClosed, 0);
}

TEST_F(Breakline, AnOffsetKeepsOrRederivesTheUpperElevations) {
    auto line = fault(4, {LP(0, 0, 10), LP(10, 0, 20), LP(20, 0, 30)}, {15, 25, 35});
    line->setNumber(3);
    Handed same;
    // The offset has as many vertices as the source, so the upper values pass over by index. The
    // number does not: the copy is unnumbered.
    ASSERT_EQ(line->getOffsetCurves(1.0, same.items), Zcad::eOk);
    ASSERT_EQ(same.count(), 1);
    TqDbBreakline* copy = same.as<TqDbBreakline>(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number(), -1);
    EXPECT_EQ(uppersOf(*copy), (std::vector<double>{15, 25, 35}));
    // The repeated vertex has no side: the offset drops it and the values
    // come from the nearest points.
    auto repeated =
        fault(4, {LP(0, 0, 10), LP(10, 0, 20), LP(10, 0, 20), LP(20, 0, 30)}, {15, 25, 25, 35});
    Handed fewer;
    ASSERT_EQ(repeated->getOffsetCurves(1.0, fewer.items), Zcad::eOk);
    ASSERT_EQ(fewer.count(), 1);
    TqDbBreakline* rederived = fewer.as<TqDbBreakline>(0);
    ASSERT_NE(rederived, nullptr);
    // A changed vertex count is what makes the values come from nearest points, so the test must
    // stop if the count stayed the same.
    ASSERT_NE(rederived->numVerts(), 4u);
    for (unsigned i = 0; i < rederived->numVerts(); ++i) {
        const LP p = rederived->positionAt(int(i));
        // Along the source, lower is 10 + x and upper is 15 + x, so whatever vertices remain can
        // be checked from their own x: at x = 10 they must have 20 and 25.
        EXPECT_NEAR(p.z, 10.0 + p.x, 1e-9) << i;
        EXPECT_NEAR(rederived->elevationUpAt(int(i)), 15.0 + p.x, 1e-9) << i;
    }
}

}  // namespace

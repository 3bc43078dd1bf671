// The slope's edges through the design sections and its drawing into model
// space: boundaries and strokes checked against geometry worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorslopedescription.h"
#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

// Opens the protected members.
struct SlopeProbe : TqRsCorridorSlopeDescription {
    using TqRsCorridorSlopeDescription::createCharacteristicLinesForSlope;
    using TqRsCorridorSlopeDescription::getPointForSlopeFromOneSection;
    using TqRsCorridorSlopeDescription::TqRsCorridorSlopeDescription;
};

using Polyline = std::vector<ZcGePoint3d>;

// What the edge computation gives, owned here.
std::vector<Polyline> edgesOf(TqRsCorridorSlopeDescription& d, bool isMin,
                              double* maxAbsOffset = nullptr) {
    ZcArray<ZcArray<ZcGePoint3d>*> lines;
    // Through a member pointer: d is no SlopeProbe.
    (d.*&SlopeProbe::createCharacteristicLinesForSlope)(lines, isMin ? 1 : 0, maxAbsOffset);
    std::vector<Polyline> out;
    for (ZcArray<ZcGePoint3d>* line : lines) {
        out.emplace_back(line->begin(), line->end());
        delete line;
    }
    return out;
}

void expectPoint(const ZcGePoint3d& got, const ZcGePoint3d& expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-9) << what;
}

// Side, counting direction and position against two left points (L0
// outermost, L1 inner) and three right points (R0 outermost ... R2 inner).
TEST(TqRsCorridorSlopeDescription, TheEdgePointOfOneSection) {
    std::vector<std::unique_ptr<TqRsCorridorPoint>> owned;
    ZcArray<TqRsCorridorPoint*> left, right;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<TqRsCorridorPoint>());
        (i < 2 ? left : right).append(owned.back().get());
    }
    const char* names[] = {"L0", "L1", "R0", "R1", "R2"};
    auto nameOf = [&](const TqRsCorridorPoint* point) -> std::string {
        for (int i = 0; i < 5; ++i)
            if (owned[i].get() == point) return names[i];
        return point ? "?" : "none";
    };
    struct Case {
        int side, counting, position;
        const char* expected;
    };
    const Case cases[] = {
        // Left, from the axis outward (0 or 3) and from the outer end (1 or 2).
        {1, 0, 0, "L1"},
        {1, 3, 1, "L0"},
        {1, 0, 2, "none"},
        {1, 1, 0, "L0"},
        {1, 2, 1, "L1"},
        {1, 1, 2, "none"},
        // Right, from the axis outward (0 or 2) and from the outer end (1 or 3).
        {2, 0, 0, "R2"},
        {2, 2, 2, "R0"},
        {2, 2, 3, "none"},
        {2, 1, 0, "R0"},
        {2, 3, 1, "R1"},
        // Both sides: left to right, then right to left.
        {0, 2, 0, "L0"},
        {0, 2, 1, "L1"},
        {0, 2, 2, "R0"},
        {0, 2, 4, "R2"},
        {0, 2, 5, "none"},
        {0, 3, 0, "R2"},
        {0, 3, 2, "R0"},
        {0, 3, 3, "L0"},
        {0, 3, 4, "L1"},
        {0, 3, 5, "none"},
        // Combinations that choose nothing.
        {0, 0, 0, "none"},
        {0, 1, 0, "none"},
        {3, 2, 0, "none"},
        {1, 4, 0, "none"},
        {0, 2, -1, "none"},
        {1, 0, -1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << "/" << c.counting << "/" << c.position);
        SlopeProbe d;
        // The Min values answer for isMin, the Max values otherwise.
        d.setSlopeDirectionTypeMin(c.side);
        d.setSlopeCalculateDirectionMin(c.counting);
        d.setSlopeLineNumberMin(c.position);
        EXPECT_EQ(nameOf(d.getPointForSlopeFromOneSection(left, right, 1)), c.expected);
        EXPECT_EQ(nameOf(d.getPointForSlopeFromOneSection(left, right, 0)), "L0") << "defaults";
        d.setSlopeDirectionTypeMax(c.side);
        d.setSlopeCalculateDirectionMax(c.counting);
        d.setSlopeLineNumberMax(c.position);
        EXPECT_EQ(nameOf(d.getPointForSlopeFromOneSection(left, right, 0)), c.expected);
    }
    // The defaults without a left point: the outermost right one.
    SlopeProbe d;
    EXPECT_EQ(nameOf(d.getPointForSlopeFromOneSection(ZcArray<TqRsCorridorPoint*>(), right, 1)),
              "R0");
    EXPECT_EQ(nameOf(d.getPointForSlopeFromOneSection(ZcArray<TqRsCorridorPoint*>(),
                                                      ZcArray<TqRsCorridorPoint*>(), 1)),
              "none");
}

// The entities drawn on the layer.
struct Drawn {
    std::vector<Polyline> boundaries;
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> strokes;
    ZcDbObjectIdArray ids;
};

// A road along a straight alignment from (0, 0) to (100, 0) at a flat
// design level of 10, with sections at the sample lines 20, 40, 60 and 80.
// Each section's points (offset, height), codes in brackets: (-9, -2)
// [Toe], (-5, 0) [Top], (5, 0) [Top], (9, -2) [Toe]. Offsets are positive
// to the right of travel, which is -Y here: the left Top edge lies at y = 5,
// z = 10, the left Toe edge at y = 9, z = 8.
struct SlopeDrawing : LoadedCorridor {
    ZcDbObjectId alignmentId, sectionsId, corridorId, assemblyId;
    int number = 0;

    void SetUp() override {
        LoadedCorridor::SetUp();
        ASSERT_NE(tqcrStyleManager(), nullptr);
        tqcrStyleManager()->createDatabase(db());
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 100, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        tqcrRegisterSubassemblyBaseClass(new StepCalculator(
            L"Slope", {{-9, -2}, {4, 2}, {10, 0}, {4, -2}}, {L"Toe", L"Top", L"Top", L"Toe"}));
        assemblyId = addAssembly(L"Slope");
        corridorId = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId, 0));
        auto open = corridor();
        open->setProfileId(addProfile());
        TqRsCorridorInterval* interval = open->appendInterval();
        ASSERT_NE(interval, nullptr);
        interval->setAssemblyId(assemblyId);
        number = static_cast<int>(interval->number());
    }
    ZcDbObjectId addAssembly(const wchar_t* className) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        const ZcDbObjectId subId = tqtest::addToModelSpace(db(), sub);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        group->addSubassemblyId(subId);
        assembly->offsetAt(0)->addGroup(group);
        return id;
    }
    ZcDbObjectId addProfile() {
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0, 10);
        profile->pviAppend(100, 10);
        EXPECT_TRUE(profile->calculate());
        return tqtest::addToModelSpace(db(), profile);
    }
    void addLines(std::initializer_list<double> stations) {
        for (double station : stations) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(station);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
            ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        }
        corridor()->updateRedSections();
    }
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
    // A slope named N over the corridor's interval between the Top and the
    // Toe edges (defaults: side 0, left to right, position 0).
    TqRsCorridorSlopeDescription& addSlope(ZcDbObjectPointer<TqDbCorridorData>& open,
                                           const wchar_t* name = L"N") {
        TqRsCorridorSlopeDescription& d = open->slopeDescriptionAt(open->createSlopeDescription());
        d.setName(name);
        d.appendSlopeCodeMin(L"Top");
        d.appendSlopeCodeMax(L"Toe");
        d.addInterval(number, false);
        return d;
    }
    ZcDbObjectId standardStyle() {
        return tqcrStyleManager()->styleStandard(TqCr::kStyleObjectSlope, db());
    }
    Drawn drawnOn(const wchar_t* layer) {
        Drawn drawn;
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            ZcDbEntity* entity = nullptr;
            if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
            if (CString(entity->layer()) == CString(layer)) {
                drawn.ids.append(entity->objectId());
                if (auto* line = ZcDbLine::cast(entity)) {
                    drawn.strokes.emplace_back(line->startPoint(), line->endPoint());
                } else if (auto* poly = ZcDb3dPolyline::cast(entity)) {
                    ZcGePoint3dArray points;
                    poly->getShapePoints(points);
                    drawn.boundaries.emplace_back(points.begin(), points.end());
                    EXPECT_FALSE(poly->isClosed());
                    EXPECT_EQ(poly->polyType(), ZcDb::k3dSimplePoly);
                } else {
                    ADD_FAILURE() << "an entity of another kind on the slope layer";
                }
            }
            entity->close();
        }
        delete it;
        return drawn;
    }
};

TEST_F(SlopeDrawing, EdgesRunThroughTheChosenPointOfEverySection) {
    addLines({20, 40, 60, 80});
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open);
    double minOffset = -1, maxOffset = -1;
    const std::vector<Polyline> top = edgesOf(d, true, &minOffset);
    const std::vector<Polyline> toe = edgesOf(d, false, &maxOffset);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(toe.size(), 1u);
    ASSERT_EQ(top[0].size(), 4u);
    ASSERT_EQ(toe[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const double station = 20.0 * (i + 1);
        expectPoint(top[0][i], {station, 5, 10}, "Top");
        expectPoint(toe[0][i], {station, 9, 8}, "Toe");
    }
    EXPECT_DOUBLE_EQ(minOffset, 5.0);
    EXPECT_DOUBLE_EQ(maxOffset, 9.0);

    // Right side, counted from the axis outward: position 1 is the Toe.
    d.removeAllSlopeCodesMax();
    d.appendSlopeCodeMax(tqcrtest::codes({L"Top", L"Toe"}));
    d.setSlopeDirectionTypeMax(2);
    d.setSlopeCalculateDirectionMax(0);
    d.setSlopeLineNumberMax(1);
    const std::vector<Polyline> right = edgesOf(d, false);
    ASSERT_EQ(right.size(), 1u);
    expectPoint(right[0][1], {40, -9, 8}, "right Toe");
    // Side 0 counted from the axis or from the outer end: no point at all.
    for (int counting : {0, 1}) {
        d.setSlopeDirectionTypeMax(0);
        d.setSlopeCalculateDirectionMax(counting);
        double offset = -1;
        EXPECT_TRUE(edgesOf(d, false, &offset).empty()) << counting;
        EXPECT_EQ(offset, 0.0);
    }
    // The slope on the right side only: the left points are dropped, so
    // the defaults take the outermost right point.
    d.setSlopeDirectionTypeMax(0);
    d.setSlopeCalculateDirectionMax(2);
    d.setSlopeLineNumberMax(0);
    d.setDirectionType(2);
    const std::vector<Polyline> outerRight = edgesOf(d, false);
    ASSERT_EQ(outerRight.size(), 1u);
    expectPoint(outerRight[0][0], {20, -9, 8}, "outermost right");
}

// With the interval's implicit stations the edges also pass through the
// sections made up there, before the first, between and after the last
// real one; where a real section stands (50) it is used once.
TEST_F(SlopeDrawing, ImplicitStationsAddImaginarySections) {
    addLines({20, 40, 50, 60, 80});
    auto open = corridor();
    const ZcArray<double> implicit = open->implicitStations(tqcrtest::numbers({number}));
    std::vector<double> stations = {20, 40, 50, 60, 80};
    bool meetsReal = false;
    for (double station : implicit) {
        if (std::find(stations.begin(), stations.end(), station) != stations.end()) {
            meetsReal = true;
            continue;
        }
        stations.push_back(station);
    }
    std::sort(stations.begin(), stations.end());
    ASSERT_TRUE(meetsReal) << "an implicit station where a real section stands";
    ASSERT_LT(implicit.first(), 20.0);
    ASSERT_GT(implicit.last(), 80.0);
    TqRsCorridorSlopeDescription& d = addSlope(open);
    d.setUseImplicitStationsAtNumber(number, true);
    for (bool isMin : {true, false}) {
        SCOPED_TRACE(isMin ? "Min" : "Max");
        const std::vector<Polyline> edge = edgesOf(d, isMin);
        ASSERT_EQ(edge.size(), 1u);
        ASSERT_EQ(edge[0].size(), stations.size());
        for (std::size_t i = 0; i < stations.size(); ++i)
            expectPoint(edge[0][i], {stations[i], isMin ? 5.0 : 9.0, isMin ? 10.0 : 8.0},
                        "through every station once");
    }
}

// The intervals [0, 30] and [50, 100] keep the road; in [30, 50] another
// assembly gives only a Toe point.
TEST_F(SlopeDrawing, ASectionWithoutThePointSplitsTheEdge) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"Bare", {{-9, -2}}, {L"Toe"}));
    const ZcDbObjectId bare = addAssembly(L"Bare");
    {
        auto open = corridor();
        ASSERT_TRUE(open->breakInterval(0, 30));
        ASSERT_TRUE(open->breakInterval(1, 50));
        ASSERT_EQ(open->intervalCount(), 3);
        open->intervalAt(1).setAssemblyId(bare);
    }
    addLines({10, 20, 40, 60, 70});
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open);
    for (int i = 0; i < open->intervalCount(); ++i)
        d.addInterval(static_cast<int>(open->intervalAt(i).number()), false);
    ASSERT_EQ(d.intervalCount(), 3);
    const std::vector<Polyline> top = edgesOf(d, true);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(top[0].size(), 2u);
    ASSERT_EQ(top[1].size(), 2u);
    expectPoint(top[0][1], {20, 5, 10}, "before the gap");
    expectPoint(top[1][0], {60, 5, 10}, "after the gap");
    const std::vector<Polyline> toe = edgesOf(d, false);
    ASSERT_EQ(toe.size(), 1u);
    ASSERT_EQ(toe[0].size(), 5u);
    expectPoint(toe[0][2], {40, 9, 8}, "Toe through the other assembly");
}

TEST_F(SlopeDrawing, FewerThanTwoSectionsDrawNothingButTheLayer) {
    addLines({20});
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open);
    d.setStyleId(standardStyle());
    EXPECT_TRUE(edgesOf(d, true).empty());
    ZcDbObjectId layerId;
    ASSERT_NE(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
    d.drawSlope();
    ASSERT_EQ(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
    EXPECT_TRUE(drawnOn(L"N_Откос").ids.isEmpty());
    // An entity already on the layer is cleared away by the next drawing.
    auto* stray = new ZcDbLine({0, 0, 0}, {1, 1, 0});
    stray->setLayer(layerId);
    tqtest::addToModelSpace(db(), stray);
    ASSERT_EQ(drawnOn(L"N_Откос").ids.length(), 1);
    d.drawSlope();
    EXPECT_TRUE(drawnOn(L"N_Откос").ids.isEmpty());
}

// The expected strokes at the stations 20, 21.5, ... 80 across the road:
// from the Top edge (higher) towards the Toe edge, long (0.95 of the width)
// and short (0.33) in turn.
TEST_F(SlopeDrawing, BoundariesAndStrokesOnTheSlopesLayer) {
    addLines({20, 40, 60, 80});
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open);
    // Its style id names no slope style: the standard one, whose prefix is
    // "_Откос", is taken.
    d.setStyleId(alignmentId);
    d.drawSlope();
    const Drawn drawn = drawnOn(L"N_Откос");
    ASSERT_EQ(drawn.boundaries.size(), 2u);
    ASSERT_EQ(drawn.boundaries[0].size(), 4u);
    expectPoint(drawn.boundaries[0][3], {80, 5, 10}, "Min boundary first");
    expectPoint(drawn.boundaries[1][0], {20, 9, 8}, "Max boundary second");
    const double step = 1.5 * tqobGetOutputScale(db());
    ASSERT_GT(step, 0.0);
    const int count = static_cast<int>(std::floor(60.0 / step + 1e-9)) + 1;
    ASSERT_EQ(static_cast<int>(drawn.strokes.size()), count);
    for (int k = 0; k < count; ++k) {
        const double s = 20.0 + k * step;
        const double t = k % 2 == 0 ? 0.95 : 0.33;
        expectPoint(drawn.strokes[k].first, {s, 5, 10}, "stroke start");
        expectPoint(drawn.strokes[k].second, {s, 5 + 4 * t, 10 - 2 * t}, "stroke end");
    }
    {
        ZcDbObjectId layerId;
        ASSERT_EQ(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
        EXPECT_EQ(layer->color().colorIndex(), 7);
        EXPECT_EQ(layer->lineWeight(), ZcDb::kLnWtByLwDefault);
    }

    // Again with clearing (the standard style's default): the second set only.
    d.drawSlope();
    const Drawn again = drawnOn(L"N_Откос");
    EXPECT_EQ(again.strokes.size(), drawn.strokes.size());
    EXPECT_EQ(again.boundaries.size(), 2u);
    for (const ZcDbObjectId& id : again.ids) EXPECT_FALSE(drawn.ids.contains(id));
    // Without clearing: both.
    {
        ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(standardStyle(), ZcDb::kForWrite);
        style->setClearLayer(0);
    }
    d.drawSlope();
    EXPECT_EQ(drawnOn(L"N_Откос").ids.length(), 2 * again.ids.length());
}

// The slope as a person sees it in plan: both edges and the strokes,
// long and short in turn, hanging from the upper edge; everything drawn
// lies between the edges and the first and last sample lines.
TEST_F(SlopeDrawing, APictureOfTheSlopeInPlan) {
    addLines({20, 40, 60, 80});
    auto open = corridor();
    addSlope(open).drawSlope();
    const Drawn drawn = drawnOn(L"N_Откос");
    ASSERT_FALSE(drawn.strokes.empty());
    tqheadless::RecordingWorldDraw draw;
    for (const ZcDbObjectId& id : drawn.ids) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        ASSERT_TRUE(draw.drawEntity(entity.object()));
    }
    ASSERT_FALSE(draw.primitives().empty());
    for (const tqheadless::RecordedPrimitive& p : draw.primitives())
        for (const ZcGePoint3d& q : p.points) {
            EXPECT_GE(q.x, 20 - 1e-9);
            EXPECT_LE(q.x, 80 + 1e-9);
            EXPECT_GE(q.y, 5 - 1e-9);
            EXPECT_LE(q.y, 9 + 1e-9);
        }
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(
        tqheadless::writeSvg(dir / "corridor_slope.svg", tqheadless::renderSvg(draw.primitives())));
    std::string error;
    const std::string png = tqheadless::renderPng(draw.primitives(), 1200, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(dir / "corridor_slope.png", std::ios::binary) << png;
}

TEST_F(SlopeDrawing, StrokeLengthsTieAnd2DMode) {
    addLines({20, 40, 60, 80});
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbCorridorSlopeStyle());
    {
        ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(styleId, ZcDb::kForWrite);
        style->setLayerNamePrefix(L"-с");
        // Long strokes 2 long, short ones 1; in 2D.
        style->setLongLinesLengthType(TqCr::kSlopeLinesLength);
        style->setLongLinesLength(2);
        style->setShortLinesLengthType(static_cast<TqCr::SlopeLinesLengthType>(2));
        style->setShortLinesLength(1);
        style->setCreateIn2DMode(1);
    }
    tqobSetOutputScale(20.0, db());
    ASSERT_EQ(tqobGetOutputScale(db()), 20.0);
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open, L"M");
    d.setStyleId(styleId);
    d.drawSlope();
    const Drawn drawn = drawnOn(L"M-с");
    // Boundaries keep their elevations.
    ASSERT_EQ(drawn.boundaries.size(), 2u);
    expectPoint(drawn.boundaries[1][1], {40, 9, 8}, "Max boundary");
    // Steps of 30: stations 20, 50, 80.
    ASSERT_EQ(drawn.strokes.size(), 3u);
    const double width = std::sqrt(4.0 * 4.0 + 2.0 * 2.0);
    for (int k = 0; k < 3; ++k) {
        const double length = k % 2 == 0 ? 2.0 : 1.0;
        const double s = 20.0 + 30.0 * k;
        expectPoint(drawn.strokes[k].first, {s, 5, 0}, "2D start");
        expectPoint(drawn.strokes[k].second, {s, 5 + 4 * length / width, 0}, "2D end");
    }

    // Both edges at one height: the Min edge (Toe here) stays the start.
    {
        ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(styleId, ZcDb::kForWrite);
        style->setCreateIn2DMode(0);
        style->setLongLinesLengthType(TqCr::kSlopeLinesPercent);
        style->setLongLinesPercent(0.5);
    }
    TqRsCorridorSlopeDescription& tie = addSlope(open, L"T");
    tie.setStyleId(styleId);
    tie.removeAllSlopeCodesMin();
    tie.removeAllSlopeCodesMax();
    tie.appendSlopeCodeMin(L"Toe");
    tie.appendSlopeCodeMax(L"Toe");
    tie.setSlopeDirectionTypeMax(2);
    tie.setSlopeCalculateDirectionMax(1);
    tie.drawSlope();
    const Drawn tied = drawnOn(L"T-с");
    ASSERT_EQ(tied.strokes.size(), 3u);
    expectPoint(tied.strokes[0].first, {20, 9, 8}, "tie start on the Min edge");
    expectPoint(tied.strokes[0].second, {20, 0, 8}, "tie: half way across");
}

TEST_F(SlopeDrawing, WithoutAlignmentOrSlopeStyleNothingIsDrawn) {
    addLines({20, 40, 60, 80});
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = addSlope(open);
    ZcDbObjectId layerId;
    // The standard style gone and none of its own: not even the layer.
    {
        ZcDbObjectPointer<TqDbCorridorSlopeStyle> standard(standardStyle(), ZcDb::kForWrite);
        ASSERT_EQ(standard.openStatus(), Zcad::eOk);
        ASSERT_EQ(standard->erase(true), Zcad::eOk);
    }
    d.drawSlope();
    EXPECT_NE(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
    // A style of its own, but no alignment.
    d.setStyleId(tqtest::addObject(db(), new TqDbCorridorSlopeStyle()));
    open->setAlignmentId(ZcDbObjectId::kNull);
    d.drawSlope();
    EXPECT_NE(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
    // With both, the slope is drawn.
    open->setAlignmentId(alignmentId);
    d.drawSlope();
    ASSERT_EQ(tqdbGetLayerIdFromString(L"N_Откос", layerId), Zcad::eOk);
    EXPECT_EQ(drawnOn(L"N_Откос").boundaries.size(), 2u);
}

TEST_F(SlopeDrawing, NoStrokeWhereTheEdgesMeetOrWithoutAPositiveScale) {
    addLines({20, 40, 60, 80});
    auto open = corridor();
    // Both edges on the same point: every stroke would have no length.
    TqRsCorridorSlopeDescription& same = addSlope(open, L"S");
    same.removeAllSlopeCodesMax();
    same.appendSlopeCodeMax(L"Top");
    {
        ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(standardStyle(), ZcDb::kForWrite);
        style->setLongLinesLengthType(TqCr::kSlopeLinesLength);
        style->setShortLinesLengthType(TqCr::kSlopeLinesLength);
    }
    same.drawSlope();
    Drawn drawn = drawnOn(L"S_Откос");
    EXPECT_EQ(drawn.boundaries.size(), 2u);
    EXPECT_TRUE(drawn.strokes.empty());

    for (double scale : {0.0, -1.0}) {
        tqobSetOutputScale(scale, db());
        ASSERT_EQ(tqobGetOutputScale(db()), scale);
        TqRsCorridorSlopeDescription& d = addSlope(open, L"Z");
        d.drawSlope();
        drawn = drawnOn((d.name() + L"_Откос").GetString());
        // The boundaries still come; a step that is not positive draws no
        // stroke (and does not hang).
        EXPECT_EQ(drawn.boundaries.size(), 2u) << scale;
        EXPECT_TRUE(drawn.strokes.empty()) << scale;
    }
}

// The edges meet up to station 40 and part towards 60: the road [0, 50] is
// built by an assembly whose Toe points stand on its Top points. Strokes
// every 3 units from 20; those at 20 to 38 have no length.
TEST_F(SlopeDrawing, StrokesWhereTheEdgesMeetKeepTheirTurnByPercent) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"Meet", {{-5, 0}, {0, 0}, {10, 0}, {0, 0}},
                                                        {L"Toe", L"Top", L"Top", L"Toe"}));
    const ZcDbObjectId meetId = addAssembly(L"Meet");
    int early = 0;
    {
        auto open = corridor();
        ASSERT_TRUE(open->breakInterval(0, 50));
        ASSERT_EQ(open->intervalCount(), 2);
        open->intervalAt(0).setAssemblyId(meetId);
        early = static_cast<int>(open->intervalAt(0).number());
    }
    addLines({20, 40, 60, 80});
    tqobSetOutputScale(2.0, db());
    // The Max edge in plan and height: on the Min edge (y 5, z 10) up to
    // 40, then towards (y 9, z 8) at 60.
    const auto maxEdge = [](double s) {
        const double f = std::clamp((s - 40.0) / 20.0, 0.0, 1.0);
        return ZcGePoint3d(s, 5 + 4 * f, 10 - 2 * f);
    };
    struct Case {
        TqCr::SlopeLinesLengthType type;
        // Whether the stroke at 20 + 3k is long, for the strokes drawn (k
        // from 7 on).
        bool longWhenKIsEven;
    };
    const Case cases[] = {{TqCr::kSlopeLinesPercent, true},
                          // By length a stroke of no width is left out.
                          {TqCr::kSlopeLinesLength, false}};
    int name = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        {
            ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(standardStyle(), ZcDb::kForWrite);
            style->setLongLinesLengthType(c.type);
            style->setShortLinesLengthType(c.type);
            style->setLongLinesLength(2);
            style->setShortLinesLength(1);
        }
        const CString slope = CString(L"M") + std::to_wstring(++name).c_str();
        {
            auto open = corridor();
            TqRsCorridorSlopeDescription& d = addSlope(open, slope);
            d.addInterval(early, false);
            d.drawSlope();
        }
        const Drawn drawn = drawnOn((slope + L"_Откос").GetString());
        ASSERT_EQ(drawn.strokes.size(), 14u);
        for (const auto& [start, end] : drawn.strokes) {
            const int k = static_cast<int>(std::lround((start.x - 20.0) / 3.0));
            ASSERT_GE(k, 7);
            const bool isLong = (k % 2 == 0) == c.longWhenKIsEven;
            const ZcGePoint3d a(start.x, 5, 10);
            const ZcGePoint3d b = maxEdge(start.x);
            const double t = c.type == TqCr::kSlopeLinesPercent
                                 ? (isLong ? 0.95 : 0.33)
                                 : (isLong ? 2.0 : 1.0) / a.distanceTo(b);
            expectPoint(start, a, "stroke start");
            expectPoint(end, a + t * (b - a), isLong ? "long stroke" : "short stroke");
        }
    }
}

}  // namespace

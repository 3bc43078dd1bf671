// The building's drawing through the recording context: plan or 3D by the
// view and the regeneration, the wide wall, the blind area, gaps, face
// lines, porches and risk marks, the roof, the caches and explosion; and a
// picture of a building for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx/zrxabort.h"

namespace buildingdraw {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

constexpr double kEps = 1e-9;

ZcCmColor indexColor(int index) {
    ZcCmColor c;
    c.setColorIndex(static_cast<std::int16_t>(index));
    return c;
}

struct Vertex {
    double x, y, bulge = 0.0;
};

struct BuildingDrawing : cvtest::LoadedSitePlan {
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        setViewDirection(0, 0, 1);
    }
    void TearDown() override {
        zcedSetCurrentColors(nullptr);
        setViewDirection(0, 0, 1);
        cvtest::LoadedSitePlan::TearDown();
    }
    static void setViewDirection(double x, double y, double z) {
        resbuf rb{};
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = x;
        rb.resval.rpoint[1] = y;
        rb.resval.rpoint[2] = z;
        zcedSetVar(L"VIEWDIR", &rb);
    }
    static std::unique_ptr<TqDbBuilding> make(const std::vector<Vertex>& vertices, bool closed,
                                              int just = TqDbBuilding::kJustLineAxis,
                                              double width = 0.5) {
        auto b = std::make_unique<TqDbBuilding>();
        ZcDbPolyline outline;
        for (unsigned i = 0; i < vertices.size(); ++i)
            outline.addVertexAt(i, ZcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
        outline.setClosed(closed);
        b->setPolyline(outline);
        b->setJustLine(just);
        b->setHouseWidth(width);
        b->setHouseColor(indexColor(7));
        return b;
    }
    static int add(TqDbBuilding& b, const ZcGePoint3d& at, const ZcGePoint3d& side, double width,
                   int riskShow, int porchShow, int line, double porchWidth = 1.6) {
        return b.addAperture(at, side, width, TqDbBuilding::kApertureCenter, 0.8, 0.05, 2.0,
                             indexColor(1), indexColor(3), 1.5, porchWidth, 0.1, 0.3, riskShow,
                             porchShow, line);
    }
};

std::filesystem::path picturePath(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST_F(BuildingDrawing, ThePlanOrThe3dFormFollowsTheSwitchTheViewAndTheRegeneration) {
    auto b = make({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true);
    // Plan drawing: one wide polyline of width s·w and no roof.
    // 3D drawing: the wall polyline of width w drawn through its own
    // drawing, and the roof polygon at the building's height.
    auto isPlan = [](const RecordingWorldDraw& draw) {
        return draw.count(Kind::kPolygon) == 0 && draw.count(Kind::kPline) == 1 &&
               draw.primitives()[0].depth == 0;
    };
    auto is3d = [](const RecordingWorldDraw& draw) {
        const auto roofs = draw.ofKind(Kind::kPolygon);
        return roofs.size() == 1 && std::fabs(roofs[0].points[0].z - 6.0) < kEps &&
               draw.primitives()[0].depth == 1;
    };
    struct Case {
        bool vis3d, planView;
        ZcGiRegenType type;
        int expected;  // 0 nothing, 1 plan, 2 3D
    } cases[] = {
        {false, false, kZcGiStandardDisplay, 1},     {false, false, kZcGiHideOrShadeCommand, 1},
        {false, false, kZcGiRenderCommand, 1},       {false, true, kZcGiForExplode, 1},
        {true, true, kZcGiStandardDisplay, 1},       {true, true, kZcGiForExplode, 1},
        {true, true, kZcGiSaveWorldDrawForProxy, 1}, {true, false, kZcGiStandardDisplay, 2},
        {true, false, kZcGiForExplode, 2},           {true, true, kZcGiHideOrShadeCommand, 2},
        {true, true, kZcGiRenderCommand, 2},         {true, false, eZcGiRegenTypeInvalid, 0},
    };
    for (const Case& c : cases) {
        b->set3dVis(c.vis3d);
        if (c.planView)
            setViewDirection(0, 0, 1);
        else
            setViewDirection(1, -1, 1);
        EXPECT_EQ(TqDbBuilding::tqobIsPlanView(), c.planView ? 1 : 0);
        RecordingWorldDraw draw;
        draw.setRegenType(c.type);
        ASSERT_TRUE(draw.drawEntity(b.get()));
        const int got = draw.primitives().empty() ? 0 : is3d(draw) ? 2 : isPlan(draw) ? 1 : -1;
        EXPECT_EQ(got, c.expected) << c.vis3d << " " << c.planView << " " << c.type;
    }
}

TEST_F(BuildingDrawing, PlanAnd3dWallWidthsAgreeAtAnOutputScaleOfOne) {
    auto b = make({{0, 0}, {10, 0}, {10, 8}}, true, 1, 0.64);
    b->setDrawRoof(false);
    RecordingWorldDraw plan, solid;
    plan.drawEntity(b.get());
    solid.setRegenType(kZcGiHideOrShadeCommand);
    solid.drawEntity(b.get());
    const auto planWall = plan.ofKind(Kind::kPline);
    const auto solidWall = solid.ofKind(Kind::kPline);
    ASSERT_EQ(planWall.size(), 1u);
    ASSERT_EQ(solidWall.size(), 1u);
    EXPECT_NEAR(planWall[0].plineWidth, 0.64, kEps);
    EXPECT_NEAR(solidWall[0].plineWidth, 0.64, kEps);
    // While dragging, the 3D wall has no width.
    RecordingWorldDraw drag;
    drag.setRegenType(kZcGiHideOrShadeCommand);
    drag.setDragging(true);
    drag.drawEntity(b.get());
    ASSERT_EQ(drag.count(Kind::kPline), 1u);
    EXPECT_EQ(drag.ofKind(Kind::kPline)[0].plineWidth, 0.0);
}

TEST_F(BuildingDrawing, WithoutAperturesThePlanIsTheWideAxisAndTheBlindArea) {
    // A counter-clockwise square; the host's positive offset lies outside it.
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.6);
    RecordingWorldDraw bare;
    bare.drawEntity(b.get());
    ASSERT_EQ(bare.primitives().size(), 1u);
    EXPECT_EQ(bare.primitives()[0].kind, Kind::kPline);
    EXPECT_TRUE(bare.primitives()[0].closed);

    struct Case {
        int type;
        double corner;  // where the blind area's first corner lies, on the diagonal
    } cases[] = {{0, -(1.2 + 0.3)}, {1, 1.2 + 0.3}, {5, 1.2 + 0.3}};
    for (const Case& c : cases) {
        b->setShowOtmostka(true);
        b->setOtmostkaType(c.type);
        b->setOtmostkaWidth(1.2);
        b->setOtmostkaColor(indexColor(30));
        RecordingWorldDraw draw;
        draw.drawEntity(b.get());
        ASSERT_EQ(draw.primitives().size(), 2u) << c.type;
        const RecordedPrimitive& area = draw.primitives()[1];
        EXPECT_EQ(area.traits.colorIndex, 30);
        ASSERT_EQ(area.points.size(), 4u);
        EXPECT_NEAR(area.points[0].x, c.corner, kEps) << c.type;
        EXPECT_NEAR(area.points[0].y, c.corner, kEps) << c.type;
        // The filed blind-area outline is the one just drawn.
        ZcGePoint2d first;
        b->otmostkaOutline().getPointAt(0, first);
        EXPECT_NEAR(first.x, c.corner, kEps);
        EXPECT_TRUE(b->otmostkaOutline().isClosed());
    }
}

TEST_F(BuildingDrawing, GapsArePaintedInTheBackgroundAndWhiteWhilePlotting) {
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.5);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 5, 0), 2.0, 0, 1, 0, 2.5), 1);
    b->setShowOtmostka(true);
    b->setOtmostkaWidth(1.0);
    // The background is kept as 0x00BBGGRR.
    ZcColorSettings colors;
    colors.dwGfxModelBkColor = 0x00332211;
    zcedSetCurrentColors(&colors);
    for (bool plotting : {false, true}) {
        RecordingWorldDraw draw;
        draw.recordingContext().setPlotGeneration(plotting);
        draw.drawEntity(b.get());
        const auto fills = draw.ofKind(Kind::kPolygon);
        // The gap and the patch where the porch crosses the blind area.
        ASSERT_EQ(fills.size(), 2u) << plotting;
        for (const RecordedPrimitive& f : fills) {
            EXPECT_TRUE(f.traits.hasTrueColor);
            EXPECT_EQ(f.traits.trueColor, plotting ? 0xFFFFFFu : 0x112233u) << plotting;
            EXPECT_EQ(f.traits.fillType, kZcGiFillAlways);
        }
    }
    // In a layout the layout's background is the one.
    colors.dwGfxLayoutBkColor = 0x00665544;
    zcedSetCurrentColors(&colors);
    ASSERT_EQ(db()->setTilemode(false), Zcad::eOk);
    RecordingWorldDraw layout;
    layout.drawEntity(b.get());
    for (const RecordedPrimitive& f : layout.ofKind(Kind::kPolygon))
        EXPECT_EQ(f.traits.trueColor, 0x445566u);
    db()->setTilemode(true);
    // Without colour settings the gaps take a default colour (by layer).
    zcedSetCurrentColors(nullptr);
    RecordingWorldDraw plain;
    plain.drawEntity(b.get());
    for (const RecordedPrimitive& f : plain.ofKind(Kind::kPolygon)) {
        EXPECT_FALSE(f.traits.hasTrueColor);
        EXPECT_EQ(f.traits.colorIndex, 256);
    }
}

TEST_F(BuildingDrawing, TheBlindAreaOfTheLastDrawingIsFiledAndReadBack) {
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.6);
    b->setShowOtmostka(true);
    b->setOtmostkaType(0);
    b->setOtmostkaWidth(1.2);
    RecordingWorldDraw draw;
    draw.drawEntity(b.get());
    ZcDbDwgFiler filer;
    ASSERT_EQ(b->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbBuilding back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(back.otmostkaOutline().numVerts(), 4u);
    EXPECT_TRUE(back.otmostkaOutline().isClosed());
    for (unsigned i = 0; i < 4; ++i) {
        ZcGePoint2d drawn, read;
        b->otmostkaOutline().getPointAt(i, drawn);
        back.otmostkaOutline().getPointAt(i, read);
        EXPECT_EQ(read, drawn) << i;
    }
    ZcGePoint2d corner;
    back.otmostkaOutline().getPointAt(0, corner);
    EXPECT_NEAR(corner.x, -1.5, kEps);
}

TEST_F(BuildingDrawing, AStraightGapIsARotatedRectangleAndAnArcGapAHatchWithArcEdges) {
    // A wall along (3,4)/5 with an opening of 2 centred at (3,4).
    auto b = make({{0, 0}, {6, 8}}, false, 1, 0.5);
    ASSERT_EQ(add(*b, ZcGePoint3d(3, 4, 0), ZcGePoint3d(0, 5, 0), 2.0, 0, 0, 0), 1);
    RecordingWorldDraw draw;
    draw.drawEntity(b.get());
    const auto gaps = draw.ofKind(Kind::kPolygon);
    ASSERT_EQ(gaps.size(), 1u);
    const auto& q = gaps[0].points;
    ASSERT_EQ(q.size(), 4u);
    EXPECT_NEAR(q[0].distanceTo(q[1]), 0.5, kEps);
    EXPECT_NEAR(q[1].distanceTo(q[2]), 2.0, kEps);
    const ZcGeVector3d along = (q[2] - q[1]).normal();
    EXPECT_NEAR(along.x, 0.6, kEps);
    EXPECT_NEAR(along.y, 0.8, kEps);
    // Its centre is the aperture's point.
    const ZcGePoint3d centre = q[0] + (q[2] - q[0]) / 2.0;
    EXPECT_NEAR(centre.x, 3.0, kEps);
    EXPECT_NEAR(centre.y, 4.0, kEps);

    // On the closing wall of a closed building the gap runs along that wall
    // (from (0,6) down to (0,0)), not along its neighbour.
    auto closed = make({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, true, 1, 0.5);
    ASSERT_EQ(add(*closed, ZcGePoint3d(0, 3, 0), ZcGePoint3d(1, 3, 0), 2.0, 0, 0, 0), 1);
    RecordingWorldDraw closing;
    closing.drawEntity(closed.get());
    const auto closingGaps = closing.ofKind(Kind::kPolygon);
    ASSERT_EQ(closingGaps.size(), 1u);
    const auto& c = closingGaps[0].points;
    EXPECT_NEAR(std::fabs(c[2].y - c[1].y), 2.0, kEps);
    EXPECT_NEAR(std::fabs(c[2].x - c[1].x), 0.0, kEps);
    EXPECT_NEAR(std::fabs(c[1].x - c[0].x), 0.5, kEps);

    // A half circle of radius 5 about (5,0), from (0,0) to (10,0), its base
    // raised to 2.5.
    auto arc = make({{0, 0, 1.0}, {10, 0}}, false, 1, 0.5);
    arc->setHouseElevation(2.5);
    ZcGePoint3d top;
    ASSERT_EQ(arc->polyline().getPointAtParam(0.5, top), Zcad::eOk);
    ASSERT_EQ(add(*arc, top, ZcGePoint3d(5, 0, 0), 2.0, 0, 0, 0), 1);
    RecordingWorldDraw arcDraw;
    arcDraw.drawEntity(arc.get());
    // No polygon of the building's own: the fill is the hatch's.
    for (const auto& p : arcDraw.ofKind(Kind::kPolygon)) EXPECT_EQ(p.depth, 1);
    // The hatch draws at depth 1: its area lies between radii 4.7 and 5.3.
    std::vector<RecordedPrimitive> hatch;
    for (const auto& p : arcDraw.primitives())
        if (p.depth == 1) hatch.push_back(p);
    ASSERT_FALSE(hatch.empty());
    double lo = 1e9, hi = 0;
    for (const auto& p : hatch)
        for (const auto& pt : p.outline.empty() ? p.points : p.outline) {
            const double r = pt.distanceTo(ZcGePoint3d(5, 0, pt.z));
            lo = std::min(lo, r);
            hi = std::max(hi, r);
            // The gap lies at the base, as the wall does.
            EXPECT_NEAR(pt.z, 2.5, 1e-9);
        }
    EXPECT_NEAR(lo, 4.7, 1e-6);
    EXPECT_NEAR(hi, 5.3, 1e-6);
}

TEST_F(BuildingDrawing, FaceLinePorchAndRiskMarksLieWhereTheApertureSaysAndFillTheCaches) {
    // A wall along +X; the side point above gives side 1.
    auto b = make({{0, 0}, {20, 0}}, false, 1, 0.5);
    ASSERT_EQ(add(*b, ZcGePoint3d(10, 0, 0), ZcGePoint3d(10, 3, 0), 2.0, 1, 1, 1), 1);
    ASSERT_EQ(b->aperture(0)->side, 1);
    RecordingWorldDraw draw;
    draw.drawEntity(b.get());
    const auto plines = draw.ofKind(Kind::kPline);
    // Wall, face line, porch, two risk marks.
    ASSERT_EQ(plines.size(), 5u);
    // The face line runs on the right face (side 1) across the opening.
    const auto& face = plines[1].points;
    EXPECT_NEAR(face[0].x, 11.0, kEps);
    EXPECT_NEAR(face[0].y, -0.25, kEps);
    EXPECT_NEAR(face[1].x, 9.0, kEps);
    EXPECT_NEAR(face[1].y, -0.25, kEps);
    // The porch stands out on the left, porch width 1.6 and depth 1.5.
    const auto& porch = plines[2].points;
    ASSERT_EQ(porch.size(), 4u);
    EXPECT_NEAR(porch[0].x, 9.2, kEps);
    EXPECT_NEAR(porch[0].y, 0.0, kEps);
    EXPECT_NEAR(porch[1].y, 1.5, kEps);
    EXPECT_NEAR(porch[3].x, 10.8, kEps);
    EXPECT_NEAR(plines[2].plineWidth, 0.1, kEps);
    // Risk marks across the wall at both ends, back end first.
    EXPECT_NEAR(plines[3].points[0].x, 9.0, kEps);
    EXPECT_NEAR(plines[3].points[0].y, -0.4, kEps);
    EXPECT_NEAR(plines[3].points[1].y, 0.4, kEps);
    EXPECT_NEAR(plines[4].points[0].x, 11.0, kEps);
    EXPECT_NEAR(plines[3].plineWidth, 0.05, kEps);
    EXPECT_EQ(plines[3].traits.colorIndex, 1);
    EXPECT_EQ(plines[2].traits.colorIndex, 3);

    EXPECT_EQ(b->porchCache().length(), 1);
    // Face line, porch, two marks, then the wall last.
    EXPECT_EQ(b->explodeCacheCount(), 5);
    EXPECT_GT(b->markerCounter(), 0);
    ZcDbVoidPtrArray first, second;
    ASSERT_EQ(b->explode(first), Zcad::eOk);
    ASSERT_EQ(first.length(), 5);
    auto* wall = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(first[4]));
    ASSERT_NE(wall, nullptr);
    double width = 0;
    wall->getConstantWidth(width);
    EXPECT_NEAR(width, 0.5, kEps);
    for (void* p : first) delete static_cast<ZcDbEntity*>(p);
    ASSERT_EQ(b->explode(second), Zcad::eOk);
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(BuildingDrawing, ThePorchPatchAppearsWhereThePorchCrossesTheBlindArea) {
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.5);
    // Side point outside: the porch stands out of the building.
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -5, 0), 2.0, 0, 1, 0, 2.0), 1);
    b->setShowOtmostka(true);
    b->setOtmostkaType(0);
    b->setOtmostkaWidth(0.8);
    RecordingWorldDraw draw;
    draw.drawEntity(b.get());
    const auto fills = draw.ofKind(Kind::kPolygon);
    ASSERT_EQ(fills.size(), 2u);
    // The blind-area line at y = -(0.8 + 0.25) crosses the porch sides at
    // x = 4 and 6; the patch is a band of ±porch length / 10 about it.
    const auto& patch = fills[1].points;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& p : patch) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 4.0, kEps);
    EXPECT_NEAR(maxX, 6.0, kEps);
    EXPECT_NEAR(minY, -1.05 - 0.15, kEps);
    EXPECT_NEAR(maxY, -1.05 + 0.15, kEps);
    // On a raised base the patch lies on the base, as the porch does.
    b->setHouseElevation(3.0);
    RecordingWorldDraw raised;
    raised.drawEntity(b.get());
    const auto raisedFills = raised.ofKind(Kind::kPolygon);
    ASSERT_EQ(raisedFills.size(), 2u);
    for (const auto& p : raisedFills[1].points) EXPECT_NEAR(p.z, 3.0, kEps);
    // A wall as thick as the blind area is wide makes no patch.
    ZcGePoint3dArray none;
    b->setOtmostkaWidth(0.5);
    EXPECT_EQ(b->checkOtmostkaPorch(*b->aperture(0),
                                    *static_cast<const ZcDbPolyline*>(b->porchCache()[0]), none),
              0);
}

TEST_F(BuildingDrawing, TheRoofFollowsTheClosedAxisWithArcsSampled) {
    auto b = make({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10}}, true, 1, 0.5);
    b->setHouseElevation(1.0);
    b->setFloorNum(3);
    b->setFloorHeight(2.5);
    RecordingWorldDraw draw;
    draw.setRegenType(kZcGiHideOrShadeCommand);
    draw.drawEntity(b.get());
    const auto roofs = draw.ofKind(Kind::kPolygon);
    ASSERT_EQ(roofs.size(), 1u);
    // Three straight corners and 30 points on the half circle, its ends shared.
    EXPECT_EQ(roofs[0].points.size(), 2u + 30u);
    for (const auto& p : roofs[0].points) EXPECT_NEAR(p.z, 8.5, kEps);
    auto open = make({{0, 0}, {10, 0}, {10, 10}}, false);
    RecordingWorldDraw none;
    none.setRegenType(kZcGiHideOrShadeCommand);
    none.drawEntity(open.get());
    EXPECT_EQ(none.count(Kind::kPolygon), 0u);
}

TEST_F(BuildingDrawing, APictureShowsABuildingWithTwoAperturesAPorchAndTheBlindArea) {
    auto b = make({{0, 0}, {16, 0}, {16, 6, 0.4}, {8, 10}, {0, 10}}, true, 2, 0.6);
    b->setShowOtmostka(true);
    b->setOtmostkaType(0);
    b->setOtmostkaWidth(1.2);
    b->setOtmostkaColor(indexColor(30));
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -3, 0), 1.8, 1, 1, 1, 2.4), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(11, 0, 0), ZcGePoint3d(11, 3, 0), 1.2, 1, 0, 1), 1);
    ZcGePoint3d onArc;
    std::unique_ptr<ZcDbPolyline> axis(b->GetWorkPoly());
    ASSERT_EQ(axis->getPointAtParam(2.5, onArc), Zcad::eOk);
    ASSERT_EQ(add(*b, onArc, ZcGePoint3d(30, 30, 0), 1.5, 1, 0, 0), 1);
    // A grey background, so that the gaps and the porch patch painted in it
    // show on the white page.
    ZcColorSettings colors;
    colors.dwGfxModelBkColor = 0x00A0A0A0;
    zcedSetCurrentColors(&colors);
    RecordingWorldDraw draw;
    draw.drawEntity(b.get());
    const auto& recorded = draw.primitives();
    ASSERT_TRUE(
        tqheadless::writeSvg(picturePath("building_plan.svg"), tqheadless::renderSvg(recorded)));
    std::string error;
    const std::string png = tqheadless::renderPng(recorded, 900, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(picturePath("building_plan.png"), std::ios::binary) << png;
    // Wall, blind area, two face lines, one porch, three pairs of risk marks.
    EXPECT_EQ(draw.count(Kind::kPline), 1u + 1u + 2u + 1u + 6u);
}

// A building read from a drawing whose stored elevation is damaged (its
// apertures' points off the wall axis it makes) draws in both pictures
// without writing anything, and is filed after as it was before (what it
// keeps of its last drawing aside).
TEST_F(BuildingDrawing, ABuildingOfADamagedElevationDrawsWithoutWritingIntoItself) {
    const auto filed = [](const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbBuilding> b(id, ZcDb::kForRead);
        EXPECT_EQ(b.openStatus(), Zcad::eOk);
        ZcDbDwgFiler filer;
        if (b.openStatus() == Zcad::eOk) b->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    for (const double elevation : {1e308, -1.0, 1e-300}) {
        SCOPED_TRACE(elevation);
        auto b = make({{0, 0}, {16, 0}, {16, 6, 0.4}, {8, 10}, {0, 10}}, true, 2, 0.6);
        b->setShowOtmostka(true);
        b->setOtmostkaWidth(1.2);
        ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -3, 0), 1.8, 1, 1, 1, 2.4), 1);
        ASSERT_EQ(add(*b, ZcGePoint3d(11, 0, 0), ZcGePoint3d(11, 3, 0), 1.2, 1, 0, 1), 1);
        // The outline read back with its elevation damaged: the apertures
        // were placed at its old one.
        ZcDbPolyline damaged;
        damaged.copyFrom(&b->polyline());
        damaged.setElevation(elevation);
        b->setPolyline(damaged);
        b->setHouseElevation(elevation);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), b.release());
        // The blind area of the last drawing is filed: drawn once first.
        zrx::clearAbortLog();
        tqheadless::renderSvg(db());
        const std::vector<std::uint8_t> before = filed(id);
        EXPECT_FALSE(tqheadless::renderSvg(db()).empty());
        std::string error;
        tqheadless::renderPng(db(), 400, error);
        for (const std::wstring& message : zrx::abortLog()) ADD_FAILURE() << wc::toUtf8(message);
        EXPECT_EQ(filed(id), before);
        ZcDbObjectPointer<TqDbBuilding> erased(id, ZcDb::kForWrite);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        erased->erase();
    }
}

}  // namespace buildingdraw

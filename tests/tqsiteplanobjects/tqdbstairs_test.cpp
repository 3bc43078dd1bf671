// The stairs: their runtime class, flights and landings with their limits,
// the side lines and the last point worked out by hand, the end grip's
// re-planning, snaps, drawing, explosion and scaling, and their filing in
// the drawing and in an archive, damaged and newer records included.
#include "tqsiteplanobjects/tqdbstairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "afx/carchive.h"
#include "afx/cmemfile.h"
#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgematrix3d.h"
#include "support/recordtesting.h"

namespace {

using P3 = ZcGePoint3d;
using V3 = ZcGeVector3d;
using Kind = tqheadless::RecordedPrimitive::Kind;

constexpr double kTol = 1e-9;

struct Stairs : cvtest::LoadedSitePlan {
    // The position grip and the end grip.
    static std::vector<P3> grips(const TqDbStairs& s) {
        ZcGePoint3dArray points;
        ZcDbIntArray modes, ids;
        EXPECT_EQ(s.getGripPoints(points, modes, ids), Zcad::eOk);
        return std::vector<P3>(points.begin(), points.end());
    }
    static P3 lastPoint(const TqDbStairs& s) {
        const std::vector<P3> g = grips(s);
        EXPECT_EQ(g.size(), 2u);
        return g.size() == 2 ? g[1] : P3();
    }
    static std::vector<P3> snaps(const TqDbStairs& s, ZcDb::OsnapMode mode) {
        ZcGePoint3dArray points;
        ZcDbIntArray ids;
        s.getOsnapPoints(mode, 0, P3(), P3(), ZcGeMatrix3d(), points, ids);
        return std::vector<P3>(points.begin(), points.end());
    }
    // The two side lines as the last drawing left them (first side, then second).
    static void sides(TqDbStairs& s, std::vector<P3>& side1, std::vector<P3>& side2) {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(s.worldDraw(&wd));
        const std::vector<P3> all = snaps(s, ZcDb::kOsModeEnd);
        const std::size_t half = all.size() / 2;
        side1.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(half));
        side2.assign(all.begin() + static_cast<std::ptrdiff_t>(half), all.end());
    }
    static std::vector<int> flights(const TqDbStairs& s) {
        const ZcArray<int> steps = s.stepsNumber();
        return std::vector<int>(steps.begin(), steps.end());
    }
    static std::vector<double> landings(const TqDbStairs& s) {
        const ZcArray<double> lands = s.landNumber();
        return std::vector<double>(lands.begin(), lands.end());
    }
    static std::vector<std::uint8_t> archived(TqDbStairs& s) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            s.Serialize(ar);
            ar.Close();
        }
        return std::vector<std::uint8_t>(file.GetBytes().begin(), file.GetBytes().end());
    }
    static void fromArchive(TqDbStairs& s, const std::vector<std::uint8_t>& bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        s.Serialize(ar);
    }
};

std::filesystem::path stairsPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

void expectNear(const P3& actual, const P3& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(Stairs, TheClassRowAndIdentifier) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbStairs");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, TqDbStairs::desc());
    EXPECT_STREQ(cls->parentName(), L"TqDbEntity");
    EXPECT_STREQ(cls->dxfName(), L"TQDBSTAIRS");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_EQ(
        std::wstring(cls->appName()),
        std::wstring(L"\"TqSitePlanObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbStairs"
                     L"\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
                     L"www.tarvina.ru\""));
    TqDbStairs s;
    CLSID id{};
    ASSERT_EQ(s.subGetClassID(&id), Zcad::eOk);
    const CLSID expected{
        0xF1E4A29B, 0x5D0B, 0x4EE1, {0xA9, 0xE3, 0x0D, 0xBB, 0xB2, 0xA5, 0xEF, 0xA6}};
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof(CLSID)), 0);
    EXPECT_EQ(TqDbStairs::cast(&s), &s);
}

TEST_F(Stairs, ANewStairsAndItsLastPointDownAndUp) {
    TqDbStairs s;
    EXPECT_EQ(s.position(), P3(0, 0, 0));
    EXPECT_EQ(s.direction(), V3(1, 0, 0));
    EXPECT_EQ(s.stairsWidth(), 1.5);
    EXPECT_EQ(s.stepLength(), 0.3);
    EXPECT_EQ(s.stepHeight(), 0.2);
    EXPECT_EQ(flights(s), (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(landings(s), (std::vector<double>{1.5, 1.5}));
    EXPECT_EQ(s.landingFirstLength(), 0.5);
    EXPECT_EQ(s.landingLastLength(), 0.5);
    EXPECT_TRUE(s.isDownStairs());
    EXPECT_TRUE(s.isDrawSubstrate());
    EXPECT_EQ(s.description(), CString());
    // 0.5 + 0.5 + 1.5 + 1.5 + 33 treads of 0.3; 33 risers of 0.2.
    EXPECT_NEAR(s.stairsLength(), 13.9, kTol);
    EXPECT_NEAR(s.stairsHeight(), 6.6, kTol);
    // 9.9 of treads, 3.0 of landings and 33 riser shifts of 0.001.
    expectNear(lastPoint(s), P3(12.933, 0, -6.6));
    EXPECT_NEAR(s.endElevation(), -6.6, kTol);
    s.setIsDownStairs(false);
    expectNear(lastPoint(s), P3(12.867, 0, 6.6));
    EXPECT_NEAR(s.endElevation(), 6.6, kTol);

    // The same run turned by 30° and started elsewhere.
    s.setIsDownStairs(true);
    s.setPosition(P3(10, 20, 5));
    s.setDirectionDeg(30.0);
    EXPECT_NEAR(s.directionDeg(), 30.0, 1e-9);
    EXPECT_NEAR(s.directionRad(), M_PI / 6, 1e-12);
    const double c = std::cos(M_PI / 6), n = std::sin(M_PI / 6);
    expectNear(lastPoint(s), P3(10 + 12.933 * c, 20 + 12.933 * n, 5 - 6.6));
}

TEST_F(Stairs, DirectionKeepsPlanAndUnitLength) {
    TqDbStairs s;
    s.setDirection(V3(3, 4, 7));
    expectNear(P3::kOrigin + s.direction(), P3(0.6, 0.8, 0));
    // No plan direction to take: the old one stays.
    s.setDirection(V3(0, 0, 1));
    expectNear(P3::kOrigin + s.direction(), P3(0.6, 0.8, 0));
    s.setDirectionRad(M_PI / 2);
    expectNear(P3::kOrigin + s.direction(), P3(0, 1, 0), 1e-12);
    EXPECT_NEAR(s.directionDeg(), 90.0, 1e-9);
}

TEST_F(Stairs, SideLinesWorkedOutByHand) {
    TqDbStairs s;
    std::vector<P3> side1, side2;
    sides(s, side1, side2);
    // First landing, 3 flights of (1 + 2·11) points, 2 middle landings, last landing.
    ASSERT_EQ(side1.size(), 73u);
    ASSERT_EQ(side2.size(), 73u);
    // The first side lies left of the run, the second right, 1.5 apart.
    for (std::size_t i = 0; i < side1.size(); ++i) {
        EXPECT_NEAR(side1[i].y, 0.75, kTol) << i;
        EXPECT_NEAR(side2[i].y, -0.75, kTol) << i;
        EXPECT_EQ(side1[i].x, side2[i].x) << i;
        EXPECT_EQ(side1[i].z, side2[i].z) << i;
    }
    expectNear(side1.front(), P3(-0.5, 0.75, 0));
    // The first flight: its start, the end of its first tread, after its riser.
    expectNear(side1[1], P3(0, 0.75, 0));
    expectNear(side1[2], P3(0.3, 0.75, 0));
    expectNear(side1[3], P3(0.301, 0.75, -0.2));
    expectNear(side1[4], P3(0.601, 0.75, -0.2));
    // After the first flight (3.3 + 0.011) the first landing of 1.5.
    expectNear(side1[23], P3(3.311, 0.75, -2.2));
    expectNear(side1[24], P3(3.311 + 1.5, 0.75, -2.2));
    expectNear(side1[25], P3(3.311 + 1.5, 0.75, -2.2));
    expectNear(side1.back(), P3(12.933 + 0.5, 0.75, -6.6));
    // The profile never rises on a descending run.
    for (std::size_t i = 1; i < side1.size(); ++i) EXPECT_LE(side1[i].z, side1[i - 1].z) << i;

    // Without the first and last landings the sides run from the position
    // to the last point.
    s.setLandingFirstLength(0.0);
    s.setLandingLastLength(0.0);
    sides(s, side1, side2);
    ASSERT_EQ(side1.size(), 71u);
    const P3 last = lastPoint(s);
    expectNear(side1.front(), P3(0, 0.75, 0));
    expectNear(side2.front(), P3(0, -0.75, 0));
    expectNear(side1.back(), last + V3(0, 0.75, 0));
    expectNear(side2.back(), last + V3(0, -0.75, 0));
}

TEST_F(Stairs, AMiddleLandingOfZeroAddsOneRiserAndNoTread) {
    TqDbStairs s;
    s.set(2, 3, 0.0);
    EXPECT_EQ(flights(s), (std::vector<int>{3, 3}));
    EXPECT_EQ(landings(s), (std::vector<double>{0.0}));
    // Six risers of the steps and one joining the flights; six treads.
    expectNear(lastPoint(s), P3(6 * 0.3 + 7 * 0.001, 0, -7 * 0.2));
    EXPECT_NEAR(s.stairsHeight(), 6 * 0.2, kTol);
    s.setLandingMiddleLength(0, 2.0);
    expectNear(lastPoint(s), P3(6 * 0.3 + 2.0 + 6 * 0.001, 0, -6 * 0.2));
}

TEST_F(Stairs, IndexedAccessRefusesIndexesOutsideTheArrays) {
    TqDbStairs s;
    int steps = -7;
    double length = -7.0;
    EXPECT_EQ(s.setStepNumber(3, 5), 0);
    EXPECT_EQ(s.setStepNumber(-1, 5), 0);
    EXPECT_EQ(flights(s), (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(s.getStepNumber(3, steps), 0);
    EXPECT_EQ(steps, -7);
    EXPECT_EQ(s.setStepNumber(2, 5), 1);
    EXPECT_EQ(s.getStepNumber(2, steps), 1);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(s.setStepNumber(0, 0), 1);
    EXPECT_EQ(s.getStepNumber(0, steps), 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(s.getLandingMiddleLength(2, length), 0);
    EXPECT_EQ(length, 0.0);
    EXPECT_EQ(s.setLandingMiddleLength(1, -3.0), 1);
    EXPECT_EQ(s.getLandingMiddleLength(1, length), 1);
    EXPECT_EQ(length, 0.0);

    s.set(1, 4, 2.0);
    EXPECT_EQ(s.flightNumber(), 1);
    EXPECT_EQ(s.landingMiddleNumber(), 0);
    EXPECT_EQ(s.setLandingMiddleLength(0, 1.0), 0);
    // One flight answers no landing even when the array holds one.
    ZcArray<double> one;
    one.append(2.5);
    s.setMiddleLands(one);
    EXPECT_EQ(s.getLandingMiddleLength(0, length), 0);
    EXPECT_EQ(s.setLandingMiddleLength(0, 1.0), 0);
    EXPECT_EQ(landings(s), (std::vector<double>{2.5}));

    s.set(0, 0, -1.0);
    EXPECT_EQ(flights(s), (std::vector<int>{1}));
    EXPECT_TRUE(landings(s).empty());
}

TEST_F(Stairs, SettersClampToTheLimitsAndTheAppendingOnesRefuseWhatNoStairHas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (TqDbStairs::*set)(double);
        double (TqDbStairs::*get)() const;
        double lowest;
    } cases[] = {
        {"width", &TqDbStairs::setStairsWidth, &TqDbStairs::stairsWidth, 0.01},
        {"tread", &TqDbStairs::setStepLength, &TqDbStairs::stepLength, 0.01},
        {"riser", &TqDbStairs::setStepHeight, &TqDbStairs::stepHeight, 0.01},
        {"first landing", &TqDbStairs::setLandingFirstLength, &TqDbStairs::landingFirstLength, 0.0},
        {"last landing", &TqDbStairs::setLandingLastLength, &TqDbStairs::landingLastLength, 0.0},
    };
    for (const Case& c : cases) {
        TqDbStairs s;
        for (double v : {-5.0, 0.0, nan, -inf}) {
            (s.*c.set)(v);
            EXPECT_EQ((s.*c.get)(), c.lowest) << c.what << " " << v;
        }
        for (double v : {2e8, inf}) {
            (s.*c.set)(v);
            EXPECT_EQ((s.*c.get)(), 1e8) << c.what << " " << v;
        }
        (s.*c.set)(0.75);
        EXPECT_EQ((s.*c.get)(), 0.75) << c.what;
    }
    // The appending setters take their elements as given; an array holding
    // what no stair can have is refused whole.
    TqDbStairs s;
    s.removeSteps();
    s.removeMiddleLands();
    ZcArray<int> steps;
    for (int v : {0, 20000, 7, 3}) steps.append(v);
    s.setSteps(steps);
    EXPECT_EQ(flights(s), (std::vector<int>{0, 20000, 7, 3}));
    for (int bad : {-5, 2000000000}) {
        ZcArray<int> refused = steps;
        refused.append(bad);
        s.setSteps(refused);
        EXPECT_EQ(flights(s), (std::vector<int>{0, 20000, 7, 3})) << bad;
    }
    ZcArray<double> lands;
    for (double v : {0.0, 3e8, 1.25}) lands.append(v);
    s.setMiddleLands(lands);
    EXPECT_EQ(landings(s), (std::vector<double>{0.0, 3e8, 1.25}));
    for (double bad : {-2.0, nan, inf}) {
        ZcArray<double> refused = lands;
        refused.append(bad);
        s.setMiddleLands(refused);
        EXPECT_EQ(landings(s), (std::vector<double>{0.0, 3e8, 1.25})) << bad;
    }
    // The indexed setter keeps the limits.
    EXPECT_EQ(s.setStepNumber(3, 10001), 1);
    EXPECT_EQ(flights(s)[3], 10000);
    EXPECT_EQ(s.setStepNumber(0, 0), 1);
    EXPECT_EQ(flights(s)[0], 1);
    s.set(20000, -3, 2e8);
    EXPECT_EQ(s.flightNumber(), 10000);
    EXPECT_EQ(flights(s)[0], 1);
    EXPECT_EQ(landings(s).back(), 1e8);
}

TEST_F(Stairs, TheEndGripRePlansTheFlights) {
    {
        // Dragged to a run of 7.0: 3.3 + 1.5 + 2.1, the last 0.1 left over.
        TqDbStairs s;
        ZcDbIntArray end;
        end.append(1);
        const P3 last = lastPoint(s);
        ASSERT_EQ(s.moveGripPointsAt(end, V3(7.0 - last.x, 0, 0)), Zcad::eOk);
        EXPECT_EQ(flights(s), (std::vector<int>{11, 7}));
        EXPECT_EQ(landings(s), (std::vector<double>{1.5}));
        EXPECT_EQ(s.direction(), V3(1, 0, 0));
        EXPECT_EQ(s.position(), P3(0, 0, 0));
    }
    {
        // A drag of zero still re-plans (the length counts both end
        // landings) and comes back to the same flights.
        TqDbStairs s;
        ZcDbIntArray end;
        end.append(1);
        ASSERT_EQ(s.moveGripPointsAt(end, V3(0, 0, 0)), Zcad::eOk);
        EXPECT_EQ(flights(s), (std::vector<int>{11, 11, 11}));
        EXPECT_EQ(landings(s), (std::vector<double>{1.5, 1.5}));
    }
    {
        // Turned: the run takes the direction of the new end.
        TqDbStairs s;
        ZcDbIntArray end;
        end.append(1);
        const P3 last = lastPoint(s);
        ASSERT_EQ(s.moveGripPointsAt(end, V3(-last.x, 5.0, 0)), Zcad::eOk);
        expectNear(P3::kOrigin + s.direction(), P3(0, 1, 0), 1e-12);
        // 5.0: a flight of 11 (3.3), the landing of 1.5 fits in the 1.7
        // left, and the 0.2 after it holds no tread: a last flight of none.
        EXPECT_EQ(flights(s), (std::vector<int>{11, 0}));
        EXPECT_EQ(landings(s), (std::vector<double>{1.5}));
    }
    {
        // Within one tread of the length nothing changes.
        TqDbStairs s;
        s.set(1, 11, 1.5);
        s.setLandingFirstLength(0.0);
        s.setLandingLastLength(0.0);
        ZcDbIntArray end;
        end.append(1);
        ASSERT_EQ(s.moveGripPointsAt(end, V3(0.1, 0, 0)), Zcad::eOk);
        EXPECT_EQ(flights(s), (std::vector<int>{11}));
        EXPECT_FALSE(s.reCalculateStair(3.3 + 0.29));
        EXPECT_TRUE(s.reCalculateStair(0.95));
        EXPECT_EQ(flights(s), (std::vector<int>{3}));
    }
    {
        // The position grip, or both grips, move the stairs.
        TqDbStairs s;
        ZcDbIntArray first, both;
        first.append(0);
        both.append(0);
        both.append(1);
        ASSERT_EQ(s.moveGripPointsAt(first, V3(1, 2, 3)), Zcad::eOk);
        ASSERT_EQ(s.moveGripPointsAt(both, V3(1, 0, 0)), Zcad::eOk);
        EXPECT_EQ(s.position(), P3(2, 2, 3));
        EXPECT_EQ(flights(s), (std::vector<int>{11, 11, 11}));
    }
}

TEST_F(Stairs, SnapsAndTheCopyOfTheSidePoints) {
    TqDbStairs s;
    s.setPosition(P3(4, 5, 6));
    // Never drawn: no end points yet.
    EXPECT_TRUE(snaps(s, ZcDb::kOsModeEnd).empty());
    EXPECT_EQ(snaps(s, ZcDb::kOsModeIns), (std::vector<P3>{P3(4, 5, 6)}));
    EXPECT_TRUE(snaps(s, ZcDb::kOsModeMid).empty());
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(s.worldDraw(&wd));
    const std::vector<P3> drawn = snaps(s, ZcDb::kOsModeEnd);
    EXPECT_EQ(drawn.size(), 146u);
    std::unique_ptr<TqDbStairs> copy(TqDbStairs::cast(s.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(snaps(*copy, ZcDb::kOsModeEnd), drawn);
    EXPECT_EQ(copy->position(), P3(4, 5, 6));
    EXPECT_EQ(flights(*copy), flights(s));
}

TEST_F(Stairs, BlockOperationsCopyTheStairs) {
    // Unlike the entity base's objects, stairs are copied by block writes.
    auto* made = new TqDbStairs();
    made->set(2, 4, 0.8);
    made->setPosition(P3(3, 4, 0));
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
    ZcDbObjectPointer<TqDbStairs> stairs(id, ZcDb::kForRead);
    ASSERT_EQ(stairs.openStatus(), Zcad::eOk);
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    ZcDbIdMapping map;
    ZcDbObject* clone = nullptr;
    ASSERT_EQ(stairs->wblockClone(space.object(), clone, map), Zcad::eOk);
    ASSERT_NE(clone, nullptr);
    TqDbStairs* copy = TqDbStairs::cast(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->objectId(), id);
    EXPECT_EQ(copy->position(), P3(3, 4, 0));
    EXPECT_EQ(flights(*copy), (std::vector<int>{4, 4}));
    EXPECT_EQ(landings(*copy), (std::vector<double>{0.8}));
    clone->close();
}

TEST_F(Stairs, DrawingByRegenerationType) {
    TqDbStairs s;
    s.setColorIndex(3);
    {
        // Plan: the filled outline first, then two side lines and 73 lines across.
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(s.worldDraw(&wd));
        const auto polygons = wd.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(polygons[0].points.size(), 4u);
        expectNear(polygons[0].points[0], P3(-0.5, 0.75, 0));
        expectNear(polygons[0].points[1], P3(-0.5, -0.75, 0));
        expectNear(polygons[0].points[2], P3(13.433, -0.75, -6.6));
        expectNear(polygons[0].points[3], P3(13.433, 0.75, -6.6));
        // Filled in the model-space background (the host's default black).
        EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
        EXPECT_TRUE(polygons[0].traits.hasTrueColor);
        EXPECT_EQ(polygons[0].traits.trueColor, 0x000000u);
        // The lines after it in the stairs' own colour, not filled.
        const auto lines = wd.ofKind(Kind::kPolyline);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().traits.fillType, kZcGiFillNever);
        EXPECT_FALSE(lines.back().traits.hasTrueColor);
        EXPECT_EQ(wd.count(Kind::kPolyline), 2u + 73u);
        EXPECT_EQ(wd.count(Kind::kShell), 0u);
    }
    {
        // The background of the host's colour settings, red in its lowest byte.
        ZcColorSettings colours;
        colours.dwGfxModelBkColor = 0x00332211;
        zcedSetCurrentColors(&colours);
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(s.worldDraw(&wd));
        zcedSetCurrentColors(nullptr);
        const auto polygons = wd.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].traits.trueColor, 0x112233u);
    }
    {
        // In a layout the layout's background fills.
        ZcColorSettings colours;
        colours.dwGfxLayoutBkColor = 0x00CCBBAA;
        zcedSetCurrentColors(&colours);
        resbuf tile{};
        tile.restype = RTSHORT;
        tile.resval.rint = 0;
        ASSERT_EQ(zcedSetVar(L"TILEMODE", &tile), RTNORM);
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(s.worldDraw(&wd));
        tile.resval.rint = 1;
        ASSERT_EQ(zcedSetVar(L"TILEMODE", &tile), RTNORM);
        zcedSetCurrentColors(nullptr);
        const auto polygons = wd.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].traits.trueColor, 0xAABBCCu);
    }
    {
        // A UCS whose Z axis is not the world's: no fill; turned upside down: filled.
        ZcGeMatrix3d saved;
        ASSERT_EQ(zcedGetCurrentUCS(saved), Zcad::eOk);
        ZcGeMatrix3d tilted;
        tilted.setToRotation(0.3, V3::kXAxis, P3::kOrigin);
        ASSERT_EQ(zcedSetCurrentUCS(tilted), Zcad::eOk);
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(s.worldDraw(&wd));
        EXPECT_EQ(wd.count(Kind::kPolygon), 0u);
        EXPECT_EQ(wd.count(Kind::kPolyline), 75u);
        ZcGeMatrix3d flipped;
        flipped.setToRotation(M_PI, V3::kXAxis, P3::kOrigin);
        ASSERT_EQ(zcedSetCurrentUCS(flipped), Zcad::eOk);
        tqheadless::RecordingWorldDraw under;
        ASSERT_TRUE(s.worldDraw(&under));
        EXPECT_EQ(zcedSetCurrentUCS(saved), Zcad::eOk);
        EXPECT_EQ(under.count(Kind::kPolygon), 1u);
    }
    {
        // Dragged, or without the substrate: no fill.
        tqheadless::RecordingWorldDraw wd;
        wd.setDragging(true);
        ASSERT_TRUE(s.worldDraw(&wd));
        EXPECT_EQ(wd.count(Kind::kPolygon), 0u);
        s.setDrawSubstrate(false);
        tqheadless::RecordingWorldDraw plain;
        ASSERT_TRUE(s.worldDraw(&plain));
        EXPECT_EQ(plain.count(Kind::kPolygon), 0u);
        EXPECT_EQ(plain.count(Kind::kPolyline), 75u);
    }
    for (ZcGiRegenType type : {kZcGiHideOrShadeCommand, kZcGiRenderCommand}) {
        // Hidden or shaded: one face between each pair of profile points.
        tqheadless::RecordingWorldDraw wd;
        wd.setRegenType(type);
        ASSERT_TRUE(s.worldDraw(&wd));
        EXPECT_EQ(wd.count(Kind::kShell), 72u);
        EXPECT_EQ(wd.count(Kind::kPolyline), 0u);
    }
    tqheadless::RecordingWorldDraw none;
    none.setRegenType(eZcGiRegenTypeInvalid);
    EXPECT_FALSE(s.worldDraw(&none));
    EXPECT_TRUE(none.primitives().empty());
}

TEST_F(Stairs, ExplodeGivesSideAndCrossPolylinesAndBreaklines) {
    TqDbStairs s;
    s.set(1, 2, 1.5);
    s.setLandingFirstLength(0.0);
    s.setLandingLastLength(0.0);
    s.setColorIndex(5);
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(s.explode(parts), Zcad::eOk);
    // One flight of two steps: 5 profile points.
    ASSERT_EQ(parts.length(), 2 + 5);
    for (int i = 0; i < parts.length(); ++i) {
        std::unique_ptr<ZcDb3dPolyline> line(static_cast<ZcDb3dPolyline*>(parts[i]));
        EXPECT_EQ(line->colorIndex(), 5);
        EXPECT_FALSE(line->isClosed());
        ZcGePoint3d start, end;
        line->getStartPoint(start);
        line->getEndPoint(end);
        if (i >= 2) EXPECT_NEAR(start.distanceTo(end), 1.5, kTol) << i;
    }
    ZcArray<void*> lines;
    s.getBreaklinesForDrawing(lines);
    EXPECT_EQ(lines.length(), 7);
    for (void* line : lines) delete static_cast<ZcDb3dPolyline*>(line);
    ZcArray<void*> none;
    s.getBreaklinesForSurface(none);
    EXPECT_TRUE(none.isEmpty());
    ZcDbVoidPtrArray model;
    EXPECT_TRUE(s.model3d(model));
    EXPECT_EQ(model.length(), 7);
    for (void* line : model) delete static_cast<ZcDb3dPolyline*>(line);
}

TEST_F(Stairs, ScalingAndTurning) {
    TqDbStairs s;
    s.setPosition(P3(1, 0, 0));
    ZcGeMatrix3d scale;
    scale.setToScaling(2.0, P3(0, 0, 0));
    ASSERT_EQ(s.transformBy(scale), Zcad::eOk);
    EXPECT_EQ(s.position(), P3(2, 0, 0));
    EXPECT_EQ(s.direction(), V3(1, 0, 0));
    EXPECT_NEAR(s.stairsWidth(), 3.0, kTol);
    EXPECT_NEAR(s.stepLength(), 0.6, kTol);
    EXPECT_NEAR(s.stepHeight(), 0.4, kTol);
    EXPECT_NEAR(s.landingFirstLength(), 1.0, kTol);
    EXPECT_NEAR(s.landingLastLength(), 1.0, kTol);
    EXPECT_EQ(landings(s), (std::vector<double>{3.0, 3.0}));
    EXPECT_NEAR(s.stairsLength(), 27.8, 1e-9);
    ZcGeMatrix3d turn;
    turn.setToRotation(M_PI / 2, V3::kZAxis, P3(0, 0, 0));
    ASSERT_EQ(s.transformBy(turn), Zcad::eOk);
    expectNear(s.position(), P3(0, 2, 0), 1e-12);
    expectNear(P3::kOrigin + s.direction(), P3(0, 1, 0), 1e-12);
    EXPECT_NEAR(s.stairsWidth(), 3.0, kTol);
}

TEST_F(Stairs, DrawingRoundTripAndOlderAndNewerRecords) {
    TqDbStairs s;
    s.setPosition(P3(1, 2, 3));
    s.setDirectionDeg(45);
    s.setStairsWidth(2.0);
    s.set(2, 4, 0.75);
    s.setStepNumber(1, 6);
    s.setLandingFirstLength(0.0);
    s.setDescription(L"Лестница у входа");
    s.setIsDownStairs(false);
    s.setDrawSubstrate(false);
    ZcDbDwgFiler out;
    ASSERT_EQ(s.dwgOutFields(&out), Zcad::eOk);
    out.rewind();
    TqDbStairs back;
    ASSERT_EQ(back.dwgInFields(&out), Zcad::eOk);
    EXPECT_EQ(back.position(), s.position());
    EXPECT_EQ(back.direction(), s.direction());
    EXPECT_EQ(back.stairsWidth(), 2.0);
    EXPECT_EQ(flights(back), (std::vector<int>{4, 6}));
    EXPECT_EQ(landings(back), (std::vector<double>{0.75}));
    EXPECT_EQ(back.landingFirstLength(), 0.0);
    EXPECT_EQ(back.description(), CString(L"Лестница у входа"));
    EXPECT_FALSE(back.isDownStairs());
    EXPECT_FALSE(back.isDrawSubstrate());
    // Written again it is the same record.
    ZcDbDwgFiler again;
    ASSERT_EQ(back.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), out.bytes());

    // A record of `version` with the fields of version 2 up to the landings.
    auto record = [&s](std::uint16_t version, bool withSubstrate) {
        auto f = std::make_unique<ZcDbDwgFiler>();
        s.ZcDbEntity::dwgOutFields(f.get());
        f->writeUInt16(version);
        f->writePoint3d(P3(7, 8, 9));
        f->writeVector3d(V3(0, 1, 0));
        for (double v : {1.0, 0.25, 0.15, 0.4, 0.6}) f->writeDouble(v);
        f->writeBool(true);
        f->writeString(L"v");
        ZcArray<int> steps;
        steps.append(5);
        ZcGeDwgIO::outFields(f.get(), steps);
        ZcGeDwgIO::outFields(f.get(), ZcArray<double>());
        if (withSubstrate) f->writeBoolean(false);
        f->rewind();
        return f;
    };
    {
        // Version 1 has no substrate flag: it is set.
        TqDbStairs v1;
        v1.setDrawSubstrate(false);
        auto f = record(1, false);
        ASSERT_EQ(v1.dwgInFields(f.get()), Zcad::eOk);
        EXPECT_TRUE(v1.isDrawSubstrate());
        EXPECT_EQ(v1.position(), P3(7, 8, 9));
        EXPECT_EQ(v1.stepLength(), 0.25);
        EXPECT_EQ(flights(v1), (std::vector<int>{5}));
        EXPECT_TRUE(landings(v1).empty());
    }
    {
        auto f = record(2, true);
        TqDbStairs v2;
        ASSERT_EQ(v2.dwgInFields(f.get()), Zcad::eOk);
        EXPECT_FALSE(v2.isDrawSubstrate());
    }
    // A newer version, a record cut short and a count past the data leave
    // the stairs as they were.
    std::vector<std::unique_ptr<ZcDbDwgFiler>> bad;
    bad.push_back(record(3, true));
    auto cut = record(2, true);
    std::vector<std::uint8_t> bytes = cut->bytes();
    bytes.resize(bytes.size() - 20);
    cut->setBytes(bytes);
    cut->rewind();
    bad.push_back(std::move(cut));
    auto counted = std::make_unique<ZcDbDwgFiler>();
    s.ZcDbEntity::dwgOutFields(counted.get());
    counted->writeUInt16(2);
    counted->writePoint3d(P3(7, 8, 9));
    counted->writeVector3d(V3(0, 1, 0));
    for (double v : {1.0, 0.25, 0.15, 0.4, 0.6}) counted->writeDouble(v);
    counted->writeBool(true);
    counted->writeString(L"v");
    counted->writeInt32(1000000);
    counted->writeInt32(3);
    counted->rewind();
    bad.push_back(std::move(counted));
    // A negative step count or landing is no stair, nor is a flight of more
    // steps than any drawing could show.
    const struct {
        int steps;
        double landing;
    } damages[] = {{-2, 1.5}, {2, -1.5}, {2000000000, 1.5}};
    for (const auto& damage : damages) {
        auto f = std::make_unique<ZcDbDwgFiler>();
        s.ZcDbEntity::dwgOutFields(f.get());
        f->writeUInt16(2);
        f->writePoint3d(P3(7, 8, 9));
        f->writeVector3d(V3(0, 1, 0));
        for (double v : {1.0, 0.25, 0.15, 0.4, 0.6}) f->writeDouble(v);
        f->writeBool(true);
        f->writeString(L"v");
        ZcArray<int> steps;
        steps.append(5);
        steps.append(damage.steps);
        ZcGeDwgIO::outFields(f.get(), steps);
        ZcArray<double> lands;
        lands.append(damage.landing);
        ZcGeDwgIO::outFields(f.get(), lands);
        f->writeBoolean(false);
        f->rewind();
        bad.push_back(std::move(f));
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        TqDbStairs kept;
        kept.setPosition(P3(-1, -1, -1));
        const Zcad::ErrorStatus es = kept.dwgInFields(bad[i].get());
        if (i == 0) EXPECT_EQ(static_cast<int>(es), 301);
        EXPECT_NE(es, Zcad::eOk) << i;
        EXPECT_EQ(kept.position(), P3(-1, -1, -1)) << i;
        EXPECT_EQ(flights(kept), (std::vector<int>{11, 11, 11})) << i;
        EXPECT_EQ(kept.stepLength(), 0.3) << i;
        EXPECT_TRUE(kept.isDrawSubstrate()) << i;
    }
}

TEST_F(Stairs, TheArchiveFormByteForByte) {
    TqDbStairs s;
    s.setPosition(P3(1, 2, 3));
    s.setDirectionDeg(90);
    s.set(2, 5, 1.25);
    s.setDescription(L"Ab");
    s.setDrawSubstrate(false);
    const std::vector<std::uint8_t> bytes = archived(s);
    // 11 doubles, the flag, the text (0xFF 0xFE 0xFF, length 2, two units),
    // 1 + 2 counts and steps, 1 landing, the flag.
    ASSERT_EQ(bytes.size(), 11 * 8 + 1 + (3 + 1 + 4) + 4 + 2 * 4 + 4 + 8 + 1);
    double x = 0;
    std::memcpy(&x, bytes.data(), 8);
    EXPECT_EQ(x, 1.0);
    std::memcpy(&x, bytes.data() + 5 * 8, 8);
    EXPECT_EQ(x, 0.0);           // direction Z
    EXPECT_EQ(bytes[88], 1);     // down
    EXPECT_EQ(bytes.back(), 0);  // no substrate
    std::int32_t count = 0;
    std::memcpy(&count, bytes.data() + 89 + 8, 4);
    EXPECT_EQ(count, 2);

    TqDbStairs back;
    fromArchive(back, bytes);
    EXPECT_EQ(back.position(), P3(1, 2, 3));
    EXPECT_EQ(flights(back), (std::vector<int>{5, 5}));
    EXPECT_EQ(landings(back), (std::vector<double>{1.25}));
    EXPECT_EQ(back.description(), CString(L"Ab"));
    EXPECT_FALSE(back.isDrawSubstrate());
    EXPECT_EQ(archived(back), bytes);

    // An archive cut short, whose count runs past its end, or that holds a
    // negative step count or a landing that is negative or no number,
    // raises and changes nothing.
    std::vector<std::uint8_t> negative = bytes;
    const std::int32_t minusFive = -5;
    std::memcpy(negative.data() + 89 + 8 + 4, &minusFive, 4);
    std::vector<std::uint8_t> backwards = bytes, nonNumber = bytes;
    const double minusOne = -1.0, nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(backwards.data() + 89 + 8 + 12 + 4, &minusOne, 8);
    std::memcpy(nonNumber.data() + 89 + 8 + 12 + 4, &nan, 8);
    // An archive cut short, or whose count runs past its end, raises and
    // changes nothing.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 5);
    std::vector<std::uint8_t> counted = bytes;
    const std::int32_t huge = 1 << 30;
    std::memcpy(counted.data() + 89 + 8, &huge, 4);
    for (const auto* broken : {&cut, &counted, &negative, &backwards, &nonNumber}) {
        TqDbStairs kept;
        // The raised exception is the catcher's to delete.
        bool raised = false;
        try {
            fromArchive(kept, *broken);
        } catch (CArchiveException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(kept.position(), P3(0, 0, 0));
        EXPECT_EQ(flights(kept), (std::vector<int>{11, 11, 11}));
    }
}

TEST_F(Stairs, FlightsOfNoStepsStayThroughEveryFilingAndCountNoHeight) {
    // Re-planned for a run of 5.0: a flight of 11 steps, a landing of 1.5,
    // and a last flight of the 0 steps the 0.2 left can hold.
    TqDbStairs planned;
    ASSERT_TRUE(planned.reCalculateStair(5.0));
    ASSERT_EQ(flights(planned), (std::vector<int>{11, 0}));
    // Three flights set by hand, the middle one of no steps.
    TqDbStairs byHand;
    byHand.removeSteps();
    byHand.removeMiddleLands();
    ZcArray<int> steps;
    for (int v : {3, 0, 2}) steps.append(v);
    byHand.setSteps(steps);
    struct Case {
        const char* what;
        TqDbStairs* stairs;
        std::vector<int> flights;
        double height;
    } cases[] = {{"re-planned", &planned, {11, 0}, 2.2}, {"by hand", &byHand, {3, 0, 2}, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(flights(*c.stairs), c.flights);
        EXPECT_NEAR(c.stairs->stairsHeight(), c.height, kTol);
        TqDbStairs fromBytes;
        fromArchive(fromBytes, archived(*c.stairs));
        EXPECT_EQ(flights(fromBytes), c.flights);
        EXPECT_NEAR(fromBytes.stairsHeight(), c.height, kTol);
        EXPECT_EQ(landings(fromBytes), landings(*c.stairs));
        ZcDbDwgFiler filer;
        ASSERT_EQ(c.stairs->dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        TqDbStairs reopened;
        ASSERT_EQ(reopened.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(flights(reopened), c.flights);
        EXPECT_NEAR(reopened.stairsHeight(), c.height, kTol);
    }
}

TEST_F(Stairs, APictureInPlan) {
    // Descending, turned by 30°, three flights; ascending below it with two
    // flights joined by a riser. Both fill their outline with a white
    // background over a line that runs beneath them.
    ZcColorSettings colours;
    colours.dwGfxModelBkColor = 0x00FFFFFF;
    zcedSetCurrentColors(&colours);
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db());
    ZcDbLine beneath(P3(-1, 1, 0), P3(11, 1, 0));
    beneath.setColorIndex(3);
    ASSERT_TRUE(wd.drawEntity(&beneath));
    TqDbStairs down;
    down.setDirectionDeg(30);
    down.set(3, 8, 1.2);
    down.setColorIndex(1);
    ASSERT_TRUE(wd.drawEntity(&down));
    TqDbStairs up;
    up.setPosition(P3(5.5, -0.5, 0));
    up.setIsDownStairs(false);
    up.set(2, 6, 0.0);
    up.setColorIndex(5);
    ASSERT_TRUE(wd.drawEntity(&up));
    zcedSetCurrentColors(nullptr);
    EXPECT_EQ(wd.count(Kind::kPolygon), 2u);
    tqheadless::SvgOptions options;
    options.title = L"stairs";
    EXPECT_TRUE(tqheadless::writeSvg(stairsPicture("stairs.svg"),
                                     tqheadless::renderSvg(wd.primitives(), options)));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 1200, error);
    ASSERT_FALSE(png.empty()) << error;
    std::FILE* file = std::fopen(stairsPicture("stairs.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

}  // namespace

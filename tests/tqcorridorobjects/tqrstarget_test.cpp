/*
 * Exercises TqRsTarget, which measures from a base point along a section plane to drawing objects
 * or surfaces and keeps the answer. Plain tests cover its data, equality and filing; the Targets
 * fixture adds a drawing with a straight alignment for tests that need real objects. The usual
 * path is to give the target its type, object ids or surface names and a selection rule, call
 * calculate() with a base point and plane, then read the offset, height or polyline with a getter.
 * Getters answer false until a result is set or calculated. Expected numbers follow from the
 * simple coordinates chosen here.
 */
#include "tqcorridorobjects/tqrstarget.h"

#include <gtest/gtest.h>

#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using tqcrtest::LoadedCorridor;

// A plane whose section direction (its normal turned +90 degrees about Z)
// is the given plan direction.
ZcGePlane sectionPlane(const ZcGePoint3d& base, const ZcGeVector2d& direction) {
    // For direction (1, 0) the normal is (0, -1, 0), and turning that by +90 degrees gives (1, 0)
    // again. With the base at the origin the plane is then y = 0, and offsets grow with x.
    return ZcGePlane(base, ZcGeVector3d(direction.y, -direction.x, 0.0));
}

std::vector<double> xsOf(const ZcGePolyline2d& polyline) {
    std::vector<double> xs;
    for (int i = 0; i < polyline.numFitPoints(); ++i) xs.push_back(polyline.fitPointAt(i).x);
    return xs;
}

std::vector<double> ysOf(const ZcGePolyline2d& polyline) {
    std::vector<double> ys;
    for (int i = 0; i < polyline.numFitPoints(); ++i) ys.push_back(polyline.fitPointAt(i).y);
    return ys;
}

// The drawing: an alignment "Ось" along X from (0, 0) to (200, 0) and
// whatever a test adds.
struct Targets : LoadedCorridor {
    void SetUp() override {
        // The base class prepares the drawing that db() returns, so it has to run before the
        // alignment is added.
        LoadedCorridor::SetUp();
        auto* axis = new TqDbAlignment();
        axis->setName(L"Ось");
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
        alignmentId = tqtest::addToModelSpace(db(), axis);
    }
    ZcDbObjectId addPolyline(const std::vector<ZcGePoint2d>& vertices) {
        auto* polyline = new ZcDbPolyline();
        for (unsigned int i = 0; i < vertices.size(); ++i) polyline->addVertexAt(i, vertices[i]);
        return tqtest::addToModelSpace(db(), polyline);
    }
    // A straight profile of the alignment from (0, start) to (200, end).
    ZcDbObjectId addProfile(const ZcDbObjectId& alignment, double start, double end) {
        // The height runs linearly between the two points, so a profile from 10 to 30 has height
        // 20 at station 100. calculate() must succeed before the profile goes into the drawing.
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignment);
        profile->pviAppend(0, start);
        profile->pviAppend(200, end);
        EXPECT_TRUE(profile->calculate());
        return tqtest::addToModelSpace(db(), profile);
    }
    // A sample line at station 100 of the alignment, 30 to each side.
    ZcDbObjectId addSampleLine() {
        // The links are built in order: the container refers to the alignment, the line to the
        // container, and the container then lists the line. updateLine() comes last, when the line
        // has its station, container and id. Each temporary pointer closes its object at the end
        // of the statement, so the next write open is not refused.
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        const ZcDbObjectId sectionsId = tqtest::addToModelSpace(db(), container);
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(100);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        return id;
    }
    // A cross section of the sample line named after its source.
    void addSection(const ZcDbObjectId& lineId, const wchar_t* name,
                    const std::vector<ZcGePoint2d>& points) {
        // The name is what ties a section to a target: a TqTargetSurface with the same name finds
        // this section through the sample line.
        auto* section = new TqDbCrossSection();
        section->setName(name);
        for (const ZcGePoint2d& p : points) section->pointAppend(p.x, p.y);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->sectionAppend(id);
    }
    ZcDbObjectId alignmentId;
};

// ---- Data

TEST(TqRsTarget, NewTargetKeysObjectsAndCodes) {
    TqRsTarget target;
    EXPECT_EQ(static_cast<int>(target.type()), -1);
    EXPECT_EQ(target.selectionType(), TqRsTarget::kSelectNearest);
    EXPECT_FALSE(target.isCalculated());
    // The 7.0 shows that a getter without an answer returns false and leaves the caller's variable
    // alone.
    double value = 7.0;
    EXPECT_FALSE(target.getOffset(value));
    EXPECT_EQ(value, 7.0);

    struct KeyCase {
        const wchar_t* key;
        int number;
    };
    // The number is what follows the first character, whatever that letter is: "E3" gives 3 just
    // as "O12" gives 12. Without digits, or with an empty key, the answer is -1.
    for (const KeyCase& c : {KeyCase{L"O12", 12}, KeyCase{L"O", -1}, KeyCase{L"", -1},
                             KeyCase{L"E3", 3}, KeyCase{L"Oab", -1}}) {
        target.setKey(c.key);
        EXPECT_EQ(target.offsetNumber(), c.number) << c.key;
    }

    ZcDbObjectId a, b;
    a.setFromOldId(11);
    b.setFromOldId(12);
    // addObjectId answers with the index of the id. Adding a second time returns the index already
    // held, 0, and the count stays 2. The ids belong to no drawing, so this part tests the list
    // alone.
    EXPECT_EQ(target.addObjectId(a), 0);
    EXPECT_EQ(target.addObjectId(b), 1);
    EXPECT_EQ(target.addObjectId(a), 0);
    EXPECT_EQ(target.objectIdCount(), 2);
    EXPECT_EQ(target.openObjectsCount(), 2);
    EXPECT_EQ(target.objectIdAt(1), b);
    EXPECT_TRUE(target.objectIdAt(2).isNull());
    EXPECT_TRUE(target.objectIdAt(-1).isNull());
    // Removing the first id moves the later ones down, so an index kept from before a removal may
    // point at another object.
    target.removeObjectId(a);
    EXPECT_EQ(target.objectIdAt(0), b);

    target.addCode(L"A");
    target.setSurfaceNamesArray(ZcArray<TqTargetSurface>({TqTargetSurface(L"S", 1)}));
    // Removing the codes empties the surface list as well.
    target.removeAllCodes();
    ZcArray<CString> codes;
    ZcArray<TqTargetSurface> surfaces;
    target.getCodesArray(codes);
    target.getSurfaceNamesArray(surfaces);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_TRUE(surfaces.isEmpty());
}

TEST(TqRsTarget, EqualityComparesCodesAndSurfacesAsSetsCaseSensitively) {
    // Builds targets that differ only in their codes and surfaces, so each comparison below
    // isolates one difference.
    auto made = [](std::vector<const wchar_t*> codes, std::vector<TqTargetSurface> surfaces) {
        TqRsTarget target(L"n", L"d", TqRsTarget::kTargetSurface, L"k");
        for (const wchar_t* code : codes) target.addCode(code);
        ZcArray<TqTargetSurface> list;
        for (const TqTargetSurface& s : surfaces) list.append(s);
        target.setSurfaceNamesArray(list);
        return target;
    };
    const TqRsTarget base = made({L"A", L"B"}, {{L"S", 0}, {L"T", 1}});
    TqRsTarget other = made({L"B", L"A"}, {{L"T", 1}, {L"S", 0}});
    // Key and type are changed on purpose: isEqualTo ignores them, along with the order of both
    // lists. The four failing cases differ in the case of a code, the number of a surface, a
    // missing code and a missing surface.
    other.setKey(L"another");
    other.setType(TqRsTarget::kTargetOffset);
    EXPECT_EQ(base.isEqualTo(other), 1);
    EXPECT_EQ(base.isEqualTo(made({L"a", L"B"}, {{L"S", 0}, {L"T", 1}})), 0);
    EXPECT_EQ(base.isEqualTo(made({L"A", L"B"}, {{L"S", 1}, {L"T", 1}})), 0);
    EXPECT_EQ(base.isEqualTo(made({L"A"}, {{L"S", 0}, {L"T", 1}})), 0);
    EXPECT_EQ(base.isEqualTo(made({L"A", L"B"}, {{L"S", 0}})), 0);
}

TEST(TqRsTarget, SetAnswersMarkCalculatedButASurfaceTakesNoValue) {
    TqRsTarget offset(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    offset.setCalculatedOffsetElevation(2.5);
    double value = 0.0;
    // The target has an offset type, yet getElevation returns the value too.
    ASSERT_TRUE(offset.getElevation(value));
    EXPECT_EQ(value, 2.5);

    TqRsTarget surface(L"n", L"d", TqRsTarget::kTargetSurface, L"k");
    surface.setCalculatedOffsetElevation(2.5);
    // A surface target's result is a polyline, so a single number is ignored and does not mark it
    // as calculated. Only setSurfacePoly does that below.
    EXPECT_FALSE(surface.isCalculated());
    surface.setSurfacePoly(ZcGePolyline2d(ZcGePoint2dArray({{0, 1}, {2, 3}})));
    ZcGePolyline2d polyline;
    ASSERT_TRUE(surface.getSurfacePoly(polyline));
    EXPECT_EQ(xsOf(polyline), (std::vector<double>{0, 2}));
}

// ---- Offsets

TEST_F(Targets, OffsetsOfAPolylineCrossedTwiceBySelection) {
    // Against the plane y = 0 the first polyline is crossed at x = -4 and x = 6, and the second at
    // -3 and 3. Negative offsets are on the left and positive ones on the right.
    const ZcDbObjectId crossed = addPolyline({{-4, -5}, {-4, 5}, {6, 5}, {6, -5}});
    const ZcDbObjectId tie = addPolyline({{-3, -5}, {-3, 5}, {3, 5}, {3, -5}});
    const ZcGePoint3d base(0, 0, 0);
    const ZcGePlane plane = sectionPlane(base, ZcGeVector2d(1, 0));
    // The drawing's corridor settings limit offsets: the left limit counts
    // by its absolute value, whatever its sign.
    struct Limits {
        double left, right;
    };
    ASSERT_NE(tqcrStyleManager(), nullptr);
    // The drawing gets its corridor settings here, before setLimits opens them for writing. The
    // close() in setLimits ends that open before calculate() needs the limits.
    tqcrStyleManager()->createDatabase(db());
    const auto setLimits = [](const Limits& limits) {
        TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setTargetOffsetMaxDistanceLeft(limits.left);
        settings->setTargetOffsetMaxDistanceRight(limits.right);
        settings->close();
    };
    struct Row {
        ZcDbObjectId id;
        TqRsTarget::TargetSelectionType selection;
        double unlimited;
        double rightUpTo5;
        double leftUpTo3;  // -4 is dropped: the tie's -3 stays
    };
    // Limits drop candidates before the selection rule picks one. With the right limit at 5, the 6
    // goes and even kSelectFarthest gives -4; with the left limit at 3, the -4 goes and even
    // kSelectNearest gives 6. A candidate exactly on the limit stays, as -3 does. In the tie
    // between -3 and 3 the answer is -3. A height rule on an offset target falls to -4, the same
    // as nearest.
    const Row rows[] = {
        {crossed, TqRsTarget::kSelectNearest, -4, -4, 6},
        {crossed, TqRsTarget::kSelectFarthest, 6, -4, 6},
        {crossed, TqRsTarget::kSelectMinOffset, -4, -4, 6},
        {crossed, TqRsTarget::kSelectMaxOffset, 6, -4, 6},
        {crossed, TqRsTarget::kSelectMinElevation, -4, -4, 6},
        {tie, TqRsTarget::kSelectNearest, -3, -3, -3},
    };
    // The index k joins each pair of limits to its column in Row: entry 0 to unlimited, 1 to
    // rightUpTo5 and 2 to leftUpTo3. The first pair, 100 on each side, is wide enough to drop
    // nothing.
    const Limits settings[] = {{100, 100}, {-100, 5}, {-3, 100}};
    for (int k = 0; k < 3; ++k) {
        setLimits(settings[k]);
        for (const Row& row : rows) {
            // Both offset types must report the same measured offset.
            for (TqRsTarget::TargetType type :
                 {TqRsTarget::kTargetOffset, TqRsTarget::kTargetShiftedOffset}) {
                TqRsTarget target(L"n", L"d", type, L"k");
                target.addObjectId(row.id);
                target.setSelectionType(row.selection);
                ASSERT_TRUE(target.calculate(base, plane)) << row.selection;
                double value = 0.0;
                ASSERT_TRUE(target.getOffset(value));
                const double expected[] = {row.unlimited, row.rightUpTo5, row.leftUpTo3};
                EXPECT_NEAR(value, expected[k], 1e-9)
                    << "limits " << k << ", selection " << row.selection;
            }
        }
    }
    // Limits that drop every candidate leave no answer.
    setLimits({1, 1});
    TqRsTarget target(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    // The crossings at -4 and 6 both lie beyond a limit of 1, so calculate() answers false.
    target.addObjectId(crossed);
    EXPECT_FALSE(target.calculate(base, plane));
    // A drawing whose settings do not open limits nothing.
    ZcApDocument* bare = openNewDrawingWithoutSettings();
    // This polyline is crossed at -4 and 600. The right limit of 100 used above would drop the
    // 600, so getting it back shows that no limit is applied here.
    auto* polyline = new ZcDbPolyline();
    const ZcGePoint2d vertices[] = {{-4, -5}, {-4, 5}, {600, 5}, {600, -5}};
    for (unsigned int i = 0; i < 4; ++i) polyline->addVertexAt(i, vertices[i]);
    const ZcDbObjectId far = tqtest::addToModelSpace(bare->database(), polyline);
    TqRsTarget unlimited(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    unlimited.addObjectId(far);
    unlimited.setSelectionType(TqRsTarget::kSelectFarthest);
    ASSERT_TRUE(unlimited.calculate(base, plane));
    double value = 0.0;
    ASSERT_TRUE(unlimited.getOffset(value));
    EXPECT_NEAR(value, 600, 1e-9);
}

TEST_F(Targets, AnAlignmentGivesItsNearestCrossingAndSignFollowsTheDirection) {
    // Section lines across the alignment at station 100, five above it.
    struct Row {
        ZcGeVector2d direction;
        double expected;
    };
    for (const Row& row : {Row{{0, -1}, 5.0}, Row{{0, 1}, -5.0}}) {
        TqRsTarget target(L"n", L"d", TqRsTarget::kTargetOffset, L"O1");
        target.addObjectId(alignmentId);
        // The base lies 5 above the alignment in plan, so the crossing is at +5 when the section
        // looks down, (0, -1), and at -5 when it looks up. The base height of 40 plays no part in
        // an offset.
        const ZcGePoint3d base(100, 5, 40);
        ASSERT_TRUE(target.calculate(base, sectionPlane(base, row.direction)));
        double value = 0.0;
        ASSERT_TRUE(target.getOffset(value));
        EXPECT_NEAR(value, row.expected, 1e-9);
    }
}

// The measuring step itself, which writes into the caller's value.
class ProbedTarget : public TqRsTarget {
public:
    using TqRsTarget::getOffset;
    using TqRsTarget::TqRsTarget;
};

TEST_F(Targets, NothingOpenKeepsTheValueAndNothingFoundLeavesNoValue) {
    const ZcGePoint3d base(0, 0, 0);
    // Two kinds of failure are told apart through the three-argument getOffset, which ProbedTarget
    // makes callable here: with no object open the caller's value stays, and with an object open
    // but not crossed it becomes kNoValue.
    ProbedTarget target(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    // An object that does not open (erased) is skipped: nothing is open.
    const ZcDbObjectId erased = addPolyline({{-1, -1}, {-1, 1}});
    ZcDbObjectPointer<ZcDbPolyline>(erased, ZcDb::kForWrite)->erase();
    target.addObjectId(erased);
    // The 3.0 set beforehand must not make the failed calculation look like a success.
    target.setCalculatedOffsetElevation(3.0);
    EXPECT_FALSE(target.calculate(base, sectionPlane(base, {1, 0})));
    EXPECT_FALSE(target.open());
    double value = 3.0;
    EXPECT_FALSE(target.getOffset(base, sectionPlane(base, {1, 0}), value));
    EXPECT_EQ(value, 3.0);

    // An object that opens but is not crossed leaves the no-value.
    target.removeObjectId(erased);
    // This segment runs along y = 2, parallel to the section plane y = 0, so there is no crossing.
    // The explicit open() below is needed because the measuring step works on objects already
    // open.
    target.addObjectId(addPolyline({{-1, 2}, {1, 2}}));
    EXPECT_FALSE(target.calculate(base, sectionPlane(base, {1, 0})));
    ASSERT_TRUE(target.open());
    EXPECT_FALSE(target.getOffset(base, sectionPlane(base, {1, 0}), value));
    EXPECT_EQ(value, TqRsTarget::kNoValue);
    target.close();
    EXPECT_FALSE(target.getOffset(value));
}

// ---- Heights

TEST_F(Targets, HeightsOfProfilesAndThreeDimensionalCurves) {
    const ZcDbObjectId high = addProfile(alignmentId, 10, 30);  // 20 at station 100
    const ZcDbObjectId low = addProfile(alignmentId, 0, 0);     // 0
    const ZcGePoint3d base(100, 5, 2);
    // The section runs across the alignment at station 100, where the profiles have heights 20 and
    // 0. Results are measured from the base height of 2, which gives 18 and -2.
    const ZcGePlane plane = sectionPlane(base, ZcGeVector2d(0, -1));
    struct Row {
        TqRsTarget::TargetSelectionType selection;
        double expected;
    };
    // Nearest and farthest compare distances from the base height, 2 against 18, while the
    // elevation rules compare signed values. The two offset rules do not order heights: both give
    // 18, the result from the profile added first.
    const Row rows[] = {
        {TqRsTarget::kSelectNearest, -2},      {TqRsTarget::kSelectFarthest, 18},
        {TqRsTarget::kSelectMinOffset, 18},    {TqRsTarget::kSelectMaxOffset, 18},
        {TqRsTarget::kSelectMinElevation, -2}, {TqRsTarget::kSelectMaxElevation, 18},
    };
    for (const Row& row : rows) {
        TqRsTarget target(L"n", L"d", TqRsTarget::kTargetElevation, L"k");
        target.addObjectId(high);
        target.addObjectId(low);
        target.setSelectionType(row.selection);
        ASSERT_TRUE(target.calculate(base, plane));
        double value = 0.0;
        ASSERT_TRUE(target.getElevation(value));
        EXPECT_NEAR(value, row.expected, 1e-9) << row.selection;
    }

    // A 3D polyline crossing the section plane at height 7.
    auto* line3d =
        new ZcDb3dPolyline(ZcDb::k3dSimplePoly, ZcGePoint3dArray({{90, -10, 7}, {110, -10, 7}}));
    // The polyline runs from x = 90 to 110 and meets the plane x = 100 at height 7, so the result
    // is 7 - 2 = 5. Its plan distance of 15 from the base does not enter the result.
    TqRsTarget curve(L"n", L"d", TqRsTarget::kTargetShiftedElevation, L"E1");
    curve.addObjectId(tqtest::addToModelSpace(db(), line3d));
    ASSERT_TRUE(curve.calculate(base, plane));
    double value = 0.0;
    ASSERT_TRUE(curve.getElevation(value));
    EXPECT_NEAR(value, 5.0, 1e-9);
}

TEST_F(Targets, AProfileWhoseAlignmentTheSectionMissesAnswersFalse) {
    TqRsTarget target(L"n", L"d", TqRsTarget::kTargetElevation, L"k");
    target.addObjectId(addProfile(alignmentId, 10, 30));
    // The target starts out calculated, so the check after calculate() shows that a failure also
    // drops the earlier answer.
    target.setCalculatedOffsetElevation(4.0);
    // Parallel to the alignment, fifty off it.
    const ZcGePoint3d base(100, 50, 0);
    EXPECT_FALSE(target.calculate(base, sectionPlane(base, {1, 0})));
    EXPECT_FALSE(target.isCalculated());
    // An offset type asked for heights, or the other way, finds nothing.
    TqRsTarget offset(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    // The section at y = 5 does cross the profile's alignment, so the failure comes from the
    // object type and not from a missed crossing.
    offset.addObjectId(addProfile(alignmentId, 10, 30));
    const ZcGePoint3d across(100, 5, 0);
    EXPECT_FALSE(offset.calculate(across, sectionPlane(across, {0, -1})));
}

// ---- Surfaces

// Curves the hook made, counted as they are destroyed.
int g_freedCurves = 0;
// The hook hands its curves over as void pointers, so whoever frees them has to cast back to the
// polyline type. The destructor is virtual, so the count goes up even when a curve is deleted
// through the base class.
struct CountedPolyline3d : ZcGePolyline3d {
    using ZcGePolyline3d::ZcGePolyline3d;
    ~CountedPolyline3d() override { ++g_freedCurves; }
};
struct CountedPolyline2d : ZcGePolyline2d {
    using ZcGePolyline2d::ZcGePolyline2d;
    ~CountedPolyline2d() override { ++g_freedCurves; }
};
// Both globals are overwritten on each hook call and hold what the latest call was asked for.
CString g_askedSurface;
double g_planLineLength = 0.0;

// Five points along the plan line for "Рельеф", nothing for others.
int fivePointSurface(const CString& name, ZcGePolyline2d* planLine, ZcArray<void*>& polylines3d,
                     ZcArray<void*>& polylines2d) {
    g_askedSurface = name;
    g_planLineLength = planLine->fitPointAt(0).distanceTo(planLine->fitPointAt(1));
    std::vector<double> distances;
    if (name == L"Рельеф") distances = {0, 15, 30, 45, 60};
    // Offsets 0, 2, 2 and 3 from the station point, 30 along the line.
    if (name == L"Дубли") distances = {30, 32, 32, 33};
    if (distances.empty()) return 0;
    // The 3D curve carries the heights, 10, 11, 12 and so on, and the 2D curve carries the
    // distances along the plan line in its x. Points of the two belong together by index.
    ZcGePoint3dArray spatial;
    ZcGePoint2dArray along;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        spatial.append(ZcGePoint3d(0, 0, 10.0 + i));
        along.append(ZcGePoint2d(distances[i], 0));
    }
    // The curves are made with new and left to the caller to free. One 3D and two 2D curves make
    // the three that the test counts.
    polylines3d.append(new CountedPolyline3d(spatial));
    polylines2d.append(new CountedPolyline2d(along));
    polylines2d.append(new CountedPolyline2d(along));
    return 1;
}

TEST_F(Targets, SurfacesComeFromTheHookOrTheSampleLinesSections) {
    const ZcDbObjectId lineId = addSampleLine();
    addSection(lineId, L"Один", {{0, 1}});
    addSection(lineId, L"Черный", {{0, 5}, {2, 6}, {3, 8}, {1, 9}});
    const ZcGePoint3d base(100, 0, 2);
    const ZcGePlane plane = sectionPlane(base, ZcGeVector2d(0, -1));
    // In these lists the number 1 marks a surface asked of the hook, and 0 a source looked up by
    // name among the sample line's sections. The base height of 2 is subtracted from the heights
    // found.
    auto surfaceTarget = [&](std::vector<TqTargetSurface> surfaces) {
        auto target = std::make_unique<TqRsTarget>(L"n", L"d", TqRsTarget::kTargetSurface, L"S");
        ZcArray<TqTargetSurface> list;
        for (const TqTargetSurface& s : surfaces) list.append(s);
        target->setSurfaceNamesArray(list);
        target->setSampleLineId(lineId);
        return target;
    };
    ZcGePolyline2d polyline;

    // Without a hook a surface gives no points; a single vertex is no
    // section; a source without a section neither.
    for (const auto& surfaces :
         {std::vector<TqTargetSurface>{{L"Рельеф", 1}}, {{L"Один", 0}}, {{L"Нет", 0}}}) {
        auto target = surfaceTarget(surfaces);
        EXPECT_FALSE(target->calculate(base, plane)) << surfaces[0].name().str();
    }

    // Sorted by offset, heights above the base point.
    auto fromSection = surfaceTarget({{L"Нет", 0}, {L"Черный", 0}});
    // The first source has no section, so the search goes on to the second. Its points are stored
    // out of order: (1, 9) comes last in the section but second in the result, with height 9 - 2 =
    // 7.
    ASSERT_TRUE(fromSection->calculate(base, plane));
    ASSERT_TRUE(fromSection->getSurfacePoly(polyline));
    EXPECT_EQ(xsOf(polyline), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ysOf(polyline), (std::vector<double>{3, 7, 4, 6}));

    // The hook's surface, first, wins over a missing source; its curves are
    // freed, all three.
    tqcrSetCorridorGetSurfaceSectionFunc(fivePointSurface);
    // The hook is installed only now because the cases above depend on there being none. The
    // counter starts again from 0 so that it covers just the next calculation.
    g_freedCurves = 0;
    auto fromHook = surfaceTarget({{L"Рельеф", 1}, {L"Нет", 0}});
    ASSERT_TRUE(fromHook->calculate(base, plane));
    EXPECT_EQ(g_freedCurves, 3);
    EXPECT_EQ(g_askedSurface, CString(L"Рельеф"));
    // The plan line handed to the hook spans the sample line, 30 to each side, so it is 60 long.
    // The base sits at its middle, which is why distances 0 to 60 become offsets -30 to 30 and
    // heights 10 to 14 become 8 to 12.
    EXPECT_NEAR(g_planLineLength, 60.0, 1e-9);
    ASSERT_TRUE(fromHook->getSurfacePoly(polyline));
    EXPECT_EQ(xsOf(polyline), (std::vector<double>{-30, -15, 0, 15, 30}));
    EXPECT_EQ(ysOf(polyline), (std::vector<double>{8, 9, 10, 11, 12}));

    // The second point at the greatest offset so far adds nothing.
    auto repeated = surfaceTarget({{L"Дубли", 1}});
    // Distances 30, 32, 32 and 33 give offsets 0, 2, 2 and 3. The third point is dropped along
    // with its height of 10, so 8, 9 and 11 remain.
    ASSERT_TRUE(repeated->calculate(base, plane));
    ASSERT_TRUE(repeated->getSurfacePoly(polyline));
    EXPECT_EQ(xsOf(polyline), (std::vector<double>{0, 2, 3}));
    EXPECT_EQ(ysOf(polyline), (std::vector<double>{8, 9, 11}));
}

TEST_F(Targets, AHostPolylineFirstGivesItsVerticesAsTheyAre) {
    TqRsTarget target(L"n", L"d", TqRsTarget::kTargetSurface, L"S");
    // The vertices are already offset and height pairs. They are neither sorted by x nor lowered
    // by the base height of 2, unlike points that come from sections or the hook.
    target.addObjectId(addPolyline({{5, 1}, {-2, 3}, {0, 4}}));
    const ZcGePoint3d base(0, 0, 2);
    ASSERT_TRUE(target.calculate(base, sectionPlane(base, {1, 0})));
    ZcGePolyline2d polyline;
    ASSERT_TRUE(target.getSurfacePoly(polyline));
    EXPECT_EQ(xsOf(polyline), (std::vector<double>{5, -2, 0}));
    EXPECT_EQ(ysOf(polyline), (std::vector<double>{1, 3, 4}));
}

// ---- Stations of the geometry

TEST_F(Targets, GeometryStationsOfCurvesAndProfilesAppend) {
    TqRsAlignmentPlan basePlan;
    basePlan.append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    ZcArray<double> stations;
    // The -1 already in the array must survive, since each call appends to what the caller holds.
    stations.append(-1.0);
    const ZcDbObjectId polyline = addPolyline({{10, 3}, {40, -3}, {90, 8}});
    TqRsTarget::getTargetGeometryPoints(TqRsTarget::kTargetOffset, basePlan, polyline, stations);
    TqRsTarget::getTargetGeometryPoints(TqRsTarget::kTargetElevation, basePlan,
                                        addProfile(alignmentId, 1, 2), stations);
    // A polyline is no height curve; a profile no offset object.
    TqRsTarget::getTargetGeometryPoints(TqRsTarget::kTargetElevation, basePlan, polyline, stations);
    TqRsTarget::getTargetGeometryPoints(TqRsTarget::kTargetSurface, basePlan, alignmentId,
                                        stations);
    // An alignment: the start of each element, then its end.
    TqRsTarget::getTargetGeometryPoints(TqRsTarget::kTargetShiftedOffset, basePlan, alignmentId,
                                        stations);
    std::vector<double> got;
    for (double s : stations) got.push_back(s);
    // After the -1 come the polyline's vertices projected on the base plan, 10, 40 and 90, then
    // the profile's 0 and 200, then the alignment's 0 and 200. The two mismatched calls add
    // nothing. The result is neither sorted nor freed of duplicates, so a caller that needs either
    // has to see to it.
    const std::vector<double> expected{-1, 10, 40, 90, 0, 200, 0, 200};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

// ---- Filing

TqRsTarget filedTarget() {
    // Each call builds an equal target, so the tests can use a fresh one as the expected state
    // after a read that was refused. The ids need no drawing, since filing handles them only as
    // ids.
    TqRsTarget target(L"Цель", L"описание", TqRsTarget::kTargetSurface, L"Surface1");
    target.setSelectionType(TqRsTarget::kSelectMaxElevation);
    ZcDbObjectId a, b, s;
    a.setFromOldId(21);
    b.setFromOldId(22);
    s.setFromOldId(23);
    target.addObjectId(a);
    target.addObjectId(b);
    target.setSubassemblyId(s);
    target.addCode(L"A");
    target.setSurfaceNamesArray(
        ZcArray<TqTargetSurface>({TqTargetSurface(L"EG", 0), TqTargetSurface(L"Земля", 7)}));
    return target;
}

void expectSameFiledFields(const TqRsTarget& a, const TqRsTarget& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.key(), b.key());
    EXPECT_EQ(a.type(), b.type());
    EXPECT_EQ(a.selectionType(), b.selectionType());
    EXPECT_EQ(a.subassemblyId(), b.subassemblyId());
    // isEqualTo would be too weak here, as it ignores the key, the type and the order of the
    // lists. The arrays are compared element by element, so order counts.
    ZcArray<ZcDbObjectId> idsA, idsB;
    a.getObjectIdArray(idsA);
    b.getObjectIdArray(idsB);
    EXPECT_TRUE(idsA == idsB);
    ZcArray<CString> codesA, codesB;
    a.getCodesArray(codesA);
    b.getCodesArray(codesB);
    EXPECT_TRUE(codesA == codesB);
    ZcArray<TqTargetSurface> surfacesA, surfacesB;
    a.getSurfaceNamesArray(surfacesA);
    b.getSurfaceNamesArray(surfacesB);
    EXPECT_TRUE(surfacesA == surfacesB);
}

TEST(TqRsTarget, FilingRoundTripInFieldOrderClearsTheFlags) {
    const TqRsTarget source = filedTarget();
    ZcDbRecordingFiler recorded;
    ASSERT_EQ(source.dwgOutFields(&recorded), Zcad::eOk);
    const std::wstring id = ZcDbDwgFiler::tagName(ZcDbDwgFiler::Tag::kHardPointerId);
    // In order: version, name, description, key, type, selection rule and subassembly id, then
    // three lists, each led by its count: two object ids, one code, and two surfaces as a name and
    // a number each. Moving an item changes the format for streams already written.
    EXPECT_EQ(recorded.itemNames(), L"Int32 String String String Int32 Int32 " + id + L" Int32 " +
                                        id + L" " + id +
                                        L" Int32 String Int32 String Int32 String Int32");

    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsTarget back;
    // Marking the target as calculated first shows that reading clears the state. atEnd() shows
    // that reading consumed all that was written.
    back.setCalculatedOffsetElevation(1.0);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    expectSameFiledFields(source, back);
    EXPECT_FALSE(back.isCalculated());
}

// A version-0 or damaged stream written field by field.
void writeHead(ZcDbDwgFiler& filer, std::uint32_t version, std::int32_t type) {
    // The head stops just before the count of object ids, so each test can continue with its own
    // lists or break off there.
    filer.writeUInt32(version);
    filer.writeString(L"n");
    filer.writeString(L"d");
    filer.writeString(L"k");
    filer.writeInt32(type);
    filer.writeInt32(0);
    filer.writeHardPointerId(ZcDbHardPointerId());
}

TEST(TqRsTarget, OlderNewerAndDamagedStreams) {
    {
        // Version 0: a surface target's codes are its surfaces.
        ZcDbDwgFiler filer;
        writeHead(filer, 0, TqRsTarget::kTargetSurface);
        // No object ids, then two codes, and the stream ends without a surface list. The codes "A"
        // and "B" come back as surfaces with number 0.
        filer.writeUInt32(0);
        filer.writeUInt32(2);
        filer.writeString(L"A");
        filer.writeString(L"B");
        filer.rewind();
        TqRsTarget target;
        ASSERT_EQ(target.dwgInFields(&filer), Zcad::eOk);
        ZcArray<TqTargetSurface> surfaces;
        target.getSurfaceNamesArray(surfaces);
        EXPECT_TRUE(surfaces ==
                    ZcArray<TqTargetSurface>({TqTargetSurface(L"A", 0), TqTargetSurface(L"B", 0)}));
    }
    {
        // Version 2: refused, nothing read.
        ZcDbDwgFiler filer;
        writeHead(filer, 2, TqRsTarget::kTargetOffset);
        filer.rewind();
        TqRsTarget target = filedTarget();
        // Version 2 is above the version 1 known to the reader. The status is the same 301 that
        // TqRsParamValue gives for a newer version.
        EXPECT_EQ(target.dwgInFields(&filer), Zcad::eMakeMeProxy);
        EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
        expectSameFiledFields(target, filedTarget());
    }
    {
        // A count no stream could hold: stopped, the target as it was.
        ZcDbDwgFiler filer;
        writeHead(filer, 1, TqRsTarget::kTargetOffset);
        // The stream claims over a billion ids and holds none. The count has to be refused before
        // it is used to size or fill a list. The head was readable by then, so the unchanged
        // target also shows that fields are taken over only when the whole read succeeds.
        filer.writeUInt32(0x40000000u);
        filer.rewind();
        TqRsTarget target = filedTarget();
        EXPECT_EQ(target.dwgInFields(&filer), Zcad::eInvalidInput);
        expectSameFiledFields(target, filedTarget());
    }
}

TEST_F(Targets, ReadingAndCopyingCloseWhatTheTargetHoldsOpen) {
    const ZcDbObjectId id = addPolyline({{-4, -5}, {-4, 5}});
    TqRsTarget target(L"n", L"d", TqRsTarget::kTargetOffset, L"k");
    target.addObjectId(id);
    ASSERT_TRUE(target.open());
    // Held open for read: a write open is refused.
    EXPECT_NE(ZcDbObjectPointer<ZcDbPolyline>(id, ZcDb::kForWrite).openStatus(), Zcad::eOk);
    // A caller's open stays open through a calculation.
    const ZcGePoint3d base(0, 0, 0);
    // calculate() opens objects itself when needed, but here they were open already, so it must
    // not close them. The refused write open on the next line proves that they still are.
    ASSERT_TRUE(target.calculate(base, sectionPlane(base, {1, 0})));
    EXPECT_NE(ZcDbObjectPointer<ZcDbPolyline>(id, ZcDb::kForWrite).openStatus(), Zcad::eOk);

    ZcDbDwgFiler filer;
    ASSERT_EQ(target.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Reading replaces the id list, so the objects open under the old ids are closed first. The
    // write open below succeeds only if that happened.
    ASSERT_EQ(target.dwgInFields(&filer), Zcad::eOk);
    EXPECT_FALSE(target.isCalculated());
    EXPECT_EQ(ZcDbObjectPointer<ZcDbPolyline>(id, ZcDb::kForWrite).openStatus(), Zcad::eOk);

    // A copy never shares the open objects; assigning closes the target's.
    ASSERT_TRUE(target.open());
    TqRsTarget copy(target);
    EXPECT_EQ(copy.objectIdAt(0), id);
    // The copy took the ids while the target held its polyline open. Assignment closes what the
    // target held, and the write open succeeds while the copy is still alive, so the copy holds
    // nothing open either.
    target = copy;
    EXPECT_EQ(ZcDbObjectPointer<ZcDbPolyline>(id, ZcDb::kForWrite).openStatus(), Zcad::eOk);
}

}  // namespace

// The contour and the cross lines of a corridor surface over the walk of its
// design sections and the imaginary sections at the implicit stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crtesting.h"
#include "internal/tqcrsurfacesectionwalk.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorintervalsampledata.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;

// A road of half width W (its parameter "Width", 3.5 by default) across
// the base point: points 1 and 3 the edges (-W, -0.1) and (W, -0.1) coded
// "Edge", 2 the crown (0, 0) "Crown", 4 a ditch (W + 2, -1) "Ditch"; links
// 1 and 2 from edge to crown to edge "Lane", link 3 from the right edge to
// the ditch "Slope".
class SwRoadCalculator : public tqcrtest::PlainCalculator {
public:
    SwRoadCalculator() : PlainCalculator(L"Road") {}
    void GetInputParameters(ZcArray<TqCrParam>& params, bool /*flag*/) const override {
        params.setLogicalLength(0);
        TqCrParam width(TqCr::kParamDouble);
        width.setKey(L"Width");
        width.setValueDouble(3.5);
        params.append(width);
    }
    bool calculate(TqCrCalculatedState& state) override {
        double w = 3.5;
        TqRsParamValue* value = nullptr;
        if (state.inputParameters().Lookup(L"Width", value) && value) w = value->valueDouble();
        const ZcGePoint2d b = state.subassemblyBasePoint();
        TqRsCorridorPoint* left = state.addPoint(b.x - w, b.y - 0.1, 1, codes({L"Edge"}));
        TqRsCorridorPoint* crown = state.addPoint(b.x, b.y, 2, codes({L"Crown"}));
        TqRsCorridorPoint* right = state.addPoint(b.x + w, b.y - 0.1, 3, codes({L"Edge"}));
        TqRsCorridorPoint* ditch = state.addPoint(b.x + w + 2, b.y - 1, 4, codes({L"Ditch"}));
        state.addLink(left, crown, 1, codes({L"Lane"}));
        state.addLink(crown, right, 2, codes({L"Lane"}));
        state.addLink(right, ditch, 3, codes({L"Slope"}));
        return true;
    }
};

// A point of the road by its place across: offset a * W + b, elevation e.
struct SwAcross {
    double a, b, e;
};
constexpr SwAcross kSwLeftEdge{-1, 0, -0.1}, kSwCrown{0, 0, 0}, kSwRightEdge{1, 0, -0.1},
    kSwDitch{1, 2, -1};

// The drawing: a straight alignment along X from (0, 0) to (100, 0), a
// profile rising from 10 at 0 to 20 at 100, and its corridor cut into the
// intervals [0, 40] and [40, 100], both of one assembly of the road, their
// implicit stations only their ends and the additional stations a test
// adds. Sample lines at 40, 60 and 80 carry design sections of half widths
// 4, 6 and 8.
struct SurfaceWalk : LoadedCorridor {
    ZcDbObjectId alignmentId, sectionsId, profileId, subId, assemblyId, corridorId;
    std::vector<ZcDbObjectId> lines, sections;
    int early = 0, late = 0;

    void SetUp() override {
        LoadedCorridor::SetUp();
        zrx::clearAbortLog();
        tqcrRegisterSubassemblyBaseClass(new SwRoadCalculator());
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 100);
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        profileId = tqcrtest::addStraightProfile(db(), alignmentId, 0, 10, 100, 20);
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(L"Road");
        sub->setName(L"road");
        subId = tqtest::addToModelSpace(db(), sub);
        assemblyId = tqtest::addToModelSpace(db(), new TqDbAssembly());
        {
            ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
            auto* group = new TqRsAssemblyGroup();
            group->addSubassemblyId(subId);
            assembly->offsetAt(0)->addGroup(group);
        }
        ZcDbObjectPointer<TqDbSubassembly>(subId, ZcDb::kForWrite)->setIdAssembly(assemblyId);
        for (double station : {40.0, 60.0, 80.0})
            lines.push_back(tqcrtest::addSampleLine(db(), sectionsId, station));
        corridorId = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId, 0));
        {
            auto open = corridor();
            open->setProfileId(profileId);
            ASSERT_NE(open->appendInterval(), nullptr);
            ASSERT_TRUE(open->breakInterval(0, 40));
            ASSERT_EQ(open->intervalCount(), 2);
            for (int i = 0; i < 2; ++i) {
                TqRsCorridorInterval& interval = open->intervalAt(i);
                interval.setAssemblyId(assemblyId);
                TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
                for (auto set : {&TqRsCorridorIntervalSampleData::setCurveStep,
                                 &TqRsCorridorIntervalSampleData::setTangentStep,
                                 &TqRsCorridorIntervalSampleData::setSpiralStep,
                                 &TqRsCorridorIntervalSampleData::setVerticalCurveStep})
                    (rules.*set)(0);
                rules.setUsePlanGeomPoints(false);
                rules.setUseProfileGeomPoints(false);
            }
            early = static_cast<int>(open->intervalAt(0).number());
            late = static_cast<int>(open->intervalAt(1).number());
            open->updateRedSections();
        }
        double width = 4;
        for (const ZcDbObjectId& line : lines) {
            sections.push_back(
                ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForRead)->redSectionId());
            ZcDbObjectPointer<TqDbRedSection> section(sections.back(), ZcDb::kForWrite);
            ASSERT_EQ(section.openStatus(), Zcad::eOk);
            TqRsParamValue value;
            value.setKey(L"Width");
            value.setValueDouble(width);
            value.setRedifined(true);
            TqRsAppliedSubassembly* record = section->appliedAssembly().appliedSubassembly(subId);
            ASSERT_NE(record, nullptr);
            record->addParamChanged(&value, 1);
            section->calculate();
            width += 2;
        }
    }
    // The real host ends the process on an abort: copying a section open
    // for read, calculating it and walking must not come near one.
    void TearDown() override {
        for (const std::wstring& text : zrx::abortLog())
            ADD_FAILURE() << std::string(text.begin(), text.end());
        LoadedCorridor::TearDown();
    }
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
    // A new description of the corridor (open) with the intervals (number,
    // implicit-station switch) given.
    static TqRsCorridorSurfaceDescription& describe(TqDbCorridorData& data,
                                                    std::vector<std::pair<int, bool>> intervals) {
        TqRsCorridorSurfaceDescription& made =
            data.surfaceDescriptionAt(data.createSurfaceDescription());
        for (const auto& [number, implicit] : intervals) made.addInterval(number, implicit);
        return made;
    }
    void addStation(int index, double station) {
        corridor()->intervalAt(index).intervalSampleData().addAdditionalStaion(station, L"");
    }
    // The drawing point of a road point in the section at the station
    // whose half width is w: the alignment runs along X, positive offsets
    // lie to the right of travel (towards -Y), elevations rise from the
    // profile's.
    static ZcGePoint3d place(double station, double w, const SwAcross& p) {
        return ZcGePoint3d(station, -(p.a * w + p.b), 10 + station / 10 + p.e);
    }
    // Everything the walk opened is closed again: each opens for write.
    void expectAllClosed() {
        std::vector<ZcDbObjectId> ids = {alignmentId, sectionsId, profileId, subId, assemblyId};
        ids.insert(ids.end(), lines.begin(), lines.end());
        ids.insert(ids.end(), sections.begin(), sections.end());
        for (const ZcDbObjectId& id : ids)
            EXPECT_EQ(ZcDbObjectPointer<ZcDbObject>(id, ZcDb::kForWrite).openStatus(), Zcad::eOk);
    }
};

TqCrSelectedCode swCode(const wchar_t* text, int kind) {
    TqCrSelectedCode code;
    code.code = text;
    code.codeKind = kind;
    return code;
}

void swExpectPoints(const ZcGePoint3dArray& actual, const std::vector<ZcGePoint3d>& expected) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9);
    }
}

struct SwLines {
    ZcArray<ZcGePoint3dArray*> all;
    ~SwLines() {
        for (ZcGePoint3dArray* line : all) delete line;
    }
};

TEST_F(SurfaceWalk, WithoutIntervalsTheContourIsEmptyAndNoLineIsMade) {
    auto open = corridor();
    for (std::vector<std::pair<int, bool>> intervals :
         {std::vector<std::pair<int, bool>>{}, {{42, true}}}) {
        TqRsCorridorSurfaceDescription& d = describe(*open, intervals);
        ZcGePoint3dArray first, second;
        first.append(ZcGePoint3d(1, 2, 3));
        second.append(ZcGePoint3d(1, 2, 3));
        d.getCorridorContour(first, second, true);
        EXPECT_TRUE(first.isEmpty());
        EXPECT_TRUE(second.isEmpty());
        SwLines lines;
        lines.all.append(new ZcGePoint3dArray());
        d.createLinesByLinkCodes(lines.all);
        EXPECT_EQ(lines.all.length(), 1);
    }
    open.close();
    expectAllClosed();
}

// Without implicit stations the walk takes the three design sections.
TEST_F(SurfaceWalk, TheContourTakesTheOutermostPointsBySideAndCodes) {
    struct Case {
        const char* what;
        int boundary, direction;
        std::vector<TqCrSelectedCode> codes;
        SwAcross greatest, least;
    };
    const std::vector<Case> cases = {
        {"all points", 0, 0, {}, kSwDitch, kSwLeftEdge},
        // Codes and side count only with boundary 1.
        {"boundary 0", 0, 1, {swCode(L"Edge", 0)}, kSwDitch, kSwLeftEdge},
        {"edge points", 1, 0, {swCode(L"Edge", 0)}, kSwRightEdge, kSwLeftEdge},
        {"negative side", 1, 1, {swCode(L"Edge", 0)}, kSwLeftEdge, kSwLeftEdge},
        {"positive side, link ends",
         1,
         2,
         {swCode(L"edge", 0), swCode(L"SLOPE", 1)},
         kSwDitch,
         kSwRightEdge},
        {"negative side, all points", 1, 1, {}, kSwCrown, kSwLeftEdge},
        {"negative side, lane ends", 1, 1, {swCode(L"Lane", 1)}, kSwCrown, kSwLeftEdge},
        // A code of another kind is no code here.
        {"shape code", 1, 1, {swCode(L"Edge", 2)}, kSwCrown, kSwLeftEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto open = corridor();
        TqRsCorridorSurfaceDescription& d = describe(*open, {{early, false}, {late, false}});
        d.setBoundaryType(c.boundary);
        d.setDirectionType(c.direction);
        for (const TqCrSelectedCode& code : c.codes) d.appendCode(code);
        ZcGePoint3dArray first, second;
        d.getCorridorContour(first, second, false);
        std::vector<ZcGePoint3d> greatest, least;
        for (const auto& [station, w] : {std::pair{40.0, 4.0}, {60.0, 6.0}, {80.0, 8.0}}) {
            greatest.push_back(place(station, w, c.greatest));
            least.push_back(place(station, w, c.least));
        }
        swExpectPoints(first, greatest);
        swExpectPoints(second, least);
        if (c.boundary == 1 && c.direction == 1)
            for (const ZcGePoint3d& p : first) EXPECT_GE(p.y, 0.0);
    }
    expectAllClosed();
}

TEST_F(SurfaceWalk, LinkCodeLinesRunAcrossEachSection) {
    struct Case {
        const char* what;
        std::vector<TqCrSelectedCode> codes;
        int direction;
        std::vector<SwAcross> across;
    };
    const std::vector<Case> cases = {
        // The crown is the end of one link and the start of the next.
        {"lanes", {swCode(L"lane", 1)}, 0, {kSwLeftEdge, kSwCrown, kSwCrown, kSwRightEdge}},
        {"lanes and slope",
         {swCode(L"Lane", 1), swCode(L"Slope", 1)},
         0,
         {kSwLeftEdge, kSwCrown, kSwCrown, kSwRightEdge, kSwRightEdge, kSwDitch}},
        // The negative side keeps the links that start at or before the
        // axis.
        {"lanes and slope, negative side",
         {swCode(L"Lane", 1), swCode(L"Slope", 1)},
         1,
         {kSwLeftEdge, kSwCrown, kSwCrown, kSwRightEdge}},
        // Absent links, point codes only, no codes: an empty line each.
        {"absent", {swCode(L"Gone", 1)}, 0, {}},
        {"point code", {swCode(L"Edge", 0)}, 0, {}},
        {"none", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto open = corridor();
        TqRsCorridorSurfaceDescription& d = describe(*open, {{early, false}, {late, false}});
        d.setDirectionType(c.direction);
        for (const TqCrSelectedCode& code : c.codes) d.appendCode(code);
        SwLines lines;
        auto* kept = new ZcGePoint3dArray();
        lines.all.append(kept);
        d.createLinesByLinkCodes(lines.all);
        ASSERT_EQ(lines.all.length(), 4);
        EXPECT_EQ(lines.all[0], kept);
        int k = 1;
        for (const auto& [station, w] : {std::pair{40.0, 4.0}, {60.0, 6.0}, {80.0, 8.0}}) {
            std::vector<ZcGePoint3d> expected;
            for (const SwAcross& p : c.across) expected.push_back(place(station, w, p));
            swExpectPoints(*lines.all[k++], expected);
        }
    }
    expectAllClosed();
}

TEST_F(SurfaceWalk, ImplicitStationsBeforeTheFirstSectionAreCopiedFromIt) {
    addStation(0, 20);
    auto open = corridor();
    // The first interval's implicit stations 0, 20 and 40 (where the first
    // section stands).
    TqRsCorridorSurfaceDescription& d = describe(*open, {{early, true}, {late, false}});
    ZcGePoint3dArray first, second;
    d.getCorridorContour(first, second, false);
    const std::vector<std::pair<double, double>> walked = {
        {0, 4}, {20, 4}, {40, 4}, {60, 6}, {80, 8}};
    std::vector<ZcGePoint3d> greatest, least;
    for (const auto& [station, w] : walked) {
        greatest.push_back(place(station, w, kSwDitch));
        least.push_back(place(station, w, kSwLeftEdge));
    }
    swExpectPoints(first, greatest);
    swExpectPoints(second, least);
    // One line per walked section.
    d.appendCode(swCode(L"Lane", 1));
    SwLines lines;
    d.createLinesByLinkCodes(lines.all);
    ASSERT_EQ(lines.all.length(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& [station, w] = walked[i];
        swExpectPoints(*lines.all[i],
                       {place(station, w, kSwLeftEdge), place(station, w, kSwCrown),
                        place(station, w, kSwCrown), place(station, w, kSwRightEdge)});
    }
    open.close();
    expectAllClosed();
}

// The second interval's implicit stations 40, 65 and 100: the section at
// 40 stands where the first interval ends with an implicit station beyond
// it, and is passed over; 65 lies between the sections at 60 and 80, a
// quarter of the way; 100 lies beyond the last section.
TEST_F(SurfaceWalk, BoundaryInterpolationAndDrain) {
    addStation(1, 65);
    for (bool interpolate : {true, false}) {
        SCOPED_TRACE(interpolate);
        auto open = corridor();
        open->intervalAt(1).intervalSampleData().setInterpolate(interpolate);
        TqRsCorridorSurfaceDescription& d = describe(*open, {{early, false}, {late, true}});
        ZcGePoint3dArray first, second;
        d.getCorridorContour(first, second, false);
        // The section at 65 is a copy of the one at 60; interpolated, its
        // width weighs 60 three quarters and 80 one quarter. Beyond 80 the
        // last section is copied.
        const double at65 = interpolate ? 0.75 * 6 + 0.25 * 8 : 6;
        const std::vector<std::pair<double, double>> walked = {
            {60, 6}, {65, at65}, {80, 8}, {100, 8}};
        std::vector<ZcGePoint3d> greatest, least;
        for (const auto& [station, w] : walked) {
            greatest.push_back(place(station, w, kSwDitch));
            least.push_back(place(station, w, kSwLeftEdge));
        }
        swExpectPoints(first, greatest);
        swExpectPoints(second, least);
        d.appendCode(swCode(L"Lane", 1));
        SwLines lines;
        d.createLinesByLinkCodes(lines.all);
        EXPECT_EQ(lines.all.length(), 4);
    }
    expectAllClosed();
}

// The contour's bounds are implicit stations of their own: the first
// interval's start before the first section, the last one's end beyond the
// last; the end lying beyond the first interval, the section at its end is
// passed over. No interval adds implicit stations, so nothing is densified.
TEST_F(SurfaceWalk, TheBoundsAddSectionsAtTheEnds) {
    auto open = corridor();
    TqRsCorridorSurfaceDescription& d = describe(*open, {{early, false}, {late, false}});
    ZcGePoint3dArray first, second;
    d.getCorridorContour(first, second, true);
    std::vector<ZcGePoint3d> greatest;
    for (const auto& [station, w] : {std::pair{0.0, 4.0}, {60.0, 6.0}, {80.0, 8.0}, {100.0, 8.0}})
        greatest.push_back(place(station, w, kSwDitch));
    swExpectPoints(first, greatest);
    EXPECT_EQ(second.length(), 4);
    open.close();
    expectAllClosed();
}

// Imaginary sections that cannot be made give no point; the contour is
// densified at the implicit stations between the sections it has.
TEST_F(SurfaceWalk, FailedImaginarySectionsAreLeftToTheDensification) {
    addStation(1, 65);
    struct Case {
        const char* what;
        // No profile for imaginary sections, or the section at 60 not
        // calculated.
        bool withoutProfile;
        std::vector<std::pair<double, double>> walked;
    };
    for (const Case& c : {Case{"no profile", true, {{60, 6}, {80, 8}}},
                          Case{"not calculated", false, {{60, 6}, {80, 8}, {100, 8}}}}) {
        SCOPED_TRACE(c.what);
        for (const ZcDbObjectId& id : sections) {
            ZcDbObjectPointer<TqDbRedSection> section(id, ZcDb::kForWrite);
            section->setProfileId(c.withoutProfile ? ZcDbObjectId::kNull : profileId);
            section->setModeCalculated(c.withoutProfile || id != sections[1] ? 1 : 0);
        }
        auto open = corridor();
        TqRsCorridorSurfaceDescription& d = describe(*open, {{early, false}, {late, true}});
        ZcGePoint3dArray first, second;
        d.getCorridorContour(first, second, false);
        std::vector<ZcGePoint3d> greatest;
        for (const auto& [station, w] : c.walked) greatest.push_back(place(station, w, kSwDitch));
        // At 65 the point a quarter of the way from 60 to 80.
        const ZcGePoint3d a = place(60, 6, kSwDitch), b = place(80, 8, kSwDitch);
        greatest.insert(greatest.begin() + 1, a + (b - a) * 0.25);
        swExpectPoints(first, greatest);
        EXPECT_EQ(second.length(), first.length());
    }
    expectAllClosed();
}

// ---- The walk itself, with the options other descriptions walk with

TEST(TqCrSurfaceSectionWalk, TheWeightOfTheNextSectionIsNeverNegative) {
    struct Case {
        double station, previous, next, expected;
    } cases[] = {
        {65, 60, 80, 0.25},
        {80, 60, 80, 1},
        {50, 60, 80, 0},
        // No span: nothing to weigh.
        {50, 60, 60, 0},
        {50, 60, 40, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TqCrSurfaceSectionWalk::factor(c.station, c.previous, c.next), c.expected)
            << c.station << " " << c.previous << " " << c.next;
}

TEST_F(SurfaceWalk, TheWalkHandsOverEverySectionWithWhatItIs) {
    // What one section handed over was: its station, whether imaginary,
    // calculated and placed, and its half width.
    struct Seen {
        double station;
        bool imaginary, calculated, placed;
        double width;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> intervals;
        double additional;
        bool lockLine60;
        TqCrSurfaceSectionWalk::Options options;
        std::vector<Seen> expected;
    };
    TqCrSurfaceSectionWalk::Options byDefault, withoutLine, fromOwnStation;
    withoutLine.walkWithoutSampleLine = true;
    withoutLine.stationWithoutSampleLine = 0;
    fromOwnStation.previousAtFirstImplicitStation = false;
    const std::vector<Case> cases = {
        {"boundary and drain",
         {{early, false}, {late, true}},
         65,
         false,
         byDefault,
         {{60, false, true, true, 6},
          {65, true, true, true, 6.5},
          {80, false, true, true, 8},
          {100, true, true, true, 8}}},
        // The section at 60 is passed over; the first section after the
        // boundary is the template at 65.
        {"line passed over",
         {{early, false}, {late, true}},
         65,
         true,
         byDefault,
         {{65, true, true, true, 8}, {80, false, true, true, 8}, {100, true, true, true, 8}}},
        // Walked at 0 without a place; the section at 65 copied from it
        // cannot be calculated without its sample line.
        {"line at station 0",
         {{early, false}, {late, true}},
         65,
         true,
         withoutLine,
         {{0, false, true, false, 6},
          {65, true, false, true, 6},
          {80, false, true, true, 8},
          {100, true, true, true, 8}}},
        // The imaginary section at 0 makes the section at 40 the previous
        // one at 0; it is then passed over at the boundary, and the section
        // at 50, copied from the one at 60, weighs 60 by 50/60.
        {"previous at the first implicit station",
         {{early, true}, {late, true}},
         50,
         false,
         byDefault,
         {{0, true, true, true, 4},
          {50, true, true, true, 4 + 2 * 50.0 / 60},
          {60, false, true, true, 6},
          {80, false, true, true, 8},
          {100, true, true, true, 8}}},
        // ... or at its own station 40: by 10/20.
        {"previous at its own station",
         {{early, true}, {late, true}},
         50,
         false,
         fromOwnStation,
         {{0, true, true, true, 4},
          {50, true, true, true, 5},
          {60, false, true, true, 6},
          {80, false, true, true, 8},
          {100, true, true, true, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto open = corridor();
            open->intervalAt(1).intervalSampleData().clearAdditionalStations();
            open->intervalAt(1).intervalSampleData().addAdditionalStaion(c.additional, L"");
        }
        std::vector<Seen> seen;
        {
            auto open = corridor();
            ZcArray<std::int32_t> numbers, switches;
            for (const auto& [number, implicit] : c.intervals) {
                numbers.append(number);
                switches.append(implicit ? 1 : 0);
            }
            TqCrSurfaceSectionWalk::Lists lists =
                TqCrSurfaceSectionWalk::listsOf(*open, numbers, switches);
            ZcDbObjectPointer<TqDbSampleLine> locked;
            if (c.lockLine60) ASSERT_EQ(locked.open(lines[1], ZcDb::kForWrite), Zcad::eOk);
            TqCrSurfaceSectionWalk::walk(
                lists, c.options, [](double) { return true; },
                [&](const TqCrSurfaceSectionWalk::Visit& v) {
                    ZcArray<TqRsCorridorPoint*> points;
                    v.section->appliedAssembly().getPoints(points);
                    double outer = 0;
                    for (const TqRsCorridorPoint* p : points) outer = std::max(outer, p->offset());
                    seen.push_back(
                        {v.station, v.imaginary, v.calculated, v.matrix != nullptr, outer - 2});
                });
        }
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(seen[i].station, c.expected[i].station);
            EXPECT_EQ(seen[i].imaginary, c.expected[i].imaginary);
            EXPECT_EQ(seen[i].calculated, c.expected[i].calculated);
            EXPECT_EQ(seen[i].placed, c.expected[i].placed);
            EXPECT_NEAR(seen[i].width, c.expected[i].width, 1e-9);
        }
        expectAllClosed();
    }
}

}  // namespace

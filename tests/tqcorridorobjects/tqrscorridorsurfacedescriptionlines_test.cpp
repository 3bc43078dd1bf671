// The characteristic lines of a corridor surface on a straight corridor
// along X with a level profile at 10: which lines the design sections
// continue, which they start, and where the vertices lie.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorintervalsampledata.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqcrtest::LoadedCorridor;
using ClLine = ZcArray<ZcGePoint3d>;
using ClLines = ZcArray<ClLine*>;

constexpr double kClLevel = 10.0;

// Points numbered 1, 2, ... at the (offset, height) given from the base
// point, links numbered 1, 2, ... between consecutive points carrying the
// link code, and, when asked, an input parameter "side" (false).
class ClLinkCalculator : public tqcrtest::PlainCalculator {
public:
    ClLinkCalculator(const wchar_t* className, std::vector<ZcGeVector2d> places,
                     const wchar_t* linkCode, std::vector<const wchar_t*> pointCodes = {},
                     bool withSide = false)
        : PlainCalculator(className),
          m_places(std::move(places)),
          m_linkCode(linkCode),
          m_pointCodes(std::move(pointCodes)),
          m_withSide(withSide) {}
    bool calculate(TqCrCalculatedState& state) override {
        state.clearPointsShapesLinks();
        const ZcGePoint2d base = state.subassemblyBasePoint();
        TqRsCorridorPoint* previous = nullptr;
        for (std::size_t i = 0; i < m_places.size(); ++i) {
            ZcArray<CString> codes;
            if (i < m_pointCodes.size() && m_pointCodes[i]) codes.append(m_pointCodes[i]);
            TqRsCorridorPoint* point = state.addPoint(
                base.x + m_places[i].x, base.y + m_places[i].y, static_cast<int>(i) + 1, codes);
            if (previous)
                state.addLink(previous, point, static_cast<int>(i), tqcrtest::codes({m_linkCode}));
            previous = point;
        }
        return true;
    }
    void GetInputParameters(ZcArray<TqCrParam>& params, bool /*flag*/) const override {
        params.setLogicalLength(0);
        if (!m_withSide) return;
        TqCrParam side(TqCr::kParamBoolean);
        side.setKey(L"side");
        side.setValueBoolean(false);
        params.append(side);
    }

private:
    std::vector<ZcGeVector2d> m_places;
    const wchar_t* m_linkCode;
    std::vector<const wchar_t*> m_pointCodes;
    bool m_withSide;
};

// The protected steps, for the tests.
struct ClOpenDescription : TqRsCorridorSurfaceDescription {
    using TqRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines;
    using TqRsCorridorSurfaceDescription::isSampleLineUnique;
    using TqRsCorridorSurfaceDescription::LineMap;
    using TqRsCorridorSurfaceDescription::startNewSampleLine;
};

// Frees the lines a run hands out.
struct ClOwnedLines {
    ClLines lines;
    ~ClOwnedLines() {
        for (ClLine* line : lines) delete line;
    }
    int count() const { return lines.length(); }
    const ClLine& operator[](int i) const { return *lines[i]; }
};

// A straight alignment from (0, 0) to (100, 0), a level profile at 10 and a
// corridor of the alignment; sample lines, subassemblies and assemblies as
// each test makes them.
struct CharacteristicLines : LoadedCorridor {
    ZcDbObjectId alignmentId, sectionsId, profileId, corridorId;

    void SetUp() override {
        LoadedCorridor::SetUp();
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 100);
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0, kClLevel);
        profile->pviAppend(100, kClLevel);
        EXPECT_TRUE(profile->calculate());
        profileId = tqtest::addToModelSpace(db(), profile);
        corridorId = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId, 0));
        corridor()->setProfileId(profileId);
    }
    void TearDown() override {
        tqcrUnregisterSubassemblyBaseClasses();
        LoadedCorridor::TearDown();
    }
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
    void addLines(std::initializer_list<double> stations) {
        for (double station : stations) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(station);
            line->setGeometryWidth(0, 20, 20);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
            ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        }
    }
    ZcDbObjectId addSubassembly(const wchar_t* name, const wchar_t* className) {
        auto* sub = new TqDbSubassembly();
        sub->setName(name);
        sub->setSubassemblyBaseClassName(className);
        TqDbSubassembly::BasePointLink link;
        link.assemblyOffsetNumber = 0;
        sub->setBasePointLink(link);
        return tqtest::addToModelSpace(db(), sub);
    }
    // Each subassembly in a group of its own on the assembly's base point.
    ZcDbObjectId addAssembly(const std::vector<ZcDbObjectId>& subs) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        {
            ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForWrite);
            for (const ZcDbObjectId& sub : subs) {
                auto* group = new TqRsAssemblyGroup();
                group->addSubassemblyId(sub);
                assembly->offsetAt(0)->addGroup(group);
            }
        }
        for (const ZcDbObjectId& sub : subs)
            ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)->setIdAssembly(id);
        return id;
    }
    // The intervals with the assemblies given, broken at the stations given,
    // their design sections made; the interval numbers in order.
    std::vector<int> makeIntervals(const std::vector<ZcDbObjectId>& assemblies,
                                   const std::vector<double>& breaks) {
        auto open = corridor();
        open->appendInterval();
        for (std::size_t i = 0; i < breaks.size(); ++i)
            EXPECT_TRUE(open->breakInterval(static_cast<int>(i), breaks[i]));
        std::vector<int> numbers;
        for (int i = 0; i < open->intervalCount(); ++i) {
            open->intervalAt(i).setAssemblyId(assemblies[static_cast<std::size_t>(i)]);
            numbers.push_back(static_cast<int>(open->intervalAt(i).number()));
        }
        open->updateRedSections();
        return numbers;
    }
    // A description of the intervals (implicit stations as given) with the
    // selected codes (link codes, then point codes), run once.
    void run(const std::vector<int>& numbers, std::vector<const wchar_t*> linkCodes,
             std::vector<const wchar_t*> pointCodes, ClOwnedLines& out,
             bool useDifferentTypeLinks = true, bool implicitStations = false) {
        auto open = corridor();
        TqRsCorridorSurfaceDescription& d =
            open->surfaceDescriptionAt(open->createSurfaceDescription());
        for (int number : numbers) d.addInterval(number, implicitStations);
        for (const auto& [texts, kind] : {std::pair{linkCodes, 1}, std::pair{pointCodes, 0}})
            for (const wchar_t* text : texts) {
                TqCrSelectedCode code;
                code.code = text;
                code.codeKind = kind;
                d.appendCode(code);
            }
        d.setUseDifferentTypeLinks(useDifferentTypeLinks ? 1 : 0);
        // Sections open for read are copied and walked without complaint.
        const std::size_t aborts = zrx::abortLog().size();
        d.createCharacteristicLines(out.lines);
        EXPECT_EQ(zrx::abortLog().size(), aborts);
    }
    // The implicit stations of the interval at the index made its ends and
    // the additional stations given only; they are handed back.
    std::vector<double> stationsOnly(int index, const std::vector<double>& additional) {
        auto open = corridor();
        TqRsCorridorInterval& interval = open->intervalAt(index);
        TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
        for (auto set : {&TqRsCorridorIntervalSampleData::setCurveStep,
                         &TqRsCorridorIntervalSampleData::setTangentStep,
                         &TqRsCorridorIntervalSampleData::setSpiralStep,
                         &TqRsCorridorIntervalSampleData::setVerticalCurveStep})
            (rules.*set)(0);
        rules.setUsePlanGeomPoints(false);
        rules.setUseProfileGeomPoints(false);
        for (double station : additional) rules.addAdditionalStaion(station, L"");
        ZcArray<int> listed;
        listed.append(static_cast<int>(interval.number()));
        const ZcArray<double> stations = open->implicitStations(listed);
        return std::vector<double>(stations.begin(), stations.end());
    }
    ZcDbObjectId sectionAt(int index) {
        ZcArray<int> all;
        auto open = corridor();
        for (int i = 0; i < open->intervalCount(); ++i) all.append(i);
        return open->formatRedSectionIds(all)[index];
    }
};

// The model point of a section point: offsets run to the right of the
// direction of travel (+X), so to -Y; heights above the level profile.
ZcGePoint3d clAt(double station, double offset, double height) {
    return ZcGePoint3d(station, -offset, kClLevel + height);
}

void clExpectLine(const ClLine& line, const std::vector<ZcGePoint3d>& expected, int which) {
    ASSERT_EQ(line.length(), static_cast<int>(expected.size())) << "line " << which;
    for (int i = 0; i < line.length(); ++i)
        EXPECT_TRUE(line[i].isEqualTo(expected[static_cast<std::size_t>(i)], ZcGeTol(1e-9, 1e-9)))
            << "line " << which << " vertex " << i << ": (" << line[i].x << ", " << line[i].y
            << ", " << line[i].z << ")";
}

TEST_F(CharacteristicLines, OneDesignSectionLeavesTheResultAlone) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Lane", {{1, 0}, {3, 0}}, L"Top"));
    addLines({50});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ClOwnedLines out;
    out.lines.append(new ClLine());
    out.lines[0]->append(ZcGePoint3d(1, 2, 3));
    run(numbers, {L"Top"}, {}, out);
    ASSERT_EQ(out.count(), 1);
    clExpectLine(out[0], {ZcGePoint3d(1, 2, 3)}, 0);
    // No corridor data: nothing either.
    TqRsCorridorSurfaceDescription loose;
    loose.createCharacteristicLines(out.lines);
    EXPECT_EQ(out.count(), 1);
}

// Two links meeting at offset 3: the end of the first and the start of the
// second start two lines at the same place; the second section continues
// the first of them only, and the second keeps its one vertex.
TEST_F(CharacteristicLines, AdjacentLinksShareOneLineThroughTheirCommonPoint) {
    tqcrRegisterSubassemblyBaseClass(
        new ClLinkCalculator(L"Lane", {{1, 0}, {3, -0.5}, {5, -1}}, L"Top"));
    addLines({20, 60});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ClOwnedLines out;
    // Left over from an earlier run: emptied, not freed (the caller owns it).
    auto leftOver = std::make_unique<ClLine>();
    out.lines.append(leftOver.get());
    run(numbers, {L"top"}, {}, out);
    EXPECT_FALSE(out.lines.remove(leftOver.get()));
    ASSERT_EQ(out.count(), 4);
    clExpectLine(out[0], {clAt(20, 1, 0), clAt(60, 1, 0)}, 0);
    clExpectLine(out[1], {clAt(20, 3, -0.5), clAt(60, 3, -0.5)}, 1);
    clExpectLine(out[2], {clAt(20, 3, -0.5)}, 2);
    clExpectLine(out[3], {clAt(20, 5, -1), clAt(60, 5, -1)}, 3);
}

// The walk only reads the corridor data: with the data open for read it
// asks for no write access and draws the lines it draws with the data open
// for write.
TEST_F(CharacteristicLines, CorridorDataOpenForReadIsOnlyRead) {
    tqcrRegisterSubassemblyBaseClass(
        new ClLinkCalculator(L"Lane", {{1, 0}, {3, -0.5}, {5, -1}}, L"Top"));
    addLines({20, 60});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ClOwnedLines written;
    run(numbers, {L"Top"}, {}, written);
    ASSERT_EQ(written.count(), 4);
    zrx::clearAbortLog();
    ClOwnedLines read;
    {
        ZcDbObjectPointer<TqDbCorridorData> open(corridorId, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        const TqDbCorridorData& data = *open.object();
        data.surfaceDescriptionAt(0).createCharacteristicLines(read.lines);
    }
    EXPECT_TRUE(zrx::abortLog().empty()) << zrx::abortLog().front();
    ASSERT_EQ(read.count(), written.count());
    for (int i = 0; i < read.count(); ++i) {
        std::vector<ZcGePoint3d> expected;
        for (const ZcGePoint3d& point : written[i]) expected.push_back(point);
        clExpectLine(read[i], expected, i);
    }
}

// Interval [0, 40] with the assembly {lane, old}, [40, 100] with {lane,
// new}: lane's lines run through; old's lines stay single vertices; new's
// link, sharing no code with a link of the first section, starts its own.
TEST_F(CharacteristicLines, ElementsOfOneSectionOnlyStartOrEndTheirLines) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Lane", {{1, 0}, {3, 0}}, L"Top"));
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Old", {{-1, 0}, {-4, 0}}, L"Ditch"));
    tqcrRegisterSubassemblyBaseClass(
        new ClLinkCalculator(L"New", {{-2, 0}, {-5, 1}}, L"Walk", {L"Kerb", L"Back"}));
    addLines({20, 60});
    // Two subassemblies of one name and calculator: the same lane.
    const ZcDbObjectId first =
        addAssembly({addSubassembly(L"lane", L"Lane"), addSubassembly(L"old", L"Old")});
    const ZcDbObjectId second =
        addAssembly({addSubassembly(L"LANE", L"Lane"), addSubassembly(L"new", L"New")});
    const std::vector<int> numbers = makeIntervals({first, second}, {40});
    ClOwnedLines out;
    run(numbers, {L"Top", L"Ditch", L"Walk"}, {L"Back"}, out);
    // Links run from their lower offset: old's from -4 to -1 comes first.
    ASSERT_EQ(out.count(), 6);
    clExpectLine(out[0], {clAt(20, -4, 0)}, 0);
    clExpectLine(out[1], {clAt(20, -1, 0)}, 1);
    clExpectLine(out[2], {clAt(20, 1, 0), clAt(60, 1, 0)}, 2);
    clExpectLine(out[3], {clAt(20, 3, 0), clAt(60, 3, 0)}, 3);
    clExpectLine(out[4], {clAt(60, -5, 1)}, 4);
    clExpectLine(out[5], {clAt(60, -2, 0)}, 5);
}

// The lane changes its calculator between the intervals; with links of
// another type allowed the shared code carries its lines on, without them
// the second section starts new ones.
TEST_F(CharacteristicLines, LinksOfAnotherSubassemblyContinueOnlyWhenAllowed) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"LaneA", {{1, 0}, {3, 0}}, L"Top"));
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"LaneB", {{1, 0.5}, {4, 0.5}}, L"TOP"));
    addLines({20, 60});
    const ZcDbObjectId first = addAssembly({addSubassembly(L"lane", L"LaneA")});
    const ZcDbObjectId second = addAssembly({addSubassembly(L"lane", L"LaneB")});
    const std::vector<int> numbers = makeIntervals({first, second}, {40});
    {
        ClOwnedLines out;
        run(numbers, {L"Top"}, {}, out, true);
        ASSERT_EQ(out.count(), 2);
        clExpectLine(out[0], {clAt(20, 1, 0), clAt(60, 1, 0.5)}, 0);
        clExpectLine(out[1], {clAt(20, 3, 0), clAt(60, 4, 0.5)}, 1);
    }
    {
        ClOwnedLines out;
        run(numbers, {L"Top"}, {}, out, false);
        ASSERT_EQ(out.count(), 4);
        clExpectLine(out[0], {clAt(20, 1, 0)}, 0);
        clExpectLine(out[1], {clAt(20, 3, 0)}, 1);
        clExpectLine(out[2], {clAt(60, 1, 0.5)}, 2);
        clExpectLine(out[3], {clAt(60, 4, 0.5)}, 3);
    }
}

// The same subassembly turned to the other side in the second section is
// not the same link, and its other side keeps it from sharing the code.
TEST_F(CharacteristicLines, ALinkOfTheOtherSideIsNeitherTheSameNorACandidate) {
    tqcrRegisterSubassemblyBaseClass(
        new ClLinkCalculator(L"Lane", {{1, 0}, {3, 0}}, L"Top", {}, true));
    addLines({20, 60});
    const ZcDbObjectId lane = addSubassembly(L"lane", L"Lane");
    const std::vector<int> numbers = makeIntervals({addAssembly({lane})}, {});
    const auto turn = [&](bool side) {
        ZcDbObjectPointer<TqDbRedSection> section(sectionAt(1), ZcDb::kForWrite);
        ASSERT_EQ(section.openStatus(), Zcad::eOk);
        TqRsParamValue value;
        value.setKey(L"side");
        value.setValueBoolean(side);
        section->appliedAssembly().appliedSubassembly(lane)->addParamChanged(&value, 1);
    };
    {
        // Changed, to the same side as the calculator's: still the same.
        turn(false);
        ClOwnedLines out;
        run(numbers, {L"Top"}, {}, out);
        EXPECT_EQ(out.count(), 2);
    }
    turn(true);
    ClOwnedLines out;
    run(numbers, {L"Top"}, {}, out);
    ASSERT_EQ(out.count(), 4);
    clExpectLine(out[0], {clAt(20, 1, 0)}, 0);
    clExpectLine(out[2], {clAt(60, 1, 0)}, 2);

    ZcDbObjectPointer<TqDbRedSection> first(sectionAt(0), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbRedSection> second(sectionAt(1), ZcDb::kForRead);
    ZcArray<TqRsCorridorLink*> firstLinks, secondLinks;
    first->appliedAssembly().getLinks(firstLinks);
    second->appliedAssembly().getLinks(secondLinks);
    ASSERT_EQ(firstLinks.length(), 1);
    ASSERT_EQ(secondLinks.length(), 1);
    ClOpenDescription d;
    EXPECT_EQ(d.getLinkIndexForCharacteristicLines(firstLinks[0], firstLinks), 0);
    EXPECT_EQ(d.getLinkIndexForCharacteristicLines(secondLinks[0], firstLinks), -1);
    ZcArray<int> indexes;
    indexes.append(7);
    d.getLinkIndexForCharacteristicLines(tqcrtest::codes({L"top"}), firstLinks[0], firstLinks,
                                         indexes);
    EXPECT_EQ(indexes.length(), 1);
    d.getLinkIndexForCharacteristicLines(tqcrtest::codes({L"top"}), secondLinks[0], firstLinks,
                                         indexes);
    EXPECT_EQ(indexes.length(), 0);
}

// Points of the point codes (letter case aside) carry their lines on by
// number through three sections.
TEST_F(CharacteristicLines, PointsOfThePointCodesMakeLinesOfTheirOwn) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Lane", {{1, 0}, {3, 0}, {6, -2}},
                                                          L"Top", {L"Edge", L"Edge", L"Toe"}));
    addLines({20, 50, 80});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ClOwnedLines out;
    run(numbers, {}, {L"edge", L"Toe"}, out);
    ASSERT_EQ(out.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const double offsets[] = {1, 3, 6}, heights[] = {0, 0, -2};
        clExpectLine(out[i],
                     {clAt(20, offsets[i], heights[i]), clAt(50, offsets[i], heights[i]),
                      clAt(80, offsets[i], heights[i])},
                     i);
    }
}

// Implicit stations: 0 before the first section, 30 between the two and
// 100 after the last give imaginary sections there (levelled on the
// profile like the real ones), in station order.
TEST_F(CharacteristicLines, ImaginarySectionsAddVerticesAtImplicitStations) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Lane", {{1, 0}, {3, -0.5}}, L"Top"));
    addLines({20, 60});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ASSERT_EQ(stationsOnly(0, {30}), (std::vector<double>{0, 30, 100}));
    ClOwnedLines out;
    run(numbers, {L"Top"}, {}, out, true, true);
    ASSERT_EQ(out.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const double offset = i == 0 ? 1 : 3, height = i == 0 ? 0 : -0.5;
        std::vector<ZcGePoint3d> expected;
        for (double station : {0.0, 20.0, 30.0, 60.0, 100.0})
            expected.push_back(clAt(station, offset, height));
        clExpectLine(out[i], expected, i);
    }
    // Without the switch: the design sections only.
    ClOwnedLines plain;
    run(numbers, {L"Top"}, {}, plain);
    ASSERT_EQ(plain.count(), 2);
    clExpectLine(plain[0], {clAt(20, 1, 0), clAt(60, 1, 0)}, 0);
}

// A design section at an implicit station (here the interval's start) is
// the section there: no imaginary one beside it repeats its vertices.
TEST_F(CharacteristicLines, AnImplicitStationOfTheFirstSectionMakesNoSecondVertex) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"Lane", {{1, 0}, {3, -0.5}}, L"Top"));
    addLines({0, 60});
    const std::vector<int> numbers =
        makeIntervals({addAssembly({addSubassembly(L"lane", L"Lane")})}, {});
    ASSERT_EQ(stationsOnly(0, {30}), (std::vector<double>{0, 30, 100}));
    ClOwnedLines out;
    run(numbers, {L"Top"}, {}, out, true, true);
    ASSERT_EQ(out.count(), 2);
    clExpectLine(out[0], {clAt(0, 1, 0), clAt(30, 1, 0), clAt(60, 1, 0), clAt(100, 1, 0)}, 0);
}

// [0, 40] without implicit stations, [40, 100] with 40, 50 and 100: the
// section at 40 takes its own station away, then meets the end of the first
// interval and is passed over; the imaginary section at 50 copies the next
// section (of the second interval), not the one before the boundary.
TEST_F(CharacteristicLines, AtAnIntervalBoundaryImaginarySectionsCopyTheNextSection) {
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"LaneA", {{1, 0}, {3, 0}}, L"Top"));
    tqcrRegisterSubassemblyBaseClass(new ClLinkCalculator(L"LaneB", {{2, 0.5}, {4, 0.5}}, L"Top"));
    addLines({20, 40, 60});
    const ZcDbObjectId first = addAssembly({addSubassembly(L"lane", L"LaneA")});
    const ZcDbObjectId second = addAssembly({addSubassembly(L"lane", L"LaneB")});
    const std::vector<int> numbers = makeIntervals({first, second}, {40});
    ASSERT_EQ(stationsOnly(0, {}), (std::vector<double>{0, 40}));
    ASSERT_EQ(stationsOnly(1, {50}), (std::vector<double>{40, 50, 100}));
    {
        auto open = corridor();
        TqRsCorridorSurfaceDescription& d =
            open->surfaceDescriptionAt(open->createSurfaceDescription());
        d.addInterval(numbers[0], false);
        d.addInterval(numbers[1], true);
        TqCrSelectedCode code;
        code.code = L"Top";
        code.codeKind = 1;
        d.appendCode(code);
        ClOwnedLines out;
        d.createCharacteristicLines(out.lines);
        ASSERT_EQ(out.count(), 2);
        clExpectLine(out[0],
                     {clAt(20, 1, 0), clAt(50, 2, 0.5), clAt(60, 2, 0.5), clAt(100, 2, 0.5)}, 0);
        clExpectLine(out[1],
                     {clAt(20, 3, 0), clAt(50, 4, 0.5), clAt(60, 4, 0.5), clAt(100, 4, 0.5)}, 1);
    }
}

TEST(TqRsCorridorSurfaceDescription, StepsAlreadyMadeAndForks) {
    using LineMap = ClOpenDescription::LineMap;
    const ZcGePoint3d a(0, 0, 0), b(10, 0, 0), p(20, 0, 0), q(20, 5, 0);
    ClLine empty, fromA{a}, fromB{b}, ab{a, b}, abp{a, b, p}, ap{a, p}, bp{b, p}, single{p};
    ClLine* found = nullptr;

    // Unique: a line without vertices; nothing in the maps; a line of the
    // maps ending at the point from another vertex or with one vertex only.
    LineMap none;
    EXPECT_EQ(ClOpenDescription::isSampleLineUnique(none, none, none, &empty, p, found), 1);
    EXPECT_EQ(ClOpenDescription::isSampleLineUnique(none, none, none, &fromA, p, found), 1);
    const LineMap other{{0, &bp}, {1, &single}};
    EXPECT_EQ(ClOpenDescription::isSampleLineUnique(other, other, other, &fromA, p, found), 1);
    EXPECT_EQ(found, nullptr);
    // Made by a line of any of the three maps, within the tolerance.
    const LineMap made{{3, &ap}};
    for (int map = 0; map < 3; ++map) {
        found = nullptr;
        const ZcGePoint3d near(p.x + 1e-12, p.y, p.z);
        EXPECT_EQ(
            ClOpenDescription::isSampleLineUnique(map == 0 ? made : none, map == 1 ? made : none,
                                                  map == 2 ? made : none, &fromA, near, found),
            0)
            << map;
        EXPECT_EQ(found, &ap);
    }
    EXPECT_EQ(ClOpenDescription::isSampleLineUnique(made, none, none, &fromA, q, found), 1);
    EXPECT_EQ(ClOpenDescription::isSampleLineUnique(made, none, none, &fromB, p, found), 1);

    // Forks: a line of the end map of two vertices or more, or of the start
    // map of three or more, ending like the line (the line itself
    // included); the point map is not searched and the point not used.
    found = nullptr;
    EXPECT_EQ(ClOpenDescription::startNewSampleLine(none, LineMap{{0, &ab}}, none, &ab, q, found),
              1);
    EXPECT_EQ(found, &ab);
    EXPECT_EQ(ClOpenDescription::startNewSampleLine(LineMap{{0, &ab}}, none, none, &ab, q, found),
              0);
    EXPECT_EQ(ClOpenDescription::startNewSampleLine(LineMap{{0, &ab}}, none, LineMap{{0, &ab}}, &ab,
                                                    q, found),
              0);
    found = nullptr;
    EXPECT_EQ(ClOpenDescription::startNewSampleLine(LineMap{{2, &abp}}, none, none, &bp, a, found),
              1);
    EXPECT_EQ(found, &abp);
    // A line of one vertex never forks; nor one ending otherwise.
    EXPECT_EQ(
        ClOpenDescription::startNewSampleLine(none, LineMap{{0, &single}}, none, &single, p, found),
        0);
    EXPECT_EQ(ClOpenDescription::startNewSampleLine(LineMap{{0, &abp}}, LineMap{{0, &ap}}, none,
                                                    &ab, p, found),
              0);
}

}  // namespace

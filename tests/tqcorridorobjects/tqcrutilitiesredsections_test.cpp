// The design-section services of the corridor functions on sections of one
// drawing: parameters between neighbours, likeness and differences, and the
// section at a station without a sample line.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "tqcorridorobjects/tqcrutilities.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

// A calculator with four double parameters and an integer one.
class ParamCalculator : public StepCalculator {
public:
    ParamCalculator() : StepCalculator(L"W", {{3.5, -0.07}}) {}
    void GetInputParameters(ZcArray<TqCrParam>& params, bool /*flag*/) const override {
        params.setLogicalLength(0);
        for (const auto& [key, value] : std::vector<std::pair<const wchar_t*, double>>{
                 {L"Width", 3.5}, {L"Slope", -0.02}, {L"Depth", 0.5}, {L"Shift", 0}}) {
            TqCrParam param(TqCr::kParamDouble);
            param.setKey(key);
            param.setValueDouble(value);
            params.append(param);
        }
        TqCrParam lanes(TqCr::kParamInteger);
        lanes.setKey(L"Lanes");
        lanes.setValueInteger(2);
        params.append(lanes);
    }
};

TqRsParamValue svValue(const wchar_t* key, double value, bool redefined) {
    TqRsParamValue stored;
    stored.setKey(key);
    stored.setValueDouble(value);
    stored.setRedifined(redefined);
    return stored;
}

TqRsTarget* svSurfaceTarget(const wchar_t* key, const ZcDbObjectId& subassembly,
                            std::vector<TqTargetSurface> surfaces) {
    auto* target = new TqRsTarget(key, CString(), TqRsTarget::kTargetSurface, key);
    target->setSubassemblyId(subassembly);
    ZcArray<TqTargetSurface> list;
    for (const TqTargetSurface& surface : surfaces) list.append(surface);
    target->setSurfaceNamesArray(list);
    return target;
}

// The surface-section function of the tests: surfaces by name with their
// elevation at the start of the plan line (rising 0.1 per unit along it);
// the others are not found. Every call is noted.
struct SurfaceHookState {
    std::map<CString, double> surfaces;
    std::vector<CString> asked;
    std::vector<ZcGePolyline2d> planLines;
    // Curves handed out even for a surface not found.
    bool curvesWhenMissing = false;
};
SurfaceHookState g_svHook;

int svSurfaceSection(const CString& name, ZcGePolyline2d* planLine, ZcArray<void*>& polylines3d,
                     ZcArray<void*>& polylines2d) {
    g_svHook.asked.push_back(name);
    g_svHook.planLines.push_back(*planLine);
    const auto found = g_svHook.surfaces.find(name);
    if (found == g_svHook.surfaces.end() && !g_svHook.curvesWhenMissing) return 0;
    const double start = found == g_svHook.surfaces.end() ? 0 : found->second;
    const ZcGePoint2d from = planLine->fitPointAt(0), to = planLine->fitPointAt(1);
    const double length = from.distanceTo(to);
    auto* line3d = new ZcGePolyline3d();
    auto* line2d = new ZcGePolyline2d();
    for (double d : {0.0, 20.0, length}) {
        const ZcGePoint2d at = from + (to - from) * (d / length);
        line3d->appendFitPoint(ZcGePoint3d(at.x, at.y, start + 0.1 * d));
        line2d->appendFitPoint(ZcGePoint2d(d, start + 0.1 * d));
    }
    polylines3d.append(line3d);
    polylines2d.append(line2d);
    return found == g_svHook.surfaces.end() ? 0 : 1;
}

std::vector<ZcGePoint2d> svPoints(const ZcGePolyline2d& polyline) {
    return std::vector<ZcGePoint2d>(polyline.fitPoints().begin(), polyline.fitPoints().end());
}

// The drawing: an alignment along X from (0, 0) to (200, 0) with its
// sections container, a profile from 90 at 0 to 110 at 200, a subassembly
// "lane" of the calculator W on an assembly, and sample lines with design
// sections at 50, 100 and 150, the outer two calculated.
struct SectionServices : LoadedCorridor {
    ZcDbObjectId alignmentId, sectionsId, profileId, subId, assemblyId;
    ZcDbObjectId line50, line100, line150, section50, section100, section150;

    void SetUp() override {
        LoadedCorridor::SetUp();
        g_svHook = SurfaceHookState();
        tqcrRegisterSubassemblyBaseClass(new ParamCalculator());
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200);
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        profileId = tqcrtest::addStraightProfile(db(), alignmentId, 0, 90, 200, 110);
        subId = addLane(L"lane");
        assemblyId = addAssemblyOf({subId});
        line50 = addLineAt(50, 10, 20);
        line100 = addLineAt(100, 30, 30);
        line150 = addLineAt(150, 30, 40);
        section50 = addSectionOn(line50, assemblyId, true);
        section100 = addSectionOn(line100, assemblyId, false);
        section150 = addSectionOn(line150, assemblyId, true);
    }
    ZcDbObjectId addLane(const wchar_t* name) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(L"W");
        TqDbSubassembly::BasePointLink link;
        link.assemblyOffsetNumber = 0;
        sub->setBasePointLink(link);
        sub->setName(name);
        return tqtest::addToModelSpace(db(), sub);
    }
    // An assembly with the subassemblies on its one offset.
    ZcDbObjectId addAssemblyOf(const std::vector<ZcDbObjectId>& subs) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForWrite);
        ZcDbDwgFiler filer;
        assembly->TqDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(2);
        filer.writeHardPointerId(ZcDbHardPointerId());
        filer.writeHardPointerId(ZcDbHardPointerId());
        filer.writePoint2d(ZcGePoint2d(0, 0));
        filer.writeInt32(1);
        TqRsAssemblyOffset offset(0, ZcGePoint2d(0, 0), L"");
        auto* group = new TqRsAssemblyGroup();
        for (const ZcDbObjectId& sub : subs) group->addSubassemblyId(sub);
        offset.addGroup(group);
        offset.dwgOutFields(&filer);
        filer.rewind();
        EXPECT_EQ(assembly->dwgInFields(&filer), Zcad::eOk);
        for (const ZcDbObjectId& sub : subs)
            ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)->setIdAssembly(id);
        return id;
    }
    ZcDbObjectId addLineAt(double station, double left, double right) {
        return tqcrtest::addSampleLine(db(), sectionsId, station, left, right);
    }
    ZcDbObjectId addSectionOn(const ZcDbObjectId& line, const ZcDbObjectId& assembly,
                              bool calculated) {
        auto* section = new TqDbRedSection();
        section->setSampleLineId(line);
        section->setProfileId(profileId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->setRedSectionId(id);
        ZcDbObjectPointer<TqDbRedSection> opened(id, ZcDb::kForWrite);
        opened->setAssemblyId(assembly, true);
        if (calculated) opened->calculate();
        return id;
    }
    // The section's record of the subassembly given (the fixture's lane by
    // default).
    static TqRsAppliedSubassembly* laneOf(TqDbRedSection* section, ZcDbObjectId sub) {
        return section->appliedAssembly().appliedSubassembly(sub);
    }
    void change(const ZcDbObjectId& sectionId, const TqRsParamValue& value) {
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
        TqRsParamValue copy(value);
        TqRsAppliedSubassembly* record = laneOf(section.object(), subId);
        ASSERT_NE(record, nullptr);
        record->addParamChanged(&copy, 1);
    }
    // The changed values of the section's lane by key.
    std::map<CString, TqRsParamValue> changedOf(const ZcDbObjectId& sectionId) {
        std::map<CString, TqRsParamValue> values;
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
        const TqRsAppliedSubassembly* record = laneOf(section.object(), subId);
        if (!record) return values;
        for (POSITION at = record->getStartСhangedParamPosition(); at;) {
            CString key;
            TqRsParamValue* value = nullptr;
            record->getNextСhangedParamAssoc(at, key, value);
            values.emplace(key, *value);
        }
        return values;
    }
    // Everything the services open is closed again: each opens for write.
    void expectAllClosed() {
        for (const ZcDbObjectId& id : {assemblyId, subId, section50, section100, section150, line50,
                                       line150, alignmentId, profileId, sectionsId}) {
            ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
            EXPECT_EQ(object.openStatus(), Zcad::eOk);
        }
    }
};

// ---- Parameters between neighbours

TEST_F(SectionServices, DoubleParametersAreWeightedBetweenNeighbours) {
    {
        // The subassembly's own value stands in for a side that changed none.
        ZcDbObjectPointer<TqDbSubassembly> sub(subId, ZcDb::kForWrite);
        sub->setInputParamValue(svValue(L"Slope", -0.025, false));
    }
    change(section50, svValue(L"Width", 4, true));
    change(section50, svValue(L"Depth", 0.7, true));
    change(section50, svValue(L"Shift", 1, false));
    TqRsParamValue lanes;
    lanes.setKey(L"Lanes");
    lanes.setValueInteger(3);
    change(section50, lanes);
    change(section150, svValue(L"Width", 6, false));
    change(section150, svValue(L"Slope", -0.04, false));
    change(section150, svValue(L"Shift", 1, true));
    ZcDbObjectPointer<TqDbRedSection>(section100, ZcDb::kForWrite)->calculate();
    // Replaced by the weighted value.
    change(section100, svValue(L"Width", 9, true));

    {
        ZcDbObjectPointer<TqDbRedSection> target(section100, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbRedSection> first(section50, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbRedSection> second(section150, ZcDb::kForRead);
        TqCrUtilities::interpolateRedSectionParasms(target.object(), first.object(),
                                                    second.object(), 0.25);
        for (TqDbRedSection* section : {target.object(), first.object(), second.object()})
            EXPECT_FALSE(section->appliedAssembly().areSubassembliesOpened());
    }
    expectAllClosed();
    const std::map<CString, TqRsParamValue> written = changedOf(section100);
    // Equal on both sides (Shift) and not a double (Lanes): not written.
    std::set<CString> keys;
    for (const auto& [key, value] : written) keys.insert(key);
    EXPECT_EQ(keys, (std::set<CString>{L"Width", L"Slope", L"Depth"}));
    EXPECT_NEAR(written.at(L"Width").valueDouble(), 0.75 * 4 + 0.25 * 6, 1e-12);
    EXPECT_NEAR(written.at(L"Slope").valueDouble(), 0.75 * -0.025 + 0.25 * -0.04, 1e-12);
    EXPECT_NEAR(written.at(L"Depth").valueDouble(), 0.75 * 0.7 + 0.25 * 0.5, 1e-12);
    // A value changed on one side only keeps that side's record.
    EXPECT_TRUE(written.at(L"Depth").isRedifined());
    EXPECT_FALSE(written.at(L"Slope").isRedifined());
    // The neighbours are not touched.
    EXPECT_EQ(changedOf(section50).size(), 4u);
    EXPECT_EQ(changedOf(section150).size(), 3u);

    // A fraction that is not a number writes nothing.
    {
        ZcDbObjectPointer<TqDbRedSection> target(section100, ZcDb::kForWrite);
        laneOf(target.object(), subId)->removeParamChanged(L"Width");
        ZcDbObjectPointer<TqDbRedSection> first(section50, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbRedSection> second(section150, ZcDb::kForRead);
        TqCrUtilities::interpolateRedSectionParasms(target.object(), first.object(),
                                                    second.object(), std::nan(""));
    }
    EXPECT_EQ(changedOf(section100).count(L"Width"), 0u);
}

TEST_F(SectionServices, BySampleLinesOnlyStrictlyBetweenTheirStations) {
    change(section50, svValue(L"Width", 4, true));
    change(section150, svValue(L"Width", 6, true));
    ZcDbObjectPointer<TqDbRedSection>(section100, ZcDb::kForWrite)->calculate();
    struct Case {
        double station;
        bool nullLine;
        bool written;
    } cases[] = {
        {50, false, false}, {150, false, false}, {175, false, false},
        {40, false, false}, {100, true, false},  {100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        {
            ZcDbObjectPointer<TqDbRedSection> target(section100, ZcDb::kForWrite);
            laneOf(target.object(), subId)->removeParamChanged(L"Width");
            TqCrUtilities::interpolateRedSectionParasms(
                target.object(), line50, c.nullLine ? ZcDbObjectId::kNull : line150, c.station);
        }
        const std::map<CString, TqRsParamValue> written = changedOf(section100);
        ASSERT_EQ(written.count(L"Width"), c.written ? 1u : 0u);
        if (c.written) EXPECT_NEAR(written.at(L"Width").valueDouble(), 5.0, 1e-12);
        expectAllClosed();
    }
}

TEST_F(SectionServices, SubassembliesAreMatchedByNameAndCalculator) {
    // A second assembly whose subassembly has another name: nothing to
    // take from it.
    const ZcDbObjectId other = addLane(L"other");
    const ZcDbObjectId otherAssembly = addAssemblyOf({other});
    const ZcDbObjectId otherLine = addLineAt(170, 10, 10);
    const ZcDbObjectId otherSection = addSectionOn(otherLine, otherAssembly, true);
    change(section50, svValue(L"Width", 4, true));
    ZcDbObjectPointer<TqDbRedSection>(section100, ZcDb::kForWrite)->calculate();
    {
        ZcDbObjectPointer<TqDbRedSection> target(section100, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbRedSection> first(section50, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbRedSection> second(otherSection, ZcDb::kForRead);
        TqCrUtilities::interpolateRedSectionParasms(target.object(), first.object(),
                                                    second.object(), 0.5);
    }
    EXPECT_TRUE(changedOf(section100).empty());
    ZcDbObjectPointer<TqDbSubassembly> stillClosed(other, ZcDb::kForWrite);
    EXPECT_EQ(stillClosed.openStatus(), Zcad::eOk);
}

// ---- Likeness and differences

TEST_F(SectionServices, LikenessWalksTheFirstSection) {
    auto similar = [&](const ZcDbObjectId& a, const ZcDbObjectId& b) {
        ZcDbObjectPointer<TqDbRedSection> first(a, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbRedSection> second(b, ZcDb::kForRead);
        return TqCrUtilities::areRedSectionsSimilar(first.object(), second.object());
    };
    struct Differences {
        std::map<CString, CString> parameters, targets;
    };
    auto compare = [&](const ZcDbObjectId& a, const ZcDbObjectId& b) {
        ZcDbObjectPointer<TqDbRedSection> first(a, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbRedSection> second(b, ZcDb::kForRead);
        CMapStringToString parameters, targets;
        parameters.SetAt(L"stale", L"x");
        targets.SetAt(L"stale", L"x");
        TqCrUtilities::compareRedSections(first.object(), second.object(), parameters, targets);
        Differences out;
        for (auto [map, into] :
             {std::pair{&parameters, &out.parameters}, std::pair{&targets, &out.targets}})
            for (POSITION at = map->GetStartPosition(); at;) {
                CString key, value;
                map->GetNextAssoc(at, key, value);
                (*into)[key] = value;
            }
        return out;
    };
    using Entries = std::map<CString, CString>;

    EXPECT_EQ(similar(section50, section150), 1);
    // Never calculated: alike either way.
    EXPECT_EQ(similar(section50, section100), 1);
    EXPECT_EQ(similar(section100, section50), 1);

    // Values changed without the redefined flag do not count.
    change(section50, svValue(L"Shift", 3, false));
    EXPECT_EQ(similar(section50, section150), 1);
    // A redefined value only one of them holds makes them differ.
    change(section150, svValue(L"Width", 6, true));
    EXPECT_EQ(similar(section50, section150), 0);
    EXPECT_EQ(similar(section150, section50), 0);
    Differences found = compare(section50, section150);
    EXPECT_EQ(found.parameters, (Entries{{L"lane", L""}}));
    EXPECT_TRUE(found.targets.empty());
    change(section50, svValue(L"Width", 6, true));
    EXPECT_EQ(similar(section50, section150), 1);
    change(section50, svValue(L"Width", 6.5, true));
    EXPECT_EQ(similar(section50, section150), 0);
    change(section50, svValue(L"Width", 6, true));

    // A target only the second holds is not looked at; one only the first
    // holds is a difference, but no entry.
    {
        ZcDbObjectPointer<TqDbRedSection> second(section150, ZcDb::kForWrite);
        second->addTarget(svSurfaceTarget(L"S", subId, {TqTargetSurface(L"EG", 1)}), false);
    }
    EXPECT_EQ(similar(section50, section150), 1);
    EXPECT_EQ(similar(section150, section50), 0);
    found = compare(section150, section50);
    EXPECT_TRUE(found.parameters.empty());
    EXPECT_TRUE(found.targets.empty());
    // Same key, other surfaces: differ, named by subassembly and key.
    {
        ZcDbObjectPointer<TqDbRedSection> first(section50, ZcDb::kForWrite);
        first->addTarget(svSurfaceTarget(L"S", subId, {TqTargetSurface(L"Other", 1)}), false);
    }
    EXPECT_EQ(similar(section50, section150), 0);
    found = compare(section50, section150);
    EXPECT_TRUE(found.parameters.empty());
    EXPECT_EQ(found.targets, (Entries{{L"lane", L"S"}}));

    // Another assembly: not alike, and nothing is listed.
    const ZcDbObjectId otherAssembly = addAssemblyOf({addLane(L"lane")});
    const ZcDbObjectId otherSection = addSectionOn(addLineAt(170, 5, 5), otherAssembly, true);
    EXPECT_EQ(similar(section50, otherSection), 0);
    found = compare(section50, otherSection);
    EXPECT_TRUE(found.parameters.empty());
    EXPECT_TRUE(found.targets.empty());
}

// ---- The section at a station without a sample line

TEST_F(SectionServices, AnImaginarySectionTakesWidthsBetweenTheSampleLines) {
    tqcrSetCorridorGetSurfaceSectionFunc(&svSurfaceSection);
    {
        ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
        section->calculate();
        section->addTarget(svSurfaceTarget(L"S", subId, {TqTargetSurface(L"EG", 1)}), false);
    }
    struct Case {
        double station;
        bool withSecond;
        ZcGePoint2d leftEnd, rightEnd;
    } cases[] = {
        // Half way: left 20, right 30.
        {100, true, {100, 20}, {100, -30}},
        // Beyond the second line the widths go on: left 35, right 45.
        {175, true, {175, 35}, {175, -45}},
        // Without a second line the first's widths: left 10, right 20.
        {120, false, {120, 10}, {120, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        g_svHook.planLines.clear();
        {
            ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
            EXPECT_EQ(TqCrUtilities::calculateImaginaryRedSection(
                          section.object(), profileId, line50,
                          c.withSecond ? line150 : ZcDbObjectId::kNull, c.station),
                      1);
            EXPECT_EQ(section->appliedAssembly().station(), c.station);
            // The design elevation of the profile at the station.
            EXPECT_NEAR(section->originPoint().z, 90 + c.station / 10, 1e-9);
            EXPECT_FALSE(laneOf(section.object(), subId)->points().isEmpty());
        }
        ASSERT_EQ(g_svHook.planLines.size(), 1u);
        const ZcGePolyline2d& plan = g_svHook.planLines[0];
        ASSERT_EQ(plan.numFitPoints(), 2);
        EXPECT_TRUE(plan.fitPointAt(0).isEqualTo(c.leftEnd));
        EXPECT_TRUE(plan.fitPointAt(1).isEqualTo(c.rightEnd));
        expectAllClosed();
    }
    // A second line before the first: the first's widths.
    g_svHook.planLines.clear();
    {
        ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
        EXPECT_EQ(TqCrUtilities::calculateImaginaryRedSection(section.object(), profileId, line150,
                                                              line50, 100),
                  1);
    }
    ASSERT_EQ(g_svHook.planLines.size(), 1u);
    EXPECT_TRUE(g_svHook.planLines[0].fitPointAt(0).isEqualTo(ZcGePoint2d(100, 30)));
    EXPECT_TRUE(g_svHook.planLines[0].fitPointAt(1).isEqualTo(ZcGePoint2d(100, -40)));

    // The first line, the alignment or the profile not opening: 0, and the
    // section is not calculated.
    g_svHook.asked.clear();
    for (const auto& [line, profile] :
         {std::pair{ZcDbObjectId::kNull, profileId}, std::pair{line50, ZcDbObjectId::kNull},
          std::pair{line50, subId}}) {
        ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
        EXPECT_EQ(TqCrUtilities::calculateImaginaryRedSection(section.object(), profile, line,
                                                              line150, 60),
                  0);
        EXPECT_NE(section->appliedAssembly().station(), 60.0);
    }
    {
        ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
        const double before = section->appliedAssembly().station();
        EXPECT_EQ(TqCrUtilities::calculateImaginaryRedSection(section.object(), profileId, line50,
                                                              line150, std::nan("")),
                  0);
        EXPECT_EQ(section->appliedAssembly().station(), before);
        EXPECT_FALSE(laneOf(section.object(), subId)->points().isEmpty());
    }
    EXPECT_TRUE(g_svHook.asked.empty());
    expectAllClosed();
}

TEST_F(SectionServices, EachSurfaceTargetTakesTheEarliestSurfaceOfItsList) {
    tqcrSetCorridorGetSurfaceSectionFunc(&svSurfaceSection);
    // A cross-section source whose relief surface is "A", one without one.
    auto addSource = [&](const wchar_t* name, const wchar_t* relief) {
        auto* source = new TqDbCrossSectionSource();
        source->setName(name);
        source->setReliefSurfaceName(relief);
        source->setSectionsId(sectionsId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), source);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sourceAppend(id);
    };
    addSource(L"Источник", L"A");
    addSource(L"Пустой", L"");
    TqRsTarget *ab = nullptr, *ba = nullptr, *bySource = nullptr, *none = nullptr;
    ZcDbObjectPointer<TqDbRedSection> section(section100, ZcDb::kForWrite);
    ab = svSurfaceTarget(L"AB", subId, {TqTargetSurface(L"A", 1), TqTargetSurface(L"B", 1)});
    ba = svSurfaceTarget(L"BA", subId, {TqTargetSurface(L"B", 1), TqTargetSurface(L"A", 1)});
    bySource = svSurfaceTarget(L"SRC", subId, {TqTargetSurface(L"Источник", 0)});
    none = svSurfaceTarget(
        L"N", subId,
        {TqTargetSurface(L"Пустой", 0), TqTargetSurface(L"Нет", 0), TqTargetSurface(L"a", 1)});
    for (TqRsTarget* target : {ab, ba, bySource, none}) section->addTarget(target, false);

    // The section of a surface: offsets from the alignment (20 to the
    // left at the plan line's start), elevations from the design elevation
    // 100 at station 100; the surface rises 0.1 per unit from the left end.
    auto sectionOf = [](double start) {
        return std::vector<ZcGePoint2d>{
            {-20, start - 100}, {0, start + 2 - 100}, {30, start + 5 - 100}};
    };
    auto expectSurface = [](const TqRsTarget* target, const std::vector<ZcGePoint2d>& points) {
        ZcGePolyline2d polyline;
        ASSERT_TRUE(target->isCalculated());
        ASSERT_TRUE(target->getSurfacePoly(polyline));
        const std::vector<ZcGePoint2d> got = svPoints(polyline);
        ASSERT_EQ(got.size(), points.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].isEqualTo(points[i])) << i;
    };
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
    auto run = [&] {
        g_svHook.asked.clear();
        TqCrUtilities::calculateRedSectionTargets(section.object(), alignment.object(),
                                                  profile.object(), 100, -20, 30);
    };

    // Without the function every target keeps its state.
    tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
    run();
    for (const TqRsTarget* target : {ab, ba, bySource, none}) EXPECT_FALSE(target->isCalculated());
    tqcrSetCorridorGetSurfaceSectionFunc(&svSurfaceSection);

    // Only B is found: both lists take it.
    g_svHook.surfaces = {{L"B", 80}};
    run();
    // A source is asked for by its relief surface; one without a relief
    // surface and a missing one are not asked for, and "a" is the section's
    // name "A" once more.
    EXPECT_EQ(g_svHook.asked, (std::vector<CString>{L"A", L"B", L"A"}));
    expectSurface(ab, sectionOf(80));
    expectSurface(ba, sectionOf(80));
    EXPECT_FALSE(bySource->isCalculated());
    EXPECT_FALSE(none->isCalculated());

    // Both found: each list's first, whatever order the names come in.
    g_svHook.surfaces = {{L"A", 95}, {L"B", 80}};
    run();
    expectSurface(ab, sectionOf(95));
    expectSurface(ba, sectionOf(80));
    expectSurface(bySource, sectionOf(95));
    // Names match as they are made unique: "a" is the surface "A" asked for.
    expectSurface(none, sectionOf(95));

    // Nothing found, curves handed out anyway: the targets keep what they
    // had and the curves are given back.
    g_svHook.surfaces.clear();
    g_svHook.curvesWhenMissing = true;
    run();
    expectSurface(ab, sectionOf(95));
    expectSurface(none, sectionOf(95));

    // Without a design elevation at the station nothing is asked.
    run();
    const std::size_t asked = g_svHook.asked.size();
    g_svHook.asked.clear();
    TqCrUtilities::calculateRedSectionTargets(section.object(), alignment.object(),
                                              profile.object(), 500, -20, 30);
    EXPECT_GT(asked, 0u);
    EXPECT_TRUE(g_svHook.asked.empty());
    expectSurface(ab, sectionOf(95));
}

}  // namespace

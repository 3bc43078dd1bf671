// Material sections on a sample line: their areas from corridor surfaces,
// cross sections and design-section shapes, the areas weighed by the
// material's coefficients, filing, drawing in section views and erasing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "vlsectiontesting.h"
#include "vltesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using tqheadless::RecordingWorldDraw;
using tqvltest::isClosedRing;
using tqvltest::line;
using tqvltest::Probe;
using tqvltest::samePoints;
using tqvltest::shoelace;
using Kind = tqheadless::RecordedPrimitive::Kind;

// ---- A surface-section provider for the tests: each surface is a list of
// lines, each line (distance along the plan line, elevation) pairs. Every
// curve it hands out counts its own destruction.

int g_made = 0;
int g_freed = 0;
std::map<std::wstring, std::vector<ZcGePoint2dArray>> g_surfaces;
ZcGePoint2dArray g_lastPlanLine;

struct Counted3d : ZcGePolyline3d {
    ~Counted3d() override { ++g_freed; }
};
struct Counted2d : ZcGePolyline2d {
    ~Counted2d() override { ++g_freed; }
};

int fakeSurfaceSection(const CString& name, ZcGePolyline2d* planLine, ZcArray<void*>& lines3d,
                       ZcArray<void*>& lines2d) {
    g_lastPlanLine.removeAll();
    if (planLine)
        for (int i = 0; i < planLine->numFitPoints(); ++i)
            g_lastPlanLine.append(planLine->fitPointAt(i));
    const auto found = g_surfaces.find(std::wstring(name.GetString()));
    if (found == g_surfaces.end()) return 0;
    for (const ZcGePoint2dArray& points : found->second) {
        auto* line3d = new Counted3d();
        auto* line2d = new Counted2d();
        g_made += 2;
        for (const ZcGePoint2d& p : points) {
            // The plan position is of no account to the section: only the
            // distance (2D) and the elevation (3D z).
            line3d->appendFitPoint(ZcGePoint3d(1000 + p.x, 7, p.y));
            line2d->appendFitPoint(ZcGePoint2d(p.x, 0));
        }
        lines3d.append(line3d);
        lines2d.append(line2d);
    }
    return 1;
}

void setViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

TqRsVolumeMaterialCriteria::Data item(const wchar_t* value, int type, bool upper) {
    TqRsVolumeMaterialCriteria::Data data;
    data.value = value;
    data.type = type;
    data.upper = upper ? 1 : 0;
    return data;
}

// A material of the type with one criterion of the items.
std::unique_ptr<TqRsVolumeMaterial> material(
    TqVl::CriteriaType type, std::initializer_list<TqRsVolumeMaterialCriteria::Data> items) {
    auto made = std::make_unique<TqRsVolumeMaterial>();
    made->setName(L"Глина");
    made->setType(type);
    TqRsVolumeMaterialCriteria* criterion = made->addCriteria(L"Критерий");
    for (const auto& data : items) EXPECT_GE(criterion->addData(data), 0);
    return made;
}

double sumOf(const TqDbVolumeMaterialSection::PointLists& polygons) {
    double sum = 0.0;
    for (const ZcGePoint2dArray& polygon : polygons) sum += shoelace(polygon);
    return sum;
}

// A sample line across a straight alignment along x, at station 50, 10 to
// either side.
struct MaterialSections : tqvltest::LoadedVolumes {
    ZcDbObjectId alignmentId, sectionsId, lineId;

    void SetUp() override {
        LoadedVolumes::SetUp();
        g_made = g_freed = 0;
        g_surfaces.clear();
        g_lastPlanLine.removeAll();
        tqcrSetCorridorGetSurfaceSectionFunc(&fakeSurfaceSection);
        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {100, 0}})));
        alignmentId = tqtest::addToModelSpace(db(), axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        sectionsId = tqtest::addToModelSpace(db(), container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* sample = new TqDbSampleLine();
        sample->setSectionsId(sectionsId);
        sample->setStation(50);
        sample->setGeometryWidth(std::numbers::pi / 2, 10, 10);
        lineId = tqtest::addToModelSpace(db(), sample);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(lineId);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->updateLine();
    }
    void TearDown() override {
        tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
        LoadedVolumes::TearDown();
    }
    void addCrossSection(const wchar_t* name, std::initializer_list<ZcGePoint2d> points) {
        auto* made = new TqDbCrossSection();
        made->setName(name);
        made->setSampleLineId(lineId);
        for (const ZcGePoint2d& p : points) made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->sectionAppend(id);
    }
    // The two crossing sections: "EG" rises from 100 to 104, "FG" stays at
    // 102; they cross at offset 0.
    void addCrossingSections() {
        addCrossSection(L"EG", {{-10, 100}, {10, 104}});
        addCrossSection(L"FG", {{-10, 102}, {10, 102}});
    }
    ZcDbObjectId addView(double horizontal, double vertical, const ZcGePoint3d& at) {
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setScale(horizontal, vertical);
        view->setPosition(at);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(id);
        return id;
    }
    // The drawing saved to the file and opened again (the modules prepare
    // it as they load), the current and working one.
    // A section on the line, calculated from the material, not in the drawing.
    std::unique_ptr<Probe> calculated(const TqRsVolumeMaterial& from) {
        auto section = std::make_unique<Probe>();
        section->setSampleLineId(lineId);
        section->calculate(&from);
        return section;
    }
};

// ---- Areas from corridor surfaces

TEST_F(MaterialSections, SurfacesGiveTheAreaBetweenThemAndTheCurvesAreFreed) {
    g_surfaces[L"Ground"] = {line({{0, 100}, {20, 100}})};
    g_surfaces[L"Top"] = {line({{0, 102}, {10, 103}, {20, 102}})};
    const auto clay = material(TqVl::kCriteriaCut, {item(L"Ground", TqVl::kDataSurface, false),
                                                    item(L"Top", TqVl::kDataSurface, true)});
    const auto section = calculated(*clay);
    ASSERT_EQ(section->firstArea().length(), 1);
    EXPECT_TRUE(section->secondArea().isEmpty());
    // 20 × 2 and the ridge's triangle 20 × 1 / 2.
    EXPECT_NEAR(shoelace(section->firstArea()[0]), 50.0, 1e-9);
    // Offsets run from −10 to 10: the distance less the left width.
    double low = 1e300, high = -1e300;
    for (const ZcGePoint2d& p : section->firstArea()[0]) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
    }
    EXPECT_NEAR(low, -10.0, 1e-9);
    EXPECT_NEAR(high, 10.0, 1e-9);
    // The plan line runs from the line's left end to its right end, 20 long,
    // across the alignment at station 50.
    ASSERT_EQ(g_lastPlanLine.length(), 2);
    EXPECT_TRUE(g_lastPlanLine[0].isEqualTo(ZcGePoint2d(50, 10)));
    EXPECT_TRUE(g_lastPlanLine[1].isEqualTo(ZcGePoint2d(50, -10)));
    // Every curve the provider handed out was deleted by the section.
    EXPECT_EQ(g_made, 4);
    EXPECT_EQ(g_freed, g_made);
    // The material's name, no set name, its type and coefficients.
    EXPECT_EQ(section->materialName(), CString(L"Глина"));
    EXPECT_TRUE(section->materialSetName().IsEmpty());
    EXPECT_EQ(section->typeCriteria(), TqVl::kCriteriaCut);
}

TEST_F(MaterialSections, AMissingSurfaceOrSideAddsNothing) {
    g_surfaces[L"Ground"] = {line({{0, 100}, {20, 100}})};
    for (const auto& items : {std::vector{item(L"Ground", TqVl::kDataSurface, false),
                                          item(L"Nowhere", TqVl::kDataSurface, true)},
                              std::vector{item(L"Ground", TqVl::kDataSurface, false)},
                              std::vector{item(L"Ground", TqVl::kDataShapeCode, false),
                                          item(L"Ground", TqVl::kDataShapeCode, true)}}) {
        TqRsVolumeMaterial clay;
        clay.setType(TqVl::kCriteriaCut);
        TqRsVolumeMaterialCriteria* criterion = clay.addCriteria(L"c");
        for (const auto& data : items) criterion->addData(data);
        const auto section = calculated(clay);
        EXPECT_TRUE(section->firstArea().isEmpty());
        EXPECT_TRUE(section->secondArea().isEmpty());
    }
    EXPECT_EQ(g_freed, g_made);
}

TEST_F(MaterialSections, CutAndSlopePairsEachLowerLineWithEachUpperLine) {
    // The ground in two lines meeting at the middle, under one top line.
    g_surfaces[L"Ground"] = {line({{0, 100}, {10, 100}}), line({{10, 100}, {20, 100}})};
    g_surfaces[L"Top"] = {line({{0, 102}, {20, 102}})};
    const std::initializer_list<TqRsVolumeMaterialCriteria::Data> items = {
        item(L"Ground", TqVl::kDataSurface, false), item(L"Top", TqVl::kDataSurface, true)};
    // Merged into one envelope first: one polygon.
    const auto merged = calculated(*material(TqVl::kCriteriaCut, items));
    ASSERT_EQ(merged->firstArea().length(), 1);
    EXPECT_NEAR(sumOf(merged->firstArea()), 40.0, 1e-9);
    // Paired as they come: each ground line with the top, two polygons.
    const auto paired = calculated(*material(TqVl::kCriteriaCutAndSlope, items));
    ASSERT_EQ(paired->firstArea().length(), 2);
    // Each half of the ground, 10 long, under the top 2 higher.
    EXPECT_NEAR(shoelace(paired->firstArea()[0]), 20.0, 1e-9);
    EXPECT_NEAR(shoelace(paired->firstArea()[1]), 20.0, 1e-9);
    EXPECT_EQ(g_freed, g_made);
}

// ---- Areas from cross sections, by type, and their weights

TEST_F(MaterialSections, CrossSectionsByTypeAndTheCoefficientsOfEachArea) {
    addCrossingSections();
    struct Case {
        TqVl::CriteriaType type;
        int secondPolygons;
        double first, second;  // weighed
    };
    // EG below FG left of 0 (10 in the first area), above right of it (10
    // in the second, kept by type 3 only); coefficients cut 2, slope 3,
    // additional slope 5.
    const Case cases[] = {
        {TqVl::kCriteriaCut, 0, 20, 0},
        {TqVl::kCriteriaSlope, 0, 10, 0},
        {TqVl::kCriteriaAdditionalSlope, 0, 50, 0},
        {TqVl::kCriteriaCutAndSlope, 1, 20, 30},
    };
    for (const Case& c : cases) {
        auto clay = material(c.type, {item(L"EG", TqVl::kDataSection, false),
                                      item(L"FG", TqVl::kDataSection, true)});
        clay->setCoeffCut(2);
        clay->setCoeffSlope(3);
        clay->setCoeffAdditionalSlope(5);
        const auto section = calculated(*clay);
        ASSERT_EQ(section->firstArea().length(), 1) << c.type;
        ASSERT_EQ(section->secondArea().length(), c.secondPolygons) << c.type;
        EXPECT_NEAR(shoelace(section->firstArea()[0]), 10.0, 1e-9) << c.type;
        EXPECT_EQ(section->typeCriteria(), c.type);
        EXPECT_EQ(section->coeffCut(), 2.0);
        double first = 0, second = 0;
        section->getArea(first, second, true);
        EXPECT_NEAR(first, c.first, 1e-9) << c.type;
        EXPECT_NEAR(second, c.second, 1e-9) << c.type;
        section->getArea(first, second, false);
        EXPECT_NEAR(first, 10.0, 1e-9) << c.type;
        EXPECT_NEAR(second, 10.0 * c.secondPolygons, 1e-9) << c.type;
    }
}

TEST_F(MaterialSections, WithoutItsSampleLineASectionIsEmptyAndKeepsItsType) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    const auto section = calculated(*clay);
    ASSERT_FALSE(section->firstArea().isEmpty());
    section->setSampleLineId(ZcDbObjectId::kNull);
    clay->setType(TqVl::kCriteriaCut);
    clay->setCoeffCut(4);
    section->calculate(clay.get());
    EXPECT_TRUE(section->firstArea().isEmpty());
    EXPECT_TRUE(section->secondArea().isEmpty());
    EXPECT_EQ(section->typeCriteria(), TqVl::kCriteriaCutAndSlope);
    EXPECT_EQ(section->coeffCut(), 1.0);
}

TEST_F(MaterialSections, ShapesOfTheDesignSectionByCodeWithoutCoefficients) {
    auto* design = new TqDbRedSection();
    design->setSampleLineId(lineId);
    const ZcDbObjectId designId = tqtest::addToModelSpace(db(), design);
    ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->setRedSectionId(designId);
    {
        ZcDbObjectPointer<TqDbRedSection> open(designId, ZcDb::kForWrite);
        auto* record = new TqRsAppliedSubassembly();
        ZcArray<CString> codes;
        codes.append(L"Pave");
        record->addPoint(0, 0, 1, codes);
        record->addPoint(4, 0, 2, codes);
        record->addPoint(4, -1, 3, codes);
        ZcArray<int> ring;
        for (int n : {1, 2, 3}) ring.append(n);
        ASSERT_TRUE(record->addShape(ring, codes));
        open->appliedAssembly().addAppliedSubassembly(record, 1);
    }
    // Codes are matched ignoring case; each matching item adds the shape.
    auto paving = material(TqVl::kCriteriaShapes, {item(L"pave", TqVl::kDataShapeCode, false),
                                                   item(L"Base", TqVl::kDataShapeCode, false),
                                                   item(L"Pave", TqVl::kDataSurface, false)});
    paving->setCoeffCut(7);
    paving->setCoeffSlope(7);
    paving->setCoeffAdditionalSlope(7);
    const auto section = calculated(*paving);
    ASSERT_EQ(section->firstArea().length(), 1);
    EXPECT_TRUE(isClosedRing(section->firstArea()[0]));
    double first = 0, second = 0;
    section->getArea(first, second, true);
    EXPECT_NEAR(first, 2.0, 1e-9);
    EXPECT_EQ(second, 0.0);
    // No design section: nothing.
    ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)
        ->setRedSectionId(ZcDbObjectId::kNull);
    section->calculate(paving.get());
    EXPECT_TRUE(section->firstArea().isEmpty());
}

// ---- Finding the material again

TEST_F(MaterialSections, UpdateRecalculatesFromTheComputationObjectsOwnMaterial) {
    addCrossingSections();
    // The computation object holds its own copy of the set "Набор".
    auto* set = new TqDbVolumeMaterialSet();
    set->setName(L"Набор");
    TqRsVolumeMaterial* clay = set->materialAppend(L"Глина");
    clay->setType(TqVl::kCriteriaCut);
    TqRsVolumeMaterialCriteria* criterion = clay->addCriteria(L"c");
    criterion->addData(item(L"EG", TqVl::kDataSection, false));
    criterion->addData(item(L"FG", TqVl::kDataSection, true));
    auto* compute = new TqDbVolumeComputeMaterials();
    compute->materialSetAppend(set);
    const ZcDbObjectId computeId = tqtest::addObject(db(), compute);

    auto section = std::make_unique<Probe>();
    section->setSampleLineId(lineId);
    section->setMaterialDataId(computeId);
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computeId, ZcDb::kForRead);
        section->calculate(open->materialSetAt(L"Набор")->materialAt(L"Глина"));
    }
    EXPECT_EQ(section->materialSetName(), CString(L"Набор"));
    EXPECT_EQ(section->materialName(), CString(L"Глина"));
    ASSERT_EQ(section->firstArea().length(), 1);
    EXPECT_TRUE(section->secondArea().isEmpty());

    // The object's material changes: update follows it.
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computeId, ZcDb::kForWrite);
        TqRsVolumeMaterial* held = open->materialSetAt(L"Набор")->materialAt(L"ГЛИНА");
        held->setType(TqVl::kCriteriaCutAndSlope);
        held->setCoeffSlope(3);
    }
    section->update();
    EXPECT_EQ(section->typeCriteria(), TqVl::kCriteriaCutAndSlope);
    EXPECT_EQ(section->secondArea().length(), 1);
    EXPECT_EQ(section->coeffSlope(), 3.0);

    // The set named in another letter case is not the section's: nothing
    // changes; neither without a computation object.
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computeId, ZcDb::kForWrite);
        TqDbVolumeMaterialSet* held = open->materialSetAt(L"Набор");
        held->setName(L"НАБОР");
        held->materialAt(L"Глина")->setCoeffSlope(8);
    }
    section->update();
    EXPECT_EQ(section->coeffSlope(), 3.0);
    section->setMaterialDataId(ZcDbObjectId::kNull);
    section->update();
    EXPECT_EQ(section->coeffSlope(), 3.0);
    EXPECT_EQ(section->secondArea().length(), 1);
}

// ---- Filing

// The section's own fields after the base's, as a drawing of version 1
// holds them; of version 2, with the coefficients (cut, slope, additional
// slope) after the type.
void writeOlder(ZcDbDwgFiler& filer, const TqDbVolumeMaterialSection& base,
                const ZcDbObjectId& lineId, const ZcGePoint2dArray& polygon, std::uint32_t type,
                std::int32_t version = 1, const std::vector<double>& coefficients = {}) {
    ASSERT_EQ(base.TqDbStyleEntity::dwgOutFields(&filer), Zcad::eOk);
    filer.writeInt32(version);
    filer.writeHardPointerId(lineId);
    filer.writeHardPointerId(ZcDbObjectId::kNull);
    filer.writeInt32(1);
    filer.writeInt32(polygon.length());
    for (const ZcGePoint2d& p : polygon) filer.writePoint2d(p);
    filer.writeInt32(0);
    filer.writeString(L"Песок");
    filer.writeString(L"Набор");
    filer.writeUInt32(type);
    if (version >= 2)
        for (double k : coefficients) filer.writeDouble(k);
}

TEST_F(MaterialSections, FilingKeepsEverythingAndTheCoefficients) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(2);
    clay->setCoeffSlope(3);
    clay->setCoeffAdditionalSlope(5);
    const auto section = calculated(*clay);
    ZcDbObjectId dataId;
    dataId.setFromOldId(777);
    section->setMaterialDataId(dataId);
    ZcDbDwgFiler filer;
    ASSERT_EQ(section->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Probe read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.sampleLineId(), lineId);
    EXPECT_EQ(read.materialDataId(), dataId);
    EXPECT_EQ(read.materialName(), CString(L"Глина"));
    EXPECT_EQ(read.typeCriteria(), TqVl::kCriteriaCutAndSlope);
    for (const auto& [mine, theirs] : {std::pair{&section->firstArea(), &read.firstArea()},
                                       std::pair{&section->secondArea(), &read.secondArea()}}) {
        ASSERT_EQ(theirs->length(), mine->length());
        for (int i = 0; i < mine->length(); ++i) EXPECT_TRUE(samePoints((*theirs)[i], (*mine)[i]));
    }
    // A reopened drawing weighs the areas as they were calculated.
    EXPECT_EQ(read.coeffCut(), 2.0);
    EXPECT_EQ(read.coeffSlope(), 3.0);
    EXPECT_EQ(read.coeffAdditionalSlope(), 5.0);
    double first = 0, second = 0, againFirst = 0, againSecond = 0;
    section->getArea(first, second, true);
    read.getArea(againFirst, againSecond, true);
    EXPECT_NEAR(againFirst, first, 1e-9);
    EXPECT_NEAR(againSecond, second, 1e-9);
}

// Saved to a drawing file and opened again, a section keeps its line, its
// areas and the coefficients they are weighed with.
TEST_F(MaterialSections, ASavedAndReopenedDrawingWeighsTheAreasAsBefore) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(2);
    clay->setCoeffSlope(3);
    clay->setCoeffAdditionalSlope(5);
    auto* made = new Probe();
    made->setSampleLineId(lineId);
    made->calculate(clay.get());
    double first = 0, second = 0;
    made->getArea(first, second, true);
    ASSERT_GT(first, 0.0);
    ASSERT_GT(second, 0.0);
    const ZcDbHandle handle = tqtest::addToModelSpace(db(), made).handle();
    const ZcDbHandle lineHandle = lineId.handle();
    ASSERT_NO_FATAL_FAILURE(tqtest::saveAndReopen(db(), "material_section.tqdwg", doc));
    ZcDbObjectId again;
    ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
    ZcDbObjectPointer<TqDbVolumeMaterialSection> read(again, ZcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Zcad::eOk);
    EXPECT_EQ(read->sampleLineId().handle(), lineHandle);
    EXPECT_EQ(read->materialName(), CString(L"Глина"));
    EXPECT_EQ(read->coeffCut(), 2.0);
    EXPECT_EQ(read->coeffSlope(), 3.0);
    EXPECT_EQ(read->coeffAdditionalSlope(), 5.0);
    double againFirst = 0, againSecond = 0;
    read->getArea(againFirst, againSecond, true);
    EXPECT_NEAR(againFirst, first, 1e-9);
    EXPECT_NEAR(againSecond, second, 1e-9);
}

// A section as the builds that filed version 2 wrote it in a drawing: its
// class is the section's own (it declares none), its record of version 2
// with the coefficients after the type, and it keeps nothing in the
// extended data.
class VersionTwoSection : public Probe {
public:
    VersionTwoSection(const ZcDbObjectId& line, const ZcGePoint2dArray& polygon,
                      std::vector<double> coefficients)
        : m_line(line), m_polygon(polygon), m_coefficients(std::move(coefficients)) {}
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        if (filer->filerType() != ZcDb::kFileFiler) return Probe::dwgOutFields(filer);
        writeOlder(*filer, *this, m_line, m_polygon, TqVl::kCriteriaCut, 2, m_coefficients);
        return filer->filerStatus();
    }

private:
    ZcDbObjectId m_line;
    ZcGePoint2dArray m_polygon;
    std::vector<double> m_coefficients;
};

// A drawing of those builds knows no application for the coefficients.
// Opened, its sections of version 2 hold them in memory until the drawing's
// load keeps them, wherever the sections stand, and then they survive the
// next SAVE and OPEN; sections with nothing to keep get no extended data.
TEST_F(MaterialSections, CoefficientsOfVersionTwoInADrawingWithoutTheApplicationAreKept) {
    const wchar_t* application = TqDbVolumeMaterialSection::kCoefficientsApplication;
    ASSERT_FALSE(db()->isRegAppRegistered(application));
    const ZcGePoint2dArray square = line({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    struct Written {
        int version;
        std::vector<double> coefficients;
        ZcDbHandle handle;
    };
    Written sections[] = {
        {2, {7.0, 3.0, 5.0}, {}}, {2, {1.0, 1.0, 1.0}, {}}, {1, {1.0, 1.0, 1.0}, {}}};
    for (Written& written : sections) {
        TqDbVolumeMaterialSection* made = nullptr;
        if (written.version == 2) {
            made = new VersionTwoSection(lineId, square, written.coefficients);
        } else {
            auto* plain = new Probe();
            plain->setSampleLineId(lineId);
            made = plain;
        }
        written.handle = tqtest::addToModelSpace(db(), made).handle();
    }
    ASSERT_FALSE(db()->isRegAppRegistered(application));

    for (int round = 0; round < 2; ++round) {
        // The first opening reads version 2; the second what it was saved as.
        ASSERT_NO_FATAL_FAILURE(
            tqtest::saveDocumentAndReopen(doc, "material_section_version2.tqdwg"));
        EXPECT_TRUE(db()->isRegAppRegistered(application));
        for (const Written& written : sections) {
            SCOPED_TRACE(::testing::Message()
                         << "round " << round << ", version " << written.version << ", cut "
                         << written.coefficients[0]);
            ZcDbObjectId again;
            ASSERT_EQ(db()->getZcDbObjectId(again, false, written.handle), Zcad::eOk);
            ZcDbObjectPointer<TqDbVolumeMaterialSection> reopened(again, ZcDb::kForRead);
            ASSERT_EQ(reopened.openStatus(), Zcad::eOk);
            EXPECT_EQ(reopened->coeffCut(), written.coefficients[0]);
            EXPECT_EQ(reopened->coeffSlope(), written.coefficients[1]);
            EXPECT_EQ(reopened->coeffAdditionalSlope(), written.coefficients[2]);
            resbuf* xdata = reopened->xData(application);
            EXPECT_EQ(xdata != nullptr, written.coefficients[0] != 1.0);
            zcutRelRb(xdata);
            if (written.version == 1) continue;
            // The 2 × 2 square of a cut weighs as it did when written.
            double first = 0, second = 0;
            reopened->getArea(first, second, true);
            EXPECT_NEAR(first, 4.0 * written.coefficients[0], 1e-12);
        }
    }
}

// A section calculated in no drawing while another is the working one (its
// coefficients kept there) and then added to a drawing that knows no
// application for them: closed there, the section gives that drawing the
// application and its coefficients, which survive its SAVE and OPEN.
TEST_F(MaterialSections, ASectionAddedToADrawingWithoutTheApplicationGivesItTheApplication) {
    const wchar_t* application = TqDbVolumeMaterialSection::kCoefficientsApplication;
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(2);
    clay->setCoeffSlope(3);
    clay->setCoeffAdditionalSlope(5);
    ZcDbDatabase* working = db();
    doc = openNewDrawing();
    ZcDbDatabase* target = db();
    ASSERT_FALSE(target->isRegAppRegistered(application));
    zcdbHostApplicationServices()->setWorkingDatabase(working);
    auto* made = new Probe();
    made->setSampleLineId(lineId);
    made->calculate(clay.get());
    ASSERT_TRUE(working->isRegAppRegistered(application));
    // Its sample line belongs to the other drawing.
    made->setSampleLineId(ZcDbObjectId::kNull);
    const ZcDbHandle handle = tqtest::addToModelSpace(target, made).handle();
    zcdbHostApplicationServices()->setWorkingDatabase(target);
    EXPECT_TRUE(target->isRegAppRegistered(application));
    ASSERT_NO_FATAL_FAILURE(tqtest::saveDocumentAndReopen(doc, "material_section_added.tqdwg"));
    EXPECT_TRUE(db()->isRegAppRegistered(application));
    ZcDbObjectId again;
    ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
    ZcDbObjectPointer<TqDbVolumeMaterialSection> reopened(again, ZcDb::kForRead);
    ASSERT_EQ(reopened.openStatus(), Zcad::eOk);
    EXPECT_EQ(reopened->coeffCut(), 2.0);
    EXPECT_EQ(reopened->coeffSlope(), 3.0);
    EXPECT_EQ(reopened->coeffAdditionalSlope(), 5.0);
}

// A reader of version 1 takes the base's fields and eight items, and finds
// the stream at its end; the coefficients go beside, in the extended data.
TEST_F(MaterialSections, TheSectionIsFiledInVersionOneAndVersionTwoStillReads) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(2);
    clay->setCoeffSlope(3);
    clay->setCoeffAdditionalSlope(5);
    const auto section = calculated(*clay);
    ZcDbDwgFiler filer;
    ASSERT_EQ(section->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Probe peer;
    ASSERT_EQ(peer.TqDbStyleEntity::dwgInFields(&filer), Zcad::eOk);
    std::int32_t version = 0;
    filer.readInt32(&version);
    EXPECT_EQ(version, 1);
    ZcDbHardPointerId lineRead, dataRead;
    filer.readHardPointerId(&lineRead);
    filer.readHardPointerId(&dataRead);
    EXPECT_EQ(ZcDbObjectId(lineRead), lineId);
    for (const TqDbVolumeMaterialSection::PointLists* area :
         {&section->firstArea(), &section->secondArea()}) {
        std::int32_t polygons = -1;
        filer.readInt32(&polygons);
        ASSERT_EQ(polygons, area->length());
        for (const ZcGePoint2dArray& polygon : *area) {
            std::int32_t points = -1;
            filer.readInt32(&points);
            ASSERT_EQ(points, polygon.length());
            for (const ZcGePoint2d& p : polygon) {
                ZcGePoint2d q;
                filer.readPoint2d(&q);
                EXPECT_EQ(q, p);
            }
        }
    }
    std::wstring name, setName;
    std::uint32_t type = 0;
    filer.readString(name);
    filer.readString(setName);
    filer.readUInt32(&type);
    ASSERT_EQ(filer.filerStatus(), Zcad::eOk);
    EXPECT_EQ(CString(name.c_str()), CString(L"Глина"));
    EXPECT_EQ(type, static_cast<std::uint32_t>(TqVl::kCriteriaCutAndSlope));
    EXPECT_TRUE(filer.atEnd()) << filer.bytesLeft() << " bytes a reader of version 1 does not know";

    // Some builds wrote version 2: the coefficients after the type.
    const ZcGePoint2dArray square = line({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    ZcDbDwgFiler older;
    Probe base;
    writeOlder(older, base, lineId, square, TqVl::kCriteriaCut, 2, {7.0, 3.0, 5.0});
    older.rewind();
    Probe read;
    ASSERT_EQ(read.dwgInFields(&older), Zcad::eOk);
    EXPECT_TRUE(older.atEnd());
    EXPECT_EQ(read.materialName(), CString(L"Песок"));
    EXPECT_EQ(read.coeffCut(), 7.0);
    EXPECT_EQ(read.coeffSlope(), 3.0);
    EXPECT_EQ(read.coeffAdditionalSlope(), 5.0);
    double first = 0, second = 0;
    read.getArea(first, second, true);
    EXPECT_NEAR(first, 28.0, 1e-12);
}

TEST_F(MaterialSections, AVersion1SectionReadsWithCoefficientsOfOne) {
    const ZcGePoint2dArray square = line({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    Probe base;
    ZcDbDwgFiler filer;
    writeOlder(filer, base, lineId, square, TqVl::kCriteriaCut);
    filer.rewind();
    // A section that held coefficients of its own before the read.
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCut, {item(L"EG", TqVl::kDataSection, false),
                                              item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(9);
    const auto section = calculated(*clay);
    ASSERT_EQ(section->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(section->materialName(), CString(L"Песок"));
    EXPECT_EQ(section->materialSetName(), CString(L"Набор"));
    ASSERT_EQ(section->firstArea().length(), 1);
    EXPECT_TRUE(samePoints(section->firstArea()[0], square));
    EXPECT_TRUE(section->secondArea().isEmpty());
    EXPECT_EQ(section->coeffCut(), 1.0);
    double first = 0, second = 0;
    section->getArea(first, second, true);
    EXPECT_NEAR(first, 4.0, 1e-12);
}

TEST_F(MaterialSections, ANewerOrDamagedFilingLeavesTheSectionAsItWas) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffSlope(3);
    const auto section = calculated(*clay);
    const TqDbVolumeMaterialSection::PointLists before = section->firstArea();
    Probe base;
    // What follows the base entity's fields in each stream, and whether the
    // reader answers eMakeMeProxy (else any failure).
    struct Damage {
        const char* what;
        void (*write)(ZcDbDwgFiler&);
        bool proxy;
    };
    const Damage damages[] = {
        {"version 3",
         [](ZcDbDwgFiler& filer) {
             filer.writeInt32(3);
             filer.writeHardPointerId(ZcDbObjectId::kNull);
         },
         true},
        {"a polygon count the stream cannot hold",
         [](ZcDbDwgFiler& filer) {
             filer.writeInt32(2);
             filer.writeHardPointerId(ZcDbObjectId::kNull);
             filer.writeHardPointerId(ZcDbObjectId::kNull);
             filer.writeInt32(1 << 30);
         },
         false},
        {"a stream that ends inside a polygon",
         [](ZcDbDwgFiler& filer) {
             filer.writeInt32(2);
             filer.writeHardPointerId(ZcDbObjectId::kNull);
             filer.writeHardPointerId(ZcDbObjectId::kNull);
             filer.writeInt32(1);
             filer.writeInt32(3);
             filer.writePoint2d(ZcGePoint2d(1, 1));
         },
         false},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ZcDbDwgFiler filer;
        ASSERT_EQ(base.TqDbStyleEntity::dwgOutFields(&filer), Zcad::eOk);
        damage.write(filer);
        filer.rewind();
        if (damage.proxy)
            EXPECT_EQ(section->dwgInFields(&filer), Zcad::eMakeMeProxy);
        else
            EXPECT_NE(section->dwgInFields(&filer), Zcad::eOk);
    }
    EXPECT_EQ(section->sampleLineId(), lineId);
    EXPECT_EQ(section->materialName(), CString(L"Глина"));
    EXPECT_EQ(section->coeffSlope(), 3.0);
    ASSERT_EQ(section->firstArea().length(), before.length());
    EXPECT_TRUE(samePoints(section->firstArea()[0], before[0]));
    EXPECT_EQ(section->secondArea().length(), 1);
}

// A copy takes the areas but not the coefficients they were weighed with:
// a section made as a copy has 1.0 for each, an assigned one keeps those of
// its own last calculation; each keeps them through the drawing's SAVE and
// OPEN, and the original calculated again changes neither.
TEST_F(MaterialSections, CopiesTakeTheAreasButNotTheCoefficients) {
    addCrossingSections();
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    clay->setCoeffCut(2);
    clay->setCoeffSlope(3);
    clay->setCoeffAdditionalSlope(5);
    const auto section = calculated(*clay);
    double first = 0, second = 0;
    section->getArea(first, second, false);
    ASSERT_GT(first, 0.0);
    ASSERT_GT(second, 0.0);
    const ZcDbHandle lineHandle = lineId.handle();
    auto* made = new TqDbVolumeMaterialSection(*section);
    clay->setCoeffCut(6);
    clay->setCoeffSlope(7);
    clay->setCoeffAdditionalSlope(8);
    Probe* assigned = calculated(*clay).release();
    ASSERT_EQ(assigned->coeffSlope(), 7.0);
    static_cast<TqDbVolumeMaterialSection&>(*assigned) = *section;
    clay->setCoeffCut(9);
    section->calculate(clay.get());
    ASSERT_EQ(section->coeffCut(), 9.0);
    struct Expected {
        const char* which;
        double cut, slope, additionalSlope;
    };
    auto expectCopy = [&](const TqDbVolumeMaterialSection& copy, const Expected& e) {
        SCOPED_TRACE(e.which);
        EXPECT_EQ(copy.sampleLineId().handle(), lineHandle);
        EXPECT_EQ(copy.typeCriteria(), TqVl::kCriteriaCutAndSlope);
        EXPECT_EQ(copy.coeffCut(), e.cut);
        EXPECT_EQ(copy.coeffSlope(), e.slope);
        EXPECT_EQ(copy.coeffAdditionalSlope(), e.additionalSlope);
        double copyFirst = 0, copySecond = 0;
        copy.getArea(copyFirst, copySecond, true);
        EXPECT_NEAR(copyFirst, first * e.cut, 1e-9);
        EXPECT_NEAR(copySecond, second * e.slope, 1e-9);
    };
    const Expected madeHas{"made", 1.0, 1.0, 1.0};
    const Expected assignedHas{"assigned", 6.0, 7.0, 8.0};
    expectCopy(*made, madeHas);
    expectCopy(*assigned, assignedHas);
    const ZcDbHandle madeHandle = tqtest::addToModelSpace(db(), made).handle();
    const ZcDbHandle assignedHandle = tqtest::addToModelSpace(db(), assigned).handle();
    ASSERT_NO_FATAL_FAILURE(tqtest::saveAndReopen(db(), "material_section_copies.tqdwg", doc));
    for (const auto& [handle, expected] :
         {std::pair{madeHandle, madeHas}, std::pair{assignedHandle, assignedHas}}) {
        SCOPED_TRACE("reopened");
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
        ZcDbObjectPointer<TqDbVolumeMaterialSection> read(again, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        expectCopy(*read.object(), expected);
    }
}

// ---- Drawing

TEST_F(MaterialSections, DrawnOnceInEverySectionViewOfItsLineInPlanOnly) {
    addCrossingSections();
    const ZcDbObjectId near = addView(1, 1, ZcGePoint3d(100, 50, 0));
    const ZcDbObjectId far = addView(2, 5, ZcGePoint3d(300, 50, 0));
    auto clay = material(TqVl::kCriteriaCutAndSlope, {item(L"EG", TqVl::kDataSection, false),
                                                      item(L"FG", TqVl::kDataSection, true)});
    const auto section = calculated(*clay);
    // Two polygons in two views: four outlines, view by view, the first
    // area before the second.
    RecordingWorldDraw draw;
    ASSERT_TRUE(section->worldDraw(&draw));
    const std::vector<tqheadless::RecordedPrimitive> outlines = draw.ofKind(Kind::kPolyline);
    ASSERT_EQ(outlines.size(), 4u);
    ASSERT_EQ(draw.primitives().size(), 4u);
    int k = 0;
    for (const ZcDbObjectId& viewId : {near, far}) {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        for (const ZcGePoint2dArray* polygon :
             {&section->firstArea()[0], &section->secondArea()[0]}) {
            const auto& points = outlines[k++].points;
            ASSERT_EQ(points.size(), static_cast<std::size_t>(polygon->length()));
            for (int i = 0; i < polygon->length(); ++i)
                EXPECT_TRUE(points[i].isEqualTo(
                    view->transToAcad((*polygon)[i].x, (*polygon)[i].y, false)));
        }
    }
    // Seen from aside: nothing, and still drawn.
    setViewDir(1, 1, 1);
    RecordingWorldDraw aside;
    EXPECT_TRUE(section->worldDraw(&aside));
    EXPECT_TRUE(aside.primitives().empty());
    setViewDir(0, 0, 1);
    // Without its sample line it cannot draw.
    section->setSampleLineId(ZcDbObjectId::kNull);
    RecordingWorldDraw none;
    EXPECT_FALSE(section->worldDraw(&none));
    EXPECT_TRUE(none.primitives().empty());
}

// ---- Erasing

struct ErasedSections : MaterialSections {
    ZcDbObjectId computeId, sectionId;

    void SetUp() override {
        MaterialSections::SetUp();
        computeId = tqtest::addObject(db(), new TqDbVolumeComputeMaterials());
        auto* section = new Probe();
        section->setSampleLineId(lineId);
        section->setMaterialDataId(computeId);
        sectionId = tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbVolumeComputeMaterials>(computeId, ZcDb::kForWrite)
            ->volumeSectionAppend(sectionId);
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        // The module's reactor may have entered it already.
        if (line->volumeSectionCount() == 0) line->volumeSectionAppend(sectionId);
    }
    int onCompute() {
        return ZcDbObjectPointer<TqDbVolumeComputeMaterials>(computeId, ZcDb::kForRead)
            ->volumeSectionCount();
    }
    int onLine() {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        int count = 0;
        for (int i = 0; i < line->volumeSectionCount(); ++i)
            count += line->volumeSectionAt(i) == sectionId ? 1 : 0;
        return count;
    }
    Zcad::ErrorStatus erase(bool erasing, const ZcDbObjectId& parent = ZcDbObjectId::kNull) {
        ZcDbObjectPointer<TqDbVolumeMaterialSection> section(sectionId, ZcDb::kForWrite, true);
        if (section.openStatus() != Zcad::eOk) return section.openStatus();
        ZcDbObjectPointer<ZcDbObject> owner;
        if (!parent.isNull()) {
            owner.open(parent, ZcDb::kForRead);
            section->setParentForErase(owner.object());
        }
        const Zcad::ErrorStatus es = section->erase(erasing);
        section->resetParentForErase();
        return es;
    }
};

TEST_F(ErasedSections, AloneItLeavesItsObjectAndLineAndComesBackOnBoth) {
    ASSERT_EQ(onCompute(), 1);
    ASSERT_EQ(onLine(), 1);
    ASSERT_EQ(erase(true), Zcad::eOk);
    EXPECT_EQ(onCompute(), 0);
    EXPECT_EQ(onLine(), 0);
    ASSERT_EQ(erase(false), Zcad::eOk);
    EXPECT_EQ(onCompute(), 1);
    EXPECT_EQ(onLine(), 1);
    // Un-erasing a section still listed lists it once.
    ASSERT_EQ(erase(true), Zcad::eOk);
    ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->volumeSectionAppend(sectionId);
    ASSERT_EQ(erase(false), Zcad::eOk);
    EXPECT_EQ(onLine(), 1);
    EXPECT_EQ(onCompute(), 1);
}

TEST_F(ErasedSections, ErasedByItsComputationObjectItLeavesTheListsAlone) {
    ASSERT_EQ(erase(true, computeId), Zcad::eOk);
    EXPECT_EQ(onCompute(), 1);
    EXPECT_EQ(onLine(), 1);
    ASSERT_EQ(erase(false, computeId), Zcad::eOk);
    EXPECT_EQ(onCompute(), 1);
    EXPECT_EQ(onLine(), 1);
    // Erased by its sample line: off the computation object only.
    ASSERT_EQ(erase(true, lineId), Zcad::eOk);
    EXPECT_EQ(onCompute(), 0);
    EXPECT_EQ(onLine(), 1);
}

TEST_F(ErasedSections, UndoingAnErasureBringsTheListsBackThroughTheirOwnRecords) {
    db()->clearUndoHistory();
    db()->startUndoGroup(L"ERASE");
    ASSERT_EQ(erase(true), Zcad::eOk);
    db()->endUndoGroup();
    ASSERT_EQ(onCompute(), 0);
    ASSERT_EQ(onLine(), 0);
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(ZcDbObjectPointer<ZcDbObject>(sectionId, ZcDb::kForRead).openStatus(), Zcad::eOk);
    // Each list is as its own object's record had it: the section once.
    EXPECT_EQ(onCompute(), 1);
    EXPECT_EQ(onLine(), 1);
}

}  // namespace

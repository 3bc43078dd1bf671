// Making the material sections of one volume computation anew: two
// material sets of five materials each over a group of 200 sample lines,
// every material the band between two flat fake surfaces that the corridor
// module hands out (the surfaces lie 0.5 apart, the sample lines keep
// their 30 on each side). One run erases the 2000 sections of the run before
// and makes, calculates and appends 2000 new ones; each run checks the
// count, the order and the area of every section. Then one material over
// groups of 1e2 to 1e4 lines, the computation made and made again, the
// figure per line showing how much of the work grows with the lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "benchkit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "tqvolumeobjects/tqvldatabasereactor.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/rx.h"

namespace {

constexpr double kHalfWidth = 30.0;
constexpr double kLayer = 0.5;

// Surface "S<k>" is flat at elevation 100 - k * kLayer along every plan
// line: one 3D line over the plan line's two points and the distances
// along it.
int fakeSurface(const CString& name, ZcGePolyline2d* planLine, ZcArray<void*>& lines3d,
                ZcArray<void*>& lines2d) {
    int k = 0;
    if (!planLine || std::swscanf(name.GetString(), L"S%d", &k) != 1) return 0;
    const double z = 100.0 - k * kLayer;
    const ZcGePoint2d a = planLine->fitPointAt(0), b = planLine->fitPointAt(1);
    const double length = a.distanceTo(b);
    ZcGePoint3dArray points3d;
    ZcGePoint2dArray points2d;
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        points3d.append(ZcGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z));
        points2d.append(ZcGePoint2d(length * t, z));
    }
    lines3d.append(new ZcGePolyline3d(points3d));
    lines2d.append(new ZcGePolyline2d(points2d));
    return 1;
}

class UpdatedComputation : public TqDbVolumeComputeMaterials {
public:
    using TqDbVolumeComputeMaterials::update;
};

struct UpdateBench {
    ZcApDocument* doc = nullptr;
    TqVlDatabaseReactor reactor;
    ZcDbObjectId computationId;
    ZcDbObjectIdArray lines;
    const int m_lineCount, m_sets, m_materials;

    ZcDbObjectId groupId;

    // With `made`, the computation is made on the group at once.
    UpdateBench(int lineCount, int sets, int materials, bool made = true)
        : m_lineCount(lineCount), m_sets(sets), m_materials(materials) {
        static const bool loaded =
            benchkit::loadModules({L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx",
                                   L"TqNetworkObjects23.zrx", L"TqCorridorObjects23.zrx"});
        (void)loaded;
        ZcDbDatabase* db = benchkit::newDrawing(doc);
        zcrxLoadModule(L"TqVolumeObjects23.zrx", false);
        db->addReactor(&reactor);
        tqcrSetCorridorGetSurfaceSectionFunc(&fakeSurface);

        auto* axis = new TqDbAlignment();
        axis->plan().append(
            ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {10.0 * m_lineCount + 10, 0}})));
        const ZcDbObjectId alignmentId = append(db, axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        const ZcDbObjectId sectionsId = append(db, container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* group = new TqDbSampleGroup();
        group->setSectionsId(sectionsId);
        for (int i = 0; i < m_lineCount; ++i) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(10.0 * (i + 1));
            const ZcDbObjectId id = append(db, line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
            ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
            group->lineAppend(id);
            lines.append(id);
        }
        groupId = append(db, group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);

        auto* computation = new UpdatedComputation();
        computation->setAlignmentId(alignmentId);
        for (int s = 0; s < m_sets; ++s) {
            auto* set = new TqDbVolumeMaterialSet();
            set->setName(L"Набор");
            for (int m = 0; m < m_materials; ++m) {
                CString name;
                name.Format(L"Слой %d", m);
                TqRsVolumeMaterial* material = set->materialAppend(name);
                TqRsVolumeMaterialCriteria* criterion = material->addCriteria(CString(L"Слой"));
                CString top, bottom;
                top.Format(L"S%d", s * m_materials + m);
                bottom.Format(L"S%d", s * m_materials + m + 1);
                criterion->addData({top, TqVl::kDataSurface, 1});
                criterion->addData({bottom, TqVl::kDataSurface, 0});
            }
            computation->materialSetAppend(set);
        }
        db->addZcDbObject(computationId, computation);
        if (made) computation->create(groupId);
        computation->close();
    }
    ~UpdateBench() {
        tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
        doc->database()->removeReactor(&reactor);
        zcDocManager->closeAll();
    }
    static ZcDbObjectId append(ZcDbDatabase* db, ZcDbEntity* entity) {
        ZcDbBlockTableRecord* space = nullptr;
        ZcDbBlockTable* table = nullptr;
        db->getBlockTable(table, ZcDb::kForRead);
        table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
        table->close();
        ZcDbObjectId id;
        space->appendZcDbEntity(id, entity);
        space->close();
        entity->close();
        return id;
    }

    void create() {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials>(computationId, ZcDb::kForWrite)
            ->create(groupId);
    }

    void update() {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computationId, ZcDb::kForWrite);
        static_cast<UpdatedComputation*>(open.object())->update();
    }

    // Every section in set, material, line order, on its line, with the
    // band's area.
    bool check() {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computationId, ZcDb::kForRead);
        if (open->volumeSectionCount() != m_sets * m_materials * m_lineCount) return false;
        const double area = 2 * kHalfWidth * kLayer;
        for (int i = 0; i < open->volumeSectionCount(); ++i) {
            ZcDbObjectPointer<TqDbVolumeMaterialSection> section(open->volumeSectionAt(i),
                                                                 ZcDb::kForRead);
            if (section.openStatus() != Zcad::eOk ||
                section->sampleLineId() != lines[i % m_lineCount])
                return false;
            // The second set of the same name was appended as "Набор (1)".
            const int material = i / m_lineCount;
            CString materialName, setName(L"Набор");
            materialName.Format(L"Слой %d", material % m_materials);
            if (material >= m_materials) setName += L" (1)";
            if (section->materialName() != materialName || section->materialSetName() != setName)
                return false;
            double first = 0, second = 0;
            section->getArea(first, second, true);
            if (std::abs(first - area) > 1e-6 || second != 0.0) return false;
        }
        return true;
    }
};

void BM_UpdateTwoSetsOfFiveMaterialsOn200Lines(benchmark::State& state) {
    UpdateBench bench(200, 2, 5);
    if (!bench.check()) {
        state.SkipWithError("the sections made first are wrong");
        return;
    }
    for (auto _ : state) bench.update();
    if (!bench.check()) state.SkipWithError("the sections made are wrong");
    state.counters["sections"] = 2 * 5 * 200;
}
BENCHMARK(BM_UpdateTwoSetsOfFiveMaterialsOn200Lines)->Unit(benchmark::kMillisecond);

// One material over a group of n lines: the computation made on the group
// (its lines made first, not timed), then made anew by update. The figure
// per line shows how much of the work grows with the lines.
void BM_OneMaterialOnLines(benchmark::State& state) {
    benchkit::timeOnFresh(
        state, "the sections made are wrong", [](int n) { return UpdateBench(n, 1, 1, false); },
        [](UpdateBench& bench) {
            bench.create();
            bench.update();
        },
        [](UpdateBench& bench) { return bench.check(); });
    state.counters["per line"] = benchkit::perItem(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OneMaterialOnLines)->Apply(benchkit::hundredToTenThousand);

}  // namespace

BENCHMARK_MAIN();

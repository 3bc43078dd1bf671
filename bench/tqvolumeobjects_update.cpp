// Making the material sections of one volume computation anew: two
// material sets of five materials each over a group of 200 sample lines,
// every material the band between two flat fake surfaces that the corridor
// module hands out (the surfaces lie 0.5 apart, the sample lines keep
// their 30 on each side). One run erases the 2000 sections of the run before
// and makes, calculates and appends 2000 new ones; each run checks the
// count, the order and the area of every section.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cwchar>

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

constexpr int kLines = 200;
constexpr int kSets = 2;
constexpr int kMaterials = 5;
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

    UpdateBench() {
        static const bool loaded = [] {
            bool all = true;
            for (const wchar_t* module : {L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx",
                                          L"TqNetworkObjects23.zrx", L"TqCorridorObjects23.zrx"})
                all = zcrxLoadModule(module, false) && all;
            return all;
        }();
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcDocManager->setCurDocument(doc);
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        zcrxLoadModule(L"TqVolumeObjects23.zrx", false);
        db->disableUndoRecording(true);
        db->addReactor(&reactor);
        tqcrSetCorridorGetSurfaceSectionFunc(&fakeSurface);

        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {10.0 * kLines + 10, 0}})));
        const ZcDbObjectId alignmentId = append(db, axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        const ZcDbObjectId sectionsId = append(db, container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* group = new TqDbSampleGroup();
        group->setSectionsId(sectionsId);
        for (int i = 0; i < kLines; ++i) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(10.0 * (i + 1));
            const ZcDbObjectId id = append(db, line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
            ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
            group->lineAppend(id);
            lines.append(id);
        }
        const ZcDbObjectId groupId = append(db, group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);

        auto* computation = new UpdatedComputation();
        computation->setAlignmentId(alignmentId);
        for (int s = 0; s < kSets; ++s) {
            auto* set = new TqDbVolumeMaterialSet();
            set->setName(L"Набор");
            for (int m = 0; m < kMaterials; ++m) {
                CString name;
                name.Format(L"Слой %d", m);
                TqRsVolumeMaterial* material = set->materialAppend(name);
                TqRsVolumeMaterialCriteria* criterion = material->addCriteria(CString(L"Слой"));
                CString top, bottom;
                top.Format(L"S%d", s * kMaterials + m);
                bottom.Format(L"S%d", s * kMaterials + m + 1);
                criterion->addData({top, TqVl::kDataSurface, 1});
                criterion->addData({bottom, TqVl::kDataSurface, 0});
            }
            computation->materialSetAppend(set);
        }
        db->addZcDbObject(computationId, computation);
        computation->create(groupId);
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

    void update() {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computationId, ZcDb::kForWrite);
        static_cast<UpdatedComputation*>(open.object())->update();
    }

    // Every section in set, material, line order, on its line, with the
    // band's area.
    bool check() {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computationId, ZcDb::kForRead);
        if (open->volumeSectionCount() != kSets * kMaterials * kLines) return false;
        const double area = 2 * kHalfWidth * kLayer;
        for (int i = 0; i < open->volumeSectionCount(); ++i) {
            ZcDbObjectPointer<TqDbVolumeMaterialSection> section(open->volumeSectionAt(i),
                                                                 ZcDb::kForRead);
            if (section.openStatus() != Zcad::eOk || section->sampleLineId() != lines[i % kLines])
                return false;
            // The second set of the same name was appended as "Набор (1)".
            const int material = i / kLines;
            CString materialName, setName(L"Набор");
            materialName.Format(L"Слой %d", material % kMaterials);
            if (material >= kMaterials) setName += L" (1)";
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
    UpdateBench bench;
    if (!bench.check()) {
        state.SkipWithError("the sections made first are wrong");
        return;
    }
    for (auto _ : state) bench.update();
    if (!bench.check()) state.SkipWithError("the sections made are wrong");
    state.counters["sections"] = kSets * kMaterials * kLines;
}
BENCHMARK(BM_UpdateTwoSetsOfFiveMaterialsOn200Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

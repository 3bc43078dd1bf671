// A corridor's design sections made anew over n sample lines 10 apart on a
// straight alignment (updateRedSections), the lines in the group of all
// lines: one interval, an assembly of a left and a right subassembly of one
// link each, a level profile. Each run
// makes the lines first (not timed), then every line's design section; it
// checks that each line holds a design section that opens, on that line,
// with the assembly's four points. The figure per section shows how much
// of the work grows with the lines there are.
#include <benchmark/benchmark.h>

#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

namespace {

constexpr double kStep = 10.0;
constexpr double kLevel = 10.0;

// One lane: a link from the base point to 3.5 across, falling 2 %.
class Lane : public TqCrSubassembly {
public:
    Lane(const CString& name, double side) : m_name(name), m_side(side) {}
    bool calculate(TqCrCalculatedState& state) override {
        state.clearPointsShapesLinks();
        const ZcGePoint2d base = state.subassemblyBasePoint();
        ZcArray<CString> code;
        code.append(L"Lane");
        TqRsCorridorPoint* inner = state.addPoint(base.x, base.y, 1, ZcArray<CString>());
        TqRsCorridorPoint* outer =
            state.addPoint(base.x + 3.5 * m_side, base.y - 0.07, 2, ZcArray<CString>());
        return state.addLink(inner, outer, 1, code);
    }
    CString className() const override { return m_name; }

private:
    CString m_name;
    double m_side;
};

ZcDbObjectId addEntity(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    if (space->appendZcDbEntity(id, entity) == Zcad::eOk)
        entity->close();
    else
        delete entity;
    return id;
}

struct RedSectionsDrawing {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId corridorId;
    std::vector<ZcDbObjectId> lines;

    explicit RedSectionsDrawing(int n) {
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
        db->disableUndoRecording(true);
        tqcrUnregisterSubassemblyBaseClasses();
        tqcrRegisterSubassemblyBaseClass(new Lane(L"LaneLeft", -1));
        tqcrRegisterSubassemblyBaseClass(new Lane(L"LaneRight", 1));

        const double length = kStep * (n + 1);
        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {length, 0}})));
        const ZcDbObjectId alignmentId = addEntity(db, axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        const ZcDbObjectId sectionsId = addEntity(db, container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* group = new TqDbSampleGroup();
        group->setName(TqSc::kAllLinesGroupName);
        group->setType(TqSc::kGroupAllLines);
        group->setSectionsId(sectionsId);
        const ZcDbObjectId groupId = addEntity(db, group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0, kLevel);
        profile->pviAppend(length, kLevel);
        profile->calculate();
        const ZcDbObjectId profileId = addEntity(db, profile);
        for (int i = 0; i < n; ++i) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(kStep * (i + 1));
            line->setGeometryWidth(1.5707963267948966, 20, 20);
            const ZcDbObjectId id = addEntity(db, line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
            ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
            lines.push_back(id);
        }

        std::vector<ZcDbObjectId> subs;
        for (const wchar_t* name : {L"LaneLeft", L"LaneRight"}) {
            auto* sub = new TqDbSubassembly();
            sub->setName(name);
            sub->setSubassemblyBaseClassName(name);
            TqDbSubassembly::BasePointLink link;
            link.assemblyOffsetNumber = 0;
            sub->setBasePointLink(link);
            subs.push_back(addEntity(db, sub));
        }
        const ZcDbObjectId assemblyId = addEntity(db, new TqDbAssembly());
        {
            ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
            for (const ZcDbObjectId& sub : subs) {
                auto* group = new TqRsAssemblyGroup();
                group->addSubassemblyId(sub);
                assembly->offsetAt(0)->addGroup(group);
            }
        }
        for (const ZcDbObjectId& sub : subs)
            ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)->setIdAssembly(assemblyId);
        corridorId = addEntity(db, new TqDbCorridorData(alignmentId, 0));
        ZcDbObjectPointer<TqDbCorridorData> corridor(corridorId, ZcDb::kForWrite);
        corridor->setProfileId(profileId);
        corridor->appendInterval()->setAssemblyId(assemblyId);
    }
    ~RedSectionsDrawing() {
        tqcrUnregisterSubassemblyBaseClasses();
        zcDocManager->closeAll();
    }

    void update() {
        ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite)->updateRedSections();
    }

    // Every line's design section opens, is of that line and holds the
    // assembly's points.
    bool check() const {
        for (const ZcDbObjectId& id : lines) {
            ZcDbObjectId sectionId;
            {
                ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
                if (line.openStatus() != Zcad::eOk) return false;
                sectionId = line->redSectionId();
            }
            ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
            if (section.openStatus() != Zcad::eOk || section->sampleLineId() != id) return false;
            const TqRsAppliedAssembly& applied = section->appliedAssembly();
            int points = 0;
            for (POSITION at = applied.getStartAppliedSubassemblyPosition(); at;) {
                ZcDbObjectId sub;
                TqRsAppliedSubassembly* record = nullptr;
                applied.getNextAppliedSubassemblyAssoc(at, sub, record);
                if (record) points += record->points().length();
            }
            if (points != 4) return false;
        }
        return true;
    }
};

void BM_MakeRedSections(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            RedSectionsDrawing drawing(n);
            state.ResumeTiming();
            drawing.update();
            state.PauseTiming();
            if (!drawing.check()) state.SkipWithError("a line's design section is wrong");
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.counters["per section"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MakeRedSections)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

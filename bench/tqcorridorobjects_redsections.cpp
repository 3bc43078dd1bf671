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

#include "corridorbench.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"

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

struct RedSectionsDrawing : corridorbench::Drawing {
    ZcDbObjectId corridorId;
    std::vector<ZcDbObjectId> lines;

    explicit RedSectionsDrawing(int n)
        : Drawing(kStep * (n + 1), kLevel, {new Lane(L"LaneLeft", -1), new Lane(L"LaneRight", 1)}) {
        addGroupOfAllLines();
        for (int i = 0; i < n; ++i)
            lines.push_back(addSampleLine(kStep * (i + 1), 1.5707963267948966, 20, 20));
        corridorId = addCorridor(addAssembly({L"LaneLeft", L"LaneRight"}));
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
    benchkit::timeOnFresh(
        state, "a line's design section is wrong", [](int n) { return RedSectionsDrawing(n); },
        [](RedSectionsDrawing& d) { d.update(); },
        [](const RedSectionsDrawing& d) { return d.check(); });
    state.counters["per section"] = benchkit::perItem(state, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_MakeRedSections)->Apply(benchkit::hundredToTenThousand);

}  // namespace

BENCHMARK_MAIN();

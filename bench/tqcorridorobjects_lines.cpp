// The characteristic lines of a corridor surface over 200 design sections
// 10 apart along a straight alignment, each with 40 selected links: 20 of a
// left and 20 of a right subassembly, every link between two points of its
// own. Every link end continues its line by identity in every section, so
// a run makes 80 lines of 200 vertices; each run checks the count and the
// place of every vertex (the section's station along X, the point's offset
// to the right of travel as -Y, its height above the level profile).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "corridorbench.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"

namespace {

constexpr int kSections = 200;
constexpr int kLinksPerSide = 20;
constexpr double kStep = 10.0;
constexpr double kLevel = 10.0;

// Link k (1..20) from offset side * k to side * (k + 0.5), the height
// falling 0.01 a unit of offset; each link between two points of its own.
double linkOffset(int k, int end) {
    return k + 0.5 * end;
}
double linkHeight(double offset) {
    return -0.01 * std::fabs(offset);
}

class Lanes : public TqCrSubassembly {
public:
    Lanes(const CString& name, double side) : m_name(name), m_side(side) {}
    bool calculate(TqCrCalculatedState& state) override {
        state.clearPointsShapesLinks();
        const ZcGePoint2d base = state.subassemblyBasePoint();
        ZcArray<CString> code;
        code.append(L"Lane");
        for (int k = 1; k <= kLinksPerSide; ++k) {
            TqRsCorridorPoint* ends[2];
            for (int end = 0; end < 2; ++end) {
                const double offset = m_side * linkOffset(k, end);
                ends[end] = state.addPoint(base.x + offset, base.y + linkHeight(offset),
                                           2 * k - 1 + end, ZcArray<CString>());
            }
            if (!state.addLink(ends[0], ends[1], k, code)) return false;
        }
        return true;
    }
    CString className() const override { return m_name; }

private:
    CString m_name;
    double m_side;
};

struct LinesBench : corridorbench::Drawing {
    ZcDbObjectId corridorId;
    // The right offsets (offset, height) of the link ends, in section order.
    std::vector<double> offsets;

    LinesBench()
        : Drawing(kStep * kSections, kLevel,
                  {new Lanes(L"LanesLeft", -1), new Lanes(L"LanesRight", 1)}) {
        for (int i = 0; i < kSections; ++i) addSampleLine(i * kStep + 1, 0, 30, 30);
        int number = 0;
        corridorId = addCorridor(addAssembly({L"LanesLeft", L"LanesRight"}), &number);
        ZcDbObjectPointer<TqDbCorridorData> corridor(corridorId, ZcDb::kForWrite);
        corridor->updateRedSections();
        TqRsCorridorSurfaceDescription& d =
            corridor->surfaceDescriptionAt(corridor->createSurfaceDescription());
        d.addInterval(number, false);
        TqCrSelectedCode code;
        code.code = L"lane";
        code.codeKind = 1;
        d.appendCode(code);

        // Links in order across the section, each from its lower offset:
        // the left ones from the outermost in.
        for (int k = kLinksPerSide; k >= 1; --k)
            for (int end : {1, 0}) offsets.push_back(-linkOffset(k, end));
        for (int k = 1; k <= kLinksPerSide; ++k)
            for (int end : {0, 1}) offsets.push_back(linkOffset(k, end));
    }

    // 80 lines of 200 vertices, each in its place.
    bool check(const ZcArray<ZcArray<ZcGePoint3d>*>& lines) const {
        if (lines.length() != static_cast<int>(offsets.size())) return false;
        for (int i = 0; i < lines.length(); ++i) {
            const ZcArray<ZcGePoint3d>& line = *lines[i];
            if (line.length() != kSections) return false;
            const double offset = offsets[static_cast<std::size_t>(i)];
            for (int j = 0; j < kSections; ++j) {
                const ZcGePoint3d expected(j * kStep + 1, -offset, kLevel + linkHeight(offset));
                if (line[j].distanceTo(expected) > 1e-9) return false;
            }
        }
        return true;
    }
};

void BM_CharacteristicLines(benchmark::State& state) {
    LinesBench bench;
    ZcDbObjectPointer<TqDbCorridorData> corridor(bench.corridorId, ZcDb::kForWrite);
    const TqRsCorridorSurfaceDescription& d = corridor->surfaceDescriptionAt(0);
    long vertices = 0;
    for (auto _ : state) {
        ZcArray<ZcArray<ZcGePoint3d>*> lines;
        d.createCharacteristicLines(lines);
        if (!bench.check(lines)) state.SkipWithError("wrong lines");
        for (ZcArray<ZcGePoint3d>* line : lines) {
            vertices += line->length();
            delete line;
        }
    }
    state.counters["vertices"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CharacteristicLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Profiles of 1e2 to 1e4 PVIs asked for elevations, and of 1e3 to 1e5 PVIs
// filed. An elevation query finds its PVI by halving, so the queries here,
// asked on the last tangent (the far end of a walk from the first PVI) and
// along the whole profile, should take about the same time at every size
// (the "per query" figure). Filing runs through the PVIs once each way. Every run checks its
// answers: the elevations against the last grade line, the profile read back
// against the one written.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqdbprofile.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// PVIs every 100 of station, up and down by 1 in turn, a parabolic curve of
// 40 at every PVI between the ends; the last PVI stands 1 above the one
// before it, so the last grade line rises by 0.01.
TqDbProfile& profileOf(int n) {
    static std::map<int, std::unique_ptr<TqDbProfile>> profiles;
    auto& profile = profiles[n];
    if (profile) return *profile;
    profile = std::make_unique<TqDbProfile>();
    for (int i = 0; i < n; ++i)
        profile->pviAppend(100.0 * i, 100.0 + ((n - 1 - i) % 2 ? 0.0 : 1.0));
    for (int i = 1; i + 1 < n; ++i)
        profile->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                    TqRsProfilePVI::kConditionLengthProjection, 40.0, 0.0, 0.0);
    return *profile;
}

void perPVI(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per PVI"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void perQuery(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.counters["per query"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ElevationAtTheEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbProfile& profile = profileOf(n);
    if (profile.pviCount() != n || !profile.isCurveExist())
        state.SkipWithError("the profile was not built whole");
    const double last = profile.endStation();
    const double lastElevation = profile.endElevation();
    int k = 0;
    for (auto _ : state) {
        // Past the last curve's end (at last - 80), on the last grade line.
        const double station = last - 50.0 + (k++ % 50);
        const double elevation = profile.elevationAt(station);
        if (std::fabs(elevation - (lastElevation - 0.01 * (last - station))) > 1e-9) {
            state.SkipWithError("an elevation off the grade line");
            break;
        }
        benchmark::DoNotOptimize(elevation);
    }
    perQuery(state, n);
}

// Stations spread along the whole profile; on each straight grade line
// between curves the elevation is known from the two PVIs around it.
void BM_ElevationAlong(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbProfile& profile = profileOf(n);
    if (profile.pviCount() != n) state.SkipWithError("the profile was not built whole");
    std::uint64_t k = 0;
    for (auto _ : state) {
        // PVI i at 100 i, curves of 40 about the inner PVIs: the station
        // lies 20 to 80 after PVI i, on the grade line to PVI i + 1.
        const int i = static_cast<int>((k * 7919) % static_cast<std::uint64_t>(n - 1));
        const double station = 100.0 * i + 20.0 + static_cast<double>(k++ % 61);
        const double a = profile.pviAt(i)->elevation();
        const double b = profile.pviAt(i + 1)->elevation();
        const double expected = a + (b - a) * (station - 100.0 * i) / 100.0;
        const double elevation = profile.elevationAt(station);
        if (std::fabs(elevation - expected) > 1e-9) {
            state.SkipWithError("an elevation off the grade line");
            break;
        }
        benchmark::DoNotOptimize(elevation);
    }
    perQuery(state, n);
}

std::vector<std::uint8_t> filedProfile(const TqDbProfile& profile) {
    ZcDbDwgFiler filer;
    profile.dwgOutFields(&filer);
    return filer.takeBytes();
}

void BM_WriteProfile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbProfile& profile = profileOf(n);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (profile.dwgOutFields(&filer) != Zcad::eOk) {
            state.SkipWithError("writing failed");
            break;
        }
        benchmark::DoNotOptimize(filer.bytes().size());
    }
    perPVI(state, n);
}

void BM_ReadProfile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbProfile& profile = profileOf(n);
    const std::vector<std::uint8_t> bytes = filedProfile(profile);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        TqDbProfile read;
        if (read.dwgInFields(&filer) != Zcad::eOk || !filer.atEnd() || read.pviCount() != n ||
            read.nextPVINumber() != profile.nextPVINumber()) {
            state.SkipWithError("the profile read back is not the one written");
            break;
        }
        benchmark::DoNotOptimize(read.pviLast());
    }
    perPVI(state, n);
}

// Sampling a source every 10 of station and building a profile of the
// points, as a superimposed profile is built (without the station
// conversion between two alignments, which needs a drawing). The samples
// are evaluated in one walk along the PVIs, so the time per point is meant
// to stay flat.
void BM_SampleAndSuperimpose(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbProfile& source = profileOf(n);
    ZcGePoint2dArray points;
    for (auto _ : state) {
        if (!source.getProfileSamplePoints(TqPf::kSampleByStationStep, 10.0, points, -1e20, -1e20,
                                           nullptr)) {
            state.SkipWithError("no sample points");
            break;
        }
        TqDbProfile superimposed;
        for (int i = 0; i < points.length(); ++i) superimposed.pviAppend(points[i].x, points[i].y);
        if (superimposed.pviCount() != 10 * (n - 1) + 1 ||
            superimposed.endElevation() != source.endElevation()) {
            state.SkipWithError("the superimposed profile misses points");
            break;
        }
        benchmark::DoNotOptimize(superimposed.pviLast());
    }
    state.SetComplexityN(n);
    state.counters["points"] = static_cast<double>(points.length());
    state.counters["per point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * points.length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SampleAndSuperimpose)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ElevationAtTheEnd)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_ElevationAlong)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_WriteProfile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadProfile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();

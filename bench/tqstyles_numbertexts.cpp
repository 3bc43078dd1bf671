// Number texts of the typed values beside the C library and the standard
// library doing the least the same text needs: formatting a length at P2, a
// station (12+34.57), an angle at P5 in decimal degrees and an angle in
// degrees, minutes and seconds (P6: seconds to two decimals), each against
// snprintf of the same number at the same precision; reading a length and
// a station, and the bare number under both, against std::from_chars of
// the bare number. Every text is checked against the printed texts of
// legacynumbertexts.h before timing, and every number read against the
// number written. Each should stay within three times its baseline.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../tests/tqstyles/legacynumbertexts.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvaluedistance.h"

namespace {

constexpr double kBenchPi = 3.141592653589793;

struct Inputs {
    std::vector<double> lengths;
    std::vector<double> angles;
};

const Inputs& inputs() {
    static const Inputs made = [] {
        ZcGeContext::gTol.setEqualPoint(1e-8);
        Inputs in;
        std::mt19937_64 random(20261214);
        std::uniform_real_distribution<double> length(0, 5000);
        std::uniform_real_distribution<double> angle(-2 * kBenchPi, 2 * kBenchPi);
        for (int i = 0; i < 1024; ++i) {
            in.lengths.push_back(length(random));
            in.angles.push_back(angle(random));
        }
        return in;
    }();
    return made;
}

// The value's texts are the printed texts, else the run is void.
template <class Value, class Legacy>
bool sameTexts(const Value& value, const std::vector<double>& numbers, Legacy legacy) {
    for (double x : numbers)
        if (value.valueString(x) != legacy(value, x)) return false;
    return true;
}

template <class Value, class Legacy>
void formatTexts(benchmark::State& state, const Value& value, const std::vector<double>& numbers,
                 Legacy legacy) {
    if (!sameTexts(value, numbers, legacy)) {
        state.SkipWithError("a text differs from the printed one");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        CString text = value.valueString(numbers[i++ & 1023]);
        benchmark::DoNotOptimize(text);
    }
}

void snprintfTexts(benchmark::State& state, const std::vector<double>& numbers,
                   const char* format) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const int n = std::snprintf(buffer, sizeof buffer, format, numbers[i++ & 1023]);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buffer);
    }
}

void BM_LengthP2(benchmark::State& state) {
    const TqStValueDistance value(L"<[(P2)]>");
    formatTexts(state, value, inputs().lengths, [](const TqStValueDouble& v, double x) {
        return legacytexts::doubleValueString(v, v.valueToUnits(x));
    });
}
void BM_LengthP2Snprintf(benchmark::State& state) {
    snprintfTexts(state, inputs().lengths, "%.2f");
}

void BM_Station(benchmark::State& state) {
    const TqStValueStation value(L"<[(P2)]>");
    formatTexts(state, value, inputs().lengths, &legacytexts::stationValueString);
}
void BM_StationSnprintf(benchmark::State& state) {
    snprintfTexts(state, inputs().lengths, "%.2f");
}

void BM_AngleP5(benchmark::State& state) {
    const TqStValueAngle value(L"<[(Fan_d|P5)]>");
    formatTexts(state, value, inputs().angles, &legacytexts::angleValueString);
}
void BM_AngleP5Snprintf(benchmark::State& state) {
    snprintfTexts(state, inputs().angles, "%.5f");
}

void BM_AngleDms(benchmark::State& state) {
    const TqStValueAngle value(L"<[(Fan_dms_s|P6)]>");
    formatTexts(state, value, inputs().angles, &legacytexts::angleValueString);
}
void BM_AngleDmsSnprintf(benchmark::State& state) {
    snprintfTexts(state, inputs().angles, "%.6f");
}

// Prompts as a user types them back, and the bare numbers they hold.
struct Prompts {
    std::vector<CString> texts;
    std::vector<std::string> numbers;
    std::vector<double> values;
};

template <class Value>
Prompts promptsOf(const Value& value) {
    Prompts prompts;
    for (double x : inputs().lengths) {
        prompts.texts.push_back(value.valueToPrompt(x));
        double read = 0;
        tqstStringToDouble(legacytexts::doubleToString(x, 2), read);
        prompts.values.push_back(read);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", x);
        prompts.numbers.push_back(buffer);
    }
    return prompts;
}

template <class Value>
void readPrompts(benchmark::State& state, const Value& value) {
    const Prompts prompts = promptsOf(value);
    for (std::size_t i = 0; i < prompts.texts.size(); ++i) {
        double read = 0;
        if (!value.promptToValue(prompts.texts[i], read) ||
            std::fabs(read - prompts.values[i]) > 1e-9) {
            state.SkipWithError("a prompt does not read back as its number");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        double read = 0;
        const int done = value.promptToValue(prompts.texts[i++ & 1023], read);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(read);
    }
}

void fromCharsNumbers(benchmark::State& state, const Prompts& prompts) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = prompts.numbers[i++ & 1023];
        double read = 0;
        const auto done = std::from_chars(text.data(), text.data() + text.size(), read);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(read);
    }
}

void BM_ReadLength(benchmark::State& state) {
    readPrompts(state, TqStValueDistance(L"<[(P2)]>"));
}
void BM_ReadLengthFromChars(benchmark::State& state) {
    fromCharsNumbers(state, promptsOf(TqStValueDistance(L"<[(P2)]>")));
}

// The bare number as tqstStringToDouble reads it (the reader under every prompt).
void BM_ReadNumber(benchmark::State& state) {
    const Prompts prompts = promptsOf(TqStValueDistance(L"<[(P2)]>"));
    std::vector<CString> texts;
    for (std::size_t i = 0; i < prompts.numbers.size(); ++i) {
        texts.emplace_back(prompts.numbers[i].c_str());
        double read = 0;
        if (!tqstStringToDouble(texts.back(), read) || read != prompts.values[i]) {
            state.SkipWithError("a number does not read back");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        double read = 0;
        const int done = tqstStringToDouble(texts[i++ & 1023], read);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(read);
    }
}

void BM_ReadStation(benchmark::State& state) {
    readPrompts(state, TqStValueStation(L"<[(P2)]>"));
}
void BM_ReadStationFromChars(benchmark::State& state) {
    fromCharsNumbers(state, promptsOf(TqStValueStation(L"<[(P2)]>")));
}

}  // namespace

BENCHMARK(BM_LengthP2);
BENCHMARK(BM_LengthP2Snprintf);
BENCHMARK(BM_Station);
BENCHMARK(BM_StationSnprintf);
BENCHMARK(BM_AngleP5);
BENCHMARK(BM_AngleP5Snprintf);
BENCHMARK(BM_AngleDms);
BENCHMARK(BM_AngleDmsSnprintf);
BENCHMARK(BM_ReadLength);
BENCHMARK(BM_ReadLengthFromChars);
BENCHMARK(BM_ReadNumber);
BENCHMARK(BM_ReadStation);
BENCHMARK(BM_ReadStationFromChars);

BENCHMARK_MAIN();

// The numbers of an SVG picture are written as "%.12g" writes them, byte for
// byte, so that pictures written before stay the same: on every kind of
// double, edge values, the bounds where the form turns from fixed to
// exponent, rounding that carries into another digit, and many random ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "internal/svgnumber.h"

namespace {

std::string printed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

// The first numbers that differ, a few at most, for the failure message.
struct Mismatches {
    int count = 0;
    std::string shown;
    void check(double v) {
        const std::string want = printed(v), got = tqheadless::svgNumber(v);
        if (want == got) return;
        if (++count <= 5) {
            char bits[32];
            std::uint64_t u = 0;
            std::memcpy(&u, &v, sizeof u);
            std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(u));
            shown += std::string("\n  ") + bits + ": \"" + got + "\" instead of \"" + want + "\"";
        }
    }
};

double fromBits(std::uint64_t u) {
    double v = 0.0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

TEST(SvgNumber, EdgeValuesAreWrittenAsPrintfWritesThem) {
    using Limits = std::numeric_limits<double>;
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.5, 2.5, 0.1 + 0.2, Limits::denorm_min(), -Limits::denorm_min(),
        Limits::min(), Limits::max(), -Limits::max(), Limits::epsilon(), Limits::infinity(),
        -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN(),
        // Twelve digits and one past them.
        123456789012.0, 1234567890123.0, 999999999999.0, 999999999999.4, 999999999999.5,
        9999999999995.0, 0.999999999999, 0.9999999999995, 0.99999999999949, 1.0000000000005,
        6378137.123456789, -431000.2500000001, 6200000.5};
    // Every power of ten a double holds and its neighbours: the form turns
    // from fixed to exponent at 1e-5 and 1e12, and rounding to twelve digits
    // can carry a number across either bound.
    for (int e = -324; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double v :
             {p, std::nextafter(p, 0.0), std::nextafter(p, Limits::infinity()), p * (1.0 - 5e-13),
              p * (1.0 - 4e-13), p * (1.0 - 6e-13), 5.0 * p, 1.5 * p, 9.5 * p}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    // Whole numbers, small and large.
    for (long long i = -1000; i <= 1000; ++i) values.push_back(static_cast<double>(i));
    for (long long i = 1; i > 0 && i < (1LL << 62); i = i * 3 + 1)
        values.push_back(static_cast<double>(i));
    Mismatches m;
    for (double v : values) m.check(v);
    EXPECT_EQ(m.count, 0) << m.shown;
}

TEST(SvgNumber, RandomNumbersAreWrittenAsPrintfWritesThem) {
    std::mt19937_64 random(20261217);
    Mismatches m;
    std::uniform_real_distribution<double> plan(-1e7, 1e7);
    std::uniform_int_distribution<int> decimals(0, 9);
    std::uniform_int_distribution<long long> mantissa(-999999999999LL, 999999999999LL);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern: every exponent, subnormals, NaNs with payloads.
        m.check(fromBits(random()));
        // Coordinates of a survey and of a picture's pixels.
        m.check(plan(random));
        m.check(plan(random) * 1e-6);
        // Decimals of a few digits, whose ties at the last digit kept depend
        // on the binary value just above or below them.
        m.check(static_cast<double>(mantissa(random)) / std::pow(10.0, decimals(random)));
        m.check(static_cast<double>(mantissa(random) * 10 + 5) /
                std::pow(10.0, 13 + decimals(random)));
    }
    EXPECT_EQ(m.count, 0) << m.shown;
}

}  // namespace

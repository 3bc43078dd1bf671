// Fuzzes the runtime's formatting and scanning: the first byte splits the
// rest into a format and the values (or, for scanning, the input text).
// Formatting any format with any values gives a text; scanning never writes
// beyond its targets and answers a count within their number.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "wincore/format.h"
#include "wincore/scan.h"

namespace {

template <class T>
T value(fuzz::Input& in) {
    T v{};
    std::string_view b = in.take(sizeof v);
    std::memcpy(&v, b.data(), b.size());
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    const std::uint8_t mode = in.byte();
    const std::size_t fmtLength = in.byte() % 48;
    const std::wstring fmt = wc::fromUtf8(in.take(fmtLength));
    if (mode & 1) {
        const long long i = value<long long>(in);
        const double d = value<double>(in);
        const unsigned u = value<unsigned>(in);
        const long long w = value<long long>(in);
        const std::wstring text = wc::fromUtf8(in.take(16));
        std::wstring out = wc::format(fmt, i, d, text.c_str(), u, w, d, i, "narrow");
        fuzz::require(out.size() < (std::size_t(1) << 24));
        out = wc::format(fmt, d, d, w, i);
        return 0;
    }
    const std::wstring input = wc::fromUtf8(in.rest());
    int i = 0;
    unsigned u = 0;
    long long ll = 0;
    short sh = 0;
    float f = 0;
    double d = 0;
    wchar_t word[8] = {};
    char narrow[8] = {};
    const int n = wc::scan(input, fmt, &i, &d, word, &u, &ll, &f, &sh, narrow);
    fuzz::require(n >= -1 && n <= 8);
    return 0;
}

// Fuzzes the hatch pattern file reader: the input is the file "f.pat" and
// the hatch asks for its pattern "F". Setting the pattern refuses it, or the
// hatch takes finite families and evaluates over a unit square to finite
// lines, or refuses the evaluation as too many lines: never unbounded work.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "zrx/db.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = fuzz::folder("pattern");
    fuzz::writeFile(folder / "f.pat", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring name = wc::fromUtf8((folder / "f").string());
    ZcDbHatch hatch;
    if (hatch.setPattern(ZcDbHatch::kCustomDefined, name.c_str()) != Zcad::eOk) return 0;
    ZcGePoint2dArray square;
    square.append(ZcGePoint2d(0, 0));
    square.append(ZcGePoint2d(10, 0));
    square.append(ZcGePoint2d(10, 10));
    square.append(ZcGePoint2d(0, 10));
    fuzz::require(hatch.appendLoop(1, square, ZcGeDoubleArray()) == Zcad::eOk);
    const Zcad::ErrorStatus es = hatch.evaluateHatch();
    if (es != Zcad::eOk) {
        fuzz::require(es == Zcad::eOutOfMemory && hatch.numHatchLines() == 0);
        return 0;
    }
    ZcGePoint2dArray starts, ends;
    hatch.getHatchLineData(starts, ends);
    fuzz::require(starts.length() == ends.length());
    for (int i = 0; i < starts.length(); ++i) {
        fuzz::require(std::isfinite(starts[i].x) && std::isfinite(starts[i].y));
        fuzz::require(std::isfinite(ends[i].x) && std::isfinite(ends[i].y));
    }
    return 0;
}

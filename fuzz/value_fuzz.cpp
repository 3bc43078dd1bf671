// Fuzzes the typed values: the first byte picks a kind, the rest is a format
// string and a prompt text (split at the first line feed) and a number.
// A format string taken writes back as a string that is taken again and
// writes back the same; a prompt read gives a finite number; shown texts
// of any number come back in bounded time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_common.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluemass.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluetime.h"
#include "tqstyles/tqstvaluevolume.h"
#include "tqstyles/tqstvalueangle.h"
#include "wincore/codepage.h"

namespace {

std::unique_ptr<TqStValue> make(unsigned kind) {
    switch (kind % 15) {
        case 0:
            return std::make_unique<TqStValueDistance>();
        case 1:
            return std::make_unique<TqStValueElevation>();
        case 2:
            return std::make_unique<TqStValueAngle>();
        case 3:
            return std::make_unique<TqStValueDirection>();
        case 4:
            return std::make_unique<TqStValueArea>();
        case 5:
            return std::make_unique<TqStValueVolume>();
        case 6:
            return std::make_unique<TqStValueGrade>();
        case 7:
            return std::make_unique<TqStValueStation>();
        case 8:
            return std::make_unique<TqStValueCoordinate>();
        case 9:
            return std::make_unique<TqStValueMass>();
        case 10:
            return std::make_unique<TqStValueTime>();
        case 11:
            return std::make_unique<TqStValuePaper>();
        case 12:
            return std::make_unique<TqStValueInteger>();
        case 13:
            return std::make_unique<TqStValueString>();
        default:
            return std::make_unique<TqStValueDouble>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    const unsigned kind = in.byte();
    double number = 0.0;
    const std::string_view raw = in.take(8);
    std::memcpy(&number, raw.data(), raw.size());
    const std::wstring text = wc::fromUtf8(in.rest());
    const std::size_t cut = text.find(L'\n');
    const CString format = text.substr(0, cut).c_str();
    const CString prompt =
        cut == std::wstring::npos ? CString() : CString(text.substr(cut + 1).c_str());

    std::unique_ptr<TqStValue> value = make(kind);
    if (value->setFormatString(format) == 1) {
        const CString written = value->formatString();
        std::unique_ptr<TqStValue> again = make(kind);
        fuzz::require(again->setFormatString(written) == 1);
        fuzz::require(again->formatString() == written);
    }
    value->valueString(number);
    value->valueString(static_cast<int>(kind) - 128);
    if (const auto* real = dynamic_cast<const TqStValueDouble*>(value.get())) {
        double read = 0.0;
        if (real->promptToValue(prompt, read) == 1) fuzz::require(std::isfinite(read));
        real->valueToPrompt(number);
    }
    return 0;
}

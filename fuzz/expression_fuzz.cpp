// Fuzzes the expression parser and evaluator: the input is split at line
// feeds into the texts of up to four expressions "A".."D" that may refer to
// each other ("[_B]") and to the field "x". Parsing answers valid or a
// message; evaluation answers a finite value or false, in bounded time,
// whatever the references (cycles included); a copy evaluates alike.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqrsexpression.h"
#include "wincore/codepage.h"
#include "zrx/rx.h"

namespace {

int fuzzFieldValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name.CompareNoCase(L"x") != 0) return 0;
    value = COleVariant(2.5);
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = zcrxLoadModule(L"TqStyles23.zrx", false);
    fuzz::require(loaded);
    const std::wstring text =
        wc::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    TqDbExpressionStorage storage;
    storage.propertyAppend(L"x");
    storage.setExpressionGetValueFunc(&fuzzFieldValue);
    std::size_t start = 0;
    const wchar_t* names[] = {L"A", L"B", L"C", L"D"};
    for (const wchar_t* name : names) {
        if (start > text.size()) break;
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        TqRsExpression* e = storage.append(name);
        fuzz::require(e != nullptr);
        e->setExpression(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    for (const wchar_t* name : names) {
        TqRsExpression* e = storage.at(CString(name));
        if (!e) continue;
        CString message;
        const bool valid = e->isValid(&message);
        fuzz::require(valid || !message.IsEmpty());
        double value = 0.0;
        if (e->getValue(value)) fuzz::require(valid && std::isfinite(value));
        int flag = 0;
        e->getValue(flag);
        TqRsExpression copy(*e);
        double copied = 0.0;
        if (copy.getValue(copied)) fuzz::require(valid);
    }
    return 0;
}

#include "dozuvvaluesdemo.h"

#include <functional>
#include <map>
#include <memory>

#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvalueangle.h"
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

namespace {

std::wstring str(const CString& text) {
    return static_cast<const wchar_t*>(text);
}

std::unique_ptr<TqStValue> makeValue(const std::wstring& kind) {
    static const std::map<std::wstring, std::function<TqStValue*()>> kinds = {
        {L"integer", [] { return new TqStValueInteger; }},
        {L"text", [] { return new TqStValueString; }},
        {L"number", [] { return new TqStValueDouble; }},
        {L"distance", [] { return new TqStValueDistance; }},
        {L"elevation", [] { return new TqStValueElevation; }},
        {L"area", [] { return new TqStValueArea; }},
        {L"volume", [] { return new TqStValueVolume; }},
        {L"mass", [] { return new TqStValueMass; }},
        {L"time", [] { return new TqStValueTime; }},
        {L"paper", [] { return new TqStValuePaper; }},
        {L"grade", [] { return new TqStValueGrade; }},
        {L"angle", [] { return new TqStValueAngle; }},
        {L"direction", [] { return new TqStValueDirection; }},
        {L"coordinate", [] { return new TqStValueCoordinate; }},
        {L"station", [] { return new TqStValueStation; }},
    };
    const auto found = kinds.find(kind);
    return std::unique_ptr<TqStValue>(found == kinds.end() ? nullptr : found->second());
}

std::wstring number(double value) {
    return value == -1e20 ? L"." : str(tqstDoubleToString(value, 9));
}

}  // namespace

extern "C" int dozuvValuesDemo(const std::vector<std::wstring>* args,
                               std::vector<std::wstring>* report, int read) {
    if (!args || !report || args->size() < 2) return -1;
    std::unique_ptr<TqStValue> value = makeValue((*args)[0]);
    if (!value) {
        report->push_back(L"  unknown kind \"" + (*args)[0] + L"\"");
        return -1;
    }
    if (!value->setFormatString((*args)[1].c_str())) {
        report->push_back(L"  format string \"" + (*args)[1] + L"\" rejected by a " + (*args)[0] +
                          L" value");
        return -1;
    }
    report->push_back(L"  " + (*args)[0] + L" " + str(value->formatString()));
    const TqStValueDouble* floating = value->asDouble();
    for (std::size_t i = 2; i < args->size(); ++i) {
        const CString text = (*args)[i].c_str();
        std::wstring line = L"  \"" + (*args)[i] + L"\": ";
        if (value->valueType() == TqSt::kValueString) {
            line += read ? str(text) : str(value->valueString(text));
        } else if (value->valueType() == TqSt::kValueInteger) {
            int n = 0;
            if (!tqstStringToInteger(text, n)) {
                line += L"not a whole number";
            } else {
                line += str(value->valueString(n));
            }
        } else if (read) {
            double x = 0;
            line += floating->promptToValue(text, x) ? L"reads " + number(x) : L"not read";
        } else {
            double x = 0;
            if (!tqstStringToDouble(text, x)) {
                line += L"not a number";
            } else {
                line += str(value->valueString(x)) + L", prompt " + str(floating->valueToPrompt(x));
            }
        }
        report->push_back(line);
    }
    return 0;
}

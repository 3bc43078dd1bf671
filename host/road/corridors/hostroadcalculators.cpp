/*
 * Builds the parameter descriptions that subassembly calculators offer, reads their values back
 * from a calculation's state, and registers the host's lane and side slope calculators. A reader
 * looks a value up by the key its parameter was built with and returns the caller's fallback when
 * none is found. Registration must come before subassemblies are made or computed, and may be
 * repeated, since a name already taken is skipped.
 */
#include "internal/hostroadcalculators.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostroadsurfacesection.h"
#include "internal/hostroaddaylight.h"
#include "internal/hostroadlane.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqrsparamvalue.h"

namespace dozuv::road {

TqCrParam sideParam() {
    TqCrParam p(TqCr::kParamBoolean);
    p.setKey(kSideKey);
    p.setName(L"Сторона");
    p.setDescription(L"С какой стороны от точки вставки лежит элемент");
    p.setTrueFalseStrings(L"Справа", L"Слева");
    p.setValueBoolean(false);
    p.setEditable(true);
    return p;
}

TqCrParam distanceParam(const wchar_t* key, const wchar_t* name, double value,
                        TqCr::ParamRangeType range) {
    TqCrParam p(TqCr::kParamDouble);
    p.setKey(key);
    p.setName(name);
    p.setDoubleType(TqCr::kDoubleDistance);
    p.setRangeType(range);
    p.setValueDouble(value);
    p.setEditable(true);
    return p;
}

TqCrParam textParam(const wchar_t* key, const wchar_t* name, const wchar_t* value) {
    TqCrParam p(TqCr::kParamString);
    p.setKey(key);
    p.setName(name);
    p.setValueString(value);
    p.setEditable(true);
    return p;
}

// The fallback covers both a missing key and a null entry; a stored 0 is a value and is returned.
double stateDouble(TqCrCalculatedState& state, const wchar_t* key, double fallback) {
    TqRsParamValue* value = nullptr;
    if (state.inputParameters().Lookup(key, value) && value) return value->valueDouble();
    return fallback;
}

CString stateText(TqCrCalculatedState& state, const wchar_t* key, const wchar_t* fallback) {
    TqRsParamValue* value = nullptr;
    if (state.inputParameters().Lookup(key, value) && value) return value->valueString();
    return fallback;
}

// The result multiplies offsets: a width of 3.5 ends at 3.5 on the right and -3.5 on the left. A
// missing value counts as left, like the parameter's default.
double stateSide(TqCrCalculatedState& state) {
    TqRsParamValue* value = nullptr;
    if (state.inputParameters().Lookup(kSideKey, value) && value && value->valueBoolean())
        return 1.0;
    return -1.0;
}

// Splits at commas, trims each part and drops empty ones: " A, ,B," gives A and B. Duplicates
// stay.
ZcArray<CString> codeList(const CString& text) {
    ZcArray<CString> codes;
    CString rest = text;
    rest.Trim();
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(L',');
        CString code = comma < 0 ? rest : rest.Left(comma);
        code.Trim();
        if (!code.IsEmpty()) codes.append(code);
        if (comma < 0) break;
        rest = rest.Mid(comma + 1);
        rest.Trim();
    }
    return codes;
}

void registerCorridorCalculators() {
    // A calculator of another module under the same name stays: the host's
    // would replace it, and the drawing's subassemblies are its.
    if (!tqcrSubassemblyBaseClass(CString(kLaneClass)))
        tqcrRegisterSubassemblyBaseClass(new HostRoadLane());
    if (!tqcrSubassemblyBaseClass(CString(kDaylightClass)))
        tqcrRegisterSubassemblyBaseClass(new HostRoadDaylight());
    installSurfaceSection();
}

}  // namespace dozuv::road

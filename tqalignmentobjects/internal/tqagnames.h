#pragma once
// Free names for what an alignment lists by name.
#include "wincore/cstring.h"
#include "wincore/format.h"

namespace tqag {

// The largest suffix a free name is looked for with.
inline constexpr int kLastNameSuffix = 999999;

// The name when `taken` says no, else the first of name + " (1)", " (2)"...
// that it does not take; the candidate of the last suffix when all are.
template <class Taken>
CString nextFreeName(const CString& name, Taken&& taken) {
    if (!taken(name)) return name;
    CString candidate;
    for (int i = 1; i <= kLastNameSuffix; ++i) {
        candidate = name + CString(wc::format(L" (%d)", i).c_str());
        if (!taken(candidate)) break;
    }
    return candidate;
}

}  // namespace tqag

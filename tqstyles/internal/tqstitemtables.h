#pragma once
// The tokens of the format-string items and the unit tables of the measured
// kinds, shared by the value classes.
#include <string_view>

#include "wincore/cstring.h"

struct TqStItemToken {
    int code;
    const wchar_t* token;
};

struct TqStItemTable {
    wchar_t letter;
    const TqStItemToken* tokens;
    int count;
};

// One display unit: its item token, its Russian abbreviation and the two
// conversions, computed in the order the unit's definition writes them.
struct TqStUnit {
    const wchar_t* token;
    const wchar_t* text;
    double (*toUnits)(double);
    double (*toValue)(double);
};

struct TqStUnitTable {
    const TqStItemTable* items;
    const TqStUnit* units;
    int count;

    const TqStUnit* find(int code) const {
        return code >= 0 && code < count ? &units[code] : nullptr;
    }
    double toUnits(int code, double x) const {
        const TqStUnit* u = find(code);
        return u ? u->toUnits(x) : x;
    }
    double toValue(int code, double x) const {
        const TqStUnit* u = find(code);
        return u ? u->toValue(x) : x;
    }
    // A code outside the table has no unit text.
    CString text(int code) const {
        const TqStUnit* u = find(code);
        return u ? CString(u->text) : CString();
    }
    // The same without a copy. Unit texts are a few letters: counted here,
    // as a library call costs more than the count.
    std::wstring_view view(int code) const {
        const TqStUnit* u = find(code);
        if (!u) return {};
        std::size_t n = 0;
        while (n < 8 && u->text[n]) ++n;
        return n < 8 ? std::wstring_view(u->text, n) : std::wstring_view(u->text);
    }
};

namespace tqstitems {
int readItem(const CString& item, const TqStItemTable& table, int& code);
CString writeItem(const TqStItemTable& table, int code);

extern const TqStUnitTable kDistanceUnits;
extern const TqStUnitTable kAreaUnits;
extern const TqStUnitTable kVolumeUnits;
extern const TqStUnitTable kMassUnits;
extern const TqStUnitTable kTimeUnits;
}  // namespace tqstitems

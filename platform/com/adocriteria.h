#pragma once
// Values of the ADO stand-in's records, and ADO's small criteria grammar for
// Filter, Find and Sort, evaluated in memory (internal to platform/com).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/variantt.h"

namespace tqcom::ado {

// One field of one record, as SQLite stores it.
struct Value {
    enum Kind { kNull, kInt, kReal, kText, kBlob };
    Kind kind = kNull;
    std::int64_t i = 0;
    double r = 0;
    std::wstring text;
    std::string bytes;  // blobs

    static Value fromVariant(const VARIANT& v);  // raises _com_error on a type it cannot store
    _variant_t toVariant() const;
    bool isNumber() const { return kind == kInt || kind == kReal; }
    double number() const { return kind == kInt ? static_cast<double>(i) : r; }
};

// Dates: a DATE (days since 1899-12-30) as ISO-8601 text
// "YYYY-MM-DD HH:MM:SS[.fff]" (empty outside the years 0 to 9999), and back
// from such text (a "T" between date and time, a "Z" or an offset after it
// allowed; an offset is taken to UTC). A number in a date column is a day
// count when within the DATE's range, else seconds since 1970.
std::wstring isoFromDate(double date);
bool dateFromIso(std::wstring_view text, double& date);
double dateFromNumber(double n);

// What a column holds by its declared type, as SQLite's affinity rules read
// it, with dates and truth values told apart; kUnknown for an expression or
// a type that names nothing (the values then tell).
enum class ColumnKind { kUnknown, kInteger, kBigInteger, kReal, kText, kBlob, kDate, kBool };
ColumnKind columnKindOf(const char* declaredType);
VARTYPE typeOfKind(ColumnKind kind);  // VT_EMPTY for kUnknown
// A value as a field of that kind hands it out: dates as VT_DATE, truth
// values as VT_BOOL, anything else (text that is no date included) as is.
_variant_t toVariantAs(const Value& v, ColumnKind kind);

// SQLite's order: NULL, numbers, text (here without regard to case), bytes.
int compareValues(const Value& a, const Value& b);

[[noreturn]] void raise(HRESULT hr, const std::wstring& description);

// A parsed criteria text: clauses "field operator literal" joined by AND and
// OR (AND binds first) with parentheses. Field names may stand in [ ].
class Criteria {
public:
    // Field names are resolved here; an unknown field, operator or a
    // malformed literal raises adErrInvalidArgument. With `singleClause`
    // (Find) only one clause is allowed.
    Criteria();
    Criteria(const std::wstring& text, const std::vector<std::wstring>& fieldNames,
             bool singleClause);
    ~Criteria();
    Criteria(Criteria&&) noexcept;
    Criteria& operator=(Criteria&&) noexcept;
    bool empty() const { return !m_root; }
    bool matches(const std::vector<Value>& record) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

// "field [ASC|DESC], ..." resolved to field positions.
struct SortKey {
    int field = 0;
    bool descending = false;
};
std::vector<SortKey> parseSort(const std::wstring& text,
                               const std::vector<std::wstring>& fieldNames);

// The position of a field by name without regard to case; -1 when none.
int findField(const std::vector<std::wstring>& fieldNames, std::wstring_view name);

}  // namespace tqcom::ado

/*
 * Tells whether a name is taken in a database object, builds the next free name, and orders lists
 * of names together with their companion arrays. A name search opens its owner once for reading
 * and puts its questions to that one open object. The sorts first work out an order of indices and
 * then apply it to each array in turn, which keeps the arrays in step; lengths are checked before
 * anything moves. Natural order reduces each text to a key and compares only the keys.
 */
#include "tqstyles/tqstnames.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Bounds the search in tqstGetNextName, so it ends even when each candidate is taken.
constexpr int kLastNameNumber = 99999;

// The index serves as the rank in comparisons, so the entries must stay in ascending order. They
// are upper case because texts are upper-cased before the lookup.
const wchar_t* const kRomanNumerals[] = {L"I",  L"II",  L"III",  L"IV", L"V",
                                         L"VI", L"VII", L"VIII", L"IX", L"X"};

// The owner's answer for one name: taken or not; `opened` false when the
// owner cannot be opened.
class NameOwner {
public:
    // The owner stays open for reading as long as this object lives, so a long search for a free
    // name needs a single open.
    explicit NameOwner(const ZcDbObjectId& id) : m_owner(id, ZcDb::kForRead) {}
    Zcad::ErrorStatus status() const { return m_owner.openStatus(); }
    bool taken(const CString& name) const {
        // The object may be used only after a successful open; otherwise the name counts as free.
        if (m_owner.openStatus() != Zcad::eOk) return false;
        if (const TqDbTreeNode* node = TqDbTreeNode::cast(m_owner.object()))
            return node->isKeyExist(name);
        if (const TqDbLabelStyle* style = TqDbLabelStyle::cast(m_owner.object()))
            return !style->at(name).isNull();
        return false;
    }
    // Separates an owner that can hold names from one for which taken() is false whatever the
    // name.
    bool holdsNames() const {
        return m_owner.openStatus() == Zcad::eOk && (TqDbTreeNode::cast(m_owner.object()) ||
                                                     TqDbLabelStyle::cast(m_owner.object()));
    }

private:
    ZcDbObjectPointer<ZcDbObject> m_owner;
};

// Only the ten ASCII digits pass, because runValue subtracts L'0' from whatever is let through.
bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// A run of digits as a signed 32-bit number; a run too long for it reads
// as the largest one.
int runValue(const wchar_t* begin, const wchar_t* end) {
    // The 64-bit sum cannot overflow: it is compared with INT_MAX after each digit, so it grows to
    // at most ten times that plus 9.
    long long value = 0;
    for (const wchar_t* p = begin; p != end; ++p) {
        value = value * 10 + (*p - L'0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// Brings a comparison result of any size down to -1, 0 or 1; tqstSmartSort tests for exactly 1.
int signOf(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// What the natural comparison needs of a text, worked out once.
struct SmartKey {
    CString text;  // trimmed, upper case
    // The value is also the rank between kinds: the lower one comes first.
    int kind = 2;  // 0 Roman numeral, 1 starts with a digit, 2 other
    // Index into kRomanNumerals, so 0 means "I".
    int roman = 0;
    int number = 0;            // kind 1
    // What follows the leading digits, or a single blank when the text as a whole was read as an
    // integer.
    CString rest;              // kind 1
    // The digit runs from left to right; empty when the text has none.
    std::vector<int> numbers;  // kind 2
};

// " x " becomes the Roman numeral with index 9, "12A" the number 12 with rest "A", and "PK 3+20"
// the numbers 3 and 20. An empty text keeps the default kind 2.
SmartKey smartKeyOf(CString text) {
    SmartKey key;
    text.Trim();
    text.MakeUpper();
    key.text = text;
    if (text.IsEmpty()) return key;
    for (int i = 0; i < static_cast<int>(std::size(kRomanNumerals)); ++i) {
        // The whole text has to match: "IV" is a numeral, while "IV A" is treated as other text.
        if (text == kRomanNumerals[i]) {
            key.kind = 0;
            key.roman = i;
            return key;
        }
    }
    const wchar_t* s = text.GetString();
    const wchar_t* end = s + text.GetLength();
    if (isDigit(s[0])) {
        key.kind = 1;
        int whole = 0;
        if (tqutStrToInt(s, whole)) {
            key.number = whole;
            // A blank has a lower code than letters, so "12" is placed before "12A".
            key.rest = L" ";
        } else {
            const wchar_t* p = s;
            while (p != end && isDigit(*p)) ++p;
            key.number = runValue(s, p);
            key.rest = CString(p);
        }
        return key;
    }
    key.kind = 2;
    for (const wchar_t* p = s; p != end;) {
        if (!isDigit(*p)) {
            ++p;
            continue;
        }
        const wchar_t* run = p;
        while (p != end && isDigit(*p)) ++p;
        key.numbers.push_back(runValue(run, p));
    }
    return key;
}

// The sign is the reverse of the usual compare functions: 1 means that `a` comes first. That is
// why the text comparisons below have their operands swapped.
int smartCompareKeys(const SmartKey& a, const SmartKey& b) {
    if (a.text.IsEmpty() || b.text.IsEmpty()) return 0;
    if (a.kind != b.kind) return a.kind < b.kind ? 1 : -1;
    switch (a.kind) {
        case 0:
            return a.roman == b.roman ? 0 : (a.roman < b.roman ? 1 : -1);
        case 1:
            if (a.number != b.number) return a.number < b.number ? 1 : -1;
            return signOf(b.rest.Compare(a.rest));
        default:
            break;
    }
    const bool aDigits = !a.numbers.empty(), bDigits = !b.numbers.empty();
    if (aDigits != bDigits) return aDigits ? 1 : -1;
    if (!aDigits) return signOf(b.text.Compare(a.text));
    // The count of numbers decides before their values, so "A 9" comes before "A 1-2".
    if (a.numbers.size() != b.numbers.size()) return a.numbers.size() < b.numbers.size() ? 1 : -1;
    for (std::size_t i = 0; i < a.numbers.size(); ++i) {
        const int c = tqutIntCmp(a.numbers[i], b.numbers[i]);
        if (c != 0) return c < 0 ? 1 : -1;
    }
    // Letters play no part once both texts have numbers: "A 1" and "B 1" are equivalent, and a
    // stable sort leaves them as they were.
    return 0;
}

// Puts every array in the order `order` gives (order[i]: the old index of
// the entry that goes to i).
template <class T>
void applyOrder(ZcArray<T>& values, const std::vector<int>& order) {
    // The old values are copied first because writing in place would overwrite entries still to be
    // read. Entries of a longer companion array beyond the order's size stay where they are.
    std::vector<T> old;
    old.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) old.push_back(values[static_cast<int>(i)]);
    for (std::size_t i = 0; i < order.size(); ++i) values[static_cast<int>(i)] = old[order[i]];
}

// The order of the names by `before`, stable so that equal names keep theirs.
template <class Before>
std::vector<int> sortedOrder(int count, Before before) {
    // `before` receives indices into the caller's list, not names, and must answer false for equal
    // entries, as std::stable_sort requires.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

template <class Number>
bool sortNamesWithNumbers(ZcArray<Number>& numbers, ZcArray<CString>& names,
                          ZcArray<CString>* secondNames) {
    const int n = names.length();
    // Checked before the shortcut for short lists, so one name with no number still fails.
    if (numbers.length() < n || (secondNames && secondNames->length() < n)) return false;
    if (n < 2) return true;
    // The comparison reads the names through a reference, so the order must be complete before
    // applyOrder moves them.
    const std::vector<int> order =
        sortedOrder(n, [&names](int a, int b) { return names[a].CollateNoCase(names[b]) < 0; });
    applyOrder(names, order);
    applyOrder(numbers, order);
    if (secondNames) applyOrder(*secondNames, order);
    return true;
}

}  // namespace

bool tqstIsNameExist(const ZcDbObjectId& ownerId, const CString& name, Zcad::ErrorStatus* status) {
    NameOwner owner(ownerId);
    if (status) *status = owner.status();
    return owner.taken(name);
}

CString tqstGetNextName(const ZcDbObjectId& ownerId, const CString& baseName,
                        Zcad::ErrorStatus* status) {
    NameOwner owner(ownerId);
    if (status) *status = owner.status();
    // A base name is returned as it is when it is free, when the owner did not open, or when the
    // owner is of a kind that holds no names.
    if (!owner.holdsNames() || !owner.taken(baseName)) return baseName;
    CString candidate;
    for (int i = 1; i <= kLastNameNumber; ++i) {
        // With "Road" and "Road (1)" taken, the second pass finds "Road (2)" free and stops.
        candidate.Format(L"%s (%d)", baseName.GetString(), i);
        if (!owner.taken(candidate)) break;
    }
    return candidate;
}

CString tqstTrimNameNumber(const CString& name) {
    CString text = name;
    text.Trim();
    if (text.IsEmpty() || text.Right(1) != L")") return text;
    const int open = text.Find(L" (");
    if (open < 0) return text;
    // For "Road (2)" the bracket is found at 4 and the length is 8, so one character from index 6
    // is taken: "2". In "A (b) (2)" the first " (" counts, the inside is "b) (2", and the text
    // stays whole.
    const CString inside = text.Mid(open + 2, text.GetLength() - open - 3);
    int number = 0;
    if (inside == TqSt::g_strUnset || tqutStrToInt(inside.GetString(), number))
        return text.Left(open);
    return text;
}

// The numbers only follow their names; they have no influence on the order.
bool tqstSortNameNumber(ZcArray<int>& numbers, ZcArray<CString>& names,
                        ZcArray<CString>* secondNames) {
    return sortNamesWithNumbers(numbers, names, secondNames);
}

bool tqstSortNameNumber(ZcArray<std::int64_t>& numbers, ZcArray<CString>& names,
                        ZcArray<CString>* secondNames) {
    return sortNamesWithNumbers(numbers, names, secondNames);
}

bool tqstSortNameObjectId(ZcArray<CString>& names, ZcDbObjectIdArray& ids) {
    const int n = names.length();
    if (ids.length() < n) return false;
    if (n < 2) return true;
    const std::vector<int> order =
        sortedOrder(n, [&names](int a, int b) { return names[a].CollateNoCase(names[b]) < 0; });
    applyOrder(names, order);
    applyOrder(ids, order);
    return true;
}

// The arguments are copies, so trimming and upper-casing do not reach the caller's texts.
int tqstSmartCompare(CString first, CString second) {
    return smartCompareKeys(smartKeyOf(first), smartKeyOf(second));
}

bool tqstSmartSort(ZcArray<CString>& names, ZcDbObjectIdArray* ids) {
    const int n = names.length();
    if (ids && ids->length() < n) return false;
    if (n < 2) return true;
    // Each text is trimmed, upper-cased and split into its numbers once.
    std::vector<SmartKey> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) keys.push_back(smartKeyOf(names[i]));
    // Only a result of 1 means "before"; equivalent names give false both ways and keep their
    // order.
    const std::vector<int> order =
        sortedOrder(n, [&keys](int a, int b) { return smartCompareKeys(keys[a], keys[b]) == 1; });
    applyOrder(names, order);
    if (ids) applyOrder(*ids, order);
    return true;
}

// Without a bar the whole text serves as both name and description. Only the first bar splits, so
// a later one stays in the description.
CString tqstStringGetPropertyName(const CString& text) {
    const int bar = text.Find(L'|');
    return bar < 0 ? text : text.Left(bar);
}

CString tqstStringGetPropertyDescription(const CString& text) {
    const int bar = text.Find(L'|');
    return bar < 0 ? text : text.Mid(bar + 1);
}

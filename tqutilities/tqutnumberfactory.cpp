/*
 * Keeps a list of integers that is sorted on demand, and converts between such lists and range
 * texts. The flag m_bSorted tells whether m_numbers is known to be ascending; appending clears it,
 * and find sorts first so that it can search by halving. Range texts go through parseRanges, which
 * cuts them into TqUtDomen pieces; getFactoryFromString picks the held numbers that lie in those
 * pieces, while isHasError wants only the verdict. In the other direction stringOfUsedNumbers
 * folds consecutive numbers into ranges. Duplicates may be present until removeDuplicates runs.
 */
#include "tqutilities/tqutnumberfactory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tqbase/tqbsprogress.h"
#include "wincore/crt.h"

const int TqUtNumberFactory::FIRST_NUMBER = 1;
const int TqUtNumberFactory::LAST_NUMBER = 2000000;

namespace {

// The ranges of a range text in text order; false for a bad text.
bool parseRanges(const CString& text, std::vector<TqUtDomen>& ranges) {
    ranges.clear();
    std::wstring s = static_cast<const wchar_t*>(text);
    // Blanks go before any check, so "1 - 5" reads as "1-5" and "1 2" as "12". Other white space
    // is refused by the next test.
    s.erase(std::remove(s.begin(), s.end(), L' '), s.end());
    if (s.find_first_not_of(L"0123456789,-") != std::wstring::npos) return false;
    const auto first = s.find_first_not_of(L',');
    if (first == std::wstring::npos) return false;
    // Outer commas are cut off here and inner runs are skipped in the loop: ",3-1,,7," becomes
    // "3-1,,7" and gives the ranges 3 to 1 and 7 to 7.
    s = s.substr(first, s.find_last_not_of(L',') - first + 1);
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find(L',', pos);
        if (end == std::wstring::npos) end = s.size();
        TqUtDomen range;
        if (!range.setFromString(s.substr(pos, end - pos).c_str())) return false;
        ranges.push_back(range);
        pos = s.find_first_not_of(L',', end);
        if (pos == std::wstring::npos) break;
    }
    return !ranges.empty();
}

}  // namespace

// Keeps the bounds in the order written, so "9-4" stores 9 and 4. "-5", "5-" and "1-2-3" are
// refused. The characters aren't checked here; parseRanges has done that before it calls.
bool TqUtDomen::setFromString(const CString& piece) {
    const std::wstring s = static_cast<const wchar_t*>(piece);
    const auto dash = s.find(L'-');
    if (dash == std::wstring::npos) {
        m_nFirst = m_nSecond = _wtoi(s.c_str());
        return true;
    }
    if (s.find(L'-', dash + 1) != std::wstring::npos) return false;
    if (dash == 0 || dash + 1 == s.size()) return false;
    m_nFirst = _wtoi(s.substr(0, dash).c_str());
    m_nSecond = _wtoi(s.substr(dash + 1).c_str());
    return true;
}

bool TqUtDomen::isInside(int number) const {
    // Both ends count, and the smaller bound is worked out each time because "9-4" is stored the
    // wrong way round for a plain comparison.
    return number >= std::min(m_nFirst, m_nSecond) && number <= std::max(m_nFirst, m_nSecond);
}

TqUtNumberFactory::TqUtNumberFactory() = default;

TqUtNumberFactory::TqUtNumberFactory(const ZcArray<int>& numbers) {
    init(numbers);
}

TqUtNumberFactory::TqUtNumberFactory(const CStringArray& texts) {
    init(texts);
}

TqUtNumberFactory::TqUtNumberFactory(int count) {
    init(count);
}

TqUtNumberFactory::~TqUtNumberFactory() = default;

TqUtNumberFactory::TqUtNumberFactory(const TqUtNumberFactory& other)
    : m_numbers(other.m_numbers), m_bSorted(other.m_bSorted) {}

TqUtNumberFactory& TqUtNumberFactory::operator=(const TqUtNumberFactory& other) {
    if (this != &other) {
        m_numbers = other.m_numbers;
        m_bSorted = other.m_bSorted;
    }
    return *this;
}

int TqUtNumberFactory::init(int count) {
    m_bSorted = false;
    m_numbers.setLogicalLength(0);
    m_numbers.setLogicalLength(std::max(count, 0));
    return 1;
}

int TqUtNumberFactory::init(const ZcArray<int>& numbers) {
    m_numbers = numbers;
    m_bSorted = false;
    sort();
    // sort returns early on an empty array without setting the flag, so it is set here for that
    // case too.
    m_bSorted = true;
    return 1;
}

int TqUtNumberFactory::init(const CStringArray& texts) {
    ZcArray<int> numbers;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) numbers.append(_wtoi(texts[i]));
    return init(numbers);
}

void TqUtNumberFactory::append(int number) {
    if (find(number) >= 0) return;
    m_numbers.append(number);
    // Without this the sort below would trust the old flag and leave the new number at the end,
    // where find could miss it.
    m_bSorted = false;
    sort();
}

void TqUtNumberFactory::append(const ZcArray<int>& numbers) {
    sort();
    // New numbers are gathered first, so that every find searches the untouched, sorted array. A
    // number given twice is therefore added twice: 2, 2 appended to a set holding 1 gives 1, 2, 2.
    std::vector<int> added;
    for (int i = 0; i < numbers.length(); ++i)
        if (find(numbers[i]) < 0) added.push_back(numbers[i]);
    for (int n : added) m_numbers.append(n);
    m_bSorted = false;
    sort();
}

void TqUtNumberFactory::remove(int number) {
    const int at = find(number);
    // Takes out one entry only. Removing leaves the others in order, so the flag stays valid.
    if (at >= 0) m_numbers.removeAt(at);
}

void TqUtNumberFactory::clear() {
    m_numbers.setLogicalLength(0);
    m_bSorted = false;
}

void TqUtNumberFactory::sort() {
    if (m_bSorted || m_numbers.isEmpty()) return;
    std::sort(m_numbers.asArrayPtr(), m_numbers.asArrayPtr() + m_numbers.length());
    m_bSorted = true;
}

// Not const, since it may have to sort. The index is that of the first equal entry: in 3, 5, 5, 9
// the key 5 gives 1, while 4 stops at the first 5, differs from it and gives -1.
int TqUtNumberFactory::find(int number) {
    sort();
    const int* begin = m_numbers.asArrayPtr();
    const int* end = begin + m_numbers.length();
    const int* it = std::lower_bound(begin, end, number);
    return (it != end && *it == number) ? static_cast<int>(it - begin) : -1;
}

// Adjacent duplicates are dropped in place: a stored value of any size stays
// (an in-band marker would cut off values at or above it).
int TqUtNumberFactory::removeDuplicates() {
    if (m_numbers.isEmpty()) return 0;
    // std::unique drops only neighbouring equals, so the order has to be established first.
    sort();
    int* begin = m_numbers.asArrayPtr();
    int* end = begin + m_numbers.length();
    int* last = std::unique(begin, end);
    if (last == end) return 0;
    m_numbers.setLogicalLength(static_cast<int>(last - begin));
    return 1;
}

// Changes the object: it is left sorted and without duplicates. The numbers 1, 2, 3, 5, 8, 9 give
// "1-3,5,8-9"; a run's end is written only when the run breaks or the array ends.
CString TqUtNumberFactory::stringOfUsedNumbers() {
    CString text;
    if (m_numbers.isEmpty()) return text;
    removeDuplicates();
    sort();
    text.Format(L"%d", m_numbers[0]);
    bool run = false;
    for (int i = 1; i < m_numbers.length(); ++i) {
        // Widened because the difference of two far-apart ints, one of them negative, could
        // overflow an int.
        if (static_cast<long long>(m_numbers[i]) - m_numbers[i - 1] == 1) {
            run = true;
            continue;
        }
        if (run) text.AppendFormat(L"-%d", m_numbers[i - 1]);
        text.AppendFormat(L",%d", m_numbers[i]);
        run = false;
    }
    if (run) text.AppendFormat(L"-%d", m_numbers[m_numbers.length() - 1]);
    return text;
}

int TqUtNumberFactory::getFactoryFromString(const CString& text, TqUtNumberFactory& result,
                                            TqBsProgress* pProgress, int bProgress) {
    // The result is cleared before this set is read, so using the same object for both would
    // destroy the source. The early clear also means that a bad text or a cancel leaves the result
    // empty.
    if (&result == this) return 0;
    result.clear();
    std::vector<TqUtDomen> ranges;
    if (!parseRanges(text, ranges)) return 0;
    if (m_numbers.isEmpty()) return 1;
    sort();
    ZcArray<int> found;
    const int n = m_numbers.length();
    // This branch goes number by number so that progress and cancelling follow the array; the
    // other goes range by range, backwards for a reversed one. The final sort gives both the same
    // result. With 1 to 5 held, "1-3,2-4" yields 1, 2, 2, 3, 3, 4.
    if (bProgress) {
        if (pProgress) pProgress->StartOperation(0, n);
        for (int i = 0; i < n; ++i) {
            for (const TqUtDomen& range : ranges)
                if (range.isInside(m_numbers[i])) found.append(m_numbers[i]);
            if (pProgress) {
                if (pProgress->IsCanceled()) return 0;
                pProgress->SetOperationProgress(i);
            }
        }
        if (pProgress) pProgress->CompleteOperation();
    } else {
        for (const TqUtDomen& range : ranges) {
            if (range.m_nFirst > range.m_nSecond) {
                for (int i = n - 1; i >= 0; --i)
                    if (range.isInside(m_numbers[i])) found.append(m_numbers[i]);
            } else {
                for (int i = 0; i < n; ++i)
                    if (range.isInside(m_numbers[i])) found.append(m_numbers[i]);
            }
        }
    }
    result.m_numbers = found;
    result.m_bSorted = false;
    result.sort();
    result.m_bSorted = true;
    return 1;
}

int TqUtNumberFactory::isHasError(const CString& text) {
    std::vector<TqUtDomen> ranges;
    return parseRanges(text, ranges) ? 0 : 1;
}

int TqUtNumberFactory::compareFind(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    // Compares instead of subtracting, so extreme values can't overflow.
    return x < y ? -1 : (x == y ? 0 : 1);
}

int TqUtNumberFactory::compareSort(const void* a, const void* b) {
    return compareFind(a, b);
}

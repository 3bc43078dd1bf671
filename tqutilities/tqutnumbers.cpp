/*
 * Converts between numbers and texts, rounds, compares, sorts and searches numbers, and lays out
 * text in tab columns and lines of limited width. Parsing comes in a lenient form, which checks
 * the characters and leaves the reading to the runtime, and a strict form that builds the value
 * digit by digit. The decimal helpers build on each other: tqutDoubleToStr rounds through
 * tqutRoundDouble, tqutTrimDouble reads that text back, and tqutRound works from the trimmed
 * value. The functions share no state, but the binary searches need ascending input, such as
 * tqutQSort leaves.
 */
#include "tqutilities/tqutnumbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "wincore/crt.h"
#include "wincore/textcase.h"

namespace {

// "%.nf" built as the text is built everywhere in the module.
CString fixedFormat(int nDecimals) {
    CString fmt;
    // For 3 decimals "%%" gives the percent sign and "%d" the 3, which makes "%.3f".
    fmt.Format(L"%%.%df", nDecimals);
    return fmt;
}

bool onlyOf(const std::wstring& text, const wchar_t* allowed) {
    return text.find_first_not_of(allowed) == std::wstring::npos;
}

bool lenientCheck(const std::wstring& text, const wchar_t* allowed) {
    if (text.empty() || !onlyOf(text, allowed)) return false;
    if (std::count(text.begin(), text.end(), L'-') > 1) return false;
    if (std::count(text.begin(), text.end(), L'+') > 1) return false;
    if (std::count(text.begin(), text.end(), L'.') > 1) return false;
    const auto sign = text.find_last_of(L"+-");
    // The last sign has to be at index 0, so "+-5" fails here although it passes both sign counts,
    // and so does "5-".
    return sign == std::wstring::npos || sign == 0;
}

bool isExponentLetter(wchar_t c) {
    return c == L'e' || c == L'E' || c == L'd' || c == L'D';
}

bool isDenormal(double v) {
    return v != 0 && std::fpclassify(v) == FP_SUBNORMAL;
}

// Overwrites the text of the object it measures, so it must be given a scratch copy. When the
// extents can't be had the width is 0, which the line splitter takes as fitting.
double textWidth(ZcDbText* measure, const CString& text) {
    measure->setTextString(text);
    ZcDbExtents ext;
    if (measure->getGeomExtents(ext) != Zcad::eOk) return 0.0;
    return ext.maxPoint().x - ext.minPoint().x;
}

}  // namespace

bool tqutStrToDouble(const ZCHAR* pszText, double& dValue, bool bComma) {
    if (!pszText) return false;
    std::wstring text = pszText;
    // Commas are turned into points before the check, so "1,5" reads as 1.5, but "1,234,5" has two
    // points and is refused.
    if (bComma) std::replace(text.begin(), text.end(), L',', L'.');
    if (!lenientCheck(text, L"+-.0123456789")) return false;
    dValue = _wtof(text.c_str());
    return true;
}

bool tqutStrToInt(const ZCHAR* pszText, int& nValue) {
    if (!pszText) return false;
    const std::wstring text = pszText;
    // The point isn't in the allowed set, so "3.7" is refused rather than cut to 3.
    if (!lenientCheck(text, L"+-0123456789")) return false;
    nValue = _wtoi(text.c_str());
    return true;
}

// Reads sign, whole part, fraction and exponent in turn with one index. For "-1.5e3" the sign is
// -1, the whole part 1, the fraction 0.5 and the exponent 3, giving -1500. The output is first
// written once the text has passed every syntax check.
bool tqutStringToDouble(const ZCHAR* pszText, double& dValue) {
    if (!pszText) return false;
    std::wstring s = pszText;
    const auto first =
        std::find_if_not(s.begin(), s.end(), [](wchar_t c) { return std::iswspace(c); });
    const auto last =
        std::find_if_not(s.rbegin(), s.rend(), [](wchar_t c) { return std::iswspace(c); });
    if (first == s.end()) return false;
    // The reverse iterator's base lies just past the last character that isn't white space, so
    // both ends are trimmed. The text can't be empty here, which makes reading s[0] valid.
    s = std::wstring(first, last.base());
    std::size_t i = 0;
    double sign = 1;
    if (s[0] == L'-') {
        sign = -1;
        ++i;
    } else if (s[0] == L'+') {
        ++i;
    }
    if (i == s.size()) return false;

    int digits = 0;
    double whole = 0;
    for (; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c >= L'0' && c <= L'9') {
            whole = whole * 10 + (c - L'0');
            if (!std::isfinite(whole)) return false;
            ++digits;
        } else if (c == L'.' || isExponentLetter(c)) {
            break;
        } else {
            return false;
        }
    }
    double fraction = 0;
    if (i < s.size() && s[i] == L'.') {
        int p = -1;
        // p is the power of ten of the current digit, -1 for the first after the point. Zeros
        // count towards the limit on fraction digits as well.
        for (++i; i < s.size(); ++i, --p) {
            const wchar_t c = s[i];
            if (c >= L'0' && c <= L'9') {
                if (p <= -308) return false;
                const double term = (c - L'0') * std::pow(10.0, p);
                if (isDenormal(term)) return false;
                fraction += term;
                if (!std::isfinite(fraction)) return false;
                ++digits;
            } else if (isExponentLetter(c)) {
                break;
            } else {
                return false;
            }
        }
    }
    // Digits are counted over both parts, so ".5" and "5." pass while "." and "e5" don't.
    if (digits == 0) return false;
    if (i == s.size()) {
        dValue = sign * (whole + fraction);
        return std::isfinite(dValue);
    }
    ++i;  // the exponent letter
    int expSign = 1;
    if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) expSign = (s[i++] == L'-') ? -1 : 1;
    if (i == s.size()) return false;
    int exponent = 0;
    for (; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c < L'0' || c > L'9') return false;
        // Capped: anything past 308 is refused below anyway.
        exponent = std::min(exponent * 10 + (c - L'0'), 10000);
    }
    exponent *= expSign;
    // Checked before the power is taken, so that std::pow gets only exponents whose power of ten
    // is finite and not zero.
    if (exponent < -308 || exponent > 308) return false;
    dValue = sign * (whole + fraction) * std::pow(10.0, exponent);
    return std::isfinite(dValue) && !isDenormal(dValue);
}

double tqutRoundDouble(double dValue, int nDecimals) {
    // Zero has to leave here because the sign below comes from dividing the value by its own size;
    // infinities and NaN have no usable quotient either.
    if (std::isinf(dValue) || nDecimals < 0 || dValue == 0 || std::isnan(dValue)) return dValue;
    const int s = static_cast<int>(dValue / std::fabs(dValue));
    const double u = s / std::pow(10.0, nDecimals);
    const double r = std::fmod(dValue, u);
    double result = dValue - r;
    // s * r and u * 0.5 * s are the sizes of the remainder and of half a unit, so one test serves
    // both signs. For 2.675 and 2 decimals the remainder falls just short of 0.005 in binary; the
    // tolerance accepts it and 2.67 becomes 2.68.
    if (s * r - u * 0.5 * s > -1e-10) result += u;
    return result;
}

CString tqutDoubleToStr(double dValue, int nDecimals, bool bRound) {
    CString text;
    if (nDecimals < 0) {
        text.Format(L"%f", dValue);
        return text;
    }
    // The runtime rounds the stored binary value, so 2.675 with two decimals would print as
    // "2.67"; rounding first gives "2.68".
    if (bRound) dValue = tqutRoundDouble(dValue, nDecimals);
    text.Format(fixedFormat(nDecimals), dValue);
    return text;
}

double tqutTrimDouble(double dValue, int nDecimals) {
    // Going through the text gives the double nearest to the printed decimal, without the small
    // errors left by the rounding arithmetic.
    return _wtof(tqutDoubleToStr(dValue, nDecimals, true));
}

// Rounds twice, so the decimals matter: 2.4996 with 2 decimals is trimmed to 2.5 and gives 3,
// although it lies below one half itself. -2.5 gives -3.
int tqutRound(double dValue, int nDecimals) {
    const double v = tqutTrimDouble(dValue, nDecimals);
    const double c = std::trunc(v);
    if (std::fabs(v - c) < 0.5) return static_cast<int>(c);
    return static_cast<int>(v < 0 ? c - 1 : c + 1);
}

int tqutDoubleToInt(double dValue) {
    double whole = 0;
    const double fraction = std::modf(dValue, &whole);
    // The comparison is strict, unlike in tqutRound: 2.5 gives 2 and 2.6 gives 3, -2.5 gives -2
    // and -2.6 gives -3.
    if (std::fabs(fraction) > 0.5) whole += dValue < 0 ? -1 : 1;
    return static_cast<int>(whole);
}

CString tqutIntToStr(int nValue, int nWidth) {
    CString fmt, text;
    // A width of 5 builds "%5d", so 42 comes out with three blanks before it; -5 builds "%-5d" and
    // puts them after it.
    fmt.Format(L"%%%dd", nWidth);
    text.Format(fmt, nValue);
    return text;
}

CString tqutSignificantDoubleToStr(double dValue) {
    const double v = _wtof(tqutDoubleToStr(dValue, 9, true));
    CString text;
    for (int n = 0; n <= 9; ++n) {
        text.Format(fixedFormat(n), v);
        // Exact equality is meant, as v was itself read from a text of nine decimals. For 0.25 the
        // texts with 0 and 1 decimals read back differently, and "0.25" is returned.
        if (_wtof(text) == v) return text;
    }
    return text;
}

CString tqutLinearToString(double dValue) {
    CString text;
    // Leaves the rounding to the runtime, without tqutRoundDouble. Elevations and coordinates are
    // formatted through this function, so a change here affects all three.
    text.Format(L"%.4f", dValue);
    return text;
}

CString tqutElevationToString(double dValue) {
    return tqutLinearToString(dValue);
}

CString tqutCoordinateToString(double dValue) {
    return tqutLinearToString(dValue);
}

int tqutGetPrecision() {
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    return db ? db->luprec() : 2;
}

int tqutCompareValues(const ZCHAR* pszA, const ZCHAR* pszB, bool bAsText) {
    double a = 0, b = 0;
    // One text that isn't a number is enough to compare both as texts, and null then counts as
    // empty. "10" sorts after "9" as a number but before it as text.
    if (bAsText || !tqutStringToDouble(pszA, a) || !tqutStringToDouble(pszB, b))
        return wc::compareNoCase(pszA ? pszA : L"", pszB ? pszB : L"");
    if (std::fabs(a - b) <= 2.220446049250313e-16) return 0;
    return b > a ? -1 : 1;
}

int tqutIntCmp(int a, int b) {
    return a < b ? -1 : (a == b ? 0 : 1);
}

int tqutDblCmp(double a, double b) {
    return a < b ? -1 : (a == b ? 0 : 1);
}

void tqutQSort(int* pValues, int nCount) {
    if (pValues && nCount > 0) std::sort(pValues, pValues + nCount);
}

void tqutQSort(std::int64_t* pValues, int nCount) {
    if (pValues && nCount > 0) std::sort(pValues, pValues + nCount);
}

void tqutQSortDouble(ZcArray<double>& values) {
    // tqutDblCmp is no strict order once a NaN is present; sorting through a
    // total order keeps the sort well defined (NaNs go last).
    std::vector<double> v(values.asArrayPtr(), values.asArrayPtr() + values.length());
    std::sort(v.begin(), v.end(), [](double a, double b) {
        // A NaN never comes before anything, not even another NaN; testing a first keeps the order
        // strict, which std::sort requires.
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return a < b;
    });
    for (int i = 0; i < values.length(); ++i) values[i] = v[static_cast<std::size_t>(i)];
}

// Needs ascending values; among equal ones the index of the first is returned.
int tqutBSearch(int nKey, const int* pValues, int nCount) {
    if (!pValues || nCount <= 0) return -1;
    const int* it = std::lower_bound(pValues, pValues + nCount, nKey);
    return (it != pValues + nCount && *it == nKey) ? static_cast<int>(it - pValues) : -1;
}

int tqutBSearch(std::int64_t nKey, const std::int64_t* pValues, int nCount) {
    if (!pValues || nCount <= 0) return -1;
    const std::int64_t* it = std::lower_bound(pValues, pValues + nCount, nKey);
    return (it != pValues + nCount && *it == nKey) ? static_cast<int>(it - pValues) : -1;
}

const ZCHAR* tqutParseTabs(CString& text) {
    std::wstring s = static_cast<const wchar_t*>(text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != L'\t') continue;
        // i is already the column in the expanded text, since earlier tabs have been replaced. In
        // "ab", tab, "c" the tab is at 2, so 5 more blanks follow the one that replaces it and "c"
        // lands in column 8.
        const std::size_t more = 7 - (i % 8);
        s[i] = L' ';
        s.insert(i + 1, more, L' ');
        i += more;
    }
    text = s.c_str();
    // The pointer refers to the caller's string and holds only until that string is changed or
    // destroyed.
    return text;
}

void tqutPartitionStrings(const ZcDbText* pText, CStringArray& lines, double dWidth) {
    if (!pText) return;
    const std::wstring text = pText->textString() ? pText->textString() : L"";
    // textWidth changes the text it measures, so a clone is used, and it is deleted on every way
    // out.
    std::unique_ptr<ZcDbText> measure(static_cast<ZcDbText*>(pText->clone()));
    if (!measure) return;

    std::vector<std::wstring> words;
    std::size_t pos = 0;
    // An empty first word keeps one leading blank, as an empty last word keeps one trailing blank.
    // Runs of blanks between words shrink to one.
    if (!text.empty() && text[0] == L' ') words.emplace_back();
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(L' ', pos);
        if (start == std::wstring::npos) break;
        const std::size_t end = std::min(text.find(L' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
    if (!text.empty() && text.back() == L' ') words.emplace_back();

    std::size_t next = 0;
    while (next < words.size()) {
        CString line = words[next++].c_str();
        while (textWidth(measure.get(), line) <= dWidth && next < words.size()) {
            line += L' ';
            line += words[next].c_str();
            // The next word is tried on the line and counted only if it fits; otherwise the outer
            // test stops the loop with that word still attached.
            if (textWidth(measure.get(), line) <= dWidth) ++next;
        }
        if (next < words.size() || textWidth(measure.get(), line) > dWidth) {
            // Cuts off the word that didn't fit; it starts the next line. If "one two" fits but
            // "one two three" doesn't, the lines are "one two" and "three". A single word that is
            // too wide has no blank and stays whole.
            const int blank = line.ReverseFind(L' ');
            if (blank >= 0) line = line.Left(blank);
        }
        lines.Add(line);
    }
}

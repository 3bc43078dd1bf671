#pragma once
// Numbers to texts and back, rounding, comparing and sorting numbers and
// number texts, and two small text layouts (tabs, lines of a width).
// Everything formats and parses in the "C" locale: the decimal point is "."
// whatever the machine's locale, and only tqutStrToDouble's comma flag
// accepts ",".
#include <cstdint>

#include "afx/cstringarray.h"
#include "wincore/cstring.h"
#include "zrx/db.h"

// Lenient: only "+-.0123456789", at most one of each of "-", "+" and ".",
// a sign only first; with `bComma` every "," counts as ".". A lone sign or
// point reads as 0. The value is untouched when the text is refused.
bool tqutStrToDouble(const ZCHAR* pszText, double& dValue, bool bComma = false);
// The same for "+-0123456789".
bool tqutStrToInt(const ZCHAR* pszText, int& nValue);
// Strict: blanks around, a sign, digits with at most one point (at most 307
// fraction digits), an optional exponent of -308..308 after "e", "E", "d"
// or "D"; the value must be finite and not denormal. A text refused only for
// its value still leaves that value behind.
bool tqutStringToDouble(const ZCHAR* pszText, double& dValue);

// Halves away from zero; a remainder short of half a unit by at most 1e-10
// counts as a half. Infinities, NaN, 0 and negative counts come back as given.
double tqutRoundDouble(double dValue, int nDecimals);
// n fixed decimals ("%.nf"), rounded first with `bRound`. A negative count
// skips the rounding and formats with the runtime's default six decimals.
CString tqutDoubleToStr(double dValue, int nDecimals, bool bRound = true);
// The rounded text read back.
double tqutTrimDouble(double dValue, int nDecimals);
// The trimmed value rounded to a whole number, halves away from zero.
int tqutRound(double dValue, int nDecimals);
// Fractions above one half (strictly) go away from zero, halves toward it.
int tqutDoubleToInt(double dValue);
// "%<width>d": a negative width left-aligns, 0 adds no blanks.
CString tqutIntToStr(int nValue, int nWidth);
// The fewest decimals (at most 9) that read back as the value rounded to 9.
CString tqutSignificantDoubleToStr(double dValue);
CString tqutLinearToString(double dValue);
CString tqutElevationToString(double dValue);
CString tqutCoordinateToString(double dValue);
// The working drawing's LUPREC, 2 when it cannot be read.
int tqutGetPrecision();

template <class... A>
CString tqutStringFormat(const ZCHAR* pszFormat, const A&... args) {
    CString text;
    text.Format(pszFormat ? pszFormat : L"", args...);
    return text;
}

// As numbers when both texts pass tqutStringToDouble and `bAsText` is
// false (equal within 2.220446049250313e-16; -1 when b > a, else 1);
// otherwise the texts compared ignoring case (negative, 0 or positive).
int tqutCompareValues(const ZCHAR* pszA, const ZCHAR* pszB, bool bAsText);
int tqutIntCmp(int a, int b);
// -1 when a < b, 0 when equal, 1 otherwise (also when either is NaN).
int tqutDblCmp(double a, double b);
void tqutQSort(int* pValues, int nCount);
void tqutQSort(std::int64_t* pValues, int nCount);
void tqutQSortDouble(ZcArray<double>& values);
// The index of an element equal to the key in the sorted array, or -1.
int tqutBSearch(int nKey, const int* pValues, int nCount);
int tqutBSearch(std::int64_t nKey, const std::int64_t* pValues, int nCount);

// Every tab becomes blanks up to the next column that is a multiple of 8.
const ZCHAR* tqutParseTabs(CString& text);
// The text of a single-line text split at blanks into lines no wider than
// the width (measured by the text's extents with its own style); a word
// wider than the width alone is a line of its own.
void tqutPartitionStrings(const ZcDbText* pText, CStringArray& lines, double dWidth);

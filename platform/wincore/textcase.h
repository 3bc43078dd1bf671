#pragma once
// Case mapping, comparison without case and Russian collation through ICU:
// results never depend on the process locale or on installed locales.
#include <string>
#include <string_view>

namespace wc {

// Simple (one character to one character) mappings, so lengths never change.
wchar_t toUpper(wchar_t ch);
wchar_t toLower(wchar_t ch);
wchar_t foldCase(wchar_t ch);
std::wstring toUpper(std::wstring_view text);
std::wstring toLower(std::wstring_view text);
// Two texts are the same without regard to case exactly when these are.
std::wstring foldCase(std::wstring_view text);

// Ordinal comparison after simple case folding: <0, 0, >0 ("Ёлка" equals "ёЛКА").
int compareNoCase(std::wstring_view a, std::wstring_view b);
// Ordinal comparison of code points: <0, 0, >0.
int compareOrdinal(std::wstring_view a, std::wstring_view b);
// Russian collation (Cyrillic in dictionary order, "ё" sorting with "е";
// Latin before Cyrillic as Windows sorts); ignoreCase compares at secondary
// strength. -1, 0 or 1.
int collate(std::wstring_view a, std::wstring_view b, bool ignoreCase = false);

}  // namespace wc

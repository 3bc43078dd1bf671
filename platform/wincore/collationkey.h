#pragma once
// The sort key of a text under the Russian collation that wc::collate uses:
// comparing two keys byte by byte (std::string's operator<) orders the texts
// as wc::collate does, so a sort that compares each text many times takes
// its key once instead.
#include <string>
#include <string_view>

namespace wc {

std::string collationKey(std::wstring_view text, bool ignoreCase = false);

}  // namespace wc

#pragma once
// GUIDs: creation (random, version 4), the registry text form of 38
// characters "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits,
// and parsing of that form.
#include <cstdint>
#include <string>
#include <string_view>

#include "wincore/wintypes.h"

namespace wc {

GUID createGuid();
// Makes the following GUIDs a fixed sequence (tests); 0 returns to a seed
// from the system's entropy.
void seedGuids(std::uint64_t seed);

std::wstring guidToString(const GUID& guid);

enum class GuidParse { Ok, WrongLength, MissingBraces, MisplacedHyphen, NotHexadecimal };
// Reads the braced form; hexadecimal digits of either case. `out` is
// written only on success.
GuidParse parseGuid(std::wstring_view text, GUID& out);

}  // namespace wc

// The Windows forms: CoCreateGuid answers 0 (S_OK), or E_INVALIDARG for a
// null pointer; StringFromGUID2 answers the characters written including
// the terminator (39), or 0 when the buffer is too small.
HRESULT CoCreateGuid(GUID* guid);
int StringFromGUID2(const GUID& guid, wchar_t* buffer, int capacity);

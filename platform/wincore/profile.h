#pragma once
// INI files by the Windows profile rules: sections and keys compare without
// case; blanks around keys and values are trimmed and a value's enclosing
// quotes removed; lines starting with ";" are comments; the default comes
// back when the key is missing; a null value deletes a key and a null key a
// whole section. Files are code page 1251 unless a byte-order mark (UTF-8,
// UTF-16LE) says otherwise; a rewrite keeps the file's encoding, keeps every
// other line as it was, and replaces the file atomically.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wincore/wintypes.h"

namespace wc {

// Typed forms.
std::optional<std::wstring> profileValue(std::wstring_view file, std::wstring_view section,
                                         std::wstring_view key);
std::vector<std::wstring> profileSections(std::wstring_view file);
std::vector<std::wstring> profileKeys(std::wstring_view file, std::wstring_view section);
// Sets a value (null value: deletes the key; null key: deletes the
// section). Answers a Win32 error number.
DWORD writeProfileValue(std::wstring_view file, std::wstring_view section, const wchar_t* key,
                        const wchar_t* value);

}  // namespace wc

// A null section lists the section names and a null key the keys of the
// section, each ended by a null and the list by another. The answer is the
// characters copied without the final null; when the buffer is too small
// the text is cut and the answer is size - 1 (size - 2 for lists).
DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key,
                               const wchar_t* defaultText, wchar_t* buffer, DWORD size,
                               const wchar_t* file);
// The leading number of the value (a sign, then decimal digits or a 0x, 0o
// or 0b prefix; 0 for a value that is not a number); a negative number comes
// back as its 32-bit unsigned reading. The default when the key is missing.
UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                           const wchar_t* file);
BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                const wchar_t* file);

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define WritePrivateProfileString WritePrivateProfileStringW

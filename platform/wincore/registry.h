#pragma once
// The Windows registry as a file-backed store. Each hive is one
// human-readable UTF-8 file in the registry folder: HKEY_CURRENT_USER is
// writable; HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are read-only to the
// Reg* functions and are seeded by the host or a test (wc::Registry::seed).
// Key and value names compare without case and keep the case they were
// created with. Every change rewrites its hive's file atomically; a change
// that cannot be written is undone and answers ERROR_CANTWRITE.
//
// Byte counts of string values count 2 per character (UTF-16 units), the
// terminator included, in both directions: a buffer of N wchar_t is offered
// as 2 * N bytes. DWORD values take 4 bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wincore/winerror.h"
#include "wincore/wintypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

namespace wc {

class Registry {
public:
    // The folder of the hive files: set here, else $TQ_REGISTRY_ROOT, else
    // $XDG_CONFIG_HOME/velmora/registry (or ~/.config/velmora/registry).
    // Setting it drops what was loaded.
    static void setRoot(const std::wstring& folder);
    static std::wstring root();
    // Forgets the loaded hives; the next access reads the files again (a
    // restart, as far as the registry can tell).
    static void reload();
    // The file of a hive (HKEY_CURRENT_USER ...); empty for other handles.
    static std::wstring hiveFile(HKEY hive);

    // Seeding, for the host and tests: writes through to any hive's file.
    static LONG seed(HKEY hive, std::wstring_view keyPath, std::wstring_view name, DWORD type,
                     std::wstring_view text);
    static LONG seed(HKEY hive, std::wstring_view keyPath, std::wstring_view name, DWORD value);

    // Typed reads, for code that wants no buffers.
    static std::optional<std::wstring> readText(HKEY key, std::wstring_view name);
    static std::optional<DWORD> readDword(HKEY key, std::wstring_view name);
};

}  // namespace wc

LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* className,
                        DWORD options, REGSAM access, void* security, PHKEY result,
                        DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataSize);
LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);
LSTATUS RegDeleteValueW(HKEY key, const wchar_t* name);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey);
// Deletes a key with everything below it.
LSTATUS RegDeleteTreeW(HKEY key, const wchar_t* subKey);
// Subkeys in order of their names without case; `nameSize` is in
// characters, the terminator included on input and left out on output.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved,
                      wchar_t* className, DWORD* classSize, FILETIME* lastWrite);
// Values in the order they were first set.
LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved,
                      DWORD* type, BYTE* data, DWORD* dataSize);
LSTATUS RegFlushKey(HKEY key);

#define RegOpenKeyEx RegOpenKeyExW
#define RegCreateKeyEx RegCreateKeyExW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegDeleteKey RegDeleteKeyW
#define RegDeleteTree RegDeleteTreeW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW

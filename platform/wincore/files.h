#pragma once
// Files and folders under Windows paths (wincore/winpath.h): listings,
// folder creation with Windows error numbers, moves that refuse an existing
// target, copies and removals that never follow links, and atomic
// replacement (a temporary file in the same folder, then a rename).
// The wc:: functions answer a Win32 error number (0 for success); the
// Windows-named ones answer as Windows does and set GetLastError.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "wincore/winerror.h"
#include "wincore/wintypes.h"

namespace wc {

struct FolderEntry {
    std::wstring name;
    bool isFolder = false;
    bool isLink = false;
    std::uint64_t size = 0;
};

// Entries of `folder` whose names match `pattern` (wincore/winpath.h),
// "." and ".." left out, sorted by name without case (ordinal on ties).
// An empty list when the folder cannot be read.
std::vector<FolderEntry> listFolder(std::wstring_view folder, std::wstring_view pattern = L"*");

bool fileExists(std::wstring_view path);    // a file (or a link to one)
bool folderExists(std::wstring_view path);  // a folder (or a link to one)

// ERROR_ALREADY_EXISTS when anything has the name, ERROR_PATH_NOT_FOUND
// when the parent folder is missing.
DWORD createFolder(std::wstring_view path);
// Every missing level; ERROR_ALREADY_EXISTS when the folder was there.
DWORD createFolderTree(std::wstring_view path);
// An empty folder only (ERROR_DIR_NOT_EMPTY otherwise).
DWORD removeFolder(std::wstring_view path);
// A folder with everything in it; links are removed, never followed.
DWORD removeTree(std::wstring_view path);
DWORD deleteFile(std::wstring_view path);
// ERROR_ALREADY_EXISTS when the target exists (nothing is overwritten).
DWORD moveFile(std::wstring_view from, std::wstring_view to);
// A file or a link (copied as a link); with failIfExists an existing target
// gives ERROR_FILE_EXISTS, otherwise it is replaced atomically.
DWORD copyFile(std::wstring_view from, std::wstring_view to, bool failIfExists);
// A folder with everything in it, links copied as links; the target must not exist.
DWORD copyTree(std::wstring_view from, std::wstring_view to);

DWORD readFile(std::wstring_view path, std::string& bytes);
// A regular file only, never through a link (ERROR_ACCESS_DENIED for a link,
// a folder, a device or a pipe; nothing blocks), and refused before any
// reading when larger than `maxSize` bytes (ERROR_NOT_ENOUGH_MEMORY).
DWORD readRegularFile(std::wstring_view path, std::string& bytes, std::uint64_t maxSize);
// A regular file opened for reading by offset, with readRegularFile's
// refusals (a link, a folder, a device or a pipe: ERROR_ACCESS_DENIED), for
// readers that take a large file a piece at a time.
class RegularFileReader {
public:
    RegularFileReader() = default;
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;
    ~RegularFileReader();

    DWORD open(std::wstring_view path);
    // The size when opened.
    std::uint64_t size() const { return m_size; }
    // Exactly `count` bytes from `offset`; false on a read error or a short file.
    bool readAt(std::uint64_t offset, void* data, std::size_t count) const;

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};
// Why readRegularFile refused, for a message after the file's name
// (": not a regular file", ": the file is too large"; empty otherwise).
std::wstring readRefusalText(DWORD error);
// Writes a temporary file beside `path` and renames it over `path`: readers
// see the old content or the new, never a part; on failure the old file is
// untouched and the temporary removed. A link at `path` is replaced, never
// written through.
DWORD replaceFile(std::wstring_view path, std::string_view bytes);
// Appends to an existing regular file (a link is refused, not followed) and
// makes the appended bytes durable. A write that fails part-way is cut back,
// so that the file holds its old bytes.
DWORD appendToFile(std::wstring_view path, std::string_view bytes);
// As replaceFile, for content held in pieces, written one after another.
DWORD replaceFileFromPieces(std::wstring_view path, std::initializer_list<std::string_view> pieces);

// The writer behind replaceFile, for content that a library writes to a file
// name of its own: open() creates the hidden temporary
// ".<name>.tq-writing-XXXXXX" beside the target, locked while this object
// holds it; commit() makes it durable and renames it over the target. A
// temporary not committed is removed. After a commit, the unlocked
// temporaries of the same target that writers killed mid-write left behind
// are removed too, and nothing else.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    DWORD open(std::wstring_view path);
    // The temporary's descriptor and native path (empty before open()).
    int descriptor() const { return m_fd; }
    const std::string& temporaryPath() const { return m_temporary; }
    DWORD commit();

private:
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

// The folder for temporary files ($TMPDIR or /tmp), with a closing "/".
std::wstring tempFolder();
// The file of a loaded module (a dlopen handle or an address inside it);
// the program's own file for a null handle. Empty when unknown.
std::wstring moduleFileName(const void* module);

}  // namespace wc

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    wchar_t cFileName[260];
};

DWORD GetFileAttributesW(const wchar_t* path);
BOOL PathFileExistsW(const wchar_t* path);
BOOL PathIsDirectoryW(const wchar_t* path);
BOOL CreateDirectoryW(const wchar_t* path, void* security);
int SHCreateDirectoryExW(HWND window, const wchar_t* path, void* security);
BOOL RemoveDirectoryW(const wchar_t* path);
BOOL DeleteFileW(const wchar_t* path);
BOOL MoveFileW(const wchar_t* from, const wchar_t* to);
BOOL MoveFileExW(const wchar_t* from, const wchar_t* to, DWORD flags);
BOOL CopyFileW(const wchar_t* from, const wchar_t* to, BOOL failIfExists);
DWORD GetTempPathW(DWORD size, wchar_t* buffer);
DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size);
// Listing: the handle owns a snapshot of the sorted matches.
HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE find);

#define GetFileAttributes GetFileAttributesW
#define PathFileExists PathFileExistsW
#define CreateDirectory CreateDirectoryW
#define RemoveDirectory RemoveDirectoryW
#define DeleteFile DeleteFileW
#define MoveFile MoveFileW
#define MoveFileEx MoveFileExW
#define CopyFile CopyFileW
#define GetTempPath GetTempPathW
#define GetModuleFileName GetModuleFileNameW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW
#define WIN32_FIND_DATA WIN32_FIND_DATAW

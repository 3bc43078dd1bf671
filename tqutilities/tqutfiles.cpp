/*
 * Path, profile, folder, variant, GUID and database helpers over the Windows API, mostly free
 * functions that report failure through their result and keep no state between calls. Folder
 * arguments follow two conventions: the listing functions join folder and pattern directly, so the
 * folder must end in a backslash, while removal adds the backslash itself. Compacting a database
 * goes through a temporary file in the same folder, which replaces the source only after the
 * engine has succeeded. The folder browser shares its start folder with its callback through a
 * file-level string that is set before the dialog opens.
 */
#include "tqutilities/tqutfiles.h"

#include <cerrno>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "afx/afxshellfolder.h"
#include "afx/winuserapi.h"
#include "com/ado.h"
#include "com/comruntime.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "wincore/guid.h"
#include "wincore/profile.h"
#include "wincore/winpath.h"

namespace {

// The four pieces keep their separators: the drive its colon, the folder its closing slash, the
// extension its leading point. Joining them again therefore needs no characters in between.
struct PathParts {
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t dir[_MAX_DIR] = {};
    wchar_t name[_MAX_FNAME] = {};
    wchar_t ext[_MAX_EXT] = {};
    explicit PathParts(const CString& path) {
        _wsplitpath_s(path, drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, ext, _MAX_EXT);
    }
};

// A recursive walk that entered these two would come back to the same folder or climb to its
// parent, so the walks below test for them before using an entry.
bool isDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

bool isFolder(const WIN32_FIND_DATAW& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

CString tqutGetFileExtension(const CString& path) {
    const PathParts parts(path);
    // Steps over the leading point, so "C:\a\b.txt" gives "txt"; a path without an extension gives
    // an empty string.
    return CString(parts.ext[0] == L'.' ? parts.ext + 1 : parts.ext);
}

CString tqutGetFileNameExt(const CString& path) {
    const PathParts parts(path);
    return CString(parts.name) + parts.ext;
}

// Accepts the extension with or without its point: for "C:\a\b.txt" both "bak" and ".bak" give
// "C:\a\b.bak". Null removes the extension together with its point, which tqutStripExtension
// relies on.
CString tqutChangeExt(const CString& path, const ZCHAR* pszExt) {
    const PathParts parts(path);
    CString result = CString(parts.drive) + parts.dir + parts.name;
    if (pszExt && pszExt[0] != L'.') result += L'.';
    if (pszExt) result += pszExt;
    return result;
}

CString tqutStripExtension(const CString& path) {
    return tqutChangeExt(path, nullptr);
}

CString tqutGetPrivateProfileString(const ZCHAR* pszSection, const ZCHAR* pszKey,
                                    const ZCHAR* pszDefault, const ZCHAR* pszFile) {
    // A value longer than 4095 characters is cut to fit the buffer with its terminator.
    wchar_t buffer[4096] = {};
    GetPrivateProfileStringW(pszSection, pszKey, pszDefault ? pszDefault : L"", buffer, 4096,
                             pszFile);
    return CString(buffer);
}

double tqutGetPrivateProfileDouble(const ZCHAR* pszSection, const ZCHAR* pszKey, double dDefault,
                                   const ZCHAR* pszFile) {
    const CString text = tqutGetPrivateProfileString(pszSection, pszKey, nullptr, pszFile);
    double value = 0;
    // Only the start of the text has to be a number: "12.5 mm" gives 12.5. A missing key arrives
    // as an empty text, converts nothing and so gives the default.
    return _stscanf(text, L"%lg", &value) == 1 ? value : dDefault;
}

bool tqutWritePrivateProfileInt(const ZCHAR* pszSection, const ZCHAR* pszKey, int nValue,
                                const ZCHAR* pszFile) {
    CString text;
    text.Format(L"%d", nValue);
    return WritePrivateProfileStringW(pszSection, pszKey, text, pszFile) != FALSE;
}

bool tqutWritePrivateProfileDouble(const ZCHAR* pszSection, const ZCHAR* pszKey, double dValue,
                                   const ZCHAR* pszFile) {
    CString text;
    // This format keeps six significant digits, so 1234.5678 is stored as 1234.57 and does not
    // read back exactly.
    text.Format(L"%lg", dValue);
    return WritePrivateProfileStringW(pszSection, pszKey, text, pszFile) != FALSE;
}

// Tries the whole path first and climbs only when a parent is missing. With just C:\a present,
// C:\a\b\c fails, "\c" is set aside, C:\a\b is made, and then "\c" is appended and made. Folders
// made before a later failure stay.
bool tqutCreateFolder(const CString& folder) {
    if (CreateDirectoryW(folder, nullptr)) return true;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return true;
    if (error != ERROR_PATH_NOT_FOUND) return false;
    std::wstring head = static_cast<const wchar_t*>(folder);
    // A closing backslash would make the first cut yield a lone "\" instead of the last folder
    // name.
    if (!head.empty() && head.back() == L'\\') head.pop_back();
    std::list<std::wstring> tails;
    for (;;) {
        const auto cut = head.rfind(L'\\');
        if (cut == std::wstring::npos) return false;
        // Pushed to the front because the climb meets the deepest name first, while the folders
        // must be made from the top down.
        tails.push_front(head.substr(cut));
        head.erase(cut);
        // A drive is never made: a missing one fails the whole path.
        if (head.size() == 2 && head[1] == L':') {
            if (!wc::folderExists(head + L"\\")) return false;
            break;
        }
        if (CreateDirectoryW(head.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
            break;
    }
    for (const std::wstring& tail : tails) {
        head += tail;
        if (!CreateDirectoryW(head.c_str(), nullptr)) return false;
    }
    return true;
}

// "." and ".." are skipped by name: the listing does not return them first
// (or at all), so passing over the first entry would skip a real one.
bool tqutRemoveFolderWithFiles(const CString& folder) {
    // The system removes only an empty folder, so success here means there is nothing to walk;
    // otherwise the contents go first and the removal is tried again at the end.
    if (RemoveDirectoryW(folder)) return true;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        if (isDotEntry(data.cFileName)) continue;
        const CString path = folder + L"\\" + data.cFileName;
        // The first failure ends the loop, and entries deleted up to then are not restored.
        ok = isFolder(data) ? tqutRemoveFolderWithFiles(path) : DeleteFileW(path) != FALSE;
    } while (ok && FindNextFileW(find, &data));
    // The search must be closed before the folder is removed, since an open search handle keeps
    // the folder in use.
    FindClose(find);
    return ok && RemoveDirectoryW(folder);
}

bool tqutCopyFolderWithFiles(const CString& from, const CString& to, bool /*bCancelled*/) {
    // The shell's buffers hold 258 characters: a longer path would be cut.
    if (from.GetLength() >= 259 || to.GetLength() >= 259 || from.IsEmpty() || to.IsEmpty())
        return false;
    return wc::copyTree(static_cast<const wchar_t*>(from), static_cast<const wchar_t*>(to)) == 0;
}

bool tqutGetFoldersList(const CString& folder, CStringArray& names) {
    names.RemoveAll();
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(folder + L"*", &data);
    // A folder that cannot be searched counts as success with an empty list, unlike in
    // tqutGetFilesList, which returns false when nothing matches.
    if (find == INVALID_HANDLE_VALUE) return true;
    do {
        if (isFolder(data) && !isDotEntry(data.cFileName)) names.Add(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

// The result tells whether the search matched any entry, not whether a file was found: a pattern
// that matches only folders gives true and an empty list.
bool tqutGetFilesList(const CString& folder, CStringArray& names, const CString& pattern) {
    names.RemoveAll();
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(folder + pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        if (!isFolder(data) && !isDotEntry(data.cFileName)) names.Add(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

// Appends to paths without clearing it, because every level of the recursion adds to the same
// array; the caller must empty it if needed. The result speaks for this folder's search only, so a
// subfolder without matches does not turn it false.
bool tqutGetFilesListRecursively(const CString& folder, const CString& pattern,
                                 CStringArray& paths) {
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(folder + pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    // Subfolders are collected and visited after the search is closed, so one search handle at
    // most is open however deep the tree is. A folder's own files therefore precede those of its
    // subfolders.
    std::vector<CString> subfolders;
    do {
        if (isDotEntry(data.cFileName)) continue;
        if (isFolder(data))
            subfolders.push_back(folder + data.cFileName + L"\\");
        else
            paths.Add(folder + data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    for (const CString& sub : subfolders) tqutGetFilesListRecursively(sub, pattern, paths);
    return true;
}

// The variant must be initialised, because its old content is released before the array is stored.
// It then owns the array, and clearing it frees the bytes. If the array cannot be created, the old
// value stays.
void tqutFileToVariant(CFile& file, VARIANT& value) {
    const ULONGLONG length = file.GetLength();
    SAFEARRAY* array = SafeArrayCreateVector(VT_I1, 0, static_cast<ULONG>(length));
    if (!array) return;
    void* data = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, &data))) {
        file.SeekToBegin();
        file.Read(data, static_cast<UINT>(length));
        SafeArrayUnaccessData(array);
    }
    VariantClear(&value);
    value.vt = VT_ARRAY | VT_I1;
    value.parray = array;
}

void tqutVariantToFile(const VARIANT& value, CFile& file) {
    if (value.vt != (VT_ARRAY | VT_I1) || !value.parray) return;
    // These starting bounds describe an empty array, so nothing would be written if the bounds
    // could not be read.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(value.parray, 1, &lower);
    SafeArrayGetUBound(value.parray, 1, &upper);
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(value.parray, &data))) return;
    // Both bounds are inclusive: 0 and 9 mean 10 bytes. Writing starts at the file's current
    // position; the file is rewound afterwards so that the caller can read from the start.
    if (upper >= lower) file.Write(data, static_cast<UINT>(upper - lower + 1));
    SafeArrayUnaccessData(value.parray);
    file.SeekToBegin();
}

GUID tqutCreateGUID() {
    GUID guid{};
    CoCreateGuid(&guid);
    return guid;
}

GUID tqutStringToGUID(const CString& text) {
    GUID guid{};
    wc::parseGuid(static_cast<const wchar_t*>(text), guid);
    return guid;
}

CString tqutGUIDToString(const GUID& guid) {
    // The braced text form takes 38 characters and a terminator, which fits in 40.
    wchar_t buffer[40] = {};
    StringFromGUID2(guid, buffer, 40);
    return CString(buffer);
}

namespace {

// Creates the file only when nothing has the name, so an existing file is
// never taken over.
bool createExclusively(const CString& path) {
    // Mode "x" makes the existence test and the creation one step. A failure leaves its reason in
    // errno, which tqutCompactJetDatabase reads straight afterwards.
    std::FILE* f = std::fopen(wc::mapPath(static_cast<const wchar_t*>(path)).c_str(), "wx");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The database engine object compacts; the paths go to it as values, never
// inside a connection text.
bool compactThroughEngine(const CString& source, const CString& target) {
    // The result is kept because only a successful call, including one on a thread already
    // initialised in this mode, must be balanced by CoUninitialize. A thread in another mode makes
    // it fail, and the existing initialisation is then left alone.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool ok = false;
    try {
        IUnknown* unknown = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_DBEngine, nullptr, CLSCTX_SERVER, IID_IUnknown,
                                       reinterpret_cast<void**>(&unknown)))) {
            IDispatch* engine = nullptr;
            const HRESULT hr =
                unknown->QueryInterface(IID_DBEngine, reinterpret_cast<void**>(&engine));
            // The engine pointer holds its own reference, so this one can go whether or not the
            // query succeeded.
            unknown->Release();
            if (SUCCEEDED(hr)) {
                // The inner handler catches an automation error here so that the engine is still
                // released, and released before COM is left.
                try {
                    tqcom::callMethod(engine, L"CompactDatabase",
                                      {_variant_t(static_cast<const wchar_t*>(source)),
                                       _variant_t(static_cast<const wchar_t*>(target)), vtMissing,
                                       vtMissing, vtMissing});
                    ok = true;
                } catch (const _com_error&) {
                }
                engine->Release();
            }
        }
    } catch (...) {
        ok = false;
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return ok;
}

}  // namespace

// The path must contain a backslash and name an existing file. The database must be closable for
// replacement, because the compacted copy is moved over it under the same name.
bool tqutCompactJetDatabase(const CString& path) {
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0 || !wc::fileExists(static_cast<const wchar_t*>(path))) return false;
    const CString folder = path.Left(slash + 1);
    CString temp = folder + L"temp.mdb";
    // Tries temp.mdb, temp1.mdb, temp2.mdb and so on while the name is taken. Any other error,
    // such as a folder that cannot be written to, ends at once instead of trying thousands of
    // names.
    for (int n = 1; !createExclusively(temp); ++n) {
        if (errno != EEXIST || n > 10000) return false;
        temp.Format(L"%stemp%d.mdb", static_cast<const wchar_t*>(folder), n);
    }
    bool ok = compactThroughEngine(path, temp);
    // Both files lie in one folder, so this is a rename within a volume. Until it succeeds the
    // source is unchanged, and a failure of either step deletes the temporary file.
    if (ok) ok = MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok) DeleteFileW(temp);
    return ok;
}

namespace {

// The folder the browser opens at, for its callback.
CString g_strInitialFolder;

int browseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM data) {
    constexpr UINT kInitialized = 1, kSelectionChanged = 2;
    constexpr UINT kSetSelection = WM_USER + 103, kSetStatusText = WM_USER + 104;
    if (message == kInitialized && data) {
        // TRUE says that the last argument is a path text and not an item list.
        SendMessageW(hWnd, kSetSelection, TRUE,
                     reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(g_strInitialFolder)));
    } else if (message == kSelectionChanged) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
            SendMessageW(hWnd, kSetStatusText, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

}  // namespace

// The shell here has no parsed item lists for a root: the browser starts at
// the top of the file system whatever root is given.
bool tqedGetFolder(CString& folder, const ZCHAR* pszTitle, HWND hOwner, const ZCHAR* /*pszRoot*/,
                   const ZCHAR* pszInitial) {
    wchar_t display[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = hOwner;
    info.pszDisplayName = display;
    info.lpszTitle = pszTitle;
    info.ulFlags = 0x45;  // new dialog style, status text, file-system folders only
    info.lpfn = browseCallback;
    if (pszInitial) {
        g_strInitialFolder = pszInitial;
        // Serves only as a flag for the callback, which takes the path from the shared string.
        // Without an initial folder it stays zero, so a path left from an earlier call is not
        // used.
        info.lParam = 1;
    }
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) {
        // Cancelling empties the caller's folder, whereas a chosen item without a file-system path
        // leaves it unchanged; both return false.
        folder.Empty();
        return false;
    }
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The returned item list belongs to the caller and is freed once its path has been copied out.
    ILFree(chosen);
    if (ok) folder = path;
    return ok;
}

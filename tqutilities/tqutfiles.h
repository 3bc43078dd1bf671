#pragma once
// File names, profile (INI) files, folders (made with missing parents,
// removed with contents, copied, listed), whole files carried in automation
// variants, and GUID texts. Paths are Windows paths; failures are Boolean
// results and show no message.
#include "afx/cfile.h"
#include "afx/cstringarray.h"
#include "com/variant.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"

// The extension without its "." ("" when there is none).
CString tqutGetFileExtension(const CString& path);
CString tqutGetFileNameExt(const CString& path);
// Drive, folder and name, then "." unless the extension is null or starts
// with ".", then the extension.
CString tqutChangeExt(const CString& path, const ZCHAR* pszExt);
CString tqutStripExtension(const CString& path);

CString tqutGetPrivateProfileString(const ZCHAR* pszSection, const ZCHAR* pszKey,
                                    const ZCHAR* pszDefault, const ZCHAR* pszFile);
// The entry scanned with "%lg" (leading blanks and a tail allowed); the
// default when it holds no number.
double tqutGetPrivateProfileDouble(const ZCHAR* pszSection, const ZCHAR* pszKey, double dDefault,
                                   const ZCHAR* pszFile);
bool tqutWritePrivateProfileInt(const ZCHAR* pszSection, const ZCHAR* pszKey, int nValue,
                                const ZCHAR* pszFile);
// Six significant digits ("%lg").
bool tqutWritePrivateProfileDouble(const ZCHAR* pszSection, const ZCHAR* pszKey, double dValue,
                                   const ZCHAR* pszFile);

// Makes the missing parents too; true when the folder exists afterwards.
bool tqutCreateFolder(const CString& folder);
// The folder with everything in it; stops at the first entry it cannot
// remove.
bool tqutRemoveFolderWithFiles(const CString& folder);
// False for a path of 259 characters or more: a cut path is never copied.
bool tqutCopyFolderWithFiles(const CString& from, const CString& to, bool bCancelled = false);
// The names of the subfolders of a folder given with its closing "\".
bool tqutGetFoldersList(const CString& folder, CStringArray& names);
// The names of the files that match; false when nothing matches.
bool tqutGetFilesList(const CString& folder, CStringArray& names, const CString& pattern);
// Appends the full paths of matching files of the tree; a subfolder is
// visited only when its name matches the pattern too.
bool tqutGetFilesListRecursively(const CString& folder, const CString& pattern,
                                 CStringArray& paths);

// The shell's folder browser (file-system folders only) titled as given,
// opened at the initial folder when one is given. True with the chosen
// folder; a cancel empties `folder`, a choice without a path leaves it.
bool tqedGetFolder(CString& folder, const ZCHAR* pszTitle, HWND hOwner,
                   const ZCHAR* pszRoot = nullptr, const ZCHAR* pszInitial = nullptr);

// The whole file as an array of signed bytes (VT_ARRAY | VT_I1).
void tqutFileToVariant(CFile& file, VARIANT& value);
// Only such an array is written (at the file's position); others change nothing.
void tqutVariantToFile(const VARIANT& value, CFile& file);

GUID tqutCreateGUID();
GUID tqutStringToGUID(const CString& text);
// The 38-character braced form in upper case.
CString tqutGUIDToString(const GUID& guid);

// Compacts a database file in place through a temporary "temp.mdb" (or
// "temp1.mdb", "temp2.mdb" … when taken) in its folder, made exclusively and
// renamed over the original only after the compaction succeeded: the
// original is kept on any failure, and the temporary never stays behind.
bool tqutCompactJetDatabase(const CString& path);

/*
 * Runs the folder dialog as a windowless modal run and packs the chosen path into a single malloc
 * block that stands in for the shell's item list. SHGetPathFromIDListW checks the block's mark
 * before it unpacks the path, and the caller keeps ownership of the block until it is freed.
 */
#include "afx/afxshellfolder.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "afx/afxmessagebox.h"
#include "afx/afxmodalscript.h"
#include "wincore/crt.h"

namespace {

// The list is one block: a mark, the length, then the path and its zero. It
// comes from malloc because the component allocator that frees it uses free.
constexpr std::uint32_t kMark = 0x464C4452;  // "RDLF"

struct Header {
    std::uint32_t mark;
    std::uint32_t length;
};

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
    afx::ModalRun run;
    run.kind = L"FolderDialog";
    afx::ShownDialog shown;
    shown.kind = run.kind;
    if (lpbi && lpbi->lpszTitle) shown.caption = run.caption = lpbi->lpszTitle;
    if (lpbi) shown.style = run.style = lpbi->ulFlags;
    // Ending with IDOK but without a path counts as a cancel.
    if (afx::runWindowlessModal(run, shown, nullptr, IDCANCEL) != IDOK || run.path.empty())
        return nullptr;
    const std::wstring& path = run.path;
    const std::size_t bytes = sizeof(Header) + (path.size() + 1) * sizeof(wchar_t);
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!block) return nullptr;
    const Header header{kMark, static_cast<std::uint32_t>(path.size())};
    std::memcpy(block, &header, sizeof header);
    std::memcpy(block + sizeof header, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    if (lpbi && lpbi->pszDisplayName) {
        // The display name is the last component: "D:/Data/Logs" gives "Logs", and a path without
        // a separator is used whole.
        const std::size_t slash = path.find_last_of(L"\\/");
        const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
        const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::wmemcpy(lpbi->pszDisplayName, name.c_str(), n);
        lpbi->pszDisplayName[n] = 0;
    }
    return reinterpret_cast<PIDLIST_ABSOLUTE>(block);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
    if (!pszPath) return FALSE;
    // Emptied before the checks, so a refused list leaves no old text behind.
    pszPath[0] = 0;
    if (!pidl) return FALSE;
    Header header;
    std::memcpy(&header, pidl, sizeof header);
    // The length excludes the zero, so with MAX_PATH at 260 the longest path accepted has 259
    // characters.
    if (header.mark != kMark || header.length + 1 > MAX_PATH) return FALSE;
    std::memcpy(pszPath, reinterpret_cast<const unsigned char*>(pidl) + sizeof header,
                (header.length + 1) * sizeof(wchar_t));
    return TRUE;
}

void ILFree(PIDLIST_ABSOLUTE pidl) {
    std::free(pidl);
}

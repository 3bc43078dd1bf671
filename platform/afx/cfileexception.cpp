/*
 * Turns system error numbers into CFileException causes and causes into readable messages.
 * ThrowErrno passes its number to ThrowOsError, which derives the cause and throws a heap object
 * holding cause, number and file name. The text is put together only when GetMessageText is
 * called.
 */
#include "afx/cfileexception.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
// "%1" stands for the file name, as in the class library's own texts.
const wchar_t* const kFileMessages[] = {
    L"No error occurred.",
    L"An unknown error occurred while accessing %1.",
    L"%1 was not found.",
    L"%1 contains an incorrect path.",
    L"%1 could not be opened because there are too many open files.",
    L"Access to %1 was denied.",
    L"An incorrect file handle was associated with %1.",
    L"%1 could not be removed because it is the current directory.",
    L"%1 could not be created because the directory is full.",
    L"Seek failed on %1.",
    L"A hardware I/O error was reported while accessing %1.",
    L"A sharing violation occurred while accessing %1.",
    L"A locking violation occurred while accessing %1.",
    L"Disk full while accessing %1.",
    L"An attempt was made to access %1 past its end.",
};
}  // namespace

// Several errors share one cause, so the mapping cannot be reversed; m_lOsError keeps the exact
// number for callers that need it.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        // CFile::Rename raises this for an existing target, so callers see accessDenied there.
        case EEXIST:
            return accessDenied;
        case EBADF:
            return invalidFile;
        case EBUSY:
            return sharingViolation;
        // lseek gives ESPIPE on a pipe and EINVAL for a position before the start of the file.
        case ESPIPE:
        case EINVAL:
            return badSeek;
        case EIO:
            return hardIO;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return diskFull;
        default:
            return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
    ThrowOsError(nErrno, lpszFileName);
}

CString CFileException::GetMessageText() const {
    const int count = static_cast<int>(std::size(kFileMessages));
    // The cause serves as the table index, so the texts must stay in the order of the enum. A
    // value outside 0 to 14, such as 20, gets the text for genericException.
    CString text = kFileMessages[(m_cause >= 0 && m_cause < count) ? m_cause : genericException];
    text.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
    return text;
}

// Takes the cause as given and does not derive it from lOsError.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

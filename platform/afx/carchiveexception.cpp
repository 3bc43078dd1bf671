/*
 * Turns an archive failure's cause into readable text and raises the failure as a heap-allocated
 * exception, thrown by pointer in the MFC manner.
 */
#include "afx/carchiveexception.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// Indexed by cause, so the order must follow the enum: 3, endOfFile, picks the text about reading
// past the end.
const wchar_t* const kArchiveMessages[] = {
    L"No error occurred.",
    L"An unexpected error occurred while accessing %1.",
    L"Tried to write to %1 while it was being read.",
    L"An attempt was made to read %1 past its end.",
    L"Tried to read from %1 while it was being written.",
    L"%1 has a bad format.",
    L"%1 contains an unexpected object.",
    L"%1 contains an incorrect schema.",
    L"The buffer of %1 is full.",
};
}  // namespace

CString CArchiveException::GetMessageText() const {
    const int count = static_cast<int>(std::size(kArchiveMessages));
    // A cause outside the table, such as -1 or 9, gets the generic text.
    CString text = kArchiveMessages[(m_cause >= 0 && m_cause < count) ? m_cause : genericException];
    text.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
    return text;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

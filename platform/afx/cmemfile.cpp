/*
 * Keeps a file's content in a byte vector with one position shared by reading, writing and
 * seeking. The position may lie past the end: reading there gives nothing, and writing there fills
 * the gap with zeros. Close drops the content, and SetBytes makes the file usable again.
 */
#include "afx/cmemfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT) {}

// A null buffer gives an empty file whatever size is passed.
CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT)
    : m_data(lpBuffer, lpBuffer + (lpBuffer ? nBufferSize : 0)) {}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
    // A memory file has no name to open.
    if (pError) pError->m_cause = CFileException::genericException;
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_closed) throwErrno(EBADF);
    if (m_position >= m_data.size()) return 0;
    // With 10 bytes and the position at 8, a request for 5 copies 2.
    const std::size_t n = std::min<std::size_t>(nCount, m_data.size() - m_position);
    std::memcpy(lpBuf, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (m_closed) throwErrno(EBADF);
    // Writing 3 bytes at position 12 of a 10-byte file grows it to 15, with bytes 10 and 11 zero.
    if (m_position + nCount > m_data.size()) m_data.resize(m_position + nCount);
    if (nCount) std::memcpy(m_data.data() + m_position, lpBuf, nCount);
    m_position += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_closed) throwErrno(EBADF);
    const LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_position)
                          : nFrom == end   ? static_cast<LONGLONG>(m_data.size())
                                           : 0;
    if (base + lOff < 0) throw new CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_position = static_cast<std::size_t>(base + lOff);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    m_data.resize(static_cast<std::size_t>(dwNewLen));
    m_position = std::min<std::size_t>(m_position, m_data.size());
}

void CMemFile::Close() {
    m_closed = true;
    m_data.clear();
    m_position = 0;
}

void CMemFile::SetBytes(std::vector<BYTE> bytes) {
    m_data = std::move(bytes);
    m_position = 0;
    m_closed = false;
}

#pragma once
// MFC's memory file: a growable byte buffer with a position, for archives
// kept in memory (undo records, clipboard data, tests).
#include <vector>

#include "afx/cfile.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Starts with a copy of the bytes given.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_position; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The whole content.
    const std::vector<BYTE>& GetBytes() const { return m_data; }
    void SetBytes(std::vector<BYTE> bytes);

private:
    std::vector<BYTE> m_data;
    std::size_t m_position = 0;
    bool m_closed = false;
};

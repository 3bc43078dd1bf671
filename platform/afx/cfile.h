#pragma once
// MFC's binary file over a POSIX descriptor. Windows paths are mapped as
// every file service maps them (wincore/winpath.h: backslashes, drive
// folders, names found without regard to case). Failures raise CFileException with the cause
// and the system's error number, except in Open, which answers FALSE and
// fills the exception it is given.
#include "afx/cfileexception.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        typeUnicode = 0x40000,  // text in UTF-16LE (standard files)
        typeUtf8 = 0x80000,     // text in UTF-8 (standard files)
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens at once; raises CFileException on failure.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without raising.
    virtual void Abort();

    // The path as given to Open; the last component; the last component
    // without its extension.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

    static void Remove(LPCTSTR lpszFileName);
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    BOOL IsOpen() const { return m_hFile != hFileNull; }

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void throwErrno(int err) const;
    CString m_strFileName;
};

namespace afx {
// The local form of a Windows path (wincore/winpath.h).
std::string nativePath(const wchar_t* path);
}  // namespace afx

#pragma once
// MFC's standard file: lines of text. In text mode (the default) a line ends
// with CR LF on disk and with "\n" in memory. The encoding is code page 1251
// unless the file starts with a byte-order mark (UTF-8 or UTF-16LE), which
// wins, or the file is opened with typeUtf8 or typeUnicode, in which case a
// mark is written at the start of the file.
#include <string>

#include "afx/cfile.h"
#include "wincore/codepage.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // At most nMax - 1 characters of the next line, its "\n" kept; null at
    // the end of the file.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    void Close() override;
    void Abort() override;

    wc::TextEncoding GetEncoding() const { return m_encoding; }

private:
    void detectEncoding();
    // Next code unit (a byte, or a 16-bit unit for UTF-16); false at the end.
    bool nextUnit(unsigned& unit);
    bool peekUnit(unsigned& unit);
    // Reads one line of decoded text; false when the file is at its end.
    bool readLine(std::wstring& line, bool keepNewline, std::size_t maxChars);

    bool m_textMode = true;
    bool m_encodingKnown = false;
    bool m_writeBom = false;
    wc::TextEncoding m_encoding = wc::TextEncoding::Cp1251;
    std::string m_readBuffer;
    std::size_t m_readPos = 0;
};

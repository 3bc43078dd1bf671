/*
 * Adds buffered line reading, text encodings and CR LF translation on top of CFile. Line reads go
 * from readLine through nextUnit into a read-ahead buffer, so the position of the underlying file
 * runs ahead of what the caller has consumed. Read, Write, Seek and GetPosition correct for the
 * unread bytes, which lets callers mix them with ReadString. The encoding is settled by the open
 * flags or by a byte-order mark on the first line read.
 */
#include "afx/cstdiofile.h"

#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr std::size_t kReadChunk = 4096;
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        // The exception is a heap copy thrown by pointer, as the class library does; the catcher
        // has to delete it.
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Everything is reset so that one object can open several files in turn. If both encoding
    // flags are given, typeUnicode wins.
    m_readBuffer.clear();
    m_readPos = 0;
    m_textMode = !(nOpenFlags & typeBinary);
    m_encodingKnown = false;
    m_writeBom = false;
    m_encoding = wc::TextEncoding::Cp1251;
    if (nOpenFlags & typeUnicode) {
        m_encoding = wc::TextEncoding::Utf16le;
        m_encodingKnown = m_writeBom = true;
    } else if (nOpenFlags & typeUtf8) {
        m_encoding = wc::TextEncoding::Utf8;
        m_encodingKnown = m_writeBom = true;
    }
    // The two encoding flags are handled here and removed before the base class sees the rest.
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeUnicode | typeUtf8), pError);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    auto* dst = static_cast<char*>(lpBuf);
    UINT done = 0;
    // Buffered bytes come first: with 10 left and 100 wanted, 10 are copied and 90 read from the
    // file.
    while (done < nCount && m_readPos < m_readBuffer.size())
        dst[done++] = m_readBuffer[m_readPos++];
    if (done < nCount) done += CFile::Read(dst + done, nCount - done);
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    // Read-ahead has moved the file past the caller's position; the seek moves it back so the data
    // lands where the caller stopped reading.
    if (m_readPos < m_readBuffer.size()) Seek(0, current);
    CFile::Write(lpBuf, nCount);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    // A relative move counts from the caller's position. With 4096 bytes buffered and 10 consumed,
    // Seek(0, current) becomes -4086 and ends at byte 10.
    if (nFrom == current) lOff -= static_cast<LONGLONG>(m_readBuffer.size() - m_readPos);
    m_readBuffer.clear();
    m_readPos = 0;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const {
    return CFile::GetPosition() - (m_readBuffer.size() - m_readPos);
}

void CStdioFile::Close() {
    m_readBuffer.clear();
    m_readPos = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    m_readBuffer.clear();
    m_readPos = 0;
    CFile::Abort();
}

void CStdioFile::detectEncoding() {
    if (m_encodingKnown) return;
    m_encodingKnown = true;
    // A mark counts only at the start of the file; after an earlier read or seek the default
    // encoding stays.
    if (GetPosition() != 0) return;
    unsigned char mark[3] = {0, 0, 0};
    const UINT n = Read(mark, 3);
    if (n >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
        m_encoding = wc::TextEncoding::Utf8;
        return;
    }
    if (n >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        m_encoding = wc::TextEncoding::Utf16le;
        // Three bytes were read but this mark has two, so the third is given back. Without any
        // mark, all are given back.
        Seek(2, begin);
        return;
    }
    Seek(0, begin);
}

bool CStdioFile::nextUnit(unsigned& unit) {
    const std::size_t width = m_encoding == wc::TextEncoding::Utf16le ? 2 : 1;
    if (m_readBuffer.size() - m_readPos < width) {
        // The unread rest is kept in front of the new chunk, so a UTF-16 unit split between two
        // chunks is joined.
        m_readBuffer.erase(0, m_readPos);
        m_readPos = 0;
        std::string chunk(kReadChunk, '\0');
        const UINT n = CFile::Read(chunk.data(), static_cast<UINT>(chunk.size()));
        m_readBuffer.append(chunk.data(), n);
        if (m_readBuffer.size() < width) {
            // A lone trailing byte of UTF-16 text is no character.
            m_readBuffer.clear();
            return false;
        }
    }
    const auto* p = reinterpret_cast<const unsigned char*>(m_readBuffer.data() + m_readPos);
    // UTF-16LE has the low byte first: 0x41 0x04 gives 0x0441.
    unit = width == 2 ? (p[0] | (p[1] << 8)) : p[0];
    m_readPos += width;
    return true;
}

bool CStdioFile::peekUnit(unsigned& unit) {
    const std::size_t width = m_encoding == wc::TextEncoding::Utf16le ? 2 : 1;
    if (!nextUnit(unit)) return false;
    // Stepping back is possible because nextUnit refills before it advances, so the unit is still
    // in the buffer.
    m_readPos -= width;
    return true;
}

bool CStdioFile::readLine(std::wstring& line, bool keepNewline, std::size_t maxChars) {
    detectEncoding();
    std::string bytes;     // 1251 or UTF-8
    std::u16string units;  // UTF-16
    const bool wide = m_encoding == wc::TextEncoding::Utf16le;
    bool any = false;
    bool newline = false;
    std::size_t count = 0;
    unsigned unit = 0;
    while (count < maxChars && nextUnit(unit)) {
        any = true;
        if (unit == '\r' && m_textMode) {
            unsigned next = 0;
            // The CR of a CR LF pair is dropped and not counted; a CR on its own stays in the
            // line.
            if (peekUnit(next) && next == '\n') continue;
        }
        if (unit == '\n') {
            newline = true;
            break;
        }
        if (wide) {
            units.push_back(static_cast<char16_t>(unit));
        } else {
            bytes.push_back(static_cast<char>(unit));
        }
        ++count;
    }
    // An empty line still consumed its newline and so succeeds; just the end of the data gives
    // false.
    if (!any) return false;
    line =
        wide ? wc::fromUtf16(units)
             : (m_encoding == wc::TextEncoding::Utf8 ? wc::fromUtf8(bytes) : wc::fromCp1251(bytes));
    if (newline && keepNewline) line.push_back(L'\n');
    return true;
}

BOOL CStdioFile::ReadString(CString& rString) {
    std::wstring line;
    if (!readLine(line, false, static_cast<std::size_t>(-1))) {
        rString.Empty();
        return FALSE;
    }
    rString = line;
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) return nullptr;
    std::wstring line;
    if (nMax < 2 || !readLine(line, true, nMax - 1)) {
        lpsz[0] = 0;
        return nullptr;
    }
    // Leaves room for the terminator within nMax.
    const std::size_t n = std::min<std::size_t>(line.size(), nMax - 1);
    line.copy(lpsz, n);
    lpsz[n] = 0;
    return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (!lpsz) AfxThrowInvalidArgException();
    std::wstring text;
    for (const wchar_t* p = lpsz; *p; ++p) {
        // In text mode "a\nb" goes out as "a\r\nb".
        if (*p == L'\n' && m_textMode) text.push_back(L'\r');
        text.push_back(*p);
    }
    // The mark is written just into an empty file; the flag is cleared after the first call either
    // way.
    const bool withBom = m_writeBom && GetPosition() == 0 && GetLength() == 0;
    m_writeBom = false;
    const std::string bytes = wc::encodeText(text, m_encoding, withBom);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

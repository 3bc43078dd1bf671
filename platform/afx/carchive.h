#pragma once
// MFC's archive with its wire format: little-endian values, strings as a
// length prefix with escapes and UTF-16LE text, objects preceded by class tags
// and referred to again by index. A storing archive only writes and a loading
// archive only reads; reading past the end raises the end-of-file exception.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "afx/carchiveexception.h"
#include "afx/cobject.h"
#include "wincore/cstring.h"

class CFile;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes (and so flushes) the archive unless it was made with
    // bNoFlushOnDelete or closed already; a failure here is swallowed because
    // a destructor cannot raise: call Close() to see it.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, read once: the next call answers
    // (UINT)-1 until another object is read.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read answers the count actually read (short at the end).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // Objects and classes with their tags.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                             UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Enters an object that is not written (a document, say) in the map so
    // that later references to it are written as back-references.
    void MapObject(const CObject* pOb);

    // Element counts of the collections: a WORD below 0xFFFF, else 0xFFFF and
    // a DWORD (and 0xFFFFFFFF with a 64-bit count beyond that).
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Strings in the archive's form. Writing always uses the wide form;
    // reading accepts it and the narrow form (code page 1251).
    void WriteCString(const CString& s);
    CString ReadCString();

    CArchive& operator<<(BYTE by) { return putValue(by); }
    CArchive& operator<<(WORD w) { return putValue(w); }
    CArchive& operator<<(int i) { return putValue(static_cast<std::int32_t>(i)); }
    CArchive& operator<<(unsigned u) { return putValue(static_cast<std::uint32_t>(u)); }
    CArchive& operator<<(short w) { return putValue(w); }
    CArchive& operator<<(char ch) { return putValue(ch); }
    CArchive& operator<<(signed char ch) { return putValue(ch); }
    CArchive& operator<<(wchar_t ch) { return putValue(static_cast<WORD>(ch)); }
    CArchive& operator<<(bool b) { return putValue(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(long l) { return putValue(static_cast<std::int64_t>(l)); }
    CArchive& operator<<(unsigned long l) { return putValue(static_cast<std::uint64_t>(l)); }
    CArchive& operator<<(long long l) { return putValue(static_cast<std::int64_t>(l)); }
    CArchive& operator<<(unsigned long long l) { return putValue(static_cast<std::uint64_t>(l)); }
    CArchive& operator<<(float f) { return putValue(f); }
    CArchive& operator<<(double d) { return putValue(d); }
    // Text literals go in the string form, never as a pointer converted to bool.
    CArchive& operator<<(const wchar_t* s);
    CArchive& operator<<(const char* s);

    CArchive& operator>>(BYTE& by) { return getValue(by); }
    CArchive& operator>>(WORD& w) { return getValue(w); }
    CArchive& operator>>(int& i) { return getValue(i); }
    CArchive& operator>>(unsigned& u) { return getValue(u); }
    CArchive& operator>>(short& w) { return getValue(w); }
    CArchive& operator>>(char& ch) { return getValue(ch); }
    CArchive& operator>>(signed char& ch) { return getValue(ch); }
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(long& l) { return getValue(l); }
    CArchive& operator>>(unsigned long& l) { return getValue(l); }
    CArchive& operator>>(long long& l) { return getValue(l); }
    CArchive& operator>>(unsigned long long& l) { return getValue(l); }
    CArchive& operator>>(float& f) { return getValue(f); }
    CArchive& operator>>(double& d) { return getValue(d); }

    CString m_strFileName;
    void* m_pDocument = nullptr;

private:
    template <class T>
    CArchive& putValue(T value) {
        static_assert(sizeof(T) <= 8);
        // The archive is little-endian and so is every supported machine.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        putBytes(bytes, sizeof(T));
        return *this;
    }
    template <class T>
    CArchive& getValue(T& value) {
        unsigned char bytes[sizeof(T)];
        getBytes(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return *this;
    }
    void putBytes(const void* p, std::size_t n);
    // Exactly n bytes or the end-of-file exception.
    void getBytes(void* p, std::size_t n);
    void checkStoring() const;
    void checkLoading() const;
    [[noreturn]] void raise(int cause) const;

    // Entries of the loading map: index 0 is the null object.
    struct LoadEntry {
        bool isClass = false;
        void* pointer = nullptr;
        UINT schema = 0;
    };
    DWORD nextMapIndex();

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    std::vector<unsigned char> m_buffer;
    std::size_t m_bufferCur = 0;  // storing: bytes waiting; loading: next byte
    std::size_t m_bufferMax = 0;  // loading: bytes held
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

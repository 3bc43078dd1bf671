/*
 * Moves values, strings and object graphs between memory and a CFile through one buffer, in a
 * single direction fixed by the mode. Storing fills the buffer and writes it out when full;
 * loading refills it from the file as it is used up. Classes and objects share one running number,
 * so a repeated one is written as a reference to its first appearance. The reader rebuilds the
 * same numbers in m_loadArray, which works as long as both sides handle classes and objects in the
 * same order.
 */
#include "afx/carchive.h"

#include <algorithm>

#include "afx/cfile.h"
#include "wincore/codepage.h"

namespace {

// Tags of the object stream.
constexpr WORD kNullTag = 0;
// Cannot be confused with a short class reference, because those use indexes below 0x7FFF and so
// end at 0xFFFE.
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
// Announces that the index follows as a DWORD; indexes of 0x7FFF and above take this form.
constexpr WORD kBigObjectTag = 0x7FFF;
// Keeps every index far below kBigClassTag, so a large object index never looks like a class.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;

// Wide strings carry this mark (byte 0xFF, then WORD 0xFFFE) before their length.
constexpr WORD kUnicodeMark = 0xFFFE;
// Long texts are read in pieces so that a damaged length meets the end of the
// data before it can claim a huge allocation.
constexpr std::size_t kStringChunkUnits = 1 << 16;

constexpr std::size_t kMinBufferSize = 128;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*) : m_pFile(pFile), m_nMode(nMode) {
    if (pFile) m_strFileName = pFile->GetFilePath();
    m_buffer.resize(std::max<std::size_t>(kMinBufferSize, nBufSize > 0 ? nBufSize : 0));
    // Slot 0 belongs to null on both sides: storing a null object finds the entry below and writes
    // tag 0, with no class before it.
    m_loadArray.push_back(LoadEntry{});
    m_storeMap.emplace(nullptr, kNullTag);
}

// An exception leaving a destructor would end the program, so a failed final write is swallowed
// here. Call Close first to learn of it. After Close or Abort there is no file and nothing
// happens.
CArchive::~CArchive() {
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

// When loading, empty means that the buffered bytes are used up, not that the file has ended.
BOOL CArchive::IsBufferEmpty() const {
    return IsLoading() ? m_bufferCur == m_bufferMax : m_bufferCur == 0;
}

// Reading the schema also clears it, so a second call gives the -1 value; a Serialize that needs
// it more than once must keep it.
UINT CArchive::GetObjectSchema() {
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

void CArchive::raise(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::checkStoring() const {
    if (!IsStoring()) raise(CArchiveException::readOnly);
}

void CArchive::checkLoading() const {
    if (!IsLoading()) raise(CArchiveException::writeOnly);
}

void CArchive::putBytes(const void* p, std::size_t n) {
    checkStoring();
    if (!m_pFile) raise(CArchiveException::genericException);
    const auto* src = static_cast<const unsigned char*>(p);
    while (n > 0) {
        // Flushed just when more bytes are waiting. With a buffer of 128 holding 120, writing 20
        // bytes copies 8, flushes, then copies the other 12.
        if (m_bufferCur == m_buffer.size()) Flush();
        const std::size_t take = std::min(n, m_buffer.size() - m_bufferCur);
        std::memcpy(m_buffer.data() + m_bufferCur, src, take);
        m_bufferCur += take;
        src += take;
        n -= take;
    }
}

void CArchive::getBytes(void* p, std::size_t n) {
    checkLoading();
    // Read reports a short count without an error; here a value that is cut off becomes endOfFile.
    if (Read(p, static_cast<UINT>(n)) != n) raise(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    checkLoading();
    if (nMax == 0) return 0;
    if (!m_pFile) raise(CArchiveException::genericException);
    auto* dst = static_cast<unsigned char*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_bufferCur == m_bufferMax) {
            m_bufferCur = 0;
            m_bufferMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            if (m_bufferMax == 0) break;
        }
        const std::size_t take = std::min<std::size_t>(nMax - done, m_bufferMax - m_bufferCur);
        std::memcpy(dst + done, m_buffer.data() + m_bufferCur, take);
        m_bufferCur += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    putBytes(lpBuf, nMax);
}

void CArchive::Flush() {
    if (!m_pFile) return;
    if (IsStoring()) {
        if (m_bufferCur > 0) {
            const std::size_t n = m_bufferCur;
            // Reset before the write, so if Write throws, a later Close or the destructor does not
            // send the same bytes again.
            m_bufferCur = 0;
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
        }
        m_pFile->Flush();
    } else if (m_bufferCur != m_bufferMax) {
        // Give the unread bytes back to the file so that its position is the
        // archive's position.
        const auto unread = static_cast<LONGLONG>(m_bufferMax - m_bufferCur);
        // If 128 bytes were buffered and 28 used, the file moves back by 100. The buffer is
        // emptied too, so the next Read fetches those bytes again.
        m_bufferCur = m_bufferMax = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

// Detaches from the file without closing it. If Flush throws, the archive stays attached.
void CArchive::Close() {
    if (!m_pFile) return;
    Flush();
    m_pFile = nullptr;
}

// Drops the buffered bytes without writing them or moving the file's position, and leaves nothing
// for the destructor to flush.
void CArchive::Abort() {
    m_pFile = nullptr;
    m_bufferCur = m_bufferMax = 0;
}

CArchive& CArchive::operator<<(const wchar_t* s) {
    WriteCString(CString(s ? s : L""));
    return *this;
}

CArchive& CArchive::operator<<(const char* s) {
    WriteCString(CString(s ? s : ""));
    return *this;
}

// A character is read as one 16-bit unit, whatever the width of wchar_t.
CArchive& CArchive::operator>>(wchar_t& ch) {
    WORD unit = 0;
    getValue(unit);
    ch = static_cast<wchar_t>(unit);
    return *this;
}

CArchive& CArchive::operator>>(bool& b) {
    BYTE by = 0;
    getValue(by);
    b = by != 0;
    return *this;
}

// The top value of each width is the escape to the next one: 65534 takes a single WORD, while
// 65535 is written as 0xFFFF followed by a DWORD.
void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFF) return dw;
    ULONGLONG qw = 0;
    *this >> qw;
    return static_cast<DWORD_PTR>(qw);
}

// The length counts UTF-16 units, so a character outside the basic plane counts as two. "AB" is
// written as the byte 0xFF, the WORD 0xFFFE, the byte 2 and four bytes of text.
void CArchive::WriteCString(const CString& s) {
    const std::u16string units = wc::toUtf16(s.str());
    const ULONGLONG n = units.size();
    *this << static_cast<BYTE>(0xFF) << kUnicodeMark;
    // A length of 254 fits the byte; 255 needs the WORD form. The WORD form stops at 65533, since
    // 0xFFFE is the wide mark and 0xFFFF the escape to a DWORD.
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else if (n < 0xFFFFFFFF) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF)
              << static_cast<DWORD>(0xFFFFFFFF) << n;
    }
    std::string bytes(units.size() * 2, '\0');
    // Low byte first, independent of the machine's own byte order.
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    putBytes(bytes.data(), bytes.size());
}

// Accepts narrow and wide texts. A first byte below 0xFF is the length of a narrow one; after
// 0xFF, the WORD is either the wide mark, which starts the length over, or a longer narrow length.
CString CArchive::ReadCString() {
    bool wide = false;
    ULONGLONG length = 0;
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF) {
        length = b;
    } else {
        WORD w = 0;
        *this >> w;
        if (w == kUnicodeMark) {
            wide = true;
            *this >> b;
            if (b < 0xFF) {
                length = b;
                w = 0;
            } else {
                *this >> w;
            }
        }
        // Skipped when a wide text gave its length in one byte, because no longer length field
        // follows then.
        if (!(wide && b < 0xFF)) {
            if (w < 0xFFFF) {
                length = w;
            } else {
                DWORD dw = 0;
                *this >> dw;
                if (dw < 0xFFFFFFFF) {
                    length = dw;
                } else {
                    *this >> length;
                }
            }
        }
    }
    const std::size_t unitSize = wide ? 2 : 1;
    std::string bytes;
    while (length > 0) {
        const std::size_t take =
            static_cast<std::size_t>(std::min<ULONGLONG>(length, kStringChunkUnits));
        const std::size_t old = bytes.size();
        bytes.resize(old + take * unitSize);
        getBytes(bytes.data() + old, take * unitSize);
        length -= take;
    }
    // Decoded after the last piece has arrived, so a surrogate pair split between two pieces is
    // still converted whole.
    return CString(wide ? wc::fromUtf16leBytes(bytes) : wc::fromCp1251(bytes));
}

// The number is taken even where the caller fills m_loadArray itself, which keeps the counter and
// the array in step.
DWORD CArchive::nextMapIndex() {
    if (m_nMapCount >= kMaxMapCount) raise(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    checkStoring();
    if (!pClassRef || !pClassRef->IsSerializable()) AfxThrowNotSupportedException();
    const auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        // Index 5 is written as 0x8005. Index 40000 does not fit and becomes 0x7FFF followed by
        // 0x80009C40.
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
        }
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    m_storeMap.emplace(pClassRef, nextMapIndex());
}

void CArchive::WriteObject(const CObject* pOb) {
    checkStoring();
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // The object is entered before it is serialized, so a cycle leading back to it writes a
    // reference and does not recurse forever. Its class takes the earlier number, the order
    // ReadObject repeats.
    m_storeMap.emplace(pOb, nextMapIndex());
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Gives a number to an object that does not pass through WriteObject or ReadObject, so later
// references to it resolve. Both directions must call it at the same point in the stream.
void CArchive::MapObject(const CObject* pOb) {
    if (IsStoring()) {
        if (m_storeMap.find(pOb) == m_storeMap.end()) m_storeMap.emplace(pOb, nextMapIndex());
    } else {
        nextMapIndex();
        m_loadArray.push_back(LoadEntry{false, const_cast<CObject*>(pOb), 0});
    }
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag) {
    checkLoading();
    WORD tag = 0;
    *this >> tag;
    DWORD obTag = 0;
    if (tag == kBigObjectTag) {
        *this >> obTag;
    } else {
        // Bit 15 moves up to bit 31 so that short and long tags are tested alike: 0x8005 becomes
        // 0x80000005, and object tag 5 stays 5.
        obTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    if (!(obTag & kBigClassTag)) {
        // An object reference, not a class.
        if (!pObTag) raise(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }
    CRuntimeClass* pClassRef = nullptr;
    UINT schema = 0;
    if (tag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &schema);
        if (!pClassRef || !pClassRef->IsSerializable()) raise(CArchiveException::badClass);
        // A stored schema that differs is accepted for a versionable class alone, whose Serialize
        // can then ask which one it is reading.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != schema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
            raise(CArchiveException::badSchema);
        }
        nextMapIndex();
        m_loadArray.push_back(LoadEntry{true, pClassRef, schema});
    } else {
        const DWORD index = obTag & ~kBigClassTag;
        // The entry must be marked as a class before its pointer is cast, because objects share
        // the same array.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].isClass) {
            raise(CArchiveException::badIndex);
        }
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[index].pointer);
        schema = m_loadArray[index].schema;
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        raise(CArchiveException::badClass);
    }
    // A caller without a schema pointer finds the value through GetObjectSchema.
    if (pSchema) {
        *pSchema = schema;
    } else {
        m_nObjectSchema = schema;
    }
    if (pObTag) *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else {
        ReadClass(pClassRef, nullptr, nullptr);
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    checkLoading();
    UINT schema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &schema, &obTag);
    if (!pClassRef) {
        // The index comes from the data, so its range and kind are checked before the cast. Index
        // 0 passes and returns the null entry.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass) {
            raise(CArchiveException::badIndex);
        }
        auto* pOb = static_cast<CObject*>(m_loadArray[obTag].pointer);
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) {
            raise(CArchiveException::badClass);
        }
        return pOb;
    }
    if (!pClassRef->m_pfnCreateObject) raise(CArchiveException::badClass);
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb) AfxThrowMemoryException();
    const std::size_t slot = m_loadArray.size();
    try {
        nextMapIndex();
        // Entered before Serialize so that references back to this object resolve while it is
        // still loading; such a reference can return a partly loaded object.
        m_loadArray.push_back(LoadEntry{false, pOb, 0});
        // Nested objects set their own schema during Serialize, so the outer value is kept and put
        // back afterwards.
        const UINT savedSchema = m_nObjectSchema;
        m_nObjectSchema = schema;
        pOb->Serialize(*this);
        m_nObjectSchema = savedSchema;
    } catch (...) {
        // The object was never handed out; the archive is unusable anyway.
        if (slot < m_loadArray.size()) m_loadArray[slot].pointer = nullptr;
        delete pOb;
        throw;
    }
    return pOb;
}

CArchive& operator<<(CArchive& ar, const CString& s) {
    ar.WriteCString(s);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
    s = ar.ReadCString();
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

// No class is requested, so any serializable object is accepted; the caller must check the type
// before casting.
CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

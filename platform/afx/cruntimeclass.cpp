/*
 * Keeps a process-wide, mutex-guarded linked list of class records and finds them by name, so that
 * an archive can turn a stored class name back into an object. Constructing an AFX_CLASSINIT links
 * a record in and destroying it unlinks the record. Store writes a record's schema and name, and
 * Load reads them back and looks the name up through FromName.
 */
#include "afx/cruntimeclass.h"

#include <cstring>
#include <mutex>

#include "afx/carchive.h"
#include "afx/cobject.h"

namespace {

// The longest class name an archive may name; longer names are refused as
// damaged data instead of being read into a fixed buffer.
constexpr WORD kMaxStoredClassName = 64;

struct ClassList {
    std::mutex mutex;
    CRuntimeClass* head = nullptr;
};

// The list is a function-local static because registrations run during static initialisation, in
// no fixed order between source files; it is built on first use. It is also destroyed after the
// AFX_CLASSINIT objects whose constructors used it.
ClassList& classList() {
    static ClassList list;
    return list;
}

bool sameName(LPCSTR a, LPCWSTR w) {
    for (; *a && *w; ++a, ++w) {
        // The unsigned char cast stops a byte of 0x80 or more from being sign-extended before the
        // comparison.
        if (static_cast<unsigned char>(*a) != static_cast<unsigned>(*w)) return false;
    }
    // Both texts must end together, so "CStat" does not match "CStatic".
    return *a == 0 && *w == 0;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at this class, so a class counts as derived from itself; a null argument
    // gives FALSE.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBaseClass) return TRUE;
    }
    return FALSE;
}

// The newest registration comes first, so it wins when two records share a name. The lock ends
// with the call, so the pointer is good only while the record stays registered.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName) return nullptr;
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    for (CRuntimeClass* c = list.head; c; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
    if (!lpszClassName) return nullptr;
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    for (CRuntimeClass* c = list.head; c; c = c->m_pNextClass) {
        if (sameName(c->m_lpszClassName, lpszClassName)) return c;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    const WORD nameLength = static_cast<WORD>(std::strlen(m_lpszClassName));
    // The cast keeps the low 16 bits and so drops VERSIONABLE_SCHEMA: 0x80000002 is stored as 2.
    ar << static_cast<WORD>(m_wSchema) << nameLength;
    ar.Write(m_lpszClassName, nameLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD schema = 0;
    WORD nameLength = 0;
    ar >> schema >> nameLength;
    // Set before the name is checked, so the caller gets the schema even when the result is null.
    if (pwSchemaNum) *pwSchemaNum = schema;
    char name[kMaxStoredClassName + 1];
    if (nameLength >= kMaxStoredClassName) return nullptr;
    // A name cut short by the end of the data is an end-of-file, not an unknown class.
    if (ar.Read(name, nameLength) != nameLength) {
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    // Store writes no terminator, so it is added here for the lookup.
    name[nameLength] = 0;
    return FromName(name);
}

// The record must not be in the list already: its link is overwritten, and a record at the head
// would then point to itself.
void AfxClassInit(CRuntimeClass* pNewClass) {
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    pNewClass->m_pNextClass = list.head;
    list.head = pNewClass;
}

void AfxClassTerm(CRuntimeClass* pClass) {
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    // Walking the links rather than the records lets the head be unlinked like any other entry; a
    // record not in the list changes nothing.
    for (CRuntimeClass** link = &list.head; *link; link = &(*link)->m_pNextClass) {
        if (*link == pClass) {
            *link = pClass->m_pNextClass;
            pClass->m_pNextClass = nullptr;
            return;
        }
    }
}

namespace afx {
std::vector<const CRuntimeClass*> registeredClasses() {
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    std::vector<const CRuntimeClass*> out;
    for (const CRuntimeClass* c = list.head; c; c = c->m_pNextClass) out.push_back(c);
    return out;
}
}  // namespace afx

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
    AfxClassInit(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
    AfxClassTerm(m_pClass);
}

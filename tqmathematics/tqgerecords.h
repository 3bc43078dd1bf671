#pragma once
// What the serialisable records of the module share: their run-time class
// records, registered in one list when the module loads (before its load
// routine runs, so an archive can create them by name from then on); the
// field-order filing of plain values; and the bound on counts read from an
// archive.
#include "afx/afx.h"
#include "tqmathematics/tqgesurfacetypes.h"

// A serialisable class whose run-time class record is registered by the
// module's load (tqmath::registerSerialClasses) instead of by a static object
// of its own, so that the order of registration and load is fixed by code,
// not by the order in which the linker lays out static initialisers.
#define TQ_IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                  \
    CObject* class_name::CreateObject() {                                          \
        return new class_name;                                                     \
    }                                                                              \
    CRuntimeClass class_name::class##class_name = {#class_name,                    \
                                                   sizeof(class_name),             \
                                                   wSchema,                        \
                                                   &class_name::CreateObject,      \
                                                   RUNTIME_CLASS(base_class_name), \
                                                   nullptr};                       \
    CRuntimeClass* class_name::GetRuntimeClass() const {                           \
        return RUNTIME_CLASS(class_name);                                          \
    }                                                                              \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {        \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));  \
        return ar;                                                                 \
    }

namespace tqmath {

// The schema number of every serialisable record of the module.
inline constexpr UINT kRecordSchema = 1;

// The module's serialisable classes, in the order they are registered.
const CRuntimeClass* const* serialClasses(int& count);
// Registers them with the class library's list (once), and withdraws them.
void registerSerialClasses();
void unregisterSerialClasses();

// Writes or reads the values in the order given, by the archive's direction.
template <class... T>
void serializeFields(CArchive& ar, T&... fields) {
    if (ar.IsStoring())
        (ar << ... << fields);
    else
        (ar >> ... >> fields);
}

// The bytes an archive being loaded still holds (the unread part of its
// buffer and of its file).
ULONGLONG archiveBytesLeft(CArchive& ar);

// What a negative element count read from an archive stands for: none (the
// polyline records), or damage (the side files, where taking it as none would
// drop the stored records).
enum class NegativeCount { ReadsAsNone, IsDamage };

// Reads an element count of records of `recordBytes` bytes each. A count the
// archive cannot hold (more records than bytes left, after `trailingBytes`
// that must follow them) reads past the end: it raises the archive's
// end-of-file exception before anything is allocated. A negative count reads
// as 0, or raises the bad-index exception when it is damage.
int readRecordCount(CArchive& ar, ULONGLONG recordBytes, ULONGLONG trailingBytes = 0,
                    NegativeCount negative = NegativeCount::ReadsAsNone);

// Raises the archive exception that marks damaged content.
[[noreturn]] void throwBadArchive(CArchive& ar);

// Files a side file's content (the object's Serialize through a storing
// archive with a 512-byte buffer) into a temporary file beside `path` and
// renames it over `path`: a failure leaves the old file as it was. True when
// written.
bool saveSideFile(CObject& content, const CString& path);
// Reads a side file through a loading archive with a 512-byte buffer:
// kSideFileRead when the object's Serialize returned; kSideFileMissing when
// there is no such file or folder; kSideFileUnreadable when the file could
// not be opened or its content raised an exception; kSideFileNoPath.
TqMt::SideFileState loadSideFile(CObject& content, const CString& path);

}  // namespace tqmath

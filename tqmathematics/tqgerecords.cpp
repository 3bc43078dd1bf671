/*
 * Holds the module's list of run-time class records, the check on element counts read from
 * archives, and the saving and loading of side files. Registration walks the list once and
 * withdrawal walks the same list, with a flag keeping the two in step. Side files are written
 * through memory and read straight from disk; both functions turn exceptions into a result, so a
 * Serialize can simply throw, for instance through readRecordCount or throwBadArchive.
 */
#include "tqmathematics/tqgerecords.h"

#include "tqmathematics/tqgearc3d.h"
#include "tqmathematics/tqgeface.h"
#include "tqmathematics/tqgeline3d.h"
#include "tqmathematics/tqgepoint2d.h"
#include "tqmathematics/tqgepoint3d.h"
#include "tqmathematics/tqgepolyline.h"
#include "tqmathematics/tqgepolyline2d.h"
#include "tqmathematics/tqgepolyline2dwitharc.h"
#include "tqmathematics/tqgepolyline3d.h"
#include "tqmathematics/tqgepolyline3dwitharc.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqgesurfacefaces.h"
#include "tqmathematics/tqgesurfacepoints.h"
#include "wincore/files.h"

namespace tqmath {
namespace {

CRuntimeClass* const kSerialClasses[] = {
    RUNTIME_CLASS(TqGeArc3d),         RUNTIME_CLASS(TqGeFace),
    RUNTIME_CLASS(TqGeLine3d),        RUNTIME_CLASS(TqGePoint2d),
    RUNTIME_CLASS(TqGePoint3d),       RUNTIME_CLASS(TqGePolyline),
    RUNTIME_CLASS(TqGePolyline2d),    RUNTIME_CLASS(TqGePolyline2dWithArc),
    RUNTIME_CLASS(TqGePolyline3d),    RUNTIME_CLASS(TqGePolyline3dWithArc),
    RUNTIME_CLASS(TqGeSurface),       RUNTIME_CLASS(TqGeSurfaceFaces),
    RUNTIME_CLASS(TqGeSurfacePoints),
};
constexpr int kSerialClassCount = sizeof(kSerialClasses) / sizeof(kSerialClasses[0]);

// Registering a record twice would make the class list loop on itself.
bool gRegistered = false;

}  // namespace

// The array is static, so the caller must not free it.
const CRuntimeClass* const* serialClasses(int& count) {
    count = kSerialClassCount;
    return kSerialClasses;
}

void registerSerialClasses() {
    if (gRegistered) return;
    for (CRuntimeClass* c : kSerialClasses) AfxClassInit(c);
    gRegistered = true;
}

void unregisterSerialClasses() {
    if (!gRegistered) return;
    for (CRuntimeClass* c : kSerialClasses) AfxClassTerm(c);
    gRegistered = false;
}

ULONGLONG archiveBytesLeft(CArchive& ar) {
    CFile* file = ar.GetFile();
    if (!file) return 0;
    // A loading archive's flush gives its unread buffer back to the file, so
    // the file's position is then the archive's.
    ar.Flush();
    const ULONGLONG length = file->GetLength();
    const ULONGLONG position = file->GetPosition();
    // The values are unsigned: without the comparison, a position past the end would wrap to a
    // huge remainder.
    return position < length ? length - position : 0;
}

int readRecordCount(CArchive& ar, ULONGLONG recordBytes, ULONGLONG trailingBytes,
                    NegativeCount negative) {
    int count = 0;
    ar >> count;
    if (count < 0 && negative == NegativeCount::IsDamage) throwBadArchive(ar);
    if (count <= 0) return 0;
    const ULONGLONG left = archiveBytesLeft(ar);
    // Dividing avoids the overflow that count times size could cause; recordBytes must not be 0.
    // With 100 bytes left, 20 trailing and 8 a record, (100 - 20) / 8 = 10, so a count of 11
    // throws.
    if (left < trailingBytes || (left - trailingBytes) / recordBytes < ULONGLONG(count))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    return count;
}

void throwBadArchive(CArchive& ar) {
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

}  // namespace tqmath

namespace tqmath {
namespace {
// The archive buffer of the side files.
constexpr int kSideFileBufferSize = 512;
}  // namespace

bool saveSideFile(CObject& content, const CString& path) {
    if (path.IsEmpty()) return false;
    try {
        // The content is serialised into memory first, so an exception there comes before the disk
        // is touched.
        CMemFile memory;
        CArchive ar(&memory, CArchive::store, kSideFileBufferSize);
        content.Serialize(ar);
        // Closing flushes the archive's last buffer into the memory file; the bytes are complete
        // only after this.
        ar.Close();
        const std::vector<BYTE>& bytes = memory.GetBytes();
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return wc::replaceFile(path.str(), view) == ERROR_SUCCESS;
    } catch (CException* e) {
        // Exceptions of the class library are caught by pointer and must be deleted by the
        // catcher.
        e->Delete();
    } catch (const std::exception&) {
    }
    return false;
}

TqMt::SideFileState loadSideFile(CObject& content, const CString& path) {
    if (path.IsEmpty()) return TqMt::kSideFileNoPath;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error)) {
        // Only a missing file or folder counts as missing; other causes, such as a sharing
        // conflict, give unreadable.
        const bool missing = error.m_cause == CFileException::fileNotFound ||
                             error.m_cause == CFileException::badPath;
        return missing ? TqMt::kSideFileMissing : TqMt::kSideFileUnreadable;
    }
    try {
        CArchive ar(&file, CArchive::load, kSideFileBufferSize);
        // An exception part-way can leave the object partly filled, so the caller should use it
        // only after kSideFileRead.
        content.Serialize(ar);
        ar.Close();
        file.Close();
        return TqMt::kSideFileRead;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
    return TqMt::kSideFileUnreadable;
}

}  // namespace tqmath

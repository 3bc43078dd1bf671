/*
 * Keeps a surface's triangles tied to their owner, copies them out as flat arrays and moves them
 * to and from an archive. Members that place faces in the array set the owner on them afterwards.
 * Serialize and Load share m_lastLoad: Serialize records how far reading got, and Load overwrites
 * that only when loadSideFile reports something other than a finished read. When an owner is set,
 * its points must be in place before the faces are read, because corners are checked against the
 * point count.
 */
#include "tqmathematics/tqgesurfacefaces.h"

#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqgesurface.h"

TQ_IMPLEMENT_SERIAL(TqGeSurfaceFaces, CObject, tqmath::kRecordSchema)

namespace {
// Archive size of a face.
constexpr ULONGLONG kFaceBytes = 24;
}  // namespace

TqGeSurfaceFaces::TqGeSurfaceFaces(const TqGeSurfaceFaces& other)
    : CObject(), m_faces(other.m_faces) {}

TqGeSurfaceFaces& TqGeSurfaceFaces::operator=(const TqGeSurfaceFaces& other) {
    m_faces = other.m_faces;
    adoptAll();
    return *this;
}

void TqGeSurfaceFaces::adoptAll() {
    // Without an owner the faces keep the surface they came with; SetAt and Add, by contrast, pass
    // a null owner on.
    if (!m_owner) return;
    for (TqGeFace& f : m_faces) f.SetOwnerSurface(m_owner);
}

void TqGeSurfaceFaces::SetOwnerSurface(TqGeSurface* surface) {
    m_owner = surface;
    adoptAll();
}

void TqGeSurfaceFaces::SetAt(int i, const TqGeFace& face) {
    m_faces[i] = face;
    // Must follow the assignment, so that whatever surface the assignment left in the face is
    // replaced.
    m_faces[i].SetOwnerSurface(m_owner);
}

int TqGeSurfaceFaces::Add(const TqGeFace& face) {
    const int i = m_faces.append(face);
    m_faces[i].SetOwnerSurface(m_owner);
    return i;
}

void TqGeSurfaceFaces::SetSize(int n) {
    m_faces.setLogicalLength(n < 0 ? 0 : n);
    // Growing the array makes faces that have not been given the owner yet.
    adoptAll();
}

void TqGeSurfaceFaces::RemoveAt(int i) {
    if (i >= 0 && i < GetCount()) m_faces.removeAt(i);
}

void TqGeSurfaceFaces::RemoveFirst() {
    if (!m_faces.isEmpty()) m_faces.removeFirst();
}

void TqGeSurfaceFaces::RemoveLast() {
    if (!m_faces.isEmpty()) m_faces.removeLast();
}

// Offset 0 picks a face's three corners and offset 3 its three neighbours. Adding 1 turns a
// missing neighbour, -1, into 0.
int* TqGeSurfaceFaces::numbersAsPtr(int n, int offset) const {
    if (n <= 0) n = GetCount();
    if (n == 0) return nullptr;
    // The trailing parentheses zero the array: n = 5 with 2 faces gives 15 ints, the last 9 of
    // them 0.
    auto* out = new int[3 * std::size_t(n)]();
    const int m = std::min(n, GetCount());
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < 3; ++k) out[3 * i + k] = m_faces[i][offset + k] + 1;
    return out;
}

int* TqGeSurfaceFaces::GetIndexesAsPtr(int n) const {
    return numbersAsPtr(n, 0);
}

int* TqGeSurfaceFaces::GetLinksAsPtr(int n) const {
    return numbersAsPtr(n, 3);
}

int TqGeSurfaceFaces::GetDataAsPtr(int (*&corners)[3], int (*&neighbours)[3], int n) const {
    if (n <= 0) n = GetCount();
    // Leaves before either reference is written, so the caller's pointers keep their former
    // values.
    if (n == 0) return 0;
    corners = new int[n][3]();
    neighbours = new int[n][3]();
    const int m = std::min(n, GetCount());
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < 3; ++k) {
            corners[i][k] = m_faces[i].GetIndex(k) + 1;
            neighbours[i][k] = m_faces[i].GetLink(k) + 1;
        }
    return 1;
}

int TqGeSurfaceFaces::Save() {
    return SaveAs(m_path);
}

int TqGeSurfaceFaces::SaveAs(const CString& path) {
    return tqmath::saveSideFile(*this, path) ? 1 : 0;
}

int TqGeSurfaceFaces::Load() {
    const TqMt::SideFileState opened = tqmath::loadSideFile(*this, m_path);
    if (opened == TqMt::kSideFileRead) return 1;
    m_lastLoad = opened;
    // Without a path nothing was read and the held faces stay; after any other failure a partly
    // read set must not remain.
    if (opened != TqMt::kSideFileNoPath) m_faces.setLogicalLength(0);
    return 0;
}

void TqGeSurfaceFaces::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << CString(kFileHeader) << kFileVersion << GetCount();
        for (TqGeFace& f : m_faces) f.Serialize(ar);
        return;
    }
    m_faces.setLogicalLength(0);
    // Set before the first read, so an exception from the archive leaves this state behind; only
    // the last statement replaces it with success.
    m_lastLoad = TqMt::kSideFileUnreadable;
    CString header;
    double version = 0.0;
    ar >> header >> version;
    if (header.CompareNoCase(kFileHeader) != 0) {
        m_lastLoad = TqMt::kSideFileForeign;
        if (m_owner) m_owner->ShowSerializeError(TqMt::kFaces, TqMt::kIncorrectFormat);
        return;
    }
    if (!(version == kFileVersion)) {
        m_lastLoad = TqMt::kSideFileForeign;
        if (m_owner) m_owner->ShowSerializeError(TqMt::kFaces, TqMt::kIncorrectVersion);
        return;
    }
    // A negative count is damage, not "no faces": the points beside them would
    // be dropped with them.
    const int n = tqmath::readRecordCount(ar, kFaceBytes, 0, tqmath::NegativeCount::IsDamage);
    // Corners name points of the owner's points; without an owner there is
    // nothing to hold them against but their sign.
    const int pointCount = m_owner ? m_owner->GetSurfacePoints().GetCount() : -1;
    m_faces.setLogicalLength(n);
    for (TqGeFace& f : m_faces) {
        f.Serialize(ar);
        for (int k = 0; k < 3; ++k) {
            const int corner = f.GetIndex(k);
            const int link = f.GetLink(k);
            // With 4 points and 2 faces, corners 0 to 3 and links -1 to 1 pass, while corner 4 or
            // link 2 is refused.
            if (corner < 0 || (pointCount >= 0 && corner >= pointCount) || link < -1 || link >= n) {
                // Emptied before the exception, so no unchecked face stays in the collection.
                m_faces.setLogicalLength(0);
                tqmath::throwBadArchive(ar);
            }
        }
        f.SetOwnerSurface(m_owner);
    }
    m_lastLoad = TqMt::kSideFileRead;
}

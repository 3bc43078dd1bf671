/*
 * Holds a surface's points and point index, copies them out as flat arrays and moves them to and
 * from an archive. The archive order is header, version, index count, index values, point count,
 * points, and both branches of Serialize must keep to it. Load reads through loadSideFile and then
 * settles m_lastLoad and the content for the cases in which reading did not finish.
 */
#include "tqmathematics/tqgesurfacepoints.h"

#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqgesurface.h"

TQ_IMPLEMENT_SERIAL(TqGeSurfacePoints, CObject, tqmath::kRecordSchema)

namespace {
// Archive sizes of a point-index value, of a point and of a count.
constexpr ULONGLONG kIndexValueBytes = 8;
constexpr ULONGLONG kPointBytes = 24;
// The index values are followed at least by the point count, so this much is kept back when the
// index count is checked.
constexpr ULONGLONG kCountBytes = 4;
}  // namespace

TqGeSurfacePoints::TqGeSurfacePoints(const TqGeSurfacePoints& other)
    : CObject(), m_points(other.m_points), m_pointIndex(other.m_pointIndex) {}

TqGeSurfacePoints& TqGeSurfacePoints::operator=(const TqGeSurfacePoints& other) {
    m_points = other.m_points;
    m_pointIndex = other.m_pointIndex;
    return *this;
}

void TqGeSurfacePoints::RemoveAt(int i) {
    if (i >= 0 && i < GetCount()) m_points.removeAt(i);
}

void TqGeSurfacePoints::RemoveFirst() {
    if (!m_points.isEmpty()) m_points.removeFirst();
}

void TqGeSurfacePoints::RemoveLast() {
    if (!m_points.isEmpty()) m_points.removeLast();
}

double* TqGeSurfacePoints::GetPointsAsPtr(int n) const {
    if (n <= 0) n = GetCount();
    if (n == 0) return nullptr;
    // With n = 4 and 3 points this makes 12 doubles, and the last three stay 0.
    auto* out = new double[3 * std::size_t(n)]();
    const int m = std::min(n, GetCount());
    for (int i = 0; i < m; ++i) {
        out[3 * i] = m_points[i].x;
        out[3 * i + 1] = m_points[i].y;
        out[3 * i + 2] = m_points[i].z;
    }
    return out;
}

double* TqGeSurfacePoints::GetPointIndexAsPtr() const {
    auto* out = new double[kPointIndexSize]();
    // The index can hold fewer or more than eight values, since its length may come from an
    // archive; extra values are left out.
    const int m = std::min(kPointIndexSize, GetPointIndexCount());
    for (int i = 0; i < m; ++i) out[i] = m_pointIndex[i];
    return out;
}

void TqGeSurfacePoints::SetPointIndexFromPtr(double (*values)[8]) {
    if (!values) return;
    // Sets the length first, because the index may be empty or of another length and the loop
    // writes all eight places.
    m_pointIndex.setLogicalLength(kPointIndexSize);
    for (int i = 0; i < kPointIndexSize; ++i) m_pointIndex[i] = (*values)[i];
}

// Empties both arrays together, so that points of one content never stay beside the index of
// another.
void TqGeSurfacePoints::clear() {
    m_points.setLogicalLength(0);
    m_pointIndex.setLogicalLength(0);
}

int TqGeSurfacePoints::Save() {
    return SaveAs(m_path);
}

int TqGeSurfacePoints::SaveAs(const CString& path) {
    return tqmath::saveSideFile(*this, path) ? 1 : 0;
}

int TqGeSurfacePoints::Load() {
    const TqMt::SideFileState opened = tqmath::loadSideFile(*this, m_path);
    // Serialize has told whether the content was read or foreign.
    if (opened == TqMt::kSideFileRead) return 1;
    m_lastLoad = opened;
    // A missing path leaves the points as they were; other failures empty them, since reading may
    // have stopped halfway.
    if (opened != TqMt::kSideFileNoPath) clear();
    return 0;
}

void TqGeSurfacePoints::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << CString(kFileHeader) << kFileVersion << GetPointIndexCount();
        for (double v : m_pointIndex) ar << v;
        ar << GetCount();
        for (TqGePoint3d& p : m_points) p.Serialize(ar);
        return;
    }
    clear();
    // Stands until the reading is finished or the header is refused, so an exception in between is
    // remembered as unreadable content.
    m_lastLoad = TqMt::kSideFileUnreadable;
    CString header;
    double version = 0.0;
    ar >> header >> version;
    // Another version is reported as another format for the points.
    if (header.CompareNoCase(kFileHeader) != 0 || !(version == kFileVersion)) {
        m_lastLoad = TqMt::kSideFileForeign;
        if (m_owner) m_owner->ShowSerializeError(TqMt::kPoints, TqMt::kIncorrectFormat);
        return;
    }
    // No writer makes a negative count; read as none it would drop the stored
    // points (and the surface would then rewrite both files empty).
    constexpr auto negative = tqmath::NegativeCount::IsDamage;
    // The point count follows the point index.
    m_pointIndex.setLogicalLength(
        tqmath::readRecordCount(ar, kIndexValueBytes, kCountBytes, negative));
    // These values must be taken before the next count is read, as that count lies directly behind
    // them in the archive.
    for (double& v : m_pointIndex) ar >> v;
    m_points.setLogicalLength(tqmath::readRecordCount(ar, kPointBytes, 0, negative));
    for (TqGePoint3d& p : m_points) p.Serialize(ar);
    // Reached only when no read has thrown, so this state vouches for the index and the points
    // together.
    m_lastLoad = TqMt::kSideFileRead;
}

/*
 * Holds one triangle as six plain integers and a borrowed pointer to the surface that has the
 * points. Setting and searching work on the integers alone and check nothing against the surface,
 * so a corner number is tested only when it is turned into a point. Both entity builders go
 * through cornerPoints, which needs an owner and three valid corners.
 */
#include "tqmathematics/tqgeface.h"

#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqgesurface.h"

TQ_IMPLEMENT_SERIAL(TqGeFace, CObject, tqmath::kRecordSchema)

TqGeFace::TqGeFace(const TqGeFace& other) : CObject(), m_owner(other.m_owner) {
    for (int k = 0; k < 6; ++k) m_values[k] = other.m_values[k];
}

TqGeFace& TqGeFace::operator=(const TqGeFace& other) {
    m_owner = other.m_owner;
    for (int k = 0; k < 6; ++k) m_values[k] = other.m_values[k];
    return *this;
}

// Slot order counts: corners 1, 2, 3 and corners 2, 3, 1 compare as different.
int TqGeFace::operator==(const TqGeFace& other) const {
    for (int k = 0; k < 6; ++k)
        if (m_values[k] != other.m_values[k]) return 0;
    return 1;
}

void TqGeFace::Set(int i0, int i1, int i2, int l0, int l1, int l2) {
    SetIndexes(i0, i1, i2);
    SetLinks(l0, l1, l2);
}

void TqGeFace::SetIndexes(int i0, int i1, int i2) {
    m_values[0] = i0;
    m_values[1] = i1;
    m_values[2] = i2;
}

void TqGeFace::SetLinks(int l0, int l1, int l2) {
    m_values[3] = l0;
    m_values[4] = l1;
    m_values[5] = l2;
}

int TqGeFace::FindIndex(int v) const {
    for (int k = 0; k < 3; ++k)
        if (m_values[k] == v) return k;
    return -1;
}

// The result is relative to the links, ready for GetLink. With values 7, 8, 9, -1, 4, -1, looking
// for 4 gives 1, and looking for -1 gives 0, the first border side.
int TqGeFace::FindLink(int f) const {
    for (int k = 0; k < 3; ++k)
        if (m_values[3 + k] == f) return k;
    return -1;
}

int TqGeFace::ReplaceIndex(int oldIndex, int newIndex) {
    const int k = FindIndex(oldIndex);
    if (k >= 0) m_values[k] = newIndex;
    return k;
}

void TqGeFace::SetLinkNone(int f) {
    for (int k = 3; k < 6; ++k)
        if (m_values[k] == f) m_values[k] = -1;
}

void TqGeFace::SetOwnerSurface(TqGeSurface* surface) {
    if (surface) m_owner = surface;
}

// A bad later corner gives false after earlier ones were written, so the array counts only on
// true.
bool TqGeFace::cornerPoints(ZcGePoint3d (&corners)[3]) const {
    if (!m_owner) return false;
    const TqGeSurfacePoints& points = m_owner->GetSurfacePoints();
    for (int k = 0; k < 3; ++k) {
        const int i = m_values[k];
        if (i < 0 || i >= points.GetCount()) return false;
        corners[k] = points[i].GetAcGePoint3d();
    }
    return true;
}

TqGePoint3d TqGeFace::GetPoint3dAt(int k) const {
    if (!m_owner || k < 0 || k > 2) return TqGePoint3d(0.0, 0.0, 0.0);
    const TqGeSurfacePoints& points = m_owner->GetSurfacePoints();
    const int i = m_values[k];
    if (i < 0 || i >= points.GetCount()) return TqGePoint3d(0.0, 0.0, 0.0);
    return points[i];
}

ZcDbFace* TqGeFace::GetAcDbFace() const {
    ZcGePoint3d c[3];
    if (!cornerPoints(c)) return nullptr;
    return new ZcDbFace(c[0], c[1], c[2], true, true, true, true);
}

ZcDbFace* TqGeFace::GetAcDbFacePlan() const {
    ZcGePoint3d c[3];
    if (!cornerPoints(c)) return nullptr;
    for (ZcGePoint3d& p : c) p.z = 0.0;
    return new ZcDbFace(c[0], c[1], c[2], true, true, true, true);
}

void TqGeFace::Serialize(CArchive& ar) {
    // The owner is not archived: a newly loaded face yields no points until SetOwnerSurface is
    // called.
    tqmath::serializeFields(ar, m_values[0], m_values[1], m_values[2], m_values[3], m_values[4],
                            m_values[5]);
}

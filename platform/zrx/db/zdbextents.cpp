/*
 * Grows a box point by point and tells whether it holds anything. Emptiness is not a flag but
 * crossed corners, which isValid detects; addExt, transformBy and contains test it before they use
 * the corners.
 */
#include "zrx/db/zdbextents.h"

#include <algorithm>
#include <limits>

namespace {
// An empty box has its minimum above its maximum, so the first point sets both.
constexpr double kEmpty = std::numeric_limits<double>::max();
}  // namespace

ZcDbExtents::ZcDbExtents() : m_min(kEmpty, kEmpty, kEmpty), m_max(-kEmpty, -kEmpty, -kEmpty) {}

// Starts empty and goes through addPoint, so the two corners may come in any order, unlike in set.
ZcDbExtents::ZcDbExtents(const ZcGePoint3d& min, const ZcGePoint3d& max) : ZcDbExtents() {
    addPoint(min);
    addPoint(max);
}

Zcad::ErrorStatus ZcDbExtents::set(const ZcGePoint3d& min, const ZcGePoint3d& max) {
    if (min.x > max.x || min.y > max.y || min.z > max.z) return Zcad::eInvalidExtents;
    m_min = min;
    m_max = max;
    return Zcad::eOk;
}

void ZcDbExtents::addPoint(const ZcGePoint3d& p) {
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void ZcDbExtents::addExt(const ZcDbExtents& src) {
    // An empty source still holds the kEmpty corners; added as points, they would stretch this box
    // to the limits of double.
    if (!src.isValid()) return;
    addPoint(src.m_min);
    addPoint(src.m_max);
}

bool ZcDbExtents::isValid() const {
    return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

void ZcDbExtents::transformBy(const ZcGeMatrix3d& mat) {
    if (!isValid()) return;
    ZcGePoint3d lo = m_min, hi = m_max;
    *this = ZcDbExtents();
    // The low three bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
    for (int i = 0; i < 8; ++i) {
        ZcGePoint3d c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        addPoint(c.transformBy(mat));
    }
}

bool ZcDbExtents::contains(const ZcGePoint3d& p) const {
    return isValid() && p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y &&
           p.z >= m_min.z && p.z <= m_max.z;
}

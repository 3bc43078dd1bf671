/*
 * Compares scales within a tolerance and converts between them and matrices. Extraction measures
 * the transformed axes, and removal runs extraction first, so both overwrite this object's
 * factors.
 */
#include "zrx/ge/zcgescale3d.h"

#include <cmath>

#include "zrx/ge/zcgematrix3d.h"

constinit const ZcGeScale3d ZcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool ZcGeScale3d::isProportional(const ZcGeTol& tol) const {
    return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sy - sz) <= tol.equalVector();
}

bool ZcGeScale3d::isEqualTo(const ZcGeScale3d& s, const ZcGeTol& tol) const {
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

void ZcGeScale3d::getMatrix(ZcGeMatrix3d& m) const {
    m = ZcGeMatrix3d::scaling(*this);
}

ZcGeScale3d& ZcGeScale3d::extractScale(const ZcGeMatrix3d& m) {
    ZcGePoint3d o;
    ZcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    sx = x.length();
    sy = y.length();
    sz = z.length();
    // A mirroring matrix is read as a negative X scale.
    if (m.det() < 0.0) sx = -sx;
    return *this;
}

ZcGeScale3d& ZcGeScale3d::removeScale(ZcGeMatrix3d& m) {
    extractScale(m);
    // A zero factor has no finite inverse, so m stays as it was while this object keeps the
    // extracted factors.
    if (sx == 0.0 || sy == 0.0 || sz == 0.0) return *this;
    // A matrix scaling by (2, 3, -4) is read as (-2, 3, 4), which leaves diag(-1, 1, -1), a
    // rotation without mirroring.
    m = m * ZcGeMatrix3d::scaling(inverse());
    return *this;
}

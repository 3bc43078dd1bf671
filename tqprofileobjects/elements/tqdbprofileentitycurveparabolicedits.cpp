// The edit locks of the parabolic vertical curve and the constrained edits
// that honour them. Each setter changes one quantity and keeps the locked
// ones; the end-side setters are the start-side ones applied to the curve
// mirrored about the vertical through its end. A refused edit, or one that
// would leave no curve of positive length, changes nothing.
#include <cmath>

#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"

namespace {

double parabolicEditTol() {
    return ZcGeContext::gTol.equalPoint();
}

}  // namespace

// ---- Locks

void TqDbProfileEntityCurveParabolic::setBlockByType(BlockType type, bool on) {
    assertWriteEnabled();
    if (type >= 0 && type < kBlockCount) m_locks[type] = on;
    // Both ends fixed fix the projected length; with the radius also the
    // grades. Clearing a lock leaves what it once implied.
    if (m_locks[kBlockStartPoint] && m_locks[kBlockEndPoint]) {
        m_locks[kBlockLengthProj] = true;
        if (m_locks[kBlockRadius]) {
            m_locks[kBlockStartGrade] = true;
            m_locks[kBlockEndGrade] = true;
        }
    }
}

TqDbProfileEntityCurveParabolic::Locks TqDbProfileEntityCurveParabolic::locks() const {
    return Locks{m_locks[kBlockLengthProj], m_locks[kBlockRadius],     m_locks[kBlockStartPoint],
                 m_locks[kBlockEndPoint],   m_locks[kBlockStartGrade], m_locks[kBlockEndGrade]};
}

bool TqDbProfileEntityCurveParabolic::enableRadius() const {
    assertReadEnabled();
    const Locks k = locks();
    return !k.R && !((k.Gs || k.Ge) && ((k.Gs && k.Ge && k.L) || (k.S && k.E)));
}

bool TqDbProfileEntityCurveParabolic::enableLengthProj() const {
    assertReadEnabled();
    const Locks k = locks();
    return !k.L && !((k.Gs && k.Ge && k.R) || (k.S && k.E));
}

bool TqDbProfileEntityCurveParabolic::enableStartGrade() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.Gs) return false;
    return k.R ? !((k.L && k.Ge) || (k.S && k.E)) : !(k.Ge && k.S && k.E);
}

bool TqDbProfileEntityCurveParabolic::enableEndGrade() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.Ge) return false;
    return k.R ? !((k.L && k.Gs) || (k.S && k.E)) : !(k.Gs && k.S && k.E);
}

bool TqDbProfileEntityCurveParabolic::enableStartPoint() const {
    assertReadEnabled();
    const Locks k = locks();
    return !k.S && (!k.E || (!k.L && !((k.Gs || k.Ge) && (k.R || (k.Gs && k.Ge)))));
}

bool TqDbProfileEntityCurveParabolic::enableEndPoint() const {
    assertReadEnabled();
    const Locks k = locks();
    return !k.E && (!k.S || (!k.L && !((k.Gs || k.Ge) && (k.R || (k.Gs && k.Ge)))));
}

// ---- Storing

bool TqDbProfileEntityCurveParabolic::storeChecked(const TqGeParabola& parabola) {
    const ZcGePoint2d start = parabola.basePoint();
    const double values[] = {start.x, start.y, parabola.gradeIn(), parabola.gradeOut(),
                             parabola.lengthProj()};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    // Every formula of the curve divides by its length.
    if (!(parabola.lengthProj() > parabolicEditTol())) return false;
    m_parabola = parabola;
    return true;
}

bool TqDbProfileEntityCurveParabolic::storeKeepingLockedEnd(const Locks& locks, double startGrade,
                                                            double endGrade, double lengthProj) {
    if (!locks.E)
        return storeChecked(TqGeParabola(m_parabola.basePoint(), startGrade, endGrade, lengthProj));
    if (locks.S) return false;
    const ZcGePoint2d end = m_parabola.endPoint();
    const ZcGePoint2d start(end.x - lengthProj, end.y - (startGrade + endGrade) * lengthProj / 2.0);
    return storeChecked(TqGeParabola(start, startGrade, endGrade, lengthProj));
}

// ---- Start-side edits

bool TqDbProfileEntityCurveParabolic::setRadiusByBlockType(double radius) {
    assertWriteEnabled();
    const Locks k = locks();
    // A radius of 0 has no curve; the grades would divide by it.
    if (k.R || !std::isfinite(radius) || radius == 0.0) return false;
    const ZcGePoint2d start = m_parabola.basePoint();
    const double length = m_parabola.lengthProj();
    const double rise = m_parabola.endPoint().y - start.y;
    double g1 = m_parabola.gradeIn();
    double g2 = m_parabola.gradeOut();
    if (!k.Gs && !k.Ge) {
        // Both ends stay: the grades share the rise about the new change.
        g2 = (2.0 * rise - length * length / radius) / (2.0 * length);
        g1 = g2 + length / radius;
        return storeChecked(TqGeParabola(start, g1, g2, length));
    }
    double newLength = length;
    if (k.Gs && k.Ge) {
        if (k.L) return false;
        newLength = (g1 - g2) * radius;
    } else if (k.Gs) {
        g2 = g1 - length / radius;
    } else {
        g1 = g2 + length / radius;
    }
    return storeKeepingLockedEnd(k, g1, g2, newLength);
}

bool TqDbProfileEntityCurveParabolic::setLengthProjectionByBlockType(double lengthProj) {
    assertWriteEnabled();
    const Locks k = locks();
    // A length of 0 leaves nothing for the grades to change over.
    if (k.L || !std::isfinite(lengthProj) || !(lengthProj > parabolicEditTol())) return false;
    const double length = m_parabola.lengthProj();
    double g1 = m_parabola.gradeIn();
    double g2 = m_parabola.gradeOut();
    // The change of grade over the new length at the current radius
    // (none for equal grades, whose radius is infinite).
    const double change = lengthProj * (g1 - g2) / length;
    if (!k.Gs && !k.Ge) {
        if (k.S && k.E) return false;
        // Both end elevations stay; so does the end point when it is locked.
        const double rise = m_parabola.endPoint().y - m_parabola.basePoint().y;
        g2 = (2.0 * rise - lengthProj * change) / (2.0 * lengthProj);
        g1 = g2 + change;
    } else if (k.Gs && k.Ge) {
        if (k.R) return false;
    } else if (k.Gs) {
        g2 = g1 - change;
    } else {
        g1 = g2 + change;
    }
    return storeKeepingLockedEnd(k, g1, g2, lengthProj);
}

bool TqDbProfileEntityCurveParabolic::setStartGradeByBlockType(double grade) {
    assertWriteEnabled();
    const Locks k = locks();
    if (k.Gs || !std::isfinite(grade)) return false;
    const double length = m_parabola.lengthProj();
    const double g1 = m_parabola.gradeIn();
    const double g2 = m_parabola.gradeOut();
    if (k.R && k.L) {
        if (k.Ge) return false;
        return storeKeepingLockedEnd(k, grade, grade - (g1 - g2), length);
    }
    if (k.R) {
        // The end grade and the radius stay: the length follows. Equal
        // grades have no radius to keep.
        if (g1 == g2) return false;
        return storeKeepingLockedEnd(k, grade, g2, length * (grade - g2) / (g1 - g2));
    }
    if (!k.Ge) {
        const double rise = m_parabola.endPoint().y - m_parabola.basePoint().y;
        return storeChecked(
            TqGeParabola(m_parabola.basePoint(), grade, 2.0 * rise / length - grade, length));
    }
    return storeKeepingLockedEnd(k, grade, g2, length);
}

bool TqDbProfileEntityCurveParabolic::setStartPointByBlockType(double station, double elevation) {
    assertWriteEnabled();
    const Locks k = locks();
    const ZcGePoint2d end = m_parabola.endPoint();
    if (k.S || !std::isfinite(station) || !std::isfinite(elevation) ||
        station >= end.x - parabolicEditTol())
        return false;
    const double g1 = m_parabola.gradeIn();
    const double g2 = m_parabola.gradeOut();
    const double length = m_parabola.lengthProj();
    const ZcGePoint2d start(station, elevation);
    if (!k.E) return storeChecked(TqGeParabola(start, g1, g2, length));
    const bool gradeLock = k.Gs || k.Ge;
    if (k.L || (k.Gs && k.Ge) || (gradeLock && k.R)) return false;
    // The end point stays: the grades share the new rise over the new length.
    const double newLength = end.x - station;
    const double rise = end.y - elevation;
    if (k.Gs) return storeChecked(TqGeParabola(start, g1, 2.0 * rise / newLength - g1, newLength));
    if (k.Ge) return storeChecked(TqGeParabola(start, 2.0 * rise / newLength - g2, g2, newLength));
    // The radius kept: the change of grade in proportion to the length.
    const double change = newLength * (g1 - g2) / length;
    const double endGrade = (2.0 * rise - newLength * change) / (2.0 * newLength);
    return storeChecked(TqGeParabola(start, endGrade + change, endGrade, newLength));
}

bool TqDbProfileEntityCurveParabolic::setStartStationByBlockType(double station) {
    return setStartPointByBlockType(station, m_parabola.basePoint().y);
}

bool TqDbProfileEntityCurveParabolic::setStartElevationByBlockType(double elevation) {
    return setStartPointByBlockType(m_parabola.basePoint().x, elevation);
}

// ---- End-side edits: the start-side ones on the mirrored curve

template <class Edit>
bool TqDbProfileEntityCurveParabolic::editMirrored(Edit&& edit) {
    const ZcGePoint2d end = m_parabola.endPoint();
    TqGeParabola mirrored = m_parabola;
    mirrored.mirrorVert(end);
    TqDbProfileEntityCurveParabolic temp(mirrored);
    const Locks k = locks();
    temp.setBlockByType(kBlockLengthProj, k.L);
    temp.setBlockByType(kBlockRadius, k.R);
    temp.setBlockByType(kBlockStartPoint, k.E);
    temp.setBlockByType(kBlockEndPoint, k.S);
    temp.setBlockByType(kBlockStartGrade, k.Ge);
    temp.setBlockByType(kBlockEndGrade, k.Gs);
    if (!edit(temp)) return false;
    TqGeParabola back = temp.m_parabola;
    back.mirrorVert(end);
    return storeChecked(back);
}

bool TqDbProfileEntityCurveParabolic::setEndGradeByBlockType(double grade) {
    assertWriteEnabled();
    if (m_locks[kBlockEndGrade] || !std::isfinite(grade)) return false;
    return editMirrored([grade](TqDbProfileEntityCurveParabolic& temp) {
        return temp.setStartGradeByBlockType(-grade);
    });
}

bool TqDbProfileEntityCurveParabolic::setEndPointByBlockType(double station, double elevation) {
    assertWriteEnabled();
    if (m_locks[kBlockEndPoint] || !std::isfinite(station) || !std::isfinite(elevation))
        return false;
    const double mirrorStation = 2.0 * m_parabola.endPoint().x - station;
    return editMirrored([mirrorStation, elevation](TqDbProfileEntityCurveParabolic& temp) {
        return temp.setStartPointByBlockType(mirrorStation, elevation);
    });
}

bool TqDbProfileEntityCurveParabolic::setEndStationByBlockType(double station) {
    return setEndPointByBlockType(station, m_parabola.endPoint().y);
}

bool TqDbProfileEntityCurveParabolic::setEndElevationByBlockType(double elevation) {
    return setEndPointByBlockType(m_parabola.endPoint().x, elevation);
}

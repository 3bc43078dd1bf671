/*
 * Readies a contour once, then answers for single points whether they lie outside, inside or on
 * it. The constructor packs the fit points into a flat buffer with a list of point numbers, has
 * that list noded and turns the result into a ring of x, y corners. A failed step is kept as a
 * status, which locate returns before it touches the ring.
 */
#include "tqmathematics/tqmtcontourlocation.h"

#include "internal/tqguard.h"
#include "internal/tqnativeroutines.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

constexpr const wchar_t* kContourLocationStem = L"tqmathematics/tqmtcontourlocation";
// The room of the noding, as every call of TqMtMathematics sizes it.
int contourCapacity(int points) {
    return points * 10 + 2000;
}

}  // namespace

TqMtContourLocation::TqMtContourLocation(const ZcGePolyline3d& contour, double tolerance)
    : m_tolerance(tolerance) {
    const int points = contour.numFitPoints();
    if (points < 3) {
        m_status = 1;
        return;
    }
    // The contour packed as TqMtMathematics packs it: its fit points at
    // z 0, a closed one ending on its first point's number.
    const int k = contourCapacity(points);
    std::vector<double> buf(static_cast<std::size_t>(k) * 3, 0.0);
    std::vector<int> list(static_cast<std::size_t>(k), 0);
    int count = 0, listCount = 0;
    for (int i = 0; i < points; ++i) {
        const ZcGePoint3d p = contour.fitPointAt(i);
        buf[static_cast<std::size_t>(count) * 3] = p.x;
        buf[static_cast<std::size_t>(count) * 3 + 1] = p.y;
        // List entries are 1-based point numbers, so a point's number is the count after it is
        // stored.
        list[static_cast<std::size_t>(listCount++)] = ++count;
    }
    if (contour.isClosed(ZcGeContext::gTol)) {
        // A square given as five fit points, the last on the first, lists 1 2 3 4 1 with four
        // points counted; given as four and closed, it gets the same list through an added entry.
        if (contour.fitPointAt(0).isEqualTo(contour.fitPointAt(points - 1), ZcGeContext::gTol)) {
            list[static_cast<std::size_t>(listCount - 1)] = 1;
            --count;
        } else {
            list[static_cast<std::size_t>(listCount++)] = 1;
        }
    }
    int stride = 3, xc = 1, yc = 2, zc = 0, cap = k, lcap = k;
    double tol = m_tolerance;
    int code = 0;
    if (!TQ_GUARDED(kContourLocationStem, code,
                    tqNativeRoutines().TQ_JJ_CRLI(buf.data(), &stride, &xc, &yc, &zc, &count, &cap,
                                                  list.data(), &listCount, &lcap, &tol)) ||
        code != 0) {
        m_status = -10;
        return;
    }
    // The ring has at most one corner per list entry.
    m_ring.assign(static_cast<std::size_t>(listCount) * 2 + 2, 0.0);
    // Counted in corners: the ring has two doubles for each of listCount + 1 corners, so 5 entries
    // give 12 doubles and room for 6.
    int ringCap = listCount + 1;
    if (!TQ_GUARDED(kContourLocationStem, code,
                    tqNativeRoutines().TQ_MM_KKKP(list.data(), &listCount, buf.data(), &stride, &xc,
                                                  &yc, m_ring.data(), &m_ringCount, &ringCap)) ||
        code != 0)
        m_status = -20;
}

int TqMtContourLocation::locate(const ZcGePoint3d& point, int& location) const {
    if (m_status != 0) return m_status;
    double px = point.x, py = point.y, tol = m_tolerance;
    int ringCount = m_ringCount;
    int code = 0;
    if (!TQ_GUARDED(kContourLocationStem, code,
                    tqNativeRoutines().TQ_MM_KKKR(const_cast<double*>(m_ring.data()), &ringCount,
                                                  &px, &py, &tol)))
        return -20;
    // Here code carries the answer and not an error, so 1 and 2 are results; location stays
    // untouched on failure.
    if (code < 0 || code > 2) return -20;
    location = code;
    return 0;
}

/*
 * Stores a name and a 2D point and hands both back by value, so changing a returned copy leaves
 * the marker as it was.
 */
#include "tqcorridorobjects/tqcrmarkerpoint.h"

TqCrMarkerPoint::TqCrMarkerPoint() = default;

TqCrMarkerPoint::TqCrMarkerPoint(const CString& name, const ZcGePoint2d& point)
    : m_name(name), m_point(point) {}

CString TqCrMarkerPoint::name() const {
    return m_name;
}

void TqCrMarkerPoint::setName(const CString& name) {
    m_name = name;
}

ZcGePoint2d TqCrMarkerPoint::point() const {
    return m_point;
}

void TqCrMarkerPoint::setPoint(const ZcGePoint2d& point) {
    m_point = point;
}

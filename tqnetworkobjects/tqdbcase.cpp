/*
 * Works out where a casing lies on its network segment and what band it covers in the drawing, and
 * files its data. Start and end are kept as distances from the segment's first vertex, so their
 * points are computed on each call through the owner segment and its net. getCorners widens that
 * stretch into a band, and isInside tests a point against it. Without an owner or a net, points
 * and corners are zero and dwgInFields reads nothing.
 */
#include "tqnetworkobjects/tqdbcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbray.h"

TqDbCase::TqDbCase(TqDbSegmentInfo* owner) : m_owner(owner) {}

TqDbCase::~TqDbCase() = default;

// Takes over the owner too, so the copy's points are measured on the same segment; the id and
// m_version stay the copy's own.
void TqDbCase::copyFrom(const TqDbCase* other) {
    if (!other || other == this) return;
    m_owner = other->m_owner;
    m_startDist = other->m_startDist;
    m_endDist = other->m_endDist;
    m_bulge = other->m_bulge;
    m_diameterOuter = other->m_diameterOuter;
    m_diameterInner = other->m_diameterInner;
    m_diameterConditional = other->m_diameterConditional;
    m_wallWidth = other->m_wallWidth;
    m_pipeName = other->m_pipeName;
    m_typePipe = other->m_typePipe;
    m_pipeGost = other->m_pipeGost;
    m_tag1 = other->m_tag1;
    m_tag2 = other->m_tag2;
    m_tag3 = other->m_tag3;
}

TqDbNet* TqDbCase::ownerNet() const {
    return m_owner ? m_owner->ownerNet() : nullptr;
}

void TqDbCase::setDiameterOuter(double diameter) {
    m_diameterOuter = diameter;
    m_diameterInner = diameter - 2 * m_wallWidth;
}

void TqDbCase::setDiameterInner(double diameter) {
    m_diameterInner = diameter;
    m_diameterOuter = diameter + 2 * m_wallWidth;
}

// Keeps the inner diameter and moves the outer, while setDiameterOuter keeps the wall and moves
// the inner, so call order matters. Outer 219 set at wall 0 and then wall 6 ends with outer 231;
// wall 6 first and then outer 219 gives inner 207.
void TqDbCase::setWallWidth(double width) {
    m_wallWidth = width;
    m_diameterOuter = m_diameterInner + 2 * width;
}

Zcad::ErrorStatus TqDbCase::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersion);
    filer->writeInt32(static_cast<std::int32_t>(m_id));
    filer->writeDouble(m_startDist);
    filer->writeDouble(m_endDist);
    filer->writeDouble(m_bulge);
    filer->writeDouble(m_diameterOuter);
    filer->writeDouble(m_diameterInner);
    filer->writeDouble(m_diameterConditional);
    filer->writeDouble(m_wallWidth);
    for (const CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3})
        filer->writeString(static_cast<const wchar_t*>(*text));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCase::dwgInFields(ZcDbDwgFiler* filer) {
    // The owner must be set before reading, as its net's version decides whether a casing record
    // is expected; below 6 no byte is consumed and the data fields keep their values.
    const TqDbNet* net = ownerNet();
    if (!net || net->versionTqDbNet() < 6) {
        m_version = 0;
        return Zcad::eOk;
    }
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_version = version;
    if (version > kCurrentVersion) return Zcad::eMakeMeProxy;
    if (version >= 1) {
        std::int32_t id = 0;
        filer->readInt32(&id);
        filer->readDouble(&m_startDist);
        filer->readDouble(&m_endDist);
        filer->readDouble(&m_bulge);
        filer->readDouble(&m_diameterOuter);
        m_id = static_cast<std::uint32_t>(id);
    }
    // A version 1 record ends after the outer diameter, and the fields below then keep the values
    // they had.
    if (version >= 2) {
        filer->readDouble(&m_diameterInner);
        filer->readDouble(&m_diameterConditional);
        filer->readDouble(&m_wallWidth);
        for (CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3}) {
            std::wstring value;
            if (filer->readString(value) != Zcad::eOk) break;
            *text = value.c_str();
        }
    }
    return filer->filerStatus();
}

// ---- Position in the network

namespace {

// The casing's point at a distance from its span's start vertex, with the
// stored elevation there; the zero point without an owner.
ZcGePoint3d casePointAtSpanDist(const TqDbCase& casing, double dist) {
    const TqDbSegmentInfo* run = casing.ownerSegment();
    const TqDbNet* net = casing.ownerNet();
    if (!run || !net) return ZcGePoint3d(0.0, 0.0, 0.0);
    // The span's index doubles as the curve parameter of its start vertex. For a span that starts
    // 120 along the net, a distance of 5 gives the point at 125.
    const int span = net->segmentIndex(run);
    double spanStart = 0.0;
    ZcGePoint3d point(0.0, 0.0, 0.0);
    if (span < 0 || net->getDistAtParam(span, spanStart) != Zcad::eOk ||
        net->getPointAtDist(spanStart + dist, point) != Zcad::eOk)
        return ZcGePoint3d(0.0, 0.0, 0.0);
    double z = 0.0;
    if (!net->getZInPoint(ZcGePoint2d(point.x, point.y), z)) z = 0.0;
    return ZcGePoint3d(point.x, point.y, z);
}

// The unit vector a quarter turn counter-clockwise from the direction.
ZcGeVector2d caseLeftOf(const ZcGeVector2d& direction) {
    const ZcGeVector2d left(-direction.y, direction.x);
    const double length = left.length();
    return length > 0 ? left / length : left;
}

ZcGeVector2d caseTurned(const ZcGeVector2d& v, double angle) {
    return ZcGeVector2d(v.x * std::cos(angle) - v.y * std::sin(angle),
                        v.x * std::sin(angle) + v.y * std::cos(angle));
}

}  // namespace

ZcGePoint3d TqDbCase::startPoint() const {
    return casePointAtSpanDist(*this, m_startDist);
}

ZcGePoint3d TqDbCase::endPoint() const {
    return casePointAtSpanDist(*this, m_endDist);
}

void TqDbCase::getCorners(ZcGePoint2d corners[4]) const {
    const TqDbNet* net = ownerNet();
    for (int i = 0; i < 4; ++i) corners[i] = ZcGePoint2d(0.0, 0.0);
    if (!net) return;
    const double k = tqobGetOutputScale(net->database());
    const double lineScale = net->linetypeScale();
    // h is half the band's width: each corner lies h to one side of the axis.
    double h = net->getDrawCaseWidth() * k;
    if (net->isUseNetWidthInCase()) h += k * (lineScale * net->pipeLineWidth()) * 0.5;
    if (net->isDrawMultiPipe()) {
        // For one line or more both arms give n - 1, so 3 gives 2, 4 gives 3 and a single line
        // adds nothing.
        const int n = std::max(m_owner->pipeCount(), m_owner->cableCount());
        const int factor = n % 2 ? (n / 2) * 2 : n - 1;
        h += k * lineScale * factor * net->pipeLineWidth();
    }
    const ZcGePoint3d s3 = startPoint(), e3 = endPoint();
    const ZcGePoint2d s(s3.x, s3.y), e(e3.x, e3.y);
    const ZcGeVector2d chord = e - s;
    ZcGeVector2d atStart, atEnd;
    if (m_bulge == 0.0) {
        atStart = atEnd = caseLeftOf(chord) * h;
    } else {
        // The arc leaves the chord by half its included angle at the start
        // and comes back to it at the end.
        const double half = 2 * std::atan(std::isnan(m_bulge) ? 0.0 : m_bulge);
        // A bulge is the tangent of a quarter of the included angle: 1 is a half circle and makes
        // `half` 90 degrees. A positive bulge runs counter-clockwise, so the arc starts out
        // clockwise of the chord.
        atStart = caseLeftOf(caseTurned(chord, -half)) * h;
        atEnd = caseLeftOf(caseTurned(chord, half)) * h;
    }
    // Left start, left end, right end, right start: isInside joins them in this order to get a
    // closed outline.
    corners[0] = s + atStart;
    corners[1] = e + atEnd;
    corners[2] = e - atEnd;
    corners[3] = s - atStart;
}

int TqDbCase::isInside(const ZcGePoint3d& point) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    ZcDbPolyline band;
    band.addVertexAt(0, corners[0], m_bulge);
    band.addVertexAt(1, corners[1], 0.0);
    // This side runs from the end back to the start, so the same curve takes the opposite sign.
    band.addVertexAt(2, corners[2], -m_bulge);
    band.addVertexAt(3, corners[3], 0.0);
    band.setClosed(true);
    // Even-odd test with a ray towards +X: an odd number of crossings means inside. A failed
    // intersection counts as outside.
    ZcDbRay ray;
    ray.setBasePoint(ZcGePoint3d(point.x, point.y, 0.0));
    ray.setUnitDir(ZcGeVector3d::kXAxis);
    ZcGePoint3dArray crossings;
    if (ray.intersectWith(&band, ZcDb::kOnBothOperands, crossings) != Zcad::eOk) return 0;
    return crossings.length() % 2 == 1 ? 1 : 0;
}

/*
 * Works out where a casing lies in plan from two distances along one span of a network, answers
 * geometric queries about it and files its data. Position always goes through the owner run to its
 * network: the distances become end points, getCorners widens these into a four-corner band, and
 * the hit test, the closest point and the side queries all start from those corners. Nothing
 * derived is cached, so each query follows the network's present shape. Without an owner the
 * points and corners fall back to zero.
 */
#include "tqnetworkobjects/tqdbcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbray.h"

TqDbCase::TqDbCase(TqDbSegmentInfo* owner) : m_owner(owner) {}

TqDbCase::~TqDbCase() = default;

void TqDbCase::copyFrom(const TqDbCase* other) {
    // The owner pointer is copied too, so a copy meant for another run needs setOwnerSegment
    // afterwards. The id stays the target's own.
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
    // The wall is held and the inner diameter follows: outer 110 with wall 5 gives inner 100.
    m_diameterInner = diameter - 2 * m_wallWidth;
}

void TqDbCase::setDiameterInner(double diameter) {
    m_diameterInner = diameter;
    m_diameterOuter = diameter + 2 * m_wallWidth;
}

void TqDbCase::setWallWidth(double width) {
    m_wallWidth = width;
    // Here the inner diameter is held and the outer one moves: inner 100 with wall 8 gives outer
    // 116. Setting order therefore matters: outer 110 set while the wall is 0 makes inner 110, and
    // a wall of 5 set afterwards pushes outer to 120. Set the wall first, then one diameter.
    m_diameterOuter = m_diameterInner + 2 * width;
}

Zcad::ErrorStatus TqDbCase::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writes the current version and not m_version, since the full layout is written even for a
    // casing that was read from an older record.
    filer->writeInt16(kCurrentVersion);
    filer->writeInt32(static_cast<std::int32_t>(m_id));
    filer->writeDouble(m_startDist);
    filer->writeDouble(m_endDist);
    filer->writeDouble(m_bulge);
    filer->writeDouble(m_diameterOuter);
    filer->writeDouble(m_diameterInner);
    filer->writeDouble(m_diameterConditional);
    filer->writeDouble(m_wallWidth);
    // The order differs from that of the members and must match the loop in dwgInFields, because
    // the strings carry no names.
    for (const CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3})
        filer->writeString(static_cast<const wchar_t*>(*text));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCase::dwgInFields(ZcDbDwgFiler* filer) {
    const TqDbNet* net = ownerNet();
    // The owner must be set, and its network's version known, before this call. Otherwise nothing
    // is taken from the filer and the answer is still eOk.
    if (!net || net->versionTqDbNet() < 6) {
        m_version = 0;
        return Zcad::eOk;
    }
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // Stored before the test for a newer version, so versionTqDbCase reports the number found even
    // when the answer is eMakeMeProxy.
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
    // A version 1 record ends after the outer diameter, so the inner and conditional diameters,
    // the wall and the texts keep the values they had.
    if (version >= 2) {
        filer->readDouble(&m_diameterInner);
        filer->readDouble(&m_diameterConditional);
        filer->readDouble(&m_wallWidth);
        for (CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3}) {
            std::wstring value;
            // A failed read leaves this text and the later ones unchanged; the filer's status is
            // what the caller gets.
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
    // The span's index serves as the curve parameter of its start vertex. If that vertex lies 120
    // along the network, a dist of 15 asks for the point at 135.
    const int span = net->segmentIndex(run);
    double spanStart = 0.0;
    ZcGePoint3d point(0.0, 0.0, 0.0);
    if (span < 0 || net->getDistAtParam(span, spanStart) != Zcad::eOk ||
        net->getPointAtDist(spanStart + dist, point) != Zcad::eOk)
        return ZcGePoint3d(0.0, 0.0, 0.0);
    double z = 0.0;
    // The curve point supplies only x and y; the elevation comes from this lookup, or is 0 when it
    // finds none.
    if (!net->getZInPoint(ZcGePoint2d(point.x, point.y), z)) z = 0.0;
    return ZcGePoint3d(point.x, point.y, z);
}

// The unit vector a quarter turn counter-clockwise from the direction.
ZcGeVector2d caseLeftOf(const ZcGeVector2d& direction) {
    // Maps (x, y) to (-y, x): direction (3, 0) becomes (0, 3) and then the unit vector (0, 1).
    const ZcGeVector2d left(-direction.y, direction.x);
    const double length = left.length();
    // A zero direction, as when both ends coincide, is returned as it is to avoid dividing by
    // zero.
    return length > 0 ? left / length : left;
}

// A positive angle, in radians, turns counter-clockwise.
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
    // Cleared first, so callers read defined corners even without a network.
    for (int i = 0; i < 4; ++i) corners[i] = ZcGePoint2d(0.0, 0.0);
    if (!net) return;
    const double k = tqobGetOutputScale(net->database());
    const double lineScale = net->linetypeScale();
    // h is the half-width, laid off to each side of the axis; the steps below add to it.
    double h = net->getDrawCaseWidth() * k;
    if (net->isUseNetWidthInCase()) h += k * (lineScale * net->pipeLineWidth()) * 0.5;
    if (net->isDrawMultiPipe()) {
        // m_owner needs no test here, because a network was found through it.
        const int n = std::max(m_owner->pipeCount(), m_owner->cableCount());
        // For one pipe or more both branches give n - 1: 3 pipes give 2, and 4 give 3.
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
        atStart = caseLeftOf(caseTurned(chord, -half)) * h;
        atEnd = caseLeftOf(caseTurned(chord, half)) * h;
    }
    // The corners go round the band in sequence, which the closed outlines in isInside and
    // getClosestPointTo rely on.
    corners[0] = s + atStart;
    corners[1] = e + atEnd;
    corners[2] = e - atEnd;
    corners[3] = s - atStart;
}

int TqDbCase::isInside(const ZcGePoint3d& point) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    ZcDbPolyline band;
    // A vertex's bulge shapes the segment that leaves it. The left side runs from start to end and
    // keeps the sign, the two end caps are straight, and the right side is walked back from end to
    // start, so its bulge is negated.
    band.addVertexAt(0, corners[0], m_bulge);
    band.addVertexAt(1, corners[1], 0.0);
    band.addVertexAt(2, corners[2], -m_bulge);
    band.addVertexAt(3, corners[3], 0.0);
    band.setClosed(true);
    ZcDbRay ray;
    ray.setBasePoint(ZcGePoint3d(point.x, point.y, 0.0));
    ray.setUnitDir(ZcGeVector3d::kXAxis);
    ZcGePoint3dArray crossings;
    // A failed intersection counts as outside.
    if (ray.intersectWith(&band, ZcDb::kOnBothOperands, crossings) != Zcad::eOk) return 0;
    return crossings.length() % 2 == 1 ? 1 : 0;
}

double TqDbCase::length2d() const {
    const ZcGePoint3d s = startPoint(), e = endPoint();
    // Elevations are dropped here but kept in length3d: ends 30 apart in plan and 40 in height
    // give 30 here and 50 there.
    return ZcGePoint2d(s.x, s.y).distanceTo(ZcGePoint2d(e.x, e.y));
}

double TqDbCase::length3d() const {
    return startPoint().distanceTo(endPoint());
}

Zcad::ErrorStatus TqDbCase::getClosestPointTo(const ZcGePoint3d& point,
                                              ZcGePoint3d& closest) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    ZcDbPolyline band;
    for (int i = 0; i < 4; ++i) band.addVertexAt(static_cast<unsigned>(i), corners[i], 0.0);
    band.setClosed(true);
    // Measures to the outline, so a point inside the band is also moved to an edge.
    return band.getClosestPointTo(ZcGePoint3d(point.x, point.y, 0.0), closest, false);
}

// ---- Side chords

namespace {

struct CaseChord {
    ZcGePoint2d from, to;
};

CaseChord caseSideChord(const ZcGePoint2d corners[4], bool side1) {
    // The right chord goes from corner 3 to corner 2, against the ring order, so that t grows from
    // the start end on both sides.
    return side1 ? CaseChord{corners[0], corners[1]} : CaseChord{corners[3], corners[2]};
}

double caseChordParam(const CaseChord& chord, const ZcGePoint2d& point) {
    const ZcGeVector2d d = chord.to - chord.from;
    const double length2 = d.dotProduct(d);
    if (length2 <= 0.0) return 0.0;
    // Projects the point on the chord: from (0, 0) to (10, 0), the point (4, 3) gives 40 / 100 =
    // 0.4. A point beyond the end, at x = 12, gives 1.2 and is clamped to 1.
    return std::clamp((point - chord.from).dotProduct(d) / length2, 0.0, 1.0);
}

ZcGePoint2d caseChordPoint(const CaseChord& chord, double t) {
    return chord.from + (chord.to - chord.from) * t;
}

}  // namespace

ZcGePoint3d TqDbCase::pointAtParam(double t, bool side1) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    const ZcGePoint2d p = caseChordPoint(caseSideChord(corners, side1), t);
    double z = 0.0;
    if (const TqDbNet* net = ownerNet()) {
        ZcGePoint3d onNet;
        double param = 0.0;
        // The side point lies off the network's axis, so it is first moved to the nearest network
        // point, whose parameter then gives the elevation. A failure at any step leaves z at 0.
        if (net->getClosestPointTo(ZcGePoint3d(p.x, p.y, 0.0), onNet, false) == Zcad::eOk &&
            net->getParamAtPoint(ZcGePoint3d(onNet.x, onNet.y, 0.0), param) == Zcad::eOk &&
            !net->getZInParam(param, z))
            z = 0.0;
    }
    return ZcGePoint3d(p.x, p.y, z);
}

ZcGeVector2d TqDbCase::directionAtParam(double t, bool side1) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    const ZcGePoint2d p = caseChordPoint(caseSideChord(corners, side1), t);
    const TqDbNet* net = ownerNet();
    ZcGePoint3d onNet;
    ZcGeVector3d deriv;
    // Callers must expect the zero vector when there is no network or either lookup fails.
    // Otherwise the derivative is returned with its own length, not as a unit vector.
    if (!net || net->getClosestPointTo(ZcGePoint3d(p.x, p.y, 0.0), onNet, false) != Zcad::eOk ||
        net->getFirstDeriv(ZcGePoint3d(onNet.x, onNet.y, 0.0), deriv) != Zcad::eOk)
        return ZcGeVector2d(0.0, 0.0);
    return ZcGeVector2d(deriv.x, deriv.y);
}

double TqDbCase::paramAtPoint(const ZcGePoint2d& point, bool side1) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    return caseChordParam(caseSideChord(corners, side1), point);
}

void TqDbCase::getPointOnSideData(const ZcGePoint3d& point, ZcGePoint3d& onSide, double& t,
                                  bool& side1) const {
    ZcGePoint2d corners[4];
    getCorners(corners);
    const ZcGePoint2d p(point.x, point.y);
    const CaseChord left = caseSideChord(corners, true), right = caseSideChord(corners, false);
    const double tLeft = caseChordParam(left, p), tRight = caseChordParam(right, p);
    // Without a network all corners are zero, so both chords shrink to the origin and the result
    // is t = 0 on side 2.
    const ZcGePoint2d onLeft = caseChordPoint(left, tLeft), onRight = caseChordPoint(right, tRight);
    side1 = p.distanceTo(onLeft) < p.distanceTo(onRight);
    const ZcGePoint2d chosen = side1 ? onLeft : onRight;
    t = side1 ? tLeft : tRight;
    onSide = ZcGePoint3d(chosen.x, chosen.y, 0.0);
}

double TqDbCase::getYByX(double x) const {
    const ZcGePoint3d s = startPoint(), e = endPoint();
    const double dx = e.x - s.x;
    if (dx == 0.0) return s.y;
    const double k = (e.y - s.y) / dx;
    // For ends (0, 2) and (4, 10) the slope k is 2, so x = 3 gives 2 - 0 + 6 = 8.
    return s.y - s.x * k + k * x;
}

double TqDbCase::getDistForPnt(const ZcGePoint3d& from, const ZcGePoint3d& to) const {
    const TqDbNet* net = ownerNet();
    if (!net) return 0.0;
    ZcGePoint3d start, end;
    double bulge = 0.0;
    if (!net->getSegment(net->segmentIndex(m_owner), start, end, bulge)) return 0.0;
    // A polyline of this one span makes distances count from the span's start vertex and follow
    // its arc.
    ZcDbPolyline span;
    span.addVertexAt(0, ZcGePoint2d(start.x, start.y), bulge);
    span.addVertexAt(1, ZcGePoint2d(end.x, end.y), 0.0);
    // Both points are taken on the span, so that a point a little off it
    // (an elevation, a rounding) still measures.
    ZcGePoint3d fromOn, toOn;
    double fromDist = 0.0, toDist = 0.0;
    if (span.getClosestPointTo(ZcGePoint3d(from.x, from.y, 0.0), fromOn, false) != Zcad::eOk ||
        span.getClosestPointTo(ZcGePoint3d(to.x, to.y, 0.0), toOn, false) != Zcad::eOk ||
        span.getDistAtPoint(fromOn, fromDist) != Zcad::eOk ||
        span.getDistAtPoint(toOn, toDist) != Zcad::eOk)
        return 0.0;
    // Negative when `to` comes before `from`: distances 12 and then 5 give -7. A result of 0 may
    // also mean that a lookup failed.
    return toDist - fromDist;
}

CString TqDbCase::tooltip(const CString& format, const ZcGePoint3d& point) const {
    TqDbNet* net = ownerNet();
    // Without a network there are no values to offer, so the format is converted with null data.
    if (!net) return tqstContentToDisplay(format, nullptr);
    ZcGePoint3d onSide;
    double t = 0.0;
    bool side1 = false;
    getPointOnSideData(point, onSide, t, side1);
    // A temporary label, used only to supply the values and deleted below; it carries the casing's
    // id and the side parameter nearest the point.
    auto* label =
        new TqDbNetworkLabel(TqDbNetworkLabel::kCase, ZcDbObjectId(), 0.0, net->objectId());
    label->placement().initNetworkCase(static_cast<int>(m_id), t);
    // The calls below are not handed the label or the network, so both are placed in this static
    // data first. It is shared by all callers, so the order of fill, convert and reset has to
    // stay.
    TqDbNetworkLabel::layout_data.label = label;
    TqDbNetworkLabel::layout_data.net = net;
    TqStFeatureData data;
    TqDbNetworkLabel::connectToLabelStyleDataCase(data);
    const CString text = tqstContentToDisplay(format, &data);
    // Cleared before the delete, so the static data does not keep a pointer to a label that is
    // gone. The text has been built by then.
    TqDbNetworkLabel::layout_data = TqDbNetworkLabel::LayoutData();
    delete label;
    return text;
}

/*
 * Holds what the elements of a profile share: the owner view, the profile and the PVI and segment
 * indices, together with the curve queries made in drawing space. Derived classes supply the ends
 * and the point at a station; drawingPoints samples these and maps them through the owner view.
 * The closest-point and intersection queries then work on a temporary polyline through the
 * samples. For curved elements the answers therefore lie on chords, and without an owner view that
 * opens there is no answer.
 */
#include "tqprofileobjects/tqdbprofileentity.h"

#include <algorithm>
#include <memory>

#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbProfileEntity, L"TqDbStyleCurve")

TqDbProfileEntity::TqDbProfileEntity() = default;

// The assignment does the whole copy, so a new field has to be added there only.
TqDbProfileEntity::TqDbProfileEntity(const TqDbProfileEntity& other) : TqDbStyleCurve() {
    *this = other;
}

TqDbProfileEntity& TqDbProfileEntity::operator=(const TqDbProfileEntity& other) {
    if (this == &other) return *this;
    TqDbStyleCurve::operator=(other);
    m_ownerView = other.m_ownerView;
    m_indexPVI = other.m_indexPVI;
    m_indexSegment = other.m_indexSegment;
    m_idProfile = other.m_idProfile;
    return *this;
}

TqDbProfileEntity::~TqDbProfileEntity() = default;

double TqDbProfileEntity::startStation() const {
    return startStationElevation().x;
}

double TqDbProfileEntity::endStation() const {
    return endStationElevation().x;
}

// The ends come from the derived class and are not assumed to be in station order.
double TqDbProfileEntity::minStation() const {
    return std::min(startStation(), endStation());
}

double TqDbProfileEntity::maxStation() const {
    return std::max(startStation(), endStation());
}

ZcDbObjectId TqDbProfileEntity::ownerView() const {
    return m_ownerView;
}

void TqDbProfileEntity::setOwnerView(const ZcDbObjectId& id) {
    m_ownerView = id;
}

int TqDbProfileEntity::indexPVI() const {
    return m_indexPVI;
}

void TqDbProfileEntity::setIndexPVI(int index) {
    m_indexPVI = index;
}

int TqDbProfileEntity::indexSegment() const {
    return m_indexSegment;
}

void TqDbProfileEntity::setIndexSegment(int index) {
    m_indexSegment = index;
}

ZcDbObjectId TqDbProfileEntity::idProfile() const {
    return m_idProfile;
}

void TqDbProfileEntity::setIdProfile(const ZcDbObjectId& id) {
    m_idProfile = id;
}

namespace {

// Chords per curved element, so 65 points. More bring the polyline closer to the curve but slow
// each query, since the polyline is built anew every time.
constexpr int kProfileEntityPieces = 64;

// The drawing points as a host polyline in the XY plane.
std::unique_ptr<ZcDbPolyline> profileEntityPolyline(const ZcGePoint3dArray& points) {
    auto line = std::make_unique<ZcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), ZcGePoint2d(points[i].x, points[i].y));
    return line;
}

}  // namespace

bool TqDbProfileEntity::drawingPoints(ZcGePoint3dArray& points) const {
    // Cleared before anything can fail, so that a caller never sees points of an earlier call.
    points.removeAll();
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, m_ownerView, ZcDb::kForRead) != Zcad::eOk) return false;
    const double from = minStation();
    const double to = maxStation();
    // A tangent is straight, so its two ends are enough.
    const int pieces = profileEntityType() == kTangent ? 1 : kProfileEntityPieces;
    for (int i = 0; i <= pieces; ++i) {
        // From 100 to 164 with 64 pieces, i = 32 gives 132. The last station is taken as `to`
        // itself, so rounding cannot carry it past the end of the element.
        const double station = i == pieces ? to : from + (to - from) * i / pieces;
        points.append(view->transToAcad(pointAtStation(station), false));
    }
    // The view stays open through the loop, which has no early exit; one added there would have to
    // close it as well.
    view->close();
    return true;
}

Zcad::ErrorStatus TqDbProfileEntity::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                       ZcGePoint3d& pointOnCurve,
                                                       bool extend) const {
    ZcGePoint3dArray points;
    // Fewer than two points make no polyline to measure against.
    if (!drawingPoints(points) || points.length() < 2) return Zcad::eInvalidInput;
    // The temporary polyline lives until the end of this statement, long enough for the call.
    return profileEntityPolyline(points)->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbProfileEntity::subIntersectWith(const ZcDbEntity* entity,
                                                      ZcDb::Intersect type,
                                                      ZcGePoint3dArray& points, ZcGsMarker,
                                                      ZcGsMarker otherMarker) const {
    if (!entity) return Zcad::eNullEntityPointer;
    ZcGePoint3dArray mine;
    if (!drawingPoints(mine) || mine.length() < 2) return Zcad::eInvalidInput;
    const auto line = profileEntityPolyline(mine);
    // Another profile element is reduced to its own polyline too, so both sides are approximated
    // alike. It needs its own owner view to open, which may be a different one.
    if (const TqDbProfileEntity* other = TqDbProfileEntity::cast(entity)) {
        ZcGePoint3dArray theirs;
        if (!other->drawingPoints(theirs) || theirs.length() < 2) return Zcad::eInvalidInput;
        return line->intersectWith(profileEntityPolyline(theirs).get(), type, points);
    }
    // This side's marker is replaced by 0, since it would refer to the element and not to the
    // temporary polyline.
    return line->intersectWith(entity, type, points, 0, otherMarker);
}

// The plane plays no part; both overloads give the same points.
Zcad::ErrorStatus TqDbProfileEntity::subIntersectWith(const ZcDbEntity* entity,
                                                      ZcDb::Intersect type, const ZcGePlane&,
                                                      ZcGePoint3dArray& points,
                                                      ZcGsMarker thisMarker,
                                                      ZcGsMarker otherMarker) const {
    return subIntersectWith(entity, type, points, thisMarker, otherMarker);
}

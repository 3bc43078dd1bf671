// The alignment as a host curve: parameters (one per plan element),
// distances along the plan, points, directions, the nearest point, extents
// and intersections element by element, and what the host may turn it into
// (its elements, one flat polyline, its labels, a copy, offsets).
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgeplane.h"

namespace {

// What the curve queries answer for a plan of zero length.
constexpr Zcad::ErrorStatus kAlignmentCurveNoPlan = Zcad::eNotImplementedYet;

// Plan points have no elevation, so the points built here always lie at z = 0.
ZcGePoint3d alignmentCurvePoint(const ZcGePoint2d& point) {
    return ZcGePoint3d(point.x, point.y, 0.0);
}

// The host entity of an element, deleted with the holder.
std::unique_ptr<ZcDbEntity> alignmentElementEntity(const TqRsPlanEntity* element) {
    // The holder may be empty: callers test it before they use the entity.
    return std::unique_ptr<ZcDbEntity>(element->acadEntity());
}

// Appends a vertex to the polyline; a vertex on the last one only gives it
// the bulge, so that no segment of zero length is made.
void alignmentCurveAddVertex(ZcDbPolyline& polyline, const ZcGePoint2d& point, double bulge) {
    // The count before the insertion is also the index of the new vertex, and n - 1 is the vertex
    // it follows.
    const unsigned int n = polyline.numVerts();
    if (n > 0) {
        ZcGePoint2d last;
        polyline.getPointAt(n - 1, last);
        if (last.isEqualTo(point)) {
            // A joint arrives twice, as the end of one element with bulge 0 and as the start of
            // the next with that element's own bulge. A vertex's bulge shapes the segment leaving
            // it, so the later value must win: after a tangent (0,0)-(10,0), a curve starting at
            // (10,0) with bulge 0.4 turns that vertex's 0 into 0.4.
            polyline.setBulgeAt(n - 1, bulge);
            return;
        }
    }
    polyline.addVertexAt(n, point, bulge, -1.0, -1.0, 0);
}

}  // namespace

// ---- Identity

ZcRxObject* TqDbAlignment::clone() const {
    // The copy is a new object outside any database, and the caller owns it. getProjectedCurve
    // hands out the same kind of copy.
    return new TqDbAlignment(*this);
}

CString TqDbAlignment::typeString() const {
    assertReadEnabled();
    return L"Трасса";
}

CString TqDbAlignment::objectTypeName() const {
    return L"Трасса";
}

TqSt::EntityType TqDbAlignment::entityType() const {
    assertReadEnabled();
    return TqSt::kEntityTypeTqAlignment;
}

bool TqDbAlignment::isDrawingOnlyObject() const {
    return false;
}

Zcad::ErrorStatus TqDbAlignment::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {859A2C57-D30D-4149-B58C-5264E8C995B2}
    *classId = CLSID{0x859A2C57, 0xD30D, 0x4149, {0xB5, 0x8C, 0x52, 0x64, 0xE8, 0xC9, 0x95, 0xB2}};
    return Zcad::eOk;
}

// An alignment without a project is never hidden. One that has a project shows only while that
// same project is active and the alignment is not erased from it; with no project active it is
// hidden too. subGetGeomExtents relies on this answer.
bool TqDbAlignment::isHiddenByProject() const {
    if (!hasProject()) return false;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return !active || !(project == projectGUID()) || isErasedFromProject();
}

// ---- Plain entities made of the alignment

Zcad::ErrorStatus TqDbAlignment::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    // A survey alignment belongs to its survey object.
    if (!m_surveyObjectId.isNull()) return Zcad::eNotImplementedYet;
    // The entities are appended in plan order and pass to the caller with the array; an element
    // that gives no entity is left out.
    for (int i = 0; i < m_plan.count(); ++i)
        if (ZcDbEntity* entity = m_plan.at(i)->acadEntity()) entitySet.append(entity);
    return Zcad::eOk;
}

// Builds one polyline at zero elevation for the whole plan and gives it to the caller through the
// array. An empty plan returns false before anything is allocated, so the array is then untouched.
bool TqDbAlignment::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (m_plan.count() == 0) return false;
    auto* polyline = new ZcDbPolyline();
    // The plan's start is the only start point added. From here on each element adds just its
    // later points, because its own start is already the last vertex.
    polyline->addVertexAt(0, m_plan.startPoint(), 0.0, -1.0, -1.0, 0);
    for (int i = 0; i < m_plan.count(); ++i) {
        const TqRsPlanEntity* element = m_plan.at(i);
        // The vertex n - 1 is where this element begins, so a bulge for its segment belongs there
        // and not on the new end vertex.
        const unsigned int n = polyline->numVerts();
        ZcGePoint2dArray samples;
        switch (element->type()) {
            case TqSt::kPlanEntityTangent:
                polyline->addVertexAt(n, element->endPoint(), 0.0, -1.0, -1.0, 0);
                break;
            case TqSt::kPlanEntityCurve: {
                // Three samples along the curve are enough to work out its bulge. If there are not
                // three, or they give no bulge, the vertex keeps 0 and the curve becomes its
                // chord.
                element->getSamplePoints(samples, TqSt::kFixingCount, 1.0, 3, 1);
                double bulge = 0.0;
                if (samples.length() == 3 &&
                    tqutGetBulgeFrom3Point(samples[0], samples[1], samples[2], &bulge))
                    polyline->setBulgeAt(n - 1, bulge);
                polyline->addVertexAt(n, element->endPoint(), 0.0, -1.0, -1.0, 0);
                break;
            }
            case TqSt::kPlanEntitySpiral:
                element->getSamplePoints(samples, TqSt::kFixingCount, 1.0, 10, 1);
                // Sample 0 is the spiral's start, which is already a vertex; starting at 1 avoids
                // a segment of zero length. The spiral becomes straight chords.
                for (int k = 1; k < samples.length(); ++k)
                    polyline->addVertexAt(polyline->numVerts(), samples[k], 0.0, -1.0, -1.0, 0);
                break;
            default:
                break;
        }
    }
    entities.append(polyline);
    return true;
}

// Collects label graphics as entities by letting the labels draw themselves into a TqGiWorldDraw.
// The label set holds two kinds of entry: label objects known by their ids, and its own items
// reached through count() and at(). Both are generated first, and only then does entityArray hand
// over the result. With `hide` set, both kinds are also made invisible.
bool TqDbAlignment::modelLabels(ZcDbVoidPtrArray& entities, int hide) {
    assertReadEnabled();
    TqGiWorldDraw draw(this);
    const ZcDbObjectIdArray labels = m_labelSet.getLabelsArray();
    for (int i = 0; i < labels.length(); ++i) {
        // Each label is opened for write because it is regenerated and may be hidden; the pointer
        // closes it at the end of the turn. A label that cannot be opened is skipped without
        // failing the rest.
        ZcDbObjectPointer<TqDbLabel> label(labels[i], ZcDb::kForWrite);
        if (label.openStatus() != Zcad::eOk) continue;
        label->generateLabel(&draw, this);
        if (hide) label->setVisibility(ZcDb::kInvisible, true);
    }
    for (int i = 0; i < m_labelSet.count(); ++i) m_labelSet.at(i)->generateLabels(&draw, this);
    draw.entityArray(entities);
    if (hide)
        for (int i = 0; i < m_labelSet.count(); ++i) m_labelSet.at(i)->setVisibility(false);
    return true;
}

// ---- Curve protocol

bool TqDbAlignment::isClosed() const {
    assertReadEnabled();
    return false;
}

bool TqDbAlignment::isPeriodic() const {
    assertReadEnabled();
    return false;
}

bool TqDbAlignment::isPlanar() const {
    assertReadEnabled();
    return true;
}

// The alignment lies in the world XY plane, in agreement with the zero elevation of its points.
Zcad::ErrorStatus TqDbAlignment::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    plane = ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);
    planarity = ZcDb::kPlanar;
    return Zcad::eOk;
}

// The parameter starts at 0 and grows by one per plan element, so a plan of three elements runs
// from 0 to 3. On failure the output keeps its old value, as in the other queries for parameters,
// distances and end points.
Zcad::ErrorStatus TqDbAlignment::getStartParam(double& param) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    param = 0.0;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getEndParam(double& param) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    param = m_plan.count();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    point = alignmentCurvePoint(m_plan.startPoint());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    point = alignmentCurvePoint(m_plan.endPoint());
    return Zcad::eOk;
}

// Turns a parameter into the distance from the start of the plan. The range test is written as a
// negation so that a NaN, which fails both comparisons, is refused as well.
Zcad::ErrorStatus TqDbAlignment::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    // A parameter beyond the ends has no distance.
    if (!(param >= 0.0 && param <= m_plan.count())) return Zcad::eInvalidInput;
    const double station = m_plan.stationAtParam(param);
    // The plan reports a station it cannot find by this marker value; it must be caught before it
    // reaches the host as a distance.
    if (station == TqRsPlanEntity::kUnsetValue) return Zcad::eInvalidInput;
    dist = station;
    return Zcad::eOk;
}

// No range is tested here: whether the distance lies on the plan is decided by paramAtStation,
// through its marker value.
Zcad::ErrorStatus TqDbAlignment::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    const double value = m_plan.paramAtStation(dist);
    if (value == TqRsPlanEntity::kUnsetValue) return Zcad::eInvalidInput;
    param = value;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    double dist = 0.0;
    // Going through getDistAtParam applies its checks for an empty plan and for the range, and its
    // status is passed on unchanged.
    const Zcad::ErrorStatus es = getDistAtParam(param, dist);
    if (es != Zcad::eOk) return es;
    // An offset of 0.0 puts the point on the alignment itself rather than beside it.
    point = alignmentCurvePoint(m_plan.pointLocation(dist, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    // A distance off the plan, or a NaN, gets the same status as an empty plan, where
    // getDistAtParam answers eInvalidInput for a bad parameter. Callers that compare statuses must
    // allow for this.
    if (!(dist >= 0.0 && dist <= m_plan.length())) return kAlignmentCurveNoPlan;
    point = alignmentCurvePoint(m_plan.pointLocation(dist, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    // Only the station is used. The offset is not looked at, so the point need not lie on the
    // curve, and its z is dropped.
    const double station = m_plan.stationOffset(ZcGePoint2d(point.x, point.y)).x;
    if (station == TqRsPlanEntity::kUnsetValue) return kAlignmentCurveNoPlan;
    dist = station;
    return Zcad::eOk;
}

// Finds the parameter by way of the station of the point in plan. Near the ends that result is
// replaced by 0 or the element count, so that rounding in the two conversions cannot push an end
// off its exact parameter.
Zcad::ErrorStatus TqDbAlignment::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    if (!m_plan.isValid()) return kAlignmentCurveNoPlan;
    const ZcGePoint2d flat(point.x, point.y);
    const double station = m_plan.stationOffset(flat).x;
    double value = m_plan.paramAtStation(station);
    // The ends answer their own parameters exactly.
    const double tolerance = ZcGeContext::gTol.equalPoint();
    // The start is tested first, so if the start and the end of the plan coincide the answer is 0
    // and not the element count.
    if (flat.distanceTo(m_plan.startPoint()) <= tolerance)
        value = 0.0;
    else if (flat.distanceTo(m_plan.endPoint()) <= tolerance)
        value = m_plan.count();
    // This test has to follow the end tests: a point at an end may get no station from the
    // conversions and still have a valid parameter.
    if (value == TqRsPlanEntity::kUnsetValue) return Zcad::eInvalidInput;
    param = value;
    return Zcad::eOk;
}

// The derivative is the plan's direction at the station of the point, with no vertical part. It
// tells the direction of travel; no scaling to the parameter is done here.
Zcad::ErrorStatus TqDbAlignment::getFirstDeriv(const ZcGePoint3d& point,
                                               ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    const double station = stationOffset(ZcGePoint2d(point.x, point.y)).x;
    if (station == TqRsPlanEntity::kUnsetValue) return Zcad::eInvalidInput;
    const ZcGeVector2d along = direction(station);
    firstDeriv.set(along.x, along.y, 0.0);
    return Zcad::eOk;
}

// Goes from the parameter to a point and then back to a station in the other overload, so both
// give the same direction for the same place. A parameter out of range ends at getPointAtParam.
Zcad::ErrorStatus TqDbAlignment::getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    ZcGePoint3d point;
    const Zcad::ErrorStatus es = getPointAtParam(param, point);
    if (es != Zcad::eOk) return es;
    return getFirstDeriv(point, firstDeriv);
}

Zcad::ErrorStatus TqDbAlignment::getSecondDeriv(double, ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::getSecondDeriv(const ZcGePoint3d&, ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// Asks each tangent, curve and spiral for its own nearest point and keeps the closest. Elements of
// other types have no line to measure and are passed over. If nothing could be measured, the
// answer is the given point itself brought to z = 0. The extend flag has no effect.
Zcad::ErrorStatus TqDbAlignment::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                   ZcGePoint3d& pointOnCurve,
                                                   bool /*extend*/) const {
    assertReadEnabled();
    const ZcGePoint2d given(givenPoint.x, givenPoint.y);
    // The starting value does not limit the search: `any` makes the first measured element win
    // however far away it is.
    double best = 1e10;
    ZcGePoint2d found = given;
    bool any = false;
    for (int i = 0; i < m_plan.count(); ++i) {
        TqRsPlanEntity* element = m_plan.at(i);
        ZcGePoint2d nearest;
        if (TqRsPlanEntityTangent* tangent = element->asTangent())
            nearest = tangent->tangent().closestPointTo(given);
        else if (TqRsPlanEntityCurve* curve = element->asCurve())
            nearest = curve->curve().closestPointTo(given);
        else if (TqRsPlanEntitySpiral* spiral = element->asSpiral())
            nearest = spiral->spiral().closestPointTo(given);
        else
            continue;
        const double distance = nearest.distanceTo(given);
        // The strict comparison keeps the earlier element when two are equally near, as happens at
        // a joint.
        if (!any || distance < best) {
            best = distance;
            found = nearest;
            any = true;
        }
    }
    pointOnCurve = alignmentCurvePoint(found);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                   const ZcGeVector3d& direction,
                                                   ZcGePoint3d& pointOnCurve, bool extend) const {
    assertReadEnabled();
    // Looking along +Z, the nearest point in projection is the nearest point in plan, so the other
    // overload can answer. Any other direction is refused, including straight down, since
    // codirectional vectors must point the same way.
    if (!direction.isCodirectionalTo(ZcGeVector3d::kZAxis)) return Zcad::eGeneralModelingFailure;
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbAlignment::getOrthoProjectedCurve(const ZcGePlane&, ZcDbCurve*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// The result is a full copy of the alignment, owned by the caller; neither the plane nor the
// direction enters into it.
Zcad::ErrorStatus TqDbAlignment::getProjectedCurve(const ZcGePlane&, const ZcGeVector3d&,
                                                   ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    projectedCurve = static_cast<ZcDbCurve*>(clone());
    return Zcad::eOk;
}

// Rebuilds the alignment as one temporary polyline and lets the host offset that. The sign and
// size of the distance go to the host unchanged, and so does its status come back. Curves stay
// true arcs through their bulges, while spirals are cut into the number of segments the style asks
// for.
Zcad::ErrorStatus TqDbAlignment::getOffsetCurves(double offsetDist,
                                                 ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    // Without a style the clothoids get the style's own default of segments.
    int segments = 20;
    // style() returns the object open for read, so it must be closed here, as soon as the count is
    // taken.
    if (TqDbAlignmentStyle* style = this->style()) {
        segments = static_cast<int>(style->spiralSegmentCount());
        style->close();
    }
    // Also catches a stored count too large for an int, which the cast would have made negative.
    if (segments < 1) segments = 1;
    ZcDbPolyline polyline;
    for (int i = 0; i < m_plan.count(); ++i) {
        TqRsPlanEntity* element = m_plan.at(i);
        // Each element adds both of its ends. The doubled joints are merged by
        // alignmentCurveAddVertex, and a gap between two elements would be bridged by a straight
        // segment.
        if (element->asTangent()) {
            alignmentCurveAddVertex(polyline, element->startPoint(), 0.0);
            alignmentCurveAddVertex(polyline, element->endPoint(), 0.0);
        } else if (TqRsPlanEntityCurve* curve = element->asCurve()) {
            alignmentCurveAddVertex(polyline, curve->startPoint(), curve->bulge());
            alignmentCurveAddVertex(polyline, curve->endPoint(), 0.0);
        } else if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) {
            // The spiral gives a new polyline that this function owns; it is freed at the end of
            // the turn, once its vertices are copied.
            std::unique_ptr<ZcDbPolyline> pieces(spiral->spiral().getDbPolyline(segments));
            for (unsigned int k = 0; k < pieces->numVerts(); ++k) {
                ZcGePoint2d point;
                double bulge = 0.0;
                pieces->getPointAt(k, point);
                pieces->getBulgeAt(k, bulge);
                // The first vertex of the pieces falls on the previous element's end and hands its
                // bulge to that vertex.
                alignmentCurveAddVertex(polyline, point, bulge);
            }
        }
    }
    return polyline.getOffsetCurves(offsetDist, offsetCurves);
}

Zcad::ErrorStatus TqDbAlignment::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d&, double,
                                                                 ZcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::getSpline(ZcDbSpline*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::getSplitCurves(const ZcGeDoubleArray&, ZcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::getSplitCurves(const ZcGePoint3dArray&, ZcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// Both forms of extend ask for write access, as a modifying call should, and then decline.
Zcad::ErrorStatus TqDbAlignment::extend(double) {
    assertWriteEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::extend(bool, const ZcGePoint3d&) {
    assertWriteEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbAlignment::getArea(double&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// ---- Extents and intersections

Zcad::ErrorStatus TqDbAlignment::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // A hidden alignment reports no extents, so it does not count when the host fits a view to the
    // drawing.
    if (isHiddenByProject()) return Zcad::eNotImplementedYet;
    // Starts from an empty box: whatever the caller passed in must not be joined to the result.
    extents = ZcDbExtents();
    for (int i = 0; i < m_plan.count(); ++i) {
        const std::unique_ptr<ZcDbEntity> entity = alignmentElementEntity(m_plan.at(i));
        if (!entity) continue;
        ZcDbExtents one;
        if (entity->getGeomExtents(one) == Zcad::eOk) extents.addExt(one);
    }
    return Zcad::eOk;
}

namespace {

// The alignment does not run on past its ends: an extension of it is dropped.
ZcDb::Intersect alignmentIntersectType(ZcDb::Intersect type) {
    // The type is applied to each element in turn. Left as it was, a tangent in the middle of the
    // plan would be extended too and give crossings that are not on the alignment. An extension of
    // the other entity is kept.
    if (type == ZcDb::kExtendThis) return ZcDb::kOnBothOperands;
    if (type == ZcDb::kExtendBoth) return ZcDb::kExtendArg;
    return type;
}

// Neighbouring elements share their joint: a crossing there is found by both
// and would count twice. Their two answers come from different routines, so
// they agree only to well under a micrometre.
constexpr double kSameJoint = 1e-6;

// Appends the element's crossings `found` to `points`, leaving out those the
// previous element already gave (`previous` of them, at the end of `points`);
// the number appended.
int alignmentAppendCrossings(ZcGePoint3dArray& points, int previous,
                             const ZcGePoint3dArray& found) {
    // The length is taken before anything is appended, so the crossings of this element are
    // compared with the previous element's and not with one another.
    const int before = points.length();
    for (int i = 0; i < found.length(); ++i) {
        bool joint = false;
        // Walks only the previous element's share of the array. With 5 points of which the
        // previous element gave 2, it looks at indexes 3 and 4. A crossing at the same place from
        // an element further back is kept, since it is no shared joint.
        for (int k = before - previous; k < before && !joint; ++k)
            joint = points[k].distanceTo(found[i]) <= kSameJoint;
        if (!joint) points.append(found[i]);
    }
    // The caller passes this number back as `previous` for the next element. An element that adds
    // nothing gives 0, and the next one is then compared with nothing.
    return points.length() - before;
}

}  // namespace

// Intersects the other entity with each element's host entity in plan order. The points are
// appended to what the caller already has, and the first element compares itself with none of
// those because `previous` starts at 0.
Zcad::ErrorStatus TqDbAlignment::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                  ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                                  ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    int previous = 0;  // the crossings the previous element added
    for (int i = 0; i < m_plan.count(); ++i) {
        const std::unique_ptr<ZcDbEntity> entity = alignmentElementEntity(m_plan.at(i));
        // An element without an entity ends the whole query; crossings found before it stay in the
        // array.
        if (!entity) return Zcad::eNotImplementedYet;
        // A fresh array for each element keeps its crossings apart until those at the shared joint
        // have been sorted out.
        ZcGePoint3dArray found;
        entity->intersectWith(ent, alignmentIntersectType(intType), found, thisGsMarker,
                              otherGsMarker);
        previous = alignmentAppendCrossings(points, previous, found);
    }
    return Zcad::eOk;
}

// Works like the overload without a plane, with the same joint rule; only the element's own
// intersection call also gets the projection plane.
Zcad::ErrorStatus TqDbAlignment::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                  const ZcGePlane& projPlane,
                                                  ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                                  ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    int previous = 0;  // the crossings the previous element added
    for (int i = 0; i < m_plan.count(); ++i) {
        const std::unique_ptr<ZcDbEntity> entity = alignmentElementEntity(m_plan.at(i));
        if (!entity) return Zcad::eNotImplementedYet;
        ZcGePoint3dArray found;
        entity->intersectWith(ent, alignmentIntersectType(intType), projPlane, found, thisGsMarker,
                              otherGsMarker);
        previous = alignmentAppendCrossings(points, previous, found);
    }
    return Zcad::eOk;
}

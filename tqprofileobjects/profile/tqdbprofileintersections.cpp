/*
 * Intersects a profile's drawn line with other entities, measures fill and cut areas between two
 * profiles, and finds the element nearest to a point. All three break the line into temporary
 * elements through getProfileDbEntities and let those do the geometry, with ProfileElementList
 * deleting them afterwards. Intersections work view by view, limited to a station range, and add
 * their points to the caller's array. The area calculation uses those points to split the common
 * station range, so that one profile stays above the other within each piece.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Deletes the elements of a walk when it goes out of scope.
struct ProfileElementList {
    ~ProfileElementList() {
        for (int i = 0; i < list.length(); ++i) delete at(i);
    }
    // The list holds untyped pointers, so nothing but TqDbProfileEntity objects made with new may
    // go in. Do not copy the struct, as both copies would delete the same elements.
    TqDbProfileEntity* at(int i) const { return static_cast<TqDbProfileEntity*>(list[i]); }
    ZcArray<void*> list;
};

// True when the other entity may be extended. Its own station range is then no limit, and
// subIntersectWith searches the whole profile.
bool profileExtended(ZcDb::Intersect type) {
    return type == ZcDb::kExtendArg || type == ZcDb::kExtendBoth;
}

}  // namespace

Zcad::ErrorStatus TqDbProfile::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                                ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                ZcGsMarker otherMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    // A marker below 1 means all views; otherwise marker n means the view at index n - 1. With
    // three views, marker 2 visits index 1 alone, while marker 5 gives first 4 and last 2, so the
    // loop does not run and the result is eOk without points.
    const int firstView = thisMarker < 1 ? 0 : static_cast<int>(thisMarker) - 1;
    const int lastView =
        thisMarker < 1 ? m_viewIds.length() - 1 : std::min<int>(firstView, m_viewIds.length() - 1);
    const TqDbProfileEntity* otherElement = TqDbProfileEntity::cast(entity);
    const TqDbProfile* otherProfile = TqDbProfile::cast(entity);
    const TqDbProfileView* otherView = TqDbProfileView::cast(entity);
    for (int v = firstView; v <= lastView; ++v) {
        const ZcDbObjectId viewId = m_viewIds[v];
        double from = startStation(), to = endStation();
        if (otherElement) {
            if (!profileExtended(type)) {
                from = otherElement->startStation();
                to = otherElement->endStation();
            }
        } else if (otherProfile) {
            if (!profileExtended(type)) {
                from = otherProfile->startStation();
                to = otherProfile->endStation();
            }
        } else if (otherView) {
            // Only this very view, through the line of the marker it drew.
            if (otherView->objectId() != viewId || otherMarker < 1 ||
                otherMarker > otherView->lineCount())
                continue;
            ZcGePoint3d start = otherView->lineStartPoint(static_cast<int>(otherMarker) - 1);
            ZcGePoint3d end = otherView->lineEndPoint(static_cast<int>(otherMarker) - 1);
            // The line is flattened to z 0 before it is converted and intersected.
            start.z = end.z = 0.0;
            TqDbProfileView* view = const_cast<TqDbProfileView*>(otherView);
            from = view->transToStEl(start, false).x;
            to = view->transToStEl(end, false).x;
            ZcDbLine line(start, end);
            ProfileElementList elements;
            // The line may run from right to left, so its stations are put in ascending order
            // first.
            getProfileDbEntities(elements.list, viewId, std::min(from, to), std::max(from, to));
            for (int i = elements.list.length() - 1; i >= 0; --i)
                elements.at(i)->intersectWith(&line, type, points, 0, 0);
            // The view that matches has been handled, and no later one needs a look.
            break;
        } else {
            ZcDbExtents extents;
            double a = 0.0, b = 0.0;
            if (entity->getGeomExtents(extents) == Zcad::eOk) {
                TqDbProfileView* view = nullptr;
                if (zcdbOpenObject(view, viewId, ZcDb::kForRead) == Zcad::eOk) {
                    // Any other entity is narrowed to the stations its extents cover in this view,
                    // so that only elements near it are built.
                    a = view->transToStEl(extents.minPoint(), true).x;
                    b = view->transToStEl(extents.maxPoint(), true).x;
                    view->close();
                }
            }
            from = std::min(a, b);
            to = std::max(a, b);
        }
        ProfileElementList elements;
        getProfileDbEntities(elements.list, viewId, from, to);
        for (int i = elements.list.length() - 1; i >= 0; --i) {
            // For another profile the roles are swapped: it is asked to intersect with one element
            // at a time. That comes back to this method with the element as the argument, where
            // the other profile builds its own elements, and the pairs meet there. otherMarker
            // becomes its thisMarker and selects its view.
            if (otherProfile)
                otherProfile->intersectWith(elements.at(i), type, points, otherMarker, 0);
            else
                elements.at(i)->intersectWith(entity, type, points, 0, otherMarker);
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                                const ZcGePlane&, ZcGePoint3dArray& points,
                                                ZcGsMarker thisMarker,
                                                ZcGsMarker otherMarker) const {
    // The projection plane is ignored, and the result is that of the overload without one.
    return subIntersectWith(entity, type, points, thisMarker, otherMarker);
}

bool TqDbProfile::getVolumeArea(const TqDbProfileStyle* style, const TqDbProfile* other,
                                const TqDbProfileStyle* otherStyle, double& fill, double& cut,
                                ZcArray<void*>* fillPolygons, ZcArray<void*>* cutPolygons) const {
    assertReadEnabled();
    if (!other) return false;
    // Finds the first view that shows both profiles. Its position can differ in the two lists, so
    // both indexes are kept and passed on as markers, each raised by 1.
    int mine = -1, theirs = -1;
    for (int i = 0; i < m_viewIds.length() && mine < 0; ++i) {
        for (int j = 0; j < other->viewCount(); ++j) {
            if (other->viewIdAt(j) == m_viewIds[i]) {
                mine = i;
                theirs = j;
                break;
            }
        }
    }
    if (mine < 0) return false;
    TqDbProfileView* view = nullptr;
    // A common view that does not open has nothing to measure in.
    if (zcdbOpenObject(view, m_viewIds[mine], ZcDb::kForRead) != Zcad::eOk) return false;
    ZcGePoint3dArray crossings;
    intersectWith(other, ZcDb::kOnBothOperands, crossings, mine + 1, theirs + 1);
    // Only the stations both profiles cover are compared.
    const double g = std::max(startStation(), other->startStation());
    const double m = std::min(endStation(), other->endStation());
    std::vector<double> stations{g, m};
    for (int i = 0; i < crossings.length(); ++i) {
        const double s = view->transToStEl(crossings[i], false).x;
        // Crossings on an end are left out because both ends are already in the list.
        if (s > g && s < m) stations.push_back(s);
    }
    view->close();
    std::sort(stations.begin(), stations.end());
    // A crossing found by the elements on both sides of a joint counts once.
    const double tol = ZcGeContext::gTol.equalPoint();
    std::vector<double> unique;
    for (double s : stations)
        if (unique.empty() || s - unique.back() > tol) unique.push_back(s);

    fill = 0.0;
    cut = 0.0;
    // Both areas are taken with the same shift, the lower of the two minimum elevations, so that
    // their difference compares like with like.
    const double shift = std::min(minElevation(), other->minElevation());
    bool evaluated = false;
    for (std::size_t k = 0; k + 1 < unique.size(); ++k) {
        const double s0 = unique[k], s1 = unique[k + 1];
        if (!(s1 > s0)) continue;
        evaluated = true;
        // The lines do not cross inside a piece, so the absolute difference of the areas is the
        // area between them, and one sample in the middle tells which is higher. With ends 0 and
        // 100 and a crossing at 40, the samples are at 20 and 70. This profile being higher counts
        // as fill.
        const double difference = std::fabs(areaAt(s0, s1, shift) - other->areaAt(s0, s1, shift));
        const double middle = 0.5 * (s0 + s1);
        const bool isFill = elevationAt(middle) > other->elevationAt(middle);
        (isFill ? fill : cut) += difference;
        ZcArray<void*>* polygons = isFill ? fillPolygons : cutPolygons;
        if (!polygons) continue;
        ZcGePoint2dArray polygon, theirLine;
        getPolyline(s0, s1, style, polygon);
        other->getPolyline(s0, s1, otherStyle, theirLine);
        const bool first = k == 0;
        const bool last = k + 2 == unique.size();
        // The outline runs forward along this profile and back along the other. At a crossing the
        // lines share a point, so the other line's end points are added only at the outer ends. If
        // it has points A, B, C, D, a middle piece adds C, B, the first adds C, B, A, and the last
        // D, C, B.
        if (last && !theirLine.isEmpty()) polygon.append(theirLine.last());
        for (int i = theirLine.length() - 2; i >= 1; --i) polygon.append(theirLine[i]);
        if (first && !theirLine.isEmpty()) polygon.append(theirLine.first());
        // The polygons are new objects that pass to the caller with the array.
        if (polygon.length() >= 2) polygons->append(new ZcGePolyline2d(polygon));
    }
    return evaluated;
}

TqDbProfileEntity* TqDbProfile::getClosestEntityTo(const ZcGePoint3d& point) const {
    assertReadEnabled();
    if (m_viewIds.isEmpty()) return nullptr;
    ProfileElementList elements;
    getProfileDbEntities(elements.list, ZcDbObjectId());
    const TqDbProfileEntity* best = nullptr;
    ZcDbObjectId bestView;
    double bestDistance = 1e20;
    for (int v = 0; v < m_viewIds.length(); ++v) {
        for (int i = 0; i < elements.list.length(); ++i) {
            TqDbProfileEntity* element = elements.at(i);
            // The elements are built once without a view and then assigned to each view in turn,
            // so the distance is measured where that view draws them.
            element->setOwnerView(m_viewIds[v]);
            ZcGePoint3d closest;
            if (element->getClosestPointTo(point, closest, false) != Zcad::eOk) continue;
            const double distance = closest.distanceTo(point);
            // The strict comparison keeps the first of two equally near elements.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = element;
                bestView = m_viewIds[v];
            }
        }
    }
    // The result is a clone because the list deletes its elements on return. The caller owns it,
    // and gets null when there are no views or no element gave a closest point.
    if (!best) return nullptr;
    // The copy keeps the view it won in, not the last one looked at.
    auto* copy = static_cast<TqDbProfileEntity*>(best->clone());
    copy->setOwnerView(bestView);
    return copy;
}

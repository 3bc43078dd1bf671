// The general corridor functions: plane polylines, layers, zooming, help
// topics, station order and the alignment's section coordinates.
#include "tqcorridorobjects/tqcrutilities.h"

#include <cmath>
#include <utility>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqutilities/tqutacadx.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/db/zdbsymboltablerecord.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgeray2d.h"

namespace {

// The help topics of the calculators the help covers, in the order they are
// looked up.
struct CalculatorHelpTopic {
    // Compared whole and with letter case, so a key must match the calculator's class name to the
    // character, spaces included: "SimpleSidewalk" does not pick up the topic of
    // "SimpleSidewalk2".
    const wchar_t* className;
    const wchar_t* topic;
};
// Searched from the top and the first match wins. No class name stands here twice, so a new row
// may go anywhere as long as that stays true.
constexpr CalculatorHelpTopic kCalculatorHelpTopics[] = {
    {L"LinkSlopeToSurface", L"zv2.htm"},
    {L"LinkOffsetAndElevation", L"zv3.htm"},
    {L"LinkOffsetOnSurface", L"zv4.htm"},
    {L"LinkWidthAndSlope", L"zv1.htm"},
    {L"LotGrade", L"zv5.htm"},
    {L"LinkHeightAndSlope", L"zv_ukl_prevysh.htm"},
    {L"Daylight standart", L"zv4a.htm"},
    {L"Daylight General", L"common_vyhod.htm"},
    {L"FixedLateralSlope", L"ukrepl_vyhod.htm"},
    {L"PolyLink", L"posl_zvenev.htm"},
    {L"BallastSection", L"prizma.htm"},
    {L"ConditionalCutOrFill", L"zv6.htm"},
    {L"ConditionalHorizontalSurface", L"usl_gor_targ.htm"},
    {L"ConditionalHorizontalTarget", L"zv7.htm"},
    {L"ConditionalVerticalTarget", L"vert_usl_el.htm"},
    {L"MarkerPoint", L"pomech_point.htm"},
    {L"ConditionToMarker", L"usl_el_pomech_tochk.htm"},
    {L"LinkSlopesToMarker", L"otk_mez_tochk.htm"},
    {L"PointToMarker", L"toch_priv.htm"},
    {L"BranchingBasePoint", L"point_vetvl.htm"},
    {L"LinkSlopeBetweenMarkers", L"zv_otk_mez_pomech_tochk.htm"},
    {L"LinkMarker", L"zveno_to_point.htm"},
    {L"SimpleRoad", L"prost_polosa.htm"},
    {L"SimpleSidewalk", L"trotuar.htm"},
    {L"SimpleSidewalk2", L"trotuar2.htm"},
    {L"SimpleBorder", L"bordjur.htm"},
    {L"CrownedLane", L"dvuskat_polosa.htm"},
    {L"OneSideLane", L"odnoskat_polosa.htm"},
    {L"SuperLaneOutside", L"odnosk_polosa_viraz.htm"},
    {L"SuperShoulderOutside", L"oboch_ushirenie.htm"},
};
// The answer for a class name the table lacks, an empty name included, so a caller gets a topic in
// every case.
constexpr const wchar_t* kGeneralHelpTopic = L"el_konstr.htm";

// Stations closer than this to the last point placed add no point.
constexpr double kDensifyStationStep = 0.001;
// What the plan answers for a point without a station.
constexpr double kPlanNoStation = -1e20;
// A point of a section at either end of the plan that rounding leaves this
// far (metres) beyond that end still stands on the end's section: the
// plan, which answers no station for it, would lose the corridor's first
// or last section from every line along the corridor.
constexpr double kPlanEndReach = 1e-6;

// (station, offset) of a point on the normal of either end of the plan
// that lies no farther than kPlanEndReach beyond that end; the unset pair
// otherwise.
ZcGePoint2d utilityStationOffsetAtEnd(const TqRsAlignmentPlan& plan, const ZcGePoint2d& point) {
    // A plan without elements has no ends to measure from.
    if (plan.count() == 0) return ZcGePoint2d(kPlanNoStation, kPlanNoStation);
    for (const double station : {plan.startStation(), plan.endStation()}) {
        // The points at offsets 0 and 1 differ by the offset axis at this station, one unit long.
        // The dot product with it below therefore gives the signed offset without knowing which
        // side counts as positive.
        const ZcGePoint2d on = plan.pointLocation(station, 0.0);
        const ZcGePoint2d side = plan.pointLocation(station, 1.0);
        ZcGeVector2d along = plan.direction(station);
        // An end the plan cannot locate is passed over and the other one still gets its turn. The
        // sentinel is compared exactly, since it is a fixed answer and not a computed value.
        if (on.x == kPlanNoStation || side.x == kPlanNoStation || along.x == kPlanNoStation ||
            along.isZeroLength())
            continue;
        along.normalize();
        const ZcGeVector2d from = point - on;
        // Beyond the start is behind it, beyond the end ahead of it.
        const double beyond =
            station == plan.startStation() ? -from.dotProduct(along) : from.dotProduct(along);
        // With the end at station 100, a point 4e-7 ahead of it and 5 to the positive side gives
        // (100, 5). One 2e-6 ahead is too far, and one behind the end gives a negative distance;
        // both fall through to the unset pair.
        if (beyond >= 0.0 && beyond <= kPlanEndReach)
            return ZcGePoint2d(station, from.dotProduct(side - on));
    }
    return ZcGePoint2d(kPlanNoStation, kPlanNoStation);
}

// Returns the alignment open for read, and the caller must close it. Null for a null id, an id
// that does not open or an object of another class; that object is closed here, as the caller
// never sees it.
TqDbAlignment* openUtilityAlignment(const ZcDbObjectId& id) {
    if (id.isNull()) return nullptr;
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    TqDbAlignment* alignment = TqDbAlignment::cast(object);
    if (!alignment) object->close();
    return alignment;
}

// Inserts the value after the last kept entry whose station is strictly
// smaller, so that equal stations put the newer entry first.
void insertSampleLineByStation(ZcArray<ZcDbObjectId>& ids, ZcArray<double>& stations,
                               const ZcDbObjectId& id, double station) {
    // The search runs from the back, so input already in order costs one comparison an entry. With
    // stations 10, 20, 20 a new 20 moves past both equal entries and lands at index 1.
    int at = stations.length();
    while (at > 0 && !(stations[at - 1] < station)) --at;
    ids.insertAt(at, id);
    // The two arrays run in parallel: an insertion into one without the other would pair ids with
    // the wrong stations.
    stations.insertAt(at, station);
}

}  // namespace

// ---- Plane polylines

double TqCrUtilities::getPolyElevationAt(const ZcGePolyline2d& polyline, double x) {
    // Expects fit points in ascending x, because the first and last points alone decide the range.
    // Both ends belong to it. From (0, 10) to (4, 12), x = 1 gives 10.5.
    const int count = polyline.numFitPoints();
    if (count < 2) return kNoElevation;
    if (x < polyline.fitPointAt(0).x || x > polyline.fitPointAt(count - 1).x) return kNoElevation;
    for (int i = 1; i < count; ++i) {
        // Stops at the first segment whose right end reaches x, so an x exactly on an inner vertex
        // is answered by the segment before it.
        if (!(x <= polyline.fitPointAt(i).x)) continue;
        const ZcGeLineSeg2d segment(polyline.fitPointAt(i - 1), polyline.fitPointAt(i));
        // An unbounded vertical line through x; the y values 0 and 1 merely give it a direction.
        const ZcGeLine2d upright(ZcGePoint2d(x, 0.0), ZcGePoint2d(x, 1.0));
        ZcGePoint2d at;
        return segment.intersectWith(upright, at) ? at.y : kNoElevation;
    }
    // Only a NaN gets here.
    return kNoElevation;
}

// Answers 1 and the hit nearest the origin, or 0 with the point left as it was. Nothing behind the
// origin counts, and a polyline of fewer than two fit points has no segment to hit.
int TqCrUtilities::getIntersPointPolyRay(const ZcGePolyline2d& polyline, const ZcGePoint2d& origin,
                                         const ZcGeVector2d& direction, ZcGePoint2d& point) {
    const ZcGeRay2d ray(origin, direction);
    bool found = false;
    ZcGePoint2d nearest;
    for (int i = 1; i < polyline.numFitPoints(); ++i) {
        const ZcGeLineSeg2d segment(polyline.fitPointAt(i - 1), polyline.fitPointAt(i));
        ZcGePoint2d at;
        if (!segment.intersectWith(ray, at)) continue;
        // Segments come in polyline order, not by distance, so every hit has to be compared. Of
        // two equally near hits the earlier segment's stays.
        if (!found || origin.distanceTo(at) < origin.distanceTo(nearest)) nearest = at;
        found = true;
    }
    if (found) point = nearest;
    return found ? 1 : 0;
}

int TqCrUtilities::getIntersPointPolyLineSeg(const ZcGePolyline2d& polyline,
                                             const ZcGePoint2d& point1, const ZcGePoint2d& point2,
                                             ZcGePoint2d& point) {
    // Testing the nearest hit is enough: if it lies beyond point2, so do the others. With point1
    // (0, 0), point2 (2, 0) and a crossing at (3, 0) the answer is 0, yet the point already holds
    // (3, 0), so callers must go by the return value.
    if (!getIntersPointPolyRay(polyline, point1, point2 - point1, point)) return 0;
    return ZcGeLineSeg2d(point1, point2).isOn(point) ? 1 : 0;
}

int TqCrUtilities::getIntersPointsPolyRay(const ZcGePolyline2d& polyline, const ZcGePoint2d& origin,
                                          const ZcGeVector2d& direction, ZcGePoint2dArray& points) {
    // Earlier contents are dropped even when nothing is hit. Hits are stored in polyline order,
    // not by distance from the origin, and a ray through a shared vertex can add that point once
    // for each adjoining segment.
    points.setLogicalLength(0);
    const ZcGeRay2d ray(origin, direction);
    for (int i = 1; i < polyline.numFitPoints(); ++i) {
        const ZcGeLineSeg2d segment(polyline.fitPointAt(i - 1), polyline.fitPointAt(i));
        ZcGePoint2d at;
        if (segment.intersectWith(ray, at)) points.append(at);
    }
    return points.isEmpty() ? 0 : 1;
}

// ---- Drawing

ZcDbObjectId TqCrUtilities::getLayerId(const CString& name, bool create, ZcDbDatabase* database) {
    if (!database) return ZcDbObjectId::kNull;
    ZcDbLayerTable* table = nullptr;
    // Opened for read because most of the work is a lookup; the table is upgraded to write only
    // after a layer is wanted and its name has passed the check. Every way out from here on must
    // close it.
    if (database->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // An existing layer is returned whether or not creation was asked for, and its properties stay
    // as they are.
    if (table->getAt(name, id) == Zcad::eOk) {
        table->close();
        return id;
    }
    id = ZcDbObjectId::kNull;
    // A layer is never anonymous: a name the host would complete ("*U")
    // is refused like any other invalid one.
    if (!create || zcdbSNValidStatus(name, true) != Zcad::eOk ||
        table->upgradeOpen() != Zcad::eOk) {
        table->close();
        return ZcDbObjectId::kNull;
    }
    auto* layer = new ZcDbLayerTableRecord();
    // The name comes first, since the table files the record under it. Once add succeeds the
    // drawing owns the record, which is then closed and no longer deleted.
    if (layer->setName(name) != Zcad::eOk || table->add(id, layer) != Zcad::eOk) {
        // The table did not take the record: it is still ours.
        delete layer;
        table->close();
        return ZcDbObjectId::kNull;
    }
    layer->close();
    table->close();
    return id;
}

void TqCrUtilities::zoomObject(const ZcDbObjectId& entityId) {
    ZcDbExtents extents;
    {
        // The inner block closes the entity before the view is changed.
        ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) return;
        if (entity->getGeomExtents(extents) != Zcad::eOk) return;
    }
    const ZcGePoint3d low = extents.minPoint();
    const ZcGePoint3d high = extents.maxPoint();
    // Extents shrunk to a single point give no window to zoom to. A flat box, such as that of a
    // horizontal line, still goes on.
    if (low.isEqualTo(high)) return;
    const double width = high.x - low.x;
    const double height = high.y - low.y;
    TqUtAcadX acad;
    // A tenth of the size is added on each side: a box from (0, 0) to (100, 50) is shown as (-10,
    // -5) to (110, 55).
    acad.ZoomWindow(ZcGePoint3d(low.x - 0.1 * width, low.y - 0.1 * height, low.z),
                    ZcGePoint3d(high.x + 0.1 * width, high.y + 0.1 * height, high.z));
}

CString TqCrUtilities::getSubassemblyHelpTheme(const CString& className) {
    for (const CalculatorHelpTopic& topic : kCalculatorHelpTopics)
        if (className.Compare(topic.className) == 0) return topic.topic;
    return kGeneralHelpTopic;
}

// ---- Order by station

void TqCrUtilities::sortSampleLines(ZcArray<ZcDbObjectId>& sampleLineIds) {
    // The list is rebuilt instead of sorted in place, so lines that do not open drop out of it.
    // Lines sharing a station end up in the reverse of their input order.
    ZcArray<ZcDbObjectId> sorted;
    ZcArray<double> stations;
    for (const ZcDbObjectId& id : sampleLineIds) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        insertSampleLineByStation(sorted, stations, id, line->station());
    }
    sampleLineIds = std::move(sorted);
}

// Orders the sections by the station of the sample line holding them; the sections themselves are
// not opened. Lines without a section contribute nothing, so the result can be shorter than the
// input.
void TqCrUtilities::getSortedRedSections(const ZcArray<ZcDbObjectId>& sampleLineIds,
                                         ZcArray<ZcDbObjectId>& redSectionIds) {
    ZcArray<ZcDbObjectId> sorted;
    ZcArray<double> stations;
    for (const ZcDbObjectId& id : sampleLineIds) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk || line->redSectionId().isNull()) continue;
        insertSampleLineByStation(sorted, stations, line->redSectionId(), line->station());
    }
    // Filled only now, so that the input may be the output too.
    redSectionIds = std::move(sorted);
}

int TqCrUtilities::compareDbl(const void* first, const void* second) {
    const double a = *static_cast<const double*>(first);
    const double b = *static_cast<const double*>(second);
    if (a < b) return -1;
    if (a == b) return 0;
    return 1;
}

int tqcrDblCmp(const void* first, const void* second) {
    return TqCrUtilities::compareDbl(first, second);
}

// ---- Alignments

bool TqCrUtilities::getTransformMatrix(ZcGeMatrix3d& matrix, const ZcDbObjectId& alignmentId,
                                       double station, const ZcGePoint3d& origin) {
    // Refused before anything is opened; on false the matrix keeps its contents.
    if (!std::isfinite(station)) return false;
    TqDbAlignment* alignment = openUtilityAlignment(alignmentId);
    if (!alignment) return false;
    const ZcGeVector2d direction = alignment->direction(station);
    const ZcGePoint2d side = alignment->plan().pointLocation(station, 1.0);
    alignment->close();
    // Maps section coordinates to the drawing: x runs along the offset, y is elevation, z follows
    // the alignment. The x axis is taken from the origin to the point at offset 1, so it has unit
    // length only when the origin lies on the alignment at this station. With origin (100, 50, 0)
    // and that point at (100, 49), section point (3, 2, 0) lands at (100, 47, 2).
    matrix.setCoordSystem(origin, ZcGeVector3d(side.x - origin.x, side.y - origin.y, 0.0),
                          ZcGeVector3d::kZAxis, ZcGeVector3d(direction.x, direction.y, 0.0));
    return true;
}

ZcGePoint3dArray TqCrUtilities::interpolate(const ZcDbObjectId& alignmentId,
                                            const ZcGePoint3dArray& points,
                                            const ZcArray<double>& stations) {
    // Stays empty when the alignment does not open or the plan places none of the points.
    ZcGePoint3dArray result;
    TqDbAlignment* alignment = openUtilityAlignment(alignmentId);
    if (!alignment) return result;
    // The plan is read through the open alignment, down to the last point emitted, so the close
    // has to stay at the end.
    const TqRsAlignmentPlan& plan = alignment->plan();
    // (station, offset, z) of every point the plan places.
    ZcGePoint3dArray placed;
    for (const ZcGePoint3d& point : points) {
        ZcGePoint2d at = plan.stationOffset(ZcGePoint2d(point.x, point.y));
        if (at.x == kPlanNoStation && at.y == kPlanNoStation)
            at = utilityStationOffsetAtEnd(plan, ZcGePoint2d(point.x, point.y));
        if (at.x == kPlanNoStation && at.y == kPlanNoStation) continue;
        // A point the plan cannot place sensibly would spoil the order.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
        placed.append(ZcGePoint3d(at.x, at.y, point.z));
    }
    // Exchange sort by station. Points of equal station may change places: stations 5a, 5b, 3
    // become 3, 5b, 5a.
    for (int i = 0; i < placed.length(); ++i)
        for (int j = i + 1; j < placed.length(); ++j)
            if (placed[j].x < placed[i].x) std::swap(placed[i], placed[j]);
    auto emit = [&](double station, double offset, double z) {
        const ZcGePoint2d at = plan.pointLocation(station, offset);
        result.append(ZcGePoint3d(at.x, at.y, z));
    };
    // Each pair emits its first point and what lies between; the second is left to the next pair,
    // so no point comes out twice. A single placed point skips this loop and is emitted after it.
    for (int i = 0; i + 1 < placed.length(); ++i) {
        const ZcGePoint3d& from = placed[i];
        const ZcGePoint3d& to = placed[i + 1];
        emit(from.x, from.y, from.z);
        double station = from.x, offset = from.y, z = from.z;
        for (const double s : stations) {
            // Strictly between the two points, which also keeps the divisor below above zero. The
            // stations must ascend: one smaller than the last placed gives a negative difference
            // and is skipped.
            if (!(from.x < s && s < to.x) || s - station < kDensifyStationStep) continue;
            // Advances from the last point placed at the pair's constant slope. From (10, 2, 100)
            // to (20, 4, 105), station 12 gives offset 2.4 and z 101, then 15 gives 3.0 and 102.5.
            offset += (to.y - from.y) / (to.x - from.x) * (s - station);
            z += (to.z - from.z) / (to.x - from.x) * (s - station);
            station = s;
            emit(station, offset, z);
        }
    }
    if (!placed.isEmpty()) {
        const ZcGePoint3d& last = placed.last();
        emit(last.x, last.y, last.z);
    }
    alignment->close();
    return result;
}

// The network's grip list, the grip data it hands the host with a record
// each, the glyphs of its grips, its object snaps and the text rotation
// shared by all networks.
#include <cmath>

#include "../internal/tqntworkingpolyline.h"
#include "tqbase/tqbsfunctions.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zdbdimdata.h"

namespace {

// A bulge has to exceed this in absolute value for a piece to count as an arc.
constexpr double kNetGripStraightBulge = 1e-10;

// Appends one grip to the arrays given.
struct NetGripSink {
    ZcGePoint3dArray& points;
    // The arrays from here down are optional and may be null; the points are always collected.
    ZcArray<int>* types;
    ZcGeVector2dArray* directions;
    ZcArray<int>* kinds;
    ZcArray<int>* ids;

    // One call appends to every array given, so the same position describes the same grip in all
    // of them.
    void add(const ZcGePoint3d& point, int type, const ZcGeVector2d& direction, int kind,
             int id) const {
        points.append(point);
        if (types) types->append(type);
        if (directions) directions->append(direction);
        if (kinds) kinds->append(kind);
        if (ids) ids->append(id);
    }
};

// Returns the plan part of the derivative without normalising it, or the X direction when there is
// no derivative.
ZcGeVector2d netGripPlanTangent(const TqDb3dPolyline& working, const ZcGePoint3d& at) {
    ZcGeVector3d deriv;
    if (working.getFirstDeriv(at, deriv) != Zcad::eOk) return ZcGeVector2d(1.0, 0.0);
    return ZcGeVector2d(deriv.x, deriv.y);
}

// No piece begins at the last vertex, so it reports 0.0, the same as a straight piece or a failed
// query.
double netGripBulge(const TqDb3dPolyline& working, int j) {
    double bulge = 0.0;
    if (j >= static_cast<int>(working.numVerts()) - 1 || working.getBulgeAt(j, bulge) != Zcad::eOk)
        return 0.0;
    return bulge;
}

}  // namespace

// ---- Grip records

TqDbNet::GripRecord::~GripRecord() {
    // Deleting a record takes its labels with it, so nobody may use them afterwards.
    freeDimensions();
}

// The entries of dims point to the same objects as madeDims, so only one list is deleted, but both
// are emptied to leave no dangling pointers. Calling it again on an empty record does nothing.
void TqDbNet::GripRecord::freeDimensions() {
    for (ZcDbDimData* data : madeDims) delete data;
    madeDims.removeAll();
    dims.removeAll();
}

// The grips handed out still carry these pointers as their application data, so this may run only
// once the host has given those grips up.
void TqDbNet::deleteGripRecords() const {
    for (GripRecord* record : m_gripRecords) delete record;
    m_gripRecords.removeAll();
}

// ---- The grip list

Zcad::ErrorStatus TqDbNet::getGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                         ZcDbIntArray& geomIds, ZcArray<int>* types,
                                         ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                         ZcArray<int>* ids) const {
    assertReadEnabled();
    // The order of the blocks below is a contract with subMoveGripPointsAt, which decodes a grip
    // from its position alone. Casings come first, then plan, inscriptions, vertex objects and
    // breaks.
    const NetGripSink sink{points, types, directions, kinds, ids};
    for (const TqDbSegmentInfo* run : m_segments)
        for (int c = 0; c < run->numberCases(); ++c)
            if (const TqDbCase* casing = run->getCase(c))
                casing->getGripPoints(points, types, directions, kinds, ids);

    const TqNtWorkingLease lease(*this);
    const TqDb3dPolyline& working = lease->polyline;
    // The working polyline can hold more vertices than the network; a flag of 1 marks those that
    // are network vertices.
    const ZcDbIntArray& flags = lease->vertexFlags;
    ZcGePoint3dArray hostGrips;
    // On an error the function returns early, but the casing grips appended above remain in the
    // arrays.
    if (const Zcad::ErrorStatus es = static_cast<const ZcDbEntity*>(working.polyline())
                                         ->getGripPoints(hostGrips, osnapModes, geomIds);
        es != Zcad::eOk)
        return es;
    // The grips take their height from the working polyline at their plan position.
    for (ZcGePoint3d& grip : hostGrips) grip.z = working.elevationAtPoint(grip);
    // In a closed network the last grip repeats the first, and offering both would give one vertex
    // two grips.
    if (m_closed && !hostGrips.isEmpty()) hostGrips.removeLast();

    const bool middles = tqbsPlatformVersion() >= 11;
    const int workingCount = static_cast<int>(working.numVerts());
    // Two counters run side by side: j over working vertices and k over the polyline's grips. A
    // middle grip advances k once more, so when every piece has one, vertices 0, 1 and 2 are at
    // grips 0, 2 and 4.
    for (int j = 0, k = 0; k < hostGrips.length() && j < workingCount; ++j, ++k) {
        const bool isVertex = j < flags.length() && flags[j] == 1;
        int v = -1;
        TqDbVertex* node = nullptr;
        if (isVertex) {
            v = static_cast<int>(convertParamToGlobal(j));
            // A network of one vertex converts nothing: no plan grips.
            if (v < 0) break;
            node = vertex(v);
            ZcGePoint3d at = hostGrips[k];
            // The grip of a shaft is placed at its bottom elevation instead of the polyline's
            // height.
            if (node && node->isKindOf(TqDbVertex::kShaft))
                at.z = static_cast<const TqDbShaft*>(node)->zBottom();
            // Kind 1 marks a network vertex. The labels, the right-click handler and the vertex
            // lookup all depend on this kind together with the id.
            sink.add(at, 0, ZcGeVector2d(1.0, 0.0), 1, node ? node->id() : 0);
        }
        const double bulge = netGripBulge(working, j);
        // Skips the rest when no middle grip follows this vertex: a straight piece without middle
        // grips, or the end of the polyline.
        if (!(std::fabs(bulge) > kNetGripStraightBulge || (middles && j != workingCount - 1)))
            continue;
        ++k;
        // The middle grip has been counted in k by now, so leaving here keeps the counters in
        // step. Pieces that begin at an auxiliary vertex offer no middle grip of their own.
        if (!isVertex || k >= hostGrips.length()) continue;
        int piece = j, at = k;
        // A chamber's own piece runs to its outlet; the span's pipe, and its
        // middle grip, lie beyond it.
        if (node && node->isKindOf(TqDbVertex::kChamber) && j + 1 < flags.length() &&
            flags[j + 1] == 0 && k + 2 < hostGrips.length()) {
            // At this point k is the middle of the chamber's piece, k + 1 is the outlet vertex and
            // k + 2 the middle of the pipe beyond it. For a chamber at grip 0 these are grips 1, 2
            // and 3.
            piece = j + 1;
            at = k + 2;
        }
        const double pieceBulge = netGripBulge(working, piece);
        // An arc gets glyph type 1 with a fixed direction, while a straight piece gets type 11,
        // turned along the network's tangent.
        if (std::fabs(pieceBulge) > kNetGripStraightBulge)
            sink.add(hostGrips[at], 1, ZcGeVector2d(1.0, 0.0), 0, 0);
        else if (middles)
            sink.add(hostGrips[at], 11, netGripPlanTangent(working, hostGrips[at]), 0, 0);
    }

    // Fails only when the parameter gives no point. If no elevation is found, the point keeps the
    // height it came with.
    auto pointAt = [&](double t, ZcGePoint3d& point) {
        if (getPointAtParam(t, point) != Zcad::eOk) return false;
        double z = 0.0;
        if (getZInParam(t, z)) point.z = z;
        return true;
    };
    auto planOf = [&](double t) {
        ZcGePoint3d p(0.0, 0.0, 0.0);
        getPointAtParam(t, p);
        return p;
    };
    for (double t : m_inscriptions) {
        ZcGePoint3d point;
        if (!pointAt(t, point)) continue;
        // The glyph's direction runs from the inscription back to the start of its span: for
        // parameter 3.6 that is the point at parameter 3.
        const ZcGePoint3d p0 = planOf(std::trunc(t));
        sink.add(point, 2, ZcGeVector2d(p0.x - point.x, p0.y - point.y), 0, 0);
    }
    for (const TqDbVertex* node : m_vertices)
        if (node) node->getGripPoints(points, types, directions, kinds, ids);
    // All starts are listed before all ends, which is how the move code tells them apart.
    for (int end = 0; end < 2; ++end) {
        for (int b = 0; b < m_breakStarts.length(); ++b) {
            const double s = m_breakStarts[b];
            const double t = end == 0 ? s : m_breakEnds[b];
            ZcGePoint3d point;
            if (!pointAt(t, point)) continue;
            // A start points to the beginning of its span and an end to the span's far vertex. For
            // a break starting at 2.3 these are the points at parameters 2 and 3.
            const ZcGePoint3d toward = planOf(std::trunc(s) + end);
            sink.add(point, 4, ZcGeVector2d(toward.x - point.x, toward.y - point.y), 0, 0);
        }
    }
    return Zcad::eOk;
}

// Gives the size of the plan block when grip indices are split up, leaving out the repeated
// closing grip of a closed network just as the list does.
int TqDbNet::planGripCount() const {
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    static_cast<const ZcDbEntity&>(m_plan).getGripPoints(grips, modes, ids);
    return m_closed && !grips.isEmpty() ? grips.length() - 1 : grips.length();
}

Zcad::ErrorStatus TqDbNet::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                            ZcDbIntArray& geomIds) const {
    return getGripPoints(points, osnapModes, geomIds, nullptr, nullptr, nullptr, nullptr);
}

Zcad::ErrorStatus TqDbNet::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                            const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // A blocked network offers no grips at all.
    if (m_blocked) return Zcad::eOnLockedLayer;
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    // Whatever was listed is offered, also when the list stopped early.
    getGripPoints(points, modes, geomIds, &types, &directions, &kinds, &ids);
    for (int i = 0; i < points.length(); ++i) {
        auto* record = new GripRecord();
        record->gripType = i < types.length() ? types[i] : 0;
        record->direction = i < directions.length() ? directions[i] : ZcGeVector2d(1.0, 0.0);
        // The position in the full list is what subMoveGripPointsAt later receives as the grip's
        // index, so no grip may be skipped or reordered in this loop.
        record->gripIndex = i;
        record->kind = i < kinds.length() ? kinds[i] : 0;
        record->id = i < ids.length() ? ids[i] : 0;
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(points[i]);
        grip->setAppData(record);
        grip->setWorldDraw(&grip_worldDraw);
        // Hovered and dragged grips share one function, which frees the record's earlier labels
        // before it makes new ones.
        grip->setHoverDimensionFunc(&dim_gripDimensionFunc);
        grip->setHotGripDimensionFunc(&dim_gripDimensionFunc);
        if (record->kind == 1) {
            grip->setRtClk(tqntRtClkHandler());
            int index = -1;
            // The index is stored only if the id is found; the vertex labels look it up again from
            // the id instead of relying on this value.
            if (getVertexIndex(record->id, index)) record->vertexIndex = index;
        }
        grips.append(grip);
        // Registering the record makes the network its owner and lets the move accept it, since
        // records not in this list are ignored there.
        m_gripRecords.append(record);
    }
    return Zcad::eOk;
}

void TqDbNet::subGripStatus(ZcDb::GripStat status) {
    // When the grips go, their records go with them. When only the labels go, the records stay,
    // because the grips still point to them.
    if (status == ZcDb::kGripsToBeDeleted)
        deleteGripRecords();
    else if (status == ZcDb::kDimDataToBeDeleted)
        for (GripRecord* record : m_gripRecords) record->freeDimensions();
}

bool TqDbNet::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
                             ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                             double gripSize) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record) return true;
    // The record's type and direction, set when the grips were listed, decide the glyph.
    return tqobGripWorldDraw(record->gripType, grip, draw, entityId, type, imageGripPoint, gripSize,
                             record->direction);
}

// ---- Object snaps

Zcad::ErrorStatus TqDbNet::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
    const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // After a grip move has cleared the flag this reports success with no points, so the cursor
    // does not snap to the network being dragged.
    if (!m_snapsValid) return Zcad::eOk;
    const TqNtWorkingLease lease(*this);
    const TqDb3dPolyline& working = lease->polyline;
    ZcGePoint3d closest;
    double t = 0.0;
    // Finds the piece of the working polyline nearest to the pick point. If either query fails,
    // the first piece is used.
    if (working.getClosestPointTo(pickPoint, closest, false) != Zcad::eOk ||
        working.getParamAtPoint(ZcGePoint3d(closest.x, closest.y, 0.0), t) != Zcad::eOk)
        t = 0.0;
    // The marker is computed from the nearest piece and the one passed in is ignored. Pieces are
    // counted from 1, so parameter 2.7 lies on piece 2 and gives marker 3.
    return static_cast<const ZcDbEntity&>(working).getOsnapPoints(
        mode, static_cast<ZcGsMarker>(std::floor(t)) + 1, pickPoint, lastPoint, viewXform,
        snapPoints, geomIds);
}

// ---- Shared settings

void TqDbNet::setUCSRotation(int use, double angle, ZcGeVector3d normal) {
    // Only stores the three values; nothing is redrawn from here.
    m_bUseRotate = use;
    m_dUCSRotationAngle = angle;
    m_objUCSNormal = normal;
}

int TqDbNet::getActiveGripBounds(ZcArray<int>) {
    return 1;
}

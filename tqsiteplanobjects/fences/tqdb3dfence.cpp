// The fence's data, filing, gates and curve operations.
#include "tqsiteplanobjects/tqdb3dfence.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "../internal/tqcvfencegate.h"
#include "../internal/tqcvplangrid.h"
#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgedwgio.h"

// Keeps a fence as a plan polyline with gates laid along it, each gate being a width and a curve
// parameter at the same position in two parallel arrays. Gate edits and hit tests go through a
// lazily built grid index of gate points and vertices, which is rebuilt once the plan or gate
// counters no longer match it. Changes to the arrays must be followed by gatesChanged before the
// next query. Filing saves the fence first and puts it back when a record is refused. Splitting
// and offsetting turn the base class's polyline pieces into fences.
TQBS_DEFINE_RX_CLASS(TqDb3dFence, L"TqDb3dPolyline", 3071, L"TQDB3DFENCE",
                     {TqCv::kModuleName, L"Object of TqDb3dFence", TqCv::kFillerObjects})

namespace {

// Gates are laid out in plan: elevations never count.
double fencePlanDistance(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The box around a point to file it by or to search; a reach below zero, or
// no number, counts as none: the exact test then asks nothing of that side.
tqcv::PlanBox searchBox(const ZcGePoint3d& p, double reach) {
    // The order of the arguments matters: std::max returns its first argument when the comparison
    // is false, so a NaN reach gives 0.0 here and would give NaN the other way round.
    return tqcv::PlanBox::reaching(p.x, p.y, std::max(0.0, reach));
}

}  // namespace

// Snapshot of the gates and vertices for near-point queries. The numbers stored in the grids are
// positions in at and corner, so these must stay in step with the gate arrays and the plan's
// vertices.
struct TqDb3dFence::GateIndex {
    GateIndex(double gateCell, double cornerCell) : gates(gateCell), corners(cornerCell) {}
    // The counter values at the time of building; gateIndexCurrent compares them with the fence's
    // own to tell whether the snapshot still holds.
    std::uint64_t planChanges = 0, gateChanges = 0;
    // Each gate's plan point (as coordinate gives it) in a box of half its
    // width; the vertices as points.
    std::vector<ZcGePoint3d> at;
    std::vector<ZcGePoint3d> corner;
    tqcv::PlanGrid gates;
    tqcv::PlanGrid corners;

    void addGate(const ZcGePoint3d& point, double width) {
        // The number filed is the size of at before the append, which is the position the point
        // takes on the next line; swapping the two lines would shift every number by one.
        gates.insert(static_cast<int>(at.size()), searchBox(point, width / 2.0));
        at.push_back(point);
    }
};

TqDb3dFence::TqDb3dFence() : TqDb3dPolyline(1.0, 0.0) {}

// The gate index is not copied, so the copy builds its own when a query first needs it. A new data
// member has to be added here, in clone and in the filing methods.
TqDb3dFence::TqDb3dFence(const TqDb3dFence& source)
    : TqDb3dPolyline(source),
      m_gateWidths(source.m_gateWidths),
      m_gateParams(source.m_gateParams),
      m_lenthLittleLine(source.m_lenthLittleLine),
      m_distBetWeenLines(source.m_distBetWeenLines),
      m_reserved1(source.m_reserved1),
      m_widthGate2d(source.m_widthGate2d),
      m_lenthSquare(source.m_lenthSquare),
      m_reserved2(source.m_reserved2),
      m_height(source.m_height),
      m_widthLines(source.m_widthLines) {}

TqDb3dFence::~TqDb3dFence() {
    freeGateGrips();
}

bool TqDb3dFence::gateIndexCurrent() const {
    return m_gateIndex && m_gateIndex->planChanges == planChanges() &&
           m_gateIndex->gateChanges == m_gateChanges;
}

// Returns the index, building it anew when it is stale. The reference lasts only until the next
// rebuild, so it must not be held across a change to the gates or the plan.
const TqDb3dFence::GateIndex& TqDb3dFence::gateIndex() const {
    if (gateIndexCurrent()) return *m_gateIndex;
    const ZcDbPolyline* plan = planPolyline();
    // Gates past the end of the shorter array have no full pair and stay out of the index.
    const int gates = std::min(m_gateParams.length(), m_gateWidths.length());
    double widest = 0.0;
    // An infinite or NaN width would spoil the cell size for all other gates, so it has no part in
    // the widest.
    for (int i = 0; i < gates; ++i)
        if (std::isfinite(m_gateWidths[i])) widest = std::max(widest, m_gateWidths[i]);
    const double post = std::fabs(linetypeScale() * m_lenthSquare);
    // Gates in a layout that holds stand a clearance apart: cells of that
    // size hold a few each. Vertices go into cells of a typical segment,
    // or of the reach of a gate when segments are shorter.
    const unsigned vertices = plan->numVerts();
    // The vertices are collected before the grids exist because the cell sizes are fixed when
    // GateIndex is constructed.
    std::vector<ZcGePoint3d> corner(vertices);
    double chords = 0.0;
    for (unsigned v = 0; v < vertices; ++v) {
        plan->getPointAt(v, corner[v]);
        if (v > 0) chords += fencePlanDistance(corner[v - 1], corner[v]);
    }
    // With a widest gate of 4, a scale of 1 and lenthSquare 0.5, gate cells are 4 + 2 * 0.5 = 5.
    // Vertex cells start at 4 / 2 + 0.5 = 2.5 and grow to the mean chord if that is longer, say
    // 10.
    const double gateCell = widest + 2.0 * post;
    double cornerCell = widest / 2.0 + post;
    if (vertices > 1 && std::isfinite(chords))
        cornerCell = std::max(cornerCell, chords / (vertices - 1));
    auto index = std::make_unique<GateIndex>(gateCell, cornerCell);
    index->planChanges = planChanges();
    index->gateChanges = m_gateChanges;
    // Room for the gates added after it is made: the first addition would
    // otherwise move every position the index holds.
    const std::size_t room =
        static_cast<std::size_t>(gates) + static_cast<std::size_t>(gates) / 2 + 8;
    // Ten gates reserve 10 + 5 + 8 = 23 places.
    index->at.reserve(room);
    index->gates.reserve(room);
    for (int i = 0; i < gates; ++i) index->addGate(coordinate(i), m_gateWidths[i]);
    for (unsigned v = 0; v < vertices; ++v)
        index->corners.insert(static_cast<int>(v), searchBox(corner[v], 0.0));
    index->corner = std::move(corner);
    m_gateIndex = std::move(index);
    return *m_gateIndex;
}

// The base makes the new object and the fence's own fields are then assigned one by one. The index
// is left behind, since the copy can build its own.
ZcRxObject* TqDb3dFence::clone() const {
    TqDb3dFence* copy = TqDb3dFence::cast(TqDb3dPolyline::clone());
    if (!copy) return nullptr;
    copy->m_gateWidths = m_gateWidths;
    copy->m_gateParams = m_gateParams;
    copy->m_lenthLittleLine = m_lenthLittleLine;
    copy->m_distBetWeenLines = m_distBetWeenLines;
    copy->m_reserved1 = m_reserved1;
    copy->m_widthGate2d = m_widthGate2d;
    copy->m_lenthSquare = m_lenthSquare;
    copy->m_reserved2 = m_reserved2;
    copy->m_height = m_height;
    copy->m_widthLines = m_widthLines;
    return copy;
}

CString TqDb3dFence::typeString() const {
    return CString(L"Ограждение");
}

TqSt::EntityType TqDb3dFence::entityType() const {
    return TqSt::kEntityTypeTq3dFence;
}

// Appends a clone of the plan polyline, which the fence keeps no hold on. A null layer id leaves
// the clone's own layer in place.
bool TqDb3dFence::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* copy = ZcDbPolyline::cast(polyline()->clone());
    if (!copy) return false;
    if (!layerId().isNull()) copy->setLayer(layerId());
    entities.append(copy);
    return true;
}

bool TqDb3dFence::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    getSamplePoints(points);
    // A closed curve repeats its first sample at the end. The repeat is dropped and the closed
    // flag passed instead, otherwise the polyline would get an extra segment of no length.
    const bool closed = points.length() > 2 && points.first().isEqualTo(points.last());
    if (closed) points.removeLast();
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, closed);
    if (!layerId().isNull()) pl->setLayer(layerId());
    entities.append(pl);
    return true;
}

// Sizes.
void TqDb3dFence::setLenthLittleLine(const double& value) {
    assertWriteEnabled();
    m_lenthLittleLine = value;
}
double TqDb3dFence::lenthLittleLine() const {
    assertReadEnabled();
    return m_lenthLittleLine;
}
void TqDb3dFence::setDistBetWeenLines(const double& value) {
    assertWriteEnabled();
    m_distBetWeenLines = value;
}
double TqDb3dFence::distBetWeenLines() const {
    assertReadEnabled();
    return m_distBetWeenLines;
}
void TqDb3dFence::setWidthLines(double value) {
    assertWriteEnabled();
    m_widthLines = value;
}
double TqDb3dFence::widthLines() const {
    assertReadEnabled();
    return m_widthLines;
}
void TqDb3dFence::setWidthGate2d(const double& value) {
    assertWriteEnabled();
    m_widthGate2d = value;
}
double TqDb3dFence::widthGate2d() const {
    assertReadEnabled();
    return m_widthGate2d;
}
void TqDb3dFence::setLenthSqure(const double& value) {
    assertWriteEnabled();
    // The gate index stays valid after this change: it stores boxes of half the gate width, and
    // the clearance is added at query time. Only the choice of cell size used the old value.
    m_lenthSquare = value;
}
double TqDb3dFence::lenthSquare() const {
    assertReadEnabled();
    return m_lenthSquare;
}
void TqDb3dFence::setHeight3d(double value) {
    assertWriteEnabled();
    m_height = value;
}
void TqDb3dFence::SetHeightFence(const double& value) {
    setHeight3d(value);
}
double TqDb3dFence::getHeight3d() const {
    assertReadEnabled();
    return m_height;
}
double TqDb3dFence::heightFence() const {
    return getHeight3d();
}
void TqDb3dFence::setReservedValues(double first, double second) {
    assertWriteEnabled();
    m_reserved1 = first;
    m_reserved2 = second;
}

// Gates.
int TqDb3dFence::countGates() const {
    assertReadEnabled();
    return m_gateParams.length();
}

// An index out of range gives 0.0, which TestInsertGate relies on when it is asked about a point
// that belongs to no existing gate.
double TqDb3dFence::gateWidthByIndex(int index) const {
    assertReadEnabled();
    if (m_gateWidths.isEmpty() || index < 0 || index >= m_gateWidths.length()) return 0.0;
    return m_gateWidths[index];
}

// Sets the width without testing clearances; TestFromMoveGRP tells afterwards whether the layout
// still holds. An index out of range is ignored.
void TqDb3dFence::setGateByIndex(int index, double width) {
    assertWriteEnabled();
    if (index < 0 || index >= m_gateWidths.length()) return;
    m_gateWidths[index] = width;
    gatesChanged();
}

// The gate's point on the plan polyline, worked out from its parameter at each call, so gates
// follow the plan when it is reshaped. A bad index or a failed evaluation gives the origin, which
// a caller cannot tell from a gate that really lies there.
ZcGePoint3d TqDb3dFence::coordinate(int index) const {
    assertReadEnabled();
    ZcGePoint3d point = ZcGePoint3d::kOrigin;
    if (index < 0 || index >= m_gateParams.length()) return point;
    if (polyline()->getPointAtParam(m_gateParams[index], point) != Zcad::eOk)
        return ZcGePoint3d::kOrigin;
    return point;
}

// Four vertices make four segments when closed and three when open; fewer than two vertices make
// none.
int TqDb3dFence::segmentCount() const {
    const int n = static_cast<int>(polyline()->numVerts());
    if (n < 2) return 0;
    return polyline()->isClosed() ? n : n - 1;
}

// The circle a gate keeps clear: half its width plus the scaled lenthSquare. On a straight segment
// it is centred on the gate point, on an arc on the middle of the gate's chord. When an arc cannot
// be read the straight answer stands, and false is returned only when the gate has no usable pair
// or point.
bool TqDb3dFence::gateZone(int i, ZcGePoint3d& centre, double& radius) const {
    if (i < 0 || i >= m_gateParams.length() || i >= m_gateWidths.length()) return false;
    const ZcDbPolyline* plan = polyline();
    ZcGePoint3d g;
    if (plan->getPointAtParam(m_gateParams[i], g) != Zcad::eOk) return false;
    const double w = m_gateWidths[i];
    radius = w / 2.0 + linetypeScale() * m_lenthSquare;
    centre = g;
    // The clamp keeps the number valid for segType: one at or past the segment count falls on the
    // last segment, and a plan without segments uses 0.
    const int segment =
        std::clamp(tqcvfence::gateSegment(m_gateParams[i]), 0, std::max(0, segmentCount() - 1));
    if (plan->segType(static_cast<unsigned>(segment)) != ZcDbPolyline::kArc) return true;
    ZcGeCircArc3d arc;
    if (plan->getArcSegAt(static_cast<unsigned>(segment), arc) != Zcad::eOk) return true;
    const double r = arc.radius();
    const ZcGeVector3d toGate = g - arc.center();
    if (toGate.isZeroLength()) return true;
    // The chord midpoint of a gate of width w centred on G.
    const double sagitta = r - std::sqrt(std::max(0.0, r * r - w * w / 4.0));
    centre = g - toGate.normal() * sagitta;
    return true;
}

// Returns 0 when the point lies in some gate's zone, edge included, and 1 when it is clear of them
// all.
int TqDb3dFence::IsDrawLittle(const ZcGePoint3d& point) const {
    assertReadEnabled();
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d centre;
        double radius = 0.0;
        if (gateZone(i, centre, radius) && fencePlanDistance(point, centre) <= radius) return 0;
    }
    return 1;
}

// Tells whether gate number index could stand at the point: 1 if so, 0 if another gate or a vertex
// is too near. The gate itself is skipped, so it can be tested against its own surroundings. An
// index that matches no gate skips none and counts as width 0.
int TqDb3dFence::TestInsertGate(const ZcGePoint3d& point, int index) const {
    assertReadEnabled();
    const double w = gateWidthByIndex(index);
    for (int j = 0; j < m_gateParams.length(); ++j) {
        if (j == index) continue;
        // Gates of widths 4 and 2 with lenthSquare 0.5 need more than 2 + 1 + 1 = 4 between their
        // points; exactly 4 is refused.
        if (fencePlanDistance(point, coordinate(j)) <=
            m_gateWidths[j] / 2.0 + w / 2.0 + 2.0 * m_lenthSquare)
            return 0;
    }
    const ZcDbPolyline* plan = polyline();
    for (unsigned v = 0; v < plan->numVerts(); ++v) {
        ZcGePoint3d vertex;
        plan->getPointAt(v, vertex);
        if (fencePlanDistance(point, vertex) <= w / 2.0 + m_lenthSquare) return 0;
    }
    return 1;
}

// Checks the whole layout and returns 1 when it holds. The cheap test comes first: the gates of
// each segment must fit its length together. After that each gate is tested against its neighbours
// and the vertices near it. A fence without gates passes.
int TqDb3dFence::TestFromMoveGRP() const {
    assertReadEnabled();
    const ZcDbPolyline* plan = polyline();
    const int segments = segmentCount();
    std::vector<double> need(static_cast<std::size_t>(std::max(segments, 0)), 0.0);
    for (int i = 0; i < m_gateParams.length(); ++i) {
        const int segment = tqcvfence::gateSegment(m_gateParams[i]);
        if (segment < 0 || segment >= segments) continue;
        // Two gates of width 3 with lenthSquare 0.5 need 2 * (3 + 1 + 0.2) = 8.4, so a segment of
        // length 8 fails even if the gates do not touch.
        need[static_cast<std::size_t>(segment)] += m_gateWidths[i] + 2.0 * m_lenthSquare + 0.2;
    }
    for (int k = 0; k < segments; ++k) {
        if (need[static_cast<std::size_t>(k)] == 0.0) continue;
        double length = 0.0;
        if (plan->segType(static_cast<unsigned>(k)) == ZcDbPolyline::kArc) {
            ZcGeCircArc3d arc;
            plan->getArcSegAt(static_cast<unsigned>(k), arc);
            // Arc length is the radius times the sweep in radians: a quarter circle of radius 10
            // gives about 15.7.
            length = arc.radius() * std::fabs(arc.endAng() - arc.startAng());
        } else {
            ZcGePoint3d a, b;
            plan->getPointAt(static_cast<unsigned>(k), a);
            // The modulo takes the closing segment of a closed plan from the last vertex back to
            // vertex 0.
            plan->getPointAt(static_cast<unsigned>((k + 1) % plan->numVerts()), b);
            length = fencePlanDistance(a, b);
        }
        if (need[static_cast<std::size_t>(k)] > length) return 0;
    }
    // Each gate against the gates and vertices near it, found through grids:
    // the same answer as every gate against every other gate and vertex
    // (TestInsertGate and IsDrawLittle), without the work growing with the
    // square of the gates.
    if (m_gateParams.isEmpty()) return 1;
    const GateIndex& index = gateIndex();
    const std::vector<ZcGePoint3d>& at = index.at;
    const int gates = static_cast<int>(at.size());
    // Gates sit in boxes of half their width: a gate within reach of this
    // one meets a box of half this width and the clearance.
    for (int i = 0; i < gates; ++i) {
        const double w = gateWidthByIndex(i);
        bool clash = false;
        // The grid only proposes candidates from overlapping boxes, so the exact distance is
        // tested again inside. A return in the lambda would leave just the lambda, hence the flag.
        index.gates.query(searchBox(at[i], w / 2.0 + 2.0 * m_lenthSquare), [&](int j) {
            if (j != i && fencePlanDistance(at[i], at[j]) <=
                              m_gateWidths[j] / 2.0 + w / 2.0 + 2.0 * m_lenthSquare)
                clash = true;
        });
        if (clash) return 0;
    }
    // Vertices: none within w/2 + lenthSquare of a gate point, none in a
    // gate's zone.
    const std::vector<ZcGePoint3d>& corners = index.corner;
    for (int i = 0; i < gates; ++i) {
        ZcGePoint3d centre;
        double radius = 0.0;
        const bool zoned = gateZone(i, centre, radius);
        const double w = gateWidthByIndex(i);
        double reach = w / 2.0 + m_lenthSquare;
        // On an arc the zone's centre lies off the gate point, so the search must reach that
        // offset plus the zone's radius. With r = 10, w = 12, lenthSquare 0.5 and scale 1 that is
        // 2 + 6.5 = 8.5 instead of 6.5.
        if (zoned) reach = std::max(reach, fencePlanDistance(at[i], centre) + radius);
        // No distance is at or below a negative reach, so such a gate can clash with no vertex.
        // NaN is let through to the query.
        if (!(reach >= 0.0) && !std::isnan(reach)) continue;
        bool clash = false;
        index.corners.query(tqcv::PlanBox::reaching(at[i].x, at[i].y, reach), [&](int v) {
            if (fencePlanDistance(at[i], corners[v]) <= w / 2.0 + m_lenthSquare ||
                (zoned && fencePlanDistance(corners[v], centre) <= radius))
                clash = true;
        });
        if (clash) return 0;
    }
    return 1;
}

// Returns the gate's position in the arrays, or -1 when none is hit.
int TqDb3dFence::hitGate(const ZcGePoint3d& point) const {
    // The first gate hit in the gates' order, among those near the point.
    const GateIndex& index = gateIndex();
    int first = -1;
    // A gate's box already reaches half its width, so the search box adds only lenthSquare: for
    // width 4 and 0.5 that makes 2 + 0.5, the same 2.5 as the exact test. Matches need not come in
    // the gates' order, so the lowest number is kept.
    index.gates.query(searchBox(point, m_lenthSquare), [&](int i) {
        if ((first < 0 || i < first) &&
            fencePlanDistance(point, index.at[i]) <= m_gateWidths[i] / 2.0 + m_lenthSquare)
            first = i;
    });
    return first;
}

// Returns -1.0 when no gate is hit, so that a gate of width 0 can still be told apart.
double TqDb3dFence::getWidthGate(const ZcGePoint3d& point) const {
    assertReadEnabled();
    const int i = hitGate(point);
    return i < 0 ? -1.0 : m_gateWidths[i];
}

// Adds a gate at the plan point nearest to the given one. Both the result and accepted are 1 on
// success and 0 on refusal. The fence is asked for write access only after all tests have passed,
// so a refused gate changes nothing.
int TqDb3dFence::addGate(const ZcGePoint3d& point, double width, int& accepted) {
    assertReadEnabled();
    accepted = 1;
    const double s = linetypeScale();
    // The gates and vertices near the point, through the index: the same
    // answer as every gate and every vertex looked at in turn.
    const GateIndex& index = gateIndex();
    bool clash = false;
    // With scale 1 and lenthSquare 0.5, a new gate of width 2 is refused up to a distance of 2 + 1
    // + 1 = 4 from a gate of width 4.
    index.gates.query(searchBox(point, width / 2.0 + s * 2.0 * m_lenthSquare), [&](int i) {
        if (!clash && fencePlanDistance(point, index.at[i]) <=
                          m_gateWidths[i] / 2.0 + width / 2.0 + s * 2.0 * m_lenthSquare)
            clash = true;
    });
    if (!clash)
        index.corners.query(searchBox(point, s * m_lenthSquare + width / 2.0), [&](int v) {
            if (!clash &&
                fencePlanDistance(point, index.corner[v]) <= s * m_lenthSquare + width / 2.0)
                clash = true;
        });
    if (clash) {
        accepted = 0;
        return 0;
    }
    const ZcDbPolyline* plan = planPolyline();
    // A gate always gets its parameter with its width: the arrays stay parallel.
    ZcGePoint3d closest;
    double param = 0.0;
    // The point may come from the 3D fence; it is brought to the plan's elevation so that the
    // closest point is sought within the plan.
    const ZcGePoint3d onPlan(point.x, point.y, plan->elevation());
    if (plan->getClosestPointTo(onPlan, closest, false) != Zcad::eOk ||
        plan->getParamAtPoint(closest, param) != Zcad::eOk) {
        accepted = 0;
        return 0;
    }
    assertWriteEnabled();
    // This must be asked before the arrays change: gatesChanged marks the index stale, and
    // afterwards nothing would show that it had been current.
    const bool kept = gateIndexCurrent();
    m_gateWidths.append(width);
    m_gateParams.append(param);
    gatesChanged();
    // The index takes the new gate in, unless the gate is so wide that cells
    // made for the others would not suit it.
    if (kept && m_gateParams.length() == m_gateWidths.length() &&
        static_cast<int>(m_gateIndex->at.size()) == m_gateParams.length() - 1 &&
        !(width > 8.0 * m_gateIndex->gates.cell())) {
        m_gateIndex->addGate(coordinate(m_gateParams.length() - 1), width);
        m_gateIndex->gateChanges = m_gateChanges;
    }
    return 1;
}

// Gives the gate hit by the point a new width. Returns 1 when it was changed. With 0, accepted
// tells why: still 1 means no gate was hit, 0 means the new width breaks a clearance.
int TqDb3dFence::editGate(const ZcGePoint3d& point, double width, int& accepted) {
    assertReadEnabled();
    accepted = 1;
    const ZcDbPolyline* plan = planPolyline();
    for (unsigned v = 0; v < plan->numVerts(); ++v) {
        ZcGePoint3d vertex;
        plan->getPointAt(v, vertex);
        if (fencePlanDistance(point, vertex) <= width / 2.0 + m_lenthSquare) {
            accepted = 0;
            return 0;
        }
    }
    const int i = hitGate(point);
    if (i < 0) return 0;
    assertWriteEnabled();
    const double old = m_gateWidths[i];
    m_gateWidths[i] = width;
    // TestFromMoveGRP reads the index, so the change has to be announced before the test, and
    // again after the old width is put back; otherwise the index would keep boxes of the wrong
    // width.
    gatesChanged();
    if (TestFromMoveGRP()) return 1;
    m_gateWidths[i] = old;
    gatesChanged();
    accepted = 0;
    return 0;
}

// The width and the parameter go together, which moves later gates down by one; gate numbers taken
// before this call no longer hold.
int TqDb3dFence::removeGate(const ZcGePoint3d& point) {
    assertReadEnabled();
    const int i = hitGate(point);
    if (i < 0) return 0;
    assertWriteEnabled();
    m_gateWidths.removeAt(i);
    m_gateParams.removeAt(i);
    gatesChanged();
    return 1;
}

// The gates of one segment, ordered by parameter along the curve, as SetLineSegments and SetArcSeg
// need them. Widths are appended without clearing, so the caller passes an empty array to keep
// them matched with the points.
ZcArray<ZcGePoint3d> TqDb3dFence::GetGateForSeg(int segment, ZcArray<double>& widths) const {
    assertReadEnabled();
    std::vector<int> on;
    for (int i = 0; i < m_gateParams.length(); ++i)
        if (tqcvfence::gateSegment(m_gateParams[i]) == segment) on.push_back(i);
    std::stable_sort(on.begin(), on.end(),
                     [this](int a, int b) { return m_gateParams[a] < m_gateParams[b]; });
    ZcArray<ZcGePoint3d> points;
    for (int i : on) {
        points.append(coordinate(i));
        widths.append(m_gateWidths[i]);
    }
    return points;
}

// A mode other than 0 takes the points from the plan polyline, 0 from the fence's own curve. Gates
// whose parameter cannot be evaluated are left out, so a position in the result need not be the
// gate's number.
ZcArray<ZcGePoint3d> TqDb3dFence::GetPointFromParam(int mode) const {
    assertReadEnabled();
    ZcArray<ZcGePoint3d> points;
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d p;
        const Zcad::ErrorStatus es = mode != 0 ? polyline()->getPointAtParam(m_gateParams[i], p)
                                               : getPointAtParam(m_gateParams[i], p);
        if (es == Zcad::eOk) points.append(p);
    }
    return points;
}

// Cuts a straight segment at its gates: the points read in pairs, each being a stretch of fence
// between openings. From 0 to 20 with a gate of width 4 at 10 and lenthSquare 0.5 they are 0, 7.5,
// 12.5, 20. The centres are not sorted here and must come in order from start to end.
ZcGePoint3dArray TqDb3dFence::SetLineSegments(const ZcGePoint3dArray& centres,
                                              const ZcGePoint3d& start, const ZcGePoint3d& end,
                                              const ZcGeDoubleArray& widths) const {
    ZcGePoint3dArray points;
    points.append(start);
    const ZcGeVector3d u = (end - start).normal();
    for (int i = 0; i < centres.length() && i < widths.length(); ++i) {
        const double half = widths[i] / 2.0 + m_lenthSquare;
        points.append(centres[i] - u * half);
        points.append(centres[i] + u * half);
    }
    points.append(end);
    return points;
}

// The arc's counterpart of SetLineSegments, with the same pairing of points.
ZcGePoint3dArray TqDb3dFence::SetArcSeg(const ZcGePoint3dArray& centres, const ZcGeCircArc3d& arc,
                                        const ZcGeDoubleArray& widths) const {
    ZcGePoint3dArray points;
    points.append(arc.startPoint());
    const double r = arc.radius();
    // A radius of zero ends the loop before the division below, leaving only the arc's two ends.
    for (int i = 0; i < centres.length() && i < widths.length() && r > 0.0; ++i) {
        const double at = arc.paramOf(centres[i]);
        // Half the opening is measured along the arc and turned into an angle: (4 / 2 + 0.5) / 10
        // = 0.25 radians either side of the gate.
        const double half = (widths[i] / 2.0 + m_lenthSquare) / r;
        points.append(arc.evalPoint(at - half));
        points.append(arc.evalPoint(at + half));
    }
    points.append(arc.endPoint());
    return points;
}

// Both arrays are rebuilt through one order, so each width stays with its parameter. Gates with
// equal parameters keep their sequence. Gate numbers held from before are no longer valid.
void TqDb3dFence::sortGates() {
    std::vector<int> order(static_cast<std::size_t>(m_gateParams.length()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_gateParams[a] < m_gateParams[b]; });
    ZcGeDoubleArray params, widths;
    for (int i : order) {
        params.append(m_gateParams[i]);
        widths.append(m_gateWidths[i]);
    }
    m_gateParams = params;
    m_gateWidths = widths;
    gatesChanged();
}

// Filing.
Zcad::ErrorStatus TqDb3dFence::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // readFields reads in this same order, so the two must change together. The height goes out
    // twice: alone at the front, where records below version 2 carry it, and again among the eight
    // sizes.
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writeDouble(m_height);
    ZcGeDwgIO::outFields(filer, m_gateParams);
    ZcGeDwgIO::outFields(filer, m_gateWidths);
    for (double value : {m_lenthLittleLine, m_distBetWeenLines, m_reserved1, m_widthGate2d,
                         m_lenthSquare, m_reserved2, m_height, m_widthLines})
        filer->writeDouble(value);
    return filer->filerStatus();
}

// Reads one record for dwgInFields, which also uses it to put the saved state back. The fence's
// own fields are assigned only after everything was read and checked; the base is already
// overwritten by then, so a failure needs the caller's restore.
Zcad::ErrorStatus TqDb3dFence::readFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    double height = 2.0;
    ZcGeDoubleArray params, widths;
    filer->readDouble(&height);
    ZcGeDwgIO::inFields(filer, params);
    ZcGeDwgIO::inFields(filer, widths);
    // Defaults for records below version 2, which end after the gate arrays. The height read above
    // is placed in the list, so a version 1 record with height 3 keeps 3 while the other sizes
    // take the values given here.
    double sizes[8] = {0.5, 3.0, 3.0, 1.0, 0.5, 0.0, height, 0.1};
    if (version >= 2)
        for (double& value : sizes) filer->readDouble(&value);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Gates are a width and a parameter each: arrays out of step are damage.
    if (params.length() != widths.length()) return Zcad::eInvalidInput;
    m_gateParams = params;
    m_gateWidths = widths;
    gatesChanged();
    m_lenthLittleLine = sizes[0];
    m_distBetWeenLines = sizes[1];
    m_reserved1 = sizes[2];
    m_widthGate2d = sizes[3];
    m_lenthSquare = sizes[4];
    m_reserved2 = sizes[5];
    m_height = sizes[6];
    m_widthLines = sizes[7];
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base is read before the fence's version: a record that is refused
    // or damaged afterwards must not leave a half-read fence behind.
    ZcDbDwgFiler saved(ZcDb::kCopyFiler, filer->database());
    // If the fence cannot be saved there is nothing to go back to, and the restore is skipped.
    const bool kept = dwgOutFields(&saved) == Zcad::eOk;
    const Zcad::ErrorStatus es = readFields(filer);
    if (es != Zcad::eOk && kept) {
        saved.rewind();
        readFields(&saved);
        // The error is passed on to the filer unless it already holds one. A request for a proxy
        // is given only as the return value, since it does not mean that the record is damaged.
        if (filer->filerStatus() == Zcad::eOk && es != Zcad::eMakeMeProxy)
            filer->setFilerStatus(es);
    }
    return es;
}

Zcad::ErrorStatus TqDb3dFence::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The subclass marker, the version in group 70 and the height in group 40 go out in the order
    // dxfInFields expects.
    if ((es = filer->writeString(100, L"TqDb3dFence")) != Zcad::eOk) return es;
    if ((es = filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber))) != Zcad::eOk)
        return es;
    if ((es = filer->writeDouble(40, m_height)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dFence::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    // As in DWG: a refused record leaves the fence as it was.
    ZcDbDwgFiler saved(ZcDb::kCopyFiler, database());
    const bool kept = dwgOutFields(&saved) == Zcad::eOk;
    auto restore = [&]() {
        if (!kept) return;
        saved.rewind();
        readFields(&saved);
    };
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfInFields(filer);
    if (es != Zcad::eOk) {
        restore();
        return es;
    }
    if (!filer->atSubclassData(L"TqDb3dFence")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk || item.code != 70) {
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50),
                        L"\nError: expected object version group code %d", 70);
        restore();
        return filer->filerStatus();
    }
    // A version newer than this code knows puts the old state back and asks for a proxy, so that
    // the record is kept without being understood.
    if (item.integer < 0 || item.integer > kCurrentVersionNumber) {
        restore();
        return Zcad::eMakeMeProxy;
    }
    ZcDbDxfFiler::Item height;
    // The height is optional: any other group is pushed back for the next reader, and m_height
    // keeps its former value.
    if (filer->readItem(height) == Zcad::eOk && height.code == 40)
        m_height = height.real;
    else
        filer->pushBackItem();
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dFence::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {A2CEC947-0EB6-49DE-9CEB-045B1E068F72}
    *classId = CLSID{0xA2CEC947, 0x0EB6, 0x49DE, {0x9C, 0xEB, 0x04, 0x5B, 0x1E, 0x06, 0x8F, 0x72}};
    return Zcad::eOk;
}

// Curve operations.
TqDb3dFence* TqDb3dFence::fenceOf(const TqDb3dPolyline& piece) const {
    auto* fence = new TqDb3dFence();
    fence->loadData(piece);
    fence->m_height = m_height;
    if (!layerId().isNull()) fence->setLayer(layerId());
    fence->setColor(color());
    return fence;
}

void TqDb3dFence::piecesToFences(int first, ZcDbVoidPtrArray& curves) const {
    // Starting at first leaves alone the entries the caller's array already held.
    for (int c = first; c < curves.length(); ++c) {
        auto* piece = TqDb3dPolyline::cast(static_cast<ZcRxObject*>(curves[c]));
        if (!piece) continue;
        TqDb3dFence* fence = fenceOf(*piece);
        // A gate goes to the piece it lies on, through addGate: one that
        // breaks the clearances there (at the cut) is dropped.
        for (int i = 0; i < m_gateParams.length(); ++i) {
            ZcGePoint3d at;
            double param = 0.0;
            // The gate is found on the piece by its point, because a parameter of the whole fence
            // does not fit a piece whose parameters are its own. A point that is not on the piece
            // fails here and is passed over.
            if (polyline()->getPointAtParam(m_gateParams[i], at) != Zcad::eOk ||
                piece->getParamAtPoint(at, param) != Zcad::eOk)
                continue;
            int accepted = 0;
            fence->addGate(at, m_gateWidths[i], accepted);
        }
        // The fence takes the piece's slot in the array; the piece is deleted only now, after its
        // last use in the gate loop.
        delete piece;
        curves[c] = fence;
    }
}

Zcad::ErrorStatus TqDb3dFence::getSplitCurves(const ZcGePoint3dArray& points,
                                              ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The length before the base call marks where the new pieces begin.
    const int first = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getSplitCurves(points, curves);
    if (es != Zcad::eOk) return es;
    piecesToFences(first, curves);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::getSplitCurves(const ZcGeDoubleArray& params,
                                              ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const int first = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getSplitCurves(params, curves);
    if (es != Zcad::eOk) return es;
    piecesToFences(first, curves);
    return Zcad::eOk;
}

// Each offset piece becomes a fence in its slot. Unlike split pieces, these get no gates.
Zcad::ErrorStatus TqDb3dFence::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const int first = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getOffsetCurves(distance, curves);
    if (es != Zcad::eOk) return es;
    for (int c = first; c < curves.length(); ++c) {
        auto* piece = TqDb3dPolyline::cast(static_cast<ZcRxObject*>(curves[c]));
        if (!piece) continue;
        curves[c] = fenceOf(*piece);
        delete piece;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
    const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    const ZcDbPolyline* plan = polyline();
    ZcGePoint3d closest;
    double param = 0.0;
    // The pick is brought to the plan's elevation, so that its height does not affect which
    // segment is found.
    const ZcGePoint3d onPlan(pickPoint.x, pickPoint.y, plan->elevation());
    if (plan->getClosestPointTo(onPlan, closest, false) == Zcad::eOk)
        plan->getParamAtPoint(closest, param);
    // The marker passed in is ignored and worked out from the plan instead: segment markers count
    // from 1, so a pick at parameter 2.4 gives 3. If no closest point is found, param stays 0 and
    // the first segment is used.
    const ZcGsMarker marker = static_cast<ZcGsMarker>(std::trunc(param)) + 1;
    return TqDb3dPolyline::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform,
                                             snapPoints, geomIds);
}

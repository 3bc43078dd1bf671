// Grip editing of a 3D street: vertex, leg and corner-arc grips (the
// widths come from the cross sections and have no grips), what dragging
// each changes, checked against the 3D outline, and the dimensions shown:
// the length of the leg ending at a vertex and the corner radius, neither
// editable.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../internal/tqcvstreetdims.h"
#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqobjects/tqobgripworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

using tqcvstreet::plan;

namespace {

// A plain function rather than a member, because the grip keeps a bare function pointer for its
// drawing. The three grips of a corner arc share it.
bool arcGlyph(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
              ZcDbGripOperations::DrawType type, ZcGePoint3d* image, double size) {
    return tqobGripWorldDraw(1, grip, draw, entityId, type, image, size, ZcGeVector2d::kXAxis);
}

bool roundedVertexGlyph(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
                        ZcDbGripOperations::DrawType type, ZcGePoint3d* image, double size) {
    return tqobGripWorldDraw(3, grip, draw, entityId, type, image, size, ZcGeVector2d::kXAxis);
}

// Accepts the grip turning hot and does nothing else. subGetGripPoints installs it on the vertex
// grips alone.
ZcDbGripOperations::ReturnValue quietHotGrip(ZcDbGripData*, const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

// Gives the point of the arc that a grip kind stands on. A kind that is neither the start nor the
// end gets the middle sample, so the caller must have ruled out vertex and leg grips first.
ZcGePoint2d arcPick(const ZcGeCircArc2d& arc, int kind) {
    ZcGePoint2d s, q, e;
    tqcvstreet::cornerSamples(arc, s, q, e);
    return kind == TqGpData::kArcStart ? s : kind == TqGpData::kArcEnd ? e : q;
}

ZcGePoint3d flat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

}  // namespace

int TqDbStreet3D::numGripData() const {
    return static_cast<int>(m_gripDataList.size());
}

// Walks the drawn vertices once, carrying in `a` the point where the straight part of the next leg
// begins. A street without vertices yields no grips and still reports success.
Zcad::ErrorStatus TqDbStreet3D::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                 const ZcGeVector3d&, int) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count == 0) return Zcad::eOk;
    // Vertices borrowed from a continued street get no grips. With 5 vertices and both ends
    // continued, drawn is 4 and first is 1, so grips go on vertices 1 to 3.
    const int drawn = count - (m_f->end.continued ? 1 : 0);
    const int first = m_f->start.continued ? 1 : 0;
    const int offsets = getWidthNum();
    auto add = [&](const ZcGePoint3d& at, int kind, int vertex, GripWorldDrawPtr glyph,
                   bool quietHot) {
        auto* data = new TqGpData;
        data->gripPoint = at;
        data->gripKind = kind;
        data->vertexIndex = vertex;
        // The same TqGpData is reachable from this list and from the grip's app data, so the list
        // has to outlive the grips. subGripStatus empties it.
        m_gripDataList.emplace_back(data);
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(at);
        grip->setAppData(data);
        // Leg middles and vertices that are not rounded pass null here and get no drawing
        // callback.
        if (glyph) grip->setWorldDraw(glyph);
        grip->setHoverDimensionFunc(&TqDbStreet3D::hoverDimensionCbackFunc);
        grip->setHotGripDimensionFunc(&TqDbStreet3D::hotGripDimensionCbackFunc);
        if (quietHot) grip->setHotGripFunc(&quietHotGrip);
        grips.append(grip);
    };
    auto point = [&](int i) { return plan(m_f->vertices[i]->getVertex()); };
    ZcGePoint3d a = flat(point(0));
    for (int c = first; c < drawn; ++c) {
        const TqRsStreetVertex* v = m_f->vertices[c].get();
        ZcGePoint3d g = flat(point(c));
        // Where another street continues through this end, the grip sits at the stored meeting
        // point instead of the vertex.
        if (c == 0 && !m_f->start.continuationId.isNull()) g = m_f->start.continuationPoint;
        if (c == drawn - 1 && !m_f->end.continuationId.isNull()) g = m_f->end.continuationPoint;
        // An arc needs a leg on both sides. The test uses count, not drawn, so the last real
        // vertex may still be rounded against a borrowed one after it.
        const bool rounded = v->getJoinType() == kTqJoinRounded && c >= 1 && c < count - 1;
        ZcGePoint3d legEnd = g, next = g;
        if (rounded) {
            const ZcGePoint2d p0 = point(c - 1), p1 = point(c), p2 = point(c + 1);
            ZcGeCircArc2d arc;
            // The axis arc is the vertex radius widened by the last offset's width on side 1. If
            // the corner cannot be made the listing ends here, keeping the grips added so far.
            if (!tqcvstreet::axisCorner(p0, p1, p2, v->getRadius() + v->getWidth(offsets - 1, 1),
                                        arc))
                return Zcad::eOk;
            ZcGePoint2d s, q, e;
            tqcvstreet::cornerSamples(arc, s, q, e);
            // Each end of the arc takes its elevation from its own leg, and the middle takes the
            // mean: ends at 10.0 and 10.4 put it at 10.2.
            const double zs = localGetElevation(ZcDbLine(flat(p1), flat(p0)), s);
            const double ze = localGetElevation(ZcDbLine(flat(p2), flat(p1)), e);
            const ZcGePoint3d s3(s.x, s.y, zs), e3(e.x, e.y, ze), q3(q.x, q.y, (zs + ze) / 2.0);
            // With a zero radius the three arc grips would have no arc to stand on, so the vertex
            // grip alone marks the corner.
            if (arc.radius() > 0.0) {
                add(s3, TqGpData::kArcStart, c, &arcGlyph, false);
                add(e3, TqGpData::kArcEnd, c, &arcGlyph, false);
                add(q3, TqGpData::kArcMiddle, c, &arcGlyph, false);
            }
            legEnd = s3;
            next = e3;
        }
        add(g, TqGpData::kVertex, c, rounded ? &roundedVertexGlyph : nullptr, true);
        // The grip halves the straight part between the arcs, not the whole leg. If the previous
        // arc ends at 10 and this one starts at 80 along the leg, it stands at 45. It carries the
        // index of the vertex ending the leg.
        if (c > first) add(a + (legEnd - a) * 0.5, TqGpData::kLegMiddle, c, nullptr, false);
        a = next;
    }
    return Zcad::eOk;
}

// Runs when the host is done with the grips; until then their app data points into this list.
void TqDbStreet3D::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) m_gripDataList.clear();
}

// Frees both ends, applies each grip to the vertices, then judges the resulting outline. A refused
// outline is rolled back from the saved values; an accepted one has its junctions searched again
// if the street is in a database.
Zcad::ErrorStatus TqDbStreet3D::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                    const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    if (CreationIsInProcess()) {
        zcutPrintf(L"\nЗавершите построение предыдущего проезда\n");
        return Zcad::eOk;
    }
    // A street in a database goes on even with a zero offset, so its junctions are still redone. A
    // copy outside one has nothing to do then.
    const bool resident = database() != nullptr;
    if (!resident && (gripAppData.isEmpty() || offset.isZeroLength())) return Zcad::eOk;
    // Saved for a refused move. The ends stay free until the outline has been judged, so it is
    // judged without its junctions.
    const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
    const ZcDbObjectId startContinuation = m_f->start.continuationId,
                       endContinuation = m_f->end.continuationId;
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
        f.start.continuationId = ZcDbObjectId();
        f.end.continuationId = ZcDbObjectId();
    }
    const int count = static_cast<int>(m_f->vertices.size());
    auto point = [&](int i) { return plan(m_f->vertices[i]->getVertex()); };
    auto setPoint = [&](int i, const ZcGePoint2d& p) { m_f->vertices[i]->setVertex(flat(p)); };
    // The vertical part of the offset is dropped, and setPoint stores moved vertices at elevation
    // 0.
    const ZcGeVector2d t(offset.x, offset.y);

    // What one grip may change, as it was before the move. For vertex 0, `before` is vertex 0
    // itself.
    struct Kept {
        TqGpData* grip;
        int v;
        ZcGePoint3d at, before;
        double radius;
    };
    std::vector<Kept> kept;
    // Every snapshot is taken before any grip is applied. Two grips sharing a vertex therefore
    // both hold its original point, and the rollback can run in any order.
    for (void* raw : gripAppData) {
        auto* g = static_cast<TqGpData*>(raw);
        if (!g || g->vertexIndex < 0 || g->vertexIndex >= count) continue;
        const int v = g->vertexIndex;
        kept.push_back({g, v, m_f->vertices[v]->getVertex(),
                        m_f->vertices[v < 1 ? 0 : v - 1]->getVertex(),
                        m_f->vertices[v]->getRadius()});
    }
    // Grips are applied in turn, so a later one starts from vertices the earlier ones have already
    // moved.
    for (const Kept& k : kept) {
        TqGpData* g = k.grip;
        const int v = k.v;
        TqRsStreetVertex* vertex = m_f->vertices[v].get();
        switch (g->gripKind) {
            case TqGpData::kArcMiddle:
            case TqGpData::kArcStart:
            case TqGpData::kArcEnd: {
                if (v < 1 || v >= count - 1) break;
                const ZcGePoint2d p0 = point(v - 1), p1 = point(v), p2 = point(v + 1);
                ZcGeCircArc2d arc;
                if (!tqcvstreet::axisCorner(p0, p1, p2, vertex->getRadius(), arc)) break;
                // The dragged point is the grip's place on the present arc plus the offset. A
                // fillet tangent to both legs is fitted to it and just its radius is kept; the
                // corner vertex stays put.
                const ZcGePoint2d d = arcPick(arc, g->gripKind) + t;
                ZcGeCircArc2d fitted;
                int made = 0;
                if (g->gripKind == TqGpData::kArcStart)
                    made = TqGeFillet::math_fillet_TT_arc_point_start(p0, p1, p2, d, fitted);
                else if (g->gripKind == TqGpData::kArcEnd)
                    made = TqGeFillet::math_fillet_TT_arc_point_end(p0, p1, p2, d, fitted);
                else
                    made = TqGeFillet::math_fillet_TT_arc_point_on(p0, p1, p2, d, fitted);
                if (made == 1) vertex->setRadius(fitted.radius());
                break;
            }
            case TqGpData::kVertex: {
                const ZcGePoint2d q = point(v) + t;
                // A vertex dropped on a neighbour would leave a leg without length, so this grip
                // is ignored and the others still apply.
                if ((v > 0 && tqcvstreet::coincide(q, point(v - 1))) ||
                    (v < count - 1 && tqcvstreet::coincide(q, point(v + 1))))
                    break;
                setPoint(v, q);
                break;
            }
            case TqGpData::kLegMiddle: {
                if (v < 1) break;
                const ZcGePoint2d a = point(v - 1), b = point(v);
                ZcGeVector2d along = b - a;
                if (along.isZeroLength()) break;
                along.normalize();
                // Only the part of the offset square to the leg counts. For a leg along x and an
                // offset of (3, 4), across is (0, 4).
                const ZcGeVector2d across = t - along * (t.x * along.x + t.y * along.y);
                const ZcGePoint2d l1 = a + across, l2 = b + across;
                ZcGePoint2d newA = l1, newB = l2;
                // A neighbouring leg parallel to the moved one: the moved end.
                if (v >= 2 && !tqcvstreet::meet(l1, l2, point(v - 2), a, newA)) newA = l1;
                // The moved line is cut with the neighbouring leg's line, so that leg keeps its
                // direction. Leg (0,0)-(10,0) moved up by 4, with the next vertex at (20,10), ends
                // at (14,4). An end without a neighbour simply shifts.
                if (v < count - 1 && !tqcvstreet::meet(l1, l2, point(v + 1), b, newB)) newB = l2;
                setPoint(v - 1, newA);
                setPoint(v, newB);
                break;
            }
            default:
                break;
        }
    }

    const int offsets = getWidthNum();
    // Indexed by offset number from 1, so slot 0 stays unused. Each entry begins as the offset
    // line's point at vertex 0.
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    for (int k = 1; k < offsets; ++k) {
        calcStreet(0, left[k], k, 1, nullptr, nullptr, nullptr);
        calcStreet(0, right[k], k, -1, nullptr, nullptr, nullptr);
    }
    // Every corner must be one that can be made, judged as the plan
    // street judges its own; a refused move leaves the street as it was,
    // its joins too.
    bool fits = true;
    // Vertices form the outer loop, so a line's piece i is judged after its piece i - 1. The first
    // piece that does not give 1 stops both loops.
    for (int i = 1; i < count && fits; ++i)
        for (int k = 1; k < offsets && fits; ++k)
            fits = judgedPiece(i, left[k], k, 1) == 1 && judgedPiece(i, right[k], k, -1) == 1;
    if (!fits) {
        {
            Fields& f = m_f.write();
            f.start.join = startJoin;
            f.end.join = endJoin;
            f.start.continuationId = startContinuation;
            f.end.continuationId = endContinuation;
        }
        for (const Kept& k : kept) {
            const int kind = k.grip->gripKind;
            // The range test relies on kArcStart lying between these two values in the
            // enumeration.
            if (kind >= TqGpData::kArcMiddle && kind <= TqGpData::kArcEnd) {
                m_f->vertices[k.v]->setRadius(k.radius);
            } else if (kind == TqGpData::kVertex || kind == TqGpData::kLegMiddle) {
                m_f->vertices[k.v]->setVertex(k.at);
                // A leg grip moves both ends of its leg, so the vertex before goes back too. For a
                // vertex grip this rewrites the original point, which does no harm.
                if (k.v >= 1) m_f->vertices[k.v - 1]->setVertex(k.before);
            }
        }
        // The dimensions on screen must follow the restored vertices as well.
        updateDimensions(gripAppData);
        return Zcad::eOk;
    }
    updateDimensions(gripAppData);
    // A copy outside a database stops here with its ends free and touches no other street.
    if (!resident) return Zcad::eOk;
    {
        // The joins come back before the junctions are redone; the continuation ids stay cleared.
        Fields& f = m_f.write();
        f.start.join = startJoin;
        f.end.join = endJoin;
    }
    // Must come before the next line, which empties the list of streets that land on this one.
    redrawAdjoiningStreets();
    m_beside.softPtrIdStreets.clear();
    redoJunctions();
    // Read after redoJunctions, so the join and id are those of the new position.
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    return Zcad::eOk;
}

// ---- Dimensions

void TqDbStreet3D::hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimScale, ZcDbDimDataPtrArray& dims) {
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dims, false);
}

void TqDbStreet3D::hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                             double dimScale, ZcDbDimDataPtrArray& dims) {
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dims, true);
}

// Shared by both callbacks. Vertex and leg grips get the length of the leg ending at their vertex,
// arc grips the corner radius. Vertex 0 has no leg before it and gets nothing.
void TqDbStreet3D::gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                              double dimScale, ZcDbDimDataPtrArray& dims,
                                              bool hot) {
    auto* g = grip ? static_cast<TqGpData*>(grip->appData()) : nullptr;
    if (!g) return;
    // What the dimensions need, read before the street is closed.
    ZcGePoint3d before, here, after;
    double radius = 0.0;
    bool cornerDrawn = false;
    const int v = g->vertexIndex;
    {
        ZcDbObjectPointer<TqDbStreet3D> opened(entityId, ZcDb::kForRead);
        if (opened.openStatus() != Zcad::eOk) return;
        const TqDbStreet3D& street = *opened.object();
        const int count = static_cast<int>(street.m_f->vertices.size());
        const int drawn = count - (street.m_f->end.continued ? 1 : 0);
        if (v <= 0 || v >= count) return;
        before = flat(plan(street.m_f->vertices[v - 1]->getVertex()));
        here = flat(plan(street.m_f->vertices[v]->getVertex()));
        // `after` stays unset at the last vertex. It is used only when cornerDrawn holds, which
        // implies a next vertex.
        if (v + 1 < count) after = flat(plan(street.m_f->vertices[v + 1]->getVertex()));
        const TqRsStreetVertex* vertex = street.m_f->vertices[v].get();
        // The radius shown is that of the axis arc, not the stored one: a stored 10 with a width
        // of 3.5 gives 13.5.
        radius = vertex->getRadius() + vertex->getWidth(street.getWidthNum() - 1, 1);
        cornerDrawn = v < drawn - 1;
    }
    auto record = [&](ZcDbDimData* data, int dimKind) {
        dims.append(data);
        // Hot dimensions are also remembered on the grip, so updateDimensions can refit them
        // during the drag. The two lists run in parallel: entry j of one describes entry j of the
        // other.
        if (hot) {
            g->dimDataList.append(data);
            g->dimKinds.append(dimKind);
        }
    };
    if (g->gripKind == TqGpData::kVertex || g->gripKind == TqGpData::kLegMiddle) {
        auto* dim = tqcvstreet::legDimension(entityId, before, here, dimScale);
        g->dimension = dim;
        record(tqcvstreet::dimensionData(dim, entityId, g, nullptr), TqGpData::kLegBefore);
    } else if (cornerDrawn) {
        ZcGeCircArc2d arc;
        if (!tqcvstreet::axisCorner(plan(before), plan(here), plan(after), radius, arc)) return;
        auto* dim = new ZcDbRadialDimension();
        dim->setDatabaseDefaults(entityId.database());
        dim->setNormal(ZcGeVector3d::kZAxis);
        dim->setElevation(0.0);
        dim->setCenter(flat(arc.center()));
        // The chord point follows the grip's kind, so the dimension points at the grip being used.
        dim->setChordPoint(flat(arcPick(arc, g->gripKind)));
        g->dimension = dim;
        record(tqcvstreet::dimensionData(dim, entityId, g, nullptr), TqGpData::kCornerRadius);
    }
}

// Refits the dimensions recorded on the given grips to the present vertices. One that no longer
// matches a leg or a makeable corner is left as it was, and the result is true regardless.
bool TqDbStreet3D::updateDimensions(const ZcDbVoidPtrArray& gripAppData) const {
    const int count = static_cast<int>(m_f->vertices.size());
    auto point = [&](int i) { return flat(plan(m_f->vertices[i]->getVertex())); };
    for (void* raw : gripAppData) {
        auto* g = static_cast<TqGpData*>(raw);
        if (!g) continue;
        const int v = g->vertexIndex;
        for (int j = 0; j < g->dimDataList.length() && j < g->dimKinds.length(); ++j) {
            ZcDbDimData* data = g->dimDataList[j];
            ZcDbDimension* dim = data ? data->dimension() : nullptr;
            if (!dim) continue;
            const int kind = g->dimKinds[j];
            if (kind == TqGpData::kLegBefore || kind == TqGpData::kLegAfter) {
                auto* aligned = ZcDbAlignedDimension::cast(dim);
                // For vertex 3, kLegBefore measures from 2 to 3 and kLegAfter from 3 to 4.
                const int from = kind == TqGpData::kLegBefore ? v - 1 : v;
                if (!aligned || from < 0 || from + 1 >= count) continue;
                tqcvstreet::fitLegDimension(*aligned, point(from), point(from + 1), 0.0);
            } else if (kind == TqGpData::kCornerRadius) {
                auto* radial = ZcDbRadialDimension::cast(dim);
                if (!radial || v < 1 || v + 1 >= count) continue;
                const TqRsStreetVertex* vertex = m_f->vertices[v].get();
                ZcGeCircArc2d arc;
                if (!tqcvstreet::axisCorner(
                        plan(point(v - 1)), plan(point(v)), plan(point(v + 1)),
                        vertex->getRadius() + vertex->getWidth(getWidthNum() - 1, 1), arc))
                    continue;
                radial->setDatabaseDefaults(database());
                radial->setNormal(ZcGeVector3d::kZAxis);
                radial->setElevation(0.0);
                radial->setCenter(flat(arc.center()));
                radial->setChordPoint(flat(arcPick(arc, g->gripKind)));
            }
        }
    }
    return true;
}

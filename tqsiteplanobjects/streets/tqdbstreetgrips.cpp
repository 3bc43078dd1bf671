// Grip editing of a plan street: vertex, leg, corner-arc and offset-width
// grips, what dragging each changes (checked against the outline and
// undone when the outline cannot be computed), and the dynamic dimensions
// the grips show: leg lengths, the inner radius of a corner, an offset's
// distance from the axis; the last two take a typed value.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../internal/tqcvstreetdims.h"
#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqobjects/tqobgripworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;

namespace {

// Offers grips along the drawn axis, turns a drag into changes of vertex position, corner radius
// or band width, and shows dimensions beside the grips. Each grip carries a record with its kind,
// vertex and signed offset index: subGetGripPoints fills it, the drag and the dimension callbacks
// read it, and the callbacks leave their dimension in it so that a drag can refresh the text. The
// street keeps these records until the host reports that the grips are to be deleted. Drags and
// typed values are applied first and judged afterwards, so the old values are held for the way
// back.
constexpr const wchar_t* kWidthText = L"Ширина смещения: %sм.";
constexpr const wchar_t* kRadiusText = L"Радиус внутреннего смещения: %sм.";

CString twoDecimals(const wchar_t* format, double value) {
    return tqutStringFormat(format, tqutDoubleToStr(value, 2, true));
}

// A missing record and an unknown kind both give -1, which streetGlyph takes as nothing to draw.
int glyphShape(const TqGpData* g) {
    switch (g ? g->gripKind : -1) {
        case TqGpData::kArcMiddle:
        case TqGpData::kArcStart:
        case TqGpData::kArcEnd:
            return 1;
        case TqGpData::kVertex:
            return 3;
        case TqGpData::kLegMiddle:
            return 0;
        case TqGpData::kWidth:
            return 2;
        default:
            return -1;
    }
}

bool streetGlyph(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
                 ZcDbGripOperations::DrawType type, ZcGePoint3d* image, double size) {
    const int shape = glyphShape(grip ? static_cast<const TqGpData*>(grip->appData()) : nullptr);
    if (shape < 0) return true;
    return tqobGripWorldDraw(shape, grip, draw, entityId, type, image, size, ZcGeVector2d::kXAxis);
}

ZcGePoint2d pickOf(const ZcGeCircArc2d& arc, int kind) {
    ZcGePoint2d s, q, e;
    tqcvstreet::cornerSamples(arc, s, q, e);
    return kind == TqGpData::kArcStart ? s : kind == TqGpData::kArcEnd ? e : q;
}

// Where the moved leg meets the line through a and b; the moved end itself
// when they are parallel.
ZcGePoint2d slide(const ZcGePoint2d& l1, const ZcGePoint2d& l2, const ZcGePoint2d& a,
                  const ZcGePoint2d& b, const ZcGePoint2d& fallback) {
    ZcGePoint2d at;
    return tqcvstreet::meet(l1, l2, a, b, at) ? at : fallback;
}

}  // namespace

// The record goes into m_gripDataList as well as into the grip, because the callbacks find their
// vertex and offset through the app data pointer. Once subGripStatus has emptied the list, that
// pointer must not be used.
ZcDbGripData* TqDbStreet::grip_create(const ZcGePoint3d& point, TqGpData* data,
                                      GripWorldDrawPtr glyph) const {
    auto* grip = new ZcDbGripData();
    grip->setGripPoint(point);
    grip->setAppData(data);
    grip->setWorldDraw(glyph);
    grip->setHoverDimensionFunc(&TqDbStreet::hoverDimensionCbackFunc);
    grip->setHotGripDimensionFunc(&TqDbStreet::hotGripDimensionCbackFunc);
    m_gripDataList.emplace_back(data);
    return grip;
}

int TqDbStreet::numGripData() const {
    return static_cast<int>(m_gripDataList.size());
}

Zcad::ErrorStatus TqDbStreet::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                               const ZcGeVector3d&, int) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count == 0) return Zcad::eOk;
    const int drawn = count - (m_f->end.continued ? 1 : 0);
    const int first = m_f->start.continued ? 1 : 0;
    const int offsets = getWidthNum();
    auto add = [&](const ZcGePoint2d& at, int kind, int vertex, int offset) {
        auto* data = new TqGpData;
        data->gripPoint = lifted(at);
        data->gripKind = kind;
        data->vertexIndex = vertex;
        data->offsetIndex = offset;
        grips.append(grip_create(data->gripPoint, data, &streetGlyph));
    };
    auto point = [&](int i) { return plan(m_f->vertices[i]->getVertex()); };
    ZcGePoint2d a = point(0);
    for (int c = first; c < drawn; ++c) {
        const TqRsStreetVertex* v = m_f->vertices[c].get();
        ZcGePoint2d g = point(c);
        // At a continued end the grip sits at the continuation point, to which the axis is drawn,
        // not at the vertex.
        if (c == 0 && !m_f->start.continuationId.isNull()) g = plan(m_f->start.continuationPoint);
        if (c == drawn - 1 && !m_f->end.continuationId.isNull())
            g = plan(m_f->end.continuationPoint);
        const bool rounded = v->getJoinType() == kTqJoinRounded && c >= 1 && c < count - 1;
        bool hasArc = false;
        ZcGePoint2d s, q, e, legEnd = g, next = g;
        if (rounded) {
            // The inner side of the turn takes the outermost width.
            const ZcGePoint2d p0 = point(c - 1), p1 = point(c), p2 = point(c + 1);
            const ZcGeVector2d in = p1 - p0, out = p2 - p1;
            // The sign of the cross product gives the turn: east (10, 0) followed by south (0,
            // -10) gives -100, a right turn, so the right side lies inside.
            const int inner = in.x * out.y - in.y * out.x < 0.0 ? -1 : 1;
            ZcGeCircArc2d arc;
            // A corner that cannot be made ends the walk: the grips added so far are returned and
            // later vertices get none.
            if (!tqcvstreet::axisCorner(p0, p1, p2,
                                        v->getRadius() + v->getWidth(offsets - 1, inner), arc))
                return Zcad::eOk;
            tqcvstreet::cornerSamples(arc, s, q, e);
            if (arc.radius() > 0.0) {
                hasArc = true;
                add(s, TqGpData::kArcStart, c, 0);
                add(e, TqGpData::kArcEnd, c, 0);
                add(q, TqGpData::kArcMiddle, c, 0);
                legEnd = s;
                next = e;
            } else {
                legEnd = next = p1;
            }
        }
        add(g, TqGpData::kVertex, c, 0);
        // The grip halves the straight part, not the whole leg: from (0, 0) to a right-angled
        // corner at (100, 0) with an axis arc of 10, the straight ends at (90, 0) and the grip is
        // at (45, 0). It bears the index of the leg's later vertex, on which the drag relies.
        if (c > first) add(a + (legEnd - a) * 0.5, TqGpData::kLegMiddle, c, 0);
        a = next;

        ZcGeVector2d n;
        ZcGePoint2d base;
        bool hasBase = true;
        // Width grips stand square to the leaving leg at the first gripped vertex, if it has one,
        // and to the arriving leg elsewhere. Only a street of a single vertex has no leg to take a
        // normal from.
        if (c == first && c < count - 1) {
            n = leftNormal(point(c), point(c + 1));
            base = hasArc ? q : point(c);
        } else if (c == count - 1 && c > first) {
            n = leftNormal(point(c - 1), point(c));
            base = point(c);
        } else if (c > 0) {
            n = leftNormal(point(c - 1), point(c));
            base = hasArc ? s : point(c);
        } else {
            hasBase = false;
        }
        if (!hasBase || n.isZeroLength()) continue;
        n.normalize();
        // The sign of the offset index is the side: on a leg heading east with base (50, 0),
        // widths of 3 left and 4 right put grips at (50, 3) with index j and at (50, -4) with -j.
        // Index 0 is the axis and gets none.
        for (int j = 1; j < v->WidthNum(); ++j) {
            add(base - n * v->getWidth(j, -1), TqGpData::kWidth, c, -j);
            add(base + n * v->getWidth(j, 1), TqGpData::kWidth, c, j);
        }
    }
    return Zcad::eOk;
}

void TqDbStreet::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) m_gripDataList.clear();
}

Zcad::ErrorStatus TqDbStreet::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                  const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    if (CreationIsInProcess()) {
        zcutPrintf(L"\nЗавершите построение предыдущего проезда\n");
        return Zcad::eOk;
    }
    if (gripAppData.isEmpty() || offset.isZeroLength()) return Zcad::eOk;
    // What a refused move gives back besides the grips' own geometry.
    const ZcDbObjectId startContinuation = m_f->start.continuationId,
                       endContinuation = m_f->end.continuationId;
    {
        // Cleared before the drag, since a moved end need no longer run on to the old place; in
        // this function only a refusal writes the ids back.
        Fields& f = m_f.write();
        f.start.continuationId = ZcDbObjectId();
        f.end.continuationId = ZcDbObjectId();
    }
    const int count = static_cast<int>(m_f->vertices.size());
    auto point = [&](int i) { return plan(m_f->vertices[i]->getVertex()); };
    auto setPoint = [&](int i, const ZcGePoint2d& p) { m_f->vertices[i]->setVertex(lifted(p)); };
    const ZcGeVector2d t(offset.x, offset.y);

    // What each grip may have to give back.
    struct Kept {
        TqGpData* grip;
        int v;
        ZcGePoint3d at, before;
        double radius;
        // A width grip's band.
        double width;
    };
    // All old values are taken before the first grip is applied. Several grips may touch the same
    // vertex, and a value read halfway through would already carry another grip's change.
    std::vector<Kept> kept;
    for (void* raw : gripAppData) {
        auto* g = static_cast<TqGpData*>(raw);
        if (!g || g->vertexIndex < 0 || g->vertexIndex >= count) continue;
        const int v = g->vertexIndex;
        // A leg grip moves both ends of its leg, so the vertex before is kept too; vertex 0 has
        // none and keeps its own position there.
        kept.push_back({g, v, m_f->vertices[v]->getVertex(),
                        m_f->vertices[v < 1 ? 0 : v - 1]->getVertex(),
                        m_f->vertices[v]->getRadius(),
                        m_f->vertices[v]->getWidthRelative(std::abs(g->offsetIndex),
                                                           g->offsetIndex > 0 ? 1 : -1)});
    }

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
                // The corner is rebuilt with the vertex's own radius, though the grip was shown on
                // the wider axis arc. The sample points shift in proportion to the radius, so the
                // same drag means the same change: a right-angled arc starts one radius before the
                // vertex, so a pull of 2 away from it takes radius 5 to 7, just as an axis arc of
                // 8 would go to 10.
                if (!tqcvstreet::axisCorner(p0, p1, p2, vertex->getRadius(), arc)) break;
                const ZcGePoint2d d = pickOf(arc, g->gripKind) + t;
                ZcGeCircArc2d fitted;
                int made = 0;
                if (g->gripKind == TqGpData::kArcStart)
                    made = TqGeFillet::math_fillet_TT_arc_point_start(p0, p1, p2, d, fitted);
                else if (g->gripKind == TqGpData::kArcEnd)
                    made = TqGeFillet::math_fillet_TT_arc_point_end(p0, p1, p2, d, fitted);
                else
                    made = TqGeFillet::math_fillet_TT_arc_point_on(p0, p1, p2, d, fitted);
                if (made == 1) vertex->setRadius(fitted.radius());
                dim_changeText(this, g);
                break;
            }
            case TqGpData::kVertex: {
                const ZcGePoint2d q = point(v) + t;
                // A vertex dropped on its neighbour would leave a leg without length or direction,
                // so that grip's move is ignored.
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
                // Only the part of the drag square to the leg moves it: on a leg along x, a drag
                // of (3, 4) becomes (0, 4).
                const ZcGeVector2d across = t - along * (t.x * along.x + t.y * along.y);
                const ZcGePoint2d l1 = a + across, l2 = b + across;
                // The ends slide along the neighbouring legs, which keep their direction: with the
                // previous vertex at (-5, -5) and the leg from (0, 0) to (10, 0) moved up by 4,
                // the start goes to (4, 4). An end without a neighbouring leg just moves square.
                const ZcGePoint2d newA = v < 2 ? l1 : slide(l1, l2, point(v - 2), a, l1);
                const ZcGePoint2d newB = v == count - 1 ? l2 : slide(l1, l2, point(v + 1), b, l2);
                setPoint(v - 1, newA);
                setPoint(v, newB);
                break;
            }
            case TqGpData::kWidth: {
                const int j = std::abs(g->offsetIndex);
                if (j == 0) break;
                const int s = g->offsetIndex > 0 ? 1 : -1;
                const ZcGePoint2d d = plan(g->gripPoint) + t;
                const double distance =
                    v > 0 ? ZcGeLine2d(point(v - 1), point(v)).distanceTo(d) : distanceTo(d);
                // getWidth counts from the axis, so the distance of the next line in is taken off
                // to get this band alone: a grip dropped 9 from the axis with that line at 5 gives
                // 4. Dropped closer in than that line, the band becomes 0 rather than negative.
                const double w = std::max(0.0, distance - vertex->getWidth(j - 1, s));
                // The setter takes the side with the opposite sign to getWidth, hence -s.
                vertex->setWidthSingleAt(j, -s, w);
                dim_changeText(this, g);
                break;
            }
            default:
                break;
        }
    }

    // The outline must still be computable, every corner one that can be
    // made; the geometry of the grips goes back when it is not.
    const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
    {
        // The joins are freed for the trial, so that the corners are judged with both ends
        // unjoined.
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
    }
    const int offsets = getWidthNum();
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    // Position 0 only sets the running points that the later pieces start from, so its result is
    // not asked for.
    for (int k = 1; k < offsets; ++k) {
        calcStreet(0, left[k], k, 1, nullptr, nullptr, nullptr);
        calcStreet(0, right[k], k, -1, nullptr, nullptr, nullptr);
    }
    bool fits = true;
    for (int i = 1; i < count && fits; ++i)
        for (int k = 1; k < offsets && fits; ++k)
            fits = judgedPiece(i, left[k], k, 1) == 1 && judgedPiece(i, right[k], k, -1) == 1;
    if (!fits) {
        // This has to come before the old geometry returns, because unmadeCorner is asked about
        // the street as dragged. The 0 serves as the vertex only when unmadeCorner names no
        // corner.
        noteRefusal(0);
        for (const Kept& k : kept) {
            const int kind = k.grip->gripKind;
            // The comparison counts on the arc kinds having the lowest values, with kArcEnd as the
            // last of them.
            if (kind <= TqGpData::kArcEnd) {
                m_f->vertices[k.v]->setRadius(k.radius);
            } else if (kind == TqGpData::kVertex || kind == TqGpData::kLegMiddle) {
                m_f->vertices[k.v]->setVertex(k.at);
                // Two grips may write the same vertex here; as all copies date from before the
                // drag, the order does not matter.
                m_f->vertices[k.v < 1 ? 0 : k.v - 1]->setVertex(k.v < 1 ? k.at : k.before);
            }
        }
        for (const Kept& k : kept) {
            const int j = std::abs(k.grip->offsetIndex);
            if (k.grip->gripKind == TqGpData::kWidth && j > 0)
                m_f->vertices[k.v]->setWidthSingleAt(j, k.grip->offsetIndex > 0 ? -1 : 1, k.width);
        }
        // Run once everything is back, so that the texts show the restored values.
        for (const Kept& k : kept) dim_changeText(this, k.grip);
        putBack({startJoin, endJoin});
        if (m_f->start.continuationId != startContinuation ||
            m_f->end.continuationId != endContinuation) {
            Fields& f = m_f.write();
            f.start.continuationId = startContinuation;
            f.end.continuationId = endContinuation;
        }
        return Zcad::eOk;
    }
    // Without a database the junctions are not redone, and the joins stay free as the trial left
    // them.
    if (!database()) return Zcad::eOk;
    {
        Fields& f = m_f.write();
        f.start.join = startJoin;
        f.end.join = endJoin;
    }
    // The adjoining streets are redrawn while their list still stands; only then is it cleared and
    // the junctions looked for again. The joins are read last, because redoJunctions may have
    // changed them.
    redrawAdjoiningStreets();
    m_beside.softPtrIdStreets.clear();
    redoJunctions();
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    return Zcad::eOk;
}

// ---- Dimensions

void TqDbStreet::hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                         double dimScale, ZcDbDimDataPtrArray& dims) {
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dims, false);
}

void TqDbStreet::hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimScale, ZcDbDimDataPtrArray& dims) {
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dims, true);
    auto* g = grip ? static_cast<TqGpData*>(grip->appData()) : nullptr;
    if (!g) return;
    ZcDbObjectPointer<TqDbStreet> street(entityId, ZcDb::kForRead);
    if (street.openStatus() != Zcad::eOk) return;
    if (g->gripKind == TqGpData::kLegMiddle) return;
    const TqRsStreetVertex* v = street->getVertexAt(g->vertexIndex);
    zcutPrintf(L"\nВыбрана вершина номер %d, X=%f, Y=%f, R=%f", g->vertexIndex, g->gripPoint.x,
               g->gripPoint.y, v ? v->getRadius() : 0.0);
}

// A width grip gets its distance from the axis, an arc grip the corner radius, and a vertex or leg
// grip the legs before and after its vertex. At vertex 0 only the leg after exists.
void TqDbStreet::gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                            double dimScale, ZcDbDimDataPtrArray& dims, bool hot) {
    auto* g = grip ? static_cast<TqGpData*>(grip->appData()) : nullptr;
    if (!g) return;
    ZcDbObjectPointer<TqDbStreet> opened(entityId, ZcDb::kForRead);
    if (opened.openStatus() != Zcad::eOk) return;
    const TqDbStreet& street = *opened.object();
    const int count = static_cast<int>(street.m_f->vertices.size());
    const int drawn = count - (street.m_f->end.continued ? 1 : 0);
    const int v = g->vertexIndex;
    const int kind = g->gripKind;
    // The record may be older than the last edit of the street, so its index is checked against
    // the present vertices.
    if (v >= count) return;
    auto point = [&](int i) { return lifted(plan(street.m_f->vertices[i]->getVertex())); };
    // Only a hot grip lists its dimensions and their kinds in the record.
    auto record = [&](ZcDbDimData* data, int dimKind) {
        dims.append(data);
        if (hot) {
            g->dimDataList.append(data);
            g->dimKinds.append(dimKind);
        }
    };
    const bool vertexOrLeg = kind == TqGpData::kVertex || kind == TqGpData::kLegMiddle;
    if (v >= 0) {
        if (v < 1 || !vertexOrLeg) {
            const TqRsStreetVertex* vertex = street.m_f->vertices[v].get();
            if (kind == TqGpData::kWidth) {
                const int j = std::abs(g->offsetIndex);
                const int s = g->offsetIndex < 0 ? -1 : 1;
                // All three points coincide because only the text matters: it stands at the grip
                // in place of a measured length.
                auto* dim = new ZcDbAlignedDimension(g->gripPoint, g->gripPoint, g->gripPoint);
                dim->setDatabaseDefaults(entityId.database());
                dim->setNormal(ZcGeVector3d::kZAxis);
                dim->setTextPosition(g->gripPoint);
                dim->setDimensionText(twoDecimals(kWidthText, vertex->getWidth(j, s)).GetString());
                g->dimension = dim;
                dims.append(
                    tqcvstreet::dimensionData(dim, entityId, g, &TqDbStreet::dim_setDimValueFunc));
            } else if (v > 0 && v < drawn - 1) {
                // The arc of the axis polyline: the left width, whatever the
                // turn.
                const double radius =
                    vertex->getRadius() + vertex->getWidth(street.getWidthNum() - 1, 1);
                ZcGeCircArc2d arc;
                if (tqcvstreet::axisCorner(plan(point(v - 1)), plan(point(v)), plan(point(v + 1)),
                                           radius, arc)) {
                    auto* dim = new ZcDbRadialDimension();
                    dim->setDatabaseDefaults(entityId.database());
                    dim->setNormal(ZcGeVector3d::kZAxis);
                    dim->setElevation(0.0);
                    dim->setCenter(lifted(arc.center()));
                    dim->setChordPoint(lifted(pickOf(arc, kind)));
                    // The text gives the vertex's own radius while the dimension is placed on the
                    // wider axis arc: radius 5 with a left width of 3 is drawn on an arc of 8 and
                    // reads as 5.
                    dim->setDimensionText(
                        twoDecimals(kRadiusText, vertex->getRadius()).GetString());
                    g->dimension = dim;
                    record(tqcvstreet::dimensionData(dim, entityId, g,
                                                     &TqDbStreet::dim_setDimValueFunc),
                           TqGpData::kCornerRadius);
                }
            }
        } else {
            auto* dim = tqcvstreet::legDimension(entityId, point(v - 1), point(v), dimScale);
            g->dimension = dim;
            // Without a value function, a leg length is for reading only.
            record(tqcvstreet::dimensionData(dim, entityId, g, nullptr), TqGpData::kLegBefore);
        }
    }
    // Bounded by the drawn count, so the leg to a borrowed end vertex gets no dimension.
    if (v >= 0 && v < drawn - 1 && vertexOrLeg) {
        auto* dim = tqcvstreet::legDimension(entityId, point(v), point(v + 1), dimScale);
        g->dimension = dim;
        record(tqcvstreet::dimensionData(dim, entityId, g, nullptr), TqGpData::kLegAfter);
    }
}

// Takes a typed width or radius. The change is made on the street itself, and offset comes back
// untouched on every path.
ZcGeVector3d TqDbStreet::dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                             const ZcGeVector3d& offset) {
    auto* g = data ? static_cast<TqGpData*>(data->appData()) : nullptr;
    TqDbStreet* street = TqDbStreet::cast(entity);
    if (!g || !street || !std::isfinite(value)) return offset;
    TqRsStreetVertex* vertex = street->getVertexAt(std::abs(g->vertexIndex));
    if (!vertex) return offset;
    // The sign is dropped, so -4 counts as 4; values that are not finite were turned away above.
    const double x = std::fabs(value);
    // The value is not taken when it leaves a corner that cannot be made in
    // a street whose corners all could be.
    auto judged = [street](const auto& put, double was, double now) {
        // A failed check overwrites m_refused, so the earlier note is saved before the first one.
        const TqDbStreet::UnmadeCorner refused = street->m_refused;
        put(now);
        if (street->cornersMadeWithEndsFree()) return;
        const TqDbStreet::UnmadeCorner why = street->m_refused;
        // The old value is checked as well, to tell a corner spoilt by the new value from one that
        // could not be made before. If the old one fits, it stays, and the reason found for the
        // new value is kept as the refusal.
        put(was);
        if (street->cornersMadeWithEndsFree()) {
            street->m_refused = why;
            return;
        }
        // The corners could not be made with the old value either, so the new one is taken and the
        // earlier note returns.
        street->m_refused = refused;
        put(now);
    };
    if (g->gripKind == TqGpData::kWidth) {
        const int j = std::abs(g->offsetIndex);
        // The side argument -1 writes the left bands.
        const int side = g->offsetIndex < 0 ? 1 : -1;
        // Bands run from 1 to WidthNum() - 1, index 0 being the axis. The old width is read with
        // -side because getter and setter count the sides with opposite signs.
        if (j >= 1 && j <= vertex->WidthNum() - 1)
            judged([&](double w) { vertex->setWidthSingleAt(j, side, w); },
                   vertex->getWidthRelative(j, -side), x);
    } else if (g->gripKind <= TqGpData::kArcEnd && g->gripKind >= TqGpData::kArcMiddle) {
        judged([&](double r) { vertex->setRadius(r); }, vertex->getRadius(), x);
    }
    return offset;
}

// Called by the drag after a change and again after an undo. It does nothing until a dimension has
// been shown for the grip, and it leaves leg dimensions alone.
void TqDbStreet::dim_changeText(const TqDbStreet* street, TqGpData* g) {
    if (!street || !g || !g->dimension) return;
    const TqRsStreetVertex* vertex = street->getVertexAt(std::abs(g->vertexIndex));
    if (!vertex) return;
    if (g->gripKind == TqGpData::kWidth) {
        const int s = g->offsetIndex < 0 ? -1 : 1;
        g->dimension->setDimensionText(
            twoDecimals(kWidthText, vertex->getWidth(std::abs(g->offsetIndex), s)).GetString());
    } else if (g->gripKind >= TqGpData::kArcMiddle && g->gripKind <= TqGpData::kArcEnd) {
        g->dimension->setDimensionText(twoDecimals(kRadiusText, vertex->getRadius()).GetString());
    }
}

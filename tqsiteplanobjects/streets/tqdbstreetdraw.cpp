// How the host draws a plan street: the offset lines piece by piece
// through the outline computation, each under its selection marker, and
// the axis with its corner arcs under marker 1. With the vertex display on,
// the axis shows its construction: legs in colour 5, corner arcs in 11 and
// the tangents to the vertex in 8.
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqcvstreetlandings.h"
#include "../internal/tqcvstreetlinetype.h"
#include "../internal/tqcvstreetplan.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;

namespace {

// Draws the street in one walk over its vertices, carrying two things from one to the next: a
// running point for each offset and side, which the outline computation takes up again, and the
// point where the last axis piece ended. Position 0 is run first, so that the offsets have their
// starting points before the walk. A guard object holds what is gathered from the joining streets
// for the length of the draw. A piece that cannot be computed ends the draw with false.
constexpr std::uint16_t kLegColor = 5;
constexpr std::uint16_t kArcColor = 11;
constexpr std::uint16_t kTangentColor = 8;

// While a street draws itself, what the streets joining it offer its pieces
// is gathered once (see tqcvstreetlandings.h).
class StreetDrawingLandings {
public:
    // The slot's former content is set aside before a fresh gathering goes in, so a draw begun
    // while another is under way does not disturb the outer one. The slot must outlive this
    // object.
    explicit StreetDrawingLandings(std::unique_ptr<tqcvstreet::DrawnLandings>& slot)
        : m_slot(slot), m_outer(std::move(slot)) {
        m_slot = std::make_unique<tqcvstreet::DrawnLandings>();
    }
    // Restoring here also covers the early returns of subWorldDraw.
    ~StreetDrawingLandings() { m_slot = std::move(m_outer); }
    StreetDrawingLandings(const StreetDrawingLandings&) = delete;
    StreetDrawingLandings& operator=(const StreetDrawingLandings&) = delete;

private:
    std::unique_ptr<tqcvstreet::DrawnLandings>& m_slot;
    std::unique_ptr<tqcvstreet::DrawnLandings> m_outer;
};

}  // namespace

void tqcvEnsureCenterLinetype() {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    ZcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return;
    ZcDbObjectId id;
    const bool present = table->getAt(L"CENTER", id) == Zcad::eOk && !id.isNull();
    // Closed before the load, which has to write to this table; leaving it open for reading would
    // block that.
    table->close();
    if (present) return;
    // A failed load leaves the drawing as it is.
    db->loadLineTypeFile(L"CENTER", tqbsGetLinetypesFileName().GetString());
}

bool TqDbStreet::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count == 0) return false;
    const int offsets = getWidthNum();
    // Entry 0 stands for the axis and stays unused.
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    if (count < 2) return true;
    const StreetDrawingLandings gathering(m_drawn);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();

    // Markers run axis, left lines, right lines: with 3 widths the axis has 1, the left offsets 2
    // and 3, the right ones 4 and 5.
    auto offsetsAt = [&](int vertex) {
        for (int k = 1; k < offsets; ++k) {
            traits.setSelectionMarker(k + 1);
            int index = vertex, side = 1;
            if (localCalcStreet(index, left[k], k, side, draw, nullptr, nullptr) != 1) return false;
            traits.setSelectionMarker(offsets + k);
            index = vertex;
            side = -1;
            if (localCalcStreet(index, right[k], k, side, draw, nullptr, nullptr) != 1)
                return false;
        }
        return true;
    };
    if (!offsetsAt(0)) return false;
    tqcvEnsureCenterLinetype();

    // A borrowed end vertex is not drawn to, but it still counts in count, so the corner before it
    // is rounded towards it.
    const int drawn = count - (m_f->end.continued ? 1 : 0);
    const bool show = m_beside.showVertex;
    const ZcCmColor axisColor =
        m_beside.offsetColors.empty() ? ZcCmColor() : m_beside.offsetColors[0];
    // Where the previous axis piece ended: a vertex, or the end of the arc at a rounded corner.
    ZcGePoint2d a = plan(m_f->vertices[0]->getVertex());
    for (int i = 1; i < drawn; ++i) {
        if (offsets >= 2 && !offsetsAt(i)) return false;
        // offsetsAt leaves the marker of the last right line behind, so the axis marker is set
        // anew for each piece.
        traits.setSelectionMarker(1);
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d p = plan(v->getVertex());
        // Where the lead-in of the first piece starts.
        const ZcGePoint2d from =
            i == 1 && !m_f->start.continuationId.isNull() ? plan(m_f->start.continuationPoint) : a;
        // The leg from a borrowed start vertex is left out, but a rounded corner at vertex 1 is
        // still drawn.
        const bool leadIn = !(m_f->start.continued && i == 1);
        const ZcDb::LineWeight weight = static_cast<ZcDb::LineWeight>(v->getThickness(0));
        if (v->getJoinType() == kTqJoinRounded && i < count - 1) {
            const ZcGePoint2d next = plan(m_f->vertices[i + 1]->getVertex());
            const ZcGeVector2d incoming = leftNormal(plan(m_f->vertices[i - 1]->getVertex()), p);
            // More than a right angle between the left normal and the next leg means a right turn.
            // Heading east the normal points north; a next leg going south is 180 degrees away and
            // gives -1, the right side.
            const int inner = angleBetween(incoming, next - p) > tqcvstreet::kPi / 2 ? -1 : 1;
            // The vertex holds the radius of the outermost line inside the turn, so the axis arc
            // is wider by that side's whole width: radius 5 and width 3 give 8.
            const double radius = v->getRadius() + v->getWidth(offsets - 1, inner);
            ZcGeCircArc2d arc;
            // The leg is passed from a, not from the previous vertex, so only what the previous
            // arc left of it is offered to this corner.
            if (!tqcvstreet::axisCorner(a, p, next, radius, arc)) return false;
            ZcGePoint2d s, q, e;
            tqcvstreet::cornerSamples(arc, s, q, e);
            if (show) {
                if (leadIn) {
                    traits.setColor(kLegColor);
                    localDrawLine(lifted(from), lifted(s), draw, ZcDb::kLnWt000, ZcDbObjectId(),
                                  1.0);
                }
                traits.setColor(kArcColor);
                localDrawArc(lifted(s), lifted(q), lifted(e), draw, ZcDb::kLnWt000, ZcDbObjectId(),
                             1.0);
                traits.setColor(kTangentColor);
                localDrawLine(lifted(s), lifted(p), draw, ZcDb::kLnWt000, ZcDbObjectId(), 1.0);
                localDrawLine(lifted(p), lifted(e), draw, ZcDb::kLnWt000, ZcDbObjectId(), 1.0);
            } else {
                traits.setTrueColor(axisColor);
                if (leadIn)
                    localDrawLine(lifted(from), lifted(s), draw, weight, v->getLineType(0), 1.0);
                localDrawArc(lifted(s), lifted(q), lifted(e), draw, weight, v->getLineType(0), 1.0);
            }
            a = e;
            continue;
        }
        // With a continuation set, the last drawn leg ends at the continuation point instead of
        // its vertex.
        const bool lastContinued = i == drawn - 1 && !m_f->end.continuationId.isNull();
        if (leadIn) {
            if (show) {
                traits.setColor(kLegColor);
                if (lastContinued)
                    localDrawLine(lifted(a), m_f->end.continuationPoint, draw, ZcDb::kLnWt000,
                                  ZcDbObjectId(), 1.0);
                else
                    localDrawLine(lifted(from), lifted(p), draw, ZcDb::kLnWt000, ZcDbObjectId(),
                                  1.0);
            } else {
                traits.setTrueColor(axisColor);
                const ZcGePoint3d to = lastContinued ? m_f->end.continuationPoint : lifted(p);
                localDrawLine(lifted(from), to, draw, weight, v->getLineType(0), v->getScale(0));
            }
        }
        a = p;
    }
    return true;
}

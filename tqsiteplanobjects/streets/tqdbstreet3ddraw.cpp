// How the host draws a 3D street: the offset lines piece by piece through
// the 3D outline, in the band colours of the cross sections, and the axis
// with its corner arcs and elevations. With the vertex display on, the axis
// shows its construction as the plan street does.
#include <cstdlib>
#include <vector>

#include "../internal/tqcvstreetlinetype.h"
#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbline.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::leftNormal;
using tqcvstreet::plan;

namespace {

// Draws the street in one walk along its vertices. At each vertex the offset lines are computed
// and drawn on both sides from running points carried over from the vertex before, then the axis
// gets its next leg or corner arc from its own running point. A piece that cannot be made ends the
// drawing with false, though what was already sent to the draw context remains.
constexpr std::uint16_t kLegColor = 5;
constexpr std::uint16_t kArcColor = 11;
constexpr std::uint16_t kTangentColor = 8;
constexpr const wchar_t* kContinuous = L"Continuous";
constexpr const wchar_t* kCenter = L"CENTER";

ZcGePoint3d at(const ZcGePoint2d& p, double z) {
    return ZcGePoint3d(p.x, p.y, z);
}

}  // namespace

bool TqDbStreet3D::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return false;
    const int offsets = getWidthNum();
    // Slot 0 belongs to the axis and goes unused; offsets index from 1.
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    auto offsetsAt = [&](int vertex) {
        for (int k = 1; k < offsets; ++k) {
            // Index and side are set again before the right-hand call, so nothing the left-hand
            // one leaves in them carries over.
            int index = vertex, side = 1;
            if (localCalcStreet(index, left[k], k, side, draw, nullptr, nullptr) != 1) return false;
            index = vertex;
            side = -1;
            if (localCalcStreet(index, right[k], k, side, draw, nullptr, nullptr) != 1)
                return false;
        }
        return true;
    };
    // Has to come before the loop: vertex 0 sets the running points the later vertices continue
    // from.
    if (!offsetsAt(0)) return false;
    // Looked up first: the linetype file is read only when it is missing.
    tqcvEnsureCenterLinetype();

    // A street with no object id gets only its axis along the way; its offsets are not walked
    // beyond vertex 0.
    const bool resident = !objectId().isNull();
    // Of 5 stored vertices with a continued end, 4 are drawn and the loop runs from 1 to 3.
    const int drawn = count - (m_f->end.continued ? 1 : 0);
    const bool show = m_beside.showVertex;
    const ZcCmColor axisColor =
        m_beside.offsetColors.empty() ? ZcCmColor() : m_beside.offsetColors[0];
    const wchar_t* axisType = show ? kContinuous : kCenter;
    ZcGePoint3d a = m_f->vertices[0]->getVertex();
    a.z = 0.0;
    for (int i = 1; i < drawn; ++i) {
        if (resident && offsets >= 2 && !offsetsAt(i)) return false;
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d p = plan(v->getVertex());
        const ZcGePoint3d p0 = at(p, 0.0);
        const ZcGePoint3d from =
            i == 1 && !m_f->start.continuationId.isNull() ? m_f->start.continuationPoint : a;
        // A continued start leaves out the leg to vertex 1, in line with getStartPoint, which
        // begins there.
        const bool leadIn = !(m_f->start.continued && i == 1);
        // Tested against the stored count, so the last drawn vertex of a continued end can still
        // round towards the undrawn one.
        if (v->getJoinType() == kTqJoinRounded && i < count - 1) {
            const ZcGePoint2d next = plan(m_f->vertices[i + 1]->getVertex());
            // The axis radius is the vertex radius plus the side 1 width at the outermost offset:
            // 6 and 7.5 give 13.5.
            const double radius = v->getRadius() + v->getWidth(offsets - 1, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(plan(a), p, next, radius, arc)) return false;
            ZcGePoint2d s, q, e;
            tqcvstreet::cornerSamples(arc, s, q, e);
            // Each arc end takes its elevation from its own leg and the middle takes the mean: 2
            // and 3 give 2.5.
            const double zs = localGetElevation(ZcDbLine(a, p0), s);
            const double ze = localGetElevation(ZcDbLine(p0, at(next, 0.0)), e);
            const ZcGePoint3d s3 = at(s, zs), q3 = at(q, (zs + ze) / 2.0), e3 = at(e, ze);
            if (show) {
                if (leadIn) {
                    traits.setColor(kLegColor);
                    localDrawLine(from, s3, draw, 0.0, axisType);
                }
                traits.setColor(kArcColor);
                localDrawArc(s3, q3, e3, draw, 0.0, axisType);
                traits.setColor(kTangentColor);
                localDrawLine(s3, p0, draw, 0.0, axisType);
                localDrawLine(p0, e3, draw, 0.0, axisType);
            } else {
                traits.setTrueColor(axisColor);
                if (leadIn) localDrawLine(from, s3, draw, 0.0, axisType);
                localDrawArc(s3, q3, e3, draw, 0.0, axisType);
            }
            // The next leg starts where the arc ends, not at the corner vertex, so the two do not
            // overlap.
            a = e3;
            continue;
        }
        const bool lastContinued = i == drawn - 1 && !m_f->end.continuationId.isNull();
        if (leadIn) {
            if (show) {
                traits.setColor(kLegColor);
                if (lastContinued)
                    localDrawLine(a, m_f->end.continuationPoint, draw, 0.0, axisType);
                else
                    localDrawLine(from, p0, draw, 0.0, axisType);
            } else {
                traits.setTrueColor(axisColor);
                localDrawLine(from, lastContinued ? m_f->end.continuationPoint : p0, draw, 0.0,
                              axisType);
            }
        }
        a = p0;
    }
    return true;
}

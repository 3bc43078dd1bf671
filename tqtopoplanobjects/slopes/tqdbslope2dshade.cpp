// The strokes of a slope: the checks and thinning every computation starts
// with, the strokes by step through the slope mathematics with their
// corrections, and the regions between crest and toe.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../internal/tqtpboxtree.h"
#include "../internal/tqtpslopemath.h"
#include "tqmathematics/tqmtslope.h"
#include "tqobjects/tqobfunctions.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline3d.h"

namespace tqtp {

SlopeCalculate& slopeCalculateRoutine() {
    static SlopeCalculate routine = &TqMtSlope::calculate;
    return routine;
}

SlopeBuildRegions& slopeBuildRegionsRoutine() {
    static SlopeBuildRegions routine = &TqMtSlope::buildRegions;
    return routine;
}

}  // namespace tqtp

namespace {

// The host entities the mathematics hands back, deleted with the array.
struct SlopeOwnedEntities {
    ZcArray<void*> items;
    SlopeOwnedEntities() = default;
    SlopeOwnedEntities(const SlopeOwnedEntities&) = delete;
    SlopeOwnedEntities& operator=(const SlopeOwnedEntities&) = delete;
    ~SlopeOwnedEntities() {
        for (int i = items.length() - 1; i >= 0; --i) delete static_cast<ZcRxObject*>(items[i]);
    }
    int length() const { return items.length(); }
};

// The ends of a stroke the mathematics hands back, at z = 0.
ZcGePoint3d slopeStart(const TqMtSlope::Stroke& s) {
    return ZcGePoint3d(s.x1, s.y1, 0.0);
}
ZcGePoint3d slopeEnd(const TqMtSlope::Stroke& s) {
    return ZcGePoint3d(s.x2, s.y2, 0.0);
}

// A stroke leaves the crest at a vertex when it starts this near to it.
constexpr double kSlopeFanReach = 0.001;

ZcGePoint3d slopeFlat(const ZcGePoint3d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The unit vector at right angles to the radius of an arc at a point on it.
ZcGeVector3d slopeArcRunning(const ZcGeCircArc3d& arc, const ZcGePoint3d& at) {
    const ZcGePoint3d c = arc.center();
    return ZcGeVector3d(-(at.y - c.y), at.x - c.x, 0.0).normal();
}

// The direction of crest segment `index` at its start (`atStart`) or end, as
// the fan test reads it; false for a segment of another kind.
bool slopeFanDirection(const TqDb3dPolyline& crest, int index, bool atStart,
                       ZcGeVector3d& direction) {
    if (index < 0) return false;
    switch (crest.segType(index)) {
        case TqDb3dPolyline::kLine: {
            ZcGeLineSeg3d line;
            crest.getLineSegAt(index, line);
            direction = line.direction();
            return true;
        }
        case TqDb3dPolyline::kArc: {
            ZcGeCircArc3d arc;
            crest.getArcSegAt(index, arc);
            direction = slopeArcRunning(arc, atStart ? arc.startPoint() : arc.endPoint());
            return true;
        }
        default:
            return false;
    }
}

// Closest points and parameters on a crest, as its own `getClosestPointTo`
// and `getParamAtPoint` give them, looking only at the segments near the
// point. Each segment is kept as a polyline of its own, so that the host
// measures it exactly as it measures that segment of the whole crest; the
// nearest segment wins, the first among equally near ones, as in the host's
// scan over all of them.
class SlopeCrestLookup {
public:
    explicit SlopeCrestLookup(const TqDb3dPolyline& crest) : m_crest(crest) {
        const ZcDbPolyline* plan = crest.polyline();
        const int n = static_cast<int>(plan->numVerts());
        const int count = n < 2 ? 0 : (plan->isClosed() ? n : n - 1);
        std::vector<tqtp::TqTpBoxTree::Box> boxes, points;
        for (int i = 0; i < n; ++i) {
            ZcGePoint3d at;
            plan->getPointAt(static_cast<unsigned>(i), at);
            points.push_back(tqtp::slopeBulgeBox(at, at, 0.0));
        }
        for (int i = 0; i < count; ++i) {
            const unsigned from = static_cast<unsigned>(i), to = static_cast<unsigned>((i + 1) % n);
            ZcGePoint2d a, b;
            plan->getPointAt(from, a);
            plan->getPointAt(to, b);
            double bulge = 0.0;
            plan->getBulgeAt(from, bulge);
            auto piece = std::make_unique<ZcDbPolyline>();
            piece->setNormal(plan->normal());
            piece->setElevation(plan->elevation());
            piece->addVertexAt(0, a, bulge);
            piece->addVertexAt(1, b, 0.0);
            ZcGePoint3d a3, b3;
            plan->getPointAt(from, a3);
            plan->getPointAt(to, b3);
            boxes.push_back(tqtp::slopeBulgeBox(a3, b3, bulge));
            m_pieces.push_back(std::move(piece));
        }
        m_tree = tqtp::TqTpBoxTree(std::move(boxes));
        m_vertices = tqtp::TqTpBoxTree(std::move(points));
    }

    // Distance from a point to its closest point on the crest (the crest's
    // elevation there); 1e10 when there is none.
    double distanceTo(const ZcGePoint3d& point, ZcGePoint3d& closest) const {
        const int piece = nearest(point);
        if (piece < 0) return 1e10;
        m_pieces[static_cast<std::size_t>(piece)]->getClosestPointTo(point, closest, false);
        double param = 0.0;
        const ZcGePoint3d onPlane(closest.x, closest.y, m_crest.polyline()->elevation());
        closest.z = paramAt(onPlane, param) ? m_crest.elevationAtParam(param) : 0.0;
        return point.distanceTo(closest);
    }

    // The crest's parameter at a point on it; false off the crest.
    bool paramAt(const ZcGePoint3d& point, double& param) const {
        const int piece = nearest(point);
        double local = 0.0;
        if (piece < 0 ||
            m_pieces[static_cast<std::size_t>(piece)]->getParamAtPoint(point, local) != Zcad::eOk)
            return false;
        param = piece + local;
        return true;
    }

    // The first vertex whose plan point is within `reach` of the point
    // (within the host's tolerance for a reach of 0); -1 when none is.
    int firstVertexNear(const ZcGePoint2d& point, double reach) const {
        const tqtp::TqTpBoxTree::Box at{point.x - reach, point.y - reach, point.x + reach,
                                        point.y + reach};
        for (int v : m_vertices.overlapping(at)) {
            const ZcGePoint3d p = m_crest.positionAt(v);
            const ZcGePoint2d plan(p.x, p.y);
            if (reach > 0.0 ? plan.distanceTo(point) < reach : plan.isEqualTo(point)) return v;
        }
        return -1;
    }

private:
    int nearest(const ZcGePoint3d& point) const {
        double best = 0.0;
        return m_tree.nearest(
            point.x, point.y,
            [&](int i) {
                ZcGePoint3d on;
                m_pieces[static_cast<std::size_t>(i)]->getClosestPointTo(point, on, false);
                return point.distanceTo(on);
            },
            best);
    }

    const TqDb3dPolyline& m_crest;
    std::vector<std::unique_ptr<ZcDbPolyline>> m_pieces;
    tqtp::TqTpBoxTree m_tree, m_vertices;
};

}  // namespace

void TqDbSlope2d::calculateModelShade() {
    ZcDbDatabase* working =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    const double k = linetypeScale() * tqobGetOutputScale(working);
    const double w = getLineWeightValue(m_settings.lineWeightShort) / 100.0;
    SlopeScale scale;
    scale.k = k;
    scale.w = w;
    scale.step = m_settings.stepShading * k;
    scale.lengthLong =
        m_settings.lengthLong > 0.0 ? m_settings.lengthLong * k : m_settings.lengthLong;
    scale.lengthShort =
        m_settings.lengthShort > 0.0 ? m_settings.lengthShort * k : m_settings.lengthShort;
    scale.codeLong = scale.lengthLong >= 0.0 ? 0 : m_settings.percentMethodLong + 1;
    scale.codeShort = scale.lengthShort >= 0.0 ? 0 : m_settings.percentMethodShort + 1;

    m_shade.valid = 1;
    if (m_polylineUp.numVerts() < 2 || m_polylineDown.numVerts() < 2) {
        // Strokes of an earlier crest and toe no longer belong to these.
        m_shade.clear();
        return;
    }
    const ZcDbPolyline* crest = m_polylineUp.polyline();
    const ZcDbPolyline* toe = m_polylineDown.polyline();
    const wchar_t* crossing = nullptr;
    if (IsCrossing(crest, toe))
        crossing = L"\nПересечение бровки и подошвы...";
    else if (IsSelfCrossing(crest))
        crossing = L"\nСамопересечение бровки...";
    else if (IsSelfCrossing(toe))
        crossing = L"\nСамопересечение подошвы...";
    if (crossing) {
        m_shade.valid = 0;
        m_shade.crossing = 1;
        zcutPrintf(crossing);
        return;
    }

    TqDb3dPolyline weededCrest(1.0, 0.0), weededToe(1.0, 0.0);
    weed(m_polylineUp, weededCrest, m_settings.weedAngle);
    weed(m_polylineDown, weededToe, m_settings.weedAngle);
    m_shade.clear();
    m_shade.crestLine.copyFrom(weededCrest.polyline());
    switch (m_settings.buildMethod) {
        case kBuildByStep:
            buildByStep(weededCrest, weededToe, scale);
            break;
        case kBuildByVertices: {
            if (!buildByVertices(weededCrest, scale)) break;
            SlopeOwnedEntities regions;
            int flag = 0;
            ZcArray<int> flags;
            if (!tqtp::slopeBuildRegionsRoutine()(crest, toe, flags, flag, regions.items)) {
                zcutPrintf(L"\nНе могу получить регионы двумерного откоса! ");
                break;
            }
            storeRegions(regions.items);
            m_shade.valid = 1;
            break;
        }
        default:
            break;
    }
}

void TqDbSlope2d::storeRegions(ZcArray<void*>& regions) {
    for (int i = 0; i < regions.length(); ++i) {
        std::unique_ptr<ZcDbPolyline> region(static_cast<ZcDbPolyline*>(regions[i]));
        regions[i] = nullptr;
        cleanRegion(*region);
        if (region->numVerts() >= 2) m_shade.regions.push_back(std::move(region));
    }
    regions.removeAll();
}

void TqDbSlope2d::buildByStep(const TqDb3dPolyline& crest, const TqDb3dPolyline& toe,
                              const SlopeScale& scale) {
    int code = 2;
    double lengthShort = scale.lengthShort;
    int codeShort = scale.codeShort;
    switch (m_settings.slopeType) {
        case kReinforced:
            if (lengthShort > 0.0) lengthShort += 2.0 * scale.w;
            break;
        case kDesign:
            code = 1;
            lengthShort = 0.0;
            codeShort = 0;
            break;
        case kMiningBench:
            code = 3;
            break;
        default:
            break;
    }
    if (m_settings.shadeDirection == kShadeBackward) code = -code;
    m_shade.valid = 1;

    // The strokes by value, each from its start to its end at z = 0.
    ZcArray<TqMtSlope::Stroke> longRecords, shortRecords;
    SlopeOwnedEntities regions;
    int flag = 0;
    ZcArray<int> flags;
    const int result = tqtp::slopeCalculateRoutine()(
        crest.polyline(), toe.polyline(), scale.step, longRecords, shortRecords, regions.items,
        flag, flags, code, scale.lengthLong, scale.codeLong, lengthShort, codeShort,
        m_settings.shadeDeadMethod, 1.0, 0);
    if (result != 0) {
        m_shade.valid = 0;
        zcutPrintf(L"\nОшибка расчета откоса. Код ошибки: %d", result);
        return;
    }
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> longStrokes;
    longStrokes.reserve(static_cast<std::size_t>(longRecords.length()));
    for (const TqMtSlope::Stroke& s : longRecords)
        longStrokes.emplace_back(slopeStart(s), slopeEnd(s));
    longRecords.setPhysicalLength(0);
    if (m_settings.lengthLong > 0.0 && crest.numVerts() >= 2)
        correctLongStrokes(crest, toe, longStrokes);
    for (const auto& [start, end] : longStrokes)
        m_shade.longTouches.push_back(std::make_unique<ZcGeLineSeg3d>(end, start));

    switch (m_settings.slopeType) {
        case kReinforced: {
            double reach = m_settings.lengthShort * scale.k;
            double touch = reach - 2.0 * scale.w * scale.k;
            for (const TqMtSlope::Stroke& stroke : shortRecords) {
                const ZcGePoint3d start = slopeStart(stroke), end = slopeEnd(stroke);
                const double length = start.distanceTo(end);
                const ZcGeVector3d d = (end - start).normal();
                if (m_settings.lengthShort < 0.0) {
                    reach = length;
                    touch = std::fabs(length - 2.0 * scale.w);
                }
                if (reach > length) {
                    if (length > 0.0)
                        m_shade.shortTouches.push_back(std::make_unique<ZcGeLineSeg3d>(
                            start, start + d * std::min(length, touch)));
                } else {
                    m_shade.shortTouches.push_back(
                        std::make_unique<ZcGeLineSeg3d>(start, start + d * touch));
                    m_shade.dots.append(end);
                }
            }
            break;
        }
        case kUnreinforced:
        case kMiningBench:
            for (const TqMtSlope::Stroke& stroke : shortRecords)
                m_shade.shortTouches.push_back(
                    std::make_unique<ZcGeLineSeg3d>(slopeEnd(stroke), slopeStart(stroke)));
            break;
        default:
            break;
    }
    storeRegions(regions.items);
}

void TqDbSlope2d::correctLongStrokes(
    const TqDb3dPolyline& crest, const TqDb3dPolyline& toe,
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>>& strokes) const {
    const SlopeCrestLookup lookup(crest);

    // Along the crest, by the parameter of the stroke's nearer end.
    struct Keyed {
        double key;
        std::pair<ZcGePoint3d, ZcGePoint3d> stroke;
        // The end nearer the crest first, and its closest crest point.
        ZcGePoint3d first, second, firstOnCrest;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(strokes.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const ZcGePoint3d a = strokes[i].first, b = strokes[i].second;
        ZcGePoint3d nearStart, nearEnd;
        const double toStart = lookup.distanceTo(a, nearStart);
        const double toEnd = lookup.distanceTo(b, nearEnd);
        double key = 0.0;
        lookup.paramAt(toStart < toEnd ? nearStart : nearEnd, key);
        if (toStart > toEnd)
            keyed.push_back({key, strokes[i], b, a, nearEnd});
        else
            keyed.push_back({key, strokes[i], a, b, nearStart});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < strokes.size(); ++i) strokes[i] = keyed[i].stroke;

    // Fans: strokes leaving the crest at one vertex lose those at right
    // angles to a crest segment there.
    const int count = static_cast<int>(strokes.size());
    std::vector<ZcGePoint3d> first(count), second(count), firstOnCrest(count);
    for (int i = 0; i < count; ++i) {
        first[i] = keyed[static_cast<std::size_t>(i)].first;
        second[i] = keyed[static_cast<std::size_t>(i)].second;
        firstOnCrest[i] = keyed[static_cast<std::size_t>(i)].firstOnCrest;
    }
    std::vector<std::vector<int>> runs;
    std::vector<int> open;
    for (int l = 1; l <= count - 2; ++l) {
        if (first[l - 1].isEqualTo(first[l])) {
            open.push_back(l - 1);
        } else if (!open.empty()) {
            open.push_back(l - 1);
            runs.push_back(std::move(open));
            open.clear();
        }
    }
    std::vector<bool> marked(count, false);
    for (const auto& run : runs) {
        for (int i : run) {
            const ZcGeVector3d d = second[i] - first[i];
            const int vertex = lookup.firstVertexNear(
                ZcGePoint2d(firstOnCrest[i].x, firstOnCrest[i].y), kSlopeFanReach);
            if (vertex < 0) continue;
            ZcGeVector3d out, in;
            if (slopeFanDirection(crest, vertex, true, out) && d.isPerpendicularTo(out))
                marked[i] = true;
            else if (slopeFanDirection(crest, vertex - 1, false, in) && d.isPerpendicularTo(in))
                marked[i] = true;
        }
    }
    for (int i = count - 1; i >= 0; --i)
        if (marked[i]) strokes.erase(strokes.begin() + i);

    // Corner strokes: the crest end stands lengthLong off the crest segment
    // that starts there, and the stroke is cut back at the toe.
    const double lengthLong = m_settings.lengthLong;
    for (std::size_t l = 1; l < strokes.size(); ++l) {
        ZcGePoint3d& strokeStart = strokes[l].first;
        const ZcGePoint3d start = strokeStart, end = strokes[l].second;
        if (std::fabs(start.distanceTo(end) - lengthLong) <= 1e-10) continue;
        const int vertex = lookup.firstVertexNear(ZcGePoint2d(end.x, end.y), 0.0);
        if (vertex < 0) continue;
        ZcGeVector3d e;
        switch (crest.segType(vertex)) {
            case TqDb3dPolyline::kLine: {
                ZcGeLineSeg3d line;
                crest.getLineSegAt(vertex, line);
                e = line.direction();
                break;
            }
            case TqDb3dPolyline::kArc: {
                ZcGeCircArc3d arc;
                crest.getArcSegAt(vertex, arc);
                ZcGeLine3d tangent;
                if (arc.tangent(arc.startPoint(), tangent)) {
                    e = tangent.direction();
                } else {
                    ZcGeLineSeg3d chord;
                    crest.getLineSegAt(vertex, chord);
                    e = chord.direction();
                }
                break;
            }
            default:
                continue;
        }
        const ZcGePoint3d base = slopeFlat(end);
        const ZcGeVector3d u = (slopeFlat(start) - base).normal();
        const double sine = std::sin(u.angleTo(e));
        // A stroke along its crest segment has no corner to stand off.
        if (std::fabs(sine) <= 1e-12 || u.isZeroLength()) continue;
        strokeStart = base + u * (lengthLong / sine);
        // The stroke as a line of its own, to meet the toe with.
        const ZcDbLine stroke(strokeStart, end);
        ZcGePoint3dArray hits;
        if (toe.polyline()->intersectWith(&stroke, ZcDb::kExtendThis, hits) != Zcad::eOk ||
            hits.isEmpty())
            continue;
        int nearest = 0;
        for (int h = 1; h < hits.length(); ++h)
            if (slopeFlat(hits[h]).distanceTo(base) < slopeFlat(hits[nearest]).distanceTo(base))
                nearest = h;
        strokeStart = hits[nearest];
    }
}

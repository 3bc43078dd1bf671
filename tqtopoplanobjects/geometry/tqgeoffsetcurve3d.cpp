#include "tqtopoplanobjects/tqgeoffsetcurve3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/ge/zcgeray3d.h"
#include "zrx/ge/zcgetol.h"

namespace {

// The offset side of a direction: the host's perpendicular, which for a
// direction in the XY plane is the direction turned a quarter counter-clockwise.
ZcGeVector3d offsetPerp(const ZcGeVector3d& direction) {
    return direction.perpVector().normal();
}

// The direction of travel (of growing parameter) of an arc at one of its
// points. Taken from the arc's sense itself, so that the offset side of an
// arc's corner agrees with the side its radius moves to.
ZcGeVector3d arcTravel(const ZcGeCircArc3d& arc, const ZcGePoint3d& point) {
    return arc.normal().crossProduct(point - arc.center()).normal();
}

// The angle of a direction in the XY plane, in (-π, π].
double offsetPlaneAngle(const ZcGeVector3d& direction) {
    const double angle = direction.angleOnPlane(ZcGePlane::kXYPlane);
    return angle >= std::numbers::pi ? angle - 2.0 * std::numbers::pi : angle;
}

// A mitre whose corner turns by a half turn would lie at infinity.
constexpr double kOffsetMitreLimit = 1e-12;

// Of the crossings of a ray with a circle, the one at the line's own ends,
// else the one nearer both of them.
bool offsetRayCircleCorner(const ZcGeRay3d& ray, const ZcGeCircArc3d& circle,
                           const ZcGePoint3d& end1, const ZcGePoint3d& end2, ZcGePoint3d& point) {
    int count = 0;
    ZcGePoint3d p1, p2;
    if (!circle.intersectWith(ray, count, p1, p2) || count == 0) return false;
    if (count == 1) {
        point = p1;
        return true;
    }
    const ZcGeTol tol;
    const auto atEnd = [&](const ZcGePoint3d& p) {
        return p.isEqualTo(end1, tol) || p.isEqualTo(end2, tol);
    };
    if (atEnd(p1))
        point = p1;
    else if (atEnd(p2))
        point = p2;
    else if (p2.distanceTo(end1) < p1.distanceTo(end1) && p2.distanceTo(end2) < p1.distanceTo(end2))
        point = p2;
    else
        point = p1;
    return true;
}

void offsetCutStart(TqGeImpSegment3d& piece, const ZcGePoint3d& at) {
    double param = 0.0;
    if (piece.paramOfOn(at, piece.interval().lowerBound(), param)) piece.setLower(param);
}

void offsetCutEnd(TqGeImpSegment3d& piece, const ZcGePoint3d& at) {
    double param = 0.0;
    if (piece.paramOfOn(at, piece.interval().upperBound(), param)) piece.setUpper(param);
}

// Where the ray along a join line crosses a line piece.
bool offsetRayMeetsLine(const ZcGeLineSeg3d& joinLine, const TqGeImpSegment3d& piece,
                        ZcGePoint3d& point) {
    if (piece.kind() != TqGeImpSegment3d::kLine) return false;
    const ZcGeRay3d ray(joinLine.startPoint(), joinLine.endPoint());
    const ZcGeLineSeg3d trimmed(piece.startPoint(), piece.endPoint());
    return trimmed.intersectWith(ray, point);
}

}  // namespace

TqGeOffsetCurve3d::TqGeOffsetCurve3d(const ZcGeCompositeCurve3d& curve,
                                     const double& signedDistance)
    : m_base(std::make_unique<ZcGeCompositeCurve3d>(curve)) {
    setDistance(signedDistance);
    loadBase();
    evaluate();
}

TqGeOffsetCurve3d::~TqGeOffsetCurve3d() {
    CleanAcGeCurveSegments(m_result.get());
}

void TqGeOffsetCurve3d::CleanAcGeCurveSegments(ZcGeCompositeCurve3d* curve) {
    if (curve) curve->setCurveList(ZcGeVoidPointerArray());
}

TqGeOffsetCurve3d& TqGeOffsetCurve3d::SetCurve(const ZcGeCompositeCurve3d& curve) {
    *m_base = curve;
    loadBase();
    evaluate();
    return *this;
}

TqGeOffsetCurve3d& TqGeOffsetCurve3d::SetOffsetDistance(const double& signedDistance) {
    if (signedDistance == m_side * m_distance) return *this;
    setDistance(signedDistance);
    evaluate();
    return *this;
}

void TqGeOffsetCurve3d::setDistance(double signedDistance) {
    m_side = signedDistance >= 0.0 ? 1 : -1;
    m_distance = std::fabs(signedDistance);
}

void TqGeOffsetCurve3d::loadBase() {
    m_baseCurves.clear();
    m_baseIntervals.clear();
    m_baseStarts.clear();
    ZcGeVoidPointerArray list;
    m_base->getCurveList(list);
    const auto count = static_cast<std::size_t>(list.length());
    m_baseCurves.reserve(count);
    m_baseIntervals.reserve(count);
    m_baseStarts.reserve(count);
    double start = 0.0;
    for (void* p : list) {
        m_baseCurves.emplace_back(static_cast<ZcGeCurve3d*>(p));
        ZcGeInterval range;
        m_baseCurves.back()->getInterval(range);
        m_baseIntervals.push_back(range);
        m_baseStarts.push_back(start);
        // The composite's parameter runs through the pieces' intervals end
        // to end, summed in this order.
        start += range.isBounded() ? range.upperBound() - range.lowerBound() : 0.0;
    }
    m_hint = 0;
}

void TqGeOffsetCurve3d::evaluate() {
    ++m_evaluations;
    join(makePieces());
}

std::vector<ZcGeLineSeg3d> TqGeOffsetCurve3d::makePieces() {
    m_pieces.clear();
    const std::size_t n = m_baseCurves.size();
    m_pieces.reserve(n);
    std::vector<ZcGeLineSeg3d> joins;
    joins.reserve(n + 1);
    const double shift = m_side * m_distance;
    bool leading = true;
    ZcGeVector3d previousEnd;
    ZcGePoint3d lastEnd;
    for (std::size_t j = 0; j < n; ++j) {
        const ZcGeCurve3d& base = *m_baseCurves[j];
        const ZcGePoint3d p0 = base.evalPoint(m_baseIntervals[j].lowerBound());
        const ZcGePoint3d p1 = base.evalPoint(m_baseIntervals[j].upperBound());
        const bool degenerate = p0.isEqualTo(p1);
        ZcGeVector3d startDir, endDir;
        bool directed = false;
        auto piece = std::make_unique<TqGeImpSegment3d>();
        if (base.type() == ZcGe::kLineSeg3d && !degenerate) {
            startDir = endDir = (p1 - p0).normal();
            directed = true;
            *piece = TqGeImpSegment3d(ZcGeLineSeg3d(p0 + offsetPerp(startDir) * shift, p1 - p0));
        } else if (base.type() == ZcGe::kCircArc3d && !degenerate) {
            const auto& arc = static_cast<const ZcGeCircArc3d&>(base);
            startDir = arcTravel(arc, p0);
            endDir = arcTravel(arc, p1);
            directed = true;
            const double sense = arc.normal().z >= 0.0 ? 1.0 : -1.0;
            const double radius = arc.radius() - shift * sense;
            if (radius > 0.0) {
                ZcGeCircArc3d offset = arc;
                offset.setRadius(radius);
                *piece = TqGeImpSegment3d(offset);
            }
        }
        if (leading) {
            if (directed) {
                joins.emplace_back(p0, p0 + offsetPerp(startDir) * shift);
                leading = false;
            } else {
                joins.emplace_back(ZcGePoint3d::kOrigin, ZcGePoint3d::kOrigin);
            }
        } else if (!directed) {
            joins.push_back(joins.back());
        } else {
            // The mitre corner: halfway between the two offset directions,
            // as far out as keeps both offsets at the distance.
            const double half = (offsetPlaneAngle(startDir) - offsetPlaneAngle(previousEnd)) / 2.0;
            ZcGeVector3d bisector = offsetPerp(previousEnd);
            bisector.rotateBy(half, ZcGeVector3d::kZAxis);
            double reach = std::cos(half);
            if (std::fabs(reach) < kOffsetMitreLimit) reach = 1.0;
            joins.emplace_back(p0, p0 + bisector * (shift / reach));
        }
        if (directed) {
            previousEnd = endDir;
            lastEnd = p1;
        }
        m_pieces.push_back(std::move(piece));
    }
    if (leading)
        joins.emplace_back(ZcGePoint3d::kOrigin, ZcGePoint3d::kOrigin);
    else
        joins.emplace_back(lastEnd, lastEnd + offsetPerp(previousEnd) * shift);
    return joins;
}

void TqGeOffsetCurve3d::join(const std::vector<ZcGeLineSeg3d>& joins) {
    const int m = pieceCount();
    const auto meet = [&joins](int a, int b, ZcGePoint3d& x) {
        return joins[static_cast<std::size_t>(a)].intersectWith(joins[static_cast<std::size_t>(b)],
                                                                x);
    };
    int chainStart = 1, anchor = -1;
    ZcGePoint3d x;
    for (int p = 1; p < m; ++p) {
        TqGeImpSegment3d& previous = *m_pieces[static_cast<std::size_t>(p - 1)];
        TqGeImpSegment3d& current = *m_pieces[static_cast<std::size_t>(p)];
        const ZcGeLineSeg3d& joinLine = joins[static_cast<std::size_t>(p)];
        if (p == chainStart) {
            if (previous.isEmpty()) {
                // The chain starts at the first piece that has an offset:
                // waiting for an empty one would join nothing of the curve.
                ++chainStart;
            } else if (current.isEmpty()) {
                // The chain has begun at the previous piece; the empty one
                // in between is passed over.
                anchor = p - 1;
            } else if (meet(p - 1, p, x)) {
                // The join lines cross before the previous offset begins: it
                // has collapsed.
                previous.clear();
                ++chainStart;
                ZcGePoint3d start;
                if (offsetRayMeetsLine(joinLine, current, start)) offsetCutStart(current, start);
            } else {
                anchor = p - 1;
            }
        }
        if (anchor < 0 || current.isEmpty()) continue;
        if (meet(p, p + 1, x)) {
            ZcGePoint3d end;
            if (p == m - 1 && offsetRayMeetsLine(joinLine, previous, end))
                offsetCutEnd(previous, end);
            current.clear();
            continue;
        }
        TqGeImpSegment3d& anchored = *m_pieces[static_cast<std::size_t>(anchor)];
        ZcGePoint3d corner;
        if (fillet(anchored, current, corner)) {
            offsetCutEnd(anchored, corner);
            offsetCutStart(current, corner);
        }
        anchor = p;
    }
}

bool TqGeOffsetCurve3d::fillet(const TqGeImpSegment3d& a, const TqGeImpSegment3d& b,
                               ZcGePoint3d& point) const {
    using Kind = TqGeImpSegment3d::Kind;
    const auto circleOf = [](const TqGeImpSegment3d& piece) {
        const auto& arc = static_cast<const ZcGeCircArc3d&>(*piece.fullCurve());
        return ZcGeCircArc3d(arc.center(), arc.normal(), arc.radius());
    };
    if (a.kind() == Kind::kLine && b.kind() == Kind::kLine) {
        const ZcGeRay3d forward(a.startPoint(), a.endPoint());
        const ZcGeRay3d backward(b.endPoint(), b.startPoint());
        return forward.intersectWith(backward, point);
    }
    if (a.kind() == Kind::kLine && b.kind() == Kind::kArc)
        return offsetRayCircleCorner(ZcGeRay3d(a.startPoint(), a.endPoint()), circleOf(b),
                                     a.startPoint(), a.endPoint(), point);
    if (a.kind() == Kind::kArc && b.kind() == Kind::kLine)
        return offsetRayCircleCorner(ZcGeRay3d(b.endPoint(), b.startPoint()), circleOf(a),
                                     b.endPoint(), b.startPoint(), point);
    if (a.kind() != Kind::kArc || b.kind() != Kind::kArc) return false;
    const std::unique_ptr<ZcGeCurve3d> first(a.trimmedCopy()), second(b.trimmedCopy());
    const auto& arcA = static_cast<const ZcGeCircArc3d&>(*first);
    int count = 0;
    ZcGePoint3d p1, p2;
    if (!arcA.intersectWith(static_cast<const ZcGeCircArc3d&>(*second), count, p1, p2) ||
        count == 0)
        return false;
    // Of two crossings, the one farther along A.
    point = count == 2 && arcA.paramOf(p2) > arcA.paramOf(p1) ? p2 : p1;
    return true;
}

int TqGeOffsetCurve3d::locate(const ZcGePoint3d& point, double& local) const {
    const int n = static_cast<int>(m_baseCurves.size());
    if (n == 0) return -1;
    const double tol = ZcGeContext::gTol.equalPoint();
    int found = -1;
    double foundLocal = 0.0;
    // Callers walk along the curve: the pieces about the last one found
    // first, the nearest of all only when none of them holds the point.
    const int from = std::max(0, m_hint - 1), to = std::min(n - 1, m_hint + 2);
    for (int i = from; i <= to && found < 0; ++i) {
        const double l = m_baseCurves[static_cast<std::size_t>(i)]->paramOf(point);
        if (m_baseCurves[static_cast<std::size_t>(i)]->evalPoint(l).distanceTo(point) <= tol) {
            found = i;
            foundLocal = l;
        }
    }
    if (found < 0) {
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < n; ++i) {
            const double l = m_baseCurves[static_cast<std::size_t>(i)]->paramOf(point);
            const double d =
                m_baseCurves[static_cast<std::size_t>(i)]->evalPoint(l).distanceTo(point);
            if (d < best) {
                best = d;
                found = i;
                foundLocal = l;
            }
        }
    }
    const auto at = static_cast<std::size_t>(found);
    const double global = m_baseStarts[at] + (foundLocal - m_baseIntervals[at].lowerBound());
    // The piece that holds that parameter of the composite: a shared vertex
    // belongs to the later piece, as the composite assigns it.
    auto next = std::upper_bound(m_baseStarts.begin(), m_baseStarts.end(), global);
    int index = static_cast<int>(next - m_baseStarts.begin()) - 1;
    index = std::clamp(index, 0, n - 1);
    const auto k = static_cast<std::size_t>(index);
    local = m_baseIntervals[k].lowerBound() + (global - m_baseStarts[k]);
    m_hint = index;
    return index;
}

int TqGeOffsetCurve3d::shift_translate(const ZcGeCurve3d& curve, ZcGeCurve3d*& out) const {
    out = nullptr;
    ZcGeInterval range;
    ZcGePoint3d start, end;
    curve.getInterval(range, start, end);
    double c = 0.0, d = 0.0;
    int i = locate(start, c);
    int k = locate(end, d);
    if (i < 0 || k < 0) return 0;
    const int n = pieceCount();
    const double tol = ZcGeTol().equalPoint();
    const auto lower = [this](int at) {
        return m_baseIntervals[static_cast<std::size_t>(at)].lowerBound();
    };
    const auto upper = [this](int at) {
        return m_baseIntervals[static_cast<std::size_t>(at)].upperBound();
    };
    if (k > i + 1) {
        i = k - 1;
        c = lower(i);
    }
    // A parameter at its piece's start is that start (arcs start at their
    // own angle, not at 0).
    if (std::fabs(c - lower(i)) < tol) c = lower(i);
    if (std::fabs(d - lower(k)) < tol) d = lower(k);
    if (i < k) {
        if (d == lower(k)) {
            // Ends where piece i ends.
            k = i;
            d = upper(i);
        } else {
            // Runs over into piece k: only its part on piece k is translated.
            i = k;
            c = lower(k);
        }
    } else if (i > k) {
        // A closed curve crossed at its start vertex.
        if (i == n - 2 && std::fabs(c - upper(i)) <= tol && k == 0 &&
            std::fabs(d - lower(k)) <= tol) {
            i = n - 1;
            c = lower(i);
            d = upper(i);
        }
        if (i == n - 1 && k == 0) d = upper(i);
        k = i;
    }
    const TqGeImpSegment3d& piece = *m_pieces[static_cast<std::size_t>(k)];
    if (piece.isEmpty()) return 0;
    const ZcGeInterval trimmed = piece.interval();
    ZcGeInterval wanted(std::min(c, d), std::max(c, d), 1e-12);
    double from = trimmed.lowerBound(), to = trimmed.upperBound();
    if (!wanted.contains(trimmed)) {
        from = std::max(wanted.lowerBound(), trimmed.lowerBound());
        to = std::min(wanted.upperBound(), trimmed.upperBound());
        if (from > to) return 0;
        // At the base piece's ends the counterpart runs to the joined ends.
        if (std::fabs(from - lower(k)) <= tol) from = trimmed.lowerBound();
        if (piece.kind() == TqGeImpSegment3d::kLine ? std::fabs(to - upper(k)) <= tol
                                                    : to == upper(k))
            to = trimmed.upperBound();
    }
    out = piece.curveOver(from, to);
    return out ? 1 : 0;
}

int TqGeOffsetCurve3d::shift_translate(const ZcGePoint3d& point, ZcGePoint3d& out) const {
    double x = 0.0;
    const int j = locate(point, x);
    if (j < 0) return 0;
    const TqGeImpSegment3d& piece = *m_pieces[static_cast<std::size_t>(j)];
    if (piece.isEmpty()) return 0;
    out = ZcGePoint3d::kOrigin;
    if (!piece.interval().contains(x)) return 0;
    out = piece.pointAt(x);
    return 1;
}

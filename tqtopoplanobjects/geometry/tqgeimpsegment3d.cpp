/*
 * Holds an offset line or arc unchanged and expresses each cut as a change of its parameter
 * interval. A corner point is turned into a parameter by paramOfOn(), stored with setLower() or
 * setUpper(), and turned back into geometry by pointAt() and curveOver(). Because the full curve
 * survives, a parameter keeps its meaning however often the ends move. The kind and the curve
 * pointer change together: any kind but empty implies a curve to read.
 */
#include "tqtopoplanobjects/tqgeimpsegment3d.h"

#include <cmath>
#include <numbers>

#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace {

// Intervals of the pieces are made with this tolerance.
constexpr double kPieceIntervalTol = 1e-12;

// The cast is unchecked; callers test m_kind first, which the constructor sets from the curve's
// own type.
const ZcGeLineSeg3d& asPieceLine(const ZcGeCurve3d& curve) {
    return static_cast<const ZcGeLineSeg3d&>(curve);
}
const ZcGeCircArc3d& asPieceArc(const ZcGeCurve3d& curve) {
    return static_cast<const ZcGeCircArc3d&>(curve);
}

}  // namespace

TqGeImpSegment3d::TqGeImpSegment3d() : m_interval(kPieceIntervalTol) {}

TqGeImpSegment3d::TqGeImpSegment3d(const ZcGeCurve3d& curve) : TqGeImpSegment3d() {
    if (curve.type() == ZcGe::kLineSeg3d)
        m_kind = kLine;
    else if (curve.type() == ZcGe::kCircArc3d)
        m_kind = kArc;
    else
        return;
    // A private copy, so the piece does not depend on the lifetime of the curve passed in.
    m_full.reset(static_cast<ZcGeCurve3d*>(curve.copy()));
    ZcGeInterval range;
    curve.getInterval(range);
    m_interval.set(range.lowerBound(), range.upperBound());
}

TqGeImpSegment3d::TqGeImpSegment3d(const TqGeImpSegment3d& other)
    : m_kind(other.m_kind),
      m_full(other.m_full ? static_cast<ZcGeCurve3d*>(other.m_full->copy()) : nullptr),
      m_interval(other.m_interval) {}

TqGeImpSegment3d& TqGeImpSegment3d::operator=(const TqGeImpSegment3d& other) {
    if (this == &other) return *this;
    // The copy is made in full before any member changes, so a failed allocation leaves this piece
    // as it was.
    TqGeImpSegment3d copy(other);
    m_kind = copy.m_kind;
    m_full = std::move(copy.m_full);
    m_interval = copy.m_interval;
    return *this;
}

TqGeImpSegment3d::~TqGeImpSegment3d() = default;

ZcGePoint3d TqGeImpSegment3d::pointAt(double param) const {
    if (m_kind == kEmpty) return ZcGePoint3d::kOrigin;
    if (m_kind == kLine) {
        const ZcGeLineSeg3d& line = asPieceLine(*m_full);
        // Parameters run from 0 at the start to 1 at the end and are not clamped. On a line from
        // (0,0,0) to (10,0,0), 1.2 gives (12,0,0), which is how a piece can extend to an outer
        // corner.
        return line.startPoint() + (line.endPoint() - line.startPoint()) * param;
    }
    return asPieceArc(*m_full).evalPoint(param);
}

ZcGePoint3d TqGeImpSegment3d::startPoint() const {
    return pointAt(m_interval.lowerBound());
}

ZcGePoint3d TqGeImpSegment3d::endPoint() const {
    return pointAt(m_interval.upperBound());
}

ZcGeCurve3d* TqGeImpSegment3d::curveOver(double lower, double upper) const {
    if (m_kind == kEmpty) return nullptr;
    if (m_kind == kLine) return new ZcGeLineSeg3d(pointAt(lower), pointAt(upper));
    const ZcGeCircArc3d& arc = asPieceArc(*m_full);
    // Keeping the reference vector keeps the angles: a parameter names the same point on the new
    // arc as on the full one.
    return new ZcGeCircArc3d(arc.center(), arc.normal(), arc.refVec(), arc.radius(), lower, upper);
}

ZcGeCurve3d* TqGeImpSegment3d::trimmedCopy() const {
    return curveOver(m_interval.lowerBound(), m_interval.upperBound());
}

bool TqGeImpSegment3d::paramOfOn(const ZcGePoint3d& point, double near, double& param) const {
    const ZcGeTol& tol = ZcGeContext::gTol;
    if (m_kind == kLine) {
        const ZcGeLineSeg3d& line = asPieceLine(*m_full);
        const ZcGeVector3d along = line.endPoint() - line.startPoint();
        const double squared = along.lengthSqrd();
        // Projects the point onto the line. For (0,0,0) to (10,0,0) and the point (12,0,0) this is
        // 120 / 100 = 1.2. A line of zero length would divide by zero, so it gets 0.
        param = squared == 0.0 ? 0.0 : (point - line.startPoint()).dotProduct(along) / squared;
        // The projection exists for any point, so the distance decides whether it lies on the
        // line. For a line, param is written even when the answer is false.
        return pointAt(param).distanceTo(point) <= tol.equalPoint();
    }
    if (m_kind != kArc) return false;
    const ZcGeCircArc3d& arc = asPieceArc(*m_full);
    const ZcGeVector3d radial = point - arc.center();
    // The point must lie in the arc's plane and at the radius from its centre, each within the
    // point tolerance; param is left untouched otherwise.
    if (std::fabs(radial.dotProduct(arc.normal())) > tol.equalPoint() ||
        std::fabs(radial.length() - arc.radius()) > tol.equalPoint())
        return false;
    // The angle from the reference vector about the normal, taken in the turn
    // nearest the bound it replaces: a cut may move a bound past 0 or 2π.
    const double angle = arc.refVec().angleTo(radial, arc.normal());
    constexpr double kTurn = 2.0 * std::numbers::pi;
    // With angle 0.1 and near 6.2, the difference is 0.97 turns, rounded to 1, so param becomes
    // about 6.38 and not 0.1, which would lie almost a turn away from the old bound.
    param = angle + kTurn * std::round((near - angle) / kTurn);
    return true;
}

void TqGeImpSegment3d::setLower(double lower) {
    m_interval.set(lower, m_interval.upperBound());
}

void TqGeImpSegment3d::setUpper(double upper) {
    m_interval.set(m_interval.lowerBound(), upper);
}

void TqGeImpSegment3d::clear() {
    // The kind is reset along with the curve, since the other methods read the curve whenever the
    // kind is not empty.
    m_kind = kEmpty;
    m_full.reset();
    m_interval = ZcGeInterval(kPieceIntervalTol);
}

// Parabolic vertical curves between two tangents. All rest on one identity:
// the chord of a parabola from A to B has the mean of its end grades as its
// slope.
#include <algorithm>
#include <cmath>

#include "tqprofileobjects/tqgeparabola.h"

namespace {

double filletPointTol() {
    return ZcGeContext::gTol.equalPoint();
}

// The ends of the bracket of a start point on the first tangent, with room
// for rounding at the segment's ends.
constexpr double kFilletLenProjLow = -1e-10;
constexpr double kFilletLenProjHigh = 1.0000000001;
// The arc length and the point passed through are met to this.
constexpr double kFilletLengthTol = 1e-8;
constexpr double kFilletPointOnTol = 1e-8;
// The projected-length brackets may shrink to these.
constexpr double kFilletLengthBracket = 1e-8;
constexpr double kFilletPointOnBracket = 1e-10;

// A tangent's grade; false for a tangent too steep to have one.
bool filletSlopeOf(const ZcGeLineSeg2d& seg, double& slope) {
    const ZcGeVector2d extent = seg.endPoint() - seg.startPoint();
    if (std::fabs(extent.x) < filletPointTol()) return false;
    slope = extent.y / extent.x;
    return true;
}

// The grades of two tangents; false when one is too steep, or when they are
// parallel (the curve between them would have no length or an infinite one).
bool filletSlopesOf(const ZcGeLineSeg2d& seg1, const ZcGeLineSeg2d& seg2, double& g1, double& g2) {
    if (!filletSlopeOf(seg1, g1) || !filletSlopeOf(seg2, g2)) return false;
    const double reach = std::max(std::fabs(seg1.endPoint().x - seg1.startPoint().x),
                                  std::fabs(seg2.endPoint().x - seg2.startPoint().x));
    return std::fabs(g1 - g2) * reach >= filletPointTol();
}

// The tangent segment that a direction at a point stands for.
ZcGeLineSeg2d filletSegmentAlong(const ZcGeVector2d& dir, const ZcGePoint2d& point) {
    return ZcGeLineSeg2d(point - dir, point + dir);
}

enum class FilletOutcome { Refused, Off, On };

int filletResult(FilletOutcome outcome) {
    return outcome == FilletOutcome::On ? 1 : 0;
}

// The curve of a projected length between the tangents; Refused leaves out
// unchanged, Off says the curve was written but misses a segment.
FilletOutcome filletLenProj(const ZcGeLineSeg2d& seg1, const ZcGeLineSeg2d& seg2, double lengthProj,
                            TqGeParabola& out) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return FilletOutcome::Refused;
    const ZcGePoint2d s1 = seg1.startPoint();
    const ZcGePoint2d s2 = seg2.startPoint();
    const ZcGeVector2d d1 = seg1.endPoint() - s1;
    const ZcGeVector2d d2 = seg2.endPoint() - s2;
    const double denominator = d2.y * d1.x / d2.x - d1.y;
    if (std::fabs(denominator) < filletPointTol()) return FilletOutcome::Refused;
    const double gm = (g1 + g2) * 0.5;
    const double m =
        (gm * lengthProj + s1.y - s2.y - (s1.x + lengthProj - s2.x) * d2.y / d2.x) / denominator;
    if (!std::isfinite(m)) return FilletOutcome::Refused;
    out.set(s1 + d1 * m, g1, g2, lengthProj);
    if (m < kFilletLenProjLow || m > kFilletLenProjHigh) return FilletOutcome::Off;
    return seg2.isOn(out.endPoint(), ZcGeContext::gTol) ? FilletOutcome::On : FilletOutcome::Off;
}

// The height of the curve at a station above the given elevation.
double filletHeightAt(const TqGeParabola& curve, const ZcGePoint2d& point) {
    return curve.pointAtLengthProj(point.x - curve.basePoint().x).y - point.y;
}

// One halving of a search bracket: towards hi when the value must grow, else
// towards lo. False when the bracket no longer moves or is narrower than its
// limit, so the search gives up instead of looping.
bool filletHalveBracket(bool grow, double& lo, double& hi, double& cur, double limit) {
    if (grow) {
        if (cur == hi) return false;
        lo = cur;
        cur = (cur + hi) * 0.5;
    } else {
        if (cur == lo) return false;
        hi = cur;
        cur = (cur + lo) * 0.5;
    }
    return hi - lo > limit;
}

}  // namespace

int TqGeParabola::fillet_TT_PointStart(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2,
                                       const ZcGePoint2d& point, TqGeParabola& out) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return 0;
    const double gm = (g1 + g2) * 0.5;
    const ZcGePoint2d s2 = seg2.startPoint();
    const ZcGeVector2d d2 = seg2.endPoint() - s2;
    const double r = ((s2.y - point.y) - gm * (s2.x - point.x)) / (gm * d2.x - d2.y);
    if (!std::isfinite(r)) return 0;
    const ZcGePoint2d end = s2 + d2 * r;
    out.set(point, g1, g2, end.x - point.x);
    return r >= 0.0 && r <= 1.0 ? 1 : 0;
}

int TqGeParabola::fillet_TT_PointEnd(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2,
                                     const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return 0;
    const double gm = (g1 + g2) * 0.5;
    const ZcGePoint2d s1 = seg1.startPoint();
    const double onFirst = s1.y + (point.x - s1.x) * g1;
    const double len = std::fabs((onFirst - point.y) / (g1 - gm));
    if (!std::isfinite(len)) return 0;
    const ZcGePoint2d start(point.x - len, point.y - gm * len);
    out.set(start, g1, g2, len);
    const double tol = filletPointTol();
    if (ZcGeLine2d(s1, seg1.endPoint()).distanceTo(start, ZcGeContext::gTol) > tol) return 0;
    if (!extend && seg1.distanceTo(start, ZcGeContext::gTol) > tol) return 0;
    return 1;
}

int TqGeParabola::fillet_TT_LenProj(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double lengthProj,
                                    TqGeParabola& out) {
    return filletResult(filletLenProj(seg1, seg2, lengthProj, out));
}

int TqGeParabola::fillet_TT_Radius(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double radius,
                                   TqGeParabola& out) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return 0;
    return fillet_TT_LenProj(seg1, seg2, std::fabs((g1 - g2) * radius), out);
}

int TqGeParabola::fillet_TT_Length(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double length,
                                   TqGeParabola& out) {
    double cur = length;
    double lo = 0.0;
    double hi = length;
    FilletOutcome res = filletLenProj(seg1, seg2, cur, out);
    if (res == FilletOutcome::Refused) return 0;
    double len = out.length();
    while (!(std::fabs(len - length) < kFilletLengthTol)) {
        if (!filletHalveBracket(length > len, lo, hi, cur, kFilletLengthBracket)) return 0;
        res = filletLenProj(seg1, seg2, cur, out);
        len = out.length();
    }
    return filletResult(res);
}

int TqGeParabola::fillet_TT_PointOn(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2,
                                    const ZcGePoint2d& point, TqGeParabola& out) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return 0;
    // A curve of projected length L between the tangents runs from L/2
    // before their meeting point to L/2 after it. It passes over the point's
    // station only when L reaches it, and beyond that length its height
    // there falls (crest) or rises (sag) steadily with L; it stays on the
    // tangents only while both of its ends lie within them. That span of L
    // is where the curve can pass through the point.
    ZcGePoint2d meet;
    if (!ZcGeLine2d(seg1.startPoint(), seg1.endPoint())
             .intersectWith(ZcGeLine2d(seg2.startPoint(), seg2.endPoint()), meet,
                            ZcGeContext::gTol))
        return 0;
    const double firstFrom = std::min(seg1.startPoint().x, seg1.endPoint().x);
    const double secondTo = std::max(seg2.startPoint().x, seg2.endPoint().x);
    double lo = 2.0 * std::fabs(point.x - meet.x);
    double hi = 2.0 * std::min(meet.x - firstFrom, secondTo - meet.x);
    // Room for the rounding of ends that lie exactly on a tangent's end.
    hi += 2.0 * filletPointTol();
    if (!(lo <= hi)) return 0;
    double cur = (lo + hi) * 0.5;
    FilletOutcome res = filletLenProj(seg1, seg2, cur, out);
    if (res == FilletOutcome::Refused) return 0;
    const bool crest = g1 > g2;
    for (double height = filletHeightAt(out, point); !(std::fabs(height) < kFilletPointOnTol);
         height = filletHeightAt(out, point)) {
        // A longer crest curve runs lower, a longer sag curve higher.
        const bool grow = crest ? height > 0.0 : height < 0.0;
        if (!filletHalveBracket(grow, lo, hi, cur, kFilletPointOnBracket)) return 0;
        res = filletLenProj(seg1, seg2, cur, out);
    }
    return filletResult(res);
}

int TqGeParabola::fillet_VT_PointStart(ZcGeVector2d dir, const ZcGePoint2d& point,
                                       ZcGeLineSeg2d seg2, TqGeParabola& out) {
    return fillet_TT_PointStart(filletSegmentAlong(dir, point), seg2, point, out);
}

int TqGeParabola::fillet_TV_PointEnd(ZcGeLineSeg2d seg1, ZcGeVector2d dir, const ZcGePoint2d& point,
                                     TqGeParabola& out) {
    return fillet_TT_PointEnd(seg1, filletSegmentAlong(dir, point), point, out, 0);
}

int TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(const ZcGeLineSeg2d& seg1,
                                                         const ZcGeLineSeg2d& seg2, double length1,
                                                         double length2, double shift,
                                                         TqGeParabola& out1, TqGeParabola& out2,
                                                         int extend1, int extend2) {
    double g1 = 0.0;
    double g2 = 0.0;
    if (!filletSlopesOf(seg1, seg2, g1, g2)) return 0;
    ZcGePoint2d pvi;
    if (!ZcGeLine2d(seg1.startPoint(), seg1.endPoint())
             .intersectWith(ZcGeLine2d(seg2.startPoint(), seg2.endPoint()), pvi, ZcGeContext::gTol))
        return 0;
    // Two halves without length have no grade at their junction.
    if (length1 + length2 == 0.0) return 0;
    const double xJ = pvi.x + shift;
    const double q1 = seg1.startPoint().y - g1 * seg1.startPoint().x;
    const double q2 = seg2.startPoint().y - g2 * seg2.startPoint().x;
    const ZcGePoint2d start(xJ - length1, g1 * (xJ - length1) + q1);
    const double gm = (2.0 * xJ * (g2 - g1) + 2.0 * (q2 - q1) + g2 * length2 + g1 * length1) /
                      (length1 + length2);
    out1.set(start, g1, gm, length1);
    const ZcGePoint2d end(xJ + length2, g2 * (xJ + length2) + q2);
    out2 = TqGeParabola(out1.endPoint(), out1.tangentAtParam(length1, ZcGeContext::gTol), end);
    if (!extend1 && !seg1.isOn(start, ZcGeContext::gTol)) return 0;
    if (extend2) return 1;
    return seg2.isOn(out2.endPoint(), ZcGeContext::gTol) ? 1 : 0;
}

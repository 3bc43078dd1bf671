// Cut and fill between two cross sections of one sample line, in their own
// (offset, elevation) coordinates: both are brought to their common offsets,
// split where they cross, and each enclosed polygon counts as fill where
// this section lies above the other and as cut where it lies below.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqsectionobjects/tqdbcrosssection.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using SectionPoints = std::vector<ZcGePoint2d>;

bool samePoint(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a.isEqualTo(b, ZcGeContext::gTol);
}

double equalPointTolerance() {
    return ZcGeContext::gTol.equalPoint();
}

// Where a vertical line at x first meets the polyline, in the order of its
// segments: a vertex at that offset, or the point inside a segment.
bool verticalMeeting(const SectionPoints& line, double x, ZcGePoint2d& at) {
    const double tol = equalPointTolerance();
    if (line.size() == 1) {
        if (std::fabs(line[0].x - x) > tol) return false;
        at = line[0];
        return true;
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const ZcGePoint2d& a = line[i];
        const ZcGePoint2d& b = line[i + 1];
        if (std::fabs(a.x - x) <= tol) {
            at = a;
            return true;
        }
        if ((a.x < x && x < b.x) || (b.x < x && x < a.x)) {
            at = ZcGePoint2d(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
            return true;
        }
        if (std::fabs(b.x - x) <= tol) {
            at = b;
            return true;
        }
    }
    return false;
}

ZcGePoint2d pointAtParam(const SectionPoints& line, double param) {
    const std::size_t i = std::min(static_cast<std::size_t>(param), line.size() - 2);
    const double t = param - static_cast<double>(i);
    return line[i] + (line[i + 1] - line[i]) * t;
}

// The parameter of the first place the point lies on the polyline; -1 when
// it lies on none.
double paramOf(const SectionPoints& line, const ZcGePoint2d& point) {
    if (line.size() == 1) return samePoint(line[0], point) ? 0.0 : -1.0;
    const double tol = equalPointTolerance();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const ZcGeVector2d along = line[i + 1] - line[i];
        const double length = along.length();
        if (samePoint(line[i], point)) return static_cast<double>(i);
        if (length <= tol) continue;
        const ZcGeVector2d to = point - line[i];
        const double t = to.dotProduct(along) / (length * length);
        if (t < 0.0 || t > 1.0) continue;
        if (std::fabs(along.x * to.y - along.y * to.x) / length <= tol)
            return static_cast<double>(i) + t;
    }
    return -1.0;
}

// The part of the polyline between two parameters.
SectionPoints piece(const SectionPoints& line, double from, double to) {
    SectionPoints out{pointAtParam(line, from)};
    for (std::size_t i = static_cast<std::size_t>(std::floor(from)) + 1;
         static_cast<double>(i) < to && i < line.size(); ++i)
        if (!samePoint(line[i], out.back())) out.push_back(line[i]);
    const ZcGePoint2d end = pointAtParam(line, to);
    if (!samePoint(end, out.back()) || out.size() == 1) out.push_back(end);
    return out;
}

// The pieces of a polyline split at parameters inside it (one at either
// end, or at a point already split at, splits nothing).
std::vector<SectionPoints> splitAtParams(const SectionPoints& line, std::vector<double> params) {
    const double last = static_cast<double>(line.size() - 1);
    std::sort(params.begin(), params.end());
    std::vector<SectionPoints> pieces;
    pieces.reserve(params.size() + 1);
    double from = 0.0;
    ZcGePoint2d fromPoint = line.front();
    for (double param : params) {
        if (param <= 0.0 || param >= last) continue;
        const ZcGePoint2d point = pointAtParam(line, param);
        if (samePoint(point, fromPoint) || samePoint(point, line.back())) continue;
        pieces.push_back(piece(line, from, param));
        from = param;
        fromPoint = point;
    }
    pieces.push_back(piece(line, from, last));
    return pieces;
}

std::vector<SectionPoints> splitAt(const SectionPoints& line, const SectionPoints& at) {
    std::vector<double> params;
    for (const ZcGePoint2d& point : at) params.push_back(paramOf(line, point));
    return splitAtParams(line, params);
}

// A place two polylines meet, with its parameter on each.
struct Meet {
    ZcGePoint2d point;
    double onA;
    double onB;
};

// Where segment i of a and segment j of b meet: a proper crossing, a touch,
// or both ends of a collinear overlap.
void segmentMeetings(const SectionPoints& a, std::size_t i, const SectionPoints& b, std::size_t j,
                     std::vector<Meet>& out) {
    const double tol = equalPointTolerance();
    const ZcGePoint2d& a0 = a[i];
    const ZcGePoint2d& a1 = a[i + 1];
    const ZcGePoint2d& b0 = b[j];
    const ZcGePoint2d& b1 = b[j + 1];
    const ZcGeVector2d r = a1 - a0;
    const ZcGeVector2d s = b1 - b0;
    const ZcGeVector2d q = b0 - a0;
    const double denom = r.x * s.y - r.y * s.x;
    const double rr = r.dotProduct(r);
    const double ss = s.dotProduct(s);
    if (rr > 0.0 && ss > 0.0 && std::fabs(denom) > 1e-12 * std::sqrt(rr * ss)) {
        const double t = (q.x * s.y - q.y * s.x) / denom;
        const double u = (q.x * r.y - q.y * r.x) / denom;
        const double tt = tol / std::sqrt(rr);
        const double tu = tol / std::sqrt(ss);
        if (t >= -tt && t <= 1.0 + tt && u >= -tu && u <= 1.0 + tu) {
            const double ct = std::clamp(t, 0.0, 1.0);
            out.push_back({a0 + r * ct, static_cast<double>(i) + ct,
                           static_cast<double>(j) + std::clamp(u, 0.0, 1.0)});
        }
        return;
    }
    // Parallel: only collinear ones meet, at the ends of their overlap.
    auto along = [&](const ZcGePoint2d& p, const ZcGePoint2d& e0, const ZcGePoint2d& e1,
                     double& t) {
        const ZcGeVector2d e = e1 - e0;
        const double length = e.length();
        if (length <= tol) {
            t = 0.0;
            return samePoint(p, e0);
        }
        const ZcGeVector2d to = p - e0;
        t = to.dotProduct(e) / (length * length);
        if (t < -tol / length || t > 1.0 + tol / length) return false;
        t = std::clamp(t, 0.0, 1.0);
        return std::fabs(e.x * to.y - e.y * to.x) / length <= tol;
    };
    double t = 0.0;
    double u = 0.0;
    for (int k = 0; k < 2; ++k) {
        const ZcGePoint2d& p = k == 0 ? b0 : b1;
        if (along(p, a0, a1, t))
            out.push_back({p, static_cast<double>(i) + t, static_cast<double>(j + k)});
    }
    for (int k = 0; k < 2; ++k) {
        const ZcGePoint2d& p = k == 0 ? a0 : a1;
        if (along(p, b0, b1, u))
            out.push_back({p, static_cast<double>(i + k), static_cast<double>(j) + u});
    }
}

bool ascendingOffsets(const SectionPoints& line) {
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i].x < line[i - 1].x) return false;
    return true;
}

// Where the two polylines meet, apart from their shared ends. Both run in
// ascending offset (sections keep their points so), so each segment of one
// is tested only against the segments of the other that share its offsets.
std::vector<Meet> sectionCrossings(const SectionPoints& a, const SectionPoints& b) {
    std::vector<Meet> found;
    found.reserve(a.size());
    const double tol = equalPointTolerance();
    const bool sweep = ascendingOffsets(a) && ascendingOffsets(b);
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        const double lo = std::min(a[i].x, a[i + 1].x) - tol;
        const double hi = std::max(a[i].x, a[i + 1].x) + tol;
        std::size_t j = 0;
        if (sweep) {
            // The first segment of b that ends at or right of lo.
            auto first = std::lower_bound(b.begin() + 1, b.end(), lo,
                                          [](const ZcGePoint2d& p, double x) { return p.x < x; });
            j = static_cast<std::size_t>(first - b.begin());
            j = j > 0 ? j - 1 : 0;
        }
        for (; j + 1 < b.size(); ++j) {
            if (sweep && b[j].x > hi) break;
            if (std::max(b[j].x, b[j + 1].x) < lo || std::min(b[j].x, b[j + 1].x) > hi) continue;
            segmentMeetings(a, i, b, j, found);
        }
    }
    std::vector<Meet> out;
    for (const Meet& m : found) {
        if (samePoint(m.point, a.front()) || samePoint(m.point, a.back()) ||
            samePoint(m.point, b.front()) || samePoint(m.point, b.back()))
            continue;
        // A meeting at a shared vertex comes from neighbouring segments.
        bool seen = false;
        for (std::size_t k = out.size(); k > 0 && k + 4 > out.size(); --k)
            if (samePoint(out[k - 1].point, m.point)) seen = true;
        if (!seen) out.push_back(m);
    }
    return out;
}

double polylineLength(const SectionPoints& line) {
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) length += line[i].distanceTo(line[i + 1]);
    return length;
}

ZcGePoint2d pointAtDistance(const SectionPoints& line, double distance) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double step = line[i].distanceTo(line[i + 1]);
        if (distance <= step && step > 0.0)
            return line[i] + (line[i + 1] - line[i]) * (distance / step);
        distance -= step;
    }
    return line.back();
}

double polygonArea(const SectionPoints& polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ZcGePoint2d& p = polygon[i];
        const ZcGePoint2d& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2.0;
}

// The polygon of a piece of this section and the piece of the other it
// faces, measured and counted as fill or cut by where the other lies below
// or above the middle of this piece.
void measure(const SectionPoints& a, const SectionPoints& b, double& fill, double& cut,
             ZcArray<void*>* fillPolygons, ZcArray<void*>* cutPolygons) {
    if (a.empty() || b.empty()) return;
    const ZcGePoint2d middle = pointAtDistance(a, polylineLength(a) / 2.0);
    ZcGePoint2d onOther;
    const double g = verticalMeeting(b, middle.x, onOther) ? onOther.y : middle.y;
    SectionPoints polygon = a;
    polygon.insert(polygon.end(), b.rbegin(), b.rend());
    if (!samePoint(polygon.back(), polygon.front())) polygon.push_back(polygon.front());
    const double area = polygonArea(polygon);
    const bool isFill = g < middle.y;
    (isFill ? fill : cut) += area;
    ZcArray<void*>* into = isFill ? fillPolygons : cutPolygons;
    if (!into) return;
    ZcGePoint2dArray fit;
    for (const ZcGePoint2d& p : polygon) fit.append(p);
    into->append(new ZcGePolyline2d(fit));
}

// Takes the piece the split points bound: the middle of three, of two the
// one that starts at a split point (trimmedOther: of any other count the
// whole line, else the first piece).
SectionPoints trimmed(const SectionPoints& line, const SectionPoints& at, bool whole) {
    const std::vector<SectionPoints> pieces = splitAt(line, at);
    if (pieces.size() == 3) return pieces[1];
    if (pieces.size() == 2) {
        const bool firstStarts = std::any_of(at.begin(), at.end(), [&](const ZcGePoint2d& p) {
            return samePoint(pieces[0].front(), p);
        });
        return firstStarts ? pieces[0] : pieces[1];
    }
    return whole ? line : pieces.front();
}

}  // namespace

bool TqDbCrossSection::getVolumeArea(const TqDbCrossSection* other, double& fillArea,
                                     double& cutArea, ZcArray<void*>* fillPolygons,
                                     ZcArray<void*>* cutPolygons) const {
    fillArea = 0.0;
    cutArea = 0.0;
    if (!other) return false;
    ZcGePoint2dArray ownPoints, otherPoints;
    polyline(ownPoints, false);
    other->polyline(otherPoints, false);
    if (ownPoints.isEmpty() || otherPoints.isEmpty()) return false;
    SectionPoints a(ownPoints.asArrayPtr(), ownPoints.asArrayPtr() + ownPoints.length());
    SectionPoints b(otherPoints.asArrayPtr(), otherPoints.asArrayPtr() + otherPoints.length());
    // Sections that share no width (they meet at one offset only, or one of
    // them is a single point) enclose nothing.
    const double commonFrom = std::max(a.front().x, b.front().x);
    const double commonTo = std::min(a.back().x, b.back().x);
    if (!(commonTo - commonFrom > equalPointTolerance())) return false;

    // The common start and end: the section that reaches further gets the
    // other's end point on it, and the shorter one a vertical leg to there.
    SectionPoints splits;
    ZcGePoint2d at;
    if (a.front().x < b.front().x) {
        if (verticalMeeting(a, b.front().x, at)) {
            if (!samePoint(b.front(), at)) b.insert(b.begin(), at);
            splits.push_back(at);
        }
    } else if (verticalMeeting(b, a.front().x, at)) {
        if (!samePoint(a.front(), at)) a.insert(a.begin(), at);
        splits.push_back(at);
    }
    if (a.back().x > b.back().x) {
        if (verticalMeeting(a, b.back().x, at)) {
            if (!samePoint(b.back(), at)) b.push_back(at);
            splits.push_back(at);
        }
    } else if (verticalMeeting(b, a.back().x, at)) {
        if (!samePoint(a.back(), at)) a.push_back(at);
        splits.push_back(at);
    }
    if (splits.empty()) return false;

    // A single point cannot be split or enclose anything.
    if (a.size() < 2 || b.size() < 2) return false;
    const SectionPoints pa = trimmed(a, splits, false);
    const SectionPoints pb = trimmed(b, splits, true);
    if (pa.size() < 2 || pb.size() < 2) return false;

    const std::vector<Meet> meet = sectionCrossings(pa, pb);
    if (meet.empty()) {
        measure(pa, pb, fillArea, cutArea, fillPolygons, cutPolygons);
        return true;
    }
    std::vector<double> onA, onB;
    for (const Meet& m : meet) {
        onA.push_back(m.onA);
        onB.push_back(m.onB);
    }
    std::vector<SectionPoints> la = splitAtParams(pa, onA);
    std::vector<SectionPoints> lb = splitAtParams(pb, onB);
    if (la.size() != lb.size()) {
        // Pair the pieces that share both ends.
        std::vector<SectionPoints> pairedA, pairedB;
        for (const SectionPoints& pieceA : la)
            for (const SectionPoints& pieceB : lb)
                if (samePoint(pieceA.front(), pieceB.front()) &&
                    samePoint(pieceA.back(), pieceB.back())) {
                    pairedA.push_back(pieceA);
                    pairedB.push_back(pieceB);
                }
        la.swap(pairedA);
        lb.swap(pairedB);
    }
    if (la.empty() || lb.empty()) return false;
    for (std::size_t i = 0; i < la.size(); ++i)
        measure(la[i], lb[i], fillArea, cutArea, fillPolygons, cutPolygons);
    return true;
}

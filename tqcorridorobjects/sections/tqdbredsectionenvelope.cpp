// The envelope of a design section's links by code: copies of the links of
// the codes turned into one chain ordered by offset, the lowest or the
// highest line of them, without two consecutive points at one offset; and
// the points of other codes the chain does not cover.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

using Links = ZcArray<TqRsCorridorLink*>;
using Points = ZcArray<TqRsCorridorPoint*>;

double tolerance() {
    const TqObSettingsDrawing* settings =
        tqobSettingsDrawing(zcdbHostApplicationServices()->workingDatabase());
    return settings ? settings->m_dBrkFaultOffset : 0.001;
}

double x0(const TqRsCorridorLink* l) {
    return l->startPoint()->offset();
}
double x1(const TqRsCorridorLink* l) {
    return l->endPoint()->offset();
}
double y0(const TqRsCorridorLink* l) {
    return l->startPoint()->elevation();
}
double y1(const TqRsCorridorLink* l) {
    return l->endPoint()->elevation();
}
bool isVertical(const TqRsCorridorLink* l) {
    return x0(l) == x1(l);
}
void swapEnds(TqRsCorridorLink* l) {
    TqRsCorridorPoint* start = l->startPoint();
    l->setStartPoint(l->endPoint());
    l->setEndPoint(start);
}
// The direction normalized and scaled to the tolerance; zero for a link
// without length.
ZcGeVector2d scaledDirection(const TqRsCorridorLink* l, double tol) {
    ZcGeVector2d d = l->endPoint()->asPoint2d() - l->startPoint()->asPoint2d();
    if (d.isZeroLength()) return ZcGeVector2d(0, 0);
    return d.normal() * tol;
}
ZcGeVector2d scaled(ZcGeVector2d v, double tol) {
    if (v.isZeroLength()) return ZcGeVector2d(0, 0);
    return v.normal() * tol;
}
void moveBy(TqRsCorridorPoint* p, const ZcGeVector2d& v) {
    p->set(p->offset() + v.x, p->elevation() + v.y, p->station());
}
TqRsCorridorPoint* copyPoint(const TqRsCorridorPoint* p, Points& points) {
    auto* copy = new TqRsCorridorPoint(*p);
    copy->setOwnerDbObject(nullptr);
    points.append(copy);
    return copy;
}
TqRsCorridorLink* copyLink(const TqRsCorridorLink* l) {
    auto* copy = new TqRsCorridorLink(*l);
    copy->setOwnerDbObject(nullptr);
    return copy;
}
void destroyAt(Links& links, int index) {
    delete links[index];
    links.removeAt(index);
}

}  // namespace

int TqDbRedSection::isPointUnique(const TqRsCorridorPoint* point, const Links& links) {
    int ends = 0;
    for (const TqRsCorridorLink* l : links) {
        if (l->startPoint() == point) ++ends;
        if (l->endPoint() == point) ++ends;
    }
    return ends > 1 ? 0 : 1;
}

void TqDbRedSection::getSortedPointsByLinkCode2(const ZcArray<CString>& codes, Links& links,
                                                Points& points, int side) const {
    assertReadEnabled();
    Links source;
    appliedAssembly().getLinksWithCodes(codes, source);
    const int first = links.length();
    for (const TqRsCorridorLink* l : source) links.append(copyLink(l));
    // Points shared by the section's links stay shared among the copies.
    for (int i = 0; i < source.length(); ++i) {
        for (TqRsCorridorPoint* original : {source[i]->startPoint(), source[i]->endPoint()}) {
            TqRsCorridorLink* mine = links[first + i];
            if (mine->startPoint() != original && mine->endPoint() != original) continue;
            if (!original) continue;
            TqRsCorridorPoint* copy = copyPoint(original, points);
            for (int k = first + i; k < links.length(); ++k) {
                if (links[k]->startPoint() == original) links[k]->setStartPoint(copy);
                if (links[k]->endPoint() == original) links[k]->setEndPoint(copy);
            }
        }
    }
    // A link without both ends cannot take part.
    for (int k = links.length() - 1; k >= first; --k)
        if (!links[k]->startPoint() || !links[k]->endPoint()) destroyAt(links, k);
    changeLinkPointsByMinOffset(links, side);
    sortLinksByMinOffset(links, side);
    truncLinksByElevation(links, points, side);
    sortLinksByElevation(links, side);
    removeVerticalPoints(links, side);
    for (TqRsCorridorLink* l : links)
        if (x1(l) < x0(l)) swapEnds(l);
}

void TqDbRedSection::changeLinkPointsByMinOffset(Links& links, int side) const {
    const bool top = side != 0;
    for (TqRsCorridorLink* l : links) {
        if (x0(l) > x1(l))
            swapEnds(l);
        else if (isVertical(l) && (top ? y1(l) > y0(l) : y0(l) > y1(l)))
            swapEnds(l);
    }
}

void TqDbRedSection::sortLinksByMinOffset(Links& links, int side) const {
    const bool top = side != 0;
    const double tol = tolerance();
    for (int i = 0; i + 1 < links.length(); ++i) {
        double key = x0(links[i]);
        for (int j = i + 1; j < links.length(); ++j) {
            const double xj = x0(links[j]);
            if (key < xj) continue;
            TqRsCorridorLink* li = links[i];
            TqRsCorridorLink* lj = links[j];
            if (std::fabs(xj - key) >= tol) {
                std::swap(links[i], links[j]);
                key = xj;
                continue;
            }
            if (x1(lj) - x0(lj) < tol && x1(lj) < x1(li)) {
                std::swap(links[i], links[j]);
                key = xj;
                continue;
            }
            const double yi = y0(li), yj = y0(lj);
            if (yi != yj) {
                if (top ? yj > yi : yi > yj) std::swap(links[i], links[j]);
                continue;
            }
            const double ui = scaledDirection(li, tol).y, uj = scaledDirection(lj, tol).y;
            if (ui != uj) {
                if (top ? ui > uj : uj > ui) std::swap(links[i], links[j]);
                continue;
            }
            const double lenI =
                li->startPoint()->asPoint2d().distanceTo(li->endPoint()->asPoint2d());
            const double lenJ =
                lj->startPoint()->asPoint2d().distanceTo(lj->endPoint()->asPoint2d());
            if (lenJ > lenI) {
                lj->setStartPoint(li->endPoint());
            } else if (lenI > lenJ) {
                li->setStartPoint(lj->endPoint());
            } else {
                destroyAt(links, j);
                --j;
            }
        }
    }
}

namespace {

// The elevation of a slanted link at an offset within its span; its own
// points' elevations at its ends.
double elevationAt(const TqRsCorridorLink* l, double x) {
    if (x == x0(l)) return y0(l);
    if (x == x1(l)) return y1(l);
    return y0(l) + (y1(l) - y0(l)) * (x - x0(l)) / (x1(l) - x0(l));
}

// Pieces shorter than this, where three or more links cross at one place,
// are rounding, not envelope.
constexpr double kSliver = 1e-9;
// Two links whose elevations at a joint differ by no more than this cross
// there: both pieces take one position, so no step is made of it.
constexpr double kSameElevation = 1e-9;

// A piece of the envelope: the part [from, to] of one slanted link.
struct Piece {
    int link;
    double from, to;
};

// The lowest line of the slanted links (x0 < x1) over the offsets they
// cover, as pieces ordered by offset; the highest line when sign is -1.
// Between two neighbouring link ends the same links span the whole strip,
// so each strip is the lower envelope of whole lines: the links in order of
// decreasing slope give it in one pass (the convex hull of the lines' dual).
// Strips 2n at most, each linear in the links: quadratic in all.
std::vector<Piece> lowerEnvelope(const std::vector<TqRsCorridorLink*>& slanted, double sign) {
    const int n = static_cast<int>(slanted.size());
    std::vector<double> slope(n);
    std::vector<double> ends;
    ends.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        const TqRsCorridorLink* l = slanted[i];
        slope[i] = sign * (y1(l) - y0(l)) / (x1(l) - x0(l));
        ends.push_back(x0(l));
        ends.push_back(x1(l));
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    // Steepest first; of parallel links the earlier one first.
    std::vector<int> bySlope(n);
    for (int i = 0; i < n; ++i) bySlope[i] = i;
    std::stable_sort(bySlope.begin(), bySlope.end(),
                     [&](int a, int b) { return slope[a] > slope[b]; });

    std::vector<Piece> pieces;
    std::vector<int> hull;
    std::vector<double> level(n);
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        const double a = ends[k], b = ends[k + 1];
        const double width = b - a;
        // The line of link i within the strip: level[i] + slope[i] * u, u
        // the distance from a.
        const auto meet = [&](int p, int q) {
            return (level[q] - level[p]) / (slope[p] - slope[q]);
        };
        hull.clear();
        for (int i : bySlope) {
            const TqRsCorridorLink* l = slanted[i];
            if (!(x0(l) <= a && x1(l) >= b)) continue;
            level[i] = sign * elevationAt(l, a);
            if (!hull.empty() && slope[hull.back()] == slope[i]) {
                if (!(level[i] < level[hull.back()])) continue;
                hull.pop_back();
            }
            while (hull.size() >= 2 &&
                   meet(hull[hull.size() - 2], i) <= meet(hull[hull.size() - 2], hull.back()))
                hull.pop_back();
            hull.push_back(i);
        }
        // The hull's lines in order, each lowest between its meetings with
        // its neighbours, cut to the strip.
        double cursor = 0.0;
        bool any = false;
        for (std::size_t j = 0; j < hull.size(); ++j) {
            const double until =
                j + 1 < hull.size() ? std::min(width, meet(hull[j], hull[j + 1])) : width;
            if (!(until - cursor > kSliver)) continue;
            const double from = cursor == 0.0 ? a : a + cursor;
            const double to = until >= width ? b : a + until;
            if (!pieces.empty() && pieces.back().link == hull[j] && pieces.back().to == from)
                pieces.back().to = to;
            else
                pieces.push_back({hull[j], from, to});
            cursor = until;
            any = true;
            if (until >= width) break;
        }
        // A sliver at the strip's end: its neighbour reaches the end.
        if (any && pieces.back().to != b) pieces.back().to = b;
    }
    return pieces;
}

}  // namespace

void TqDbRedSection::truncLinksByElevation(Links& links, Points& points, int side) const {
    // The lowest (highest) line over the offsets the links cover, cut where
    // links cross as well as where they end: each link keeps the pieces of
    // it that lie lowest (highest), and a link lying lowest in several
    // places is copied for each. A vertical link stays only where the line
    // has an end or a gap on one side of it; inside the line it is a spike
    // the later steps drop anyway.
    const bool top = side != 0;
    std::vector<TqRsCorridorLink*> slanted, vertical;
    for (TqRsCorridorLink* l : links) (isVertical(l) ? vertical : slanted).push_back(l);
    std::vector<Piece> pieces = lowerEnvelope(slanted, top ? -1.0 : 1.0);

    // The links' own ends, before the first piece of a link takes its place.
    std::vector<TqRsCorridorLink*> whole;
    for (const TqRsCorridorLink* l : slanted) whole.push_back(copyLink(l));
    std::vector<bool> used(slanted.size(), false);
    std::vector<const TqRsCorridorPoint*> made;
    Links chain;
    for (const Piece& piece : pieces) {
        const TqRsCorridorLink* original = whole[piece.link];
        TqRsCorridorLink* l = used[piece.link] ? copyLink(original) : slanted[piece.link];
        used[piece.link] = true;
        TqRsCorridorPoint* start = original->startPoint();
        TqRsCorridorPoint* end = original->endPoint();
        if (piece.from != start->offset()) {
            start = copyPoint(start, points);
            start->set(piece.from, elevationAt(original, piece.from), start->station());
            made.push_back(start);
        }
        if (piece.to != end->offset()) {
            end = copyPoint(end, points);
            end->set(piece.to, elevationAt(original, piece.to), end->station());
            made.push_back(end);
        }
        // Where two links cross, the point cut here takes the other's
        // elevation, so the crossing is not taken for a step.
        if (!chain.isEmpty()) {
            TqRsCorridorPoint* joint = chain.last()->endPoint();
            const auto cutHere = [&](const TqRsCorridorPoint* p) {
                return std::find(made.begin(), made.end(), p) != made.end();
            };
            if (joint->offset() == start->offset() && joint->elevation() != start->elevation() &&
                std::fabs(joint->elevation() - start->elevation()) <= kSameElevation) {
                if (cutHere(start))
                    start->setElevation(joint->elevation());
                else if (cutHere(joint))
                    joint->setElevation(start->elevation());
            }
        }
        l->setStartPoint(start);
        l->setEndPoint(end);
        chain.append(l);
    }
    for (std::size_t i = 0; i < slanted.size(); ++i) {
        delete whole[i];
        if (!used[i]) delete slanted[i];
    }

    // Vertical links in order, each after the pieces that start before it.
    for (TqRsCorridorLink* v : vertical) {
        const double x = x0(v);
        bool before = false, after = false;
        int at = 0;
        for (int i = 0; i < chain.length(); ++i) {
            const TqRsCorridorLink* l = chain[i];
            if (isVertical(l)) {
                if (x0(l) <= x) at = i + 1;
                continue;
            }
            if (x0(l) < x && x <= x1(l)) before = true;
            if (x0(l) <= x && x < x1(l)) after = true;
            if (x0(l) < x) at = i + 1;
        }
        if (before && after) {
            delete v;
            continue;
        }
        chain.insertAt(at, v);
    }
    links = chain;
}

void TqDbRedSection::sortLinksByElevation(Links& links, int side) const {
    const bool top = side != 0;
    for (TqRsCorridorLink* l : links)
        if (isVertical(l) && (top ? y1(l) > y0(l) : y0(l) > y1(l))) swapEnds(l);
    for (int i = 0; i + 1 < links.length();) {
        TqRsCorridorLink* a = links[i];
        TqRsCorridorLink* b = links[i + 1];
        if (!(isVertical(a) && isVertical(b) && x0(b) == x1(a))) {
            ++i;
            continue;
        }
        // The merged link starts at the end point that lies furthest out.
        // That point is taken, never moved: a slanted link may start or end
        // at it, or at the start the merged link had.
        TqRsCorridorPoint* const ends[] = {a->startPoint(), b->startPoint(), b->endPoint(),
                                           a->endPoint()};
        TqRsCorridorPoint* furthest = ends[0];
        for (TqRsCorridorPoint* p : ends)
            if (top ? p->elevation() > furthest->elevation()
                    : p->elevation() < furthest->elevation())
                furthest = p;
        destroyAt(links, i + 1);
        if (furthest != a->endPoint()) a->setStartPoint(furthest);
    }
    for (int i = 1; i + 1 < links.length(); ++i) {
        TqRsCorridorLink* v = links[i];
        if (!isVertical(v)) continue;
        const TqRsCorridorLink* previous = links[i - 1];
        if (x1(previous) == x0(v)) {
            const bool asStart = top ? y1(previous) >= y0(v) : y1(previous) <= y0(v);
            if (asStart)
                v->setStartPoint(previous->endPoint());
            else
                v->setEndPoint(previous->endPoint());
        }
        const TqRsCorridorLink* next = links[i + 1];
        if (x1(v) == x0(next)) {
            const bool asStart = top ? y0(next) >= y0(v) : y0(next) <= y0(v);
            if (asStart)
                v->setStartPoint(next->startPoint());
            else
                v->setEndPoint(next->startPoint());
        }
    }
    if (links.length() < 3) return;
    for (int i = 1; i + 1 < links.length();) {
        const TqRsCorridorLink* v = links[i];
        if (isVertical(v) && x0(v) == x1(links[i - 1]) && x1(v) == x0(links[i + 1]))
            destroyAt(links, i);
        else
            ++i;
    }
}

void TqDbRedSection::removeVerticalPoints(Links& links, int side) const {
    const bool top = side != 0;
    const double tol = tolerance();
    const int n = links.length();
    for (int k = 0; k < n; ++k) {
        TqRsCorridorLink* l = links[k];
        const TqRsCorridorLink* previous = k > 0 ? links[k - 1] : nullptr;
        const TqRsCorridorLink* next = k + 1 < n ? links[k + 1] : nullptr;
        if (isVertical(l)) {
            TqRsCorridorPoint* end = l->endPoint();
            if (!top && !next) {
                end->setOffset(x0(l) + tol);
            } else if (top && !previous) {
                end->setOffset(x0(l) - tol);
            } else {
                ZcGeVector2d v = top ? ZcGeVector2d(1, 0) : ZcGeVector2d(-1, 0);
                const ZcGeVector2d back = previous ? previous->startPoint()->asPoint2d() -
                                                         previous->endPoint()->asPoint2d()
                                                   : ZcGeVector2d(-1, 0);
                const ZcGeVector2d ahead =
                    next ? next->endPoint()->asPoint2d() - next->startPoint()->asPoint2d()
                         : ZcGeVector2d(1, 0);
                if (!top) {
                    if ((previous && previous->endPoint() == l->endPoint()) ||
                        (next && next->startPoint() == l->startPoint()))
                        v = back;
                    else if ((previous && previous->endPoint() == l->startPoint()) ||
                             (next && next->startPoint() == l->endPoint()))
                        v = ahead;
                } else {
                    if ((next && next->startPoint() == l->endPoint()) ||
                        (previous && previous->endPoint() == l->startPoint()))
                        v = ahead;
                    else if ((next && next->startPoint() == l->startPoint()) ||
                             (previous && previous->endPoint() == l->endPoint()))
                        v = back;
                }
                moveBy(end, scaled(v, tol));
            }
        }
        if (!previous) continue;
        TqRsCorridorPoint* a = previous->endPoint();
        TqRsCorridorPoint* b = l->startPoint();
        if (a->offset() != b->offset() || a->elevation() == b->elevation()) continue;
        const bool moveA = top ? a->elevation() < b->elevation() : a->elevation() > b->elevation();
        if (moveA)
            moveBy(a, scaled(previous->startPoint()->asPoint2d() - a->asPoint2d(), tol));
        else
            moveBy(b, scaled(l->endPoint()->asPoint2d() - b->asPoint2d(), tol));
    }
}

void TqDbRedSection::getSortedPointsByPointAndLinkCodes(const ZcArray<CString>& pointCodes,
                                                        const ZcArray<CString>& linkCodes,
                                                        Points& sortedPoints, Links& links,
                                                        Points& ownedPoints, int side,
                                                        int half) const {
    assertReadEnabled();
    getSortedPointsByLinkCode2(linkCodes, links, ownedPoints, side);
    Points candidates;
    appliedAssembly().getPointsWithCodes(pointCodes, candidates);
    for (const TqRsCorridorPoint* p : candidates) {
        const TqRsCorridorLink* reaching = nullptr;
        for (const TqRsCorridorLink* l : links)
            if (x1(l) >= p->offset()) {
                reaching = l;
                break;
            }
        if (reaching && x0(reaching) <= p->offset()) continue;
        TqRsCorridorPoint* copy = copyPoint(p, ownedPoints);
        int at = 0;
        while (at < sortedPoints.length() && sortedPoints[at]->offset() < p->offset()) ++at;
        sortedPoints.insertAt(at, copy);
    }
    if (half == 1) {
        while (!links.isEmpty() && x0(links.last()) > 0) destroyAt(links, links.length() - 1);
        while (!sortedPoints.isEmpty() && sortedPoints.last()->offset() > 0)
            sortedPoints.removeLast();
    } else if (half == 2) {
        while (!links.isEmpty() && x1(links.first()) < 0) destroyAt(links, 0);
        while (!sortedPoints.isEmpty() && sortedPoints.first()->offset() < 0)
            sortedPoints.removeAt(0);
    }
}

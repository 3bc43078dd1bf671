// The envelope of a design section's links by code: copies of the links of
// the codes turned into one chain ordered by offset, the lowest or the
// highest line of them, without two consecutive points at one offset; and
// the points of other codes the chain does not cover.
#include <algorithm>

#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

using Links = ZcArray<TqRsCorridorLink*>;
using Points = ZcArray<TqRsCorridorPoint*>;

// More passes of the trim than this mean the intersections do not settle:
// the chain is taken as it stands.
constexpr int kMaxTrimPasses = 10000;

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
ZcGeLine2d verticalThrough(const TqRsCorridorPoint* p) {
    return ZcGeLine2d(p->asPoint2d(), ZcGeVector2d(0, 1));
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

void TqDbRedSection::truncLinksByElevation(Links& links, Points& points, int side) const {
    const bool top = side != 0;
    const double tol = tolerance();
    bool changed = true;
    for (int pass = 0; changed && pass < kMaxTrimPasses; ++pass) {
        changed = false;
        if (links.length() < 2) break;
        int i = 0;
        while (i + 1 < links.length()) {
            const int d = i + 1;
            TqRsCorridorLink* li = links[i];
            TqRsCorridorLink* ld = links[d];
            if (!(x1(li) > x0(ld))) {
                ++i;
                continue;
            }
            changed = true;
            double e = y1(li);
            {
                ZcGePoint2d at;
                const ZcGeLine2d lineI(li->startPoint()->asPoint2d(), li->endPoint()->asPoint2d());
                if (lineI.intersectWith(verticalThrough(ld->startPoint()), at)) e = at.y;
            }
            double g = y0(ld);
            if (e == g) {
                e = scaledDirection(li, tol).y;
                g = scaledDirection(ld, tol).y;
            }
            const bool cutI = top ? e < g : e > g;
            bool removed = false;
            if (cutI) {
                const ZcGeLineSeg2d before(li->startPoint()->asPoint2d(),
                                           li->endPoint()->asPoint2d());
                const TqRsCorridorPoint formerEnd(*li->endPoint());
                ZcGePoint2d at;
                if (before.intersectWith(verticalThrough(ld->startPoint()), at)) {
                    if (!isPointUnique(li->endPoint(), links))
                        li->setEndPoint(copyPoint(li->endPoint(), points));
                    if (x1(ld) >= x1(li)) {
                        li->endPoint()->set(at.x, at.y, li->endPoint()->station());
                    } else {
                        li->endPoint()->set(at.x, at.y, li->endPoint()->station());
                        ZcGePoint2d beyond;
                        if (before.intersectWith(verticalThrough(ld->endPoint()), beyond) &&
                            !beyond.isEqualTo(li->endPoint()->asPoint2d())) {
                            TqRsCorridorPoint* from = copyPoint(&formerEnd, points);
                            TqRsCorridorPoint* to = copyPoint(&formerEnd, points);
                            from->set(beyond.x, beyond.y, formerEnd.station());
                            TqRsCorridorLink* rest = copyLink(li);
                            rest->setStartPoint(from);
                            rest->setEndPoint(to);
                            links.insertAt(d + 1, rest);
                        }
                    }
                    if (li->startPoint()->asPoint2d().isEqualTo(li->endPoint()->asPoint2d())) {
                        destroyAt(links, i);
                        removed = true;
                    }
                } else {
                    destroyAt(links, i);
                    removed = true;
                }
            } else {
                const ZcGeLineSeg2d segment(ld->startPoint()->asPoint2d(),
                                            ld->endPoint()->asPoint2d());
                ZcGePoint2d at;
                if (segment.intersectWith(verticalThrough(li->endPoint()), at)) {
                    if (!isPointUnique(ld->startPoint(), links))
                        ld->setStartPoint(copyPoint(ld->startPoint(), points));
                    ld->startPoint()->set(at.x, at.y, ld->startPoint()->station());
                    if (ld->startPoint()->asPoint2d().isEqualTo(ld->endPoint()->asPoint2d())) {
                        destroyAt(links, d);
                        removed = true;
                    }
                } else {
                    destroyAt(links, d);
                    removed = true;
                }
            }
            if (!removed) ++i;
        }
    }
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
        const double values[] = {y0(a), y1(a), y0(b), y1(b)};
        const double v = top ? *std::max_element(std::begin(values), std::end(values))
                             : *std::min_element(std::begin(values), std::end(values));
        destroyAt(links, i + 1);
        a->startPoint()->setElevation(v);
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

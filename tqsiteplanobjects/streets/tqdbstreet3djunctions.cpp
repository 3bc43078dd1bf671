// Where a joined start or end of a 3D street turns into the offset of the
// street it lies on (or of itself). The 3D street keeps no junction radii:
// the straight offset piece of the street met is found by its search, and
// the corner arc between the two offset lines takes the radius of the own
// vertex at the junction, widened to the outermost band.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::kPi;
using tqcvstreet::leftNormal;
using tqcvstreet::meet;
using tqcvstreet::plan;

namespace {

constexpr const wchar_t* kJunctionLineType = L"Continuous";

double junctionElevationOn(const ZcGePoint3d& from, const ZcGePoint3d& to, const ZcGePoint2d& at) {
    const ZcDbLine line(from, to);
    return TqDbStreet3D::localGetElevation(line, at);
}

// The street an end meets, read only while the junction is computed: the
// street itself for a loop onto itself.
class JunctionPartner {
public:
    JunctionPartner(const TqDbStreet3D* self, bool selfJoin, const ZcDbObjectId& id) {
        if (selfJoin) {
            m_street = self;
            return;
        }
        m_opened = std::make_unique<ZcDbObjectPointer<TqDbStreet3D>>(id, ZcDb::kForRead);
        if (m_opened->openStatus() == Zcad::eOk) m_street = m_opened->object();
    }
    const TqDbStreet3D* get() const { return m_street; }

private:
    std::unique_ptr<ZcDbObjectPointer<TqDbStreet3D>> m_opened;
    const TqDbStreet3D* m_street = nullptr;
};

// A copy of the street outside the drawing with the ends given freed.
std::unique_ptr<TqDbStreet3D> freedCopy(const TqDbStreet3D& street, bool start) {
    std::unique_ptr<TqDbStreet3D> copy(TqDbStreet3D::cast(street.clone()));
    if (copy) {
        if (start) copy->setStartJoin(TqDbStreet3D::kJoinFree);
        copy->setEndJoin(TqDbStreet3D::kJoinFree);
    }
    return copy;
}

// The search on the street met. Its last piece is searched as a plain end:
// its own end junction would search again (for a loop onto itself, for
// ever). Another street is searched again on a copy with both of its ends
// free when nothing is found, so that its start junction does not hide the
// piece.
int searchPartner(const TqDbStreet3D& partner, bool other, const ZcGePoint2d& junction,
                  const ZcGeLineSeg2d& joining, int offset, int& found, ZcGeLineSeg3d& piece,
                  int direction, int count) {
    const int first = found;
    std::unique_ptr<TqDbStreet3D> plainEnd;
    if (partner.getEndJoin() != TqDbStreet3D::kJoinFree) {
        plainEnd = freedCopy(partner, false);
        if (!plainEnd) return 0;
    }
    const TqDbStreet3D& searched = plainEnd ? *plainEnd : partner;
    int result =
        searched.closestOffsetTo(junction, joining, offset, found, piece, direction, count);
    if (other && found < 0) {
        std::unique_ptr<TqDbStreet3D> copy = freedCopy(partner, true);
        if (copy) {
            found = first;
            result =
                copy->closestOffsetTo(junction, joining, offset, found, piece, direction, count);
        }
    }
    return result;
}

struct JunctionArc {
    ZcGePoint3d start, middle, end;
    bool collapsed = false;
};

// The arc from the own offset line into the piece of the street met. The
// third point of the corner is the end of the piece on the side the
// street's axis does not reach; `closedEnd` takes the other end at the end
// of a closed street, and `zeroAtSecondEnd` drops the radius where the
// second end is taken by the ordinary rule.
int junctionArc(const ZcGePoint3d& ownFrom, const ZcGePoint3d& ownTo, const ZcGePoint2d& ownFar,
                const ZcGeLineSeg3d& piece, const ZcGePoint2d& axisFrom, const ZcGePoint2d& axisTo,
                bool closedEnd, bool zeroAtSecondEnd, double radius, JunctionArc& out) {
    const ZcGePoint3d p0 = piece.startPoint(), p1 = piece.endPoint();
    const ZcGePoint2d e0 = plan(p0), e1 = plan(p1);
    ZcGePoint2d w, y;
    if (!meet(plan(ownFrom), plan(ownTo), e0, e1, w)) return 0;
    if (!meet(axisFrom, axisTo, e0, e1, y)) return 0;
    const bool firstRule = y.distanceTo(e0) > w.distanceTo(e0);
    const ZcGePoint2d third = firstRule ? (closedEnd ? e1 : e0) : e1;
    if (!firstRule && zeroAtSecondEnd) radius = 0.0;
    const ZcGeVector2d own = ownFar - w, met = third - w;
    // Legs along one line, or a corner of no radius (fitting it would fail
    // and lose the whole line), meet in the point itself.
    out.collapsed = own.isZeroLength() || met.isZeroLength() || own.isParallelTo(met) ||
                    radius <= ZcGeContext::gTol.equalPoint();
    ZcGePoint2d j = w, m = w, z = w;
    if (!out.collapsed) {
        ZcGeCircArc2d fitted;
        if (!tqcvstreet::offsetCorner(ownFar, w, third, radius, fitted)) return 0;
        ZcGePoint2dArray samples;
        fitted.getSamplePoints(3, samples);
        j = samples[0];
        m = samples[1];
        z = samples[2];
    }
    out.start = ZcGePoint3d(j.x, j.y, junctionElevationOn(ownFrom, ownTo, j));
    out.end = ZcGePoint3d(z.x, z.y, junctionElevationOn(p0, p1, z));
    out.middle = ZcGePoint3d(m.x, m.y, (out.start.z + out.end.z) / 2.0);
    return 1;
}

void putArc(ZcGeCircArc3d* arc, const JunctionArc& made) {
    if (!arc) return;
    if (made.collapsed)
        arc->set(made.start, ZcGeVector3d::kZAxis, 0.0);
    else
        arc->set(made.start, made.middle, made.end);
}

}  // namespace

int TqDbStreet3D::startJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                                int s, const ZcGePoint3d& f1, ZcGiWorldDraw* draw,
                                ZcGeCircArc3d* arc) const {
    const bool self = m_f->start.join == kJoinSelf;
    const JunctionPartner opened(this, self, m_f->start.id);
    const TqDbStreet3D* partner = opened.get();
    if (!partner || partner->m_f->vertices.size() < 2) return 0;
    const ZcGePoint2d v0 = plan(m_f->vertices[0]->getVertex());
    const ZcGePoint2d v1 = plan(m_f->vertices[1]->getVertex());
    const ZcGePoint2d at = v0;

    int j = self ? 1 : 0;
    partner->distanceTo(at, j);
    if (j < 1) j = 1;
    const ZcGePoint2d a = plan(partner->getVertexAt(j - 1)->getVertex());
    const ZcGePoint2d b = plan(partner->getVertexAt(j)->getVertex());
    const ZcGeVector2d t = leftNormal(a, b);
    const ZcGeVector2d d = v1 - b;
    const int direction = angleBetween(d, t) < kPi / 2 ? 1 : -1;

    int found = self ? 1 : -1;
    ZcGeLineSeg3d piece;
    const ZcGeLineSeg2d joining(plan(f1), plan(running));
    const int count = partner->numVerts();
    if (searchPartner(*partner, !self, at, joining, offset, found, piece, direction, count) != 1)
        return 0;
    if (found < 0) return 0;
    if (direction * s > 0 ? found > j : found < j) return 0;

    const TqRsStreetVertex* v = m_f->vertices[0].get();
    const int o = std::abs(offset);
    const double radius = v->getRadius() + (v->getWidth(getWidthNum() - 1, s) - v->getWidth(o, s));
    JunctionArc made;
    if (!junctionArc(running, f1, plan(f1), piece, v1, v0, false, false, radius, made)) return 0;
    if (draw && !made.collapsed)
        localDrawArc(made.start, made.middle, made.end, draw, 0.0, kJunctionLineType);
    running = offset > 0 ? made.start : made.end;
    putArc(arc, made);
    vertexIndex = found;
    side = direction;
    return 1;
}

int TqDbStreet3D::endJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int& side, int s,
                              const ZcGePoint3d& p0, const ZcGePoint3d& e, ZcGiWorldDraw* draw,
                              ZcGeLineSeg3d* line, ZcGeCircArc3d* arc) const {
    const bool self = m_f->end.join == kJoinSelf;
    const JunctionPartner opened(this, self, m_f->end.id);
    const TqDbStreet3D* partner = opened.get();
    if (!partner || partner->m_f->vertices.size() < 2) return 0;
    const int count = static_cast<int>(m_f->vertices.size());
    const int l = count - 1, p = l - 1;
    const ZcGePoint2d lp = plan(m_f->vertices[l]->getVertex());
    const ZcGePoint2d pp = plan(m_f->vertices[p]->getVertex());
    const ZcGePoint2d at = lp;

    int j = 0;
    partner->distanceTo(at, j);
    if (j < 1) j = 1;
    const ZcGePoint2d a = plan(partner->getVertexAt(j - 1)->getVertex());
    const ZcGePoint2d b = plan(partner->getVertexAt(j)->getVertex());
    const ZcGeVector2d t = leftNormal(a, b);
    ZcGeVector2d d = self ? pp - b : lp - pp;
    if (!self && tqcvstreet::coincide(at, b)) d = d * static_cast<double>(s);
    const bool closed = self && tqcvstreet::coincide(lp, plan(m_f->vertices[0]->getVertex()));
    const bool ahead = angleBetween(d, t) < kPi / 2;

    int direction;
    bool accepted;
    int found = -1;
    ZcGeLineSeg3d piece;
    const ZcGeLineSeg2d joining(plan(p0), plan(e));
    const int searchCount = self ? numVerts() - 2 : partner->numVerts();
    if (self) {
        direction = ahead ? (closed && s < 0 ? -1 : 1) : (closed && s > 0 ? 1 : -1);
    } else {
        direction = ahead ? -1 : 1;
    }
    if (searchPartner(*partner, !self, at, joining, offset, found, piece, direction, searchCount) !=
            1 ||
        found < 0)
        return 0;
    if (ahead)
        accepted = s > 0 ? found >= j : found <= j;
    else if (self)
        accepted = s > 0 ? found <= j : found >= j;
    else
        accepted = s > 0 || found >= j;
    if (!accepted) return 0;

    const TqRsStreetVertex* v = m_f->vertices[l].get();
    const int o = std::abs(offset);
    const double radius = v->getRadius() + (v->getWidth(getWidthNum() - 1, s) - v->getWidth(o, s));
    const bool zeroAtSecond = !m_f->end.continuationId.isNull() && v->getJoinType() == 0;
    const bool closedEnd = closed && m_f->end.join == kJoinSelf;
    JunctionArc made;
    if (!junctionArc(p0, e, plan(p0), piece, pp, lp, closedEnd, zeroAtSecond, radius, made))
        return 0;
    if (draw) {
        int startFree = 1, endFree = 1;
        const int open =
            findIntersectionPoints(l, s, offset, startFree, endFree, p0, made.start, draw);
        if (open == 0) localDrawLine(p0, made.start, draw, 0.0, kJunctionLineType);
        if ((open == 0 || endFree) && !made.collapsed)
            localDrawArc(made.start, made.middle, made.end, draw, 0.0, kJunctionLineType);
    }
    if (line) line->set(p0, made.start);
    putArc(arc, made);
    running = offset > 0 ? made.end : made.start;
    vertexIndex = found;
    side = direction;
    return 1;
}

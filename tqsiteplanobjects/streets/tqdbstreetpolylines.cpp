// A plan street's lines as whole curves: each offset line as a polyline
// with its corner arcs, the pieces of the street met that close an offset
// band at the street's start and end, and the joining of such pieces into
// one ring. The curves are new objects the caller owns. A band piece that
// lies on another street cuts its stretch from the line that street keeps
// (tqcvstreetpieces.h), in time of the stretch and the logarithm of the
// line, rather than making and trimming the whole line.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "../internal/tqcvstreetpieces.h"
#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

using tqcvstreet::coincide;
using tqcvstreet::lifted;
using tqcvstreet::plan;

namespace {

// Two points closer than this make no corner arc.
constexpr double kNoArc = 1e-10;

double arcBulge(const ZcGeCircArc2d& arc) {
    ZcGePoint2dArray samples;
    arc.getSamplePoints(3, samples);
    return tqcvstreet::bulgeThrough(samples[0], samples[1], samples[2]);
}

// The point of the segment nearest to the point, in the plan.
ZcGePoint2d nearestOn(const ZcGeLineSeg2d& segment, const ZcGePoint2d& point) {
    const ZcGePoint2d a = segment.startPoint(), b = segment.endPoint();
    const ZcGeVector2d along = b - a;
    const double squared = along.x * along.x + along.y * along.y;
    if (squared <= 0.0) return a;
    const ZcGeVector2d to = point - a;
    const double t = std::clamp((to.x * along.x + to.y * along.y) / squared, 0.0, 1.0);
    return a + along * t;
}

// The parameter of the point on the polyline; the nearest point of the
// line stands in for a point just off it.
double paramOn(const ZcDbPolyline& line, const ZcGePoint2d& point) {
    double param = 0.0;
    if (line.getParamAtPoint(lifted(point), param) == Zcad::eOk) return param;
    ZcGePoint3d closest;
    if (line.getClosestPointTo(lifted(point), closest, false) == Zcad::eOk &&
        line.getParamAtPoint(closest, param) == Zcad::eOk)
        return param;
    return 0.0;
}

// The bulge of what a cut between the parameters lo and hi keeps of the
// line's segment j (parameters j to j + 1). The host's polyline runs
// through an arc segment at an even rate of angle, so the kept part turns
// through its share of the arc's angle, a quarter of which the bulge is the
// tangent of. A segment kept whole keeps its bulge as it is.
double keptPartBulge(double bulge, int j, double lo, double hi) {
    const double from = std::max(lo, static_cast<double>(j));
    const double to = std::min(hi, j + 1.0);
    if (from <= j && to >= j + 1.0) return bulge;
    return std::tan(std::atan(bulge) * std::max(to - from, 0.0));
}

// The cut piece's first and last segments, which began as the line's
// segments `first` and on, bent as the parts of the arcs they keep: with
// the whole arc's bulge between the moved ends they would leave its circle.
void bendCutEnds(ZcDbPolyline& piece, int first, double lo, double hi) {
    const unsigned int count = piece.numVerts();
    const auto bend = [&](unsigned int k) {
        double bulge = 0.0;
        piece.getBulgeAt(k, bulge);
        piece.setBulgeAt(k, keptPartBulge(bulge, first + static_cast<int>(k), lo, hi));
    };
    if (count < 2) return;
    bend(0);
    if (count > 2) bend(count - 2);
}

// Where a cut of an offset line between two landing points falls: the
// parameters lo and hi of its ends and the line's points there, and the
// line's vertices from `from` up to `keep` it leaves standing (the first of
// them and the last then moved to the ends).
struct OffsetLineCut {
    double lo = 0.0, hi = 0.0;
    ZcGePoint3d plo, phi;
    int from = 0, keep = 0;
};

OffsetLineCut cutBetween(const ZcDbPolyline& line, const ZcGePoint2d& first,
                         const ZcGePoint2d& second) {
    OffsetLineCut cut;
    const double a = paramOn(line, first), b = paramOn(line, second);
    cut.lo = std::min(a, b);
    cut.hi = std::max(a, b);
    line.getPointAtParam(cut.lo, cut.plo);
    line.getPointAtParam(cut.hi, cut.phi);
    const int count = static_cast<int>(line.numVerts());
    // The vertices below lo, and the one before the first beyond hi (the
    // count when none is).
    const int below =
        cut.lo > 0.0 ? static_cast<int>(std::min<double>(count, std::ceil(cut.lo))) : 0;
    int e = count;
    if (cut.hi < 0.0)
        e = -1;
    else if (std::floor(cut.hi) + 1.0 < count)
        e = static_cast<int>(std::floor(cut.hi));
    cut.keep = e + 1 < count - 1 ? e + 2 : count;
    cut.from = std::min(std::max(below - 1, 0), cut.keep);
    return cut;
}

// Cuts the offset line of the street met down to its stretch between the
// two landing points.
void trimBetween(ZcDbPolyline& line, const ZcGePoint2d& first, const ZcGePoint2d& second) {
    const OffsetLineCut cut = cutBetween(line, first, second);
    while (static_cast<int>(line.numVerts()) > cut.keep) line.removeVertexAt(line.numVerts() - 1);
    for (int removed = 0; removed < cut.from; ++removed) line.removeVertexAt(0);
    if (line.numVerts() == 0) return;
    line.setPointAt(0, plan(cut.plo));
    line.setPointAt(line.numVerts() - 1, plan(cut.phi));
    bendCutEnds(line, cut.from, cut.lo, cut.hi);
}

bool sameLineBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameLinePoint(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return sameLineBits(a.x, b.x) && sameLineBits(a.y, b.y) && sameLineBits(a.z, b.z);
}

// The vertices made are those of the list from `at` to its end, bit for bit.
bool sameLineVertices(const std::vector<tqcvstreet::LineVertex>& made,
                      const std::vector<tqcvstreet::LineVertex>& list, std::size_t at = 0) {
    if (at > list.size() || list.size() - at != made.size()) return false;
    for (std::size_t j = 0; j < made.size(); ++j) {
        const tqcvstreet::LineVertex &m = made[j], &l = list[at + j];
        if (!sameLineBits(m.point.x, l.point.x) || !sameLineBits(m.point.y, l.point.y) ||
            !sameLineBits(m.bulge, l.bulge) || m.thicknessOf != l.thicknessOf)
            return false;
    }
    return true;
}

ZcDbPolyline* twoPoints(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    auto* out = new ZcDbPolyline();
    out->addVertexAt(0, a);
    out->addVertexAt(1, b);
    return out;
}

}  // namespace

void TqDbStreet::offsetLineHead(int i, int s, ZcGePoint3d& ownStart,
                                std::vector<tqcvstreet::LineVertex>& into) const {
    // The far end of the start's junction arc, then the start of the own
    // line.
    ZcGePoint3d farEnd;
    ZcGeLineSeg2d segment;
    ZcGeCircArc2d startArc = tqcvstreet::pointArc(ZcGePoint2d::kOrigin);
    int vertex = 0, walkSide = s;
    localCalcStreet(vertex, farEnd, -i, walkSide, nullptr, &segment, &startArc);
    vertex = 0;
    walkSide = s;
    localCalcStreet(vertex, ownStart, i, walkSide, nullptr, nullptr, nullptr);
    if (!m_f->start.continued && m_f->start.continuationId.isNull()) {
        if (coincide(plan(ownStart), plan(farEnd))) {
            into.push_back({plan(ownStart), 0.0, 0});
        } else {
            into.push_back({plan(farEnd), -arcBulge(startArc), 0});
            into.push_back({plan(ownStart), 0.0, 0});
        }
    }
}

void TqDbStreet::offsetLinePiece(int i, int s, int k, ZcGePoint3d& running,
                                 std::vector<tqcvstreet::LineVertex>& into) const {
    const int count = static_cast<int>(m_f->vertices.size());
    ZcGeLineSeg2d piece;
    ZcGeCircArc2d corner = tqcvstreet::pointArc(ZcGePoint2d::kOrigin);
    int vertex = k, walkSide = s;
    localCalcStreet(vertex, running, i, walkSide, nullptr, &piece, &corner);
    ZcGePoint2d p = plan(running);
    if (k == 1 && !m_f->start.continuationId.isNull())
        into.push_back({nearestOn(piece, plan(m_f->start.continuationPoint)), 0.0, k});
    const bool lastPiece = count + (m_f->end.continued ? 0 : 1) == k + 2;
    if (lastPiece && !m_f->end.continuationId.isNull())
        p = nearestOn(piece, plan(m_f->end.continuationPoint));
    const bool continuedEnd = count == k + 1 && !m_f->end.continuationId.isNull();
    if (corner.startPoint().distanceTo(corner.endPoint()) < kNoArc || continuedEnd) {
        into.push_back({p, 0.0, k});
    } else {
        into.push_back({piece.endPoint(), arcBulge(corner), k});
        into.push_back({p, 0.0, k});
    }
}

int TqDbStreet::CreateOffsetPoly(ZcDbPolyline*& out, int index, int side) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    const int i = std::abs(index);
    const int s = side > 0 ? 1 : -1;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();

    std::vector<tqcvstreet::LineVertex> vertices;
    ZcGePoint3d running;
    offsetLineHead(i, s, running, vertices);
    const int lastReal = count - 1 - (m_f->end.continued ? 1 : 0);
    for (int k = 1; k <= lastReal; ++k) offsetLinePiece(i, s, k, running, vertices);

    out = new ZcDbPolyline();
    out->setLayer(layerId());
    for (const tqcvstreet::LineVertex& v : vertices) {
        const unsigned int at = out->numVerts();
        out->addVertexAt(at, v.point, v.bulge);
        const double width =
            tqutCalculateTxtHeightToDrw(m_f->vertices[v.thicknessOf]->getThickness(i), db);
        out->setWidthsAt(at, width, width);
    }
    return 1;
}

const tqcvstreet::OffsetLine* TqDbStreet::keptOffsetLine(int i, int s) const {
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return nullptr;
    tqcvstreet::StreetPieces* kept = keptPieces();
    if (!kept) return nullptr;
    std::unique_ptr<tqcvstreet::OffsetLine>& line = kept->line(i, s);
    // The ends made again: the line stands while they come out the same.
    std::vector<tqcvstreet::LineVertex> head;
    ZcGePoint3d ownStart;
    offsetLineHead(i, s, ownStart, head);
    if (line && sameLineVertices(head, line->head) && sameLinePoint(ownStart, line->ownStart)) {
        if (!line->endPiece) return line.get();
        std::vector<tqcvstreet::LineVertex> last;
        ZcGePoint3d running = line->beforeLast;
        offsetLinePiece(i, s, count - 1, running, last);
        if (sameLineVertices(last, line->vertices, line->lastFrom)) return line.get();
    }
    line = std::make_unique<tqcvstreet::OffsetLine>();
    tqcvstreet::OffsetLine& made = *line;
    made.head = head;
    made.ownStart = ownStart;
    made.vertices = std::move(head);
    ZcGePoint3d running = ownStart;
    const int lastReal = count - 1 - (m_f->end.continued ? 1 : 0);
    for (int k = 1; k <= lastReal; ++k) {
        if (k == count - 1) {
            made.endPiece = true;
            made.beforeLast = running;
            made.lastFrom = made.vertices.size();
        }
        offsetLinePiece(i, s, k, running, made.vertices);
    }
    for (const tqcvstreet::LineVertex& v : made.vertices)
        made.line.addVertexAt(made.line.numVerts(), v.point, v.bulge);
    return line.get();
}

ZcDbPolyline* TqDbStreet::stretchOf(const tqcvstreet::OffsetLine& kept, int i,
                                    const ZcGePoint2d& first, const ZcGePoint2d& second) const {
    // Cut as trimBetween cuts the whole line: the same parameters and
    // points, and the vertices it leaves standing.
    const OffsetLineCut cut = cutBetween(kept.line, first, second);
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    auto* out = new ZcDbPolyline();
    out->setLayer(layerId());
    for (int j = cut.from; j < cut.keep; ++j) {
        const tqcvstreet::LineVertex& v = kept.vertices[j];
        const unsigned int at = out->numVerts();
        out->addVertexAt(at, v.point, v.bulge);
        const double width =
            tqutCalculateTxtHeightToDrw(m_f->vertices[v.thicknessOf]->getThickness(i), db);
        out->setWidthsAt(at, width, width);
    }
    if (out->numVerts() == 0) return out;
    out->setPointAt(0, plan(cut.plo));
    out->setPointAt(out->numVerts() - 1, plan(cut.phi));
    bendCutEnds(*out, cut.from, cut.lo, cut.hi);
    return out;
}

int TqDbStreet::CreateOffsetPolyStart(ZcDbPolyline*& out, int index) const {
    return bandPiece(out, index, true);
}

int TqDbStreet::CreateOffsetPolyEnd(ZcDbPolyline*& out, int index) const {
    return bandPiece(out, index, false);
}

int TqDbStreet::bandPiece(ZcDbPolyline*& out, int index, bool atStart) const {
    assertReadEnabled();
    const std::uint8_t join = atStart ? m_f->start.join : m_f->end.join;
    const bool continued = atStart ? m_f->start.continued : m_f->end.continued;
    const ZcDbObjectId metId = atStart ? m_f->start.id : m_f->end.id;
    const int direction = atStart ? m_f->start.direction : m_f->end.direction;
    const ZcGePoint2d left = atStart ? getLeftStart(index) : getLeftEnd(index);
    const ZcGePoint2d right = atStart ? getRightStart(index) : getRightEnd(index);
    const ZcDbObjectId continuationId =
        atStart ? m_f->start.continuationId : m_f->end.continuationId;

    if (join != kJoinFree && !continued) {
        // The stretch of the met street's offset line between the two
        // landing points.
        const TqDbStreet* met = this;
        ZcDbObjectPointer<TqDbStreet> opened;
        if (join != kJoinSelf) {
            if (opened.open(metId, ZcDb::kForRead) != Zcad::eOk) return 0;
            met = opened.object();
        }
        const int q = met->getIndexOffsetByName(getNameOffset(index));
        if (const tqcvstreet::OffsetLine* kept =
                met->keptOffsetLine(std::abs(q), direction > 0 ? 1 : -1)) {
            out = met->stretchOf(*kept, std::abs(q), left, right);
            return 1;
        }
        ZcDbPolyline* line = nullptr;
        if (met->CreateOffsetPoly(line, q, direction) != 1) {
            delete line;
            return 0;
        }
        trimBetween(*line, left, right);
        out = line;
        return 1;
    }
    if (!continued && !continuationId.isNull()) {
        ZcDbObjectPointer<TqDbStreet> other(continuationId, ZcDb::kForRead);
        if (other.openStatus() != Zcad::eOk) return 0;
        const int q = other->getIndexOffsetByName(getNameOffset(index));
        if (other->getStartId() == m_f->lastJunctionId)
            out = twoPoints(other->getLeftStart(q), other->getRightStart(q));
        else
            out = twoPoints(other->getLeftEnd(q), other->getRightEnd(q));
        return 1;
    }
    out = twoPoints(left, right);
    return 1;
}

int TqDbStreet::joinPoly(ZcDbPolyline*& target, const ZcDbPolyline* piece) {
    if (!target || !piece || target->numVerts() == 0 || piece->numVerts() == 0) return 1;
    const unsigned int n = piece->numVerts();
    ZcGePoint2d first, last, f, l;
    target->getPointAt(0, first);
    target->getPointAt(target->numVerts() - 1, last);
    piece->getPointAt(0, f);
    piece->getPointAt(n - 1, l);
    auto point = [&](unsigned int j) {
        ZcGePoint2d p;
        piece->getPointAt(j, p);
        return p;
    };
    auto bulge = [&](unsigned int j) {
        double b = 0.0;
        piece->getBulgeAt(j, b);
        return b;
    };
    if (coincide(last, l)) {
        for (unsigned int j = n; j-- > 0;)
            target->addVertexAt(target->numVerts(), point(j), j > 0 ? -bulge(j - 1) : 0.0, -1.0,
                                -1.0);
    } else if (coincide(last, f)) {
        for (unsigned int j = 0; j < n; ++j) {
            target->setBulgeAt(target->numVerts() - 1, j > 0 ? bulge(j - 1) : 0.0);
            target->addVertexAt(target->numVerts(), point(j), 0.0, -1.0, -1.0);
        }
    } else if (coincide(first, l)) {
        for (unsigned int j = n; j-- > 0;) target->addVertexAt(0, point(j), bulge(j), -1.0, -1.0);
    } else if (coincide(first, f)) {
        for (unsigned int j = 0; j < n; ++j)
            target->addVertexAt(0, point(j), j > 0 ? -bulge(j - 1) : 0.0, -1.0, -1.0);
    }
    return 1;
}

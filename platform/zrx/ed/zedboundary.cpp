// The host's "-BOUNDARY" command: the smallest closed region around a point
// made of the lines, arcs, circles and lightweight polylines of a boundary
// set. The curves are cut at every crossing into edges of a plane graph;
// edges hanging free are dropped; the faces of the graph are walked with the
// face on the left, and the smallest counter-clockwise face that holds the
// point becomes the polyline.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedcommands.h"
#include "zrx/ed/zedselection.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"

namespace {

// One piece of a boundary curve in plan: a segment, or an arc about a
// centre from an angle through a signed sweep (counter-clockwise positive).
struct BoundaryPiece {
    // For both kinds a is the point at t = 0 and b the point at t = 1. The fields below them are
    // filled in only for an arc; start and sweep are radians.
    bool arc = false;
    ZcGePoint2d a, b;
    ZcGePoint2d centre;
    double radius = 0, start = 0, sweep = 0;

    // The parameter t runs from 0 to 1 over the piece, whichever way an arc turns. A half circle
    // with start 0 and sweep pi gives the angle pi / 2 at t = 0.5.
    ZcGePoint2d at(double t) const {
        if (!arc) return a + (b - a) * t;
        const double angle = start + sweep * t;
        return ZcGePoint2d(centre.x + radius * std::cos(angle),
                           centre.y + radius * std::sin(angle));
    }
    // The direction of travel at t.
    ZcGeVector2d tangent(double t) const {
        if (!arc) return b - a;
        const double angle = start + sweep * t;
        // A negative sweep travels clockwise, so the counter-clockwise tangent is turned round.
        // The result has length 1 for an arc but the segment's own length for a line; callers may
        // use its direction only.
        const double s = sweep > 0 ? 1 : -1;
        return ZcGeVector2d(-std::sin(angle) * s, std::cos(angle) * s);
    }
    // Where a point of the piece's circle lies along an arc, or -1 off it.
    double arcParam(const ZcGePoint2d& p, double eps) const {
        // Only the angle is tested, so p must already lie on the circle. The difference from the
        // start is measured in the direction of travel and brought into 0 to 2 pi.
        double d = std::atan2(p.y - centre.y, p.x - centre.x) - start;
        if (sweep < 0) d = -d;
        d = std::fmod(d, 2 * M_PI);
        if (d < 0) d += 2 * M_PI;
        const double span = std::fabs(sweep);
        // A point a hair before the start would otherwise read as almost a full turn. It becomes a
        // tiny negative angle, which the tolerance below accepts and clamps to 0. Dividing eps by
        // the radius turns a distance into an angle.
        if (d > 2 * M_PI - eps / radius) d -= 2 * M_PI;
        const double t = d / span;
        return t >= -eps / (radius * span) && t <= 1 + eps / (radius * span)
                   ? std::clamp(t, 0.0, 1.0)
                   : -1;
    }
    // The foot of the perpendicular from p, as a parameter that is not clamped: values below 0 or
    // above 1 lie beyond the ends, and the distance of p from the line is not looked at.
    double lineParam(const ZcGePoint2d& p) const {
        const ZcGeVector2d d = b - a;
        const double len2 = d.dotProduct(d);
        return len2 > 0 ? (p - a).dotProduct(d) / len2 : 0;
    }
};

void boundaryAddBulged(std::vector<BoundaryPiece>& pieces, const ZcGePoint2d& a,
                       const ZcGePoint2d& b, double bulge) {
    // Pieces without length are dropped here, because the chord and segment lengths are divisors
    // further on.
    if (a.isEqualTo(b)) return;
    BoundaryPiece piece;
    piece.a = a;
    piece.b = b;
    if (std::fabs(bulge) > 1e-12) {
        piece.arc = true;
        // A bulge is the tangent of a quarter of the sweep, negative for clockwise. Bulge 1 over a
        // chord of 2 gives sweep pi and radius 2 / (2 * 1) = 1. Nearly flat bulges stay segments,
        // since the sine below would approach 0.
        piece.sweep = 4 * std::atan(bulge);
        const double chord = a.distanceTo(b);
        piece.radius = chord / (2 * std::fabs(std::sin(piece.sweep / 2)));
        // The centre lies left of the chord for a counter-clockwise arc of
        // less than half a turn.
        const ZcGePoint2d mid = a + (b - a) / 2;
        const ZcGeVector2d left = ZcGeVector2d(-(b - a).y, (b - a).x) / chord;
        // The signed distance from the chord to the centre; it turns negative for a clockwise arc
        // and so moves the centre to the right. With chord 2 and sweep pi / 2, h is 1 / tan(pi /
        // 4) = 1.
        const double h = chord / 2 / std::tan(piece.sweep / 2);
        piece.centre = mid + left * h;
        piece.start = std::atan2(a.y - piece.centre.y, a.x - piece.centre.x);
    }
    pieces.push_back(piece);
}

// Appends the pieces of one entity, with z ignored. An entity of another type adds nothing.
void boundaryCollect(ZcDbEntity* e, std::vector<BoundaryPiece>& pieces) {
    if (auto* line = ZcDbLine::cast(e)) {
        const ZcGePoint3d s = line->startPoint(), t = line->endPoint();
        boundaryAddBulged(pieces, ZcGePoint2d(s.x, s.y), ZcGePoint2d(t.x, t.y), 0);
    } else if (auto* arc = ZcDbArc::cast(e)) {
        BoundaryPiece piece;
        piece.arc = true;
        piece.centre = ZcGePoint2d(arc->center().x, arc->center().y);
        piece.radius = arc->radius();
        piece.start = arc->startAngle();
        // Arcs run counter-clockwise from start to end, so the sweep must be positive. From 3 pi /
        // 2 to pi / 2 the difference is -pi, which becomes pi; equal angles make a full turn.
        double sweep = std::fmod(arc->endAngle() - arc->startAngle(), 2 * M_PI);
        if (sweep <= 0) sweep += 2 * M_PI;
        piece.sweep = sweep;
        piece.a = piece.at(0);
        piece.b = piece.at(1);
        // The radius is a divisor in arcParam, so an arc without one is left out.
        if (piece.radius > 0) pieces.push_back(piece);
    } else if (auto* circle = ZcDbCircle::cast(e)) {
        // Two halves, so that a circle alone is a closed loop of two edges.
        for (int half = 0; half < 2; ++half) {
            BoundaryPiece piece;
            piece.arc = true;
            piece.centre = ZcGePoint2d(circle->center().x, circle->center().y);
            piece.radius = circle->radius();
            piece.start = half * M_PI;
            piece.sweep = M_PI;
            piece.a = piece.at(0);
            piece.b = piece.at(1);
            if (piece.radius > 0) pieces.push_back(piece);
        }
    } else if (auto* poly = ZcDbPolyline::cast(e)) {
        const unsigned n = poly->numVerts();
        // A closed polyline has one more segment, from its last vertex back to the first. The test
        // for n keeps the unsigned n - 1 from wrapping round when there are no vertices.
        const unsigned segments = poly->isClosed() ? n : (n ? n - 1 : 0);
        for (unsigned i = 0; i < segments; ++i) {
            ZcGePoint2d a, b;
            double bulge = 0;
            poly->getPointAt(i, a);
            poly->getPointAt((i + 1) % n, b);
            // The bulge stored at vertex i belongs to the segment that starts there.
            poly->getBulgeAt(i, bulge);
            boundaryAddBulged(pieces, a, b, bulge);
        }
    }
}

// Parameters where two pieces meet, appended to their cut lists.
void boundaryCrossings(const BoundaryPiece& p, const BoundaryPiece& q, std::vector<double>& cp,
                       std::vector<double>& cq, double eps) {
    // The parameter of x on a piece, or -1 when x is off it. Points up to eps beyond an end are
    // pulled onto that end, so that curves which just touch still share a cut.
    auto paramOn = [eps](const BoundaryPiece& s, const ZcGePoint2d& x) {
        if (s.arc) return s.arcParam(x, eps);
        const double t = s.lineParam(x);
        const double len = s.a.distanceTo(s.b);
        if (t < -eps / len || t > 1 + eps / len) return -1.0;
        // Needed for parallel lines, whose ends are all offered as candidates: the ends of a
        // separate parallel line project into the segment but lie away from it.
        if (s.at(std::clamp(t, 0.0, 1.0)).distanceTo(x) > eps) return -1.0;
        return std::clamp(t, 0.0, 1.0);
    };
    std::vector<ZcGePoint2d> found;
    if (!p.arc && !q.arc) {
        const ZcGeVector2d r = p.b - p.a, s = q.b - q.a;
        // The cross product of the two directions, compared with their lengths so that the test
        // for parallel lines does not depend on scale.
        const double den = r.x * s.y - r.y * s.x;
        if (std::fabs(den) > 1e-14 * r.length() * s.length()) {
            const ZcGeVector2d w = q.a - p.a;
            // Solves p.a + r * t = q.a + s * u for t. For p from (0,0) to (4,0) and q from (1,-1)
            // to (1,1), den is 8 and t is 2 / 8, which gives the point (1,0).
            found.push_back(p.a + r * ((w.x * s.y - w.y * s.x) / den));
        } else {
            // Overlapping along one line: each is cut where the other ends.
            for (const ZcGePoint2d& end : {p.a, p.b, q.a, q.b}) found.push_back(end);
        }
    } else if (p.arc != q.arc) {
        const BoundaryPiece& line = p.arc ? q : p;
        const BoundaryPiece& arc = p.arc ? p : q;
        const ZcGeVector2d d = line.b - line.a, f = line.a - arc.centre;
        // Putting the line's a + d * t into the circle's equation gives A t^2 + B t + C = 0, so
        // the roots are parameters along the line.
        const double A = d.dotProduct(d), B = 2 * f.dotProduct(d),
                     C = f.dotProduct(f) - arc.radius * arc.radius;
        double disc = B * B - 4 * A * C;
        // A slightly negative discriminant counts as touching and is raised to 0. Both roots are
        // then the same point, and the repeated cut is skipped when edges are made.
        if (disc >= -eps * A) {
            disc = std::sqrt(std::max(0.0, disc));
            found.push_back(line.a + d * ((-B - disc) / (2 * A)));
            found.push_back(line.a + d * ((-B + disc) / (2 * A)));
        }
    } else {
        const ZcGeVector2d d = q.centre - p.centre;
        const double dist = d.length();
        // Two circles meet only if their centres are at most the sum and at least the difference
        // of the radii apart. The first test also keeps dist usable as a divisor.
        if (dist > eps && dist <= p.radius + q.radius + eps &&
            dist >= std::fabs(p.radius - q.radius) - eps) {
            // The distance from p's centre to the chord shared by both circles; h is half that
            // chord. Radii 5 and 5 with centres 6 apart give along = 36 / 12 = 3 and h = 4.
            const double along =
                (dist * dist + p.radius * p.radius - q.radius * q.radius) / (2 * dist);
            const double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
            const ZcGePoint2d base = p.centre + d * (along / dist);
            const ZcGeVector2d across(-d.y / dist, d.x / dist);
            found.push_back(base + across * h);
            found.push_back(base - across * h);
        }
    }
    // The candidates lie on the unbounded lines and full circles. Only a point within both pieces
    // cuts them, and it then cuts both.
    for (const ZcGePoint2d& x : found) {
        const double tp = paramOn(p, x), tq = paramOn(q, x);
        if (tp < 0 || tq < 0) continue;
        cp.push_back(tp);
        cq.push_back(tq);
    }
}

// The part of pieces[piece] between t0 and t1, with t0 < t1; from and to are the vertex indices at
// those two parameters.
struct BoundaryEdge {
    int piece;
    double t0, t1;
    int from, to;
};

// The closed polyline of the smallest region around `pick`, or false.
bool boundaryRegion(const std::vector<BoundaryPiece>& pieces, const ZcGePoint2d& pick,
                    ZcDbPolyline& out) {
    if (pieces.empty()) return false;
    double extent = 0;
    for (const BoundaryPiece& p : pieces)
        extent = std::max({extent, std::fabs(p.a.x), std::fabs(p.a.y), std::fabs(p.b.x),
                           std::fabs(p.b.y), p.radius});
    // The tolerance grows with the coordinates, as rounding errors do: an extent of 999 gives
    // 1e-6.
    const double eps = 1e-9 * (1 + extent);

    std::vector<std::vector<double>> cuts(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The ends count as cuts, so a piece that nothing crosses still gives one edge.
        cuts[i].push_back(0);
        cuts[i].push_back(1);
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            boundaryCrossings(pieces[i], pieces[j], cuts[i], cuts[j], eps);
    }
    // Vertices: cut points merged within the tolerance.
    std::vector<ZcGePoint2d> vertices;
    // Returns the first vertex close enough, or adds one. The tolerance is wider than that of the
    // crossings because each piece works out a shared crossing again from its own parameter.
    auto vertexOf = [&](const ZcGePoint2d& p) {
        for (std::size_t v = 0; v < vertices.size(); ++v)
            if (vertices[v].distanceTo(p) <= 1e3 * eps) return static_cast<int>(v);
        vertices.push_back(p);
        return static_cast<int>(vertices.size() - 1);
    };
    std::vector<BoundaryEdge> edges;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<double>& c = cuts[i];
        std::sort(c.begin(), c.end());
        for (std::size_t k = 0; k + 1 < c.size(); ++k) {
            // The same cut is often found more than once, for instance at a corner shared by
            // several pieces.
            if (c[k + 1] - c[k] <= 1e-12) continue;
            const int u = vertexOf(pieces[i].at(c[k])), v = vertexOf(pieces[i].at(c[k + 1]));
            if (u == v) continue;
            // Curves drawn over each other give one edge, not two.
            const ZcGePoint2d mid = pieces[i].at((c[k] + c[k + 1]) / 2);
            // Equal end vertices alone do not prove that two edges coincide: the halves of a
            // circle share both ends, but their midpoints are a diameter apart.
            bool twice = false;
            for (const BoundaryEdge& e : edges)
                twice =
                    twice || (((e.from == u && e.to == v) || (e.from == v && e.to == u)) &&
                              pieces[e.piece].at((e.t0 + e.t1) / 2).distanceTo(mid) <= 1e3 * eps);
            if (!twice) edges.push_back({static_cast<int>(i), c[k], c[k + 1], u, v});
        }
    }
    // Edges hanging free bound no region.
    std::vector<bool> alive(edges.size(), true);
    // Dropping an edge can leave its neighbour hanging, so the passes repeat until nothing
    // changes. A loose chain of three edges attached to a loop at one end goes one edge per pass,
    // from the free end inwards.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> degree(vertices.size(), 0);
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (alive[e]) ++degree[edges[e].from], ++degree[edges[e].to];
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (alive[e] && (degree[edges[e].from] < 2 || degree[edges[e].to] < 2)) {
                alive[e] = false;
                changed = true;
            }
    }
    // Half-edges 2e (from -> to) and 2e + 1 (back), sorted about their origin.
    const int halves = static_cast<int>(edges.size()) * 2;
    auto origin = [&](int h) { return h % 2 ? edges[h / 2].to : edges[h / 2].from; };
    // The direction in which a half-edge leaves its origin, from -pi to pi. The way back starts at
    // t1, so it takes the reversed tangent there.
    auto leaving = [&](int h) {
        const BoundaryEdge& e = edges[h / 2];
        const ZcGeVector2d d =
            h % 2 ? -pieces[e.piece].tangent(e.t1) : pieces[e.piece].tangent(e.t0);
        return std::atan2(d.y, d.x);
    };
    std::vector<std::vector<int>> around(vertices.size());
    for (int h = 0; h < halves; ++h)
        if (alive[h / 2]) around[origin(h)].push_back(h);
    // The place of each half-edge in its origin's sorted list, which lets next find its neighbour
    // without a search.
    std::vector<int> slot(halves, -1);
    for (std::vector<int>& list : around) {
        std::sort(list.begin(), list.end(), [&](int a, int b) { return leaving(a) < leaving(b); });
        for (std::size_t k = 0; k < list.size(); ++k) slot[list[k]] = static_cast<int>(k);
    }
    // The twin leaves from the vertex where h arrives. The entry before it in counter-clockwise
    // order is the sharpest left turn, which keeps the face on the left. Arriving eastward where
    // edges leave at 0, 90 and 180 degrees, the twin is 180 and the walk goes on at 90.
    auto next = [&](int h) {
        const int twin = h ^ 1;
        const std::vector<int>& list = around[origin(twin)];
        const int n = static_cast<int>(list.size());
        return list[(slot[twin] - 1 + n) % n];
    };
    // Points along a half-edge, its start included and its end left out.
    auto trace = [&](int h, std::vector<ZcGePoint2d>& pts) {
        const BoundaryEdge& e = edges[h / 2];
        const BoundaryPiece& piece = pieces[e.piece];
        // Arcs become 32 chords here, just for the area and the inside test; the polyline that is
        // made keeps true arcs.
        const int steps = piece.arc ? 32 : 1;
        for (int s = 0; s < steps; ++s) {
            const double f = static_cast<double>(s) / steps;
            pts.push_back(piece.at(h % 2 ? e.t1 + (e.t0 - e.t1) * f : e.t0 + (e.t1 - e.t0) * f));
        }
    };

    std::vector<bool> seen(halves, false);
    std::vector<int> best;
    double bestArea = HUGE_VAL;
    for (int h0 = 0; h0 < halves; ++h0) {
        if (!alive[h0 / 2] || seen[h0]) continue;
        std::vector<int> face;
        // Each live half-edge has one successor and one predecessor, so the walk comes back to h0
        // and no half-edge belongs to two faces.
        for (int h = h0; !seen[h]; h = next(h)) {
            seen[h] = true;
            face.push_back(h);
        }
        std::vector<ZcGePoint2d> pts;
        for (int h : face) trace(h, pts);
        double area = 0;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Twice the signed area, positive when the face runs counter-clockwise. The outline
            // seen from outside runs clockwise and comes out negative, so the test below rejects
            // it.
            area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
            // Counts the crossings of a ray going right from the pick point; an odd number means
            // inside. Comparing with > on both ends counts a vertex at the ray's height once and
            // leaves out level edges, so the divisor is not 0.
            if ((pts[i].y > pick.y) != (pts[j].y > pick.y) &&
                pick.x <
                    (pts[j].x - pts[i].x) * (pick.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        area /= 2;
        // Loops that do not touch give separate faces, so a point inside nested loops is in
        // several of them; with areas 100 and 4, the one of 4 wins.
        if (area > eps && inside && area < bestArea) {
            bestArea = area;
            best = face;
        }
    }
    // The caller's polyline is left untouched when no face holds the point.
    if (best.empty()) return false;
    out.reset(false, 0);
    unsigned index = 0;
    for (int h : best) {
        const BoundaryEdge& e = edges[h / 2];
        const BoundaryPiece& piece = pieces[e.piece];
        // The share of the arc's sweep that this edge covers, negated when walked backwards. A
        // half circle gives bulge tan(pi / 4) = 1, or -1 the other way.
        const double sweep = piece.arc ? piece.sweep * (e.t1 - e.t0) * (h % 2 ? -1 : 1) : 0;
        out.addVertexAt(index++, vertices[origin(h)], std::tan(sweep / 4), -1, -1);
    }
    out.setClosed(true);
    return true;
}

// Upper case without leading underscores, so "_a" reads as "A". An item that is not a text also
// reads as empty, so callers that look for Enter must test boundaryIsText as well.
std::wstring boundaryToken(const resbuf* rb) {
    std::wstring out = rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(c));
    while (!out.empty() && out[0] == L'_') out.erase(0, 1);
    return out;
}

bool boundaryIsText(const resbuf* rb) {
    return rb && rb->restype == RTSTR;
}

}  // namespace

int zcedBoundaryCommand(const resbuf* args) {
    // A program that switched CMDECHO off hears nothing from the command.
    resbuf echoVar{};
    // Messages stay on unless the variable can be read as a short with value 0.
    const bool echo = zcedGetVar(L"CMDECHO", &echoVar) != RTNORM || echoVar.restype != RTSHORT ||
                      echoVar.resval.rint != 0;
    auto say = [echo](const std::wstring& text) {
        if (echo) zcedCommandLine().write(L"\n" + text);
    };
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    std::vector<ZcDbObjectId> set;
    // Tells a chosen set that turned out empty from no choice at all; only the latter falls back
    // to the whole current space.
    bool haveSet = false;
    const resbuf* rb = args;
    auto fail = [&say](const std::wstring& why) {
        say(why);
        return RTERROR;
    };
    for (; rb; rb = rb->rbnext) {
        if (boundaryIsText(rb) && boundaryToken(rb) == L"A") {
            // Advanced options until an empty text.
            for (rb = rb->rbnext; rb; rb = rb->rbnext) {
                const std::wstring option = boundaryToken(rb);
                if (!boundaryIsText(rb)) return fail(L"Invalid option.");
                if (option.empty()) break;
                if (option == L"O") {
                    rb = rb->rbnext;
                    if (boundaryToken(rb) != L"P")
                        return fail(L"Only polyline boundaries are made.");
                } else if (option == L"B") {
                    rb = rb->rbnext;
                    if (boundaryToken(rb) != L"N") return fail(L"Invalid boundary set option.");
                    haveSet = true;
                    set.clear();
                    // Stops on the empty text that ends the selection, and the options need
                    // another one to end them: "_A", "_B", "_N", a set, "", "", a point, "".
                    for (rb = rb->rbnext; rb && !(boundaryIsText(rb) && boundaryToken(rb).empty());
                         rb = rb->rbnext) {
                        if (rb->restype == RTPICKS) {
                            std::int32_t n = 0;
                            zcedSSLength(rb->resval.rlname, &n);
                            for (std::int32_t i = 0; i < n; ++i) {
                                ads_name name;
                                ZcDbObjectId id;
                                if (zcedSSName(rb->resval.rlname, i, name) == RTNORM &&
                                    zcdbGetObjectId(id, name) == RTNORM)
                                    set.push_back(id);
                            }
                        } else if (rb->restype == RTENAME) {
                            ZcDbObjectId id;
                            if (zcdbGetObjectId(id, rb->resval.rlname) == RTNORM) set.push_back(id);
                        } else {
                            return fail(L"Select objects: invalid answer.");
                        }
                    }
                    if (!rb) return fail(L"Select objects: no end of selection.");
                } else {
                    return fail(L"Invalid option.");
                }
                if (!rb) return fail(L"Missing option value.");
            }
            if (!rb) return fail(L"Missing end of options.");
            continue;
        }
        if (boundaryIsText(rb) && boundaryToken(rb).empty()) return RTNORM;
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
            return fail(L"Pick internal point: invalid answer.");

        // The point arrives in UCS coordinates, while the curves are compared with it in world
        // coordinates.
        const ZcGePoint3d pick = zcedUcsToWcs(
            ZcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->currentSpaceId(), ZcDb::kForRead);
        if (space.openStatus() != Zcad::eOk) return RTERROR;
        // Read again for each pick, so without a chosen set a polyline made by one pick can bound
        // the next. The ids are a copy and outlast the closing of the space.
        const std::vector<ZcDbObjectId> ids = haveSet ? set : space.object()->entityIds();
        space.close();
        std::vector<BoundaryPiece> pieces;
        for (const ZcDbObjectId& id : ids) {
            ZcDbEntity* e = nullptr;
            if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
            boundaryCollect(e, pieces);
            e->close();
        }
        auto poly = std::make_unique<ZcDbPolyline>();
        if (!boundaryRegion(pieces, ZcGePoint2d(pick.x, pick.y), *poly)) {
            say(L"Valid hatch boundary not found.");
            // A point without a region is not a failure; the remaining picks are still answered.
            continue;
        }
        ZcDbBlockTableRecord* target = nullptr;
        if (zcdbOpenObject(target, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk)
            return RTERROR;
        poly->setDatabaseDefaults(db);
        ZcDbObjectId id;
        const Zcad::ErrorStatus es = target->appendZcDbEntity(id, poly.get());
        // Closed before the status is looked at, so that both outcomes leave the space closed.
        target->close();
        if (es != Zcad::eOk) return RTERROR;
        // The drawing owns the polyline once it is appended, so it is released and closed, not
        // deleted. On the error returns above, the unique_ptr still deletes it.
        poly.release()->close();
        say(L"BPOLY created 1 polyline");
    }
    return RTNORM;
}

#include "internal/triangulation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "internal/triangulation_core.h"

// A triangulation taken over, constraint segments inserted through it, the
// Delaunay property restored round them and the triangles inside the
// border found.
namespace tqn {
using namespace cdt;
namespace {

// Distance, in rounding units of the coordinates' size, within which a vertex
// counts as on a segment: a crossing point is rounded once from the two
// segments as given and lies within about one unit of both.
constexpr double kOnSegmentUnits = 16 * DBL_EPSILON;

// Triangles ahead whose coordinates are asked for while taking over a
// triangulation.
constexpr int kLoadAhead = 16;

// Whether a, b, c turn strictly counter-clockwise: the plain determinant
// where its rounding error bound (the one the exact test applies first)
// already decides, else the exact test.
inline bool counterClockwise(const double* a, const double* b, const double* c) {
    constexpr double kBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
    double l = (a[0] - c[0]) * (b[1] - c[1]), r = (a[1] - c[1]) * (b[0] - c[0]);
    double det = l - r;
    if (det > 0 && det >= kBound * (std::fabs(l) + std::fabs(r))) return true;
    return orient2d(a, b, c) > 0;
}

}  // namespace

bool Cdt::load(const int* tris, const int* nbrs, int m, int extraVertices) {
    int n = vertexCount();
    if (m <= 0 || !tv_.empty()) return false;
    canon_.reserve(size_t(n) + extraVertices);
    vtri_.reserve(size_t(n) + extraVertices);
    // Internal numbers are the input numbers (ext_ and int_ stay empty).
    scratch_ = spare<int>(size_t(n) + extraVertices + 1);
    scratch_.assign(n + 1, -1);
    int borderSides = 0;
    for (size_t i = 0; i < 3 * size_t(m); ++i) borderSides += nbrs[i] == 0;
    // Taken over in bulk, with room for what the lines add (two triangles
    // per new vertex), so that nothing is copied while they go in.
    const size_t slots = size_t(m) + borderSides, room = slots + 2 * size_t(extraVertices) + 64;
    tv_ = spare<int>(3 * room);
    tn_ = spare<int>(3 * room);
    cons_ = spare<uint8_t>(room);
    tv_.assign(tris, tris + 3 * size_t(m));
    tv_.resize(3 * slots, kDead);
    tn_.resize(3 * slots);
    cons_.assign(slots, 0);
    // Given slot k faces the side from vertex k to k+1, that is the side
    // opposite vertex k+2 here. Sides without neighbour get a ghost across.
    std::unordered_map<int, int> out, in;
    out.reserve(2 * size_t(borderSides));
    in.reserve(2 * size_t(borderSides));
    int g = m;
    // Every check of the interior is gathered into one flag, tested once at
    // the end: with no branch taken on the data, the loop runs at the speed
    // of memory.
    bool bad = false;
    for (int t = 0; t < m; ++t) {
        // The vertices are read in the triangles' order, scattered over the
        // coordinates: ask for those of a few triangles ahead early.
        if (t + kLoadAhead < m)
            for (int k = 0; k < 3; ++k)
                __builtin_prefetch(&xy_[2 * size_t(tris[3 * (t + kLoadAhead) + k] - 1)]);
        int* v = &tv_[3 * size_t(t)];
        v[0] -= 1;
        v[1] -= 1;
        v[2] -= 1;
        vtri_[v[0]] = vtri_[v[1]] = vtri_[v[2]] = t;
        bad |= !counterClockwise(pt(v[0]), pt(v[1]), pt(v[2]));
        const int* given = tris + 3 * size_t(t);
        for (int k = 0; k < 3; ++k) {
            int a1 = given[k], b1 = given[k == 2 ? 0 : k + 1], u = nbrs[3 * size_t(t) + k] - 1;
            int slot = k == 0 ? 2 : k - 1;
            if (u >= 0) {
                // The neighbour must hold the same side the other way round
                // and name this triangle back.
                const int* w = tris + 3 * size_t(u);
                int j = w[0] == b1 ? 0 : w[1] == b1 ? 1 : 2;
                int after = w[j == 2 ? 0 : j + 1];
                bad |= (w[j] != b1) | (after != a1) | (nbrs[3 * size_t(u) + j] != t + 1);
                tn_[3 * t + slot] = u;
                continue;
            }
            // the border must not touch itself
            int a = a1 - 1, b = b1 - 1;
            if (!out.emplace(a, g).second || !in.emplace(b, g).second) return false;
            tv_[3 * g] = b;
            tv_[3 * g + 1] = a;
            tv_[3 * g + 2] = kInf;
            tn_[3 * g + 2] = t;
            tn_[3 * t + slot] = g;
            cons_[t] |= uint8_t(kBorder << slot);
            cons_[g] |= uint8_t(kBorder << 2);
            ++g;
        }
    }
    if (bad) return false;
    // Ghost (b, a, inf) of the side a-b: slot 0 faces the ghost of the side
    // ending at a, slot 1 that of the side starting at b. The border must be
    // one convex loop, so that the ghosts close the plane around it.
    if (out.empty()) return false;
    for (const auto& [v, go] : out) {
        auto it = in.find(v);
        if (it == in.end()) return false;
        int gi = it->second;
        int before = tv_[3 * gi + 1], after = tv_[3 * go];
        if (orient2d(pt(before), pt(v), pt(after)) < 0) return false;
        tn_[3 * go] = gi;
        tn_[3 * gi + 1] = go;
    }
    int first = out.begin()->first, loop = 0;
    for (int v = first;;) {
        ++loop;
        v = tv_[3 * out[v]];
        if (v == first || loop > borderSides) break;
    }
    if (loop != borderSides || out.size() != in.size()) return false;
    last_ = 0;
    loadedTriangles_ = m;
    loadedGhosts_ = borderSides;
    return true;
}

bool Cdt::slotsInOrder(int& given, int& ghosts) const {
    if (loadedTriangles_ < 0 || grewOutside_ || !free_.empty()) return false;
    given = loadedTriangles_;
    ghosts = loadedGhosts_;
    const int slots = triangleSlots(), endGhosts = std::min(given + ghosts, slots);
    // A real triangle has no negative vertex (a released slot starts with
    // kDead, a ghost holds kInf): one sign test of the three ORed together.
    const int* v = tv_.data();
    bool ok = true;
    for (int t = 0; t < given; ++t) ok &= (v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) >= 0;
    for (int t = given; t < endGhosts; ++t)
        ok &= (v[3 * t] != kDead) & ((v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) < 0);
    for (int t = endGhosts; t < slots; ++t) ok &= (v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) >= 0;
    return ok;
}

bool Cdt::findEdge(int u, int w, int& t, int& k) const {
    int start = vtri_[u];
    if (start < 0) return false;
    int cur = start;
    for (int guard = 0; guard < 1 << 24; ++guard) {
        const int* v = &tv_[3 * cur];
        int i = v[0] == u ? 0 : v[1] == u ? 1 : 2;
        if (v[(i + 1) % 3] == w) {
            t = cur;
            k = (i + 2) % 3;
            return true;
        }
        cur = tn_[3 * cur + (i + 1) % 3];
        if (cur == start) return false;
    }
    return false;
}

void Cdt::flip(int t, int k) {
    int* tvp = &tv_[3 * t];
    int p = tvp[k], q = tvp[(k + 1) % 3], r = tvp[(k + 2) % 3];
    int u = tn_[3 * t + k];
    int j = 0;
    while (tn_[3 * u + j] != t) ++j;
    int s = tv_[3 * u + j];
    int A = tn_[3 * t + (k + 1) % 3], B = tn_[3 * t + (k + 2) % 3];
    int C = tn_[3 * u + (j + 1) % 3], D = tn_[3 * u + (j + 2) % 3];
    uint8_t cA = constraintOf(t, (k + 1) % 3), cB = constraintOf(t, (k + 2) % 3);
    uint8_t cC = constraintOf(u, (j + 1) % 3), cD = constraintOf(u, (j + 2) % 3);
    setTri(t, p, q, s);
    setTri(u, s, r, p);
    int tnn[3] = {C, u, B}, unn[3] = {A, t, D};
    std::copy(tnn, tnn + 3, &tn_[3 * t]);
    std::copy(unn, unn + 3, &tn_[3 * u]);
    cons_[t] = uint8_t(cC | (cB << 2));
    cons_[u] = uint8_t(cA | (cD << 2));
    for (int i = 0; i < 3; ++i) {
        if (tn_[3 * C + i] == u) tn_[3 * C + i] = t;
        if (tn_[3 * A + i] == t) tn_[3 * A + i] = u;
    }
}

void Cdt::setConstraint(int u, int w, uint8_t kind) {
    int t, k;
    if (findEdge(u, w, t, k)) cons_[t] |= uint8_t(kind << k);
    if (findEdge(w, u, t, k)) cons_[t] |= uint8_t(kind << k);
}

bool Cdt::constrainSide(int a, int b, uint8_t kind) {
    if (a < 0 || b < 0 || a >= vertexCount() || b >= vertexCount() || a == b) return false;
    int t, k;
    if (!findEdge(in(a), in(b), t, k) && !findEdge(in(b), in(a), t, k)) return false;
    setConstraint(in(a), in(b), kind);
    return true;
}

void Cdt::clearConstraint(int u, int w) {
    int t, k;
    if (findEdge(u, w, t, k)) cons_[t] &= uint8_t(~(9 << k));
    if (findEdge(w, u, t, k)) cons_[t] &= uint8_t(~(9 << k));
}

void Cdt::noteSplit(int u, int w, int x) {
    splits_.set(edgeKey(u, w), x);
}

void Cdt::expandChain(int a, int b, std::vector<int>& out) const {
    std::vector<std::pair<int, int>> todo{{in(a), in(b)}};
    while (!todo.empty()) {
        auto [u, w] = todo.back();
        todo.pop_back();
        int x = splits_.find(edgeKey(u, w));
        if (x < 0 || x == u || x == w) {
            out.push_back(ex(w));
            continue;
        }
        todo.push_back({x, w});
        todo.push_back({u, x});
    }
}

bool Cdt::segmentCrossesInterior(int a, int b, int p, int s) const {
    double op = orient2d(pt(a), pt(b), pt(p));
    double os = orient2d(pt(a), pt(b), pt(s));
    return (op > 0 && os < 0) || (op < 0 && os > 0);
}

int Cdt::segmentOf(int u, int w) {
    int s = pieceOf_.find(edgeKey(u, w));
    if (s >= 0) return s;
    s = newSegment(u, w);
    pieceOf_.set(edgeKey(u, w), s);
    return s;
}

int Cdt::newSegment(int a, int b) {
    double scale = std::max(
        {std::fabs(pt(a)[0]), std::fabs(pt(a)[1]), std::fabs(pt(b)[0]), std::fabs(pt(b)[1])});
    segments_.push_back({a, b, kOnSegmentUnits * scale});
    return int(segments_.size()) - 1;
}

bool Cdt::onSegment(int s, int c, int u, int w) const {
    if (c < 0 || c == u || c == w) return false;
    const Segment& g = segments_[s];
    const double *p = pt(g.a), *q = pt(g.b), *r = pt(c);
    const double dx = q[0] - p[0], dy = q[1] - p[1];
    auto along = [&](const double* v) { return (v[0] - p[0]) * dx + (v[1] - p[1]) * dy; };
    double du = along(pt(u)), dw = along(pt(w)), dc = along(r);
    if (!(dc > std::min(du, dw) && dc < std::max(du, dw))) return false;
    double o = orient2d(p, q, r);
    return o == 0 || o * o <= g.rounding * g.rounding * (dx * dx + dy * dy);
}

bool Cdt::crossing(int s, int r, double& x, double& y, double& zz) const {
    // The same two segments give the same point whichever went in first:
    // the point is taken along the one whose ends come first.
    auto ends = [&](int i) {
        const double *p = pt(segments_[i].a), *q = pt(segments_[i].b);
        if (q[0] < p[0] || (q[0] == p[0] && q[1] < p[1])) std::swap(p, q);
        return std::array<double, 4>{p[0], p[1], q[0], q[1]};
    };
    if (ends(r) < ends(s)) std::swap(s, r);
    using L = long double;
    const Segment &g = segments_[s], &h = segments_[r];
    const double *p = pt(g.a), *q = pt(g.b), *u = pt(h.a), *w = pt(h.b);
    // Differences of nearby coordinates are exact; the products and the
    // quotient carry eleven bits more than a double, so the point is off
    // each line by little more than its final rounding.
    const L fx = L(w[0]) - u[0], fy = L(w[1]) - u[1];
    const L op = fx * (L(p[1]) - u[1]) - fy * (L(p[0]) - u[0]);
    const L oq = fx * (L(q[1]) - u[1]) - fy * (L(q[0]) - u[0]);
    if (op == oq) return false;
    const L t = op / (op - oq);
    x = double(p[0] + t * (L(q[0]) - p[0]));
    y = double(p[1] + t * (L(q[1]) - p[1]));
    zz = 0;
    if (!z_.empty()) {
        const L f2 = fx * fx + fy * fy;
        const L along = f2 > 0 ? ((L(x) - u[0]) * fx + (L(y) - u[1]) * fy) / f2 : 0;
        const double zs = double(zi(g.a) + t * (L(zi(g.b)) - zi(g.a)));
        const double zr = double(zi(h.a) + along * (L(zi(h.b)) - zi(h.a)));
        zz = 0.5 * (zs + zr);
    }
    return true;
}

bool Cdt::splitSide(int v, int t, int k) {
    int u = tv_[3 * t + (k + 1) % 3], w = tv_[3 * t + (k + 2) % 3];
    uint8_t old = constraintOf(t, k);
    int segment = old ? segmentOf(u, w) : -1;
    int other = tn_[3 * t + k];
    if (old) clearConstraint(u, w);
    if (!insertVertex(v, t, other)) {
        if (old) setConstraint(u, w, old);
        return false;
    }
    if (old) {
        setConstraint(u, v, old);
        setConstraint(v, w, old);
        setSegment(u, v, segment);
        setSegment(v, w, segment);
        noteSplit(u, w, v);
    }
    return true;
}

int Cdt::firstVertexNear(const double* p, int t) {
    auto near = [this, p](int v) {
        const double dx = pt(v)[0] - p[0], dy = pt(v)[1] - p[1];
        return (dx == 0 && dy == 0) || dx * dx + dy * dy <= tol2_;
    };
    int first = -1;
    auto consider = [&](int v) {
        if (v >= 0 && near(v) && (first < 0 || ex(v) < ex(first))) first = v;
    };
    // A vertex whose rounded squared distance is within the tolerance lies
    // within r of p along each axis, and (rounding only ever growing with
    // the value) in the square from lo to hi.
    const double reach = tol2_ > 0 ? tol2_ : 0.0;
    const double r = std::sqrt(reach + 0x1p-1073) * (1 + 0x1p-40);
    const double lo[2] = {p[0] - r, p[1] - r}, hi[2] = {p[0] + r, p[1] + r};
    if (!(std::isfinite(lo[0]) && std::isfinite(lo[1]) && std::isfinite(hi[0]) &&
          std::isfinite(hi[1]))) {
        // A tolerance beyond the coordinates: every vertex may be near.
        for (int v = 0; v < vertexCount(); ++v)
            if (vtri_[v] >= 0) consider(v);
        return first;
    }
    // Whether the side a-b meets the square: their boxes overlap and the
    // square's corners are not all strictly on one side of its line.
    const double corners[4][2] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
    auto meets = [&](int a, int b) {
        const double *pa = pt(a), *pb = pt(b);
        if (std::max(pa[0], pb[0]) < lo[0] || std::min(pa[0], pb[0]) > hi[0] ||
            std::max(pa[1], pb[1]) < lo[1] || std::min(pa[1], pb[1]) > hi[1])
            return false;
        int left = 0, right = 0;
        for (const auto& c : corners) {
            const int o = orientationSign(pa, pb, c);
            left += o > 0;
            right += o < 0;
        }
        return left < 4 && right < 4;
    };
    // The triangles that meet the square, from t on: the square's part
    // within the hull is convex, so they are reached across sides that meet
    // it. From beyond the hull, the ghosts of the hull sides p lies beyond
    // or on the line of (a run round the hull) lead in: the segment from p
    // to any point of the hull in the square enters by one of them.
    cavity_.clear();
    stack_.assign(1, t);
    cons_[t] |= kVisited;
    auto visit = [&](int u) {
        if (cons_[u] & kVisited) return;
        cons_[u] |= kVisited;
        stack_.push_back(u);
    };
    while (!stack_.empty()) {
        const int u = stack_.back();
        stack_.pop_back();
        cavity_.push_back(u);
        const int* v = &tv_[3 * u];
        if (isReal(u)) {
            for (int k = 0; k < 3; ++k) {
                consider(v[k]);
                const int nb = tn_[3 * u + k];
                if (isReal(nb) && meets(v[(k + 1) % 3], v[(k + 2) % 3])) visit(nb);
            }
            continue;
        }
        const int g = v[0] < 0 ? 0 : v[1] < 0 ? 1 : 2;
        if (meets(v[(g + 1) % 3], v[(g + 2) % 3])) visit(tn_[3 * u + g]);
        for (int k : {(g + 1) % 3, (g + 2) % 3}) {
            const int nb = tn_[3 * u + k];
            const int* w = &tv_[3 * nb];
            const int h = w[0] < 0 ? 0 : w[1] < 0 ? 1 : 2;
            if (orientationSign(pt(w[(h + 1) % 3]), pt(w[(h + 2) % 3]), p) >= 0) visit(nb);
        }
    }
    for (int u : cavity_) cons_[u] &= uint8_t(~kVisited);
    return first;
}

bool Cdt::ensureVertex(int v) {
    int c = canon_[v];
    if (c < 0) return false;
    if (vtri_[c] >= 0) return true;
    const double* p = pt(c);
    int t = locate(p, last_);
    if (t < 0) return false;
    // Wherever the end falls (across a constrained side, or beyond the hull
    // from a vertex just inside it), it joins the vertex near it given
    // first, which keeps its place and its z.
    if (int first = firstVertexNear(p, t); first >= 0) {
        canon_[c] = first;
        canon_[v] = first;
        return true;
    }
    if (isGhost(t)) grewOutside_ = true;
    const int* tvv = &tv_[3 * t];
    if (!isGhost(t)) {
        // On a side of the triangle, or on the segment a constrained side is
        // a piece of: the triangle across joins the cavity, and a constraint
        // there (the border, an earlier line) is split at the vertex.
        for (int k = 0; k < 3; ++k) {
            int u = tvv[(k + 1) % 3], w = tvv[(k + 2) % 3];
            bool on = orient2d(pt(u), pt(w), p) == 0 ||
                      (constraintOf(t, k) && onSegment(segmentOf(u, w), c, u, w));
            if (on) return splitSide(c, t, k);
        }
    }
    return insertVertex(c, t, -1);
}

bool Cdt::insertSegment(int a0, int b0, uint8_t kind, int maxVertices) {
    // Each piece remembers the segment it comes from: a vertex on that
    // segment is on the piece too, even where crossing points rounded to
    // the nearest double have bent the piece off it by a rounding unit.
    struct Piece {
        int a, b, segment;
        uint8_t kind;
    };
    noRoom_ = false;
    if (a0 < 0 || b0 < 0 || a0 >= vertexCount() || b0 >= vertexCount()) return false;
    if (!ensureVertex(in(a0)) || !ensureVertex(in(b0))) return false;
    int ca = canon_[in(a0)], cb = canon_[in(b0)];
    if (ca < 0 || cb < 0) return false;
    if (ca == cb) return true;
    std::vector<Piece> pieces{{ca, cb, newSegment(ca, cb), kind}};
    std::vector<std::pair<int, int>> crossed;
    std::vector<std::pair<int, int>> made;
    // Sides whose constraint was lifted to reroute it: Delaunay again at the end.
    std::vector<std::pair<int, int>> lifted;
    long steps = 0;
    // Each piece ends split, rerouted or in place; more pieces than the
    // mesh has vertices and triangles means they go round in circles.
    long pieceLimit = 4L * (vertexCount() + triangleSlots()) + 64;
    while (!pieces.empty()) {
        if (++steps > kStepLimit || --pieceLimit < 0) return false;
        Piece pc = pieces.back();
        pieces.pop_back();
        int a = pc.a, b = pc.b;
        if (a == b) continue;
        int t, k;
        if (findEdge(a, b, t, k)) {
            // A side two segments share stays a piece of the first.
            if (!constraintOf(t, k)) setSegment(a, b, pc.segment);
            setConstraint(a, b, pc.kind);
            continue;
        }
        const double* pa = pt(a);
        const double* pb = pt(b);
        const double ex = pb[0] - pa[0], ey = pb[1] - pa[1], len2 = ex * ex + ey * ey;
        // Strictly between the piece's ends, along the piece.
        auto within = [&](const double* q) {
            double d = (q[0] - pa[0]) * ex + (q[1] - pa[1]) * ey;
            return d > 0 && d < len2;
        };
        // A vertex the piece runs through: exactly on the piece, or on its
        // segment within rounding.
        auto onPiece = [&](int c) {
            if (c < 0 || c == a || c == b || !within(pt(c))) return false;
            return orient2d(pa, pb, pt(c)) == 0 || onSegment(pc.segment, c, a, b);
        };
        // Find the first triangle around a that the piece enters.
        int cur = vtri_[a], start = cur, hitVertex = -1, cu = -1, cw = -1;
        bool found = false;
        for (int guard = 0; guard < 1 << 24 && !found; ++guard) {
            const int* v = &tv_[3 * cur];
            int i = v[0] == a ? 0 : v[1] == a ? 1 : 2;
            int u = v[(i + 1) % 3], w = v[(i + 2) % 3];
            if (u >= 0 && w >= 0) {
                if (onPiece(u)) {
                    hitVertex = u;
                    found = true;
                } else if (onPiece(w)) {
                    hitVertex = w;
                    found = true;
                } else if (orient2d(pa, pb, pt(u)) < 0 && orient2d(pa, pb, pt(w)) > 0) {
                    cu = u;
                    cw = w;
                    t = cur;
                    k = i;
                    found = true;
                }
            }
            if (!found) {
                cur = tn_[3 * cur + (i + 1) % 3];
                if (cur == start) break;
            }
        }
        if (!found) return false;
        crossed.clear();
        bool split = false;
        // Walk along the piece collecting the sides it crosses.
        while (hitVertex < 0 && !split) {
            if (++steps > kStepLimit) return false;
            if (uint8_t old = constraintOf(t, k)) {
                // An earlier constraint crosses: both run through one vertex.
                const int other = segmentOf(cu, cw);
                int through = onSegment(other, a, cu, cw)   ? a
                              : onSegment(other, b, cu, cw) ? b
                                                            : -1;
                double x = 0, y = 0, zz = 0;
                if (through < 0 && crossing(pc.segment, other, x, y, zz)) {
                    // Rounding can put the point of two nearly parallel
                    // segments past an end of a piece: it is then that end.
                    const double at[2] = {x, y};
                    const double *pu = pt(cu), *pw = pt(cw);
                    const double fx = pw[0] - pu[0], fy = pw[1] - pu[1];
                    double r = (x - pu[0]) * fx + (y - pu[1]) * fy, r2 = fx * fx + fy * fy;
                    auto near = [&](int c) {
                        double dx = pt(c)[0] - x, dy = pt(c)[1] - y;
                        return dx * dx + dy * dy <= tol2_;
                    };
                    if (!within(at)) {
                        through = (x - pa[0]) * ex + (y - pa[1]) * ey <= 0 ? a : b;
                    } else if ((old & kBorder) && (near(a) || near(b))) {
                        // A line ending within the tolerance across the
                        // border: the border bends through its end.
                        through = near(a) ? a : b;
                    } else if (!(r > 0 && r < r2)) {
                        hitVertex = r <= 0 ? cu : cw;
                        break;
                    }
                } else if (through < 0) {
                    // Parallel: the earlier piece is bent across this one;
                    // they meet at its nearer end.
                    hitVertex =
                        std::fabs(orient2d(pa, pb, pt(cu))) < std::fabs(orient2d(pa, pb, pt(cw)))
                            ? cu
                            : cw;
                    break;
                }
                if (through >= 0) {
                    // An end of this piece lies on the earlier segment:
                    // that one is rerouted through it, then this piece
                    // tried again.
                    clearConstraint(cu, cw);
                    lifted.push_back({cu, cw});
                    noteSplit(cu, cw, through);
                    pieces.push_back(pc);
                    pieces.push_back({through, cw, other, old});
                    pieces.push_back({cu, through, other, old});
                    split = true;
                    break;
                }
                // A vertex with exactly these coordinates would have been
                // met as on the piece; the mesh is not what it should be.
                const int far = tn_[3 * t + k];
                for (int c :
                     {cu, cw, tv_[3 * t + k], tv_[3 * far], tv_[3 * far + 1], tv_[3 * far + 2]})
                    if (c >= 0 && pt(c)[0] == x && pt(c)[1] == y) return false;
                if (vertexCount() >= maxVertices) {
                    noRoom_ = true;
                    return false;
                }
                int vx = addVertex(x, y, zz);
                // Rounding put the crossing outside both triangles: only
                // with slivers thinner than a rounding unit.
                if (!splitSide(vx, t, k)) return false;
                ++crossings_;
                noteSplit(a, b, vx);
                pieces.push_back({vx, b, pc.segment, pc.kind});
                pieces.push_back({a, vx, pc.segment, pc.kind});
                split = true;
                break;
            }
            crossed.push_back({cu, cw});
            int far = tn_[3 * t + k];
            if (isGhost(far)) return false;
            int j = 0;
            while (tn_[3 * far + j] != t) ++j;
            int x = tv_[3 * far + j];
            if (x == b) break;
            if (onPiece(x)) {
                hitVertex = x;
                break;
            }
            double ox = orient2d(pa, pb, pt(x));
            if (ox == 0) return false;  // collinear beyond the piece's end: broken mesh
            // far = (x, cw, cu) in counter-clockwise order from slot j.
            t = far;
            if (ox < 0) {
                cu = x;  // exits through (x, cw), opposite cu
                k = (j + 2) % 3;
            } else {
                cw = x;  // exits through (cu, x), opposite cw
                k = (j + 1) % 3;
            }
        }
        if (split) continue;
        if (hitVertex >= 0) {
            noteSplit(a, b, hitVertex);
            pieces.push_back({hitVertex, b, pc.segment, pc.kind});
            pieces.push_back({a, hitVertex, pc.segment, pc.kind});
            continue;
        }
        // Flip the crossed sides away (Sloan); no vertex lies on the piece.
        std::deque<std::pair<int, int>> queue(crossed.begin(), crossed.end());
        made.clear();
        long stuck = 0;
        while (!queue.empty()) {
            if (++steps > kStepLimit) return false;
            auto [u, w] = queue.front();
            queue.pop_front();
            int et, ek;
            if (!findEdge(u, w, et, ek)) return false;
            int p = tv_[3 * et + ek];
            int o = tn_[3 * et + ek];
            int jj = 0;
            while (tn_[3 * o + jj] != et) ++jj;
            int s = tv_[3 * o + jj];
            // Convex quadrilateral: the other diagonal crosses (u, w) strictly.
            bool convex = orientSign(pt(p), pt(s), pt(u)) * orientSign(pt(p), pt(s), pt(w)) < 0;
            if (!convex) {
                if (++stuck > long(queue.size()) + 1 && stuck > 4 * long(crossed.size()) + 16)
                    return false;
                queue.push_back({u, w});
                continue;
            }
            stuck = 0;
            flip(et, ek);
            if ((p == a && s == b) || (p == b && s == a))
                continue;
            else if (segmentCrossesInterior(a, b, p, s))
                queue.push_back({p, s});
            else
                made.push_back({p, s});
        }
        if (!findEdge(a, b, t, k)) return false;
        setConstraint(a, b, pc.kind);
        setSegment(a, b, pc.segment);
        // The new sides, and whatever their flips disturb, become Delaunay again.
        lawson(made);
    }
    lawson(lifted);
    return true;
}

void Cdt::lawson(std::vector<std::pair<int, int>>& stack) {
    for (long steps = 0; !stack.empty() && steps < kStepLimit; ++steps) {
        auto [u, w] = stack.back();
        stack.pop_back();
        int t, k;
        if (!findEdge(u, w, t, k) || constraintOf(t, k) != 0) continue;
        int o = tn_[3 * t + k];
        if (isGhost(t) || isGhost(o)) continue;
        int j = 0;
        while (tn_[3 * o + j] != t) ++j;
        int s = tv_[3 * o + j];
        const int* v = &tv_[3 * t];
        int p = v[k];
        if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(s)) <= 0) continue;
        if (orientSign(pt(p), pt(s), pt(u)) * orientSign(pt(p), pt(s), pt(w)) >= 0) continue;
        flip(t, k);
        stack.push_back({u, s});
        stack.push_back({s, w});
        stack.push_back({w, p});
        stack.push_back({p, u});
    }
}

void Cdt::legalize() {
    // Lawson's flips over every side that is not a constraint: a side whose
    // constraint was lifted (split elsewhere) may no longer be Delaunay.
    std::vector<std::pair<int, int>> stack;
    int nt = triangleSlots();
    for (int t = 0; t < nt; ++t) {
        if (tv_[3 * t] == kDead || isGhost(t)) continue;
        for (int k = 0; k < 3; ++k) {
            int nb = tn_[3 * t + k];
            if (nb < t || isGhost(nb) || constraintOf(t, k) != 0) continue;
            int j = 0;
            while (tn_[3 * nb + j] != t) ++j;
            const int* v = &tv_[3 * t];
            if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(tv_[3 * nb + j])) > 0)
                stack.push_back({v[(k + 1) % 3], v[(k + 2) % 3]});
        }
    }
    lawson(stack);
}

void Cdt::classify(bool useBorder) {
    int nt = triangleSlots();
    if (inside_.capacity() < size_t(nt)) inside_ = spare<uint8_t>(nt);
    inside_.assign(nt, 0);
    if (!useBorder) {
        for (int t = 0; t < nt; ++t) inside_[t] = tv_[3 * t] != kDead && isReal(t);
        return;
    }
    // 0-1 breadth-first search from the ghosts: crossing a border edge adds one.
    WorkArray<int> depth = spare<int>(nt);
    depth.assign(nt, -1);
    std::deque<int> dq;
    for (int t = 0; t < nt; ++t)
        if (tv_[3 * t] != kDead && isGhost(t)) {
            depth[t] = 0;
            dq.push_back(t);
        }
    while (!dq.empty()) {
        int t = dq.front();
        dq.pop_front();
        for (int k = 0; k < 3; ++k) {
            int nb = tn_[3 * t + k];
            int w = (constraintOf(t, k) & kBorder) ? 1 : 0;
            if (depth[nb] >= 0 && depth[nb] <= depth[t] + w) continue;
            depth[nb] = depth[t] + w;
            if (w)
                dq.push_back(nb);
            else
                dq.push_front(nb);
        }
    }
    for (int t = 0; t < nt; ++t)
        inside_[t] = tv_[3 * t] != kDead && isReal(t) && depth[t] >= 0 && (depth[t] & 1);
    keep(depth);
}

}  // namespace tqn

#pragma once
// Constrained Delaunay triangulation behind the surface routines.
//
// Method: Bowyer-Watson insertion over a topological sphere (the convex hull
// is closed by "ghost" triangles that share an infinite vertex), points taken
// in a biased randomized insertion order (random rounds, each sorted along a
// Hilbert curve) and located by a stochastic visibility walk from the last
// new triangle: expected O(n log n), near linear in practice. Constraint
// segments are inserted by flipping away the edges they cross (Sloan), then
// restoring the Delaunay property away from them; a segment that runs through
// a vertex is split there, one that crosses an earlier constraint is split at
// the crossing, which becomes a new vertex shared by both. Every constrained
// side remembers the segment it is a piece of: crossings are computed from
// the two segments as given, so that a crossing point is within a rounding
// unit of both lines however many crossings came before, and a vertex counts
// as on a segment when it is exactly on it or within a few rounding units.
// Points within the duplicate tolerance of one another are one vertex, the
// first given. Those that share a cell of the curve and are near nothing
// outside it are settled before insertion (nearly every pair read twice);
// the rest are merged with the nearest vertex as they are inserted, then
// settled group by group along the curve, each group in input order (a
// vertex gives way to a point given before it, moved onto it or taken out
// for it, and a point no longer near a vertex kept goes in).
// All topological decisions use the exact predicates.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sidemap.h"
#include "workarrays.h"

namespace tqn {

class Cdt {
public:
    static constexpr int kInf = -1;   // the infinite vertex of ghost triangles
    static constexpr int kDead = -2;  // first vertex of a released triangle slot
    enum Kind : uint8_t { kBorder = 1, kStructure = 8 };  // constraint kinds (bit per slot << k)
    // Marks a triangle already in the cavity being built (a bit of its
    // constraint byte, so that no array of stamps has to be kept).
    static constexpr uint8_t kVisited = 0x40;

    // Vertices 0..n-1 from x, y (and z, may be empty).
    Cdt(WorkArray<double> xy, WorkArray<double> z, double duplicateTolerance);
    ~Cdt();
    Cdt(const Cdt&) = delete;
    Cdt& operator=(const Cdt&) = delete;

    // Triangulates every vertex; false when fewer than three distinct,
    // non-collinear vertices exist. Of points within the duplicate
    // tolerance of one another, the first in the input is kept (a point
    // within the tolerance of an earlier kept one stands for the earliest
    // such), whatever order they are inserted in. `plain` false takes every
    // point the way points are inserted among constraints, checking each
    // cavity: the same triangulation, slower (what the plain insertion is
    // compared with).
    bool triangulate(bool plain = true);
    // Takes over a triangulation of the vertices instead: `m` triangles of
    // 1-based vertex numbers, counter-clockwise, and their neighbours (slot k
    // across the side from vertex k to k+1, 0 on the border); its border
    // sides become border constraints; `extraVertices` is the room to keep
    // for vertices added later. False, leaving the object unusable, when the
    // triangles are inconsistent or their border is not one convex loop.
    bool load(const int* tris, const int* nbrs, int m, int extraVertices);
    // Inserts the segment a-b as a constraint of the given kind, as a chain
    // of sides through the vertices on it (within the duplicate tolerance, or
    // a rounding unit). Crossing points become new vertices (no more than
    // `maxVertices` in all); false when the segment could not be inserted,
    // noRoom() telling whether that was for want of vertex room. An end not
    // yet in the triangulation joins the vertex within the duplicate
    // tolerance given first, wherever it lies, or is inserted first.
    bool insertSegment(int a, int b, uint8_t kind, int maxVertices);
    // Marks the side a-b as a constraint of the given kind; false, changing
    // nothing, when the triangulation has no such side.
    bool constrainSide(int a, int b, uint8_t kind);
    bool noRoom() const { return noRoom_; }
    // Whether a segment end had to be added outside the triangulated area.
    bool grewOutside() const { return grewOutside_; }
    // Restores the Delaunay property on every side that is not a constraint.
    void legalize();
    // Marks the triangles inside the border constraints (odd number of
    // border crossings from the outside); all real ones when there is none.
    void classify(bool useBorder);

    // Vertices are named by their input numbers (crossings follow them);
    // triangles hold internal numbers, turned back by external().
    int vertexCount() const { return static_cast<int>(xy_.size() / 2); }
    const double* point(int v) const { return pt(in(v)); }
    double z(int v) const { return zi(in(v)); }
    int canonical(int v) const {
        int c = canon_[in(v)];
        return c < 0 ? -1 : ex(c);
    }
    int external(int internal) const { return internal < 0 ? internal : ex(internal); }
    // Internal number -> input number for every vertex, or null when they agree.
    const int* externalNumbers() const { return ext_.empty() ? nullptr : ext_.data(); }
    // Whether internal numbers are the input numbers (a triangulation taken
    // over by load()).
    bool numberedAsGiven() const { return ext_.empty(); }
    // After load(): whether the taken-over triangles still fill the first
    // `given` slots and their ghosts the next `ghosts`, every later slot
    // holding a real triangle; the triangles can then keep their numbers.
    bool slotsInOrder(int& given, int& ghosts) const;
    int triangleSlots() const { return static_cast<int>(tv_.size() / 3); }
    bool isReal(int t) const {
        const int* v = &tv_[3 * t];
        return v[0] >= 0 && v[1] >= 0 && v[2] >= 0;
    }
    bool isInside(int t) const { return inside_[t] != 0; }
    const int* tri(int t) const { return &tv_[3 * t]; }
    const int* nbr(int t) const { return &tn_[3 * t]; }
    // Vertices of the constrained path that replaced the segment a-b, a excluded.
    void expandChain(int a, int b, std::vector<int>& out) const;
    int crossingsAdded() const { return crossings_; }

private:
    struct Boundary {
        int a, b, outer, outerSlot;
        uint8_t bits;
    };
    bool isGhost(int t) const { return !isReal(t); }
    const double* pt(int v) const { return &xy_[2 * v]; }
    double zi(int v) const { return z_.empty() ? 0.0 : z_[v]; }
    int newTriangle();
    void setTri(int t, int a, int b, int c);
    int locate(const double* p, int hint);
    bool conflict(int t, const double* p) const;
    // Of points that share a cell of the curve and are near only points of
    // that cell (the curve's scale and origin given), those that give way
    // stand for the point kept before any is inserted: twins read twice
    // cost no insertion and nothing to settle after.
    void settleNearInCells(double minx, double miny, double scale);
    // Inserts the points standing for themselves in rounds along the curve;
    // those merged with a vertex within the tolerance are added to `merged`.
    bool insertPoints(bool plain, std::vector<int>& merged);
    // After insertPoints(): the points kept of those within the tolerance
    // of one another become the first of each, as the input orders them.
    bool keepFirstOfNear(bool plain, std::vector<int>& merged);
    // Vertex r gives way to point a near it, not a vertex: r's triangles
    // take a in its place, then become Delaunay again. False, having
    // changed nothing, when a lies outside r's own triangles or the hull
    // would no longer be convex.
    bool moveVertex(int r, int a);
    // Vertex r's triangles, ghosts included, counter-clockwise round it;
    // false when they do not close round it.
    bool starOf(int r, std::vector<int>& star) const;
    // Takes vertex r out: its triangles' place is filled with triangles of
    // the vertices round it, up to the hull's new sides for a vertex of the
    // hull, and made Delaunay. False, having changed nothing, where only
    // ghosts would be left.
    bool removeVertex(int r);
    // The triangles in conflict with p from `seed` (and `forced`) on, not
    // crossing a constraint, into cavity_, and their outer sides into
    // boundary_.
    void findCavity(const double* p, int seed, int forced);
    // Given `duplicate`, a vertex the new one would join (a corner of its
    // cavity) within the duplicate tolerance takes its place instead: true
    // with *duplicate set to the nearest such, nothing inserted. The nearest
    // vertex of a Delaunay triangulation to a point is always one of those
    // corners; the triangle the point falls in need not hold it.
    bool insertVertex(int v, int seed, int forced, int* duplicate = nullptr);
    // insertVertex() where no side is constrained, seed in conflict with v:
    // the cavity of a Delaunay triangulation under exact tests is always
    // star-shaped from the new vertex, so it is not checked. False, having
    // changed nothing, for a cavity too large for its local arrays.
    bool insertPlain(int v, int seed, int& duplicate);
    // Of the cavity's corners (each side's first end), the nearest to p
    // within the duplicate tolerance (the lowest number of equals), or -1.
    int nearestWithinTolerance(const Boundary* sides, size_t count, const double* p) const;
    bool findEdge(int u, int w, int& t, int& k) const;
    void flip(int t, int k);
    void lawson(std::vector<std::pair<int, int>>& stack);
    // Of the vertices within the duplicate tolerance of p, the one with the
    // lowest input number, or -1; t is the triangle p lies in (a ghost
    // beyond the hull). Constraints and triangles that are not Delaunay do
    // not hide one: every triangle that meets the square round p within
    // the tolerance is looked at.
    int firstVertexNear(const double* p, int t);
    bool ensureVertex(int v);
    bool segmentCrossesInterior(int a, int b, int p, int s) const;
    void setConstraint(int u, int w, uint8_t kind);
    void clearConstraint(int u, int w);
    // The segment as given (its two end vertices) that the constrained side
    // u-w is a piece of; a side without one (a border side taken over) is
    // its own.
    int segmentOf(int u, int w);
    int newSegment(int a, int b);
    void setSegment(int u, int w, int segment) { pieceOf_.set(edgeKey(u, w), segment); }
    // Whether vertex c lies on segment s within its rounding distance, and
    // strictly between the vertices u and w along it.
    bool onSegment(int s, int c, int u, int w) const;
    // Where segments s and r cross (rounded once); false when they are parallel.
    bool crossing(int s, int r, double& x, double& y, double& zz) const;
    // Clears the constraint on side k of t, inserts vertex v with the
    // triangles on both sides of it in the cavity and constrains the two
    // halves as pieces of the same segment.
    bool splitSide(int v, int t, int k);
    uint8_t constraintOf(int t, int k) const { return (cons_[t] >> k) & 9; }
    int addVertex(double x, double y, double z);
    void noteSplit(int u, int w, int x);
    static uint64_t edgeKey(int u, int w) {
        return u < w ? (uint64_t(uint32_t(u)) << 32) | uint32_t(w)
                     : (uint64_t(uint32_t(w)) << 32) | uint32_t(u);
    }

    WorkArray<double> xy_, z_;
    WorkArray<int> canon_, vtri_;
    // Runs [first, end) of internal numbers whose points share a curve key,
    // in order (the points given with the run's numbers: see insertPoints()).
    std::vector<std::pair<int, int>> sharedKeys_;
    // Internal number -> input number, and back; both empty when they agree.
    WorkArray<int> ext_, int_;
    int in(int v) const { return int_.empty() ? v : int_[v]; }
    int ex(int v) const { return ext_.empty() ? v : ext_[v]; }
    WorkArray<int> tv_, tn_;
    WorkArray<uint8_t> cons_, inside_;
    WorkArray<int> free_, scratch_;
    std::vector<int> cavity_, stack_, created_;
    std::vector<Boundary> boundary_;
    SideMap splits_;
    struct Segment {
        int a, b;
        double rounding;  // distance within which a vertex counts as on it
    };
    std::vector<Segment> segments_;
    SideMap pieceOf_;
    double tol2_;
    int last_ = 0;
    int crossings_ = 0;
    bool noRoom_ = false;
    bool grewOutside_ = false;
    int loadedTriangles_ = -1, loadedGhosts_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace tqn

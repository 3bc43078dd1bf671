/*
 * These helpers turn small borehole tables into the flat arrays the native routines expect, run
 * those routines, and check the geometry that comes back. makeSite gives a Site, buildSection
 * fills a Section from it, and recalculate and extrapolate then change that Section in place, so
 * polygons describes whatever state the last call left. rings and between turn the polygon answer
 * into point loops for sample and ringArea. Node and border positions are numbered from 1
 * throughout, so each array access subtracts 1.
 */
#pragma once
// Sites, sections and geometric checks shared by the section routine tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"

namespace geosection {

// power is the layer's thickness, in the same unit as the borehole's z.
struct Layer {
    int element;
    double power;
};
// z is the mouth elevation and the layers run downward from it: thicknesses 0.5, 4.0 and 2.5 under
// z = 98 put the foot at 91.
struct Borehole {
    double x, y, z;
    std::vector<Layer> layers;
};

// Contact points of a site as TQ_IG_H1 makes them.
struct Site {
    std::vector<int> descriptions, contents;
    std::vector<double> points;
    int count = 0, contentsCount = 0;
};

inline Site makeSite(const std::vector<Borehole>& holes, int cap = 400) {
    std::vector<int> layerInts, numbers;
    std::vector<double> powers, mouths;
    for (std::size_t h = 0; h < holes.size(); ++h) {
        // A borehole's number is its position plus 1, and buildSection's hole list refers to these
        // numbers.
        numbers.push_back(static_cast<int>(h) + 1);
        mouths.insert(mouths.end(), {holes[h].x, holes[h].y, holes[h].z});
        for (const Layer& l : holes[h].layers) {
            layerInts.insert(layerInts.end(), {static_cast<int>(h) + 1, 0, l.element});
            powers.push_back(l.power);
        }
    }
    Site s;
    s.descriptions.resize(5 * cap);
    s.points.resize(3 * cap);
    s.contents.resize(3 * cap);
    std::vector<int> edges(2 * cap);
    int layers = static_cast<int>(powers.size()), holeCount = static_cast<int>(numbers.size());
    // Capacities count records, not array elements; that is why the arrays above are 5, 3 or 2
    // times cap long.
    int c1 = cap, c2 = cap, c3 = cap, edgeCount = 0;
    TQ_IG_H1(layerInts.data(), powers.data(), &layers, numbers.data(), mouths.data(), &holeCount,
             s.descriptions.data(), s.points.data(), &s.count, &c1, s.contents.data(),
             &s.contentsCount, &c2, edges.data(), &edgeCount, &c3);
    return s;
}

struct Section {
    explicit Section(int cap = 400)
        : cap(cap),
          descriptions(5 * cap),
          points(2 * cap),
          contents(3 * cap),
          edges(2 * cap),
          stations(2 * cap),
          tags(cap) {}
    int cap;
    std::vector<int> descriptions;
    std::vector<double> points;
    std::vector<int> contents, edges;
    // Two values per column, station then collar elevation: stations[2] and stations[3] belong to
    // the second column.
    std::vector<double> stations;
    // One tag per point: the tests expect 1 on a borehole node, 2 on a pinch-out point and 3 on a
    // free node below a shallower foot.
    std::vector<int> tags;
    int descriptionCount = 0, pointCount = 0, contentsCount = 0, edgeCount = 0;
    double x(int n) const { return points[2 * (n - 1)]; }
    double y(int n) const { return points[2 * (n - 1) + 1]; }
    // Either direction matches. The first end of an edge may carry a minus sign as a mark, so it
    // is compared by absolute value.
    bool hasEdge(int a, int b) const {
        for (int k = 0; k < edgeCount; ++k)
            if ((std::abs(edges[2 * k]) == a && edges[2 * k + 1] == b) ||
                (std::abs(edges[2 * k]) == b && edges[2 * k + 1] == a))
                return true;
        return false;
    }
};

// A negative hole number turns depth extrapolation off for that borehole. Mode 2 correlates by
// layer count and mode 3 by thickness; a non-empty correlation list limits matching to the
// elements it names.
inline int buildSection(Site& site, std::vector<int> holes, Section& s, int mode = 3,
                        std::vector<int> correlation = {}) {
    int cap = s.cap;
    // One buffer serves as two work arrays, the second starting at 4 * cap.
    std::vector<int> work(8 * cap), edgeWork(2 * cap);
    int siteCount = site.contentsCount, holeCount = static_cast<int>(holes.size());
    // The real lengths must be read before the resizes below, after which size() would return cap
    // or a multiple of it.
    int pc = cap, cc = cap, ec = cap, corrCount = static_cast<int>(correlation.size());
    correlation.resize(cap);
    holes.resize(cap);
    // Working on copies leaves the caller's site unchanged, so one Site can feed several sections
    // of different capacity.
    std::vector<double> sitePoints = site.points;
    sitePoints.resize(3 * cap);
    std::vector<int> siteDescriptions = site.descriptions, siteContents = site.contents;
    siteDescriptions.resize(5 * cap);
    siteContents.resize(3 * cap);
    return TQ_IG_G3GG(siteDescriptions.data(), sitePoints.data(), siteContents.data(), &siteCount,
                      holes.data(), &holeCount, s.descriptions.data(), s.points.data(),
                      &s.descriptionCount, &s.pointCount, &pc, s.contents.data(), &s.contentsCount,
                      &cc, s.edges.data(), edgeWork.data(), &s.edgeCount, &ec, &mode,
                      s.stations.data(), s.tags.data(), work.data(), work.data() + 4 * cap,
                      correlation.data(), &corrCount);
}

inline int recalculate(Section& s, std::vector<double> boreholePoints, std::vector<double> profile,
                       double factor, std::vector<int>& profileList) {
    int cap = s.cap;
    boreholePoints.resize(2 * cap);
    int profileCount = static_cast<int>(profile.size() / 2);
    profile.resize(2 * cap);
    profileList.assign(cap, 0);
    std::vector<int> w1(cap), w2(cap), we(2 * cap);
    int pc = cap, ec = cap, c1 = cap, c2 = cap, c3 = cap, lc = cap, listCount = 0;
    const int code = TQ_IG_H7Q(
        s.points.data(), &s.pointCount, &pc, s.contents.data(), &s.contentsCount, s.edges.data(),
        &s.edgeCount, &ec, boreholePoints.data(), profile.data(), &profileCount, &factor, w1.data(),
        &c1, w2.data(), &c2, we.data(), &c3, profileList.data(), &listCount, &lc);
    profileList.resize(listCount);
    return code;
}

// Widths are measured outward from the end columns: left = 10 with the first column at station 0
// reaches -10. Mode 1 follows the ground's slope, mode 2 runs level. A repeated call replaces the
// earlier extension, and widths of 0 remove it.
inline int extrapolate(Section& s, double left, double right, int mode) {
    int pc = s.cap, ec = s.cap;
    return TQ_IG_H4(s.points.data(), &s.pointCount, &pc, s.contents.data(), &s.contentsCount,
                    s.edges.data(), &s.edgeCount, &ec, &left, &right, &mode);
}

struct Polygons {
    // Each border is a triple of element, first and last position in flat, with the closing node
    // repeated at the end. first is the top line and second the bottom line, both as node numbers.
    std::vector<int> flat, borders, first, second;
    std::vector<double> segments;
    std::vector<int> segmentTags;
    int code = 0;
    int count() const { return static_cast<int>(borders.size() / 3); }
};

// Segments go both ways: those passed in can name borders that touch no column, and the returned
// ones, four coordinates each, replace them in the result.
inline Polygons polygons(Section& s, std::vector<int> profileList = {},
                         std::vector<double> segments = {}, std::vector<int> segmentTags = {}) {
    const int cap = s.cap;
    Polygons p;
    p.flat.resize(cap);
    p.borders.resize(3 * cap);
    p.first.resize(cap);
    p.second.resize(cap);
    int profileCount = static_cast<int>(profileList.size());
    profileList.resize(cap);
    int segCount = static_cast<int>(segmentTags.size());
    segments.resize(4 * cap);
    segmentTags.resize(cap);
    int n = cap, fc = 0, bc = 0, c1 = 0, c2 = 0;
    int n1 = cap, n2 = cap, n3 = cap, n4 = cap, n5 = cap, n6 = cap;
    p.code =
        TQ_IG_L35Q(s.descriptions.data(), s.points.data(), s.contents.data(), &s.contentsCount,
                   s.edges.data(), &s.edgeCount, &n, profileList.data(), &profileCount, &n1,
                   p.flat.data(), &fc, &n2, p.borders.data(), &bc, &n3, p.first.data(), &c1, &n4,
                   p.second.data(), &c2, &n5, &segCount, segments.data(), segmentTags.data());
    (void)n6;
    // Trimming to the returned counts lets count() and the range loops see only real entries; a
    // refused network gives zero borders.
    p.flat.resize(fc);
    p.borders.resize(3 * bc);
    p.first.resize(c1);
    p.second.resize(c2);
    segments.resize(4 * segCount);
    segmentTags.resize(segCount);
    p.segments = segments;
    p.segmentTags = segmentTags;
    return p;
}

// ---- Geometric facts ----------------------------------------------------------

struct P2 {
    double x, y;
};

// Shoelace sum, positive for counter-clockwise rings. The modulo supplies the closing edge, so the
// first point must not be repeated.
inline double ringArea(const std::vector<P2>& ring) {
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P2& p = ring[i];
        const P2& q = ring[(i + 1) % ring.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return 0.5 * sum;
}

inline double distanceToSegment(P2 a, P2 b, P2 p) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    // A segment of zero length takes t = 0, which measures the distance to its single point
    // instead of dividing by zero.
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// 1 inside, 0 outside, -1 too close to the ring to tell.
inline int inside(const std::vector<P2>& ring, P2 p, double margin) {
    bool in = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P2 a = ring[i], b = ring[(i + 1) % ring.size()];
        if (distanceToSegment(a, b, p) < margin) return -1;
        // Counts crossings to the right of p. Comparing the two ends first counts a shared vertex
        // once and rules out horizontal edges, so the division never meets b.y == a.y.
        if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x)
            in = !in;
    }
    return in ? 1 : 0;
}

// The rings of a border list (closing point dropped), in station/elevation.
inline std::vector<std::vector<P2>> rings(const std::vector<double>& points,
                                          const std::vector<int>& flat,
                                          const std::vector<int>& borders) {
    std::vector<std::vector<P2>> out;
    for (std::size_t k = 0; k + 2 < borders.size(); k += 3) {
        std::vector<P2> ring;
        // Stopping before the last position drops the closing node: a triple 3, 1, 5 gives the
        // four nodes flat[0] to flat[3].
        for (int i = borders[k + 1]; i < borders[k + 2]; ++i) {
            const int n = flat[i - 1];
            ring.push_back({points[2 * (n - 1)], points[2 * (n - 1) + 1]});
        }
        out.push_back(ring);
    }
    return out;
}

// The region between the top and bottom lines (both left to right).
inline std::vector<P2> between(const std::vector<double>& points, const std::vector<int>& top,
                               const std::vector<int>& bottom) {
    // Bottom forward, then top backward, makes the loop counter-clockwise, so its area is positive
    // like that of the rings.
    std::vector<P2> ring;
    for (int n : bottom) ring.push_back({points[2 * (n - 1)], points[2 * (n - 1) + 1]});
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        ring.push_back({points[2 * (*it - 1)], points[2 * (*it - 1) + 1]});
    return ring;
}

struct Coverage {
    int samples = 0;     // points strictly between the lines
    int uncovered = 0;   // of them in no ring
    int overlapped = 0;  // of them in two or more rings
    int stray = 0;       // points outside the lines yet inside a ring
};

// Samples a grid over the lines' box: each point between the lines lies in
// exactly one ring, each point outside them in none.
inline Coverage sample(const std::vector<std::vector<P2>>& rs, const std::vector<P2>& outer,
                       int steps = 60) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const P2& p : outer) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The margin scales with the box: 50 wide and 9 high gives 5.9e-6.
    const double margin = 1e-7 * (x1 - x0 + y1 - y0);
    Coverage c;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            // Irrational offsets keep the grid off the section's nodes.
            const P2 p{x0 + (x1 - x0) * (i + 0.31830988) / (steps + 1),
                       y0 + (y1 - y0) * (j + 0.41421356) / (steps + 1)};
            const int where = inside(outer, p, margin);
            if (where < 0) continue;
            int count = 0;
            bool unclear = false;
            for (const auto& r : rs) {
                const int w = inside(r, p, margin);
                if (w < 0) unclear = true;
                count += w > 0;
            }
            // A point near a shared border could count for neither ring or just one, so it is left
            // out altogether rather than reported as uncovered.
            if (unclear) continue;
            if (where == 1) {
                ++c.samples;
                c.uncovered += count == 0;
                c.overlapped += count > 1;
            } else {
                c.stray += count > 0;
            }
        }
    return c;
}

}  // namespace geosection

/*
 * Turns a small table of boreholes into a full section by running five TqGeGeology members in a
 * row, the later ones reading arrays that earlier ones filled. The arrays sit together in one
 * copyable struct, so a test can copy a built section, change the copy and compare it with an
 * earlier state. The order of the steps matters: the ground line is placed from the stations of
 * the section step, and the polygons are made from points already extended. The free functions at
 * the end turn 1-based border lists into plain rings and measure them with their own arithmetic.
 */
#pragma once
// Host arrays of a geology site and section, made by the members in the
// geology module's order, and the checks the section tests share.
#include <cmath>
#include <cstring>
#include <vector>

#include "tqmathematics/tqgegeology.h"

namespace geobuild {

struct Layer {
    int element;
    double power;
};
// The position in the site vector gives the borehole number, counted from 1, and the layers are
// recorded in the order listed.
struct Hole {
    double x, y, z;
    std::vector<Layer> layers;
};

// Elements: 1 topsoil, 2 sand, 3 clay, 4 gravel.
inline std::vector<Hole> twoHoleSite() {
    // The mouths lie 50 apart in plan, from 30 and 40, so a distance measured between them there
    // is a whole number.
    return {{0, 0, 100, {{1, 1.0}, {2, 3.0}, {3, 2.0}}},
            {30, 40, 98, {{1, 0.5}, {2, 4.0}, {3, 2.5}}}};
}

// Sand is missing in the third borehole, clay in the fifth.
inline std::vector<Hole> fiveHoleSite() {
    return {{0, 0, 100, {{1, 1.0}, {2, 3.0}, {3, 2.0}, {4, 4.0}}},
            {20, 0, 101, {{1, 1.2}, {2, 2.5}, {3, 1.5}, {4, 5.0}}},
            {45, 0, 99, {{1, 0.8}, {3, 3.0}, {4, 4.0}}},
            {70, 0, 98.5, {{1, 1.0}, {2, 2.0}, {3, 2.0}, {4, 3.0}}},
            {90, 0, 99.5, {{1, 1.0}, {2, 2.2}, {4, 3.5}}}};
}

// Compares raw bytes, which is stricter than ==: 0.0 and -0.0 differ, while a NaN equals its own
// copy.
template <class T>
bool sameBytes(const ZcArray<T>& a, const ZcArray<T>& b) {
    // Checked first so that b[i] stays in range below; two empty arrays count as equal.
    if (a.length() != b.length()) return false;
    for (int i = 0; i < a.length(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0) return false;
    return true;
}

// Meant for one build() per object: the site arrays, boreholePoints, profile, layoutTags and marks
// are appended to, so a second run would add to the first.
struct SectionArrays {
    // Site (analysis of the site).
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> siteHoles;
    ZcArray<ZcGePoint3d> mouths;
    ZcArray<DescriptiveAdjectives> siteAdjectives;
    ZcArray<ZcGePoint3d> sitePoints;
    ZcArray<ContentsList> siteContents;
    ZcArray<int> siteFrom, siteTo;
    // Section analysis.
    ZcArray<int> holes, correlation;
    int mode = 3;
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint2d> points, stations;
    ZcArray<ContentsList> contents;
    ZcArray<int> from, to, pointTags;
    // Profile and style.
    ZcArray<ZcGePoint2d> boreholePoints, profile;
    ZcArray<int> profileList;
    double factor = 1.0, left = 5.0, right = 5.0;
    // Borders.
    ZcArray<int> borderPoints, firstList, secondList;
    ZcArray<ContentsList> borders;
    ZcArray<ZcGePoint2d> segmentStart, segmentEnd;
    ZcArray<int> segmentTags;
    // Inputs and outputs of the members without a caller.
    ZcArray<int> layoutTags, outTags, outFrom, outTo, outBorderPoints;
    ZcArray<ContentsList> outBorders;
    ZcArray<ZcGePoint2d> outPoints, marks;
    // After a failed build() these tell where it stopped: lastStep 3 with lastCode -2 means the
    // profile step answered -2.
    int lastCode = 0, lastStep = 0;

    // Site analysis, section analysis, profile, style and polygons, each
    // step's code kept in lastCode; false at the first that fails.
    bool build(const std::vector<Hole>& site = fiveHoleSite(), bool withProfile = true) {
        // The section runs through the whole site in order, as holes receives each number that
        // siteHoles does.
        for (std::size_t h = 0; h < site.size(); ++h) {
            const int number = static_cast<int>(h) + 1;
            for (const Layer& l : site[h].layers) layers.append({number, 0, l.element, l.power});
            siteHoles.append(number);
            mouths.append(ZcGePoint3d(site[h].x, site[h].y, site[h].z));
            holes.append(number);
        }
        // Set before the call, so that an early return leaves the number of the step that failed.
        lastStep = 1;
        lastCode = TqGeGeology::math_CreateBoreholeDescriptiveAdjectives(
            layers, siteHoles, mouths, siteAdjectives, sitePoints, siteContents, siteFrom, siteTo);
        if (lastCode != 0) return false;
        lastStep = 2;
        lastCode = TqGeGeology::math_CreateSectionDescriptiveAdjectives(
            siteAdjectives, sitePoints, siteContents, holes, adjectives, points, contents, from, to,
            stations, pointTags, correlation, mode);
        if (lastCode != 0) return false;
        // The section line runs 3 m off the first borehole's station; the
        // ground is 0.2 m below each collar and sags between them.
        for (int c = 0; c < stations.length(); ++c)
            boreholePoints.append(ZcGePoint2d(stations[c].x + 3.0, stations[c].y - 0.2));
        // One vertex between each two neighbours, so five stations give four. Borehole points (3,
        // 99.8) and (23, 100.8) have their middle at (13, 100.3), lowered to (13, 100.0).
        for (int c = 0; c + 1 < stations.length(); ++c) {
            const ZcGePoint2d& a = boreholePoints[c];
            const ZcGePoint2d& b = boreholePoints[c + 1];
            profile.append(ZcGePoint2d(0.5 * (a.x + b.x), 0.5 * (a.y + b.y) - 0.3));
        }
        // Only the vertices between boreholes go; boreholePoints stays filled because the profile
        // member refuses a section whose borehole points are missing.
        if (!withProfile) profile.setLogicalLength(0);
        lastStep = 3;
        lastCode = TqGeGeology::math_RecalculateSectionByProfile(
            points, contents, from, to, profileList, boreholePoints, profile, factor);
        if (lastCode != 0) return false;
        lastStep = 4;
        lastCode = TqGeGeology::math_ExtrapolateSection(points, contents, from, to, left, right, 2);
        if (lastCode != 0) return false;
        lastStep = 5;
        lastCode = TqGeGeology::math_CreatePolygon(
            adjectives, points, contents, from, to, profileList, borderPoints, borders, firstList,
            secondList, segmentStart, segmentEnd, segmentTags);
        if (lastCode != 0) return false;
        // One tag per point, since the layout member refuses fewer tags than points; points past
        // the last record get 0.
        for (int i = 0; i < points.length(); ++i)
            layoutTags.append(i < adjectives.length() ? adjectives[i].elementCode : 0);
        // One mark per segment, at its middle. The correcting member refuses fewer marks than
        // borders.
        for (int k = 0; k < segmentStart.length(); ++k)
            marks.append(ZcGePoint2d(0.5 * (segmentStart[k].x + segmentEnd[k].x),
                                     0.5 * (segmentStart[k].y + segmentEnd[k].y)));
        return true;
    }

    // Covers the section, its borders and the out arrays. Site arrays, holes, correlation, the
    // ground line, layoutTags and marks are not compared, so a newly added output has to be listed
    // here before the unchanged checks can see it.
    bool sameAs(const SectionArrays& o) const {
        return sameBytes(adjectives, o.adjectives) && sameBytes(points, o.points) &&
               sameBytes(stations, o.stations) && sameBytes(contents, o.contents) &&
               sameBytes(from, o.from) && sameBytes(to, o.to) &&
               sameBytes(pointTags, o.pointTags) && sameBytes(profileList, o.profileList) &&
               sameBytes(borderPoints, o.borderPoints) && sameBytes(firstList, o.firstList) &&
               sameBytes(secondList, o.secondList) && sameBytes(borders, o.borders) &&
               sameBytes(segmentStart, o.segmentStart) && sameBytes(segmentEnd, o.segmentEnd) &&
               sameBytes(segmentTags, o.segmentTags) && sameBytes(outTags, o.outTags) &&
               sameBytes(outFrom, o.outFrom) && sameBytes(outTo, o.outTo) &&
               sameBytes(outBorderPoints, o.outBorderPoints) &&
               sameBytes(outBorders, o.outBorders) && sameBytes(outPoints, o.outPoints);
    }
};

// ---- Geometric facts of a border list ---------------------------------------------

struct Flat {
    double x, y;
};

// Shoelace sum with a sign: positive for a counter-clockwise ring, 0 for an empty one. The unit
// square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and gives 1.
inline double area(const std::vector<Flat>& ring) {
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Flat& p = ring[i];
        const Flat& q = ring[(i + 1) % ring.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return 0.5 * sum;
}

// 1 inside, 0 outside, -1 within `margin` of a side.
inline int where(const std::vector<Flat>& ring, Flat p, double margin) {
    bool in = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Flat a = ring[i], b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        // Foot of the perpendicular as a fraction of the side. A side of zero length, from a
        // repeated point, takes t = 0 and so measures to that point instead of dividing by zero.
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) < margin) return -1;
        // Counts crossings of a ray towards larger x. The two strict tests on y count a corner
        // shared by two sides once, and skip level sides, so the division never meets b.y == a.y.
        if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x)
            in = !in;
    }
    return in ? 1 : 0;
}

// The rings of a border list without their closing repeat.
inline std::vector<std::vector<Flat>> ringsOf(const ZcArray<ZcGePoint2d>& points,
                                              const ZcArray<int>& flat,
                                              const ZcArray<ContentsList>& borders) {
    std::vector<std::vector<Flat>> out;
    for (int k = 0; k < borders.length(); ++k) {
        std::vector<Flat> ring;
        // first and last are 1-based and inclusive, so stopping before last drops the closing
        // repeat: first 1 and last 5 read flat[0] to flat[3]. The values in flat are 1-based point
        // numbers too, hence the second - 1.
        for (int i = borders[k].first; i < borders[k].last; ++i) {
            const ZcGePoint2d& p = points[flat[i - 1] - 1];
            ring.push_back({p.x, p.y});
        }
        out.push_back(ring);
    }
    return out;
}

// The region between a top and a bottom line, both left to right.
inline std::vector<Flat> regionBetween(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& top,
                                       const ZcArray<int>& bottom) {
    // Bottom forwards, then top backwards, gives a counter-clockwise ring, so area() is positive
    // when the top really lies above the bottom.
    std::vector<Flat> ring;
    for (int k = 0; k < bottom.length(); ++k)
        ring.push_back({points[bottom[k] - 1].x, points[bottom[k] - 1].y});
    for (int k = top.length() - 1; k >= 0; --k)
        ring.push_back({points[top[k] - 1].x, points[top[k] - 1].y});
    return ring;
}

}  // namespace geobuild

/*
 * Builds regions from closed curves, measures and draws them, and files them. Each loop is a list
 * of 2D vertices with one bulge per vertex, which shapes the segment to the next vertex, the last
 * one running back to the first. Area and length are computed from the arcs themselves, while
 * drawing and the nesting test use loops sampled into short chords. Both ways of making a loop
 * give it at least two vertices and as many bulges, and the other methods index on that footing.
 */
#include "zrx/db/zdbregion.h"

#include <algorithm>
#include <cmath>

#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbRegion, L"AcDbRegion", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbRegion()); }, L"REGION", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbRegion);

namespace {

// Filed ahead of the region's own fields; dwgInFields turns down a number above this one, so a
// change of layout needs a higher number.
constexpr std::uint32_t kRegionVersion = 1;

// The included angle (radians, not negative) and radius of a bulged segment;
// false for a straight one.
bool regionArc(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge, double& included,
               double& radius) {
    const double c = a.distanceTo(b);
    // Coincident ends count as straight whatever the bulge, which keeps a zero chord from yielding
    // a zero radius and later a division by the chord length.
    if (bulge == 0.0 || c == 0.0) return false;
    // A bulge is the tangent of a quarter of the included angle. With bulge 1 and a chord of 2,
    // the angle is 4 * atan(1) = pi and the radius 2 / (2 * sin(pi / 2)) = 1, a half circle.
    included = 4.0 * std::atan(std::fabs(bulge));
    radius = c / (2.0 * std::sin(included / 2.0));
    return true;
}

// Twice the signed area of a loop: the chords' shoelace sum and each bulge's
// circular segment, outside the chord on the arc's side.
double regionLoopDoubleArea(const ZcGePoint2dArray& vertices, const ZcGeDoubleArray& bulges) {
    const int n = vertices.length();
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d& a = vertices[i];
        const ZcGePoint2d& b = vertices[(i + 1) % n];
        // The chords alone give twice the area of the straight-sided polygon, positive when it
        // runs counterclockwise.
        twice += a.x * b.y - b.x * a.y;
        double included = 0, r = 0;
        if (!regionArc(a, b, bulges[i], included, r)) continue;
        // Twice the area between arc and chord. Past a half circle the sine turns negative and the
        // segment grows beyond half the disc. A unit circle held as two bulges of 1 gets nothing
        // from its chords and pi from each arc, 2 pi in all, hence an area of pi.
        const double segment = r * r * (included - std::sin(included));
        twice += bulges[i] > 0 ? segment : -segment;
    }
    return twice;
}

double regionLoopLength(const ZcGePoint2dArray& vertices, const ZcGeDoubleArray& bulges) {
    const int n = vertices.length();
    double length = 0.0;
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d& a = vertices[i];
        const ZcGePoint2d& b = vertices[(i + 1) % n];
        double included = 0, r = 0;
        // regionArc fills included and r before they are used, since the condition is evaluated
        // first.
        length += regionArc(a, b, bulges[i], included, r) ? r * included : a.distanceTo(b);
    }
    return length;
}

// Points of a loop with each arc split into short chords.
ZcGePoint2dArray regionSampledLoop(const ZcGePoint2dArray& vertices,
                                   const ZcGeDoubleArray& bulges) {
    ZcGePoint2dArray out;
    const int n = vertices.length();
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d& a = vertices[i];
        const ZcGePoint2d& b = vertices[(i + 1) % n];
        // Only the start point of each segment is added; its end comes in as the start of the
        // next, so the sampled loop does not repeat its first point.
        out.append(a);
        double included = 0, r = 0;
        if (!regionArc(a, b, bulges[i], included, r)) continue;
        const ZcGeVector2d chord = b - a;
        const double c = chord.length();
        const ZcGeVector2d left(-chord.y / c, chord.x / c);
        // Signed distance from the chord's midpoint to the centre. A positive bulge has its centre
        // on the left of the chord, and past a half circle the cosine turns negative, which moves
        // the centre to the other side without a separate case.
        const double h = r * std::cos(included / 2.0);
        const ZcGePoint2d centre = a + chord * 0.5 + left * (bulges[i] > 0 ? h : -h);
        const double start = std::atan2(a.y - centre.y, a.x - centre.x);
        const double signedIncluded = bulges[i] > 0 ? included : -included;
        // One chord for about every pi / 32 of arc and at least four: a half circle gets 32
        // chords, a very flat arc 4.
        const int steps = std::max(4, static_cast<int>(included / (3.14159265358979 / 32)));
        for (int k = 1; k < steps; ++k) {
            const double t = start + signedIncluded * k / steps;
            out.append(ZcGePoint2d(centre.x + r * std::cos(t), centre.y + r * std::sin(t)));
        }
    }
    return out;
}

// Casts a ray from p towards positive x and flips the answer at each edge it crosses, so the
// loop's direction does not matter.
bool regionInsideLoop(const ZcGePoint2dArray& loop, const ZcGePoint2d& p) {
    bool inside = false;
    const int n = loop.length();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const ZcGePoint2d& a = loop[i];
        const ZcGePoint2d& b = loop[j];
        // One end must be strictly above p and the other not. A vertex level with p is thus not
        // counted twice on a passing edge, and horizontal edges drop out before the division by
        // b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace

ZcDbRegion::ZcDbRegion() = default;
ZcDbRegion::~ZcDbRegion() = default;

// New regions are appended to what the array already holds. Curves are read only and stay with the
// caller.
Zcad::ErrorStatus ZcDbRegion::createFromCurves(const ZcDbVoidPtrArray& curveSegments,
                                               ZcDbVoidPtrArray& regions) {
    int made = 0;
    for (void* item : curveSegments) {
        // The cast from void* adjusts nothing, so the entries have to be stored as ZcRxObject
        // pointers.
        auto* object = static_cast<ZcRxObject*>(item);
        Loop loop;
        double elevation = 0;
        ZcGeVector3d normal = ZcGeVector3d::kZAxis;
        if (const ZcDbPolyline* polyline = ZcDbPolyline::cast(object)) {
            // Two vertices are enough, because bulged segments between them can still enclose an
            // area.
            if (!polyline->isClosed() || polyline->numVerts() < 2) continue;
            for (unsigned i = 0; i < polyline->numVerts(); ++i) {
                ZcGePoint2d p;
                double bulge = 0;
                polyline->getPointAt(i, p);
                polyline->getBulgeAt(i, bulge);
                loop.vertices.append(p);
                loop.bulges.append(bulge);
            }
            elevation = polyline->elevation();
            normal = polyline->normal();
        } else if (const ZcDbCircle* circle = ZcDbCircle::cast(object)) {
            if (circle->radius() <= 0) continue;
            normal = circle->normal();
            // In the plane's own coordinates the centre's x and y place the loop and its z is the
            // elevation.
            const ZcGePoint3d c = ZcGeMatrix3d::worldToPlane(normal) * circle->center();
            elevation = c.z;
            // The circle becomes two half circles between its leftmost and rightmost points, each
            // with bulge 1. A centre of (5, 0) and radius 2 give the vertices (3, 0) and (7, 0).
            loop.vertices.append(ZcGePoint2d(c.x - circle->radius(), c.y));
            loop.vertices.append(ZcGePoint2d(c.x + circle->radius(), c.y));
            loop.bulges.append(1.0);
            loop.bulges.append(1.0);
        } else {
            continue;
        }
        auto* region = new ZcDbRegion;
        region->m_elevation = elevation;
        region->m_normal = normal;
        region->m_loops.push_back(std::move(loop));
        regions.append(region);
        ++made;
    }
    return made > 0 ? Zcad::eOk : Zcad::eInvalidInput;
}

int ZcDbRegion::numLoops() const {
    assertReadEnabled();
    return static_cast<int>(m_loops.size());
}

double ZcDbRegion::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

ZcGeVector3d ZcDbRegion::normal() const {
    assertReadEnabled();
    return m_normal;
}

Zcad::ErrorStatus ZcDbRegion::getArea(double& area) const {
    assertReadEnabled();
    std::vector<ZcGePoint2dArray> sampled;
    // The samples keep the order of m_loops, so index k means the same loop in both lists.
    for (const Loop& loop : m_loops)
        sampled.push_back(regionSampledLoop(loop.vertices, loop.bulges));
    double total = 0.0;
    for (std::size_t k = 0; k < m_loops.size(); ++k) {
        int depth = 0;
        // Counts how many other loops surround this one. Its first vertex alone decides, which
        // holds as long as loops do not cross.
        for (std::size_t other = 0; other < m_loops.size(); ++other)
            if (other != k && regionInsideLoop(sampled[other], m_loops[k].vertices[0])) ++depth;
        const double own =
            std::fabs(regionLoopDoubleArea(m_loops[k].vertices, m_loops[k].bulges)) / 2.0;
        // An even depth is filled and an odd one is a hole. Nested squares with sides 10, 4 and 2
        // give 100 - 16 + 4 = 88. The absolute value above makes this independent of each loop's
        // direction.
        total += depth % 2 == 0 ? own : -own;
    }
    area = total;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRegion::getPerimeter(double& perimeter) const {
    assertReadEnabled();
    double total = 0.0;
    for (const Loop& loop : m_loops) total += regionLoopLength(loop.vertices, loop.bulges);
    perimeter = total;
    return Zcad::eOk;
}

bool ZcDbRegion::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    // The rightmost factor applies first: the points are lifted to the elevation within the
    // plane's coordinates and only then turned into world space.
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(m_normal) *
                                 ZcGeMatrix3d::translation(ZcGeVector3d(0, 0, m_elevation));
    for (const Loop& loop : m_loops) {
        ZcGePoint2dArray flat = regionSampledLoop(loop.vertices, loop.bulges);
        if (flat.length() == 0) continue;
        flat.append(flat[0]);
        ZcGePoint3dArray outline;
        for (const ZcGePoint2d& p : flat) outline.append(toWorld * ZcGePoint3d(p.x, p.y, 0.0));
        mode->geometry().polyline(std::uint32_t(outline.length()), outline.asArrayPtr());
    }
    return true;
}

// The order of the items is the format: version, elevation, normal, loop count, then for each loop
// its vertex count and its vertex and bulge pairs. dwgInFields reads them in the same order.
Zcad::ErrorStatus ZcDbRegion::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kRegionVersion);
    filer->writeDouble(m_elevation);
    filer->writeVector3d(m_normal);
    filer->writeInt32(static_cast<std::int32_t>(m_loops.size()));
    for (const Loop& loop : m_loops) {
        filer->writeInt32(loop.vertices.length());
        for (int i = 0; i < loop.vertices.length(); ++i) {
            filer->writePoint2d(loop.vertices[i]);
            filer->writeDouble(loop.bulges[i]);
        }
    }
    return filer->filerStatus();
}

// Reads everything into locals and replaces the region's own members at the end, so a failure
// leaves them as they were. The base class's fields have already been read by then.
Zcad::ErrorStatus ZcDbRegion::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    double elevation = 0;
    ZcGeVector3d normal;
    std::int32_t count = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Checked before further reading, since a newer layout may differ from here on. The filer's
    // status is not changed.
    if (version > kRegionVersion) return Zcad::eMakeMeProxy;
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    filer->readInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Counts beyond what the stream can hold are damage; nothing is kept.
    if (count < 0 || std::size_t(count) * 4 > filer->bytesLeft()) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<Loop> loops;
    for (std::int32_t l = 0; l < count; ++l) {
        Loop loop;
        std::int32_t n = 0;
        if (filer->readInt32(&n) != Zcad::eOk) return filer->filerStatus();
        // Each vertex takes 24 bytes, two doubles for the point and one for the bulge, so 10
        // vertices need 240 bytes left. The test for n < 2 comes first and keeps a negative count
        // from becoming a huge unsigned size.
        if (n < 2 || std::size_t(n) * 24 > filer->bytesLeft()) {
            filer->setFilerStatus(Zcad::eFilerError);
            return filer->filerStatus();
        }
        for (std::int32_t i = 0; i < n; ++i) {
            ZcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            // The status after the bulge also covers the point read just before, so one check
            // serves both.
            if (filer->readDouble(&b) != Zcad::eOk) return filer->filerStatus();
            loop.vertices.append(p);
            loop.bulges.append(b);
        }
        loops.push_back(std::move(loop));
    }
    m_elevation = elevation;
    m_normal = normal;
    m_loops = std::move(loops);
    return Zcad::eOk;
}

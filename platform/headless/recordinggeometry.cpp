/*
 * Turns drawing calls into RecordedPrimitive values instead of pixels. A drawing method checks its
 * input, takes a primitive from start(), which stamps it with the traits, marker, clip and depth
 * in force, fills in world coordinates through the current transform, and passes it to the owner
 * through finish(). Convenience forms reduce to a few recorders: circles and arcs meet in
 * recordArc(), elliptical arcs become polylines, and polygon lists are split into single polygons.
 * The drawing methods return false whether or not something was recorded, so the result tells a
 * caller nothing about refused input. Transforms and clips are stacks, and pushes and pops must
 * balance.
 */
#include "headless/recordinggeometry.h"

#include <cmath>

#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgitextstyle.h"

namespace tqheadless {

namespace {
// Outlines of circles and arcs get this many points per full turn: enough
// for a smooth picture, few enough for readable dumps of the points.
constexpr int kPointsPerTurn = 72;
}  // namespace

// The state is copied now, not when the primitive is finished, so later trait changes cannot reach
// it. Only the innermost clip is taken; outer boundaries are not intersected with it. With no clip
// in force the primitive's clip stays empty.
RecordedPrimitive RecordingGeometry::start(RecordedPrimitive::Kind kind) const {
    RecordedPrimitive p;
    p.kind = kind;
    p.traits = m_owner.traits().current();
    p.marker = m_owner.traits().marker();
    if (!m_clips.empty()) p.clip = m_clips.back();
    p.depth = m_depth;
    return p;
}

void RecordingGeometry::finish(RecordedPrimitive&& p) const {
    m_owner.record(std::move(p));
}

// A zero normal defines no plane: nothing is pushed and false is returned, so the caller must not
// pop for it.
bool RecordingGeometry::pushModelTransform(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return false;
    // A normal stands for the plane's arbitrary-axis frame, as entity
    // coordinate systems are built.
    return pushModelTransform(ZcGeMatrix3d::planeToWorld(normal.normal()));
}

// The new transform multiplies from the right, so it acts on a point before the outer ones. With a
// shift of 10 along x outside and a scale of 2 inside, x = 1 becomes 2 and then 12. The whole
// previous product is saved, so a pop restores it exactly, without an inverse.
bool RecordingGeometry::pushModelTransform(const ZcGeMatrix3d& xform) {
    m_stack.push_back(m_xform);
    m_xform = m_xform * xform;
    return true;
}

// With nothing pushed, the transform stays as it is and false is returned.
bool RecordingGeometry::popModelTransform() {
    if (m_stack.empty()) return false;
    m_xform = m_stack.back();
    m_stack.pop_back();
    return true;
}

// Screen-dependent transforms have no screen to follow: the identity is
// pushed so that the caller's pop stays balanced.
ZcGeMatrix3d RecordingGeometry::pushPositionTransform(ZcGiPositionTransformBehavior,
                                                      const ZcGePoint3d&) {
    pushModelTransform(ZcGeMatrix3d());
    return {};
}
ZcGeMatrix3d RecordingGeometry::pushPositionTransform(ZcGiPositionTransformBehavior,
                                                      const ZcGePoint2d&) {
    pushModelTransform(ZcGeMatrix3d());
    return {};
}
ZcGeMatrix3d RecordingGeometry::pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint3d&) {
    pushModelTransform(ZcGeMatrix3d());
    return {};
}
ZcGeMatrix3d RecordingGeometry::pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint2d&) {
    pushModelTransform(ZcGeMatrix3d());
    return {};
}
ZcGeMatrix3d RecordingGeometry::pushOrientationTransform(ZcGiOrientationTransformBehavior) {
    pushModelTransform(ZcGeMatrix3d());
    return {};
}

// Shared by circles and arcs. It works in model coordinates and sends each sampled point through
// the transform, so an unevenly scaled circle still gets its true elliptical outline. A radius of
// zero or less, a zero normal or a zero start vector records nothing.
bool RecordingGeometry::recordArc(const ZcGePoint3d& center, double radius,
                                  const ZcGeVector3d& normal, const ZcGeVector3d& startVector,
                                  double sweep, ZcGiArcType type, bool circle) const {
    if (radius <= 0.0 || normal.isZeroLength() || startVector.isZeroLength()) return false;
    RecordedPrimitive p =
        start(circle ? RecordedPrimitive::Kind::kCircle : RecordedPrimitive::Kind::kArc);
    ZcGeVector3d n = normal.normal();
    // Removes the part of the start vector along the normal, so that the radius lies in the arc's
    // plane: normal (0,0,1) and start (3,0,4) give (3,0,0), then (1,0,0). A start parallel to the
    // normal leaves nothing, and a perpendicular is taken instead.
    ZcGeVector3d s = startVector - n * startVector.dotProduct(n);
    if (s.isZeroLength()) s = n.perpVector();
    s = s.normal();
    // A full turn takes 72 steps and a quarter turn 18; the minimum of 8 keeps short arcs smooth.
    // The loop includes both ends, so a full circle has 73 points, the last falling on the first.
    int steps =
        std::max(8, static_cast<int>(std::ceil(std::abs(sweep) / (2 * M_PI) * kPointsPerTurn)));
    for (int i = 0; i <= steps; ++i) {
        ZcGeVector3d v = s;
        v.rotateBy(sweep * i / steps, n);
        p.outline.push_back(world(center + v * radius));
    }
    // A sector's outline runs from the arc's end to the centre and back to the start; any other
    // type but the simple one closes straight to the start, along the chord. Simple arcs stay
    // open.
    if (!circle && type == kZcGiArcSector) p.outline.push_back(world(center));
    if (!circle && type != kZcGiArcSimple) p.outline.push_back(p.outline.front());
    p.center = world(center);
    // The radius is carried over as a vector, so its length picks up the transform's scale: radius
    // 3 under a uniform scale of 2 gives 6. Under uneven scaling it is the radius in the start
    // direction.
    ZcGeVector3d wr = worldVector(s * radius);
    p.radius = wr.length();
    p.normal = worldVector(n).normal();
    p.startVector = wr.normal();
    p.sweep = sweep;
    p.arcType = type;
    // `points` holds only the defining points: the start for a circle, the start and end for an
    // arc. The dump reads the start from index 0.
    p.points = {world(center + s * radius)};
    if (!circle) {
        ZcGeVector3d e = s;
        e.rotateBy(sweep, n);
        p.points.push_back(world(center + e * radius));
    }
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::circle(const ZcGePoint3d& center, double radius,
                               const ZcGeVector3d& normal) const {
    // A zero normal falls back to the z axis here, so the circle is still recorded, while
    // circularArc() passes it on and recordArc() refuses it.
    ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
    return recordArc(center, radius, n, n.perpVector(), 2 * M_PI, kZcGiArcSimple, true);
}

bool RecordingGeometry::circle(const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                               const ZcGePoint3d& p3) const {
    bool ok = false;
    ZcGeCircArc3d arc;
    arc.set(p1, p2, p3, ok);
    if (!ok) return false;
    // Starting from p1 makes the outline begin at the first of the caller's points.
    return recordArc(arc.center(), arc.radius(), arc.normal(), p1 - arc.center(), 2 * M_PI,
                     kZcGiArcSimple, true);
}

bool RecordingGeometry::circularArc(const ZcGePoint3d& center, double radius,
                                    const ZcGeVector3d& normal, const ZcGeVector3d& startVector,
                                    double sweepAngle, ZcGiArcType arcType) const {
    return recordArc(center, radius, normal, startVector, sweepAngle, arcType, false);
}

bool RecordingGeometry::circularArc(const ZcGePoint3d& s, const ZcGePoint3d& m,
                                    const ZcGePoint3d& e, ZcGiArcType arcType) const {
    bool ok = false;
    ZcGeCircArc3d arc;
    arc.set(s, m, e, ok);
    if (!ok) {
        // Collinear points draw the chord, as the host does.
        ZcGePoint3d pts[2] = {s, e};
        return polyline(2, pts);
    }
    return recordArc(arc.center(), arc.radius(), arc.normal(), s - arc.center(),
                     arc.endAng() - arc.startAng(), arcType, false);
}

bool RecordingGeometry::polyline(const ZcGiPolyline& pl) const {
    return polyline(pl.points(), pl.vertexList(), pl.normal(), pl.baseSubEntMarker());
}

// Needs at least two points. Without a usable normal the primitive keeps its default z axis, and
// without a positive base marker it keeps the marker from the traits.
bool RecordingGeometry::polyline(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                                 const ZcGeVector3d* normal, ZcGsMarker baseSubEntMarker) const {
    if (nbPoints < 2 || !vertexList) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kPolyline);
    for (std::uint32_t i = 0; i < nbPoints; ++i) p.points.push_back(world(vertexList[i]));
    if (normal && !normal->isZeroLength()) p.normal = worldVector(*normal).normal();
    // A base marker numbers the segments from it, as the host does.
    if (baseSubEntMarker > 0) p.marker = baseSubEntMarker;
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::polyPolyline(std::uint32_t nbPolylines, const ZcGiPolyline* pls) const {
    for (std::uint32_t i = 0; i < nbPolylines; ++i) polyline(pls[i]);
    return false;
}

bool RecordingGeometry::polygon(std::uint32_t nbPoints, const ZcGePoint3d* vertexList) const {
    if (nbPoints < 3 || !vertexList) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kPolygon);
    for (std::uint32_t i = 0; i < nbPoints; ++i) p.points.push_back(world(vertexList[i]));
    finish(std::move(p));
    return false;
}

// The polygons' points lie one after another in a single list. Counts of 4 and 3 take points 0 to
// 3 and then 4 to 6. A polygon of fewer than three points is skipped by polygon(), but its points
// are still stepped over, so the next one starts in the right place.
bool RecordingGeometry::polyPolygon(std::uint32_t numIndices, const std::uint32_t*,
                                    const ZcGePoint3d*, const std::uint32_t* numPoints,
                                    const ZcGePoint3d* points) const {
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < numIndices; ++i) {
        polygon(numPoints[i], points + at);
        at += numPoints[i];
    }
    return false;
}

bool RecordingGeometry::mesh(std::uint32_t rows, std::uint32_t columns,
                             const ZcGePoint3d* vertexList, const ZcGiEdgeData*,
                             const ZcGiFaceData*, const ZcGiVertexData*, bool) const {
    if (rows < 2 || columns < 2 || !vertexList) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kMesh);
    p.rows = rows;
    p.columns = columns;
    // The caller's list must hold rows times columns vertices: 3 rows of 4 columns read 12 points.
    // Their order is kept.
    for (std::uint32_t i = 0; i < rows * columns; ++i) p.points.push_back(world(vertexList[i]));
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::shell(std::uint32_t nbVertex, const ZcGePoint3d* vertexList,
                              std::uint32_t faceListSize, const std::int32_t* faceList,
                              const ZcGiEdgeData*, const ZcGiFaceData*, const ZcGiVertexData*,
                              const resbuf*, bool) const {
    if (!vertexList || !faceList) return false;
    // The face list must index vertices that exist; a bad list draws nothing.
    for (std::uint32_t i = 0; i < faceListSize;) {
        // Each face is a count followed by that many vertex indices, and the count's sign is
        // ignored for the check. In {3,0,1,2,-3,0,2,3} the faces begin at 0 and 4. The whole list
        // is checked before start(), so one bad face rejects the shell and no half-filled
        // primitive is recorded.
        std::int32_t n = std::abs(faceList[i]);
        if (n == 0 || i + static_cast<std::uint32_t>(n) >= faceListSize) return false;
        for (std::int32_t k = 1; k <= n; ++k)
            if (faceList[i + k] < 0 || static_cast<std::uint32_t>(faceList[i + k]) >= nbVertex)
                return false;
        i += static_cast<std::uint32_t>(n) + 1;
    }
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kShell);
    for (std::uint32_t i = 0; i < nbVertex; ++i) p.points.push_back(world(vertexList[i]));
    // The list is stored as given, signs of the counts included, so a reader has to take the
    // absolute value as well.
    p.faces.assign(faceList, faceList + faceListSize);
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                             const ZcGeVector3d& direction, const ZCHAR* msg, std::int32_t length,
                             bool raw, const ZcGiTextStyle& style) const {
    if (!msg) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kText);
    // A negative length means the text runs to its terminating null; otherwise exactly `length`
    // characters are taken, and the buffer must hold that many.
    std::wstring s =
        length < 0 ? std::wstring(msg) : std::wstring(msg, static_cast<std::size_t>(length));
    p.text = s;
    p.shown = ZcGiTextStyle::shownText(s.c_str(), static_cast<int>(s.size()), raw);
    p.center = world(position);
    p.points = {p.center};
    p.normal = normal.isZeroLength() ? ZcGeVector3d::kZAxis : worldVector(normal).normal();
    ZcGeVector3d dir = direction.isZeroLength() ? ZcGeVector3d::kXAxis : direction;
    // The transform scales heights and widths as it scales the direction.
    ZcGeVector3d wdir = worldVector(dir.normal());
    // The direction had unit length before the transform, so its length now is the scale along the
    // text: a text size of 2.5 under a scale of 4 is recorded as height 10. The measured width
    // takes the same factor.
    double scale = wdir.length();
    p.direction = wdir.normal();
    p.height = style.textSize() * scale;
    p.widthFactor = style.xScale();
    p.oblique = style.obliquingAngle();
    p.bold = style.isBold();
    p.italic = style.isItalic();
    p.width = style.extents(s.c_str(), false, static_cast<int>(s.size()), raw).x * scale;
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                             const ZcGeVector3d& direction, double height, double width,
                             double oblique, const ZCHAR* msg) const {
    // The loose values go into a temporary style so that both forms record alike; the text is
    // null-terminated and not raw.
    ZcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    return text(position, normal, direction, msg, -1, false, style);
}

bool RecordingGeometry::xline(const ZcGePoint3d& p1, const ZcGePoint3d& p2) const {
    // Two equal points give no direction, so no line is recorded; ray() applies the same rule.
    if (p1.isEqualTo(p2)) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kXline);
    p.points = {world(p1), world(p2)};
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const {
    if (base.isEqualTo(through)) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kRay);
    p.points = {world(base), world(through)};
    finish(std::move(p));
    return false;
}

bool RecordingGeometry::pline(const ZcDbPolyline& pl, std::uint32_t fromIndex,
                              std::uint32_t numSegs) const {
    unsigned n = pl.numVerts();
    if (n == 0) return false;
    RecordedPrimitive p = start(RecordedPrimitive::Kind::kPline);
    // Zero segments means everything up to the last vertex. Otherwise one more vertex than
    // segments is taken, capped at the end: with 5 vertices, from 1 with 2 segments, vertices 1 to
    // 3 are read. The check for zero vertices above also keeps n - 1 from wrapping around.
    unsigned last = numSegs == 0 ? n - 1 : std::min(n - 1, fromIndex + numSegs);
    for (unsigned i = fromIndex; i <= last; ++i) {
        ZcGePoint3d v;
        double b = 0.0;
        pl.getPointAt(i, v);
        pl.getBulgeAt(i, b);
        p.points.push_back(world(v));
        p.bulges.push_back(b);
    }
    // A part of a closed polyline is recorded as open, or it would gain a closing segment the
    // caller did not ask for.
    p.closed = pl.isClosed() && numSegs == 0;
    p.normal = worldVector(pl.normal()).normal();
    // A polyline of its own thickness stands as a wall in 3D views.
    if (pl.thickness() != 0.0) p.traits.thickness = pl.thickness();
    double width = 0.0;
    // The width is scaled by what the transform does to a unit vector in the polyline's plane:
    // width 0.5 under a uniform scale of 2 becomes 1. Without a constant width, plineWidth stays
    // 0.
    if (pl.getConstantWidth(width) == Zcad::eOk)
        p.plineWidth = width * worldVector(pl.normal().perpVector().normal()).length();
    // The outline with arcs sampled, for pictures and extents.
    std::size_t count = p.points.size();
    // A closed polyline has one segment more, from the last vertex back to the first: with 4
    // vertices, segment 3 ends at (3 + 1) % 4 = 0. An open one has 3, and its last bulge is not
    // used.
    std::size_t segs = p.closed ? count : count - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        ZcGePoint3d a = p.points[i];
        ZcGePoint3d b = p.points[(i + 1) % count];
        double bulge = p.bulges[i];
        if (bulge == 0.0) {
            p.outline.push_back(a);
            continue;
        }
        // An arc segment turns by 4·atan(bulge) about its centre.
        double sweep = 4.0 * std::atan(bulge);
        // From here on everything is in world coordinates, as the points were transformed above.
        // For a chord from (0,0) to (2,0) and a quarter turn, half is 1, r is 1.414 and h is 1, so
        // the centre is (1,1), left of the chord. A negative bulge puts it on the right. Past a
        // half turn the cosine, and so h, is negative, which moves the centre across the chord.
        ZcGeVector3d chord = b - a;
        double half = chord.length() / 2.0;
        double r = half / std::sin(std::abs(sweep) / 2.0);
        ZcGeVector3d n3 = p.normal;
        ZcGeVector3d toCenter = n3.crossProduct(chord).normal() * (bulge > 0 ? 1.0 : -1.0);
        double h = r * std::cos(std::abs(sweep) / 2.0);
        ZcGePoint3d c = a + chord / 2.0 + toCenter * h;
        int steps = std::max(4, static_cast<int>(std::abs(sweep) / (2 * M_PI) * kPointsPerTurn));
        // The segment's end is left out, since the next segment or the final push_back adds it;
        // including it here would double the point.
        for (int k = 0; k < steps; ++k) {
            ZcGeVector3d v = a - c;
            v.rotateBy(sweep * k / steps, n3);
            p.outline.push_back(c + v);
        }
    }
    p.outline.push_back(p.closed ? p.points.front() : p.points.back());
    finish(std::move(p));
    return false;
}

// A drawable that is no entity is skipped. The nested entity draws through the same owner, so its
// primitives land in the same recording, one level deeper.
bool RecordingGeometry::draw(ZcGiDrawable* drawable) const {
    const ZcDbEntity* e = ZcDbEntity::cast(reinterpret_cast<ZcRxObject*>(drawable));
    if (!e) return false;
    // A nested drawable draws with its own traits; the caller's come back after.
    RecordedTraits saved = m_owner.traits().current();
    ++m_depth;
    zcgiDrawEntity(e, &m_owner);
    --m_depth;
    // `saved` has to be a copy: current() returns a reference to the live traits, which the nested
    // entity may have changed by now.
    m_owner.traits().restore(saved);
    return false;
}

bool RecordingGeometry::rowOfDots(int count, const ZcGePoint3d& from,
                                  const ZcGeVector3d& step) const {
    for (int i = 0; i < count; ++i) {
        // Multiplying by the index, not adding the step repeatedly, keeps rounding errors from
        // building up along the row.
        ZcGePoint3d pt = from + step * i;
        polypoint(1, &pt);
    }
    return false;
}

bool RecordingGeometry::ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                                      double major, double minor, double startAng, double endAng,
                                      double tilt, ZcGiArcType) const {
    if (major <= 0.0 || minor <= 0.0) return false;
    ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
    ZcGeVector3d x = n.perpVector().normal();
    x.rotateBy(tilt, n);
    ZcGeVector3d y = n.crossProduct(x);
    double sweep = endAng - startAng;
    // An end at or before the start runs on through zero: from 270 to 90 degrees is -180, so the
    // sweep becomes 180. Equal angles give the full ellipse.
    if (sweep <= 0) sweep += 2 * M_PI;
    int steps = std::max(8, static_cast<int>(sweep / (2 * M_PI) * kPointsPerTurn));
    std::vector<ZcGePoint3d> pts;
    for (int i = 0; i <= steps; ++i) {
        double t = startAng + sweep * i / steps;
        pts.push_back(center + x * (major * std::cos(t)) + y * (minor * std::sin(t)));
    }
    // The points are still in model coordinates, because polyline() applies the transform; calling
    // world() above would apply it twice.
    return polyline(static_cast<std::uint32_t>(pts.size()), pts.data());
}

bool RecordingGeometry::pushClipBoundary(ZcGiClipBoundary* b) {
    // A refused boundary is not pushed, so the caller must pop only after true, or it would drop
    // an outer clip.
    if (!b || b->m_vNormal.isZeroLength() || b->m_aptPoints.length() < 2) return false;
    // The contour lies in the plane through the boundary's point.
    ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(b->m_vNormal.normal());
    std::vector<ZcGePoint3d> contour;
    for (int i = 0; i < b->m_aptPoints.length(); ++i) {
        const ZcGePoint2d& q = b->m_aptPoints[i];
        // The 2D point is turned as a vector, so only the plane's axes act on it, and the
        // boundary's own point then serves as origin. The contour is fixed in world coordinates
        // here; transforms pushed later do not move it.
        contour.push_back(world(b->m_ptPoint + toWorld * ZcGeVector3d(q.x, q.y, 0.0)));
    }
    m_clips.emplace_back(std::move(contour));
    return true;
}

// Does nothing when no clip is in force. Primitives already recorded keep their boundary, as they
// share its point list.
void RecordingGeometry::popClipBoundary() {
    if (!m_clips.empty()) m_clips.pop_back();
}

}  // namespace tqheadless

/*
 * Turns drawing primitives into host entities and hands them to the owning TqGiWorldDraw. Where
 * clip boundaries are set, polylines, polygons, faces and texts are first cut or tested against
 * them; finish() then gives a new entity the model transform and the current traits and appends
 * it. Level shapes end as lightweight polylines or solid hatches, shapes of varying height as 3D
 * polylines, and shells and meshes as one mesh entity or as single faces. Transforms and clip
 * boundaries are state shared by the calls that follow, so pushes and pops have to be paired.
 */
#include "tqobjects/tqgiworldgeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "tqmathematics/tqmtmathematics.h"
#include "tqobjects/tqgisubentitytraits.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

// The location of a point against a closed contour: 0 outside, 1 inside,
// 2 on it; -1 when the service cannot tell.
int locate(const ZcGePolyline3d& contour, const ZcGePoint3d& point) {
    TqMtMathematics maths;
    int location = -1;
    if (maths.tqmtPointLocationContour(contour, point, location) != 0) return -1;
    return location;
}

bool insideOrOn(int location) {
    return location == 1 || location == 2;
}

// Whether a piece that the clipping service left whole lies inside: its
// points located in order, a run of points on the contour decided by the
// midpoints between them.
bool wholePieceInside(const ZcGePolyline3d& contour, const ZcArray<ZcGePoint3d>& piece) {
    int state = locate(contour, piece[0]);
    for (int i = 1; i < piece.length(); ++i) {
        const int at = locate(contour, piece[i]);
        if (state == 2) {
            // Two neighbours on the contour do not tell the side: on a U-shaped contour the
            // segment between the tips of the arms runs outside although both its ends are on the
            // contour. Its midpoint decides.
            state = at == 2 ? locate(contour, piece[i - 1] + (piece[i] - piece[i - 1]) * 0.5) : at;
        } else if (at != state) {
            return false;
        }
    }
    return insideOrOn(state);
}

// Takes the pieces the clipping service made (the caller owns them).
void takePieces(ZcArray<void*>& made, std::vector<ZcArray<ZcGePoint3d>>& out) {
    // Pieces of fewer than two points are dropped, but each piece is deleted, kept or not;
    // deleting null does nothing.
    for (void* p : made) {
        auto* piece = static_cast<ZcGePolyline3d*>(p);
        if (piece && piece->numFitPoints() >= 2) out.push_back(piece->fitPoints());
        delete piece;
    }
    made.setLogicalLength(0);
}

// The angle of a direction in the plane through the origin with the normal.
double angleInPlane(const ZcGeVector3d& direction, const ZcGeVector3d& normal) {
    // A zero normal is read as the z axis. The direction is turned into the plane's own axes
    // first, so its x and y alone give the angle: (0, 1) in the plane gives pi/2.
    const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
    const ZcGeVector3d d = ZcGeMatrix3d::worldToPlane(n) * direction;
    return std::atan2(d.y, d.x);
}

// The comparison is exact: heights of 1.0 and 1.0000001 differ, and the shape is then built as a
// 3D polyline. An empty list counts as level.
bool sameZ(const ZcArray<ZcGePoint3d>& points) {
    for (const ZcGePoint3d& p : points)
        if (p.z != points[0].z) return false;
    return true;
}

// The corners of a piece without its closing point, repeated points and
// points on the straight line between their neighbours (seen from above).
std::vector<ZcGePoint3d> meshCutCorners(const ZcArray<ZcGePoint3d>& piece, double tol) {
    std::vector<ZcGePoint3d> out;
    for (const ZcGePoint3d& p : piece)
        if (out.empty() || out.back().distanceTo(p) > tol) out.push_back(p);
    while (out.size() > 1 && out.front().distanceTo(out.back()) <= tol) out.pop_back();
    // At least three corners stay. After an erase i stands still, because the next corner has
    // moved into its place.
    for (std::size_t i = 0; out.size() > 3 && i < out.size();) {
        const ZcGePoint3d& a = out[(i + out.size() - 1) % out.size()];
        const ZcGePoint3d& b = out[i];
        const ZcGePoint3d& c = out[(i + 1) % out.size()];
        const double across = std::hypot(c.x - a.x, c.y - a.y);
        // off is twice the area of the triangle a, b, c, which is across times the distance of b
        // from the line a-c; comparing it with tol * across therefore tests that distance. For
        // (0,0), (5,0), (10,0) off is 0 and the middle point goes.
        const double off = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(off) <= tol * across)
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return out;
}

// Twice the signed area of a polygon seen from above.
double meshCutArea2(const std::vector<ZcGePoint3d>& poly) {
    double a = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ZcGePoint3d& p = poly[i];
        const ZcGePoint3d& q = poly[(i + 1) % poly.size()];
        // Positive when the corners run counter-clockwise: the unit square from (0,0) over (1,0)
        // sums to 2, and to -2 the other way round.
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Twice the signed area of the triangle a, b, c seen from above, positive for a left turn at b:
// (0,0), (1,0), (1,1) gives 1. The ear test and the convexity test need only its sign.
double meshCutTurn(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Triangles (indices) of a simple polygon seen from above, cut off ear by ear.
std::vector<std::array<std::size_t, 3>> meshCutTriangles(const std::vector<ZcGePoint3d>& poly) {
    std::vector<std::array<std::size_t, 3>> out;
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    const double sense = meshCutArea2(poly) < 0 ? -1.0 : 1.0;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const std::size_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            // A reflex or straight corner is no ear: the triangle over it would lie outside the
            // polygon or have no area.
            if (sense * meshCutTurn(poly[a], poly[b], poly[c]) <= 0.0) continue;
            bool empty = true;
            // An ear must hold no other remaining corner; one on its border counts as held, hence
            // the >= 0 tests.
            for (std::size_t k : left) {
                if (k == a || k == b || k == c) continue;
                if (sense * meshCutTurn(poly[a], poly[b], poly[k]) >= 0.0 &&
                    sense * meshCutTurn(poly[b], poly[c], poly[k]) >= 0.0 &&
                    sense * meshCutTurn(poly[c], poly[a], poly[k]) >= 0.0)
                    empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // No ear in a polygon the clipping left degenerate: a fan closes it.
        if (!cut) {
            for (std::size_t i = 1; i + 1 < left.size(); ++i)
                out.push_back({left[0], left[i], left[i + 1]});
            return out;
        }
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

// Whether a segment seen from above lies on one of the face's edges.
bool meshCutOnEdge(const ZcGePoint3d& a, const ZcGePoint3d& b, const std::vector<ZcGePoint3d>& face,
                   double tol) {
    auto near = [tol](const ZcGePoint3d& p, const ZcGePoint3d& s, const ZcGePoint3d& e) {
        const ZcGeVector2d d(e.x - s.x, e.y - s.y), v(p.x - s.x, p.y - s.y);
        const double len2 = d.dotProduct(d);
        if (len2 <= 0.0) return v.length() <= tol;
        // The clamp keeps the nearest point on the edge itself: a point beyond an end is measured
        // to that end, not to the endless line.
        const double t = std::clamp(v.dotProduct(d) / len2, 0.0, 1.0);
        return (v - d * t).length() <= tol;
    };
    for (std::size_t i = 0; i < face.size(); ++i) {
        const ZcGePoint3d& s = face[i];
        const ZcGePoint3d& e = face[(i + 1) % face.size()];
        // Both ends have to lie near the same edge; a diagonal has its ends on two different edges
        // and is refused.
        if (near(a, s, e) && near(b, s, e)) return true;
    }
    return false;
}

ZcDbObjectId standardTextStyle(ZcDbDatabase* db) {
    if (!db) return ZcDbObjectId::kNull;
    ZcDbTextStyleTable* table = nullptr;
    ZcDbObjectId id;
    if (db->getTextStyleTable(table, ZcDb::kForRead) == Zcad::eOk) {
        if (table->getAt(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId::kNull;
        table->close();
    }
    return id.isNull() ? db->textstyle() : id;
}

std::wstring upper(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

bool sameIgnoringCase(const ZCHAR* a, const ZCHAR* b) {
    return upper(a ? a : L"") == upper(b ? b : L"");
}

// The record of the working database that matches the style, made when
// none does; the standard style when it cannot be made.
ZcDbObjectId textStyleRecordFor(const ZcGiTextStyle& style) {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    std::wstring base = style.styleName();
    // A style without a name is named after its font file: simplex.shx gives SIMPLEX. The big
    // font's name serves when there is no main font.
    if (base.empty()) {
        const std::wstring file = *style.fileName() ? style.fileName() : style.bigFontFileName();
        base = upper(std::filesystem::path(file).stem().wstring());
    }
    std::wstring candidate = base;
    // Tries the name, then name(1), name(2) and so on, until a record matches or a name is free.
    // The free name is the one a new record gets below, so an existing record with another font is
    // left unchanged.
    for (int k = 1; db; ++k) {
        ZcDbTextStyleTable* table = nullptr;
        if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) break;
        ZcDbObjectId id;
        const bool found = table->getAt(candidate.c_str(), id) == Zcad::eOk;
        table->close();
        if (!found) break;
        ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
        if (record.openStatus() == Zcad::eOk) {
            const ZCHAR* file = nullptr;
            const ZCHAR* big = nullptr;
            record->fileName(file);
            record->bigFontFileName(big);
            const std::int16_t flags = record->flagBits();
            // Size, width factor and oblique angle are not compared, since captureText() sets them
            // on each text.
            if (sameIgnoringCase(file, style.fileName()) &&
                sameIgnoringCase(big, style.bigFontFileName()) &&
                record->isVertical() == style.isVertical() &&
                ((flags & 2) != 0) == style.isBackward() &&
                ((flags & 4) != 0) == style.isUpsideDown())
                return id;
        }
        candidate = base + wc::format(L"(%i)", k);
    }
    if (db && !candidate.empty()) {
        ZcDbTextStyleTable* table = nullptr;
        if (db->getTextStyleTable(table, ZcDb::kForWrite) == Zcad::eOk) {
            auto* record = new ZcDbTextStyleTableRecord();
            ZcDbObjectId id;
            Zcad::ErrorStatus es = record->setName(candidate.c_str());
            if (es == Zcad::eOk) {
                record->setFileName(style.fileName());
                record->setBigFontFileName(style.bigFontFileName());
                record->setTextSize(style.textSize());
                record->setXScale(style.xScale());
                record->setObliquingAngle(style.obliquingAngle());
                record->setIsVertical(style.isVertical());
                record->setFlagBits(static_cast<std::int16_t>((style.isBackward() ? 2 : 0) |
                                                              (style.isUpsideDown() ? 4 : 0)));
                es = table->add(id, record);
            }
            // Once added, the record belongs to the table and is only closed; one that was never
            // added is still ours and is deleted.
            if (es == Zcad::eOk)
                record->close();
            else
                delete record;
            table->close();
            if (es == Zcad::eOk) return id;
        }
    }
    return standardTextStyle(db);
}

}  // namespace

TqGiWorldGeometry::TqGiWorldGeometry(TqGiWorldDraw* pOwner) : m_pOwner(pOwner) {}

TqGiWorldGeometry::~TqGiWorldGeometry() {
    for (ZcGiClipBoundary* b : m_clips) delete b;
}

void TqGiWorldGeometry::getModelToWorldTransform(ZcGeMatrix3d& xform) const {
    xform = m_model;
}

void TqGiWorldGeometry::getWorldToModelTransform(ZcGeMatrix3d& xform) const {
    xform = m_model.inverse();
}

bool TqGiWorldGeometry::pushModelTransform(const ZcGeVector3d& vector) {
    // Nothing is pushed for a zero vector, and false tells the caller that no pop is due.
    if (vector.isZeroLength()) return false;
    return pushModelTransform(ZcGeMatrix3d::translation(vector));
}

bool TqGiWorldGeometry::pushModelTransform(const ZcGeMatrix3d& xform) {
    m_transforms.push_back(xform);
    // The new transform goes on the right, so it acts first: after a move by (10,0,0) and then a
    // turn of 90 degrees about z, the point (1,0,0) turns to (0,1,0) and moves to (10,1,0).
    m_model = m_model * xform;
    return true;
}

bool TqGiWorldGeometry::popModelTransform() {
    if (m_transforms.empty()) return false;
    // The product is undone with the inverse of its last factor, so each pushed matrix must be
    // invertible.
    m_model = m_model * m_transforms.back().inverse();
    m_transforms.pop_back();
    return true;
}

// The position, scale and orientation pushes add nothing to the stack and answer identity.
ZcGeMatrix3d TqGiWorldGeometry::pushPositionTransform(ZcGiPositionTransformBehavior,
                                                      const ZcGePoint3d&) {
    return ZcGeMatrix3d::kIdentity;
}
ZcGeMatrix3d TqGiWorldGeometry::pushPositionTransform(ZcGiPositionTransformBehavior,
                                                      const ZcGePoint2d&) {
    return ZcGeMatrix3d::kIdentity;
}
ZcGeMatrix3d TqGiWorldGeometry::pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint3d&) {
    return ZcGeMatrix3d::kIdentity;
}
ZcGeMatrix3d TqGiWorldGeometry::pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint2d&) {
    return ZcGeMatrix3d::kIdentity;
}
ZcGeMatrix3d TqGiWorldGeometry::pushOrientationTransform(ZcGiOrientationTransformBehavior) {
    return ZcGeMatrix3d::kIdentity;
}

void TqGiWorldGeometry::setModelTransform(const ZcGeMatrix3d& xform) {
    m_model = xform;
    // The history no longer leads to the new matrix, so it is dropped; a pop returns false until
    // something is pushed again.
    m_transforms.clear();
}

// Refuses a null boundary, a zero normal and fewer than two points, since clipContour() needs a
// plane and at least the two corners of a rectangle. The boundary is copied, so the caller's own
// may end before the pop.
bool TqGiWorldGeometry::pushClipBoundary(ZcGiClipBoundary* boundary) {
    if (!boundary || boundary->m_vNormal.isZeroLength() || boundary->m_aptPoints.length() < 2)
        return false;
    m_clips.append(new ZcGiClipBoundary(*boundary));
    return true;
}

void TqGiWorldGeometry::popClipBoundary() {
    if (m_clips.isEmpty()) return;
    delete m_clips.last();
    m_clips.removeLast();
}

ZcGePolyline3d TqGiWorldGeometry::clipContour(const ZcGiClipBoundary& boundary) {
    const ZcGeVector3d z = boundary.m_vNormal.normal();
    const ZcGeVector3d x = z.perpVector().normal();
    const ZcGeVector3d y = x.perpVector().normal();
    const ZcGeMatrix3d toFrame = ZcGeMatrix3d::alignCoordSys(
        ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis, ZcGeVector3d::kZAxis,
        boundary.m_ptPoint, x, y, z);
    const ZcGePoint2dArray& in = boundary.m_aptPoints;
    ZcGePoint2dArray corners;
    // Two points are opposite corners of a rectangle in the boundary's plane: (4,1) and (0,3) give
    // (0,1), (0,3), (4,3), (4,1).
    if (in.length() == 2) {
        const double x0 = std::min(in[0].x, in[1].x), x1 = std::max(in[0].x, in[1].x);
        const double y0 = std::min(in[0].y, in[1].y), y1 = std::max(in[0].y, in[1].y);
        corners = {ZcGePoint2d(x0, y0), ZcGePoint2d(x0, y1), ZcGePoint2d(x1, y1),
                   ZcGePoint2d(x1, y0)};
    } else {
        corners = in;
    }
    ZcGePoint3dArray points;
    for (const ZcGePoint2d& p : corners) points.append(toFrame * ZcGePoint3d(p.x, p.y, 0.0));
    if (!points.isEmpty()) points.append(points[0]);
    return ZcGePolyline3d(points);
}

bool TqGiWorldGeometry::insideAll(const ZcGePoint3d& point) const {
    for (const ZcGiClipBoundary* b : m_clips)
        if (!insideOrOn(locate(clipContour(*b), point))) return false;
    return true;
}

// Takes a new entity and passes it on to the recorder's list. Any clipping has been done before
// this, in the coordinates the primitive was given in. The transform comes before the traits, so a
// thickness arrives as it was set, unscaled.
void TqGiWorldGeometry::finish(ZcDbEntity* pEnt) const {
    if (!pEnt) return;
    pEnt->transformBy(m_model);
    giveTraits(pEnt);
    m_pOwner->appendEntity(pEnt);
}

void TqGiWorldGeometry::giveTraits(ZcDbEntity* pEnt) const {
    const TqGiSubEntityTraits& traits = m_pOwner->traits();
    pEnt->setColor(traits.trueColor(), true);
    pEnt->setLayer(traits.layerId(), true, false);
    pEnt->setLinetype(traits.lineTypeId(), true);
    pEnt->setLinetypeScale(traits.lineTypeScale(), true);
    pEnt->setLineWeight(traits.lineWeight(), true);
    // A thickness in force extrudes what is drawn: the captured entity keeps
    // it (an entity drawn whole keeps its own when none is in force).
    const double thickness = traits.thickness();
    if (thickness == 0.0) return;
    if (auto* line = ZcDbLine::cast(pEnt))
        line->setThickness(thickness);
    else if (auto* circle = ZcDbCircle::cast(pEnt))
        circle->setThickness(thickness);
    else if (auto* arc = ZcDbArc::cast(pEnt))
        arc->setThickness(thickness);
    else if (auto* lw = ZcDbPolyline::cast(pEnt))
        lw->setThickness(thickness);
    else if (auto* pl2 = ZcDb2dPolyline::cast(pEnt))
        pl2->setThickness(thickness);
    else if (auto* text = ZcDbText::cast(pEnt))
        text->setThickness(thickness);
    else if (auto* point = ZcDbPoint::cast(pEnt))
        point->setThickness(thickness);
}

// Each boundary cuts the pieces the previous one left, so what comes out lies within all of them.
// Nothing comes back for a single point or when no part is inside; without boundaries the input
// comes back as its one piece.
std::vector<TqGiWorldGeometry::Points> TqGiWorldGeometry::clipPolyline(const Points& points) const {
    if (points.length() < 2) return {};
    std::vector<Points> current{points};
    for (const ZcGiClipBoundary* b : m_clips) {
        const ZcGePolyline3d contour = clipContour(*b);
        std::vector<Points> next;
        for (const Points& piece : current) {
            TqMtMathematics maths;
            ZcArray<void*> made;
            const int status = maths.tqmtClippingObject(contour, ZcGePolyline3d(piece), made);
            // Status 0 with no pieces means that the boundary did not cut: the piece is then
            // wholly in or wholly out, and wholePieceInside() tells which.
            if (status == 0 && !made.isEmpty())
                takePieces(made, next);
            else if (status == 0 && wholePieceInside(contour, piece))
                next.push_back(piece);
            else {
                // A failed cut loses the piece, but what the service had already made is still
                // ours to delete; takePieces() does that, and its output is thrown away.
                std::vector<Points> dropped;
                takePieces(made, dropped);
            }
        }
        current = std::move(next);
    }
    return current;
}

std::vector<TqGiWorldGeometry::Points> TqGiWorldGeometry::clipPolygon(const Points& points) const {
    if (points.length() < 2) return {};
    std::vector<Points> current{points};
    for (const ZcGiClipBoundary* b : m_clips) {
        const ZcGePolyline3d contour = clipContour(*b);
        std::vector<Points> next;
        for (const Points& piece : current) {
            TqMtMathematics maths;
            ZcArray<void*> made;
            const int status = maths.tqmtClippingContour(contour, ZcGePolyline3d(piece), made);
            if (status == 0 && !made.isEmpty()) {
                takePieces(made, next);
            } else if (status == 0) {
                // Unlike in clipPolyline(), a status of 0 without pieces keeps the polygon whole,
                // with no test of its own.
                next.push_back(piece);
            } else {
                std::vector<Points> dropped;
                takePieces(made, dropped);
            }
        }
        current = std::move(next);
    }
    return current;
}

void TqGiWorldGeometry::buildLightweight(const Points& points,
                                         const ZcArray<double>& bulges) const {
    const int n = points.length();
    if (n < 2) return;
    // A repeated first point becomes the closed flag and is not stored as a vertex: a square given
    // as five points gets four vertices. Bulge i belongs to the segment that starts at point i,
    // and bulges left out count as 0.
    const bool closed = points[0].isEqualTo(points[n - 1]);
    const int count = closed ? n - 1 : n;
    auto* pl = new ZcDbPolyline();
    for (int i = 0; i < count; ++i)
        pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(points[i].x, points[i].y),
                        i < bulges.length() ? bulges[i] : 0.0);
    pl->setElevation(points[0].z);
    // Two equal points would leave one vertex, so the point is stored twice and the polyline stays
    // open.
    if (count == 1) {
        pl->addVertexAt(1, ZcGePoint2d(points[0].x, points[0].y), 0.0);
    } else {
        pl->setClosed(closed);
    }
    finish(pl);
}

void TqGiWorldGeometry::build3d(const Points& points) const {
    const int n = points.length();
    if (n < 2) return;
    finish(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, points[0].isEqualTo(points[n - 1])));
}

void TqGiWorldGeometry::buildSolid(const Points& points, const ZcArray<double>& bulges) const {
    if (points.length() < 3) return;
    ZcGePoint2dArray loop;
    for (const ZcGePoint3d& p : points) loop.append(ZcGePoint2d(p.x, p.y));
    if (!loop[0].isEqualTo(loop.last())) loop.append(loop[0]);
    ZcGeDoubleArray loopBulges;
    for (int i = 0; i + 1 < loop.length(); ++i)
        loopBulges.append(i < bulges.length() ? bulges[i] : 0.0);
    auto* hatch = new ZcDbHatch();
    hatch->setAssociative(false);
    hatch->setPattern(ZcDbHatch::kPreDefined, L"SOLID");
    hatch->setElevation(points[0].z);
    hatch->appendLoop(ZcDbHatch::kPolyline, loop, loopBulges);
    // The steps of finish() are done here instead, because the hatch has to be evaluated after its
    // loops and transform are in place and before it is handed over.
    hatch->transformBy(m_model);
    hatch->evaluateHatch();
    giveTraits(hatch);
    m_pOwner->appendEntity(hatch);
}

// The forms taking ZcGiPolyline capture nothing and return true, where the vertex list form
// returns false after a capture.
bool TqGiWorldGeometry::polyline(const ZcGiPolyline&) const {
    return true;
}

bool TqGiWorldGeometry::polyline(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                                 const ZcGeVector3d*, ZcGsMarker) const {
    if (nbPoints < 2 || !vertexList) return true;
    Points points;
    points.setPhysicalLength(static_cast<int>(nbPoints));
    for (std::uint32_t i = 0; i < nbPoints; ++i) points.append(vertexList[i]);
    const ZcArray<double> noBulges;
    for (const Points& piece :
         m_clips.isEmpty() ? std::vector<Points>{points} : clipPolyline(points)) {
        if (sameZ(piece))
            buildLightweight(piece, noBulges);
        else
            build3d(piece);
    }
    return false;
}

bool TqGiWorldGeometry::polyPolyline(std::uint32_t, const ZcGiPolyline*) const {
    return true;
}

bool TqGiWorldGeometry::polygon(std::uint32_t nbPoints, const ZcGePoint3d* vertexList) const {
    if (nbPoints < 1 || !vertexList) return false;
    Points points;
    for (std::uint32_t i = 0; i < nbPoints; ++i) points.append(vertexList[i]);
    // The closing point is added here, so three corners make four points. A single point stays
    // alone and is dropped by clipPolygon().
    if (!points[0].isEqualTo(points.last())) points.append(points[0]);
    const ZcArray<double> noBulges;
    const bool solid = m_pOwner->traits().fillType() == kZcGiFillAlways;
    for (const Points& piece : clipPolygon(points)) {
        // The height is tested before the fill, because a hatch lies in one plane: a sloping
        // polygon gives its outline even when fill is on.
        if (!sameZ(piece))
            build3d(piece);
        else if (solid)
            buildSolid(piece, noBulges);
        else
            buildLightweight(piece, noBulges);
    }
    return false;
}

bool TqGiWorldGeometry::polyPolygon(std::uint32_t, const std::uint32_t*, const ZcGePoint3d*,
                                    const std::uint32_t*, const ZcGePoint3d*) const {
    return true;
}

bool TqGiWorldGeometry::captureCircle(const ZcGePoint3d& centre, double radius,
                                      const ZcGeCircArc3d& test) const {
    // A circle is taken whole or left out; no arc is cut from it. With the centre in the middle of
    // a 10 by 10 square, radius 4 stays and radius 6 goes.
    for (const ZcGiClipBoundary* b : m_clips) {
        const ZcGePolyline3d contour = clipContour(*b);
        bool meets = false;
        for (int i = 0; i + 1 < contour.numFitPoints() && !meets; ++i) {
            const ZcGeLineSeg3d edge(contour.fitPointAt(i), contour.fitPointAt(i + 1));
            int count = 0;
            ZcGePoint3d p1, p2;
            meets = test.intersectWith(edge, count, p1, p2) && count > 0;
        }
        const int at = locate(contour, centre);
        if (insideOrOn(at) && meets) return false;
        if (!insideOrOn(at) && !meets) return false;
    }
    if (m_pOwner->traits().fillType() == kZcGiFillAlways) {
        const ZcGeVector3d x = ZcGeVector3d::kXAxis * radius;
        // Two half circles bound the disc. A bulge is the tangent of a quarter of the arc's angle,
        // so 180 degrees gives tan 45 = 1; radius 5 about the origin runs from (-5,0) to (5,0) and
        // back.
        const Points disc{centre - x, centre + x, centre - x};
        const ZcArray<double> bulges{1.0, 1.0};
        buildSolid(disc, bulges);
    } else {
        finish(new ZcDbCircle(centre, ZcGeVector3d::kZAxis, radius));
    }
    return false;
}

bool TqGiWorldGeometry::circle(const ZcGePoint3d& center, double radius,
                               const ZcGeVector3d& normal) const {
    const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal;
    return captureCircle(center, radius, ZcGeCircArc3d(center, n, radius));
}

bool TqGiWorldGeometry::circle(const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                               const ZcGePoint3d& p3) const {
    const ZcGeCircArc3d arc(p1, p2, p3);
    return captureCircle(arc.center(), arc.radius(), arc);
}

bool TqGiWorldGeometry::captureArc(const ZcGeCircArc3d& arc, ZcGiArcType arcType) const {
    double b = 0.0;
    tqutGetBulgeFromCurve3d(arc, &b);
    const ZcGePoint3d s = arc.startPoint(), e = arc.endPoint(), c = arc.center();
    const bool solid = m_pOwner->traits().fillType() == kZcGiFillAlways;
    switch (arcType) {
        case kZcGiArcSimple: {
            double a0 = std::atan2(s.y - c.y, s.x - c.x), a1 = std::atan2(e.y - c.y, e.x - c.x);
            // ZcDbArc runs counter-clockwise from start to end, so a clockwise arc, with its
            // negative bulge, swaps its ends: 90 to 0 degrees is stored as 0 to 90.
            if (b < 0) std::swap(a0, a1);
            finish(new ZcDbArc(c, arc.radius(), a0, a1));
            break;
        }
        case kZcGiArcSector: {
            // Only the first segment is curved; the two straight ones lead over the centre, and
            // the repeated start closes the outline.
            const Points points{s, e, c, s};
            const ZcArray<double> bulges{b, 0.0, 0.0};
            solid ? buildSolid(points, bulges) : buildLightweight(points, bulges);
            break;
        }
        case kZcGiArcChord: {
            const Points points{s, e, s};
            const ZcArray<double> bulges{b, 0.0};
            solid ? buildSolid(points, bulges) : buildLightweight(points, bulges);
            break;
        }
        default:
            break;
    }
    return false;
}

bool TqGiWorldGeometry::circularArc(const ZcGePoint3d& center, double radius,
                                    const ZcGeVector3d& normal, const ZcGeVector3d& startVector,
                                    double sweepAngle, ZcGiArcType arcType) const {
    const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal;
    return captureArc(ZcGeCircArc3d(center, n, startVector, radius, 0.0, sweepAngle), arcType);
}

bool TqGiWorldGeometry::ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                                      double majorRadius, double minorRadius, double startAngle,
                                      double endAngle, double tiltAngle, ZcGiArcType) const {
    // Written with a negation so that a NaN radius is refused too.
    if (!(majorRadius > 0.0) || !(minorRadius > 0.0)) return true;
    const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
    ZcGeVector3d x = n.perpVector().normal();
    // The major axis starts on the plane's perpendicular vector and is turned by tiltAngle; the
    // minor axis follows at a right angle, counter-clockwise about the normal.
    x.rotateBy(tiltAngle, n);
    const ZcGeVector3d y = n.crossProduct(x);
    double sweep = endAngle - startAngle;
    // An end not beyond the start means a pass through zero: 270 to 90 degrees gives -180 + 360 =
    // 180. Equal angles give the whole ellipse.
    if (sweep <= 0.0) sweep += 2.0 * std::acos(-1.0);
    // One point per 3 degrees of the parameter, at least eight segments.
    const int steps = std::max(8, static_cast<int>(std::ceil(sweep / (std::acos(-1.0) / 60.0))));
    std::vector<ZcGePoint3d> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = startAngle + sweep * i / steps;
        points.push_back(center + x * (majorRadius * std::cos(t)) +
                         y * (minorRadius * std::sin(t)));
    }
    return polyline(static_cast<std::uint32_t>(points.size()), points.data());
}

bool TqGiWorldGeometry::circularArc(const ZcGePoint3d& start, const ZcGePoint3d& point,
                                    const ZcGePoint3d& end, ZcGiArcType arcType) const {
    return captureArc(ZcGeCircArc3d(start, point, end), arcType);
}

// Captures a face of three or four corners. With all corners inside it stays one face; otherwise
// its outline is clipped, lifted back into the plane of the face and split into faces of three or
// four corners.
void TqGiWorldGeometry::captureFace(const Points& corners) const {
    bool inside = true;
    for (const ZcGePoint3d& p : corners) inside = inside && insideAll(p);
    if (inside) {
        finish(corners.length() == 3
                   ? new ZcDbFace(corners[0], corners[1], corners[2])
                   : new ZcDbFace(corners[0], corners[1], corners[2], corners[3]));
        return;
    }
    // The plane of the face gives the cut points their height: the clipping
    // works from above. A face seen edge-on from above has nothing to cut.
    std::vector<ZcGePoint3d> face(corners.begin(), corners.end());
    ZcGeVector3d normal;
    ZcGePoint3d centre(0, 0, 0);
    for (std::size_t i = 0; i < face.size(); ++i) {
        const ZcGePoint3d& p = face[i];
        const ZcGePoint3d& q = face[(i + 1) % face.size()];
        // Summed over the edges this gives a normal as long as twice the area, also for four
        // corners that are not quite in one plane: the unit square at z = 0 gives (0, 0, 2).
        normal += ZcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x),
                               (p.x - q.x) * (p.y + q.y));
        centre += p.asVector() / static_cast<double>(face.size());
    }
    // The limit is relative to the length, so the size of the face does not matter. A face without
    // area has a zero normal and stops here too, before the division by normal.z below.
    if (!(std::fabs(normal.z) > 1e-12 * normal.length())) return;
    // Points the clipping cannot tell apart are one point.
    const double tol = TqMtMathematics().tolerance();
    Points loop = corners;
    loop.append(corners[0]);
    for (const Points& clipped : clipPolygon(loop)) {
        std::vector<ZcGePoint3d> piece = meshCutCorners(clipped, tol);
        if (piece.size() < 3 || std::fabs(meshCutArea2(piece)) <= tol * tol) continue;
        // Solves the plane equation for z. With normal (-1,0,1) through the origin, which is the
        // plane z = x, a point at x = 2 gets 0 - (-2) / 1 = 2.
        for (ZcGePoint3d& p : piece)
            p.z = centre.z - (normal.x * (p.x - centre.x) + normal.y * (p.y - centre.y)) / normal.z;
        // Only what was the face's own outline shows; the cut and the
        // diagonals inside a piece do not.
        auto shows = [&](std::size_t a, std::size_t b) {
            return meshCutOnEdge(piece[a], piece[b], face, 2 * tol);
        };
        // Each product asks whether two corners lie on opposite sides of the diagonal between the
        // other two. The arrow (0,0), (4,0), (1,1), (0,4) passes the first with 4 * 4 but fails
        // the second with -8 * 16, so it goes to the triangles.
        const bool convexQuad =
            piece.size() == 4 &&
            meshCutTurn(piece[0], piece[1], piece[2]) * meshCutTurn(piece[2], piece[3], piece[0]) >
                0.0 &&
            meshCutTurn(piece[1], piece[2], piece[3]) * meshCutTurn(piece[3], piece[0], piece[1]) >
                0.0;
        if (convexQuad) {
            finish(new ZcDbFace(piece[0], piece[1], piece[2], piece[3], shows(0, 1), shows(1, 2),
                                shows(2, 3), shows(3, 0)));
            continue;
        }
        for (const auto& t : meshCutTriangles(piece)) {
            // A face carries four edge flags even with three corners; the closing side fills the
            // last two.
            const bool last = shows(t[2], t[0]);
            finish(new ZcDbFace(piece[t[0]], piece[t[1]], piece[t[2]], shows(t[0], t[1]),
                                shows(t[1], t[2]), last, last));
        }
    }
}

bool TqGiWorldGeometry::mesh(std::uint32_t rows, std::uint32_t columns,
                             const ZcGePoint3d* vertexList, const ZcGiEdgeData*,
                             const ZcGiFaceData*, const ZcGiVertexData*, bool) const {
    if (!vertexList) return false;
    bool inside = true;
    for (std::uint32_t i = 0; i < rows * columns && !m_clips.isEmpty() && inside; ++i)
        inside = insideAll(vertexList[i]);
    // One mesh entity needs all vertices inside and at most 255 each way; otherwise the mesh goes
    // out cell by cell as faces.
    if (rows <= 255 && columns <= 255 && inside) {
        ZcGePoint3dArray vertices;
        for (std::uint32_t i = 0; i < rows * columns; ++i) vertices.append(vertexList[i]);
        finish(new ZcDbPolygonMesh(ZcDb::kSimpleMesh, static_cast<std::int16_t>(rows),
                                   static_cast<std::int16_t>(columns), vertices));
        return false;
    }
    // Written as r + 1 < rows rather than r < rows - 1, because rows is unsigned and 0 - 1 would
    // wrap to a huge count.
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t c = 0; c + 1 < columns; ++c) {
            // The vertices are stored row by row, and the corners are taken around the cell: with
            // 3 columns, the cell at r = 1, c = 0 uses vertices 3, 4, 7, 6.
            const Points cell{vertexList[r * columns + c], vertexList[r * columns + c + 1],
                              vertexList[(r + 1) * columns + c + 1],
                              vertexList[(r + 1) * columns + c]};
            if (m_clips.isEmpty())
                finish(new ZcDbFace(cell[0], cell[1], cell[2], cell[3], true, true, true, true));
            else
                captureFace(cell);
        }
    return false;
}

bool TqGiWorldGeometry::shell(std::uint32_t nbVertex, const ZcGePoint3d* vertexList,
                              std::uint32_t faceListSize, const std::int32_t* faceList,
                              const ZcGiEdgeData*, const ZcGiFaceData*, const ZcGiVertexData*,
                              const resbuf*, bool) const {
    // One vertex outside a boundary rules out the single mesh; each face is then cut on its own.
    bool inside = true;
    for (std::uint32_t i = 0; vertexList && i < nbVertex && !m_clips.isEmpty() && inside; ++i)
        inside = insideAll(vertexList[i]);
    auto* mesh = inside ? new ZcDbPolyFaceMesh() : nullptr;
    for (std::uint32_t i = 0; mesh && vertexList && i < nbVertex; ++i)
        mesh->appendVertex(vertexList[i]);
    std::uint32_t pos = 0;
    while (faceList && pos < faceListSize) {
        // The list is a count followed by that many vertex indices, face after face. A negative
        // count marks a hole, and its size still tells how far to step.
        const std::int32_t n = faceList[pos];
        const std::uint32_t size = static_cast<std::uint32_t>(std::abs(n));
        // An entry that runs past the list is damage: reading stops there.
        if (pos + size >= faceListSize) break;
        if (n == 3 || n == 4) {
            if (mesh) {
                // A face record counts vertices from 1 and uses 0 for no vertex, so the indices 0,
                // 1, 2 of a triangle become 1, 2, 3, 0.
                std::int16_t v[4] = {0, 0, 0, 0};
                for (int i = 0; i < n; ++i)
                    v[i] = static_cast<std::int16_t>(faceList[pos + 1 + i] + 1);
                mesh->appendFaceRecord(v[0], v[1], v[2], v[3]);
            } else {
                // Cut by the clip boundaries, face by face.
                Points corners;
                for (int i = 0; i < n; ++i) {
                    const std::int32_t k = faceList[pos + 1 + i];
                    if (k >= 0 && static_cast<std::uint32_t>(k) < nbVertex && vertexList)
                        corners.append(vertexList[k]);
                }
                // A bad index left a corner out above, and a face short of corners is skipped.
                if (corners.length() == n) captureFace(corners);
            }
        }
        pos += size + 1;
    }
    if (mesh) finish(mesh);
    return false;
}

// Without boundaries the text becomes one entity. With them each character's box is tested, and
// neighbouring visible characters join into one run: ABCDE with C on a border gives AB and DE.
bool TqGiWorldGeometry::captureText(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                                    const ZcGeVector3d& direction, const ZCHAR* msg,
                                    const ZcGiTextStyle& measure, ZcDbObjectId style) const {
    const double rotation = angleInPlane(direction, normal);
    auto makeText = [&](const ZcGePoint3d& at, const ZCHAR* text) {
        auto* t = new ZcDbText(at, text, style, measure.textSize(), rotation);
        t->setNormal(normal);
        t->setOblique(measure.obliquingAngle());
        t->setWidthFactor(measure.xScale());
        return t;
    };
    const std::wstring text = msg ? msg : L"";
    if (m_clips.isEmpty()) {
        finish(makeText(position, text.c_str()));
        return false;
    }
    const ZcGeMatrix3d turn =
        ZcGeMatrix3d::rotation(rotation, normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal);
    double advance = 0.0;
    ZcDbText* run = nullptr;
    std::wstring runText;
    for (wchar_t ch : text) {
        // direction is multiplied by the width so far as it stands, so it has to be a unit vector
        // for the characters to meet.
        const ZcGePoint3d q = position + direction * advance;
        const wchar_t one[2] = {ch, 0};
        const ZcGePoint2d size = measure.extents(one, false, 1, true);
        const ZcGePoint3d corners[4] = {q, q + turn * ZcGeVector3d(0, size.y, 0),
                                        q + turn * ZcGeVector3d(size.x, size.y, 0),
                                        q + turn * ZcGeVector3d(size.x, 0, 0)};
        bool visible = true;
        for (const ZcGePoint3d& c : corners) visible = visible && insideAll(c);
        if (visible) {
            if (!run) {
                runText = one;
                run = makeText(q, one);
                // The run is finished with its first character, when its place is transformed and
                // the recorder takes it; run still points at it, so later characters only change
                // its string.
                finish(run);
            } else {
                runText += ch;
                run->setTextString(runText.c_str());
            }
        } else {
            run = nullptr;
        }
        advance += size.x;
    }
    return false;
}

bool TqGiWorldGeometry::text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                             const ZcGeVector3d& direction, double height, double width,
                             double oblique, const ZCHAR* msg) const {
    // This form brings no style, so the text is set in the Standard record and measured with the
    // font txt at the given height, width and angle.
    const ZcGiTextStyle measure(L"txt", L"", height, width, oblique);
    return captureText(position, normal, direction, msg, measure,
                       standardTextStyle(zcdbHostApplicationServices()->workingDatabase()));
}

bool TqGiWorldGeometry::text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                             const ZcGeVector3d& direction, const ZCHAR* msg, std::int32_t, bool,
                             const ZcGiTextStyle& textStyle) const {
    return captureText(position, normal, direction, msg, textStyle, textStyleRecordFor(textStyle));
}

bool TqGiWorldGeometry::xline(const ZcGePoint3d& p1, const ZcGePoint3d& p2) const {
    ZcGeVector3d d = p1 - p2;
    if (d.isZeroLength()) return true;
    d.normalize();
    if (!m_clips.isEmpty()) {
        // A boundary cannot cut an endless line entity, so a segment reaching 1e10 to each side
        // takes its place and polyline() cuts it.
        const ZcGePoint3d ends[2] = {p1 + d * 1e10, p1 - d * 1e10};
        polyline(2, ends);
        return false;
    }
    auto* line = new ZcDbXline();
    line->setBasePoint(p1);
    line->setUnitDir(d);
    finish(line);
    return false;
}

bool TqGiWorldGeometry::ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const {
    // From the base point towards the point it was drawn through.
    ZcGeVector3d d = through - base;
    if (d.isZeroLength()) return true;
    d.normalize();
    if (!m_clips.isEmpty()) {
        const ZcGePoint3d ends[2] = {base, base + d * 1e10};
        polyline(2, ends);
        return false;
    }
    auto* ray = new ZcDbRay();
    ray->setBasePoint(base);
    ray->setUnitDir(d);
    finish(ray);
    return false;
}

bool TqGiWorldGeometry::pline(const ZcDbPolyline& lwBuf, std::uint32_t, std::uint32_t) const {
    // The polyline is cloned because the caller keeps its own; finish() ignores a null.
    finish(ZcDbEntity::cast(lwBuf.clone()));
    return false;
}

bool TqGiWorldGeometry::draw(ZcGiDrawable* drawable) const {
    const ZcDbEntity* source = ZcDbEntity::cast(drawable);
    if (!source) return false;
    ZcRxObject* copy = source->clone();
    ZcDbEntity* clone = ZcDbEntity::cast(copy);
    if (!clone) {
        delete copy;
        return false;
    }
    clone->transformBy(m_model);
    giveTraits(clone);
    auto* hatch = ZcDbHatch::cast(clone);
    if (hatch && !m_clips.isEmpty()) {
        std::vector<Points> pieces;
        // The loops are clipped one by one at height 0, as a hatch loop has only x and y. The old
        // loops are removed only after all of them have been read.
        for (int i = 0; i < hatch->numLoops(); ++i) {
            std::int32_t type = 0;
            ZcGePoint2dArray vertices;
            ZcGeDoubleArray bulges;
            hatch->getLoopAt(i, type, vertices, bulges);
            Points loop;
            for (const ZcGePoint2d& p : vertices) loop.append(ZcGePoint3d(p.x, p.y, 0.0));
            if (!loop.isEmpty()) loop.append(loop[0]);
            for (Points& piece : clipPolygon(loop)) pieces.push_back(std::move(piece));
        }
        // No piece left means that the hatch lies wholly outside; the clone has not been handed
        // over yet and is deleted here.
        if (pieces.empty()) {
            delete clone;
            return false;
        }
        while (hatch->numLoops() > 0) hatch->removeLoopAt(hatch->numLoops() - 1);
        for (const Points& piece : pieces) {
            ZcGePoint2dArray loop;
            for (const ZcGePoint3d& p : piece) loop.append(ZcGePoint2d(p.x, p.y));
            hatch->appendLoop(ZcDbHatch::kPolyline, loop, ZcGeDoubleArray());
        }
        // The fill has to be worked out again for the new loops.
        hatch->evaluateHatch();
    }
    m_pOwner->appendEntity(clone);
    return false;
}

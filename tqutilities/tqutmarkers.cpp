/*
 * Draws temporary crosses, measures squares around a point, tests whether a point is on screen and
 * rescales block references. Sizes start from system variables read through realVar and pointVar,
 * which return a fallback when a variable cannot be read. The crosses end in markerVector, which
 * draws in UCS coordinates, so world points pass through tqutWcsPoint2Ucs first.
 * tqutBlockScaleByText only works out a factor and leaves the change to tqutBlockScale.
 */
#include "tqutilities/tqutmarkers.h"

#include <cmath>
#include <memory>
#include <vector>

#include "tqmathematics/tqmtredirect.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/ed.h"

namespace {

double realVar(const ZCHAR* name, double fallback) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype == RTREAL) return rb.resval.rreal;
    // Integer variables are widened to double, so callers need not know how the host stores a
    // number.
    if (rb.restype == RTSHORT) return rb.resval.rint;
    return fallback;
}

// The x (0) or y (1) of a point variable.
double pointVar(const ZCHAR* name, int index, double fallback) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return fallback;
    return rb.resval.rpoint[index];
}

// Drawing units per screen pixel of the current view.
double unitsPerPixel() {
    // VIEWSIZE is the view's height in drawing units: 540 units over 1080 pixels give 0.5 per
    // pixel. An unreadable screen height gives 0, which shrinks the pick box and aperture to the
    // point itself.
    const double screenHeight = pointVar(L"SCREENSIZE", 1, 0);
    return screenHeight > 0 ? realVar(L"VIEWSIZE", 0) / screenHeight : 0;
}

}  // namespace

void tqutCalculateCross(const ZcGePoint3d& center, ZcGePoint3dArray& points, double dFactor) {
    const double r = realVar(L"VIEWSIZE", 0) * dFactor;
    const ZcGePoint3d c = tqutWcsPoint2Ucs(center);
    // Each arm runs diagonally, so its x and y parts are r/√2: an arm of 10 has parts of about
    // 7.07.
    const double k = r / std::sqrt(2.0);
    const ZcGeVector3d down(k, -k, 0), up(k, k, 0);  // r turned -45° and +45° about the UCS Z
    // The array may come from an earlier call; emptying it keeps the result at four points.
    points.setLogicalLength(0);
    points.append(tqutUcsPoint2Wcs(c - up));
    points.append(tqutUcsPoint2Wcs(c - down));
    points.append(tqutUcsPoint2Wcs(c + up));
    points.append(tqutUcsPoint2Wcs(c + down));
}

namespace {

void markerVector(const ZcGePoint3d& from, const ZcGePoint3d& to, int colour) {
    // zcedGrDraw expects current UCS coordinates and stores nothing in the drawing.
    const ads_point a = {from.x, from.y, from.z}, b = {to.x, to.y, to.z};
    zcedGrDraw(a, b, colour, 0);
}

// The two arms (and the box) of a cross about a UCS point.
void markerCrossUcs(const ZcGePoint3d& c, int colour, double r, bool box) {
    const double k = r / std::sqrt(2.0);
    const ZcGeVector3d down(k, -k, 0), up(k, k, 0);
    markerVector(c + down, c - down, colour);
    markerVector(c + up, c - up, colour);
    if (!box) return;
    const ZcGePoint3d tl(c.x - k, c.y + k, c.z), tr(c.x + k, c.y + k, c.z),
        bl(c.x - k, c.y - k, c.z), br(c.x + k, c.y - k, c.z);
    markerVector(tl, tr, colour);
    markerVector(tl, bl, colour);
    markerVector(bl, br, colour);
    markerVector(br, tr, colour);
}

}  // namespace

void tqutDrawCross(const ZcGePoint3d& center, int nColor, double dFactor, int bBox) {
    markerCrossUcs(tqutWcsPoint2Ucs(center), nColor, realVar(L"VIEWSIZE", 0) * dFactor, bBox != 0);
}

void tqutDrawCrossByPolyline(ZcDbPolyline* pPoly, int nCrossColor, double dFactor, int bSegments,
                             int nSegmentColor) {
    if (!pPoly) return;
    const double r = realVar(L"VIEWSIZE", 0) * dFactor;
    const unsigned n = pPoly->numVerts();
    std::vector<ZcGePoint3d> ucs;
    for (unsigned i = 0; i < n; ++i) {
        ZcGePoint2d p;
        pPoly->getPointAt(i, p);
        // The points are kept as well as marked, because the segment pass below needs them in UCS
        // form.
        ucs.push_back(tqutWcsPoint2Ucs(ZcGePoint3d(p.x, p.y, pPoly->elevation())));
        markerCrossUcs(ucs.back(), nCrossColor, r, false);
    }
    // A single vertex has no segment, and with no vertices ucs[n - 1] would read outside the
    // vector.
    if (!bSegments || n < 2) return;
    for (unsigned i = 0; i + 1 < n; ++i) markerVector(ucs[i], ucs[i + 1], nSegmentColor);
    if (pPoly->isClosed()) markerVector(ucs[n - 1], ucs[0], nSegmentColor);
}

void tqutDrawCrossBy3dPolyline(ZcDb3dPolyline* pPoly, int nColor, double dFactor) {
    if (!pPoly) return;
    const double r = realVar(L"VIEWSIZE", 0) * dFactor;
    std::unique_ptr<ZcDbObjectIterator> it(pPoly->vertexIterator());
    for (; it && !it->done(); it->step()) {
        // In memory the iterator hands the vertex itself; in a drawing, its id.
        if (auto* vertex = ZcDb3dPolylineVertex::cast(it->entity())) {
            markerCrossUcs(tqutWcsPoint2Ucs(vertex->position()), nColor, r, false);
            continue;
        }
        ZcDb3dPolylineVertex* vertex = nullptr;
        if (zcdbOpenObject(vertex, it->objectId(), ZcDb::kForRead) != Zcad::eOk) continue;
        // The position is copied out so that the vertex can be closed before drawing.
        const ZcGePoint3d p = vertex->position();
        vertex->close();
        markerCrossUcs(tqutWcsPoint2Ucs(p), nColor, r, false);
    }
}

void tqutDrawCrossByPoint3dArray(const ZcGePoint3dArray& points, int nColor, double dFactor) {
    const double k = realVar(L"VIEWSIZE", 0) * dFactor / std::sqrt(2.0);
    const ZcGeVector3d down(k, -k, 0), up(k, k, 0);
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint3d& c = points[i];
        // The offsets are added in world coordinates and the ends converted afterwards, so the
        // arms lie in the world XY plane; markerCrossUcs does it the other way round and follows
        // the UCS.
        markerVector(tqutWcsPoint2Ucs(c + down), tqutWcsPoint2Ucs(c - down), nColor);
        markerVector(tqutWcsPoint2Ucs(c + up), tqutWcsPoint2Ucs(c - up), nColor);
    }
}

int tqutGetPickbox(ZcGePoint3d& point, ZcGePoint3d& lower, ZcGePoint3d& upper) {
    // The caller's point is overwritten here, and both corners are measured from the converted
    // value.
    tqutTransToUcs(point);
    const double pickbox = realVar(L"PICKBOX", 0);
    const double h = pickbox * unitsPerPixel();
    const ZcGeVector3d half(h, h, h);
    lower = point - half;
    upper = point + half;
    return static_cast<int>(pickbox);
}

int tqutGetAperture(const ZcGePoint2d& point, ZcGePoint2d& lower, ZcGePoint2d& upper) {
    const double aperture = realVar(L"APERTURE", 0);
    const double h = aperture * unitsPerPixel();
    lower = ZcGePoint2d(point.x - h, point.y - h);
    upper = ZcGePoint2d(point.x + h, point.y + h);
    return static_cast<int>(aperture);
}

int tqutInAperture(const ZcGePoint2d& point, const ZcGePoint2d& lower, const ZcGePoint2d& upper) {
    double x = point.x, y = point.y, x1 = lower.x, y1 = lower.y, x2 = upper.x, y2 = upper.y;
    return TqMtRedirect::MM_KA4(&x, &y, &x1, &y1, &x2, &y2);
}

bool tqutPntInScreen(const ZcGePoint2d& point) {
    const double size = realVar(L"VIEWSIZE", 0);
    const double width = pointVar(L"SCREENSIZE", 0, 0), height = pointVar(L"SCREENSIZE", 1, 0);
    if (!(height > 0)) return false;
    const double cx = pointVar(L"VIEWCTR", 0, 0), cy = pointVar(L"VIEWCTR", 1, 0);
    // The view's half width is its half height times the screen's aspect ratio: 1920 × 1080 pixels
    // with VIEWSIZE 540 allow 270 units up or down and 480 to either side of VIEWCTR.
    return std::fabs(point.y - cy) <= size / 2 &&
           std::fabs(point.x - cx) <= width * size / (height * 2);
}

void tqutZoomWindow() {}

void tqutBlockScale(ZcDbBlockReference* pRef, double dFactor) {
    if (!pRef || !std::isfinite(dFactor) || dFactor == 0) return;
    const ZcGeScale3d s = pRef->scaleFactors();
    // When the reference refuses the new factors, the attributes are left alone, so block and
    // texts stay in proportion.
    if (pRef->setScaleFactors(ZcGeScale3d(s.sx * dFactor, s.sy * dFactor, s.sz * dFactor)) !=
        Zcad::eOk)
        return;
    // Attributes are entities of their own and do not follow the scale factors. With factor 2, one
    // placed 10 units from the position moves to 20 and doubles its height.
    const ZcGeMatrix3d m = ZcGeMatrix3d::scaling(dFactor, pRef->position());
    std::unique_ptr<ZcDbObjectIterator> it(pRef->attributeIterator());
    for (; it && !it->done(); it->step()) {
        ZcDbAttribute* attribute = nullptr;
        if (zcdbOpenObject(attribute, it->objectId(), ZcDb::kForWrite) != Zcad::eOk) continue;
        attribute->transformBy(m);
        attribute->close();
    }
}

void tqutBlockScaleByText(ZcDbBlockReference* pRef, double dTextHeight) {
    if (!pRef) return;
    std::unique_ptr<ZcDbObjectIterator> it(pRef->attributeIterator());
    if (!it || it->done()) return;
    ZcDbAttribute* first = nullptr;
    if (zcdbOpenObject(first, it->objectId(), ZcDb::kForRead) != Zcad::eOk) return;
    const double h = first->height();
    // It must be closed before tqutBlockScale, which opens the same attribute for write.
    first->close();
    if (!(h > 0)) return;
    // A height of 2.5 with 5 wanted gives factor 2. A wanted height of 0 gives factor 0, which
    // tqutBlockScale ignores.
    tqutBlockScale(pRef, dTextHeight / h);
}

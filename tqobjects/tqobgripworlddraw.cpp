/*
 * Draws a grip in two passes over the same outline: a fill in the host's grip colour, then edges
 * in colour 250 on top. The colour comes from tqobGripColorIndex, which reads a host variable
 * chosen by the draw type. The traits are set before the grip or the glyph number is examined, so
 * a call that draws no shape still leaves them changed, and they are not restored afterwards.
 */
#include "tqobjects/tqobgripworlddraw.h"

#include <cmath>
#include <vector>

#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

// The hover name is the starting value and the warm and hot tests replace it, so any further draw
// type ends up with hover. A variable that cannot be read gives 7.
int tqobGripColorIndex(ZcDbGripOperations::DrawType drawType) {
    const wchar_t* name = L"GRIPHOVER";
    if (drawType == ZcDbGripOperations::kWarmGrip) name = L"GRIPCOLOR";
    if (drawType == ZcDbGripOperations::kHotGrip) name = L"GRIPHOT";
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return 7;
    // The result is a union, so the member that is read has to match the type the host reported.
    return rb.restype == RTLONG ? static_cast<int>(rb.resval.rlong) : rb.resval.rint;
}

bool tqobGripWorldDraw(int glyph, ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId&,
                       ZcDbGripOperations::DrawType drawType, ZcGePoint3d*, double gripSize,
                       const ZcGeVector2d& direction) {
    if (!wd) return true;
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setFillType(kZcGiFillAlways);
    traits.setThickness(3.0);
    traits.setColor(static_cast<std::uint16_t>(tqobGripColorIndex(drawType)));
    if (!grip) return true;
    const ZcGePoint3d P = grip->gripPoint();
    const double s = gripSize, e = 1.1 * s, g = 1.2 * s;
    // A zero vector has no direction to normalise, so the X axis stands in and the glyph keeps its
    // shape.
    const ZcGeVector2d u = direction.isZeroLength() ? ZcGeVector2d::kXAxis : direction.normal();
    const ZcGeVector2d n(-u.y, u.x);
    // Offsets are planar and the height is passed separately, so glyph 6 can ask for height 0
    // while others keep the grip's.
    auto at = [&P](const ZcGeVector2d& d, double z) {
        return ZcGePoint3d(P.x + d.x, P.y + d.y, z);
    };
    auto xy = [](double x, double y, double z) { return ZcGePoint3d(x, y, z); };
    const double x = P.x, y = P.y, z = P.z;
    std::vector<ZcGePoint3d> v;
    switch (glyph) {
        case 1: {
            wd->geometry().circle(P, g, ZcGeVector3d::kZAxis);
            traits.setColor(250);
            traits.setFillType(kZcGiFillNever);
            traits.setThickness(0.0);
            wd->geometry().circle(P, g, ZcGeVector3d::kZAxis);
            return true;
        }
        case 0:
            for (double deg : {45.0, 135.0, 225.0, 315.0}) {
                // The half-diagonal is turned to each corner: with size 5, e is 5.5 and the
                // corners lie about 7.78 from the grip.
                ZcGeVector2d d = u * (e * std::sqrt(2.0));
                d.rotateBy(deg * M_PI / 180.0);
                v.push_back(at(d, z));
            }
            break;
        case 2:
            v = {at(u * (1.4 * s), z), at(n * (1.4 * s), z), at(-u * (1.4 * s), z),
                 at(-n * (1.4 * s), z)};
            break;
        case 3:
            v = {xy(x - 1.3 * s, y - 1.3 * s, z), xy(x, y + 1.3 * s, z),
                 xy(x + 1.3 * s, y - 1.3 * s, z)};
            break;
        case 4: {
            // b is an offset from the grip, not a point; it shifts the arrowhead back by half an
            // e.
            const ZcGeVector2d b = -u * (0.5 * e);
            v = {at(b + n * e, z), at(b + u * (2.6 * e), z), at(b - n * e, z)};
            break;
        }
        case 5:
            v = {at(n * s, z), at(u * (2.6 * s), z), at(-n * s, z), at(-u * (2.6 * s), z)};
            break;
        case 6:
            v = {at(n * (2 * s), 0), at(u * s, 0), at(-n * (2 * s), 0), at(-u * s, 0)};
            break;
        case 7:
            v = {xy(x - g, y - g, 0), xy(x - g, y + g, 0), xy(x + g, y + g, 0)};
            break;
        case 8:
            v = {xy(x - g, y + g, 0), xy(x - g, y - g, 0), xy(x + g, y - g, 0)};
            break;
        case 9:
            v = {xy(x - g, y + g, 0), xy(x + g, y + g, 0), xy(x + g, y - g, 0)};
            break;
        case 10:
            v = {xy(x + g, y + g, 0), xy(x + g, y - g, 0), xy(x - g, y - g, 0)};
            break;
        case 11:
            v = {at(-u * e + n * (0.5 * e), z), at(-u * e - n * (0.5 * e), z),
                 at(u * e - n * (0.5 * e), z), at(u * e + n * (0.5 * e), z)};
            break;
        default:
            // Leaving here keeps an empty vertex list away from the shell call.
            return true;
    }
    std::vector<std::int32_t> faces;
    faces.push_back(static_cast<std::int32_t>(v.size()));
    // One face uses all vertices in order, so a triangle gives {3, 0, 1, 2}.
    for (std::size_t i = 0; i < v.size(); ++i) faces.push_back(static_cast<std::int32_t>(i));
    wd->geometry().shell(static_cast<std::uint32_t>(v.size()), v.data(),
                         static_cast<std::uint32_t>(faces.size()), faces.data());
    // Edges are drawn one segment at a time after the fill, which would otherwise hide them.
    traits.setColor(250);
    traits.setFillType(kZcGiFillNever);
    traits.setThickness(0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const ZcGePoint3d edge[2] = {v[i], v[(i + 1) % v.size()]};
        wd->geometry().polyline(2, edge, nullptr, -1);
    }
    return true;
}

/*
 * Keeps one UCS-to-world matrix per drawing and carries points and displacements through it.
 * Setting a UCS first checks that its axes form a rigid frame, then files the matrix under the
 * working drawing's serial; the conversions look it up there and fall back to the default matrix
 * when the drawing has none. Going to the world multiplies by the matrix, coming back multiplies
 * by its inverse, and a conversion between two named systems is composed through the world.
 */
#include "zrx/ed/zeducs.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// Axis lengths and right angles checked to this tolerance: a UCS is a rigid
// frame, and values typed by a person are accurate to far better than this.
constexpr double kFrameTolerance = 1e-9;

ZcDbDatabase* ucsWorkingDb() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// Keyed by the drawing's serial (0: no drawing), never reused: a drawing
// made where a deleted one was starts in the world system, not in that
// one's UCS.
std::map<std::uint32_t, ZcGeMatrix3d>& ucsTable() {
    static std::map<std::uint32_t, ZcGeMatrix3d> table;
    return table;
}

std::uint32_t ucsKey(const ZcDbDatabase* db) {
    return db ? db->serial() : 0;
}

ZcGeMatrix3d ucsOf(const ZcDbDatabase* db) {
    // Looks up with find, since operator[] would add an entry for each drawing that is merely
    // read.
    auto it = ucsTable().find(ucsKey(db));
    return it == ucsTable().end() ? ZcGeMatrix3d() : it->second;
}

void setUcsOf(const ZcDbDatabase* db, const ZcGeMatrix3d& mat) {
    // Key 0 stands for no drawing and has no serial to look up, so the sweep spares it. erase()
    // already returns the following iterator, which is why the loop header has no increment.
    auto& table = ucsTable();
    // The UCS of the drawings deleted since goes.
    for (auto it = table.begin(); it != table.end();)
        it = it->first != 0 && !ZcDbDatabase::bySerial(it->first) ? table.erase(it) : std::next(it);
    table[ucsKey(db)] = mat;
}

bool entityNormal(const ads_name name, ZcGeVector3d& normal) {
    ZcDbObjectId id;
    if (zcdbGetObjectId(id, name) != RTNORM) return false;
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return false;
    // Entities other than arcs, circles and polylines keep this world Z normal. On a false return
    // the caller's normal is left as it was.
    normal = ZcGeVector3d::kZAxis;
    if (auto* a = ZcDbArc::cast(e)) normal = a->normal();
    if (auto* c = ZcDbCircle::cast(e)) normal = c->normal();
    if (auto* p = ZcDbPolyline::cast(e)) normal = p->normal();
    e->close();
    return true;
}

// The system's matrix to the world (from), or from the world (to).
bool toWorld(const resbuf* sys, ZcGeMatrix3d& m) {
    if (!sys) return false;
    switch (sys->restype) {
        case RTSHORT:
            switch (sys->resval.rint) {
                case 0:
                case 2:
                case 3:
                    m = ZcGeMatrix3d();
                    return true;
                case 1:
                    return zcedGetCurrentUCS(m) == Zcad::eOk;
                default:
                    return false;
            }
        case RT3DPOINT: {
            ZcGeVector3d n(sys->resval.rpoint[0], sys->resval.rpoint[1], sys->resval.rpoint[2]);
            // A zero vector gives no direction to normalise, so it is refused first.
            if (n.isZeroLength()) return false;
            m = ZcGeMatrix3d::planeToWorld(n.normal());
            return true;
        }
        case RTENAME: {
            ZcGeVector3d n;
            if (!entityNormal(sys->resval.rlname, n)) return false;
            m = ZcGeMatrix3d::planeToWorld(n);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

Zcad::ErrorStatus zcedGetCurrentUCS(ZcGeMatrix3d& mat) {
    mat = ucsOf(ucsWorkingDb());
    return Zcad::eOk;
}

Zcad::ErrorStatus zcedSetCurrentUCS(const ZcGeMatrix3d& mat) {
    ZcGePoint3d o;
    ZcGeVector3d x, y, z;
    mat.getCoordSystem(o, x, y, z);
    auto unit = [](const ZcGeVector3d& v) { return std::abs(v.length() - 1.0) < kFrameTolerance; };
    // Lengths and pairwise dot products are both needed: axes scaled by 2 are still perpendicular
    // but fail the length test, and skewed unit axes fail only the dot products. A refused matrix
    // leaves the stored UCS unchanged.
    if (!unit(x) || !unit(y) || !unit(z) || std::abs(x.dotProduct(y)) > kFrameTolerance ||
        std::abs(x.dotProduct(z)) > kFrameTolerance || std::abs(y.dotProduct(z)) > kFrameTolerance)
        return Zcad::eInvalidInput;
    setUcsOf(ucsWorkingDb(), mat);
    return Zcad::eOk;
}

bool zcdbUcsMatrix(ZcGeMatrix3d& mat, ZcDbDatabase* db) {
    mat = ucsOf(db ? db : ucsWorkingDb());
    return true;
}

ZcGePoint3d zcedUcsToWcs(const ZcGePoint3d& p) {
    return ucsOf(ucsWorkingDb()) * p;
}

ZcGePoint3d zcedWcsToUcs(const ZcGePoint3d& p) {
    return ucsOf(ucsWorkingDb()).inverse() * p;
}

// A displacement ignores the matrix's translation. With a UCS whose origin is (10,0,0) and whose
// axes are the world's, point (1,2,3) becomes (11,2,3) while displacement (1,2,3) stays as it is.
// The input is read in full before q is written, so p and q may be the same array.
static bool convert(const ads_point p, ads_point q, bool vec, const ZcGeMatrix3d& m) {
    if (vec) {
        ZcGeVector3d v = m * ZcGeVector3d(p[0], p[1], p[2]);
        q[0] = v.x, q[1] = v.y, q[2] = v.z;
    } else {
        ZcGePoint3d r = m * ZcGePoint3d(p[0], p[1], p[2]);
        q[0] = r.x, q[1] = r.y, q[2] = r.z;
    }
    return true;
}

bool zcdbUcs2Wcs(const ads_point p, ads_point q, bool vec) {
    return convert(p, q, vec, ucsOf(ucsWorkingDb()));
}

bool zcdbWcs2Ucs(const ads_point p, ads_point q, bool vec) {
    return convert(p, q, vec, ucsOf(ucsWorkingDb()).inverse());
}

int zcedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
              ads_point result) {
    ZcGeMatrix3d fromWorld, toWorldM;
    if (!pt || !result || !toWorld(from, fromWorld) || !toWorld(to, toWorldM)) return RTERROR;
    // Applied right to left: source to world, then world to target. From a UCS with origin (5,0,0)
    // to the world, point (1,0,0) gives (6,0,0).
    convert(pt, result, disp != 0, toWorldM.inverse() * fromWorld);
    return RTNORM;
}

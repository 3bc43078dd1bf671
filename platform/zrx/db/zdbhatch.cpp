#include "zrx/db/zdbhatch.h"

#include <cmath>
#include <cwctype>

#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbHatch, L"AcDbHatch", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbHatch()); }, L"HATCH", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbHatch);

namespace {

// Points along a bulged segment, its start included and its end left out.
void sampleSegment(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge,
                   ZcGePoint2dArray& out) {
    out.append(a);
    if (bulge == 0.0 || a.isEqualTo(b)) return;
    const double included = 4.0 * std::atan(bulge);  // signed
    const ZcGeVector2d chord = b - a;
    const double c = chord.length();
    const double r = c / (2.0 * std::sin(std::fabs(included) / 2.0));
    const ZcGeVector2d left(-chord.y / c, chord.x / c);
    const double h = r * std::cos(std::fabs(included) / 2.0);
    const ZcGePoint2d centre = a + chord * 0.5 + left * (bulge > 0 ? h : -h);
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    const int steps = std::max(4, static_cast<int>(std::fabs(included) / (3.14159265358979 / 32)));
    for (int i = 1; i < steps; ++i) {
        const double t = start + included * i / steps;
        out.append(ZcGePoint2d(centre.x + r * std::cos(t), centre.y + r * std::sin(t)));
    }
}

}  // namespace

ZcDbHatch::ZcDbHatch() = default;
ZcDbHatch::~ZcDbHatch() = default;

bool ZcDbHatch::associative() const {
    assertReadEnabled();
    return m_associative;
}
Zcad::ErrorStatus ZcDbHatch::setAssociative(bool associative) {
    assertWriteEnabled();
    m_associative = associative;
    return Zcad::eOk;
}
ZcDbHatch::HatchPatternType ZcDbHatch::patternType() const {
    assertReadEnabled();
    return m_patternType;
}
const ZCHAR* ZcDbHatch::patternName() const {
    assertReadEnabled();
    return m_patternName.c_str();
}
Zcad::ErrorStatus ZcDbHatch::setPattern(HatchPatternType type, const ZCHAR* name) {
    if (!name || !*name || type < kUserDefined || type > kCustomDefined) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_patternType = type;
    m_patternName = name;
    return Zcad::eOk;
}
bool ZcDbHatch::isSolidFill() const {
    assertReadEnabled();
    std::wstring upper = m_patternName;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return m_patternType == kPreDefined && upper == L"SOLID";
}
double ZcDbHatch::elevation() const {
    assertReadEnabled();
    return m_elevation;
}
Zcad::ErrorStatus ZcDbHatch::setElevation(double elevation) {
    if (!std::isfinite(elevation)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_elevation = elevation;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbHatch::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbHatch::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}

int ZcDbHatch::numLoops() const {
    assertReadEnabled();
    return static_cast<int>(m_loops.size());
}

Zcad::ErrorStatus ZcDbHatch::appendLoop(std::int32_t loopType, const ZcGePoint2dArray& vertices,
                                        const ZcGeDoubleArray& bulges) {
    Loop loop;
    loop.type = loopType;
    loop.vertices = vertices;
    if (loop.vertices.length() > 2 && loop.vertices[0].isEqualTo(loop.vertices.last()))
        loop.vertices.removeLast();
    if (loop.vertices.length() < 2) return Zcad::eInvalidInput;
    for (int i = 0; i < loop.vertices.length(); ++i) {
        const double b = i < bulges.length() ? bulges[i] : 0.0;
        if (!std::isfinite(b) || !std::isfinite(loop.vertices[i].x) ||
            !std::isfinite(loop.vertices[i].y))
            return Zcad::eInvalidInput;
        loop.bulges.append(b);
    }
    assertWriteEnabled();
    m_loops.push_back(std::move(loop));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::getLoopAt(int index, std::int32_t& loopType,
                                       ZcGePoint2dArray& vertices, ZcGeDoubleArray& bulges) const {
    assertReadEnabled();
    if (index < 0 || index >= int(m_loops.size())) return Zcad::eInvalidIndex;
    loopType = m_loops[index].type;
    vertices = m_loops[index].vertices;
    bulges = m_loops[index].bulges;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::removeLoopAt(int index) {
    if (index < 0 || index >= int(m_loops.size())) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_loops.erase(m_loops.begin() + index);
    return Zcad::eOk;
}

ZcGeMatrix3d ZcDbHatch::planeToWorld() const {
    return ZcGeMatrix3d::planeToWorld(m_normal) *
           ZcGeMatrix3d::translation(ZcGeVector3d(0, 0, m_elevation));
}

Zcad::ErrorStatus ZcDbHatch::evaluateHatch(bool) {
    assertWriteEnabled();
    m_evaluated.clear();
    if (m_loops.empty()) return Zcad::eInvalidInput;
    const ZcGeMatrix3d toWorld = planeToWorld();
    for (const Loop& loop : m_loops) {
        ZcGePoint2dArray flat;
        const int n = loop.vertices.length();
        for (int i = 0; i < n; ++i)
            sampleSegment(loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i], flat);
        ZcGePoint3dArray outline;
        for (const ZcGePoint2d& p : flat) outline.append(toWorld * ZcGePoint3d(p.x, p.y, 0.0));
        m_evaluated.push_back(std::move(outline));
    }
    return Zcad::eOk;
}

const std::vector<ZcGePoint3dArray>& ZcDbHatch::evaluatedLoops() const {
    assertReadEnabled();
    return m_evaluated;
}

bool ZcDbHatch::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    if (m_evaluated.size() != m_loops.size()) evaluateHatch();
    mode->subEntityTraits().setFillType(isSolidFill() ? kZcGiFillAlways : kZcGiFillNever);
    for (const ZcGePoint3dArray& outline : m_evaluated)
        if (outline.length() >= 3)
            mode->geometry().polygon(std::uint32_t(outline.length()), outline.asArrayPtr());
    mode->subEntityTraits().setFillType(kZcGiFillNever);
    return true;
}

Zcad::ErrorStatus ZcDbHatch::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The loops move with the plane: each vertex is carried through the world.
    const ZcGeMatrix3d toWorld = planeToWorld();
    ZcGeVector3d n = xform * m_normal;
    if (n.isZeroLength()) return Zcad::eNotApplicable;
    n.normalize();
    const ZcGePoint3d origin = xform * (toWorld * ZcGePoint3d::kOrigin);
    const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(n);
    const double elevation = (toPlane * origin).z;
    const bool mirrored = (xform * ZcGeVector3d::kXAxis)
                              .crossProduct(xform * ZcGeVector3d::kYAxis)
                              .dotProduct(xform * ZcGeVector3d::kZAxis) < 0;
    for (Loop& loop : m_loops)
        for (int i = 0; i < loop.vertices.length(); ++i) {
            const ZcGePoint3d w =
                xform * (toWorld * ZcGePoint3d(loop.vertices[i].x, loop.vertices[i].y, 0.0));
            const ZcGePoint3d p = toPlane * w;
            loop.vertices[i].set(p.x, p.y);
            if (mirrored) loop.bulges[i] = -loop.bulges[i];
        }
    m_normal = n;
    m_elevation = elevation;
    if (!m_evaluated.empty()) evaluateHatch();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (m_loops.empty()) return Zcad::eInvalidExtents;
    const ZcGeMatrix3d toWorld = planeToWorld();
    extents = ZcDbExtents();
    for (const Loop& loop : m_loops)
        for (const ZcGePoint2d& p : loop.vertices)
            extents.addPoint(toWorld * ZcGePoint3d(p.x, p.y, 0));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_associative);
    filer->writeInt16(static_cast<std::int16_t>(m_patternType));
    filer->writeString(m_patternName.c_str());
    filer->writeDouble(m_elevation);
    filer->writeVector3d(m_normal);
    filer->writeInt32(static_cast<std::int32_t>(m_loops.size()));
    for (const Loop& loop : m_loops) {
        filer->writeInt32(loop.type);
        filer->writeInt32(loop.vertices.length());
        for (int i = 0; i < loop.vertices.length(); ++i) {
            filer->writePoint2d(loop.vertices[i]);
            filer->writeDouble(loop.bulges[i]);
        }
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbHatch::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    bool associative = false;
    std::int16_t type = 0;
    std::wstring name;
    double elevation = 0;
    ZcGeVector3d normal;
    std::int32_t count = 0;
    filer->readBool(&associative);
    filer->readInt16(&type);
    filer->readString(name);
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    filer->readInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Counts beyond what the stream can hold are damage.
    if (count < 0 || std::size_t(count) * 8 > filer->bytesLeft() || type < kUserDefined ||
        type > kCustomDefined) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<Loop> loops;
    for (std::int32_t l = 0; l < count; ++l) {
        Loop loop;
        std::int32_t n = 0;
        filer->readInt32(&loop.type);
        filer->readInt32(&n);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (n < 2 || std::size_t(n) * 24 > filer->bytesLeft()) {
            filer->setFilerStatus(Zcad::eFilerError);
            return filer->filerStatus();
        }
        for (std::int32_t i = 0; i < n; ++i) {
            ZcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            if (filer->readDouble(&b) != Zcad::eOk) return filer->filerStatus();
            loop.vertices.append(p);
            loop.bulges.append(b);
        }
        loops.push_back(std::move(loop));
    }
    m_associative = associative;
    m_patternType = static_cast<HatchPatternType>(type);
    m_patternName = std::move(name);
    m_elevation = elevation;
    m_normal = zdbi::filedNormal(normal);
    m_loops = std::move(loops);
    m_evaluated.clear();
    return Zcad::eOk;
}

// The plan spiral's data, filing, drawing, listing, snaps, grip, explode,
// transformation, extents and copying.
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbspiral.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Keeps a transition curve as a handful of plain fields and answers the host's entity calls from
// them. Calls that need geometry build a fresh TqGeSpiral through spiral(), and drawing and
// extents walk it in steps through sample(). Drawing also refills m_approximation, a polyline of
// arcs that explode and filing hand on, so those two give the state of the last draw or read and
// not of later setter calls. The setters change their field and leave that polyline alone. Filing
// depends on dwgOutFields and dwgInFields keeping one field order, and clone() needs both the copy
// constructor and copyFrom.
ZcRxObject* makeDefault() {
    return new TqDbSpiral(ZcGePoint2d::kOrigin, ZcGeVector2d::kXAxis, 1e20, 1.0, 1.0, 0.0, 10);
}

// Clockwise from north of a direction, in [0, 2π).
double azimuthOf(const ZcGeVector2d& t) {
    // A zero vector has no direction to normalise, so it is reported as north.
    if (t.isZeroLength()) return 0.0;
    const ZcGeVector2d u = t.normal();
    // Rounding can leave a unit vector's y a hair above 1, for which acos would return NaN; the
    // clamp prevents that.
    double a = std::acos(std::clamp(u.y, -1.0, 1.0));
    const double polar = u.angle();
    // acos gives an angle from 0 to π and cannot tell east from west, so directions in the western
    // half are mirrored. Due west (-1, 0) has acos(0) = π/2 and a polar angle of π, which gives 2π
    // - π/2 = 3π/2. The strict comparison keeps due north at 0 instead of 2π.
    if (polar > M_PI / 2 && polar < 3 * M_PI / 2) a = 2 * M_PI - a;
    return a;
}

}  // namespace

TQBS_DEFINE_RX_CLASS_MADE_BY(TqDbSpiral, &makeDefault, L"TqDbCurve", 3071, L"TQDBSPIRAL",
                             {L"TqObjects", L"Базовый примитив - Спираль", L"\t\t\t\t\t\t"})

TqDbSpiral::TqDbSpiral(const ZcGePoint2d& basePoint, const ZcGeVector2d& startDirection,
                       double startRadius, double endRadius, double baseLength, double offset,
                       int segmentCount)
    : m_basePoint(basePoint),
      m_startDirection(startDirection),
      m_startRadius(startRadius),
      m_endRadius(std::fabs(endRadius)),
      m_baseLength(baseLength),
      m_offset(offset),
      m_segmentCount(segmentCount) {
    // The cached polyline gets two vertices at once, so it is not empty if it is filed or exploded
    // before the first draw.
    setPlaceholder();
}

// Carries over the spiral's own fields and the arrow flag, but starts from a default TqDbCurve and
// a placeholder cache. Layer, colour and other entity data are therefore not copied here; clone()
// gets them by calling copyFrom afterwards.
TqDbSpiral::TqDbSpiral(const TqDbSpiral& other)
    : TqDbCurve(),
      m_basePoint(other.m_basePoint),
      m_startDirection(other.m_startDirection),
      m_startRadius(other.m_startRadius),
      m_endRadius(other.m_endRadius),
      m_baseLength(other.m_baseLength),
      m_offset(other.m_offset),
      m_segmentCount(other.m_segmentCount),
      m_arrow(other.m_arrow) {
    setPlaceholder();
}

TqDbSpiral::~TqDbSpiral() = default;

// Resets the cache to a fixed segment from (0, 0) to (0, 1). It has no relation to the spiral's
// fields, and the next successful draw replaces it.
void TqDbSpiral::setPlaceholder() {
    m_approximation.reset(false, 0);
    m_approximation.addVertexAt(0, ZcGePoint2d(0, 0));
    m_approximation.addVertexAt(1, ZcGePoint2d(0, 1));
}

// Stores the values unchecked. Unlike the constructor it does not take the absolute value of the
// end radius; spiral() does that when the geometry is made. The cached polyline is not rebuilt
// here.
Zcad::ErrorStatus TqDbSpiral::set(const ZcGePoint2d& basePoint, const ZcGeVector2d& startDirection,
                                  double startRadius, double endRadius, double baseLength,
                                  double offset, int segmentCount) {
    assertWriteEnabled();
    m_basePoint = basePoint;
    m_startDirection = startDirection;
    m_startRadius = startRadius;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
    m_segmentCount = segmentCount;
    return Zcad::eOk;
}

// Generates a getter and setter pair with the read and write checks the host expects around field
// access. The setters store the value as given: setEndRadius(-300) keeps -300, while spiral()
// passes 300 to the mathematics, and a segment count out of range is kept and limited later in
// sample().
#define TQ_SPIRAL_FIELD(GETTER, SETTER, MEMBER, TYPE) \
    TYPE TqDbSpiral::GETTER() const {                 \
        assertReadEnabled();                          \
        return MEMBER;                                \
    }                                                 \
    void TqDbSpiral::SETTER(TYPE value) {             \
        assertWriteEnabled();                         \
        MEMBER = value;                               \
    }

TQ_SPIRAL_FIELD(startRadius, setStartRadius, m_startRadius, double)
TQ_SPIRAL_FIELD(endRadius, setEndRadius, m_endRadius, double)
TQ_SPIRAL_FIELD(baseLength, setBaseLength, m_baseLength, double)
TQ_SPIRAL_FIELD(offset, setOffset, m_offset, double)
TQ_SPIRAL_FIELD(segmentCount, setSegmentCount, m_segmentCount, int)
TQ_SPIRAL_FIELD(arrowVisibility, setArrowVisibility, m_arrow, bool)
#undef TQ_SPIRAL_FIELD

ZcGePoint2d TqDbSpiral::basePoint() const {
    assertReadEnabled();
    return m_basePoint;
}
void TqDbSpiral::setBasePoint(const ZcGePoint2d& p) {
    assertWriteEnabled();
    m_basePoint = p;
}
ZcGeVector2d TqDbSpiral::startDirection() const {
    assertReadEnabled();
    return m_startDirection;
}
void TqDbSpiral::setStartDirection(const ZcGeVector2d& v) {
    assertWriteEnabled();
    m_startDirection = v;
}
const ZcDbPolyline& TqDbSpiral::approximation() const {
    assertReadEnabled();
    return m_approximation;
}

// The single place where fields become geometry, so each call sees the current values. The end
// radius loses its sign here because set(), the setter and a file can all leave it negative; the
// start radius keeps its sign.
TqGeSpiral TqDbSpiral::spiral() const {
    assertReadEnabled();
    return TqGeSpiral(m_basePoint, m_startDirection, m_startRadius, std::fabs(m_endRadius),
                      m_baseLength, m_offset);
}

void TqDbSpiral::setSpiral(const TqGeSpiral& value) {
    assertWriteEnabled();
    m_basePoint = value.basePoint();
    m_startDirection = value.startDirection();
    m_startRadius = value.startRadius();
    m_endRadius = value.endRadius();
    m_baseLength = value.baseLength();
}

double TqDbSpiral::length() const {
    double l = 0.0;
    // The math_ calls used for lengths, points and tangents return 0 on success, so a nonzero
    // result means failure here.
    if (spiral().math_getLength(l) != 0) return m_baseLength;
    return l;
}

// A failure yields (0, 0), which a caller cannot tell from a spiral that really starts at the
// origin. Use getPointAtDist where the failure must be known.
ZcGePoint2d TqDbSpiral::startPoint() const {
    ZcGePoint2d p;
    if (spiral().math_getPointAtDist(0.0, p) != 0) return ZcGePoint2d(0, 0);
    return p;
}

ZcGePoint2d TqDbSpiral::endPoint() const {
    ZcGePoint2d p;
    if (spiral().math_getPointAtDist(length(), p) != 0) return ZcGePoint2d(0, 0);
    return p;
}

// Returns 0.0 when there is no tangent, the same value as a true north direction.
double TqDbSpiral::startAzimuth() const {
    ZcGeVector2d t;
    if (spiral().math_getTangentAtDist(0.0, t) != 0) return 0.0;
    return azimuthOf(t);
}

double TqDbSpiral::endAzimuth() const {
    ZcGeVector2d t;
    if (spiral().math_getTangentAtDist(length(), t) != 0) return 0.0;
    return azimuthOf(t);
}

CString TqDbSpiral::typeString() const {
    assertReadEnabled();
    return L"Клотоида плана";
}

TqSt::EntityType TqDbSpiral::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(502);
}

// The copy constructor brings the spiral fields and the arrow flag, then copyFrom adds the entity
// data held by the host's base class. The caller owns the result, whose cache is still the
// placeholder until it is drawn.
ZcRxObject* TqDbSpiral::clone() const {
    assertReadEnabled();
    auto* copy = new TqDbSpiral(*this);
    copy->copyFrom(this);
    return copy;
}

Zcad::ErrorStatus TqDbSpiral::copyFrom(const ZcRxObject* other) {
    const TqDbSpiral* src = TqDbSpiral::cast(other);
    if (!src) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // The host object's own data only: the arrow is the copy's own and the
    // approximation stays a cache of the copy's last drawing.
    ZcDbDwgFiler filer(ZcDb::kCopyFiler, src->database());
    // The qualified call bypasses the virtual dwgOutFields, so just the base entity's data passes
    // through the memory filer and the spiral's version and fields stay out of it. Reading back
    // must use the same base class, or the data would be out of step.
    Zcad::ErrorStatus es = src->ZcDbEntity::dwgOutFields(&filer);
    if (es != Zcad::eOk) return es;
    // Writing left the filer at its end; without the rewind the read would not start at the first
    // field.
    filer.rewind();
    if ((es = ZcDbEntity::dwgInFields(&filer)) != Zcad::eOk) return es;
    setPropertiesFrom(src, true);
    m_basePoint = src->m_basePoint;
    m_startDirection = src->m_startDirection;
    m_startRadius = src->m_startRadius;
    m_endRadius = src->m_endRadius;
    m_baseLength = src->m_baseLength;
    m_offset = src->m_offset;
    m_segmentCount = src->m_segmentCount;
    return Zcad::eOk;
}

// The order written here is the file format. The version comes directly after the base entity's
// data so that a reader can choose the layout before touching the fields; a changed layout needs a
// new version number and its own branch in dwgInFields.
Zcad::ErrorStatus TqDbSpiral::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_basePoint);
    filer->writeVector2d(m_startDirection);
    filer->writeDouble(m_startRadius);
    filer->writeDouble(m_endRadius);
    filer->writeDouble(m_baseLength);
    filer->writeDouble(m_offset);
    // The count is filed as unsigned 32 bits and cast back on reading, so a negative count makes
    // the round trip and is limited later by sample().
    filer->writeUInt32(static_cast<std::uint32_t>(m_segmentCount));
    filer->writeBool(m_arrow);
    m_approximation.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSpiral::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // An error from the version check ends the read before a spiral field has been changed.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Reads in exactly the order of dwgOutFields. One field added, dropped or moved on one side
    // alone would shift everything after it, including the nested polyline.
    if (version == 1) {
        std::uint32_t count = 0;
        filer->readPoint2d(&m_basePoint);
        filer->readVector2d(&m_startDirection);
        filer->readDouble(&m_startRadius);
        filer->readDouble(&m_endRadius);
        filer->readDouble(&m_baseLength);
        filer->readDouble(&m_offset);
        filer->readUInt32(&count);
        m_segmentCount = static_cast<int>(count);
        filer->readBool(&m_arrow);
        m_approximation.dwgInFields(filer);
    }
    return filer->filerStatus();
}

// This identifier is how COM finds the class, so it must stay the same for existing clients.
Zcad::ErrorStatus TqDbSpiral::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {08CA5165-6E01-450E-AC63-11DC5C1BD6C9}
    *classId = CLSID{0x08CA5165, 0x6E01, 0x450E, {0xAC, 0x63, 0x11, 0xDC, 0x5C, 0x1B, 0xD6, 0xC9}};
    return Zcad::eOk;
}

bool TqDbSpiral::sample(ZcArray<ZcGePoint3d>& points) const {
    // A count read from a file can be anything: keep the step finite and positive.
    int n = m_segmentCount;
    if (n < kMinSegments) n = kMinSegments;
    if (n > kMaxSegments) n = kMaxSegments;
    // The step is the length over the limited count: a length of 100 with 10 segments steps by 10,
    // and with a stored count of 0 it is one step of 100.
    const double L = length();
    // Written as a negated comparison so that NaN is refused too; L <= 0.0 would let it through.
    // The second test refuses infinity.
    if (!(L > 0.0) || !std::isfinite(L)) return false;
    return spiral().math_getPolyline(L / n, points) == 0 && points.length() >= 2;
}

bool TqDbSpiral::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcArray<ZcGePoint3d> samples;
    // When sampling fails the cache keeps its earlier content, and no curve is drawn below.
    if (sample(samples)) {
        m_approximation.reset(false, 0);
        const int n = samples.length();
        for (int i = 0; i < n; ++i) {
            double b = 0.0;
            if (i + 1 < n) {
                // The z of a sample is not an elevation but the signed radius there, used for the
                // arc that starts at this vertex. Its sign picks the sign of the bulge, and so the
                // side to which the arc bends. The last vertex starts no arc and keeps a bulge of
                // 0.
                const double r = samples[i].z;
                const ZcGePoint2d a(samples[i].x, samples[i].y),
                    c(samples[i + 1].x, samples[i + 1].y);
                b = r >= 0.0 ? -TqGeSpiral::bulgeFromRadius(a, c, r)
                             : TqGeSpiral::bulgeFromRadius(a, c, std::fabs(r));
            }
            m_approximation.addVertexAt(static_cast<unsigned>(i),
                                        ZcGePoint2d(samples[i].x, samples[i].y), b, -1.0, -1.0, 0);
        }
    }
    wd->subEntityTraits().setTrueColor(color());
    if (samples.length() >= 2) {
        ZcGePoint3dArray flat;
        // z must be dropped before drawing, since it holds a radius and would lift the points out
        // of the plan.
        for (const ZcGePoint3d& p : samples) flat.append(ZcGePoint3d(p.x, p.y, 0.0));
        wd->geometry().polyline(static_cast<std::uint32_t>(flat.length()), flat.asArrayPtr(),
                                nullptr, -1);
    }
    if (m_arrow) {
        double end = 0.0, L = 0.0;
        m_approximation.getEndParam(end);
        m_approximation.getDistAtParam(end, L);
        // The arrow scales with the curve. For L = 250, h is 2.5, the head is e = 21.25 long and w
        // = 3 wide to each side, and its tip lies at 125 + 10.625 = 135.625, so the head sits
        // about the middle of the curve.
        const double h = L / 100.0, e = 8.5 * h, w = 1.2 * h;
        ZcGePoint3d P;
        ZcGeVector3d T;
        double param = 0.0;
        // L is tested first because an empty or degenerate cache has no middle; the zero tangent
        // is refused because it could not be normalised.
        if (L > 0.0 && m_approximation.getPointAtDist(L / 2 + e / 2, P) == Zcad::eOk &&
            m_approximation.getParamAtDist(L / 2 + e / 2, param) == Zcad::eOk &&
            m_approximation.getFirstDeriv(param, T) == Zcad::eOk && !T.isZeroLength()) {
            T = T.normal();
            const ZcGePoint3d B = P - T * e;
            ZcGeVector3d N = T;
            N.rotateBy(M_PI / 2, ZcGeVector3d::kZAxis);
            N = N.normal();
            const ZcGePoint3d left[2] = {B + N * w, P}, right[2] = {B - N * w, P},
                              base[2] = {B + N * w, B - N * w};
            wd->geometry().polyline(2, left);
            wd->geometry().polyline(2, right);
            wd->geometry().polyline(2, base);
        }
    }
    return false;
}

void TqDbSpiral::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // Uses the drawing's own linear precision, or 4 when there is no working database.
    const int p = db ? db->luprec() : 4;
    auto num = [p](double v) { return tqutDoubleToStr(v, p, true); };
    zcutPrintf(L"\n----- ПАРАМЕТРЫ КЛОТОИДЫ -----");
    zcutPrintf(L"\n\tНачальная точка\t\t\t= (%s, %s)", num(m_basePoint.x), num(m_basePoint.y));
    zcutPrintf(L"\n\tНаправление\t\t\t\t= (%s, %s)", num(m_startDirection.x),
               num(m_startDirection.y));
    CString start = num(m_startRadius);
    // 1e20 is the stored mark for a straight end, as the default object has it. The comparison is
    // exact, so a radius that is merely very large is printed as a number.
    if (m_startRadius == 1e20) start = L"+Бесконечность";
    if (m_startRadius == -1e20) start = L"-Бесконечность";
    zcutPrintf(L"\n\tНачальный радиус\t\t= %s", start);
    const CString end =
        std::fabs(m_endRadius) == 1e20 ? CString(L"Бесконечность") : num(m_endRadius);
    zcutPrintf(L"\n\tКонечный радиус\t\t\t= %s", end);
    zcutPrintf(L"\n\tДлина (базовая)\t\t\t= %s", num(m_baseLength));
    zcutPrintf(L"\n\tДлина (общая)\t\t\t= %s", num(length()));
    zcutPrintf(L"\n\tСмещение\t\t\t\t= %s", num(m_offset));
    zcutPrintf(L"\n\tКоличество сегментов    = %d", m_segmentCount);
}

// Points are appended to whatever the caller's array holds, and a mode without a case adds nothing
// and still returns eOk. Modes 8 and 9 are worked out from the last point entered, mode 10 from
// the picked point.
Zcad::ErrorStatus TqDbSpiral::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                const ZcGePoint3d& pickPoint,
                                                const ZcGePoint3d& lastPoint, const ZcGeMatrix3d&,
                                                ZcGePoint3dArray& snapPoints, ZcDbIntArray&) const {
    assertReadEnabled();
    const TqGeSpiral s = spiral();
    auto add = [&snapPoints](const ZcGePoint2d& p) { snapPoints.append(ZcGePoint3d(p.x, p.y, 0)); };
    ZcGePoint2d p;
    ZcArray<ZcGePoint2d> found;
    switch (static_cast<int>(mode)) {
        case 1:
            if (s.math_getPointAtDist(0.0, p) == 0) add(p);
            if (s.math_getPointAtDist(length(), p) == 0) add(p);
            break;
        case 2:
            if (s.math_getPointAtDist(length() / 2, p) == 0) add(p);
            break;
        case 4:
            if (s.math_getPointTangentIntersect(p) == 0) add(p);
            break;
        case 8:
            // The result here is tested as a count of points found, unlike the single-point calls,
            // where 0 means success.
            if (s.math_getNormalPoint(ZcGePoint2d(lastPoint.x, lastPoint.y), found) >= 1)
                for (const ZcGePoint2d& f : found) add(f);
            break;
        case 9:
            if (s.math_getTangentPoints(ZcGePoint2d(lastPoint.x, lastPoint.y), found) != 0)
                for (const ZcGePoint2d& f : found) add(f);
            break;
        case 10:
            if (s.math_getClosestPoint(ZcGePoint2d(pickPoint.x, pickPoint.y), p) == 0) add(p);
            break;
        default:
            break;
    }
    return Zcad::eOk;
}

// Offers one grip, the start of the curve, so index 0 in subMoveGripPointsAt means this point.
// Adding or reordering grips here must be matched there.
Zcad::ErrorStatus TqDbSpiral::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    ZcGePoint2d p;
    if (spiral().math_getPointAtDist(0.0, p) == 0) points.append(ZcGePoint3d(p.x, p.y, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSpiral::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // The drag is added as a difference, so it is right even where the grip, which comes from the
    // mathematics, does not coincide with m_basePoint. The z part is dropped because the spiral
    // stays in the plan.
    if (indices.contains(0)) m_basePoint += ZcGeVector2d(offset.x, offset.y);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSpiral::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The caller receives its own clone of the cached polyline and must free it or add it to a
    // database. Nothing is resampled here.
    if (auto* copy = ZcDbPolyline::cast(m_approximation.clone())) entities.append(copy);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSpiral::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    ZcGePoint3d base(m_basePoint.x, m_basePoint.y, 0.0);
    base.transformBy(xform);
    m_basePoint.set(base.x, base.y);
    ZcGeVector3d direction(m_startDirection.x, m_startDirection.y, 0.0);
    // A vector takes the rotation but not the shift of the matrix: a quarter turn about z makes
    // (1, 0) into (0, 1) wherever the base point goes.
    direction.transformBy(xform);
    const ZcGeVector2d d(direction.x, direction.y);
    // Normalising removes any scale from the direction. If the transformation stands the direction
    // upright, nothing is left of it in the plan and the old one is kept.
    if (!d.isZeroLength()) m_startDirection = d.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSpiral::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcArray<ZcGePoint3d> samples;
    // The result is not tested: with no samples the chain stays empty and its getGeomExtents
    // status becomes the answer. The box is that of the straight chords between samples, so it
    // follows the segment count.
    sample(samples);
    ZcDbPolyline chain;
    for (int i = 0; i < samples.length(); ++i)
        chain.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(samples[i].x, samples[i].y));
    return chain.getGeomExtents(extents);
}

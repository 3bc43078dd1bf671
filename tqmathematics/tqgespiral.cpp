// The numeric operations of TqGeSpiral: each copies the spiral and its
// inputs into locals, makes one guarded call of its routine and turns the
// answer back into host geometry.
#include "tqmathematics/tqgespiral.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/db/zdbpolyline.h"
#include "internal/tqnativeroutines.h"

namespace {

constexpr const wchar_t* kSpiralStem = L"tqmathematics/tqgespiral";
// Returned when a guarded call reports failure. math_getPolyline also returns it for a step,
// length or record count it refuses, so the code alone does not tell these cases apart.
constexpr int kSpiralException = -10;

// Fixed buffer sizes of the routines that take no capacity.
constexpr int kNormalPoints = 100;
// Two doubles a point make a buffer of 2 * 1000 = 2000 values. The routine is not told this size,
// and the loop that copies the points stops at it whatever count comes back.
constexpr int kTangentPoints = 1000;
// Three doubles a record make 3000 values. The routine for two spirals receives this number as its
// capacity; the one for an arc is not told it.
constexpr int kIntersectionRecords = 1000;
// The polyline routine takes its capacity as an int: a step so small that
// the record count would not fit in one is refused, as is a buffer that
// cannot be allocated.
constexpr double kMaxPolylineRecords = double(INT_MAX);

// The field block as locals: the routines take every number by pointer.
struct Block {
    // Working on copies lets const members hand out writable pointers: whatever a routine stores
    // through them, the spiral keeps its own values until a member copies answers back.
    double r0 = 0, r1 = 0, len = 0, bx = 0, by = 0, dx = 0, dy = 0, off = 0;
    Block() = default;
    explicit Block(const TqGeSpiral& s)
        : r0(s.startRadius()),
          r1(s.endRadius()),
          len(s.baseLength()),
          bx(s.basePoint().x),
          by(s.basePoint().y),
          dx(s.startDirection().x),
          dy(s.startDirection().y),
          off(s.offset()) {}
};

// Seven outputs in block order, the direction starting as the x axis.
struct Seven {
    // There is no offset here, so this type fits TQ_B7 but not TQ_B8.
    double r0 = 0, r1 = 0, len = 0, bx = 0, by = 0, dx = 1, dy = 0;
};

}  // namespace

// The pointers must stay in the routines' parameter order. All are pointers to double, so two
// swapped ones would still compile. The argument is repeated eight times and should be a plain
// variable.
#define TQ_B8(b) &(b).r0, &(b).r1, &(b).len, &(b).bx, &(b).by, &(b).dx, &(b).dy, &(b).off
// The same order without the offset, so a routine called with this list does not take the spiral's
// offset into account.
#define TQ_B7(b) &(b).r0, &(b).r1, &(b).len, &(b).bx, &(b).by, &(b).dx, &(b).dy
// Inside a member: the spiral's own fields, where a constructing routine
// writes its seven answers.
#define TQ_SELF7                                                                 \
    &m_startRadius, &m_endRadius, &m_baseLength, &m_basePoint.x, &m_basePoint.y, \
        &m_startDirection.x, &m_startDirection.y

namespace {

// A spiral through two points with their radii; the fixed form of the routine
// shares the layout. `out` are the seven answer slots.
template <class... Out>
int spiralByStartEnd(decltype(&TQ_JCL_A9) routine, const ZcGePoint2d& start, double startRadius,
                     const ZcGePoint2d& end, double endRadius, double length, int flag,
                     Out*... out) {
    // The routine takes addresses, so the const inputs are copied into variables first, in the
    // order start radius, start point, end radius, end point.
    double r0 = startRadius, sx = start.x, sy = start.y, r1 = endRadius, ex = end.x, ey = end.y;
    // A non-zero flag selects kind 1, zero selects kind 2; no other kind reaches the routine.
    int kind = flag ? 1 : 2;
    // The five slots e1 to e5 only fill the parameter list; their contents are dropped on return.
    double len = length, e1 = 0.0, e2 = 0.0, e3 = 0.0, e4 = 0.0, e5 = 0.0;
    int code = 0;
    // The members pass their own fields as `out`, so the routine writes into the spiral directly.
    // After a non-zero result the fields may already have changed, which is why the constructor
    // clears them.
    if (!TQ_GUARDED(
            kSpiralStem, code,
            routine(&r0, &sx, &sy, &r1, &ex, &ey, &kind, &len, &e1, &e2, &e3, &e4, &e5, out...)))
        return kSpiralException;
    return code;
}

// A spiral from a point with a radius to a point with a direction; the fixed
// form shares the layout.
template <class... Out>
int spiralByPointRadius(decltype(&TQ_JCL_A11) routine, const ZcGePoint2d& p1, double radius,
                        const ZcGePoint2d& p2, const ZcGeVector2d& direction, Out*... out) {
    // The routine wants both points, then the direction, then the radius, which is not the order
    // of this function's own parameters.
    double p1x = p1.x, p1y = p1.y, p2x = p2.x, p2y = p2.y, dx = direction.x, dy = direction.y;
    double r = radius;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, routine(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &r, out...)))
        return kSpiralException;
    return code;
}

}  // namespace

// Stores the values without calling a routine. The end radius loses its sign, while the start
// radius is kept as given.
TqGeSpiral::TqGeSpiral(const ZcGePoint2d& basePoint, const ZcGeVector2d& startDirection,
                       double startRadius, double endRadius, double baseLength, double offset)
    : m_basePoint(basePoint),
      m_startDirection(startDirection),
      m_startRadius(startRadius),
      m_endRadius(std::fabs(endRadius)),
      m_baseLength(baseLength),
      m_offset(offset) {}

TqGeSpiral::TqGeSpiral(const ZcGePoint2d& p1, const ZcGeVector2d& direction, const ZcGePoint2d& p2)
    : m_basePoint(0.0, 0.0), m_startDirection(0.0, 0.0) {
    // The routine writes straight into the fields. On any non-zero code the seven of them are set
    // to zero, so a failed construction shows as a spiral with no radii, length or direction.
    if (math_getSpiralByPoint(p1, direction, p2) != 0) {
        m_basePoint.set(0.0, 0.0);
        m_startDirection.set(0.0, 0.0);
        m_startRadius = m_endRadius = m_baseLength = 0.0;
    }
}

TqGeSpiral::TqGeSpiral(const ZcGePoint2d& start, double startRadius, const ZcGePoint2d& end,
                       double endRadius, double length, int flag)
    : m_basePoint(0.0, 0.0), m_startDirection(0.0, 0.0) {
    // The signs of the radii are dropped here because math_getSpiralByStartEndPoint passes them on
    // unchanged. A failure ends in the same zeroed fields as in the constructor above.
    if (math_getSpiralByStartEndPoint(start, std::fabs(startRadius), end, std::fabs(endRadius),
                                      length, flag) != 0) {
        m_basePoint.set(0.0, 0.0);
        m_startDirection.set(0.0, 0.0);
        m_startRadius = m_endRadius = m_baseLength = 0.0;
    }
}

TqGeSpiral::TqGeSpiral(const TqGeSpiral& other) = default;
TqGeSpiral& TqGeSpiral::operator=(const TqGeSpiral& other) = default;
TqGeSpiral::~TqGeSpiral() = default;

int TqGeSpiral::math_getLength(double& length) const {
    // Without an offset the stored length is already the answer and no routine is called.
    // Otherwise the routine computes it from the whole block, and `length` changes only when the
    // code is 0.
    if (m_offset == 0.0) {
        length = m_baseLength;
        return 0;
    }
    Block b(*this);
    double l = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F12(TQ_B8(b), &l)))
        return kSpiralException;
    if (code == 0) length = l;
    return code;
}

int TqGeSpiral::math_reverseParam(int negateOffset) {
    Block b(*this);
    Block out;
    int code = 0;
    // The answer goes into a second block, so a failed call or a non-zero code leaves the spiral
    // exactly as it was.
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F1A(TQ_B8(b), TQ_B8(out))))
        return kSpiralException;
    if (code != 0) return code;
    m_startRadius = out.r0;
    m_endRadius = out.r1;
    m_baseLength = out.len;
    m_basePoint.set(out.bx, out.by);
    m_startDirection.set(out.dx, out.dy);
    // The routine's offset is taken over as it is or with its sign turned: an answer of 2.5 is
    // stored as -2.5 when negateOffset is non-zero.
    m_offset = negateOffset ? -out.off : out.off;
    return 0;
}

int TqGeSpiral::math_getPointTangentIntersect(ZcGePoint2d& p) const {
    Block b(*this);
    int code = 0;
    // The routine writes into the caller's point directly, so p is meaningful only after checking
    // the code.
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F2A(TQ_B8(b), &p.x, &p.y)))
        return kSpiralException;
    return code;
}

int TqGeSpiral::math_getPointAtDist(double dist, ZcGePoint2d& p) const {
    Block b(*this);
    double x = 0.0, y = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F3(TQ_B8(b), &dist, &x, &y)))
        return kSpiralException;
    // The answer passes through locals, so p keeps its old value unless the code is 0. The
    // distance and radius queries below treat their results the same way.
    if (code == 0) p.set(x, y);
    return code;
}

int TqGeSpiral::math_getDistAtPoint(const ZcGePoint2d& q, double& dist) const {
    Block b(*this);
    double qx = q.x, qy = q.y, d = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F4(TQ_B8(b), &qx, &qy, &d)))
        return kSpiralException;
    if (code == 0) dist = d;
    return code;
}

int TqGeSpiral::math_getRadiusAtDist(double dist, double& radius) const {
    Block b(*this);
    // d1 and d2 are further answer slots of the routine; only the radius is passed on.
    double d1 = 0.0, d2 = 0.0, r = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F5(TQ_B8(b), &dist, &d1, &d2, &r)))
        return kSpiralException;
    if (code == 0) radius = r;
    return code;
}

int TqGeSpiral::math_getRadiusCenterAtDist(double dist, double& radius, ZcGePoint2d& centre) const {
    Block b(*this);
    double d1 = 0.0, d2 = 0.0, r = 0.0, cx = 0.0, cy = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F5A(TQ_B8(b), &dist, &d1, &d2, &r, &cx, &cy)))
        return kSpiralException;
    // The centre is stored for any code the routine returns, the radius only for 0. Check the code
    // before using the centre.
    centre.set(cx, cy);
    if (code == 0) radius = r;
    return code;
}

int TqGeSpiral::math_getDistAtRadius(double radius, double& dist) const {
    Block b(*this);
    double d = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F13(TQ_B8(b), &radius, &d)))
        return kSpiralException;
    if (code == 0) dist = d;
    return code;
}

int TqGeSpiral::math_getTangentAtDist(double dist, ZcGeVector2d& t) const {
    Block b(*this);
    double d1 = 0.0, d2 = 0.0, d3 = 0.0, d4 = 0.0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F6(TQ_B8(b), &dist, &d1, &d2, &d3, &d4, &t.x, &t.y)))
        return kSpiralException;
    // The caller receives a direction of unit length, whatever length the routine gave it. This
    // also runs when the code is not 0, so the code decides whether t can be used.
    t.normalize(ZcGeContext::gTol);
    return code;
}

int TqGeSpiral::math_getClosestPoint(const ZcGePoint2d& q, ZcGePoint2d& c) const {
    Block b(*this);
    double qx = q.x, qy = q.y;
    int code = 0;
    // c is written directly by the routine and is not restored when the code reports a problem.
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F7(TQ_B8(b), &qx, &qy, &c.x, &c.y)))
        return kSpiralException;
    return code;
}

int TqGeSpiral::math_getNormalPoint(const ZcGePoint2d& q, ZcArray<ZcGePoint2d>& points) const {
    Block b(*this);
    double qx = q.x, qy = q.y;
    std::vector<double> buffer(2 * kNormalPoints, 0.0);
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F16(TQ_B8(b), &qx, &qy, buffer.data())))
        return kSpiralException;
    // Here the code is the number of points found. A negative code adds none, and a count above
    // the buffer size is cut to it: 120 would add 100 points yet still return 120. Points are
    // appended to what the array already holds.
    for (int i = 0; i < std::min(code, kNormalPoints); ++i)
        points.append(ZcGePoint2d(buffer[2 * i], buffer[2 * i + 1]));
    return code;
}

int TqGeSpiral::math_getPointIntersection(const TqGeSpiral& other,
                                          ZcArray<ZcGePoint2d>& points) const {
    // The three intersection overloads empty the array first, so old points do not survive even a
    // failed call.
    points.setLogicalLength(0);
    Block b(*this);
    Block o(other);
    std::vector<double> records(3 * kIntersectionRecords, 0.0);
    int capacity = kIntersectionRecords;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F11(TQ_B8(b), TQ_B8(o), records.data(), &capacity)))
        return kSpiralException;
    // The code is again a count, limited to the buffer. Each record takes three doubles, of which
    // the first two are the point: record 2 starts at index 6.
    for (int i = 0; i < std::min(code, kIntersectionRecords); ++i)
        points.append(ZcGePoint2d(records[3 * i], records[3 * i + 1]));
    return code;
}

int TqGeSpiral::math_getPointIntersection(const ZcGeCircArc2d& arc, ZcArray<ZcGePoint2d>& points,
                                          int all) const {
    points.setLogicalLength(0);
    Block b(*this);
    const ZcGePoint2d centre = arc.center();
    double cx = centre.x, cy = centre.y, r = arc.radius();
    // The routine reads the arc as running counter-clockwise from its first
    // point to its second; a clockwise arc covers the same points
    // counter-clockwise from its end to its start.
    const ZcGePoint2d first = arc.isClockWise() ? arc.endPoint() : arc.startPoint();
    const ZcGePoint2d second = arc.isClockWise() ? arc.startPoint() : arc.endPoint();
    double sx = first.x, sy = first.y, ex = second.x, ey = second.y;
    std::vector<double> records(3 * kIntersectionRecords, 0.0);
    std::vector<int> onArc(kIntersectionRecords, 0);
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F10(TQ_B8(b), &cx, &cy, &r, &sx, &sy, &ex, &ey,
                                                  records.data(), onArc.data())))
        return kSpiralException;
    // onArc holds one flag per record, at the same index. With `all` zero, points whose flag is 0
    // are left out, so the returned count can be larger than the number of points appended.
    for (int i = 0; i < std::min(code, kIntersectionRecords); ++i)
        if (all || onArc[i]) points.append(ZcGePoint2d(records[3 * i], records[3 * i + 1]));
    return code;
}

int TqGeSpiral::math_getPointIntersection(const ZcGeLineSeg2d& seg, ZcArray<ZcGePoint2d>& points,
                                          int all) const {
    points.setLogicalLength(0);
    Block b(*this);
    const ZcGePoint2d s = seg.startPoint(), e = seg.endPoint();
    double sx = s.x, sy = s.y, ex = e.x, ey = e.y;
    double p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
    int f1 = 0, f2 = 0;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F9(TQ_B8(b), &sx, &sy, &ex, &ey, &p1x, &p1y, &f1,
                                                 &p2x, &p2y, &f2)))
        return kSpiralException;
    // Codes 1 to 3 mean the first point is filled in, and only 3 means the second is too. Each has
    // its own flag, which `all` overrides: code 3 with f1 = 1 and f2 = 0 gives one point, or two
    // when `all` is non-zero.
    if (code >= 1 && code <= 3 && (all || f1)) points.append(ZcGePoint2d(p1x, p1y));
    if (code == 3 && (all || f2)) points.append(ZcGePoint2d(p2x, p2y));
    return code;
}

int TqGeSpiral::math_getPolyline(double step, ZcArray<ZcGePoint3d>& points) const {
    double len = 0.0;
    // A failed length query is turned into the no-value mark, so the single test below refuses it
    // together with bad steps.
    if (math_getLength(len) != 0) len = kNoValue;
    // Without a usable step or length the capacity has no meaning: refuse
    // before calling the routine.
    if (!std::isfinite(step) || !(step > 0.0) || len == kNoValue || !std::isfinite(len))
        return kSpiralException;
    // Ten records per step plus 1000 spare: a length of 100 with a step of 0.5 gives 100 / 0.5 *
    // 10 + 1000 = 3000 records, that is 9000 doubles.
    const double capacityValue = std::trunc(len / step * 10.0 + 1000.0);
    // The range is checked while the value is still a double, since converting one too large for
    // an int is undefined. The negated comparison also refuses NaN, and a negative length can fail
    // here: -1000 with step 1 gives -9000.
    if (!(capacityValue >= 2.0) || capacityValue > kMaxPolylineRecords) return kSpiralException;
    int capacity = static_cast<int>(capacityValue);
    Block b(*this);
    std::vector<double> records;
    // A capacity that fits in an int can still ask for more memory than there is. That becomes an
    // error code here and does not escape as an exception.
    try {
        records.assign(3 * static_cast<size_t>(capacity), 0.0);
    } catch (const std::bad_alloc&) {
        return kSpiralException;
    } catch (const std::length_error&) {
        return kSpiralException;
    }
    int count = 0;
    int code = 0;
    if (!TQ_GUARDED(
            kSpiralStem, code,
            tqNativeRoutines().TQ_JCL_F0A(TQ_B8(b), &step, records.data(), &count, &capacity)))
        return kSpiralException;
    if (code != 0) return code;
    // Fewer than two vertices make no polyline. Every failure returns before the append loop, so
    // the caller's array is then unchanged.
    if (count <= 1) return kSpiralException;
    // Keeps the loop inside the buffer should the routine report more records than it was given
    // room for.
    count = std::min(count, capacity);
    // The third value is a signed radius for the piece that starts at the vertex, not a height;
    // getDbPolyline turns it into a bulge. The vertices are added after any the array already
    // holds.
    for (int i = 0; i < count; ++i)
        points.append(ZcGePoint3d(records[3 * i], records[3 * i + 1], records[3 * i + 2]));
    return 0;
}

int TqGeSpiral::math_getTangentPoints(const ZcGePoint2d& q, ZcArray<ZcGePoint2d>& points) const {
    Block b(*this);
    double qx = q.x, qy = q.y;
    std::vector<double> buffer(2 * kTangentPoints, 0.0);
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F14(TQ_B8(b), &qx, &qy, buffer.data())))
        return kSpiralException;
    // As with the normal points, the code is a count, cut to the buffer size for copying but
    // returned uncut, and the array is not emptied first.
    for (int i = 0; i < std::min(code, kTangentPoints); ++i)
        points.append(ZcGePoint2d(buffer[2 * i], buffer[2 * i + 1]));
    return code;
}

int TqGeSpiral::math_isValid() const {
    Block b(*this);
    int code = 0;
    // The routine's code is returned unchanged. A failed guarded call gives -10, which a plain
    // truth test would take as true, so compare the result with a definite value.
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F15(TQ_B8(b))))
        return kSpiralException;
    return code;
}

// Fills this spiral's seven fields in place and leaves the offset alone. Unlike the constructor
// that calls it, it does not clear the fields after a failure.
int TqGeSpiral::math_getSpiralByPoint(const ZcGePoint2d& p1, const ZcGeVector2d& direction,
                                      const ZcGePoint2d& p2) {
    double p1x = p1.x, p1y = p1.y, dx = direction.x, dy = direction.y, p2x = p2.x, p2y = p2.y;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, TQ_SELF7)))
        return kSpiralException;
    return code;
}

// Passes the radii with their signs; a caller wanting magnitudes must take them first, as the
// constructor does.
int TqGeSpiral::math_getSpiralByStartEndPoint(const ZcGePoint2d& start, double startRadius,
                                              const ZcGePoint2d& end, double endRadius,
                                              double length, int flag) {
    return spiralByStartEnd(tqNativeRoutines().TQ_JCL_A9, start, startRadius, end, endRadius,
                            length, flag, TQ_SELF7);
}

// Differs from the member above only in the routine it calls; the parameters and the fields
// written are the same.
int TqGeSpiral::math_fix_getSpiralByStartEndPoint(const ZcGePoint2d& start, double startRadius,
                                                  const ZcGePoint2d& end, double endRadius,
                                                  double length, int flag) {
    return spiralByStartEnd(tqNativeRoutines().TQ_JCS_A9, start, startRadius, end, endRadius,
                            length, flag, TQ_SELF7);
}

int TqGeSpiral::math_getMaxLength(double& a, double& b) const {
    Block blk(*this);
    int code = 0;
    // The offset is not passed, so the answers do not depend on it. Both are written straight into
    // the caller's variables.
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F49(TQ_B7(blk), &a, &b)))
        return kSpiralException;
    return code;
}

int TqGeSpiral::math_getFullSpiral(TqGeSpiral& full) const {
    Block b(*this);
    Seven out;
    int code = 0;
    if (!TQ_GUARDED(kSpiralStem, code, tqNativeRoutines().TQ_JCL_F50(TQ_B7(b), TQ_B7(out))))
        return kSpiralException;
    // The seven answers are stored for any code the routine returns, and `full` keeps its own
    // offset. Inputs and answers are both held in locals, so `full` may be this same spiral.
    full.m_startRadius = out.r0;
    full.m_endRadius = out.r1;
    full.m_baseLength = out.len;
    full.m_basePoint.set(out.bx, out.by);
    full.m_startDirection.set(out.dx, out.dy);
    return code;
}

int TqGeSpiral::math_getSpiralByReconstructedLength(double length, TqGeSpiral& result) const {
    Block b(*this);
    Seven out;
    double extra = 0.0;
    int code = 0;
    // `length` is the only input beside the seven fields, and the last slot, `extra`, is dropped.
    // As in math_getFullSpiral, the result is stored for any returned code and its offset is not
    // set.
    if (!TQ_GUARDED(kSpiralStem, code,
                    tqNativeRoutines().TQ_JCL_F48(TQ_B7(b), &length, TQ_B7(out), &extra)))
        return kSpiralException;
    result.m_startRadius = out.r0;
    result.m_endRadius = out.r1;
    result.m_baseLength = out.len;
    result.m_basePoint.set(out.bx, out.by);
    result.m_startDirection.set(out.dx, out.dy);
    return code;
}

// Rebuilds this spiral in place from the shared helper; on failure the seven fields may be partly
// rewritten, and the offset is not touched.
int TqGeSpiral::math_getSpiralByPointRadius(const ZcGePoint2d& p1, double radius,
                                            const ZcGePoint2d& p2, const ZcGeVector2d& direction) {
    return spiralByPointRadius(tqNativeRoutines().TQ_JCL_A11, p1, radius, p2, direction, TQ_SELF7);
}

int TqGeSpiral::math_fix_getSpiralByPointRadius(const ZcGePoint2d& p1, double radius,
                                                const ZcGePoint2d& p2,
                                                const ZcGeVector2d& direction) {
    return spiralByPointRadius(tqNativeRoutines().TQ_JCS_A11, p1, radius, p2, direction, TQ_SELF7);
}

// The new polyline belongs to the caller, who gets one even on failure, then without vertices.
// `code` may be null; otherwise it tells an empty result from a good one.
ZcDbPolyline* TqGeSpiral::getDbPolyline(int n, int* code) const {
    auto* polyline = new ZcDbPolyline();
    ZcArray<ZcGePoint3d> points;
    // n <= 0 gives a step the polyline operation refuses: an empty polyline.
    const int result = math_getPolyline(length() / n, points);
    if (code) *code = result;
    if (points.length() <= 1) return polyline;
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint2d p(points[i].x, points[i].y);
        double bulge = 0.0;
        // A bulge describes the piece from its vertex to the next, so the last vertex has none and
        // keeps 0.
        if (i + 1 < points.length()) {
            // A non-negative radius turns clockwise: a negative bulge.
            const ZcGePoint2d q(points[i + 1].x, points[i + 1].y);
            const double z = points[i].z;
            // bulgeFromRadius is given the radius without its sign, and the sign goes to the
            // bulge: z = 50 gives the negated result for 50, z = -50 the plain result for 50.
            bulge = z >= 0 ? -bulgeFromRadius(p, q, z) : bulgeFromRadius(p, q, std::fabs(z));
        }
        polyline->addVertexAt(static_cast<unsigned int>(i), p, bulge, -1.0, -1.0, 0);
    }
    return polyline;
}

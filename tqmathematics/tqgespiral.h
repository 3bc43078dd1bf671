#pragma once
// TqGeSpiral: a clothoid (Euler spiral) transition curve in the plan, or a
// parallel offset of one, held as six numbers. Every geometric question is
// answered by one routine of the numeric library through one of the virtual
// operations; the evaluation and conversion members below them are inline,
// so that every module that includes this header carries its own copy.
//
// Markers: a radius magnitude of 1e20 is an infinite radius; -1e20 is a
// length, distance, parameter or radius without value; (-1e20, -1e20) a
// point or vector without value. Parameters are fractions of the curve's
// length (0 the base point, 1 the far end). Operations return the routine's
// code (0 success, negative failure, -10 after an unexpected error) or a
// count; the inline members read a negative result as failure.
#include <cmath>

#include "wincore/crt.h"
#include "wincore/cstring.h"
#include "zrx/ge.h"

class ZcDbPolyline;

class TqGeSpiral {
public:
    static constexpr double kInfinite = 1e20;
    static constexpr double kNoValue = -1e20;

    TqGeSpiral(const ZcGePoint2d& basePoint = ZcGePoint2d::kOrigin,
               const ZcGeVector2d& startDirection = ZcGeVector2d::kXAxis,
               double startRadius = kInfinite, double endRadius = 1.0, double baseLength = 1.0,
               double offset = 0.0);
    // The spiral from a straight at p1 in the direction that reaches p2; all
    // six fields 0 when there is none.
    TqGeSpiral(const ZcGePoint2d& p1, const ZcGeVector2d& direction, const ZcGePoint2d& p2);
    // The spiral from start to end with the radii (their magnitudes) and
    // length; `flag` chooses the side (non-zero: turning right). All six
    // fields 0 when there is none.
    TqGeSpiral(const ZcGePoint2d& start, double startRadius, const ZcGePoint2d& end,
               double endRadius, double length, int flag);
    TqGeSpiral(const TqGeSpiral& other);
    TqGeSpiral& operator=(const TqGeSpiral& other);
    virtual ~TqGeSpiral();

    // ---- Fields --------------------------------------------------------
    const ZcGePoint2d& basePoint() const { return m_basePoint; }
    const ZcGeVector2d& startDirection() const { return m_startDirection; }
    double startRadius() const { return m_startRadius; }
    double endRadius() const { return m_endRadius; }
    double baseLength() const { return m_baseLength; }
    double offset() const { return m_offset; }
    void setBasePoint(const ZcGePoint2d& p) { m_basePoint = p; }
    void setStartDirection(const ZcGeVector2d& v) { m_startDirection = v; }
    // The x axis turned counter-clockwise by the angle (radians).
    void setStartDirection(const double& angle) {
        m_startDirection.set(std::cos(angle), std::sin(angle));
    }
    void setStartRadius(double r) { m_startRadius = r; }
    void setEndRadius(double r) { m_endRadius = r; }
    void setBaseLength(double l) { m_baseLength = l; }
    void setOffset(double o) { m_offset = o; }

    // ---- Numeric operations (in the order of their slots) ---------------
    virtual int math_getLength(double& length) const;
    virtual int math_reverseParam(int negateOffset);
    virtual int math_getPointTangentIntersect(ZcGePoint2d& p) const;
    virtual int math_getPointAtDist(double dist, ZcGePoint2d& p) const;
    virtual int math_getDistAtPoint(const ZcGePoint2d& q, double& dist) const;
    virtual int math_getRadiusAtDist(double dist, double& radius) const;
    virtual int math_getRadiusCenterAtDist(double dist, double& radius, ZcGePoint2d& centre) const;
    virtual int math_getDistAtRadius(double radius, double& dist) const;
    virtual int math_getTangentAtDist(double dist, ZcGeVector2d& t) const;
    virtual int math_getClosestPoint(const ZcGePoint2d& q, ZcGePoint2d& c) const;
    virtual int math_getNormalPoint(const ZcGePoint2d& q, ZcArray<ZcGePoint2d>& points) const;
    virtual int math_getPointIntersection(const TqGeSpiral& other,
                                          ZcArray<ZcGePoint2d>& points) const;
    virtual int math_getPointIntersection(const ZcGeCircArc2d& arc, ZcArray<ZcGePoint2d>& points,
                                          int all) const;
    virtual int math_getPointIntersection(const ZcGeLineSeg2d& seg, ZcArray<ZcGePoint2d>& points,
                                          int all) const;
    virtual int math_getPolyline(double step, ZcArray<ZcGePoint3d>& points) const;
    virtual int math_getTangentPoints(const ZcGePoint2d& q, ZcArray<ZcGePoint2d>& points) const;
    virtual int math_isValid() const;
    virtual int math_getSpiralByPoint(const ZcGePoint2d& p1, const ZcGeVector2d& direction,
                                      const ZcGePoint2d& p2);
    virtual int math_getSpiralByStartEndPoint(const ZcGePoint2d& start, double startRadius,
                                              const ZcGePoint2d& end, double endRadius,
                                              double length, int flag);
    virtual int math_fix_getSpiralByStartEndPoint(const ZcGePoint2d& start, double startRadius,
                                                  const ZcGePoint2d& end, double endRadius,
                                                  double length, int flag);
    virtual int math_getMaxLength(double& a, double& b) const;
    virtual int math_getFullSpiral(TqGeSpiral& full) const;
    virtual int math_getSpiralByReconstructedLength(double length, TqGeSpiral& result) const;
    virtual int math_getSpiralByPointRadius(const ZcGePoint2d& p1, double radius,
                                            const ZcGePoint2d& p2, const ZcGeVector2d& direction);
    virtual int math_fix_getSpiralByPointRadius(const ZcGePoint2d& p1, double radius,
                                                const ZcGePoint2d& p2,
                                                const ZcGeVector2d& direction);

    // ---- Evaluation by parameter ------------------------------------------
    double length() const {
        double l = 0.0;
        return math_getLength(l) < 0 ? kNoValue : l;
    }
    double length(double fromParam, double toParam, double /*tol*/) const {
        return std::fabs(length() * toParam - length() * fromParam);
    }
    double length(double param, double /*tol*/) const { return length() * param; }
    double lengthAtAzimuth(double) const { return kNoValue; }

    double paramOf(const ZcGePoint2d& point, const ZcGeTol& = ZcGeContext::gTol) const {
        double d = 0.0;
        if (math_getDistAtPoint(point, d) < 0) return kNoValue;
        return d / length();
    }
    double paramOf(double dist, const ZcGeTol& = ZcGeContext::gTol) const {
        return dist / length();
    }
    double paramAtRadius(double radius) const {
        double d = 0.0;
        if (math_getDistAtRadius(radius, d) < 0) return kNoValue;
        return d / length();
    }
    double radiusAtParam(double param, int* code = nullptr) const {
        double r = 0.0;
        const int rc = math_getRadiusAtDist(param * length(), r);
        if (code) *code = rc;
        return rc < 0 ? kNoValue : r;
    }

    ZcGePoint2d evalPoint(double param) const {
        ZcGePoint2d p;
        if (math_getPointAtDist(param * length(), p) < 0) return {kNoValue, kNoValue};
        return p;
    }
    ZcGePoint2d startPoint() const { return evalPoint(0.0); }
    ZcGePoint2d endPoint() const { return evalPoint(1.0); }

    // The unit tangent in the direction of travel.
    ZcGeVector2d tangent(double param, const ZcGeTol& tol = ZcGeContext::gTol) const {
        ZcGeVector2d t;
        if (math_getTangentAtDist(param * length(), t) < 0) return {kNoValue, kNoValue};
        return t.normal(tol);
    }
    // The unit tangent at the point of the curve that corresponds to `point`;
    // the no-value vector when there is none (never a normalised no-value
    // vector, which would look like a real direction).
    ZcGeVector2d tangent(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const {
        const double p = paramOf(point, ZcGeContext::gTol);
        if (p == kNoValue) return {kNoValue, kNoValue};
        const ZcGeVector2d v = tangent(p, tol);
        if (v.x == kNoValue && v.y == kNoValue) return v;
        return v.normal(tol);
    }
    // `line` runs through the origin (not through the point) along the unit
    // tangent at the point; false, and the line untouched, when there is no
    // tangent.
    bool tangent(const ZcGePoint2d& point, ZcGeLine2d& line,
                 const ZcGeTol& tol = ZcGeContext::gTol) const {
        const ZcGeVector2d t = tangent(point, tol);
        if (t.x == kNoValue && t.y == kNoValue) return false;
        const ZcGeVector2d u = t.normal(ZcGeContext::gTol);
        line.set(ZcGePoint2d::kOrigin, ZcGePoint2d::kOrigin + u);
        return true;
    }

    // ---- Points --------------------------------------------------------------
    ZcGePoint2d closestPointTo(const ZcGePoint2d& point, const ZcGeTol& = ZcGeContext::gTol) const {
        ZcGePoint2d c;
        if (math_getClosestPoint(point, c) < 0) return {kNoValue, kNoValue};
        return c;
    }
    double distanceTo(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const {
        return point.distanceTo(closestPointTo(point, tol));
    }
    bool isOn(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const {
        return point.distanceTo(closestPointTo(point, tol)) <= tol.equalPoint();
    }
    bool getNormalPoints(const ZcGePoint2d& point, ZcArray<ZcGePoint2d>& points) const {
        return math_getNormalPoint(point, points) >= 1;
    }
    bool isValid() const { return math_isValid() == 0; }
    // The same curve run from its other end; unchanged when that fails.
    TqGeSpiral& reverseParam() {
        math_reverseParam(1);
        return *this;
    }

    // ---- Intersections with host curves ---------------------------------------
    bool intersectWith(const ZcGeLinearEnt2d& ent, ZcArray<ZcGePoint2d>& points,
                       const ZcGeTol& = ZcGeContext::gTol) const {
        ZcGePoint2d s, e;
        if (ent.hasStartPoint(s) && ent.hasEndPoint(e))
            return math_getPointIntersection(ZcGeLineSeg2d(s, e), points, 0) >= 0;
        return math_getPointIntersection(ZcGeLineSeg2d(ent.evalPoint(0.0), ent.evalPoint(1.0)),
                                         points, 1) >= 0;
    }
    bool intersectWith(const ZcGeCircArc2d& arc, ZcArray<ZcGePoint2d>& points,
                       const ZcGeTol& = ZcGeContext::gTol) const {
        return math_getPointIntersection(arc, points, arc.isClosed(ZcGeContext::gTol) ? 1 : 0) >= 0;
    }
    bool intersectWith(const TqGeSpiral& other, ZcArray<ZcGePoint2d>& points,
                       const ZcGeTol& = ZcGeContext::gTol) const {
        return math_getPointIntersection(other, points) >= 0;
    }

    // ---- Sampling and conversion ----------------------------------------------
    // Points from the smaller to the larger parameter, about `spacing` apart
    // (three steps when spacing <= 0), appended to both arrays. Equal
    // parameters give the single point there.
    void getSamplePoints(double fromParam, double toParam, double spacing,
                         ZcArray<ZcGePoint2d>& points, ZcArray<double>& params) const {
        const double a = fromParam < toParam ? fromParam : toParam;
        const double b = fromParam < toParam ? toParam : fromParam;
        double n = 3.0;
        if (spacing > 0.0) {
            n = tqRound((b - a) * length() / spacing, 10);
            if (n <= 1.0) n = 3.0;
        }
        const double h = (b - a) / n;
        for (double t = a; t <= b;) {
            points.append(evalPoint(t));
            params.append(t);
            const double next = t + h;
            // A step that does not move (equal parameters, or a step below
            // the rounding of t) would repeat the same sample forever.
            if (!(next > t)) break;
            t = next;
        }
    }
    // n steps from the start to the end (n + 1 points when the sums reach 1
    // exactly); nothing for n <= 2.
    void getSamplePoints(int n, ZcArray<ZcGePoint2d>& points) const {
        if (n <= 2) return;
        ZcArray<double> params;
        getSamplePoints(0.0, 1.0, length() / n, points, params);
    }
    // A new host polyline (in no database; the caller owns it) whose arc
    // segments follow the spiral in n steps; without vertices when the
    // spiral gives fewer than two points (so also for n <= 0). `code`, when
    // given, receives math_getPolyline's result: non-zero tells why the
    // polyline is empty (-10 also for a count too large to be held).
    ZcDbPolyline* getDbPolyline(int n, int* code = nullptr) const;

    // The bulge magnitude (tan of a quarter of the included angle) of the arc
    // of the radius on the chord p1 p2: the short arc for radius >= 0, the
    // long one for radius < 0; 0 when the chord is longer than the diameter
    // or of zero length, and for an infinite radius (a straight).
    //
    // Computed from chord and radius directly: with sin a = c / 2|r| the half
    // angle of the short arc, its bulge is tan(a / 2) = sin a / (1 + cos a),
    // which keeps its relative accuracy for radii far larger than the chord
    // (building the arc through its middle point would lose the arc height to
    // rounding and end in a full circle); the long arc's is the reciprocal.
    static double bulgeFromRadius(const ZcGePoint2d& p1, const ZcGePoint2d& p2, double radius) {
        const ZcGeVector2d chord = p2 - p1;
        const double c = chord.length();
        const double d = 2.0 * std::fabs(radius);
        if (!(c <= d) || chord.isZeroLength(ZcGeContext::gTol)) return 0.0;
        if (std::fabs(radius) >= kInfinite) return 0.0;
        // From the half angle x of the short arc (sin x = c / d): its bulge
        // tan(x / 2) = sin x / (1 + cos x), the long arc's the reciprocal.
        // An arc through the chord's ends and its middle would be nearly
        // collinear for short chords and lose the digits at survey
        // coordinates.
        const double sinHalf = c / d;
        const double shortBulge = sinHalf / (1.0 + std::sqrt((1.0 - sinHalf) * (1.0 + sinHalf)));
        return radius < 0 ? 1.0 / shortBulge : shortBulge;
    }

protected:
    // x formatted with "%.<decimals>f".
    static CString tqDoubleToStr(double x, int decimals) {
        CString format;
        format.Format(L"%%.%df", decimals);
        CString text;
        text.Format(format.GetString(), x);
        return text;
    }
    static double tqTrimDouble(double x, int decimals) {
        return _wtof(tqDoubleToStr(x, decimals).GetString());
    }
    // x trimmed to the decimals, rounded to an integer with halves away from 0.
    static double tqRound(double x, int decimals) {
        const double v = tqTrimDouble(x, decimals);
        const double k = std::trunc(v);
        if (std::fabs(v - k) < 0.5) return k;
        return v < 0 ? k - 1.0 : k + 1.0;
    }

    ZcGePoint2d m_basePoint;
    ZcGeVector2d m_startDirection;
    double m_startRadius = 0.0;
    double m_endRadius = 0.0;
    double m_baseLength = 0.0;
    double m_offset = 0.0;
};

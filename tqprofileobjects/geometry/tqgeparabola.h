#pragma once
// TqGeParabola: one parabolic vertical curve in the profile plane (x the
// station, y the elevation), held as four values: the grade at the start, the
// grade at the end, the signed projected length and the start point. The
// parameter t is the projected distance from the start along x, 0..L (L..0
// for a curve that runs toward smaller x). Everything else (end point, arc
// length, radius, top point) is computed on demand; nothing is cached.
//
// Markers: 1e20 is a radius or parameter without a finite value; the point
// (-1e20, -1e20) a point without value. Results of type int are 1 for
// success and 0 for failure, or a count where said.
//
// A curve whose grades are equal, or whose projected length is 0, is the
// straight line it is: every member answers for that line instead of
// dividing by the vanishing rate of grade change.
#include "zrx/db/zdbenums.h"
#include "zrx/ge.h"

class TqGeParabola;
// Named ahead of the class, whose members take lists of curves; the
// reallocator is spelled out since the class is not complete here.
using TqGeParabolaArray = ZcArray<TqGeParabola, ZcArrayObjectCopyReallocator<TqGeParabola>>;

class TqGeParabola {
public:
    static constexpr double kInfinite = 1e20;
    static constexpr double kNoValue = -1e20;

    TqGeParabola();
    TqGeParabola(const ZcGePoint2d& basePoint, double gradeIn, double gradeOut, double lengthProj);
    // Through three points, p1 the start and p3 the end; the default curve
    // unless p2.x lies strictly between p1.x and p3.x.
    TqGeParabola(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3);
    // From p1 with the grade of startDir to p3; the default curve for a
    // vertical direction or for p3 at p1's station.
    TqGeParabola(const ZcGePoint2d& p1, const ZcGeVector2d& startDir, const ZcGePoint2d& p3);
    TqGeParabola(const TqGeParabola& other);
    TqGeParabola& operator=(const TqGeParabola& other);
    ~TqGeParabola();

    void set(const ZcGePoint2d& basePoint, double gradeIn, double gradeOut, double lengthProj);
    void set(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3);
    // From start to end with the direction endDir at the END; the default
    // curve for a vertical direction or for end at start's station.
    void set(const ZcGePoint2d& start, const ZcGePoint2d& end, const ZcGeVector2d& endDir);

    ZcGePoint2d basePoint() const { return mBasePoint; }
    void setBasePoint(const ZcGePoint2d& point) { mBasePoint = point; }
    double gradeIn() const { return mGradeIn; }
    void setGradeIn(double grade) { mGradeIn = grade; }
    double gradeOut() const { return mGradeOut; }
    void setGradeOut(double grade) { mGradeOut = grade; }
    double lengthProj() const { return mLengthProj; }
    void setLengthProj(double length) { mLengthProj = length; }

    // Points, lengths and parameters.
    ZcGePoint2d endPoint() const;
    ZcGePoint2d pointAtLengthProj(double param) const;
    int getPointAtParam(double param, ZcGePoint2d& point, bool extend = false) const;
    // The point of zero grade, also off the curve; the no-value point for a
    // straight curve.
    ZcGePoint2d topPoint() const;
    // The signed arc length from the start to param; written also when the
    // range test fails.
    int getDistAtParam(double param, double& dist, bool extend = false) const;
    double length() const;
    int getParamAtDist(double dist, double& param, bool extend = false) const;
    int getDistAtPoint(const ZcGePoint2d& point, double& dist, bool extend = false) const;
    // The point at an arc length from the start (the start point for a
    // distance off the curve); the result is that of getParamAtDist.
    int getPointAtDist(double dist, ZcGePoint2d& point, bool extend = false) const;
    int getParamAtPoint(const ZcGePoint2d& point, double& param, bool extend = false) const;

    // Grades and directions. Tangent vectors have x = +1 before
    // normalisation, also for L < 0.
    double gradeAtParam(double param) const;
    double gradeAtDist(double dist) const;
    double gradeAtPoint(const ZcGePoint2d& point) const;
    // |L|·(g − g1)/(g2 − g1); on a straight curve 0 for its own grade and
    // 1e20 for any other.
    double paramAtGrade(double grade) const;
    ZcGePoint2d pointAtGrade(double grade) const;
    ZcGeVector2d tangentAtParam(double param, const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGeVector2d tangentAtDist(double dist, const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGeVector2d startDirection() const;
    ZcGeVector2d endDirection() const;
    ZcGeVector2d tangentAtPointOn(const ZcGePoint2d& point,
                                  const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool tangentAtPointOn(const ZcGePoint2d& point, ZcGeLine2d& line,
                          const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The vectors from an outside point to the points where the curve's
    // tangents pass through it; answers their number.
    int tangentAtPoint(const ZcGePoint2d& point, ZcGeVector2dArray& vectors) const;

    // Curvature: positive on a crest (for L > 0); 1e20 where no finite
    // radius or parameter exists.
    double topRadius() const;
    double curvatureAtParam(double param) const;
    double radiusAtParam(double param) const;
    double paramAtCurvature(double curvature) const;
    double paramAtRadius(double radius) const;
    ZcGePoint2d center() const;

    // Transformations.
    void mirrorVert(const ZcGePoint2d& point);
    void switchDirection();

    // Sampling.
    void getSamplePointsProj(int count, ZcGePoint2dArray& points) const;
    void getSamplePointsProj(double from, double to, double step, ZcGePoint2dArray& points,
                             ZcGeDoubleArray& params) const;
    void getSamplePoints(int count, ZcGePoint2dArray& points) const;
    // Appends points (without emptying the array) such that the chord
    // between neighbours stands off the curve by the height; mode has no
    // effect.
    void getPointsByChordHeight(double height, ZcGePoint2dArray& points, int mode = 0) const;

    // Queries.
    bool isOn(const ZcGePoint2d& point, bool extend = false,
              const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGePoint2d closestPointTo(const ZcGePoint2d& point, bool extend = false) const;
    double distanceTo(const ZcGePoint2d& point, bool extend = false) const;
    int getNormalPoints(const ZcGePoint2d& point, ZcGePoint2dArray& points,
                        bool extend = false) const;
    // The area between the curve and its chord.
    double area() const;
    // Both parts new on the heap (the caller's) for 0 <= param <= L, else
    // both null.
    void getSplitCurves(double param, TqGeParabola*& first, TqGeParabola*& second) const;
    // Each returns 1 when the output holds a point. The segment and arc forms
    // empty the output first; the parabola form appends to it.
    int intersectWith(const ZcGeLineSeg2d& segment, ZcGePoint2dArray& points,
                      ZcDb::Intersect mode = ZcDb::kOnBothOperands) const;
    int intersectWith(const ZcGeCircArc2d& arc, ZcGePoint2dArray& points,
                      ZcDb::Intersect mode = ZcDb::kOnBothOperands) const;
    int intersectWith(const TqGeParabola& other, ZcGePoint2dArray& points,
                      ZcDb::Intersect mode = ZcDb::kOnBothOperands) const;

    // Fillets between two tangents (segments toward larger x). Each writes
    // its output as soon as it has computed it, also when a later test then
    // fails; vertical tangents, and tangents that leave the construction
    // without a finite answer, are refused with 0 and the output unchanged.
    static int fillet_TT_PointStart(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2,
                                    const ZcGePoint2d& point, TqGeParabola& out);
    static int fillet_TT_PointEnd(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_TT_LenProj(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double lengthProj,
                                 TqGeParabola& out);
    static int fillet_TT_Length(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double length,
                                TqGeParabola& out);
    static int fillet_TT_Radius(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, double radius,
                                TqGeParabola& out);
    static int fillet_TT_PointOn(ZcGeLineSeg2d seg1, ZcGeLineSeg2d seg2, const ZcGePoint2d& point,
                                 TqGeParabola& out);
    static int fillet_VT_PointStart(ZcGeVector2d dir, const ZcGePoint2d& point, ZcGeLineSeg2d seg2,
                                    TqGeParabola& out);
    static int fillet_TV_PointEnd(ZcGeLineSeg2d seg1, ZcGeVector2d dir, const ZcGePoint2d& point,
                                  TqGeParabola& out);
    // Two curves of projected lengths length1 and length2 that join at the
    // station of the tangents' intersection moved by shift.
    static int fillet_Asymmetrical_TT_LenProjMidShift(const ZcGeLineSeg2d& seg1,
                                                      const ZcGeLineSeg2d& seg2, double length1,
                                                      double length2, double shift,
                                                      TqGeParabola& out1, TqGeParabola& out2,
                                                      int extend1 = 0, int extend2 = 0);

    // Fillets with circular arcs (C). Lists are emptied first and get every
    // curve found; the searches (radius, length, point passed through) answer
    // 1 also when they find nothing. A tangent too steep to have a grade is
    // refused with 0.
    static int fillet_TC_PointStart(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list);
    static int fillet_TC_PointEnd(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_TC_LenProj(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, double lengthProj,
                                 TqGeParabolaArray& list, int extend = 0);
    static int fillet_TC_PointOn(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                 TqGeParabolaArray& list, int extend = 0);
    // The radius is signed: positive for a crest, negative for a sag.
    static int fillet_TC_Radius(const ZcGeLineSeg2d& seg, const ZcGeCircArc2d& arc, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    // From an arc to a tangent: the problem above mirrored about the vertical
    // through the arc's centre. The trailing int of LenProj, Radius and
    // PointOn is not used: their starts are always held to the arc.
    static int fillet_CT_PointStart(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_CT_PointEnd(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                  TqGeParabolaArray& list);
    static int fillet_CT_LenProj(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, double lengthProj,
                                 TqGeParabolaArray& list, int extend = 0);
    static int fillet_CT_Radius(const ZcGeCircArc2d& arc, const ZcGeLineSeg2d& seg, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    static int fillet_CT_PointOn(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                 TqGeParabolaArray& list, int extend = 0);
    // Between two arcs. PointStart answers the number of curves; the others
    // always 1 (LenProj has no seeds to search from and finds nothing).
    static int fillet_CC_PointStart(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2,
                                    const ZcGePoint2d& point, TqGeParabolaArray& list);
    static int fillet_CC_PointOn(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, const ZcGePoint2d& point,
                                 TqGeParabolaArray& list);
    static int fillet_CC_Length(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double length,
                                TqGeParabolaArray& list);
    static int fillet_CC_LenProj(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double lengthProj,
                                 TqGeParabolaArray& list);
    static int fillet_CC_Radius(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double radius,
                                TqGeParabolaArray& list);

    // Fillets with an existing parabola (P) as one element: from a direction
    // at a point (V), a tangent, an arc or another parabola. A point must lie
    // within gTol of the element it names, else the member answers 0. The
    // radius searches answer 1 also when they find nothing.
    static int fillet_VP_PointStart(ZcGeVector2d dir, TqGeParabola par, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_PV_PointEnd(TqGeParabola par, ZcGeVector2d dir, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_TP_PointStart(ZcGeLineSeg2d seg, TqGeParabola par, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_TP_PointOn(ZcGeLineSeg2d seg, TqGeParabola par, const ZcGePoint2d& point,
                                 TqGeParabola& out, int extend = 0);
    static int fillet_TP_PointEnd(ZcGeLineSeg2d seg, TqGeParabola par, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    // The radius is signed: positive for a crest, negative for a sag.
    static int fillet_TP_Radius(ZcGeLineSeg2d seg, TqGeParabola par, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    static int fillet_PT_PointStart(TqGeParabola par, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_PT_PointOn(TqGeParabola par, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                 TqGeParabola& out, int extend = 0);
    static int fillet_PT_PointEnd(TqGeParabola par, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_PT_Radius(TqGeParabola par, ZcGeLineSeg2d seg, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    static int fillet_CP_PointStart(ZcGeCircArc2d arc, TqGeParabola par, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_CP_PointOn(ZcGeCircArc2d arc, TqGeParabola par, const ZcGePoint2d& point,
                                 TqGeParabolaArray& list, int extend = 0);
    static int fillet_CP_PointEnd(ZcGeCircArc2d arc, TqGeParabola par, const ZcGePoint2d& point,
                                  TqGeParabolaArray& list);
    // The radius is a size here: crest or sag, a curve is measured by the
    // size of its vertex radius (also for PC and PP).
    static int fillet_CP_Radius(ZcGeCircArc2d arc, TqGeParabola par, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    static int fillet_PC_PointStart(TqGeParabola par, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list);
    static int fillet_PC_PointOn(TqGeParabola par, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                 TqGeParabolaArray& list, int extend = 0);
    static int fillet_PC_PointEnd(TqGeParabola par, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_PC_Radius(TqGeParabola par, ZcGeCircArc2d arc, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    static int fillet_PP_PointStart(TqGeParabola par1, TqGeParabola par2, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend = 0);
    static int fillet_PP_PointOn(TqGeParabola par1, TqGeParabola par2, const ZcGePoint2d& point,
                                 TqGeParabola& out, int extend = 0);
    static int fillet_PP_PointEnd(TqGeParabola par1, TqGeParabola par2, const ZcGePoint2d& point,
                                  TqGeParabola& out, int extend = 0);
    static int fillet_PP_Radius(TqGeParabola par1, TqGeParabola par2, double radius,
                                TqGeParabolaArray& list, int extend = 0);
    // A straight line tangent to both curves, from the touching point with
    // the smaller x to the other; 0 and seg unchanged when none is found.
    static int fillet_Tangent_PP(const TqGeParabola& par1, const TqGeParabola& par2,
                                 ZcGeLineSeg2d& seg);
    static int fillet_Tangent_PC(const TqGeParabola& par, const ZcGeCircArc2d& arc,
                                 ZcGeLineSeg2d& seg);

private:
    friend struct TqGeParabolaSolverProbe;
    friend struct TqGeParabolaFilletProbe;

    // The condition a circle-to-circle search meets.
    // Held in an int, so that any value a caller passes is a Condition (the
    // unknown ones miss by everything).
    enum Condition : int { kPointOn = 0, kLength = 1, kLenProj = 2, kRadius = 3 };
    static int fillet_CC(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, Condition condition, double value1,
                         double value2, TqGeParabolaArray& list);
    // How far a curve misses its condition; 1e20 for an unknown condition.
    static double diffCalculate(const TqGeParabola& par, Condition condition, double value1,
                                double value2);
    // The curve of the list that misses the condition least (the first on
    // ties); for an empty list a curve based at the no-value point.
    static TqGeParabola selectClosestParabolaTo(const TqGeParabolaArray& list, Condition condition,
                                                double value1, double value2);
    // The half circle about centre through point that a search for a
    // touching point walks, chosen by a direction; the default arc for a
    // zero direction.
    static ZcGeCircArc2d tqmtCreateArc(const ZcGePoint2d& centre, const ZcGeVector2d& dir,
                                       const ZcGePoint2d& point, int flip);
    // The point of an arc's circle whose grade is the given one, on the half
    // of the circle that holds the arc; the no-value point for a circle
    // without radius.
    static ZcGePoint2d mathPointByGrade(const ZcGeCircArc2d& arc, double grade);
    // Keeps in arc2 the part it shares with arc1, an arc of the same circle.
    static void tqmtTrimArc(const ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2);

    // The height above the start at param, and the antiderivative behind the
    // arc length.
    double f_parabola(double param) const;
    static double f_length(double grade);
    // (g2 − g1)/L, 0 for a curve without length.
    double gradeChangeRate() const;
    int sideSign() const { return mLengthProj >= 0.0 ? 1 : -1; }
    bool inRange(double param) const;
    bool getPointByChordHeightAtStartParam(double height, double startParam, ZcGePoint2d& point,
                                           double& nextParam, int mode) const;
    double chordHeight(const ZcGePoint2d& from, double toParam) const;

    // Real roots of polynomials, highest power first; each empties roots.
    static void tqmtSolveSqareEq(double a, double b, double c, ZcGeDoubleArray& roots);
    static void tqmtSolveCubicEq(double a, double b, double c, double d, ZcGeDoubleArray& roots);
    static void tqmtSolveFourExpEq(double a, double b, double c, double d, double e,
                                   ZcGeDoubleArray& roots);
    static double f(double a, double b, double c, double x);
    static double f(double a, double b, double c, double d, double x);
    static double f(double a, double b, double c, double d, double e, double x);

    double mGradeIn = 0.0;
    double mGradeOut = 1.0;
    double mLengthProj = 1.0;
    ZcGePoint2d mBasePoint = ZcGePoint2d::kOrigin;
};

// Lists of curves copy their elements object by object when they grow.
using TqGeParabolaArray = ZcArray<TqGeParabola>;

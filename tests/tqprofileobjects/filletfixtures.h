#pragma once
// What the tests of the fillets with arcs and parabolas share: profile arcs
// (crests and sags running toward larger x), the grades of elements at their
// points, the checks that a curve leaves one element and reaches the next at
// their grades, mirrored elements, and the friend that reaches the curve's
// private helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "parabolatesting.h"
#include "tqprofileobjects/tqgeparabola.h"

struct TqGeParabolaFilletProbe {
    using Condition = TqGeParabola::Condition;
    static constexpr Condition kPointOn = TqGeParabola::kPointOn;
    static constexpr Condition kLength = TqGeParabola::kLength;
    static constexpr Condition kLenProj = TqGeParabola::kLenProj;
    static constexpr Condition kRadius = TqGeParabola::kRadius;

    static ZcGeCircArc2d createArc(const ZcGePoint2d& centre, const ZcGeVector2d& dir,
                                   const ZcGePoint2d& point, int flip) {
        return TqGeParabola::tqmtCreateArc(centre, dir, point, flip);
    }
    static double diff(const TqGeParabola& par, int condition, double value1, double value2) {
        return TqGeParabola::diffCalculate(par, static_cast<Condition>(condition), value1, value2);
    }
    static TqGeParabola closest(const TqGeParabolaArray& list, Condition condition, double value1,
                                double value2) {
        return TqGeParabola::selectClosestParabolaTo(list, condition, value1, value2);
    }
    static ZcGePoint2d pointByGrade(const ZcGeCircArc2d& arc, double grade) {
        return TqGeParabola::mathPointByGrade(arc, grade);
    }
    static void trim(const ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2) {
        TqGeParabola::tqmtTrimArc(arc1, arc2);
    }
};

namespace filletfixture {

// Points checked against an element they must lie on, and grades against
// the element's grade there.
constexpr double kOnTol = 1e-6;
constexpr double kGradeTol = 1e-6;

// The arc over the stations fromX..toX of the upper (crest) or lower (sag)
// half of a circle, running toward larger x.
inline ZcGePoint2d circlePointAt(const ZcGePoint2d& centre, double radius, double x, bool crest) {
    const double h = std::sqrt(radius * radius - (x - centre.x) * (x - centre.x));
    return ZcGePoint2d(x, crest ? centre.y + h : centre.y - h);
}

inline ZcGeCircArc2d profileArc(const ZcGePoint2d& centre, double radius, double fromX, double toX,
                                bool crest) {
    return ZcGeCircArc2d(circlePointAt(centre, radius, fromX, crest),
                         circlePointAt(centre, radius, (fromX + toX) * 0.5, crest),
                         circlePointAt(centre, radius, toX, crest));
}

inline double segGrade(const ZcGeLineSeg2d& seg) {
    const ZcGeVector2d d = seg.endPoint() - seg.startPoint();
    return d.y / d.x;
}

// The grade of a circle at its point nearest to p.
inline double arcGradeAt(const ZcGeCircArc2d& arc, const ZcGePoint2d& p) {
    const ZcGeVector2d radial = arc.closestPointTo(p) - arc.center();
    return -radial.x / radial.y;
}

inline void expectLeavesSeg(const TqGeParabola& c, const ZcGeLineSeg2d& seg) {
    EXPECT_NEAR(c.gradeIn(), segGrade(seg), kGradeTol);
    EXPECT_LT(ZcGeLine2d(seg.startPoint(), seg.endPoint()).distanceTo(c.basePoint()), kOnTol);
}

inline void expectReachesSeg(const TqGeParabola& c, const ZcGeLineSeg2d& seg) {
    EXPECT_NEAR(c.gradeOut(), segGrade(seg), kGradeTol);
    EXPECT_LT(ZcGeLine2d(seg.startPoint(), seg.endPoint()).distanceTo(c.endPoint()), kOnTol);
}

inline void expectLeavesArc(const TqGeParabola& c, const ZcGeCircArc2d& arc) {
    EXPECT_LT(arc.distanceTo(c.basePoint()), kOnTol);
    EXPECT_NEAR(c.gradeIn(), arcGradeAt(arc, c.basePoint()), kGradeTol);
}

inline void expectReachesArc(const TqGeParabola& c, const ZcGeCircArc2d& arc) {
    EXPECT_LT(arc.distanceTo(c.endPoint()), kOnTol);
    EXPECT_NEAR(c.gradeOut(), arcGradeAt(arc, c.endPoint()), kGradeTol);
}

inline void expectLeavesParabola(const TqGeParabola& c, const TqGeParabola& par) {
    EXPECT_LT(par.distanceTo(c.basePoint()), kOnTol);
    EXPECT_NEAR(c.gradeIn(), par.gradeAtParam(c.basePoint().x - par.basePoint().x), kGradeTol);
}

inline void expectReachesParabola(const TqGeParabola& c, const TqGeParabola& par) {
    EXPECT_LT(par.distanceTo(c.endPoint()), kOnTol);
    EXPECT_NEAR(c.gradeOut(), par.gradeAtParam(c.endPoint().x - par.basePoint().x), kGradeTol);
}

inline double pointTol() {
    return ZcGeContext::gTol.equalPoint();
}

// What an untouched output holds; lists start with it, since a member must
// empty them first.
inline TqGeParabola sentinelCurve() {
    return TqGeParabola(ZcGePoint2d(-3.0, 7.0), 0.3, -0.2, 11.0);
}

inline TqGeParabolaArray filledList() {
    TqGeParabolaArray list;
    list.append(sentinelCurve());
    return list;
}

inline double vertexRadius(const TqGeParabola& c) {
    return c.lengthProj() / (c.gradeIn() - c.gradeOut());
}

// How far a curve misses a point at the point's station.
inline double missAt(const TqGeParabola& c, const ZcGePoint2d& p) {
    return std::fabs(c.pointAtLengthProj(p.x - c.basePoint().x).y - p.y);
}

// Elements mirrored about the vertical line through a point.
inline ZcGeLine2d verticalThrough(const ZcGePoint2d& p) {
    return ZcGeLine2d(p, ZcGeVector2d(0.0, 1.0));
}

template <class Entity>
Entity mirrored(Entity e, const ZcGePoint2d& about) {
    e.mirror(verticalThrough(about));
    return e;
}

inline TqGeParabola mirroredCurve(TqGeParabola c, const ZcGePoint2d& about) {
    c.mirrorVert(about);
    return c;
}

inline bool sameCurve(const TqGeParabola& a, const TqGeParabola& b, double tol) {
    return std::fabs(a.gradeIn() - b.gradeIn()) <= tol &&
           std::fabs(a.gradeOut() - b.gradeOut()) <= tol &&
           std::fabs(a.lengthProj() - b.lengthProj()) <= tol &&
           a.basePoint().distanceTo(b.basePoint()) <= tol;
}

// The curves of actual, one by one, are the mirror images of those of
// expected about the vertical through the point.
inline void expectMirrorImages(const TqGeParabolaArray& actual, const TqGeParabolaArray& expected,
                               const ZcGePoint2d& about, double tol) {
    ASSERT_EQ(actual.length(), expected.length());
    for (int i = 0; i < actual.length(); ++i) {
        bool found = false;
        for (int j = 0; j < expected.length() && !found; ++j)
            found = sameCurve(actual[i], mirroredCurve(expected[j], about), tol);
        EXPECT_TRUE(found) << "curve " << i;
    }
}

inline bool listHolds(const TqGeParabolaArray& list, const TqGeParabola& c, double tol) {
    for (int i = 0; i < list.length(); ++i)
        if (sameCurve(list[i], c, tol)) return true;
    return false;
}

}  // namespace filletfixture

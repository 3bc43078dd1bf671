#pragma once
// What the vertex fillets share: the corner of two straights (the far end
// of the incoming leg, the vertex, the far end of the outgoing leg), the
// group a construction built, and the checks every result passes.
#include "tqmathematics/tqgespiral.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"

class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;

namespace tqag {

struct MtCorner {
    ZcGePoint2d a, p, b;
};

struct MtGroup {
    TqGeSpiral in, out;
    ZcGeCircArc2d arc;
    bool hasIn = false, hasArc = false, hasOut = false;
};

// False for a zero-length segment or parallel lines.
bool mtCornerOf(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out, MtCorner& corner);
bool mtOnFirstLeg(const MtCorner& corner, const ZcGePoint2d& point);
bool mtOnSecondLeg(const MtCorner& corner, const ZcGePoint2d& point);
// A dragged point on the vertex or on a far end fits nothing.
bool mtIsCornerPoint(const MtCorner& corner, const ZcGePoint2d& point);
// |numerator / denominator|; false when either is unset or the
// denominator is 0.
bool mtRatio(double numerator, double denominator, double& ratio);
// Where the route enters and leaves an arc a construction built (the
// constructions build arcs counter-clockwise whichever way the route turns).
ZcGePoint2d mtArcEntry(const MtCorner& corner, const ZcGeCircArc2d& arc);
ZcGePoint2d mtArcExit(const MtCorner& corner, const ZcGeCircArc2d& arc);
bool mtTurnsRight(const MtCorner& corner);
// The arc's point half-way along its parameter interval.
ZcGePoint2d mtArcMiddle(const ZcGeCircArc2d& arc);

// Each answers 1 when the construction succeeded and its tangent points lie
// on the legs (a left-out zero-length spiral is not checked).
int mtBuildArc(const MtCorner& corner, double radius, MtGroup& group);
int mtBuildSpiralCurveSpiral(const MtCorner& corner, double inLength, double radius,
                             double outLength, bool skipEmptySpirals, MtGroup& group);
int mtBuildSpiralPair(const MtCorner& corner, double inLength, double outLength, MtGroup& group);
void mtHandOut(const MtCorner& corner, const MtGroup& group, ZcGeLineSeg2d& in, ZcGeLineSeg2d& out,
               TqRsPlanEntitySpiral*& inSpiral, TqRsPlanEntityCurve*& curve,
               TqRsPlanEntitySpiral*& outSpiral);

}  // namespace tqag

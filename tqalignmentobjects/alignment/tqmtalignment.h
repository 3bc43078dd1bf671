#pragma once
// The alignment module's plan geometry: a working copy of a plan with the
// two lists that say how it maps onto a lightweight polyline (how each
// vertex is smoothed, which segments stand for single spirals), and the
// vertex fillets that round the corner between two straights with a curve,
// a spiral-curve-spiral group or a pair of spirals, or fit such a group
// through a dragged point. Every fillet answers 1 on success and 0 on
// failure, and changes nothing when it fails. New elements go out through
// the out-parameters as free elements the caller owns; an out-parameter the
// case does not produce keeps what the caller put there.
#include <cstdint>

#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqRsPlanEntityCurve;
class ZcDbPolyline;
class TqRsPlanEntitySpiral;

class TqMtAlignment {
public:
    // How one polyline vertex (a point of intersection) is smoothed.
    struct VertexSmooth {
        std::int32_t vertex = -1;
        // The curve's radius, or of a pair of spirals the first one's end
        // radius; read from a plan it keeps the curve's sign (positive
        // clockwise). The fillets use its magnitude.
        double curveRadius = 0.0;
        double inSpiralLength = 0.0;
        std::int32_t useCurve = 0;
        double outSpiralLength = 0.0;
        std::int32_t indexInSpiral = -1;
        std::int32_t indexCurve = -1;
        std::int32_t indexOutSpiral = -1;
        std::int32_t bBreak = 0;
    };
    // One polyline segment that stands for a single spiral element.
    struct SegmentSpiral {
        std::int32_t vertex = -1;
        std::int32_t startGripIndex = -1;
        std::int32_t endGripIndex = -1;
        ZcGePoint2d basePoint;
        // Start direction minus the direction of the chord, radians.
        double startAngle = 0.0;
        double startRadius = 0.0;
        double endRadius = 0.0;
        double baseLength = 0.0;
        double offset = 0.0;
    };

    TqMtAlignment();
    explicit TqMtAlignment(const TqRsAlignmentPlan& plan);
    TqMtAlignment(const TqMtAlignment& other);
    TqMtAlignment& operator=(const TqMtAlignment& other);
    ~TqMtAlignment();

    void loadPlan(const TqRsAlignmentPlan& plan);
    void savePlan(TqRsAlignmentPlan& plan) const;
    TqRsAlignmentPlan& plan() { return m_plan; }
    const TqRsAlignmentPlan& plan() const { return m_plan; }
    ZcArray<VertexSmooth>& getVertexes() { return m_vertexes; }
    ZcArray<SegmentSpiral>& getSpirals() { return m_spirals; }

    // ---- Fillets by a vertex record -------------------------------------
    // Rounds the corner of the two segments; on success they are trimmed to
    // the group's tangent points.
    int filletVertex(ZcGeLineSeg2d& in, ZcGeLineSeg2d& out, const VertexSmooth& vertex,
                     TqRsPlanEntitySpiral*& inSpiral, TqRsPlanEntityCurve*& curve,
                     TqRsPlanEntitySpiral*& outSpiral) const;
    // Fit the vertex's group through the point (on it, from it, to it); on
    // success the record's radius and lengths take the fitted values.
    int filletVertexByPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out, VertexSmooth& vertex,
                            const ZcGePoint2d& point) const;
    int filletVertexByStartPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out,
                                 VertexSmooth& vertex, const ZcGePoint2d& point) const;
    int filletVertexByEndPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out,
                               VertexSmooth& vertex, const ZcGePoint2d& point) const;

    // ---- Fillets by a point of intersection of a plan ---------------------
    // By the PI's kind: 1 (and a one-element kind 4) a curve, 3 spiral,
    // curve, spiral (a zero-length spiral left out), 2 a pair of spirals;
    // any other kind builds nothing and answers 1.
    static int filletVertex(ZcGeLineSeg2d& in, ZcGeLineSeg2d& out, TqRsAlignmentPlan::PIInfo& pi,
                            TqRsPlanEntitySpiral*& inSpiral, TqRsPlanEntityCurve*& curve,
                            TqRsPlanEntitySpiral*& outSpiral);
    // Fit the PI's group through the point, between the tangents of the
    // plan around it; only the PI record changes.
    static int filletVertexByPoint(const TqRsAlignmentPlan& plan, TqRsAlignmentPlan::PIInfo& pi,
                                   const ZcGePoint2d& point);
    static int filletVertexByStartPoint(const TqRsAlignmentPlan& plan,
                                        TqRsAlignmentPlan::PIInfo& pi, const ZcGePoint2d& point);
    static int filletVertexByEndPoint(const TqRsAlignmentPlan& plan, TqRsAlignmentPlan::PIInfo& pi,
                                      const ZcGePoint2d& point);

    // ---- The plan as a lightweight polyline -----------------------------
    // One entry per point of intersection appended to each array (start
    // tangent point, PI, end tangent point) with the plan indexes of the
    // tangents before and after it (either index array may be null). A
    // group turning by half a revolution or more is reported element by
    // element; breaks and switches give no PI.
    void getPIs(ZcGePoint2dArray& starts, ZcGePoint2dArray& pis, ZcGePoint2dArray& ends,
                ZcArray<int>* inIndexes = nullptr, ZcArray<int>* outIndexes = nullptr) const;
    // A new polyline (the caller's) of the plan: a curve group between two
    // straights becomes one vertex at its PI with a smoothing record, other
    // curves arcs, clothoids chords with a spiral record, breaks break
    // records. The records are appended to the lists.
    void getPolyline(ZcDbPolyline*& polyline);
    // The plan rebuilt from the polyline and the two lists: 1; 0 with an
    // empty plan when a vertex cannot be smoothed by its record or the plan
    // refuses an element.
    int setPolyline(const ZcDbPolyline* polyline);

private:
    TqRsAlignmentPlan m_plan;
    ZcArray<VertexSmooth> m_vertexes;
    ZcArray<SegmentSpiral> m_spirals;
};

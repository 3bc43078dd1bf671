#pragma once
// TqGeFillet: the catalogue of plan-geometry constructions (arcs and clothoid
// transitions between tangents, circles and spirals). Every member is static
// and hands one construction to a routine of the numeric library; the shared
// frame (guard, packing, arc building) lives in tqgefilletframe.h.
//
// Families add their members in their own section below.
#include "zrx/ge.h"

class ZcGeCircArc2d;

class TqGeFillet {
public:
    TqGeFillet() {}
    ~TqGeFillet() {}
    TqGeFillet& operator=(const TqGeFillet&) { return *this; }

    // ---- Arc builders --------------------------------------------------
    // The arc from start to end on the circle about centre through start:
    // clockwise when r > 0, counter-clockwise otherwise (|r| is not used).
    static void setCurve(ZcGeCircArc2d& arc, ZcGePoint2d start, ZcGePoint2d end, ZcGePoint2d centre,
                         double r);
    static void setCurve(ZcGeCircArc2d* arc, ZcGePoint2d start, ZcGePoint2d end, ZcGePoint2d centre,
                         double r);
    // The arc from start to end of the given length, clockwise when r > 0;
    // r == 0 leaves the arc unchanged.
    static void setCurve(ZcGeCircArc2d& arc, ZcGePoint2d start, ZcGePoint2d end, double length,
                         double r);
    static void setCurve(ZcGeCircArc2d* arc, ZcGePoint2d start, ZcGePoint2d end, double length,
                         double r);

    // ---- Corner of two tangents ----------------------------------------
    // The three points of the corner made by two segments: the vertex where
    // their lines cross and each segment's end farther from it. 0 for a
    // zero-length segment or parallel lines.
    static int math_getConer(const ZcGeLineSeg2d& first, const ZcGeLineSeg2d& second,
                             ZcGePoint2d& p1, ZcGePoint2d& vertex, ZcGePoint2d& p3);

    // ---- Tangent-tangent arcs ------------------------------------------
    // 1 on success, 0 on failure; the routine's code through `code`.
    static int math_fillet_TT_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGePoint2d& p3, double radius, ZcGeCircArc2d& arc,
                                         int* code = nullptr);
    static int math_fillet_TT_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGePoint2d& p3, double length, ZcGeCircArc2d& arc,
                                         int* code = nullptr);
    static int math_fillet_TT_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                              const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                              ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_TT_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                            ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                           const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                           ZcGeCircArc2d& arc, int* code = nullptr);
    // Every arc through the point: 1, 0 on a non-zero code, -10 after an exception.
    static int math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                           const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                           ZcArray<void*>& arcs, double d, int* code = nullptr);
    // Every arc through the point: the routine's code, -10 after an exception.
    static int math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                           const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                           ZcArray<void*>& arcs);

    // The same constructions with the tangents held fixed as segments.
    static int math_fillet_fix_TT_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGePoint2d& p3, double radius,
                                             ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_fix_TT_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGePoint2d& p3, double length,
                                             ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_fix_TT_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                  const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                                  ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_fix_TT_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                                ZcGeCircArc2d& arc, int* code = nullptr);
    static int math_fillet_fix_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                               const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                               ZcGeCircArc2d& arc, int* code = nullptr);

    // ---- Circle-circle arcs --------------------------------------------
    // Arcs tangent to the circles of c1 and c2 (their angles are ignored),
    // appended to `arcs` (never emptied) as new ZcGeCircArc2d the caller
    // owns. The number of arcs, or -10 after an exception.
    static int math_fillet_CC_arc_length(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double length, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double radius, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_point_old(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                            const ZcGePoint2d& point, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_radius_new(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                             double radius, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_point_on_arc(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                               const ZcGePoint2d& point, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_point(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                        const ZcGePoint2d& point, ZcArray<void*>& arcs);
    static int math_fillet_CC_arc_length_new(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                             double length, ZcArray<void*>& arcs);
};

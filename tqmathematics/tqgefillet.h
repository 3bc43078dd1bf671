#pragma once
// TqGeFillet: the catalogue of plan-geometry constructions (arcs and clothoid
// transitions between tangents, circles and spirals). Every member is static
// and hands one construction to a routine of the numeric library; the shared
// frame (guard, packing, arc building) lives in tqgefilletframe.h.
//
// Families add their members in their own section below.
#include "zrx/ge.h"

class TqGeSpiral;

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

    // ==== Biclothoids, clothoid-arc-clothoid, tangent-circle arcs ==========
    // (defined in tqgefilletbiclothoid.cpp)

    // ---- Tangent-tangent biclothoids -----------------------------------
    // Two clothoids meeting with a common radius: `first` leaves the first
    // tangent, `second` reaches the second. 1 when built, 0 otherwise (the
    // spirals then keep their values); the routine's code through `code`.
    // Symmetrical members accept code 0 only; the unsymmetrical point_start,
    // radius and length members every code up to 3, point_end up to 1.
    // k and d: the first clothoid's length over the second's.
    static int math_fillet_TT_symmetrical_biclothoid_radius(const ZcGePoint2d& p1,
                                                            const ZcGePoint2d& p2,
                                                            const ZcGePoint2d& p3, double radius,
                                                            TqGeSpiral& first, TqGeSpiral& second,
                                                            int* code = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_point_end(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_length(const ZcGePoint2d& p1,
                                                            const ZcGePoint2d& p2,
                                                            const ZcGePoint2d& p3, double length,
                                                            TqGeSpiral& first, TqGeSpiral& second,
                                                            int* code = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, double k, TqGeSpiral& first, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_radius(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
        double d, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_length(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
        double length2, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_point_end(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        double k, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    // The same, by the numeric library's fix routines.
    static int math_fillet_fix_TT_symmetrical_biclothoid_radius(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
        TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_point_end(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_length(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length,
        TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, double k, TqGeSpiral& first, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_radius(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
        double d, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_length(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
        double length2, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_point_end(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        double k, TqGeSpiral& first, TqGeSpiral& second, int* code = nullptr);

    // ---- Tangent-tangent clothoid-arc-clothoid -------------------------
    // 1 when built (codes up to 3 are accepted), 0 otherwise with no output
    // touched. radius_length stores the code at once; the others only when
    // the figure is built. k1 : k3 : k2 = first length : radius : second length.
    static int math_fillet_TT_clothoid_curve_clothoid_radius_length(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
        double radius, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_radius_center(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
        const ZcGePoint2d& center, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, double k1, double k2, double k3, TqGeSpiral& first,
        ZcGeCircArc2d& arc, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_end(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);
    // The same, built from the far end of the corner.
    static int math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
        double radius, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
        const ZcGePoint2d& center, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_start_reverse(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3,
        const ZcGePoint2d& start, double k1, double k2, double k3, TqGeSpiral& first,
        ZcGeCircArc2d& arc, TqGeSpiral& second, int* code = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
        double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
        int* code = nullptr);

    // ---- Tangent-circle arcs -------------------------------------------
    // Arcs from the line p1 -> p2 (leaving it towards p2) to the circle of
    // `circle` (its angles are ignored). List members append new objects the
    // caller owns and never empty the lists; -10 after an exception.
    // The routine's result; both arcs are set whatever it is.
    static int math_fillet_TC_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                              const ZcGeCircArc2d& circle, const ZcGePoint2d& start,
                                              ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2);
    static int math_fillet_TC_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGeCircArc2d& circle, const ZcGePoint2d& end,
                                            ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2);
    // The number of arcs (clockwise when radius > 0).
    static int math_fillet_TC_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGeCircArc2d& circle, double radius,
                                         ZcArray<void*>& arcs);
    // The routine's result; a result of 1 appends nothing.
    static int math_fillet_TC_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGeCircArc2d& circle, double length,
                                         ZcArray<void*>& arcs);
    static int math_fillet_TC_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                    const ZcGeCircArc2d& circle, const ZcGePoint2d& point,
                                    ZcArray<void*>& arcs);
    // A clothoid of length a then an arc of radius b; on 0 one spiral and one
    // arc per answer, in step.
    static int math_fillet_TC_spiral_arc(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGeCircArc2d& circle, double a, double b,
                                         ZcArray<void*>& spirals, ZcArray<void*>& arcs);
    // ==== end of biclothoids, clothoid-arc-clothoid, tangent-circle arcs ===
};

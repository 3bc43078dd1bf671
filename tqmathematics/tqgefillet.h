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
    // The number of arcs of the radius, centred on either side of the line,
    // each from the line to the circle (clockwise when radius > 0, so only
    // those on the right leave the line towards p2): the caller chooses.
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

    // ==== Clothoid transitions between circles and from a tangent to a circle
    // (defined in tqgefilletcircles.cpp). These members return the routine's
    // code (0 success, a non-zero code unchanged with no output touched, -10
    // after an exception) unless noted. Circles count by centre and radius
    // only. flag != 0: the path runs clockwise on the first circle.

    // ---- Circle-circle clothoids ---------------------------------------
    static int math_fillet_CC_clothoid(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                       double& a, double& b, TqGeSpiral& first,
                                       TqGeSpiral& second);
    static int math_fillet_fix_CC_clothoid(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                           double& a, double& b, TqGeSpiral& first,
                                           TqGeSpiral& second);
    // The clothoid of length d from p on c1 (clockwise when i != 0); c2 is
    // moved (its radius kept) so that the clothoid ends on it.
    static int math_fillet_CC_clothoid_point_start(const ZcGeCircArc2d& c1, ZcGeCircArc2d& c2,
                                                   const ZcGePoint2d& p, double d, int i,
                                                   TqGeSpiral& spiral, double& a);
    static int math_fillet_fix_CC_clothoid_point_start(const ZcGeCircArc2d& c1,
                                                       ZcGeCircArc2d& c2, const ZcGePoint2d& p,
                                                       double d, int i, TqGeSpiral& spiral,
                                                       double& a);
    static int math_fillet_CC_clothoid_point_end(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                 const ZcGePoint2d& p, double d, int i,
                                                 TqGeSpiral& spiral, double& a);
    static int math_fillet_fix_CC_clothoid_point_end(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                     const ZcGePoint2d& p, double d, int i,
                                                     TqGeSpiral& spiral, double& a);

    // ---- Tangent-circle clothoids --------------------------------------
    static int math_fillet_TC_clothoid(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                       const ZcGeCircArc2d& circle, TqGeSpiral& spiral);
    // 1 on code 0, else 0; centre, q1 and q2 are written by the routine directly.
    static int math_fillet_TC_clothoid_length_radius_center(const ZcGePoint2d& p1,
                                                            const ZcGePoint2d& p2, double length,
                                                            double radius, ZcGePoint2d& centre,
                                                            TqGeSpiral& spiral, ZcGePoint2d& q1,
                                                            ZcGePoint2d& q2);
    static int math_fillet_TC_clothoid_length_radius_point_start(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& start, double length,
        double radius, TqGeSpiral& spiral, ZcGePoint2d& q);

    // ---- Tangent-circle clothoid-arc-clothoid --------------------------
    // q: the radius of the intermediate arc. A code > 0 leaves the outputs;
    // 0 or a negative code builds them and is returned. i == 0: forward.
    static int math_fillet_TC_clothoid_curve(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGeCircArc2d& circle, double q,
                                             double length1, TqGeSpiral& clothoid,
                                             ZcGeCircArc2d& arc, ZcGeVector2d& v);
    static int math_fillet_TC_clothoid_curve_clothoid(const ZcGePoint2d& p1,
                                                      const ZcGePoint2d& p2,
                                                      const ZcGeCircArc2d& circle, double q, int i,
                                                      double length1, double length2,
                                                      TqGeSpiral& first, ZcGeCircArc2d& arc,
                                                      TqGeSpiral& second);
    static int math_fillet_TC_clothoid_curve_clothoid_backward(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
        double length1, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc,
        TqGeSpiral& second);
    static int math_fillet_TC_clothoid_curve_clothoid_forward(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
        double length1, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc,
        TqGeSpiral& second);
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q, int i,
        double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
        TqGeSpiral& second, TqGeSpiral& third);
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid_backward(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
        double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
        TqGeSpiral& second, TqGeSpiral& third);
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
        double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
        TqGeSpiral& second, TqGeSpiral& third);
    // Every solution: spiral, arc, spiral, (segment,) spiral per solution, as
    // new objects the caller owns; the array is emptied first (not deleted).
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid(const ZcGePoint2d& p1,
                                                               const ZcGePoint2d& p2,
                                                               const ZcGeCircArc2d& circle,
                                                               double q, double m1, double m2,
                                                               double m3, ZcArray<void*>& objects);
    static int math_fillet_TC_clothoid_curve_clothoid_S_clothoid(const ZcGePoint2d& p1,
                                                                 const ZcGePoint2d& p2,
                                                                 const ZcGeCircArc2d& circle,
                                                                 double q, double m1, double m2,
                                                                 double m3,
                                                                 ZcArray<void*>& objects);
    static int math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
        const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
        double m1, double m2, double m3, double m4, ZcArray<void*>& objects);

    // ---- Circle-circle S and U transitions -----------------------------
#define TQ_FILLET_SU_MEMBERS(X)                                                                    \
    static int math_fillet_CC_clothoid_##X##_clothoid_in_length(                                   \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, int flag,               \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_CC_clothoid_##X##_clothoid_out_length(                                  \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, int flag,              \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_CC_clothoid_##X##_clothoid_length_ratio(                                \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double ratio, int flag,                  \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_CC_clothoid_##X##_tangent_clothoid_in_length_tangent_length(            \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double tangentLength,   \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second);          \
    static int math_fillet_CC_clothoid_##X##_tangent_clothoid_out_length_tangent_length(           \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, double tangentLength,  \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second);          \
    static int math_fillet_CC_clothoid_##X##_tangent_clothoid_in_length_out_length(                \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double outLength,       \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second);          \
    static int math_fillet_CC_clothoid_##X##_tangent_clothoid_tangent_length(                      \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, ZcGePoint2d q, double tangentLength,     \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second);          \
    static int math_fillet_CC_clothoid_clothoid_##X##_curve_clothoid_clothoid(                     \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double a1, double a2, double a3,         \
        double a4, double a5, int flag, TqGeSpiral& first, TqGeSpiral& second,                     \
        ZcGeCircArc2d& arc, TqGeSpiral& third, TqGeSpiral& fourth);
    TQ_FILLET_SU_MEMBERS(S)
    TQ_FILLET_SU_MEMBERS(U)
#undef TQ_FILLET_SU_MEMBERS

    // ---- Circle-circle external and internal transitions ---------------
#define TQ_FILLET_EXT_MEMBERS(P)                                                                   \
    static int math_fillet_##P##_clothoid_clothoid_length(                                         \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double d1, double d2, int flag,                \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_##P##_clothoid_in_length_radius_clothoid(                               \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double radius, int flag,      \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_##P##_clothoid_out_length_radius_clothoid(                              \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, double radius, int flag,     \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_##P##_clothoid_ratio_radius_clothoid(                                   \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double ratio, double radius, int flag,         \
        TqGeSpiral& first, TqGeSpiral& second);                                                    \
    static int math_fillet_##P##_clothoid_curve_clothoid_length_radius(                            \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double d1, double d2, double d3, int flag,     \
        TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second);                                \
    static int math_fillet_##P##_clothoid_curve_length_radius(                                    \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double length, double radius, int flag,        \
        TqGeSpiral& spiral, ZcGeCircArc2d& arc, ZcGeVector2d& v);                                  \
    static int math_fillet_##P##_curve_clothoid_length_radius(                                     \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double length, double radius, int flag,        \
        ZcGeCircArc2d& arc, TqGeSpiral& spiral);
    TQ_FILLET_EXT_MEMBERS(CC_ext)
    TQ_FILLET_EXT_MEMBERS(fix_CC_ext)
    TQ_FILLET_EXT_MEMBERS(CC_int)
#undef TQ_FILLET_EXT_MEMBERS
    // Every clothoid-arc chain: one new TqGeSpiral and one new ZcGeCircArc2d
    // appended per solution (lists never emptied).
    static int math_fillet_CC_clothoid_length_curve(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                    double d1, double d2, ZcArray<void*>& spirals,
                                                    ZcArray<void*>& arcs);
    static int math_fillet_fix_CC_clothoid_length_curve(ZcGeCircArc2d& c1,
                                                        const ZcGeCircArc2d& c2, double d1,
                                                        double d2, ZcArray<void*>& spirals,
                                                        ZcArray<void*>& arcs);
    // ==== end of clothoid transitions between circles and tangents ========

    // ==== Tangent-circle clothoid variants, fillet services, spiral arcs,
    // spiral-arc-spiral fillets and common tangents (defined in
    // tqgefilletvariants.cpp, tqgefilletservice.cpp, tqgefilletspiralarcs.cpp
    // and tqgefillettangents.cpp). Each returns the routine's own result
    // (0 success, a non-zero code unchanged), -10 after an exception.

    // ---- Tangent-circle clothoid variants ------------------------------
    // The routine reads and writes the by-reference points and numbers in
    // place; on code 0 the circle moves to the routine's centre (radius kept),
    // the spiral takes the answer (offset kept) and, for R5 to R10, P1 and P2
    // take the routine's new tangent points.
    static int math_fillet_TC_R2_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          ZcGePoint2d& q, double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R3_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          ZcGePoint2d& q, double v, double& d1, double& d2,
                                          ZcGePoint2d& t, TqGeSpiral& spiral);
    static int math_fillet_TC_R5_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R6_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          double v, double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R7_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          ZcGePoint2d& q, double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R8_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R9_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                          double v, double& d1, double& d2, ZcGePoint2d& t,
                                          TqGeSpiral& spiral);
    static int math_fillet_TC_R10_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2,
                                           ZcGeCircArc2d& circle, double& d0, double& d1,
                                           double& d2, ZcGePoint2d& t, TqGeSpiral& spiral);
    static int math_fillet_TC_R11_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2,
                                           ZcGeCircArc2d& circle, double v, ZcGeVector2d& direction,
                                           double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral);
    static int math_fillet_TC_R12_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2,
                                           ZcGeVector2d& direction, TqGeSpiral& spiral);
    // The clothoid from a straight at a1 along a1 -> a2 whose end lies on,
    // and runs along, the line a2 -> a3.
    static int math_fillet_clothoid_from_triangle(const ZcGePoint2d& a1, const ZcGePoint2d& a2,
                                                  const ZcGePoint2d& a3, TqGeSpiral& spiral);
    static int math_fillet_fix_clothoid_from_triangle(const ZcGePoint2d& a1,
                                                      const ZcGePoint2d& a2,
                                                      const ZcGePoint2d& a3, TqGeSpiral& spiral);

    // ---- Fillet services -----------------------------------------------
    // The routine's numbers are written back whatever its result (not after
    // an exception).
    static int math_service_CC_A_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                        double& o1, double& o2);
    static int math_service_CC_E_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                        double& o1, double& o2);
    static int math_service_CC_A_distances(double a, double b, double c, double& o1, double& o2);
    static int math_service_CC_E_distances(double a, double b, double c, double& o1, double& o2);
    static int math_service_CC_A_lengths(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double v, double& o1, double& o2, double& o3, double& o4,
                                         double& o5, double& o6);
    static int math_service_CC_E_lengths(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double v, double& o1, double& o2, double& o3, double& o4,
                                         double& o5, double& o6);
    // The 77-value table (11 rows of 7) is appended to *table when given.
    static int math_service_CC_A_lengths_by_rad(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                double& i1, double& i2, double& o1, double& o2,
                                                double& o3, double& o4,
                                                ZcArray<double>* table = nullptr);
    static int math_service_CC_E_lengths_by_rad(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                double& i1, double& i2, double& o1, double& o2,
                                                double& o3, double& o4, double& i3, double& i4,
                                                ZcArray<double>* table = nullptr);
    static int math_service_CC_A_lengths_by_length1(const ZcGeCircArc2d& c1,
                                                    const ZcGeCircArc2d& c2, double& i1,
                                                    double& i2, double& i3, double& o1,
                                                    double& o2);
    static int math_service_CC_A_lengths_by_length2(const ZcGeCircArc2d& c1,
                                                    const ZcGeCircArc2d& c2, double& i1,
                                                    double& i2, double& i3, double& o1,
                                                    double& o2);
    static int math_service_CC_E_lengths_by_length1(const ZcGeCircArc2d& c1,
                                                    const ZcGeCircArc2d& c2, double& i1,
                                                    double& i2, double& i3, double& o1,
                                                    double& o2);
    static int math_service_CC_E_lengths_by_length2(const ZcGeCircArc2d& c1,
                                                    const ZcGeCircArc2d& c2, double& i1,
                                                    double& i2, double& i3, double& o1,
                                                    double& o2);
    static int math_service_CC_S_all(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double& v,
                                     int k, double& o1, double& o2, double& o3, double& o4,
                                     double& o5, double& o6, ZcArray<ZcGePoint2d>* p = nullptr,
                                     ZcArray<ZcGePoint2d>* q = nullptr);
    static int math_service_CC_U_all(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double& v,
                                     int k, double& o1, double& o2, double& o3, double& o4,
                                     double& o5, double& o6, ZcArray<ZcGePoint2d>* p = nullptr,
                                     ZcArray<ZcGePoint2d>* q = nullptr);
    static int math_service_CC_S_getdistancebycenters(double a, double b, double c, double d,
                                                      double e, double& x);
    static int math_service_CC_U_getdistancebycenters(double a, double b, double c, double d,
                                                      double e, double& x);
    static int math_service_CC_S_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double& v, double& t1, double& t2, double& o1,
                                         double& o2);
    static int math_service_CC_U_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double& v, double& t1, double& t2, double& o1,
                                         double& o2);
    static int math_service_CC_S_distances(double a, double b, double c, double& o1, double& o2);
    static int math_service_CC_U_distances(double a, double b, double c, double& o1, double& o2);
    static int math_service_CC_ss_by_rad(double a, double b, double c, double& o1, double& o2,
                                         double& o3, double& o4, double& o5, double& o6,
                                         double& o7, double& o8, double& o9);
    static int math_service_CC_uu_by_rad(double a, double b, double c, double& o1, double& o2,
                                         double& o3, double& o4, double& o5, double& o6,
                                         double& o7, double& o8, double& o9);
    // The number of solutions n; A and B are emptied and receive n buffer
    // values each (the first and second of each pair).
    static int math_service_CC_sp_cr_sp_radius(ZcGeCircArc2d& c1, ZcGeCircArc2d& c2,
                                               ZcArray<double>& a, ZcArray<double>& b);
    static int math_service_CC_permiss_ring(double a, double b, double& x, double& y);
    static int math_service_CC_lengths(double a, double b, double& x, double& y);
    static int math_service_TC_sp_cr_sp_radius(ZcGeLineSeg2d segment, ZcGeCircArc2d circle,
                                               double& x, double& y);
    static int math_service_TC_sp_cr_sp_radius(ZcGeLineSeg2d segment, ZcGeCircArc2d circle,
                                               double& x, double& y, double& z, double& w);
    static int math_service_TC_sp_length(const ZcGeCircArc2d& circle, double& o1, double& o2,
                                         double v);
    static int math_service_TC_by_rad(double a, double b, double& o1, double& o2, double& o3,
                                      double& o4);
    static int math_service_TC_by_len1(double a, double b, double& o1, double& o2, double& o3,
                                       double& o4);
    static int math_service_TT_sp_cr_sp_length(ZcGePoint2d p1, ZcGePoint2d p2, ZcGePoint2d p3,
                                               double a, double b, double c, double& length);
    static int math_service_TT_sp_sp_ratio(ZcGePoint2d p1, ZcGePoint2d p2, ZcGePoint2d p3,
                                           ZcGePoint2d p4, double v, double& o1, double& o2,
                                           double& o3, double& o4, double& o5, double& o6,
                                           ZcArray<ZcGePoint2d>* a = nullptr,
                                           ZcArray<ZcGePoint2d>* b = nullptr);
    static int math_get_CC_clotoid_length_by_shift(double a, double b, double shift,
                                                   double& length);
    static int math_get_CC_clotoid_shift_by_length(double a, double b, double length,
                                                   double& shift);
    static int math_fillet_CC_clotoid_start_point_shift(ZcGePoint2d a, double ra, ZcGePoint2d b,
                                                        int k, double rb, double s,
                                                        ZcGePoint2d& start, TqGeSpiral& spiral);
    static int math_fillet_fix_CC_clotoid_start_point_shift(ZcGePoint2d a, double ra,
                                                            ZcGePoint2d b, int k, double rb,
                                                            double s, ZcGePoint2d& start,
                                                            TqGeSpiral& spiral);

    // ---- Arcs between a tangent or circle and a spiral -----------------
    // The list is emptied, then one new ZcGeCircArc2d per record appended
    // (the caller owns them).
    static int math_fillet_TS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& a,
                                  const ZcGePoint2d& b, const ZcGePoint2d& q,
                                  ZcArray<void*>& arcs);
    static int math_fillet_CS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& q,
                                  const ZcGeCircArc2d& circle, ZcArray<void*>& arcs);
    static int math_fillet_fix_CS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& q,
                                      const ZcGeCircArc2d& circle, ZcArray<void*>& arcs);
    static int math_fillet_TS_arc_radius(const ZcGePoint2d& a, const ZcGePoint2d& b,
                                         const TqGeSpiral& spiral, double radius,
                                         ZcArray<void*>& arcs);
    static int math_fillet_fix_TS_arc_radius(const ZcGePoint2d& a, const ZcGePoint2d& b,
                                             const TqGeSpiral& spiral, double radius,
                                             ZcArray<void*>& arcs);
    static int math_fillet_CS_arc_radius(const ZcGeCircArc2d& circle, const TqGeSpiral& spiral,
                                         double radius, ZcArray<void*>& arcs);
    static int math_fillet_fix_CS_arc_radius(const ZcGeCircArc2d& circle,
                                             const TqGeSpiral& spiral, double radius,
                                             ZcArray<void*>& arcs);

    // ---- Spiral-arc-spiral fillets -------------------------------------
    // Up to two solutions; a found one (flag 0) appends a new spiral, a new
    // spiral and a new arc to its list. Lists are emptied first.
    static int math_fillet_TS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                const ZcGePoint2d& a, const ZcGePoint2d& b,
                                                const ZcGePoint2d& d, ZcArray<void*>& l1, int& f1,
                                                double& x1, ZcArray<void*>& l2, int& f2,
                                                double& x2);
    static int math_fillet_fix_TS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                    const ZcGePoint2d& a, const ZcGePoint2d& b,
                                                    const ZcGePoint2d& d, ZcArray<void*>& l1,
                                                    int& f1, double& x1, ZcArray<void*>& l2,
                                                    int& f2, double& x2);
    static int math_fillet_CS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                const ZcGePoint2d& a, const ZcGeCircArc2d& circle,
                                                ZcArray<void*>& l1, int& f1, double& x1, double& y1,
                                                double& z1, ZcArray<void*>& l2, int& f2, double& x2,
                                                double& y2, double& z2);
    static int math_fillet_fix_CS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                    const ZcGePoint2d& a,
                                                    const ZcGeCircArc2d& circle, ZcArray<void*>& l1,
                                                    int& f1, double& x1, double& y1, double& z1,
                                                    ZcArray<void*>& l2, int& f2, double& x2,
                                                    double& y2, double& z2);

    // ---- Common tangents -----------------------------------------------
    // After the call the list is emptied and receives one new ZcGeLineSeg2d
    // per tangent, from its touch point on the first curve to the second.
    static int math_fillet_CC_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                      ZcArray<void*>& segments);
    static int math_fillet_CS_tangent(const ZcGeCircArc2d& circle, const TqGeSpiral& spiral,
                                      ZcArray<void*>& segments);
    static int math_fillet_SS_tangent(const TqGeSpiral& s1, const TqGeSpiral& s2,
                                      ZcArray<void*>& segments);
    // ==== end of tangent-circle variants, services, spiral arcs, tangents =
};

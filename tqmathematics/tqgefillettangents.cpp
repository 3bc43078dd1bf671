// TqGeFillet: the straight lines tangent to two circles, a circle and a
// spiral, or two spirals.
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// The routines' answer tolerance.
constexpr double kTangentTolerance = 1e-10;
// The record buffer: up to ten tangents of four values (start x, y, end x, y).
constexpr int kTangentRecords = 10;
constexpr int kTangentValues = 4;

#define TQ_T_C(c) &c.x, &c.y, &c.r

struct TangentCall {
    std::vector<double> records = std::vector<double>(kTangentRecords * kTangentValues, 0.0);
    int count = 0;
    double tol = kTangentTolerance;

    // Only after a call that returned: the list is emptied and refilled
    // with one new segment per record, whatever the result.
    int finish(int result, ZcArray<void*>& segments) const {
        segments.setLogicalLength(0);
        const int n = count < kTangentRecords ? count : kTangentRecords;
        for (int i = 0; i < n; ++i) {
            const double* r = records.data() + i * kTangentValues;
            auto* seg = new ZcGeLineSeg2d();
            seg->set(ZcGePoint2d(r[0], r[1]), ZcGePoint2d(r[2], r[3]));
            segments.append(seg);
        }
        return result;
    }
};

}  // namespace

int TqGeFillet::math_fillet_CC_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                       ZcArray<void*>& segments) {
    CircleXYR k1(c1), k2(c2);
    TangentCall call;
    int result = 0;
    if (!guarded(TQ_FILLET_SITE, result, tqNativeRoutines().TQ_JCL_RR4, TQ_T_C(k1), TQ_T_C(k2),
                 &call.tol, call.records.data(), &call.count))
        return kException;
    return call.finish(result, segments);
}

int TqGeFillet::math_fillet_CS_tangent(const ZcGeCircArc2d& circle, const TqGeSpiral& spiral,
                                       ZcArray<void*>& segments) {
    CircleXYR k(circle);
    SpiralValues s(spiral);
    TangentCall call;
    int result = 0;
    if (!guarded(TQ_FILLET_SITE, result, tqNativeRoutines().TQ_JCL_RR2, TQ_T_C(k),
                 TQ_FILLET_SPIRAL(s), &call.tol, call.records.data(), &call.count))
        return kException;
    return call.finish(result, segments);
}

int TqGeFillet::math_fillet_SS_tangent(const TqGeSpiral& s1, const TqGeSpiral& s2,
                                       ZcArray<void*>& segments) {
    SpiralValues a(s1), b(s2);
    TangentCall call;
    int result = 0;
    if (!guarded(TQ_FILLET_SITE, result, tqNativeRoutines().TQ_JCL_RR3, TQ_FILLET_SPIRAL(a),
                 TQ_FILLET_SPIRAL(b), &call.tol, call.records.data(), &call.count))
        return kException;
    return call.finish(result, segments);
}

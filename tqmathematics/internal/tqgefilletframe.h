#pragma once
// The frame every member of TqGeFillet shares (internal to the module):
// packing host geometry into the locals a numeric routine receives by
// pointer, the one guarded call with the unexpected-error report, the
// routine's code handed out through an optional int*, and the building of
// host arcs from a routine's answer.
//
// A member names its call site with TQ_FILLET_SITE on the line that names
// the routine, so that the report gives that line of that source (the
// class's members are spread over several sources).
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "tqguard.h"

namespace tqmath::fillet {

// The results of the frame: the 1/0 members, and the value the counting and
// code-returning members give after an exception.
inline constexpr int kSuccess = 1;
inline constexpr int kFailure = 0;
inline constexpr int kException = -10;

// Where a routine is called from, as the unexpected-error report shows it.
using Site = ::tqmath::GuardSite;

// Calls routine(args...) as the only guarded statement. True when the
// routine returned (its result in `code`); false after an exception, once
// the report is made.
template <class Routine, class... Args>
bool guarded(Site site, int& code, Routine routine, Args*... args) {
    return ::tqmath::guardedCall(site.stem, site.line, code,
                                 [&]() -> int { return routine(args...); });
}

// The 1/0 frame: when the routine returned, its code goes through `codeOut`
// (if given) whatever it is; true only for code 0.
template <class Routine, class... Args>
bool guardedCoded(Site site, int* codeOut, Routine routine, Args*... args) {
    int code = 0;
    if (!guarded(site, code, routine, args...)) return false;
    if (codeOut) *codeOut = code;
    return code == 0;
}

// A point as the two doubles a routine receives.
struct XY {
    double x = 0;
    double y = 0;
    XY() = default;
    explicit XY(const ZcGePoint2d& p) : x(p.x), y(p.y) {}
    ZcGePoint2d point() const { return {x, y}; }
};

// One clothoid as the seven doubles a routine takes or reports: start
// radius, end radius, base length, base point x, y, start direction x, y
// (the offset is not among them).
struct SpiralValues {
    double v[7] = {};
    SpiralValues() = default;
    explicit SpiralValues(const TqGeSpiral& s);
    // Copied as it comes (no absolute values); the spiral's offset is kept.
    void copyTo(TqGeSpiral& s) const { setSpiral(v, s); }
    // The same for seven values inside a routine's record.
    static void setSpiral(const double* values, TqGeSpiral& s);
};

// A circle (an arc's centre and radius; its angles are not used) as three doubles.
struct CircleXYR {
    double x = 0;
    double y = 0;
    double r = 0;
    explicit CircleXYR(const ZcGeCircArc2d& arc);
};

// A one-arc answer: signed radius, centre, the two tangent points, length.
struct ArcAnswer {
    double r = 0;
    double ox = 0;
    double oy = 0;
    double t1x = 0;
    double t1y = 0;
    double t2x = 0;
    double t2y = 0;
    double len = 0;
    // The arc building rule: the counter-clockwise arc from T1 to T2 about O,
    // complemented when R > 0.
    void build(ZcGeCircArc2d& arc) const;
};

// The zero-filled buffer of seven-double arc records (centre x, y, signed
// radius, start x, y, end x, y) that a multi-arc routine fills.
class ArcRecords {
public:
    static constexpr int kCapacity = 1000;
    static constexpr int kDoubles = 7;

    ArcRecords() : mData(static_cast<size_t>(kCapacity) * kDoubles, 0.0) {}
    double* data() { return mData.data(); }
    // Appends a new heap arc for each of the first n records (none when
    // n <= 0), shaped by the three-point builder; the caller owns them.
    void appendArcs(int n, ZcArray<void*>& arcs) const;

private:
    std::vector<double> mData;
};

}  // namespace tqmath::fillet

// The seven values of a SpiralValues as the pointers a routine receives.
#define TQ_FILLET_SPIRAL(s) \
    &(s).v[0], &(s).v[1], &(s).v[2], &(s).v[3], &(s).v[4], &(s).v[5], &(s).v[6]

#define TQ_FILLET_SITE TQ_GUARD_SITE

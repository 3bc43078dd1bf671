// TqGeAlignment: packs host arrays into the flat buffers of the alignment
// routines, makes one or two guarded calls and unpacks the answers.
#include "tqmathematics/tqgealignment.h"

#include <algorithm>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "internal/tqnativeroutines.h"

namespace {

// Goes with each guarded call below, and with reportUnexpected where the guard is written out by
// hand.
constexpr const wchar_t* kAlignmentStem = L"tqmathematics/tqgealignment";
// Results of the members after an unexpected error.
constexpr int kAlignmentFailure = 0;
// Used by the members for which 0 is an ordinary answer, so that a failed call can be told from a
// routine code of 0.
constexpr int kAlignmentException = -10;

// The layout descriptor of a flat point buffer of x, y pairs.
struct Layout {
    // Columns count from 1: x is the first and y the second double of each pair, as pointBuffer
    // writes them. The routines take these by address, so each call gets a Layout of its own.
    int stride = 2, xcol = 1, ycol = 2;
};

// Point i lands at 2 * i and 2 * i + 1, and the rest of the buffer stays zero. Points from cap on
// are dropped silently, so callers size cap to at least the number of points.
std::vector<double> pointBuffer(const ZcArray<ZcGePoint2d>& points, int cap) {
    std::vector<double> buf(static_cast<size_t>(cap) * 2, 0.0);
    for (int i = 0; i < points.length() && i < cap; ++i) {
        buf[2 * i] = points[i].x;
        buf[2 * i + 1] = points[i].y;
    }
    return buf;
}

// Index pairs as ints, each coordinate truncated toward zero.
std::vector<int> pairBuffer(const ZcArray<ZcGePoint2d>& pairs, int cap) {
    // Truncation means a whole number stored a hair low drops by one: 4.9999 becomes 4, while 5.0
    // stays 5.
    std::vector<int> buf(static_cast<size_t>(cap) * 2, 0);
    for (int i = 0; i < pairs.length() && i < cap; ++i) {
        buf[2 * i] = static_cast<int>(pairs[i].x);
        buf[2 * i + 1] = static_cast<int>(pairs[i].y);
    }
    return buf;
}

// One record of six doubles per non-null fragment (its three fit points).
std::vector<double> fragmentBuffer(const ZcArray<void*>& fragments, int cap, int& count) {
    // Records are packed without gaps: fragments A, null, B fill records 0 and 1 and leave count
    // at 2. Because of that a record's number can be lower than its fragment's index.
    std::vector<double> buf(static_cast<size_t>(cap) * 6, 0.0);
    count = 0;
    for (int i = 0; i < fragments.length() && count < cap; ++i) {
        const auto* f = static_cast<const ZcGePolyline2d*>(fragments[i]);
        if (!f) continue;
        // A fragment with fewer than three fit points still takes a record, with zeros for the
        // points it lacks. Point k of record c starts at 6 * c + 2 * k, so point 1 of record 2
        // sits at 14 and 15.
        for (int k = 0; k < 3 && k < f->numFitPoints(); ++k) {
            const ZcGePoint2d p = f->fitPointAt(k);
            buf[6 * count + 2 * k] = p.x;
            buf[6 * count + 2 * k + 1] = p.y;
        }
        ++count;
    }
    return buf;
}

// The fragments a buffer takes: the non-null ones.
int fragmentCount(const ZcArray<void*>& fragments) {
    int count = 0;
    for (int i = 0; i < fragments.length(); ++i)
        if (fragments[i]) ++count;
    return count;
}

// Reads the layout fragmentBuffer writes, so r must point at six doubles. The object is allocated
// with new and passes to whoever holds the array it is appended to.
ZcGePolyline2d* newFragment(const double* r) {
    ZcGePoint2dArray pts;
    pts.append(ZcGePoint2d(r[0], r[1]));
    pts.append(ZcGePoint2d(r[2], r[3]));
    pts.append(ZcGePoint2d(r[4], r[5]));
    return new ZcGePolyline2d(pts);
}

}  // namespace

int TqGeAlignment::service_getAlignmentLength(const ZcArray<ZcGePoint2d>& first,
                                              const ZcArray<ZcGePoint2d>& second,
                                              const ZcArray<ZcGePoint2d>& third,
                                              const ZcArray<int>& kinds, double& length,
                                              double value) {
    // The loop below reads all four arrays by one index, so differing lengths are refused before
    // anything is packed.
    const int n = first.length();
    if (second.length() != n || third.length() != n || kinds.length() != n)
        return kAlignmentFailure;
    // The buffers leave room beyond the input: 10 fragments give 2030 records, which is 12180
    // doubles.
    const int cap = 3 * n + 2000;
    std::vector<double> records(static_cast<size_t>(cap) * 6, 0.0);
    std::vector<int> ints(static_cast<size_t>(cap), 0);
    for (int i = 0; i < n; ++i) {
        double* r = records.data() + 6 * i;
        r[0] = first[i].x;
        r[1] = first[i].y;
        r[2] = second[i].x;
        r[3] = second[i].y;
        r[4] = third[i].x;
        r[5] = third[i].y;
        ints[i] = kinds[i];
    }
    int count = n;
    // The line number computed below counts two lines down to the routine call, so no line may be
    // added between that declaration and the call, or the report names the wrong place.
    double v = value, result = 0;
    // The routine answers a double, so the int frame of the guard does not fit.
    const int guardLine = __LINE__ + 2;
    try {
        result = tqNativeRoutines().TQ_SS_PRFC(records.data(), ints.data(), &count, &v);
    } catch (...) {
        try {
            tqmath::reportUnexpected(kAlignmentStem, guardLine);
        } catch (...) {
            // A test may make aborts throw; the member still returns 0.
        }
        return kAlignmentFailure;
    }
    // Written only on success; after a refusal or an error the caller's length keeps its old
    // value.
    length = result;
    return 1;
}

int TqGeAlignment::sortAlignmentPoints(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& ids,
                                       const ZcGePoint3d& reference, ZcArray<ZcGePoint2d>& outFirst,
                                       ZcArray<ZcGePoint2d>& outSecond, ZcArray<int>& outIds,
                                       ZcArray<int>& outKinds, double d1, double d2, double d3) {
    const int n = points.length();
    if (n < 1) return kAlignmentFailure;
    // Each point goes with its id; a point without one would be sorted and
    // marked under an id of 0 that names nothing.
    if (ids.length() < n) return kAlignmentFailure;
    // The outputs are emptied before the inputs are read, so no output array may be the same
    // object as points or ids. The early returns above leave them untouched.
    outFirst.setLogicalLength(0);
    outSecond.setLogicalLength(0);
    outIds.setLogicalLength(0);
    outKinds.setLogicalLength(0);
    int cap = 2 * n + 1000;
    // Four doubles a record: the input fills the first two, and the second pair starts at zero and
    // is read back into outSecond after the call. With 3 points cap is 1006 and the buffer holds
    // 4024 doubles.
    std::vector<double> records(static_cast<size_t>(cap) * 4, 0.0);
    std::vector<int> rid(cap, 0), list1(cap, 0), list2(cap, 0);
    for (int i = 0; i < n; ++i) {
        records[4 * i] = points[i].x;
        records[4 * i + 1] = points[i].y;
        rid[i] = ids[i];
    }
    // The work is split over two calls: the first takes the reference, d1 and d3 and fills list1,
    // the second takes d2 and fills list2.
    int count = n, c1 = 0, c2 = 0, code = 0;
    double rx = reference.x, ry = reference.y, a = d1, b = d2, c = d3;
    if (!TQ_GUARDED(kAlignmentStem, code,
                    tqNativeRoutines().TQ_NJ_SORT(records.data(), rid.data(), &count, &rx, &ry, &a,
                                                  &c, list1.data(), &c1, &cap)))
        return kAlignmentFailure;
    if (code != 0) return kAlignmentFailure;
    // Answers beyond the buffers cannot be read back.
    if (count > cap || c1 < 0 || c1 > cap) return kAlignmentFailure;
    // No records left counts as success: the four outputs stay empty and the second call is not
    // made.
    if (count <= 0) return 1;
    outFirst.setLogicalLength(count);
    outSecond.setLogicalLength(count);
    outIds.setLogicalLength(count);
    outKinds.setLogicalLength(count);
    for (int i = 0; i < count; ++i) {
        outFirst[i] = ZcGePoint2d(records[4 * i], records[4 * i + 1]);
        outSecond[i] = ZcGePoint2d(records[4 * i + 2], records[4 * i + 3]);
        // An id may come back negative; its absolute value is stored here and compared in mark, so
        // -7 and 7 name the same point.
        outIds[i] = rid[i] < 0 ? -rid[i] : rid[i];
        outKinds[i] = 0;
    }
    // Gives a kind to the points whose ids are listed. The search stops at the first match, so
    // where an id occurs twice only the earlier point is marked, and an id that matches nothing is
    // ignored.
    auto mark = [&](const std::vector<int>& list, int n2, int kind) {
        for (int j = 0; j < n2; ++j) {
            const int t = list[j] < 0 ? -list[j] : list[j];
            for (int k = 0; k < count; ++k)
                if (outIds[k] == t) {
                    outKinds[k] = kind;
                    break;
                }
        }
    };
    // Runs before the second call, so a point in both lists ends with kind 2. If the second call
    // fails, the member returns 0 with the outputs already filled and the kinds from list1 in
    // place.
    mark(list1, c1, 1);
    if (!TQ_GUARDED(kAlignmentStem, code,
                    tqNativeRoutines().TQ_NJ_ANCR(records.data(), rid.data(), &count, &b,
                                                  list2.data(), &c2, &cap)))
        return kAlignmentFailure;
    if (code != 0) return kAlignmentFailure;
    // The count is clamped so that mark stays inside list2: a negative c2 marks nothing, and one
    // above cap reads cap entries.
    mark(list2, std::clamp(c2, 0, cap), 2);
    return 1;
}

int TqGeAlignment::getSpiralAlignment(const ZcGePolyline2d& polyline,
                                      const ZcArray<ZcGePoint2d>& pairs, ZcArray<void*>& fragments,
                                      double value) {
    int n = polyline.numFitPoints();
    if (n <= 1) return kAlignmentFailure;
    int k = pairs.length();
    // Covers both inputs with room to spare: 20 fit points and 3 pairs give 123, so neither the
    // point loop nor pairBuffer runs out of space.
    int cap = k + n + 100;
    // Only the pointers are dropped; a caller that still owns the old fragments must keep them
    // elsewhere. The array is already empty if the call then fails.
    fragments.setLogicalLength(0);
    std::vector<double> pts(static_cast<size_t>(cap) * 2, 0.0);
    for (int i = 0; i < n; ++i) {
        pts[2 * i] = polyline.fitPointAt(i).x;
        pts[2 * i + 1] = polyline.fitPointAt(i).y;
    }
    std::vector<int> ip = pairBuffer(pairs, cap);
    std::vector<int> work1(static_cast<size_t>(cap) * 2, 0), work2(static_cast<size_t>(cap) * 2, 0);
    std::vector<double> workd(static_cast<size_t>(cap) * 3, 0.0);
    std::vector<int> worki(cap, 0);
    std::vector<double> answer(static_cast<size_t>(cap) * 6, 0.0);
    // The routine gets copies of the capacity by address, so cap itself still holds the true
    // buffer size for the unpacking loop.
    int count = 0, cap1 = cap, cap2 = cap, cap3 = cap, code = 0;
    Layout l;
    double v = value;
    if (!TQ_GUARDED(
            kAlignmentStem, code,
            tqNativeRoutines().TQ_NJ_CLO(pts.data(), &l.stride, &l.xcol, &l.ycol, &n, ip.data(), &k,
                                         work1.data(), &cap1, workd.data(), worki.data(),
                                         work2.data(), &cap2, &v, answer.data(), &count, &cap3)))
        return kAlignmentFailure;
    if (code != 0) return kAlignmentFailure;
    // Bounded by cap as well as count, so an answer larger than the buffer is cut off rather than
    // read past its end.
    for (int i = 0; i < count && i < cap; ++i) fragments.append(newFragment(answer.data() + 6 * i));
    return 1;
}

int TqGeAlignment::filletTangentAlignment(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGePoint2d& p3, double r1, double r2,
                                          ZcGeCircArc2d& arc, double& out1, double& out2, double a,
                                          double b, double c) {
    // The routine takes every argument by address, so the const inputs are copied into locals
    // first.
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    double ra = r1, rb = r2, va = a, vb = b, vc = c;
    double sx = 0, sy = 0, ex = 0, ey = 0, bulge = 0;
    int code = 0;
    if (!TQ_GUARDED(kAlignmentStem, code,
                    tqNativeRoutines().TQ_NJ_BI(&x1, &y1, &x2, &y2, &x3, &y3, &ra, &rb, &va, &vb,
                                                &sx, &sy, &ex, &ey, &bulge, &out1, &out2, &vc)))
        return kAlignmentException;
    // Returns before the arc is set. out1 and out2 went to the routine directly, so they have no
    // such protection and may have changed.
    if (code == 1) return 1;
    arc.set(ZcGePoint2d(sx, sy), ZcGePoint2d(ex, ey), bulge, false);
    return code;
}

int TqGeAlignment::createPreviouslyAlignment(
    const ZcArray<ZcGePoint2d>& points, const ZcArray<ZcGePoint2d>& pairsB,
    const ZcArray<ZcGePoint2d>& pairsC, const ZcArray<void*>& fragmentsD,
    const ZcArray<ZcGePoint2d>& pairsE, const ZcArray<void*>& fragmentsF,
    ZcArray<ZcGePoint3d>& triples, ZcArray<void*>& fragments, double value) {
    if (points.length() < 2) return 0;
    // The fragments take records too: sized by the pairs alone, the buffers
    // would drop fragments beyond them.
    int cap = points.length() + pairsB.length() + pairsC.length() + pairsE.length() +
              fragmentCount(fragmentsD) + fragmentCount(fragmentsF) + 100;
    // Emptied before fragmentsD and fragmentsF are packed, so the output array must not be either
    // of those inputs. The old pointers are dropped without being deleted.
    triples.setLogicalLength(0);
    fragments.setLogicalLength(0);
    std::vector<double> pts = pointBuffer(points, cap);
    std::vector<int> b = pairBuffer(pairsB, cap), cc = pairBuffer(pairsC, cap),
                     e = pairBuffer(pairsE, cap);
    // nD and nF are set by fragmentBuffer to the records actually packed, which excludes null
    // entries.
    int nB = pairsB.length(), nD = 0, nF = 0;
    std::vector<double> d = fragmentBuffer(fragmentsD, cap, nD),
                        f = fragmentBuffer(fragmentsF, cap, nF);
    std::vector<int> outTriples(static_cast<size_t>(cap) * 3, 0);
    std::vector<double> outFragments(static_cast<size_t>(cap) * 6, 0.0);
    int count = 0, code = 0;
    Layout l;
    double v = value;
    if (!TQ_GUARDED(
            kAlignmentStem, code,
            tqNativeRoutines().TQ_NJ_LTS(pts.data(), &l.stride, &l.xcol, &l.ycol, b.data(), &nB,
                                         cc.data(), d.data(), &nD, e.data(), f.data(), &nF,
                                         outTriples.data(), outFragments.data(), &count, &cap, &v)))
        return kAlignmentException;
    if (code != 0) return code;
    // Both loops share one count and bound, so fragment i and triple i come from the same answer.
    for (int i = 0; i < count && i < cap; ++i)
        fragments.append(newFragment(outFragments.data() + 6 * i));
    for (int i = 0; i < count && i < cap; ++i)
        triples.append(
            ZcGePoint3d(outTriples[3 * i], outTriples[3 * i + 1], outTriples[3 * i + 2]));
    return 0;
}

int TqGeAlignment::attachmentFragmentsPreviouslyAlignment(const ZcArray<ZcGePoint2d>& points,
                                                          ZcArray<ZcGePoint3d>& triples,
                                                          ZcArray<void*>& fragments, double value) {
    if (points.length() < 2) return 0;
    // Goes in as the number of triples and is read again after the call as the number of records
    // to unpack.
    int m = triples.length();
    const int cap = points.length() + m + 100;
    std::vector<double> pts = pointBuffer(points, cap);
    std::vector<int> t(static_cast<size_t>(cap) * 3, 0);
    for (int i = 0; i < m && i < cap; ++i) {
        t[3 * i] = static_cast<int>(triples[i].x);
        t[3 * i + 1] = static_cast<int>(triples[i].y);
        t[3 * i + 2] = static_cast<int>(triples[i].z);
    }
    int nf = 0;
    std::vector<double> recs = fragmentBuffer(fragments, cap, nf);
    int code = 0;
    Layout l;
    double v = value;
    if (!TQ_GUARDED(kAlignmentStem, code,
                    tqNativeRoutines().TQ_NJ_CL1(pts.data(), &l.stride, &l.xcol, &l.ycol, t.data(),
                                                 recs.data(), &m, &v)))
        return kAlignmentException;
    if (code != 0) return code;
    // Reached only once the routine has answered 0, so after a failure the caller still has its
    // triples and fragments intact.
    triples.setLogicalLength(0);
    // The old fragments are freed here, so they must have come from new and must not be held
    // elsewhere. Their points were copied into recs earlier, and deleting a null entry does
    // nothing.
    for (int i = 0; i < fragments.length(); ++i) delete static_cast<ZcGePolyline2d*>(fragments[i]);
    fragments.setLogicalLength(0);
    for (int i = 0; i < m && i < cap; ++i) fragments.append(newFragment(recs.data() + 6 * i));
    for (int i = 0; i < m && i < cap; ++i)
        triples.append(ZcGePoint3d(t[3 * i], t[3 * i + 1], t[3 * i + 2]));
    return 0;
}

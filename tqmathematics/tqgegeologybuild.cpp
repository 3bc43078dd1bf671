// TqGeGeology members that build a geological section: the section from a
// site, its adaptation to the profile and the side widths, the section with
// borehole columns, and the strata borders.
#include "internal/tqgegeologyframe.h"
#include "tqmathematics/tqgegeology.h"
#include "tqmathematicsnative/tqnativegeology.h"
#include "internal/tqnativeroutines.h"

#include <utility>

using namespace tqgeology;

namespace {

// The one routine of a member whose write-back range takes in negative
// codes: an exception (-10) must not pass for a routine's own code, or the
// member would write back buffers the routine never finished.
template <class Call>
int runWritingBack(tqmath::GuardSite site, bool& thrown, Call&& call) {
    // The wrapped call reports through `code`, while `guardedCall` itself returns whether the call
    // finished. The two results stay apart until the last line, so a caller can tell a negative
    // code that the routine returned from one that stands for an exception.
    int code = 0;
    thrown = !tqmath::guardedCall(site, code, std::forward<Call>(call));
    // After an exception the value is -10, the code for routine 1. A range test such as `code > 1`
    // or `code > 0` lets -10 through as if it were a result to write back, so callers whose range
    // is open downwards must test `thrown` first.
    return thrown ? exceptionCode(1) : code;
}

}  // namespace

// Works in four stages: length guards, packing into flat buffers, one call of the routine, and
// unpacking once every reported count has been checked. The site arrays are only read. The output
// arrays are not touched before the unpacking, so each earlier return leaves them as they were.
int TqGeGeology::math_CreateSectionDescriptiveAdjectives(
    const ZcArray<DescriptiveAdjectives>& siteAdjectives, const ZcArray<ZcGePoint3d>& sitePoints,
    const ZcArray<ContentsList>& siteContents, const ZcArray<int>& boreholes,
    ZcArray<DescriptiveAdjectives>& adjectives, ZcArray<ZcGePoint2d>& points,
    ZcArray<ContentsList>& contents, ZcArray<int>& from, ZcArray<int>& to,
    ZcArray<ZcGePoint2d>& stations, ZcArray<int>& pointTags,
    const ZcArray<int>& correlationElements, int mode) {
    if (siteAdjectives.length() < 2) return -2;
    // Site point i goes with site record i: fewer points than records would
    // be read past their end.
    if (sitePoints.length() < siteAdjectives.length()) return -3;
    // N is the common item capacity of all buffers below. With 12 site records and 3 boreholes the
    // terms add up to 15. Site contents and correlation elements add nothing to it, which is why
    // they need the two guards that follow.
    int n = 0;
    if (!capacityFromSum({siteAdjectives.length(), boreholes.length()}, n)) return kNoMemory;
    // Not terms of the capacity: refused when the buffers cannot hold them.
    if (siteContents.length() > n) return -4;
    if (correlationElements.length() > n) return -5;
    // The second argument is the number of values per item: 5 for the five ints of a description,
    // 3 for a contents entry, 2 for an edge. A new field in one of those structs would have to
    // change the matching width here and in the other members.
    FlatBuffer<int> siteDa(n, 5), siteCl(n, 3), holes(n, 1), da(n, 5), cl(n, 3), edges(n, 2),
        edgeWork(n, 2), tags(n, 1), work1(n, 4), work2(n, 4), corr(n, 1);
    // Site points go in with three coordinates, section points and stations come out with two.
    FlatBuffer<double> sitePts(n, 3), pts(n, 2), stationBuf(n, 2);
    if (!allOk(siteDa, siteCl, holes, da, cl, edges, edgeWork, tags, work1, work2, corr, sitePts,
               pts, stationBuf))
        return kNoMemory;
    if (!pack(siteAdjectives, siteDa) || !pack(siteContents, siteCl) || !pack(boreholes, holes) ||
        !pack(correlationElements, corr))
        return kNoMemory;  // cannot happen: every length was checked against N
    // The loop runs over the records, not the points, so surplus site points are ignored. Record 2
    // fills slots 6, 7 and 8. The record count is a term of N, so the last slot written stays
    // inside the 3 * N doubles.
    for (int i = 0; i < siteAdjectives.length(); ++i) {
        sitePts.data()[3 * i] = sitePoints[i].x;
        sitePts.data()[3 * i + 1] = sitePoints[i].y;
        sitePts.data()[3 * i + 2] = sitePoints[i].z;
    }
    // The routine takes its scalars by address, so lengths and the mode are copied into locals.
    // The lambda captures them by reference, which is how the counts it sets are seen after the
    // call.
    int siteClCount = siteContents.length(), holeCount = boreholes.length();
    // Output counts start at 0, and each is paired with a capacity of N where the routine accepts
    // one.
    int daCount = 0, pointCount = 0, pointCap = n, clCount = 0, clCap = n, edgeCount = 0,
        edgeCap = n, corrCount = correlationElements.length(), modeCopy = mode;
    bool thrown = false;
    const int code = runWritingBack(TQ_GUARD_SITE, thrown, [&] {
        return tqNativeRoutines().TQ_IG_G3GG(
            siteDa.data(), sitePts.data(), siteCl.data(), &siteClCount, holes.data(), &holeCount,
            da.data(), pts.data(), &daCount, &pointCount, &pointCap, cl.data(), &clCount, &clCap,
            edges.data(), edgeWork.data(), &edgeCount, &edgeCap, &modeCopy, stationBuf.data(),
            tags.data(), work1.data(), work2.data(), corr.data(), &corrCount);
    });
    // Codes 0 and -1 both go on to the write-back; any other code returns with the outputs
    // unchanged.
    if (thrown || (code != 0 && code != -1)) return code;
    // All counts are checked before the first `unpack`. Checking each one just before its own copy
    // could leave some outputs new and others old. Stations share the count of the contents
    // entries, and tags share the count of the points, so those pairs come back equally long.
    if (!canUnpack(da, daCount) || !canUnpack(pts, pointCount) || !canUnpack(tags, pointCount) ||
        !canUnpack(cl, clCount) || !canUnpack(stationBuf, clCount) || !canUnpack(edges, edgeCount))
        return kBadCount;
    unpack(da, daCount, adjectives);
    unpack(pts, pointCount, points);
    unpack(cl, clCount, contents);
    unpackEdges(edges, edgeCount, from, to);
    unpack(stationBuf, clCount, stations);
    unpack(tags, pointCount, pointTags);
    // May be -1 although the outputs have been written. None of the length guards above uses -1,
    // so a caller must not treat every non-zero result of this member as "nothing changed".
    return code;
}

// Points and edges are copied in, changed by the routine within the buffers, and copied back
// together on code 0. `profileList` is output only: its entry content is never packed. `contents`
// goes to the routine but is not copied back.
int TqGeGeology::math_RecalculateSectionByProfile(
    ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents, ZcArray<int>& from,
    ZcArray<int>& to, ZcArray<int>& profileList, const ZcArray<ZcGePoint2d>& boreholePoints,
    const ZcArray<ZcGePoint2d>& profile, double factor) {
    // The position in the list gives the code: a single point is below the minimum of 2 in entry
    // one, so the result is -1. The guards after it continue the numbering by hand.
    if (int guard = firstGuardFailure({{points.length(), 2}})) return guard;
    // The routine reads one borehole point per column.
    if (boreholePoints.length() < contents.length()) return -2;
    if (from.length() != to.length()) return -3;
    int n = 0;
    // All five inputs are terms, so each fits its buffer, and the other terms leave room for
    // growth. With 3 borehole points, 5 profile points, 12 edges, 3 columns and 10 points the sum
    // is 33, well above the 10 points copied in.
    if (!capacityFromSum({boreholePoints.length(), profile.length(), from.length(),
                          contents.length(), points.length()},
                         n))
        return kNoMemory;
    FlatBuffer<double> pts(n, 2), holes(n, 2), prof(n, 2);
    FlatBuffer<int> cl(n, 3), edges(n, 2), work1(n, 1), work2(n, 1), edgeWork(n, 2), list(n, 1);
    if (!allOk(pts, holes, prof, cl, edges, work1, work2, edgeWork, list)) return kNoMemory;
    if (!pack(points, pts) || !pack(contents, cl) || !packEdges(from, to, edges) ||
        !pack(boreholePoints, holes) || !pack(profile, prof))
        return kNoMemory;  // cannot happen: every input is a term of the capacity
    // `pointCount` and `edgeCount` carry the input length in and the new length out, with
    // `pointCap` and `edgeCap` as their limits.
    int pointCount = points.length(), pointCap = n, clCount = contents.length();
    int edgeCount = from.length(), edgeCap = n, profCount = profile.length();
    // Each work buffer has its own capacity variable, since each is passed by address and a change
    // to one must not alter another.
    int w1 = n, w2 = n, we = n, listCount = 0, listCap = n;
    double f = factor;
    // Only code 0 writes back here, so `runStep` is enough: the -10 of an exception is non-zero
    // and leaves by the same return as a routine's own failure.
    const int code = runStep(1, false, TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H7Q(
            pts.data(), &pointCount, &pointCap, cl.data(), &clCount, edges.data(), &edgeCount,
            &edgeCap, holes.data(), prof.data(), &profCount, &f, work1.data(), &w1, work2.data(),
            &w2, edgeWork.data(), &we, list.data(), &listCount, &listCap);
    });
    if (code != 0) return code;
    if (!canUnpack(pts, pointCount) || !canUnpack(edges, edgeCount) || !canUnpack(list, listCount))
        return kBadCount;
    unpack(pts, pointCount, points);
    unpackEdges(edges, edgeCount, from, to);
    unpack(list, listCount, profileList);
    return 0;
}

// Points and edges are changed in the buffers and replaced together on code 0. The caller's
// `contents` keeps its entry values.
int TqGeGeology::math_ExtrapolateSection(ZcArray<ZcGePoint2d>& points,
                                         const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                         ZcArray<int>& to, double left, double right, int mode) {
    if (int guard = firstGuardFailure({{points.length(), 2}})) return guard;
    // `edgeCount` is taken from `from` alone, so `to` must have a partner for every entry.
    if (from.length() != to.length()) return -2;
    int n = 0;
    // The widths do not enter the capacity; room for added points and edges comes from the other
    // terms. With 2 contents entries, 7 edges and 8 points the sum is 17, against 8 points and 7
    // edges on entry.
    if (!capacityFromSum({contents.length(), from.length(), points.length()}, n)) return kNoMemory;
    FlatBuffer<double> pts(n, 2);
    FlatBuffer<int> cl(n, 3), edges(n, 2);
    if (!allOk(pts, cl, edges)) return kNoMemory;
    if (!pack(points, pts) || !pack(contents, cl) || !packEdges(from, to, edges)) return kNoMemory;
    int pointCount = points.length(), pointCap = n, clCount = contents.length();
    int edgeCount = from.length(), edgeCap = n, modeCopy = mode;
    double l = left, r = right;
    const int code = runStep(1, false, TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H4(pts.data(), &pointCount, &pointCap, cl.data(), &clCount,
                                           edges.data(), &edgeCount, &edgeCap, &l, &r, &modeCopy);
    });
    if (code != 0) return code;
    if (!canUnpack(pts, pointCount) || !canUnpack(edges, edgeCount)) return kBadCount;
    unpack(pts, pointCount, points);
    unpackEdges(edges, edgeCount, from, to);
    return 0;
}

// Unlike the two members above, this one builds separate outputs: the routine fills `outPts`,
// `tags` and `outEdges`, and the input section stays unchanged.
int TqGeGeology::math_CreateSectionWithColumn(
    const ZcArray<DescriptiveAdjectives>& adjectives, const ZcArray<ZcGePoint2d>& points,
    const ZcArray<ContentsList>& contents, const ZcArray<int>& from, const ZcArray<int>& to,
    double a, double b, double c, ZcArray<ZcGePoint2d>& outPoints, ZcArray<int>& outTags,
    ZcArray<int>& outFrom, ZcArray<int>& outTo) {
    // The first entry below its minimum decides the code: with 5 points and 1 contents entry the
    // result is -2, whatever the number of edges.
    if (int guard =
            firstGuardFailure({{points.length(), 2}, {contents.length(), 2}, {from.length(), 2}}))
        return guard;
    // The records are copied without being a term of the capacity: at most
    // one per point, as the caller promises, or they could overrun it.
    if (adjectives.length() > points.length()) return -4;
    if (from.length() != to.length()) return -5;
    int n = 0;
    if (!capacityFromSum({contents.length(), from.length(), points.length()}, n)) return kNoMemory;
    FlatBuffer<int> da(n, 5), cl(n, 3), edges(n, 2), tags(n, 1), outEdges(n, 2);
    FlatBuffer<double> pts(n, 2), outPts(n, 2);
    if (!allOk(da, cl, edges, tags, outEdges, pts, outPts)) return kNoMemory;
    if (!pack(adjectives, da) || !pack(points, pts) || !pack(contents, cl) ||
        !packEdges(from, to, edges))
        return kNoMemory;
    // The routine is told only the numbers of contents entries and edges. Points and records are
    // passed without a count.
    int clCount = contents.length(), edgeCount = from.length();
    int outCount = 0, outCap = n, outEdgeCount = 0, outEdgeCap = n;
    double ca = a, cb = b, cc = c;
    const int code = runStep(1, false, TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H5(da.data(), pts.data(), cl.data(), &clCount, edges.data(),
                                           &edgeCount, &ca, &cb, &cc, outPts.data(), tags.data(),
                                           &outCount, &outCap, outEdges.data(), &outEdgeCount,
                                           &outEdgeCap);
    });
    if (code != 0) return code;
    // Points and tags share `outCount`, so `outPoints` and `outTags` come back with equal lengths,
    // one tag per point.
    if (!canUnpack(outPts, outCount) || !canUnpack(tags, outCount) ||
        !canUnpack(outEdges, outEdgeCount))
        return kBadCount;
    unpack(outPts, outCount, outPoints);
    unpack(tags, outCount, outTags);
    unpackEdges(outEdges, outEdgeCount, outFrom, outTo);
    return 0;
}

// Borders and the two lists are pure outputs, but the segment arrays go both ways: their present
// content is packed, handed to the routine and replaced by what it leaves. A caller with no
// segments yet passes three empty arrays.
int TqGeGeology::math_CreatePolygon(const ZcArray<DescriptiveAdjectives>& adjectives,
                                    const ZcArray<ZcGePoint2d>& points,
                                    const ZcArray<ContentsList>& contents, const ZcArray<int>& from,
                                    const ZcArray<int>& to, const ZcArray<int>& profileList,
                                    ZcArray<int>& borderPoints, ZcArray<ContentsList>& borders,
                                    ZcArray<int>& firstList, ZcArray<int>& secondList,
                                    ZcArray<ZcGePoint2d>& segmentStart,
                                    ZcArray<ZcGePoint2d>& segmentEnd, ZcArray<int>& segmentTags) {
    if (int guard = firstGuardFailure({{adjectives.length(), 2}, {from.length(), 2}})) return guard;
    int n = 0;
    if (!capacityFromSum(
            {segmentStart.length(), profileList.length(), from.length(), adjectives.length()}, n))
        return kNoMemory;
    // Not terms of the capacity, yet copied whole.
    if (points.length() > n || contents.length() > n) return -3;
    if (from.length() != to.length()) return -4;
    // Start, end and tag at one index describe one segment, and the count passed on comes from
    // `segmentStart` alone. Three starts with two ends, for example, give -5 before anything is
    // packed.
    if (segmentEnd.length() != segmentStart.length() ||
        segmentTags.length() != segmentStart.length())
        return -5;
    FlatBuffer<int> da(n, 5), cl(n, 3), edges(n, 2), prof(n, 1), bp(n, 1), bl(n, 3), first(n, 1),
        second(n, 1), segTags(n, 1);
    FlatBuffer<double> pts(n, 2), segPts(n, 4);
    if (!allOk(da, cl, edges, prof, bp, bl, first, second, segTags, pts, segPts)) return kNoMemory;
    if (!pack(adjectives, da) || !pack(points, pts) || !pack(contents, cl) ||
        !packEdges(from, to, edges) || !pack(profileList, prof) ||
        !packSegments(segmentStart, segmentEnd, segmentTags, segPts, segTags))
        return kNoMemory;
    int clCount = contents.length(), edgeCount = from.length(), edgeCap = n;
    int profCount = profileList.length(), profCap = n;
    int bpCount = 0, bpCap = n, blCount = 0, blCap = n, firstCount = 0, firstCap = n;
    // `segCount` enters as the number of existing segments and is read again after the call,
    // whereas the other output counts start at 0.
    int secondCount = 0, secondCap = n, segCount = segmentStart.length();
    bool thrown = false;
    const int code = runWritingBack(TQ_GUARD_SITE, thrown, [&] {
        return tqNativeRoutines().TQ_IG_L35Q(
            da.data(), pts.data(), cl.data(), &clCount, edges.data(), &edgeCount, &edgeCap,
            prof.data(), &profCount, &profCap, bp.data(), &bpCount, &bpCap, bl.data(), &blCount,
            &blCap, first.data(), &firstCount, &firstCap, second.data(), &secondCount, &secondCap,
            &segCount, segPts.data(), segTags.data());
    });
    // `thrown` is indispensable here: an exception gives -10, and -10 > 1 is false, so the code
    // test alone would go on to unpack unfinished buffers.
    if (thrown || code > 1) return code;
    // `segCount` is checked against both segment buffers because both are unpacked with it.
    if (!canUnpack(bp, bpCount) || !canUnpack(bl, blCount) || !canUnpack(first, firstCount) ||
        !canUnpack(second, secondCount) || !canUnpack(segPts, segCount) ||
        !canUnpack(segTags, segCount))
        return kBadCount;
    unpack(bp, bpCount, borderPoints);
    unpack(bl, blCount, borders);
    unpack(first, firstCount, firstList);
    unpack(second, secondCount, secondList);
    unpackSegments(segPts, segTags, segCount, segmentStart, segmentEnd, segmentTags);
    return code;
}

// Only `borderPoints` and `borders` are outputs. Tags, both point arrays and edges are copied in
// and never written back.
int TqGeGeology::math_CreatePolygonLayoutMode(const ZcArray<int>& tags,
                                              const ZcArray<ZcGePoint2d>& pointsA,
                                              const ZcArray<ZcGePoint2d>& pointsB,
                                              const ZcArray<int>& from, const ZcArray<int>& to,
                                              ZcArray<int>& borderPoints,
                                              ZcArray<ContentsList>& borders) {
    if (int guard = firstGuardFailure(
            {{tags.length(), 2}, {pointsA.length(), 2}, {pointsB.length(), 2}, {from.length(), 2}}))
        return guard;
    // The routine reads a tag and a section position for every layout point.
    if (tags.length() < pointsB.length() || pointsA.length() < pointsB.length()) return -5;
    if (from.length() != to.length()) return -6;
    int n = 0;
    if (!capacityFromSum({tags.length(), pointsA.length(), pointsB.length(), from.length()}, n))
        return kNoMemory;
    // `edgeWork`, `intWork` and `clWork` are scratch space for the routine, passed with their own
    // capacities and not read afterwards.
    FlatBuffer<int> tagBuf(n, 1), edges(n, 2), bp(n, 1), bl(n, 3), edgeWork(n, 2), intWork(n, 1),
        clWork(n, 3);
    FlatBuffer<double> a(n, 2), b(n, 2);
    if (!allOk(tagBuf, edges, bp, bl, edgeWork, intWork, clWork, a, b)) return kNoMemory;
    if (!pack(tags, tagBuf) || !pack(pointsA, a) || !pack(pointsB, b) ||
        !packEdges(from, to, edges))
        return kNoMemory;
    int bCount = pointsB.length(), edgeCount = from.length();
    int bpCount = 0, bpCap = n, blCount = 0, blCap = n, weCap = n, wiCap = n, wcCap = n;
    bool thrown = false;
    const int code = runWritingBack(TQ_GUARD_SITE, thrown, [&] {
        return tqNativeRoutines().TQ_IG_L36(tagBuf.data(), a.data(), b.data(), &bCount,
                                            edges.data(), &edgeCount, bp.data(), &bpCount, &bpCap,
                                            bl.data(), &blCount, &blCap, edgeWork.data(), &weCap,
                                            intWork.data(), &wiCap, clWork.data(), &wcCap);
    });
    // The accepted codes are 0 and below, which include -10, so the exception flag has to be
    // tested as well.
    if (thrown || code > 0) return code;
    if (!canUnpack(bp, bpCount) || !canUnpack(bl, blCount)) return kBadCount;
    unpack(bp, bpCount, borderPoints);
    unpack(bl, blCount, borders);
    return code;
}

// Rewrites only `borders`. Most of the work is done before the call: the loops prove that the
// ranges and point numbers lie inside the arrays, and they run before any buffer is allocated.
int TqGeGeology::math_correctPolygon(const ZcArray<DescriptiveAdjectives>& adjectives,
                                     const ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents,
                                     const ZcArray<ZcGePoint2d>& otherPoints,
                                     const ZcArray<int>& tags, ZcArray<ContentsList>& borders) {
    // The last two minimums are 1, not 2: a single border with a single tag is enough.
    if (int guard = firstGuardFailure({{adjectives.length(), 2},
                                       {points.length(), 2},
                                       {contents.length(), 2},
                                       {otherPoints.length(), 2},
                                       {tags.length(), 1},
                                       {borders.length(), 1}}))
        return guard;
    // The routine gets no capacity: every number it follows must lie within
    // the arrays, one reference point per border.
    if (otherPoints.length() < borders.length()) return -7;
    // Ranges are 1-based and inclusive, and an empty range is refused. With 9 tags, borders 1..4
    // and 5..9 pass, while 5..10 gives -7.
    for (int k = 0; k < borders.length(); ++k)
        if (borders[k].first < 1 || borders[k].last < borders[k].first ||
            borders[k].last > tags.length())
            return -7;
    // Point numbers are 1-based, so the value `points.length()` is valid. 0 is let through as an
    // entry that names no point.
    for (int k = 0; k < tags.length(); ++k)
        if (tags[k] < 0 || tags[k] > points.length()) return -7;
    // A run must end within both the points and the records. With 10 points and 8 records, a run
    // 7..9 is refused although its points exist.
    for (int k = 0; k < contents.length(); ++k)
        if (contents[k].first < 1 || contents[k].last < contents[k].first ||
            contents[k].last > points.length() || contents[k].last > adjectives.length())
            return -7;
    int n = 0;
    if (!capacityFromSum({otherPoints.length(), tags.length(), borders.length(), contents.length(),
                          points.length(), adjectives.length()},
                         n))
        return kNoMemory;
    FlatBuffer<int> da(n, 5), cl(n, 3), tagBuf(n, 1), bl(n, 3);
    FlatBuffer<double> pts(n, 2), other(n, 2);
    if (!allOk(da, cl, tagBuf, bl, pts, other)) return kNoMemory;
    if (!pack(adjectives, da) || !pack(points, pts) || !pack(contents, cl) ||
        !pack(otherPoints, other) || !pack(tags, tagBuf) || !pack(borders, bl))
        return kNoMemory;
    // `blCount` is both the number of borders passed in and the number left after the correction.
    int clCount = contents.length(), blCount = borders.length();
    bool thrown = false;
    const int code = runWritingBack(TQ_GUARD_SITE, thrown, [&] {
        return tqNativeRoutines().TQ_IG_L38(da.data(), pts.data(), cl.data(), &clCount,
                                            other.data(), tagBuf.data(), bl.data(), &blCount);
    });
    if (thrown || code > 0) return code;
    // No capacity was passed: the routine may only lower the count.
    if (blCount < 0 || blCount > borders.length()) return kBadCount;
    unpack(bl, blCount, borders);
    return code;
}

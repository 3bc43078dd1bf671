// Geological section queries and element renaming: each member checks its
// arrays, runs one routine and writes back by its own rule.
//
// Beyond the frame: routines that receive an array without its count (the
// points, a border point list) read it through numbers held in another list;
// each member first checks that those numbers stay inside the array they
// name and otherwise fails with that array's guard code, so that a routine
// never reads past a buffer. A count a routine reports outside its buffer
// gives kBadCount with nothing written.
#include <cstdlib>

#include "internal/tqgegeologyframe.h"
#include "tqmathematics/tqgegeology.h"
#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "internal/tqnativeroutines.h"

namespace {

using namespace tqgeology;

// Every number of `values`, read by its absolute value, names an item of an
// array of `bound` items (0 for none).
bool numbersWithin(const ZcArray<int>& values, int bound) {
    // Widening before taking the absolute value keeps the smallest int defined, whose negation
    // does not fit an int. With a bound of 5, the values 5, -5 and 0 pass and 6 fails; an empty
    // list passes.
    for (int i = 0; i < values.length(); ++i)
        if (std::abs(static_cast<long long>(values[i])) > bound) return false;
    return true;
}

// Every contents entry indexes positions inside an array of `bound` items.
bool rangesWithin(const ZcArray<ContentsList>& entries, int bound) {
    // A first position of bound + 1 is let through, as an empty range at the very end has it. With
    // a bound of 10, first 11 with last 10 passes, while first 12 or last 11 fails.
    for (int i = 0; i < entries.length(); ++i)
        if (entries[i].last > bound || entries[i].first > bound + 1) return false;
    return true;
}

}  // namespace

// Flattens the points and the edge list, lets TQ_IG_H6 fill two lists, and copies each back by the
// count the routine reports. The routine is told the capacity of both outputs, since how many
// numbers it will produce is not known beforehand.
int TqGeGeology::math_GetSectionBorder(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& from,
                                       const ZcArray<int>& to, ZcArray<int>& upper,
                                       ZcArray<int>& lower) {
    if (int guard = firstGuardFailure({{points.length(), 2}, {from.length(), 2}})) return guard;
    if (to.length() != from.length()) return -2;  // an edge list is two arrays of one length
    if (!numbersWithin(from, points.length()) || !numbersWithin(to, points.length())) return -1;
    int n = 0;
    if (!capacityFromSum({from.length(), points.length()}, n)) return kNoMemory;
    FlatBuffer<double> pts(n, 2);
    FlatBuffer<int> edges(n, 2), work(n, 2), up(n, 1), low(n, 1);
    if (!allOk(pts, edges, work, up, low)) return kNoMemory;
    if (!pack(points, pts) || !packEdges(from, to, edges)) return kNoMemory;
    int edgeCount = from.length(), upCount = 0, upCap = n, lowCount = 0, lowCap = n;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H6(pts.data(), edges.data(), &edgeCount, work.data(),
                                           up.data(), &upCount, &upCap, low.data(), &lowCount,
                                           &lowCap);
    });
    if (r.threw) return exceptionCode(1);
    // Only a positive code stops here. Zero and negative codes still deliver both lists, and the
    // code is then passed on at the end, so a negative result by itself does not tell whether
    // upper and lower were replaced.
    if (r.code > 0) return r.code;
    // Both counts are tested before the first copy; otherwise a bad lower count would be noticed
    // after upper had been replaced.
    if (!canUnpack(up, upCount) || !canUnpack(low, lowCount)) return kBadCount;
    unpack(up, upCount, upper);
    unpack(low, lowCount, lower);
    return r.code;
}

// Passes the border point list, its ranges and the edges to TQ_IG_L37, which reports no output
// count. The result length therefore comes from the edge list: 8 edges give 8 descriptions.
int TqGeGeology::math_getFragmentDescription(const ZcArray<int>& borderPoints,
                                             const ZcArray<ContentsList>& borders,
                                             const ZcArray<int>& from, const ZcArray<int>& to,
                                             ZcArray<int>& description) {
    if (int guard = firstGuardFailure(
            {{borderPoints.length(), 2}, {borders.length(), 2}, {from.length(), 2}}))
        return guard;
    if (to.length() != from.length()) return -3;
    // TQ_IG_L37 gets the border point list without its length, so the ranges tell it how far to
    // read; a range ending at 13 over 12 border points gives -1.
    if (!rangesWithin(borders, borderPoints.length())) return -1;
    int n = 0;
    if (!capacityFromSum({borders.length(), from.length(), borderPoints.length()}, n))
        return kNoMemory;
    FlatBuffer<int> list(n, 1), entries(n, 3), edges(n, 2), out(n, 1);
    if (!allOk(list, entries, edges, out)) return kNoMemory;
    if (!pack(borderPoints, list) || !pack(borders, entries) || !packEdges(from, to, edges))
        return kNoMemory;
    int borderCount = borders.length(), edgeCount = from.length();
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_L37(list.data(), entries.data(), &borderCount, edges.data(),
                                            &edgeCount, out.data());
    });
    if (r.threw) return exceptionCode(1);
    // Here any nonzero code, negative ones included, leaves description alone.
    if (r.code != 0) return r.code;
    // One value per edge of the caller's list, whatever count the routine left.
    unpack(out, from.length(), description);
    return 0;
}

// TQ_IG_H8 reads the points through the ranges in contents and writes one point per range. The
// stations array is replaced only when the routine returned 0, and its old content plays no part
// in the call.
int TqGeGeology::math_SectionBoreholeStation(const ZcArray<ZcGePoint2d>& points,
                                             const ZcArray<ContentsList>& contents,
                                             ZcArray<ZcGePoint2d>& stations) {
    if (int guard = firstGuardFailure({{points.length(), 2}, {contents.length(), 2}})) return guard;
    if (!rangesWithin(contents, points.length())) return -1;
    int n = 0;
    if (!capacityFromSum({contents.length(), points.length()}, n)) return kNoMemory;
    FlatBuffer<double> pts(n, 2), out(n, 2);
    FlatBuffer<int> entries(n, 3);
    if (!allOk(pts, out, entries)) return kNoMemory;
    if (!pack(points, pts) || !pack(contents, entries)) return kNoMemory;
    int entryCount = contents.length();
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H8(pts.data(), entries.data(), &entryCount, out.data());
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    // The output buffer is sized from a sum that includes the contents length, so this copy needs
    // no count check: 3 columns over 12 points give 3 stations.
    unpack(out, contents.length(), stations);  // one station per column
    return 0;
}

// Unlike the station query, the result length is not tied to an input: TQ_IG_H9 gets the records
// and the ranges with their counts and reports how many contact numbers it wrote. The contacts
// array is replaced only after a zero code and an accepted count.
int TqGeGeology::math_SectionContactPoint(const ZcArray<DescriptiveAdjectives>& adjectives,
                                          const ZcArray<ContentsList>& contents,
                                          ZcArray<int>& contacts) {
    if (int guard = firstGuardFailure({{adjectives.length(), 2}, {contents.length(), 2}}))
        return guard;
    int n = 0;
    if (!capacityFromSum({contents.length(), adjectives.length()}, n)) return kNoMemory;
    FlatBuffer<int> records(n, 5), entries(n, 3), out(n, 1);
    if (!allOk(records, entries, out)) return kNoMemory;
    if (!pack(adjectives, records) || !pack(contents, entries)) return kNoMemory;
    // The output count starts at 0, so a routine that returns 0 without setting it yields no
    // contacts rather than an arbitrary number of them.
    int recordCount = adjectives.length(), entryCount = contents.length(), outCount = 0;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H9(records.data(), &recordCount, entries.data(),
                                           &entryCount, out.data(), &outCount);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    if (!canUnpack(out, outCount)) return kBadCount;
    unpack(out, outCount, contacts);
    return 0;
}

// The lookup goes through two levels: contents entries give ranges in tags, and tags give numbers
// of points. Both outputs are overwritten once the routine has returned, even with a nonzero code,
// so the caller must test the result before using them. They keep their values when a guard fails
// or the routine throws.
int TqGeGeology::math_getElementByPoint(const ZcArray<ZcGePoint2d>& points,
                                        const ZcArray<int>& tags,
                                        const ZcArray<ContentsList>& contents, ZcGePoint2d& p,
                                        int& valueA, int& valueB) {
    if (int guard =
            firstGuardFailure({{points.length(), 2}, {tags.length(), 1}, {contents.length(), 1}}))
        return guard;
    // The outer level is tested first. With 4 points and the tags 1, -3, 4, a range from 1 to 3
    // passes both tests; a range ending at 4 gives -2, and a tag of 5 gives -1.
    if (!rangesWithin(contents, tags.length())) return -2;
    if (!numbersWithin(tags, points.length())) return -1;
    int n = 0;
    if (!capacityFromSum({tags.length(), contents.length(), points.length()}, n)) return kNoMemory;
    FlatBuffer<double> pts(n, 2);
    FlatBuffer<int> list(n, 1), entries(n, 3);
    if (!allOk(pts, list, entries)) return kNoMemory;
    if (!pack(points, pts) || !pack(tags, list) || !pack(contents, entries)) return kNoMemory;
    int entryCount = contents.length(), a = 0, b = 0;
    // The coordinates are copied, so p stays as the caller gave it although it arrives by
    // non-const reference.
    double x = p.x, y = p.y;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_IG2(pts.data(), list.data(), entries.data(), &entryCount,
                                            &x, &y, &a, &b);
    });
    if (r.threw) return exceptionCode(1);
    valueA = a;  // both values are the routine's whatever its code
    valueB = b;
    return r.code;
}

// Follows the same two levels as the overload above but also returns a list of border numbers. The
// outputs obey different rules: element is set after any code the routine returns, except when a
// successful call reports a bad count, while borderNumbers is replaced only on full success.
int TqGeGeology::math_getElementByPoint(const ZcArray<ZcGePoint2d>& points,
                                        const ZcArray<int>& borderPoints,
                                        const ZcArray<ContentsList>& borders, ZcGePoint2d& p,
                                        ZcArray<int>& borderNumbers, int& element) {
    if (int guard = firstGuardFailure(
            {{points.length(), 2}, {borderPoints.length(), 1}, {borders.length(), 1}}))
        return guard;
    if (!rangesWithin(borders, borderPoints.length())) return -2;
    if (!numbersWithin(borderPoints, points.length())) return -1;
    int n = 0;
    if (!capacityFromSum({borderPoints.length(), borders.length(), points.length()}, n))
        return kNoMemory;
    FlatBuffer<double> pts(n, 2);
    FlatBuffer<int> list(n, 1), entries(n, 3), out(n, 1), work(n, 1);
    if (!allOk(pts, list, entries, out, work)) return kNoMemory;
    if (!pack(points, pts) || !pack(borderPoints, list) || !pack(borders, entries))
        return kNoMemory;
    int borderCount = borders.length(), outCount = 0, found = 0;
    double x = p.x, y = p.y;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_IG3(pts.data(), list.data(), entries.data(), &borderCount,
                                            &x, &y, out.data(), &outCount, work.data(), &found);
    });
    if (r.threw) return exceptionCode(1);
    // The count matters only with code 0, because only then is the list copied. Standing before
    // the assignment of element, this exit leaves both outputs untouched.
    if (r.code == 0 && !canUnpack(out, outCount)) return kBadCount;
    element = found;  // the routine's element whatever its code
    if (r.code != 0) return r.code;
    unpack(out, outCount, borderNumbers);
    return 0;
}

// Works in place: the records, the borders and the segment list go in, are changed in their flat
// copies, and return to the caller's arrays only when TQ_IG_R25Q gives 0 and its three counts are
// accepted. Points, contents and tags are only read, while result and listOut are pure outputs.
int TqGeGeology::math_RenameElementByPoint(
    ZcArray<DescriptiveAdjectives>& adjectives, const ZcArray<ZcGePoint2d>& points,
    const ZcArray<ContentsList>& contents, const ZcArray<int>& tags, ZcArray<ContentsList>& borders,
    const ZcGePoint2d& p, int value, int& result, ZcArray<int>& listOut,
    ZcArray<ZcGePoint2d>& segmentStart, ZcArray<ZcGePoint2d>& segmentEnd, ZcArray<int>& segmentTags,
    int option) {
    if (int guard = firstGuardFailure({{adjectives.length(), 2},
                                       {points.length(), 2},
                                       {contents.length(), 2},
                                       {tags.length(), 1},
                                       {borders.length(), 1}}))
        return guard;
    // Borders index the tags and the tags index the points, so each link is tested. The order of
    // the tests only decides which code is returned when several fail.
    if (!rangesWithin(contents, points.length())) return -3;
    if (!rangesWithin(borders, tags.length())) return -4;
    if (!numbersWithin(tags, points.length())) return -2;
    // The segment list is three arrays of one length; the routine reads as
    // many items of each as the start array holds.
    if (segmentEnd.length() != segmentStart.length() ||
        segmentTags.length() != segmentStart.length())
        return kBadCount;
    // The segment arrays are not among the guarded lengths, so a first call may pass three empty
    // ones. When they hold items, these count towards the capacity because they go into the
    // buffers too.
    int n = 0;
    if (!capacityFromSum({adjectives.length(), points.length(), contents.length(), tags.length(),
                          borders.length(), segmentStart.length()},
                         n))
        return kNoMemory;
    FlatBuffer<int> records(n, 5), entries(n, 3), list(n, 1), rings(n, 3), out(n, 1), work1(n, 1),
        work2(n, 1), segTags(n, 1);
    FlatBuffer<double> pts(n, 2), segs(n, 4);
    if (!allOk(records, entries, list, rings, out, work1, work2, segTags, pts, segs))
        return kNoMemory;
    if (!pack(adjectives, records) || !pack(points, pts) || !pack(contents, entries) ||
        !pack(tags, list) || !pack(borders, rings) ||
        !packSegments(segmentStart, segmentEnd, segmentTags, segs, segTags))
        return kNoMemory;
    // The ring and segment counts travel both ways: they go in as the current lengths and come
    // back as the new ones. With 6 segments going in and 8 coming back, the three segment arrays
    // end with 8 items.
    int entryCount = contents.length(), ringCount = borders.length(), outCount = 0;
    int segCount = segmentStart.length(), v = value, opt = option;
    double x = p.x, y = p.y;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R25Q(
            records.data(), pts.data(), entries.data(), &entryCount, list.data(), rings.data(),
            &ringCount, &x, &y, &v, out.data(), &outCount, work1.data(), work2.data(), &segCount,
            segs.data(), segTags.data(), &opt);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    // All three counts are tested ahead of the first write, so a refusal cannot leave new borders
    // beside old segments. The segment tags need no test of their own, since segTags has as many
    // rows as segs.
    if (!canUnpack(rings, ringCount) || !canUnpack(out, outCount) || !canUnpack(segs, segCount))
        return kBadCount;
    result = v;
    unpack(records, adjectives.length(), adjectives);  // as many records as before
    unpack(rings, ringCount, borders);
    unpack(out, outCount, listOut);
    unpackSegments(segs, segTags, segCount, segmentStart, segmentEnd, segmentTags);
    return 0;
}

// Does the renaming without adjective records, output list or option, through TQ_IG_R27. Borders
// and the segment list are passed in and replaced; points, contents and tags are only read.
int TqGeGeology::math_RenameElementByPoint(const ZcArray<ZcGePoint2d>& points,
                                           const ZcArray<ContentsList>& contents,
                                           const ZcArray<int>& tags, const ZcGePoint2d& p,
                                           ZcArray<ContentsList>& borders, int value, int& result,
                                           ZcArray<ZcGePoint2d>& segmentStart,
                                           ZcArray<ZcGePoint2d>& segmentEnd,
                                           ZcArray<int>& segmentTags) {
    if (int guard = firstGuardFailure({{points.length(), 2},
                                       {contents.length(), 2},
                                       {tags.length(), 1},
                                       {borders.length(), 1}}))
        return guard;
    if (!rangesWithin(contents, points.length())) return -2;
    if (!rangesWithin(borders, tags.length())) return -3;
    if (!numbersWithin(tags, points.length())) return -1;
    if (segmentEnd.length() != segmentStart.length() ||
        segmentTags.length() != segmentStart.length())
        return kBadCount;
    int n = 0;
    if (!capacityFromSum({segmentStart.length(), borders.length(), tags.length(), contents.length(),
                          points.length()},
                         n))
        return kNoMemory;
    FlatBuffer<int> entries(n, 3), list(n, 1), rings(n, 3), segTags(n, 1);
    FlatBuffer<double> pts(n, 2), segs(n, 4);
    if (!allOk(entries, list, rings, segTags, pts, segs)) return kNoMemory;
    if (!pack(points, pts) || !pack(contents, entries) || !pack(tags, list) ||
        !pack(borders, rings) ||
        !packSegments(segmentStart, segmentEnd, segmentTags, segs, segTags))
        return kNoMemory;
    int entryCount = contents.length(), ringCount = borders.length();
    // On entry v holds the requested value and on return whatever the routine left there, so
    // result may differ from value.
    int segCount = segmentStart.length(), v = value;
    double x = p.x, y = p.y;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R27(pts.data(), entries.data(), &entryCount, list.data(),
                                            rings.data(), &ringCount, &x, &y, &v, &segCount,
                                            segs.data(), segTags.data());
    });
    if (r.threw) return exceptionCode(1);
    // Borders and segments are rewritten only by a renaming that succeeded: a
    // failed routine may have left them half changed.
    if (r.code != 0) return r.code;
    if (!canUnpack(rings, ringCount) || !canUnpack(segs, segCount)) return kBadCount;
    result = v;
    unpack(rings, ringCount, borders);
    unpackSegments(segs, segTags, segCount, segmentStart, segmentEnd, segmentTags);
    return 0;
}

// Takes two numbers, a and b, in place of a point and hands them to TQ_IG_R26 as copies, so
// neither comes back changed. Borders and the segment list are written back, after a zero code and
// accepted counts.
int TqGeGeology::math_RenameElement(const ZcArray<ZcGePoint2d>& points,
                                    const ZcArray<ContentsList>& contents, ZcArray<int>& tags,
                                    ZcArray<ContentsList>& borders, int a, int b,
                                    ZcArray<ZcGePoint2d>& segmentStart,
                                    ZcArray<ZcGePoint2d>& segmentEnd, ZcArray<int>& segmentTags) {
    if (int guard = firstGuardFailure({{borders.length(), 1}})) return guard;
    if (segmentEnd.length() != segmentStart.length() ||
        segmentTags.length() != segmentStart.length())
        return kBadCount;
    int n = 0;
    if (!capacityFromSum({segmentStart.length(), borders.length(), tags.length(), points.length()},
                         n))
        return kNoMemory;
    FlatBuffer<int> entries(n, 3), list(n, 1), rings(n, 3), segTags(n, 1);
    FlatBuffer<double> pts(n, 2), segs(n, 4);
    if (!allOk(entries, list, rings, segTags, pts, segs)) return kNoMemory;
    // The contents list is not a term of the capacity: refused when longer.
    if (!pack(contents, entries)) return kBadCount;
    if (!pack(points, pts) || !pack(tags, list) || !pack(borders, rings) ||
        !packSegments(segmentStart, segmentEnd, segmentTags, segs, segTags))
        return kNoMemory;
    int entryCount = contents.length(), ringCount = borders.length(),
        segCount = segmentStart.length();
    int from = a, into = b;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R26(pts.data(), entries.data(), &entryCount, list.data(),
                                            rings.data(), &ringCount, &from, &into, &segCount,
                                            segs.data(), segTags.data());
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    if (!canUnpack(rings, ringCount) || !canUnpack(segs, segCount)) return kBadCount;
    unpack(rings, ringCount, borders);
    unpackSegments(segs, segTags, segCount, segmentStart, segmentEnd, segmentTags);
    return 0;
}

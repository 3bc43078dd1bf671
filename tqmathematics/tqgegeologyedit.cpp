// Editing a geological section: the edge-form and border-list-form edits,
// the four-point move, node split and slide, the admissible movement and the
// automatic pinching-out.
//
// Beyond the frame: a member writes the caller's arrays only after its last
// routine has succeeded (the border-list forms too: their points are not
// written before the list conversion that follows the edit); a count that a
// routine reports outside its buffer gives kBadCount with nothing written;
// paired arrays of different lengths fail with the guard code of the array
// they pair with.
#include "internal/tqgegeologyframe.h"
#include "tqmathematics/tqgegeology.h"
#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "internal/tqnativeroutines.h"

namespace {

using namespace tqgeology;

// A routine's code as the member returns it: unchanged, or offset by the
// routine's place in a member of several steps.
int routineCode(bool offset, int step, int code) {
    // With offset false, the same number coming from step 1 and from step 2 looks identical to the
    // caller. Members that must tell the steps apart pass true.
    return offset ? stepCode(step, code) : code;
}

// The buffers of the section: points, borehole contents, edges.
struct SectionBuffers {
    // The second argument is the number of values per record: two coordinates for a point, three
    // ints for a contents entry, two node numbers for an edge. All three buffers share one
    // capacity n, so a single number serves as the limit for whatever a routine adds.
    SectionBuffers(int n) : points(n, 2), contents(n, 3), edges(n, 2), capacity(n) {}
    bool ok() const { return allOk(points, contents, edges); }
    // Copies points and contents; false when one does not fit.
    bool fill(const ZcArray<ZcGePoint2d>& p, const ZcArray<ContentsList>& c) {
        // The counts are set before the copy is known to have worked. That is harmless as long as
        // a caller drops the buffers on false, as the members below do by returning kNoMemory.
        pointCount = p.length();
        contentsCount = c.length();
        return pack(p, points) && pack(c, contents);
    }
    // The same with the edges from the paired arrays.
    bool fill(const ZcArray<ZcGePoint2d>& p, const ZcArray<ContentsList>& c,
              const ZcArray<int>& from, const ZcArray<int>& to) {
        // The edge count is set after the edges have been packed. The two-argument form leaves it
        // at 0, which suits the callers whose edges are produced by a routine and not by the
        // caller's arrays.
        if (!fill(p, c) || !packEdges(from, to, edges)) return false;
        edgeCount = from.length();
        return true;
    }
    // The section check on the buffers, one guarded step.
    Outcome check() {
        // The counts go by address, like the data, so the routine could alter them. A write-back
        // that follows uses the counts as they stand after this call, not the lengths the arrays
        // came in with.
        return callRoutine(TQ_GUARD_SITE, [&] {
            return tqNativeRoutines().TQ_IG_R24(points.data(), &pointCount, contents.data(),
                                                &contentsCount, edges.data(), &edgeCount);
        });
    }
    // Rewrites the caller's points and edges from the buffers: 0, or
    // kBadCount (nothing written) when a reported count exceeds its buffer.
    int writeBack(ZcArray<ZcGePoint2d>& p, ZcArray<int>& from, ZcArray<int>& to) const {
        // Both counts are tested before the first unpack, because points and edges refer to each
        // other and must change together. If the buffers hold 30 records and a routine reports 12
        // points but 31 edges, the result is kBadCount and the caller keeps the old points with
        // the old edges.
        if (!canUnpack(points, pointCount) || !canUnpack(edges, edgeCount)) return kBadCount;
        unpack(points, pointCount, p);
        unpackEdges(edges, edgeCount, from, to);
        return 0;
    }
    FlatBuffer<double> points;
    FlatBuffer<int> contents, edges;
    // Counted in records, not in single values: with a capacity of 30 the point buffer holds 60
    // doubles. The edits hand copies of it to the routines, so the field itself stays as
    // constructed.
    int capacity;
    // Current record counts, passed to the routines by address and updated there. They start at 0
    // so that edges not yet produced read as an empty set.
    int pointCount = 0, contentsCount = 0, edgeCount = 0;
};

// Edge form of an edit: E, then the check, then the write-back.
// `offset` selects the -20/-30 codes; exceptions give -10 and -11.
template <class Edit>
int edgeFormEdit(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                 ZcArray<int>& from, ZcArray<int>& to, bool offset, Edit&& edit) {
    // A guard's place in the list decides its code: points give -1, contents -2 and the edge
    // starts -3. Inserting or reordering entries would therefore change the codes callers see.
    if (int guard =
            firstGuardFailure({{points.length(), 2}, {contents.length(), 2}, {from.length(), 2}}))
        return guard;
    if (to.length() != from.length()) return -3;
    int n = 0;
    // The capacity comes from all the lengths together, so an edit has room to add points and
    // edges. For 10 points, 8 contents entries and 12 edges the sum is 30, against 10 points in
    // use at the start. A sum that gives no usable capacity is reported like a failed allocation.
    if (!capacityFromSum({contents.length(), from.length(), points.length()}, n)) return kNoMemory;
    SectionBuffers b(n);
    if (!b.ok()) return kNoMemory;
    if (!b.fill(points, contents, from, to)) return kNoMemory;
    // The edit works in place on the buffers, so the check after it sees the edited section. Until
    // the write-back the caller's arrays are untouched, and every early return simply discards the
    // edit.
    const Outcome e = callRoutine(TQ_GUARD_SITE, [&] { return edit(b); });
    if (e.threw) return exceptionCode(1);
    // Any nonzero code stops here, positive ones included. The exception flag is tested first
    // because a call that threw has no routine code to report.
    if (e.code != 0) return routineCode(offset, 1, e.code);
    // An edit that succeeded can still be refused here, when the section it produced does not pass
    // the check.
    const Outcome check = b.check();
    if (check.threw) return exceptionCode(2);
    if (check.code != 0) return routineCode(offset, 2, check.code);
    return b.writeBack(points, from, to);
}

// Border-list form: list to edges, E, edges to list; written back only when
// all three succeeded. `editException` is -10 or -11 as the member's row
// says.
template <class Edit>
int borderFormEdit(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                   ZcArray<int>& list, ZcArray<ContentsList>& listContents, int editException,
                   Edit&& edit) {
    if (int guard =
            firstGuardFailure({{points.length(), 2}, {contents.length(), 2}, {list.length(), 2}}))
        return guard;
    int n = 0;
    if (!capacityFromSum({contents.length(), list.length(), points.length()}, n)) return kNoMemory;
    SectionBuffers b(n);
    // Here flat carries the incoming border list and flatOut the rebuilt one, while work is
    // scratch space for the second conversion. The separate output buffers keep the results apart
    // from the inputs until all the counts have been tested.
    FlatBuffer<int> flat(n, 1), work(n, 1), contentsOut(n, 3), flatOut(n, 1);
    if (!b.ok() || !allOk(flat, work, contentsOut, flatOut)) return kNoMemory;
    // The two-argument fill leaves the edges empty; the first conversion supplies them and their
    // count.
    if (!b.fill(points, contents) || !pack(list, flat)) return kNoMemory;
    int listCount = list.length(), cap = n;
    const Outcome toEdges = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_L21(flat.data(), &listCount, b.edges.data(), &b.edgeCount,
                                            &cap);
    });
    if (toEdges.threw) return exceptionCode(1);
    if (toEdges.code != 0) return stepCode(1, toEdges.code);
    // This has to come before the edit, which would otherwise read edges by a count that runs past
    // the buffer.
    if (!canUnpack(b.edges, b.edgeCount)) return kBadCount;
    const Outcome e = callRoutine(TQ_GUARD_SITE, [&] { return edit(b); });
    // The insert member passes the second exception code, while delete and move pass the first.
    // For those two, an exception in the list conversion and one in the edit return the same
    // number.
    if (e.threw) return editException;
    // Routine codes are offset by their step whichever member calls: 1 for list to edges, 2 for
    // the edit, 3 for edges to list.
    if (e.code != 0) return stepCode(2, e.code);
    // This contentsCount belongs to the list contents being produced. The count of the borehole
    // contents is the buffer's own field of the same name, so the two must not be swapped.
    int outCount = 0, outCap = n, workCap = n, contentsCount = 0, contentsCap = n;
    const Outcome toList = callRoutine(TQ_GUARD_SITE, [&] {
        // The conversion reads the edges as the edit left them, using the count the edit updated,
        // so the new list describes the edited section.
        return tqNativeRoutines().TQ_IG_L22(
            b.points.data(), b.edges.data(), &b.edgeCount, flatOut.data(), &outCount, &outCap,
            work.data(), &workCap, contentsOut.data(), &contentsCount, &contentsCap);
    });
    if (toList.threw) return exceptionCode(3);
    if (toList.code != 0) return stepCode(3, toList.code);
    // All three counts are tested before anything is unpacked, so a bad count in the last output
    // cannot leave new points beside an old list.
    if (!canUnpack(b.points, b.pointCount) || !canUnpack(flatOut, outCount) ||
        !canUnpack(contentsOut, contentsCount))
        return kBadCount;
    unpack(b.points, b.pointCount, points);
    unpack(flatOut, outCount, list);
    // The list contents are purely an output: whatever the array held on entry is never read.
    unpack(contentsOut, contentsCount, listContents);
    return 0;
}

}  // namespace

// ---- Insert, delete, move: edge and border-list forms ---------------------------

namespace {

// Coordinates are captured by value and the lambda is mutable, because the routine takes them by
// address as non-const. The caller's points stay as they were, and the edit still has its
// coordinates if an argument refers into the points array being rewritten.
auto insertEdit(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return [ax = a.x, ay = a.y, bx = b.x, by = b.y](SectionBuffers& s) mutable {
        // Local copies, since the routine gets the limits by address. Both are needed here because
        // an insertion can add points as well as edges.
        int pointCap = s.capacity, edgeCap = s.capacity;
        return tqNativeRoutines().TQ_IG_R21(s.points.data(), &s.pointCount, &pointCap,
                                            s.contents.data(), &s.contentsCount, &ax, &ay, &bx, &by,
                                            s.edges.data(), &s.edgeCount, &edgeCap);
    };
}

auto deleteEdit(const ZcGePoint2d& p) {
    return [px = p.x, py = p.y](SectionBuffers& s) mutable {
        // No capacities are passed, unlike the insertion: the routine receives just the current
        // counts and updates them through their addresses.
        return tqNativeRoutines().TQ_IG_R22(s.points.data(), &s.pointCount, s.contents.data(),
                                            &s.contentsCount, &px, &py, s.edges.data(),
                                            &s.edgeCount);
    };
}

auto moveEdit(const ZcGePoint2d& oldPosition, const ZcGePoint2d& newPosition) {
    return [ox = oldPosition.x, oy = oldPosition.y, nx = newPosition.x,
            ny = newPosition.y](SectionBuffers& s) mutable {
        // Only the edges get a limit here; the point buffer is passed with its count alone.
        int edgeCap = s.capacity;
        return tqNativeRoutines().TQ_IG_R23S(s.points.data(), &s.pointCount, s.contents.data(),
                                             &s.contentsCount, &ox, &oy, &nx, &ny, s.edges.data(),
                                             &s.edgeCount, &edgeCap);
    };
}

}  // namespace

int TqGeGeology::math_InsertFragment(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents, const ZcGePoint2d& a,
                                     const ZcGePoint2d& b, ZcArray<int>& from, ZcArray<int>& to) {
    // The offset is on, so a refused insertion and a failed check of the result give different
    // codes.
    return edgeFormEdit(points, contents, from, to, true, insertEdit(a, b));
}

int TqGeGeology::math_InsertFragment(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents, const ZcGePoint2d& a,
                                     const ZcGePoint2d& b, ZcArray<int>& list,
                                     ZcArray<ContentsList>& listContents) {
    // The type of the last argument selects this overload: a contents list means the border-list
    // form, an int array the edge form.
    return borderFormEdit(points, contents, list, listContents, exceptionCode(2), insertEdit(a, b));
}

int TqGeGeology::math_DeleteFragment(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents, const ZcGePoint2d& p,
                                     ZcArray<int>& from, ZcArray<int>& to) {
    // The offset is off: codes from the deletion and from the check come back unchanged, and a
    // caller cannot tell from the number which of the two refused.
    return edgeFormEdit(points, contents, from, to, false, deleteEdit(p));
}

int TqGeGeology::math_DeleteFragment(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents, const ZcGePoint2d& p,
                                     ZcArray<int>& list, ZcArray<ContentsList>& listContents) {
    // The edit's codes are offset by its step here, although the edge form of the same deletion
    // returns them unchanged.
    return borderFormEdit(points, contents, list, listContents, exceptionCode(1), deleteEdit(p));
}

int TqGeGeology::math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                       const ZcArray<ContentsList>& contents,
                                       const ZcGePoint2d& oldPosition,
                                       const ZcGePoint2d& newPosition, ZcArray<int>& from,
                                       ZcArray<int>& to) {
    // Codes are offset as for the insertion, unlike the deletion, so the failing step can be read
    // from the result.
    return edgeFormEdit(points, contents, from, to, true, moveEdit(oldPosition, newPosition));
}

int TqGeGeology::math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                       const ZcArray<ContentsList>& contents,
                                       const ZcGePoint2d& oldPosition,
                                       const ZcGePoint2d& newPosition, ZcArray<int>& list,
                                       ZcArray<ContentsList>& listContents) {
    // An exception in the move gives the first exception code, the same as one in the list
    // conversion before it.
    return borderFormEdit(points, contents, list, listContents, exceptionCode(1),
                          moveEdit(oldPosition, newPosition));
}

// ---- Further edits ----------------------------------------------------------------

int TqGeGeology::math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                       const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                       ZcArray<int>& to, ZcGePoint2d& a, ZcGePoint2d& b,
                                       ZcGePoint2d& c, ZcGePoint2d& d, double x) {
    // Guard codes start at -11 here, so short points give -11, contents -12 and edge starts -13.
    // Since this member has a single routine step, its exception code is -10 and does not meet
    // them.
    if (int guard = firstGuardFailure(
            {{points.length(), 2}, {contents.length(), 2}, {from.length(), 2}}, -11))
        return guard;
    // Edges are a pair of arrays, so a length mismatch takes the code of the edge starts, which is
    // -13 with the shifted numbering.
    if (to.length() != from.length()) return -13;
    int n = 0;
    if (!capacityFromSum({contents.length(), from.length(), points.length()}, n)) return kNoMemory;
    SectionBuffers s(n);
    if (!s.ok()) return kNoMemory;
    if (!s.fill(points, contents, from, to)) return kNoMemory;
    int pointCap = n, edgeCap = n;
    // The four points go as the caller's own objects: the routine may change
    // them, and the change stays whatever the result.
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        // The last argument is the address of this member's own copy of x, so a change to it is
        // lost on return, unlike a change to the four points.
        return tqNativeRoutines().TQ_IG_R13(s.points.data(), &s.pointCount, &pointCap,
                                            s.contents.data(), &s.contentsCount, s.edges.data(),
                                            &s.edgeCount, &edgeCap, &a.x, &a.y, &b.x, &b.y, &c.x,
                                            &c.y, &d.x, &d.y, &x);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    // No separate section check runs in this member; what the routine leaves in the buffers goes
    // straight to the count test and the write-back.
    return s.writeBack(points, from, to);
}

int TqGeGeology::math_SplitNode(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                                ZcArray<int>& from, ZcArray<int>& to, const ZcArray<int>& nodes,
                                int n, const ZcGePoint2d& p) {
    if (int guard = firstGuardFailure({{points.length(), 2},
                                       {contents.length(), 2},
                                       {from.length(), 2},
                                       {nodes.length(), 2}}))
        return guard;
    if (to.length() != from.length()) return -3;
    // The capacity is named cap because n is already a parameter here, the node handed to the
    // routine. Confusing the two would size the buffers by a node number.
    int cap = 0;
    if (!capacityFromSum({from.length(), nodes.length(), contents.length(), points.length()}, cap))
        return kNoMemory;
    SectionBuffers s(cap);
    FlatBuffer<int> nodeBuffer(cap, 1);
    if (!s.ok() || !nodeBuffer.ok()) return kNoMemory;
    if (!s.fill(points, contents, from, to) || !pack(nodes, nodeBuffer)) return kNoMemory;
    // Parameters are copied into locals because the routine takes non-const addresses. The node
    // list and the node have no way back to the caller.
    int pointCap = cap, edgeCap = cap, nodeCount = nodes.length(), node = n;
    double px = p.x, py = p.y;
    const Outcome split = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R16(
            s.points.data(), &s.pointCount, &pointCap, s.contents.data(), &s.contentsCount,
            s.edges.data(), &s.edgeCount, &edgeCap, nodeBuffer.data(), &nodeCount, &node, &px, &py);
    });
    if (split.threw) return exceptionCode(1);
    if (split.code != 0) return split.code;
    const Outcome check = s.check();
    if (check.threw) return exceptionCode(2);
    // Codes from the split and from the check are both returned unchanged, so equal numbers can
    // mean either step. Exceptions remain distinct: -10 for the split, -11 for the check.
    if (check.code != 0) return check.code;
    return s.writeBack(points, from, to);
}

int TqGeGeology::math_SlideNode(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                                ZcArray<int>& from, ZcArray<int>& to, const ZcArray<int>& path,
                                const ZcArray<int>& pathTags, const ZcGePoint2d& p) {
    // The tags may be as short as one entry, while the other arrays need two. By their place in
    // the list, a short path gives -4 and short tags give -5.
    if (int guard = firstGuardFailure({{points.length(), 2},
                                       {contents.length(), 2},
                                       {from.length(), 2},
                                       {path.length(), 2},
                                       {pathTags.length(), 1}}))
        return guard;
    if (to.length() != from.length()) return -3;
    int n = 0;
    if (!capacityFromSum(
            {path.length(), pathTags.length(), from.length(), contents.length(), points.length()},
            n))
        return kNoMemory;
    SectionBuffers s(n);
    FlatBuffer<int> pathBuffer(n, 1), tagBuffer(n, 1);
    if (!s.ok() || !allOk(pathBuffer, tagBuffer)) return kNoMemory;
    if (!s.fill(points, contents, from, to) || !pack(path, pathBuffer) ||
        !pack(pathTags, tagBuffer))
        return kNoMemory;
    // Path and tags each carry their own count, and their lengths are not compared here, so a path
    // of five nodes with four tags reaches the routine as exactly those counts.
    int pointCap = n, edgeCap = n, pathCount = path.length(), tagCount = pathTags.length();
    double px = p.x, py = p.y;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R18(s.points.data(), &s.pointCount, &pointCap,
                                            s.contents.data(), &s.contentsCount, s.edges.data(),
                                            &s.edgeCount, &edgeCap, pathBuffer.data(), &pathCount,
                                            tagBuffer.data(), &tagCount, &px, &py);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    // The write-back covers points and edges; path and tags are inputs and stay as the caller gave
    // them.
    return s.writeBack(points, from, to);
}

int TqGeGeology::math_GetAdmissibleMovementPolyline(const ZcArray<ZcGePoint2d>& points,
                                                    const ZcArray<ContentsList>& contents,
                                                    const ZcArray<int>& from,
                                                    const ZcArray<int>& to, const ZcGePoint2d& a,
                                                    const ZcGePoint2d& b, ZcArray<int>& path,
                                                    int& value) {
    if (int guard =
            firstGuardFailure({{points.length(), 2}, {contents.length(), 2}, {from.length(), 2}}))
        return guard;
    if (to.length() != from.length()) return -3;
    int n = 0;
    if (!capacityFromSum({contents.length(), from.length(), points.length()}, n)) return kNoMemory;
    SectionBuffers s(n);
    FlatBuffer<int> out(n, 1);
    if (!s.ok() || !out.ok()) return kNoMemory;
    if (!s.fill(points, contents, from, to)) return kNoMemory;
    // The value is both input and output: the routine starts from the caller's number but works on
    // a copy, which goes back at the very end. On any failure the caller still has the old value.
    int outCount = 0, outCap = n, v = value;
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const Outcome route = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R15(s.points.data(), &s.pointCount, s.contents.data(),
                                            &s.contentsCount, s.edges.data(), &s.edgeCount, &ax,
                                            &ay, &bx, &by, out.data(), &outCount, &outCap, &v);
    });
    if (route.threw) return exceptionCode(1);
    if (route.code != 0) return route.code;
    // The check runs on the section copies, which the route left as they were;
    // what it may change there is not written back.
    const Outcome check = s.check();
    if (check.threw) return exceptionCode(2);
    if (check.code != 0) return check.code;
    // The route's count is tested after the check, so a failed check is reported in preference to
    // a bad count.
    if (!canUnpack(out, outCount)) return kBadCount;
    unpack(out, outCount, path);
    value = v;
    return 0;
}

int TqGeGeology::math_getAdmissibleMovementPolyline(
    const ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
    const ZcArray<int>& from, const ZcArray<int>& to, const ZcArray<int>& fragments,
    const ZcGePoint2d& p, ZcArray<int>& path, ZcArray<int>& pathTags, double factor, int mode) {
    // The fragment descriptions come fourth, which is why their length mismatch further down also
    // returns -4.
    if (int guard = firstGuardFailure({{points.length(), 2},
                                       {contents.length(), 2},
                                       {from.length(), 2},
                                       {fragments.length(), 2}}))
        return guard;
    if (to.length() != from.length()) return -3;
    // The routine reads one description per edge: a description made for
    // another edge list would be read out of step.
    if (fragments.length() != from.length()) return -4;
    int n = 0;
    if (!capacityFromSum({contents.length(), from.length(), fragments.length(), points.length()},
                         n))
        return kNoMemory;
    SectionBuffers s(n);
    FlatBuffer<int> descriptions(n, 1), out(n, 1), tags(n, 1);
    if (!s.ok() || !allOk(descriptions, out, tags)) return kNoMemory;
    // The descriptions are packed one int per edge in the order of the edges, and the routine is
    // given the edge count alone for both arrays.
    if (!s.fill(points, contents, from, to) || !pack(fragments, descriptions)) return kNoMemory;
    int outCount = 0, outCap = n, tagCount = 0, tagCap = n, m = mode;
    // The point, factor and mode are copies, so whatever the routine does to them does not reach
    // the caller. The section is only read by this member, and path and tags are its results.
    double px = p.x, py = p.y, f = factor;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_R19(s.points.data(), &s.pointCount, s.contents.data(),
                                            &s.contentsCount, s.edges.data(), descriptions.data(),
                                            &s.edgeCount, &px, &py, &f, out.data(), &outCount,
                                            &outCap, tags.data(), &tagCount, &tagCap, &m);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    // Both counts are tested first so that path and tags are replaced together or not at all.
    if (!canUnpack(out, outCount) || !canUnpack(tags, tagCount)) return kBadCount;
    unpack(out, outCount, path);
    unpack(tags, tagCount, pathTags);
    return 0;
}

int TqGeGeology::math_AutoPinchingOut(const ZcArray<DescriptiveAdjectives>& adjectives,
                                      ZcArray<ZcGePoint2d>& points,
                                      const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                      ZcArray<int>& to, int i1, int i2, double d) {
    // Neither edge array is guarded or compared in length, because this member does not read them.
    // Points stand second in the list, so too many records for the points returns -2, the points'
    // code.
    if (int guard = firstGuardFailure(
            {{adjectives.length(), 2}, {points.length(), 2}, {contents.length(), 2}}))
        return guard;
    // Records and points are copied in pairs: more records than points would
    // read past the points. Fewer records leave the later points without one,
    // as on no borehole; every point is copied.
    if (adjectives.length() > points.length()) return -2;
    int n = 0;
    if (!capacityFromSum({points.length(), contents.length(), adjectives.length()}, n))
        return kNoMemory;
    SectionBuffers s(n);
    FlatBuffer<int> records(n, 5);
    if (!s.ok() || !records.ok()) return kNoMemory;
    // The two-argument fill is used on purpose: the edge count stays 0 and the routine builds the
    // edges from nothing. Records take five ints each.
    if (!s.fill(points, contents) || !pack(adjectives, records)) return kNoMemory;
    int pointCap = n, edgeCap = n, first = i1, second = i2;
    double fraction = d;
    const Outcome r = callRoutine(TQ_GUARD_SITE, [&] {
        // The records go without a count of their own; the routine gets the point count, so for 10
        // points it may look at 10 records.
        return tqNativeRoutines().TQ_IG_R32(
            records.data(), s.points.data(), &s.pointCount, &pointCap, s.contents.data(),
            &s.contentsCount, &first, &second, &fraction, s.edges.data(), &s.edgeCount, &edgeCap);
    });
    if (r.threw) return exceptionCode(1);
    if (r.code != 0) return r.code;
    return s.writeBack(points, from, to);  // edges made anew, whatever the arrays held
}

/*
 * Flattens borehole layers and positions into int and double buffers, has a native routine derive
 * descriptions, points and edges from them, and turns the answer back into arrays. The capacity
 * helpers size buffers without integer overflow, the pack functions fill them and the unpack
 * functions read them back with the same slot order. Both analysis members keep one sequence:
 * size, allocate, pack, run, check the code and the counts, then unpack. A failure in an earlier
 * stage therefore returns a nonzero code with the output arrays unchanged. Their working memory is
 * kept per thread and reused by later calls.
 */
#include "internal/tqgegeologyframe.h"
#include "tqmathematics/tqgegeology.h"

#include <climits>
#include <cstdint>

#include "tqmathematicsnative/tqnativegeology.h"
#include "internal/tqnativeroutines.h"

namespace tqgeology {

// Checks the pairs in order and gives each position its own code, counting down from firstCode.
// With firstCode -1 and the pairs {5, 2} and {1, 2}, the first passes and the second returns -2.
// Reordering the pairs changes the codes callers see.
int firstGuardFailure(std::initializer_list<std::pair<int, int>> lengthAndMinimum, int firstCode) {
    int code = firstCode;
    for (const auto& [length, minimum] : lengthAndMinimum) {
        if (length < minimum) return code;
        --code;
    }
    // Zero means every length reached its minimum, so the result can be tested directly in an if.
    return 0;
}

namespace {
// 2 * total + margin, false when it leaves int.
bool finishCapacity(std::int64_t total, int& capacity) {
    // Computed in 64 bits because doubling a total near INT_MAX would overflow an int.
    const std::int64_t n = 2 * total + kCapacityMargin;
    // The capacity is left unassigned on failure, so callers must test the return value first.
    if (n > INT_MAX) return false;
    capacity = static_cast<int>(n);
    return true;
}
}  // namespace

// Room for twice the summed lengths plus the margin: lengths 3 and 4 give 14 + kCapacityMargin.
bool capacityFromSum(std::initializer_list<int> lengths, int& capacity) {
    std::int64_t total = 0;
    for (int length : lengths) {
        if (length < 0) return false;
        total += length;  // at most a few INT_MAX: no 64-bit overflow
    }
    return finishCapacity(total, capacity);
}

// The exact sum, without doubling or margin, for outputs whose largest size is known: 3 and 2 give
// 5.
bool capacityFromNeed(std::initializer_list<int> lengths, int& capacity) {
    std::int64_t total = 0;
    for (int length : lengths) {
        if (length < 0) return false;
        total += length;
    }
    // Must come before the cast, which would otherwise cut off the high bits.
    if (total > INT_MAX) return false;
    capacity = static_cast<int>(total);
    return true;
}

// Room for twice the product of the factors plus the margin: 4 and 5 give 40 + kCapacityMargin. An
// empty list counts as a product of 1.
bool capacityFromProduct(std::initializer_list<int> factors, int& capacity) {
    std::int64_t total = 1;
    for (int factor : factors) {
        if (factor < 0) return false;
        // Dividing first keeps the running product within INT_MAX. With a 32-bit int and factor 3,
        // a total up to 715827882 passes. A zero factor skips the division and makes the product
        // 0.
        if (factor != 0 && total > INT_MAX / factor) return false;
        total *= factor;
    }
    return finishCapacity(total, capacity);
}

// Folds the step number and the routine's code into one negative number: step 1 with code 3 gives
// -23, step 2 with code 3 gives -33. Steps stay distinguishable only for codes 0 to 9, since step
// 1 with code 10 gives -30, as does step 2 with code 0.
int stepCode(int step, int c) {
    const std::int64_t code = -10 - 10 * static_cast<std::int64_t>(step) - c;
    // A large code would leave int: step 1 with INT_MAX falls below INT_MIN and is clamped.
    if (code < INT_MIN) return INT_MIN;
    if (code > INT_MAX) return INT_MAX;
    return static_cast<int>(code);
}

namespace {
// Precondition of the raw writes in pack: the buffer was allocated, has the expected number of
// values per item, and holds at least as many items as the array. An empty array passes, and pack
// then succeeds without writing.
template <class T, class U>
bool fits(const ZcArray<U>& array, const FlatBuffer<T>& buffer, int width) {
    return buffer.ok() && buffer.width() == width && array.length() <= buffer.items();
}
}  // namespace

// Point i goes to slots 2i and 2i + 1. On false nothing has been written.
bool pack(const ZcArray<ZcGePoint2d>& points, FlatBuffer<double>& buffer) {
    if (!fits(points, buffer, 2)) return false;
    double* out = buffer.data();
    for (int i = 0; i < points.length(); ++i) {
        out[2 * i] = points[i].x;
        out[2 * i + 1] = points[i].y;
    }
    return true;
}

// Three values per point, so point 2 fills slots 6 to 8.
bool pack(const ZcArray<ZcGePoint3d>& points, FlatBuffer<double>& buffer) {
    if (!fits(points, buffer, 3)) return false;
    double* out = buffer.data();
    for (int i = 0; i < points.length(); ++i) {
        out[3 * i] = points[i].x;
        out[3 * i + 1] = points[i].y;
        out[3 * i + 2] = points[i].z;
    }
    return true;
}

bool pack(const ZcArray<int>& values, FlatBuffer<int>& buffer) {
    if (!fits(values, buffer, 1)) return false;
    for (int i = 0; i < values.length(); ++i) buffer.data()[i] = values[i];
    return true;
}

// Five ints per record; the slot order has to stay in step with the matching unpack.
bool pack(const ZcArray<DescriptiveAdjectives>& records, FlatBuffer<int>& buffer) {
    if (!fits(records, buffer, 5)) return false;
    int* out = buffer.data();
    for (int i = 0; i < records.length(); ++i) {
        const DescriptiveAdjectives& r = records[i];
        int* item = out + 5 * i;
        item[0] = r.boreholeNumber;
        item[1] = r.attribute2;
        item[2] = r.elementCode;
        item[3] = r.attribute4;
        item[4] = r.attribute5;
    }
    return true;
}

bool pack(const ZcArray<ContentsList>& entries, FlatBuffer<int>& buffer) {
    if (!fits(entries, buffer, 3)) return false;
    int* out = buffer.data();
    for (int i = 0; i < entries.length(); ++i) {
        out[3 * i] = entries[i].content;
        out[3 * i + 1] = entries[i].first;
        out[3 * i + 2] = entries[i].last;
    }
    return true;
}

// Interleaves the two arrays, so edge i is the pair at 2i and 2i + 1.
bool packEdges(const ZcArray<int>& from, const ZcArray<int>& to, FlatBuffer<int>& buffer) {
    // Reading one array by the other's length would run past its end.
    if (from.length() != to.length() || !fits(from, buffer, 2)) return false;
    for (int i = 0; i < from.length(); ++i) {
        buffer.data()[2 * i] = from[i];
        buffer.data()[2 * i + 1] = to[i];
    }
    return true;
}

// Splits each segment over two buffers under one index: four coordinates in points and the tag in
// ints. All lengths and widths are checked before the first write, so a refusal leaves both
// untouched.
bool packSegments(const ZcArray<ZcGePoint2d>& start, const ZcArray<ZcGePoint2d>& end,
                  const ZcArray<int>& tags, FlatBuffer<double>& points, FlatBuffer<int>& ints) {
    if (start.length() != end.length() || start.length() != tags.length()) return false;
    if (!fits(start, points, 4) || !fits(tags, ints, 1)) return false;
    for (int i = 0; i < start.length(); ++i) {
        double* item = points.data() + 4 * i;
        item[0] = start[i].x;
        item[1] = start[i].y;
        item[2] = end[i].x;
        item[3] = end[i].y;
        ints.data()[i] = tags[i];
    }
    return true;
}

// The power is a double and the other fields are ints, so a layer is spread over two buffers that
// share the index i.
bool pack(const ZcArray<BoreholeElementInfo>& layers, FlatBuffer<int>& ints,
          FlatBuffer<double>& powers) {
    if (!fits(layers, ints, 3) || !fits(layers, powers, 1)) return false;
    for (int i = 0; i < layers.length(); ++i) {
        ints.data()[3 * i] = layers[i].boreholeNumber;
        ints.data()[3 * i + 1] = layers[i].reserved;
        ints.data()[3 * i + 2] = layers[i].elementNumber;
        powers.data()[i] = layers[i].power;
    }
    return true;
}

namespace {
// Room for the items to come at once, instead of growing item by item.
template <class T>
void makeRoom(ZcArray<T>& array, int count) {
    // Grows only; an array that already has the room keeps it.
    if (array.physicalLength() < count) array.setPhysicalLength(count);
}
}  // namespace

// Emptied before the check, so a refused count or a wrong width yields an empty array and not
// stale points.
void unpack(const FlatBuffer<double>& buffer, int count, ZcArray<ZcGePoint2d>& points) {
    points.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 2) return;
    makeRoom(points, count);
    const double* in = buffer.data();
    for (int i = 0; i < count; ++i) points.append(ZcGePoint2d(in[2 * i], in[2 * i + 1]));
}

void unpack(const FlatBuffer<double>& buffer, int count, ZcArray<ZcGePoint3d>& points) {
    points.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 3) return;
    makeRoom(points, count);
    const double* in = buffer.data();
    for (int i = 0; i < count; ++i)
        points.append(ZcGePoint3d(in[3 * i], in[3 * i + 1], in[3 * i + 2]));
}

void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<int>& values) {
    values.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 1) return;
    makeRoom(values, count);
    for (int i = 0; i < count; ++i) values.append(buffer.data()[i]);
}

// The braces fill the fields in declaration order, which must agree with the order in which pack
// stores them.
void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<DescriptiveAdjectives>& records) {
    records.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 5) return;
    makeRoom(records, count);
    for (int i = 0; i < count; ++i) {
        const int* item = buffer.data() + 5 * i;
        records.append(DescriptiveAdjectives{item[0], item[1], item[2], item[3], item[4]});
    }
}

void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<ContentsList>& entries) {
    entries.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 3) return;
    makeRoom(entries, count);
    for (int i = 0; i < count; ++i) {
        const int* item = buffer.data() + 3 * i;
        entries.append(ContentsList{item[0], item[1], item[2]});
    }
}

// Both arrays are emptied before the check and filled in the same loop, so they have equal length
// on every path.
void unpackEdges(const FlatBuffer<int>& buffer, int count, ZcArray<int>& from, ZcArray<int>& to) {
    from.setLogicalLength(0);
    to.setLogicalLength(0);
    if (!canUnpack(buffer, count) || buffer.width() != 2) return;
    makeRoom(from, count);
    makeRoom(to, count);
    for (int i = 0; i < count; ++i) {
        from.append(buffer.data()[2 * i]);
        to.append(buffer.data()[2 * i + 1]);
    }
}

void unpackSegments(const FlatBuffer<double>& points, const FlatBuffer<int>& ints, int count,
                    ZcArray<ZcGePoint2d>& start, ZcArray<ZcGePoint2d>& end, ZcArray<int>& tags) {
    start.setLogicalLength(0);
    end.setLogicalLength(0);
    tags.setLogicalLength(0);
    // Coordinates and tags are read with the same index, so the count has to fit both buffers.
    if (!canUnpack(points, count) || !canUnpack(ints, count) || points.width() != 4 ||
        ints.width() != 1)
        return;
    for (int i = 0; i < count; ++i) {
        const double* item = points.data() + 4 * i;
        start.append(ZcGePoint2d(item[0], item[1]));
        end.append(ZcGePoint2d(item[2], item[3]));
        tags.append(ints.data()[i]);
    }
}

}  // namespace tqgeology

// Analyses all boreholes of a site in one native call. Too few layers, boreholes or mouths give a
// guard code, sizing or allocation trouble gives kNoMemory, counts that do not fit give kBadCount,
// and a failed step returns its own code.
int TqGeGeology::math_CreateBoreholeDescriptiveAdjectives(
    const ZcArray<BoreholeElementInfo>& layers, const ZcArray<int>& boreholes,
    const ZcArray<ZcGePoint3d>& mouths, ZcArray<DescriptiveAdjectives>& adjectives,
    ZcArray<ZcGePoint3d>& points, ZcArray<ContentsList>& contents, ZcArray<int>& from,
    ZcArray<int>& to) {
    using namespace tqgeology;
    // At least two layers and two boreholes are required; the single-borehole member has no such
    // guard.
    if (int guard = firstGuardFailure({{layers.length(), 2}, {boreholes.length(), 2}}))
        return guard;
    // Each borehole needs its mouth; a shorter list would leave the routine
    // reading zeros as positions. Mouths beyond the boreholes are not read.
    if (mouths.length() < boreholes.length()) return -3;
    // Each buffer holds what the routine reads or may write: the layers and
    // the boreholes in, one point per mouth and per layer foot, one contents
    // record per borehole and one edge per layer out. All are written
    // before they are read, so none is cleared, and the room is kept for
    // the next analysis on the thread: a site analysed again touches no
    // fresh memory.
    const int layerTotal = layers.length(), holeTotal = boreholes.length();
    // Six layers and two boreholes give 8 points, so 40 description ints and 24 coordinates.
    int pointRoom = 0;
    if (!capacityFromNeed({layerTotal, holeTotal}, pointRoom)) return kNoMemory;
    struct Rooms {
        ReusedRoom<int> layerInts, holes, descriptions, entries, edges;
        ReusedRoom<double> powers, mouths, points;
    };
    // Each thread has its own rooms, so calls on different threads do not share working memory.
    thread_local Rooms kept;
    FlatBuffer<int> layerInts(layerTotal, 3, kept.layerInts), holes(holeTotal, 1, kept.holes),
        descriptions(pointRoom, 5, kept.descriptions), entries(holeTotal, 3, kept.entries),
        edges(layerTotal, 2, kept.edges);
    FlatBuffer<double> powers(layerTotal, 1, kept.powers), mouthBuffer(holeTotal, 3, kept.mouths),
        pointBuffer(pointRoom, 3, kept.points);
    // Has to come before the first use of data() on these buffers.
    if (!allOk(layerInts, holes, descriptions, entries, edges, powers, mouthBuffer, pointBuffer))
        return kNoMemory;
    if (!pack(layers, layerInts, powers) || !pack(boreholes, holes))
        return kNoMemory;  // cannot happen: each is sized by its array
    // Copied by hand up to the number of boreholes, because pack would refuse a mouth list longer
    // than its buffer.
    for (int i = 0; i < boreholes.length(); ++i) {
        mouthBuffer.data()[3 * i] = mouths[i].x;
        mouthBuffer.data()[3 * i + 1] = mouths[i].y;
        mouthBuffer.data()[3 * i + 2] = mouths[i].z;
    }
    // The routine takes counts and capacities by address, so they are plain locals. Capacities are
    // in items, not in single values.
    int layerCount = layers.length(), holeCount = boreholes.length();
    int pointCount = 0, pointCap = pointRoom, entryCount = 0, entryCap = holeTotal, edgeCount = 0,
        edgeCap = layerTotal;
    // The lambda captures by reference, so the counts the routine stores are visible after runStep
    // returns.
    const int code = runStep(1, false, TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H1(
            layerInts.data(), powers.data(), &layerCount, holes.data(), mouthBuffer.data(),
            &holeCount, descriptions.data(), pointBuffer.data(), &pointCount, &pointCap,
            entries.data(), &entryCount, &entryCap, edges.data(), &edgeCount, &edgeCap);
    });
    if (code != 0) return code;
    // Every count is checked before any array is touched.
    if (!canUnpack(descriptions, pointCount) || !canUnpack(pointBuffer, pointCount) ||
        !canUnpack(entries, entryCount) || !canUnpack(edges, edgeCount))
        return kBadCount;
    // Descriptions and points are read with the same count, so adjectives[i] belongs to points[i].
    unpack(descriptions, pointCount, adjectives);
    unpack(pointBuffer, pointCount, points);
    unpack(entries, entryCount, contents);
    unpackEdges(edges, edgeCount, from, to);
    return 0;
}

// Single-borehole form: the number and mouth are passed directly, and there is no contents list
// because all records belong to one borehole.
int TqGeGeology::math_CreateOneBoreholeDescriptiveAdjectives(
    const ZcArray<BoreholeElementInfo>& layers, int borehole, const ZcGePoint3d& mouth,
    ZcArray<DescriptiveAdjectives>& adjectives, ZcArray<ZcGePoint3d>& points, ZcArray<int>& from,
    ZcArray<int>& to) {
    using namespace tqgeology;
    const int layerTotal = layers.length();
    int pointRoom = 0;
    // The extra 1 is the mouth: four layers need room for 5 points.
    if (!capacityFromNeed({layerTotal, 1}, pointRoom)) return kNoMemory;
    // Kept for the next borehole on the thread, as the site member's are.
    struct Rooms {
        ReusedRoom<int> layerInts, descriptions, edges;
        ReusedRoom<double> powers, points;
    };
    thread_local Rooms kept;
    FlatBuffer<int> layerInts(layerTotal, 3, kept.layerInts),
        descriptions(pointRoom, 5, kept.descriptions), edges(layerTotal, 2, kept.edges);
    FlatBuffer<double> powers(layerTotal, 1, kept.powers), pointBuffer(pointRoom, 3, kept.points);
    if (!allOk(layerInts, descriptions, edges, powers, pointBuffer)) return kNoMemory;
    if (!pack(layers, layerInts, powers)) return kNoMemory;  // cannot happen: sized by the array
    // The routine takes the mouth as three consecutive doubles, so the coordinates are laid out in
    // an array.
    double mouthXyz[3] = {mouth.x, mouth.y, mouth.z};
    int layerCount = layerTotal, number = borehole, pointCount = 0, pointCap = pointRoom,
        edgeCount = 0, edgeCap = layerTotal;
    const int code = runStep(1, false, TQ_GUARD_SITE, [&] {
        return tqNativeRoutines().TQ_IG_H1B(
            layerInts.data(), powers.data(), &layerCount, &number, mouthXyz, descriptions.data(),
            pointBuffer.data(), &pointCount, &pointCap, edges.data(), &edgeCount, &edgeCap);
    });
    if (code != 0) return code;
    // Checked before the first unpack, which empties its output, so kBadCount leaves the caller's
    // arrays as they were.
    if (!canUnpack(descriptions, pointCount) || !canUnpack(pointBuffer, pointCount) ||
        !canUnpack(edges, edgeCount))
        return kBadCount;
    unpack(descriptions, pointCount, adjectives);
    unpack(pointBuffer, pointCount, points);
    unpackEdges(edges, edgeCount, from, to);
    return 0;
}

#pragma once
// The frame every TqGeGeology member shares (guards, capacity, flat buffers,
// packing and write-back), in one place for the members and their tests.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

#include "tqguard.h"
#include "tqmathematics/tqgegeology.h"

namespace tqgeology {

// Room for the items a routine may add to an array.
inline constexpr int kCapacityMargin = 1000;
// Element numbers are packed as top * 1000 + bottom, so they stay below this.
inline constexpr int kElementCodeBase = 1000;
// The buffers could not be sized (int overflow) or allocated. Chosen apart
// from every guard, exception and step code of the frame.
inline constexpr int kNoMemory = -9;
// A routine reported more items than its buffers hold (or a negative count);
// nothing is written back.
inline constexpr int kBadCount = -8;

// Step 1: the guard code of the first length below its minimum, else 0.
// Each pair is (length, minimum); the first failing pair gives -1, the
// second -2, and so on, offset by `firstCode` - 1 for members numbering
// their guards from another value (e.g. -11).
int firstGuardFailure(std::initializer_list<std::pair<int, int>> lengthAndMinimum,
                      int firstCode = -1);

// Step 2: N = 2 * (sum of lengths) + 1000, computed without overflow.
// False when N does not fit an int or a length is negative.
bool capacityFromSum(std::initializer_list<int> lengths, int& capacity);
// The product form used by one member: 2 * (product) + 1000, checked.
bool capacityFromProduct(std::initializer_list<int> factors, int& capacity);
// The plain sum of the lengths, for a buffer sized to what a routine needs;
// false when it does not fit an int or a length is negative.
bool capacityFromNeed(std::initializer_list<int> lengths, int& capacity);

// Step 6: the code returned when an exception left routine `step` (1-based).
constexpr int exceptionCode(int step) {
    return -9 - step;
}
// Step 7: the code of a multi-step member whose routine `step` returned c:
// -20 - c, -30 - c, -40 - c. Saturates instead of overflowing for extreme c.
int stepCode(int step, int c);

// Room kept from one call to the next on a thread, for a buffer written
// whole before it is read (packed input, or output read back only as far as
// the routine's counts): a call no larger than the last one touches no
// fresh memory and clears none. Room far larger than asked (four times,
// and over a million items) is given back.
template <class T>
class ReusedRoom {
public:
    // Null when the memory cannot be had.
    T* take(std::size_t count) {
        if (mSize > 4 * count && mSize > (std::size_t(1) << 20)) {
            mBlock.reset();
            mSize = 0;
        }
        if (mSize < count) {
            mBlock.reset();
            mBlock.reset(new (std::nothrow) T[count]);
            mSize = mBlock ? count : 0;
        }
        return mBlock.get();
    }

private:
    std::unique_ptr<T[]> mBlock;
    std::size_t mSize = 0;
};

// Step 3: a flat buffer of `items` items of `width` scalars, zero-filled,
// or taken from kept room without being cleared. Allocation failure and
// size overflow leave it empty (ok() false) instead of throwing, so that
// the member can return kNoMemory.
template <class T>
class FlatBuffer {
public:
    FlatBuffer(int items, int width) {
        const std::size_t room = roomFor(items, width);
        if (room == 0) return;
        mOwned.reset(new (std::nothrow) T[room]());
        settle(mOwned.get(), items, width);
    }
    FlatBuffer(int items, int width, ReusedRoom<T>& kept) {
        const std::size_t room = roomFor(items, width);
        if (room == 0) return;
        settle(kept.take(room), items, width);
    }
    bool ok() const { return mData != nullptr; }
    T* data() { return mData; }
    const T* data() const { return mData; }
    int items() const { return mItems; }
    int width() const { return mWidth; }

private:
    // The scalars to hold (at least one), 0 for a size that cannot be.
    static std::size_t roomFor(int items, int width) {
        if (items < 0 || width <= 0) return 0;
        const std::size_t count = static_cast<std::size_t>(items) * static_cast<std::size_t>(width);
        if (count / static_cast<std::size_t>(width) != static_cast<std::size_t>(items)) return 0;
        return count == 0 ? 1 : count;
    }
    void settle(T* data, int items, int width) {
        mData = data;
        if (mData) {
            mItems = items;
            mWidth = width;
        }
    }

    std::unique_ptr<T[]> mOwned;
    T* mData = nullptr;
    int mItems = 0;
    int mWidth = 0;
};

// Step 3 copies: each returns false, copying nothing, when the array holds
// more items than the buffer (the member then fails with its guard code).
bool pack(const ZcArray<ZcGePoint2d>& points, FlatBuffer<double>& buffer);
bool pack(const ZcArray<ZcGePoint3d>& points, FlatBuffer<double>& buffer);
bool pack(const ZcArray<int>& values, FlatBuffer<int>& buffer);
bool pack(const ZcArray<DescriptiveAdjectives>& records, FlatBuffer<int>& buffer);
bool pack(const ZcArray<ContentsList>& entries, FlatBuffer<int>& buffer);
// Edge list: from and to interleaved; false also when the lengths differ.
bool packEdges(const ZcArray<int>& from, const ZcArray<int>& to, FlatBuffer<int>& buffer);
// Segment list: start and end interleaved, integers apart; all three arrays
// must have one length.
bool packSegments(const ZcArray<ZcGePoint2d>& start, const ZcArray<ZcGePoint2d>& end,
                  const ZcArray<int>& tags, FlatBuffer<double>& points, FlatBuffer<int>& ints);
// Borehole layers: three ints per record in one buffer, the power in another.
bool pack(const ZcArray<BoreholeElementInfo>& layers, FlatBuffer<int>& ints,
          FlatBuffer<double>& powers);

// Step 8: false when the count a routine reported is outside 0..items (the
// member then treats the call as failed and writes nothing). `canUnpack`
// lets a member check every output before it writes any.
template <class T>
bool canUnpack(const FlatBuffer<T>& buffer, int count) {
    return buffer.ok() && count >= 0 && count <= buffer.items();
}
void unpack(const FlatBuffer<double>& buffer, int count, ZcArray<ZcGePoint2d>& points);
void unpack(const FlatBuffer<double>& buffer, int count, ZcArray<ZcGePoint3d>& points);
void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<int>& values);
void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<DescriptiveAdjectives>& records);
void unpack(const FlatBuffer<int>& buffer, int count, ZcArray<ContentsList>& entries);
void unpackEdges(const FlatBuffer<int>& buffer, int count, ZcArray<int>& from, ZcArray<int>& to);
void unpackSegments(const FlatBuffer<double>& points, const FlatBuffer<int>& ints, int count,
                    ZcArray<ZcGePoint2d>& start, ZcArray<ZcGePoint2d>& end, ZcArray<int>& tags);

// Steps 6 and 7 for one routine: runs `call` as the only guarded statement
// and gives 0 when it returned 0, exceptionCode(step) after an exception
// (reported with the guard's source and line, `site`), otherwise the
// routine's code, offset by stepCode for a member of several steps.
template <class Call>
int runStep(int step, bool multiStep, tqmath::GuardSite site, Call&& call) {
    int code = 0;
    if (!tqmath::guardedCall(site, code, std::forward<Call>(call))) return exceptionCode(step);
    if (code == 0) return 0;
    return multiStep ? stepCode(step, code) : code;
}

// For members whose result rules differ from runStep's: the routine's call
// as the only guarded statement, whether an exception left it, and its code.
struct Outcome {
    bool threw;
    int code;
};
template <class Call>
Outcome callRoutine(tqmath::GuardSite site, Call&& call) {
    int code = 0;
    const bool returned = tqmath::guardedCall(site, code, std::forward<Call>(call));
    return {!returned, code};
}

// True when every buffer could be allocated.
template <class... B>
bool allOk(const B&... buffers) {
    return (buffers.ok() && ...);
}

}  // namespace tqgeology

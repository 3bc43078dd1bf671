/*
 * Keeps elements in one heap block made with new T[], so every slot up to the physical length
 * holds a constructed object and the logical length alone says which ones count. Appends and
 * inserts that find the block full go through grow, which picks a size and leaves the move to
 * setPhysicalLength; that function and copy assignment move elements with the reallocator R.
 * Indexed access passes through checked, which reports a bad index and throws. Whatever replaces
 * the block invalidates pointers, references and iterators into it.
 */
#pragma once
// The host's growable array. Storage is a block of `physicalLength` elements of
// which the first `logicalLength` are in use; when an append overflows, the
// block grows by the growth length (at least), so repeated appends are
// amortised. The reallocator says how existing elements move to a new block:
// a byte copy for plain types, copy assignment for class types. The default is
// chosen from the element type, so a class type can never be byte-copied.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "zrx/rx/zrxabort.h"

template <class T>
class ZcArrayMemCopyReallocator {
public:
    static_assert(std::is_trivially_copyable_v<T>,
                  "a byte copy needs a trivially copyable element type");
    // The count test also covers arrays without a block, whose null pointers must not reach
    // memcpy.
    static void reallocateArray(T* dst, const T* src, int count) {
        if (count > 0)
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * count);
    }
};

template <class T>
class ZcArrayObjectCopyReallocator {
public:
    // Assigns rather than constructs, because the slots of dst already hold objects from new T[];
    // T therefore needs a default constructor as well as copy assignment.
    static void reallocateArray(T* dst, const T* src, int count) {
        for (int i = 0; i < count; ++i) dst[i] = src[i];
    }
};

template <class T>
using ZcArrayDefaultReallocator =
    std::conditional_t<std::is_trivially_copyable_v<T>, ZcArrayMemCopyReallocator<T>,
                       ZcArrayObjectCopyReallocator<T>>;

template <class T, class R = ZcArrayDefaultReallocator<T>>
class ZcArray {
public:
    // The host's default growth length.
    static constexpr int kDefaultGrowLength = 8;

    ZcArray() = default;
    // Reserves room only: the logical length stays 0. A growth length of 0 or less becomes 1, so
    // the block can still grow.
    explicit ZcArray(int initPhysicalLength, int initGrowLength = kDefaultGrowLength)
        : mGrowLength(initGrowLength > 0 ? initGrowLength : 1) {
        if (initPhysicalLength > 0) {
            mpArray = new T[initPhysicalLength];
            mPhysicalLen = initPhysicalLength;
        }
    }
    // The members start out empty, so the assignment sees no block to free; it does not copy the
    // growth length, which is why that is set here.
    ZcArray(const ZcArray& src) : mGrowLength(src.mGrowLength) { *this = src; }
    // Swapping with a freshly defaulted object leaves src empty, without a block and with the
    // default growth length.
    ZcArray(ZcArray&& src) noexcept { swapContents(src); }
    ZcArray(std::initializer_list<T> values) : ZcArray(static_cast<int>(values.size())) {
        for (const T& v : values) append(v);
    }
    ~ZcArray() { delete[] mpArray; }

    // Reuses the present block when it is large enough, so the physical length never shrinks here,
    // and this array keeps its own growth length.
    ZcArray& operator=(const ZcArray& src) {
        if (this == &src) return *this;
        if (mPhysicalLen < src.mLogicalLen) {
            delete[] mpArray;
            // The members describe an empty array before new runs: if the allocation throws, the
            // destructor will not free the old block a second time.
            mpArray = nullptr;
            mPhysicalLen = 0;
            mLogicalLen = 0;
            mpArray = new T[src.mLogicalLen];
            mPhysicalLen = src.mLogicalLen;
        }
        R::reallocateArray(mpArray, src.mpArray, src.mLogicalLen);
        mLogicalLen = src.mLogicalLen;
        return *this;
    }
    ZcArray& operator=(ZcArray&& src) noexcept {
        if (this != &src) {
            // tmp empties src and then receives this array's old block in the swap, freeing it at
            // the end of the scope.
            ZcArray tmp(std::move(src));
            swapContents(tmp);
        }
        return *this;
    }
    // Only the elements in use are compared; arrays with different block sizes or growth lengths
    // can be equal.
    bool operator==(const ZcArray& other) const {
        if (mLogicalLen != other.mLogicalLen) return false;
        for (int i = 0; i < mLogicalLen; ++i)
            if (!(mpArray[i] == other.mpArray[i])) return false;
        return true;
    }
    bool operator!=(const ZcArray& other) const { return !(*this == other); }

    T& operator[](int i) { return mpArray[checked(i)]; }
    const T& operator[](int i) const { return mpArray[checked(i)]; }
    T& at(int i) { return mpArray[checked(i)]; }
    const T& at(int i) const { return mpArray[checked(i)]; }
    T& first() { return mpArray[checked(0)]; }
    const T& first() const { return mpArray[checked(0)]; }
    // On an empty array the index is -1, which checked rejects.
    T& last() { return mpArray[checked(mLogicalLen - 1)]; }
    const T& last() const { return mpArray[checked(mLogicalLen - 1)]; }

    ZcArray& setAt(int i, const T& value) {
        mpArray[checked(i)] = value;
        return *this;
    }
    ZcArray& setAll(const T& value) {
        for (int i = 0; i < mLogicalLen; ++i) mpArray[i] = value;
        return *this;
    }

    // The index of the new element.
    int append(const T& value) {
        if (mLogicalLen >= mPhysicalLen) {
            // Growing frees the old block, so a reference into it, as in a.append(a[0]), would
            // dangle without the copy.
            const T copy = value;  // value may live in this array's block
            grow(mLogicalLen + 1);
            mpArray[mLogicalLen] = copy;
        } else {
            mpArray[mLogicalLen] = value;
        }
        return mLogicalLen++;
    }
    // A template so that a braced element, append({x, y}), never reads as an array.
    template <class A>
    requires std::is_same_v<A, ZcArray> ZcArray& append(const A& other) {
        const int n = other.mLogicalLen;
        if (n == 0) return *this;
        // Appending an array to itself goes through a temporary, so the source is a separate block
        // while this one grows.
        if (this == &other) {
            const ZcArray copy(other);
            return append<ZcArray>(copy);
        }
        // Grows at most once for the whole batch: with 6 of 8 slots used and 5 to add, 11 are
        // needed and grow makes 16 at the default growth length.
        if (mLogicalLen + n > mPhysicalLen) grow(mLogicalLen + n);
        for (int i = 0; i < n; ++i) mpArray[mLogicalLen + i] = other.mpArray[i];
        mLogicalLen += n;
        return *this;
    }
    // Inserts before index (index == length appends).
    ZcArray& insertAt(int index, const T& value) {
        if (index < 0 || index > mLogicalLen) {
            outOfRange(index);
            return *this;
        }
        // Copied even when there is room, since the shift below may overwrite the element that
        // value refers to.
        const T copy = value;
        if (mLogicalLen >= mPhysicalLen) grow(mLogicalLen + 1);
        // Runs from the end down so that each element is read before it is overwritten.
        for (int i = mLogicalLen; i > index; --i) mpArray[i] = mpArray[i - 1];
        mpArray[index] = copy;
        ++mLogicalLen;
        return *this;
    }
    ZcArray& removeAt(int index) {
        checked(index);
        for (int i = index; i + 1 < mLogicalLen; ++i) mpArray[i] = mpArray[i + 1];
        --mLogicalLen;
        return *this;
    }
    // Removes the first element equal to value at or after start; false when there is none.
    bool remove(const T& value, int start = 0) {
        int at = -1;
        if (!find(value, at, start)) return false;
        removeAt(at);
        return true;
    }
    ZcArray& removeFirst() { return removeAt(0); }
    // Only the length drops: the removed object stays constructed in its slot, holding its
    // resources until it is overwritten or the block is freed. The same goes for removeAll.
    ZcArray& removeLast() {
        checked(mLogicalLen - 1);
        --mLogicalLen;
        return *this;
    }
    ZcArray& removeAll() {
        mLogicalLen = 0;
        return *this;
    }
    // Removes the elements startIndex..endIndex inclusive.
    ZcArray& removeSubArray(int startIndex, int endIndex) {
        checked(startIndex);
        checked(endIndex);
        // Both ends must be valid indices even when they are reversed; a reversed range then
        // removes nothing.
        if (endIndex < startIndex) return *this;
        const int n = endIndex - startIndex + 1;
        // Removing 1..2 from 6 elements gives n = 2: elements 3, 4 and 5 move to 1, 2 and 3, and
        // the length becomes 4.
        for (int i = startIndex; i + n < mLogicalLen; ++i) mpArray[i] = mpArray[i + n];
        mLogicalLen -= n;
        return *this;
    }

    bool contains(const T& value, int start = 0) const {
        int at = -1;
        return find(value, at, start);
    }
    // A negative start counts as 0, and foundAt is left untouched when nothing matches.
    bool find(const T& value, int& foundAt, int start = 0) const {
        for (int i = std::max(start, 0); i < mLogicalLen; ++i) {
            if (mpArray[i] == value) {
                foundAt = i;
                return true;
            }
        }
        return false;
    }
    // The index of the first equal element, or -1.
    int find(const T& value) const {
        int at = -1;
        return find(value, at, 0) ? at : -1;
    }
    int findFrom(const T& value, int start) const {
        int at = -1;
        return find(value, at, start) ? at : -1;
    }

    int length() const { return mLogicalLen; }
    int logicalLength() const { return mLogicalLen; }
    int physicalLength() const { return mPhysicalLen; }
    int growLength() const { return mGrowLength; }
    bool isEmpty() const { return mLogicalLen == 0; }

    // New elements past the old length are value-initialised.
    ZcArray& setLogicalLength(int n) {
        if (n < 0) n = 0;
        if (n > mPhysicalLen) grow(n);
        // Slots past the old length may hold leftovers of removed elements, or indeterminate
        // values for plain types, hence the reset.
        for (int i = mLogicalLen; i < n; ++i) mpArray[i] = T();
        mLogicalLen = n;
        return *this;
    }
    // Shrinking below the logical length truncates it.
    ZcArray& setPhysicalLength(int n) {
        if (n < 0) n = 0;
        if (n == mPhysicalLen) return *this;
        // The new block is allocated before the old one is released, so a failed allocation leaves
        // the array as it was.
        T* block = n > 0 ? new T[n] : nullptr;
        const int keep = std::min(mLogicalLen, n);
        if (block) R::reallocateArray(block, mpArray, keep);
        delete[] mpArray;
        mpArray = block;
        mPhysicalLen = n;
        mLogicalLen = keep;
        return *this;
    }
    ZcArray& setGrowLength(int n) {
        if (n > 0) mGrowLength = n;
        return *this;
    }
    ZcArray& reverse() {
        std::reverse(mpArray, mpArray + mLogicalLen);
        return *this;
    }
    ZcArray& swap(int i, int j) {
        std::swap(mpArray[checked(i)], mpArray[checked(j)]);
        return *this;
    }

    // Null while the array has no block; otherwise good only until the block is next replaced.
    const T* asArrayPtr() const { return mpArray; }
    T* asArrayPtr() { return mpArray; }

    T* begin() { return mpArray; }
    T* end() { return mpArray + mLogicalLen; }
    const T* begin() const { return mpArray; }
    const T* end() const { return mpArray + mLogicalLen; }

private:
    void swapContents(ZcArray& other) noexcept {
        std::swap(mpArray, other.mpArray);
        std::swap(mPhysicalLen, other.mPhysicalLen);
        std::swap(mLogicalLen, other.mLogicalLen);
        std::swap(mGrowLength, other.mGrowLength);
    }
    // Takes the largest of three sizes. With the default growth length an empty array goes to 8,
    // then 16, then 32, where doubling overtakes 16 + 8 = 24.
    void grow(int needed) {
        int n = mPhysicalLen + mGrowLength;
        // Doubling once the block is large keeps long appends linear.
        n = std::max(n, mPhysicalLen * 2);
        n = std::max(n, needed);
        setPhysicalLength(n);
    }
    [[noreturn]] static void outOfRange(int index) {
        // zcrx_abort may return, so the throw is what keeps the noreturn promise. When aborts are
        // set to throw, AbortError leaves from here instead.
        zcrx_abort(L"ZcArray: index %d out of range", index);
        throw std::out_of_range("ZcArray index out of range");
    }
    int checked(int i) const {
        if (i < 0 || i >= mLogicalLen) outOfRange(i);
        return i;
    }

    T* mpArray = nullptr;
    int mPhysicalLen = 0;
    int mLogicalLen = 0;
    int mGrowLength = kDefaultGrowLength;
};

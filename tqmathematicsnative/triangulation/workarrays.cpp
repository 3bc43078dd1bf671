#include "internal/workarrays.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace tqn {
namespace {

// Arrays smaller than this are not worth keeping; no more than kKept of a
// type are kept, the smallest dropped first.
constexpr size_t kKeepFrom = size_t(1) << 16;
constexpr size_t kKept = 12;

// What stays kept on a thread once a routine has ended: enough for the
// flags a contour tracing reuses level after level at a million points, not
// the arrays of a whole triangulation.
constexpr size_t kKeptAfterCall = size_t(6) << 20;

template <class T>
std::vector<WorkArray<T>>& kept() {
    thread_local std::vector<WorkArray<T>> arrays;
    return arrays;
}

// Mapped arrays beyond what stays kept are given back to the system lazily:
// their pages are the system's to take whenever it wants memory, and until
// it does, the next large call finds them without touching fresh memory
// (which costs more than the triangulation itself where the machine is
// virtual). No more than kKept of a type, the smallest dropped first.
template <class T>
std::vector<WorkArray<T>>& givenBack() {
    thread_local std::vector<WorkArray<T>> arrays;
    return arrays;
}

// The smallest array of the list with room for n, or the list's size.
template <class T>
size_t smallestWithRoom(const std::vector<WorkArray<T>>& arrays, size_t n) {
    size_t best = arrays.size();
    for (size_t i = 0; i < arrays.size(); ++i)
        if (arrays[i].capacity() >= n &&
            (best == arrays.size() || arrays[i].capacity() < arrays[best].capacity()))
            best = i;
    return best;
}

// Moves v to the list, dropping the smallest when it holds more than kKept.
template <class T>
void addBounded(std::vector<WorkArray<T>>& arrays, WorkArray<T>&& v) {
    arrays.push_back(std::move(v));
    if (arrays.size() > kKept) {
        auto smallest = std::min_element(arrays.begin(), arrays.end(), [](auto& a, auto& b) {
            return a.capacity() < b.capacity();
        });
        arrays.erase(smallest);
    }
}

// The largest kept array of the type, with its size in bytes.
template <class T>
size_t largestKept(size_t& index) {
    auto& arrays = kept<T>();
    size_t best = 0;
    index = arrays.size();
    for (size_t i = 0; i < arrays.size(); ++i)
        if (workBytes(arrays[i].capacity() * sizeof(T)) > best) {
            best = workBytes(arrays[i].capacity() * sizeof(T));
            index = i;
        }
    return best;
}

template <class T>
size_t keptBytesOf() {
    size_t bytes = 0;
    for (const auto& v : kept<T>()) bytes += workBytes(v.capacity() * sizeof(T));
    return bytes;
}

size_t keptArrayBytes() {
    return keptBytesOf<int>() + keptBytesOf<double>() + keptBytesOf<uint8_t>() +
           keptBytesOf<uint64_t>();
}

// Mapped arrays: a 2 MB page is zeroed in one fault where 4 KB pages take
// 512, and each fault costs far more than zeroing its page.
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kMappedFrom = size_t(1) << 20;

size_t roundToLargePages(size_t bytes) {
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

}  // namespace

size_t workBytes(size_t bytes) {
    return bytes < kMappedFrom ? bytes : roundToLargePages(bytes);
}

void* allocateWork(size_t bytes) {
    if (bytes < kMappedFrom) return ::operator new(bytes);
    if (bytes > (size_t(1) << 46)) throw std::bad_alloc();
    const size_t size = roundToLargePages(bytes);
    // Mapped a large page more than needed, then cut to a 2 MB boundary.
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const auto aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const size_t after = start + size + kLargePage - (aligned + size);
    if (after > 0) munmap(reinterpret_cast<void*>(aligned + size), after);
    // Only advice: where large pages are not given, 4 KB pages come.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void releaseWork(void* data, size_t bytes) {
    if (!data) return;
    if (bytes < kMappedFrom) {
        ::operator delete(data);
        return;
    }
    munmap(data, roundToLargePages(bytes));
}

namespace {

// Takes the kept array i out of use: a mapped one is given back lazily, one
// from the heap (or one the system refuses to take lazily) is released.
template <class T>
void giveBack(size_t i) {
    auto& arrays = kept<T>();
    WorkArray<T> v;
    v.swap(arrays[i]);
    arrays.erase(arrays.begin() + i);
    const size_t bytes = v.capacity() * sizeof(T);
    if (bytes >= kMappedFrom && madvise(v.data(), workBytes(bytes), MADV_FREE) == 0)
        addBounded(givenBack<T>(), std::move(v));
}

}  // namespace

void trimKeptArrays() {
    // The largest go first: they are the ones a single large call left.
    for (size_t total = keptArrayBytes(); total > kKeptAfterCall;) {
        size_t i[4];
        size_t bytes[4] = {largestKept<int>(i[0]), largestKept<double>(i[1]),
                           largestKept<uint8_t>(i[2]), largestKept<uint64_t>(i[3])};
        int type = int(std::max_element(bytes, bytes + 4) - bytes);
        if (bytes[type] == 0) break;
        if (type == 0) giveBack<int>(i[0]);
        if (type == 1) giveBack<double>(i[1]);
        if (type == 2) giveBack<uint8_t>(i[2]);
        if (type == 3) giveBack<uint64_t>(i[3]);
        total -= bytes[type];
    }
}

template <class T>
WorkArray<T> spare(size_t n) {
    WorkArray<T> v;
    // One kept, else one given back that the system may not have taken yet
    // (a page it took comes back as a fresh one when written).
    for (auto* arrays : {&kept<T>(), &givenBack<T>()}) {
        const size_t best = smallestWithRoom(*arrays, n);
        if (best == arrays->size()) continue;
        v.swap((*arrays)[best]);
        arrays->erase(arrays->begin() + best);
        break;
    }
    v.clear();
    // An eighth more than asked, so that a later call a little larger (a few
    // crossings or appended points more) still finds it big enough, and all
    // of the pages it takes up.
    if (v.capacity() < n) v.reserve(workBytes((n + n / 8 + 1024) * sizeof(T)) / sizeof(T));
    return v;
}

template <class T>
void keep(WorkArray<T>& v) {
    if (v.capacity() < kKeepFrom) return;
    v.clear();
    addBounded(kept<T>(), std::move(v));
    v = WorkArray<T>();
}

template WorkArray<int> spare<int>(size_t);
template WorkArray<double> spare<double>(size_t);
template WorkArray<uint8_t> spare<uint8_t>(size_t);
template WorkArray<uint64_t> spare<uint64_t>(size_t);
template void keep<int>(WorkArray<int>&);
template void keep<double>(WorkArray<double>&);
template void keep<uint8_t>(WorkArray<uint8_t>&);
template void keep<uint64_t>(WorkArray<uint64_t>&);

}  // namespace tqn

#pragma once
// The work arrays of the surface routines: memory taken in large pages,
// and arrays handed on from one routine to the next.
#include <cstddef>
#include <vector>

namespace tqn {

// Memory of the work arrays. One of a megabyte or more is mapped on its
// own, in whole 2 MB pages asked to be large ones, and unmapped when it
// goes: fresh memory is then touched in 2 MB steps instead of 4 KB ones,
// which at a million points saves tens of thousands of page faults per
// call. Smaller ones come from the heap.
void* allocateWork(size_t bytes);
void releaseWork(void* data, size_t bytes);
// The bytes an allocation of `bytes` takes up (whole large pages when mapped).
size_t workBytes(size_t bytes);

template <class T>
struct WorkAllocator {
    using value_type = T;
    WorkAllocator() = default;
    template <class U>
    WorkAllocator(const WorkAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(allocateWork(n * sizeof(T))); }
    void deallocate(T* data, size_t n) { releaseWork(data, n * sizeof(T)); }
    template <class U>
    bool operator==(const WorkAllocator<U>&) const {
        return true;
    }
    template <class U>
    bool operator!=(const WorkAllocator<U>&) const {
        return false;
    }
};
template <class T>
using WorkArray = std::vector<T, WorkAllocator<T>>;

// Work arrays handed on within a routine and, up to a few megabytes, from
// one routine to the next on the same thread. spare() gives an empty array
// with room for at least n (one kept from earlier when there is one); keep()
// takes one back for later use, leaving the argument empty.
template <class T>
WorkArray<T> spare(size_t n);
template <class T>
void keep(WorkArray<T>& v);
// Called when a routine ends: what is kept beyond a few megabytes is
// released (the largest first), so that a host session does not hold the
// work memory of its largest triangulation for good.
void trimKeptArrays();

}  // namespace tqn

#pragma once
// The heap a benchmark holds: every operator new and delete of the program
// (the modules' too) counted through malloc's usable size, with the highest
// figure since the last reset. Include it in one source of a benchmark only:
// it replaces the global allocation functions.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace heappeak {

inline std::atomic<long long> gHeld{0};
inline std::atomic<long long> gPeak{0};

inline void* take(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) return nullptr;
    const long long held = gHeld += static_cast<long long>(malloc_usable_size(block));
    long long peak = gPeak.load();
    while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
    }
    return block;
}

inline void give(void* block) {
    if (!block) return;
    gHeld -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

// The bytes held now; the peak starts again from them.
inline long long reset() {
    gPeak = gHeld.load();
    return gHeld.load();
}
inline long long held() {
    return gHeld.load();
}
inline long long peak() {
    return gPeak.load();
}

}  // namespace heappeak

void* operator new(std::size_t size) {
    if (void* block = heappeak::take(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = heappeak::take(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return heappeak::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return heappeak::take(size);
}
void operator delete(void* block) noexcept {
    heappeak::give(block);
}
void operator delete[](void* block) noexcept {
    heappeak::give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    heappeak::give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    heappeak::give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    heappeak::give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    heappeak::give(block);
}

#pragma once
// A memory pool kept by a module's library for its records. It is built in
// the library's own storage on first use and never destroyed, so records
// held by statics that go later still give their room back. As the library
// is unloaded it hands back what it holds (Pool::releaseIfUnused, which keeps
// the room of any record still out): memory left in a pool of an unloaded
// library would otherwise stay held with nothing to reach it.
//
// Define one as a namespace-scope object of the file that uses the pool: it
// is made as the library loads, before the pool's first use, so its
// destructor runs after the statics made later.
#include <mutex>
#include <new>
#include <utility>

template <class Pool>
class TqBsLibraryPool {
public:
    constexpr TqBsLibraryPool() noexcept {}
    TqBsLibraryPool(const TqBsLibraryPool&) = delete;
    TqBsLibraryPool& operator=(const TqBsLibraryPool&) = delete;
    ~TqBsLibraryPool() {
        if (m_pool) m_pool->releaseIfUnused();
    }

    // The pool, made from `args` on the first call.
    template <class... Args>
    Pool& get(Args&&... args) {
        std::call_once(m_made, [&] { m_pool = ::new (m_room) Pool(std::forward<Args>(args)...); });
        return *m_pool;
    }

private:
    alignas(Pool) unsigned char m_room[sizeof(Pool)];
    std::once_flag m_made;
    Pool* m_pool = nullptr;
};

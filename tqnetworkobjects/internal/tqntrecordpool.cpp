/*
 * Hands out fixed-size records, first from a list of returned ones and then from the uncarved tail
 * of the newest block. The static calls pick a shared pool or the general heap by size alone,
 * which is why giving back needs the size that was taken. Each pool guards its list, carving
 * pointers and count with its own mutex.
 */
#include "tqntrecordpool.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "tqbase/tqbslibrarypool.h"

namespace {

// Records are rounded to the strictest alignment.
constexpr std::size_t kUnit = alignof(std::max_align_t);
// Records up to this size are pooled, one pool per multiple of the unit.
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kPoolCount = kLargestPooled / kUnit;

std::size_t roundedSize(std::size_t size) {
    // With a unit of 16, a size of 17 becomes 32. Zero is raised to 1 first, so the result is at
    // least one unit and the index in `of` cannot fall below 0.
    return (std::max(size, std::size_t(1)) + kUnit - 1) / kUnit * kUnit;
}

}  // namespace

TqNtRecordPool::TqNtRecordPool(std::size_t recordSize) {
    // Every record keeps the strictest alignment and has room for the link.
    m_size = roundedSize(std::max(recordSize, sizeof(Free)));
}

namespace {

// The shared pools, one per rounded size.
class SharedPools {
public:
    SharedPools() : SharedPools(std::make_index_sequence<kPoolCount>()) {}
    // With a unit of 16, sizes 1 to 16 use pool 0 and 1009 to 1024 use pool 63; `shared` has
    // already refused larger ones.
    TqNtRecordPool& of(std::size_t size) { return m_pools[roundedSize(size) / kUnit - 1]; }
    void releaseIfUnused() noexcept {
        for (TqNtRecordPool& pool : m_pools) pool.releaseIfUnused();
    }

private:
    // The pack builds each pool in place, since a pool can be neither copied nor moved.
    template <std::size_t... I>
    explicit SharedPools(std::index_sequence<I...>) : m_pools{TqNtRecordPool((I + 1) * kUnit)...} {}
    std::array<TqNtRecordPool, kPoolCount> m_pools;
};

TqBsLibraryPool<SharedPools> g_sharedPools;

}  // namespace

TqNtRecordPool* TqNtRecordPool::shared(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return nullptr;
    return &g_sharedPools.get().of(size);
}

std::size_t TqNtRecordPool::blockCount() {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_blocks.size();
}

void TqNtRecordPool::releaseIfUnused() noexcept {
    const std::lock_guard<std::mutex> hold(m_lock);
    // A record still out lies inside some block, so a single one keeps them all.
    if (m_taken > 0) return;
    // The swap frees the vector's own storage too. The list and carving pointers led into these
    // blocks, so they must be cleared with them.
    decltype(m_blocks)().swap(m_blocks);
    m_free = nullptr;
    m_next = m_end = nullptr;
    m_blockRecords = kFirstBlock;
}

void* TqNtRecordPool::takeRoom(std::size_t size) {
    if (TqNtRecordPool* pool = shared(size)) return pool->take();
    return ::operator new(size);
}

void TqNtRecordPool::giveBack(void* record, std::size_t size) noexcept {
    if (TqNtRecordPool* pool = shared(size))
        pool->give(record);
    else
        ::operator delete(record);
}

void* TqNtRecordPool::take() {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (Free* record = m_free) {
        m_free = record->next;
        ++m_taken;
        return record;
    }
    if (m_next == m_end) {
        const std::size_t bytes = m_size * m_blockRecords;
        const std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        m_blocks.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(units));
        m_next = reinterpret_cast<unsigned char*>(m_blocks.back().get());
        m_end = m_next + m_size * m_blockRecords;
        // Blocks hold 8, 16, 32 and so on up to 1024 records. The count doubles only after the
        // allocation succeeded, so a throw leaves the pool as it was.
        m_blockRecords = std::min(2 * m_blockRecords, kLargestBlock);
    }
    void* record = m_next;
    m_next += m_size;
    ++m_taken;
    return record;
}

void TqNtRecordPool::give(void* record) noexcept {
    if (!record) return;
    const std::lock_guard<std::mutex> hold(m_lock);
    auto* freed = static_cast<Free*>(record);
    // The link overwrites the record's first bytes, so its contents must be finished with by now.
    freed->next = m_free;
    m_free = freed;
    --m_taken;
}

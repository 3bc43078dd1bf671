#include "tqntrecordpool.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

// Records are rounded to the strictest alignment.
constexpr std::size_t kUnit = alignof(std::max_align_t);
// Records up to this size are pooled, one pool per multiple of the unit.
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kPoolCount = kLargestPooled / kUnit;

std::size_t roundedSize(std::size_t size) {
    return (std::max(size, std::size_t(1)) + kUnit - 1) / kUnit * kUnit;
}

}  // namespace

TqNtRecordPool::TqNtRecordPool(std::size_t recordSize) {
    // Every record keeps the strictest alignment and has room for the link.
    m_size = roundedSize(std::max(recordSize, sizeof(Free)));
}

namespace {

std::array<TqNtRecordPool*, kPoolCount>* s_sharedPools = nullptr;

// Made as the library loads, before the pools' first use, so it goes after
// the statics made later: the blocks go with the library when no record is
// left, instead of staying held with nothing to reach them.
struct SharedPoolsRelease {
    ~SharedPoolsRelease() { TqNtRecordPool::releaseSharedIfUnused(); }
} g_sharedPoolsRelease;

}  // namespace

TqNtRecordPool* TqNtRecordPool::shared(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return nullptr;
    static std::array<TqNtRecordPool*, kPoolCount>* pools = [] {
        alignas(TqNtRecordPool) static unsigned char room[kPoolCount][sizeof(TqNtRecordPool)];
        static std::array<TqNtRecordPool*, kPoolCount> all;
        for (std::size_t i = 0; i < kPoolCount; ++i)
            all[i] = new (room[i]) TqNtRecordPool((i + 1) * kUnit);
        return s_sharedPools = &all;
    }();
    return (*pools)[roundedSize(size) / kUnit - 1];
}

void TqNtRecordPool::releaseSharedIfUnused() noexcept {
    if (!s_sharedPools) return;
    for (TqNtRecordPool* pool : *s_sharedPools) pool->releaseIfUnused();
}

void TqNtRecordPool::releaseIfUnused() noexcept {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_taken > 0) return;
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
    freed->next = m_free;
    m_free = freed;
    --m_taken;
}

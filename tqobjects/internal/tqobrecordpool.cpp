#include "tqobrecordpool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Records are rounded to the strictest alignment.
constexpr std::size_t kUnit = alignof(std::max_align_t);
// The first block holds a few records from the general heap, so that a
// drawing of a few points costs little; the others are mapped blocks of
// this size, at its alignment (a large page).
constexpr std::size_t kFirstRecords = 64;
constexpr std::size_t kMappedBlock = std::size_t(2) << 20;

// A mapped block at the large page's alignment, or null.
unsigned char* mapBlock() {
    const std::size_t span = 2 * kMappedBlock;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kMappedBlock - 1) & ~std::uintptr_t(kMappedBlock - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + kMappedBlock;
    if (start + span > end) ::munmap(reinterpret_cast<void*>(end), start + span - end);
    auto* block = reinterpret_cast<unsigned char*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(block, kMappedBlock, MADV_HUGEPAGE);  // a hint: refused where not offered
#endif
    return block;
}

}  // namespace

TqObRecordPool::TqObRecordPool(std::size_t recordSize) {
    // Every record keeps the strictest alignment and has room for the link.
    const std::size_t size = std::max({recordSize, sizeof(Free), std::size_t(1)});
    m_size = (size + kUnit - 1) / kUnit * kUnit;
}

TqObRecordPool::~TqObRecordPool() {
    freeBlocks();
}

void TqObRecordPool::freeBlocks() noexcept {
    for (const Block& b : m_blocks) {
        if (b.mapped)
            ::munmap(b.data, b.bytes);
        else
            ::operator delete(b.data);
    }
    std::vector<Block>().swap(m_blocks);
}

void TqObRecordPool::releaseIfUnused() noexcept {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_taken > 0) return;
    freeBlocks();
    m_free = nullptr;
    m_current = 0;
    m_next = m_end = nullptr;
}

void TqObRecordPool::carve(std::size_t index) {
    if (index == m_blocks.size()) {
        Block b{};
        if (m_blocks.empty() || m_size > kMappedBlock / 4) {
            // The first block, or records too large for a mapped block.
            b.bytes = m_size * (m_blocks.empty() ? kFirstRecords : 4);
            b.data = static_cast<unsigned char*>(::operator new(b.bytes));
        } else {
            b.data = mapBlock();
            if (!b.data) throw std::bad_alloc();
            b.bytes = kMappedBlock;
            b.mapped = true;
        }
        m_blocks.push_back(b);
    }
    m_current = index;
    m_next = m_blocks[index].data;
    m_end = m_next + m_blocks[index].bytes / m_size * m_size;
}

void* TqObRecordPool::take() {
    const std::lock_guard<std::mutex> hold(m_lock);
    void* record = nullptr;
    if (Free* first = m_free) {
        m_free = first->next;
        record = first;
    } else {
        if (m_next == m_end) carve(m_blocks.empty() ? 0 : m_current + 1);
        record = m_next;
        m_next += m_size;
    }
    ++m_taken;
    return record;
}

void TqObRecordPool::give(void* record) noexcept {
    if (!record) return;
    const std::lock_guard<std::mutex> hold(m_lock);
    auto* freed = static_cast<Free*>(record);
    freed->next = m_free;
    m_free = freed;
    if (--m_taken > 0) return;
    // The last record back: carving starts over at the first block, in the
    // pages already in use. Handing them to the system instead (lazily freed)
    // made the next drawing's open twice as slow where pages are small: each
    // page taken up again cost as much as a fresh one.
    m_free = nullptr;
    m_current = 0;
    m_next = m_blocks.front().data;
    m_end = m_next + m_blocks.front().bytes / m_size * m_size;
}

std::size_t TqObRecordPool::taken() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_taken;
}

std::size_t TqObRecordPool::blockCount() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_blocks.size();
}

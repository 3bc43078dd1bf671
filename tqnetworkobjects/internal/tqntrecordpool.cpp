#include "tqntrecordpool.h"

#include <algorithm>

TqNtRecordPool::TqNtRecordPool(std::size_t recordSize) {
    // Every record keeps the strictest alignment and has room for the link.
    const std::size_t unit = sizeof(std::max_align_t);
    m_size = (std::max(recordSize, sizeof(Free)) + unit - 1) / unit * unit;
}

void* TqNtRecordPool::take() {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (!m_free) {
        const std::size_t units = m_size / sizeof(std::max_align_t);
        m_blocks.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(units * kPerBlock));
        auto* base = reinterpret_cast<unsigned char*>(m_blocks.back().get());
        for (std::size_t i = kPerBlock; i-- > 0;) {
            auto* record = reinterpret_cast<Free*>(base + i * m_size);
            record->next = m_free;
            m_free = record;
        }
    }
    Free* record = m_free;
    m_free = record->next;
    return record;
}

void TqNtRecordPool::give(void* record) noexcept {
    if (!record) return;
    const std::lock_guard<std::mutex> hold(m_lock);
    auto* freed = static_cast<Free*>(record);
    freed->next = m_free;
    m_free = freed;
}

#pragma once
// Room for records of one size taken from blocks of many: a network takes a
// record per run at every vertex, and a block a thousand at a time spares the
// general heap a call and a header per record. Records given back are reused
// first; the blocks stay with the pool for the records to come.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class TqNtRecordPool {
public:
    explicit TqNtRecordPool(std::size_t recordSize);
    TqNtRecordPool(const TqNtRecordPool&) = delete;
    TqNtRecordPool& operator=(const TqNtRecordPool&) = delete;

    std::size_t recordSize() const { return m_size; }
    // Room for one record of the pool's size; throws std::bad_alloc.
    void* take();
    void give(void* record) noexcept;

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kPerBlock = 1024;
    std::size_t m_size;
    std::mutex m_lock;
    Free* m_free = nullptr;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_blocks;
};

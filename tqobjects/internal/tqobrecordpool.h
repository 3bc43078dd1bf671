#pragma once
// Room for records of one size, carved from large blocks: a drawing of a
// million survey points takes a record per point. Records given back are
// reused first. When the last record is given back (the drawings holding
// them are closed), the pool starts again from its first block: a drawing
// opened next reuses pages already in use instead of faulting in fresh ones,
// a cost far above the reading itself. The blocks stay with the pool.
// Blocks after the first are mapped on their own, on large pages where the
// system offers them.
#include <cstddef>
#include <mutex>
#include <vector>

class TqObRecordPool {
public:
    explicit TqObRecordPool(std::size_t recordSize);
    TqObRecordPool(const TqObRecordPool&) = delete;
    TqObRecordPool& operator=(const TqObRecordPool&) = delete;
    ~TqObRecordPool();

    std::size_t recordSize() const { return m_size; }
    // Room for one record of the pool's size; throws std::bad_alloc.
    void* take();
    void give(void* record) noexcept;
    // The records taken and not given back.
    std::size_t taken() const;
    // The blocks held (the first one included).
    std::size_t blockCount() const;
    // Hands every block back to the system when no record is taken, as the
    // library holding the pool is unloaded; the pool starts afresh.
    void releaseIfUnused() noexcept;

private:
    struct Free {
        Free* next;
    };
    struct Block {
        unsigned char* data;
        std::size_t bytes;
        bool mapped;
    };
    // Starts carving the block `index`, making it first when it is new.
    void carve(std::size_t index);
    void freeBlocks() noexcept;

    std::size_t m_size;
    mutable std::mutex m_lock;
    Free* m_free = nullptr;
    std::vector<Block> m_blocks;
    std::size_t m_current = 0;  // the block being carved
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    std::size_t m_taken = 0;
};

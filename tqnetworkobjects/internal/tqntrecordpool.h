#pragma once
// Room for records of one size taken from blocks of many: a network takes a
// node record per vertex and a record per run, and blocks spare the general
// heap a call and a header per record. Records given back are reused first;
// the blocks stay with the pool for the records to come. A block is carved
// as records are taken, so a pool touches no more memory than its records,
// and blocks grow from a few records to a thousand, so that a kind of record
// seldom used costs little.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class TqNtRecordPool {
public:
    explicit TqNtRecordPool(std::size_t recordSize);
    TqNtRecordPool(const TqNtRecordPool&) = delete;
    TqNtRecordPool& operator=(const TqNtRecordPool&) = delete;

    // The shared pool for records of `size` bytes (one per rounded size), or
    // null for records too large to pool. Kept by the library (see
    // TqBsLibraryPool): records held until the program ends are still given
    // back.
    static TqNtRecordPool* shared(std::size_t size);
    // Room for a record of `size` bytes: from the shared pool of that size,
    // else the general heap. `giveBack` takes the same size.
    static void* takeRoom(std::size_t size);
    static void giveBack(void* record, std::size_t size) noexcept;

    std::size_t recordSize() const { return m_size; }
    // Room for one record of the pool's size; throws std::bad_alloc.
    void* take();
    void give(void* record) noexcept;
    // Hands every block back when no record is taken, as the library
    // holding the pool is unloaded; the pool starts afresh.
    void releaseIfUnused() noexcept;
    // The blocks held.
    std::size_t blockCount();

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kFirstBlock = 8;
    static constexpr std::size_t kLargestBlock = 1024;
    std::size_t m_size;
    std::mutex m_lock;
    Free* m_free = nullptr;
    // The part of the last block not yet handed out.
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    std::size_t m_blockRecords = kFirstBlock;
    std::size_t m_taken = 0;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_blocks;
};

// The packed records of a recordset: a record packed and unpacked, and the
// mapped blocks that hold the records, with the pool that keeps the blocks
// of closed recordsets.
#include "internal/adostore.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <mutex>

#include "wincore/codepage.h"

namespace tqcom::ado::detail {

void packBytes(std::string& out, Value::Kind kind, std::string_view bytes) {
    out += static_cast<char>(kind);
    const auto n = static_cast<std::uint32_t>(bytes.size());
    char raw[sizeof n];
    std::memcpy(raw, &n, sizeof n);
    out.append(raw, sizeof n);
    out.append(bytes);
}
void packValues(const std::vector<Value>& values, std::string& out) {
    for (const Value& v : values) switch (v.kind) {
            case Value::kNull:
                out += static_cast<char>(Value::kNull);
                break;
            case Value::kInt:
                packNumber(out, Value::kInt, v.i);
                break;
            case Value::kReal:
                packNumber(out, Value::kReal, v.r);
                break;
            case Value::kText:
                packBytes(out, Value::kText, wc::toUtf8(v.text));
                break;
            case Value::kBlob:
                packBytes(out, Value::kBlob, v.bytes);
                break;
        }
}
// The `count` fields packed at `p`, into `row` (its buffers reused).
void unpackValues(const char* p, std::size_t count, std::vector<Value>& row) {
    row.resize(count);
    for (Value& v : row) {
        v.kind = static_cast<Value::Kind>(*p++);
        switch (v.kind) {
            case Value::kNull:
                break;
            case Value::kInt:
                std::memcpy(&v.i, p, sizeof v.i);
                p += sizeof v.i;
                break;
            case Value::kReal:
                std::memcpy(&v.r, p, sizeof v.r);
                p += sizeof v.r;
                break;
            case Value::kText:
            case Value::kBlob: {
                std::uint32_t n = 0;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n;
                if (v.kind == Value::kBlob)
                    v.bytes.assign(p, n);
                else
                    wc::assignFromUtf8(v.text, std::string_view(p, n));
                p += n;
                break;
            }
        }
    }
}

namespace {

void* mapPacked(std::size_t bytes) {
    if (bytes < kPackedLargePage) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) raise(E_OUTOFMEMORY, L"Out of memory.");
        return p;
    }
    // `bytes` is a multiple of the large page: a mapping one page longer holds
    // an aligned run of that length; the ends beyond it are returned.
    void* p = mmap(nullptr, bytes + kPackedLargePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) raise(E_OUTOFMEMORY, L"Out of memory.");
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kPackedLargePage - 1) & ~(kPackedLargePage - 1);
    if (aligned > start) munmap(p, aligned - start);
    const std::uintptr_t tail = aligned + bytes;
    if (start + bytes + kPackedLargePage > tail)
        munmap(reinterpret_cast<void*>(tail), start + bytes + kPackedLargePage - tail);
    // Only advice: where large pages are not given, pages come as usual.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
// Blocks of closed recordsets, kept for the next recordset to fill: a fresh
// mapping is faulted in page by page and its unmapping flushes the TLB,
// which together cost more than the records put in it. What is kept is
// bounded; a block beyond that is unmapped as before.
class PackedBlockPool {
public:
    static PackedBlockPool& instance() {
        // Never destroyed: recordsets held in statics close after it would be.
        static auto* pool = new PackedBlockPool();
        return *pool;
    }
    // A kept block of exactly `bytes`, or null.
    void* take(std::size_t bytes) {
        const std::lock_guard<std::mutex> held(m_lock);
        for (std::size_t i = m_blocks.size(); i-- > 0;)
            if (m_blocks[i].second == bytes) {
                void* p = m_blocks[i].first;
                m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(i));
                m_held -= bytes;
                return p;
            }
        return nullptr;
    }
    // False when keeping the block would hold too much.
    bool give(void* p, std::size_t bytes) {
        const std::lock_guard<std::mutex> held(m_lock);
        if (m_held + bytes > kHeldMost) return false;
        m_blocks.emplace_back(p, bytes);
        m_held += bytes;
        return true;
    }

private:
    static constexpr std::size_t kHeldMost = std::size_t(64) << 20;
    std::mutex m_lock;
    std::vector<std::pair<void*, std::size_t>> m_blocks;
    std::size_t m_held = 0;
};

}  // namespace

PackedBlock::PackedBlock(std::size_t capacity) : m_capacity(capacity) {
    m_data = static_cast<char*>(PackedBlockPool::instance().take(capacity));
    if (!m_data) m_data = static_cast<char*>(mapPacked(capacity));
}
PackedBlock::~PackedBlock() {
    if (m_data && !PackedBlockPool::instance().give(m_data, m_capacity)) munmap(m_data, m_capacity);
}

}  // namespace tqcom::ado::detail

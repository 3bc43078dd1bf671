#include "com/bstr.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <new>
#include <vector>

#include "internal/bstrblocks.h"

namespace {

// The count of characters lives in front of the text, as on Windows. Its
// top bit marks a text laid in a block (see allocBlockString).
struct BstrHeader {
    std::size_t count;
};
constexpr std::size_t kTextInBlock = std::size_t(1) << 63;

BstrHeader* headerOf(BSTR b) {
    return reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(b) - sizeof(BstrHeader));
}

// A block of texts: 2 MB on a 2 MB boundary, its count of live texts at its
// start (the block's maker holds one while it fills the block).
constexpr std::size_t kTextBlockBytes = std::size_t(2) << 20;
constexpr std::size_t kTextBlockStart = 64;  // where the first text goes
constexpr std::size_t kLongestTextInBlock = kTextBlockBytes / 16;

struct TextBlock {
    std::atomic<std::size_t> live;
};

TextBlock* textBlockOf(const BstrHeader* header) {
    return reinterpret_cast<TextBlock*>(reinterpret_cast<std::uintptr_t>(header) &
                                        ~(kTextBlockBytes - 1));
}

// Blocks whose texts are all freed, kept (pages already in place) for the
// next ones; beyond the bound a block is unmapped.
class TextBlockPool {
public:
    static TextBlockPool& instance() {
        // Never destroyed: texts may be freed while statics are destroyed.
        static auto* pool = new TextBlockPool();
        return *pool;
    }
    TextBlock* take() {
        {
            const std::lock_guard<std::mutex> held(m_lock);
            if (!m_free.empty()) {
                void* p = m_free.back();
                m_free.pop_back();
                return new (p) TextBlock{{1}};
            }
        }
        // A mapping one block longer holds an aligned block; the ends are returned.
        void* p = mmap(nullptr, 2 * kTextBlockBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (start + kTextBlockBytes - 1) & ~(kTextBlockBytes - 1);
        if (aligned > start) munmap(p, aligned - start);
        if (start + 2 * kTextBlockBytes > aligned + kTextBlockBytes)
            munmap(reinterpret_cast<void*>(aligned + kTextBlockBytes),
                   start + 2 * kTextBlockBytes - (aligned + kTextBlockBytes));
        // Only advice: where large pages are not given, pages come as usual.
        madvise(reinterpret_cast<void*>(aligned), kTextBlockBytes, MADV_HUGEPAGE);
        return new (reinterpret_cast<void*>(aligned)) TextBlock{{1}};
    }
    void give(TextBlock* block) {
        block->~TextBlock();
        {
            const std::lock_guard<std::mutex> held(m_lock);
            if (m_free.size() < kKeptMost) {
                m_free.push_back(block);
                return;
            }
        }
        munmap(block, kTextBlockBytes);
    }

private:
    static constexpr std::size_t kKeptMost = 16;  // 32 MB
    std::mutex m_lock;
    std::vector<void*> m_free;
};

void releaseTextIn(TextBlock* block) {
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        TextBlockPool::instance().give(block);
}

// The block a thread is filling, let go when full or when the thread ends.
struct TextBlockCursor {
    TextBlock* block = nullptr;
    std::size_t used = 0;
    ~TextBlockCursor() { retire(); }
    void retire() {
        if (block) releaseTextIn(block);
        block = nullptr;
    }
};

}  // namespace

BSTR tqcom::allocBlockString(const OLECHAR* strIn, UINT ui) {
    // Texts start on 16 bytes, as the heap's do.
    const std::size_t bytes =
        (sizeof(BstrHeader) + (static_cast<std::size_t>(ui) + 1) * sizeof(OLECHAR) + 15) &
        ~std::size_t(15);
    if (bytes > kLongestTextInBlock) return SysAllocStringLen(strIn, ui);
    thread_local TextBlockCursor cursor;
    if (!cursor.block || cursor.used + bytes > kTextBlockBytes) {
        cursor.retire();
        cursor.block = TextBlockPool::instance().take();
        if (!cursor.block) return SysAllocStringLen(strIn, ui);
        cursor.used = kTextBlockStart;
    }
    auto* header =
        reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(cursor.block) + cursor.used);
    cursor.used += bytes;
    cursor.block->live.fetch_add(1, std::memory_order_relaxed);
    header->count = ui | kTextInBlock;
    BSTR text = reinterpret_cast<BSTR>(header + 1);
    if (strIn) {
        std::wmemcpy(text, strIn, ui);
    } else {
        std::wmemset(text, 0, ui);
    }
    text[ui] = 0;
    return text;
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    void* block =
        std::malloc(sizeof(BstrHeader) + (static_cast<std::size_t>(ui) + 1) * sizeof(OLECHAR));
    if (!block) return nullptr;
    auto* header = static_cast<BstrHeader*>(block);
    header->count = ui;
    BSTR text = reinterpret_cast<BSTR>(header + 1);
    if (strIn) {
        std::wmemcpy(text, strIn, ui);
    } else {
        std::wmemset(text, 0, ui);
    }
    text[ui] = 0;
    return text;
}

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz) return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz)));
}

BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, unsigned int len) {
    if (!pbstr) return FALSE;
    BSTR fresh = SysAllocStringLen(psz, len);
    if (!fresh) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

BOOL SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (!pbstr) return FALSE;
    return SysReAllocStringLen(pbstr, psz, psz ? static_cast<UINT>(std::wcslen(psz)) : 0);
}

void SysFreeString(BSTR bstrString) {
    if (!bstrString) return;
    BstrHeader* header = headerOf(bstrString);
    if (header->count & kTextInBlock)
        releaseTextIn(textBlockOf(header));
    else
        std::free(header);
}

UINT tqcom::bstrCharCount(BSTR bstr) {
    return bstr ? static_cast<UINT>(headerOf(bstr)->count & ~kTextInBlock) : 0;
}

UINT SysStringLen(BSTR pbstr) {
    const UINT count = tqcom::bstrCharCount(pbstr);
    UINT units = count;
    for (UINT i = 0; i < count; ++i) {
        if (static_cast<std::uint32_t>(pbstr[i]) > 0xFFFF) ++units;
    }
    return units;
}

UINT SysStringByteLen(BSTR bstr) {
    return 2 * SysStringLen(bstr);
}

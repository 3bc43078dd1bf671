/*
 * Keeps a list of object ids in insertion order with quick membership tests, in one of two modes.
 * While the ids strictly increase, lookups are binary searches and no counts are kept; the first
 * id that breaks the order switches the list to a count per id, and it stays so until it is
 * cleared, assigned or moved from. Single appends refuse duplicates, but assignment from an array
 * keeps them. Storage comes from a block pool shared by the lists, and the array form is built on
 * demand, so each change of content must go through changed().
 */
#include "tqstyles/tqstreferencelist.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "tqbase/tqbslibrarypool.h"
#include "zrx/rx/zrxabort.h"

namespace {

// The list fills raw malloc memory and moves ids with memcpy and memmove, and no destructor runs
// before a block is freed. That is only valid while these traits hold.
static_assert(std::is_trivially_copyable_v<ZcDbObjectId> &&
              std::is_trivially_destructible_v<ZcDbObjectId>);

// Blocks of this many ids or more are kept when let go (up to a bound) and
// taken again by the next list that grows to their size.
constexpr int kKeptFrom = 4096;
// The bound is 32 MiB for all kept blocks together; a block that would exceed it goes back to the
// heap.
constexpr std::size_t kKeptMostBytes = std::size_t(32) << 20;

// Recycles large id blocks between lists. The mutex guards the kept blocks, their byte total and
// the released flag; smaller blocks go straight to malloc and free without taking it.
class ReferenceBlockPool {
public:
    // Lets go of the kept blocks as the library is unloaded; from then on
    // blocks come from and go back to the heap, since lists held in statics
    // let go of theirs later.
    void releaseIfUnused() noexcept {
        const std::lock_guard<std::mutex> held(m_lock);
        m_released = true;
        for (const auto& block : m_blocks) std::free(block.first);
        // Swapping with an empty vector frees the vector's own storage as well, which clear()
        // would not promise.
        std::vector<std::pair<ZcDbObjectId*, int>>().swap(m_blocks);
        m_held = 0;
    }
    ZcDbObjectId* take(int capacity) {
        if (capacity >= kKeptFrom) {
            const std::lock_guard<std::mutex> held(m_lock);
            // Only an exact size matches, which suffices because reserve makes each capacity by
            // doubling from 8, so the same sizes recur. The search starts with the block given
            // back last.
            for (std::size_t i = m_blocks.size(); i-- > 0;)
                if (m_blocks[i].second == capacity) {
                    ZcDbObjectId* p = m_blocks[i].first;
                    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(i));
                    m_held -= bytesOf(capacity);
                    return p;
                }
        }
        void* p = std::malloc(bytesOf(capacity));
        if (!p) throw std::bad_alloc();
        return static_cast<ZcDbObjectId*>(p);
    }
    // The capacity must be the one the block was taken with: it decides whether the block is kept,
    // goes into the byte total and is what the next taker relies on.
    void give(ZcDbObjectId* p, int capacity) {
        if (!p) return;
        if (capacity >= kKeptFrom) {
            const std::lock_guard<std::mutex> held(m_lock);
            if (!m_released && m_held + bytesOf(capacity) <= kKeptMostBytes) {
                m_blocks.emplace_back(p, capacity);
                m_held += bytesOf(capacity);
                return;
            }
        }
        std::free(p);
    }

private:
    static std::size_t bytesOf(int capacity) {
        return static_cast<std::size_t>(capacity) * sizeof(ZcDbObjectId);
    }
    bool m_released = false;
    std::mutex m_lock;
    std::vector<std::pair<ZcDbObjectId*, int>> m_blocks;
    std::size_t m_held = 0;
};

TqBsLibraryPool<ReferenceBlockPool> g_referenceBlockPool;

ReferenceBlockPool& referenceBlockPool() {
    return g_referenceBlockPool.get();
}

}  // namespace

TqStReferenceList::TqStReferenceList(const ZcDbObjectIdArray& ids) {
    *this = ids;
}

TqStReferenceList::TqStReferenceList(const TqStReferenceList& other) {
    *this = other;
}

TqStReferenceList::TqStReferenceList(TqStReferenceList&& other) noexcept {
    *this = std::move(other);
}

TqStReferenceList::~TqStReferenceList() {
    referenceBlockPool().give(m_data, m_capacity);
}

TqStReferenceList& TqStReferenceList::operator=(const TqStReferenceList& other) {
    if (this == &other) return *this;
    changed();
    // Zeroing the length first keeps reserve from copying old ids that are about to be
    // overwritten.
    m_length = 0;
    reserve(other.m_length);
    if (other.m_length > 0)
        std::memcpy(static_cast<void*>(m_data), other.m_data,
                    static_cast<std::size_t>(other.m_length) * sizeof(ZcDbObjectId));
    m_length = other.m_length;
    m_inOrder = other.m_inOrder;
    m_counts = other.m_counts;
    return *this;
}

TqStReferenceList& TqStReferenceList::operator=(TqStReferenceList&& other) noexcept {
    if (this == &other) return *this;
    // The old block goes back before the other list's block is taken over. The source ends up
    // empty and in order, with no block, and can be filled again.
    referenceBlockPool().give(m_data, m_capacity);
    m_data = std::exchange(other.m_data, nullptr);
    m_length = std::exchange(other.m_length, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_array.setPhysicalLength(0);
    m_arrayCurrent = false;
    other.changed();
    m_inOrder = std::exchange(other.m_inOrder, true);
    m_counts = std::move(other.m_counts);
    other.m_counts.clear();
    return *this;
}

TqStReferenceList& TqStReferenceList::operator=(const ZcDbObjectIdArray& ids) {
    changed();
    m_length = 0;
    m_counts.clear();
    reserve(ids.length());
    for (const ZcDbObjectId& id : ids) m_data[m_length++] = id;
    // Looks for a neighbouring pair that does not increase. Equal neighbours count as such a pair,
    // so 3, 5, 5 is not in order and gets counts of 1 for 3 and 2 for 5.
    m_inOrder = std::adjacent_find(
                    begin(), end(),
                    [](const ZcDbObjectId& a, const ZcDbObjectId& b) { return !(a < b); }) == end();
    if (!m_inOrder) {
        // Set back to true only because countAll returns at once for a list already counted.
        m_inOrder = true;
        countAll();
    }
    return *this;
}

const ZcDbObjectId& TqStReferenceList::operator[](int i) const {
    if (i < 0 || i >= m_length) {
        zcrx_abort(L"TqStReferenceList: index %d out of range", i);
        throw std::out_of_range("TqStReferenceList index out of range");
    }
    return m_data[i];
}

// The array is filled on the first call after a change and reused until the next one. The returned
// reference is to that same array, which changed() empties, so it must not be kept across a change
// of the list.
const ZcDbObjectIdArray& TqStReferenceList::ids() const {
    if (!m_arrayCurrent) {
        m_array.setLogicalLength(0);
        m_array.setPhysicalLength(m_length);
        for (const ZcDbObjectId& id : *this) m_array.append(id);
        m_arrayCurrent = true;
    }
    return m_array;
}

void TqStReferenceList::changed() {
    if (!m_arrayCurrent) return;
    // The array form is made again when asked for; until then it holds nothing.
    m_array.setPhysicalLength(0);
    m_arrayCurrent = false;
}

void TqStReferenceList::reserve(int n) {
    if (n <= m_capacity) return;
    // Capacity doubles from at least 8: an empty list asked for 20 goes through 8 and 16 to 32.
    // The new block is taken before the old one is given up, so a failed allocation leaves the
    // list as it was.
    int capacity = std::max(8, m_capacity);
    while (capacity < n) capacity *= 2;
    ZcDbObjectId* data = referenceBlockPool().take(capacity);
    if (m_length > 0)
        std::memcpy(static_cast<void*>(data), m_data,
                    static_cast<std::size_t>(m_length) * sizeof(ZcDbObjectId));
    referenceBlockPool().give(m_data, m_capacity);
    m_data = data;
    m_capacity = capacity;
}

// Checks neither order nor duplicates and leaves the array form alone; append settles those before
// calling.
void TqStReferenceList::push(const ZcDbObjectId& id) {
    if (m_length == m_capacity) reserve(m_length + 1);
    m_data[m_length++] = id;
}

// Closes the gap by shifting the tail, so the remaining ids keep their order. The index must be
// valid.
void TqStReferenceList::removeAt(int i) {
    std::memmove(static_cast<void*>(m_data + i), m_data + i + 1,
                 static_cast<std::size_t>(m_length - i - 1) * sizeof(ZcDbObjectId));
    --m_length;
}

// Valid only in the ordered mode, since binary search needs increasing ids.
int TqStReferenceList::findInOrder(const ZcDbObjectId& id) const {
    const ZcDbObjectId* it = std::lower_bound(begin(), end(), id);
    return it != end() && *it == id ? static_cast<int>(it - begin()) : -1;
}

// Leaves the ordered mode by counting each id present. From then on m_counts must agree with the
// entries, which append and remove see to.
void TqStReferenceList::countAll() {
    if (!m_inOrder) return;
    m_inOrder = false;
    m_counts.reserve(static_cast<std::size_t>(m_length) + 1);
    for (const ZcDbObjectId& id : *this) ++m_counts[id];
}

bool TqStReferenceList::contains(const ZcDbObjectId& id) const {
    if (m_inOrder) return findInOrder(id) >= 0;
    return m_counts.count(id) != 0;
}

bool TqStReferenceList::append(const ZcDbObjectId& id) {
    if (id.isNull()) return false;
    if (m_inOrder) {
        // An id above the last one keeps the order and cannot be a duplicate, so no search is
        // needed. Appending 5 to 3, 7, 9 fails this test, is not found, switches to counts and
        // yields 3, 7, 9, 5; appending 7 is refused and the list stays ordered.
        if (m_length == 0 || m_data[m_length - 1] < id) {
            changed();
            push(id);
            return true;
        }
        if (findInOrder(id) >= 0) return false;
        countAll();
    }
    // One search both asks and counts the new id in.
    if (!m_counts.try_emplace(id, 1).second) return false;
    changed();
    push(id);
    return true;
}

int TqStReferenceList::append(const ZcDbObjectIdArray& ids) {
    // Room for the whole batch is made at once; null and duplicate ids are refused, so less may be
    // used.
    reserve(m_length + ids.length());
    if (!m_inOrder) m_counts.reserve(static_cast<std::size_t>(m_length + ids.length()));
    int appended = 0;
    for (const ZcDbObjectId& id : ids) appended += append(id) ? 1 : 0;
    return appended;
}

bool TqStReferenceList::remove(const ZcDbObjectId& id) {
    if (m_inOrder) {
        // Taking an entry out leaves the rest increasing.
        const int i = findInOrder(id);
        if (i < 0) return false;
        changed();
        removeAt(i);
        return true;
    }
    const auto it = m_counts.find(id);
    if (it == m_counts.end()) return false;
    changed();
    if (it->second == 1) {
        // The only entry: looked for from the end, where undo takes the
        // latest appends off again.
        for (int i = m_length - 1; i >= 0; --i)
            if (m_data[i] == id) {
                removeAt(i);
                break;
            }
        m_counts.erase(it);
        return true;
    }
    // Of several equal entries the first one goes: removing 5 from 5, 3, 5 leaves 3, 5 and a count
    // of 1.
    removeAt(static_cast<int>(std::find(begin(), end(), id) - begin()));
    --it->second;
    return true;
}

// Gives the block back too, unlike remove, which keeps the capacity. An empty list counts as in
// order, so the next appends use the ordered mode again.
void TqStReferenceList::removeAll() {
    changed();
    referenceBlockPool().give(m_data, m_capacity);
    m_data = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_counts.clear();
    m_inOrder = true;
}

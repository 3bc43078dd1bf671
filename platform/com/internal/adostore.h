#pragma once
// The records a recordset keeps, packed (adostore.cpp): their packed form,
// the mapped blocks that hold them, the rows in such blocks, and the view of
// the rows a recordset shows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/adocriteria.h"

// Not exported: the library's sources call these directly, not through its
// symbol table.
#pragma GCC visibility push(hidden)
namespace tqcom::ado::detail {

// The packed form of a record: for each field its kind in one byte, then
// eight bytes of a number, or the length in four bytes and the bytes of a
// text (UTF-8) or a blob. Records read by a static cursor are kept so, one
// after another in one buffer: a record costs its size, not allocations.
template <class N>
void packNumber(std::string& out, Value::Kind kind, N n) {
    out += static_cast<char>(kind);
    char raw[sizeof n];
    std::memcpy(raw, &n, sizeof n);
    out.append(raw, sizeof n);
}
void packBytes(std::string& out, Value::Kind kind, std::string_view bytes);
void packValues(const std::vector<Value>& values, std::string& out);
void unpackValues(const char* p, std::size_t count, std::vector<Value>& row);

// Memory for the records a static cursor keeps. Touching fresh pages one by
// one costs more than reading the records: a small block is mapped and
// filled in at once; a block of 2 MB or more is mapped on a 2 MB boundary
// and asks for 2 MB pages, one fault where there were 512.
constexpr std::size_t kPackedLargePage = std::size_t(2) << 20;

// A block of packed records.
class PackedBlock {
public:
    explicit PackedBlock(std::size_t capacity);
    ~PackedBlock();
    PackedBlock(PackedBlock&& o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_size(o.m_size), m_capacity(o.m_capacity) {}
    PackedBlock& operator=(PackedBlock&&) = delete;
    bool fits(std::size_t n) const { return m_capacity - m_size >= n; }
    // Appends `bytes` (which must fit); where they start.
    std::size_t append(std::string_view bytes) {
        std::memcpy(m_data + m_size, bytes.data(), bytes.size());
        m_size += bytes.size();
        return m_size - bytes.size();
    }
    // Room for `n` bytes (which must fit) at the end, to be written by the
    // caller; where it starts.
    std::size_t extend(std::size_t n) {
        m_size += n;
        return m_size - n;
    }
    char* at(std::size_t offset) { return m_data + offset; }
    const char* data() const { return m_data; }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The rows of a recordset, in blocks mapped as the packed records are: a
// small first block filled in at once, large-page blocks after it. Growing
// never copies what is stored, and fresh memory is touched in few faults.
template <class T>
class AdoChunkedRows {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return *slot(i); }
    const T& operator[](std::size_t i) const { return *slot(i); }
    void push_back(const T& v) {
        if (m_size == capacity())
            m_blocks.emplace_back(m_blocks.empty() ? kFirstBytes : kPackedLargePage);
        m_blocks.back().append(std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
        ++m_size;
    }
    void clear() {
        m_blocks.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t kFirstBytes = std::size_t(1) << 16;
    static constexpr std::size_t kFirst = kFirstBytes / sizeof(T);
    static constexpr std::size_t kPerBlock = kPackedLargePage / sizeof(T);
    std::size_t capacity() const {
        return m_blocks.empty() ? 0 : kFirst + (m_blocks.size() - 1) * kPerBlock;
    }
    T* slot(std::size_t i) const {
        std::size_t block = 0;
        if (i >= kFirst) {
            i -= kFirst;
            block = 1 + i / kPerBlock;
            i %= kPerBlock;
        }
        return reinterpret_cast<T*>(const_cast<char*>(m_blocks[block].data())) + i;
    }
    std::vector<PackedBlock> m_blocks;
    std::size_t m_size = 0;
};

// The rows of the records a recordset shows, in the order shown. Records
// read in the order they come, with none left out, are shown as they stand:
// no list is kept until a sort, a filter or a deletion needs one.
class AdoView {
public:
    std::size_t size() const { return m_inOrder ? m_count : m_list.size(); }
    std::size_t operator[](std::size_t i) const { return m_inOrder ? i : m_list[i]; }
    void push_back(std::size_t row) {
        if (m_inOrder && row == m_count) {
            ++m_count;
            return;
        }
        list().push_back(row);
    }
    void clear() {
        m_inOrder = true;
        m_count = 0;
        m_list.clear();
    }
    void erase(std::size_t i) {
        auto& rows = list();
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The rows as a list that may be reordered.
    std::vector<std::size_t>& list() {
        if (m_inOrder) {
            m_list.resize(m_count);
            for (std::size_t i = 0; i < m_count; ++i) m_list[i] = i;
            m_inOrder = false;
        }
        return m_list;
    }

private:
    bool m_inOrder = true;
    std::size_t m_count = 0;  // while in order
    std::vector<std::size_t> m_list;
};

}  // namespace tqcom::ado::detail
#pragma GCC visibility pop

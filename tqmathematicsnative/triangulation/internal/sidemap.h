#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tqn {

// Side (two vertex numbers, packed) -> number: open addressing, no
// erasing; a later value for the same side replaces the earlier one. A
// node-based map costs an allocation and a cache miss per crossing.
class SideMap {
public:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    void set(uint64_t key, int value);
    // The value, or -1.
    int find(uint64_t key) const;
    // Room for `count` keys without growing again.
    void reserve(size_t count);

private:
    size_t slot(uint64_t key) const;
    void grow(size_t slots);
    std::vector<uint64_t> keys_;
    std::vector<int> values_;
    size_t used_ = 0;
};

}  // namespace tqn

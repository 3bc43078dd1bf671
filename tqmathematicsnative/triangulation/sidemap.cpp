/*
 * An open-addressing hash map from 64-bit keys to ints in two parallel arrays; kEmpty marks a free
 * slot, so it cannot be a key.
 */
#include "internal/sidemap.h"

#include <algorithm>

namespace tqn {

// The mask needs a power-of-two table size, and a search for an absent key ends only at a free
// slot.
size_t SideMap::slot(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    size_t mask = keys_.size() - 1, i = size_t(h >> 20) & mask;
    while (keys_[i] != key && keys_[i] != kEmpty) i = (i + 1) & mask;
    return i;
}

void SideMap::grow(size_t slots) {
    std::vector<uint64_t> keys(slots, kEmpty);
    std::vector<int> values(keys.size());
    keys.swap(keys_);
    values.swap(values_);
    // The locals now hold the old table; its entries are placed afresh because the mask changed.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != kEmpty) {
            size_t j = slot(keys[i]);
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
}

void SideMap::reserve(size_t count) {
    // A count of 100 gives 256 slots.
    size_t slots = 64;
    while (slots < 2 * count) slots *= 2;
    if (slots > keys_.size()) grow(slots);
}

void SideMap::set(uint64_t key, int value) {
    // At most half full: probes stay short.
    if (2 * (used_ + 1) > keys_.size()) grow(std::max<size_t>(64, 2 * keys_.size()));
    size_t i = slot(key);
    if (keys_[i] == kEmpty) {
        keys_[i] = key;
        ++used_;
    }
    values_[i] = value;
}

int SideMap::find(uint64_t key) const {
    // Without a table, slot() would read out of bounds.
    if (keys_.empty()) return -1;
    size_t i = slot(key);
    return keys_[i] == key ? values_[i] : -1;
}

}  // namespace tqn

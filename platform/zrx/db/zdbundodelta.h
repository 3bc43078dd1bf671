#pragma once
// The difference of an object's older filed state from a newer one, as the
// undo history keeps every pre-image but an object's newest: compressed with
// the newer state as the compressor's dictionary (zstd with a prefix), so a
// large object that a command changed a little costs about that little.
// Host-internal.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zdbundo {

// The older bytes as their difference from the newer ones; empty when the
// difference would be no smaller than the bytes themselves (or they are too
// large to take a difference of), so that they are kept as they are.
std::vector<std::uint8_t> difference(const std::uint8_t* older, std::size_t olderSize,
                                     const std::uint8_t* newer, std::size_t newerSize);

// The older bytes, olderSize of them, back from their difference and the
// same newer bytes. False when the difference is damaged, was taken from
// other bytes or claims another size: that is known before anything is
// made room for.
bool restore(const std::uint8_t* difference, std::size_t differenceSize, const std::uint8_t* newer,
             std::size_t newerSize, std::size_t olderSize, std::vector<std::uint8_t>& older);

}  // namespace zdbundo

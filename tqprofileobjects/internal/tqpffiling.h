#pragma once
// The fewest bytes one filed item of a kind takes in the stream (its tag
// and its payload), by which the module's readers check a stored count
// against the bytes left (tqbsReadCount).
#include <cstddef>

namespace tqpf {

inline constexpr std::size_t kFiledIdBytes = 9;
inline constexpr std::size_t kFiledDoubleBytes = 9;
// A text: its tag and its length, even when empty.
inline constexpr std::size_t kFiledTextBytes = 5;
// A record starts with its version word at least.
inline constexpr std::size_t kFiledRecordBytes = 5;

}  // namespace tqpf

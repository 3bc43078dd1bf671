#pragma once
// The drawing file of the stand-in (not DWG): a magic text and version, the
// class table, the header variables, the root ids, then every live object by
// handle with its owner and its filed bytes, and a CRC-32 of all of it.
// Erased objects are not written; references to them are written as null.
// A reader checks the whole file before it creates any object.
#include <cstdint>
#include <string>
#include <vector>

namespace zdbi {
inline constexpr char kDrawingMagic[8] = {'T', 'Q', 'D', 'R', 'A', 'W', 'N', '\0'};
inline constexpr std::uint32_t kDrawingFormatVersion = 1;
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
}  // namespace zdbi

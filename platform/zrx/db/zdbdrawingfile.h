#pragma once
// The drawing file of the stand-in (not DWG): a magic text and version, the
// class table, the header variables, the root ids, then every live object by
// handle with its owner and its filed bytes, and a CRC-32 of all of it.
// Erased objects are not written; references to them are written as null.
// A reader checks the whole file before it creates any object.
#include <cstdint>
#include <string>
#include <vector>

class ZcGeVector3d;

namespace zdbi {
inline constexpr char kDrawingMagic[8] = {'T', 'Q', 'D', 'R', 'A', 'W', 'N', '\0'};
inline constexpr std::uint32_t kDrawingFormatVersion = 1;
// Larger files are refused before they are read: reading takes a few
// times their size in memory.
inline constexpr std::uint64_t kMaxDrawingFileSize = std::uint64_t(256) << 20;
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
// A unit normal as read from a filer: kept bit for bit when it already has
// unit length (normalizing again may move it by a unit in the last place on
// every open and save), normalized when it has not, the z axis when zero.
ZcGeVector3d filedNormal(const ZcGeVector3d& read);
}  // namespace zdbi

#pragma once
// The drawing file of the stand-in (not DWG): a magic text and version, the
// class table, the header variables, the root ids, then every live object by
// handle with its owner and its filed bytes, and a CRC-32 of all of it.
// Erased objects are not written; references to them are written as null.
// A reader checks the whole file before it creates any object; it reads the
// file a piece at a time, so what it holds tracks the drawing, not the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ZcGeVector3d;

namespace zdbi {
inline constexpr char kDrawingMagic[8] = {'T', 'Q', 'D', 'R', 'A', 'W', 'N', '\0'};
inline constexpr std::uint32_t kDrawingFormatVersion = 1;
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
// The running form: start with kCrc32Start, end with crc32Finish.
inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;
std::uint32_t crc32Update(std::uint32_t running, const std::uint8_t* data, std::size_t size);
inline std::uint32_t crc32Finish(std::uint32_t running) {
    return running ^ 0xFFFFFFFFu;
}

// Where a drawing's bytes come from: pieces in memory, or a file read by
// offset.
class DrawingSource {
public:
    virtual ~DrawingSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `count` bytes from `offset`; false when they are not there.
    virtual bool readAt(std::uint64_t offset, void* data, std::size_t count) const = 0;
};

// Where a drawing's bytes go as they are written, in order: a file, or
// memory.
class DrawingSink {
public:
    virtual ~DrawingSink() = default;
    // False when the bytes could not be taken: the writing stops there.
    virtual bool put(const std::uint8_t* data, std::size_t size) = 0;
};

// A drawing file being written: the bytes go to the sink a piece at a time
// (everything up to the object records, the records, their checksum), so
// that a save holds a piece of the file, not all of it.
struct DrawingParts {
    DrawingSink& sink;
};
// A unit normal as read from a filer: kept bit for bit when it already has
// unit length (normalizing again may move it by a unit in the last place on
// every open and save), normalized when it has not, the z axis when zero.
ZcGeVector3d filedNormal(const ZcGeVector3d& read);
}  // namespace zdbi

#pragma once
// What the module's records share when they read a drawing: a count that is
// checked against the bytes left before it sizes or drives anything.
#include <cstddef>
#include <cstdint>

#include "zrx/db/zdbdwgfiler.h"

namespace tqpf {

// The fewest bytes one filed item of a kind takes: its tag and its payload.
inline constexpr std::size_t kFiledIdBytes = 9;
inline constexpr std::size_t kFiledDoubleBytes = 9;
// A record starts with its version word at least.
inline constexpr std::size_t kFiledRecordBytes = 5;

// Reads a count of items that take at least `itemBytes` each. A negative
// count, or one the bytes left cannot hold, is damage: the filer's status
// becomes eInvalidInput and that is answered, so the reader stops instead
// of reading on out of step.
inline Zcad::ErrorStatus readCount(ZcDbDwgFiler* filer, std::int32_t& count,
                                   std::size_t itemBytes) {
    count = 0;
    std::int32_t stored = 0;
    const Zcad::ErrorStatus es = filer->readInt32(&stored);
    if (es != Zcad::eOk) return es;
    if (stored < 0 || static_cast<std::size_t>(stored) > filer->bytesLeft() / itemBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    count = stored;
    return Zcad::eOk;
}

}  // namespace tqpf

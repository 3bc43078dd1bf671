#pragma once
// What the records of every module file alike, written once:
// - a version word, answered with Zcad::eMakeMeProxy (the host then keeps the
//   record as a proxy, untouched) when it is newer than the code reads;
// - enumerations filed as a fixed-width integer;
// - lists filed as an int32 count and their items, read item by item up to
//   the count or the filer's first error: a stored count is never trusted to
//   size an allocation, so a damaged or hostile count costs nothing;
// - object-id lists (soft pointers) on top of that.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"

// Reads the version word into `version`: the read's status when it fails,
// eMakeMeProxy past `current`, else eOk. Word is the width the record files
// (std::uint32_t for most, std::uint16_t for some).
template <class Word>
Zcad::ErrorStatus tqbsReadVersion(ZcDbDwgFiler* filer, Word& version,
                                  std::type_identity_t<Word> current) {
    static_assert(std::is_unsigned_v<Word>, "a version word is unsigned");
    version = 0;
    const Zcad::ErrorStatus es = filer->readItem(&version);
    if (es != Zcad::eOk) return es;
    return version > current ? Zcad::eMakeMeProxy : Zcad::eOk;
}

// An enumeration filed as Word: read, then converted; unchanged when the read
// fails.
template <class Word, class Enum>
Zcad::ErrorStatus tqbsReadEnum(ZcDbDwgFiler* filer, Enum& value) {
    static_assert(std::is_enum_v<Enum>, "tqbsReadEnum reads enumerations");
    Word word{};
    const Zcad::ErrorStatus es = filer->readItem(&word);
    if (es == Zcad::eOk) value = static_cast<Enum>(word);
    return es;
}

template <class Word, class Enum>
Zcad::ErrorStatus tqbsWriteEnum(ZcDbDwgFiler* filer, Enum value) {
    static_assert(std::is_enum_v<Enum>, "tqbsWriteEnum writes enumerations");
    return filer->writeItem(static_cast<Word>(value));
}

// A list's count and items: `readItem()` reads one item and answers its
// status. Items are read until the count, the filer's first error or the
// first item that fails; the answer is that failure's status, else eOk. A
// negative count reads nothing.
template <class ReadItem>
Zcad::ErrorStatus tqbsReadList(ZcDbDwgFiler* filer, ReadItem&& readItem) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = filer->readInt32(&count);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        if ((es = readItem()) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

// Reads a count of items that take at least `itemBytes` each in the stream.
// A negative count, or one the bytes left cannot hold, is damage: the
// filer's status becomes eInvalidInput and that is answered with `count` 0,
// so nothing is sized or driven by it and the reader stops instead of
// reading on out of step.
inline Zcad::ErrorStatus tqbsReadCount(ZcDbDwgFiler* filer, std::int32_t& count,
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

// The count of `count` items and each through `writeItem(index)`.
template <class WriteItem>
Zcad::ErrorStatus tqbsWriteList(ZcDbDwgFiler* filer, int count, WriteItem&& writeItem) {
    filer->writeInt32(count);
    for (int i = 0; i < count; ++i) writeItem(i);
    return filer->filerStatus();
}

// Object-id lists as soft pointers. Reading replaces the list's contents with
// the ids read up to the first failure.
Zcad::ErrorStatus tqbsWriteIdList(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids);
Zcad::ErrorStatus tqbsReadIdList(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids);

#pragma once
// What the module's records share when they read a drawing: a count that is
// checked before it sizes anything, and texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqag {

// The fewest bytes one filed item of a kind takes: its tag and its payload.
inline constexpr std::size_t kFiledIdBytes = 9;
inline constexpr std::size_t kFiledStringBytes = 5;
inline constexpr std::size_t kFiledPoint2dBytes = 17;
// A record starts with its version word at least.
inline constexpr std::size_t kFiledRecordBytes = 5;

// Reads a count of items that take at least `itemBytes` each. A negative
// count, or one the bytes left cannot hold, is damage: the filer's status
// becomes eInvalidInput and that is answered, so nothing is sized by it and
// the reader stops instead of reading on out of step.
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

inline void readId(ZcDbDwgFiler* filer, ZcDbSoftPointerId* id) {
    filer->readSoftPointerId(id);
}
inline void readId(ZcDbDwgFiler* filer, ZcDbHardPointerId* id) {
    filer->readHardPointerId(id);
}

// A count and that many ids of one kind (ZcDbSoftPointerId,
// ZcDbHardPointerId), replacing the list; a damaged count as readCount says.
template <class IdKind>
Zcad::ErrorStatus readIdList(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    std::int32_t count = 0;
    const Zcad::ErrorStatus es = readCount(filer, count, kFiledIdBytes);
    if (es != Zcad::eOk) return es;
    ids.removeAll();
    for (std::int32_t i = 0; i < count; ++i) {
        IdKind id;
        readId(filer, &id);
        ids.append(id);
    }
    return filer->filerStatus();
}

inline void writeHardIdList(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    filer->writeInt32(ids.length());
    for (int i = 0; i < ids.length(); ++i) filer->writeHardPointerId(ids[i]);
}

inline CString readText(ZcDbDwgFiler* filer) {
    std::wstring text;
    filer->readString(text);
    return CString(text.c_str());
}

}  // namespace tqag

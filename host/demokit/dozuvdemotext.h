#pragma once
// Helpers the demonstration libraries share for what they add to a drawing
// and what they report: header-only, each library compiles its own copy.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "zrx/db.h"

namespace dozuv {

// A report line by a printf format, of whatever length the values make (a
// user's name or a number such as 1e300 may be long). A value the format
// cannot show ends the line where it stands.
inline std::wstring demoLine(const wchar_t* format, auto... values) {
    wchar_t* text = nullptr;
    std::size_t length = 0;
    FILE* stream = ::open_wmemstream(&text, &length);
    if (!stream) return std::wstring();
    std::fwprintf(stream, format, values...);
    std::fclose(stream);
    std::wstring line = text ? std::wstring(text, length) : std::wstring();
    std::free(text);
    return line;
}

// Appends the entity to the drawing's model space and closes it; on failure
// deletes it and answers the null id.
inline ZcDbObjectId demoAddToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

}  // namespace dozuv

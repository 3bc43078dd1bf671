#pragma once
// Helpers the demonstration libraries share for what they add to a drawing
// and what they report: header-only, each library compiles its own copy.
#include <cstdio>
#include <string>

#include "zrx/db.h"

namespace dozuv {

// A report line by a printf format (up to 199 characters).
inline std::wstring demoLine(const wchar_t* format, auto... values) {
    wchar_t line[200];
    std::swprintf(line, 200, format, values...);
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

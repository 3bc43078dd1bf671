#pragma once
// What the demonstration libraries build a drawing with: colours, objects
// added to the drawing, entities appended to model space one by one with a
// count or all at once. Header-only, each library compiles its own copy.
#include <cstdint>
#include <initializer_list>

#include "host/demokit/dozuvdemotext.h"
#include "zrx/db.h"

namespace dozuv {

// The colour of the index.
inline ZcCmColor demoColour(std::int16_t index) {
    ZcCmColor colour;
    colour.setColorIndex(index);
    return colour;
}

// Adds the object (not an entity) to the drawing and closes it; on failure
// deletes it and answers the null id.
inline ZcDbObjectId demoAddObject(ZcDbDatabase* db, ZcDbObject* object) {
    ZcDbObjectId id;
    if (db->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    object->close();
    return id;
}

// Appends the entities to model space in their order; false when one is
// refused: that one and those after it are deleted, those before it stay.
inline bool demoAddAllToModelSpace(ZcDbDatabase* db, std::initializer_list<ZcDbEntity*> entities) {
    for (auto it = entities.begin(); it != entities.end(); ++it)
        if (demoAddToModelSpace(db, *it).isNull()) {
            for (auto rest = it + 1; rest != entities.end(); ++rest) delete *rest;
            return false;
        }
    return true;
}

// Model space of a drawing that a demonstration appends to, counting what
// went in.
struct DemoSpace {
    explicit DemoSpace(ZcDbDatabase* database) : db(database) {}

    ZcDbDatabase* db;
    int added = 0;

    // The entity as it stands; its id, the null id when refused.
    ZcDbObjectId append(ZcDbEntity* entity) {
        const ZcDbObjectId id = demoAddToModelSpace(db, entity);
        if (!id.isNull()) ++added;
        return id;
    }
    // The entity with the drawing's defaults in the colour of the index.
    ZcDbObjectId add(ZcDbEntity* entity, std::uint16_t colour) {
        entity->setDatabaseDefaults(db);
        entity->setColorIndex(colour);
        return append(entity);
    }
};

}  // namespace dozuv

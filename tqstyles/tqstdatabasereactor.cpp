#include "tqstyles/tqstdatabasereactor.h"

#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"

TqStDatabaseReactor::~TqStDatabaseReactor() = default;

void TqStDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!object) return;
    // The first matching kind only: a styled curve is no styled entity.
    if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object)) {
        entity->appendStyleReferences();
    } else if (const TqDbStyleCurve* curve = TqDbStyleCurve::cast(object)) {
        curve->appendStyleReferences();
    }
}

void TqStDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject*) {}

void TqStDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject*, bool) {}

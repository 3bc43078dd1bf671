#include "tqstyles/tqstdatabasereactor.h"

#include "tqstyles/tqdblabeling.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"

TqStDatabaseReactor::~TqStDatabaseReactor() = default;

void TqStDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!object) return;
    // The first matching kind only: a label first, and a styled curve is no
    // styled entity.
    if (const TqDbLabeling* label = TqDbLabeling::cast(object)) {
        label->appendStyleReferences();
    } else if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object)) {
        entity->appendStyleReferences();
    } else if (const TqDbStyleCurve* curve = TqDbStyleCurve::cast(object)) {
        curve->appendStyleReferences();
    }
    // A copied or inserted object brings its links: its values follow.
    TqStObjectDataManager::instance()->fixValues(object);
    TqStSemanticDataManager::instance()->fixValues(object);
    TqStQuantityDataManager::instance()->fixValues(object);
}

void TqStDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject*) {}

void TqStDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject*, bool) {}

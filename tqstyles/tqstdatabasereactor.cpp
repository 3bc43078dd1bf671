#include "tqstyles/tqstdatabasereactor.h"

#include "tqstyles/tqdblabeling.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "zrx/db/zdbobjectpointer.h"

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
    // A report table is filed by name under the node of its kind.
    if (const TqDbTableData* table = TqDbTableData::cast(object)) {
        ZcDbDatabase* db = object->database();
        ZcDbObjectPointer<TqDbTreeNode> node(
            TqStDocumentManager::instance().root(table->documentType(), db), ZcDb::kForWrite);
        if (node.openStatus() == Zcad::eOk) node->setAtReference(table->name(), object->objectId());
    }
    // A copied or inserted object brings its links: its values follow.
    TqStObjectDataManager::instance()->fixValues(object);
    TqStSemanticDataManager::instance()->fixValues(object);
    TqStQuantityDataManager::instance()->fixValues(object);
}

void TqStDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject*) {}

void TqStDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject*, bool) {}

#include "tqststylehandlers.h"

#include "tqstyles/tqdblabeling.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdatabasereactor.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqstyles {

namespace {

// A label, a styled entity and a styled curve enter the lists of their
// styles. No class is two of them (a label is no styled entity, a styled
// curve is none either), so each object takes one of the three.
void appendedLabel(const ZcDbObject* object) {
    static_cast<const TqDbLabeling*>(object)->appendStyleReferences();
}

void appendedStyledEntity(const ZcDbObject* object) {
    static_cast<const TqDbStyleEntity*>(object)->appendStyleReferences();
}

void appendedStyledCurve(const ZcDbObject* object) {
    static_cast<const TqDbStyleCurve*>(object)->appendStyleReferences();
}

// A report table is filed by name under the node of its kind.
void appendedReportTable(const ZcDbObject* object) {
    const auto* table = static_cast<const TqDbTableData*>(object);
    ZcDbObjectPointer<TqDbTreeNode> node(
        TqStDocumentManager::instance().root(table->documentType(), object->database()),
        ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) node->setAtReference(table->name(), object->objectId());
}

// A copied or inserted object brings its links: its values follow.
void appendedObjectData(const ZcDbObject* object) {
    TqStObjectDataManager::instance()->fixValues(object);
}

void appendedSemanticData(const ZcDbObject* object) {
    TqStSemanticDataManager::instance()->fixValues(object);
}

void appendedQuantityData(const ZcDbObject* object) {
    TqStQuantityDataManager::instance()->fixValues(object);
}

const TqStDatabaseObjectHandler kStyleObjectHandlers[] = {
    {&TqDbLabeling::desc, &appendedLabel, nullptr, nullptr},
    {&TqDbStyleEntity::desc, &appendedStyledEntity, nullptr, nullptr},
    {&TqDbStyleCurve::desc, &appendedStyledCurve, nullptr, nullptr},
    {&TqDbTableData::desc, &appendedReportTable, nullptr, nullptr},
    {&ZcDbObject::desc, &appendedObjectData, nullptr, nullptr},
    {&ZcDbObject::desc, &appendedSemanticData, nullptr, nullptr},
    {&ZcDbObject::desc, &appendedQuantityData, nullptr, nullptr},
};

}  // namespace

void registerStyleObjectHandlers(bool add) {
    for (const TqStDatabaseObjectHandler& handler : kStyleObjectHandlers) {
        if (add)
            TqStDatabaseReactor::appendObjectHandler(handler);
        else
            TqStDatabaseReactor::removeObjectHandler(handler);
    }
}

}  // namespace tqstyles

/*
 * Fills test drawings and takes them through a save and reopen. The adding functions own the
 * object they are given until the drawing accepts it: accepted, it is closed and its id returned;
 * refused, it is deleted and the test is marked failed. The functions that return nothing use
 * ASSERT, which ends only the function itself, so a caller that must stop has to check for the
 * failure.
 */
#include "support/drawingtesting.h"

#include <gtest/gtest.h>

#include <string>

#include "wincore/cstring.h"
#include "zrx/ap.h"

#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbproxyentity.h"
#include "zrx/db/zdbproxyobject.h"
#include "zrx/db/zdbxrecord.h"

namespace tqtest {

ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    return addToBlock(db->modelSpaceId(), entity);
}

ZcDbObjectId addToBlock(const ZcDbObjectId& block, ZcDbEntity* entity) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> record(block, ZcDb::kForWrite);
    EXPECT_EQ(record.openStatus(), Zcad::eOk);
    ZcDbObjectId id;
    // EXPECT lets the function go on, so the entity handed over is deleted here and not leaked.
    if (record.openStatus() != Zcad::eOk) {
        delete entity;
        return id;
    }
    const Zcad::ErrorStatus es = record->appendZcDbEntity(id, entity);
    EXPECT_EQ(es, Zcad::eOk);
    if (es == Zcad::eOk)
        entity->close();
    else
        delete entity;
    return id;
}

std::vector<ForeignLink> foreignLinks(ZcDbDatabase* db) {
    return {{"a proxy entity", addToModelSpace(db, new ZcDbProxyEntity())},
            {"a proxy object", addObject(db, new ZcDbProxyObject())},
            {"a line", addToModelSpace(db, new ZcDbLine())}};
}

ZcDbObjectId addObject(ZcDbDatabase* db, ZcDbObject* object) {
    ZcDbObjectId id;
    const Zcad::ErrorStatus es = db->addZcDbObject(id, object);
    EXPECT_EQ(es, Zcad::eOk);
    if (es == Zcad::eOk)
        object->close();
    else
        delete object;
    return id;
}

ZcDbObjectId addLayer(ZcDbDatabase* db, const wchar_t* name, bool frozen) {
    ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
    EXPECT_EQ(layers.openStatus(), Zcad::eOk);
    ZcDbObjectId id;
    // The record is not made yet, so there is nothing to delete here.
    if (layers.openStatus() != Zcad::eOk) return id;
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    const Zcad::ErrorStatus es = layers->add(id, layer);
    EXPECT_EQ(es, Zcad::eOk) << "layer refused";
    if (es == Zcad::eOk)
        layer->close();
    else
        delete layer;
    return id;
}

void setDrawingVersion(ZcDbDatabase* db, int version) {
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
    ZcDbObjectId rootId, recordId;
    ASSERT_EQ(named->getAt(L"VELMORA", rootId), Zcad::eOk);
    named.close();
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForWrite);
    ASSERT_EQ(root->getAt(L"DRAWING_VERSION", recordId), Zcad::eOk);
    if (version < 0) {
        // recordId was read before the entry goes, as the name no longer leads to the record
        // afterwards; the record itself must still be erased.
        root->remove(L"DRAWING_VERSION");
        ZcDbObjectPointer<ZcDbObject> record(recordId, ZcDb::kForWrite);
        record->erase();
        return;
    }
    root.close();
    ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
    // The closing 0 ends the argument list. The chain remains this function's to release once the
    // record is set.
    resbuf* data = zcutBuildList(90, version, 0);
    record->setFromRbChain(data);
    zcutRelRb(data);
}

void saveAndReopen(ZcDbDatabase* db, const char* name, ZcApDocument*& doc) {
    const std::string file = ::testing::TempDir() + name;
    // Widened byte by byte, so the path has to be plain ASCII.
    const CString path(std::wstring(file.begin(), file.end()).c_str());
    ASSERT_EQ(db->saveAs(path.GetString()), Zcad::eOk);
    // The file must be written before this, and a db that belongs to an open document is gone
    // after it.
    zcDocManager->closeAll();
    ASSERT_EQ(zcDocManager->openDocument(path.GetString(), doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void saveDocumentAndReopen(ZcApDocument*& doc, const char* name) {
    const std::string file = ::testing::TempDir() + name;
    const CString path(std::wstring(file.begin(), file.end()).c_str());
    // doc goes in as the document to save and comes out as the reopened one; copies of the old
    // pointer end at closeAll().
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.GetString()), Zcad::eOk);
    zcDocManager->closeAll();
    ASSERT_EQ(zcDocManager->openDocument(path.GetString(), doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

}  // namespace tqtest

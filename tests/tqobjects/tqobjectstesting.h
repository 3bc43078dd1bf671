#pragma once
// Shared pieces of the objects module's tests: the module loaded through the
// host's linker with one drawing open, and entities added to a drawing.
#include <gtest/gtest.h>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqobjectstest {

// Appends the entity to the model space; the entity is closed after.
inline ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* ent) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_EQ(ms->appendZcDbEntity(id, ent), Zcad::eOk);
    ent->close();
    return id;
}

// A layer of that name in the drawing.
inline ZcDbObjectId addLayer(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(name);
    ZcDbObjectId id;
    layers->add(id, layer);
    layer->close();
    layers->close();
    return id;
}

// The objects module loaded as the host loads it, with one new drawing.
struct LoadedObjects : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqObjects23.zrx", false)) << zcrxDynamicLinker()->lastError();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
    ZcDbDatabase* db() const { return doc->database(); }
};

}  // namespace tqobjectstest

// The line-type event manager as a user meets it in a session: changes made
// in a command are reported when it ends, the module's own listener puts a
// rule-linked line type back where it does not belong, CELTYPE is put back
// at once, the "U" command is not watched, listeners hear once per
// registration, and a loaded drawing is cleaned of rule-linked settings.
#include "tqtopoplanobjects/tqtcobimplinetypeeventmanager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqtceventlinetype.h"
#include "tqtopoplanobjects/tqtceventlinetypemanager.h"
#include "tqtopoplanobjects/tqtcexports.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtprulelinetesting.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zededitor.h"

namespace {

// Counts what it hears.
struct Hearing : TqTcEventLineType {
    int entities = 0, layers = 0;
    std::vector<std::wstring> added;
    void eventEntityLineTypeChanged(const ZcDbObjectId&, const ZcDbObjectId&,
                                    ZcDbDatabase*) override {
        ++entities;
    }
    void eventLinetypeAppend(const CString& name, const ZcDbObjectId&, ZcDbDatabase*) override {
        added.emplace_back(name.GetString());
    }
    void eventLayerLinetypeChanged(const ZcDbObjectId&, const ZcDbObjectId&,
                                   ZcDbDatabase*) override {
        ++layers;
    }
};

struct LineTypeSession : tqtptest::RuleLines {
    ZcDbObjectId fence, fenceType, ditchType, plain;

    void SetUp() override {
        RuleLines::SetUp();
        fence = addRule(L"Забор", {{.offset = 0.0}}, L"Забор");
        addRule(L"Канава", {{.offset = 0.0}}, L"Канава");
        fenceType = linetype(L"Забор");
        ditchType = linetype(L"Канава");
        plain = linetype(L"Штрих");
    }
    void TearDown() override {
        if (app()) app()->setObjectEnable(0);
        RuleLines::TearDown();
    }

    // A change made inside a command of that name.
    static void command(const wchar_t* name, const std::function<void()>& change) {
        zcedEditor()->notifyCommandWillStart(name);
        change();
        zcedEditor()->notifyCommandEnded(name);
    }
    void setEntityType(const ZcDbObjectId& id, const ZcDbObjectId& type) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Zcad::eOk);
        entity->setLinetype(type);
    }
    ZcDbObjectId entityType(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        return entity.openStatus() == Zcad::eOk ? entity->linetypeId() : ZcDbObjectId::kNull;
    }
    void setLayerType(const ZcDbObjectId& id, const ZcDbObjectId& type) {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForWrite);
        ASSERT_EQ(layer.openStatus(), Zcad::eOk);
        layer->setLinetypeObjectId(type);
    }
    ZcDbObjectId layerType(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForRead);
        return layer.openStatus() == Zcad::eOk ? layer->linetypeObjectId() : ZcDbObjectId::kNull;
    }
    ZcDbObjectId ordinaryLine() {
        return tqtest::addToModelSpace(db(), new ZcDbLine({0, 0, 0}, {10, 0, 0}));
    }
};

TEST_F(LineTypeSession, EntitiesGetTheirOldLineTypeBackAsTheTableSays) {
    struct Case {
        const char* what;
        bool topographic;  // a topographic 3D line rather than a host line
        bool switchOn;
        int from, to;  // 0 ByLayer, 1 the fence's type, 2 the ditch's, 3 an ordinary type
        int expected;
    };
    const Case cases[] = {
        {"ordinary to linked is put back", false, false, 0, 1, 0},
        {"linked to linked stays", false, false, 1, 2, 2},
        {"linked to ordinary is put back", false, false, 1, 3, 1},
        {"ordinary to ordinary stays", false, false, 0, 3, 3},
        {"with the switch on it stays", false, true, 0, 1, 1},
        {"a topographic line keeps it", true, false, 1, 3, 3},
    };
    for (const Case& c : cases) {
        const ZcDbObjectId types[] = {db()->byLayerLinetype(), fenceType, ditchType, plain};
        ZcDbObjectId id;
        if (c.topographic) {
            app()->setObjectEnable(1);
            id = tqtest::addToModelSpace(db(), new TqDb3dPolylineParam());
            app()->setObjectEnable(0);
        } else {
            id = ordinaryLine();
        }
        // The starting line type, set outside a command: nothing is watched
        // until the next command starts.
        {
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Zcad::eOk);
            entity->ZcDbEntity::setLinetype(types[c.from]);
        }
        app()->setObjectEnable(c.switchOn ? 1 : 0);
        command(L"CHPROP", [&] {
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Zcad::eOk);
            // The host's own setting, past a topographic line's refusal.
            entity->ZcDbEntity::setLinetype(types[c.to]);
        });
        if (c.switchOn) app()->setObjectEnable(0);
        EXPECT_EQ(entityType(id), types[c.expected]) << c.what;
    }
}

TEST_F(LineTypeSession, ALayerGivenALinkedTypeGetsItsOldOneBack) {
    const ZcDbObjectId roads = tqtest::addLayer(db(), L"Дороги");
    const ZcDbObjectId continuous = db()->continuousLinetype();
    setLayerType(roads, continuous);
    command(L"LAYER", [&] { setLayerType(roads, fenceType); });
    EXPECT_EQ(layerType(roads), continuous);
    // From a linked type to an ordinary one stays.
    setLayerType(roads, fenceType);
    command(L"LAYER", [&] { setLayerType(roads, plain); });
    EXPECT_EQ(layerType(roads), plain);
}

TEST_F(LineTypeSession, CeltypeSetToALinkedTypeRevertsAtOnce) {
    ASSERT_EQ(db()->setCeltype(plain), Zcad::eOk);
    ASSERT_EQ(db()->setCeltype(fenceType), Zcad::eOk);
    EXPECT_EQ(db()->celtype(), plain);
    // A remembered value that is linked itself is not put back (it would be
    // undone again): Continuous instead.
    TqTcObImpLineTypeEventManager* manager = app()->lineTypeEventImplementation();
    db()->removeReactor(manager->databaseReactor());
    ASSERT_EQ(db()->setCeltype(ditchType), Zcad::eOk);
    db()->addReactor(manager->databaseReactor());
    ASSERT_EQ(db()->setCeltype(fenceType), Zcad::eOk);
    EXPECT_EQ(db()->celtype(), db()->continuousLinetype());
    // Nothing remembered: Continuous.
    db()->removeReactor(manager->databaseReactor());
    ASSERT_EQ(db()->setCeltype(fenceType), Zcad::eOk);
    db()->addReactor(manager->databaseReactor());
    manager->databaseReactor()->headerSysVarChanged(db(), L"CELTYPE", true);
    EXPECT_EQ(db()->celtype(), db()->continuousLinetype());
}

TEST_F(LineTypeSession, OutsideCommandsAWriteLockReportsTheChanges) {
    const ZcDbObjectId id = ordinaryLine();
    // A change under a write lock is reported when the lock is let go.
    ASSERT_EQ(zcDocManager->lockDocument(doc, ZcAp::kWrite, L"PROPERTIES"), Zcad::eOk);
    setEntityType(id, fenceType);
    ASSERT_EQ(zcDocManager->unlockDocument(doc), Zcad::eOk);
    EXPECT_EQ(entityType(id), db()->byLayerLinetype());
    // A lock of a command whose global name begins with "#" drops what waits
    // for its change; what was already collected stays unreported.
    ASSERT_EQ(zcDocManager->lockDocument(doc, ZcAp::kWrite, L"#TRANSPARENT"), Zcad::eOk);
    setEntityType(id, fenceType);
    ASSERT_EQ(zcDocManager->unlockDocument(doc), Zcad::eOk);
    EXPECT_EQ(entityType(id), fenceType);
    EXPECT_EQ(app()->lineTypeEventImplementation()->hasEvents(db()), 1);
    // The next command starts afresh.
    command(L"REGEN", [] {});
    EXPECT_EQ(app()->lineTypeEventImplementation()->hasEvents(db()), 0);
    EXPECT_EQ(entityType(id), fenceType);
}

TEST_F(LineTypeSession, TheUndoCommandIsNotWatched) {
    const ZcDbObjectId id = ordinaryLine();
    command(L"U", [&] { setEntityType(id, fenceType); });
    EXPECT_EQ(entityType(id), fenceType);
    EXPECT_EQ(app()->lineTypeEventImplementation()->isUndo(db()), 0);
}

TEST_F(LineTypeSession, AListenerAddedTwiceHearsTwice) {
    TqTcEventLineTypeManager* front = tqtcEventLineTypeManagerPtr();
    ASSERT_NE(front, nullptr);
    Hearing hearing;
    front->addEvent(&hearing);
    front->addEvent(&hearing);
    const ZcDbObjectId id = ordinaryLine();
    app()->setObjectEnable(1);
    command(L"CHPROP", [&] { setEntityType(id, plain); });
    EXPECT_EQ(hearing.entities, 2);
    front->removeEvent(&hearing);
    command(L"CHPROP", [&] { setEntityType(id, fenceType); });
    EXPECT_EQ(hearing.entities, 3);
    // A line type loaded in a command: added, then given its description.
    command(L"-LINETYPE", [&] {
        ZcDbObjectPointer<ZcDbLinetypeTable> table(db()->linetypeTableId(), ZcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Zcad::eOk);
        auto* record = new ZcDbLinetypeTableRecord();
        record->setName(L"Пунктир");
        ZcDbObjectId id;
        ASSERT_EQ(table->add(id, record), Zcad::eOk);
        record->setComments(L"Пунктир __ __ __");
        record->close();
    });
    EXPECT_EQ(hearing.added, std::vector<std::wstring>{L"Пунктир"});
    const ZcDbObjectId roads = tqtest::addLayer(db(), L"Дороги");
    command(L"LAYER", [&] { setLayerType(roads, plain); });
    EXPECT_EQ(hearing.layers, 1);
    // A cancelled command reports nothing.
    zcedEditor()->notifyCommandWillStart(L"CHPROP");
    setEntityType(id, plain);
    zcedEditor()->notifyCommandCancelled(L"CHPROP");
    EXPECT_EQ(hearing.entities, 3);
    front->removeEvent(&hearing);
    front->removeEvent(&hearing);
}

TEST_F(LineTypeSession, ADrawingLoadResetsLinkedSettings) {
    TqTcObImpLineTypeEventManager* manager = app()->lineTypeEventImplementation();
    const ZcDbObjectId roads = tqtest::addLayer(db(), L"Дороги");
    const ZcDbObjectId fences = tqtest::addLayer(db(), L"Заборы");
    db()->removeReactor(manager->databaseReactor());
    setLayerType(roads, fenceType);
    setLayerType(fences, plain);
    ASSERT_EQ(db()->setCeltype(ditchType), Zcad::eOk);
    app()->OnkLoadDwgMsg();
    EXPECT_EQ(db()->celtype(), db()->byLayerLinetype());
    EXPECT_EQ(layerType(roads), db()->continuousLinetype());
    EXPECT_EQ(layerType(fences), plain);
}

TEST_F(LineTypeSession, TheListenerClassIsDeclaredNotRegistered) {
    Hearing hearing;
    EXPECT_EQ(TqTcEventLineType::cast(&hearing), &hearing);
    EXPECT_EQ(TqTcEventLineType::cast(nullptr), nullptr);
    ZcDbLine line;
    EXPECT_EQ(TqTcEventLineType::cast(&line), nullptr);
    ASSERT_NE(TqTcEventLineType::desc(), nullptr);
    EXPECT_STREQ(TqTcEventLineType::desc()->name(), L"TqTcEventLineType");
    EXPECT_STREQ(TqTcEventLineType::desc()->myParent()->name(), L"AcRxObject");
    const int count = tqtpRegisteredClassCount();
    for (int i = 0; i < count; ++i) EXPECT_STRNE(tqtpRegisteredClassName(i), L"TqTcEventLineType");
}

}  // namespace

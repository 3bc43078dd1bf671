// The geology object manager: objects of each kind listed from the sites or
// selected over the drawing, kinds by exact class, names, the counter,
// layers and tooltips from the settings, and the probe of extended data.
#include <gtest/gtest.h>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct ObjectManager : gotest::LoadedGeology {
    TqGoObjectManager* manager() const { return app()->objectManager(); }
    // A site entered under "Geology_Root" with boreholes, each with views.
    ZcDbObjectId addSite(const wchar_t* name, int boreholes, int viewsEach = 0) {
        auto* site = new TqDbGeologySite();
        site->setName(name);
        const ZcDbObjectId id = tqtest::addObject(db(), site);
        ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForWrite)
            ->setAt(name, id, true);
        for (int i = 0; i < boreholes; ++i) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setGeologySiteId(id);
            const ZcDbObjectId boreholeId = tqtest::addToModelSpace(db(), borehole);
            ZcDbObjectPointer<TqDbGeologyBorehole>(boreholeId, ZcDb::kForWrite)->updateReferences();
            allBoreholes.append(boreholeId);
            for (int v = 0; v < viewsEach; ++v) {
                auto* view = new TqDbGeologyBoreholeView();
                view->setBoreholeId(boreholeId);
                const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
                ZcDbObjectPointer<TqDbGeologyBoreholeView>(viewId, ZcDb::kForWrite)
                    ->updateReferences();
                allViews.append(viewId);
            }
        }
        return id;
    }
    ZcDbObjectIdArray allBoreholes, allViews;
};

TEST_F(ObjectManager, CreatingTheRootTwiceKeepsOneRootWithDataOne) {
    const ZcDbObjectId root = manager()->root(db());
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(manager()->root(db()), root);
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
    int children = 0;
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(db()), ZcDb::kForRead);
    ZcArray<ZcDbObjectId> all;
    objects->getObjectArray(all, false);
    for (const ZcDbObjectId& id : all) children += id == root;
    EXPECT_EQ(children, 1);
}

TEST_F(ObjectManager, SitesReplaceTheListAndOtherKindsAppendInSiteOrder) {
    const ZcDbObjectId first = addSite(L"А", 2, 1), second = addSite(L"Б", 2, 2);
    ZcArray<ZcDbObjectId> ids;
    ids.append(ZcDbObjectId());
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectSite, ids, db()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[1], second);

    ZcArray<ZcDbObjectId> boreholes;
    boreholes.append(first);
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectBorehole, boreholes, db()));
    ASSERT_EQ(boreholes.length(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boreholes[i + 1], allBoreholes[i]);

    ZcArray<ZcDbObjectId> views;
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectBoreholeView, views, db()));
    ASSERT_EQ(views.length(), allViews.length());
    for (int i = 0; i < views.length(); ++i) EXPECT_EQ(views[i], allViews[i]);

    ZcArray<ZcDbObjectId> labels;
    EXPECT_FALSE(manager()->getObjectArray(TqGo::kObjectSectionViewLabel, labels, db()));
}

TEST_F(ObjectManager, SectionsAreThoseOfExtendedDataThatHaveOne) {
    const ZcDbObjectId siteId = addSite(L"А", 0);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    for (bool withSection : {false, true, false}) {
        const ZcDbObjectId id =
            tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, ZcDbObjectId()));
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
        data->updateReferences();
        if (withSection) data->setSecionId(section);
    }
    ZcArray<ZcDbObjectId> ids;
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectExtendedData, ids, db()));
    EXPECT_EQ(ids.length(), 3);
    ids.setLogicalLength(0);
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectSection, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], section);
}

TEST_F(ObjectManager, KindsGoByExactClass) {
    const ZcDbObjectId siteId = addSite(L"А", 1, 1);
    const ZcDbObjectId aquifer = tqtest::addObject(db(), new TqDbGeologyAquifer());
    const ZcDbObjectId label = tqtest::addToModelSpace(db(), new TqDbGeologyViewLabel());
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const struct {
        ZcDbObjectId id;
        int type;
    } cases[] = {{siteId, 0}, {aquifer, 2},    {allBoreholes[0], 3}, {allViews[0], 4},
                 {label, -1}, {alignment, -1}, {ZcDbObjectId(), -1}};
    for (const auto& c : cases) EXPECT_EQ(manager()->objectType(c.id), c.type) << c.type;
}

TEST_F(ObjectManager, OnlyStyleObjectsAreComparedByName) {
    const ZcDbObjectId siteId = addSite(L"Площадка", 1);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(allBoreholes[0], ZcDb::kForWrite);
        borehole->setName(L"С-1");
    }
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setName(L"Горизонт");
    const ZcDbObjectId aquiferId = tqtest::addObject(db(), aquifer);
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->aquiferAppend(aquiferId);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectBorehole, L"С-1", db()), 0);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectAquifer, L"ГОРИЗОНТ", db()), 1);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectAquifer, L"Другой", db()), 0);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectSite, L"площадка", db()), 1);
}

TEST_F(ObjectManager, TheSelectionFindsEntitiesOfTheKindOverTheDrawing) {
    addSite(L"А", 2, 1);
    ZcArray<ZcDbObjectId> ids;
    ASSERT_TRUE(manager()->getObjectArrayBySSGet(TqGo::kObjectBorehole, ids));
    EXPECT_EQ(ids.length(), 2);
    ASSERT_TRUE(manager()->getObjectArrayBySSGet(TqGo::kObjectBoreholeView, ids));
    EXPECT_EQ(ids.length(), 2);
    EXPECT_FALSE(manager()->getObjectArrayBySSGet(TqGo::kObjectSite, ids));
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(manager()->getObjectArrayBySSGet(TqGo::kObjectSection, ids));
}

TEST_F(ObjectManager, LayersAndTooltipsComeFromTheSettings) {
    const ZcDbObjectId settingsId = app()->styleManager()->settings(db());
    ASSERT_FALSE(settingsId.isNull());
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectAquifer, db()), CString());
    {
        ZcDbObjectPointer<TqDbSettingsGeology> settings(settingsId, ZcDb::kForWrite);
        settings->setLayerName(TqGo::kObjectBorehole, L"Скважины");
        settings->setShowTooltip(TqGo::kObjectBorehole, 0);
    }
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectBorehole, db()), CString(L"Скважины"));
    EXPECT_EQ(manager()->objectShowTooltip(TqGo::kObjectBorehole, db()), 0);
    ZcDbObjectPointer<TqDbSettingsGeology>(settingsId, ZcDb::kForWrite)->erase(true);
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectBorehole, db()), CString(L"0"));
    EXPECT_EQ(manager()->objectShowTooltip(TqGo::kObjectBorehole, db()), 1);
    EXPECT_EQ(manager()->objectNewObjectTooltip(TqGo::kObjectSection, db()), 1);
}

TEST_F(ObjectManager, ALayerTemplateTakesBothTextsAndIsMadeOnce) {
    const ZcDbObjectId made =
        manager()->objectLayerId(TqGo::kObjectBorehole, L"*-#", L"A", L"B", db());
    ASSERT_FALSE(made.isNull());
    ZcDbObjectId named;
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(made, ZcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Zcad::eOk);
        const ZCHAR* name = nullptr;
        layer->getName(name);
        EXPECT_EQ(std::wstring(name), L"A-B");
    }
    EXPECT_EQ(manager()->objectLayerId(TqGo::kObjectBorehole, L"*-#", L"A", L"B", db()), made);
    const ZcDbObjectId plain =
        manager()->objectLayerId(TqGo::kObjectBorehole, L"Геология", L"A", L"B", db());
    EXPECT_NE(plain, made);
    EXPECT_EQ(manager()->objectLayerId(TqGo::kObjectBorehole, L"Геология", L"", L"", db()), plain);
}

TEST_F(ObjectManager, ADrawingWithoutRootCountsFromOne) {
    ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(
        manager()->root(db()).isNull() ||
        ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForRead).openStatus() !=
            Zcad::eOk);
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
    manager()->setGeologyNewNumber(7, db());
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
}

TEST_F(ObjectManager, TheProbeLeavesExtendedDataAndTheirObjectsAsTheyWere) {
    const ZcDbObjectId siteId = addSite(L"А", 0);
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const ZcDbObjectId id =
        tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, alignment));
    ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForWrite)->updateReferences();
    manager()->testBD();
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForRead);
    EXPECT_EQ(data->sampleObjectId(), alignment);
    EXPECT_EQ(data->sampleObjectType(), TqDbGeologyExtendedData::kSampleObjectAlignment);
}

TEST_F(ObjectManager, StyleReferencesAreEnteredForDrawingsBeforeVersion37Only) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbGeologyBoreholeStyle());
    auto* borehole = new TqDbGeologyBorehole();
    borehole->setDatabaseDefaults(db());
    borehole->setStyleId(styleId);
    const ZcDbObjectId boreholeId = tqtest::addToModelSpace(db(), borehole);
    auto listed = [&] {
        ZcDbObjectIdArray users;
        ZcDbObjectPointer<TqDbGeologyBoreholeStyle>(styleId, ZcDb::kForRead)
            ->referenceEntityGetArray(users);
        return users.contains(boreholeId);
    };
    const struct {
        int version;
        bool entered;
    } cases[] = {{37, false}, {43, false}, {36, true}, {-1, false}};
    for (const auto& c : cases) {
        ZcDbObjectPointer<TqDbGeologyBoreholeStyle>(styleId, ZcDb::kForWrite)
            ->referenceEntityRemove(boreholeId);
        ASSERT_FALSE(listed());
        tqtest::setDrawingVersion(db(), c.version);
        manager()->createStyleReferences();
        EXPECT_EQ(listed(), c.entered) << c.version;
    }
}

}  // namespace

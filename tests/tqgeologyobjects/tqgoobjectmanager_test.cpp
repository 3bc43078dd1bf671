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
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Fixture for the tests of the object manager, which is reached through the loaded application.
// addSite builds the data and notes the ids of boreholes and views in creation order. The two
// lists keep growing over several addSite calls, so their indexes run across sites, and the tests
// compare the manager's answers with them by position.
struct ObjectManager : gotest::LoadedGeology {
    TqGoObjectManager* manager() const { return app()->objectManager(); }
    // A site entered under "Geology_Root" with boreholes, each with views.
    ZcDbObjectId addSite(const wchar_t* name, int boreholes, int viewsEach = 0) {
        auto* site = new TqDbGeologySite();
        site->setName(name);
        const ZcDbObjectId id = tqtest::addObject(db(), site);
        // The pointer is a temporary, so the root is closed again at the end of this statement,
        // before boreholes are added or the manager reads the tree.
        ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForWrite)
            ->setAt(name, id, true);
        for (int i = 0; i < boreholes; ++i) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setGeologySiteId(id);
            const ZcDbObjectId boreholeId = tqtest::addToModelSpace(db(), borehole);
            // updateReferences is called on the borehole reopened by its id, once it is in the
            // drawing and its site id is set. The listing tests expect boreholes in the order of
            // these calls.
            ZcDbObjectPointer<TqDbGeologyBorehole>(boreholeId, ZcDb::kForWrite)->updateReferences();
            allBoreholes.append(boreholeId);
            for (int v = 0; v < viewsEach; ++v) {
                auto* view = new TqDbGeologyBoreholeView();
                view->setBoreholeId(boreholeId);
                const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
                // The view gets the same treatment as the borehole: first its owner's id, then its
                // place in the drawing, then updateReferences through a fresh open for write.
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
    // The root is taken before the two calls, so the later comparison shows that neither call
    // replaced it.
    const ZcDbObjectId root = manager()->root(db());
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(manager()->root(db()), root);
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
    int children = 0;
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(db()), ZcDb::kForRead);
    ZcArray<ZcDbObjectId> all;
    objects->getObjectArray(all, false);
    // The comparison adds 0 or 1, so children counts how often the root is listed under the common
    // objects root. A second entry would make it 2 even if root() still gave the same id.
    for (const ZcDbObjectId& id : all) children += id == root;
    EXPECT_EQ(children, 1);
}

TEST_F(ObjectManager, SitesReplaceTheListAndOtherKindsAppendInSiteOrder) {
    // The first site has 2 boreholes with 1 view each, the second 2 boreholes with 2 views each: 4
    // boreholes and 2 + 4 = 6 views in all.
    const ZcDbObjectId first = addSite(L"А", 2, 1), second = addSite(L"Б", 2, 2);
    ZcArray<ZcDbObjectId> ids;
    // A null id is put in beforehand. If sites were appended, the length would be 3 and ids[0]
    // would be null; a length of 2 shows that the list was replaced.
    ids.append(ZcDbObjectId());
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectSite, ids, db()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[1], second);

    ZcArray<ZcDbObjectId> boreholes;
    // Here the id put in beforehand must survive: 1 old entry plus 4 boreholes gives 5, and the
    // boreholes start at index 1, hence the i + 1 below.
    boreholes.append(first);
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectBorehole, boreholes, db()));
    ASSERT_EQ(boreholes.length(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boreholes[i + 1], allBoreholes[i]);

    ZcArray<ZcDbObjectId> views;
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectBoreholeView, views, db()));
    ASSERT_EQ(views.length(), allViews.length());
    for (int i = 0; i < views.length(); ++i) EXPECT_EQ(views[i], allViews[i]);

    ZcArray<ZcDbObjectId> labels;
    // No sample line or section view was made, so no label can be found, and the call answers
    // false for an empty result.
    EXPECT_FALSE(manager()->getObjectArray(TqGo::kObjectSectionViewLabel, labels, db()));
}

TEST_F(ObjectManager, SectionsAreThoseOfExtendedDataThatHaveOne) {
    const ZcDbObjectId siteId = addSite(L"А", 0);
    // The section is not given to the site directly. It can be listed because an extended data
    // object of the site refers to it.
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    // Three extended data objects are made and only the middle one gets a section. The expected
    // answers are therefore 3 data objects but 1 section, with no null ids for the two that have
    // none.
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
    // Kinds other than sites append to the array, so it is emptied first; otherwise the 3 data ids
    // would still stand before the section.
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
    // The expected kinds are written as plain numbers, which pins the values themselves. A view
    // label gives -1 although getObjectArray accepts a kind for such labels, so the two calls do
    // not cover the same set. An object of another module and a null id give -1 as well.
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
        // The inner scope closes the borehole before the manager looks for names.
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(allBoreholes[0], ZcDb::kForWrite);
        borehole->setName(L"С-1");
    }
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setName(L"Горизонт");
    const ZcDbObjectId aquiferId = tqtest::addObject(db(), aquifer);
    // Adding the aquifer to the database does not tie it to a site, so it is entered in the site's
    // list as a separate step before names are looked up.
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->aquiferAppend(aquiferId);
    // A borehole of exactly this name exists, yet the answer is 0: borehole names are not
    // compared, so several boreholes may share one.
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectBorehole, L"С-1", db()), 0);
    // The name differs from the stored one in case only and still counts as taken. The same holds
    // for the site name below, in the other direction.
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectAquifer, L"ГОРИЗОНТ", db()), 1);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectAquifer, L"Другой", db()), 0);
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectSite, L"площадка", db()), 1);
    // Two names that look the same are the same name.
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectAquifer, L"Гори\u200Dзонт", db()), 1);
    // The variation selector at the end, like the zero width joiner inside the aquifer name above,
    // draws nothing. A plain comparison of characters, even one that ignores case, would call
    // these names new.
    EXPECT_EQ(manager()->isNameExists(TqGo::kObjectSite, L"Площадка\uFE0F", db()), 1);
}

TEST_F(ObjectManager, TheSelectionFindsEntitiesOfTheKindOverTheDrawing) {
    addSite(L"А", 2, 1);
    ZcArray<ZcDbObjectId> ids;
    ASSERT_TRUE(manager()->getObjectArrayBySSGet(TqGo::kObjectBorehole, ids));
    EXPECT_EQ(ids.length(), 2);
    // The same array is passed again without being emptied. With 2 boreholes already in it, a
    // length of 2 and not 4 shows that this call replaces the contents, unlike getObjectArray for
    // these kinds.
    ASSERT_TRUE(manager()->getObjectArrayBySSGet(TqGo::kObjectBoreholeView, ids));
    EXPECT_EQ(ids.length(), 2);
    // Sites are database objects and not entities in model space, so a selection cannot find them.
    // The array that held 2 views must come back empty, not with its former contents.
    EXPECT_FALSE(manager()->getObjectArrayBySSGet(TqGo::kObjectSite, ids));
    EXPECT_TRUE(ids.isEmpty());
    // Sections are a kind that can be placed in the drawing, but none was added here, so an empty
    // selection also answers false.
    EXPECT_FALSE(manager()->getObjectArrayBySSGet(TqGo::kObjectSection, ids));
}

TEST_F(ObjectManager, LayersAndTooltipsComeFromTheSettings) {
    const ZcDbObjectId settingsId = app()->styleManager()->settings(db());
    ASSERT_FALSE(settingsId.isNull());
    // While the settings exist, a kind without a layer of its own gives an empty name. This
    // differs from the "0" expected further down, when the settings themselves are gone.
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectAquifer, db()), CString());
    {
        // The settings are closed at the end of this scope, before the manager has to read them.
        ZcDbObjectPointer<TqDbSettingsGeology> settings(settingsId, ZcDb::kForWrite);
        settings->setLayerName(TqGo::kObjectBorehole, L"Скважины");
        settings->setShowTooltip(TqGo::kObjectBorehole, 0);
    }
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectBorehole, db()), CString(L"Скважины"));
    EXPECT_EQ(manager()->objectShowTooltip(TqGo::kObjectBorehole, db()), 0);
    // With the settings erased the manager falls back to layer "0" and to tooltips switched on.
    // The tooltip was stored as 0 just before, so the 1 read afterwards cannot be a leftover of
    // the stored value.
    ZcDbObjectPointer<TqDbSettingsGeology>(settingsId, ZcDb::kForWrite)->erase(true);
    EXPECT_EQ(manager()->objectLayer(TqGo::kObjectBorehole, db()), CString(L"0"));
    EXPECT_EQ(manager()->objectShowTooltip(TqGo::kObjectBorehole, db()), 1);
    EXPECT_EQ(manager()->objectNewObjectTooltip(TqGo::kObjectSection, db()), 1);
}

TEST_F(ObjectManager, ALayerTemplateTakesBothTextsAndIsMadeOnce) {
    // In this template the star takes the first text and the hash the second, so "*-#" with A and
    // B names the layer "A-B".
    const ZcDbObjectId made =
        manager()->objectLayerId(TqGo::kObjectBorehole, L"*-#", L"A", L"B", db());
    ASSERT_FALSE(made.isNull());
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(made, ZcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Zcad::eOk);
        // The name is read through a pointer that the test does not free, and it is compared while
        // the layer record is still open.
        const ZCHAR* name = nullptr;
        layer->getName(name);
        EXPECT_EQ(std::wstring(name), L"A-B");
    }
    // The layer now exists, so the same template and texts must lead to its id and not to a second
    // layer or a failure.
    EXPECT_EQ(manager()->objectLayerId(TqGo::kObjectBorehole, L"*-#", L"A", L"B", db()), made);
    // A template without either mark is used as it stands. The texts A and B have no effect, which
    // is why the call with empty texts below gives the same layer.
    const ZcDbObjectId plain =
        manager()->objectLayerId(TqGo::kObjectBorehole, L"Геология", L"A", L"B", db());
    EXPECT_NE(plain, made);
    EXPECT_EQ(manager()->objectLayerId(TqGo::kObjectBorehole, L"Геология", L"", L"", db()), plain);
}

TEST_F(ObjectManager, ADrawingWithoutRootCountsFromOne) {
    ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForWrite)->erase(true);
    // Two outcomes are accepted for an erased root: a null id, or an id that can no longer be
    // opened. The null check comes first, so an open is tried only on an id that is not null.
    EXPECT_TRUE(
        manager()->root(db()).isNull() ||
        ZcDbObjectPointer<TqDbTreeNode>(manager()->root(db()), ZcDb::kForRead).openStatus() !=
            Zcad::eOk);
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
    // The counter has no root to be kept in, so setting 7 is without effect and the next read
    // gives 1 again. Callers get no error from this.
    manager()->setGeologyNewNumber(7, db());
    EXPECT_EQ(manager()->geologyNewNumber(db()), 1);
}

TEST_F(ObjectManager, TheProbeLeavesExtendedDataAndTheirObjectsAsTheyWere) {
    const ZcDbObjectId siteId = addSite(L"А", 0);
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const ZcDbObjectId id =
        tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, alignment));
    // The object is closed again at the end of this statement, so the probe does not meet it open
    // for write.
    ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForWrite)->updateReferences();
    manager()->testBD();
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForRead);
    // Both the link and its kind are read after the probe. A probe that tried other sample objects
    // and did not put the first one back would show in one of them.
    EXPECT_EQ(data->sampleObjectId(), alignment);
    EXPECT_EQ(data->sampleObjectType(), TqDbGeologyExtendedData::kSampleObjectAlignment);
}

TEST_F(ObjectManager, StyleReferencesAreEnteredForDrawingsBeforeVersion37Only) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbGeologyBoreholeStyle());
    auto* borehole = new TqDbGeologyBorehole();
    borehole->setDatabaseDefaults(db());
    borehole->setStyleId(styleId);
    const ZcDbObjectId boreholeId = tqtest::addToModelSpace(db(), borehole);
    // Opens the style anew at each call and closes it on return, so it reads the present list and
    // leaves the style free for the next change.
    auto listed = [&] {
        ZcDbObjectIdArray users;
        ZcDbObjectPointer<TqDbGeologyBoreholeStyle>(styleId, ZcDb::kForRead)
            ->referenceEntityGetArray(users);
        return users.contains(boreholeId);
    };
    // 36 is the last version whose references are entered and 37 the first that is left alone. The
    // -1 case shows that a negative version is not treated as an old one, though it is less than
    // 37.
    const struct {
        int version;
        bool entered;
    } cases[] = {{37, false}, {43, false}, {36, true}, {-1, false}};
    for (const auto& c : cases) {
        // The reference is taken out before each case and its absence asserted. Otherwise an entry
        // made when the borehole was added, or by the case for 36, could pass for the work of
        // createStyleReferences.
        ZcDbObjectPointer<TqDbGeologyBoreholeStyle>(styleId, ZcDb::kForWrite)
            ->referenceEntityRemove(boreholeId);
        ASSERT_FALSE(listed());
        tqtest::setDrawingVersion(db(), c.version);
        manager()->createStyleReferences();
        EXPECT_EQ(listed(), c.entered) << c.version;
    }
}

// ---- Section views, their labels and the conversion of older sample lines

struct ObjectManagerLines : ObjectManager {
    // A sample line of the site, entered in its list.
    ZcDbObjectId addLine(const ZcDbObjectId& siteId, TqDbGeologySampleLine* line) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        // The line needs its id before a site can list it, so it is added to the drawing first and
        // given its site afterwards.
        ZcDbObjectPointer<TqDbGeologySampleLine>(id, ZcDb::kForWrite)->setGeologySiteId(siteId);
        return id;
    }
    // Returns the ids by value and closes the site on return, so tests can call it between
    // conversions without keeping the site open.
    ZcDbObjectIdArray siteData(const ZcDbObjectId& siteId) {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead)->extendedDataObjectIdArray(ids);
        return ids;
    }
    ZcDbObjectIdArray siteLines(const ZcDbObjectId& siteId) {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead)->sampleLineObjectIdArray(ids);
        return ids;
    }
};

TEST_F(ObjectManagerLines, SectionViewsAndTheirLabelsComeThroughTheSampleLines) {
    const ZcDbObjectId first = addSite(L"А", 0), second = addSite(L"Б", 0);
    ZcDbObjectIdArray views, labels;
    // The sites alternate on purpose. Views 0 and 1 belong to the first site, 2 and 3 to the
    // second, 4 and 5 to the first again, so creation order and site order differ.
    for (const ZcDbObjectId& siteId : {first, second, first}) {
        const ZcDbObjectId line = addLine(siteId, new TqDbGeologySampleLine());
        for (int v = 0; v < 2; ++v) {
            auto* view = new TqDbGeologySectionView();
            const ZcDbObjectId label = tqtest::addToModelSpace(db(), new TqDbGeologyViewLabel());
            view->labelSet().append(label);
            const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
            ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->viewAppend(viewId);
            views.append(viewId);
            labels.append(label);
        }
    }
    // Site order first, then the lines of each site in their order.
    const auto inSiteOrder = [](const ZcDbObjectIdArray& all) {
        // Gives the expected order 0, 1, 4, 5, 2, 3: both lines of the first site, then the line
        // of the second. Labels were made one per view, so the same order serves for both lists.
        return ZcDbObjectIdArray({all[0], all[1], all[4], all[5], all[2], all[3]});
    };
    ZcArray<ZcDbObjectId> ids;
    // An id put in beforehand shows that section views are appended. It must stay at the front,
    // since it is taken off by index 0 before the comparison.
    ids.append(first);
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectSectionView, ids, db()));
    ids.removeAt(0);
    EXPECT_EQ(ids, inSiteOrder(views));
    ids.setLogicalLength(0);
    ASSERT_TRUE(manager()->getObjectArray(TqGo::kObjectSectionViewLabel, ids, db()));
    EXPECT_EQ(ids, inSiteOrder(labels));
    EXPECT_EQ(manager()->objectType(views[0]), 7);
}

TEST_F(ObjectManagerLines, TheConversionLeavesLinesWithExtendedDataAlone) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    const ZcDbObjectId line = addLine(siteId, new TqDbGeologySampleLine());
    // The line already serves as the sample object of this extended data, which is the state a
    // conversion would otherwise bring about.
    const ZcDbObjectId data =
        tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, line));
    ZcDbObjectPointer<TqDbGeologyExtendedData>(data, ZcDb::kForWrite)->updateReferences();
    manager()->refactorDB();
    // The list must hold exactly the data made above, so neither a second object nor a replacement
    // for it is accepted.
    EXPECT_EQ(siteData(siteId), ZcDbObjectIdArray({data}));
    EXPECT_EQ(siteLines(siteId), ZcDbObjectIdArray({line}));
    EXPECT_EQ(
        ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead)->geologyExtendedDataId(),
        data);
}

TEST_F(ObjectManagerLines, AnOldLineAlongAnAlignmentGivesItsDataToTheAlignmentAndGoes) {
    const ZcDbObjectId siteId = addSite(L"А", 2);
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    const ZcDbObjectId profile = tqtest::addToModelSpace(db(), new TqDbProfile());
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    gotest::OldSampleLine old;
    old.siteId = siteId;
    // Type 1 stands for an alignment in the older layout; after the conversion it is expected as
    // kSampleObjectAlignment.
    old.sampleObjectType = 1;
    old.sampleObjectId = alignment;
    old.sectionId = section;
    old.alignmentProfileId = profile;
    old.surfaceName = L"Земля";
    old.isNeedRecalculateSection = true;
    // The boreholes are given in reverse of their creation order. Taking them from the site again
    // instead of from the old line would give the wrong order in the checks at the end.
    old.boreholeIds = ZcDbObjectIdArray({allBoreholes[1], allBoreholes[0]});
    const ZcDbObjectId line = addLine(siteId, gotest::readOldSampleLine(old));
    manager()->refactorDB();

    // The third argument allows an erased object to be opened; without it the line could not be
    // asked whether it is erased.
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(siteLines(siteId).isEmpty());
    const ZcDbObjectIdArray data = siteData(siteId);
    ASSERT_EQ(data.length(), 1);
    // The link is checked from both ends: the alignment and the section each name the new data,
    // and further down the data names them.
    EXPECT_EQ(ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForRead)->geologyExtendedDataId(),
              data[0]);
    EXPECT_EQ(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->geologyExtendedDataId(),
        data[0]);
    ZcDbObjectPointer<TqDbGeologyExtendedData> moved(data[0], ZcDb::kForRead);
    EXPECT_EQ(moved->sampleObjectType(), TqDbGeologyExtendedData::kSampleObjectAlignment);
    EXPECT_EQ(moved->sampleObjectId(), alignment);
    EXPECT_EQ(moved->geologySiteId(), siteId);
    EXPECT_EQ(moved->sectionId(), section);
    EXPECT_EQ(moved->alignmentProfileId(), profile);
    EXPECT_EQ(moved->surfaceName(), CString(L"Земля"));
    EXPECT_TRUE(moved->isNeedRecalculateSection());
    // The count is asserted, not just expected, because the two reads by index below depend on it.
    ASSERT_EQ(moved->boreholeCount(), 2);
    EXPECT_EQ(moved->boreholeId(0), allBoreholes[1]);
    EXPECT_EQ(moved->boreholeId(1), allBoreholes[0]);
}

TEST_F(ObjectManagerLines, AnOldLineOfItsOwnStaysAsTheSampleObject) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    // No sample object is set here, only the line's own vertices, so the line itself is the thing
    // the data lies along.
    gotest::OldSampleLine old;
    old.siteId = siteId;
    old.vertices = ZcGePoint2dArray({{0, 0}, {10, 0}});
    old.boreholeIds = allBoreholes;
    const ZcDbObjectId line = addLine(siteId, gotest::readOldSampleLine(old));
    manager()->refactorDB();
    // Unlike a line along an alignment, this one must not be erased: the new data refers to it as
    // its sample object.
    EXPECT_EQ(siteLines(siteId), ZcDbObjectIdArray({line}));
    const ZcDbObjectIdArray data = siteData(siteId);
    ASSERT_EQ(data.length(), 1);
    EXPECT_EQ(
        ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead)->geologyExtendedDataId(),
        data[0]);
    ZcDbObjectPointer<TqDbGeologyExtendedData> made(data[0], ZcDb::kForRead);
    EXPECT_EQ(made->sampleObjectType(), TqDbGeologyExtendedData::kSampleObjectGeologySampleLine);
    EXPECT_EQ(made->sampleObjectId(), line);
    EXPECT_EQ(made->boreholeCount(), 1);
}

TEST_F(ObjectManagerLines, AnOldLineStaysWithItsDataWhenItsNewDataCannotBeAdded) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    gotest::OldSampleLine old;
    old.siteId = siteId;
    old.sampleObjectType = 1;
    old.sampleObjectId = alignment;
    old.boreholeIds = allBoreholes;
    const ZcDbObjectId line = addLine(siteId, gotest::readOldSampleLine(old));
    {
        // Model space busy: nothing can be appended to it.
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbBlockTableRecord* space = nullptr;
        // Model space is kept open for write while the conversion runs, so the conversion cannot
        // open it to append the new data. The block table is only needed to reach it and is closed
        // at once.
        ASSERT_EQ(table->getAt(L"*Model_Space", space, ZcDb::kForWrite), Zcad::eOk);
        table->close();
        manager()->refactorDB();
        // Model space has to be closed here, or the second conversion below would fail in the same
        // way as the first.
        space->close();
    }
    EXPECT_TRUE(siteData(siteId).isEmpty());
    EXPECT_EQ(siteLines(siteId), ZcDbObjectIdArray({line}));
    // This open does not allow erased objects, so eOk also proves that the line was not erased.
    // Its older data must still be there, since nothing else holds it after the failed append.
    ZcDbObjectPointer<TqDbGeologySampleLine> kept(line, ZcDb::kForRead);
    ASSERT_EQ(kept.openStatus(), Zcad::eOk);
    ASSERT_TRUE(kept->oldSectionData());
    EXPECT_EQ(kept->oldSectionData()->sampleObjectId, alignment);
    EXPECT_TRUE(ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForRead)
                    ->geologyExtendedDataId()
                    .isNull());
    // The second conversion erases the line, which it could not do while this pointer held it open
    // for reading.
    kept.close();
    // Once the drawing takes it, the conversion goes through.
    manager()->refactorDB();
    EXPECT_EQ(siteData(siteId).length(), 1);
    EXPECT_TRUE(siteLines(siteId).isEmpty());
}

TEST_F(ObjectManagerLines, AnOldLineAlongASampleLineIsConvertedOnce) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    const ZcDbObjectId sample = tqtest::addToModelSpace(db(), new TqDbSampleLine());
    gotest::OldSampleLine old;
    old.siteId = siteId;
    old.vertices = ZcGePoint2dArray({{0, 0}, {10, 0}});
    // Type 2 goes with a sample line of the sections module. The line also has vertices of its
    // own, but the data is expected on the sample object named here.
    old.sampleObjectType = 2;
    old.sampleObjectId = sample;
    old.boreholeIds = allBoreholes;
    const ZcDbObjectId line = addLine(siteId, gotest::readOldSampleLine(old));
    manager()->refactorDB();
    const ZcDbObjectIdArray data = siteData(siteId);
    ASSERT_EQ(data.length(), 1);
    EXPECT_EQ(ZcDbObjectPointer<TqDbSampleLine>(sample, ZcDb::kForRead)->geologyExtendedDataId(),
              data[0]);
    // The line stays, its older data moved.
    EXPECT_EQ(siteLines(siteId), ZcDbObjectIdArray({line}));
    {
        ZcDbObjectPointer<TqDbGeologySampleLine> kept(line, ZcDb::kForRead);
        ASSERT_EQ(kept.openStatus(), Zcad::eOk);
        // The cleared older data is what keeps the next run from converting the line again. The
        // line names no extended data itself, because that now belongs to the other sample line.
        EXPECT_EQ(kept->oldSectionData(), nullptr);
        EXPECT_TRUE(kept->geologyExtendedDataId().isNull());
    }
    // Loading again, and loading the line as saved since, moves nothing more.
    manager()->refactorDB();
    EXPECT_EQ(siteData(siteId), data);
    {
        // The line is written to a filer in memory and read back into the same object, which
        // stands for saving and loading the drawing. Reading changes the object, hence the open
        // for write; rewind puts the filer back at the start of what was written.
        ZcDbObjectPointer<TqDbGeologySampleLine> kept(line, ZcDb::kForWrite);
        ZcDbDwgFiler filer;
        ASSERT_EQ(kept->dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        ASSERT_EQ(kept->dwgInFields(&filer), Zcad::eOk);
    }
    // If the older data had come back with the reading, this run would add a second data object to
    // the site and the list would differ from the one kept above.
    manager()->refactorDB();
    EXPECT_EQ(siteData(siteId), data);
    EXPECT_EQ(ZcDbObjectPointer<TqDbSampleLine>(sample, ZcDb::kForRead)->geologyExtendedDataId(),
              data[0]);
}

TEST_F(ObjectManagerLines, ALineOfTheCurrentLayoutWithoutDataGetsNone) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    // A newly made line carries no older data, and having no extended data either is not enough
    // for the conversion to make some. Compare the old line of its own above, which does get it.
    const ZcDbObjectId line = addLine(siteId, new TqDbGeologySampleLine());
    manager()->refactorDB();
    EXPECT_TRUE(siteData(siteId).isEmpty());
    EXPECT_EQ(siteLines(siteId), ZcDbObjectIdArray({line}));
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead)
                    ->geologyExtendedDataId()
                    .isNull());
}

TEST_F(ObjectManagerLines, AnOldLineAlongAnAlignmentGoesAloneItsViewsStay) {
    const ZcDbObjectId siteId = addSite(L"А", 1);
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    ZcDbObjectIdArray views;
    for (int i = 0; i < 2; ++i)
        views.append(tqtest::addToModelSpace(db(), new TqDbGeologySectionView()));
    gotest::OldSampleLine old;
    old.siteId = siteId;
    old.sampleObjectType = 1;
    old.sampleObjectId = alignment;
    // The views are listed in the old line, so erasing the line could take them along if it erased
    // what it refers to.
    old.views = views;
    old.boreholeIds = allBoreholes;
    const ZcDbObjectId line = addLine(siteId, gotest::readOldSampleLine(old));
    manager()->refactorDB();
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead, true)->isErased());
    EXPECT_EQ(siteData(siteId).length(), 1);
    for (const ZcDbObjectId& view : views) {
        // Erased objects are not allowed in this open, so eOk means that the view outlived its
        // line.
        ZcDbObjectPointer<TqDbGeologySectionView> kept(view, ZcDb::kForRead);
        EXPECT_EQ(kept.openStatus(), Zcad::eOk);
    }
}

}  // namespace

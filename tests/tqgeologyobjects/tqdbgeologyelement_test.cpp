// Engineering-geological elements, their style and aquifers: defaults,
// filing, site bookkeeping on erase and unerase, references.
#include "tqgeologyobjects/tqdbgeologyelement.h"

#include <gtest/gtest.h>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using Element = ZcDbObjectPointer<TqDbGeologyElement>;
using Aquifer = ZcDbObjectPointer<TqDbGeologyAquifer>;
using SiteOf = ZcDbObjectPointer<TqDbGeologySite>;

// Puts one site into the loaded drawing and offers helpers to add members and count them. Each
// helper closes what it opened when it returns, so a test can open the site or a member straight
// afterwards.
struct GeologyMembers : gotest::LoadedGeology {
    void SetUp() override {
        // The base fixture has to be set up first, because the next line already adds an object to
        // its drawing.
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // The site is set while the element is still outside the drawing. References are updated only
    // after it has been added, when there is an id for the site to list.
    ZcDbObjectId addElement() {
        auto* element = new TqDbGeologyElement();
        element->setGeologySiteId(siteId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
        Element open(id, ZcDb::kForWrite);
        open->updateReferences();
        return id;
    }
    // The aquifer is added as a plain object and not to model space. It gets its site only after
    // that, so it must be opened for write before the setter is called.
    ZcDbObjectId addAquifer() {
        const ZcDbObjectId id = tqtest::addObject(db(), new TqDbGeologyAquifer());
        Aquifer open(id, ZcDb::kForWrite);
        open->setGeologySiteId(siteId);
        open->updateReferences();
        return id;
    }
    // Opens the site itself, so the caller must not hold the site open for write at that moment.
    // The same goes for aquiferCount().
    int elementCount() {
        SiteOf site(siteId, ZcDb::kForRead);
        return site->elementCount();
    }
    int aquiferCount() {
        SiteOf site(siteId, ZcDb::kForRead);
        return site->aquiferCount();
    }
    ZcDbObjectId siteId;
};

TEST_F(GeologyMembers, ANewElementHasNullIdsAndNoConsistency) {
    TqDbGeologyElement element;
    for (const ZcDbObjectId& id : {element.geologySiteId(), element.groundMain(),
                                   element.groundInclude(), element.geoindex()})
        EXPECT_TRUE(id.isNull());
    // An element that was given no consistency reports 255, not 0, so code that reads the value
    // must not take 0 for "unset".
    EXPECT_EQ(element.consistency(), 255);
    EXPECT_EQ(element.color().colorIndex(), ZcCmColor().colorIndex());
}

TEST_F(GeologyMembers, AnElementFilesBackItsValuesAndStyle) {
    TqDbGeologyElement element;
    ZcDbObjectId ids[5];
    // Five distinct ids with no objects behind them. Filing handles just the id values, so neither
    // the ids nor the element need to be in a drawing, and distinct numbers reveal two links read
    // in the wrong order.
    for (int i = 0; i < 5; ++i) ids[i].setFromOldId(400 + i);
    element.setGeologySiteId(ids[0]);
    element.setGroundMain(ids[1]);
    element.setGroundInclude(ids[2]);
    element.setGeoindex(ids[3]);
    element.setStyleId(ids[4]);
    element.setConsistency(4);
    ZcCmColor red;
    red.setColorIndex(1);
    element.setColor(red);
    ZcDbDwgFiler stream;
    ASSERT_EQ(element.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbGeologyElement back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.geologySiteId(), ids[0]);
    EXPECT_EQ(back.groundMain(), ids[1]);
    EXPECT_EQ(back.groundInclude(), ids[2]);
    EXPECT_EQ(back.geoindex(), ids[3]);
    EXPECT_EQ(back.styleId(), ids[4]);
    EXPECT_EQ(back.consistency(), 4);
    EXPECT_EQ(back.color().colorIndex(), 1);
}

TEST_F(GeologyMembers, AnElementLeavesItsSiteWhenErasedAndComesBackWhenUnerased) {
    const ZcDbObjectId id = addElement();
    {
        Element element(id, ZcDb::kForWrite);
        // addElement() has already updated the references once. Doing it again must not list the
        // element twice, which is why the count below is 1 and not 2.
        element->updateReferences();
    }
    ASSERT_EQ(elementCount(), 1);
    {
        // The inner scope closes the element before elementCount() opens the site and reads the
        // list.
        Element element(id, ZcDb::kForWrite);
        ASSERT_EQ(element->erase(), Zcad::eOk);
    }
    EXPECT_EQ(elementCount(), 0);
    {
        // The third argument allows an erased object to be opened; without it the element could
        // not be reached to be unerased.
        Element element(id, ZcDb::kForWrite, true);
        ASSERT_EQ(element->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(elementCount(), 1);
}

TEST_F(GeologyMembers, AnElementWithoutASiteErasesAlone) {
    // The element never gets a site, so its site id is null. Erasing has to succeed with no site
    // to take it off.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbGeologyElement());
    Element element(id, ZcDb::kForWrite);
    EXPECT_EQ(element->erase(), Zcad::eOk);
}

TEST_F(GeologyMembers, AnAquiferListsOnceAndLeavesItsSiteWhenErased) {
    const ZcDbObjectId id = addAquifer();
    {
        Aquifer aquifer(id, ZcDb::kForWrite);
        // This is the second update after the one in addAquifer(), and the site must still list
        // the aquifer a single time.
        aquifer->updateReferences();
    }
    ASSERT_EQ(aquiferCount(), 1);
    {
        Aquifer aquifer(id, ZcDb::kForWrite);
        ASSERT_EQ(aquifer->erase(), Zcad::eOk);
    }
    EXPECT_EQ(aquiferCount(), 0);
    {
        Aquifer aquifer(id, ZcDb::kForWrite, true);
        ASSERT_EQ(aquifer->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(aquiferCount(), 1);
}

// Erasing the site erases its members too, but they stay in its lists: both counts are still 1
// afterwards. This differs from a member erased on its own, which takes itself off the list.
TEST_F(GeologyMembers, ErasedByTheirSiteMembersLeaveItsListsAlone) {
    const ZcDbObjectId element = addElement();
    const ZcDbObjectId aquifer = addAquifer();
    {
        SiteOf site(siteId, ZcDb::kForWrite);
        ASSERT_EQ(site->erase(), Zcad::eOk);
        // The site is open here: a member that opened it would fail.
        EXPECT_TRUE(element.isErased());
        EXPECT_TRUE(aquifer.isErased());
        // Read through the pointer already held, because elementCount() and aquiferCount() would
        // try to open the site a second time.
        EXPECT_EQ(site->elementCount(), 1);
        EXPECT_EQ(site->aquiferCount(), 1);
    }
}

TEST_F(GeologyMembers, AnAquiferFilesItsSiteAndRefusesNewerVersions) {
    TqDbGeologyAquifer aquifer;
    aquifer.setGeologySiteId(siteId);
    ZcDbDwgFiler stream;
    ASSERT_EQ(aquifer.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbGeologyAquifer back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.geologySiteId(), siteId);
    // Neither stream carries a site id after the version word. Version 0 is accepted and version 2
    // is refused, and in both cases the aquifer being read keeps its null site id.
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler old;
        TqDbGeologyAquifer source;
        source.TqDbStyleObject::dwgOutFields(&old);
        old.writeUInt32(version);
        old.rewind();
        TqDbGeologyAquifer read;
        EXPECT_EQ(read.dwgInFields(&old), version == 0 ? Zcad::eOk : Zcad::eMakeMeProxy);
        EXPECT_TRUE(read.geologySiteId().isNull());
    }
}

// ---- The element style.

using Source = TqDbGeologyElementStyle::ColorSourceType;

// A style filed with the three sources as given.
TqDbGeologyElementStyle* styleReadWith(std::int32_t hatch, std::int32_t background,
                                       std::int32_t body) {
    // The source supplies just the base part. The version and the three sources are written by
    // hand, so values that a style would not normally file can be put into the stream in the order
    // hatch, background, body.
    TqDbGeologyElementStyle source;
    ZcDbDwgFiler stream;
    source.TqDbObjectStyle::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeInt32(hatch);
    stream.writeInt32(background);
    stream.writeInt32(body);
    stream.rewind();
    auto* style = new TqDbGeologyElementStyle();
    // An EXPECT is used because the ASSERT macros return without a value and so do not compile in
    // a function that returns one. The style is handed back even if reading failed, and the caller
    // owns it.
    EXPECT_EQ(style->dwgInFields(&stream), Zcad::eOk);
    return style;
}

TEST_F(GeologyMembers, FiledColourSourcesOutsideTheirSetsAreReplaced) {
    TqDbGeologyElementStyle fresh;
    EXPECT_EQ(fresh.color2dHatch(), 5);
    EXPECT_EQ(fresh.color2dBackground(), 7);
    // The body source of a new style is 3, yet the cases below show an unacceptable stored one
    // being replaced by 1. For hatch and background the replacement equals the default, 5 and 7.
    EXPECT_EQ(fresh.color3d(), 3);
    struct Case {
        std::int32_t stored[3];
        int read[3];
    };
    // Each case lists hatch, background and body. In the first, 3, 0 and 9 are all unacceptable
    // and become 5, 7 and 1. In the last, hatch 6 is kept while background 8 becomes 7 and body -1
    // becomes 1. The middle cases pass through unchanged. The sets differ per field: 3 is replaced
    // for the hatch but kept for the body.
    for (const Case& c : {Case{{3, 0, 9}, {5, 7, 1}}, Case{{1, 1, 7}, {1, 1, 7}},
                          Case{{2, 4, 3}, {2, 4, 3}}, Case{{6, 8, -1}, {6, 7, 1}}}) {
        std::unique_ptr<TqDbGeologyElementStyle> style(
            styleReadWith(c.stored[0], c.stored[1], c.stored[2]));
        EXPECT_EQ(style->color2dHatch(), c.read[0]) << c.stored[0];
        EXPECT_EQ(style->color2dBackground(), c.read[1]) << c.stored[1];
        EXPECT_EQ(style->color3d(), c.read[2]) << c.stored[2];
    }
    // The setters take any value.
    fresh.setColor2dHatch(static_cast<Source>(3));
    // The same 3 that reading replaces by 5 stays as it is when set directly, so only filing in
    // corrects a source.
    EXPECT_EQ(fresh.color2dHatch(), 3);
}

TEST_F(GeologyMembers, CopyingAStyleTakesOnlyAStyleOfItsClass) {
    TqDbGeologyElementStyle source, target;
    source.setColor2dHatch(TqDbGeologyElementStyle::kColorElement);
    source.setColor3d(TqDbGeologyElementStyle::kColorGeoindex);
    EXPECT_EQ(target.copyFrom(nullptr), Zcad::eNullObjectPointer);
    EXPECT_EQ(static_cast<int>(Zcad::eNullObjectPointer), 15);
    // Copying a style onto itself succeeds and changes nothing: the hatch source is still the
    // default 5, not the source's value.
    EXPECT_EQ(target.copyFrom(&target), Zcad::eOk);
    EXPECT_EQ(target.color2dHatch(), 5);
    TqDbGeologyAquifer other;
    // An object of another class is refused with status 46, and the source values are taken only
    // from the successful copy that follows.
    EXPECT_EQ(static_cast<int>(target.copyFrom(&other)), 46);
    EXPECT_EQ(target.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(target.color2dHatch(), 1);
    EXPECT_EQ(target.color3d(), 2);
    // clone() returns a new object that the caller must delete, hence the owning pointer. The cast
    // yields null for an object of another class, so it is asserted before use.
    std::unique_ptr<ZcRxObject> copy(source.clone());
    auto* cloned = TqDbGeologyElementStyle::cast(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->color3d(), 2);
}

TEST_F(GeologyMembers, AnUnreferencedStyleRedrawsNothing) {
    const ZcDbObjectId id = tqtest::addObject(db(), new TqDbGeologyElementStyle());
    const int displays = zcedCommandLine().updateDisplayCount();
    ZcDbObjectPointer<TqDbGeologyElementStyle> style(id, ZcDb::kForRead);
    // Confirms that nothing uses the style, so the unchanged display counter below can be put down
    // to that.
    ASSERT_EQ(style->referenceCount(), 0);
    style->referenceUpdate();
    EXPECT_EQ(zcedCommandLine().updateDisplayCount(), displays);
}

}  // namespace

namespace {

TEST_F(GeologyMembers, AReferencedStyleRedrawsTheSitesElementsFirst) {
    // The site under "Geology_Root", its element drawn in the style.
    {
        // The object manager finds elements by way of the sites under its root node, so the site
        // has to be hung there before anything can be listed. The scope closes the root again
        // before the manager needs it.
        ZcDbObjectPointer<TqDbTreeNode> root(app()->objectManager()->root(db()), ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        ASSERT_GE(root->setAt(CString(L"Площадка 1"), siteId, true), 0);
    }
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbGeologyElementStyle());
    const ZcDbObjectId element = addElement();
    {
        Element open(element, ZcDb::kForWrite);
        open->setStyleId(styleId);
    }
    ZcArray<ZcDbObjectId> listed;
    ASSERT_TRUE(app()->objectManager()->getObjectArray(TqGo::kObjectElement, listed, db()));
    ASSERT_EQ(listed.length(), 1);
    EXPECT_EQ(listed[0], element);
    ZcArray<ZcDbObjectId> sites;
    // The array is seeded with an id that is not a site. Only the site is in it afterwards, so
    // getObjectArray empties the array before filling it.
    sites.append(element);
    ASSERT_TRUE(app()->objectManager()->getObjectArray(TqGo::kObjectSite, sites, db()));
    ASSERT_EQ(sites.length(), 1);
    EXPECT_EQ(sites[0], siteId);

    // Both counters may already hold entries from the setup, so their values are noted just before
    // the update and the results are checked against them.
    const std::size_t updates = zcedCommandLine().entityUpdates().size();
    const int displays = zcedCommandLine().updateDisplayCount();
    ZcDbObjectPointer<TqDbGeologyElementStyle> style(styleId, ZcDb::kForRead);
    // The reference comes from the element drawn in this style. With a count of 0 the call would
    // redraw nothing, as the test for an unreferenced style shows.
    ASSERT_GT(style->referenceCount(), 0);
    style->referenceUpdate();
    // Elements, sections and column views: one display update each.
    EXPECT_EQ(zcedCommandLine().updateDisplayCount(), displays + 3);
    // Three display updates but a single entity update, because the element is the only entity
    // that was added to the site. The assertion also guards the index used on the next line.
    ASSERT_EQ(zcedCommandLine().entityUpdates().size(), updates + 1);
    EXPECT_EQ(zcedCommandLine().entityUpdates()[updates], element.asOldId());
}

}  // namespace

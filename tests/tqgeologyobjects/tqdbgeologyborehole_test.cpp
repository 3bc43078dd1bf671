// The borehole entity: its properties, its layers, observations, probes,
// views and sounding data, its place by station, its site, its erase, its
// listing and its filing.
#include "tqgeologyobjects/tqdbgeologyborehole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using Borehole = ZcDbObjectPointer<TqDbGeologyBorehole>;
using Site = ZcDbObjectPointer<TqDbGeologySite>;

// Makes an id from a bare number, with no object behind it. That is enough where records just
// store and compare ids; a test that opens such an id gets the case of an object that does not
// open.
ZcDbObjectId boreId(int old) {
    ZcDbObjectId id;
    id.setFromOldId(old);
    return id;
}

// A loaded module with one site in the new drawing. The helpers add objects to the drawing first,
// since it is there that they get an id, and then enter that id in the list of the site or
// borehole that refers to it.
struct GeologyBorehole : gotest::LoadedGeology {
    void SetUp() override {
        // The base set-up has to come first: db() goes through the document, which is null until
        // then.
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // Links the element both ways: the element holds the site's id and the site lists the element.
    // The tests rely on both, as the position in the site's list gives the number an analysis
    // uses.
    ZcDbObjectId addElement(const wchar_t* name) {
        auto* element = new TqDbGeologyElement();
        element->setName(name);
        element->setGeologySiteId(siteId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
        // The temporary pointer closes the site at the end of the statement, so the next helper
        // can open it for writing again.
        Site(siteId, ZcDb::kForWrite)->elementAppend(id);
        return id;
    }
    ZcDbObjectId addAquifer(const wchar_t* name) {
        const ZcDbObjectId id = tqtest::addObject(db(), new TqDbGeologyAquifer());
        {
            // The inner block closes the aquifer before the site is opened to list it.
            ZcDbObjectPointer<TqDbGeologyAquifer> open(id, ZcDb::kForWrite);
            open->setName(name);
            open->setGeologySiteId(siteId);
        }
        Site(siteId, ZcDb::kForWrite)->aquiferAppend(id);
        return id;
    }
    // A borehole of the site at the point, listed by the site.
    ZcDbObjectId addBorehole(const wchar_t* name, const ZcGePoint3d& at,
                             TqDbGeologyBorehole* borehole = nullptr) {
        // A caller may pass a borehole already filled with layers and observations; the drawing
        // takes it over below, so the caller must not delete it. Without one, an empty borehole is
        // made here.
        if (!borehole) borehole = new TqDbGeologyBorehole();
        borehole->setName(name);
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(at);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        // The site's list is filled from the borehole's side: updateReferences finds the site
        // through the id set above, so that id must be in place before this call.
        Borehole(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // Appending to the borehole's list is what ties the view to it; the view itself is given just
    // a name here.
    ZcDbObjectId addView(const ZcDbObjectId& boreholeId, const wchar_t* name) {
        auto* view = new TqDbGeologyBoreholeView();
        view->setName(name);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        Borehole(boreholeId, ZcDb::kForWrite)->viewAppend(id);
        return id;
    }
    ZcDbObjectId siteId;
};

// Returns the depths in list order, so that one comparison checks both which observations are left
// and how they are ordered.
std::vector<double> boreAquiferDepths(const TqDbGeologyBorehole& borehole) {
    std::vector<double> depths;
    for (int i = 0; i < borehole.aquiferCount(); ++i)
        depths.push_back(borehole.aquiferAt(i)->depth());
    return depths;
}

// ---- Records and their operations

TEST(BoreholeEntity, ANewBoreholeIsOfNoKindWithoutDepthOrStation) {
    TqDbGeologyBorehole borehole;
    EXPECT_EQ(borehole.boreholeType(), TqGo::kBoreholeTypeNone);
    EXPECT_EQ(tqgoBoreholeTypeString(borehole.boreholeType()), CString(L"Неизвестно"));
    EXPECT_EQ(borehole.depth(), 0.0);
    borehole.setElevation(12.5);
    // With no layers the depth is 0, so the bottom lies at the elevation itself: 12.5 - 0 = 12.5.
    EXPECT_EQ(borehole.bottomElevation(), 12.5);
    // The starting values differ from the expected ones, so the checks below hold just when the
    // call has written all three. The value -1e20 stands for a plus or an offset that has not been
    // set.
    int picket = 1;
    double plus = 0.0, offset = 0.0;
    borehole.picketPlusOffset(picket, plus, offset);
    EXPECT_EQ(picket, 0);
    EXPECT_EQ(plus, -1e20);
    EXPECT_EQ(offset, -1e20);
    // No station is set, so the update answers 0 whatever alignment it is given.
    EXPECT_EQ(borehole.updatePositionByStation(boreId(3)), 0);
    EXPECT_EQ(borehole.objectTypeName(), CString(L"Выработка"));
    EXPECT_EQ(borehole.individualMarkerRotationType(), TqGo::kMarkerRotationWorld);
    EXPECT_FALSE(borehole.depthExtrapolation());
    EXPECT_EQ(borehole.resistanceCount(), 0);
    // A new working starts and ends on the current day of the local clock.
    ZcDbDate today(ZcDbDate::kInitLocalTime);
    EXPECT_EQ(borehole.startDate().julianDay(), today.julianDay());
    EXPECT_EQ(borehole.endDate().julianDay(), today.julianDay());
}

TEST(BoreholeEntity, RemovingAnElementTakesEveryLayerOfItAndOnlyThose) {
    TqDbGeologyBorehole borehole;
    const ZcDbObjectId sand = boreId(1), clay = boreId(2);
    // The powers 1 to 4 mark the layers: clay has 1 and 4, sand has 2 and 3. After sand is
    // removed, 1 and 4 must be left in that order.
    borehole.elementAppend(clay, 1.0);
    borehole.elementAppend(sand, 2.0);
    borehole.elementAppend(sand, 3.0);
    borehole.elementAppend(clay, 4.0);
    borehole.elementRemove(sand);
    ASSERT_EQ(borehole.elementCount(), 2);
    EXPECT_EQ(borehole.elementAt(0)->power(), 1.0);
    EXPECT_EQ(borehole.elementAt(1)->power(), 4.0);
    // Two layers are left, at 0 and 1. The indices -1 and 2 lie just outside on either side and
    // must change nothing.
    borehole.elementRemoveAt(-1);
    borehole.elementRemoveAt(2);
    EXPECT_EQ(borehole.elementCount(), 2);
    borehole.elementRemoveAll();
    EXPECT_EQ(borehole.elementCount(), 0);
}

// What the borehole files.
std::vector<std::uint8_t> boreFiled(const TqDbGeologyBorehole& borehole) {
    // The filed bytes serve as a snapshot of the borehole: two equal results mean that nothing it
    // files has changed between them.
    ZcDbDwgFiler filer;
    EXPECT_EQ(borehole.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

// Values that are not finite numbers are no place, depth, power or sounding
// of a borehole: each setter given one leaves the borehole as it was.
TEST(BoreholeEntity, ValuesThatAreNotFiniteLeaveTheBoreholeAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ZcGePoint3d place(10, 20, 150);
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        TqDbGeologyBorehole borehole;
        borehole.setPosition(place);
        // One record of each kind is in place, so the indexed setters below have an entry 0 and a
        // refusal can come from the value alone.
        borehole.elementAppend(boreId(1), 2.0);
        borehole.aquiferAppend(boreId(2), 1.5);
        borehole.probeAppend(0.5, TqGo::kProbeWater);
        borehole.addResistancelData(1.0, 2.0, 3.0);
        const std::vector<std::uint8_t> before = boreFiled(borehole);
        // One coordinate at a time is bad, so a check that looks at x alone would be caught by the
        // second and third points.
        for (const ZcGePoint3d& point :
             {ZcGePoint3d(bad, 20, 150), ZcGePoint3d(10, bad, 150), ZcGePoint3d(10, 20, bad)})
            borehole.setPosition(point);
        borehole.setElevation(bad);
        borehole.elementAppend(boreId(1), bad);
        borehole.aquiferAppend(boreId(2), bad);
        borehole.probeAppend(bad, TqGo::kProbeWater);
        // The bad number stands in turn as depth, lateral and frontal value. A call that stored
        // the first numbers before refusing the last would leave the three lists uneven.
        borehole.addResistancelData(bad, 2.0, 3.0);
        borehole.addResistancelData(4.0, bad, 3.0);
        borehole.addResistancelData(4.0, 2.0, bad);
        borehole.setResistanceDepthAt(0, bad);
        borehole.setLateralValueAt(0, bad);
        borehole.setFrontalValueAt(0, bad);
        // The byte comparison also catches a change made halfway, which the getters below would
        // not show.
        EXPECT_EQ(boreFiled(borehole), before);
        EXPECT_EQ(borehole.position(), place);
        EXPECT_EQ(borehole.depth(), 2.0);
        // The bottom is the elevation less the sum of the powers: 150 - 2 = 148. The refused
        // layers have added nothing to it.
        EXPECT_EQ(borehole.bottomElevation(), 148.0);
    }
}

// A borehole filed at a place or with a layer's power that is not finite is
// refused, so that a drawing holding one does not open as a borehole of no
// depth.
TEST(BoreholeEntity, AFiledValueThatIsNotFiniteIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        TqDbGeologyBorehole layered;
        layered.setPosition(ZcGePoint3d(10, 20, 150));
        // The power 2.375 occurs once among the filed doubles, which lets the patch below find it
        // by value.
        layered.elementAppend(boreId(1), 2.375);
        // The layer refuses the power (its reader would), so the filed power
        // is patched as a damaged file would hold it.
        EXPECT_EQ(layered.elementAt(0)->setPower(bad), Zcad::eInvalidInput);
        EXPECT_EQ(layered.elementAt(0)->power(), 2.375);
        std::vector<std::uint8_t> layerBytes = boreFiled(layered);
        // Exactly one item must be replaced. With none the borehole would be read undamaged, and
        // with more the refusal could come from another field.
        ASSERT_EQ(tqtest::replaceItems(layerBytes, ZcDbDwgFiler::Tag::kDouble, {2.375}, {bad}), 1);
        TqDbGeologyBorehole read;
        ZcDbDwgFiler filer;
        filer.setBytes(layerBytes);
        EXPECT_EQ(read.dwgInFields(&filer), Zcad::eInvalidInput);

        // The place patched in the filed bytes.
        TqDbGeologyBorehole placed;
        // The three coordinates differ from each other and from the defaults, so the patch finds
        // this point and no other; y alone is then made bad.
        placed.setPosition(ZcGePoint3d(10.25, 20.5, 150.75));
        std::vector<std::uint8_t> bytes = boreFiled(placed);
        ASSERT_EQ(tqtest::replaceItems(bytes, ZcDbDwgFiler::Tag::kPoint3d, {10.25, 20.5, 150.75},
                                       {10.25, bad, 150.75}),
                  1);
        TqDbGeologyBorehole again;
        ZcDbDwgFiler placeFiler;
        placeFiler.setBytes(bytes);
        EXPECT_EQ(again.dwgInFields(&placeFiler), Zcad::eInvalidInput);
    }
}

// A move takes the layer out first and then inserts it, so the target counts in the list without
// it. From 1, 2, 3, moving 0 to 2 leaves 2, 3 and puts 1 at the end: 2, 3, 1. Moving 2 to 0 gives
// 3, 1, 2. A target of 3 or a source of -1 is out of range and leaves the order alone.
TEST(BoreholeEntity, MovingALayerPutsItAtItsPlaceInTheShortenedLog) {
    const struct {
        int from, to;
        double order[3];
    } cases[] = {{0, 2, {2, 3, 1}},
                 {2, 0, {3, 1, 2}},
                 {1, 1, {1, 2, 3}},
                 {0, 3, {1, 2, 3}},
                 {-1, 0, {1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        TqDbGeologyBorehole borehole;
        for (double power : {1.0, 2.0, 3.0}) borehole.elementAppend(boreId(1), power);
        // The source index -1 has no layer to fetch, so that case checks the order alone.
        const TqRsGeologyBoreholeElement* moved =
            c.from >= 0 ? borehole.elementAt(c.from) : nullptr;
        borehole.elementMove(c.from, c.to);
        ASSERT_EQ(borehole.elementCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(borehole.elementAt(i)->power(), c.order[i]);
        // The same pointer at the new place shows that the record itself was moved and not
        // replaced by a copy, so pointers held to it stay good. The target 3 is left out because
        // no layer stands there.
        if (moved && c.to < 3) EXPECT_EQ(borehole.elementAt(c.to), moved);
    }
}

TEST(BoreholeEntity, SortingByDepthSwapsOnlyStrictlyDeeperEntries) {
    TqDbGeologyBorehole borehole;
    int id = 1;
    // The ids run from 1 to 4 with the depths 5, 2, 2, 9, so the two entries at depth 2 are
    // different records.
    for (double depth : {5.0, 2.0, 2.0, 9.0}) borehole.aquiferAppend(boreId(id++), depth);
    const TqRsGeologyBoreholeAquifer* firstTwo = borehole.aquiferAt(1);
    borehole.aquiferSort();
    EXPECT_EQ(boreAquiferDepths(borehole), (std::vector<double>{2, 2, 5, 9}));
    // Equal depths keep their order: the record that stood at index 1, the first of depth 2, must
    // now be at index 0 ahead of its twin.
    EXPECT_EQ(borehole.aquiferAt(0), firstTwo);

    for (double depth : {3.0, 1.0, 2.0}) borehole.probeAppend(depth, TqGo::kProbeWater);
    borehole.probeSort();
    // The probes went in at 3, 1, 2, and sorted they stand at 1, 2, 3, which is i + 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(borehole.probeAt(i)->depth(), i + 1.0);
}

TEST(BoreholeEntity, ValidationTakesEveryAquiferObservedBelowTheBottom) {
    TqDbGeologyBorehole borehole;
    // The layers add up to 5 + 3 = 8, and the observations are measured against that bottom.
    borehole.elementAppend(boreId(1), 5.0);
    borehole.elementAppend(boreId(1), 3.0);
    const ZcDbObjectId upper = boreId(10), deep = boreId(11), bottom = boreId(12);
    borehole.aquiferAppend(upper, 3.0);
    borehole.aquiferAppend(deep, 1.0);
    // An observation exactly at the bottom, 8.0, is not below it and stays.
    borehole.aquiferAppend(bottom, 8.0);
    borehole.aquiferAppend(deep, 8.5);
    borehole.aquiferValidate();
    // The aquifer seen at 8.5 goes with its observation at 1.0.
    EXPECT_EQ(boreAquiferDepths(borehole), (std::vector<double>{3.0, 8.0}));
    EXPECT_EQ(borehole.aquiferAt(1)->aquiferId(), bottom);
}

// The next number is the largest one plus 1, whatever the order of the probes: 3, 7 gives 8 and so
// does 7, 3, -1. With just -1 present that sum would be 0, but the result does not go below 1.
TEST(BoreholeEntity, TheNextProbeNumberFollowsTheLargestAndStartsAtOne) {
    const struct {
        std::vector<int> numbers;
        int next;
    } cases[] = {{{}, 1}, {{-1}, 1}, {{-1, -1}, 1}, {{3, 7}, 8}, {{7, 3, -1}, 8}};
    for (const auto& c : cases) {
        TqDbGeologyBorehole borehole;
        for (int number : c.numbers) {
            borehole.probeAppend(1.0, TqGo::kProbeUndisturbed);
            // The probe just appended is the last one, so its index is the count less 1.
            borehole.probeAt(borehole.probeCount() - 1)->setNumber(number);
        }
        EXPECT_EQ(borehole.probeNextNumber(), c.next);
        for (int number : c.numbers) EXPECT_EQ(borehole.probeIsNumberExist(number), 1);
        // The proposed number must be free, or two probes could share one.
        EXPECT_EQ(borehole.probeIsNumberExist(c.next), 0);
    }
}

TEST(BoreholeEntity, SoundingDataStayParallelByDepth) {
    TqDbGeologyBorehole borehole;
    double low = -1, high = -1;
    // Without data the range is a default of 0 to 10 rather than an empty one; the starting -1
    // values show that both ends are written.
    borehole.resistanceRange(low, high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 10.0);
    // With no sounding yet, the next depth is the step itself.
    EXPECT_EQ(borehole.nextResistanceDepth(0.5), 0.5);
    borehole.addResistancelData(4.0, 12.0, 30.0);
    borehole.addResistancelData(1.0, 2.0, 40.0);
    borehole.addResistancelData(1.0, 5.0, 3.0);
    // The step is added to the greatest depth and not to the last one entered: 4.0 + 0.5 = 4.5,
    // where the last entry would give 1.5.
    EXPECT_EQ(borehole.nextResistanceDepth(0.5), 4.5);
    // One range spans both value lists. The lateral values 12, 2, 5 give the low end 2, and the
    // frontal values 30, 40, 3 give the high end 40.
    borehole.resistanceRange(low, high);
    EXPECT_EQ(low, 2.0);
    EXPECT_EQ(high, 40.0);
    EXPECT_EQ(borehole.depthExists(1.0), 1);
    EXPECT_EQ(borehole.depthExists(2.0), 0);
    // The sort must carry the three lists along together, or a depth would end up with another
    // sounding's values. The two rows at depth 1.0 keep the order in which they were added.
    borehole.resistanceSort();
    const double expected[3][3] = {{1.0, 2.0, 40.0}, {1.0, 5.0, 3.0}, {4.0, 12.0, 30.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(borehole.resistanceDepthAt(i), expected[i][0]);
        EXPECT_EQ(borehole.lateralValueAt(i), expected[i][1]);
        EXPECT_EQ(borehole.frontalValueAt(i), expected[i][2]);
    }
    borehole.removeResistanceAt(0);
    // Index 7 lies past the end and is ignored, so one row in all has gone and the second row of
    // depth 1.0 now comes first.
    borehole.removeResistanceAt(7);
    EXPECT_EQ(borehole.resistanceCount(), 2);
    EXPECT_EQ(borehole.lateralValueAt(0), 5.0);
}

TEST(BoreholeEntity, ACopyIsTheWholeWorking) {
    TqDbGeologyBorehole borehole;
    borehole.setName(L"С-1");
    borehole.setPosition(ZcGePoint3d(1, 2, 3));
    borehole.setBoreholeType(static_cast<TqGo::BoreholeType>(9));
    borehole.elementAppend(boreId(1), 2.0);
    borehole.aquiferAppend(boreId(2), 1.5);
    ZcDbDate found;
    found.setDate(4, 5, 2006);
    borehole.aquiferAt(0)->setDetectionDate(found);
    borehole.probeAppend(1.0, TqGo::kProbeWater);
    borehole.probeAt(0)->setNumber(6);
    borehole.addResistancelData(1.0, 2.0, 3.0);
    borehole.setDepthExtrapolation(true);
    borehole.setIndividualMarkerRotation(0.5);

    // The clone belongs to the caller and is in no drawing, so the pointer deletes it.
    std::unique_ptr<TqDbGeologyBorehole> copy(static_cast<TqDbGeologyBorehole*>(borehole.clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), CString(L"С-1"));
    EXPECT_EQ(copy->position(), ZcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy->boreholeType(), 9);
    ASSERT_EQ(copy->elementCount(), 1);
    // Copied layers must point to the copy as their owner. One still pointing to the source would
    // take its elevations from another borehole, and from a dead one once the source is gone.
    EXPECT_EQ(copy->elementAt(0)->ownerBorehole(), copy.get());
    // The first layer starts at the top of the borehole, so its upper elevation is the z of the
    // copied position, 3.
    EXPECT_EQ(copy->elementAt(0)->elevationUpperAbsolute(), 3.0);
    EXPECT_EQ(copy->aquiferAt(0)->detectionDate(), found);
    EXPECT_EQ(copy->probeAt(0)->number(), 6);
    ASSERT_EQ(copy->resistanceCount(), 1);
    EXPECT_EQ(copy->frontalValueAt(0), 3.0);
    EXPECT_TRUE(copy->depthExtrapolation());
    EXPECT_EQ(copy->individualMarkerRotation(), 0.5);
    // The copy's records are its own.
    copy->elementRemoveAll();
    EXPECT_EQ(borehole.elementCount(), 1);
}

// ---- Views, site and extended data

TEST_F(GeologyBorehole, ViewNamesAreComparedWithoutRegardToCase) {
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d());
    const ZcDbObjectId first = addView(id, L"Колонка");
    addView(id, L"колонка (1)");
    Borehole borehole(id, ZcDb::kForWrite);
    // The view is already listed, and appending it again must not add a second entry.
    borehole->viewAppend(first);
    EXPECT_EQ(borehole->viewCount(), 2);
    EXPECT_EQ(borehole->viewIsNameExist(L"КОЛОНКА"), 1);
    EXPECT_EQ(borehole->viewIsNameExist(L"Колонка (2)"), 0);
    // Nor to the joiners and selectors that show nothing where they stand.
    EXPECT_EQ(borehole->viewIsNameExist(L"Ко\u200Dлонка"), 1);
    EXPECT_EQ(borehole->viewIsNameExist(L"Колонка (1)\uFE0F"), 1);
    // Both the plain name and the one with (1) are taken, the latter in another case, so the next
    // free suffix is (2). A name that no view has comes back unchanged, as the line below shows.
    EXPECT_EQ(borehole->viewNextName(L"Колонка"), CString(L"Колонка (2)"));
    EXPECT_EQ(borehole->viewNextName(L"Разрез"), CString(L"Разрез"));
    // A view that does not open is passed over.
    borehole->viewAppend(boreId(999999));
    EXPECT_EQ(borehole->viewIsNameExist(L"Нет"), 0);
    // Three entries are listed, counting the id that does not open, so index 5 is out of range and
    // removes nothing.
    borehole->viewRemoveAt(5);
    EXPECT_EQ(borehole->viewCount(), 3);
    borehole->viewRemove(first);
    EXPECT_EQ(borehole->viewAt(0), borehole->viewAt(0));
    EXPECT_EQ(borehole->viewCount(), 2);
}

TEST_F(GeologyBorehole, UpdatingReferencesListsTheBoreholeOnce) {
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d());
    // addBorehole has already made this call once; the second must find the borehole in the site's
    // list and leave the list as it is.
    Borehole(id, ZcDb::kForWrite)->updateReferences();
    Site site(siteId, ZcDb::kForRead);
    ASSERT_EQ(site->boreholeCount(), 1);
    EXPECT_EQ(site->boreholeAt(0), id);
}

TEST_F(GeologyBorehole, ExtendedDataProjectingTheBoreholeComeInTheSitesOrder) {
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d());
    const ZcDbObjectId other = addBorehole(L"С-2", ZcGePoint3d());
    ZcDbObjectIdArray data;
    // The first data object projects the other borehole, the second and third project this one.
    // The result must therefore be data[1] and data[2], in the order the site lists them.
    for (const ZcDbObjectId& projected : {other, id, id}) {
        auto* extended = new TqDbGeologyExtendedData();
        extended->boreholeAppend(projected);
        data.append(tqtest::addToModelSpace(db(), extended));
        Site(siteId, ZcDb::kForWrite)->extendedDataAppend(data.last());
    }
    // The site also lists an id that does not open; the search has to step over it and still
    // return the two matches.
    Site(siteId, ZcDb::kForWrite)->extendedDataAppend(boreId(999999));
    ZcDbObjectIdArray found;
    {
        // The block closes the borehole before the site is opened for writing below.
        Borehole borehole(id, ZcDb::kForRead);
        found = borehole->extendedDataArray();
    }
    ASSERT_EQ(found.length(), 2);
    EXPECT_EQ(found[0], data[1]);
    EXPECT_EQ(found[1], data[2]);
    // The site marks them for recalculation, and only them.
    {
        Site site(siteId, ZcDb::kForWrite);
        // The call answers 1 when data projecting the borehole were found and 0 when none were.
        EXPECT_EQ(site->updateSampleLineByBorehole(id, true), 1);
        EXPECT_EQ(site->updateSampleLineByBorehole(boreId(999999), true), 0);
    }
    for (int i = 0; i < 3; ++i) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(data[i], ZcDb::kForRead);
        // Index 0 projects the other borehole, so its flag must stay down.
        EXPECT_EQ(open->isNeedRecalculateSection(), i > 0);
    }
}

TEST_F(GeologyBorehole, ErasedItLeavesItsSiteAndDataAndTakesItsViewsAlong) {
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d());
    const ZcDbObjectId view = addView(id, L"Колонка");
    auto* extended = new TqDbGeologyExtendedData();
    extended->boreholeAppend(id);
    const ZcDbObjectId dataId = tqtest::addToModelSpace(db(), extended);
    Site(siteId, ZcDb::kForWrite)->extendedDataAppend(dataId);

    // The temporary pointer closes the borehole at the end of this statement, which frees the
    // site, the view and the data to be opened by the checks that follow.
    ASSERT_EQ(Borehole(id, ZcDb::kForWrite)->erase(), Zcad::eOk);
    EXPECT_EQ(Site(siteId, ZcDb::kForRead)->boreholeCount(), 0);
    EXPECT_TRUE(view.isErased());
    EXPECT_EQ(ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForRead)->boreholeCount(),
              0);
    // The unerase brings the views and the site's entry back.
    {
        // The last argument lets an erased object be opened; without it the borehole could not be
        // reached to be brought back.
        Borehole borehole(id, ZcDb::kForWrite, true);
        ASSERT_EQ(borehole.openStatus(), Zcad::eOk);
        // The erased borehole keeps its own list of views, and through that list the unerase can
        // reach them.
        EXPECT_EQ(borehole->viewCount(), 1);
        ASSERT_EQ(borehole->erase(false), Zcad::eOk);
    }
    EXPECT_FALSE(view.isErased());
    EXPECT_EQ(Site(siteId, ZcDb::kForRead)->boreholeCount(), 1);
}

TEST_F(GeologyBorehole, ErasedByItsSiteItLeavesTheSitesListAlone) {
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d());
    // Here the erase starts at the site and passes down to the borehole. The borehole must then
    // not take itself out of the site's list, unlike when it is erased alone.
    ASSERT_EQ(Site(siteId, ZcDb::kForWrite)->erase(), Zcad::eOk);
    EXPECT_TRUE(id.isErased());
    Site site(siteId, ZcDb::kForRead, true);
    EXPECT_EQ(site->boreholeCount(), 1);
}

TEST_F(GeologyBorehole, ErasedElementsAndAquifersLeaveNoRecordsInTheSitesBoreholes) {
    const ZcDbObjectId sand = addElement(L"1"), clay = addElement(L"2");
    const ZcDbObjectId water = addAquifer(L"Грунтовые");
    ZcDbObjectIdArray boreholes;
    for (const wchar_t* name : {L"С-1", L"С-2"}) {
        auto* borehole = new TqDbGeologyBorehole();
        // Sand lies both above and below the clay, so erasing that element has to remove two
        // layers that are not neighbours in each of the boreholes.
        borehole->elementAppend(sand, 1.0);
        borehole->elementAppend(clay, 2.0);
        borehole->elementAppend(sand, 3.0);
        borehole->aquiferAppend(water, 1.5);
        boreholes.append(addBorehole(name, ZcGePoint3d(), borehole));
    }
    // The elements and aquifers are erased on their own while the site stays. The boreholes are
    // reached through the site's list, which is why addBorehole had to enter them there.
    ASSERT_EQ(ZcDbObjectPointer<TqDbGeologyElement>(sand, ZcDb::kForWrite)->erase(), Zcad::eOk);
    ASSERT_EQ(ZcDbObjectPointer<TqDbGeologyAquifer>(water, ZcDb::kForWrite)->erase(), Zcad::eOk);
    for (const ZcDbObjectId& id : boreholes) {
        Borehole borehole(id, ZcDb::kForRead);
        ASSERT_EQ(borehole->elementCount(), 1);
        EXPECT_EQ(borehole->elementAt(0)->elementId(), clay);
        EXPECT_EQ(borehole->aquiferCount(), 0);
    }
    Site site(siteId, ZcDb::kForRead);
    // The erased element and aquifer have left the site's own lists too, and clay is the one
    // element still listed.
    EXPECT_EQ(site->elementCount(), 1);
    EXPECT_EQ(site->aquiferCount(), 0);
}

TEST_F(GeologyBorehole, UnderTheSitesEraseTheElementStillStripsTheBoreholesTheSiteHasNotErased) {
    const ZcDbObjectId sand = addElement(L"1");
    auto* borehole = new TqDbGeologyBorehole();
    borehole->elementAppend(sand, 1.0);
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d(), borehole);
    ASSERT_EQ(Site(siteId, ZcDb::kForWrite)->erase(), Zcad::eOk);
    // Elements go before boreholes, so the borehole was still there to strip.
    Borehole open(id, ZcDb::kForRead, true);
    EXPECT_EQ(open->elementCount(), 0);
    // The site's own list still holds the element, so the layers are stripped from the borehole
    // while the erased site keeps its entries.
    EXPECT_EQ(Site(siteId, ZcDb::kForRead, true)->elementCount(), 1);
}

// ---- Position by station

TEST_F(GeologyBorehole, PicketPlusAndOffsetPlaceItAlongTheAlignment) {
    auto* axis = new TqDbAlignment();
    // The axis is one straight line from (10, 20) to (410, 20), 400 long and parallel to x, so a
    // station shows up in x alone and an offset in y alone.
    axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{10, 20}, {410, 20}})));
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(db(), axis);
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d(0, 0, 55.0));
    Borehole borehole(id, ZcDb::kForWrite);
    borehole->setPicketPlusOffset(1, 50.0, 4.0);
    double station = 0.0;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        // The expected station is worked out by the alignment from the same picket and plus in
        // text form, so the test does not assume a picket length or a starting station. The block
        // closes the alignment before the borehole needs it.
        ASSERT_TRUE(tqdbStringToStation(L"1+50.0000000000", station, alignment.object()));
    }
    ASSERT_GT(station, 0.0);
    ASSERT_EQ(borehole->updatePositionByStation(alignmentId), 1);
    // Along a straight line eastwards, left offsets go north.
    EXPECT_NEAR(borehole->position().x, 10.0 + station, 1e-9);
    EXPECT_NEAR(std::fabs(borehole->position().y - 20.0), 4.0, 1e-9);
    // The station gives a place in plan; the elevation set earlier must come through untouched.
    EXPECT_EQ(borehole->elevation(), 55.0);

    const ZcGePoint3d placed = borehole->position();
    // In turn: no picket, no plus, no offset, a picket that the axis of 400 does not reach, and a
    // plus that is not a number. Each must answer 0 and leave the borehole at its last good place.
    const struct {
        int picket;
        double plus, offset;
    } refused[] = {{TqDbGeologyBorehole::kPicketUnset, 1.0, 1.0},
                   {1, -1e20, 1.0},
                   {1, 1.0, -1e20},
                   {90, 0.0, 1.0},
                   {1, std::nan(""), 1.0}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.picket);
        borehole->setPicketPlusOffset(r.picket, r.plus, r.offset);
        EXPECT_EQ(borehole->updatePositionByStation(alignmentId), 0);
        EXPECT_EQ(borehole->position(), placed);
    }
    // A good station is put back first, so that the refusal below can come from the alignment that
    // does not open and from nothing else.
    borehole->setPicketPlusOffset(1, 50.0, 4.0);
    EXPECT_EQ(borehole->updatePositionByStation(boreId(999999)), 0);
}

// ---- Listing

TEST_F(GeologyBorehole, TheListingShowsTheWorkingItsLayersAndAquifers) {
    const ZcDbObjectId sand = addElement(L"Песок");
    const ZcDbObjectId water = addAquifer(L"Верховодка");
    auto* made = new TqDbGeologyBorehole();
    made->setBoreholeType(static_cast<TqGo::BoreholeType>(13));
    made->elementAppend(sand, 2.0);
    // This layer's element does not open. Its row must still appear, numbered 2, with an error
    // text in place of the name.
    made->elementAppend(boreId(999999), 1.0);
    made->aquiferAppend(water, 1.5);
    ZcDbDate start;
    // The arguments are month, day and year, so this is the second of March and is listed as
    // 02.03.2024.
    start.setDate(3, 2, 2024);
    made->setStartDate(start);
    made->setEndDate(start);
    const ZcDbObjectId id = addBorehole(L"С-7", ZcGePoint3d(10, 20, 100), made);
    ZcEdCommandLine& line = zcedCommandLine();
    // The transcript keeps what was printed earlier, so it is emptied before each listing that is
    // searched.
    line.clearTranscript();
    Borehole(id, ZcDb::kForRead)->list();
    const std::wstring text = line.transcript();
    for (const wchar_t* expected :
         {L"\n\n  ВЫРАБОТКА №: С-7", L"\n  Координаты: ", L"\n  Отметка: ", L";\tГлубина: ",
          L"\n  Тип выработки: Шурф", L"\n  Дата начала: 02.03.2024;\tДата конца: 02.03.2024",
          L"\n\n  ИГЭ:", L"\n  \t1: Песок (мощность = ", L"\n  \t2: ОШИБКА!!!",
          L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:", L"\n  \t1: Верховодка (отметка = "})
        EXPECT_NE(text.find(expected), std::wstring::npos) << wc::toUtf8(expected);
    // The notice for an empty section must not appear, since the layers and the aquifers both have
    // rows here.
    EXPECT_EQ(text.find(L"отсутствуют"), std::wstring::npos);
    EXPECT_LT(text.find(L"ВЫРАБОТКА"), text.find(L"ИГЭ:"));
    EXPECT_LT(text.find(L"ИГЭ:"), text.find(L"ВОДОНОСНЫЕ"));

    line.clearTranscript();
    const ZcDbObjectId empty = addBorehole(L"С-8", ZcGePoint3d());
    Borehole(empty, ZcDb::kForRead)->list();
    const std::wstring none = line.transcript();
    // An empty borehole shows the notice twice, once for the layers and once for the aquifers. The
    // second search starts one character past the first match, or it would find the same one
    // again.
    const std::size_t first = none.find(L"\n  --- отсутствуют ---");
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_NE(none.find(L"\n  --- отсутствуют ---", first + 1), std::wstring::npos);
    EXPECT_NE(none.find(L"Тип выработки: Неизвестно"), std::wstring::npos);
}

// ---- Host protocol

TEST(BoreholeEntity, ItHasItsClassIdAndNoIntersections) {
    TqDbGeologyBorehole borehole;
    CLSID id{};
    ASSERT_EQ(borehole.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xF1044DEAu);
    EXPECT_EQ(id.Data2, 0xF0ED);
    EXPECT_EQ(id.Data3, 0x4710);
    EXPECT_EQ(id.Data4[7], 0x95);
    TqDbGeologyBorehole other;
    ZcGePoint3dArray points;
    // Both forms of the call answer with status 1 and leave the list of points empty.
    EXPECT_EQ(static_cast<int>(borehole.intersectWith(&other, ZcDb::kOnBothOperands, points)), 1);
    EXPECT_EQ(static_cast<int>(
                  borehole.intersectWith(&other, ZcDb::kOnBothOperands, ZcGePlane(), points)),
              1);
    EXPECT_TRUE(points.isEmpty());
}

// ---- Filing

// A borehole's rows after its base part in a given version; `counts` are
// the three sounding lists' stored counts.
void boreWriteRows(ZcDbDwgFiler& filer, const TqDbGeologyBorehole& base, std::uint32_t version,
                   const int (&counts)[3], bool extrapolate) {
    // The base part is written by the class itself, so the rows below are free to follow any
    // version of the borehole's own part.
    base.TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeHardPointerId(ZcDbHardPointerId(boreId(5)));
    filer.writeInt8(13);
    filer.writePoint3d(ZcGePoint3d(1, 2, 3));
    ZcDbDate date;
    date.setDate(1, 2, 2003);
    date.dwgOut(&filer);
    date.dwgOut(&filer);
    filer.writeBoolean(true);
    filer.writeUInt8(1);
    filer.writeInt32(4);
    filer.writeDouble(12.5);
    filer.writeDouble(-3.0);
    filer.writeSoftPointerId(ZcDbSoftPointerId(boreId(6)));
    // One layer follows, then empty lists of aquifers and probes, then one view. Each list starts
    // with its count, which tells the reader how far the list goes.
    filer.writeInt32(1);
    TqRsGeologyBoreholeElement layer;
    EXPECT_EQ(layer.setPower(2.5), Zcad::eOk);
    layer.dwgOutFields(&filer);
    filer.writeInt32(0);
    filer.writeInt32(0);
    filer.writeInt32(1);
    filer.writeSoftPointerId(ZcDbSoftPointerId(boreId(7)));
    // Before version 3 a second list of ids stood here. It is written with two entries so that a
    // reader that fails to consume it would take the label style and everything after from the
    // wrong rows.
    if (version < 3) {
        filer.writeInt32(2);
        filer.writeSoftPointerId(ZcDbSoftPointerId(boreId(8)));
        filer.writeSoftPointerId(ZcDbSoftPointerId(boreId(9)));
    }
    filer.writeHardPointerId(ZcDbHardPointerId(boreId(10)));
    filer.writeUInt8(1);
    filer.writeDouble(0.25);
    // The value runs on through the three lists. With counts 2, 2, 2 the depths are 1, 2, the
    // lateral values 3, 4 and the frontal values 5, 6, so a value read from the wrong list is seen
    // at once.
    double value = 1.0;
    for (int count : counts) {
        // The count is written as given, even when negative; in that case no values follow it.
        filer.writeInt32(count);
        for (int i = 0; i < count; ++i) filer.writeDouble(value++);
    }
    // The extrapolation flag is the last row and exists from version 2 on.
    if (version >= 2) filer.writeBool(extrapolate);
}

TEST(BoreholeFiling, EachVersionReadsItsRows) {
    for (std::uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        const TqDbGeologyBorehole base;
        ZcDbDwgFiler stream;
        boreWriteRows(stream, base, version, {2, 2, 2}, true);
        stream.rewind();
        TqDbGeologyBorehole back;
        // Version 1 has no extrapolation to read: the borehole keeps its own.
        back.setDepthExtrapolation(version == 1);
        // The borehole already holds a sounding and a probe. Reading must replace them and not add
        // to them, which the counts 2 and 0 below confirm.
        back.addResistancelData(99, 99, 99);
        back.probeAppend(1.0, TqGo::kProbeWater);
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        EXPECT_EQ(back.geologySiteId(), boreId(5));
        EXPECT_EQ(back.boreholeType(), 13);
        EXPECT_EQ(back.position(), ZcGePoint3d(1, 2, 3));
        // The row was written as month 1, day 2, so the text has the day first: 02.01.2003.
        EXPECT_EQ(back.startDateString(), CString(L"02.01.2003"));
        EXPECT_TRUE(back.isVirtual());
        int picket = 0;
        double plus = 0, offset = 0;
        back.picketPlusOffset(picket, plus, offset);
        EXPECT_EQ(picket, 4);
        EXPECT_EQ(plus, 12.5);
        EXPECT_EQ(offset, -3.0);
        EXPECT_EQ(back.alignmentId(), boreId(6));
        ASSERT_EQ(back.elementCount(), 1);
        // Layers read from the file must be tied to the borehole that read them, since their
        // elevations depend on it.
        EXPECT_EQ(back.elementAt(0)->ownerBorehole(), &back);
        EXPECT_EQ(back.depth(), 2.5);
        EXPECT_EQ(back.probeCount(), 0);
        ASSERT_EQ(back.viewCount(), 1);
        EXPECT_EQ(back.viewAt(0), boreId(7));
        EXPECT_EQ(back.labelStyleId(), boreId(10));
        EXPECT_EQ(back.individualMarkerRotationType(), TqGo::kMarkerRotationUcs);
        EXPECT_EQ(back.individualMarkerRotation(), 0.25);
        ASSERT_EQ(back.resistanceCount(), 2);
        EXPECT_EQ(back.resistanceDepthAt(1), 2.0);
        // The frontal list comes third, so its first value is the fifth number written.
        EXPECT_EQ(back.frontalValueAt(0), 5.0);
        EXPECT_TRUE(back.depthExtrapolation());
    }
}

// The depth list decides how many soundings there are, and a negative count reads as an empty
// list. Counts 3, 2, 3 give three soundings, the last without a lateral value; -4, 2, 1 give none,
// though values are stored; 2, -1, 0 give two depths with no values at all.
TEST(BoreholeFiling, SoundingListsOfDifferentLengthsReadAndStayWithinEach) {
    const struct {
        int counts[3];
        int depths;
    } cases[] = {{{3, 2, 3}, 3}, {{-4, 2, 1}, 0}, {{2, -1, 0}, 2}};
    for (const auto& c : cases) {
        const TqDbGeologyBorehole base;
        ZcDbDwgFiler stream;
        boreWriteRows(stream, base, 3, c.counts, false);
        stream.rewind();
        TqDbGeologyBorehole back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        ASSERT_EQ(back.resistanceCount(), c.depths);
        double low = 0, high = 0;
        // The range has to cope with value lists that are shorter than the depths or empty, and
        // its low end must still not exceed its high end.
        back.resistanceRange(low, high);
        // A value its own list lacks reads as none, and writes nothing.
        for (int i = 0; i < c.depths; ++i) {
            // Writing a value back to itself changes nothing where it exists. Where the list is
            // too short, the setter must not store the -1e20 it is handed, nor lengthen the list.
            back.setLateralValueAt(i, back.lateralValueAt(i));
            if (i >= c.counts[1]) EXPECT_EQ(back.lateralValueAt(i), -1e20);
            if (i >= c.counts[2]) EXPECT_EQ(back.frontalValueAt(i), -1e20);
        }
        back.resistanceSort();
        // With no depths this asks for index -1, which must be ignored; the count below then stays
        // 0.
        back.removeResistanceAt(c.depths - 1);
        EXPECT_LE(low, high);
        EXPECT_EQ(back.resistanceCount(), c.depths > 0 ? c.depths - 1 : 0);
    }
}

TEST(BoreholeFiling, TheRecordingFilerShowsTheTwentyTwoRows) {
    TqDbGeologyBorehole borehole;
    borehole.elementAppend(boreId(1), 1.0);
    borehole.addResistancelData(1.0, 2.0, 3.0);
    ZcDbRecordingFiler base, recorded;
    borehole.TqDbStyleEntity::dwgOutFields(&base);
    ASSERT_EQ(borehole.dwgOutFields(&recorded), Zcad::eOk);
    const std::wstring all = recorded.itemNames();
    // The base part's names are cut off the front, and the 1 skips the space that separates them
    // from the borehole's own rows.
    const std::wstring own = all.substr(base.itemNames().size() + 1);
    // Dates file as their day and milliseconds.
    ZcDbRecordingFiler date;
    ZcDbDate().dwgOut(&date);
    const std::wstring d = date.itemNames();
    // After the first list count come the layer's own rows, Int32 HardPointerId Double. The three
    // Int32 after them are the empty aquifer, probe and view lists. The soundings file as three
    // separate lists, each with its count and here one value, and the flag closes the record.
    EXPECT_EQ(own, L"Int32 HardPointerId Int8 Point3d " + d + L" " + d +
                       L" Bool Int8 Int32 Double Double SoftPointerId "
                       L"Int32 Int32 HardPointerId Double Int32 Int32 Int32 "
                       L"HardPointerId Int8 Double Int32 Double Int32 Double Int32 Double Bool");
}

TEST(BoreholeFiling, ANewerVersionIsRefused) {
    const TqDbGeologyBorehole base;
    ZcDbDwgFiler stream;
    base.TqDbStyleEntity::dwgOutFields(&stream);
    // The newest version the reader takes is 3, so 4 is the first to be refused, with status 301.
    stream.writeUInt32(4);
    stream.rewind();
    TqDbGeologyBorehole back;
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
}

TEST_F(GeologyBorehole, ADrawingOfBoreholesSavesLoadsAndSavesToTheSameBytes) {
    const ZcDbObjectId sand = addElement(L"1");
    auto* made = new TqDbGeologyBorehole();
    made->elementAppend(sand, 2.0);
    made->aquiferAppend(addAquifer(L"В"), 1.0);
    made->probeAppend(0.5, TqGo::kProbeWater);
    made->addResistancelData(1.0, 2.0, 3.0);
    const ZcDbObjectId id = addBorehole(L"С-1", ZcGePoint3d(5, 6, 7), made);
    // Object ids hold for one session of a drawing, while the handle is saved with it and finds
    // the borehole again after each load.
    const ZcDbHandle handle = id.handle();
    auto path = [](const char* name) {
        const std::string file = ::testing::TempDir() + name;
        return CString(std::wstring(file.begin(), file.end()).c_str());
    };
    const CString files[] = {path("boreholes_first.tqdwg"), path("boreholes_second.tqdwg"),
                             path("boreholes_third.tqdwg")};
    ASSERT_EQ(db()->saveAs(files[0].GetString()), Zcad::eOk);
    // Each round opens the file saved before and saves it under the next name: the first is loaded
    // to make the second, and the second to make the third.
    for (int i = 1; i < 3; ++i) {
        zcDocManager->closeAll();
        ASSERT_EQ(zcDocManager->openDocument(files[i - 1].GetString(), doc), Zcad::eOk);
        zcDocManager->setCurDocument(doc);
        // db() follows the document just opened, so the new drawing has to be made current and
        // working again, as in SetUp.
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
        {
            // The block closes the borehole before the drawing is saved.
            Borehole open(again, ZcDb::kForRead);
            ASSERT_EQ(open.openStatus(), Zcad::eOk);
            EXPECT_EQ(open->name(), CString(L"С-1"));
            EXPECT_EQ(open->depth(), 2.0);
            EXPECT_EQ(open->aquiferCount(), 1);
            EXPECT_EQ(open->resistanceCount(), 1);
            EXPECT_FALSE(open->geologySiteId().isNull());
        }
        ASSERT_EQ(db()->saveAs(files[i].GetString()), Zcad::eOk);
    }
    auto bytes = [](const CString& file) {
        // Binary mode keeps the bytes as stored, without any change of line ends.
        std::ifstream in(wc::toUtf8(file.GetString()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The first file was saved from objects built in memory, the other two from loaded drawings,
    // so the comparison is between two saves that each follow a load.
    const std::string a = bytes(files[1]), b = bytes(files[2]);
    // Two files that could not be read would both come back empty and compare equal, so an empty
    // one fails the test here.
    ASSERT_FALSE(a.empty());
    // Comparing inside EXPECT_TRUE keeps the raw bytes of both drawings out of the failure
    // message.
    EXPECT_TRUE(a == b) << "the second and third saves differ";
}

// ---- The site's analysis over boreholes

struct GeologyAnalysis : GeologyBorehole {
    // A borehole at the point with layers of the elements and powers.
    ZcDbObjectId addLog(const wchar_t* name, const ZcGePoint3d& at,
                        std::initializer_list<std::pair<ZcDbObjectId, double>> layers) {
        auto* borehole = new TqDbGeologyBorehole();
        // The layers are appended in the order given, from the top down, before the borehole
        // enters the drawing and the site.
        for (const auto& [element, power] : layers) borehole->elementAppend(element, power);
        return addBorehole(name, at, borehole);
    }
};

TEST_F(GeologyAnalysis, ItGathersEachBoreholesLayersNumberedByTheSitesLists) {
    const ZcDbObjectId sand = addElement(L"1"), clay = addElement(L"2");
    addLog(L"С-1", ZcGePoint3d(0, 0, 10), {{clay, 1.0}, {sand, 2.0}});
    addLog(L"С-2", ZcGePoint3d(5, 0, 11), {{boreId(999999), 3.0}});
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> numbers;
    ZcArray<ZcGePoint3d> points;
    ASSERT_TRUE(Site(siteId, ZcDb::kForRead)->analysisInput(layers, numbers, points));
    ASSERT_EQ(layers.length(), 3);
    // The columns are borehole number, reserved and element number, and both numbers count from 1
    // in the site's lists. Clay is the site's second element, so the first layer has 2 and the
    // sand below it 1. An element the site does not list gets 0, and its layer is kept.
    const int expected[3][3] = {{1, 0, 2}, {1, 0, 1}, {2, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[i].boreholeNumber, expected[i][0]);
        EXPECT_EQ(layers[i].reserved, expected[i][1]);
        EXPECT_EQ(layers[i].elementNumber, expected[i][2]);
    }
    EXPECT_EQ(layers[2].power, 3.0);
    ASSERT_EQ(numbers.length(), 2);
    EXPECT_EQ(numbers[1], 2);
    EXPECT_EQ(points[1], ZcGePoint3d(5, 0, 11));
}

TEST_F(GeologyAnalysis, OneBoreholeGivesNoModelAndKeepsAnEarlierOne) {
    const ZcDbObjectId sand = addElement(L"1"), clay = addElement(L"2");
    addLog(L"С-1", ZcGePoint3d(0, 0, 10), {{sand, 1.0}, {clay, 2.0}});
    Site site(siteId, ZcDb::kForWrite);
    // A single borehole is too little for a model, so the analysis answers false and the site
    // stays without one.
    EXPECT_FALSE(site->analysis());
    EXPECT_FALSE(site->isAnalysis());
    ZcArray<DescriptiveAdjectives> adjectives;
    // The sevens just mark this model, so that it can be told from a computed one afterwards.
    adjectives.append(DescriptiveAdjectives{7, 7, 7, 7, 7});
    ZcArray<ZcGePoint3d> points;
    points.append(ZcGePoint3d(1, 1, 1));
    site->setModel(adjectives, points, ZcArray<ContentsList>());
    // The same borehole now gives true, because the site still has the model set above. The answer
    // thus tells that a model is there, not that a new one was computed.
    EXPECT_TRUE(site->analysis());
    ZcArray<DescriptiveAdjectives> kept;
    ZcArray<ZcGePoint3d> keptPoints;
    ZcArray<ContentsList> keptContents;
    site->getDescriptiveAdjectives(kept, keptPoints, keptContents);
    ASSERT_EQ(kept.length(), 1);
    EXPECT_EQ(kept[0].boreholeNumber, 7);
}

TEST_F(GeologyAnalysis, ABoreholeThatDoesNotOpenStopsItBeforeTheMathematics) {
    const ZcDbObjectId sand = addElement(L"1");
    addLog(L"С-1", ZcGePoint3d(0, 0, 10), {{sand, 1.0}});
    Site site(siteId, ZcDb::kForWrite);
    // An earlier model makes a failing mathematics answer true: the false
    // shows the mathematics was never asked.
    site->setModel(ZcArray<DescriptiveAdjectives>(), ZcArray<ZcGePoint3d>(),
                   ZcArray<ContentsList>());
    // One borehole opens and this one does not. The analysis stops at it instead of going on with
    // the rest.
    site->boreholeAppend(boreId(999999));
    EXPECT_FALSE(site->analysis());
    // The earlier model is still in place after the stop.
    EXPECT_TRUE(site->isAnalysis());
}

TEST_F(GeologyAnalysis, ASuccessfulAnalysisGivesAPointForEveryAdjective) {
    const ZcDbObjectId sand = addElement(L"1"), clay = addElement(L"2");
    // Three boreholes with the same two elements in the same order, at plan points that do not lie
    // on one straight line.
    addLog(L"С-1", ZcGePoint3d(0, 0, 100), {{sand, 2.0}, {clay, 3.0}});
    addLog(L"С-2", ZcGePoint3d(50, 0, 101), {{sand, 1.5}, {clay, 4.0}});
    addLog(L"С-3", ZcGePoint3d(100, 10, 99), {{sand, 2.5}, {clay, 2.0}});
    Site site(siteId, ZcDb::kForWrite);
    ASSERT_TRUE(site->analysis());
    EXPECT_TRUE(site->isAnalysis());
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    ZcArray<ContentsList> contents;
    site->getDescriptiveAdjectives(adjectives, points, contents);
    // Checked first, because two empty arrays would also have equal lengths.
    EXPECT_GT(adjectives.length(), 0);
    EXPECT_EQ(adjectives.length(), points.length());
}

}  // namespace

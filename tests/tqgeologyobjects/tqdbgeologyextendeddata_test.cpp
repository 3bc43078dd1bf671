// Geology extended data: the kind of the sample object, the borehole list,
// stations, offsets and ground elevations along an alignment and a
// cross-section sample line, the section profile, views and names, the
// links to site and sample object through erase and unerase, and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Data = TqDbGeologyExtendedData;
// The coordinate, station or offset reported when there is no answer. It is returned as it stands
// and not computed, so the tests compare it exactly.
constexpr double kEdNoValue = -1e20;

// Sets up a site, an alignment and a profile whose numbers can be checked by hand. The alignment
// is not given the profile: tests that need it set it on the extended data.
struct ExtendedData : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        auto* axis = new TqDbAlignment();
        axis->setName(L"Ось 1");
        axis->setDescription(L"Главная");
        // The axis runs along x from 0 to 400. The station of a point beside it is therefore its
        // x, and the size of its offset is the distance from y = 0.
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {400, 0}})));
        alignmentId = tqtest::addToModelSpace(db(), axis);
        auto* profile = new TqDbProfile();
        // The ground rises from 50 at station 100 to 60 at station 200, which is 0.1 per unit.
        // Outside these two stations the profile gives no ground.
        profile->pviAppend(100, 50);
        profile->pviAppend(200, 60);
        profileId = tqtest::addToModelSpace(db(), profile);
    }
    void TearDown() override {
        // The function is set globally and not on an object, so one installed by a test would
        // otherwise still be in place for the next.
        tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(nullptr);
        gotest::LoadedGeology::TearDown();
    }
    ZcDbObjectId addBorehole(const ZcGePoint3d& at) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        // The z of the position serves as the borehole's own ground elevation when no profile
        // supplies one.
        borehole->setPosition(at);
        return tqtest::addToModelSpace(db(), borehole);
    }
    // Extended data of the sample object in the drawing, linked.
    ZcDbObjectId addData(const ZcDbObjectId& sampleId) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new Data(siteId, sampleId));
        // The temporary pointer closes the object at the end of the statement. The update enters
        // the data in the site's list and gives the sample object its link back, both of which
        // need the id obtained by adding it.
        ZcDbObjectPointer<Data>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    ZcDbObjectId siteId, alignmentId, profileId;
};

TEST_F(ExtendedData, TheKindFollowsTheExactClassOfTheSampleObject) {
    const ZcDbObjectId sampleLine = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId borehole = addBorehole(ZcGePoint3d());
    const struct {
        ZcDbObjectId id;
        Data::SampleObjectType kind;
    } cases[] = {{sampleLine, Data::kSampleObjectGeologySampleLine},
                 {alignmentId, Data::kSampleObjectAlignment},
                 {borehole, Data::kSampleObjectNone},
                 {ZcDbObjectId(), Data::kSampleObjectNone}};
    for (const auto& c : cases) {
        // The kind is worked out in the constructor from the object behind the id. A borehole is
        // not an accepted sample object, so the kind is none, but its id is kept all the same.
        Data data(siteId, c.id);
        EXPECT_EQ(data.sampleObjectType(), c.kind);
        EXPECT_EQ(data.sampleObjectId(), c.id);
        EXPECT_EQ(data.geologySiteId(), siteId);
    }
    Data empty;
    EXPECT_EQ(empty.sampleObjectType(), Data::kSampleObjectNone);
    // Data without a sample object answers 0.0 for an elevation and not the no-value number that
    // positions and stations use.
    EXPECT_EQ(empty.elevationAt(123.0), 0.0);
    EXPECT_FALSE(empty.isNeedRecalculateSection());
}

TEST_F(ExtendedData, BoreholePositionsOutsideTheListOrUnopenableHaveNoValue) {
    const ZcDbObjectId id = addData(alignmentId);
    ZcDbObjectPointer<Data> data(id, ZcDb::kForWrite);
    data->boreholeAppend(addBorehole(ZcGePoint3d(150, 5, 70)));
    // A null id is accepted into the list and takes up index 1, so the list now has two entries.
    data->boreholeAppend(ZcDbObjectId());
    const ZcGePoint3d none(kEdNoValue, kEdNoValue, 0);
    // Index -1 and index 2 lie outside the two entries, and index 1 holds the null id that cannot
    // be opened. All three give the same result, with no value in x and y but 0 in z.
    for (int index : {-1, 2, 1}) EXPECT_EQ(data->boreholePosition(index, 0), none) << index;
    EXPECT_EQ(data->boreholePosition(0, 1), ZcGePoint3d(150, 5, 70));
    // Without a profile the ground is the borehole's own.
    EXPECT_EQ(data->boreholeElevation(0, 0), 70.0);
    data->setAlignmentProfileId(profileId);
    EXPECT_DOUBLE_EQ(data->boreholeStation(0), 150.0);
    // The borehole stands at station 150, halfway between the profile points, so the ground is 50
    // + 50 * 0.1 = 55. With 1 as the second argument, the next check gets the borehole's own 70
    // despite the profile.
    EXPECT_NEAR(data->boreholeElevation(0, 0), 55.0, 1e-9);
    EXPECT_EQ(data->boreholeElevation(0, 1), 70.0);
    // Beyond the profile's last point the ground line does not reach.
    data->boreholeSetAt(0, addBorehole(ZcGePoint3d(300, -2, 71)));
    // Station 300 is past the profile's end at 200, so the elevation falls back to the borehole's
    // own 71 and is not extrapolated to 70.
    EXPECT_EQ(data->boreholeElevation(0, 0), 71.0);
}

TEST_F(ExtendedData, AnAlignmentsProfileIsAppendedAndASurfaceNeedsItsFunction) {
    const ZcDbObjectId id = addData(alignmentId);
    {
        ZcDbObjectPointer<Data> data(id, ZcDb::kForWrite);
        data->setAlignmentProfileId(profileId);
        ZcArray<ZcGePoint2d> profile;
        // A point already in the array must survive: the two profile points are added after it,
        // which makes three.
        profile.append(ZcGePoint2d(-1, -1));
        EXPECT_TRUE(data->getSectionProfile(profile));
        ASSERT_EQ(profile.length(), 3);
        EXPECT_EQ(profile[1], ZcGePoint2d(100, 50));
        EXPECT_EQ(profile[2], ZcGePoint2d(200, 60));
    }
    const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId lineData = addData(lineId);
    ZcDbObjectPointer<Data> data(lineData, ZcDb::kForWrite);
    ZcArray<ZcGePoint2d> profile;
    // With no surface name there is nothing to ask for, and the call succeeds with an empty
    // profile. Once a name is set, the same call fails until a function has been installed.
    EXPECT_TRUE(data->getSectionProfile(profile));
    data->setSurfaceName(L"Земля");
    EXPECT_FALSE(data->getSectionProfile(profile));
    // The lambda captures nothing and so converts to a plain function pointer. It returns 1 to
    // report success, which getSectionProfile passes on as true.
    tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(
        [](const TqDbGeologyExtendedData*, ZcArray<ZcGePoint2d>& points) {
            points.append(ZcGePoint2d(0, 10));
            return 1;
        });
    EXPECT_TRUE(data->getSectionProfile(profile));
    // The one point comes from the function, so the two earlier calls, the successful and the
    // failed one, left the array empty.
    EXPECT_EQ(profile.length(), 1);
    Data lost(siteId, ZcDbObjectId());
    EXPECT_FALSE(lost.getSectionProfile(profile));
}

TEST_F(ExtendedData, StationsAndOffsetsFollowTheAlignment) {
    const ZcDbObjectId id = addData(alignmentId);
    ZcDbObjectPointer<Data> data(id, ZcDb::kForRead);
    // Which side counts as positive is left open, so just the size of the offset is checked. The
    // way back through pointLocation must then return y = -4 and not +4, which proves that both
    // directions use the same sign.
    const ZcGePoint2d so = data->stationOffset(ZcGePoint2d(120, -4));
    EXPECT_NEAR(so.x, 120.0, 1e-9);
    EXPECT_NEAR(std::fabs(so.y), 4.0, 1e-9);
    const ZcGePoint2d back = data->pointLocation(so);
    EXPECT_NEAR(back.x, 120.0, 1e-9);
    EXPECT_NEAR(back.y, -4.0, 1e-9);
    Data lost(siteId, ZcDbObjectId());
    // A sample object that cannot be opened gives the no-value number in both coordinates. One
    // that opens but has no stations, like the borehole below, gives (0, 0), so callers cannot
    // rely on a single marker for failure.
    EXPECT_EQ(lost.stationOffset(ZcGePoint2d(1, 1)), ZcGePoint2d(kEdNoValue, kEdNoValue));
    EXPECT_EQ(lost.pointLocation(1, 1), ZcGePoint2d(kEdNoValue, kEdNoValue));
    const ZcDbObjectId borehole = addBorehole(ZcGePoint3d());
    Data foreign(siteId, borehole);
    EXPECT_EQ(foreign.stationOffset(ZcGePoint2d(1, 1)), ZcGePoint2d(0, 0));
    EXPECT_EQ(foreign.pointLocation(1, 1), ZcGePoint2d(0, 0));
}

TEST_F(ExtendedData, OnASampleLineTheStationIsAlongItAndTheOffsetUnsigned) {
    auto* container = new TqDbSections();
    // The sample line reaches the alignment through its container, so the container must know the
    // alignment and the line its container. The line is appended once it has an id, and
    // updateLine() comes last, when the whole chain is in place.
    container->setAlignmentId(alignmentId);
    const ZcDbObjectId sectionsId = tqtest::addToModelSpace(db(), container);
    auto* line = new TqDbSampleLine();
    line->setSectionsId(sectionsId);
    line->setStation(50);
    const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), line);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(lineId);
    ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->updateLine();

    const ZcDbObjectId id = addData(lineId);
    // The link also runs the other way: updating the references in addData() has stored the id of
    // the data in the sample line.
    EXPECT_EQ(ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForRead)->geologyExtendedDataId(),
              id);
    ZcDbObjectPointer<Data> data(id, ZcDb::kForRead);
    EXPECT_EQ(data->sampleObjectType(), Data::kSampleObjectSampleLine);
    // The line crosses the axis at x = 50. The points (47, 6) and (53, 6) lie on opposite sides of
    // it, both 6 along it from the axis and 3 away from it. The offset is +3 for both, so the side
    // cannot be recovered from it.
    for (double side : {-1.0, 1.0}) {
        const ZcGePoint2d so = data->stationOffset(ZcGePoint2d(50 + 3 * side, 6));
        EXPECT_NEAR(std::fabs(so.x), 6.0, 1e-9);
        EXPECT_NEAR(so.y, 3.0, 1e-9);
    }
}

TEST_F(ExtendedData, ViewsAndNamesComeFromTheSampleObject) {
    const ZcDbObjectId id = addData(alignmentId);
    ZcArray<ZcDbObjectId> views;
    {
        ZcDbObjectPointer<Data> data(id, ZcDb::kForRead);
        EXPECT_EQ(data->sampleObjectName(), CString(L"Ось 1"));
        EXPECT_EQ(data->sampleObjectDescription(), CString(L"Главная"));
        EXPECT_EQ(data->sampleObjectViewArray(views), 0);
    }
    Data none(siteId, addBorehole(ZcGePoint3d()));
    // The array is not cleared for an object without views. The result is the array's length after
    // the call, here the one id put in beforehand.
    views.append(alignmentId);
    EXPECT_EQ(none.sampleObjectViewArray(views), 1);
    // Five question marks stand in for the name when the sample object has none to offer. The same
    // text comes back below once the alignment has been erased and can no longer be opened for its
    // name.
    EXPECT_EQ(none.sampleObjectName(), CString(L"?????"));
    ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->erase(true);
    // The data is opened with erased objects allowed, since erasing the alignment can take its
    // data along.
    EXPECT_EQ(ZcDbObjectPointer<Data>(id, ZcDb::kForRead, true)->sampleObjectName(),
              CString(L"?????"));
}

TEST_F(ExtendedData, LinksFollowEraseAndUnerase) {
    const ZcDbObjectId id = addData(alignmentId);
    const ZcDbObjectId sectionId = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    ZcDbObjectPointer<Data>(id, ZcDb::kForWrite)->setSecionId(sectionId);
    // Both helpers open their object anew on each call and close it before returning. They thus
    // show the current state and leave nothing open that the erase below has to open itself.
    auto siteLists = [&] {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        site->extendedDataObjectIdArray(ids);
        return ids.contains(id);
    };
    auto alignmentLink = [&] {
        return ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)
            ->geologyExtendedDataId();
    };
    EXPECT_TRUE(siteLists());
    EXPECT_EQ(alignmentLink(), id);
    // Erasing the data takes it off the site's list, clears the alignment's link and erases its
    // section as well. Unerasing it below has to bring back all three.
    ASSERT_EQ(ZcDbObjectPointer<Data>(id, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_FALSE(siteLists());
    EXPECT_TRUE(alignmentLink().isNull());
    // The section is opened with erased objects allowed, because otherwise the pointer would hold
    // nothing to ask.
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySection>(sectionId, ZcDb::kForRead, true)->isErased());
    ASSERT_EQ(ZcDbObjectPointer<Data>(id, ZcDb::kForWrite, true)->erase(false), Zcad::eOk);
    EXPECT_TRUE(siteLists());
    EXPECT_EQ(alignmentLink(), id);
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologySection>(sectionId, ZcDb::kForRead)->isErased());

    // The alignment erasing its data is not opened again (it is open for write here).
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    ZcDbObjectPointer<Data> data(id, ZcDb::kForWrite);
    // Names the object that is already open so that the erase leaves it alone. The link in the
    // alignment therefore still holds the id of the erased data, and clearing it is left to the
    // alignment.
    data->setParentForErase(alignment.object());
    ASSERT_EQ(data->erase(true), Zcad::eOk);
    // Ends the arrangement while the alignment is still open, so the data does not keep a pointer
    // to an object that is about to be closed.
    data->resetParentForErase();
    EXPECT_EQ(alignment->geologyExtendedDataId(), id);
}

TEST_F(ExtendedData, TheBoreholeListChangesOnlyOpenForWrite) {
    const ZcDbObjectId a = addBorehole(ZcGePoint3d()), b = addBorehole(ZcGePoint3d(1, 0, 0));
    const ZcDbObjectId id = addData(alignmentId);
    {
        ZcDbObjectPointer<Data> data(id, ZcDb::kForWrite);
        // Duplicates are kept: a fills indexes 0 and 2. Searching for it returns the first, 0.
        data->boreholeAppend(ZcDbObjectIdArray({a, b, a}));
        EXPECT_EQ(data->boreholeFind(a), 0);
        EXPECT_TRUE(data->boreholeContains(b));
        data->boreholeSetAt(2, b);
        EXPECT_EQ(data->boreholeId(2), b);
        // An index beyond the three entries is ignored, and the count stays at 3.
        data->boreholeRemoveAt(7);
        EXPECT_EQ(data->boreholeCount(), 3);
        data->boreholeRemoveAll();
        EXPECT_EQ(data->boreholeCount(), 0);
    }
    // A change while open for read is the host's abort, as for every field.
    ZcDbObjectPointer<Data> data(id, ZcDb::kForRead);
    // The log is shared, so it is emptied first. The single entry expected below is then the one
    // caused by boreholeRemoveAll().
    zrx::clearAbortLog();
    data->boreholeRemoveAll();
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    // Checks only that the message mentions the object source, not its full wording.
    EXPECT_NE(zrx::abortLog()[0].find(L"zdbobject"), std::wstring::npos);
    // Leaves the log empty for whatever test runs next.
    zrx::clearAbortLog();
}

TEST_F(ExtendedData, VersionsZeroAndOneReadAlikeAndTwoIsRefused) {
    const ZcDbObjectId borehole = addBorehole(ZcGePoint3d());
    Data data(siteId, alignmentId);
    data.boreholeAppend(borehole);
    data.setSurfaceName(L"Рельеф");
    data.setAlignmentProfileId(profileId);
    data.setIsNeedRecalculateSection(true);
    ZcDbRecordingFiler base, recorded;
    data.TqDbStyleEntity::dwgOutFields(&base);
    ASSERT_EQ(data.dwgOutFields(&recorded), Zcad::eOk);
    // The base part's names come first in the text. Skipping their length plus one character, the
    // separating space, leaves just the items written by this class.
    EXPECT_EQ(recorded.itemNames().substr(base.itemNames().size() + 1),
              L"Int32 Int32 HardPointerId Int32 HardPointerId HardPointerId HardPointerId String "
              L"SoftPointerId Bool");
    for (std::uint32_t version : {0u, 1u}) {
        ZcDbDwgFiler patched;
        data.TqDbStyleEntity::dwgOutFields(&patched);
        patched.writeUInt32(version);
        patched.writeInt32(data.sampleObjectType());
        patched.writeHardPointerId(ZcDbHardPointerId(siteId));
        // The count tells the reader how many borehole ids follow. It has to match the single one
        // written next, or every later item would be read out of place.
        patched.writeInt32(1);
        patched.writeHardPointerId(ZcDbHardPointerId(borehole));
        // A further pointer stands between the boreholes and the sample object, null in this
        // record. Without it the alignment's id would be read in its place.
        patched.writeHardPointerId(ZcDbHardPointerId());
        patched.writeHardPointerId(ZcDbHardPointerId(alignmentId));
        patched.writeString(L"Рельеф");
        patched.writeSoftPointerId(ZcDbSoftPointerId(profileId));
        patched.writeBool(true);
        patched.rewind();
        Data back;
        // Both versions carry the same items after the version word and must give the same values,
        // so version 0 is not cut short here as it is for the soil, index and aquifer classes.
        ASSERT_EQ(back.dwgInFields(&patched), Zcad::eOk) << version;
        EXPECT_EQ(back.sampleObjectType(), Data::kSampleObjectAlignment);
        EXPECT_EQ(back.geologySiteId(), siteId);
        ASSERT_EQ(back.boreholeCount(), 1);
        EXPECT_EQ(back.boreholeId(0), borehole);
        EXPECT_EQ(back.sampleObjectId(), alignmentId);
        EXPECT_EQ(back.surfaceName(), CString(L"Рельеф"));
        EXPECT_EQ(back.alignmentProfileId(), profileId);
        EXPECT_TRUE(back.isNeedRecalculateSection());
    }
    ZcDbDwgFiler newer;
    data.TqDbStyleEntity::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    Data back;
    // The stream ends after the version word, so the refusal with 301 has to come before any
    // further item is read.
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);

    // clone() returns the base type and hands over ownership. The cast is valid because the object
    // cloned is itself a Data.
    std::unique_ptr<Data> copy(static_cast<Data*>(data.clone()));
    EXPECT_EQ(copy->surfaceName(), CString(L"Рельеф"));
    Data other;
    EXPECT_EQ(other.copyFrom(&data), Zcad::eOk);
    EXPECT_EQ(other.boreholeCount(), 1);
    TqDbGeologySite site;
    // An object of another class must be refused. The exact status is not fixed here, only that it
    // is not success.
    EXPECT_NE(other.copyFrom(&site), Zcad::eOk);
}

}  // namespace

/*
 * Checks a profile object by itself, mostly without a drawing: its registration, defaults, PVI and
 * offset lists, copying, links and filing. The filing tests write a record into a memory filer and
 * read it into another profile, which must consume the bytes to the end and give equal fields.
 * Records of older versions are built field by field, because the writer produces only the current
 * layout. The last tests damage a record or make a write fail, and check that the status comes
 * back to the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx.h"

namespace {

using proftest::filedBytes;
using proftest::profileOf;
using proftest::readBack;
using Part = TqPf::ProfileOffsetPart;

using ProfileEntity = proftest::ProfileTest;

// A drawing finds the class of a stored object by these names, so changing one would leave
// existing drawings without their profiles.
TEST_F(ProfileEntity, TheClassRegistersAsDrawingsKeepIt) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbProfile");
    ASSERT_NE(cls, nullptr);
    // The lookup by name and the static descriptor must give the same object, not two
    // registrations with equal names.
    EXPECT_EQ(TqDbProfile::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"TqDbStyleEntity");
    EXPECT_STREQ(cls->dxfName(), L"TQDBPROFILE");
    EXPECT_EQ(cls->proxyFlags(), 0);
    EXPECT_NE(std::wstring(cls->appName()).find(L"Профиль"), std::wstring::npos);
    TqDbProfile profile;
    EXPECT_TRUE(profile.isKindOf(TqDbStyleEntity::desc()));
    EXPECT_EQ(profile.objectTypeName(), CString(L"Профиль"));
}

// These values also matter to filing: a field that an older version lacks is expected to keep its
// default, as the profile number does in the version one test.
TEST_F(ProfileEntity, ANewProfileHasItsDefaults) {
    TqDbProfile p;
    EXPECT_EQ(p.pviCount(), 0);
    EXPECT_EQ(p.nextPVINumber(), 1u);
    EXPECT_EQ(p.profileType(), TqPf::kProfilePVI);
    EXPECT_EQ(p.profileNumber(), -1);
    EXPECT_TRUE(p.showTooltip());
    EXPECT_EQ(p.tableFixingNumber(), -1);
    EXPECT_EQ(p.rangeStartStation(), -1e20);
    EXPECT_EQ(p.superimposedCurveStep(), 10.0);
    EXPECT_EQ(p.superimposedStationStep(), 20.0);
    EXPECT_TRUE(p.isAddPointsStartEnd());
    EXPECT_TRUE(p.isAddPointsIntersect());
    EXPECT_TRUE(p.isAddPointsHGP());
    EXPECT_EQ(p.roundPrecitionElevation(), 2);
    EXPECT_TRUE(p.recreateProfile());
    EXPECT_EQ(p.clearGradeValue(), 0.1);
    EXPECT_EQ(p.clearOffsetValue(), 0.5);
    EXPECT_EQ(p.startPVIDescription(), CString(L"НП"));
    EXPECT_EQ(p.endPVIDescription(), CString(L"КП"));
    const CString mid = p.midPVIDescription();
    EXPECT_EQ(mid.Left(2), CString(L"ВУ"));
    EXPECT_NE(mid.Find(L"Следующий счетчик"), -1);
    EXPECT_FALSE(p.isRecalculated());
    // The label and station data sets are part of the profile, and each must point back to this
    // very object.
    EXPECT_EQ(p.labelSet().ownerDbObject(), &p);
    EXPECT_EQ(p.stationDataSet().ownerDbObject(), &p);
    // Without PVIs there is no first or last one to ask, and the answer is zero, not a fault.
    EXPECT_EQ(p.startStation(), 0.0);
    EXPECT_EQ(p.endElevation(), 0.0);
}

// A PVI is accepted only beyond the last station: after 100, another 100 is refused and 100.5 is
// taken. The refused one uses up no number, so the accepted one gets 3 and the next will be 4.
TEST_F(ProfileEntity, AppendingKeepsStationsRising) {
    TqDbProfile p;
    ASSERT_NE(p.pviAppend(0, 100), nullptr);
    ASSERT_NE(p.pviAppend(100, 101), nullptr);
    EXPECT_EQ(p.pviAppend(100, 102), nullptr);
    TqRsProfilePVI* accepted = p.pviAppend(100.5, 102);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->number(), 3u);
    EXPECT_EQ(p.nextPVINumber(), 4u);
    EXPECT_EQ(accepted->prevPVI(), p.pviAt(1));
    EXPECT_EQ(p.pviAt(1)->nextPVI(), accepted);
    EXPECT_EQ(accepted->ownerProfile(), &p);
    // A refused PVI stays with the caller, without an owner, so the test deletes it. An accepted
    // one belongs to the profile.
    auto* refused = new TqRsProfilePVI(50, 1);
    EXPECT_FALSE(p.pviAppend(refused));
    EXPECT_EQ(refused->ownerDbObject(), nullptr);
    delete refused;
    // The argument's type picks the lookup: the double 100.0 is a station, while the integer 1 is
    // an index.
    EXPECT_EQ(p.pviAt(100.0), p.pviAt(1));
    EXPECT_TRUE(p.pviContains(100.5));
    EXPECT_FALSE(p.pviContains(50.0));
    // Numbers start at 1 and indexes at 0, so number 2 is found at index 1.
    EXPECT_EQ(p.pviFindByNumber(2), p.pviAt(1));
    EXPECT_EQ(p.pviFindByNumber(9), nullptr);
    p.pviRemoveAll();
    EXPECT_EQ(p.pviCount(), 0);
    // Emptying the list also restarts the numbering.
    EXPECT_EQ(p.nextPVINumber(), 1u);
}

// A copy counts its PVIs afresh, so 4, 7 and 9 become 1, 2 and 3, while their positions stay.
// Links and owners must lead to the copy's own objects, never to the source's.
TEST_F(ProfileEntity, CopyingRenumbersThePVIs) {
    TqDbProfile source;
    for (int number : {4, 7, 9}) {
        auto* pvi = new TqRsProfilePVI(10.0 * number, 100);
        ASSERT_TRUE(source.pviAppend(pvi));
        // Set after the append, so it replaces whatever number the append gave.
        pvi->setNumber(number);
    }
    source.setName(L"Проектный");
    source.setProfileNumber(5);
    // With a null override the profile makes one of its own, which the next line already uses.
    source.viewAppend(ZcDbObjectId(), nullptr);
    source.overrideAt(0)->setDrawProfile(false);
    source.setRecalcualted(true);
    const TqDbProfile copy(source);
    ASSERT_EQ(copy.pviCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.pviAt(i)->number(), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(copy.pviAt(i)->ownerDbObject(), &copy);
        EXPECT_EQ(copy.pviAt(i)->position(), source.pviAt(i)->position());
    }
    EXPECT_EQ(copy.pviAt(1)->prevPVI(), copy.pviAt(0));
    // Follows from the new numbers: three PVIs numbered 1 to 3 make 4 the next.
    EXPECT_EQ(copy.nextPVINumber(), 4u);
    EXPECT_EQ(copy.name(), CString(L"Проектный"));
    EXPECT_EQ(copy.profileNumber(), 5);
    ASSERT_EQ(copy.viewCount(), 1);
    EXPECT_FALSE(copy.overrideAt(0)->drawProfile());
    EXPECT_EQ(copy.overrideAt(0)->ownerDbObject(), &copy);
    // The recalculated mark belongs to the object it was set on and is not copied, though the
    // source has it set.
    EXPECT_FALSE(copy.isRecalculated());
    // The clone belongs to the caller, so the smart pointer deletes it.
    std::unique_ptr<TqDbProfile> cloned(static_cast<TqDbProfile*>(source.clone()));
    EXPECT_EQ(cloned->pviCount(), 3);
}

// Unlike copying, loading keeps the numbers: 42 stays 42 where a copy would have 2. The neighbour
// links and owners are still those of the target.
TEST_F(ProfileEntity, LoadingPVIsKeepsTheirNumbers) {
    auto source = profileOf({{0, 100}, {100, 101}, {200, 99}});
    source->pviAt(1)->setNumber(42);
    TqDbProfile target;
    target.loadPVIs(source.get());
    ASSERT_EQ(target.pviCount(), 3);
    EXPECT_EQ(target.pviAt(1)->number(), 42u);
    EXPECT_EQ(target.pviAt(2)->prevPVI(), target.pviAt(1));
    EXPECT_EQ(target.pviAt(0)->ownerDbObject(), &target);
}

// Parts are kept in order of their start, whatever the order of the calls. A new part is refused
// when one of its ends falls inside a part already there.
TEST_F(ProfileEntity, OffsetPartsNeverStartOrEndInsideAnother) {
    TqDbProfile p;
    ASSERT_TRUE(p.offsetPartAppend(Part{0, 5, 1}));
    ASSERT_TRUE(p.offsetPartAppend(Part{30, 40, 2}));
    EXPECT_TRUE(p.offsetPartAppend(Part{10, 20, 3}));
    ASSERT_EQ(p.offsetPartCount(), 3);
    // Appended third, but 10 lies between the starts 0 and 30, so it lands at index 1.
    EXPECT_EQ(p.offsetPartGetAt(1).startStation, 10.0);
    // Start 3 falls inside 0 to 5, and end 12 inside 10 to 20.
    EXPECT_FALSE(p.offsetPartAppend(Part{3, 12, 4}));
    EXPECT_EQ(p.offsetPartCount(), 3);
    // One enclosing every other part has no end inside any: accepted, first.
    EXPECT_TRUE(p.offsetPartAppend(Part{-10, 50, 5}));
    EXPECT_EQ(p.offsetPartGetAt(0).startStation, -10.0);
    // Index 9 is out of range and is ignored. The next call removes the enclosing part, so four
    // parts become three.
    p.offsetPartRemoveAt(9);
    p.offsetPartRemoveAt(0);
    EXPECT_EQ(p.offsetPartCount(), 3);
    // Replaces the part at that index in place; the value read back is the third member.
    p.offsetPartSetAt(0, Part{1, 2, 3});
    EXPECT_EQ(p.offsetPartGetAt(0).value, 3.0);
    p.offsetPartRemoveAll();
    EXPECT_EQ(p.offsetPartCount(), 0);
}

// Both lists hold bare ids that are never opened here, so raw values will do.
TEST_F(ProfileEntity, DependantListsRemoveByIdOrIndex) {
    TqDbProfile p;
    const ZcDbObjectId a = proftest::idOf(11), b = proftest::idOf(12);
    p.profileOffsetAppend(a);
    p.profileOffsetAppend(b);
    p.profileOffsetRemove(a);
    ASSERT_EQ(p.profileOffsetCount(), 1);
    EXPECT_EQ(p.profileOffsetAt(0), b);
    p.profileSuperimposedAppend(a);
    p.profileSuperimposedAppend(a);
    // The same id was appended twice and the list keeps both, so removing index 0 leaves one.
    p.profileSuperimposedRemove(0);
    EXPECT_EQ(p.profileSuperimposedCount(), 1);
    // An id that is not in the list removes nothing.
    p.profileSuperimposedRemove(b);
    EXPECT_EQ(p.profileSuperimposedCount(), 1);
    p.profileSuperimposedRemoveAll();
    EXPECT_EQ(p.profileSuperimposedCount(), 0);
}

TEST_F(ProfileEntity, SettingTheSameNameChangesNothing) {
    TqDbProfile p;
    p.setName(L"Черный");
    p.setName(L"Черный");
    EXPECT_EQ(p.name(), CString(L"Черный"));
    // A different name must still get through the check for an unchanged one.
    p.setName(L"Красный");
    EXPECT_EQ(p.name(), CString(L"Красный"));
}

// A null alignment id gives a null pointer and leaves a message in the abort log. The caller has
// to test the pointer, as nothing is thrown.
TEST_F(ProfileEntity, AnAlignmentThatDoesNotOpenIsReportedAndSkipped) {
    TqDbProfile p;
    EXPECT_EQ(p.alignment(), nullptr);
    ASSERT_FALSE(zrx::abortLog().empty());
    // The message names the source file it came from, with the backslashes of a Windows path.
    EXPECT_NE(zrx::abortLog().back().find(L"tqprofileobjects\\tqdbprofile"), std::wstring::npos);
}

// An object a view, a profile or a view's override links to that the drawing
// holds as another class (kept as a proxy after a damaged record, or of
// another class) is none, quietly: a proxy alignment stopped the host when a
// view over it was drawn.
TEST_F(ProfileEntity, ALinkedObjectOfAnotherClassIsNoneAndNoFault) {
    ZcDbDatabase db;
    // Each entry links to an object in this database whose class is not the one expected; the
    // trace names the case in a failure.
    for (const tqtest::ForeignLink& link : tqtest::foreignLinks(&db)) {
        SCOPED_TRACE(link.what);
        // Cleared for each link, so a message found below belongs to this one.
        zrx::clearAbortLog();
        TqDbProfileView view;
        view.setAlignmentId(link.id);
        EXPECT_EQ(view.alignment(), nullptr);
        TqDbProfile profile;
        profile.setAlignmentId(link.id);
        EXPECT_EQ(profile.alignment(), nullptr);
        TqRsProfileOverride record;
        record.setStyleId(link.id);
        EXPECT_EQ(record.style(), nullptr);
        // Here the log must stay empty, unlike for an id that does not open. Each message becomes
        // a failure with its own text, so it can be read in the test output.
        for (const std::wstring& message : zrx::abortLog()) ADD_FAILURE() << wc::toUtf8(message);
    }
}

// ---- Filing

// Every filed field away from its default.
void fillProfile(TqDbProfile& p) {
    // Raw ids are enough, since filing writes and reads them without opening the objects.
    const ZcDbObjectId id1 = proftest::idOf(21), id2 = proftest::idOf(22);
    p.setAlignmentId(id1);
    p.setProfileType(TqPf::kProfileOffset);
    p.setProfileNumber(3);
    p.setShowTooltip(false);
    p.setDriverId(id2);
    // The null override makes the profile create one, which the next line moves off its default.
    p.viewAppend(id2, nullptr);
    p.overrideAt(0)->setOverrideStyle(true);
    p.pviAppend(0, 100);
    p.pviAppend(100, 101);
    p.pviAppend(200, 99);
    // The curve goes on the middle PVI, the one with a neighbour on each side, so all three are
    // appended first.
    p.pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                         TqRsProfilePVI::kConditionLengthProjection, 60, 0, 0);
    p.setProfileOtherId(id1);
    p.setShowTooltipProfileOther(true);
    p.setShowTooltipProfileDifference(true);
    p.setWorkStationDataName(L"Данные");
    p.setSurfaceName(L"Земля");
    p.setUpdateDynamic(true);
    // Sets the switch and its number together; the two are filed as separate fields and compared
    // separately.
    p.setIsAddPointsFixingTable(true, 7);
    p.setUseRangeStation(true);
    p.setRangeStation(5, 95);
    p.setOutBorderMode(2);
    p.setOutBorderElevation(12.5);
    p.setAlignmentOffset(-3.5);
    p.setProfileSourceId(id2);
    p.profileSuperimposedAppend(id1);
    p.setSuperimposedSampleType(TqPf::kSampleByStationStep);
    p.setSuperimposedCurveStep(4);
    p.setSuperimposedStationStep(25);
    p.setSuperimposedStartStation(1);
    p.setSuperimposedEndStation(2);
    p.setIsAddPointsStations(true);
    p.setIsAddPointsStartEnd(false);
    p.setIsAddPointsByStep(true, 7.5);
    p.setIsAddPointsIntersect(false);
    p.setIsAddPointsVGP(true, 9);
    p.setIsRoundElevation(true, 3);
    p.setRecreateProfile(false);
    p.setOffset(1.25);
    // The two parts lie apart, at 0 to 10 and 20 to 30, so neither is refused and the record holds
    // a list of two.
    p.offsetPartAppend(Part{0, 10, 1});
    p.offsetPartAppend(Part{20, 30, 2});
    p.setOffsetStartStation(3);
    p.setOffsetEndStation(33);
    p.profileOffsetAppend(id2);
    p.setIsCreatedModeAdvanced(true);
    p.setAdvancedCurveStep(2.5);
    p.setStartPVIDescription(L"Н");
    p.setEndPVIDescription(L"К");
    p.setMidPVIDescription(L"В");
    p.setSkipUserPVIDescription(true);
    p.setIsAddPointsHGP(false);
    p.setIsClearGradePoints(true);
    p.setIsClearOffsetPoints(true);
    p.setClearGradeValue(0.2);
    p.setClearOffsetValue(0.7);
}

// A new filed field needs a line here as well as in fillProfile, or the round trip will not notice
// its loss. The label and station data sets are not compared, and of a PVI's curve only the type
// is.
void expectSameProfile(const TqDbProfile& a, const TqDbProfile& b) {
    EXPECT_EQ(a.alignmentId(), b.alignmentId());
    EXPECT_EQ(a.profileType(), b.profileType());
    EXPECT_EQ(a.profileNumber(), b.profileNumber());
    EXPECT_EQ(a.showTooltip(), b.showTooltip());
    EXPECT_EQ(a.driverId(), b.driverId());
    EXPECT_EQ(a.nextPVINumber(), b.nextPVINumber());
    // The counts are asserted before each loop, because the loop indexes both profiles by the
    // count of the first. A mismatch leaves this function only; the calling test goes on.
    ASSERT_EQ(a.viewCount(), b.viewCount());
    for (int i = 0; i < a.viewCount(); ++i) {
        EXPECT_EQ(a.viewIdAt(i), b.viewIdAt(i));
        EXPECT_EQ(a.overrideAt(i)->overrideStyle(), b.overrideAt(i)->overrideStyle());
    }
    ASSERT_EQ(a.pviCount(), b.pviCount());
    for (int i = 0; i < a.pviCount(); ++i) {
        EXPECT_EQ(a.pviAt(i)->number(), b.pviAt(i)->number());
        EXPECT_EQ(a.pviAt(i)->position(), b.pviAt(i)->position());
        EXPECT_EQ(a.pviAt(i)->curveType(), b.pviAt(i)->curveType());
    }
    EXPECT_EQ(a.profileOtherId(), b.profileOtherId());
    EXPECT_EQ(a.showTooltipProfileOther(), b.showTooltipProfileOther());
    EXPECT_EQ(a.showTooltipProfileDifference(), b.showTooltipProfileDifference());
    EXPECT_EQ(a.workStationDataName(), b.workStationDataName());
    EXPECT_EQ(a.surfaceName(), b.surfaceName());
    EXPECT_EQ(a.updateDynamic(), b.updateDynamic());
    EXPECT_EQ(a.tableFixingNumber(), b.tableFixingNumber());
    EXPECT_EQ(a.useRangeStation(), b.useRangeStation());
    EXPECT_EQ(a.rangeStartStation(), b.rangeStartStation());
    EXPECT_EQ(a.rangeEndStation(), b.rangeEndStation());
    EXPECT_EQ(a.outBorderMode(), b.outBorderMode());
    EXPECT_EQ(a.outBorderElevation(), b.outBorderElevation());
    EXPECT_EQ(a.alignmentOffset(), b.alignmentOffset());
    EXPECT_EQ(a.profileSourceId(), b.profileSourceId());
    ASSERT_EQ(a.profileSuperimposedCount(), b.profileSuperimposedCount());
    for (int i = 0; i < a.profileSuperimposedCount(); ++i)
        EXPECT_EQ(a.profileSuperimposedAt(i), b.profileSuperimposedAt(i));
    EXPECT_EQ(a.superimposedSampleType(), b.superimposedSampleType());
    EXPECT_EQ(a.superimposedCurveStep(), b.superimposedCurveStep());
    EXPECT_EQ(a.superimposedStationStep(), b.superimposedStationStep());
    EXPECT_EQ(a.superimposedStartStation(), b.superimposedStartStation());
    EXPECT_EQ(a.superimposedEndStation(), b.superimposedEndStation());
    EXPECT_EQ(a.isAddPointsStations(), b.isAddPointsStations());
    EXPECT_EQ(a.isAddPointsStartEnd(), b.isAddPointsStartEnd());
    EXPECT_EQ(a.isAddPointsFixingTable(), b.isAddPointsFixingTable());
    EXPECT_EQ(a.isAddPointsByStep(), b.isAddPointsByStep());
    EXPECT_EQ(a.pointsStep(), b.pointsStep());
    EXPECT_EQ(a.isAddPointsIntersect(), b.isAddPointsIntersect());
    EXPECT_EQ(a.isAddPointsVGP(), b.isAddPointsVGP());
    EXPECT_EQ(a.profileVGPNumber(), b.profileVGPNumber());
    EXPECT_EQ(a.isRoundElevation(), b.isRoundElevation());
    EXPECT_EQ(a.roundPrecitionElevation(), b.roundPrecitionElevation());
    EXPECT_EQ(a.recreateProfile(), b.recreateProfile());
    EXPECT_EQ(a.offset(), b.offset());
    ASSERT_EQ(a.offsetPartCount(), b.offsetPartCount());
    for (int i = 0; i < a.offsetPartCount(); ++i) {
        EXPECT_EQ(a.offsetPartGetAt(i).startStation, b.offsetPartGetAt(i).startStation);
        EXPECT_EQ(a.offsetPartGetAt(i).endStation, b.offsetPartGetAt(i).endStation);
        EXPECT_EQ(a.offsetPartGetAt(i).value, b.offsetPartGetAt(i).value);
    }
    EXPECT_EQ(a.offsetStartStation(), b.offsetStartStation());
    EXPECT_EQ(a.offsetEndStation(), b.offsetEndStation());
    ASSERT_EQ(a.profileOffsetCount(), b.profileOffsetCount());
    for (int i = 0; i < a.profileOffsetCount(); ++i)
        EXPECT_EQ(a.profileOffsetAt(i), b.profileOffsetAt(i));
    EXPECT_EQ(a.isCreatedModeAdvanced(), b.isCreatedModeAdvanced());
    EXPECT_EQ(a.advancedCurveStep(), b.advancedCurveStep());
    EXPECT_EQ(a.startPVIDescription(), b.startPVIDescription());
    EXPECT_EQ(a.endPVIDescription(), b.endPVIDescription());
    EXPECT_EQ(a.midPVIDescription(), b.midPVIDescription());
    EXPECT_EQ(a.skipUserPVIDescription(), b.skipUserPVIDescription());
    EXPECT_EQ(a.isAddPointsHGP(), b.isAddPointsHGP());
    EXPECT_EQ(a.isClearGradePoints(), b.isClearGradePoints());
    EXPECT_EQ(a.isClearOffsetPoints(), b.isClearOffsetPoints());
    EXPECT_EQ(a.clearGradeValue(), b.clearGradeValue());
    EXPECT_EQ(a.clearOffsetValue(), b.clearOffsetValue());
}

TEST_F(ProfileEntity, VersionFourteenRoundTripsEveryFiledField) {
    TqDbProfile a;
    fillProfile(a);
    // Set so that the check after reading can show that the mark is not filed.
    a.setRecalcualted(true);
    const std::vector<std::uint8_t> bytes = filedBytes(a);
    TqDbProfile b;
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    ASSERT_EQ(b.dwgInFields(&filer), Zcad::eOk);
    // A reader that skips a field or stops early can still return success, but it leaves bytes
    // behind.
    EXPECT_TRUE(filer.atEnd());
    expectSameProfile(a, b);
    EXPECT_FALSE(b.isRecalculated());
    // Neighbour links and owners are not in the record as pointers; the reader has to set them
    // again for the new objects.
    EXPECT_EQ(b.pviAt(1)->prevPVI(), b.pviAt(0));
    EXPECT_EQ(b.pviAt(1)->ownerDbObject(), &b);
    EXPECT_EQ(b.overrideAt(0)->ownerDbObject(), &b);
    // Parabolas travel as three points and may come back a rounding apart.
    EXPECT_EQ(filedBytes(b).size(), bytes.size());
    // An empty profile reads back as one.
    TqDbProfile empty, emptyBack;
    // Covers lists with a count of zero and the fields left at their defaults.
    ASSERT_EQ(readBack(emptyBack, filedBytes(empty)), Zcad::eOk);
    expectSameProfile(empty, emptyBack);
}

// Writes the profile's fields after the styled entity in the layout of an
// older version: each row of the layout as a step that a version may skip.
std::vector<std::uint8_t> oldProfile(std::uint32_t version,
                                     const std::function<void(ZcDbDwgFiler&)>& tail) {
    TqDbProfile base;
    ZcDbDwgFiler f;
    // The qualified call writes the styled entity's part alone; a virtual call would write a whole
    // profile of the current version.
    base.TqDbStyleEntity::dwgOutFields(&f);
    f.writeUInt32(version);
    // Version 1 has neither alignment, type nor number; versions 2 to 4 have the alignment and the
    // number; from version 5 the type stands between them.
    if (version >= 2) f.writeHardPointerId(proftest::idOf(31));
    if (version >= 5) f.writeInt32(1);
    if (version >= 2) f.writeInt32(6);
    f.writeBool(false);
    f.writeHardPointerId(ZcDbObjectId());
    // The next PVI number, one above the 4 given to the only PVI below. No views follow, then a
    // count of one PVI.
    f.writeUInt32(5);
    f.writeInt32(0);
    f.writeInt32(1);
    TqRsProfilePVI pvi(10, 20);
    pvi.setNumber(4);
    pvi.dwgOutFields(&f);
    base.labelSet().dwgOutFields(&f);
    base.stationDataSet().dwgOutFields(&f);
    // Fields after the station data differ between versions, so each test writes its own; an empty
    // tail ends the record here.
    tail(f);
    return f.bytes();
}

// What the record lacks keeps its default, so the number stays -1. Version 2 adds the alignment
// and the number, and reads back 6.
TEST_F(ProfileEntity, VersionOneHasNoAlignment) {
    TqDbProfile p;
    ASSERT_EQ(readBack(p, oldProfile(1, [](ZcDbDwgFiler&) {})), Zcad::eOk);
    EXPECT_TRUE(p.alignmentId().isNull());
    EXPECT_EQ(p.profileNumber(), -1);
    EXPECT_FALSE(p.showTooltip());
    ASSERT_EQ(p.pviCount(), 1);
    EXPECT_EQ(p.pviAt(0)->number(), 4u);
    EXPECT_EQ(p.nextPVINumber(), 5u);
    TqDbProfile v2;
    ASSERT_EQ(readBack(v2, oldProfile(2, [](ZcDbDwgFiler&) {})), Zcad::eOk);
    EXPECT_EQ(v2.profileNumber(), 6);
    EXPECT_FALSE(v2.alignmentId().isNull());
}

// Two fields that are numbers now were Bools in version 4, so false and true must come back as 0
// and 1. Both values are tried, since one alone could match a default.
TEST_F(ProfileEntity, VersionFourReadsBoolsAndDropsItsPolyline) {
    for (bool flag : {false, true}) {
        TqDbProfile p;
        const auto bytes = oldProfile(4, [flag](ZcDbDwgFiler& f) {
            f.writeHardPointerId(ZcDbObjectId());
            f.writeBool(true);
            f.writeBool(false);
            // The record carries a whole polyline in the middle. The reader must read past exactly
            // its length, or the surface name and all after it would come out wrong.
            ZcDbPolyline line;
            line.addVertexAt(0, ZcGePoint2d(0, 0));
            line.addVertexAt(1, ZcGePoint2d(10, 1));
            line.dwgOutFields(&f);
            f.writeString(L"Поверхность");
            f.writeBool(true);
            // Read back as the fixing table number; the same flag, written again after the range,
            // becomes the border mode.
            f.writeBool(flag);
            f.writeBool(true);
            f.writeDouble(1);
            f.writeDouble(2);
            f.writeBool(flag);
            f.writeDouble(3);
        });
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        ASSERT_EQ(p.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(p.tableFixingNumber(), flag ? 1 : 0);
        EXPECT_EQ(p.outBorderMode(), flag ? 1 : 0);
        // Version 4 files no type, so the profile is one of its own PVIs.
        EXPECT_EQ(p.profileType(), TqPf::kProfilePVI);
        EXPECT_EQ(p.surfaceName(), CString(L"Поверхность"));
        EXPECT_EQ(p.rangeEndStation(), 2.0);
        EXPECT_EQ(p.outBorderElevation(), 3.0);
        EXPECT_TRUE(p.showTooltipProfileOther());
    }
}

// The switch for fixing table points is not taken from its own place in a version 9 record but
// from the intersect switch. The numbers written as Bools must read as 1.
TEST_F(ProfileEntity, VersionNineTakesTheFixingSwitchFromTheIntersectSwitch) {
    for (bool intersect : {false, true}) {
        TqDbProfile p;
        const auto bytes = oldProfile(9, [intersect](ZcDbDwgFiler& f) {
            f.writeHardPointerId(ZcDbObjectId());
            f.writeBool(false);
            f.writeBool(false);
            f.writeString(L"Колонка");
            f.writeString(L"");
            f.writeBool(false);
            f.writeBool(true);  // fixing number as a Bool
            f.writeBool(false);
            f.writeDouble(0);
            f.writeDouble(0);
            f.writeBool(true);  // border mode as a Bool
            f.writeDouble(0);
            f.writeDouble(0);
            f.writeHardPointerId(ZcDbObjectId());
            f.writeInt32(0);
            f.writeInt32(1);
            f.writeDouble(5);
            f.writeDouble(6);
            f.writeDouble(0);
            f.writeDouble(0);
            f.writeBool(false);
            f.writeBool(true);
            // Holds the opposite of the expected result: with intersect true, false is written
            // here and true further on, and the profile must end with true. A reader that kept
            // this field would fail both rounds.
            f.writeBool(!intersect);  // field 37, overridden
            f.writeBool(false);
            f.writeDouble(10);
            f.writeBool(intersect);
            f.writeBool(false);
            f.writeBool(true);  // VGP number as a Bool
            f.writeBool(false);
            f.writeBool(true);  // decimals as a Bool
            f.writeBool(true);
            f.writeDouble(0.5);
            f.writeInt32(0);
            f.writeDouble(0);
            f.writeDouble(0);
            // The count of offset profiles is the last field of this version; nothing later may be
            // asked of the filer.
            f.writeInt32(0);
        });
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        ASSERT_EQ(p.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(p.isAddPointsFixingTable(), intersect);
        EXPECT_EQ(p.tableFixingNumber(), 1);
        EXPECT_EQ(p.profileVGPNumber(), 1);
        EXPECT_EQ(p.roundPrecitionElevation(), 1);
        EXPECT_EQ(p.superimposedStationStep(), 6.0);
        EXPECT_EQ(p.workStationDataName(), CString(L"Колонка"));
        EXPECT_EQ(p.offset(), 0.5);
        EXPECT_EQ(p.profileType(), TqPf::kProfileSuperimposed);
    }
}

// Version 15 is one past the newest the class knows. The status tells the host to keep the object
// as a proxy, which preserves its data.
TEST_F(ProfileEntity, ANewerVersionIsRefused) {
    TqDbProfile p;
    p.setProfileNumber(8);
    EXPECT_EQ(readBack(p, oldProfile(15, [](ZcDbDwgFiler&) {})), Zcad::eMakeMeProxy);
    // The record holds number 6, so a remaining 8 shows that the reader stopped at the version
    // word, before changing the profile's own fields.
    EXPECT_EQ(p.profileNumber(), 8);
}

// A count is checked against the bytes left before it is used, so a damaged one ends the read with
// an error and not with a huge loop or allocation.
TEST_F(ProfileEntity, DamagedCountsStopTheReader) {
    TqDbProfile a;
    fillProfile(a);
    std::vector<std::uint8_t> bytes = filedBytes(a);
    // The PVI count follows the view and its override; find it by writing
    // the same profile without PVIs up to there.
    ZcDbDwgFiler probe;
    a.TqDbStyleEntity::dwgOutFields(&probe);
    const std::size_t afterBase = probe.bytes().size();
    // Version, alignment, type, number, tooltip, driver, next number, the
    // view count: their tagged widths.
    std::size_t at = afterBase + 5 + 9 + 5 + 5 + 2 + 9 + 5;
    // If the layout changes, the test stops here and does not damage some other field.
    ASSERT_EQ(bytes[at], static_cast<std::uint8_t>(ZcDbDwgFiler::Tag::kInt32));
    // A view count far beyond the bytes left.
    std::vector<std::uint8_t> damaged = bytes;
    // The four data bytes follow the tag, lowest first, so this is the highest one. A count of 1
    // becomes 0x7F000001, over two thousand million views.
    damaged[at + 4] = 0x7F;
    TqDbProfile b;
    b.pviAppend(1, 1);
    EXPECT_EQ(readBack(b, damaged), Zcad::eInvalidInput);
    EXPECT_EQ(b.viewCount(), 0);
    // A negative one.
    damaged = bytes;
    // The same byte now sets the sign: 0xFF000001 is -16777215. A check against an upper limit
    // alone would let it through.
    damaged[at + 4] = 0xFF;
    TqDbProfile c;
    EXPECT_EQ(readBack(c, damaged), Zcad::eInvalidInput);
}

// Fails the writes of one unsigned value without marking the filer, as a
// record that fails by itself would.
class FailingFiler : public ZcDbDwgFiler {
public:
    explicit FailingFiler(std::uint32_t failing) : m_failing(failing) {}
    Zcad::ErrorStatus writeUInt32(std::uint32_t value) override {
        // Compares the value alone, so every unsigned write of that number fails, whichever field
        // it belongs to. Nothing is written and the filer keeps its own status, so only the
        // returned value tells of the failure.
        if (value == m_failing) return Zcad::eInvalidInput;
        return ZcDbDwgFiler::writeUInt32(value);
    }

private:
    std::uint32_t m_failing;
};

// The profile's writer must look at what each nested record returns. Relying on the filer's status
// at the end would report success for an incomplete record.
TEST_F(ProfileEntity, TheWriterReturnsTheFirstFailingRecord) {
    auto p = profileOf({{0, 100}, {100, 101}});
    // The PVI records' version word is 6.
    FailingFiler pviFails(TqRsProfilePVI::kCurrentVersionNumber);
    // Two PVIs make the next number 3, so that field does not meet the failing 6.
    EXPECT_EQ(p->dwgOutFields(&pviFails), Zcad::eInvalidInput);
    // The override records' version word is 1.
    TqDbProfile q;
    // Gives the writer an override record to file, which the profile creates for the null pointer.
    q.viewAppend(ZcDbObjectId(), nullptr);
    FailingFiler overrideFails(TqRsProfileOverride::kCurrentVersionNumber);
    EXPECT_NE(q.dwgOutFields(&overrideFails), Zcad::eOk);
}

}  // namespace

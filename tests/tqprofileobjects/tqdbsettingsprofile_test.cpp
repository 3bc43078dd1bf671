#include "tqprofileobjects/tqdbsettingsprofile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "profiletesting.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

struct ProfileSettings : proftest::ProfileTest {};
struct ProfileSettingsInDrawing : proftest::LoadedDrawingTest {};

// The 22 style types that have a key of their own. Tests number the ids by position in this list,
// so the loop that sets and the loop that checks must both walk it in the same order.
constexpr TqPf::StyleType kSettingsTestKeyed[] = {TqPf::kStyleProfile,
                                                  TqPf::kStyleProfileLabelSet,
                                                  TqPf::kStyleLabelStation,
                                                  TqPf::kStyleLabelPVI,
                                                  TqPf::kStyleLabelTangent,
                                                  TqPf::kStyleLabelCurve,
                                                  TqPf::kStyleLabelHGP,
                                                  TqPf::kStyleLabelVGP,
                                                  TqPf::kStyleLabelStationData,
                                                  TqPf::kStyleStationDataSet,
                                                  TqPf::kStyleTableElevation,
                                                  TqPf::kStyleTableEntity,
                                                  TqPf::kStyleTableStationData,
                                                  TqPf::kStyleView,
                                                  TqPf::kStyleViewLabelStationElevation,
                                                  TqPf::kStyleViewLabelDepth,
                                                  TqPf::kStyleBandSet,
                                                  TqPf::kStyleBandProfile,
                                                  TqPf::kStyleBandVG,
                                                  TqPf::kStyleBandHG,
                                                  TqPf::kStyleBandSD,
                                                  TqPf::kStyleBandError};

// What an older module filed: a few of the keys under their names.
struct SettingsSavedByOlderModule : TqDbSettings {
    // Each key is registered with the address of a member, so the object has to outlive any
    // filing. The keys must be spelled as the settings class spells them, or the values would not
    // be found on reading.
    explicit SettingsSavedByOlderModule(int saved) : version(saved) {
        registerValue(L"ProfileObjectStyle", &profileStyle);
        registerValue(L"ViewStartFaultStyle", &fault);
        registerValue(L"ViewMarkerStyleSE", &marker);
        registerValue(L"ProfileTableStyleElevation", &table);
        registerValue(L"ProfileEntityTangent", &caption);
        registerValue(L"ProfileSavedSettingsVersion", &version);
    }
    ZcDbObjectId profileStyle = proftest::idOf(4);
    ZcDbObjectId fault = proftest::idOf(1);
    ZcDbObjectId marker = proftest::idOf(2);
    ZcDbObjectId table = proftest::idOf(3);
    // Differs from the default caption "Прямая", so a test can tell a kept caption from one the
    // upgrade has put back.
    CString caption = L"Своя";
    int version;
};

// Takes a plain int so that tests can also ask for 4, one past the last entity type that has a
// caption.
std::wstring settingsCaption(const TqDbSettingsProfile& s, int type) {
    return s.profileEntityTypeCaption(static_cast<TqPf::ProfileEntityType>(type)).GetString();
}

TEST_F(ProfileSettings, AFreshObjectHoldsNullsSnapsOffAndNoCaptions) {
    TqDbSettingsProfile settings;
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsProfile::kRegisteredValueCount);
    for (TqPf::StyleType type : kSettingsTestKeyed) EXPECT_TRUE(settings.styleId(type).isNull());
    EXPECT_EQ(settings.useStationSnap(), 0);
    EXPECT_EQ(settings.useElevationSnap(), 0);
    EXPECT_EQ(settings.stationSnapStep(), 1.0);
    EXPECT_EQ(settings.elevationSnapStep(), 1.0);
    for (int type = 0; type <= 4; ++type) EXPECT_TRUE(settingsCaption(settings, type).empty());
    // 0 lies below every upgrade step, whereas createDefault stamps 3.
    EXPECT_EQ(settings.savedSettingsVersion(), 0);
}

TEST_F(ProfileSettings, StyleTypesReachOnlyTheirOwnKey) {
    TqDbSettingsProfile settings;
    int raw = 100;
    // All ids are set before any is read. If two types shared a key, the later id would overwrite
    // the earlier one and the second loop would find it: the first type must still hold 101 and
    // the last 122.
    for (TqPf::StyleType type : kSettingsTestKeyed)
        settings.setStyleId(type, proftest::idOf(++raw));
    raw = 100;
    for (TqPf::StyleType type : kSettingsTestKeyed)
        EXPECT_EQ(settings.styleId(type), proftest::idOf(++raw)) << type;
    // Values without a key: setting one is silently ignored and reading it gives a null id, with
    // no error either way.
    for (int unkeyed : {10, 30, 40, 60, 80, 90, 0, 97}) {
        settings.setStyleId(static_cast<TqPf::StyleType>(unkeyed), proftest::idOf(1));
        EXPECT_TRUE(settings.styleId(static_cast<TqPf::StyleType>(unkeyed)).isNull()) << unkeyed;
    }
    settings.setProfileEntityTypeCaption(TqPf::kEntityTangent, L"П");
    settings.setProfileEntityTypeCaption(static_cast<TqPf::ProfileEntityType>(4), L"X");
    EXPECT_EQ(settingsCaption(settings, 0), L"П");
    EXPECT_TRUE(settingsCaption(settings, 1).empty());
    EXPECT_TRUE(settingsCaption(settings, 4).empty());
}

TEST_F(ProfileSettings, ASavedCopyReadsBackEveryValue) {
    TqDbSettingsProfile settings;
    int raw = 200;
    for (TqPf::StyleType type : kSettingsTestKeyed)
        settings.setStyleId(type, proftest::idOf(++raw));
    // These six ids lie outside the keyed list and have setters of their own. Their numbers, 301
    // to 306, stay clear of the 201 to 222 given above, so a mix-up between the two groups shows.
    settings.setViewLabelStyleSEOnProfile(proftest::idOf(301));
    settings.setViewMarkerStyleSE(proftest::idOf(302));
    settings.setViewMarkerStyleSEOnProfile(proftest::idOf(303));
    settings.setStartFaultStyleId(proftest::idOf(304));
    settings.setMidFaultStyleId(proftest::idOf(305));
    settings.setEndFaultStyleId(proftest::idOf(306));
    settings.setUseStationSnap(1);
    settings.setStationSnapStep(5.0);
    settings.setUseElevationSnap(1);
    settings.setElevationSnapStep(0.5);
    settings.setProfileEntityTypeCaption(TqPf::kEntityCurveAsymmetric, L"Асимметрия");

    // The copy is filed, not the original, so one pass covers copying, writing and reading.
    // Comparing the bytes of the object read with those of the original also covers the values not
    // checked one by one below.
    const TqDbSettingsProfile copy(settings);
    EXPECT_EQ(copy.registeredCount(), TqDbSettingsProfile::kRegisteredValueCount);
    TqDbSettingsProfile read;
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(copy)), Zcad::eOk);
    EXPECT_SAME_RECORD(proftest::filedBytes(read), proftest::filedBytes(settings));
    raw = 200;
    for (TqPf::StyleType type : kSettingsTestKeyed)
        EXPECT_EQ(read.styleId(type), proftest::idOf(++raw)) << type;
    EXPECT_EQ(read.viewMarkerStyleSEOnProfile(), proftest::idOf(303));
    EXPECT_EQ(read.midFaultStyleId(), proftest::idOf(305));
    EXPECT_EQ(read.useElevationSnap(), 1);
    EXPECT_EQ(read.elevationSnapStep(), 0.5);
    EXPECT_EQ(settingsCaption(read, 3), L"Асимметрия");
}

TEST_F(ProfileSettings, ANewerVersionIsRefused) {
    TqDbSettingsProfile settings;
    ZcDbDwgFiler filer;
    // The qualified call writes only the base part and leaves out the version the derived class
    // would add. The test then appends 2 itself, one above the 1 that the other tests show to be
    // accepted.
    ASSERT_EQ(settings.TqDbSettings::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(2);
    TqDbSettingsProfile read;
    EXPECT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eMakeMeProxy);
}

TEST_F(ProfileSettingsInDrawing, CreateDefaultTakesTheStandardStyles) {
    const ZcDbObjectId elevation =
        addStandard(TqPfStyleManager::kStyleTableElevation, new TqDbTableStyle());
    const ZcDbObjectId entity =
        addStandard(TqPfStyleManager::kStyleTableEntity, new TqDbTableStyle());
    TqDbSettingsProfile settings;
    settings.createDefault(db());
    EXPECT_EQ(settings.styleId(TqPf::kStyleTableElevation), elevation);
    EXPECT_EQ(settings.styleId(TqPf::kStyleTableEntity), entity);
    const ZcDbObjectId profileStyle = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db());
    // Without this check the comparison below would also pass if both ids were null.
    EXPECT_FALSE(profileStyle.isNull());
    EXPECT_EQ(settings.styleId(TqPf::kStyleProfile), profileStyle);
    const ZcDbObjectId viewStyle = TqPfStyleManager::styleStandard(TqPf::kStyleView, db());
    EXPECT_EQ(settings.styleId(TqPf::kStyleView), viewStyle);
    // The faults have no standard style of their own; they take the standard view style.
    EXPECT_EQ(settings.startFaultStyleId(), viewStyle);
    EXPECT_EQ(settings.endFaultStyleId(), viewStyle);
    EXPECT_TRUE(settings.styleId(static_cast<TqPf::StyleType>(10)).isNull());
    // createDefault leaves this marker null, and the upgrade likewise clears it.
    EXPECT_TRUE(settings.viewMarkerStyleSE().isNull());
    EXPECT_EQ(settingsCaption(settings, 0), L"Прямая");
    EXPECT_EQ(settingsCaption(settings, 1), L"Круговая кривая");
    EXPECT_EQ(settingsCaption(settings, 2), L"Параболическая кривая");
    EXPECT_EQ(settingsCaption(settings, 3), L"Асимметричная парабола");
    EXPECT_EQ(settings.savedSettingsVersion(), 3);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileSettingsInDrawing, UpgradeDefaultRunsTheStepsTheSavedVersionLacks) {
    const ZcDbObjectId elevation =
        addStandard(TqPfStyleManager::kStyleTableElevation, new TqDbTableStyle());
    const ZcDbObjectId viewStyle = TqPfStyleManager::styleStandard(TqPf::kStyleView, db());
    // Settings as an older module saved them: only some of the keys, the
    // upgraded ones set apart, and the layout version `v`.
    auto savedAt = [&](int v) {
        SettingsSavedByOlderModule old(v);
        ZcDbDwgFiler filer;
        // EXPECT and not ASSERT, because a failing ASSERT returns nothing and this lambda has to
        // return a pointer.
        EXPECT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
        // The version of the record, which is separate from the layout version `v` filed among the
        // keys.
        filer.writeUInt32(1);
        auto read = std::make_unique<TqDbSettingsProfile>();
        EXPECT_EQ(proftest::readBack(*read, filer.bytes()), Zcad::eOk);
        // Reading alone upgrades nothing: the saved version stays as filed until upgradeDefault is
        // called.
        EXPECT_EQ(read->savedSettingsVersion(), v);
        return read;
    };
    struct Case {
        int saved;
        bool faults, se, tables;
    };
    // The fault step runs below version 1, the marker step below 2, and the table step, which also
    // resets the captions, below 3. A file at 1 therefore keeps its fault id but loses its marker
    // and takes the standard table style. A negative version counts as older than all steps.
    // Version 7 runs none, yet is still stamped 3.
    for (const Case& c :
         {Case{3, false, false, false}, Case{2, false, false, true}, Case{1, false, true, true},
          Case{0, true, true, true}, Case{-4, true, true, true}, Case{7, false, false, false}}) {
        SCOPED_TRACE(c.saved);
        auto s = savedAt(c.saved);
        s->upgradeDefault(db());
        EXPECT_EQ(s->savedSettingsVersion(), 3);
        EXPECT_EQ(s->startFaultStyleId(), c.faults ? viewStyle : proftest::idOf(1));
        EXPECT_EQ(s->viewMarkerStyleSE(), c.se ? ZcDbObjectId::kNull : proftest::idOf(2));
        EXPECT_EQ(s->styleId(TqPf::kStyleTableElevation), c.tables ? elevation : proftest::idOf(3));
        EXPECT_EQ(settingsCaption(*s, 0), c.tables ? L"Прямая" : L"Своя");
    }
}

}  // namespace

namespace {

// The older record holds six keys. Those found replace the reader's values; the rest keep what the
// new object had, here null ids and empty captions, and their absence is not an error.
TEST_F(ProfileSettings, KeysMissingFromTheFileKeepTheirValues) {
    SettingsSavedByOlderModule old(0);
    ZcDbDwgFiler filer;
    ASSERT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(1);
    TqDbSettingsProfile read;
    ASSERT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eOk);
    EXPECT_EQ(read.styleId(TqPf::kStyleProfile), proftest::idOf(4));
    EXPECT_TRUE(read.midFaultStyleId().isNull());
    EXPECT_TRUE(settingsCaption(read, 1).empty());
}

}  // namespace

// The site-plan settings: values, defaults and filing, and the value
// formatters that read the drawing's templates and the settings' switch.
#include "tqsiteplanobjects/tqdbsettingscivil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cvtesting.h"
#include "tqsiteplanobjects/tqcvfunctions.h"
#include "tqsiteplanobjects/tqcvobjectmanager.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Checks the civil settings object on its own and then through the formatters that depend on it.
// The first tests fill, copy and file local objects. The later ones change the drawing's stored
// settings or the shared value templates and watch the printed text follow. Most formatter checks
// compare one formatter with another, or with a template's own output, so they hold whatever
// formats the loaded drawing carries.
struct SitePlanSettings : cvtest::LoadedSitePlan {
    ZcDbObjectId settingsId() const { return TqCvStyleManager::instance().settings(db()); }
    // A failed ASSERT here leaves only this helper, so the calling test runs on with the switch
    // unchanged. The pointer closes the settings on return, before a formatter has to open them.
    void setStationSwitch(int value) {
        ZcDbObjectPointer<TqDbSettingsCivil> settings(settingsId(), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setUseStationFormatForDistance(value);
    }
};

TEST_F(SitePlanSettings, AFreshObjectIsEmptyUntilItsDefaultsAreFilled) {
    TqDbSettingsCivil settings;
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsCivil::kRegisteredValueCount);
    for (auto kind : {TqCv::kObjectTablePavement, TqCv::kObjectTableArchitectural,
                      TqCv::kObjectTableLandscape}) {
        EXPECT_TRUE(settings.layerName(kind).IsEmpty()) << kind;
    }
    // These two kinds have no name of their own: they answer layer "0" even before the defaults
    // are filled, and the write below is dropped without an error.
    EXPECT_EQ(settings.layerName(static_cast<TqCv::ObjectType>(19)), CString(L"0"));
    EXPECT_EQ(settings.layerName(static_cast<TqCv::ObjectType>(23)), CString(L"0"));
    settings.setLayerName(static_cast<TqCv::ObjectType>(19), L"X");
    EXPECT_EQ(settings.layerName(static_cast<TqCv::ObjectType>(19)), CString(L"0"));
    EXPECT_TRUE(settings.styleId(TqCv::kStyleTablePavement).isNull());
    EXPECT_EQ(settings.savedSettingsVersion(), 0);
    settings.createDefault(db());
    EXPECT_EQ(settings.layerName(TqCv::kObjectTableArchitectural),
              CString(L"A_ГЕНПЛАН_ВЕДОМОСТИ_МАЛЫЕ_АРХИТЕКТУРНЫЕ_ФОРМЫ"));
    EXPECT_EQ(settings.styleId(TqCv::kStyleTableArchitectural),
              TqCvStyleManager::instance().styleStandard(42, db()));
    // Stays null even after createDefault, so a null id for this type does not mean the defaults
    // are missing.
    EXPECT_TRUE(settings.styleId(TqCv::kStyleCommonTable).isNull());
    EXPECT_EQ(settings.savedSettingsVersion(), 1);
}

TEST_F(SitePlanSettings, ACopyRegistersAndFilesAllEightValuesAndReadsBack) {
    TqDbSettingsCivil settings;
    settings.createDefault(db());
    settings.setUseStationFormatForDistance(1);
    settings.setLayerName(TqCv::kObjectTableLandscape, L"Озеленение");
    // The copy is written, not the original, so a value the copy constructor left unregistered
    // would be missing from the record.
    const TqDbSettingsCivil copy(settings);
    EXPECT_EQ(copy.registeredCount(), TqDbSettingsCivil::kRegisteredValueCount);
    ZcDbDwgFiler filer;
    ASSERT_EQ(copy.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Never given its defaults, so the names and style ids it answers below can only have come
    // from the record.
    TqDbSettingsCivil read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.useStationFormatForDistance(), 1);
    EXPECT_EQ(read.layerName(TqCv::kObjectTableLandscape), CString(L"Озеленение"));
    EXPECT_EQ(read.layerName(TqCv::kObjectTablePavement),
              settings.layerName(TqCv::kObjectTablePavement));
    for (int type : {41, 42, 43}) {
        const auto kind = static_cast<TqCv::StyleType>(type);
        EXPECT_EQ(read.styleId(kind), settings.styleId(kind)) << type;
    }
    EXPECT_EQ(read.savedSettingsVersion(), 1);
}

TEST_F(SitePlanSettings, ANewerClassVersionIsRefusedWith301) {
    const TqDbSettingsCivil settings;
    ZcDbDwgFiler filer;
    // The qualified call writes the base part alone, which puts the 2 below exactly where the
    // derived class reads its own version. Nothing follows it, so the refusal has to rest on the
    // version number.
    ASSERT_EQ(settings.TqDbSettings::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(2);
    filer.rewind();
    TqDbSettingsCivil read;
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
}

TEST_F(SitePlanSettings, UnsetOffsetsAndStationsPrintQuestionMarks) {
    // The nearest double above the marker, 16384 away at this magnitude. It must print as a
    // number, so the test for unset is an exact match, not a range or a tolerance.
    const double next = std::nextafter(-1e20, 0.0);
    for (int prompt : {0, 1}) {
        EXPECT_EQ(tqcvOffsetToString(-1e20, prompt), CString(L"?????"));
        EXPECT_EQ(tqcvStationToString(-1e20, prompt), CString(L"?????"));
        EXPECT_NE(tqcvOffsetToString(next, prompt), CString(L"?????"));
        EXPECT_EQ(tqcvOffsetToString(next, prompt), tqcvDistanceToString(next, prompt));
        EXPECT_NE(tqcvStationToString(next, prompt), CString(L"?????"));
    }
}

TEST_F(SitePlanSettings, StationsPrintAsDistancesUntilTheSwitchIsOn) {
    for (int prompt : {0, 1})
        for (double x : {0.0, 1234.5678, -17.25})
            EXPECT_EQ(tqcvStationToString(x, prompt), tqcvDistanceToString(x, prompt)) << x;
    setStationSwitch(1);
    const TqStValueDouble* station = tqcvSettingsValue(TqSt::kValueStation)->asDouble();
    ASSERT_NE(station, nullptr);
    // With the switch on, the second argument picks the template's method: 0 gives valueString, 1
    // gives valueToPrompt.
    EXPECT_EQ(tqcvStationToString(1234.5678, 0), station->valueString(1234.5678));
    EXPECT_EQ(tqcvStationToString(1234.5678, 1), station->valueToPrompt(1234.5678));
}

TEST_F(SitePlanSettings, PointsJoinTheirCoordinates) {
    for (int prompt : {0, 1}) {
        EXPECT_EQ(tqcvPoint2dToString(ZcGePoint2d(1.0, 2.0), prompt),
                  L"X: " + tqcvCoordinateToString(1.0, prompt) + L", Y: " +
                      tqcvCoordinateToString(2.0, prompt));
        // Z goes through the elevation format, while X and Y share the coordinate one.
        EXPECT_EQ(tqcvPoint3dToString(ZcGePoint3d(1.0, 2.0, 3.0), prompt),
                  L"X: " + tqcvCoordinateToString(1.0, prompt) + L", Y: " +
                      tqcvCoordinateToString(2.0, prompt) + L", Z: " +
                      tqcvElevationToString(3.0, prompt));
    }
    // Without this the comparisons above would also pass if every coordinate printed as empty
    // text.
    EXPECT_FALSE(tqcvCoordinateToString(1.0, 0).IsEmpty());
}

TEST_F(SitePlanSettings, ThePrecisionOfTheExFormsIsRestored) {
    // The cast reaches the very template the formatters read, so a precision set on it below shows
    // in their output.
    TqStValueDouble* distance =
        const_cast<TqStValueDouble*>(tqcvSettingsValue(TqSt::kValueDistance)->asDouble());
    ASSERT_NE(distance, nullptr);
    const TqSt::PrecisionType kept = distance->precision();
    // The Ex forms print with the given precision through the shared template, so they must put
    // the old one back or every later plain call would change.
    const CString two = tqcvDistanceToStringEx(1.23456, static_cast<TqSt::PrecisionType>(2));
    const CString four = tqcvDistanceToStringEx(1.23456, static_cast<TqSt::PrecisionType>(4));
    EXPECT_NE(two, four);
    EXPECT_EQ(distance->precision(), kept);
    // Setting the same precision by hand makes the plain form, with prompt 1, give the Ex text.
    distance->setPrecision(static_cast<TqSt::PrecisionType>(2));
    EXPECT_EQ(tqcvDistanceToString(1.23456, 1), two);
    distance->setPrecision(kept);
    const TqStValueDouble* angle = tqcvSettingsValue(TqSt::kValueAngle)->asDouble();
    const TqSt::PrecisionType angleKept = angle->precision();
    // The text is ignored; only the template's precision afterwards matters.
    tqcvAngleToStringEx(0.5, static_cast<TqSt::PrecisionType>(5));
    EXPECT_EQ(angle->precision(), angleKept);
    const TqStValueDouble* plain = tqcvSettingsValue(TqSt::kValueDouble)->asDouble();
    const TqSt::PrecisionType plainKept = plain->precision();
    tqcvDoubleToStringEx(0.5, static_cast<TqSt::PrecisionType>(5));
    EXPECT_EQ(plain->precision(), plainKept);
}

TEST_F(SitePlanSettings, WithoutSettingsStationsUseTheDistanceFormat) {
    {
        // The inner block closes the root before the formatters look for the settings beneath it.
        ZcDbObjectPointer<TqDbTreeNode> civil(TqCvStyleManager::instance().root(db()),
                                              ZcDb::kForWrite);
        civil->remove(CString(L"Civil_Settings"));
    }
    // Missing settings count as the switch being off, so stations fall back to the distance format
    // instead of failing.
    EXPECT_EQ(tqcvUseStationFormatForDistance(), 0);
    EXPECT_EQ(tqcvStationToString(12.5, 1), tqcvDistanceToString(12.5, 1));
    EXPECT_EQ(tqcvIntegerToString(42), CString(L"42"));
    EXPECT_EQ(tqcvIntegerToString(-7), CString(L"-7"));
    EXPECT_EQ(tqcvObjectManager(), &TqCvObjectManager::instance());
    EXPECT_EQ(tqcvStyleManager(), &TqCvStyleManager::instance());
    // Only the child entry was removed, so the root itself is still found.
    EXPECT_EQ(tqcvStylesRoot(TqCv::kStyleCivilRoot, db()), TqCvStyleManager::instance().root(db()));
}

}  // namespace

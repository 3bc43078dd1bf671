// The module's exported formatting: stations by the general settings'
// switch, "?????" for the no-value number, the Ex forms that put the
// template's precision back, points, and the managers reached by function.
#include "tqtopoplanobjects/tqtcexports.h"

#include <gtest/gtest.h>

#include "tqstyles/tqstvaluedouble.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Runs the exported functions against a loaded module and its drawing. useStations opens the
// general settings for writing and lets them go on return, so the switch is stored before the next
// formatting call reads it.
struct Exports : tqtptest::LoadedTopoPlan {
    void useStations(int use) {
        ZcDbObjectPointer<TqDbSettingsGeneral> settings(app()->styleManager().settingsGeneral(db()),
                                                        ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setUseStationFormatForDistance(use);
    }
};

TEST_F(Exports, StationsFollowTheGeneralSettings) {
    // The no-value number is caught before any station or distance format applies, and with either
    // second argument.
    EXPECT_EQ(tqtcStationToString(-1e20, 0), CString(L"?????"));
    EXPECT_EQ(tqtcOffsetToString(-1e20, 1), CString(L"?????"));
    useStations(1);
    EXPECT_EQ(tqtcUseStationFormatForDistance(), 1);
    // With the switch on, a station is formatted as value type 11; with it off, as a distance.
    EXPECT_EQ(tqtcStationToString(1234.5, 0), tqtcValueToString(1234.5, 11, 0));
    EXPECT_NE(tqtcStationToString(1234.5, 0), tqtcDistanceToString(1234.5, 0))
        << "a station and a distance read differently";
    useStations(0);
    EXPECT_EQ(tqtcStationToString(1234.5, 0), tqtcDistanceToString(1234.5, 0));
    EXPECT_EQ(tqtcOffsetToString(2.5, 0), tqtcDistanceToString(2.5, 0));
    EXPECT_FALSE(tqtcDistanceToString(2.5, 0).IsEmpty());
}

TEST_F(Exports, TheExFormsPutThePrecisionBack) {
    auto* distance = dynamic_cast<TqStValueDouble*>(tqtcSettingsValue(3));
    ASSERT_NE(distance, nullptr);
    const TqSt::PrecisionType before = distance->precision();
    // Rounded to four decimals this is 1.2346. Searching for "2346" leaves the decimal sign open,
    // and the comparison shows that the template's own precision gives another text.
    const CString four = tqtcDistanceToStringEx(1.23456, 4);
    EXPECT_NE(four, tqtcDistanceToString(1.23456, 1));
    EXPECT_NE(four.Find(L"2346"), -1) << four.GetString();
    // The Ex form changes the shared template while it formats, so a precision left behind would
    // alter later texts.
    EXPECT_EQ(distance->precision(), before);
    auto* number = dynamic_cast<TqStValueDouble*>(tqtcSettingsValue(2));
    ASSERT_NE(number, nullptr);
    const TqSt::PrecisionType numberBefore = number->precision();
    EXPECT_EQ(tqtcDoubleToStringEx(1.5, 0).Find(L'.'), -1) << "no decimals asked";
    EXPECT_EQ(number->precision(), numberBefore);
}

TEST_F(Exports, PointsReadBackAndManagersAreReached) {
    const CString x = tqtcCoordinateToString(1, 0), y = tqtcCoordinateToString(2, 0);
    // The expected text is put together from the single coordinate strings, so it does not depend
    // on the precision set for them. Z goes through the elevation format instead.
    EXPECT_EQ(tqtcPoint2dToString(ZcGePoint2d(1, 2), 0), L"X: " + x + L", Y: " + y);
    EXPECT_EQ(tqtcPoint3dToString(ZcGePoint3d(1, 2, 3), 0),
              L"X: " + x + L", Y: " + y + L", Z: " + tqtcElevationToString(3, 0));
    double read = 0.0;
    EXPECT_NE(tqtcStringToValue(tqtcDistanceToString(12.5, 1), read, 3), 0);
    EXPECT_DOUBLE_EQ(read, 12.5);
    double kept = 7.0;
    // Text that is not a number returns 0 and leaves the caller's variable as it was.
    EXPECT_EQ(tqtcStringToValue(L"нет", kept, 3), 0);
    EXPECT_EQ(kept, 7.0);
    EXPECT_EQ(tqtcIntegerToString(42), CString(L"42"));
    // Addresses are compared: the functions must return the application's own managers, not equal
    // copies.
    EXPECT_EQ(tqtcStyleManager(), &app()->styleManager());
    EXPECT_EQ(tqtcObjectManager(), &app()->objectManager());
    EXPECT_EQ(tqtcStylesRoot(31, db()), app()->styleManager().styleRoot(31, db()));
}

}  // namespace

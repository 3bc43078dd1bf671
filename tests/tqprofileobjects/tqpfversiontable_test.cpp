// The filing versions the module's classes write, and the module-wide
// records as they stand once the module is loaded.
#include <gtest/gtest.h>

#include <cstdint>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"

namespace {

// One class per row: the version constant it declares beside the number expected of it.
struct VersionRow {
    const char* owner;
    std::uint32_t filed;
    std::uint32_t expected;
};

// The expected numbers are written out as literals, so raising a version in a class fails here
// until the row is changed too. That makes a change of the filed format a deliberate step.
TEST(ProfileVersionTable, EveryClassFilesItsVersion) {
    const VersionRow rows[] = {
        {"TqDbProfile", TqDbProfile::kCurrentVersionNumber, 14},
        {"TqDbProfileEntity", TqDbProfileEntity::kCurrentVersionNumber, 1},
        {"TqDbProfileEntityCurveAsymmetric",
         TqDbProfileEntityCurveAsymmetric::kCurrentVersionNumber, 1},
        {"TqDbProfileEntityCurveCircular", TqDbProfileEntityCurveCircular::kCurrentVersionNumber,
         1},
        {"TqDbProfileEntityCurveParabolic", TqDbProfileEntityCurveParabolic::kCurrentVersionNumber,
         1},
        {"TqDbProfileEntityTangent", TqDbProfileEntityTangent::kCurrentVersionNumber, 2},
        {"TqDbProfileLabelSet", TqDbProfileLabelSet::kCurrentVersionNumber, 1},
        {"TqDbProfileStationDataSet", TqDbProfileStationDataSet::kCurrentVersionNumber, 1},
        {"TqDbProfileStyle", TqDbProfileStyle::kCurrentVersionNumber, 6},
        {"TqDbProfileView", TqDbProfileView::kCurrentVersionNumber, 8},
        {"TqDbProfileViewBandSet", TqDbProfileViewBandSet::kCurrentVersionNumber, 1},
        {"TqDbProfileViewBandStyle", TqDbProfileViewBandStyle::kCurrentVersionNumber, 3},
        {"TqDbProfileViewStyle", TqDbProfileViewStyle::kCurrentVersionNumber, 3},
        {"TqDbSettingsProfile", TqDbSettingsProfile::kCurrentVersionNumber, 1},
        {"TqRsProfileGenerator", TqRsProfileGenerator::kCurrentVersionNumber, 4},
        {"TqRsProfileOverride", TqRsProfileOverride::kCurrentVersionNumber, 1},
        {"TqRsProfilePVI", TqRsProfilePVI::kCurrentVersionNumber, 6},
        {"TqRsProfileStationData", TqRsProfileStationData::kCurrentVersionNumber, 4},
        {"TqRsProfileStationDataValue", TqRsProfileStationDataValue::kCurrentVersionNumber, 5},
    };
    // EXPECT lets the loop finish, so one run reports all the rows that differ, each by its class
    // name.
    for (const VersionRow& row : rows) EXPECT_EQ(row.filed, row.expected) << row.owner;
}

// These values are static and shared by the whole process. The test therefore also relies on
// earlier tests having put layout_data back, as the one that calls clearLayout does.
TEST(ProfileVersionTable, TheModuleWideRecordsHoldTheirLoadValues) {
    // With 1 as the previous version, the sum below gives 2, the number that the version table
    // expects for the tangent.
    EXPECT_EQ(TqDbProfileEntityTangent::kLastPrevVersionNumber, 1u);
    // Computed from the previous version when the module loads.
    EXPECT_EQ(TqDbProfileEntityTangent::kCurrentVersionNumber,
              TqDbProfileEntityTangent::kLastPrevVersionNumber + 1);
    EXPECT_EQ(TqDbSettingsProfile::kCurrentSettingsVersion, 3);
    // An exact comparison of doubles, which holds because the tolerance is expected to be the very
    // value of the literal 0.01 and not the result of a calculation.
    EXPECT_EQ(TqRsProfileStationDataValue::realStationTolerance, 0.01);
    // A reference and not a copy, so the checks read the shared record itself.
    const TqRsProfileGenerator::LayoutData& layout = TqRsProfileGenerator::layout_data;
    EXPECT_EQ(layout.view, nullptr);
    EXPECT_EQ(layout.generator, nullptr);
    EXPECT_EQ(layout.otherProfile, nullptr);
    EXPECT_EQ(layout.stationDataValue, nullptr);
    // "No PVI" is -1 because 0 would be the index of the first one.
    EXPECT_EQ(layout.pviIndex, -1);
    EXPECT_EQ(layout.station, 0.0);
    EXPECT_TRUE(layout.alignmentName.IsEmpty());
}

}  // namespace

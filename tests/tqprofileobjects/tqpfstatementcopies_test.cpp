// The profile statements on the alignment statements' base: a copied and an
// assigned statement carry the alignment, the profiles and the statement's
// own settings, so both file what the original files.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "zrx/ge/zcgearrays.h"
#include "support/recordtesting.h"

namespace {

// `original`, set apart from the defaults, copied and assigned.
template <class Statement>
void expectCopiesFileAlike(const Statement& original) {
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(original);
    EXPECT_NE(bytes, proftest::filedBytes(Statement())) << "the settings are the defaults";
    const Statement copied(original);
    EXPECT_SAME_RECORD(proftest::filedBytes(copied), bytes);
    Statement assigned;
    assigned = original;
    EXPECT_SAME_RECORD(proftest::filedBytes(assigned), bytes);
}

using ProfileStatementCopies = proftest::ProfileTest;

TEST_F(ProfileStatementCopies, CarryTheIdsAndTheStatementsOwnSettings) {
    TqDbTableDataProfileElevation elevations;
    elevations.setAlignmentId(proftest::idOf(11));
    elevations.setProfileBlackId(proftest::idOf(12));
    elevations.setProfileRedId(proftest::idOf(13));
    elevations.setUseMajorStation(false);
    ASSERT_TRUE(elevations.setAdditionalStationStep(5.0));
    elevations.setUseRedPVI(true);
    ZcGeDoubleArray manual;
    manual.append(12.5);
    elevations.setArrayManualStation(manual);
    elevations.setUseManualStation(true);
    expectCopiesFileAlike(elevations);

    TqDbTableDataProfileEntity elements;
    elements.setAlignmentId(proftest::idOf(21));
    elements.setProfileId(proftest::idOf(22));
    expectCopiesFileAlike(elements);

    TqDbTableDataProfileStationData stations;
    stations.setAlignmentId(proftest::idOf(31));
    stations.setProfileId(proftest::idOf(32));
    stations.setProfileOtherId(proftest::idOf(33));
    stations.setStationDataName(L"Геология");
    stations.setShowAllData(true);
    expectCopiesFileAlike(stations);
}

}  // namespace

// Stations and elevations that are not finite numbers are refused wherever a
// profile takes them from outside (appends, inserts, the PVI setters, a
// filed PVI), with the operation's failure answer and the profile as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqrsprofilepvi.h"

namespace {

using proftest::profileOf;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ProfileNonFinite : proftest::ProfileTest {};

struct Place {
    double station, elevation;
};

// Every pairing of a finite and a non-finite value that a caller may pass.
const Place kPlaces[] = {{kNan, 100}, {kInf, 100},  {-kInf, 100}, {150, kNan},
                         {150, kInf}, {150, -kInf}, {kNan, kNan}, {kInf, -kInf}};

// What the profile holds: each PVI's number, station and elevation.
std::vector<double> stateOf(const TqDbProfile& p) {
    std::vector<double> state{static_cast<double>(p.nextPVINumber())};
    for (int i = 0; i < p.pviCount(); ++i) {
        state.push_back(p.pviAt(i)->number());
        state.push_back(p.pviAt(i)->station());
        state.push_back(p.pviAt(i)->elevation());
    }
    return state;
}

TEST_F(ProfileNonFinite, AppendsAndInsertsRefuseAPlaceThatIsNotFinite) {
    for (const Place& at : kPlaces) {
        SCOPED_TRACE(testing::Message() << at.station << ", " << at.elevation);
        auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
        const std::vector<double> before = stateOf(*p);
        EXPECT_EQ(p->pviAppend(std::isfinite(at.station) ? 300 : at.station, at.elevation),
                  nullptr);
        EXPECT_EQ(p->pviInsert(at.station, at.elevation), nullptr);
        EXPECT_EQ(p->pviInsertAt(2, at.station, at.elevation), nullptr);
        auto* record =
            new TqRsProfilePVI(std::isfinite(at.station) ? 300 : at.station, at.elevation);
        EXPECT_FALSE(p->pviAppend(record));
        // A refused record stays the caller's.
        EXPECT_EQ(record->ownerDbObject(), nullptr);
        delete record;
        EXPECT_EQ(stateOf(*p), before);
        EXPECT_TRUE(p->calculate());
        EXPECT_TRUE(std::isfinite(p->maxElevation()));
        EXPECT_TRUE(std::isfinite(p->minElevation()));
    }
    // The first PVI of an empty profile is checked too.
    auto empty = profileOf({});
    EXPECT_EQ(empty->pviAppend(kNan, 100), nullptr);
    EXPECT_EQ(empty->pviInsert(0, kInf), nullptr);
    EXPECT_EQ(empty->pviCount(), 0);
}

TEST_F(ProfileNonFinite, ThePviSettersRefuseAValueThatIsNotFinite) {
    for (const double bad : {kNan, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
        const std::vector<double> before = stateOf(*p);
        TqRsProfilePVI* middle = p->pviAt(1);
        EXPECT_FALSE(middle->setStation(bad));
        EXPECT_FALSE(middle->setElevation(bad));
        EXPECT_FALSE(middle->setElevation(bad, false));
        EXPECT_FALSE(middle->setPosition(ZcGePoint2d(bad, 100)));
        EXPECT_FALSE(middle->setPosition(ZcGePoint2d(100, bad)));
        EXPECT_FALSE(middle->setGradeIn(bad));
        EXPECT_FALSE(middle->setGradeOut(bad));
        EXPECT_EQ(stateOf(*p), before);
        EXPECT_TRUE(std::isfinite(p->maxElevation()));
    }
    // Finite values still move the PVI.
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    EXPECT_TRUE(p->pviAt(1)->setElevation(102));
    EXPECT_EQ(p->pviAt(1)->elevation(), 102.0);
    EXPECT_TRUE(p->pviAt(1)->setGradeIn(0.01));
    EXPECT_DOUBLE_EQ(p->pviAt(1)->elevation(), 101.0);
}

TEST_F(ProfileNonFinite, AFiledPviThatIsNotFiniteIsRefusedAndTheProfileWithIt) {
    for (const Place& at : kPlaces) {
        SCOPED_TRACE(testing::Message() << at.station << ", " << at.elevation);
        // The raw setter takes what it is given, as a damaged file would.
        auto source = profileOf({{0, 100}, {100, 101}, {200, 99}});
        TqRsProfilePVI* damaged = source->pviAt(1);
        damaged->setData(1, 1, at.station, at.elevation, TqRsProfilePVI::kCurveNone,
                         TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0, 0, ZcGePoint2d(), 0,
                         ZcGePoint2d(), ZcGeCircArc2d(), TqGeParabola(), TqGeParabola(),
                         TqGeParabola());
        TqRsProfilePVI read(7, 8);
        ZcDbDwgFiler filer;
        filer.setBytes(proftest::filedBytes(*damaged));
        EXPECT_EQ(read.dwgInFields(&filer), Zcad::eInvalidInput);
        EXPECT_EQ(filer.filerStatus(), Zcad::eInvalidInput);
        EXPECT_EQ(read.station(), 7.0);
        EXPECT_EQ(read.elevation(), 8.0);

        TqDbProfile profile;
        ZcDbDwgFiler whole;
        whole.setBytes(proftest::filedBytes(*source));
        EXPECT_EQ(profile.dwgInFields(&whole), Zcad::eInvalidInput);
        for (int i = 0; i < profile.pviCount(); ++i) {
            EXPECT_TRUE(std::isfinite(profile.pviAt(i)->station()));
            EXPECT_TRUE(std::isfinite(profile.pviAt(i)->elevation()));
        }
    }
}

}  // namespace

// Stations and elevations that are not finite numbers are refused wherever a
// profile takes them from outside (appends, inserts, the PVI setters, the raw
// setter, a filed PVI), with the operation's failure answer and the profile
// as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "profiletesting.h"
#include "support/recordtesting.h"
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

// The bytes with every double item of the value `from` set to `to`: a record
// damaged where the writer put a finite number.
std::vector<std::uint8_t> withDouble(std::vector<std::uint8_t> bytes, double from, double to) {
    tqtest::replaceItems(bytes, ZcDbDwgFiler::Tag::kDouble, {from}, {to});
    return bytes;
}

TEST_F(ProfileNonFinite, AFiledPviThatIsNotFiniteIsRefusedAndTheProfileWithIt) {
    // Places no other number of the records has, replaced in the bytes.
    constexpr double kStation = 137.25, kElevation = 101.375;
    for (const Place& at : kPlaces) {
        SCOPED_TRACE(testing::Message() << at.station << ", " << at.elevation);
        auto source = profileOf({{0, 100}, {kStation, kElevation}, {200, 99}});
        const auto damage = [&](std::vector<std::uint8_t> bytes) {
            return withDouble(withDouble(std::move(bytes), kStation, at.station), kElevation,
                              at.elevation);
        };
        TqRsProfilePVI read(7, 8);
        ZcDbDwgFiler filer;
        filer.setBytes(damage(proftest::filedBytes(*source->pviAt(1))));
        EXPECT_EQ(read.dwgInFields(&filer), Zcad::eInvalidInput);
        EXPECT_EQ(filer.filerStatus(), Zcad::eInvalidInput);
        EXPECT_EQ(read.station(), 7.0);
        EXPECT_EQ(read.elevation(), 8.0);

        TqDbProfile profile;
        ZcDbDwgFiler whole;
        whole.setBytes(damage(proftest::filedBytes(*source)));
        EXPECT_EQ(profile.dwgInFields(&whole), Zcad::eInvalidInput);
        for (int i = 0; i < profile.pviCount(); ++i) {
            EXPECT_TRUE(std::isfinite(profile.pviAt(i)->station()));
            EXPECT_TRUE(std::isfinite(profile.pviAt(i)->elevation()));
        }
    }
}

// A parabola is filed as three samples and read back through them: samples
// that make a parabola whose own samples are not finite (they would be
// written and then refused) are refused when read.
TEST_F(ProfileNonFinite, AFiledParabolaThatWouldNotReadBackIsRefused) {
    TqRsProfilePVI lone(100, 101);
    ASSERT_TRUE(lone.setData(1, 1, 100, 101, TqRsProfilePVI::kCurveNone,
                             TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0, 0, ZcGePoint2d(),
                             0, ZcGePoint2d(), ZcGeCircArc2d(), TqGeParabola(), TqGeParabola(),
                             TqGeParabola()));
    std::vector<std::uint8_t> bytes = proftest::filedBytes(lone);
    // The default parabolas' last sample, (1, 0.5), moved far out.
    ASSERT_EQ(tqtest::replaceItems(bytes, ZcDbDwgFiler::Tag::kPoint2d, {1.0, 0.5}, {1e308, 0.5}),
              3);
    TqRsProfilePVI read(7, 8);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eInvalidInput);
    EXPECT_EQ(read.station(), 7.0);
}

// The raw setter refuses what the reader above refuses, and the PVI stays as
// it was; so does a curve whose filed samples would not be finite.
TEST_F(ProfileNonFinite, TheRawSetterRefusesWhatItsReaderWouldRefuse) {
    auto source = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* pvi = source->pviAt(1);
    const std::vector<std::uint8_t> before = proftest::filedBytes(*pvi);
    auto setPlace = [&](double station, double elevation, const TqGeParabola& parabolic) {
        return pvi->setData(1, 1, station, elevation, TqRsProfilePVI::kCurveNone,
                            TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0, 0, ZcGePoint2d(),
                            0, ZcGePoint2d(), ZcGeCircArc2d(), parabolic, TqGeParabola(),
                            TqGeParabola());
    };
    for (const Place& at : kPlaces) {
        SCOPED_TRACE(testing::Message() << at.station << ", " << at.elevation);
        EXPECT_FALSE(setPlace(at.station, at.elevation, TqGeParabola()));
        EXPECT_SAME_RECORD(proftest::filedBytes(*pvi), before);
    }
    // A parabola whose samples far out make a parabola that is not finite.
    const TqGeParabola far(ZcGePoint2d(0, 0), ZcGePoint2d(0.5, 0.125), ZcGePoint2d(1e308, 0.5));
    EXPECT_FALSE(setPlace(100, 101, far));
    EXPECT_SAME_RECORD(proftest::filedBytes(*pvi), before);
    // Finite values are taken.
    EXPECT_TRUE(setPlace(100, 102.5, TqGeParabola()));
    EXPECT_EQ(pvi->elevation(), 102.5);
}

}  // namespace

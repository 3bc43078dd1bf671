#pragma once
// What the asymmetric curve's tests share.
#include <gtest/gtest.h>

#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"

namespace proftest {

// Every stored value, exactly: a refused edit or a dropped drag changes
// nothing.
inline void expectSameAsymmetric(const TqDbProfileEntityCurveAsymmetric& a,
                                 const TqDbProfileEntityCurveAsymmetric& b) {
    EXPECT_EQ(a.startStationElevation(), b.startStationElevation());
    EXPECT_EQ(a.startGrade(), b.startGrade());
    EXPECT_EQ(a.shiftGrade(), b.shiftGrade());
    EXPECT_EQ(a.endGrade(), b.endGrade());
    EXPECT_EQ(a.lengthProj1(), b.lengthProj1());
    EXPECT_EQ(a.lengthProj2(), b.lengthProj2());
}

}  // namespace proftest

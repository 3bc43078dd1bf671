#pragma once
// What the tests of a profile drawn in its views share: a profile style in
// the test's drawing showing only the components named, and profiles in
// model space with that style, shown in views.
#include <functional>
#include <initializer_list>

#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "viewdrawingtesting.h"

namespace proftest {

// Component indexes of the profile style.
enum ProfileComponent : int {
    kTangent = 0,
    kCurve = 1,
    kParabola = 2,
    kArrow = 3,
    kExtension = 4,
    kThrough = 5,
    kPVI = 6,
    kChain3d = 7,
    kSolidLine = 8,
    kElevationFill = 9,
    kElevationCut = 10,
    kAreaFill = 11,
    kAreaCut = 12,
};

// Only the listed components visible, in both lists.
inline void showOnly(TqDbProfileStyle& style, std::initializer_list<int> shown) {
    for (int i = 0; i <= kAreaCut; ++i) {
        bool on = false;
        for (int s : shown) on = on || s == i;
        style.displayStyle2dAt(i)->setVisible(on);
        style.displayStyle3dAt(i)->setVisible(on);
    }
}

struct ProfileDrawTest : ViewDrawingTest {
    ZcDbObjectId addStyle(std::initializer_list<int> shown,
                          const std::function<void(TqDbProfileStyle&)>& more = {}) {
        auto* style = new TqDbProfileStyle();
        showOnly(*style, shown);
        if (more) more(*style);
        return tqtest::addObject(&database, style);
    }
    // Calculated (more() runs before), with the style, shown in the views
    // by default overrides, in model space.
    ZcDbObjectId addProfile(std::initializer_list<ZcGePoint2d> points, const ZcDbObjectId& style,
                            std::initializer_list<ZcDbObjectId> views,
                            const std::function<void(TqDbProfile&)>& more = {}) {
        auto* profile = new TqDbProfile();
        for (const ZcGePoint2d& p : points) profile->pviAppend(p.x, p.y);
        if (more) more(*profile);
        EXPECT_TRUE(profile->calculate());
        profile->setStyleId(style);
        for (const ZcDbObjectId& v : views) profile->viewAppend(v, new TqRsProfileOverride());
        return tqtest::addToModelSpace(&database, profile);
    }
};

}  // namespace proftest

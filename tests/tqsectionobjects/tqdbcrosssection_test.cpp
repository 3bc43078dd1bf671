// The cross section: its points kept by offset, its queries against
// hand-computed sections, its bounds, overrides, references and filing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "support/recordtesting.h"

namespace {

using CrossSections = sctest::AlignmentSections;
using Section = ZcDbObjectPointer<TqDbCrossSection>;

// Points go in one by one through pointAppend, so the list ends up ordered by offset whatever
// order the caller gives.
void fill(TqDbCrossSection& section, std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [offset, elevation] : points) section.pointAppend(offset, elevation);
}

TEST_F(CrossSections, ANewSectionHasNothingToAnswer) {
    TqDbCrossSection section;
    EXPECT_EQ(section.objectTypeName(), CString(L"Сечение"));
    EXPECT_EQ(section.sourceNumber(), -1);
    EXPECT_EQ(section.sectionNumber(), -1);
    EXPECT_TRUE(section.showTooltip());
    EXPECT_TRUE(section.isDinamicMode());
    EXPECT_TRUE(section.isPlanar());
    // With no points, -1e20 stands for "no answer" in elevations and grades, and the station
    // answers it too when there is no sample line. Start and end offsets answer 0 instead, so they
    // cannot tell an empty section from one at the axis.
    EXPECT_EQ(section.elevationAt(0.0), -1e20);
    EXPECT_EQ(section.gradeAt(0.0), -1e20);
    EXPECT_EQ(section.minElevation(), -1e20);
    EXPECT_EQ(section.maxElevation(), -1e20);
    EXPECT_EQ(section.startOffset(), 0.0);
    EXPECT_EQ(section.endOffset(), 0.0);
    EXPECT_EQ(section.polyline(false), nullptr);
    EXPECT_EQ(section.sampleLine(ZcDb::kForRead), nullptr);
    EXPECT_EQ(section.station(), -1e20);
    EXPECT_EQ(section.sampleLineNumber(), -1);
    EXPECT_EQ(section.sourceType(), 0);
    EXPECT_EQ(section.blackSection(ZcDb::kForRead), nullptr);
    CLSID id{};
    ASSERT_EQ(section.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x3D10B1E0u);
    EXPECT_EQ(id.Data4[7], 0xC2);
}

TEST_F(CrossSections, ElevationAndGradeFollowTheSegments) {
    TqDbCrossSection rising;
    fill(rising, {{0, 100}, {10, 110}});
    struct Case {
        double offset, elevation;
    };
    // The segment rises 10 over 10, so offset 2.5 gives 100 + 2.5 = 102.5. Both ends belong to the
    // section; -1 and 11 lie outside it and get -1e20.
    for (const Case& c : {Case{5, 105}, Case{10, 110}, Case{0, 100}, Case{2.5, 102.5},
                          Case{-1, -1e20}, Case{11, -1e20}})
        EXPECT_DOUBLE_EQ(rising.elevationAt(c.offset), c.elevation) << c.offset;
    EXPECT_DOUBLE_EQ(rising.gradeAt(5), 1.0);
    EXPECT_DOUBLE_EQ(rising.gradeAt(10), 1.0) << "the last point takes the last segment";
    EXPECT_EQ(rising.gradeAt(11), -1e20);

    TqDbCrossSection falling;
    fill(falling, {{0, 110}, {10, 100}});
    EXPECT_DOUBLE_EQ(falling.gradeAt(5), -1.0);

    // A kink: a vertex answers the segment that leaves it; a vertical step
    // answers its first point and the grade after it.
    TqDbCrossSection kinked;
    // On the first segment the grade is (10 - 5) / 10 = 0.5, so offset -5 gives 7.5. Offset 0 is a
    // step from 10 to 12: the elevation is 10, but the grade is that of the segment to (4, 10), -2
    // / 4 = -0.5. Offset 2 then gives 12 - 1 = 11.
    fill(kinked, {{-10, 5}, {0, 10}, {0, 12}, {4, 10}});
    EXPECT_DOUBLE_EQ(kinked.elevationAt(-5), 7.5);
    EXPECT_DOUBLE_EQ(kinked.elevationAt(0), 10.0);
    EXPECT_DOUBLE_EQ(kinked.gradeAt(-5), 0.5);
    EXPECT_DOUBLE_EQ(kinked.gradeAt(0), -0.5);
    EXPECT_DOUBLE_EQ(kinked.elevationAt(2), 11.0);
    EXPECT_EQ(kinked.minElevation(), 5.0);
    EXPECT_EQ(kinked.maxElevation(), 12.0);
    EXPECT_EQ(kinked.startOffset(), -10.0);
    EXPECT_EQ(kinked.endOffset(), 4.0);
}

TEST_F(CrossSections, AppendingKeepsTheExchangeSortsOrder) {
    TqDbCrossSection section;
    section.pointAppend(5, 1);
    section.pointAppend(2, 3);
    EXPECT_EQ(section.pointAt(0)->offset(), 2.0);

    // Against the exchange sort run after every append, ties included:
    // records are told apart by their elevation.
    std::mt19937 random(7);
    // Only 13 different offsets for 200 points, so there are many ties.
    std::uniform_int_distribution<int> offsets(0, 12);
    TqDbCrossSection grown;
    std::vector<std::pair<double, double>> expected;
    for (int n = 0; n < 200; ++n) {
        const double offset = offsets(random);
        grown.pointAppend(offset, n);
        expected.emplace_back(offset, n);
        // This sort does not keep equal offsets in the order they came. With offsets 1, 1, 0 from
        // records a, b, c, the first pass swaps a with c and leaves c, b, a, so the two ties are
        // reversed. The section must end with the same order, not merely a sorted one.
        for (std::size_t i = 0; i + 1 < expected.size(); ++i)
            for (std::size_t j = i + 1; j < expected.size(); ++j)
                if (expected[i].first > expected[j].first) std::swap(expected[i], expected[j]);
    }
    ASSERT_EQ(grown.pointCount(), 200);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(grown.pointAt(i)->offset(), expected[i].first) << i;
        EXPECT_EQ(grown.pointAt(i)->elevation(), expected[i].second) << i;
    }
}

// Points come from blocks of many and go back to them: sections filled,
// thinned and filled again, two at a time, keep every point whole and apart.
TEST_F(CrossSections, PointsMadeAndDeletedInBulkKeepTheirValues) {
    std::vector<std::unique_ptr<TqDbCrossSection>> sections;
    for (int round = 0; round < 3; ++round) {
        for (int s = 0; s < 2; ++s) {
            auto section = std::make_unique<TqDbCrossSection>();
            // Elevation is 1000 * s plus the offset. The check at the end relies on this to notice
            // a point whose values were overwritten by another.
            for (int i = 0; i < 1500; ++i) section->pointAppend(i, 1000.0 * s + i);
            // Going down from the end keeps the indexes still to be visited unchanged by the
            // removals. Indexes 1499, 1496 and so on to 2 go, which is 500 points, and the point
            // at offset 0 stays.
            for (int i = section->pointCount() - 1; i >= 0; i -= 3)
                ASSERT_TRUE(section->pointRemoveAt(i));
            for (int i = 0; i < 500; ++i) section->pointAppend(1500 + i, 1000.0 * s + 1500 + i);
            sections.push_back(std::move(section));
        }
        // Rounds leave 2, 3 and 4 sections. The one destroyed after the second round gives its
        // points back before the third round makes new ones.
        if (sections.size() > 2) sections.erase(sections.begin());  // one of each round goes
    }
    std::vector<const TqRsCrossSectionPoint*> all;
    for (const auto& section : sections) {
        // The point at offset 0 was never removed, so its elevation is 0 or 1000 and tells which s
        // the section was filled with.
        const int s = static_cast<int>(section->pointAt(0)->elevation() >= 1000.0);
        ASSERT_EQ(section->pointCount(), 1000 + 500);
        for (int i = 0; i < section->pointCount(); ++i) {
            const TqRsCrossSectionPoint* point = section->pointAt(i);
            EXPECT_EQ(point->elevation(), 1000.0 * s + point->offset()) << i;
            all.push_back(point);
        }
    }
    // Sorting the addresses brings equal ones together, so a point handed out twice, within one
    // section or to two, shows up as a neighbouring pair.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// The rule an append has always followed: a list out of order is exchange
// sorted whole, else the new record is passed along it once from the first.
void appendByTheRule(std::vector<std::pair<double, double>>& points, double offset,
                     double elevation) {
    points.emplace_back(offset, elevation);
    const std::size_t last = points.size() - 1;
    bool inOrder = true;
    // The new record is left out of this test: only the points before it decide whether the list
    // was in order. A comparison with an offset that is not a number is false, so such an offset
    // does not count as out of order.
    for (std::size_t i = 1; i < last; ++i)
        if (points[i - 1].first > points[i].first) inOrder = false;
    if (!inOrder) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (points[i].first > points[j].first) std::swap(points[i], points[j]);
        return;
    }
    // Each older point above the one in the last place changes places with it, so the displaced
    // point is carried on to the end. Appending 3 to 2, 5a, 5b gives 2, 3, 5b, 5a: the equal fives
    // come out reversed. For real offsets this is what sorting the whole list would give.
    for (std::size_t i = 0; i < last; ++i)
        if (points[i].first > points[last].first) std::swap(points[i], points[last]);
}

TEST_F(CrossSections, AppendingFollowsTheRuleAlsoAfterEditsThatDisturbTheOrder) {
    std::mt19937 random(205);
    std::uniform_int_distribution<int> offsets(-20, 20);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        TqDbCrossSection section;
        std::vector<std::pair<double, double>> expected;
        // Both divisions in the offset below are between integers: n / 4 goes up by one every four
        // appends and the random part is -2 to 2. Ties and small steps back are therefore
        // frequent.
        for (int n = 0; n < 300; ++n) {
            // Mostly rising offsets, as a section is filled from left to
            // right, with ties, steps back and a few that are not numbers.
            double offset = n / 4 + offsets(random) / 10;
            // About one append in ten takes an offset from -20 to 20 alone, which late in the
            // round lies far below the latest points.
            if (pick(random) == 0) offset = offsets(random);
            // In rounds 2, 5 and 8 the appends 50, 147 and 244 have an offset that is not a
            // number.
            if (round % 3 == 2 && n % 97 == 50) offset = std::nan("");
            section.pointAppend(offset, n);
            appendByTheRule(expected, offset, n);
            const int count = static_cast<int>(expected.size());
            // An edit follows appends 20, 73, 126, 179, 232 and 285. For other n the value is -1,
            // which goes to the default branch without drawing a random number.
            switch (n % 53 == 20 ? pick(random) % 4 : -1) {
                case 0: {  // a record assigned in place, out of order
                    const int at = static_cast<int>(random() % count);
                    // An elevation of 1000 + n cannot equal that of an appended point, since those
                    // stay below 300.
                    TqRsCrossSectionPoint other(offsets(random) * 3.0, 1000.0 + n);
                    *section.pointAt(at) = other;
                    // The expected list is changed in place and not sorted, because assigning a
                    // record does not move it. The next append then finds the list out of order
                    // and must sort it whole.
                    expected[static_cast<std::size_t>(at)] = {other.offset(), other.elevation()};
                    break;
                }
                case 1: {  // removed: the order stays
                    const int at = static_cast<int>(random() % count);
                    ASSERT_TRUE(section.pointRemoveAt(at));
                    expected.erase(expected.begin() + at);
                    break;
                }
                case 2: {  // copied into another section, which goes on
                    // The copy and the original get the same append, so they agree only if the
                    // copy treats its order as the original does, also when an earlier assignment
                    // disturbed it. Comparing the two is enough here, as the original is checked
                    // against the expected list below.
                    TqDbCrossSection copy(section);
                    copy.pointAppend(-100.0, -1.0);
                    section.pointAppend(-100.0, -1.0);
                    appendByTheRule(expected, -100.0, -1.0);
                    ASSERT_EQ(copy.pointCount(), section.pointCount());
                    for (int i = 0; i < copy.pointCount(); ++i)
                        ASSERT_EQ(copy.pointAt(i)->elevation(), section.pointAt(i)->elevation());
                    break;
                }
                case 3: {  // moved by its setter: sorted again whole
                    const int at = static_cast<int>(random() % count);
                    const double moved = offsets(random) * 2.0;
                    section.pointAt(at)->setOffset(moved);
                    expected[static_cast<std::size_t>(at)].first = moved;
                    // Here no record is appended, so the whole sort is run at once and not left to
                    // the next append.
                    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
                        for (std::size_t j = i + 1; j < expected.size(); ++j)
                            if (expected[i].first > expected[j].first)
                                std::swap(expected[i], expected[j]);
                    break;
                }
                default:
                    break;
            }
            // The elevations tell the records apart (offsets that are not
            // numbers compare unequal).
            ASSERT_EQ(section.pointCount(), static_cast<int>(expected.size())) << n;
            // The list is read after each append in this test, so points never pile up unread. The
            // next test covers the appends that do.
            for (int i = 0; i < section.pointCount(); ++i)
                ASSERT_EQ(section.pointAt(i)->elevation(),
                          expected[static_cast<std::size_t>(i)].second)
                    << "after " << n << ", point " << i;
        }
    }
}

// Appends in any order, the list read only now and then: every read sees
// what one append at a time by the rule would have left, runs of equal
// offsets included, also after edits of points that had just come.
TEST_F(CrossSections, AppendsReadNowAndThenSeeTheOrderOfOneAppendAtATime) {
    // Offsets other than a few distinct ones: any real; most bunched within
    // a millionth of a millionth, the rest spread; extremes (infinities, the
    // largest, signed zeros, the smallest) among reals; only zeros and the
    // smallest, whose spread is too narrow to divide by; one offset, then
    // another below it ever after.
    enum Special { kAnyReal = 0, kBunched = -1, kExtremes = -2, kTiny = -3, kFallen = -4 };
    // A positive value in offsets is a number of distinct offsets; zero and the negative values
    // are the named kinds above.
    struct Case {
        int offsets;    // distinct offsets drawn from, or one of the above
        int readEvery;  // a read after about every this many appends
    };
    const Case cases[] = {{1, 7},           {3, 1},           {3, 50},       {12, 5},
                          {40, 20},         {kAnyReal, 30},   {5, 1000},     {kAnyReal, 1000},
                          {kBunched, 1000}, {kExtremes, 300}, {kTiny, 1000}, {kFallen, 1000}};
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double extremes[] = {0.0, -0.0, inf, -inf, 1e308, -1e308, tiny, -tiny, 3.5};
    const double tinies[] = {0.0, -0.0, tiny, 2 * tiny, -tiny};
    std::mt19937 random(2050);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsets << " offsets, read every " << c.readEvery);
        // A read follows when pick gives 0, one chance in 2 * readEvery + 1. For 1000 that is one
        // in 2001, so many of those runs take all 600 appends before the list is read for the
        // first time.
        std::uniform_int_distribution<int> pick(0, 2 * c.readEvery);
        std::uniform_real_distribution<double> real(-50.0, 50.0);
        int drawn = 0;
        auto draw = [&]() -> double {
            // The comma counts the draw first and then switches on the kind of offsets. kAnyReal
            // is 0 and has a case of its own, so the remainder in the default branch never divides
            // by zero.
            switch (++drawn, c.offsets) {
                case kFallen:
                    // The first point gets 1 and all later ones 0, so one point stays above a long
                    // run of ties.
                    return drawn == 1 ? 1.0 : 0.0;
                case kAnyReal:
                    return real(random);
                case kBunched:
                    // Nine draws in ten lie between 1 and 1 + 199e-12, and the tenth is anywhere
                    // from -50 to 50, which makes the whole range very wide beside the bunch.
                    return random() % 10 ? 1.0 + static_cast<int>(random() % 200) * 1e-12
                                         : real(random);
                case kExtremes:
                    return random() % 2 ? extremes[random() % std::size(extremes)] : real(random);
                case kTiny:
                    return tinies[random() % std::size(tinies)];
                default:
                    return static_cast<int>(random() % static_cast<unsigned>(c.offsets));
            }
        };
        TqDbCrossSection section;
        std::vector<std::pair<double, double>> expected;
        // Offsets 0.0 and -0.0 compare equal, so it is the elevation, the number of the append,
        // that shows whether ties stand in the right order. A failed ASSERT leaves only this
        // lambda, and the loop that called it goes on.
        auto check = [&](const TqDbCrossSection& s, int n) {
            ASSERT_EQ(s.pointCount(), static_cast<int>(expected.size())) << n;
            for (int i = 0; i < s.pointCount(); ++i) {
                ASSERT_EQ(s.pointAt(i)->offset(), expected[static_cast<std::size_t>(i)].first);
                ASSERT_EQ(s.pointAt(i)->elevation(), expected[static_cast<std::size_t>(i)].second)
                    << "after " << n << ", point " << i;
            }
        };
        for (int n = 0; n < 600; ++n) {
            const double offset = draw();
            // The returned pointer is used further down to move this very point, so it must stay
            // good while the list has not yet been read.
            TqRsCrossSectionPoint* added = section.pointAppend(offset, n);
            appendByTheRule(expected, offset, n);
            // Most appends end here without touching the list, which lets unread points gather.
            if (pick(random) != 0) continue;
            switch (random() % 6) {
                case 0: {  // the point just added moved before any read
                    // Kinds with special offsets move the point to 0.5, an ordinary value, and the
                    // others to another of their few offsets, where it is likely to meet ties.
                    const double moved = c.offsets > 0 ? draw() : 0.5;
                    // The pair finds one record only: n is used once, and the extra appends below
                    // have elevation -1.
                    const auto at = std::find(expected.begin(), expected.end(),
                                              std::make_pair(offset, static_cast<double>(n)));
                    added->setOffset(moved);
                    at->first = moved;
                    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
                        for (std::size_t j = i + 1; j < expected.size(); ++j)
                            if (expected[i].first > expected[j].first)
                                std::swap(expected[i], expected[j]);
                    break;
                }
                case 1: {  // a copy reads the same list and goes on alike
                    // The copy is made from a list whose latest points may not have been read yet,
                    // and they must reach it in full. The extra append goes to both sections and
                    // to the expected list, so that all three stay equal.
                    TqDbCrossSection copy(section);
                    copy.pointAppend(offset, -1.0);
                    section.pointAppend(offset, -1.0);
                    appendByTheRule(expected, offset, -1.0);
                    check(copy, n);
                    break;
                }
                case 2: {  // filed out and back in: the stored order is the list's
                    // Filing goes straight from the appends to the stream with no read between, so
                    // writing has to put the points in order itself.
                    ZcDbDwgFiler stream;
                    ASSERT_EQ(section.dwgOutFields(&stream), Zcad::eOk);
                    stream.rewind();
                    TqDbCrossSection read;
                    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
                    check(read, n);
                    break;
                }
                default:
                    break;
            }
            // The original is checked after the copy or the filing as well, since neither may
            // change its list.
            check(section, n);
        }
        // Makes sure of at least one read, also in runs where pick never gave 0.
        check(section, 600);
    }
}

// A section filled by appends answers elevation and grade by halving its
// list; a section read from a file walks it. Both give the same answers at
// the points, within and just outside the tolerance of them, between and
// outside them, with vertical steps and points closer than the tolerance.
TEST_F(CrossSections, ElevationAndGradeAnswerAlikeWhetherTheListIsKnownInOrderOrNot) {
    const double tol = ZcGeContext::gTol.equalPoint();
    std::mt19937 random(2052);
    // Exact equality is asked for, not nearness: both ways must come to the same number. Two
    // results that are not numbers count as equal, which == alone would deny.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        TqDbCrossSection appended;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k) {
            // Offsets lie on a grid of 0.5 from 0 to 12. About a quarter are drawn for a shift of
            // -1.2, -0.6, 0, 0.6 or 1.2 tolerances, so that points of one grid place may lie
            // within the tolerance of each other or just beyond it.
            double offset = static_cast<int>(random() % 25) * 0.5;
            if (random() % 4 == 0) offset += (static_cast<int>(random() % 5) - 2) * 0.6 * tol;
            appended.pointAppend(offset, static_cast<int>(random() % 100) / 4.0);
        }
        ZcDbDwgFiler stream;
        ASSERT_EQ(appended.dwgOutFields(&stream), Zcad::eOk);
        stream.rewind();
        // Reading gives a section with the same points that was not filled by appends, and so the
        // one that walks its list.
        TqDbCrossSection read;
        ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
        ASSERT_EQ(read.pointCount(), count);
        // The points reach from about 0 to about 12, so -1 and 13 are clear of both ends.
        std::vector<double> queries = {-1.0, 13.0, std::nan("")};
        for (int k = 0; k < count; ++k) {
            const double x = appended.pointAt(k)->offset();
            // Multiples of 1 fall on the edge of the tolerance, and those of 0.5 and 1.5 fall on
            // either side of it, below and above each point.
            for (const double by : {0.0, 0.5, 1.0, 1.5, 2.0, -0.5, -1.0, -1.5, -2.0})
                queries.push_back(x + by * tol);
            // A quarter lies halfway between two places of the 0.5 grid, well away from any
            // tolerance.
            queries.push_back(x + 0.25);
        }
        for (const double q : queries) {
            EXPECT_TRUE(same(appended.elevationAt(q), read.elevationAt(q))) << q;
            EXPECT_TRUE(same(appended.gradeAt(q), read.gradeAt(q))) << q;
        }
    }
}

TEST_F(CrossSections, MovingAPointSortsAgain) {
    TqDbCrossSection section;
    fill(section, {{0, 1}, {5, 2}, {10, 3}});
    // The list becomes 5, 7, 10 at once, so an index taken before a move may name another point
    // after it.
    section.pointAt(0)->setOffset(7);
    EXPECT_EQ(section.pointAt(0)->offset(), 5.0);
    EXPECT_EQ(section.pointAt(1)->offset(), 7.0);
    // Index 2 is the point at offset 10. Moved to -1 it comes first, and its new elevation 4 is
    // found at index 0.
    section.pointAt(2)->setPosition(ZcGePoint2d(-1, 4));
    EXPECT_EQ(section.pointAt(0)->elevation(), 4.0);
    EXPECT_TRUE(section.pointRemoveAt(0));
    EXPECT_FALSE(section.pointRemoveAt(7));
    EXPECT_EQ(section.pointCount(), 2);
}

TEST_F(CrossSections, CodesAreUniqueWithinTheSection) {
    TqDbCrossSection section;
    fill(section, {{0, 1}, {5, 2}});
    EXPECT_TRUE(section.pointIsContains(L"")) << "points begin without code";
    // Refused because the empty code is already present, on this point as on the other.
    EXPECT_FALSE(section.pointAt(0)->setCode(L""));
    EXPECT_TRUE(section.pointAt(0)->setCode(L"AB"));
    EXPECT_TRUE(section.pointIsContains(L"ab"));
    // Codes are compared without regard to case, so "aB" is the same as the "AB" of the first
    // point.
    EXPECT_FALSE(section.pointAt(1)->setCode(L"aB"));
    EXPECT_FALSE(section.pointAt(0)->setCode(L"ab")) << "its own code";
    EXPECT_TRUE(section.pointAt(1)->setCode(L"Бровка"));
    // This query needs the offset and the elevation to agree: (5, 2) is there and (5, 2.5) is not.
    EXPECT_TRUE(section.pointIsExist(5, 2));
    EXPECT_FALSE(section.pointIsExist(5, 2.5));
    // Offsets are matched within a tolerance, so a difference of 1e-12 still finds the point at 5.
    EXPECT_TRUE(section.pointOffsetExist(5 + 1e-12));
}

TEST_F(CrossSections, PointOffsetsDropThoseTooCloseToTheLastKept) {
    TqDbCrossSection section;
    fill(section, {{0, 1}, {0.05, 1}, {0.5, 1}, {1, 1}});
    ZcGeDoubleArray offsets;
    // With a gap of 0.1, offset 0.05 is too near the kept 0 and is dropped. Offset 0.5 is measured
    // from 0, the last one kept, and stays.
    ASSERT_TRUE(section.getPointOffset(offsets, 0.1, false));
    EXPECT_EQ(offsets, ZcGeDoubleArray({0, 0.5, 1}));
    // The array starts with -3 in it to show that getPointOffset adds to what is there and does
    // not clear it.
    ZcGeDoubleArray all({-3});
    // Hides the point at 0.5. A last argument of false still takes it, and true leaves it out,
    // which makes the difference between 4 and 3 below.
    section.pointAt(2)->setVisibility(false);
    ASSERT_TRUE(section.getPointOffset(all, 0.0, false));
    EXPECT_EQ(all, ZcGeDoubleArray({-3, 0, 0.05, 0.5, 1}));
    ZcGeDoubleArray visible;
    section.getPointOffset(visible, 0.0, true);
    EXPECT_EQ(visible.length(), 3);
    ZcGePoint2dArray points;
    EXPECT_TRUE(section.polyline(points, true));
    EXPECT_EQ(points.length(), 3);
    // The caller owns the returned polyline and deletes it.
    ZcDbPolyline* line = section.polyline(false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->numVerts(), 4u);
    delete line;
}

TEST_F(CrossSections, BoundsComeFromTheLineAndThePoints) {
    const ZcDbObjectId lineId = addLine(50);
    TqDbCrossSection section;
    section.setSampleLineId(lineId);
    double left = 1, right = 1, low = 1, high = 1;
    // With a line but no points the call returns false, yet it fills all four values: the sides
    // from the line, and 0 and 20 as elevations.
    EXPECT_FALSE(section.getBoundaries(left, right, low, high));
    EXPECT_EQ(left, -30.0);
    EXPECT_EQ(right, 30.0);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 20.0);
    // A point at -1e20 has no elevation, so the section still counts as having none.
    section.pointAppend(0, -1e20);
    EXPECT_FALSE(section.getBoundaries(left, right, low, high));
    EXPECT_EQ(section.minElevation(), -1e20);

    struct Case {
        double low, high, viewLow, viewHigh;
    };
    // The view's bounds go to the next multiple of 5 outwards and then 5 further. From 12 and 37
    // come 10 and 40, then 5 and 45; from -12 and -10 come -15 and -10, then -20 and -5. A value
    // already on a multiple, such as 0, gets just the extra 5.
    for (const Case& c : {Case{12, 37, 5, 45}, Case{-12, -10, -20, -5}, Case{12.3, 17, 5, 25},
                          Case{-7, -3, -15, 5}, Case{0, 12, -5, 20}}) {
        TqDbCrossSection shaped;
        shaped.setSampleLineId(lineId);
        // The middle point has no elevation and must not become the lowest.
        fill(shaped, {{-5, c.low}, {0, -1e20}, {5, c.high}});
        ASSERT_TRUE(shaped.getBoundaries(left, right, low, high));
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        ASSERT_TRUE(shaped.getBoundariesView(left, right, low, high));
        EXPECT_EQ(low, c.viewLow) << c.low;
        EXPECT_EQ(high, c.viewHigh) << c.high;
    }

    TqDbCrossSection lost;
    low = 7;
    EXPECT_FALSE(lost.getBoundaries(left, right, low, high));
    EXPECT_EQ(low, 7.0) << "untouched without line";
}

TEST_F(CrossSections, OneOverridePerView) {
    const ZcDbObjectId view = addChild(L"Окно");
    TqDbCrossSection section;
    // A view without an override draws the section.
    EXPECT_TRUE(section.overrideDrawSection(view));
    TqRsCrossSectionOverride* record = section.overrideAppend(view);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(section.overrideAppend(view), nullptr);
    auto* second = new TqRsCrossSectionOverride(view);
    // The refused record stays with the caller, who has to delete it.
    EXPECT_FALSE(section.overrideAppend(second));
    delete second;
    EXPECT_EQ(section.overrideCount(), 1);
    EXPECT_TRUE(record->drawSection());
    EXPECT_EQ(record->labelSet()->count(), 2) << "the default label set";
    record->setDrawSection(false);
    EXPECT_FALSE(section.overrideDrawSection(view));
    // Until the record's flag is set, the section's own label set is used, although the record has
    // one of its own.
    EXPECT_EQ(section.overrideLabelSet(view), section.labelSet());
    record->setOverrideLabelSet(true);
    EXPECT_EQ(section.overrideLabelSet(view), record->labelSet());
    // An override whose style is gone falls back to the section's own.
    const ZcDbObjectId own = tqtest::addObject(db(), new TqDbSectionStyleSection());
    section.setStyleId(own);
    record->setOverrideStyle(true);
    // The id is that of a living object of another class, so it cannot be opened as a section
    // style and counts as no style.
    record->setStyleId(addChild(L"не стиль"));
    TqDbSectionStyleSection* used = section.overrideStyle(view);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->objectId(), own);
    // overrideStyle returns the style open, so it must be closed here.
    used->close();
    // Despite its name, the call takes the id of the view and not an index.
    section.overrideRemoveAt(view);
    EXPECT_EQ(section.overrideCount(), 0);
}

TEST_F(CrossSections, ReferencesAndErasingKeepTheLinesList) {
    const ZcDbObjectId lineId = addLine(60);
    const ZcDbObjectId view = addChild(L"Окно");
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        // The view has to be listed by the line first, because updateReferences makes the
        // section's overrides from the views it finds there.
        line->viewAppend(view);
    }
    auto* fresh = new TqDbCrossSection();
    fresh->setSampleLineId(lineId);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), fresh);
    {
        Section section(id, ZcDb::kForWrite);
        // One call does both halves: it adds an override for the line's view and enters the
        // section in the line's list.
        ASSERT_TRUE(section->updateReferences());
        EXPECT_TRUE(section->isOverrideContains(view));
        EXPECT_EQ(section->station(), 60.0);
    }
    // Opens the line anew at each call, so it sees the current list and leaves the line closed for
    // the next erase.
    auto listed = [&] {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        return line->sectionCount() == 1 && line->sectionAt(0) == id;
    };
    EXPECT_TRUE(listed());
    {
        Section section(id, ZcDb::kForWrite);
        ASSERT_EQ(section->erase(true), Zcad::eOk);
    }
    EXPECT_FALSE(listed());
    {
        // The third argument lets an erased object be opened, without which it could not be
        // unerased.
        Section section(id, ZcDb::kForWrite, true);
        ASSERT_EQ(section->erase(false), Zcad::eOk);
    }
    EXPECT_FALSE(listed()) << "unerased, it leaves the list to updateReferences";
    TqDbCrossSection lost;
    // A section without a sample line has nothing to refer to, and the call says so by returning
    // false.
    EXPECT_FALSE(lost.updateReferences());
}

TEST_F(CrossSections, FilingKeepsPointsOverridesAndTheMode) {
    const ZcDbObjectId view = addChild(L"Окно");
    TqDbCrossSection section;
    section.setSectionNumber(4);
    section.setSourceNumber(2);
    // The tooltip and the dynamic mode are on in a new section, so they are switched off here: a
    // reader that skipped them would leave them on and fail below.
    section.setShowTooltip(false);
    section.setIsDinamicMode(false);
    fill(section, {{-3, 10}, {3, 11}});
    section.pointAt(1)->setCode(L"Ось");
    section.pointAt(1)->setDescription(L"ось трассы");
    section.pointAt(0)->setVisibility(false);
    // The override keeps its 2 default labels while the section's own set gets 1, so the counts
    // show if the two sets were mixed up.
    section.overrideAppend(view)->setOverrideStyle(true);
    section.labelSet()->append(TqRsCrossSectionGenerator::kOffsetMajor, ZcDbObjectId::kNull);

    ZcDbDwgFiler stream;
    ASSERT_EQ(section.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbCrossSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.sectionNumber(), 4);
    EXPECT_EQ(back.sourceNumber(), 2);
    EXPECT_FALSE(back.showTooltip());
    EXPECT_FALSE(back.isDinamicMode());
    ASSERT_EQ(back.pointCount(), 2);
    EXPECT_EQ(back.pointAt(1)->code(), CString(L"Ось"));
    EXPECT_EQ(back.pointAt(1)->description(), CString(L"ось трассы"));
    EXPECT_FALSE(back.pointAt(0)->visibility());
    // The owner is not the section that was written but the one that read the points.
    EXPECT_EQ(back.pointAt(1)->ownerSection(), &back);
    ASSERT_EQ(back.overrideCount(), 1);
    EXPECT_EQ(back.overrideAt(0)->sourceObjectId(), view);
    EXPECT_TRUE(back.overrideAt(0)->overrideStyle());
    EXPECT_EQ(back.overrideAt(0)->labelSet()->count(), 2);
    EXPECT_EQ(back.labelSet()->count(), 1);

    // A copy owns its own records.
    TqDbCrossSection copy(back);
    EXPECT_EQ(copy.pointCount(), 2);
    EXPECT_NE(copy.pointAt(0), back.pointAt(0));
    EXPECT_EQ(copy.pointAt(0)->ownerSection(), &copy);
    EXPECT_EQ(copy.overrideCount(), 1);
}

// A section's own part written by hand in a version's layout.
void writeSectionBody(ZcDbDwgFiler& stream, std::uint32_t version, bool dynamic) {
    TqDbCrossSection base;
    // The qualified call writes only the base class's part; the version number after it opens the
    // section's own part.
    base.TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(version);
    base.labelSet()->dwgOutFields(&stream);
    stream.writeInt32(1);
    stream.writeInt32(1);
    stream.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    // The number of points, which must match the one point written next.
    stream.writeInt32(1);
    TqRsCrossSectionPoint(1, 2).dwgOutFields(&stream);
    stream.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    stream.writeBool(true);
    // Only version 2 has this flag. Written for version 1, it would shift the override count that
    // follows.
    if (version == 2) stream.writeBool(dynamic);
    stream.writeInt32(0);
}

TEST_F(CrossSections, OlderAndNewerVersions) {
    {
        ZcDbDwgFiler stream;
        writeSectionBody(stream, 1, false);
        stream.rewind();
        TqDbCrossSection back;
        // The version 1 stream says nothing of the mode, so the section must be dynamic after
        // reading it.
        back.setIsDinamicMode(true);
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        EXPECT_TRUE(back.isDinamicMode());
        EXPECT_EQ(back.pointCount(), 1);
    }
    {
        ZcDbDwgFiler stream;
        // The version is refused as soon as it is read, so the layout behind it does not matter.
        writeSectionBody(stream, 3, false);
        stream.rewind();
        TqDbCrossSection back;
        EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
    }
    // Records refuse newer versions of their own.
    ZcDbDwgFiler point;
    // The stream holds nothing but the version number, so the record has to refuse it before it
    // reads any field.
    point.writeUInt32(2);
    point.rewind();
    TqRsCrossSectionPoint record(0, 0);
    EXPECT_EQ(static_cast<int>(record.dwgInFields(&point)), 301);
    ZcDbDwgFiler view;
    view.writeUInt32(2);
    view.rewind();
    TqRsCrossSectionOverride override;
    EXPECT_EQ(static_cast<int>(override.dwgInFields(&view)), 301);
}

TEST_F(CrossSections, AFailingOverrideStopsTheRead) {
    ZcDbDwgFiler stream;
    TqDbCrossSection base;
    base.TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(2);
    base.labelSet()->dwgOutFields(&stream);
    stream.writeInt32(1);
    stream.writeInt32(1);
    stream.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    stream.writeInt32(0);
    stream.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    stream.writeBool(true);
    stream.writeBool(true);
    // One override is announced, and the number after it is that record's version, 9, which it
    // refuses. Its status must come back as the section's own, and the half-read record must not
    // stay in the list.
    stream.writeInt32(1);
    stream.writeUInt32(9);
    stream.rewind();
    TqDbCrossSection back;
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
    EXPECT_EQ(back.overrideCount(), 0);
}

TEST_F(CrossSections, ADrawingWithSectionsSavesAndLoadsToTheSameBytes) {
    const ZcDbObjectId lineId = addLine(80);
    auto* fresh = new TqDbCrossSection();
    fresh->setSampleLineId(lineId);
    fill(*fresh, {{-10, 101.25}, {0, 102}, {10, 100.5}});
    fresh->labelSet()->createDefault();
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), fresh);
    {
        Section section(id, ZcDb::kForWrite);
        // Done before filing, so that the written section carries whatever its line's references
        // give it.
        section->updateReferences();
    }
    ZcDbDwgFiler first;
    {
        Section section(id, ZcDb::kForRead);
        ASSERT_EQ(section->dwgOutFields(&first), Zcad::eOk);
    }
    first.rewind();
    // Never added to a drawing: it only reads the first stream and writes the second, so any field
    // lost or changed between them shows as a difference in bytes.
    TqDbCrossSection back;
    ASSERT_EQ(back.dwgInFields(&first), Zcad::eOk);
    ZcDbDwgFiler second;
    ASSERT_EQ(back.dwgOutFields(&second), Zcad::eOk);
    EXPECT_SAME_RECORD(first.bytes(), second.bytes());
}

TEST_F(CrossSections, AViewsDynamicElevationsTakeEveryPointOfTheLinesSections) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        double datum, maximum;
    };
    // Results are multiples of 5 outside the extremes: 101.3 and 112.8 give 95 and 120. Extremes
    // already on a multiple are moved as well: a single point at 0 gives -5 and 10, and a lowest
    // of -5 gives -15.
    const Case cases[] = {
        {{{-5, 101.3}, {5, 112.8}}, 95, 120}, {{{0, 0}}, -5, 10}, {{{-1, -5}, {1, 3}}, -15, 10}};
    for (const Case& c : cases) {
        // Each case has a line of its own, so the sections of earlier cases do not enter its
        // extremes.
        const ZcDbObjectId lineId = addLine(90);
        auto* made = new TqDbCrossSection();
        made->setSampleLineId(lineId);
        for (const auto& [offset, elevation] : c.points) made->pointAppend(offset, elevation);
        // Hidden points count too.
        made->pointAt(0)->setVisibility(false);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // The temporary pointer closes the section at the end of this statement, before the view
        // looks at the line's sections.
        Section(id, ZcDb::kForWrite)->updateReferences();
        TqDbSectionView view;
        view.setSampleLineId(lineId);
        view.updateElevationDynamic();
        EXPECT_EQ(view.datumElevation(), c.datum) << c.points.size();
        EXPECT_EQ(view.maximumElevation(), c.maximum) << c.points.size();
    }
}

}  // namespace

// The envelope of a design section's links by code: one chain ordered by
// offset, lowest or highest, without steps, built on copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "crtesting.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqobjects/tqdbentities.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using tqcrtest::codes;

struct Segment {
    ZcGePoint2d from, to;
};

struct Envelope : tqcrtest::LoadedCorridor {
    std::unique_ptr<TqDbRedSection> owned = std::make_unique<TqDbRedSection>();
    TqDbRedSection& section() { return *owned; }
    ZcArray<TqRsCorridorLink*> links;
    ZcArray<TqRsCorridorPoint*> points, sorted;
    double tol = 0.0;
    int next = 1;

    void SetUp() override {
        LoadedCorridor::SetUp();
        tol = tqobSettingsDrawing(db())->m_dBrkFaultOffset;
    }
    void TearDown() override {
        for (TqRsCorridorLink* l : links) delete l;
        for (TqRsCorridorPoint* p : points) delete p;
        LoadedCorridor::TearDown();
    }
    // A fresh section, the links and points added so far deleted.
    void reset() {
        owned = std::make_unique<TqDbRedSection>();
        for (TqRsCorridorLink* l : links) delete l;
        for (TqRsCorridorPoint* p : points) delete p;
        links.setLogicalLength(0);
        points.setLogicalLength(0);
    }
    // One applied subassembly holding the segments as links of the code;
    // joined, links meeting at a place share one point there.
    void add(const std::vector<Segment>& segments, const wchar_t* code = L"Top",
             bool joined = false) {
        auto* record = new TqRsAppliedSubassembly();
        ZcDbObjectId id;
        id.setFromOldId(next++);
        record->setBaseSubassemblyId(id);
        std::vector<ZcGePoint2d> placed;
        const auto pointAt = [&](const ZcGePoint2d& at) {
            if (joined)
                for (std::size_t k = 0; k < placed.size(); ++k)
                    if (placed[k] == at) return static_cast<int>(k) + 1;
            placed.push_back(at);
            const int number = static_cast<int>(placed.size());
            record->addPoint(at.x, at.y, number, codes({}));
            return number;
        };
        int number = 1;
        for (const Segment& s : segments) {
            const int from = pointAt(s.from);
            const int to = pointAt(s.to);
            record->addLink(from, to, number++, codes({code}));
        }
        section().appliedAssembly().addAppliedSubassembly(record, 1);
    }
    std::vector<Segment> envelope(int side) {
        section().getSortedPointsByLinkCode2(codes({L"Top"}), links, points, side);
        std::vector<Segment> out;
        for (const TqRsCorridorLink* l : links)
            out.push_back({l->startPoint()->asPoint2d(), l->endPoint()->asPoint2d()});
        return out;
    }
};

void expectChain(const std::vector<Segment>& got, const std::vector<Segment>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].from.x, want[i].from.x, 1e-9) << i;
        EXPECT_NEAR(got[i].from.y, want[i].from.y, 1e-9) << i;
        EXPECT_NEAR(got[i].to.x, want[i].to.x, 1e-9) << i;
        EXPECT_NEAR(got[i].to.y, want[i].to.y, 1e-9) << i;
    }
    // No two consecutive points stand at one offset at two elevations.
    for (std::size_t i = 1; i < got.size(); ++i)
        if (got[i - 1].to.x == got[i].from.x) EXPECT_EQ(got[i - 1].to.y, got[i].from.y);
    (void)tol;
}

TEST_F(Envelope, LinksThatDoNotTouchComeInOffsetOrder) {
    add({{{5, 0}, {3, 0}}, {{0, 1}, {2, 1}}});
    const auto got = envelope(0);
    expectChain(got, {{{0, 1}, {2, 1}}, {{3, 0}, {5, 0}}}, tol);
    // The section's own links are untouched.
    ZcArray<TqRsCorridorLink*> own;
    section().appliedAssembly().getLinks(own);
    EXPECT_EQ(own[0]->startPoint()->asPoint2d(), ZcGePoint2d(5, 0));
}

TEST_F(Envelope, AShortLinkUnderALongOneIsDroppedOnTopAndSplitsItBelow) {
    struct Case {
        double shortElevation;
        int side;
        bool split;
    };
    const Case cases[] = {{9, 1, false}, {9, 0, true}, {11, 0, false}, {11, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 100 + c.shortElevation);
        for (TqRsCorridorLink* l : links) delete l;
        for (TqRsCorridorPoint* p : points) delete p;
        links.setLogicalLength(0);
        points.setLogicalLength(0);
        owned = std::make_unique<TqDbRedSection>();
        add({{{0, 10}, {10, 10}}});
        add({{{4, c.shortElevation}, {6, c.shortElevation}}});
        const auto got = envelope(c.side);
        if (!c.split) {
            expectChain(got, {{{0, 10}, {10, 10}}}, tol);
            continue;
        }
        // The long link up to the short one, the short one, the rest of the
        // long one; each step moved by the tolerance along the higher (lowest
        // line) or lower (highest line) link.
        const double y = c.shortElevation;
        const bool below = c.side == 0;
        const double leftEnd = below == (y < 10) ? 4 - tol : 4;
        const double shortStart = below == (y < 10) ? 4 : 4 + tol;
        const double shortEnd = below == (y < 10) ? 6 : 6 - tol;
        const double rightStart = below == (y < 10) ? 6 + tol : 6;
        expectChain(got,
                    {{{0, 10}, {leftEnd, 10}},
                     {{shortStart, y}, {shortEnd, y}},
                     {{rightStart, 10}, {10, 10}}},
                    tol);
    }
}

TEST_F(Envelope, IdenticalLinksLeaveOne) {
    add({{{0, 0}, {4, 1}}});
    add({{{0, 0}, {4, 1}}});
    expectChain(envelope(0), {{{0, 0}, {4, 1}}}, tol);
}

TEST_F(Envelope, AStepIsUndoneAlongTheHigherLink) {
    add({{{0, 10}, {5, 10}}, {{5, 12}, {8, 12}}});
    expectChain(envelope(0), {{{0, 10}, {5, 10}}, {{5 + tol, 12}, {8, 12}}}, tol);
}

TEST_F(Envelope, AVerticalLinkAtTheEndLeansByTheTolerance) {
    add({{{0, 0}, {5, 0}}, {{5, 0}, {5, 3}}});
    const auto bottom = envelope(0);
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_NEAR(bottom[1].to.x, 5 + tol, 1e-12);
}

// The lowest (highest) line of the links, worked out at single offsets.
struct Sampled {
    bool covered = false;
    double elevation = 0.0;
};
Sampled bruteForce(const std::vector<Segment>& segments, double x, int side) {
    Sampled out;
    for (const Segment& s : segments) {
        const double lo = std::min(s.from.x, s.to.x), hi = std::max(s.from.x, s.to.x);
        if (!(lo < x && x < hi)) continue;
        const double y = s.from.y + (s.to.y - s.from.y) * (x - s.from.x) / (s.to.x - s.from.x);
        if (!out.covered || (side == 0 ? y < out.elevation : y > out.elevation)) out.elevation = y;
        out.covered = true;
    }
    return out;
}

// Offsets where the line may break: ends, vertical links and crossings.
std::vector<double> breaks(const std::vector<Segment>& segments) {
    std::vector<double> xs;
    for (const Segment& s : segments) {
        xs.push_back(s.from.x);
        xs.push_back(s.to.x);
    }
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment &a = segments[i], &b = segments[j];
            const ZcGeVector2d r = a.to - a.from, q = b.to - b.from;
            const double cross = r.x * q.y - r.y * q.x;
            if (cross == 0.0) continue;
            const ZcGeVector2d w = b.from - a.from;
            const double t = (w.x * q.y - w.y * q.x) / cross;
            if (t >= 0 && t <= 1) xs.push_back(a.from.x + t * r.x);
        }
    return xs;
}

// The chain against the line worked out offset by offset, away from the
// places where the steps move points by the tolerance.
// A vertical link at an end of the line leans by the tolerance, and takes
// its neighbour's end along: elevations near it may move by a few
// tolerances.
void expectEnvelope(const std::vector<Segment>& segments, const std::vector<Segment>& chain,
                    int side, double tol) {
    bool anyVertical = false;
    for (const Segment& s : segments) anyVertical = anyVertical || s.from.x == s.to.x;
    const double precision = anyVertical ? 50 * tol : 1e-9;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_LE(chain[i].from.x, chain[i].to.x) << i;
        if (i > 0) EXPECT_LE(chain[i - 1].to.x, chain[i].from.x + 2 * tol) << i;
        // No step between two slanted links; a vertical link at an end of
        // the line only leans by the tolerance.
        const auto slanted = [&](const Segment& l) {
            return std::fabs(l.to.x - l.from.x) > 1.5 * tol;
        };
        if (i > 0 && chain[i - 1].to.x == chain[i].from.x && slanted(chain[i - 1]) &&
            slanted(chain[i]))
            EXPECT_EQ(chain[i - 1].to.y, chain[i].from.y) << i;
    }
    const std::vector<double> xs = breaks(segments);
    int checked = 0;
    for (double x = -7.003; x < 10; x += 0.01) {
        bool nearBreak = false;
        for (double b : xs) nearBreak = nearBreak || std::fabs(x - b) < 5 * tol;
        if (nearBreak) continue;
        const Sampled want = bruteForce(segments, x, side);
        int found = 0;
        double y = 0.0;
        for (const Segment& l : chain) {
            if (!(l.from.x <= x && x <= l.to.x) || l.from.x == l.to.x) continue;
            ++found;
            y = l.from.y + (l.to.y - l.from.y) * (x - l.from.x) / (l.to.x - l.from.x);
        }
        ASSERT_EQ(found, want.covered ? 1 : 0) << "at offset " << x;
        if (want.covered) ASSERT_NEAR(y, want.elevation, precision) << "at offset " << x;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST_F(Envelope, ThreeOverlappingLinksKeepThePieceOnlyOneCovers) {
    // 6 to 7.5 is covered by the third link alone.
    const std::vector<Segment> segments = {
        {{3.25, -0.5}, {0.75, -0.25}}, {{-1, -2.5}, {6, -0.75}}, {{7.5, -0.25}, {-4.75, 0.5}}};
    add(segments);
    const auto got = envelope(0);
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(got.front().from.x, -4.75, 1e-12);
    EXPECT_NEAR(got.back().to.x, 7.5, 1e-12);
    expectEnvelope(segments, got, 0, tol);
}

TEST_F(Envelope, CrossingLinksAreSplitWhereTheyCross) {
    // An X: the bottom runs down the first and up the second, the top the
    // other way round, both through the crossing at (2, 1).
    const std::vector<Segment> segments = {{{0, 2}, {4, 0}}, {{0, 0}, {4, 2}}};
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        reset();
        add(segments);
        const double low = side == 0 ? 0 : 2;
        expectChain(envelope(side), {{{0, low}, {2, 1}}, {{2, 1}, {4, low}}}, tol);
    }
}

// Both envelopes of the links against the line worked out offset by offset;
// false, with the links and the chain reported, on the first failure.
bool expectBothEnvelopes(Envelope& fixture, const std::vector<Segment>& segments, bool joined,
                         const char* what, int set) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << what << " set " << set << ", side " << side);
        fixture.reset();
        fixture.add(segments, L"Top", joined);
        const auto got = fixture.envelope(side);
        expectEnvelope(segments, got, side, fixture.tol);
        if (::testing::Test::HasFailure()) {
            std::ostringstream text;
            for (const Segment& s : segments)
                text << " (" << s.from.x << ", " << s.from.y << ")-(" << s.to.x << ", " << s.to.y
                     << ")";
            text << "\n gives";
            for (const Segment& s : got)
                text << " (" << s.from.x << ", " << s.from.y << ")-(" << s.to.x << ", " << s.to.y
                     << ")";
            ADD_FAILURE() << "links" << text.str();
            return false;
        }
    }
    return true;
}

TEST_F(Envelope, RandomLinkSetsAgreeWithTheLineOffsetByOffset) {
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> count(2, 6), xs(-20, 32), ys(-12, 4), kind(0, 9);
    for (int set = 0; set < 500; ++set) {
        std::vector<Segment> segments;
        const int n = count(random);
        while (static_cast<int>(segments.size()) < n) {
            Segment s{{xs(random) * 0.25, ys(random) * 0.25},
                      {xs(random) * 0.25, ys(random) * 0.25}};
            // Now and then a vertical link.
            if (kind(random) == 0) s.to.x = s.from.x;
            if (s.from.isEqualTo(s.to)) continue;
            segments.push_back(s);
        }
        if (!expectBothEnvelopes(*this, segments, false, "free", set)) return;
    }

    // Links that touch, sharing their points where they meet, with vertical
    // links stacked at one offset: chains that step up and down at their
    // joints, and stacks of verticals with slanted links leaving them.
    std::uniform_int_distribution<int> steps(1, 5), stack(2, 4), coin(0, 1), side3(0, 2);
    for (int set = 0; set < 500; ++set) {
        std::vector<Segment> segments;
        ZcGePoint2d at(xs(random) * 0.25, ys(random) * 0.25);
        const int n = steps(random) + 1;
        for (int k = 0; k < n; ++k) {
            // A chain: each link starts where the last one ended; one in
            // three goes straight up or down, the others forwards or back.
            ZcGePoint2d to(side3(random) == 0 ? at.x : xs(random) * 0.25, ys(random) * 0.25);
            if (to.isEqualTo(at)) continue;
            segments.push_back(coin(random) ? Segment{at, to} : Segment{to, at});
            at = to;
        }
        // A stack of verticals at one of the chain's points, each starting
        // where another one ends, with a slanted link leaving each joint.
        if (!segments.empty() && coin(random)) {
            const ZcGePoint2d base = segments[random() % segments.size()].from;
            ZcGePoint2d top = base;
            const int high = stack(random);
            for (int k = 0; k < high; ++k) {
                const ZcGePoint2d next(base.x, ys(random) * 0.25);
                if (next.isEqualTo(top)) continue;
                segments.push_back(coin(random) ? Segment{top, next} : Segment{next, top});
                if (coin(random))
                    segments.push_back({next, {xs(random) * 0.25, ys(random) * 0.25}});
                top = next;
            }
        }
        std::erase_if(segments, [](const Segment& s) { return s.from.isEqualTo(s.to); });
        if (segments.empty()) continue;
        if (!expectBothEnvelopes(*this, segments, true, "touching", set)) return;
    }
}

// Three links of a stack joined at their shared points: merging the two
// verticals keeps the slanted link where it starts.
TEST_F(Envelope, StackedVerticalsLeaveTheSlantedLinkWhereItStarts) {
    const std::vector<Segment> segments = {{{-6.25, -1.5}, {-6.25, 2.25}},
                                           {{-6.25, 2.25}, {-6.25, 1.0}},
                                           {{-6.25, 1.0}, {-3.75, 2.0}}};
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        reset();
        add(segments, L"Top", true);
        const auto got = envelope(side);
        // Only the slanted link covers -5.675: 1 + 0.575 / 2.5.
        int found = 0;
        for (const Segment& l : got) {
            if (l.from.x == l.to.x || !(l.from.x <= -5.675 && -5.675 <= l.to.x)) continue;
            ++found;
            EXPECT_NEAR(l.from.y + (l.to.y - l.from.y) * (-5.675 - l.from.x) / (l.to.x - l.from.x),
                        1.23, 1e-9);
            EXPECT_NEAR(l.to.x, -3.75, 1e-12);
            EXPECT_NEAR(l.to.y, 2.0, 1e-12);
        }
        EXPECT_EQ(found, 1);
        expectEnvelope(segments, got, side, tol);
    }
}

TEST_F(Envelope, ThePointsOutsideTheChainAndTheLeftHalf) {
    add({{{-3, 0}, {0, 0}}, {{0, 0}, {3, 0}}});
    auto* record = new TqRsAppliedSubassembly();
    ZcDbObjectId id;
    id.setFromOldId(77);
    record->setBaseSubassemblyId(id);
    record->addPoint(-5, 1, 1, codes({L"P"}));
    record->addPoint(1, 1, 2, codes({L"P"}));
    record->addPoint(4, 1, 3, codes({L"P"}));
    section().appliedAssembly().addAppliedSubassembly(record, 1);
    section().getSortedPointsByPointAndLinkCodes(codes({L"P"}), codes({L"Top"}), sorted, links,
                                                 points, 0, 0);
    ASSERT_EQ(sorted.length(), 2);
    EXPECT_EQ(sorted[0]->offset(), -5);
    EXPECT_EQ(sorted[1]->offset(), 4);
    EXPECT_EQ(links.length(), 2);
    for (TqRsCorridorLink* l : links) delete l;
    for (TqRsCorridorPoint* p : points) delete p;
    links.setLogicalLength(0);
    points.setLogicalLength(0);
    sorted.setLogicalLength(0);
    section().getSortedPointsByPointAndLinkCodes(codes({L"P"}), codes({L"Top"}), sorted, links,
                                                 points, 0, 1);
    // The link starting at 0 exactly stays; the point at 4 goes.
    EXPECT_EQ(links.length(), 2);
    ASSERT_EQ(sorted.length(), 1);
    EXPECT_EQ(sorted[0]->offset(), -5);
}

}  // namespace

// ---- Points by code and transfer

namespace {

TEST_F(Envelope, PointsByCodeRunFromTheEdgeTowardsTheAxisEachPlaceOnce) {
    auto* record = new TqRsAppliedSubassembly();
    const double at[][2] = {{3, 2},  {3, 1},  {3, 1},  {0, 5}, {7, 0},
                            {-2, 1}, {-4, 1}, {-2, 1}, {3, 2}};
    int number = 1;
    for (const auto& p : at) record->addPoint(p[0], p[1], number++, codes({L"P"}));
    record->addPoint(9, 9, number++, codes({L"Other"}));
    section().appliedAssembly().addAppliedSubassembly(record, 1);
    ZcArray<TqRsCorridorPoint*> left, right;
    section().getSortedPointsByPointCode(L"P", left, right);
    std::vector<ZcGePoint2d> l, r;
    for (auto* p : left) l.push_back(p->asPoint2d());
    for (auto* p : right) r.push_back(p->asPoint2d());
    EXPECT_EQ(l, (std::vector<ZcGePoint2d>{{-4, 1}, {-2, 1}}));
    EXPECT_EQ(r, (std::vector<ZcGePoint2d>{{7, 0}, {3, 1}, {3, 2}, {0, 5}}));
}

TEST_F(Envelope, TheLineGoesIntoACrossSectionByOffsetOrByEnvelope) {
    add({{{0, 0}, {2, 1}}, {{2, 3}, {4, 3}}});
    TqDbCrossSection cross;
    cross.pointAppend(-9, -9);
    ASSERT_TRUE(section().transformToSurfaceByLinkCodes(&cross, codes({L"Top"}), 0, false));
    std::vector<ZcGePoint2d> got;
    for (int i = 0; i < cross.pointCount(); ++i)
        got.push_back(ZcGePoint2d(cross.pointAt(i)->offset(), cross.pointAt(i)->elevation()));
    // Kept the existing point; offset 2 once, with the first link's elevation.
    EXPECT_EQ(got, (std::vector<ZcGePoint2d>{{-9, -9}, {0, 0}, {2, 1}, {4, 3}}));

    // A chain of links each starting where the one before ends: both
    // envelopes give its points.
    owned = std::make_unique<TqDbRedSection>();
    auto* record = new TqRsAppliedSubassembly();
    const double chain[][2] = {{0, 0}, {2, -0.1}, {5, -1}, {6, -1.5}};
    for (int i = 0; i < 4; ++i) record->addPoint(chain[i][0], chain[i][1], i + 1, codes({}));
    for (int i = 1; i < 4; ++i) record->addLink(i, i + 1, i, codes({L"Top"}));
    section().appliedAssembly().addAppliedSubassembly(record, 1);
    TqDbCrossSection top, bottom;
    section().transformToSurfaceByLinkCodes(&top, codes({L"Top"}), 1, true);
    section().transformToSurfaceByLinkCodes(&bottom, codes({L"Top"}), 2, true);
    ASSERT_EQ(top.pointCount(), 4);
    ASSERT_EQ(bottom.pointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(top.pointAt(i)->offset(), chain[i][0]);
        EXPECT_EQ(bottom.pointAt(i)->offset(), chain[i][0]);
        EXPECT_EQ(top.pointAt(i)->elevation(), bottom.pointAt(i)->elevation());
    }
}

TEST_F(Envelope, PreviewsWithoutASampleLineAnswerFalseAndDrawNothing) {
    add({{{0, 0}, {2, 1}}});
    TqDbEntities entities;
    entities.append(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1));
    EXPECT_FALSE(section().drawTransformationToSurfaceByPointCodes(codes({L"Top"}), &entities));
    ZcDbPolyline polyline;
    polyline.addVertexAt(0, ZcGePoint2d(5, 5));
    EXPECT_FALSE(section().drawTransformationToSurfaceByLinkCodes(codes({L"Top"}), &polyline, 0));
    EXPECT_EQ(polyline.numVerts(), 1u);
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(1, 2, 3));
    section().getPoints3DByLinkCodes(codes({L"Top"}), points);
    EXPECT_EQ(points.length(), 1);
}

}  // namespace

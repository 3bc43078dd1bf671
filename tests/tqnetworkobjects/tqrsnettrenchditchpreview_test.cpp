// The pit's preview sketch: the well's wire, the outlines and edges, the
// eight dimensions with their barbs and labels, and that the sketch stays in
// the pit's own frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnttesting.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using PitSketchTest = nttest::NetworkDrawing;

// The sketch's entities, owned.
struct Sketch {
    std::vector<std::unique_ptr<ZcDbEntity>> entities;
    // getPreviewEntities() hands over raw pointers that the caller has to delete, so they go
    // straight into owning pointers.
    explicit Sketch(const TqRsNetTrenchDitch& pit) {
        ZcArray<void*> raw;
        pit.getPreviewEntities(raw);
        for (void* p : raw) entities.emplace_back(static_cast<ZcDbEntity*>(p));
    }
    // Gives null both for an index past the end and for an entity of another class, so a test can
    // check position and class with one assertion.
    template <class T>
    T* at(std::size_t i) const {
        return i < entities.size() ? T::cast(entities[i].get()) : nullptr;
    }
    template <class T>
    int count() const {
        int n = 0;
        for (const auto& e : entities) n += T::cast(e.get()) ? 1 : 0;
        return n;
    }
    // Keeps the order of the sketch, which the tests use as the order of the dimensions. The
    // pointers are borrowed and end with the Sketch.
    std::vector<ZcDbMText*> labels() const {
        std::vector<ZcDbMText*> out;
        for (const auto& e : entities)
            if (auto* m = ZcDbMText::cast(e.get())) out.push_back(m);
        return out;
    }
};

void expectSketchPoint(const ZcGePoint3d& seen, const ZcGePoint3d& expected) {
    EXPECT_NEAR(seen.x, expected.x, 1e-9);
    EXPECT_NEAR(seen.y, expected.y, 1e-9);
    EXPECT_NEAR(seen.z, expected.z, 1e-9);
}

// D 1, H 2, bedding 0.2, working zone 0.3, slope 2: bottom 1.6 square,
// widening 2 × 2.2 / 2 = 2.2, top 3.8 square.
TqRsNetTrenchDitch* addRoundPit(TqDbNetTrench& trench, double bedding = 0.2, double zone = 0.3) {
    // The bottom is 1 + 2 × 0.3 and the depth is 2 + 0.2. Passing zero for the bedding or the zone
    // makes a pit whose sketch lacks that dimension.
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftDiameter(1);
    pit->setShaftHeight(2);
    pit->setSandBaseHeight(bedding);
    pit->setWorkZone(zone);
    pit->setGrade(2);
    return pit;
}

TEST_F(PitSketchTest, ARoundWellIsTwoCirclesAndThirtyTwoLinesThenTheOutlinesAndEdges) {
    TqDbNetTrench trench;
    const Sketch sketch(*addRoundPit(trench));
    // Well 2 + 32, outlines 2, edges 4, eight dimensions of eight entities.
    ASSERT_EQ(sketch.entities.size(), 2u + 32 + 2 + 4 + 8 * 8);
    ZcDbCircle* bottom = sketch.at<ZcDbCircle>(0);
    ZcDbCircle* top = sketch.at<ZcDbCircle>(1);
    ASSERT_TRUE(bottom && top);
    EXPECT_DOUBLE_EQ(bottom->radius(), 0.5);
    expectSketchPoint(bottom->center(), {0, 0, 0});
    expectSketchPoint(top->center(), {0, 0, 2});
    // The lines stand 0.2 radians apart from angle 0. The last is at 31 × 0.2 = 6.2, just short of
    // the full turn of 6.283, which is why there are thirty-two.
    for (std::size_t i = 2; i < 34; ++i) {
        ZcDbLine* line = sketch.at<ZcDbLine>(i);
        ASSERT_NE(line, nullptr) << i;
        // Upright from the bottom circle to the top one at the same angle.
        const double p = 0.2 * static_cast<double>(i - 2);
        EXPECT_NEAR(line->startPoint().z, 0, 1e-12);
        EXPECT_NEAR(line->endPoint().z, 2, 1e-12);
        EXPECT_NEAR(line->startPoint().x, line->endPoint().x, 1e-12);
        EXPECT_NEAR(std::hypot(line->startPoint().x, line->startPoint().y), 0.5, 1e-9);
        // atan2 answers between -π and π, so the expected angle is folded into the same range: 3.2
        // becomes 3.2 - 6.283 = -3.083.
        EXPECT_NEAR(std::atan2(line->startPoint().y, line->startPoint().x),
                    std::remainder(p, 2 * M_PI), 1e-6);
    }
    ZcDbPolyline* lower = sketch.at<ZcDbPolyline>(34);
    ZcDbPolyline* upper = sketch.at<ZcDbPolyline>(35);
    ASSERT_TRUE(lower && upper);
    EXPECT_TRUE(lower->isClosed());
    // Height 0 is the well's bottom, so the pit's bottom lies lower by the bedding and its top is
    // level with the well's top.
    EXPECT_DOUBLE_EQ(lower->elevation(), -0.2);
    EXPECT_DOUBLE_EQ(upper->elevation(), 2);
    // Signs of the corners in the order the outlines visit them. The half sides 1.6 / 2 = 0.8 and
    // 3.8 / 2 = 1.9 scale them, and the four edges follow the same order.
    const double corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (unsigned k = 0; k < 4; ++k) {
        ZcGePoint2d b, t;
        lower->getPointAt(k, b);
        upper->getPointAt(k, t);
        EXPECT_TRUE(b.isEqualTo(ZcGePoint2d(corner[k][0] * 0.8, corner[k][1] * 0.8)));
        EXPECT_TRUE(t.isEqualTo(ZcGePoint2d(corner[k][0] * 1.9, corner[k][1] * 1.9)));
        ZcDbLine* edge = sketch.at<ZcDbLine>(36 + k);
        ASSERT_NE(edge, nullptr);
        expectSketchPoint(edge->startPoint(), {corner[k][0] * 0.8, corner[k][1] * 0.8, -0.2});
        expectSketchPoint(edge->endPoint(), {corner[k][0] * 1.9, corner[k][1] * 1.9, 2});
    }
}

TEST_F(PitSketchTest, ARectangularWellIsTwoPolylinesAndTwentyLines) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = nttest::addRectangularPit(trench);
    const Sketch sketch(*pit);
    ZcDbPolyline* bottom = sketch.at<ZcDbPolyline>(0);
    ZcDbPolyline* top = sketch.at<ZcDbPolyline>(1);
    ASSERT_TRUE(bottom && top);
    EXPECT_TRUE(bottom->isClosed());
    EXPECT_DOUBLE_EQ(bottom->elevation(), 0);
    EXPECT_DOUBLE_EQ(top->elevation(), 1);
    ZcGePoint2d p;
    bottom->getPointAt(0, p);
    // The well is centred on the origin with half sides 1 and 0.5, so vertices 0 and 2 are
    // opposite corners.
    EXPECT_TRUE(p.isEqualTo(ZcGePoint2d(-1, -0.5)));
    bottom->getPointAt(2, p);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint2d(1, 0.5)));
    for (std::size_t i = 2; i < 22; ++i) EXPECT_NE(sketch.at<ZcDbLine>(i), nullptr) << i;
    // Then the outlines: the well's lines stop at twenty.
    EXPECT_NE(sketch.at<ZcDbPolyline>(22), nullptr);
    // No bedding and no working zone: six dimensions.
    ASSERT_EQ(sketch.entities.size(), 2u + 20 + 2 + 4 + 6 * 8);
    EXPECT_EQ(sketch.count<ZcDbCircle>(), 0);
}

TEST_F(PitSketchTest, TheDimensionsLabelTheirValuesWhereTheTableSays) {
    TqDbNetTrench trench;
    const Sketch sketch(*addRoundPit(trench));
    const std::vector<ZcDbMText*> labels = sketch.labels();
    // Stops here on a wrong count, since the loop below uses the label's index to pick a row of
    // the table.
    ASSERT_EQ(labels.size(), 8u);
    const ZcGeVector3d X = ZcGeVector3d::kXAxis, Y = ZcGeVector3d::kYAxis, Z = ZcGeVector3d::kZAxis;
    // The dimension lines stand 0.5 outside the outline they measure: 1.9 + 0.5 = 2.4 at the top
    // and 0.8 + 0.5 = 1.3 at the bottom. A label in the middle of its line has the mean height, so
    // the full depth from -0.2 to 2 is labelled at 0.9.
    const struct {
        const wchar_t* text;
        ZcGePoint3d at;
        // Normal -Y with direction Z stands a label upright in the XZ plane, reading upwards.
        // Normal Z lays it flat, reading along X or Y.
        ZcGeVector3d normal, direction;
        ZcDbMText::AttachmentPoint attachment;
    } expected[] = {
        {L"2.20м", {-2.4, 0, 0.9}, -Y, Z, ZcDbMText::kBottomCenter},
        {L"2.00м", {2.4, 0, 1}, -Y, Z, ZcDbMText::kTopCenter},
        {L"0.20м", {2.4, 0, -0.3}, -Y, Z, ZcDbMText::kTopRight},
        {L"1.60м", {-1.3, 0, -0.2}, Z, Y, ZcDbMText::kBottomRight},
        {L"1.60м", {0, -1.3, -0.2}, Z, X, ZcDbMText::kBottomCenter},
        {L"3.80м", {2.4, 0, 2}, Z, Y, ZcDbMText::kBottomRight},
        {L"3.80м", {0, 2.4, 2}, Z, X, ZcDbMText::kBottomCenter},
        {L"0.30м", {1.3, -0.9, -0.2}, Z, Y, ZcDbMText::kBottomRight},
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(labels[i]->contents()), expected[i].text);
        expectSketchPoint(labels[i]->location(), expected[i].at);
        EXPECT_TRUE(labels[i]->normal().isEqualTo(expected[i].normal));
        EXPECT_TRUE(labels[i]->direction().isEqualTo(expected[i].direction));
        EXPECT_EQ(labels[i]->attachment(), expected[i].attachment);
        EXPECT_DOUBLE_EQ(labels[i]->textHeight(), 0.1);
    }
}

TEST_F(PitSketchTest, ADimensionIsItsExtensionsItsLineAndBarbsPointingAtEachOther) {
    TqDbNetTrench trench;
    const Sketch sketch(*addRoundPit(trench));
    // The full depth follows the well, outlines and edges.
    const std::size_t first = 40;
    // Each dimension takes eight places: two extension lines, the dimension line, two barbs at the
    // lower tip, two at the upper one, and the label.
    auto line = [&](std::size_t i) { return sketch.at<ZcDbLine>(first + i); };
    for (std::size_t i = 0; i < 7; ++i) ASSERT_NE(line(i), nullptr) << i;
    ASSERT_NE(sketch.at<ZcDbMText>(first + 7), nullptr);
    // The extension lines start at the pit's bottom edge, -0.8, and its top edge, -1.9, and run
    // 0.1 past the dimension line at -2.4.
    expectSketchPoint(line(0)->startPoint(), {-0.8, 0, -0.2});
    expectSketchPoint(line(0)->endPoint(), {-2.5, 0, -0.2});
    expectSketchPoint(line(1)->startPoint(), {-1.9, 0, 2});
    expectSketchPoint(line(1)->endPoint(), {-2.5, 0, 2});
    expectSketchPoint(line(2)->startPoint(), {-2.4, 0, -0.2});
    expectSketchPoint(line(2)->endPoint(), {-2.4, 0, 2});
    // A barb is 0.05 long at 30 degrees to the line: 0.05 × cos 30° = 0.0433 along it and 0.05 ×
    // sin 30° = 0.025 to the side.
    const double in = 0.05 * std::cos(M_PI / 6), out = 0.025;
    // At the lower tip the barbs go up, at the upper one down, to either side.
    for (std::size_t k = 3; k < 5; ++k) {
        expectSketchPoint(line(k)->startPoint(), {-2.4, 0, -0.2});
        EXPECT_NEAR(line(k)->endPoint().z, -0.2 + in, 1e-12);
        EXPECT_NEAR(std::fabs(line(k)->endPoint().x + 2.4), out, 1e-12);
        EXPECT_NEAR(line(k)->endPoint().y, 0, 1e-12);
    }
    // The check above takes the absolute offset, so two barbs on the same side would pass it. The
    // sum -2.375 - 2.425 = -4.8 proves that they lie on opposite sides.
    EXPECT_NEAR(line(3)->endPoint().x + line(4)->endPoint().x, 2 * -2.4, 1e-12);
    for (std::size_t k = 5; k < 7; ++k) {
        expectSketchPoint(line(k)->startPoint(), {-2.4, 0, 2});
        EXPECT_NEAR(line(k)->endPoint().z, 2 - in, 1e-12);
    }
    // The bedding's ticks stand at its ends, not at the line's: -S and 0.
    const std::size_t bedding = first + 16;
    // The bedding is the third dimension, hence the offset of two times eight. Its line starts 0.5
    // below the lower tick, at -0.2 - 0.5 = -0.7, while the barbs stay at the ticks.
    expectSketchPoint(sketch.at<ZcDbLine>(bedding + 2)->startPoint(), {2.4, 0, -0.7});
    expectSketchPoint(sketch.at<ZcDbLine>(bedding + 3)->startPoint(), {2.4, 0, -0.2});
    expectSketchPoint(sketch.at<ZcDbLine>(bedding + 5)->startPoint(), {2.4, 0, 0});
    // The working zone's line runs past its lower tick.
    const std::size_t zone = first + 7 * 8;
    // The zone reaches from the well's side at -0.5 to the pit's bottom edge at -0.8, and the line
    // goes on to -1.4, past the label at -0.9.
    expectSketchPoint(sketch.at<ZcDbLine>(zone + 2)->startPoint(), {1.3, -0.5, -0.2});
    expectSketchPoint(sketch.at<ZcDbLine>(zone + 2)->endPoint(), {1.3, -1.4, -0.2});
    expectSketchPoint(sketch.at<ZcDbLine>(zone + 5)->startPoint(), {1.3, -0.8, -0.2});
    EXPECT_NEAR(sketch.at<ZcDbLine>(zone + 5)->endPoint().y, -0.8 + in, 1e-12);
}

// With no bedding the full depth equals the well's height, 2.00. The bottom is the bare diameter,
// 1.00, and the widening 2 × 2 / 2 = 2 makes the top 3.00.
TEST_F(PitSketchTest, NoBeddingAndNoWorkingZoneLeaveOutTheirDimensions) {
    TqDbNetTrench trench;
    const Sketch sketch(*addRoundPit(trench, 0, 0));
    std::vector<std::wstring> texts;
    for (ZcDbMText* m : sketch.labels()) texts.emplace_back(m->contents());
    // Full depth, height, bottom across and along, top across and along.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2.00м", L"2.00м", L"1.00м", L"1.00м", L"3.00м",
                                                L"3.00м"}));
}

TEST_F(PitSketchTest, LabelsRoundToTwoDecimalsHalvesAwayFromZero) {
    TqDbNetTrench trench;
    // 0.125 is exact in binary and so a true half. Rounding halves to even would give 0.12, so
    // this value tells the two rules apart.
    TqRsNetTrenchDitch* pit = addRoundPit(trench, 0, 0.125);
    pit->setShaftHeight(2.1);
    const Sketch sketch(*pit);
    const std::vector<ZcDbMText*> labels = sketch.labels();
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(std::wstring(labels[1]->contents()), L"2.10м");
    // The bedding's dimension is absent, so the working zone moves up from place 7 to place 6.
    EXPECT_EQ(std::wstring(labels[6]->contents()), L"0.13м");
}

// Two pits of equal sizes, one moved and turned, must give the same sketch. Position and direction
// belong to the drawing and must not enter the preview.
TEST_F(PitSketchTest, TheSketchStaysInThePitsFrame) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* here = addRoundPit(trench);
    TqRsNetTrenchDitch* there = addRoundPit(trench);
    there->setShaftPosition(ZcGePoint3d(100, -40, 7));
    there->setDirection(ZcGeVector2d(0, 1));
    const Sketch a(*here), b(*there);
    ASSERT_EQ(a.entities.size(), b.entities.size());
    for (std::size_t i = 0; i < a.entities.size(); ++i) {
        // Extents exist for circles, lines, polylines and labels alike, so one comparison serves
        // the whole list without asking for the class.
        ZcDbExtents ea, eb;
        ASSERT_EQ(a.entities[i]->getGeomExtents(ea), Zcad::eOk) << i;
        ASSERT_EQ(b.entities[i]->getGeomExtents(eb), Zcad::eOk) << i;
        expectSketchPoint(ea.minPoint(), eb.minPoint());
        expectSketchPoint(ea.maxPoint(), eb.maxPoint());
    }
}

}  // namespace

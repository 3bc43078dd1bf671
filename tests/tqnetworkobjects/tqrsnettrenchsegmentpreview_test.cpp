// A trench run's preview: where the inner outline stands, the edge lines,
// the outlines stood across X, the pipes' cylinders with the highlight, and
// the three passes of dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using RunPreviewTest = nttest::NetworkDrawing;
using RunPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Owns the entities of one preview and keeps them in the order they were made, which the tests
// rely on to find edges, outlines, cylinders and dimensions by position.
struct Preview {
    std::vector<std::unique_ptr<ZcDbEntity>> entities;
    Preview(const TqRsNetTrenchSegment& run, int fromStart, int highlighted) {
        ZcArray<void*> raw;
        run.getPreviewEntities(raw, fromStart, highlighted);
        // The array carries untyped pointers, so each is cast to the entity base class before a
        // unique_ptr takes it over for deletion.
        for (void* p : raw) entities.emplace_back(static_cast<ZcDbEntity*>(p));
    }
    template <class T>
    std::vector<T*> all() const {
        // The pointers are borrowed and last as long as the Preview. cast gives null for an entity
        // of another class, which filters the list without changing its order.
        std::vector<T*> out;
        for (const auto& e : entities)
            if (T* t = T::cast(e.get())) out.push_back(t);
        return out;
    }
    std::vector<std::wstring> texts() const {
        std::vector<std::wstring> out;
        // Keeps the order in which the dimensions were made, so a test can check the passes as
        // well as the wording.
        for (ZcDbMText* m : all<ZcDbMText>()) out.emplace_back(m->contents());
        return out;
    }
    // The index of the first entity of the class.
    template <class T>
    std::size_t firstOf() const {
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (T::cast(entities[i].get())) return i;
        // With no such entity the result is one past the last index, so callers check it before
        // they index with it.
        return entities.size();
    }
};

void expectPreviewPoint(const ZcGePoint3d& seen, const ZcGePoint3d& expected) {
    EXPECT_NEAR(seen.x, expected.x, 1e-9);
    EXPECT_NEAR(seen.y, expected.y, 1e-9);
    EXPECT_NEAR(seen.z, expected.z, 1e-9);
}

RunPipe* addPreviewPipe(TqRsNetTrenchSegment* run, ZcGePoint3d from, ZcGePoint3d to, double bedding,
                        double backfill) {
    // Leaves calculate to the caller, so that several pipes can be added before the section is
    // worked out once.
    RunPipe* pipe = run->addParams();
    pipe->setStartPipeCoordinate(from);
    pipe->setEndPipeCoordinate(to);
    pipe->setPipeDiameter(0.5);
    pipe->setWorkZone(0.3);
    pipe->setPouringHeight(bedding);
    pipe->setFilingUpHeight(backfill);
    // The ground follows the pipe, 2 above it at each end, so the trench keeps its depth even when
    // the pipe falls.
    pipe->setStartElevation(from.z + 2);
    pipe->setEndElevation(to.z + 2);
    return pipe;
}

// One pipe along X at 98, D 0.5, clearance 0.3, bedding 0.1.
TqRsNetTrenchSegment* addPreviewRun(TqDbNetTrench& trench, double length, double bedding = 0.1,
                                    double backfill = 0) {
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addPreviewPipe(run, {0, 0, 98}, {length, 0, 98}, bedding, backfill);
    run->calculate();
    return run;
}

TEST_F(RunPreviewTest, TheInnerOutlineStandsTwoInOrHalfwayOnAShortRun) {
    // The 1.5 long run is too short for 2 and takes half its length, 0.75. The 3 long run still
    // gets 2, so the outline is not simply held to the first half. Seen from the end, the same
    // distance is laid off towards negative X.
    const struct {
        double length;
        int fromStart;
        double inner;
    } cases[] = {{1.5, 1, 0.75}, {1.5, 0, -0.75}, {5, 1, 2}, {5, 0, -2}, {3, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.fromStart);
        TqDbNetTrench trench;
        // A highlight of -1 matches no pipe.
        const Preview preview(*addPreviewRun(trench, c.length), c.fromStart, -1);
        const std::vector<ZcDbPolyline*> outlines = preview.all<ZcDbPolyline>();
        ASSERT_EQ(outlines.size(), 2u);
        // The outlines' normal is the X axis, so their elevation is their position along X and not
        // a height.
        EXPECT_DOUBLE_EQ(outlines[0]->elevation(), 0);
        EXPECT_DOUBLE_EQ(outlines[1]->elevation(), c.inner);
        // Checked for both viewing ends: the normal does not flip with fromStart, the sign is in
        // the elevation.
        for (ZcDbPolyline* o : outlines) EXPECT_TRUE(o->normal().isEqualTo(ZcGeVector3d::kXAxis));
        // The edges run from the end outline to the inner one.
        const std::size_t edges = preview.firstOf<ZcDbPolyline>();
        ASSERT_GT(edges, 0u);
        for (std::size_t i = 0; i < edges; ++i) {
            ZcDbLine* line = ZcDbLine::cast(preview.entities[i].get());
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->startPoint().x, 0, 1e-9);
            EXPECT_NEAR(line->endPoint().x, c.inner, 1e-9);
        }
        // Each edge starts at a vertex of the end outline: the first two and
        // the last three.
        double endParam = 0;
        ASSERT_EQ(outlines[0]->getEndParam(endParam), Zcad::eOk);
        std::vector<double> kept;
        // Whole parameters are vertices. With an end parameter of 7, vertices 2, 3 and 4 are left
        // out and 0, 1, 5, 6 and 7 each get an edge.
        for (double m = 0; m <= endParam; m += 1)
            if (!(m > 1 && m < endParam - 2)) kept.push_back(m);
        ASSERT_EQ(edges, kept.size());
        for (std::size_t i = 0; i < edges; ++i) {
            ZcGePoint3d vertex;
            ASSERT_EQ(outlines[0]->getPointAtParam(kept[i], vertex), Zcad::eOk);
            expectPreviewPoint(ZcDbLine::cast(preview.entities[i].get())->startPoint(), vertex);
        }
    }
}

TEST_F(RunPreviewTest, TheEndOutlineIsCentredAcrossTheTrench) {
    TqDbNetTrench trench;
    const Preview preview(*addPreviewRun(trench, 10), 1, -1);
    ZcDbExtents extents;
    // In the preview X runs along the trench, Y across it and Z is the true height, so the end
    // outline is flat in X and its top stands at the ground, 98 + 2.
    ASSERT_EQ(preview.all<ZcDbPolyline>()[0]->getGeomExtents(extents), Zcad::eOk);
    // Top edges 1.55 either side of the pipe, at the ground 100.
    EXPECT_NEAR(extents.minPoint().y, -1.55, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, 1.55, 1e-9);
    EXPECT_NEAR(extents.maxPoint().z, 100, 1e-9);
    EXPECT_NEAR(extents.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x, 0, 1e-9);
}

TEST_F(RunPreviewTest, EachPipeIsACylinderFromTheEndOutlineToTheInnerOne) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    // Two pipes 1 apart, both falling 0.5 over the run: the trench keeps
    // its middle between them.
    addPreviewPipe(run, {0, 0, 98}, {10, 0, 97.5}, 0.1, 0);
    addPreviewPipe(run, {0, 1, 98}, {10, 1, 97.5}, 0.1, 0);
    run->calculate();
    // 7 is past the last pipe and, like -1, must highlight nothing.
    for (const int highlighted : {-1, 0, 1, 7}) {
        SCOPED_TRACE(highlighted);
        const Preview preview(*run, 1, highlighted);
        const std::vector<ZcDbCircle*> pipes = preview.all<ZcDbCircle>();
        ASSERT_EQ(pipes.size(), 2u);
        // The trench is centred on the middle of its start section.
        ZcArray<void*> sections;
        run->getStartSectionContours(sections);
        std::unique_ptr<ZcDbPolyline> start(
            static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(sections[0])));
        ZcDbExtents extents;
        ASSERT_EQ(start->getGeomExtents(extents), Zcad::eOk);
        // In the section x is measured across the trench from the first pipe. The edges are at
        // -1.55 and 1 + 1.55 = 2.55, so the middle is 0.5.
        const double fA = (extents.minPoint().x + extents.maxPoint().x) / 2;
        EXPECT_NEAR(fA, 0.5, 1e-9);
        // A pipe's coordinate is its lowest point, so the centre is a radius higher, 98 + 0.25.
        // Across, the middle of the section is taken off, which puts the pipes at -0.5 and 0.5.
        expectPreviewPoint(pipes[0]->center(), {0, -fA, 98.25});
        expectPreviewPoint(pipes[1]->center(), {0, 1 - fA, 98.25});
        EXPECT_DOUBLE_EQ(pipes[0]->radius(), 0.25);
        // Each drops 0.1 over the 2 to the inner outline.
        for (ZcDbCircle* pipe : pipes) {
            // A cylinder is a circle with a thickness along its normal. The product of the two is
            // the way from one end to the other, whichever sign the thickness has.
            const ZcGeVector3d along = pipe->normal() * pipe->thickness();
            EXPECT_NEAR(along.x, 2, 1e-9);
            EXPECT_NEAR(along.y, 0, 1e-9);
            // The pipe falls 0.5 over 10, or 0.05 for each unit, and the inner outline is 2 away.
            EXPECT_NEAR(along.z, -0.1, 1e-9);
        }
        for (int n = 0; n < 2; ++n)
            EXPECT_EQ(pipes[static_cast<std::size_t>(n)]->colorIndex(), n == highlighted ? 5 : 256);
    }
}

TEST_F(RunPreviewTest, DimensionsComeInThreePassesOfClearancesBeddingsAndBackfills) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addPreviewPipe(run, {0, 0, 98}, {10, 0, 98}, 0.1, 0.2);
    addPreviewPipe(run, {0, 1, 98}, {10, 1, 98}, 0, 0.125);
    run->calculate();
    const Preview preview(*run, 1, -1);
    // The passes go over all pipes in turn, so both clearances come before the first bedding. The
    // second pipe's bedding of 0 gets no text, and its backfill 0.125 is rounded up to 0.13.
    EXPECT_EQ(preview.texts(),
              (std::vector<std::wstring>{L"0.30м", L"0.30м", L"0.10м", L"0.20м", L"0.13м"}));

    // Without bedding and backfill only the clearances are dimensioned.
    TqDbNetTrench bare;
    const Preview plain(*addPreviewRun(bare, 10, 0, 0), 0, -1);
    EXPECT_EQ(plain.texts(), (std::vector<std::wstring>{L"0.30м"}));
    EXPECT_EQ(plain.all<ZcDbCircle>().size(), 1u);
}

TEST_F(RunPreviewTest, TheClearanceAndBeddingDimensionsStandWhereTheTableSays) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addPreviewRun(trench, 10);
    for (const int fromStart : {1, 0}) {
        SCOPED_TRACE(fromStart);
        const Preview preview(*run, fromStart, -1);
        // The sign that points away from the trench body: seen from the start the inner outline is
        // at +2, so the dimensions are laid out towards negative X, and the other way round from
        // the end.
        const double g = fromStart ? -1 : 1;
        // After the edges, the two outlines and the cylinder.
        const std::size_t first = preview.firstOf<ZcDbCircle>() + 1;
        // Each dimension is seven lines and a text. One clearance and one bedding make 16, and the
        // backfill of 0 adds none.
        ASSERT_EQ(preview.entities.size(), first + 16);
        auto line = [&](std::size_t i) {
            return ZcDbLine::cast(preview.entities[first + i].get());
        };
        // Working clearance, N = (0, 0, 98.25), r 0.25, w 0.3.
        for (std::size_t i = 0; i < 7; ++i) ASSERT_NE(line(i), nullptr) << i;
        // The two extension lines leave the pipe's side at -0.25 and the clearance's far edge at
        // -0.25 - 0.3 = -0.55, at the level of the pipe's lowest point. They reach 0.6 out, 0.1
        // past the dimension line at 0.5.
        expectPreviewPoint(line(0)->startPoint(), {0, -0.25, 98});
        expectPreviewPoint(line(0)->endPoint(), {0.6 * g, -0.25, 98});
        expectPreviewPoint(line(1)->startPoint(), {0, -0.55, 98});
        expectPreviewPoint(line(2)->startPoint(), {0.5 * g, -0.25, 98});
        expectPreviewPoint(line(2)->endPoint(), {0.5 * g, -0.55, 98});
        // An arrow stroke is 0.05 long and 30 degrees off the dimension line: about 0.0433 along
        // it and 0.025 to the side. The strokes at both ends point into the measured gap, hence
        // -in here and +in at the other end.
        const double in = 0.05 * std::cos(M_PI / 6);
        expectPreviewPoint(line(3)->startPoint(), {0.5 * g, -0.25, 98});
        EXPECT_NEAR(line(3)->endPoint().y, -0.25 - in, 1e-12);
        EXPECT_NEAR(std::fabs(line(3)->endPoint().x - 0.5 * g), 0.025, 1e-12);
        expectPreviewPoint(line(5)->startPoint(), {0.5 * g, -0.55, 98});
        EXPECT_NEAR(line(5)->endPoint().y, -0.55 + in, 1e-12);
        ZcDbMText* clearance = ZcDbMText::cast(preview.entities[first + 7].get());
        ASSERT_NE(clearance, nullptr);
        // Midway between -0.25 and -0.55. The text lies flat, and its direction turns with the
        // viewing end.
        expectPreviewPoint(clearance->location(), {0.5 * g, -0.4, 98});
        EXPECT_TRUE(clearance->normal().isEqualTo(ZcGeVector3d::kZAxis));
        EXPECT_TRUE(clearance->direction().isEqualTo(ZcGeVector3d::kYAxis * g));
        EXPECT_EQ(clearance->attachment(), ZcDbMText::kBottomCenter);
        // Bedding 0.1 at v = -0.8.
        auto bed = [&](std::size_t i) {
            // The bedding's entities follow the eight of the clearance.
            return ZcDbLine::cast(preview.entities[first + 8 + i].get());
        };
        expectPreviewPoint(bed(0)->startPoint(), {0, 0, 98});
        expectPreviewPoint(bed(0)->endPoint(), {0, -0.9, 98});
        // The second level line is the underside of the bed, 98 - 0.1 = 97.9. Both lines run to
        // -0.9, again 0.1 past the dimension line.
        expectPreviewPoint(bed(1)->endPoint(), {0, -0.9, 97.9});
        expectPreviewPoint(bed(2)->startPoint(), {0, -0.8, 98});
        // The dimension line does not stop at 97.9 but runs 0.6 further down, and the text is
        // placed beside that tail at 97.8.
        expectPreviewPoint(bed(2)->endPoint(), {0, -0.8, 97.3});
        expectPreviewPoint(bed(5)->startPoint(), {0, -0.8, 97.9});
        EXPECT_NEAR(bed(5)->endPoint().z, 97.9 + in, 1e-12);
        EXPECT_NEAR(std::fabs(bed(5)->endPoint().y + 0.8), 0.025, 1e-12);
        ZcDbMText* bedding = ZcDbMText::cast(preview.entities[first + 15].get());
        ASSERT_NE(bedding, nullptr);
        expectPreviewPoint(bedding->location(), {0, -0.8, 97.8});
        // This text stands upright in the plane of the end outline, facing away from the trench
        // body, so its normal takes the sign g while its position does not.
        EXPECT_TRUE(bedding->normal().isEqualTo(ZcGeVector3d::kXAxis * g));
        EXPECT_TRUE(bedding->direction().isEqualTo(ZcGeVector3d::kZAxis));
        EXPECT_EQ(bedding->attachment(), ZcDbMText::kBottomRight);
    }
}

TEST_F(RunPreviewTest, APipeThatMissesTheInnerOutlineGetsNoCylinder) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addPreviewPipe(run, {0, 0, 98}, {10, 0, 98}, 0.1, 0);
    // Ends 1 after the start: the line 2 in does not meet it.
    addPreviewPipe(run, {0, 1, 98}, {1, 1, 98}, 0.1, 0);
    run->calculate();
    const Preview preview(*run, 1, -1);
    // The missing cylinder is left out without ending the preview: the other pipe is still drawn.
    ASSERT_EQ(preview.all<ZcDbCircle>().size(), 1u);
    // The first pipe's, reaching the inner outline (its middle is the
    // first pipe's own, the end outline's lies between both pipes).
    ZcDbCircle* first = preview.all<ZcDbCircle>()[0];
    const ZcGeVector3d along = first->normal() * first->thickness();
    // At the start the middle between the pipes is 0.5, which puts the first pipe at -0.5. At the
    // inner outline it is alone and lies at 0, so the cylinder slants by 0.5 across although the
    // pipe itself is straight.
    EXPECT_NEAR(first->center().y, -0.5, 1e-9);
    EXPECT_NEAR(along.x, 2, 1e-9);
    EXPECT_NEAR(first->center().y + along.y, 0, 1e-9);
    // Both pipes stand at the end outline: both are dimensioned.
    EXPECT_EQ(preview.texts().size(), 4u);
}

TEST_F(RunPreviewTest, ARunNeverCalculatedShowsNothing) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addPreviewPipe(run, {0, 0, 98}, {10, 0, 98}, 0.1, 0);
    // Having pipes is not enough, since the outlines come from the calculation. The highlight 0
    // must also do no harm on a run without pipes, as in the next check.
    EXPECT_TRUE(Preview(*run, 1, 0).entities.empty());
    EXPECT_TRUE(Preview(*trench.createNewSegment(), 0, 0).entities.empty());
}

}  // namespace

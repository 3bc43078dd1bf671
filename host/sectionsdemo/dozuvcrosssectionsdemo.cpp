/*
 * Draws one road cross section and measures its earthworks. The alignment, its sections container
 * and the sample line enter model space in that order, since the container needs the alignment's
 * id and the line the container's. The sample line is then laid over a computed ground, and the
 * ground section, read back from the database, sets the crown and side slopes of the design.
 * Styles are filed before the sources that take their ids. At the end the design is measured
 * against the ground, the figures go to run.report and the number of objects added is returned.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dozuvsectionsdemo.h"
#include "internal/dozuvsectionsdemokit.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The ground: a triangulated grid of 5 m cells whose node heights rise to
// the left of the alignment and undulate; each cell is split along its
// rising diagonal. The section of a straight line over it breaks where the
// line crosses a cell edge.
struct DemoGround {
    // Seventeen nodes a side make 16 cells, so the ground covers x from 62.5 to 142.5 and y from
    // -40 to 40. The half-cell start in x puts a line at x = 100 at (100 - 62.5) / 5 = 7.5 cells,
    // through the middle of a column and not along its edge.
    static constexpr double kCell = 5.0;
    static constexpr double kX0 = 62.5;
    static constexpr double kY0 = -40.0;
    static constexpr int kCount = 17;
    double heights[kCount][kCount];

    DemoGround() {
        for (int i = 0; i < kCount; ++i)
            for (int j = 0; j < kCount; ++j) {
                const double x = kX0 + i * kCell;
                const double y = kY0 + j * kCell;
                heights[i][j] = 100.0 + 0.08 * y + 1.2 * std::sin(0.35 * y) + 0.02 * (x - 100.0);
            }
    }

    // The height by linear interpolation in the triangle that holds the point. The point must lie
    // inside the grid, below its upper bounds, because the node indices are not clamped and i + 1
    // and j + 1 are read. At (100, 0) i is 7, u 0.5, j 8 and v 0, so the result is the mean of
    // 99.95 and 100.05, which is 100.0.
    double at(double x, double y) const {
        const int i = static_cast<int>(std::floor((x - kX0) / kCell));
        const int j = static_cast<int>(std::floor((y - kY0) / kCell));
        const double u = (x - kX0) / kCell - i;
        const double v = (y - kY0) / kCell - j;
        const double z00 = heights[i][j], z10 = heights[i + 1][j];
        const double z01 = heights[i][j + 1], z11 = heights[i + 1][j + 1];
        // With u >= v the triangle has the corners z00, z10 and z11, otherwise z00, z01 and z11.
        // Both forms agree on the diagonal u = v, so the surface has no step there.
        return u >= v ? z00 + u * (z10 - z00) + v * (z11 - z10)
                      : z00 + v * (z01 - z00) + u * (z11 - z01);
    }

    // The parameters (0..1) where the segment from a to b crosses a cell
    // edge: the lines x = const, y = const and x - y = const of the grid.
    std::vector<double> breaks(const ZcGePoint2d& a, const ZcGePoint2d& b) const {
        // Both ends are always included. A crossing that falls on an end, or on a node where
        // several edges meet, comes out more than once, so the caller has to drop repeats.
        std::vector<double> at{0.0, 1.0};
        auto family = [&](double from, double to) {
            // A segment parallel to this family crosses none of its lines, and the division below
            // would be by zero.
            if (std::fabs(to - from) < 1e-12) return;
            const double lo = std::min(from, to), hi = std::max(from, to);
            for (double c = std::ceil(lo / kCell) * kCell; c <= hi; c += kCell)
                at.push_back((c - from) / (to - from));
        };
        family(a.x - kX0, b.x - kX0);
        family(a.y - kY0, b.y - kY0);
        // The diagonals satisfy x - y = a multiple of the cell size only in coordinates measured
        // from the grid's origin, hence the subtraction of kX0 and kY0. For x = 100 and y from -25
        // to 25 this family gives 10 crossings and the y family 11, its two ends included: 21
        // distinct points.
        family((a.x - kX0) - (a.y - kY0), (b.x - kX0) - (b.y - kY0));
        std::sort(at.begin(), at.end());
        return at;
    }
};

// A section style of the colour for the section styles' node: points and
// line; with `works` the cut and fill hatches and totals and the
// differences to the ground as well.
ZcDbObjectId crossDemoStyle(ZcDbDatabase* db, const wchar_t* name, std::int16_t colour,
                            bool works) {
    auto* style = new TqDbSectionStyleSection();
    style->setWorkTextHeight(1.2);
    style->setVolumeTextHeight(2.0);
    // Makes a component visible and colours it; one the style does not have is passed over.
    auto show = [&](TqRsDisplayStyle* component, std::int16_t index) {
        if (!component) return;
        component->setVisible(true);
        ZcCmColor c;
        c.setColorIndex(index);
        component->setColor(c);
    };
    show(style->displayPoint(), colour);
    show(style->displaySegment(), colour);
    if (works) {
        show(style->displayVolumeFillArea(), 3);
        show(style->displayVolumeCutArea(), 1);
        show(style->displayVolumeFillLabel(), 3);
        show(style->displayVolumeCutLabel(), 1);
        show(style->displayElevationFillLabel(), 3);
        show(style->displayElevationCutLabel(), 1);
        show(style->displayElevationLine(), 8);
        for (TqRsDisplayHatchStyle* hatch :
             {style->displayHatchAreaFill(), style->displayHatchAreaCut()}) {
            if (!hatch) continue;
            hatch->setVisible(ZcDbHatch::kPreDefined);
            hatch->setHatchName(L"LINES45");
            hatch->setScale(0.5);
        }
        // The cut hatch is turned to 135 degrees and the fill hatch to 45, so the two areas, which
        // share one pattern and scale, can be told apart.
        if (style->displayHatchAreaCut()) style->displayHatchAreaCut()->setAngle(2.356194490192345);
        if (style->displayHatchAreaFill())
            style->displayHatchAreaFill()->setAngle(0.785398163397448);
    }
    return dozuv::sectionsDemoFileStyle(db, 31, style, name);
}

// The view's frame: white axes with their ticks and values, grey grids
// that the ground section clips, the title, the centreline in red.
ZcDbObjectId crossDemoViewStyle(ZcDbDatabase* db) {
    auto* style = new TqDbSectionViewStyle();
    style->setTitleTextHeight(3.0);
    style->setTitleOffsetY(20.0);
    // Axes of kind 0 and 1 get a major tick every 2 and a minor one every 0.5, the others every 10
    // and 2.5. The title offset is scaled from the value the new style already holds, not set
    // outright.
    for (TqDbSectionViewStyle::Axe* axe :
         {&style->axeLeft(), &style->axeRight(), &style->axeTop(), &style->axeBottom()}) {
        axe->titleHeight = 2.5;
        axe->majorInterval = axe->kind < 2 ? 2.0 : 10.0;
        axe->minorInterval = axe->kind < 2 ? 0.5 : 2.5;
        axe->majorTextHeight = 1.8;
        axe->titleOffsetX *= 0.8;
    }
    // Sets the colour alone. Visibility stays as the style has it, which is why the minor grid and
    // the centreline are switched on separately below.
    auto colour = [](TqRsDisplayStyle* component, std::int16_t index) {
        if (!component) return;
        ZcCmColor c;
        c.setColorIndex(index);
        component->setColor(c);
    };
    // The sweep over the 2D components comes first; run later, it would paint over the grid and
    // centreline colours.
    for (int i = 0; i < style->displayStyle2dCount(); ++i) colour(style->displayStyle2dAt(i), 7);
    for (TqRsDisplayStyle* grid :
         {style->displayLeftAxeMajorGrid(), style->displayRightAxeMajorGrid(),
          style->displayTopAxeMajorGrid(), style->displayLeftAxeMinorGrid()})
        colour(grid, 8);
    style->displayLeftAxeMinorGrid()->setVisible(true);
    style->displayCenterline()->setVisible(true);
    colour(style->displayCenterline(), 1);
    return dozuv::sectionsDemoFileStyle(db, 65, style, L"Сетка 1 м");
}

}  // namespace

// Returns 6 on success: alignment, container, sample line, view, ground section and design
// section. A failure returns -1, with the reason in run.error once there is a database; objects
// added before it are not removed here.
DOZUV_DEMO_ENTRY(dozuvCrossSectionsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;
    auto* alignment = new TqDbAlignment();
    alignment->setName(L"Ось 1");
    alignment->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignment->setDatabaseDefaults(db);
    const ZcDbObjectId alignmentId = dozuv::demoAddToModelSpace(db, alignment);
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId sectionsId = dozuv::demoAddToModelSpace(db, container);
    if (alignmentId.isNull() || sectionsId.isNull()) {
        run.error = L"model space refused the alignment or its sections container";
        return -1;
    }
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setSectionsId(sectionsId);
    line->setStation(100.0);
    line->setSampleLineNumber(1);
    // The angle is pi / 2, a right angle to the alignment, with 25 m on either side.
    line->setGeometryWidth(1.5707963267948966, 25, 25);
    const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);
    if (lineId.isNull()) {
        run.error = L"model space refused the sample line";
        return -1;
    }
    added += 3;
    {
        // The inner scope closes the container again before the line is opened and rebuilt through
        // it.
        ZcDbObjectPointer<TqDbSections> open(sectionsId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->lineAppend(lineId);
    }

    // The ground section: the line over the triangulated ground, a point at
    // each crossing of a cell edge.
    const DemoGround ground;
    std::vector<ZcGePoint2d> groundPoints;
    double left = 0, right = 0;
    {
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) {
            run.error = L"the sample line does not open";
            return -1;
        }
        // The rebuild has to come before the offsets and end points are read, as the ground
        // section is computed from them.
        open->updateLine();
        left = open->leftOffset();
        right = open->rightOffset();
        const ZcGePoint2d a = open->startPoint();
        const ZcGePoint2d b = open->endPoint();
        // One parameter t gives both the plan point, for the height, and the offset, for the
        // section. With offsets from -25 to 25, t = 0.5 is offset 0.
        for (double t : ground.breaks(a, b)) {
            const ZcGePoint2d plan = a + (b - a) * t;
            const double offset = left + (right - left) * t;
            // Drops the repeats that breaks() returns. Comparing with the last point is enough
            // because the parameters are sorted.
            if (!groundPoints.empty() && std::fabs(groundPoints.back().x - offset) < 1e-9) continue;
            groundPoints.emplace_back(offset, ground.at(plan.x, plan.y));
        }
    }

    // The view: 50 m of offsets across, elevations from the sections.
    const ZcDbObjectId viewStyle = crossDemoViewStyle(db);
    if (viewStyle.isNull()) {
        run.error = L"the style tree has no node for section view styles";
        return -1;
    }
    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setPosition(ZcGePoint3d(0, -60, 0));
    view->setScale(2.0, 4.0);
    // Along the line the ground stays within about 3.2 m of 100 (0.08 * 25 from the rise plus 1.2
    // from the wave), so 94 to 106 leaves room above and below.
    view->setOffsetElevation(left, right, 94.0, 106.0);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    ++added;
    {
        // The view already holds the line's id; this adds the link from the line back to the view,
        // possible only now that the view has an id.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }

    const ZcDbObjectId groundStyle = crossDemoStyle(db, L"Земля", 3, false);
    const ZcDbObjectId designStyle = crossDemoStyle(db, L"Проект", 1, true);
    if (groundStyle.isNull() || designStyle.isNull()) {
        run.error = L"the style tree has no node for section styles";
        return -1;
    }
    const ZcDbObjectId groundSource =
        dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyle, L"");
    // The design source is given the ground's name, the section the report below calls the black
    // one.
    const ZcDbObjectId designSource =
        dozuv::sectionsDemoSource(db, sectionsId, L"Проект", 2, designStyle, L"Земля");
    const ZcDbObjectId groundId =
        dozuv::sectionsDemoSection(db, groundSource, lineId, groundPoints);
    if (groundId.isNull()) {
        run.error = L"the ground section was not made";
        return -1;
    }
    ++added;

    // The design: a road 12 m wide, its crown 0.3 m over the ground at the
    // alignment, 2 % lanes and 4 % shoulders, then slopes of 1:1.5 to the
    // ground, down where the road stands above it, up where it cuts in.
    double crown = 0.0;
    std::vector<ZcGePoint2d> design;
    {
        ZcDbObjectPointer<TqDbCrossSection> open(groundId, ZcDb::kForRead);
        // Over a ground of 100.0 the crown is 100.3, the lane's edge 3.5 m out 100.23 and the
        // shoulder's edge 6 m out 100.13.
        crown = open->elevationAt(0.0) + 0.3;
        const double lane = crown - 3.5 * 0.02;
        const double edge = lane - 2.5 * 0.04;
        // Finds where the side slope from the shoulder's edge meets the ground; side is -1 or 1
        // and gives the sign of the offset.
        auto toe = [&](double side) {
            const double start = 6.0 * side;
            // Both cases occur here: at y = 6 the ground is about 101.34, above the edge at
            // 100.13, so the slope climbs; at y = -6 it is about 98.66, so the slope falls.
            const double down = open->elevationAt(start) < edge ? -1.0 : 1.0;
            double o = start;
            // Walks outwards in 1 cm steps, so the toe is found to within a step. From an edge at
            // 100.13 to level ground at 99.13 the fall of 1 m takes 1.5 m, and the toe lies near
            // offset 7.5.
            for (; std::fabs(o) < 25.0; o += 0.01 * side) {
                const double slope = edge + down * std::fabs(o - start) / 1.5;
                const double g = open->elevationAt(o);
                // Multiplying by down lets one test serve both directions: a falling slope stops
                // once it is at or below the ground, a climbing one once it is at or above it.
                if ((slope - g) * down >= 0.0) return ZcGePoint2d(o, g);
            }
            // No meeting within 25 m: the slope ends at that offset at its own height, off the
            // ground.
            return ZcGePoint2d(o, edge + down * std::fabs(o - start) / 1.5);
        };
        // Seven points in order of rising offset, from toe to toe.
        design = {toe(-1.0),   {-6.0, edge}, {-3.5, lane}, {0.0, crown},
                  {3.5, lane}, {6.0, edge},  toe(1.0)};
    }
    const ZcDbObjectId designId = dozuv::sectionsDemoSection(db, designSource, lineId, design);
    if (designId.isNull()) {
        run.error = L"the design section was not made";
        return -1;
    }
    ++added;

    ZcDbObjectPointer<TqDbCrossSection> groundOpen(groundId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbCrossSection> designOpen(designId, ZcDb::kForRead);
    double fill = 0, cut = 0;
    ZcArray<void*> fills, cuts;
    const bool measured = designOpen->getVolumeArea(groundOpen.object(), fill, cut, &fills, &cuts);
    run.report.push_back(dozuv::demoLine(
        L"  ground section \"%ls\": %d points from offset %.2f to %.2f, elevations %.3f to %.3f",
        groundOpen->name().GetString(), groundOpen->pointCount(), groundOpen->startOffset(),
        groundOpen->endOffset(), groundOpen->minElevation(), groundOpen->maxElevation()));
    run.report.push_back(
        dozuv::demoLine(L"  design section \"%ls\" (black section \"%ls\"): %d points, crown %.3f, "
                        L"grade at 2 m %.4f",
                        designOpen->name().GetString(), L"Земля", designOpen->pointCount(), crown,
                        designOpen->gradeAt(2.0)));
    run.report.push_back(dozuv::demoLine(
        L"  %ls: fill %.3f m2 in %d polygons, cut %.3f m2 in %d polygons",
        measured ? L"measured" : L"not measured", fill, fills.length(), cut, cuts.length()));
    // The measured polygons arrive as untyped pointers that this code has to free, and the cast
    // back to their real type is needed for the delete.
    for (ZcArray<void*>* polygons : {&fills, &cuts})
        for (int i = 0; i < polygons->length(); ++i)
            delete static_cast<ZcGePolyline2d*>((*polygons)[i]);
    // The ground clips the view's grids.
    ZcDbObjectPointer<TqDbSectionView> viewOpen(viewId, ZcDb::kForWrite);
    // Set at the end because the view was made before the ground section had an id.
    if (viewOpen.openStatus() == Zcad::eOk) viewOpen->setClipSection(groundId);
    return added;
}

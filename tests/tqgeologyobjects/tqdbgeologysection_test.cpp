// The geological section as the geology module computes it: its analysis
// from the site's model and the ground line, its polygons and borders, the
// refusal of a borehole without layers, and a drag of layer boundaries
// handed to the borehole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "afx/afxmessagebox.h"
#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Section = TqDbGeologySection;

// Prepares everything a geological section is computed from. SetUp creates a site with two
// elements and three boreholes, analyses the site, adds an alignment with its ground profile,
// joins these in the extended data and attaches the data to a section with a style. The tests then
// open the section by its id and usually run analysis before createPolygon, which needs its nodes.
// Stations run 10 ahead of x, because the alignment starts at x -10.
struct GeologySection : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        // The list of shown boxes is shared between tests, and some of them count its entries.
        afx::clearShownMessageBoxes();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        for (const wchar_t* name : {L"1", L"2"}) {
            auto* element = new TqDbGeologyElement();
            element->setName(name);
            element->setGeologySiteId(siteId);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
            ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
            // The position in this array matters: addBorehole gives layer i the element at i, and
            // a stratum's number n stands for the element at n - 1.
            elements.append(id);
        }
        // The first layer grows along the section: x 0, 50 and 100 give powers of 2, 3 and 4 over
        // a second layer of 3. Elements must exist by now, since addBorehole indexes them.
        for (double x : {0.0, 50.0, 100.0}) boreholes.append(addBorehole(x, {2.0 + x / 50, 3.0}));
        // Runs once the boreholes have their layers, because the section's analysis reads the
        // model the site builds here.
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        auto* axis = new TqDbAlignment();
        // From x -10 to 110, so boreholes at x 0, 50 and 100 stand at stations 10, 60 and 110 of
        // 120.
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{-10, 0}, {110, 0}})));
        const ZcDbObjectId alignmentId = tqtest::addToModelSpace(db(), axis);
        auto* profile = new TqDbProfile();
        // The ground falls evenly by 2 over 120: at station s it is 101 - 2s/120, which is 100 at
        // station 60.
        profile->pviAppend(0, 101);
        profile->pviAppend(120, 99);
        const ZcDbObjectId profileId = tqtest::addToModelSpace(db(), profile);
        dataId = tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, alignmentId));
        {
            // The block closes the data before the section is linked to it.
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->boreholeAppend(boreholes);
            data->setAlignmentProfileId(profileId);
        }
        styleId = tqtest::addObject(db(), new TqDbGeologySectionStyle());
        auto* section = new Section();
        section->setStyleId(styleId);
        sectionId = tqtest::addToModelSpace(db(), section);
        // Done last, when section and data both have ids; from here on the data can name its
        // section as well.
        ZcDbObjectPointer<Section>(sectionId, ZcDb::kForWrite)->setGeologyExtendedDataId(dataId);
    }
    void TearDown() override {
        // The reactor switch and the form callback outlive a test, so both are put back here, even
        // after a failed assertion. The base goes last because app() is still in use.
        tqgoSetReactorActive(true);
        app()->setUpdateBoreholeFormFunc(nullptr);
        gotest::LoadedGeology::TearDown();
    }
    ZcDbObjectId addBorehole(double x, std::initializer_list<double> powers) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(x, 0, 100));
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        // The references and layers are set only after the borehole has been added and has an id.
        ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
        open->updateReferences();
        int layer = 0;
        // Takes two powers at most, as there are two elements. An empty list leaves a borehole
        // without layers.
        for (double power : powers) open->elementAppend(elements[layer++], power);
        return id;
    }
    ZcDbObjectId siteId, dataId, styleId, sectionId;
    ZcDbObjectIdArray elements, boreholes;
};

TEST_F(GeologySection, TheAnalysisFitsTheNodesToTheGroundAndThePolygonsCloseOverThem) {
    EXPECT_EQ(ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForRead)->sectionId(),
              sectionId);
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ZcArray<ZcGePoint2d> nodes, top;
    section->getPointCoordiante(nodes);
    ASSERT_FALSE(nodes.isEmpty());
    section->getSectionSurfaceBorder(top);
    // The ground line along the alignment, as the profile gives it.
    EXPECT_EQ(top, ZcGePoint2dArray({{0, 101}, {120, 99}}));
    ZcArray<ZcGePoint2d> none;
    // With 1 as the second argument the list stays empty, although the call above has just filled
    // one.
    section->getPointCoordiante(none, 1);
    EXPECT_TRUE(none.isEmpty());

    ASSERT_TRUE(section->createPolygon());
    EXPECT_TRUE(section->isCorrect());
    ASSERT_GT(section->polygonCount(), 0);
    for (int i = 0; i < section->polygonCount(); ++i) {
        int element = -1;
        ZcArray<int> outline;
        section->getPolygon(i, element, outline);
        EXPECT_GE(element, 0);
        // Numbers run from 0, for no element, to 2, so the upper bound is included.
        EXPECT_LE(element, elements.length());
        ASSERT_FALSE(outline.isEmpty());
        // Outlines count nodes from 1, so number 1 means nodes[0] and the greatest allowed equals
        // the length.
        for (int number : outline) {
            EXPECT_GE(number, 1);
            EXPECT_LE(number, nodes.length());
        }
    }
    // The top border now runs through nodes, from the first borehole's
    // station to the last one's at least.
    top.setLogicalLength(0);
    section->getSectionSurfaceBorder(top);
    ASSERT_GE(top.length(), 2);
    // The ground point at station 0 would fail here, as the nodes begin at the first borehole,
    // station 10.
    for (const ZcGePoint2d& point : top) EXPECT_TRUE(nodes.contains(point));
    EXPECT_LE(top.first().x, 10.0 + 1e-9);
    EXPECT_GE(top.last().x, 110.0 - 1e-9);
    ZcArray<ZcGePoint2d> bottom;
    section->getSectionBottomBorder(bottom);
    EXPECT_FALSE(bottom.isEmpty());
    // A refused analysis reports through a message box; a successful one must stay silent.
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
}

TEST_F(GeologySection, AnAnalysedSectionSizesItsViewFromBoreholesAndBorders) {
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ASSERT_TRUE(section->createPolygon());
    double s0 = 0, s1 = 0, e0 = 0, e1 = 0;
    section->getBoundaries(s0, s1, e0, e1);
    // The alignment starts 10 before the first borehole.
    EXPECT_NEAR(s0, 10, 1e-9);
    // The last borehole at x 100 stands at station 110, so the range stops 10 short of the
    // alignment's end.
    EXPECT_NEAR(s1, 110, 1e-9);
    ZcArray<ZcGePoint2d> top, bottom;
    section->getSectionSurfaceBorder(top);
    section->getSectionBottomBorder(bottom);
    for (const ZcGePoint2d& point : top) EXPECT_LE(point.y, e1);
    // Bottom points at -1e19 or lower are left out: no limit a few metres under the ground could
    // lie below them.
    for (const ZcGePoint2d& point : bottom)
        if (point.y > -1e19) EXPECT_GE(point.y, e0);
    // Below the ground near 100, but the boreholes are only a few metres
    // deep.
    EXPECT_GT(e0, 50);
    EXPECT_LT(e0, 99);
    EXPECT_GE(e1, 99);
    double v0 = 0, v1 = 0;
    section->getBoundariesView(s0, s1, v0, v1);
    // Multiples of 5 are exact in a double, so the remainder can be compared with 0 without a
    // tolerance.
    EXPECT_EQ(std::fmod(v0, 5.0), 0.0);
    EXPECT_EQ(std::fmod(v1, 5.0), 0.0);
    // The view must lie strictly outside the section's own limits. Rounding to the next multiple
    // of 5 is therefore not enough when a limit already is one.
    EXPECT_LT(v0, e0);
    EXPECT_GT(v1, e1);
}

TEST_F(GeologySection, BoreholeNodesMarkTheirLayerBoundariesFromTheCollarDown) {
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    // Per borehole, its nodes' elevations by boundary.
    std::map<ZcDbObjectId, std::map<int, double>> runs;
    for (int i = 0; i < section->pointCount(TqGo::kSectionDrawMode0); ++i) {
        const TqRsGeologySectionPoint* point = section->pointAt(i, TqGo::kSectionDrawMode0);
        // Nodes between boreholes carry a null id and have no boundary to check.
        if (point->boreholeId().isNull()) continue;
        int boundary = -1;
        ASSERT_EQ(section->sectionPointLocation(point, boundary), Section::kSectionPointBorehole);
        ASSERT_GE(boundary, 0) << i;
        // emplace reports false for a key already present, so two nodes of one borehole on the
        // same boundary fail here.
        EXPECT_TRUE(runs[point->boreholeId()].emplace(boundary, point->position().y).second) << i;
    }
    ASSERT_EQ(runs.size(), 3u);
    for (const auto& [borehole, run] : runs) {
        // The collar is boundary 0 and every boundary lies below the one
        // above it, one per layer (two layers each).
        ASSERT_EQ(run.size(), 3u);
        EXPECT_EQ(run.begin()->first, 0);
        // Starts above any elevation in use, so that the collar passes the first comparison.
        double above = 1e10;
        for (const auto& [boundary, elevation] : run) {
            EXPECT_LT(elevation, above) << boundary;
            above = elevation;
        }
    }
}

// The stations of the nodes, least and greatest.
std::pair<double, double> stationRange(const Section& section) {
    ZcArray<ZcGePoint2d> nodes;
    section.getPointCoordiante(nodes);
    // Without nodes these start values come back unchanged, and no comparison with a real station
    // can pass by accident.
    double least = 1e300, most = -1e300;
    for (const ZcGePoint2d& node : nodes) {
        least = std::min(least, node.x);
        most = std::max(most, node.x);
    }
    return {least, most};
}

TEST_F(GeologySection, TheNodesAreRecordsAndBoreholeNodesStandOnTheirBoreholes) {
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    const int count = section->pointCount(TqGo::kSectionDrawMode0);
    ASSERT_GT(count, 0);
    // The analysis fills the nodes of mode 0 alone; mode 1 has none.
    EXPECT_EQ(section->pointCount(TqGo::kSectionDrawMode1), 0);
    const int descriptors = section->descriptiveAdjectives().length();
    ASSERT_GT(descriptors, 0);
    int onBoreholes = 0;
    for (int i = 0; i < count; ++i) {
        const TqRsGeologySectionPoint* point = section->pointAt(i, TqGo::kSectionDrawMode0);
        // A node's number is its index from 0, whereas the outlines of polygons count the same
        // nodes from 1.
        EXPECT_EQ(point->number(), i);
        EXPECT_EQ(section->pointAtNumber(i, TqGo::kSectionDrawMode0), point);
        if (point->type() != TqRsGeologySectionPoint::kBorehole) {
            EXPECT_TRUE(point->boreholeId().isNull());
            // A node off the boreholes touches no layer, and -1 stands for that.
            EXPECT_EQ(point->topElementNumber(), -1);
            continue;
        }
        ++onBoreholes;
        EXPECT_LT(i, descriptors);
        // Boreholes at x 0, 50 and 100 stand at stations 10, 60 and 110.
        const int at = boreholes.find(point->boreholeId());
        ASSERT_GE(at, 0) << i;
        EXPECT_NEAR(point->station(), 10.0 + 50.0 * at, 1e-6) << i;
        // These element numbers stay below 2, unlike a stratum's number, which may be 2 itself.
        EXPECT_LT(point->topElementNumber(), elements.length());
        EXPECT_LT(point->bottomElementNumber(), elements.length());
    }
    EXPECT_GE(onBoreholes, 3);
}

TEST_F(GeologySection, TheStyleExtendsTheSectionSidewaysOnlyWhenItsSwitchesAreOn) {
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ASSERT_TRUE(section->analysis(true));
        // Without extrapolation the nodes end exactly at the outer boreholes. These two stations
        // are the base from which the widths are counted below.
        const auto [least, most] = stationRange(*section.object());
        EXPECT_NEAR(least, 10.0, 1e-6);
        EXPECT_NEAR(most, 110.0, 1e-6);
    }
    {
        // The switches and widths are set on the shared style, and the block closes it before the
        // section is analysed again.
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
        style->setExtrapolateLeftSide(true);
        style->setExtrapolateRightSide(true);
        style->setSectionLeftSideWidth(5.0);
        style->setSectionRightSideWidth(7.0);
    }
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ASSERT_TRUE(section->analysis(true));
        const auto [least, most] = stationRange(*section.object());
        // Different widths for the two sides would show up a mix-up: 10 - 5 = 5 on the left, 110 +
        // 7 = 117 on the right.
        EXPECT_NEAR(least, 10.0 - 5.0, 1e-6);
        EXPECT_NEAR(most, 110.0 + 7.0, 1e-6);
    }
    // The widths count only with their switch.
    ZcDbObjectPointer<TqDbGeologySectionStyle>(styleId, ZcDb::kForWrite)
        ->setExtrapolateLeftSide(false);
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    const auto [least, most] = stationRange(*section.object());
    // The left width is still 5, but with its switch off the section starts at the first borehole
    // again, while the right side stays extended.
    EXPECT_NEAR(least, 10.0, 1e-6);
    EXPECT_NEAR(most, 117.0, 1e-6);
}

TEST_F(GeologySection, ABoreholeTheSiteDoesNotHoldEndsTheCorrelatedBoreholes) {
    // A borehole of no site, second in the data: only the first borehole is
    // correlated.
    auto* stray = new TqDbGeologyBorehole();
    // No site is set here, which is the one thing that sets this borehole apart from the others.
    stray->setDatabaseDefaults(db());
    stray->setPosition(ZcGePoint3d(25, 0, 100));
    const ZcDbObjectId strayId = tqtest::addToModelSpace(db(), stray);
    // It gets a layer so that the analysis is not refused for missing lithology, which would hide
    // the case being tested.
    ZcDbObjectPointer<TqDbGeologyBorehole>(strayId, ZcDb::kForWrite)
        ->elementAppend(elements[0], 2.0);
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
        // The list is rebuilt from nothing, because appending alone would put the stray borehole
        // last, and its place in the order is what matters.
        data->boreholeRemoveAll();
        ZcDbObjectIdArray order;
        order.append(boreholes[0]);
        order.append(strayId);
        order.append(boreholes[1]);
        order.append(boreholes[2]);
        data->boreholeAppend(order);
    }
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    // The result is left unchecked: the test asks only which boreholes were correlated.
    section->analysis(true);
    bool any = false;
    for (const DescriptiveAdjectives& node : section->descriptiveAdjectives()) {
        // Number 0 is passed over. The others must all be 1, although the boreholes after the
        // stray one do belong to the site.
        if (node.boreholeNumber == 0) continue;
        any = true;
        EXPECT_EQ(node.boreholeNumber, 1);
    }
    // Without this check the loop would also pass if no node named a borehole.
    EXPECT_TRUE(any);
}

TEST_F(GeologySection, ThePolygonsBecomeStrataOfTheirElementsAndBordersThroughTheNodes) {
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ASSERT_TRUE(section->createPolygon());
    const TqGo::SectionDrawMode mode = TqGo::kSectionDrawMode0;
    ASSERT_EQ(section->borderCount(mode), section->polygonCount());
    ASSERT_GT(section->stratumCount(mode), 0);
    for (int k = 0; k < section->borderCount(mode); ++k) {
        const TqRsGeologySectionBorder* border = section->borderAt(k, mode);
        // Borders are numbered from 1 in the order of the polygons, so border k has number k + 1.
        EXPECT_EQ(border->number(), k + 1);
        int element = -1;
        ZcArray<int> outline;
        section->getPolygon(k, element, outline);
        // The border runs through the polygon's nodes, each of which lists it.
        ASSERT_EQ(border->pointCount(), outline.length());
        for (int i = 0; i < outline.length(); ++i) {
            // The outline counts from 1 and the border's node numbers from 0: an outline entry of
            // 5 is node 4.
            EXPECT_EQ(border->pointNumberAt(i), outline[i] - 1);
            // Checks the link in the other direction, from the node back to the border that runs
            // through it.
            EXPECT_EQ(border->pointAt(i)->borderContains(border->number()), 1);
        }
        // It bounds the stratum of its element, which lists it.
        ASSERT_EQ(border->stratumCount(), 1);
        const TqRsGeologySectionStratum* stratum = border->stratumAt(0);
        ASSERT_NE(stratum, nullptr);
        // The stratum carries the same number as the polygon's element, which is how the two are
        // matched.
        EXPECT_EQ(stratum->number(), element);
        EXPECT_NE(stratum->borderFind(border->number()), nullptr);
    }
    // Each stratum names the element of its number; number 0 names none.
    for (int i = 0; i < section->stratumCount(mode); ++i) {
        const TqRsGeologySectionStratum* stratum = section->stratumAt(i, mode);
        EXPECT_GT(stratum->borderCount(), 0);
        // Number 1 is elements[0] and number 2 is elements[1]. Zero has to be handled first, or
        // the index would become -1.
        if (stratum->number() == 0)
            EXPECT_TRUE(stratum->elementId().isNull());
        else
            EXPECT_EQ(stratum->elementId(), elements[stratum->number() - 1]);
    }
}

TEST_F(GeologySection, AStratumOfElementNumberZeroNamesNoElement) {
    // A layer of no element of the site is numbered 0 by the site's model;
    // its outline makes a stratum without element.
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[1], ZcDb::kForWrite);
        // Only the second layer of the middle borehole loses its element; its power stays, so
        // there is still a layer to outline.
        borehole->elementAt(1)->setElementId(ZcDbObjectId());
    }
    // The numbers come from the site's model, so the site must be analysed again before the
    // section, or the change would not be seen.
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ASSERT_TRUE(section->createPolygon());
    bool zero = false;
    for (int i = 0; i < section->stratumCount(TqGo::kSectionDrawMode0); ++i) {
        const TqRsGeologySectionStratum* stratum = section->stratumAt(i, TqGo::kSectionDrawMode0);
        if (stratum->number() != 0) continue;
        zero = true;
        EXPECT_TRUE(stratum->elementId().isNull());
    }
    // Ensures that a stratum numbered 0 did turn up; otherwise the loop above would have checked
    // nothing.
    EXPECT_TRUE(zero);
}

TEST_F(GeologySection, AStyleUsedByNoSectionChangesNoneWhenUpdated) {
    ASSERT_TRUE(ZcDbObjectPointer<Section>(sectionId, ZcDb::kForWrite)->analysis(true));
    // Shows that the count works for a style in use, which gives the 0 for the unused style below
    // its meaning.
    EXPECT_GT(ZcDbObjectPointer<TqDbGeologySectionStyle>(styleId, ZcDb::kForRead)->referenceCount(),
              0);
    const ZcDbObjectId unusedId = tqtest::addObject(db(), new TqDbGeologySectionStyle());
    {
        ZcDbObjectPointer<TqDbGeologySectionStyle> unused(unusedId, ZcDb::kForWrite);
        unused->setExtrapolateLeftSide(true);
        unused->setSectionLeftSideWidth(3.0);
        EXPECT_EQ(unused->referenceCount(), 0);
        // The update has no section to reach, even though the style differs from the one in use.
        unused->referenceUpdate();
    }
    // Had the unused style been applied, the first station would be 10 - 3 = 7. The temporary
    // pointer keeps the section open until the whole statement is done.
    EXPECT_NEAR(stationRange(*ZcDbObjectPointer<Section>(sectionId, ZcDb::kForRead).object()).first,
                10.0, 1e-6);
}

TEST_F(GeologySection, ABoreholeWithoutLayersRefusesTheAnalysisWithAMessage) {
    // An empty list of powers makes a borehole with no layer at all.
    const ZcDbObjectId bare = addBorehole(75, {});
    ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->boreholeAppend(bare);
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    EXPECT_FALSE(section->analysis(true));
    ZcArray<ZcGePoint2d> nodes;
    section->getPointCoordiante(nodes);
    // The refusal leaves no nodes behind, not even for the three boreholes that do have layers.
    EXPECT_TRUE(nodes.isEmpty());
    // The size is asserted before the box is read, and one is the limit: the message must not be
    // repeated for other boreholes.
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text,
              L"Не возможно произвести рассчет. В одной из выработок отсутствует литология.");
    EXPECT_EQ(afx::shownMessageBoxes()[0].style, 48u);
}

TEST_F(GeologySection, WithoutDataOrStyleNothingIsComputed) {
    // Never added to a drawing and given neither data nor style, so each step must answer false
    // instead of following a null id.
    Section lone;
    EXPECT_FALSE(lone.analysis(true));
    EXPECT_FALSE(lone.updateSectionByStyle());
    EXPECT_FALSE(lone.createPolygon());
    EXPECT_FALSE(lone.isCorrect());
}

TEST_F(GeologySection, ADragOfLayersGoesToTheBoreholeWithoutTheReactor) {
    // Being static, the counter is used by the lambda without a capture. It is set to 0 separately
    // because it would otherwise keep its value if the test ran again in the same process.
    static int formCalls = 0;
    formCalls = 0;
    app()->setUpdateBoreholeFormFunc([](const ZcDbObjectId&) { ++formCalls; });
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    // Layers and powers go in pairs: layer 1 is to become 4.5, while layer 7 does not exist in a
    // borehole of two and must be skipped without an error.
    section->setBoreholeElementDrag(boreholes[1], ZcArray<int>({1, 7}),
                                    ZcArray<double>({4.5, 9.0}));
    EXPECT_TRUE(section->isBoreholeElementDraging());
    EXPECT_EQ(section->transformExtendedData(), Zcad::eOk);
    // The switch must be back on after the call, or later changes would go unnoticed by the
    // reactor.
    EXPECT_TRUE(tqgoIsReactorActive());
    // The borehole did change, yet the form is not told while a drag is being applied.
    EXPECT_EQ(formCalls, 0);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[1], ZcDb::kForRead);
        ASSERT_EQ(borehole->elementCount(), 2);
        // The borehole at x 50 began with 3 and 3. Only its second layer takes the new power.
        EXPECT_DOUBLE_EQ(borehole->elementAt(0)->power(), 3.0);
        EXPECT_DOUBLE_EQ(borehole->elementAt(1)->power(), 4.5);
    }
    // The section was computed again from the changed borehole.
    EXPECT_TRUE(section->isCorrect());
    section->setBoreholeElementDraging(false);
    EXPECT_FALSE(section->isBoreholeElementDraging());
    // With the drag dropped, nothing more changes.
    EXPECT_EQ(section->transformExtendedData(), Zcad::eOk);
    EXPECT_DOUBLE_EQ(
        ZcDbObjectPointer<TqDbGeologyBorehole>(boreholes[1], ZcDb::kForRead)->elementAt(1)->power(),
        4.5);
}

TEST_F(GeologySection, ADragToAPowerALayerRefusesLeavesTheBoreholeAndTheSectionAsTheyWere) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Each row mixes powers a layer accepts with one that is not finite, so a drag applied piece
    // by piece would leave a trace.
    const struct Case {
        std::vector<int> layers;
        std::vector<double> powers;
    } cases[] = {
        // The refused power after one the layers take, before one, and a
        // layer dragged twice.
        {{0, 1}, {4.5, nan}},
        {{0, 1}, {inf, 4.5}},
        {{1, 0, 1}, {4.5, 1.5, -inf}},
    };
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ASSERT_TRUE(section->createPolygon());
    // The nodes before the drag are kept for comparison, since a refused drag must not alter the
    // computed section either.
    ZcArray<ZcGePoint2d> nodesBefore;
    section->getPointCoordiante(nodesBefore);
    const int strataBefore = section->stratumCount(TqGo::kSectionDrawMode0);
    for (const Case& c : cases) {
        ZcArray<int> layers;
        ZcArray<double> powers;
        for (int layer : c.layers) layers.append(layer);
        for (double power : c.powers) powers.append(power);
        section->setBoreholeElementDrag(boreholes[1], layers, powers);
        // The drag is taken as a whole or not at all: one refused power also discards the 4.5 or
        // 1.5 given with it.
        EXPECT_EQ(section->transformExtendedData(), Zcad::eInvalidInput);
        // The refusal is an early way out, and the reactor must be active again after it just as
        // after success.
        EXPECT_TRUE(tqgoIsReactorActive());
        {
            ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[1], ZcDb::kForRead);
            ASSERT_EQ(borehole->elementCount(), 2);
            // Both layers of this borehole start at 3, as 2 + 50/50 = 3 for the first.
            EXPECT_DOUBLE_EQ(borehole->elementAt(0)->power(), 3.0) << c.layers.size();
            EXPECT_DOUBLE_EQ(borehole->elementAt(1)->power(), 3.0) << c.layers.size();
        }
        ZcArray<ZcGePoint2d> nodes;
        section->getPointCoordiante(nodes);
        EXPECT_EQ(nodes, nodesBefore);
        EXPECT_EQ(section->stratumCount(TqGo::kSectionDrawMode0), strataBefore);
        // Drops the pending drag so that the next row starts without it.
        section->setBoreholeElementDraging(false);
    }
}

TEST_F(GeologySection, AnAquiferBreaksAtABoreholeThatDoesNotRecordIt) {
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setGeologySiteId(siteId);
    const ZcDbObjectId aquiferId = tqtest::addObject(db(), aquifer);
    ZcDbObjectPointer<TqDbGeologyAquifer>(aquiferId, ZcDb::kForWrite)->updateReferences();
    // Lies between the second and third boreholes by station, 85, but is appended last. That tells
    // the order of the data from the order along the alignment.
    const ZcDbObjectId fourth = addBorehole(75, {2.0, 3.0});
    ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->boreholeAppend(fourth);
    // The third borehole is left out on purpose: it is the gap at which the aquifer has to break.
    for (const ZcDbObjectId& id : {boreholes[0], boreholes[1], fourth})
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->aquiferAppend(aquiferId, 4.0);
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->createAquiferBorder());
    // In the order of the data the record is yes, yes, no, yes, which makes one run of two points
    // and one of a single point.
    ASSERT_EQ(section->aquiferBorderCount(), 2);
    // Ground 101 at station 0 falling to 99 at 120, 4 below it; the fourth
    // borehole comes after the third in the data.
    const ZcGePolyline2d first = section->aquiferBorderAt(0);
    ASSERT_EQ(first.numFitPoints(), 2);
    // 101 - 0.1667 - 4 is about 96.83. Measured from the collar at 100 the level would be 96, so
    // the depth counts from the profile.
    EXPECT_TRUE(first.fitPointAt(0).isEqualTo(ZcGePoint2d(10, 101 - 2.0 * 10 / 120 - 4)));
    EXPECT_TRUE(first.fitPointAt(1).isEqualTo(ZcGePoint2d(60, 101 - 2.0 * 60 / 120 - 4)));
    const ZcGePolyline2d second = section->aquiferBorderAt(1);
    // A run of one borehole is kept as a border with a single point.
    ASSERT_EQ(second.numFitPoints(), 1);
    EXPECT_TRUE(second.fitPointAt(0).isEqualTo(ZcGePoint2d(85, 101 - 2.0 * 85 / 120 - 4)));
}

TEST_F(GeologySection, WaterAboveTheGroundFollowsTheGround) {
    Section section;
    const ZcArray<ZcGePoint2d> ground = ZcGePoint2dArray({{0, 5}, {10, 5}});
    ZcArray<ZcGePoint2d> cut;
    // Rising through the ground at 5: its own stretch, then the ground's.
    EXPECT_EQ(section.setAuqiferByProfile(ZcGePoint2dArray({{0, 0}, {10, 10}}), ground, cut), 1);
    EXPECT_EQ(cut, ZcGePoint2dArray({{0, 0}, {5, 5}, {5, 5}, {10, 5}}));
    // Below the ground throughout: kept as it is.
    cut.setLogicalLength(0);
    EXPECT_EQ(section.setAuqiferByProfile(ZcGePoint2dArray({{0, 1}, {10, 2}}), ground, cut), 1);
    EXPECT_EQ(cut, ZcGePoint2dArray({{0, 1}, {10, 2}}));
    cut.setLogicalLength(0);
    // No water line gives a count of 0 and no points, even though there is ground.
    EXPECT_EQ(section.setAuqiferByProfile(ZcGePoint2dArray(), ground, cut), 0);
    EXPECT_TRUE(cut.isEmpty());
}

}  // namespace

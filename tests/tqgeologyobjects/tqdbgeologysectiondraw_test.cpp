// A geological section drawn in a geological section view: the borders, the
// network, the element hatches and the borehole columns in the view's
// coordinates, the edge cases of each part, the explosion into entities, and
// a picture; then the section's grips in the view, their drags, the move
// mode of pinch-out grips, the snaps of the network and the borders of a
// picked element.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "support/timelimit.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

using Section = TqDbGeologySection;
using SdView = TqDbGeologySectionView;
using Kind = tqheadless::RecordedPrimitive::Kind;
// The fixture writes its nodes, strata and borders in this mode and the tests query nodes and
// edges in it, so both sides must use the same constant.
constexpr TqGo::SectionDrawMode kSdMode0 = TqGo::kSectionDrawMode0;
// Marks a gap in a stored border line: a point with both coordinates at this value ends one run,
// and the next point starts another.
constexpr double kSdSep = -1e20;

// The view: stations -10 to 110 and elevations 80 to 110 drawn from
// (1000, 0) at 1 unit per metre of station and 2 per metre of elevation.
constexpr double kSdX0 = 1000.0, kSdS0 = -10.0, kSdE0 = 80.0, kSdKh = 1.0, kSdKv = 2.0;
// Maps a station and an elevation to the drawing. Station 50 at elevation 95 gives x = 1000 + (50
// + 10) * 1 = 1060 and y = (95 - 80) * 2 = 30. The expected values of the tests go through here,
// so the constants must agree with what SetUp gives the view.
ZcGePoint3d sdDrawn(double station, double elevation) {
    return ZcGePoint3d(kSdX0 + (station - kSdS0) * kSdKh, (elevation - kSdE0) * kSdKv, 0.0);
}
// The inverse of sdDrawn, dropping z: (1060, 30) comes back as station 50, elevation 95. It lets
// recorded drawing points be compared with the section's nodes, which are held in stations and
// elevations.
ZcGePoint2d sdUnDrawn(const ZcGePoint3d& p) {
    return ZcGePoint2d((p.x - kSdX0) / kSdKh + kSdS0, p.y / kSdKv + kSdE0);
}

// A distinct colour per display component, so that each part of a drawing
// is told by its colour.
std::uint16_t sdColourOf(int component) {
    return static_cast<std::uint16_t>(10 + 10 * component);
}

// The ground profile handed to the application as a callback. It ignores the data it is asked
// about and returns a level line at elevation 100 from station -20 to 120, which reaches past both
// sides of the view's -10 to 110.
int sdFlatGround(const TqDbGeologyExtendedData*, ZcArray<ZcGePoint2d>& profile) {
    profile = ZcGePoint2dArray({{-20, 100}, {120, 100}});
    return 1;
}

// Pictures go to a folder under the working directory, which is created on demand;
// create_directories does nothing when the folder is already there.
std::filesystem::path sdPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Builds one linked set of objects for each test: site, soils, elements, sample line, extended
// data, view, style and section. A test then fills the section either by analysed(), which
// computes it from boreholes, or by store(), which reads in a hand-written one. It looks at the
// result through record() or explodedHatches().
struct SectionDrawing : gotest::LoadedGeology {
    void SetUp() override {
        // The base set-up has to come first, since everything below works through app() and db().
        gotest::LoadedGeology::SetUp();
        app()->setGetSampleLineProfileBySurfaceFunc(&sdFlatGround);
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        // The main and included patterns all differ, as do the angles and scales below (0.7 and
        // 3.0 against 0.2 and 0.5), so a hatch tells which soil and which of its two roles it came
        // from.
        const struct {
            const wchar_t* main;
            const wchar_t* include;
        } soils[] = {{L"ANSI31", L"DOTS"}, {L"solid", L"AR-SAND"}};
        for (const auto& soil : soils) {
            auto* ground = new TqDbGeologyClassGround();
            ground->setHatchMainName(soil.main);
            ground->setHatchMainAngle(0.7);
            ground->setHatchMainScale(3.0);
            ground->setHatchIncludeName(soil.include);
            ground->setHatchIncludeAngle(0.2);
            ground->setHatchIncludeScale(0.5);
            soilIds.append(tqtest::addObject(db(), ground));
        }
        for (int i = 0; i < 2; ++i) {
            auto* element = new TqDbGeologyElement();
            element->setName(i == 0 ? L"1" : L"2");
            element->setGeologySiteId(siteId);
            element->setGroundMain(soilIds[i]);
            // The soils are crossed: element 0 takes soil 0 as main and soil 1 as inclusion,
            // element 1 the reverse. Element 0 is therefore expected with ANSI31 and AR-SAND,
            // element 1 with solid and DOTS.
            element->setGroundInclude(soilIds[1 - i]);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
            // The references are updated once the element is in the database and has an id. The
            // temporary pointer closes the element again at the end of the statement, so later
            // opens do not meet it still open for write.
            ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
            elements.append(id);
        }
        // Line and data refer to each other, so the order matters: the line is added first, the
        // data is made with the line's id, and the line is given the data's id last.
        lineId = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
        dataId = tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, lineId));
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->updateReferences();
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)
            ->setSurfaceName(L"Земля");
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);

        auto* view = new SdView();
        view->setSampleLineId(lineId);
        view->setPosition(ZcGePoint3d(kSdX0, 0, 0));
        // Start station and elevation, then end station and elevation: -10 to 110 and 80 to 110.
        // At the scales set next the graph is 120 wide and 60 high in drawing units.
        view->setStationElevation(kSdS0, kSdE0, 110, 110);
        EXPECT_TRUE(view->setScale(kSdKh, kSdKv));
        viewId = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<SdView>(viewId, ZcDb::kForWrite)->updateReferences();

        auto* style = new TqDbGeologySectionStyle();
        // Each of the 22 components is made visible and given its own colour. Tests hide
        // components afterwards through showComponent, so one left out here would be missing from
        // the expectations that count by colour.
        for (int c = 0; c < 22; ++c) {
            TqRsDisplayStyle* component = componentOf(*style, c);
            component->setVisible(true);
            ZcCmColor colour;
            colour.setColorIndex(sdColourOf(c));
            component->setColor(colour);
        }
        // With element colours in use the hatches would not carry the component's colour, and the
        // check of the hatch colour in the strata test would no longer hold.
        style->setUseElementColor(false);
        style->setShowGripBoreholeElement(true);
        styleId = tqtest::addObject(db(), style);
        auto* section = new Section();
        section->setStyleId(styleId);
        sectionId = tqtest::addToModelSpace(db(), section);
        // The section gets its data after it has joined the database; the view is found from
        // there, as the data knows the sample line the view was made for.
        ZcDbObjectPointer<Section>(sectionId, ZcDb::kForWrite)->setGeologyExtendedDataId(dataId);
    }
    // The move mode is a static member and the profile callback points into this test, so both are
    // put back here. Otherwise a mode chosen in one test would still be set when the next one
    // starts.
    void TearDown() override {
        Section::m_eThinningMoveMode = Section::kThinningMoveFree;
        app()->setGetSampleLineProfileBySurfaceFunc(nullptr);
        gotest::LoadedGeology::TearDown();
    }
    // Turns a component number into the style's display component. The numbers are this fixture's
    // own: the order of the table and the switch defines what 0, 4, 7 or 15 mean in the tests and
    // in sdColourOf. Moving an entry changes the meaning of each number after it.
    static TqRsDisplayStyle* componentOf(const TqDbGeologySectionStyle& style, int c) {
        TqRsDisplayStyle* (TqDbGeologySectionStyle::*accessors[])() const = {
            &TqDbGeologySectionStyle::display2dSectionTopBorder,
            &TqDbGeologySectionStyle::display2dSectionBottomBorder,
            &TqDbGeologySectionStyle::display2dSectionLeftBorder,
            &TqDbGeologySectionStyle::display2dSectionRightBorder,
            &TqDbGeologySectionStyle::display2dElementBorder,
            &TqDbGeologySectionStyle::display2dElementHatch,
            &TqDbGeologySectionStyle::display2dAquiferBorder,
            &TqDbGeologySectionStyle::display2dBoreholeRightElementColumn,
            &TqDbGeologySectionStyle::display2dBoreholeLeftElementColumn,
            &TqDbGeologySectionStyle::display2dBoreholeConsistencyElementColumn,
            &TqDbGeologySectionStyle::display2dBoreholeLabel,
            &TqDbGeologySectionStyle::display2dBoreholeUpperBoundaryLabel,
            &TqDbGeologySectionStyle::display2dBoreholeBottomBoundaryLabel,
            &TqDbGeologySectionStyle::display2dBoreholeLeftElementLabel,
            &TqDbGeologySectionStyle::display2dBoreholeRightElementLabel,
            &TqDbGeologySectionStyle::display2dBoreholeProbeSign,
            &TqDbGeologySectionStyle::display2dBoreholeProbeLabel,
            &TqDbGeologySectionStyle::display2dBoreholeAquiferLabel,
        };
        // The table holds entries 0 to 17 and the switch the rest, with 21 falling to the default.
        // The bound has to follow the table's length, or the index would run past its end.
        if (c < 18) return (style.*accessors[c])();
        switch (c) {
            case 18:
                return style.display2dBoreholeElementBorder();
            case 19:
                return style.display2dBoreholeConsistencyHatch();
            case 20:
                return style.display2dBoreholeLeftElementHatch();
            default:
                return style.display2dBoreholeRightElementHatch();
        }
    }
    // The style is opened and closed within the call, so that a following record() or
    // explodedHatches() can open it to draw.
    void showComponent(int c, bool shown) {
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
        componentOf(*style.object(), c)->setVisible(shown);
    }
    // Adds a borehole with its collar at elevation 100. Each layer is an index into elements and a
    // thickness, from the top down: {{0, 2}, {1, 3}} puts the boundaries at 98 and 95. The layers
    // are appended after the borehole has its id and its references.
    ZcDbObjectId addBorehole(double x, std::initializer_list<std::pair<int, double>> layers) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(x, 0, 100));
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
        open->updateReferences();
        for (const auto& [element, power] : layers) open->elementAppend(elements[element], power);
        return id;
    }
    // Boreholes listed in the data and the line through them.
    void project(const ZcDbObjectIdArray& ids) {
        // The ids are kept so that tests can name a borehole by its place in the section, as
        // boreholes[0].
        boreholes = ids;
        {
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            // The old list is emptied first, so calling project() again replaces the boreholes
            // instead of adding to them. The inner scope closes the data before the line is
            // updated.
            data->boreholeRemoveAll();
            data->boreholeAppend(ids);
        }
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->updateLine();
    }
    // Three boreholes at stations 0, 50 and 100, both elements in each.
    void analysed() {
        // Both the site and the section need analysing, in this order: the boreholes are added and
        // projected, the site is analysed with them, and then the section builds its network and
        // its polygons. The helper returns void because the ASSERT macros leave the function with
        // a plain return.
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        project({addBorehole(0, {{0, 2}, {1, 3}}), addBorehole(50, {{0, 3}, {1, 3}}),
                 addBorehole(100, {{0, 4}, {1, 3}})});
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ASSERT_TRUE(section->analysis(true));
        ASSERT_TRUE(section->createPolygon());
    }
    // Draws the section into a recorder and returns a copy of the primitives, each with its traits
    // and clip. The section is opened for read here, so a caller lets go of its own write pointer
    // first.
    std::vector<tqheadless::RecordedPrimitive> record(bool dragging = false, bool plot = false) {
        tqheadless::RecordingWorldDraw draw;
        draw.setDragging(dragging);
        // A plot's background is white, as the picture's page.
        draw.recordingContext().setPlotGeneration(plot);
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        EXPECT_TRUE(draw.drawEntity(section.object()));
        return draw.primitives();
    }
    // Picks out one component's primitives by colour index. Those with a true colour are left out,
    // since their index says nothing about the component.
    static std::vector<tqheadless::RecordedPrimitive> ofColour(
        const std::vector<tqheadless::RecordedPrimitive>& all, int component) {
        std::vector<tqheadless::RecordedPrimitive> found;
        for (const auto& p : all)
            if (p.traits.colorIndex == sdColourOf(component) && !p.traits.hasTrueColor)
                found.push_back(p);
        return found;
    }
    // The exploded hatches of the section.
    std::vector<std::unique_ptr<ZcDbHatch>> explodedHatches() {
        // explode hands over new entities that belong to the caller. The hatches move into
        // unique_ptr and the others are deleted on the spot, so nothing of the array may be used
        // after the loop.
        ZcDbVoidPtrArray entities;
        {
            ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
            EXPECT_EQ(section->explode(entities), Zcad::eOk);
        }
        std::vector<std::unique_ptr<ZcDbHatch>> hatches;
        for (void* entity : entities) {
            auto* e = static_cast<ZcDbEntity*>(entity);
            if (auto* hatch = ZcDbHatch::cast(e))
                hatches.emplace_back(hatch);
            else
                delete e;
        }
        return hatches;
    }

    // A section as a drawing stores it (the current layout): the given
    // nodes, edges, borders and strata of set 0, top and bottom borders and
    // the polygon flag.
    struct Stored {
        // Positions are stations and elevations. Nodes are counted from 0 by their place in this
        // array, while the edge arrays below name the same nodes counted from 1.
        ZcGePoint2dArray nodes;
        ZcArray<int> edgeStarts, edgeEnds;
        // Per border: its nodes (numbers from 0) and its stratum's number.
        std::vector<std::pair<std::vector<int>, int>> borders;
        ZcGePoint2dArray top, bottom;
        // Says whether the strata polygons are sound. With false the section still has its nodes
        // and borders, but its strata are not hatched.
        bool correct = true;
    };
    // Writes the fields of a section by hand into a memory filer and lets the section read them
    // back. The sequence, types and counts must match what dwgInFields reads: one value too many
    // or too few shifts everything after it. The parts a test does not need are written as zero
    // counts and empty arrays.
    void store(const Stored& stored) {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ZcDbDwgFiler filer;
        // The base class's fields are taken from the section itself, so that it keeps the style
        // given in SetUp after reading.
        section->TqDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(7);
        filer.writeInt32(stored.nodes.length());
        for (int i = 0; i < stored.nodes.length(); ++i) {
            TqRsGeologySectionPoint point(nullptr, kSdMode0);
            point.setNumber(i);
            point.setType(TqRsGeologySectionPoint::kFree);
            point.setPosition(stored.nodes[i]);
            // A node lists the borders it lies on, counted from 1. The closing node of a ring
            // stands twice in the run but is found once, so the border is appended once.
            for (int b = 0; b < static_cast<int>(stored.borders.size()); ++b) {
                const auto& run = stored.borders[b].first;
                if (std::find(run.begin(), run.end(), i) != run.end()) point.borderAppend(b + 1);
            }
            point.dwgOutFields(&filer);
        }
        // Borders are grouped by stratum before writing, since a stratum's record lists all its
        // borders. For the square this gives one stratum, number 1, with border 1. The map writes
        // the strata in rising order of number.
        std::map<int, std::vector<int>> strata;
        for (int b = 0; b < static_cast<int>(stored.borders.size()); ++b)
            strata[stored.borders[b].second].push_back(b + 1);
        filer.writeInt32(static_cast<std::int32_t>(strata.size()));
        for (const auto& [number, borders] : strata) {
            TqRsGeologySectionStratum stratum(nullptr, kSdMode0);
            stratum.setNumber(number);
            // Stratum number n stands for elements[n - 1]; a number outside the list is written
            // without an element id instead of reading past the array.
            if (number >= 1 && number <= elements.length())
                stratum.setElementId(elements[number - 1]);
            for (int b : borders) stratum.borderAppend(b);
            stratum.dwgOutFields(&filer);
        }
        filer.writeInt32(static_cast<std::int32_t>(stored.borders.size()));
        for (int b = 0; b < static_cast<int>(stored.borders.size()); ++b) {
            TqRsGeologySectionBorder border(nullptr, kSdMode0);
            border.setNumber(b + 1);
            // The border takes its nodes in the order of the run. These points carry a number
            // alone; the positions were already written with the nodes above.
            for (int n : stored.borders[b].first) {
                TqRsGeologySectionPoint point(nullptr, kSdMode0);
                point.setNumber(n);
                border.pointAppend(&point);
            }
            border.stratumAppend(stored.borders[b].second);
            border.dwgOutFields(&filer);
        }
        ZcGeDwgIO::outFields(&filer, stored.edgeStarts);
        ZcGeDwgIO::outFields(&filer, stored.edgeEnds);
        for (int i = 0; i < 3; ++i) filer.writeInt32(0);
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        // The polygon flag from the test's description: strata hatches depend on it.
        filer.writeBool(stored.correct);
        TqRsGeologySectionLabelSet().dwgOutFields(&filer);
        filer.writeInt32(0);
        filer.writeInt32(0);
        ZcGeDwgIO::outFields(&filer, ZcGePoint2dArray());
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        filer.writeInt32(1);
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        ZcGeDwgIO::outFields(&filer, stored.top);
        ZcGeDwgIO::outFields(&filer, stored.bottom);
        filer.writeInt32(0);
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        // The strata outlines: each border's run of node numbers from 1.
        ZcGeIntArray polygonNodes;
        for (const auto& border : stored.borders)
            for (int n : border.first) polygonNodes.append(n + 1);
        ZcGeDwgIO::outFields(&filer, polygonNodes);
        filer.writeInt32(static_cast<std::int32_t>(stored.borders.size()));
        // Each border then gets a row of three: its stratum, and the first and last place of its
        // run in the array above, counted from 1 and both included. The square's row is 1, 1, 5; a
        // second border would start at 6.
        int first = 1;
        for (const auto& border : stored.borders) {
            const int length = static_cast<int>(border.first.size());
            for (std::int32_t value : {border.second, first, first + length - 1})
                filer.writeInt32(value);
            first += length;
        }
        ZcGeDwgIO::outFields(&filer, ZcGePoint2dArray());
        ZcGeDwgIO::outFields(&filer, ZcGePoint2dArray());
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        // The link to the extended data is part of the stored fields, so it is written again here;
        // reading the section back would otherwise lose the data set in SetUp.
        filer.writeHardPointerId(ZcDbHardPointerId(dataId));
        ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
        // Reading starts where the filer stands, so it has to go back to the beginning after the
        // last write.
        filer.rewind();
        ASSERT_EQ(section->dwgInFields(&filer), Zcad::eOk);
    }
    // A square of element 1 (stations 10 to 20, elevations 90 to 100) over
    // nothing; two boreholes listed.
    Stored square() {
        Stored stored;
        stored.nodes = ZcGePoint2dArray({{10, 90}, {20, 90}, {20, 100}, {10, 100}});
        stored.edgeStarts = ZcArray<int>({1, 2, 3, 4});
        stored.edgeEnds = ZcArray<int>({2, 3, 4, 1});
        stored.borders = {{{0, 1, 2, 3, 0}, 1}};
        stored.top = ZcGePoint2dArray({{10, 100}, {20, 100}});
        stored.bottom = ZcGePoint2dArray({{10, 90}, {20, 90}});
        return stored;
    }

    ZcDbObjectId siteId, lineId, dataId, viewId, styleId, sectionId;
    ZcDbObjectIdArray soilIds, elements, boreholes;
};

// ---- Drawing

TEST_F(SectionDrawing, AnAnalysedSectionIsDrawnThroughTheViewsTransformsInsideItsAxes) {
    analysed();
    const auto all = record();
    ASSERT_FALSE(all.empty());
    // Everything is clipped to the graph's side axes, a little widened.
    for (const auto& p : all) {
        // The clip is a rectangle that starts at the lower left corner, goes up the left side and
        // has its opposite corner at index 2. The expected x range is 999.999 to 1120.001: the
        // widening of 0.001 applies to the sides, while bottom and top stay at 0 and 60.
        ASSERT_EQ(p.clip.size(), 4u);
        EXPECT_NEAR(p.clip[0].x, kSdX0 - 0.001, 1e-9);
        EXPECT_NEAR(p.clip[2].x, kSdX0 + 120 * kSdKh + 0.001, 1e-9);
        EXPECT_NEAR(p.clip[0].y, 0.0, 1e-9);
        EXPECT_NEAR(p.clip[1].y, 30 * kSdKv, 1e-9);
    }
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
    ZcArray<ZcGePoint2d> nodes, top;
    section->getPointCoordiante(nodes);
    section->getSectionSurfaceBorder(top);
    // Takes a drawn point back to station and elevation and looks for a node there, so the test
    // does not depend on the order in which edges are drawn.
    const auto isNode = [&](const ZcGePoint3d& p) {
        for (const ZcGePoint2d& node : nodes)
            if (node.isEqualTo(sdUnDrawn(p), ZcGeTol(1e-9, 1e-9))) return true;
        return false;
    };
    // The top border: one line through the top border's points.
    const auto tops = ofColour(all, 0);
    ASSERT_EQ(tops.size(), 1u);
    ASSERT_EQ(tops[0].points.size(), static_cast<std::size_t>(top.length()));
    for (int i = 0; i < top.length(); ++i)
        EXPECT_TRUE(tops[0].points[i].isEqualTo(sdDrawn(top[i].x, top[i].y))) << i;
    // The network: one line per edge between two nodes.
    ZcArray<int> starts, ends;
    // The edges are asked for in the mode the section draws, so their number can be compared with
    // the number of lines.
    section->getEdges(starts, ends, kSdMode0);
    const auto edges = ofColour(all, 4);
    EXPECT_EQ(edges.size(), static_cast<std::size_t>(starts.length()));
    for (const auto& edge : edges) {
        ASSERT_EQ(edge.points.size(), 2u);
        EXPECT_TRUE(isNode(edge.points[0]) && isNode(edge.points[1]));
    }
    // Each borehole's three columns, outlined from its collar (100) to its
    // bottom, the consistency column 1 wide, the others 3.
    const auto outlines = [&](int component) {
        std::vector<tqheadless::RecordedPrimitive> closed;
        for (const auto& p : ofColour(all, component))
            if (p.points.size() == 5) closed.push_back(p);
        return closed;
    };
    // The thicknesses given in analysed(): 2 + 3, 3 + 3 and 4 + 3.
    const double depths[] = {5, 6, 7};
    const double stations[] = {0, 50, 100};
    for (int component : {7, 8, 9}) {
        const auto found = outlines(component);
        ASSERT_EQ(found.size(), 3u) << component;
        for (int i = 0; i < 3; ++i) {
            // The bounding box is used instead of single corners, so the outline may start at any
            // corner and run either way.
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const ZcGePoint3d& p : found[i].points) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            // At station 0 the axis is x = 1010. The consistency column spans 1009.5 to 1010.5,
            // the left one 1006.5 to 1009.5 and the right one 1010.5 to 1013.5, so the three touch
            // without overlapping.
            const double axis = sdDrawn(stations[i], 0).x;
            const double from = component == 9   ? axis - 0.5
                                : component == 8 ? axis - 3.5
                                                 : axis + 0.5;
            EXPECT_NEAR(x0, from, 1e-9) << component << " " << i;
            EXPECT_NEAR(x1 - x0, component == 9 ? 1.0 : 3.0, 1e-9);
            EXPECT_NEAR(y1, sdDrawn(0, 100).y, 1e-9);
            EXPECT_NEAR(y0, sdDrawn(0, 100 - depths[i]).y, 1e-9);
        }
    }
    // While dragging only the network is drawn.
    section.close();
    // The total equals the number of edges, which rules out any other primitive during a drag and
    // not just those of the columns.
    const auto dragged = record(true);
    EXPECT_EQ(ofColour(dragged, 4).size(), edges.size());
    EXPECT_EQ(dragged.size(), edges.size());
}

TEST_F(SectionDrawing, AFaultedViewIsDrawnPieceByPieceEachInItsOwnClip) {
    analysed();
    // Counted before the fault exists, as the measure for each of the two pieces afterwards.
    const std::size_t whole = ofColour(record(), 4).size();
    {
        ZcDbObjectPointer<SdView> view(viewId, ZcDb::kForWrite);
        view->setUseFaults(true);
        // One fault at station 50 and elevation 95 splits the graph in two; it is the first, so
        // its index is 0.
        ASSERT_EQ(view->faultNew(50, 95), 0);
    }
    const auto edges = ofColour(record(), 4);
    // Every edge in each of the two pieces, clipped to the piece.
    EXPECT_EQ(edges.size(), 2 * whole);
    // Counts the edges per clip, keyed by the clip's left and right side. Exact doubles work as
    // keys because the edges of one piece carry the same clip.
    std::map<std::pair<double, double>, int> clips;
    for (const auto& edge : edges) ++clips[{edge.clip[0].x, edge.clip[2].x}];
    ASSERT_EQ(clips.size(), 2u);
    double width = 0.0;
    for (const auto& [range, count] : clips) {
        EXPECT_EQ(count, static_cast<int>(whole));
        // Each clip is widened by 0.001 on both sides. With 0.002 taken off, the widths of the two
        // pieces must add up to the graph's full 120, leaving neither gap nor overlap.
        width += range.second - range.first - 0.002;
    }
    EXPECT_NEAR(width, 120 * kSdKh, 1e-9);
}

TEST_F(SectionDrawing, AViewsOwnSectionStyleReplacesTheSectionsOrHidesIt) {
    analysed();
    auto* own = new TqDbGeologySectionStyle();
    // Index 3 is not given to any component of the section's own style, whose colours start at 10,
    // so green lines can only come from the view's style.
    ZcCmColor colour;
    colour.setColorIndex(3);
    own->display2dElementBorder()->setVisible(true);
    own->display2dElementBorder()->setColor(colour);
    const ZcDbObjectId ownId = tqtest::addObject(db(), own);
    const std::size_t edges = ofColour(record(), 4).size();
    ASSERT_GT(edges, 0u);
    {
        ZcDbObjectPointer<SdView> view(viewId, ZcDb::kForWrite);
        view->setOverloadStyle(true);
        view->setSectionStyleId(ownId);
    }
    auto all = record();
    EXPECT_TRUE(ofColour(all, 4).empty());
    std::size_t green = 0;
    // At least as many, not exactly as many: a borehole drawn without columns is also a line of
    // two points in the network's colour.
    for (const auto& p : all) green += p.traits.colorIndex == 3 && p.points.size() == 2;
    EXPECT_GE(green, edges);
    // A style that does not open: the view is passed over.
    ZcDbObjectPointer<SdView>(viewId, ZcDb::kForWrite)->setSectionStyleId(ZcDbObjectId());
    EXPECT_TRUE(record().empty());
}

TEST_F(SectionDrawing, TheTopBorderNeedsTwoBoreholesAndTheBottomIsDrawnInPieces) {
    project({addBorehole(10, {{0, 10}}), addBorehole(20, {{0, 10}})});
    Stored stored = square();
    // a, separator, b, c: the lone a is no line.
    stored.bottom = ZcGePoint2dArray({{10, 90}, {kSdSep, kSdSep}, {15, 91}, {20, 90}});
    // The section is stored after project(), and the checks below rely on it holding the given
    // borders rather than ones computed from the boreholes.
    store(stored);
    auto all = record();
    ASSERT_EQ(ofColour(all, 0).size(), 1u);
    const auto bottoms = ofColour(all, 1);
    ASSERT_EQ(bottoms.size(), 1u);
    ASSERT_EQ(bottoms[0].points.size(), 2u);
    EXPECT_TRUE(bottoms[0].points[0].isEqualTo(sdDrawn(15, 91)));
    EXPECT_TRUE(bottoms[0].points[1].isEqualTo(sdDrawn(20, 90)));

    // The stored borders are left as they are and one borehole is taken away. The top border
    // disappears while the bottom one is still drawn, so the limit of two boreholes applies to the
    // top alone.
    project({boreholes[0]});
    all = record();
    EXPECT_TRUE(ofColour(all, 0).empty());
    EXPECT_EQ(ofColour(all, 1).size(), 1u);
}

TEST_F(SectionDrawing, StrataAreHatchedThreeTimesOnlyWhenThePolygonsAreCorrect) {
    project({addBorehole(10, {{0, 10}}), addBorehole(20, {{0, 10}})});
    Stored stored = square();
    store(stored);
    // The borehole columns have hatches too. With the three columns hidden, the exploded hatches
    // are those of the strata and can be counted.
    for (int c : {7, 8, 9}) showComponent(c, false);
    auto hatches = explodedHatches();
    ASSERT_EQ(hatches.size(), 3u);
    // Background, main soil, included soil; each over the square in the view.
    EXPECT_EQ(CString(hatches[0]->patternName()).CompareNoCase(L"SOLID"), 0);
    EXPECT_EQ(CString(hatches[1]->patternName()), CString(L"ANSI31"));
    EXPECT_NEAR(hatches[1]->patternAngle(), 0.7, 1e-12);
    EXPECT_NEAR(hatches[1]->patternScale(), 3.0, 1e-12);
    EXPECT_EQ(CString(hatches[2]->patternName()), CString(L"AR-SAND"));
    EXPECT_NEAR(hatches[2]->patternAngle(), 0.2, 1e-12);
    EXPECT_NEAR(hatches[2]->patternScale(), 0.5, 1e-12);
    // Without element colours main and inclusion take the component's.
    EXPECT_EQ(hatches[1]->color().colorIndex(), sdColourOf(5));
    std::int32_t type = 0;
    ZcGePoint2dArray loop;
    ZcGeDoubleArray bulges;
    // The loop is in drawing coordinates: the corner at station 10, elevation 90 is expected at
    // (1020, 20) and the one at station 20, elevation 100 at (1030, 40).
    ASSERT_EQ(hatches[1]->getLoopAt(0, type, loop, bulges), Zcad::eOk);
    for (const ZcGePoint2d& corner : {ZcGePoint2d(10, 90), ZcGePoint2d(20, 100)}) {
        const ZcGePoint3d at = sdDrawn(corner.x, corner.y);
        EXPECT_TRUE(loop.contains(ZcGePoint2d(at.x, at.y)));
    }

    // The same nodes and borders with the flag off give no hatch at all, so the flag is what
    // decides, not the geometry.
    stored.correct = false;
    store(stored);
    EXPECT_TRUE(explodedHatches().empty());
}

// A view a drawing may hold anywhere its place is taken: its strata are
// hatched far from the origin, and the drawing still ends. A place beyond
// what a view keeps is refused, the view staying where it was.
TEST_F(SectionDrawing, AViewFarFromTheOriginIsDrawnInBoundedTime) {
    // The soils' predefined patterns, from a pattern file of the test's own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("geology-far-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "zwcadiso.pat") << "*ANSI31, lines\n45, 0,0, 0,3.175\n"
                                              "*DOTS, dots\n0, 0,0, 0,1, 0,-1\n"
                                              "*AR-SAND, dashes\n37.5, 0,0, 1,1, 0.5,-0.5\n";
    // The support folders belong to the host application and outlast this test, so the old list is
    // kept and set again at the end.
    const std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    project({addBorehole(10, {{0, 10}}), addBorehole(20, {{0, 10}})});
    store(square());
    // The order of the places matters, as each refusal is measured against the place before it.
    // 7e307 comes twice: first while the view is still at 0, then after 1e149 was taken, where the
    // view must stay at 1e149.
    const struct {
        double far;
        bool taken;
    } places[] = {{1e308, false}, {-1e308, false}, {7e307, false}, {-1e150, true},
                  {1e149, true},  {7e307, false},  {1e20, true}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.far);
        double before = 0;
        {
            ZcDbObjectPointer<SdView> view(viewId, ZcDb::kForWrite);
            before = view->position().y;
            view->setPosition(ZcGePoint3d(kSdX0, place.far, 0));
            EXPECT_EQ(view->position().y, place.taken ? place.far : before);
        }
        // Where the view should really be now: the new place if it was taken, otherwise the old
        // one.
        const double at = place.taken ? place.far : before;
        std::vector<tqheadless::RecordedPrimitive> drawn;
        // Hatching far from the origin must not step through its lines from there, so the drawing
        // has to finish within 30 seconds.
        tqtest::endsWithin(std::chrono::seconds(30), "drawing a section in a view far out",
                           [&] { drawn = record(); });
        // Something must be drawn, or the position check below would pass with nothing to look at.
        EXPECT_GT(drawn.size(), 0u);
        // Drawn where the view is: within its graph's height of its place.
        for (const auto& primitive : drawn)
            for (const ZcGePoint3d& point : primitive.points)
                ASSERT_LE(std::fabs(point.y - at), 1e3 + 1e-9 * std::fabs(at)) << point.y;
    }
    zcdbHostApplicationServices()->setSupportFolders(saved);
    std::filesystem::remove_all(folder);
}

TEST_F(SectionDrawing, ASolidMainSoilKeepsTheHatchsAngleAndScale) {
    project({addBorehole(10, {{1, 10}}), addBorehole(20, {{1, 10}})});
    Stored stored = square();
    // The same ring given to stratum 2, which store() links to the second element, the one with
    // the solid main soil.
    stored.borders = {{{0, 1, 2, 3, 0}, 2}};
    store(stored);
    for (int c : {7, 8, 9}) showComponent(c, false);
    const auto hatches = explodedHatches();
    ASSERT_EQ(hatches.size(), 3u);
    EXPECT_EQ(CString(hatches[1]->patternName()).CompareNoCase(L"solid"), 0);
    // The soil was given angle 0.7 and scale 3.0 in SetUp. A solid fill does not take them over
    // and keeps 0 and 1.
    EXPECT_EQ(hatches[1]->patternAngle(), 0.0);
    EXPECT_EQ(hatches[1]->patternScale(), 1.0);
    // The included soil's own pattern, angle and scale.
    EXPECT_EQ(CString(hatches[2]->patternName()), CString(L"DOTS"));
    EXPECT_NEAR(hatches[2]->patternAngle(), 0.2, 1e-12);
}

TEST_F(SectionDrawing, ProbeSignsByTypeAndNothingForAnUnknownType) {
    const ZcDbObjectId id = addBorehole(10, {{0, 10}});
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForWrite);
        // The type also sets the depth: type 0 lies at 1, type 3 at 4, type 1 at 2 and type 2 at
        // 3. Type 3 is the unknown one and is appended second, so the test also shows that
        // skipping it does not end the drawing of the signs after it.
        for (int type : {0, 3, 1, 2})
            borehole->probeAppend(1.0 + type, static_cast<TqGo::ProbeType>(type));
    }
    project({id, addBorehole(20, {{0, 10}})});
    store(square());
    const auto signs = ofColour(record(), 15);
    ASSERT_EQ(signs.size(), 3u);
    // Offsets 0.5 and 0.5, size 1, depths drawn at the vertical scale.
    const auto centre = [&](double depth) {
        // Stations run from the sample line's first vertex, this borehole.
        const ZcGePoint3d collar = sdDrawn(0, 100);
        // The collar is drawn at (1010, 40), so a sign 1 deep has its centre at (1010.5, 38.5):
        // the depth is doubled by the vertical scale, the offsets are not scaled.
        return ZcGePoint3d(collar.x + 0.5, collar.y - depth * kSdKv + 0.5, 0.0);
    };
    // Type 0 is a triangle with its apex half a unit above the centre, type 1 a square starting at
    // its upper left corner, type 2 a circle of radius 0.5. All fit the same sign size of 1.
    EXPECT_EQ(signs[0].kind, Kind::kPolygon);
    ASSERT_EQ(signs[0].points.size(), 3u);
    EXPECT_TRUE(signs[0].points[0].isEqualTo(centre(1.0) + ZcGeVector3d(0, 0.5, 0)));
    EXPECT_EQ(signs[1].kind, Kind::kPolygon);
    ASSERT_EQ(signs[1].points.size(), 4u);
    EXPECT_TRUE(signs[1].points[0].isEqualTo(centre(2.0) + ZcGeVector3d(-0.5, 0.5, 0)));
    EXPECT_EQ(signs[2].kind, Kind::kCircle);
    EXPECT_TRUE(signs[2].center.isEqualTo(centre(3.0)));
    EXPECT_DOUBLE_EQ(signs[2].radius, 0.5);
    for (const auto& sign : signs) EXPECT_EQ(sign.traits.fillType, kZcGiFillAlways);
}

TEST_F(SectionDrawing, WithoutColumnsABoreholeIsOneLineFromCollarToBottom) {
    const ZcDbObjectId id = addBorehole(10, {{0, 4}, {1, 3}});
    project({id, addBorehole(20, {{0, 7}})});
    store(square());
    for (int c : {7, 8, 9}) showComponent(c, false);
    // The columns' borders and hatches, components 18 to 21, are still visible in the style. That
    // nothing appears in their colours shows that they go together with the hidden columns.
    const auto all = record();
    // Stations run from the first borehole: 0 and 10; both are 7 deep.
    for (double station : {0.0, 10.0}) {
        bool found = false;
        // The line is drawn in the network's colour, so it is searched for among the edges: at
        // station 0 it runs from (1010, 40) down to (1010, 26).
        for (const auto& p : ofColour(all, 4))
            found |= p.points.size() == 2 && p.points[0].isEqualTo(sdDrawn(station, 100)) &&
                     p.points[1].isEqualTo(sdDrawn(station, 93));
        EXPECT_TRUE(found) << station;
    }
    for (int c : {7, 8, 9, 18, 19, 20, 21}) EXPECT_TRUE(ofColour(all, c).empty()) << c;
}

// ---- Picture

TEST_F(SectionDrawing, APictureShowsASectionInAView) {
    // Each soil fills its strata in its own colour over the element's.
    auto* elementStyle = new TqDbGeologyElementStyle();
    // The hatch takes its colour from the soil and the background from the element. Both are given
    // the same index in the loop below, so each stratum appears as one even colour.
    elementStyle->setColor2dHatch(TqDbGeologyElementStyle::kColorGround);
    elementStyle->setColor2dBackground(TqDbGeologyElementStyle::kColorElement);
    const ZcDbObjectId elementStyleId = tqtest::addObject(db(), elementStyle);
    const int soilColours[] = {40, 150};
    for (int i = 0; i < 2; ++i) {
        ZcCmColor colour;
        colour.setColorIndex(static_cast<std::uint16_t>(soilColours[i]));
        {
            ZcDbObjectPointer<TqDbGeologyClassGround> soil(soilIds[i], ZcDb::kForWrite);
            soil->setHatchMainName(L"SOLID");
            soil->setColorMain(colour);
        }
        ZcDbObjectPointer<TqDbGeologyElement> element(elements[i], ZcDb::kForWrite);
        element->setStyleId(elementStyleId);
        element->setColor(colour);
    }
    {
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
        style->setUseElementColor(true);
        // Pairs of a component's number, as in componentOf, and a colour index. The components not
        // named keep the colours from SetUp.
        const std::pair<int, int> colours[] = {{0, 1}, {1, 5}, {4, 7},  {6, 4},  {7, 8},
                                               {8, 8}, {9, 8}, {15, 1}, {18, 7}, {19, 8}};
        for (const auto& [component, index] : colours) {
            ZcCmColor colour;
            colour.setColorIndex(static_cast<std::uint16_t>(index));
            componentOf(*style.object(), component)->setColor(colour);
        }
    }
    ZcDbObjectId aquiferId;
    {
        auto* aquifer = new TqDbGeologyAquifer();
        aquifer->setGeologySiteId(siteId);
        aquiferId = tqtest::addObject(db(), aquifer);
        ZcDbObjectPointer<TqDbGeologyAquifer>(aquiferId, ZcDb::kForWrite)->updateReferences();
    }
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
    ZcDbObjectIdArray ids;
    const double layers[][2] = {{2, 3}, {4, 2}, {3, 4}};
    const double water[] = {1.5, 2.5, 2.0};
    for (int i = 0; i < 3; ++i) {
        ids.append(addBorehole(50.0 * i, {{0, layers[i][0]}, {1, layers[i][1]}}));
        // The borehole stays open for write until the end of each turn of the loop, so all three
        // are closed before project() and the analysis read them.
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(ids.last(), ZcDb::kForWrite);
        // The deepest probe lies at 4.5 and the shallowest borehole is 2 + 3 = 5 deep, so the
        // probes fall inside each of the three.
        borehole->probeAppend(1.0, TqGo::kProbeDisturbed);
        borehole->probeAppend(3.0, TqGo::kProbeUndisturbed);
        borehole->probeAppend(4.5, TqGo::kProbeWater);
        borehole->aquiferAppend(aquiferId, water[i]);
    }
    project(ids);
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ASSERT_TRUE(section->analysis(true));
        ASSERT_TRUE(section->createPolygon());
        // One aquifer met in three boreholes is joined into a single border rather than one for
        // each pair.
        EXPECT_EQ(section->aquiferBorderCount(), 1);
    }
    // Recorded as for a plot, because the picture has a white page and the colours should suit
    // that background.
    const auto recorded = record(false, true);
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(
        tqheadless::writeSvg(sdPicture("geology_section.svg"), tqheadless::renderSvg(recorded)));
    std::string error;
    // An empty result means that rendering failed; the reason is then in the error string.
    const std::string png = tqheadless::renderPng(recorded, 900, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(sdPicture("geology_section.png"), std::ios::binary) << png;
}

// ---- SdGrips

struct SdGrips {
    ZcDbGripDataPtrArray grips;
    ~SdGrips() {
        for (ZcDbGripData* grip : grips) delete grip;
    }
    // The app data is untyped; the cast holds because these grips all come from
    // Section::getGripPoints, which attaches a GripAppData to each.
    const Section::GripAppData& at(int i) const {
        return *static_cast<const Section::GripAppData*>(grips[i]->appData());
    }
    int ofKind(int kind) const {
        int n = 0;
        for (int i = 0; i < grips.length(); ++i) n += at(i).kind == kind;
        return n;
    }
};

TEST_F(SectionDrawing, BoreholeNodesBelowTheCollarHaveGripsAtTheirDrawingPoints) {
    analysed();
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
    SdGrips made;
    ASSERT_EQ(section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    // Asking for grips also notes the section in a static member. It is shared by all sections, so
    // it names the one asked last.
    EXPECT_EQ(Section::m_pStaticSection, section.object());
    // Two boundaries below the collar in each of three boreholes.
    EXPECT_EQ(made.ofKind(Section::kGripBoreholeNode), 6);
    for (int i = 0; i < made.grips.length(); ++i) {
        // The view index is 0 because there is a single view. The point index leads back to the
        // node, whose position mapped into the view must be where the grip stands.
        const Section::GripAppData& record = made.at(i);
        EXPECT_EQ(record.reserved, 0);
        EXPECT_EQ(record.viewIndex, 0);
        const TqRsGeologySectionPoint* node = section->pointAt(record.pointIndex, kSdMode0);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(
            made.grips[i]->gripPoint().isEqualTo(sdDrawn(node->position().x, node->position().y)));
        if (record.kind == Section::kGripBoreholeNode) {
            // Boundary 0 would be the collar, which has no grip. The first borehole has boundary 1
            // at 98 and boundary 2 at 95; grips that are not on a borehole carry -1.
            EXPECT_GE(record.layerBoundary, 1);
            EXPECT_LE(record.layerBoundary, 2);
        } else {
            EXPECT_EQ(record.layerBoundary, -1);
        }
    }
    // Tells the section that its grips are going away, as the host does when a selection ends.
    section->gripStatus(ZcDb::kGripsToBeDeleted);
}

TEST_F(SectionDrawing, PinchOutGripsFollowTheirSwitchLensGripsTheirOwn) {
    {
        // The sides widened: their free nodes are lens nodes.
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
        style->setExtrapolateLeftSide(true);
        style->setSectionLeftSideWidth(5.0);
    }
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
    // Element 1 wedges out between the first two boreholes.
    project(
        {addBorehole(0, {{0, 2}, {1, 3}}), addBorehole(50, {{1, 5}}), addBorehole(100, {{1, 5}})});
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ASSERT_TRUE(section->analysis(true));
        section->createPolygon();
    }
    // Sets both switches, asks for fresh grips and returns the number of pinch-out and lens grips.
    // The style is closed before the section is opened, so the grips are made from the new
    // switches.
    const auto count = [&](bool thinning, bool lens) {
        {
            ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
            style->setShowGripThinning(thinning);
            style->setShowGripThinningLens(lens);
        }
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        SdGrips made;
        EXPECT_EQ(section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        const auto kinds = std::make_pair(made.ofKind(Section::kGripPinchOutNode),
                                          made.ofKind(Section::kGripLensNode));
        section->gripStatus(ZcDb::kGripsToBeDeleted);
        return kinds;
    };
    const auto both = count(true, true);
    // Both kinds must be present to begin with, or the zeros expected below would prove nothing.
    ASSERT_GT(both.first, 0);
    ASSERT_GT(both.second, 0);
    const auto noThinning = count(false, true);
    EXPECT_EQ(noThinning.first, 0);
    // Each switch leaves the count of the other kind unchanged, which shows that the two do not
    // affect each other.
    EXPECT_EQ(noThinning.second, both.second);
    const auto noLens = count(true, false);
    EXPECT_EQ(noLens.first, both.first);
    EXPECT_EQ(noLens.second, 0);
}

// Element 1 wedges out between the first two boreholes; the left side is
// widened by 5.
void wedge(SectionDrawing& t) {
    {
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(t.styleId, ZcDb::kForWrite);
        style->setExtrapolateLeftSide(true);
        style->setSectionLeftSideWidth(5.0);
    }
    ZcDbObjectPointer<TqDbGeologySite>(t.siteId, ZcDb::kForWrite)->analysis();
    t.project({t.addBorehole(0, {{0, 2}, {1, 3}}), t.addBorehole(50, {{1, 5}}),
               t.addBorehole(100, {{1, 5}})});
    ZcDbObjectPointer<TqDbGeologySite>(t.siteId, ZcDb::kForWrite)->analysis();
    ZcDbObjectPointer<Section> section(t.sectionId, ZcDb::kForWrite);
    ASSERT_TRUE(section->analysis(true));
    ASSERT_TRUE(section->createPolygon());
}

// The first grip record of the kind, copied before the grips go.
bool firstGripOfKind(SectionDrawing& t, int kind, Section::GripAppData& found) {
    ZcDbObjectPointer<Section> section(t.sectionId, ZcDb::kForRead);
    SdGrips made;
    section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    bool any = false;
    for (int i = 0; i < made.grips.length() && !any; ++i)
        if (made.at(i).kind == kind) {
            found = made.at(i);
            any = true;
        }
    section->gripStatus(ZcDb::kGripsToBeDeleted);
    return any;
}

TEST_F(SectionDrawing, APinchOutNodeMovesFreelyOrSlidesAlongItsPath) {
    wedge(*this);
    Section::GripAppData grip;
    ASSERT_TRUE(firstGripOfKind(*this, Section::kGripPinchOutNode, grip));
    ZcGePoint2d old;
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        // The position before the drag, taken from the node in stations and elevations.
        old = section->pointAt(grip.pointIndex, kSdMode0)->position();
    }
    // Free: the node goes where it is dragged, along the ground here.
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ZcDbVoidPtrArray data;
        data.append(&grip);
        // The offset is in drawing units, so 5 along x is 5 stations. The node must turn up at its
        // new place and be gone from the old one, and the polygons must still be correct.
        ASSERT_EQ(section->moveGripPointsAt(data, ZcGeVector3d(5 * kSdKh, 0, 0), 0), Zcad::eOk);
        ZcArray<ZcGePoint2d> nodes;
        section->getPointCoordiante(nodes);
        EXPECT_TRUE(nodes.contains(ZcGePoint2d(old.x + 5, old.y))) << old.x << " " << old.y;
        EXPECT_FALSE(nodes.contains(old));
        EXPECT_TRUE(section->isCorrect());
        // A free move has no path to follow, so none is left behind for drawing.
        EXPECT_TRUE(section->admissiblePath().isEmpty());
    }
    // Sliding: the node lands on its admissible path, which the drag shows.
    ASSERT_TRUE(firstGripOfKind(*this, Section::kGripPinchOutNode, grip));
    Section::grip_contextMenuItemIndexFunc(2);
    ASSERT_EQ(Section::m_eThinningMoveMode, Section::kThinningMoveSlide);
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        ZcDbVoidPtrArray data;
        data.append(&grip);
        // The offset of -3 stations and -2 metres is not meant to end on the path; the node has to
        // be brought onto it.
        ASSERT_EQ(section->moveGripPointsAt(data, ZcGeVector3d(-3 * kSdKh, -2 * kSdKv, 0), 0),
                  Zcad::eOk);
        // The path is copied and then checked segment by segment. The node may lie anywhere along
        // a segment, so comparing it with the path's points would not be enough.
        const ZcArray<ZcGePoint2d> path = section->admissiblePath();
        ASSERT_GE(path.length(), 2);
        const ZcGePoint2d moved = section->pointAt(grip.pointIndex, kSdMode0)->position();
        bool onPath = false;
        for (int i = 0; i + 1 < path.length(); ++i)
            onPath |= ZcGeLineSeg2d(path[i], path[i + 1]).isOn(moved, ZcGeTol(1e-6, 1e-6));
        EXPECT_TRUE(onPath) << moved.x << " " << moved.y;
    }
    const auto dragged = record(true);
    // Index 1 belongs to no component of the style, so these two primitives are what sliding adds
    // to the network during a drag.
    int red = 0;
    for (const auto& p : dragged) red += p.traits.colorIndex == 1;
    EXPECT_EQ(red, 2);
}

TEST_F(SectionDrawing, ALensNodeMovesWhereItIsDragged) {
    wedge(*this);
    Section::GripAppData grip;
    ASSERT_TRUE(firstGripOfKind(*this, Section::kGripLensNode, grip));
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    const ZcGePoint2d old = section->pointAt(grip.pointIndex, kSdMode0)->position();
    ZcDbVoidPtrArray data;
    data.append(&grip);
    // A drag of 2 drawing units down is 1 metre at the vertical scale, so the node is expected
    // exactly 1 lower at the same station.
    ASSERT_EQ(section->moveGripPointsAt(data, ZcGeVector3d(0, -1 * kSdKv, 0), 0), Zcad::eOk);
    ZcArray<ZcGePoint2d> nodes;
    section->getPointCoordiante(nodes);
    EXPECT_TRUE(nodes.contains(ZcGePoint2d(old.x, old.y - 1))) << old.x << " " << old.y;
}

TEST_F(SectionDrawing, GripsAreRefusedByAHiddenNetworkOrAFaultedView) {
    analysed();
    // Asks for grips and returns the status as a number, 0 being eOk. It also checks that a
    // refusal leaves no grips in the array, whatever the reason for it.
    const auto status = [&] {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        SdGrips made;
        const Zcad::ErrorStatus es =
            section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
        EXPECT_TRUE(es == Zcad::eOk || made.grips.isEmpty());
        section->gripStatus(ZcDb::kGripsToBeDeleted);
        return static_cast<int>(es);
    };
    EXPECT_EQ(status(), 0);
    // Turning faults on is enough for the refusal; no fault has been added to the view.
    ZcDbObjectPointer<SdView>(viewId, ZcDb::kForWrite)->setUseFaults(true);
    EXPECT_EQ(status(), 1);
    ZcDbObjectPointer<SdView>(viewId, ZcDb::kForWrite)->setUseFaults(false);
    {
        // A second view drawn in pieces takes back the first view's grips.
        auto* second = new SdView();
        second->setSampleLineId(lineId);
        second->setUseFaults(true);
        const ZcDbObjectId secondId = tqtest::addToModelSpace(db(), second);
        ZcDbObjectPointer<SdView>(secondId, ZcDb::kForWrite)->updateReferences();
        // The first view alone would give its grips, as seen above. The refusal of the second one
        // applies to the whole call.
        EXPECT_EQ(status(), 1);
        ZcDbObjectPointer<SdView>(secondId, ZcDb::kForWrite)->setUseFaults(false);
        // With faults off in both views the grips are back, so it was the faults and not the
        // second view that led to the refusal.
        EXPECT_EQ(status(), 0);
        ZcDbObjectPointer<SdView>(secondId, ZcDb::kForWrite)->setUseFaults(true);
    }
    // The second view is left with faults on and dropped from the line, and the first one is
    // listed again. A refusal after this can only come from the hidden network.
    ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->viewRemoveAll();
    ZcDbObjectPointer<SdView>(viewId, ZcDb::kForWrite)->updateReferences();
    showComponent(4, false);
    EXPECT_EQ(status(), 1);
    // Without its data a section has neither grips nor drawing.
    showComponent(4, true);
    // The network is visible again at this point, so the missing data is the one reason left for
    // having no grips.
    ZcDbObjectPointer<Section>(sectionId, ZcDb::kForWrite)
        ->setGeologyExtendedDataId(ZcDbObjectId());
    EXPECT_EQ(status(), 1);
    EXPECT_TRUE(record().empty());
}

// The grips themselves carry only their tooltip and drawing callbacks: the
// context-menu function is the class's, not installed on them.
TEST_F(SectionDrawing, TheContextMenuChoosesTheMoveModeUntilTheNextGrips) {
    analysed();
    // Item 3 selects mode 2, and item 2 selects sliding in the pinch-out test. Item 0 below
    // selects nothing and leaves the mode as it was.
    Section::grip_contextMenuItemIndexFunc(3);
    EXPECT_EQ(Section::m_eThinningMoveMode, 2);
    Section::grip_contextMenuItemIndexFunc(0);
    EXPECT_EQ(Section::m_eThinningMoveMode, 2);
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
    SdGrips made;
    section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    // Fetching grips starts again with mode 0, so a choice from the menu lasts until the next time
    // grips are made.
    EXPECT_EQ(Section::m_eThinningMoveMode, 0);
    ASSERT_FALSE(made.grips.isEmpty());
    for (const ZcDbGripData* grip : made.grips) {
        EXPECT_EQ(grip->toolTipFunc(), &Section::grip_toolTipFunc);
        EXPECT_EQ(grip->worldDraw(), &Section::grip_worldDraw);
        EXPECT_EQ(grip->contextMenuItemIndexFunc(), nullptr);
        EXPECT_EQ(grip->rtClk(), nullptr);
    }
    section->gripStatus(ZcDb::kGripsToBeDeleted);
}

TEST_F(SectionDrawing, DraggingABoreholeBoundaryRecordsTheNewPowersOnlyWithinItsLayers) {
    analysed();
    // The grips of the first borehole's boundaries 1 (at 98) and 2 (at 95).
    std::map<int, Section::GripAppData> first;
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        SdGrips made;
        section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
        for (int i = 0; i < made.grips.length(); ++i) {
            const auto& record = made.at(i);
            if (record.kind == Section::kGripBoreholeNode &&
                section->pointAt(record.pointIndex, kSdMode0)->boreholeId() == boreholes[0])
                first[record.layerBoundary] = record;
        }
        section->gripStatus(ZcDb::kGripsToBeDeleted);
    }
    ASSERT_EQ(first.size(), 2u);
    // One drag of a boundary and what it should record: the indices of the changed layers and
    // their new thicknesses. Empty lists mean that the drag is accepted but changes no layer.
    struct Case {
        int boundary;
        double to;  // the elevation dragged to
        std::vector<int> layers;
        std::vector<double> powers;
    } cases[] = {
        // Between the layers: the upper one from 100, the lower one to 95.
        {1, 97.0, {0, 1}, {3.0, 2.0}},
        // Out of the span of the two layers: nothing.
        {1, 94.0, {}, {}},
        {1, 100.5, {}, {}},
        // The bottom: the last layer from 98 down to where it is dragged.
        {2, 93.5, {1}, {4.5}},
        // The bottom above the last layer's top: nothing.
        {2, 98.5, {}, {}},
    };
    for (const Case& c : cases) {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
        Section::GripAppData record = first[c.boundary];
        // The start is read from the node for each case instead of assuming 98 or 95, so a case
        // does not depend on where the one before left the node. From 98 to 97 the offset is -1 *
        // 2 = -2 drawing units.
        const double from = section->pointAt(record.pointIndex, kSdMode0)->position().y;
        ZcDbVoidPtrArray data;
        data.append(&record);
        ASSERT_EQ(section->moveGripPointsAt(data, ZcGeVector3d(0, (c.to - from) * kSdKv, 0), 0),
                  Zcad::eOk);
        // The drag is noted together with its borehole even where no layer changes, which tells an
        // accepted drag without result from one that was turned away.
        EXPECT_TRUE(section->isBoreholeElementDraging());
        EXPECT_EQ(section->draggedBoreholeId(), boreholes[0]);
        // Dragging boundary 1 to 97 gives the upper layer 100 - 97 = 3 and the lower one 97 - 95 =
        // 2. Dragging boundary 2 to 93.5 gives the last layer 98 - 93.5 = 4.5.
        ASSERT_EQ(section->layerEditIndices().length(), static_cast<int>(c.layers.size()))
            << c.boundary << " " << c.to;
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(section->layerEditIndices()[i], c.layers[i]);
            EXPECT_NEAR(section->layerEditPowers()[i], c.powers[i], 1e-9);
        }
        // Clears the mark between the cases. Without this the last check of the test would see it
        // still set from an earlier drag.
        section->setBoreholeElementDraging(false);
    }
    // Several grips at once, and a drag out of the graph, change nothing.
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    Section::GripAppData a = first[1], b = first[2];
    ZcDbVoidPtrArray two;
    two.append(&a);
    two.append(&b);
    // Two records of the same borehole in one call are refused with an error, unlike the next
    // case.
    EXPECT_EQ(static_cast<int>(section->moveGripPointsAt(two, ZcGeVector3d(0, -2, 0), 0)), 1);
    ZcDbVoidPtrArray one;
    one.append(&a);
    // 1000 drawing units are 500 metres at the vertical scale, far below the graph's lower edge at
    // 80. The call reports eOk but no drag is noted.
    EXPECT_EQ(section->moveGripPointsAt(one, ZcGeVector3d(0, -1000, 0), 0), Zcad::eOk);
    EXPECT_FALSE(section->isBoreholeElementDraging());
}

TEST_F(SectionDrawing, ADragToAPowerTheLayerRefusesIsRefusedAndRecordsNothing) {
    analysed();
    Section::GripAppData boundary{};
    bool found = false;
    {
        ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
        SdGrips made;
        section->getGripPoints(made.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
        for (int i = 0; i < made.grips.length() && !found; ++i) {
            const auto& record = made.at(i);
            found = record.kind == Section::kGripBoreholeNode && record.layerBoundary == 1 &&
                    section->pointAt(record.pointIndex, kSdMode0)->boreholeId() == boreholes[0];
            // Copied here because the record must outlast the grips that are released below.
            if (found) boundary = record;
        }
        section->gripStatus(ZcDb::kGripsToBeDeleted);
    }
    ASSERT_TRUE(found);
    // Layers so thick that the lower one's bottom lies beyond any number:
    // the power the lower layer would take down to it is not finite either,
    // and the layer's setter refuses it, while the upper one's is fine.
    {
        // Reactors are off while the thicknesses change, and the former setting is put back
        // afterwards. The borehole is closed before that, so its closing falls within the quiet
        // span too.
        const bool active = tqgoIsReactorActive();
        tqgoSetReactorActive(false);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[0], ZcDb::kForWrite);
        // Each thickness is a finite number the setter accepts, but two of them add up to 2e308,
        // more than a double can hold. The bottom of the lower layer therefore becomes minus
        // infinity.
        for (int layer : {0, 1}) ASSERT_EQ(borehole->elementAt(layer)->setPower(1e308), Zcad::eOk);
        borehole.close();
        tqgoSetReactorActive(active);
    }
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForWrite);
    ZcArray<ZcGePoint2d> nodesBefore;
    section->getPointCoordiante(nodesBefore, kSdMode0);
    const double from = section->pointAt(boundary.pointIndex, kSdMode0)->position().y;
    ZcDbVoidPtrArray data;
    data.append(&boundary);
    // Moving the boundary to 97 would give the upper layer a valid 3 and the lower one an infinite
    // thickness. The refusal must cover both: no drag is noted, no layer is recorded and the nodes
    // stay as they were.
    EXPECT_EQ(section->moveGripPointsAt(data, ZcGeVector3d(0, (97.0 - from) * kSdKv, 0), 0),
              Zcad::eInvalidInput);
    EXPECT_FALSE(section->isBoreholeElementDraging());
    EXPECT_TRUE(section->layerEditIndices().isEmpty());
    EXPECT_TRUE(section->layerEditPowers().isEmpty());
    ZcArray<ZcGePoint2d> nodes;
    section->getPointCoordiante(nodes, kSdMode0);
    EXPECT_EQ(nodes, nodesBefore);
}

TEST_F(SectionDrawing, SnapsFindTheNetworkOnlyInsideTheView) {
    analysed();
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
    ZcArray<ZcGePoint2d> nodes;
    section->getPointCoordiante(nodes);
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    // The cursor stands at station 50, elevation 95, on the middle borehole. Each snap found is
    // mapped back and must be a node of the network.
    ASSERT_EQ(section->getOsnapPoints(ZcDb::kOsModeEnd, 0, sdDrawn(50, 95), sdDrawn(50, 95),
                                      ZcGeMatrix3d(), snaps, ids),
              Zcad::eOk);
    ASSERT_FALSE(snaps.isEmpty());
    for (const ZcGePoint3d& snap : snaps) {
        bool onNode = false;
        for (const ZcGePoint2d& node : nodes) onNode |= node.isEqualTo(sdUnDrawn(snap));
        EXPECT_TRUE(onNode);
    }
    // Emptied so that the second query is judged by its own result and not by the points already
    // found.
    snaps.setLogicalLength(0);
    // Station 500 lies far beyond the view's end at 110. The call still succeeds; it simply finds
    // nothing.
    ASSERT_EQ(section->getOsnapPoints(ZcDb::kOsModeEnd, 0, sdDrawn(500, 95), sdDrawn(500, 95),
                                      ZcGeMatrix3d(), snaps, ids),
              Zcad::eOk);
    EXPECT_TRUE(snaps.isEmpty());
}

TEST_F(SectionDrawing, ThePickedElementGivesItsBordersAsPolylines) {
    project({addBorehole(10, {{0, 10}}), addBorehole(20, {{0, 10}})});
    store(square());
    ZcDbObjectPointer<Section> section(sectionId, ZcDb::kForRead);
    // The point is given as station and elevation, not in the view's coordinates; (15, 95) is the
    // middle of the square.
    EXPECT_EQ(section->getElementByPoint(ZcGePoint2d(15, 95)), elements[0]);
    // With a single border around the element, asking for all borders and asking for the closest
    // one must give the same polyline.
    for (bool all : {true, false}) {
        ZcDbVoidPtrArray entities;
        ASSERT_TRUE(section->getClosestElementBoreder(15, 95, entities, all)) << all;
        ASSERT_EQ(entities.length(), 1);
        // The polylines belong to the caller, so this one is taken over by a unique_ptr.
        std::unique_ptr<TqDb3dPolyline> border(static_cast<TqDb3dPolyline*>(entities[0]));
        ZcGePoint3d start;
        ASSERT_EQ(border->getStartPoint(start), Zcad::eOk);
        // The border starts at node 0 of the stored ring. The polyline is in stations and
        // elevations with z at 0, and is not moved into the view.
        EXPECT_TRUE(start.isEqualTo(ZcGePoint3d(10, 90, 0)));
    }
    ZcDbVoidPtrArray none;
    // A point outside all strata gives false and leaves the array empty, so the caller has nothing
    // to delete.
    EXPECT_FALSE(section->getClosestElementBoreder(50, 50, none, true));
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace

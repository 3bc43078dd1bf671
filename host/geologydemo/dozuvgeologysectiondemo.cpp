#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvvisibletext.h"
#include "internal/dozuvgeologydemokit.h"
#include "host/demokit/dozuvdemoview.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

// Drawing units per metre of station and of elevation: the elevations
// twice exaggerated, as a section through a few boreholes is usually
// drawn.
constexpr double kSectionDemoScaleStation = 4.0;
constexpr double kSectionDemoScaleElevation = 8.0;
// How far below what model space holds a new view is placed.
constexpr double kSectionDemoViewGap = 40.0;

// The kind's default style in the drawing's geology settings, else its
// standard style, made when the drawing has none.
ZcDbObjectId sectionDemoStyle(TqGoStyleManager* styles, int type, ZcDbDatabase* db,
                              bool settingsFirst) {
    ZcDbObjectId id = settingsFirst ? styles->styleDefault(type, db) : ZcDbObjectId();
    if (id.isNull()) id = styles->styleStandard(type, db);
    return id.isNull() ? styles->createDefault(type, TqGo::kStandardStyleName, db) : id;
}

// The section style a user sets up so that the borehole columns read at this
// scale: the standard style draws the columns 3 m of station wide as blank
// masks (their soil hatches and layer borders are off by default) with
// borehole and element names 0.5 units high, a few pixels in a picture of
// the section. This one hatches each column cell with its soil, draws the
// layer borders, narrows the columns to hold an element's name, writes the
// elements' names on a mask over the hatch, three times as high, and each
// borehole's name above its column, four times as high. Made once per
// drawing under its own name, so the drawing's standard styles stay as they
// are; when the name is taken or refused, the drawing's default section
// style is used.
constexpr double kSectionDemoColumnWidth = 2.5;
constexpr double kSectionDemoConsistencyWidth = 0.5;
constexpr double kSectionDemoElementTextHeight = 1.5;
constexpr double kSectionDemoBoreholeTextHeight = 2.0;
// The air between the strata and the frame's top and bottom (drawing
// units): a borehole's name stands half its height over its collar.
constexpr double kSectionDemoFrameMargin = 2.0 * kSectionDemoBoreholeTextHeight;

// The room an element's name takes beside it in its column: its mask's gap
// and a little air on either side (drawing units).
constexpr double kSectionDemoNameMargin = 0.5;
constexpr const wchar_t* kSectionDemoColumnStyleName = L"Разрез с колонками грунтов";

// Widens the element columns of the host's own column style so that the
// longest name among the elements is written whole inside its column, at
// least kSectionDemoColumnWidth (metres of station, drawn at the view's
// scale). Another style is left as its owner set it.
void sectionDemoFitColumns(const ZcDbObjectId& styleId, const ZcDbObjectIdArray& elements) {
    ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk || style->name() != kSectionDemoColumnStyleName) return;
    ZcGiTextStyle text;
    text.setTextSize(kSectionDemoElementTextHeight);
    double widest = 0.0;
    for (const ZcDbObjectId& id : elements) {
        ZcDbObjectPointer<TqDbGeologyElement> element(id, ZcDb::kForRead);
        if (element.openStatus() == Zcad::eOk)
            widest = std::max(widest, text.extents(element->name().GetString()).x);
    }
    const double width = std::max(
        kSectionDemoColumnWidth,
        std::ceil(4.0 * (widest + 2 * kSectionDemoNameMargin) / kSectionDemoScaleStation) / 4.0);
    style->setLeftElementColumnWidth(width);
    style->setRightElementColumnWidth(width);
}

// A label style of the kind made under the name with each of its texts
// changed; null when it is not made.
template <class Change>
ZcDbObjectId sectionDemoLabelStyle(TqGoStyleManager* styles, ZcDbDatabase* db, int type,
                                   const wchar_t* name, Change change) {
    const ZcDbObjectId id = styles->createDefault(type, name, db);
    ZcDbObjectPointer<TqDbLabelStyle> label(id, ZcDb::kForWrite);
    if (label.openStatus() != Zcad::eOk) return ZcDbObjectId();
    for (int i = 0; i < label->layout().count(); ++i)
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(label->layout().at(i))) change(*text);
    return id;
}

ZcDbObjectId sectionDemoColumnStyle(TqGoStyleManager* styles, ZcDbDatabase* db) {
    const ZcDbObjectId id =
        styles->createDefault(TqGo::kSectionObjectStyles, kSectionDemoColumnStyleName, db);
    if (id.isNull()) return sectionDemoStyle(styles, TqGo::kSectionObjectStyles, db, true);
    const ZcDbObjectId labelId = sectionDemoLabelStyle(
        styles, db, TqGo::kSectionLabelElement, L"ИГЭ в колонке", [](TqRsLabelEntityText& text) {
            text.height() = kSectionDemoElementTextHeight;
            // Centred in its cell, on a mask that the soil's hatch keeps off.
            text.offsetX() = 0.0;
            text.offsetY() = 0.0;
            text.maskVisibility() = true;
        });
    const ZcDbObjectId boreholeId =
        sectionDemoLabelStyle(styles, db, TqGo::kSectionLabelBorehole, L"Выработка над колонкой",
                              [](TqRsLabelEntityText& text) {
                                  text.height() = kSectionDemoBoreholeTextHeight;
                                  // Above the collar, clear of the columns' tops.
                                  text.offsetX() = 0.0;
                                  text.offsetY() = kSectionDemoBoreholeTextHeight / 2;
                                  text.attachment() = TqSt::kTextAttachmentBottomCenter;
                              });
    ZcDbObjectPointer<TqDbGeologySectionStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return id;
    for (TqRsDisplayStyle* component :
         {style->display2dBoreholeElementBorder(), style->display2dBoreholeLeftElementHatch(),
          style->display2dBoreholeRightElementHatch()})
        if (component) component->setVisible(true);
    style->setLeftElementColumnWidth(kSectionDemoColumnWidth);
    style->setRightElementColumnWidth(kSectionDemoColumnWidth);
    style->setConsistencyColumnWidth(kSectionDemoConsistencyWidth);
    if (!labelId.isNull()) {
        style->setLeftElementLabelStyle(labelId);
        style->setRightElementLabelStyle(labelId);
    }
    if (!boreholeId.isNull()) style->setBoreholeLabelStyle(boreholeId);
    return id;
}

// The section of the extended data when it still opens, else a new one in
// model space on the column style above.
ZcDbObjectId sectionDemoSection(dozuv::DemoRun& run, TqGoObjectsApp* app,
                                const ZcDbObjectId& dataId, bool& made) {
    made = false;
    ZcDbObjectId sectionId;
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
        if (data.openStatus() == Zcad::eOk) sectionId = data->sectionId();
    }
    if (!sectionId.isNull()) {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
        if (section.openStatus() == Zcad::eOk && section->geologyExtendedDataId() == dataId)
            return sectionId;
    }
    auto* section = new TqDbGeologySection();
    section->setDatabaseDefaults(run.db);
    section->setStyleId(sectionDemoColumnStyle(app->styleManager(), run.db));
    sectionId = dozuv::demoAddToModelSpace(run.db, section);
    ZcDbObjectPointer<TqDbGeologySection> open(sectionId, ZcDb::kForWrite);
    if (open.openStatus() != Zcad::eOk) return ZcDbObjectId();
    open->setGeologyExtendedDataId(dataId);
    made = true;
    return sectionId;
}

// The first geological section view among the sample object's views.
ZcDbObjectId sectionDemoExistingView(const ZcDbObjectId& dataId) {
    ZcArray<ZcDbObjectId> views;
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return ZcDbObjectId();
    data->sampleObjectViewArray(views);
    for (const ZcDbObjectId& id : views) {
        ZcDbObjectPointer<TqDbGeologySectionView> view(id, ZcDb::kForRead);
        if (view.openStatus() == Zcad::eOk) return id;
    }
    return ZcDbObjectId();
}

// Takes the section data bands out of the set and answers how many: such a
// band shows the boreholes of a geological sample line's view only, and a
// view of an alignment would show it empty.
int sectionDemoDropDataBands(TqDbGeologySectionViewBandSet& bands) {
    int dropped = 0;
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
        for (int i = bands.count(location) - 1; i >= 0; --i) {
            const TqRsGeologySectionViewBand* band = bands.at(i, location);
            if (band && band->type() == TqRsGeologySectionViewBand::kTypeSectionData &&
                bands.removeAt(i, location))
                ++dropped;
        }
    return dropped;
}

// The view style a user sets up for a section through a few boreholes: the
// standard style ticks every 100 m of station and 10 m of elevation, so a
// section some 30 m long and 10 m deep shows one station and two
// elevations. This one is the standard style whose axes the command ticks
// afresh on every run to suit the view (sectionDemoFitAxes). Made once per
// drawing under its own name, so the drawing's standard styles stay as they
// are; when the name is refused, the drawing's standard view style is used.
constexpr const wchar_t* kSectionDemoViewStyleName = L"Окно разреза по скважинам";

ZcDbObjectId sectionDemoViewStyle(TqGoStyleManager* styles, ZcDbDatabase* db) {
    {
        ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(TqGo::kSectionViewObjectStyles, db),
                                             ZcDb::kForRead);
        ZcDbObjectId id;
        if (node.openStatus() == Zcad::eOk && node->at(kSectionDemoViewStyleName, id) &&
            !id.isNull())
            return id;
    }
    const ZcDbObjectId id =
        styles->createDefault(TqGo::kSectionViewObjectStyles, kSectionDemoViewStyleName, db);
    return id.isNull() ? sectionDemoStyle(styles, TqGo::kSectionViewObjectStyles, db, false) : id;
}

// The smallest of 1, 2 and 5 times a power of ten that is at least `least`
// metres; 1 for what is not a positive number.
double sectionDemoRoundStep(double least) {
    if (!(least > 0.0) || !std::isfinite(least)) return 1.0;
    return geologyDemoRoundStep(0.001, least * (1.0 - 1e-9), [](double step) { return step; });
}

// A minor step that splits the major one evenly into round parts.
double sectionDemoMinorStep(double major) {
    const double power = std::pow(10.0, std::floor(std::log10(major) + 1e-9));
    return major / (major >= 4.0 * power ? 5.0 : 2.0);
}

// How often the host's view style ticks its axes, in metres: a station as
// often as the texts stand clear of one another side by side, an elevation
// as often as the texts read one over another. Ticks run from the start of
// an axis, so the command starts the view's ranges on a major tick for the
// texts to read round values.
struct SectionDemoSteps {
    double station = 1.0;
    double elevation = 1.0;
};

// The air between two station texts side by side, and the pitch of the
// elevation texts one over another, in the texts' heights.
constexpr double kSectionDemoStationGap = 2.0;
constexpr double kSectionDemoElevationPitch = 3.0;
// The tick texts' height of a style that does not open.
constexpr double kSectionDemoTickHeight = 2.5;

SectionDemoSteps sectionDemoSteps(const ZcDbObjectId& styleId, double stationEnd,
                                  double scaleStation, double scaleElevation) {
    double stationHeight = kSectionDemoTickHeight, elevationHeight = kSectionDemoTickHeight;
    {
        ZcDbObjectPointer<TqDbGeologySectionViewStyle> style(styleId, ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk) {
            stationHeight = style->axeTop().majorTextHeight;
            elevationHeight = style->axeLeft().majorTextHeight;
        }
    }
    // The widest station text is that of the longest number: the view's end.
    ZcGiTextStyle text;
    text.setTextSize(stationHeight);
    const CString station = tqgoStationToString(stationEnd, 1, nullptr);
    const double width = text.extents(station.GetString()).x;
    SectionDemoSteps steps;
    steps.station =
        sectionDemoRoundStep((width + kSectionDemoStationGap * stationHeight) / scaleStation);
    steps.elevation =
        sectionDemoRoundStep(kSectionDemoElevationPitch * elevationHeight / scaleElevation);
    return steps;
}

// Sets the steps on the axes of the host's own view style; another style is
// left as its owner set it. Answers whether the style took them.
bool sectionDemoFitAxes(const ZcDbObjectId& styleId, const SectionDemoSteps& steps) {
    ZcDbObjectPointer<TqDbGeologySectionViewStyle> style(styleId, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk || style->name() != kSectionDemoViewStyleName) return false;
    for (TqDbGeologySectionViewStyle::Axe* axe : {&style->axeTop(), &style->axeBottom()}) {
        axe->majorInterval = steps.station;
        axe->minorInterval = sectionDemoMinorStep(steps.station);
    }
    for (TqDbGeologySectionViewStyle::Axe* axe : {&style->axeLeft(), &style->axeRight()}) {
        axe->majorInterval = steps.elevation;
        axe->minorInterval = sectionDemoMinorStep(steps.elevation);
    }
    return true;
}

// A geological section view of the alignment below its plan, on the host's
// view style with a copy of the drawing's standard band set (less the bands
// it could not fill), listed among the alignment's views so that the
// section draws into it.
ZcDbObjectId sectionDemoNewView(dozuv::DemoRun& run, TqGoObjectsApp* app,
                                const ZcDbObjectId& alignmentId, const ZcDbObjectId& sectionId,
                                int& dropped) {
    auto standard = [&](int type) {
        return sectionDemoStyle(app->styleManager(), type, run.db, false);
    };
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) return ZcDbObjectId();
    ZcDbExtents plan;
    alignment->getGeomExtents(plan);
    auto* view = new TqDbGeologySectionView();
    view->setDatabaseDefaults(run.db);
    view->setName(alignment->name());
    view->setStyleId(sectionDemoViewStyle(app->styleManager(), run.db));
    {
        ZcDbObjectPointer<TqDbGeologySectionViewBandSet> bands(standard(TqGo::kSectionViewBandSet),
                                                               ZcDb::kForRead);
        if (bands.openStatus() == Zcad::eOk) view->bandSet() = *bands.object();
    }
    dropped = sectionDemoDropDataBands(view->bandSet());
    view->setSectionId(sectionId);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(kSectionDemoScaleStation, kSectionDemoScaleElevation));
    view->setPosition(ZcGePoint3d(plan.minPoint().x, plan.minPoint().y - kSectionDemoViewGap, 0));
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(run.db, view);
    if (!viewId.isNull()) alignment->viewAppend(viewId);
    return viewId;
}

// A new view moved below everything else model space holds (the drawing's
// extents, what draws beside the view and its section), its top
// kSectionDemoViewGap below their lowest: placed below the alignment's plan
// alone, it would lie over a survey, a road or a network drawn below that.
// The line that says where it went; empty when the view was not moved.
std::wstring sectionDemoPlaceBelow(ZcDbDatabase* db, const ZcDbObjectId& viewId,
                                   const ZcDbObjectId& sectionId) {
    std::vector<ZcDbObjectId> others;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
        if (ms.openStatus() != Zcad::eOk) return {};
        for (const ZcDbObjectId& id : ms->entityIds())
            if (id != viewId && id != sectionId) others.push_back(id);
    }
    ZcGePoint2d low, high, viewLow, viewHigh;
    if (!dozuv::demoDrawnBox(dozuv::demoRecordEntities(db, &others), low, high)) return {};
    const std::vector<ZcDbObjectId> drawn = {viewId, sectionId};
    if (!dozuv::demoDrawnBox(dozuv::demoRecordEntities(db, &drawn), viewLow, viewHigh)) return {};
    const double shift = low.y - kSectionDemoViewGap - viewHigh.y;
    if (!std::isfinite(shift)) return {};
    ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
    if (view.openStatus() != Zcad::eOk) return {};
    const ZcGePoint3d at = view->position();
    view->setPosition(ZcGePoint3d(at.x, at.y + shift, at.z));
    return dozuv::demoLine(
        L"  the new view placed below the drawing's extents (%.2f, %.2f) - (%.2f, %.2f): its "
        L"frame's lower left corner at (%.2f, %.2f), all it draws from y %.2f to %.2f",
        low.x, low.y, high.x, high.y, at.x, at.y + shift, viewLow.y + shift, viewHigh.y + shift);
}

// The line that says the extended data are older than their boreholes:
// the site's boreholes they do not list (added since GEOLOGYDATA laid
// them), and those GEOLOGYDATA laid them along that have been erased since
// (the data forget an erased borehole), which the section, drawn from the
// data, leaves out. Empty when the data list them all as they were laid.
std::wstring sectionDemoOlderData(const TqDbGeologyExtendedData& data,
                                  const TqDbGeologySite& site) {
    std::unordered_set<ZcDbObjectId> listed;
    for (int i = 0; i < data.boreholeCount(); ++i) listed.insert(data.boreholeId(i));
    const auto quoted = [](std::wstring& names, const CString& name) {
        names += (names.empty() ? L"\"" : L", \"") + dozuv::visibleText(name.GetString()) + L"\"";
    };
    ZcDbObjectIdArray boreholes;
    site.boreholeObjectIdArray(boreholes);
    std::wstring added;
    int missing = 0;
    for (const ZcDbObjectId& id : boreholes) {
        if (listed.count(id)) continue;
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        if (borehole.openStatus() != Zcad::eOk) continue;
        quoted(added, borehole->name());
        ++missing;
    }
    // A borehole still there that the data no longer list has left them
    // otherwise; one erased is named as it is, or, when a save has let it
    // go, as it was laid.
    std::wstring erased;
    int gone = 0;
    for (const GeologyDemoLaid& laid : geologyDemoLaid(data)) {
        if (listed.count(laid.id)) continue;
        if (ZcDbObjectPointer<TqDbGeologyBorehole> there(laid.id, ZcDb::kForRead);
            there.openStatus() == Zcad::eOk)
            continue;
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(laid.id, ZcDb::kForRead, true);
        quoted(erased, borehole.openStatus() == Zcad::eOk ? borehole->name()
                                                          : CString(laid.name.c_str()));
        ++gone;
    }
    if (missing == 0 && gone == 0) return {};
    std::wstring line = L"  the extended data are older than their boreholes: ";
    if (missing > 0)
        line += dozuv::demoLine(L"%d borehole(s) added since (%ls) not in the section", missing,
                                added.c_str());
    if (gone > 0)
        line += dozuv::demoLine(L"%ls%d borehole(s) erased since (%ls) left out of %ls",
                                missing > 0 ? L", " : L"", gone, erased.c_str(),
                                missing > 0 ? L"it" : L"the section");
    return line + (missing > 0 ? L"; GEOLOGYDATA lays the data anew along them all"
                               : L"; GEOLOGYDATA lays the data anew along those left");
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologySectionDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app || run.args.size() != 2) return -1;
    const ZcDbObjectId dataId = geologyDemoAxisData(run.db, app->objectManager(), false);
    if (dataId.isNull()) {
        run.error = L"the drawing has no extended data of an alignment with a profile";
        return -1;
    }
    ZcDbObjectIdArray elements;
    CString sampleName;
    ZcDbObjectId alignmentId;
    std::wstring olderData;
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
        sampleName = data->sampleObjectName();
        alignmentId = data->sampleObjectId();
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() == Zcad::eOk) {
            site->elementObjectIdArray(elements);
            olderData = sectionDemoOlderData(*data.object(), *site.object());
        }
    }
    bool made = false;
    const ZcDbObjectId sectionId = sectionDemoSection(run, app, dataId, made);
    {
        ZcDbObjectId styleId;
        {
            ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
            if (section.openStatus() == Zcad::eOk) styleId = section->styleId();
        }
        sectionDemoFitColumns(styleId, elements);
    }
    double stationMin = 0.0, stationMax = 0.0, strataBottom = 0.0, strataTop = 0.0;
    int outlines = 0;
    {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
        if (section.openStatus() != Zcad::eOk) return -1;
        if (!section->analysis(true)) {
            run.error = L"the section could not be computed";
            return -1;
        }
        const bool polygons = section->createPolygon();
        ZcArray<ZcGePoint2d> nodes;
        section->getPointCoordiante(nodes);
        outlines = section->polygonCount();
        run.report.push_back(dozuv::demoLine(
            L"section along \"%ls\": %d node(s), %d stratum outline(s)%ls, %d water line(s)",
            sampleName.GetString(), nodes.length(), outlines, polygons ? L"" : L" (incomplete)",
            section->aquiferBorderCount()));
        if (!olderData.empty()) run.report.push_back(olderData);
        for (int i = 0; i < outlines; ++i) {
            int element = 0;
            ZcArray<int> outline;
            section->getPolygon(i, element, outline);
            CString name(L"без элемента");
            if (element >= 1 && element <= elements.length()) {
                ZcDbObjectPointer<TqDbGeologyElement> open(elements[element - 1], ZcDb::kForRead);
                if (open.openStatus() == Zcad::eOk) name = open->name();
            }
            int count = 0;
            double west = 1e300, east = -1e300;
            for (int number : outline) {
                if (number < 1 || number > nodes.length()) continue;
                ++count;
                west = std::min(west, nodes[number - 1].x);
                east = std::max(east, nodes[number - 1].x);
            }
            run.report.push_back(
                dozuv::demoLine(L"  outline %d of \"%ls\": %d node(s), stations %.2f to %.2f",
                                i + 1, name.GetString(), count, west, east));
        }
        // The strata's own extents: the module's view extents pad them to
        // multiples of 5 m and then by 5 to 10 m more, which in a section a
        // few metres deep leaves most of the frame empty; the view is sized
        // below to the strata with a margin of the host's choosing.
        section->getBoundaries(stationMin, stationMax, strataBottom, strataTop);
        // The first and the last borehole stand on the view's side axes: room
        // beside them, to whole metres, keeps their outer columns inside the
        // frame (a column is its width in metres of station wide).
        ZcDbObjectPointer<TqDbGeologySectionStyle> style(section->styleId(), ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk) {
            const double half = style->consistencyColumnWidth() / 2;
            const double west = half + std::max(0.0, style->leftElementColumnWidth());
            const double east = half + std::max(0.0, style->rightElementColumnWidth());
            if (std::isfinite(west) && std::isfinite(east)) {
                stationMin = std::floor(stationMin - west);
                stationMax = std::ceil(stationMax + east);
            }
        }
    }

    // The view of the alignment the section draws into: one there already,
    // else a new one; either way sized to the section.
    ZcDbObjectId viewId = sectionDemoExistingView(dataId);
    const bool newView = viewId.isNull();
    int dropped = 0;
    if (newView) viewId = sectionDemoNewView(run, app, alignmentId, sectionId, dropped);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
        if (view.openStatus() != Zcad::eOk) return -1;
        const SectionDemoSteps steps = sectionDemoSteps(
            view->styleId(), stationMax, view->scaleHorizontal(), view->scaleGround());
        // The ranges start on a major tick of their axis so that the ticks,
        // which run from the start, read round values. Above the strata the
        // margin holds the boreholes' names over their collars; below, the
        // same air.
        const double margin = kSectionDemoFrameMargin / view->scaleGround();
        const double start = steps.station * std::floor(stationMin / steps.station);
        double elevationMin =
            steps.elevation * std::floor((strataBottom - margin) / steps.elevation);
        double elevationMax = steps.elevation * std::ceil((strataTop + margin) / steps.elevation);
        if (std::isfinite(start) && std::isfinite(elevationMin) && std::isfinite(elevationMax)) {
            stationMin = start;
        } else {
            elevationMin = strataBottom;
            elevationMax = strataTop;
        }
        view->setStationElevation(stationMin, elevationMin, stationMax, elevationMax);
        run.report.push_back(dozuv::demoLine(
            L"  %ls section view: stations %.2f to %.2f, elevations %.2f to %.2f, %d band(s) "
            L"above and %d below",
            newView ? L"new" : L"the alignment's", stationMin, stationMax, elevationMin,
            elevationMax, view->bandSet().count(0), view->bandSet().count(1)));
        run.report.push_back(
            dozuv::demoLine(L"  strata from elevation %.2f to %.2f", strataBottom, strataTop));
        if (dropped > 0)
            run.report.push_back(dozuv::demoLine(
                L"  %d section data band(s) of the standard band set left out: they show the "
                L"boreholes of a geological sample line's view only",
                dropped));
        if (sectionDemoFitAxes(view->styleId(), steps))
            run.report.push_back(dozuv::demoLine(
                L"  view style \"%ls\": a station every %.2f m, an elevation every %.2f m",
                kSectionDemoViewStyleName, steps.station, steps.elevation));
    }
    // Sized, a new view goes below the rest of the drawing.
    if (newView) {
        const std::wstring placed = sectionDemoPlaceBelow(run.db, viewId, sectionId);
        if (!placed.empty()) run.report.push_back(placed);
    }

    // The picture: the view and the section drawn by their own code, on a
    // white sheet as the host's other pictures are.
    tqheadless::RecordingWorldDraw draw;
    bool drawn = false;
    {
        const tqheadless::WhitePage sheet;
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
        drawn = view.openStatus() == Zcad::eOk && section.openStatus() == Zcad::eOk &&
                draw.drawEntity(view.object()) && draw.drawEntity(section.object());
    }
    if (!drawn) {
        run.error = L"the section view or the section could not be drawn";
        return -1;
    }
    if (!dozuv::demoAddPicture(run.pictures, draw.primitives(),
                               dozuv::demoReadableWidth(draw.primitives(), 1200), run.error))
        return -1;
    return outlines;
}

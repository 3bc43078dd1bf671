/*
 * Builds a section view of a ground line and a road with five bands round it, one above and four
 * below, and reports where each band landed. Styles are made and filed first, since sources, bands
 * and the view refer to them by id. The sections belong to the sample line from sectionsDemoPlace,
 * and the bands name them by the names given to their sources. Once the view is in model space it
 * is listed on the sample line, then both sections are updated, and only then are the extents and
 * band heights read back.
 */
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
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The kinds of the style tree the demonstration files its styles under.
constexpr int kBandsDemoDataBands = 92;
// Segment band styles are filed under a node of their own, apart from the elevation and distance
// styles, which share kBandsDemoDataBands.
constexpr int kBandsDemoSegmentBands = 93;
// The gap of the band above the view, in drawing units.
constexpr double kBandsDemoTopGap = 36.0;

// A band style's border, title box and title in a colour of its own.
void bandsDemoFrameColour(TqDbSectionViewBandStyle* style, std::int16_t colour) {
    // Only the colour of these three components is touched, so the call belongs after the style's
    // defaults are made, as in all three uses below.
    for (TqRsDisplayStyle* component :
         {style->displayBandBorder(), style->displayTitleBorder(), style->displayTitleText()})
        component->setColor(dozuv::demoColour(colour));
}

// Makes a band that shows one or two sections by code; an empty code2 means one section, which is
// also how the report reads it. The gap starts at 3.0 and a caller may replace it, as the top band
// does with 36. The band has no tie to a view until the caller appends it to a band set.
TqRsSectionViewBand* bandsDemoBand(TqRsSectionViewBand::BandType type, const ZcDbObjectId& style,
                                   const wchar_t* code1, const wchar_t* code2,
                                   const wchar_t* description) {
    auto* band = new TqRsSectionViewBand(type);
    band->setStyle(style);
    band->setGap(3.0);
    band->setSectionCode1(code1);
    band->setSectionCode2(code2);
    band->setDescription(description);
    return band;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSectionBandsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::SectionsDemoPlace place;
    // The helper is handed run.error for its message, so only the -1 is left to return here.
    if (!dozuv::sectionsDemoPlace(db, place, run.error)) return -1;
    const ZcDbObjectId sectionsId = place.sectionsId;
    const ZcDbObjectId lineId = place.lineId;

    // Ground falling gently to the right with a hollow; a road 12 m wide on
    // a low embankment, slopes of 1:1.5.
    std::vector<ZcGePoint2d> ground, road;
    // Nine points from -20 to 20, 5 apart. The straight part falls 0.05 per unit, and the
    // exponential digs a hollow 0.6 deep centred on offset 8: at offset 10 the height is 100 - 0.5
    // - 0.6 * exp(-0.2) = 99.01, while at -20 the hollow has faded out and the height is 101.
    for (int i = 0; i <= 8; ++i) {
        const double offset = -20.0 + 5.0 * i;
        ground.emplace_back(offset, 100.0 - 0.05 * offset -
                                        0.6 * std::exp(-(offset - 8.0) * (offset - 8.0) / 20.0));
    }
    // From the centre to the edge the road falls 0.12 over 6, a grade of 2 %. The left slope drops
    // from 102.74 to 100.47, which is 2.27 over a width of 3.4, or 1:1.5.
    road = {{-9.4, 100.47}, {-6.0, 102.74}, {0.0, 102.86}, {6.0, 102.74}, {9.9, 100.14}};

    const ZcDbObjectId viewStyle = dozuv::sectionsDemoViewStyle(db, L"Полосы", 7);
    const ZcDbObjectId groundStyle = dozuv::sectionsDemoSectionStyle(db, L"Земля", 3);
    const ZcDbObjectId roadStyle = dozuv::sectionsDemoSectionStyle(db, L"Проект", 1);
    if (viewStyle.isNull() || groundStyle.isNull() || roadStyle.isNull()) {
        run.error = L"the style tree has no nodes for section and view styles";
        return -1;
    }
    // The name given to the source is the code the bands use to ask for this section, so the
    // spelling here and in the bandsDemoBand calls has to agree.
    const ZcDbObjectId groundId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyle), lineId, ground);
    const ZcDbObjectId roadId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Проект", 2, roadStyle), lineId, road);
    if (groundId.isNull() || roadId.isNull()) {
        run.error = L"the sections were not made";
        return -1;
    }

    // The band styles: elevations of both sections, distances between the
    // ground's points, and the road's and the ground's segments.
    auto* elevations = new TqDbSectionViewBandStyleSection();
    elevations->createDefaultElevation();
    // \P starts a new line, and the field in brackets stands for the band's description. One style
    // can therefore serve both elevation bands, each with its own second line.
    elevations->setTitleTextContent(L"Отметки\\P<[Описание полоски]>");
    bandsDemoFrameColour(elevations, 5);
    auto* distances = new TqDbSectionViewBandStyleSection();
    distances->createDefaultDistance();
    // There is no description field in this title, and the one distance band is given an empty
    // description to match.
    distances->setTitleTextContent(L"Расстояния");
    bandsDemoFrameColour(distances, 5);
    auto* segments = new TqDbSectionViewBandStyleSegment();
    segments->createDefault();
    segments->setTitleTextContent(L"Уклоны\\P<[Описание полоски]>");
    bandsDemoFrameColour(segments, 30);
    const ZcDbObjectId elevationsId =
        dozuv::sectionsDemoFileStyle(db, kBandsDemoDataBands, elevations, L"Отметки сечений");
    const ZcDbObjectId distancesId =
        dozuv::sectionsDemoFileStyle(db, kBandsDemoDataBands, distances, L"Расстояния сечения");
    const ZcDbObjectId segmentsId =
        dozuv::sectionsDemoFileStyle(db, kBandsDemoSegmentBands, segments, L"Уклоны сечения");
    if (elevationsId.isNull() || distancesId.isNull() || segmentsId.isNull()) {
        run.error = L"the style tree has no nodes for band styles";
        return -1;
    }

    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setScale(2.0, 4.0);
    // The window spans the ground's full range of offsets. Its elevations, 98 to 106, take in the
    // lowest ground near 99.0 and the road's crown at 102.86.
    view->setOffsetElevation(-20.0, 20.0, 98.0, 106.0);
    TqDbSectionViewBandSet& bands = view->bandSet();
    // The band above stands clear of the view's top axis, its offsets and
    // its title.
    TqRsSectionViewBand* top =
        bandsDemoBand(TqRsSectionViewBand::kTypeSegments, segmentsId, L"Проект", L"", L"проекта");
    // Replaces the 3.0 set by bandsDemoBand, before the band joins the set.
    top->setGap(kBandsDemoTopGap);
    // The second argument is the location: 0 puts the band above the view, 1 below it. The report
    // loop reads the set back with the same two numbers.
    bands.append(top, 0);
    // The elevations of the ground and of the road in a band each: in one
    // band the road's points would be labelled over the ground's beside them.
    bands.append(
        bandsDemoBand(TqRsSectionViewBand::kTypeSectionData, elevationsId, L"Земля", L"", L"земли"),
        1);
    bands.append(bandsDemoBand(TqRsSectionViewBand::kTypeSectionData, elevationsId, L"Проект", L"",
                               L"проекта"),
                 1);
    // The distances use the same band type as the elevations; the style id is what makes this band
    // show something else for the same ground section.
    bands.append(
        bandsDemoBand(TqRsSectionViewBand::kTypeSectionData, distancesId, L"Земля", L"", L""), 1);
    bands.append(
        bandsDemoBand(TqRsSectionViewBand::kTypeSegments, segmentsId, L"Земля", L"", L"земли"), 1);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    {
        // The view knows its sample line from setSampleLineId, but the line has to list the view
        // as well, and that needs the id the view got on entering the database. It is done before
        // the section updates below, so they run with the view already listed.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }
    {
        // Each object is opened in braces of its own, so that it is closed again before the next
        // one is opened and before the view is read.
        ZcDbObjectPointer<TqDbCrossSection> open(groundId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
    }
    {
        ZcDbObjectPointer<TqDbCrossSection> open(roadId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
    }

    ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForRead);
    if (open.openStatus() == Zcad::eOk) {
        const ZcGeBoundBlock2d full = open->acadBoundFull();
        run.report.push_back(dozuv::demoLine(
            L"Section view with %d top and %d bottom bands, full extent %.2f,%.2f to %.2f,%.2f",
            open->bandSet().bandTopCount(), open->bandSet().bandBottomCount(), full.minPoint().x,
            full.minPoint().y, full.maxPoint().x, full.maxPoint().y));
        // Top bands come first, then the bottom ones. The set counts from 0, the report from 1,
        // and the numbering starts again for the second location.
        for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
            for (int i = 0; i < open->bandSet().count(location); ++i) {
                const TqRsSectionViewBand* band = open->bandSet().at(i, location);
                // The comma is added only when there is a second code. Every band made here has an
                // empty code2, so just the first code is printed.
                const CString sections = band->sectionCode2().IsEmpty()
                                             ? band->sectionCode1()
                                             : band->sectionCode1() + L", " + band->sectionCode2();
                run.report.push_back(dozuv::demoLine(
                    L"  %ls band %d: %ls of %ls, y %.2f to %.2f", location ? L"bottom" : L"top",
                    i + 1, static_cast<const wchar_t*>(band->typeString()),
                    static_cast<const wchar_t*>(sections), band->bottom(), band->top()));
            }
    }
    // A fixed count, returned even when the view could not be opened for the report.
    return 6;
}

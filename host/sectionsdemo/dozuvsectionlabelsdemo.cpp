/*
 * Labels two cross sections in one section view in different ways, the ground at regular offsets
 * and the road at its points and segments, and reports the label generators each section ends up
 * with. Four label styles are built from lines and texts, filed in the style tree and handed by id
 * to generators in the sections' label sets. The sets are filled before the view exists. After the
 * view is added and listed on the sample line, both sections are updated, and the report then
 * opens them again for reading.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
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
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using Generator = TqRsCrossSectionGenerator;

// The kinds of the style tree the demonstration files its styles under.
constexpr int kGeneratorsDemoPointLabels = 52;
// The grade style of the road goes under this kind, to be used by its kStraights generator.
constexpr int kGeneratorsDemoTangentLabels = 53;
// Both offset styles, the major one and the one with the ticks, are filed under this one kind.
constexpr int kGeneratorsDemoOffsetLabels = 55;

// A text of the label style at a location of the feature data.
TqRsLabelEntityText* generatorsDemoText(TqDbLabelStyle* style, const wchar_t* name,
                                        unsigned int location, const wchar_t* contents,
                                        std::uint32_t attachment, std::int16_t colour) {
    // The text joins the layout first and is filled in through the same pointer. That pointer is
    // returned so the caller can add what differs from text to text, such as offsetY. The anchor
    // is the labelled object, and the location picks the point on it.
    auto* text = new TqRsLabelEntityText();
    style->layout().append(text);
    text->setName(name);
    text->setAnchorEntity(TqSt::kLabelAnchorObject);
    text->anchorPoint() = location;
    text->contents() = CString(contents);
    text->attachment() = attachment;
    text->height() = 1.2;
    text->color() = dozuv::demoColour(colour);
    return text;
}

// A line of the label style from a location, upwards by its length.
void generatorsDemoTick(TqDbLabelStyle* style, const wchar_t* name, unsigned int location,
                        double length, std::int16_t colour) {
    auto* tick = new TqRsLabelEntityLine();
    style->layout().append(tick);
    tick->setName(name);
    tick->setStartPointAnchorEntity(TqSt::kLabelAnchorObject);
    tick->startPointAnchorPoint() = location;
    // Direction and length fix the far end, so no end anchor is set. The drop line of the major
    // style does the opposite and takes its far end from an anchor.
    tick->angle() = std::numbers::pi / 2;
    tick->length() = length;
    tick->color() = dozuv::demoColour(colour);
}

// The starting point of all four label styles. With useScale off in each of them their sizes are
// on one footing, so the heights and offsets given below can be compared directly.
TqDbLabelStyle* generatorsDemoStyle() {
    auto* style = new TqDbLabelStyle();
    style->layout().useScale() = false;
    return style;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSectionLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::SectionsDemoPlace place;
    if (!dozuv::sectionsDemoPlace(db, place, run.error)) return -1;
    const ZcDbObjectId sectionsId = place.sectionsId;
    const ZcDbObjectId lineId = place.lineId;

    // Ground falling gently to the right with a hollow; a road 12 m wide on
    // a low embankment with slopes of 1:1.5.
    std::vector<ZcGePoint2d> ground;
    // Seventeen points from -18 to 18, 2.25 apart. At i = 12 the offset is 9 and the height is 100
    // - 0.45 - 0.6 * exp(-0.05) = 98.98, the lowest point of the ground.
    for (int i = 0; i <= 16; ++i) {
        const double offset = -18.0 + 2.25 * i;
        ground.emplace_back(offset, 100.0 - 0.05 * offset -
                                        0.6 * std::exp(-(offset - 8.0) * (offset - 8.0) / 20.0));
    }
    const std::vector<ZcGePoint2d> road = {
        {-9.4, 100.47}, {-6.0, 102.74}, {0.0, 102.86}, {6.0, 102.74}, {9.9, 100.14}};

    const ZcDbObjectId viewStyle = dozuv::sectionsDemoViewStyle(db, L"Подписи", 8);
    const ZcDbObjectId groundStyle = dozuv::sectionsDemoSectionStyle(db, L"Земля", 3);
    const ZcDbObjectId roadStyle = dozuv::sectionsDemoSectionStyle(db, L"Проект", 1);
    if (viewStyle.isNull() || groundStyle.isNull() || roadStyle.isNull()) {
        run.error = L"the style tree has no nodes for section and view styles";
        return -1;
    }

    // Major offsets: a line from the ground down towards the window's
    // bottom, the offset under it and the elevation under the ground; minor
    // offsets: a short tick on the bottom.
    TqDbLabelStyle* major = generatorsDemoStyle();
    auto* drop = new TqRsLabelEntityLine();
    major->layout().append(drop);
    drop->setName(L"Линия");
    drop->setStartPointAnchorEntity(TqSt::kLabelAnchorObject);
    drop->startPointAnchorPoint() = Generator::kLocationViewBottom;
    // The sizes stack up from the window's bottom: the ticks reach 1.5, the offset text stands at
    // 2.0 and with its height of 1.2 ends at 3.2, and this line starts at 3.8. A taller or higher
    // text needs a larger value here, or the line runs into it.
    drop->startPointYOffset() = 3.8;
    // With an end anchor the line reaches the ground wherever the ground lies, so its length
    // differs from one offset to the next.
    drop->useEndPointAnchor() = true;
    drop->setEndPointAnchorEntity(TqSt::kLabelAnchorObject);
    drop->endPointAnchorPoint() = Generator::kLocationInsertion;
    drop->color() = dozuv::demoColour(8);
    // Inside the window, which clips what the sections draw: over the ticks,
    // the line starting above it.
    generatorsDemoText(major, L"Смещение", Generator::kLocationViewBottom, L"<[Смещение точки]>",
                       TqSt::kTextAttachmentBottomCenter, 5)
        ->offsetY() = 2.0;
    // Bottom centre at -3.0 with a height of 1.2 puts this text between 3.0 and 1.8 below the
    // section's line.
    generatorsDemoText(major, L"Отметка", Generator::kLocationInsertion, L"<[Отметка точки]>",
                       TqSt::kTextAttachmentBottomCenter, 3)
        ->offsetY() = -3.0;
    TqDbLabelStyle* minor = generatorsDemoStyle();
    generatorsDemoTick(minor, L"Засечка", Generator::kLocationViewBottom, 1.5, 5);
    // Points: the elevation, written upwards above the point; segments: the
    // grade above the middle, along the segment.
    TqDbLabelStyle* points = generatorsDemoStyle();
    // The tick is 3.0 long and the text is set at 3.4, which leaves a gap of 0.4 between them.
    generatorsDemoTick(points, L"Выноска", Generator::kLocationInsertion, 3.0, 1);
    generatorsDemoText(points, L"Отметка", Generator::kLocationInsertion, L"<[Отметка точки]>",
                       TqSt::kTextAttachmentMiddleLeft, 1)
        ->offsetY() = 3.4;
    TqDbLabelStyle* segments = generatorsDemoStyle();
    // Anchored to the middle of a segment instead of a point, with 0.6 between the segment and the
    // text.
    generatorsDemoText(segments, L"Уклон", Generator::kLocationSegmentMiddle, L"<[Уклон]>",
                       TqSt::kTextAttachmentBottomCenter, 30)
        ->offsetY() = 0.6;
    // The generators take their styles by id, so the styles have to be in the tree before the
    // label sets are filled.
    const ZcDbObjectId majorId =
        dozuv::sectionsDemoFileStyle(db, kGeneratorsDemoOffsetLabels, major, L"Главные");
    const ZcDbObjectId minorId =
        dozuv::sectionsDemoFileStyle(db, kGeneratorsDemoOffsetLabels, minor, L"Засечки");
    const ZcDbObjectId pointsId =
        dozuv::sectionsDemoFileStyle(db, kGeneratorsDemoPointLabels, points, L"Отметки точек");
    const ZcDbObjectId segmentsId =
        dozuv::sectionsDemoFileStyle(db, kGeneratorsDemoTangentLabels, segments, L"Уклоны");
    if (majorId.isNull() || minorId.isNull() || pointsId.isNull() || segmentsId.isNull()) {
        run.error = L"the style tree has no nodes for section label styles";
        return -1;
    }

    // The source carries the section style and the section refers to the source, so the inner call
    // makes the source first. Its id is used nowhere else and is not kept.
    const ZcDbObjectId groundId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyle), lineId, ground);
    const ZcDbObjectId roadId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Проект", 2, roadStyle), lineId, road);
    if (groundId.isNull() || roadId.isNull()) {
        run.error = L"the sections were not made";
        return -1;
    }
    // The ground is labelled at offsets every 5 m with ticks every metre;
    // the road at its points and on its segments.
    {
        ZcDbObjectPointer<TqDbCrossSection> open(groundId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) {
            // Clears whatever labels the section came with, so that the set holds just what is
            // added below.
            open->labelSet()->removeAll();
            // append hands back the new generator, and the step and the minor item are set through
            // that pointer.
            Generator* offsets = open->labelSet()->append(Generator::kOffsetMajor, majorId);
            offsets->setStep(5.0);
            // The ticks go into the major generator as its minor item, not into the label set
            // itself. The ground's set therefore holds one generator, reported with step 5.00 and
            // 1 minor item, and the ticks get no report line of their own.
            auto* ticks = new Generator();
            ticks->setGeneratorType(Generator::kOffsetMinor);
            ticks->setStyleId(minorId);
            ticks->setStep(1.0);
            offsets->minorAppend(ticks);
        }
    }
    {
        ZcDbObjectPointer<TqDbCrossSection> open(roadId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) {
            open->labelSet()->removeAll();
            // The road has five points and four segments between them. Points and segments need
            // different styles, so they are two separate generators, reported in this order.
            open->labelSet()->append(Generator::kBreakPoints, pointsId);
            open->labelSet()->append(Generator::kStraights, segmentsId);
        }
    }

    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setScale(2.0, 4.0);
    // The window begins at 96, almost 3 below the lowest ground point at 98.98. That strip gives
    // room for the offsets, the ticks and the drop lines.
    view->setOffsetElevation(-20.0, 20.0, 96.0, 108.0);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    {
        // The sample line has to list the view before the sections are updated below. The braces
        // close the line again before that happens.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }
    // The label sets were filled before there was a view, so both sections are updated once more
    // here, now that it is in place.
    for (const ZcDbObjectId& id : {groundId, roadId}) {
        ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
    }

    for (const ZcDbObjectId& id : {groundId, roadId}) {
        ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForRead);
        // A section that does not open is left out of the report without stopping the run.
        if (open.openStatus() != Zcad::eOk) continue;
        const TqDbCrossSectionLabelSet* set = open->labelSet();
        for (int i = 0; i < set->count(); ++i) {
            const Generator* g = set->at(i);
            // Temporary strings behind these casts live until the end of the whole statement, so
            // the pointers hold while demoLine formats them. Storing such a pointer in a variable
            // first would leave it dangling.
            run.report.push_back(
                dozuv::demoLine(L"%ls: %ls, style \"%ls\", step %.2f, %d minor item(s)",
                                static_cast<const wchar_t*>(open->name()),
                                static_cast<const wchar_t*>(g->generatorName()),
                                static_cast<const wchar_t*>(tqstGetObjectName(g->styleId())),
                                g->step(), g->minorCount()));
        }
    }
    // A fixed count, whatever the report loop managed to read.
    return 6;
}

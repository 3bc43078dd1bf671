/*
 * Shows the distance between two parallel tracks in a section view, with a mark for each track and
 * a dimension between the marks, and reports the computed values. Two alignments, a sections
 * container and a sample line at station 100 come first, then three profiles, the styles, a ground
 * section and the view. The marks live in the view's alignment set and the dimension in its
 * intertrack set, tied together by number in both directions. The view stays open for write while
 * the sets are filled and reported, since the code works on references into it.
 */
#include <cstdint>
#include <vector>

#include "dozuvsectionsdemo.h"
#include "internal/dozuvsectionsdemokit.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The kinds of the style tree the demonstration files its styles under.
constexpr int kMarksDemoMarkLabels = 83;
constexpr int kMarksDemoIntertrackLabels = 84;

// Gives the format string of a named label value. The object from tqstDefaultValue is deleted
// here, so its string is copied into field first. A null value gives an empty string, and the
// label then goes without that piece.
CString marksDemoField(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    const CString field = value ? value->formatString() : CString();
    delete value;
    return field;
}

// A line of the layout between two points the label's object offers.
void marksDemoLine(TqDbLabelStyle* style, unsigned int from, unsigned int to, std::int16_t colour) {
    // Both ends are anchored to the labelled object, so neither an angle nor a length is set; the
    // line is fixed by the two locations alone.
    auto* line = new TqRsLabelEntityLine();
    style->layout().append(line);
    line->setStartPointAnchorEntity(L"<ОБЪЕКТ>");
    line->startPointAnchorPoint() = from;
    line->useEndPointAnchor() = true;
    line->setEndPointAnchorEntity(L"<ОБЪЕКТ>");
    line->endPointAnchorPoint() = to;
    line->color() = dozuv::demoColour(colour);
}

// A text of the layout at a point, bottom centre, lifted a little.
void marksDemoText(TqDbLabelStyle* style, const CString& contents, unsigned int at,
                   std::int16_t colour) {
    auto* text = new TqRsLabelEntityText();
    style->layout().append(text);
    text->setAnchorEntity(L"<ОБЪЕКТ>");
    text->anchorPoint() = at;
    // The text stands on its point at the bottom centre, so with the offset and height below it
    // fills the space from 0.6 to 0.6 + 1.6 = 2.2 above that point.
    text->attachment() = 7u;
    text->height() = 1.6;
    text->offsetY() = 0.6;
    text->contents() = contents;
    text->color() = dozuv::demoColour(colour);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSectionMarksDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    // Two tracks 4.8 m apart, the sections container of the first and a
    // sample line across both at station 100.
    auto* first = new TqDbAlignment();
    first->setName(L"Путь 1");
    first->setDescription(L"главный путь");
    // Both axes run along x from 0 to 200, this one at y = 0 and the other at y = -4.8. Station
    // 100 therefore falls at x = 100 on each, and one perpendicular line crosses both.
    first->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    first->setDatabaseDefaults(db);
    const ZcDbObjectId firstId = dozuv::demoAddToModelSpace(db, first);
    auto* second = new TqDbAlignment();
    second->setName(L"Путь 2");
    second->setDescription(L"второй путь");
    second->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, -4.8}, {200, -4.8}})));
    second->setDatabaseDefaults(db);
    const ZcDbObjectId secondId = dozuv::demoAddToModelSpace(db, second);
    auto* container = new TqDbSections();
    container->setAlignmentId(firstId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId sectionsId = dozuv::demoAddToModelSpace(db, container);
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setSectionsId(sectionsId);
    line->setStation(100.0);
    line->setSampleLineNumber(1);
    // A right angle in radians, with 12 on either side of the first track, enough to take in the
    // second one 4.8 away.
    line->setGeometryWidth(1.5707963267948966, 12, 12);
    const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);
    // The four ids are tested together, after all the objects have been offered to model space, so
    // one message covers them all.
    if (firstId.isNull() || secondId.isNull() || sectionsId.isNull() || lineId.isNull()) {
        run.error = L"model space refused the tracks, the container or the sample line";
        return -1;
    }
    {
        // The line already names its container, but the container has to list the line as well.
        // That is done before updateLine below, and the braces close the container in between.
        ZcDbObjectPointer<TqDbSections> open(sectionsId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->lineAppend(lineId);
    }
    {
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateLine();
    }

    // The design profiles of both tracks and the ground under the second.
    struct ProfileSpec {
        // Each profile is one straight grade from station 0 to 200, so its elevation at station
        // 100 is the mean of its ends: (100.2 + 102.2) / 2 = 101.2 for the first track, 100.5 for
        // the second and 99.0 for the ground.
        const wchar_t* name;
        double start, end;
    };
    // The order matters, because the marks take these ids by index: 0 and 1 are the designs of the
    // tracks, 2 is the ground. A refused profile still leaves a null id in its place, so the
    // others do not shift.
    std::vector<ZcDbObjectId> profiles;
    for (const ProfileSpec& spec :
         {ProfileSpec{L"Проект пути 1", 100.2, 102.2}, ProfileSpec{L"Проект пути 2", 99.9, 101.1},
          ProfileSpec{L"Земля пути 2", 98.6, 99.4}}) {
        auto* profile = new TqDbProfile();
        profile->setDatabaseDefaults(db);
        profile->setName(spec.name);
        profile->pviAppend(0, spec.start);
        profile->pviAppend(200, spec.end);
        // Called only after both points are in, since the profile is worked out from them.
        profile->calculate();
        profiles.push_back(dozuv::demoAddToModelSpace(db, profile));
    }

    // The view's frame, the ground's section, and the label styles: a mark
    // shows its track's name and profile elevation over the window and a
    // leader up to the dimension line; a dimension shows the distance over
    // its line.
    const ZcDbObjectId viewStyleId = dozuv::sectionsDemoViewStyle(
        db, L"Междупутья", 8, {.offsetMajor = 5.0, .offsetMinor = 1.0, .textHeight = 1.6});
    const ZcDbObjectId groundStyleId = dozuv::sectionsDemoSectionStyle(db, L"Земля", 3);
    auto* markStyle = new TqDbLabelStyle();
    markStyle->layout().useScale() = false;
    marksDemoLine(markStyle, 70, 71, 5);
    // Two fields with a space between them, not fixed text, so both marks can share this one style
    // and still show their own track and elevation.
    marksDemoText(
        markStyle,
        marksDemoField(1, L"Трасса - Название") + L" " + marksDemoField(5, L"Отметка профиля"), 72,
        5);
    const ZcDbObjectId markStyleId =
        dozuv::sectionsDemoFileStyle(db, kMarksDemoMarkLabels, markStyle, L"Путь и отметка");
    auto* intertrackStyle = new TqDbLabelStyle();
    intertrackStyle->layout().useScale() = false;
    marksDemoLine(intertrackStyle, 83, 85, 1);
    marksDemoText(intertrackStyle, marksDemoField(3, L"Значение междупутья"), 84, 1);
    const ZcDbObjectId intertrackStyleId = dozuv::sectionsDemoFileStyle(
        db, kMarksDemoIntertrackLabels, intertrackStyle, L"Междупутье");
    if (viewStyleId.isNull() || groundStyleId.isNull() || markStyleId.isNull() ||
        intertrackStyleId.isNull()) {
        run.error = L"the style tree has no nodes for the view's styles";
        return -1;
    }
    std::vector<ZcGePoint2d> ground;
    // Nine points, 3 apart, from -12 to 12. The last term makes the ground uneven, 0.15 up at odd
    // points and 0.1 down at even ones: offset 0 gives 99.1, and offset 3 gives 99.2 + 0.12 + 0.15
    // = 99.47.
    for (int i = 0; i <= 8; ++i) {
        const double offset = -12.0 + 3.0 * i;
        ground.emplace_back(offset, 99.2 + 0.04 * offset + (i % 2 ? 0.15 : -0.1));
    }
    // A null id here does not end the run. The section's update below is skipped, and the marks
    // and the dimension are still made, as they are given tracks and profiles and not this
    // section.
    const ZcDbObjectId groundId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyleId), lineId, ground);

    // The view, its two marks recomputed from the tracks and profiles over
    // the line, and the dimension between them that both labels reach up to.
    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyleId);
    view->setName(L"Междупутье - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setScale(4.0, 8.0);
    view->setOffsetDynamic(false);
    // Dynamic offsets are switched off first and the window is then given outright: the sample
    // line's 12 on either side, and elevations from 97 to 105 round the profile heights of 99.0 to
    // 101.2.
    view->setOffsetElevation(-12.0, 12.0, 97.0, 105.0);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    {
        // The view is listed on its sample line before the ground section is updated, and the line
        // is closed again at the end of the block.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }
    if (!groundId.isNull()) {
        ZcDbObjectPointer<TqDbCrossSection> open(groundId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
    }
    ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
    // The sample line can be opened for reading here because the block above has already closed
    // its write access. Both pointers stay open to the end of the function, as the marks are
    // computed from the line and reported from the view.
    ZcDbObjectPointer<TqDbSampleLine> sampleLine(lineId, ZcDb::kForRead);
    if (open.openStatus() != Zcad::eOk || sampleLine.openStatus() != Zcad::eOk) {
        run.error = L"the view or its sample line does not open";
        return -1;
    }
    TqRsSectionViewAlignmentSet& marks = open->alignmentSet();
    struct MarkSpec {
        // The third id is a second profile to compare with the first. The first track has none, so
        // its mark gets a null id there; the second track is compared with the ground.
        ZcDbObjectId alignment, profile, other;
    };
    for (const MarkSpec& spec : {MarkSpec{firstId, profiles[0], ZcDbObjectId::kNull},
                                 MarkSpec{secondId, profiles[1], profiles[2]}}) {
        auto* mark = new TqRsSectionViewAlignment();
        mark->setAlignmentEntityId(spec.alignment);
        mark->setProfileEntityId(spec.profile);
        mark->setProfileOtherEntityId(spec.other);
        mark->setLabelStyleId(markStyleId);
        marks.append(mark);
    }
    // Run once, after both marks are in the set and have their ids, and before the report reads
    // their offsets and elevations. At station 100 the second mark has 100.5 against 99.0, which
    // are 1.5 apart.
    marks.updateAlignments(sampleLine.object());
    auto* intertrack = new TqRsSectionViewIntertrack();
    // The name is asked for before the dimension joins the set, so the dimension itself is not yet
    // among those the set holds.
    intertrack->setName(open->intertrackSet().nextName(L"Междупутье"));
    intertrack->setLabelStyleId(intertrackStyleId);
    open->intertrackSet().append(intertrack);
    for (int i = 0; i < marks.count(); ++i) {
        // The link is kept on both sides: the dimension lists the mark's number, and the mark
        // holds the dimension's number and is told to use it. Numbers are read only after the
        // objects are in their sets. A mark added later needs all three calls.
        intertrack->append(marks.at(i)->number(), true);
        marks.at(i)->setUseIntertrack(true);
        marks.at(i)->setIntertrackNumber(intertrack->number());
    }

    for (int i = 0; i < marks.count(); ++i) {
        const TqRsSectionViewAlignment* mark = marks.at(i);
        run.report.push_back(dozuv::demoLine(
            L"Mark %d: %ls (%ls) at offset %.2f, %ls %.2f, %ls %.2f, difference %.2f",
            mark->number(), static_cast<const wchar_t*>(mark->name()),
            static_cast<const wchar_t*>(mark->description()), mark->offset(),
            static_cast<const wchar_t*>(mark->profileName()), mark->elevation(),
            static_cast<const wchar_t*>(mark->profileOtherName()), mark->profileOtherElevation(),
            mark->elevationDifference()));
    }
    const ZcGePoint2dArray ends = intertrack->dimensionPointEndArray();
    // Measured from the first end to the last, so with more than two marks it would be the whole
    // span and not a single gap. Fewer than two points give 0.0, which keeps the index from
    // running below the array.
    const double distance = ends.length() > 1 ? ends[ends.length() - 1].x - ends[0].x : 0.0;
    run.report.push_back(
        dozuv::demoLine(L"Intertrack %d \"%ls\" over %d marks at elevation %.2f: %.2f m",
                        intertrack->number(), static_cast<const wchar_t*>(intertrack->name()),
                        intertrack->count(), intertrack->dimensionElevation(), distance));
    // A fixed count; it does not drop when the ground section was not made.
    return 10;
}

/*
 * Places two labels in a section view and reports the values they show. Six numbers from the
 * command become three points; styles, two sections and a view are then built in that order, since
 * each step needs ids from the one before. The labels are created with the view's id, stored, and
 * listed in the view's label set. For the report, a copy of each label runs its drawing hooks
 * without a drawing context, and the values are read by name from static layout data that the
 * hooks fill. That data is to be read between initLabelDraw and endLabelDraw.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "dozuvsectionsdemo.h"
#include "internal/dozuvsectionsdemokit.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The kinds of the style tree the demonstration files its styles under.

// One text of a label style: its contents at a location, shifted by dy.
struct LabelsDemoText {
    // A name inside <[ ]> stands for a value filled in when the label is drawn. The report asks
    // for values by names of the same form, so a name has to be spelled alike in both places.
    const wchar_t* contents;
    // Several texts may share a location, as three of the point label's do at 60; dy then keeps
    // them apart.
    unsigned location;
    // With dy of 2.8, 1.4 and 0.0 and a text height of 1.2, stacked lines are 1.4 apart and leave
    // a gap of 0.2.
    double dy;
};

// A label style of the kind (81 or 82) whose texts stack at their
// locations, with a line between two locations when `from` is not 0, filed
// under the kind's node.
ZcDbObjectId labelsDemoLabelStyle(ZcDbDatabase* db, int kind, const wchar_t* name,
                                  std::int16_t colour, std::vector<LabelsDemoText> texts,
                                  unsigned from = 0, unsigned to = 0) {
    auto* style = new TqDbLabelStyle();
    style->layout().useScale() = false;
    // Zero in `from` means no line, and `to` is then ignored. The point label relies on this
    // default, while the grade label passes 62 and 64.
    if (from) {
        auto* segment = new TqRsLabelEntityLine();
        segment->setName(L"Отрезок");
        // The properties are set through the same pointer after the append, so the layout holds
        // this very object and it must not be deleted here. The texts below work the same way.
        style->layout().append(segment);
        // Both ends of the line and all the texts name the same anchor entity, so it is the
        // location numbers that tell their places apart.
        segment->startPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
        segment->startPointAnchorPoint() = from;
        segment->useEndPointAnchor() = true;
        segment->endPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
        segment->endPointAnchorPoint() = to;
        segment->color() = dozuv::demoColour(colour);
    }
    int n = 0;
    for (const LabelsDemoText& t : texts) {
        auto* text = new TqRsLabelEntityText();
        // Counting from 1 gives each text of a style its own name.
        text->setName(dozuv::demoLine(L"Текст %d", ++n).c_str());
        style->layout().append(text);
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = t.location;
        text->contents() = CString(t.contents);
        text->height() = 1.2;
        text->offsetX() = 0.8;
        text->offsetY() = t.dy;
        text->attachment() = 6;
        text->color() = dozuv::demoColour(colour);
    }
    // The caller tests the returned id for null, which covers a tree that has no node for the
    // kind.
    return dozuv::sectionsDemoFileStyle(db, kind, style, name);
}

// The label's drawing hooks opened for the report: a copy drawn in the view
// answers what the label itself shows.
struct LabelsDemoProbe : TqDbSectionViewLabel {
    // The using lines make the two hooks callable from outside the class. Working on a copy leaves
    // the stored label, which is open just for read, untouched.
    explicit LabelsDemoProbe(const TqDbSectionViewLabel& label) : TqDbSectionViewLabel(label) {}
    using TqDbSectionViewLabel::endLabelDraw;
    using TqDbSectionViewLabel::initLabelDraw;
};

// Reads static layout data, so it gives this label's values only after initLabelDraw has run for
// it. Numbers get four decimals: a grade of 0.02 is reported as 0.0200.
std::wstring labelsDemoValue(const wchar_t* name) {
    COleVariant value;
    if (!TqDbSectionViewLabel::layout_FeatureGetValue(name, value, nullptr)) return L"нет значения";
    if (value.vt == VT_R8) return dozuv::demoLine(L"%.4f", value.dblVal);
    // The null test matters, as a std::wstring cannot be built from a null pointer; such a value
    // falls through to "?". The text is copied into the result before the variant frees it.
    if (value.vt == VT_BSTR && value.bstrVal) return value.bstrVal;
    return L"?";
}

// Adds nothing to the report when the label or the view does not open, so neither may still be
// open for write when this is called.
void labelsDemoReport(dozuv::DemoRun& run, const ZcDbObjectId& viewId, const ZcDbObjectId& labelId,
                      std::initializer_list<const wchar_t*> names) {
    ZcDbObjectPointer<TqDbSectionViewLabel> label(labelId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
    if (label.openStatus() != Zcad::eOk || view.openStatus() != Zcad::eOk) return;
    LabelsDemoProbe probe(*label.object());
    run.report.push_back(dozuv::demoLine(L"  %ls", probe.labelTypeString().GetString()));
    probe.initLabelDraw(nullptr, view.object());
    // A null view after initLabelDraw is the sign that the window does not hold the label's
    // points.
    if (!TqDbSectionViewLabel::layoutData().view)
        run.report.push_back(L"    outside the view's window: no values");
    else
        for (const wchar_t* name : names)
            run.report.push_back(
                dozuv::demoLine(L"    %ls: %ls", name, labelsDemoValue(name).c_str()));
    // Runs on both branches, so each initLabelDraw has its match, and while the view is still
    // open.
    probe.endLabelDraw(nullptr, view.object());
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSectionViewLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.numbers.size() < 6) return -1;
    // In each pair x is the offset and y the elevation. Grade points -6,102.74 and 0,102.86, for
    // example, rise 0.12 over 6, a grade of 0.02.
    const ZcGePoint2d point(run.numbers[0], run.numbers[1]);
    const ZcGePoint2d point1(run.numbers[2], run.numbers[3]);
    const ZcGePoint2d point2(run.numbers[4], run.numbers[5]);

    dozuv::SectionsDemoPlace place;
    if (!dozuv::sectionsDemoPlace(db, place, run.error)) return -1;
    const ZcDbObjectId sectionsId = place.sectionsId;
    const ZcDbObjectId lineId = place.lineId;

    // Ground falling gently to the right with a hollow; a road 12 m wide on
    // a low embankment.
    std::vector<ZcGePoint2d> ground;
    // Nine points from -20 to 20 in steps of 5. The hollow is centred at 8, between two of them:
    // the ground is about 99.37 at 5 and 99.01 at 10, against 101.0 at -20.
    for (int i = 0; i <= 8; ++i) {
        const double offset = -20.0 + 5.0 * i;
        ground.emplace_back(offset, 100.0 - 0.05 * offset -
                                        0.6 * std::exp(-(offset - 8.0) * (offset - 8.0) / 20.0));
    }
    // The crown at 102.86 falls 0.12 over 6 m to each edge, a grade of 2%. The left side slope
    // drops 2.27 over 3.4 and the right one 2.60 over 3.9, both 1:1.5.
    const std::vector<ZcGePoint2d> road = {
        {-9.4, 100.47}, {-6.0, 102.74}, {0.0, 102.86}, {6.0, 102.74}, {9.9, 100.14}};
    const ZcDbObjectId viewStyle = dozuv::sectionsDemoViewStyle(db, L"Подписи", 8);
    const ZcDbObjectId groundStyle = dozuv::sectionsDemoSectionStyle(db, L"Земля", 3);
    const ZcDbObjectId roadStyle = dozuv::sectionsDemoSectionStyle(db, L"Проект", 1);
    // The styles of the two kinds of view label: what they show stacked
    // beside the point, or along the segment's middle.
    const ZcDbObjectId pointStyle =
        labelsDemoLabelStyle(db, TqDbSectionViewLabel::kTypeOffsetElevation, L"Отметки сечений", 5,
                             {{L"<[Смещение точки вставки]>; <[Отметка точки вставки]>", 60, 2.8},
                              {L"<[Название Сечения 1]> <[Отметка Сечения 1]>", 60, 1.4},
                              {L"<[Название Сечения 2]> <[Отметка Сечения 2]>", 60, 0.0},
                              {L"<[Разность отметок Сечение 2 - Сечение 1]>", 66, 0.0}});
    // The line runs from location 62 to 64 and both texts sit at 63; dy of 0.4 and -1.6 puts the
    // grade above the line and the length below it.
    const ZcDbObjectId gradeStyle = labelsDemoLabelStyle(
        db, TqDbSectionViewLabel::kTypeGrade, L"Уклон", 30,
        {{L"<[Уклон между Точкой 1 и Точкой 2]>", 63, 0.4}, {L"L <[Длина уклона]>", 63, -1.6}}, 62,
        64);
    auto* marker = new TqDbMarkerStyle();
    marker->setAdditionalMarkerType(TqDbMarkerStyle::kFrameCircle);
    ZcDbObjectId markerStyle;
    // Added straight to the database, not filed in the style tree; the label refers to it by id.
    // Once stored it belongs to the database and is closed, otherwise it is still owned here and
    // deleted.
    if (db->addZcDbObject(markerStyle, marker) == Zcad::eOk)
        marker->close();
    else
        delete marker;
    if (viewStyle.isNull() || groundStyle.isNull() || roadStyle.isNull() || pointStyle.isNull() ||
        gradeStyle.isNull()) {
        run.error = L"the style tree has no nodes for section, view and view label styles";
        return -1;
    }
    // The inner call makes the source first, because the section is built on the source's id.
    const ZcDbObjectId groundId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyle), lineId, ground);
    const ZcDbObjectId roadId = dozuv::sectionsDemoSection(
        db, dozuv::sectionsDemoSource(db, sectionsId, L"Проект", 2, roadStyle), lineId, road);
    if (groundId.isNull() || roadId.isNull()) {
        run.error = L"the sections were not made";
        return -1;
    }

    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setScale(2.0, 4.0);
    view->setOffsetDynamic(false);
    // A fixed window of offsets -20 to 20 and elevations 98 to 106. The ground (about 99.0 to
    // 101.0) and the road (100.14 to 102.86) fit inside; a point such as 25,100 does not, and its
    // label has no values.
    view->setOffsetElevation(-20.0, 20.0, 98.0, 106.0);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    {
        // The view already names its line; this adds the view to the line's own list, before the
        // sections are told to update.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }
    for (const ZcDbObjectId& id : {groundId, roadId}) {
        ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
    }

    // The labels, as a command places them: made, added, listed by the view.
    auto* pointLabel = new TqDbSectionViewLabel(pointStyle, markerStyle, point, viewId);
    // The same names as those given to the two sources. The difference is section 2 minus section
    // 1, so a road above the ground comes out positive: at offset 0, 102.86 less about 99.98 is
    // 2.88.
    pointLabel->setSectionName1(L"Земля");
    pointLabel->setSectionName2(L"Проект");
    auto* gradeLabel = new TqDbSectionViewLabel(gradeStyle, point1, point2, viewId);
    ZcDbObjectIdArray labels;
    // The order fixes the indexes used later: labels[0] is the point label and labels[1] the grade
    // label.
    for (TqDbSectionViewLabel* label : {pointLabel, gradeLabel}) {
        label->setDatabaseDefaults(db);
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, label);
        if (id.isNull()) {
            run.error = L"model space refused a view label";
            return -1;
        }
        labels.append(id);
    }
    {
        // The block closes the view before the reports below open it for read; held open for
        // write, it would make them return without a line.
        ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) {
            run.error = L"the section view does not open";
            return -1;
        }
        for (int i = 0; i < labels.length(); ++i) open->labelSet().append(labels[i]);
        run.report.push_back(
            dozuv::demoLine(L"Section view with %d label(s)", open->labelSet().count()));
    }
    labelsDemoReport(run, viewId, labels[0],
                     {L"Смещение точки вставки", L"Отметка точки вставки", L"Отметка Сечения 1",
                      L"Отметка Сечения 2", L"Разность отметок Сечение 2 - Сечение 1"});
    // Two of these names, the horizontal length and the elevation difference, are in no text of
    // the grade style: values can be asked for whether or not a label displays them.
    labelsDemoReport(run, viewId, labels[1],
                     {L"Уклон между Точкой 1 и Точкой 2", L"Длина горизонтальной проекции",
                      L"Длина уклона", L"Разность отметок Точка 2 - Точка 1"});
    // A refused label returns earlier, so two labels are counted here and a successful run gives
    // 9.
    return 7 + labels.length();
}

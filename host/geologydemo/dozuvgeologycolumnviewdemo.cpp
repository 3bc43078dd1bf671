#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvgeologydemokit.h"
#include "host/demokit/dozuvdemoview.h"
#include "headless/recordingworlddraw.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

// The value field of a kind and name, as a title's content holds it.
CString columnViewField(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    const CString field = value ? value->formatString() : CString();
    delete value;
    return field;
}

// The borehole of the name among the drawing's sites; null without it.
ZcDbObjectId columnViewBorehole(ZcDbDatabase* db, const CString& name) {
    TqGoObjectsApp* app = tqgoGetApplication();
    ZcArray<ZcDbObjectId> boreholes;
    if (!app || !app->objectManager()->getObjectArray(TqGo::kObjectBorehole, boreholes, db))
        return ZcDbObjectId();
    for (const ZcDbObjectId& id : boreholes) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk && borehole->name() == name) return id;
    }
    return ZcDbObjectId();
}

// The drawing's standard column style of a geology kind; null without it.
ZcDbObjectId columnViewStyle(ZcDbDatabase* db, TqGo::StyleType type) {
    return tqgoGetApplication()->styleManager()->styleStandard(type, db);
}

// The view's sounding-graph column style: the drawing's standard one, its
// grid written once and readably. The standard style's label serves the
// sounding points and the grid lines alike and writes the frontal and the
// lateral value: on a grid line both are the line's value, one over the
// other, and a line every unit of resistance puts "10" against "11". The
// copy writes the frontal value alone (the grid's values are the scale of
// both graphs), a grid line where two of the widest values fit between
// lines, and a depth line at least every 2 units of drawing.
ZcDbObjectId columnViewGraphStyle(ZcDbDatabase* db, const ZcDbObjectId& standard,
                                  TqDbGeologyBorehole* borehole, double scale) {
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyleGraph> from(standard, ZcDb::kForRead);
    if (from.openStatus() != Zcad::eOk) return standard;
    auto* style = static_cast<TqDbGeologyBoreholeViewColumnStyleGraph*>(from->clone());
    from.close();
    TqRsLabelLayout& label = style->layoutLabel();
    double height = 0.0;
    for (int i = 0; i < label.count(); ++i)
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(label.at(i))) {
            const bool frontal = text->contents().value().Find(L"Лобовое") >= 0;
            text->visibility() = frontal;
            if (frontal) height = std::max(height, text->height().value());
        }
    double lowest = 0.0, highest = 10.0;
    borehole->resistanceRange(lowest, highest);
    const double widest = std::max(std::fabs(lowest), std::fabs(highest)) + 1.0;
    const int digits = static_cast<int>(std::floor(std::log10(std::max(widest, 1.0)))) + 1;
    // A digit is about 0.64 of the height wide; a gap of one height.
    const double wanted = (0.64 * digits + 1.0) * height;
    style->setGridResistanceStep(geologyDemoRoundStep(
        1.0, wanted, [&](double step) { return style->transResistanceToAcad(step, borehole); }));
    style->setGridElevationStep(
        std::max(style->gridElevationStep(),
                 geologyDemoRoundStep(0.1, 2.0, [&](double step) { return step * scale; })));
    return dozuv::demoAddObject(db, style);
}

// The view's element column style: the drawing's standard one, its layer
// labels small enough for the thinnest layer to hold its label whole. A
// label hangs from its layer's top, and the next layer's background, drawn
// after it, covers what reaches below (a layer of 1.8 m at 5 units a metre
// would lose its thickness line). The text keeps the standard height where
// the layers allow it and is never smaller than half of it; its offset and
// frame gap shrink with it.
ZcDbObjectId columnViewElementStyle(ZcDbDatabase* db, const ZcDbObjectId& standard,
                                    TqDbGeologyBorehole* borehole, double scale) {
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyleElement> from(standard, ZcDb::kForRead);
    if (from.openStatus() != Zcad::eOk) return standard;
    auto* style = static_cast<TqDbGeologyBoreholeViewColumnStyleElement*>(from->clone());
    from.close();
    double thinnest = 1e300;
    for (int i = 0; i < borehole->elementCount(); ++i)
        if (borehole->elementAt(i)->power() > 0.0)
            thinnest = std::min(thinnest, borehole->elementAt(i)->power());
    TqRsLabelLayout& label = style->layoutLabel();
    for (int i = 0; i < label.count(); ++i) {
        auto* text = dynamic_cast<TqRsLabelEntityText*>(label.at(i));
        if (!text || thinnest > 1e299) continue;
        const double height = text->height().value();
        CString contents = text->contents().value();
        const int lines = contents.Remove(L'\n') + 1;
        // In units of the height: the offset below the layer's top, the
        // lines, the frame's gap below them and a little air.
        const double offset = std::fabs(text->offsetY().value()) / height;
        const double gap = text->borderGap().value() / height;
        const double need =
            offset + 1.0 + (lines - 1) * ZcGiTextStyle::kLineSpacingFactor + gap + 0.25;
        const double fits = std::clamp(thinnest * scale / need, 0.5 * height, height);
        const double ratio = fits / height;
        text->height() = fits;
        text->offsetX() = text->offsetX().value() * ratio;
        text->offsetY() = text->offsetY().value() * ratio;
        text->borderGap() = text->borderGap().value() * ratio;
    }
    return dozuv::demoAddObject(db, style);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvColumnViewDemo) {
    if (!run.db || run.numbers.size() != 3 || run.args.empty()) return -1;
    const ZcDbObjectId boreholeId = columnViewBorehole(run.db, run.args[0].c_str());
    if (boreholeId.isNull()) {
        run.error = L"the drawing has no borehole " + run.args[0];
        return -1;
    }
    // Drawing units per metre of depth: a scale far from 1 draws the column
    // out of reach of the drawing (1e-308 puts every depth at no value).
    constexpr double kSmallestScale = 1e-3, kLargestScale = 1e3;
    const double scale = run.numbers[2];
    if (!(scale >= kSmallestScale && scale <= kLargestScale)) {
        run.error = L"the vertical scale is a number from 0.001 to 1000, not " + run.args[2];
        return -1;
    }
    auto* viewStyle = new TqDbGeologyBoreholeViewStyle();
    viewStyle->setName(L"Колонка выработки");
    viewStyle->setTitleContent(L"Выработка " + columnViewField(1, L"Номер выработки") + L", М 1:" +
                               columnViewField(0, L"Вертикальный масштаб"));
    const ZcDbObjectId viewStyleId = dozuv::demoAddObject(run.db, viewStyle);

    auto* view = new TqDbGeologyBoreholeView();
    view->setDatabaseDefaults(run.db);
    if (view->setPosition(ZcGePoint3d(run.numbers[0], run.numbers[1], 0.0)) != Zcad::eOk ||
        view->setScaleVertical(scale) != Zcad::eOk) {
        delete view;
        run.error = L"the column view's place is not a finite point";
        return -1;
    }
    view->setBoreholeId(boreholeId);
    view->setStyleId(viewStyleId);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        view->setName(borehole->viewNextName(L"Колонка " + borehole->name()));
    }
    ZcDbObjectId graphStyle, elementStyle;
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        elementStyle = columnViewElementStyle(
            run.db, columnViewStyle(run.db, TqGo::kBoreholeViewColumnElement), borehole.object(),
            scale);
        graphStyle =
            columnViewGraphStyle(run.db, columnViewStyle(run.db, TqGo::kBoreholeViewColumnGraph),
                                 borehole.object(), scale);
    }
    const struct {
        TqRsGeologyBoreholeViewColumn::ColumnType type;
        ZcDbObjectId style;
        double gap;
    } columns[] = {
        {TqRsGeologyBoreholeViewColumn::kElement, elementStyle, 0.0},
        {TqRsGeologyBoreholeViewColumn::kConsistency,
         columnViewStyle(run.db, TqGo::kBoreholeViewColumnConsistency), 2.0},
        {TqRsGeologyBoreholeViewColumn::kProbe,
         columnViewStyle(run.db, TqGo::kBoreholeViewColumnProbe), 2.0},
        {TqRsGeologyBoreholeViewColumn::kAquifer,
         columnViewStyle(run.db, TqGo::kBoreholeViewColumnAquifer), 2.0},
        {TqRsGeologyBoreholeViewColumn::kGraph, graphStyle, 2.0},
    };
    for (const auto& c : columns) {
        auto* column = new TqRsGeologyBoreholeViewColumn(c.type);
        column->setStyle(c.style);
        column->setGap(c.gap);
        view->columnSet().append(column);
    }
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(run.db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the column view";
        return -1;
    }
    ZcDbObjectPointer<TqDbGeologyBoreholeView> open(viewId, ZcDb::kForWrite);
    open->updateReferences();
    // Drawn as for plotting: backgrounds and label masks of the colour of
    // paper take the picture's white.
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setPlotGeneration(true);
    draw.recordingContext().setDatabase(run.db);
    draw.drawEntity(open.object());
    double mouth = 0.0, bottom = 0.0;
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        mouth = borehole->elevation();
        bottom = borehole->bottomElevation();
    }
    run.report.push_back(dozuv::demoLine(
        L"view \"%ls\": scale %.2f, mouth %.2f at y %.2f, bottom %.2f at y %.2f, %d segment(s)",
        open->name().GetString(), scale, mouth, open->transElevationToAcad(mouth), bottom,
        open->transElevationToAcad(bottom), open->segmentStarts().length()));
    const TqDbGeologyBoreholeViewColumnSet& set = open->columnSet();
    for (int i = 0; i < set.count(); ++i) {
        const TqRsGeologyBoreholeViewColumn* column = set.at(i);
        const ZcGeBoundBlock2d box = column->acadBoundFull();
        run.report.push_back(dozuv::demoLine(L"  column %d \"%ls\": x %.2f to %.2f, y %.2f to %.2f",
                                             i + 1, column->typeString().GetString(),
                                             box.minPoint().x, box.maxPoint().x, box.minPoint().y,
                                             box.maxPoint().y));
    }
    // What the columns draw inside their frames, as the borehole holds it.
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyleGraph> graph(graphStyle,
                                                                         ZcDb::kForRead);
        const bool stepped = graph.openStatus() == Zcad::eOk;
        run.report.push_back(dozuv::demoLine(
            L"  the columns show the borehole's %d layer(s) (in the consistency column as runs "
            L"of one consistency), %d sample(s), %d water level(s) and %d sounding point(s); the "
            L"graph's grid every %g of resistance and %g m of depth",
            borehole->elementCount(), borehole->probeCount(), borehole->aquiferCount(),
            borehole->resistanceCount(), stepped ? graph->gridResistanceStep() : 0.0,
            stepped ? graph->gridElevationStep() : 0.0));
    }
    if (!dozuv::demoAddPicture(run.pictures, draw.primitives(),
                               dozuv::demoReadableWidth(draw.primitives(), 600), run.error))
        return -1;
    return 1;
}

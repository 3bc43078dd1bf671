// The general labels of the topographic plan module on a road axis (a
// straight, a quarter turn and a straight): a label of every element, points
// on the axis, stations and offsets fixed and following, a note and a
// two-point label, in the drawing's standard label styles; then the tables
// of the axis's points and segments as host tables, the segments also as a
// workbook.
#include <cmath>
#include <numbers>

#include "dozuvtopodemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"
#include "tqtopoplanobjects/tqdbgenerallabeltwopoints.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using Kind = TqDbGeneralLabelEntity::LabelEntityType;

// The axis: (0, 0) to (60, 0), a left quarter turn of radius 40 to
// (100, 40), then north to (100, 90).
ZcDbObjectId labelsDemoAxis(ZcDbDatabase* db) {
    auto* axis = new ZcDbPolyline();
    axis->addVertexAt(0, ZcGePoint2d(0, 0));
    axis->addVertexAt(1, ZcGePoint2d(60, 0), std::tan(std::numbers::pi / 8));
    axis->addVertexAt(2, ZcGePoint2d(100, 40));
    axis->addVertexAt(3, ZcGePoint2d(100, 90));
    axis->setDatabaseDefaults(db);
    return dozuv::demoAddToModelSpace(db, axis);
}

// The label in the drawing, reported with where it stands.
bool labelsDemoAdd(dozuv::DemoRun& run, TqDbLabel* label, const ZcDbObjectId& object) {
    label->setDatabaseDefaults(run.db);
    const CString type = label->labelTypeString();
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(run.db, label);
    if (id.isNull()) {
        run.error = L"model space refused a label";
        return false;
    }
    ZcDbObjectPointer<TqDbLabel> added(id, ZcDb::kForRead);
    if (added.openStatus() == Zcad::eOk) {
        const ZcGePoint2d at = added->placement().locationFromPlacement(object);
        run.report.push_back(
            dozuv::demoLine(L"  %ls at (%.2f, %.2f)", type.GetString(), at.x, at.y));
    }
    return true;
}

// The table of the axis (set up by `setup`) at (x, y) in the standard
// style of its node, drawn in the host table style.
template <class Table, class Setup>
ZcDbObjectId labelsDemoTable(dozuv::DemoRun& run, const ZcDbObjectId& axis, int styleType, double x,
                             double y, const ZcDbObjectId& hostStyle, Setup setup) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    const ZcDbObjectId styleId = app->styleManager().styleStandard(styleType, run.db);
    {
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        if (style.openStatus() != Zcad::eOk) {
            run.error = L"the drawing has no standard table style of the module";
            return ZcDbObjectId::kNull;
        }
        if (!hostStyle.isNull()) style->setAcadTableStyle(hostStyle);
    }
    auto* table = new Table();
    table->setDatabaseDefaults(run.db);
    table->setPosition(ZcGePoint3d(x, y, 0));
    table->setCurveEntityId(axis);
    setup(*table);
    return dozuv::buildStatementDemo(run, table, styleId);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvTopoLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.files.size() != 1) return -1;
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app) {
        run.error = L"the module is not loaded";
        return -1;
    }
    const TqTcStyleManager& styles = app->styleManager();
    auto standard = [&styles, db](int type) { return styles.styleStandard(type, db); };
    const ZcDbObjectId tangent = standard(TqTc::kStyleGeneralLabelTangent);
    const ZcDbObjectId curve = standard(TqTc::kStyleGeneralLabelCurve);
    const ZcDbObjectId so = standard(TqTc::kStyleGeneralLabelSO);
    const ZcDbObjectId pointOn = standard(TqTc::kStyleGeneralLabelPointOn);
    const ZcDbObjectId note = standard(TqTc::kStyleGeneralLabelNote);
    const ZcDbObjectId twoPoints = standard(TqTc::kStyleGeneralLabelTwoPoints);
    const ZcDbObjectId marker = standard(TqTc::kStyleGeneralMarker);
    if (tangent.isNull() || curve.isNull() || so.isNull() || pointOn.isNull() || note.isNull() ||
        twoPoints.isNull()) {
        run.error = L"the drawing has no standard general label styles";
        return -1;
    }
    const ZcDbObjectId axis = labelsDemoAxis(db);
    if (axis.isNull()) {
        run.error = L"the axis could not be added";
        return -1;
    }
    int added = 1;

    // Every element, two points on the axis, a station fixed beside it and
    // one that follows it at station 120, 12 to the left.
    for (double param : {0.5, 1.5, 2.5}) {
        if (!labelsDemoAdd(
                run, new TqDbGeneralLabelEntity(Kind::kSegment, tangent, curve, param, axis), axis))
            return -1;
        ++added;
    }
    for (double param : {0.25, 2.8}) {
        if (!labelsDemoAdd(run,
                           new TqDbGeneralLabelEntity(Kind::kPointOn, pointOn, marker, param, axis),
                           axis))
            return -1;
        ++added;
    }
    if (!labelsDemoAdd(run, new TqDbGeneralLabelEntity(so, marker, ZcGePoint2d(30, -12), axis),
                       axis))
        return -1;
    {
        ZcDbObjectPointer<ZcDbCurve> line(axis, ZcDb::kForRead);
        double station = 120.0, offset = 12.0;
        ZcGePoint2d point;
        if (line.openStatus() != Zcad::eOk ||
            !tqgeConvertCurveStationOffset(line.object(), station, offset, point, true)) {
            run.error = L"station 120 is not on the axis";
            return -1;
        }
        line.close();
        if (!labelsDemoAdd(
                run, new TqDbGeneralLabelEntity(so, marker, station, offset, point, axis), axis))
            return -1;
    }
    added += 2;
    auto* noteLabel = new TqDbGeneralLabelNote(note, marker, ZcGePoint3d(20, 40, 152.3));
    noteLabel->setElevationRed(152.8);
    noteLabel->setElevationBlack(152.3);
    if (!labelsDemoAdd(run, noteLabel, ZcDbObjectId::kNull)) return -1;
    // The two points joined by a line, so that one sees what is measured.
    const ZcGePoint3d from(120, 0, 150), to(140, 30, 153);
    auto* joint = new ZcDbLine(from, to);
    joint->setDatabaseDefaults(db);
    if (dozuv::demoAddToModelSpace(db, joint).isNull() ||
        !labelsDemoAdd(run, new TqDbGeneralLabelTwoPoints(twoPoints, from, to),
                       ZcDbObjectId::kNull))
        return -1;
    added += 3;
    // The object labels made known to the axis, which takes them along when
    // it changes or goes.
    app->objectManager().createLabelConnection();

    // The axis's points every 20 and its segments, below it.
    const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Общие ведомости");
    if (labelsDemoTable<TqDbTableDataCurveEntityPointOn>(run, axis, TqTc::kStyleGeneralTablePointOn,
                                                         0, -30, hostStyle,
                                                         [](TqDbTableDataCurveEntityPointOn&) {})
            .isNull())
        return -1;
    const ZcDbObjectId segments = labelsDemoTable<TqDbTableDataCurveEntitySegment>(
        run, axis, TqTc::kStyleGeneralTableSegment, 120, -30, hostStyle,
        [](TqDbTableDataCurveEntitySegment&) {});
    if (segments.isNull()) return -1;
    added += 2;
    if (!dozuv::writeStatementWorkbook(run, segments)) return -1;
    return added;
}

// The three statements of an alignment as host tables, the setting-out one
// also as a workbook.
#include <string>

#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db.h"

namespace {

// A straight, a clothoid-curve-clothoid corner to the right (radius 100,
// clothoids of 30), a straight, a curve of radius 80 to the left and a
// last straight.
bool buildAlignmentTablesPlan(TqRsAlignmentPlan& plan) {
    dozuv::AlignmentDemoWalk walk{plan};
    walk.straight(60)
        .spiral(1e20, 100, 30, true)
        .curve(100, 25, true)
        .spiral(100, 1e20, 30, true)
        .straight(60)
        .curve(80, 35, false)
        .straight(60);
    return walk.ok;
}

// The drawing's default table style of the statement kind (made when the
// drawing has none), drawn in the host table style.
ZcDbObjectId alignmentTablesStyle(ZcDbDatabase* db, TqAg::StyleType kind, const wchar_t* name,
                                  const ZcDbObjectId& hostStyle) {
    ZcDbObjectId id = TqAgStyleManager::styleDefault(kind, db);
    if (id.isNull()) id = TqAgStyleManager::createDefault(kind, name, db);
    ZcDbObjectPointer<TqDbTableStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() == Zcad::eOk && !hostStyle.isNull()) style->setAcadTableStyle(hostStyle);
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentTablesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.files.size() != 1) return -1;
    const ZcDbObjectId id = dozuv::addAlignmentDemo(
        run, L"Трасса ведомостей", buildAlignmentTablesPlan, L"the plan's elements do not meet");
    if (id.isNull()) return -1;
    int added = 1;
    const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Ведомости трассы");

    // Below the alignment: the setting-out statement, and right of it the
    // turning angles over the plan elements.
    auto* settingOut = new TqDbTableDataAlignmentEntity();
    settingOut->setDatabaseDefaults(db);
    settingOut->setPosition(ZcGePoint3d(0, -130, 0));
    settingOut->setAlignmentId(id);
    settingOut->setUsePointOnCurve(true);
    settingOut->setPointOnCurveStep(25);
    const ZcDbObjectId settingOutId = dozuv::buildStatementDemo(
        run, settingOut,
        alignmentTablesStyle(db, TqAg::kStyleTableEntity, L"Разбивочная ведомость", hostStyle));
    if (settingOutId.isNull()) return -1;
    ++added;

    auto* pis = new TqDbTableDataAlignmentPI();
    pis->setDatabaseDefaults(db);
    pis->setPosition(ZcGePoint3d(230, -130, 0));
    pis->setAlignmentId(id);
    if (dozuv::buildStatementDemo(
            run, pis,
            alignmentTablesStyle(db, TqAg::kStyleTablePI, L"Ведомость углов поворота", hostStyle))
            .isNull())
        return -1;
    ++added;

    auto* elements = new TqDbTableDataAlignmentSegment();
    elements->setDatabaseDefaults(db);
    elements->setPosition(ZcGePoint3d(230, -210, 0));
    elements->setAlignmentId(id);
    if (dozuv::buildStatementDemo(run, elements,
                                  alignmentTablesStyle(db, TqAg::kStyleTableSegment,
                                                       L"Ведомость элементов плана", hostStyle))
            .isNull())
        return -1;
    ++added;

    // The setting-out statement as a workbook.
    if (!dozuv::writeStatementWorkbook(run, settingOutId)) return -1;
    return added;
}

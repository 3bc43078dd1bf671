// The design check of an alignment drawn with it, and the statement of the
// objects along it as host tables.
#include <string>

#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbtable.h"

namespace {

bool buildAlignmentCheckPlan(TqRsAlignmentPlan& plan) {
    dozuv::AlignmentDemoWalk walk{plan};
    walk.straight(100).curve(150, 40, true).straight(80).curve(900, 10, false).straight(100);
    return walk.ok;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentCheckDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    if (!dozuv::alignmentDemoHasStyleTree(run)) return -1;
    const ZcDbObjectId id = dozuv::addAlignmentDemo(
        run, L"Трасса проверки", buildAlignmentCheckPlan, L"the plan's elements do not meet");
    if (id.isNull()) return -1;
    int added = 1;

    // The check: radii under 1200 and curves under 200 long besides the
    // defaults (turning angles, straights under 100 between curves).
    const ZcDbObjectId checkId =
        TqAgStyleManager::createDefault(TqAg::kStyleError, L"Проверка плана", db);
    {
        ZcDbObjectPointer<TqDbAlignmentErrorStyle> check(checkId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForWrite);
        if (check.openStatus() != Zcad::eOk || alignment.openStatus() != Zcad::eOk) {
            run.error = L"the design-check style could not be made";
            return -1;
        }
        check->setCurveCheckMinRadius(true);
        check->setCurveCheckMinLength(true);
        // Signs that read at the scale of a 450 m route.
        check->setPlanSignSize(12.0);
        check->setPlanSignOffset(4.0);
        alignment->setErrorStyleId(checkId);
        alignment->setCheckError(true);
        ZcArray<int> kinds;
        ZcArray<double> stations;
        ZcArray<CString> messages;
        check->validatePlan(alignment.object(), kinds, stations, messages, true);
        for (int i = 0; i < kinds.length(); ++i) {
            std::wstring text = messages[i].GetString();
            for (wchar_t& c : text)
                if (c == L'\n') c = L';';
            run.report.push_back(dozuv::demoLine(
                L"  sign %d (%ls) at %.3f: %ls", i + 1,
                TqAg::g_strErrorLetters[kinds[i] >= 0 && kinds[i] < 7 ? kinds[i] : 6].GetString(),
                stations[i], text.c_str()));
        }
    }

    // Points beside it and the statement of those within 10 of it.
    const double points[][3] = {{30, 6, 101.2},   {60, -9.5, 100.8}, {150, 20, 99.0},
                                {200, -30, 98.5}, {250, 5, 97.9},    {330, -4, 97.1}};
    ZcDbObjectIdArray chosen;
    for (const auto& p : points) {
        auto* point = new ZcDbPoint(ZcGePoint3d(p[0], p[1], p[2]));
        point->setDatabaseDefaults(db);
        const ZcDbObjectId made = dozuv::demoAddToModelSpace(db, point);
        if (made.isNull()) continue;
        chosen.append(made);
        ++added;
    }
    const ZcDbObjectId tableStyleId =
        TqAgStyleManager::createDefault(TqAg::kStyleTableAlongPoint, L"Объекты вдоль трассы", db);
    // Drawn in the host table style of the statement demonstrations, whose
    // texts read at the style's row heights (the drawing's own host style
    // has texts of 0.18, a fortieth of a row).
    {
        const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Ведомости трассы");
        ZcDbObjectPointer<TqDbTableStyle> style(tableStyleId, ZcDb::kForWrite);
        if (style.openStatus() == Zcad::eOk && !hostStyle.isNull())
            style->setAcadTableStyle(hostStyle);
    }
    auto* table = new TqDbTableDataAlignmentAlongPoint();
    table->setDatabaseDefaults(db);
    table->setPosition(ZcGePoint3d(0, -120, 0));
    table->setAlignmentId(id);
    table->setSourceObjectIdArray(chosen);
    if (dozuv::buildStatementDemo(run, table, tableStyleId).isNull()) return -1;
    return added + 1;
}

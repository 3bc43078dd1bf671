// The design check of an alignment drawn with it, and the statement of the
// objects along it as host tables.
#include <cmath>
#include <string>

#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db.h"
#include "zrx/db/zdbtable.h"

namespace {

// A plan walked from (0, 0) heading east.
struct CheckDemoWalk {
    TqRsAlignmentPlan& plan;
    ZcGePoint2d at{0, 0};
    double heading = 0.0;
    bool ok = true;

    void straight(double length) {
        const ZcGePoint2d end = at + length * ZcGeVector2d(std::cos(heading), std::sin(heading));
        ok = ok && plan.append(new TqRsPlanEntityTangent(at, end)) == 1;
        at = end;
    }
    // A curve turning by the angle in degrees, right when clockwise.
    void curve(double radius, double degrees, bool clockwise) {
        const double side = clockwise ? -1.0 : 1.0;
        const ZcGePoint2d centre =
            at + radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
        heading += side * degrees * M_PI / 180.0;
        const ZcGePoint2d end =
            centre - radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
        ok = ok && plan.append(new TqRsPlanEntityCurve(at, centre, end, clockwise ? 1 : 0)) == 1;
        at = end;
    }
};

bool buildAlignmentCheckPlan(TqRsAlignmentPlan& plan) {
    CheckDemoWalk walk{plan};
    walk.straight(100);
    walk.curve(150, 40, true);
    walk.straight(80);
    walk.curve(900, 10, false);
    walk.straight(100);
    return walk.ok;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentCheckDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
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
    auto* table = new TqDbTableDataAlignmentAlongPoint();
    table->setDatabaseDefaults(db);
    table->setPosition(ZcGePoint3d(0, -120, 0));
    table->setAlignmentId(id);
    table->setSourceObjectIdArray(chosen);
    ZcDbObjectId tableId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(tableId, table) != Zcad::eOk) {
            delete table;
            run.error = L"model space refused the statement";
            return -1;
        }
    }
    ++added;
    table->setStyleId(tableStyleId);
    const bool built = table->createAcadTable(true);
    const ZcDbObjectIdArray hostTables = table->acadTableIdArray();
    run.report.push_back(dozuv::demoLine(L"  statement \"%ls\": %d host table(s)%ls",
                                         table->name().GetString(), hostTables.length(),
                                         built ? L"" : L", not built"));
    table->close();
    for (int i = 0; i < hostTables.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> host(hostTables[i], ZcDb::kForRead);
        if (host.openStatus() != Zcad::eOk) continue;
        for (int r = 0; r < host->numRows(); ++r) {
            if (host->cellStyle(r, 0) != L"_DATA") continue;
            std::wstring line = L"    [";
            for (int c = 0; c < host->numColumns(); ++c)
                line += (c ? L" | " : L"") + std::wstring(host->textString(r, c).GetString());
            run.report.push_back(line + L"]");
        }
    }
    return added;
}

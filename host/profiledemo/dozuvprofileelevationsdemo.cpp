// The profile elevation statement of a design against the ground: its rows
// at the plan's stations every 50 m and at the design's PVIs, built as host
// tables with the drawing's standard style (drawn in a host table style whose
// texts read at its rows' heights) and written as a workbook.
#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db.h"

DOZUV_DEMO_ENTRY(dozuvProfileElevationsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    const ZcDbObjectId designId = alignmentId.isNull()
                                      ? ZcDbObjectId::kNull
                                      : dozuv::addProfileDemoDesignOn(space, alignmentId, 1);
    if (designId.isNull()) {
        run.error = L"the design or the alignment was not made";
        return -1;
    }
    const ZcDbObjectId groundId = dozuv::addProfileDemoGround(space);
    if (groundId.isNull()) {
        run.error = L"the drawing refused the ground profile";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfile> ground(groundId, ZcDb::kForWrite);
        if (ground.openStatus() == Zcad::eOk) ground->setAlignmentId(alignmentId);
    }
    const ZcDbObjectId styleId =
        TqPfStyleManager::styleStandardIfAny(TqPfStyleManager::kStyleTableElevation, db);
    if (styleId.isNull() ||
        !dozuv::demoReadableStatementStyle(db, styleId, dozuv::kProfileReportsHostStyle)) {
        run.error = L"the drawing has no standard elevation statement style";
        return -1;
    }
    auto* table = new TqDbTableDataProfileElevation();
    table->setAlignmentId(alignmentId);
    table->setProfileBlackId(groundId);
    table->setProfileRedId(designId);
    table->setUseMajorStation(false);
    table->setUseAdditionalStation(true);
    // A positive step, which the table takes.
    static_cast<void>(table->setAdditionalStationStep(50.0));
    table->setUseRedPVI(true);
    const ZcDbObjectId tableId = dozuv::buildStatementDemo(run, table, styleId);
    if (tableId.isNull() || !dozuv::writeStatementWorkbook(run, tableId)) return -1;
    return space.added + 1;
}

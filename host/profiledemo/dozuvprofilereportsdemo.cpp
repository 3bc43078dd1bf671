// The statements of a design profile's elements and of its station data,
// built as host tables with the drawing's standard styles, drawn in a host
// table style whose texts read at their rows' heights, and written as
// workbooks.
#include <cstdint>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "zrx/db.h"

namespace {

// The design on the demonstrations' alignment; the null id, with the run's
// error set, when either is not made.
ZcDbObjectId addProfileReportsDesign(dozuv::DemoRun& run, dozuv::ProfileDemoSpace& space,
                                     ZcDbObjectId& alignmentId) {
    alignmentId = dozuv::addProfileDemoAlignment(space.db);
    const ZcDbObjectId designId = alignmentId.isNull()
                                      ? ZcDbObjectId::kNull
                                      : dozuv::addProfileDemoDesignOn(space, alignmentId, 1);
    if (designId.isNull()) run.error = L"the design or the alignment was not made";
    return designId;
}

// The statement with the drawing's standard style of the kind (drawn in a
// host table style that reads), built and written; the count added, -1 on
// failure.
int buildProfileReport(dozuv::DemoRun& run, dozuv::ProfileDemoSpace& space, TqDbTableData* table,
                       int kind) {
    const ZcDbObjectId styleId = TqPfStyleManager::styleStandardIfAny(kind, space.db);
    if (styleId.isNull() ||
        !dozuv::demoReadableStatementStyle(space.db, styleId, dozuv::kProfileReportsHostStyle)) {
        delete table;
        run.error = L"the drawing has no standard style of the statement";
        return -1;
    }
    const ZcDbObjectId tableId = dozuv::buildStatementDemo(run, table, styleId);
    if (tableId.isNull() || !dozuv::writeStatementWorkbook(run, tableId)) return -1;
    return space.added + 1;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileElementTableDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    ZcDbObjectId alignmentId;
    const ZcDbObjectId designId = addProfileReportsDesign(run, space, alignmentId);
    if (designId.isNull()) return -1;
    auto* table = new TqDbTableDataProfileEntity();
    table->setAlignmentId(alignmentId);
    table->setProfileId(designId);
    return buildProfileReport(run, space, table, TqPf::kStyleTableEntity);
}

DOZUV_DEMO_ENTRY(dozuvProfileStationTableDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    ZcDbObjectId alignmentId;
    const ZcDbObjectId designId = addProfileReportsDesign(run, space, alignmentId);
    if (designId.isNull()) return -1;
    {
        // Wells at stations and at the second PVI, one hidden.
        ZcDbObjectPointer<TqDbProfile> design(designId, ZcDb::kForWrite);
        if (design.openStatus() != Zcad::eOk) {
            run.error = L"the design did not open";
            return -1;
        }
        auto* wells = new TqRsProfileStationData();
        wells->setName(L"Колодцы");
        wells->columnAppend(L"Колодец", TqSt::kValueString, CString());
        wells->columnAppend(L"Глубина", TqSt::kValueDistance, CString());
        struct Well {
            double station;
            std::int32_t pvi;
            const wchar_t* name;
            double elevation, depth;
            bool shown;
        };
        for (const Well& w :
             {Well{40.0, -1, L"К-1", 101.2, 2.1, true}, Well{0.0, 1, L"К-2", 104.9, 2.6, true},
              Well{215.0, -1, L"К-3", 98.7, 3.0, false},
              Well{330.0, -1, L"К-4", 100.4, 2.4, true}}) {
            TqRsProfileStationDataValue* row = wells->newValue();
            row->setStation(w.station);
            if (w.pvi >= 0) row->setStationPVI(w.pvi);
            row->setElevation(w.elevation);
            row->setValue(0, CString(w.name));
            row->setValue(1, w.depth);
            row->setVisibility(w.shown);
        }
        design->stationDataSet().append(wells);
    }
    auto* table = new TqDbTableDataProfileStationData();
    table->setAlignmentId(alignmentId);
    table->setProfileId(designId);
    table->setStationDataName(L"Колодцы");
    return buildProfileReport(run, space, table, TqPf::kStyleTableStationData);
}

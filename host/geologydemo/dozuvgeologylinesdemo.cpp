/*
 * Draws sample lines through a drawing's boreholes and reports how they behave, first in the
 * present form and then in an older one. The boreholes, sorted by x, fill an extended data object
 * tied to a new line; one is then moved and the line read back. Two further lines are made by
 * writing the older field layout into a filer and having the class read it. Both must be in the
 * database, with the alignment one of them names, before refactorDB runs, and the same listing is
 * reported on either side of that call.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The position is a copy taken when the borehole was read, so sorting and writing need no open
// objects, and a later move of the borehole does not show here.
struct LinesDemoBorehole {
    ZcDbObjectId id;
    ZcGePoint3d at;
};

// A geological sample line as a drawing older than the extended data held
// it (layout 3): its section data in the line itself, of kind 0 (the line)
// or 1 (an alignment).
TqDbGeologySampleLine* linesDemoOldLine(const ZcDbObjectId& siteId,
                                        const std::vector<LinesDemoBorehole>& boreholes,
                                        std::int32_t kind, const ZcDbObjectId& sampleId) {
    auto* line = new TqDbGeologySampleLine();
    // Serves as a memory buffer, written here and read back below. The order and width of each
    // write must match what dwgInFields reads for this layout: one value added, dropped or resized
    // shifts everything after it.
    ZcDbDwgFiler filer;
    // The qualified call writes the base class part alone. An ordinary virtual call would write
    // the line's own fields too, in the class's present layout.
    line->TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(3);
    filer.writeHardPointerId(ZcDbHardPointerId(siteId));
    ZcDbPolyline polyline;
    // Passing the current vertex count as the index appends, so the vertices keep the order of the
    // boreholes; a bulge of 0 makes each segment straight.
    for (const LinesDemoBorehole& b : boreholes)
        polyline.addVertexAt(polyline.numVerts(), ZcGePoint2d(b.at.x, b.at.y), 0.0, -1.0, -1.0);
    filer.writeUInt32(polyline.numVerts());
    // The count is written in either case, the polyline's own fields only from two vertices up.
    if (polyline.numVerts() > 1) polyline.dwgOutFields(&filer);
    filer.writeInt32(static_cast<std::int32_t>(boreholes.size()));
    for (const LinesDemoBorehole& b : boreholes) {
        filer.writeUInt32(1);
        filer.writeUInt8(0);
        filer.writeHardPointerId(ZcDbHardPointerId(b.id));
        filer.writePoint2d(ZcGePoint2d(b.at.x, b.at.y));
        filer.writeDouble(0.0);
    }
    // The null ids and the zero hold the places of fields this line has no value for; leaving them
    // out would misplace the kind and the sample object's id below.
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeInt32(0);
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeInt32(kind);
    filer.writeHardPointerId(ZcDbHardPointerId(sampleId));
    filer.writeHardPointerId(ZcDbHardPointerId());
    TqRsAlignmentPlan().dwgOutFields(&filer);
    filer.writeString(L"");
    filer.writeBool(true);
    // Without this the read would begin where the writing stopped, past all the fields.
    filer.rewind();
    // The line is not in a database yet, so a failed read has to delete it here. The null result
    // becomes a null id in linesDemoAdd, which the entry point checks.
    if (line->dwgInFields(&filer) != Zcad::eOk) {
        delete line;
        return nullptr;
    }
    return line;
}

// The line in the drawing and in its site's list, named.
ZcDbObjectId linesDemoAdd(ZcDbDatabase* db, TqDbGeologySampleLine* line, const wchar_t* name) {
    if (!line) return ZcDbObjectId();
    line->setDatabaseDefaults(db);
    line->setName(name);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, line);
    // Reopened by id, since the references are updated only once the line is in model space.
    ZcDbObjectPointer<TqDbGeologySampleLine> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

// Each sample line of the sites with its vertices and the kind and object
// of its extended data; the data of alignments after them.
void linesDemoList(dozuv::DemoRun& run, TqGoObjectManager* manager) {
    ZcArray<ZcDbObjectId> lines, data;
    manager->getObjectArray(TqGo::kObjectSampleLine, lines, run.db);
    manager->getObjectArray(TqGo::kObjectExtendedData, data, run.db);
    for (const ZcDbObjectId& id : lines) {
        ZcDbObjectPointer<TqDbGeologySampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        run.report.push_back(dozuv::demoLine(
            L"  line \"%ls\": %d vertices, %ls", line->name().GetString(), line->vertexCount(),
            line->geologyExtendedDataId().isNull() ? L"no extended data"
                                                   : L"its own extended data"));
    }
    // Nothing is filtered by kind here: data belonging to a sample line are reported as well as
    // those of an alignment, told apart by the printed kind.
    for (const ZcDbObjectId& id : data) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(id, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) continue;
        run.report.push_back(dozuv::demoLine(
            L"  extended data of \"%ls\" (kind %d): %d borehole(s)%ls",
            open->sampleObjectName().GetString(), static_cast<int>(open->sampleObjectType()),
            open->boreholeCount(), open->isNeedRecalculateSection() ? L", to recalculate" : L""));
    }
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologyLinesDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app) return -1;
    TqGoObjectManager* manager = app->objectManager();
    ZcArray<ZcDbObjectId> sites, ids;
    if (!manager->getObjectArray(TqGo::kObjectSite, sites, run.db) ||
        !manager->getObjectArray(TqGo::kObjectBorehole, ids, run.db) || ids.length() < 2) {
        run.error = L"the drawing has fewer than two boreholes";
        return -1;
    }
    std::vector<LinesDemoBorehole> boreholes;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk) boreholes.push_back({id, borehole->position()});
    }
    // This order becomes the vertex order: boreholes at x 30, 10 and 20 are joined as 10, 20, 30,
    // where the unsorted list would double back. The front and back elements also give the ends of
    // the alignment below.
    std::sort(
        boreholes.begin(), boreholes.end(),
        [](const LinesDemoBorehole& a, const LinesDemoBorehole& b) { return a.at.x < b.at.x; });

    // A line of today: its extended data list the boreholes west to east
    // and the line runs through them.
    const ZcDbObjectId lineId = linesDemoAdd(run.db, new TqDbGeologySampleLine(), L"Линия 1");
    // The temporary pointer closes the line at the end of the statement, before the extended data
    // that refer to it are made.
    ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->setGeologySiteId(sites[0]);
    auto* data = new TqDbGeologyExtendedData(sites[0], lineId);
    data->setDatabaseDefaults(run.db);
    const ZcDbObjectId dataId = dozuv::demoAddToModelSpace(run.db, data);
    {
        // The block closes the data before updateLine is called, by which time the borehole list
        // is complete.
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(dataId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) return -1;
        open->updateReferences();
        for (const LinesDemoBorehole& b : boreholes) open->boreholeAppend(b.id);
    }
    ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->updateLine();
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(dataId, ZcDb::kForRead);
        run.report.push_back(
            dozuv::demoLine(L"line \"Линия 1\" through %d borehole(s):", open->boreholeCount()));
        for (int i = 0; i < open->boreholeCount(); ++i) {
            const ZcGePoint3d at = open->boreholePosition(i, 1);
            double station = 0.0, offset = 0.0;
            open->stationOffset(ZcGePoint2d(at.x, at.y), station, offset);
            run.report.push_back(
                dozuv::demoLine(L"  vertex %d at %.2f,%.2f: station %.2f", i, at.x, at.y, station));
        }
        const ZcGePoint2d aside = open->pointLocation(10.0, 2.0);
        run.report.push_back(
            dozuv::demoLine(L"  station 10 offset 2 (right) lies at %.2f,%.2f", aside.x, aside.y));
    }
    // A borehole moved: the module's reactor redraws the line through it.
    {
        // Closed at the end of the block, before the line is read back. The copy in the vector
        // stays as it was: a borehole at y 5 moves to y 7, yet the older lines below are still
        // written with y 5.
        ZcDbObjectPointer<TqDbGeologyBorehole> first(boreholes[0].id, ZcDb::kForWrite);
        if (first.openStatus() == Zcad::eOk)
            first->setPosition(boreholes[0].at + ZcGeVector3d(0.0, 2.0, 0.0));
    }
    {
        ZcArray<ZcGePoint2d> vertices;
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForRead)
            ->getSampleLineForSection(vertices);
        if (!vertices.isEmpty())
            run.report.push_back(
                dozuv::demoLine(L"  first borehole moved 2 north: the line now starts at %.2f,%.2f",
                                vertices[0].x, vertices[0].y));
    }

    // Two lines as an older drawing holds them, one of its own and one cut
    // along an alignment, converted as the module converts them when such
    // a drawing is loaded.
    auto* axis = new TqDbAlignment();
    axis->setDatabaseDefaults(run.db);
    axis->setName(L"Ось старого разреза");
    // A straight axis from the westernmost borehole to the easternmost; those between may lie off
    // it.
    axis->plan().append(
        ZcGePolyline2d(ZcGePoint2dArray({{boreholes.front().at.x, boreholes.front().at.y},
                                         {boreholes.back().at.x, boreholes.back().at.y}})));
    // Added ahead of the older lines because the second one stores this id.
    const ZcDbObjectId axisId = dozuv::demoAddToModelSpace(run.db, axis);
    const ZcDbObjectId own =
        linesDemoAdd(run.db, linesDemoOldLine(sites[0], boreholes, 0, ZcDbObjectId()), L"Старая 1");
    const ZcDbObjectId along =
        linesDemoAdd(run.db, linesDemoOldLine(sites[0], boreholes, 1, axisId), L"Старая 2");
    // A null id here stands for a failed read of the old layout as well as for a refused addition.
    if (axisId.isNull() || own.isNull() || along.isNull()) {
        run.error = L"model space refused the older lines";
        return -1;
    }
    run.report.push_back(L"before the conversion of the older lines:");
    linesDemoList(run, manager);
    manager->refactorDB();
    run.report.push_back(L"after it:");
    linesDemoList(run, manager);
    // Asked for afresh after the conversion, so the result counts the lines then in the drawing,
    // including those it held before the run.
    ZcArray<ZcDbObjectId> lines;
    manager->getObjectArray(TqGo::kObjectSampleLine, lines, run.db);
    return lines.length();
}

/*
 * Shows two ways of bringing objects of the plan into a section view. A straight alignment with
 * one sample line, a ground section and a view is set up first, then a point, a 3D polyline, a
 * pipe network and a row of blocks are placed around the line. In the first way the sample line
 * keeps the projections, and their labels are drawn through a recorder and added to model space.
 * In the second the view keeps the marks itself. Both sets are updated before their positions are
 * reported, as the update works from the sample line.
 */
#include <cstdint>
#include <vector>

#include "dozuvsectionsdemo.h"
#include "internal/dozuvsectionsdemokit.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrsprojectionsection.h"
#include "tqsectionobjects/tqrsprojectionsectionset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The kinds of the style tree the demonstration files its styles under.
constexpr int kProjectionsDemoLabelStyles = 85;

// A label of a projected point: a line down to the bottom of the view and
// the projection's name and elevation above the point, in the colour.
ZcDbObjectId projectionsDemoLabelStyle(ZcDbDatabase* db, const wchar_t* name, std::int16_t colour,
                                       const wchar_t* contents) {
    auto* style = new TqDbLabelStyle();
    style->layout().useScale() = false;
    auto* drop = new TqRsLabelEntityLine(nullptr);
    drop->setName(L"Выноска");
    // Line and text share the start anchor 90 on the same object, so the text stands at the point
    // where the line begins. The line's other end has an anchor of its own, which has to be
    // switched on.
    drop->startPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
    drop->startPointAnchorPoint() = 90u;
    drop->useEndPointAnchor() = true;
    drop->endPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
    drop->endPointAnchorPoint() = 92u;
    drop->color() = dozuv::demoColour(colour);
    style->layout().append(drop);
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Название");
    text->anchorEntity() = CString(L"<ОБЪЕКТ>");
    text->anchorPoint() = 90u;
    // The parts in <[...]> are fields to be filled for each label; the callers pass the
    // projection's name with either its elevation or its object type.
    text->contents() = CString(contents);
    text->height() = 1.2;
    // The angle is pi / 2, so the text reads upwards along the line.
    text->angle() = 1.5707963267948966;
    text->offsetY() = 1.0;
    text->attachment() = 3u;
    text->color() = dozuv::demoColour(colour);
    style->layout().append(text);
    return dozuv::sectionsDemoFileStyle(db, kProjectionsDemoLabelStyles, style, name);
}

// A block "КОЛОДЕЦ": a circle of radius 1.
ZcDbObjectId projectionsDemoBlock(ZcDbDatabase* db) {
    // Returns the id of the new block, or null when the block table does not open or refuses the
    // record.
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"КОЛОДЕЦ");
    ZcDbObjectId id;
    // Until the table accepts the record it belongs to this function and has to be deleted on
    // failure. Afterwards the database owns it, and it may only be closed.
    if (table->add(id, block) != Zcad::eOk) {
        table->close();
        delete block;
        return ZcDbObjectId::kNull;
    }
    table->close();
    auto* circle = new ZcDbCircle(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, 1.0);
    ZcDbObjectId added;
    // The same rule holds for the circle: closed once the block has taken it, deleted otherwise.
    // The block stays, and its id is returned, even if it remains empty.
    if (block->appendZcDbEntity(added, circle) == Zcad::eOk)
        circle->close();
    else
        delete circle;
    block->close();
    return id;
}

}  // namespace

// Returns 10 plus the number of label entities added: three for the alignment, container and line,
// two for the ground section and view, and five for the projected objects, the block definition
// among them. The marks of the view are not counted.
DOZUV_DEMO_ENTRY(dozuvProjectionsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;
    auto* alignment = new TqDbAlignment();
    alignment->setName(L"Ось 1");
    alignment->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignment->setDatabaseDefaults(db);
    const ZcDbObjectId alignmentId = dozuv::demoAddToModelSpace(db, alignment);
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId sectionsId = dozuv::demoAddToModelSpace(db, container);
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setSectionsId(sectionsId);
    line->setStation(100.0);
    line->setSampleLineNumber(1);
    line->setGeometryWidth(1.5707963267948966, 25, 25);
    const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);
    if (alignmentId.isNull() || sectionsId.isNull() || lineId.isNull()) {
        run.error = L"model space refused the alignment, its container or the sample line";
        return -1;
    }
    added += 3;
    {
        ZcDbObjectPointer<TqDbSections> open(sectionsId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->lineAppend(lineId);
    }
    {
        // The line rebuilds through its container, closed again.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateLine();
    }

    // The ground, from the section view's point of view.
    const ZcDbObjectId groundStyleId = dozuv::sectionsDemoSectionStyle(db, L"Земля (проекции)", 3);
    // Only the elevation step and the text height are named here; the other options keep their
    // defaults.
    const ZcDbObjectId viewStyle = dozuv::sectionsDemoViewStyle(
        db, L"Проекции", 8, {.elevationMajor = 1.0, .textHeight = 1.2});
    const ZcDbObjectId recordLabels = projectionsDemoLabelStyle(
        db, L"Проекция на линию", 5, L"<[Название проекции]> <[Отметка]>");
    const ZcDbObjectId markLabels = projectionsDemoLabelStyle(
        db, L"Проекция в окне", 6, L"<[Название проекции]> (<[Тип объекта]>)");
    if (groundStyleId.isNull() || viewStyle.isNull() || recordLabels.isNull() ||
        markLabels.isNull()) {
        run.error = L"the style tree has no node for the demonstration's styles";
        return -1;
    }
    const ZcDbObjectId groundSource =
        dozuv::sectionsDemoSource(db, sectionsId, L"Земля", 1, groundStyleId, L"");
    // Seven ground points across the full 50 m of the line, given outright and in order of rising
    // offset.
    const ZcDbObjectId groundId = dozuv::sectionsDemoSection(
        db, groundSource, lineId,
        {{-25, 99.2}, {-14, 100.1}, {-4, 100.6}, {0, 100.5}, {9, 99.9}, {18, 99.6}, {25, 99.1}});
    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - проекции");
    view->setSampleLineId(lineId);
    view->setPosition(ZcGePoint3d(0, -60, 0));
    view->setScale(2.0, 5.0);
    view->setOffsetDynamic(false);
    // The 96 to 102 range takes in the ground from 99.1 to 100.6, the pipe and the wells near 97.5
    // below it and the pole at 101 above.
    view->setOffsetElevation(-25, 25, 96.0, 102.0);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (groundId.isNull() || viewId.isNull()) {
        run.error = L"the ground section or the section view was not made";
        return -1;
    }
    added += 2;
    {
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->viewAppend(viewId);
    }

    // What is projected: a well (host point), a cable (3D polyline) that
    // crosses the line twice, a water pipe (network of 0.5 m pipe) and, in
    // the older per-view form, a row of wells (repeated block).
    const ZcDbObjectId wellId =
        dozuv::demoAddToModelSpace(db, new ZcDbPoint(ZcGePoint3d(106, 8, 98.6)));
    // Both segments cross x = 100 at their middle: the first at y = 16 and elevation 98.9, the
    // second at y = 10 and elevation 99.1.
    const ZcDbObjectId cableId = dozuv::demoAddToModelSpace(
        db, new ZcDb3dPolyline(ZcDb::k3dSimplePoly, ZcGePoint3dArray({ZcGePoint3d(90, 16, 98.8),
                                                                      ZcGePoint3d(110, 16, 99.0),
                                                                      ZcGePoint3d(90, 4, 99.2)})));
    auto* network = new TqDbNet();
    network->setDatabaseDefaults(db);
    network->addVertexAt(0, ZcGePoint2d(85, -12), TqDbVertex::kVertex, 0);
    network->addVertexAt(1, ZcGePoint2d(115, -12), TqDbVertex::kVertex, 1);
    // Segment 0 exists only once both vertices are in. The pipe crosses x = 100 halfway along, at
    // (97.6 + 97.9) / 2 = 97.75.
    network->segmentInfo(0)->setZInStartOfSegment(97.6);
    network->segmentInfo(0)->setZInEndOfSegment(97.9);
    network->segmentInfo(0)->setTypePipe(L"Сталь");
    network->segmentInfo(0)->setPipeDiam(0.5);
    network->setUniqueName(L"В1");
    const ZcDbObjectId networkId = dozuv::demoAddToModelSpace(db, network);
    const ZcDbObjectId blockId = projectionsDemoBlock(db);
    // Three columns 6 m apart in one row put the wells at x = 94, 100 and 106, the middle one on
    // the sample line.
    const ZcDbObjectId rowId = dozuv::demoAddToModelSpace(
        db, new ZcDbMInsertBlock(ZcGePoint3d(94, -20, 97.4), blockId, 3, 1, 6.0, 0.0));
    added += 5;

    // The projections of the sample line, each projected and labelled.
    const struct {
        // One row per projection: its name, the kind of object, the object itself, the rule for
        // its elevation and the shift that goes with the rule. The last row has no object, and its
        // point is supplied by hand further down.
        const wchar_t* name;
        TqSt::ProjectionObjectType kind;
        ZcDbObjectId object;
        TqSt::ProjectionElevationType rule;
        double delta;
    } sources[] = {
        {L"Колодец", TqSt::kProjectionPlatformPoint, wellId, TqSt::kProjectionElevationObject, 0.0},
        {L"Кабель", TqSt::kProjectionPolyline3d, cableId, TqSt::kProjectionElevationObject, 0.0},
        {L"Водопровод", TqSt::kProjectionNetwork, networkId, TqSt::kProjectionElevationPipeFull,
         0.0},
        {L"Дренаж", TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationSection,
         -1.5},
    };
    {
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) {
            run.error = L"the sample line does not open";
            return -1;
        }
        // A reference into the open sample line, so the set may be used only while the line stays
        // open, which is why the report and the drawing happen in this same block.
        TqRsProjectionSectionSet& set = open->projectionSet();
        for (const auto& s : sources) {
            TqRsProjectionSource source;
            source.setName(s.name);
            source.setObjectType(s.kind);
            source.setProjectionEntityId(s.object);
            source.setElevationType(s.rule);
            source.setElevationDelta(s.delta);
            // Every source names the ground, though of the four only the drain has the section
            // rule. At its offset of -20 the ground is 99.2 + 0.9 * 5 / 11, about 99.61, and 1.5 m
            // below that is about 98.11.
            source.setElevationObjectName(L"Земля");
            auto* record = new TqRsProjectionSection(&source);
            set.append(record);
            // The name is asked of the set, with the table's name as the base, and not taken from
            // the table directly.
            record->setName(set.nextName(s.name));
            record->setPointLabelStyleId(recordLabels);
            if (s.kind == TqSt::kProjectionObject) record->appendPoint(ZcGePoint2d(-20.0, 99.0));
        }
        // Runs once after every record is in the set. The points reported below and the labels
        // drawn after them are read from its result.
        set.updateProjections(open.object(), ZcDbObjectId::kNull);
        for (int i = 0; i < set.count(); ++i) {
            const TqRsProjectionSection* record = set.at(i);
            std::wstring points;
            for (int k = 0; k < record->pointCount(); ++k)
                points +=
                    dozuv::demoLine(L" (%.2f, %.3f)", record->pointAt(k).x, record->pointAt(k).y);
            run.report.push_back(
                dozuv::demoLine(L"  projection \"%ls\" (%ls):%ls", record->name().GetString(),
                                record->source().objectTypeName().GetString(), points.c_str()));
        }
        // An outside command draws the projections' labels into the view.
        ZcDbObjectPointer<TqDbSectionView> viewOpen(viewId, ZcDb::kForRead);
        // The recorder stands in for a display: what the set draws is collected as entities, which
        // are then added to model space one by one. Those that are refused are not counted.
        TqGiWorldDraw recorder;
        set.generateProjections(&recorder, viewOpen.object());
        ZcDbVoidPtrArray drawn;
        recorder.entityArray(drawn);
        for (void* p : drawn)
            if (!dozuv::demoAddToModelSpace(db, static_cast<ZcDbEntity*>(p)).isNull()) ++added;
    }

    // The older form: marks of the view itself, drawn by the view.
    {
        // The earlier block has closed the line and the view, so the view can now be opened for
        // writing and the line for reading.
        ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbSampleLine> lineOpen(lineId, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk || lineOpen.openStatus() != Zcad::eOk) {
            run.error = L"the section view or its sample line does not open";
            return -1;
        }
        TqRsSectionViewProjectionSet& marks = open->projectionSet();
        // Starts at 0, 0 because its place is to come from the row of blocks, set as its object
        // below, when the marks are updated.
        auto* row = new TqRsSectionViewProjection(0.0, 0.0);
        row->setName(L"Колодцы");
        marks.append(row);
        row->setProjectionEntityId(rowId);
        row->setElevationType(TqSt::kProjectionElevationPipe);
        row->setLabelStyleId(markLabels);
        // This mark has no object, so its offset of 14 and elevation of 101 are given directly.
        auto* pole = new TqRsSectionViewProjection(14.0, 101.0);
        pole->setName(L"Опора");
        marks.append(pole);
        pole->setLabelStyleId(markLabels);
        // Needs the open sample line to place the marks, and has to precede the report, which
        // prints their offsets and elevations.
        marks.updateProjections(lineOpen.object());
        for (int i = 0; i < marks.count(); ++i) {
            const TqRsSectionViewProjection* mark = marks.at(i);
            run.report.push_back(dozuv::demoLine(
                L"  mark \"%ls\" (%ls, layer \"%ls\") at (%.2f, %.3f)", mark->name().GetString(),
                mark->objectTypeName().GetString(), mark->objectLayerName().GetString(),
                mark->offset(), mark->elevation()));
        }
    }
    return added;
}

// Label records that drawings of an older format keep inside an alignment's
// label set become label entities of their own when a drawing is loaded.
#include <memory>

#include "internal/tqagobjectids.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "zrx/db.h"
#include "zrx/rx/zrxabort.h"

namespace {

constexpr const wchar_t* kOldLabelsSource = L"tqalignmentobjects/tqagobjectsapp";
// Where the alignment is opened again after a label took its dragged place.
constexpr int kOldLabelsReopenLine = 1218;

ZcDbDatabase* oldLabelsDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Appends to model space; the entity stays the caller's when it is refused.
Zcad::ErrorStatus oldLabelsAppendToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity,
                                              ZcDbObjectId& id) {
    id.setNull();
    if (!db) return Zcad::eNoDatabase;
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbBlockTableRecord* space = nullptr;
    es = table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
    table->close();
    if (es != Zcad::eOk) return es;
    es = space->appendZcDbEntity(id, entity);
    space->close();
    if (es != Zcad::eOk) id.setNull();
    return es;
}

// A new label entity from a record, placed by the record's kind.
std::unique_ptr<TqDbAlignmentLabel> oldLabelsMakeLabel(const TqRsAlignmentLabel& record,
                                                       const ZcDbObjectId& alignmentId) {
    auto label = std::make_unique<TqDbAlignmentLabel>(record.type(), record.styleId(), alignmentId);
    TqStPlacement& placement = label->placement();
    switch (record.type()) {
        case TqAg::kStyleLabelPI:
            placement.initPIIndex(record.indexPI());
            break;
        case TqAg::kStyleLabelSO:
            if (record.isFixedXY())
                placement.initCoordinate(record.position());
            else
                placement.initStationOffset(record.position().x, record.position().y);
            break;
        case TqAg::kStyleLabelPointOn:
            placement.initDistance(record.station());
            break;
        case TqAg::kStyleLabelTangent:
        case TqAg::kStyleLabelCurve:
        case TqAg::kStyleLabelSpiral:
        case TqAg::kStyleLabelBreak:
            placement.initElement(record.entityNumber(), record.entityParam());
            break;
        default:
            break;
    }
    return label;
}

bool oldLabelsDragged(const ZcGePoint2d& point) {
    return !(point.x <= -1e19 && point.y <= -1e19);
}

// Converts the records of one alignment; the alignment is open for write
// on entry and closed on return.
void oldLabelsConvertAlignment(TqDbAlignment* alignment, ZcDbDatabase* db) {
    const ZcDbObjectId alignmentId = alignment->objectId();
    int index = 0;
    while (index < alignment->labelSet().oldLabelCount()) {
        const TqRsAlignmentLabel& record = *alignment->labelSet().oldLabelAt(index);
        std::unique_ptr<TqDbAlignmentLabel> label = oldLabelsMakeLabel(record, alignmentId);
        if (oldLabelsDragged(record.draggedPosition())) {
            // Placing a dragged label reads the alignment.
            const bool fixed = record.isFixedXY();
            const ZcGePoint2d dragged = record.draggedPosition();
            alignment->close();
            label->setDraggedPosition(fixed, dragged);
            const Zcad::ErrorStatus es = zcdbOpenObject(alignment, alignmentId, ZcDb::kForWrite);
            if (es != Zcad::eOk) {
                zcrx_abort(L"!%s@%d: %s", kOldLabelsSource, kOldLabelsReopenLine,
                           zcadErrorStatusText(es));
                return;
            }
        }
        const TqRsAlignmentLabel& current = *alignment->labelSet().oldLabelAt(index);
        label->setName(current.name());
        label->setDescription(current.description());
        label->setAlignment(current.alignment());
        label->setProfile1(current.profile1());
        label->setProfile2(current.profile2());
        ZcDbObjectId id;
        if (oldLabelsAppendToModelSpace(db, label.get(), id) != Zcad::eOk) {
            // The record stays for a later load; nothing of it is lost.
            ++index;
            continue;
        }
        label.release()->close();
        alignment->labelSet().labelAppend(id);
        alignment->labelSet().oldLabelRemoveAt(index);
    }
    alignment->close();
}

}  // namespace

void fixDatabaseOldLabels() {
    ZcDbDatabase* db = oldLabelsDatabase();
    if (!db) return;
    ZcDbObjectIdArray alignments;
    tqag::entityIdsByDxfName(TqAg::objectDxfName(TqAg::kObjectAlignment), alignments);
    for (const ZcDbObjectId& id : alignments) {
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, id, ZcDb::kForWrite) != Zcad::eOk || !alignment) continue;
        oldLabelsConvertAlignment(alignment, db);
    }
}

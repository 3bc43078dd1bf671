#pragma once
// What the alignment benchmarks share: a drawing of their own with the
// alignments module loaded and an alignment style, and the zigzag route of
// straights with a curve of radius 20 at every inner point of intersection.
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace alignmentbench {

// The alignment with its rebuild from PI records open to the benchmarks.
struct Alignment : TqDbAlignment {
    using TqDbAlignment::calculatePlan;
};

// A new document, current and without undo, holding a new alignment style;
// the style's id.
inline ZcDbObjectId openDocument(ZcApDocument*& doc) {
    static const bool loaded = zcrxLoadModule(L"TqAlignmentObjects23.zrx", false);
    (void)loaded;
    zcDocManager->newDocument(doc);
    ZcDbDatabase* db = doc->database();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    db->disableUndoRecording(true);
    auto* style = new TqDbAlignmentStyle();
    ZcDbObjectId styleId;
    db->addZcDbObject(styleId, style);
    style->close();
    return styleId;
}

// The zigzag's `corners` + 1 straights, each corner rounded with radius
// 20: the PI records of the curved plan in `records`; false when the
// curves could not be filleted.
inline bool buildZigzag(Alignment& alignment, int corners,
                        ZcArray<TqRsAlignmentPlan::PIInfo>& records) {
    for (int i = 0; i <= corners; ++i)
        alignment.plan().append(
            new TqRsPlanEntityTangent(ZcGePoint2d(100.0 * i, 60.0 * (i % 2)),
                                      ZcGePoint2d(100.0 * (i + 1), 60.0 * ((i + 1) % 2))));
    alignment.plan().getTangentIntersectionPoints(records, 0, 1, 1);
    for (int j = 1; j + 1 < records.length(); ++j) {
        records[j].type = TqSt::kPICurve;
        records[j].isCurvePI = 1;
        records[j].radius = 20;
    }
    const bool built = alignment.calculatePlan(records) == 1;
    alignment.plan().getTangentIntersectionPoints(records, 0, 1, 1);
    return built;
}

}  // namespace alignmentbench

// ALIGNMENTOFFSET: the alignments an alignment makes of itself: its
// parallels at 10 to either side and its pieces between two parameters.
#include <memory>

#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// How far below the source the pieces are drawn, and the gap between them.
constexpr double kOffsetDemoPiecesDown = 320.0;
// Piece i is shifted right by i times this, so the three pieces move by 0, 25 and 50 and no longer
// touch where they were cut.
constexpr double kOffsetDemoPiecesGap = 25.0;

// The radii of the plan's curves, for the report.
std::wstring offsetDemoRadii(const TqRsAlignmentPlan& plan) {
    // Elements other than curves yield null from asCurve and are passed over. The sign of a radius
    // is dropped, so left-hand and right-hand curves compare directly.
    std::wstring radii;
    for (int i = 0; i < plan.count(); ++i)
        if (const TqRsPlanEntityCurve* curve = plan.at(i)->asCurve())
            radii += dozuv::demoLine(L" %.3f", std::fabs(curve->radius()));
    return radii;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentOffsetDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    const ZcDbObjectId sourceId = dozuv::addAlignmentDemo(
        run, L"Трасса 1", dozuv::buildAlignmentDemoPlan, L"the plan's elements do not meet");
    if (sourceId.isNull()) return -1;
    // Collects the offsets and pieces while they are outside the drawing; until they are appended,
    // every early return has to delete them.
    ZcArray<TqDbAlignment*> made;
    {
        ZcDbObjectPointer<TqDbAlignment> source(sourceId, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return -1;
        run.report.push_back(dozuv::demoLine(L"  %ls: length %.3f, curve radii%ls",
                                             source->name().GetString(), source->plan().length(),
                                             offsetDemoRadii(source->plan()).c_str()));
        // A positive distance lies to the right. At 10 the right-hand curve of radius 100 becomes
        // 90 and the left-hand one of 80 becomes 90; at -10 they become 110 and 70.
        for (double distance : {10.0, -10.0}) {
            TqDbAlignment* offset = nullptr;
            const Zcad::ErrorStatus es = source->getAlignmentOffsetCurves(distance, offset);
            if (es != Zcad::eOk || !offset) {
                run.error = dozuv::demoLine(L"the offset at %.1f failed with status %d", distance,
                                            static_cast<int>(es));
                for (TqDbAlignment* a : made) delete a;
                return -1;
            }
            offset->setName(dozuv::demoLine(L"Трасса 1 (%+.0f)", distance).c_str());
            run.report.push_back(dozuv::demoLine(
                L"  offset %+.1f to the right: length %.3f, curve radii%ls", distance,
                offset->plan().length(), offsetDemoRadii(offset->plan()).c_str()));
            made.append(offset);
        }
        // The whole part of a parameter picks the element, counted from 0, and the fraction the
        // place within it. Elements 2 and 5 are the two curves, so the cuts leave pieces of 3, 4
        // and 2 elements, each cut curve giving a part to both neighbours.
        ZcArray<double> params;
        params.append(2.5);
        params.append(5.5);
        ZcArray<TqDbAlignment*> pieces;
        const Zcad::ErrorStatus es = source->getAlignmentSplitCurves(params, pieces);
        if (es != Zcad::eOk) {
            run.error = dozuv::demoLine(L"the split failed with status %d", static_cast<int>(es));
            for (TqDbAlignment* a : made) delete a;
            // A failed split may already have filled part of the array, so the pieces are deleted
            // along with the offsets.
            for (TqDbAlignment* a : pieces) delete a;
            return -1;
        }
        // Each piece is reported, then moved while still outside the drawing, and joins `made`
        // after the offsets.
        for (int i = 0; i < pieces.length(); ++i) {
            TqDbAlignment* piece = pieces[i];
            piece->setName(dozuv::demoLine(L"Трасса 1, часть %d", i + 1).c_str());
            run.report.push_back(dozuv::demoLine(
                L"  piece %d: %d elements from station %.3f, length %.3f", i + 1,
                piece->plan().count(), piece->startInternalStation(), piece->plan().length()));
            // Drawn apart, below the source.
            piece->plan().move(ZcGeVector2d(kOffsetDemoPiecesGap * i, -kOffsetDemoPiecesDown));
            made.append(piece);
        }
    }
    int added = 1;
    // Begins after the source has been closed. On a refusal the alignments before i already belong
    // to the drawing and made[i] is left to the append helper, so only those from i + 1 on are
    // deleted here.
    for (int i = 0; i < made.length(); ++i) {
        if (!dozuv::appendAlignmentDemoEntity(db, made[i])) {
            for (int k = i + 1; k < made.length(); ++k) delete made[k];
            run.error = L"model space refused an alignment";
            return -1;
        }
        ++added;
    }
    // With two offsets and three pieces beside the source this comes to 6.
    return added;
}

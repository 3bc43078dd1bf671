/*
 * Adds a demonstration alignment to the run's drawing, then opens the stored object and describes
 * it in the run's report. The lines cover the plan's length, the available styles, the elements,
 * the points of intersection, one node snap and the graphics markers. Everything after the drawing
 * step works from the object id that step returns, so the report shows what the database holds
 * rather than the plan that was built.
 */
#include "dozuvalignmentdemo.h"

#include "internal/dozuvalignmentdemokit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The names in the drawing's alignment style collection, in their order.
std::wstring alignmentDemoStyleNames(ZcDbDatabase* db) {
    // A drawing made before the style module was loaded has no such styles.
    if (tqstGetStylesRoot(db).isNull()) return L"none (the drawing has no style tree)";
    std::wstring names;
    ZcDbObjectPointer<TqDbTreeNode> node(TqAgStyleManager::styleRoot(TqAg::kStyleAlignment, db),
                                         ZcDb::kForRead);
    // If the collection's node does not open, the empty text is returned and the report line
    // simply ends after its colon.
    if (node.openStatus() != Zcad::eOk) return names;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        if (!node->at(i, key, id)) continue;
        // The separator goes before each name but the first, so A and B give "A, B"; an entry that
        // could not be read is skipped and leaves no stray comma.
        names += (names.empty() ? L"" : L", ") + std::wstring(key.GetString());
    }
    return names;
}

// Returns string literals, so the caller frees nothing; a type outside the three cases still gets
// a printable word.
const wchar_t* alignmentDemoKind(int type) {
    switch (type) {
        case TqSt::kPlanEntityTangent:
            return L"straight";
        case TqSt::kPlanEntityCurve:
            return L"curve";
        case TqSt::kPlanEntitySpiral:
            return L"clothoid";
        default:
            return L"other";
    }
}

}  // namespace

// Returns -1 when there is no database or the alignment cannot be made or opened, otherwise 1 for
// the one object added.
DOZUV_DEMO_ENTRY(dozuvAlignmentDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    const ZcDbObjectId id = dozuv::addAlignmentDemo(run, L"Трасса 1", dozuv::buildAlignmentDemoPlan,
                                                    L"the plan's elements do not meet");
    if (id.isNull()) return -1;

    // Must stay open to the end of the function: the plan below is a reference obtained from this
    // object, not a copy.
    ZcDbObjectPointer<TqDbAlignment> drawn(id, ZcDb::kForRead);
    if (drawn.openStatus() != Zcad::eOk) return -1;
    const TqRsAlignmentPlan& plan = drawn->plan();
    run.report.push_back(dozuv::demoLine(L"  %ls: %d elements, length %.3f",
                                         drawn->name().GetString(), plan.count(),
                                         plan.endStation()));
    run.report.push_back(dozuv::demoLine(L"  style \"%ls\" of the drawing's alignment styles: %ls",
                                         dozuv::kAlignmentDemoStyleName,
                                         alignmentDemoStyleNames(db).c_str()));
    // Elements are indexed from zero but markers from one, so element 0 is reported as marker 1.
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* e = plan.at(i);
        run.report.push_back(dozuv::demoLine(L"  marker %d: %ls from %.3f, length %.3f", i + 1,
                                             alignmentDemoKind(e->type()), e->startStation(),
                                             e->length()));
    }
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    for (int i = 0; i < pis.length(); ++i)
        run.report.push_back(dozuv::demoLine(
            L"  point of intersection %d at (%.3f, %.3f), kind %d, elements %d to %d", i + 1,
            pis[i].piPoint.x, pis[i].piPoint.y, static_cast<int>(pis[i].type),
            pis[i].startIndex + 1, pis[i].endIndex + 1));
    // The snap needs a second intersection. With that at (100, 50) the pick is (97, 54), 5 units
    // away.
    if (pis.length() > 1) {
        // A node snap picked on the first straight, nearer the second point.
        const ZcGePoint2d near = pis[1].piPoint + ZcGeVector2d(-3, 4);
        ZcGePoint3dArray snaps;
        ZcDbIntArray geomIds;
        drawn->getOsnapPoints(ZcDb::kOsModeNode, 1, ZcGePoint3d(near.x, near.y, 0), ZcGePoint3d(),
                              ZcGeMatrix3d(), snaps, geomIds);
        if (!snaps.isEmpty())
            run.report.push_back(dozuv::demoLine(L"  node snap near (%.3f, %.3f): (%.3f, %.3f)",
                                                 near.x, near.y, snaps[0].x, snaps[0].y));
    }
    // Index 0 asks for the alignment as a whole instead of one element.
    ZcArray<ZcGsMarker> markers;
    drawn->getGsMarkersAtSubentPath(ZcDbFullSubentPath(id, ZcDbSubentId(TqDbAlignment::desc(), 0)),
                                    markers);
    std::wstring list = L"  markers of the whole alignment:";
    for (ZcGsMarker marker : markers) list += L" " + std::to_wstring(marker);
    run.report.push_back(list);
    return 1;
}

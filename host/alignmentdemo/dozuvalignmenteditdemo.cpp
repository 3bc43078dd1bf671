// ALIGNMENTEDIT: an alignment made from its points of intersection by the
// vertex fillets, edited through a grip dimension, with its grips and a
// hovered radius dimension captured for the picture.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "dozuvalignmentdemo.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

// Formats one report line. The text and its terminator have to fit in 240 wide characters, so
// longer reports are put together from several calls. Strings go in as wide pointers for %ls,
// never as string objects, because the values pass through C varargs.
std::wstring editDemoLine(const wchar_t* format, auto... values) {
    wchar_t line[240];
    std::swprintf(line, 240, format, values...);
    return line;
}

// One corner of the route and how it is rounded.
struct EditDemoCorner {
    // A member that does not apply to the kind holds -1e20, which stands for "not given"; zero
    // would be read as a real length or radius.
    ZcGePoint2d pi;
    TqSt::PIType kind;
    double radius, in, out;
};

// The route from (0, 0) to (820, 40) through three corners, each rounded
// by the static fillet of its PI kind, straights between.
bool buildEditDemoPlan(TqRsAlignmentPlan& plan) {
    const ZcGePoint2d start(0, 0), end(820, 40);
    const EditDemoCorner corners[] = {
        {ZcGePoint2d(250, 0), TqSt::kPICurve, 100, -1e20, -1e20},
        {ZcGePoint2d(420, 200), TqSt::kPISpiralCurve, 80, 40, 50},
        {ZcGePoint2d(640, 200), TqSt::kPISpirals, -1e20, 60, 60},
    };
    ZcGePoint2d at = start;
    const int n = static_cast<int>(std::size(corners));
    // The running point `at` ties the corners together: it begins at the route's start and after
    // each corner becomes the point where that corner's rounding ends, so the next straight
    // continues from there without a gap.
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d next = i + 1 < n ? corners[i + 1].pi : end;
        TqRsAlignmentPlan::PIInfo pi;
        pi.piPoint = corners[i].pi;
        pi.type = corners[i].kind;
        pi.radius = corners[i].radius;
        pi.spiralInLength = corners[i].in;
        pi.spiralOutLength = corners[i].out;
        ZcGeLineSeg2d in(at, corners[i].pi), out(corners[i].pi, next);
        TqRsPlanEntitySpiral* entry = nullptr;
        TqRsPlanEntityCurve* curve = nullptr;
        TqRsPlanEntitySpiral* exit = nullptr;
        // The fillet trims both segments in place and hands back only the pieces its kind needs,
        // leaving the others null. At the first corner the route turns by about 49.6 degrees, so a
        // radius of 100 takes 100 * tan(24.8) = 46.2 off each side and the incoming straight ends
        // near (203.8, 0).
        if (!TqMtAlignment::filletVertex(in, out, pi, entry, curve, exit)) return false;
        // The straight up to the group, then the group: the trimmed
        // incoming segment ends where the group begins.
        bool ok = plan.append(new TqRsPlanEntityTangent(in.startPoint(), in.endPoint())) == 1;
        // The pieces go in driving order: clothoid in, curve, clothoid out. A piece the plan
        // accepts belongs to the plan; once one append has failed, that piece and those after it
        // are deleted here, since nothing else holds them.
        for (TqRsPlanEntity* piece :
             {static_cast<TqRsPlanEntity*>(entry), static_cast<TqRsPlanEntity*>(curve),
              static_cast<TqRsPlanEntity*>(exit)}) {
            if (!piece) continue;
            if (ok && plan.append(piece) == 1) continue;
            delete piece;
            ok = false;
        }
        if (!ok) return false;
        // The outgoing segment was trimmed too, so its start is the end of the rounding and not
        // the corner itself.
        at = out.startPoint();
    }
    return plan.append(new TqRsPlanEntityTangent(at, end)) == 1;
}

const wchar_t* editDemoKind(TqSt::PIType kind) {
    switch (kind) {
        case TqSt::kPITangents:
            return L"vertex";
        case TqSt::kPICurve:
            return L"curve";
        case TqSt::kPISpirals:
            return L"clothoid pair";
        case TqSt::kPISpiralCurve:
            return L"clothoid-curve-clothoid";
        case TqSt::kPIPlanEnd:
            return L"end";
        default:
            return L"other";
    }
}

void reportEditDemoPIs(const TqDbAlignment& alignment, std::vector<std::wstring>& report) {
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    // With these flags the plan's two ends are listed beside the corners, which is why
    // editDemoKind has a case for an end. The start takes index 0, and the first corner, at (250,
    // 0), is PI 1.
    alignment.plan().getTangentIntersectionPoints(pis, 0, 1, 1);
    for (int i = 0; i < pis.length(); ++i) {
        const TqRsAlignmentPlan::PIInfo& r = pis[i];
        std::wstring line = editDemoLine(L"  PI %d at (%.3f, %.3f): %ls", i, r.piPoint.x,
                                         r.piPoint.y, editDemoKind(r.type));
        // The sentinel is tested on the raw value, because fabs would turn -1e20 into 1e20 and
        // hide it. The radius is printed without its sign.
        if (r.radius != -1e20) line += editDemoLine(L", radius %.3f", std::fabs(r.radius));
        if (r.spiralInLength != -1e20 && r.spiralOutLength != -1e20)
            line += editDemoLine(L", clothoids %.3f and %.3f", r.spiralInLength, r.spiralOutLength);
        report.push_back(line);
    }
}

// The cast is unchecked, so this may be used only on grips that came from an alignment's
// getGripPoints.
TqDbAlignment::GripAppData* editDemoRecord(ZcDbGripData* grip) {
    return static_cast<TqDbAlignment::GripAppData*>(grip->appData());
}

// The first grip of a kind at a PI.
ZcDbGripData* editDemoGrip(const ZcDbGripDataPtrArray& grips, int kind, int piIndex) {
    // Kind and PI must both match, since one PI can carry grips of several kinds. The grip
    // returned still belongs to the array, and null means there is no such grip.
    for (ZcDbGripData* g : grips)
        if (editDemoRecord(g)->gripKind == kind && editDemoRecord(g)->piIndex == piIndex) return g;
    return nullptr;
}

// Owns the grips of one alignment for the length of a scope. Pointers taken from the array, and
// dimensions obtained through its grips, must not be used after the scope ends.
struct EditDemoGrips {
    ZcDbGripDataPtrArray grips;
    ZcDbObjectId id;
    ~EditDemoGrips() {
        // Opening for write needs the alignment closed by then. An object pointer declared after
        // this struct in the same scope is destroyed first, so the order of declaration in the
        // callers matters.
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        if (a.openStatus() == Zcad::eOk) {
            // The alignment is told to drop its hover dimensions before its grips, and the grip
            // data is deleted only after both notices.
            a->gripStatus(ZcDb::kDimDataToBeDeleted);
            a->gripStatus(ZcDb::kGripsToBeDeleted);
        }
        for (ZcDbGripData* g : grips) delete g;
    }
    // Needs `id` to be set beforehand. The alignment is open only while the grips are gathered,
    // which leaves it free for the calls that take its id later.
    bool fetch() {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        return a.openStatus() == Zcad::eOk &&
               a->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0) == Zcad::eOk;
    }
};

constexpr int kEditDemoRadiusGrip = 3;

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentEditDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    const ZcDbObjectId id = dozuv::addAlignmentDemo(run, L"Трасса по вершинам", buildEditDemoPlan,
                                                    L"a corner could not be rounded");
    if (id.isNull()) return -1;
    int added = 1;
    {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        if (a.openStatus() != Zcad::eOk) return -1;
        run.report.push_back(editDemoLine(L"  %ls from its PIs: %d elements, length %.3f",
                                          a->name().GetString(), a->plan().count(),
                                          a->plan().length()));
        reportEditDemoPIs(*a, run.report);
    }

    // The first curve's radius typed into its grip's dimension.
    {
        // Declared ahead of the write pointer below, so that pointer closes the alignment before
        // this destructor opens it again. The block also ends the life of these grips before the
        // rebuilt plan is asked for new ones.
        EditDemoGrips first;
        first.id = id;
        ZcDbGripData* radius =
            first.fetch() ? editDemoGrip(first.grips, kEditDemoRadiusGrip, 1) : nullptr;
        if (!radius) {
            run.error = L"the first curve offers no radius grip";
            return -1;
        }
        ZcArray<ZcDbDimData*> dims;
        // The hover function gets the id and not an open object, so the write open comes only
        // after it.
        radius->hoverDimensionFunc()(radius, id, 1.0, dims);
        if (dims.isEmpty()) {
            run.error = L"the radius grip shows no dimension";
            return -1;
        }
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForWrite);
        if (a.openStatus() != Zcad::eOk) return -1;
        // The set function works on the object opened here. The corner now takes about 150 *
        // tan(24.8) = 69.4 off each side instead of 46.2, which still fits on the 262.5 long leg
        // to the next corner.
        dims[0]->dimSetFunc()(dims[0], a.object(), 150.0, ZcGeVector3d::kIdentity);
        run.report.push_back(
            editDemoLine(L"  150 typed into \"%ls\": the plan rebuilt, %d elements, length %.3f",
                         radius->toolTipFunc()(radius), a->plan().count(), a->plan().length()));
        reportEditDemoPIs(*a.object(), run.report);
    }

    // The grips drawn hot, the second curve's radius grip hovered.
    EditDemoGrips shown;
    // The grips are fetched afresh, because those used for the edit belonged to the plan before
    // its rebuild.
    shown.id = id;
    if (!shown.fetch()) {
        run.error = L"the alignment offers no grips";
        return -1;
    }
    // Stands in for the screen: what the grips and the dimension draw is kept as entities, which
    // go into the drawing at the end.
    TqGiWorldDraw recorder;
    for (ZcDbGripData* g : shown.grips) {
        // A grip may have no draw function of its own; it is still listed in the report.
        if (g->worldDraw())
            g->worldDraw()(g, &recorder, id, ZcDbGripOperations::kHotGrip, nullptr, 3.0);
        const TqDbAlignment::GripAppData* r = editDemoRecord(g);
        run.report.push_back(editDemoLine(L"  grip kind %d at PI %d (%.3f, %.3f)%ls%ls",
                                          r->gripKind, r->piIndex, g->gripPoint().x,
                                          g->gripPoint().y, r->tooltipText.IsEmpty() ? L"" : L": ",
                                          r->tooltipText.GetString()));
    }
    // PI 2 is the clothoid-curve-clothoid corner of radius 80. If it offers no radius grip, the
    // demonstration goes on without the hovered dimension.
    if (ZcDbGripData* hovered = editDemoGrip(shown.grips, kEditDemoRadiusGrip, 2)) {
        ZcArray<ZcDbDimData*> dims;
        hovered->hoverDimensionFunc()(hovered, id, 1.0, dims);
        for (ZcDbDimData* d : dims) {
            ZcDbDimension* dim = d->dimension();
            run.report.push_back(editDemoLine(L"  hovered \"%ls\": %ls %ls",
                                              hovered->toolTipFunc()(hovered), dim->isA()->name(),
                                              dim->formattedMeasurement().c_str()));
            // Colour and text height must be set before the dimension is drawn, since the recorder
            // captures it as it stands at that moment.
            dim->setColorIndex(8);
            // Text of the drawing's scale, readable in the picture.
            dim->setDimtxt(10.0);
            dim->worldDraw(&recorder);
        }
    }
    ZcDbVoidPtrArray captured;
    recorder.entityArray(captured);
    // Only entities that model space accepts are counted, so the result is 1 for the alignment
    // plus those; a refused one does not fail the run.
    for (void* p : captured)
        added += dozuv::appendAlignmentDemoEntity(db, static_cast<ZcDbEntity*>(p)) ? 1 : 0;
    return added;
}

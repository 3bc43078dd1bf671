// ALIGNMENTLABELS: an alignment with labels of its own as label entities,
// drawn by the drawing's standard alignment label styles.
#include <cmath>
#include <string>

#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

ZcGeVector2d labelsDemoHeading(double direction) {
    return ZcGeVector2d(std::cos(direction), std::sin(direction));
}

// A curve turning by `turn` (negative: to the right) with the radius from
// the end of the plan, then a straight of the length.
bool labelsDemoCorner(TqRsAlignmentPlan& plan, double radius, double turn, double straight) {
    // The plan must already hold an element, since the position and heading of the new curve come
    // from its last one.
    const ZcGePoint2d start = plan.endPoint();
    const double d = plan.last()->endDirection();
    const double side = turn < 0 ? -1.0 : 1.0;
    // (-sin d, cos d) points to the left of the heading, and `side` flips it for a right-hand
    // turn. For the first corner, from (150, 0) with heading 0, radius 120 and turn -0.8, the
    // centre is (150, -120) and the curve ends near (236.1, -36.4).
    const ZcGePoint2d centre = start + side * radius * ZcGeVector2d(-std::sin(d), std::cos(d));
    auto* curve = new TqRsPlanEntityCurve(start, centre, centre + (start - centre).rotateBy(turn),
                                          turn < 0 ? 1 : 0);
    if (plan.append(curve) != 1) return false;
    // End point and heading are read back from the curve, so the straight meets it exactly and
    // runs on at its tangent. After turns of -0.8 and 1.0 the last straight has heading 0.2.
    const ZcGePoint2d end = curve->endPoint();
    return plan.append(new TqRsPlanEntityTangent(
               end, end + straight * labelsDemoHeading(curve->endDirection()))) == 1;
}

// A straight, a right-hand curve of radius 120, a straight, a left-hand
// curve of radius 100 and a last straight.
bool buildLabelsDemoPlan(TqRsAlignmentPlan& plan) {
    if (plan.append(new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), ZcGePoint2d(150, 0))) != 1)
        return false;
    return labelsDemoCorner(plan, 120, -0.8, 150) && labelsDemoCorner(plan, 100, 1.0, 120);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    // Checked before anything is added, so a drawing without the style branch is left without a
    // new alignment.
    if (!dozuv::alignmentDemoHasStyleTree(run)) return -1;
    const ZcDbObjectId alignmentId = dozuv::addAlignmentDemo(run, L"Трасса 2", buildLabelsDemoPlan,
                                                             L"the plan's elements do not meet");
    if (alignmentId.isNull()) return -1;
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    ZcArray<int> tangents, curves;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return -1;
        // The position of a point in this list is the index its label is made with below, so the
        // list must not be reordered or filtered.
        alignment->plan().getTangentIntersectionPoints(pis, 1, 0, 0);
        // Everything that is not a curve counts as a straight. That holds for this plan, which has
        // just the two kinds; a clothoid added to it would be filed among the straights. The
        // labels refer to an element by its number and not by its position in the loop.
        for (int i = 0; i < alignment->plan().count(); ++i) {
            const TqRsPlanEntity* e = alignment->plan().at(i);
            (e->type() == TqSt::kPlanEntityCurve ? curves : tangents).append(e->number());
        }
    }
    auto styleOf = [db](TqAg::StyleType type) { return TqAgStyleManager::styleStandard(type, db); };
    const ZcDbObjectId piStyle = styleOf(TqAg::kStyleLabelPI);
    const ZcDbObjectId soStyle = styleOf(TqAg::kStyleLabelSO);
    const ZcDbObjectId tangentStyle = styleOf(TqAg::kStyleLabelTangent);
    const ZcDbObjectId curveStyle = styleOf(TqAg::kStyleLabelCurve);
    // All four styles are looked up before the first label is created, so this return has no
    // labels to dispose of.
    if (piStyle.isNull() || soStyle.isNull() || tangentStyle.isNull() || curveStyle.isNull()) {
        run.error = L"the drawing has no standard alignment label styles";
        return -1;
    }
    // Holds the new labels until model space takes them: one for each point of intersection, three
    // for the straights, two for the curves and two at stations and offsets.
    ZcArray<TqDbAlignmentLabel*> made;
    for (int i = 0; i < pis.length(); ++i)
        made.append(new TqDbAlignmentLabel(piStyle, i, alignmentId));
    for (int number : tangents)
        made.append(new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, tangentStyle, number, 0.5,
                                           alignmentId));
    for (int number : curves)
        made.append(
            new TqDbAlignmentLabel(TqAg::kStyleLabelCurve, curveStyle, number, 0.5, alignmentId));
    made.append(
        new TqDbAlignmentLabel(soStyle, ZcDbObjectId(), ZcGePoint2d(60, 25), false, alignmentId));
    made.append(
        new TqDbAlignmentLabel(soStyle, ZcDbObjectId(), ZcGePoint2d(420, 12), true, alignmentId));
    ZcDbObjectIdArray ids;
    // The label set refers to labels by id, and a label has one only once it is in the drawing, so
    // all are appended first and their ids kept in order.
    for (TqDbAlignmentLabel* label : made) {
        label->setColorIndex(7);
        ZcDbObjectId id;
        if (!dozuv::appendAlignmentDemoEntity(db, label, &id)) {
            run.error = L"model space refused a label";
            return -1;
        }
        ids.append(id);
    }
    {
        // The read pointer above was closed at the end of its block; still open, it would make
        // this write open fail.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        if (alignment.openStatus() != Zcad::eOk) return -1;
        for (const ZcDbObjectId& id : ids) alignment->labelSet().labelAppend(id);
    }
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbAlignmentLabel> label(id, ZcDb::kForRead);
        if (label.openStatus() != Zcad::eOk) continue;
        // The place is worked out from the label's placement on the alignment, so it is asked for
        // by the alignment's id after the label has joined the set.
        const ZcGePoint2d at = label->placement().locationFromPlacement(alignmentId);
        run.report.push_back(dozuv::demoLine(L"  %ls at (%.3f, %.3f)",
                                             label->labelTypeString().GetString(), at.x, at.y));
    }
    // The alignment and its labels; a label that could not be opened for the report is still in
    // the drawing and still counted.
    return 1 + ids.length();
}

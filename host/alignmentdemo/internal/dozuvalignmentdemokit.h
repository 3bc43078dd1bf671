#pragma once
// What the alignments module's demonstrations share: the style they draw
// alignments with, adding what they made to model space, and statements
// built as host tables.
#include <cmath>
#include <cstdint>
#include <string>

#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemotable.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"

namespace dozuv {

inline constexpr const wchar_t* kAlignmentDemoStyleName = L"Демонстрация";

// The demonstrations' style, made beside the standard one in the drawing's
// alignment styles: the components' colours (straights white on dark,
// curves red, clothoids blue, arrows green, extensions grey, crosses
// magenta), the crosses shown. Null, with the error said, when the drawing
// cannot take it.
inline ZcDbObjectId alignmentDemoStyle(ZcDbDatabase* db, std::wstring& error) {
    ZcDbObjectId id;
    if (tqstGetStylesRoot(db).isNull()) {
        // A drawing made before the style module was loaded has no style
        // tree to hold the branch: the style stands outside it, as the
        // profile and network demonstrations' styles do in such a drawing.
        auto* style = new TqDbAlignmentStyle();
        style->setName(kAlignmentDemoStyleName);
        id = demoAddObject(db, style);
    } else {
        // A drawing opened before the module was loaded has no branch yet.
        if (TqAgStyleManager::alignmentRoot(db).isNull() && !TqAgStyleManager::createDatabase(db)) {
            error = L"the drawing's alignment styles could not be made";
            return ZcDbObjectId::kNull;
        }
        id = TqAgStyleManager::styleByName(TqAg::kStyleAlignment, kAlignmentDemoStyleName, db);
        if (id.isNull())
            id =
                TqAgStyleManager::createDefault(TqAg::kStyleAlignment, kAlignmentDemoStyleName, db);
    }
    ZcDbObjectPointer<TqDbAlignmentStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) {
        error = L"the demonstration's style could not be made";
        return ZcDbObjectId::kNull;
    }
    const std::uint16_t colours[] = {7, 1, 5, 3, 3, 8, 6, 7};
    for (int i = 0; i < TqDbAlignmentStyle::kComponentCount; ++i) {
        ZcCmColor colour;
        colour.setColorIndex(colours[i]);
        style->displayStyle2dAt(i)->setColor(colour);
    }
    style->display2dPI()->setVisible(true);
    return id;
}

// True when the drawing has the style tree that label and check styles
// live in; false, with the run's error said, for a drawing made before the
// style module was loaded.
inline bool alignmentDemoHasStyleTree(DemoRun& run) {
    if (!tqstGetStylesRoot(run.db).isNull()) return true;
    run.error =
        L"the drawing has no style tree for its label and check styles (it was made "
        L"before the style module was loaded): make it with NEW or OPEN after LOAD";
    return false;
}

inline ZcGeVector2d alignmentDemoHeading(double direction) {
    return ZcGeVector2d(std::cos(direction), std::sin(direction));
}

// The plan of ALIGNMENT: a straight, a clothoid into a right-hand curve of
// radius 100, a clothoid out, a straight, a left-hand curve of radius 80 and
// a last straight; each element starts where the one before it ends.
inline bool buildAlignmentDemoPlan(TqRsAlignmentPlan& plan) {
    bool ok = plan.append(new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0))) == 1;
    auto* in = new TqRsPlanEntitySpiral(ZcGePoint2d(100, 0), 1e20, 0, 100, 50, 0);
    ok = ok && plan.append(in) == 1;
    if (!ok) return false;
    // The right-hand curve of radius 100 turning 0.5 rad.
    const double inDirection = in->endDirection();
    const ZcGePoint2d inEnd = in->endPoint();
    const ZcGePoint2d rightCentre =
        inEnd + 100 * ZcGeVector2d(std::sin(inDirection), -std::cos(inDirection));
    auto* right = new TqRsPlanEntityCurve(inEnd, rightCentre,
                                          rightCentre + (inEnd - rightCentre).rotateBy(-0.5), 1);
    if (plan.append(right) != 1) return false;
    auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(
        right->endPoint(), alignmentDemoHeading(right->endDirection()), 100, 1e20, 50, 0));
    if (plan.append(out) != 1) return false;
    const ZcGePoint2d straightEnd =
        out->endPoint() + 120 * alignmentDemoHeading(out->endDirection());
    auto* straight = new TqRsPlanEntityTangent(out->endPoint(), straightEnd);
    if (plan.append(straight) != 1) return false;
    // The left-hand curve of radius 80 turning 0.9 rad, then the last straight.
    const double d = straight->endDirection();
    const ZcGePoint2d leftCentre = straightEnd + 80 * ZcGeVector2d(-std::sin(d), std::cos(d));
    auto* left = new TqRsPlanEntityCurve(straightEnd, leftCentre,
                                         leftCentre + (straightEnd - leftCentre).rotateBy(0.9), 0);
    if (plan.append(left) != 1) return false;
    return plan.append(new TqRsPlanEntityTangent(
               left->endPoint(),
               left->endPoint() + 100 * alignmentDemoHeading(left->endDirection()))) == 1;
}

// The entity appended to model space and closed; false (and the entity
// deleted) when model space refuses it.
inline bool appendAlignmentDemoEntity(ZcDbDatabase* db, ZcDbEntity* entity,
                                      ZcDbObjectId* id = nullptr) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId made;
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(made, entity) != Zcad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    if (id) *id = made;
    return true;
}

// An alignment named `name` with the demonstration style and the plan
// `build` makes (false: `buildError`), added to model space: its id, or
// the null id with the run's error set.
template <class Build>
ZcDbObjectId addAlignmentDemo(DemoRun& run, const wchar_t* name, Build build,
                              const wchar_t* buildError) {
    ZcDbDatabase* db = run.db;
    const ZcDbObjectId styleId = alignmentDemoStyle(db, run.error);
    if (styleId.isNull()) return ZcDbObjectId();
    auto* alignment = new TqDbAlignment();
    if (!build(alignment->plan())) {
        delete alignment;
        run.error = buildError;
        return ZcDbObjectId();
    }
    alignment->setName(name);
    alignment->setStyleId(styleId);
    ZcDbObjectId id;
    if (!appendAlignmentDemoEntity(db, alignment, &id)) {
        run.error = L"model space refused the alignment";
        return ZcDbObjectId();
    }
    return id;
}

// A plan walked from (0, 0) heading east; `ok` until an element does not
// join it.
struct AlignmentDemoWalk {
    TqRsAlignmentPlan& plan;
    ZcGePoint2d at{0, 0};
    double heading = 0.0;
    bool ok = true;

    AlignmentDemoWalk& straight(double length) {
        const ZcGePoint2d end = at + length * ZcGeVector2d(std::cos(heading), std::sin(heading));
        ok = ok && plan.append(new TqRsPlanEntityTangent(at, end)) == 1;
        at = end;
        return *this;
    }
    // A curve turning by the angle in degrees, right when clockwise.
    AlignmentDemoWalk& curve(double radius, double degrees, bool clockwise) {
        const double side = clockwise ? -1.0 : 1.0;
        const ZcGePoint2d centre =
            at + radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
        heading += side * degrees * M_PI / 180.0;
        const ZcGePoint2d end =
            centre - radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
        ok = ok && plan.append(new TqRsPlanEntityCurve(at, centre, end, clockwise ? 1 : 0)) == 1;
        at = end;
        return *this;
    }
    // A clothoid of the length between two radii (1e20 a straight's).
    AlignmentDemoWalk& spiral(double startRadius, double endRadius, double length, bool clockwise) {
        const double side = clockwise ? 1.0 : -1.0;
        const TqGeSpiral value(at, ZcGeVector2d(std::cos(heading), std::sin(heading)),
                               side * startRadius, side * endRadius, length, 0.0);
        ok = ok && plan.append(new TqRsPlanEntitySpiral(value)) == 1;
        at = value.evalPoint(1.0);
        heading = value.tangent(1.0).angle();
        return *this;
    }
};

}  // namespace dozuv

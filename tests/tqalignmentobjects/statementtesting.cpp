/*
 * Builds alignment plans for the statement tests and takes a statement table from the drawing to a
 * saved workbook. PlanWalk carries a position, a heading and a success flag: each element starts
 * where the last one ended, so the order of the chained calls shapes the plan. StatementDrawing
 * prepares the style tree before a test and clears the shown coordinate reference after it.
 * appendStatement stores a table and returns the id that exportStatement later opens.
 */
#include "statementtesting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstdatabasereactor.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqststylesapp.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbobjectpointer.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace aligntest {

PlanWalk& PlanWalk::straight(double length) {
    const ZcGePoint2d end = at + length * ZcGeVector2d(std::cos(heading), std::sin(heading));
    // Once `ok` is false no further tangent is made, though the position still moves on.
    ok = ok && plan.append(new TqRsPlanEntityTangent(at, end)) == 1;
    at = end;
    return *this;
}

PlanWalk& PlanWalk::curve(double radius, double angle, bool clockwise) {
    const double side = clockwise ? -1.0 : 1.0;
    // The unit normal towards the centre, left of the heading or right when clockwise. From (0, 0)
    // heading east, radius 100 and a left quarter turn give the centre (0, 100); the heading then
    // becomes north and the end is (100, 100). The heading has to change between the two, since
    // the end is found from the new normal.
    const ZcGeVector2d toCentre(-std::sin(heading) * side, std::cos(heading) * side);
    const ZcGePoint2d centre = at + radius * toCentre;
    heading += side * angle;
    const ZcGePoint2d end =
        centre - radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
    ok = ok && plan.append(new TqRsPlanEntityCurve(at, centre, end, clockwise ? 1 : 0)) == 1;
    at = end;
    return *this;
}

bool roundedCorner(TqRsAlignmentPlan& plan, double turn, TqSt::PIType type, double radius,
                   double spiralIn, double spiralOut) {
    ZcGeLineSeg2d in(ZcGePoint2d(0, 0), ZcGePoint2d(200, 0));
    ZcGeLineSeg2d out(ZcGePoint2d(200, 0),
                      ZcGePoint2d(200 + 200 * std::cos(turn), 200 * std::sin(turn)));
    TqRsAlignmentPlan::PIInfo pi;
    pi.type = type;
    pi.radius = radius;
    pi.spiralInLength = spiralIn;
    pi.spiralOutLength = spiralOut;
    TqRsPlanEntitySpiral* s1 = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    TqRsPlanEntitySpiral* s2 = nullptr;
    // The tangents are made from `in` and `out` only after this call, so they take the segments as
    // it leaves them. On failure nothing has joined the plan.
    if (TqMtAlignment::filletVertex(in, out, pi, s1, curve, s2) != 1) return false;
    bool ok = plan.append(new TqRsPlanEntityTangent(in.startPoint(), in.endPoint())) == 1;
    // Parts the corner does not have stay null and are skipped. The append stands before `ok` in
    // the condition, so a failed element does not stop the later ones from being tried.
    for (TqRsPlanEntity* e : {static_cast<TqRsPlanEntity*>(s1), static_cast<TqRsPlanEntity*>(curve),
                              static_cast<TqRsPlanEntity*>(s2)})
        if (e) ok = plan.append(e) == 1 && ok;
    return plan.append(new TqRsPlanEntityTangent(out.startPoint(), out.endPoint())) == 1 && ok;
}

void StatementDrawing::SetUp() {
    AlignmentDrawing::SetUp();
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    ASSERT_EQ(TqAgStyleManager::createDatabase(db()), 1);
}

void StatementDrawing::TearDown() {
    // A test may leave shown coordinates in another reference.
    TqStFeatureData::coordinateReferenceClear();
    AlignmentDrawing::TearDown();
}

PlanWalk& PlanWalk::spiral(double startRadius, double endRadius, double length, bool clockwise) {
    // The sign is the reverse of the one in curve(): the radii given to TqGeSpiral are positive
    // for a right turn.
    const double side = clockwise ? 1.0 : -1.0;
    const TqGeSpiral value(at, ZcGeVector2d(std::cos(heading), std::sin(heading)),
                           side * startRadius, side * endRadius, length, 0.0);
    auto* element = new TqRsPlanEntitySpiral(value);
    ok = ok && plan.append(element) == 1;
    // The walk goes on from the spiral evaluated at parameter 1.0, its end.
    at = value.evalPoint(1.0);
    heading = value.tangent(1.0).angle();
    return *this;
}

PlanWalk& PlanWalk::turn(double angle) {
    heading += angle;
    return *this;
}

ZcDbObjectId appendStatement(ZcDbDatabase* db, TqDbTableData* table, TqAg::StyleType kind) {
    const ZcDbObjectId styleId = TqAgStyleManager::createDefault(kind, L"Ведомость", db);
    EXPECT_FALSE(styleId.isNull());
    EXPECT_EQ(TqStDocumentManager::instance().createDatabase(db), 1);
    // The reactor is attached just for the append, so it hears of this table and of nothing the
    // test does later.
    db->addReactor(tqstApplication()->databaseReactor());
    const ZcDbObjectId id = tqtest::addToModelSpace(db, table);
    db->removeReactor(tqstApplication()->databaseReactor());
    ZcDbObjectPointer<TqDbTableData> stored(id, ZcDb::kForWrite);
    EXPECT_EQ(stored.openStatus(), Zcad::eOk);
    // The qualified name calls this class's setter directly, past any override in the table's own
    // class.
    if (stored.openStatus() == Zcad::eOk) stored->TqDbStyleEntity::setStyleId(styleId);
    return id;
}

void exportStatement(const ZcDbObjectId& table, const wchar_t* file) {
    TqUtExcelDocument document;
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        // The inner block closes the table before the workbook is saved.
        ZcDbObjectPointer<TqDbTableData> stored(table, ZcDb::kForRead);
        ASSERT_EQ(stored.openStatus(), Zcad::eOk);
        EXPECT_TRUE(stored->createExcelSheet(document));
    }
    EXPECT_EQ(document.save(file, 1), 1);
    document.quit();
}

}  // namespace aligntest

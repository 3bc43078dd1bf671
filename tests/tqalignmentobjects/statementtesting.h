#pragma once
// What the tests of the alignment statements share: a folder reached as a
// drive for workbooks, and a saved workbook opened again.
#include <filesystem>
#include <string>

#include "alignmenttesting.h"
#include "support/workbooktesting.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/ge/zcgepoint2d.h"

namespace aligntest {

// A plan walked from (0, 0) heading east; `ok` until an element does not
// join the plan.
struct PlanWalk {
    TqRsAlignmentPlan& plan;
    ZcGePoint2d at{0, 0};
    double heading = 0.0;
    bool ok = true;
    PlanWalk& straight(double length);
    // A curve turning by the angle (radians), right when clockwise.
    PlanWalk& curve(double radius, double angle, bool clockwise);
    // A clothoid of the length from one radius to another (1e20: a straight).
    PlanWalk& spiral(double startRadius, double endRadius, double length, bool clockwise);
    // A corner without a curve: the heading turned (left when positive).
    PlanWalk& turn(double angle);
};

// The statement appended to model space with the default table style of
// the kind, the style module's reactor watching (which files it under its
// node in the drawing's documents); its id.
ZcDbObjectId appendStatement(ZcDbDatabase* db, TqDbTableData* table, TqAg::StyleType kind);
// The statement written as a workbook at the file (a path on drive V:).
void exportStatement(const ZcDbObjectId& table, const wchar_t* file);

// A straight east to (200, 0), the corner there turning by `turn` (left
// when positive) rounded as a PI of the kind, radius and spiral lengths
// asks, and a straight of 200 out of it; false when it cannot be built.
bool roundedCorner(TqRsAlignmentPlan& plan, double turn, TqSt::PIType type, double radius,
                   double spiralIn, double spiralOut);

// A drawing prepared by the style module with the alignment branch of the
// style tree (settings, table styles and expression storages).
struct StatementDrawing : AlignmentDrawing {
    void SetUp() override;
    void TearDown() override;
    // An alignment of the plan `build` walks, in the drawing.
    template <class Build>
    ZcDbObjectId addAlignment(Build build) {
        auto* alignment = new TqDbAlignment();
        PlanWalk walk{alignment->plan()};
        build(walk);
        EXPECT_TRUE(walk.ok);
        return tqtest::addToModelSpace(db(), alignment);
    }
};

// The workbook helpers, shared with the other report tables' tests.
using DriveFolder = tqtest::DriveFolder;
using SavedBook = tqtest::SavedBook;

}  // namespace aligntest

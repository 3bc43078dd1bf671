// The statements' shared base: a copied and an assigned statement carry the
// alignment and the statement's own settings, so both file what the
// original files.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "alignmenttesting.h"
#include "statementtesting.h"
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"
#include "support/recordtesting.h"

namespace {

// `original`, set apart from the defaults, copied and assigned.
template <class Statement>
void expectCopiesFileAlike(const Statement& original) {
    const std::vector<std::uint8_t> bytes = aligntest::filedBytes(original);
    // Guards the comparisons below: if the original filed the same bytes as a default statement, a
    // copy that carried nothing over would still pass.
    EXPECT_NE(bytes, aligntest::filedBytes(Statement())) << "the settings are the defaults";
    const Statement copied(original);
    EXPECT_SAME_RECORD(aligntest::filedBytes(copied), bytes);
    // Constructed first and assigned in a separate statement. Written as `Statement assigned =
    // original`, it would call the copy constructor again and leave the assignment operator
    // untested.
    Statement assigned;
    assigned = original;
    EXPECT_SAME_RECORD(aligntest::filedBytes(assigned), bytes);
    EXPECT_EQ(assigned.alignmentId(), original.alignmentId());
    // Two null ids would also compare equal, so the id is checked to be a real one.
    EXPECT_FALSE(assigned.alignmentId().isNull());
}

using StatementBase = aligntest::StatementDrawing;

// Runs the four statement classes through the same check. Each is given the alignment and then the
// settings of its own class, because a copy could carry the shared part and drop the rest. A
// setting added to a class belongs here with a value other than its default.
TEST_F(StatementBase, CopiesCarryTheAlignmentAndTheStatementsOwnSettings) {
    const ZcDbObjectId alignment = addAlignment([](aligntest::PlanWalk& w) { w.straight(100); });

    TqDbTableDataAlignmentAlongPoint along;
    along.setAlignmentId(alignment);
    along.setLeftOffset(3.0);
    along.setRightOffset(4.0);
    expectCopiesFileAlike(along);

    TqDbTableDataAlignmentEntity settingOut;
    settingOut.setAlignmentId(alignment);
    settingOut.setUseEntityMinLength(false);
    settingOut.setEntityMinLength(2.5);
    settingOut.setUsePointOnCurve(true);
    settingOut.setPointOnCurveStep(5.0);
    expectCopiesFileAlike(settingOut);

    TqDbTableDataAlignmentPI turns;
    turns.setAlignmentId(alignment);
    turns.setBreakMultiCurveType(TqAg::kBreakMultiCurveByElement);
    expectCopiesFileAlike(turns);

    TqDbTableDataAlignmentSegment elements;
    elements.setAlignmentId(alignment);
    elements.setUseCurve(false);
    elements.setUseSpiral(false);
    expectCopiesFileAlike(elements);
}

}  // namespace

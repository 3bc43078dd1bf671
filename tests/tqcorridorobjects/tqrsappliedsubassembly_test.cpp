/*
 * Builds small records in memory and checks how they store, find, copy and release points, links,
 * shapes and parameter values. Points go in first, because adding a link or shape by number fails
 * when a number resolves to no point. Codes set by number wait in tables beside the elements and
 * override those passed with an element added later. When a value is added, a trailing 0 hands the
 * pointer to the record and 1 makes it keep a copy. Copying a record rebuilds its links and shapes
 * over the copy's own points.
 */
#include "tqcorridorobjects/tqrsappliedsubassembly.h"

#include <gtest/gtest.h>

#include "crtesting.h"

#include <memory>
#include <vector>

#include "zrx/db/zdbxrecord.h"

namespace {

using tqcrtest::codes;
using tqcrtest::numbers;

// Returns a heap value: adding it with flag 0 passes ownership to the record, while a test that
// adds it with flag 1 keeps it in a unique_ptr. The double follows the boolean, 1.5 for true and
// -1.5 for false.
TqRsParamValue* paramValue(const wchar_t* key, bool boolean, bool redefined = true) {
    auto* made = new TqRsParamValue();
    made->setKey(key);
    made->setValueBoolean(boolean);
    made->setValueDouble(boolean ? 1.5 : -1.5);
    made->setRedifined(redefined);
    return made;
}

TEST(TqRsAppliedSubassembly, TheFallbackPointAnswersNumbersWithoutAPointOfTheirOwn) {
    TqRsAppliedSubassembly record;
    TqRsCorridorPoint* five = record.addPoint(1, 1, 5, codes({L"Five"}));
    TqRsCorridorPoint* first = record.addPoint(2, 2, 10000, codes({L"First"}));
    TqRsCorridorPoint* second = record.addPoint(3, 3, 10000, codes({L"Second"}));
    struct Row {
        int number;
        TqRsCorridorPoint* expected;
    };
    // Numbers 7 and -1 belong to no point, so the last point added under 10000 answers. Asking for
    // 10000 itself stops at the first match, which is why it gives a different point. Number 5 has
    // its own point and needs no fallback.
    for (const Row& row : {Row{7, second}, Row{10000, first}, Row{5, five}, Row{-1, second}}) {
        EXPECT_EQ(record.pointByNumber(row.number), row.expected) << row.number;
        EXPECT_EQ(std::as_const(record).pointByNumber(row.number), row.expected) << row.number;
    }
    // The codes of an unknown number are the fallback point's.
    ZcArray<CString> found;
    EXPECT_EQ(record.getPointCodes(42, found), 1);
    EXPECT_EQ(found, codes({L"Second"}));

    // Without a point numbered 10000 an unknown number gives null, and getPointCodes returns 0
    // without touching the caller's array, so callers must test the return value and not the
    // array.
    TqRsAppliedSubassembly plain;
    plain.addPoint(0, 0, 1, codes({}));
    EXPECT_EQ(plain.pointByNumber(2), nullptr);
    found = codes({L"kept"});
    EXPECT_EQ(plain.getPointCodes(2, found), 0);
    EXPECT_EQ(found, codes({L"kept"}));
    EXPECT_EQ(plain.pointByOffsetElevation(0, 0), plain.pointByNumber(1));
    EXPECT_EQ(plain.pointByOffsetElevation(0, 1e-12), nullptr);
}

TEST(TqRsAppliedSubassembly, LinksAndShapesNeedTheirPointsAndShapesAreNumberedByCount) {
    TqRsAppliedSubassembly record;
    record.addPoint(0, 0, 1, codes({}));
    record.addPoint(2, 0, 2, codes({}));
    record.addPoint(2, 1, 3, codes({}));
    // Number 99 finds no point, so the call returns false and the list stays empty instead of
    // holding a link with a null end.
    EXPECT_FALSE(record.addLink(1, 99, 1, codes({L"L"})));
    EXPECT_TRUE(record.links().isEmpty());
    EXPECT_TRUE(record.addLink(1, 2, 1, codes({L"L"})));
    EXPECT_EQ(record.linkByNumber(1)->endPoint(), record.pointByNumber(2));
    EXPECT_EQ(record.linkByNumber(1)->ownerAppliedSubassembly(), &record);

    EXPECT_FALSE(record.addShape(numbers({1, 2, 99}), codes({L"S"})));
    EXPECT_TRUE(record.shapes().isEmpty());
    EXPECT_TRUE(record.addShape(numbers({1, 2, 3}), codes({L"S"})));
    EXPECT_TRUE(record.addShape(numbers({3, 2, 1}), codes({L"S"})));
    ASSERT_EQ(record.shapes().length(), 2);
    EXPECT_EQ(record.shapes()[0]->number(), 0);
    EXPECT_EQ(record.shapes()[1]->number(), 1);
    // Legs of 2 and 1 give an area of 1. This shape lists its points in reverse order, so the area
    // is a magnitude and does not change sign with direction.
    EXPECT_NEAR(record.shapes()[1]->area(), 1.0, 1e-12);
    // After a removal the next shape may take a number still in use.
    record.removeShape(0, 1);
    EXPECT_TRUE(record.addShape(numbers({1, 2, 3}), codes({})));
    EXPECT_EQ(record.shapes()[1]->number(), 1);
    EXPECT_EQ(record.shapes()[0]->number(), 1);

    // With a fallback point every number resolves.
    record.addPoint(5, 5, 10000, codes({}));
    EXPECT_TRUE(record.addShape(numbers({1, 2, 99}), codes({})));
    EXPECT_EQ(record.shapes()[2]->points()[2], record.pointByNumber(10000));
}

TEST(TqRsAppliedSubassembly, CodesKeptByNumberGoToElementsAddedLater) {
    TqRsAppliedSubassembly record;
    // No point 4 exists yet, so the codes wait in the table by number. When the point arrives they
    // replace its own code B instead of joining it, hence a count of one.
    record.setPointCodes(4, codes({L"A"}));
    TqRsCorridorPoint* four = record.addPoint(0, 0, 4, codes({L"B"}));
    EXPECT_EQ(four->codesCount(), 1);
    EXPECT_EQ(four->codeAt(0), CString(L"A"));
    auto* handed = new TqRsCorridorPoint();
    handed->addCode(L"B");
    record.addPoint(handed, 0);
    EXPECT_EQ(handed->codeAt(0), CString(L"B"));
    EXPECT_EQ(handed->ownerAppliedSubassembly(), nullptr);

    record.addPoint(1, 0, 5, codes({}));
    record.addPoint(1, 1, 6, codes({}));
    // Shapes are numbered by count, so this entry waits for the third shape added. That shape then
    // carries Shape2 and loses the code passed with it.
    record.setShapeCodes(2, codes({L"Shape2"}));
    record.addLink(4, 5, 2, codes({L"Link2"}));
    EXPECT_TRUE(record.addShape(numbers({4, 5, 6}), codes({})));
    EXPECT_TRUE(record.addShape(numbers({4, 5, 6}), codes({})));
    EXPECT_TRUE(record.addShape(numbers({4, 5, 6}), codes({L"own"})));
    EXPECT_TRUE(record.shapes()[2]->codeContains(L"Shape2"));
    EXPECT_FALSE(record.shapes()[2]->codeContains(L"own"));
    EXPECT_EQ(record.linkByNumber(2)->codeAt(0), CString(L"Link2"));
    // Changing the table also changes the shape that already has the number. Link 2 keeps its code
    // because links and shapes are coded separately. codeContains ignores case, so changed finds
    // Changed.
    record.setShapeCodes(2, codes({L"Changed"}));
    EXPECT_TRUE(record.shapes()[2]->codeContains(L"changed"));
    EXPECT_EQ(record.linkByNumber(2)->codeAt(0), CString(L"Link2"));

    TqRsAppliedSubassembly other;
    // Takes over the codes set by number. Link2 was passed to addLink and never set that way, so
    // link 2 has nothing to hand on and the answer is 0.
    other.setCodesChangedFromAppliedSubassembly(&record);
    ZcArray<CString> found;
    EXPECT_EQ(other.getPointCodes(4, found), 1);
    EXPECT_EQ(found, codes({L"A"}));
    EXPECT_EQ(other.getShapeCodes(2, found), 1);
    EXPECT_EQ(found, codes({L"Changed"}));
    EXPECT_EQ(other.getLinkCodes(2, found), 0);
}

struct ClosestCase {
    const char* what;
    double pointDistance;  // the lone point's distance from the query
    double linkDistance;   // the link's distance from the query
    TqCr::SubassemblyElementType kind;
};

TEST(TqRsAppliedSubassembly, ALinkWinsOverAPointOnlyWithinAQuarterOfItsDistance) {
    // The limit is a quarter of the point's distance, and a link exactly at the limit still wins.
    // For a point 4.0 away the limit is 1.0, so a link at 1.2 loses although it is nearer than the
    // point.
    const ClosestCase cases[] = {
        {"0.3 of the point's distance loses", 4.0, 1.2, TqCr::kElementPoint},
        {"0.25 of it wins", 4.0, 1.0, TqCr::kElementLink},
        {"0.1 of it wins", 4.0, 0.4, TqCr::kElementLink},
        {"farther than the point loses", 1.0, 2.0, TqCr::kElementPoint},
    };
    for (const ClosestCase& row : cases) {
        SCOPED_TRACE(row.what);
        // The query at the origin; the point straight below, the link a
        // horizontal segment above whose foot is its middle.
        TqRsAppliedSubassembly record;
        record.addPoint(0, -row.pointDistance, 1, codes({L"P"}));
        record.addPoint(-5, row.linkDistance, 2, codes({}));
        record.addPoint(5, row.linkDistance, 3, codes({}));
        record.addLink(2, 3, 7, codes({L"L1", L"L2"}));
        // Points 2 and 3 are farther than point 1 in every row.
        TqCr::SubassemblyElementType kind = TqCr::kElementLink;
        CString found;
        double distance = 0;
        record.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), kind, found, distance);
        EXPECT_EQ(kind, row.kind);
        if (row.kind == TqCr::kElementLink) {
            EXPECT_DOUBLE_EQ(distance, row.linkDistance);
            EXPECT_EQ(found, CString(L"L1, L2"));
        } else {
            EXPECT_DOUBLE_EQ(distance, row.pointDistance);
            EXPECT_EQ(found, CString(L"P"));
        }
    }
}

TEST(TqRsAppliedSubassembly, TiesKeepTheFirstAndAFootOffTheLinkDoesNotCount) {
    TqRsAppliedSubassembly record;
    // Both points lie 3 from the origin. A later point at an equal distance does not replace the
    // one already found.
    record.addPoint(3, 0, 1, codes({L"First"}));
    record.addPoint(0, 3, 2, codes({L"Second"}));
    TqCr::SubassemblyElementType kind = TqCr::kElementLink;
    CString found;
    double distance = 0;
    record.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), kind, found, distance);
    EXPECT_EQ(found, CString(L"First"));

    // Two links at the same distance: the first.
    record.addPoint(-1, 0.1, 3, codes({}));
    record.addPoint(1, 0.1, 4, codes({}));
    record.addPoint(-1, -0.1, 5, codes({}));
    record.addPoint(1, -0.1, 6, codes({}));
    // The foot of the query on either link is at x = 0, a distance of 0.1. The nearest points are
    // about 1.005 away, and a quarter of that is about 0.25, so a link wins.
    record.addLink(3, 4, 10, codes({L"Upper"}));
    record.addLink(5, 6, 20, codes({L"Lower"}));
    record.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), kind, found, distance);
    EXPECT_EQ(kind, TqCr::kElementLink);
    EXPECT_EQ(found, CString(L"Upper"));
    EXPECT_DOUBLE_EQ(distance, 0.1);

    // A link whose foot falls beyond its end is passed over, however close
    // that end (a point of another record) is.
    TqRsAppliedSubassembly holder;
    // The foot from the origin would fall at x = 0, but the link starts at 0.02. Its near end is
    // about 0.022 away, so counting either would beat the 0.1 of Upper. The ends live in holder
    // and stay out of the record's own point search.
    TqRsCorridorPoint* nearEnd = holder.addPoint(0.02, 0.01, 1, codes({}));
    TqRsCorridorPoint* farEnd = holder.addPoint(5, 0.01, 2, codes({}));
    auto* beyond = new TqRsCorridorLink();
    beyond->setStartPoint(nearEnd);
    beyond->setEndPoint(farEnd);
    beyond->addCode(L"Beyond");
    record.addLink(beyond, 1);
    record.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), kind, found, distance);
    EXPECT_EQ(found, CString(L"Upper"));
    EXPECT_DOUBLE_EQ(distance, 0.1);

    TqRsAppliedSubassembly empty;
    found = L"x";
    // With nothing to find the call still writes its outputs: the kind falls back to point, the
    // old text is cleared and the distance is 1e20, by which a caller can recognise the empty
    // case.
    empty.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), kind, found, distance);
    EXPECT_EQ(kind, TqCr::kElementPoint);
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_EQ(distance, 1e20);
}

TEST(TqRsAppliedSubassembly, ExtentsTruncateTowardZeroAndAnEmptyRecordGivesZero) {
    TqRsAppliedSubassembly record;
    ZcArray<ZcGePoint2d> points;
    RECT none = record.geomExtents(points);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.top, 0);
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.bottom, 0);
    EXPECT_TRUE(points.isEmpty());
    record.addPoint(-3.7, 101.9, 1, codes({}));
    record.addPoint(4.2, 99.5, 2, codes({}));
    record.addPoint(0.5, 100.2, 3, codes({}));
    // Conversion to integers drops the fraction: -3.7 becomes -3 and 101.9 becomes 101, so a side
    // can lie inside the real extents. Top holds the larger elevation. The points come back
    // unrounded, in the order they were added.
    const RECT r = record.geomExtents(points);
    EXPECT_EQ(r.left, -3);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 99);
    EXPECT_EQ(r.top, 101);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[1], ZcGePoint2d(4.2, 99.5));
}

TEST(TqRsAppliedSubassembly, AssignmentRelinksByNumberAndMergesGripValues) {
    TqRsAppliedSubassembly broken;
    broken.addPoint(0, 0, 1, codes({}));
    broken.addPoint(2, 0, 2, codes({}));
    auto* stray = new TqRsCorridorPoint();
    stray->set(2, 1);
    broken.addPoint(stray, 1);  // number 0, not 3
    broken.addLink(1, 2, 1, codes({L"Keep"}));
    auto* dangling = new TqRsCorridorLink();
    dangling->setStartPoint(broken.pointByNumber(2));
    TqRsCorridorPoint elsewhere;
    dangling->setEndPoint(&elsewhere);  // number 0 resolves to the stray point
    broken.addLink(dangling, 1);
    // Its far end has number 77, which exists in holder but not in broken. The pointer overload of
    // addLink takes the link all the same, so the gap shows up when the record is copied.
    auto* lost = new TqRsCorridorLink();
    lost->setStartPoint(broken.pointByNumber(1));
    TqRsAppliedSubassembly holder;
    TqRsCorridorPoint* far = holder.addPoint(9, 9, 77, codes({}));
    lost->setEndPoint(far);
    broken.addLink(lost, 1);
    broken.setBaseSubassemblyId(ZcDbObjectId());
    broken.setUpdated(true);
    broken.addParamGripPoints(paramValue(L"width", true), 0);
    broken.addParamChanged(paramValue(L"side", false), 0);

    TqRsAppliedSubassembly target;
    target.addParamGripPoints(paramValue(L"K", true), 0);
    target.addParamGripPoints(paramValue(L"width", false), 0);
    target.addPoint(9, 9, 9, codes({}));
    // Links look up their ends by number among the copied points. Number 0 finds the copy of the
    // stray point, so the link that ended outside the record now ends inside it. The target's old
    // point 9 is gone.
    target = broken;
    ASSERT_EQ(target.points().length(), 3);
    EXPECT_NE(target.points()[0], broken.points()[0]);
    EXPECT_EQ(target.points()[0]->ownerAppliedSubassembly(), &target);
    // The link to number 77 found no copy and was dropped.
    ASSERT_EQ(target.links().length(), 2);
    EXPECT_EQ(target.links()[0]->startPoint(), target.pointByNumber(1));
    EXPECT_EQ(target.links()[1]->endPoint(), target.points()[2]);
    EXPECT_EQ(target.links()[1]->ownerAppliedSubassembly(), &target);
    // Grip values merged: K stays, width takes the source's.
    ASSERT_NE(target.gripPointParamByKey(L"K"), nullptr);
    ASSERT_NE(target.gripPointParamByKey(L"width"), nullptr);
    EXPECT_TRUE(target.gripPointParamByKey(L"width")->valueBoolean());
    EXPECT_NE(target.gripPointParamByKey(L"width"), broken.gripPointParamByKey(L"width"));
    EXPECT_EQ(target.direction(), -1);
    EXPECT_TRUE(target.isUpdated());
}

TEST(TqRsAppliedSubassembly, AShapeWhosePointHasNoCopyIsDropped) {
    TqRsAppliedSubassembly source;
    source.addPoint(0, 0, 1, codes({}));
    source.addPoint(2, 0, 2, codes({}));
    source.addPoint(2, 1, 3, codes({}));
    TqRsAppliedSubassembly holder;
    TqRsCorridorPoint* foreign = holder.addPoint(5, 5, 44, codes({}));
    auto* shape = new TqRsCorridorShape();
    shape->addPoint(source.pointByNumber(1));
    shape->addPoint(source.pointByNumber(2));
    // This corner, number 44, belongs to another record. One corner without a counterpart drops
    // the whole shape instead of leaving it with two, and the next shape moves up to index 0.
    shape->addPoint(foreign);
    source.addShape(shape, 1);
    source.addShape(numbers({1, 2, 3}), codes({L"Kept"}));
    TqRsAppliedSubassembly copy(source);
    ASSERT_EQ(copy.shapes().length(), 1);
    EXPECT_TRUE(copy.shapes()[0]->codeContains(L"kept"));
    EXPECT_EQ(copy.shapes()[0]->points()[2], copy.pointByNumber(3));
    EXPECT_NEAR(copy.shapes()[0]->area(), 1.0, 1e-12);
}

TEST(TqRsAppliedSubassembly, ClearingKeepsGripValuesDescriptionsAndTheSubassembly) {
    struct Exposed : TqRsAppliedSubassembly {
        using TqRsAppliedSubassembly::clearAll;
    } record;
    record.addPoint(0, 0, 1, codes({}));
    record.setPointCodes(1, codes({L"A"}));
    record.addParamChanged(paramValue(L"side", true), 0);
    record.addParamGripPoints(paramValue(L"g", true), 0);
    record.setChangedTargetDescription(L"O1", L"Ось");
    record.setUpdated(true);
    // Points, changed values and codes by number go, while grip values, target descriptions and
    // the updated flag stay. A caller who wants those gone has to remove them separately.
    record.clearAll();
    EXPECT_TRUE(record.points().isEmpty());
    EXPECT_EQ(record.changedParamByKey(L"side"), nullptr);
    ZcArray<CString> found;
    EXPECT_EQ(record.getPointCodes(1, found), 0);
    EXPECT_NE(record.gripPointParamByKey(L"g"), nullptr);
    CString text;
    EXPECT_EQ(record.getChangedTargetDescription(L"O1", text), 1);
    EXPECT_EQ(text, CString(L"Ось"));
    EXPECT_TRUE(record.isUpdated());
    record.removeChangedTargetDescription(L"O1");
    record.removeChangedTargetDescription(L"O1");
    EXPECT_EQ(record.getChangedTargetDescription(L"O1", text), 0);
}

TEST(TqRsAppliedSubassembly, ParameterMapsReplaceRemoveAndHandOutWithoutLosingValues) {
    TqRsAppliedSubassembly record;
    TqRsParamValue* first = paramValue(L"width", true);
    record.addParamChanged(first, 0);
    EXPECT_EQ(record.changedParamByKey(L"width"), first);
    // The very value again stays (copying or not).
    record.addParamChanged(first, 0);
    // The record already holds this pointer. Deleting the old value and then storing or copying
    // the new one would use freed memory, so the same pointer has to be recognised first.
    record.addParamChanged(first, 1);
    EXPECT_EQ(record.changedParamByKey(L"width"), first);
    // Another value under the key replaces (and deletes) it.
    TqRsParamValue* second = paramValue(L"width", false);
    record.addParamChanged(second, 0);
    EXPECT_EQ(record.changedParamByKey(L"width"), second);
    // A copy is the record's own.
    TqRsParamValue outside;
    outside.setKey(L"depth");
    // A stack value must be added with flag 1. With 0 the record would take the pointer and later
    // delete an object that was never on the heap.
    record.addParamChanged(&outside, 1);
    ASSERT_NE(record.changedParamByKey(L"depth"), nullptr);
    EXPECT_NE(record.changedParamByKey(L"depth"), &outside);
    record.addParamChanged(paramValue(L"clear", true, false), 0);

    TqCrParamValueMap all, redefined;
    record.getParamsChanged(all, 1, 0);
    // The last argument limits the result to redefined values. Of width, depth and clear just
    // width carries the mark: clear was made without it and depth never had it set.
    record.getParamsChanged(redefined, 1, 1);
    EXPECT_EQ(all.GetCount(), 3);
    EXPECT_EQ(redefined.GetCount(), 1);
    TqRsParamValue* held = nullptr;
    EXPECT_FALSE(redefined.Lookup(L"clear", held));
    EXPECT_TRUE(redefined.Lookup(L"width", held));
    int walked = 0;
    // The position is advanced by the call that reads a pair and becomes null after the last one.
    // The capital letter before "hanged" in both method names is a Cyrillic Es, so a name typed
    // with a Latin C does not match.
    for (POSITION at = record.getStartСhangedParamPosition(); at;) {
        CString key;
        TqRsParamValue* found = nullptr;
        record.getNextСhangedParamAssoc(at, key, found);
        EXPECT_EQ(found->key(), key);
        ++walked;
    }
    EXPECT_EQ(walked, 3);
    record.removeParamChanged(L"width");
    record.removeParamChanged(L"width");
    EXPECT_EQ(record.changedParamByKey(L"width"), nullptr);

    double number = 0;
    EXPECT_EQ(record.getChangedDoubleParamByKey(L"clear", number, 1), 1);
    EXPECT_EQ(number, 1.5);
    TqRsParamValue got;
    EXPECT_EQ(record.getChangedParamByKey(L"nothing", got, 1), 0);

    TqCrParamValueMap outputs;
    outputs.SetAt(L"area", paramValue(L"area", true));
    // The record takes the pointers in the map without copying. The second call passes the same
    // map again, so dropping the old outputs must not delete a value that is also in the new set.
    record.setParamsOutput(outputs);
    TqRsParamValue* area = record.outputParamByKey(L"area");
    ASSERT_NE(area, nullptr);
    // Handing the held value back keeps it alive.
    record.setParamsOutput(outputs);
    EXPECT_EQ(record.outputParamByKey(L"area"), area);
    TqCrParamValueMap replacement;
    replacement.SetAt(L"area", paramValue(L"area", false));
    record.addParamsOutput(replacement);
    EXPECT_FALSE(record.outputParamByKey(L"area")->valueBoolean());
}

TEST(TqRsAppliedSubassembly, TheSideComesFromTheRecordAndOtherwiseIsUndecided) {
    TqRsAppliedSubassembly record;
    // 0 means that no side value was found; false gives -1 and true gives 1. Adding side again
    // replaces the earlier value, so the last one decides.
    EXPECT_EQ(record.direction(), 0);
    record.addParamChanged(paramValue(L"side", false), 0);
    EXPECT_EQ(record.direction(), -1);
    record.addParamChanged(paramValue(L"side", true), 0);
    EXPECT_EQ(record.direction(), 1);
    // The key is exact.
    TqRsAppliedSubassembly other;
    other.addParamChanged(paramValue(L"Side", true), 0);
    EXPECT_EQ(other.direction(), 0);
}

TEST(TqRsAppliedSubassembly, LookupsInARecordThatIsNoDesignSectionsStayWithTheRecord) {
    // An owner of another class: the subassembly is not asked.
    auto owner = std::make_unique<ZcDbXrecord>();
    TqRsAppliedSubassembly record;
    record.setOwnerDbObject(owner.get());
    TqRsParamValue got;
    got.setKey(L"kept");
    EXPECT_EQ(record.getChangedParamByKey(L"width", got, 1), 0);
    EXPECT_EQ(got.key(), CString(L"kept"));
    // The record keeps a copy bound to its owner; the caller keeps its own.
    const std::unique_ptr<TqRsParamValue> width(paramValue(L"width", true));
    record.addParamChanged(width.get(), 1);
    EXPECT_EQ(width->ownerDbObject(), nullptr);
    // The caller receives the value without a tie to the owner, while the copy inside the record
    // has one.
    EXPECT_EQ(record.getChangedParamByKey(L"width", got, 1), 1);
    EXPECT_EQ(got.ownerDbObject(), nullptr);
    EXPECT_EQ(record.changedParamByKey(L"width")->ownerDbObject(), owner.get());

    // One grip value under another key: null, without asking anyone.
    record.addParamGripPoints(paramValue(L"other", true), 0);
    EXPECT_EQ(record.gripPointParamByKey(L"width"), nullptr);
    EXPECT_NE(record.gripPointParamByKey(L"other"), nullptr);
    record.setOwnerDbObject(nullptr);
}

TEST(TqRsAppliedSubassembly, ReplacingRemovingAndDestroyingLeaksNothing) {
    auto record = std::make_unique<TqRsAppliedSubassembly>();
    for (int round = 0; round < 3; ++round) {
        // The points go first, while the link and shape from the round before still refer to them.
        // Removing those elements therefore must not read their points.
        record->removePoints();
        record->removeLinks();
        record->removeShapes();
        for (int i = 0; i < 5; ++i) record->addPoint(i, i * i, i, codes({L"c"}));
        record->addLink(0, 1, 0, codes({}));
        record->addShape(numbers({0, 1, 2}), codes({}));
        record->addParamChanged(paramValue(L"a", true), 0);
        const std::unique_ptr<TqRsParamValue> grip(paramValue(L"g", true));
        record->addParamGripPoints(grip.get(), 1);
        TqCrParamValueMap outputs;
        outputs.SetAt(L"o", paramValue(L"o", true));
        record->setParamsOutput(outputs);
    }
    TqRsCorridorPoint* taken = record->points()[4];
    // Flag 0 takes the point out and leaves deleting it to the caller. Neither the link (0 and 1)
    // nor the shape (0, 1 and 2) uses point 4, so nothing still refers to it.
    record->removePoint(4, 0);
    delete taken;
    record->removePoint(99, 1);
    record->removeLink(0, 1);
    TqRsAppliedSubassembly copy(*record);
    *record = copy;
    // Assigning a record to itself must not clear it before copying. Four points remain: five were
    // added, one was taken out, and index 99 removed nothing.
    TqRsAppliedSubassembly& same = *record;
    *record = same;
    EXPECT_EQ(record->points().length(), 4);
    record.reset();
}

}  // namespace

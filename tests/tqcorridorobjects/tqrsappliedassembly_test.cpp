#include "tqcorridorobjects/tqrsappliedassembly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

ZcDbObjectId aaId(int n) {
    ZcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// A record of the subassembly with points (offset, elevation) numbered 1,
// 2 ... carrying the codes given, one per point.
TqRsAppliedSubassembly* aaRecordWith(const ZcDbObjectId& id, std::vector<ZcGePoint2d> points,
                                     std::vector<const wchar_t*> pointCodes) {
    auto* record = new TqRsAppliedSubassembly();
    record->setBaseSubassemblyId(id);
    for (std::size_t i = 0; i < points.size(); ++i)
        record->addPoint(points[i].x, points[i].y, static_cast<int>(i) + 1, codes({pointCodes[i]}));
    return record;
}

std::vector<ZcGePoint2d> aaPositions(const ZcArray<TqRsCorridorPoint*>& points) {
    std::vector<ZcGePoint2d> out;
    for (const TqRsCorridorPoint* point : points) out.push_back(point->asPoint2d());
    return out;
}

// Two records (ids 10 and 11), two shift entries, the edit mode with a
// hand-made point, station and alignment.
void aaFill(TqRsAppliedAssembly& applied) {
    applied.addAppliedSubassembly(aaRecordWith(aaId(10), {{1, 2}, {3, 4}}, {L"A", L"B"}), 1);
    applied.addAppliedSubassembly(aaRecordWith(aaId(11), {{-1, 0.5}}, {L"C"}), 1);
    applied.setAssemblyShiftOffsetElevation(0, ZcGePoint2d(5, 6));
    applied.setAssemblyShiftOffsetElevation(7, ZcGePoint2d(-2, 1.5));
    applied.setModeCalculated(0);
    applied.appliedSubassembly(ZcDbObjectId::kNull)->addPoint(9, 9, 100, codes({L"Hand"}));
    applied.setStation(123.5);
    applied.setAlignmentId(aaId(77));
}

void aaExpectSame(const TqRsAppliedAssembly& a, const TqRsAppliedAssembly& b) {
    ASSERT_EQ(a.appliedSubassembliesCount(), b.appliedSubassembliesCount());
    for (int id : {10, 11}) {
        const TqRsAppliedSubassembly* left = a.appliedSubassembly(aaId(id));
        const TqRsAppliedSubassembly* right = b.appliedSubassembly(aaId(id));
        ASSERT_TRUE(left && right) << id;
        EXPECT_EQ(right->idBaseSubassembly(), aaId(id));
        EXPECT_EQ(aaPositions(left->points()), aaPositions(right->points())) << id;
    }
    for (int key : {0, 7}) {
        ZcGePoint2d left, right;
        ASSERT_TRUE(a.getAssemblyShiftOffsetElevation(key, left));
        ASSERT_TRUE(b.getAssemblyShiftOffsetElevation(key, right)) << key;
        EXPECT_EQ(left, right);
    }
    EXPECT_EQ(b.assemblyShiftOffsetElevationCount(), a.assemblyShiftOffsetElevationCount());
    EXPECT_EQ(b.isModeCalculated(), a.isModeCalculated());
    EXPECT_EQ(aaPositions(b.appliedSubassembly(ZcDbObjectId::kNull)->points()),
              aaPositions(a.appliedSubassembly(ZcDbObjectId::kNull)->points()));
    EXPECT_EQ(b.station(), a.station());
    EXPECT_EQ(b.alignmentId(), a.alignmentId());
}

TEST(TqRsAppliedAssembly, ANewRecordIsEmptyAndCalculated) {
    TqRsAppliedAssembly applied;
    EXPECT_FALSE(applied.isCreated());
    EXPECT_EQ(applied.isModeCalculated(), 1);
    EXPECT_EQ(applied.station(), 0.0);
    EXPECT_TRUE(applied.alignmentId().isNull());
    TqRsAppliedSubassembly* additional = applied.appliedSubassembly(ZcDbObjectId::kNull);
    ASSERT_NE(additional, nullptr);
    EXPECT_TRUE(additional->idBaseSubassembly().isNull());
    EXPECT_EQ(applied.appliedSubassembly(aaId(3)), nullptr);
    // Without an assembly the update fails; nothing to compute from.
    EXPECT_FALSE(applied.update({}));
}

TEST(TqRsAppliedAssembly, CopiesAreDeepAndCountAsClosed) {
    TqRsAppliedAssembly source;
    aaFill(source);
    TqRsAppliedAssembly copy(source);
    aaExpectSame(source, copy);
    EXPECT_NE(copy.appliedSubassembly(aaId(10)), source.appliedSubassembly(aaId(10)));
    EXPECT_NE(copy.appliedSubassembly(ZcDbObjectId::kNull),
              source.appliedSubassembly(ZcDbObjectId::kNull));
    EXPECT_FALSE(copy.areSubassembliesOpened());
    TqRsAppliedAssembly& same = copy;
    copy = same;
    aaExpectSame(source, copy);
}

TEST(TqRsAppliedAssembly, FilingRoundTripsEveryFiledField) {
    TqRsAppliedAssembly source;
    aaFill(source);
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 3u);
    filer.rewind();

    // The reader held another record: only those read remain.
    TqRsAppliedAssembly back;
    back.addAppliedSubassembly(aaRecordWith(aaId(55), {{0, 0}}, {L"X"}), 1);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.appliedSubassembly(aaId(55)), nullptr);
    aaExpectSame(source, back);
}

// The version word of a written record replaced, and the stream cut after
// `keep` bytes of the rest when asked.
ZcDbDwgFiler aaRewritten(const TqRsAppliedAssembly& source, std::uint32_t version,
                         std::size_t cutBytesFromEnd = 0) {
    ZcDbDwgFiler whole;
    source.dwgOutFields(&whole);
    whole.rewind();
    std::uint32_t old = 0;
    whole.readUInt32(&old);
    ZcDbDwgFiler out;
    out.writeUInt32(version);
    std::vector<std::uint8_t> rest(whole.bytes().begin() + whole.position(),
                                   whole.bytes().end() - cutBytesFromEnd);
    out.appendRaw(rest.data(), rest.size());
    out.rewind();
    return out;
}

TEST(TqRsAppliedAssembly, BadStreamsLeaveTheRecordAsItWas) {
    TqRsAppliedAssembly source;
    aaFill(source);
    TqRsAppliedAssembly before;
    before.addAppliedSubassembly(aaRecordWith(aaId(10), {{7, 7}, {8, 8}}, {L"Q", L"R"}), 1);
    before.addAppliedSubassembly(aaRecordWith(aaId(11), {{6, 6}}, {L"S"}), 1);
    before.setAssemblyShiftOffsetElevation(0, ZcGePoint2d(1, 1));
    before.setAssemblyShiftOffsetElevation(7, ZcGePoint2d(2, 2));
    before.setStation(9.0);
    before.setAlignmentId(aaId(5));
    const TqRsAppliedAssembly reference(before);

    // A newer version.
    ZcDbDwgFiler newer = aaRewritten(source, 4);
    EXPECT_EQ(before.dwgInFields(&newer), Zcad::eMakeMeProxy);
    aaExpectSame(reference, before);

    // A stream cut inside the additional record.
    ZcDbDwgFiler cut = aaRewritten(source, 3, 20);
    EXPECT_NE(before.dwgInFields(&cut), Zcad::eOk);
    aaExpectSame(reference, before);

    // A count of records the stream cannot hold.
    ZcDbDwgFiler huge;
    huge.writeUInt32(3);
    huge.writeUInt32(0x7FFFFFFF);
    huge.rewind();
    EXPECT_NE(before.dwgInFields(&huge), Zcad::eOk);
    aaExpectSame(reference, before);
}

TEST(TqRsAppliedAssembly, OlderLayoutsKeepWhatTheyDoNotCarry) {
    TqRsAppliedAssembly source;
    aaFill(source);
    // Version 1: no station and no alignment; cut them off the end (a
    // tagged double and a tagged id, as the writer put them).
    ZcDbDwgFiler full;
    source.dwgOutFields(&full);
    ZcDbDwgFiler tail;
    tail.writeDouble(source.station());
    tail.writeHardPointerId(ZcDbHardPointerId(source.alignmentId()));
    ZcDbDwgFiler one = aaRewritten(source, 1, tail.bytes().size());

    TqRsAppliedAssembly back;
    back.setStation(-4.0);
    back.setAlignmentId(aaId(3));
    ASSERT_EQ(back.dwgInFields(&one), Zcad::eOk);
    EXPECT_TRUE(one.atEnd());
    EXPECT_EQ(back.station(), -4.0);
    EXPECT_EQ(back.alignmentId(), aaId(3));
    EXPECT_EQ(back.isModeCalculated(), 0);
    EXPECT_EQ(back.appliedSubassembliesCount(), 2);

    // The unversioned layout: records and shift entries only.
    ZcDbDwgFiler bare;
    bare.writeUInt32(1);
    source.appliedSubassembly(aaId(11))->dwgOutFields(&bare);
    bare.writeUInt32(1);
    bare.writePoint2d(ZcGePoint2d(3, 4));
    bare.writeInt32(2);
    bare.rewind();
    TqRsAppliedAssembly old;
    old.setStation(8.0);
    ASSERT_EQ(old.dwgInFieldsNoVersion(&bare), Zcad::eOk);
    EXPECT_TRUE(bare.atEnd());
    EXPECT_EQ(old.appliedSubassembliesCount(), 1);
    ZcGePoint2d shift;
    EXPECT_TRUE(old.getAssemblyShiftOffsetElevation(2, shift));
    EXPECT_EQ(shift, ZcGePoint2d(3, 4));
    EXPECT_EQ(old.station(), 8.0);
    EXPECT_EQ(old.isModeCalculated(), 1);
}

TEST(TqRsAppliedAssembly, ResultQueriesWalkTheRecordsOrTheEditedOne) {
    TqRsAppliedAssembly applied;
    applied.addAppliedSubassembly(aaRecordWith(aaId(10), {{1, 2}, {3, 4}}, {L"crown", L"EOP"}), 1);
    applied.addAppliedSubassembly(aaRecordWith(aaId(11), {{-1, 0.5}, {-2, 1}}, {L"Crown", L"x"}),
                                  1);
    ZcArray<TqRsCorridorPoint*> points;
    applied.getPoints(points);
    EXPECT_EQ(points.length(), 4);
    applied.getPointsWithCodes(codes({L"CROWN", L"crown"}), points);
    EXPECT_EQ(aaPositions(points), (std::vector<ZcGePoint2d>{{1, 2}, {-1, 0.5}}));

    // Elevations doubled, then restored.
    applied.transformBy(ZcGeMatrix3d::kIdentity, 2, 1);
    applied.getPoints(points);
    EXPECT_EQ(aaPositions(points), (std::vector<ZcGePoint2d>{{1, 4}, {3, 8}, {-1, 1}, {-2, 2}}));
    applied.transformBy(ZcGeMatrix3d::kIdentity, 0.5, 1);
    applied.getPoints(points);
    EXPECT_EQ(aaPositions(points), (std::vector<ZcGePoint2d>{{1, 2}, {3, 4}, {-1, 0.5}, {-2, 1}}));

    // Into a system whose origin lies 100 along X, offsets scaled by 2: the
    // stored points move, the array is only emptied.
    applied.getPoints(ZcGePoint3d(100, 0, 0), ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis,
                      ZcGeVector3d::kZAxis, points, 1, 2);
    EXPECT_TRUE(points.isEmpty());
    applied.getPoints(points);
    EXPECT_EQ(aaPositions(points),
              (std::vector<ZcGePoint2d>{{102, 2}, {106, 4}, {98, 0.5}, {96, 1}}));
    ZcArray<TqRsCorridorLink*> links;
    applied.appliedSubassembly(aaId(10))->addLink(1, 2, 0, codes({L"Top"}));
    applied.appliedSubassembly(aaId(11))->addLink(1, 2, 0, codes({L"Side", L"TOP"}));
    applied.getLinksWithCodes(codes({L"top"}), links);
    EXPECT_EQ(links.length(), 2);
    applied.getLinksWithCodes(codes({L"side"}), links);
    ASSERT_EQ(links.length(), 1);
    EXPECT_EQ(links[0], applied.appliedSubassembly(aaId(11))->links()[0]);

    // Per-station values: only a redefined one counts.
    auto* value = new TqRsParamValue();
    value->setKey(L"Width");
    applied.appliedSubassembly(aaId(11))->addParamChanged(value, 0);
    EXPECT_EQ(applied.haveChangedParams(), 0);
    value->setRedifined(true);
    EXPECT_EQ(applied.haveChangedParams(), 1);

    applied.clearElements();
    applied.getPoints(points);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(applied.appliedSubassembliesCount(), 2);
    applied.clearAll();
    EXPECT_FALSE(applied.isCreated());
}

TEST(TqRsAppliedAssembly, ClosestElementWithoutRecordsLeavesTheOutputs) {
    TqRsAppliedAssembly applied;
    TqCr::SubassemblyElementType type = TqCr::kElementLink;
    CString text = L"t", name = L"n", item = L"i", calculator = L"c";
    double distance = 0;
    applied.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), type, text, distance, name, item,
                                             calculator);
    EXPECT_EQ(distance, 1e20);
    EXPECT_EQ(type, TqCr::kElementLink);
    EXPECT_EQ(text, CString(L"t"));
    EXPECT_EQ(name, CString(L"n"));

    applied.addAppliedSubassembly(aaRecordWith(aaId(10), {{1, 0}}, {L"A"}), 1);
    applied.addAppliedSubassembly(aaRecordWith(aaId(11), {{0, 1}}, {L"B"}), 1);
    // Equally near: the first record keeps it.
    applied.getInformationOfClosestElementTo(ZcGePoint2d(0, 0), type, text, distance, name, item,
                                             calculator);
    EXPECT_DOUBLE_EQ(distance, 1.0);
    EXPECT_EQ(text, CString(L"A"));
}

// ---- AppliedRuns at a station

// The assembly's record as a file holds it, with the offsets given.
void aaGiveOffsets(TqDbAssembly& assembly,
                   const std::vector<std::shared_ptr<TqRsAssemblyOffset>>& offsets) {
    ZcDbDwgFiler filer;
    assembly.TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(2);
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writePoint2d(ZcGePoint2d(0, 0));
    filer.writeInt32(static_cast<std::int32_t>(offsets.size()));
    for (const auto& offset : offsets) offset->dwgOutFields(&filer);
    filer.rewind();
    ASSERT_EQ(assembly.dwgInFields(&filer), Zcad::eOk);
}

std::shared_ptr<TqRsAssemblyOffset> aaOffsetWith(int number, const ZcGePoint2d& at,
                                                 std::vector<ZcDbObjectId> ids) {
    auto offset = std::make_shared<TqRsAssemblyOffset>(number, at, L"");
    auto* group = new TqRsAssemblyGroup();
    for (const ZcDbObjectId& id : ids) group->addSubassemblyId(id);
    offset->addGroup(group);
    return offset;
}

struct AppliedRuns : LoadedCorridor {
    std::vector<CString> log;

    StepCalculator* calculator(const wchar_t* name, std::vector<ZcGeVector2d> steps,
                               std::vector<CString> pointCodes = {}) {
        auto* made = new StepCalculator(name, std::move(steps), std::move(pointCodes));
        made->log = &log;
        tqcrRegisterSubassemblyBaseClass(made);
        return made;
    }
    // A subassembly of the class hanging on point `pointNumber` of `base`
    // (or on its assembly offset for a null base), `shift` away.
    ZcDbObjectId subassembly(const wchar_t* className, const wchar_t* name,
                             const ZcDbObjectId& base = ZcDbObjectId::kNull, int pointNumber = 0,
                             const ZcGeVector2d& shift = ZcGeVector2d(0, 0)) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        TqDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = base;
        link.pointNumber = pointNumber;
        link.shift = shift;
        sub->setBasePointLink(link);
        sub->setName(name);
        return tqtest::addToModelSpace(db(), sub);
    }
    // Rewires an existing subassembly to hang on `base` point `number`.
    void hang(const ZcDbObjectId& id, const ZcDbObjectId& base, int number,
              const ZcGeVector2d& shift = ZcGeVector2d(0, 0)) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
        TqDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = base;
        link.pointNumber = number;
        link.shift = shift;
        sub->setBasePointLink(link);
    }
    static std::vector<ZcGePoint2d> pointsOf(const TqRsAppliedAssembly& applied,
                                             const ZcDbObjectId& id) {
        const TqRsAppliedSubassembly* record = applied.appliedSubassembly(id);
        return record ? aaPositions(record->points()) : std::vector<ZcGePoint2d>{{-999, -999}};
    }
};

// A: points 1 (1, 0), 2 (3, -0.5), 3 (4, -0.25) from its base; B one point
// (2, -0.04) from its base, hung on A's point 3 shifted (0.5, 0.1), so at
// (6.5, -0.19) when A sits on the offset at (0, 0). C hangs on a point
// number A never makes, and tells the passes: it is probed once a pass.
TEST_F(AppliedRuns, ASubassemblyOnALaterOneWaitsForTheNextPass) {
    StepCalculator* a = calculator(L"A", {{1, 0}, {2, -0.5}, {1, 0.25}});
    StepCalculator* b = calculator(L"B", {{2, -0.04}});
    StepCalculator* c = calculator(L"C", {{0, 0}});
    const ZcDbObjectId idA = subassembly(L"A", L"a");
    const ZcDbObjectId idB = subassembly(L"B", L"b", idA, 3, ZcGeVector2d(0.5, 0.1));
    const ZcDbObjectId idC = subassembly(L"C", L"c", idA, 9);

    struct Row {
        const char* order;
        std::vector<ZcDbObjectId> ids;
        int passes;
    };
    for (const Row& row :
         {Row{"A before B", {idA, idB, idC}, 2}, Row{"B before A", {idB, idA, idC}, 3}}) {
        SCOPED_TRACE(row.order);
        log.clear();
        c->probes = 0;
        TqDbAssembly assembly;
        aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, row.ids)});
        TqRsAppliedAssembly applied(&assembly);
        applied.setOwnerDbObject(nullptr);
        ASSERT_TRUE(applied.create({}));
        EXPECT_EQ(log, (std::vector<CString>{L"A", L"B"}));
        EXPECT_EQ(c->probes, row.passes);
        EXPECT_EQ(pointsOf(applied, idA),
                  (std::vector<ZcGePoint2d>{{1, 0}, {3, -0.5}, {4, -0.25}}));
        ASSERT_EQ(pointsOf(applied, idB).size(), 1u);
        EXPECT_TRUE(pointsOf(applied, idB)[0].isEqualTo(ZcGePoint2d(6.5, -0.19)));
        // Never computed: empty and not updated.
        ASSERT_NE(applied.appliedSubassembly(idC), nullptr);
        EXPECT_FALSE(applied.appliedSubassembly(idC)->isUpdated());
        EXPECT_TRUE(pointsOf(applied, idC).empty());
        EXPECT_FALSE(applied.areSubassembliesOpened());
    }

    // B may go without its base: it runs first in pass 1 where the run's
    // base point stands, (0, 0), and is not tried again.
    b->withoutBase = true;
    log.clear();
    TqDbAssembly assembly;
    aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, {idB, idA})});
    TqRsAppliedAssembly applied(&assembly);
    applied.setOwnerDbObject(nullptr);
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(log, (std::vector<CString>{L"B", L"A"}));
    EXPECT_EQ(pointsOf(applied, idB), (std::vector<ZcGePoint2d>{{2, -0.04}}));

    // One that fails without its base is emptied and keeps waiting; it runs
    // again in pass 2 on its base.
    b->answer = false;
    log.clear();
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(log, (std::vector<CString>{L"B", L"A", L"B"}));
    EXPECT_FALSE(applied.appliedSubassembly(idB)->isUpdated());
    EXPECT_TRUE(pointsOf(applied, idB).empty());
    (void)a;
}

// Three offsets 0 (0, 0), 1 (-3, 0.5), 2 (3, 0.5), one single-point
// subassembly on each.
TEST_F(AppliedRuns, ShiftEntriesAndOffsetTargetsMoveTheOffsets) {
    calculator(L"P", {{0, 0}});
    const ZcDbObjectId s0 = subassembly(L"P", L"s0");
    const ZcDbObjectId s1 = subassembly(L"P", L"s1");
    const ZcDbObjectId s2 = subassembly(L"P", L"s2");
    TqDbAssembly assembly;
    aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, {s0}), aaOffsetWith(1, {-3, 0.5}, {s1}),
                             aaOffsetWith(2, {3, 0.5}, {s2})});
    TqRsAppliedAssembly applied(&assembly);
    applied.setOwnerDbObject(nullptr);
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(pointsOf(applied, s1), (std::vector<ZcGePoint2d>{{-3, 0.5}}));

    // The first offset replaced: the others move with it.
    applied.setAssemblyShiftOffsetElevation(0, ZcGePoint2d(10, 1));
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(pointsOf(applied, s0), (std::vector<ZcGePoint2d>{{10, 1}}));
    EXPECT_EQ(pointsOf(applied, s1), (std::vector<ZcGePoint2d>{{7, 1.5}}));
    EXPECT_EQ(pointsOf(applied, s2), (std::vector<ZcGePoint2d>{{13, 1.5}}));

    // A calculated "O2" replaces offset 2's offset; one not calculated
    // ("E2") changes nothing.
    TqRsTarget offsetTarget(L"", L"", TqRsTarget::kTargetShiftedOffset, L"O2");
    offsetTarget.setCalculatedOffsetElevation(20);
    TqRsTarget elevationTarget(L"", L"", TqRsTarget::kTargetShiftedElevation, L"E2");
    ZcArray<TqRsTarget*> targets;
    targets.append(&offsetTarget);
    targets.append(&elevationTarget);
    ASSERT_TRUE(applied.create(targets));
    EXPECT_EQ(pointsOf(applied, s2), (std::vector<ZcGePoint2d>{{20, 1.5}}));

    // Offset 1 removed: offset 2, now second in the list, still takes the
    // entry kept under its number.
    applied.clearAssemblyShiftOffsetElevation();
    applied.setAssemblyShiftOffsetElevation(1, ZcGePoint2d(99, 99));
    applied.setAssemblyShiftOffsetElevation(2, ZcGePoint2d(30, 2));
    TqDbAssembly two;
    aaGiveOffsets(two, {aaOffsetWith(0, {0, 0}, {s0}), aaOffsetWith(2, {3, 0.5}, {s2})});
    applied.setDbAssembly(&two);
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(pointsOf(applied, s2), (std::vector<ZcGePoint2d>{{30, 2}}));
    // The record of the subassembly no longer in the assembly is gone.
    EXPECT_EQ(applied.appliedSubassembly(s1), nullptr);
}

TEST_F(AppliedRuns, PerStationValuesDistancesAndMarkers) {
    StepCalculator* p = calculator(L"P", {{1, 0}});
    StepCalculator* m = calculator(L"MarkerPoint", {});
    const ZcDbObjectId s0 = subassembly(L"P", L"s0");
    const ZcDbObjectId marker = subassembly(L"MarkerPoint", L"Ось", s0, 1, ZcGeVector2d(0, 2));
    TqDbAssembly assembly;
    aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, {s0, marker})});
    TqRsAppliedAssembly applied(&assembly);
    applied.setOwnerDbObject(nullptr);
    ASSERT_TRUE(applied.create({}));

    // A per-station value applies in update only, and only when redefined.
    auto* width = new TqRsParamValue();
    width->setKey(L"Width");
    width->setValueDouble(3.5);
    applied.appliedSubassembly(s0)->addParamChanged(width, 0);
    ASSERT_TRUE(applied.update({}));
    EXPECT_EQ(p->widths.back(), 0.0);
    width->setRedifined(true);
    ASSERT_TRUE(applied.update({}));
    EXPECT_EQ(p->widths.back(), 3.5);
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(p->widths.back(), 0.0);

    // The marker point sits at its base: point 1 of s0 (1, 0) plus (0, 2);
    // a later calculator of the run finds it by name.
    const StepCalculator* later = calculator(L"Later", {{0, 0}});
    const ZcDbObjectId after = subassembly(L"Later", L"after");
    TqDbAssembly withLater;
    aaGiveOffsets(withLater, {aaOffsetWith(0, {0, 0}, {s0, marker, after})});
    applied.setDbAssembly(&withLater);
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(m->bases.back(), ZcGePoint2d(1, 2));
    ASSERT_EQ(later->lastMarkers.size(), 1u);
    EXPECT_EQ(later->lastMarkers[0].name(), CString(L"Ось"));
    EXPECT_EQ(later->lastMarkers[0].point(), ZcGePoint2d(1, 2));

    // Distances: of a computed subassembly its calculator's answer (base
    // elevation + 0.25 here), of an unknown id 1e20.
    EXPECT_DOUBLE_EQ(applied.distanceToSurface({}, s0), 0.25);
    EXPECT_EQ(applied.distanceToSurface({}, aaId(4242)), 1e20);

    // In the edit mode nothing is computed and the answer is true.
    applied.setModeCalculated(0);
    const std::size_t calls = p->bases.size();
    EXPECT_TRUE(applied.update({}));
    EXPECT_EQ(p->bases.size(), calls);
}

}  // namespace

namespace {

// ---- Edit mode

std::vector<std::vector<ZcGePoint2d>> aaRings(const TqRsAppliedSubassembly* record) {
    std::vector<std::vector<ZcGePoint2d>> rings;
    for (const TqRsCorridorShape* shape : record->shapes()) {
        std::vector<ZcGePoint2d> ring;
        for (const TqRsCorridorPoint* point : shape->points()) ring.push_back(point->asPoint2d());
        rings.push_back(ring);
    }
    return rings;
}

TEST(TqRsAppliedAssemblyEdit, FreezingMergesPointsAtOnePlace) {
    TqRsAppliedAssembly applied;
    // Two subassemblies meeting at (5, 0): one point each there, A and B.
    TqRsAppliedSubassembly* left =
        aaRecordWith(aaId(10), {{0, 0}, {5, 0}, {2, -1}}, {L"X", L"A", L"P"});
    left->addLink(1, 2, 0, codes({L"Top"}));
    left->addShape(tqcrtest::numbers({1, 2, 3}), codes({L"Pave"}));
    TqRsAppliedSubassembly* right = aaRecordWith(aaId(11), {{5, 0}, {10, 1}}, {L"b", L"Y"});
    right->points()[0]->addCode(L"a");
    right->addLink(1, 2, 0, codes({L"Top"}));
    right->addShape(tqcrtest::numbers({1, 2, 1}), codes({L"Base"}));
    applied.addAppliedSubassembly(left, 1);
    applied.addAppliedSubassembly(right, 1);

    applied.setModeCalculated(0);
    EXPECT_EQ(applied.isModeCalculated(), 0);
    const TqRsAppliedSubassembly* frozen = applied.appliedSubassembly(ZcDbObjectId::kNull);
    ASSERT_EQ(frozen->points().length(), 4);
    std::vector<int> numbers;
    for (const TqRsCorridorPoint* point : frozen->points()) numbers.push_back(point->number());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
    const TqRsCorridorPoint* shared = frozen->points()[1];
    EXPECT_EQ(shared->asPoint2d(), ZcGePoint2d(5, 0));
    ZcArray<CString> sharedCodes;
    shared->getCodes(sharedCodes);
    // "a" is already there as "A".
    EXPECT_EQ(sharedCodes, codes({L"A", L"b"}));
    ASSERT_EQ(frozen->links().length(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(frozen->links()[i]->number(), i);
        const TqRsCorridorLink* link = frozen->links()[i];
        EXPECT_TRUE(frozen->points().contains(link->startPoint()));
        EXPECT_TRUE(frozen->points().contains(link->endPoint()));
    }
    EXPECT_EQ(frozen->links()[0]->endPoint(), shared);
    EXPECT_EQ(frozen->links()[1]->startPoint(), shared);
    ASSERT_EQ(frozen->shapes().length(), 2);
    for (const TqRsCorridorShape* shape : frozen->shapes())
        for (TqRsCorridorPoint* point : shape->points())
            EXPECT_TRUE(frozen->points().contains(point));
    EXPECT_EQ(frozen->shapes()[1]->number(), 1);
    // Queries now read the frozen record.
    ZcArray<TqRsCorridorPoint*> points;
    applied.getPointsWithCodes(codes({L"B"}), points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], shared);

    // A second switch freezes nothing anew; switching back empties it.
    applied.setModeCalculated(0);
    EXPECT_EQ(applied.appliedSubassembly(ZcDbObjectId::kNull), frozen);
    EXPECT_EQ(frozen->points().length(), 4);
    applied.setModeCalculated(1);
    EXPECT_TRUE(applied.appliedSubassembly(ZcDbObjectId::kNull)->points().isEmpty());
    applied.getPoints(points);
    EXPECT_EQ(points.length(), 5);
}

// An edited record holding points 0 (0, 0), 1 (10, 2), 2 (5, -3), the link
// 0 from point 0 to point 1 and the shapes given by point numbers.
struct EditedSection {
    TqRsAppliedAssembly applied;
    TqRsAppliedSubassembly* edited = nullptr;

    explicit EditedSection(std::initializer_list<std::initializer_list<int>> shapes) {
        applied.setModeCalculated(0);
        edited = applied.appliedSubassembly(ZcDbObjectId::kNull);
        edited->addPoint(0, 0, 0, codes({}));
        edited->addPoint(10, 2, 1, codes({}));
        edited->addPoint(5, -3, 2, codes({}));
        edited->addLink(0, 1, 0, codes({L"Top"}));
        for (const auto& shape : shapes) edited->addShape(tqcrtest::numbers(shape), codes({}));
    }
};

TEST(TqRsAppliedAssemblyEdit, BreakingALinkSplitsItAndTheShapesAlongIt) {
    struct Row {
        const char* name;
        std::initializer_list<std::initializer_list<int>> shapes;
        std::vector<std::vector<ZcGePoint2d>> rings;
    };
    const ZcGePoint2d a(0, 0), b(10, 2), c(5, -3), m(5, 1);
    for (const Row& row : {
             Row{"inner edge, both shapes", {{0, 1, 2}, {2, 0, 1}}, {{a, m, b, c}, {c, a, m, b}}},
             Row{"closing edge, the first shape only",
                 {{0, 2, 1}, {1, 2, 0}},
                 {{a, c, b, m}, {b, c, a}}},
         }) {
        SCOPED_TRACE(row.name);
        EditedSection section(row.shapes);
        section.applied.breakLink(0, 0.5);
        const TqRsAppliedSubassembly* edited = section.edited;
        ASSERT_EQ(edited->points().length(), 4);
        const TqRsCorridorPoint* split = edited->points()[3];
        EXPECT_EQ(split->asPoint2d(), m);
        EXPECT_EQ(split->number(), 3);
        ASSERT_EQ(edited->links().length(), 2);
        EXPECT_EQ(edited->links()[0]->endPoint(), split);
        EXPECT_EQ(edited->links()[1]->startPoint(), split);
        EXPECT_EQ(edited->links()[1]->endPoint()->asPoint2d(), b);
        EXPECT_EQ(edited->links()[1]->number(), 1);
        EXPECT_EQ(edited->links()[1]->codeAt(0), CString(L"Top"));
        EXPECT_EQ(aaRings(edited), row.rings);
    }

    // A fraction that falls on a point reuses it.
    EditedSection section({});
    section.edited->addPoint(5, 1, 7, codes({}));
    section.applied.breakLink(0, 0.5);
    EXPECT_EQ(section.edited->points().length(), 4);
    EXPECT_EQ(section.edited->links()[0]->endPoint(), section.edited->points()[3]);
    // An unknown link: nothing.
    section.applied.breakLink(42, 0.5);
    EXPECT_EQ(section.edited->links().length(), 2);
}

TEST(TqRsAppliedAssemblyEdit, HandMadeElementsTakeTheSmallestFreeNumber) {
    EditedSection section({});
    section.edited->addPoint(1, 1, 100, codes({}));
    section.edited->addPoint(2, 2, 101, codes({}));
    auto* point = new TqRsCorridorPoint();
    point->set(3, 3);
    section.applied.addPoint(point);
    EXPECT_EQ(point->number(), 102);
    EXPECT_EQ(section.edited->points().last(), point);
    auto* link = new TqRsCorridorLink();
    link->setStartPoint(point);
    link->setEndPoint(section.edited->points()[0]);
    section.applied.addLink(link);
    EXPECT_EQ(link->number(), 100);

    // Every number taken: the point handed in is deleted (the sanitizers
    // would see a leak or a second delete), nothing added.
    TqRsAppliedAssembly full;
    full.setModeCalculated(0);
    TqRsAppliedSubassembly* edited = full.appliedSubassembly(ZcDbObjectId::kNull);
    for (int number = 9999; number >= 100; --number) edited->addPoint(0, 0, number, codes({}));
    auto* extra = new TqRsCorridorPoint();
    full.addPoint(extra);
    EXPECT_EQ(edited->points().length(), 9900);
    EXPECT_FALSE(edited->points().contains(extra));
}

TEST(TqRsAppliedAssemblyEdit, RemovingAPointRemovesWhatUsesIt) {
    EditedSection section({{0, 1, 2}});
    section.edited->addLink(2, 0, 1, codes({}));
    section.edited->addLink(1, 2, 2, codes({}));
    TqRsCorridorPoint* corner = section.edited->points()[0];
    section.applied.removePoint(corner);
    EXPECT_EQ(section.edited->points().length(), 2);
    ASSERT_EQ(section.edited->links().length(), 1);
    EXPECT_EQ(section.edited->links()[0]->number(), 2);
    EXPECT_TRUE(section.edited->shapes().isEmpty());

    TqRsCorridorLink* last = section.edited->links()[0];
    TqRsCorridorLink stranger;
    section.applied.removeLink(&stranger);
    EXPECT_EQ(section.edited->links().length(), 1);
    section.applied.removeLink(last);
    EXPECT_TRUE(section.edited->links().isEmpty());

    section.applied.clearAppliedSubassAdditionalForNoncalculatedMode();
    EXPECT_TRUE(section.applied.appliedSubassembly(ZcDbObjectId::kNull)->points().isEmpty());
    EXPECT_EQ(section.applied.isModeCalculated(), 0);
}

}  // namespace

namespace {

// An alignment whose superelevation has one record (rotation about the
// centre) of two critical stations, 0 and 100, with the left inside lane
// grade going from -2 to 4; the applied assembly stands at 50.
struct AppliedSuperelevation : AppliedRuns {
    ZcDbObjectId alignmentId;

    void SetUp() override {
        AppliedRuns::SetUp();
        auto* alignment = new TqDbAlignment();
        auto* record = new TqRsSuperElevationCurve();
        record->setRotationPoint(TqRsSuperElevationCurve::kRotationCenter);
        for (double station : {0.0, 100.0}) {
            TqRsSuperElevationCriticalStation critical;
            critical.setStationType(station == 0.0 ? TqRsSuperElevationCriticalStation::kRunoffStart
                                                   : TqRsSuperElevationCriticalStation::kRunoutEnd);
            critical.setStation(station);
            critical.setGradeLaneInsideLeft(station == 0.0 ? -2.0 : 4.0);
            record->append(critical);
        }
        alignment->superElevation().append(record);
        alignmentId = tqtest::addToModelSpace(db(), alignment);
    }
    TqRsSuperElevationCriticalStation critical(bool interpolated) const {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        TqRsSuperElevationCriticalStation copy =
            interpolated ? alignment->superElevation().criticalInterpolatedAt(50)
                         : alignment->superElevation().criticalDefaultAt(50);
        // The copy is read after the alignment closes: it stands on its own.
        copy.setOwnerDbObject(nullptr);
        return copy;
    }
};

TEST_F(AppliedSuperelevation, ThePivotMovesTheAssemblyBetweenTheTwoSections) {
    const TqRsSuperElevationCriticalStation normal = critical(false);
    const TqRsSuperElevationCriticalStation raised = critical(true);
    ASSERT_NE(raised.superElevationCurve(), nullptr);
    ASSERT_NE(normal.gradeLaneInsideLeft(), raised.gradeLaneInsideLeft());

    StepCalculator* lane = calculator(L"Lane", {{3, 0}});
    lane->kind = static_cast<TqCr::SubassemblyType>(2);
    const ZcDbObjectId id = subassembly(L"Lane", L"lane");
    TqDbAssembly assembly;
    aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, {id})});
    TqRsAppliedAssembly applied(&assembly);
    applied.setOwnerDbObject(nullptr);
    applied.setAlignmentId(alignmentId);
    applied.setStation(50);
    // The first run makes the record; its side then makes it the pivot.
    ASSERT_TRUE(applied.create({}));
    auto* side = new TqRsParamValue();
    side->setKey(L"side");
    side->setValueBoolean(true);
    applied.appliedSubassembly(id)->addParamChanged(side, 0);
    ASSERT_EQ(applied.appliedSubassembly(id)->direction(), 1);

    // No point 0 after the first inner run: the normal section's values
    // reach the calculator and the vector stays (0, 0).
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(lane->lastGrade, normal.gradeLaneInsideLeft());
    EXPECT_EQ(lane->lastShift, ZcGeVector2d(0, 0));

    // With point 0 the second inner run raises it: the vector is the
    // difference of the two grades, and the calculator sees the station's
    // interpolated values.
    lane->pivot = true;
    ASSERT_TRUE(applied.create({}));
    EXPECT_EQ(lane->lastGrade, raised.gradeLaneInsideLeft());
    EXPECT_TRUE(lane->lastShift.isEqualTo(
        ZcGeVector2d(0, raised.gradeLaneInsideLeft() - normal.gradeLaneInsideLeft())));
    // The pivot's own record holds the outer run's result.
    EXPECT_TRUE(applied.appliedSubassembly(id)->isUpdated());
}

}  // namespace

namespace {

// A calculator that asks for one offset target keyed by its class name.
class TargetingCalculator : public StepCalculator {
public:
    explicit TargetingCalculator(const wchar_t* name) : StepCalculator(name, {{1, 0}}) {}
    void GetTargets(ZcArray<TqRsTarget*>& targets,
                    const TqCrCalculatedState& state) const override {
        TqRsParamValue* width = nullptr;
        const bool given =
            const_cast<TqCrCalculatedState&>(state).inputParameters().Lookup(L"Width", width);
        targets.append(new TqRsTarget(className(), given ? L"given" : L"bare",
                                      TqRsTarget::kTargetOffset, className()));
    }
};

TEST_F(AppliedRuns, LookupsGoThroughTheOpenedSubassemblies) {
    StepCalculator* lane = calculator(L"Lane", {{3, 0}});
    lane->kind = static_cast<TqCr::SubassemblyType>(2);
    lane->setName(L"Полоса движения");
    auto* targeting = new TargetingCalculator(L"Ditch");
    tqcrRegisterSubassemblyBaseClass(targeting);
    const ZcDbObjectId left = subassembly(L"Lane", L"left");
    const ZcDbObjectId right = subassembly(L"Lane", L"right");
    const ZcDbObjectId ditch = subassembly(L"Ditch", L"ditch", left, 1);
    const ZcDbObjectId orphan = subassembly(L"Unknown", L"orphan");
    TqDbAssembly assembly;
    aaGiveOffsets(assembly, {aaOffsetWith(0, {0, 0}, {left, right, ditch, orphan})});
    TqRsAppliedAssembly applied(&assembly);
    applied.setOwnerDbObject(nullptr);
    ASSERT_TRUE(applied.create({}));

    ZcArray<ZcDbObjectId> ids;
    applied.appliedSubassemblies(ids);
    EXPECT_EQ(ids, (ZcArray<ZcDbObjectId>{left, right, ditch, orphan}));
    // Closed: the lookups by the entities find nothing.
    ZcArray<TqRsAppliedSubassembly*> records;
    applied.appliedSubassemblies(CString(L"Lane"), records);
    EXPECT_TRUE(records.isEmpty());
    EXPECT_EQ(applied.appliedSubassembly(CString(L"left")), nullptr);

    applied.openSubassemblies();
    ASSERT_TRUE(applied.areSubassembliesOpened());
    EXPECT_NE(applied.findOpenedDbSubassembly(orphan), nullptr);
    applied.appliedSubassemblies(CString(L"Lane"), records);
    EXPECT_EQ(records, (ZcArray<TqRsAppliedSubassembly*>{applied.appliedSubassembly(left),
                                                         applied.appliedSubassembly(right)}));
    applied.appliedSubassemblies(CString(L"lane"), records);
    EXPECT_TRUE(records.isEmpty());
    applied.appliedSubassemblies(2, records);
    EXPECT_EQ(records.length(), 2);
    applied.appliedSubassemblies(-1, records);
    EXPECT_EQ(records.length(), 4);
    CString className = L"untouched";
    TqDbSubassembly* entity = nullptr;
    EXPECT_EQ(applied.appliedSubassembly(L"ditch", className, entity),
              applied.appliedSubassembly(ditch));
    EXPECT_EQ(className, CString(L"Ditch"));
    EXPECT_EQ(entity, applied.findOpenedDbSubassembly(ditch));
    // Not registered: matched, the class name left as it was.
    className = L"untouched";
    applied.appliedSubassembly(L"orphan", className, entity);
    EXPECT_EQ(className, CString(L"untouched"));
    EXPECT_EQ(entity, applied.findOpenedDbSubassembly(orphan));

    // Direction: right has the side parameter set false (-1).
    auto* side = new TqRsParamValue();
    side->setKey(L"side");
    side->setValueBoolean(false);
    applied.appliedSubassembly(right)->addParamChanged(side, 0);
    applied.appliedSubassemblies(CString(L"Lane"), records);
    EXPECT_EQ(TqRsAppliedAssembly::selectAppliedSubassemblyByDirection(records, 0),
              applied.appliedSubassembly(left));
    EXPECT_EQ(TqRsAppliedAssembly::selectAppliedSubassemblyByDirection(records, -1),
              applied.appliedSubassembly(right));
    EXPECT_EQ(TqRsAppliedAssembly::selectAppliedSubassemblyByDirection(records, 1), nullptr);
    applied.closeSubassemblies();
    EXPECT_FALSE(applied.areSubassembliesOpened());
    EXPECT_EQ(applied.findOpenedDbSubassembly(orphan), nullptr);

    // The nearest element names its subassembly, item and calculator.
    TqCr::SubassemblyElementType type{};
    CString codesText, name, item, calculatorName;
    double distance = 0;
    applied.getInformationOfClosestElementTo(ZcGePoint2d(3.1, 0), type, codesText, distance, name,
                                             item, calculatorName);
    EXPECT_NEAR(distance, 0.1, 1e-12);
    EXPECT_EQ(name, CString(L"left"));
    EXPECT_EQ(calculatorName, CString(L"Полоса движения"));

    // Targets: the ditch's, with its per-station values, and the entities
    // closed again afterwards.
    auto* width = new TqRsParamValue();
    width->setKey(L"Width");
    applied.appliedSubassembly(ditch)->addParamChanged(width, 0);
    ZcArray<TqRsTarget*> targets;
    applied.GetAllTargets(targets);
    ASSERT_EQ(targets.length(), 1);
    EXPECT_EQ(targets[0]->key(), CString(L"Ditch"));
    EXPECT_EQ(targets[0]->description(), CString(L"given"));
    EXPECT_FALSE(applied.areSubassembliesOpened());
    for (TqRsTarget* target : targets) delete target;
}

}  // namespace

namespace {

TqRsParamValue* sideValue(bool side) {
    auto* value = new TqRsParamValue();
    value->setKey(L"side");
    value->setValueBoolean(side);
    return value;
}

}  // namespace

// A record without a side of its own asks the base subassembly: first the
// subassembly's own record, and a grip value the record lacks comes from
// there too; a subassembly that does not open decides nothing.
TEST_F(AppliedRuns, ARecordFallsBackOnItsBaseSubassembly) {
    calculator(L"Lane", {{3, 0}});
    const ZcDbObjectId id = subassembly(L"Lane", L"lane");
    {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
        ASSERT_EQ(sub.openStatus(), Zcad::eOk);
        sub->appliedSubassembly()->addParamChanged(sideValue(false), 0);
        auto* grip = new TqRsParamValue();
        grip->setKey(L"Grip");
        grip->setValueDouble(2.5);
        sub->appliedSubassembly()->addParamGripPoints(grip, 0);
    }
    TqDbSubassembly section;  // any owner other than the subassembly
    TqRsAppliedSubassembly record;
    record.setOwnerDbObject(&section);
    record.setBaseSubassemblyId(id);
    EXPECT_EQ(record.direction(), -1);
    ASSERT_NE(record.gripPointParamByKey(L"Grip"), nullptr);
    EXPECT_EQ(record.gripPointParamByKey(L"Grip")->valueDouble(), 2.5);
    EXPECT_EQ(record.gripPointParamByKey(L"Other"), nullptr);

    record.addParamChanged(sideValue(true), 0);
    EXPECT_EQ(record.direction(), 1);  // the record's own side decides first

    {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
        sub->appliedSubassembly()->removeParamChanged(L"side");
    }
    record.removeParamChanged(L"side");
    // The calculator gives no side parameter.
    EXPECT_EQ(record.direction(), 0);

    TqRsAppliedSubassembly orphan;
    orphan.addParamChanged(sideValue(false), 0);
    orphan.removeParamChanged(L"side");
    EXPECT_EQ(orphan.direction(), 0);
    EXPECT_EQ(orphan.baseSubassembly(ZcDb::kForRead), nullptr);
}

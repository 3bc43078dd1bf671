/*
 * Exercises the plan straight TqDbLine as a filed, measured, drawn, listed and edited entity, and
 * the grips and temporary dimensions of both TqDbLine and TqDbArc. The plain tests build a line on
 * the stack and compare its answers with points worked out by hand. The grip tests go through a
 * fixture that puts an entity into model space, gathers its grip data and calls the callbacks
 * stored in that data; the dimension data they return then carries typed values back into the
 * opened entity. The lock type decides which point holds still during an edit, so several tables
 * have one row per lock type.
 */
#include <cmath>
#include <memory>
#include <type_traits>

#include "internal/tqobplangriprecord.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "wincore/format.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using tqobjectstest::addToModelSpace;
using P3 = ZcGePoint3d;
using Tag = ZcDbDwgFiler::Tag;
using Record = tqobjects::PlanGripRecord;

// Compares coordinate by coordinate with a tolerance, for points that come out of trigonometry or
// division; points that are only stored and read back are compared exactly with EXPECT_EQ instead.
void expectNearLine(const P3& a, const P3& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using PlanLine = tqobjectstest::LoadedObjects;

TEST_F(PlanLine, FilingHasItsFieldsAndRefusesOtherVersions) {
    TqDbLine line(P3(1, 2, 3), P3(4, 6, 8));
    line.setNumber(7);
    line.setBlockType(TqDbLine::kEnd);
    line.setArrowVisibility(false);
    ZcDbRecordingFiler entity, filer;
    // The base class part is filed alone first, only to learn how many items it writes. Those
    // items are skipped below, so the check covers just what TqDbLine adds and doesn't depend on
    // the base layout.
    line.ZcDbEntity::dwgOutFields(&entity);
    ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
    const std::vector<Tag> expected = {Tag::kInt32,   Tag::kBool,    Tag::kInt8,
                                       Tag::kPoint3d, Tag::kPoint3d, Tag::kInt32};
    const std::size_t skip = entity.items().size();
    // The sizes must match before the loop, which indexes the recorded items by position.
    ASSERT_EQ(filer.items().size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    line.dwgOutFields(&stream);
    // The same filer is written and then read, so its position has to go back to the start first.
    stream.rewind();
    TqDbLine back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.startPoint(), P3(1, 2, 3));
    EXPECT_EQ(back.endPoint(), P3(4, 6, 8));
    EXPECT_EQ(back.number(), 7);
    EXPECT_EQ(back.blockType(), TqDbLine::kEnd);
    EXPECT_FALSE(back.arrowVisibility());
    // The version is the first item after the base part, so a record that stops there is enough to
    // be refused. Both 0 and 2 are turned away: a lower number is no more readable here than a
    // higher one.
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler other;
        line.ZcDbEntity::dwgOutFields(&other);
        other.writeUInt32(version);
        other.rewind();
        EXPECT_EQ(back.dwgInFields(&other), Zcad::eMakeMeProxy) << version;
    }
    CLSID id{};
    line.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x0E19FC96u);
    EXPECT_EQ(id.Data2, 0x4538);
    EXPECT_EQ(id.Data3, 0x4DE0);
    EXPECT_EQ(id.Data4[7], 0xB1);
    EXPECT_EQ(line.typeString(), CString(L"Прямая плана"));
    EXPECT_EQ(static_cast<int>(line.entityType()), 500);
}

// The angle grows from +Y towards +X, unlike the usual counterclockwise angle from +X: (10, 10)
// gives 45 and (-10, 10) gives 315, not -45.
TEST_F(PlanLine, AzimuthIsClockwiseFromNorthInDegrees) {
    struct Case {
        P3 end;
        double azimuth;
    } cases[] = {{P3(0, 10, 0), 0},    {P3(10, 0, 0), 90},  {P3(0, -10, 0), 180},
                 {P3(-10, 0, 0), 270}, {P3(10, 10, 0), 45}, {P3(-10, 10, 0), 315}};
    for (const Case& c : cases) {
        TqDbLine line(P3(0, 0, 0), c.end);
        EXPECT_NEAR(line.getAzimuth(), c.azimuth, 1e-9);
        // With the end locked, the direction is taken from the end towards the start, so it turns
        // by 180 degrees. The western case goes from 270 to 450, which fmod brings back to 90.
        line.setBlockType(TqDbLine::kEnd);
        EXPECT_NEAR(line.getAzimuth(), std::fmod(c.azimuth + 180, 360), 1e-9);
    }
    TqDbLine other(P3(0, 0, 0), P3(10, 0, 0));
    // 5 is none of the lock types used elsewhere here. The azimuth is then 0, although this line
    // runs east and would otherwise give 90.
    other.setBlockType(static_cast<TqDbLine::BlockType>(5));
    EXPECT_EQ(other.getAzimuth(), 0.0);
}

TEST_F(PlanLine, AzimuthAndLengthEditsKeepTheLockedPointAndHeights) {
    // The 3D length is laid out in plan; each point keeps its height.
    const double L = std::hypot(10.0, 1.0);
    struct Case {
        TqDbLine::BlockType type;
        P3 start, end;  // after setting azimuth 90 (east)
    } cases[] = {{TqDbLine::kMiddle, P3(-L / 2, 5, 1), P3(L / 2, 5, 2)},
                 {TqDbLine::kStart, P3(0, 0, 1), P3(L, 0, 2)},
                 {TqDbLine::kEnd, P3(-L, 10, 1), P3(0, 10, 2)}};
    for (const Case& c : cases) {
        TqDbLine line(P3(0, 0, 1), P3(0, 10, 2));
        line.setBlockType(c.type);
        // For a locked end the azimuth points from the end to the start. Asking for 270 therefore
        // puts the start west of the fixed end (0, 10), which leaves the line itself running east
        // as in the other rows.
        line.setAzimuth(c.type == TqDbLine::kEnd ? 270 : 90);
        expectNearLine(line.startPoint(), c.start);
        expectNearLine(line.endPoint(), c.end);
        EXPECT_NEAR(line.getAzimuth(), c.type == TqDbLine::kEnd ? 270 : 90, 1e-9);
    }
    // Doubling a length of 10 to 20 adds 5 at each side for the middle lock, or 10 at the free
    // point for the other two.
    struct LengthCase {
        TqDbLine::BlockType type;
        P3 start, end;
    } lengths[] = {{TqDbLine::kMiddle, P3(0, -5, 0), P3(0, 15, 0)},
                   {TqDbLine::kStart, P3(0, 0, 0), P3(0, 20, 0)},
                   {TqDbLine::kEnd, P3(0, -10, 0), P3(0, 10, 0)}};
    for (const LengthCase& c : lengths) {
        TqDbLine line(P3(0, 0, 0), P3(0, 10, 0));
        line.setBlockType(c.type);
        EXPECT_EQ(line.setLength(20), Zcad::eOk);
        expectNearLine(line.startPoint(), c.start);
        expectNearLine(line.endPoint(), c.end);
    }
    // An unknown lock type turns both edits into no-ops that still report eOk, so a caller can't
    // tell from the status that nothing moved.
    TqDbLine locked(P3(0, 0, 0), P3(0, 10, 0));
    locked.setBlockType(static_cast<TqDbLine::BlockType>(5));
    EXPECT_EQ(locked.setLength(20), Zcad::eOk);
    EXPECT_EQ(locked.setAzimuth(90), Zcad::eOk);
    EXPECT_EQ(locked.endPoint(), P3(0, 10, 0));
}

TEST_F(PlanLine, TakesSegmentsOf3dPolylines) {
    TqDb3dPolyline pl;
    pl.addVertexAt(0, P3(0, 0, 1));
    pl.addVertexAt(1, P3(10, 0, 2));
    pl.addVertexAt(2, P3(10, 10, 3));
    TqDbLine line;
    // Three vertices make two segments while the polyline is open, so index 2 is out of range.
    // Closing it adds the segment from the last vertex back to the first, and the same index
    // becomes valid.
    EXPECT_EQ(line.setLine(&pl, 2), Zcad::eInvalidIndex);
    pl.setClosed(true);
    ASSERT_EQ(line.setLine(&pl, 2), Zcad::eOk);
    EXPECT_EQ(line.startPoint(), P3(10, 10, 3));
    EXPECT_EQ(line.endPoint(), P3(0, 0, 1));
    // The cast picks the polyline overload, since a bare nullptr doesn't say which pointer type is
    // meant.
    EXPECT_EQ(line.setLine(static_cast<TqDb3dPolyline*>(nullptr), 0), Zcad::eNotApplicable);
    ZcDbLine host(P3(1, 1, 1), P3(2, 2, 2));
    ASSERT_EQ(line.setLine(&host), Zcad::eOk);
    EXPECT_EQ(line.endPoint(), P3(2, 2, 2));
    // Without an index the polyline gives its first segment, from (0, 0, 1) to (10, 0, 2).
    // Entities with no straight to offer, such as the circle below, are refused.
    ASSERT_EQ(line.setEntity(&pl), Zcad::eOk);
    EXPECT_EQ(line.endPoint(), P3(10, 0, 2));
    ZcDbCircle circle(P3(0, 0, 0), ZcGeVector3d::kZAxis, 1.0);
    EXPECT_EQ(line.setEntity(&circle), Zcad::eNotApplicable);
}

TEST_F(PlanLine, DrawsTheArrowAtTheMiddle) {
    TqDbLine line(P3(0, 0, 0), P3(100, 0, 0));
    tqheadless::RecordingWorldDraw wd;
    line.worldDraw(&wd);
    // The line itself comes first and the arrow second, which is why the arrow is read at index 1.
    ASSERT_EQ(wd.primitives().size(), 2u);
    const auto& arrow = wd.primitives()[1].points;
    ASSERT_EQ(arrow.size(), 4u);
    // The arrow is centred on the middle of the line at x = 50: its tip is 4.25 ahead, its back
    // corners 4.25 behind and 1.2 to either side.
    expectNearLine(arrow[0], P3(50 + 4.25, 0, 0));
    expectNearLine(arrow[1], P3(50 - 4.25, 1.2, 0));
    expectNearLine(arrow[2], P3(50 - 4.25, -1.2, 0));
    wd.clear();
    // A line whose points coincide has no direction, so it draws only its own primitive and no
    // arrow.
    TqDbLine dot(P3(1, 1, 0), P3(1, 1, 0));
    dot.worldDraw(&wd);
    EXPECT_EQ(wd.primitives().size(), 1u);
}

TEST_F(PlanLine, ListingIsExact) {
    TqDbLine line(P3(0, 0, 0), P3(3, 4, 0));
    // The precision of the drawing sets the number of decimals in the listing. The 3-4-5 triangle
    // gives the length 5.00, and the azimuth is atan(3/4) from north, 36.87.
    db()->setLuprec(2);
    zcedCommandLine().clearTranscript();
    line.list();
    EXPECT_EQ(zcedCommandLine().transcript(),
              L"\n\tНачальная точка:\t\t 0.00,\t0.00,\t0.00"
              L"\n\tКонечная точка: \t\t 3.00,\t4.00,\t0.00"
              L"\n\tДлина:          \t\t 5.00"
              L"\n\tАзимут:         \t\t 36.87"
              L"\n Показывать направления отрезка      ДА"
              L"\n\n        БЛОКИРОВКА :\n Начальная точка ");
    line.setBlockType(static_cast<TqDbLine::BlockType>(5));
    // The transcript accumulates across calls, so it must be emptied or the first listing would
    // still be in it.
    zcedCommandLine().clearTranscript();
    line.list();
    const std::wstring t = zcedCommandLine().transcript();
    const std::wstring tail = L"\n\n        БЛОКИРОВКА :";
    // Guards the subtraction below: with a shorter transcript the unsigned difference would wrap
    // and substr would throw.
    ASSERT_GE(t.size(), tail.size());
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
}

// Curves derived from a plan straight are plan straights again, not host lines. The offset copy
// takes over the lock type but gets the number -1, and the caller owns every curve put in the
// arrays.
TEST_F(PlanLine, OffsetsAndSplitsArePlanStraights) {
    TqDbLine line(P3(0, 0, 0), P3(10, 0, 0));
    line.setBlockType(TqDbLine::kMiddle);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(line.getOffsetCurves(2.0, curves), Zcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    auto* off = TqDbLine::cast(static_cast<ZcRxObject*>(curves[0]));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->blockType(), TqDbLine::kMiddle);
    EXPECT_EQ(off->number(), -1);
    // Only the distance is checked, not the side on which a positive offset falls.
    EXPECT_NEAR(std::fabs(off->startPoint().y), 2.0, 1e-9);
    delete off;
    ZcGeDoubleArray params;
    params.append(4.0);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(line.getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (void* p : pieces) {
        EXPECT_TRUE(TqDbLine::cast(static_cast<ZcRxObject*>(p)));
        delete static_cast<ZcDbEntity*>(p);
    }
}

// Asked as a host entity, the straight answers as a host line of its two
// points: the world's coordinate system (it declares no getEcs of its own
// that would stand in front of the host's), and the line itself as its one
// edge.
TEST_F(PlanLine, AsAHostEntityItAnswersAsAHostLine) {
    static_assert(std::is_same_v<decltype(&ZcDbEntity::getEcs),
                                 Zcad::ErrorStatus (ZcDbEntity::*)(ZcGeMatrix3d&) const>);
    // A pointer to an inherited member has the type of the class that declares it, so the two
    // types are equal only while TqDbLine declares no getEcs. The extra parentheses keep the comma
    // of the template arguments from splitting the macro's argument.
    EXPECT_TRUE((std::is_same_v<decltype(&TqDbLine::getEcs), decltype(&ZcDbEntity::getEcs)>));
    TqDbLine line(P3(1, 2, 3), P3(4, 6, 8));
    line.setColorIndex(3);
    const ZcDbEntity& entity = line;
    const ZcDbLine host(P3(1, 2, 3), P3(4, 6, 8));
    // Starts as a translation rather than the identity, so a getEcs that left its argument
    // untouched would fail the comparison.
    ZcGeMatrix3d ecs = ZcGeMatrix3d::translation(ZcGeVector3d(1, 1, 1)), hostEcs;
    ASSERT_EQ(entity.getEcs(ecs), Zcad::eOk);
    ASSERT_EQ(host.getEcs(hostEcs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(hostEcs));
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));

    const auto path = [](ZcDb::SubentType type, ZcGsMarker index) {
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, type, index);
    };
    // The returned edge is a new entity owned by the caller. It takes the colour of the line as
    // well as its points.
    std::unique_ptr<ZcDbEntity> edge(entity.subentPtr(path(ZcDb::kEdgeSubentType, 1)));
    const auto* hostEdge = ZcDbLine::cast(edge.get());
    ASSERT_NE(hostEdge, nullptr);
    EXPECT_EQ(hostEdge->colorIndex(), 3);
    EXPECT_EQ(hostEdge->startPoint(), P3(1, 2, 3));
    EXPECT_EQ(hostEdge->endPoint(), P3(4, 6, 8));
    for (const ZcDbFullSubentPath& other :
         {path(ZcDb::kEdgeSubentType, 2), path(ZcDb::kVertexSubentType, 1), ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> none(entity.subentPtr(other));
        EXPECT_EQ(none, nullptr);
    }
}

// Holds one entity in model space with its grip data. The entity is opened only inside place(), so
// a test can open it for write afterwards.
struct LineGrips : tqobjectstest::LoadedObjects {
    ZcDbObjectId id;
    ZcDbGripDataPtrArray grips;
    void place(ZcDbEntity* e) {
        id = addToModelSpace(db(), e);
        ZcDbObjectPointer<ZcDbEntity> open(id, ZcDb::kForRead);
        open->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    }
    // The order matters: the entity is told that its grips are going while they still exist, the
    // inner block closes it, then the grip data is deleted, and the base teardown comes last.
    void TearDown() override {
        {
            ZcDbObjectPointer<ZcDbEntity> open(id, ZcDb::kForWrite);
            if (open.openStatus() == Zcad::eOk) open->gripStatus(ZcDb::kGripsToBeDeleted);
        }
        for (ZcDbGripData* g : grips) delete g;
        tqobjectstest::LoadedObjects::TearDown();
    }
    // A grip without a callback gives an empty array, so tests check the length before they use an
    // element.
    ZcArray<ZcDbDimData*> hover(int i) {
        ZcArray<ZcDbDimData*> dims;
        if (grips[i]->hoverDimensionFunc()) grips[i]->hoverDimensionFunc()(grips[i], id, 1, dims);
        return dims;
    }
    ZcArray<ZcDbDimData*> hot(int i) {
        ZcArray<ZcDbDimData*> dims;
        if (grips[i]->hotGripDimensionFunc())
            grips[i]->hotGripDimensionFunc()(grips[i], id, 1, dims);
        return dims;
    }
};

TEST_F(LineGrips, StraightsShowAnAlignedDimensionBesideThem) {
    place(new TqDbLine(P3(0, 0, 0), P3(10, 0, 0)));
    ASSERT_EQ(grips.length(), 3);
    expectNearLine(grips[2]->gripPoint(), P3(5, 0, 0));
    EXPECT_EQ(grips[0]->bitFlags(), 8u);
    ZcArray<ZcDbDimData*> dims = hover(0);
    ASSERT_EQ(dims.length(), 1);
    auto* dim = ZcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_TRUE(dim);
    // The dimension line passes 2 units beside the straight, here below the start point.
    expectNearLine(dim->dimLinePoint(), P3(0, -2, 0));
    EXPECT_EQ(dims[0]->bitFlags(), 5u);
    EXPECT_EQ(dim->dimclrd().colorIndex(), 8);
    EXPECT_EQ(dim->dimclre().colorIndex(), 8);
    EXPECT_EQ(dim->dimclrt().colorIndex(), 8);
    ZcArray<ZcDbDimData*> hotDims = hot(0);
    ASSERT_EQ(hotDims.length(), 1);
    // A hot grip's dimension keeps the ByBlock colour; only the hover dimensions are set to colour
    // 8.
    EXPECT_TRUE(hotDims[0]->dimension()->dimclrd().isByBlock());
    // Drawn in colour 8: every part of the hover dimension.
    tqheadless::RecordingWorldDraw wd;
    wd.drawEntity(dim);
    ASSERT_FALSE(wd.primitives().empty());
    for (const auto& p : wd.primitives()) EXPECT_EQ(p.traits.colorIndex, 8);
}

TEST_F(LineGrips, TypedLengthsMoveTheGripPoint) {
    place(new TqDbLine(P3(0, 0, 0), P3(10, 0, 0)));
    ZcArray<ZcDbDimData*> start = hover(0), middle = hover(2);
    ZcDbObjectPointer<TqDbLine> line(id, ZcDb::kForWrite);
    // The typed length is measured from the fixed end: 10 - 4 puts the start at x = 6. The drag
    // vector of -3 has no part in the distance.
    start[0]->dimSetFunc()(start[0], line.object(), 4.0, ZcGeVector3d(-3, 0, 0));
    expectNearLine(line->endPoint(), P3(10, 0, 0));
    expectNearLine(line->startPoint(), P3(6, 0, 0));
    // The middle grip moves the whole line and takes its direction from the drag vector. A zero
    // vector gives no direction, so the first call changes nothing; the second moves both points
    // by 5 along Y.
    middle[0]->dimSetFunc()(middle[0], line.object(), 5.0, ZcGeVector3d());
    expectNearLine(line->startPoint(), P3(6, 0, 0));
    middle[0]->dimSetFunc()(middle[0], line.object(), 5.0, ZcGeVector3d(0, 1, 0));
    expectNearLine(line->startPoint(), P3(6, 5, 0));
    expectNearLine(line->endPoint(), P3(10, 5, 0));
    // A drag of the middle grip shows how far the line went.
    ZcDbVoidPtrArray moved;
    moved.append(grips[2]->appData());
    line->moveGripPointsAt(moved, ZcGeVector3d(0, 2, 0), 0);
    expectNearLine(line->startPoint(), P3(6, 7, 0));
    auto* dim = ZcDbAlignedDimension::cast(middle[0]->dimension());
    // The dimension already shown is updated by the drag: it runs from the new middle (8, 7) back
    // to where the middle was, (8, 5).
    expectNearLine(dim->xLine1Point(), P3(8, 7, 0));
    expectNearLine(dim->xLine2Point(), P3(8, 5, 0));
    // Status 2 frees what the hovers made.
    auto* record = static_cast<Record*>(grips[0]->appData());
    EXPECT_EQ(record->made.length(), 1);
    line->gripStatus(ZcDb::kDimDataToBeDeleted);
    EXPECT_EQ(record->made.length(), 0);
    // Only the dimensions are freed; the records behind the three grips stay for further hovers.
    EXPECT_EQ(line->gripRecordCount(), 3);
}

TEST_F(LineGrips, NoDimensionsWhenTheDrawingSaysSo) {
    // Must be set before place(), because the grips already carry null callbacks when they are
    // handed out.
    tqobSettingsDrawing(db())->m_bShowDimension = 0;
    place(new TqDbLine(P3(0, 0, 0), P3(10, 0, 0)));
    for (ZcDbGripData* g : grips) {
        EXPECT_EQ(g->hoverDimensionFunc(), nullptr);
        EXPECT_EQ(g->hotGripDimensionFunc(), nullptr);
    }
    place(new TqDbArc(P3(0, 0, 0), 5.0, 0.0, M_PI / 2, false));
    for (ZcDbGripData* g : grips) EXPECT_EQ(g->hoverDimensionFunc(), nullptr);
}

TEST_F(LineGrips, ArcsShowAngleThenRadius) {
    place(new TqDbArc(P3(0, 0, 0), 8.0, 0.0, M_PI / 2, false));
    ASSERT_EQ(grips.length(), 3);
    ZcArray<ZcDbDimData*> dims = hover(2);
    ASSERT_EQ(dims.length(), 2);
    auto* angular = ZcDb3PointAngularDimension::cast(dims[0]->dimension());
    auto* radial = ZcDbRadialDimension::cast(dims[1]->dimension());
    ASSERT_TRUE(angular && radial);
    // The angular dimension passes at half the radius, 4 of 8, in the middle of the quarter turn.
    // The radial one ends at the arc's start point.
    expectNearLine(angular->arcPoint(), P3(4 * std::cos(M_PI / 4), 4 * std::sin(M_PI / 4), 0));
    expectNearLine(radial->chordPoint(), P3(8, 0, 0));
    EXPECT_NEAR(radial->leaderLength(), 2.0, 1e-12);
    EXPECT_EQ(angular->dimclrt().colorIndex(), 8);
    ZcDbObjectPointer<TqDbArc> arc(id, ZcDb::kForWrite);
    // An angle with lock type 0 leaves the arc; a radius is taken.
    dims[0]->dimSetFunc()(dims[0], arc.object(), 1.0, ZcGeVector3d());
    EXPECT_NEAR(arc->totalAngle(), M_PI / 2, 1e-9);
    dims[1]->dimSetFunc()(dims[1], arc.object(), 4.0, ZcGeVector3d());
    EXPECT_NEAR(arc->radius(), 4.0, 1e-9);
    // The grip glyph is a circle of the grip size.
    tqheadless::RecordingWorldDraw wd;
    grips[0]->worldDraw()(grips[0], &wd, id, ZcDbGripOperations::kHoverGrip, nullptr, 1.5);
    ASSERT_EQ(wd.count(tqheadless::RecordedPrimitive::Kind::kCircle), 1u);
    EXPECT_NEAR(wd.primitives()[0].radius, 1.5, 1e-12);
    EXPECT_EQ(wd.primitives()[0].traits.colorIndex, 11);
}

// The end grip starts at (0, 10). The first drag would put it on the start point (10, 0), where
// start and end no longer define an arc.
TEST_F(LineGrips, ArcGripMovesResolveThroughThreePoints) {
    place(new TqDbArc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false));
    ZcDbObjectPointer<TqDbArc> arc(id, ZcDb::kForWrite);
    ZcDbVoidPtrArray moved;
    moved.append(grips[1]->appData());
    // The end dragged onto the start stays; the arc is rebuilt all the same.
    arc->moveGripPointsAt(moved, ZcGeVector3d(10, -10, 0), 0);
    expectNearLine(arc->endPoint(), P3(0, 10, 0));
    EXPECT_NEAR(arc->radius(), 10.0, 1e-9);
    // The offset counts from the end that stayed put, so the target is (-10, 0). A circle through
    // the start, the old arc's middle and this point is the same one, so the centre holds while
    // the arc grows to a half circle.
    arc->moveGripPointsAt(moved, ZcGeVector3d(-10, -10, 0), 0);
    expectNearLine(arc->endPoint(), P3(-10, 0, 0));
    EXPECT_NEAR(arc->center().distanceTo(P3(0, 0, 0)), 0.0, 1e-9);
}

}  // namespace

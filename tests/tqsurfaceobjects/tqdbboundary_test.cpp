// The surface boundary: its fields and types, copies, splits and offsets,
// filing, drawing of elevation texts, explode and snaps.
#include "tqsurfaceobjects/tqdbboundary.h"

#include <cmath>
#include <vector>

#include "sftesting.h"
#include "surfacecurvetesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using Boundary = tqsftest::LoadedSurface;
using BP = ZcGePoint3d;
using BoundaryKind = tqheadless::RecordedPrimitive::Kind;
using sfcurvetest::elevationsOf;
using sfcurvetest::Handed;
using sfcurvetest::makeCurve;

// Only the top bit set: the lowest 32-bit int, -2147483648. Split pieces after the first carry it,
// so they differ from an unnumbered boundary, which has -1.
constexpr int kBoundaryPieceNumber = static_cast<int>(0x80000000u);

// An open line with a different height at each vertex, so that a lost, swapped or flattened
// elevation shows up. The default type 2 keeps these heights.
std::unique_ptr<TqDbBoundary> threeVertexBoundary(int type = 2) {
    return makeCurve<TqDbBoundary>(type, {BP(0, 0, 10), BP(10, 0, 11), BP(10, 10, 12)});
}

TEST_F(Boundary, ANewBoundaryIsUnnumberedAndDetachedWithTheLowByteAsItsType) {
    // 0x103 is 259; its low byte is 3, and the rest of the value is dropped.
    TqDbBoundary boundary(0x103);
    EXPECT_EQ(boundary.boundaryType(), 3);
    EXPECT_EQ(boundary.number(), -1);
    EXPECT_EQ(boundary.surfaceName(), CString());
    EXPECT_EQ(boundary.description(), CString());
    EXPECT_EQ(boundary.typeString(), CString(L"Граница поверхности"));
    EXPECT_EQ(static_cast<int>(boundary.entityType()), 506);
    EXPECT_DOUBLE_EQ(boundary.approximateArc(), 1.0);
    EXPECT_DOUBLE_EQ(boundary.approximateLine(), 0.0);
    CLSID id{};
    ASSERT_EQ(boundary.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x5ED3B7F0u);
    EXPECT_EQ(id.Data2, 0xC43B);
    EXPECT_EQ(id.Data4[7], 0xE6);
}

TEST_F(Boundary, TypesZeroAndThreeFlattenTheElevationsAndTheOthersKeepThem) {
    struct Row {
        unsigned char type;
        std::vector<double> expected;
    };
    const Row rows[] = {{0, {0, 0, 0}}, {1, {10, 11, 12}}, {2, {10, 11, 12}}, {3, {0, 0, 0}}};
    for (const Row& row : rows) {
        // Each row starts again from type 1, which keeps heights, because an earlier flattening
        // would spoil the next row.
        auto boundary = threeVertexBoundary(1);
        EXPECT_EQ(boundary->setBoundaryType(row.type), Zcad::eOk);
        EXPECT_EQ(boundary->boundaryType(), row.type);
        EXPECT_EQ(elevationsOf(*boundary), row.expected) << int(row.type);
    }
    // Flattening loses the heights for good: going on from type 3 to type 2 leaves the zeros and
    // doesn't bring back 10, 11 and 12.
    auto boundary = threeVertexBoundary(1);
    boundary->setBoundaryType(3);
    boundary->setBoundaryType(2);
    EXPECT_EQ(elevationsOf(*boundary), (std::vector<double>{0, 0, 0}));
}

TEST_F(Boundary, TheCopyConstructorDetachesWhileCloneAndLoadDataKeepEverything) {
    auto source = threeVertexBoundary(1);
    source->setNumber(7);
    source->setSurfaceName(L"Рельеф");
    source->setDescription(L"Откос");
    // Copying drops the number and the surface name, which tie a boundary to its surface, and
    // keeps the description, the type and the vertices.
    TqDbBoundary copy(*source);
    EXPECT_EQ(copy.number(), -1);
    EXPECT_EQ(copy.surfaceName(), CString());
    EXPECT_EQ(copy.description(), CString(L"Откос"));
    EXPECT_EQ(copy.boundaryType(), 1);
    EXPECT_EQ(elevationsOf(copy), elevationsOf(*source));

    std::unique_ptr<TqDbBoundary> cloned(TqDbBoundary::cast(source->clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->number(), 7);
    EXPECT_EQ(cloned->surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(cloned->description(), CString(L"Откос"));
    EXPECT_EQ(elevationsOf(*cloned), elevationsOf(*source));

    // Starts as type 0 without vertices, so the type 1 and the three vertices found below can only
    // have come from `loadData`.
    TqDbBoundary loaded(0);
    loaded.loadData(*source);
    EXPECT_EQ(loaded.number(), 7);
    EXPECT_EQ(loaded.surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(loaded.boundaryType(), 1);
    EXPECT_EQ(loaded.numVerts(), 3u);
}

TEST_F(Boundary, ACopyMadeByTheDatabaseBelongsToNoSurface) {
    auto boundary = threeVertexBoundary();
    boundary->setNumber(4);
    boundary->setSurfaceName(L"Рельеф");
    // `release` hands the boundary over to the drawing; from here on it is reached through its id.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), boundary.release());
    ZcDbObjectIdArray ids;
    ids.append(id);
    ZcDbIdMapping map;
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->currentSpaceId(), map), Zcad::eOk);
    // The pair goes in with only the original's id as its key; `compute` finds the copy's id for
    // it and fails if the object wasn't cloned.
    ZcDbIdPair pair(id, ZcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    ZcDbObjectPointer<TqDbBoundary> copy(pair.value(), ZcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Zcad::eOk);
    EXPECT_EQ(copy->number(), -1);
    EXPECT_EQ(copy->surfaceName(), CString());
    EXPECT_EQ(elevationsOf(*copy), (std::vector<double>{10, 11, 12}));
    // Detaching must touch the copy alone: the original is still number 4 after the clone.
    ZcDbObjectPointer<TqDbBoundary> original(id, ZcDb::kForRead);
    EXPECT_EQ(original->number(), 4);
}

// Splits.
TEST_F(Boundary, ANumberedBoundarySplitInThreeGivesClosedPiecesAndIsRecorded) {
    // An open line of three legs, 0 to 30, 30 to 40 and 40 to 70 in height. The closed pieces
    // below therefore owe their closing to the application's flag and not to the source.
    auto boundary = makeCurve<TqDbBoundary>(
        2, {BP(0, 0, 0), BP(30, 0, 30), BP(30, 10, 40), BP(0, 10, 70)}, false);
    boundary->setNumber(5);
    boundary->setSurfaceName(L"Рельеф");
    boundary->setColorIndex(3);
    // A request passed through the application object: the split that follows closes its pieces. A
    // numbered boundary uses it up, as the zero at the end of this test shows.
    app()->splitCurveClosed = 1;
    ZcGeDoubleArray params;
    // A parameter's whole part picks the leg and its fraction the place on it. So 0.5 cuts the
    // first leg at height 15, and 2.5 cuts the last at 40 + 0.5 * 30 = 55.
    params.append(0.5);
    params.append(2.5);
    Handed pieces;
    ASSERT_EQ(boundary->getSplitCurves(params, pieces.items), Zcad::eOk);
    ASSERT_EQ(pieces.count(), 3);
    // Only the first piece inherits the number 5; the others get the piece number, so that no two
    // boundaries of the surface share one.
    const int numbers[] = {5, kBoundaryPieceNumber, kBoundaryPieceNumber};
    for (int i = 0; i < 3; ++i) {
        TqDbBoundary* piece = pieces.as<TqDbBoundary>(i);
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(piece->number(), numbers[i]) << i;
        EXPECT_TRUE(piece->isClosed()) << i;
        EXPECT_EQ(piece->surfaceName(), CString(L"Рельеф")) << i;
        EXPECT_EQ(piece->layerId(), boundary->layerId()) << i;
        EXPECT_EQ(piece->colorIndex(), 3) << i;
    }
    // The cuts lie half-way along the first and the last leg.
    EXPECT_EQ(elevationsOf(*pieces.as<TqDbBoundary>(0)), (std::vector<double>{0, 15}));
    // Each cut point belongs to both neighbours: 15 ends the first piece and starts this one, 55
    // ends this one and starts the last.
    EXPECT_EQ(elevationsOf(*pieces.as<TqDbBoundary>(1)), (std::vector<double>{15, 30, 40, 55}));
    EXPECT_EQ(elevationsOf(*pieces.as<TqDbBoundary>(2)), (std::vector<double>{55, 70}));
    EXPECT_EQ(app()->boundaryVertexCount, 5);
    EXPECT_EQ(app()->splitCurveClosed, 0);
}

TEST_F(Boundary, AnUnnumberedSplitNumbersItsPiecesButRecordsNothing) {
    auto boundary = threeVertexBoundary();
    // Marker values that the split would overwrite if it recorded anything: a numbered boundary
    // would store its own count here and clear the flag.
    app()->boundaryVertexCount = 99;
    app()->splitCurveClosed = 1;
    ZcGePoint3dArray points;
    // The middle vertex in plan, given with z 0 although the boundary is 11 high there; the split
    // still accepts the point and cuts in two.
    points.append(BP(10, 0, 0));
    Handed pieces;
    ASSERT_EQ(boundary->getSplitCurves(points, pieces.items), Zcad::eOk);
    ASSERT_EQ(pieces.count(), 2);
    // The first piece keeps the source's number even when that is -1, while the second gets the
    // piece number as in a numbered split.
    EXPECT_EQ(pieces.as<TqDbBoundary>(0)->number(), -1);
    EXPECT_EQ(pieces.as<TqDbBoundary>(1)->number(), kBoundaryPieceNumber);
    EXPECT_EQ(app()->boundaryVertexCount, 99);
    EXPECT_EQ(app()->splitCurveClosed, 1);
}

// Offsets.
TEST_F(Boundary, AnOffsetWithTheSameVertexCountKeepsEachVertexElevation) {
    for (int type : {0, 1, 2, 3}) {
        auto boundary = threeVertexBoundary(type);
        // Types 0 and 3 were made flat; give them their heights again.
        for (unsigned i = 0; i < 3; ++i) boundary->setElevationAt(i, 10.0 + i);
        boundary->setNumber(3);
        boundary->setSurfaceName(L"Рельеф");
        Handed copies;
        ASSERT_EQ(boundary->getOffsetCurves(1.0, copies.items), Zcad::eOk);
        ASSERT_EQ(copies.count(), 1);
        TqDbBoundary* copy = copies.as<TqDbBoundary>(0);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->numVerts(), 3u);
        // The offset line has three vertices like its source, so heights pass over vertex by
        // vertex, whatever the type.
        EXPECT_EQ(elevationsOf(*copy), (std::vector<double>{10, 11, 12})) << type;
        // An offset is a new line that belongs to no surface, even though its source was number 3
        // of a named one.
        EXPECT_EQ(copy->number(), -1);
        EXPECT_EQ(copy->surfaceName(), CString());
    }
}

TEST_F(Boundary, AnOffsetWithAnotherVertexCountTakesNearestElevationsForTypeOneOnly) {
    // The repeated vertex has no side: the offset drops it.
    for (int type : {1, 2}) {
        // Along this straight line the height is 10 + x at every vertex, which lets the loop below
        // work out the nearest elevation from x alone.
        auto boundary = makeCurve<TqDbBoundary>(
            type, {BP(0, 0, 10), BP(10, 0, 20), BP(10, 0, 20), BP(20, 0, 30)});
        Handed copies;
        ASSERT_EQ(boundary->getOffsetCurves(2.0, copies.items), Zcad::eOk);
        ASSERT_EQ(copies.count(), 1);
        TqDbBoundary* copy = copies.as<TqDbBoundary>(0);
        ASSERT_NE(copy, nullptr);
        // With four vertices the heights would be carried over one by one, and the rule under test
        // would never run.
        ASSERT_NE(copy->numVerts(), 4u);
        const double plan = copy->polyline()->elevation();
        for (unsigned i = 0; i < copy->numVerts(); ++i) {
            const ZcGePoint3d p = copy->positionAt(static_cast<int>(i));
            // Type 1 takes the height of the nearest place on the source, so a vertex at x = 20
            // gets 30. Type 2 leaves each vertex at the single elevation of the plan polyline.
            const double expected = type == 1 ? 10.0 + p.x : plan;
            EXPECT_NEAR(p.z, expected, 1e-9) << type << " vertex " << i;
        }
    }
}

// Filing.
TEST_F(Boundary, DwgFilesItsFiveItemsAfterThePolylineAndReadsThemBack) {
    auto boundary = threeVertexBoundary(1);
    boundary->setNumber(-1);
    boundary->setDescription(L"Описание");
    boundary->setSurfaceName(L"Рельеф");
    // One filer records the parent's fields alone and the other the whole boundary, so the
    // boundary's own items are what remains after the common beginning.
    ZcDbRecordingFiler base, own;
    boundary->TqDb3dPolyline::dwgOutFields(&base);
    boundary->dwgOutFields(&own);
    const std::wstring names = own.itemNames();
    const std::wstring baseNames = base.itemNames();
    // Has to be fatal: if the record were shorter than the parent's part, `substr` on the next
    // line would throw.
    ASSERT_EQ(names.compare(0, baseNames.size(), baseNames), 0);
    // In order: the version, the number, the type and the two strings. Reading depends on this
    // order, as a DWG record carries no names for its items.
    EXPECT_EQ(names.substr(baseNames.size()), L" Int16 Int32 Int8 String String");

    ZcDbDwgFiler filer;
    ASSERT_EQ(boundary->dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at its end, so it must go back to the first item before reading.
    filer.rewind();
    TqDbBoundary back(0);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.number(), -1);
    EXPECT_EQ(back.boundaryType(), 1);
    EXPECT_EQ(back.description(), CString(L"Описание"));
    EXPECT_EQ(back.surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(elevationsOf(back), (std::vector<double>{10, 11, 12}));
}

TEST_F(Boundary, ANewerDwgRecordIsRefusedWithTheProxyStatus) {
    auto boundary = threeVertexBoundary();
    ZcDbDwgFiler filer;
    boundary->TqDb3dPolyline::dwgOutFields(&filer);
    // Right after the parent's fields comes the boundary's version. A 2 there is above what it
    // reads, and nothing more needs to follow.
    filer.writeUInt16(2);
    filer.rewind();
    TqDbBoundary back(0);
    back.setNumber(9);
    EXPECT_EQ(back.dwgInFields(&filer), Zcad::eMakeMeProxy);
    // The version is checked before any field is taken, so the number set beforehand survives the
    // refusal.
    EXPECT_EQ(back.number(), 9);
}

TEST_F(Boundary, DxfWritesItsGroupsInOrderAndReadsThemBack) {
    auto boundary = threeVertexBoundary(3);
    boundary->setNumber(12);
    boundary->setDescription(L"d");
    boundary->setSurfaceName(L"s");
    ZcDbDxfFiler out;
    ASSERT_EQ(boundary->dxfOutFields(&out), Zcad::eOk);
    std::vector<int> codes;
    // Raised at the boundary's own subclass marker, since the parent classes write groups before
    // it that must not be counted. The `else if` also keeps the marker's own code 100 out of the
    // list.
    bool after = false;
    for (const auto& item : out.items()) {
        if (item.code == 100 && item.text == L"TqDbBoundary")
            after = true;
        else if (after)
            codes.push_back(item.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{70, 90, 280, 1, 2}));
    ZcDbDxfFiler in;
    in.setItems(out.items());
    TqDbBoundary back(0);
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.number(), 12);
    EXPECT_EQ(back.boundaryType(), 3);
    EXPECT_EQ(back.description(), CString(L"d"));
    EXPECT_EQ(back.surfaceName(), CString(L"s"));
}

TEST_F(Boundary, ADxfGroupOutOfPlaceStopsTheReadWithItsMessage) {
    auto boundary = threeVertexBoundary();
    boundary->setNumber(12);
    ZcDbDxfFiler out;
    ASSERT_EQ(boundary->dxfOutFields(&out), Zcad::eOk);
    struct Row {
        int dropped;
        const wchar_t* message;
        // The number expected after the failed read: -5 is the value set beforehand, 12 the one in
        // the record. Group 90 brings it, so it is still -5 when 70 or 90 is missing and already
        // 12 when 280 or 2 is.
        int number;
    };
    // Fields read before the misplaced group keep their new values.
    const Row rows[] = {{70, L"\nError: expected object version group code 70", -5},
                        {90, L"\nError: expected group code 90", -5},
                        {280, L"\nError: expected group code 280", 12},
                        {2, L"\nError: expected group code 2", 12}};
    for (const Row& row : rows) {
        // A fresh copy for each row, so that exactly one group is missing at a time.
        std::vector<ZcDbDxfFiler::Item> items = out.items();
        bool seen = false;
        for (auto it = items.begin(); it != items.end(); ++it) {
            // Groups of the parent classes may have the same codes; only one after the boundary's
            // marker is dropped.
            if (it->code == 100 && it->text == L"TqDbBoundary") seen = true;
            if (seen && it->code == row.dropped) {
                items.erase(it);
                // `erase` makes the iterator invalid, so the loop must end here.
                break;
            }
        }
        // What follows the record in a file.
        ZcDbDxfFiler::Item next;
        // When the last group, 2, is dropped, the reader meets this group in its place instead of
        // the end of the data.
        next.code = 1001;
        next.text = L"VELMORA";
        items.push_back(next);
        ZcDbDxfFiler in;
        in.setItems(items);
        TqDbBoundary back(0);
        back.setNumber(-5);
        EXPECT_EQ(back.dxfInFields(&in), static_cast<Zcad::ErrorStatus>(50)) << row.dropped;
        EXPECT_EQ(in.errorMessage(), row.message);
        EXPECT_EQ(back.number(), row.number) << row.dropped;
    }
    std::vector<ZcDbDxfFiler::Item> newer = out.items();
    for (auto& item : newer)
        if (item.code == 70 && item.integer == 1) item.integer = 2;
    ZcDbDxfFiler future;
    future.setItems(newer);
    TqDbBoundary back(0);
    EXPECT_EQ(back.dxfInFields(&future), Zcad::eMakeMeProxy);
}

// Drawing, explode and snaps.
TEST_F(Boundary, EachVertexElevationIsWrittenAtTheDrawingsPrecision) {
    // One decimal for this drawing. The height 10.25 lies exactly between two results and goes up
    // to "10.3".
    db()->setLuprec(1);
    const ZcDbObjectId id = tqtest::addToModelSpace(
        db(), makeCurve<TqDbBoundary>(2, {BP(0, 0, 10.25), BP(10, 0, -1.5)}).release());
    ZcDbObjectPointer<TqDbBoundary> boundary(id, ZcDb::kForRead);
    ASSERT_EQ(boundary.openStatus(), Zcad::eOk);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(boundary->worldDraw(&wd));
    EXPECT_EQ(wd.count(BoundaryKind::kPolyline), 1u);
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"10.3", L"-1.5"}));
    const auto texts = wd.ofKind(BoundaryKind::kText);
    ASSERT_EQ(texts.size(), 2u);
    // The text stands at the vertex in space, its height included, not on the plan.
    EXPECT_TRUE(texts[1].center.isEqualTo(BP(10, 0, -1.5)));
    EXPECT_EQ(texts[0].traits.colorIndex, 170);
}

TEST_F(Boundary, OutsideADrawingTheElevationsHaveTwoDecimals) {
    // The boundary is in no database, so no drawing precision applies: 10.125 becomes "10.13", and
    // -1.5 is filled up to "-1.50".
    auto boundary = makeCurve<TqDbBoundary>(2, {BP(0, 0, 10.125), BP(10, 0, -1.5)});
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(boundary->worldDraw(&wd));
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"10.13", L"-1.50"}));
}

TEST_F(Boundary, TextsOffOrAnotherRegenerationDrawTheLineOnly) {
    auto boundary = threeVertexBoundary();
    sfcurvetest::workingSettings().m_bBndShowText = 0;
    tqheadless::RecordingWorldDraw off;
    ASSERT_TRUE(boundary->worldDraw(&off));
    EXPECT_EQ(off.count(BoundaryKind::kText), 0u);
    EXPECT_EQ(off.count(BoundaryKind::kPolyline), 1u);
    // Texts are switched on again before the second drawing, so its empty result comes from the
    // regeneration type alone.
    sfcurvetest::workingSettings().m_bBndShowText = 1;
    tqheadless::RecordingWorldDraw other;
    other.setRegenType(eZcGiRegenTypeInvalid);
    ASSERT_TRUE(boundary->worldDraw(&other));
    // For this regeneration type not even the line is drawn, yet `worldDraw` still reports
    // success.
    EXPECT_TRUE(other.primitives().empty());
}

TEST_F(Boundary, WithoutVerticesNothingIsWrittenAndTheExplodeIsAnEmptyPolyline) {
    TqDbBoundary boundary(0);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(boundary.worldDraw(&wd));
    EXPECT_EQ(wd.count(BoundaryKind::kText), 0u);
    Handed parts;
    ASSERT_EQ(boundary.explode(parts.items), Zcad::eOk);
    ASSERT_EQ(parts.count(), 1);
    TqDb3dPolyline* line = parts.as<TqDb3dPolyline>(0);
    ASSERT_NE(line, nullptr);
    // The exact class matters: a cast would also accept a boundary, which is itself derived from
    // the 3D polyline.
    EXPECT_EQ(line->isA(), TqDb3dPolyline::desc());
    EXPECT_EQ(line->numVerts(), 0u);
}

TEST_F(Boundary, AnExplodeGivesAnOpenStraightPolylineThroughTheSamplePoints) {
    auto boundary = makeCurve<TqDbBoundary>(2, {BP(0, 0, 0), BP(10, 0, 10), BP(10, 10, 20)}, true);
    // A bulge of 1 is a half circle. Its arc needs points between the vertices, so there are more
    // samples than the three corners and a return to the start would give.
    boundary->setBulgeAt(0, 1.0);
    ZcGePoint3dArray samples;
    boundary->getSamplePoints(samples);
    ASSERT_GT(samples.length(), 4);
    Handed parts;
    ASSERT_EQ(boundary->explode(parts.items), Zcad::eOk);
    ASSERT_EQ(parts.count(), 1);
    TqDb3dPolyline* line = parts.as<TqDb3dPolyline>(0);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isClosed());
    ASSERT_EQ(static_cast<int>(line->numVerts()), samples.length());
    for (int i = 0; i < samples.length(); ++i) {
        EXPECT_TRUE(line->positionAt(i).isEqualTo(samples[i])) << i;
        // Starts at 1 so that the check passes only if `getBulgeAt` really writes a zero.
        double bulge = 1.0;
        line->getBulgeAt(i, bulge);
        EXPECT_EQ(bulge, 0.0) << i;
    }
}

TEST_F(Boundary, SnapsFollowThePlanOrTheSampledShapeAsTheSettingSays) {
    auto boundary = makeCurve<TqDbBoundary>(2, {BP(0, 0, 0), BP(10, 0, 10)});
    // The bulge turns the only segment into a half circle below the chord from (0, 0) to (10, 0),
    // with its lowest point at (5, -5), where the snap is picked.
    boundary->setBulgeAt(0, 1.0);
    ZcGePoint3dArray samples;
    boundary->getSamplePoints(samples);
    // Sets the drawing's setting and then asks for end snaps into new arrays, so the results of
    // the two calls can't mix.
    auto snaps = [&](int planSnap) {
        sfcurvetest::workingSettings().m_bBndUsePlanOsnap = planSnap;
        ZcGePoint3dArray points;
        ZcDbIntArray ids;
        EXPECT_EQ(boundary->getOsnapPoints(ZcDb::kOsModeEnd, 0, BP(5, -5, 0), BP(0, 0, 0),
                                           ZcGeMatrix3d::kIdentity, points, ids),
                  Zcad::eOk);
        return points;
    };
    const ZcGePoint3dArray onPlan = snaps(1);
    const ZcGePoint3dArray sampled = snaps(0);
    // Puts the setting back to plan snapping, as the last call left it on the sampled shape.
    sfcurvetest::workingSettings().m_bBndUsePlanOsnap = 1;
    // The sampled shape ends at each of its points; the plan at its two ends.
    EXPECT_GT(sampled.length(), onPlan.length());
    // Each snap must coincide with one of the sample points in all three coordinates; the order
    // and any repeats don't matter.
    for (const ZcGePoint3d& p : sampled) {
        bool isSample = false;
        for (const ZcGePoint3d& s : samples) isSample = isSample || p.isEqualTo(s);
        EXPECT_TRUE(isSample);
    }
}

}  // namespace

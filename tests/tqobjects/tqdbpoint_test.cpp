/*
 * Exercises the survey point TqDbPoint: its marker, leader and text lines as drawn, its edits, and
 * its storage in DWG, DXF and the tab-separated drawing data. Most tests set fields through the
 * setters and read them back, or look at what a recording draw context received. The storage tests
 * also write records by hand, field by field, to produce older, newer and truncated versions that
 * the class itself doesn't write. Setting the marker position of a new point also moves its
 * description, so tests that need the two apart set the marker first and the description second.
 */
#include <cmath>
#include <filesystem>
#include <memory>

#include "tqobjects/tqdbpoint.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"
#include "support/recordtesting.h"

namespace {

using tqobjectstest::addToModelSpace;
using P3 = ZcGePoint3d;
using V3 = ZcGeVector3d;
using Kind = tqheadless::RecordedPrimitive::Kind;
using tqheadless::RecordedPrimitive;

using SurveyPoint = tqobjectstest::LoadedObjects;

// Returns -1 for anything but a two-point primitive, a value no expected length can match, so a
// wrong shape fails the comparison instead of reading past its points.
double lengthOf(const RecordedPrimitive& p) {
    return p.points.size() == 2 ? p.points[0].distanceTo(p.points[1]) : -1.0;
}

// The result type has to name the union member that is filled, here the real one. The assertion
// sits in a helper, so a failure leaves only this function and the calling test goes on.
void setViewSize(double size) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = size;
    ASSERT_EQ(zcedSetVar(L"VIEWSIZE", &rb), RTNORM);
}

ZcCmColor colour(int index) {
    ZcCmColor c;
    c.setColorIndex(static_cast<std::int16_t>(index));
    return c;
}

// Makes the folder under the current directory if needed; an existing one is no error.
std::filesystem::path picture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST_F(SurveyPoint, ANewPointListsItsDefaultsAndDrawsTheSurveyMark) {
    TqDbPoint point;
    EXPECT_EQ(point.typeString(), CString(L"Геоточка"));
    EXPECT_EQ(static_cast<int>(point.entityType()), 400);
    EXPECT_EQ(point.GetMarkerType(), 5);
    EXPECT_TRUE(point.isFirstPlacement());
    // The drawing's precision gives the two decimals in the listed location. An elevation that was
    // never set is listed as a dot rather than a number.
    db()->setLuprec(2);
    zcedCommandLine().clearTranscript();
    point.list();
    const std::wstring t = zcedCommandLine().transcript();
    EXPECT_NE(t.find(L"\n\t Marker location: (0.00, 0.00, 0.00)"), std::wstring::npos) << t;
    EXPECT_NE(t.find(L"\n\t Point number:     0"), std::wstring::npos);
    EXPECT_NE(t.find(L"\n\t Point elevation:  ."), std::wstring::npos);
    EXPECT_NE(t.find(L"\n\t Description:      ."), std::wstring::npos);
    EXPECT_NE(t.find(L"\n\t Name:             \n"), std::wstring::npos);
    // Options bit 2 is set initially: the marker rotation is listed too.
    EXPECT_NE(t.find(L"\n\t Marker rotate:    "), std::wstring::npos);

    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    const auto marker = wd.withMarker(0);
    ASSERT_EQ(marker.size(), 3u);  // the cross and the circle
    // The marker size of a new point is 5 drawing units: each line of the cross is 5 long and the
    // circle has half of that as its radius.
    EXPECT_NEAR(lengthOf(marker[0]), 5.0, 1e-9);
    EXPECT_NEAR(lengthOf(marker[1]), 5.0, 1e-9);
    EXPECT_EQ(marker[2].kind, Kind::kCircle);
    EXPECT_NEAR(marker[2].radius, 2.5, 1e-9);

    // The size in percent of the view height.
    point.SetMarkerSizeFlag(0);
    setViewSize(200.0);
    tqheadless::RecordingWorldDraw relative;
    point.worldDraw(&relative);
    EXPECT_NEAR(lengthOf(relative.withMarker(0)[0]), 10.0, 1e-9);
}

// Looks the class up by name in the runtime registry and checks that it is the very descriptor
// desc() returns, and that its constructor makes an object of that class. Reading a drawing
// depends on this registration.
TEST_F(SurveyPoint, PointsAndSwitchesRegisterWithTheirRows) {
    struct Case {
        const wchar_t *name, *dxf;
        ZcRxClass* (*desc)();
    } cases[] = {{L"TqDbPoint", L"TQDBPOINT", &TqDbPoint::desc}};
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_EQ(c.desc(), cls);
        EXPECT_STREQ(cls->parentName(), L"TqDbEntity");
        EXPECT_EQ(cls->proxyFlags(), 3071);
        EXPECT_EQ(cls->dwgVersion(), 33);
        EXPECT_STREQ(cls->dxfName(), c.dxf);
        ASSERT_NE(cls->constructor(), nullptr);
        std::unique_ptr<ZcRxObject> made(cls->create());
        EXPECT_TRUE(made && made->isKindOf(cls));
    }
    CLSID id{};
    TqDbPoint point;
    point.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x4CE977A3u);
    EXPECT_EQ(id.Data4[7], 0x14);
}

TEST_F(SurveyPoint, MarkerKindsKeepTheDecorationBits) {
    TqDbPoint point;
    point.SetMarkerCircle(1);
    point.SetMarkerSquare(1);
    // Values outside 0 to 5 fall back to kind 0. The kind is set to 3 before each one, so a setter
    // that merely ignored a bad value would leave 3 and fail.
    for (int kind : {6, -1, 100}) {
        point.SetMarkerType(3);
        point.SetMarkerType(kind);
        EXPECT_EQ(point.GetMarkerType(), 0) << kind;
        EXPECT_EQ(point.GetMarkerCircle(), 1);
        EXPECT_EQ(point.GetMarkerSquare(), 1);
    }
    // What each kind draws, decorations included (kind 5 ignores them).
    struct Case {
        int kind;
        std::size_t lines, circles;
    } cases[] = {{0, 1 + 1, 1}, {1, 1, 1}, {2, 2 + 1, 1}, {3, 2 + 1, 1}, {4, 1 + 1, 1}, {5, 2, 1}};
    for (const Case& c : cases) {
        point.SetMarkerType(c.kind);
        tqheadless::RecordingWorldDraw wd;
        point.worldDraw(&wd);
        std::size_t lines = 0, circles = 0;
        for (const auto& p : wd.withMarker(0)) {
            if (p.kind == Kind::kPolyline) ++lines;
            if (p.kind == Kind::kCircle) ++circles;
        }
        EXPECT_EQ(lines, c.lines) << c.kind;
        EXPECT_EQ(circles, c.circles) << c.kind;
    }
    // The filled circle is drawn with fill always.
    point.SetMarkerType(2);
    point.SetMarkerFill(1);
    tqheadless::RecordingWorldDraw filled;
    point.worldDraw(&filled);
    const auto circles = filled.ofKind(Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].traits.fillType, kZcGiFillAlways);
    EXPECT_NEAR(circles[0].radius, 5.0 / 4, 1e-12);
}

TEST_F(SurveyPoint, TheLeaderIsDrawnOnlyWhenLongEnough) {
    struct Case {
        double markerSize;
        P3 desc;
        // With marker size 1, 1.3 times the size would allow a leader far shorter than 5, yet 4.9
        // and 5.0 draw none and 5.2 does. So a fixed lower limit applies for small markers, and
        // the marker size takes over for larger ones.
        bool drawn;
    } cases[] = {
        // No lines shown: the leader runs to the description position.
        {1.0, P3(4.9, 0, 0), false}, {1.0, P3(5.0, 0, 0), false},
        {1.0, P3(5.2, 0, 0), true},  {4.0, P3(5.2, 0, 0), false},  // 5.2 is not above 1.3 × 4
        {4.0, P3(5.3, 0, 0), true},
    };
    for (const Case& c : cases) {
        TqDbPoint point;
        // With the four lines hidden there is no text box to stop at, so the distance to the
        // description position alone decides.
        point.SetDescVisibleNumber(0);
        point.SetDescVisibleElevation(0);
        point.SetDescVisibleText(0);
        point.SetDescVisibleName(0);
        point.SetMarkerSize(c.markerSize);
        point.SetDescPosition(c.desc);
        tqheadless::RecordingWorldDraw wd;
        point.worldDraw(&wd);
        EXPECT_TRUE(wd.texts().empty());
        const auto polygons = wd.ofKind(Kind::kPolygon);
        EXPECT_EQ(polygons.size(), c.drawn ? 1u : 0u) << c.desc.x << " " << c.markerSize;
        // Rows without a leader have no polygon to look at, and a missing one has already been
        // reported above.
        if (!c.drawn || polygons.empty()) continue;
        // The arrow's tip is the marker; its side is 0.8 × S long, 7° off the leader.
        const auto& arrow = polygons[0].points;
        ASSERT_EQ(arrow.size(), 5u);
        EXPECT_EQ(arrow[0], P3(0, 0, 0));
        // For size 4 the sides are 3.2 long and the notch at the back lies 2.4 from the tip, so
        // the arrowhead is cut in behind its corners.
        EXPECT_NEAR(arrow[1].distanceTo(arrow[0]), 0.8 * c.markerSize, 1e-9);
        EXPECT_NEAR(std::atan2(std::fabs(arrow[1].y), arrow[1].x), 7 * M_PI / 180, 1e-9);
        EXPECT_NEAR(arrow[2].x, 0.6 * c.markerSize, 1e-9);
        EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
        // Only the arrowhead is filled: the context's fill is as it was.
        EXPECT_EQ(wd.traits().fillType(), kZcGiFillNever);
    }
    // With text lines the leader stops at the box around them.
    TqDbPoint point;
    // At size 1 the leader over a distance of 30 is well above the limit, so its presence isn't in
    // question here, only where it ends.
    point.SetMarkerSize(1.0);
    point.SetName(L"ГТ-1");
    point.SetDescPosition(P3(30, 0, 0));
    tqheadless::RecordingWorldDraw wd;
    point.worldDraw(&wd);
    ASSERT_EQ(wd.ofKind(Kind::kPolygon).size(), 1u);
    // The leader is drawn under marker 1, apart from the survey mark under marker 0. Other
    // primitives share that marker, so the leader is picked out as the two-point line that starts
    // at the mark.
    const auto leader = wd.withMarker(1);
    bool found = false;
    for (const auto& p : leader)
        if (p.kind == Kind::kPolyline && p.points.size() == 2 && p.points[0] == P3(0, 0, 0)) {
            found = true;
            // The box's near side: h before the text column at 31.
            EXPECT_NEAR(p.points[1].x, 29.0, 1e-6);
        }
    EXPECT_TRUE(found);
    // The lines come in the order number, elevation, description, name. The unset elevation and
    // the untouched description both show as dots.
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"0", L".", L".", L"ГТ-1"}));
    EXPECT_TRUE(
        tqheadless::writeSvg(picture("survey_point.svg"), tqheadless::renderSvg(wd.primitives())));
}

TEST_F(SurveyPoint, ElevationTextAndSnapsFollowTheElevation) {
    TqDbPoint point;
    // The height 7 of the marker isn't taken as an elevation: the text stays a dot until
    // SetDescElevation is called, while the snap point uses the marker's own z for as long as no
    // elevation is set.
    point.SetMarkerPosition(P3(3, 4, 7));
    EXPECT_EQ(point.elevationText(), CString(L"."));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    point.getOsnapPoints(ZcDb::kOsModeNode, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], P3(3, 4, 7));
    point.SetDescElevation(12.34567);
    // The point's own precision wins when it is set: three decimals give 12.346. With -1 the
    // drawing's precision applies, and one decimal gives 12.3.
    point.setLocalPrecison(3);
    EXPECT_EQ(point.elevationText(), CString(L"12.346"));
    point.setLocalPrecison(-1);
    db()->setLuprec(1);
    EXPECT_EQ(point.elevationText(), CString(L"12.3"));
    // Emptied before each query, so the count covers only that call.
    snaps.removeAll();
    point.getOsnapPoints(ZcDb::kOsModeIns, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], P3(3, 4, 12.34567));
    snaps.removeAll();
    point.getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);
    EXPECT_EQ(point.tableDataFieldPosition(), P3(3, 4, 12.34567));
}

// A rotation about the description position is read as turning the text: the marker stays where it
// is and only the text angle changes. A rotation about another point moves the positions and
// leaves the angle alone.
TEST_F(SurveyPoint, RotationAboutTheDescriptionSetsTheTextAngle) {
    const double a30 = M_PI / 6;
    TqDbPoint point;
    // Set first, because on a new point it would drag the description along and undo a description
    // position set earlier.
    point.SetMarkerPosition(P3(0, 0, 0));
    point.SetDescPosition(P3(10, 0, 0));
    ASSERT_EQ(point.transformBy(ZcGeMatrix3d::rotation(a30, V3::kZAxis, P3(10, 0, 0))), Zcad::eOk);
    EXPECT_NEAR(point.GetDescTextRotate(), a30, 1e-12);
    EXPECT_EQ(point.GetMarkerPosition(), P3(0, 0, 0));
    // Again: the angle is set, not added.
    point.transformBy(ZcGeMatrix3d::rotation(a30, V3::kZAxis, P3(10, 0, 0)));
    EXPECT_NEAR(point.GetDescTextRotate(), a30, 1e-12);
    // rotateBy adds its angle after the transformation.
    TqDbPoint other;
    other.SetMarkerPosition(P3(0, 0, 0));
    other.SetDescPosition(P3(10, 0, 0));
    double angle = a30;
    // The transformation sets the angle to 30 degrees and rotateBy then adds its own 30, so the
    // text ends at 60.
    other.rotateBy(angle, P3(10, 0, 0), V3::kZAxis);
    EXPECT_NEAR(other.GetDescTextRotate(), 2 * a30, 1e-12);
    // About another point both positions move and the rotation stays.
    TqDbPoint moved;
    moved.SetMarkerPosition(P3(0, 0, 0));
    moved.SetDescPosition(P3(10, 0, 0));
    moved.transformBy(ZcGeMatrix3d::rotation(M_PI / 2, V3::kZAxis, P3(0, 0, 0)));
    EXPECT_EQ(moved.GetDescTextRotate(), 0.0);
    EXPECT_TRUE(moved.GetDescPosition().isEqualTo(P3(0, 10, 0)));
    // A uniform scaling about the description position changes nothing.
    TqDbPoint scaled;
    scaled.SetDescTextRotate(0.4);
    // The centre alone doesn't make a transformation a text rotation: this one is centred on the
    // description but has no turn in it, so 0.4 must not be overwritten with 0.
    scaled.transformBy(ZcGeMatrix3d::scaling(2.0, scaled.GetDescPosition()));
    EXPECT_EQ(scaled.GetDescTextRotate(), 0.4);
}

// The single grip sits at the description and moves it without the marker. What counts is that one
// index is passed, not its value: 7 works, while a pair of indexes is ignored.
TEST_F(SurveyPoint, GripsMoveTheDescriptionWithExactlyOneIndex) {
    TqDbPoint point;
    point.SetMarkerPosition(P3(1, 1, 0));
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    point.getGripPoints(grips, modes, ids);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0], P3(1, 1, 0));
    ZcDbIntArray two;
    two.append(0);
    two.append(1);
    point.moveGripPointsAt(two, V3(5, 0, 0));
    EXPECT_EQ(point.GetDescPosition(), P3(1, 1, 0));
    ZcDbIntArray one;
    one.append(7);
    point.moveGripPointsAt(one, V3(5, 0, 0));
    EXPECT_EQ(point.GetDescPosition(), P3(6, 1, 0));
    EXPECT_EQ(point.GetMarkerPosition(), P3(1, 1, 0));
}

// The first marker position given to a new point carries the description with it and ends the
// first placement; later ones move the marker alone.
TEST_F(SurveyPoint, TheFirstPlacementTakesTheDescriptionAlongOnce) {
    TqDbPoint point;
    point.SetMarkerPosition(P3(5, 5, 0));
    EXPECT_EQ(point.GetDescPosition(), P3(5, 5, 0));
    EXPECT_FALSE(point.isFirstPlacement());
    point.SetMarkerPosition(P3(8, 8, 0));
    EXPECT_EQ(point.GetDescPosition(), P3(5, 5, 0));
    // A clone of a new point is still being placed.
    TqDbPoint fresh;
    // The clone is taken before any placement and has to copy that state too, or dragging the copy
    // into place would leave its description behind.
    std::unique_ptr<TqDbPoint> copy(TqDbPoint::cast(fresh.clone()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isFirstPlacement());
}

TEST_F(SurveyPoint, AReopenedDrawingsPointKeepsItsDescriptionOnTheNextMove) {
    auto* point = new TqDbPoint();
    // This order gives the saved point a description away from its marker, so a description
    // dragged along after reading would be noticed.
    point->SetMarkerPosition(P3(1, 2, 0));
    point->SetDescPosition(P3(20, 2, 0));
    addToModelSpace(db(), point);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db()->writeDrawing(bytes), Zcad::eOk);
    // Made without default contents, as the drawing read next supplies them.
    ZcDbDatabase back(false, true);
    ASSERT_EQ(back.readDrawing(bytes), Zcad::eOk) << back.lastFileError();
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(back.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(ms.openStatus(), Zcad::eOk);
    ZcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    TqDbPoint* read = nullptr;
    for (; !it->done(); it->step()) {
        ZcDbEntity* e = nullptr;
        // Opened for write because the point found is edited below. The loop leaves that one open
        // and closes the others as it passes them.
        it->getEntity(e, ZcDb::kForWrite);
        if ((read = TqDbPoint::cast(e))) break;
        e->close();
    }
    // Deleted before the assertion, which would otherwise return from the test and leak it.
    delete it;
    ASSERT_NE(read, nullptr);
    // A point that comes from a file has already been placed. Treated as new, it would lose the
    // description at (20, 2) on its first move.
    EXPECT_FALSE(read->isFirstPlacement());
    read->SetMarkerPosition(P3(3, 3, 0));
    EXPECT_EQ(read->GetDescPosition(), P3(20, 2, 0));
    read->close();
}

// The DWG layout of version 4, item by item.
TEST_F(SurveyPoint, DwgFilingHasItsLayoutAndReadsOlderVersions) {
    using Tag = ZcDbDwgFiler::Tag;
    TqDbPoint point;
    ZcDbRecordingFiler entity, filer;
    point.ZcDbEntity::dwgOutFields(&entity);
    ASSERT_EQ(point.dwgOutFields(&filer), Zcad::eOk);
    // Skips the items of the base class, so the indexes below start at the version number.
    const std::size_t skip = entity.items().size();
    // Signed and unsigned 32-bit values are recorded under the same tag, so flags, kinds and the
    // point number all appear as kInt32.
    const std::vector<Tag> head = {Tag::kInt32,  Tag::kPoint3d, Tag::kInt32,
                                   Tag::kDouble, Tag::kInt32,   Tag::kPoint3d,
                                   Tag::kInt32,  Tag::kDouble,  Tag::kInt32};
    ASSERT_GT(filer.items().size(), skip + head.size());
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, head[i]) << i;
    // The last item is the point's own precision, a single signed byte in which -1 stands for
    // none.
    EXPECT_EQ(filer.items().back().tag, Tag::kInt8);

    // A full round trip.
    TqDbPoint full;
    full.SetMarkerPosition(P3(1, 2, 3));
    full.SetMarkerType(3);
    full.SetMarkerSize(2.5);
    full.SetDescPosition(P3(4, 5, 6));
    full.SetDescTextRotate(0.3);
    full.SetDescNumber(-7);
    full.SetDescElevation(101.25);
    full.SetDescText(L"угол забора");
    full.SetName(L"ГТ-12");
    full.SetCode1(L"a");
    full.SetCode2(L"b");
    full.SetCode3(L"c");
    full.SetDescColorName(colour(140));
    full.SetDescHeight(3.5);
    full.SetNormal(V3(0, 0, -1));
    full.setLocalPrecison(2);
    ZcDbDwgFiler stream;
    full.dwgOutFields(&stream);
    stream.rewind();
    TqDbPoint back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.GetMarkerPosition(), P3(1, 2, 3));
    EXPECT_EQ(back.GetMarkerType(), 3);
    EXPECT_EQ(back.GetMarkerSize(), 2.5);
    EXPECT_EQ(back.GetDescPosition(), P3(4, 5, 6));
    EXPECT_EQ(back.GetDescTextRotate(), 0.3);
    EXPECT_EQ(back.GetDescNumber(), -7);
    EXPECT_EQ(back.GetDescElevation(), 101.25);
    EXPECT_EQ(back.GetDescText(), CString(L"угол забора"));
    EXPECT_EQ(back.GetName(), CString(L"ГТ-12"));
    EXPECT_EQ(back.GetCode3(), CString(L"c"));
    EXPECT_EQ(back.GetDescColorName().colorIndex(), 140);
    EXPECT_EQ(back.GetDescHeight(), 3.5);
    EXPECT_EQ(back.GetNormal(), V3(0, 0, -1));
    EXPECT_EQ(back.localPrecison(), 2);

    // Version 2: no name, name colour or codes; version 1: raw colours.
    for (std::uint32_t version : {1u, 2u}) {
        ZcDbDwgFiler old;
        full.ZcDbEntity::dwgOutFields(&old);
        old.writeUInt32(version);
        old.writePoint3d(P3(9, 9, 9));
        old.writeUInt32(16);
        old.writeDouble(5.0);
        old.writeUInt32(7);
        old.writePoint3d(P3(8, 8, 8));
        old.writeUInt32(0x1000F);
        old.writeDouble(0.0);
        old.writeInt32(12);
        // Version 1 holds the packed colour value as a plain integer, while version 2 lets the
        // colour file itself.
        auto writeColour = [&](int index) {
            if (version == 1)
                old.writeInt32(static_cast<std::int32_t>(colour(index).color()));
            else
                colour(index).dwgOut(&old);
        };
        writeColour(4);
        old.writeDouble(55.5);
        writeColour(5);
        old.writeString(L"old");
        writeColour(6);
        old.writeString(L"Standard");
        old.writeDouble(2.0);
        old.writeVector3d(V3::kZAxis);
        old.rewind();
        // A new target for each version, so values read in the first round can't pass for those of
        // the second.
        TqDbPoint fresh;
        ASSERT_EQ(fresh.dwgInFields(&old), Zcad::eOk) << version;
        EXPECT_EQ(fresh.GetMarkerPosition(), P3(9, 9, 9));
        EXPECT_EQ(fresh.GetDescNumber(), 12);
        EXPECT_EQ(fresh.GetDescElevation(), 55.5);
        EXPECT_EQ(fresh.GetDescColorNumber().colorIndex(), 4);
        EXPECT_EQ(fresh.GetDescColorText().colorIndex(), 6);
        EXPECT_EQ(fresh.GetName(), CString());
        EXPECT_EQ(fresh.GetCode1(), CString());
        EXPECT_EQ(fresh.localPrecison(), -1);
    }

    // A newer version is refused before any field is read.
    ZcDbDwgFiler newer;
    full.ZcDbEntity::dwgOutFields(&newer);
    newer.writeUInt32(5);
    newer.writePoint3d(P3(9, 9, 9));
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    // The point still holds the position from the round trip, not the (9, 9, 9) that follows the
    // version number.
    EXPECT_EQ(back.GetMarkerPosition(), P3(1, 2, 3));

    // A record cut short changes nothing.
    ZcDbDwgFiler cut;
    full.ZcDbEntity::dwgOutFields(&cut);
    cut.writeUInt32(4);
    cut.writePoint3d(P3(9, 9, 9));
    cut.rewind();
    EXPECT_NE(back.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(back.GetMarkerPosition(), P3(1, 2, 3));
}

TEST_F(SurveyPoint, TextsReadAreTakenOnlyFromAWholeRecordOfTheirVersion) {
    // One point's texts must not reach the next point read, an older record
    // keeps the texts it does not hold, and a record cut short after its
    // description text changes no text.
    auto written = [](const wchar_t* text, const wchar_t* name, const wchar_t* code) {
        TqDbPoint p;
        p.SetDescText(text);
        p.SetName(name);
        p.SetCode1(code);
        auto filer = std::make_unique<ZcDbDwgFiler>();
        p.dwgOutFields(filer.get());
        filer->rewind();
        return filer;
    };
    TqDbPoint first, second;
    ASSERT_EQ(first.dwgInFields(written(L"пикет 1", L"ГТ-1", L"k1").get()), Zcad::eOk);
    // Shorter and empty texts follow longer ones, which would show leftovers of the first read.
    ASSERT_EQ(second.dwgInFields(written(L"пк", L"", L"").get()), Zcad::eOk);
    EXPECT_EQ(first.GetDescText(), CString(L"пикет 1"));
    EXPECT_EQ(first.GetName(), CString(L"ГТ-1"));
    EXPECT_EQ(second.GetDescText(), CString(L"пк"));
    EXPECT_EQ(second.GetName(), CString());
    EXPECT_EQ(second.GetCode1(), CString());
    EXPECT_EQ(second.GetDescStyle(), CString(L"Standard"));

    // Version 2 holds no name and no codes: the point keeps its own.
    ZcDbDwgFiler old;
    first.ZcDbEntity::dwgOutFields(&old);
    old.writeUInt32(2);
    old.writePoint3d(P3(1, 1, 1));
    old.writeUInt32(16);
    old.writeDouble(5.0);
    old.writeUInt32(7);
    old.writePoint3d(P3(2, 2, 2));
    old.writeUInt32(0x1000F);
    old.writeDouble(0.0);
    old.writeInt32(3);
    colour(2).dwgOut(&old);
    old.writeDouble(10.0);
    colour(1).dwgOut(&old);
    old.writeString(L"старый");
    colour(3).dwgOut(&old);
    old.writeString(L"Standard");
    old.writeDouble(2.0);
    old.writeVector3d(V3::kZAxis);
    old.rewind();
    // Another record is read between the two reads of the first point, so a name or code left over
    // from it would turn up there in place of "ГТ-1" and "k1".
    ASSERT_EQ(second.dwgInFields(written(L"x", L"чужое имя", L"чужой код").get()), Zcad::eOk);
    ASSERT_EQ(first.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(first.GetDescText(), CString(L"старый"));
    EXPECT_EQ(first.GetName(), CString(L"ГТ-1"));
    EXPECT_EQ(first.GetCode1(), CString(L"k1"));

    // Cut after the description text: nothing changes.
    ZcDbDwgFiler cut;
    first.ZcDbEntity::dwgOutFields(&cut);
    cut.writeUInt32(4);
    cut.writePoint3d(P3(1, 1, 1));
    cut.writeUInt32(16);
    cut.writeDouble(5.0);
    cut.writeUInt32(7);
    cut.writePoint3d(P3(2, 2, 2));
    cut.writeUInt32(0x1000F);
    cut.writeDouble(0.0);
    cut.writeInt32(3);
    colour(2).dwgOut(&cut);
    cut.writeDouble(10.0);
    colour(1).dwgOut(&cut);
    cut.writeString(L"новый");
    colour(3).dwgOut(&cut);
    cut.rewind();
    EXPECT_NE(first.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(first.GetDescText(), CString(L"старый"));
    EXPECT_EQ(first.GetName(), CString(L"ГТ-1"));
}

TEST_F(SurveyPoint, DefaultAndOwnStylesAndTextsRoundTripAndStayApart) {
    // The bytes of a new point are those of its fields written one by one:
    // "." as the description and "Standard" as the style.
    TqDbPoint fresh;
    ZcDbDwgFiler written, expected;
    ASSERT_EQ(fresh.dwgOutFields(&written), Zcad::eOk);
    fresh.ZcDbEntity::dwgOutFields(&expected);
    expected.writeUInt32(4);
    expected.writePoint3d(P3(0, 0, 0));
    expected.writeUInt32(16);
    expected.writeDouble(5.0);
    expected.writeUInt32(7);
    expected.writePoint3d(P3(0, 0, 0));
    expected.writeUInt32(0x1000F);
    expected.writeDouble(0.0);
    expected.writeInt32(0);
    colour(2).dwgOut(&expected);
    // An unset elevation is filed as its marker value like any other number; there is no separate
    // flag for it.
    expected.writeDouble(TqDbPoint::kUnsetElevation);
    colour(1).dwgOut(&expected);
    expected.writeString(L".");
    colour(3).dwgOut(&expected);
    expected.writeString(L"");
    ZcCmColor().dwgOut(&expected);
    expected.writeString(L"Standard");
    expected.writeDouble(2.0);
    expected.writeVector3d(V3::kZAxis);
    for (int i = 0; i < 3; ++i) expected.writeString(L"");
    expected.writeInt8(-1);
    EXPECT_SAME_RECORD(written.bytes(), expected.bytes());

    // A style of its own (the drawing data takes any name) and texts of its
    // own survive the file, a clone and the next point read.
    TqDbPoint own;
    // SetDescStyle takes only styles that exist in the drawing, so a foreign style name is brought
    // in through the drawing data. The count of 1 makes sure the name was found between its tabs.
    CString data = own.GetDrawingData();
    ASSERT_EQ(data.Replace(L"\tStandard\t", L"\tУзкий\t"), 1);
    own.SetDrawingData(data);
    own.SetDescText(L"пикет");
    own.SetName(L"ГТ-7");
    own.SetCode2(L"знак");
    ASSERT_EQ(own.GetDescStyle(), CString(L"Узкий"));
    // The assertions leave only the lambda, so a failed read shows up again in the checks that
    // follow it.
    auto reread = [](const TqDbPoint& source, TqDbPoint& target) {
        ZcDbDwgFiler stream;
        ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
        stream.rewind();
        ASSERT_EQ(target.dwgInFields(&stream), Zcad::eOk);
    };
    TqDbPoint first, second, third;
    reread(own, first);
    // Reading the default point between two reads of the other one checks both changes of style,
    // from its own to the default and back.
    reread(fresh, second);  // the default style after one of its own
    reread(own, third);
    for (const TqDbPoint* p : {&first, &third}) {
        EXPECT_EQ(p->GetDescStyle(), CString(L"Узкий"));
        EXPECT_EQ(p->GetDescText(), CString(L"пикет"));
        EXPECT_EQ(p->GetName(), CString(L"ГТ-7"));
        EXPECT_EQ(p->GetCode2(), CString(L"знак"));
    }
    EXPECT_EQ(second.GetDescStyle(), CString(L"Standard"));
    EXPECT_EQ(second.GetDescText(), CString(L"."));
    EXPECT_EQ(second.GetName(), CString());
    EXPECT_EQ(second.GetCode2(), CString());

    // Points read with the same texts hold them apart: changing one changes
    // no other, nor the point cloned from it.
    std::unique_ptr<TqDbPoint> clone(static_cast<TqDbPoint*>(first.clone()));
    first.SetDescText(L"опора");
    first.SetName(L"");
    first.SetCode2(L"знак 2");
    // The drawing data carries the style but none of the texts, so this brings back "Standard"
    // without touching what was set just above.
    first.SetDrawingData(fresh.GetDrawingData());
    EXPECT_EQ(first.GetDescStyle(), CString(L"Standard"));
    for (const TqDbPoint* p : {&third, clone.get()}) {
        EXPECT_EQ(p->GetDescStyle(), CString(L"Узкий"));
        EXPECT_EQ(p->GetDescText(), CString(L"пикет"));
        EXPECT_EQ(p->GetName(), CString(L"ГТ-7"));
        EXPECT_EQ(p->GetCode2(), CString(L"знак"));
    }
    // The same bytes out as the point they were read from.
    ZcDbDwgFiler again, original;
    third.dwgOutFields(&again);
    own.dwgOutFields(&original);
    EXPECT_SAME_RECORD(again.bytes(), original.bytes());
}

TEST_F(SurveyPoint, DescriptionTextsAreCutAt255) {
    TqDbPoint point;
    point.SetDescText(CString(std::wstring(300, L'ж').c_str()));
    EXPECT_EQ(point.GetDescText().GetLength(), 255);
}

TEST_F(SurveyPoint, DxfRoundTripKeepsColoursAndTheLeaderFlag) {
    TqDbPoint point;
    point.SetDescColorNumber(colour(10));
    point.SetDescColorElevation(colour(20));
    point.SetDescColorText(colour(30));
    ZcCmColor rgb;
    // The name gets a true colour while the other three use indexes, so both kinds of colour pass
    // through the file. It is compared as a whole colour, not by its index.
    rgb.setRGB(12, 34, 56);
    point.SetDescColorName(rgb);
    point.SetLeaderVisible(0);
    point.SetName(L"N1");
    point.SetCode2(L"K2");
    ZcDbDxfFiler out;
    ASSERT_EQ(point.dxfOutFields(&out), Zcad::eOk);
    ZcDbDxfFiler in;
    // The written items are fed straight back, so no text form of the file takes part in this
    // round trip.
    in.setItems(out.items());
    TqDbPoint back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.GetDescColorNumber().colorIndex(), 10);
    EXPECT_EQ(back.GetDescColorElevation().colorIndex(), 20);
    EXPECT_EQ(back.GetDescColorText().colorIndex(), 30);
    EXPECT_EQ(back.GetDescColorName(), rgb);
    EXPECT_EQ(back.GetLeaderVisible(), 0);
    EXPECT_EQ(back.GetName(), CString(L"N1"));
    EXPECT_EQ(back.GetCode2(), CString(L"K2"));
    EXPECT_FALSE(back.isFirstPlacement());

    // The groups after the subclass marker, in order.
    std::vector<int> codes;
    bool after = false;
    for (const auto& item : out.items()) {
        if (item.code == 100 && item.text == L"TqDbPoint")
            after = true;
        else if (after)
            codes.push_back(item.code);
    }
    const std::vector<int> expected = {70, 10, 90, 40, 91, 11,  92, 50, 93, 94, 40,
                                       94, 1,  94, 7,  40, 210, 1,  94, 1,  1,  1};
    EXPECT_EQ(codes, expected);

    // Version 1 gives its colours as indexes in group 63.
    std::vector<ZcDbDxfFiler::Item> v1 = out.items();
    const int indexes[] = {41, 42, 43, 44};
    int colourPlace = 0;
    for (auto& item : v1) {
        if (item.code == 70) item.integer = 1;
        if (item.code == 94) {
            item.code = 63;
            item.integer = indexes[colourPlace++];
        }
    }
    // Confirms that exactly four colours were rewritten before the result is read.
    ASSERT_EQ(colourPlace, 4);
    ZcDbDxfFiler old;
    old.setItems(v1);
    TqDbPoint fromOld;
    ASSERT_EQ(fromOld.dxfInFields(&old), Zcad::eOk) << old.errorMessage();
    EXPECT_EQ(fromOld.GetDescColorNumber().colorIndex(), 41);
    EXPECT_EQ(fromOld.GetDescColorElevation().colorIndex(), 42);
    EXPECT_EQ(fromOld.GetDescColorText().colorIndex(), 43);
    EXPECT_EQ(fromOld.GetDescColorName().colorIndex(), 44);

    // An item out of its place stops the reading.
    std::vector<ZcDbDxfFiler::Item> items = out.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 91) {
            items[i].code = 95;
            break;
        }
    ZcDbDxfFiler bad;
    bad.setItems(items);
    TqDbPoint broken;
    EXPECT_EQ(broken.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 91");
    // A missing version group has its own message.
    items = out.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 70) {
            items[i].code = 71;
            break;
        }
    ZcDbDxfFiler noVersion;
    noVersion.setItems(items);
    EXPECT_EQ(broken.dxfInFields(&noVersion), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(noVersion.errorMessage(), L"\nError: expected object version group code 70");
}

TEST_F(SurveyPoint, DrawingDataOfANewPointIsExactAndCopies) {
    TqDbPoint point;
    // The index of the name's colour is taken from the point itself and not written out as a
    // number, so the expected text follows that default.
    const int nameIndex = point.GetDescColorName().colorIndex();
    const CString expected =
        L"0.000000\t0.000000\t0.000000\t16\t5.000000\t7\t65551\t0.000000\t2\t1\t3\t" +
        CString(std::to_wstring(nameIndex).c_str()) + L"\tStandard\t2.000000";
    EXPECT_EQ(point.GetDrawingData(), expected);

    TqDbPoint source;
    source.SetMarkerPosition(P3(1, 1, 0));
    source.SetDescPosition(P3(7, 8, 9));
    source.SetMarkerType(2);
    source.SetDescTextRotate(0.25);
    source.SetDescColorName(colour(44));
    source.SetDescHeight(3.0);
    TqDbPoint target;
    // Takes over position, marker kind, text angle, colours and height in one go. The marker
    // position isn't part of the data, so the target's stays at the origin.
    target.SetDrawingData(source.GetDrawingData());
    EXPECT_EQ(target.GetDrawingData(), source.GetDrawingData());
    EXPECT_EQ(target.GetDescPosition(), P3(7, 8, 9));
    EXPECT_EQ(target.GetMarkerPosition(), P3(0, 0, 0));
    // Unreadable tokens leave their fields.
    target.SetDrawingData(L"x\t\t\t2\t");
    EXPECT_EQ(target.GetDescPosition(), P3(7, 2, 9));
    target.SetDrawingData(L"");
    EXPECT_EQ(target.GetDescPosition(), P3(7, 2, 9));
}

TEST_F(SurveyPoint, ExplodeAndModelsGiveHostEntities) {
    TqDbPoint point;
    point.SetMarkerPosition(P3(2, 3, 4));
    point.SetDescElevation(50.0);
    ZcDbVoidPtrArray parts;
    // The caller owns the parts and has to delete them, here as with the models below.
    ASSERT_EQ(point.explode(parts), Zcad::eOk);
    EXPECT_GE(parts.length(), 5);  // cross, circle and three texts
    for (void* p : parts) delete static_cast<ZcDbEntity*>(p);
    ZcDbVoidPtrArray flat, solid;
    ASSERT_TRUE(point.model2d(flat));
    ASSERT_TRUE(point.model3d(solid));
    ASSERT_EQ(flat.length(), 1);
    ASSERT_EQ(solid.length(), 1);
    // The flat model drops the height to 0. The solid one takes the description's elevation 50,
    // not the marker's z of 4.
    EXPECT_EQ(static_cast<ZcDbPoint*>(flat[0])->position(), P3(2, 3, 0));
    EXPECT_EQ(static_cast<ZcDbPoint*>(solid[0])->position(), P3(2, 3, 50));
    delete static_cast<ZcDbEntity*>(flat[0]);
    delete static_cast<ZcDbEntity*>(solid[0]);
}

// Property matching copies how a point looks, not what it says. A source value that is too small
// to use is passed over and the target keeps its own: the size stays 3.0 and the height stays at
// the default 2.0.
TEST_F(SurveyPoint, MatchPropertiesCopiesTheDisplaySettingsOnly) {
    TqDbPoint source, target;
    source.SetMarkerType(3);
    source.SetMarkerCircle(1);
    source.SetMarkerSize(0.005);  // too small: not copied
    source.SetMarkerSizeFlag(0);
    source.SetDescColorNumber(colour(11));
    source.SetDescHeight(0.0);  // not positive: not copied
    source.SetDescTextRotate(1.0);
    source.SetDescVisibleText(0);
    source.SetDescVisibleName(0);
    source.SetLeaderVisible(0);
    source.SetDescNumber(99);
    source.SetDescColorName(colour(77));
    target.SetMarkerSize(3.0);
    tqobApplication()->m_matchProp.copyProperties(&source, &target, 0);
    EXPECT_EQ(target.GetMarkerType(), 3);
    EXPECT_EQ(target.GetMarkerCircle(), 1);
    EXPECT_EQ(target.GetMarkerSize(), 3.0);
    EXPECT_EQ(target.GetMarkerSizeFlag(), 0);
    EXPECT_EQ(target.GetDescColorNumber().colorIndex(), 11);
    EXPECT_EQ(target.GetDescHeight(), 2.0);
    EXPECT_EQ(target.GetDescTextRotate(), 1.0);
    EXPECT_EQ(target.GetDescVisibleText(), 0);
    EXPECT_EQ(target.GetDescVisibleName(), 1);  // the name line is not copied
    // The leader switch belongs to what stays behind: the source has it off and the target keeps
    // it on.
    EXPECT_EQ(target.GetLeaderVisible(), 1);
    EXPECT_EQ(target.GetDescNumber(), 0);
    EXPECT_NE(target.GetDescColorName().colorIndex(), 77);
}

TEST_F(SurveyPoint, StylesMustExistInTheWorkingDrawing) {
    TqDbPoint point;
    // An unknown name is ignored without an error and the previous style stays.
    point.SetDescStyle(L"NoSuchStyle");
    EXPECT_EQ(point.GetDescStyle(), CString(L"Standard"));
}

TEST_F(SurveyPoint, ScaleAndMoveKeepTheUnsetElevation) {
    TqDbPoint point;
    point.SetMarkerPosition(P3(1, 1, 1));
    point.SetDescPosition(P3(3, 1, 1));
    // Both positions scale about the base point, axis by axis: the description goes from x = 3 to
    // 1 + 2 × 2 = 5, and the heights from 1 to 4. The unset elevation must stay out of this, or
    // its marker value would turn into an ordinary number.
    point.scale(P3(1, 1, 0), ZcGeScale3d(2, 3, 4));
    EXPECT_EQ(point.GetMarkerPosition(), P3(1, 1, 4));
    EXPECT_EQ(point.GetDescPosition(), P3(5, 1, 4));
    EXPECT_EQ(point.GetDescElevation(), TqDbPoint::kUnsetElevation);
    point.SetDescElevation(10);
    point.scale(P3(0, 0, 2), ZcGeScale3d(1, 1, 2));
    // Once set, the elevation scales about the base height like a z coordinate: 2 + (10 - 2) × 2 =
    // 18.
    EXPECT_EQ(point.GetDescElevation(), 18.0);
    // The argument is the marker's new position, not an offset. The description keeps its distance
    // of 4 along X.
    point.move(P3(0, 0, 0));
    EXPECT_EQ(point.GetMarkerPosition(), P3(0, 0, 0));
    EXPECT_EQ(point.GetDescPosition(), P3(4, 0, 0));
}

}  // namespace

// The design point's data, setters and filing.
#include "tqsurfaceobjects/tqdbredpoint.h"

#include <cmath>
#include <vector>

#include "sftesting.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zeducs.h"

namespace {

using RedPoint = tqsftest::LoadedSurface;
using V3 = ZcGeVector3d;
using P3 = ZcGePoint3d;
using Tag = ZcDbDwgFiler::Tag;

// At the default text height of 2.6 these come to 2.0 and 1.2. The first is the sideways gap
// between the board point and a text, the second the vertical gap, and the expected offsets below
// are built from them.
constexpr double kF = 2.6 * 0.7692307692307692;
constexpr double kG = 2.6 * 0.4615384615384615;

// Compares component by component, so a failure shows which axis is off and `what` names the text.
// The z check matters too, because it catches a height that has leaked into an offset expected to
// be flat.
void expectNear(const V3& actual, const V3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// The four stored offsets, read back through the offset getters.
struct Offsets {
    // offsetsOf fills this by position, so the order here must stay red, black, work, description;
    // a swap would still compile and would mix up the texts.
    V3 red, black, work, description;
};
Offsets offsetsOf(const TqDbRedPoint& point) {
    // The position getters give absolute places, so the board point is subtracted to get back to
    // what is stored. With the board at (15, 25, 3) and the red text at (16, 26, 9) the red offset
    // is (1, 1, 6).
    const P3 tp = point.textPosition();
    return {point.RedPosition() - tp, point.BlackPosition() - tp, point.WorkPosition() - tp,
            point.DescriptPosition() - tp};
}

// A UCS turned about Z by the angle, for the test's time.
struct TurnedUcs {
    // Sets the current UCS, which is shared by the whole session, so an instance belongs in a
    // narrow block around the one call that should see the turned frame.
    explicit TurnedUcs(double angle) {
        ZcGeMatrix3d turned;
        turned.setToRotation(angle, V3::kZAxis);
        // A non-fatal check is needed here: the ASSERT macros return from the enclosing function
        // with a value expression, which a constructor does not accept.
        EXPECT_EQ(zcedSetCurrentUCS(turned), Zcad::eOk);
    }
    // Goes back to the identity and not to the UCS found at construction, so nested instances
    // would lose the outer turn as soon as the inner one ends.
    ~TurnedUcs() { zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity); }
};

TEST_F(RedPoint, ANewPointHasItsDefaultsAndTheDefaultLayoutOfLocationZero) {
    TqDbRedPoint point;
    EXPECT_EQ(point.visibilityMask(), 0);
    EXPECT_EQ(point.type(), 1);
    EXPECT_DOUBLE_EQ(point.textHeight(), 2.6);
    EXPECT_EQ(point.textStyleName(), CString(L"STANDARD"));
    EXPECT_DOUBLE_EQ(point.koefMarkerText(), 1.0);
    EXPECT_EQ(point.boardLocation(), TqDbRedPoint::kBoardAround);
    EXPECT_TRUE(point.markerTurn());
    EXPECT_TRUE(point.textTurn());
    EXPECT_FALSE(point.isTextOrientByAxisX());
    EXPECT_EQ(point.normal(), V3::kZAxis);
    EXPECT_EQ(point.typeString(), CString(L"Опорная точка"));
    EXPECT_EQ(static_cast<int>(point.entityType()), 401);
    CLSID id{};
    // Fatal on failure, since the two checks after it read `id`. They pin only the first field and
    // the last byte of the class ID.
    ASSERT_EQ(point.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xC5D1EDDAu);
    EXPECT_EQ(id.Data4[7], 0xDE);

    tagDataForDraw d;
    // Nothing is visible yet, but the default layout still measures the texts, and the widths it
    // leaves in `d` are needed for the left-hand offsets below.
    point.calcData(d, TqDbRedPoint::kDefaultLayout);
    const Offsets o = offsetsOf(point);
    expectNear(o.red, V3(kF, kG, 0), "red");
    // An offset marks the lower left of a text, so the black one has to drop by the gap and its
    // own height: -1.2 - 2.6 = -3.8.
    expectNear(o.black, V3(kF, -kG - 2.6, 0), "black");
    // Texts left of the board point are placed by their far end: the start is moved back by the
    // gap and the text's width, so that the text stops at x = -2.0 however long it is.
    expectNear(o.work, V3(-kF - d.workTextExtents.x, kG, 0), "work");
    expectNear(o.description, V3(-kF - d.descriptionTextExtents.x, -kG - 2.6, 0), "description");
}

TEST_F(RedPoint, ElevationsAreTrimmedAndTheWorkElevationSetsTheRedOne) {
    TqDbRedPoint point;
    // The elevation is rounded on the way in, not when it is shown: 100.126 is stored as 100.13,
    // two decimals being in force here.
    ASSERT_EQ(point.setRedElevation(100.126), Zcad::eOk);
    EXPECT_DOUBLE_EQ(point.redElevation(), 100.13);
    point.setBlackElevation(98.2);
    // The work elevation is not a value of its own. Setting it moves the red elevation to black
    // plus work, 98.2 + 1.5 = 99.7, and leaves the black one as it was.
    ASSERT_EQ(point.setWorkElevation(1.5), Zcad::eOk);
    EXPECT_DOUBLE_EQ(point.redElevation(), 99.7);
    EXPECT_DOUBLE_EQ(point.blackElevation(), 98.2);
    // Read back as 99.7 - 98.2, which binary doubles do not give as exactly 1.5, hence the
    // tolerance.
    EXPECT_NEAR(point.workElevation(), 1.5, 1e-9);
    // Another precision trims to it.
    tqsfSetRedPointTrimPrecison(0);
    // With no decimals kept, the half rounds up: 12.5 becomes 13.
    point.setBlackElevation(12.5);
    EXPECT_DOUBLE_EQ(point.blackElevation(), 13.0);
    EXPECT_DOUBLE_EQ(point.workElevation(), point.redElevation() - point.blackElevation());
}

TEST_F(RedPoint, BoardLocationsAreCheckedAndTheSameOneKeepsTheOffsets) {
    TqDbRedPoint point;
    // Moves the red text off its default place of (2.0, 1.2), so that a kept offset and a reset
    // one can be told apart below.
    point.setRedPosition(P3(7, 8, 0));
    const Offsets before = offsetsOf(point);
    // The locations run from 0 to 2, so 3 is the first value out of range. The cast is the only
    // way to pass it, and the setter must refuse it without touching the stored location.
    EXPECT_EQ(point.setBoardLocation(static_cast<TqDbRedPoint::BoardLocation>(3)),
              Zcad::eInvalidInput);
    EXPECT_EQ(point.boardLocation(), TqDbRedPoint::kBoardAround);
    // Setting the location already in force succeeds but must not lay the texts out again, or a
    // text moved by hand would jump back.
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardAround), Zcad::eOk);
    expectNear(offsetsOf(point).red, before.red, "kept");
    ASSERT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardBelowTexts), Zcad::eOk);
    // A real change does reset the layout. Here the red text stands above the black one, so its
    // offset is one text height and two gaps: 2.6 + 2 * 1.2 = 5.0.
    expectNear(offsetsOf(point).red, V3(kF, 2.6 + 2 * kG, 0), "location 1");
    ASSERT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardAboveTexts), Zcad::eOk);
    // With the board above, the black text is the lower of the two and lies two heights and two
    // gaps down: -2 * (2.6 + 1.2) = -7.6.
    expectNear(offsetsOf(point).black, V3(kF, -2 * (2.6 + kG), 0), "location 2");
}

TEST_F(RedPoint, TheTextAngleZeroesTheAxisAngleAndTheNormalSetsItAgain) {
    TqDbRedPoint point;
    ASSERT_EQ(point.setNormal(V3::kZAxis, V3::kYAxis), Zcad::eOk);
    EXPECT_NEAR(point.textAxisAngle(), M_PI / 2, 1e-12);
    // The text direction angle and the axis angle are alternatives: giving the first clears the
    // second, so the quarter turn set through the normal is gone after this call.
    point.setTextDirAngle(0.3);
    EXPECT_DOUBLE_EQ(point.textDirAngle(), 0.3);
    EXPECT_EQ(point.textAxisAngle(), 0.0);
    // The normal is stored at unit length, so (0, 0, 2) reads back as the Z axis, and the
    // direction -X gives an axis angle of half a turn.
    EXPECT_EQ(point.setNormal(V3(0, 0, 2), V3(-1, 0, 0)), Zcad::eOk);
    EXPECT_NEAR(point.textAxisAngle(), M_PI, 1e-12);
    EXPECT_EQ(point.normal(), V3::kZAxis);
    // A zero normal is refused and changes nothing.
    EXPECT_EQ(point.setNormal(V3(0, 0, 0), V3::kXAxis), Zcad::eInvalidInput);
    EXPECT_NEAR(point.textAxisAngle(), M_PI, 1e-12);
    // A zero direction leaves the axis angle 0.
    EXPECT_EQ(point.setNormal(V3::kXAxis, V3(0, 0, 0)), Zcad::eOk);
    EXPECT_EQ(point.textAxisAngle(), 0.0);
    EXPECT_EQ(point.normal(), V3::kXAxis);
}

TEST_F(RedPoint, TheMaskShowsWithoutMovingAndAVisibilitySetterResetsTheLayout) {
    TqDbRedPoint point;
    point.setRedPosition(P3(5, 5, 0));
    const Offsets before = offsetsOf(point);
    // 0x1F turns on the leader and the four texts at once. Unlike the single visibility setters,
    // the mask setter leaves the offsets alone.
    ASSERT_EQ(point.setVisibilityMask(0x1F), Zcad::eOk);
    EXPECT_EQ(point.visibilityMask(), 0x1F);
    expectNear(offsetsOf(point).red, before.red, "mask");
    point.setLeaderVisibility(false);
    EXPECT_EQ(point.visibilityMask(), 0x1E);
    // The red text is already shown under 0x1E, so the mask does not change, yet the call still
    // puts the red offset back to its default of (2.0, 1.2).
    point.setRedElevationVisibility(true);
    expectNear(offsetsOf(point).red, V3(kF, kG, 0), "reset");
}

TEST_F(RedPoint, TheTextStyleMustExistInTheWorkingDrawing) {
    TqDbRedPoint point;
    // An unknown style is refused with code 163 and the former name stays in place.
    EXPECT_EQ(point.setTextStyleName(L"Нет такого"), static_cast<Zcad::ErrorStatus>(163));
    EXPECT_EQ(point.textStyleName(), CString(L"STANDARD"));
    // The name is kept as the caller spelled it, which is why the getter then gives "Standard" and
    // no longer the default "STANDARD".
    EXPECT_EQ(point.setTextStyleName(L"Standard"), Zcad::eOk);
    EXPECT_EQ(point.textStyleName(), CString(L"Standard"));
}

TEST_F(RedPoint, PositionsCarryTheirHeightAndTheBoardCarriesTheTexts) {
    TqDbRedPoint point;
    // The board has no height of its own: its z follows the marker, so 30 shows up in the text
    // position although only the marker was set.
    point.setPosition(P3(1, 2, 30));
    EXPECT_EQ(point.textPosition().z, 30.0);
    const Offsets before = offsetsOf(point);
    // A two-dimensional setter, so the height of 30 must survive it. The texts are stored relative
    // to the board and move along with it, leaving their offsets unchanged.
    point.setTextPosition(ZcGePoint2d(4, 5));
    EXPECT_EQ(point.textPosition(), P3(4, 5, 30));
    EXPECT_EQ(point.textPosition2d(), ZcGePoint2d(4, 5));
    expectNear(offsetsOf(point).black, before.black, "board");
}

TEST_F(RedPoint, TheUcsFrameCanBeKeptAsThePointsOwn) {
    TqDbRedPoint point;
    point.setTextOrientByAxisX(true);
    EXPECT_TRUE(point.isTextOrientByAxisX());
    {
        TurnedUcs turned(M_PI / 6);
        // Switching the flag off fixes the frame of the UCS current at that moment as the point's
        // own. The angle is checked after the UCS has gone back to the identity, which proves that
        // it was stored and is not looked up each time.
        point.setTextOrientByAxisX(false);
    }
    EXPECT_NEAR(point.textAxisAngle(), M_PI / 6, 1e-12);
}

TEST_F(RedPoint, ARoundTripKeepsTheMembersAndDropsTheOffsetsHeight) {
    TqDbRedPoint point;
    point.setNumber(17);
    point.setPointType(2);
    point.setRedElevation(101.25);
    point.setBlackElevation(100.5);
    point.setDescription(L"угол дома");
    point.setPosition(P3(10, 20, 3));
    point.setTextPosition(ZcGePoint2d(15, 25));
    point.setType(4);
    point.setMarkerDirAngle(0.25);
    point.setTextDirAngle(0.5);
    point.setVisibilityMask(0x1F);
    point.setSurfaceName(L"Проект");
    point.setColumnIndicator(true);
    point.setRedPosition(P3(16, 26, 9));
    point.setKoefMarkerText(1.5);
    point.setEndLeader(true);
    point.setVerticalLine(true);
    // Changing the location lays the texts out afresh and discards the red position set above, so
    // that position is given again right after this.
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardAboveTexts), Zcad::eOk);
    // The height 9 is 6 above the board's 3, which gives an offset of (1, 1, 6). Only x and y are
    // filed, so a copy read back has (1, 1, 0).
    point.setRedPosition(P3(16, 26, 9));
    ZcCmColor red;
    red.setColorIndex(1);
    point.setRedElevationColor(red);

    ZcDbDwgFiler filer;
    ASSERT_EQ(point.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at its end, so without this the read below would find nothing.
    filer.rewind();
    TqDbRedPoint back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.number(), 17);
    EXPECT_EQ(back.pointType(), 2);
    EXPECT_DOUBLE_EQ(back.redElevation(), 101.25);
    EXPECT_DOUBLE_EQ(back.blackElevation(), 100.5);
    EXPECT_EQ(back.description(), CString(L"угол дома"));
    EXPECT_EQ(back.position(), P3(10, 20, 3));
    // The board is filed as a plane point, and its z of 3 is taken from the marker position on
    // reading.
    EXPECT_EQ(back.textPosition(), P3(15, 25, 3));
    EXPECT_EQ(back.type(), 4);
    EXPECT_DOUBLE_EQ(back.markerDirAngle(), 0.25);
    EXPECT_DOUBLE_EQ(back.textDirAngle(), 0.5);
    EXPECT_EQ(back.visibilityMask(), 0x1F);
    EXPECT_EQ(back.surfaceName(), CString(L"Проект"));
    EXPECT_TRUE(back.ColumnIndicator());
    EXPECT_DOUBLE_EQ(back.koefMarkerText(), 1.5);
    EXPECT_TRUE(back.isEndLeader());
    EXPECT_TRUE(back.isVerticalLine());
    EXPECT_EQ(back.boardLocation(), TqDbRedPoint::kBoardAboveTexts);
    EXPECT_EQ(back.redElevationColor().colorIndex(), 1);
    // The offset keeps x and y; its height is not filed.
    expectNear(offsetsOf(back).red, V3(1, 1, 0), "red offset");
    expectNear(offsetsOf(back).black, offsetsOf(point).black, "black offset");
}

TEST_F(RedPoint, ARecordingFilerShowsTheThirtyThreeItems) {
    TqDbRedPoint point;
    ZcDbRecordingFiler entity, colour, filer;
    // The base class part and a single colour are recorded on their own first. The expected list
    // is then built from them, so the test does not depend on how many items either of them
    // writes.
    point.ZcDbEntity::dwgOutFields(&entity);
    ZcCmColor().dwgOut(&colour);
    ASSERT_EQ(point.dwgOutFields(&filer), Zcad::eOk);
    std::vector<ZcDbRecordingFiler::Item> expected = entity.items();
    auto add = [&](Tag tag, std::size_t width) { expected.push_back({tag, width}); };
    add(Tag::kInt16, 2);   // 1 version
    add(Tag::kInt32, 4);   // 2 number
    add(Tag::kInt8, 1);    // 3 point kind
    add(Tag::kDouble, 8);  // 4 red
    add(Tag::kDouble, 8);  // 5 black
    // A string's width varies with its content, so the positions of the three strings are
    // remembered; their width of 0 is a placeholder that the comparison skips, while their tags
    // are still checked.
    const std::size_t description = expected.size();
    add(Tag::kString, 0);  // 6 description
    add(Tag::kPoint3d, 24);
    add(Tag::kPoint2d, 16);
    add(Tag::kInt8, 1);
    add(Tag::kBool, 1);
    add(Tag::kDouble, 8);  // 11 marker angle
    const std::size_t style = expected.size();
    add(Tag::kString, 0);  // 12 text style
    add(Tag::kDouble, 8);
    add(Tag::kDouble, 8);
    add(Tag::kBool, 1);
    for (int i = 0; i < 4; ++i)
        for (const auto& item : colour.items()) expected.push_back(item);
    add(Tag::kInt8, 1);  // 20 mask
    const std::size_t surface = expected.size();
    add(Tag::kString, 0);  // 21 surface name
    add(Tag::kBool, 1);
    // The four text offsets are filed as plane vectors, which is where their height is lost.
    for (int i = 0; i < 4; ++i) add(Tag::kVector2d, 16);
    add(Tag::kBool, 1);
    add(Tag::kVector3d, 24);
    add(Tag::kDouble, 8);
    add(Tag::kDouble, 8);
    add(Tag::kBool, 1);
    add(Tag::kBool, 1);
    add(Tag::kInt8, 1);  // 33 board location
    // Must be fatal, because the loop below indexes both lists by the same counter. The item names
    // are printed so that a missing or extra item can be found.
    ASSERT_EQ(filer.items().size(), expected.size()) << filer.itemNames();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(filer.items()[i].tag, expected[i].tag) << i;
        if (i != description && i != style && i != surface)
            EXPECT_EQ(filer.items()[i].width, expected[i].width) << i;
    }
    // 32 items of the point's own after the version, colours counted once each.
    EXPECT_EQ(expected.size() - entity.items().size() - 4 * colour.items().size() + 4, 33u);
}

// A record of an older version, written item by item as that version did.
void writeVersion4(const TqDbRedPoint& entityPart, ZcDbDwgFiler& filer) {
    // The reader takes the base class part before the version number, so a handmade record has to
    // begin with it as well.
    entityPart.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(4);
    filer.writeUInt32(5);
    filer.writeUInt8(1);
    filer.writeDouble(50.0);
    filer.writeDouble(49.0);
    filer.writeString(L"старая");
    filer.writePoint3d(P3(1, 1, 2));
    filer.writePoint2d(ZcGePoint2d(4, 4));
    filer.writeUInt8(3);
    filer.writeBool(false);
    // The style name comes straight after the flag; the marker angle that the current format files
    // between them does not exist in this version.
    filer.writeString(L"Standard");
    filer.writeDouble(3.0);
    filer.writeDouble(0.1);
    filer.writeBool(false);
    for (int i = 0; i < 4; ++i) ZcCmColor().dwgOut(&filer);
    filer.writeUInt8(0x0F);
    filer.writeString(L"Старая поверхность");
    filer.writeBool(false);
    // Writes (0, 0), (1, -1), (2, -2) and (3, -3), so that each offset can be recognised; the
    // description comes last. The record ends here, without the items that the current format
    // adds.
    for (int i = 0; i < 4; ++i) filer.writeVector2d(ZcGeVector2d(i, -i));
}

TEST_F(RedPoint, AVersionFourRecordKeepsTheNewerMembersAndTakesTheUcsFrame) {
    TqDbRedPoint source;
    ZcDbDwgFiler filer;
    writeVersion4(source, filer);
    filer.rewind();
    TqDbRedPoint point;
    // The values set from here on differ from the defaults, so that after the read it is clear
    // which members an older record leaves alone and which it resets.
    point.setKoefMarkerText(3.0);
    point.setEndLeader(true);
    point.setVerticalLine(true);
    point.setMarkerDirAngle(0.7);
    EXPECT_EQ(point.setNormal(V3::kXAxis, V3::kYAxis), Zcad::eOk);
    point.setTextOrientByAxisX(true);
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardBelowTexts), Zcad::eOk);
    {
        // The turn is in force only during the read. A record without a frame takes that of the
        // current UCS, which is how the axis angle of 60 degrees gets into the point.
        TurnedUcs turned(M_PI / 3);
        ASSERT_EQ(point.dwgInFields(&filer), Zcad::eOk);
    }
    EXPECT_EQ(point.number(), 5);
    EXPECT_EQ(point.description(), CString(L"старая"));
    EXPECT_EQ(point.textPosition(), P3(4, 4, 2));
    EXPECT_EQ(point.type(), 3);
    EXPECT_DOUBLE_EQ(point.textHeight(), 3.0);
    EXPECT_EQ(point.visibilityMask(), 0x0F);
    expectNear(offsetsOf(point).description, V3(3, -3, 0), "description offset");
    EXPECT_DOUBLE_EQ(point.koefMarkerText(), 3.0);
    EXPECT_TRUE(point.isEndLeader());
    EXPECT_TRUE(point.isVerticalLine());
    EXPECT_DOUBLE_EQ(point.markerDirAngle(), 0.7);
    EXPECT_FALSE(point.isTextOrientByAxisX());
    // The X axis normal set before the read is replaced, not kept: a UCS turned about Z still has
    // Z as its normal. The board location likewise falls back to the default.
    EXPECT_EQ(point.normal(), V3::kZAxis);
    EXPECT_NEAR(point.textAxisAngle(), M_PI / 3, 1e-12);
    EXPECT_EQ(point.boardLocation(), TqDbRedPoint::kBoardAround);
}

TEST_F(RedPoint, ANewerVersionIsRefusedAndAShortRecordChangesNothing) {
    TqDbRedPoint source;
    ZcDbDwgFiler newer;
    source.ZcDbEntity::dwgOutFields(&newer);
    // A record with a version above the known ones must be refused before any member is read, so
    // the number 3 set below has to survive.
    newer.writeUInt16(8);
    newer.rewind();
    TqDbRedPoint point;
    point.setNumber(3);
    EXPECT_EQ(point.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(point.number(), 3);

    ZcDbDwgFiler shortRecord;
    source.ZcDbEntity::dwgOutFields(&shortRecord);
    shortRecord.writeUInt16(7);
    shortRecord.writeUInt32(99);
    shortRecord.rewind();
    // The record breaks off after the number, and only failure is required, not a certain code.
    // The 99 that was already read must not reach the point, so members may be assigned only once
    // the whole record has been read.
    EXPECT_NE(point.dwgInFields(&shortRecord), Zcad::eOk);
    EXPECT_EQ(point.number(), 3);
}

// A version-3 record: the marker at `position`, the board at `board`, the
// four texts' absolute places (work, red, black, description).
void writeVersion3(ZcDbDwgFiler& filer, const P3& position, const P3& board,
                   const P3 (&places)[4]) {
    TqDbRedPoint source;
    source.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(3);
    filer.writeUInt32(8);
    filer.writeUInt8(0);
    filer.writeDouble(10.0);
    filer.writeDouble(9.0);
    filer.writeString(L"");
    filer.writePoint3d(position);
    // This version files the board with a height of its own, unlike the plane point of later ones.
    filer.writePoint3d(board);
    filer.writeUInt8(1);
    filer.writeBool(true);
    filer.writeString(L"Standard");
    filer.writeDouble(2.6);
    filer.writeDouble(0.0);
    filer.writeBool(true);
    for (int i = 0; i < 4; ++i) ZcCmColor().dwgOut(&filer);
    filer.writeUInt8(0x1F);
    filer.writeString(L"");
    filer.writeBool(true);  // read and discarded
    filer.writeBool(false);
    // The order is work, red, black, description, and the callers' arrays must follow it.
    for (const P3& place : places) filer.writePoint3d(place);
    filer.rewind();
}

TEST_F(RedPoint, AVersionThreeRecordTurnsItsAbsoluteTextPlacesIntoOffsets) {
    ZcDbDwgFiler filer;
    // The board's height of 5 is dropped in favour of the marker's 1. The offsets are the places
    // minus the board: red at (12, 1) less (10, 0) gives (2, 1), and work at (7, 1) gives (-3, 1).
    writeVersion3(filer, P3(0, 0, 1), P3(10, 0, 5),
                  {P3(7, 1, 1), P3(12, 1, 1), P3(12, -3, 1), P3(7, -3, 1)});
    TqDbRedPoint point;
    ASSERT_EQ(point.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(point.textPosition(), P3(10, 0, 1));
    expectNear(offsetsOf(point).red, V3(2, 1, 0), "red");
    expectNear(offsetsOf(point).work, V3(-3, 1, 0), "work");
    expectNear(offsetsOf(point).black, V3(2, -3, 0), "black");
    expectNear(offsetsOf(point).description, V3(-3, -3, 0), "description");

    // A board behind the marker was stored as drawn, mirrored along the board.
    ZcDbDwgFiler behind;
    writeVersion3(behind, P3(20, 0, 0), P3(10, 0, 0),
                  {P3(7, 1, 0), P3(12, 1, 0), P3(12, -3, 0), P3(7, -3, 0)});
    TqDbRedPoint flipped;
    ASSERT_EQ(flipped.dwgInFields(&behind), Zcad::eOk);
    // The drawing layout is needed for the board width, which depends on the measured texts and so
    // cannot be written as a constant.
    tagDataForDraw d;
    flipped.calcData(d, TqDbRedPoint::kDrawingLayout);
    ASSERT_EQ(d.flipped, 1);
    // Two marker gaps and the board width, so 4.0 plus the wider of the red and black texts. The x
    // of each place read is moved by this to get the unmirrored offset, and y stays as it is.
    const double shift = 2 * kF + d.boardWidth;
    expectNear(offsetsOf(flipped).red, V3(2 + shift, 1, 0), "flipped red");
    expectNear(offsetsOf(flipped).description, V3(-3 + shift, -3, 0), "flipped description");
}

TEST_F(RedPoint, AVersionOneRecordGivesItsColoursAsPackedValues) {
    TqDbRedPoint source;
    ZcCmColor blue;
    blue.setColorIndex(5);
    ZcDbDwgFiler filer;
    source.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(1);
    filer.writeUInt32(2);
    filer.writeUInt8(3);
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
    filer.writeString(L"d");
    filer.writePoint3d(P3(1, 1, 1));
    filer.writePoint3d(P3(5, 5, 9));
    filer.writeUInt8(2);
    filer.writeBool(true);
    filer.writeString(L"Standard");
    filer.writeDouble(2.0);
    filer.writeDouble(0.0);
    filer.writeBool(true);
    // Here a colour is one packed 32-bit integer, not the colour object's own record as in the
    // later versions.
    for (int i = 0; i < 4; ++i) filer.writeInt32(static_cast<std::int32_t>(blue.color()));
    filer.writeUInt8(0x03);
    // The record stops at the surface name. The column flag and the offsets are not in it, and the
    // two are treated differently: the flag is cleared and the offsets stay.
    filer.writeString(L"s");
    filer.rewind();
    TqDbRedPoint point;
    point.setColumnIndicator(true);
    point.setRedPosition(P3(3, 3, 0));
    const V3 kept = offsetsOf(point).red;
    ASSERT_EQ(point.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(point.workElevationColor().colorIndex(), 5);
    EXPECT_EQ(point.descriptionColor().colorIndex(), 5);
    EXPECT_EQ(point.textPosition(), P3(5, 5, 1));
    EXPECT_FALSE(point.ColumnIndicator());
    expectNear(offsetsOf(point).red, kept, "kept offset");
    EXPECT_EQ(point.surfaceName(), CString(L"s"));
}

TEST_F(RedPoint, DxfKeepsTheNumberAndTheSurfaceNameOnly) {
    TqDbRedPoint point;
    point.setNumber(41);
    point.setSurfaceName(L"Рельеф");
    point.setDescription(L"не в DXF");
    point.setRedElevation(5.5);
    ZcDbDxfFiler out;
    ASSERT_EQ(point.dxfOutFields(&out), Zcad::eOk);
    std::vector<int> codes;
    bool after = false;
    // Items before the class's own subclass marker belong to the base classes and are passed over;
    // only the codes after it are compared, and their order counts.
    for (const auto& item : out.items()) {
        if (item.code == 100 && item.text == L"TqDbRedPoint")
            after = true;
        else if (after)
            codes.push_back(item.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{70, 90, 2}));
    ZcDbDxfFiler in;
    in.setItems(out.items());
    // A fresh point, so the empty description and the zero elevation show that those members did
    // not travel through DXF.
    TqDbRedPoint back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.number(), 41);
    EXPECT_EQ(back.surfaceName(), CString(L"Рельеф"));
    EXPECT_EQ(back.description(), CString());
    EXPECT_EQ(back.redElevation(), 0.0);

    // Returns a copy of the good record with the first item of code `from` renumbered, so that the
    // reader misses exactly one code it expects.
    auto withCode = [&](int from, int to) {
        std::vector<ZcDbDxfFiler::Item> items = out.items();
        for (auto& item : items)
            if (item.code == from) {
                item.code = to;
                break;
            }
        return items;
    };
    ZcDbDxfFiler noVersion;
    noVersion.setItems(withCode(70, 71));
    EXPECT_EQ(back.dxfInFields(&noVersion), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(noVersion.errorMessage(), L"\nError: expected object version group code 70");
    ZcDbDxfFiler noName;
    noName.setItems(withCode(2, 3));
    EXPECT_EQ(back.dxfInFields(&noName), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(noName.errorMessage(), L"\nError: expected group code 2");
    std::vector<ZcDbDxfFiler::Item> newer = out.items();
    for (auto& item : newer)
        if (item.code == 70) item.integer = 8;
    ZcDbDxfFiler future;
    future.setItems(newer);
    EXPECT_EQ(back.dxfInFields(&future), Zcad::eMakeMeProxy);
}

TEST_F(RedPoint, TableFieldsGiveTheRowAndLeaveAnUnknownKindsTextAlone) {
    TqDbRedPoint point;
    point.setNumber(9);
    point.setSurfaceName(L"Проект");
    point.setRedElevation(10.5);
    point.setBlackElevation(10.0);
    point.setDescription(L"ось");
    point.setPosition(P3(3, 4, 5));
    EXPECT_EQ(point.tableDataFieldPosition(), P3(3, 4, 5));
    const wchar_t* const kinds[] = {L"1 - Планировки", L"2 - На осях дорог",
                                    L"3 - В углах отмостки", L"4 - Картограммы"};
    for (unsigned char kind = 0; kind < 5; ++kind) {
        point.setPointType(kind);
        // The kind text starts with a marker value meaning "as it was". Kinds 0 to 3 overwrite it,
        // while kind 4 has no name and must leave it, with the call still returning true and
        // filling in the other fields.
        int number = 0;
        CString surface, kindText = L"как было", description;
        double red = 0, work = 0, black = 0;
        ASSERT_TRUE(point.tableDataFieldRedPointData(number, surface, kindText, red, work, black,
                                                     description));
        EXPECT_EQ(number, 9);
        EXPECT_EQ(surface, CString(L"Проект"));
        EXPECT_EQ(kindText, CString(kind < 4 ? kinds[kind] : L"как было")) << int(kind);
        EXPECT_DOUBLE_EQ(red, 10.5);
        EXPECT_DOUBLE_EQ(work, 0.5);
        EXPECT_DOUBLE_EQ(black, 10.0);
        EXPECT_EQ(description, CString(L"ось"));
    }
}

}  // namespace

// The design point's grips, snaps, listing and copies.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "sftesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using Grips = tqsftest::LoadedSurface;
using V3 = ZcGeVector3d;
using P3 = ZcGePoint3d;

// Holds the grip data that getGripPoints allocates and the caller has to delete, and frees it even
// when a fatal check leaves the test early. Pass it by reference, since a copy would delete the
// same grips twice.
struct OwnedGrips {
    ZcDbGripDataPtrArray grips;
    ~OwnedGrips() {
        for (int i = 0; i < grips.length(); ++i) delete grips[i];
    }
    // A grip carries its kind as a small integer stored in the pointer value itself. The pointer
    // is never to be followed, only cast back.
    int kindAt(int i) const {
        return static_cast<int>(reinterpret_cast<std::intptr_t>(grips[i]->appData()));
    }
};

// Fills an out parameter instead of returning the grips, because the ASSERT macros work only in
// functions that return void. A fatal failure here ends the helper, not the calling test.
void gripsOf(const TqDbRedPoint& point, OwnedGrips& out) {
    ASSERT_EQ(const_cast<TqDbRedPoint&>(point).getGripPoints(out.grips, 1.0, 5, V3::kZAxis, 0),
              Zcad::eOk);
}

// Packs a kind the same way as the grips do, so that a test can drag a grip without asking for the
// grips first.
ZcDbVoidPtrArray appData(int kind) {
    ZcDbVoidPtrArray data;
    data.append(reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)));
    return data;
}

tagDataForDraw drawn(const TqDbRedPoint& point) {
    tagDataForDraw d;
    point.calcData(d, TqDbRedPoint::kDrawingLayout);
    return d;
}

TEST_F(Grips, AHiddenPointHasOnlyTheBoardGripAndAShownOneHasFive) {
    TqDbRedPoint point;
    point.setTextPosition(ZcGePoint2d(10, 5));
    {
        OwnedGrips g;
        gripsOf(point, g);
        ASSERT_EQ(g.grips.length(), 1);
        EXPECT_EQ(g.grips[0]->gripPoint(), P3(10, 5, 0));
        EXPECT_EQ(g.kindAt(0), TqDbRedPoint::kGripBoard);
        EXPECT_EQ(g.grips[0]->worldDraw(), nullptr);
        EXPECT_EQ(g.grips[0]->bitFlags(), 8u);
    }
    point.setVisibilityMask(0x1F);
    OwnedGrips g;
    gripsOf(point, g);
    ASSERT_EQ(g.grips.length(), 5);
    const tagDataForDraw d = drawn(point);
    // Listed in the order of the grip kinds 1 to 5, which lets the loop check kind and place by
    // the same index. The text grips sit at the drawn places, not at the stored offsets.
    const P3 expected[] = {P3(10, 5, 0), d.redTextPoint, d.blackTextPoint, d.workTextPoint,
                           d.descriptionTextPoint};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.kindAt(i), i + 1);
        EXPECT_EQ(g.grips[i]->gripPoint(), expected[i]) << i;
        EXPECT_EQ(g.grips[i]->bitFlags(), 8u);
        if (i > 0) EXPECT_NE(g.grips[i]->worldDraw(), nullptr);
    }
    // The column layout keeps only the board grip.
    point.setColumnIndicator(true);
    // A second holder, because `g` still owns the five grips from before.
    OwnedGrips column;
    gripsOf(point, column);
    EXPECT_EQ(column.grips.length(), 1);
}

TEST_F(Grips, TheTextGripDrawsAFilledHexagonAndItsOutline) {
    TqDbRedPoint point;
    point.setVisibilityMask(TqDbRedPoint::kShowRed);
    OwnedGrips g;
    gripsOf(point, g);
    ASSERT_EQ(g.grips.length(), 2);
    tqheadless::RecordingWorldDraw wd;
    // The drawing function gets the grip size as its last argument, 2.0 here, and the expected
    // radius below follows from it.
    ASSERT_TRUE(g.grips[1]->worldDraw()(g.grips[1], &wd, ZcDbObjectId::kNull,
                                        ZcDbGripOperations::kHotGrip, nullptr, 2.0));
    const auto polygons = wd.ofKind(tqheadless::RecordedPrimitive::Kind::kPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
    EXPECT_EQ(polygons[1].traits.colorIndex, 8);
    // Six corners and the first one again, which closes the outline.
    ASSERT_EQ(polygons[0].points.size(), 7u);
    EXPECT_EQ(polygons[0].points[0], polygons[0].points[6]);
    const P3 c = g.grips[1]->gripPoint();
    // The divisor is the cosine of 30 degrees, so the grip size is the distance from the centre to
    // a side and the corners lie further out: 2.0 / 0.866 = 2.309.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(polygons[0].points[i].distanceTo(c), 2.0 / 0.8660254037844387, 1e-9) << i;
    // The first corner lies 30 degrees above the UCS X axis.
    EXPECT_NEAR(polygons[0].points[0].y - c.y, (2.0 / 0.8660254037844387) * 0.5, 1e-9);
}

TEST_F(Grips, DraggingMovesTheBoardOrOneText) {
    TqDbRedPoint point;
    point.setTextPosition(ZcGePoint2d(10, 5));
    point.setVisibilityMask(0x1F);
    const P3 tp = point.textPosition();
    // Both offsets are taken before any drag, since the checks compare offsets and not absolute
    // places: a text's drag must change its own offset alone, and the board's drag none.
    const V3 red = point.RedPosition() - tp, black = point.BlackPosition() - tp;
    ASSERT_EQ(point.moveGripPointsAt(appData(TqDbRedPoint::kGripRed), V3(1, 0, 0), 0), Zcad::eOk);
    EXPECT_EQ(point.RedPosition() - point.textPosition(), red + V3(1, 0, 0));
    EXPECT_EQ(point.BlackPosition() - point.textPosition(), black);
    // Moving the board carries the texts along through their offsets, while the marker stays where
    // it is.
    ASSERT_EQ(point.moveGripPointsAt(appData(TqDbRedPoint::kGripBoard), V3(0, 2, 0), 0), Zcad::eOk);
    EXPECT_EQ(point.textPosition(), tp + V3(0, 2, 0));
    EXPECT_EQ(point.BlackPosition() - point.textPosition(), black);
    EXPECT_EQ(point.position(), P3(0, 0, 0));
}

TEST_F(Grips, InAFlippedLayoutTheDraggedTextLandsWhereItWasDragged) {
    TqDbRedPoint point;
    // The board lies left of the marker, so the leader runs backwards and the texts are drawn
    // mirrored.
    point.setTextPosition(ZcGePoint2d(-10, 5));
    point.setVisibilityMask(0x1F);
    const P3 before = drawn(point).redTextPoint;
    ASSERT_EQ(drawn(point).flipped, 1);
    // The mirrored x is the board's x less the offset and the text width, so a drag by -1.5 has to
    // raise the stored x offset by 1.5. Adding the drag unchanged would send the text the other
    // way.
    ASSERT_EQ(point.moveGripPointsAt(appData(TqDbRedPoint::kGripRed), V3(-1.5, 0.5, 0), 0),
              Zcad::eOk);
    EXPECT_NEAR(drawn(point).redTextPoint.distanceTo(before + V3(-1.5, 0.5, 0)), 0.0, 1e-9);
}

TEST_F(Grips, NodeAndInsertionSnapsGiveThePositionAndOthersNothing) {
    TqDbRedPoint point;
    point.setPosition(P3(4, 5, 6));
    // Kept away from the marker, so that a snap to the board point would be noticed.
    point.setTextPosition(ZcGePoint2d(10, 10));
    const struct {
        ZcDb::OsnapMode mode;
        int count;
    } cases[] = {{ZcDb::kOsModeNode, 1},
                 {ZcDb::kOsModeIns, 1},
                 {ZcDb::kOsModeEnd, 0},
                 {ZcDb::kOsModeMid, 0}};
    for (const auto& c : cases) {
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        ASSERT_EQ(point.getOsnapPoints(c.mode, 0, P3(), P3(), ZcGeMatrix3d::kIdentity, snaps, ids),
                  Zcad::eOk);
        ASSERT_EQ(snaps.length(), c.count) << int(c.mode);
        if (c.count) EXPECT_EQ(snaps[0], P3(4, 5, 6));
    }
}

// Right-aligns the label to 32 columns, with two spaces before the value. A label longer than 32
// characters would make the unsigned padding wrap round, so such lines have to be put together by
// hand.
std::wstring listingLine(const std::wstring& label, const std::wstring& value) {
    return L"\n" + std::wstring(32 - label.size(), L' ') + label + L"  " + value;
}

TEST_F(Grips, TheListingGivesTheThirteenLinesAndPrintsADescriptionUnchanged) {
    // Two decimals for lengths, to match the "%.2f" used to build the expected lines.
    db()->setLuprec(2);
    TqDbRedPoint point;
    point.setNumber(12);
    point.setRedElevation(101.5);
    point.setBlackElevation(100.25);
    // The percent sign is deliberate test data: a description used as a format string would come
    // out changed.
    point.setDescription(L"уклон 5% к югу");
    point.setPosition(P3(1, 2, 3));
    point.setTextPosition(ZcGePoint2d(11, 12));
    point.setRedPosition(P3(13, 14, 3));
    zcedCommandLine().clearTranscript();
    point.list();
    const std::wstring t = zcedCommandLine().transcript();
    const P3 desc = point.DescriptPosition(), black = point.BlackPosition(),
             work = point.WorkPosition();
    auto xyz = [](const P3& p) {
        auto f = [](double v) {
            wchar_t buffer[64];
            std::swprintf(buffer, 64, L"%.2f", v);
            return std::wstring(buffer);
        };
        return L"X= " + f(p.x) + L"  Y= " + f(p.y) + L"  Z= " + f(p.z);
    };
    const std::wstring expected = listingLine(L"Номер точки:", L"12") +
                                  listingLine(L"\"Красная\" отметка:", L"101.50") +
                                  listingLine(L"\"Черная\" отметка:", L"100.25") +
                                  listingLine(L"\"Рабочая\" отметка:", L"1.25") +
                                  listingLine(L"Описание:", L"уклон 5% к югу") + L"\n" +
                                  listingLine(L"Позиция маркера:", xyz(P3(1, 2, 3))) +
                                  listingLine(L"Позиция дескриптора:", xyz(desc)) +
                                  listingLine(L"Позиция \"красной\" отметки:", xyz(P3(13, 14, 3))) +
                                  listingLine(L"Позиция \"черной\" отметки:", xyz(black)) +
                                  listingLine(L"Позиция \"рабочей\" отметки:", xyz(work)) +
                                  listingLine(L"Позиция описания:", xyz(desc));
    // Searched for as one block, so the lines must follow each other in this order without a gap,
    // whatever is printed before them.
    EXPECT_NE(t.find(expected), std::wstring::npos);
    EXPECT_EQ(t.find(L"Направление выдавливания"), std::wstring::npos);

    // A normal other than the UCS's is listed last.
    EXPECT_EQ(point.setNormal(V3(0, 0, -1), V3::kXAxis), Zcad::eOk);
    zcedCommandLine().clearTranscript();
    point.list();
    const std::wstring tilted = zcedCommandLine().transcript();
    // This label has 42 characters, too long for listingLine, so it is expected without any
    // padding.
    const std::wstring label = L"Направление выдавливания относительно ПСК:";
    EXPECT_NE(tilted.find(L"\n" + label + L"  X= 0.00  Y= 0.00  Z= -1.00"), std::wstring::npos);
}

TEST_F(Grips, CloneCopiesEverythingWhileDeepAndWblockClonesYieldNothing) {
    TqDbRedPoint point;
    point.setNumber(77);
    point.setSurfaceName(L"Проект");
    point.setRedPosition(P3(5, 6, 0));
    point.setVisibilityMask(0x15);
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardAboveTexts), Zcad::eOk);
    // The new board location has just reset the offsets, so the red position is set again to give
    // the clone something other than a default to copy.
    point.setRedPosition(P3(5, 6, 0));
    std::unique_ptr<TqDbRedPoint> copy(TqDbRedPoint::cast(point.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number(), 77);
    EXPECT_EQ(copy->surfaceName(), CString(L"Проект"));
    EXPECT_EQ(copy->RedPosition(), P3(5, 6, 0));
    EXPECT_EQ(copy->visibilityMask(), 0x15);
    EXPECT_EQ(copy->boardLocation(), TqDbRedPoint::kBoardAboveTexts);
    EXPECT_EQ(TqDbRedPoint::cast(nullptr), nullptr);

    const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbRedPoint());
    ZcDbObjectPointer<TqDbRedPoint> inDrawing(id, ZcDb::kForRead);
    ASSERT_EQ(inDrawing.openStatus(), Zcad::eOk);
    ZcDbIdMapping map;
    // A dummy non-null value, never followed. Only because of it does the null found afterwards
    // prove that the call wrote to the pointer; success together with a null object means that no
    // clone was made.
    ZcDbObject* made = reinterpret_cast<ZcDbObject*>(1);
    EXPECT_EQ(inDrawing->deepClone(nullptr, made, map), Zcad::eOk);
    EXPECT_EQ(made, nullptr);
    made = reinterpret_cast<ZcDbObject*>(1);
    EXPECT_EQ(inDrawing->wblockClone(nullptr, made, map), Zcad::eOk);
    EXPECT_EQ(made, nullptr);
}

}  // namespace

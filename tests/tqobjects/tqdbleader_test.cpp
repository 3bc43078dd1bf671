/*
 * Checks a leader: a path polyline with a marker at its first vertex, an annotation at its last
 * one, either a circle or a shelf with one or two texts, and a list of named tags. Leaders are
 * built by makePath or filled(), then drawn into a recorder or exploded, and the resulting shapes
 * are measured. worldDraw also works out the circle centre that circleCenter() and the snap points
 * report, so those checks draw first. The filing tests send a filled leader through DWG and DXF
 * and compare the result with expectSame.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tqobjects/tqdbleader.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using P3 = ZcGePoint3d;
using V3 = ZcGeVector3d;
using Kind = tqheadless::RecordedPrimitive::Kind;
using tqheadless::RecordedPrimitive;

using Leader = tqobjectstest::LoadedObjects;

// A leader from (0, 0) to (10, 0) and on to (20, 5).
void makePath(TqDbLeader& leader) {
    // This polyline is gone when the function returns, while tests read the vertices back from the
    // leader later, so the leader must not depend on it.
    ZcDbPolyline path;
    path.addVertexAt(0, ZcGePoint2d(0, 0));
    path.addVertexAt(1, ZcGePoint2d(10, 0));
    path.addVertexAt(2, ZcGePoint2d(20, 5));
    leader.setPolyLine(&path);
}

// Gives the path of a picture in a "pictures" directory under the working directory. The directory
// is made first, since writing a file does not create it, and one that exists already is no error.
std::filesystem::path leaderPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST_F(Leader, ANewLeaderListsItsDefaults) {
    TqDbLeader leader;
    zcedCommandLine().clearTranscript();
    leader.list();
    const std::wstring t = zcedCommandLine().transcript();
    // The strings include the leading newline and the padding, so the column layout is tested
    // along with the values. The newline after the upper text's label shows that an empty string
    // prints nothing there.
    for (const wchar_t* line : {L"\n                  Тип выноски:         kCircleOneTxt",
                                L"\n                  Тип маркера:         kIsNull",
                                L"\n                  Верхний текст:       \n",
                                L"\n                  Угол поворота:       0.00",
                                L"\n                  Высота текста:       2.00",
                                L"\n                  Стиль текста:        Standard",
                                L"\n                  Ширина линии:        0.00"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t.size();
    CLSID id{};
    leader.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x75D7364Bu);
    EXPECT_EQ(id.Data4[7], 0x32);
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbLeader");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"TQDBLEADER");
    // create() builds a leader from the class descriptor alone, without naming the C++ type. The
    // result belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ZcRxObject> made(cls->create());
    EXPECT_NE(TqDbLeader::cast(made.get()), nullptr);
}

TEST_F(Leader, SettersIgnoreWhatTheyCannotTake) {
    TqDbLeader leader;
    // A height of zero or below is ignored and 2.0 stays. The width has a different limit: 0.0 is
    // taken, while -1.0 is ignored and leaves 0.5.
    for (double bad : {0.0, -1.0}) {
        leader.setTxtHeight(bad);
        EXPECT_EQ(leader.txtHeight(), 2.0);
    }
    leader.setWidthLine(0.5);
    leader.setWidthLine(-1.0);
    EXPECT_EQ(leader.widthLine(), 0.5);
    leader.setWidthLine(0.0);
    EXPECT_EQ(leader.widthLine(), 0.0);
    // The flags come in as integers, and 5 counts as set just as 1 does.
    leader.setFlip(5);
    EXPECT_TRUE(leader.isFlip());
    leader.setNearToCircle(0);
    EXPECT_FALSE(leader.isNearToCircle());
}

TEST_F(Leader, TagsAreUniqueByExactName) {
    TqDbLeader leader;
    EXPECT_EQ(leader.addTag(L"ПК", L"12"), 1);
    // A second add under the same name returns 0 and keeps the first value, so "12" is read back
    // below and not "13". Names that differ in case are separate tags, which makes two tags after
    // three calls.
    EXPECT_EQ(leader.addTag(L"ПК", L"13"), 0);
    EXPECT_EQ(leader.addTag(L"пк", L"14"), 1);
    EXPECT_EQ(leader.numTags(), 2);
    CString name, value;
    EXPECT_EQ(leader.valueTag(L"ПК", value), 1);
    EXPECT_EQ(value, CString(L"12"));
    // Two tags have the indices 0 and 1, so -1 and 2 are the nearest ones outside at either end.
    for (int bad : {-1, 2}) EXPECT_EQ(leader.tagAt(bad, name, value), 0);
    EXPECT_EQ(leader.tagAt(1, name, value), 1);
    EXPECT_EQ(name, CString(L"пк"));
    EXPECT_EQ(leader.setValueTag(L"ПК", L"20"), 1);
    // setValueTag changes a tag that exists and does not add a missing one.
    EXPECT_EQ(leader.setValueTag(L"нет", L"20"), 0);
    EXPECT_EQ(leader.removeTag(L"нет"), 0);
    EXPECT_EQ(leader.removeTag(L"ПК"), 1);
    EXPECT_EQ(leader.numTags(), 1);
}

TEST_F(Leader, TheShelfIsThreeHeightsLongAndTheTextStandsAboveIt) {
    TqDbLeader leader;
    makePath(leader);
    leader.setType(TqDbLeader::kLineOneTxt);
    leader.setUpString(L"Колодец");
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(leader.worldDraw(&wd));
    // The shelf: from the last vertex (20, 5) to 2a = 3h = 6 further on.
    bool shelf = false;
    // With the default height of 2 the shelf runs from x = 20 to 20 + 3 × 2 = 26. It is recorded
    // from its far end back to the vertex, so the points are matched in that order.
    for (const RecordedPrimitive& p : wd.primitives())
        if (p.points.size() >= 2 && p.points.front().isEqualTo(P3(26, 5, 0)) &&
            p.points.back().isEqualTo(P3(20, 5, 0)))
            shelf = true;
    EXPECT_TRUE(shelf);
    const auto texts = wd.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Колодец");
    // The base line lies 0.68 above the shelf at y = 5. For a text, center holds the start of the
    // base line, so half the width is added below to reach the shelf's middle, (20 + 26) / 2 = 23.
    EXPECT_NEAR(texts[0].center.y, 5.68, 1e-9);
    // Centred on the shelf's middle.
    EXPECT_NEAR(texts[0].center.x + texts[0].width / 2, 23.0, 1e-6);
}

TEST_F(Leader, TheTwoTextsSetTheirLinesNineTenthsOfTheUsualSpacingApart) {
    TqDbLeader leader;
    makePath(leader);
    leader.setType(TqDbLeader::kLineTwoTxt);
    leader.setTxtHeight(2.0);
    // \P is the paragraph break of formatted text, so each string gives two lines and the recorder
    // holds four texts: the upper pair first, then the lower pair, each from top to bottom.
    leader.setUpString(L"К1\\PК2");
    leader.setDownString(L"Н1\\PН2");
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(leader.worldDraw(&wd));
    const auto texts = wd.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 4u);
    // 0.9 × 5/3 of the height between the base lines of each text.
    EXPECT_NEAR(texts[0].center.y - texts[1].center.y, 0.9 * 5.0 / 3.0 * 2.0, 1e-9);
    // The spacing comes to 0.9 × 5/3 × 2.0 = 3.0 for both texts.
    EXPECT_NEAR(texts[2].center.y - texts[3].center.y, 0.9 * 5.0 / 3.0 * 2.0, 1e-9);
    // The upper text's last line stands 0.2 h above the shelf, the lower
    // text's first line hangs 0.2 h under it.
    EXPECT_NEAR(texts[1].center.y, 5.0 + 0.4, 1e-9);
    // The lower text hangs from its top, but the base line is what is recorded, so a full height
    // comes off as well: 5.0 - 0.4 - 2.0 = 2.6. The upper text's last line is at 5.4, which puts
    // its first at 8.4.
    EXPECT_NEAR(texts[2].center.y, 5.0 - 0.4 - 2.0, 1e-9);
}

TEST_F(Leader, TheCircleSitsOnTheLastSegmentsExtension) {
    TqDbLeader leader;
    makePath(leader);
    leader.setUpString(L"7");
    tqheadless::RecordingWorldDraw wd;
    // This drawing computes the centre that circleCenter() and getOsnapPoints report below.
    leader.worldDraw(&wd);
    const V3 u = V3(10, 5, 0).normal();
    // u is about (0.894, 0.447), which puts the centre near (22.68, 6.34). The distance of 3.0 is
    // half the shelf length of 6 that goes with the default height.
    const P3 centre = P3(20, 5, 0) + u * 3.0;
    EXPECT_TRUE(leader.circleCenter().isEqualTo(centre));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    leader.getOsnapPoints(ZcDb::kOsModeCen, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    // The centre comes last in the list, so last() finds it whatever other snap points come before
    // it.
    ASSERT_GE(snaps.length(), 1);
    EXPECT_TRUE(snaps.last().isEqualTo(centre));
    // Before the first drawing the centre offered is the origin.
    TqDbLeader fresh;
    makePath(fresh);
    ZcGePoint3dArray early;
    fresh.getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d(), early, ids);
    ASSERT_GE(early.length(), 1);
    EXPECT_EQ(early.last(), P3(0, 0, 0));
    // Flip without near-to-circle: a last segment running right to left
    // puts the circle to the left of the last vertex.
    TqDbLeader back;
    ZcDbPolyline path;
    path.addVertexAt(0, ZcGePoint2d(10, 0));
    path.addVertexAt(1, ZcGePoint2d(0, 0));
    back.setPolyLine(&path);
    back.setNearToCircle(0);
    back.setFlip(1);
    tqheadless::RecordingWorldDraw wb;
    back.worldDraw(&wb);
    // The path ends at (0, 0) heading left, and 3 further in that direction is (-3, 0).
    EXPECT_TRUE(back.circleCenter().isEqualTo(P3(-3, 0, 0)));
    EXPECT_TRUE(
        tqheadless::writeSvg(leaderPicture("leader.svg"), tqheadless::renderSvg(wd.primitives())));
}

TEST_F(Leader, MarkersWithoutAWidthUseATenth) {
    TqDbLeader leader;
    makePath(leader);
    // Without an annotation no circle or shelf gets in the way of the search for the marker. The
    // line width stays at its default of 0, so the marker's size must come from the tenth used in
    // its place.
    leader.setType(static_cast<TqDbLeader::Type>(9));  // no annotation
    leader.setTypeArrow(TqDbLeader::kIsArrow);
    tqheadless::RecordingWorldDraw wd;
    leader.worldDraw(&wd);
    bool arrow = false;
    // The arrow: a two-vertex polyline from the first vertex, 0.5 long.
    for (const RecordedPrimitive& p : wd.ofKind(Kind::kPline))
        if (p.points.size() == 2 && p.points[0] == P3(0, 0, 0) &&
            std::fabs(p.points[1].x - 0.5) < 1e-9)
            arrow = true;
    EXPECT_TRUE(arrow);
    // Exploded, the arrow is a polyline from the first vertex, 0.5 long,
    // widening from 0 to 2 × 0.1.
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(leader.explode(parts), Zcad::eOk);
    int arrows = 0;
    // Each part belongs to the caller, so the loop deletes it whether it is the arrow or not.
    for (void* p : parts) {
        auto* pl = ZcDbPolyline::cast(static_cast<ZcRxObject*>(p));
        ZcGePoint2d first, second;
        // -1 is not a width, so the checks below fail if getWidthsAt leaves these untouched.
        double start = -1, end = -1;
        // The leader's path starts at (0, 0) too but has three vertices, so asking for exactly two
        // keeps it from being counted as an arrow.
        if (pl && pl->numVerts() == 2 && pl->getPointAt(0, first) == Zcad::eOk &&
            first == ZcGePoint2d(0, 0)) {
            pl->getPointAt(1, second);
            pl->getWidthsAt(0, start, end);
            EXPECT_NEAR(first.distanceTo(second), 0.5, 1e-9);
            EXPECT_EQ(start, 0.0);
            EXPECT_NEAR(end, 0.2, 1e-12);
            ++arrows;
        }
        delete static_cast<ZcDbEntity*>(p);
    }
    EXPECT_EQ(arrows, 1);
    TqDbLeader dot;
    makePath(dot);
    dot.setType(static_cast<TqDbLeader::Type>(9));
    dot.setTypeArrow(TqDbLeader::kIsCircle);
    tqheadless::RecordingWorldDraw wdot;
    dot.worldDraw(&wdot);
    bool ring = false;
    // The leader's path has three points as well, but its first two are 10 apart, so the distance
    // of 0.1 is what picks out the ring.
    for (const RecordedPrimitive& p : wdot.ofKind(Kind::kPline))
        if (p.points.size() == 3 && std::fabs(p.points[0].distanceTo(p.points[1]) - 0.1) < 1e-9)
            ring = true;
    EXPECT_TRUE(ring);
}

TEST_F(Leader, ExplodeLeavesTheLeaderAndTransformKeepsTheRotation) {
    TqDbLeader leader;
    makePath(leader);
    leader.setRotate(0.3);
    leader.setUpString(L"A");
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(leader.explode(parts), Zcad::eOk);
    EXPECT_GT(parts.length(), 1);
    for (void* p : parts) {
        // The parts are not in a database yet, which is why they can be deleted directly.
        EXPECT_TRUE(static_cast<ZcDbEntity*>(p)->objectId().isNull());
        delete static_cast<ZcDbEntity*>(p);
    }
    EXPECT_EQ(leader.polyLine().numVerts(), 3u);
    // A quarter turn about the origin takes (x, y) to (-y, x), so the last vertex (20, 5) lands on
    // (-5, 20). The leader's rotation is a setting of its own and stays 0.3 instead of gaining
    // π/2.
    ASSERT_EQ(leader.transformBy(ZcGeMatrix3d::rotation(M_PI / 2, V3::kZAxis)), Zcad::eOk);
    ZcGePoint3d last;
    leader.polyLine().getPointAt(2, last);
    EXPECT_TRUE(last.isEqualTo(P3(-5, 20, 0)));
    EXPECT_EQ(leader.rotate(), 0.3);
}

TEST_F(Leader, AMissingStyleDrawsWithStandardAndKeepsItsName) {
    TqDbLeader leader;
    makePath(leader);
    leader.setTxtStyleName(L"Нет такого");
    leader.setUpString(L"A");
    tqheadless::RecordingWorldDraw wd;
    leader.worldDraw(&wd);
    EXPECT_EQ(leader.txtStyleName(), CString(L"Нет такого"));
    // The text was drawn with the drawing's "Standard".
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(leader.explode(parts), Zcad::eOk);
    int texts = 0;
    for (void* p : parts) {
        if (auto* text = ZcDbText::cast(static_cast<ZcRxObject*>(p))) {
            ++texts;
            // The fallback shows in the part's style id, which must be the database's current text
            // style.
            EXPECT_EQ(text->textStyle(), db()->textstyle());
        }
        delete static_cast<ZcDbEntity*>(p);
    }
    EXPECT_EQ(texts, 1);
    // Checked again after explode, because the fallback applies to the drawn text and must not
    // overwrite the stored name in either path.
    EXPECT_EQ(leader.txtStyleName(), CString(L"Нет такого"));
}

// Builds a leader with values that stand out from the defaults, such as a height of 3.0 instead of
// 2.0, so that a field lost in filing shows up in expectSame. The caller owns the result.
TqDbLeader* filled() {
    auto* leader = new TqDbLeader();
    makePath(*leader);
    leader->setType(TqDbLeader::kLineTwoTxt);
    leader->setTypeArrow(TqDbLeader::kIsCircle);
    leader->setUpString(L"верх");
    leader->setDownString(L"низ");
    leader->setRotate(0.25);
    leader->setTxtHeight(3.0);
    leader->setWidthLine(0.4);
    leader->setElevation(12.0);
    leader->setFlip(1);
    leader->setNearToCircle(0);
    ZcCmColor red;
    red.setColorIndex(1);
    leader->setColorUpStr(red);
    // One colour is set by index and the other by RGB, so both forms pass through the filers.
    ZcCmColor rgb;
    rgb.setRGB(10, 20, 30);
    leader->setColorDownStr(rgb);
    leader->addTag(L"a", L"1");
    // A tag with an empty value is still a tag and has to survive filing.
    leader->addTag(L"b", L"");
    return leader;
}

// Numbers are compared exactly, since filing must not alter them. The function has to return void
// because ASSERT_EQ leaves it with a plain return. A failed ASSERT here ends this comparison but
// not the calling test.
void expectSame(const TqDbLeader& a, const TqDbLeader& b) {
    EXPECT_EQ(a.type(), b.type());
    EXPECT_EQ(a.typeArrow(), b.typeArrow());
    EXPECT_EQ(a.upString(), b.upString());
    EXPECT_EQ(a.downString(), b.downString());
    EXPECT_EQ(a.rotate(), b.rotate());
    EXPECT_EQ(a.txtHeight(), b.txtHeight());
    EXPECT_EQ(a.widthLine(), b.widthLine());
    EXPECT_EQ(a.elevation(), b.elevation());
    EXPECT_EQ(a.isFlip(), b.isFlip());
    EXPECT_EQ(a.isNearToCircle(), b.isNearToCircle());
    EXPECT_EQ(a.colorUpStr(), b.colorUpStr());
    EXPECT_EQ(a.colorDownStr(), b.colorDownStr());
    EXPECT_EQ(a.txtStyleName(), b.txtStyleName());
    // The counts must agree before the loop runs, since it uses a's count to index b. The vertex
    // loop below relies on the same check.
    ASSERT_EQ(a.numTags(), b.numTags());
    for (int i = 0; i < a.numTags(); ++i) {
        CString n1, v1, n2, v2;
        a.tagAt(i, n1, v1);
        b.tagAt(i, n2, v2);
        EXPECT_EQ(n1, n2);
        EXPECT_EQ(v1, v2);
    }
    ASSERT_EQ(a.polyLine().numVerts(), b.polyLine().numVerts());
    for (unsigned i = 0; i < a.polyLine().numVerts(); ++i) {
        ZcGePoint2d p, q;
        a.polyLine().getPointAt(i, p);
        b.polyLine().getPointAt(i, q);
        EXPECT_EQ(p, q);
    }
}

TEST_F(Leader, DwgRoundTripKeepsEveryFieldAndExactlyTheTags) {
    std::unique_ptr<TqDbLeader> leader(filled());
    ZcDbDwgFiler f;
    ASSERT_EQ(leader->dwgOutFields(&f), Zcad::eOk);
    TqDbLeader back;
    back.addTag(L"old", L"x");
    // The record is read twice into the same object. The first pass must drop the tag "old", and
    // the second must not add the tags "a" and "b" again.
    for (int twice = 0; twice < 2; ++twice) {
        f.rewind();
        ASSERT_EQ(back.dwgInFields(&f), Zcad::eOk);
        expectSame(*leader, back);
    }
    // A newer version is refused.
    ZcDbDwgFiler newer;
    // The base part is filed first so that the reader meets the version 3 at the place where it
    // expects a version.
    leader->ZcDbEntity::dwgOutFields(&newer);
    newer.writeUInt16(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    // A damaged tag count stops at once instead of reading zeros.
    std::unique_ptr<TqDbLeader> plain(new TqDbLeader());
    ZcDbDwgFiler bad;
    // A leader without tags ends its record with the count itself, so the last four bytes are the
    // ones to overwrite. With tags, their names and values would follow it.
    plain->dwgOutFields(&bad);
    std::vector<std::uint8_t> bytes = bad.bytes();
    // The count is the last item: a tag byte and four bytes.
    ASSERT_GE(bytes.size(), 4u);
    const std::int32_t huge = 0x7FFFFFFF;
    std::memcpy(bytes.data() + bytes.size() - 4, &huge, 4);
    bad.setBytes(bytes);
    bad.rewind();
    TqDbLeader victim;
    // The count now claims 2,147,483,647 tags with no data behind it. The reader has to notice the
    // end of the data at the first one and append nothing.
    EXPECT_NE(victim.dwgInFields(&bad), Zcad::eOk);
    EXPECT_EQ(victim.numTags(), 0);
}

TEST_F(Leader, DxfRoundTripKeepsTheLeader) {
    std::unique_ptr<TqDbLeader> leader(filled());
    ZcDbDxfFiler out;
    ASSERT_EQ(leader->dxfOutFields(&out), Zcad::eOk);
    ZcDbDxfFiler in;
    in.setItems(out.items());
    TqDbLeader back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    expectSame(*leader, back);
    // A record of the version alone still reads and leaves the fields.
    std::vector<ZcDbDxfFiler::Item> items;
    // Keeps the items up to and including the version group 70, so the shortened record is well
    // formed but holds none of the groups that follow it.
    for (const auto& item : out.items()) {
        items.push_back(item);
        if (item.code == 70) break;
    }
    ZcDbDxfFiler versionOnly;
    versionOnly.setItems(items);
    ASSERT_EQ(back.dxfInFields(&versionOnly), Zcad::eOk);
    // back still holds the values from the full read, so equality shows that groups absent from a
    // record leave their fields alone instead of resetting them.
    expectSame(*leader, back);
    // A reader that takes the version alone, as older readers do, opens the
    // full record too: it reads its one item and leaves the filer sound.
    {
        ZcDbDxfFiler full;
        full.setItems(out.items());
        TqDbLeader plain;
        // The base class reads its own part first, which brings the filer to the point where the
        // leader's subclass data can be asked for.
        ASSERT_EQ(plain.ZcDbEntity::dxfInFields(&full), Zcad::eOk);
        ASSERT_TRUE(full.atSubclassData(L"TqDbLeader"));
        ZcDbDxfFiler::Item version;
        ASSERT_EQ(full.readItem(version), Zcad::eOk);
        EXPECT_EQ(version.code, 70);
        // Raising the filed version above 2 makes this check fail.
        EXPECT_LE(version.integer, 2);
        EXPECT_EQ(full.filerStatus(), Zcad::eOk);
    }
    // Without the version group.
    items.back().code = 71;
    ZcDbDxfFiler noVersion;
    noVersion.setItems(items);
    // The refusal is checked twice: by the status number and by the text left in the filer, which
    // includes its leading newline.
    EXPECT_EQ(back.dxfInFields(&noVersion), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(noVersion.errorMessage(), L"\nError: expected object version group code 70");
}

}  // namespace

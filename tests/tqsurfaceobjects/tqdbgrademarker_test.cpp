// The grade marker: its arrow, texts, grips and their limits, its
// transformation, copies and filing.
#include "tqsurfaceobjects/tqdbgrademarker.h"

#include <cmath>
#include <memory>
#include <vector>

#include "sftesting.h"
#include "surfacecurvetesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using GradeMarker = tqsftest::LoadedSurface;
using MP = ZcGePoint3d;
using MarkerKind = tqheadless::RecordedPrimitive::Kind;

// A quarter turn in radians. It turns local (x, y) into (-y, x), which keeps the expected points
// easy to work out by hand.
constexpr double kMarkerHalfPi = 1.5707963267948966;

// Builds a marker with no database. Only type, grade, angle and position vary. The distance 12.5,
// height 2.6, point numbers 3 and 4 and the two surface names are fixed here, and later tests
// compare against them, so changing one breaks those tests.
std::unique_ptr<TqDbGradeMarker> marker(int type, double grade = 25.0, double angle = 0.0,
                                        const MP& at = MP(0, 0, 0)) {
    return std::make_unique<TqDbGradeMarker>(at, angle, static_cast<std::uint8_t>(type), grade,
                                             12.5, L"Standard", 2.6, 3, 4, L"Левая", L"Правая", 1);
}

// Returns the x of each vertex in order. That describes the arrow fully only for a marker at angle
// 0, where it lies along the x axis.
std::vector<double> xsOf(const ZcDbPolyline& pl) {
    std::vector<double> xs;
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
        ZcGePoint2d p;
        pl.getPointAt(i, p);
        xs.push_back(p.x);
    }
    return xs;
}

// The arrow's tip: the first vertex of a type-1 arrow, the last of type 2.
ZcGePoint2d tipOf(const TqDbGradeMarker& m) {
    ZcDbPolyline pl;
    m.GetPolyline(m.position(), ZcGeVector3d::kZAxis, pl);
    ZcGePoint2d p;
    pl.getPointAt(m.type() == 1 ? 0 : pl.numVerts() - 1, p);
    return p;
}

// ASSERT_EQ leaves only this helper, not the calling test. It is still needed, because the loop
// indexes both vectors by the size of the first.
void expectNearVector(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST_F(GradeMarker, AtHeightTwoPointSixTheArrowIsSixteenLongWithAFourUnitHead) {
    auto m = marker(2);
    ZcDbPolyline pl;
    m->GetPolyline(m->position(), ZcGeVector3d::kZAxis, pl);
    // The shaft runs 12 units from -6 to 6. The head takes 0.25 of the whole 16, which is 4 units,
    // and so ends at 10.
    expectNearVector(xsOf(pl), {-6, 6, 10});
    double start = 0, end = 0;
    pl.getWidthsAt(0, start, end);
    EXPECT_NEAR(start, 0.2, 1e-12);
    EXPECT_NEAR(end, 0.2, 1e-12);
    pl.getWidthsAt(1, start, end);
    // The head is 4 long and opens by 0.1309 radians on each side of the axis. Its full width at
    // the base is 2 * 4 * tan(0.1309), about 1.053, narrowing to 0 at the tip.
    EXPECT_NEAR(start, 8.0 * std::tan(0.1309), 1e-12);
    EXPECT_NEAR(start, 1.05, 0.01);
    EXPECT_EQ(end, 0.0);
    // Type 1 carries its head at the start, type 0 none.
    marker(1)->GetPolyline(MP(0, 0, 0), ZcGeVector3d::kZAxis, pl);
    // The same polyline is filled again for each type, so the exact vertex counts also show that
    // GetPolyline replaces old vertices instead of adding to them.
    expectNearVector(xsOf(pl), {-10, -6, 6});
    pl.getWidthsAt(0, start, end);
    EXPECT_EQ(start, 0.0);
    EXPECT_NEAR(end, 8.0 * std::tan(0.1309), 1e-12);
    marker(0)->GetPolyline(MP(0, 0, 0), ZcGeVector3d::kZAxis, pl);
    expectNearVector(xsOf(pl), {-6, 6});
}

TEST_F(GradeMarker, TheRecountPlacesTheHeadAndTheTextPointsTurnedByTheAngle) {
    auto m = marker(2, 25.0, kMarkerHalfPi, MP(10, 20, 5));
    // EndArrow is the base of the head, not its tip. Local (6, 0) turned by a quarter is (0, 6),
    // which gives (10, 26) from position (10, 20). The elevation 5 is carried over.
    EXPECT_TRUE(m->EndArrow().isEqualTo(MP(10, 26, 5)));
    EXPECT_TRUE(m->WidthArrow().isEqualTo(MP(10 - 4 * std::tan(0.1309), 26, 5)));
    // The text indents are measured in text heights: 0.4615 * 2.6 is about 1.2. After the quarter
    // turn, "above" the arrow points along -x.
    EXPECT_TRUE(m->TextUp().isEqualTo(MP(10 - 0.4615 * 2.6, 20, 5)));
    EXPECT_TRUE(m->TextLower().isEqualTo(MP(10 + 0.4615 * 2.6, 20, 5)));
    EXPECT_DOUBLE_EQ(m->SizeArrow(), 0.25);
    EXPECT_DOUBLE_EQ(m->Shift(), 0.0);
}

// These defaults matter for reading too: the DXF record carries no arrow size, so a marker read
// from DXF shows the one it was constructed with.
TEST_F(GradeMarker, ADefaultMarkerHasTheFullConstructorsArrowParameters) {
    TqDbGradeMarker m;
    EXPECT_DOUBLE_EQ(m.SizeArrow(), 0.25);
    EXPECT_DOUBLE_EQ(m.AngleArrow(), 0.1309);
    EXPECT_DOUBLE_EQ(m.Shift(), 0.0);
    EXPECT_DOUBLE_EQ(m.VerticIndentUp(), 0.4615);
    EXPECT_DOUBLE_EQ(m.VerticIndentBelow(), 0.4615);
    EXPECT_EQ(m.textStyleName(), CString(L"Standard"));
    EXPECT_DOUBLE_EQ(m.textHeight(), 2.6);
    CLSID id{};
    ASSERT_EQ(m.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x200BA941u);
}

TEST_F(GradeMarker, TheGradeIsShownInTheDrawingsUnitWithItsPrecision) {
    struct Row {
        int unit;
        std::wstring expected;
    };
    // The grade is held in thousandths: 25 is a slope of 0.025. That gives 2.5 as a percentage,
    // 25.0 as it stands and about 1.4 degrees as an angle. The unknown unit 7 gives 0.0.
    const double degrees = std::atan(0.025) * 180.0 / M_PI;
    CString angleText;
    angleText.Format(L"%.1f", degrees);
    const Row rows[] = {{0, L"2.5"}, {1, L"25.0"}, {2, angleText.GetString()}, {7, L"0.0"}};
    auto m = marker(2);
    for (const Row& row : rows) {
        // One marker serves all rows, so the text has to follow the working setting at the time of
        // the call and not a value taken at construction.
        sfcurvetest::workingSettings().m_nGradeUntType = row.unit;
        EXPECT_EQ(std::wstring(m->shownGradeText().GetString()), row.expected) << row.unit;
    }
    // The loop leaves the unit at 7, so it is set back to 1 before anything else is shown.
    sfcurvetest::workingSettings().m_nGradeUntType = 1;
    EXPECT_EQ(m->shownDistanceText(), CString(L"12.50"));
    m->setGradeText(L"i = 25‰");
    m->setDistanceText(L"L = 12.5");
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(m->worldDraw(&wd));
    // A text set by hand replaces the computed one when drawn. The grade text comes first, then
    // the distance.
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"i = 25‰", L"L = 12.5"}));
    EXPECT_EQ(wd.count(MarkerKind::kPline), 1u);
}

TEST_F(GradeMarker, TheTextsAreCentredAboveAndBelowTheArrow) {
    auto m = marker(2);
    m->setColorIndex(3);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(m->worldDraw(&wd));
    const auto texts = wd.ofKind(MarkerKind::kText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"25.0");
    EXPECT_EQ(texts[1].text, L"12.50");
    // The recorded point is the left end of the text, despite the field's name, so half the width
    // is added to reach the middle, which must lie on the marker's position.
    EXPECT_NEAR(texts[0].center.x + texts[0].width / 2.0, 0.0, 1e-9);
    EXPECT_NEAR(texts[1].center.x + texts[1].width / 2.0, 0.0, 1e-9);
    EXPECT_NEAR(texts[0].center.y, 0.4615 * 2.6, 1e-9);
    // The recorded y is the bottom of the text. The lower text has its top 1.2 below the arrow, so
    // its bottom is a further text height down, at about -3.8.
    EXPECT_NEAR(texts[1].center.y, -0.4615 * 2.6 - 2.6, 1e-9);
    EXPECT_DOUBLE_EQ(texts[0].height, 2.6);
    EXPECT_EQ(texts[0].traits.colorIndex, 3);
}

TEST_F(GradeMarker, AMissingStyleIsDrawnAsStandardWithoutRenamingTheMarker) {
    auto m = marker(2);
    // No such style is created in the database, so drawing has to fall back. The marker is opened
    // for read only, and its stored name must survive the draw.
    m->setTextStyleName(L"НетТакого");
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), m.release());
    ZcDbObjectPointer<TqDbGradeMarker> opened(id, ZcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Zcad::eOk);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(opened->worldDraw(&wd));
    EXPECT_EQ(wd.count(MarkerKind::kText), 2u);
    EXPECT_EQ(opened->textStyleName(), CString(L"НетТакого"));
}

// Grips.
TEST_F(GradeMarker, FiveGripsInOrder) {
    auto m = marker(1, 25.0, 0.0, MP(1, 2, 3));
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(m->getGripPoints(points, modes, ids), Zcad::eOk);
    ASSERT_EQ(points.length(), 5);
    // The index of each point is what moveGripPointsAt takes: 0 head base, 1 head corner, 2
    // position, 3 upper text, 4 lower text. A new order would break the grip tests below.
    EXPECT_EQ(points[0], m->EndArrow());
    EXPECT_EQ(points[1], m->WidthArrow());
    EXPECT_EQ(points[2], MP(1, 2, 3));
    EXPECT_EQ(points[3], m->TextUp());
    EXPECT_EQ(points[4], m->TextLower());
}

TEST_F(GradeMarker, TheHeadBaseGripKeepsTheTipAndStopsAtItsLimits) {
    // The lower limit is the size at which a head of the narrowest angle, 0.06, is just as wide as
    // the shaft. The shaft is 2.6 / 13 = 0.2 wide, and 2 * tan(0.06) * 16 * 0.104 is also about
    // 0.2.
    const double smallest = (1.0 / 13.0) / (2.0 * std::tan(0.06) * 16.0 / 2.6);
    struct Row {
        int type;
        double dx;
        double size;
    };
    // Type 2 points along +x: its base moves toward the tip with +x.
    const Row rows[] = {{2, 1.0, 0.25 - 1.0 / 16.0},  {2, 20.0, smallest},  {2, -20.0, 0.6},
                        {1, -1.0, 0.25 - 1.0 / 16.0}, {1, -20.0, smallest}, {1, 20.0, 0.6}};
    // A move of 1 along a length of 16 changes the size by 1/16. For type 2 the base goes from 6
    // to 7 with the tip still at 10, so the size falls from 0.25 to 0.1875. The moves of 20 run
    // into the limits, the smallest size and 0.6.
    for (const Row& row : rows) {
        // Each row needs a fresh marker, since a grip move changes the size that the next row
        // would start from.
        auto m = marker(row.type);
        const ZcGePoint2d tip = tipOf(*m);
        ZcDbIntArray grip;
        grip.append(0);
        ASSERT_EQ(m->moveGripPointsAt(grip, ZcGeVector3d(row.dx, 0, 0)), Zcad::eOk);
        EXPECT_NEAR(m->SizeArrow(), row.size, 1e-12) << row.type << " " << row.dx;
        EXPECT_TRUE(tipOf(*m).isEqualTo(tip)) << row.type << " " << row.dx;
    }
    EXPECT_NEAR(smallest, 0.104, 0.001);
}

TEST_F(GradeMarker, TheCornerAndTextGripsStayWithinTheirLimits) {
    auto m = marker(2);
    ZcDbIntArray corner;
    corner.append(1);
    // Both moves are far larger than the head, so only the limits decide the result. The second
    // starts from the marker already held at the upper limit.
    m->moveGripPointsAt(corner, ZcGeVector3d(0, 100, 0));
    EXPECT_DOUBLE_EQ(m->AngleArrow(), 0.5236);
    m->moveGripPointsAt(corner, ZcGeVector3d(0, -100, 0));
    EXPECT_DOUBLE_EQ(m->AngleArrow(), 0.06);
    ZcDbIntArray up, down;
    up.append(3);
    down.append(4);
    // A move of 2.6 is one text height, so the indent grows by exactly 1, from 0.4615 to 1.4615,
    // and the text point is recounted with it.
    m->moveGripPointsAt(up, ZcGeVector3d(0, 2.6, 0));
    EXPECT_NEAR(m->VerticIndentUp(), 1.4615, 1e-12);
    EXPECT_NEAR(m->TextUp().y, 1.4615 * 2.6, 1e-12);
    // Ten text heights back would make the indent negative. It stops at 0.4615, which is both the
    // default and the least value.
    m->moveGripPointsAt(up, ZcGeVector3d(0, -26, 0));
    EXPECT_DOUBLE_EQ(m->VerticIndentUp(), 0.4615);
    // The lower indent grows downward, so its signs are reversed: moving up shrinks it to the
    // limit, moving down enlarges it.
    m->moveGripPointsAt(down, ZcGeVector3d(0, 26, 0));
    EXPECT_DOUBLE_EQ(m->VerticIndentBelow(), 0.4615);
    m->moveGripPointsAt(down, ZcGeVector3d(0, -2.6, 0));
    EXPECT_NEAR(m->VerticIndentBelow(), 1.4615, 1e-12);
    ZcDbIntArray position;
    position.append(2);
    m->moveGripPointsAt(position, ZcGeVector3d(5, 0, 0));
    EXPECT_EQ(m->position(), MP(5, 0, 0));
    // Moving the position takes the derived points along: the head base lies 6 from the position,
    // so 5 + 6 = 11.
    EXPECT_NEAR(m->EndArrow().x, 11.0, 1e-12);
}

TEST_F(GradeMarker, ARotationTurnsAndAScaleGrowsTheMarker) {
    for (int type : {1, 2}) {
        auto m = marker(type, 25.0, 0.3, MP(1, 1, 0));
        ZcGeMatrix3d turn;
        turn.setToRotation(kMarkerHalfPi, ZcGeVector3d::kZAxis, ZcGePoint3d(0, 0, 0));
        ASSERT_EQ(m->transformBy(turn), Zcad::eOk);
        // The remainder compares the angles modulo a full turn, so the marker may hold its angle
        // in any equivalent form.
        EXPECT_NEAR(std::remainder(m->angle() - (0.3 + kMarkerHalfPi), 2 * M_PI), 0.0, 1e-9)
            << type;
        EXPECT_TRUE(m->position().isEqualTo(MP(-1, 1, 0)));
        ZcGeMatrix3d grow;
        grow.setToScaling(2.0, ZcGePoint3d(0, 0, 0));
        ASSERT_EQ(m->transformBy(grow), Zcad::eOk);
        // A uniform scale doubles the text height from 2.6 to 5.2 and must leave the angle alone.
        EXPECT_DOUBLE_EQ(m->textHeight(), 5.2);
        EXPECT_NEAR(std::remainder(m->angle() - (0.3 + kMarkerHalfPi), 2 * M_PI), 0.0, 1e-9);
    }
}

TEST_F(GradeMarker, DeepClonesAndWblocksCarryNoMarker) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), marker(2).release());
    ZcDbObjectIdArray ids;
    ids.append(id);
    ZcDbIdMapping map;
    // The clone call itself must succeed. The marker is left out quietly, without failing the copy
    // of a whole selection.
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), map), Zcad::eOk);
    ZcDbIdPair pair(id, ZcDbObjectId(), false);
    // Either outcome counts as not cloned: no entry in the map, or an entry whose value is null.
    EXPECT_FALSE(map.compute(pair) && !pair.value().isNull());
    ZcDbDatabase other;
    ZcDbIdMapping written;
    ASSERT_EQ(db()->wblockCloneObjects(ids, other.modelSpaceId(), written, ZcDb::kDrcIgnore),
              Zcad::eOk);
    ZcDbIdPair out(id, ZcDbObjectId(), false);
    EXPECT_FALSE(written.compute(out) && !out.value().isNull());
    // A plain clone() does copy the marker. The source is a temporary that is gone after this
    // statement, so the copy must hold its own data. The grade 7 differs from the helper's
    // default.
    std::unique_ptr<TqDbGradeMarker> copy(TqDbGradeMarker::cast(marker(2, 7.0)->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->grade(), 7.0);
    EXPECT_EQ(copy->leftPointSurface(), CString(L"Левая"));
}

// Filing.
TEST_F(GradeMarker, AVersionFiveRecordKeepsEveryField) {
    // The values are chosen to differ from the defaults, so a field lost in filing shows up in the
    // comparison.
    auto m = marker(1, 31.0, 0.7, MP(4, 5, 6));
    m->setShift(0.5);
    m->setVerticIndentUp(0.9);
    m->setPrecision(3);
    m->setGradeText(L"g");
    m->setDistanceText(L"d");
    ZcDbDwgFiler filer;
    ASSERT_EQ(m->dwgOutFields(&filer), Zcad::eOk);
    // The same filer serves for writing and reading, so it must go back to the start before
    // dwgInFields.
    filer.rewind();
    TqDbGradeMarker back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.position(), MP(4, 5, 6));
    EXPECT_DOUBLE_EQ(back.angle(), 0.7);
    EXPECT_EQ(back.type(), 1);
    EXPECT_DOUBLE_EQ(back.grade(), 31.0);
    EXPECT_DOUBLE_EQ(back.distance(), 12.5);
    EXPECT_EQ(back.leftPointNumber(), 3);
    EXPECT_EQ(back.rightPointNumber(), 4);
    EXPECT_EQ(back.rightPointSurface(), CString(L"Правая"));
    EXPECT_DOUBLE_EQ(back.Shift(), 0.5);
    EXPECT_DOUBLE_EQ(back.VerticIndentUp(), 0.9);
    EXPECT_EQ(back.EndArrow(), m->EndArrow());
    EXPECT_EQ(back.precision(), 3);
    EXPECT_EQ(back.gradeText(), CString(L"g"));
    EXPECT_EQ(back.distanceText(), CString(L"d"));
}

// The record of an older version: item 2, and the rest as the version has it.
void writeMarkerRecord(ZcDbDwgFiler& filer, std::uint32_t version, bool flag) {
    TqDbGradeMarker entityPart;
    // The qualified call writes only the entity's own part, which has to come before the version
    // number, as the reader expects it there.
    entityPart.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writePoint3d(MP(1, 2, 0));
    filer.writeDouble(0.0);
    filer.writeUInt8(2);
    filer.writeDouble(25.0);
    filer.writeDouble(3.0);
    filer.writeString(L"Standard");
    filer.writeDouble(2.6);
    filer.writeUInt32(1);
    filer.writeUInt32(2);
    filer.writeString(L"a");
    filer.writeString(L"b");
    if (version == 1) return;
    // Read back, the first value is the arrow's angle and the fourth its size.
    for (double v : {0.2, 0.6, 0.7, 0.3, 0.0}) filer.writeDouble(v);
    filer.writeBool(false);
    // The four points differ from what a recount from position (1, 2, 0) would give, so a reader
    // that recounts them can be told from one that keeps them.
    for (int i = 0; i < 4; ++i) filer.writePoint3d(MP(i, i, 0));
    if (version >= 3) filer.writeBool(flag);
    if (version >= 4) {
        filer.writeString(L"G");
        filer.writeString(L"D");
    }
}

TEST_F(GradeMarker, OlderRecordsAreReadByTheirVersions) {
    // Set to 2 so that a precision taken from the setting can be told from the 1 that the flag of
    // versions 3 and 4 gives.
    sfcurvetest::workingSettings().m_nGradePrecision = 2;
    {
        ZcDbDwgFiler filer;
        writeMarkerRecord(filer, 1, false);
        filer.rewind();
        TqDbGradeMarker back;
        // Version 1 stores no arrow parameters. Starting from 0.5 proves that reading resets the
        // size to 0.25 and does not leave the old value.
        back.setSizeArrow(0.5);
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_DOUBLE_EQ(back.SizeArrow(), 0.25);
        EXPECT_EQ(back.precision(), 2);
        // With no stored points either, they are recounted: 6 along x from the position (1, 2).
        EXPECT_TRUE(back.EndArrow().isEqualTo(MP(1 + 6, 2, 0)));
    }
    {
        ZcDbDwgFiler filer;
        writeMarkerRecord(filer, 2, false);
        filer.rewind();
        TqDbGradeMarker back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_DOUBLE_EQ(back.AngleArrow(), 0.2);
        EXPECT_DOUBLE_EQ(back.SizeArrow(), 0.3);
        EXPECT_EQ(back.precision(), 2);
        // From version 2 the stored point is kept as read. This is the last of the four written.
        EXPECT_EQ(back.TextLower(), MP(3, 3, 0));
    }
    for (std::uint32_t version : {3u, 4u}) {
        ZcDbDwgFiler filer;
        writeMarkerRecord(filer, version, true);
        filer.rewind();
        TqDbGradeMarker back;
        // Version 3 has no texts, so the reader leaves the earlier one in place. Version 4
        // overwrites it with its own.
        back.setGradeText(L"kept");
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(back.precision(), 1) << version;
        EXPECT_EQ(back.gradeText(), CString(version == 4 ? L"G" : L"kept")) << version;
    }
    sfcurvetest::workingSettings().m_nGradePrecision = 0;
    ZcDbDwgFiler newer;
    TqDbGradeMarker entityPart;
    entityPart.ZcDbEntity::dwgOutFields(&newer);
    // The record ends right after version 6, so the reader must decide by the number alone.
    // Returning eMakeMeProxy lets the database keep the object as a proxy.
    newer.writeUInt32(6);
    newer.rewind();
    TqDbGradeMarker back;
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(GradeMarker, DxfCarriesTheMainFieldsInTheirOrder) {
    auto m = marker(2, 25.0, 0.5, MP(1, 2, 3));
    ZcDbDxfFiler out;
    ASSERT_EQ(m->dxfOutFields(&out), Zcad::eOk);
    std::vector<int> codes;
    // Codes are collected only after this class's subclass marker, so those of the base entity do
    // not enter the comparison.
    bool after = false;
    for (const auto& item : out.items()) {
        if (item.code == 100 && item.text == L"TqDbGradeMarker")
            after = true;
        else if (after)
            codes.push_back(item.code);
    }
    // The order is that of the DWG record: position, angle, type, grade, distance, style, height,
    // the two point numbers and the two surface names.
    EXPECT_EQ(codes, (std::vector<int>{70, 10, 40, 280, 41, 42, 7, 43, 90, 91, 1, 2}));
    ZcDbDxfFiler in;
    in.setItems(out.items());
    TqDbGradeMarker back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.position(), MP(1, 2, 3));
    EXPECT_DOUBLE_EQ(back.angle(), 0.5);
    EXPECT_EQ(back.type(), 2);
    EXPECT_EQ(back.leftPointSurface(), CString(L"Левая"));
    EXPECT_DOUBLE_EQ(back.SizeArrow(), 0.25);

    std::vector<ZcDbDxfFiler::Item> items = out.items();
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->code == 41) {
            // Erasing invalidates the iterator, so the loop must stop here.
            items.erase(it);
            break;
        }
    ZcDbDxfFiler bad;
    bad.setItems(items);
    TqDbGradeMarker partly;
    EXPECT_EQ(partly.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 41");
    // Fields are read strictly in order, and those before the gap stay set: the type is already 2,
    // while the grade, code 41, keeps its default 0.
    EXPECT_EQ(partly.type(), 2);
    EXPECT_DOUBLE_EQ(partly.grade(), 0.0);
}

TEST_F(GradeMarker, AnExplodeGivesTheArrowAndTheTwoTexts) {
    auto m = marker(2);
    sfcurvetest::Handed parts;
    ASSERT_EQ(m->explode(parts.items), Zcad::eOk);
    // One polyline for the arrow and one entity for each text. Only the number is checked here,
    // not the kinds.
    EXPECT_EQ(parts.count(), 3);
}

}  // namespace

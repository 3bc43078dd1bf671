/*
 * Exercises dimension entities and the data objects that let a grip show a dimension and take a
 * typed value back. A hover callback builds the dimension data, and applying a value goes through
 * the value callback, which moves the line. Drawing is checked through a recording world draw that
 * keeps the primitives in the order they were issued, so several tests rely on that order. Copying
 * and reading back are checked on the filed bytes as well as through the getters, and damaged
 * bytes are made by patching a correctly filed dimension.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed.h"

using std::numbers::pi;

namespace {

// The value callback of a line's length dimension: the end point moves so
// that the line gets the typed length.
ZcGeVector3d setLength(ZcDbDimData*, ZcDbEntity* e, double value, const ZcGeVector3d&) {
    auto* line = ZcDbLine::cast(e);
    // The unit direction is taken from the line as it stands. For (0,0) to (3,4) it is (0.6, 0.8),
    // so a value of 10 puts the end at (6,8).
    ZcGeVector3d dir = (line->endPoint() - line->startPoint()).normal();
    ZcGePoint3d end = line->startPoint() + dir * value;
    // The shift has to be worked out before the end point is overwritten, or it would come out as
    // zero.
    ZcGeVector3d moved = end - line->endPoint();
    line->setEndPoint(end);
    return moved;
}

void hoverDimensions(ZcDbGripData* grip, const ZcDbObjectId& id, double scale,
                     ZcDbDimDataPtrArray& dims) {
    // The cast is unchecked: the grip must have been built with a ZcDbLine as its application
    // data.
    auto* line = static_cast<ZcDbLine*>(grip->appData());
    // The dimension takes the line's points as they are now and doesn't follow later changes of
    // the line. The dimension line runs through a point 5 units above the start, multiplied by the
    // scale.
    auto* dim = new ZcDbAlignedDimension(line->startPoint(), line->endPoint(),
                                         line->startPoint() + ZcGeVector3d(0, 5 * scale, 0));
    auto* data =
        new ZcDbDimData(dim, &setLength, ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setOwnerId(id);
    // The data is allocated here and handed over through the array; whoever asked for the
    // dimensions has to delete it.
    dims.append(data);
}

}  // namespace

TEST(ZcDbDimData, GripDimensionsCarryTheirFlagsAndApplyTypedValues) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0));
    ZcDbGripData grip(line.endPoint(), &line);
    grip.setHoverDimensionFunc(&hoverDimensions);
    ZcDbDimDataPtrArray dims;
    // Called directly, as a hover over the grip would do, with a null owner id and a scale of 1.
    grip.hoverDimensionFunc()(&grip, ZcDbObjectId::kNull, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    ZcDbDimData* data = dims[0];
    EXPECT_EQ(data->bitFlags(), 5u);  // editable and focal, as modules set them
    EXPECT_TRUE(data->isDimEditable());
    EXPECT_TRUE(data->isDimFocal());
    EXPECT_FALSE(data->isDimInvisible());
    double measured = 0;
    ASSERT_EQ(data->dimension()->measurement(measured), Zcad::eOk);
    EXPECT_DOUBLE_EQ(measured, 5.0);
    ZcGeVector3d moved;
    // The callback gets the line and the typed value: length 5 becomes 10, the end goes from (3,4)
    // to (6,8), and the returned shift is (3,4).
    ASSERT_EQ(data->applyValue(&line, 10.0, ZcGeVector3d(), moved), Zcad::eOk);
    EXPECT_TRUE(line.endPoint().isEqualTo(ZcGePoint3d(6, 8, 0)));
    EXPECT_TRUE(moved.isEqualTo(ZcGeVector3d(3, 4, 0)));
    // Without the editable flag the value is refused before the line changes hands, and the caller
    // sees eNotApplicable.
    data->setDimEditable(false);
    EXPECT_EQ(data->applyValue(&line, 1.0, ZcGeVector3d(), moved), Zcad::eNotApplicable);
    // Copying the data also copies its dimension. Two data objects sharing one dimension would tie
    // their lifetimes together.
    ZcDbDimData copy(*data);
    EXPECT_NE(copy.dimension(), data->dimension());
    ASSERT_NE(copy.dimension(), nullptr);
    // The copy measures what the dimension measures.
    measured = 0;
    ASSERT_EQ(copy.dimension()->measurement(measured), Zcad::eOk);
    // Still 5 although the line is now 10 long, since the dimension holds points of its own.
    EXPECT_DOUBLE_EQ(measured, 5.0);
    // The array holds plain pointers, so its elements are deleted here; the copy on the stack has
    // its own dimension and is unaffected.
    for (ZcDbDimData* d : dims) delete d;
}

TEST(ZcDbDimension, MeasuresAndDrawsThroughThePrimitives) {
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(5, 3, 0));
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&aligned);
    auto lines = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPolyline);
    // Two extension lines come first, then the dimension line. The given point (5,3) only sets the
    // offset: the dimension line runs from (0,3) to (10,3), above the measured points.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].points[0].isEqualTo(ZcGePoint3d(0, 3, 0)));
    EXPECT_TRUE(lines[2].points[1].isEqualTo(ZcGePoint3d(10, 3, 0)));
    EXPECT_EQ(draw.texts(), std::vector<std::wstring>{L"10.00"});

    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 0), 2.0, L"<> м");
    // The <> in the text override is replaced by the measurement, radius prefix included, and the
    // rest of the text is kept.
    EXPECT_EQ(radial.formattedMeasurement(), L"R7.50 м");

    // A quarter turn counterclockwise, and three quarters the other way round.
    ZcDb3PointAngularDimension quarter(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0),
                                       ZcGePoint3d(0, 5, 0), ZcGePoint3d(3, 3, 0));
    double a = 0;
    ASSERT_EQ(quarter.measurement(a), Zcad::eOk);
    EXPECT_NEAR(a, pi / 2, 1e-12);
    // Start and end are swapped and the arc point lies at (-3,-3), so the arc runs from the Y axis
    // through the third quadrant to the X axis, 270 degrees.
    ZcDb3PointAngularDimension reverse(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 5, 0),
                                       ZcGePoint3d(5, 0, 0), ZcGePoint3d(-3, -3, 0));
    ASSERT_EQ(reverse.measurement(a), Zcad::eOk);
    EXPECT_NEAR(a, 1.5 * pi, 1e-12);
    draw.clear();
    draw.drawEntity(&quarter);
    auto arcs = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    // The arc passes through the given point (3,3), so its radius is the distance from the centre,
    // the root of 9 + 9.
    EXPECT_NEAR(arcs[0].radius, std::sqrt(18.0), 1e-12);
    EXPECT_EQ(draw.texts(), std::vector<std::wstring>{L"90.00\u00B0"});
    EXPECT_TRUE(ZcDbAlignedDimension::desc()->isDerivedFrom(ZcDbDimension::desc()));
    EXPECT_STREQ(ZcDb3PointAngularDimension::desc()->name(), L"AcDb3PointAngularDimension");
}

TEST(ZcDbDimension, OverridesColourTextTurnAndElevation) {
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(5, 3, 0));
    aligned.setColorIndex(3);
    // The part colours start as by block, which is why setting the entity's colour to 3 is enough
    // to colour the whole drawing below.
    EXPECT_TRUE(aligned.dimclrd().isByBlock());
    EXPECT_FALSE(aligned.isDynamicDimension());
    aligned.setDynamicDimension(true);
    aligned.setElevation(2.5);
    EXPECT_TRUE(aligned.isDynamicDimension());
    EXPECT_EQ(aligned.elevation(), 2.5);
    // By block: every part in the dimension's own colour.
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&aligned);
    for (const auto& p : draw.primitives()) EXPECT_EQ(p.traits.colorIndex, 3);
    ZcCmColor line, extension, text;
    line.setColorIndex(1);
    extension.setColorIndex(2);
    text.setColorIndex(8);
    // Once set, these colours take the place of the by block ones, and the entity's own colour 3
    // no longer shows in any part.
    aligned.setDimclrd(line);
    aligned.setDimclre(extension);
    aligned.setDimclrt(text);
    draw.clear();
    draw.drawEntity(&aligned);
    const auto& parts = draw.primitives();
    // The order is fixed: both extension lines, the dimension line, the text. The index checks
    // below depend on it.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].traits.colorIndex, 2);  // extension lines
    EXPECT_EQ(parts[1].traits.colorIndex, 2);
    EXPECT_EQ(parts[2].traits.colorIndex, 1);  // dimension line
    EXPECT_EQ(parts[3].traits.colorIndex, 8);  // text
    // A turned text runs along its own angle instead of the measured direction.
    aligned.setTextRotation(pi / 2);
    draw.clear();
    draw.drawEntity(&aligned);
    const auto texts = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].direction.x, 0.0, 1e-12);
    EXPECT_NEAR(texts[0].direction.y, 1.0, 1e-12);
}

// A turned text turns from the dimension's horizontal direction, the X axis
// turned clockwise by the horizontal rotation, and still reads from left to
// right; an unturned text keeps to the measured direction whatever it is.
TEST(ZcDbDimension, ATurnedTextTurnsFromTheHorizontalDirection) {
    const double slope = std::atan2(1.0, 5.0);
    // The drawn angle is the text rotation minus the horizontal rotation: pi/2 - pi/6 = pi/3. A
    // text rotation of 0 means not turned, so in the last two cases the horizontal rotation has no
    // effect and the text follows the measured direction.
    const struct {
        double horizontal, text, drawn;
    } cases[] = {
        {0.0, pi / 2, pi / 2},
        {pi / 6, pi / 2, pi / 3},
        {-pi / 4, pi / 4, pi / 2},
        {pi / 2, pi / 4, -pi / 4},
        {slope, 2 * slope, slope},
        {-pi / 2, pi / 2, 0.0},  // half a turn: turned back to read from left to right
        {pi / 3, 0.0, std::atan2(8.0, 6.0)},
        {-2.0, 0.0, std::atan2(8.0, 6.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.text);
        // The measured direction is (6,8), or (0.6, 0.8) as a unit vector. It agrees with none of
        // the turned cases, so a text that ignored its rotation would be noticed.
        ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(6, 8, 0),
                                     ZcGePoint3d(-4, 3, 0));
        EXPECT_EQ(aligned.horizontalRotation(), 0.0);
        ASSERT_EQ(aligned.setHorizontalRotation(c.horizontal), Zcad::eOk);
        aligned.setTextRotation(c.text);
        // The angle is given back exactly as set; even -2.0 isn't brought into another range.
        EXPECT_EQ(aligned.horizontalRotation(), c.horizontal);
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(&aligned);
        const auto texts = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].direction.x, std::cos(c.drawn), 1e-12);
        EXPECT_NEAR(texts[0].direction.y, std::sin(c.drawn), 1e-12);
    }
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 0), 0.0);
    ASSERT_EQ(radial.setHorizontalRotation(0.5), Zcad::eOk);
    // Values that aren't finite are refused, and the 0.5 set before must survive each attempt.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(radial.setHorizontalRotation(bad), Zcad::eInvalidInput);
        EXPECT_EQ(radial.horizontalRotation(), 0.5);
    }
}

namespace {

// Every field of the dimension's own away from its default.
void turnEveryField(ZcDbDimension& d) {
    // A failing ASSERT leaves only this helper; the calling test goes on with the fields set so
    // far. Setting a position also turns off the default text position, which the comparison
    // checks too.
    ASSERT_EQ(d.setTextPosition(ZcGePoint3d(4, 4, 0.5)), Zcad::eOk);
    ASSERT_EQ(d.setNormal(ZcGeVector3d(0, 1, 1)), Zcad::eOk);
    ASSERT_EQ(d.setDimtxt(3.5), Zcad::eOk);
    ASSERT_EQ(d.setDimdec(3), Zcad::eOk);
    ASSERT_EQ(d.setElevation(1.25), Zcad::eOk);
    ASSERT_EQ(d.setTextRotation(0.7), Zcad::eOk);
    ASSERT_EQ(d.setHorizontalRotation(-0.4), Zcad::eOk);
    ASSERT_EQ(d.setDynamicDimension(true), Zcad::eOk);
    ZcCmColor line, extension, text;
    line.setColorIndex(1);
    extension.setColorIndex(2);
    text.setColorIndex(8);
    d.setDimclrd(line);
    d.setDimclre(extension);
    d.setDimclrt(text);
    d.setColorIndex(5);
}

// Compares the fields common to all kinds through their getters. The formatted measurement at the
// end depends on the geometry of the kind, so wrong points tend to show here too. A field added to
// the dimension should be turned in turnEveryField and compared here, otherwise a copy that loses
// it passes this helper.
void expectSameFields(const ZcDbDimension& copy, const ZcDbDimension& d) {
    EXPECT_EQ(copy.isA(), d.isA());
    EXPECT_STREQ(copy.dimensionText(), d.dimensionText());
    EXPECT_EQ(copy.textPosition(), d.textPosition());
    EXPECT_EQ(copy.isUsingDefaultTextPosition(), d.isUsingDefaultTextPosition());
    EXPECT_EQ(copy.normal(), d.normal());
    EXPECT_EQ(copy.dimtxt(), d.dimtxt());
    EXPECT_EQ(copy.dimdec(), d.dimdec());
    EXPECT_EQ(copy.elevation(), d.elevation());
    EXPECT_EQ(copy.textRotation(), d.textRotation());
    EXPECT_EQ(copy.horizontalRotation(), d.horizontalRotation());
    EXPECT_EQ(copy.isDynamicDimension(), d.isDynamicDimension());
    EXPECT_EQ(copy.dimclrd().colorIndex(), d.dimclrd().colorIndex());
    EXPECT_EQ(copy.dimclre().colorIndex(), d.dimclre().colorIndex());
    EXPECT_EQ(copy.dimclrt().colorIndex(), d.dimclrt().colorIndex());
    EXPECT_EQ(copy.colorIndex(), d.colorIndex());
    EXPECT_EQ(copy.formattedMeasurement(), d.formattedMeasurement());
}

// Files the dimension into memory and returns the raw bytes, which serve both for comparing copies
// and as the starting point for damaged data.
std::vector<std::uint8_t> filed(const ZcDbDimension& d) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    EXPECT_EQ(d.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

// Where the value's bytes stand in the filed bytes (the value chosen to
// stand there once).
template <class T>
std::size_t placeOf(const std::vector<std::uint8_t>& bytes, T value) {
    // The value is searched for by its bytes in memory, so T must be the type that was filed, with
    // the same width and layout.
    std::uint8_t pattern[sizeof(T)];
    std::memcpy(pattern, &value, sizeof(T));
    const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + sizeof(T));
    EXPECT_NE(at, bytes.end());
    // The second search starts one byte further on and must find nothing. If the value occurred
    // twice, the offset could belong to another field.
    EXPECT_EQ(std::search(at + 1, bytes.end(), pattern, pattern + sizeof(T)), bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

}  // namespace

// A dimension files every field, its own and its kind's: a copy, the one a
// copied dimension data holds among them, is the same dimension.
TEST(ZcDbDimension, ACopyIsTheSameDimension) {
    ZcDbAlignedDimension aligned(ZcGePoint3d(1, 2, 0), ZcGePoint3d(7, 10, 0), ZcGePoint3d(0, 5, 0),
                                 L"<> м");
    // Moved off its default here because turnEveryField only reaches what the base class offers.
    aligned.setOblique(0.3);
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0), 1.5, L"[<>]");
    ZcDb3PointAngularDimension angular(ZcGePoint3d(1, 1, 0), ZcGePoint3d(6, 1, 0),
                                       ZcGePoint3d(1, 6, 0), ZcGePoint3d(4, 4, 0));
    for (ZcDbDimension* d : std::initializer_list<ZcDbDimension*>{&aligned, &radial, &angular}) {
        SCOPED_TRACE(d->isA()->name());
        turnEveryField(*d);
        // The clone belongs to the caller, so a unique_ptr takes it at once; if the cast gives
        // null, the next line ends the test.
        std::unique_ptr<ZcDbDimension> copy(ZcDbDimension::cast(d->clone()));
        ASSERT_NE(copy, nullptr);
        expectSameFields(*copy, *d);
        // Equal bytes also cover what is filed but has no getter in the comparison above.
        EXPECT_EQ(filed(*copy), filed(*d));
    }
    // The loop sees the dimensions only through their base class. Each kind is cloned again here
    // under its own type to compare the points and lengths that belong to it alone.
    const std::unique_ptr<ZcDbAlignedDimension> alignedCopy(
        ZcDbAlignedDimension::cast(aligned.clone()));
    EXPECT_EQ(alignedCopy->xLine1Point(), aligned.xLine1Point());
    EXPECT_EQ(alignedCopy->xLine2Point(), aligned.xLine2Point());
    EXPECT_EQ(alignedCopy->dimLinePoint(), aligned.dimLinePoint());
    EXPECT_EQ(alignedCopy->oblique(), aligned.oblique());
    const std::unique_ptr<ZcDbRadialDimension> radialCopy(
        ZcDbRadialDimension::cast(radial.clone()));
    EXPECT_EQ(radialCopy->center(), radial.center());
    EXPECT_EQ(radialCopy->chordPoint(), radial.chordPoint());
    EXPECT_EQ(radialCopy->leaderLength(), radial.leaderLength());
    const std::unique_ptr<ZcDb3PointAngularDimension> angularCopy(
        ZcDb3PointAngularDimension::cast(angular.clone()));
    EXPECT_EQ(angularCopy->centerPoint(), angular.centerPoint());
    EXPECT_EQ(angularCopy->xLine1Point(), angular.xLine1Point());
    EXPECT_EQ(angularCopy->xLine2Point(), angular.xLine2Point());
    EXPECT_EQ(angularCopy->arcPoint(), angular.arcPoint());
}

// What the setters refuse is refused from the bytes: the reading fails and
// the dimension keeps what it had (its own fields when its kind's are cut
// short).
TEST(ZcDbDimension, DamagedBytesAreRefusedAndChangeNothing) {
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0), 1.5);
    // The odd numbers are there to be found: their eight bytes have to occur exactly once in the
    // filed data for placeOf to give a usable offset.
    radial.setDimtxt(2.718281828);
    radial.setDimdec(7);
    radial.setHorizontalRotation(0.123456789);
    const std::vector<std::uint8_t> bytes = filed(radial);
    const std::size_t height = placeOf(bytes, 2.718281828), rotation = placeOf(bytes, 0.123456789);
    // The decimals stand where the bytes of fewer decimals first differ.
    radial.setDimdec(4);
    const std::vector<std::uint8_t> fewer = filed(radial);
    // The lengths must agree before the comparison, because std::mismatch is given only the start
    // of the second range.
    ASSERT_EQ(fewer.size(), bytes.size());
    const std::size_t decimals = static_cast<std::size_t>(
        std::mismatch(bytes.begin(), bytes.end(), fewer.begin()).first - bytes.begin());
    // The offset also selects the kind of damage: the last byte means cutting off, the decimals'
    // offset writes count, and other offsets write value. The member that doesn't apply is left at
    // 0.
    const struct {
        const char* what;
        std::size_t at;
        double value;
        std::int32_t count;
    } cases[] = {
        {"height 0", height, 0.0, 0},
        {"height -1", height, -1.0, 0},
        {"height NaN", height, std::nan(""), 0},
        {"rotation infinite", rotation, HUGE_VAL, 0},
        {"rotation NaN", rotation, std::nan(""), 0},
        {"decimals 9", decimals, 0.0, 9},
        {"decimals -1", decimals, 0.0, -1},
        {"cut short", bytes.size() - 1, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the intact bytes, so the damage doesn't add up and one fault at a
        // time has to be recognised.
        std::vector<std::uint8_t> damaged = bytes;
        if (c.at == bytes.size() - 1)
            damaged.pop_back();
        else if (c.at == decimals)
            std::memcpy(damaged.data() + c.at, &c.count, sizeof c.count);
        else
            std::memcpy(damaged.data() + c.at, &c.value, sizeof c.value);
        ZcDbDwgFiler filer(ZcDb::kFileFiler);
        filer.setBytes(damaged);
        // The target differs from the filed dimension in text, height, decimals, rotation and
        // chord point, so anything taken over from the bytes would show.
        ZcDbRadialDimension target(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0), 0.0, L"kept");
        EXPECT_NE(target.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(target.chordPoint(), ZcGePoint3d(1, 0, 0));
        // For the shortened bytes only the failure and the unchanged chord point are required; the
        // checks below are for a single bad value.
        if (c.at == bytes.size() - 1) continue;
        EXPECT_STREQ(target.dimensionText(), L"kept");
        EXPECT_EQ(target.dimtxt(), 2.5);
        EXPECT_EQ(target.dimdec(), 2);
        EXPECT_EQ(target.horizontalRotation(), 0.0);
    }
    ZcDbDwgFiler whole(ZcDb::kFileFiler);
    whole.setBytes(bytes);
    ZcDbRadialDimension back;
    // The counterpart to the refusals: the same bytes undamaged are accepted and bring back each
    // value, so the failures above come from the damage alone.
    ASSERT_EQ(back.dwgInFields(&whole), Zcad::eOk);
    EXPECT_EQ(back.dimtxt(), 2.718281828);
    EXPECT_EQ(back.dimdec(), 7);
    EXPECT_EQ(back.horizontalRotation(), 0.123456789);
    EXPECT_EQ(back.chordPoint(), ZcGePoint3d(3, 4, 0));
}

TEST(ZcDbDimension, MeasuresInItsPlaneOnTheArcPointSide) {
    // Points above and below the plane count where they stand in plan.
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 5), ZcGePoint3d(3, 4, -7), ZcGePoint3d(0, 0, 0));
    double v = 0;
    aligned.measurement(v);
    // In plan this is a 3-4-5 triangle. Counting the height difference of 12 as well would give
    // 13.
    EXPECT_NEAR(v, 5.0, 1e-12);
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 104), 0.0);
    radial.setElevation(50.0);
    radial.measurement(v);
    // Neither the chord point's z of 104 nor the elevation of 50 enters the radius.
    EXPECT_NEAR(v, 7.5, 1e-12);
    // The arc point picks the angle: the quarter of a clockwise arc, not the rest.
    ZcDb3PointAngularDimension clockwise(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 5, 0),
                                         ZcGePoint3d(5, 0, 0), ZcGePoint3d(3, 3, 9));
    clockwise.measurement(v);
    // Counterclockwise from the Y axis to the X axis would be 270 degrees, but the arc point (3,3)
    // lies in the quarter between them, so that side is measured.
    EXPECT_NEAR(v, pi / 2, 1e-12);
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&clockwise);
    auto arcs = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    // The arc point's z of 9 is dropped here too; with it the radius would be the root of 99
    // instead of 18.
    EXPECT_NEAR(arcs[0].radius, std::sqrt(18.0), 1e-12);
    EXPECT_NEAR(arcs[0].sweep, pi / 2, 1e-12);
}

TEST(ZcDbDimension, TextsReadFromLeftToRight) {
    // Radii pointing every way round: the text never reads backwards or
    // downwards, and stays centred on the middle of its line.
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        // Sixteen steps of 22.5 degrees go once round the circle, including the vertical radii at
        // k = 4 and k = 12.
        const double a = k * pi / 8;
        const ZcGePoint3d chord(10 * std::cos(a), 10 * std::sin(a), 0);
        ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), chord, 0.0);
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(&radial);
        const auto texts = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        const ZcGeVector3d d = texts[0].direction;
        // Rightwards is accepted, and straight up when x is practically zero. The tolerance is
        // needed because the cosine of a vertical angle comes out as a tiny number of either sign.
        EXPECT_TRUE(d.x > 1e-9 || (std::fabs(d.x) <= 1e-9 && d.y > 0)) << d.x << " " << d.y;
        // Parallel to the radius.
        EXPECT_NEAR(std::fabs(d.x * std::sin(a) - d.y * std::cos(a)), 0.0, 1e-9);
        // The recorded position is the start of the text, so half the width along its direction
        // leads to the middle. This must lie 0.625 from the midpoint of the radius, (5 cos a, 5
        // sin a), whichever way the text was turned.
        const ZcGePoint3d middle = texts[0].center + d * (texts[0].width / 2);
        EXPECT_NEAR(middle.distanceTo(ZcGePoint3d(5 * std::cos(a), 5 * std::sin(a), 0)), 0.625,
                    1e-9);
    }
}

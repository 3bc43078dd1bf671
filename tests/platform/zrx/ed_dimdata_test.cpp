#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "testing/recordingworlddraw.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed.h"

using std::numbers::pi;

namespace {

// The value callback of a line's length dimension: the end point moves so
// that the line gets the typed length.
ZcGeVector3d setLength(ZcDbDimData*, ZcDbEntity* e, double value, const ZcGeVector3d&) {
    auto* line = ZcDbLine::cast(e);
    ZcGeVector3d dir = (line->endPoint() - line->startPoint()).normal();
    ZcGePoint3d end = line->startPoint() + dir * value;
    ZcGeVector3d moved = end - line->endPoint();
    line->setEndPoint(end);
    return moved;
}

void hoverDimensions(ZcDbGripData* grip, const ZcDbObjectId& id, double scale,
                     ZcDbDimDataPtrArray& dims) {
    auto* line = static_cast<ZcDbLine*>(grip->appData());
    auto* dim = new ZcDbAlignedDimension(line->startPoint(), line->endPoint(),
                                         line->startPoint() + ZcGeVector3d(0, 5 * scale, 0));
    auto* data =
        new ZcDbDimData(dim, &setLength, ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setOwnerId(id);
    dims.append(data);
}

}  // namespace

TEST(ZcDbDimData, GripDimensionsCarryTheirFlagsAndApplyTypedValues) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0));
    ZcDbGripData grip(line.endPoint(), &line);
    grip.setHoverDimensionFunc(&hoverDimensions);
    ZcDbDimDataPtrArray dims;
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
    ASSERT_EQ(data->applyValue(&line, 10.0, ZcGeVector3d(), moved), Zcad::eOk);
    EXPECT_TRUE(line.endPoint().isEqualTo(ZcGePoint3d(6, 8, 0)));
    EXPECT_TRUE(moved.isEqualTo(ZcGeVector3d(3, 4, 0)));
    data->setDimEditable(false);
    EXPECT_EQ(data->applyValue(&line, 1.0, ZcGeVector3d(), moved), Zcad::eNotApplicable);
    ZcDbDimData copy(*data);
    EXPECT_NE(copy.dimension(), data->dimension());
    for (ZcDbDimData* d : dims) delete d;
}

TEST(ZcDbDimension, MeasuresAndDrawsThroughThePrimitives) {
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(5, 3, 0));
    tqtesting::RecordingWorldDraw draw;
    draw.drawEntity(&aligned);
    auto lines = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].points[0].isEqualTo(ZcGePoint3d(0, 3, 0)));
    EXPECT_TRUE(lines[2].points[1].isEqualTo(ZcGePoint3d(10, 3, 0)));
    EXPECT_EQ(draw.texts(), std::vector<std::wstring>{L"10.00"});

    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 0), 2.0, L"<> м");
    EXPECT_EQ(radial.formattedMeasurement(), L"R7.50 м");

    // A quarter turn counterclockwise, and three quarters the other way round.
    ZcDb3PointAngularDimension quarter(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0),
                                       ZcGePoint3d(0, 5, 0), ZcGePoint3d(3, 3, 0));
    double a = 0;
    ASSERT_EQ(quarter.measurement(a), Zcad::eOk);
    EXPECT_NEAR(a, pi / 2, 1e-12);
    ZcDb3PointAngularDimension reverse(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 5, 0),
                                       ZcGePoint3d(5, 0, 0), ZcGePoint3d(-3, -3, 0));
    ASSERT_EQ(reverse.measurement(a), Zcad::eOk);
    EXPECT_NEAR(a, 1.5 * pi, 1e-12);
    draw.clear();
    draw.drawEntity(&quarter);
    auto arcs = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, std::sqrt(18.0), 1e-12);
    EXPECT_EQ(draw.texts(), std::vector<std::wstring>{L"90.00\u00B0"});
    EXPECT_TRUE(ZcDbAlignedDimension::desc()->isDerivedFrom(ZcDbDimension::desc()));
    EXPECT_STREQ(ZcDb3PointAngularDimension::desc()->name(), L"AcDb3PointAngularDimension");
}

TEST(ZcDbDimension, OverridesColourTextTurnAndElevation) {
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(5, 3, 0));
    aligned.setColorIndex(3);
    EXPECT_TRUE(aligned.dimclrd().isByBlock());
    EXPECT_FALSE(aligned.isDynamicDimension());
    aligned.setDynamicDimension(true);
    aligned.setElevation(2.5);
    EXPECT_TRUE(aligned.isDynamicDimension());
    EXPECT_EQ(aligned.elevation(), 2.5);
    // By block: every part in the dimension's own colour.
    tqtesting::RecordingWorldDraw draw;
    draw.drawEntity(&aligned);
    for (const auto& p : draw.primitives()) EXPECT_EQ(p.traits.colorIndex, 3);
    ZcCmColor line, extension, text;
    line.setColorIndex(1);
    extension.setColorIndex(2);
    text.setColorIndex(8);
    aligned.setDimclrd(line);
    aligned.setDimclre(extension);
    aligned.setDimclrt(text);
    draw.clear();
    draw.drawEntity(&aligned);
    const auto& parts = draw.primitives();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].traits.colorIndex, 2);  // extension lines
    EXPECT_EQ(parts[1].traits.colorIndex, 2);
    EXPECT_EQ(parts[2].traits.colorIndex, 1);  // dimension line
    EXPECT_EQ(parts[3].traits.colorIndex, 8);  // text
    // A turned text runs along its own angle instead of the measured direction.
    aligned.setTextRotation(pi / 2);
    draw.clear();
    draw.drawEntity(&aligned);
    const auto texts = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].direction.x, 0.0, 1e-12);
    EXPECT_NEAR(texts[0].direction.y, 1.0, 1e-12);
}

// A turned text turns from the dimension's horizontal direction, the X axis
// turned clockwise by the horizontal rotation, and still reads from left to
// right; an unturned text keeps to the measured direction whatever it is.
TEST(ZcDbDimension, ATurnedTextTurnsFromTheHorizontalDirection) {
    const double slope = std::atan2(1.0, 5.0);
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
        ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 0), ZcGePoint3d(6, 8, 0),
                                     ZcGePoint3d(-4, 3, 0));
        EXPECT_EQ(aligned.horizontalRotation(), 0.0);
        ASSERT_EQ(aligned.setHorizontalRotation(c.horizontal), Zcad::eOk);
        aligned.setTextRotation(c.text);
        EXPECT_EQ(aligned.horizontalRotation(), c.horizontal);
        tqtesting::RecordingWorldDraw draw;
        draw.drawEntity(&aligned);
        const auto texts = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].direction.x, std::cos(c.drawn), 1e-12);
        EXPECT_NEAR(texts[0].direction.y, std::sin(c.drawn), 1e-12);
    }
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 0), 0.0);
    ASSERT_EQ(radial.setHorizontalRotation(0.5), Zcad::eOk);
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(radial.setHorizontalRotation(bad), Zcad::eInvalidInput);
        EXPECT_EQ(radial.horizontalRotation(), 0.5);
    }
}

TEST(ZcDbDimension, MeasuresInItsPlaneOnTheArcPointSide) {
    // Points above and below the plane count where they stand in plan.
    ZcDbAlignedDimension aligned(ZcGePoint3d(0, 0, 5), ZcGePoint3d(3, 4, -7), ZcGePoint3d(0, 0, 0));
    double v = 0;
    aligned.measurement(v);
    EXPECT_NEAR(v, 5.0, 1e-12);
    ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 7.5, 104), 0.0);
    radial.setElevation(50.0);
    radial.measurement(v);
    EXPECT_NEAR(v, 7.5, 1e-12);
    // The arc point picks the angle: the quarter of a clockwise arc, not the rest.
    ZcDb3PointAngularDimension clockwise(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 5, 0),
                                         ZcGePoint3d(5, 0, 0), ZcGePoint3d(3, 3, 9));
    clockwise.measurement(v);
    EXPECT_NEAR(v, pi / 2, 1e-12);
    tqtesting::RecordingWorldDraw draw;
    draw.drawEntity(&clockwise);
    auto arcs = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, std::sqrt(18.0), 1e-12);
    EXPECT_NEAR(arcs[0].sweep, pi / 2, 1e-12);
}

TEST(ZcDbDimension, TextsReadFromLeftToRight) {
    // Radii pointing every way round: the text never reads backwards or
    // downwards, and stays centred on the middle of its line.
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const double a = k * pi / 8;
        const ZcGePoint3d chord(10 * std::cos(a), 10 * std::sin(a), 0);
        ZcDbRadialDimension radial(ZcGePoint3d(0, 0, 0), chord, 0.0);
        tqtesting::RecordingWorldDraw draw;
        draw.drawEntity(&radial);
        const auto texts = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        const ZcGeVector3d d = texts[0].direction;
        EXPECT_TRUE(d.x > 1e-9 || (std::fabs(d.x) <= 1e-9 && d.y > 0)) << d.x << " " << d.y;
        // Parallel to the radius.
        EXPECT_NEAR(std::fabs(d.x * std::sin(a) - d.y * std::cos(a)), 0.0, 1e-9);
        const ZcGePoint3d middle = texts[0].center + d * (texts[0].width / 2);
        EXPECT_NEAR(middle.distanceTo(ZcGePoint3d(5 * std::cos(a), 5 * std::sin(a), 0)), 0.625,
                    1e-9);
    }
}

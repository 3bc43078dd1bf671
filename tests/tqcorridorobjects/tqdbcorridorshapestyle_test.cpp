/*
 * Draws a square outline or a single link through a style into a recorder, then inspects the
 * recorded primitives: their kind, points and linetype scale. The fixture supplies what the
 * drawing depends on: a section view with scales 2 and 10, settings that choose between them, and
 * a support folder with a known hatch pattern. A test sets up the style and settings first, draws,
 * and then reads the recorder, which is cleared or made anew between drawings. The last test draws
 * nothing and follows styles through clone, copyFrom and the DWG filer.
 */
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "crtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

// A drawing with a pattern file of the test's own: horizontal lines one
// unit apart.
struct CorridorElementStyles : tqcrtest::LoadedCorridor {
    // The support folders in force before the test. The host services outlive the test, so
    // TearDown must put these back.
    std::vector<std::wstring> savedFolders;
    std::filesystem::path folder;
    ZcDbLine entity{ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)};
    // Made once the modules are loaded.
    std::unique_ptr<TqDbSectionView> viewObject;
    std::unique_ptr<TqDbSettingsCorridor> settingsObject;
    // Plain pointers into the two objects owned above; they dangle once TearDown has reset the
    // owners.
    TqDbSectionView* view = nullptr;
    TqDbSettingsCorridor* settings = nullptr;
    void SetUp() override {
        // The base goes first: the database and the loaded modules are needed by the lines below.
        LoadedCorridor::SetUp();
        // One folder per process: test runs of other builds share the temporary
        // folder, and a pattern file truncated under a reader failed its test.
        folder = std::filesystem::temp_directory_path() /
                 ("tqcorridorobjects-patterns-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The pattern line reads angle 0, origin 0,0, offset 0,1, so unscaled rows lie 1 apart.
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a style looks for it.
        std::ofstream(folder / "zwcadiso.pat") << "*ROWS, rows\n0, 0,0, 0,1\n";
        // Must be read before the next line replaces the list.
        savedFolders = zcdbHostApplicationServices()->supportFolders();
        zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
        entity.setDatabaseDefaults(db());
        viewObject = std::make_unique<TqDbSectionView>();
        settingsObject = std::make_unique<TqDbSettingsCorridor>();
        view = viewObject.get();
        settings = settingsObject.get();
        // The two scales differ so that a result tells which one was used: 2 comes from the
        // horizontal scale, 10 from the vertical.
        view->setScale(2.0, 10.0);
    }
    void TearDown() override {
        zcdbHostApplicationServices()->setSupportFolders(savedFolders);
        // The objects go before the base is torn down, the reverse of the order in which they were
        // made.
        viewObject.reset();
        settingsObject.reset();
        LoadedCorridor::TearDown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }
};

// A square 0..side at the height z, closed.
ZcGePoint3dArray corridorSquare(double z, double side = 10.0) {
    ZcGePoint3dArray points;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}})
        points.append(ZcGePoint3d(x, y, z));
    // The first corner is repeated to close the outline, which makes five points; index 2 is the
    // corner (side, side).
    points.append(points[0]);
    return points;
}

// The distinct heights of the two-point lines drawn: the pattern's rows.
std::vector<double> patternRows(const RecordingWorldDraw& draw) {
    // Heights are held as whole millionths, so rows cut into several pieces or differing by
    // rounding noise count once: 2.0 and 2.0000000001 both become 2000000. The set also sorts
    // them, so neighbours in the result are neighbouring rows.
    std::set<long long> rounded;
    // Polylines with another number of points, such as the five-point border, are passed over.
    for (const RecordedPrimitive& p : draw.ofKind(Kind::kPolyline))
        if (p.points.size() == 2) rounded.insert(std::llround(p.points[0].y * 1e6));
    std::vector<double> rows;
    for (long long y : rounded) rows.push_back(double(y) / 1e6);
    return rows;
}

// Component 0 is the border and component 1 the area, in the 2D and 3D lists alike. A new style
// has the first visible and the second not.
TEST_F(CorridorElementStyles, ANewShapeStyleShowsItsBorderOnly) {
    TqDbCorridorShapeStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 2);
    ASSERT_EQ(style.displayStyle3dCount(), 2);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 1);
    ASSERT_EQ(style.displayHatchStyle3dCount(), 1);
    for (TqRsDisplayStyle* border : {style.displayStyle2dAt(0), style.displayStyle3dAt(0)}) {
        EXPECT_EQ(border->name(), CString(L"Граница фигуры"));
        EXPECT_TRUE(border->visible());
        EXPECT_FALSE(border->isHidden());
    }
    // Visible and hidden are separate flags: the area is switched off, yet does not count as
    // hidden.
    for (TqRsDisplayStyle* area : {style.displayStyle2dAt(1), style.displayStyle3dAt(1)}) {
        EXPECT_EQ(area->name(), CString(L"Площадь фигуры"));
        EXPECT_FALSE(area->visible());
        EXPECT_FALSE(area->isHidden());
    }
    EXPECT_EQ(style.displayHatchStyle3dAt(0)->name(), CString(L"Площадь фигуры"));

    RecordingWorldDraw draw;
    // Null view and settings are accepted; the border is still drawn, at the outline's own height
    // of 5.
    style.drawShape(&draw, &entity, corridorSquare(5), nullptr, nullptr);
    ASSERT_EQ(draw.primitives().size(), 1u);
    EXPECT_EQ(draw.primitives()[0].points.size(), 5u);
    EXPECT_EQ(draw.primitives()[0].points[2], ZcGePoint3d(10, 10, 5));

    // The area switched on adds the solid fill, at elevation 0, after the border.
    style.displayArea(&draw)->setVisible(true);
    // Without clearing, the border of the first drawing would still be among the primitives
    // counted below.
    draw.clear();
    style.drawShape(&draw, &entity, corridorSquare(5), nullptr, nullptr);
    ASSERT_EQ(draw.count(Kind::kPolygon), 1u);
    EXPECT_EQ(draw.primitives().back().kind, Kind::kPolygon);
    const std::vector<RecordedPrimitive> fills = draw.ofKind(Kind::kPolygon);
    for (const ZcGePoint3d& p : fills[0].points) EXPECT_EQ(p.z, 0.0);

    // Both switched off: nothing.
    style.displayBorder(&draw)->setVisible(false);
    style.displayArea(&draw)->setVisible(false);
    draw.clear();
    // View and settings are passed this time, so the empty result comes from the two switches and
    // not from a missing argument.
    style.drawShape(&draw, &entity, corridorSquare(5), view, settings);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(CorridorElementStyles, ThePatternScaleFollowsTheHatchScaleType) {
    TqDbCorridorShapeStyle style;
    // Nothing is drawn into this one; it is just the argument by which the style picks the
    // component to change.
    RecordingWorldDraw probe;
    style.displayArea(&probe)->setVisible(true);
    // The border would be recorded at z 5 and break the check below that all points lie at
    // elevation 0.
    style.displayBorder(&probe)->setVisible(false);
    TqRsDisplayHatchStyle* pattern = style.displayHatchArea(&probe);
    // The hatch component takes a pattern type here, where the other components take a bool.
    pattern->setVisible(ZcDbHatch::kPreDefined);
    pattern->setHatchName(L"ROWS");
    // The expected spacing is the pattern's own 1 times the chosen scale: 1 x 2 = 2 for
    // horizontal, 1 x 10 = 10 for vertical. Type none, or no settings at all, leaves it at 1.
    const struct {
        TqCr::ScaleType type;
        bool withSettings;
        double spacing;
    } rows[] = {{TqCr::kScaleHorizontal, true, 2.0},
                {TqCr::kScaleVertical, true, 10.0},
                {TqCr::kScaleNone, true, 1.0},
                {TqCr::kScaleHorizontal, false, 1.0}};
    for (const auto& row : rows) {
        settings->setScaleTypeHatch(row.type);
        RecordingWorldDraw draw;
        // The side is 40 because at spacing 10 a square of side 10 would have no room for two rows
        // inside it.
        style.drawShape(&draw, &entity, corridorSquare(5, 40), view,
                        row.withSettings ? settings : nullptr);
        const std::vector<double> heights = patternRows(draw);
        // Has to stop the test here, since the next line indexes the first two rows.
        ASSERT_GE(heights.size(), 2u) << row.type;
        EXPECT_NEAR(heights[1] - heights[0], row.spacing, 1e-9) << row.type;
        // The hatch lies at elevation 0 whatever the z of the outline.
        for (const RecordedPrimitive& p : draw.primitives())
            for (const ZcGePoint3d& q : p.points) EXPECT_EQ(q.z, 0.0);
    }
}

// The border replaces the linetype scale already set in the traits: 3 of the component times the
// vertical 10 gives 30.
TEST_F(CorridorElementStyles, TheBorderLinetypeScaleIsTheComponentsTimesTheLineFactor) {
    TqDbCorridorShapeStyle style;
    RecordingWorldDraw draw;
    style.displayBorder(&draw)->setLinetypeScale(3.0);
    settings->setScaleTypeLine(TqCr::kScaleVertical);
    // Two starting values show that the old scale plays no part; were it multiplied in, the second
    // pass would give 210.
    for (double before : {1.0, 7.0}) {
        draw.clear();
        draw.subEntityTraits().setLineTypeScale(before);
        style.drawShape(&draw, &entity, corridorSquare(0), view, settings);
        ASSERT_EQ(draw.primitives().size(), 1u);
        EXPECT_DOUBLE_EQ(draw.primitives()[0].traits.linetypeScale, 30.0) << before;
    }
}

// Unlike the shape's border, a link multiplies the scale it finds in the traits.
TEST_F(CorridorElementStyles, ALinkScalesTheCallersLinetypeScaleByTheLineScaleType) {
    TqDbCorridorLinkStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 1);
    EXPECT_EQ(style.display2dView3d()->name(), CString(L"Звено"));
    EXPECT_EQ(style.display3dView3d()->name(), CString(L"Звено"));
    EXPECT_TRUE(style.display3dView3d()->visible());
    // The caller's scale is 2, so vertical gives 2 x 10 = 20 and horizontal 2 x 2 = 4. Type none,
    // the unlisted type 5, a null view or null settings leave the 2 unchanged.
    const struct {
        TqCr::ScaleType type;
        bool withView, withSettings;
        double scale;
    } rows[] = {{TqCr::kScaleVertical, true, true, 20.0}, {TqCr::kScaleHorizontal, true, true, 4.0},
                {TqCr::kScaleNone, true, true, 2.0},      {TqCr::ScaleType(5), true, true, 2.0},
                {TqCr::kScaleVertical, false, true, 2.0}, {TqCr::kScaleVertical, true, false, 2.0}};
    for (const auto& row : rows) {
        settings->setScaleTypeLine(row.type);
        RecordingWorldDraw draw;
        draw.subEntityTraits().setLineTypeScale(2.0);
        style.drawLink(&draw, ZcGePoint3d(0, 0, 1), ZcGePoint3d(3, -1, 1),
                       row.withView ? view : nullptr, row.withSettings ? settings : nullptr);
        ASSERT_EQ(draw.primitives().size(), 1u);
        EXPECT_EQ(draw.primitives()[0].points.size(), 2u);
        EXPECT_EQ(draw.primitives()[0].points[1], ZcGePoint3d(3, -1, 1));
        EXPECT_DOUBLE_EQ(draw.primitives()[0].traits.linetypeScale, row.scale) << row.type;
    }
}

TEST_F(CorridorElementStyles, CopiesAndFilingOfBothStyles) {
    TqDbCorridorShapeStyle shape;
    // The value 4 is the mark looked for in the clone and the copy.
    shape.displayHatchStyle2dAt(0)->setScale(4.0);
    std::unique_ptr<TqDbCorridorShapeStyle> clone(TqDbCorridorShapeStyle::cast(shape.clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->displayHatchStyle2dAt(0)->scale(), 4.0);
    // The clone's components must name the clone as their owner, not the style they were copied
    // from.
    EXPECT_EQ(clone->displayStyle2dAt(1)->ownerDbObject(), clone.get());

    TqDbCorridorLinkStyle link;
    TqDbCorridorPointStyle point;
    // A null source is refused, copying onto itself succeeds, and a style of another class gives
    // status 46.
    EXPECT_EQ(link.copyFrom(nullptr), Zcad::eNullObjectPointer);
    EXPECT_EQ(shape.copyFrom(&shape), Zcad::eOk);
    EXPECT_EQ(static_cast<int>(link.copyFrom(&shape)), 46);
    EXPECT_EQ(static_cast<int>(shape.copyFrom(&point)), 46);
    TqDbCorridorShapeStyle other;
    EXPECT_EQ(other.copyFrom(&shape), Zcad::eOk);
    EXPECT_EQ(other.displayHatchStyle2dAt(0)->scale(), 4.0);

    for (TqDbObjectStyle* style : std::initializer_list<TqDbObjectStyle*>{&shape, &link}) {
        ZcDbDwgFiler filer;
        ASSERT_EQ(style->dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        // The new object is created from the runtime class, so one loop serves both styles.
        std::unique_ptr<TqDbObjectStyle> read(TqDbObjectStyle::cast(style->isA()->create()));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(read->displayStyle2dCount(), style->displayStyle2dCount());
        EXPECT_EQ(read->displayHatchStyle2dCount(), style->displayHatchStyle2dCount());
        // The version word closes the record: a newer one is refused.
        ZcDbDwgFiler newer;
        // The qualified call writes the base part alone, which leaves the version word to be
        // written by hand; 1 is already too new for both styles.
        style->TqDbObjectStyle::dwgOutFields(&newer);
        newer.writeUInt32(1);
        newer.rewind();
        EXPECT_EQ(static_cast<int>(read->dwgInFields(&newer)), 301);
    }
    EXPECT_EQ(shape.displayHatchStyle2dAt(0)->scale(), 4.0);
}

}  // namespace

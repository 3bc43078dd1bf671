#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostDrawing : dozuvtest::HostSessionTest {
    int run(std::istream& script, std::wstring& transcript) {
        dozuv::HostSession session(out);
        int rc = session.runScript(script);
        transcript = session.transcript();
        return rc;
    }
};

TEST_F(HostDrawing, TheBundledSampleMakesSavesReopensListsAndDrawsItsDrawings) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    ASSERT_NE(data, nullptr);
    fs::path root = fs::path(data).parent_path().parent_path();
    std::ifstream in(root / "host/samples/sample.scr", std::ios::binary);
    ASSERT_TRUE(in) << "the sample script";
    std::wstring t;
    {
        dozuv::HostSession session(out);
        session.setScriptFolder(root / "host/samples");
        ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        t = session.transcript();
    }
    for (const char* file : {
             // clang-format off
          "surface.tqdwg",
          "transitions.tqdwg",
          "surface.png",
          "surface.svg",
          "transitions.png",
          "transitions.svg",
          "controls.png",
          "propgrid.png",
          "tool-pin-up.png",
          "tool-pin-down.png",
          "progress.png",
          "tabs.png",
          "menucontrols.png",
          "listctrl.png",
          "recorder.png",
          "recorder.svg",
          "styled.png",
          "styled.svg",
          "acadx.png",
          "acadx.svg",
          "labelprimitives.png",
          "labelprimitives.svg",
          "plangeometry.png",
          "plangeometry.svg",
          "jig.svg",
          "picklayers.png",
          "gradecalc.png",
          "treelist.png",
          "elementpolyline.png",
          "elementpolyline.svg",
          "hatches.png",
          "hatchdialog.png",
          "lineweights.png",
          "linetypes.png",
          "markerstyles.png",
          "markerstyles.svg",
          "grips.png",
          "objects.xlsx",
          "layers.xml",
          "layerdialog.png",
          "layerrows.png",
          "survey.png",
          "survey.svg",
          "alignmentplan.png",
          "alignmentplan.svg",
          "curvestations.png",
          "curvestations.svg",
          "mtext.png",
          "outlines.png",
          "outlines.svg",
          "styles.tqdwg",
          "palettes.png",
          "reporttable.xlsx",
          "reporttable-list.png",
          "reporttable.png",
          "reporttable.svg",
          "labellayout.png",
          "labellayout.svg",
          "labeltexts.png",
          "labeltexts.svg",
          "quantities.csv",
          "placements.png",
          "placements.svg",
          "curvedtext.png",
          "curvedtext.svg",
          "labels.png",
          "labels.svg",
          "labelcomponents.png",
          "labelcomponents.svg",
          "alignment.png",
          "alignment.svg",
          "alignmentedit.png",
          "alignmentedit.svg",
          "alignmentlabels.png",
          "alignmentlabels.svg",
          "alignmentcheck.png",
          "alignmentcheck.svg",
          "alignmenttables.png",
          "alignmenttables.svg",
          "alignmenttables.xlsx",
          "alignmentoffset.png",
          "alignmentoffset.svg",
          "alignmentstations.png",
          "alignmentstations.svg",
          "corridor.png",
          "corridor.svg",
          "profileelements.png",
          "profileelements.svg",
          "profiledataband.png",
          "profiledataband.svg",
          "profilevgband.png",
          "profilevgband.svg",
          "profilehgband.png",
          "profilehgband.svg",
          "gradings.png",
          "gradings.svg",
          "surfacelines.svg",
          "surfacelines.png",
          "surfacelines-3d.svg",
          "surfacelines-3d.png",
          "firstgrading.png",
          "firstgrading.svg",
          "topo.tqdwg",
          "slopes.png",
          "slopes.svg",
          "networks.png",
          "networks.svg",
          "networkchannels.png",
          "networkchannels.svg",
          "network3d.png",
          "network3d.svg",
          "networknodes.png",
          "networknodes.svg",
          "networknodes3d.png",
          "networknodes3d.svg",
          "rulelines.png",
          "rulelines.svg",
          "rulelines.tqdwg",
          "generallabels.png",
          "generallabels.svg",
          "generallabels.xlsx",
          "geologyview.png",
          "geologyview.svg",
          "roadprofile.png",
          "roadprofile.svg",
          "road.tqdwg",
          "fence-plan.png",
          "fence-plan.svg",
          "fence-3d.png",
          "fence-3d.svg",
          "building-plan.png",
          "building-plan.svg",
          "building-3d.png",
          "building-3d.svg",
          "stairs-plan.png",
          "stairs-plan.svg",
          "pavements-plan.png",
          "pavements-plan.svg",
          "statement-pavements.png",
          "statement-pavements.svg",
          "statement-pavements.xlsx",
          "statement-smallforms.png",
          "statement-smallforms.svg",
          "statement-plantings.png",
          "statement-plantings.svg",
             // clang-format on
         })
        EXPECT_GT(fs::file_size(out / file), 100u) << file;
    // The workbook and the XML document were read back.
    for (const wchar_t* line :
         {L"  Объекты пространства модели\n", L"  Класс | Слой | Дескриптор\n", L"  Слои: ",
          L"  Преобразования, colour 1, включён\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // The tangent the view's bound cuts through its arrow draws its segment
    // and the arrow's two sides left inside.
    EXPECT_NE(t.find(L"  tangent 4, toward lower stations from beyond the view: 470, 109.50 to "
                     L"330, 102.50; grade -0.0500, length 140.17; drawn from (470.0, 72.5) to "
                     L"(330.0, 37.5) in 3 piece(s)\n"),
              std::wstring::npos);
    // The yard's pavement statement: the walk's two pieces as one row.
    EXPECT_NE(t.find(L"    [1 | Тротуар из бетонной плитки | 1 | 36.00 | толщина 8 см]\n"),
              std::wstring::npos);
    // Every slope of the sample built its strokes.
    EXPECT_NE(t.find(L"  8 slope(s) built\n"), std::wstring::npos);
    // Every topographic line of the sample is drawn by its rule.
    EXPECT_NE(t.find(L"  4 topographic line(s) added\n"), std::wstring::npos);
    // The general labels on the road axis, and its segments' table.
    EXPECT_NE(t.find(L"  13 object(s), label(s) and table(s) added\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"    [2 | Кривая | 62.83 | -40.00 | 60.00 | 122.83]\n"), std::wstring::npos);
    EXPECT_EQ(t.find(L": 0 drawn entit(ies)"), std::wstring::npos);
    // The crest circular curve beside them touches both grade lines.
    EXPECT_NE(t.find(L"  crest: 90, 104.50 to 150, 104.50; radius 600.7, length 60.02, grades "
                     L"0.0500 and -0.0500; top at 120.0, 105.25; drawn in 27 piece(s)\n"),
              std::wstring::npos);
    // The parabolic crest touches the same grade lines over 100 stations.
    EXPECT_NE(t.find(L"  crest parabola: 70, 103.50 to 170, 103.50; radius 1000.0, length 100.04, "
                     L"grades 0.0500 and -0.0500; middle point 120.0, 104.75; drawn in 28 "
                     L"piece(s)\n"),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  the sag parabola's grips:\n  grip 6 (Изменить уклон в начальной точке "
                     L"кривой): "),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  asymmetric crest: 160, 108.00 to 320, 107.70; lengths 60 and 100, grades "
                     L"0.0400, 0.0000 and -0.0300; shift point 220.0, 109.20, top 109.20; drawn "
                     L"in 54 piece(s)\n"),
              std::wstring::npos);
    // The crest offers its ten grips; the hovered radius grip shows its
    // dimension.
    EXPECT_NE(t.find(L"  the crest's grips:\n  grip 4 (Изменить радиус дуги): "),
              std::wstring::npos);
    // The outline services shaded, clipped and found the region.
    for (const wchar_t* line : {L"  clip: 8 run(s) inside\n", L"  clip: 9 run(s) outside\n",
                                L"  boundary: 6 vertices", L"  markers: 30 temporary vectors"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // The multiline text wrapped within its width (16 heights: the font's
    // advances put "кривых" past it), and the recorder took it whole; it
    // explodes into a text a run: the red word is one of its own.
    for (const wchar_t* line :
         {L"  line 1: \"Ведомость углов поворота и\"\n", L"  line 2: \"кривых трассы\"\n",
          L"  line 4: \"Уклон 1/2 на 40 м\"\n", L"  the recorder captured 1 entit(ies)\n",
          L"  exploded into 5 text(s)\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // The property grid took the typed width, the stepped lane count, the
    // surface chosen by its letter and the switched-off visibility.
    for (const wchar_t* line :
         {L"  Ширина полосы = 3.75\n", L"  Число полос = 3\n", L"  Покрытие = Щебень\n",
          L"  Видимость = Нет\n", L"  4 value change(s)"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    EXPECT_NE(t.find(L"TqMathematics23.zrx: 13 class(es)"), std::wstring::npos);
    // The alignments module loads after the style module and lists its classes.
    const std::size_t alignments = t.find(L"Loaded TqAlignmentObjects23.zrx\n");
    ASSERT_NE(alignments, std::wstring::npos);
    EXPECT_GT(alignments, t.find(L"Loaded TqStyles23.zrx\n"));
    EXPECT_NE(t.find(L"TqAlignmentObjects23.zrx: ", alignments), std::wstring::npos);
    // So does the surface module, with its seven classes.
    const std::size_t surfaces = t.find(L"Loaded TqSurfaceObjects23.zrx\n");
    ASSERT_NE(surfaces, std::wstring::npos);
    EXPECT_NE(t.find(L"TqSurfaceObjects23.zrx: 7 class(es)", surfaces), std::wstring::npos);
    // And the topographic plan module, with its classes under their parents.
    const std::size_t topo = t.find(L"Loaded TqTopoPlanObjects23.zrx\n");
    ASSERT_NE(topo, std::wstring::npos);
    EXPECT_GT(topo, t.find(L"Loaded TqStyles23.zrx\n"));
    EXPECT_NE(t.find(L"TqTopoPlanObjects23.zrx: 21 class(es)\n"
                     L"  TqDbGeneralLabelNote : TqDbLabel\n"
                     L"  TqDbGeneralLabelTwoPoints : TqDbLabel\n"
                     L"  TqDbGeneralLabelEntity : TqDbLabel\n"
                     L"  TqDbTableDataCommonEntityPoint : TqDbTableData\n"
                     L"  TqDbTableDataCommonEntityLine : TqDbTableData\n"
                     L"  TqDbTableDataCommonEntityArea : TqDbTableData\n"
                     L"  TqDbTableDataCommonEntitySummary : TqDbTableData\n"
                     L"  TqDbTableDataCommonLayerSummary : TqDbTableData\n"
                     L"  TqDbTableDataCurveEntitySegment : TqDbTableData\n"
                     L"  TqDbTableDataCurveEntityPointOn : TqDbTableData\n"
                     L"  TqDbTableDataQuantitySummary : TqDbTableData\n"
                     L"  TqDbTableDataQuantityDetailed : TqDbTableData\n"
                     L"  TqDbTableDataCommonComplex : TqDbTableData\n  TqDbTrait : AcDbObject\n"
                     L"  TqDbRule : AcDbObject\n  TqDbPolylineParam : AcDbPolyline\n"
                     L"  TqDb3dPolylineParam : TqDb3dPolyline\n  TqDbSlope2d : TqDbEntity\n"
                     L"  TqDbSlope2dStyle : TqDbObjectStyle\n"
                     L"  TqDbSettingsGeneral : TqDbSettings\n"
                     L"  TqDbSettingsTopoplan : TqDbSettings\n",
                     topo),
              std::wstring::npos);
    // A drawing with rules opens with them cached and linked, the line view
    // of new lines 1 and both style branches current.
    for (const wchar_t* line :
         {L"  line view of new topographic lines: 1\n",
          L"  rule \"Забор 2\", linked with its line type\n",
          L"  3 rule(s), 1 point sign(s), 3 line type link(s) cached\n",
          L"  style branches: General 6, Topoplan 1\n", L"  layer of new 2D slopes: А_2D_ОТКОС\n"})
        EXPECT_NE(t.find(line, topo), std::wstring::npos) << dozuv::toUtf8(line);
    // The networks module loads after the style module with its seven classes
    // so far, and its demonstration dragged the sewer's grips.
    const std::size_t networks = t.find(L"Loaded TqNetworkObjects23.zrx\n");
    ASSERT_NE(networks, std::wstring::npos);
    EXPECT_GT(networks, t.find(L"Loaded TqStyles23.zrx\n"));
    EXPECT_NE(t.find(L"TqNetworkObjects23.zrx: 10 class(es)\n  TqDbNet : TqDbCurve\n"
                     L"  TqDbExtensionLine : TqDbEntity\n  TqDbNetTrench : TqDbEntity\n",
                     networks),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  5 object(s) added\n", networks), std::wstring::npos);
    // The profiles module loads after the alignments module it needs.
    const std::size_t profiles = t.find(L"Loaded TqProfileObjects23.zrx\n");
    ASSERT_NE(profiles, std::wstring::npos);
    EXPECT_GT(profiles, alignments);
    EXPECT_NE(
        t.find(L"TqProfileObjects23.zrx: 24 class(es)\n  TqDbProfileStationDataSet : ", profiles),
        std::wstring::npos);
    // The profile style, label set, station data and settings of a drawing.
    for (const wchar_t* line :
         {L"    8 Цельная линия профиля (plan, hidden) / Цельная линия профиля (others, hidden)\n",
          L"curves every 2.0 m (a step of 0 refused)",
          L"(a minor generator first refused):\n    Точки перелома профиля\n    Прямые\n"
          L"    Главные пикеты\n         Вспомогательные пикеты, linked to its major stations\n",
          L"    \"Скважины\": 2 row(s), columns Глубина, Вода\n",
          L"    \"Геология\": 0 row(s), columns ИГЭ\n",
          L"  settings: profile style \"Стандартный\", station snap off at 1.0, layout version 3\n",
          L"    element 3: Асимметричная парабола\n", L"  band 4, \"проектная графика\": ",
          L"  band 3, \"план трассы, простые подписи\": "})
        EXPECT_NE(t.find(line, profiles), std::wstring::npos) << dozuv::toUtf8(line);
    // The sections module loads after the profiles module it needs and lists
    // its classes by name and parent.
    const std::size_t sections = t.find(L"Loaded TqSectionObjects23.zrx\n");
    ASSERT_NE(sections, std::wstring::npos);
    EXPECT_GT(sections, profiles);
    EXPECT_NE(t.find(L"TqSectionObjects23.zrx: 23 class(es)\n"
                     L"  TqDbSampleLineStyle : TqDbObjectStyle\n"
                     L"  TqDbSampleLine : TqDbStyleEntity\n"
                     L"  TqDbSectionViewGroup : TqDbStyleEntity\n"
                     L"  TqDbSampleGroup : TqDbStyleEntity\n"
                     L"  TqDbCrossSectionSource : TqDbStyleEntity\n"
                     L"  TqDbSections : TqDbStyleEntity\n"
                     L"  TqDbSectionStyleSection : TqDbObjectStyle\n"
                     L"  TqDbSectionStylePoint : TqDbObjectStyle\n"
                     L"  TqDbSectionStyleSurface : TqDbObjectStyle\n"
                     L"  TqDbSectionStyleVolume : TqDbObjectStyle\n"
                     L"  TqDbSectionStyleSet : TqDbLabelSet\n"
                     L"  TqDbSection : TqDbStyleEntity\n"
                     L"  TqDbCrossSection : TqDbStyleEntity\n"
                     L"  TqDbSectionViewBandStyle : TqDbObjectStyle\n"
                     L"  TqDbSectionViewBandStyleSection : TqDbSectionViewBandStyle\n"
                     L"  TqDbSectionViewBandStyleSegment : TqDbSectionViewBandStyle\n"
                     L"  TqDbSectionViewBandSet : TqDbLabelSet\n"
                     L"  TqDbGroupPlotStyle : TqDbObjectStyle\n"
                     L"  TqDbSectionViewStyle : TqDbObjectStyle\n"
                     L"  TqDbSectionView : TqDbBaseView\n"
                     L"  TqDbSettingsSection : TqDbSettings\n"
                     L"  TqDbCrossSectionLabelSet : TqDbLabelSet\n"
                     L"  TqDbSectionViewLabel : TqDbLabel\n",
                     sections),
              std::wstring::npos);
    // The report table of the roads' polylines, longest first, split three rows to a table.
    for (const wchar_t* line :
         {L"  report table \"Полилинии дорог\" (ОБЩЕЕ): 2 host table(s)\n",
          L"    table 1: 7 rows; [3 | Дороги | 100.00 | 4] [1 | Дороги | 70.00 | 3] [2 | Дороги | "
          L"25.00 | 2]\n",
          L"    table 2: 5 rows; [4 | Дороги | 12.50 | 2]\n",
          L"  filed under \"Линейные объекты\": 1\n", L"  workbook written\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // Only the layer named literally "Временный#" lost its lines.
    EXPECT_NE(t.find(L"  3 entit(ies) erased on \"Временный#\"\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"KM = ПК2\n"), std::wstring::npos);
    // The styled mark listed itself and, outside its project, inserted its frozen block.
    for (const wchar_t* line :
         {L"\n\t Номер: 7\n\t Название: Репер 7\n\t Описание: знак у моста\n",
          L"\n\t Стиль объекта: Основной\n", L"\t Принадлежность к проекту: Да",
          L"the style \"Основной\" lists 1 entity",
          L"0 entities returned, 1 block reference inserted"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // The polyline jig left a closed polyline of five vertices; the layer
    // list's prefix chose the conversions' layer, which Invert turned over.
    EXPECT_NE(t.find(L"  polyline of 5 vertices on layer \"0\", closed"), std::wstring::npos);
    EXPECT_NE(t.find(L"  after Invert and OK: 0\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"Closed with OK: pattern \"РЕШЕТКА\""), std::wstring::npos);
    EXPECT_NE(t.find(L"two rows down, OK: 0.35 мм"), std::wstring::npos);
    EXPECT_NE(t.find(L"Swatch 30 double-clicked: colour 30"), std::wstring::npos);
    // The alignment plan numbered its five elements from 1; its curve turns right.
    for (const wchar_t* line :
         {L"  1 tangent: stations 0.000 to 100.000, length 100.000\n",
          L"  3 curve: stations 150.000 to 200.000, length 50.000\n",
          L"  curve: radius 100.000, angle 0.5000",
          L"  break at (-100.000, 0.000): turn 0.4636, clockwise\n", L"  host break: turn 0.4636\n",
          L"  host switch: mark 1/9, 4 arms\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    // The curve stations found the point beside the half circle and came back to it.
    for (const wchar_t* line :
         {L"  Полилиния (Линейный, LWPOLYLINE): 3 segments (2 straight, 1 arc), 4 vertices\n",
          L"  closed: Нет, plan length ",
          L"  Штриховка (Площадной): area 3028.319, perimeter 222.832\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    EXPECT_NE(t.find(L"; back (75.000, 20.000)"), std::wstring::npos);
    // Glyph 2 is a shell and its four edges.
    EXPECT_NE(t.find(L"  glyph 2: 5 entit(ies)\n"), std::wstring::npos);
    // The reopened surface still has its layers and its contours.
    std::size_t opened = t.find(L"Opened surface.tqdwg");
    ASSERT_NE(opened, std::wstring::npos);
    for (const wchar_t* layer : {L"  Треугольники\n", L"  Структурные линии\n", L"  Горизонтали\n",
                                 L"  Горизонтали утолщённые\n"})
        EXPECT_NE(t.find(layer, opened), std::wstring::npos) << dozuv::toUtf8(layer);
    EXPECT_NE(t.find(L"  AcDb3dPolyline handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"layer \"Горизонтали\": ", opened), std::wstring::npos);
    // The survey points and switches came back from their file as themselves.
    EXPECT_NE(t.find(L"  switch 7: mark 1/11, rail Р65\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"  point 202: text rotation 30.0°\n"), std::wstring::npos);
    opened = t.find(L"Opened survey.tqdwg");
    ASSERT_NE(opened, std::wstring::npos);
    EXPECT_NE(t.find(L"Model space: 14 object(s)", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"  TqDbLeader handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"  TqDbBreak handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"  TqDbEntities handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"  TqDbPoint handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"  TqDbSwitch handle", opened), std::wstring::npos);
    // The reopened corners: straights, clothoids and the arc, with their geometry.
    opened = t.find(L"Opened transitions.tqdwg");
    ASSERT_NE(opened, std::wstring::npos);
    EXPECT_NE(t.find(L"Model space: 13 object(s)", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"layer \"Клотоиды\": 33 vertices, open, length 60.000", opened),
              std::wstring::npos);
    EXPECT_NE(t.find(L"layer \"Клотоиды\": 33 vertices, open, length 80.000", opened),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  AcDbArc handle", opened), std::wstring::npos);
    EXPECT_NE(t.find(L"radius 200.000", opened), std::wstring::npos);
    // The label layout refused the cycle; on the last leg (along X from
    // (70, 40)) the 12 long segment 3 to the left ends at (82, 43) and the
    // 6 long one continuing it at (88, 43).
    for (const wchar_t* line :
         {L"  anchoring Основа to Продолжение is refused: a cycle\n",
          L"  label 3: Продолжение ends at (88.00, 43.00)\n",
          // The first leg is 40 by 10 long: 41.23.
          L"  label 1: \"В1\" / \"L=41.23 м\" / \"Ø 300\"", L"  \"Кривая R=40 м\": along the arc\n",
          L"  \"под углом\": straight\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    EXPECT_EQ(zcDocManager->documentCount(), 0);
    // The quantities of the 20 m by 5 m outline: its perimeter, its area,
    // a count and an expression over the area, in the file a person opens.
    EXPECT_NE(t.find(L"    Щебень фр. 20-40 (Площадь, м2, 1.000, {Площадь}*0.15): 15.00 м3\n"),
              std::wstring::npos);
    {
        std::ifstream csv(out / "quantities.csv", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(csv)),
                               std::istreambuf_iterator<char>());
        // UTF-8 with its mark, numbers as the ";" locale writes them.
        EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
        for (const wchar_t* line : {L"1;Бордюр БР 100.30.15;Благоустройство;Длина, м;1;50;м\n",
                                    L"2;Плитка тротуарная;Благоустройство;Площадь, м2;1;100;м2\n",
                                    L"3;Люк смотровой;Благоустройство;Количество, шт;2;2;шт\n",
                                    L"4;Щебень фр. 20-40;Благоустройство;Площадь, м2;1;15;м3\n"})
            EXPECT_NE(text.find(dozuv::toUtf8(line)), std::string::npos) << dozuv::toUtf8(line);
    }
    // The label components: signs 2 high sized to 3, and a leader running
    // left puts its shelf before the dragged point and turns its texts. A
    // shelf is as long as the wider of its texts: "ПК1+37" and "ПК2+74",
    // 2.5 high, as wide as the text font makes them.
    ZcGiTextStyle shelfText;
    shelfText.setTextSize(2.5);
    const double shelf = shelfText.extents(L"ПК1+37").x;
    ASSERT_DOUBLE_EQ(shelfText.extents(L"ПК2+74").x, shelf);
    wchar_t leader2[128], leader3[128];
    std::swprintf(leader2, 128,
                  L"  leader 2: shelf (%.2f, -6.00) - (28.00, -6.00), texts at its right end, "
                  L"mirrored\n",
                  28.0 - shelf);
    std::swprintf(leader3, 128,
                  L"  leader 3: shelf (82.00, 54.00) - (%.2f, 54.00), texts at its left end\n",
                  82.0 + shelf);
    for (const wchar_t* line :
         {L"3 signs at (70.00, 46.50), scale 1.50\n", static_cast<const wchar_t*>(leader2),
          static_cast<const wchar_t*>(leader3)})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);

    // The README says what the sample writes: its table lists every file
    // written and no other, its text counts the workbooks, and its
    // pictures are the ones the sample draws.
    std::ifstream readmeFile(root / "README.md", std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(readmeFile)),
                             std::istreambuf_iterator<char>());
    const std::size_t table = readme.find("## What the main job writes");
    const std::size_t tableEnd = readme.find("\nOpen the pictures", table);
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(tableEnd, std::string::npos);
    std::set<std::string> listed, written;
    std::istringstream rows(readme.substr(table, tableEnd - table));
    for (std::string row; std::getline(rows, row);) {
        if (row.rfind("| `", 0) != 0) continue;
        const std::string files = row.substr(1, row.find('|', 1) - 1);
        for (std::size_t at = files.find('`'); at != std::string::npos;
             at = files.find('`', files.find('`', at + 1) + 1))
            listed.insert(files.substr(at + 1, files.find('`', at + 1) - at - 1));
    }
    int workbooks = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        written.insert(entry.path().filename().string());
        workbooks += entry.path().extension() == ".xlsx";
    }
    EXPECT_EQ(listed, written);
    const char* counts[] = {"no",    "a",     "two",  "three", "four",   "five",  "six",
                            "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    ASSERT_LT(workbooks, 13);
    const std::string said =
        std::string(counts[workbooks]) + (workbooks == 1 ? " workbook" : " workbooks");
    EXPECT_NE(readme.substr(0, table).find(said + ", "), std::string::npos) << said;
    int pictures = 0;
    for (std::size_t at = readme.find("!["); at != std::string::npos;
         at = readme.find("![", at + 1)) {
        const std::size_t from = readme.find("](docs/", at) + 7;
        const std::string name = readme.substr(from, readme.find(')', from) - from);
        ++pictures;
        EXPECT_TRUE(fileBytes(root / "docs" / name) == fileBytes(out / name))
            << "docs/" << name << " is not the sample's " << name;
    }
    EXPECT_EQ(pictures, 2);
}

TEST_F(HostDrawing, ListShowsKeyGeometry) {
    std::istringstream in("NEW\nLINE 0,0 3,4\nCIRCLE 1,2 5\nLIST\n");
    std::wstring t;
    ASSERT_EQ(run(in, t), 0) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"from (0.000, 0.000, 0.000) to (3.000, 4.000, 0.000), length 5.000"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"centre (1.000, 2.000, 0.000) radius 5.000"), std::wstring::npos);
}

TEST_F(HostDrawing, FileNamesStayInTheOutputFolder) {
    std::istringstream in("NEW\nSAVE ../escape.tqdwg\n");
    std::wstring t;
    EXPECT_EQ(run(in, t), 1);
    EXPECT_NE(t.find(L"plain file name"), std::wstring::npos);
    EXPECT_FALSE(fs::exists(out.parent_path() / "escape.tqdwg"));
}

TEST_F(HostDrawing, ADamagedFileIsRefusedWithItsReason) {
    fs::create_directories(out);
    std::ofstream(out / "bad.tqdwg", std::ios::binary) << "TQDRAWN garbage";
    std::istringstream in("OPEN bad.tqdwg\n");
    std::wstring t;
    EXPECT_EQ(run(in, t), 1);
    EXPECT_NE(t.find(L"Error: cannot open bad.tqdwg"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(zcDocManager->documentCount(), 0);
}

TEST_F(HostDrawing, BadPointsAreRefused) {
    for (const char* line :
         {"LINE 0,0 1", "LINE a,b 1,1", "LINE 0,0,0,0 1,1", "CIRCLE 0,0 -1", "CIRCLE 0,0 1e"}) {
        std::istringstream in(std::string("NEW\n") + line + "\n");
        std::wstring t;
        EXPECT_EQ(run(in, t), 1) << line;
        zcDocManager->closeAll();
    }
}

TEST_F(HostDrawing, CommandsWithoutADrawingFail) {
    std::istringstream in("LIST\n");
    std::wstring t;
    EXPECT_EQ(run(in, t), 1);
    EXPECT_NE(t.find(L"no drawing is open"), std::wstring::npos);
}

TEST_F(HostDrawing, UndoTakesBackTheLayerAndTheCurrentLayer) {
    std::istringstream in(
        "NEW\nLAYER A\nUNDO\nLAYERS\nLAYER B\nUNDO _C _N\nUNDO\nUNDO _A\nLAYERS\n");
    std::wstring t;
    EXPECT_EQ(run(in, t), 0) << dozuv::toUtf8(t);
    std::size_t first = t.find(L"Command: LAYERS");
    std::size_t second = t.find(L"Command: LAYERS", first + 1);
    ASSERT_NE(second, std::wstring::npos);
    EXPECT_EQ(t.substr(first, second - first).find(L"  A\n"), std::wstring::npos)
        << "the undone layer is gone";
    EXPECT_NE(t.find(L"Nothing to undo"), std::wstring::npos) << "the history was cleared";
    EXPECT_NE(t.find(L"  B\n", second), std::wstring::npos);
}

}  // namespace

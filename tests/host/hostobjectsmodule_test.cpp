// The utility and objects modules in the host: LOAD brings their
// dependencies first, and a saved drawing carries the objects module's
// settings sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "common/savedworkbook.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostObjectsModule : dozuvtest::HostSessionTest {};

TEST_F(HostObjectsModule, LoadingTheObjectsModuleLoadsTheModulesBelowInOrder) {
    std::wstring t = transcriptOf("LOAD TqObjects23.zrx\nMODULES\nCLASSES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t base = modules.find(L"TqBase23.zrx");
    const std::size_t utilities = modules.find(L"TqUtilities23.zrx");
    const std::size_t objects = modules.find(L"TqObjects23.zrx");
    ASSERT_NE(objects, std::wstring::npos) << dozuv::toUtf8(modules);
    ASSERT_NE(utilities, std::wstring::npos) << dozuv::toUtf8(modules);
    EXPECT_LT(base, utilities);
    EXPECT_LT(utilities, objects);
    const std::wstring classes = outputOf(t, L"CLASSES");
    EXPECT_NE(classes.find(L"  TqDbEntity : AcDbEntity\n"), std::wstring::npos);
    EXPECT_NE(classes.find(L"  TqDbCurve : AcDbCurve\n"), std::wstring::npos);
}

TEST_F(HostObjectsModule, ASavedDrawingCarriesTheSettingsSections) {
    std::wstring t = transcriptOf(
        "LOAD TqObjects23.zrx\nNEW\nSAVE s.tqdwg\nCLOSE\nUNLOAD TqObjects23.zrx\n"
        "OPEN s.tqdwg\nNAMED\nCLOSE\n");
    const std::wstring named = outputOf(t, L"NAMED");
    EXPECT_NE(named.find(L"    Common (xrecord) 1:\"OutputScale\" 1:\"ShowDimension\"\n"),
              std::wstring::npos)
        << dozuv::toUtf8(named);
    EXPECT_NE(named.find(L"    Relief (xrecord) 1:\"bBrkUsePlanOsnap\""), std::wstring::npos);
}

// A module whose objects an open drawing holds stays mapped: the drawing
// still lists, saves and reopens; one that another module needs is refused.
TEST_F(HostObjectsModule, AModuleWhoseObjectsAreOpenIsNotUnloaded) {
    dozuv::HostSession session(out);
    std::istringstream refused("LOAD TqObjects23.zrx\nNEW\nSURVEY\nUNLOAD TqObjects23.zrx\n");
    EXPECT_EQ(session.runScript(refused), 1);
    EXPECT_NE(session.transcript().find(L"Error: an open drawing holds objects of TqDbPoint from "
                                        L"TqObjects23.zrx: the module stays loaded"),
              std::wstring::npos)
        << dozuv::toUtf8(session.transcript());
    std::istringstream after("LIST\nSAVE u.tqdwg\nCLOSE\nUNLOAD TqObjects23.zrx\n");
    EXPECT_EQ(session.runScript(after), 0) << dozuv::toUtf8(session.transcript());
    EXPECT_TRUE(fs::exists(out / "u.tqdwg"));
    // Once the drawing is closed nothing holds the module.
    EXPECT_NE(session.transcript().find(L"Unloaded TqObjects23.zrx"), std::wstring::npos);

    dozuv::HostSession needed(out);
    std::istringstream under("LOAD TqStyles23.zrx\nUNLOAD TqObjects23.zrx\n");
    EXPECT_EQ(needed.runScript(under), 1);
    EXPECT_NE(needed.transcript().find(L"Error: TqObjects23.zrx is needed by TqStyles23.zrx: the "
                                       L"module stays loaded"),
              std::wstring::npos)
        << dozuv::toUtf8(needed.transcript());
    std::istringstream listed("MODULES\n");
    EXPECT_EQ(needed.runScript(listed), 0);
    EXPECT_NE(outputOf(needed.transcript(), L"MODULES").find(L"TqObjects23.zrx"),
              std::wstring::npos);
}

TEST_F(HostObjectsModule, TheStyleModuleIsNotUnloadedUnderTheTreeOfANewDrawing) {
    dozuv::HostSession session(out);
    std::istringstream refused("LOAD TqStyles23.zrx\nNEW\nUNLOAD TqStyles23.zrx\n");
    EXPECT_EQ(session.runScript(refused), 1);
    EXPECT_NE(session.transcript().find(L"the module stays loaded"), std::wstring::npos);
    std::istringstream after("SAVE n.tqdwg\nCLOSE\n");
    EXPECT_EQ(session.runScript(after), 0) << dozuv::toUtf8(session.transcript());
    EXPECT_TRUE(fs::exists(out / "n.tqdwg"));
}

TEST_F(HostObjectsModule, TheRecorderDemonstrationNeedsTheModuleAndDrawsItsCaptures) {
    {
        dozuv::HostSession session(out);
        std::istringstream in("NEW\nRECORDER\n");
        EXPECT_EQ(session.runScript(in), 1);
        EXPECT_NE(session.transcript().find(L"Error: RECORDER needs the objects module"),
                  std::wstring::npos);
    }
    std::wstring t = transcriptOf("LOAD TqObjects23.zrx\nNEW\nRECORDER\nLIST\nSVG r.svg\n");
    const std::wstring list = outputOf(t, L"LIST");
    EXPECT_NE(list.find(L"Model space: 20 object(s)"), std::wstring::npos) << dozuv::toUtf8(list);
    const auto count = [&list](const wchar_t* what) {
        std::size_t n = 0;
        for (std::size_t at = list.find(what); at != std::wstring::npos;
             at = list.find(what, at + 1))
            ++n;
        return n;
    };
    // Whole: one circle, one mesh and one shell; clipped: the circle crossing
    // the rectangle is gone, and the mesh (four cells) and the shell (one
    // face) are cut into the faces inside.
    EXPECT_EQ(count(L"AcDbCircle"), 1u);
    EXPECT_NE(list.find(L"AcDbText"), std::wstring::npos);
    EXPECT_EQ(count(L"AcDbPolygonMesh"), 1u);
    EXPECT_EQ(count(L"AcDbPolyFaceMesh"), 1u);
    EXPECT_EQ(count(L"AcDbFace "), 5u);
    EXPECT_GT(fs::file_size(out / "r.svg"), 1000u);
}

TEST_F(HostObjectsModule, ThePlanGeometryDemonstrationPlacesA3dPolylineWithItsGrips) {
    {
        dozuv::HostSession session(out);
        std::istringstream in("NEW\nPLANGEOMETRY\n");
        EXPECT_EQ(session.runScript(in), 1);
        EXPECT_NE(session.transcript().find(L"Error: PLANGEOMETRY needs the objects module"),
                  std::wstring::npos);
    }
    std::wstring t = transcriptOf("LOAD TqObjects23.zrx\nNEW\nPLANGEOMETRY\nLIST\nSVG p.svg\n");
    const std::wstring made = outputOf(t, L"PLANGEOMETRY");
    // Its listing, then the hover dimensions of a vertex and of an arc's middle.
    EXPECT_NE(made.find(L"Разомкнутая"), std::wstring::npos) << dozuv::toUtf8(made);
    EXPECT_NE(made.find(L"AcDbAlignedDimension 60.00"), std::wstring::npos);
    EXPECT_NE(made.find(L"AcDbRadialDimension R33.04"), std::wstring::npos);
    EXPECT_NE(made.find(L"AcDb3PointAngularDimension 123.86"), std::wstring::npos);
    // The plan straight and curve below it, with their own dimensions.
    EXPECT_NE(made.find(L"Plan straight: azimuth 90.00, length 80.000; plan curve: radius "
                        L"40.000, central angle 1.5708, tangent 40.000"),
              std::wstring::npos);
    EXPECT_NE(made.find(L"grip 0 (): AcDbAlignedDimension 80.00"), std::wstring::npos);
    EXPECT_NE(made.find(L"grip 2 (): AcDb3PointAngularDimension 90.00"), std::wstring::npos);
    EXPECT_NE(made.find(L"grip 2 (): AcDbRadialDimension R40.00"), std::wstring::npos);
    // The clothoid and its listing.
    EXPECT_NE(made.find(L"Clothoid: length 60.000"), std::wstring::npos);
    EXPECT_NE(made.find(L"\tКоличество сегментов    = 12"), std::wstring::npos);
    const std::wstring list = outputOf(t, L"LIST");
    EXPECT_NE(list.find(L"TqDb3dPolyline"), std::wstring::npos) << dozuv::toUtf8(list);
    EXPECT_NE(list.find(L"TqDbLine"), std::wstring::npos);
    EXPECT_NE(list.find(L"TqDbArc"), std::wstring::npos);
    EXPECT_NE(list.find(L"TqDbSpiral"), std::wstring::npos);
    EXPECT_GT(fs::file_size(out / "p.svg"), 1000u);
}

}  // namespace

namespace {

// Handles are hexadecimal texts and layer names are names: "1E3" or "50"
// must not become the numbers 1000 or 50. The rows follow the class, then
// the handle as the hexadecimal number it is ("1D" before "4B", "50", "1CF"
// and "1E3").
TEST_F(HostObjectsModule, TheObjectsWorkbookKeepsHandlesAndLayersAsTexts) {
    std::string script = "LOAD TqObjects23.zrx\nNEW\nLAYER 1E3\n";
    // Enough circles for the handles 1D, 4B, 50, 1CF and 1E3.
    for (int i = 0; i < 500; ++i) script += "CIRCLE " + std::to_string(i) + ",0 0.5\n";
    script += "WORKBOOK objects.xlsx\n";
    transcriptOf(script);
    const tqtestxlsx::SavedSheet sheet = tqtestxlsx::readSavedSheet(out / "objects.xlsx");
    // Data rows from row 4: class in B, layer in C, handle in D.
    std::vector<std::pair<int, std::string>> handles;
    for (const auto& [cell, value] : sheet.values) {
        if (cell[0] != 'D' || cell.size() < 2) continue;
        const int row = std::stoi(cell.substr(1));
        if (row < 4) continue;
        handles.emplace_back(row, value);
        EXPECT_EQ(sheet.formats.count(cell) ? sheet.formats.at(cell) : "", "@") << cell;
        const std::string layer = "C" + std::to_string(row);
        EXPECT_EQ(sheet.values.count(layer) ? sheet.values.at(layer) : "", "1E3") << layer;
        EXPECT_EQ(sheet.formats.count(layer) ? sheet.formats.at(layer) : "", "@") << layer;
    }
    ASSERT_GE(handles.size(), 500u);
    std::sort(handles.begin(), handles.end());
    auto rowOf = [&handles](const std::string& handle) {
        for (const auto& [row, value] : handles)
            if (value == handle) return row;
        return -1;
    };
    const int order[] = {rowOf("1D"), rowOf("4B"), rowOf("50"), rowOf("1CF"), rowOf("1E3")};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        ASSERT_GT(order[i], 0) << i;
        if (i > 0) EXPECT_LT(order[i - 1], order[i]) << i;
    }
    // Every handle is as the drawing has it (all circles: one class), and the
    // rows rise by the handles' values.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].second.find_first_not_of("0123456789ABCDEF"), std::string::npos)
            << handles[i].second;
        if (i > 0)
            EXPECT_LT(std::stoull(handles[i - 1].second, nullptr, 16),
                      std::stoull(handles[i].second, nullptr, 16))
                << handles[i - 1].second << " then " << handles[i].second;
    }
}

}  // namespace

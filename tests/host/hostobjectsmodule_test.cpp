// The utility and objects modules in the host: LOAD brings their
// dependencies first, and a saved drawing carries the objects module's
// settings sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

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
    EXPECT_NE(list.find(L"Model space: 17 object(s)"), std::wstring::npos) << dozuv::toUtf8(list);
    // Whole: one circle; clipped: the circle crossing the rectangle is gone.
    std::size_t circles = 0;
    for (std::size_t at = list.find(L"AcDbCircle"); at != std::wstring::npos;
         at = list.find(L"AcDbCircle", at + 1))
        ++circles;
    EXPECT_EQ(circles, 1u);
    EXPECT_NE(list.find(L"AcDbText"), std::wstring::npos);
    EXPECT_NE(list.find(L"AcDbPolygonMesh"), std::wstring::npos);
    EXPECT_NE(list.find(L"AcDbPolyFaceMesh"), std::wstring::npos);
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

#pragma once
// The host's demonstration geometry: the mathematics module's public services
// run on real input, with the results handed back as plain shapes on named
// layers, for the host to put into the drawing only when everything was
// built. The library links the module; the host opens it only while the
// module is loaded (hostdemocommands.cpp), so that LOAD stays what brings
// the module into the process.
#include <filesystem>
#include <string>
#include <vector>

#include "zrx/ge/zcgepoint3d.h"

namespace dozuv::demo {

struct Layer {
    std::wstring name;
    int color = 7;        // palette index
    int lineWeight = 25;  // hundredths of a millimetre
};

struct Shape {
    enum class Kind { kLine, kPolyline, kPolyline3d, kArc };
    Kind kind = Kind::kLine;
    std::wstring layer;
    // Lines: two points; polylines: their vertices (with bulges for kPolyline).
    std::vector<ZcGePoint3d> points;
    std::vector<double> bulges;
    bool closed = false;
    // Arcs: counter-clockwise from startAngle to endAngle (radians).
    ZcGePoint3d centre;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
};

struct Result {
    bool ok = false;
    std::wstring error;
    std::vector<Layer> layers;
    std::vector<Shape> shapes;
    std::vector<std::wstring> report;  // lines for the transcript
};

// Layer names of the pictures.
inline constexpr const wchar_t* kTriangles = L"Треугольники";
inline constexpr const wchar_t* kStructureLines = L"Структурные линии";
inline constexpr const wchar_t* kContours = L"Горизонтали";
inline constexpr const wchar_t* kMajorContours = L"Горизонтали утолщённые";
inline constexpr const wchar_t* kTangents = L"Тангенсы";
inline constexpr const wchar_t* kStraights = L"Прямые";
inline constexpr const wchar_t* kSpirals = L"Клотоиды";
inline constexpr const wchar_t* kCurves = L"Круговые кривые";

struct Api {
    // A surface from a points file (see the README for its form),
    // triangulated, with contours every `step` and thicker ones every
    // `majorStep` (0: none). `shownName` names the file in messages.
    Result (*surface)(const std::filesystem::path& file, const std::wstring& shownName, double step,
                      double majorStep);
    // A symmetrical biclothoid between the tangents p1 -> vertex -> p3,
    // the two clothoids meeting at `radius`.
    Result (*biclothoid)(const ZcGePoint3d& p1, const ZcGePoint3d& vertex, const ZcGePoint3d& p3,
                         double radius);
    // Clothoid, arc, clothoid at the corner p1 -> vertex -> p3.
    Result (*spiralArcSpiral)(const ZcGePoint3d& p1, const ZcGePoint3d& vertex,
                              const ZcGePoint3d& p3, double length1, double radius, double length2);
};

}  // namespace dozuv::demo

extern "C" const dozuv::demo::Api* dozuvDemoApi();

#pragma once
// The demonstration geometry's results: plain shapes on named layers, built
// whole before any of them goes into the drawing. The corridor library
// draws its corridor surfaces through them too.
#include <deque>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotable.h"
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
    const wchar_t* layer = L"";  // one of the layer names below
    // Lines: two points; polylines: their vertices (with bulges for kPolyline).
    std::vector<ZcGePoint3d> points;
    std::vector<double> bulges;
    bool closed = false;
    // Arcs: counter-clockwise from startAngle to endAngle (radians).
    ZcGePoint3d centre;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
};

// Many 3D polylines of one layer kept flat, as a surface hands them over: a
// million triangles are then a few arrays, not a million shapes each with a
// list of its own.
struct Polyline3dBatch {
    const wchar_t* layer = L"";
    bool closed = false;
    std::vector<ZcGePoint3d> points;
    // Polyline k runs through vertices ends[k - 1] (0 for the first) up to
    // ends[k]; vertex i is points[indexes[i]], or points[i] when there are no
    // indexes.
    std::vector<int> indexes;
    std::vector<std::size_t> ends;
};

struct Result {
    bool ok = false;
    std::wstring error;
    std::vector<Layer> layers;
    std::deque<Shape> shapes;              // let go from the front as they are drawn
    std::vector<Polyline3dBatch> batches;  // drawn after the shapes, each let go when drawn
    std::vector<std::wstring> report;      // lines for the transcript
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

// Finds or makes the result's layers (an existing layer keeps its colour and
// lineweight), then adds every shape to model space: all of them or, on a
// failure, none. Reports the result's lines and the shapes per layer; the
// number of shapes, or -1 with the error in `run`. Each shape's points are
// let go once its entity is made: a surface's shapes and its drawing are not
// held whole at once.
int addDemoResult(DemoRun& run, Result result);

}  // namespace dozuv::demo

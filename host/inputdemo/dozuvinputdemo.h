#pragma once
// The host's demonstrations of the utility module's interactive input: the
// polyline jigs read their answers from the script lines that follow the
// command. The library links the utility module; the host opens it only
// while that module is loaded (hostinputcommands.cpp).
#include <string>
#include <vector>

class ZcDbDatabase;

namespace dozuv::inputdemo {

struct Result {
    bool ok = false;
    std::wstring error;
    std::vector<std::wstring> report;
    std::string png;  // a picture, where the demonstration draws one
};

struct Api {
    // The ready-made polyline jig builds a polyline in the drawing's model space.
    Result (*polyline)(ZcDbDatabase* db);
    // The extended polyline jig; its vertices become a polyline at the end.
    Result (*polylineEx)(ZcDbDatabase* db);
    // The grade calculator driven as a person would: units switched, a grade
    // typed, a picture taken, OK.
    Result (*gradeCalculator)();
    // The layer list over the drawing's layers, preselected by a prefix,
    // inverted; a picture, OK.
    Result (*pickLayers)(ZcDbDatabase* db, const std::wstring& prefix);
    // Entity or layer selection with the answers of the script.
    Result (*select)(ZcDbDatabase* db);
    // The tree-list control with images, buttons, a list and a yes/no column
    // and a disabled column, clicked and edited; a picture.
    Result (*treeList)();
};

}  // namespace dozuv::inputdemo

extern "C" const dozuv::inputdemo::Api* dozuvInputDemoApi();

#pragma once
// The demonstrations of the utility module's input, dialogs and controls,
// each run by its entry in dozuvinputdemo.cpp.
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

// The grade calculator driven as a person would: units switched, a grade
// typed, a picture taken, OK.
Result gradeCalculatorDemo();
// The layer list over the drawing's layers, preselected by a prefix,
// inverted; a picture, OK.
Result pickLayersDemo(ZcDbDatabase* db, const std::wstring& prefix);
// Entity or layer selection with the answers of the script.
Result selectDemo(ZcDbDatabase* db);
// The tree-list control with images, buttons, a list and a yes/no column
// and a disabled column, clicked and edited; a picture.
Result treeListDemo();

}  // namespace dozuv::inputdemo

#pragma once
// What the tests of report tables share for their workbooks: a folder
// reached as a drive, and a saved workbook opened again by the spreadsheet
// server.
#include <filesystem>
#include <string>

#include "com/colevariant.h"
#include "com/com.h"
#include "com/comptr.h"
#include "com/dispatch.h"
#include "com/excel.h"

namespace tqtest {

// A new folder of its own, reached as the drive V: until it is removed.
struct DriveFolder {
    DriveFolder();
    ~DriveFolder();
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;
    std::filesystem::path folder;
};

// The workbook saved at `file`, opened again by the spreadsheet server.
class SavedBook {
public:
    using Ptr = _com_ptr_t<_com_IIID<IDispatch, &IID_IDispatch>>;
    explicit SavedBook(const wchar_t* file);
    ~SavedBook();
    // The cell's shown text and value (rows and columns from 1).
    std::wstring text(int row, int column);
    _variant_t value(int row, int column);
    Ptr sheet;

private:
    static Ptr object(const _variant_t& v);
    Ptr cell(int row, int column);
    Ptr app;
};

}  // namespace tqtest

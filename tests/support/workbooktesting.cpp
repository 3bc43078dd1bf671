/*
 * Gives tests a temporary folder that answers to a drive letter, and opens a saved workbook
 * through COM automation to read its cells. The path from application to cell goes through
 * late-bound calls whose results are wrapped as smart pointers.
 */
#include "support/workbooktesting.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include "wincore/winpath.h"

namespace tqtest {

DriveFolder::DriveFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "tqworkbook-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, so `t` is read after it.
    EXPECT_TRUE(mkdtemp(t.data()));
    folder = t;
    wc::setDriveRoot(L'V', wc::pathText(folder));
}

DriveFolder::~DriveFolder() {
    wc::setDriveRoot(L'V', L"");
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ec);
}

SavedBook::SavedBook(const wchar_t* file) {
    CoInitialize(nullptr);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
    IDispatch* p = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_ExcelApplication,
                               reinterpret_cast<void**>(&p)),
              S_OK);
    // Attach takes over the reference CoCreateInstance returned without adding one.
    app.Attach(p);
    if (!app) return;
    Ptr books = object(tqcom::getProperty(app, L"Workbooks"));
    Ptr book = object(tqcom::callMethod(books, L"Open", {_variant_t(file)}));
    sheet = object(tqcom::getProperty(object(tqcom::getProperty(book, L"Sheets")), L"Item",
                                      {_variant_t(1, VT_INT)}));
}

SavedBook::~SavedBook() {
    // Members are destroyed after this body, which would be too late: both interfaces must be
    // released before CoUninitialize.
    sheet = nullptr;
    app = nullptr;
    CoUninitialize();
}

std::wstring SavedBook::text(int row, int column) {
    return std::wstring(static_cast<const wchar_t*>(
        static_cast<_bstr_t>(tqcom::getProperty(cell(row, column), L"Text"))));
}

_variant_t SavedBook::value(int row, int column) {
    return tqcom::getProperty(cell(row, column), L"Value");
}

SavedBook::Ptr SavedBook::object(const _variant_t& v) {
    return Ptr(tqcom::dispatchOf(v), false);
}

SavedBook::Ptr SavedBook::cell(int row, int column) {
    return object(tqcom::invoke(object(tqcom::getProperty(sheet, L"Cells")), L"Item",
                                DISPATCH_PROPERTYGET,
                                {_variant_t(row, VT_INT), _variant_t(column, VT_INT)}));
}

}  // namespace tqtest

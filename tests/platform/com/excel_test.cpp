/*
 * Drives the Excel.Application object by late-bound property and method calls and checks the
 * outcome in cells and in the .xlsx files on disk. The fixture maps drive W: to a fresh temporary
 * folder, creates the application and takes its Workbooks collection, and the helpers lead from
 * there to a book, a sheet and a cell. Minizip and libxml2 build or read packages without going
 * through the server. Failures arrive as _com_error, which the tests expect directly or compare as
 * an HRESULT.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <libxml/parser.h>
#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "com/com.h"
#include "com/comptr.h"
#include "com/dispatch.h"
#include "com/excel.h"
#include "wincore/codepage.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;
using tqcom::callMethod;
using tqcom::getProperty;
using tqcom::putProperty;

using Ptr = _com_ptr_t<_com_IIID<IDispatch, &IID_IDispatch>>;

// Passing false makes the pointer adopt the reference from dispatchOf without an AddRef, so its
// destructor releases just that one.
Ptr obj(const _variant_t& v) {
    return Ptr(tqcom::dispatchOf(v), false);
}

// The conversion to _bstr_t also turns numbers into text. The characters are copied into the
// wstring before the temporary _bstr_t frees them.
std::wstring str(const _variant_t& v) {
    return std::wstring(static_cast<const wchar_t*>(static_cast<_bstr_t>(v)));
}

// A workbook server on a drive W: mapped to a fresh folder.
class Excel : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        std::string t = (fs::temp_directory_path() / "excel-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::setDriveRoot(L'W', wc::pathText(folder));
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
        IDispatch* p = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_ExcelApplication,
                                   reinterpret_cast<void**>(&p)),
                  S_OK);
        // Attach takes over the reference from CoCreateInstance without adding another.
        app.Attach(p);
        books = obj(getProperty(app, L"Workbooks"));
    }
    void TearDown() override {
        // The interface pointers are released first, while the folder, the drive mapping and the
        // apartment still exist. As members they would otherwise live on until after
        // CoUninitialize.
        books = nullptr;
        app = nullptr;
        wc::setDriveRoot(L'W', L"");
        std::error_code ec;
        fs::remove_all(folder, ec);
        CoUninitialize();
    }
    Ptr newBook() { return obj(callMethod(books, L"Add", {vtMissing})); }
    // Sheets are counted from 1.
    Ptr sheetOf(const Ptr& book, int i) {
        return obj(
            getProperty(obj(getProperty(book, L"Sheets")), L"Item", {_variant_t(i, VT_INT)}));
    }
    // Row comes before column and both count from 1, so (2, 3) is C2.
    Ptr cell(const Ptr& sheet, int r, int c) {
        return obj(tqcom::invoke(obj(getProperty(sheet, L"Cells")), L"Item", DISPATCH_PROPERTYGET,
                                 {_variant_t(r, VT_INT), _variant_t(c, VT_INT)}));
    }
    // The value follows the two indexes as the last argument. It goes in as text and the cell
    // settles its type: "12.5" becomes a number, unless the cell has the text format "@".
    void write(const Ptr& sheet, int r, int c, const wchar_t* text) {
        putProperty(obj(getProperty(sheet, L"Cells")), L"Item",
                    {_variant_t(r, VT_INT), _variant_t(c, VT_INT), _variant_t(text)});
    }
    // The sort object applied to `range` on the values of column A, in
    // `order` (1 ascending, 2 descending), without a header row.
    void sortOnColumnA(const Ptr& sheet, const wchar_t* range, int order) {
        Ptr sortObject = obj(getProperty(sheet, L"Sort"));
        Ptr fields = obj(getProperty(sortObject, L"SortFields"));
        // The sort fields belong to the sheet's sort object, so a key from an earlier sort would
        // otherwise still count.
        callMethod(fields, L"Clear");
        // The key is the whole of column A, reached from A1. Which rows and columns move is set
        // separately by SetRange.
        Ptr key = obj(
            getProperty(obj(getProperty(sheet, L"Range", {_variant_t(L"A1")})), L"EntireColumn"));
        // The cast to IDispatch* selects the _variant_t constructor that holds an object.
        callMethod(fields, L"Add",
                   {_variant_t(static_cast<IDispatch*>(key)), _variant_t(0, VT_INT),
                    _variant_t(order, VT_INT)});
        callMethod(sortObject, L"SetRange",
                   {_variant_t(static_cast<IDispatch*>(
                       obj(getProperty(sheet, L"Range", {_variant_t(range)}))))});
        // With no header, row 1 is sorted like the other rows.
        putProperty(sortObject, L"Header", {_variant_t(2L)});
        callMethod(sortObject, L"Apply");
    }
    // A zip of the given parts, written with minizip.
    void writeZip(const fs::path& file,
                  const std::vector<std::pair<std::string, std::string>>& parts) {
        zipFile z = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(z);
        for (const auto& [name, bytes] : parts) {
            ASSERT_EQ(zipOpenNewFileInZip(z, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(z, bytes.data(), static_cast<unsigned>(bytes.size())),
                      ZIP_OK);
            zipCloseFileInZip(z);
        }
        // Closing writes the central directory, without which the package could not be read.
        zipClose(z, nullptr);
    }
    // Gives S_OK when the book opens and otherwise the code carried by the exception, so a loop
    // over file names can compare plain values.
    HRESULT openError(const wchar_t* name) {
        try {
            callMethod(books, L"Open", {_variant_t(name)});
            return S_OK;
        } catch (const _com_error& e) {
            return e.Error();
        }
    }
    fs::path folder;
    Ptr app, books;
};

// The smallest workbook part the tests use: one sheet, "Data", which names its content only
// through the relationship rId1. The relationships part below resolves that id, so a test can
// break the chain at any link.
const char* kWorkbookXml =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// The target is relative to xl/, so rId1 leads to xl/worksheets/sheet1.xml, the name under which
// tests add the sheet part.
const char* kRelsXml =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="x" Target="worksheets/sheet1.xml"/></Relationships>)";

// Puts the given cells into a single row numbered 1, so a valid cell reference here is one such as
// A1.
std::string sheetXml(const std::string& cells) {
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData><row r=\"1\">" +
           cells + "</row></sheetData></worksheet>";
}

TEST_F(Excel, ValuesTextsAndFormatsRoundTripThroughAFile) {
    Ptr book = newBook();
    Ptr sheet = sheetOf(book, 1);
    EXPECT_EQ(str(getProperty(sheet, L"Name")), L"Sheet1");
    write(sheet, 1, 1, L"12.5");
    write(sheet, 2, 1, L"Улица Ленина");
    Ptr c3 = cell(sheet, 3, 2);
    // The text format has to be set before the value is written, because it decides how "007" is
    // taken. Set afterwards, it would come too late to save the zeros.
    putProperty(c3, L"NumberFormat", {_variant_t(L"@")});
    write(sheet, 3, 2, L"007");
    // A format set after the value changes only the shown text: 12.5 reads as 12.500, while Value
    // stays a double.
    putProperty(cell(sheet, 1, 1), L"NumberFormat", {_variant_t(L"0.000")});
    EXPECT_EQ(str(getProperty(cell(sheet, 1, 1), L"Text")), L"12.500");
    EXPECT_EQ(getProperty(cell(sheet, 1, 1), L"Value").vt, VT_R8);
    EXPECT_EQ(str(getProperty(cell(sheet, 3, 2), L"Value")),
              L"007");  // a text cell keeps zeros

    callMethod(sheet, L"SaveAs", {_variant_t(L"W:\\round.xlsx")});
    ASSERT_TRUE(fs::exists(folder / "round.xlsx"));
    Ptr again = obj(callMethod(books, L"Open", {_variant_t(L"W:\\round.xlsx")}));
    Ptr s = sheetOf(again, 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(getProperty(cell(s, 1, 1), L"Value")), 12.5);
    EXPECT_EQ(str(getProperty(cell(s, 1, 1), L"NumberFormat")), L"0.000");
    EXPECT_EQ(str(getProperty(cell(s, 2, 1), L"Value")), L"Улица Ленина");
    EXPECT_EQ(str(getProperty(cell(s, 3, 2), L"Value")), L"007");
    EXPECT_EQ(str(getProperty(cell(s, 3, 2), L"NumberFormat")), L"@");
    // The used range spans the stored cells.
    Ptr used = obj(getProperty(s, L"UsedRange"));
    // A1, A2 and B3 are filled, so the range covers two columns.
    EXPECT_EQ(static_cast<long>(getProperty(obj(getProperty(used, L"Columns")), L"Count")), 2);
}

// Texts from a user's data may hold characters no viewer shows and
// noncharacters XML may not hold: the workbook writes each out as the
// terminal shows it, so that every part of the file parses, and reads the
// written-out text back as it stands.
TEST_F(Excel, HiddenCharactersAndNoncharactersAreWrittenOutAndTheFileParses) {
    const struct {
        const wchar_t* text;
        const wchar_t* writtenOut;
    } texts[] = {
        {L"КК\uFFFE-1\uFFFF", L"КК\\uFFFE-1\\uFFFF"},
        {L"\uFDD0a\U0001FFFF", L"\\uFDD0a\\U0001FFFF"},
        {L"С\u200B-1\u00AD\u2060\u200D", L"С\\u200B-1\\xAD\\u2060\\u200D"},
        {L"tag\U000E0001\U000E0074", L"tag\\U000E0001\\U000E0074"},
        // The joiners and selectors a name's writing needs stay as typed.
        {L"\u0686\u0627\u0647\u200C\u0647\u0627", L"\u0686\u0627\u0647\u200C\u0647\u0627"},
        {L"\U0001F477\u200D\u2640\uFE0F", L"\U0001F477\u200D\u2640\uFE0F"},
        {L"\u202Eabc\x1b[2J", L"\\u202Eabc\\x1B[2J"},
        {L"two\nlines", L"two\nlines"},
    };
    Ptr sheet = sheetOf(newBook(), 1);
    int row = 1;
    for (const auto& t : texts) write(sheet, row++, 1, t.text);
    callMethod(sheet, L"SaveAs", {_variant_t(L"W:\\hidden.xlsx")});
    // The package is read with minizip instead of the server, so the stored bytes are checked and
    // not the server's own reading of them.
    unzFile z = unzOpen((folder / "hidden.xlsx").c_str());
    ASSERT_TRUE(z);
    int parts = 0;
    std::string strings;
    for (int at = unzGoToFirstFile(z); at == UNZ_OK; at = unzGoToNextFile(z)) {
        char name[256] = {};
        unz_file_info info{};
        ASSERT_EQ(unzGetCurrentFileInfo(z, &info, name, sizeof name, nullptr, 0, nullptr, 0),
                  UNZ_OK);
        // The buffer has the part's full unpacked size, so a read that returns the same number has
        // fetched all of it.
        std::string bytes(info.uncompressed_size, '\0');
        ASSERT_EQ(unzOpenCurrentFile(z), UNZ_OK);
        EXPECT_EQ(unzReadCurrentFile(z, bytes.data(), static_cast<unsigned>(bytes.size())),
                  static_cast<int>(bytes.size()));
        unzCloseCurrentFile(z);
        const std::string part = name;
        // Only XML and relationship parts have to parse; other entries are passed over.
        if (part.size() < 4 ||
            (part.substr(part.size() - 4) != ".xml" && part.substr(part.size() - 5) != ".rels"))
            continue;
        SCOPED_TRACE(part);
        ++parts;
        // The options keep the parser off the network and stop it printing. A part that does not
        // parse shows up as a null document.
        xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        EXPECT_NE(doc, nullptr) << bytes;
        if (doc) xmlFreeDoc(doc);
        // Cell texts are stored in the shared string table, so the written-out forms are looked
        // for there.
        if (part == "xl/sharedStrings.xml") strings = bytes;
    }
    unzClose(z);
    // At least five XML parts must have been seen, so a nearly empty package cannot pass just
    // because the loop had little to check.
    EXPECT_GT(parts, 4);
    for (const auto& t : texts)
        EXPECT_NE(strings.find(wc::toUtf8(t.writtenOut)), std::string::npos)
            << wc::toUtf8(t.writtenOut) << "\n"
            << strings;
    Ptr again = sheetOf(obj(callMethod(books, L"Open", {_variant_t(L"W:\\hidden.xlsx")})), 1);
    // The rows were filled in table order, so starting again at 1 pairs each cell with its text.
    row = 1;
    for (const auto& t : texts)
        EXPECT_EQ(str(getProperty(cell(again, row++, 1), L"Value")), t.writtenOut);
}

// A block's values come as an array of rows × columns (both from 1) and go
// back the same way, each element typed as a single value put would be.
TEST_F(Excel, ABlockReadsAndWritesItsValuesAsOneArray) {
    Ptr sheet = sheetOf(newBook(), 1);
    // Only B2 and C3 get values. In the block B2:C3 that fills elements (1, 1) and (2, 2) and
    // leaves the other two empty.
    write(sheet, 2, 2, L"1.5");
    write(sheet, 3, 3, L"Улица");
    // C2 becomes a text cell now, which matters only for the write further down.
    putProperty(cell(sheet, 2, 3), L"NumberFormat", {_variant_t(L"@")});
    Ptr block = obj(getProperty(sheet, L"Range", {_variant_t(L"B2:C3")}));
    _variant_t values = getProperty(block, L"Value");
    ASSERT_EQ(values.vt, VT_ARRAY | VT_VARIANT);
    ASSERT_EQ(SafeArrayGetDim(values.parray), 2u);
    // One bound is taken from each dimension: the rows start at 1 and the columns end at 2.
    LONG low = 0, high = 0;
    SafeArrayGetLBound(values.parray, 1, &low);
    SafeArrayGetUBound(values.parray, 2, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 2);
    // The row index comes first because rows are dimension 1. SafeArrayGetElement copies the
    // element into v, so the result stays valid without the array.
    auto element = [&](const _variant_t& array, LONG r, LONG c) {
        const LONG at[2] = {r, c};
        _variant_t v;
        EXPECT_EQ(SafeArrayGetElement(array.parray, at, &v), S_OK);
        return v;
    };
    EXPECT_DOUBLE_EQ(static_cast<double>(element(values, 1, 1)), 1.5);
    EXPECT_EQ(element(values, 1, 2).vt, VT_EMPTY);
    EXPECT_EQ(element(values, 2, 1).vt, VT_EMPTY);
    EXPECT_EQ(str(element(values, 2, 2)), L"Улица");

    // Row 1: "007" and "x"; row 2: "2" and empty. B3 takes "2" as a number,
    // C2 (a text cell) keeps its zeros.
    const SAFEARRAYBOUND bounds[2] = {{2, 1}, {2, 1}};
    _variant_t put;
    put.vt = VT_ARRAY | VT_VARIANT;
    // A bound gives the element count and then the lower bound, so {2, 1} means indexes 1 to 2.
    // The array now belongs to the variant, which destroys it.
    put.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
    // Element (2, 2) is left out on purpose and keeps the VT_EMPTY that a new variant array starts
    // with.
    const std::pair<std::pair<LONG, LONG>, const wchar_t*> cells[] = {
        {{1, 1}, L"x"}, {{1, 2}, L"007"}, {{2, 1}, L"2"}};
    for (const auto& [at, text] : cells) {
        const LONG index[2] = {at.first, at.second};
        _variant_t v(text);
        ASSERT_EQ(SafeArrayPutElement(put.parray, index, &v), S_OK);
    }
    putProperty(block, L"Value", {put});
    EXPECT_EQ(str(getProperty(cell(sheet, 2, 2), L"Value")), L"x");
    EXPECT_EQ(str(getProperty(cell(sheet, 2, 3), L"Value")), L"007");
    EXPECT_EQ(getProperty(cell(sheet, 3, 2), L"Value").vt, VT_R8);
    // The empty element clears C3, which held "Улица" until now.
    EXPECT_EQ(getProperty(cell(sheet, 3, 3), L"Value").vt, VT_EMPTY);

    // An array of another shape is refused and changes nothing.
    Ptr wider = obj(getProperty(sheet, L"Range", {_variant_t(L"B2:D3")}));
    // The range is two rows by three columns, the array two by two.
    EXPECT_THROW(putProperty(wider, L"Value", {put}), _com_error);
    EXPECT_EQ(str(getProperty(cell(sheet, 2, 2), L"Value")), L"x");
}

TEST_F(Excel, RowsOfDifferentHeightsHaveNoCommonHeight) {
    Ptr sheet = sheetOf(newBook(), 1);
    Ptr block = obj(getProperty(sheet, L"Range", {_variant_t(L"A1:A3")}));
    EXPECT_DOUBLE_EQ(static_cast<double>(getProperty(block, L"RowHeight")), 15.0);
    // The heights are now 15, 30 and 15, so the block answers VT_NULL instead of a number. A
    // single put on the block sets all three rows and gives them a common height again.
    putProperty(cell(sheet, 2, 1), L"RowHeight", {_variant_t(30.0)});
    EXPECT_EQ(getProperty(block, L"RowHeight").vt, VT_NULL);
    putProperty(block, L"RowHeight", {_variant_t(20.0)});
    EXPECT_DOUBLE_EQ(static_cast<double>(getProperty(block, L"RowHeight")), 20.0);
}

TEST_F(Excel, SheetsAreAddedNamedAndDeletedButNeverTheLast) {
    Ptr book = newBook();
    Ptr sheets = obj(getProperty(book, L"Sheets"));
    Ptr added = obj(callMethod(sheets, L"Add", {vtMissing, vtMissing, vtMissing, vtMissing}));
    EXPECT_EQ(static_cast<long>(getProperty(sheets, L"Count")), 2);
    // Adding a sheet also makes it the active one.
    EXPECT_EQ(str(getProperty(obj(getProperty(app, L"ActiveSheet")), L"Name")),
              str(getProperty(added, L"Name")));
    struct Case {
        const wchar_t* name;
        bool accepted;
    };
    // All cases rename the same added sheet. "sheet1" collides with the first sheet because names
    // are compared without case, and the digits make 34 characters where Excel allows 31. U+200D
    // is refused between Cyrillic letters, while U+200C is accepted inside the Persian word that
    // needs it.
    for (const Case& c :
         {Case{L"sheet1", false}, Case{L"a[b", false}, Case{L"", false},
          Case{L"1234567890123456789012345678901234", false}, Case{L"Про\uFFFEфиль", false},
          Case{L"Про\u200Bфиль", false}, Case{L"Про\tфиль", false}, Case{L"Профиль", true},
          Case{L"Про\u200Dфиль", false}, Case{L"\u0686\u0627\u0647\u200C\u0647\u0627", true}}) {
        SCOPED_TRACE(testing::Message() << c.accepted);
        bool ok = true;
        try {
            putProperty(added, L"Name", {_variant_t(c.name)});
        } catch (const _com_error& e) {
            ok = false;
            EXPECT_EQ(e.Error(), XL_E_FAILED);
        }
        EXPECT_EQ(ok, c.accepted);
    }
    callMethod(added, L"Delete");
    EXPECT_EQ(static_cast<long>(getProperty(sheets, L"Count")), 1);
    // A workbook has to keep one sheet, so deleting the last one throws and the count stays at 1.
    EXPECT_THROW(callMethod(sheetOf(book, 1), L"Delete"), _com_error);
    EXPECT_EQ(static_cast<long>(getProperty(sheets, L"Count")), 1);
}

TEST_F(Excel, DamagedFilesDoNotOpen) {
    // The files fail at successive stages of opening, starting with one that is no zip at all.
    std::ofstream(folder / "text.xlsx") << "just text";
    // A valid zip, but without a workbook part.
    writeZip(folder / "nobook.xlsx", {{"xl/other.xml", "<a/>"}});
    // The workbook part ends with its elements still open.
    writeZip(folder / "badxml.xlsx",
             {{"xl/workbook.xml", "<workbook><sheets>"}, {"xl/_rels/workbook.xml.rels", kRelsXml}});
    // The relationship points to a sheet part that the package does not hold.
    writeZip(folder / "nosheet.xlsx",
             {{"xl/workbook.xml", kWorkbookXml}, {"xl/_rels/workbook.xml.rels", kRelsXml}});
    // Row numbers start at 1, so A0 names no cell.
    writeZip(folder / "badcell.xlsx",
             {{"xl/workbook.xml", kWorkbookXml},
              {"xl/_rels/workbook.xml.rels", kRelsXml},
              {"xl/worksheets/sheet1.xml", sheetXml("<c r=\"A0\"><v>1</v></c>")}});
    // The type "s" makes the value an index into the shared strings. Index 7 leads nowhere, as the
    // package has no such table.
    writeZip(folder / "badstring.xlsx",
             {{"xl/workbook.xml", kWorkbookXml},
              {"xl/_rels/workbook.xml.rels", kRelsXml},
              {"xl/worksheets/sheet1.xml", sheetXml("<c r=\"A1\" t=\"s\"><v>7</v></c>")}});
    for (const wchar_t* name :
         {L"W:\\missing.xlsx", L"W:\\text.xlsx", L"W:\\nobook.xlsx", L"W:\\badxml.xlsx",
          L"W:\\nosheet.xlsx", L"W:\\badcell.xlsx", L"W:\\badstring.xlsx"}) {
        SCOPED_TRACE(wc::pathText(name));
        EXPECT_EQ(openError(name), XL_E_FAILED);
    }
    // A failed open must not leave a half-loaded book in the collection.
    EXPECT_EQ(static_cast<long>(getProperty(books, L"Count")), 0);
}

TEST_F(Excel, EntitiesAreNeitherExpandedNorFetched) {
    // The content that would turn up in the cell if the external entity were read.
    std::ofstream(folder / "secret.txt") << "SECRET";
    // The only shared string is a&e;&n;b, where e refers to the local file and n to a network
    // address.
    const std::string strings =
        "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY e SYSTEM \"file://" +
        (folder / "secret.txt").string() +
        "\"><!ENTITY n SYSTEM \"http://127.0.0.1:9/x\">]>"
        "<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
        "main\"><si><t>a&e;&n;b</t></"
        "si></sst>";
    writeZip(folder / "entity.xlsx",
             {{"xl/workbook.xml", kWorkbookXml},
              {"xl/_rels/workbook.xml.rels", kRelsXml},
              {"xl/sharedStrings.xml", strings},
              {"xl/worksheets/sheet1.xml", sheetXml("<c r=\"A1\" t=\"s\"><v>0</v></c>")}});
    Ptr book = obj(callMethod(books, L"Open", {_variant_t(L"W:\\entity.xlsx")}));
    const std::wstring text = str(getProperty(cell(sheetOf(book, 1), 1, 1), L"Value"));
    // The book still opens. What becomes of the two references is left open: the text must begin
    // with a, end with b and hold nothing from the file.
    EXPECT_EQ(text.find(L"SECRET"), std::wstring::npos);
    EXPECT_EQ(text.front(), L'a');
    EXPECT_EQ(text.back(), L'b');
}

TEST_F(Excel, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    Ptr sheet = sheetOf(newBook(), 1);
    write(sheet, 1, 1, L"old");
    callMethod(sheet, L"SaveAs", {_variant_t(L"W:\\keep.xlsx")});
    // The saved bytes are kept for comparison after the failed save.
    std::ifstream in(folder / "keep.xlsx", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    // A text longer than a cell may hold makes the writer fail.
    write(sheet, 2, 1, std::wstring(40000, L'x').c_str());
    // 40000 characters are more than the 32767 an Excel cell can hold. The target already exists,
    // so a writer working directly on it would have damaged the old content by now.
    EXPECT_THROW(callMethod(sheet, L"SaveAs", {_variant_t(L"W:\\keep.xlsx")}), _com_error);
    std::ifstream again(folder / "keep.xlsx", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    EXPECT_THROW(callMethod(sheet, L"SaveAs", {_variant_t(L"W:\\no such folder\\x.xlsx")}),
                 _com_error);
    // Only keep.xlsx may remain after the two failures; a forgotten temporary file would raise the
    // count to 2.
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(Excel, SortOrdersNumbersBeforeTextsAndKeepsBlanksLast) {
    Ptr sheet = sheetOf(newBook(), 1);
    const wchar_t* keys[] = {L"b", L"10", L"", L"A", L"9"};
    for (int r = 0; r < 5; ++r) {
        write(sheet, r + 1, 1, keys[r]);
        // Column B records where each key started: b is 0, 10 is 1, the blank 2, A 3 and 9 is 4.
        // After the sort its digits spell out the new order.
        write(sheet, r + 1, 2, std::to_wstring(r).c_str());
    }
    sortOnColumnA(sheet, L"A1:B5", 2);
    std::wstring order;
    // 10 comes before 9 only if the two are compared as numbers; as texts, 9 would be the greater.
    for (int r = 1; r <= 5; ++r) order += str(getProperty(cell(sheet, r, 2), L"Value"));
    EXPECT_EQ(order, L"03142");  // descending: texts b, A, then 10, 9, blank last
}

// A sort of some columns moves only their cells: cells beside the range stay
// in their rows, a missing cell moves as missing, and a cell's format goes
// with its value.
TEST_F(Excel, SortMovesTheCellsOfItsColumnsOnly) {
    Ptr sheet = sheetOf(newBook(), 1);
    // The null entry is a cell that is never written, not one with an empty text.
    const wchar_t* keys[] = {L"3", L"1", nullptr, L"2"};
    for (int r = 1; r <= 4; ++r) {
        if (keys[r - 1]) write(sheet, r, 1, keys[r - 1]);
        // The texts carry their first row number. Column C lies inside the sorted range and column
        // D just outside it, so moved and unmoved cells can be told apart.
        write(sheet, r, 3, (L"c" + std::to_wstring(r)).c_str());
        write(sheet, r, 4, (L"d" + std::to_wstring(r)).c_str());
    }
    // B is filled in row 2 only, so the other rows bring a missing cell along.
    write(sheet, 2, 2, L"b2");
    putProperty(obj(getProperty(sheet, L"Range", {_variant_t(L"C2")})), L"NumberFormat",
                {_variant_t(L"0.00")});
    // The keys 1, 2 and 3 stand in rows 2, 4 and 1, and row 3 has none. Column C therefore becomes
    // c2, c4, c1, c3, while D keeps d1 to d4.
    sortOnColumnA(sheet, L"A1:C4", 1);

    // Ascending numbers, the row without a key last.
    const wchar_t* expected[4][4] = {{L"1", L"b2", L"c2", L"d1"},
                                     {L"2", nullptr, L"c4", L"d2"},
                                     {L"3", nullptr, L"c1", L"d3"},
                                     {nullptr, nullptr, L"c3", L"d4"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            // The type is checked because a missing cell must stay missing and not turn into an
            // empty text.
            const _variant_t v = getProperty(cell(sheet, r, c), L"Value");
            if (!expected[r - 1][c - 1]) {
                EXPECT_EQ(v.vt, VT_EMPTY);
                continue;
            }
            EXPECT_EQ(str(getProperty(cell(sheet, r, c), L"Text")), expected[r - 1][c - 1]);
        }
    // The format moved from C2 to C1 together with "c2". Row 2 now holds "c4" with the default
    // format it had in row 4.
    EXPECT_EQ(str(getProperty(cell(sheet, 1, 3), L"NumberFormat")), L"0.00");
    EXPECT_EQ(str(getProperty(cell(sheet, 2, 3), L"NumberFormat")), L"General");
    Ptr used = obj(getProperty(sheet, L"UsedRange"));
    EXPECT_EQ(long(getProperty(used, L"Row")), 1);
    EXPECT_EQ(long(getProperty(obj(getProperty(used, L"Rows")), L"Count")), 4);
    EXPECT_EQ(long(getProperty(obj(getProperty(used, L"Columns")), L"Count")), 4);
}

}  // namespace

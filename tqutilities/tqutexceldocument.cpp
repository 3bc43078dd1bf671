#include "tqutilities/tqutexceldocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "com/comruntime.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "com/variantt.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/textcase.h"

namespace {

// Dispatch identifiers of the late-bound range, font and sort members.
enum : DISPID {
    dispItem = 0xAA,
    dispNumberFormat = 0xC1,
    dispHorizontalAlignment = 0x88,
    dispVerticalAlignment = 0x89,
    dispWrapText = 0x114,
    dispOrientation = 0x86,
    dispFont = 0x92,
    dispMerge = 0x234,
    dispColumnWidth = 0xF2,
    dispRowHeight = 0x110,
    dispEntireColumn = 0xF6,
    dispColumns = 0xF1,
    dispCount = 0x76,
    dispAutoFit = 0xED,
    dispFontSize = 0x68,
    dispFontBold = 0x60,
    dispSortFields = 0xABD,
    dispSetRange = 0xABE,
    dispHeader = 0x37F,
    dispApply = 0x68B,
    dispClear = 0x6F,
    dispAdd = 0xB5,
};

constexpr int xlCenter = -4108;
constexpr int xlLeft = -4131;
constexpr int xlRight = -4152;
constexpr int xlUpward = -4171;
constexpr int xlHorizontal = -4128;

using DispatchPtr = TqUtExcelDocument::DispatchPtr;

_variant_t integer(int v) {
    return _variant_t(v, VT_INT);
}

_variant_t text(const CString& s) {
    return _variant_t(static_cast<const wchar_t*>(s));
}

DispatchPtr objectOf(const _variant_t& v) {
    return DispatchPtr(tqcom::dispatchOf(v), false);
}

DispatchPtr get(IDispatch* p, DISPID id, std::initializer_list<_variant_t> args = {}) {
    return objectOf(tqcom::invoke(p, id, DISPATCH_PROPERTYGET, args));
}

void put(IDispatch* p, DISPID id, std::initializer_list<_variant_t> args) {
    tqcom::invoke(p, id, DISPATCH_PROPERTYPUT, args);
}

DispatchPtr getNamed(IDispatch* p, const wchar_t* name,
                     std::initializer_list<_variant_t> args = {}) {
    return objectOf(tqcom::getProperty(p, name, args));
}

CString textOf(const _variant_t& v) {
    _variant_t t;
    if (FAILED(VariantChangeType(t.GetAddress(), &v, 0, VT_BSTR)))
        _com_issue_error(DISP_E_TYPEMISMATCH);
    return CString(t.bstrVal ? t.bstrVal : L"");
}

// The most cells the application reads or writes in one call.
constexpr int kExcelCellsPerCall = 1 << 18;
// The cells a sort writes back in one run of calls.
constexpr int kExcelCellsPerWriteRun = 1 << 14;

// A number whose shortest decimal text has at most 15 significant digits
// reads back unchanged from the 15-digit text the conversion to text gives:
// written back as it is, it ends as the same number its text would.
bool excelNumberKeepsItsText(double value) {
    if (value == 0) return !std::signbit(value);  // "-0" reads back as 0
    // A whole number below 10^15 has at most 15 digits.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) return true;
    char buffer[32];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (done.ec != std::errc()) return false;
    int digits = 0;
    bool leading = true;
    for (const char* c = buffer; c != done.ptr && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (leading && *c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits <= 15;
}

// The values of rows read for a sort, held in the arrays the application
// handed them out in (they are not copied: a million cells would be written
// to fresh memory once more). Texts are made only where needed: for the
// keys, and on the way back for a value that would not read back as itself,
// so a million cells cost a text only where they hold one.
class ExcelSortTexts {
public:
    explicit ExcelSortTexts(int columns) : m_columns(columns) {}
    ~ExcelSortTexts() {
        for (Block& b : m_blocks) SafeArrayUnaccessData(b.values.parray);
    }
    ExcelSortTexts(const ExcelSortTexts&) = delete;
    ExcelSortTexts& operator=(const ExcelSortTexts&) = delete;

    // The next block's values (rows × columns, the row index first and
    // varying fastest); false when they are not such an array.
    bool take(_variant_t values, int rows) {
        if (values.vt != (VT_ARRAY | VT_VARIANT) || !values.parray) return false;
        SAFEARRAY* array = values.parray;
        LONG low[2] = {0, 0}, high[2] = {0, 0};
        if (SafeArrayGetDim(array) != 2) return false;
        for (UINT d = 0; d < 2; ++d)
            if (FAILED(SafeArrayGetLBound(array, d + 1, &low[d])) ||
                FAILED(SafeArrayGetUBound(array, d + 1, &high[d])))
                return false;
        if (high[0] - low[0] + 1 != rows || high[1] - low[1] + 1 != m_columns) return false;
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(array, &data))) return false;
        // Kept accessed until the end, so that its elements stay where they are.
        Block block;
        block.values = std::move(values);
        block.data = static_cast<VARIANT*>(data);
        block.first = m_rows;
        block.rows = rows;
        m_blocks.push_back(std::move(block));
        m_rows += rows;
        return true;
    }
    // The next block read some other way: its texts given one by one.
    template <class TextAt>
    void make(int rows, TextAt textAt) {
        _variant_t values =
            tqcom::variantBlock(static_cast<ULONG>(rows), static_cast<ULONG>(m_columns));
        for (int i = 0; i < rows; ++i)
            for (int k = 0; k < m_columns; ++k) {
                const LONG at[2] = {i + 1, k + 1};
                _variant_t text(static_cast<const wchar_t*>(textAt(i, k)));
                if (FAILED(SafeArrayPutElement(values.parray, at, &text)))
                    _com_issue_error(E_OUTOFMEMORY);
            }
        if (!take(std::move(values), rows)) _com_issue_error(E_FAIL);
    }
    // A value as the application handed it out.
    const VARIANT& value(int row, int column) const { return element(row, column); }
    // A value as getTextString reads it: one that has no text reads as empty.
    CString text(int row, int column) const {
        const VARIANT& v = element(row, column);
        if (v.vt == VT_BSTR) return v.bstrVal ? CString(v.bstrVal) : CString();
        _variant_t text;
        if (FAILED(VariantChangeType(text.GetAddress(), &v, 0, VT_BSTR)) || !text.bstrVal)
            return CString();
        return CString(text.bstrVal);
    }
    // Rows first..first+rows-1 of the order given (row order[i] goes to
    // place i), their values moved into one array for a write. A value goes
    // back as the text it reads as, as setTextString writes it, unless it is
    // a number bound for a column that reads typed numbers
    // (`numbersStay[k]`) and its text would read back as the same number.
    _variant_t moveRows(const std::vector<int>& order, int first, int rows,
                        const std::vector<char>& numbersStay) {
        _variant_t values =
            tqcom::variantBlock(static_cast<ULONG>(rows), static_cast<ULONG>(m_columns));
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(values.parray, &data))) _com_issue_error(E_FAIL);
        auto* out = static_cast<VARIANT*>(data);
        // The rows come from anywhere in the blocks, a column apart per
        // value: waiting for each value in turn cost more than the rest of
        // the sort, so the values of rows a little ahead are asked for early.
        constexpr int kAhead = 8;
        auto prefetchRow = [&](int i) {
            const Block& b = blockOf(order[first + i]);
            const VARIANT* row = b.data + (order[first + i] - b.first);
            for (int k = 0; k < m_columns; ++k)
                __builtin_prefetch(row + static_cast<std::size_t>(k) * b.rows, 1);
        };
        for (int i = 0; i < std::min(kAhead, rows); ++i) prefetchRow(i);
        for (int i = 0; i < rows; ++i) {
            if (i + kAhead < rows) prefetchRow(i + kAhead);
            // The row's block is found once for all its values.
            VARIANT* row = &element(order[first + i], 0);
            const std::size_t stride = blockRows(order[first + i]);
            for (int k = 0; k < m_columns; ++k) {
                VARIANT& from = row[static_cast<std::size_t>(k) * stride];
                VARIANT& to = out[static_cast<std::size_t>(k) * rows + i];
                const bool kept =
                    from.vt == VT_BSTR || from.vt == VT_EMPTY ||
                    (from.vt == VT_R8 && numbersStay[k] && excelNumberKeepsItsText(from.dblVal));
                if (kept) {
                    to = from;
                } else {
                    _variant_t text;
                    if (FAILED(VariantChangeType(text.GetAddress(), &from, 0, VT_BSTR)))
                        text = _variant_t(L"");
                    to = text.Detach();
                    VariantClear(&from);
                }
                from.vt = VT_EMPTY;
            }
        }
        SafeArrayUnaccessData(values.parray);
        return values;
    }

private:
    struct Block {
        _variant_t values;
        VARIANT* data = nullptr;
        int first = 0;  // its first row among all rows taken
        int rows = 0;
    };
    const Block& blockOf(int row) const {
        auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                   [](int r, const Block& b) { return r < b.first; });
        return *(it - 1);
    }
    std::size_t blockRows(int row) const { return static_cast<std::size_t>(blockOf(row).rows); }
    VARIANT& element(int row, int column) {
        const Block& b = blockOf(row);
        return b.data[static_cast<std::size_t>(column) * b.rows + (row - b.first)];
    }
    const VARIANT& element(int row, int column) const {
        return const_cast<ExcelSortTexts*>(this)->element(row, column);
    }

    int m_columns;
    std::vector<Block> m_blocks;
    int m_rows = 0;
};

}  // namespace

TqUtExcelDocument::TqUtExcelDocument() {
    // A thread already in another apartment mode keeps it and is not balanced later.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_comInitialized = SUCCEEDED(hr) ? 1 : 0;
}

TqUtExcelDocument::TqUtExcelDocument(const TqUtExcelDocument& that)
    : m_application(that.m_application),
      m_workbook(that.m_workbook),
      m_sheet(that.m_sheet),
      m_range(that.m_range),
      m_startRow(that.m_startRow),
      m_startColumn(that.m_startColumn),
      m_fileName(that.m_fileName),
      m_sheetName(that.m_sheetName),
      m_comInitialized(that.m_comInitialized) {
    m_columnFormats.Copy(that.m_columnFormats);
}

TqUtExcelDocument& TqUtExcelDocument::operator=(const TqUtExcelDocument& that) {
    if (this == &that) return *this;
    m_application = that.m_application;
    m_workbook = that.m_workbook;
    m_sheet = that.m_sheet;
    m_range = that.m_range;
    m_startRow = that.m_startRow;
    m_startColumn = that.m_startColumn;
    m_fileName = that.m_fileName;
    m_sheetName = that.m_sheetName;
    m_columnFormats.Copy(that.m_columnFormats);
    m_comInitialized = that.m_comInitialized;
    return *this;
}

TqUtExcelDocument::~TqUtExcelDocument() {
    m_cells = nullptr;
    m_cellsSheet = nullptr;
    m_columnFormats.RemoveAll();
    m_range = nullptr;
    m_sheet = nullptr;
    m_workbook = nullptr;
    m_application = nullptr;
}

int TqUtExcelDocument::init(int reuse, const CString& fileName, const CString& sheetName,
                            const CString& templateName) {
    try {
        if (!reuse) {
            m_application = nullptr;
            m_workbook = nullptr;
            m_sheet = nullptr;
            m_range = nullptr;
            m_columnFormats.RemoveAll();
        }
        if (!m_application) {
            CLSID clsid{};
            if (SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &clsid))) {
                IDispatch* app = nullptr;
                if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_ExcelApplication,
                                               reinterpret_cast<void**>(&app))))
                    m_application.Attach(app);
            }
        }
        if (!m_application) return 0;
        m_fileName = fileName;
        m_sheetName = sheetName;
        DispatchPtr books = getNamed(m_application, L"Workbooks");
        if (!templateName.IsEmpty()) {
            m_workbook = objectOf(tqcom::callMethod(books, L"Add", {text(templateName)}));
        } else if (!fileName.IsEmpty() && reuse) {
            try {
                m_workbook = objectOf(tqcom::callMethod(books, L"Open", {text(fileName)}));
            } catch (const _com_error&) {
                // A file that does not open gives way to a new workbook.
            }
        }
        if (!m_workbook) m_workbook = objectOf(tqcom::callMethod(books, L"Add", {vtMissing}));

        DispatchPtr sheets = getNamed(m_workbook, L"Sheets");
        const long count = tqcom::getProperty(sheets, L"Count");
        bool found = false;
        for (long n = count; n >= 1; --n) {
            WorksheetPtr s(getNamed(sheets, L"Item", {integer(static_cast<int>(n))}));
            if (!s) _com_issue_error(E_NOINTERFACE);
            const CString name = textOf(tqcom::getProperty(s, L"Name"));
            if (wc::compareNoCase(static_cast<const wchar_t*>(name),
                                  static_cast<const wchar_t*>(m_sheetName)) == 0) {
                m_sheet = s;
                found = true;
            } else if (n > 1 || found) {
                tqcom::callMethod(s, L"Delete");
            }
        }
        if (found) return 1;
        WorksheetPtr active(getNamed(m_application, L"ActiveSheet"));
        if (!active) return 0;
        m_sheet = active;
        if (!m_sheetName.IsEmpty()) tqcom::putProperty(m_sheet, L"Name", {text(m_sheetName)});
        return 1;
    } catch (...) {
        return 0;
    }
}

void TqUtExcelDocument::show() {
    try {
        tqcom::putProperty(m_application, L"Visible", {integer(1)});
    } catch (...) {
    }
}

DispatchPtr TqUtExcelDocument::cells() const {
    // The cached object keeps its sheet referenced, so a new sheet object can
    // never take the old one's address and be mistaken for it.
    if (!m_cells || m_cellsSheet != m_sheet) {
        m_cells = getNamed(m_sheet, L"Cells");
        m_cellsSheet = m_sheet;
    }
    return m_cells;
}

DispatchPtr TqUtExcelDocument::cell(int row, int column) const {
    return get(cells(), dispItem, {integer(m_startRow + row), integer(m_startColumn + column)});
}

void TqUtExcelDocument::selectCells(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    if (!m_sheet) return;
    try {
        DispatchPtr first = cell(firstRow, firstColumn);
        DispatchPtr last = cell(lastRow, lastColumn);
        m_range = getNamed(m_sheet, L"Range",
                           {_variant_t(static_cast<IDispatch*>(first)),
                            _variant_t(static_cast<IDispatch*>(last))});
    } catch (...) {
    }
}

void TqUtExcelDocument::mergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    try {
        if (firstRow >= 0 && lastRow >= 0 && firstColumn >= 0 && lastColumn >= 0)
            selectCells(firstRow, lastRow, firstColumn, lastColumn);
        tqcom::invoke(m_range, dispMerge, DISPATCH_METHOD, {vtMissing});
    } catch (...) {
    }
}

void TqUtExcelDocument::setTextString(int row, int column, const CString& value, int fitType) {
    try {
        if (fitType) {
            fitCellType(row, column, value);
        } else if (column >= 0 && column < m_columnFormats.GetSize()) {
            selectCells(row, row, column, column);
            put(m_range, dispNumberFormat, {text(m_columnFormats[column])});
        }
        put(cells(), dispItem,
            {integer(m_startRow + row), integer(m_startColumn + column), text(value)});
    } catch (...) {
    }
}

CString TqUtExcelDocument::getTextString(int row, int column) {
    try {
        DispatchPtr c = cell(row, column);
        return textOf(tqcom::invoke(c, DISPID_VALUE, DISPATCH_PROPERTYGET));
    } catch (...) {
        return CString();
    }
}

void TqUtExcelDocument::fitCellType(int row, int column, const CString& value) {
    try {
        selectCells(row, row, column, column);
        double number = 0;
        CString format = L"@";
        CString typed = value;
        typed.Trim();
        if (tqutStringToDouble(typed, number)) {
            const int point = typed.Find(L'.');
            const int decimals = point >= 0 ? typed.GetLength() - point - 1 : 0;
            // Only a text the number shows again as itself is written as a
            // number: "007", "+5" or "1e3" are names and codes, kept as typed.
            wchar_t shown[400];
            std::swprintf(shown, 400, L"%.*f%ls", decimals, number,
                          point >= 0 && decimals == 0 ? L"." : L"");
            if (typed == shown) {
                format = L"0";
                if (point >= 0) {
                    format += L".";
                    for (int i = 0; i < decimals; ++i) format += L"0";
                }
            }
        }
        put(m_range, dispNumberFormat, {text(format)});
        // A column offset beyond the list counts as none remembered; the list
        // grows only by its next entry.
        if (column < 0) return;
        if (column == m_columnFormats.GetSize()) {
            m_columnFormats.Add(
                textOf(tqcom::invoke(m_range, dispNumberFormat, DISPATCH_PROPERTYGET)));
        } else if (column < m_columnFormats.GetSize() && m_columnFormats[column] == L"@") {
            m_columnFormats[column] =
                textOf(tqcom::invoke(m_range, dispNumberFormat, DISPATCH_PROPERTYGET));
        }
    } catch (...) {
    }
}

void TqUtExcelDocument::setDataType(int firstRow, int extraRows, int lastColumn) {
    try {
        selectCells(firstRow, firstRow + extraRows, 0, lastColumn);
        put(m_range, dispNumberFormat, {text(L"@")});
    } catch (...) {
    }
}

void TqUtExcelDocument::format(int row, int column, int lastRow, int lastColumn, int horizontal,
                               int size, int bold, bool wrap) {
    try {
        if (row >= 0 && column >= 0) {
            if (lastColumn == -1) lastColumn = column;
            if (lastRow == -1) lastRow = row;
            selectCells(row, lastRow, column, lastColumn);
        }
        put(m_range, dispVerticalAlignment, {integer(xlCenter)});
        put(m_range, dispHorizontalAlignment, {integer(xlCenter)});
        if (horizontal != xlCenter) put(m_range, dispHorizontalAlignment, {integer(horizontal)});
        put(get(m_range, dispFont), dispFontSize, {_variant_t(size, VT_I4)});
        put(get(m_range, dispFont), dispFontBold, {integer(bold)});
        if (wrap) put(m_range, dispWrapText, {integer(1)});
    } catch (...) {
    }
}

void TqUtExcelDocument::formatAsTitle(int row, int column, int lastRow, int lastColumn) {
    format(row, column, lastRow, lastColumn, xlCenter, 16, 1, false);
}

void TqUtExcelDocument::formatAsHeader(int row, int column, int lastRow, int lastColumn) {
    format(row, column, lastRow, lastColumn, xlCenter, 12, 1, true);
}

void TqUtExcelDocument::formatAsData(ZcDb::CellAlignment alignment, int row, int column,
                                     int lastRow, int lastColumn) {
    const int horizontal = alignment == ZcDb::kMiddleLeft    ? xlLeft
                           : alignment == ZcDb::kMiddleRight ? xlRight
                                                             : xlCenter;
    format(row, column, lastRow, lastColumn, horizontal, 10, 0, false);
}

void TqUtExcelDocument::setTextRotation(bool upward) {
    if (!m_range) return;
    try {
        put(m_range, dispOrientation, {integer(upward ? xlUpward : xlHorizontal)});
    } catch (...) {
    }
}

void TqUtExcelDocument::autoFit() {
    try {
        m_range = getNamed(m_sheet, L"UsedRange");
        tqcom::invoke(get(m_range, dispEntireColumn), dispAutoFit, DISPATCH_METHOD);
    } catch (...) {
    }
}

void TqUtExcelDocument::autoFitHeight(int firstRow, int rowsPerItem, int itemCount) {
    if (rowsPerItem == 0) return;
    try {
        selectCells(firstRow, firstRow + rowsPerItem * itemCount, 1, 1);
        _variant_t h;
        const _variant_t read = tqcom::invoke(m_range, dispRowHeight, DISPATCH_PROPERTYGET);
        // Rows of different heights have no common height.
        if (FAILED(VariantChangeType(h.GetAddress(), &read, 0, VT_R8))) return;
        put(m_range, dispRowHeight, {_variant_t(h.dblVal / rowsPerItem)});
    } catch (...) {
    }
}

void TqUtExcelDocument::autoFitHeight(int firstRow, int rowsPerItem, int itemCount,
                                      double minimumHeight) {
    if (rowsPerItem == 0) return;
    try {
        selectCells(firstRow, firstRow + rowsPerItem * itemCount, 1, 1);
        _variant_t h;
        const _variant_t read = tqcom::invoke(m_range, dispRowHeight, DISPATCH_PROPERTYGET);
        if (FAILED(VariantChangeType(h.GetAddress(), &read, 0, VT_R8))) return;
        if (minimumHeight > h.dblVal) put(m_range, dispRowHeight, {_variant_t(minimumHeight)});
    } catch (...) {
    }
}

void TqUtExcelDocument::setColumnWidth(int column, double width) {
    try {
        selectCells(0, 0, column, column);
        put(m_range, dispColumnWidth, {_variant_t(width)});
    } catch (...) {
    }
}

void TqUtExcelDocument::setRowHeight(int row, double height) {
    try {
        selectCells(row, row, 0, 0);
        put(m_range, dispRowHeight, {_variant_t(height)});
    } catch (...) {
    }
}

int TqUtExcelDocument::sortEx(int firstRow, int rowsPerItem, int itemCount, int keyColumn,
                              int secondKeyColumn, int ascending, int secondAscending) {
    if (keyColumn == -1 || rowsPerItem == 0 || itemCount == 0) return 1;
    try {
        const int lastRow = firstRow + rowsPerItem * itemCount - 1;
        DispatchPtr used = getNamed(m_sheet, L"UsedRange");
        const long n = tqcom::invoke(get(used, dispColumns), dispCount, DISPATCH_PROPERTYGET);
        DispatchPtr sortObject = getNamed(m_sheet, L"Sort");
        tqcom::invoke(get(sortObject, dispSortFields), dispClear, DISPATCH_METHOD);
        // Cells are taken from the sheet as everywhere else, not from the
        // used range's corner, so a used range that starts below A1 sorts the
        // rows asked for.
        auto block = [&](int c1, int c2) {
            DispatchPtr a = cell(firstRow, c1), b = cell(lastRow, c2);
            return getNamed(
                m_sheet, L"Range",
                {_variant_t(static_cast<IDispatch*>(a)), _variant_t(static_cast<IDispatch*>(b))});
        };
        DispatchPtr keyRange = block(keyColumn, keyColumn);
        DispatchPtr sortRange = block(0, static_cast<int>(n) - 1);
        tqcom::invoke(sortObject, dispSetRange, DISPATCH_METHOD,
                      {_variant_t(static_cast<IDispatch*>(sortRange))});
        auto addKey = [&](const DispatchPtr& key, int asc) {
            DispatchPtr column = get(key, dispEntireColumn);
            tqcom::invoke(get(sortObject, dispSortFields), dispAdd, DISPATCH_METHOD,
                          {_variant_t(static_cast<IDispatch*>(column)), integer(0),
                           integer(asc ? 1 : 2), vtMissing, vtMissing});
        };
        addKey(keyRange, ascending);
        if (secondKeyColumn >= 0) addKey(block(secondKeyColumn, secondKeyColumn), secondAscending);
        put(sortObject, dispHeader, {_variant_t(2, VT_I4)});
        tqcom::invoke(sortObject, dispApply, DISPATCH_METHOD);
        return 1;
    } catch (const _com_error&) {
        // The application refused (a range too large, merged cells in it):
        // the caller learns it from the result.
        return 0;
    }
}

int TqUtExcelDocument::sort(int firstRow, int rowsPerItem, int itemCount, int columnCount,
                            int keyColumn, int ascending, int secondKeyColumn,
                            int secondAscending) {
    if (rowsPerItem == 0 || itemCount == 0 || keyColumn == -1) return 1;
    try {
        const long long span = static_cast<long long>(rowsPerItem) * itemCount;
        if (span <= 0 || span > 1048576) return 0;
        const int rows = static_cast<int>(span);
        const int columns = columnCount > 0 ? columnCount : 0;
        // Every text is read once; exchanges move rows in memory in the order
        // the exchange sort makes them, and only rows that took part are
        // written back. Reads and writes go a block of rows at a time: a call
        // per cell cost more than the sort.
        const int rowsPerCall = std::max(1, kExcelCellsPerCall / std::max(columns, 1));
        auto block = [&](int r1, int c1, int r2, int c2) {
            DispatchPtr a = cell(firstRow + r1, c1), b = cell(firstRow + r2, c2);
            return getNamed(
                m_sheet, L"Range",
                {_variant_t(static_cast<IDispatch*>(a)), _variant_t(static_cast<IDispatch*>(b))});
        };
        ExcelSortTexts texts(columns);
        for (int i = 0; columns > 0 && i < rows; i += rowsPerCall) {
            const int n = std::min(rowsPerCall, rows - i);
            _variant_t values = tqcom::invoke(block(i, 0, i + n - 1, columns - 1), DISPID_VALUE,
                                              DISPATCH_PROPERTYGET);
            if (n * columns == 1 && !(values.vt & VT_ARRAY)) {
                // One cell is handed out as its value.
                texts.make(1, [&](int, int) { return getTextString(firstRow + i, 0); });
            } else if (!texts.take(std::move(values), n)) {
                // Not handed out as an array: cell by cell.
                texts.make(n, [&](int j, int k) { return getTextString(firstRow + i + j, k); });
            }
        }
        const bool hasSecond = secondKeyColumn >= 0;
        // Keys by sheet position: a key inside the moved columns travels with
        // its row when rows are exchanged; one outside them stays in place.
        // A key column is numeric when every key reads as a number; texts are
        // compared folded, a character at a time, and only the rows a
        // comparison reaches are folded: the first key mostly decides.
        struct KeyColumn {
            bool numeric = true;
            bool moves = false;
            std::vector<double> numbers;
            std::vector<std::wstring_view> texts;
            std::deque<std::wstring> owned;  // texts not handed out as texts
            int compare(int i, int j) const {
                if (numeric) {
                    const double d = numbers[i] - numbers[j];
                    if (std::fabs(d) <= 2.220446049250313e-16) return 0;
                    return d < 0 ? -1 : 1;
                }
                const std::wstring_view a = texts[i], b = texts[j];
                const std::size_t n = std::min(a.size(), b.size());
                for (std::size_t k = 0; k < n; ++k) {
                    const wchar_t x = wc::foldCase(a[k]), y = wc::foldCase(b[k]);
                    if (x != y) return x < y ? -1 : 1;
                }
                return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
            }
            void exchange(int i, int j) {
                if (!moves) return;
                if (numeric)
                    std::swap(numbers[i], numbers[j]);
                else
                    std::swap(texts[i], texts[j]);
            }
        };
        // Each key as getTextString reads it, without a copy of a text the
        // application handed out; a whole number (below 10^15) is its own
        // text's reading, so it needs no text unless the column is not numeric.
        auto readKey = [&](int column, KeyColumn& key) {
            const bool inBlock = column >= 0 && column < columns;
            key.moves = inBlock;
            key.numbers.assign(static_cast<std::size_t>(rows), 0.0);
            key.texts.assign(static_cast<std::size_t>(rows), std::wstring_view());
            std::vector<char> textless(static_cast<std::size_t>(rows), 0);
            auto own = [&](const CString& text) {
                return std::wstring_view(key.owned.emplace_back(static_cast<const wchar_t*>(text)));
            };
            for (int i = 0; i < rows; ++i) {
                if (!inBlock) {
                    key.texts[i] = own(getTextString(firstRow + i, column));
                } else {
                    const VARIANT& v = texts.value(i, column);
                    if (v.vt == VT_BSTR) {
                        key.texts[i] =
                            v.bstrVal ? std::wstring_view(v.bstrVal) : std::wstring_view();
                    } else if (v.vt == VT_R8 && std::fabs(v.dblVal) < 1e15 &&
                               v.dblVal == std::trunc(v.dblVal)) {
                        key.numbers[i] = v.dblVal == 0 ? 0.0 : v.dblVal;
                        textless[i] = 1;
                        continue;
                    } else {
                        key.texts[i] = own(texts.text(i, column));
                    }
                }
                // Every view ends where its text's terminator stands.
                if (key.numeric)
                    key.numeric = tqutStringToDouble(
                        key.texts[i].empty() ? L"" : key.texts[i].data(), key.numbers[i]);
            }
            if (!key.numeric)
                for (int i = 0; i < rows; ++i)
                    if (textless[i]) key.texts[i] = own(texts.text(i, column));
        };
        KeyColumn key1, key2;
        readKey(keyColumn, key1);
        if (hasSecond) readKey(secondKeyColumn, key2);
        std::vector<int> at(rows);  // the original row now at each position
        for (int i = 0; i < rows; ++i) at[i] = i;
        std::vector<char> touched(rows, 0);
        const bool keysTravel = key1.moves && (!hasSecond || key2.moves);
        if (keysTravel) {
            // Keys that travel with their rows: the exchange sort's order is
            // the sorted order, reached here in n log n; rows equal in every
            // key keep the order they had.
            auto before = [&](int a, int b, int c) {
                if (c != 0) return ascending ? c < 0 : c > 0;
                if (!hasSecond) return false;
                c = key2.compare(a, b);
                return c != 0 && (secondAscending ? c < 0 : c > 0);
            };
            if (key1.numeric) {
                // Numeric first keys sorted beside their rows, so that the
                // comparisons read neighbouring memory.
                struct Keyed {
                    double key;
                    int row;
                };
                std::vector<Keyed> keyed(static_cast<std::size_t>(rows));
                for (int i = 0; i < rows; ++i) keyed[i] = {key1.numbers[i], i};
                std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
                    const double d = a.key - b.key;
                    const int c = std::fabs(d) <= 2.220446049250313e-16 ? 0 : d < 0 ? -1 : 1;
                    return before(a.row, b.row, c);
                });
                for (int i = 0; i < rows; ++i) at[i] = keyed[i].row;
            } else {
                std::stable_sort(at.begin(), at.end(),
                                 [&](int a, int b) { return before(a, b, key1.compare(a, b)); });
            }
            for (int i = 0; i < rows; ++i) touched[i] = at[i] != i;
        }
        const double* numbers1 = key1.numeric ? key1.numbers.data() : nullptr;
        // A key outside the moved columns stays where it is while rows move
        // past it: only the exchanges themselves give that order.
        for (int i = 0; !keysTravel && i + 1 < rows; ++i) {
            for (int j = i + 1; j < rows; ++j) {
                int c;
                if (numbers1) {
                    // The numeric comparison written out: this loop runs n²/2 times.
                    const double d = numbers1[i] - numbers1[j];
                    c = std::fabs(d) <= 2.220446049250313e-16 ? 0 : d < 0 ? -1 : 1;
                } else {
                    c = key1.compare(i, j);
                }
                int dir = ascending;
                if (c == 0) {
                    if (!hasSecond) continue;
                    c = key2.compare(i, j);
                    dir = secondAscending;
                }
                if ((c > 0 && dir != 0) || (c < 0 && dir == 0)) {
                    std::swap(at[i], at[j]);
                    key1.exchange(i, j);
                    key2.exchange(i, j);
                    touched[i] = touched[j] = 1;
                }
            }
        }
        // Runs of rows that moved, each cell in its column's remembered format
        // as setTextString writes it.
        // A run is kept to a few thousand cells, so that the cells its
        // format and value calls walk are still in the cache for the next
        // call; neighbouring columns of one format take one call.
        const int formatted = std::min(columns, static_cast<int>(m_columnFormats.GetSize()));
        const int rowsPerRun =
            std::min(rowsPerCall, std::max(1, kExcelCellsPerWriteRun / std::max(columns, 1)));
        // A column whose format the write sets to one other than text reads
        // a number put into it as that number.
        std::vector<char> numbersStay(static_cast<std::size_t>(columns), 0);
        for (int k = 0; k < formatted; ++k) numbersStay[k] = m_columnFormats[k] != L"@";
        int segment = -1, segmentEnd = -1;  // the last stretch of moved rows
        for (int i = 0; columns > 0 && i < rows;) {
            if (!touched[i]) {
                ++i;
                continue;
            }
            if (i != segmentEnd) segment = i;
            int end = i;
            while (end < rows && touched[end] && end - i < rowsPerRun) ++end;
            segmentEnd = end;
            const int n = end - i;
            for (int k = 0; k < formatted;) {
                int last = k;
                while (last + 1 < formatted && m_columnFormats[last + 1] == m_columnFormats[k])
                    ++last;
                put(block(i, k, end - 1, last), dispNumberFormat, {text(m_columnFormats[k])});
                k = last + 1;
            }
            put(block(i, 0, end - 1, columns - 1), DISPID_VALUE,
                {texts.moveRows(at, i, n, numbersStay)});
            i = end;
        }
        // The selection is left where writes of whole calls leave it: on the
        // last formatted column of the last call's rows.
        if (formatted > 0 && segment >= 0) {
            const int first = segment + (segmentEnd - 1 - segment) / rowsPerCall * rowsPerCall;
            m_range = block(first, formatted - 1, segmentEnd - 1, formatted - 1);
        }
        return 1;
    } catch (const _com_error&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int TqUtExcelDocument::save(const CString& fileName, int suppressAlerts) {
    if (!fileName.IsEmpty()) m_fileName = fileName;
    if (m_fileName.IsEmpty()) return 0;
    if (!m_application || !m_sheet) return 0;
    int result = 0;
    try {
        if (suppressAlerts) {
            tqcom::putProperty(m_application, L"DisplayAlerts", {_variant_t(false)});
        }
        tqcom::callMethod(m_sheet, L"SaveAs", {text(m_fileName)});
        result = 1;
    } catch (...) {
        result = 0;
    }
    if (suppressAlerts) {
        try {
            tqcom::putProperty(m_application, L"DisplayAlerts", {_variant_t(true)});
        } catch (...) {
        }
    }
    return result;
}

void TqUtExcelDocument::addSheet(const CString& sheetName) {
    if (!m_workbook) return;
    try {
        DispatchPtr sheets = getNamed(m_workbook, L"Sheets");
        WorksheetPtr s(objectOf(
            tqcom::callMethod(sheets, L"Add", {vtMissing, vtMissing, vtMissing, vtMissing})));
        m_sheet = s;
        if (!m_sheet) return;
        tqcom::putProperty(m_sheet, L"Name", {text(sheetName)});
    } catch (...) {
    }
}

void TqUtExcelDocument::quit() {
    if (!m_sheet) return;
    m_sheet = nullptr;
    try {
        tqcom::callMethod(m_application, L"Quit");
    } catch (...) {
    }
    m_application = nullptr;
    m_workbook = nullptr;
    m_range = nullptr;
    m_cells = nullptr;
    m_cellsSheet = nullptr;
}

void TqUtExcelDocument::unInitialize() {
    if (!m_comInitialized) return;
    m_comInitialized = 0;
    CoUninitialize();
}

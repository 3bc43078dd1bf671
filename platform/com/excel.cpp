/*
 * Serves an in-process automation model under the ProgID Excel.Application. Callers walk from the
 * application to workbooks, sheets and ranges, and each step makes a small dispatch object around
 * shared model data, so two objects for one sheet see the same cells. Identifiers from the member
 * tables reach each class's call, which reads or changes the model and raises _com_error on
 * refusal; DispatchObject::Invoke turns that into an HRESULT. Sorting settings live on the sheet,
 * not in the sort objects, and must be in place before Apply.
 */
#include "com/excel.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <numeric>
#include <optional>

#include "com/comerror.h"
#include "com/comruntime.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "internal/bstrblocks.h"
#include "internal/workbookmodel.h"
#include "wincore/textcase.h"
#include "wincore/visibletext.h"

namespace {

using namespace tqcom::xl;
using tqcom::DispatchMember;
using tqcom::DispatchObject;

[[noreturn]] void fail(HRESULT hr = XL_E_FAILED) {
    _com_issue_error(hr);
}

// A put over more cells than this is refused: the model stores cells one by one.
constexpr long long kMaxCellsPerCall = 1 << 18;

// The state behind one application object. The workbook, sheet and collection objects made from it
// hold it by shared pointer, so it lives as long as the last of them.
struct App {
    std::vector<std::shared_ptr<Workbook>> books;
    std::shared_ptr<Workbook> activeBook;
    bool visible = false;
    bool alerts = true;
};

_variant_t object(IDispatch* p) {
    return _variant_t(p, false);  // adopts the new object's only reference
}

std::wstring uniqueSheetName(const Workbook& book) {
    // Counting starts one above the number of sheets and goes on past taken names: with Sheet1 and
    // Sheet3 present, n starts at 3, Sheet3 is taken, and the answer is Sheet4.
    for (std::size_t n = book.sheets.size() + 1;; ++n) {
        std::wstring name = L"Sheet" + std::to_wstring(n);
        bool taken = std::any_of(book.sheets.begin(), book.sheets.end(), [&](const auto& s) {
            return wc::compareNoCase(s->name, name) == 0;
        });
        if (!taken) return name;
    }
}

void checkSheetName(const Workbook& book, const Sheet* self, const std::wstring& name) {
    // A hidden character, written out in a cell, could not be in a name
    // that takes no backslash: such a name is refused, as one a workbook's
    // XML could not hold.
    if (name.empty() || name.size() > 31 || name.front() == L'\'' || name.back() == L'\'' ||
        name.find_first_of(L"[]:*?/\\") != std::wstring::npos || wc::holdsHidden(name))
        fail();
    // Names must differ by more than case. The sheet being renamed is left out of the comparison,
    // so it can take its own name in another case.
    for (const auto& s : book.sheets)
        if (s.get() != self && wc::compareNoCase(s->name, name) == 0) fail();
}

// The active sheet is set at once because ActiveSheet wraps it without testing for null.
std::shared_ptr<Workbook> newWorkbook() {
    auto book = std::make_shared<Workbook>();
    auto sheet = std::make_shared<Sheet>();
    sheet->name = L"Sheet1";
    book->sheets.push_back(sheet);
    book->active = sheet;
    return book;
}

// ---------------------------------------------------------------- ranges

enum : DISPID {
    idValue = 6,
    idText = 0x8A,
    idItem = 0xAA,
    idNumberFormat = 0xC1,
    idHorizontal = 0x88,
    idVertical = 0x89,
    idWrap = 0x114,
    idOrientation = 0x86,
    idFont = 0x92,
    idMerge = 0x234,
    idColumnWidth = 0xF2,
    idRowHeight = 0x110,
    idEntireColumn = 0xF6,
    idColumns = 0xF1,
    idRows = 0x102,
    idCount = 0x76,
    idAutoFit = 0xED,
    idRow = 0x101,
    idColumn = 0xF0,
    idMergeCells = 0xD0,
    idFontSize = 0x68,
    idFontBold = 0x60,
    idSortFields = 0xABD,
    idSetRange = 0xABE,
    idHeader = 0x37F,
    idApply = 0x68B,
    idClear = 0x6F,
    idAdd = 0xB5,
    idOrder = 0xC0,
    // Members of the application, workbook and sheet objects.
    idWorkbooks = 0x1001,
    idActiveSheet,
    idVisible,
    idDisplayAlerts,
    idQuit,
    idActiveWorkbook,
    idOpen,
    idSheets,
    idSaveAs,
    idClose,
    idName,
    idDelete,
    idCells,
    idRange,
    idUsedRange,
    idSort,
    idFullName,
    idIndex,
};

// How a range answers Count; its other members ignore this. For B2:D5 Cells gives 12, Columns
// gives 3 and Rows gives 4.
enum class Counting { Cells, Columns, Rows };

class RangeObject;
RangeObject* rangeOf(IDispatch* p);

const DispatchMember kRangeMembers[] = {
    {L"Value", idValue},
    {L"Text", idText},
    {L"Item", idItem},
    {L"NumberFormat", idNumberFormat},
    {L"HorizontalAlignment", idHorizontal},
    {L"VerticalAlignment", idVertical},
    {L"WrapText", idWrap},
    {L"Orientation", idOrientation},
    {L"Font", idFont},
    {L"Merge", idMerge},
    {L"MergeCells", idMergeCells},
    {L"ColumnWidth", idColumnWidth},
    {L"RowHeight", idRowHeight},
    {L"EntireColumn", idEntireColumn},
    {L"Columns", idColumns},
    {L"Rows", idRows},
    {L"Count", idCount},
    {L"AutoFit", idAutoFit},
    {L"Row", idRow},
    {L"Column", idColumn},
};

// The font of a block, read and written straight in the sheet's cells; the object keeps no font
// values of its own.
class FontObject : public DispatchObject {
public:
    FontObject(std::shared_ptr<Sheet> sheet, Box box);
    _variant_t call(DISPID member, WORD flags, const Args& args) override;

private:
    std::shared_ptr<Sheet> m_sheet;
    Box m_box;
};

// A block of one sheet, held as its corners and not as values, so every read shows the sheet as it
// is then. The shared pointer keeps the sheet alive even after it has been deleted from its
// workbook. Members that write to the block create the missing cells; reads go by the stored ones.
class RangeObject : public DispatchObject {
public:
    RangeObject(std::shared_ptr<Sheet> sheet, Box box, Counting counting = Counting::Cells)
        : DispatchObject(IID_IDispatch, kRangeMembers, std::size(kRangeMembers)),
          m_sheet(std::move(sheet)),
          m_box(box),
          m_counting(counting) {}
    const std::shared_ptr<Sheet>& sheet() const { return m_sheet; }
    const Box& box() const { return m_box; }

    _variant_t call(DISPID member, WORD flags, const Args& args) override {
        const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        switch (member) {
            case DISPID_VALUE:
            case idValue:
                if (put) {
                    // An array is spread element by element and must match the block's shape; a
                    // single value goes into every cell.
                    if (args.value->vt & VT_ARRAY) {
                        assignBlock(*args.value);
                        return {};
                    }
                    forEachCell([&](Cell& c) { assign(c, *args.value); });
                    return {};
                }
                // The shape of the answer follows the size of the block: one cell gives a bare
                // value, more give a two-dimensional array.
                if (m_box.area() > 1) return blockValues();
                return valueOf(m_sheet->find(m_box.r1, m_box.c1));
            // Only the top-left cell is looked at, whatever the size of the block.
            case idText: {
                const Cell* c = m_sheet->find(m_box.r1, m_box.c1);
                return _variant_t(c ? displayText(*c).c_str() : L"");
            }
            case idItem: {
                // The indexes count from the block's top-left cell and may leave the block, as
                // long as they stay on the sheet. From B2:C3, Item(3, 1) is B4 and Item(0, 1) is
                // B1. The column defaults to the first.
                const long r = args.integer(0), c = args.given(1) ? args.integer(1) : 1;
                const long long row = m_box.r1 + r - 1LL, col = m_box.c1 + c - 1LL;
                if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns)
                    fail(DISP_E_BADINDEX);
                const Box one{int(row), int(col), int(row), int(col)};
                if (put) {
                    assign(m_sheet->at(one.r1, one.c1), *args.value);
                    return {};
                }
                return object(new RangeObject(m_sheet, one));
            }
            case idNumberFormat:
                if (put) {
                    // The text is converted once, before the loop, so a value that does not
                    // convert raises before a cell is changed.
                    const FormatText f(args.valueText());
                    forEachCell([&](Cell& c) { c.format = f; });
                    return {};
                }
                return common<std::wstring>([](const Cell& c) { return c.format.str(); });
            case idHorizontal:
                return intProperty(put, args, &Cell::horizontal);
            case idVertical:
                return intProperty(put, args, &Cell::vertical);
            case idOrientation:
                return intProperty(put, args, &Cell::orientation);
            case idWrap:
                if (put) {
                    const bool w = args.valueBool();
                    forEachCell([&](Cell& c) { c.wrap = w; });
                    return {};
                }
                return common<bool>([](const Cell& c) { return c.wrap; });
            case idFont:
                return object(new FontObject(m_sheet, m_box));
            case idMerge:
                merge();
                return {};
            case idMergeCells:
                // One merged block that touches this range is enough for true, even when it covers
                // only part of the range.
                return _variant_t(std::any_of(m_sheet->merges.begin(), m_sheet->merges.end(),
                                              [&](const Box& b) { return b.intersects(m_box); }));
            case idColumnWidth:
                if (put) {
                    const double w = args.valueReal();
                    // Written as a negated range test so that NaN, which fails every comparison,
                    // is refused as well.
                    if (!(w >= 0 && w <= 255)) fail();
                    for (int c = m_box.c1; c <= m_box.c2; ++c) m_sheet->columnWidths[c] = w;
                    return {};
                }
                return commonSize(m_box.c1, m_box.c2, m_sheet->columnWidths, kDefaultColumnWidth);
            case idRowHeight:
                if (put) {
                    const double h = args.valueReal();
                    if (!(h >= 0 && h <= 409)) fail();
                    // One height is stored per row, so the limit applies to the number of rows and
                    // not to the area. A difference equal to the limit already means one row too
                    // many.
                    if (m_box.r2 - m_box.r1 >= kMaxCellsPerCall) fail();
                    for (int r = m_box.r1; r <= m_box.r2; ++r) m_sheet->rowHeights[r] = h;
                    return {};
                }
                return commonSize(m_box.r1, m_box.r2, m_sheet->rowHeights, kDefaultRowHeight);
            case idEntireColumn:
                // Keeps the block's columns and stretches it over every row. Such a range can
                // exceed the per-call cell limit, so writing cells through it may be refused,
                // while its column widths can still be set.
                return object(new RangeObject(m_sheet, {1, m_box.c1, kMaxRows, m_box.c2}));
            case idColumns:
                return object(new RangeObject(m_sheet, m_box, Counting::Columns));
            case idRows:
                return object(new RangeObject(m_sheet, m_box, Counting::Rows));
            case idCount: {
                const long long n = m_counting == Counting::Columns ? m_box.c2 - m_box.c1 + 1
                                    : m_counting == Counting::Rows  ? m_box.r2 - m_box.r1 + 1
                                                                    : m_box.area();
                return _variant_t(static_cast<long>(n));
            }
            case idAutoFit:
                autoFit();
                return _variant_t(true);
            case idRow:
                return _variant_t(static_cast<long>(m_box.r1));
            case idColumn:
                return _variant_t(static_cast<long>(m_box.c1));
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    static _variant_t valueOf(const Cell* c) {
        // A cell that was never stored and one that was emptied look the same to the caller.
        if (!c || c->kind == Cell::Empty) return {};
        if (c->kind == Cell::Number) return _variant_t(c->number);
        return _variant_t(c->text.c_str());
    }

    // A cell's value into an empty element of a block handed out: as valueOf
    // gives it, its text laid beside the block's other texts.
    static void blockValueInto(const Cell& c, VARIANT& out) {
        if (c.kind == Cell::Empty) return;
        if (c.kind == Cell::Number) {
            out.vt = VT_R8;
            out.dblVal = c.number;
            return;
        }
        // The text is taken up to its first zero character, as valueOf does by passing a plain C
        // string.
        const wchar_t* text = c.text.c_str();
        out.bstrVal = tqcom::allocBlockString(text, static_cast<UINT>(std::wcslen(text)));
        if (!out.bstrVal) fail(E_OUTOFMEMORY);
        // The type is set only once the string exists. If the allocation fails, the element is
        // still an empty variant and holds nothing to free.
        out.vt = VT_BSTR;
    }

    // Puts one value into a cell and leaves its format and font alone. The result depends on the
    // format already there: the text 12 stays text in a cell formatted @, while elsewhere it is
    // stored as a number if parseNumber accepts it. So a caller who wants digits kept as text must
    // set the format first.
    static void assign(Cell& c, const VARIANT& v) {
        if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
            c.kind = Cell::Empty;
            c.text.clear();
            return;
        }
        if (v.vt == VT_BSTR) {
            const std::size_t length = tqcom::bstrCharCount(v.bstrVal);
            if (c.format == L"@") {
                // A text cell keeps what is typed, copied straight into its own
                // buffer (reused when it is long enough).
                c.kind = length == 0 ? Cell::Empty : Cell::Text;
                c.text.assign(v.bstrVal ? v.bstrVal : L"", length);
                return;
            }
            // Read through one buffer and copied into the cell's own, so that a
            // block of a million values does not allocate and free a text each.
            thread_local std::wstring text;
            text.assign(v.bstrVal ? v.bstrVal : L"", length);
            double number = 0;
            // Outside a text cell a number is read as one.
            if (parseNumber(text, number)) {
                c.kind = Cell::Number;
                c.number = number;
                c.text.clear();
            } else {
                c.kind = text.empty() ? Cell::Empty : Cell::Text;
                c.text.assign(text);
            }
            return;
        }
        _variant_t r;
        // Whatever is neither empty, null nor a string must convert to a finite number. The cell
        // is not touched until that is settled, so a refused value leaves it as it was.
        if (FAILED(VariantChangeType(r.GetAddress(), &v, 0, VT_R8)) || !std::isfinite(r.dblVal))
            fail(DISP_E_TYPEMISMATCH);
        c.kind = Cell::Number;
        c.number = r.dblVal;
        c.text.clear();
    }

    // Every cell of the block, created where none is stored, row by row.
    template <class F>
    void forEachCell(F f) {
        // Checked before a cell is created, so a refusal leaves the sheet unchanged. The limit is
        // 262144 cells: a block of 512 by 512 just passes.
        if (m_box.area() > kMaxCellsPerCall) fail();
        auto& rows = m_sheet->rows;
        // The iterator moves in step with r, which saves a search per row. With rows 2 and 5
        // stored and a block over rows 2 to 4, it stands on 5 when r is 3, so row 3 is inserted
        // before it; the next step lands on 5 again and row 4 is inserted.
        auto it = rows.lower_bound(m_box.r1);
        for (int r = m_box.r1; r <= m_box.r2; ++r, ++it) {
            if (it == rows.end() || it->first != r) it = rows.emplace_hint(it, r, CellRow());
            auto& cells = it->second.cells;
            // The same walk along the row's cells, which are kept sorted by column. A missing cell
            // is inserted at i, so the order holds. The insertion may move the row's other cells,
            // so f must not keep the reference it is given.
            std::size_t i = it->second.lowerBound(m_box.c1);
            for (int c = m_box.c1; c <= m_box.c2; ++c, ++i) {
                if (i == cells.size() || cells[i].first != c)
                    cells.emplace(cells.begin() + static_cast<std::ptrdiff_t>(i), c, Cell());
                f(cells[i].second);
            }
        }
    }

    // The block's values as the application hands them out: an array of
    // rows × columns (both from 1, the row index first), empty cells empty.
    _variant_t blockValues() const {
        if (m_box.area() > kMaxCellsPerCall) fail();
        const auto rows = static_cast<ULONG>(m_box.r2 - m_box.r1 + 1);
        const auto columns = static_cast<ULONG>(m_box.c2 - m_box.c1 + 1);
        _variant_t owned = tqcom::variantBlock(rows, columns);
        SAFEARRAY* values = owned.parray;
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(values, &data))) fail();
        auto* element = static_cast<VARIANT*>(data);
        const auto& rowMap = m_sheet->rows;
        // Only stored rows and cells are visited; the other elements keep the empty value they
        // were created with. A sparse block therefore costs little beyond its array.
        for (auto it = rowMap.lower_bound(m_box.r1); it != rowMap.end() && it->first <= m_box.r2;
             ++it) {
            const CellRow& row = it->second;
            for (std::size_t i = row.lowerBound(m_box.c1);
                 i < row.cells.size() && row.cells[i].first <= m_box.c2; ++i) {
                // The first index varies fastest.
                const std::size_t at =
                    static_cast<std::size_t>(row.cells[i].first - m_box.c1) * rows +
                    static_cast<std::size_t>(it->first - m_box.r1);
                blockValueInto(row.cells[i].second, element[at]);
            }
        }
        SafeArrayUnaccessData(values);
        return owned;
    }

    // An array of values put into the block, element by element as single
    // values are put: its shape must be the block's (one dimension for a
    // single row).
    void assignBlock(const VARIANT& v) {
        // Only arrays of variants are taken; arrays of plain numbers or strings are refused.
        if (v.vt != (VT_ARRAY | VT_VARIANT) || !v.parray) fail(DISP_E_TYPEMISMATCH);
        SAFEARRAY* values = v.parray;
        const UINT dims = SafeArrayGetDim(values);
        LONG low[2] = {0, 0}, high[2] = {0, 0};
        // At most two dimensions are read, since low and high hold two entries; an array with more
        // fails the shape test below.
        for (UINT d = 0; d < dims && d < 2; ++d) {
            SafeArrayGetLBound(values, d + 1, &low[d]);
            SafeArrayGetUBound(values, d + 1, &high[d]);
        }
        // Only extents are compared, so any lower bound will do: for A1:C1, a one-dimensional
        // array indexed 0 to 2 fits as well as a two-dimensional one with one row and three
        // columns.
        const long long rows = m_box.r2 - m_box.r1 + 1, columns = m_box.c2 - m_box.c1 + 1;
        const bool shaped =
            dims == 2 ? high[0] - low[0] + 1LL == rows && high[1] - low[1] + 1LL == columns
                      : dims == 1 && rows == 1 && high[0] - low[0] + 1LL == columns;
        if (!shaped) fail(DISP_E_TYPEMISMATCH);
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(values, &data))) fail();
        const auto* element = static_cast<const VARIANT*>(data);
        // forEachCell passes the cell without its position, so r and c repeat its walk here and
        // must advance in the same order. For B2:C4, with three rows, cell C3 takes element (3 -
        // 2) * 3 + (3 - 2) = 4.
        int r = m_box.r1, c = m_box.c1;
        try {
            // Cells are walked row by row; the first index varies fastest.
            forEachCell([&](Cell& cell) {
                assign(cell, element[static_cast<std::size_t>(c - m_box.c1) * rows +
                                     static_cast<std::size_t>(r - m_box.r1)]);
                if (++c > m_box.c2) {
                    c = m_box.c1;
                    ++r;
                }
            });
        } catch (...) {
            // The caller's array must not stay locked when a value is refused. Cells assigned
            // before that value keep what they were given.
            SafeArrayUnaccessData(values);
            throw;
        }
        SafeArrayUnaccessData(values);
    }

    // The value all cells share, or Null when they differ.
    template <class T, class F>
    _variant_t common(F f) const {
        if (m_box.area() > kMaxCellsPerCall) fail();
        // Stands in for cells that are not stored, so a block with gaps counts them with their
        // default settings.
        const Cell plain;
        bool first = true;
        T value{};
        for (int r = m_box.r1; r <= m_box.r2; ++r) {
            for (int c = m_box.c1; c <= m_box.c2; ++c) {
                const Cell* cell = m_sheet->find(r, c);
                T v = f(cell ? *cell : plain);
                if (first)
                    value = v;
                else if (!(v == value)) {
                    // The first difference settles the answer, and the remaining cells are not
                    // read.
                    _variant_t null;
                    null.vt = VT_NULL;
                    return null;
                }
                first = false;
            }
        }
        if constexpr (std::is_same_v<T, std::wstring>)
            return _variant_t(value.c_str());
        else
            return _variant_t(value);
    }

    // One routine for the whole-number settings; the member pointer says which field of the cell
    // is meant. The value is converted before the loop, so a bad one changes nothing.
    _variant_t intProperty(bool put, const Args& args, int Cell::*field) {
        if (put) {
            const int v = static_cast<int>(args.valueInteger());
            forEachCell([&](Cell& c) { c.*field = v; });
            return {};
        }
        return common<long>([&](const Cell& c) { return static_cast<long>(c.*field); });
    }

    // Compares the sizes of columns or rows lo to hi by their stored entries only, so a range over
    // a whole sheet stays cheap.
    static _variant_t commonSize(int lo, int hi, const std::map<int, double>& sizes, double deflt) {
        auto a = sizes.lower_bound(lo), b = sizes.upper_bound(hi);
        const long long entries = std::distance(a, b);
        std::optional<double> value;
        // Fewer entries than positions means that at least one position has the default size, so
        // the comparison starts from it. If only column 3 of columns 2 to 4 has a width, there is
        // 1 entry for 3 positions, and a width other than the default gives Null.
        if (entries < hi - lo + 1LL) value = deflt;
        for (auto it = a; it != b; ++it) {
            if (value && *value != it->second) {
                _variant_t null;
                null.vt = VT_NULL;
                return null;
            }
            value = it->second;
        }
        // Set by now: either the default was taken above, or each position had an entry and the
        // loop ran.
        return _variant_t(*value);
    }

    void merge() {
        if (m_box.area() <= 1) return;
        Box box = m_box;
        auto& merges = m_sheet->merges;
        // Takes in every merged block that the box touches, then scans again, because the larger
        // box may touch blocks passed over before. Merging A1:B2 with B2:C3 present gives A1:C3;
        // that now touches C1:D1, which A1:B2 did not, and the result is A1:D3. Merged blocks thus
        // never overlap.
        for (bool grown = true; grown;) {
            grown = false;
            for (auto it = merges.begin(); it != merges.end();) {
                if (it->intersects(box)) {
                    box = {std::min(box.r1, it->r1), std::min(box.c1, it->c1),
                           std::max(box.r2, it->r2), std::max(box.c2, it->c2)};
                    it = merges.erase(it);
                    grown = true;
                } else {
                    ++it;
                }
            }
        }
        if (box.area() > kMaxCellsPerCall) fail();
        // Only the top-left value survives a merge.
        auto& rowMap = m_sheet->rows;
        for (auto it = rowMap.lower_bound(box.r1); it != rowMap.end() && it->first <= box.r2; ++it)
            for (auto& [column, cell] : it->second.cells)
                if (box.contains(it->first, column) && !(it->first == box.r1 && column == box.c1)) {
                    // Only the content goes; the cell stays stored with its format and font.
                    cell.kind = Cell::Empty;
                    cell.text.clear();
                }
        merges.push_back(box);
    }

    // Column widths from a fixed metric: one unit per character at 11 points.
    void autoFit() {
        // The widths are gathered per column first and written at the end. A column with no cell
        // that counts gets no entry and keeps its width.
        std::map<int, double> widest;
        const auto& rowMap = m_sheet->rows;
        for (auto it = rowMap.lower_bound(m_box.r1); it != rowMap.end() && it->first <= m_box.r2;
             ++it) {
            const int row = it->first;
            for (const auto& entry : it->second.cells) {
                const int col = entry.first;
                const Cell& cell = entry.second;
                if (!m_box.contains(row, col) || cell.kind == Cell::Empty) continue;
                // The text of a merged cell can run across several columns, so it must not widen
                // one of them alone.
                const bool merged =
                    std::any_of(m_sheet->merges.begin(), m_sheet->merges.end(),
                                [&](const Box& b) { return b.area() > 1 && b.contains(row, col); });
                if (merged) continue;
                // Ten characters at 11 points give 10 * 11 / 11 + 0.71 = 10.71; in bold they give
                // 11.71, and at 22 points 20.71. The displayed text is measured, so the number
                // format counts. The cap of 255 is the largest width that ColumnWidth accepts.
                const double w = static_cast<double>(displayText(cell).size()) * cell.fontSize /
                                     11.0 * (cell.bold ? 1.1 : 1.0) +
                                 0.71;
                double& best = widest[col];
                best = std::max(best, std::min(w, 255.0));
            }
        }
        for (const auto& [c, w] : widest) m_sheet->columnWidths[c] = w;
    }

    std::shared_ptr<Sheet> m_sheet;
    Box m_box;
    Counting m_counting;
};

// Tells this program's own ranges from any other automation object a caller may pass, which is
// refused as a type mismatch. The pointer is borrowed and good only while the argument lives.
RangeObject* rangeOf(IDispatch* p) {
    auto* r = dynamic_cast<RangeObject*>(p);
    if (!r) fail(DISP_E_TYPEMISMATCH);
    return r;
}

const DispatchMember kFontMembers[] = {{L"Size", idFontSize}, {L"Bold", idFontBold}};

FontObject::FontObject(std::shared_ptr<Sheet> sheet, Box box)
    : DispatchObject(IID_IDispatch, kFontMembers, std::size(kFontMembers)),
      m_sheet(std::move(sheet)),
      m_box(box) {}

// Reading and writing differ in reach: a read answers for the top-left cell alone and never gives
// Null for mixed fonts, while a put changes every cell of the block.
_variant_t FontObject::call(DISPID member, WORD flags, const Args& args) {
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    if (member != idFontSize && member != idFontBold) fail(DISP_E_MEMBERNOTFOUND);
    if (!put) {
        const Cell* c = m_sheet->find(m_box.r1, m_box.c1);
        const Cell plain;
        if (!c) c = &plain;
        return member == idFontSize ? _variant_t(c->fontSize) : _variant_t(c->bold);
    }
    if (m_box.area() > kMaxCellsPerCall) fail();
    // Both values are converted and checked before the loop, so a refused one leaves all the cells
    // unchanged.
    const double size = member == idFontSize ? args.valueReal() : 0;
    const bool bold = member == idFontBold ? args.valueBool() : false;
    if (member == idFontSize && !(size >= 1 && size <= 409)) fail();
    for (int r = m_box.r1; r <= m_box.r2; ++r) {
        for (int c = m_box.c1; c <= m_box.c2; ++c) {
            Cell& cell = m_sheet->at(r, c);
            if (member == idFontSize)
                cell.fontSize = size;
            else
                cell.bold = bold;
        }
    }
    return {};
}

// ---------------------------------------------------------------- sorting

const DispatchMember kSortFieldsMembers[] = {
    {L"Clear", idClear}, {L"Add", idAdd}, {L"Count", idCount}};
const DispatchMember kSortFieldMembers[] = {{L"Order", idOrder}};
const DispatchMember kSortMembers[] = {{L"SortFields", idSortFields},
                                       {L"SetRange", idSetRange},
                                       {L"Header", idHeader},
                                       {L"Apply", idApply}};

// The answer to SortFields.Add. It carries its own copy of the order, 1 for ascending and 2 for
// descending, and has no tie to the stored field, so clearing the fields does not affect it.
class SortFieldObject : public DispatchObject {
public:
    explicit SortFieldObject(bool ascending)
        : DispatchObject(IID_IDispatch, kSortFieldMembers, std::size(kSortFieldMembers)),
          m_ascending(ascending) {}
    _variant_t call(DISPID member, WORD, const Args&) override {
        if (member != idOrder) fail(DISP_E_MEMBERNOTFOUND);
        return _variant_t(m_ascending ? 1L : 2L);
    }

private:
    bool m_ascending;
};

// A view of the sheet's list of sort keys. Each SortFields request makes a new object, yet all of
// them for one sheet work on the same list.
class SortFieldsObject : public DispatchObject {
public:
    explicit SortFieldsObject(std::shared_ptr<Sheet> sheet)
        : DispatchObject(IID_IDispatch, kSortFieldsMembers, std::size(kSortFieldsMembers)),
          m_sheet(std::move(sheet)) {}
    _variant_t call(DISPID member, WORD, const Args& args) override {
        switch (member) {
            case idClear:
                m_sheet->sortFields.clear();
                return {};
            case idAdd: {
                RangeObject* key = rangeOf(args.object(0));
                // Keys are stored as bare column numbers, so a range from another sheet would
                // silently pick the wrong cells.
                if (key->sheet() != m_sheet) fail();
                if (args.given(1) && args.integer(1) != 0) fail();  // only values are sorted on
                const long order = args.given(2) ? args.integer(2) : 1;
                if (order != 1 && order != 2) fail(E_INVALIDARG);
                // Only the key's first column is kept: C2:C10 is stored as column 3, and the rows
                // come from SetRange. The position in the list is the priority, so the first key
                // added decides first.
                m_sheet->sortFields.push_back({key->box().c1, order == 1});
                return object(new SortFieldObject(order == 1));
            }
            case idCount:
                return _variant_t(static_cast<long>(m_sheet->sortFields.size()));
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    std::shared_ptr<Sheet> m_sheet;
};

// Gathers the sort settings on the sheet and carries them out. Since nothing is kept here, the
// range, keys and header setting may be given through different objects. Apply needs a range and
// at least one key, and it leaves all the settings in place for the next sort.
class SortObject : public DispatchObject {
public:
    explicit SortObject(std::shared_ptr<Sheet> sheet)
        : DispatchObject(IID_IDispatch, kSortMembers, std::size(kSortMembers)),
          m_sheet(std::move(sheet)) {}
    _variant_t call(DISPID member, WORD flags, const Args& args) override {
        switch (member) {
            case idSortFields:
                return object(new SortFieldsObject(m_sheet));
            case idSetRange: {
                RangeObject* r = rangeOf(args.object(0));
                if (r->sheet() != m_sheet) fail();
                // The corners are copied, so the caller may release the range object before Apply.
                m_sheet->sortRange = r->box();
                m_sheet->hasSortRange = true;
                return {};
            }
            case idHeader:
                if (flags & DISPATCH_PROPERTYPUT) {
                    const long h = args.valueInteger();
                    // Of the three accepted values only 1 keeps the first row out of the sort; 0
                    // and 2 sort it with the others.
                    if (h != 0 && h != 1 && h != 2) fail(E_INVALIDARG);
                    m_sheet->sortHeader = static_cast<int>(h);
                    return {};
                }
                return _variant_t(static_cast<long>(m_sheet->sortHeader));
            case idApply:
                apply();
                return {};
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    // Numbers before texts, texts without case, empty cells last whatever
    // the order; equal rows keep their order. Any number of rows: the work
    // goes by the cells stored in the range, not by its area.
    void apply() {
        Sheet& s = *m_sheet;
        if (!s.hasSortRange || s.sortFields.empty()) fail();
        Box box = s.sortRange;
        if (box.r2 > kMaxRows) box.r2 = std::max(box.r1, s.usedBox().r2);
        // The header row is left out here, and a range that held nothing else ends up with no
        // rows: A1:B1 would run from row 2 to row 1, which the next line treats as already sorted.
        if (s.sortHeader == 1) ++box.r1;
        if (box.r1 > box.r2) return;
        // The checks on keys and merged blocks come before a cell is moved, so a refused sort
        // leaves the sheet as it was.
        for (const SortField& f : s.sortFields)
            if (f.column < box.c1 || f.column > box.c2) fail();
        // Cells move one row at a time, which would tear a merged block apart, so even a partial
        // overlap refuses the sort.
        for (const Box& m : s.merges)
            if (m.intersects(box)) fail();
        const int rows = box.r2 - box.r1 + 1;
        // The key cells of every row, looked up once.
        std::vector<std::vector<const Cell*>> keys(s.sortFields.size(),
                                                   std::vector<const Cell*>(rows));
        // A cell that is not stored gives null. These pointers lead into the sheet's rows and are
        // valid only until the cells are taken out below, so all comparing must be finished by
        // then.
        for (std::size_t f = 0; f < s.sortFields.size(); ++f)
            for (int i = 0; i < rows; ++i) keys[f][i] = s.find(box.r1 + i, s.sortFields[f].column);
        // Holds row offsets within the range. After sorting, order[i] is the old offset of the row
        // that belongs at offset i.
        std::vector<int> order(rows);
        std::iota(order.begin(), order.end(), 0);
        auto compare = [&](const Cell* a, const Cell* b) {
            auto rank = [](const Cell* c) {
                // Numbers rank 0, texts 1 and empty cells 2; a value is compared only between
                // cells of the same rank.
                return !c || c->kind == Cell::Empty ? 2 : c->kind == Cell::Text ? 1 : 0;
            };
            const int ra = rank(a), rb = rank(b);
            if (ra != rb) return ra < rb ? -1 : 1;
            if (ra == 0) return a->number < b->number ? -1 : a->number > b->number ? 1 : 0;
            if (ra == 1) return wc::compareNoCase(a->text, b->text);
            return 0;
        };
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            for (std::size_t f = 0; f < s.sortFields.size(); ++f) {
                const Cell* a = keys[f][x];
                const Cell* b = keys[f][y];
                int c = compare(a, b);
                // A descending key reverses the result, except where an empty cell takes part.
                // With 5 against an empty cell, compare gives -1 and keeps it, so 5 stays in
                // front; with 5 against a text the sign turns, so texts come before numbers.
                const bool blank = !a || a->kind == Cell::Empty || !b || b->kind == Cell::Empty;
                if (!s.sortFields[f].ascending && !blank) c = -c;
                if (c != 0) return c < 0;
            }
            // Equal on all keys must answer false both ways, as the sort requires; its stability
            // then keeps the old order.
            return false;
        });
        // The range's part of every row taken out in place, then put back in
        // the sorted order: a row whose cells all lie in the range moves as
        // a whole, without a cell copied.
        auto& rowMap = s.rows;
        // Indexed by the old row offset. A row with nothing stored in the range leaves its entry
        // empty.
        std::vector<std::vector<std::pair<int, Cell>>> taken(static_cast<std::size_t>(rows));
        for (auto it = rowMap.lower_bound(box.r1); it != rowMap.end() && it->first <= box.r2;
             ++it) {
            auto& cells = it->second.cells;
            const auto a = static_cast<std::ptrdiff_t>(it->second.lowerBound(box.c1));
            const auto b = static_cast<std::ptrdiff_t>(it->second.lowerBound(box.c2 + 1));
            auto& part = taken[static_cast<std::size_t>(it->first - box.r1)];
            if (a == 0 && b == static_cast<std::ptrdiff_t>(cells.size())) {
                part = std::move(cells);
                // The later test for an empty row relies on this vector, so it is cleared
                // explicitly after the move.
                cells.clear();
            } else {
                part.assign(std::make_move_iterator(cells.begin() + a),
                            std::make_move_iterator(cells.begin() + b));
                cells.erase(cells.begin() + a, cells.begin() + b);
            }
        }
        for (int i = 0; i < rows; ++i) {
            // With order {2, 0, 1} the first row of the range receives what stood in the third,
            // the second what stood in the first, and the third what stood in the second.
            auto& part = taken[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            // Skipped so that the subscript below does not create a row that would hold nothing.
            if (part.empty()) continue;
            CellRow& row = rowMap[box.r1 + i];
            if (row.cells.empty()) {
                row.cells = std::move(part);
            } else {
                // What is left in this row lies outside the range, to its left or right. Inserting
                // where the range's first column belongs keeps the cells sorted by column, which
                // lowerBound depends on.
                const auto at = static_cast<std::ptrdiff_t>(row.lowerBound(box.c1));
                row.cells.insert(row.cells.begin() + at, std::make_move_iterator(part.begin()),
                                 std::make_move_iterator(part.end()));
            }
        }
        // Rows emptied by the move are removed, so a blank row that sank to the end of the range
        // leaves no empty entry behind.
        for (auto it = rowMap.lower_bound(box.r1); it != rowMap.end() && it->first <= box.r2;)
            it = it->second.cells.empty() ? rowMap.erase(it) : std::next(it);
    }

    std::shared_ptr<Sheet> m_sheet;
};

// ---------------------------------------------------------------- sheets and books

const DispatchMember kSheetMembers[] = {
    {L"Name", idName},           {L"Delete", idDelete}, {L"Cells", idCells}, {L"Range", idRange},
    {L"UsedRange", idUsedRange}, {L"SaveAs", idSaveAs}, {L"Sort", idSort},   {L"Index", idIndex},
};

// One sheet together with its workbook and application. The object stays usable for cell access
// after its sheet is deleted, but members that need the sheet's place in the workbook, such as
// Index, then fail.
class WorksheetObject : public DispatchObject {
public:
    WorksheetObject(std::shared_ptr<App> app, std::shared_ptr<Workbook> book,
                    std::shared_ptr<Sheet> sheet)
        : DispatchObject(IID_ExcelWorksheet, kSheetMembers, std::size(kSheetMembers)),
          m_app(std::move(app)),
          m_book(std::move(book)),
          m_sheet(std::move(sheet)) {}

    _variant_t call(DISPID member, WORD flags, const Args& args) override {
        switch (member) {
            case idName:
                if (flags & DISPATCH_PROPERTYPUT) {
                    const std::wstring name = args.valueText();
                    checkSheetName(*m_book, m_sheet.get(), name);
                    m_sheet->name = name;
                    return {};
                }
                return _variant_t(m_sheet->name.c_str());
            case idIndex: {
                auto it = std::find(m_book->sheets.begin(), m_book->sheets.end(), m_sheet);
                // A sheet that has been deleted is no longer in the list and has no index.
                if (it == m_book->sheets.end()) fail();
                return _variant_t(static_cast<long>(it - m_book->sheets.begin() + 1));
            }
            case idDelete: {
                auto& sheets = m_book->sheets;
                auto it = std::find(sheets.begin(), sheets.end(), m_sheet);
                // A workbook keeps at least one sheet.
                if (it == sheets.end() || sheets.size() == 1) fail();
                const std::size_t at = static_cast<std::size_t>(it - sheets.begin());
                sheets.erase(it);
                // The sheet that moves into the gap becomes active, or the new last one if there
                // is none. Deleting the third of three gives min(2, 1) = 1, the second sheet;
                // deleting the first gives 0, the former second.
                if (m_book->active == m_sheet)
                    m_book->active = sheets[std::min(at, sheets.size() - 1)];
                return _variant_t(true);
            }
            case idCells:
                return object(new RangeObject(m_sheet, {1, 1, kMaxRows, kMaxColumns}));
            case idRange: {
                // Two arguments name opposite corners in either order: Range("C4", "A1") is A1:C4.
                // With one argument both boxes are the same, and the result is that box.
                const Box a = boxOf(args, 0);
                const Box b = args.given(1) ? boxOf(args, 1) : a;
                return object(
                    new RangeObject(m_sheet, {std::min(a.r1, b.r1), std::min(a.c1, b.c1),
                                              std::max(a.r2, b.r2), std::max(a.c2, b.c2)}));
            }
            case idUsedRange:
                return object(new RangeObject(m_sheet, m_sheet->usedBox()));
            case idSaveAs: {
                const std::wstring path = args.text(0);
                writeWorkbook(*m_book, path);
                // Recorded only after the write has returned, so if writing raises, FullName keeps
                // the earlier path.
                m_book->path = path;
                return {};
            }
            case idSort:
                return object(new SortObject(m_sheet));
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    // A cell argument: a range of this sheet, or an address such as "B3" or "A1:C4".
    Box boxOf(const Args& args, std::size_t i) const {
        if (args[i].vt == VT_DISPATCH) {
            RangeObject* r = rangeOf(args.object(i));
            // A range carries only row and column numbers into the result, so one from another
            // sheet would point at different cells here.
            if (r->sheet() != m_sheet) fail();
            return r->box();
        }
        const std::wstring text = args.text(i);
        const std::size_t colon = text.find(L':');
        // Without a colon the position is npos, and substr takes the whole text.
        const Box a = address(text.substr(0, colon));
        if (colon == std::wstring::npos) return a;
        const Box b = address(text.substr(colon + 1));
        return {std::min(a.r1, b.r1), std::min(a.c1, b.c1), std::max(a.r2, b.r2),
                std::max(a.c2, b.c2)};
    }
    // Reads letters as a base-26 number without a zero, then digits: AB12 gives A = 1, then 1 * 26
    // + 2 = 28, and row 12. The loops stop as soon as a value passes the sheet's limit, so a long
    // text cannot overflow, and the check below refuses it. Letters and digits must both be
    // present with nothing else around them, so $B$3 is refused.
    static Box address(const std::wstring& t) {
        std::size_t i = 0;
        long c = 0, r = 0;
        while (i < t.size() && wc::toUpper(t[i]) >= L'A' && wc::toUpper(t[i]) <= L'Z' &&
               c <= kMaxColumns)
            c = c * 26 + (wc::toUpper(t[i++]) - L'A' + 1);
        const std::size_t digits = i;
        while (i < t.size() && t[i] >= L'0' && t[i] <= L'9' && r <= kMaxRows)
            r = r * 10 + (t[i++] - L'0');
        if (digits == 0 || i == digits || i != t.size() || c > kMaxColumns || r < 1 || r > kMaxRows)
            fail();
        return {int(r), int(c), int(r), int(c)};
    }

    std::shared_ptr<App> m_app;
    std::shared_ptr<Workbook> m_book;
    std::shared_ptr<Sheet> m_sheet;
};

const DispatchMember kSheetsMembers[] = {{L"Count", idCount}, {L"Item", idItem}, {L"Add", idAdd}};

// The sheets of one workbook, read from the model on every call, so sheets added or deleted
// through other objects show at once.
class SheetsObject : public DispatchObject {
public:
    SheetsObject(std::shared_ptr<App> app, std::shared_ptr<Workbook> book)
        : DispatchObject(IID_IDispatch, kSheetsMembers, std::size(kSheetsMembers)),
          m_app(std::move(app)),
          m_book(std::move(book)) {}
    _variant_t call(DISPID member, WORD, const Args& args) override {
        auto& sheets = m_book->sheets;
        switch (member) {
            case idCount:
                return _variant_t(static_cast<long>(sheets.size()));
            case DISPID_VALUE:
            case idItem: {
                // A string is taken as a name and never as a number: "2" looks for a sheet called
                // 2, not for the second one.
                if (args.given(0) && args[0].vt == VT_BSTR) {
                    const std::wstring name = args.text(0);
                    for (const auto& s : sheets)
                        if (wc::compareNoCase(s->name, name) == 0) return sheetObject(s);
                    fail(DISP_E_BADINDEX);
                }
                const long i = args.integer(0);
                if (i < 1 || i > static_cast<long>(sheets.size())) fail(DISP_E_BADINDEX);
                return sheetObject(sheets[i - 1]);
            }
            case idAdd: {
                // The optional placement arguments are refused openly, so a caller does not find
                // the sheet somewhere other than asked.
                if (args.given(0) || args.given(1) || args.given(2) || args.given(3))
                    fail(E_NOTIMPL);
                auto sheet = std::make_shared<Sheet>();
                sheet->name = uniqueSheetName(*m_book);
                // The new sheet goes in front of the active one and becomes active itself. In a
                // fresh workbook Sheet2 therefore stands before Sheet1.
                auto at = std::find(sheets.begin(), sheets.end(), m_book->active);
                sheets.insert(at, sheet);
                m_book->active = sheet;
                return sheetObject(sheet);
            }
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    _variant_t sheetObject(const std::shared_ptr<Sheet>& s) const {
        return object(new WorksheetObject(m_app, m_book, s));
    }
    std::shared_ptr<App> m_app;
    std::shared_ptr<Workbook> m_book;
};

const DispatchMember kBookMembers[] = {
    {L"Sheets", idSheets}, {L"Worksheets", idSheets}, {L"SaveAs", idSaveAs},
    {L"Close", idClose},   {L"FullName", idFullName}, {L"ActiveSheet", idActiveSheet},
};

// One workbook, with the application that lists it. The model is shared, so the object and any
// sheets taken from it outlive Close.
class WorkbookObject : public DispatchObject {
public:
    WorkbookObject(std::shared_ptr<App> app, std::shared_ptr<Workbook> book)
        : DispatchObject(IID_IDispatch, kBookMembers, std::size(kBookMembers)),
          m_app(std::move(app)),
          m_book(std::move(book)) {}
    _variant_t call(DISPID member, WORD, const Args& args) override {
        switch (member) {
            case idSheets:
                return object(new SheetsObject(m_app, m_book));
            case idActiveSheet:
                return object(new WorksheetObject(m_app, m_book, m_book->active));
            case idSaveAs: {
                const std::wstring path = args.text(0);
                writeWorkbook(*m_book, path);
                m_book->path = path;
                return {};
            }
            case idFullName:
                return _variant_t(m_book->path.c_str());
            case idClose: {
                auto& books = m_app->books;
                // Closing only takes the workbook off the application's list, and nothing is
                // written to disk. Closing one that is no longer listed removes nothing.
                books.erase(std::remove(books.begin(), books.end(), m_book), books.end());
                // When the active workbook closes, the one most recently added among the rest
                // takes over; with none left the pointer is null, and ActiveWorkbook fails.
                if (m_app->activeBook == m_book)
                    m_app->activeBook = books.empty() ? nullptr : books.back();
                return {};
            }
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    std::shared_ptr<App> m_app;
    std::shared_ptr<Workbook> m_book;
};

const DispatchMember kBooksMembers[] = {{L"Add", idAdd}, {L"Open", idOpen}, {L"Count", idCount}};

// The open workbooks of one application. Add and Open differ only in where the workbook comes from
// and share the steps that list it.
class WorkbooksObject : public DispatchObject {
public:
    explicit WorkbooksObject(std::shared_ptr<App> app)
        : DispatchObject(IID_IDispatch, kBooksMembers, std::size(kBooksMembers)),
          m_app(std::move(app)) {}
    _variant_t call(DISPID member, WORD, const Args& args) override {
        std::shared_ptr<Workbook> book;
        switch (member) {
            case idCount:
                return _variant_t(static_cast<long>(m_app->books.size()));
            case idAdd:
                if (args.given(0)) {
                    book = readWorkbook(args.text(0));
                    book->path.clear();  // a copy of the template, not the template
                } else {
                    book = newWorkbook();
                }
                break;
            case idOpen:
                book = readWorkbook(args.text(0));
                break;
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
        // Reached only with a workbook in hand: if reading raises, the list and the active
        // workbook are unchanged.
        m_app->books.push_back(book);
        m_app->activeBook = book;
        return object(new WorkbookObject(m_app, book));
    }

private:
    std::shared_ptr<App> m_app;
};

const DispatchMember kAppMembers[] = {
    {L"Workbooks", idWorkbooks}, {L"ActiveSheet", idActiveSheet},
    {L"Visible", idVisible},     {L"DisplayAlerts", idDisplayAlerts},
    {L"Quit", idQuit},           {L"ActiveWorkbook", idActiveWorkbook},
};

// The entry point of the model. Each object created through the class registry gets a state of its
// own, so two applications share neither workbooks nor settings.
class ApplicationObject : public DispatchObject {
public:
    ApplicationObject()
        : DispatchObject(IID_ExcelApplication, kAppMembers, std::size(kAppMembers)),
          m_app(std::make_shared<App>()) {}
    _variant_t call(DISPID member, WORD flags, const Args& args) override {
        const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        switch (member) {
            case idWorkbooks:
                return object(new WorkbooksObject(m_app));
            case idActiveWorkbook:
                // With no workbook open there is nothing to wrap, and the caller gets a failure,
                // not an empty value.
                if (!m_app->activeBook) fail();
                return object(new WorkbookObject(m_app, m_app->activeBook));
            case idActiveSheet:
                if (!m_app->activeBook) fail();
                return object(
                    new WorksheetObject(m_app, m_app->activeBook, m_app->activeBook->active));
            case idVisible:
                if (put) m_app->visible = args.valueBool();
                return put ? _variant_t() : _variant_t(m_app->visible);
            case idDisplayAlerts:
                if (put) m_app->alerts = args.valueBool();
                return put ? _variant_t() : _variant_t(m_app->alerts);
            case idQuit:
                // Empties the list without saving. Workbooks that a caller still holds objects for
                // live on, and this application object can open new ones afterwards.
                m_app->books.clear();
                m_app->activeBook = nullptr;
                return {};
            default:
                fail(DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    std::shared_ptr<App> m_app;
};

// Constructing this static object makes the class known when the program is loaded, so clients
// need not register it themselves.
struct ExcelRegistration {
    ExcelRegistration() { tqcom::registerExcelApplication(); }
} excelRegistration;

}  // namespace

namespace tqcom {
// Calling this again is harmless to the table: the same CLSID and ProgID simply replace their
// entry. Objects made earlier are not affected.
void registerExcelApplication() {
    registerClass(L"Excel.Application", CLSID_ExcelApplication,
                  []() -> IUnknown* { return static_cast<IDispatch*>(new ApplicationObject()); });
}
}  // namespace tqcom

#pragma once
// The workbook behind "Excel.Application": sheets of cells with values,
// number formats, fonts, alignment, orientation, merges, row heights and
// column widths, read from and written to .xlsx files.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wincore/wintypes.h"

namespace tqcom::xl {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr double kDefaultRowHeight = 15.0;
inline constexpr double kDefaultColumnWidth = 8.43;

// Alignment and orientation constants as the automation interface has them.
inline constexpr int xlGeneral = 1;
inline constexpr int xlCenter = -4108;
inline constexpr int xlLeft = -4131;
inline constexpr int xlRight = -4152;
inline constexpr int xlTop = -4160;
inline constexpr int xlBottom = -4107;
inline constexpr int xlUpward = -4171;
inline constexpr int xlDownward = -4170;
inline constexpr int xlHorizontal = -4128;

// A number format text, kept once for the whole process: a cell holds a
// pointer to the shared text, so a million cells of a few formats cost a
// few texts, and two formats compare by their pointers.
class FormatText {
public:
    FormatText() : m_text(general()) {}
    explicit FormatText(std::wstring_view text) : m_text(intern(text)) {}
    FormatText& operator=(std::wstring_view text) {
        m_text = intern(text);
        return *this;
    }
    const std::wstring& str() const { return *m_text; }
    operator const std::wstring&() const { return *m_text; }
    friend bool operator==(const FormatText& a, const FormatText& b) {
        return a.m_text == b.m_text;
    }
    friend bool operator==(const FormatText& a, std::wstring_view b) { return *a.m_text == b; }

private:
    static const std::wstring* intern(std::wstring_view text);
    static const std::wstring* general();
    const std::wstring* m_text;
};

struct Cell {
    enum Kind { Empty, Number, Text } kind = Empty;
    double number = 0;
    std::wstring text;
    FormatText format;
    int horizontal = xlGeneral;
    int vertical = xlBottom;
    bool wrap = false;
    int orientation = xlHorizontal;
    double fontSize = 11;
    bool bold = false;
};

// The stored cells of one row, in the order of their columns.
struct CellRow {
    std::vector<std::pair<int, Cell>> cells;

    // The first stored cell at or after column `c`.
    std::size_t lowerBound(int c) const {
        std::size_t lo = 0, hi = cells.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (cells[mid].first < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    const Cell* find(int c) const {
        const std::size_t i = lowerBound(c);
        return i < cells.size() && cells[i].first == c ? &cells[i].second : nullptr;
    }
    Cell& at(int c) {
        // Rows are mostly written left to right: the end is tried first.
        if (cells.empty() || cells.back().first < c) return cells.emplace_back(c, Cell()).second;
        const std::size_t i = lowerBound(c);
        if (cells[i].first != c)
            cells.emplace(cells.begin() + static_cast<std::ptrdiff_t>(i), c, Cell());
        return cells[i].second;
    }
};

// A block of cells, both ends included; rows and columns count from 1.
struct Box {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool intersects(const Box& b) const {
        return r1 <= b.r2 && b.r1 <= r2 && c1 <= b.c2 && b.c1 <= c2;
    }
    long long area() const { return static_cast<long long>(r2 - r1 + 1) * (c2 - c1 + 1); }
};

struct SortField {
    int column;
    bool ascending;
};

struct Sheet {
    std::wstring name;
    // The stored cells row by row: a row's cells stand together, so a block
    // is walked without a search per cell, and a sort moves whole rows.
    std::map<int, CellRow> rows;
    std::map<int, double> rowHeights;
    std::map<int, double> columnWidths;
    std::vector<Box> merges;
    // The sort object's state.
    std::vector<SortField> sortFields;
    Box sortRange;
    bool hasSortRange = false;
    int sortHeader = 2;

    const Cell* find(int r, int c) const {
        auto it = rows.find(r);
        return it == rows.end() ? nullptr : it->second.find(c);
    }
    Cell& at(int r, int c) { return rows[r].at(c); }
    // Every stored cell, in order of rows, then columns: f(row, column, cell).
    template <class F>
    void forEachStored(F f) const {
        for (const auto& [r, row] : rows)
            for (const auto& [c, cell] : row.cells) f(r, c, cell);
    }
    template <class F>
    void forEachStored(F f) {
        for (auto& [r, row] : rows)
            for (auto& [c, cell] : row.cells) f(r, c, cell);
    }
    double rowHeight(int r) const {
        auto it = rowHeights.find(r);
        return it == rowHeights.end() ? kDefaultRowHeight : it->second;
    }
    double columnWidth(int c) const {
        auto it = columnWidths.find(c);
        return it == columnWidths.end() ? kDefaultColumnWidth : it->second;
    }
    // Every stored cell within the bounds; A1 alone for an empty sheet.
    Box usedBox() const;
};

struct Workbook {
    std::vector<std::shared_ptr<Sheet>> sheets;
    std::shared_ptr<Sheet> active;
    std::wstring path;  // empty until saved or opened
};

// The text a number shows under a format ("0", "0.00", "0.", "@", General).
std::wstring displayText(const Cell& cell);
// A text as the application reads a typed entry: a number when it is one.
bool parseNumber(const std::wstring& text, double& value);

// Reads an .xlsx file (Windows path); raises _com_error when it is not a
// readable workbook (not a zip, a part missing, damaged XML).
std::shared_ptr<Workbook> readWorkbook(const std::wstring& path);
// Writes the workbook to a temporary beside the target and renames it over
// the target once complete; raises _com_error and keeps an older file on
// failure.
void writeWorkbook(const Workbook& book, const std::wstring& path);

}  // namespace tqcom::xl

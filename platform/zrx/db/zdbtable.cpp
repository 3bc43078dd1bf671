/*
 * Implements a table entity: a grid of text cells with row heights, column widths and merged
 * ranges, drawn as plain lines and texts. The cells lie row by row in one array whose length must
 * stay rows times columns, so the methods that change the grid's size change cells, sizes and
 * ranges together. Layout is worked out as distances along and down the table, which at() turns
 * into world points. makeParts builds the line and text entities that both drawing and exploding
 * use. Text look comes from the table style when it can be opened, otherwise from fixed fallbacks,
 * and is scaled by the table's text scale.
 */
#include "zrx/db/zdbtable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgibuiltindraw.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbTable, L"AcDbTable", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbTable()); }, L"ACAD_TABLE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbTable);

namespace {

// Written ahead of the table's own fields; dwgInFields accepts no other value. Fields are read by
// position, so a change in their order or number needs a new version here.
constexpr std::uint32_t kTableVersion = 1;
// These two stand in when the table style cannot be opened, and are multiplied by the text scale
// just as the style's values are.
constexpr double kTableFallbackTextHeight = 0.18;
constexpr double kTableFallbackMargin = 0.06;

}  // namespace

ZcDbTable::ZcDbTable() = default;
ZcDbTable::~ZcDbTable() = default;

bool ZcDbTable::valid(int row, int column) const {
    return row >= 0 && column >= 0 && row < numRows() && column < numColumns();
}

// Row-major index with the column count as stride: in a table of 4 columns, cell (2, 1) is element
// 2 * 4 + 1 = 9. There is no range check here, so an index from outside must pass valid() first.
const ZcDbTable::Cell& ZcDbTable::cell(int row, int column) const {
    return m_cells[static_cast<std::size_t>(row) * m_columnWidths.size() +
                   static_cast<std::size_t>(column)];
}

ZcDbTable::Cell& ZcDbTable::cell(int row, int column) {
    return m_cells[static_cast<std::size_t>(row) * m_columnWidths.size() +
                   static_cast<std::size_t>(column)];
}

// Gives the first range that holds the cell, or null. The pointer is into m_ranges and is good
// only until that list changes; makeParts compares such pointers to tell whether two cells share a
// range.
const ZcDbTable::Range* ZcDbTable::rangeAt(int row, int column) const {
    for (const Range& r : m_ranges)
        if (row >= r.minRow && row <= r.maxRow && column >= r.minColumn && column <= r.maxColumn)
            return &r;
    return nullptr;
}

ZcDbObjectId ZcDbTable::tableStyle() const {
    assertReadEnabled();
    return m_tableStyle;
}
Zcad::ErrorStatus ZcDbTable::setTableStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_tableStyle = id;
    return Zcad::eOk;
}
ZcGePoint3d ZcDbTable::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDbTable::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbTable::direction() const {
    assertReadEnabled();
    return m_direction;
}
Zcad::ErrorStatus ZcDbTable::setDirection(const ZcGeVector3d& direction) {
    // A zero vector cannot be normalized. The direction is kept at unit length because at()
    // multiplies it by plain distances.
    if (direction.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_direction = direction;
    m_direction.normalize();
    return Zcad::eOk;
}
ZcGeVector3d ZcDbTable::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbTable::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal;
    m_normal.normalize();
    return Zcad::eOk;
}
ZcDb::TableFlowDirection ZcDbTable::flowDirection() const {
    assertReadEnabled();
    return static_cast<ZcDb::TableFlowDirection>(m_flow);
}
Zcad::ErrorStatus ZcDbTable::setFlowDirection(ZcDb::TableFlowDirection direction) {
    // Checked here because at() tests for kBtoT alone and would treat any other value as top to
    // bottom.
    if (direction != ZcDb::kTtoB && direction != ZcDb::kBtoT) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_flow = direction;
    return Zcad::eOk;
}
double ZcDbTable::textScale() const {
    assertReadEnabled();
    return m_textScale;
}

int ZcDbTable::numRows() const {
    assertReadEnabled();
    return static_cast<int>(m_rowHeights.size());
}
int ZcDbTable::numColumns() const {
    assertReadEnabled();
    return static_cast<int>(m_columnWidths.size());
}

// Resizes the grid and keeps the cells that lie in both the old and the new size; rows and columns
// that are added get default sizes and empty cells.
Zcad::ErrorStatus ZcDbTable::setSize(int rows, int columns) {
    if (rows < 0 || columns < 0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    // The copy must come before m_columnWidths is resized, since cell() takes its stride from it.
    // Going from 3 to 2 columns, old cell (1, 1) is read from element 4 and written to element 3.
    for (int r = 0; r < std::min(rows, numRows()); ++r)
        for (int c = 0; c < std::min(columns, numColumns()); ++c)
            cells[static_cast<std::size_t>(r) * columns + c] = cell(r, c);
    m_cells.swap(cells);
    m_rowHeights.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    m_columnWidths.resize(static_cast<std::size_t>(columns), kDefaultColumnWidth);
    // A range that reaches past the new edge is dropped whole, not trimmed; its cells that remain
    // become single cells again.
    std::erase_if(m_ranges,
                  [&](const Range& r) { return r.maxRow >= rows || r.maxColumn >= columns; });
    return Zcad::eOk;
}

// A row equal to numRows() appends at the end. The test is written as !(height > 0.0) so that a
// NaN height is refused as well.
Zcad::ErrorStatus ZcDbTable::insertRows(int row, double height, int count) {
    if (row < 0 || row > numRows() || count < 1 || !(height > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    const std::size_t columns = m_columnWidths.size();
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row * columns),
                   static_cast<std::size_t>(count) * columns, Cell());
    m_rowHeights.insert(m_rowHeights.begin() + row, static_cast<std::size_t>(count), height);
    // Ranges at or below the insertion point move down; one that the new rows split grows to take
    // them in. With 2 rows inserted at row 2, a range over rows 1 to 3 becomes 1 to 5, one over
    // rows 2 to 3 becomes 4 to 5, and one over rows 0 to 1 stays.
    for (Range& r : m_ranges) {
        if (r.minRow >= row) r.minRow += count;
        if (r.maxRow >= row) r.maxRow += count;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::deleteRows(int row, int count) {
    if (row < 0 || count < 1 || row + count > numRows()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    const std::size_t columns = m_columnWidths.size();
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(row * columns),
                  m_cells.begin() + static_cast<std::ptrdiff_t>((row + count) * columns));
    m_rowHeights.erase(m_rowHeights.begin() + row, m_rowHeights.begin() + row + count);
    const int last = row + count - 1;
    // A range that touches any deleted row goes entirely. This must come before the shift below,
    // which counts on each range left being wholly above or wholly below the gap.
    std::erase_if(m_ranges, [&](const Range& r) { return r.minRow <= last && r.maxRow >= row; });
    // With rows 2 and 3 deleted, `last` is 3, so a range over rows 4 to 5 moves to 2 to 3.
    for (Range& r : m_ranges) {
        if (r.minRow > last) r.minRow -= count;
        if (r.maxRow > last) r.maxRow -= count;
    }
    return Zcad::eOk;
}

double ZcDbTable::rowHeight(int row) const {
    assertReadEnabled();
    // A row outside the table answers 0.0 rather than an error; columnWidth does the same.
    return row >= 0 && row < numRows() ? m_rowHeights[static_cast<std::size_t>(row)] : 0.0;
}
Zcad::ErrorStatus ZcDbTable::setRowHeight(int row, double height) {
    if (row < 0 || row >= numRows() || !(height > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_rowHeights[static_cast<std::size_t>(row)] = height;
    return Zcad::eOk;
}
double ZcDbTable::columnWidth(int column) const {
    assertReadEnabled();
    return column >= 0 && column < numColumns() ? m_columnWidths[static_cast<std::size_t>(column)]
                                                : 0.0;
}
Zcad::ErrorStatus ZcDbTable::setColumnWidth(int column, double width) {
    if (column < 0 || column >= numColumns() || !(width > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_columnWidths[static_cast<std::size_t>(column)] = width;
    return Zcad::eOk;
}
double ZcDbTable::width() const {
    assertReadEnabled();
    double w = 0.0;
    for (double c : m_columnWidths) w += c;
    return w;
}
double ZcDbTable::height() const {
    assertReadEnabled();
    double h = 0.0;
    for (double r : m_rowHeights) h += r;
    return h;
}
void ZcDbTable::generateLayout() {
    assertReadEnabled();
}

CString ZcDbTable::textString(int row, int column) const {
    assertReadEnabled();
    return valid(row, column) ? cell(row, column).text : CString();
}
Zcad::ErrorStatus ZcDbTable::setTextString(int row, int column, const ZCHAR* text) {
    if (!valid(row, column)) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    // Null text empties the cell. In a merged range any cell can be given text, but makeParts
    // draws only that of the top left one.
    cell(row, column).text = text ? text : L"";
    return Zcad::eOk;
}
CString ZcDbTable::cellStyle(int row, int column) const {
    assertReadEnabled();
    if (!valid(row, column)) return CString();
    const CString& style = m_cellStyles[static_cast<std::size_t>(cell(row, column).style)];
    // An empty name in the list means that no style was chosen, and is answered as the data cell
    // style.
    return style.IsEmpty() ? CString(ZcDbTableStyle::kDataCellStyle) : style;
}
// Gives the index of a style name in the list, adding it when it is new, so that cells share one
// string for each name and hold only a number. The comparison is exact, case included. Names are
// added at the end and existing ones never move here, which keeps the indexes held by other cells
// good.
int ZcDbTable::cellStyleIndex(std::vector<CString>& names, const ZCHAR* name) {
    const std::wstring_view wanted = name ? name : L"";
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::wstring_view(names[i].GetString(), names[i].GetLength()) == wanted)
            return static_cast<int>(i);
    names.emplace_back(wanted);
    return static_cast<int>(names.size() - 1);
}
Zcad::ErrorStatus ZcDbTable::setCellStyle(int row, int column, const ZCHAR* cellStyle) {
    if (!valid(row, column)) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    cell(row, column).style = cellStyleIndex(m_cellStyles, cellStyle);
    return Zcad::eOk;
}
ZcDb::CellAlignment ZcDbTable::alignment(int row, int column) const {
    assertReadEnabled();
    if (!valid(row, column)) return ZcDb::kTopLeft;
    // A non-zero alignment of the cell's own wins; 0 means it takes the alignment of its cell
    // style, or top left when the table style cannot be opened.
    if (const int own = cell(row, column).alignment) return static_cast<ZcDb::CellAlignment>(own);
    ZcDbObjectPointer<ZcDbTableStyle> style(m_tableStyle, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->alignment(cellStyle(row, column).GetString())
                                           : ZcDb::kTopLeft;
}
Zcad::ErrorStatus ZcDbTable::setAlignment(int row, int column, ZcDb::CellAlignment alignment) {
    if (!valid(row, column)) return Zcad::eInvalidIndex;
    if (alignment < ZcDb::kTopLeft || alignment > ZcDb::kBottomRight) return Zcad::eInvalidInput;
    assertWriteEnabled();
    cell(row, column).alignment = alignment;
    return Zcad::eOk;
}
ZcDb::RotationAngle ZcDbTable::textRotation(int row, int column) const {
    assertReadEnabled();
    return valid(row, column) ? static_cast<ZcDb::RotationAngle>(cell(row, column).rotation)
                              : ZcDb::kDegrees000;
}
Zcad::ErrorStatus ZcDbTable::setTextRotation(int row, int column, ZcDb::RotationAngle rotation) {
    if (!valid(row, column)) return Zcad::eInvalidIndex;
    if (rotation < ZcDb::kDegrees000 || rotation > ZcDb::kDegrees270) return Zcad::eInvalidInput;
    assertWriteEnabled();
    cell(row, column).rotation = rotation;
    return Zcad::eOk;
}

// Joins a rectangle of cells, both ends included. The cells keep their texts and formats; the
// range is only recorded beside them.
Zcad::ErrorStatus ZcDbTable::mergeCells(int minRow, int maxRow, int minColumn, int maxColumn) {
    if (!valid(minRow, minColumn) || !valid(maxRow, maxColumn) || minRow > maxRow ||
        minColumn > maxColumn)
        return Zcad::eInvalidIndex;
    // Two rectangles overlap when their row spans and their column spans both meet. Rows 0 to 1
    // with columns 0 to 1 clashes with rows 1 to 2 with columns 1 to 2 at cell (1, 1), while rows
    // 2 to 3 would merely lie beside it and pass. Asking for a range that already exists is
    // refused too.
    for (const Range& r : m_ranges)
        if (r.minRow <= maxRow && r.maxRow >= minRow && r.minColumn <= maxColumn &&
            r.maxColumn >= minColumn)
            return Zcad::eInvalidInput;
    assertWriteEnabled();
    // A single cell is a valid request but needs no range, so none is stored and isMergedCell goes
    // on answering false for it.
    if (minRow == maxRow && minColumn == maxColumn) return Zcad::eOk;
    m_ranges.push_back({minRow, maxRow, minColumn, maxColumn});
    return Zcad::eOk;
}

bool ZcDbTable::isMergedCell(int row, int column, int* minRow, int* maxRow, int* minColumn,
                             int* maxColumn) const {
    assertReadEnabled();
    const Range* r = rangeAt(row, column);
    if (!r) return false;
    // Each output pointer may be null. When the cell is not merged the function has returned by
    // now, leaving the outputs untouched.
    if (minRow) *minRow = r->minRow;
    if (maxRow) *maxRow = r->maxRow;
    if (minColumn) *minColumn = r->minColumn;
    if (maxColumn) *maxColumn = r->maxColumn;
    return true;
}

int ZcDbTable::numMergedRanges() const {
    assertReadEnabled();
    return static_cast<int>(m_ranges.size());
}

double ZcDbTable::cellTextHeight(int row, int column) const {
    assertReadEnabled();
    ZcDbObjectPointer<ZcDbTableStyle> style(m_tableStyle, ZcDb::kForRead);
    const double height = style.openStatus() == Zcad::eOk
                              ? style->textHeight(cellStyle(row, column).GetString())
                              : kTableFallbackTextHeight;
    // The text scale carries the scaling that subTransformBy has applied to the table, since the
    // style's own height does not change with it.
    return height * m_textScale;
}

// ---- Geometry

ZcGePoint3d ZcDbTable::at(double along, double down) const {
    // Normal cross direction points up the table: with normal Z and direction X it is Y. From
    // position (10, 20), at(3, 2) is then (13, 18) for a table running top to bottom and (13, 22)
    // for one running bottom to top.
    const ZcGeVector3d up = m_normal.crossProduct(m_direction);
    const double sign = m_flow == ZcDb::kBtoT ? 1.0 : -1.0;
    return m_position + m_direction * along + up * (sign * down);
}

// Distance from the table's first edge to the start of a row, the sum of the heights before it. A
// row equal to the row count is allowed and gives the full height, which makeParts uses to end a
// line at the border.
double ZcDbTable::rowTop(int row) const {
    double y = 0.0;
    for (int r = 0; r < row; ++r) y += m_rowHeights[static_cast<std::size_t>(r)];
    return y;
}

double ZcDbTable::columnLeft(int column) const {
    double x = 0.0;
    for (int c = 0; c < column; ++c) x += m_columnWidths[static_cast<std::size_t>(c)];
    return x;
}

// Appends newly allocated entities that look like the table: first the lines, then one text for
// each filled cell that shows. The caller owns them and must delete them or pass them on. A table
// without rows or columns adds nothing.
void ZcDbTable::makeParts(std::vector<ZcDbEntity*>& parts) const {
    const int rows = numRows();
    const int columns = numColumns();
    if (rows == 0 || columns == 0) return;
    auto line = [&](double x0, double y0, double x1, double y1) {
        auto* l = new ZcDbLine(at(x0, y0), at(x1, y1));
        l->setPropertiesFrom(this);
        parts.push_back(l);
    };
    const double totalWidth = width();
    const double totalHeight = height();
    // The border, then the inner edges that no merged range covers, each
    // unbroken run of them one line: a table of many rows draws a line or
    // two a row, not two a cell.
    line(0, 0, totalWidth, 0);
    line(0, totalHeight, totalWidth, totalHeight);
    line(0, 0, 0, totalHeight);
    line(totalWidth, 0, totalWidth, totalHeight);
    // An edge is hidden when the cells on its two sides lie in the same range. The null test
    // matters: two unmerged cells both give null and would otherwise count as one range.
    auto inside = [this](int r0, int c0, int r1, int c1) {
        const Range* one = rangeAt(r0, c0);
        return one && one == rangeAt(r1, c1);
    };
    for (int r = 1; r < rows; ++r) {
        const double y = rowTop(r);
        // Walks the edge above row r and draws a line for each stretch that shows. With 4 columns
        // and a range over rows 0 to 1 and columns 1 to 2, the edge at r = 1 gives one line over
        // column 0 and another over column 3.
        for (int c = 0; c < columns;) {
            if (inside(r - 1, c, r, c)) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && !inside(r - 1, c, r, c)) ++c;
            line(columnLeft(first), y, columnLeft(c), y);
        }
    }
    for (int c = 1; c < columns; ++c) {
        const double x = columnLeft(c);
        // The same walk down the edge to the left of column c, where a range spanning columns c -
        // 1 and c hides it.
        for (int r = 0; r < rows;) {
            if (inside(r, c - 1, r, c)) {
                ++r;
                continue;
            }
            const int first = r;
            while (r < rows && !inside(r, c - 1, r, c)) ++r;
            line(x, rowTop(first), x, rowTop(r));
        }
    }
    ZcDbObjectPointer<ZcDbTableStyle> style(m_tableStyle, ZcDb::kForRead);
    const bool styled = style.openStatus() == Zcad::eOk;
    const double angle = std::atan2(m_direction.y, m_direction.x);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Cell& one = cell(r, c);
            if (one.text.IsEmpty()) continue;
            const Range* range = rangeAt(r, c);
            // Only the top left cell of a range shows its text; texts in the covered cells are
            // kept but not drawn.
            if (range && (range->minRow != r || range->minColumn != c)) continue;
            const int lastRow = range ? range->maxRow : r;
            const int lastColumn = range ? range->maxColumn : c;
            const CString name = cellStyle(r, c);
            const double textHeight =
                (styled ? style->textHeight(name.GetString()) : kTableFallbackTextHeight) *
                m_textScale;
            const double margin = (styled ? style->margin(ZcDb::kCellMarginLeft, name.GetString())
                                          : kTableFallbackMargin) *
                                  m_textScale;
            // The text box runs to the far edges of the merged range, less one margin on every
            // side. For a range starting at 4 over columns 2 and 3 wide, with a margin of 0.06,
            // left is 4.06 and right is 6 + 3 - 0.06 = 8.94.
            const double left = columnLeft(c) + margin;
            const double right = columnLeft(lastColumn) + m_columnWidths[lastColumn] - margin;
            const double top = rowTop(r) + margin;
            const double bottom = rowTop(lastRow) + m_rowHeights[lastRow] - margin;
            int alignment = one.alignment;
            if (alignment == 0)
                alignment = styled ? style->alignment(name.GetString()) : ZcDb::kTopLeft;
            // Alignments count from 1, left to right and then top to bottom. Value 6 gives column
            // 5 % 3 = 2 and band 5 / 3 = 1, so right and middle.
            const int column = (alignment - 1) % 3;  // 0 left, 1 centre, 2 right
            const int band = (alignment - 1) / 3;    // 0 top, 1 middle, 2 bottom
            const bool turned =
                one.rotation == ZcDb::kDegrees090 || one.rotation == ZcDb::kDegrees270;
            // Along a turned text "left" is the cell's bottom.
            double x = column == 0 ? left : column == 1 ? (left + right) / 2 : right;
            double y = band == 0 ? top : band == 1 ? (top + bottom) / 2 : bottom;
            // Turned text runs along the cell's height, so the left, centre or right choice now
            // picks the y, and the text is centred across the width whatever its band.
            if (turned) {
                x = (left + right) / 2;
                y = column == 0 ? bottom : column == 1 ? (top + bottom) / 2 : top;
            }
            auto* text = new ZcDbText();
            text->setPropertiesFrom(this);
            text->setTextString(one.text.GetString());
            text->setHeight(textHeight);
            if (styled) text->setTextStyle(style->textStyle(name.GetString()));
            text->setNormal(m_normal);
            text->setRotation(angle + (turned ? 1.5707963267948966 : 0.0));
            text->setHorizontalMode(column == 0   ? ZcDb::kTextLeft
                                    : column == 1 ? ZcDb::kTextCenter
                                                  : ZcDb::kTextRight);
            // Turned text was placed on the middle of the cell's width, so it needs the middle
            // mode for its own height to be centred there.
            text->setVerticalMode(turned      ? ZcDb::kTextVertMid
                                  : band == 0 ? ZcDb::kTextTop
                                  : band == 1 ? ZcDb::kTextVertMid
                                              : ZcDb::kTextBottom);
            // Position and alignment point get the same anchor: justified text is placed by its
            // alignment point, the plain left baseline kind by its position.
            const ZcGePoint3d anchor = at(x, y);
            text->setPosition(anchor);
            text->setAlignmentPoint(anchor);
            parts.push_back(text);
        }
    }
}

bool ZcDbTable::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    std::vector<ZcDbEntity*> parts;
    makeParts(parts);
    // The parts live only for this draw, and each is deleted as soon as it has been drawn.
    for (ZcDbEntity* part : parts) {
        zcgiDrawEntity(part, mode);
        delete part;
    }
    return true;
}

Zcad::ErrorStatus ZcDbTable::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    std::vector<ZcDbEntity*> parts;
    makeParts(parts);
    // The parts are not deleted here: they pass to the caller with the array.
    for (ZcDbEntity* part : parts) entitySet.append(part);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (m_rowHeights.empty() || m_columnWidths.empty()) return Zcad::eInvalidExtents;
    const double w = width();
    const double h = height();
    // All four corners are needed, because a turned table can have its extreme points at any of
    // them. The box covers the grid alone; text that runs out of its cell is not counted.
    for (const ZcGePoint3d& p : {at(0, 0), at(w, 0), at(0, h), at(w, h)}) extents.addPoint(p);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    ZcGeVector3d direction = m_direction;
    direction.transformBy(xform);
    // The direction has unit length, so its length after the transform is the scale along the
    // rows. Everything is scaled by this one factor: doubling the size turns a width of 2.5 into 5
    // and a text scale of 1 into 2.
    const double factor = direction.length();
    // This is tested before any member changes, so a refused transform leaves the table as it was.
    if (factor <= 0.0) return Zcad::eInvalidInput;
    m_position.transformBy(xform);
    m_direction = direction / factor;
    m_normal.transformBy(xform);
    m_normal.normalize();
    for (double& h : m_rowHeights) h *= factor;
    for (double& w : m_columnWidths) w *= factor;
    m_textScale *= factor;
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus ZcDbTable::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kTableVersion);
    filer->writeHardPointerId(m_tableStyle);
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_direction);
    filer->writeVector3d(m_normal);
    filer->writeInt32(m_flow);
    filer->writeDouble(m_textScale);
    filer->writeInt32(static_cast<std::int32_t>(m_rowHeights.size()));
    for (double h : m_rowHeights) filer->writeDouble(h);
    filer->writeInt32(static_cast<std::int32_t>(m_columnWidths.size()));
    for (double w : m_columnWidths) filer->writeDouble(w);
    for (const Cell& c : m_cells) {
        filer->writeString(c.text.GetString());
        // The style goes out by name, not by index, so the reader can build its own list.
        filer->writeString(m_cellStyles[static_cast<std::size_t>(c.style)].GetString());
        filer->writeInt32(c.alignment);
        filer->writeInt32(c.rotation);
    }
    filer->writeInt32(static_cast<std::int32_t>(m_ranges.size()));
    for (const Range& r : m_ranges) {
        filer->writeInt32(r.minRow);
        filer->writeInt32(r.maxRow);
        filer->writeInt32(r.minColumn);
        filer->writeInt32(r.maxColumn);
    }
    return filer->filerStatus();
}

// Reads everything into locals and assigns the members only once the filer reports no error, so a
// failed read leaves this class's fields unchanged, though the base class has by then read its
// own.
Zcad::ErrorStatus ZcDbTable::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // An unknown version cannot be read field by field; this status asks for the object to be kept
    // as a proxy instead.
    if (version != kTableVersion) return Zcad::eMakeMeProxy;
    ZcDbHardPointerId style;
    filer->readHardPointerId(&style);
    ZcGePoint3d position;
    ZcGeVector3d direction, normal;
    filer->readPoint3d(&position);
    filer->readVector3d(&direction);
    filer->readVector3d(&normal);
    std::int32_t flow = 0;
    filer->readInt32(&flow);
    double textScale = 1.0;
    filer->readDouble(&textScale);
    // Item by item up to the filer's first error: the counts are not trusted.
    std::vector<double> heights, widths;
    std::int32_t n = 0;
    filer->readInt32(&n);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        double h = 0.0;
        if (filer->readDouble(&h) == Zcad::eOk) heights.push_back(h);
    }
    filer->readInt32(&n);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        double w = 0.0;
        if (filer->readDouble(&w) == Zcad::eOk) widths.push_back(w);
    }
    std::vector<Cell> cells;
    // The empty name comes first, so cells without a chosen style share index 0.
    std::vector<CString> cellStyles{CString()};
    // Counted from the sizes actually read: 3 heights and 4 widths call for 12 cells.
    const std::size_t cellCount = heights.size() * widths.size();
    for (std::size_t i = 0; i < cellCount && filer->filerStatus() == Zcad::eOk; ++i) {
        Cell c;
        std::wstring text, name;
        filer->readString(text);
        filer->readString(name);
        filer->readInt32(&c.alignment);
        filer->readInt32(&c.rotation);
        c.text = text.c_str();
        c.style = cellStyleIndex(cellStyles, name.c_str());
        cells.push_back(c);
    }
    std::vector<Range> ranges;
    filer->readInt32(&n);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        Range r{};
        filer->readInt32(&r.minRow);
        filer->readInt32(&r.maxRow);
        filer->readInt32(&r.minColumn);
        filer->readInt32(&r.maxColumn);
        ranges.push_back(r);
    }
    // The loops above stop quietly at an error; it is reported here, before anything partial can
    // reach the members.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_tableStyle = style;
    m_position = position;
    m_direction = direction;
    m_normal = normal;
    m_flow = flow;
    m_textScale = textScale;
    m_rowHeights = heights;
    m_columnWidths = widths;
    m_cells = std::move(cells);
    m_cellStyles = std::move(cellStyles);
    m_ranges = ranges;
    return Zcad::eOk;
}

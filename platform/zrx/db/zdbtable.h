#pragma once
// The host's table entity: a grid of rows and columns placed at its
// insertion point (its top left corner), the rows running down (or up) from
// it, each cell holding a text drawn with the text style and height of its
// cell style in the table style, aligned in the cell and turned by 0 or 90
// degrees; cells can be merged into ranges. It draws and explodes into the
// lines of its grid and its texts.
#include <vector>

#include "wincore/cstring.h"
#include "zrx/db/zdbentity.h"

namespace ZcDb {
enum TableFlowDirection : int { kTtoB = 0, kBtoT = 1 };
enum RotationAngle : int { kDegrees000 = 0, kDegrees090 = 1, kDegrees180 = 2, kDegrees270 = 3 };
}  // namespace ZcDb

class ZcDbLine;
class ZcDbText;

class ZcDbTable : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbTable);
    ZcDbTable();
    ~ZcDbTable() override;

    ZcDbObjectId tableStyle() const;
    Zcad::ErrorStatus setTableStyle(const ZcDbObjectId& id);
    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    ZcGeVector3d direction() const;
    Zcad::ErrorStatus setDirection(const ZcGeVector3d& direction);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    ZcDb::TableFlowDirection flowDirection() const;
    Zcad::ErrorStatus setFlowDirection(ZcDb::TableFlowDirection direction);
    // The factor the table's texts are drawn at (scaling the table scales it).
    double textScale() const;

    // ---- The grid
    int numRows() const;
    int numColumns() const;
    // Rows of the default height and columns of the default width; cells
    // that remain keep their contents, merged ranges outside are dropped.
    Zcad::ErrorStatus setSize(int rows, int columns);
    Zcad::ErrorStatus insertRows(int row, double height, int count = 1);
    Zcad::ErrorStatus deleteRows(int row, int count = 1);
    double rowHeight(int row) const;
    Zcad::ErrorStatus setRowHeight(int row, double height);
    double columnWidth(int column) const;
    Zcad::ErrorStatus setColumnWidth(int column, double width);
    double width() const;
    double height() const;
    // Recomputes nothing here: heights and widths are as set.
    void generateLayout();

    // ---- Cells
    CString textString(int row, int column) const;
    Zcad::ErrorStatus setTextString(int row, int column, const ZCHAR* text);
    CString cellStyle(int row, int column) const;
    Zcad::ErrorStatus setCellStyle(int row, int column, const ZCHAR* cellStyle);
    ZcDb::CellAlignment alignment(int row, int column) const;
    Zcad::ErrorStatus setAlignment(int row, int column, ZcDb::CellAlignment alignment);
    ZcDb::RotationAngle textRotation(int row, int column) const;
    Zcad::ErrorStatus setTextRotation(int row, int column, ZcDb::RotationAngle rotation);
    // Ranges must lie in the grid and not overlap another range.
    Zcad::ErrorStatus mergeCells(int minRow, int maxRow, int minColumn, int maxColumn);
    bool isMergedCell(int row, int column, int* minRow = nullptr, int* maxRow = nullptr,
                      int* minColumn = nullptr, int* maxColumn = nullptr) const;
    int numMergedRanges() const;

    // The text height of a cell: its cell style's, at the table's scale.
    double cellTextHeight(int row, int column) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static constexpr double kDefaultRowHeight = 1.0;
    static constexpr double kDefaultColumnWidth = 10.0;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    struct Cell {
        CString text;
        int style = 0;      // its name in m_cellStyles; 0, no name: the data style
        int alignment = 0;  // 0: as the cell style says
        int rotation = ZcDb::kDegrees000;
    };
    struct Range {
        int minRow, maxRow, minColumn, maxColumn;
    };
    bool valid(int row, int column) const;
    // The place of the name in `names`, added at the end when missing.
    static int cellStyleIndex(std::vector<CString>& names, const ZCHAR* name);
    const Cell& cell(int row, int column) const;
    Cell& cell(int row, int column);
    const Range* rangeAt(int row, int column) const;
    // The point of the table at a distance along its rows and down its columns.
    ZcGePoint3d at(double along, double down) const;
    double rowTop(int row) const;
    double columnLeft(int column) const;
    // The grid's lines and the cells' texts, new entities the caller owns.
    void makeParts(std::vector<ZcDbEntity*>& parts) const;

    ZcDbObjectId m_tableStyle;
    ZcGePoint3d m_position;
    ZcGeVector3d m_direction = ZcGeVector3d::kXAxis;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    int m_flow = ZcDb::kTtoB;
    double m_textScale = 1.0;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    std::vector<Cell> m_cells;  // row by row
    // The cell style names the cells give, each once: a table of thousands
    // of cells names a few styles.
    std::vector<CString> m_cellStyles{CString()};
    std::vector<Range> m_ranges;
};

#pragma once
// A client of the spreadsheet application "Excel.Application": one workbook
// with one current sheet and one current range; cells are addressed by
// offsets (row, column) from a start cell. Automation errors never leave an
// operation: each ends quietly at its first failure and reports only
// through its result.
#include "afx/cstringarray.h"
#include "com/comptr.h"
#include "com/excel.h"
#include "wincore/cstring.h"
#include "zrx/db.h"

class TqUtExcelDocument {
public:
    using ApplicationPtr = _com_ptr_t<_com_IIID<IDispatch, &IID_ExcelApplication>>;
    using WorksheetPtr = _com_ptr_t<_com_IIID<IDispatch, &IID_ExcelWorksheet>>;
    using DispatchPtr = _com_ptr_t<_com_IIID<IDispatch, &IID_IDispatch>>;

    // Enters the single-threaded apartment on the calling thread.
    TqUtExcelDocument();
    // Shares the references; copies the start cell, the names, the formats and the COM flag.
    TqUtExcelDocument(const TqUtExcelDocument& that);
    TqUtExcelDocument& operator=(const TqUtExcelDocument& that);
    // Releases what it holds; neither quits the application nor leaves COM.
    virtual ~TqUtExcelDocument();

    // 1 with a workbook of exactly one current sheet, 0 on failure.
    int init(int reuse, const CString& fileName, const CString& sheetName,
             const CString& templateName);
    void show();
    void setStartRow(int row) { m_startRow = row; }
    void setStartColumn(int column) { m_startColumn = column; }

    void selectCells(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // Any negative argument merges the current range.
    void mergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void setTextString(int row, int column, const CString& text, int fitType);
    CString getTextString(int row, int column);
    // "0", "0." plus one "0" per character after the point, or "@" for a
    // text; remembers the first format of each column offset.
    void fitCellType(int row, int column, const CString& text);
    void setDataType(int firstRow, int extraRows, int lastColumn);
    void formatAsTitle(int row, int column, int lastRow, int lastColumn);
    void formatAsHeader(int row, int column, int lastRow, int lastColumn);
    void formatAsData(ZcDb::CellAlignment alignment, int row, int column, int lastRow,
                      int lastColumn);
    void setTextRotation(bool upward);
    void autoFit();
    void autoFitHeight(int firstRow, int rowsPerItem, int itemCount);
    void autoFitHeight(int firstRow, int rowsPerItem, int itemCount, double minimumHeight);
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double height);
    // With the application's sort object. 1 when sorted (or nothing was to
    // be sorted), 0 when the application refused: the sheet is then as it was.
    int sortEx(int firstRow, int rowsPerItem, int itemCount, int keyColumn, int secondKeyColumn,
               int ascending, int secondAscending);
    // Sorts cell texts by one or two key columns; a key column is numeric
    // only when all its texts are numbers. The order is the exchange sort's,
    // except that rows equal in every key keep their order. 1 when sorted
    // (or nothing was to be sorted), 0 when the sheet could not be read or
    // written.
    int sort(int firstRow, int rowsPerItem, int itemCount, int columnCount, int keyColumn,
             int ascending, int secondKeyColumn, int secondAscending);
    // 1 when saved.
    int save(const CString& fileName, int suppressAlerts);
    void addSheet(const CString& sheetName);
    void quit();
    void unInitialize();

    // For callers that reach members this class does not wrap.
    IDispatch* application() const { return m_application; }
    IDispatch* worksheet() const { return m_sheet; }
    IDispatch* currentRange() const { return m_range; }
    const CStringArray& columnFormats() const { return m_columnFormats; }

private:
    void format(int row, int column, int lastRow, int lastColumn, int horizontal, int size,
                int bold, bool wrap);
    DispatchPtr cell(int row, int column) const;
    // The current sheet's Cells, fetched once per sheet.
    DispatchPtr cells() const;

    ApplicationPtr m_application;
    DispatchPtr m_workbook;
    WorksheetPtr m_sheet;
    DispatchPtr m_range;
    int m_startRow = 1;
    int m_startColumn = 1;
    CString m_fileName;
    CString m_sheetName;
    CStringArray m_columnFormats;
    int m_comInitialized = 0;
    mutable WorksheetPtr m_cellsSheet;
    mutable DispatchPtr m_cells;
};

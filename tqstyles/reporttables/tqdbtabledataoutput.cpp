// The report table's three outputs: host tables in the drawing, a
// spreadsheet and the rows of a list control.
#include <algorithm>
#include <cmath>
#include <memory>

#include "tqbase/ctquilistctrlex.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// Cell style names given to the host table. The data name is also a marker: buildAcadTable
// compares column 0 with it to find the rows that get the data height.
constexpr const wchar_t* kReportTitleCell = L"_TITLE";
constexpr const wchar_t* kReportHeaderCell = L"_HEADER";
constexpr const wchar_t* kReportDataCell = L"_DATA";
constexpr const wchar_t* kReportConnectionApp = L"GENERAL_TABLE";

// Vertical placement is the middle in each case; a justification other than left or right ends up
// centred. The host table and the spreadsheet share this mapping.
ZcDb::CellAlignment reportDataAlignment(TqSt::TextJustificationType justification) {
    switch (justification) {
        case TqSt::kTextJustifyLeft:
            return ZcDb::kMiddleLeft;
        case TqSt::kTextJustifyRight:
            return ZcDb::kMiddleRight;
        default:
            return ZcDb::kMiddleCenter;
    }
}

// The measured widths of a cell style's texts.
struct ReportMeasure {
    // Stays null, with the height below at 0.18, when the host style cannot be opened.
    ZcDbObjectId textStyle;
    double height = 0.18;
    // Empty text measures 0 without a call to the text measurer, so a column of empty cells falls
    // back to its margins alone.
    double width(const CString& text, bool vertical) const {
        return text.IsEmpty() ? 0.0 : tqstTextWidth(text, height, textStyle, vertical);
    }
};

// A null host style is allowed and yields the default measure.
ReportMeasure reportMeasureOf(const ZcDbTableStyle* hostStyle, const wchar_t* cellStyle) {
    ReportMeasure m;
    if (hostStyle) {
        m.textStyle = hostStyle->textStyle(cellStyle);
        m.height = hostStyle->textHeight(cellStyle);
    }
    return m;
}

// Margin taken when there is no host style is 0.06; callers add it once for each side.
double reportLeftMargin(const ZcDbTableStyle* hostStyle, const wchar_t* cellStyle) {
    return hostStyle ? hostStyle->margin(ZcDb::kCellMarginLeft, cellStyle) : 0.06;
}

// A column's width: its own, else its widest text with room on both sides.
double reportColumnWidth(const TqRsTableStyleColumn* column, double textWidth,
                         const ZcDbTableStyle* hostStyle, const wchar_t* cellStyle) {
    // A width of 0 in the style means automatic, so any other value wins over the measured text.
    const double own = column->width();
    if (own != 0.0) return own;
    // Ten percent of slack plus both margins: a text 2.0 wide with a margin of 0.06 gives 2.2 +
    // 0.12 = 2.32.
    return textWidth * 1.1 + 2.0 * reportLeftMargin(hostStyle, cellStyle);
}

}  // namespace

// ---- Host tables

bool TqDbTableData::createAcadTable(bool flag) {
    // Folds the two negative outcomes, declined and failed, into false; call buildAcadTable
    // directly to tell them apart.
    return buildAcadTable(flag) == AcadTableBuild::kBuilt;
}

// Works in two passes. The first evaluates the rows and lets the other createAcadTable overload
// make one table, or one for each slice of rows. The second reopens those tables to give them
// common column widths, scale them and lay them out, which needs the final widths and sizes. The
// result is kDeclined only when startCreateTable refuses; other early exits give kFailed.
TqDbTableData::AcadTableBuild TqDbTableData::buildAcadTable(bool flag) {
    assertWriteEnabled();
    InitFilterDataFromStyle(false);
    ZcDbObjectPointer<TqDbTableStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return AcadTableBuild::kFailed;
    TqDbTableStyle* tableStyle = style.object();
    // From here on each exit has to call finishCreateTable; a refused start returns without it.
    if (!startCreateTable(tableStyle)) return AcadTableBuild::kDeclined;
    // The style is not connected yet, so this exit undoes the start only.
    if (tableStyle->count() == 0) {
        finishCreateTable(tableStyle);
        return AcadTableBuild::kFailed;
    }
    TqStFeatureData::coordinateReferenceInit(tableStyle->coordinateReference(),
                                             tableStyle->coordinateUCSName());
    // Later exits have to pair this with disconnectFromTableStyle, after finishCreateTable.
    connectToTableStyle(tableStyle);
    std::vector<Row> rows;
    const int items = itemCount();
    if (items > 0) {
        // Order matters: the filter sees sorted rows, and the split below counts the rows left
        // after it.
        evaluateRows(tableStyle, items, rows);
        sortRows(tableStyle, rows);
        filterRows(rows);
    }

    // A shifted table is never split, because its columns overlap the boundary between one record
    // and the next.
    const bool shifted = tableStyle->isContainShifted();
    const int perTable = m_nMaxRowsInTable;
    const int count = static_cast<int>(rows.size());
    bool split = false;
    // Testing perTable first keeps the division from meeting zero. With 10 rows per table, 9 rows
    // give 0 + 1 = 1 and no split, while 25 give 2 + 1 = 3. No rows at all also means no split, so
    // a table with headers only can still be built.
    if (!shifted && m_bUseSplit && perTable >= 1) split = count / perTable + 1 > 1;
    // One array serves all the slices, so a column ends up as wide as its widest text in any of
    // them.
    std::vector<double> widths(static_cast<std::size_t>(tableStyle->count()), 0.0);
    bool built = true;
    if (!split) {
        built = createAcadTable(rows, tableStyle, widths, 0, flag);
    } else {
        for (int first = 0; first < count && built; first += perTable) {
            // With 25 rows and 10 per table the last slice starts at 20, ends at min(25, 30) - 1 =
            // 24 and gets index 24 / 10 = 2. Index 0 has to come first, since it clears the old
            // tables.
            const int last = std::min(count, first + perTable) - 1;
            const std::vector<Row> part(rows.begin() + first, rows.begin() + last + 1);
            built = createAcadTable(part, tableStyle, widths, last / perTable, flag);
        }
    }
    if (!built) {
        finishCreateTable(tableStyle);
        disconnectFromTableStyle(tableStyle);
        return AcadTableBuild::kFailed;
    }

    // Sizes, scale, placement and the link back to this report table.
    ZcDbObjectPointer<ZcDbTableStyle> hostStyle(tableStyle->acadTableStyleId(), ZcDb::kForRead);
    // A null host is passed on and makes the width calculation use its default margin.
    const ZcDbTableStyle* host = hostStyle.openStatus() == Zcad::eOk ? hostStyle.object() : nullptr;
    // No layout id means model space, the same choice createAcadTable makes when it appends the
    // table.
    bool modelSpace = true;
    if (!m_idLayout.isNull()) {
        ZcDbObjectPointer<ZcDbLayout> layout(m_idLayout, ZcDb::kForRead);
        if (layout.openStatus() == Zcad::eOk && database())
            modelSpace = layout->getBlockTableRecordId() == database()->modelSpaceId();
    }
    // The drawing's output scale applies only in model space and only if the style asks for it;
    // elsewhere the tables keep their plain size.
    const double scale =
        tableStyle->useDrawingScale() && modelSpace ? tqobGetOutputScale(database()) : 1.0;
    // In a shifted table a record covers two grid rows, so a height of 8 becomes 4 for each.
    const double dataHeight = tableStyle->dataRowHeight() / (shifted ? 2.0 : 1.0);
    // The gap is scaled as well, to stay in proportion to the scaled tables.
    const double gap = scale * m_dSplitShiftDistance;
    const int tables = m_arrAcadTableIds.length();
    double firstWidth = 0.0, firstHeight = 0.0, secondHeight = 0.0;
    for (int i = 0; i < tables; ++i) {
        ZcDbObjectPointer<ZcDbTable> table(m_arrAcadTableIds[i], ZcDb::kForWrite);
        if (table.openStatus() != Zcad::eOk) continue;
        // Repeats the width setting made at creation: an early slice was sized before the later
        // slices had raised the shared widths.
        for (int c = 0; c < table->numColumns() && c < tableStyle->count(); ++c)
            table->setColumnWidth(
                c, reportColumnWidth(tableStyle->at(c), widths[static_cast<std::size_t>(c)], host,
                                     kReportDataCell));
        // Title, header and number rows keep their own heights. This relies on createAcadTable
        // naming a cell style in column 0 even where a merged range or a shifted column leaves
        // that cell without text.
        for (int r = 0; r < table->numRows(); ++r)
            if (table->cellStyle(r, 0) == kReportDataCell) table->setRowHeight(r, dataHeight);
        // Scaling about the table's own position leaves that point in place. It has to come before
        // the sizes are read below, because the layout works with scaled widths and heights.
        table->transformBy(ZcGeMatrix3d::scaling(scale, table->position()));
        // The first table can be taller than the rest, as titles and headers need not repeat, so
        // the second height is kept separately for the tables further down.
        if (i == 0) {
            firstWidth = table->width();
            firstHeight = table->height();
        } else if (i == 1) {
            secondHeight = table->height();
        }
        // Table i falls in block q at place r. With 3 per block, i = 5 gives q = 1 and r = 2: by
        // columns that is 1 across and 2 down, otherwise 2 across and 1 down.
        if (tables > 1 && m_nMaxTablesInBlock > 0) {
            const int perBlock = m_nMaxTablesInBlock;
            const int q = i / perBlock;
            const int r = i - q * perBlock;
            const bool byColumns = m_nSplitDirection == TqSt::kTableSplitByColumns;
            const int across = byColumns ? q : r;
            const int down = byColumns ? r : q;
            // The first step down clears the first table, the later ones clear tables of the
            // second height. With a gap of 1 and heights 10 and 8, three down is 11 + 2 * 9 = 29.
            double drop = down * (gap + firstHeight);
            if (down > 1) drop = (gap + firstHeight) + (down - 1) * (gap + secondHeight);
            // Both axes come from the table itself, so the layout follows a rotated or tilted
            // coordinate system; normal cross direction points up the table, hence the minus sign
            // for the drop.
            const ZcGeVector3d right = table->direction();
            const ZcGeVector3d up = table->normal().crossProduct(right);
            table->setPosition(m_position + right * (across * (gap + firstWidth)) - up * drop);
        } else if (tables > 1) {
            table->setPosition(m_position);
        }
    }
    // Each host table, not just the first, is linked to this report object.
    for (int i = 0; i < tables; ++i)
        tqstLabelAppendConnection(kReportConnectionApp, m_arrAcadTableIds[i], objectId(), nullptr);
    hostStyle.close();
    // The style object must still be open here, since both calls use its pointer; it is closed
    // only afterwards.
    finishCreateTable(tableStyle);
    disconnectFromTableStyle(tableStyle);
    style.close();
    // The tables were closed at the end of each loop pass above, so they are opened again to mark
    // their graphics as changed.
    for (int i = 0; i < tables; ++i) {
        ZcDbObjectPointer<ZcDbTable> table(m_arrAcadTableIds[i], ZcDb::kForWrite);
        if (table.openStatus() == Zcad::eOk) table->recordGraphicsModified(true);
    }
    // Cleared only after a full build; a failed or declined one leaves the flag as it was.
    m_bNeedUpdate = false;
    return AcadTableBuild::kBuilt;
}

// Builds one host table from the given rows, appends its id to m_arrAcadTableIds and raises the
// shared widths. Index 0 starts a new set and erases the old tables; higher indexes add to it.
// False means that there was no row to show or that the table could not be added to its block.
bool TqDbTableData::createAcadTable(const std::vector<Row>& rows, TqDbTableStyle* style,
                                    std::vector<double>& widths, int tableIndex, bool) {
    assertWriteEnabled();
    if (tableIndex == 0) {
        // The new tables start where the old first one stood.
        bool placed = false;
        // The first old table that opens supplies the position, so a table the user moved is
        // rebuilt where it now stands. The read pointer goes out of scope before the erase, which
        // needs the object closed.
        for (int i = 0; i < m_arrAcadTableIds.length(); ++i) {
            if (!placed) {
                ZcDbObjectPointer<ZcDbTable> old(m_arrAcadTableIds[i], ZcDb::kForRead);
                if (old.openStatus() == Zcad::eOk) {
                    m_position = old->position();
                    placed = true;
                }
            }
            tqdbEraseObject(m_arrAcadTableIds[i]);
        }
        m_arrAcadTableIds.setLogicalLength(0);
    }
    const bool first = tableIndex == 0;
    // The first slice shows each visible heading; later slices show it only where the style
    // repeats it.
    const int titleRows = style->isTitleVisible() && (style->isSplitRepeatTitle() || first) ? 1 : 0;
    const bool upper = style->isContainUpperHeader();
    const int headerRows =
        style->isHeaderVisible() && (style->isSplitRepeatHeader() || first) ? (upper ? 2 : 1) : 0;
    const int numberRows =
        style->isHeaderNumberVisible() && (style->isSplitRepeatHeaderNumber() || first) ? 1 : 0;
    const bool shifted = style->isContainShifted();
    // Two grid rows for each record let a shifted column sit half a record lower than its
    // neighbours.
    const int step = shifted ? 2 : 1;
    const int dataRows = static_cast<int>(rows.size()) * step;
    // A title, a two-row header, a number row and 5 shifted records make 1 + 2 + 1 + 10 = 14.
    const int total = titleRows + headerRows + numberRows + dataRows;
    if (total == 0) return false;
    const int columns = style->count();

    // This method owns the table until a block accepts it, so the failing paths below delete it;
    // after that the database owns it and it may only be closed.
    auto* table = new ZcDbTable();
    ZcGeMatrix3d ucs;
    // Aligns the table with the user's current coordinate system; if that cannot be read, the
    // table keeps its default orientation.
    if (zcedGetCurrentUCS(ucs) == Zcad::eOk) {
        ZcGePoint3d origin;
        ZcGeVector3d x, y, z;
        ucs.getCoordSystem(origin, x, y, z);
        table->setDirection(x);
        table->setNormal(z);
    }
    table->setPosition(m_position);
    table->setTableStyle(style->acadTableStyleId());
    if (database()) {
        // The defaults also set a layer, so this object's own layer must be applied after them.
        table->setDatabaseDefaults(database());
        table->setLayer(layerId());
    }
    table->setSize(total, columns);
    table->generateLayout();

    ZcDbObjectId tableId;
    if (!m_idLayout.isNull()) {
        ZcDbObjectId blockId;
        {
            ZcDbObjectPointer<ZcDbLayout> layout(m_idLayout, ZcDb::kForRead);
            if (layout.openStatus() == Zcad::eOk) blockId = layout->getBlockTableRecordId();
        }
        // If the layout could not be opened, blockId is still null and this open fails too, which
        // ends in the delete below.
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForWrite);
        if (block.openStatus() != Zcad::eOk ||
            block->appendZcDbEntity(tableId, table) != Zcad::eOk) {
            delete table;
            return false;
        }
    } else {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(
            database() ? database()->modelSpaceId() : ZcDbObjectId::kNull, ZcDb::kForWrite);
        if (block.openStatus() != Zcad::eOk ||
            block->appendZcDbEntity(tableId, table) != Zcad::eOk) {
            delete table;
            return false;
        }
    }
    m_arrAcadTableIds.append(tableId);

    // Replaces the table's first row with a fresh one of header height. The row count stays at
    // total, which the indexes below depend on.
    if (titleRows == 0) {
        table->deleteRows(0, 1);
        table->insertRows(0, style->headerRowHeight(), 1);
    }
    ZcDbObjectPointer<ZcDbTableStyle> hostStyle(style->acadTableStyleId(), ZcDb::kForRead);
    const ZcDbTableStyle* host = hostStyle.openStatus() == Zcad::eOk ? hostStyle.object() : nullptr;
    const ReportMeasure headerMeasure = reportMeasureOf(host, kReportHeaderCell);
    const ReportMeasure dataMeasure = reportMeasureOf(host, kReportDataCell);
    // Measures only columns of automatic width, and only ever widens, so values from earlier
    // slices survive.
    auto raise = [&widths, style](int column, double width) {
        if (style->at(column)->width() == 0.0)
            widths[static_cast<std::size_t>(column)] =
                std::max(widths[static_cast<std::size_t>(column)], width);
    };

    // Every cell of the title and header rows names its row's cell style, so
    // that a cell hidden by a merged range never reads as a data cell.
    for (int r = 0; r < titleRows + headerRows; ++r)
        for (int c = 0; c < columns; ++c)
            table->setCellStyle(r, c, r < titleRows ? kReportTitleCell : kReportHeaderCell);
    int row = 0;
    if (titleRows) {
        table->mergeCells(0, 0, 0, columns - 1);
        table->setCellStyle(0, 0, kReportTitleCell);
        table->setTextString(0, 0, style->titleTextValue(this).GetString());
        table->setRowHeight(0, style->titleRowHeight());
        row = 1;
    }
    if (headerRows) {
        const int top = row;
        // Fills one column's header cell; rotated text is measured as vertical so that it does not
        // claim its full length as column width.
        auto header = [&](int r, int c) {
            const TqRsTableStyleColumn* column = style->at(c);
            table->setCellStyle(r, c, kReportHeaderCell);
            table->setTextString(r, c, column->headerText().GetString());
            if (column->isVerticalHeaderText()) table->setTextRotation(r, c, ZcDb::kDegrees090);
            raise(c, headerMeasure.width(column->headerText(), column->isVerticalHeaderText()));
        };
        // Neighbouring columns with the same upper text share one merged cell. For the upper texts
        // "", "A", "A", "B", column 0 spans both header rows, columns 1 and 2 merge under "A", and
        // column 3 stands alone under "B".
        if (upper) {
            bool open = false;
            CString groupText;
            int groupFirst = 0;
            // Does nothing while no group is open, so it can be called at each possible end of a
            // group.
            auto close = [&](int end) {
                if (!open) return;
                table->mergeCells(top, top, groupFirst, end);
                table->setCellStyle(top, groupFirst, kReportHeaderCell);
                table->setTextString(top, groupFirst, groupText.GetString());
                open = false;
            };
            for (int c = 0; c < columns; ++c) {
                const CString upperText = style->at(c)->upperHeaderText();
                if (!upperText.IsEmpty()) {
                    if (open && groupText != upperText) close(c - 1);
                    if (!open) {
                        open = true;
                        groupText = upperText;
                        groupFirst = c;
                    }
                    header(top + 1, c);
                } else {
                    close(c - 1);
                    table->mergeCells(top, top + 1, c, c);
                    header(top, c);
                }
            }
            // A group that reaches the last column has no following column to end it.
            close(columns - 1);
            table->setRowHeight(top, style->upperHeaderRowHeight());
            // Moves to the lower header row, so that the height set after the branch goes to it
            // and not to the upper row.
            row = top + 1;
        } else {
            for (int c = 0; c < columns; ++c) header(top, c);
        }
        table->setRowHeight(row, style->headerRowHeight());
        ++row;
    }
    if (numberRows) {
        for (int c = 0; c < columns; ++c) {
            const CString number = tqstIntegerToString(c + 1);
            table->setTextString(row, c, number.GetString());
            table->setCellStyle(row, c, kReportHeaderCell);
            // Column numbers count towards the width too, which matters when the header is hidden
            // and the data is short.
            raise(c, headerMeasure.width(number, false));
        }
        table->setRowHeight(row, style->headerNumberRowHeight());
        ++row;
    }
    const int firstData = row;
    if (!rows.empty()) {
        for (int c = 0; c < columns; ++c) {
            const TqRsTableStyleColumn* column = style->at(c);
            const ZcDb::CellAlignment alignment =
                reportDataAlignment(column->textJustificationMode());
            // With data from row 3 and 3 records, total is 9: a plain column merges 3-4, 5-6 and
            // 7-8, a shifted one 4-5 and 6-7. Its last value lands in row 8 unmerged, as there is
            // no row 9.
            int r = firstData + (column->isShifted() ? 1 : 0);
            for (const Row& item : rows) {
                if (r >= total) break;
                if (step == 2 && r + 1 < total) table->mergeCells(r, r + 1, c, c);
                // Each row must hold at least as many texts as the style has columns.
                const CString& text = item[static_cast<std::size_t>(c)];
                table->setTextString(r, c, text.GetString());
                table->setCellStyle(r, c, kReportDataCell);
                table->setAlignment(r, c, alignment);
                raise(c, dataMeasure.width(text, false));
                r += step;
            }
        }
        for (int r = firstData; r < total; ++r)
            table->setRowHeight(r, style->dataRowHeight() / step);
        // Cells a shifted column leaves above its first value are data cells too.
        for (int c = 0; c < columns; ++c)
            if (table->cellStyle(firstData, c) != kReportDataCell)
                table->setCellStyle(firstData, c, kReportDataCell);
    }
    // Without data rows the header style's margins set the spare room instead.
    const wchar_t* marginStyle = rows.empty() ? kReportHeaderCell : kReportDataCell;
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(
            c, reportColumnWidth(style->at(c), widths[static_cast<std::size_t>(c)], host,
                                 marginStyle));
    hostStyle.close();
    // The append left the table open; it must be closed before buildAcadTable can open it for
    // writing.
    table->close();
    return true;
}

// ---- Spreadsheet

bool TqDbTableData::createExcelSheet(TqUtExcelDocument document) {
    // Writes one sheet straight from the items, without evaluateRows or slices, and leaves sorting
    // to the document at the end. False means the style did not open, the start was refused, there
    // was nothing to write, or the sort did not succeed.
    assertReadEnabled();
    ZcDbObjectPointer<TqDbTableStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    TqDbTableStyle* tableStyle = style.object();
    if (!startCreateTable(tableStyle)) return false;
    const int columns = tableStyle->count();
    const bool upper = tableStyle->isContainUpperHeader();
    const bool shifted = tableStyle->isContainShifted();
    const int step = shifted ? 2 : 1;
    const int items = itemCount();
    const int titleRows = tableStyle->isTitleVisible() ? 1 : 0;
    const int headerRows = tableStyle->isHeaderVisible() ? (upper ? 2 : 1) : 0;
    const int numberRows = tableStyle->isHeaderNumberVisible() ? 1 : 0;
    const int total = titleRows + headerRows + numberRows + items * step;
    // Not connected to the style yet, so only the start is undone.
    if (total == 0 || columns == 0) {
        finishCreateTable(tableStyle);
        return false;
    }
    TqStFeatureData::coordinateReferenceInit(tableStyle->coordinateReference(),
                                             tableStyle->coordinateUCSName());
    connectToTableStyle(tableStyle);
    // A shift of 0 becomes start 1, while the calls below number rows and columns from 0.
    document.setStartColumn(tableStyle->excelStartColumnShift() + 1);
    document.setStartRow(tableStyle->excelStartRowShift() + 1);
    const double scale = tableStyle->excelRowHeightScale();
    const int lastColumn = columns - 1;
    int row = 0;
    if (titleRows) {
        document.mergeCells(0, 0, 0, lastColumn);
        document.setTextString(0, 0, tableStyle->titleTextValue(this), 0);
        document.formatAsTitle(0, 0, 0, lastColumn);
        document.setRowHeight(0, tableStyle->titleRowHeight() * scale);
        row = 1;
    }
    if (headerRows) {
        const int top = row;
        // Covers rows r to lastR, so one helper serves both a single header cell and one spanning
        // the two header rows.
        auto header = [&](int r, int lastR, int c) {
            const TqRsTableStyleColumn* column = tableStyle->at(c);
            if (lastR > r) document.mergeCells(r, lastR, c, c);
            document.setTextString(r, c, column->headerText(), 0);
            document.formatAsHeader(r, c, lastR, c);
            if (column->isVerticalHeaderText()) {
                // The rotation call takes no range, so the cells have to be selected first.
                document.selectCells(r, lastR, c, c);
                document.setTextRotation(true);
            }
        };
        if (upper) {
            int c = 0;
            while (c < columns) {
                const CString text = tableStyle->at(c)->upperHeaderText();
                if (text.IsEmpty()) {
                    header(top, top + 1, c);
                    ++c;
                    continue;
                }
                int end = c;
                // Looks ahead for the end of a run of equal upper texts: for "A", "A", "B" the
                // first pass merges columns 0 to 1 and the next starts at column 2.
                while (end + 1 < columns && tableStyle->at(end + 1)->upperHeaderText() == text)
                    ++end;
                if (end > c) document.mergeCells(top, top, c, end);
                document.setTextString(top, c, text, 0);
                document.formatAsHeader(top, c, top, end);
                for (int k = c; k <= end; ++k) header(top + 1, top + 1, k);
                c = end + 1;
            }
            document.setRowHeight(top, tableStyle->upperHeaderRowHeight() * scale);
            row = top + 1;
        } else {
            for (int c = 0; c < columns; ++c) header(top, top, c);
        }
        document.setRowHeight(row, tableStyle->headerRowHeight() * scale);
        ++row;
    }
    if (numberRows) {
        for (int c = 0; c < columns; ++c)
            document.setTextString(row, c, tqstIntegerToString(c + 1), 0);
        document.formatAsHeader(row, 0, row, lastColumn);
        document.setRowHeight(row, tableStyle->headerNumberRowHeight() * scale);
        ++row;
    }
    const int firstData = row;
    bool built = true;
    if (items > 0) {
        // Lives until the end of this branch and so spans all the cellText calls in it.
        const TqRsTableStyleColumn::BuildScope scope;
        for (int c = 0; c < columns; ++c) {
            const TqRsTableStyleColumn* column = tableStyle->at(c);
            // A shifted column starts a row lower and has no room for a last pair. With 3 items
            // from row 3 the data ends at row 8; pairs 4-5 and 6-7 fit, a third would need row 9.
            const int cells = column->isShifted() ? items - 1 : items;
            int r = firstData + (column->isShifted() ? 1 : 0);
            for (int j = 0; j < cells; ++j) {
                if (step == 2) document.mergeCells(r, r + 1, c, c);
                // cellText gets only the column, so the item has to be made current first.
                setCurrentItem(j);
                const CString text = cellText(column);
                document.setTextString(r, c, text, 1);
                document.formatAsData(reportDataAlignment(column->textJustificationMode()), r, c,
                                      r + step - 1, c);
                r += step;
            }
        }
        document.autoFit();
        // The height is for one grid row: 8 at a scale of 1.5 with two rows per record gives 6.
        document.autoFitHeight(firstData, step, items, tableStyle->dataRowHeight() * scale / step);
        // A sheet the application refused to sort is not the table the style
        // asks for: the export answers false (the rows stay as written).
        if (tableStyle->canBeSorted() && tableStyle->sortData())
            built = document.sortEx(
                        firstData, step, items, tableStyle->sortColumnIndex(),
                        tableStyle->sortDataExtra() ? tableStyle->sortColumnIndexExtra() : -1,
                        tableStyle->isSortAscending() ? 1 : 0,
                        tableStyle->isSortAscendingExtra() ? 1 : 0) == 1;
    } else {
        document.autoFit();
    }
    // Reached after a refused sort as well, so the cleanup does not depend on the result.
    finishCreateTable(tableStyle);
    disconnectFromTableStyle(tableStyle);
    return built;
}

// ---- List control

bool TqDbTableData::createTableList(CTqUiListCtrlEx* list, bool keepColumns) const {
    // Fills the list with one row per item, in item order. The old rows are removed before the
    // style is opened, so a failure after that leaves an empty list, not outdated rows.
    assertReadEnabled();
    if (!list) return false;
    list->DeleteAllItems();
    ZcDbObjectPointer<TqDbTableStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    TqDbTableStyle* tableStyle = style.object();
    const int styleColumns = tableStyle->count();
    if (!keepColumns)
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
    // Kept columns are reused as they are. New ones are made before the start and the item check,
    // so a report without items still shows its headings.
    if (list->GetColumnCount() == 0) {
        for (int c = 0; c < styleColumns; ++c) {
            const TqRsTableStyleColumn* column = tableStyle->at(c);
            // The list has a single header row, so the upper text is put in front: "A" over "B"
            // becomes "A B".
            CString caption = column->headerText();
            if (!column->upperHeaderText().IsEmpty())
                caption = column->upperHeaderText() + L" " + column->headerText();
            const int format =
                column->textJustificationMode() == TqSt::kTextJustifyLeft    ? LVCFMT_LEFT
                : column->textJustificationMode() == TqSt::kTextJustifyRight ? LVCFMT_RIGHT
                                                                             : LVCFMT_CENTER;
            list->InsertColumn(c, caption.GetString(), format, 100);
            // Windows list controls keep column 0 left-aligned whatever format is inserted, so its
            // format is handed over separately.
            if (c == 0) list->SetFirstColumnFormat(format);
            list->SetColumnParams(c, 0, 0);
        }
    }
    if (!startCreateTable(tableStyle)) return false;
    const int items = itemCount();
    if (items == 0) {
        finishCreateTable(tableStyle);
        return false;
    }
    TqStFeatureData::coordinateReferenceInit(tableStyle->coordinateReference(),
                                             tableStyle->coordinateUCSName());
    connectToTableStyle(tableStyle);
    // Kept columns may be more or fewer than the style's, so the loop below stops at the smaller
    // count.
    const int listColumns = list->GetColumnCount();
    const TqRsTableStyleColumn::BuildScope scope;
    for (int i = 0; i < items; ++i) {
        // Both cellText and currentObjectId below depend on this item being current.
        setCurrentItem(i);
        list->InsertItem(i, L"");
        // Columns the style lacks stay empty.
        for (int j = 0; j < listColumns && j < styleColumns; ++j) {
            const TqRsTableStyleColumn* column = tableStyle->at(j);
            // The last item stays blank in a shifted column, matching the sheet, which writes one
            // value fewer there.
            CString text = i == items - 1 && column->isShifted() ? CString() : cellText(column);
            // The pair must be replaced before the lone line feed, otherwise a carriage return
            // would stay behind. "a\r\nb" becomes "a --- b".
            text.Replace(L"\r\n", L" --- ");
            text.Replace(L"\n", L" --- ");
            list->SetItemText(i, j, text.GetString());
        }
        // Stores the item's object id as the row's data, so a list row can be traced back to its
        // drawing object.
        const ZcDbObjectId object = currentObjectId();
        list->SetItemData(i, static_cast<DWORD_PTR>(object.asOldId()));
    }
    finishCreateTable(tableStyle);
    disconnectFromTableStyle(tableStyle);
    return true;
}

#pragma once
// What the three site-plan statements share: their six features and the
// expression storage of their style node, the columns of their default
// styles, the settings sections their rows are read from, and the ordering
// and numbering of their rows.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbssettingssnapshot.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"

class COleVariant;
class TqDbTableStyle;

namespace tqcv {

// The value kinds of the statements' features.
enum StatementValueKind : int {
    kStatementInteger = 0,
    kStatementText = 1,
    kStatementArea = 8,
};

// The unset integer: a landscape row of a group without age.
inline constexpr int kStatementUnsetInteger = INT_MIN;

struct StatementFeature {
    const wchar_t* name;
    int kind;
};

// Clears the feature data, installs the value callback, appends the six
// features and attaches the expression storage of the style node of
// `styleType`. A node that is missing, or that exists but does not open,
// leaves the features without expressions: the table builds all the same.
void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature (&features)[6], int styleType);

struct StatementColumn {
    const wchar_t* header;
    StatementFeature content;
    double width;
    bool justifyLeft;
    bool unknownEmptyCell = false;
};

// The style reset to its defaults, sortable, not shiftable, with the header
// row height and the five columns.
void statementStyle(TqDbTableStyle* style, double headerHeight,
                    const StatementColumn (&columns)[5]);

// The most rows a statement is built of. A writer other than the host may
// write many more; the tables, their texts and pictures of a statement cost
// some kilobytes a row, and a section that would make more rows is refused,
// naming its rows and this limit, before any of it is spent.
inline constexpr long long kStatementRowsBuilt = 100000;

// A settings section of the statements' rows, read once through the
// settings snapshot: every key of every row is looked up there rather than
// read through the whole section again, so that a section of many rows
// builds in time near its size.
class StatementSection {
public:
    StatementSection() = default;
    StatementSection(const StatementSection&) = delete;
    StatementSection& operator=(const StatementSection&) = delete;

    // The section of the product at `pathFormat` ("\%s\..."), selected in
    // the working drawing without creating it; false when it is missing.
    bool open(const wchar_t* pathFormat);
    // The count under the key; 0 when it is missing. A count past the rows
    // written is damage: it makes no rows beyond the last index that one of
    // the group's row keys (`rowKeys`, each followed by the row's index)
    // carries. A key so far past the rows the group holds that no writer
    // left so many rows blank before it is damage too: the section is then
    // refused (see refusal) and the count is 0. So is a section whose
    // groups together would make more than kStatementRowsBuilt rows.
    int count(const wchar_t* key, std::initializer_list<const wchar_t*> rowKeys);
    // Why the section was refused, naming it and the key that stands too
    // far out; empty while it reads.
    const CString& refusal() const { return m_refusal; }
    // The text under `prefix` followed by the index; unchanged when missing.
    void text(const wchar_t* prefix, int index, CString& text) const;
    // The integer written as text under `prefix` and the index; unchanged
    // when the key is missing or its text is no whole number.
    void integer(const wchar_t* prefix, int index, int& number) const;

private:
    std::optional<TqBsSettingsSnapshot> m_snapshot;
    CString m_path;
    CString m_refusal;
    long long m_rows = 0;  // of the groups counted so far
};

// The rows a group may leave blank (no key written) before its last row:
// the host's own writers write at most kStatementRowLimit rows a section,
// others write rows in order and leave a few blank, so a group may leave
// that many blank, or as many as it holds rows. Past that a key stands
// where no writer put it (a damaged record), and reading the rows before it
// would make millions of rows of a section of a few keys.
long long statementBlankRowsAllowed(long long held);

// Tells the refusal of the statement's section on the command line.
void statementReport(const wchar_t* statement, const CString& refusal);

// A statement whose section was refused: its rows are dropped and the
// refusal told. False, to be handed on as the build's answer.
template <class Row>
bool statementRefuse(std::vector<Row>& rows, const wchar_t* statement,
                     const StatementSection& section) {
    rows.clear();
    statementReport(statement, section.refusal());
    return false;
}

int statementIntegerValue(COleVariant& value, int number);
int statementTextValue(COleVariant& value, const CString& text);
int statementNumberValue(COleVariant& value, double number);

// The order an exchange sort by position leaves rows in (each row in turn
// swaps places with every later row of a smaller position): the rows'
// indices, first to last. Worked out without the sort's quadratic passes.
std::vector<std::size_t> statementExchangeOrder(const std::vector<int>& positions);

// Orders the rows as that exchange sort does, then numbers them 1, 2, ...
// in the new order.
template <class Row>
void statementOrder(std::vector<Row>& rows) {
    std::vector<int> positions;
    positions.reserve(rows.size());
    for (const Row& row : rows) positions.push_back(row.position);
    std::vector<Row> ordered;
    ordered.reserve(rows.size());
    for (std::size_t i : statementExchangeOrder(positions)) ordered.push_back(std::move(rows[i]));
    rows = std::move(ordered);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].number = static_cast<int>(i) + 1;
}

// The row of the build's current item; null outside the rows.
template <class Row>
const Row* statementRow(const std::vector<Row>& rows, int item) {
    return item >= 0 && static_cast<std::size_t>(item) < rows.size()
               ? &rows[static_cast<std::size_t>(item)]
               : nullptr;
}

// A statement's record: the base's part, then its version word. A record
// that does not read (a newer version, 301, or a damaged one) leaves the
// statement as it was.
template <class Table>
Zcad::ErrorStatus statementReadFields(Table& table, ZcDbDwgFiler* filer) {
    const Table before(table);
    Zcad::ErrorStatus es = table.TqDbTableData::dwgInFields(filer);
    std::uint32_t version = 0;
    if (es == Zcad::eOk) es = tqbsReadVersion(filer, version, Table::kCurrentVersionNumber);
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es != Zcad::eOk) table = before;
    return es;
}

template <class Table>
Zcad::ErrorStatus statementWriteFields(const Table& table, ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = table.TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(Table::kCurrentVersionNumber);
    return filer->filerStatus();
}

}  // namespace tqcv

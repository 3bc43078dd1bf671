/*
 * Builds a table of small architectural forms from entries kept in a settings section of the
 * drawing and answers the table's requests for their cells. The rows sit in one static vector
 * shared by the whole class: startCreateTable fills it through architecturalRows, itemCount gives
 * its size, layout_FeatureGetValue serves the cells of the current item, and finishCreateTable
 * empties it. approximateItemCount borrows the same vector for a moment, so it must not run in the
 * middle of a build.
 */
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"

#include "../internal/tqcvstatementkit.h"
#include "com/colevariant.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using namespace tqcv;

// The columns below pick their feature by index, so an entry inserted in the middle would shift
// them to the wrong feature. Each name listed here also needs its own branch in
// layout_FeatureGetValue.
constexpr StatementFeature kArchitecturalFeatures[6] = {
    {TqCv::kFeatureRowNumber, kStatementInteger}, {TqCv::kFeaturePosition, kStatementInteger},
    {TqCv::kFeatureDesignation, kStatementText},  {TqCv::kFeatureName, kStatementText},
    {TqCv::kFeatureQuantity, kStatementInteger},  {TqCv::kFeatureNote, kStatementText},
};

// Feature 0, the row number, has no column here: it can be asked for by name but is not part of
// the default layout.
constexpr StatementColumn kArchitecturalColumns[5] = {
    {L"Поз.", kArchitecturalFeatures[1], 10.0, false},
    {L"Обозначение", kArchitecturalFeatures[2], 60.0, false},
    {L"Наименование", kArchitecturalFeatures[3], 60.0, true},
    {L"Кол.", kArchitecturalFeatures[4], 10.0, false},
    {L"Примечание", kArchitecturalFeatures[5], 45.0, true},
};

constexpr const wchar_t* kArchitecturalSection = L"\\%s\\Genplan\\Blagoystroistvo\\Vedom_MAF";
constexpr const wchar_t* kArchitecturalName = L"Ведомость малых архитектурных форм";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCivilCommonArchitectural, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACIVILCOMMONARCHITECTURAL",
                     {TqCv::kModuleName, L"Класс ведомости генплана - Малые архитектурные формы",
                      TqCv::kFillerStatements, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCivilCommonArchitectural::TableItem>
    TqDbTableDataCivilCommonArchitectural::feature_table_data;

TqDbTableDataCivilCommonArchitectural::TqDbTableDataCivilCommonArchitectural() {
    setName(kArchitecturalName);
}

TqDbTableDataCivilCommonArchitectural::TqDbTableDataCivilCommonArchitectural(
    const TqDbTableDataCivilCommonArchitectural& other)
    : TqDbTableData(other) {}

TqDbTableDataCivilCommonArchitectural& TqDbTableDataCivilCommonArchitectural::operator=(
    const TqDbTableDataCivilCommonArchitectural& other) {
    TqDbTableData::operator=(other);
    return *this;
}

TqDbTableDataCivilCommonArchitectural::~TqDbTableDataCivilCommonArchitectural() = default;

TqSt::DocumentType TqDbTableDataCivilCommonArchitectural::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

// Reads the section anew to count its rows and then drops them, so the answer follows the drawing
// as it is now. A section that cannot be opened, or is refused, counts as 0.
int TqDbTableDataCivilCommonArchitectural::approximateItemCount() const {
    assertReadEnabled();
    makeFeatureDataArray();
    const int count = static_cast<int>(feature_table_data.size());
    feature_table_data.clear();
    return count;
}

void TqDbTableDataCivilCommonArchitectural::makeDefaultTableStyle(TqDbTableStyle* style) {
    statementStyle(style, 15.0, kArchitecturalColumns);
}

void TqDbTableDataCivilCommonArchitectural::connectToTableStyleData(TqStFeatureData& data) {
    statementConnect(data, &layout_FeatureGetValue, kArchitecturalFeatures,
                     TqCv::kStyleTableArchitectural);
}

// The row is found through the current item, not through an argument. Without such a row the
// result is 0; a name outside the six features gives 1 and leaves the value untouched.
int TqDbTableDataCivilCommonArchitectural::layout_FeatureGetValue(const CString& name,
                                                                  COleVariant& value,
                                                                  const TqStValue*) {
    const TableItem* row = statementRow(feature_table_data, currentItem());
    if (!row) return 0;
    if (name == TqCv::kFeatureRowNumber) return statementIntegerValue(value, row->number);
    if (name == TqCv::kFeaturePosition) return statementIntegerValue(value, row->position);
    if (name == TqCv::kFeatureDesignation) return statementTextValue(value, row->designation);
    if (name == TqCv::kFeatureName) return statementTextValue(value, row->name);
    if (name == TqCv::kFeatureQuantity) return statementIntegerValue(value, row->quantity);
    if (name == TqCv::kFeatureNote) return statementTextValue(value, row->note);
    return 1;
}

namespace {

// The rows of the working drawing, ordered and numbered; false, with no
// rows, when the section is refused as damaged.
bool architecturalRows(std::vector<TqDbTableDataCivilCommonArchitectural::TableItem>& rows) {
    // Emptied first, so that rows of an earlier build cannot survive the early return below.
    rows.clear();
    StatementSection section;
    // A section that does not open is no failure: the table is built with no rows.
    if (!section.open(kArchitecturalSection)) return true;
    const int count = section.count(
        L"Count_MAF", {L"NumberMAF_", L"MarkMAF_", L"NameMAF_", L"CountMAF_", L"CntnsMAF_"});
    // Checked before the count is used, so the count of a damaged section neither reserves memory
    // nor drives the loop.
    if (!section.refusal().IsEmpty()) return statementRefuse(rows, kArchitecturalName, section);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TqDbTableDataCivilCommonArchitectural::TableItem row;
        // The stored number is the item's position; row.number is a separate value that is not
        // read from the section.
        section.integer(L"NumberMAF_", i, row.position);
        section.text(L"MarkMAF_", i, row.designation);
        section.text(L"NameMAF_", i, row.name);
        section.integer(L"CountMAF_", i, row.quantity);
        section.text(L"CntnsMAF_", i, row.note);
        rows.push_back(row);
    }
    statementOrder(rows);
    return true;
}

}  // namespace

// The result is dropped here, so a refused section just leaves the vector empty; startCreateTable
// passes the same result on to its caller.
void TqDbTableDataCivilCommonArchitectural::makeFeatureDataArray() {
    architecturalRows(feature_table_data);
}

// Does not read the drawing: the size is that of the rows already gathered, so startCreateTable
// has to come first.
int TqDbTableDataCivilCommonArchitectural::itemCount() const {
    return static_cast<int>(feature_table_data.size());
}

void TqDbTableDataCivilCommonArchitectural::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

bool TqDbTableDataCivilCommonArchitectural::startCreateTable(TqDbTableStyle*) const {
    return architecturalRows(feature_table_data);
}

void TqDbTableDataCivilCommonArchitectural::finishCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
}

Zcad::ErrorStatus TqDbTableDataCivilCommonArchitectural::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return statementWriteFields(*this, filer);
}

Zcad::ErrorStatus TqDbTableDataCivilCommonArchitectural::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return statementReadFields(*this, filer);
}

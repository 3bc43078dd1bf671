/*
 * Merges three groups of landscaping entries from one settings section into a single list of rows
 * and serves them as table cells. The first group has an age and a count; the two described by
 * kAreaGroups have an area, which goes into the quantity field, and an age marked as unset.
 * landscapeRows counts all three groups before it makes a row, so damage in one refuses the whole
 * section. The rows stay in a static vector from startCreateTable to finishCreateTable, and
 * layout_FeatureGetValue reads them there.
 */
#include "tqsiteplanobjects/tqdbtabledatacivilcommonlandscape.h"

#include <iterator>

#include "../internal/tqcvstatementkit.h"
#include "com/colevariant.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using namespace tqcv;

constexpr StatementFeature kLandscapeFeatures[6] = {
    {TqCv::kFeatureRowNumber, kStatementInteger}, {TqCv::kFeaturePosition, kStatementInteger},
    {TqCv::kFeatureName, kStatementText},         {TqCv::kFeatureAge, kStatementInteger},
    {TqCv::kFeatureQuantity, kStatementInteger},  {TqCv::kFeatureNote, kStatementText},
};

// Features are taken by index from the array above, so the two have to be changed together.
// Feature 0, the row number, is left without a column.
constexpr StatementColumn kLandscapeColumns[5] = {
    {L"Поз.", kLandscapeFeatures[1], 10.0, false},
    {L"Наименование породы или вида насаждения", kLandscapeFeatures[2], 85.0, true},
    {L"Возраст, лет", kLandscapeFeatures[3], 15.0, false, true},
    {L"Кол.", kLandscapeFeatures[4], 15.0, false},
    {L"Примечание", kLandscapeFeatures[5], 60.0, true},
};

constexpr const wchar_t* kLandscapeSection = L"\\%s\\Genplan\\Blagoystroistvo\\Vedom_Ozel";
constexpr const wchar_t* kLandscapeName = L"Ведомость элементов озеленения";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCivilCommonLandscape, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACIVILCOMMONLANDSCAPE",
                     {TqCv::kModuleName, L"Класс ведомости генплана - Элементы озеленения",
                      TqCv::kFillerStatements, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCivilCommonLandscape::TableItem>
    TqDbTableDataCivilCommonLandscape::feature_table_data;

TqDbTableDataCivilCommonLandscape::TqDbTableDataCivilCommonLandscape() {
    setName(kLandscapeName);
}

// Copying the base part is enough: the class adds no data of its own to an object, as the rows are
// static.
TqDbTableDataCivilCommonLandscape::TqDbTableDataCivilCommonLandscape(
    const TqDbTableDataCivilCommonLandscape& other)
    : TqDbTableData(other) {}

TqDbTableDataCivilCommonLandscape& TqDbTableDataCivilCommonLandscape::operator=(
    const TqDbTableDataCivilCommonLandscape& other) {
    TqDbTableData::operator=(other);
    return *this;
}

TqDbTableDataCivilCommonLandscape::~TqDbTableDataCivilCommonLandscape() = default;

TqSt::DocumentType TqDbTableDataCivilCommonLandscape::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

// Fills and empties the vector that a running build reads, so a call between startCreateTable and
// finishCreateTable would lose the rows. Entries of all three groups count: 4, 2 and 1 of them
// give 7.
int TqDbTableDataCivilCommonLandscape::approximateItemCount() const {
    assertReadEnabled();
    makeFeatureDataArray();
    const int count = static_cast<int>(feature_table_data.size());
    feature_table_data.clear();
    return count;
}

void TqDbTableDataCivilCommonLandscape::makeDefaultTableStyle(TqDbTableStyle* style) {
    statementStyle(style, 15.0, kLandscapeColumns);
}

void TqDbTableDataCivilCommonLandscape::connectToTableStyleData(TqStFeatureData& data) {
    statementConnect(data, &layout_FeatureGetValue, kLandscapeFeatures, TqCv::kStyleTableLandscape);
}

int TqDbTableDataCivilCommonLandscape::layout_FeatureGetValue(const CString& name,
                                                              COleVariant& value,
                                                              const TqStValue*) {
    const TableItem* row = statementRow(feature_table_data, currentItem());
    if (!row) return 0;
    if (name == TqCv::kFeatureRowNumber) return statementIntegerValue(value, row->number);
    if (name == TqCv::kFeaturePosition) return statementIntegerValue(value, row->position);
    if (name == TqCv::kFeatureName) return statementTextValue(value, row->name);
    // Rows of the area groups carry the unset marker. They return 0 with the value untouched, as a
    // missing row does, so the marker itself is not handed out as an age.
    if (name == TqCv::kFeatureAge) {
        if (row->age == kStatementUnsetInteger) return 0;
        return statementIntegerValue(value, row->age);
    }
    if (name == TqCv::kFeatureQuantity) return statementIntegerValue(value, row->quantity);
    if (name == TqCv::kFeatureNote) return statementTextValue(value, row->note);
    return 1;
}

namespace {

// The other two groups count an area and have no age.
struct AreaGroup {
    // Key names of one group: first the key of its entry count, then those of the four fields of
    // an entry. The table below fills them by place, so their order matters.
    const wchar_t *count, *number, *name, *area, *note;
};
// The counting loop and the reading loop both take their length from this array, so a further area
// group needs only a line here.
constexpr AreaGroup kAreaGroups[] = {
    {L"Count_L", L"NumberL_", L"NameL_", L"AreaL_", L"CntnsL_"},
    {L"Count_FB", L"NumberFB_", L"NameFB_", L"AreaFB_", L"CntnsFB_"},
};

// The rows of the working drawing, ordered and numbered; false, with no
// rows, when the section is refused as damaged (in any of its groups).
bool landscapeRows(std::vector<TqDbTableDataCivilCommonLandscape::TableItem>& rows) {
    using TableItem = TqDbTableDataCivilCommonLandscape::TableItem;
    rows.clear();
    StatementSection section;
    if (!section.open(kLandscapeSection)) return true;
    const int trees =
        section.count(L"Count_TB", {L"NumberTB_", L"NameTB_", L"OldTB_", L"CountTB_", L"CntnsTB_"});
    // Runs parallel to kAreaGroups: areas[g] is the number of entries in group g.
    int areas[std::size(kAreaGroups)] = {};
    for (std::size_t g = 0; g < std::size(kAreaGroups); ++g) {
        const AreaGroup& group = kAreaGroups[g];
        areas[g] = section.count(group.count, {group.number, group.name, group.area, group.note});
    }
    // One check after all the counts covers every group, and as no row has been made yet, a
    // refusal cannot leave a half-filled table.
    if (!section.refusal().IsEmpty()) return statementRefuse(rows, kLandscapeName, section);
    for (int i = 0; i < trees; ++i) {
        TableItem row;
        section.integer(L"NumberTB_", i, row.position);
        section.text(L"NameTB_", i, row.name);
        section.integer(L"OldTB_", i, row.age);
        section.integer(L"CountTB_", i, row.quantity);
        section.text(L"CntnsTB_", i, row.note);
        rows.push_back(row);
    }
    for (std::size_t g = 0; g < std::size(kAreaGroups); ++g) {
        const AreaGroup& group = kAreaGroups[g];
        for (int k = 0; k < areas[g]; ++k) {
            TableItem row;
            // Set by hand because these groups have no age key to read; layout_FeatureGetValue
            // tests for this very marker.
            row.age = kStatementUnsetInteger;
            section.integer(group.number, k, row.position);
            section.text(group.name, k, row.name);
            // The area is read as a whole number into the field that holds the count for the first
            // group, so both show in the same column: 5 plants in one row, an area of 120 in
            // another.
            section.integer(group.area, k, row.quantity);
            section.text(group.note, k, row.note);
            rows.push_back(row);
        }
    }
    // Done once on the merged list, so the three groups are ordered together by position and do
    // not follow one another as blocks.
    statementOrder(rows);
    return true;
}

}  // namespace

void TqDbTableDataCivilCommonLandscape::makeFeatureDataArray() {
    landscapeRows(feature_table_data);
}

int TqDbTableDataCivilCommonLandscape::itemCount() const {
    return static_cast<int>(feature_table_data.size());
}

void TqDbTableDataCivilCommonLandscape::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

// False means that the section was refused; one that does not open still gives true and an empty
// table.
bool TqDbTableDataCivilCommonLandscape::startCreateTable(TqDbTableStyle*) const {
    return landscapeRows(feature_table_data);
}

void TqDbTableDataCivilCommonLandscape::finishCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
}

Zcad::ErrorStatus TqDbTableDataCivilCommonLandscape::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return statementWriteFields(*this, filer);
}

Zcad::ErrorStatus TqDbTableDataCivilCommonLandscape::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return statementReadFields(*this, filer);
}

/*
 * Turns the hatches that carry pavement extended data into table rows, one for each position, with
 * the areas added up. makeFeatureDataArray selects the hatches, pavementRow reads one of them, and
 * a map from position to row index decides whether it starts a row or adds to one. The rows are
 * kept in a static vector that startCreateTable fills, layout_FeatureGetValue reads and
 * finishCreateTable empties. The source is the hatches themselves, not a settings section, so
 * there is no refusal to report.
 */
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "../internal/tqcvstatementkit.h"
#include "com/colevariant.h"
#include "tqutilities/tqutselection.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using namespace tqcv;

constexpr StatementFeature kPavementFeatures[6] = {
    {TqCv::kFeatureRowNumber, kStatementInteger}, {TqCv::kFeaturePosition, kStatementInteger},
    {TqCv::kFeatureName, kStatementText},         {TqCv::kFeaturePavementType, kStatementText},
    {TqCv::kFeaturePavementArea, kStatementArea}, {TqCv::kFeatureNote, kStatementText},
};

constexpr StatementColumn kPavementColumns[5] = {
    {L"Поз.", kPavementFeatures[1], 10.0, false},
    {L"Наименование", kPavementFeatures[2], 105.0, true},
    {L"Тип", kPavementFeatures[3], 10.0, false},
    {L"Площадь покрытия, м2.", kPavementFeatures[4], 30.0, false},
    {L"Примечание", kPavementFeatures[5], 30.0, true},
};

// A text item of the extended data; empty for an item of another kind.
CString pavementText(const resbuf* item) {
    // The kind is checked before the union is read, since rstring is a valid pointer only in a
    // string item (1000).
    if (item->restype == 1000 && item->resval.rstring) return CString(item->resval.rstring);
    return CString();
}

// The position item: a 32-bit integer (a 16-bit one is taken as well).
int pavementPosition(const resbuf* item) {
    // The two codes use different members of the union, rlong and rint. An item of another kind
    // gives -1, and hatches without a usable position then share the single row of position -1.
    if (item->restype == 1071) return static_cast<int>(item->resval.rlong);
    if (item->restype == 1070) return item->resval.rint;
    return -1;
}

// The row of a hatch marked as a pavement; false for any other object.
bool pavementRow(const ZcDbObjectId& id, TqDbTableDataCivilCommonPavement::TableItem& row) {
    ZcDbObjectPointer<ZcDbHatch> hatch(id, ZcDb::kForRead);
    // A hatch that cannot be opened is passed over by the caller and does not stop the table.
    if (hatch.openStatus() != Zcad::eOk) return false;
    // The chain belongs to the caller of xData, so the pointer frees it with zcutRelRb on every
    // way out.
    std::unique_ptr<resbuf, int (*)(resbuf*)> xdata(
        hatch->xData(TqDbTableDataCivilCommonPavement::kPavementApplication), zcutRelRb);
    double area = 0.0;
    // A hatch whose area cannot be computed adds none to its row.
    if (hatch->getArea(area) != Zcad::eOk || !std::isfinite(area)) area = 0.0;
    // The extended data and the area are already in hand, so the hatch need not stay open while
    // the items are read.
    hatch.close();
    // No data under this application name means an ordinary hatch, not a pavement.
    if (!xdata) return false;
    const resbuf* items[4] = {};
    // The chain starts with the application name, so the first real item is the one after it.
    const resbuf* item = xdata->rbnext;
    // All four items are gathered before the row is touched. With only three after the name, item
    // is null at i = 3 and the hatch is skipped; items beyond the fourth are ignored.
    for (int i = 0; i < 4; ++i, item = item->rbnext) {
        if (!item) return false;
        items[i] = item;
    }
    // The order is that of the stored items: type, name, position, note. It differs from the order
    // of the columns.
    row.type = pavementText(items[0]);
    row.name = pavementText(items[1]);
    row.position = pavementPosition(items[2]);
    row.note = pavementText(items[3]);
    row.area = area;
    return true;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCivilCommonPavement, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACIVILCOMMONPAVEMENT",
                     {TqCv::kModuleName, L"Класс ведомости генплана - Тротуары, дорожки и площадки",
                      TqCv::kFillerStatements, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCivilCommonPavement::TableItem>
    TqDbTableDataCivilCommonPavement::feature_table_data;

TqDbTableDataCivilCommonPavement::TqDbTableDataCivilCommonPavement() {
    setName(L"Ведомость тротуаров, дорожек и площадок");
}

TqDbTableDataCivilCommonPavement::TqDbTableDataCivilCommonPavement(
    const TqDbTableDataCivilCommonPavement& other)
    : TqDbTableData(other) {}

TqDbTableDataCivilCommonPavement& TqDbTableDataCivilCommonPavement::operator=(
    const TqDbTableDataCivilCommonPavement& other) {
    TqDbTableData::operator=(other);
    return *this;
}

TqDbTableDataCivilCommonPavement::~TqDbTableDataCivilCommonPavement() = default;

TqSt::DocumentType TqDbTableDataCivilCommonPavement::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

// Each call selects and reads the drawing's hatches again, which costs as much as gathering the
// rows for a real build. The shared vector is emptied afterwards, so this must not be called
// during one.
int TqDbTableDataCivilCommonPavement::approximateItemCount() const {
    assertReadEnabled();
    makeFeatureDataArray();
    const int count = static_cast<int>(feature_table_data.size());
    feature_table_data.clear();
    return count;
}

void TqDbTableDataCivilCommonPavement::makeDefaultTableStyle(TqDbTableStyle* style) {
    statementStyle(style, 20.0, kPavementColumns);
}

void TqDbTableDataCivilCommonPavement::connectToTableStyleData(TqStFeatureData& data) {
    statementConnect(data, &layout_FeatureGetValue, kPavementFeatures, TqCv::kStyleTablePavement);
}

int TqDbTableDataCivilCommonPavement::layout_FeatureGetValue(const CString& name,
                                                             COleVariant& value, const TqStValue*) {
    const TableItem* row = statementRow(feature_table_data, currentItem());
    if (!row) return 0;
    if (name == TqCv::kFeatureRowNumber) return statementIntegerValue(value, row->number);
    if (name == TqCv::kFeaturePosition) return statementIntegerValue(value, row->position);
    if (name == TqCv::kFeatureName) return statementTextValue(value, row->name);
    if (name == TqCv::kFeaturePavementType) return statementTextValue(value, row->type);
    if (name == TqCv::kFeaturePavementArea) return statementNumberValue(value, row->area);
    if (name == TqCv::kFeatureNote) return statementTextValue(value, row->note);
    return 1;
}

void TqDbTableDataCivilCommonPavement::makeFeatureDataArray() {
    // Comes before the selection, so that the early return below leaves an empty list and not the
    // rows of an earlier build.
    feature_table_data.clear();
    // Every hatch of the drawing; the ones without the pavement data are
    // passed over as they are read.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(
        zcutBuildList(RTDXF0, L"HATCH", -3, 1001, kPavementApplication, 0), zcutRelRb);
    ads_name selection = {0, 0};
    // The "_X" mode searches the whole drawing database through the filter, without asking the
    // user to pick anything.
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    // The whole-drawing selection must not leave a pick-first set behind.
    zcedSSSetFirst(nullptr, nullptr);
    // Also the way out when no hatch matches: there is no set to free, and the table simply has no
    // rows.
    if (status != RTNORM) return;
    ZcDbObjectIdArray ids;
    tqdbAdsNameToObjectId(selection, ids);
    // The ids have been copied into the array, so the set can be released before the hatches are
    // read.
    zcedSSFree(selection);
    // Hatches of one position make one row: the first one's texts, the
    // areas summed.
    std::unordered_map<int, std::size_t> rowOfPosition;
    for (int i = 0; i < ids.length(); ++i) {
        TableItem row;
        if (!pavementRow(ids[i], row)) continue;
        // The index offered is the one the row will get if it is pushed; emplace keeps the old
        // index when the position is known. Positions 2, 5, 2 with areas 10, 4, 6 map 2 to 0 and 5
        // to 1, and the third hatch adds to row 0, giving 16 and 4. An index stays good when
        // push_back moves the rows, which a pointer would not.
        const auto [at, added] = rowOfPosition.emplace(row.position, feature_table_data.size());
        if (added)
            feature_table_data.push_back(row);
        else
            feature_table_data[at->second].area += row.area;
    }
    // Has to follow the merging, because ordering moves the rows and the indexes in the map would
    // no longer fit.
    statementOrder(feature_table_data);
}

int TqDbTableDataCivilCommonPavement::itemCount() const {
    return static_cast<int>(feature_table_data.size());
}

void TqDbTableDataCivilCommonPavement::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

// True even with no rows: a drawing without pavement hatches gives an empty table, not a failed
// one.
bool TqDbTableDataCivilCommonPavement::startCreateTable(TqDbTableStyle*) const {
    makeFeatureDataArray();
    return true;
}

void TqDbTableDataCivilCommonPavement::finishCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
}

Zcad::ErrorStatus TqDbTableDataCivilCommonPavement::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return statementWriteFields(*this, filer);
}

Zcad::ErrorStatus TqDbTableDataCivilCommonPavement::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return statementReadFields(*this, filer);
}

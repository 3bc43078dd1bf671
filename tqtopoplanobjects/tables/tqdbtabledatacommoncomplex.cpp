/*
 * Serves a table with one row per data source, giving each total as it is and as a percentage of a
 * reference total. The reference totals belong to the table object and are stored with it. When a
 * build starts, startCreateTable copies them and the source ids into class statics, and the static
 * layout_FeatureGetValue works from those statics and the source it opens. A build must therefore
 * start before cells are asked for, and the next build of this class replaces what the last one
 * left.
 */
#include "tqtopoplanobjects/tqdbtabledatacommoncomplex.h"

#include <limits>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqtp::TableFeature;

// The caption is the key that joins a feature to its value: layout_FeatureGetValue compares the
// same text, so a caption changed here must be changed there too.
constexpr TableFeature kComplexName{L"Название", tqtp::kTableText};
constexpr TableFeature kComplexDescription{L"Описание", tqtp::kTableText};
constexpr TableFeature kComplexArea{L"Площадь", tqtp::kTableArea};
// Text and not a number, because complexShare delivers a finished string with its percent sign.
constexpr TableFeature kComplexAreaShare{L"Доля от общей площади", tqtp::kTableText};

constexpr TableFeature kComplexFeatures[] = {
    kComplexName,
    kComplexDescription,
    kComplexArea,
    {L"Длина", tqtp::kTableDistance},
    {L"Количество", tqtp::kTableInteger},
    kComplexAreaShare,
    {L"Доля от общей длины", tqtp::kTableText},
    {L"Доля от общего количества", tqtp::kTableText},
};

constexpr int kComplexAbortLine = 284;
constexpr const wchar_t* kComplexAbortSource = L"tqtopoplanobjects/tqdbtabledatacommoncomplex";

// A share as "25.00%"; an empty text unless the reference is above `floor`
// (a value left unset would show as an error in the cell).
int complexShare(COleVariant& value, double part, double reference, double floor) {
    // The test is negated so that a NaN reference also ends in the empty text; asking whether the
    // reference is at or below the floor would let NaN through to the division.
    if (!(reference > floor)) {
        value = COleVariant(CString());
        return 1;
    }
    CString text;
    // A part of 1 against a reference of 4 gives 1 / 4 * 100 = 25, shown as 25.00%. The result is
    // not capped, so 6 against 4 shows 150.00%.
    text.Format(L"%s%%", tqutDoubleToStr(part / reference * 100.0, 2, true).GetString());
    value = COleVariant(text);
    return 1;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonComplex, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONCOMPLEX",
                     {TqTp::kModuleName, L"Класс общей ведомости - Обобщенная", tqtp::kTableFiller,
                      kTqBsProductLabel, kTqBsCompanyProduct})

double TqDbTableDataCommonComplex::m_gTotalArea = 0.0;
double TqDbTableDataCommonComplex::m_gTotalLen = 0.0;
int TqDbTableDataCommonComplex::m_gTotalCount = 0;
std::vector<TqDbTableDataCommonComplex::TableItem> TqDbTableDataCommonComplex::feature_table_data;

TqDbTableDataCommonComplex::TqDbTableDataCommonComplex()
    : TqTpTableStatement(L"Обобщенная ведомость", TqSt::kTableSourceDataSources,
                         TqSt::kEntityLocalizationAny) {}

// The object must be open for write, and the assertion has to precede the assignment because it
// also lets the database record the old state for undo. Only the stored total changes here; cells
// keep using m_gTotalArea until the next startCreateTable.
void TqDbTableDataCommonComplex::setTotalArea(double value) {
    assertWriteEnabled();
    m_dTotalArea = value;
}

double TqDbTableDataCommonComplex::totalArea() const {
    assertReadEnabled();
    return m_dTotalArea;
}

void TqDbTableDataCommonComplex::setTotalLength(double value) {
    assertWriteEnabled();
    m_dTotalLength = value;
}

double TqDbTableDataCommonComplex::totalLength() const {
    assertReadEnabled();
    return m_dTotalLength;
}

void TqDbTableDataCommonComplex::setTotalCount(int value) {
    assertWriteEnabled();
    m_nTotalCount = value;
}

int TqDbTableDataCommonComplex::totalCount() const {
    assertReadEnabled();
    return m_nTotalCount;
}

// The values carry no tags in the record, so their order and types must match the reads in
// dwgInFields. If the head fails, none of them is written.
Zcad::ErrorStatus TqDbTableDataCommonComplex::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Zcad::ErrorStatus es = outFieldsHead(filer); es != Zcad::eOk) return es;
    filer->writeDouble(m_dTotalArea);
    filer->writeDouble(m_dTotalLength);
    filer->writeInt32(m_nTotalCount);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataCommonComplex::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = inFieldsHead(filer, version); es != Zcad::eOk) return es;
    // With any other version the totals keep their present values, and the filer's status is still
    // what the caller gets.
    if (version == 1) {
        // A record cut short changes nothing.
        double area = 0.0, length = 0.0;
        std::int32_t count = 0;
        if (filer->readDouble(&area) == Zcad::eOk && filer->readDouble(&length) == Zcad::eOk &&
            filer->readInt32(&count) == Zcad::eOk) {
            m_dTotalArea = area;
            m_dTotalLength = length;
            m_nTotalCount = count;
        }
    }
    return filer->filerStatus();
}

// ---- Rows

bool TqDbTableDataCommonComplex::startCreateTable(TqDbTableStyle*) const {
    updateFeatureEntityIdArrayBeforeStartCreate();
    // The cell getter is static and cannot reach this object's members, so the totals are copied
    // to where it can read them.
    m_gTotalArea = m_dTotalArea;
    m_gTotalLen = m_dTotalLength;
    m_gTotalCount = m_nTotalCount;
    feature_table_data.clear();
    const tqtp::TableSettingsHold settings(kComplexAbortSource, kComplexAbortLine);
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    feature_table_data.reserve(static_cast<std::size_t>(ids.length()));
    // Row numbers start at 1 while the id array starts at 0: three ids give rows 1, 2 and 3 from
    // ids[0], ids[1] and ids[2].
    for (int j = 1; j <= ids.length(); ++j) feature_table_data.push_back({j, ids[j - 1]});
    return true;
}

// ---- Features

void TqDbTableDataCommonComplex::connectToTableStyleData(TqStFeatureData& data) {
    // No object-info callback and no expressions: a row is a data source,
    // not an object that carries attached data.
    tqtp::tableConnect(data, false, &layout_FeatureGetValue, nullptr, kComplexFeatures, 0);
}

int TqDbTableDataCommonComplex::layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                                       const TqStValue*) {
    const int item = currentItem();
    // Answered before the row is looked up, since it needs only the item index: item 0 shows as 1.
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, item + 1);
    const TableItem* row = currentRow();
    if (!row) return 0;
    // A row holds just the id, so the source is opened for every value and closed when the pointer
    // leaves scope. Cells show the source's totals at the moment of asking, not those at the start
    // of the build.
    ZcDbObjectPointer<TqDbTableDataSource> source(row->sourceId, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk) return 0;
    // About 2.2e-16. Area and length references at or below it, including 0 and negative ones,
    // give an empty share; counts are whole numbers, so for them a floor of 0 is enough.
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    if (caption == L"Название") return tqtp::tableText(value, source->name());
    if (caption == L"Описание") return tqtp::tableText(value, source->description());
    if (caption == L"Площадь") return tqtp::tableNumber(value, source->totalArea());
    if (caption == L"Длина") return tqtp::tableNumber(value, source->totalLength());
    if (caption == L"Количество") return tqtp::tableInteger(value, source->totalCount());
    if (caption == L"Доля от общей площади")
        return complexShare(value, source->totalArea(), m_gTotalArea, kEpsilon);
    if (caption == L"Доля от общей длины")
        return complexShare(value, source->totalLength(), m_gTotalLen, kEpsilon);
    if (caption == L"Доля от общего количества")
        return complexShare(value, static_cast<double>(source->totalCount()),
                            static_cast<double>(m_gTotalCount), 0.0);
    // A caption that matches nothing above returns 1 with value left as it came in.
    return 1;
}

// Without a current row the id comes back null and the result is still 1, so a caller has to test
// the id.
int TqDbTableDataCommonComplex::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const TableItem* row = currentRow();
    id = row ? row->sourceId : ZcDbObjectId::kNull;
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonComplex::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    tqtp::tableColumn(style, nullptr, L"Название", kComplexName);
    tqtp::tableColumn(style, nullptr, L"Описание", kComplexDescription);
    tqtp::tableColumn(style, nullptr, L"Площадь", kComplexArea);
    // The share's column shows it as an integer value of that name.
    tqtp::tableColumn(style, nullptr, L"Доля от общей площади",
                      {kComplexAreaShare.caption, tqtp::kTableInteger});
}

/*
 * Holds the helpers the tables build on: registering features and their expression storage,
 * composing default styles, turning row fields into cell values, and keeping the general settings
 * open. Features and columns are tied by kind and caption, from which tableConnect makes the
 * registered value and the column helpers make the format string. The cell helpers return 1 when
 * they set the value and 0 when the field holds its "no value" constant. A missing style branch or
 * settings object is printed to the command line and does not stop the table.
 */
#include "../internal/tqtptablekit.h"

#include "com/colevariant.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace tqtp {

namespace {

// Null without host services as well as without a working database, so callers have to test the
// result.
ZcDbDatabase* tableWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

void tableConnect(TqStFeatureData& data, bool append, TqStFeatureData::ValueFunc value,
                  TqStFeatureData::DataObjectInfoFunc objectInfo, const TableFeature* features,
                  int count, int storageType) {
    // With append set, the data keeps its present values and functions, and just the table's
    // features and the storage are added; the row number is not registered a second time.
    if (!append) {
        data.clearData();
        data.setFeatureGetValueFunc(value);
        if (objectInfo) data.setFeatureGetDataObjectInfoFunc(objectInfo);
        data.valueAppend(tqstDefaultValue(kTableRowNumber.kind, kTableRowNumber.caption), 1, 0, 0);
    }
    for (int i = 0; i < count; ++i)
        data.valueAppend(tqstDefaultValue(features[i].kind, features[i].caption), 1, 0, 0);
    // A storage type of 0 asks for no expressions; the features above are already registered by
    // then.
    if (storageType == 0) return;
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    ZcDbDatabase* db = tableWorkingDatabase();
    if (!app || !db) return;
    // A drawing the module could not give its branch has no style root to
    // look in; the features stay without expressions rather than the host
    // stopping over a report.
    if (app->styleManager().rootGeneral(db).isNull()) {
        zcutPrintf(
            L"\nTqTopoPlanObjects: the drawing has no \"General\" style branch; the table "
            L"is built without expressions\n");
        return;
    }
    const ZcDbObjectId storage = app->styleManager().styleExpressionStorage(storageType, db);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

void tableStyleStart(TqDbTableStyle* style) {
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    // Appended here so that the number column stands before those the caller adds.
    tableColumn(style, nullptr, L"№", kTableRowNumber);
}

void tableColumn(TqDbTableStyle* style, const wchar_t* upper, const wchar_t* header,
                 const TableFeature& feature) {
    // Handed over to the style by append below and not deleted here.
    auto* column = new TqRsTableStyleColumn();
    if (upper) column->setUpperHeaderText(upper);
    column->setHeaderText(header);
    // Has to use the same kind and caption the table registers through tableConnect, or the column
    // would refer to a feature the data does not have.
    column->setContentValue(tqstDefaultValueFormatString(feature.kind, feature.caption));
    style->append(column);
}

void tableMultiStyleStart(TqDbTableStyle* style) {
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setMultiContent(true);
    // The order point, linear, area fixes the positions that tableMultiColumn fills. Unlike
    // tableStyleStart, no number column is added.
    for (const wchar_t* name : {L"Точечный", L"Линейный", L"Площадной"})
        style->arrayMultiContentName().Add(name);
}

void tableMultiColumn(TqDbTableStyle* style, const wchar_t* header, const TableFeature* point,
                      const TableFeature* linear, const TableFeature* area) {
    auto* column = new TqRsTableStyleColumn();
    column->setHeaderText(header);
    // A null feature still adds an empty string to hold its place: with no linear feature the
    // entries are point, empty, area. Skipping it would put the area's content in the linear
    // position.
    for (const TableFeature* feature : {point, linear, area})
        column->arrayMultiContentValue().Add(
            feature ? tqstDefaultValueFormatString(feature->kind, feature->caption) : CString());
    style->append(column);
}

int tableText(COleVariant& value, const CString& text) {
    value = COleVariant(text);
    return 1;
}

int tableInteger(COleVariant& value, int number) {
    value = COleVariant(number);
    return 1;
}

int tableNumber(COleVariant& value, double number) {
    // The value is left untouched, so the caller has to go by the returned 0. The same holds for
    // tableCount and tableHandle, while tableInteger has no such constant and sets whatever it is
    // given.
    if (number == kTableNoValue) return 0;
    value = COleVariant(number);
    return 1;
}

int tableCount(COleVariant& value, int count) {
    if (count == kTableNoInteger) return 0;
    value = COleVariant(count);
    return 1;
}

int tableHandle(COleVariant& value, std::uint64_t handle) {
    if (handle == kTableNoHandle) return 0;
    value = COleVariant(static_cast<LONGLONG>(handle), 0);
    return 1;
}

CString tableDrawingName() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    const ZCHAR* name = document ? document->fileName() : nullptr;
    // A missing manager, document or name gives an empty string.
    return name ? CString(name) : CString();
}

CString tableLayerName(const TqDbEntityDecorator& object) {
    ZCHAR* layer = object.layer();
    // Copied before the buffer is released below, as the name would otherwise point to freed
    // memory.
    const CString name = layer ? CString(layer) : CString();
    zcutDelBuffer(layer);
    return name;
}

CString tableColorName(const TqDbEntityDecorator& object) {
    // The temporary string lives until the returned CString has been built from its characters.
    return object.color().colorNameForDisplay().c_str();
}

void tableTranslate(double& x, double& y) {
    // The point is translated as a whole, so when one coordinate is missing the other stays as it
    // was.
    if (x == kTableNoValue || y == kTableNoValue) return;
    const ZcGePoint2d at = TqStFeatureData::coordinateTranslate(ZcGePoint2d(x, y));
    x = at.x;
    y = at.y;
}

// Opens the settings for read and keeps them open for the object's lifetime. Without the
// application, the database or the id, the preset eNullObjectId is what gets reported.
TableSettingsHold::TableSettingsHold(const wchar_t* source, int line) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    ZcDbDatabase* db = tableWorkingDatabase();
    const ZcDbObjectId id =
        app && db ? app->styleManager().settingsGeneral(db) : ZcDbObjectId::kNull;
    Zcad::ErrorStatus es = Zcad::eNullObjectId;
    if (!id.isNull()) es = zcdbOpenObject(m_settings, id, ZcDb::kForRead);
    if (es == Zcad::eOk && m_settings) return;
    // Tells the destructor that there is nothing to close.
    m_settings = nullptr;
    // Nothing of the settings is read, so a drawing that lost them is no
    // reason to stop the host: the table is built and the loss reported.
    zcutPrintf(L"\nTqTopoPlanObjects: the general settings cannot be opened (%s@%d: %s)\n", source,
               line, zcadErrorStatusText(es));
}

TableSettingsHold::~TableSettingsHold() {
    if (m_settings) m_settings->close();
}

}  // namespace tqtp

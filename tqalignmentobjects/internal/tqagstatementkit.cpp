#include "tqagstatementkit.h"

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace tqag {

TqDbAlignment* statementOpenAlignment(const ZcDbObjectId& id) {
    TqDbAlignment* alignment = nullptr;
    if (id.isNull() || zcdbOpenObject(alignment, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return alignment;
}

TqDbSettingsAlignment* statementOpenSettings(const wchar_t* source, int line) {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    const ZcDbObjectId id = db ? TqAgStyleManager::settings(db) : ZcDbObjectId::kNull;
    TqDbSettingsAlignment* settings = nullptr;
    Zcad::ErrorStatus es = Zcad::eNullObjectId;
    if (!id.isNull()) es = zcdbOpenObject(settings, id, ZcDb::kForRead);
    if (es == Zcad::eOk && settings) return settings;
    // A drawing without usable settings is no reason to stop the host: the
    // statement is not built and says why.
    zcutPrintf(
        L"\nTqAlignmentObjects: the alignment settings cannot be opened (%s@%d: %s); the "
        L"statement is not built\n",
        source, line, zcadErrorStatusText(es));
    return nullptr;
}

double statementRangeEnd(const TqDbTableData& table, const ZcDbObjectId& alignmentId) {
    if (!table.useRangeAutoEnd()) return table.TqDbTableData::rangeEndValue();
    TqDbAlignment* alignment = statementOpenAlignment(alignmentId);
    if (!alignment) return kStatementNoValue;
    const double end = alignment->plan().endStation();
    alignment->close();
    return end;
}

void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature* features, int count, TqAg::StyleType storageType) {
    data.clearData();
    data.setFeatureGetValueFunc(value);
    for (int i = 0; i < count; ++i)
        data.valueAppend(tqstDefaultValue(features[i].type, features[i].key), 1, 0, 0);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (db) data.expressionStorageAttach(TqAgStyleManager::styleExpressionStorage(storageType, db));
}

void statementColumn(TqDbTableStyle* style, const wchar_t* upper, const wchar_t* header,
                     bool shifted, const StatementFeature& feature) {
    auto* column = new TqRsTableStyleColumn();
    if (upper) column->setUpperHeaderText(upper);
    column->setHeaderText(header);
    column->setContentValue(tqstDefaultValueFormatString(feature.type, feature.key));
    if (shifted) column->setIsShifted(true);
    style->append(column);
}

int statementInteger(COleVariant& value, int number) {
    value = COleVariant(number);
    return 1;
}

int statementText(COleVariant& value, const CString& text) {
    value = COleVariant(text);
    return 1;
}

int statementNumber(COleVariant& value, double number) {
    if (number == kStatementNoValue) return 0;
    value = COleVariant(number);
    return 1;
}

int statementStation(COleVariant& value, double station, TqDbAlignment* alignment,
                     const TqStValue* format) {
    if (station == kStatementNoValue) return 0;
    value = COleVariant(tqdbStationToString(station, alignment, 0, const_cast<TqStValue*>(format)));
    return 1;
}

}  // namespace tqag

/*
 * Carries out the steps the alignment statements share: finding settings and expression storage
 * through the host's working database, offering features to the feature data, and turning callback
 * results into variants. Settings and storage are looked up anew on each call, so they follow
 * whichever drawing is the working one. Numbers and stations share one no-value marker, tested
 * before the variant is touched.
 */
#include "tqagstatementkit.h"

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace tqag {

namespace {

ZcDbDatabase* statementWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

TqDbSettingsAlignment* statementOpenSettings(const wchar_t* source, int line) {
    ZcDbDatabase* db = statementWorkingDatabase();
    const ZcDbObjectId id = db ? TqAgStyleManager::settings(db) : ZcDbObjectId::kNull;
    TqDbSettingsAlignment* settings = nullptr;
    // This start value gives the message below a status when there is no working database or no
    // settings id, since no open is tried then.
    Zcad::ErrorStatus es = Zcad::eNullObjectId;
    if (!id.isNull()) es = zcdbOpenObject(settings, id, ZcDb::kForRead);
    // The settings are handed out still open for read, so the caller has to close them.
    if (es == Zcad::eOk && settings) return settings;
    // A drawing without usable settings is no reason to stop the host: the
    // statement is not built and says why.
    zcutPrintf(
        L"\nTqAlignmentObjects: the alignment settings cannot be opened (%s@%d: %s); the "
        L"statement is not built\n",
        source, line, zcadErrorStatusText(es));
    return nullptr;
}

void statementOffer(TqStFeatureData& data, const StatementFeature* features, int count) {
    for (int i = 0; i < count; ++i)
        data.valueAppend(tqstDefaultValue(features[i].type, features[i].key), 1, 0, 0);
}

void statementAttachStorage(TqStFeatureData& data, TqAg::StyleType storageType) {
    if (ZcDbDatabase* db = statementWorkingDatabase())
        data.expressionStorageAttach(TqAgStyleManager::styleExpressionStorage(storageType, db));
}

CString statementFormat(const StatementFeature& feature) {
    return tqstDefaultValueFormatString(feature.type, feature.key);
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
    // The match is exact: 0.0 is a real value and answers 1, while -1e20 answers 0.
    if (number == kStatementNoValue) return 0;
    value = COleVariant(number);
    return 1;
}

int statementStation(COleVariant& value, double station, TqDbAlignment* alignment,
                     const TqStValue* format) {
    if (station == kStatementNoValue) return 0;
    // The cast is needed because the format arrives as a pointer to const and the station function
    // is given a non-const one.
    value = COleVariant(tqdbStationToString(station, alignment, 0, const_cast<TqStValue*>(format)));
    return 1;
}

}  // namespace tqag

/*
 * Gives the general labels a shared test for an unset point and a shared way to fill a style's
 * feature data.
 */
#include "../internal/tqtpgenerallabels.h"

#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace tqtp {

// A point is unset when both coordinates equal the no-value constant, within the default tolerance
// of isEqualTo.
bool isNullLabelPoint(const ZcGePoint2d& point) {
    return point.isEqualTo(ZcGePoint2d(kGeneralLabelNoValue, kGeneralLabelNoValue));
}

void appendGeneralLabelFeatures(TqStFeatureData& data,
                                std::initializer_list<GeneralLabelValue> values,
                                std::initializer_list<GeneralLabelLocation> locations,
                                unsigned int insertion, int styleType) {
    for (const GeneralLabelValue& v : values)
        data.valueAppend(tqstDefaultValue(v.valueType, v.caption), 1, 0, 0);
    // The location whose number equals insertion is flagged; with 23 passed, that is the entry
    // numbered 23.
    for (const GeneralLabelLocation& l : locations)
        data.locationAppend(l.caption, l.number, l.number == insertion);
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    // Without the application the values and locations stay appended, just without expressions.
    if (!app) return;
    const ZcDbObjectId storage = app->styleManager().styleExpressionStorage(
        styleType, zcdbHostApplicationServices()->workingDatabase());
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

}  // namespace tqtp

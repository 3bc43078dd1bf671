/*
 * Reaches the per-document data through the module's application object; null is passed on when
 * the application, the manager or the data is absent.
 */
#include "tqsiteplanobjects/tqcvdocdata.h"

#include "tqsiteplanobjects/tqcvobjectsapp.h"

TqCvDocData::~TqCvDocData() = default;

ZcApDataManager<TqCvDocData>* tqcvDocDataManager() {
    TqCvObjectsApp* app = tqcvGetApplication();
    return app ? app->docDataManager() : nullptr;
}

TqCvDocData* tqcvCurrentDocData() {
    ZcApDataManager<TqCvDocData>* manager = tqcvDocDataManager();
    return manager ? manager->docData() : nullptr;
}

/*
 * Forwards each exported function to its class's instance(), so a caller in an object module
 * shares the manager that the style module's own code uses.
 */
#include "tqstyles/tqstmanagers.h"

#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"

extern "C" TqStObjectDataManager* tqstObjectDataManager() {
    return TqStObjectDataManager::instance();
}

extern "C" TqStSemanticDataManager* tqstSemanticDataManager() {
    return TqStSemanticDataManager::instance();
}

extern "C" TqStQuantityDataManager* tqstQuantityDataManager() {
    return TqStQuantityDataManager::instance();
}

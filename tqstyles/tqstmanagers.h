#pragma once
// The style module's single managers, exported under plain names for the
// object modules: each answers its class's one instance, made on first use
// and destroyed when the module unloads; callers never delete it.
#include "tqstyles/tqstdocumentmanager.h"

class TqStObjectDataManager;
class TqStQuantityDataManager;
class TqStSemanticDataManager;

extern "C" {
TqStObjectDataManager* tqstObjectDataManager();
TqStSemanticDataManager* tqstSemanticDataManager();
TqStQuantityDataManager* tqstQuantityDataManager();
}

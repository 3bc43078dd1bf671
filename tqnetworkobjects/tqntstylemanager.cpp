#include "tqnetworkobjects/tqntstylemanager.h"

int TqNtStyleManager::createDatabase(ZcDbDatabase*) {
    return 1;
}

ZcDbObjectId TqNtStyleManager::styleRoot(TqNt::StyleType, ZcDbDatabase*) const {
    return ZcDbObjectId::kNull;
}

ZcDbObjectId TqNtStyleManager::styleStandard(TqNt::StyleType, ZcDbDatabase*) const {
    return ZcDbObjectId::kNull;
}

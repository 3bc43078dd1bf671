#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"

TqAgTableSuperElevationManager::TqAgTableSuperElevationManager() {
    m_tableNames.setGrowLength(8);
    m_tableFiles.setGrowLength(8);
}

TqAgTableSuperElevationManager::~TqAgTableSuperElevationManager() {
    removeAll();
}

void TqAgTableSuperElevationManager::removeAll() {
    m_tableNames.setLogicalLength(0);
    m_tableFiles.setLogicalLength(0);
}

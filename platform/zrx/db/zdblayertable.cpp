/*
 * Defines the layer table's members by expanding the shared symbol-table macro.
 */
#include "zrx/db/zdblayertable.h"

#include "zrx/db/zdblayertablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbLayerTable, ZcDbLayerTableRecord, ZcDbLayerTableIterator,
                       L"AcDbLayerTable")

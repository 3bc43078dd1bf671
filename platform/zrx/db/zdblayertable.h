#pragma once
// The layer table.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbLayerTable, ZcDbLayerTableRecord, ZcDbLayerTableIterator)

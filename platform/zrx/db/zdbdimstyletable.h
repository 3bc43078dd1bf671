#pragma once
// The dimension style table.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbDimStyleTable, ZcDbDimStyleTableRecord, ZcDbDimStyleTableIterator)

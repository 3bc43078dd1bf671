#pragma once
// The text style table.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbTextStyleTable, ZcDbTextStyleTableRecord, ZcDbTextStyleTableIterator)

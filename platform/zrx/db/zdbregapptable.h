#pragma once
// The table of registered applications.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbRegAppTable, ZcDbRegAppTableRecord, ZcDbRegAppTableIterator)

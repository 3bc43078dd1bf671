#pragma once
// The linetype table.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbLinetypeTable, ZcDbLinetypeTableRecord, ZcDbLinetypeTableIterator)

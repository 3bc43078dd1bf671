#pragma once
// The table of named coordinate systems.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbUCSTable, ZcDbUCSTableRecord, ZcDbUCSTableIterator)

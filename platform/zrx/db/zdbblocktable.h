#pragma once
// The block table: model space, paper space, named and anonymous blocks.
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbBlockTable, ZcDbBlockTableRecord, ZcDbBlockTableIterator)

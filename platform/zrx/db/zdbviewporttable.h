#pragma once
// The viewport table ("*Active" is the current view).
#include "zrx/db/zdbsymboltable.h"

TQ_DECLARE_SYMBOL_TABLE(ZcDbViewportTable, ZcDbViewportTableRecord, ZcDbViewportTableIterator)

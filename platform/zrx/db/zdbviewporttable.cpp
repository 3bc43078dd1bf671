/*
 * Defines the viewport table and its iterator through one macro.
 */
#include "zrx/db/zdbviewporttable.h"

#include "zrx/db/zdbviewporttablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbViewportTable, ZcDbViewportTableRecord, ZcDbViewportTableIterator,
                       L"AcDbViewportTable")

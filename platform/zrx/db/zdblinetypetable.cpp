/*
 * Defines the linetype table and its iterator through the shared symbol-table macro.
 */
#include "zrx/db/zdblinetypetable.h"

#include "zrx/db/zdblinetypetablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbLinetypeTable, ZcDbLinetypeTableRecord, ZcDbLinetypeTableIterator,
                       L"AcDbLinetypeTable")

/*
 * Expands the shared symbol table macro for UCS records.
 */
#include "zrx/db/zdbucstable.h"

#include "zrx/db/zdbucstablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbUCSTable, ZcDbUCSTableRecord, ZcDbUCSTableIterator, L"AcDbUCSTable")

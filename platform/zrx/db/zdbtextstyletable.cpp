/*
 * Expands the shared symbol table macro for text style records.
 */
#include "zrx/db/zdbtextstyletable.h"

#include "zrx/db/zdbtextstyletablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbTextStyleTable, ZcDbTextStyleTableRecord, ZcDbTextStyleTableIterator,
                       L"AcDbTextStyleTable")

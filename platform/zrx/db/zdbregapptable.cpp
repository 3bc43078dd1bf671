/*
 * Generates the table and iterator members from the symbol table macro.
 */
#include "zrx/db/zdbregapptable.h"

#include "zrx/db/zdbregapptablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbRegAppTable, ZcDbRegAppTableRecord, ZcDbRegAppTableIterator,
                       L"AcDbRegAppTable")

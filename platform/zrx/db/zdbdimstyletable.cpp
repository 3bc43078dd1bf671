/*
 * Defines the dimension style table's class and iterator through the shared macro.
 */
#include "zrx/db/zdbdimstyletable.h"

#include "zrx/db/zdbdimstyletablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbDimStyleTable, ZcDbDimStyleTableRecord, ZcDbDimStyleTableIterator,
                       L"AcDbDimStyleTable")

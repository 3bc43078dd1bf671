/*
 * Builds the block table's class, record and iterator code through one macro.
 */
#include "zrx/db/zdbblocktable.h"

#include "zrx/db/zdbblocktablerecord.h"

TQ_DEFINE_SYMBOL_TABLE(ZcDbBlockTable, ZcDbBlockTableRecord, ZcDbBlockTableIterator,
                       L"AcDbBlockTable")

#pragma once
// Filing helpers the network's records share.
#include <cstddef>
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"

// Reads a text item into the string; the string is untouched when the read
// fails.
Zcad::ErrorStatus tqntReadText(ZcDbDwgFiler* filer, CString& text);

// A stored count of items that take at least `itemBytes` each: a negative
// count reads as none; one the bytes left cannot hold is damage, which sets
// the filer's status to eInvalidInput and stops the read.
Zcad::ErrorStatus tqntReadStoredCount(ZcDbDwgFiler* filer, std::int32_t& count,
                                      std::size_t itemBytes);

#pragma once
// Filing helpers the network's records share.
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"

// Reads a text item into the string; the string is untouched when the read
// fails.
Zcad::ErrorStatus tqntReadText(ZcDbDwgFiler* filer, CString& text);

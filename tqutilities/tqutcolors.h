#pragma once
// Colours as texts: by block and by layer, the seven standard colours in
// English, Russian and the host's language, index numbers, "r,g,b" and
// colour-book colours written "book|name"; and the part of a selection
// filter that selects entities of a colour.
#include "wincore/cstring.h"
#include "zrx/cm.h"
#include "zrx/db/zdbresbuf.h"

// By layer (256) when nothing reads the text.
ZcCmColor tqedStringToColor(const CString& text);
// "book|name" for a colour-book colour, else the host's display text.
CString tqedColorToString(const ZcCmColor& color);
// Appends to `pList` (or starts a list): (420, rgb) for a true colour,
// (430, "book$name") for a book colour, and for an index colour (62, index)
// followed by the test that no true colour is set. The caller releases the
// list; null when nothing was given and nothing applied.
resbuf* tqedResbufByTrueColor(const ZcCmColor& color, resbuf* pList = nullptr);
ZcCmColor tqutConvertColorIndex(int nIndex);
ZcCmColor tqedGetAcCmColor(int nIndex);

#pragma once
// A multiline text laid out with the host's text metric (the platform's one
// font, ZcGiTextStyle): format codes dropped, one single-line text per
// paragraph, lines the text's line spacing factor × 5/3 × height apart,
// placed by the attachment. The drawing primitives measure and explode
// multiline texts through this.
#include <string>
#include <vector>

#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbextents.h"

class ZcDbMText;

namespace tqstyles {

// The contents without format codes, one entry per paragraph.
std::vector<std::wstring> mtextPlainLines(const ZcDbMText& text);
// The height of the lines and the width of the widest.
double mtextActualHeight(const ZcDbMText& text);
double mtextActualWidth(const ZcDbMText& text);
// One new single-line text per line (the caller's), with the text's properties.
void mtextExplode(const ZcDbMText& text, ZcDbVoidPtrArray& pieces);
// The extents of the exploded lines.
ZcDbExtents mtextExtents(const ZcDbMText& text);
// How far the font's descenders reach below the base line of a text of the
// height: frames and masks reach that far below a text's last line.
double textDescent(double height);

}  // namespace tqstyles

#pragma once
// Text drawn by cairo with the platform's one font (wincore/textfont.h): the
// glyphs are placed where the font's advances put them, so that the ink of a
// picture's text spans what layouts measured.
#include <string>

typedef struct _cairo cairo_t;

namespace tqheadless {

// Draws one line with its base line start at the user-space origin and its
// em `em` user units high; tabs move to the font's stops. The italic face
// leans the same glyphs over the same places (wc::textItalicShift). False
// when the font cannot be read (nothing is drawn then).
bool showTextLine(cairo_t* cr, const std::wstring& text, double em, bool bold = false,
                  bool italic = false);

}  // namespace tqheadless

#pragma once
// The one font the platform measures and draws text with. Drawings and
// windows measure text with it (text extents, wrapping, ellipses, borders)
// and the pictures draw with the very same glyphs, so what a layout sizes is
// what a person sees. The font files are read by path, never chosen by a
// font matcher, so that metrics are the same whatever else is installed:
// DejaVu Sans (Debian's fonts-dejavu-core), then DejaVu Serif and DejaVu
// Sans Mono for the characters DejaVu Sans lacks.
#include <string>
#include <vector>

namespace wc {

// The family name pictures that name a font (SVG) give.
inline constexpr const char* kTextFontFamily = "DejaVu Sans";

// The italic face is the upright one (regular or bold) slanted right by the
// angle of DejaVu's oblique faces, 11 degrees, about half the height of the
// capitals, where those faces slant their capitals about: a glyph's ink
// stays over its advance as the upright one's does. Glyph for glyph it has
// the upright face's advances and characters, so italic text measures and
// falls back exactly as upright text does (the oblique font files are not
// part of fonts-dejavu-core, and some of their advances and characters
// differ from the upright faces').
// tan(11°): how much further right a point of an italic glyph lies per em
// higher up.
inline constexpr double kTextItalicSlant = 0.19438030913771848;

// One character as the font draws it: the file it comes from (an index into
// textFontFiles()), its glyph in that file and its advance in ems. A
// character no file has gets the first file's missing-glyph box (index 0).
struct TextGlyph {
    int file = 0;
    unsigned index = 0;
    double advance = 0.0;
};

// Vertical metrics in ems, measured from the base line: ascent and descent
// (both positive) bound the glyphs of ordinary text, accented capitals and
// descenders included; capHeight is the height of the capital letters.
struct TextFontMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    double capHeight = 0.0;
};

// The font files in fallback order, regular faces first and then the bold
// ones (TextGlyph::file indexes this list).
const std::vector<std::string>& textFontFiles();
// False when a font file could not be read: text then measures with a plain
// advance of 0.6 em and a message says once which file is missing.
bool textFontAvailable();

TextGlyph textGlyph(char32_t c, bool bold = false);
double textAdvance(char32_t c, bool bold = false);
TextFontMetrics textFontMetrics(bool bold = false);
// How far right the italic face moves a point of a glyph `y` ems above the
// base line, in ems (negative below half the capitals' height).
double textItalicShift(double y, bool bold = false);

// Tab stops are every eight average character widths of the font, as
// Windows sets them.
double textTabStop(bool bold = false);
// The pen position after a tab at `x` (both in ems).
double textAfterTab(double x, bool bold = false);

// One glyph of a laid-out line: where its pen position is, in ems from the
// line's start.
struct PlacedGlyph {
    char32_t c = 0;
    TextGlyph glyph;
    double x = 0.0;
};
// Lays a line out glyph by glyph: tabs move to the next stop and draw
// nothing; line breaks and other control characters draw nothing and take no
// room. `width` receives the line's advance in ems.
std::vector<PlacedGlyph> layoutTextLine(const std::wstring& text, bool bold, double* width);
// The advance of a line in ems, as layoutTextLine measures it.
double textLineAdvance(const std::wstring& text, bool bold = false);

}  // namespace wc

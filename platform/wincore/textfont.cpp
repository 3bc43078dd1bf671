/*
 * Measures and lays out single lines of text in ems, using FreeType and a fixed list of DejaVu
 * faces. One shared TextFontSet, built on first use, opens the faces, reads their metrics and
 * caches glyphs in blocks of 256. If a face cannot be opened, each character gets a plain advance
 * instead, so layout still works. Layout adds up the advances from left to right, moves the pen to
 * the next stop at a tab and skips control characters.
 */
#include "wincore/textfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace wc {

namespace {

constexpr const char* kTextFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Regular faces, then bold ones; each group in fallback order.
constexpr std::array<const char*, 6> kTextFontNames = {
    "DejaVuSans.ttf",      "DejaVuSerif.ttf",      "DejaVuSansMono.ttf",
    "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSansMono-Bold.ttf"};
// Both the offset from a regular face to its bold one and the number of faces tried per weight:
// regular uses 0 to 2, bold 3 to 5.
constexpr int kTextFontGroup = 3;
// The advance text takes when the font cannot be read.
constexpr double kTextFontPlainAdvance = 0.6;

// Glyphs of 256 consecutive characters, filled on first use.
using TextGlyphBlock = std::array<TextGlyph, 256>;

struct TextFontSet {
    FT_Library library = nullptr;
    std::array<FT_Face, kTextFontNames.size()> faces{};
    // True only when the library and all six faces opened; a single failure puts the whole set on
    // the plain advance.
    bool complete = false;
    std::array<TextFontMetrics, 2> metrics{};
    // The font's average character width in ems, by weight.
    std::array<double, 2> average{0.5, 0.5};
    // Guards the faces and the list of owned blocks; finished blocks are read without it.
    std::mutex lock;
    // Characters of the basic plane by weight and block; the rest are looked up
    // each time (under the lock: a face is not to be used by two threads).
    std::array<std::array<std::atomic<const TextGlyphBlock*>, 256>, 2> blocks{};
    // Keeps the blocks alive for the bare pointers in the table above. Blocks are not removed or
    // changed once published, so readers can use them without the lock.
    std::vector<std::unique_ptr<TextGlyphBlock>> owned;

    TextFontSet() {
        complete = FT_Init_FreeType(&library) == 0;
        for (std::size_t i = 0; i < faces.size() && complete; ++i) {
            const std::string path = std::string(kTextFontFolder) + kTextFontNames[i];
            if (FT_New_Face(library, path.c_str(), 0, &faces[i]) != 0) {
                faces[i] = nullptr;
                complete = false;
                std::fprintf(stderr,
                             "text font: %s cannot be read (install fonts-dejavu-core); text is "
                             "measured with a plain advance\n",
                             path.c_str());
            }
        }
        for (int bold = 0; bold < 2 && complete; ++bold) {
            FT_Face face = faces[static_cast<std::size_t>(bold * kTextFontGroup)];
            const double em = face->units_per_EM;
            TextFontMetrics& m = metrics[static_cast<std::size_t>(bold)];
            m.ascent = face->ascender / em;
            // FreeType gives the descender as negative below the baseline; the sign is turned so
            // that descent is a positive distance.
            m.descent = -face->descender / em;
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            if (os2 && os2->xAvgCharWidth > 0)
                average[static_cast<std::size_t>(bold)] = os2->xAvgCharWidth / em;
            // The capital letters are as high as "H".
            const FT_UInt h = FT_Get_Char_Index(face, U'H');
            // Unscaled loading leaves the bearing in font units, so dividing by the em size gives
            // ems. The constant serves when "H" is missing or cannot be loaded.
            m.capHeight = h && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0
                              ? face->glyph->metrics.horiBearingY / em
                              : 0.73;
        }
        if (!complete) metrics.fill({0.93, 0.24, 0.73});
    }
    ~TextFontSet() {
        // Faces go before the library, which would otherwise destroy them itself and leave these
        // handles dangling.
        for (FT_Face face : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Under the lock.
    TextGlyph find(char32_t c, bool bold) {
        if (!complete) return {0, 0, kTextFontPlainAdvance};
        const int first = bold ? kTextFontGroup : 0;
        for (int i = first; i < first + kTextFontGroup; ++i) {
            FT_Face face = faces[static_cast<std::size_t>(i)];
            const FT_UInt index = FT_Get_Char_Index(face, c);
            // Index 0 means the face lacks the character, so the next face of the same weight is
            // tried.
            if (index == 0) continue;
            return {i, index, unscaledAdvance(face, index)};
        }
        // No face has the character: glyph 0 of the weight's first face takes its place, with that
        // glyph's own advance.
        return {first, 0, unscaledAdvance(faces[static_cast<std::size_t>(first)], 0)};
    }

    static double unscaledAdvance(FT_Face face, FT_UInt index) {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0.0;
        return static_cast<double>(advance) / face->units_per_EM;
    }

    TextGlyph glyph(char32_t c, bool bold) {
        const std::size_t weight = bold ? 1 : 0;
        if (c < 0x10000) {
            // The high byte picks the block and the low byte the entry: U+0416 is entry 0x16 of
            // block 4.
            std::atomic<const TextGlyphBlock*>& slot = blocks[weight][c >> 8];
            const TextGlyphBlock* block = slot.load(std::memory_order_acquire);
            if (!block) {
                std::lock_guard<std::mutex> guard(lock);
                // Another thread may have filled the block while this one waited for the lock, so
                // the slot is read again.
                block = slot.load(std::memory_order_relaxed);
                if (!block) {
                    auto made = std::make_unique<TextGlyphBlock>();
                    const char32_t base = c & ~char32_t{0xFF};
                    for (char32_t k = 0; k < 256; ++k) (*made)[k] = find(base + k, bold);
                    block = made.get();
                    // Ownership is stored before the pointer is published, so a failing push_back
                    // cannot leave the slot pointing at freed memory. The release store pairs with
                    // the acquire load above, so readers see a filled block.
                    owned.push_back(std::move(made));
                    slot.store(block, std::memory_order_release);
                }
            }
            return (*block)[c & 0xFF];
        }
        std::lock_guard<std::mutex> guard(lock);
        return find(c, bold);
    }
};

TextFontSet& textFontSet() {
    static TextFontSet set;
    return set;
}

bool drawsNothing(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

const std::vector<std::string>& textFontFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> v;
        for (const char* name : kTextFontNames) v.push_back(std::string(kTextFontFolder) + name);
        return v;
    }();
    return files;
}

bool textFontAvailable() {
    return textFontSet().complete;
}

TextGlyph textGlyph(char32_t c, bool bold) {
    return textFontSet().glyph(c, bold);
}

double textAdvance(char32_t c, bool bold) {
    if (drawsNothing(c)) return 0.0;
    return textGlyph(c, bold).advance;
}

TextFontMetrics textFontMetrics(bool bold) {
    return textFontSet().metrics[bold ? 1 : 0];
}

double textItalicShift(double y, bool bold) {
    // The shift is zero at half the capital height, so letters lean about their middle: with a
    // height of 0.73, y = 0.73 and y = 0 move equally far in opposite directions.
    return kTextItalicSlant * (y - textFontMetrics(bold).capHeight / 2.0);
}

double textTabStop(bool bold) {
    // Stops are eight average characters apart; with the default average of 0.5 that is every 4
    // ems.
    return 8.0 * textFontSet().average[bold ? 1 : 0];
}

double textAfterTab(double x, bool bold) {
    const double stop = textTabStop(bold);
    if (stop <= 0.0) return x;
    // A pen already on a stop (within rounding) moves to the next one.
    const double k = static_cast<double>(static_cast<long long>(x / stop + 1e-9)) + 1.0;
    // With stops every 4 ems, x = 5 gives k = 2 and lands on 8, and so does x = 4.
    return k * stop;
}

// Tabs and control characters place no glyph, so the result can be shorter than the text. The
// optional width is the final pen position, including a trailing tab.
std::vector<PlacedGlyph> layoutTextLine(const std::wstring& text, bool bold, double* width) {
    std::vector<PlacedGlyph> placed;
    placed.reserve(text.size());
    double x = 0.0;
    for (wchar_t w : text) {
        const auto c = static_cast<char32_t>(w);
        if (c == U'\t') {
            x = textAfterTab(x, bold);
            continue;
        }
        if (drawsNothing(c)) continue;
        const TextGlyph g = textGlyph(c, bold);
        placed.push_back({c, g, x});
        x += g.advance;
    }
    if (width) *width = x;
    return placed;
}

// Follows the same pen rules as layoutTextLine without building glyphs; the two must change
// together or widths will disagree.
double textLineAdvance(const std::wstring& text, bool bold) {
    double x = 0.0;
    for (wchar_t w : text) {
        const auto c = static_cast<char32_t>(w);
        if (c == U'\t')
            x = textAfterTab(x, bold);
        else
            x += textAdvance(c, bold);
    }
    return x;
}

}  // namespace wc

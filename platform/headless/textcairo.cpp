#include "internal/textcairo.h"

#if __has_include(<cairo.h>)
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <vector>

#include "wincore/textfont.h"

namespace tqheadless {

namespace {

// The font files as cairo faces, opened once by path and kept for the
// process (cairo keeps using a face's FreeType face while it draws).
class TextCairoFaces {
public:
    TextCairoFaces() {
        if (!wc::textFontAvailable() || FT_Init_FreeType(&m_library) != 0) return;
        for (const std::string& path : wc::textFontFiles()) {
            FT_Face face = nullptr;
            if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0) {
                m_faces.clear();
                return;
            }
            m_faces.push_back(cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING));
        }
    }
    cairo_font_face_t* face(int file) const {
        return file >= 0 && static_cast<std::size_t>(file) < m_faces.size()
                   ? m_faces[static_cast<std::size_t>(file)]
                   : nullptr;
    }

private:
    FT_Library m_library = nullptr;
    std::vector<cairo_font_face_t*> m_faces;
};

const TextCairoFaces& textCairoFaces() {
    static const TextCairoFaces faces;
    return faces;
}

std::mutex& textCairoLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

bool showTextLine(cairo_t* cr, const std::wstring& text, double em, bool bold, bool italic) {
    const TextCairoFaces& faces = textCairoFaces();
    if (!faces.face(0)) return false;
    const std::vector<wc::PlacedGlyph> placed = wc::layoutTextLine(text, bold, nullptr);
    // Unhinted outlines at the font's own advances: the picture must not
    // move a glyph from where the metric put it.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // The italic face leans the upright glyphs (the font's y grows
    // downwards). The font matrix shears about the base line; moving each
    // glyph by the italic shift at the base line makes it lean about where
    // the face leans.
    cairo_matrix_t font;
    cairo_matrix_init(&font, em, 0.0, italic ? -wc::kTextItalicSlant * em : 0.0, em, 0.0, 0.0);
    cairo_set_font_matrix(cr, &font);
    const double shift = italic ? wc::textItalicShift(0.0, bold) * em : 0.0;
    // FreeType faces are not to be used by two threads at once.
    std::lock_guard<std::mutex> guard(textCairoLock());
    std::size_t i = 0;
    while (i < placed.size()) {
        const int file = placed[i].glyph.file;
        std::vector<cairo_glyph_t> run;
        for (; i < placed.size() && placed[i].glyph.file == file; ++i)
            run.push_back({placed[i].glyph.index, placed[i].x * em + shift, 0.0});
        cairo_set_font_face(cr, faces.face(file));
        cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
    }
    return true;
}

}  // namespace tqheadless

#else

namespace tqheadless {
bool showTextLine(cairo_t*, const std::wstring&, double, bool, bool) {
    return false;
}
}  // namespace tqheadless

#endif

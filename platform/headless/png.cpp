/*
 * Draws recorded drawing primitives into a PNG through cairo, and decodes PNG bytes back into
 * plain RGB pixels. For a picture, non-finite primitives are dropped, a frame is fitted to the
 * requested width, and each primitive is traced through that frame into pixel coordinates and then
 * painted. Colours, stroke widths and text come from the same helpers as the SVG output, so a
 * change there shows here too. Without cairo both directions are replaced by stubs that report an
 * error.
 */
#include "headless/png.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal/textcairo.h"
#include "headless/svg.h"
#include "wincore/codepage.h"

#if __has_include(<cairo.h>)
#include <cairo.h>
#define TQ_HAVE_CAIRO 1
#endif

namespace tqheadless {

#ifdef TQ_HAVE_CAIRO

namespace {

// svgColor must return one leading character followed by hex digits. The digits ff8000 give red
// 1.0, green 128 / 255, about 0.5, and blue 0.
void setColor(cairo_t* cr, const RecordedPrimitive& p, bool area = false) {
    unsigned rgb = std::stoul(svgColor(p, area).substr(1), nullptr, 16);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// Only adds to the current path and paints nothing, so the same helper serves clips, outlines and
// fills. An empty point list adds nothing.
void trace(cairo_t* cr, const PictureFrame& f, const std::vector<ZcGePoint3d>& pts, bool close) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        double x = f.px(pts[i].x), y = f.py(pts[i].y);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    if (close && !pts.empty()) cairo_close_path(cr);
}

// Strokes or fills the traced path, as the SVG does.
void paint(cairo_t* cr, const RecordedPrimitive& p, bool fill) {
    setColor(cr, p, fill);
    if (fill) {
        // The fill keeps the path for a one-pixel stroke in the same colour along its edge. The
        // closing stroke consumes the path in both branches, so the next trace starts clean.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
    } else {
        cairo_set_line_width(cr, strokePixels(p));
    }
    cairo_stroke(cr);
}

void draw(cairo_t* cr, const PictureFrame& f, const RecordedPrimitive& p) {
    using K = RecordedPrimitive::Kind;
    bool filled = p.traits.fillType == kZcGiFillAlways;
    // Keeps the clip and the text transforms from reaching the next primitive.
    cairo_save(cr);
    if (!p.clip.empty()) {
        trace(cr, f, p.clip, true);
        // Clipping also empties the path, so the clip outline is not painted with the shape.
        cairo_clip(cr);
    }
    switch (p.kind) {
        case K::kPolyline:
            // Two equal points have no length to stroke and are drawn as a disc 3 pixels across.
            if (p.points.size() == 2 && p.points[0].isEqualTo(p.points[1])) {
                setColor(cr, p);
                cairo_arc(cr, f.px(p.points[0].x), f.py(p.points[0].y), 1.5, 0, 2 * M_PI);
                cairo_fill(cr);
            } else {
                trace(cr, f, p.points, false);
                paint(cr, p, false);
            }
            break;
        case K::kPolygon:
            trace(cr, f, p.points, true);
            paint(cr, p, filled);
            break;
        case K::kCircle:
        case K::kArc: {
            // A simple arc stays open and is therefore not filled, even when its traits ask for
            // it.
            bool closed = p.kind == K::kCircle || p.arcType != kZcGiArcSimple;
            trace(cr, f, p.outline, closed);
            paint(cr, p, filled && closed);
            break;
        }
        case K::kPline:
            trace(cr, f, p.outline, p.closed);
            paint(cr, p, false);
            break;
        case K::kShell:
            // `faces` is a run of counts, each followed by that many indexes into `points`. With
            // 3, 0, 1, 2, 4 and so on, the first face takes three points and the next count is
            // read at position 4. A negative count is used by its size. The indexes are not
            // checked here, so the recorder has to supply valid ones.
            for (std::size_t i = 0; i < p.faces.size();) {
                int k = std::abs(p.faces[i]);
                std::vector<ZcGePoint3d> face;
                for (int j = 1; j <= k; ++j) face.push_back(p.points[p.faces[i + j]]);
                trace(cr, f, face, true);
                paint(cr, p, filled);
                i += k + 1;
            }
            break;
        case K::kMesh:
            // Points lie row by row, and each cell between neighbours is one quadrilateral: 3 rows
            // of 4 points give 2 × 3 cells. Writing `r + 1 < p.rows` rather than subtracting from
            // the unsigned count keeps zero rows from wrapping.
            for (std::uint32_t r = 0; r + 1 < p.rows; ++r)
                for (std::uint32_t c = 0; c + 1 < p.columns; ++c) {
                    trace(
                        cr, f,
                        {p.points[r * p.columns + c], p.points[r * p.columns + c + 1],
                         p.points[(r + 1) * p.columns + c + 1], p.points[(r + 1) * p.columns + c]},
                        true);
                    paint(cr, p, filled);
                }
            break;
        case K::kXline:
        case K::kRay: {
            // An endless line is drawn as a finite one that reaches twice the frame's longer side.
            // From a base point inside the frame no corner is farther than about 1.42 times that
            // side, so the ends fall outside. A frame of 100 by 60 gives 200 each way, and a ray
            // goes forward only.
            double reach = 2 * std::max(f.x1 - f.x0, f.y1 - f.y0);
            ZcGeVector3d d = (p.points[1] - p.points[0]).normal();
            ZcGePoint3d a = p.kind == K::kRay ? p.points[0] : p.points[0] - d * reach;
            trace(cr, f, {a, p.points[0] + d * reach}, false);
            paint(cr, p, false);
            break;
        }
        case K::kText: {
            setColor(cr, p);
            // Cairo applies the last transform to the glyphs first: they are slanted, then
            // widened, then rotated and finally moved into place. Reordering these calls would,
            // for example, skew rotated text.
            cairo_translate(cr, f.px(p.center.x), f.py(p.center.y));
            // The angle is negated because picture y runs down: direction (0, 1) becomes -90
            // degrees, and the text climbs the picture.
            cairo_rotate(cr, -std::atan2(p.direction.y, p.direction.x));
            cairo_scale(cr, p.widthFactor, 1.0);
            // An oblique text leans its glyphs right by the obliquing angle.
            cairo_matrix_t slant;
            cairo_matrix_init(&slant, 1.0, 0.0, -std::tan(p.oblique), 1.0, 0.0, 0.0);
            cairo_transform(cr, &slant);
            // The lower bound keeps the em above zero for tiny text.
            showTextLine(cr, pictureText(p), std::max(p.height * f.scale, 0.1), p.bold, p.italic);
            break;
        }
    }
    cairo_restore(cr);
}

// Read position in a PNG held by the caller. The string is held by reference and must outlive the
// decoding.
struct PngSource {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    // Cairo expects exactly `length` bytes, so a short rest is an error: at 90 of 100 bytes a
    // request for 20 fails. `at` never passes the size, so the subtraction cannot wrap.
    if (source->bytes.size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// On failure returns an empty string with the reason in `error`. On success `error` is left as it
// was, so a caller should test the returned bytes.
std::string renderPng(const std::vector<RecordedPrimitive>& recorded, int width,
                      std::string& error) {
    // Only finite primitives are drawn (a damaged drawing may hold others).
    std::vector<RecordedPrimitive> kept;
    // The result may refer to `kept`, which therefore has to live until drawing is done.
    const std::vector<RecordedPrimitive>& prims = finitePrimitives(recorded, kept);
    if (width < 16 || width > kPngMaxSide) {
        error = "the picture width must be 16 to " + std::to_string(kPngMaxSide) + " pixels";
        return {};
    }
    PictureFrame f = pictureFrame(prims, width, true);
    // The height follows from the drawing's proportions, so it can only be checked once the frame
    // is known, and must be before the surface is allocated.
    if (f.height > kPngMaxSide) {
        error = "the drawing is too narrow for a picture " + std::to_string(width) +
                " pixels wide (it would be " + std::to_string(f.height) + " pixels high)";
        return {};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Set outside the save and restore in draw, so each primitive inherits round caps and joins.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& p : prims) draw(cr, f, p);
    std::string png;
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, appendPngBytes, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return {};
    }
    return png;
}

bool decodePng(const std::string& png, PngPixels& pixels, std::string& error) {
    PngSource source{png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPngBytes, &source);
    // Reset before the status check, so a failed decode leaves no old pixels behind.
    pixels = PngPixels();
    // Cairo returns a surface object even on failure, so the status is tested rather than the
    // pointer, and the surface is destroyed on this path as well.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return false;
    }
    // Pending drawing must be finished before the pixel memory is read directly.
    cairo_surface_flush(s);
    pixels.width = cairo_image_surface_get_width(s);
    pixels.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t px = 0;
            // Rows are `stride` bytes apart, which can be more than four times the width.
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
            // Premultiplied: what is not covered shows the white paper.
            const std::uint32_t a = alpha ? px >> 24 : 255;
            auto channel = [&](int shift) {
                // Adds the white that shows through. Half-covered red, 0x80800000, has a = 128:
                // red is 128 + 127 = 255, green and blue are 127, giving 0xFF7F7F. The limit stops
                // a channel larger than its alpha from spilling into the next one.
                return std::min<std::uint32_t>(255, ((px >> shift) & 0xFF) + (255 - a));
            };
            pixels.rgb.push_back((channel(16) << 16) | (channel(8) << 8) | channel(0));
        }
    cairo_surface_destroy(s);
    return true;
}

#else

// Clears `pixels` as the cairo version does, so callers see the same result of a failure in either
// build.
bool decodePng(const std::string&, PngPixels& pixels, std::string& error) {
    pixels = PngPixels();
    error = "this build has no cairo library for PNG pictures";
    return false;
}

std::string renderPng(const std::vector<RecordedPrimitive>&, int, std::string& error) {
    error = "this build has no cairo library for PNG pictures";
    return {};
}

#endif

// Records the model space and hands it to whichever renderPng was built above, so it needs no
// cairo check of its own.
std::string renderPng(ZcDbDatabase* db, int width, std::string& error) {
    return renderPng(recordModelSpace(db), width, error);
}

}  // namespace tqheadless

/*
 * Replays a device-context log into a cairo image and returns it as PNG bytes, or paints a window
 * into such a log first and can write the result to a file. Each logged operation is expanded by
 * afx::primitives and drawn inside its own cairo save and restore, so clip, dash and line cap end
 * with it. The current path is not part of that saved state, so each shape has to leave it empty
 * for the next one. Failures travel up through the `error` string, which the window functions pass
 * along.
 */
#include "headless/dcpng.h"

#include "afx/winuserapi.h"
#include "internal/textcairo.h"
#include "wincore/codepage.h"
#include "wincore/files.h"

#if __has_include(<cairo.h>)
#include <cairo.h>
// Chooses between the drawing code and a stub of renderDcPng; the window functions at the end
// compile either way.
#define TQ_HAVE_CAIRO 1
#endif

namespace tqheadless {

#ifdef TQ_HAVE_CAIRO

namespace {

// Largest picture side: a mistaken size must not exhaust memory.
constexpr int kMaxSide = 16384;

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Sets colour, width and dash for the next stroke. Dash lengths are in user units, which are
// pixels here because the callers stroke with no scaling in force. PS_NULL has no case of its own
// and would give a solid line, so the polygon and ellipse cases test for it before calling.
void setPen(cairo_t* cr, const afx::DcPen& pen) {
    setColor(cr, pen.color);
    cairo_set_line_width(cr, 1.0);
    static const double alternate[] = {1.0, 1.0};
    static const double dot[] = {3.0, 3.0};
    static const double dash[] = {18.0, 6.0};
    static const double dashDot[] = {18.0, 6.0, 3.0, 3.0};
    switch (pen.style) {
        case PS_ALTERNATE:
            cairo_set_dash(cr, alternate, 2, 0.0);
            break;
        case PS_DOT:
            cairo_set_dash(cr, dot, 2, 0.0);
            break;
        case PS_DASH:
            cairo_set_dash(cr, dash, 2, 0.0);
            break;
        case PS_DASHDOT:
        case PS_DASHDOTDOT:
            cairo_set_dash(cr, dashDot, 4, 0.0);
            break;
        default:
            // Clears a dash that an earlier primitive of the same operation may have set.
            cairo_set_dash(cr, nullptr, 0, 0.0);
            break;
    }
}

void drawPicture(cairo_t* cr, const afx::DcPrim& p) {
    const afx::Picture& pic = *p.picture;
    if (pic.width <= 0 || pic.height <= 0) return;
    // Cairo dictates the row length in bytes, so rows are addressed by `stride` and not by width
    // times four.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pic.width);
    std::vector<unsigned char> data(static_cast<std::size_t>(stride) *
                                    static_cast<std::size_t>(pic.height));
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // Transparent pixels (top byte 0xFF) get no alpha; the rest are opaque.
            const std::uint32_t px =
                pic.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width) +
                           static_cast<std::size_t>(x)];
            // ARGB32 holds premultiplied colour, so a transparent pixel must be zero in all
            // channels, not just in alpha. An opaque one gets a full top byte: 0x00123456 becomes
            // 0xFF123456.
            reinterpret_cast<std::uint32_t*>(
                data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride))[x] =
                (px >> 24) == 0xFF ? 0u : (0xFF000000u | (px & 0xFFFFFFu));
        }
    // The surface borrows `data` without copying it, so the vector must live until the surface is
    // destroyed below.
    cairo_surface_t* image = cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32,
                                                                 pic.width, pic.height, stride);
    cairo_save(cr);
    cairo_translate(cr, p.rect.left, p.rect.top);
    // Stretches the picture to its rectangle: 16 pixels across a rectangle 32 wide give a factor
    // of 2.
    cairo_scale(cr, static_cast<double>(p.rect.right - p.rect.left) / pic.width,
                static_cast<double>(p.rect.bottom - p.rect.top) / pic.height);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the current source pattern, so it can only be set after the source.
    // Nearest keeps enlarged pixels hard-edged instead of blending them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

void draw(cairo_t* cr, const afx::DcPrim& p) {
    switch (p.kind) {
        case afx::DcPrim::kFill:
            setColor(cr, p.color);
            cairo_rectangle(cr, p.rect.left, p.rect.top, p.rect.right - p.rect.left,
                            p.rect.bottom - p.rect.top);
            cairo_fill(cr);
            break;
        case afx::DcPrim::kLine:
            // Through the pixel centres, both ends drawn.
            setPen(cr, p.pen);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            // Pixel x covers x to x + 1, so the half puts the one-pixel pen on its middle.
            cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
            cairo_line_to(cr, p.points[1].x + 0.5, p.points[1].y + 0.5);
            cairo_stroke(cr);
            break;
        case afx::DcPrim::kPolygon:
            for (std::size_t i = 0; i < p.points.size(); ++i) {
                if (i == 0)
                    cairo_move_to(cr, p.points[i].x + 0.5, p.points[i].y + 0.5);
                else
                    cairo_line_to(cr, p.points[i].x + 0.5, p.points[i].y + 0.5);
            }
            cairo_close_path(cr);
            if (p.filled) {
                setColor(cr, p.color);
                // Keeps the path so that the outline can be stroked over the same points.
                cairo_fill_preserve(cr);
            }
            if (p.pen.style != PS_NULL) {
                setPen(cr, p.pen);
                cairo_stroke(cr);
            }
            // With a null pen nothing has consumed the path, and it would join the next shape.
            cairo_new_path(cr);
            break;
        case afx::DcPrim::kEllipse: {
            const double w = p.rect.right - p.rect.left, h = p.rect.bottom - p.rect.top;
            if (w <= 0 || h <= 0) break;
            cairo_save(cr);
            // Maps the unit circle onto the rectangle: from left 10 to right 30 the centre is 20
            // and the scale 10, so the arc spans 10 to 30.
            cairo_translate(cr, p.rect.left + w / 2, p.rect.top + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
            // Undoes the scale before stroking, or the pen would be stretched with the ellipse.
            // The path survives because its points were already transformed when added.
            cairo_restore(cr);
            if (p.filled) {
                setColor(cr, p.color);
                cairo_fill_preserve(cr);
            }
            if (p.pen.style != PS_NULL) {
                setPen(cr, p.pen);
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            break;
        }
        case afx::DcPrim::kText: {
            setColor(cr, p.color);
            cairo_save(cr);
            // The recorded point is the top of the line, while showTextLine wants its base line at
            // the origin.
            cairo_translate(cr, p.points[0].x, p.points[0].y + afx::textBaseline(p.font));
            if (p.font.lfItalic) {
                // Italic as the regular face leaning by about 12 degrees.
                cairo_matrix_t slant;
                // User y runs down, so the negative factor moves what is above the base line to
                // the right: a point 10 units up shifts by 2.
                cairo_matrix_init(&slant, 1.0, 0.0, -0.2, 1.0, 0.0, 0.0);
                cairo_transform(cr, &slant);
            }
            showTextLine(cr, p.text, afx::textEm(p.font), afx::textBold(p.font));
            cairo_restore(cr);
            cairo_new_path(cr);
            break;
        }
        case afx::DcPrim::kPicture:
            if (p.picture) drawPicture(cr, p);
            break;
    }
}

// Cairo hands over the PNG in pieces, which are joined in order in the string behind `closure`.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string renderDcPng(const afx::DcLog& log, int width, int height, std::string& error) {
    error.clear();
    if (width <= 0 || height <= 0) return {};
    // RGB24 takes four bytes a pixel, so even a picture at the limit on both sides needs 16384 ×
    // 16384 × 4 bytes, which is 1 GiB.
    if (width > kMaxSide || height > kMaxSide) {
        error = "picture too large";
        return {};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const afx::DcOp& op : log) {
        // A clip without rectangles hides the whole operation, unlike an operation that is not
        // clipped at all.
        if (op.state.clipped && op.state.clip.empty()) continue;
        cairo_save(cr);
        if (op.state.clipped) {
            for (const RECT& r : op.state.clip)
                cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            // All rectangles go into one path, which clips to their union. Clipping to them one by
            // one would leave only their intersection.
            cairo_clip(cr);
        }
        for (const afx::DcPrim& p : afx::primitives(op)) draw(cr, p);
        cairo_restore(cr);
    }
    std::string png;
    // A cairo context keeps its first error and ignores later drawing, so one check after the loop
    // covers all calls. It has to be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, append, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return {};
    }
    return png;
}

#else

std::string renderDcPng(const afx::DcLog&, int, int, std::string& error) {
    error = "built without cairo";
    return {};
}

#endif

std::string renderWindowPng(HWND window, std::string& error) {
    error.clear();
    RECT r{};
    // The rectangle itself is not used; the call only tells whether the handle names a window.
    if (!GetWindowRect(window, &r)) {
        error = "no such window";
        return {};
    }
    CDC dc;
    afx::paintWindowTree(window, dc);
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return renderDcPng(dc.log(), client.right, client.bottom, error);
}

bool writeWindowPng(HWND window, const std::filesystem::path& file, std::string& error) {
    const std::string png = renderWindowPng(window, error);
    // Failure is read from `error`, not from empty bytes, since a window without area gives no
    // bytes and no error in a build with cairo.
    if (!error.empty()) return false;
    // Whole or not at all, and a link there is replaced, not written through.
    if (wc::replaceFile(wc::fromUtf8(file.string()), png) != ERROR_SUCCESS) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tqheadless

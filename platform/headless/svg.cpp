#include "headless/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "internal/svgnumber.h"
#include "headless/recordingworlddraw.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textfont.h"
#include "wincore/visibletext.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbopen.h"

namespace tqheadless {

namespace {

std::string escape(const std::wstring& w) {
    std::string s = wc::toUtf8(w), out;
    for (char c : s) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// Twelve significant digits: survey coordinates of millions of metres keep
// their millimetres, and so does the view transform that maps them.
std::string n(double v) {
    return svgNumber(std::abs(v) < 1e-9 ? 0.0 : v);
}

// Seven significant digits for what is measured from a text's own origin
// (its glyphs' pen positions): a thousandth of a pixel in a text a thousand
// pixels long, where twelve made a picture of many texts a tenth larger.
std::string glyphX(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", std::abs(v) < 1e-9 ? 0.0 : v);
    return buf;
}

std::string hex(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFF);
    return buf;
}

int layerColor(const ZcDbObjectId& layer) {
    ZcDbLayerTableRecord* rec = nullptr;
    if (zcdbOpenObject(rec, layer, ZcDb::kForRead) != Zcad::eOk) return 7;
    int c = rec->color().colorIndex();
    rec->close();
    return c < 1 || c > 255 ? 7 : c;
}

struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    void add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool empty() const { return x0 > x1; }
};

// Points are written in the picture's pixels (see renderSvg).
std::string path(const std::vector<ZcGePoint3d>& pts, bool close, const PictureFrame& f) {
    std::string d;
    for (std::size_t i = 0; i < pts.size(); ++i)
        d += (i ? " L" : "M") + n(f.px(pts[i].x)) + " " + n(f.py(pts[i].y));
    if (close) d += " Z";
    return d;
}

// Lines keep their width on the screen however far a viewer zooms in, as
// the host draws lineweights: a line of a long road a pixel wide in the
// whole picture would otherwise grow with the zoom into a band wider than
// the road where its texts read. A viewer without the effect draws the same
// widths at the picture's own size, the picture's pixels being the units.
constexpr const char* kFixedWidth = " vector-effect=\"non-scaling-stroke\"";

}  // namespace

std::uint32_t legibleOnWhite(std::uint32_t rgb) {
    auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto encoded = [](double c) {
        c = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
        return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    };
    const double r = linear((rgb >> 16) & 0xFF), g = linear((rgb >> 8) & 0xFF),
                 b = linear(rgb & 0xFF);
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance <= kMaxLuminanceOnWhite) return rgb & 0xFFFFFF;
    // The same hue, darkened until it stands 3:1 against the page.
    const double k = kMaxLuminanceOnWhite / luminance;
    return (encoded(r * k) << 16) | (encoded(g * k) << 8) | encoded(b * k);
}

std::string svgColor(const RecordedPrimitive& p, bool area) {
    if (p.traits.hasTrueColor) return hex(p.traits.trueColor);
    int index = p.traits.colorIndex;
    if (index == 256) index = layerColor(p.traits.layer);
    if (index < 1 || index > 255) index = 7;  // by block outside a block
    // Colour 7 is the foreground: black on the white page.
    if (index == 7) return "#000000";
    const std::uint32_t rgb = ZcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(index));
    // Lines and texts of a palette colour made for a dark screen (yellow,
    // the light greys) are drawn darker, as a plotter does on white paper; a
    // filled area shows against the page as it is.
    return hex(area ? rgb : legibleOnWhite(rgb));
}

namespace {

int layerLineWeight(const ZcDbObjectId& layer) {
    ZcDbLayerTableRecord* rec = nullptr;
    if (zcdbOpenObject(rec, layer, ZcDb::kForRead) != Zcad::eOk) return ZcDb::kLnWtByLwDefault;
    int w = static_cast<int>(rec->lineWeight());
    rec->close();
    return w;
}

bool finite(const ZcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finite(const ZcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A primitive whose every number is finite: the picture computes with
// integers and sizes made of these, and a NaN or an infinity has none.
bool finite(const RecordedPrimitive& p) {
    auto all = [](const std::vector<ZcGePoint3d>& pts) {
        return std::all_of(pts.begin(), pts.end(), [](const ZcGePoint3d& q) { return finite(q); });
    };
    return all(p.points) && all(p.outline) && all(p.clip) && finite(p.center) && finite(p.normal) &&
           finite(p.startVector) && finite(p.direction) && std::isfinite(p.radius) &&
           std::isfinite(p.sweep) && std::isfinite(p.height) && std::isfinite(p.widthFactor) &&
           std::isfinite(p.oblique) && std::isfinite(p.width) &&
           std::isfinite(p.traits.linetypeScale) && std::isfinite(p.traits.thickness) &&
           std::all_of(p.bulges.begin(), p.bulges.end(), [](double b) { return std::isfinite(b); });
}

}  // namespace

std::vector<RecordedPrimitive> finitePrimitives(const std::vector<RecordedPrimitive>& recorded) {
    std::vector<RecordedPrimitive> prims;
    prims.reserve(recorded.size());
    for (const auto& p : recorded)
        if (finite(p)) prims.push_back(p);
    return prims;
}

const std::vector<RecordedPrimitive>& finitePrimitives(
    const std::vector<RecordedPrimitive>& recorded, std::vector<RecordedPrimitive>& kept) {
    if (std::all_of(recorded.begin(), recorded.end(), [](const auto& p) { return finite(p); }))
        return recorded;
    kept = finitePrimitives(recorded);
    return kept;
}

double strokePixels(const RecordedPrimitive& p) {
    int weight = static_cast<int>(p.traits.lineWeight);
    if (weight == ZcDb::kLnWtByLayer) weight = layerLineWeight(p.traits.layer);
    if (weight < 0) weight = ZcDb::kLnWt025;  // by block outside a block, or the default
    return std::max(1.0, weight * 0.04);
}

std::wstring pictureText(const RecordedPrimitive& primitive) {
    return wc::visibleText(primitive.shown, L"\t");
}

PictureFrame pictureFrame(const std::vector<RecordedPrimitive>& prims, int size, bool sizeIsWidth) {
    Box box;
    double widest = 1.0;
    for (const auto& p : prims) {
        widest = std::max(widest, strokePixels(p));
        if (p.kind == RecordedPrimitive::Kind::kXline || p.kind == RecordedPrimitive::Kind::kRay) {
            box.add(p.points[0].x, p.points[0].y);
            continue;
        }
        for (const auto& q : p.points) box.add(q.x, q.y);
        for (const auto& q : p.outline) box.add(q.x, q.y);
        if (p.kind == RecordedPrimitive::Kind::kText) {
            ZcGePoint3d e = p.center + p.direction * p.width;
            box.add(e.x, e.y);
            box.add(p.center.x, p.center.y + p.height);
        }
    }
    if (box.empty()) box = {0, 0, 1, 1};
    double w = std::max(box.x1 - box.x0, 1e-9), h = std::max(box.y1 - box.y0, 1e-9);
    double margin = 0.05 * std::max(w, h);
    w += 2 * margin, h += 2 * margin;
    size = std::max(size, 16);
    // Half the widest stroke (and a pixel) beyond the margin, so that no line is cut.
    double pad = std::ceil(widest / 2) + 1;
    PictureFrame f;
    f.scale = (size - 2 * pad) / (sizeIsWidth ? w : std::max(w, h));
    f.x0 = box.x0 - margin - pad / f.scale, f.x1 = box.x1 + margin + pad / f.scale;
    f.y0 = box.y0 - margin - pad / f.scale, f.y1 = box.y1 + margin + pad / f.scale;
    // The side that sets the scale is exactly `size`; the other one rounds up
    // (less a hair, so that rounding noise does not add a pixel).
    auto side = [&](double extent) {
        return std::max(1, static_cast<int>(std::ceil(extent * f.scale + 2 * pad - 1e-6)));
    };
    f.width = sizeIsWidth || w >= h ? size : side(w);
    f.height = !sizeIsWidth && h >= w ? size : side(h);
    return f;
}

WhitePage::WhitePage() : m_had(zcedGetCurrentColors(&m_screen)) {
    ZcColorSettings page = m_screen;
    page.dwGfxModelBkColor = 0x00FFFFFF;
    page.dwGfxLayoutBkColor = 0x00FFFFFF;
    zcedSetCurrentColors(&page);
}

WhitePage::~WhitePage() {
    zcedSetCurrentColors(m_had ? &m_screen : nullptr);
}

std::vector<RecordedPrimitive> recordModelSpace(ZcDbDatabase* db) {
    const WhitePage page;
    RecordingWorldDraw draw;
    if (db) {
        draw.recordingContext().setDatabase(db);
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) == Zcad::eOk) {
            std::vector<ZcDbObjectId> ids = space->entityIds();
            space->close();
            for (const ZcDbObjectId& id : ids) {
                ZcDbEntity* e = nullptr;
                if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
                if (e->visibility() == ZcDb::kVisible) draw.drawEntity(e);
                e->close();
            }
        }
    }
    return draw.takePrimitives();
}

std::string renderSvg(const std::vector<RecordedPrimitive>& recorded, const SvgOptions& options) {
    // Only finite primitives are drawn (a damaged drawing may hold others).
    std::vector<RecordedPrimitive> kept;
    const std::vector<RecordedPrimitive>& prims = finitePrimitives(recorded, kept);
    PictureFrame f = pictureFrame(prims, options.size);
    double scale = f.scale;
    int pw = f.width, ph = f.height;
    double reach = 2 * std::max(f.x1 - f.x0, f.y1 - f.y0);

    // Everything is written in the picture's pixels (Y down), so that a
    // stroke width is pixels to every viewer, one that keeps it on zooming
    // in or one that does not. Numbers stay within the picture's size,
    // which a viewer's single precision keeps to a hundredth of a pixel
    // where survey coordinates of millions of metres would not. The group
    // gives the drawing's box the picture shows and the pixels per drawing
    // unit for a reader who wants drawing coordinates back: x = x0 + px /
    // scale, y = y1 - py / scale.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pw) +
         "\" height=\"" + std::to_string(ph) + "\" viewBox=\"0 0 " + std::to_string(pw) + " " +
         std::to_string(ph) + "\">\n";
    if (!options.title.empty())
        s += "<title>" + escape(wc::visibleText(options.title)) + "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s += "<g data-world-box=\"" + n(f.x0) + " " + n(f.y0) + " " + n(f.x1) + " " + n(f.y1) +
         "\" data-world-scale=\"" + n(scale) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    // Room for the whole picture at once, about what an element and its
    // points and characters take, so that the picture of a long drawing
    // does not copy itself again each time it outgrows its room.
    std::size_t room = s.size() + 64;
    for (const auto& p : prims)
        room +=
            320 + 40 * (p.points.size() + p.outline.size() + p.clip.size()) + 16 * p.shown.size();
    s.reserve(room);
    int clipNo = 0;
    for (const auto& p : prims) {
        std::string color = svgColor(p);
        std::string areaColor = svgColor(p, true);
        std::string stroke = "stroke=\"" + color + "\" stroke-width=\"" + n(strokePixels(p)) +
                             "\"" + kFixedWidth + " fill=\"none\"";
        bool filled = p.traits.fillType == kZcGiFillAlways;
        std::string fill = "stroke=\"" + areaColor + "\" stroke-width=\"1\"" + kFixedWidth +
                           " fill=\"" + areaColor + "\"";
        std::string clipAttr;
        if (!p.clip.empty()) {
            std::string id = "clip" + std::to_string(++clipNo);
            s += "<clipPath id=\"" + id + "\"><path d=\"" + path(p.clip, true, f) +
                 "\"/></clipPath>\n";
            clipAttr = " clip-path=\"url(#" + id + ")\"";
        }
        switch (p.kind) {
            case RecordedPrimitive::Kind::kPolyline:
                // A point: a dot three pixels across at any zoom, the round
                // cap of a line of no length.
                if (p.points.size() == 2 && p.points[0].isEqualTo(p.points[1]))
                    s += "<path d=\"" + path({p.points[0], p.points[0]}, false, f) +
                         "\" stroke=\"" + color + "\" stroke-width=\"3\"" + kFixedWidth +
                         " fill=\"none\"" + clipAttr + "/>\n";
                else
                    s += "<path d=\"" + path(p.points, false, f) + "\" " + stroke + clipAttr +
                         "/>\n";
                break;
            case RecordedPrimitive::Kind::kPolygon:
                s += "<path d=\"" + path(p.points, true, f) + "\" " + (filled ? fill : stroke) +
                     clipAttr + "/>\n";
                break;
            case RecordedPrimitive::Kind::kCircle:
            case RecordedPrimitive::Kind::kArc:
                s += "<path d=\"" +
                     path(p.outline,
                          p.kind == RecordedPrimitive::Kind::kCircle || p.arcType != kZcGiArcSimple,
                          f) +
                     "\" " +
                     (filled && (p.kind == RecordedPrimitive::Kind::kCircle ||
                                 p.arcType != kZcGiArcSimple)
                          ? fill
                          : stroke) +
                     clipAttr + "/>\n";
                break;
            case RecordedPrimitive::Kind::kPline:
                s += "<path d=\"" + path(p.outline, p.closed, f) + "\" " + stroke + clipAttr +
                     "/>\n";
                break;
            case RecordedPrimitive::Kind::kShell:
                for (std::size_t i = 0; i < p.faces.size();) {
                    int k = std::abs(p.faces[i]);
                    std::vector<ZcGePoint3d> face;
                    for (int j = 1; j <= k; ++j) face.push_back(p.points[p.faces[i + j]]);
                    s += "<path d=\"" + path(face, true, f) + "\" " + (filled ? fill : stroke) +
                         clipAttr + "/>\n";
                    i += k + 1;
                }
                break;
            case RecordedPrimitive::Kind::kMesh:
                for (std::uint32_t r = 0; r + 1 < p.rows; ++r)
                    for (std::uint32_t c = 0; c + 1 < p.columns; ++c) {
                        std::vector<ZcGePoint3d> q = {p.points[r * p.columns + c],
                                                      p.points[r * p.columns + c + 1],
                                                      p.points[(r + 1) * p.columns + c + 1],
                                                      p.points[(r + 1) * p.columns + c]};
                        s += "<path d=\"" + path(q, true, f) + "\" " + (filled ? fill : stroke) +
                             clipAttr + "/>\n";
                    }
                break;
            case RecordedPrimitive::Kind::kXline:
            case RecordedPrimitive::Kind::kRay: {
                ZcGeVector3d d = (p.points[1] - p.points[0]).normal();
                ZcGePoint3d a =
                    p.kind == RecordedPrimitive::Kind::kRay ? p.points[0] : p.points[0] - d * reach;
                ZcGePoint3d b = p.points[0] + d * reach;
                s += "<path d=\"" + path({a, b}, false, f) + "\" " + stroke + clipAttr + "/>\n";
                break;
            }
            case RecordedPrimitive::Kind::kText: {
                // The picture's Y runs down: the text turns the other way,
                // at its height in pixels.
                double angle = -std::atan2(p.direction.y, p.direction.x) * 180.0 / M_PI;
                const double size = p.height * scale;
                // Every character at the pen position the font's advances give
                // it, as the PNG draws it, whatever a viewer would kern: one
                // position a character in the text's list. Blanks are kept and
                // preserved, so that the text reads, searches and copies as
                // written; a tab stands as a blank where it starts.
                std::string xs, chars;
                const std::wstring shown = pictureText(p);
                const std::vector<wc::PlacedGlyph> placed =
                    wc::layoutTextLine(shown, p.bold, nullptr);
                std::size_t next = 0;
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const auto c = static_cast<char32_t>(shown[i]);
                    double x = 0.0;
                    if (c == U'\t')
                        x = wc::textLineAdvance(shown.substr(0, i), p.bold);
                    else if (next < placed.size() && placed[next].c == c)
                        x = placed[next++].x;
                    else
                        continue;  // a character that draws as nothing
                    xs += (xs.empty() ? "" : " ") + glyphX(x * size);
                    chars += c == U'\t' ? std::string(" ")
                                        : escape(std::wstring(1, static_cast<wchar_t>(c)));
                }
                s += "<text transform=\"translate(" + n(f.px(p.center.x)) + " " +
                     n(f.py(p.center.y)) + ") rotate(" + n(angle) + ") scale(" + n(p.widthFactor) +
                     " 1) skewX(" + n(-p.oblique * 180.0 / M_PI) + ")\" font-family=\"" +
                     wc::kTextFontFamily + "\" font-size=\"" + n(size) + "\"" +
                     (p.bold ? " font-weight=\"bold\"" : "") +
                     (p.italic ? " font-style=\"italic\"" : "") + " fill=\"" + color + "\"" +
                     clipAttr + (xs.empty() ? std::string() : " x=\"" + xs + "\"") +
                     " xml:space=\"preserve\" style=\"white-space:pre\">" + chars + "</text>\n";
                break;
            }
        }
    }
    s += "</g>\n</svg>\n";
    return s;
}

std::string renderSvg(const std::vector<const ZcDbEntity*>& entities, const SvgOptions& options) {
    const WhitePage page;
    RecordingWorldDraw draw;
    for (const ZcDbEntity* e : entities)
        if (e && e->visibility() == ZcDb::kVisible) draw.drawEntity(e);
    return renderSvg(draw.primitives(), options);
}

std::string renderSvg(ZcDbDatabase* db, const SvgOptions& options) {
    return renderSvg(recordModelSpace(db), options);
}

bool writeSvg(const std::filesystem::path& path, const std::string& svg) {
    // Whole or not at all: a temporary beside the file, renamed over it (a
    // link in its place is replaced, never written through).
    return wc::replaceFile(wc::fromUtf8(path.string()), svg) == 0;
}

}  // namespace tqheadless

#pragma once
// Pictures of drawings for a person to look at: recorded primitives drawn
// in plan (looking down the Z axis) as SVG, in the colours of the 256-colour
// palette on a white background (colour 7 is drawn black), with
// lineweights as stroke widths, fills for filled polygons, shells and
// circles, and texts at their height, width factor and direction.
//
// The SVG is written in the picture's pixels, stroke widths too, and its
// lines keep their width on the screen however far a viewer zooms in
// (non-scaling strokes), as the host shows lineweights; the group of the
// drawing gives the drawing's box it shows and its pixels per drawing unit
// ("data-world-box", "data-world-scale"). The PNG writer (png.h) lays out
// the same frame and widths.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/recordedprimitive.h"
#include "zrx/ed/zedhostservices.h"

class ZcDbDatabase;
class ZcDbEntity;

namespace tqheadless {

struct SvgOptions {
    // The larger side of the picture in pixels.
    int size = 1000;
    std::wstring title;
};

// Where the drawing lands in the picture: the world box shown (margins
// included), the pixels per drawing unit and the picture's size in pixels.
struct PictureFrame {
    double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 1.0;
    double scale = 1.0;
    int width = 1, height = 1;
    // Picture coordinates of a world point (Y down in the picture).
    double px(double x) const { return (x - x0) * scale; }
    double py(double y) const { return (y1 - y) * scale; }
};
// The primitives whose every number is finite: the pictures compute pixel
// positions and sizes from them, and a NaN or an infinity has none.
std::vector<RecordedPrimitive> finitePrimitives(const std::vector<RecordedPrimitive>& recorded);
// The same without a copy where it can: `recorded` itself when every
// primitive is finite, else the finite ones, kept in `kept`. A picture of a
// long drawing holds its primitives once.
const std::vector<RecordedPrimitive>& finitePrimitives(
    const std::vector<RecordedPrimitive>& recorded, std::vector<RecordedPrimitive>& kept);
// The frame of the primitives: their extent with a margin of 5% and room for
// half of the widest stroke, `size` pixels on the larger side (or exactly
// `size` wide when `sizeIsWidth`). An empty drawing gets a unit box.
PictureFrame pictureFrame(const std::vector<RecordedPrimitive>& primitives, int size,
                          bool sizeIsWidth = false);
// The text a text primitive shows in a picture: its characters, with those
// a viewer would act on rather than show (controls, direction marks, line
// and paragraph separators) written out as \xHH or \uHHHH, as the terminal
// shows them; a tab stays, drawn as a blank. A name from a user's data can
// then neither reorder nor hide a picture's text, nor vanish from it.
std::wstring pictureText(const RecordedPrimitive& primitive);
// The stroke width in pixels: the lineweight (by layer through the layer,
// the default one 0.25 mm) at 4 pixels per millimetre, never under 1.
double strokePixels(const RecordedPrimitive& primitive);
// While it lives, the host's drawing-area background is the page's white:
// what is drawn in the screen's colour (a text's mask) is drawn in the
// page's on a picture, as a plot draws it.
class WhitePage {
public:
    WhitePage();
    ~WhitePage();
    WhitePage(const WhitePage&) = delete;
    WhitePage& operator=(const WhitePage&) = delete;

private:
    ZcColorSettings m_screen{};
    bool m_had = false;
};
// Every visible entity of the drawing's model space, recorded in drawing
// order on a white page.
std::vector<RecordedPrimitive> recordModelSpace(ZcDbDatabase* db);

std::string renderSvg(const std::vector<RecordedPrimitive>& primitives,
                      const SvgOptions& options = {});
// Every entity of the drawing's model space, in drawing order, or the
// entities given, each on a white page.
std::string renderSvg(ZcDbDatabase* db, const SvgOptions& options = {});
std::string renderSvg(const std::vector<const ZcDbEntity*>& entities,
                      const SvgOptions& options = {});
// Writes the picture whole, replacing the file; false (the old file left
// as it was) when it cannot be written.
bool writeSvg(const std::filesystem::path& path, const std::string& svg);
// The colour a primitive is drawn in, as "#rrggbb": a true colour as it is,
// colour 7 black, and another palette colour as the palette has it, except
// that a line or text (not a filled `area`) whose colour is lighter than
// kMaxLuminanceOnWhite is darkened to it, keeping its hue.
std::string svgColor(const RecordedPrimitive& primitive, bool area = false);
// The largest relative luminance (0 black, 1 white) of a line or text on the
// white page: a contrast of 3:1 against it.
constexpr double kMaxLuminanceOnWhite = 0.3;
// A colour (0x00RRGGBB) as a line or text is drawn on the white page.
std::uint32_t legibleOnWhite(std::uint32_t rgb);

}  // namespace tqheadless

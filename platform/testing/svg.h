#pragma once
// Pictures of drawings for a person to look at: recorded primitives drawn
// in plan (looking down the Z axis) as SVG, in the colours of the 256-colour
// palette on a white background (colour 7 is drawn black), with
// lineweights as stroke widths, fills for filled polygons, shells and
// circles, and texts at their height, width factor and direction.
#include <filesystem>
#include <string>
#include <vector>

#include "testing/recordedprimitive.h"

class ZcDbDatabase;
class ZcDbEntity;

namespace tqtesting {

struct SvgOptions {
    // The larger side of the picture in pixels.
    int size = 1000;
    std::wstring title;
};

std::string renderSvg(const std::vector<RecordedPrimitive>& primitives,
                      const SvgOptions& options = {});
// Every entity of the drawing's model space, in drawing order.
std::string renderSvg(ZcDbDatabase* db, const SvgOptions& options = {});
std::string renderSvg(const std::vector<const ZcDbEntity*>& entities,
                      const SvgOptions& options = {});
// Writes the picture whole, replacing the file; false (the old file left
// as it was) when it cannot be written.
bool writeSvg(const std::filesystem::path& path, const std::string& svg);
// The colour a primitive is drawn in, as "#rrggbb".
std::string svgColor(const RecordedPrimitive& primitive);

}  // namespace tqtesting

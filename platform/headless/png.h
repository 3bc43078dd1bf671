#pragma once
// The same pictures as svg.h, drawn by cairo into a PNG: the same frame,
// colours, fills and stroke widths (in pixels), on a white background.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/recordedprimitive.h"

class ZcDbDatabase;

namespace tqheadless {

// The largest side of a PNG picture, in pixels: a mistaken width must not
// exhaust memory.
inline constexpr int kPngMaxSide = 16384;

// The PNG file's bytes, `width` pixels wide (the height follows the
// drawing's proportions); empty, with the reason in `error`, when the
// picture cannot be made.
std::string renderPng(const std::vector<RecordedPrimitive>& primitives, int width,
                      std::string& error);
std::string renderPng(ZcDbDatabase* db, int width, std::string& error);

// A PNG's pixels, row by row, as 0x00RRGGBB; a transparent pixel is white
// (the paper). False, with the reason in `error`, when the bytes are no PNG.
struct PngPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};
bool decodePng(const std::string& png, PngPixels& pixels, std::string& error);

}  // namespace tqheadless

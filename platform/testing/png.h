#pragma once
// The same pictures as svg.h, drawn by cairo into a PNG: the same frame,
// colours, fills and stroke widths (in pixels), on a white background.
#include <filesystem>
#include <string>
#include <vector>

#include "testing/recordedprimitive.h"

class ZcDbDatabase;

namespace tqtesting {

// The PNG file's bytes, `width` pixels wide (the height follows the
// drawing's proportions); empty, with the reason in `error`, when the
// picture cannot be made.
std::string renderPng(const std::vector<RecordedPrimitive>& primitives, int width,
                      std::string& error);
std::string renderPng(ZcDbDatabase* db, int width, std::string& error);

}  // namespace tqtesting
